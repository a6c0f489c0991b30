// The plan-and-result window headless on the real engine: the storing rule
// and the 24-hour check, a typed plan saved when the cursor leaves the row
// and logged at once, the edit's limits, the keys at the grid's ends, the
// employee-change guard, the month moves and their preparation, the week
// tabs and the search; and its reviewed look in the week and month views.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClD030Wnd.h"
#include "ClFunctionBar.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "d030/ClD030PrnD.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "d030/res/D030_res.h"
#include "d030_fixture.h"
#include "wlib/editstr.h"
#include "wlib/intermtrx.h"
#include "wlib/subcombo.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using d030test::D030Db;
using d060test::Hm;

namespace {

class D030WndFrame : public CMDIFrameWnd {
 public:
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == 1374 || m == 1354 || m == 1725) return 0;
    return CMDIFrameWnd::WindowProc(m, w, l);
  }
};

class D030Window : public D030Db {
 protected:
  void SetUp() override {
    D030Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClMsgMgr::Instance()->SetDtlMsg("");
    frame_ = new D030WndFrame;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1180, 760));
  }
  void TearDown() override {
    if (wnd_ && ::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
    drv_.Pump();
    wmtest::EndMainFrame(frame_, sink_);
    D030Db::TearDown();
  }
  // The standard ledgers with April 2024 prepared for both employees.
  void Prepared() {
    Standard();
    for (long s : {1L, 2L}) {
      ASSERT_EQ(p_->FillMonthRows(s, 202404), 0);
      ASSERT_EQ(p_->RebuildOrder(s, 202404, true), 0);
    }
  }
  ClD030Wnd* Open() {
    wnd_ = new ClD030Wnd();
    if (!wnd_->Create("予定実績管理", 0x40CF0000, frame_)) return wnd_ = nullptr;
    hwnd_ = wnd_->GetSafeHwnd();
    wnd_->MoveWindow(0, 0, 1160, 700);
    wnd_->ShowWindow(SW_SHOW);
    frame_->MDIActivate(wnd_);
    wnd_->SetFocus();
    drv_.Pump();
    return wnd_;
  }
  void Keys(std::initializer_list<UINT> keys) {
    for (UINT k : keys) {
      drv_.Key(k);
      drv_.Pump();
    }
  }
  std::string Boxes() {
    std::string s;
    for (auto& b : drv_.MessageBoxes()) s += d060test::U8(b.text) + "|";
    return s;
  }
  StD030ROW Row(long n) {
    StD030ROW* r = wnd_->Proc()->GetRow(n);
    return r ? *r : StD030ROW{};
  }
  long Stored(long shain, long reg, long ymd, bool result = false) {
    char day[16];
    std::snprintf(day, sizeof day, "%04ld-%02ld-%02ld", ymd / 10000, ymd / 100 % 100, ymd % 100);
    return Int(std::string("SELECT ") + (result ? "SWCLT_ResultTime" : "SWCLT_PlanTime") +
               " FROM SWCLT WHERE SWCLT_ShainID = " + std::to_string(shain) + " AND SWCLT_RegID = " +
               std::to_string(reg) + " AND SWCLT_WorkYMD LIKE '" + day + "%'");
  }
  // Tab to the plan grid, then down to the first work row's plan line.
  void ToFirstWork() {
    Keys({VK_TAB, VK_DOWN, VK_DOWN});
    ASSERT_EQ(wnd_->PlanGrid()->GetCurSel(), 1);
    ASSERT_EQ(wnd_->CursorLine(), 0);
  }
  std::string Log() { return d060test::Slurp((root_ / "logs" / "operation.log").string()); }
  WmTestDriver drv_;
  D030WndFrame* frame_ = nullptr;
  ClD030Wnd* wnd_ = nullptr;
  HWND hwnd_ = nullptr;
};

