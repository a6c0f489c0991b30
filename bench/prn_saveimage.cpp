// A page-image set of 1,000 pages (SaveImage: the old set replaced, each
// page built by the owner and drawn into its metafile file, the index
// written at the end) against drawing the same 1,000 pages alone into memory metafiles through
// the page producer, as print and preview do. The ratio of the medians is
// what the files and the index cost. Run with WAGEMONT_TEST=1 and
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../testdata/wm_testdb.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "db/zamdb.h"
#include "gdi/afxgdi.h"
#include "print/PrnMgr.h"
#include "win/afxwnd.h"
#include "win/ctl.h"
#include "win/wndtest.h"

namespace {
constexpr long kPages = 1000;

CWinApp& App() {
  static CWinApp app("PrnBench");
  return app;
}

// The report screen: a page count and every page's data.
class Owner : public CWnd {
 public:
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    ClPrnMgr* m = ClPrnMgr::Instance();
    if (msg == WM_PRNMGR_MAXPAGE) {
      m->SetMaxPage(kPages);
      return 0;
    }
    if (msg == WM_PRNMGR_SHOSHIKI) return 0;
    if (msg == WM_PRNMGR_FORMDATA) {
      char note[16];
      std::snprintf(note, sizeof note, "%ld", static_cast<long>(w));
      StOBJINFO objs[] = {{"Title", "", 0, 0, "", 0}, {"Page", "", 0, 0, "", 0}, {"Note", note, 0, 0, "", 0},
                          {"Rows", note, 1, 1, "", 0}, {"Rows", note, 2, 3, "", 0}};
      StFORMINFO form{"", 0, 5, nullptr, objs};
      m->SetFormData(&form);
      return 0;
    }
    return CWnd::WindowProc(msg, w, l);
  }
};

int g_choice = kPrnImage;
int Choose(ClPrnMgr*, CWnd*, const char*) { return g_choice; }
std::string g_index;
bool Where(CWnd*, const char*, CString* path) {
  *path = g_index.c_str();
  return true;
}
// The view of a preview that only keeps the job open.
class Idle : public ClPrnJobView {
 public:
  void BeginJob(short, const StSHOSHIKIINFO*, HGLOBAL, HGLOBAL, const char*, int) override {}
};
ClPrnJobView* MakeIdle(bool) { return new Idle; }
int Answer(HWND, LPCSTR, LPCSTR, UINT type, void*) { return WmDefaultMessageBoxButton(type); }

struct Env {
  std::filesystem::path root;
  IZAMDatabasePtr master, mng;
  Owner owner;
  Env() {
    root = std::filesystem::temp_directory_path() / ("wm-bench-prn-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "drives/c/data/sets");
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    unsetenv("WAGEMONT_SA_PASSWORD");  // the instance administrator without a password, as in the tests
    master.CreateInstance(CLSID_ZAMDatabase);
    master->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
    wmtest::AttachDatabase(master, root, "KWENMNGDB");
    mng = wmtest::UseDatabase(master, "KWENMNGDB");
    dacr::ApplySchema(mng, dacr::kManagementDb);
    for (const CoreInitialRow* r = CoreInitialRows(0); r->table; ++r)
      if (std::string(r->table) == "KMNKT")
        mng->Execute(_bstr_t((std::string("insert into KMNKT values(") + r->values + ")").c_str()));
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, mng);
    App();
    wp::InitDrawing();
    wp::InitControls();
    WmSetMessageBoxHook(&Answer, nullptr);
    ClPrnMgr::InstallReportFiles();
    ClPrnMgr::SetDialogRunner(&Choose);
    ClPrnMgr::SetImageFileChooser(&Where);
    ClPrnMgr::SetViewMaker(&MakeIdle);
    owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
  }
  ~Env() {
    owner.DestroyWindow();
    std::filesystem::remove_all(root);
  }
};
// Kept to the end of the process: the window system goes before statics would.
Env& E() {
  static Env* e = new Env;
  return *e;
}

void BM_DrawPagesAlone(benchmark::State& state) {
  Env& e = E();
  ClPrnMgr* m = ClPrnMgr::Instance();
  for (auto _ : state) {
    g_choice = kPrnPreview;
    if (m->DispPrnDlg(&e.owner, const_cast<char*>("Z000"), 0, nullptr) != kPrnPreview) state.SkipWithError("no job");
    m->StartPreview();  // the engine, and a view that asks for nothing
    for (long p = 1; p <= kPages; ++p) {
      RECT frame;
      if (!m->GetPageMeta(p, &frame)) state.SkipWithError("a page failed");
    }
    m->EndJob(0);
    WmPumpUntilIdle();
  }
}

void BM_SaveImage(benchmark::State& state) {
  Env& e = E();
  ClPrnMgr* m = ClPrnMgr::Instance();
  g_index = "C:\\data\\sets\\B.pri";
  for (auto _ : state) {
    g_choice = kPrnImage;
    if (m->DispPrnDlg(&e.owner, const_cast<char*>("Z000"), 0, nullptr) != kPrnImage) state.SkipWithError("no job");
    if (m->SaveImage(32772) != 0) state.SkipWithError("SaveImage failed");
    WmPumpUntilIdle();
  }
}

BENCHMARK(BM_DrawPagesAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveImage)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
