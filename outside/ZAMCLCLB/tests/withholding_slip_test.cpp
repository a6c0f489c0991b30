// The withholding slip's values from a year-end record, against the slip's
// rules worked by hand: the spouse marks, the disabled counts with a
// disabled spouse, elderly dependants, and a hire or leaving in the year.
#include <gtest/gtest.h>

#include <functional>

#include "TblRecords.h"
#include "WithholdingSlip.h"

using calc::WithholdingSlip;

namespace {

constexpr int64_t SlipCy(int64_t y) { return y * 10000; }

// Column 甲, adjusted, 5,000,000 pay, own income 3,560,000.
StNDATINFO SlipRecord() {
  StNDATINFO r{};
  r.ZeihyoType = 1;
  r.NenchoType = 1;
  r.ShinkokushoTeishutsuYN = 1;
  r.TotalPayTotal = SlipCy(5000000);
  r.PayIncomeKojogoKin = SlipCy(3560000);
  r.HonninIncomeKin = SlipCy(3560000);
  return r;
}

struct SlipCase {
  const char* what;
  long year;
  std::function<void(StNDATINFO&)> set;
  bool main, secondary, elderlySpouse, disabledSpouse;
  long special, coResident, other;
  long elderly, elderlyCoResident, general;
};

TEST(WithholdingSlip, SpouseAndDependantsByCase) {
  const SlipCase cases[] = {
      // A deduction spouse (kind 1) checked 同居特別障害者, one co-resident
      // special disabled general dependant, one other special disabled
      // and two disabled: 内 = 1 dependant + the spouse = 2; 特別 = 1
      // co-resident + 1 other = 2 (the spouse goes in 内 only from 2018);
      // その他 2; general dependants 0 + 1 co-resident disabled = 1.
      {"disabled deduction spouse", 2024,
       [](StNDATINFO& r) {
         r.HaiguushaKojoType = 1, r.HaiguushaShogaisha = 1, r.DokyoTokushoIppanCount = 1;
         r.ShogaiTokubetsuCount = 1, r.ShogaiIppanCount = 2;
       },
       true, false, false, true, 2, 2, 2, 0, 0, 1},
      // A spouse of the same livelihood only (kind 4) is no deduction
      // spouse, but her disability still counts: 内 1, 特別 0.
      {"disabled spouse of the same livelihood", 2024,
       [](StNDATINFO& r) { r.HaiguushaKojoType = 4, r.HaiguushaShogaisha = 1; }, false, false, false, true, 0, 1,
       0, 0, 0, 0},
      // Kind 2 (a withholding deduction spouse earning above the deduction
      // spouse's limit) is not of the same livelihood: not counted, and
      // when adjusted not marked either.
      {"disabled spouse above the livelihood limit", 2024,
       [](StNDATINFO& r) { r.HaiguushaKojoType = 2, r.HaiguushaShogaisha = 1; }, false, false, false, false, 0, 0,
       0, 0, 0, 0},
      // The special disabled spouse category (4: elderly and disabled)
      // marks the spouse as disabled too, and as elderly.
      {"elderly disabled spouse category", 2024, [](StNDATINFO& r) { r.HaiguushaKojoType = 1, r.HaiguushaType = 4; },
       true, false, true, true, 0, 1, 0, 0, 0, 0},
      // 2017: the category alone (3) says it, and the spouse is in 特別 as
      // well as in 内: 1 and 1.
      {"2017 disabled spouse category", 2017, [](StNDATINFO& r) { r.HaiguushaType = 3; }, false, false, false, true,
       1, 1, 0, 0, 0, 0},
      // Elderly dependants: a co-resident parent, a co-resident special
      // disabled parent and two others: 老人 4, of which co-resident 2; the
      // disabled parent is 特別 1 and 内 1.
      {"elderly dependants", 2024,
       [](StNDATINFO& r) {
         r.FuyoDokyoRoshinCount = 1, r.DokyoTokushoDokyoRosinCount = 1, r.FuyoNotDokyoRosinCount = 2;
       },
       false, false, false, false, 1, 1, 0, 4, 2, 0},
      // Not adjusted (乙 withheld monthly under 甲): kind 2 is a withholding
      // deduction spouse within 9,000,000, marked; an elderly one is not
      // 老人, which takes a deduction spouse (kind 1).
      {"not adjusted, kind 2 elderly", 2024,
       [](StNDATINFO& r) { r.NenchoType = 0, r.HaiguushaKojoType = 2, r.HaiguushaType = 2; }, true, false, false,
       false, 0, 0, 0, 0, 0, 0},
      {"not adjusted, kind 1 elderly", 2024,
       [](StNDATINFO& r) { r.NenchoType = 0, r.HaiguushaKojoType = 1, r.HaiguushaType = 2; }, true, false, true,
       false, 0, 0, 0, 0, 0, 0},
      {"not adjusted, own income 9,000,001", 2024,
       [](StNDATINFO& r) { r.NenchoType = 0, r.HaiguushaKojoType = 1, r.HonninIncomeKin = SlipCy(9000001); }, false,
       false, false, false, 0, 0, 0, 0, 0, 0},
      // Adjusted: own income up to 10,000,000 keeps kind 3 marked.
      {"adjusted kind 3 at 10,000,000", 2024,
       [](StNDATINFO& r) { r.HaiguushaKojoType = 3, r.HonninIncomeKin = SlipCy(10000000); }, true, false, false, false,
       0, 0, 0, 0, 0, 0},
      {"adjusted kind 1 at 10,000,001", 2024,
       [](StNDATINFO& r) { r.HaiguushaKojoType = 1, r.HonninIncomeKin = SlipCy(10000001); }, false, false, false,
       false, 0, 0, 0, 0, 0, 0},
      // Column 乙 with the declaration: the secondary mark, elderly with
      // kind 1; one special dependant who is co-resident special disabled.
      {"secondary column", 2024,
       [](StNDATINFO& r) {
         r.ZeihyoType = 2, r.NenchoType = 0, r.HaiguushaKojoType = 1, r.HaiguushaType = 2;
         r.DokyoTokushoTokuteiCount = 1;
       },
       false, true, true, false, 1, 1, 0, 0, 0, 0},
  };
  for (const SlipCase& c : cases) {
    SCOPED_TRACE(c.what);
    StNDATINFO r = SlipRecord();
    c.set(r);
    const WithholdingSlip s = calc::ComputeWithholdingSlip(r, c.year, {});
    EXPECT_EQ(s.spouseMain, c.main);
    EXPECT_EQ(s.spouseSecondary, c.secondary);
    EXPECT_EQ(s.spouseElderly, c.elderlySpouse);
    EXPECT_EQ(s.spouseSpecialDisabled, c.disabledSpouse);
    EXPECT_EQ(s.specialDisabled, c.special);
    EXPECT_EQ(s.specialCoResident, c.coResident);
    EXPECT_EQ(s.otherDisabled, c.other);
    EXPECT_EQ(s.elderly, c.elderly);
    EXPECT_EQ(s.elderlyCoResident, c.elderlyCoResident);
    EXPECT_EQ(s.general, c.general);
  }
}

// Columns, the adjustment's pay limit, income after the income adjustment
// deduction (from 2020), social insurance and the spouse deduction.
TEST(WithholdingSlip, ColumnsAndAmounts) {
  StNDATINFO r = SlipRecord();
  r.ShotokuChoseiKojoKin = SlipCy(150000);
  r.TotalShahoKin = SlipCy(720000), r.SinkokuShahoKin = SlipCy(30000), r.ShokiboKyosaiKin = SlipCy(60000);
  r.TotalShahoShokiboKin = SlipCy(10000);
  r.HaiguushaKojoKin = SlipCy(380000);
  WithholdingSlip s = calc::ComputeWithholdingSlip(r, 2024, {});
  EXPECT_TRUE(s.adjusted && s.column1 && s.countsShown && s.spouseDeductionShown);
  EXPECT_EQ(s.income, SlipCy(3410000));                    // 3,560,000 - 150,000
  EXPECT_EQ(s.socialInsurance, SlipCy(810000));            // 720,000 + 30,000 + 60,000
  EXPECT_EQ(s.smallEnterprise, SlipCy(70000));             // 10,000 + 60,000
  EXPECT_EQ(s.spouseDeduction, SlipCy(380000));
  EXPECT_EQ(calc::ComputeWithholdingSlip(r, 2019, {}).income, SlipCy(3560000));  // no adjustment deduction yet
  r.TotalPayTotal = SlipCy(20000001);
  s = calc::ComputeWithholdingSlip(r, 2024, {});
  EXPECT_FALSE(s.adjusted);
  EXPECT_EQ(s.socialInsurance, SlipCy(720000));
  EXPECT_EQ(s.smallEnterprise, SlipCy(10000));
  // 乙 without the declaration shows no counts.
  r = SlipRecord();
  r.ZeihyoType = 2;
  r.ShinkokushoTeishutsuYN = 0;
  s = calc::ComputeWithholdingSlip(r, 2024, {});
  EXPECT_TRUE(s.column2 && s.anyColumn);
  EXPECT_FALSE(s.declared || s.countsShown || s.adjusted);
}

// 特定親族 from 2025: 2025 only on an adjusted slip (both kinds); after
// 2025 a slip that is not adjusted counts the first kind alone.
TEST(WithholdingSlip, SpecificRelatives) {
  struct {
    long year;
    long nencho;
    bool shown;
    long count;
  } cases[] = {{2025, 1, true, 3}, {2025, 0, false, 3}, {2026, 1, true, 3}, {2026, 0, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year * 10 + c.nencho);
    StNDATINFO r = SlipRecord();
    r.NenchoType = c.nencho;
    r.FuyoTokuteiShinzokuCount1 = 1, r.FuyoTokuteiShinzokuCount2 = 2;
    const WithholdingSlip s = calc::ComputeWithholdingSlip(r, c.year, {});
    EXPECT_EQ(s.relativesShown, c.shown);
    EXPECT_EQ(s.relatives, c.count);
    EXPECT_FALSE(s.relativesSecondaryShown);
  }
}

// Hired or left in the year: leaving counts from the window's start to 31
// December, a hire within the window; leaving comes first.
TEST(WithholdingSlip, HireAndLeavingInTheYear) {
  struct {
    const char* what;
    calc::SlipDates dates;
    WithholdingSlip::Change change;
    long date;
  } cases[] = {
      {"hired in April", {20240101, 20241231, 20240401, 0}, WithholdingSlip::kHired, 20240401},
      {"hired the year before", {20240101, 20241231, 20231001, 0}, WithholdingSlip::kNone, 0},
      {"hired and left", {20240101, 20241231, 20240401, 20240930}, WithholdingSlip::kLeft, 20240930},
      {"leaves next year", {20240101, 20241231, 20240401, 20250110}, WithholdingSlip::kHired, 20240401},
      // A window of December to November: a hire of 15 December of the
      // year before is in it; leaving on 20 December after its end still
      // lies in the year.
      {"window from December", {20231201, 20241130, 20231215, 0}, WithholdingSlip::kHired, 20231215},
      {"left after the window", {20231201, 20241130, 0, 20241220}, WithholdingSlip::kLeft, 20241220},
      {"hired after the window", {20231201, 20241130, 20241215, 0}, WithholdingSlip::kNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WithholdingSlip s = calc::ComputeWithholdingSlip(SlipRecord(), 2024, c.dates);
    EXPECT_EQ(s.change, c.change);
    EXPECT_EQ(s.changeDate, c.date);
  }
}

}  // namespace
