// The duty schedule's data access and processing on the real engine: call
// texts, input periods, the marking of standard times, the display shift
// and its writing back, the day standard's fallbacks, the missing periods,
// the preparations, a failed list write and the month move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "D040Types.h"
#include "d040/ClD040Access.h"
#include "d040/ClD040Proc.h"
#include "d040/D040Cells.h"
#include "d070_fixture.h"

namespace {

using d070test::Hm;
using d070test::Ole;

// Cells set in a row, as a list of indexes.
std::vector<int> D040Set(const StSDUTINFO& row) {
  std::vector<int> v;
  // Index k is the quarter hour from midnight, so 32 is 8:00; a cell holding anything but 1 is
  // left out.
  for (int k = 0; k < 96; ++k)
    if (d040::Cell(row, k) == 1) v.push_back(k);
  return v;
}
std::vector<int> D040Range(int from, int to) {
  std::vector<int> v;
  for (int k = from; k < to; ++k) v.push_back(k);
  return v;
}

// Fixture with three closing rules: group 1 from the base, group 2 closing at the month's end with
// its day changing at 0:00, and group 3 closing on the 15th. Employee 4 is in group 2, whose
// standard 3 passes midnight.
class D040Proc : public d070test::D070Db {
 protected:
  void SetUp() override {
    d070test::D070Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Group(2, 99, 0);
    Group(3, 15, 0);
    Employee(4, "夜勤太郎", 2);
    // Standard 3 of group 2 is a night shift.
    Exec("UPDATE STDTT SET STDTT_StartTime = " + std::to_string(Hm(22)) + ", STDTT_EndTime = " + std::to_string(Hm(5)) +
         " WHERE STDTT_GroupID = 2 AND STDTT_StdID = 3 AND STDTT_StdTimeCode = 2");
    Months(202405, 202405);
  }
  void Months(long shown, long latest) { ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDPYM(shown, latest, 1), 0); }
  // The object is made and its staff loaded at the first call, then kept for the whole test.
  // Employees have to be in place before that; duty rows and months may still change afterwards.
  ClD040Proc& P() {
    if (!p_) {
      p_ = std::make_unique<ClD040Proc>();
      EXPECT_EQ(p_->Init(), 0);
      StD040FINDINFO all{0, 0, -1, -1, 0, 0};
      long n = 0;
      EXPECT_EQ(p_->LoadStaff(&all, 2, &n), 0) << wmtest::Detail();
    }
    return *p_;
  }
  StSDUTINFO Row(long shain, long ymd) {
    StSDUTINFO r{};
    long found = 0;
    EXPECT_EQ(P().GetDay(&r, shain, ymd, &found), 0);
    EXPECT_EQ(found, 1) << shain << " " << ymd;
    return r;
  }
  void Duty(long shain, long ymd) {
    StSDUTINFO s{};
    s.ShainID = static_cast<int32_t>(shain), s.DutyYMD = Ole(ymd), s.StdID = 1;
    ASSERT_EQ(acr_->InsertSdutInfo(&s, 1), 0) << wmtest::Detail();
  }
  // The list comes in a global memory block that the caller has to free, so the rows are copied
  // out first. Both end days are included.
  std::vector<StSDUTINFO> Stored(long shain, long first, long last) {
    HGLOBAL b = nullptr;
    long n = 0;
    EXPECT_EQ(P().Access()->GetDutyList(&b, shain, 0, first, last, &n), 0);
    std::vector<StSDUTINFO> v(static_cast<size_t>(n));
    if (n) std::memcpy(v.data(), GlobalLock(b), v.size() * sizeof(StSDUTINFO));
    GlobalUnlock(b);
    GlobalFree(b);
    return v;
  }
  std::unique_ptr<ClD040Proc> p_;
};

