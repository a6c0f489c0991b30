// A company made from the model and opened as the program opens one: the
// data managers hold its two databases and the table accessor its generic
// reader, which the pull-down lists of the module dialogs read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "_CDataMgr.h"
#include "wm_testcompany.h"
#include "db/procs.h"
#include "win/wnd.h"
#include "wm_testengine.h"
#include "wm_testenv.h"

namespace wmtest {

class OpenCompany {
 public:
  // Call inside SetUp (it asserts); `prefix` names the private data root.
  // With `testEngine` the instance is on the engine the test run names
  // (wm_testengine.h): the caller checks IsSkipped() after.
  void Open(const std::string& prefix, bool testEngine = false) {
    root_ = PrivateDataRoot(prefix);
    if (testEngine) {
      engine_ = true;
      WM_USE_TEST_ENGINE(root_);
    }
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
    MakeMngDB(sys_, mng_);
    if (::testing::Test::HasFatalFailure()) return;
    MakeSrvDB(mng_, 1);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
    opened_ = true;
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, Mng());
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, Srv());
    ClGyomuMgr::Instance()->SetCompany(1, "test");
    ASSERT_EQ(ClTblAcr::Instance()->Initiate(&mng_, &srv_), 0);
  }
  // `lastLook` sees the data root after the databases closed, before it goes.
  void Close(const std::function<void(const std::filesystem::path&)>& lastLook = {}) {
    if (opened_) {
      ClTblAcr::Instance()->Terminate();
      _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, nullptr);
      _CDataMgr::Instance()->SetSysMngDBObject(nullptr, nullptr);
      ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
      srv_.Close(0);
      mng_.Close(0);
      opened_ = false;
    }
    sys_.Close();
    ClMsgMgr::Release();
    if (lastLook && !root_.empty()) lastLook(root_);
    if (engine_) DropTestDatabases();
    engine_ = false;
    if (!root_.empty()) std::filesystem::remove_all(root_);
    root_.clear();
  }
  ~OpenCompany() { Close(); }
  IZAMDatabase* Srv() { return srv_.GetDB(); }
  IZAMDatabase* Mng() {
    IZAMDatabase* d = nullptr;
    mng_.GetDataObject(&d);
    return d;
  }
  // The core objects, for a test that hands them to the data manager.
  _CSysMngDB* MngObject() { return &mng_; }
  _CSysSrvDB* SrvObject() { return &srv_; }
  void Row(const char* table, const std::map<std::string, std::string>& v) { InsertRow(Srv(), table, v); }

 private:
  wpdb::ProceduresKept procs_;  // a test may replace one
  std::filesystem::path root_;
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
  bool opened_ = false;
  bool engine_ = false;
};

// The names a pull-down combo lists, in UTF-8: each line is the name padded
// to its column, then a tab and the code.
inline std::string PullName(const std::string& line) {
  std::string n = wpcom::Cp932ToUtf8(line.substr(0, line.find('\t')));
  return n.substr(0, n.find_last_not_of(' ') + 1);
}
inline std::vector<std::string> PullNames(HWND dlg, int id) {
  std::vector<std::string> v;
  const LRESULT n = SendDlgItemMessage(dlg, id, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char t[128] = {};
    SendDlgItemMessage(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
    v.push_back(PullName(t));
  }
  return v;
}
inline std::string PullChosen(HWND dlg, int id) {
  char t[128] = {};
  GetDlgItemText(dlg, id, t, sizeof t);
  return PullName(t);
}

}  // namespace wmtest
