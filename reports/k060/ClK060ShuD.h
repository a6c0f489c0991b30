// Dialog 8146 年俸一覧表集計条件: the order, twelve months from a start
// year and month, the department, the position, the sex and the
// employees' status. IDOK: the dialog's copy of the conditions holds them.
#pragma once

#include "K060Records.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

#include <string>

class CDialogSub;
class CConvYmd;
class ClK060Proc;
class ClStatictip;

class ClK060ShuD : public CDialog, public CDlgSub {
 public:
  explicit ClK060ShuD(CWnd* parent);
  ~ClK060ShuD() override;
  INT_PTR DoModal() override;

  ClK060Proc* m_pProc = nullptr;
  StK060SYUKEIINFO m_Cond{};
  long m_nGengou = 0;
  CConvYmd* m_pConv = nullptr;

  // The period of the lists' selections: start and end (yyyymm).
  void Period(long* start, long* end) const;
  std::string GetYearStr(long year) const;
  std::string GetYMStr(long ym) const;
  void OnStart();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg void ShowEndYM();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip[2] = {};
  long m_nNewest = 0, m_nOldest = 0;
};
