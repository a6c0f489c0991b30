// The past payroll ledger's month writes on a company database: a month
// created from another (pay period, calendar months, what the company does
// not keep, the child-support levy), a month deleted with its fixed tax
// reduction record, and a failure at each write leaving every table as it
// was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClMsgMgr.h"
#include "common/ClT050Access.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "t050060_reduction.h"
#include "common/ClT050Proc.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wm_testdbs.h"

namespace {

DATE Day(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}

std::string Dtl() { return ClMsgMgr::Instance()->GetDtlMsg(); }

constexpr int64_t kYen = 10000;

class T050Proc : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    StSHEDINFO e{};
    e.ShainID = 100, e.GroupID = 1, e.TaxReductionCount = 1;
    std::snprintf(e.Name, sizeof e.Name, "山田太郎");
    ASSERT_EQ(acr_->InsertShedInfo(&e, 1), 0) << Dtl();
    // 2024 closes on the 20th in January, on the month's end in February
    // and on the 25th in March; the later years on the 25th.
    for (int year : {2024, 2025, 2026}) {
      StPCLDINFO c{};
      c.GroupId = 1, c.CurrentPayYear = year;
      DATE* close = &c.CloseDate1;
      int32_t* closeYM = &c.CloseYM1;
      int32_t* payYM = &c.PayDateYM1;
      for (int m = 1; m <= 12; ++m) {
        close[m - 1] = Day(year, m, 25);
        closeYM[m - 1] = year * 100 + m;
        payYM[m - 1] = m == 12 ? (year + 1) * 100 + 1 : year * 100 + m + 1;
      }
      if (year == 2024) close[0] = Day(2024, 1, 20), close[1] = Day(2024, 2, 29);
      // Paid on the 25th; January 2025 in December.
      DATE* paid = &c.PayDate1;
      for (int m = 1; m <= 12; ++m) paid[m - 1] = Day(year, m, 25);
      if (year == 2025) paid[0] = Day(2024, 12, 25);
      ASSERT_EQ(acr_->InsertPcldInfo(&c, 1), 0) << Dtl();
    }
    Source(202402);
  }
  void Company(int nencho, int shahoChoshu, int labour, int subst, int paid) {
    StCOMPINFO c{};
    c.CompanyID = 1, c.NenchoPayType = nencho, c.ShahoChoshuHoho = shahoChoshu, c.LaborStandardLawFlag = labour;
    c.SubstitutionHolidayTimeYN = subst, c.PaidHolidayTimeYN = paid;
    ASSERT_EQ(acr_->InsertCompInfo(&c, 1), 0) << Dtl();
    ASSERT_EQ(proc_.Init(), 0) << Dtl();
  }
  // A month as the pay screens leave it: header, a payment, attendance of
  // day kinds 0, 11 and 13, a transfer and an overtime breakdown.
  void Source(int ym) {
    StPHEDINFO h{};
    h.PayYM = ym, h.ShainID = 100, h.GroupID = 1, h.BumonID = 5;
    h.KenpoKinShain = 15000 * kYen, h.KodomoShienKinShain = 500 * kYen;  // the levy inside the premium
    h.KenpoKinCompany = 15000 * kYen, h.KodomoShienKinCompany = 500 * kYen;
    h.YukyuZanTime = 300, h.SubstitutionHolidayTime = 200;
    ASSERT_EQ(acr_->InsertPhedInfo(&h, 1), 0) << Dtl();
    StPSKJINFO p{};
    p.PayYM = ym, p.ShainId = 100, p.GroupID = 1, p.ItemType = 2, p.ItemKind = 1, p.Amount = 250000 * kYen;
    std::snprintf(p.ItemId, sizeof p.ItemId, "12001");
    std::snprintf(p.ItemName, sizeof p.ItemName, "基本給");
    ASSERT_EQ(acr_->InsertPskjInfo(&p, 1), 0) << Dtl();
    for (int kind : {0, 11, 13}) {
      StPKININFO k{};
      k.PayYM = ym, k.ShainId = 100, k.GroupID = 1, k.ItemKind = 4, k.DayKind = kind, k.TimeCount = 100 + kind;
      std::snprintf(k.KintaiId, sizeof k.KintaiId, "110%02d", kind);
      ASSERT_EQ(acr_->InsertPkinInfo(&k, 1), 0) << Dtl();
    }
    StPBNKINFO b{};
    b.PayYM = ym, b.ShainId = 100, b.FurikomiNo = 1, b.DestAccountNo = 1234567;
    ASSERT_EQ(acr_->InsertPbnkInfo(&b, 1), 0) << Dtl();
    StPZANINFO z{};
    z.PayYM = ym, z.ShainID = 100, z.GroupID = 1, z.SubstitutionDay = 2;
    ASSERT_EQ(acr_->InsertPzanInfo(&z, 1), 0) << Dtl();
  }
  bool Header(int ym, StPHEDINFO* h) {
    *h = StPHEDINFO{};
    h->PayYM = ym, h->ShainID = 100;
    return acr_->SearchPhedInfo(h) == 1;
  }
  template <class T>
  std::vector<T> Rows(long (ClT050Access::*read)(void**, long, long, int*), int ym) {
    void* b = nullptr;
    int n = 0;
    EXPECT_EQ((proc_.Access()->*read)(&b, ym, 100, &n), 0);
    std::vector<T> v;
    if (b) {
      auto* p = static_cast<T*>(GlobalLock(b));
      v.assign(p, p + n);
      GlobalUnlock(b);
      GlobalFree(b);
    }
    return v;
  }
  bool Overtime(int ym) {
    StPZANINFO z{};
    z.PayYM = ym, z.ShainID = 100;
    return acr_->SearchPzanInfo(&z) == 1;
  }
  // Every row of the month in the four tables and the overtime row.
  std::string Month(int ym) {
    std::string s;
    StPHEDINFO h;
    s += Header(ym, &h) ? "H" : "-";
    s += std::to_string(Rows<StPSKJINFO>(&ClT050Access::ReadPShikyuInfo, ym).size());
    s += std::to_string(Rows<StPKININFO>(&ClT050Access::ReadPkinInfo, ym).size());
    char bank[3 * 199];
    int n = 0;
    EXPECT_EQ(proc_.Access()->ReadPbnkInfo(bank, ym, 100, &n), 0);
    s += std::to_string(n);
    s += Overtime(ym) ? "Z" : "-";
    return s;
  }
  ClT050Proc proc_;
};

