// The period bar: the pay-month candidates, a refused change putting the
// combo back, the title suffix, and the employee request of WM_COPYDATA.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "AppStart.h"
#include "ClDataAcr.h"
#include "ClGetsuji.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include <wlib/convymd.h>
#include "ClGyomuMgr.h"
#include "MainFrm.h"
#include "db/zamdb.h"
#include "win/oledate.h"

namespace {
// Each test here works on a fully started program with a company open. frame_ is only borrowed
// from the application, so it is looked up again after every start and not deleted here.
class PeriodTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(StartWithCompany(app_, driver_)) << Detail();
    frame_ = AppMainFrame();
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    // The opener belongs to the class, not to a frame, and one test installs a lambda that refers
    // to its own local vector. Clearing it before the program ends keeps a late message from
    // reaching that vector after the test body has gone.
    ClMainFrame::SetOpener(nullptr);
    EndProgram(frame_, driver_, app_);
    AppTest::TearDown();
  }
  // Sets the pay month of the group, the introduction and latest months.
  void SetPeriod(long current, long intro, long latest) {
    char sql[160];
    // The current month goes only to the selected group's row, while the introduction and latest
    // months below are written to NOWDT without a condition.
    std::snprintf(sql, sizeof sql, "update PCNTT set PCNTT_CurrentPayYM = %ld where PCNTT_SelectFlag = 1", current);
    ASSERT_GE(ClDataAcr().CallSQLWrite(1, sql, 1), 0) << Detail();
    std::snprintf(sql, sizeof sql, "update NOWDT set NOWDT_StandardYM = %ld, NOWDT_PRNewYM = %ld", intro, latest);
    ASSERT_GE(ClDataAcr().CallSQLWrite(1, sql, 1), 0) << Detail();
    // The SQL above changes the tables directly, so the manager has to be refreshed before the
    // frame or PayYM() asks it for the period.
    ASSERT_EQ(ClGyomuMgr::Instance()->Refresh(), 0) << Detail();
  }
  // Returns the texts in list order, so comparing the result checks the order as well as the
  // wording. CB_GETLBTEXT takes no buffer size: an entry must fit in 128 bytes with its
  // terminator.
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    HWND c = frame_->MonthCombo();
    for (LRESULT i = 0, n = ::SendMessage(c, CB_GETCOUNT, 0, 0); i < n; ++i) {
      char text[128] = {};
      ::SendMessage(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  // Asks the manager and not the combo, so a test can tell that the month itself stayed put and
  // not just the selection.
  long PayYM() const {
    long group = 0, ym = 0, day = 0;
    ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day);
    return ym;
  }
  WmTestDriver driver_;
  ClZAMApp app_;
  ClMainFrame* frame_ = nullptr;
};
}  // namespace

TEST_F(PeriodTest, MonthCandidatesFollowTheCountersAndLimits) {
  // The three months are the arguments of SetPeriod; selected is the zero-based place of the
  // current month. With 202405 and introduction 202404, April comes first and May is at 1; with
  // both at 202404, March is left out and April is at 0.
  struct Case {
    const char* name;
    long current, intro, latest;
    std::vector<std::string> items;
    int selected;
  } cases[] = {
      {"previous, current and next", 202405, 202404, 202405,
       {"令和 6年 4月給与へ", "令和 6年 5月給与", "令和 6年 6月給与へ"}, 1},
      {"no month before the introduction", 202404, 202404, 202404, {"令和 6年 4月給与", "令和 6年 5月給与へ"}, 0},
      {"introduction later than the previous month", 202406, 202406, 202406,
       {"令和 6年 6月給与", "令和 6年 7月給与へ"}, 0},
  };
  for (const Case& c : cases) {
    SetPeriod(c.current, c.intro, c.latest);
    ASSERT_EQ(frame_->FillPeriodCombos(), 0) << c.name << Detail();
    EXPECT_EQ(Items(), c.items) << c.name;
    EXPECT_EQ(::SendMessage(frame_->MonthCombo(), CB_GETCURSEL, 0, 0), +c.selected) << c.name;
    EXPECT_EQ(frame_->MonthIndex(), +c.selected) << c.name;
  }
}

