// The official rates of a date as the premium summary's dialog asks them:
// employment insurance of the three business kinds, workers' accident
// insurance by business type and the general contribution, each against
// the published tables (per 1000 of the wages, in parts per million here).
#include <gtest/gtest.h>

#include "ClGetTableInfo.h"
#include "win/globalmem.h"

namespace {

TEST(GetTableInfo, EmploymentRatesOfTheThreeKindsByDate) {
  ClGetTableInfo t;
  // Fiscal 2024: general 6 + 9.5, agriculture etc. 7 + 10.5, construction
  // 7 + 11.5; fiscal 2025: 5.5 + 9, 6.5 + 10, 6.5 + 11.
  struct {
    long date;
    StKOYO want;
  } cases[] = {{20250301, {6000, 9500, 7000, 10500, 7000, 11500}},
               {20250401, {5500, 9000, 6500, 10000, 6500, 11000}}};
  for (const auto& c : cases) {
    StKOYO k{};
    ASSERT_EQ(t.GetKoyoRate(&k, c.date), 0) << c.date;
    EXPECT_EQ(+k.GeneralShain, +c.want.GeneralShain) << c.date;
    EXPECT_EQ(+k.GeneralCompany, +c.want.GeneralCompany) << c.date;
    EXPECT_EQ(+k.NorinShain, +c.want.NorinShain) << c.date;
    EXPECT_EQ(+k.NorinCompany, +c.want.NorinCompany) << c.date;
    EXPECT_EQ(+k.KensetsuShain, +c.want.KensetsuShain) << c.date;
    EXPECT_EQ(+k.KensetsuCompany, +c.want.KensetsuCompany) << c.date;
  }
  StKOYO k{};
  EXPECT_LT(t.GetKoyoRate(&k, 20230331), 0) << "before the first version";
  EXPECT_LT(t.GetKoyoRate(nullptr, 20250401), 0);
}

TEST(GetTableInfo, AccidentRateOfABusinessTypeByDate) {
  ClGetTableInfo t;
  // その他の各種事業 (94): 3/1000 in both tables; 林業 (02): 60 -> 52.
  struct {
    int32_t type;
    long date;
    int32_t from, rate;
  } cases[] = {{94, 20250301, 20240401, 3000}, {94, 20250401, 20240401, 3000}, {94, 20240331, 20210401, 3000},
               {2, 20240331, 20210401, 60000}, {2, 20240401, 20240401, 52000}};
  for (const auto& c : cases) {
    StROUHO r{};
    r.JigyoKind = c.type;
    ASSERT_EQ(t.GetRosaiRate(&r, c.date), 0) << c.type << " " << c.date;
    EXPECT_EQ(+r.StartYMD, c.from) << c.type << " " << c.date;
    EXPECT_EQ(+r.Rate, +c.rate) << c.type << " " << c.date;
    EXPECT_EQ(+r.JigyoKind, +c.type);
  }
  StROUHO r{};
  r.JigyoKind = 94;
  EXPECT_LT(t.GetRosaiRate(&r, 20210331), 0) << "before the first version";
  r.JigyoKind = 1;
  EXPECT_LT(t.GetRosaiRate(&r, 20250401), 0) << "no business type 01";
}

TEST(GetTableInfo, GeneralContributionIsTheLastRecordsRate) {
  ClGetTableInfo t;
  struct {
    long date, count;
    int32_t rate;
  } cases[] = {{20140331, 1, 50}, {20140401, 2, 20}, {20250301, 2, 20}, {20070401, 1, 50}, {20070331, 0, 0}};
  for (const auto& c : cases) {
    HGLOBAL block = reinterpret_cast<HGLOBAL>(1);
    long count = -1;
    ASSERT_EQ(t.GetRipaInfo(&block, c.date, &count), 0) << c.date;
    EXPECT_EQ(count, +c.count) << c.date;
    if (!count) {
      EXPECT_EQ(block, nullptr);
      continue;
    }
    ASSERT_NE(block, nullptr);
    const auto* r = static_cast<const StRIPA*>(GlobalLock(block));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(+r[count - 1].Rate, +c.rate) << c.date;
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

}  // namespace

TEST(GetTableInfo, InsuranceSharesOfTheBuiltInTables) {
  ClGetTableInfo t;
  // Tokyo association care rate 15.9/1000 from March 2025, 16.2/1000 from
  // March 2026, half each; pension 183/1000 half each since 2017, the
  // child-care contribution 3.6/1000 since April 2020.
  struct {
    long date;
    StHOKENRATE care, pension;
    int32_t child;
  } cases[] = {{20251201, {7950, 7950, 7950, 7950}, {91500, 91500, 91500, 91500}, 3600},
               {20260301, {8100, 8100, 8100, 8100}, {91500, 91500, 91500, 91500}, 3600}};
  for (const auto& c : cases) {
    StHOKENRATE care{}, pension{}, fund{1, 1, 1, 1};
    int32_t child = -1;
    ASSERT_EQ(t.GetKaigoRate(&care, c.date), 0) << c.date;
    ASSERT_EQ(t.GetKoseiRate(&pension, c.date), 0) << c.date;
    ASSERT_EQ(t.GetKikinRate(&fund, c.date), 0) << c.date;
    ASSERT_EQ(t.GetJidoteateRate(&child, c.date), 0) << c.date;
    EXPECT_EQ(std::memcmp(&care, &c.care, sizeof care), 0) << c.date << " care " << care.PayShain;
    EXPECT_EQ(std::memcmp(&pension, &c.pension, sizeof pension), 0) << c.date << " pension " << pension.PayShain;
    EXPECT_EQ(+fund.PayShain + fund.PayCompany + fund.BonusShain + fund.BonusCompany, 0);
    EXPECT_EQ(child, c.child);
  }
  StHOKENRATE r{};
  int32_t child = 0;
  EXPECT_LT(t.GetKaigoRate(&r, 20240229), 0) << "before the association's first version";
  EXPECT_LT(t.GetKoseiRate(&r, 20160930), 0);
  EXPECT_LT(t.GetJidoteateRate(&child, 20160930), 0);
  EXPECT_LT(t.GetKaigoRate(nullptr, 20260301), 0);
  EXPECT_LT(t.GetJidoteateRate(nullptr, 20260301), 0);
}
