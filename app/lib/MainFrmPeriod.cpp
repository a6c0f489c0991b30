// The period combos: filling them from the pay counters and calendars,
// and the confirmed changes of the pay month and pay group.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CChildWinInfo.h"
#include "ClCSBridgeMgr.h"
#include "ClDataAcr.h"
#include "ClGetsuji.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "MainFrm.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/ctl.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {
// Keeps the pay-month and pay-group combos in step with the stored pay counters. FillPeriodCombos
// rebuilds both lists and records the selected rows in m_monthIndex and m_groupIndex; the change
// handlers compare a new selection with these to see whether anything moved. A change closes the
// open screens, is carried out by ClGetsuji and ends in a new fill, while a refusal or failure
// before that puts the old row back. The previous and next buttons move the month combo and run
// the same handler.
LRESULT MainFrmPeriodCb(HWND combo, UINT msg, WPARAM w = 0, LPARAM l = 0) { return ::SendMessage(combo, msg, w, l); }

}  // namespace

// *ok is written on each call and must be tested before the text is used, since a month that
// cannot be converted is reported there alone.
CString ClMainFrame::DisplayYM(long ym, bool* ok) {
  long western = 0;
  ClGyomuMgr::Instance()->GetGengou(&western);
  CString text;
  *ok = CConvYmd().ConvYMFromSeirekiYM(ym, western ? 1 : 0, 3, text) != 0;
  return text;
}

// Splits ym into year and month: 202504 looks up the 2025 calendar and takes month 4. A missing
// calendar is no error; the result is 0 with *day 0, which callers read as no pay date.
long ClMainFrame::GetGroupPayDay(long group, long ym, long* day) {
  *day = 0;
  StPCLDINFO cal{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetPcldInfo(&cal, group, ym / 100, &rows); r < 0) return r;
  if (rows > 0) *day = ClGyomuMgr::CalendarPayDay(cal, ym % 100);
  return 0;
}

