// The time-card window headless on the real engine: which cells may be
// edited, opening on the fixture company, a day typed in place with the
// day and month recalculated, the keys at the grid's ends, locked keys,
// month moves and their limits, closing with the start flag; and its
// reviewed look.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

#include "ClD070Wnd.h"
#include "ClEnvMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "d070/res/D070_res.h"
#include "win/paths.h"
#include "TblRecords.h"
#include "d070_fixture.h"
#include "win/wndtest.h"
#include "wlib/intermtrx.h"
#include "CoreModel.h"
#include "print/PrnMgr.h"
#include "wm_pdfcheck.h"
#include "wm_testwnd.h"
#include "wm_rawsql.h"
#include "wm_printlink.h"

using d070test::D070Db;
using d070test::Hm;

namespace {

// The MDI frame of the window; it keeps the change notices as the sink.
class D070WndFrame : public CMDIFrameWnd {
 public:
  std::vector<int32_t> bits;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == 1134 && w) bits.push_back(reinterpret_cast<const int32_t*>(w)[2]);
    if (m == 1134 || m == 1374 || m == 1354 || m == 1725) return 0;
    return CMDIFrameWnd::WindowProc(m, w, l);
  }
};

class D070Window : public D070Db {
 protected:
  void SetUp() override {
    D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClMsgMgr::Instance()->SetDtlMsg("");  // a detail left by an earlier test in the process
    OpenGenericReader();  // the search dialog's lists
    if (HasFatalFailure()) return;
    frame_ = new D070WndFrame;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1180, 760));
    // Reasons with short names: 21 normal, 22 paid leave.
    Exec("UPDATE RESNT SET RESNT_ReasonShortName = 'R' || (RESNT_ReasonID - 20)");
  }
  void TearDown() override {
    if (wnd_ && ::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
    drv_.Pump();
    wmtest::EndMainFrame(frame_, sink_);
    D070Db::TearDown();
  }
  ClD070Wnd* Open(int start = 0) {
    wnd_ = new ClD070Wnd();
    wnd_->SetStartFlag(start);
    if (!wnd_->Create("タイムカード入力", 0x40CF0000, frame_)) return wnd_ = nullptr;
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
  std::string LastBox() {
    auto& b = drv_.MessageBoxes();
    return b.empty() ? std::string() : b.back().text;
  }
  StSKININFO Day(long row) {
    StSKININFO d{};
    EXPECT_TRUE(wnd_->DayAt(row, &d));
    return d;
  }
  WmTestDriver drv_;
  D070WndFrame* frame_ = nullptr;
  ClD070Wnd* wnd_ = nullptr;
  HWND hwnd_ = nullptr;
};

TEST(D070WndTable, EditableColumnsByModeAndMonth) {
  struct Case {
    int manual, past;
    const char* columns;  // one flag per column 0 to 16
  } cases[] = {
      {0, 0, "00101100000001111"},
      {0, 1, "00111100000001111"},
      {1, 0, "00101111111111111"},
      {1, 1, "00111111111111111"},
  };
  for (const Case& c : cases)
    for (int col = 0; col < 17; ++col)
      EXPECT_EQ(ClD070Wnd::Editable(c.manual, c.past, col), c.columns[col] == '1')
          << "manual " << c.manual << " past " << c.past << " column " << col;
  for (long k = 0; k <= 10; ++k) EXPECT_EQ(ClD070Wnd::NonWorking(k), k == 2 || k == 5 || k == 8 || k == 9) << k;
}

TEST_F(D070Window, OpensOnTheMonthAndTypedTimesRecalculateTheDayAndTheMonth) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  // Employed only: the retired employee 3 is not listed.
  EXPECT_EQ(wnd_->StaffCount(), 2);
  EXPECT_EQ(+wnd_->Staff().ShainID, 1);
  ASSERT_EQ(wnd_->DayCount(), 31) << "21 March to 20 April";
  EXPECT_EQ(wnd_->ColumnCount(), 15);
  char title[256];
  ::GetWindowText(hwnd_, title, sizeof title);
  EXPECT_STREQ(title, "タイムカード入力-最新処理年月：2024年 4月／入力期間：2024年 3月21日～2024年 4月20日");
  // Tab to the day grid, Right to 出社 (column 4): 8:30, Right, 17:30, Right.
  Keys({VK_TAB});
  EXPECT_EQ(wnd_->Column(), 0);
  Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT});
  ASSERT_EQ(wnd_->Column(), 4);
  drv_.Type("8:30");
  Keys({VK_RIGHT});
  drv_.Type("17:30");
  Keys({VK_RIGHT});
  EXPECT_EQ(wnd_->Column(), 6);
  StSKININFO d = Day(0);
  EXPECT_EQ(+d.GotoTime, Hm(8, 30));
  EXPECT_EQ(+d.LeaveTime, Hm(17, 30));
  EXPECT_EQ(+d.WorkTime, Hm(7, 30)) << "8:30 to 17:30 less the hour's break";
  EXPECT_EQ(+wnd_->Totals().WorkTime, Hm(7, 30));
  EXPECT_GE(+wnd_->Totals().WorkdayCount, 100);
  wmtest::ExpectSnapshot(frame_->GetSafeHwnd(), "work", "d070_window", 0.02);
  // Closing saves the day and the month and keeps the start flag.
  wnd_->PostMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(hwnd_));
  wnd_ = nullptr;
  EXPECT_EQ(Int("SELECT SKINT_LeaveTime FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '2024-03-21 00:00:00'"),
            Hm(17, 30));
  EXPECT_EQ(Int("SELECT SKNTT_WorkTime FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = 202404"), Hm(7, 30));
  EXPECT_EQ(Int("SELECT CAST(DLGIT_SaveData AS INTEGER) FROM DLGIT WHERE DLGIT_KinoNo = 14070 AND DLGIT_Eda = 1"), 0);
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
}

