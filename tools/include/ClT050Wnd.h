// The past payroll ledger input window (screen 9050): the employees of a
// department on the left, the twelve months of the chosen employee's
// ledger year on the right, one column per ledger item. Cells of months
// before the current pay month are typed in place; leaving a month saves
// it in one transaction, marks it, logs and broadcasts it. The main
// program constructs it and calls Create, which either returns nonzero
// with the window open or shows why, destroys itself and returns 0.
#pragma once

#include <cstdint>

#include "ClT050060Wnd.h"

class ClT050Proc;
class _CDecimal;
struct StPHEDINFO;
struct StPBPRNSTATE;

class ClT050Wnd : public ClT050060Wnd {
 public:
  ClT050Wnd();
  ~ClT050Wnd() override;
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // Reading back (tests).
  ClT050Proc* Proc() const { return m_proc; }
  void OnFunctionKey(UINT key) override;
  // 集計処理 of the current month: 0 once its header was rewritten, -27406
  // without a header, else the failing read's or update's result.
  long SumData();
  // A header's amount of one of the summed system payment items (by code).
  static _CDecimal GetSumItemKin(const StPHEDINFO& head, const char* code);

 protected:
  ClT050060Ledger* Model() const override;
  int PeriodCount() const override { return 12; }
  void PeriodLabel(int period, bool marked, char* out, size_t size) const override;
  void SetFuncState() override;
  bool OnCommandId(UINT id) override;
  long ReadMarks() override;
  bool ReactsTo(const uint32_t* masks) const override;
  int ListOfRow(int row) const override;
  ListRole RoleOf(int list) const override;
  const char* const* EntriesOf(int list) const override;
  long PrintStaffList(long key, HGLOBAL* a, long* na, HGLOBAL* b, long* nb) override;
  long PrintTitle(int previous, CString* title, DATE* day) override;
  void PrintPage(long page, long index, const StPBPRNSTATE& st) override;
  long BeforePrintOutput() override;
  long PrintDetailCheck() override;
  void OnContextMenu(const POINT* pt) override;
  void OnInitMenu(HMENU menu) override;

 private:
  // The commands (ClT050WndCmd.cpp).
  void OnMake();
  void OnDelete();
  void OnSum();
  void OnZanTime();
  void OnTeigakuGenzei();
  bool FixedTaxOffered();

  ClT050Proc* m_proc = nullptr;
};
