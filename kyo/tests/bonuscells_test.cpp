// The bonus slip's cell texts on one employee's blocks held in memory: the
// rates, the standard bonus amount under the zero rules, the health
// insurance breakdown on KF211, a time row, the rounding and transfer
// totals on a form stock and on the A4 list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ClBonusSlipCells.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "win/codepage.h"
#include "win/globalmem.h"

namespace {

constexpr int64_t kBonusCellsYen = 10000;  // currency units a yen

template <class R>
HGLOBAL BonusCellsBlock(const R* rows, size_t n) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n * sizeof(R));
  std::memcpy(GlobalLock(h), rows, n * sizeof(R));
  GlobalUnlock(h);
  return h;
}

class BonusCells : public ::testing::Test {
 protected:
  void SetUp() override {
    head_.ShoriYearCount = 202406, head_.ShainID = 1, head_.CreateYMD = 45000;
    head_.TaxRate = 40840;  // 4.084 %, in millionths as the bonus calculation stores it
    head_.PrevPaidTaxTaishou = 300000 * kBonusCellsYen;
    head_.TaxTaishou = 500000 * kBonusCellsYen;
    head_.IncomeTaxJisitu = 20420 * kBonusCellsYen;
    head_.KenpoKinShain = 24950 * kBonusCellsYen;
    head_.HealthBaseKinShain = 20000 * kBonusCellsYen, head_.HealthSpecKinShain = 4950 * kBonusCellsYen;
    head_.PrevHasuKin = 12 * kBonusCellsYen, head_.CurrentHasuKin = 34 * kBonusCellsYen;
    head_.FurikomiKin1 = 448150 * kBonusCellsYen;
    master_.ShainID = 1;
    comp_.KenpoPayFutanRateShain = 9980;  // the pay's rate, never the bonus's
    cells_.payDate = 20240710;
    StBKININFO k{};
    k.ShoriYearCount = 202406, k.ShainId = 1, k.ItemKind = 6, k.TimeCount = 45150;  // 451.5 minutes
    std::snprintf(k.KintaiId, sizeof k.KintaiId, "%s", "24002");
    std::snprintf(k.ItemName, sizeof k.ItemName, "%s", "残業時間");
    kintai_ = k;
  }
  void TearDown() override { Free(); }
  void Free() {
    for (HGLOBAL* h : {&cells_.hHead, &cells_.hMaster, &cells_.hKintai, &cells_.hBank})
      if (*h) GlobalFree(*h), *h = nullptr;
  }
  // The blocks of the current header, master, time row and `banks` rows.
  void Make(const StBBNKINFO* banks = nullptr, long bankCount = 0) {
    Free();
    cells_.hHead = BonusCellsBlock(&head_, 1);
    cells_.hMaster = BonusCellsBlock(&master_, 1);
    cells_.hKintai = BonusCellsBlock(&kintai_, 1);
    cells_.nKintai = 1;
    if (bankCount) cells_.hBank = BonusCellsBlock(banks, static_cast<size_t>(bankCount));
    cells_.nBank = bankCount;
    cells_.comp = &comp_;
  }
  std::string Etc(const char* code, long zero, long layoutType, long a4) {
    StPBPRNSTATE st{};
    st.nKingakuPrintYN = static_cast<int32_t>(zero);
    char n[64], v[64];
    cells_.Etc(&st, n, v, code, layoutType, a4);
    return wp::Cp932ToUtf8(std::string(n) + "|" + v);
  }
  std::string Sum(long kind, long zero, long fractionOff, long yearEndOff, long breakdownOff, long a4) {
    char n[64], v[64];
    cells_.Sum(n, v, kind, zero, fractionOff, yearEndOff, breakdownOff, a4);
    return wp::Cp932ToUtf8(std::string(n) + "|" + v);
  }
  static std::string U8(const char* s) { return wp::Cp932ToUtf8(s); }