TEST(D030WndRules, StoringRuleAndTheDayCheck) {
  struct Case {
    long stored, entered;
    bool changes;
    int32_t after;
  } cases[] = {
      {-1, 0, false, -1},              // 0:00 into an empty cell stays empty
      {Hm(8), 0, true, -1},            // into a filled cell it empties it
      {Hm(8), -1, true, -1},           // so does an emptied edit
      {-1, -1, false, -1},             // nothing typed
      {Hm(8), Hm(8), false, Hm(8)},    // the same time again
      {-1, Hm(24), true, Hm(24)},      // 24:00 is a time
      {Hm(7, 30), Hm(8), true, Hm(8)},
  };
  for (const Case& c : cases) {
    int32_t cell = static_cast<int32_t>(c.stored);
    EXPECT_EQ(ClD030Wnd::StoreRule(c.stored, c.entered, &cell), c.changes) << c.stored << " " << c.entered;
    EXPECT_EQ(cell, c.after) << c.stored << " " << c.entered;
  }
  // Two works of a day: 12:00 and 12:01 fail, 12:00 twice passes; the
  // business row counts in no total.
  StD030ROW rows[3] = {};
  // All bytes 0xFF: every cell -1 (no pointer into the packed rows).
  for (auto& r : rows) std::memset(r.Plan, 0xFF, sizeof r.Plan), std::memset(r.Result, 0xFF, sizeof r.Result);
  rows[0].Kind = 0, rows[1].Kind = 1, rows[2].Kind = 1;
  rows[0].Plan[2] = Hm(24, 1);
  rows[1].Plan[2] = Hm(12);
  rows[2].Plan[2] = Hm(12, 1);
  int32_t plan[32], result[32];
  ClD030Wnd::DayTotals(rows, 3, plan, result);
  EXPECT_EQ(plan[2], Hm(24, 1));
  EXPECT_EQ(plan[31], Hm(24, 1));
  EXPECT_EQ(result[2], 0);
  EXPECT_FALSE(ClD030Wnd::Within24(plan, result));
  rows[2].Plan[2] = Hm(12);
  ClD030Wnd::DayTotals(rows, 3, plan, result);
  EXPECT_TRUE(ClD030Wnd::Within24(plan, result));
  rows[1].Result[5] = Hm(24, 1);
  ClD030Wnd::DayTotals(rows, 3, plan, result);
  EXPECT_FALSE(ClD030Wnd::Within24(plan, result));
}

TEST_F(D030Window, ACompanyWithoutEmployeesIsRefused) {
  Exec("DELETE FROM SHEDT");
  EXPECT_EQ(Open(), nullptr);
  EXPECT_NE(Boxes().find(d060test::U8("社員が一人も登録されていません。")), std::string::npos) << Boxes();
}

// Employees the screen does not list: it says why (no ledger, or a month
// whose rows were never made) instead of standing empty; a listed month says
// nothing.
TEST_F(D030Window, AnEmptyListSaysWhy) {
  struct Case {
    const char* name;
    int setup;  // 0 no ledger, 1 ledgers only, 2 the month prepared
    long notice;
  } cases[] = {{"no ledger", 0, 31241}, {"not prepared", 1, 31242}, {"prepared", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* t : {"SWODT", "SWCLT", "SREGT", "WKCLT", "WKDTT"}) Exec(std::string("DELETE FROM ") + t);
    if (c.setup == 1) Standard();
    if (c.setup == 2) Prepared();
    if (HasFatalFailure()) return;
    const size_t before = drv_.MessageBoxes().size();
    ASSERT_NE(Open(), nullptr) << Boxes();
    EXPECT_EQ(wnd_->Proc()->GetEmployeeCount() == 0, c.notice != 0);
    if (c.notice) {
      ASSERT_EQ(drv_.MessageBoxes().size(), before + 1) << Boxes();
      EXPECT_EQ(drv_.MessageBoxes().back().text, ClMsgMgr::FindText(c.notice)) << Boxes();
    } else {
      EXPECT_EQ(drv_.MessageBoxes().size(), before) << Boxes();
    }
    ::DestroyWindow(hwnd_);
    drv_.Pump();
    wnd_ = nullptr;
  }
}

