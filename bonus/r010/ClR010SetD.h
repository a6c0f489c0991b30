// Dialog 4176: the name and pay date of a bonus round being created
// (mode 1) or chosen (mode 0). OK stores the accepted name and pay date in
// the target round.
#pragma once

#include "ClR010Access.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClR010Proc;

class ClR010SetD : public CDialog, public CDlgSub {
 public:
  ClR010SetD(CWnd* parent, ClR010Proc* proc, long mode, const StR010LISTDATA* prev, StR010LISTDATA* target,
             long gengo, long currentYC, bool* changed, long latestYM, long introYM, long hasu);
  ~ClR010SetD() override;
  INT_PTR DoModal() override;
  void SetTotalReturns(long flag) { m_lTotalReturns = flag; }

  // Shared by both dialogs: the year text of a year-month ("令和 6年",
  // "2024年") and the round text ("令和 6年 2回").
  static CString YearText(long yearMonth, long gengo);
  static CString RoundText(long year, long month, long number, long gengo);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg void OnAccept();
  afx_msg void OnHelp();
  afx_msg void OnNameFocus();
  afx_msg void OnDateFocus();
  afx_msg void OnDateLeave();
  DECLARE_MESSAGE_MAP()

 private:
  bool AcceptCreate();
  bool AcceptChoose();
  long Fail(long id, UINT focus);

  CDialogSub* m_pSub = nullptr;
  ClR010Proc* m_proc;
  long m_mode;
  const StR010LISTDATA* m_prev;
  StR010LISTDATA* m_target;
  long m_lGengo;
  bool m_bRefusing = false;
  DATE m_oldDate;
  long m_lCurrentYC;
  bool* m_changed;
  long m_lLatestYM, m_lIntroYM, m_lHasu;
  long m_lTotalReturns = 0;
};