TEST_F(T050Proc, CreatedMonthsTakeTheirPeriodAndCalendar) {
  Company(0, 0, 1, 1, 1);
  const struct {
    int to;
    DATE start, end;
    int sime, pay;
  } cases[] = {
      {202401, Day(2023, 12, 21), Day(2024, 1, 20), 202401, 202402},  // closing on the 20th
      {202403, Day(2024, 2, 26), Day(2024, 3, 25), 202403, 202404},   // on the 25th
      {202412, Day(2024, 11, 26), Day(2024, 12, 25), 202412, 202501},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(proc_.CreateMonth(100, 202402, c.to), 0) << c.to << ": " << Dtl();
    StPHEDINFO h;
    ASSERT_TRUE(Header(c.to, &h)) << c.to;
    EXPECT_EQ(+h.PayStartYMD, +c.start) << c.to;
    EXPECT_EQ(+h.PayEndYMD, +c.end) << c.to;
    EXPECT_EQ(+h.SimePayYM, c.sime) << c.to;
    EXPECT_EQ(+h.PayPayYM, +c.pay) << c.to;
    EXPECT_EQ(+h.PayLock, 1);
    EXPECT_EQ(+h.UpdateYMD, 0);
    EXPECT_EQ(+h.YukyuZanTime, 300);
    EXPECT_EQ(Month(c.to), "H131Z") << c.to;
  }
  // February 2024 closes on its last day: the period is the whole month.
  int fixedTax = -1;
  ASSERT_EQ(proc_.DeleteMonth(100, 202402, &fixedTax), 0) << Dtl();
  EXPECT_EQ(Month(202402), "-000-");
  ASSERT_EQ(proc_.CreateMonth(100, 202401, 202402), 0) << Dtl();
  StPHEDINFO h;
  ASSERT_TRUE(Header(202402, &h));
  EXPECT_EQ(+h.PayStartYMD, Day(2024, 2, 1));
  EXPECT_EQ(+h.PayEndYMD, Day(2024, 2, 29));
}

