// The electronic filing data access on the current company (both engines):
// the call texts, the filing columns read and stored, the output flags and
// dates, and the two year-end employee lists at each rule's edge.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "k090/ClK090Access.h"
#include "k090/ClK090Proc.h"
#include "wm_testopencompany.h"

namespace {

class K090AccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k090", true);
    if (IsSkipped() || HasFatalFailure()) return;
    Exec("DELETE FROM COMPT");
    company_.Row("COMPT", {{"CompanyID", "1"}, {"CompanyName", "'株式会社ワーゲ'"}});
  }
  void TearDown() override { company_.Close(); }
  void Exec(const std::string& sql) { ASSERT_GE(company_.Srv()->Execute(sql.c_str()), 0) << sql; }
  // An employee of the year-end list: employee type, tax table kind,
  // year-end kind (-1 NULL), total pay, tally exclusion.
  void Person(int id, int type, int zeihyo, int nencho, const char* total, int syukei = 0, int year = 2025) {
    company_.Row("SHEDT", {{"ShainID", std::to_string(id)}, {"ShainType", std::to_string(type)}});
    company_.Row("NDATT", {{"NenchoYY", std::to_string(year)},
                           {"ShainID", std::to_string(id)},
                           {"ZeihyoType", zeihyo < 0 ? "NULL" : std::to_string(zeihyo)},
                           {"NenchoType", nencho < 0 ? "NULL" : std::to_string(nencho)},
                           {"TotalPayTotal", total},
                           {"SyukeiFlag", std::to_string(syukei)}});
  }
  std::vector<int32_t> Listed(long all) {
    long n = -1;
    EXPECT_EQ(access_.GetNenchoShainData(2025, &n, all), 0) << access_.LastCall();
    std::vector<int32_t> ids;
    for (long i = 0; i < n; ++i) {
      int32_t id = -1;
      EXPECT_EQ(access_.GetNenchoShainRow(&id, i), 0);
      ids.push_back(id);
    }
    return ids;
  }
  wmtest::OpenCompany company_;
  ClK090Access access_;
};

TEST_F(K090AccessTest, FilingColumnsAreStoredAsTypedAndReadBack) {
  StK090ROWDISPDATA row{};
  row.MyNumAuth = 2, row.AllSlipsFlag = 1, row.NcntYear = 2025;
  std::snprintf(row.ZeimusyoName, sizeof row.ZeimusyoName, "%s", "old");
  ASSERT_EQ(access_.GetComptInfo(&row), 0);
  EXPECT_EQ(access_.LastCall(), "{call kwen_sp_K090_GetComptInfo}");
  // Nothing set yet: empty texts, zero dates; the fields the query does
  // not fill stay as they were.
  EXPECT_STREQ(row.CompanyName, "株式会社ワーゲ");
  EXPECT_STREQ(row.UserDiscriminationNo, "");
  EXPECT_STREQ(row.ZeimusyoName, "");
  EXPECT_STREQ(row.EltaxUserId, "");
  EXPECT_EQ(+row.EtaxOutputDatetimeGensen, 0);
  EXPECT_EQ(+row.EtaxOutputDatetimeHoutei, 0);
  EXPECT_EQ(+row.EltaxOutputDatetimeSokatu, 0);
  EXPECT_EQ(+row.MyNumAuth, 2);
  EXPECT_EQ(+row.AllSlipsFlag, 1);
  EXPECT_EQ(+row.NcntYear, 2025);

  // A quote is doubled in the call, never in the data.
  ASSERT_EQ(access_.UpdateComptInfo("ワーゲ'商会", "東京都千代田区１－１", "ビル３階", "1234567890123456",
                                    "麹町'税務署", "ab'cd", "01'234", 1),
            0);
  EXPECT_EQ(access_.LastCall(),
            "{call kwen_sp_K090_UpdateComptInfo('ワーゲ''商会', '東京都千代田区１－１', 'ビル３階', "
            "'1234567890123456' ,'麹町''税務署' ,'ab''cd' ,'01''234' ,1)}");
  row = StK090ROWDISPDATA{};
  ASSERT_EQ(access_.GetComptInfo(&row), 0);
  EXPECT_STREQ(row.CompanyName, "ワーゲ'商会");
  EXPECT_STREQ(row.CompanyAddress1, "東京都千代田区１－１");
  EXPECT_STREQ(row.CompanyAddress2, "ビル３階");
  EXPECT_STREQ(row.UserDiscriminationNo, "1234567890123456");
  EXPECT_STREQ(row.ZeimusyoName, "麹町'税務署");
  EXPECT_STREQ(row.EltaxUserId, "ab'cd");
  EXPECT_STREQ(row.GensenOfficeNo, "01'234");
  EXPECT_EQ(+row.EtaxType, 1);
}

