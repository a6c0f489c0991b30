// The 2024 fixed tax reduction over a company database: an employee with
// two dependants (90,000 yen) using it up over two bonuses and a payroll, the remaining
// amount after each, a repeated calculation, the clearing of a later bonus,
// and a second connection seeing the same state.
#include <gtest/gtest.h>

#include <string>

#include "ClFixedTaxReductionMgr.h"
#include "ClMsgMgr.h"
#include "com/textconv.h"
#include "company_db.h"
#include "win/types.h"

namespace {

constexpr int64_t kYenUnit = 10000;

class ReductionTest : public CompanyDb {
 protected:
  void SetUp() override {
    Open<StSHEDINFO, StBCNTINFO, StBCLDINFO, StPCNTINFO>();
    Exec("insert into SHEDT (SHEDT_ShainID, SHEDT_TaxReductionCount) values (1, 3)");
    Exec("insert into SHEDT (SHEDT_ShainID, SHEDT_TaxReductionCount) values (2, 0)");
    Exec("insert into BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2) values (2024, '2024-06-28', "
         "'2024-12-10')");
    Exec("insert into BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate1) values (2025, '2025-06-30')");
    Exec("insert into BCNTT (BCNTT_BonusCountSub, BCNTT_CurrentBonusCount) values (0, 202401)");
    Exec("insert into PCNTT (PCNTT_GroupId, PCNTT_SelectFlag, PCNTT_CurrentPayYM, PCNTT_CurrentPayDate) values (1, 1, "
         "202407, '2024-07-25')");
    mgr_ = ClFixedTaxReductionMgr::Instance();
    ASSERT_EQ(mgr_->SetCalcInfo(1), 0);
  }
  void Round(int yc) { Exec("update BCNTT set BCNTT_CurrentBonusCount = " + std::to_string(yc)); }
  int64_t Reduce(long employee, int64_t preTax) {
    CY tax, red;
    tax.int64 = preTax * kYenUnit;
    red.int64 = -1;
    EXPECT_EQ(mgr_->GetMonthlyFixedTaxReduction(employee, tax, &red, 1), 0)
        << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
    return red.int64 / kYenUnit;
  }
  int64_t Total(long employee) {
    CY v;
    EXPECT_EQ(mgr_->GetTotalRemainAmountOfReduction(employee, &v), 0);
    return v.int64 / kYenUnit;
  }
  int64_t ForThisPayment(long employee) {
    CY v;
    EXPECT_EQ(mgr_->GetRemainAmountOfReduction(employee, &v), 0);
    return v.int64 / kYenUnit;
  }
  ClFixedTaxReductionMgr* mgr_ = nullptr;
};

TEST_F(ReductionTest, UsedUpOverTwoBonusesAndClearedAfter) {
  EXPECT_EQ(mgr_->CheckWithinPeriod(1, 0), 0);
  EXPECT_EQ(mgr_->CheckWithinPeriod(2, 0), 1);  // no count in the master
  EXPECT_EQ(Total(1), 90000);

  EXPECT_EQ(Reduce(1, 50000), 50000);
  EXPECT_EQ(Total(1), 40000);
  EXPECT_EQ(ForThisPayment(1), 90000);  // this bonus's own record not counted
  EXPECT_EQ(Reduce(1, 60000), 60000);   // calculated again: replaces its record
  EXPECT_EQ(Total(1), 30000);

  // The July payroll takes its part of what is left.
  ASSERT_EQ(mgr_->SetCalcInfo(0), 0);
  EXPECT_EQ(Reduce(1, 10000), 10000);
  EXPECT_EQ(Total(1), 20000);
  ASSERT_EQ(mgr_->SetCalcInfo(1), 0);

  Round(202402);
  EXPECT_EQ(ForThisPayment(1), 20000);
  EXPECT_EQ(Reduce(1, 45000), 20000);  // only what is left
  EXPECT_EQ(Total(1), 0);
  // The whole reduction, three persons of 30,000, whatever is used.
  CY whole;
  ASSERT_EQ(mgr_->GetTotalReduction(1, &whole), 0);
  EXPECT_EQ(+whole.int64, 90000 * kYenUnit);
  EXPECT_EQ(mgr_->GetTotalReduction(1, nullptr), -10007);
  long order = -1;
  ASSERT_EQ(mgr_->GetMaxOrderWithoutLastTime(1, &order), 0);
  EXPECT_EQ(order, 2);
  EXPECT_EQ(mgr_->CheckWithinPeriod(1, 0), 0);  // this payment still holds its part

  // Another connection to the same database sees the same records.
  IZAMDatabasePtr other = Connect();
  wmtest::SetAcrConnection(1, other);
  EXPECT_EQ(Total(1), 0);

  // The later bonus is cleared after its data was deleted.
  Round(202401);
  ASSERT_EQ(mgr_->ClearMonthlyFixedTaxReduction(1, 2, 1), 0);
  EXPECT_EQ(Total(1), 20000);
  EXPECT_EQ(ForThisPayment(1), 80000);  // the payroll's 10,000 stays used
}

TEST_F(ReductionTest, OutsideThePeriodNothingIsReduced) {
  Round(202501);
  EXPECT_EQ(mgr_->CheckWithinPeriod(1, 0), 1);
  EXPECT_EQ(Reduce(1, 50000), 0);
  EXPECT_EQ(Total(1), 90000);
  EXPECT_EQ(mgr_->SetCalcInfo(7), -10007);
  EXPECT_EQ(mgr_->GetTotalRemainAmountOfReduction(1, nullptr), -10007);
  CY bad;
  bad.int64 = -1;
  CY red;
  EXPECT_EQ(mgr_->GetMonthlyFixedTaxReduction(1, bad, &red, 1), -10007);
}

}  // namespace