// What the company does not keep is not copied: hourly paid leave (day
// kind 11), substitute holidays (13 to 15), overtime breakdowns.
TEST_F(T050Proc, CopiesLeaveOutWhatTheCompanyDoesNotKeep) {
  Company(0, 0, 0, 0, 0);
  ASSERT_EQ(proc_.CreateMonth(100, 202402, 202405), 0) << Dtl();
  EXPECT_EQ(Month(202405), "H111-");
  StPHEDINFO h;
  ASSERT_TRUE(Header(202405, &h));
  EXPECT_EQ(+h.YukyuZanTime, 0);
  EXPECT_EQ(+h.SubstitutionHolidayTime, 0);
  auto kin = Rows<StPKININFO>(&ClT050Access::ReadPkinInfo, 202405);
  ASSERT_EQ(kin.size(), 1u);
  EXPECT_EQ(+kin[0].DayKind, 0);
  auto pay = Rows<StPSKJINFO>(&ClT050Access::ReadPShikyuInfo, 202405);
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(+pay[0].Amount, 250000 * kYen);
  EXPECT_NE(+pay[0].CreateYMD, 0);
  // A source without a header copies its rows alone.
  StPHEDINFO src{};
  src.PayYM = 202402, src.ShainID = 100;
  ASSERT_EQ(acr_->DeletePhedInfo(&src, 1), 0);
  ASSERT_EQ(proc_.CreateMonth(100, 202402, 202406), 0) << Dtl();
  EXPECT_EQ(Month(202406), "-111-");
}

// An attendance id holding a quote is copied as it stands: the row copy's
// call keeps the id one text value.
TEST_F(T050Proc, AnAttendanceIdWithAQuoteIsCopied) {
  Company(0, 0, 1, 1, 1);
  StPKININFO k{};
  k.PayYM = 202402, k.ShainId = 100, k.GroupID = 1, k.ItemKind = 4, k.DayKind = 0, k.TimeCount = 150;
  std::snprintf(k.KintaiId, sizeof k.KintaiId, "1'20");
  std::snprintf(k.ItemName, sizeof k.ItemName, "O'Brien");
  ASSERT_EQ(acr_->InsertPkinInfo(&k, 1), 0) << Dtl();
  ASSERT_EQ(proc_.CreateMonth(100, 202402, 202405), 0) << Dtl();
  bool found = false;
  for (const StPKININFO& r : Rows<StPKININFO>(&ClT050Access::ReadPkinInfo, 202405))
    if (std::string(r.KintaiId) == "1'20") {
      found = true;
      EXPECT_STREQ(r.ItemName, "O'Brien");
      EXPECT_EQ(+r.TimeCount, 150);
    }
  EXPECT_TRUE(found) << "the quoted id's row is in the made month";
  EXPECT_EQ(Month(202405), "H141Z");
}

// Before the levy's term the copy has none, and the premium that held it
// drops by it: 15,000 yen with 500 of levy become 14,500.
TEST_F(T050Proc, TheLevyLeavesCopiesBeforeItsTerm) {
  for (int method : {0, 1}) {
    StCOMPINFO c{};
    c.CompanyID = 1;
    acr_->DeleteCompInfo(&c, 1);
    Company(0, method, 0, 1, 1);
    const struct {
      int to;
      bool kept;
    } cases[] = {{202603, false}, {202604, method == 1}, {202605, true}};
    for (const auto& k : cases) {
      int f = 0;
      ASSERT_EQ(proc_.DeleteMonth(100, k.to, &f), 0);
      ASSERT_EQ(proc_.CreateMonth(100, 202402, k.to), 0) << Dtl();
      StPHEDINFO h;
      ASSERT_TRUE(Header(k.to, &h));
      EXPECT_EQ(+h.KodomoShienKinShain, k.kept ? 500 * kYen : 0) << k.to << " method " << method;
      EXPECT_EQ(+h.KodomoShienKinCompany, k.kept ? 500 * kYen : 0) << k.to << " method " << method;
      EXPECT_EQ(+h.KenpoKinShain, (k.kept ? 15000 : 14500) * kYen) << k.to << " method " << method;
      EXPECT_EQ(+h.KenpoKinCompany, (k.kept ? 15000 : 14500) * kYen) << k.to << " method " << method;
    }
  }
}

