// Withholding on bonuses and the premiums of a bonus, against amounts
// worked out by hand from the published tables and rates.
#include <gtest/gtest.h>

#include "CalcRules.h"

using namespace calc;

namespace {

struct TaxCase {
  const char* what;
  Yen bonus, prev;
  int deps;
  TaxColumn col;
  int period;
  Yen tax;
  bool monthly;
  int32_t rate;
};

TEST(BonusTax, RateAndMonthlyTableMethods) {
  const TaxCase cases[] = {
      // 600,000 x 8.168% (previous month 300,000, no dependants)
      {"rate", 600000, 300000, 0, TaxColumn::Kou, 6, 49008, false, 81680},
      {"rate otsu", 600000, 300000, 0, TaxColumn::Otsu, 6, 183780, false, 306300},
      // exactly ten times the previous month stays with the rate table
      {"ten times", 600000, 60000, 0, TaxColumn::Kou, 6, 0, false, 0},
      // no pay last month: 1,200,000 / 6 = 200,000 -> 4,340 x 6
      {"no previous", 1200000, 0, 0, TaxColumn::Kou, 6, 26040, true, 0},
      {"no previous 2 deps", 1200000, 0, 2, TaxColumn::Kou, 6, 6600, true, 0},
      {"no previous otsu", 1200000, 0, 0, TaxColumn::Otsu, 6, 118200, true, 0},
      // 乙 with two dependants declared for the secondary pay: (19,700 - 2 x 1,610) x 6
      {"no previous otsu 2 declared", 1200000, 0, 2, TaxColumn::Otsu, 6, 98880, true, 0},
      // the 乙 rate table has no dependant columns: 600,000 x 30.63% either way
      {"rate otsu 2 declared", 600000, 300000, 2, TaxColumn::Otsu, 6, 183780, false, 306300},
      // a period of six months: 3,000,000 / 6 = 500,000 -> 28,190 x 6
      {"six months", 3000000, 0, 0, TaxColumn::Kou, 6, 169140, true, 0},
      // period above six months: 3,000,000 / 12 = 250,000 -> 6,110 x 12
      {"twelve", 3000000, 0, 0, TaxColumn::Kou, 7, 73320, true, 0},
      // above ten times: 1,350,000 / 6 + 125,000 = 350,000 -> (11,730 - 1,190) x 6
      {"above ten times", 1350000, 125000, 0, TaxColumn::Kou, 6, 63240, true, 0},
      {"above ten times, no tax last month", 1500000, 100000, 0, TaxColumn::Kou, 6, 70380, true, 0},
  };
  for (const auto& c : cases) {
    BonusTax t;
    ASSERT_EQ(BonusTaxOf(20260610, c.bonus, c.prev, c.deps, c.col, c.period, &t), kCalcOk) << c.what;
    EXPECT_EQ(t.tax, c.tax) << c.what;
    EXPECT_EQ(t.monthlyMethod, c.monthly) << c.what;
    EXPECT_EQ(t.ratePpm, +c.rate) << c.what;
  }
}

// The data hold the bonus rate table of 2020 and the monthly tables of
// 2020 and 2026: a bonus of 2026 is taxed by the older rates, and said so.
TEST(BonusTax, ABonusUnderANewerMonthlyTableIsKnownToBeTaxedByTheOlderRates) {
  const struct {
    int32_t date, behind;
  } cases[] = {{20191231, 0}, {20200101, 0}, {20251231, 0}, {20260101, 20200101}, {20261210, 20200101}, {2026, 0}};
  for (const auto& c : cases) EXPECT_EQ(BonusTableBehind(c.date), c.behind) << c.date;
}

TEST(BonusTax, BadAmountsAndDatesAreErrors) {
  BonusTax t;
  EXPECT_EQ(BonusTaxOf(20260610, -1, 300000, 0, TaxColumn::Kou, 6, &t), kCalcOutOfRange);
  EXPECT_EQ(BonusTaxOf(20260610, 600000, -1, 0, TaxColumn::Kou, 6, &t), kCalcOutOfRange);
  EXPECT_EQ(BonusTaxOf(20260610, kMaxAmount + 1, 300000, 0, TaxColumn::Kou, 6, &t), kCalcOutOfRange);
  EXPECT_EQ(BonusTaxOf(20191231, 600000, 300000, 0, TaxColumn::Kou, 6, &t), kCalcNoVersion);
  EXPECT_EQ(BonusTaxOf(20191231, 600000, 0, 0, TaxColumn::Kou, 6, &t), kCalcNoVersion);
  // the largest bonus still computes without wrapping
  ASSERT_EQ(BonusTaxOf(20260610, kMaxAmount, 0, 0, TaxColumn::Kou, 6, &t), kCalcOk);
  EXPECT_GT(t.tax, kMaxAmount / 3);
}

TEST(Premiums, RoundingOfTheEmployeeShare) {
  struct {
    Yen amount;
    int32_t rate, share;
    Rounding r;
    Yen want;
  } cases[] = {
      {1, 500000, 1000000, Rounding::HalfDown, 0},  // 50 sen down
      {51, 10000, 1000000, Rounding::HalfDown, 1},  // 51 sen up
      {1, 500000, 1000000, Rounding::HalfUp, 1},
      {49, 10000, 1000000, Rounding::HalfUp, 0},
      {51, 10000, 1000000, Rounding::Down, 0},
      {1, 10000, 1000000, Rounding::Up, 1},
      {730000, 98500, 500000, Rounding::HalfDown, 35952},  // 35,952.50
      {500500, 5500, 1000000, Rounding::HalfDown, 2753},   // 2,752.75
  };
  for (const auto& c : cases) EXPECT_EQ(Share(c.amount, c.rate, c.share, c.r), c.want) << c.amount;
}

TEST(Premiums, CareInsuranceByTheDayBeforeTheBirthday) {
  struct {
    int32_t birth, pay;
    bool care;
  } cases[] = {
      {19860620, 20260531, false}, {19860620, 20260610, true},  // turns 40 on 06-19
      {19860701, 20260610, true},                               // day before is 06-30
      {19860801, 20260630, false}, {19860801, 20260731, true},
      {19610620, 20260531, true},  {19610620, 20260610, false},  // 65: lost in June
      {19610701, 20260610, false}, {19610701, 20260531, true},
      {19860101, 20251210, true},  // day before is 2025-12-31
      {19880229, 20280215, true},  {19880229, 20280131, false},  // 40 on 2028-02-28
  };
  for (const auto& c : cases) EXPECT_EQ(CareInsured(c.birth, c.pay), c.care) << c.birth << " " << c.pay;
}

TEST(Premiums, CapsAndFiscalYear) {
  EXPECT_EQ(StandardBonus(500999), 500000);
  EXPECT_EQ(StandardBonus(999), 0);
  EXPECT_EQ(HealthStandardBonus(1000000, 5000000), 730000);
  EXPECT_EQ(HealthStandardBonus(1000000, 5730000), 0);
  EXPECT_EQ(HealthStandardBonus(1000000, 6000000), 0);
  EXPECT_EQ(PensionStandardBonus(2000000, 0), 1500000);
  EXPECT_EQ(PensionStandardBonus(1000000, 1000000), 500000);
  EXPECT_EQ(FiscalYearStart(20260331), 20250401);
  EXPECT_EQ(FiscalYearStart(20260401), 20260401);
  EXPECT_EQ(FiscalYearStart(20261210), 20260401);
}

BonusPremiumInput Input(int32_t pay, int32_t birth, Yen amount) {
  BonusPremiumInput in;
  in.payDate = pay;
  in.birthDate = birth;
  in.amount = in.labourAmount = amount;
  EXPECT_EQ(StatutoryRates("kyokai-tokyo", EmploymentKind::General, pay, &in), kCalcOk);
  return in;
}

// Kyokai Tokyo from 2026-04: health 9.85%, care 1.62%, child support 0.23%;
// pension 18.3% and child care 0.36%; employment from 2026-04 0.5% / 0.85%.
TEST(Premiums, OneBonusUnderAndOver40) {
  struct {
    const char* what;
    int32_t birth;
    Yen care, careCo;
  } cases[] = {{"under 40", 19900101, 0, 0}, {"over 40", 19800101, 4050, 4050}};
  for (const auto& c : cases) {
    BonusPremiums p;
    ASSERT_EQ(BonusPremiumsOf(Input(20260630, c.birth, 500500), &p), kCalcOk);
    EXPECT_EQ(p.standard, 500000) << c.what;
    EXPECT_EQ(p.health, 24625) << c.what;
    EXPECT_EQ(p.healthCo, 24625) << c.what;
    EXPECT_EQ(p.care, c.care) << c.what;
    EXPECT_EQ(p.careCo, c.careCo) << c.what;
    EXPECT_EQ(p.child, 575) << c.what;
    EXPECT_EQ(p.childCo, 575) << c.what;
    EXPECT_EQ(p.pension, 45750) << c.what;
    EXPECT_EQ(p.pensionCo, 45750) << c.what;
    EXPECT_EQ(p.childcareCo, 1800) << c.what;
    EXPECT_EQ(p.employment, 2502) << c.what;    // 2,502.50: 50 sen down
    EXPECT_EQ(p.employmentCo, 4254) << c.what;  // 4,254.25 cut
  }
}

TEST(Premiums, PensionCapAndChildSupportDate) {
  BonusPremiums p;
  ASSERT_EQ(BonusPremiumsOf(Input(20260630, 19900101, 2000000), &p), kCalcOk);
  EXPECT_EQ(p.pensionStandard, 1500000);
  EXPECT_EQ(p.pension, 137250);
  EXPECT_EQ(p.healthStandard, 2000000);
  EXPECT_EQ(p.health, 98500);
  // March 2026: no child-support contribution, even with the April rate given
  BonusPremiumInput in = Input(20260315, 19900101, 500000);
  in.childRate = {1150, 1150};
  ASSERT_EQ(BonusPremiumsOf(in, &p), kCalcOk);
  EXPECT_EQ(p.child, 0);
  EXPECT_EQ(p.childCo, 0);
  EXPECT_EQ(p.health, 24625);
}

// Two bonuses in one fiscal year: 5,000,000 in July, 1,000,000 in December
// leaves 730,000 for health insurance; pension takes each bonus to its cap.
TEST(Premiums, HealthAnnualCapAcrossTwoBonuses) {
  BonusPremiums first, second;
  ASSERT_EQ(BonusPremiumsOf(Input(20260710, 19900101, 5000000), &first), kCalcOk);
  EXPECT_EQ(first.healthStandard, 5000000);
  EXPECT_EQ(first.pensionStandard, 1500000);
  BonusPremiumInput in = Input(20261210, 19900101, 1000000);
  in.earlierHealthStandard = first.healthStandard;
  ASSERT_EQ(BonusPremiumsOf(in, &second), kCalcOk);
  EXPECT_EQ(second.healthStandard, 730000);
  EXPECT_EQ(second.health, 35952);    // 35,952.50: 50 sen down
  EXPECT_EQ(second.healthCo, 35953);  // the rest of 71,905
  // Health and the contribution as one premium: 730,000 x 10.08 % / 2 =
  // 36,792.00, so the contribution is 36,792 - 35,952 = 840 (alone it would
  // be 839.50); the company's 73,584 - 36,792 less its health 35,953.
  EXPECT_EQ(second.child, 840);
  EXPECT_EQ(second.childCo, 839);
  EXPECT_EQ(second.pensionStandard, 1000000);
}

TEST(Premiums, NotInsuredAndBadInput) {
  BonusPremiumInput in = Input(20260630, 19800101, 500000);
  in.health = in.pension = in.employment = false;
  BonusPremiums p;
  ASSERT_EQ(BonusPremiumsOf(in, &p), kCalcOk);
  EXPECT_EQ(p.health + p.care + p.child + p.pension + p.employment + p.healthCo + p.pensionCo, 0);
  in.amount = -1;
  EXPECT_EQ(BonusPremiumsOf(in, &p), kCalcOutOfRange);
  in.amount = kMaxAmount + 1;
  EXPECT_EQ(BonusPremiumsOf(in, &p), kCalcOutOfRange);
}

}  // namespace

