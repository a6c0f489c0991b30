// Fixtures of the dialog library tests: the application object, templates
// compiled at run time, a fixture company (management and company
// databases with a reader over them), and a modeless dialog on CDialogSub.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <ClGeneric.h>
#include <ClMsgMgr.h>
#include <CoreModel.h>
#include <TblDef.h>
#include <_CSysDB.h>
#include <_CSysMngDB.h>
#include <_CSysSrvDB.h>
#include <com/textconv.h>
#include <db/zamdb.h>
#include <plib/dialogsub.h>
#include <win/afxwnd.h>
#include <win/ctl.h>
#include <win/wndrc.h>
#include <win/wndtest.h>

#include "wm_testcompany.h"
#include "wmgen.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"

namespace plibtest {

// Never destroyed: the window system's own statics may be gone by the time
// a static application object would clean up after them at exit.
inline CWinApp& App() {
  static CWinApp* app = new CWinApp("PlibTest");
  return *app;
}

inline HINSTANCE CompileModule(const char* name, const std::string& rc) {
  return wmtest::CompileModule(name, rc, "plib_test.rc");
}

inline std::string U8(const CString& s) { return wpcom::Cp932ToUtf8(s.GetString()); }
inline std::string U8(const char* s) { return wpcom::Cp932ToUtf8(s); }

// A private data root and one company with empty masters.
class Company {
 public:
  Company() {
    root_ = wmtest::PrivateDataRoot("wm-plib");
  }
  ~Company() {
    reader.reset();
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    std::filesystem::remove_all(root_);
  }
  static std::string Detail() { return wmtest::Detail(); }

  void Open() {
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
    wmtest::MakeMngDB(sys_, mng_);
    if (::testing::Test::HasFatalFailure()) return;
    wmtest::MakeSrvDB(mng_, 1);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
    // Without the standard definitions a new company gets: masters empty.
    for (const char* t : {"SJIMT", "IMDTT", "HISTT", "HTDTT", "SGRPT", "SSTDT", "STDTT", "STDFT", "STDST"})
      Srv()->Execute((std::string("DELETE FROM ") + t).c_str());
    reader = std::make_unique<ClGeneric>(&mng_, &srv_);
  }
  IZAMDatabase* Srv() { return srv_.GetDB(); }
  IZAMDatabase* Mng() {
    IZAMDatabase* d = nullptr;
    mng_.GetDataObject(&d);
    return d;
  }

  std::unique_ptr<ClGeneric> reader;

 private:
  std::filesystem::path root_;
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
};

// A modeless dialog on CDialogSub, as module dialogs use it.
class PullDialog : public wmtest::LogDialog, public CDialogSub {
 public:
  explicit PullDialog(void* reader) : CDialogSub(reader) {}
  int initResult = -1;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    initResult = InitDll(this, module, id, 1204, 1214, 1294, 1, 1, 1);
    return FALSE;
  }
  void OnOK() override { DialogKeyDown(13); }
  void OnCancel() override { DialogKeyDown(27); }
};

}  // namespace plibtest
