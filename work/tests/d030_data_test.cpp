// The plan-and-result data: call texts, periods and weeks, the masters and
// ledgers through the procedures, the month rows and display order, the
// plan rows with their business subtotals, and the screen's months.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClGyomuMgr.h"
#include "d030/procs/D030Procs.h"
#include "d030_fixture.h"
#include "db/procs.h"

namespace {

using d030test::D030Db;
using d060test::Hm;

// These helpers are static or free functions, so the test is a plain TEST and opens no database.
TEST(D030Data, IdsPeriodsAndTexts) {
  // The class goes in the upper 16 bits and the detail in the lower 16: 3 * 65536 + 7 = 196615.
  // ClassOf and DetailOf must undo exactly this packing.
  EXPECT_EQ(d030::RegIdOf(3, 7), 196615);
  EXPECT_EQ(d030::ClassOf(196615), 3);
  EXPECT_EQ(d030::DetailOf(196615), 7);
  struct Case {
    long ym, close;
    const char *first, *last;
  } cases[] = {{202401, 20, "'2023-12-21'", "'2024-01-20'"},
               {202401, 99, "'2024-01-01'", "'2024-01-31'"},
               {202402, 0, "'2024-02-01'", "'2024-02-29'"},
               {202405, 20, "'2024-04-21'", "'2024-05-20'"}};
  // A closing day of 20 starts the period on the 21st of the month before, across the year's end
  // too: 202401 begins on 2023-12-21. Closing days 0 and 99 both give the calendar month, whose
  // end follows leap years.
  for (const Case& c : cases) {
    long f = 0, l = 0;
    ClD030Access::PeriodArgs(c.ym, c.close, &f, &l);
    EXPECT_STREQ(ClD030Access::DateArg(f), c.first) << c.ym << " " << c.close;
    EXPECT_STREQ(ClD030Access::DateArg(l), c.last) << c.ym << " " << c.close;
  }
  // An empty argument text drops the parentheses altogether instead of leaving an empty pair.
  EXPECT_STREQ(ClD030Access::CallText("GetGroup", ""), "{call kqel_sp_D030_GetGroup}");
  EXPECT_STREQ(ClD030Access::CallText("GetLinkInfo", "5"), "{call kqel_sp_D030_GetLinkInfo(5)}");
  // The quote inside the name is doubled, so a text such as O'Neil stays one SQL literal and does
  // not end early.
  EXPECT_STREQ(ClD030Access::TextArg("O'Neil"), "'O''Neil'");
  const CString now = ClD030Access::NowArg();
  // The length and the two positions fit a quoted text 'YYYYMMDD hh:mm:ss': the opening quote,
  // eight digits, the blank at 9, the first colon at 12 and 19 characters in all.
  ASSERT_EQ(now.GetLength(), 19);
  EXPECT_EQ(now[9], ' ');
  EXPECT_EQ(now[12], ':');

  char t[32];
  // An hour is 6000 units and a minute 100, so 45000 is 7 * 6000 + 30 * 100, or 7:30. Hours run on
  // past 24 rather than wrapping to the next day.
  const std::pair<long, const char*> hours[] = {{45000, "7:30"}, {144000, "24:00"}, {150000, "25:00"}, {0, "0:00"}};
  for (auto [v, text] : hours) {
    EXPECT_EQ(ClD030Proc::FormatHours(t, v), 1);
    EXPECT_STREQ(t, text);
  }
  // Closing day 20 in April: 21 March is 0, 31 March 10, 1 April 11, 20 April 30.
  EXPECT_EQ(ClD030Proc::PeriodDayIndex(202404, 20, 21), 0);
  EXPECT_EQ(ClD030Proc::PeriodDayIndex(202404, 20, 31), 10);
  // A day after the closing day belongs to the month before, any other day to the month named.
  // March has 11 days from the 21st to the 31st, cells 0 to 10, so 1 April takes cell 11.
  EXPECT_EQ(ClD030Proc::PeriodDayIndex(202404, 20, 1), 11);
  EXPECT_EQ(ClD030Proc::PeriodDayIndex(202404, 20, 20), 30);
  // The result is 1 when the first value is later, 2 when it is earlier and 0 when equal. The time
  // of day counts: midnight of 2 January is later than 21:36 on the 1st, though less than a day
  // lies between.
  EXPECT_EQ(ClD030Proc::CompareDateTime(d060test::Ole(20240102), d060test::Ole(20240101) + 0.9), 1);
  EXPECT_EQ(ClD030Proc::CompareDateTime(d060test::Ole(20240101) + 0.25, d060test::Ole(20240101) + 0.5), 2);
  EXPECT_EQ(ClD030Proc::CompareDateTime(d060test::Ole(20240101) + 0.5, d060test::Ole(20240101) + 0.5), 0);
}

// Weekdays count from Monday as 0 to Sunday as 6, and weeks break after Sunday. The tab count is
// one more than the number of weeks: December 2024 has six weeks and seven tabs.
TEST(D030Data, WeeksAndColumns) {
  struct Case {
    long ym;
    int weekday, days, tabs;
    StD030WEEK week1, last;
  } cases[] = {
      {202702, 0, 28, 5, {1, 7}, {22, 28}},  // February from a Monday: four weeks
      {202412, 6, 31, 7, {1, 1}, {30, 31}},  // 31 days from a Sunday: six, week 1 one day
      {202604, 2, 30, 6, {1, 5}, {27, 30}},  // 30 days from a Wednesday
  };
  for (const Case& c : cases) {
    StD030PERIOD p{};
    p.EarliestYM = 202312;
    ClD030Proc::SetPeriodMonth(&p, c.ym);
    EXPECT_EQ(+p.FirstWeekday, c.weekday) << c.ym;
    EXPECT_EQ(+p.Days, c.days) << c.ym;
    EXPECT_EQ(+p.Tabs, c.tabs) << c.ym;
    EXPECT_EQ(+p.Weeks[0].First, +c.week1.First) << c.ym;
    EXPECT_EQ(+p.Weeks[0].Last, +c.week1.Last) << c.ym;
    // Weeks is indexed from 0 and the tabs include one that is not a week, so the last week sits
    // at tabs - 2. For April 2026 that is index 4, days 27 to 30.
    EXPECT_EQ(+p.Weeks[c.tabs - 2].First, +c.last.First) << c.ym;
    EXPECT_EQ(+p.Weeks[c.tabs - 2].Last, +c.last.Last) << c.ym;
    // The slot after the last week is marked with First = -1. A six-week month is left out because
    // the index would be 6, past the six weeks just filled.
    if (c.tabs - 1 < 6) EXPECT_EQ(+p.Weeks[c.tabs - 1].First, -1) << c.ym;
  }
  // Columns: (count, first index, blanks, day columns) per week.
  struct Cols {
    long ym;
    // Week 0 stands for the whole month; 1 to 6 choose one week.
    int week;
    // A week keeps a count of 10, seven day places and three more, even when it has only four
    // days; the whole of April gives 30 + 3 = 33. Blanks are included in the day columns: week 1
    // of April 2026 has two blanks and five dates, together 7. The first index is the day less
    // one, so week 2, from the 6th, starts at 5.
    ClD030Proc::Columns want;
  } cols[] = {{202604, 1, {10, 0, 2, 7}},  {202604, 2, {10, 5, 0, 7}},  {202604, 5, {10, 26, 0, 4}},
              {202604, 0, {33, 0, 0, 30}}, {202608, 5, {10, 23, 0, 7}}, {202608, 6, {10, 30, 0, 1}}};
  for (const Cols& c : cols) {
    StD030PERIOD p{};
    ClD030Proc::SetPeriodMonth(&p, c.ym);
    p.Week = c.week;
    const ClD030Proc::Columns got = ClD030Proc::GetPeriodColumns(p);
    EXPECT_EQ(+got.count, +c.want.count) << c.ym << " week " << c.week;
    EXPECT_EQ(got.firstIndex, c.want.firstIndex) << c.ym << " week " << c.week;
    EXPECT_EQ(got.blanks, c.want.blanks) << c.ym << " week " << c.week;
    EXPECT_EQ(got.days, c.want.days) << c.ym << " week " << c.week;
  }
  // The five rows are pairs 1-1, 1-2, 2-1, 2-2 and 3-1, already grouped by business. The search
  // takes a group number from 0 and returns the index where that group starts. Asking past the
  // last group gives the row count, 5, so the result can serve as an end position; an empty list
  // gives 0.
  std::vector<StD030ORDER> runs(5);
  const int32_t regs[] = {65537, 65538, 131073, 131074, 196609};
  for (size_t i = 0; i < runs.size(); ++i) runs[i].RegID = regs[i];
  EXPECT_EQ(ClD030Proc::FindBusinessGroup(0, runs), 0u);
  EXPECT_EQ(ClD030Proc::FindBusinessGroup(1, runs), 2u);
  EXPECT_EQ(ClD030Proc::FindBusinessGroup(2, runs), 4u);
  EXPECT_EQ(ClD030Proc::FindBusinessGroup(3, runs), 5u);
  EXPECT_EQ(ClD030Proc::FindBusinessGroup(0, {}), 0u);
}

TEST_F(D030Db, MastersLedgersAndCounts) {
  long v = -1;
  EXPECT_EQ(p_->GetLastBusinessId(&v), 0);
  EXPECT_EQ(v, 0);  // an empty master: the first new id is 1
  EXPECT_EQ(p_->GetAllLinkCount(&v), 0);
  EXPECT_EQ(v, 0);
  // A count whose procedure gives no row is 0.
  v = -1;
  EXPECT_EQ(p_->Access()->Count("GetDlgit", "1, 1", &v), 0);
  EXPECT_EQ(v, 0);

  // The checks below rest on this data: two businesses, and a ledger of the pairs 1-1, 1-2 and 2-3
  // for employee 1.
  Standard();
  Master(true, 3, "O'Brien's", 3, 1);
  std::vector<StD030MASTER> all, shown;
  long n = 0;
  ASSERT_EQ(p_->FetchBusinesses(&all, &n), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::string(all[2].Name), "O'Brien's");
  EXPECT_EQ(+all[2].Hide, 1);
  EXPECT_EQ(+all[2].HideStored, 1);
  // Dates are OLE day numbers, and 40000 falls in 2009, so this tells a real time stamp from an
  // unset 0. The update date stays 0 until the first update.
  EXPECT_GT(+all[2].CreateYMD, 40000.0);
  EXPECT_EQ(+all[2].UpdateYMD, 0.0);
  ASSERT_EQ(p_->FetchDispBusinesses(&shown, &n), 0);
  EXPECT_EQ(n, 2);
  // The last ID counts the hidden business 3 as well; taking it from the shown list would give 2,
  // and the next new ID would collide.
  EXPECT_EQ(p_->GetLastBusinessId(&v), 0);
  EXPECT_EQ(v, 3);
  // Updating writes the date-time of now.
  all[0].Order = 9;
  // The first argument 1 updates the existing row. Order 9 then moves business 1 to the end of the
  // next fetch, which shows that the list follows the order and not the ID.
  ASSERT_EQ(p_->WriteBusiness(1, all[0]), 0);
  all.clear();
  ASSERT_EQ(p_->FetchBusinesses(&all, &n), 0);
  EXPECT_EQ(+all.back().ID, 1);
  EXPECT_GT(+all.back().UpdateYMD, 40000.0);

  EXPECT_EQ(p_->GetLinkCount(1, &v), 0);
  EXPECT_EQ(v, 3);
  // The count is for one employee and one exact pair: employee 1 holds 2-3, while employee 2 does
  // not hold 1-1.
  EXPECT_EQ(p_->GetLinkSameUseCount(1, 2, 3, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(p_->GetLinkSameUseCount(2, 1, 1, &v), 0);
  EXPECT_EQ(v, 0);
  StD030LINK link{};
  long found = -1;
  // A pair that is not there is no error. The call returns 0, and only the found count tells the
  // caller that the record was not filled.
  EXPECT_EQ(p_->GetLink(3, 65537, &link, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(+link.ShainID, 0);
  EXPECT_EQ(p_->GetLink(1, d030::RegIdOf(2, 3), &link, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(+link.Order, 3);
  EXPECT_EQ(+link.ClassID, 2);
  // Hiding a business hides its pairs in the Disp forms.
  StD030MASTER hide = shown[1];
  hide.Hide = 1;
  ASSERT_EQ(p_->WriteBusiness(1, hide), 0);
  EXPECT_EQ(p_->GetLinkDispCount(1, &v), 0);
  EXPECT_EQ(v, 2);

  std::vector<StD030BUMON> depts;
  // A null list and an object with no database behind it are refused with codes of their own,
  // -10007 and -10008, instead of being used.
  EXPECT_EQ(p_->FetchDepartments(nullptr, &n), -10007);
  ASSERT_EQ(p_->FetchDepartments(&depts, &n), 0);
  EXPECT_EQ(n, 3);
  ClD030Proc detached;
  EXPECT_EQ(detached.GetAllShainCount(&v), -10008);
  EXPECT_EQ(p_->GetAllShainCount(&v), 0);
  EXPECT_EQ(v, 3);
}

TEST_F(D030Db, MonthPreparationAndRows) {
  Standard();
  ASSERT_EQ(p_->FillMonthRows(1, 202404), 0);
  // One row is made for each day and ledger pair: 30 days of April for each of three pairs makes
  // 90. A second fill must find them and add none.
  long v = 0;
  EXPECT_EQ(p_->GetSwcltYmCount(1, 202404, 65537, &v), 0);
  EXPECT_EQ(v, 30);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT"), 90);
  ASSERT_EQ(p_->FillMonthRows(1, 202404), 0);  // nothing twice
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT"), 90);
  // The names are copied into the day rows, so a row keeps its own wording apart from the master.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT WHERE SWCLT_ClassName = '開発' AND SWCLT_DetailName = '製造'"), 30);

  ASSERT_EQ(p_->RebuildOrder(1, 202404, true), 0);
  // OrderOf gives "order:business-work" for each row; here the order is simply that of the ledger.
  EXPECT_EQ(OrderOf(1, 202404), "1:1-1 2:1-2 3:2-3");

  // Plan 12:00 on 1-1 and 12:01 on 1-2 of April 3; the business row sums.
  StD030PLAN day{};
  // -1 means not entered, which differs from an entered 0:00. The day rows exist since the month
  // was filled, so both plans are written as updates.
  day.ShainID = 1, day.RegID = 65537, day.WorkYMD = d060test::Ole(20240403), day.Plan = Hm(12), day.Result = -1;
  ASSERT_EQ(p_->WritePlan(1, day), 0);
  day.RegID = 65538, day.Plan = Hm(12, 1), day.Result = Hm(1);
  ASSERT_EQ(p_->WritePlan(1, day), 0);
  StD030FINDCOND all{0, 0, -1, -1, 0, 2, 1};
  ASSERT_EQ(p_->LoadStaff(202404, all), 0);
  EXPECT_EQ(p_->GetEmployeeCount(), 1);  // only employee 1 has order rows
  // The ledger list holds all three employees, also those with no pairs, while the month's list
  // holds only those with order rows.
  EXPECT_EQ(p_->GetLedgerStaffCount(), 3);
  EXPECT_EQ(+p_->GetLedgerStaff(0).LinkCount, 3);
  EXPECT_EQ(+p_->GetLedgerStaff(2).LinkCount, 0);
  // An index past the end gives an empty record with ShainID 0, not a failure.
  EXPECT_EQ(+p_->GetStaff(1).ShainID, 0);
  // BuildRows works on the order loaded here, so LoadOrder must come first.
  ASSERT_EQ(p_->LoadOrder(1, 202404, 1), 0);
  ASSERT_EQ(p_->BuildRows(202404), 0);
  // Five rows are two business heads and three works: head 1, 1-1, 1-2, head 2, 2-3.
  ASSERT_EQ(p_->GetRowCount(), 5);
  EXPECT_EQ(p_->GetRow(5), nullptr);
  const StD030ROW* head = p_->GetRow(0);
  EXPECT_EQ(+head->Kind, 0);
  EXPECT_EQ(std::string(head->ClassName), "開発");
  // Cells are indexed by day less one, so 3 April is cell 2, with 12:00 + 12:01 = 24:01. An
  // unentered result adds nothing: -1 and 1:00 sum to 1:00.
  EXPECT_EQ(+head->Plan[2], Hm(24, 1));
  EXPECT_EQ(+head->Result[2], Hm(1));
  // A head with nothing entered below it shows 0, while a work row keeps the -1 of its own cell.
  EXPECT_EQ(+head->Plan[0], 0);
  const StD030ROW* work = p_->GetRow(2);
  EXPECT_EQ(+work->Kind, 1);
  EXPECT_EQ(std::string(work->DetailLabel), "　製造");
  EXPECT_EQ(+work->Plan[2], Hm(12, 1));
  EXPECT_EQ(+work->Plan[0], -1);
  EXPECT_EQ(+work->HasData, 1);
  EXPECT_EQ(+p_->GetRow(3)->Kind, 0);
  EXPECT_EQ(+p_->GetRow(4)->DetailID, 3);

  // Per-day sums of a business and a pair; the names of the latest row.
  int32_t cells[31] = {};
  ASSERT_EQ(p_->SumBusinessPlanByDay(1, 1, 1, 20240401, 30, cells), 0);
  EXPECT_EQ(cells[2], Hm(24, 1));
  EXPECT_EQ(cells[3], 0);
  long total = 0, found = 0;
  // The total covers the pair 1-2 alone, so the 12:00 of 1-1 on the same day must not be in it.
  ASSERT_EQ(p_->GetWorkPlanTotal(1, 1, 2, 1, 20240401, 20240430, &total, &found), 0);
  EXPECT_EQ(total, Hm(12, 1));
  EXPECT_EQ(found, 1);
  StD030ROW names{};
  long count = 0;
  ASSERT_EQ(p_->GetRowNames(2, 65537, 202404, &names, 0, &count), 0);
  EXPECT_EQ(count, 0);  // no rows: the none result, the row untouched
  EXPECT_EQ(+names.ClassName[0], '\0');

  // The skip flag leaves out rows with nothing entered.
  StD030ROW row{};
  long shown = -1;
  ASSERT_EQ(p_->LoadPlanRow(1, d030::RegIdOf(2, 3), 202404, &row, 0, 1, &shown), 0);
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(p_->LoadPlanRow(1, 65538, 202404, &row, 0, 1, &shown), 0);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(p_->LoadPlanRow(3, 65538, 202404, &row, 0, 0, &shown), 0);
  EXPECT_EQ(shown, 1);  // skip clear and no row: shown, every cell 0
  // Cells are 0 where the table has no row, but -1 where a row exists with nothing entered.
  EXPECT_EQ(+row.Plan[2], 0);
  // A closing-day period (21 April to 20 May) places the days by
  // PeriodDayIndex: 25 April is cell 4.
  day.WorkYMD = d060test::Ole(20240425), day.Plan = Hm(2);
  ASSERT_EQ(p_->WritePlan(1, day), 0);
  // Cleared so that no cell of the April load can pass for one of the new period.
  std::memset(&row, 0, sizeof row);
  ASSERT_EQ(p_->LoadPlanRow(1, 65538, 202405, &row, 20, 0, &shown), 0);
  EXPECT_EQ(+row.Plan[4], Hm(2));
  // 26 April has a day row from the month fill but no plan, hence -1.
  EXPECT_EQ(+row.Plan[5], -1);
  EXPECT_EQ(std::string(row.DetailLabel), "　製造");
}

TEST_F(D030Db, OrderBeforeTheLatestMonthKeepsLeftPairs) {
  Standard();
  // March had 1-1, 2-9 (left the ledger), 1-5 (left), 3-1 (left).
  Master(false, 5, "旧作業", 5);
  // 65541 is the pair 1-5, and it alone is hidden, to show that the rebuild carries the flag over.
  for (auto [reg, ord] : {std::pair{65537, 1}, {d030::RegIdOf(2, 9), 2}, {65541, 3}, {d030::RegIdOf(3, 1), 4}}) {
    StD030ORDER o{};
    o.ShainID = 1, o.SyoriYM = 202403, o.RegID = reg, o.Order = ord, o.Hide = reg == 65541 ? 1 : 0;
    ASSERT_EQ(p_->WriteOrder(0, o), 0);
  }
  ASSERT_EQ(p_->RebuildOrder(1, 202403, false), 0);
  // Pairs that left the ledger stay, 1-2 and 2-3 join from the ledger, and the rows of a business
  // stand together. So 2-9 moves from place 2 to 5, and the numbers run from 1 to 6 without a gap.
  EXPECT_EQ(OrderOf(1, 202403), "1:1-1 2:1-5 3:1-2 4:2-3 5:2-9 6:3-1");
  EXPECT_EQ(Int("SELECT SWODT_DispValue FROM SWODT WHERE SWODT_RegID = 65541"), 1);

  // A failure injected while the rows are written back leaves the
  // employee's order as it was.
  FailOn("kqel_sp_D030_InsertSwodt", {"ShainID", "Month", "RegID", "Ord", "Hide", "Now", "Upd"}, {},
         "INSERT INTO SWODT (SWODT_ShainID, SWODT_SyoriYM, SWODT_RegID, SWODT_DispOrder, SWODT_DispValue)"
         " VALUES (?, ?, ?, ?, ?)",
         5, [](const std::vector<wpdb::Value>& a) { return a[2].i == d030::RegIdOf(2, 9); });
  // Only the pair 2-9 is refused, so other rows may already be written when it fails. The old
  // order can survive only if the whole rewrite is undone.
  EXPECT_LT(p_->RebuildOrder(1, 202403, false), 0);
  EXPECT_EQ(OrderOf(1, 202403), "1:1-1 2:1-5 3:1-2 4:2-3 5:2-9 6:3-1");
  D030RegisterProcedures(true);
  // The latest month holds the ledger only.
  ASSERT_EQ(p_->RebuildOrder(1, 202403, true), 0);
  EXPECT_EQ(OrderOf(1, 202403), "1:1-1 2:1-2 3:2-3");
}

TEST_F(D030Db, LazyRowsRollBackTogether) {
  Standard();
  // Only the row of 15 April is refused, so the creation breaks in the middle of the month, and
  // any rows made before it must go too.
  FailOn("kqel_sp_D030_InsertSwclt", {"ShainID", "Day", "RegID", "CName", "DName", "Now", "Upd", "Plan", "Result"},
         {"Day"},
         "INSERT INTO SWCLT (SWCLT_ShainID, SWCLT_WorkYMD, SWCLT_RegID, SWCLT_ClassName, SWCLT_DetailName)"
         " VALUES (?, ?, ?, ?, ?)",
         5, [](const std::vector<wpdb::Value>& a) { return a[1].s.rfind("2024-04-15", 0) == 0; });
  long inserted = -1;
  EXPECT_LT(p_->CreateLazyRows(1, 65537, 202404, &inserted), 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT"), 0);
  // Puts the ordinary insert back; with the failing one still registered, the next call would stop
  // at 15 April again.
  D030RegisterProcedures(true);
  ASSERT_EQ(p_->CreateLazyRows(1, 65537, 202404, &inserted), 0);
  // The output is a flag and not a count: 1 although 30 rows were made, and 0 when they were there
  // already.
  EXPECT_EQ(inserted, 1);
  ASSERT_EQ(p_->CreateLazyRows(1, 65537, 202404, &inserted), 0);
  EXPECT_EQ(inserted, 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT WHERE SWCLT_PlanTime = -1 AND SWCLT_ResultTime = -1"), 30);
}

TEST_F(D030Db, ScreenMonthsAndNames) {
  long year = 0, current = 0, latest = 0;
  ClGyomuMgr::Instance()->SetPayYMD(1, 202404, 25);
  ASSERT_EQ(p_->GetMonths(&year, &current, &latest), 0);
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(current, 202404);  // none saved: the pay month chosen
  EXPECT_EQ(latest, 202404);
  // Once months are saved they take the place of the pay month, and the current month may lie
  // before the latest.
  ASSERT_EQ(p_->UpdateMonths(year, 202403, 202405), 0);
  ASSERT_EQ(p_->GetMonths(&year, &current, &latest), 0);
  EXPECT_EQ(current, 202403);
  EXPECT_EQ(latest, 202405);

  char name[64];
  p_->GetStaffName(2, name, 1);  // not in the month's list: read directly
  EXPECT_EQ(std::string(name), "　佐藤花子");
  // The buffer still holds the name read before, so the empty text shows that an unknown employee
  // clears it.
  p_->GetStaffName(99, name, 1);
  EXPECT_STREQ(name, "");
  ASSERT_EQ(p_->LoadDepartments(), 0);
  p_->GetDepartmentName(11, name);
  EXPECT_EQ(std::string(name), "営業一課");
  p_->GetDepartmentName(0, name);
  EXPECT_STREQ(name, "");
  ASSERT_EQ(p_->LoadGroups(), 0);
  EXPECT_EQ(+p_->FindGroup(1).CloseDay, 20);
  // A group that is not found comes back as a record with GroupID 0.
  EXPECT_EQ(+p_->FindGroup(7).GroupID, 0);
  // Month 00 is carried to December of the year before, and month 13 below to January of the year
  // after.
  p_->FormatMonth(20240015, name, 0);
  EXPECT_EQ(std::string(name).substr(0, 4), "2023");
  EXPECT_NE(std::string(name).find("12月"), std::string::npos);
  p_->FormatMonth(20241315, name, 0);
  EXPECT_NE(std::string(name).find("2025"), std::string::npos);
  // 月 takes two bytes in the code page used here, so the last two bytes are compared.
  EXPECT_EQ(std::string(name).substr(std::strlen(name) - 2), "月");
}

}  // namespace
