// Fixtures of the grid tests: a dialog from a template holding the grid as
// a CONTROL, bound by DDX_Control, that logs every grid event with its
// arguments and may act inside a handler; helpers to click cells and to
// compare with the reviewed images in testdata/tgrid.
#pragma once

#include <gtest/gtest.h>

#include <ClTGrid.h>

#include <functional>
#include <string>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/afxctl.h>
#include <win/afxview.h>
#include <win/ctl.h>
#include <win/wndrc.h>
#include <win/wndtest.h>

#include "wm_testwnd.h"

namespace tgridtest {

inline CWinApp& App() {
  static CWinApp app("TGridTest");
  return app;
}

constexpr int kGridId = 24007;

struct Ev {
  DISPID id;
  std::vector<long> n;
  std::string text;
};

inline std::string Rc(int w, int h) {
  return "#define IDD_G 100\n"
         "IDD_G DIALOGEX 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION\n"
         "CAPTION \"grid\"\n"
         "FONT 9, \"ＭＳ Ｐゴシック\"\n"
         "BEGIN\n"
         "  CONTROL \"\", 24007, \"{ABB61F60-A8EC-44F9-8738-BC134DD48570}\", WS_TABSTOP, 4, 4, " +
         std::to_string(w - 8) + ", " + std::to_string(h - 8) + "\n"
         "END\n";
}

// A modeless dialog with the grid; every event is logged, then handed to
// `onEvent` when set.
class GridDialog : public CDialog {
 public:
  ClTGrid grid;
  std::vector<Ev> events;
  std::function<void(const OCX_EVENT&)> onEvent;

  BOOL Open(HINSTANCE module) {
    AFX_MANAGE_RESOURCES use(module);
    return Create(100, nullptr);
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kGridId, grid);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_OCXEVENT && wParam == static_cast<WPARAM>(kGridId)) {
      const auto& e = *reinterpret_cast<const OCX_EVENT*>(lParam);
      Ev ev{e.dispid, {}, {}};
      for (int i = 0; i < e.count; ++i) {
        if (e.args[i].vt == VT_BSTR) ev.text = e.Text(i);
        else ev.n.push_back(e.Long(i));
      }
      events.push_back(ev);
      if (onEvent) onEvent(e);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  void OnOK() override {}
  void OnCancel() override {}
  // The event ids in order, and the events of one id.
  std::vector<DISPID> Ids() const {
    std::vector<DISPID> v;
    for (auto& e : events) v.push_back(e.id);
    return v;
  }
  std::vector<Ev> Of(DISPID id) const {
    std::vector<Ev> v;
    for (auto& e : events)
      if (e.id == id) v.push_back(e);
    return v;
  }
};

// A cell's centre in screen coordinates (body unless told).
inline POINT CellCentre(ClTGrid& g, long row, long col, long area = 0) {
  g.SelectArea(area);
  long l = 0, t = 0, r = 0, b = 0;
  g.GetCellRect(col, row, &l, &t, &r, &b);
  g.SelectArea(0);
  POINT p{static_cast<LONG>((l + r) / 2), static_cast<LONG>((t + b) / 2)};
  ClientToScreen(g.m_hWnd, &p);
  return p;
}

inline HWND ChildByCaption(HWND parent, const char* caption) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char buf[32] = {};
    GetWindowText(c, buf, sizeof buf);
    if (std::string(buf) == caption) return c;
  }
  return nullptr;
}

inline CFont* TestFont(int height = -12) {
  static CFont* f[2] = {};
  CFont*& slot = f[height == -12 ? 0 : 1];
  if (!slot) {
    slot = new CFont;
    slot->CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  }
  return slot;
}

inline void ExpectSnapshot(HWND hwnd, const std::string& name, double tolerance = 0.01) {
  wmtest::ExpectSnapshot(hwnd, "tgrid", name, tolerance);
}

class GridTest : public ::testing::Test {
 protected:
  void Open(int w = 300, int h = 160) {
    App();
    wp::InitDrawing();
    wp::InitControls();
    module_ = wmtest::CompileModule(("TGRIDT" + std::to_string(++n_)).c_str(), Rc(w, h), "tgrid_test.rc");
    ASSERT_TRUE(module_);
    dlg_ = new GridDialog;
    ASSERT_TRUE(dlg_->Open(module_));
    ASSERT_TRUE(dlg_->grid.m_hWnd);
    // Pixel sizes of their own, so images never depend on dialog units.
    RECT wr, cr;
    dlg_->GetWindowRect(&wr);
    dlg_->GetClientRect(&cr);
    const int cw = w * 3 / 2, ch = h * 3 / 2;
    dlg_->SetWindowPos(nullptr, 0, 0, cw + (wr.right - wr.left - cr.right), ch + (wr.bottom - wr.top - cr.bottom),
                       SWP_NOZORDER | SWP_NOMOVE);
    dlg_->grid.MoveWindow(6, 6, cw - 12, ch - 12);
    drv_.Pump();
  }
  void TearDown() override {
    if (dlg_) {
      dlg_->DestroyWindow();
      delete dlg_;
    }
  }
  ClTGrid& G() { return dlg_->grid; }
  // A body of rows x cols cells "r<row>c<col>", one line per record.
  void Fill(long rows, long cols, long format = 0x4019, long width = 40) {
    ClTGrid& g = G();
    g.Clear();
    g.SelectArea(-1);
    g.SetCols(cols);
    g.SetRows(1);
    for (long c = 0; c < cols; ++c) {
      g.SetProperty(ClTGrid::kColWidth, c, width);
      g.SetCellText(0, c, ("h" + std::to_string(c)).c_str());
      g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
    }
    g.SelectArea(0);
    g.SetCols(cols);
    g.SetRows(rows);
    g.SetDataRows(rows);
    for (long c = 0; c < cols; ++c) {
      g.SetProperty(ClTGrid::kColWidth, c, width);
      g.SetProperty(ClTGrid::kColFormat, c, format);
    }
    for (long r = 0; r < rows; ++r)
      for (long c = 0; c < cols; ++c) g.SetCellText(r, c, ("r" + std::to_string(r) + "c" + std::to_string(c)).c_str());
    g.EndLayout();
    g.SelectArea(1);
    g.SetRows(0);
    g.SelectArea(0);
    drv_.Pump();
    dlg_->events.clear();
  }

  WmTestDriver drv_;
  GridDialog* dlg_ = nullptr;
  HINSTANCE module_ = nullptr;
  static inline int n_ = 0;
};

}  // namespace tgridtest