// With hourly paid leave and substitute leave on, both columns follow the
// fifteen; the substitute takes whole and half days only, and empty clears.
TEST_F(D070Window, BothOptionsAddTheirColumnsAndTheSubstituteTakesWholeOrHalfDays) {
  ClEnvMgr::Instance()->SetLaborStdLawMode(1);
  Exec("DELETE FROM COMPT");
  StCOMPINFO comp{};
  comp.PaidHolidayTimeYN = 1, comp.SubstitutionHolidayTimeYN = 1;
  ASSERT_EQ(acr_->InsertCompInfo(&comp, 1), 0) << wmtest::Detail();
  struct LawModeOff {
    ~LawModeOff() { ClEnvMgr::Instance()->SetLaborStdLawMode(0); }
  } off;
  // The employees' daily hours agree with the group's standard (8:00-17:00
  // less the hour's break), so no -31518 warning.
  Exec("UPDATE SHEDT SET SHEDT_ShugyoTimeDay = " + std::to_string(Hm(8)));
  ASSERT_NE(Open(), nullptr) << LastBox();
  ASSERT_EQ(wnd_->ColumnCount(), 17);
  Keys({VK_TAB});
  for (int i = 0; i < 15; ++i) Keys({VK_RIGHT});
  ASSERT_EQ(wnd_->Column(), 15);
  drv_.Type("2:30");
  Keys({VK_RIGHT});
  EXPECT_EQ(+Day(0).PaidHolidayTime, Hm(2, 30));
  ASSERT_EQ(wnd_->Column(), 16);
  struct Case {
    const char* typed;
    int32_t stored;
  } cases[] = {{"0.5", 50}, {"0.3", 50}, {"1", 100}, {"2", 100}, {"", -1}, {"0", 0}};
  for (const Case& c : cases) {
    HWND editor = WmTestDriver::Focus();
    ASSERT_EQ(::GetDlgCtrlID(editor), 703) << c.typed;
    ::SetWindowText(editor, "");
    drv_.Type(c.typed);
    Keys({VK_LEFT});  // commits and moves to the hourly leave
    EXPECT_EQ(+Day(0).SubstitutionHolidayTime, c.stored) << "typed " << c.typed;
    Keys({VK_RIGHT});
  }
  Keys({VK_LEFT});
  EXPECT_EQ(+Day(0).PaidHolidayTime, Hm(2, 30));
  wmtest::ExpectSnapshot(frame_->GetSafeHwnd(), "work", "d070_window_options", 0.02);
  for (const auto& b : drv_.MessageBoxes()) ADD_FAILURE() << d060test::U8(b.text);
}

