// Dialog 7001 労働保険料算定基礎賃金集計条件: the period's start month
// (the end follows, a year long) and the department of the wage-base
// tally. IDOK: the conditions hold the new values.
#pragma once

#include "L010Records.h"
#include "win/afxwnd.h"
#include "wlib/ctlsub.h"
#include "wlib/convymd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClL010SumD : public CDialog, public CDlgSub {
 public:
  ClL010SumD(CWnd* parent, StL010JOKENINFO* cond, long eraFlag);
  ~ClL010SumD() override;
  INT_PTR DoModal() override;

  void ShowEndYM();
  void OnStart();
  const char* GetEndText() const { return m_end; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnCancelBtn();
  afx_msg void OnHelpBtn();
  afx_msg void OnSelChange();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void InitLists();

  StL010JOKENINFO* m_cond;
  long m_era;
  char m_end[40] = {};
  CConvYmd m_ymd;
  CComboSub* m_start = nullptr;  // the dialog helper's subclass of the start list
  CDialogSub* m_sub = nullptr;
};
