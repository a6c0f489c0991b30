// Code-made edits of entry screens: CEditStr (text bound to a caller's
// buffer of at least 129 bytes, with an input-method mode and an optional
// reading link) and CEditTime (a time bound to a short or long variable in
// minutes x 100, -1 for no value). Both report keys of the caller's table,
// changes, Shift release, right clicks and focus arrival by messages the
// owner chooses.
#pragma once

#include <wlib/editsub.h>

class CFont;

class CEditStr : public CEdit {
 public:
  CEditStr() = default;
  ~CEditStr() override;
  // IME mode: 0 closed, 1 full-width native, 2 half-width katakana.
  int Init(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
           short keyCount, short shiftUpMsg, short rightClickMsg, short imeMode, short setFocusMsg, int redraw);
  int Init2(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
            short keyCount, short shiftUpMsg, short rightClickMsg, short imeMode, short setFocusMsg, int redraw);
  int Init3D(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
             short keyCount, short shiftUpMsg, short rightClickMsg, short imeMode, short setFocusMsg, int redraw);
  int Init3D2(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
              short keyCount, short shiftUpMsg, short rightClickMsg, short imeMode, short setFocusMsg, int redraw);
  void SetText(char* buffer);
  int GetData();
  void SetSel();
  void LinkKanaOn(CWnd* readingField) { m_pKana = readingField; }
  void LinkKanaOff() { m_pKana = nullptr; }
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT rep, UINT flags);
  afx_msg void OnRButtonDown(UINT flags, CPoint pt);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);

 private:
  int Make(bool threeD, bool autoScroll, CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg,
           short changeMsg, short* keys, short keyCount, short shiftUpMsg, short rightClickMsg, short imeMode,
           short setFocusMsg, int redraw);
  void Commit(bool sendChange);

  int m_bChanged = 0;
  CFep* m_pFep = nullptr;
  CWnd* m_pOwner = nullptr;
  CWnd* m_pParent = nullptr;
  short* m_pKeys = nullptr;
  short m_nKeyCount = 0;
  short m_nKeyMsg = 0, m_nShiftUpMsg = 0, m_nChangeMsg = 0, m_nRightClickMsg = 0, m_nSetFocusMsg = 0;
  int m_bRedraw = 0;
  short m_nImeMode = 0;
  char* m_pText = nullptr;
  CWnd* m_pKana = nullptr;
  EditKanaLink m_link;
  int m_b3D = 0;
};

class CEditTime : public CEdit {
 public:
  CEditTime() = default;
  ~CEditTime() override = default;
  int Init(CWnd* owner, CWnd* parent, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
           short keyCount, short shiftUpMsg, int colon, short timeKind, short timeOption, short rightClickMsg,
           short setFocusMsg, int redraw);
  void SetText(short* value, short minimum, short maximum);
  void SetText(LONG* value, LONG minimum, LONG maximum, int wholeHours);
  int GetData();
  void SetSel();

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT rep, UINT flags);
  afx_msg void OnRButtonDown(UINT flags, CPoint pt);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);

 private:
  void Show();
  void Commit(bool sendChange);

  CWnd* m_pOwner = nullptr;
  CWnd* m_pParent = nullptr;
  short* m_pKeys = nullptr;
  short m_nKeyCount = 0;
  short m_nKeyMsg = 0, m_nShiftUpMsg = 0, m_nChangeMsg = 0, m_nRightClickMsg = 0, m_nSetFocusMsg = 0;
  int m_bRedraw = 0;
  int m_bColon = 1;
  int m_bChanged = 0;
  short m_nKind = 0;
  short* m_pnValue = nullptr;
  short m_nMin = 0, m_nMax = 0;
  LONG* m_plValue = nullptr;
  LONG m_lMin = 0, m_lMax = 0;
  short m_nTimeKind = 0;
  short m_nTimeOption = 0;
  int m_bWholeHours = 0;
};