  StBHEDINFO head_{};
  StSHEDINFO master_{};
  StCOMPINFO comp_{};
  StBKININFO kintai_{};
  ClBonusSlipCells cells_;
};

// The bonus tax rate: last month's taxable pay 300,000 against 500,000 of
// this bonus (not more than ten times) gives the table's rate, 4.084 %;
// without last month's pay the special calculation applies. The health
// insurance rate 9.980 per thousand; a zero standard bonus amount shows
// its prefix and nine blanks under rule 2 and nothing under rule 3.
TEST_F(BonusCells, RatesAndTheStandardBonusAmount) {
  Make();
  EXPECT_EQ(Etc("99104", 0, 0, 0), U8("賞与税率|4.084％"));
  // Tokyo's health rate of March 2024 (9.98 %), the employee's half:
  // 49.900 per thousand.
  EXPECT_EQ(Etc("92108", 0, 0, 0), U8("健康保険料率|49.900/1000"));
  EXPECT_EQ(Etc("92100", 2, 3, 0), U8("標準賞与額|健)         "));
  EXPECT_EQ(Etc("92100", 3, 3, 0), "|");
  head_.KenpoStandardBonusKin = 500000 * kBonusCellsYen;
  Make();
  EXPECT_EQ(Etc("92100", 3, 3, 0), U8("標準賞与額|健)  500,000"));
  head_.PrevPaidTaxTaishou = 0;
  Make();
  EXPECT_EQ(Etc("99104", 0, 0, 0), U8("賞与税率|特例適用"));
  // 5,000,001 is more than ten times last month's 500,000: special too.
  head_.PrevPaidTaxTaishou = 500000 * kBonusCellsYen, head_.TaxTaishou = 5000001 * kBonusCellsYen;
  Make();
  EXPECT_EQ(Etc("99104", 0, 0, 0), U8("賞与税率|特例適用"));
}

// The rate lines show the employee's rates the bonus was charged at: those
// in force on its pay date for the company's prefecture (from its labour
// number; Tokyo without one) and business kind, or the company's own bonus
// rates where it keeps them; the health rate holds the child-support
// contribution once it is due. Halves of the published rates:
//   Tokyo July 2025: health 9.91 % -> 49.550, care 1.59 % -> 7.950, pension
//     18.3 % -> 91.500, employment (general) 5.5/1000.
//   Tokyo July 2026: health 9.85 % + 0.23 % -> 49.250 + 1.150 = 50.400,
//     care 1.62 % -> 8.100, employment 5/1000.
//   Osaka (27) July 2026: 10.13 % + 0.23 % -> 50.650 + 1.150 = 51.800.
//   Construction July 2026: employment 6/1000.
TEST_F(BonusCells, RateLinesAreTheRatesCharged) {
  struct Case {
    int32_t payDate;
    const char* fuken;
    int32_t koyoType, keptHealth;
    const char* health;
    const char* care;
    const char* pension;
    const char* employment;
  } cases[] = {
      {20250710, "", 0, 0, "49.550", "7.950", "91.500", "5.500"},
      {20260710, "", 0, 0, "50.400", "8.100", "91.500", "5.000"},
      {20260710, "27", 0, 0, "51.800", "8.100", "91.500", "5.000"},
      {20260710, "13", 2, 0, "50.400", "8.100", "91.500", "6.000"},
      {20250710, "13", 0, 45000, "45.000", "7.950", "91.500", "5.500"},  // the company's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.payDate) + " " + c.fuken);
    comp_ = StCOMPINFO{};
    std::snprintf(comp_.RodoNoFuken, sizeof comp_.RodoNoFuken, "%s", c.fuken);
    comp_.KoyoType = c.koyoType;
    comp_.KenpoBonusFutanRateShain = comp_.KenpoBonusFutanRateCompany = c.keptHealth;
    cells_.payDate = c.payDate;
    Make();
    EXPECT_EQ(Etc("92108", 0, 0, 0), U8("健康保険料率|") + c.health + "/1000");
    EXPECT_EQ(Etc("92109", 0, 0, 0), U8("介護保険料率|") + c.care + "/1000");
    EXPECT_EQ(Etc("92110", 0, 0, 0), U8("厚年保険料率|") + c.pension + "/1000");
    EXPECT_EQ(Etc("92112", 0, 0, 0), U8("雇用保険料率|") + c.employment + "/1000");
  }
  // No pay date, or none in force on it: the name without a rate.
  cells_.payDate = 0;
  Make();
  EXPECT_EQ(Etc("92108", 0, 0, 0), U8("健康保険料率|"));
  cells_.payDate = 20000110;
  Make();
  EXPECT_EQ(Etc("92108", 0, 0, 0), U8("健康保険料率|"));
}