TEST_F(D030Window, ATypedPlanIsSavedWhenTheRowIsLeftAndLoggedAtOnce) {
  Prepared();
  if (HasFatalFailure()) return;
  ASSERT_NE(Open(), nullptr) << Boxes();
  char title[256];
  ::GetWindowText(hwnd_, title, sizeof title);
  EXPECT_EQ(d060test::U8(title), d060test::U8("予定実績管理-最新処理年月：2024年 4月"));
  EXPECT_EQ(wnd_->Proc()->GetEmployeeCount(), 2);
  // Employee 1: 開発 with 設計 and 製造, then 保守 with 試験.
  ASSERT_EQ(wnd_->Proc()->GetRowCount(), 5);
  EXPECT_EQ(+Row(0).Kind, 0);
  EXPECT_EQ(+Row(3).Kind, 0);
  // April 2024 starts on a Monday: five weeks and the month.
  EXPECT_EQ(+wnd_->Period().Tabs, 6);
  EXPECT_EQ(wnd_->Tabs()->GetItemCount(), 6);
  EXPECT_EQ(wnd_->FirstDayColumn(), 2);
  ToFirstWork();
  ASSERT_TRUE(wnd_->Edit()->IsWindowVisible());
  drv_.Type("8:00");
  Keys({VK_RIGHT});
  EXPECT_EQ(+Row(1).Plan[0], Hm(8));
  EXPECT_EQ(+Row(1).Changed[0], 1);
  EXPECT_EQ(+Row(0).Plan[0], Hm(8)) << "the business row sums its works";
  EXPECT_EQ(wnd_->PlanTotals()[0], Hm(8));
  EXPECT_EQ(Stored(1, 65537, 20240401), -1) << "saved before the row was left";
  // Down to the result line, then to the next row: the row is saved.
  Keys({VK_DOWN, VK_DOWN});
  EXPECT_EQ(wnd_->PlanGrid()->GetCurSel(), 2);
  EXPECT_EQ(Stored(1, 65537, 20240401), Hm(8));
  EXPECT_EQ(+Row(1).Changed[0], 0);
  const std::string log = Log();
  EXPECT_NE(log.find("\t14030\t36109\t4\t"), std::string::npos) << "the record waited for a command: " << log;
  // 0:00 typed over the saved time empties it; the edit refuses 24:01.
  Keys({VK_UP, VK_UP});
  ASSERT_EQ(wnd_->PlanGrid()->GetCurSel(), 1);
  Keys({VK_LEFT});
  ASSERT_EQ(wnd_->CursorColumn(), 2);
  drv_.Type("24:01");
  Keys({VK_RIGHT});
  EXPECT_EQ(+Row(1).Plan[0], Hm(8)) << "24:01 was taken";
  Keys({VK_LEFT});
  drv_.Type("25:00");
  Keys({VK_RIGHT});
  EXPECT_EQ(+Row(1).Plan[0], Hm(8)) << "25:00 was taken";
  Keys({VK_LEFT});
  drv_.Type("0:00");
  Keys({VK_RIGHT});
  EXPECT_EQ(+Row(1).Plan[0], -1);
  EXPECT_EQ(+Row(1).Changed[0], 1);
  // 0:00 into the empty next day changes nothing.
  drv_.Type("0:00");
  Keys({VK_RIGHT});
  EXPECT_EQ(+Row(1).Plan[1], -1);
  EXPECT_EQ(+Row(1).Changed[1], 0);
  // Closing saves the row.
  wnd_->SendMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(hwnd_));
  EXPECT_EQ(Stored(1, 65537, 20240401), -1);
  EXPECT_EQ(Boxes(), "");
}

