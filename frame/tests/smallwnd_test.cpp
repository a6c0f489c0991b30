// The small shared windows: the result edit (margins, window colour, no
// selection on focus), the status bar's progress pane, and the bitmap
// button (Enter as Space, focus rectangle inside its margins, hand pointer,
// looks by state) with a reviewed snapshot; the print-detail parent.
#include <frame/BitmapButtonEx.h>
#include <frame/PrintDetail.h>
#include <frame/ResultEdit.h>
#include <frame/StatusBarEx.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/wndrc.h>
#include <win/wndtest.h>
#include "wm_testenv.h"
#include "wm_testwnd.h"

namespace {

class SmallApp : public CWinApp {
 public:
  SmallApp() : CWinApp("SmallWndTest") {}
};
SmallApp& SmallWndApp() {
  static SmallApp app;
  return app;
}

// A parent that counts its buttons' clicks.
class Host : public CFrameWnd {
 public:
  std::vector<UINT> clicks;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED) clicks.push_back(LOWORD(wParam));
    return CFrameWnd::OnCommand(wParam, lParam);
  }
};

// A 24-bit bitmap file of one colour.
void WriteBmp(const std::string& path, int w, int h, COLORREF c) {
  int stride = (w * 3 + 3) & ~3;
  std::vector<unsigned char> f(54 + static_cast<size_t>(stride) * h, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  f[0] = 'B', f[1] = 'M';
  put32(2, static_cast<uint32_t>(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  f[26] = 1, f[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &f[54 + static_cast<size_t>(y) * stride + x * 3];
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(out);
  std::fwrite(f.data(), 1, f.size(), out);
  std::fclose(out);
}

constexpr COLORREF kUp = RGB(0, 160, 0), kDown = RGB(160, 0, 0), kFocus = RGB(0, 0, 160);

class SmallWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SmallWndApp();
    wp::InitDrawing();
    host_ = new Host;
    ASSERT_TRUE(host_->Create(nullptr, "Wagemont", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300)));
    SmallWndApp().m_pMainWnd = host_;
  }
  void TearDown() override {
    SmallWndApp().m_pMainWnd = nullptr;
    host_->DestroyWindow();
    drv_.Pump();
  }
  static void LoadLooks() {
    static bool done = false;
    if (done) return;
    char dir[] = "/tmp/wm_bmpbtn_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    WriteBmp(std::string(dir) + "/up.bmp", 100, 30, kUp);
    WriteBmp(std::string(dir) + "/down.bmp", 100, 30, kDown);
    WriteBmp(std::string(dir) + "/focus.bmp", 100, 30, kFocus);
    WmRcOptions o;
    o.baseDir = dir;
    WmRcResult r;
    const bool compiled =
        WmCompileRc("4101 BITMAP \"up.bmp\"\n4102 BITMAP \"down.bmp\"\n4103 BITMAP \"focus.bmp\"\n", o, r);
    std::filesystem::remove_all(dir);  // the pictures are compiled in
    ASSERT_TRUE(compiled) << r.error;
    ASSERT_TRUE(WmRegisterModuleCopy("BMPBTNTEST", r.resources));
    done = true;
  }
  CBitmapButtonEx* Button(UINT id, int x) {
    LoadLooks();
    auto* b = new CBitmapButtonEx;
    buttons_.emplace_back(b);
    EXPECT_TRUE(b->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(x, 10, x + 100, 40), host_, id));
    EXPECT_TRUE(b->LoadBitmaps(4101, 4102, 4103, 0));
    return b;
  }
  // A pixel of a child window as a full repaint shows it.
  COLORREF Pixel(CWnd* w, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(w->GetSafeHwnd(), &p);
    CRect wr;
    host_->GetWindowRect(&wr);
    HDC dc = wp::RenderWindowToDC(host_->GetSafeHwnd());
    COLORREF c = ::GetPixel(dc, p.x - wr.left, p.y - wr.top);
    ::DeleteDC(dc);
    return c;
  }
  WmTestDriver drv_;
  Host* host_ = nullptr;
  std::vector<std::unique_ptr<CBitmapButtonEx>> buttons_;
};

