// The duty schedule window on the real engine, driven by messages, keys and
// the mouse: the list and the grid from the day-change hour, setting and
// clearing selected cells (with the Space toggles), a day's standard with
// its log, the reset question, the part-timers' entry and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClD040Wnd.h"
#include "ClLogMgr.h"
#include "d040/ClD040Proc.h"
#include "d040/ClD040Views.h"
#include "d040/D040Cells.h"
#include "d070_fixture.h"
#include "print/PrnInfo.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

namespace {

using d070test::Hm;

class D040Wnd : public d070test::D070Db {
 protected:
  void SetUp() override {
    d070test::D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDPYM(202405, 202405, 1), 0);
    Exec("UPDATE SSTDT SET SSTDT_DispColor = 16777215");
    Exec("UPDATE SSTDT SET SSTDT_DispColor = 13421823 WHERE SSTDT_StdID = 2");
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(frame_->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 720)));
  }
  void TearDown() override {
    if (frame_ && IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    d070test::D070Db::TearDown();
  }
  ClD040Wnd* Open(int partTimer = 0) {
    auto* w = new ClD040Wnd();
    w->m_startFlag = partTimer;
    if (!w->Create("勤務予定管理", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 1060, 640);
    drv_.Pump();
    return w;
  }
  POINT Centre(ClD040Wnd* w, long row, long col) {
    ClTGrid& g = w->Grid()->Control();
    long l = 0, t = 0, r = 0, b = 0;
    g.GetCellRect(col, row, &l, &t, &r, &b);
    POINT p{static_cast<LONG>((l + r) / 2), static_cast<LONG>((t + b) / 2)};
    ClientToScreen(g.m_hWnd, &p);
    return p;
  }
  // Drags over the cells from (row, a) to (row2, b).
  void Drag(ClD040Wnd* w, long row, long a, long row2, long b) {
    POINT from = Centre(w, row, a), to = Centre(w, row2, b);
    WmInputMouse(WM_MOUSEMOVE, from, 0);
    WmInputMouse(WM_LBUTTONDOWN, from, 0);
    WmInputMouse(WM_MOUSEMOVE, to, 0);
    WmInputMouse(WM_LBUTTONUP, to, 0);
    drv_.Pump();
  }
  std::vector<int> StoredCells(long shain, long ymd) {
    StSDUTINFO r{};
    long found = 0;
    ClD040Proc p;
    EXPECT_EQ(p.Init(), 0);
    EXPECT_EQ(p.GetDay(&r, shain, ymd, &found), 0);
    std::vector<int> v;
    for (int k = 0; k < 96; ++k)
      if (d040::Cell(r, k) == 1) v.push_back(k);
    return v;
  }
  static std::vector<int> Range(int a, int b) {
    std::vector<int> v;
    for (int k = a; k < b; ++k) v.push_back(k);
    return v;
  }
  std::string Log() { return d060test::Slurp((root_ / "logs" / "operation.log").string()); }
  WmTestDriver drv_;
  CMDIFrameWnd* frame_ = nullptr;
};

// The right button offers the keys' commands, a locked key's grey; its
// 機能 item opens the function sub-menu.
TEST_F(D040Wnd, RightButtonMenuFollowsTheKeyLocks) {
  ClD040Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  wmtest::Popups popups;
  popups.choices = {7035, 0};
  WmSetPopupMenuHook(&wmtest::Popups::Hook, &popups);
  ClFunctionBar* bar = w->Header()->Bar();
  bar->SetKeyLock(6, 1);
  w->SendMessage(ClD040Wnd::kMsgContext, MAKELPARAM(200, 200), 0);
  drv_.Pump();
  WmSetPopupMenuHook(nullptr, nullptr);
  bar->SetKeyLock(6, 0);
  ASSERT_GE(popups.menus.size(), 1u);
  const std::vector<std::string> items = {"検索(&X) 7029", "初期化(&C) grey 7031", "印刷(&P) 7032", "機能(&F) 7035"};
  EXPECT_EQ(popups.menus[0], items);
  EXPECT_EQ(popups.menus.size(), 2u) << "機能 opened no sub-menu";
}

// The print library's start (1124): the report kind is taken and the format
// defaults set, the page number among them counting from 1 (the page text
// is the page plus the first number less one).
TEST_F(D040Wnd, ThePrintStartNumbersThePagesFromOne) {
  ClD040Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  StSHOSHIKIINFO format{};
  w->SendMessage(1124, 1, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(+format.bPageNo, 1);
  EXPECT_EQ(+format.nFirstPage, 1);
  EXPECT_EQ(+format.bKeepAspect + format.bAutoPaper + format.bCompanyName, 3);
}

TEST_F(D040Wnd, ShowsTheEmployeesPeriodFromTheDayChangeHour) {
  ClD040Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  // In service only: employees 1 and 2; the period 21 April to 20 May.
  EXPECT_EQ(w->StaffCount(), 2);
  EXPECT_EQ(+w->CurrentStaff().ShainID, 1);
  EXPECT_EQ(w->DayCount(), 30);
  ClTGrid& g = w->Grid()->Control();
  EXPECT_EQ(g.GetDataRows(), 30);
  g.SelectArea(-1);
  EXPECT_EQ(d060test::U8(g.GetCellText(0, 2)), d060test::U8("　 5時　"));
  EXPECT_EQ(d060test::U8(g.GetCellText(0, 25)), d060test::U8("　 4時　"));
  g.SelectArea(0);
  EXPECT_EQ(d060test::U8(g.GetCellText(0, 0)), d060test::U8(" 4/21(日)"));
  EXPECT_EQ(d060test::U8(g.GetCellText(0, 1)), d060test::U8("通常"));
  // 8:00-17:00 shown from 5:00: displayed cells 12-47, grid columns 14-49.
  for (long c = 2; c < 98; ++c) EXPECT_EQ(w->Grid()->GetCellState(0, c), c >= 14 && c < 50 ? 2 : 0) << c;
  CString title;
  w->GetWindowText(title);
  EXPECT_EQ(d060test::U8(title.GetString()),
            d060test::U8("勤務予定管理-最新処理年月：2024年 5月／入力期間：2024年 4月21日～2024年 5月20日"));
  // Every employee of the list has the rows of the period.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SDUTT WHERE SDUTT_ShainID = 2 AND SDUTT_DutyYMD BETWEEN "
                "'2024-04-21 00:00:00' AND '2024-05-21 00:00:00'"),
            31);
  wmtest::ExpectSnapshot(w->m_hWnd, "d040", "window", 0.02);
  // The list shows the second employee when clicked.
  RECT item{};
  w->List()->GetListCtrl().GetItemRect(1, &item, LVIR_BOUNDS);
  POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(w->List()->m_hWnd, &p);
  drv_.Click(p);
  EXPECT_EQ(+w->CurrentStaff().ShainID, 2);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(D040Wnd, SelectedCellsAreSetAndClearedAndSpaceTogglesThem) {
  ClD040Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  // With the list focused the duty buttons do nothing.
  w->List()->SetFocus();
  w->UpdateButtons();
  w->SendMessage(ClD040Wnd::kMsgSet, 0, 0);
  EXPECT_EQ(StoredCells(1, 20240422), Range(32, 68));
  // Rows 1 and 2 (22 and 23 April), columns 4-9: 5:30 to 7:00.
  Drag(w, 1, 4, 2, 9);
  EXPECT_TRUE(w->Header()->DutyButtonEnabled(1));
  w->SendMessage(ClD040Wnd::kMsgSet, 0, 0);
  drv_.Pump();
  std::vector<int> want = Range(22, 28);
  for (int k : Range(32, 68)) want.push_back(k);
  EXPECT_EQ(StoredCells(1, 20240422), want);
  EXPECT_EQ(StoredCells(1, 20240423), want);
  for (long c = 4; c <= 9; ++c) EXPECT_EQ(w->Grid()->GetCellState(1, c), 4) << c;
  EXPECT_EQ(w->Grid()->GetCellState(1, 20), 2);
  EXPECT_EQ(w->Grid()->GetCellState(3, 5), 0);
  // Space on a cell just set clears the selection again.
  w->Grid()->Control().SetFocus();
  drv_.Key(VK_SPACE);
  drv_.Pump();
  EXPECT_EQ(StoredCells(1, 20240422), Range(32, 68));
  for (long c = 4; c <= 9; ++c) EXPECT_EQ(w->Grid()->GetCellState(2, c), 5) << c;
  drv_.Key(VK_SPACE);
  drv_.Pump();
  EXPECT_EQ(StoredCells(1, 20240423), want);
  // At hour 5 the last displayed cells of 22 April are 23 April's 0-19.
  w->Grid()->SetCurrentCell(1, 97, FALSE);  // scrolled into view
  drv_.Pump();
  Drag(w, 1, 90, 1, 97);
  w->SendMessage(ClD040Wnd::kMsgSet, 0, 0);
  drv_.Pump();
  std::vector<int> next = Range(12, 20);
  for (int k : want) next.push_back(k);
  std::sort(next.begin(), next.end());
  EXPECT_EQ(StoredCells(1, 20240423), next);
  wmtest::ExpectSnapshot(w->m_hWnd, "d040", "set", 0.02);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(D040Wnd, AStandardChangeIsLoggedAndTheResetAsksFirst) {
  ClLogMgr::Instance()->Init();
  ClD040Wnd* w = Open();
  ASSERT_NE(w, nullptr) << wmtest::Detail();
  // Standard 2 has no time: the day's own cells go, the log has both names.
  w->Grid()->SetCurrentCell(3, 1, FALSE);
  drv_.Pump();
  w->SendMessage(ClD040Wnd::kMsgStandard, 2, 1);
  drv_.Pump();
  EXPECT_TRUE(StoredCells(1, 20240424).empty());
  EXPECT_EQ(Int("SELECT SDUTT_StdID FROM SDUTT WHERE SDUTT_ShainID = 1 AND SDUTT_DutyYMD = '2024-04-24 00:00:00'"), 2);
  EXPECT_EQ(d060test::U8(w->Grid()->GetCellText(3, 1)), d060test::U8("基準2"));
  const std::string log = Log();
  EXPECT_NE(log.find("\t14040\t36200\t4\t"), std::string::npos) << log;
  EXPECT_NE(log.find(d060test::U8("\t1\t2024\t4\t24\t通常\t基準2")), std::string::npos) << log;
  // 初期化: No changes nothing, Yes takes the calendar's standard again.
  drv_.AnswerMessageBox(IDNO);
  w->OnFunctionKey(VK_F7);
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_EQ(Int("SELECT SDUTT_StdID FROM SDUTT WHERE SDUTT_ShainID = 1 AND SDUTT_DutyYMD = '2024-04-24 00:00:00'"), 2);
  drv_.AnswerMessageBox(IDYES);
  w->OnFunctionKey(VK_F7);
  EXPECT_EQ(Int("SELECT SDUTT_StdID FROM SDUTT WHERE SDUTT_ShainID = 1 AND SDUTT_DutyYMD = '2024-04-24 00:00:00'"), 1);
  EXPECT_EQ(StoredCells(1, 20240424), Range(32, 68));
  EXPECT_NE(Log().find("\t14040\t36201\t4\t"), std::string::npos);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(D040Wnd, ThePartTimersEntryListsThemAndClosingStoresItsFlag) {
  for (int part : {1, 0}) {
    ClD040Wnd* w = Open(part);
    ASSERT_NE(w, nullptr) << wmtest::Detail();
    EXPECT_EQ(w->StaffCount(), part ? 1 : 2);
    EXPECT_EQ(+w->CurrentStaff().ShainID, part ? 2 : 1);
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
    StDLGIINFO rec{};
    long rows = 0;
    ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(14040, 1, &rec, &rows), 0);
    EXPECT_EQ(rows, 1);
    EXPECT_STREQ(rec.SaveData, part ? "1" : "0");
  }
  // The duty months stay in branch 2.
  StDLGIINFO months{};
  long rows = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(14040, 2, &months, &rows), 0);
  EXPECT_STREQ(months.SaveData, "202405,202405");
}

}  // namespace
