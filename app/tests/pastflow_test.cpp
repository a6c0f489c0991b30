// What the past payroll ledger stores flows on into a later bonus
// calculation on the same company: the month it sums is the bonus's
// previous month's pay, and a fixed tax reduction typed for a past month
// is no longer there for the bonus.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "ClSlipDataAccess.h"
#include "ClT070Proc.h"
#include "StPBPRNSTATE.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "common/ClT050Proc.h"
#include "win/globalmem.h"
#include "win/oledate.h"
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
    // The tests' own slip layouts stand in place of the new company's defaults.
    ASSERT_EQ(co_.Srv()->Execute("DELETE FROM MLAYT"), S_OK);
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

// The page objects a slip fill hands over, by name.
class PastFlowSlip : public ClT070Proc {
 public:
  std::map<std::string, std::string> objects;
  void SetFormData(const StFORMINFO& page) override {
    for (int i = 0; i < page.nObjCount; ++i)
      objects[static_cast<const char*>(page.pObj[i].strName)] = static_cast<const char*>(page.pObj[i].strValue);
  }
};

// October typed like November and both summed: through November 600,000
// yen taxable (2 x 300,000), 84,900 insurance (2 x 42,450) and 7,000 tax
// (June's). The ledger's running totals and those on November's KF210
// payslip, filled as the ledger's print fills it, are those figures.
TEST_F(PastLedgerFlow, TheSlipsRunningTotalsAreTheLedgers) {
  co_.Row("PHEDT", {{"PayYM", "202410"},
                    {"ShainID", "100"},
                    {"GroupID", "1"},
                    {"BasepayKin", "300000"},
                    {"KenpoKinShain", "15000"},
                    {"KoseiKinShain", "27450"}});
  co_.Row("MLAYT", {{"PayBonusType", "1"}, {"GroupId", "1"}, {"MeisaiName", "'KF210'"}, {"Shikyu1", "'12001'"},
                    {"Kojo1", "'13001'"}, {"Kojo2", "'13003'"}});
  ClT050Proc ledger;
  ASSERT_EQ(ledger.Init(), 0) << FlowDtl();
  for (long ym : {202410L, 202411L}) ASSERT_EQ(ledger.SumMonth(100, ym), 0) << ym << FlowDtl();
  int listed = 0, months = 0;
  ASSERT_EQ(ledger.ReadShainList(0, &listed), 0) << FlowDtl();
  ASSERT_EQ(ledger.ReadLedgerYear(&months, 100, 2024), 0) << FlowDtl();
  auto cell = [&](int row) {
    char text[64] = {};
    ledger.GetCellText(11, row, text, sizeof text);
    std::string t = text;
    t.erase(0, t.find_first_not_of(' '));
    return t;
  };
  EXPECT_EQ(cell(ledger.GetTaxableRuikeiRow()), "600,000");
  EXPECT_EQ(cell(ledger.GetShahoRuikeiRow()), "84,900");
  EXPECT_EQ(cell(ledger.GetIncomeTaxRuikeiRow()), "7,000");
  // The pay summary both take them from.
  ledger.SetPayBonus(0);
  ASSERT_EQ(ledger.SetPayYM(202411), 0) << FlowDtl();
  ASSERT_EQ(ledger.CalcSum(100), 0) << FlowDtl();
  const StPAYSUMPAY sum = ledger.GetSumAt(202411);
  EXPECT_EQ(+sum.cyTaxation.int64, 600000 * kFlowYen);
  EXPECT_EQ(+sum.cyShaho.int64, 84900 * kFlowYen);
  EXPECT_EQ(+sum.cyIncomeTax.int64, 7000 * kFlowYen);

  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  ASSERT_EQ(ledger.GetPrintStaffList(202411, &a, &na, &b, &nb), 0) << FlowDtl();
  ASSERT_EQ(na, 1);
  std::vector<BYTE> chosen(1, 1);
  StPBPRNSTATE st;
  st.strTitle = "給与明細書";
  st.nCountA = 1, st.hListA = a, st.pFlagA = chosen.data(), st.nSelCount = 1;
  wp::PartsToDate(2024, 11, 25, 0, 0, 0, &st.dSikyuYMD);
  PastFlowSlip slip;
  ASSERT_EQ(slip.InitSlipFill(), 0) << FlowDtl();
  slip.SetLedgerReductionSlots(1);
  slip.SetPayGroup(1);
  ASSERT_EQ(slip.LoadSlipLayouts(ClT070Proc::kPay), 0) << FlowDtl();
  slip.SetPayPeriod(202411, st.dSikyuYMD);
  slip.FillSlipFields(1, 1, st, ClT070Proc::kPay);
  auto object = [&](const char* name) {
    auto it = slip.objects.find(name);
    if (it == slip.objects.end()) return std::string("<none>");
    std::string t = it->second;
    t.erase(0, t.find_first_not_of(' '));
    return wpcom::Cp932ToUtf8(t);
  };
  EXPECT_EQ(object("H04011"), "600,000");
  EXPECT_EQ(object("H04021"), "84,900");
  EXPECT_EQ(object("H04031"), "7,000");
  EXPECT_EQ(object("H03011"), wpcom::Cp932ToUtf8("課税支給累計"));
}