// The print manager sends 1128 with the print dialog's handle: the window
// object is found through the permanent map; a handle with no object of this
// program, or none, leaves the screen as parent.
TEST_F(SmallWndTest, PrintDetailParentIsTheDialogOfTheHandle) {
  CWnd screen;
  auto* dialog = new CFrameWnd;  // deletes itself when destroyed
  ASSERT_TRUE(dialog->Create(nullptr, "印刷", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
  HWND raw = ::CreateWindowEx(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, host_->m_hWnd, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  ASSERT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  const struct {
    uintptr_t wParam;
    CWnd* want;
  } cases[] = {
      {reinterpret_cast<uintptr_t>(dialog->m_hWnd), dialog},
      {reinterpret_cast<uintptr_t>(raw), &screen},
      {0, &screen},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintDetailParent(c.wParam, &screen), c.want) << c.wParam;
  ::DestroyWindow(raw);
  dialog->DestroyWindow();
}

TEST_F(SmallWndTest, ResultEditLooksEditableAndNeverSelects) {
  CEdit plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 100, 200, 120), host_, 9215));
  HWND h = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                            10, 10, 300, 80, host_->GetSafeHwnd(), reinterpret_cast<HMENU>(9216), nullptr, nullptr);
  ASSERT_TRUE(h);
  ClResultEditCtrl edit;
  ASSERT_TRUE(edit.SubclassWindow(h));
  EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(3, 3)));
  edit.SetWindowText("作成が完了しました。\r\n出力先：C:\\Wagemont\\etax.xtx");
  edit.SetSel(0, -1);  // as a dialog selects a field it tabs into
  plain.SetFocus();
  edit.SetFocus();
  drv_.Pump();
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  // The read-only text sits on the window colour, not the dialog face.
  EXPECT_EQ(Pixel(&edit, 295, 70), ::GetSysColor(COLOR_WINDOW));
  edit.UnsubclassWindow();
  ::DestroyWindow(h);
}

TEST_F(SmallWndTest, StatusBarProgressPaneFollowsItsPane) {
  ClStatusBarEx bar;
  ASSERT_TRUE(bar.Create(host_));
  const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 120);
  host_->RecalcLayout();
  CProgressCtrl& progress = bar.GetProgressCtrl();
  ASSERT_TRUE(progress.GetSafeHwnd());
  EXPECT_EQ(::GetDlgCtrlID(progress.GetSafeHwnd()), 1);
  EXPECT_TRUE(progress.GetStyle() & PBS_SMOOTH);
  EXPECT_FALSE(progress.IsWindowVisible());  // hidden until a pane is set

  EXPECT_EQ(bar.SetProgressPane(1), -1);
  EXPECT_TRUE(progress.IsWindowVisible());
  auto placed = [&] {
    CRect pane, r;
    bar.GetItemRect(1, &pane);
    progress.GetWindowRect(&r);
    bar.ScreenToClient(&r);
    return r == pane;
  };
  EXPECT_TRUE(placed());
  host_->MoveWindow(0, 0, 700, 300);  // the pane moves with the bar
  host_->RecalcLayout();
  drv_.Pump();
  EXPECT_TRUE(placed());
  EXPECT_EQ(bar.SetProgressPane(-1), 1);
  EXPECT_FALSE(progress.IsWindowVisible());
  bar.DestroyWindow();
}

TEST_F(SmallWndTest, BitmapButtonEnterPressesAsSpaceDoes) {
  CBitmapButtonEx* a = Button(301, 10);
  CBitmapButtonEx* b = Button(302, 120);
  a->SetFocus();
  drv_.Pump();
  drv_.KeyDown(VK_RETURN);
  drv_.Pump();
  EXPECT_TRUE(host_->clicks.empty());  // the click comes on release
  EXPECT_EQ(Pixel(a, 50, 15), kDown);
  drv_.KeyUp(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(host_->clicks, std::vector<UINT>{301});
  drv_.Key(VK_SPACE);
  drv_.Pump();
  EXPECT_EQ(host_->clicks, (std::vector<UINT>{301, 301}));
  (void)b;
}

TEST_F(SmallWndTest, BitmapButtonFocusRectangleAndLooks) {
  CBitmapButtonEx* a = Button(301, 10);
  CBitmapButtonEx* b = Button(302, 120);
  EXPECT_EQ(a->GetFocusRect(), CRect(10, 3, 90, 27));  // 100 x 30 with the default margins
  b->SetFocus();
  drv_.Pump();
  EXPECT_EQ(Pixel(a, 50, 15), kUp);
  EXPECT_EQ(Pixel(b, 50, 15), kFocus);
  // The dotted rectangle: some of its edge differs from the look, nothing
  // just outside it does.
  auto edgeMarks = [&](CBitmapButtonEx* w, int y, COLORREF look) {
    int n = 0;
    for (int x = 10; x < 90; ++x) n += Pixel(w, x, y) != look;
    return n;
  };
  EXPECT_GT(edgeMarks(b, 3, kFocus), 10);
  EXPECT_EQ(edgeMarks(b, 2, kFocus), 0);
  EXPECT_EQ(edgeMarks(a, 3, kUp), 0);
  // Tabbing away leaves no rectangle behind.
  a->SetFocus();
  drv_.Pump();
  EXPECT_EQ(edgeMarks(b, 3, kUp), 0);
  EXPECT_GT(edgeMarks(a, 3, kFocus), 10);
  b->SetFocusMargins(2, 2, 2, 2);
  EXPECT_EQ(b->GetFocusRect(), CRect(2, 2, 98, 28));
  // The pointer over the button is handled (the hand).
  EXPECT_TRUE(b->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(b->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));

  wmtest::ExpectSnapshot(host_->GetSafeHwnd(), "frame", "bitmapbutton", 0.01);
}

}  // namespace
