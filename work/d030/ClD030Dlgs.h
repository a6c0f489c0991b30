// The plan-and-result dialogs: the search (23039: which employees the
// window shows), the business and work master list (23066) with its name
// entry (23050).
#pragma once

#include <vector>

#include "D030Types.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClD030Proc;

class ClD030FindD : public CDialog, public CDlgSub {
 public:
  ClD030FindD(CWnd* parent, ClD030Proc* proc, StD030FINDCOND* find, long ym);
  ~ClD030FindD() override;
  INT_PTR DoModal() override;
  // 1 once new conditions were accepted.
  int Changed() const { return m_changed; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  long Code(int id);
  void Start();
  ClD030Proc* m_proc;
  StD030FINDCOND* m_find;
  long m_ym;
  CDialogSub* m_sub = nullptr;
  int m_changed = 0;
};