// Standard monthly remuneration: the grade whose lower limit the pay
// reaches (health table of 2016-04, pension table of 2020-09).
TEST(MonthlyPremiums, GradesAtTheirLimits) {
  struct Case {
    const char* table;
    int32_t date;
    calc::Yen pay;
    int32_t grade;
    calc::Yen amount;
  } cases[] = {
      {"health", 20250625, 0, 1, 58000},          {"health", 20250625, 62999, 1, 58000},
      {"health", 20250625, 63000, 2, 68000},      {"health", 20250625, 295000, 22, 300000},
      {"health", 20250625, 1355000, 50, 1390000}, {"health", 20250625, 9000000, 50, 1390000},
      {"pension", 20250625, 92999, 1, 88000},     {"pension", 20250625, 93000, 2, 98000},
      {"pension", 20250625, 295000, 19, 300000},  {"pension", 20250625, 635000, 32, 650000},
      {"pension", 20200825, 635000, 31, 620000},  // before the 32nd grade
  };
  for (const Case& c : cases) {
    calc::Grade g;
    ASSERT_EQ(calc::StandardMonthly(c.table, c.date, c.pay, &g), calc::kCalcOk) << c.table << " " << c.pay;
    EXPECT_EQ(g.grade, c.grade) << c.table << " " << c.pay << " on " << c.date;
    EXPECT_EQ(+g.amount, +c.amount) << c.table << " " << c.pay << " on " << c.date;
  }
  calc::Grade g;
  EXPECT_EQ(calc::StandardMonthly("health", 20150101, 300000, &g), calc::kCalcNoVersion);
  EXPECT_EQ(calc::StandardMonthly("dental", 20250625, 300000, &g), calc::kCalcNoVersion);
  EXPECT_EQ(calc::StandardMonthly("health", 20250625, -1, &g), calc::kCalcOutOfRange);
}

