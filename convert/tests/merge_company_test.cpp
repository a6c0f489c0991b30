// The company row of a merged company on both engines: the payroll record
// as the base, the personnel record's texts where the payroll ones are
// empty, and a personnel-only company's defaults and official rates
// (outside/ZAMCLCLB/data/insurance_rates.tsv, accident_rates.tsv; the
// management database's health rates by prefecture), worked by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "ClConvRecord.h"
#include "ClMsgMgr.h"
#include "wm_testengine.h"
#include "wm_testopencompany.h"

namespace {

constexpr double kMergeCompNow = 46000.5;  // 9 Dec 2025, noon
double MergeCompClock() { return kMergeCompNow; }

class ConvMergeCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("cnvc", true);
    if (IsSkipped() || HasFatalFailure()) return;
    saved_ = convhook::RecordNow;
    convhook::RecordNow = MergeCompClock;
    company_.Srv()->Execute("DELETE FROM IMDTT WHERE IMDTT_ItemID = 1014");
    company_.Row("IMDTT", {{"ItemID", "1014"}, {"SubID", "7"}, {"DetailName", "'Representative Director'"}});
    // 19 one-byte characters and 代 (two bytes in the company's code page).
    company_.Row("IMDTT", {{"ItemID", "1014"}, {"SubID", "8"}, {"DetailName", "'ABCDEFGHIJKLMNOPQRS\x91\xe3'"}});
  }
  void TearDown() override {
    if (saved_) convhook::RecordNow = saved_;
    company_.Close();
  }
  static std::string Detail() { return ClMsgMgr::Instance()->GetDtlMsg(); }
  // A payroll company record with every group of columns set.
  static StConvCompSources Payroll() {
    StConvCompSources s{};
    StConvCOMPP& c = s.comp;
    c.Key = 1;
    c.CreateYMD = 38000;
    std::strcpy(c.CompanyName, "Wagemont Trading");
    std::strcpy(c.CompanyNameKana, "");
    std::strcpy(c.CompanyTel, "03-1111-2222");
    std::strcpy(c.JigyonushiName, "");
    c.JigyonushiStatusCode = 7;
    c.Gyoushu = 3, c.GengoHyoji = 1, c.EigyoKeitai = 2, c.PaySystem = 9;
    std::strcpy(c.DataFolder, "C:\\ACC");
    c.Bank[0] = {9, 123, 1, 1234567, "FD1", "Holder", "HOLDER"};
    c.Bank[1] = {0, 55, 2, 7654321, "", "", ""};
    c.Bank[4] = {1, 1, 1, 1, "FD5", "Five", "FIVE"};
    c.ShugyoNissu = 2100, c.ShugyoTimeDay = 45000, c.PayYMKijun = 0, c.NenchoType = 1;
    c.HasuKin = 50000;
    c.KyushokuSikyukinRate = 6667, c.TotalReturnsFlag = 1;
    std::strcpy(c.KenpoCompanyNo, "12345");
    const int32_t kenpo[4] = {49900, 49900, 49900, 49900}, kaigo[4] = {7950, 7950, 7950, 7950};
    std::memcpy(c.Kenpo, kenpo, sizeof kenpo);
    std::memcpy(c.Kaigo, kaigo, sizeof kaigo);
    std::strcpy(c.KoseiCompanyNo, "K9");
    c.Kosei[0] = 91500, c.Kosei[3] = 91500;
    const int32_t kikin[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(c.Kikin, kikin, sizeof kikin);
    c.KoyoType = 2, c.KoyoKeisanType = 1, c.KoyoFutanRateShain = 6500, c.KoyoFutanrateCompany = 11000;
    std::strcpy(c.KoyoCompanyNo3, "5");
    std::strcpy(c.RodoNoEdaNo, "001");
    c.RosaiFutanRate = 3000, c.JidoTeateKyoshutsuKinRate = 3600;
    StConvCOMP1& p = s.comp1;
    p.CreateYMD = 39000;
    std::strcpy(p.CompanyName, "Personnel Name");
    std::strcpy(p.CompanyNameKana, "JINJI");
    std::strcpy(p.CompanyTel, "06-0000-0000");
    std::strcpy(p.JigyonushiName, "Yamada");
    std::strcpy(p.JigyonushiStatusName, "Chair");
    p.JigyonushiStatusCode = 2, p.GengoHyoji = 2, p.NotationMode = 3;
    return s;
  }
  wmtest::OpenCompany company_;
  double (*saved_)() = nullptr;
};

