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
    company.KoyoType = 0;  // a general business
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
  // Employment insurance of April 2026 on: 500,500 x 5/1000 = 2,502.50 ->
  // 2,502 (50 sen down), the employer 8.5/1000 = 4,254.25 -> 4,254; social
  // insurance 25,200 + 45,750 + 2,502 = 73,452; 427,048 x 8.168% = 34,881.28.
  Check("A", ha, {{F(ShikyuKinTotal), 500500},        {F(TokubetuHokenTaishou), 500500},
                  {F(KenpoStandardBonusKin), 500000}, {F(KoseiStandardBonusKin), 500000},
                  {F(KenpoKinShain), 25200},          {F(KodomoShienKinShain), 575},
                  {F(KaigoKinShain), 0},              {F(KoseiKinShain), 45750},
                  {F(KoyoKinShain), 2502},            {F(KoyoKinCompany), 4254},
                  {F(ShakaihokenTotalShain), 73452},  {F(TaxTaishou), 427048},
                  {F(IncomeTaxKeisan), 34881},        {F(IncomeTaxJisitu), 34881},
                  {F(KojoTotalKin), 108333},          {F(KojogoShikyuKin), 392167},
                  {F(JitsuShikyuKin), 392167},        {F(PayGenkinKin), 392167},
                  {F(FurikomiTotalKin), 0},           {F(CurrentHasuKin), 0}});
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+ha.TaxRate, 81680);
  EXPECT_EQ(+ha.FuyoCount, 0);

  // B: 45 (care), one dependant, items, in kind, a deduction, no pay last
  // month (monthly-table method: 1,120,000 - 173,600 = 946,400 / 6 =
  // 157,733 -> 1,210 x 6), a carried fraction of 700 and two bank
  // destinations; employment 1,120,000 x 5/1000 = 5,600 and x 8.5/1000 =
  // 9,520; net 934,140 - 20,000 in kind + 700 = 914,840, 840 carried.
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
                  {F(KoseiKinShain), 102480},         {F(KoyoKinShain), 5600},
                  {F(KoyoKinCompany), 9520},          {F(ShakaihokenTotalShain), 173600},
                  {F(TaxTaishou), 946400},            {F(IncomeTaxJisitu), 7260},
                  {F(ItemKojoTotalKin), 5000},        {F(KojoTotalKin), 185860},
                  {F(KojogoShikyuKin), 934140},       {F(PrevHasuKin), 700},
                  {F(CurrentHasuKin), 840},           {F(JitsuShikyuKin), 914000},
                  {F(PayGenkinKin), 0},               {F(FurikomiKin1), 300000},
                  {F(FurikomiKin2), 614000},          {F(FurikomiKin3), 0},
                  {F(FurikomiTotalKin), 914000}});
  EXPECT_EQ(+hb.TaxRate, 0);
  EXPECT_EQ(+hb.FuyoCount, 1);

  // C: 乙, employment insurance only: 200,000 x 5/1000 = 1,000 (employer
  // 1,700); 199,000 x 10.21% = 20,317.9 -> 20,317.
  StSHEDINFO cc = Master(1996, 1, 1);
  cc.ZeihyoType = 2;
  cc.KenpoType = cc.KoseiType = 0;
  StBHEDINFO hc = Header(200000, 150000);
  ASSERT_EQ(c.Run(cc, &hc), 0);
  Check("C", hc, {{F(KenpoStandardBonusKin), 0}, {F(KenpoKinShain), 0},     {F(KoseiKinShain), 0},
                  {F(KoyoKinShain), 1000},       {F(KoyoKinCompany), 1700}, {F(TaxTaishou), 199000},
                  {F(IncomeTaxJisitu), 20317},   {F(JitsuShikyuKin), 178683}});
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

// Small-enterprise mutual-aid premiums come off the amount subject to
// withholding; another deduction does not. Employee A of the fixture
// (500,500 after a 300,000 month, social insurance 73,452):
//   mutual aid 10,000: 500,500 - 73,452 - 10,000 = 417,048 x 8.168%
//     = 34,064.48 -> 34,064; deductions 73,452 + 34,064 + 10,000 = 117,516
//   savings 10,000: 427,048 x 8.168% = 34,881.28 -> 34,881
TEST(ClShouyo, MutualAidPremiumsComeOffTheTaxableAmount) {
  Calc c;
  ASSERT_EQ(c.Init2(), 0);
  StSHEDINFO a = Master(1991, 5, 10);
  const struct {
    int mutualAid;
    int64_t base, tax, deductions, shokibo;
  } cases[] = {{1, 417048, 34064, 117516, 10000}, {0, 427048, 34881, 118333, 0}};
  for (const auto& k : cases) {
    StBHEDINFO h = Header(500500, 300000);
    StBSKJINFO ded[] = {Row("23101", 10000, false, false, false)};
    ded[0].MutualAidYN = k.mutualAid;
    ASSERT_EQ(c.Run(a, &h, nullptr, 0, ded, 1), 0);
    Check(k.mutualAid ? "mutual aid" : "savings", h,
          {{F(ShakaihokenTotalShain), 73452}, {F(TaxTaishou), k.base}, {F(IncomeTaxJisitu), k.tax},
           {F(KojoTotalKin), k.deductions}, {F(ShahoShokiboShain), k.shokibo},
           {F(JitsuShikyuKin), 500500 - k.deductions}});
  }
}

