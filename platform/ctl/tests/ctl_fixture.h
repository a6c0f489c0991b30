// Fixtures of the control tests: a host window that logs what its controls
// report (WM_COMMAND codes, WM_NOTIFY codes, scroll messages), a dialog made
// from an in-memory template, and snapshot comparison with the reviewed
// reference images in testdata/ctl.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/window.h"
#include "win/ctl.h"
#include "win/wnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

namespace ctltest {

struct Note {
  UINT msg;   // WM_COMMAND, WM_NOTIFY, WM_VSCROLL, WM_HSCROLL
  int id;
  int code;   // notification code, or scroll code
  HWND from;
  int extra;  // scroll position
};

class Host {
 public:
  static std::vector<Note>& Notes() {
    static std::vector<Note> n;
    return n;
  }
  // What the host answers to WM_CTLCOLOR* (null: the default).
  static HBRUSH& CtlBrush() {
    static HBRUSH b = nullptr;
    return b;
  }
  static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_COMMAND:
        Notes().push_back({msg, LOWORD(wp), static_cast<short>(HIWORD(wp)), reinterpret_cast<HWND>(lp), 0});
        return 0;
      case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMHDR*>(lp);
        Notes().push_back({msg, static_cast<int>(nm->idFrom), static_cast<int>(nm->code), nm->hwndFrom, 0});
        return 0;
      }
      case WM_VSCROLL:
      case WM_HSCROLL:
        Notes().push_back({msg, lp ? GetDlgCtrlID(reinterpret_cast<HWND>(lp)) : 0, LOWORD(wp),
                           reinterpret_cast<HWND>(lp), static_cast<short>(HIWORD(wp))});
        return 0;
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORLISTBOX:
        if (CtlBrush()) return reinterpret_cast<LRESULT>(CtlBrush());
        break;
      case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(h, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
      }
    }
    return DefWindowProc(h, msg, wp, lp);
  }
  static HWND Create(int w, int h, const char* title = "test") {
    static bool reg = false;
    if (!reg) {
      wp::InitControls();
      WNDCLASS wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "CtlTestHost";
      RegisterClass(&wc);
      reg = true;
    }
    Notes().clear();
    HWND top = CreateWindowEx(0, "CtlTestHost", title, WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(top);
    return top;
  }
  // Codes of WM_COMMAND (or WM_NOTIFY) from one control, in order.
  static std::vector<int> Codes(HWND from, UINT msg = WM_COMMAND) {
    std::vector<int> v;
    for (auto& n : Notes())
      if (n.from == from && n.msg == msg) v.push_back(n.code);
    return v;
  }
};

inline HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id,
                  DWORD ex = 0) {
  return CreateWindowEx(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// A dialog template built in memory, in dialog units.
class Template {
 public:
  Template(DWORD style, short x, short y, short cx, short cy, const char* caption) {
    DLGTEMPLATE t{static_cast<DWORD>(style | DS_SETFONT), 0, 0, x, y, cx, cy};
    Put(&t, sizeof t);
    Word(0);  // menu
    Word(0);  // class
    Str(caption);
    Word(9);
    Str("MS UI Gothic");
  }
  void Item(const char* cls, const char* text, int id, DWORD style, short x, short y, short cx, short cy) {
    Align();
    DLGITEMTEMPLATE it{static_cast<DWORD>(WS_CHILD | WS_VISIBLE | style), 0, x, y, cx, cy, static_cast<WORD>(id)};
    Put(&it, sizeof it);
    Str(cls);
    Str(text);
    Word(0);
    ++count_;
    reinterpret_cast<DLGTEMPLATE*>(buf_.data())->cdit = count_;
  }
  LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(buf_.data()); }

 private:
  void Put(const void* p, size_t n) {
    auto* b = static_cast<const char*>(p);
    buf_.insert(buf_.end(), b, b + n);
  }
  void Word(WORD w) { Put(&w, 2); }
  void Str(const char* s) {  // ASCII names only
    for (; *s; ++s) Word(static_cast<unsigned char>(*s));
    Word(0);
  }
  void Align() {
    while (buf_.size() % 4) buf_.push_back(0);
  }
  std::vector<char> buf_;
  WORD count_ = 0;
};

// Compares a window with its reviewed reference image in testdata/ctl.
inline void ExpectSnapshot(HWND hwnd, const std::string& name, double tolerance = 0.01) {
  wmtest::ExpectSnapshot(hwnd, "ctl", name, tolerance);
}

}  // namespace ctltest
