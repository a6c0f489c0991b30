// Dialog 8145 所得税領収済通知書集計条件: the slip form (general, one
// month; special deadline, a half-year), the period, the pay group and the
// department. IDOK: the dialog's copy of the conditions holds them.
#pragma once

#include "ClK010Access.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CConvYmd;
class ClK010Proc;
class ClStatictip;

class ClK010ShuD : public CDialog, public CDlgSub {
 public:
  explicit ClK010ShuD(CWnd* parent);
  ~ClK010ShuD() override;
  INT_PTR DoModal() override;

  // Set before DoModal.
  ClK010Proc* m_pProc = nullptr;
  StK010COND m_Cond{};
  long m_nGengou = 0;
  CConvYmd* m_pConv = nullptr;

  // The month of a list position.
  long MonthOf(long position) const;
  void OnStart();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg void OnKind();
  afx_msg void OnPeriodChange();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void MakeKikanList();

  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip = nullptr;
  long m_nNewest = 0;
  bool m_bInit = false;
};
