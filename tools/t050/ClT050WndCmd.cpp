// The past payroll ledger window's commands (see ClT050Wnd.h): a month
// created from another, deleted, re-summed, its overtime entered, the
// conditions changed, and the context menu that offers them. Each change
// of stored data is logged and announced to the main window only after it
// was stored.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ClFixedTaxReductionMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClPayZanTimeDlg.h"
#include "common/ClT050Dlgs.h"
#include "common/ClT050Proc.h"
#include "ClT050Wnd.h"
#include "ClTblAcr.h"
#include "common/ClT050060SumD.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"
#include "wlib/intermtrx.h"

namespace {

constexpr long kT050CmdCode = 9050;
// The commands and the function key (position on the bar) whose lock
// blocks each.
constexpr UINT kT050CmdMake = 1114, kT050CmdDelete = 1105, kT050CmdFind = 1112, kT050CmdSum = 1120,
               kT050CmdZanTime = 1119, kT050CmdFunction = 7035, kT050CmdTeigaku = 32771;

void T050CmdError(CWnd* owner, long id) { ClMsgMgr::Instance()->DispErrMsg(owner, id, 0, ""); }

// The month of yyyymm as the window shows years: "令和 6年 3月" style with
// `eraFormat`, or the western year.
void T050MonthText(long ym, int western, const char* eraFormat, const char* westFormat, char* out, size_t size) {
  if (western) {
    std::snprintf(out, size, westFormat, static_cast<int>(ym / 100), static_cast<int>(ym % 100));
    return;
  }
  CConvYmd ymd;
  short y = 0, m = 0, d = 0, era = 0;
  char name[16] = {};
  ymd.ConvWareki(static_cast<LONG>(ym * 100 + 1), &y, &m, &d, &era);
  ymd.GetGengoName(era, name);
  std::snprintf(out, size, eraFormat, name, static_cast<int>(y), static_cast<int>(ym % 100));
}

}  // namespace


_CDecimal ClT050Wnd::GetSumItemKin(const StPHEDINFO& head, const char* code) { return T050GetSumItemKin(head, code); }

long ClT050Wnd::SumData() { return m_proc->SumMonth(m_shainId, CurrentKey()); }

bool ClT050Wnd::OnCommandId(UINT id) {
  switch (id) {
    case kT050CmdMake: OnMake(); return true;
    case kT050CmdDelete: OnDelete(); return true;
    case kT050CmdFind: RunFind(); return true;
    case kT050CmdSum: OnSum(); return true;
    case kT050CmdZanTime: OnZanTime(); return true;
    case kT050CmdFunction:
      if (!KeyLocked(10)) ShowFunctionMenu(FixedTaxOffered());
      return true;
    case kT050CmdTeigaku: OnTeigakuGenzei(); return true;
    case 1115: OnPrint(); return true;
    default: return false;
  }
}

void ClT050Wnd::OnMake() {
  if (KeyLocked(2)) return;
  const long toYM = CurrentKey();
  m_fromKey = 0;
  {
    ClT050MakD dlg(this, m_proc, m_shainId, m_shainName, toYM, &m_fromKey, m_western);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      if (answer != IDCANCEL) T050CmdError(this, static_cast<long>(answer));
      return;
    }
  }
  static const uint32_t kMade[3] = {0, 0x78000000u, 0};
  FinishMake(m_proc->CreateMonth(m_shainId, m_fromKey, toYM), m_fromKey, toYM, 27400, kMade);
}

void ClT050Wnd::OnDelete() {
  if (KeyLocked(3)) return;
  SavePeriod(m_line);
  const long ym = CurrentKey();
  char code[16], month[64];
  std::snprintf(code, sizeof code, "%06ld", m_shainId);
  T050MonthText(ym, m_western, "%s%2d年%2d月", "%2d年%2d月", month, sizeof month);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27400, nullptr, code, m_shainName, month) != IDYES) return;
  int fixedTax = 0;
  const long r = m_proc->DeleteMonth(m_shainId, ym, &fixedTax);
  static const uint32_t kDeleted[2][3] = {{0, 0x78000000u, 0}, {0, 0x7A000000u, 0}};
  FinishDelete(r, ym, 27401, kDeleted[fixedTax == 1 ? 1 : 0]);
}

void ClT050Wnd::OnSum() {
  if (KeyLocked(5)) return;
  SavePeriod(m_line);
  const long ym = CurrentKey();
  char target[96];
  T050MonthText(ym, m_western, "%s%d年%d月の給与情報", "%d年%d月の給与情報", target, sizeof target);
  {
    ClT050060SumD dlg(this, target, 1);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      if (answer != IDCANCEL) T050CmdError(this, static_cast<long>(answer));
      return;
    }
  }
  if (long r = SumData()) return T050CmdError(this, r);
  ReloadInPlace();
  // The re-summed totals are stored: logged and announced now.
  LogPeriod(27403, 4, ym);
  static const uint32_t kSummed[3] = {0, 0x38000000u, 0};
  Announce(kSummed);
}

