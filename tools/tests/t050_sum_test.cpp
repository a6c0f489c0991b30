// The past payroll ledger's summing (集計処理) on a company database: the
// totals of a month recomputed from its stored amounts, worked by hand
// below; the child-support levy counted once inside the stored premium;
// a month without a header and a failed read or update writing nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "common/ClT050Proc.h"
#include "wlib/decimal.h"
#include "win/globalmem.h"
#include "wm_testdbs.h"
#include "win/unaligned.h"

namespace {

constexpr int64_t kSumYen = 10000;

std::string SumDtl() { return ClMsgMgr::Instance()->GetDtlMsg(); }

struct SumItem {
  const char* code;
  int32_t type, kind, kotei, taxation, hyojun, roho, genbutsu;
};

struct SumRow {
  const char* code;
  int32_t type, kind, fixed, taxation, standard, labour, inKind, mutualAid;
  int64_t yen;
};

class T050Sum : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    StSHEDINFO e{};
    e.ShainID = 100, e.GroupID = 1;
    std::snprintf(e.Name, sizeof e.Name, "山田太郎");
    ASSERT_EQ(acr_->InsertShedInfo(&e, 1), 0) << SumDtl();
    Company(0);
    // The system items' masters: basic pay, tax-free commuting, ordinary
    // overtime (a variable item), taxable meals paid in kind; absence and
    // lateness with every flag but of kinds 0 and 3; 12002 and 12007 have
    // no master row, so they count with the flags a new company's master
    // gives them (taxable, in the standard remuneration and the
    // labour-insurance wages).
    const SumItem items[] = {{"12001", 2, 1, 1, 1, 1, 1, 0}, {"12016", 2, 1, 1, 0, 1, 1, 0},
                             {"12006", 2, 2, 0, 1, 1, 1, 0}, {"12017", 2, 1, 0, 1, 1, 0, 1},
                             {"12013", 2, 0, 1, 1, 1, 1, 1}, {"12014", 2, 3, 1, 1, 1, 1, 1}};
    for (const SumItem& s : items) {
      StITEMINFO r{};
      std::snprintf(r.ItemID, sizeof r.ItemID, "%s", s.code);
      r.ItemType = s.type, r.ItemKind = s.kind, r.KoteiHendoYN = s.kotei, r.TaxationYN = s.taxation;
      r.HyojunHoshuYN = s.hyojun, r.RohoYN = s.roho, r.GenbutsuYN = s.genbutsu;
      ASSERT_EQ(acr_->InsertItemInfo(&r, 1), 0) << SumDtl();
    }
  }
  void Company(int shahoChoshu) {
    StCOMPINFO c{};
    c.CompanyID = 1, c.ShahoChoshuHoho = shahoChoshu;
    StCOMPINFO old{};
    old.CompanyID = 1;
    ASSERT_EQ(acr_->SearchCompInfo(&old) == 1 ? acr_->UpdateCompInfo(&c, 1) : acr_->InsertCompInfo(&c, 1), 0)
        << SumDtl();
    ASSERT_EQ(proc_.Init(), 0) << SumDtl();
  }
  void Rows(int ym, std::initializer_list<SumRow> rows) {
    for (const SumRow& s : rows) {
      StPSKJINFO p{};
      p.PayYM = ym, p.ShainId = 100, p.GroupID = 1;
      std::snprintf(p.ItemId, sizeof p.ItemId, "%s", s.code);
      p.ItemType = s.type, p.ItemKind = s.kind, p.FixedYN = s.fixed, p.TaxationYN = s.taxation;
      p.StandardPayYN = s.standard, p.LabourInsuranceYN = s.labour, p.InKindYN = s.inKind;
      p.MutualAidYN = s.mutualAid, p.Amount = s.yen * kSumYen;
      ASSERT_EQ(acr_->InsertPskjInfo(&p, 1), 0) << SumDtl();
    }
  }
  StPHEDINFO Head(int ym) {
    StPHEDINFO h{};
    h.PayYM = ym, h.ShainID = 100;
    EXPECT_EQ(acr_->SearchPhedInfo(&h), 1) << ym;
    return h;
  }
  ClT050Proc proc_;
};

