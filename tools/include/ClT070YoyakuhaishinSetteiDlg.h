// Dialog 9432 予約配信設定: the date and hour a reserved distribution's
// mails go out, checked against the service's clock (at least one hour
// ahead, at most the same day of the next month at 22:00).
#pragma once

#include "win/afxwnd.h"
#include "win/oledate.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClStatictip;

class ClT070YoyakuhaishinSetteiDlg : public CDialog, public CDlgSub {
 public:
  ClT070YoyakuhaishinSetteiDlg(CWnd* parent, int kind);
  ~ClT070YoyakuhaishinSetteiDlg() override;
  INT_PTR DoModal() override;
  // The date's day at `hour`:00:00.
  void SetReserveDateTime(const COleDateTime& date, int hour);
  COleDateTime GetReserveDateTime() const { return m_reserve; }
  // 0 when `reserve` may be set at service time `now`, else the message id.
  static long CheckAgainst(const COleDateTime& reserve, const COleDateTime& now);
  // The reservation's day as the dialog and the confirmation show it: in
  // the era setting's form (`western` nonzero: western), with its weekday.
  static CString DayText(const COleDateTime& day, short western);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  afx_msg void OnSet();
  afx_msg void OnHelpBtn();
  afx_msg void OnCalendarChange(NMHDR*, LRESULT* result);
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowDate(const COleDateTime& day);
  COleDateTime m_reserve;
  short m_nGengou = 0;
  int m_nKind;
  ClStatictip* m_pTip = nullptr;
  CDialogSub* m_pSub = nullptr;
};