TEST_F(K090AccessTest, OutputFlagsAndDatesGoToTheirColumns) {
  // 2025-01-24 10:30:00 is day 45,681 after 1899-12-30 and 10.5/24 = 0.4375.
  const double when = 45681.4375, later = 45681.5;
  struct Step {
    std::string call;
    int32_t etax, eltax;
    double gensen, houtei, sokatu;
  };
  std::vector<Step> seen;
  auto look = [&](long r) {
    EXPECT_EQ(r, 0) << access_.LastCall();
    StK090ROWDISPDATA row{};
    EXPECT_EQ(access_.GetComptInfo(&row), 0);
    return row;
  };
  auto step = [&](long r) {
    const std::string call = access_.LastCall();
    StK090ROWDISPDATA row = look(r);
    seen.push_back({call, row.EtaxOutput, row.EltaxOutput, row.EtaxOutputDatetimeGensen,
                    row.EtaxOutputDatetimeHoutei, row.EltaxOutputDatetimeSokatu});
  };
  step(access_.UpdateComptETaxOutput(1));
  step(access_.UpdateComptELTaxOutput(1));
  step(access_.UpdateComptETax(0, 0, when));
  step(access_.UpdateComptETax(1, 1, later));
  step(access_.UpdateComptELTax(0, when));
  step(access_.UpdateComptELTaxOutput(1));
  const std::vector<Step> expected = {
      {"{call kwen_sp_K090_UpdateComptETaxOutput(1)}", 1, 0, 0, 0, 0},
      {"{call kwen_sp_K090_UpdateComptELTaxOutput('1' )} ", 1, 1, 0, 0, 0},
      {"{call kwen_sp_K090_UpdateComptETaxGensen(0, '2025-01-24 10:30:00' )} ", 0, 1, when, 0, 0},
      {"{call kwen_sp_K090_UpdateComptETaxHoutei(1, '2025-01-24 12:00:00' )} ", 1, 1, when, later, 0},
      {"{call kwen_sp_K090_UpdateComptELTax(0, '2025-01-24 10:30:00' )} ", 1, 0, when, later, when},
      {"{call kwen_sp_K090_UpdateComptELTaxOutput('1' )} ", 1, 1, when, later, when},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].call, expected[i].call) << i;
    EXPECT_EQ(seen[i].etax, expected[i].etax) << expected[i].call;
    EXPECT_EQ(seen[i].eltax, expected[i].eltax) << expected[i].call;
    EXPECT_DOUBLE_EQ(seen[i].gensen, expected[i].gensen) << expected[i].call;
    EXPECT_DOUBLE_EQ(seen[i].houtei, expected[i].houtei) << expected[i].call;
    EXPECT_DOUBLE_EQ(seen[i].sokatu, expected[i].sokatu) << expected[i].call;
  }
  EXPECT_LT(access_.UpdateComptETax(2, 1, when), 0);
}