// Paths A (payroll only) and C (both): the payroll columns, the bank
// slots' transfer kind, the title from the item details, the extension
// records or their defaults; C takes a personnel text where the payroll
// one is empty, never the company name.
TEST_F(ConvMergeCompany, PayrollCompanyAndBothProducts) {
  const struct {
    bool both, com2, com4, com5;
    long nenchoYear;
    int32_t statusCode;
    const char *kana, *tel, *name, *jigyonushi, *title;
    int32_t spouse, hasuu[5];
  } cases[] = {
      // The title is cut to its 20 characters, never inside a character.
      {false, false, false, false, 2003, 7, "", "03-1111-2222", "Wagemont Trading", "", "Representative Direc", 0,
       {2, 2, 2, 2, 3}},
      {false, false, false, false, 2003, 8, "", "03-1111-2222", "Wagemont Trading", "", "ABCDEFGHIJKLMNOPQRS", 0,
       {2, 2, 2, 2, 3}},
      {false, false, false, false, 2004, 9, "", "03-1111-2222", "Wagemont Trading", "", "", 1, {2, 2, 2, 2, 3}},
      {false, true, true, true, 2004, 0, "", "03-1111-2222", "Wagemont Trading", "", "", 4, {1, 3, 1, 3, 1}},
      {true, false, false, false, 2004, 7, "JINJI", "03-1111-2222", "Wagemont Trading", "Yamada",
       "Representative Direc", 1, {2, 2, 2, 2, 3}},
  };
  for (const auto& c : cases) {
    StConvCompSources in = Payroll();
    in.comp.JigyonushiStatusCode = c.statusCode;
    if (c.com2) in.com2 = {1, 0, 0, {1, 4}};
    if (c.com4) in.com4 = {1, 0, 0, {1, 3, 1, 3, 1}};
    if (c.com5) in.com5 = {1, 0, 0, {0, 0}, "OFFICE", "REF-1", {0, 0, 0}};
    in.com3 = {1, 0, 0, {2, 5}};
    StCOMPINFO out{};
    ASSERT_EQ(ClConvRecord().MakeCompInfo(1, c.both, in, &out, 3, c.nenchoYear, 0, 0, 202604, 25, 0), 0)
        << Detail();
    const std::string at = std::string(c.both ? "C " : "A ") + std::to_string(c.statusCode);
    EXPECT_EQ(+out.CompanyID, 3) << at;
    EXPECT_EQ(+out.CreateYMD, 38000) << at;
    EXPECT_EQ(+out.UpdateYMD, kMergeCompNow) << at;
    EXPECT_EQ(+out.PaySystem, 1) << at;
    EXPECT_EQ(+out.StaffDispMode, 1) << at;
    EXPECT_EQ(+out.NotationMode, 1) << at;
    EXPECT_STREQ(out.CompanyName, c.name) << at;
    EXPECT_STREQ(out.CompanyNameKana, c.kana) << at;
    EXPECT_STREQ(out.CompanyTel, c.tel) << at;
    EXPECT_STREQ(out.JigyonushiName, c.jigyonushi) << at;
    EXPECT_STREQ(out.JigyonushiStatusName, c.title) << at;
    EXPECT_EQ(+out.JigyonushiStatusCode, c.statusCode) << at;
    EXPECT_EQ(+out.Gyoushu, 3) << at;
    EXPECT_EQ(+out.GengoHyoji, 1) << at;
    EXPECT_EQ(+out.EigyoKeitai, 2) << at;
    EXPECT_STREQ(out.AccorvaDataFolder, "C:\\ACC") << at;
    // Slots: bank 9 and 1 transfer (2), bank 0 does not (0).
    EXPECT_EQ(+out.FurikomimotoBankCode1, 9);
    EXPECT_EQ(+out.FurikomimotoShitenCode1, 123);
    EXPECT_EQ(+out.FurikomimotoKozaNo1, 1234567);
    EXPECT_EQ(+out.FurikomimotoFurikomiKind1, 2);
    EXPECT_STREQ(out.CompanyFdCode1, "FD1");
    EXPECT_STREQ(out.FurikomimotoMeigiKana1, "HOLDER");
    EXPECT_EQ(+out.FurikomimotoShitenCode2, 55);
    EXPECT_EQ(+out.FurikomimotoFurikomiKind2, 0);
    EXPECT_EQ(+out.FurikomimotoFurikomiKind3, 0);
    EXPECT_EQ(+out.FurikomimotoFurikomiKind5, 2);
    EXPECT_STREQ(out.FurikomimotoMeiginin5, "Five");
    EXPECT_EQ(+out.ShugyoNissu, 2100);
    EXPECT_EQ(+out.ShugyoTimeDay, 45000);
    EXPECT_EQ(+out.NenchoType, 1);
    int64_t hasuKin = 0;
    std::memcpy(&hasuKin, &out.HasuKin, 8);
    EXPECT_EQ(hasuKin, 50000);
    EXPECT_EQ(+out.KyushokuSikyukinRate, 6667);
    EXPECT_EQ(+out.TotalReturnsFlag, 1);
    EXPECT_STREQ(out.KenpoCompanyNo, "12345");
    EXPECT_EQ(+out.KenpoBonusFutanRateCompany, 49900);
    EXPECT_EQ(+out.KaigoPayFutanRateShain, 7950);
    EXPECT_STREQ(out.KoseiCompanyNo, "K9");
    EXPECT_EQ(+out.KoseiPayFutanRateShain, 91500);
    EXPECT_EQ(+out.KoseiBonusFutanRateCompany, 91500);
    // The male fund rates; the female ones stay 0.
    EXPECT_EQ(+out.KikinMaleFutanRateShain, 1);
    EXPECT_EQ(+out.KikinMaleFutanRateCompany, 2);
    EXPECT_EQ(+out.KikinBonusMaleFutanRateShain, 5);
    EXPECT_EQ(+out.KikinBonusMaleFutanRateCompany, 6);
    EXPECT_EQ(+out.KikinFemaleFutanRateShain, 0);
    EXPECT_EQ(+out.KikinBonusFemaleFutanRateCompany, 0);
    EXPECT_EQ(+out.KoyoType, 2);
    EXPECT_EQ(+out.KoyoFutanrateCompany, 11000);
    EXPECT_STREQ(out.KoyoCompanyNo3, "5");
    EXPECT_STREQ(out.RodoNoEdaNo, "001");
    EXPECT_EQ(+out.RosaiFutanRate, 3000);
    EXPECT_EQ(+out.JidoTeateKyoshutsuKinRate, 3600);
    // The general contribution of 1 April 2025: 0.02/1000.
    EXPECT_EQ(+out.GeneralKyoshutsuKinRate, 20) << at;
    EXPECT_EQ(+out.HaiguushaTokubetuKojoType, c.spouse) << at;
    EXPECT_EQ(+out.ZangyozeroShitei, c.com2 ? 1 : 0) << at;
    EXPECT_EQ(+out.UpperLimitType, 2) << at;
    EXPECT_EQ(+out.UpperLimitCount, 5) << at;
    const int32_t hasuu[5] = {out.KenpoHasuu, out.KaigoHasuu, out.NenkinHasuu, out.KikinHasuu, out.KoyouHasuu};
    EXPECT_EQ(std::memcmp(hasuu, c.hasuu, sizeof hasuu), 0) << at << " " << hasuu[0] << hasuu[1] << hasuu[4];
    EXPECT_STREQ(out.GensenOfficeNo, c.com5 ? "OFFICE" : "") << at;
    EXPECT_STREQ(out.GensenRefNo, c.com5 ? "REF-1" : "") << at;
  }
  // Path C keeps an empty payroll company name.
  StConvCompSources in = Payroll();
  in.comp.CompanyName[0] = '\0';
  StCOMPINFO out{};
  ASSERT_EQ(ClConvRecord().MakeCompInfo(1, 1, in, &out, 1, 2004, 0, 0, 202604, 25, 0), 0) << Detail();
  EXPECT_STREQ(out.CompanyName, "");
  EXPECT_EQ(ClConvRecord().MakeCompInfo(1, 1, in, nullptr, 1, 2004, 0, 0, 202604, 25, 0), -10007);
}

