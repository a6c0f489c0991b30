// The bonus calculator through the bonus module's call order on a small
// fixture company, field by field against amounts worked out by hand
// (Kyokai Tokyo and the national rates of June 2026, the 2026 monthly table
// and the bonus rate table). Earlier bonuses come from a scripted reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "ClShouyo.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "win/types.h"

namespace {

constexpr int64_t Y = 10000;  // one yen in currency units

ClShouyoHistory g_history;
long ScriptedHistory(long, long, int32_t, ClShouyoHistory* out) {
  *out = g_history;
  return 0;
}

double Ole(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0).m_dt; }

StSHEDINFO Master(int y, int m, int d) {
  StSHEDINFO s{};
  s.ShainID = 1;
  s.BirthYMD = Ole(y, m, d);
  s.ZeihyoType = 1;
  s.KenpoType = s.KoseiType = s.KoyoType = 1;
  s.KaigoType = 1;
  return s;
}

StBHEDINFO Header(int64_t bonus, int64_t prevPaid) {
  StBHEDINFO h{};
  h.ShoriYearCount = 202601;
  h.ShainID = 1;
  h.BonusKin = bonus * Y;
  h.PrevPaidTaxTaishou = prevPaid * Y;
  return h;
}

StBSKJINFO Row(const char* id, int64_t amount, bool taxable, bool insured, bool inKind) {
  StBSKJINFO r{};
  std::snprintf(r.ItemId, sizeof r.ItemId, "%s", id);
  r.TaxationYN = taxable;
  r.SpecialInsuranceYN = r.LabourInsuranceYN = insured;
  r.InKindYN = inKind;
  r.Amount = amount * Y;
  return r;
}

struct Calc {
  ClShouyo s;
  StCOMPINFO company{};
  Calc(long payDate = 20260630) {
    company.KoyoType = 1;
    company.HasuAdjustType = 1;
    company.HasuKin = 1000 * Y;
    s.SetHistoryReader(ScriptedHistory);
    g_history = {};
    EXPECT_EQ(s.BonusInit1(payDate), 0);
  }
  long Init2() { return s.BonusInit2(&company, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); }
  long Run(const StSHEDINFO& m, StBHEDINFO* h, StBSKJINFO* pay = nullptr, long np = 0, StBSKJINFO* ded = nullptr,
           long nd = 0, int64_t prevHasu = 0) {
    CY prev;
    prev.int64 = prevHasu * Y;
    return s.CalcBonus(&m, nullptr, 0, nullptr, 0, nullptr, 0, h, pay, np, ded, nd, nullptr, 0, prev);
  }
};

struct Expect {
  const char* field;
  int64_t StBHEDINFO::*member;
  int64_t yen;
};

void Check(const char* who, const StBHEDINFO& h, std::initializer_list<Expect> want) {
  for (const Expect& e : want) {
    int64_t got;  // copied out: the record is packed, the field unaligned
    std::memcpy(&got, &(h.*e.member), sizeof got);
    EXPECT_EQ(got, e.yen * Y) << who << " " << e.field;
  }
}
#define F(name) #name, &StBHEDINFO::name

