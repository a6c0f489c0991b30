// The wage-base tally on the fixture company: the call texts, which rows
// the procedures return (unpaid months, leavers, closing days,
// departments), the tally's columns by category, employment-insurance kind
// and accident flag, the bonus rows from the calendars, the row labels,
// the departments' passes, and the printed page (averages, thousands, the
// office numbers) with every name in its form. Expected figures are worked
// by hand in the comments.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FormEng.h"
#include "l010/ClL010Access.h"
#include "l010/ClL010Proc.h"
#include "l010_fixture.h"
#include "l020/ClL020Proc.h"
#include "print/PrnMgr.h"
#include "wm_formpdf.h"

namespace {


std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

class L010Test : public l010test::L010Db {
 protected:
  std::vector<StL010PAYINFO> PayRows(const StL010JOKENINFO& c, std::string* call = nullptr) {
    ClL010Access a;
    long n = -1;
    EXPECT_EQ(a.GetPayData(&c, &n), 0) << l020test::Dtl();
    if (call) *call = a.GetCallText();
    std::vector<StL010PAYINFO> out(static_cast<size_t>(n > 0 ? n : 0));
    for (long i = 0; i < n; ++i) EXPECT_EQ(a.GetPayRow(&out[static_cast<size_t>(i)], i), 0);
    return out;
  }
  // The months yyyymm of an employee's rows.
  static std::vector<int32_t> Months(const std::vector<StL010PAYINFO>& rows, int32_t id) {
    std::vector<int32_t> m;
    for (const auto& r : rows)
      if (r.ShainID == id) m.push_back(r.Key);
    return m;
  }
  static long long Yen(CY v) { return v.int64 / 10000; }
  std::map<std::string, std::string> Page(ClL010Proc& p, const StL010JOKENINFO& c, long era) {
    LabourPage page;
    EXPECT_EQ(p.MakePage(c, era, &page), 0);
    std::map<std::string, std::string> m;
    for (const auto& [k, v] : page.fields) m[k] = Trim(v);
    return m;
  }
};

TEST_F(L010Test, CallTextsAsTheProceduresAreCalled) {
  ClL010Access a;
  long n = 0;
  StL010JOKENINFO c = Period(202404);
  ASSERT_EQ(a.GetPayData(&c, &n), 0);
  EXPECT_STREQ(a.GetCallText(), "{call kwen_sp_L010_GetPayData3(202404, 202503 )}");
  ASSERT_EQ(a.GetBonusCalendar(&c, &n), 0);
  EXPECT_STREQ(a.GetCallText(), "{call kwen_sp_L010_GetBonusCalendar(2024, 2025 )}") << "April-March: two years";
  c = Period(202501, 10);
  ASSERT_EQ(a.GetBonusCalendar(&c, &n), 0);
  EXPECT_STREQ(a.GetCallText(), "{call kwen_sp_L010_GetBonusCalendar(2025, 2025 )}") << "January-December: one";
  ASSERT_EQ(a.GetPayData(&c, &n), 0);
  EXPECT_STREQ(a.GetCallText(), "{call kwen_sp_L010_GetPayData4( 10, 202501, 202512 )}");
  ASSERT_EQ(a.GetBonusData(&c, 202501, 202502, &n), 0);
  EXPECT_STREQ(a.GetCallText(), "{call kwen_sp_L010_GetBonusData4( 10, 202501, 202502 )}");
  c.BumonID = 0;
  ASSERT_EQ(a.GetBonusData(&c, 202401, 202501, &n), 0);
  EXPECT_STREQ(a.GetCallText(), "{call kwen_sp_L010_GetBonusData3(202401, 202501 )}");
  // The whole company reads no department.
  n = -1;
  ASSERT_EQ(a.GetBumonInfo(&c, &n), 0);
  EXPECT_EQ(n, 0);
}

// Employee 1 has no pay at all: one row of wage 0 for every month he is
// employed on the last day (hired 2024-06-15: June to March, 10 rows).
// Employee 2 leaves on 2024-09-30, the last day: April to September.
// Employee 3 leaves on 2024-10-20 with a pay header closed that day: its
// October comes from the header, and no zero row is added to a month with
// a header. Employee 4 closes on the 20th: PayYM 202504 closed on
// 2025-03-20 is March's; PayYM 202404 closed on 2024-04-20 April's.
TEST_F(L010Test, ThePayProcedureGivesEveryEmployedMonthAndClosingMonths) {
  Worker(1, 4, 1, 1, 0, 20240615);
  Worker(2, 4, 1, 1, 0, 20200401, 20240930);
  Worker(3, 5, 1, 1, 0, 20200401, 20241020);
  Worker(4, 6, 1, 0, 0, 20200401);
  PayOf(3, 202410, 20241020, 7, 1, 120000);
  PayOf(4, 202404, 20240420, 8, 1, 300000);
  PayOf(4, 202504, 20250320, 8, 1, 310000);
  std::string call;
  const auto rows = PayRows(Period(202404), &call);
  EXPECT_EQ(Months(rows, 1), (std::vector<int32_t>{202406, 202407, 202408, 202409, 202410, 202411, 202412, 202501,
                                                   202502, 202503}));
  EXPECT_EQ(Months(rows, 2), (std::vector<int32_t>{202404, 202405, 202406, 202407, 202408, 202409}));
  EXPECT_EQ(Months(rows, 3), (std::vector<int32_t>{202404, 202405, 202406, 202407, 202408, 202409, 202410}));
  EXPECT_EQ(Months(rows, 4).size(), 12u);
  for (const auto& r : rows) {
    if (r.ShainID == 1) {
      EXPECT_EQ(Yen(r.Wage), 0);
      EXPECT_EQ(+r.Category, 4) << "the master's category without a header";
      EXPECT_EQ(+r.Rosai.int64, 10000);
      EXPECT_EQ(+r.KoyoKind, 1);
    }
    if (r.ShainID == 3 && r.Key == 202410) {
      EXPECT_EQ(Yen(r.Wage), 120000);
      EXPECT_EQ(+r.Category, 7) << "the header's category";
    }
    if (r.ShainID == 4 && r.Key == 202404) EXPECT_EQ(Yen(r.Wage), 300000);
    if (r.ShainID == 4 && r.Key == 202503) EXPECT_EQ(Yen(r.Wage), 310000);
    if (r.ShainID == 4) EXPECT_EQ(+r.Rosai.int64, 0);
  }
  // In order of month, then employee.
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_TRUE(rows[i - 1].Key < rows[i].Key || (rows[i - 1].Key == rows[i].Key && rows[i - 1].ShainID < rows[i].ShainID));
}

// The wage base of both screens by one rule, on the header's own copy of
// the month's accident flag (the master changed since): fiscal 2025, pay
// of May 2025 and one bonus of 2025-07-10.
//   1 class 4, insured, accident: 300,000 + bonus 600,000 -> both bases
//   2 class 1 (director alone), insured: 500,000 -> employment only
//   3 class 2 (director and worker), not insured, accident: 400,000 ->
//     accident only
//   4 no class, insured, accident: 250,000 -> neither
//   5 class 5, insured, accident when paid (master 0 now): 120,000 -> both
//   6 class 6, insured, no accident when paid (master 1 now): 200,000 ->
//     employment only
// Accident base 900,000 + 400,000 + 120,000 = 1,420,000; employment base
// 900,000 + 500,000 + 120,000 + 200,000 = 1,720,000, on L010's totals and
// L020's lines 2 and 5 alike.
TEST_F(L010Test, BothScreensTakeTheSameEmployeesIntoEachBase) {
  struct Who {
    long id, cat, koyo, rosai;
    long long wage;
  } who[] = {{1, 4, 1, 1, 300000}, {2, 1, 1, 1, 500000}, {3, 2, 0, 1, 400000},
             {4, 0, 1, 1, 250000}, {5, 5, 1, 1, 120000}, {6, 6, 1, 0, 200000}};
  for (const Who& w : who) {
    Worker(w.id, w.cat, w.koyo, w.rosai);
    PayOf(w.id, 202505, 20250531, w.cat, w.koyo, w.wage);
  }
  Calendar(2025, {20250710});
  BonusOf(202501, 1, 4, 1, 600000, 1);
  Exec("UPDATE SHEDT SET SHEDT_RosaiType = 0 WHERE SHEDT_ShainID = 5");
  Exec("UPDATE SHEDT SET SHEDT_RosaiType = 1 WHERE SHEDT_ShainID = 6");
  ClL010Proc l010;
  ASSERT_EQ(l010.Init(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(202504);
  ASSERT_EQ(l010.Tally(&c, &rows, 1), 0) << l020test::Dtl();
  const StL010ROWINFO& total = l010.GetRows().Rows[kL010TotalRow];
  EXPECT_EQ(Yen(total.Amount[kL010RosaiTotal]), 1420000);
  EXPECT_EQ(Yen(total.Amount[kL010KoyoTotal]), 1720000);
  EXPECT_EQ(Yen(total.Amount[kL010RosaiYakuin]), 400000);
  EXPECT_EQ(Yen(total.Amount[kL010KoyoYakuin]), 500000);
  ClL020Proc l020;
  StL020JOKENINFO j = Cond(202504, 202603);
  j.KakuteiRosaiRate = 3000, j.KakuteiKoyoRate = 14500;
  ASSERT_EQ(l020.ReadBaseSum(&j), 0) << l020test::Dtl();
  int equal = -1;
  ASSERT_EQ(l020.CalcPremium(1, &equal, &j, 0), 0);
  EXPECT_EQ(Yen(l020.Line(2).Base), 1420000);
  EXPECT_EQ(Yen(l020.Line(5).Base), 1720000);
  EXPECT_EQ(Yen(l020.Line(4).Base), 0);
}

// One row per category x kind x flag, in June 2019 (before 202004 KoyoType
// 2 is the older workers' kind 2). The columns by the table of the tally:
// (cat 1, older) -> 5, 7; (cat 4, older, accident) -> 0, 4, 7; (cat 2,
// insured, accident) -> 1, 5; (cat 5, not insured, accident) -> 2;
// (cat 3, insured, no accident) -> 5; (cat 7, insured, no accident) -> 4.
TEST_F(L010Test, EachRecordCountsInItsColumns) {
  struct Case {
    long cat, koyo, rosai;
    long long wage;
    std::vector<int> cols;
  } cases[] = {{1, 2, 1, 100, {5, 6, 7}},    {4, 2, 1, 200, {0, 3, 4, 6, 7}}, {2, 1, 1, 400, {1, 3, 5, 6}},
               {5, 0, 1, 800, {2, 3}},       {3, 1, 0, 1600, {5, 6}},         {7, 1, 0, 3200, {4, 6}},
               {8, 0, 0, 6400, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cat);
    Exec("DELETE FROM SHEDT");
    Exec("DELETE FROM PHEDT");
    Worker(1, k.cat, k.koyo, k.rosai, 0, 20190601, 20190630);
    PayOf(1, 201906, 20190630, k.cat, k.koyo, k.wage);
    ClL010Proc p;
    ASSERT_EQ(p.Init(), 0);
    long rows = 0;
    StL010JOKENINFO c = Period(201904);
    ASSERT_EQ(p.Tally(&c, &rows, 1), 0) << l020test::Dtl();
    EXPECT_EQ(rows, 12);
    const StL010ROWINFO& june = p.GetRows().Rows[2];
    const StL010ROWINFO& total = p.GetRows().Rows[kL010TotalRow];
    for (int col = 0; col < 8; ++col) {
      const bool in = std::find(k.cols.begin(), k.cols.end(), col) != k.cols.end();
      EXPECT_EQ(june.Count[col], in ? 1 : 0) << col;
      EXPECT_EQ(Yen(june.Amount[col]), in ? k.wage : 0) << col;
      EXPECT_EQ(Yen(total.Amount[col]), in ? k.wage : 0) << col;
    }
  }
}

// April 2024 - March 2025 reads the calendars of 2024 and 2025: bonuses on
// 2024-04-01 (the first day), 2024-07-10 and 2024-07-25 (two in July) and
// 2025-03-31 (the last day) are in; 2025-06-30 is not. The rounds run
// from 202401 to 202501; July's second row takes round 3.
TEST_F(L010Test, BonusRowsFromTheCalendarsOfThePeriod) {
  Calendar(2024, {20240401, 20240710, 20240725});
  Calendar(2025, {20250331, 20250630});
  Worker(1, 4, 1, 1, 0, 20200401);
  BonusOf(202401, 1, 4, 1, 100000);
  BonusOf(202402, 1, 4, 1, 200000);
  BonusOf(202403, 1, 4, 1, 300000);
  BonusOf(202501, 1, 4, 1, 400000);
  BonusOf(202502, 1, 4, 1, 800000);
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(202404);
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0) << l020test::Dtl();
  EXPECT_EQ(rows, 16);
  EXPECT_EQ(p.GetBonusDateCount(), 4);
  const StL010ROWTABLE& t = p.GetRows();
  EXPECT_EQ(+t.BonusRows, 4);
  const struct {
    int32_t ym;
    long long wage;
    const char* label;
  } want[] = {{202404, 100000, "賞与   2024年 4月"},
              {202407, 200000, "              7月"},
              {202407, 300000, "              7月"},
              {202503, 400000, "2025年 3月"}};
  for (int i = 0; i < 4; ++i) {
    const StL010ROWINFO& r = t.Rows[12 + i];
    EXPECT_EQ(+r.Year * 100 + r.Month, want[i].ym) << i;
    EXPECT_EQ(Yen(r.Amount[0]), want[i].wage) << i;
    EXPECT_STREQ(r.GridLabel, want[i].label) << i;
    EXPECT_STREQ(r.PrintLabel, want[i].label) << i;
  }
  EXPECT_EQ(Yen(t.Rows[kL010TotalRow].Amount[kL010RosaiTotal]), 1000000) << "12 months of 0 and four bonuses";
  EXPECT_EQ(t.Rows[kL010TotalRow].Count[0], 12 + 4);
  EXPECT_EQ(+t.Rows[16].Year, 0) << "the fifth bonus row is unused";
}

// Six payment dates in the period (five in 2024's calendar from April, one
// in March 2025): five are listed, six counted.
TEST_F(L010Test, SixBonusesListFiveAndCountSix) {
  Calendar(2024, {20240410, 20240610, 20240710, 20240810, 20241210});
  Calendar(2025, {20250310});
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(202404);
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
  EXPECT_EQ(rows, 17);
  EXPECT_EQ(p.GetBonusDateCount(), 6);
  EXPECT_EQ(+p.GetRows().BonusRows, 5);
  EXPECT_EQ(+p.GetRows().Rows[16].Month, 12);
}

// Era labels of April 2019 - March 2020: 平成 ends with April 2019, so May
// starts its own label; January starts one; other months show the month.
TEST_F(L010Test, LabelsFollowTheEraAndTheYear) {
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(201904);
  ASSERT_EQ(p.Tally(&c, &rows, 0), 0);
  const StL010ROWTABLE& t = p.GetRows();
  EXPECT_STREQ(t.Rows[0].GridLabel, "給与 平成31年 4月");
  EXPECT_STREQ(t.Rows[1].GridLabel, "令和 1年 5月");
  EXPECT_STREQ(t.Rows[2].GridLabel, "              6月");
  EXPECT_STREQ(t.Rows[9].GridLabel, "令和 2年 1月");
  EXPECT_STREQ(t.Rows[11].GridLabel, "              3月");
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
  EXPECT_STREQ(t.Rows[0].GridLabel, "給与   2019年 4月");
  EXPECT_STREQ(t.Rows[1].GridLabel, "              5月");
  EXPECT_STREQ(t.Rows[9].GridLabel, "2020年 1月");
  char s[16];
  for (const auto& [n, want] : std::vector<std::pair<long, const char*>>{
           {9999, "9,999"}, {10000, "****"}, {-9999, "-9,999"}, {-10000, "****"}, {0, "0"}}) {
    p.FormatCount(s, n);
    EXPECT_STREQ(s, want) << n;
  }
}

// Departments: 営業部 (1,0,0) with 営業一課 (1,1,0) and 東京 (1,1,1) under
// it, 製造部 (2,0,0). A first-level department is tallied through the
// list of its code; three codes alone; a department that is not there is
// an error, not an empty table of code 0.
TEST_F(L010Test, DepartmentsAreTalliedThroughTheirLists) {
  Dept(1, 0, 0, 10, "営業部");
  Dept(1, 1, 0, 11, "営業一課");
  Dept(1, 1, 1, 12, "東京");
  Dept(2, 0, 0, 20, "製造部");
  ClL010Access a;
  long n = 0;
  ASSERT_EQ(a.GetBumonCode1(1, &n), 0);
  ASSERT_EQ(n, 3);
  std::vector<int32_t> codes;
  for (long i = 0; i < n; ++i) {
    StL010BUMONINFO b{};
    ASSERT_EQ(a.GetBumonRow(&b, i), 0);
    codes.push_back(b.DeptCode);
  }
  EXPECT_EQ(codes, (std::vector<int32_t>{10, 11, 12}));
  ASSERT_EQ(a.GetBumonCode2(1, 1, &n), 0);
  EXPECT_EQ(n, 2);
  long id = 0;
  for (long dept : {10L, 11L, 12L, 20L}) {
    ++id;
    Worker(id, 4, 1, 1, dept, 20240601, 20240630);
    PayOf(id, 202406, 20240630, 4, 1, 1000 * id, dept);
  }
  // A header of another department than the master's counts where it was paid.
  Worker(5, 4, 1, 1, 20, 20240601, 20240630);
  PayOf(5, 202406, 20240630, 4, 1, 5000, 12);
  const struct {
    int32_t dept;
    long long wage;
  } want[] = {{10, 1000 + 2000 + 3000 + 5000}, {11, 2000 + 3000 + 5000}, {12, 3000 + 5000}, {20, 4000}, {0, 15000}};
  for (const auto& w : want) {
    ClL010Proc p;
    ASSERT_EQ(p.Init(), 0);
    long rows = 0;
    StL010JOKENINFO c = Period(202404, w.dept);
    ASSERT_EQ(p.Tally(&c, &rows, 1), 0) << w.dept;
    EXPECT_EQ(Yen(p.GetRows().Rows[2].Amount[0]), w.wage) << w.dept;
  }
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(202404, 99);
  EXPECT_EQ(p.Tally(&c, &rows, 1), -23000);
  // An abort between two passes keeps the table of the tally before.
  c = Period(202404, 0);
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
  c = Period(202404, 10);
  int asked = 0;
  EXPECT_EQ(p.Tally(&c, &rows, 1, [&] { return ++asked >= 1; }), 1);
  EXPECT_EQ(asked, 1) << "asked after the first of three passes";
  EXPECT_EQ(Yen(p.GetRows().Rows[2].Amount[0]), 15000) << "the whole company's table stays";
}

// More than two calendar rows, or a bonus of a year without one, fail.
TEST_F(L010Test, BadCalendarsFail) {
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0;
  Calendar(2024, {20240710});
  Worker(1, 4, 1);
  // A pay month outside the twelve (a header closed in the period whose key
  // is its own month) cannot happen through the procedure; a round of the
  // listed range whose calendar row has no date for it fails.
  BonusOf(202402, 1, 4, 1, 1000);
  Calendar(2025, {20250310});
  StL010JOKENINFO c = Period(202404);
  BonusOf(202401, 1, 4, 1, 1000);
  EXPECT_EQ(p.Tally(&c, &rows, 1), -23000) << "round 2 of 2024 has no payment date";
  Exec("DELETE FROM BHEDT");
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
  EXPECT_EQ(+p.GetRows().BonusRows, 2);
}

// The page: months of accident-insured workers with 5 people in June only
// average 5/12 -> 1; nobody -> 0; 14 people all year and 2 more in June
// (170 / 12 = 14.17) -> 14. Wages of 1,234,999 print 1,234 thousand.
TEST_F(L010Test, ThePagesAveragesAndThousands) {
  ClGyomuMgr::Instance()->SetCompany(1, "テスト株式会社");
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  ASSERT_EQ(p.LoadCompany(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(202404);
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
  auto page = Page(p, c, 1);
  EXPECT_EQ(page["D1908"], "0");
  EXPECT_EQ(page["D1909"], "0");
  for (long id = 1; id <= 5; ++id) Worker(id, 4, 1, 1, 0, 20240601, 20240630);
  PayOf(1, 202406, 20240630, 4, 1, 1234999);
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
  page = Page(p, c, 1);
  EXPECT_EQ(page["D1908"], "1");
  EXPECT_EQ(page["D1909"], "1,234");
  EXPECT_EQ(page["D1803"], "1,234,999");
  EXPECT_EQ(page["D0303"], "1,234,999") << "June is row 3, its amount column 3 (D, row, column)";
  EXPECT_EQ(page["D0302"], "5");
  Exec("DELETE FROM SHEDT");
  Exec("DELETE FROM PHEDT");
  for (long id = 1; id <= 14; ++id) Worker(id, 4, 1, 1, 0, 20200401);
  for (long id = 15; id <= 16; ++id) Worker(id, 4, 1, 1, 0, 20240601, 20240630);
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
  page = Page(p, c, 1);
  EXPECT_EQ(page["D1908"], "14");
  EXPECT_EQ(page["D1914"], "14");
  EXPECT_EQ(page["StartY"], "2024");
  EXPECT_EQ(page["StartM"], "4");
  EXPECT_EQ(page["EndY"], "2025");
  EXPECT_EQ(page["EndM"], "3");
  EXPECT_EQ(page["Date"], "1");
  EXPECT_EQ(page["D1301"], "") << "no bonus: rows 13 to 17 named and empty";
  EXPECT_TRUE(page.count("D1717"));
}

// Employment insurance of 2019-06: 4,000,000 insured and 1,000,999 older
// (KoyoType 2 before 202004): the total 5,000,999 -> 5,000 thousand, the
// older 1,000; D2017 subtracts the truncated thousands: 5,000 - 1,000 = 4,000.
TEST_F(L010Test, TheEmploymentWagesLessTheOlderWorkersThousands) {
  Worker(1, 4, 1, 1, 0, 20190601, 20190630);
  Worker(2, 4, 2, 1, 0, 20190601, 20190630);
  PayOf(1, 201906, 20190630, 4, 1, 4000000);
  PayOf(2, 201906, 20190630, 4, 2, 1000999);
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(201904);
  ASSERT_EQ(p.Tally(&c, &rows, 0), 0);
  auto page = Page(p, c, 0);
  EXPECT_EQ(page["D1915"], "5,000");
  EXPECT_EQ(page["D1917"], "1,000");
  EXPECT_EQ(page["D2017"], "4,000");
  EXPECT_EQ(page["Date"], "0");
  EXPECT_EQ(page["StartY"], "平成31");
  EXPECT_EQ(page["EndY"], "令和 2");
}

// The company row and the office number: parts of 0 print as zeros when
// any part is set; all of them 0 print nothing.
TEST_F(L010Test, TheCompanyRowAndItsNumbers) {
  const struct {
    const char *no1, *no2, *no3;
    const char *k1, *k2, *k3, *hyphen;
  } cases[] = {{"1234", "567890", "1", "1234", "567890", "1", "－"},
               {"0", "567890", "1", "0000", "567890", "1", "－"},
               {"1234", "", "1", "1234", "000000", "1", "－"},
               {"", "", "", "", "", "", ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.no1);
    Office("東京都千代田区", "一丁目1番", k.no1, k.no2, k.no3, true);
    ClL010Proc p;
    ASSERT_EQ(p.Init(), 0);
    ASSERT_EQ(p.LoadCompany(), 0) << l020test::Dtl();
    long rows = 0;
    StL010JOKENINFO c = Period(202404);
    ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
    auto page = Page(p, c, 1);
    EXPECT_EQ(page["KoyoNo1"], k.k1);
    EXPECT_EQ(page["KoyoNo2"], k.k2);
    EXPECT_EQ(page["KoyoNo3"], k.k3);
    EXPECT_EQ(page["Hyphen1"], k.hyphen);
    EXPECT_EQ(page["Hyphen2"], k.hyphen);
    EXPECT_EQ(page["CompanyName"], "テスト株式会社");
    EXPECT_EQ(page["StaticBumonName"], "全社");
    EXPECT_EQ(page["Post"], "100-0001");
    EXPECT_EQ(page["Address2"], "一丁目1番");
    EXPECT_EQ(page["Tel"], "03-1234-5678");
    EXPECT_EQ(page["Name"], "代表 太郎");
    EXPECT_EQ(page["RohoNo1"] + page["RohoNo2"] + page["RohoNo3"] + page["RohoNo4"] + page["RohoNo5"],
              "13101123456000");
  }
}

// All 328 names of the page are objects of L010.crf; a department that
// cannot be read leaves its six names out and records the error.
TEST_F(L010Test, EveryPrintedNameIsInTheForm) {
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("L010"), &names, &error)) << error;
  const std::set<std::string> objects(names.begin(), names.end());
  Dept(1, 0, 0, 10, "営業部");
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(202404, 10);
  ASSERT_EQ(p.Tally(&c, &rows, 1), 0);
  LabourPage page;
  ASSERT_EQ(p.MakePage(c, 1, &page), 0);
  EXPECT_EQ(page.fields.size(), 328u);
  std::set<std::string> distinct;
  for (const auto& [name, value] : page.fields) {
    EXPECT_TRUE(objects.count(name)) << name << " is not in L010.crf";
    distinct.insert(name);
  }
  EXPECT_EQ(distinct.size(), 328u);
  EXPECT_EQ(page.parts, (std::vector<std::pair<std::string, int>>{{"Frame", 1}, {"Data", 1}}));
  c.BumonID = 77;
  ASSERT_EQ(p.MakePage(c, 1, &page), 0);
  EXPECT_EQ(page.fields.size(), 322u);
  // The print manager keeps the error for the end of the job.
  EXPECT_EQ(ClPrnMgr::Instance()->GetErrCode(), -23000);
  ClPrnMgr::Instance()->SetErrCode(0);
}

}  // namespace