// The month of the hand-worked totals below.
StPHEDINFO SumTypedMonth(int ym) {
  StPHEDINFO h{};
  h.PayYM = ym, h.ShainID = 100, h.GroupID = 1;
  h.BasepayKin = 250000 * kSumYen, h.TsukinhiKinTaxFree = 10000 * kSumYen, h.UsualOverworkKin = 20000 * kSumYen;
  h.NightOverworkKin = 5000 * kSumYen, h.MealKinTaxation = 3000 * kSumYen, h.KekinKoujyo = 8000 * kSumYen;
  h.TisouKoujyo = 2000 * kSumYen, h.UpdownKinTaxation = 7000 * kSumYen;
  h.KenpoKinShain = 12000 * kSumYen, h.KoseiKinShain = 22000 * kSumYen, h.KoyoKinShain = 1800 * kSumYen;
  h.KenpoKinCompany = 12000 * kSumYen, h.KoseiKinCompany = 22000 * kSumYen, h.KoyoKinCompany = 3000 * kSumYen;
  h.ShahoShokiboCompany = 999 * kSumYen;
  h.IncomeTaxJisitu = 6000 * kSumYen, h.IncomeTaxKeisan = 6100 * kSumYen, h.ResidentTax = 10000 * kSumYen;
  h.PrevHasuKin = 300 * kSumYen, h.CurrentHasuKin = -500 * kSumYen, h.NenchoGaku = 1000 * kSumYen;
  h.FurikomiKin1 = 200000 * kSumYen, h.FurikomiKin2 = 50000 * kSumYen;
  h.PayGenkinKin = 1234 * kSumYen;
  return h;
}

TEST_F(T050Sum, TotalsOfATypedMonth) {
  StPHEDINFO typed = SumTypedMonth(202402);
  ASSERT_EQ(acr_->InsertPhedInfo(&typed, 1), 0) << SumDtl();
  // Free rows: post allowance (fixed, taxable, insured), an allowance in
  // kind, a payment of kind 0 (ignored); savings (ordinary deduction), a
  // deduction of class 1 (with the employee's insurance), one of kind 3.
  Rows(202402, {{"12101", 2, 1, 1, 1, 1, 1, 0, 0, 30000},
                {"12102", 2, 2, 0, 1, 1, 0, 1, 0, 4000},
                {"12103", 2, 0, 1, 1, 1, 1, 1, 0, 99999},
                {"13101", 3, 1, 0, 0, 0, 0, 0, 0, 10000},
                {"13102", 3, 2, 0, 0, 0, 0, 0, 1, 700},
                {"13103", 3, 3, 0, 0, 0, 0, 0, 0, 55555}});
  ASSERT_EQ(proc_.SumMonth(100, 202402), 0) << SumDtl();
  const StPHEDINFO h = Head(202402);
  const struct {
    const char* name;
    int64_t got, yen;
  } cases[] = {
      // Usual 20,000 + night 5,000 (its master missing does not matter here).
      {"OverworkTotal", h.OverworkTotal, 25000},
      // 30,000 + 4,000; kind 0 left out.
      {"ItemShikyuKinTotal", h.ItemShikyuKinTotal, 34000},
      // 12,000 + 22,000 + 3,000; the small-business 999 left out.
      {"ShakaihokenTotalCompany", h.ShakaihokenTotalCompany, 37000},
      {"ItemKojoTotalKin", h.ItemKojoTotalKin, 10000},
      {"ShahoShokiboShain", h.ShahoShokiboShain, 700},
      // 12001 250,000 + 12016 10,000 + 12006 20,000 + row 30,000, and the
      // rowless 12002 7,000 and 12007 5,000.
      {"ShakaihokenTaishouMoney", h.ShakaihokenTaishouMoney, 322000},
      // 12017 3,000 + row in kind 4,000.
      {"ShakaihokenTaishouGenbutsu", h.ShakaihokenTaishouGenbutsu, 7000},
      // 250,000 + 10,000 + row 30,000.
      {"KoteiChinginTotal", h.KoteiChinginTotal, 290000},
      // 250,000 + 10,000 + 20,000 + row 30,000 + 7,000 + 5,000; both bases
      // equal.
      {"RoudouhokenTaishouTotal", h.RoudouhokenTaishouTotal, 322000},
      {"KoyohokenTaishouTotal", h.KoyohokenTaishouTotal, 322000},
      // 250,000 + 20,000 + 3,000 + rows 30,000 + 4,000 + 12002 7,000 +
      // 12007 5,000; 12013/12014 (kinds 0 and 3) left out.
      {"ShikyuKinTaxationTotal", h.ShikyuKinTaxationTotal, 319000},
      {"ShikyuKinTaxFreeTotal", h.ShikyuKinTaxFreeTotal, 10000},
      {"GenbutsuTotal", h.GenbutsuTotal, 7000},
      {"ShikyuKinTotal", h.ShikyuKinTotal, 329000},
      // 12,000 + 22,000 + 1,800 + 700.
      {"ShakaihokenTotalShain", h.ShakaihokenTotalShain, 36500},
      // 319,000 - 36,500.
      {"TaxTaishou", h.TaxTaishou, 282500},
      // 36,500 + 6,000 + 10,000 + 10,000.
      {"KojoTotalKin", h.KojoTotalKin, 62500},
      // 300 - 500 + 1,000.
      {"SonotaKinTotal", h.SonotaKinTotal, 800},
      // 329,000 - 62,500 + 800.
      {"KojogoShikyuKin", h.KojogoShikyuKin, 267300},
      // 267,300 - 7,000 in kind.
      {"JitsuShikyuKin", h.JitsuShikyuKin, 260300},
      {"FurikomiTotalKin", h.FurikomiTotalKin, 250000},
      // Never written by the summing.
      {"PayGenkinKin", h.PayGenkinKin, 1234},
      {"IncomeTaxKeisan", h.IncomeTaxKeisan, 6100},
      {"BasepayKin", h.BasepayKin, 250000},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.yen * kSumYen) << c.name;
}