// A year without a closing date or pay calendar cannot take a month.
TEST_F(T050Proc, NoCalendarNoMonth) {
  Company(0, 0, 1, 1, 1);
  EXPECT_EQ(proc_.CreateMonth(100, 202402, 202301), -10017);
  EXPECT_EQ(Month(202301), "-000-");
}

// Deleting a month of the reduction's range clears its record by the full
// pay month: 202501 with the year-end type 2 (range 202402..202501) does,
// 202401 does not, and 202401's record stays.
TEST_F(T050Proc, DeleteClearsTheMonthsReductionRecord) {
  Company(2, 0, 1, 1, 1);
  Source(202401);
  Source(202501);
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(m->SetCalcInfo(0), 0);
  CY remain{};
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0) << Dtl();
  ClDataAcr w;
  for (int ym : {202401, 202501})
    ASSERT_EQ(w.CallSQLWrite(1,
                             ("insert into CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, "
                              "CLFTRT_PreTax, CLFTRT_Reduction) values (100, 0, " +
                              std::to_string(ym) + ", 1, 4000, 4000)")
                                 .c_str(),
                             1),
              0);
  int flag = -1;
  ASSERT_EQ(proc_.DeleteMonth(100, 202501, &flag), 0) << Dtl();
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Month(202501), "-000-");
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0);
  EXPECT_EQ(+remain.int64, (30000 - 4000) * kYen);
  ASSERT_EQ(proc_.DeleteMonth(100, 202401, &flag), 0) << Dtl();
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0);
  EXPECT_EQ(+remain.int64, (30000 - 4000) * kYen);
  m->SetCalcInfo(1);
}

// A deleted month takes its reduction from the employee record as well
// as its record, and the month left is numbered first; made again, the
// month has no reduction.
TEST_F(T050Proc, DeletingAMonthTakesItsReductionFromTheEmployee) {
  Company(0, 0, 1, 1, 1);
  Source(202406);
  Source(202407);
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1) << Dtl();
  e.PayDeductionPreTaxKin6 = 10000 * kYen, e.PayTaxReductionKin6 = 10000 * kYen, e.PayOrderRecord6 = 1;
  e.PayDeductionPreTaxKin7 = 8000 * kYen, e.PayTaxReductionKin7 = 8000 * kYen, e.PayOrderRecord7 = 2;
  ASSERT_EQ(acr_->UpdateShedInfo(&e, 1), 0) << Dtl();
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(m->SetCalcInfo(0), 0);
  CY remain{};
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0) << Dtl();  // makes the table
  ClDataAcr w;
  for (auto [ym, order, yen] : {std::tuple{202406, 1, 10000}, std::tuple{202407, 2, 8000}})
    ASSERT_EQ(w.CallSQLWrite(1,
                             ("insert into CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, "
                              "CLFTRT_PreTax, CLFTRT_Reduction) values (100, 0, " +
                              std::to_string(ym) + ", " + std::to_string(order) + ", " + std::to_string(yen) + ", " +
                              std::to_string(yen) + ")")
                                 .c_str(),
                             1),
              0);
  int flag = -1;
  ASSERT_EQ(proc_.DeleteMonth(100, 202406, &flag), 0) << Dtl();
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1);
  EXPECT_EQ(+e.PayDeductionPreTaxKin6, 0);
  EXPECT_EQ(+e.PayTaxReductionKin6, 0);
  EXPECT_EQ(+e.PayOrderRecord6, 0);
  EXPECT_EQ(+e.PayTaxReductionKin7, 8000 * kYen) << "the month left keeps its reduction";
  EXPECT_EQ(+e.PayOrderRecord7, 1);
  ClDataAcr r;
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
  long rows = 0;
  ASSERT_EQ(r.CreateRecordset(1, "select CLFTRT_Payment, CLFTRT_OrderNo from CLFTRT where CLFTRT_ShainID = 100",
                              bind, 2, sizeof bind, &rows),
            0);
  ASSERT_EQ(rows, 1);
  int32_t row[2] = {};
  ASSERT_EQ(r.GetRecordData(8, reinterpret_cast<char*>(row), 1), 0);
  EXPECT_EQ(row[0], 202407);
  EXPECT_EQ(row[1], 1);
  // Made again from July: no reduction comes back.
  ASSERT_EQ(proc_.CreateMonth(100, 202407, 202406), 0) << Dtl();
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1);
  EXPECT_EQ(+e.PayTaxReductionKin6, 0);
  ASSERT_EQ(m->SetCalcInfo(0), 0);
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0) << Dtl();
  EXPECT_EQ(+remain.int64, (30000 - 8000) * kYen);
  m->SetCalcInfo(1);
}

