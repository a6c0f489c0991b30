// Both databases of a fresh instance with their schema, handed to the data
// manager as the database core does, and a company open in the business
// manager (pay group 1, pay month 2024-04).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "_CItemMgr.h"
#include "_CLoginMgr.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "wm_testdb.h"
#include "wm_testengine.h"

namespace wmtest {

class TwoDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("wm-twodb-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    // The suites with a twin on the server (pg.*) run there too.
    WM_USE_TEST_ENGINE(root_);
    IZAMDatabasePtr master;
    ASSERT_EQ(master.CreateInstance(CLSID_ZAMDatabase), S_OK);
    master->Open(("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=" + wmtest::SaPassword() +
                  ";")
                     .c_str());
    const char* names[2] = {"KWENMNGDB", "KWENSRVDB001"};
    for (int k = 0; k < 2; ++k) {
      AttachDatabase(master, root_, names[k]);
      conn_[k] = UseDatabase(master, names[k]);
      ASSERT_EQ(dacr::ApplySchema(conn_[k], k), S_OK) << names[k];
    }
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, conn_[0]);
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, conn_[1]);
    ClGyomuMgr::Instance()->SetCompany(1, "test");
    ClGyomuMgr::Instance()->SetPayYMD(1, 202404, 20240425);
    acr_ = ClTblAcr::Instance();
  }
  // The generic reader the program opens with a company (the pull-down
  // lists of the dialogs read through it), on connections of its own to the
  // same two databases.
  void OpenGenericReader() {
    sys_.PutMngDBName("KWENMNGDB");
    sys_.PutSrvDBName("KWENSRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(mng_.Open(&sys_), 0);
    ASSERT_EQ(srv_.Open(&mng_, 1), 0);
    ASSERT_EQ(ClTblAcr::Instance()->Initiate(&mng_, &srv_), 0);
  }
  void TearDown() override {
    ClTblAcr::Instance()->Terminate();
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    _CItemMgr::Release();
    ClNumMgr::Release();
    ClMnLogMgr::Release();
    ClTblAcr::Release();
    _CDataMgr::Release();
    ClMsgMgr::Release();
    // A mode a test fixed (the labour-standards law) is not the next test's.
    ClEnvMgr::Release();
    ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
    _CLoginMgr::Instance()->SetCurrentUser("");
    conn_[0].Release();
    conn_[1].Release();
    wmtest::DropTestDatabases();
    std::filesystem::remove_all(root_);
  }
  wpdb::ProceduresKept procs_;  // a test may replace one
  std::filesystem::path root_;
  IZAMDatabasePtr conn_[2];
  ClTblAcr* acr_ = nullptr;
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
};

}  // namespace wmtest
