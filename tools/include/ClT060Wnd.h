// The past bonus ledger input window (screen 9060): the employees of a
// department on the left, the bonus payments of the chosen employee's year
// (one line per payment of the year's bonus calendar, at most five) on the
// right, one column per ledger item. Cells of payments before the latest
// bonus round are typed in place; leaving a payment saves it in one
// transaction, marks it, logs and broadcasts it. The main program
// constructs it and calls Create, which either returns nonzero with the
// window open or shows why, destroys itself and returns 0.
#pragma once

#include <cstdint>

#include "ClT050060Wnd.h"

class ClT060Proc;
class _CDecimal;
struct StBHEDINFO;

class ClT060Wnd : public ClT050060Wnd {
 public:
  ClT060Wnd();
  ~ClT060Wnd() override;
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // Reading back (tests).
  ClT060Proc* Proc() const { return m_proc; }
  // The newest year's last payment (year x 100 + count); 0 when another
  // year is shown.
  long LastNewest() const { return m_lastNewest; }
  void OnFunctionKey(UINT key) override;
  // 集計処理 of the current payment: 0 once its header was rewritten,
  // -27506 without a header, else the failing read's or update's result.
  long SumData();
  // A header's amount of the summed system item 22001 (any other code: 0).
  static _CDecimal GetSumItemKin(const StBHEDINFO& head, const char* code);

 protected:
  ClT050060Ledger* Model() const override;
  int PeriodCount() const override { return m_loaded; }
  void PeriodLabel(int period, bool marked, char* out, size_t size) const override;
  void SetFuncState() override;
  bool OnCommandId(UINT id) override;
  bool ReactsTo(const uint32_t* masks) const override;
  int ListOfRow(int row) const override;
  ListRole RoleOf(int list) const override;
  const char* const* EntriesOf(int list) const override;
  void OnContextMenu(const POINT* pt) override;
  void OnInitMenu(HMENU menu) override;
  long PrintStaffList(long key, HGLOBAL* a, long* na, HGLOBAL* b, long* nb) override;
  long PrintTitle(int previous, CString* title, DATE* day) override;
  void PrintPage(long page, long index, const StPBPRNSTATE& st) override;
  long BeforePrintOutput() override;

 private:
  // The commands (ClT060WndCmd.cpp).
  void OnMake();
  void OnDelete();
  void OnSum();
  bool FixedTaxOffered();
  void OnTeigakuGenzei();
  // The payment's year as the window shows it ("令和 6年"); false when the
  // label cannot be formed (shown as -10007).
  bool PaymentLabel(long key, char* out, size_t size);

  ClT060Proc* m_proc = nullptr;
  long m_lastNewest = 0;
};