namespace {

// Whether a chosen payment lies in the reduction's period, by its date in
// the employee's pay calendar or the bonus calendar, and the clear of one
// payment's record by its full key.
class ReductionSelTest : public CompanyDb {
 protected:
  void SetUp() override {
    Open<StSHEDINFO, StBCNTINFO, StBCLDINFO, StPCNTINFO, StPCLDINFO>();
    Exec("insert into SHEDT (SHEDT_ShainID, SHEDT_GroupID, SHEDT_TaxReductionCount) values (1, 2, 1)");
    Exec("insert into PCNTT (PCNTT_GroupId, PCNTT_SelectFlag, PCNTT_CurrentPayYM, PCNTT_CurrentPayDate) values (2, 1, "
         "202501, '2024-12-25')");
    Exec("insert into PCLDT (PCLDT_GroupId, PCLDT_CurrentPayYear, PCLDT_PayDate1, PCLDT_PayDate5, PCLDT_PayDate6, "
         "PCLDT_PayDate12) values (2, 2024, '2024-01-25', '2024-05-31', '2024-06-01', '2024-12-31')");
    // January 2025 paid in December; February paid on New Year's Day.
    Exec("insert into PCLDT (PCLDT_GroupId, PCLDT_CurrentPayYear, PCLDT_PayDate1, PCLDT_PayDate2) values (2, 2025, "
         "'2024-12-25', '2025-01-01')");
    // Another group's calendar pays May in June: not the employee's.
    Exec("insert into PCLDT (PCLDT_GroupId, PCLDT_CurrentPayYear, PCLDT_PayDate5) values (3, 2024, '2024-06-10')");
    Exec("insert into BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2) values (2024, '2024-05-31', "
         "'2024-07-10')");
    mgr_ = ClFixedTaxReductionMgr::Instance();
  }
  void TearDown() override {
    mgr_->SetCalcInfo(1);
    CompanyDb::TearDown();
  }
  ClFixedTaxReductionMgr* mgr_ = nullptr;
};

TEST_F(ReductionSelTest, PaymentsOfThePeriodByTheirDates) {
  ASSERT_EQ(mgr_->SetCalcInfo(0), 0);
  const struct {
    long key, shain, want;
  } cases[] = {{202401, 1, 1}, {202405, 1, 1}, {202406, 1, 0}, {202412, 1, 0}, {202501, 1, 0},
               {202502, 1, 1}, {202403, 1, 1},  // no date in the calendar
               {202406, -1, 0}, {202405, -1, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(mgr_->CheckSelWithinPeriod(c.key, c.shain), c.want) << c.key << " " << c.shain;
  EXPECT_LT(mgr_->CheckSelWithinPeriod(202406, 99), 0);  // no such employee
  EXPECT_LT(mgr_->CheckSelWithinPeriod(202413, 1), 0);
  ASSERT_EQ(mgr_->SetCalcInfo(1), 0);
  EXPECT_EQ(mgr_->CheckSelWithinPeriod(202401, -1), 1);
  EXPECT_EQ(mgr_->CheckSelWithinPeriod(202402, -1), 0);
  EXPECT_EQ(mgr_->CheckSelWithinPeriod(202403, 1), 1);
}

TEST_F(ReductionSelTest, AClearByKeyKeepsTheSameMonthOfAnotherYear) {
  ASSERT_EQ(mgr_->SetCalcInfo(0), 0);
  CY remain{};
  ASSERT_EQ(mgr_->GetTotalRemainAmountOfReduction(1, &remain), 0);  // makes the table
  Exec("insert into CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, CLFTRT_PreTax, "
       "CLFTRT_Reduction) values (1, 0, 202401, 1, 5000, 5000)");
  Exec("insert into CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, CLFTRT_PreTax, "
       "CLFTRT_Reduction) values (1, 0, 202501, 2, 7000, 7000)");
  ASSERT_EQ(mgr_->GetTotalRemainAmountOfReduction(1, &remain), 0);
  EXPECT_EQ(+remain.int64, (30000 - 12000) * kYenUnit);
  ASSERT_EQ(mgr_->ClearFixedTaxReductionOf(1, 202501), 0);
  ASSERT_EQ(mgr_->GetTotalRemainAmountOfReduction(1, &remain), 0);
  EXPECT_EQ(+remain.int64, (30000 - 5000) * kYenUnit);  // 202401's record kept
}

}  // namespace