// The right button lists the shown keys F2 to F11 with their mnemonics
// (a locked one grey); its F11 item opens the function sub-menu. The
// window's Alt letters move the months and switch the automatic totals,
// which asks before a manual month is recalculated.
TEST_F(D070Window, RightButtonMenuAndAltLettersReachTheCommands) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  wmtest::Popups popups;
  popups.choices = {7035, 0};
  WmSetPopupMenuHook(&wmtest::Popups::Hook, &popups);
  wnd_->Bar()->SetKeyLock(4, 1);
  POINT at{300, 300};
  wnd_->SendMessage(1158, 0, reinterpret_cast<LPARAM>(&at));
  drv_.Pump();
  WmSetPopupMenuHook(nullptr, nullptr);
  wnd_->Bar()->SetKeyLock(4, 0);
  ASSERT_EQ(popups.menus.size(), 2u) << "F11 item opened no sub-menu";
  const std::vector<std::string> keys = {"取込(&S) 7028",   "検索(&X) grey 7029",  "転送(&D) 7030",
                                         "印刷(&P) 7032", "テキスト(&T) 7033", "機能(&F) 7035"};
  EXPECT_EQ(popups.menus[0], keys);
  const std::vector<std::string> sub = {"事由設定(&R) 23142", "基準取込(&S) 23143", "合計入力(&U) 23250"};
  EXPECT_EQ(popups.menus[1], sub);

  auto month = [] {
    long m = 0, newest = 0;
    ClGyomuMgr::Instance()->GetTCYM(&m, &newest);
    return m;
  };
  EXPECT_EQ(wnd_->SendMessage(WM_MENUCHAR, 'N', 0), MAKELRESULT(0, MNC_CLOSE));
  drv_.Pump();
  EXPECT_EQ(month(), 202405);
  wnd_->SendMessage(WM_MENUCHAR, 'b', 0);
  drv_.Pump();
  EXPECT_EQ(month(), 202404);
  ASSERT_TRUE(drv_.MessageBoxes().empty()) << d060test::U8(LastBox());
  wnd_->SendMessage(1230, 601, 0);  // back to the newest month: totals there may be switched
  drv_.Pump();
  ASSERT_EQ(month(), 202405);
  const std::string stored = "SELECT SKNTT_InputType FROM SKNTT WHERE SKNTT_ShainID = 1 AND SKNTT_KinYM = 202405";
  wnd_->SendMessage(WM_MENUCHAR, 'C', 0);
  drv_.Pump();
  EXPECT_EQ(+wnd_->Totals().InputType, 1) << "the box off: totals typed by hand";
  EXPECT_EQ(Int(stored), 1);
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << d060test::U8(LastBox());
  drv_.AnswerMessageBox(IDNO);
  wnd_->SendMessage(WM_MENUCHAR, 'c', 0);
  drv_.Pump();
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_EQ(d060test::U8(LastBox()), d060test::U8("勤怠情報を再集計します。\r\n再集計してもよろしいですか？"));
  EXPECT_EQ(+wnd_->Totals().InputType, 1) << "No keeps the typed totals";
  EXPECT_EQ(Int(stored), 1);
  drv_.AnswerMessageBox(IDYES);
  wnd_->SendMessage(WM_MENUCHAR, 'C', 0);
  drv_.Pump();
  EXPECT_EQ(drv_.MessageBoxes().size(), 2u);
  EXPECT_EQ(+wnd_->Totals().InputType, 0);
  EXPECT_EQ(Int(stored), 0);
  EXPECT_EQ(wnd_->SendMessage(WM_MENUCHAR, 'Q', 0), 0) << "other letters go on to the frame";
}