// The association's rate of the company's prefecture (its labour-insurance
// number's prefecture code) in force on the pay date, and employment
// insurance before and after 2026-04-01. A bonus of 500,000 after a 300,000
// month (8.168%), pension 18.3% / 2 = 45,750 every time; health and care
// halves of the association's published rates, employment the employee's
// rate of general business:
//   Tokyo 2024-01-10: 10.00% -> 25,000; employment 6/1000 -> 3,000
//     73,750 in all -> 426,250 x 8.168% = 34,816.1 -> 34,816
//   Tokyo 2025-06-30: 9.91% -> 24,775; 5.5/1000 -> 2,750; 73,275 -> 34,854
//   Osaka 2025-06-30: 10.24% -> 25,600; 74,100 -> 425,900 -> 34,787
//   Osaka 2025-06-30, aged 40: care 1.59% -> 3,975; 78,075 -> 34,462
//   Tokyo 2026-03-20: 9.85% -> 24,625; still 5.5/1000; 73,125 -> 34,867
//   Osaka 2026-06-30: 10.13% -> 25,325 with the child support 0.23% -> 575
//     in the health premium (25,900); 5/1000 -> 2,500; 74,150 -> 34,783
TEST(ClShouyo, PrefectureRatesAndEmploymentInsuranceByPayDate) {
  const struct {
    const char* what;
    long payDate;
    const char* prefecture;
    int birthYear;
    int64_t health, child, care, employment, social, tax;
  } cases[] = {
      {"Tokyo 2024-01", 20240110, "13", 1991, 25000, 0, 0, 3000, 73750, 34816},
      {"Tokyo 2025-06", 20250630, "13", 1991, 24775, 0, 0, 2750, 73275, 34854},
      {"Osaka 2025-06", 20250630, "27", 1991, 25600, 0, 0, 2750, 74100, 34787},
      {"Osaka 2025-06 care", 20250630, "27", 1985, 25600, 0, 3975, 2750, 78075, 34462},
      {"Tokyo 2026-03", 20260320, "13", 1991, 24625, 0, 0, 2750, 73125, 34867},
      {"Osaka 2026-06", 20260630, "27", 1991, 25900, 575, 0, 2500, 74150, 34783},
      {"no prefecture is Tokyo", 20250630, "", 1991, 24775, 0, 0, 2750, 73275, 34854},
  };
  for (const auto& k : cases) {
    Calc c(k.payDate);
    std::snprintf(c.company.RodoNoFuken, sizeof c.company.RodoNoFuken, "%s", k.prefecture);
    ASSERT_EQ(c.Init2(), 0);
    StSHEDINFO m = Master(k.birthYear, 5, 10);
    StBHEDINFO h = Header(500000, 300000);
    ASSERT_EQ(c.Run(m, &h), 0) << k.what;
    Check(k.what, h,
          {{F(KenpoKinShain), k.health}, {F(KodomoShienKinShain), k.child}, {F(KaigoKinShain), k.care},
           {F(KoseiKinShain), 45750}, {F(KoyoKinShain), k.employment}, {F(ShakaihokenTotalShain), k.social},
           {F(IncomeTaxJisitu), k.tax}});
  }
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
  EXPECT_EQ(+h.FuyoCount, 4);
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
    Calc c;
    c.s.SetHistoryReader(nullptr);  // nowhere to read the earlier bonuses from
    ASSERT_EQ(c.Init2(), 0);
    StBHEDINFO h = Header(500000, 300000), before = h;
    EXPECT_EQ(c.Run(m, &h), -10070);
    EXPECT_TRUE(same(h, before));
    StSHEDINFO uninsured = m;
    uninsured.KenpoType = uninsured.KoseiType = 0;  // no cap to count
    EXPECT_EQ(c.Run(uninsured, &h), 0);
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

// COMPT_KoyoType chooses the business kind: 0 general, 1 agriculture/
// forestry/fisheries/sake brewing, 2 construction, another value general.
// A bonus of 200,000 paid in June 2026, employment insurance only, 乙:
// general 5/1000 = 1,000 (employer 8.5/1000 = 1,700); agriculture
// 6/1000 = 1,200 (9.5/1000 = 1,900); construction 6/1000 = 1,200
// (10.5/1000 = 2,100).
TEST(ClShouyo, TheCompanysEmploymentKindChoosesTheRates) {
  struct {
    int32_t kind;
    int64_t employee, employer;
  } cases[] = {{0, 1000, 1700}, {1, 1200, 1900}, {2, 1200, 2100}, {7, 1000, 1700}};
  for (const auto& k : cases) {
    Calc c;
    c.company.KoyoType = k.kind;
    ASSERT_EQ(c.Init2(), 0);
    StSHEDINFO m = Master(1996, 1, 1);
    m.ZeihyoType = 2;
    m.KenpoType = m.KoseiType = 0;
    StBHEDINFO h = Header(200000, 150000);
    ASSERT_EQ(c.Run(m, &h), 0) << k.kind;
    const std::string who = "kind " + std::to_string(k.kind);
    Check(who.c_str(), h, {{F(KoyoKinShain), k.employee}, {F(KoyoKinCompany), k.employer}});
  }
}
