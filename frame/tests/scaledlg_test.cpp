// The framework's progress dialog: modes (main window, pumping), kinds (busy
// bar and its timer), the hidden abort button, the shortened window, the
// percentage bar's pixels, the busy segment's walk, the end without
// EndScale, and a reviewed snapshot. Its waits run on the real clock
// (500 ms in SetMode, 300 ms in EndScale).
#include <frame/ScaleDlg.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/wndtest.h>
#include "wm_testenv.h"
#include "wm_testwnd.h"
#include "win/wnddrv.h"

namespace {

class ScaleApp : public CWinApp {
 public:
  ScaleApp() : CWinApp("ScaleTest") {}
};
ScaleApp& ScaleDlgApp() {
  static ScaleApp app;
  return app;
}

constexpr COLORREF kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

class CScaleDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScaleDlgApp();
    wp::InitDrawing();
    main_ = new CFrameWnd;
    ASSERT_TRUE(main_->Create(nullptr, "Wagemont", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    ScaleDlgApp().m_pMainWnd = main_;
  }
  void TearDown() override {
    ScaleDlgApp().m_pMainWnd = nullptr;
    main_->DestroyWindow();
    drv_.Pump();
  }
  CScaleDlg* Open(short mode, int kind, int sub) {
    auto* d = new CScaleDlg(nullptr);
    d->SetMode(mode, kind, sub);
    d->SetOwnerFlag(1);
    EXPECT_TRUE(d->CreateScale());
    d->SetWindowText("Wagemont");
    d->SetMainMsg("処理中です。しばらくお待ちください....");
    drv_.Pump();
    return d;
  }
  static bool Visible(CScaleDlg* d, int id) { return ::IsWindowVisible(d->GetDlgItem(id)->GetSafeHwnd()) != FALSE; }
  static bool Enabled(CScaleDlg* d, int id) { return ::IsWindowEnabled(d->GetDlgItem(id)->GetSafeHwnd()) != FALSE; }
  // Pixel of control `id` at client point (x, y), as a full repaint shows it.
  static COLORREF Pixel(CScaleDlg* d, int id, int x, int y) {
    CWnd* c = d->GetDlgItem(id);
    POINT p{x, y};
    ::ClientToScreen(c->GetSafeHwnd(), &p);
    ::ScreenToClient(d->GetSafeHwnd(), &p);
    HDC dc = wp::RenderWindowToDC(d->GetSafeHwnd());
    // The rendering covers the whole window: move from client to window.
    CRect wr, cr;
    d->GetWindowRect(&wr);
    POINT org{0, 0};
    ::ClientToScreen(d->GetSafeHwnd(), &org);
    COLORREF c2 = ::GetPixel(dc, p.x + org.x - wr.left, p.y + org.y - wr.top);
    ::DeleteDC(dc);
    return c2;
  }
  WmTestDriver drv_;
  CFrameWnd* main_ = nullptr;
};

TEST_F(CScaleDlgTest, ModesKindsAndTheMainWindow) {
  struct Case {
    short mode;
    int kind;
    bool disables, pumps;
  } cases[] = {
      {0, 0, true, false},
      {1, 1, true, true},
      {2, 0, false, false},
      {3, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    int dispatched = 0;
    HWND sink = ::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ::PostMessage(sink, WM_NULL, 0, 0);
    int spy = WmAddMessageSpy(
        [](const WmSpyRecord& r, void* ctx) {
          if (r.message == WM_NULL && r.posted) ++*static_cast<int*>(ctx);
        },
        &dispatched);
    auto* d = new CScaleDlg(nullptr);
    d->SetMode(c.mode, c.kind, 1);
    WmRemoveMessageSpy(spy);
    EXPECT_EQ(dispatched > 0, c.pumps);  // only modes 1 and 3 pump in their waits
    ::DestroyWindow(sink);
    EXPECT_EQ(main_->IsWindowEnabled() == FALSE, c.disables);
    ASSERT_TRUE(d->CreateScale());
    EXPECT_FALSE(Visible(d, CScaleDlg::kAbortButton));  // never any abort
    EXPECT_FALSE(Enabled(d, CScaleDlg::kAbortButton));
    EXPECT_EQ(Visible(d, CScaleDlg::kBusyBar), c.kind == 1);
    EXPECT_EQ(CScaleDlg::BusyTimerId() != 0, c.kind == 1);
    EXPECT_TRUE(Visible(d, CScaleDlg::kSubMsg));
    EXPECT_FALSE(::GetWindowLong(d->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);  // no owner flag
    d->SetPos(40);
    d->EndScale();
    EXPECT_EQ(d->GetPos(), 100);
    EXPECT_TRUE(main_->IsWindowEnabled());
    EXPECT_EQ(CScaleDlg::BusyTimerId(), 0u);
    d->DestroyWindow();
    delete d;
  }
}

// On a screen smaller than the dialog it stays on the screen, its caption
// reachable.
TEST_F(CScaleDlgTest, KeptOnTheScreen) {
  RECT saved{};
  ::GetWindowRect(::GetDesktopWindow(), &saved);
  WmSetScreenSize(300, 150);
  CScaleDlg* d = Open(2, 0, 1);
  CRect r;
  d->GetWindowRect(&r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  d->EndScale();
  delete d;
  WmSetScreenSize(640, 480);
  d = Open(2, 0, 1);
  d->GetWindowRect(&r);
  EXPECT_GE(r.left, 0);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.right, 640);
  EXPECT_LE(r.bottom, 480);
  d->EndScale();
  delete d;
  // A panel of the window manager takes the lower half of the screen: the
  // dialog stays above it.
  WmSetWorkArea(RECT{0, 0, 640, 240});
  d = Open(2, 0, 1);
  d->GetWindowRect(&r);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, 240);
  d->EndScale();
  delete d;
  WmSetWorkArea(RECT{0, 0, 0, 0});
  WmSetScreenSize(saved.right - saved.left, saved.bottom - saved.top);
}

TEST_F(CScaleDlgTest, PlacementAndTheShortenedWindow) {
  CRect full, shortened;
  CScaleDlg* a = Open(2, 0, 1);
  a->GetWindowRect(&full);
  CScaleDlg* b = Open(2, 0, 0);
  b->GetWindowRect(&shortened);
  EXPECT_TRUE(::GetWindowLong(a->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(Visible(b, CScaleDlg::kSubMsg));
  EXPECT_FALSE(Enabled(b, CScaleDlg::kSubMsg));
  // Shorter by the band from the busy bar's top to the button's bottom
  // (65 to 116 dialog units), at the same top.
  CRect busy, button;
  a->GetDlgItem(CScaleDlg::kBusyBar)->GetWindowRect(&busy);
  a->GetDlgItem(CScaleDlg::kAbortButton)->GetWindowRect(&button);
  EXPECT_EQ(full.Height() - shortened.Height(), button.bottom - busy.top);
  EXPECT_EQ(shortened.top, full.top);
  // Below its centred place: the top is where the centred bottom was.
  CRect screen;
  ::GetWindowRect(::GetDesktopWindow(), &screen);
  EXPECT_EQ(full.top, (screen.Height() - full.Height()) / 2 + full.Height());
  // Mode 1 keeps its height even without the second line.
  CScaleDlg* c = Open(1, 0, 0);
  CRect m1;
  c->GetWindowRect(&m1);
  EXPECT_EQ(m1.Height(), full.Height());
  for (CScaleDlg* d : {a, b, c}) {
    d->EndScale();
    delete d;
  }
  EXPECT_TRUE(main_->IsWindowEnabled());
}

TEST_F(CScaleDlgTest, PercentageBarInInvertedColours) {
  CScaleDlg* d = Open(2, 0, 1);
  CRect r;
  d->GetDlgItem(CScaleDlg::kPercentBar)->GetClientRect(&r);
  r.DeflateRect(1, 1);
  int mid = r.top + 2;  // above the text
  d->SetPos(0);
  EXPECT_EQ(Pixel(d, CScaleDlg::kPercentBar, r.left, mid), kWhite);
  EXPECT_EQ(Pixel(d, CScaleDlg::kPercentBar, r.right - 1, mid), kWhite);
  d->SetPos(50);
  int split = r.left + (r.right - r.left) * 50 / 100;
  EXPECT_EQ(Pixel(d, CScaleDlg::kPercentBar, r.left, mid), kBlue);
  EXPECT_EQ(Pixel(d, CScaleDlg::kPercentBar, split - 1, mid), kBlue);
  EXPECT_EQ(Pixel(d, CScaleDlg::kPercentBar, split, mid), kWhite);
  d->SetPos(100);
  EXPECT_EQ(Pixel(d, CScaleDlg::kPercentBar, r.left, mid), kBlue);
  EXPECT_EQ(Pixel(d, CScaleDlg::kPercentBar, r.right - 1, mid), kBlue);
  d->EndScale();
  EXPECT_EQ(d->GetPos(), 100);
  delete d;
}

TEST_F(CScaleDlgTest, BusySegmentWalksAndStartsAgain) {
  CScaleDlg* d = Open(3, 1, 1);
  CRect r;
  d->GetDlgItem(CScaleDlg::kBusyBar)->GetClientRect(&r);
  r.DeflateRect(1, 1);
  int g = r.Width() / 20, y = r.top + r.Height() / 2;
  // Tick n paints step n (positions 0, 5, 10, ... make steps 0, 1, 2, ...).
  for (int tick = 0; tick < 21; ++tick) {
    SCOPED_TRACE(tick);
    drv_.Advance(500);
    int left = r.left + tick * g;
    if (left < r.right) {
      EXPECT_EQ(Pixel(d, CScaleDlg::kBusyBar, left, y), kBlue);
    }
    if (tick > 0) {
      EXPECT_EQ(Pixel(d, CScaleDlg::kBusyBar, left - 1, y), kWhite);
    }
  }
  EXPECT_EQ(CScaleDlg::BusyPos(), 0);  // past 100: back to the left
  drv_.Advance(500);
  EXPECT_EQ(Pixel(d, CScaleDlg::kBusyBar, r.left, y), kBlue);
  EXPECT_EQ(Pixel(d, CScaleDlg::kBusyBar, r.left + 2 * g + 1, y), kWhite);  // the fill covers its right edge
  d->EndScale();
  int pos = CScaleDlg::BusyPos();
  drv_.Advance(2000);  // the timer is gone
  EXPECT_EQ(CScaleDlg::BusyPos(), pos);
  delete d;
}

TEST_F(CScaleDlgTest, ClosedWithoutEndScaleGivesTheMainWindowBack) {
  CScaleDlg* d = Open(1, 1, 1);
  EXPECT_FALSE(main_->IsWindowEnabled());
  d->DestroyWindow();  // the owner forgot EndScale
  EXPECT_TRUE(main_->IsWindowEnabled());
  EXPECT_EQ(CScaleDlg::BusyTimerId(), 0u);
  delete d;
  // Deleted before it was ever shown.
  auto* e = new CScaleDlg(nullptr);
  e->SetMode(0, 0, 1);
  EXPECT_FALSE(main_->IsWindowEnabled());
  delete e;
  EXPECT_TRUE(main_->IsWindowEnabled());
}

TEST_F(CScaleDlgTest, Snapshot) {
  CScaleDlg* d = Open(2, 1, 1);
  d->SetPos(60);
  d->SetSubMsg("源泉徴収票 12/20");
  drv_.Advance(2500);
  wmtest::ExpectSnapshot(d->GetSafeHwnd(), "frame", "scaledlg", 0.01);
  d->EndScale();
  delete d;
}

}  // namespace