TEST_F(D030Window, ADayOverTwentyFourHoursHoldsTheWindow) {
  Prepared();
  if (HasFatalFailure()) return;
  ASSERT_NE(Open(), nullptr) << Boxes();
  ToFirstWork();
  drv_.Type("12:00");
  Keys({VK_DOWN, VK_DOWN});  // 製造, plan line
  ASSERT_EQ(wnd_->PlanGrid()->GetCurSel(), 2);
  drv_.Type("12:01");
  Keys({VK_RIGHT});
  EXPECT_EQ(wnd_->PlanTotals()[0], Hm(24, 1));
  const size_t before = drv_.MessageBoxes().size();
  // Closing, the next month and another employee are refused.
  wnd_->SendMessage(WM_CLOSE);
  drv_.Pump();
  ASSERT_TRUE(::IsWindow(hwnd_));
  wnd_->OnBtnClicked(601, 0);
  drv_.Pump();
  EXPECT_EQ(wnd_->ShownMonth(), 202404);
  Keys({VK_TAB, VK_DOWN});
  EXPECT_EQ(wnd_->StaffGrid()->GetCurSel(), 0) << "the employee changed over a 24:01 day";
  EXPECT_EQ(+wnd_->Proc()->GetRow(2)->ShainID, 1);
  ASSERT_EQ(drv_.MessageBoxes().size(), before + 3) << Boxes();
  for (size_t i = before; i < before + 3; ++i)
    EXPECT_EQ(d060test::U8(drv_.MessageBoxes()[i].text), d060test::U8("１日の合計時間が２４時間を超えています。"));
  // 12:00 makes 24:00, which passes; the row was saved on the way.
  Keys({VK_TAB, VK_LEFT});
  ASSERT_EQ(wnd_->CursorColumn(), 2);
  drv_.Type("12:00");
  Keys({VK_RIGHT});
  EXPECT_EQ(wnd_->PlanTotals()[0], Hm(24));
  Keys({VK_TAB, VK_DOWN});
  EXPECT_EQ(wnd_->StaffGrid()->GetCurSel(), 1);
  EXPECT_EQ(wnd_->Proc()->GetRowCount(), 2) << "employee 2's rows";
  EXPECT_EQ(Stored(1, 65538, 20240401), Hm(12));
  EXPECT_EQ(drv_.MessageBoxes().size(), before + 3) << Boxes();
}

TEST_F(D030Window, KeysAtTheEndsAndTheTotalColumn) {
  Prepared();
  if (HasFatalFailure()) return;
  ASSERT_NE(Open(), nullptr) << Boxes();
  // Ctrl+End on the business row (no edit open): the last row, not the one
  // before it.
  Keys({VK_TAB});
  ASSERT_EQ(wnd_->PlanGrid()->GetCurSel(), 0);
  drv_.Key(VK_END, false, true);
  drv_.Pump();
  EXPECT_EQ(wnd_->PlanGrid()->GetCurSel(), 4);
  // Up walks line by line: six lines up is the first work's plan.
  for (int i = 0; i < 6; ++i) Keys({VK_UP});
  ASSERT_EQ(wnd_->PlanGrid()->GetCurSel(), 1);
  ASSERT_EQ(wnd_->CursorLine(), 0);
  // Right walks to the week total and stops there; no edit opens on it.
  for (int i = 0; i < 12; ++i) Keys({VK_RIGHT});
  EXPECT_EQ(wnd_->CursorColumn(), 9);
  EXPECT_FALSE(wnd_->Edit()->IsWindowVisible());
  for (int i = 0; i < 12; ++i) Keys({VK_LEFT});
  EXPECT_EQ(wnd_->CursorColumn(), 2);
  // Alt+0 shows the month, Alt+6 in a five-week month is no tab.
  drv_.Key('0', false, false, true);
  drv_.Pump();
  EXPECT_EQ(+wnd_->Period().Week, 0);
  EXPECT_EQ(wnd_->Tabs()->GetCurSel(), 5);
  EXPECT_EQ(wnd_->LastDayColumn(), 31);
  drv_.Key('6', false, false, true);
  drv_.Pump();
  EXPECT_EQ(+wnd_->Period().Week, 0);
  drv_.Key('5', false, false, true);
  drv_.Pump();
  EXPECT_EQ(+wnd_->Period().Week, 5);
  EXPECT_EQ(wnd_->FirstDayColumn(), 2);
  EXPECT_EQ(wnd_->LastDayColumn(), 3) << "29 and 30 April";
  EXPECT_EQ(wnd_->DayOfColumn(2), 29);
}