// A write that fails at any step of a create or a delete leaves every
// table as it was, the reduction record too.
TEST_F(T050Proc, AFailedWriteLeavesEverythingAsItWas) {
  Company(0, 0, 1, 1, 1);
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(m->SetCalcInfo(0), 0);
  CY remain{};
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0);
  ClDataAcr w;
  ASSERT_EQ(w.CallSQLWrite(1,
                           "insert into CLFTRT (CLFTRT_ShainID, CLFTRT_Kind, CLFTRT_Payment, CLFTRT_OrderNo, "
                           "CLFTRT_PreTax, CLFTRT_Reduction) values (100, 0, 202402, 1, 4000, 4000)",
                           1),
            0);
  const char* createWrites[] = {"kwen_sp_DACR_InsertPhedInfo", "kwen_sp_S020_InsertPskjInfo",
                                "kwen_sp_S020_InsertPkinInfo", "kwen_sp_S020_InsertPbnkInfo"};
  const char* deleteWrites[] = {"kwen_sp_T050_DeletePayTable", "kwen_sp_T050_DeletePskjTable",
                                "kwen_sp_S020_DeletePkinInfo", "kwen_sp_S020_DeletePbnkInfo"};
  auto failing = [](const char* name) {
    wpdb::RegisterNativeProcedure(name, {}, [name](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
      throw std::runtime_error(std::string(name) + ": injected");
    }, true);
  };
  for (const char* name : createWrites) {
    wpdb::ProceduresKept kept;
    failing(name);
    EXPECT_LT(proc_.CreateMonth(100, 202402, 202407), 0) << name;
    EXPECT_EQ(Month(202407), "-000-") << name;
  }
  for (const char* name : deleteWrites) {
    wpdb::ProceduresKept kept;
    failing(name);
    int flag = -1;
    EXPECT_LT(proc_.DeleteMonth(100, 202402, &flag), 0) << name;
    EXPECT_EQ(flag, 0) << name;
    EXPECT_EQ(Month(202402), "H131Z") << name;
    ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0);
    EXPECT_EQ(+remain.int64, (30000 - 4000) * kYen) << name;
  }
  m->SetCalcInfo(1);
}

