// The subclasses CDlgSb attaches to the buttons, list boxes and combo boxes
// of a dialog: each hands its keys back to the dialog's keyboard model and
// reports its focus. CComboSub can also hold a list of pay periods.
#pragma once

#include <wlib/ctlbases.h>

#include <win/collections.h>

class CDlgSb;

class CButtonSub : public CButton {
 public:
  CButtonSub() = default;
  ~CButtonSub() override = default;
  int Init(CDlgSb* owner, HWND window, UINT position, UINT type);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
  afx_msg void OnLButtonDown(UINT flags, CPoint pt);

 private:
  UINT m_nPos = 0;
  HWND m_hWndCtl = nullptr;
  CDlgSb* m_pOwner = nullptr;
  UINT m_nType = 0;
  int m_bClicked = 0;
};

class CListSub : public CListBox {
 public:
  CListSub() = default;
  ~CListSub() override = default;
  int Init(CDlgSb* owner, HWND window, UINT position);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSetFocus(CWnd* old);

 private:
  UINT m_nPos = 0;
  HWND m_hWndCtl = nullptr;
  CDlgSb* m_pOwner = nullptr;
};

class CCheckListSub : public CCheckListBox {
 public:
  CCheckListSub() = default;
  ~CCheckListSub() override = default;
  int Init(CDlgSb* owner, HWND window, UINT position);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSetFocus(CWnd* old);

 private:
  UINT m_nPos = 0;
  HWND m_hWndCtl = nullptr;
  CDlgSb* m_pOwner = nullptr;
};

class CComboSub : public CComboBox {
 public:
  CComboSub() = default;
  ~CComboSub() override = default;
  int Init(CDlgSb* owner, HWND window, UINT position);

  // calendar 0 era years, 1 western; months yyyymm, years yyyy; order 0
  // newest first, 1 oldest first; suffix (may be null) ends every entry.
  int MakePayTermList(long calendar, long firstMonth, long lastMonth, long order, long currentMonth, char* suffix);
  int MakePayTermYearList(long calendar, long firstYear, long lastYear, long order, long currentYear, char* suffix);
  void ReleasePayTermList();
  int GetPayTermCurYM(long* month);
  int GetPayTermCurYear(long* year);

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSetFocus(CWnd* old);

 private:
  int AddTerm(long calendar, long year, long month, bool wholeYear, const char* suffix);
  void SelectTerm(long current, long divisor);

  UINT m_nPos = 0;
  HWND m_hWndCtl = nullptr;
  CDlgSb* m_pOwner = nullptr;
  CArray<LONG, LONG> m_aTerm;
};