// A change notice of the employee master reloads the list when asked for
// (1245) and the window is active; an inactive window reloads when it is
// activated again, a closing one never; other masters' notices do nothing.
TEST_F(D070Window, ChangeNoticesReloadTheListNowOrOnActivation) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  ASSERT_EQ(wnd_->StaffCount(), 2);
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = NULL WHERE SHEDT_ShainID = 3");  // employed again
  auto notice = [&](int32_t low) {
    int32_t n[3] = {0, low, 0};
    wnd_->SendMessage(1245, 0, 0);
    wnd_->SendMessage(1134, reinterpret_cast<WPARAM>(n), 0);
    drv_.Pump();
  };
  notice(0x4);  // not the employee master
  EXPECT_EQ(wnd_->StaffCount(), 2);
  int32_t unasked[3] = {0, 0x1, 0};
  wnd_->SendMessage(1134, reinterpret_cast<WPARAM>(unasked), 0);
  drv_.Pump();
  EXPECT_EQ(wnd_->StaffCount(), 2) << "a notice nobody asked for reloads nothing";
  notice(0x1);
  EXPECT_EQ(wnd_->StaffCount(), 3);
  // Another child active: the reload waits for this one's activation.
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2020-01-01 00:00:00' WHERE SHEDT_ShainID = 3");
  auto* other = new CMDIChildWnd;
  ASSERT_TRUE(other->Create(nullptr, "other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 200), frame_));
  frame_->MDIActivate(other);
  drv_.Pump();
  notice(0x1);
  EXPECT_EQ(wnd_->StaffCount(), 3) << "reloaded while another window was active";
  frame_->MDIActivate(wnd_);
  drv_.Pump();
  EXPECT_EQ(wnd_->StaffCount(), 2);
  other->DestroyWindow();
  drv_.Pump();
  // Once closing has begun, no reload.
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = NULL WHERE SHEDT_ShainID = 3");
  wnd_->SendMessage(1234, 0, 0);
  notice(0x1);
  EXPECT_EQ(wnd_->StaffCount(), 2);
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << d060test::U8(LastBox());
}

// A change notice that lists fifty more employees, then saves of a dozen
// of them by moving down the list and a month move: each saved employee is
// logged once, in order, and nothing writes past what the window holds
// (the sanitizer build sees any overrun; the plain build broke its heap).
TEST_F(D070Window, AListGrownByANoticeIsSavedAndLoggedWhole) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  ASSERT_EQ(wnd_->StaffCount(), 2);
  for (long id = 101; id <= 150; ++id) Employee(id, ("社員" + std::to_string(id)).c_str());
  int32_t n[3] = {0, 0x1, 0};
  wnd_->SendMessage(1245, 0, 0);
  wnd_->SendMessage(1134, reinterpret_cast<WPARAM>(n), 0);
  drv_.Pump();
  ASSERT_EQ(wnd_->StaffCount(), 52);
  const size_t before = d060test::Slurp(ClLogMgr::Instance()->LogPath()).size();
  std::vector<std::string> saved;
  ASSERT_EQ(WmTestDriver::Focus(), wnd_->ListGrid()->GetSafeHwnd());
  for (int i = 0; i < 12; ++i) {
    saved.push_back(std::to_string(wnd_->Staff().ShainID));
    Keys({VK_DOWN});
  }
  ASSERT_EQ(wnd_->StaffIndex(), 12);
  // The month move saves the one shown, and the new month's first save
  // of that employee is logged again.
  saved.push_back(std::to_string(wnd_->Staff().ShainID));
  saved.push_back(saved.back());
  wnd_->SendMessage(1230, 601, 0);
  drv_.Pump();
  long month = 0, newest = 0;
  ClGyomuMgr::Instance()->GetTCYM(&month, &newest);
  EXPECT_EQ(month, 202405);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKNTT WHERE SKNTT_KinYM = 202405"), 52) << "every listed employee's month made";
  // The employee numbers of the 36400 records written since the notice.
  std::vector<std::string> logged;
  std::istringstream log(d060test::Slurp(ClLogMgr::Instance()->LogPath()).substr(before));
  for (std::string line; std::getline(log, line);) {
    const size_t at = line.find("\t14070\t36400\t");
    if (at == std::string::npos) continue;
    std::vector<std::string> f;
    std::istringstream fields(line.substr(at + 1));
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    ASSERT_GE(f.size(), 7u) << d060test::U8(line);  // code, event, kind, three sources, the number
    logged.push_back(f[6]);
  }
  EXPECT_EQ(logged, saved);
  // The list in department order: the new employees have none and come
  // first (101, 102, ...), 1 and 2 last; the thirteenth (113) is logged
  // for both months.
  std::vector<std::string> expected;
  for (long id = 101; id <= 113; ++id) expected.push_back(std::to_string(id));
  expected.push_back("113");
  EXPECT_EQ(logged, expected);
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << d060test::U8(LastBox());
}

