// The plan-and-result print settings (23016, "詳細設定"): basis, skip,
// week or month and the employees to print, edited in the window's
// StD030PRNSTATE; and the rules the window applies to that record.
#pragma once

#include <cstddef>

#include "D030Types.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClD030Proc;

namespace d030prn {
// Window creation: every field 0, the codes 1 to 999999, no flags.
void Init(StD030PRNSTATE* st);
void Free(StD030PRNSTATE* st);
// A new employee set of the data object: the new flag array is allocated
// before the old one is freed; when that fails the record keeps its old
// array and count and -10000 is answered. An empty set changes nothing.
long Refill(StD030PRNSTATE* st, const ClD030Proc& proc);
// The report-kind rules; week is the shown week tab, 0 the month tab.
void KindRules(StD030PRNSTATE* st, int kind, int week);
// Tests: the allocation Refill uses (nullptr answers a failure).
extern int32_t* (*g_alloc)(size_t count);
}  // namespace d030prn

class ClD030PrnD : public CDialog, public CDlgSub {
 public:
  ClD030PrnD(CWnd* parent, ClD030Proc* proc, long ym, int weeks, StD030PRNSTATE* st);
  ~ClD030PrnD() override;
  INT_PTR DoModal() override;
  CCheckListBox* List() const { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange*) override {}
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillTarget(long target);
  void SetRange(int id);
  long Code(int id);
  void Store();
  ClD030Proc* m_proc;
  long m_ym;
  int m_weeks;
  StD030PRNSTATE* m_st;
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_list = nullptr;
};
