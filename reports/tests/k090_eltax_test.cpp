// The salary-payment report side of the electronic filing processor (both
// engines): the municipality lists it reads and the helpers its files
// share with the statutory summary.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TblRecords.h"
#include "k090/ClK090Access.h"
#include "k090/ClK090Proc.h"
#include "win/oledate.h"
#include "wm_testopencompany.h"

namespace {

class K090EltaxListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k090e", true);
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* t : {"COMPT", "AREAT", "NDATT", "SHEDT"}) Exec(std::string("DELETE FROM ") + t);
    company_.Row("COMPT", {{"CompanyID", "1"}, {"CompanyName", "'株式会社ワーゲ'"}});
    Area(13, 1010, "東京都", "千代田区");
    Area(13, 1040, "東京都", "新宿区");
    Area(1, 1002, "北海道", "札幌市中央区");
  }
  void TearDown() override { company_.Close(); }
  void Exec(const std::string& sql) { ASSERT_GE(company_.Srv()->Execute(sql.c_str()), 0) << sql; }
  void Area(int pref, int area, const char* prefName, const char* name) {
    company_.Row("AREAT", {{"KenCode", std::to_string(pref)},
                           {"AreaCode", std::to_string(area)},
                           {"KenName", std::string("'") + prefName + "'"},
                           {"ShityosonName", std::string("'") + name + "'"}});
  }
  // An employee reported to (pref, area) for the year; retired on `left`
  // (yyyy-mm-dd, empty when still employed).
  void Person(int id, int pref, int area, const char* left = "", int year = 2025, int syukei = 0,
              const char* total = "3000000") {
    company_.Row("SHEDT", {{"ShainID", std::to_string(id)},
                           {"ShainType", "4"},
                           {"Name", "'社員" + std::to_string(id) + "'"},
                           {"BirthYMD", "'1980-05-06 00:00:00'"},
                           {"TaishokuYMD", *left ? std::string("'") + left + " 00:00:00'" : "NULL"}});
    company_.Row("NDATT", {{"NenchoYY", std::to_string(year)},
                           {"ShainID", std::to_string(id)},
                           {"ZeihyoType", "1"},
                           {"NenchoType", "1"},
                           {"TotalPayTotal", total},
                           {"SyukeiFlag", std::to_string(syukei)},
                           {"SokatsuhyoGlobalAreaCode", std::to_string(pref)},
                           {"SokatsuhyoLocalAreaCode", std::to_string(area)}});
  }
  wmtest::OpenCompany company_;
  ClK090Access access_;
};

TEST_F(K090EltaxListsTest, MunicipalitiesAndTheirEmployeesOfTheYear) {
  Person(3, 13, 1040);
  Person(1, 13, 1010, "2025-09-30");
  Person(2, 13, 1010);
  Person(4, 1, 1002);
  Person(5, 0, 0);                  // no municipality: in no list
  Person(6, 13, 9999);              // no master row for the municipality
  Person(7, 13, 1010, "", 2024);    // another year
  Person(8, 13, 1010, "", 2025, 1);  // left out of the tallies
  Person(9, 13, 0);                 // half a pair

  long n = -1;
  ASSERT_EQ(access_.GetNormalSoukatuData(2025, &n), 0);
  ASSERT_EQ(n, 3);
  struct Want {
    int pref;
    const char* prefName;
    int area;
    const char* name;
    int count;
  };
  const Want want[] = {{1, "北海道", 1002, "札幌市中央区", 1}, {13, "東京都", 1010, "千代田区", 2},
                       {13, "東京都", 1040, "新宿区", 1}};
  for (long i = 0; i < n; ++i) {
    StK090SOUKATU row{};
    ASSERT_EQ(access_.GetNormalSoukatuRow(&row, i), 0);
    EXPECT_EQ(+row.PrefCode, want[i].pref) << i;
    EXPECT_STREQ(row.Text1, want[i].prefName) << i;
    EXPECT_EQ(+row.AreaCode, want[i].area) << i;
    EXPECT_STREQ(row.Text2, want[i].name) << i;
    EXPECT_EQ(+row.Count, +want[i].count) << i;
  }

  ASSERT_EQ(access_.GetShyainChousonData(2025, 13, 1010, &n), 0);
  ASSERT_EQ(n, 2);
  StK090CHOUSON e{};
  ASSERT_EQ(access_.GetShyainChousonRow(&e, 0), 0);
  EXPECT_EQ(+e.ShainID, 1);
  EXPECT_EQ(+e.Date, COleDateTime(2025, 9, 30, 0, 0, 0).m_dt);
  ASSERT_EQ(access_.GetShyainChousonRow(&e, 1), 0);
  EXPECT_EQ(+e.ShainID, 2);
  EXPECT_EQ(+e.Date, 0);
  ASSERT_EQ(access_.GetShyainChousonData(2025, 13, 9999, &n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(access_.GetShyainChousonData(2024, 13, 1010, &n), 0);
  EXPECT_EQ(n, 1);

  ASSERT_EQ(access_.GetDetailSoukatuData(2025, &n), 0);
  ASSERT_EQ(n, 4);
  // By municipality, then id, each with its master's dates.
  const struct {
    int id, pref, area;
    const char* name;
    double left;
  } rows[] = {{4, 1, 1002, "札幌市中央区", 0},
              {1, 13, 1010, "千代田区", COleDateTime(2025, 9, 30, 0, 0, 0).m_dt},
              {2, 13, 1010, "千代田区", 0},
              {3, 13, 1040, "新宿区", 0}};
  for (long i = 0; i < n; ++i) {
    StK090DETAIL d{};
    ASSERT_EQ(access_.GetDetailSoukatuRow(&d, i), 0);
    EXPECT_EQ(+d.ShainID, rows[i].id) << i;
    EXPECT_STREQ(d.Name, ("社員" + std::to_string(rows[i].id)).c_str()) << i;
    EXPECT_EQ(+d.BirthYMD, COleDateTime(1980, 5, 6, 0, 0, 0).m_dt) << i;
    EXPECT_EQ(+d.TaishokuYMD, rows[i].left) << i;
    EXPECT_EQ(+d.PrefCode, rows[i].pref) << i;
    EXPECT_EQ(+d.AreaCode, rows[i].area) << i;
    EXPECT_STREQ(d.AreaName, rows[i].name) << i;
  }
  StK090DETAIL past{};
  EXPECT_LT(access_.GetDetailSoukatuRow(&past, n), 0);
}

TEST_F(K090EltaxListsTest, AYearWithoutReportedEmployeesListsNothing) {
  Person(1, 0, 0);
  long n = -1;
  ASSERT_EQ(access_.GetNormalSoukatuData(2025, &n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(access_.GetDetailSoukatuData(2025, &n), 0);
  EXPECT_EQ(n, 0);
}

}  // namespace