// Times typed without a colon are read as the other time fields read them:
// 0855 in 出社 is 8:55, 1730 in 退社 17:30; a text that is no time is
// refused with a message and the cell keeps its value.
TEST_F(D070Window, TimesTypedWithoutAColonAreTakenOrRefusedAloud) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  Keys({VK_TAB, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT});
  ASSERT_EQ(wnd_->Column(), 4);
  drv_.Type("0855");
  Keys({VK_RIGHT});
  drv_.Type("1730");
  Keys({VK_RIGHT});
  EXPECT_EQ(+Day(0).GotoTime, Hm(8, 55));
  EXPECT_EQ(+Day(0).LeaveTime, Hm(17, 30));
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << d060test::U8(LastBox());
  // 8:75 is no time: refused aloud, 退社 keeps 17:30.
  Keys({VK_LEFT});
  ASSERT_EQ(wnd_->Column(), 5);
  drv_.Type("875");
  Keys({VK_RIGHT});
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_EQ(LastBox(), "時刻の入力に誤りがあります。\r\n退社");
  EXPECT_EQ(+Day(0).LeaveTime, Hm(17, 30));
  wnd_->PostMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(hwnd_));
  wnd_ = nullptr;
  EXPECT_EQ(Int("SELECT SKINT_GotoTime FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '2024-03-21 00:00:00'"),
            Hm(8, 55));
}

// In a narrow window the day grid scrolls its columns after the nine fixed
// ones; a click then lands on the column shown under the pointer.
TEST_F(D070Window, AClickAfterScrollingSideways) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  wnd_->MoveWindow(0, 0, 760, 700);
  drv_.Pump();
  Keys({VK_TAB});
  ASSERT_GT(wnd_->DayGrid()->GetScrollMax(), 0);
  ASSERT_LT(9 + wnd_->DayGrid()->GetScrollMax(), wnd_->ColumnCount()) << "nothing hidden to scroll to";
  wnd_->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  wnd_->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  drv_.Pump();
  const short first = wnd_->DayGrid()->GetCurRow();
  ASSERT_EQ(first, 11) << "two columns scrolled";
  for (short target : {static_cast<short>(first + 1), static_cast<short>(2)}) {
    CRect cell;
    ASSERT_TRUE(wnd_->DayGrid()->GetRowLineRect(0, target, &cell)) << target;
    POINT p = cell.CenterPoint();
    ::ClientToScreen(wnd_->DayGrid()->GetSafeHwnd(), &p);
    WmInputMouse(WM_MOUSEMOVE, p, 0);
    WmInputMouse(WM_LBUTTONDOWN, p, 0);
    WmInputMouse(WM_LBUTTONUP, p, 0);
    drv_.Pump();
    EXPECT_EQ(wnd_->Column(), target);
    EXPECT_EQ(wnd_->DayRow(), 0);
  }
}

// A close whose save fails shows why and keeps the window with what was
// typed; once the database takes it again, the close saves and ends.
TEST_F(D070Window, ACloseWhoseSaveFailsKeepsTheWindowAndTheTypedDay) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  Keys({VK_TAB, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT});
  drv_.Type("8:30");
  Keys({VK_RIGHT});
  ASSERT_EQ(+Day(0).GotoTime, Hm(8, 30));
  // Day rows that cannot be written.
  ASSERT_EQ(wmtest::RefuseWrites("SKINT"), 0);
  const std::string stored = "SELECT COALESCE(MAX(SKINT_GotoTime), -1) FROM SKINT WHERE SKINT_ShainID = 1 AND "
                             "SKINT_KinYMD = '2024-03-21 00:00:00'";
  wnd_->PostMessage(WM_CLOSE);
  drv_.Pump();
  ASSERT_TRUE(::IsWindow(hwnd_));
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(Int(stored), Hm(8, 30));
  EXPECT_EQ(+Day(0).GotoTime, Hm(8, 30));
  ASSERT_EQ(wmtest::AllowWrites("SKINT"), 0);
  wnd_->PostMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(hwnd_));
  wnd_ = nullptr;
  EXPECT_EQ(Int(stored), Hm(8, 30));
  EXPECT_EQ(drv_.MessageBoxes().size(), 1u);
}

