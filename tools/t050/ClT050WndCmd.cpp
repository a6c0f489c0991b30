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
#include "ClT050Dlgs.h"
#include "ClT050Proc.h"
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

void T050Announce(uint32_t second) {
  const uint32_t masks[3] = {0, second, 0};
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
}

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

bool ClT050Wnd::KeyLocked(short key) const { return !m_bar || m_bar->Locked(key); }

long ClT050Wnd::CurrentYM() const { return static_cast<long>(m_year) * 100 + m_line + 1; }

_CDecimal ClT050Wnd::GetSumItemKin(const StPHEDINFO& head, const char* code) { return T050GetSumItemKin(head, code); }

long ClT050Wnd::SumData() { return m_proc->SumMonth(m_shainId, CurrentYM()); }

// The employee's year read again: the editors cleared, the month grid set
// up anew and laid out.
long ClT050Wnd::ReloadYear() {
  if (long r = LoadYear(true)) return r;
  if (long r = SetupMonthGrid()) return r;
  Layout(1);
  return 0;
}

void ClT050Wnd::LogMonth(long event, long kind, long ym) {
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_shainId);
  log->SetArray(m_shainName);
  log->SetArray(ym / 100);
  log->SetArray(ym % 100);
  log->InsertLogData(kT050CmdCode, event, kind, 0, 0);
}

bool ClT050Wnd::OnCommandId(UINT id) {
  switch (id) {
    case kT050CmdMake: OnMake(); return true;
    case kT050CmdDelete: OnDelete(); return true;
    case kT050CmdFind: OnFind(); return true;
    case kT050CmdSum: OnSum(); return true;
    case kT050CmdZanTime: OnZanTime(); return true;
    case kT050CmdFunction: OnFunction(); return true;
    case kT050CmdTeigaku: OnTeigakuGenzei(); return true;
    case 1115: OnPrint(); return true;
    default: return false;
  }
}

void ClT050Wnd::OnMake() {
  if (KeyLocked(2)) return;
  const long toYM = CurrentYM();
  m_fromYM = 0;
  {
    ClT050MakD dlg(this, m_proc, m_shainId, m_shainName, toYM, &m_fromYM, m_western);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      if (answer != IDCANCEL) T050CmdError(this, static_cast<long>(answer));
      return;
    }
  }
  long r = m_proc->CreateMonth(m_shainId, m_fromYM, toYM);
  if (!r) r = ReloadYear();
  if (r) {
    T050CmdError(this, r);
    SetFuncState();
    return;
  }
  TakeAll();
  m_monthGrid->SetCurSel(m_line, FALSE);
  PlaceEditor();
  Invalidate();
  Layout(2);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(m_shainId);
  log->SetArray(m_shainName);
  log->SetArray(m_fromYM / 100);
  log->SetArray(m_fromYM % 100);
  log->SetArray(toYM / 100);
  log->SetArray(toYM % 100);
  log->InsertLogData(kT050CmdCode, 27400, 3, 0, 0);
  T050Announce(0x78000000u);
  SetFuncState();
}

void ClT050Wnd::OnDelete() {
  if (KeyLocked(3)) return;
  SaveMonth(m_line);
  const long ym = CurrentYM();
  char code[16], month[64];
  std::snprintf(code, sizeof code, "%06ld", m_shainId);
  T050MonthText(ym, m_western, "%s%2d年%2d月", "%2d年%2d月", month, sizeof month);
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27400, nullptr, code, m_shainName, month) != IDYES) return;
  int fixedTax = 0;
  long r = m_proc->DeleteMonth(m_shainId, ym, &fixedTax);
  if (!r) {
    if (int* marks = m_shainCount > 0 ? MarksOf(m_shainId) : nullptr) marks[m_line] = 0;
    r = ReloadYear();
  }
  if (r) {
    T050CmdError(this, r);
    SetFuncState();
    return;
  }
  TakeAll();
  m_monthGrid->SetCurSel(m_line, FALSE);
  Invalidate();
  Layout(2);
  LogMonth(27401, 4, ym);
  T050Announce(fixedTax == 1 ? 0x7A000000u : 0x78000000u);
  SetFuncState();
}

void ClT050Wnd::OnFind() {
  TakeAll();
  SaveMonth(m_line);
  StT050060FNDCOND cond{m_year, m_bumon, "", m_showAll, m_hideZero};
  std::memcpy(cond.BumonName, m_bumonName, sizeof cond.BumonName);
  const std::vector<int>& years = m_proc->GetYearList();
  {
    ClT050FndD dlg(this, &cond, years.data(), static_cast<int>(years.size()), m_western);
    const INT_PTR answer = dlg.DoModal();
    if (answer != IDOK) {
      if (answer != IDCANCEL) T050CmdError(this, static_cast<long>(answer));
      return;
    }
  }
  if (cond.Year != m_year)
    for (Marks& m : m_marks) std::fill(std::begin(m.marks), std::end(m.marks), 0);
  m_year = cond.Year, m_bumon = cond.BumonID, m_showAll = cond.ShowAll, m_hideZero = cond.HideZero;
  std::memcpy(m_bumonName, cond.BumonName, sizeof m_bumonName);
  Reload();
  for (short first = m_monthGrid->GetCurRow(); first > 0; --first) m_monthGrid->HScroll(SB_LINELEFT, 0, nullptr);
  m_line = 0, m_col = 1;
  m_shainGrid->Invalidate();
  m_monthGrid->Invalidate();
  Layout(2);
  PlaceEditor();
}

