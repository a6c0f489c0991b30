// The bonus calculator's caps over the employee's earlier bonuses as the
// company database holds them: BHEDT rows dated by the bonus calendars.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClDataAcr.h"
#include "ClShouyo.h"
#include "ClMsgMgr.h"
#include "TblDef.h"
#include "com/textconv.h"
#include "TblRecords.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "db/zamdb.h"
#include "win/types.h"

namespace fs = std::filesystem;

namespace {

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("wm-clcl-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    IZAMDatabasePtr master;
    master.CreateInstance(CLSID_ZAMDatabase);
    master->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
    std::ofstream((root_ / "drives/c/data/KWENSRVDB001.mdf").string()).flush();
    master->Execute(
        "CREATE DATABASE [KWENSRVDB001] ON (FILENAME = N'C:\\data\\KWENSRVDB001.mdf') ,(FILENAME = "
        "N'C:\\data\\KWENSRVDB001.ldf') FOR ATTACH");
    conn_ = master->CreateNewObject();
    conn_->Open(master->GetConnectionString());
    conn_->Execute("USE KWENSRVDB001");
    conn_->Execute(static_cast<const char*>(dacr::CreateTableSql(dacr::TableOf<StBHEDINFO>())));
    conn_->Execute(static_cast<const char*>(dacr::CreateTableSql(dacr::TableOf<StBCLDINFO>())));
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, conn_);
  }
  void TearDown() override {
    _CDataMgr::Release();
    conn_.Release();
    fs::remove_all(root_);
  }
  void Exec(const std::string& sql) { ASSERT_EQ(ClDataAcr().CallSQLWrite(1, sql.c_str(), 1), 0) << sql; }
  void Bonus(int employee, int yc, int health, int pension) {
    Exec("insert into BHEDT (BHEDT_ShoriYearCount, BHEDT_ShainID, BHEDT_KenpoStandardBonusKin, "
         "BHEDT_KoseiStandardBonusKin) values (" +
         std::to_string(yc) + ", " + std::to_string(employee) + ", " + std::to_string(health) + ", " +
         std::to_string(pension) + ")");
  }
  fs::path root_;
  IZAMDatabasePtr conn_;
};

TEST_F(HistoryTest, CapsCountEarlierBonusesOfTheFiscalYearAndMonth) {
  Exec("insert into BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate3) values (2025, '2026-03-15')");
  Exec("insert into BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2, BCLDT_BonusDate3) values "
       "(2026, '2026-07-10', '2026-12-05', '2026-12-20')");
  Bonus(1, 202503, 1000000, 1000000);  // the fiscal year before
  Bonus(1, 202601, 5000000, 1500000);
  Bonus(1, 202602, 100000, 900000);    // same month
  Bonus(2, 202601, 9000000, 1500000);  // another employee
  Bonus(1, 202603, 777000, 777000);    // this bonus's own stored row

  ClShouyo s;
  StCOMPINFO company{};
  ASSERT_EQ(s.BonusInit1(20261220), 0);
  ASSERT_EQ(s.BonusInit2(&company, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), 0);
  StSHEDINFO m{};
  m.ShainID = 1;
  m.KenpoType = m.KoseiType = 1;
  StBHEDINFO h{};
  h.ShoriYearCount = 202603;
  h.ShainID = 1;
  h.BonusKin = 1000000 * int64_t{10000};
  CY prev;
  prev.int64 = 0;
  ASSERT_EQ(s.CalcBonus(&m, nullptr, 0, nullptr, 0, nullptr, 0, &h, nullptr, 0, nullptr, 0, nullptr, 0, prev), 0)
      << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  EXPECT_EQ(h.KenpoStandardBonusKin, 630000 * int64_t{10000});  // 5,730,000 - 5,100,000
  EXPECT_EQ(h.KoseiStandardBonusKin, 600000 * int64_t{10000});  // 1,500,000 - 900,000
}

}  // namespace
