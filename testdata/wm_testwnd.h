// What the window tests share: comparison with the reviewed reference
// images, dialog templates compiled from .rc text at run time, and a
// modeless dialog that logs the private messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/window.h"
#include "win/afxwnd.h"
#include "win/ctl.h"
#include "win/wndrc.h"
#include "win/wnddrv.h"
#include "wm_testenv.h"

namespace wmtest {

// A frame made at (0, 0), w by h, and made the application's main window,
// as the program's frame is; false when it cannot be created.
inline bool MakeMainFrame(CFrameWnd* f, int w, int h) {
  if (!f->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, w, h))) return false;
  AfxGetApp()->m_pMainWnd = f;
  AfxGetThread()->m_pMainWnd = f;
  return true;
}
// The main window passes to `next` before `f` is destroyed: the main
// window's end would post a quit into the next test's message loop.
inline void EndMainFrame(CFrameWnd* f, CWnd* next = nullptr) {
  AfxGetApp()->m_pMainWnd = next;
  AfxGetThread()->m_pMainWnd = next;
  if (f && ::IsWindow(f->m_hWnd)) f->DestroyWindow();
}

// Compares an image file with its reference: the share of pixels whose
// colour differs by more than a small step must stay under the tolerance
// (font rasterising differs slightly between machines).
inline void ExpectImageMatches(const std::string& out, const std::string& ref, double tolerance,
                               const std::string& name) {
  HBITMAP a = wp::LoadImageFile(out.c_str()), b = wp::LoadImageFile(ref.c_str());
  ASSERT_TRUE(a) << out;
  ASSERT_TRUE(b) << "missing reference " << ref;
  BITMAP ba{}, bb{};
  GetObject(a, sizeof ba, &ba);
  GetObject(b, sizeof bb, &bb);
  ASSERT_EQ(ba.bmWidth, bb.bmWidth);
  ASSERT_EQ(ba.bmHeight, bb.bmHeight);
  HDC da = CreateCompatibleDC(nullptr), db = CreateCompatibleDC(nullptr);
  SelectObject(da, a);
  SelectObject(db, b);
  long differ = 0;
  for (int y = 0; y < ba.bmHeight; ++y)
    for (int x = 0; x < ba.bmWidth; ++x) {
      COLORREF p = GetPixel(da, x, y), q = GetPixel(db, x, y);
      int d = std::abs(static_cast<int>(GetRValue(p)) - GetRValue(q)) +
              std::abs(static_cast<int>(GetGValue(p)) - GetGValue(q)) +
              std::abs(static_cast<int>(GetBValue(p)) - GetBValue(q));
      if (d > 60) ++differ;
    }
  DeleteDC(da);
  DeleteDC(db);
  DeleteObject(a);
  DeleteObject(b);
  double share = static_cast<double>(differ) / (static_cast<double>(ba.bmWidth) * ba.bmHeight);
  EXPECT_LE(share, tolerance) << name << ": " << differ << " pixels differ; see " << out;
}

// Compares a window with its reference image in testdata/<folder>: the
// share of pixels whose colour differs by more than a small step must stay
// under the tolerance (font rasterising differs slightly between machines).
// Windows in `over` (open popup menus, say) are drawn on top at their places,
// as a person sees them. With WAGEMONT_UPDATE_REFS=1 the reference is
// (re)written instead. The image is left in look/<folder>_<name>.png of the
// test's build folder.
inline void ExpectSnapshot(HWND hwnd, const std::string& folder, const std::string& name, double tolerance,
                           const std::vector<HWND>& over = {}) {
  const std::string ref = std::string(WM_TESTDATA) + "/" + folder + "/" + name + ".png";
  const std::string out = wmtest::LookPath(folder + "_" + name + ".png");
  auto write = [&](const std::string& file) {
    if (over.empty()) return wp::SnapshotWindow(hwnd, file.c_str());
    HDC dc = wp::RenderWindowToDC(hwnd);
    RECT base;
    GetWindowRect(hwnd, &base);
    for (HWND w : over) {
      HDC part = wp::RenderWindowToDC(w);
      RECT r;
      GetWindowRect(w, &r);
      BitBlt(dc, r.left - base.left, r.top - base.top, r.right - r.left, r.bottom - r.top, part, 0, 0, SRCCOPY);
      DeleteDC(part);
    }
    const bool ok = wp::SaveDCPng(dc, file.c_str());
    DeleteDC(dc);
    return ok;
  };
  ASSERT_TRUE(write(out));
  const char* upd = getenv("WAGEMONT_UPDATE_REFS");
  if (upd && *upd == '1') {
    ASSERT_TRUE(write(ref));
    return;
  }
  ExpectImageMatches(out, ref, tolerance, name);
}