void ClT050Wnd::OnSum() {
  if (KeyLocked(5)) return;
  SaveMonth(m_line);
  const long ym = CurrentYM();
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
  const int items = ItemCount();
  const int first = std::clamp<int>(m_monthGrid->GetCurRow(), 0, items);
  const int line = m_line, col = m_col;
  TakeAll();
  SetRedraw(FALSE);
  const long shain = m_shainGrid->GetCurSel();
  m_proc->SaveRowSelect();
  Reload();
  m_proc->ClearRowSelect();
  for (int i = 0; i < items; ++i) m_monthGrid->HScroll(SB_LINELEFT, 0, nullptr);
  for (int i = 0; i < first - 1; ++i) m_monthGrid->HScroll(SB_LINERIGHT, 0, nullptr);
  if (shain >= 0 && shain < m_shainCount) m_shainGrid->SetCurSel(shain);
  m_monthGrid->SetCurSel(line);
  m_line = static_cast<int>(m_monthGrid->GetCurSel());
  m_col = col > 0 ? std::min(col, std::max(ItemCount(), 1)) : 1;
  SetRedraw(TRUE);
  SendMessage(WM_NCPAINT, 1, 0);
  Invalidate();
  Layout(0);
  m_focus = 1;
  m_monthGrid->SetFocus();
  SetFuncState();
  PlaceEditor();
  // The re-summed totals are stored: logged and announced now.
  LogMonth(27403, 4, ym);
  T050Announce(0x38000000u);
}

void ClT050Wnd::OnZanTime() {
  if (KeyLocked(6)) return;
  if (SaveMonth(m_line)) return;
  const long ym = CurrentYM();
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

// The context menu at a screen point: each command greyed while its key
// is locked; the overtime entry only for a month with overtime data.
void ClT050Wnd::OnContextMenu(const POINT* pt) {
  if (!pt) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kT050CmdMake, "作成(&Z)");
  menu.AppendMenu(MF_STRING, kT050CmdDelete, "削除(&S)...");
  menu.AppendMenu(MF_STRING, kT050CmdFind, "条件(&X)...");
  menu.AppendMenu(MF_STRING, kT050CmdSum, "集計処理(&T)");
  if (m_focus == 1 && m_proc->GetPzanFlag(m_line + 1) != 0)
    menu.AppendMenu(MF_STRING, kT050CmdZanTime, "残業入力(&C)...");
  menu.AppendMenu(MF_STRING, 1115, "印刷(&P)...");
  menu.AppendMenu(MF_STRING, kT050CmdFunction, "機能(&F)");
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt->x, pt->y, this);
  m_menuOpen = 0;
}

// Each command of the context menu is greyed while its key is locked.
void ClT050Wnd::OnInitMenu(HMENU menu) {
  static const struct {
    UINT id;
    short key;
  } kKeys[] = {{kT050CmdMake, 2}, {kT050CmdDelete, 3}, {kT050CmdFind, 4},     {kT050CmdSum, 5},
               {kT050CmdZanTime, 6}, {1115, 7},     {kT050CmdFunction, 10}};
  for (const auto& k : kKeys) ::EnableMenuItem(menu, k.id, MF_BYCOMMAND | (KeyLocked(k.key) ? MF_GRAYED : MF_ENABLED));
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

// F11: its sub-menu under the key.
void ClT050Wnd::OnFunction() {
  if (KeyLocked(10)) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | (FixedTaxOffered() ? 0u : static_cast<UINT>(MF_GRAYED)), kT050CmdTeigaku,
                  "定額減税入力(&R)");
  POINT pt{0, 0};
  if (HWND key = m_bar->KeyWindow(10)) {
    RECT r;
    ::GetWindowRect(key, &r);
    pt = POINT{r.left, r.bottom};
  }
  m_menuOpen = 1;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, this);
  m_menuOpen = 0;
  if (CInterMtrx* g = m_focus == 1 ? m_monthGrid : m_shainGrid) g->SetFocus();
}

void ClT050Wnd::OnTeigakuGenzei() {
  int flags[12] = {};
  int* marks = m_shainCount > 0 ? MarksOf(m_shainId) : nullptr;
  if (KeyLocked(10)) return;
  StSHEDINFO e{};
  e.ShainID = static_cast<int32_t>(m_shainId);
  if (ClTblAcr::Instance()->SearchShedInfo(&e) != 1) return;
  TakeAll();
  if (SaveMonth(m_line)) return;  // the save showed why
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
      if (marks[m] == 1) LogMonth(27402, 4, static_cast<long>(m_year) * 100 + m + 1);
    }
  if (long r = ReloadYear()) return T050CmdError(this, r);
  m_monthGrid->SetCurSel(m_line, FALSE);
  PlaceEditor();
  SetFuncState();
  Invalidate();
  T050Announce(0x02000000u);
}
