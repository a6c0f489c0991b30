// A private data root per test process and test, an instance whose
// administrator has an empty password, and the management database made
// from freshly built model files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "com/textconv.h"
#include "src/CoreSettings.h"

namespace fs = std::filesystem;

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("wm-core-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    corehook::Sleep = [](unsigned int) {};
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
  }
  void TearDown() override {
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    fs::remove_all(root_);
  }
  static std::string Detail() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

  // Model files and the management database, opened.
  void MakeMng() {
    ASSERT_EQ(CoreBuildModelFiles(&sys_, "C:\\model\\"), 0) << Detail();
    _SDBINFO info{};
    std::snprintf(info.dbName, sizeof info.dbName, "KKVR25MNGDB");
    std::snprintf(info.dataLogical, sizeof info.dataLogical, "KKVR25MNGDB_dat");
    std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\KKVR25MNGDB.mdf");
    std::snprintf(info.logLogical, sizeof info.logLogical, "KKVR25MNGDB_log");
    std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\KKVR25MNGDB.ldf");
    ASSERT_EQ(mng_.CreateDB(&sys_, &info, "C:\\model\\", 1), 0) << Detail();
    ASSERT_EQ(mng_.Open(&sys_), 0) << Detail();
  }
  // Company database n, created from the model and entered in the catalogue.
  void MakeSrv(int n) {
    _SDBINFO info{};
    std::snprintf(info.dbName, sizeof info.dbName, "KKVR25SRVDB%03d", n);
    std::snprintf(info.dataLogical, sizeof info.dataLogical, "KKVR25SRVDB%03d", n);
    std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\KKVR25SRVDB%03d.mdf", n);
    std::snprintf(info.logLogical, sizeof info.logLogical, "KKVR25SRVDB%03d_log", n);
    std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\KKVR25SRVDB%03d.ldf", n);
    _CSysSrvDB s;
    ASSERT_EQ(s.CreateDB(&mng_, 0, &info, "C:\\model\\", "(local)", "sa", "adm", 1, 0), 0) << Detail();
  }
  IZAMDatabase* Mng() {
    IZAMDatabase* d = nullptr;
    mng_.GetDataObject(&d);
    return d;
  }
  fs::path root_;
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
};