// The payments of the period numbered by pay date: June to December 2024
// on the 25th, January 2025 paid on 25 December, bonuses on 25 June and
// 10 December; January to May 2024 lie before the period.
TEST_F(T050Proc, FixedTaxOrderFollowsThePayDates) {
  Company(0, 0, 0, 1, 1);
  for (int ym : {202401, 202403, 202404, 202405, 202406, 202407, 202408, 202409, 202410, 202411, 202412, 202501}) {
    StPHEDINFO h{};
    h.PayYM = ym, h.ShainID = 100, h.GroupID = 1;
    ASSERT_EQ(acr_->InsertPhedInfo(&h, 1), 0) << Dtl();
  }
  StBCLDINFO cal{};
  cal.ShoriYear = 2024, cal.BonusDate1 = Day(2024, 6, 25), cal.BonusDate2 = Day(2024, 12, 10);
  cal.BonusDate3 = Day(2025, 1, 10);  // paid after the period
  ASSERT_EQ(acr_->InsertBcldInfo(&cal, 1), 0) << Dtl();
  for (int key : {202401, 202402, 202403}) {
    StBHEDINFO b{};
    b.ShoriYearCount = key, b.ShainID = 100, b.GroupID = 1;
    ASSERT_EQ(acr_->InsertBhedInfo(&b, 1), 0) << Dtl();
  }
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1);
  e.PayOrderRecord3 = 9, e.BonusOrderRecord5 = 9;  // left from before: cleared
  e.PayDeductionPreTaxKin2 = 1234 * kYen, e.PayTaxReductionKin3 = 567 * kYen, e.BonusTaxReductionKin2 = 89 * kYen;
  ASSERT_EQ(proc_.SetFixedTaxOrder(&e), 0) << Dtl();
  // The orders by payment, each beside the payment's two amounts.
  const int32_t pay[12] = {e.PayOrderRecord1, e.PayOrderRecord2,  e.PayOrderRecord3,  e.PayOrderRecord4,
                           e.PayOrderRecord5, e.PayOrderRecord6,  e.PayOrderRecord7,  e.PayOrderRecord8,
                           e.PayOrderRecord9, e.PayOrderRecord10, e.PayOrderRecord11, e.PayOrderRecord12};
  const int32_t bonus[5] = {e.BonusOrderRecord1, e.BonusOrderRecord2, e.BonusOrderRecord3, e.BonusOrderRecord4,
                            e.BonusOrderRecord5};
  EXPECT_EQ(+e.PayDeductionPreTaxKin2, 1234 * kYen) << "the amounts stay";
  EXPECT_EQ(+e.PayTaxReductionKin3, 567 * kYen);
  EXPECT_EQ(+e.BonusTaxReductionKin2, 89 * kYen);
  for (int m = 2; m <= 5; ++m) EXPECT_EQ(pay[m - 1], 0) << m;
  // Equal dates take the two numbers between them.
  EXPECT_EQ(std::min(pay[5], bonus[0]), 1);
  EXPECT_EQ(std::max(pay[5], bonus[0]), 2);
  for (int m = 7; m <= 11; ++m) EXPECT_EQ(pay[m - 1], m - 4) << m;
  EXPECT_EQ(bonus[1], 8);
  EXPECT_EQ(std::min(pay[0], pay[11]), 9);  // January is January 2025's
  EXPECT_EQ(std::max(pay[0], pay[11]), 10);
  EXPECT_EQ(bonus[2], 0);
  EXPECT_EQ(bonus[3], 0);
  EXPECT_EQ(bonus[4], 0);
  EXPECT_EQ(proc_.SetFixedTaxOrder(nullptr), -10007);
}

