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
    calc::SlipMaster dates;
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

// The slip model of a few employees worked by hand: the housing-loan
// deduction with and without the tax limit and its breakdown, the basic
// deduction, and the personal marks of a widow, a minor and a leaver.
TEST(WithholdingSlip, HandWorkedEmployees) {
  enum Mark : unsigned {
    kMinor = 1, kForeigner = 2, kDied = 4, kDisaster = 8, kSelfSpecial = 16, kSelf = 32, kStudent = 64,
    kWidow = 128, kSpecialWidow = 256, kWidower = 512, kSingleParent = 1024, kReformed = 2048
  };
  struct Loan {
    long start, kind;
    int64_t balance;
    bool shown;
  };
  struct Case {
    const char* what;
    long year, sex;
    std::function<void(StNDATINFO&)> set;
    calc::SlipMaster master;
    bool byStart;
    int64_t deduction;
    long loans, listed;
    Loan first, second;
    int64_t possible;
    bool possibleShown, basicShown, basicNone;
    int64_t basic;
    unsigned marks;
    WithholdingSlip::Change change;
  };
  const Case cases[] = {
      // 2024, pay 5,000,000: after the employment deduction (5,000,000 x
      // 20% + 440,000 = 1,440,000) 3,560,000; deductions social insurance
      // 720,000 + life 40,000 + spouse 380,000 + basic 480,000 = 1,620,000;
      // taxable 1,940,000 x 5% = 97,000 computed tax. One loan of
      // 20,000,000 from April 2019 may deduct 1% = 200,000: the tax limits
      // it to 97,000 (the annual tax is 0), and the possible amount is told.
      // The record's deduction says it; the computed tax is not stored.
      // The basic deduction of 480,000 is not written in 2024.
      {"a loan past the tax limit", 2024, 1,
       [](StNDATINFO& r) {
         r.StartHouseDay = 20190401, r.HouseType = 1, r.HouseLoanZandaka = SlipCy(20000000);
         r.HouseLoanKojoKanoKin = SlipCy(200000), r.HouseKojoKin = SlipCy(97000);
         r.KisoKojoKin = SlipCy(480000);
       },
       {}, true, SlipCy(97000), 1, 1, {20190401, 1, SlipCy(20000000), true}, {}, SlipCy(200000), true, false,
       false, SlipCy(480000), kReformed, WithholdingSlip::kNone},
      // 2025, pay 8,000,000: after the employment deduction (8,000,000 x
      // 10% + 1,100,000 = 1,900,000) 6,100,000, whose basic deduction is
      // 630,000 (total income 4,890,001 to 6,550,000), written from 2025.
      // Deductions 1,200,000 + 630,000 = 1,830,000; taxable 4,270,000 x 20%
      // - 427,500 = 426,500. Two loans from May 2022 (15,000,000) and
      // March 2023 (5,000,000) at 0.7% may deduct 105,000 + 35,000 =
      // 140,000, all within the tax: the deduction is 140,000.
      {"two loans within the tax", 2025, 2,
       [](StNDATINFO& r) {
         r.TotalPayTotal = SlipCy(8000000), r.PayIncomeKojogoKin = SlipCy(6100000), r.HonninIncomeKin = SlipCy(6100000);
         r.StartHouseDay = 20220501, r.HouseType = 5, r.HouseLoanZandaka = SlipCy(15000000);
         r.StartHouseDay2 = 20230301, r.HouseType2 = 14, r.HouseLoanZandaka2 = SlipCy(5000000);
         r.HouseLoanKojoKanoKin = SlipCy(140000), r.YearTaxKin = SlipCy(426500), r.HouseKojoKin = SlipCy(140000);
         r.KisoKojoKin = SlipCy(630000);
       },
       {}, true, SlipCy(140000), 2, 2, {20220501, 5, SlipCy(15000000), true}, {20230301, 14, SlipCy(5000000), true},
       SlipCy(140000), true, true, false, SlipCy(630000), kReformed, WithholdingSlip::kNone},
      // 2008, a loan of 10,000,000 begun in 2003 (1% a year for its first
      // six years): 100,000 possible, more than the computed tax of
      // 80,000, which is what was deducted. No basic deduction box yet.
      {"a loan of 2003 past the tax limit", 2008, 1,
       [](StNDATINFO& r) {
         r.StartHouseDay = 20030401, r.HouseType = 1, r.HouseLoanZandaka = SlipCy(10000000);
         r.HouseLoanKojoKanoKin = SlipCy(100000), r.YearTaxKin = SlipCy(80000), r.HouseKojoKin = SlipCy(80000);
       },
       {}, true, SlipCy(80000), 1, 1, {20030401, 1, SlipCy(10000000), true}, {}, SlipCy(100000), true, false, false,
       0, 0, WithholdingSlip::kNone},
      // The same loan's deduction is the record's when no possible amount
      // is left over.
      {"a loan of 2003 within the tax", 2008, 1,
       [](StNDATINFO& r) {
         r.StartHouseDay = 20030401, r.HouseType = 1, r.HouseLoanZandaka = SlipCy(10000000);
         r.YearTaxKin = SlipCy(180000), r.HouseKojoKin = SlipCy(100000);
       },
       {}, true, SlipCy(100000), 1, 1, {20030401, 1, SlipCy(10000000), true}, {}, 0, true, false, false, 0, 0,
       WithholdingSlip::kNone},
      // A loan begun in 1998 is under none of the rules of the box, and its
      // possible amount is not told; with no basic deduction declared the
      // box says 0.
      {"a loan of 1998, no basic deduction", 2024, 1,
       [](StNDATINFO& r) {
         r.StartHouseDay = 19980401, r.HouseType = 4, r.HouseLoanZandaka = SlipCy(5000000);
         r.HouseLoanKojoKanoKin = SlipCy(60000), r.HouseKojoKin = SlipCy(50000);
         r.KisoKojoTeishutsuYN = 1, r.KisoKojoKin = SlipCy(480000);
       },
       {}, false, SlipCy(50000), 1, 1, {19980401, 4, SlipCy(5000000), true}, {}, SlipCy(60000), false, true, true, 0,
       kReformed, WithholdingSlip::kNone},
      // A loan begun with a kind and no balance: one loan, its balance not
      // shown.
      {"a loan without a balance", 2024, 1, [](StNDATINFO& r) { r.StartHouseDay = 20210301, r.HouseType = 3; }, {},
       true, 0, 1, 1, {20210301, 3, 0, false}, {}, 0, true, true, false, 0, kReformed, WithholdingSlip::kNone},
      // A widow (a woman of status 1) on 甲: 寡婦 in 2024; in 2019 the
      // earlier marks, and a woman of status 2 is 特別の寡婦 then, ひとり親
      // from 2020 when adjusted.
      {"a widow", 2024, 2, [](StNDATINFO& r) { r.HonninKubunKafuYN = 1; }, {}, false, 0, 0, 0, {}, {}, 0, false,
       true, false, 0, kWidow | kReformed, WithholdingSlip::kNone},
      {"a special widow of 2019", 2019, 2, [](StNDATINFO& r) { r.HonninKubunKafuYN = 2; }, {}, false, 0, 0, 0, {},
       {}, 0, false, false, false, 0, kSpecialWidow | kSingleParent, WithholdingSlip::kNone},
      {"a single mother of 2020", 2020, 2, [](StNDATINFO& r) { r.HonninKubunKafuYN = 2; }, {}, false, 0, 0, 0, {},
       {}, 0, false, true, false, 0, kSpecialWidow | kSingleParent | kReformed, WithholdingSlip::kNone},
      {"a widower of 2020, not adjusted", 2020, 1,
       [](StNDATINFO& r) { r.HonninKubunKafuYN = 1, r.NenchoType = 0; }, {}, false, 0, 0, 0, {}, {}, 0, false,
       false, false, 0, kWidower | kSingleParent, WithholdingSlip::kNone},
      // A minor working student with a second employer (乙): the marks of
      // the employee need a column; without one the minor stays marked.
      {"a minor student on 乙", 2024, 1,
       [](StNDATINFO& r) { r.ZeihyoType = 2, r.NenchoType = 0, r.MiseinenYN = 1, r.HonninKubunKinroGakuseiYN = 1; },
       {}, false, 0, 0, 0, {}, {}, 0, false, false, false, 0, kMinor | kStudent | kReformed,
       WithholdingSlip::kNone},
      {"a minor student without a column", 2024, 1,
       [](StNDATINFO& r) { r.ZeihyoType = 0, r.MiseinenYN = 1, r.HonninKubunKinroGakuseiYN = 1; }, {}, false, 0, 0,
       0, {}, {}, 0, false, false, false, 0, kMinor | kReformed, WithholdingSlip::kNone},
      // A foreigner, specially disabled, hit by a disaster.
      {"a disabled foreigner", 2024, 1,
       [](StNDATINFO& r) { r.GaikokujinYN = 1, r.HonninKubunShogaiIppanYN = 2, r.SaigaishaYN = 1; }, {}, false, 0,
       0, 0, {}, {}, 0, false, true, false, 0, kForeigner | kSelfSpecial | kDisaster | kReformed,
       WithholdingSlip::kNone},
      // Left on 30 September, died in service, not adjusted: no breakdown
      // nor basic deduction, the leaving and its date.
      {"a leaver who died in service", 2024, 1,
       [](StNDATINFO& r) {
         r.NenchoType = 0, r.ShiboTaishokuYN = 1, r.HonninKubunShogaiIppanYN = 1;
         r.StartHouseDay = 20190401, r.HouseType = 1, r.HouseLoanZandaka = SlipCy(20000000);
       },
       {20240101, 20241231, 20150401, 20240930}, true, 0, 0, 0, {}, {}, 0, false, false, false, 0,
       kDied | kSelf | kReformed, WithholdingSlip::kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StNDATINFO r = SlipRecord();
    c.set(r);
    calc::SlipMaster master = c.master;
    master.sex = c.sex;
    const WithholdingSlip s = calc::ComputeWithholdingSlip(r, c.year, master);
    EXPECT_EQ(s.houseLoanByStart, c.byStart);
    EXPECT_EQ(s.houseLoanDeduction, c.deduction);
    EXPECT_EQ(s.houseLoans, c.loans);
    EXPECT_EQ(s.houseLoansListed, c.listed);
    const Loan want[2] = {c.first, c.second};
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(s.loans[k].start, want[k].start) << k;
      EXPECT_EQ(s.loans[k].kind, want[k].kind) << k;
      EXPECT_EQ(s.loans[k].balance, want[k].balance) << k;
      EXPECT_EQ(s.loans[k].balanceShown, want[k].shown) << k;
    }
    EXPECT_EQ(s.houseLoanPossible, c.possible);
    EXPECT_EQ(s.houseLoanPossibleShown, c.possibleShown);
    EXPECT_EQ(s.basicDeductionShown, c.basicShown);
    EXPECT_EQ(s.basicDeductionNone, c.basicNone);
    if (c.basicShown) EXPECT_EQ(s.basicDeduction, c.basic);
    const unsigned marks = (s.minor ? kMinor : 0) | (s.foreigner ? kForeigner : 0) | (s.diedInService ? kDied : 0) |
                           (s.disaster ? kDisaster : 0) | (s.selfSpecialDisabled ? kSelfSpecial : 0) |
                           (s.selfDisabled ? kSelf : 0) | (s.workingStudent ? kStudent : 0) |
                           (s.widow ? kWidow : 0) | (s.specialWidow ? kSpecialWidow : 0) |
                           (s.widower ? kWidower : 0) | (s.singleParent ? kSingleParent : 0) |
                           (s.reformedWidowMarks ? kReformed : 0);
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(s.change, c.change);
    if (c.change == WithholdingSlip::kLeft) EXPECT_EQ(s.changeDate, 20240930);
  }
  EXPECT_EQ(calc::SlipHouseLoanCount(StNDATINFO{}), 0);
}

}  // namespace
