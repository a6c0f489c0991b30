// Starts the program for a test: a fresh data root gets its company from
// the new-data dialog (first pay month April 2024, pay day 25, so that the
// periods do not follow the clock). Until the test ends, a dialog that
// goes idle is handed to the test's script first (true: handled), else
// closed with its default button (OK, or the exit notice's OK), or as Esc
// closes it when it has none.
#pragma once

#include <functional>
#include <string>

#include "ClZAMApp.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "../res/app_res.h"

inline std::function<bool(HWND)>& DialogScript() {
  static std::function<bool(HWND)> script;
  return script;
}

inline bool AnswerDialogs(void*) {
  HWND a = ::GetActiveWindow();
  if (!a || !(::GetWindowLong(a, GWL_STYLE) & WS_POPUP)) return false;
  if (DialogScript() && DialogScript()(a)) return true;
  if (HWND ym = ::GetDlgItem(a, IDC_NEWDATA_YM)) ::SetWindowText(ym, "202404");
  if (::GetDlgItem(a, IDOK)) {
    ::PostMessage(a, WM_COMMAND, IDOK, 0);
    return true;
  }
  if (::GetDlgItem(a, IDC_END_OK)) {
    ::PostMessage(a, WM_COMMAND, MAKEWPARAM(IDC_END_OK, BN_CLICKED), 0);
    return true;
  }
  // A dialog with no OK (賞与設定's list of rounds, say) is closed as Esc
  // closes it.
  char cls[16] = {};
  if (::GetClassName(a, cls, sizeof cls) && std::string(cls) == "#32770") {
    ::PostMessage(a, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  return false;
}

inline bool StartWithCompany(ClZAMApp& app, WmTestDriver& driver) {
  DialogScript() = nullptr;
  // After the driver's own steps, so a test's steps still run in a menu.
  driver.SetIdleFallback([] { return AnswerDialogs(nullptr); });
  // The quit an earlier program of the same test posted when its frame went
  // would end this program's first modal loop (the exit notice's, so the
  // frame could not close).
  MSG m;
  while (::PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  bool ok = app.InitInstance();
  driver.Pump();
  return ok;
}

// Ends the program a test started: its frame closed, then the application's
// own exit.
inline void EndProgram(CWnd* frame, WmTestDriver& driver, ClZAMApp& app) {
  if (frame) frame->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
}
