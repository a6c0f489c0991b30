// A company database of its own for one test process, with the given
// tables made from their definitions, set as the session's company database.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClDataAcr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "TblSchema.h"
#include "db/zamdb.h"
#include "wm_acrconn.h"
#include "wm_testdb.h"

class CompanyDb : public ::testing::Test {
 protected:
  template <class... Records>
  void Open() {
    root_ = std::filesystem::temp_directory_path() / ("wm-clcl-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    master_.CreateInstance(CLSID_ZAMDatabase);
    master_->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
    wmtest::AttachDatabase(master_, root_, "KWENSRVDB001");
    conn_ = Connect();
    (conn_->Execute(static_cast<const char*>(dacr::CreateTableSql(dacr::TableOf<Records>()))), ...);
    wmtest::SetAcrConnection(1, conn_);
  }
  // A connection of its own to the same database, as another process has.
  IZAMDatabasePtr Connect() { return wmtest::UseDatabase(master_, "KWENSRVDB001"); }
  void TearDown() override {
    wmtest::ReleaseAcrConnections();
    conn_.Release();
    master_.Release();
    std::filesystem::remove_all(root_);
  }
  void Exec(const std::string& sql) { ASSERT_EQ(ClDataAcr().CallSQLWrite(1, sql.c_str(), 1), 0) << sql; }
  std::filesystem::path root_;
  IZAMDatabasePtr master_, conn_;
};
