// The separation certificate's search and wage table on the fixture
// company: the insured periods counted back from the separation date
// (worked by the published filling rules: each period starts on the day of
// the previous month matching the day after separation, or on its last
// day when it has none), the pay rows matched into them, the base days,
// the lines the certificate needs by the rules in force on the separation
// date, the acquisition date's cut, and the day count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "l030_fixture.h"
#include "l030/ClL030Access.h"
#include "l030/ClL030Proc.h"

namespace {


class L030Test : public l030test::L030Db {
 protected:
  // The table of the one employee of a search of `lost`.
  std::vector<StL030KIKANINFO> Table(ClL030Proc& p, long lost, long* shown) {
    StL030JOKENINFO c{0, static_cast<int32_t>(lost), static_cast<int32_t>(lost), 0};
    long n = 0;
    EXPECT_EQ(p.Search(&c, &n), 0) << l020test::Dtl();
    EXPECT_EQ(n, 1);
    StL030SYAINDISPINFO d{};
    EXPECT_EQ(p.GetSyainInfo(&d, 0), 0);
    EXPECT_EQ(p.CalcPeriods(d.RishokuYMD ? std::stol(d.Code) : 0, shown), 0) << l020test::Dtl();
    std::vector<StL030KIKANINFO> t(kL030Lines);
    for (long i = 0; i < kL030Lines; ++i) p.GetPeriod(i, &t[static_cast<size_t>(i)]);
    return t;
  }
  CConvYmd ymd_;
};

TEST_F(L030Test, InsuredPeriodsCountBackFromTheSeparation) {
  const struct {
    long lost;
    std::vector<std::pair<long, long>> periods;
  } cases[] = {
      // S = 2024-10-30: the day after is the 31st; September has none.
      {20241031, {{20240930, 20241030}, {20240831, 20240929}, {20240731, 20240830}, {20240630, 20240730},
                  {20240531, 20240629}, {20240430, 20240530}}},
      // S = 2024-10-20, as a 20th closing.
      {20241021, {{20240921, 20241020}, {20240821, 20240920}}},
      // S = 2024-03-31, a month end: calendar months.
      {20240401, {{20240301, 20240331}, {20240201, 20240229}, {20240101, 20240131}}},
      // S = 2024-03-30: February has no 31st, so its last day.
      {20240331, {{20240229, 20240330}, {20240131, 20240228}, {20231231, 20240130}}},
  };
  long id = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lost);
    Exec("DELETE FROM SHEDT");
    Leaver(++id, k.lost, 0);
    ClL030Proc p(&ymd_);
    ASSERT_EQ(p.Init(), 0);
    long shown = 0;
    const auto t = Table(p, k.lost, &shown);
    for (size_t i = 0; i < k.periods.size(); ++i) {
      EXPECT_EQ(+t[i].Start, k.periods[i].first) << i;
      EXPECT_EQ(+t[i].End, k.periods[i].second) << i;
      EXPECT_EQ(+t[i].Days, ClL030Proc::CountDays(k.periods[i].first, k.periods[i].second)) << i;
    }
    EXPECT_EQ(shown, 24) << "no pay rows: nothing qualifies";
  }
}

// Monthly pay, all months with pay: line 0 counts like any other, so 12
// lines; a separation inside a pay period counts its days to S only.
TEST_F(L030Test, MonthlyPayNeedsTwelveLinesAndStopsAtTheSeparation) {
  Leaver(1, 20241016, 20100401);
  Months(1, 202410, 25);
  ClL030Proc p(&ymd_);
  ASSERT_EQ(p.Init(), 0);
  long shown = 0;
  const auto t = Table(p, 20241016, &shown);
  EXPECT_EQ(shown, 12);
  // Line 0 is 9/16 ~ 10/15; the row 10/1 ~ 10/31 counts 10/1 ~ 10/15.
  EXPECT_EQ(+t[0].Start, 20240916);
  EXPECT_EQ(+t[0].PayStart, 20241001);
  EXPECT_EQ(+t[0].PayDays, 15);
  EXPECT_EQ(+t[0].Wage.int64, 200000LL * 10000);
  EXPECT_EQ(p.BaseDays(0), 30) << "⑨ of monthly pay: the calendar days";
  EXPECT_EQ(+t[1].PayStart, 20240901);
  EXPECT_EQ(+t[1].PayDays, 30);
}