// On KF211 under rule 3 the breakdown follows the health premium: without
// one its three lines go (name and figure); with one they stay, also the
// part that is 0. Other layouts put the names in parentheses, the A4 list
// plain.
TEST_F(BonusCells, TheHealthBreakdownFollowsThePremiumOnKF211) {
  Make();
  EXPECT_EQ(Etc("230011", 3, 1, 0), U8("  基本保険料|20,000"));
  EXPECT_EQ(Etc("230012", 3, 1, 0), U8("  特定保険料|4,950"));
  EXPECT_EQ(Etc("230013", 3, 1, 0), U8("  調整保険料|0"));
  EXPECT_EQ(Etc("230013", 3, 3, 0), "|");
  EXPECT_EQ(Etc("230011", 0, 3, 0), U8("(基本保険料)|20,000"));
  EXPECT_EQ(Etc("230011", 0, -1, 1), U8("基本保険料|20,000"));
  head_.KenpoKinShain = 0;
  Make();
  for (const char* code : {"230011", "230012", "230013"}) EXPECT_EQ(Etc(code, 3, 1, 0), "|") << code;
  EXPECT_EQ(Etc("230011", 0, 1, 0), U8("  基本保険料|20,000"));
}

// A time row of 451.5 minutes shows 7:31 (the half minute dropped); the
// rounding line with its breakdown is the sum of the two amounts (12 + 34);
// on a form stock a transfer line needs a transfer row of the employee,
// on the A4 list the three lines are always there.
TEST_F(BonusCells, TimesRoundingAndTransfers) {
  Make();
  char n[64], v[64];
  cells_.Kintai(n, v, "24002", 0, 0);
  EXPECT_EQ(U8(n), U8("残業時間"));
  EXPECT_STREQ(v, "7:31");
  EXPECT_EQ(Sum(0, 0, 0, 0, 1, 0), U8("端数調整額|46"));
  EXPECT_EQ(Sum(0, 0, 0, 0, 0, 0), U8("前回端数|12"));
  EXPECT_EQ(Sum(5, 0, 0, 0, 0, 0), "|");  // no transfer rows, though 448,150 is to go
  EXPECT_EQ(Sum(5, 0, 0, 0, 0, 1), U8("銀行振込１|448,150"));
  EXPECT_EQ(Sum(6, 0, 0, 0, 0, 1), U8("銀行振込２|0"));
  EXPECT_EQ(Sum(7, 2, 0, 0, 0, 1), U8("銀行振込３|"));
  StBBNKINFO banks[2]{};
  banks[0].ShoriYearCount = 202406, banks[0].FurikomiNo = 1;
  banks[1].ShoriYearCount = 202406, banks[1].FurikomiNo = 2;
  Make(banks, 2);
  EXPECT_EQ(Sum(5, 0, 0, 0, 0, 0), U8("銀行振込１|448,150"));
  EXPECT_EQ(Sum(6, 0, 0, 0, 0, 0), U8("銀行振込２|0"));
  EXPECT_EQ(Sum(7, 0, 0, 0, 0, 0), "|");
}

}  // namespace
