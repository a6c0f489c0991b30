// The past bonus ledger window's commands (see ClT060Wnd.h): a payment
// created from another, deleted, re-summed, the conditions changed, and
// the context and function menus. Each change of stored data is logged
// and announced to the main window only after it was stored.
#include <cstdio>
#include <cstring>

#include "ClFixedTaxReductionMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClT060Proc.h"
#include "ClT060Wnd.h"
#include "TblRecords.h"
#include "common/ClT050060SumD.h"
#include "t060/ClT060Dlgs.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"
#include "wlib/intermtrx.h"

namespace {

// The ids tie three places together: OnCommandId switches on them, and the context menu and
// OnInitMenu offer the first six. kT060CmdTeigaku is handled as a command but stands in neither
// menu table.
constexpr UINT kT060CmdMake = 1114, kT060CmdDelete = 1105, kT060CmdFind = 1112, kT060CmdSum = 1120,
               kT060CmdPrint = 1115, kT060CmdFunction = 7035, kT060CmdTeigaku = 32772;
// ReactsTo tests the second and third words of such a mask. kT060DeletedReduced adds the bit
// 0x02000000 to the second word, the same bit OnTeigakuGenzei announces alone.
constexpr uint32_t kT060MadeMasks[3] = {0, 0x80000000u, 7}, kT060DeletedReduced[3] = {0, 0x82000000u, 7},
                   kT060SummedMasks[3] = {0, 0x80000000u, 3};

}  // namespace

// The stored amount is the raw integer of a CY, scaled by 10000, so it goes in through int64 and
// not as a number: a BonusKin of 5000000 is 500. A null or different code yields zero.
_CDecimal ClT060Wnd::GetSumItemKin(const StBHEDINFO& head, const char* code) {
  if (code && std::strcmp(code, "22001") == 0) {
    CY c;
    c.int64 = head.BonusKin;
    return _CDecimal(c);
  }
  return _CDecimal();
}

// The key is year * 100 + payment, so 202402 is the second payment of 2024. SumBonus returns 0
// when the header was written and a negative code otherwise.
long ClT060Wnd::SumData() { return m_proc->SumBonus(m_shainId, CurrentKey()); }

bool ClT060Wnd::OnCommandId(UINT id) {
  switch (id) {
    case kT060CmdMake: OnMake(); return true;
    case kT060CmdDelete: OnDelete(); return true;
    case kT060CmdFind: RunFind(); return true;
    case kT060CmdSum: OnSum(); return true;
    case kT060CmdFunction:
      // Lock indexes are the function key's number less one, so 10 is F11. Making, deleting and
      // summing test their own lock, because a menu command reaches them without the key.
      if (!KeyLocked(10)) ShowFunctionMenu(FixedTaxOffered());
      return true;
    case kT060CmdTeigaku: OnTeigakuGenzei(); return true;
    case kT060CmdPrint: OnPrint(); return true;
    default: return false;
  }
}

// The year of the payment's pay date as the window shows years.
bool ClT060Wnd::PaymentLabel(long key, char* out, size_t size) {
  // A pay date of 2024-07-10 becomes 20240710 and then 202407, the year and month the converter
  // takes.
  const long ym = wp::DateToYmd(m_proc->GetBonusDate(key)) / 100;
  CConvYmd ymd;
  char text[64] = {};
  if (ym <= 0 || !ymd.ConvYMFromSeirekiYM(ym, m_western ? 1 : 0, 3, text)) return false;
  const size_t n = std::strlen(text);
  // The cut below goes back four bytes, so a shorter text would be written before its start.
  if (n < 4) return false;
  text[n - 4] = 0;  // the month, two digits and 月
  std::snprintf(out, size, "%s", text);
  return true;
}

void ClT060Wnd::OnMake() {
  if (KeyLocked(2)) return;
  const long toKey = CurrentKey();
  // Cleared first, so that a source chosen in an earlier run cannot reach CreateBonus.
  m_fromKey = 0;
  {
    ClT060MakD dlg(this, m_proc, m_shainId, m_shainName, toKey, &m_fromKey, m_western);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      // A result that is neither OK nor cancel is an error code from the dialog, and is shown as
      // one.
      if (answer != IDCANCEL) Error(this, static_cast<long>(answer));
      return;
    }
  }
  FinishMake(m_proc->CreateBonus(m_shainId, m_fromKey, toKey), m_fromKey, toKey, 27500, kT060MadeMasks);
}

void ClT060Wnd::OnDelete() {
  if (KeyLocked(3)) return;
  SavePeriod(m_line);
  const long key = CurrentKey();
  char code[16], year[48], round[64];
  // The label is built before the question, so a payment without a usable pay date stops here with
  // nothing deleted.
  if (!PaymentLabel(key, year, sizeof year)) return Error(this, -10007);
  std::snprintf(code, sizeof code, "%06ld", m_shainId);
  std::snprintf(round, sizeof round, "%s%2d回", year, static_cast<int>(key % 100));
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27500, nullptr, code, m_shainName, round) != IDYES) return;
  int fixedTax = 0;
  // DeleteBonus reports through fixedTax whether the wider mask is due: 1 announces the reduction
  // bit as well.
  const long r = m_proc->DeleteBonus(m_shainId, key, &fixedTax);
  FinishDelete(r, key, 27501, fixedTax == 1 ? kT060DeletedReduced : kT060MadeMasks);
}