TEST_F(D030Window, MonthsMoveWithinTheirLimitsAndArePrepared) {
  Prepared();
  if (HasFatalFailure()) return;
  ASSERT_NE(Open(), nullptr) << Boxes();
  // Earliest is December of the year before the processing year.
  for (int i = 0; i < 4; ++i) wnd_->OnBtnClicked(600, 0);
  drv_.Pump();
  EXPECT_EQ(wnd_->ShownMonth(), 202312);
  EXPECT_EQ(Boxes(), "");
  wnd_->OnBtnClicked(600, 0);
  drv_.Pump();
  EXPECT_EQ(wnd_->ShownMonth(), 202312);
  EXPECT_EQ(Boxes(), d060test::U8("選択中の処理年月より過去の予定実績は入力できません。") + "|");
  // Months shown were prepared from the ledgers: 31 days of three pairs.
  long v = 0;
  EXPECT_EQ(p_->GetSwcltYmCount(1, 202312, 65537, &v), 0);
  EXPECT_EQ(v, 31);
  EXPECT_EQ(OrderOf(1, 202312), "1:1-1 2:1-2 3:2-3");
  for (int i = 0; i < 6; ++i) wnd_->OnBtnClicked(601, 0);
  drv_.Pump();
  EXPECT_EQ(wnd_->ShownMonth(), 202406);
  EXPECT_EQ(wnd_->LatestMonth(), 202406);
  char title[256];
  ::GetWindowText(hwnd_, title, sizeof title);
  EXPECT_EQ(d060test::U8(title), d060test::U8("予定実績管理-最新処理年月：2024年 6月"));
  EXPECT_EQ(p_->GetSwcltYmCount(2, 202406, d030::RegIdOf(2, 3), &v), 0);
  EXPECT_EQ(v, 30);
  EXPECT_EQ(+wnd_->Period().Week, 1);
  // June 2024 starts on a Saturday: week 1 shows two days from column 7.
  EXPECT_EQ(wnd_->FirstDayColumn(), 7);
  StDLGIINFO rec{};
  long rows = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(14030, 2, &rec, &rows), 0);
  EXPECT_STREQ(rec.SaveData, "202406,202406");
}

TEST_F(D030Window, APairWithoutMonthRowsGetsThemWhenTheCursorArrives) {
  Prepared();
  if (HasFatalFailure()) return;
  Exec("DELETE FROM SWCLT WHERE SWCLT_ShainID = 1 AND SWCLT_RegID = 65538");
  ASSERT_NE(Open(), nullptr) << Boxes();
  EXPECT_EQ(+Row(2).HasData, 0);
  ToFirstWork();
  Keys({VK_DOWN, VK_DOWN});
  EXPECT_EQ(+Row(2).HasData, 1);
  long v = 0;
  EXPECT_EQ(p_->GetSwcltYmCount(1, 202404, 65538, &v), 0);
  EXPECT_EQ(v, 30);
  EXPECT_TRUE(wnd_->Edit()->IsWindowVisible());
}

TEST_F(D030Window, TheLookOfTheWeekAndTheMonth) {
  Prepared();
  if (HasFatalFailure()) return;
  StD030PLAN day{};
  day.ShainID = 1, day.RegID = 65537, day.WorkYMD = d060test::Ole(20240402), day.Plan = Hm(7, 30),
  day.Result = Hm(8);
  ASSERT_EQ(p_->WritePlan(1, day), 0);
  day.RegID = d030::RegIdOf(2, 3), day.Plan = Hm(1), day.Result = -1;
  ASSERT_EQ(p_->WritePlan(1, day), 0);
  ASSERT_NE(Open(), nullptr) << Boxes();
  ToFirstWork();
  Keys({VK_RIGHT});
  wmtest::ExpectSnapshot(hwnd_, "work", "d030_week", 0.02);
  drv_.Key('0', false, false, true);
  drv_.Pump();
  wmtest::ExpectSnapshot(hwnd_, "work", "d030_month", 0.02);
}