// Path B: the personnel record's columns, the new company's defaults and
// the official rates. Care (Tokyo association) 15.9/1000 from March 2025
// and 16.2/1000 from March 2026, pension 183/1000, both halved; child care
// 3.6/1000; employment (general) 5.5 + 9/1000 in fiscal 2025, 5 + 8.5 in
// fiscal 2026; accident (94) 3/1000. The management database holds health
// rates of 47 prefectures from March 2021: more than one record, so the
// health rates stay 0 for the clerk to set.
TEST_F(ConvMergeCompany, PersonnelOnlyCompany) {
  const struct {
    long payYm, closing, prevMonth, shifted;
    int32_t kijun, totalReturns, koyoKeisan, care, koyoShain, koyoCompany;
  } cases[] = {
      {202604, 25, 0, 0, 1, 1, 1, 8100, 5000, 8500},  // rates of 1 March and 25 April 2026
      {202604, 25, 1, 1, 0, 1, 1, 8100, 5500, 9000},  // employment of 25 March 2026
      {202604, 25, 1, 0, 1, 1, 1, 8100, 5000, 8500},  // not shifted: the month itself
      {202601, 99, 1, 1, 0, 1, 1, 7950, 5500, 9000},  // 1 December 2025, 31 December 2025
      {202602, 99, 0, 0, 1, 1, 1, 7950, 5500, 9000},  // 28 February 2026
  };
  for (const auto& c : cases) {
    StConvCompSources in = Payroll();
    StCOMPINFO out{};
    ASSERT_EQ(ClConvRecord().MakeCompInfo(0, 1, in, &out, 2, 2004, c.prevMonth, c.shifted, c.payYm, c.closing, 0),
              0)
        << c.payYm << " " << Detail();
    const std::string at = std::to_string(c.payYm) + " " + std::to_string(c.prevMonth) + std::to_string(c.shifted);
    EXPECT_EQ(+out.CompanyID, 2);
    EXPECT_EQ(+out.CreateYMD, 39000);
    EXPECT_STREQ(out.CompanyName, "Personnel Name");
    EXPECT_STREQ(out.CompanyNameKana, "JINJI");
    EXPECT_STREQ(out.JigyonushiStatusName, "Chair");
    EXPECT_EQ(+out.JigyonushiStatusCode, 2);
    EXPECT_EQ(+out.GengoHyoji, 2);
    EXPECT_EQ(+out.NotationMode, 3);
    EXPECT_EQ(+out.Gyoushu, 1);
    EXPECT_EQ(+out.EigyoKeitai, 0);
    EXPECT_STREQ(out.AccorvaDataFolder, "");
    EXPECT_EQ(+out.FurikomimotoBankCode1, 0);
    EXPECT_EQ(+out.FurikomimotoFurikomiKind5, 0);
    EXPECT_EQ(+out.ShugyoNissu, 2500);
    EXPECT_EQ(+out.ShugyoTimeDay, 48000);
    EXPECT_EQ(+out.ShugyoTimeMonth, 1200000);
    EXPECT_EQ(+out.ShokyuTsuki, 4);
    EXPECT_EQ(+out.PayYMKijun, c.kijun) << at;
    EXPECT_EQ(+out.NenchoType, 1);
    EXPECT_EQ(+out.HaiguushaTokubetuKojoType, 1);
    const int32_t rounding[] = {out.ShikyuKinHasu, out.ShikyuGengakuKinHasu, out.KojoKinHasu, out.SeihoHasuAdjust,
                                out.SonpoHasuAdjust, out.KenpoHasuu, out.KaigoHasuu, out.NenkinHasuu,
                                out.KikinHasuu, out.KoyouHasuu, out.HasuAdjustType};
    const int32_t want[] = {1, 3, 3, 1, 1, 2, 2, 2, 2, 3, 0};
    EXPECT_EQ(std::memcmp(rounding, want, sizeof want), 0) << at;
    EXPECT_EQ(+out.KyushokuSikyukinRate, 6000);
    EXPECT_EQ(+out.TotalReturnsFlag, c.totalReturns);
    EXPECT_EQ(+out.KoyoKeisanType, c.koyoKeisan);
    EXPECT_EQ(+out.KoyoType, 0);
    EXPECT_STREQ(out.KenpoCompanyNo, "");
    EXPECT_EQ(+out.KenpoPayFutanRateShain, 0) << at;
    EXPECT_EQ(+out.KenpoBonusFutanRateCompany, 0) << at;
    EXPECT_EQ(+out.KaigoPayFutanRateShain, c.care) << at;
    EXPECT_EQ(+out.KaigoBonusFutanRateCompany, c.care) << at;
    EXPECT_EQ(+out.KoseiPayFutanRateShain, 91500) << at;
    EXPECT_EQ(+out.KoseiBonusFutanRateCompany, 91500) << at;
    EXPECT_EQ(+out.KikinMaleFutanRateShain, 0) << at;
    EXPECT_EQ(+out.JidoTeateKyoshutsuKinRate, 3600) << at;
    EXPECT_EQ(+out.KoyoFutanRateShain, c.koyoShain) << at;
    EXPECT_EQ(+out.KoyoFutanrateCompany, c.koyoCompany) << at;
    EXPECT_EQ(+out.RosaiFutanRate, 3000) << at;
    EXPECT_EQ(+out.GeneralKyoshutsuKinRate, 20) << at;
  }
  // The flags' edges, on months before the built-in tables: the health
  // table has no record of the month before, so the rates stay 0 and the
  // row is still made.
  const struct {
    long payYm;
    int32_t totalReturns, koyoKeisan;
  } edges[] = {{200303, 0, 0}, {200304, 1, 0}, {200503, 1, 0}, {200504, 1, 1}, {200601, 1, 1}};
  for (const auto& e : edges) {
    StConvCompSources in = Payroll();
    StCOMPINFO out{};
    ASSERT_EQ(ClConvRecord().MakeCompInfo(0, 1, in, &out, 2, 2003, 0, 0, e.payYm, 99, 0), 0) << Detail();
    EXPECT_EQ(+out.TotalReturnsFlag, e.totalReturns) << e.payYm;
    EXPECT_EQ(+out.KoyoKeisanType, e.koyoKeisan) << e.payYm;
    EXPECT_EQ(+out.HaiguushaTokubetuKojoType, 0);
    EXPECT_EQ(+out.KaigoPayFutanRateShain, 0) << e.payYm;
    EXPECT_EQ(+out.KoyoFutanRateShain, 0) << e.payYm;
    EXPECT_EQ(+out.ShugyoNissu, 2500);
  }
}