// The entry saved: the record, the headers of the period's months paid by
// the year's end (December paid on 1 January 2025 is not), each month's
// reduction as its record; a failed header write leaves all as it was.
TEST_F(T050Proc, FixedTaxEntrySavesItsMonthsInOneTransaction) {
  Company(0, 0, 0, 1, 1);
  ClDataAcr w;
  ASSERT_EQ(w.CallSQLWrite(1, "UPDATE PCLDT SET PCLDT_PayDate12 = '2025-01-01 00:00:00' WHERE PCLDT_CurrentPayYear = 2024",
                           1),
            0);
  StPHEDINFO heads[12]{};
  for (int m : {5, 6, 12}) {
    StPHEDINFO& h = heads[m - 1];
    h.PayYM = 202400 + m, h.ShainID = 100, h.GroupID = 1;
    ASSERT_EQ(acr_->InsertPhedInfo(&h, 1), 0) << Dtl();
    h.IncomeTaxJisitu = h.IncomeTaxKeisan = 1234 * kYen;
  }
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1);
  e.PayDeductionPreTaxKin6 = 6000 * kYen, e.PayTaxReductionKin6 = 6000 * kYen, e.PayOrderRecord6 = 1;
  e.PayDeductionPreTaxKin12 = 8000 * kYen, e.PayTaxReductionKin12 = 8000 * kYen, e.PayOrderRecord12 = 2;
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(m->SetCalcInfo(0), 0);
  auto remain = [&] {
    CY v{};
    EXPECT_EQ(m->GetTotalRemainAmountOfReduction(100, &v), 0) << Dtl();
    return v.int64 / kYen;
  };
  auto tax = [&](int ym) {
    StPHEDINFO h;
    EXPECT_TRUE(Header(ym, &h));
    return h.IncomeTaxJisitu / kYen;
  };
  EXPECT_EQ(remain(), 30000);
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure("kwen_sp_DACR_UpdatePhedInfo", {},
                                  [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
                                    throw std::runtime_error("injected");
                                  },
                                  true);
    EXPECT_LT(proc_.SaveFixedTaxReduction(e, 2024, heads), 0);
  }
  StSHEDINFO stored{};
  stored.ShainID = 100;
  ASSERT_EQ(acr_->SearchShedInfo(&stored), 1);
  EXPECT_EQ(+stored.PayTaxReductionKin6, 0);
  EXPECT_EQ(remain(), 30000);
  EXPECT_EQ(tax(202406), 0);

  ASSERT_EQ(proc_.SaveFixedTaxReduction(e, 2024, heads), 0) << Dtl();
  ASSERT_EQ(acr_->SearchShedInfo(&stored), 1);
  EXPECT_EQ(+stored.PayTaxReductionKin6, 6000 * kYen);
  EXPECT_EQ(tax(202405), 1234);  // the reduction's months begin in January
  EXPECT_EQ(tax(202406), 1234);
  EXPECT_EQ(tax(202412), 0);     // paid in 2025
  EXPECT_EQ(remain(), 30000 - 6000);
  // A reduction taken back to 0 removes its record.
  e.PayTaxReductionKin6 = 0;
  ASSERT_EQ(proc_.SaveFixedTaxReduction(e, 2024, heads), 0) << Dtl();
  EXPECT_EQ(remain(), 30000);
  m->SetCalcInfo(1);
}

// A month made in the period takes its place among the payments: June
// and August 2024 (paid 25 June and 25 August) were 1 and 2; July, paid
// 25 July, comes between them, so August becomes 3 in the employee record
// and in its reduction record. A bonus of 2024 paid 10 December follows
// them all: 4.
TEST_F(T050Proc, AMadeMonthNumbersThePaymentsAgain) {
  Company(0, 0, 0, 1, 1);
  Source(202406);
  Source(202408);
  StBCLDINFO cal{};
  cal.ShoriYear = 2024, cal.BonusDate1 = Day(2024, 12, 10);
  ASSERT_EQ(acr_->InsertBcldInfo(&cal, 1), 0) << Dtl();
  StBHEDINFO b{};
  b.ShoriYearCount = 202401, b.ShainID = 100, b.GroupID = 1;
  ASSERT_EQ(acr_->InsertBhedInfo(&b, 1), 0) << Dtl();
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1);
  e.PayTaxReductionKin6 = 10000 * kYen, e.PayOrderRecord6 = 1;
  e.PayTaxReductionKin8 = 8000 * kYen, e.PayOrderRecord8 = 2;
  e.BonusTaxReductionKin1 = 5000 * kYen, e.BonusOrderRecord1 = 3;
  ASSERT_EQ(acr_->UpdateShedInfo(&e, 1), 0) << Dtl();
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(m->SetCalcInfo(0), 0);
  ASSERT_TRUE(t050060test::PutReductionRecord(100, 0, 202406, 1, 10000));
  ASSERT_TRUE(t050060test::PutReductionRecord(100, 0, 202408, 2, 8000));
  ASSERT_TRUE(t050060test::PutReductionRecord(100, 1, 202401, 3, 5000));
  ASSERT_EQ(proc_.CreateMonth(100, 202406, 202407), 0) << Dtl();
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1);
  EXPECT_EQ(+e.PayOrderRecord6, 1);
  EXPECT_EQ(+e.PayOrderRecord7, 2);
  EXPECT_EQ(+e.PayOrderRecord8, 3);
  EXPECT_EQ(+e.BonusOrderRecord1, 4);
  const std::map<std::pair<int, int>, int> want = {{{0, 202406}, 1}, {{0, 202408}, 3}, {{1, 202401}, 4}};
  EXPECT_EQ(t050060test::ReductionOrders(100), want);
  // A month outside the period leaves every number.
  ASSERT_EQ(proc_.CreateMonth(100, 202406, 202602), 0) << Dtl();
  EXPECT_EQ(t050060test::ReductionOrders(100), want);
  m->SetCalcInfo(1);
}