TEST_F(D070Window, ReasonsEmptyADayAndTheKeysStopAtTheGridsEnds) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  Keys({VK_TAB, VK_LEFT});
  EXPECT_EQ(wnd_->Column(), 0) << "Left at row 0, column 0 stays";
  EXPECT_EQ(wnd_->DayRow(), 0);
  // Paid leave (reason 22) on the first day after a time: every value -1.
  Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT});
  drv_.Type("9:00");
  Keys({VK_LEFT, VK_LEFT});
  ASSERT_EQ(wnd_->Column(), 2);
  EXPECT_EQ(+Day(0).GotoTime, Hm(9));
  HWND combo = WmTestDriver::Focus();
  const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  ASSERT_EQ(n, 10);
  ::SendMessage(combo, CB_SETCURSEL, 1, 0);
  Keys({VK_RETURN});
  StSKININFO d = Day(0);
  EXPECT_EQ(+d.ReasonID, 22);
  EXPECT_STREQ(d.ReasonName, "R2");
  for (const int32_t* v = &d.GotoTime; v <= &d.SubstitutionHolidayTime; ++v) EXPECT_EQ(*v, -1);
  // Enter moved on to 事由; the times are blocked now: no editor on 出社.
  EXPECT_EQ(wnd_->Column(), 3);
  Keys({VK_RIGHT});
  EXPECT_EQ(wnd_->Column(), 4);
  EXPECT_NE(::GetDlgCtrlID(WmTestDriver::Focus()), 700);
  // Left from column 0 of row 1 goes to the last column of row 0; Enter
  // on the last column goes to the next row.
  wnd_->DayGrid()->SetCurSel(1, 1);
  drv_.Pump();
  for (int i = 0; i < 20 && wnd_->Column() > 0; ++i) Keys({VK_LEFT});
  EXPECT_EQ(wnd_->DayRow(), 1);
  Keys({VK_LEFT});
  EXPECT_EQ(wnd_->DayRow(), 0);
  EXPECT_EQ(wnd_->Column(), 14);
  Keys({VK_RETURN});
  EXPECT_EQ(wnd_->DayRow(), 1);
  EXPECT_EQ(wnd_->Column(), 0);
  wnd_->DayGrid()->SetCurSel(30, 1);
  drv_.Pump();
  for (int i = 0; i < 16; ++i) Keys({VK_RETURN});
  EXPECT_EQ(wnd_->DayRow(), 30) << "the last column of the last row stays";
  EXPECT_EQ(wnd_->Column(), 14);
  // Locked keys do nothing: the search does not open while F5 is locked.
  wnd_->Bar()->SetKeyLock(4, 1);
  bool opened = false;
  drv_.OnIdle([&] {
    opened = GetActiveWindow() != frame_->m_hWnd && GetActiveWindow() != hwnd_;
    if (opened) SendMessage(GetActiveWindow(), WM_CLOSE, 0, 0);
  });
  Keys({VK_F5});
  drv_.Pump();
  EXPECT_FALSE(opened) << "a locked F5 opened the search";
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
}