// One month of 295,000 yen plus 25,000 commuting, age 45, Kyokai Tokyo,
// paid 2025-06-25: health 9.91 % and care 1.59 % of the 300,000 grade,
// half each: 14,865 and 2,385; pension 18.3 %, half: 27,450; employment
// 5.5/1000 of the 320,000 wages: 1,760 (company 9/1000: 2,880). The
// company pays the whole premium cut to the yen less the employee's share:
// health 29,730 - 14,865.
TEST(MonthlyPremiums, OneMonthByHand) {
  calc::BonusPremiumInput in;
  ASSERT_EQ(calc::StatutoryRates("kyokai-tokyo", calc::EmploymentKind::General, 20250625, &in), calc::kCalcOk);
  in.payDate = 20250625;
  in.birthDate = 19800301;
  in.labourAmount = 320000;
  calc::BonusPremiums p;
  ASSERT_EQ(calc::MonthlyPremiumsOf(in, 300000, 300000, &p), calc::kCalcOk);
  EXPECT_EQ(p.health, 14865);
  EXPECT_EQ(p.healthCo, 14865);
  EXPECT_TRUE(p.careInsured);
  EXPECT_EQ(p.care, 2385);
  EXPECT_EQ(p.child, 0);
  EXPECT_EQ(p.pension, 27450);
  EXPECT_EQ(p.employment, 1760);
  EXPECT_EQ(p.employmentCo, 2880);
  // May 2026 (age 46): the child-support contribution of 0.23 %, half of
  // 300,000 x 0.0023 = 345; health 9.85 %: 14,775; employment still 5.5/1000
  // in this table: 1,760.
  ASSERT_EQ(calc::StatutoryRates("kyokai-tokyo", calc::EmploymentKind::General, 20260525, &in), calc::kCalcOk);
  in.payDate = 20260525;
  ASSERT_EQ(calc::MonthlyPremiumsOf(in, 300000, 300000, &p), calc::kCalcOk);
  EXPECT_EQ(p.health, 14775);
  EXPECT_EQ(p.child, 345);
  // Not insured: nothing; a bad date or amount: an error.
  in.health = in.pension = in.employment = false;
  ASSERT_EQ(calc::MonthlyPremiumsOf(in, 300000, 300000, &p), calc::kCalcOk);
  EXPECT_EQ(p.health + p.care + p.child + p.pension + p.employment, 0);
  in.payDate = 20260230;
  EXPECT_EQ(calc::MonthlyPremiumsOf(in, 300000, 300000, &p), calc::kCalcBadInput);
  in.payDate = 20260525;
  EXPECT_EQ(calc::MonthlyPremiumsOf(in, -5, 300000, &p), calc::kCalcOutOfRange);
}
