// Fixtures of the dialog and control tests: the application object, dialog
// templates compiled from .rc text into a module at run time, a dialog that
// routes its Enter and Esc through CDlgSb and logs the private messages it
// receives, and an owner window that logs what it is sent or posted.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wlib/dlgsb.h>
#include <win/afxwnd.h>
#include <win/ctl.h>
#include <win/wndrc.h>
#include <win/wndtest.h>

#include "wm_testwnd.h"

namespace dlgtest {

inline CWinApp& App() {
  static CWinApp app("WlibTest");
  return app;
}

// Compiles the text into a module named `name`; fails the test on a
// syntax error.
inline HINSTANCE CompileModule(const char* name, const std::string& rc) {
  return wmtest::CompileModule(name, rc, "wlib_test.rc");
}

using wmtest::Logged;

// Records every message at or above WM_USER (the private messages).
class LogWnd : public CWnd {
 public:
  std::vector<Logged> log;
  std::vector<UINT> Msgs(UINT only = 0) const {
    std::vector<UINT> v;
    for (auto& l : log)
      if (!only || l.msg == only) v.push_back(l.msg);
    return v;
  }
  int Count(UINT m) const {
    int n = 0;
    for (auto& l : log) n += l.msg == m;
    return n;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER && message < 0x8000) log.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  BOOL CreateTop(int x = 0, int y = 0, int w = 300, int h = 200) {
    return CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr);
  }
};

// A modeless dialog whose keyboard model is CDlgSb, as module dialogs use it.
class SbDialog : public wmtest::LogDialog {
 public:
  CDlgSb sb;
  UINT funcMsg = 1204, pullMsg = 1214, checkMsg = 1294;
  short notifySelf = 1, notifyOwner = 1;
  int extended = 1;
  int initResult = -1;
  bool closed = false;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    initResult = sb.InitDll(this, module, id, funcMsg, pullMsg, checkMsg, notifySelf, notifyOwner, extended);
    return FALSE;
  }
  void OnOK() override { sb.DialogKeyDown(13); }
  void OnCancel() override {
    if (sb.DialogKeyDown(27)) closed = true;
  }
};

}  // namespace dlgtest