TEST_F(D070Window, MonthMovesHaveTheirLimitsAndTheNextOneIsLogged) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  wnd_->SendMessage(1230, 601, 0);
  drv_.Pump();
  long month = 0, newest = 0;
  ClGyomuMgr::Instance()->GetTCYM(&month, &newest);
  EXPECT_EQ(month, 202405);
  EXPECT_EQ(newest, 202405);
  EXPECT_EQ(wnd_->DayCount(), 30) << "21 April to 20 May";
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKNTT WHERE SKNTT_KinYM = 202405"), 2) << "every listed employee's month made";
  const std::string log = d060test::Slurp(ClLogMgr::Instance()->LogPath());
  EXPECT_NE(log.find("\t14070\t36409\t3\t"), std::string::npos) << d060test::U8(log);
  wnd_->SendMessage(1230, 600, 0);
  drv_.Pump();
  ClGyomuMgr::Instance()->GetTCYM(&month, &newest);
  EXPECT_EQ(month, 202404);
  EXPECT_EQ(newest, 202405);
  EXPECT_EQ(+wnd_->Totals().InputType, 1) << "a past month is locked";
  const std::string after = d060test::Slurp(ClLogMgr::Instance()->LogPath());
  EXPECT_EQ(after.find("36409", log.find("36409") + 5), std::string::npos) << "前月 logged a move";
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
  // The earliest month is December before the selected pay year (2024).
  SetTC(202312, 202405);
  wnd_->SendMessage(1230, 600, 0);
  drv_.Pump();
  EXPECT_EQ(LastBox(), "選択中の処理年月より過去のタイムカードは入力できません。");
  ClGyomuMgr::Instance()->GetTCYM(&month, &newest);
  EXPECT_EQ(month, 202312);
  // No calendar for 2025: 次月 from December refused.
  SetTC(202412, 202412);
  wnd_->SendMessage(1230, 601, 0);
  drv_.Pump();
  EXPECT_EQ(LastBox(), "就業グループのカレンダーが存在しません。\r\nカレンダー設定を実行してください。");
}

TEST_F(D070Window, PartTimeStartListsOnlyPartTimersAndCloseKeepsTheFlag) {
  ASSERT_NE(Open(1), nullptr) << LastBox();
  EXPECT_EQ(+wnd_->Find().PartTime, 1);
  EXPECT_EQ(wnd_->StaffCount(), 1) << "employee 2 of class 2; 3 is retired";
  EXPECT_EQ(+wnd_->Staff().ShainID, 2);
  wnd_->PostMessage(WM_CLOSE);
  drv_.Pump();
  wnd_ = nullptr;
  EXPECT_EQ(Int("SELECT CAST(DLGIT_SaveData AS INTEGER) FROM DLGIT WHERE DLGIT_KinoNo = 14070 AND DLGIT_Eda = 1"), 1);
}

TEST_F(D070Window, NobodyFoundOrAStandardPastTheDayChangeFailsTheOpening) {
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2020-01-01 00:00:00'");
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(LastBox(), "対象となる社員が見つかりません。");
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = NULL");
  Exec("UPDATE STDTT SET STDTT_StartTime = 132000, STDTT_EndTime = 42000 WHERE STDTT_GroupID = 1 AND "
       "STDTT_StdID = 4 AND STDTT_StdTimeCode = 2");
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(LastBox(), "日付変更時刻の値が有効ではありません。\r\n就業グループ設定を見直してください。");
}

TEST_F(D070Window, SearchReopensWhileNobodyMatchesAndTransferWritesPayroll) {
  ASSERT_NE(Open(), nullptr) << LastBox();
  // Employee 900 does not exist: -31500 and the dialog again; then 1 to 1.
  std::vector<std::string> seen;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    SetDlgItemText(d, IDC_D070F_FROM, "900");
    SendMessage(d, WM_COMMAND, IDC_D070F_START, 0);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    seen.push_back(LastBox());
    SetDlgItemText(d, IDC_D070F_FROM, "1");
    SetDlgItemText(d, IDC_D070F_TO, "1");
    SendMessage(d, WM_COMMAND, IDC_D070F_START, 0);
  });
  Keys({VK_F5});
  drv_.Pump();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "対象となる社員が見つかりません。");
  EXPECT_EQ(wnd_->StaffCount(), 1);
  EXPECT_EQ(+wnd_->Find().ShainTo, 1);
  // F6: the transfer's own result file is shown through the shell.
  const auto bin = root_ / "fakebin";
  std::filesystem::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
  chmod((bin / "xdg-open").c_str(), 0755);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  drv_.OnIdle([&] { SendMessage(GetActiveWindow(), WM_COMMAND, IDC_D070T_TRANSFER, 0); });
  EXPECT_EQ(WmTestDriver::Focus(), wnd_->ListGrid()->GetSafeHwnd()) << "the list has the focus after a search";
  wnd_->OnKeyDownFunction(VK_F6);
  drv_.Pump();
  setenv("PATH", path.c_str(), 1);
  while (waitpid(-1, nullptr, 0) > 0) {
  }
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_EQ(LastBox().rfind("タイムカードデータの転送が完了しました。", 0), 0u) << d060test::U8(LastBox());
  EXPECT_EQ(Int("SELECT COUNT(*) FROM TIMET WHERE TIMET_ShainID = 1"), 1);
  char result[MAX_PATH] = "";
  ASSERT_EQ(wnd_->Proc()->GetTransResultPath(result), 0);
  EXPECT_TRUE(std::filesystem::exists(wp::ToHostPath(result)));
  const std::string log = d060test::Slurp(ClLogMgr::Instance()->LogPath());
  EXPECT_NE(log.find("\t14070\t36406\t3\t"), std::string::npos);
}