void ClT060Wnd::OnSum() {
  if (KeyLocked(5)) return;
  SavePeriod(m_line);
  const long key = CurrentKey();
  char year[48], target[96];
  if (!PaymentLabel(key, year, sizeof year)) return Error(this, -10007);
  std::snprintf(target, sizeof target, "%s%d回の賞与情報", year, static_cast<int>(key % 100));
  {
    ClT050060SumD dlg(this, target, 2);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      if (answer != IDCANCEL) Error(this, static_cast<long>(answer));
      return;
    }
  }
  // A nonzero result ends the command here, so a failed sum is neither logged nor announced.
  if (long r = SumData()) return Error(this, r);
  ReloadInPlace();
  // The re-summed totals are stored: logged and announced now.
  LogPeriod(27503, 4, key);
  Announce(kT060SummedMasks);
}

void ClT060Wnd::OnContextMenu(const POINT* pt) {
  static const UINT kIds[6] = {kT060CmdMake, kT060CmdDelete, kT060CmdFind, kT060CmdSum, kT060CmdPrint,
                               kT060CmdFunction};
  static const char* const kTexts[6] = {"作成(&Z)", "削除(&S)...", "条件(&X)...", "集計処理(&T)", "印刷(&P)...",
                                        "機能(&F)"};
  ShowContextMenu(pt, kIds, kTexts, 6);
}

void ClT060Wnd::OnInitMenu(HMENU menu) {
  static const UINT kIds[6] = {kT060CmdMake, kT060CmdDelete, kT060CmdFind, kT060CmdSum, kT060CmdPrint,
                               kT060CmdFunction};
  // Runs parallel to kIds: the print command, fifth in the list, pairs with 7, the lock index of
  // F8. A new entry needs its place in both arrays and in the count.
  static const short kKeys[6] = {2, 3, 4, 5, 7, 10};
  GreyMenu(menu, kIds, kKeys, 6);
}

// The 2024 reduction entry is offered in 2024 for an employee with a
// header of a payment within the reduction's period that lies before the
// latest round.
bool ClT060Wnd::FixedTaxOffered() {
  if (m_shainCount <= 0) return false;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StSHEDINFO e{};
  long rows = 0;
  if (long r = g->GetShedInfo(&e, m_shainId, &rows); r < 0) return Error(this, r), false;
  if (rows == 0 || m_year != 2024) return false;
  long latest = 0;
  // A failure here is shown but does not return. With latest still 0 the test in the loop holds
  // for no payment, so the entry is not offered.
  if (long r = g->GetLatestBonusYC(&latest); r < 0) Error(this, r);
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  fx->SetCalcInfo(1);
  for (int i = 0; i < 5; ++i) {
    StBHEDINFO h{};
    if (long r = g->GetBhedInfo(&h, 202401 + i, m_shainId, &rows); r < 0) return Error(this, r), false;
    if (rows == 0 || fx->CheckSelWithinPeriod(202401 + i, -1) != 0) continue;
    // With 202403 as the latest round, payments 1 and 2 pass and 3 does not; with 202501 the year
    // test lets the five payments through.
    if (i + 1 < latest % 100 || latest / 100 > 2024) return true;
  }
  return false;
}

void ClT060Wnd::OnTeigakuGenzei() {
  int flags[5] = {};
  // The employee's marks are added before MarksOf looks them up. Without employees the pointer
  // stays null and the marking below is skipped.
  if (m_shainCount > 0) AddMarks(static_cast<int32_t>(m_shainId));
  int* marks = m_shainCount > 0 ? MarksOf(m_shainId) : nullptr;
  if (KeyLocked(10)) return;
  TakeAll();
  // Edits must be stored before the dialog opens, since the year is reloaded after it and the
  // window then shows what is stored.
  if (SavePeriod(m_line)) return;  // the save showed why
  {
    ClT060TeigakuGenzeiD dlg(this, m_proc, m_shainId, flags);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      if (answer != IDCANCEL) Error(this, static_cast<long>(answer));
      return;
    }
  }
  if (marks)
    for (int r = 0; r < 5; ++r) {
      // The OR keeps marks set by earlier runs. Row 0 of 2024 is logged under 202401, hence the +
      // 1.
      marks[r] |= flags[r];
      if (marks[r] == 1) LogPeriod(27502, 4, static_cast<long>(m_year) * 100 + r + 1);
    }
  if (long r = ReloadYear()) return Error(this, r);
  // The reload comes first; then the line is selected again and the editor placed on it.
  m_monthGrid->SetCurSel(m_line, FALSE);
  PlaceEditor();
  Invalidate();
  static const uint32_t kReduced[3] = {0, 0x02000000u, 0};
  Announce(kReduced);
}