void ClT050Wnd::OnZanTime() {
  if (KeyLocked(6)) return;
  if (SavePeriod(m_line)) return;
  const long ym = CurrentKey();
  ClTblAcr* acr = ClTblAcr::Instance();
  StSHEDINFO e{};
  e.ShainID = static_cast<int32_t>(m_shainId);
  if (acr->SearchShedInfo(&e) != 1) return;
  StPZANINFO before{};
  before.PayYM = static_cast<int32_t>(ym), before.ShainID = static_cast<int32_t>(m_shainId);
  if (acr->SearchPzanInfo(&before) != 1) return;
  long ids[1] = {m_shainId};
  {
    ClPayZanTimeDlg dlg(e.GroupID, ids, 1, static_cast<unsigned long>(ym), 3, 0, this, nullptr, nullptr);
    dlg.DoModal();
  }
  // Read again whatever the dialog answered: a save that failed part-way
  // is shown by the dialog, and what was stored is what the month shows.
  StPZANINFO after{};
  after.PayYM = before.PayYM, after.ShainID = before.ShainID;
  if (acr->SearchPzanInfo(&after) == 1) {
    // The fifteen entered pairs: three bands of five kinds, each kind's
    // bands lying together before its totals.
    static const size_t kinds[5] = {offsetof(StPZANINFO, UsualOverworkTime1), offsetof(StPZANINFO, NightOverworkTime1),
                                    offsetof(StPZANINFO, HolidayOverworkTime1),
                                    offsetof(StPZANINFO, HolidayNightOverworkTime1),
                                    offsetof(StPZANINFO, LegalOverworkTime1)};
    constexpr size_t kBands = offsetof(StPZANINFO, UsualOverworkTotalTime) - offsetof(StPZANINFO, UsualOverworkTime1);
    bool changed = false;
    for (size_t k : kinds)
      changed = changed || std::memcmp(reinterpret_cast<const char*>(&before) + k,
                                       reinterpret_cast<const char*>(&after) + k, kBands) != 0;
    if (changed) {
      m_proc->ApplyOvertime(after);
      m_modified = 1;
    }
  }
  m_monthGrid->UpdateDraw(m_line);
}

// The context menu at a screen point: the overtime entry only for a month
// with overtime data.
void ClT050Wnd::OnContextMenu(const POINT* pt) {
  const bool overtime = m_focus == 1 && m_proc->GetPzanFlag(m_line + 1) != 0;
  const UINT ids[7] = {kT050CmdMake, kT050CmdDelete, kT050CmdFind, kT050CmdSum, kT050CmdZanTime, 1115,
                       kT050CmdFunction};
  const char* const texts[7] = {"作成(&Z)", "削除(&S)...", "条件(&X)...", "集計処理(&T)", "残業入力(&C)...",
                                "印刷(&P)...", "機能(&F)"};
  if (overtime) return ShowContextMenu(pt, ids, texts, 7);
  const UINT shortIds[6] = {ids[0], ids[1], ids[2], ids[3], ids[5], ids[6]};
  const char* const shortTexts[6] = {texts[0], texts[1], texts[2], texts[3], texts[5], texts[6]};
  ShowContextMenu(pt, shortIds, shortTexts, 6);
}

void ClT050Wnd::OnInitMenu(HMENU menu) {
  static const UINT kIds[7] = {kT050CmdMake, kT050CmdDelete, kT050CmdFind, kT050CmdSum, kT050CmdZanTime, 1115,
                               kT050CmdFunction};
  static const short kKeys[7] = {2, 3, 4, 5, 6, 7, 10};
  GreyMenu(menu, kIds, kKeys, 7);
}

// The fixed tax reduction entry is offered when the employee has a month
// of the year with a header, paid within the reduction's period and before
// the current pay month.
bool ClT050Wnd::FixedTaxOffered() {
  if (m_shainCount <= 0) return false;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StSHEDINFO e{};
  long rows = 0;
  if (long r = g->GetShedInfo(&e, m_shainId, &rows); r < 0) return T050CmdError(this, r), false;
  if (rows == 0) return false;
  long earlier = 0, current = 0;
  m_proc->GetPayMonthRange(&earlier, &current);
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  for (int m = 1; m <= 12; ++m) {
    const long ym = static_cast<long>(m_year) * 100 + m;
    if (ym >= current) break;
    StPHEDINFO h{};
    if (long r = g->GetPhedInfo(&h, ym, m_shainId, &rows); r < 0) return T050CmdError(this, r), false;
    if (rows == 0) continue;
    fx->SetCalcInfo(0);
    const long within = fx->CheckSelWithinPeriod(ym, m_shainId);
    if (within < 0) return T050CmdError(this, within), false;
    if (within == 0) return true;
  }
  return false;
}

void ClT050Wnd::OnTeigakuGenzei() {
  int flags[12] = {};
  int* marks = m_shainCount > 0 ? MarksOf(m_shainId) : nullptr;
  if (KeyLocked(10)) return;
  StSHEDINFO e{};
  e.ShainID = static_cast<int32_t>(m_shainId);
  if (ClTblAcr::Instance()->SearchShedInfo(&e) != 1) return;
  TakeAll();
  if (SavePeriod(m_line)) return;  // the save showed why
  {
    ClT050TeigakuGenzeiD dlg(this, m_proc, e, m_year, flags);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      if (answer != IDCANCEL) T050CmdError(this, static_cast<long>(answer));
      return;
    }
  }
  if (marks)
    for (int m = 0; m < 12; ++m) {
      marks[m] |= flags[m];
      if (marks[m] == 1) LogPeriod(27402, 4, static_cast<long>(m_year) * 100 + m + 1);
    }
  if (long r = ReloadYear()) return T050CmdError(this, r);
  m_monthGrid->SetCurSel(m_line, FALSE);
  PlaceEditor();
  SetFuncState();
  Invalidate();
  static const uint32_t kReduced[3] = {0, 0x02000000u, 0};
  Announce(kReduced);
}