// A static's text as the program filled it at run time fits the control:
// wrapped at its width in its font, all of its lines within its height.
inline void ExpectTextFits(HWND control, const char* what) {
  const int n = ::GetWindowTextLength(control);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  text.resize(static_cast<size_t>(::GetWindowText(control, text.data(), n + 1)));
  ASSERT_FALSE(text.empty()) << what;
  RECT box{};
  ::GetClientRect(control, &box);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0)));
  RECT need{0, 0, box.right, 0};
  ::DrawText(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  EXPECT_LE(need.bottom, box.bottom) << what << ": its lines need " << need.bottom << " pixels of " << box.bottom;
}

// A bitmap's size and how many of its pixels are not white; the top-left
// pixel is expected white (a mark on white, as SRCAND draws it).
inline int ColouredPixels(HBITMAP b, BITMAP* bm) {
  *bm = BITMAP{};
  ::GetObject(b, sizeof *bm, bm);
  HDC dc = ::CreateCompatibleDC(nullptr);
  ::SelectObject(dc, b);
  EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(255, 255, 255));
  int coloured = 0;
  for (int y = 0; y < bm->bmHeight; ++y)
    for (int x = 0; x < bm->bmWidth; ++x) coloured += ::GetPixel(dc, x, y) != RGB(255, 255, 255);
  ::DeleteDC(dc);
  return coloured;
}

// Compiles the text into a module named `name`; fails the test on a
// syntax error, which names `fileName`.
inline HINSTANCE CompileModule(const char* name, const std::string& rc, const char* fileName) {
  WmRcResult r;
  WmRcOptions o;
  o.fileName = fileName;
  EXPECT_TRUE(WmCompileRc(rc, o, r)) << r.error;
  return WmRegisterModuleCopy(name, r.resources);
}

struct Logged {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// A modeless dialog from a module's template that logs every message from
// WM_USER up to the application range (the private messages).
class LogDialog : public CDialog {
 public:
  HINSTANCE module = nullptr;
  UINT id = 0;
  std::vector<Logged> log;

  BOOL Open(HINSTANCE m, UINT templateId, CWnd* owner = nullptr) {
    module = m;
    id = templateId;
    AFX_MANAGE_RESOURCES use(m);
    return Create(templateId, owner);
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

// What each popup menu offered, item by item; the command to choose is
// scripted per menu (0: none). Set with WmSetPopupMenuHook(&Popups::Hook, &p).
struct Popups {
  std::vector<std::vector<std::string>> menus;
  std::deque<UINT> choices;
  static UINT Hook(HMENU menu, HWND, void* ctx) {
    auto* self = static_cast<Popups*>(ctx);
    std::vector<std::string> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      char text[128] = "";
      ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      items.push_back(std::string(text) + ((state & MF_GRAYED) ? " grey" : "") + " " +
                      std::to_string(::GetMenuItemID(menu, i)));
    }
    self->menus.push_back(items);
    if (self->choices.empty()) return 0;
    const UINT id = self->choices.front();
    self->choices.pop_front();
    return id;
  }
};

}  // namespace wmtest