void ClMainFrame::SetPeriodButtons(int enabled) {
  for (UINT id : {IDC_PREV, IDC_NEXT}) {
    HWND b = m_period.Combo(id);
    ::ShowWindow(b, enabled ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(b, enabled);
    ::InvalidateRect(b, nullptr, TRUE);
  }
}

// A pay month whose year has no pay calendars (a company moved into it
// before moves made them): they are made from the groups' pay-date
// settings and the user is told; 0, or negative when they could not be.
long ClMainFrame::EnsureCalendars(long group, long year) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StPCLDINFO cal{};
  long rows = 0;
  if (long r = g->GetPcldInfo(&cal, group, year, &rows); r < 0 || rows > 0) return r < 0 ? r : 0;
  long r = ClGetsuji().CreateCalendars(year);
  // Refresh has to come before FillPeriodCombos goes on to look up pay dates in the calendars just
  // made.
  if (r >= 0) g->Refresh();
  // Success is told each time, but a failure once for the same year: the combos are refilled after
  // each change, and m_calendarNotice keeps the box from coming back.
  if (r >= 0 || m_calendarNotice != year) {
    m_calendarNotice = year;
    CString text;
    if (r >= 0)
      text.Format("%ld年の給与カレンダーがなかったため、支給グループの締日と支給日から作成しました。\n"
                  "支給日を確認してください。", year);
    else
      text.Format("%ld年の給与カレンダーがなく、作成することもできませんでした。\n"
                  "この年の支給日は表示されません。\n%s", year, ClMsgMgr::Instance()->GetDtlMsg());
    ::MessageBox(m_hWnd, text.GetString(), "Wagemont", MB_OK | (r >= 0 ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
  }
  return r < 0 ? r : 0;
}

// Works in a fixed order: the counters give the selected group and its month P, the calendars for
// that year are ensured, then the groups and at last the months are added. A negative result is
// left to the caller to display.
long ClMainFrame::FillPeriodCombos() {
  const dacr::TableDef& def = dacr::TableOf<StPCNTINFO>();
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, "{call kwen_sp_MAIN_GetPCNTT}", const_cast<ZAMBINDINFO*>(def.bind), def.columnCount,
                                   def.BindBytes(), &rows);
      r < 0)
    return r;
  HWND month = MonthCombo(), group = GroupCombo();
  MainFrmPeriodCb(month, CB_RESETCONTENT);
  MainFrmPeriodCb(group, CB_RESETCONTENT);
  // Having no pay counters is a valid state: the combos stay empty and disabled, which also makes
  // OnPrevMonth and OnNextMonth do nothing.
  if (rows == 0) {
    ::EnableWindow(month, FALSE);
    ::EnableWindow(group, FALSE);
    SetPeriodButtons(0);
    return 0;
  }
  ::EnableWindow(month, TRUE);
  ::EnableWindow(group, TRUE);
  for (UINT id : {IDC_ST_PAYMONTH, IDC_ST_GROUP, IDC_ST_LATEST, IDC_LATEST, IDC_BROWSE}) ::EnableWindow(m_period.Combo(id), TRUE);
  SetPeriodButtons(1);
  std::vector<StPCNTINFO> list(static_cast<size_t>(rows));
  if (long r = acr.GetRecordData(sizeof(StPCNTINFO), reinterpret_cast<char*>(list.data()), rows); r < 0) return r;
  const char* noGroup = "給与カウンターに選択中の支給グループが設定されていません。";
  long P = -1, selected = 0;
  for (const auto& g : list)
    if (g.SelectFlag == 1) {
      P = g.CurrentPayYM;
      selected = g.GroupId;
      break;
    }
  if (P < 0) return ClMsgMgr::Instance()->SetDtlMsg(noGroup), -10070;
  // A failure does not end the fill; noCalendar lets the selected group stay listed without a pay
  // date.
  const bool noCalendar = EnsureCalendars(selected, P / 100) < 0;
  int current = -1;
  long C = 0;
  for (const auto& g : list) {
    long day = 0;
    // Each group is looked up for P, the selected group's month, not for its own. With P 202504, a
    // group without a pay date for April 2025 is left out.
    if (long r = GetGroupPayDay(g.GroupId, P, &day); r < 0) return r;
    // A pay date in the month after the closing still belongs to month P;
    // without a calendar the current group stays so the period can move.
    if (day == 0 && !(noCalendar && g.SelectFlag == 1)) continue;
    int i = static_cast<int>(MainFrmPeriodCb(group, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g.GroupName)));
    MainFrmPeriodCb(group, CB_SETITEMDATA, static_cast<WPARAM>(i), g.GroupId);
    if (g.SelectFlag == 1) {
      current = i;
      C = g.CurrentPayYM;
    }
  }
  if (current < 0) return ClMsgMgr::Instance()->SetDtlMsg(noGroup), -10070;
  MainFrmPeriodCb(group, CB_SETCURSEL, static_cast<WPARAM>(current));
  m_groupIndex = current;
  long L = 0, I = 0, F = 0;
  ClGyomuMgr::Instance()->GetNowYM(&L, &I);
  bool ok = false;
  CString latest = DisplayYM(L, &ok);
  const char* badYM = "給与処理月の変換中にエラーが発生しました。";
  if (!ok) return ClMsgMgr::Instance()->SetDtlMsg(badYM), -10031;
  ::SetWindowText(m_period.Combo(IDC_LATEST), latest.GetString());
  ClGyomuMgr::Instance()->GetPayFirstYM(&F, 0);
  // OnPayMonthChange relies on this order of previous, current and next to tell back from forward.
  const long cand[3] = {ClGetsuji::PrevYM(C), C, ClGetsuji::NextYM(C)};
  int added = 0;
  for (int k = 0; k < 3; ++k) {
    CString text = DisplayYM(cand[k], &ok);
    if (!ok) return ClMsgMgr::Instance()->SetDtlMsg(badYM), -10031;
    text += k == 1 ? "給与" : "給与へ";
    if (cand[k] < I || cand[k] < (L / 100 - 1) * 100 + 1 || (k == 0 && cand[k] < F)) continue;
    int i = static_cast<int>(MainFrmPeriodCb(month, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
    MainFrmPeriodCb(month, CB_SETITEMDATA, static_cast<WPARAM>(i), cand[k]);
    ++added;
  }
  // Integer division finds the current month's row: 3 / 3 = 1 when all three were added, 2 / 3 = 0
  // when the previous month was dropped and the current one stands first.
  m_monthIndex = added / 3;
  MainFrmPeriodCb(month, CB_SETCURSEL, static_cast<WPARAM>(m_monthIndex));
  return 0;
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so putting the row back does not start the change handler
// again.
void ClMainFrame::RestoreSelection(HWND combo, int index) { MainFrmPeriodCb(combo, CB_SETCURSEL, static_cast<WPARAM>(index)); }

// Closes every screen but the two menus; 0 when one refused (shown).
int ClMainFrame::CloseScreensForPeriod() {
  static const long keep[] = {1100, 1110, 0};
  if (m_registry->AllCloseChildWindow(keep) == 0) {
    ClMsgMgr::Instance()->DispNmlMsg(this, 11308, nullptr);
    return 0;
  }
  return 1;
}

// The combo already shows the new month when this runs, so each exit before the move is done has
// to restore the old row.
void ClMainFrame::OnPayMonthChange() {
  HWND month = MonthCombo();
  int sel = static_cast<int>(MainFrmPeriodCb(month, CB_GETCURSEL));
  if (sel == m_monthIndex || sel < 0) return;
  long S = static_cast<long>(MainFrmPeriodCb(month, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
  long L = 0, I = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&L, &I); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return RestoreSelection(month, m_monthIndex);
  }
  bool ok = false;
  CString era = DisplayYM(S, &ok);
  if (!ok) {
    ClMsgMgr::Instance()->DispErrMsg(this, -28013, 0, "");
    return RestoreSelection(month, m_monthIndex);
  }
  long answer = static_cast<unsigned long>(S) > static_cast<unsigned long>(L)
                    ? ClMsgMgr::Instance()->DispNmlMsg(this, 28002, nullptr, era.GetString())
                    : ClMsgMgr::Instance()->DispNmlMsg(this, 28003, nullptr, era.GetString());
  if (answer != IDYES) return RestoreSelection(month, m_monthIndex);
  if (m_registry->GetChildWindowCount(2)) {
    char text[128] = {};
    MainFrmPeriodCb(month, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
    size_t n = std::strlen(text);
    if (n >= 2 && std::strcmp(text + n - 2, "へ") == 0) text[n - 2] = 0;
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 10701, nullptr, text) == IDCANCEL) return RestoreSelection(month, m_monthIndex);
    if (!CloseScreensForPeriod()) return RestoreSelection(month, m_monthIndex);
  }
  // The starting month is read through m_monthIndex, because the combo's own selection already
  // points at the target.
  long O = static_cast<long>(MainFrmPeriodCb(month, CB_GETITEMDATA, static_cast<WPARAM>(m_monthIndex)));
  ClGetsuji calc;
  long r = 0;
  // The row gives the direction. Row 0 means back, as the current month was ruled out above; row
  // 2, or another row while the current month is row 0, means forward. Year ends take their own
  // calls: back from 202501 runs Zennendo, forward from 202512 runs Jinendo, forward from 202504
  // runs Jigetsu.
  if (sel == 0)
    r = O % 100 == 1 ? calc.Zennendo(O) : calc.Zengetsu(O);
  else if (sel == 2 || m_monthIndex == 0)
    r = O % 100 == 12 ? calc.Jinendo(O) : calc.Jigetsu(O, L);
  if (r < 0) {
    RestoreSelection(month, m_monthIndex);
    ClCSBridgeMgr::Instance()->SendMessageToCloud(r, 0, CString(), CString());
    return;
  }
  if (long f = FillPeriodCombos(); f < 0) ClMsgMgr::Instance()->DispErrMsg(this, f, 0, "");
}

void ClMainFrame::OnPayGroupChange() {
  HWND group = GroupCombo();
  int sel = static_cast<int>(MainFrmPeriodCb(group, CB_GETCURSEL));
  if (sel == m_groupIndex || sel < 0) return;
  if (m_registry->GetChildWindowCount(2)) {
    char name[64] = {};
    MainFrmPeriodCb(group, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(name));
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 10702, nullptr, name) == IDCANCEL) return RestoreSelection(group, m_groupIndex);
    if (!CloseScreensForPeriod()) return RestoreSelection(group, m_groupIndex);
  }
  // Both IDs must be read before FillPeriodCombos empties the combo.
  long oldId = static_cast<long>(MainFrmPeriodCb(group, CB_GETITEMDATA, static_cast<WPARAM>(m_groupIndex)));
  long newId = static_cast<long>(MainFrmPeriodCb(group, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
  if (ClGetsuji().ChangeGroup(oldId, newId) < 0) return RestoreSelection(group, m_groupIndex);
  if (long f = FillPeriodCombos(); f < 0) ClMsgMgr::Instance()->DispErrMsg(this, f, 0, "");
}

void ClMainFrame::OnPrevMonth() {
  HWND month = MonthCombo();
  if (!::IsWindowEnabled(month) || MainFrmPeriodCb(month, CB_GETDROPPEDSTATE)) return;
  int sel = static_cast<int>(MainFrmPeriodCb(month, CB_GETCURSEL));
  if (sel > 0) {
    MainFrmPeriodCb(month, CB_SETCURSEL, static_cast<WPARAM>(sel - 1));
    // Setting the row by message raises no notification, so the handler is called directly.
    // m_monthIndex still holds the old row, which is how the handler sees the move.
    OnPayMonthChange();
    return;
  }
  long first = static_cast<long>(MainFrmPeriodCb(month, CB_GETITEMDATA, 0));
  long L = 0, I = 0;
  ClGyomuMgr::Instance()->GetNowYM(&L, &I);
  ClMsgMgr::Instance()->DispErrMsg(this, I >= first ? -10701 : -10702, 0, "");
}

void ClMainFrame::OnNextMonth() {
  HWND month = MonthCombo();
  if (!::IsWindowEnabled(month) || MainFrmPeriodCb(month, CB_GETDROPPEDSTATE)) return;
  int sel = static_cast<int>(MainFrmPeriodCb(month, CB_GETCURSEL));
  // On the last row the button does nothing and, unlike OnPrevMonth, shows no message.
  if (sel + 1 < static_cast<int>(MainFrmPeriodCb(month, CB_GETCOUNT))) {
    MainFrmPeriodCb(month, CB_SETCURSEL, static_cast<WPARAM>(sel + 1));
    OnPayMonthChange();
  }
}