// Monthly pay cut for absence. The employment-insurance office's
// instructions for the certificate (公共職業安定所「雇用保険被保険者離職証明書に
// ついての注意」, and the same on Hello Work Sapporo's page on the
// certificate, jsite.mhlw.go.jp/hokkaido-hellowork/list/sapporo/
// jigyosyomainhokennryoumada/hokenkanyu/risyoku.html): a monthly-paid
// employee's base days are the calendar days of the period, but where pay
// is cut for days of absence they are the days the cut pay is for, the
// prescribed working days less the days absent; a day with any work is a
// whole day. (The rule this screen was first given counted calendar days
// whatever the absence.) September 2024: 21 prescribed days, 5 absent, an
// absence deduction of 50,000 -> 16 base days on ⑨ and ⑪ (not 31 and
// 30); August: 2.5 days absent -> 2 whole days -> 19; July, not cut: 31.
TEST_F(L030Test, MonthlyPayCutForAbsenceCountsThePrescribedDaysLessTheAbsence) {
  Leaver(1, 20241016, 20100401);
  Months(1, 202410, 25);
  Exec("UPDATE PHEDT SET PHEDT_KekinKoujyo = 50000, PHEDT_ShugyodayCount = 2100, PHEDT_AbsencedayCount = 500 "
       "WHERE PHEDT_PayYM = 202409");
  Exec("UPDATE PHEDT SET PHEDT_KekinKoujyo = 25000, PHEDT_ShugyodayCount = 2100, PHEDT_AbsencedayCount = 250 "
       "WHERE PHEDT_PayYM = 202408");
  Exec("UPDATE PHEDT SET PHEDT_ShugyodayCount = 2100, PHEDT_AbsencedayCount = 100 WHERE PHEDT_PayYM = 202407");
  ClL030Proc p(&ymd_);
  ASSERT_EQ(p.Init(), 0);
  long shown = 0;
  const auto t = Table(p, 20241016, &shown);
  // Line 1 is 8/16 ~ 9/15 with the row of September, line 2 7/16 ~ 8/15
  // with August's, line 3 6/16 ~ 7/15 with July's (no deduction).
  EXPECT_EQ(+t[1].PayStart, 20240901);
  EXPECT_EQ(+t[1].PayDays, 16);
  EXPECT_EQ(p.BaseDays(1), 16);
  EXPECT_EQ(+t[2].PayDays, 19);
  EXPECT_EQ(p.BaseDays(2), 19);
  EXPECT_EQ(+t[3].PayDays, 31);
  EXPECT_EQ(p.BaseDays(3), 30);
  EXPECT_EQ(p.BaseDays(0), 30) << "October, not cut: the calendar days";
  EXPECT_EQ(shown, 12);
}

// Hourly pay with 20 days a month except one month of 10 days and 85
// hours: before 2020-08-01 that month does not count and a 13th line is
// needed; from then 80 paid hours count it.
TEST_F(L030Test, EightyHoursCountAMonthUnderElevenDaysFromAugust2020) {
  for (long lost : {20200801L, 20200901L}) {
    SCOPED_TRACE(lost);
    Exec("DELETE FROM SHEDT");
    Exec("DELETE FROM PHEDT");
    Leaver(1, lost, 20100401, 8);
    const long s = lost == 20200801 ? 202007 : 202008;
    Months(1, s, 25);
    const long thirdYm = s - 3;
    Exec("UPDATE PHEDT SET PHEDT_WorkdayCount = 1000, PHEDT_WorkTime = 510000 WHERE PHEDT_PayYM = " +
         std::to_string(thirdYm));
    ClL030Proc p(&ymd_);
    ASSERT_EQ(p.Init(), 0);
    long shown = 0;
    const auto t = Table(p, lost, &shown);
    EXPECT_EQ(+t[3].PayDays, 10);
    EXPECT_EQ(p.PaidHours(3), 85);
    EXPECT_EQ(p.BaseDays(3), 10) << "⑨ of hourly pay: the pay row's days";
    EXPECT_EQ(shown, lost == 20200801 ? 13 : 12);
  }
}