TEST_F(K090AccessTest, SlipEmployeesAtEachRuleEdge) {
  // id, employee type (1-3 officers), tax table kind (1 甲, 2 乙),
  // year-end kind (1 adjusted, 0 not, 2 neither), total pay; listed with
  // all = 0 when the pay is above the rule's amount.
  Person(1, 4, 1, 1, "5000000");    // staff, adjusted: not above 5,000,000
  Person(2, 4, 1, 1, "5000001");    //   listed
  Person(3, 2, 1, 1, "1500000");    // officer, adjusted: not above 1,500,000
  Person(4, 2, 1, 1, "1500001");    //   listed
  Person(5, 2, 1, 1, "1600000");    //   listed
  Person(6, 4, 1, 0, "2500000");    // staff, not adjusted: not above 2,500,000
  Person(7, 4, 1, 0, "2500001");    //   listed
  Person(8, 1, 1, 0, "500000");     // officer, not adjusted: not above 500,000
  Person(9, 3, 1, 0, "500001");     //   listed
  Person(10, 4, 1, 2, "20000000");  // neither kind: only the 20,000,000 rule
  Person(11, 4, 1, 2, "20000001");  //   listed
  Person(12, 4, 2, 1, "500000");    // 乙: not above 500,000
  Person(13, 4, 2, 0, "500001");    //   listed
  Person(14, 4, 1, 1, "100000");    // listed with all = 1 only
  Person(15, 4, 1, 1, "30000000", 1);  // excluded from the tally: never
  Person(16, 4, -1, 1, "30000000");    // incomplete record: never
  Person(17, 4, 1, 1, "30000000", 0, 2024);  // another year
  EXPECT_EQ(Listed(0), (std::vector<int32_t>{2, 4, 5, 7, 9, 11, 13}));
  EXPECT_EQ(Listed(1), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(access_.LastCall(),
            "SELECT NDATT.NDATT_ShainId FROM NDATT INNER JOIN SHEDT ON SHEDT.SHEDT_ShainId = NDATT.NDATT_ShainId "
            "WHERE NDATT.NDATT_NenchoYY = 2025 AND (NDATT.NDATT_ZeihyoType IS NOT NULL AND SHEDT.SHEDT_ShainType IS "
            "NOT NULL AND NDATT.NDATT_NenchoType IS NOT NULL AND NDATT.NDATT_TotalPayTotal IS NOT NULL)  AND "
            "(NDATT_SyukeiFlag = 0 OR NDATT_SyukeiFlag IS NULL) ORDER BY NDATT.NDATT_ShainId ASC");
}

TEST_F(K090AccessTest, MunicipalityCallTexts) {
  // The calls as sent; on an empty year they give no rows.
  long n = 7;
  EXPECT_EQ(access_.GetNormalSoukatuData(2025, &n), 0);
  EXPECT_EQ(access_.LastCall(), "{call kwen_sp_A100_GetNormalSoukatuData( 2025 )}");
  EXPECT_EQ(n, 0);
  n = 7;
  EXPECT_EQ(access_.GetShyainChousonData(2025, 13, 1010, &n), 0);
  EXPECT_EQ(access_.LastCall(), "{call kwen_sp_K090_GetShyainChousonData( 2025, 13, 1010 )}");
  EXPECT_EQ(n, 0);
  n = 7;
  EXPECT_EQ(access_.GetDetailSoukatuData(2025, &n), 0);
  EXPECT_EQ(access_.LastCall(), "{call kwen_sp_A100_GetDetailSoukatuData( 2025 )}");
  EXPECT_EQ(n, 0);
}

// The processor's company row over the current company: the filing
// columns, the saved all-slips choice, the year-end year and the tally
// month.
class K090ProcTest : public K090AccessTest {
 protected:
  void SetUp() override {
    K090AccessTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ClGyomuMgr::Instance()->GetNowYM(&savedNow_, &savedFirst_);
    Exec("DELETE FROM NCNTT");
    company_.Row("NCNTT", {{"CurrentAdjustYear", "2025"}});
    Exec("DELETE FROM PCNTT");
    ASSERT_EQ(proc_.Init(), 0);
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetNowYM(savedNow_, savedFirst_);
    K090AccessTest::TearDown();
  }
  std::string Saved() {
    StDLGIINFO rec{};
    long rows = 0;
    EXPECT_GE(ClGyomuMgr::Instance()->GetDlgitInfo(ClK090Proc::kFunction, 1, &rec, &rows), 0);
    return rows ? rec.SaveData : "(none)";
  }
  long savedNow_ = 0, savedFirst_ = 0;
  ClK090Proc proc_;
};

TEST_F(K090ProcTest, CompanyRowTakesTheSavedChoiceTheYearAndTheMonth) {
  ClGyomuMgr::Instance()->SetNowYM(202412, 20241201);
  ASSERT_EQ(Saved(), "(none)");
  StK090ROWDISPDATA* row = nullptr;
  ASSERT_EQ(proc_.AddCompanyRow(3), 0);
  ASSERT_EQ(proc_.GetRowCount(), 1);
  row = proc_.GetRowDispData(0);
  EXPECT_STREQ(row->CompanyName, "株式会社ワーゲ");
  EXPECT_EQ(+row->AllSlipsFlag, 0);
  EXPECT_EQ(Saved(), "0");  // nothing saved: 0 is stored
  EXPECT_EQ(+row->NcntYear, 2025);
  EXPECT_EQ(+row->MyNumAuth, 0);
  const char zero[sizeof row->MyNumPass] = {};
  EXPECT_EQ(std::memcmp(row->MyNumPass, zero, sizeof zero), 0);
  EXPECT_EQ(proc_.GetSrvDBNo(0), 3);
  EXPECT_EQ(+proc_.GetKyuyoTukiInfo(0)->TallyYM, 202412);
  EXPECT_EQ(+proc_.GetKyuyoTukiInfo(0)->SecondYM, 202412);  // 20241201 / 100

  ASSERT_EQ(ClK090Proc::SetAllSlipsFlag(1), 0);
  ASSERT_EQ(proc_.AddCompanyRow(4), 0);
  EXPECT_EQ(+proc_.GetRowDispData(1)->AllSlipsFlag, 1);
  EXPECT_EQ(Saved(), "1");

  // The e-Tax selections are checked against the supported year alone.
  EXPECT_EQ(proc_.CheckSupportedYear(1), 1);
  proc_.GetRowDispData(1)->NcntYear = 2026;
  EXPECT_EQ(proc_.CheckSupportedYear(1), 1);  // not selected
  proc_.GetRowDispData(1)->EtaxOutput = 1;
  EXPECT_EQ(proc_.CheckSupportedYear(1), 0);
  EXPECT_EQ(proc_.CheckSupportedYear(2), 1);
  EXPECT_EQ(proc_.CheckSupportedYear(0), 1);

  // A failed read appends nothing.
  Exec("DROP TABLE NCNTT");
  EXPECT_LT(proc_.AddCompanyRow(5), 0);
  EXPECT_EQ(proc_.GetRowCount(), 2);
}

TEST_F(K090ProcTest, TallyMonthMovesOnOnlyForANextMonthGroup) {
  struct Case {
    long kijun, nextFlag, now, tally;
  } cases[] = {
      {0, 1, 202412, 202412},  // pay months by the month worked
      {1, 0, 202412, 202412},  // no group pays the month after
      {1, 1, 202412, 202501},  // December rolls over
      {1, 1, 202406, 202407},
  };
  for (const Case& c : cases) {
    Exec("UPDATE COMPT SET COMPT_PayYMKijun = " + std::to_string(c.kijun));
    Exec("DELETE FROM PCNTT");
    company_.Row("PCNTT", {{"GroupId", "1"}, {"NextMonthPayFlag", "0"}});
    company_.Row("PCNTT", {{"GroupId", "2"}, {"NextMonthPayFlag", std::to_string(c.nextFlag)}});
    ClGyomuMgr::Instance()->SetNowYM(c.now, 202401);
    StK090KYUYOTUKIINFO m{};
    ASSERT_EQ(ClK090Proc::ReadKyuyoTukiInfo(&m), 0);
    EXPECT_EQ(+m.TallyYM, c.tally) << c.kijun << "/" << c.nextFlag << "/" << c.now;
    EXPECT_EQ(+m.SecondYM, 202401);
  }
}

TEST(K090HalfYear, MonthsOneToSixAndSevenToTwelve) {
  struct Case {
    long ym, first, last;
  } cases[] = {{202501, 202501, 202506}, {202506, 202501, 202506}, {202507, 202507, 202512},
               {202412, 202407, 202412}, {20250815, 202507, 202512}};
  for (const Case& c : cases) {
    long f = 0, l = 0;
    ClK090Proc::GetHalfYear(c.ym, &f, &l);
    EXPECT_EQ(f, c.first) << c.ym;
    EXPECT_EQ(l, c.last) << c.ym;
  }
}

}  // namespace
