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

namespace dlgtest {

inline CWinApp& App() {
  static CWinApp app("WlibTest");
  return app;
}

// Compiles the text into a module named `name`; fails the test on a
// syntax error.
inline HINSTANCE CompileModule(const char* name, const std::string& rc) {
  WmRcResult r;
  WmRcOptions o;
  o.fileName = "wlib_test.rc";
  EXPECT_TRUE(WmCompileRc(rc, o, r)) << r.error;
  return WmRegisterModuleCopy(name, r.resources);
}

struct Logged {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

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
class SbDialog : public CDialog {
 public:
  CDlgSb sb;
  HINSTANCE module = nullptr;
  UINT id = 0;
  UINT funcMsg = 1204, pullMsg = 1214, checkMsg = 1294;
  short notifySelf = 1, notifyOwner = 1;
  int extended = 1;
  int initResult = -1;
  std::vector<Logged> log;
  bool closed = false;

  BOOL Open(HINSTANCE m, UINT templateId, CWnd* owner) {
    module = m;
    id = templateId;
    AFX_MANAGE_RESOURCES use(m);
    return Create(templateId, owner);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    initResult = sb.InitDll(this, module, id, funcMsg, pullMsg, checkMsg, notifySelf, notifyOwner, extended);
    return FALSE;
  }
  void OnOK() override { sb.DialogKeyDown(13); }
  void OnCancel() override {
    if (sb.DialogKeyDown(27)) closed = true;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER && message < 0x8000) log.push_back({message, wParam, lParam});
    return CDialog::WindowProc(message, wParam, lParam);
  }
  int Count(UINT m) const {
    int n = 0;
    for (auto& l : log) n += l.msg == m;
    return n;
  }
  HWND Item(int ctl) const { return ::GetDlgItem(m_hWnd, ctl); }
};

}  // namespace dlgtest