// The screen's commands over a day past 24:00: F5, F7, F8, F12 and the
// sheet output refused with -31220, F6's menu open; the print range follows the shown employees and the detail
// settings (1128) run over the shown weeks.
TEST_F(D030Window, OverADayTheKeysAreRefusedAndThePrintSettingsFollowTheScreen) {
  Prepared();
  if (HasFatalFailure()) return;
  ASSERT_NE(Open(), nullptr) << Boxes();
  StD030PRNSTATE& prn = wnd_->PrnState();
  ASSERT_EQ(+prn.count, wnd_->Proc()->GetEmployeeCount());
  ASSERT_NE(+prn.selected, nullptr);
  EXPECT_EQ(prn.code_from, 1);
  EXPECT_EQ(prn.code_to, +wnd_->Proc()->GetStaff(prn.count - 1).ShainID);
  ToFirstWork();
  drv_.Type("12:00");
  Keys({VK_DOWN, VK_DOWN});
  drv_.Type("12:01");
  Keys({VK_RIGHT});
  ASSERT_EQ(wnd_->PlanTotals()[0], Hm(24, 1));
  const size_t before = drv_.MessageBoxes().size();
  wnd_->OnKeyDownFunction(VK_F5);
  drv_.Pump();
  wnd_->OnKeyDownFunction(VK_F12);
  drv_.Pump();
  wnd_->OnKeyDownFunction(VK_F8);
  drv_.Pump();
  // F6 has no 24-hour check: its ledger menu drops down.
  wmtest::Popups popups;
  WmSetPopupMenuHook(&wmtest::Popups::Hook, &popups);
  wnd_->OnKeyDownFunction(VK_F6);
  drv_.Pump();
  WmSetPopupMenuHook(nullptr, nullptr);
  ASSERT_EQ(popups.menus.size(), 1u) << Boxes();
  ASSERT_EQ(popups.menus[0].size(), 4u);
  EXPECT_NE(popups.menus[0][0].find(" 23091"), std::string::npos) << popups.menus[0][0];
  EXPECT_NE(popups.menus[0][3].find(" 23094"), std::string::npos) << popups.menus[0][3];
  drv_.ChoosePopupCommand(23095);  // would be chosen, were the menu opened
  wnd_->OnKeyDownFunction(VK_F7);
  drv_.Pump();
  wnd_->SendMessage(WM_COMMAND, 23095, 0);
  drv_.Pump();
  ASSERT_TRUE(::IsWindow(hwnd_));
  ASSERT_EQ(drv_.MessageBoxes().size(), before + 5) << Boxes();
  for (size_t i = before; i < before + 5; ++i)
    EXPECT_EQ(d060test::U8(drv_.MessageBoxes()[i].text), d060test::U8("１日の合計時間が２４時間を超えています。"));
  // The weekly report: the detail settings list the month's five weeks.
  prn.kind = 0;
  d030prn::KindRules(&prn, 0, 1);
  std::string items;
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    const int n = static_cast<int>(SendDlgItemMessage(h, IDC_D030P_TARGET, CB_GETCOUNT, 0, 0));
    items = std::to_string(n);
    SendDlgItemMessage(h, IDC_D030P_TARGET, CB_SETCURSEL, 2, 0);
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(wnd_->SendMessage(1128, reinterpret_cast<WPARAM>(frame_->GetSafeHwnd()), 0), IDOK);
  EXPECT_EQ(items, "5");
  EXPECT_EQ(prn.target, 3);
}

// F7 drops its submenu down; its two commands open the sheet dialogs with
// the screen's employees.
TEST_F(D030Window, F7OpensTheSheetDialogs) {
  Prepared();
  if (HasFatalFailure()) return;
  ASSERT_NE(Open(), nullptr) << Boxes();
  EXPECT_EQ(wnd_->Bar()->GetKeyLock(6), 0);
  std::string seen;
  for (UINT id : {23095u, 23096u}) {
    drv_.ChoosePopupCommand(id);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      char caption[64] = {};
      GetWindowText(h, caption, sizeof caption);
      seen += d060test::U8(caption) + "|";
      if (id == 23095) seen += std::to_string(SendDlgItemMessage(h, IDC_D030O_LIST, LB_GETCOUNT, 0, 0)) + "|";
      SendMessage(h, WM_COMMAND, MAKEWPARAM(id == 23095 ? IDC_D030O_CANCEL : IDC_D030I_CANCEL, BN_CLICKED), 0);
    });
    wnd_->OnKeyDownFunction(VK_F7);
    drv_.Pump();
  }
  EXPECT_EQ(seen, d060test::U8("入力シート出力|") + std::to_string(wnd_->Proc()->GetEmployeeCount()) +
                      d060test::U8("|入力シート取り込み|"))
      << Boxes();
}