TEST_F(PeriodTest, RefusedMonthChangeRestoresTheCombo) {
  SetPeriod(202405, 202404, 202405);
  ASSERT_EQ(frame_->FillPeriodCombos(), 0) << Detail();
  // The answer is queued first, because the question is asked and answered inside
  // OnPayMonthChange.
  driver_.AnswerMessageBox(IDNO);
  ::SendMessage(frame_->MonthCombo(), CB_SETCURSEL, 2, 0);
  // CB_SETCURSEL does not notify the parent of a selection change, so the handler is called by
  // hand as a user's choice would cause it.
  frame_->OnPayMonthChange();
  ASSERT_FALSE(driver_.MessageBoxes().empty());
  // Index 2 is June, the month asked for, so the question must name June; after the refusal the
  // selection is back at 1, May.
  EXPECT_NE(driver_.MessageBoxes().back().text.find("令和 6年 6月"), std::string::npos);
  EXPECT_EQ(::SendMessage(frame_->MonthCombo(), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(PayYM(), 202405);
  // The previous-month button asks the same and is refused the same way.
  driver_.AnswerMessageBox(IDNO);
  frame_->OnPrevMonth();
  EXPECT_EQ(::SendMessage(frame_->MonthCombo(), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(PayYM(), 202405);
}

TEST_F(PeriodTest, TitleSuffixNamesPayDayAndAdjustmentYear) {
  SetPeriod(202405, 202404, 202405);
  CString text;
  ASSERT_EQ(frame_->GetTitleSuffix(0, text), 0) << Detail();
  EXPECT_STREQ(text.GetString(), " - 支給日：令和 6年 5月25日");
  ASSERT_EQ(frame_->GetTitleSuffix(2, text), 0) << Detail();
  EXPECT_STREQ(text.GetString(), " - 現在年調年：令和 6年");
  // Without the era list the date has no era text: the suffix fails (the
  // opener shows it) instead of naming a pay day without its era.
  CConvYmd::InstallGengoList(nullptr, 0);
  // The text still held the adjustment year from the call before, so the empty string below shows
  // that a failure clears it.
  EXPECT_EQ(frame_->GetTitleSuffix(0, text), -10031);
  EXPECT_STREQ(text.GetString(), "");
  // The era list is shared by the whole process; it is loaded again so that later date texts have
  // their era.
  ASSERT_EQ(CConvYmd::LoadGengoList(), 0) << Detail();
  // No bonus is current in a new company: no suffix.
  ASSERT_EQ(frame_->GetTitleSuffix(1, text), 0) << Detail();
  EXPECT_STREQ(text.GetString(), "");
}

TEST_F(PeriodTest, CopyDataIsCheckedBeforeItIsRead) {
  std::vector<long> opened;
  // Records the screen code instead of opening a screen, so an empty vector means that the request
  // was turned down.
  ClMainFrame::SetOpener([&opened](ClMainFrame*, long code, const WINDOWPLACEMENT*) -> long {
    opened.push_back(code);
    return 0;
  });
  CWnd sender;
  ASSERT_TRUE(sender.CreateEx(0, "STATIC", "sender", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
  // Ten leading characters, then the employee number: "000123" is read as 123. The length of 10 in
  // the table below therefore ends just before the number, and the length of 5000 claims far more
  // than the 16 bytes that exist.
  std::string block = "0123456789" "000123";
  struct Case {
    const char* name;
    HWND from;
    ULONG_PTR kind;
    DWORD length;
    bool opens;
  } cases[] = {
      {"no sender", nullptr, 1, static_cast<DWORD>(block.size()), false},
      {"a sender that is no window", reinterpret_cast<HWND>(0x7fff0001), 1, static_cast<DWORD>(block.size()), false},
      {"another kind", sender.GetSafeHwnd(), 2, static_cast<DWORD>(block.size()), false},
      {"too short to hold a number", sender.GetSafeHwnd(), 1, 10, false},
      {"too long", sender.GetSafeHwnd(), 1, 5000, false},
      {"a good request", sender.GetSafeHwnd(), 1, static_cast<DWORD>(block.size()), true},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or an accepted request would count for the cases after it.
    opened.clear();
    COPYDATASTRUCT cd{c.kind, c.length, block.data()};
    frame_->SendMessage(WM_COPYDATA, reinterpret_cast<WPARAM>(c.from), reinterpret_cast<LPARAM>(&cd));
    EXPECT_EQ(!opened.empty(), c.opens) << c.name;
    if (c.opens) {
      EXPECT_EQ(opened.front(), 2100) << c.name;
      EXPECT_EQ(frame_->LastCopyDataEmployee(), 123) << c.name;
    }
  }
  sender.DestroyWindow();
}

namespace {
// Returns -1 when the query fails, so a failure cannot pass for a year without calendars, which
// gives 0.
long CalendarRows(long year) {
  ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = -1;
  char sql[96];
  std::snprintf(sql, sizeof sql, "select PCLDT_GroupId from PCLDT where PCLDT_CurrentPayYear = %ld", year);
  if (acr.CreateRecordset(1, sql, one, 1, 8, &rows) < 0) return -1;
  return rows;
}
}  // namespace

TEST_F(PeriodTest, MovingIntoANewYearMakesItsCalendars) {
  SetPeriod(202512, 202404, 202512);
  ASSERT_EQ(frame_->FillPeriodCombos(), 0) << Detail();
  // Makes sure that 2026 has no calendar yet; otherwise the one row found after the move would
  // prove nothing.
  ASSERT_EQ(CalendarRows(2026), 0);
  driver_.AnswerMessageBox(IDYES);
  frame_->OnNextMonth();
  // December 202512 must roll over to 202601, not count on to 202513.
  EXPECT_EQ(PayYM(), 202601) << Detail();
  EXPECT_EQ(CalendarRows(2026), 1);
  long group = 0, ym = 0, day = 0;
  ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day);
  EXPECT_EQ(day, 20260125);
  // The counter carries the new month's dates from that calendar.
  StPCNTINFO cnt{};
  long rows = 0;
  ASSERT_GE(ClTblAcr::Instance()->GetPcntInfo(&cnt, group, &rows), 0) << Detail();
  ASSERT_EQ(rows, 1);
  // The stored date is turned into the manager's number form for comparison: 2026 x 10000 + 1 x
  // 100 + 25 = 20260125.
  COleDateTime paid(cnt.CurrentPayDate);
  EXPECT_EQ(paid.GetYear() * 10000L + paid.GetMonth() * 100L + paid.GetDay(), 20260125);
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+cnt.CurrentPayDateYM, 202601);
  EXPECT_EQ(+cnt.CurrentCloseYM, 202601);
  // The test does not fill the combo again after the move, so these items also show that the move
  // itself renewed the list around January.
  EXPECT_EQ(Items(), (std::vector<std::string>{"令和 7年12月給与へ", "令和 8年 1月給与", "令和 8年 2月給与へ"}));
}

TEST_F(PeriodTest, GroupPaidInTheFollowingMonthStaysListed) {
  ASSERT_GE(ClDataAcr().CallSQLWrite(1, "update PCNTT set PCNTT_CloseDay = 20, PCNTT_PayDay = 10, PCNTT_NextMonthPayFlag = 1", 1), 0);
  // The existing calendars were made with the former days. They are removed and made anew after
  // the group's days change, so that the pay dates follow the new setting.
  ASSERT_GE(ClDataAcr().CallSQLWrite(1, "delete from PCLDT", 1), 0);
  ASSERT_GE(ClGetsuji().CreateCalendars(2024), 0) << Detail();
  SetPeriod(202405, 202404, 202405);
  ASSERT_EQ(frame_->FillPeriodCombos(), 0) << Detail();
  EXPECT_EQ(::SendMessage(frame_->GroupCombo(), CB_GETCOUNT, 0, 0), 1);
  long day = 0;
  ASSERT_EQ(frame_->GetGroupPayDay(1, 202405, &day), 0);
  // Pay month May, paid on day 10 of the following month, gives 10 June 2024. The period stays
  // 202405 although the pay date lies in June.
  EXPECT_EQ(day, 20240610);
  CString text;
  ASSERT_EQ(frame_->GetTitleSuffix(0, text), 0) << Detail();
  EXPECT_STREQ(text.GetString(), " - 支給日：令和 6年 6月10日");
}

// A company moved into a year without calendars (as older moves left it)
// opens again: the calendars are made and the user is told.
TEST_F(AppTest, StartOnAMonthWithoutCalendarsOpens) {
  // The driver outlives both runs of the program, while the inner block destroys the first
  // application before the second is built.
  WmTestDriver driver;
  {
    ClZAMApp app;
    ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
    ASSERT_GE(ClDataAcr().CallSQLWrite(1, "update PCNTT set PCNTT_CurrentPayYM = 202601", 1), 0);
    // The group's month and the company's months are moved together, straight in the tables, so no
    // calendar is made on the way.
    ASSERT_GE(ClDataAcr().CallSQLWrite(1, "update NOWDT set NOWDT_PRNowYM = 202601, NOWDT_PRNewYM = 202601", 1), 0);
    ASSERT_EQ(CalendarRows(2026), 0);
    AppMainFrame()->SendMessage(WM_CLOSE);
    driver.Pump();
    app.ExitInstance();
  }
  ClZAMApp app;
  ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
  ClMainFrame* frame = AppMainFrame();
  ASSERT_NE(frame, nullptr);
  bool told = false;
  // Looks through all the boxes, as the notice need not be the last one shown.
  for (const auto& box : driver.MessageBoxes()) told |= box.text.find("2026年の給与カレンダー") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(CalendarRows(2026), 1);
  EXPECT_EQ(::SendMessage(frame->GroupCombo(), CB_GETCOUNT, 0, 0), 1);
  // Index 1 means that December is listed before the current January, so the month list was filled
  // in spite of the calendars lacking at the start.
  EXPECT_EQ(frame->MonthIndex(), 1);
  EXPECT_EQ(Read(StartLog()).find("NG :ComboBox"), std::string::npos);
  frame->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
}