// Without free rows the item totals are 0 and a stale class-1 deduction
// total goes; taxable pay below the premiums gives a tax base of 0, and
// deductions above the payments a negative net with nothing paid out.
TEST_F(T050Sum, AMonthWithoutFreeRowsAndDeductionsAboveThePay) {
  StPHEDINFO h{};
  h.PayYM = 202403, h.ShainID = 100, h.GroupID = 1;
  h.BasepayKin = 10000 * kSumYen, h.KenpoKinShain = 12000 * kSumYen, h.ResidentTax = 5000 * kSumYen;
  h.ShahoShokiboShain = 500 * kSumYen, h.OverworkTotal = 999 * kSumYen, h.ItemShikyuKinTotal = 999 * kSumYen;
  ASSERT_EQ(acr_->InsertPhedInfo(&h, 1), 0) << SumDtl();
  ASSERT_EQ(proc_.SumMonth(100, 202403), 0) << SumDtl();
  const StPHEDINFO s = Head(202403);
  EXPECT_EQ(+s.OverworkTotal, 0);
  EXPECT_EQ(+s.ItemShikyuKinTotal, 0);
  EXPECT_EQ(+s.ItemKojoTotalKin, 0);
  EXPECT_EQ(+s.ShahoShokiboShain, 0);
  EXPECT_EQ(+s.ShikyuKinTaxationTotal, 10000 * kSumYen);
  EXPECT_EQ(+s.ShakaihokenTotalShain, 12000 * kSumYen);
  EXPECT_EQ(+s.TaxTaishou, 0);                     // 10,000 - 12,000 below 0
  EXPECT_EQ(+s.KojoTotalKin, 17000 * kSumYen);        // 12,000 + 5,000
  EXPECT_EQ(+s.KojogoShikyuKin, -7000 * kSumYen);     // 10,000 - 17,000
  EXPECT_EQ(+s.JitsuShikyuKin, 0);
}

// The levy stays inside the stored health premium (12,000 yen holding 400
// of levy): both totals count 12,000 in every month around the levy's
// start, with either collection method, never 12,400.
TEST_F(T050Sum, TheLevyIsCountedOnceInsideThePremium) {
  const struct {
    int ym, method;
  } cases[] = {{202603, 0}, {202604, 0}, {202604, 1}, {202605, 0}, {202605, 1}};
  for (const auto& c : cases) {
    Company(c.method);
    StPHEDINFO h{};
    h.PayYM = c.ym, h.ShainID = 100, h.GroupID = 1;
    h.BasepayKin = 300000 * kSumYen;
    h.KenpoKinShain = h.KenpoKinCompany = 12000 * kSumYen;
    h.KodomoShienKinShain = h.KodomoShienKinCompany = 400 * kSumYen;
    StPHEDINFO old = h;
    ASSERT_EQ(acr_->SearchPhedInfo(&old) == 1 ? acr_->UpdatePhedInfo(&h, 1) : acr_->InsertPhedInfo(&h, 1), 0);
    ASSERT_EQ(proc_.SumMonth(100, c.ym), 0) << SumDtl();
    const StPHEDINFO s = Head(c.ym);
    EXPECT_EQ(+s.ShakaihokenTotalShain, 12000 * kSumYen) << c.ym << " " << c.method;
    EXPECT_EQ(+s.ShakaihokenTotalCompany, 12000 * kSumYen) << c.ym << " " << c.method;
    EXPECT_EQ(+s.TaxTaishou, 288000 * kSumYen) << c.ym << " " << c.method;  // 300,000 - 12,000
    EXPECT_EQ(+s.KodomoShienKinShain, 400 * kSumYen) << c.ym;               // kept as stored
  }
}

