// What the print library's tests share: a private data root with the
// management database (schema and the model's KMNKT rows) handed to the
// data manager, the report files installed, an owner window that answers
// the owner messages and a report view that plays a job as the real one
// does, pulling pages and ending the pass.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "wm_testdb.h"
#include "CChildWinInfo.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "db/zamdb.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "print/PrnMgr.h"
#include "win/afxwnd.h"
#include "win/codepage.h"
#include "win/wndtest.h"
#include "wm_testenv.h"
#include "wm_printlink.h"

namespace prntest {

inline std::string Utf8(const char* cp932) { return wp::Cp932ToUtf8(cp932 ? cp932 : ""); }

// Modal loops need the application object.
class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("PrnTest") {}
};
inline TestApp& App() {
  static TestApp app;
  return app;
}

struct Ended {
  WPARAM error;
  LPARAM preview;
};

// The owner: answers 1124 to 1129 the way a report screen does.
class Owner : public CMDIChildWnd {
 public:
  long pages = 3;
  long errorOn1125 = 0;
  long entryPages = 1;  // pages per PDF entry, told while answering 1125
  unsigned long mask = 0xFFFFFFFF;
  std::function<void(StSHOSHIKIINFO*)> defaults;
  std::function<void(long page)> onPage;  // builds and hands over the page
  std::function<void(bool enabled)> onEnable;
  int n1124 = 0, n1125 = 0, n1129 = 0;
  std::vector<long> requested;
  std::vector<Ended> ended;

  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    ClPrnMgr* m = ClPrnMgr::Instance();
    switch (msg) {
      case WM_PRNMGR_SHOSHIKI:
        ++n1124;
        m->SetShoshikiFlag(mask);
        if (defaults) defaults(reinterpret_cast<StSHOSHIKIINFO*>(l));
        return 0;
      case WM_PRNMGR_MAXPAGE:
        ++n1125;
        if (errorOn1125) m->SetErrCode(errorOn1125);
        m->SetMaxPage(pages);
        m->m_nEntryPages = entryPages;
        return 0;
      case WM_PRNMGR_FORMDATA:
        requested.push_back(static_cast<long>(w));
        if (onPage) onPage(static_cast<long>(w));
        return 0;
      case WM_PRNMGR_END:
        ended.push_back({w, l});
        return 0;
      case WM_PRNMGR_SHOUSAIBTN:
        ++n1129;
        return 0;
      case WM_ENABLE:
        if (onEnable) onEnable(w != 0);
        break;
    }
    return CMDIChildWnd::WindowProc(msg, w, l);
  }
};

// The report view's part in a job: a print pass pulls the pages of the
// range at once; a preview waits until the test closes it.
class TestView : public ClPrnJobView {
 public:
  static TestView*& Open() {
    static TestView* v = nullptr;
    return v;
  }
  static int& Made() {
    static int n = 0;
    return n;
  }
  static ClPrnJobView* Make(bool) {
    ++Made();
    return new TestView;
  }
  short mode = -1;
  void BeginJob(short m, const StSHOSHIKIINFO* s, HGLOBAL, HGLOBAL, const char*, int) override {
    mode = m;
    settings = *s;
    if (m == 0) {
      Play();
      ClPrnMgr::Instance()->EndJob(0);
      delete this;
    } else {
      Open() = this;
      Play();
    }
  }
  // Closes an open preview.
  static void ClosePreview() {
    if (TestView* v = Open()) {
      Open() = nullptr;
      ClPrnMgr::Instance()->EndJob(1);
      delete v;
    }
  }
  StSHOSHIKIINFO settings{};

 private:
  void Play() {
    const StPRNDLGIMAGE& pd = settings.pd;
    const bool range = pd.Flags() & kPdPageNums;
    const long first = range ? pd.FromPage() : 1, last = pd.ToPage();
    for (long p = first; p <= last; ++p) {
      RECT frame{};
      if (!ClPrnMgr::Instance()->GetPageMeta(p, &frame)) break;
    }
  }
};

// Log lines (UTF-8) that carry the event.
inline std::vector<std::string> LogLines(ClOpLog* log, long event) {
  std::vector<std::string> out;
  std::ifstream in(log->LogPath());
  std::string line;
  const std::string tag = "\t" + std::to_string(event) + "\t5";
  while (std::getline(in, line))
    if (line.find(tag) != std::string::npos) out.push_back(line);
  return out;
}

class PrnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("prn");
    unsetenv("WAGEMONT_SA_PASSWORD");
    IZAMDatabasePtr master;
    ASSERT_EQ(master.CreateInstance(CLSID_ZAMDatabase), S_OK);
    master->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
    wmtest::AttachDatabase(master, root_, "KWENMNGDB");
    mng_ = wmtest::UseDatabase(master, "KWENMNGDB");
    ASSERT_EQ(dacr::ApplySchema(mng_, dacr::kManagementDb), S_OK);
    ASSERT_NO_FATAL_FAILURE(wmtest::CopyModelRows(mng_, "KMNKT"));
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, mng_);
    ASSERT_EQ(ClPrnMgr::InstallReportFiles(), 0) << Utf8(ClMsgMgr::Instance()->GetDtlMsg());
    App();
    wp::InitDrawing();
    ClLogMgr::Instance()->Init();
    ClMnLogMgr::Instance()->Init();
    ClPrnMgr::SetViewMaker(&TestView::Make);
    TestView::Made() = 0;
    owner_ = new Owner;
    ASSERT_TRUE(owner_->CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  }
  void TearDown() override {
    TestView::ClosePreview();
    CChildWinInfo().SetWindowClassPnt(kCode, nullptr, 0);
    ClPrnMgr::SetDialogRunner(nullptr);
    ClPrnMgr::SetViewMaker(nullptr);
    if (ClPrnMgr* m = ClPrnMgr::Instance()) m->Release();
    owner_->DestroyWindow();
    drv_.Pump();
    ClLogMgr::Release();
    ClMnLogMgr::Release();
    ClTblAcr::Release();
    _CDataMgr::Release();
    mng_.Release();
  }
  // Registers the owner as a screen under the function code.
  void Register(short code) {
    kCode = code;
    CChildWinInfo().SetWindowClassPnt(code, owner_, 0);
  }
  void Pump() { drv_.Pump(); }

  short kCode = 0;
  std::filesystem::path root_;
  IZAMDatabasePtr mng_;
  Owner* owner_ = nullptr;
  WmTestDriver drv_;
};

}  // namespace prntest