// The entry saved numbers the bonus's record too: the record the entry
// saves states the bonus third, its reduction record said first.
TEST_F(T050Proc, TheSavedEntryNumbersTheBonusRecordToo) {
  Company(0, 0, 0, 1, 1);
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(m->SetCalcInfo(0), 0);
  ASSERT_TRUE(t050060test::PutReductionRecord(100, 1, 202401, 1, 5000));
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1);
  e.BonusTaxReductionKin1 = 5000 * kYen, e.BonusOrderRecord1 = 3;
  StPHEDINFO heads[12]{};
  ASSERT_EQ(proc_.SaveFixedTaxReduction(e, 2024, heads), 0) << Dtl();
  const std::map<std::pair<int, int>, int> want = {{{1, 202401}, 3}};
  EXPECT_EQ(t050060test::ReductionOrders(100), want);
  m->SetCalcInfo(1);
}

// A copy's employer share of employment insurance is its own pay date's:
// the source carries 3,000 yen on a base of 300,000 (and 18,000 yen of
// company premiums in all). The statutory employer rates: general 9.5/1000
// from April 2023, 8.5/1000 from April 2026; construction 11.5/1000 from
// April 2023. 300,000 x 9.5/1000 = 2,850; x 8.5/1000 = 2,550; x 11.5/1000
// = 3,450; an employee outside the insurance pays none. The company's
// total follows: 18,000 - 3,000 + the new share.
TEST_F(T050Proc, ACopysEmployerEmploymentPremiumIsItsPayDates) {
  Company(0, 0, 0, 1, 1);
  struct Case {
    int kind, insured, target;
    int64_t yen;
  };
  const Case cases[] = {{0, 1, 202407, 2850}, {0, 1, 202605, 2550}, {2, 1, 202408, 3450}, {0, 0, 202409, 0}};
  for (const Case& c : cases) {
    ClDataAcr w;
    ASSERT_EQ(w.CallSQLWrite(1, ("UPDATE COMPT SET COMPT_KoyoType = " + std::to_string(c.kind)).c_str(), 1), 0);
    ASSERT_EQ(proc_.Init(), 0) << Dtl();
    StPHEDINFO src;
    ASSERT_TRUE(Header(202402, &src));
    src.KoyoType = c.insured, src.KoyohokenTaishouTotal = src.RoudouhokenTaishouTotal = 300000 * kYen;
    src.KoyoKinCompany = 3000 * kYen, src.ShakaihokenTotalCompany = 18000 * kYen;
    ASSERT_EQ(acr_->UpdatePhedInfo(&src, 1), 0) << Dtl();
    ASSERT_EQ(proc_.CreateMonth(100, 202402, c.target), 0) << Dtl();
    StPHEDINFO h;
    ASSERT_TRUE(Header(c.target, &h));
    EXPECT_EQ(+h.KoyoKinCompany, c.yen * kYen) << c.target;
    EXPECT_EQ(+h.ShakaihokenTotalCompany, (18000 - 3000 + c.yen) * kYen) << c.target;
  }
}

}  // namespace
