// A private data root and named-object folder per test process and test,
// the drawing and control layers, and the headless test driver.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ClMsgMgr.h"
#include "wm_testengine.h"
#include "com/textconv.h"
#include "gdi/afxgdi.h"
#include "win/ctl.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("wm-app-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    WM_USE_TEST_ENGINE(root_);
    wp::InitDrawing();
    wp::InitControls();
    stalls_ = WmStallCount();
  }
  void TearDown() override {
    // A dialog nothing answered: its loop gave up and left a quit behind
    // that closed every later box and dialog, the exit notice too.
    EXPECT_EQ(WmStallCount(), stalls_) << "a modal loop waited with nothing left to answer it";
    wmtest::DropTestDatabases();
    fs::remove_all(root_);
  }
  static std::string Detail() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }
  fs::path StartLog() const { return root_ / "drives/c/ProgramData/Wagemont/Log/ZAM2500Start.log"; }
  // The file's bytes (CP932, as the literals of this test are).
  std::string Read(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // Text files are written with CRLF line ends, as on Windows.
    std::string out;
    for (char c : s.str())
      if (c != '\r') out += c;
    return out;
  }
  fs::path root_;
  unsigned stalls_ = 0;
};