// 12 days a month: enough for 11, not for 14. Separated on 2007-09-30
// without short-time: 14 days and 6 lines, none qualifies, all 24 shown;
// with short-time, or from 2007-10-01: 11 days and 12 lines.
TEST_F(L030Test, TheRuleOfTheSeparationDate) {
  const struct {
    long lost, tanjikan, shown;
  } cases[] = {{20071001, 0, 24}, {20071001, 1, 12}, {20071002, 0, 12}, {20071002, 1, 12}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.lost) + " " + std::to_string(k.tanjikan));
    Exec("DELETE FROM SHEDT");
    Exec("DELETE FROM PHEDT");
    Leaver(1, k.lost, 0, 8, k.tanjikan);
    Months(1, 200710, 26, 1200);
    ClL030Proc p(&ymd_);
    ASSERT_EQ(p.Init(), 0);
    long shown = 0;
    Table(p, k.lost, &shown);
    EXPECT_EQ(shown, k.shown);
  }
}

// Calendar months to S = 2024-10-31; pay closes on the 20th (21st ~ 20th).
// Acquired on 2024-06-10, inside June's line 4: the line starts on 6/10;
// May's line holds the row 5/21 ~ 6/20, which ends after acquisition: it is
// shown too, raised to 6/10 (11 days), without insured columns. Acquired on
// 2024-06-01, June's start: nothing is cut and May keeps its columns. The
// row 4/21 ~ 5/20 ends before either and is not used.
TEST_F(L030Test, TheAcquisitionDateCutsTheLastLine) {
  for (long got : {20240610L, 20240601L}) {
    SCOPED_TRACE(got);
    Exec("DELETE FROM SHEDT");
    Exec("DELETE FROM PHEDT");
    Leaver(1, 20241101, got);
    for (long m = 4; m <= 10; ++m) PayRow(1, 202400 + m + 1, 20240021 + m * 100, 20240020 + (m + 1) * 100, 1000 * m);
    ClL030Proc p(&ymd_);
    ASSERT_EQ(p.Init(), 0);
    long shown = 0;
    const auto t = Table(p, 20241101, &shown);
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(+t[4].Start, got);
    EXPECT_EQ(+t[4].Days, ClL030Proc::CountDays(got, 20240630));
    EXPECT_EQ(+t[4].PayStart, 20240621);
    EXPECT_EQ(+t[5].PayStart, got);
    EXPECT_EQ(+t[5].PayEnd, 20240620);
    EXPECT_EQ(+t[5].PayDays, ClL030Proc::CountDays(got, 20240620));
    if (got == 20240610) {
      EXPECT_EQ(+t[5].Start, -1);
      EXPECT_EQ(+t[5].Days, -1);
    } else {
      EXPECT_EQ(+t[5].Start, 20240501);
      EXPECT_EQ(+t[5].End, 20240531);
    }
    EXPECT_EQ(+t[6].PayStart, 0) << "4/21 ~ 5/20 ends before the acquisition";
  }
}