// The print library's messages: 1124 takes the kind and sets the format
// block; 1125 counts the pages of a fresh tally, or shows -31229 and
// counts none when the rows cannot be read.
TEST_F(D030Window, PrintMessagesCountThePagesOfAFreshTally) {
  Prepared();
  if (HasFatalFailure()) return;
  ASSERT_NE(Open(), nullptr) << Boxes();
  EXPECT_EQ(wnd_->Bar()->GetKeyLock(7), 0) << "F8 prints";
  StSHOSHIKIINFO format{};
  wnd_->SendMessage(1124, 1, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(+wnd_->PrnState().kind, 1);
  EXPECT_EQ(wnd_->PrnState().target, 0);
  EXPECT_EQ(+format.bAutoPaper + format.bCompanyName + format.bPageNo + format.nFirstPage + format.nDateMode, 5);
  wnd_->SendMessage(1125, 0, 0);
  EXPECT_EQ(+wnd_->PrnState().kind, 0);
  EXPECT_EQ(wnd_->PrnState().target, 1) << "the weekly report takes the week shown, or the first";
  EXPECT_EQ(ClPrnMgr::Instance()->MaxPage(), wnd_->Proc()->GetEmployeeCount());
  const size_t before = drv_.MessageBoxes().size();
  Exec("ALTER TABLE SWODT RENAME TO SWODT_kept");
  wnd_->SendMessage(1125, 2, 0);
  Exec("ALTER TABLE SWODT_kept RENAME TO SWODT");
  EXPECT_EQ(ClPrnMgr::Instance()->MaxPage(), 0);
  ASSERT_EQ(drv_.MessageBoxes().size(), before + 1);
  EXPECT_EQ(d060test::U8(drv_.MessageBoxes()[before].text).rfind(d060test::U8("印刷データの読み込みに失敗しました。"), 0),
            0u);
}

}  // namespace

namespace {

// The masks the ledger dialogs return drive what the window reads again:
// a business added (0x01) is read with the masters, a swap (0x08) reads
// nothing; a pair added (0x01) prepares the month, an employee left
// without pairs (0x40) leaves the employee lists, a removed pair (0x02)
// alone does not read them.
TEST_F(D030Window, TheChangeMasksDriveTheReloads) {
  Prepared();
  if (HasFatalFailure()) return;
  ASSERT_NE(Open(), nullptr) << Boxes();
  const long ym = wnd_->ShownMonth();
  char name[64] = {};
  Master(true, 3, "営業", 3);
  wnd_->ApplyMasterMask(0x08 | 0x10);
  wnd_->Proc()->GetBusinessName(3, name);
  EXPECT_STREQ(name, "") << "a swap alone reads no master";
  wnd_->ApplyMasterMask(0x01);
  wnd_->Proc()->GetBusinessName(3, name);
  EXPECT_EQ(d060test::U8(name), d060test::U8("営業"));

  const std::string before = OrderOf(2, ym);
  Link(2, 1, 1, 2);
  wnd_->ApplyLedgerMask(0);
  EXPECT_EQ(OrderOf(2, ym), before) << "no mask, no preparation";
  wnd_->ApplyLedgerMask(0x01);
  EXPECT_NE(OrderOf(2, ym), before) << "the added pair is prepared";
  EXPECT_NE(OrderOf(2, ym).find("1-1"), std::string::npos) << OrderOf(2, ym);

  const long count = wnd_->Proc()->GetEmployeeCount();
  for (auto [cls, det] : {std::pair{1L, 1L}, std::pair{2L, 3L}}) {
    StD030LINK l{};
    l.ShainID = 2, l.ClassID = static_cast<int32_t>(cls), l.DetailID = static_cast<int32_t>(det);
    l.RegID = d030::RegIdOf(l.ClassID, l.DetailID);
    ASSERT_EQ(p_->WriteLink(2, l), 0) << wmtest::Detail();
  }
  wnd_->ApplyLedgerMask(0x02);
  EXPECT_EQ(wnd_->Proc()->GetEmployeeCount(), count) << "a removed pair alone keeps the employee lists";
  wnd_->ApplyLedgerMask(0x40);
  EXPECT_EQ(wnd_->Proc()->GetEmployeeCount(), count - 1) << Boxes();
  EXPECT_EQ(+wnd_->PrnState().count, count - 1) << "the print range follows";
}

}  // namespace
