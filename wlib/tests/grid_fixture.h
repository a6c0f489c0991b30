// Fixtures of the grid tests: an owner window that logs every grid message
// and answers row requests with "r<line>c<column>" texts, a probe that
// reads the grid's geometry, and snapshot comparison with the reviewed
// images in testdata/wlib.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <win/wndtest.h>
#include <wlib/intermtrx.h>

#include "wm_testwnd.h"

namespace gridtest {

enum : UINT { kRow = 1144, kChoice, kKey, kSel, kRight, kCell, kFocus = 1152, kPastEnd = 1153, kMore = 1160,
              kShift = 1161 };

struct Msg {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

// Answers row requests of whichever grid is registered.
struct Owner {
  static std::vector<Msg>& Log() {
    static std::vector<Msg> v;
    return v;
  }
  static CMtrxBase*& Grid() {
    static CMtrxBase* g = nullptr;
    return g;
  }
  static std::string& Long() {  // a text given for line 0, column 0
    static std::string s;
    return s;
  }
  static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= kRow && msg <= kShift) {
      Log().push_back({msg, wp, lp});
      if (msg == kRow && Grid()) {
        static char buf[4][8][32];
        char* texts[8];
        for (short r = 0; r < 4; ++r) {
          for (int c = 0; c < 8; ++c) {
            std::snprintf(buf[r][c], sizeof buf[r][c], "r%dc%d", static_cast<int>(lp), c);
            texts[c] = buf[r][c];
          }
          if (lp == 0 && r == 0 && !Long().empty()) texts[0] = Long().data();
          Grid()->ShowData(static_cast<long>(lp), r, texts, 0);
        }
      }
      return 0;
    }
    if (msg == WM_ERASEBKGND) {
      RECT r;
      GetClientRect(h, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    return DefWindowProc(h, msg, wp, lp);
  }
  static HWND Create(int w, int h) {
    static bool reg = false;
    if (!reg) {
      wp::InitDrawing();
      wp::InitControls();
      WNDCLASS wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "GridTestOwner";
      RegisterClass(&wc);
      reg = true;
    }
    Log().clear();
    Long().clear();
    HWND top = CreateWindowEx(0, "GridTestOwner", "grid", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr, nullptr,
                              nullptr);
    SetActiveWindow(top);
    return top;
  }
  static std::vector<Msg> Of(UINT m) {
    std::vector<Msg> v;
    for (auto& x : Log())
      if (x.msg == m) v.push_back(x);
    return v;
  }
};

inline CFont* GridFont() {
  static CFont* f = nullptr;
  if (!f) {
    f = new CFont;
    f->CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  }
  return f;
}

// Reads the grid's protected state.
template <class Base>
class Probe : public Base {
 public:
  using Base::Base;
  using Base::m_lVisible;
  using Base::m_lTop;
  using Base::m_lBottom;
  using Base::m_nClientRight;
  using Base::m_szTip;
  int Line() const { return this->m_nLineHeight; }
};

// Compares a window with its reviewed reference image in testdata/wlib.
inline void ExpectSnapshot(HWND hwnd, const std::string& name, double tolerance = 0.01) {
  wmtest::ExpectSnapshot(hwnd, "wlib", name, tolerance);
}

}  // namespace gridtest