TEST_F(D040Proc, CallTextsBindEveryArgumentAndListsFollowTheirOrder) {
  ClD040Access a;
  StD040FINDINFO all{0, 0, -1, -1, 0, 0};
  long n = 0;
  ASSERT_EQ(a.GetStaffList(&all, 2, &n), 0) << wmtest::Detail();
  EXPECT_EQ(std::string(a.LastCall()), "{call kqel_sp_D040_GetStaffList_SortCode_2(1, 999999, 0, 0, 0, 0, 0, 0)}");
  EXPECT_EQ(n, 4);
  // In service only, part-timers only (employee 2; 3 has left).
  StD040FINDINFO part{0, 11 - 11, -1, -1, 1, 1};
  ASSERT_EQ(a.GetStaffList(&part, 3, &n), 0);
  ASSERT_EQ(n, 1);
  StD040STAFF s{};
  ASSERT_EQ(a.GetStaffRow(&s, 0), 0);
  EXPECT_EQ(+s.ShainID, 2);
  EXPECT_STREQ(s.BumonName, "総務部");
  EXPECT_STREQ(s.GroupName, "本社");
  // The leaving date is the marker.
  StD040FINDINFO left{0, 0, 3, 3, 0, 0};
  ASSERT_EQ(a.GetStaffList(&left, 0, &n), 0);
  ASSERT_EQ(a.GetStaffRow(&s, 0), 0);
  EXPECT_EQ(+s.MarkerDate, Ole(20240331));
  StD040FINDINFO dept{0, 10, 1, 5, 0, 0};
  ASSERT_EQ(a.CountStaff(&dept, &n), 0);
  EXPECT_EQ(std::string(a.LastCall()), "{call kqel_sp_D040_GetStaffList_SortBumon_2(1, 5, 0, 1, 0, 0, 0, 0)}");
  EXPECT_EQ(n, 2);  // 1 (1-1-0) and 3 (1-0-0)
  // A quote in a standard name is written intact; a missing day counts 0.
  StSDUTINFO row{};
  row.ShainID = 1, row.DutyYMD = Ole(20240510), row.StdID = 4, row.StartTime = -1, row.EndTime = -1;
  std::snprintf(row.StdName, sizeof row.StdName, "O'Neil'); --");
  d040::SetCell(row, 95, 1);
  ASSERT_EQ(a.UpdateDutyRow(&row, 1), 0) << wmtest::Detail();
  StSDUTINFO back{};
  ASSERT_EQ(a.GetDutyRow(&back, 1, 20240510, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(back.StdName, "O'Neil'); --");
  EXPECT_EQ(D040Set(back), (std::vector<int>{95}));
  row.StdID = 5;
  ASSERT_EQ(a.UpdateDutyRow(&row, 1), 0);  // the same row again: updated, not doubled
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SDUTT WHERE SDUTT_StdID = 5"), 1);
  StSDUTINFO none{};
  // The 77 is a mark: a day without a row is a success with count 0 and leaves the caller's struct
  // as it was, so callers have to look at the count.
  none.StdID = 77;
  ASSERT_EQ(a.GetDutyRow(&none, 1, 20240511, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(+none.StdID, 77);
  EXPECT_EQ(a.GetStaffRow(nullptr, 0), -10007);
  ClD040Access fresh;
  // Without a list both calls give -10008, and the null pointer on the calendar call does not
  // change that: the list is checked first.
  EXPECT_EQ(fresh.GetStaffRow(&s, 0), -10008);
  EXPECT_EQ(fresh.GetCalendarRow(nullptr, 0), -10008);
}

TEST_F(D040Proc, InputPeriodsFollowTheClosingDay) {
  // The period starts the day after the closing day in the month before: 15 in January 2025 gives
  // 16 December 2024 to 15 January. Group 2 closes at the month's end, which in February 2024 is
  // the 29th.
  struct Case {
    long group, month, first, last;
  } cases[] = {{1, 202405, 20240421, 20240520}, {2, 202405, 20240501, 20240531}, {3, 202501, 20241216, 20250115},
               {2, 202402, 20240201, 20240229}};
  for (const Case& c : cases) {
    Months(c.month, c.month);
    long first = 0, last = 0;
    ASSERT_EQ(P().GetInputPeriod(c.group, &first, &last), 0);
    EXPECT_EQ(first, c.first) << c.group << " " << c.month;
    EXPECT_EQ(last, c.last) << c.group << " " << c.month;
  }
  long hour = 0;
  ASSERT_EQ(P().GetDayChangeHour(1, &hour), 0);
  EXPECT_EQ(hour, 5);
}

TEST_F(D040Proc, StandardTimesAreRoundedAndMarkedByTheDayChangeHour) {
  // Times go to quarter hours first: 9:07 to 17:08 is stored as 9:00 to 17:15, cells 36 to 68. An
  // end before the start runs into the next row. 1:00 to 4:00 lies wholly before a day change at
  // 5:00 and so goes to the next row, while 4:00 to 6:00 passes it and stays on the day. Equal
  // times, or a start of -1, mark nothing.
  struct Case {
    long start, end, hour, storedStart, storedEnd;
    std::vector<int> day, next;
  } cases[] = {
      {Hm(9, 7), Hm(17, 8), 0, Hm(9), Hm(17, 15), D040Range(36, 69), {}},
      {Hm(22), Hm(5), 0, Hm(22), Hm(5), D040Range(88, 96), D040Range(0, 20)},
      {Hm(1), Hm(4), 5, Hm(1), Hm(4), {}, D040Range(4, 16)},
      {Hm(4), Hm(6), 5, Hm(4), Hm(6), D040Range(16, 24), {}},
      {Hm(8), Hm(8), 0, Hm(8), Hm(8), {}, {}},
      {-1, Hm(8), 0, -1, Hm(8), {}, {}},
  };
  for (const Case& c : cases) {
    StSDUTINFO d{}, n{};
    d.StartTime = static_cast<int32_t>(c.start), d.EndTime = static_cast<int32_t>(c.end);
    ClD040Proc::MarkStandardTime(&d, &n, c.hour);
    EXPECT_EQ(+d.StartTime, c.storedStart) << c.start;
    EXPECT_EQ(+d.EndTime, c.storedEnd) << c.start;
    EXPECT_EQ(D040Set(d), c.day) << c.start;
    EXPECT_EQ(D040Set(n), c.next) << c.start;
  }
}

TEST_F(D040Proc, DayStandardsFallBackToTheYearBeforeThenTheWeekday) {
  Exec("INSERT INTO SGSDT (SGSDT_GroupID, SGSDT_SetDate, SGSDT_DateName, SGSDT_StdID) VALUES (2, '2023-04-09 00:00:00', 'x', 5)");
  // The week's standards start at Sunday, so the fourth is Wednesday. A 0 means none is set:
  // Monday 8 April 2024 finds no day and a 0 for its weekday, and ends at standard 1, as a Sunday
  // ends at standard 2.
  Exec("INSERT INTO SGSWT (SGSWT_GroupID, SGSWT_CalYY, SGSWT_WeekStd1, SGSWT_WeekStd2, SGSWT_WeekStd3, SGSWT_WeekStd4,"
       " SGSWT_WeekStd5, SGSWT_WeekStd6, SGSWT_WeekStd7) VALUES (2, 2023, 0, 0, 0, 4, 0, 0, 0)");
  struct Case {
    long group, ymd, std;
    const char* name;
  } cases[] = {
      {1, 20240507, 1, "通常"},       // the calendar day
      {2, 20240407, 2, "法定休日"},   // a Sunday without anything
      {2, 20240408, 1, "通常勤務日"}, // a Monday
      {2, 20240409, 5, "基準5"},      // the date a year before
      {2, 20240410, 4, "基準4"},      // the Wednesday of the year before
  };
  for (const Case& c : cases) {
    long std = 0;
    char name[21] = {};
    ASSERT_EQ(P().GetDayStandard(c.group, c.ymd, &std, name), 0);
    EXPECT_EQ(std, c.std) << c.ymd;
    EXPECT_EQ(d060test::U8(name), d060test::U8(c.name)) << c.ymd;
  }
}

TEST_F(D040Proc, MissingPeriodsByTheRowsAroundTheMonth) {
  // For May the rows wanted run from 1 April to 1 June. A row on 2 April counts for all of April,
  // even with the rest of the month absent, so the start moves to 1 May; a row on 1 May moves it
  // to 2 May. A row on 1 June pulls the end back to 30 April. With both April and June there, the
  // result is 1 and no period is given.
  struct Case {
    std::vector<long> rows;
    long result, first, last;
  } cases[] = {
      {{}, 0, 20240401, 20240601},
      {{20240401}, 0, 20240402, 20240601},
      {{20240401, 20240402}, 0, 20240501, 20240601},
      {{20240401, 20240402, 20240501}, 0, 20240502, 20240601},
      {{20240601}, 0, 20240401, 20240430},
      {{20240401, 20240402, 20240601}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM SDUTT");
    for (long d : c.rows) Duty(2, d);
    long first = 0, last = 0;
    EXPECT_EQ(P().GetMissingPeriod(2, 202405, &first, &last), c.result) << c.rows.size();
    EXPECT_EQ(first, c.first) << c.rows.size();
    EXPECT_EQ(last, c.last) << c.rows.size();
  }
}

TEST_F(D040Proc, AnUnchangedPeriodShownAndSavedAtHourFiveKeepsItsCells) {
  ASSERT_EQ(P().PrepareAll(nullptr, 0, 0, 1), 0) << wmtest::Detail();
  // Standard 1 of group 1: 8:00-17:00 in every day's own row.
  StSDUTINFO day = Row(1, 20240507);
  EXPECT_EQ(D040Set(day), D040Range(32, 68));
  // A night shift 22:00-4:00 on 1 May.
  Exec("UPDATE STDTT SET STDTT_StartTime = " + std::to_string(Hm(22)) + ", STDTT_EndTime = " + std::to_string(Hm(4)) +
       " WHERE STDTT_GroupID = 1 AND STDTT_StdID = 3 AND STDTT_StdTimeCode = 2");
  // Comes after the new times are stored, since the marking is taken from them. The night's cells
  // after midnight go into 2 May's row beside that day's own 8:00 to 17:00.
  ASSERT_EQ(P().SetStandard(1, 1, 20240501, 3), 0) << wmtest::Detail();
  EXPECT_EQ(D040Set(Row(1, 20240501)), D040Range(88, 96));
  std::vector<int> next = D040Range(0, 16);
  for (int k : D040Range(32, 68)) next.push_back(k);
  EXPECT_EQ(D040Set(Row(1, 20240502)), next);
  // Reads one day past the period: the display of 20 May from 5:00 takes in the early cells of 21
  // May, and saving must leave those as they were.
  const std::vector<StSDUTINFO> before = Stored(1, 20240421, 20240521);
  HGLOBAL b = nullptr;
  long n = 0;
  ASSERT_EQ(P().LoadDuty(1, 1, 20240421, 20240520, &b, &n), 0);
  ASSERT_EQ(n, 30);
  std::vector<StSDUTINFO> shown(30);
  std::memcpy(shown.data(), GlobalLock(b), 30 * sizeof(StSDUTINFO));
  GlobalUnlock(b);
  // Shown from 5:00: the night is 68-91 of 1 May's displayed row.
  EXPECT_EQ(D040Set(shown[10]), D040Range(68, 92));
  // The display starts 20 cells later than the stored row: 88 becomes 68, and 2 May's cells 0 to
  // 15 follow as 76 to 91. They are shown under 1 May, so 2 May keeps only 32 to 67, moved to 12
  // to 47.
  EXPECT_EQ(D040Set(shown[11]), D040Range(12, 48));
  ASSERT_EQ(P().SaveDuty(b, n), 0) << wmtest::Detail();
  GlobalFree(b);
  const std::vector<StSDUTINFO> after = Stored(1, 20240421, 20240521);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(D040Set(after[i]), D040Set(before[i])) << i;
  // Times are measured from the day's midnight: the night ends at 28:00.
  EXPECT_EQ(+after[10].StartTime, Hm(22));
  EXPECT_EQ(+after[10].EndTime, Hm(28));
  EXPECT_EQ(+after[16].StartTime, Hm(8));
  EXPECT_EQ(+after[16].EndTime, Hm(17));
}

TEST_F(D040Proc, ModeOnePreparationKeepsTheLastNightsEarlyCells) {
  // Group 2 (day change 0): its calendar gives 1 June the night standard.
  for (long d = 20240501; d <= 20240531; ++d) Calendar(2, d, 1);
  Calendar(2, 20240601, 3);
  ASSERT_EQ(P().PrepareOne(4, 0, 0, 1), 0) << wmtest::Detail();
  // April's 30 days, May's 31 and 1 June make 62; the 63rd is 2 June, needed for the cells after
  // midnight of 1 June's night.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SDUTT WHERE SDUTT_ShainID = 4"), 63);  // 1 April to 2 June
  EXPECT_EQ(D040Set(Row(4, 20240601)), D040Range(88, 96));
  EXPECT_EQ(D040Set(Row(4, 20240602)), D040Range(0, 20));
  // A Sunday without a calendar day took 法定休日 without time.
  StSDUTINFO sunday = Row(4, 20240407);
  EXPECT_EQ(+sunday.StdID, 2);
  EXPECT_TRUE(D040Set(sunday).empty());
  // Mode 0 inside the caller's transaction gives the same rows.
  ASSERT_EQ(ClD040Access::BeginTrans(), 0);
  ASSERT_EQ(P().PrepareOne(1, 202405, 202405, 0), 0) << wmtest::Detail();
  ASSERT_EQ(ClD040Access::CommitTrans(), 0);
  EXPECT_EQ(D040Set(Row(1, 20240430)), D040Range(32, 68));
}

TEST_F(D040Proc, AListWriteThatFailsAtTheTenthRowChangesNoRow) {
  ASSERT_EQ(P().PrepareAll(nullptr, 0, 0, 1), 0);
  HGLOBAL b = nullptr;
  long n = 0;
  ASSERT_EQ(P().Access()->GetDutyList(&b, 1, 1, 20240421, 20240520, &n), 0);
  ASSERT_EQ(n, 30);
  auto* rows = static_cast<StSDUTINFO*>(GlobalLock(b));
  for (long i = 0; i < n; ++i) std::snprintf(rows[i].StdName, sizeof rows[i].StdName, "X");
  // Nine good rows go before the bad one, so they would stay changed if the list were not written
  // as one transaction.
  rows[9].DutyYMD = -1e9;  // no date the engine keeps
  GlobalUnlock(b);
  EXPECT_LT(P().Access()->UpdateDutyList(b, n, 1), 0);
  GlobalFree(b);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SDUTT WHERE SDUTT_StdName = 'X'"), 0);
  long open = 0;
  ClDataAcr probe;
  // The failed write also has to end its transaction, or later writes would fall into it.
  EXPECT_GE(probe.GetTransCount(1, &open), 0);
  EXPECT_EQ(open, 0);
}

TEST_F(D040Proc, MonthMovesNeedTheCalendarAndStopAtTheEarliestMonth) {
  StD040FINDINFO all{0, 0, -1, -1, 0, 0};
  long present = -1;
  ASSERT_EQ(P().Access()->CheckGroupCalendars(&all, 2024, &present), 0);
  EXPECT_EQ(present, 0);  // group 2 has no 2024 calendar
  StD040FINDINFO one{1, 0, -1, -1, 0, 0}, nobody{0, 0, 500, 600, 0, 0};
  ASSERT_EQ(P().Access()->CheckGroupCalendars(&one, 2024, &present), 0);
  EXPECT_EQ(present, 1);
  // No employee matches 500 to 600, so no group can lack a calendar, and the answer is 1 even for
  // 2030.
  ASSERT_EQ(P().Access()->CheckGroupCalendars(&nobody, 2030, &present), 0);
  EXPECT_EQ(present, 1);
  // Forward into May for group 1's employees: the months and the rows.
  Months(202404, 202404);
  ASSERT_EQ(P().LoadStaff(&one, 2, &present), 0);
  // 1 moves forward and 0 back. At the latest month the move forward raises that month too and
  // writes the rows it needs, here as far as 1 June.
  ASSERT_EQ(P().ChangeMonth(nullptr, &one, 1, nullptr), 0) << wmtest::Detail();
  long m = 0, l = 0;
  ASSERT_EQ(P().GetDutyMonth(&m, &l), 0);
  EXPECT_EQ(m, 202405);
  EXPECT_EQ(l, 202405);
  EXPECT_GT(Int("SELECT COUNT(*) FROM SDUTT WHERE SDUTT_ShainID = 1 AND SDUTT_DutyYMD = '2024-06-01 00:00:00'"), 0);
  // Into 2025 there is no calendar.
  Months(202412, 202412);
  EXPECT_EQ(P().ChangeMonth(nullptr, &one, 1, nullptr), -31306);
  // The earliest month is December before the processing year.
  Months(P().EarliestMonth(), 202405);
  EXPECT_EQ(P().EarliestMonth(), 202312);
  EXPECT_EQ(P().ChangeMonth(nullptr, &one, 0, nullptr), -31307);
  ASSERT_EQ(P().GetDutyMonth(&m, &l), 0);
  EXPECT_EQ(m, 202312);
  CString title;
  // The title takes the latest month, June, from one value and the input period from the shown
  // month, May.
  Months(202405, 202406);
  ASSERT_EQ(P().MakeTitle(&title, 1), 0);
  EXPECT_EQ(d060test::U8(title.GetString()),
            d060test::U8("勤務予定管理-最新処理年月：2024年 6月／入力期間：2024年 4月21日～2024年 5月20日"));
}

TEST_F(D040Proc, NoEmployeeAtAllIsItsOwnMessage) {
  Exec("DELETE FROM SHEDT");
  // Does not use P(), which expects its load to succeed.
  ClD040Proc p;
  ASSERT_EQ(p.Init(), 0);
  StD040FINDINFO all{0, 0, -1, -1, 0, 0};
  long n = 0;
  EXPECT_EQ(p.LoadStaff(&all, 0, &n), -31301);
  StD040STAFF s{};
  // After an empty load even row 0 is an error, so the load's result has to be checked first.
  EXPECT_EQ(p.GetStaff(&s, 0), -10007);
}

}  // namespace
