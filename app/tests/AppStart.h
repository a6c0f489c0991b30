// Starts the program for a test: a fresh data root gets its company from
// the new-data dialog (first pay month April 2024, pay day 25, so that the
// periods do not follow the clock); other dialogs take OK.
#pragma once

#include "ClZAMApp.h"
#include "win/wndtest.h"
#include "../res/app_res.h"

inline bool StartWithCompany(ClZAMApp& app, WmTestDriver& driver) {
  WmSetIdleHook([](void*) {
    HWND a = ::GetActiveWindow();
    if (a && ::GetDlgItem(a, IDOK) && (::GetWindowLong(a, GWL_STYLE) & WS_POPUP)) {
      if (HWND ym = ::GetDlgItem(a, IDC_NEWDATA_YM)) ::SetWindowText(ym, "202404");
      ::PostMessage(a, WM_COMMAND, IDOK, 0);
      return true;
    }
    return false;
  }, nullptr);
  bool ok = app.InitInstance();
  driver.Pump();
  WmSetIdleHook(nullptr, nullptr);
  return ok;
}