// F8 through the print library: each report kind chosen in the print
// dialog becomes a PDF of its form with the window's pages.
int g_d070Answer = IDCANCEL;
char g_d070Pdf[261] = "";
int g_d070Dialogs = 0;
int D070PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  ++g_d070Dialogs;
  if (g_d070Answer == kPrnPdf) {
    std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_d070Pdf);
    m->PdfSettings().nAction = 4;
  }
  return g_d070Answer;
}

TEST_F(D070Window, TheThreeReportsPrintToPdf) {
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  ASSERT_NE(Open(), nullptr) << LastBox();
  ClPrnMgr::SetDialogRunner(&D070PrintAnswer);
  struct Case {
    short kind;
    int pages;
    const char* text;
  } cases[] = {{0, 1, "山田太郎"}, {1, 1, "佐藤花子"}, {2, 2, "山田太郎"}};
  for (const Case& c : cases) {
    // The print dialog's form choice is its saved index.
    g_d070Answer = IDCANCEL;
    wnd_->OnKeyDownFunction(VK_F8);
    ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(c.kind), 0) << LastBox() << " " << d060test::U8(ClMsgMgr::Instance()->GetDtlMsg());
    g_d070Answer = kPrnPdf;
    std::snprintf(g_d070Pdf, sizeof g_d070Pdf, "C:\\d070-%d.pdf", c.kind);
    wnd_->OnKeyDownFunction(VK_F8);
    drv_.Pump();
    const std::string host = wp::ToHostPath(g_d070Pdf);
    ASSERT_TRUE(std::filesystem::exists(host)) << c.kind << " " << LastBox();
    EXPECT_EQ(wmpdf::Pages(host), c.pages) << c.kind;
    EXPECT_NE(wmpdf::Text(host).text.find(d060test::U8(c.text)), std::string::npos) << c.kind;
    std::filesystem::copy_file(host, wmtest::LookPath("d060-report-" + std::to_string(c.kind) + ".pdf"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  for (const auto& b : drv_.MessageBoxes()) EXPECT_EQ(b.text, "電子帳票(PDF)の出力が完了しました。");
  // The end of a job: a paper the printer cannot take names the form's
  // size; a reopen request shows the print dialog again, and nothing else.
  const size_t boxes = drv_.MessageBoxes().size();
  wnd_->SendMessage(1127, static_cast<WPARAM>(-10403), 0);
  drv_.Pump();
  ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(d060test::U8(LastBox()),
            d060test::U8("選択されたプリンターではＡ４サイズの用紙を印刷することができません。\r\n処理を中断します。"));
  g_d070Answer = IDCANCEL;
  const int dialogs = g_d070Dialogs;
  wnd_->SendMessage(1127, 0, 1);
  drv_.Pump();
  EXPECT_EQ(g_d070Dialogs, dialogs + 1) << "1127 with 1 reopens the print dialog";
  wnd_->SendMessage(1127, 0, 0);
  drv_.Pump();
  EXPECT_EQ(g_d070Dialogs, dialogs + 1);
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  ClPrnMgr::SetDialogRunner(nullptr);
}

}  // namespace
