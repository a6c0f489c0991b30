// The search of the stored backup files (template 10452): a creation-date
// range, parts of the company and file names and the kind of file. The
// caller's five criteria are written back only when the search starts
// (IDOK); Esc ends with 10606, the cancel button with IDCANCEL.
#pragma once

#include <memory>

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClCalendar;

class ClBackUpKensakuDlg : public CDialog, public CDlgSub {
 public:
  ClBackUpKensakuDlg(long* dateFrom, long* dateTo, CString* office, CString* file, long* kind, CWnd* parent);
  ~ClBackUpKensakuDlg() override;
  INT_PTR DoModal() override;
  // A date text in the company's style (western when `western`): 1, or 0
  // for a text that is no date (left as it is); "0" becomes empty.
  static int ConvDateText(CString* text, long western);
  // 1 with yyyymmdd (0 for an empty text), or 0 for a text that is no date.
  static int YMDCheck(const CString& text, long* ymd);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  afx_msg void OnKaisi();
  afx_msg void OnCancelBtn();
  afx_msg void OnHelpBtn();
  afx_msg void OnCalendarFrom();
  afx_msg void OnCalendarTo();
  afx_msg void OnKillDate(UINT id);
  afx_msg void OnSetDate(UINT id);
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  afx_msg LRESULT OnPicked(WPARAM, LPARAM day);
  DECLARE_MESSAGE_MAP()

 private:
  void Calendar(UINT edit, UINT button);

  long* m_from;
  long* m_to;
  CString* m_office;
  CString* m_file;
  long* m_kind;
  CDialogSub* m_pSub = nullptr;
  std::unique_ptr<ClCalendar> m_calendar;
  long m_gengo = 0;
  UINT m_picking = 10607;
  CString m_lastFrom, m_lastTo;
};