// A month without a header gives -27406; a failing read of the free rows
// or a failing update leaves the stored header as it was.
TEST_F(T050Sum, NothingIsWrittenOnAFailure) {
  EXPECT_EQ(proc_.SumMonth(100, 202405), -27406);
  StPHEDINFO none{};
  none.PayYM = 202405, none.ShainID = 100;
  EXPECT_EQ(acr_->SearchPhedInfo(&none), 0);

  StPHEDINFO typed = SumTypedMonth(202402);
  ASSERT_EQ(acr_->InsertPhedInfo(&typed, 1), 0) << SumDtl();
  for (const char* name : {"kwen_sp_T050_GetPskjTable", "kwen_sp_DACR_UpdatePhedInfo"}) {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure(name, {}, [name](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
      throw std::runtime_error(std::string(name) + ": injected");
    }, true);
    EXPECT_LT(proc_.SumMonth(100, 202402), 0) << name;
    const StPHEDINFO s = Head(202402);
    EXPECT_EQ(std::memcmp(&s, &typed, sizeof s), 0) << name;
  }
}

// The payslips' employees of a month, by code: all with a header, or
// those paid something; another month's header does not count.
TEST_F(T050Sum, PrintListsOfAMonth) {
  StSHEDINFO e{};
  e.ShainID = 99, e.GroupID = 1;
  std::snprintf(e.Name, sizeof e.Name, "佐藤花子");
  ASSERT_EQ(acr_->InsertShedInfo(&e, 1), 0) << SumDtl();
  for (const auto& [id, ym, total] : std::vector<std::tuple<int, int, int64_t>>{
           {100, 202402, 0}, {99, 202402, 250000}, {99, 202403, 250000}}) {
    StPHEDINFO h{};
    h.PayYM = ym, h.ShainID = id, h.GroupID = 1, h.ShikyuKinTotal = total * kSumYen;
    ASSERT_EQ(acr_->InsertPhedInfo(&h, 1), 0) << SumDtl();
  }
  for (int second : {0, 1}) {
    void* block = nullptr;
    unsigned rows = 0;
    ASSERT_EQ(proc_.Access()->FindPrintStaffIdx(&block, 202402, second, &rows), 0) << SumDtl();
    std::vector<int32_t> ids;
    if (block) {
      const auto* p = static_cast<const char*>(GlobalLock(block));
      for (unsigned i = 0; i < rows; ++i) {
        int32_t id = 0;
        std::memcpy(&id, p + i * 55, 4);
        ids.push_back(id);
      }
      GlobalUnlock(block);
      GlobalFree(block);
    }
    EXPECT_EQ(ids, second == 0 ? (std::vector<int32_t>{99, 100}) : (std::vector<int32_t>{99})) << second;
  }
}

// Each of the 18 system items reads its own header column; other codes 0.
TEST(T050SumItems, EachCodeReadsItsColumn) {
  StPHEDINFO h{};
  int64_t* const columns[18] = {&h.BasepayKin, &h.TsukinhiKinTaxation, &h.TsukinhiKinTaxFree, &h.MealKinTaxation,
                                &h.MealKinTaxFree, &h.NightDutyTaxation, &h.NightDutyTaxFree, &h.UpdownKinTaxation,
                                &h.UpdownKinTaxFree, &h.UsualOverworkKin, &h.NightOverworkKin,
                                &h.HolidayOverworkKin, &h.HolidayNightOverworkKin, &h.LegalHolidayOverworkKin,
                                &h.LegalHolidayNightOverworkKin, &h.LegalOverworkKin, &h.KekinKoujyo,
                                &h.TisouKoujyo};
  for (int i = 0; i < 18; ++i) wp::StoreUnaligned(columns[i], (i + 1) * 1000 * kSumYen);  // packed fields
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(T050GetSumItemKin(h, T050SumItemCode(i)).GetCY().int64, (i + 1) * 1000 * kSumYen) << T050SumItemCode(i);
  for (const char* other : {"12004", "1200", "120011", "SUM", ""})
    EXPECT_EQ(T050GetSumItemKin(h, other).GetCY().int64, 0) << other;
  EXPECT_EQ(T050GetSumItemKin(h, nullptr).GetCY().int64, 0);
}

}  // namespace
