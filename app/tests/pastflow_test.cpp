// What the past payroll ledger stores flows on into a later bonus
// calculation on the same company: the month it sums is the bonus's
// previous month's pay, and a fixed tax reduction typed for a past month
// is no longer there for the bonus.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "t050/ClT050Proc.h"
#include "wm_testopencompany.h"

namespace {

constexpr int64_t kFlowYen = 10000;

std::string FlowDtl() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

class PastLedgerFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    co_.Open("pastflow");
    if (HasFatalFailure()) return;
    ClGyomuMgr::Instance()->GetNowYM(&savedNow_, &savedFirst_);
    ClGyomuMgr::Instance()->SetNowYM(202501, 202401);
    co_.Row("COMPT", {{"CompanyID", "1"}, {"ShahoChoshuHoho", "0"}});
    // One person counted for the reduction (30,000 yen); the bonus not
    // insured, so its taxable amount is the bonus itself.
    co_.Row("SHEDT", {{"ShainID", "100"},
                      {"GroupID", "1"},
                      {"BumonID", "10"},
                      {"Name", "'山田太郎'"},
                      {"NyushaYMD", "'2015-04-01 00:00:00'"},
                      {"BasepayType", "1"},
                      {"ShugyoType", "1"},
                      {"ZeihyoType", "1"},
                      {"TaxReductionCount", "1"},
                      {"BasebonusKin", "500000"}});
    co_.Row("PCNTT", {{"GroupId", "1"}, {"GroupName", "'本社'"}});
    std::map<std::string, std::string> cal = {{"GroupId", "1"}, {"CurrentPayYear", "2024"}};
    for (int m = 1; m <= 12; ++m) {
      const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
      cal["PayDate" + std::to_string(m)] = "'2024-" + mm + "-25 00:00:00'";
      cal["CloseDate" + std::to_string(m)] = "'2024-" + mm + "-20 00:00:00'";
    }
    co_.Row("PCLDT", cal);
    // Basic pay: taxable and insured.
    StITEMINFO it{};
    std::snprintf(it.ItemID, sizeof it.ItemID, "%s", "12001");
    const bool have = ClTblAcr::Instance()->SearchItemInfo(&it) == 1;
    it.ItemType = 2, it.ItemKind = 1, it.TaxationYN = 1, it.HyojunHoshuYN = 1, it.KoteiHendoYN = 1, it.RohoYN = 1;
    it.GenbutsuYN = 0;
    ASSERT_EQ(have ? ClTblAcr::Instance()->UpdateItemInfo(&it, 1) : ClTblAcr::Instance()->InsertItemInfo(&it, 1), 0);
    // Months typed in the ledger: June with its income tax, November with
    // basic pay 300,000, health 15,000 and pension 27,450, none of its
    // totals.
    co_.Row("PHEDT", {{"PayYM", "202406"}, {"ShainID", "100"}, {"GroupID", "1"}, {"IncomeTaxJisitu", "7000"},
                      {"IncomeTaxKeisan", "7000"}});
    co_.Row("PHEDT", {{"PayYM", "202411"},
                      {"ShainID", "100"},
                      {"GroupID", "1"},
                      {"BasepayKin", "300000"},
                      {"KenpoKinShain", "15000"},
                      {"KoseiKinShain", "27450"}});
    // The winter bonus of 2024 paid on 10 December, the round current.
    co_.Row("BCNTT", {{"BonusCountSub", "202401"}, {"CurrentBonusCount", "202402"}});
    co_.Row("BCLDT", {{"ShoriYear", "2024"},
                      {"BonusName1", "'夏季賞与'"},
                      {"BonusDate1", "'2024-06-10 00:00:00'"},
                      {"BonusSetting1", "2"},
                      {"BonusName2", "'冬季賞与'"},
                      {"BonusDate2", "'2024-12-10 00:00:00'"}});
  }
  void TearDown() override {
    ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);  // the manager's own default
    ClGyomuMgr::Instance()->SetNowYM(savedNow_, savedFirst_);
    co_.Close();
  }
  StPHEDINFO Header(long ym) {
    StPHEDINFO h{};
    h.PayYM = static_cast<int32_t>(ym), h.ShainID = 100;
    EXPECT_EQ(ClTblAcr::Instance()->SearchPhedInfo(&h), 1) << ym;
    return h;
  }
  StSHEDINFO Shain() {
    StSHEDINFO e{};
    e.ShainID = 100;
    EXPECT_EQ(ClTblAcr::Instance()->SearchShedInfo(&e), 1);
    return e;
  }
  int64_t Remain() {
    CY v{};
    EXPECT_EQ(ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(100, &v), 0) << FlowDtl();
    return v.int64 / kFlowYen;
  }
  wmtest::OpenCompany co_;
  long savedNow_ = 0, savedFirst_ = 0;
};

TEST_F(PastLedgerFlow, ASummedMonthAndATypedReductionReachTheNextBonus) {
  ClT050Proc ledger;
  ASSERT_EQ(ledger.Init(), 0) << FlowDtl();
  // November summed: taxable 300,000 less insurance 15,000 + 27,450 =
  // 257,550 yen subject to tax.
  ASSERT_EQ(ledger.SumMonth(100, 202411), 0) << FlowDtl();
  EXPECT_EQ(Header(202411).TaxTaishou, 257550 * kFlowYen);

  // 9444's save for June: 7,000 yen withheld before the reduction, all of
  // it reduced; 30,000 - 7,000 = 23,000 left.
  ClFixedTaxReductionMgr::Instance()->SetCalcInfo(0);
  StSHEDINFO e = Shain();
  e.PayDeductionPreTaxKin6 = 7000 * kFlowYen;
  e.PayTaxReductionKin6 = 7000 * kFlowYen;
  e.PayOrderRecord6 = 1;
  StPHEDINFO heads[12]{};
  heads[5] = Header(202406);
  heads[5].IncomeTaxJisitu = 0;
  ASSERT_EQ(ledger.SaveFixedTaxReduction(e, 2024, heads), 0) << FlowDtl();
  EXPECT_EQ(Remain(), 23000);

  // The bonus: the previous month's pay is November's 257,550, which the
  // bonus table of the column of no dependants (252,000 to under 300,000)
  // rates 6.126 %: 500,000 x 6.126 % = 30,630 yen before the reduction,
  // of which the 23,000 left is reduced: 7,630 withheld.
  ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);
  ClR020Proc bonus;
  ASSERT_EQ(bonus.Init(), 0) << FlowDtl();
  long changed = 0;
  ASSERT_EQ(bonus.SelectShain(0, &changed, 0), 0) << FlowDtl();
  StR020ITEMCELL k[51], s[51], d[51];
  long counts[4] = {};
  ASSERT_EQ(bonus.CalcShain(0, k, s, d, counts, &changed), 0) << FlowDtl();
  const StBHEDINFO b = bonus.GetBhed();
  EXPECT_EQ(b.PrevPaidTaxTaishou, 257550 * kFlowYen);
  EXPECT_EQ(b.TaxTaishou, 500000 * kFlowYen);
  EXPECT_EQ(b.IncomeTaxJisitu, 7630 * kFlowYen);
  ASSERT_EQ(bonus.SaveShain(0, 0), 0) << FlowDtl();
  EXPECT_EQ(Remain(), 0);
}

}  // namespace