// November on KF211 with an aggregated payment (手当合計 30,000 of
// 役職手当 20,000 and 家族手当 10,000): the envelope's table lists its
// parts, and with the envelope totals switched off its 32 pairs are empty.
TEST_F(PastLedgerFlow, TheEnvelopeTableOfKF211FollowsItsSwitch) {
  for (auto [code, name, amount, kind] : {std::tuple{"12101", "役職手当", "20000", "1"},
                                          std::tuple{"12102", "家族手当", "10000", "1"},
                                          std::tuple{"12201", "手当合計", "30000", "3"}})
    co_.Row("PSKJT", {{"PayYM", "202411"}, {"ShainId", "100"}, {"ItemId", std::string("'") + code + "'"},
                      {"GroupID", "1"}, {"ItemName", std::string("'") + name + "'"}, {"ItemType", "2"},
                      {"ItemKind", kind}, {"Amount", amount}});
  co_.Row("GITMT", {{"GroupId", "1"}, {"ItemId", "'12201'"}, {"ItemOrder", "1"}, {"GroupItemFlag", "1"},
                    {"FormulaItem1", "'12101'"}, {"FormulaItem2", "'12102'"}});
  // A month the ledger made has its creation date: its slip shows amounts.
  ASSERT_EQ(co_.Srv()->Execute("UPDATE PHEDT SET PHEDT_CreateYMD = '2024-11-20 00:00:00' WHERE PHEDT_PayYM = 202411"),
            S_OK);
  co_.Row("MLAYT", {{"PayBonusType", "1"}, {"GroupId", "1"}, {"MeisaiName", "'KF211'"}, {"Shikyu1", "'12001'"},
                    {"Shikyu2", "'12201'"}});
  ClT050Proc ledger;
  ASSERT_EQ(ledger.Init(), 0) << FlowDtl();
  int listed = 0;
  ASSERT_EQ(ledger.ReadShainList(0, &listed), 0) << FlowDtl();
  HGLOBAL a = nullptr, b = nullptr;
  long na = 0, nb = 0;
  ASSERT_EQ(ledger.GetPrintStaffList(202411, &a, &na, &b, &nb), 0) << FlowDtl();
  ASSERT_EQ(na, 1);
  std::vector<BYTE> chosen(1, 1);
  for (int off : {0, 1}) {
    SCOPED_TRACE(off);
    StPBPRNSTATE st;
    st.strTitle = "給与明細書";
    st.nCountA = 1, st.hListA = a, st.pFlagA = chosen.data(), st.nSelCount = 1;
    st.nRuikeiPrintYN = 1;
    st.nFuutoShukeiPrintYN = off;
    wp::PartsToDate(2024, 11, 25, 0, 0, 0, &st.dSikyuYMD);
    PastFlowSlip slip;
    ASSERT_EQ(slip.InitSlipFill(), 0) << FlowDtl();
    slip.SetLedgerReductionSlots(1);
    slip.SetPayGroup(1);
    ASSERT_EQ(slip.LoadSlipLayouts(ClT070Proc::kPay), 0) << FlowDtl();
    slip.SetPayPeriod(202411, st.dSikyuYMD);
    slip.FillSlipFields(1, 2, st, ClT070Proc::kPay);
    ASSERT_FALSE(slip.objects.empty()) << FlowDtl();
    auto object = [&](const std::string& name) {
      auto it = slip.objects.find(name);
      if (it == slip.objects.end()) return std::string("<none>");
      std::string t = it->second;
      t.erase(0, t.find_first_not_of(' '));
      return wpcom::Cp932ToUtf8(t);
    };
    EXPECT_EQ(object("D03021"), wpcom::Cp932ToUtf8("手当合計"));
    EXPECT_EQ(object("D04021"), "30,000");
    const std::vector<std::string> listedParts =
        off ? std::vector<std::string>{"", "", "", ""}
            : std::vector<std::string>{wpcom::Cp932ToUtf8("役職手当"), "20,000", wpcom::Cp932ToUtf8("家族手当"), "10,000"};
    EXPECT_EQ((std::vector<std::string>{object("T0101"), object("T0201"), object("T0102"), object("T0202")}),
              listedParts);
    int filled = 0;
    for (int r = 1; r <= 32; ++r) {
      char t[8], v[8];
      std::snprintf(t, sizeof t, "T01%02d", r);
      std::snprintf(v, sizeof v, "T02%02d", r);
      filled += !object(t).empty() || !object(v).empty();
    }
    EXPECT_EQ(filled, off ? 0 : 2);
  }
}

TEST_F(PastLedgerFlow, ASummedMonthAndATypedReductionReachTheNextBonus) {
  ClT050Proc ledger;
  ASSERT_EQ(ledger.Init(), 0) << FlowDtl();
  // November summed: taxable 300,000 less insurance 15,000 + 27,450 =
  // 257,550 yen subject to tax.
  ASSERT_EQ(ledger.SumMonth(100, 202411), 0) << FlowDtl();
  EXPECT_EQ(+Header(202411).TaxTaishou, 257550 * kFlowYen);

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
  EXPECT_EQ(+b.PrevPaidTaxTaishou, 257550 * kFlowYen);
  EXPECT_EQ(+b.TaxTaishou, 500000 * kFlowYen);
  EXPECT_EQ(+b.IncomeTaxJisitu, 7630 * kFlowYen);
  ASSERT_EQ(bonus.SaveShain(0, 0), 0) << FlowDtl();
  EXPECT_EQ(Remain(), 0);
}

}  // namespace
