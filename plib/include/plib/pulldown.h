// The two owner-drawn pull-down combos of master rows. CPullComboSub is the
// dialog form that CDialogSub makes for type-100 combos: its keys and focus
// go through the dialog's keyboard model. CPullDown is attached by any
// window to a combo of its own and reports chosen keys, Shift releases and
// right clicks to a notify window.
#pragma once

#include <plib/pullread.h>
#include <wlib/ctlbases.h>

class CDialogSub;
class CFont;
class CDC;

class CPullComboSub : public CComboBox, public CPullRead {
 public:
  explicit CPullComboSub(void* reader = nullptr);
  ~CPullComboSub() override;

  int Init(CDialogSub* owner, HWND window, UINT position);
  long PullMakeList(short kind, unsigned long code1, unsigned long code2, unsigned short flags);
  unsigned long GetCurCode();
  void SetCurCode(unsigned long code);
  long GetCurData(char* buffer, int length, int option);
  void SetCancel(int cancel) { m_nCancel = cancel; }

  virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
  afx_msg void OnSelChange();

 private:
  UINT m_nPos = 0;
  HWND m_hWndCtl = nullptr;
  CDialogSub* m_pOwner = nullptr;
  int m_nCancel = 0;
  CFont* m_pListFont = nullptr;  // made by the first fill
  int m_bFontMade = 0;
  void* m_pGeneric = nullptr;
};

class CPullDown : public CComboBox, public CPullRead {
 public:
  CPullDown() = default;
  explicit CPullDown(void* reader) : m_pGeneric(reader) {}
  ~CPullDown() override;

  int PullInit(HWND window, CWnd* notify, CFont* font, short keyMsg, short* keys, short keyCount, short shiftMsg,
               short rightClickMsg);
  long PullMakeList(short kind, unsigned long code1, unsigned long code2, unsigned short flags);
  unsigned long GetCurCode();
  void SetCurCode(unsigned long code);

  virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
  afx_msg void OnRButtonDown(UINT flags, CPoint pt);

 private:
  bool IsNotifyKey(UINT key) const;

  CFont* m_pFont = nullptr;
  short* m_pKeys = nullptr;
  short m_nKeyCount = 0;
  CWnd* m_pNotify = nullptr;
  short m_nKeyMsg = 0;
  short m_nShiftMsg = 0;
  short m_nRClickMsg = 0;
  HWND m_hWndCtl = nullptr;
  void* m_pGeneric = nullptr;
};