// Two rows whose periods start in one line: the newer pay month is used.
TEST_F(L030Test, TheNewestPayMonthWinsALine) {
  Leaver(1, 20241101, 20100401);
  PayRow(1, 202410, 20241001, 20241031, 300000);
  PayRow(1, 202411, 20241005, 20241031, 350000);
  ClL030Proc p(&ymd_);
  ASSERT_EQ(p.Init(), 0);
  long shown = 0;
  const auto t = Table(p, 20241101, &shown);
  EXPECT_EQ(+t[0].PayStart, 20241005);
  EXPECT_EQ(+t[0].Wage.int64, 350000LL * 10000);
}

TEST_F(L030Test, CountDaysWithinAYearAndAcrossOne) {
  const struct {
    long a, b, days;
  } cases[] = {{20240101, 20241231, 366}, {20231231, 20240101, 2}, {20240301, 20240331, 31},
               {20230101, 20250101, 0},   {20240230, 20240301, 0}, {20241231, 20241231, 1}};
  for (const auto& k : cases) EXPECT_EQ(ClL030Proc::CountDays(k.a, k.b), k.days) << k.a << " " << k.b;
}

// The search: employees whose loss date is in the range, in the
// department's codes; the separation the day before the loss date without
// a leaving date; a death carries its date (its line shows red).
TEST_F(L030Test, TheSearchRowsAndTheirSummary) {
  Dept(1, 0, 0, 10, "営業部");
  Dept(1, 1, 0, 11, "営業一課");
  Dept(2, 0, 0, 20, "製造部");
  Leaver(1, 20241101, 20100401, 1, 0, 0, 11);
  Leaver(2, 20241016, 20100401, 8, 1, 20241015, 20, 1);
  Leaver(3, 20241201, 20100401, 1, 0, 0, 10);
  ClL030Proc p(&ymd_);
  ASSERT_EQ(p.Init(), 0);
  StL030JOKENINFO c{0, 20241001, 20241130, 0};
  long n = 0;
  ASSERT_EQ(p.Search(&c, &n), 0) << l020test::Dtl();
  ASSERT_EQ(n, 2);
  StL030SYAINDISPINFO d{};
  ASSERT_EQ(p.GetSyainInfo(&d, 0), 0);
  EXPECT_STREQ(d.Code, "000001");
  EXPECT_EQ(+d.RishokuYMD, 20241031);
  EXPECT_EQ(+d.Gekkyu, 1);
  EXPECT_EQ(+d.FurtherYMD, 18991230);
  EXPECT_STREQ(d.HihoNo2, "567890");
  EXPECT_STREQ(p.Current().Reason, "自己都合");
  ASSERT_EQ(p.GetSyainInfo(&d, 1), 0);
  EXPECT_EQ(+d.RishokuYMD, 20241015);
  EXPECT_EQ(+d.Gekkyu, 0);
  EXPECT_EQ(+d.Tanjikan, 1);
  EXPECT_EQ(+d.FurtherYMD, 20241015) << "a death";
  // The address printed on the certificate.
  db()->Execute("UPDATE SHEDT SET SHEDT_Zipcode = '100-0001', SHEDT_Address1 = '東京都千代田区', "
                "SHEDT_Tel1 = '03-1111-2222' WHERE SHEDT_ShainID = 2");
  StADDNINFO addr{};
  ASSERT_EQ(ClGyomuMgr::Instance()->GetAdditionalInfo(addr, 2), 0);
  EXPECT_STREQ(addr.Zipcode, "100-0001");
  EXPECT_STREQ(addr.Address1, "東京都千代田区");
  EXPECT_STREQ(addr.Tel, "03-1111-2222");
  EXPECT_EQ(ClGyomuMgr::Instance()->GetAdditionalInfo(addr, 99), 0);
  EXPECT_STREQ(addr.Address1, "");
  c.BumonID = 10;
  c.LostTo = 20241231;
  ASSERT_EQ(p.Search(&c, &n), 0);
  EXPECT_EQ(n, 2) << "営業部 with 営業一課 under it";
  c.BumonID = 99;
  EXPECT_EQ(p.Search(&c, &n), -23000) << "a department that is gone is no whole-company search";
}

}  // namespace