// Without the management database's rates by prefecture the health rates
// are the Tokyo association's one record: 98.5/1000 from March 2026, half
// each (49,250 parts per million).
TEST_F(ConvMergeCompany, HealthRatesOfTheOneRecordInForce) {
  company_.Mng()->Execute("DELETE FROM RKNPT");
  StConvCompSources in = Payroll();
  StCOMPINFO out{};
  ASSERT_EQ(ClConvRecord().MakeCompInfo(0, 1, in, &out, 2, 2004, 0, 0, 202604, 25, 0), 0) << Detail();
  EXPECT_EQ(+out.KenpoPayFutanRateShain, 49250);
  EXPECT_EQ(+out.KenpoPayFutanRateCompany, 49250);
  EXPECT_EQ(+out.KenpoBonusFutanRateShain, 49250);
  EXPECT_EQ(+out.KenpoBonusFutanRateCompany, 49250);
  EXPECT_EQ(+out.KaigoPayFutanRateShain, 8100);
}

// A table in force for the health rates but not for care ends the
// transform with the library's error and its reason.
TEST_F(ConvMergeCompany, RateWithoutAVersionFailsTheRow) {
  StConvCompSources in = Payroll();
  StCOMPINFO out{};
  // 1 January 2024: the prefectures' health rates of 2021, but no care rate
  // of the Tokyo association before March 2024.
  EXPECT_EQ(ClConvRecord().MakeCompInfo(0, 1, in, &out, 2, 2004, 0, 0, 202402, 99, 0), -10070);
  EXPECT_NE(Detail().find("20240101"), std::string::npos) << Detail();
}

// A picture row is copied but for its update stamp.
TEST_F(ConvMergeCompany, PictureRowKeepsItsColumns) {
  StSPICINFO in{};
  in.ShainID = 12, in.HistoryID = 3, in.SubID = 2, in.DiscreteNo = 5, in.Order = 1;
  in.CreateYMD = 37000, in.UpDateYMD = 37001, in.AppliedStartYMD = 37002, in.ImageMode = 1;
  std::strcpy(in.ImagePath, "C:\\img\\12.jpg");
  std::strcpy(in.ImageName, "face");
  std::strcpy(in.ImageBiko, "2004");
  std::strcpy(in.ImageURL, "http://example.invalid/12");
  StSPICINFO out{};
  ASSERT_EQ(ClConvRecord().MakeSpicInfo(in, &out), 0);
  StSPICINFO want = in;
  want.UpDateYMD = kMergeCompNow;
  EXPECT_EQ(std::memcmp(&out, &want, sizeof out), 0);
  EXPECT_EQ(+out.UpDateYMD, kMergeCompNow);
  EXPECT_EQ(ClConvRecord().MakeSpicInfo(in, nullptr), -10007);
}

}  // namespace