TEST(ClShouyo, FixtureCompanyFieldByField) {
  Calc c;
  ASSERT_EQ(c.Init2(), 0);

  // A: 35, no dependants, 500,500 after a 300,000 month: the rate table.
  StSHEDINFO a = Master(1991, 5, 10);
  StBHEDINFO ha = Header(500500, 300000);
  ASSERT_EQ(c.Run(a, &ha), 0);
  Check("A", ha, {{F(ShikyuKinTotal), 500500},        {F(TokubetuHokenTaishou), 500500},
                  {F(KenpoStandardBonusKin), 500000}, {F(KoseiStandardBonusKin), 500000},
                  {F(KenpoKinShain), 25200},          {F(KodomoShienKinShain), 575},
                  {F(KaigoKinShain), 0},              {F(KoseiKinShain), 45750},
                  {F(KoyoKinShain), 2753},            {F(KoyoKinCompany), 4504},
                  {F(ShakaihokenTotalShain), 73703},  {F(TaxTaishou), 426797},
                  {F(IncomeTaxKeisan), 34860},        {F(IncomeTaxJisitu), 34860},
                  {F(KojoTotalKin), 108563},          {F(KojogoShikyuKin), 391937},
                  {F(JitsuShikyuKin), 391937},        {F(PayGenkinKin), 391937},
                  {F(FurikomiTotalKin), 0},           {F(CurrentHasuKin), 0}});
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+ha.TaxRate, 81680);
  EXPECT_EQ(+ha.FuyoCount, 0);

  // B: 45 (care), one dependant, items, in kind, a deduction, no pay last
  // month (monthly-table method: 945,840 / 6 -> 1,210 x 6), a carried
  // fraction of 700 and two bank destinations.
  StSHEDINFO b = Master(1981, 2, 1);
  b.FuyoIppanCount = 1;
  b.PayHasuAdjustType = 1;
  b.BonusFurikomiJyuni1 = 1;
  b.BonusFurikomiKin1 = 300000 * Y;
  b.BonusFurikomiJyuni3 = 2;
  StBHEDINFO hb = Header(1000000, 0);
  StBSKJINFO pay[] = {Row("22101", 100000, true, true, false), Row("22102", 20000, true, true, true)};
  StBSKJINFO ded[] = {Row("23101", 5000, false, false, false)};
  ASSERT_EQ(c.Run(b, &hb, pay, 2, ded, 1, 700), 0);
  Check("B", hb, {{F(ItemShikyuKinTotal), 120000},    {F(ShikyuKinTotal), 1120000},
                  {F(GenbutsuTotal), 20000},          {F(ShikyuKinTaxationTotal), 1120000},
                  {F(ShikyuKinTaxFreeTotal), 0},      {F(KenpoKinShain), 56448},
                  {F(KenpoKinCompany), 56448},        {F(KaigoKinShain), 9072},
                  {F(KoseiKinShain), 102480},         {F(KoyoKinShain), 6160},
                  {F(KoyoKinCompany), 10080},         {F(ShakaihokenTotalShain), 174160},
                  {F(TaxTaishou), 945840},            {F(IncomeTaxJisitu), 7260},
                  {F(ItemKojoTotalKin), 5000},        {F(KojoTotalKin), 186420},
                  {F(KojogoShikyuKin), 933580},       {F(PrevHasuKin), 700},
                  {F(CurrentHasuKin), 280},           {F(JitsuShikyuKin), 914000},
                  {F(PayGenkinKin), 0},               {F(FurikomiKin1), 300000},
                  {F(FurikomiKin2), 614000},          {F(FurikomiKin3), 0},
                  {F(FurikomiTotalKin), 914000}});
  EXPECT_EQ(+hb.TaxRate, 0);
  EXPECT_EQ(+hb.FuyoCount, 1);

  // C: 乙, employment insurance only: 198,900 x 10.21%.
  StSHEDINFO cc = Master(1996, 1, 1);
  cc.ZeihyoType = 2;
  cc.KenpoType = cc.KoseiType = 0;
  StBHEDINFO hc = Header(200000, 150000);
  ASSERT_EQ(c.Run(cc, &hc), 0);
  Check("C", hc, {{F(KenpoStandardBonusKin), 0}, {F(KenpoKinShain), 0},     {F(KoseiKinShain), 0},
                  {F(KoyoKinShain), 1100},       {F(KoyoKinCompany), 1800}, {F(TaxTaishou), 198900},
                  {F(IncomeTaxJisitu), 20307},   {F(JitsuShikyuKin), 178593}});
  EXPECT_EQ(+hc.TaxRate, 102100);

  // D: typed health premium, employment premium and income tax stay.
  StSHEDINFO d = Master(1991, 5, 10);
  d.KenpoTenyuryoku = 1;
  StBHEDINFO hd = Header(500500, 300000);
  hd.TenyuryokuMode = 1;  // "雇用:手入 所得:手入"
  hd.KenpoKinShain = 20000 * Y;
  hd.KoyoKinShain = 999 * Y;
  hd.IncomeTaxJisitu = 10000 * Y;
  ASSERT_EQ(c.Run(d, &hd), 0);
  Check("D", hd, {{F(KenpoKinShain), 20000},         {F(KoyoKinShain), 999},
                  {F(IncomeTaxJisitu), 10000},       {F(IncomeTaxKeisan), 35428},
                  {F(ShakaihokenTotalShain), 66749}, {F(JitsuShikyuKin), 423751}});
  EXPECT_EQ(c.s.BonusTerm(), 0);
}

