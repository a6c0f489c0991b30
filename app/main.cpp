// wagemont: the program. Shows the main frame on the X display; with
// --snapshot FILE.png draws it into the file instead; without a display it
// starts, says so and what it did, and ends. --help prints the usage.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "ClZAMApp.h"
#include "DisplayBridge.h"
#include "gdi/afxgdi.h"
#include "win/ctl.h"
#include "win/dataroot.h"
#include "win/kernel.h"
#include "win/wnddrv.h"
#include "x11/presenter.h"
#include "res/app_res.h"

namespace {
bool g_firstStart = false;  // a snapshot of a data root that holds nothing yet

// Headless, nobody can answer a dialog: each modal dialog takes its
// default (OK), as message boxes take their default button. The snapshot
// of a first start makes no company: the new-data dialog is cancelled.
bool Unattended(void*) {
  HWND active = ::GetActiveWindow();
  if (!active || !(::GetWindowLong(active, GWL_STYLE) & WS_POPUP)) return false;
  if (g_firstStart && ::GetDlgItem(active, IDC_NEWDATA_NAME)) {
    ::PostMessage(active, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  // OK, or the OK of the exit notice (a button of its own id).
  int id = ::GetDlgItem(active, IDOK) ? IDOK : ::GetDlgItem(active, IDC_END_OK) ? IDC_END_OK : 0;
  if (!id) return false;
  ::PostMessage(active, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  return true;
}
int DefaultAnswer(HWND, LPCSTR, LPCSTR, UINT type, void*) { return WmDefaultMessageBoxButton(type); }

// A first start is drawn on a scratch data root, removed at the end, so
// that the snapshot writes nothing into the user's data root.
std::string ScratchRootForFirstStart() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root = wp::DataRoot();
  if (fs::exists(root, ec) && !fs::is_empty(root, ec)) return {};
  std::string dir = (fs::temp_directory_path(ec) / "wagemont-snapshot-XXXXXX").string();
  if (!mkdtemp(dir.data())) return {};
  setenv("WAGEMONT_HOME", dir.c_str(), 1);
  return dir;
}
}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails with EFBIG and is reported like a
  // full disk; by default the signal would end the program half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  wp::KeepFreedHeap();
  std::string snapshot;
  wp::DisplayMode mode = wp::StartDisplay(&argc, argv, &snapshot);
  if (mode == wp::DisplayMode::Help) return 0;
  if (mode == wp::DisplayMode::Usage) return 2;
  std::string scratch;
  if (mode == wp::DisplayMode::Snapshot) {
    scratch = ScratchRootForFirstStart();
    g_firstStart = !scratch.empty();
  }
  auto dropScratch = [&scratch] {
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  };
  wp::InitDrawing();
  wp::InitControls();
  if (mode == wp::DisplayMode::Shown) InstallDisplayBridge();
  if (mode != wp::DisplayMode::Shown) {
    WmSetIdleHook(&Unattended, nullptr);
    WmSetMessageBoxHook(&DefaultAnswer, nullptr);
  }
  ClZAMApp app;
  if (!app.InitInstance()) {
    app.ExitInstance();
    std::fprintf(stderr, "wagemont: the start ended early; see the start-up log in %s\n", wp::DataRoot().c_str());
    dropScratch();
    return 1;
  }
  if (mode == wp::DisplayMode::Shown) return app.Run();
  WmPumpUntilIdle();
  int rc = 0;
  if (mode == wp::DisplayMode::Snapshot) {
    rc = wp::SnapshotMainWindow(snapshot.c_str()) ? 0 : 1;
    if (rc == 0) std::printf("wagemont: drew the main window into %s\n", snapshot.c_str());
  } else {
    std::printf("wagemont: started on the data root %s and reached the main window; there is no display to show it, so it ends here.\n",
                wp::DataRoot().c_str());
  }
  if (CWnd* w = app.m_pMainWnd) w->SendMessage(WM_CLOSE);
  WmPumpUntilIdle();
  app.ExitInstance();
  dropScratch();
  return rc;
}
