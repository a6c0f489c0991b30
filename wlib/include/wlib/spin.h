// Spins: a number (short, with a range) or a date (yyyymmdd, with a range)
// stepped by an up-down control and typed into an edit. CSpinSub is the
// dialog form that CDlgSb makes for edits with ids 24000 to 24999; CSpin is
// a self-contained spin made in code from a CSpinEdit and an up-down
// control; CSpinBtn is an up-down control that reports every step.
#pragma once

#include <wlib/ctlbases.h>

class CDlgSb;
class CFont;
class CSpinEdit;

// From the edit of a CSpin to the spin: focus lost, and Left/Right.
#define WM_SPIN_EDITKILLFOCUS 10124
#define WM_SPIN_EDITARROW 10126
// From a CSpinBtn to its notify window: about to change its position.
#define WM_SPINBTN_DELTAPOS 10050

class CSpinSub : public CEdit {
 public:
  CSpinSub() = default;
  ~CSpinSub() override;
  int Init(CDlgSb* owner, HWND edit, short position);
  int MakeSpinEdit(short updownId, short kindType);
  void SetText(short* value, short minimum, short maximum);
  void SetText(LONG* date, LONG minimum, LONG maximum);
  void SetSel();
  void MoveWindow(CRect rect);
  void SetKindType(short kind);
  CSpinButtonCtrl* GetUpDown() const { return m_pSpin; }

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 public:
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnShowWindow(BOOL show, UINT status);

 private:
  void Show();
  void Refresh();
  void Accept();

  // Set when a step began on an empty text: the up-down writes its number
  // into the edit before the step reaches Refresh.
  int m_bEmptyAtStep = 0;

  CSpinButtonCtrl* m_pSpin = nullptr;
  int m_nPos = 0;
  HWND m_hWndEdit = nullptr;
  CDlgSb* m_pOwner = nullptr;
  short m_nVertical = 0;
  short m_nArrowKeys = 0;
  short m_nKindType = 0;
  short m_nDateMode = 0;
  short* m_pnValue = nullptr;
  short m_nMin = 0, m_nMax = 0;
  LONG* m_plDate = nullptr;
  LONG m_lMin = 0, m_lMax = 0;
  LONG m_lYear = 0;
};

class CSpin : public CStatic {
 public:
  CSpin() = default;
  ~CSpin() override;
  int Init(CWnd* parent, CRect rect, short id, CFont* font, short keyMsg, short changeMsg, short* keys, short keyCount,
           short shiftUpMsg, short kindType, short vertical, short arrowKeys, short focusMsg);
  void SetText(short* value, short minimum, short maximum);
  void SetText(LONG* date, LONG minimum, LONG maximum);
  void SetSel();
  void LimitText(int max);
  int GetData();
  void SetKindType(short kind);
  CSpinEdit* GetEdit() const { return m_pEdit; }
  CSpinButtonCtrl* GetUpDown() const { return m_pSpin; }

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnEditKillFocus(WPARAM, LPARAM);
  afx_msg LRESULT OnEditArrow(WPARAM, LPARAM);

 private:
  void Refresh();
  void ShowDate();

  CSpinEdit* m_pEdit = nullptr;
  CSpinButtonCtrl* m_pSpin = nullptr;
  short m_nVertical = 0;
  short m_nArrowKeys = 0;
  short m_nKindType = 0;
  short m_nDateMode = 0;
  short* m_pnValue = nullptr;
  short m_nMin = 0, m_nMax = 0;
  LONG* m_plDate = nullptr;
  LONG m_lMin = 0, m_lMax = 0;
  LONG m_lYear = 0;
};

class CSpinEdit : public CEdit {
 public:
  CSpinEdit() = default;
  ~CSpinEdit() override = default;
  int Init(CWnd* spin, CWnd* notify, CRect rect, short id, CFont* font, short keyMsg, short changeMsg, short* keys,
           short keyCount, short shiftUpMsg, short focusMsg, short kindType, short vertical, short arrowKeys);
  void SetText(short* value, short minimum, short maximum);
  void SetText(LONG* date, LONG minimum, LONG maximum);
  void SetSel();
  int GetData();
  void SetKindType(short kind) { m_nKindType = kind; }

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT rep, UINT flags);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);

 private:
  friend class CSpin;
  void Show();
  void Accept(bool sendChange);

  int m_bModified = 0;
  CWnd* m_pSpinWnd = nullptr;
  CWnd* m_pNotify = nullptr;
  short* m_pKeys = nullptr;
  short m_nKeyCount = 0;
  short m_nKeyMsg = 0, m_nChangeMsg = 0, m_nShiftUpMsg = 0, m_nFocusMsg = 0;
  short m_nVertical = 0, m_nArrowKeys = 0;
  short m_nKindType = 0;
  short m_nDateMode = 0;
  short* m_pnValue = nullptr;
  short m_nMin = 0, m_nMax = 0;
  LONG* m_plDate = nullptr;
  LONG m_lMin = 0, m_lMax = 0;
  short m_nSaved = 0;
  LONG m_lSaved = 0;
};

class CSpinBtn : public CSpinButtonCtrl {
 public:
  CSpinBtn();
  ~CSpinBtn() override;
  BOOL Create(CWnd* parent, CWnd* notify, DWORD style, UINT id);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CWnd* m_pNotify = nullptr;
};