TEST(ClShouyo, HealthCapOverEarlierBonusesAndCompanyRates) {
  Calc c;
  c.company.KenpoBonusFutanRateShain = c.company.KenpoBonusFutanRateCompany = 50000;  // 5% each
  c.company.KenpoHasuu = 3;                                                            // down
  ASSERT_EQ(c.Init2(), 0);
  g_history.healthInYear = 5000000;
  g_history.pensionInMonth = 1000000;
  StSHEDINFO m = Master(1991, 5, 10);
  StBHEDINFO h = Header(1000999, 300000);
  ASSERT_EQ(c.Run(m, &h), 0);
  Check("capped", h, {{F(KenpoStandardBonusKin), 730000}, {F(KoseiStandardBonusKin), 500000},
                      {F(KenpoKinShain), 36500 + 839},   {F(KodomoShienKinShain), 839},
                      {F(KoseiKinShain), 45750}});
}

TEST(ClShouyo, DependantsCountAsTheWithholdingTablesCountThem) {
  Calc c;
  ASSERT_EQ(c.Init2(), 0);
  // A deductible spouse who is not one for withholding counts nothing; a
  // co-resident specially disabled son counts himself, his disability and
  // living together; a single parent counts one.
  StSHEDINFO m = Master(1981, 2, 1);
  m.HaiguushaYN = 1, m.HaiguushaType = 1, m.HaiguushaKojoType = 3;
  m.DokyoTokushoIppanCount = 1;
  m.HonninKubunKafuYN = 2;
  StBHEDINFO h = Header(500000, 300000);
  ASSERT_EQ(c.Run(m, &h), 0);
  EXPECT_EQ(h.FuyoCount, 4);
}

TEST(ClShouyo, FailuresLeaveTheHeaderUntouched) {
  StSHEDINFO m = Master(1991, 5, 10);
  auto same = [](const StBHEDINFO& a, const StBHEDINFO& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  {
    Calc c;  // no BonusInit2 yet
    StBHEDINFO h = Header(500000, 300000), before = h;
    EXPECT_LT(c.Run(m, &h), 0);
    EXPECT_TRUE(same(h, before));
    c.s.FailNextInit2(-10070);
    EXPECT_EQ(c.Init2(), -10070);
    EXPECT_LT(c.Run(m, &h), 0);
    EXPECT_TRUE(same(h, before));
    ASSERT_EQ(c.Init2(), 0);  // the seam fails once
    for (int64_t bad : {int64_t{-1}, int64_t{2147483648}}) {
      StBHEDINFO hb = Header(0, 300000);
      hb.BonusKin = bad * Y;
      StBHEDINFO keep = hb;
      EXPECT_EQ(c.Run(m, &hb), -10007) << bad;
      EXPECT_TRUE(same(hb, keep)) << bad;
    }
    StBSKJINFO pay[] = {Row("22101", -600000, true, true, false)};
    EXPECT_EQ(c.Run(m, &h, pay, 1), -10007);  // a negative total
    EXPECT_TRUE(same(h, before));
    EXPECT_EQ(c.Run(m, nullptr), -10007);
  }
  {
    Calc c(20191231);  // before the first table version
    ASSERT_EQ(c.Init2(), 0);
    StBHEDINFO h = Header(500000, 300000), before = h;
    EXPECT_EQ(c.Run(m, &h), -10070);
    EXPECT_TRUE(same(h, before));
  }
  ClShouyo s;
  EXPECT_EQ(s.BonusInit1(20260231), -10007);
}

}  // namespace
