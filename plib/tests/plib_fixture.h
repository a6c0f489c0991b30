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

namespace plibtest {

// Never destroyed: the window system's own statics may be gone by the time
// a static application object would clean up after them at exit.
inline CWinApp& App() {
  static CWinApp* app = new CWinApp("PlibTest");
  return *app;
}

inline HINSTANCE CompileModule(const char* name, const std::string& rc) {
  WmRcResult r;
  WmRcOptions o;
  o.fileName = "plib_test.rc";
  EXPECT_TRUE(WmCompileRc(rc, o, r)) << r.error;
  return WmRegisterModuleCopy(name, r.resources);
}

inline std::string U8(const CString& s) { return wpcom::Cp932ToUtf8(s.GetString()); }
inline std::string U8(const char* s) { return wpcom::Cp932ToUtf8(s); }

// A private data root and one company with empty masters.
class Company {
 public:
  Company() {
    root_ = std::filesystem::temp_directory_path() /
            ("wm-plib-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "drives/c/data");
    setenv("WAGEMONT_HOME", root_.c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
  }
  ~Company() {
    reader.reset();
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    std::filesystem::remove_all(root_);
  }
  static std::string Detail() { return wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()); }

  void Open() {
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << Detail();
    ASSERT_EQ(CoreBuildModelFiles(&sys_, "C:\\model\\"), 0) << Detail();
    _SDBINFO info{};
    std::snprintf(info.dbName, sizeof info.dbName, "KKVR25MNGDB");
    std::snprintf(info.dataLogical, sizeof info.dataLogical, "KKVR25MNGDB_dat");
    std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\KKVR25MNGDB.mdf");
    std::snprintf(info.logLogical, sizeof info.logLogical, "KKVR25MNGDB_log");
    std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\KKVR25MNGDB.ldf");
    ASSERT_EQ(mng_.CreateDB(&sys_, &info, "C:\\model\\", 1), 0) << Detail();
    ASSERT_EQ(mng_.Open(&sys_), 0) << Detail();
    _SDBINFO s{};
    std::snprintf(s.dbName, sizeof s.dbName, "KKVR25SRVDB001");
    std::snprintf(s.dataLogical, sizeof s.dataLogical, "KKVR25SRVDB001");
    std::snprintf(s.dataPath, sizeof s.dataPath, "C:\\data\\KKVR25SRVDB001.mdf");
    std::snprintf(s.logLogical, sizeof s.logLogical, "KKVR25SRVDB001_log");
    std::snprintf(s.logPath, sizeof s.logPath, "C:\\data\\KKVR25SRVDB001.ldf");
    {
      _CSysSrvDB made;
      ASSERT_EQ(made.CreateDB(&mng_, 0, &s, "C:\\model\\", "(local)", "sa", "adm", 1, 0), 0) << Detail();
    }
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << Detail();
    reader = std::make_unique<ClGeneric>(&mng_, &srv_);
  }
  IZAMDatabase* Srv() { return srv_.GetDB(); }
  IZAMDatabase* Mng() {
    IZAMDatabase* d = nullptr;
    mng_.GetDataObject(&d);
    return d;
  }
  // One row of a company table: every column 0, NULL or '' unless given
  // (values are SQL text, UTF-8).
  void Row(const char* table, const std::map<std::string, std::string>& v) {
    const dacr::TableDef* t = dacr::FindTable(table);
    ASSERT_NE(t, nullptr) << table;
    std::string cols, vals;
    for (uint32_t i = 0; i < t->columnCount; ++i) {
      const dacr::ColumnDef& c = t->columns[i];
      auto it = v.find(c.name);
      cols += std::string(i ? ", " : "") + t->table + "_" + c.name;
      vals += i ? ", " : "";
      vals += it != v.end()                    ? it->second
              : c.kind == dacr::ColKind::Str  ? "''"
              : c.kind == dacr::ColKind::Date ? "NULL"
                                              : "0";
    }
    Srv()->Execute((std::string("INSERT INTO ") + table + " (" + cols + ") VALUES(" + vals + ")").c_str());
  }

  std::unique_ptr<ClGeneric> reader;

 private:
  std::filesystem::path root_;
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
};

// A modeless dialog on CDialogSub, as module dialogs use it.
class PullDialog : public CDialog, public CDialogSub {
 public:
  explicit PullDialog(void* reader) : CDialogSub(reader) {}
  HINSTANCE module = nullptr;
  UINT id = 0;
  int initResult = -1;
  struct Logged {
    UINT msg;
    WPARAM wParam;
  };
  std::vector<Logged> log;

  BOOL Open(HINSTANCE m, UINT templateId, CWnd* owner = nullptr) {
    module = m;
    id = templateId;
    AFX_MANAGE_RESOURCES use(m);
    return Create(templateId, owner);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    initResult = InitDll(this, module, id, 1204, 1214, 1294, 1, 1, 1);
    return FALSE;
  }
  void OnOK() override { DialogKeyDown(13); }
  void OnCancel() override { DialogKeyDown(27); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER && message < 0x8000) log.push_back({message, wParam});
    return CDialog::WindowProc(message, wParam, lParam);
  }
  int Count(UINT m) const {
    int n = 0;
    for (auto& l : log) n += l.msg == m;
    return n;
  }
  HWND Item(int ctl) const { return ::GetDlgItem(m_hWnd, ctl); }
};

}  // namespace plibtest
