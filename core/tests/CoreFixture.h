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
#include "CoreSettings.h"
#include "wm_testcompany.h"
#include "wm_testengine.h"
#include "wm_testenv.h"

namespace fs = std::filesystem;

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("wm-core");
    WM_USE_TEST_ENGINE(root_);
    corehook::Sleep = [](unsigned int) {};
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
  }
  void TearDown() override {
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    wmtest::DropTestDatabases();
    fs::remove_all(root_);
  }
  static std::string Detail() { return wmtest::Detail(); }

  // Model files and the management database, opened.
  void MakeMng() { wmtest::MakeMngDB(sys_, mng_); }
  // Company database n, created from the model and entered in the catalogue.
  void MakeSrv(int n) { wmtest::MakeSrvDB(mng_, n); }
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
