// The summing confirmation both past ledgers show before a period's totals
// are recomputed (template 7007): which period, and which totals the
// summing overwrites. Kind 1 the payroll ledger, 2 the bonus ledger. It
// reads and writes nothing; the caller sums on IDOK.
#pragma once

#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClT050060SumD : public CDialog, public CDlgSub {
 public:
  ClT050060SumD(CWnd* parent, const char* target, int kind);
  ~ClT050060SumD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Help();

  char m_target[128] = {};
  int m_kind;
  CDialogSub* m_sub = nullptr;
};
