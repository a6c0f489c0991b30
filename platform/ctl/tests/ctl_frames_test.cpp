// Window frames as a person uses them: MDI children moved by the caption,
// sized by a corner down to their minimum, closed by the close box and by
// Ctrl+F4, switched by Ctrl+Tab, maximised by a caption double click with
// their buttons in the frame's menu bar, their system menu by Alt+-, the
// window menu listing them, active captions; and where dialogs and message
// boxes appear: centred on their owner, kept on the work area.
#include "ctl_fixture.h"
#include "win/wnddrv.h"

namespace frametest {

HWND g_client = nullptr;
std::vector<UINT> g_childMsgs;

LRESULT MdiFrameProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CREATE) {
    CLIENTCREATESTRUCT ccs{GetSubMenu(GetMenu(h), 1), 0xFF00};
    RECT cr;
    GetClientRect(h, &cr);
    g_client = CreateWindowEx(WS_EX_CLIENTEDGE, "MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              cr.right, cr.bottom, h, nullptr, nullptr, &ccs);
    return 0;
  }
  return DefFrameProc(h, g_client, msg, wp, lp);
}
LRESULT MdiChildProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ENTERSIZEMOVE: case WM_EXITSIZEMOVE: case WM_SIZING: case WM_MOVING: g_childMsgs.push_back(msg); break;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
      mm->ptMinTrackSize = {200, 150};
      return 0;
    }
  }
  return DefMDIChildProc(h, msg, wp, lp);
}
bool Translate(MSG* m) { return TranslateMDISysAccel(g_client, m) != FALSE; }

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    wp::InitControls();
    static bool reg = false;
    if (!reg) {
      WNDCLASS wc{};
      wc.lpfnWndProc = MdiFrameProc;
      wc.lpszClassName = "FramesTestFrame";
      RegisterClass(&wc);
      wc.lpfnWndProc = MdiChildProc;
      wc.style = CS_DBLCLKS;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      wc.lpszClassName = "FramesTestChild";
      RegisterClass(&wc);
      reg = true;
    }
    g_childMsgs.clear();
    WmSetPreTranslateHook(&Translate);
    HMENU bar = CreateMenu(), file = CreatePopupMenu();
    window_ = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 1, "E&xit");
    AppendMenu(window_, MF_STRING, 2, "&Cascade");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window_), "&Window");
    frame_ = CreateWindowEx(0, "FramesTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                            bar, nullptr, nullptr);
    SetActiveWindow(frame_);
    a_ = Child("Alpha", 10, 10);
    b_ = Child("Beta", 60, 60);
    drv_.Pump();
  }
  void TearDown() override {
    WmSetPreTranslateHook(nullptr);
    DestroyWindow(frame_);
    drv_.Pump();
  }
  HWND Child(const char* title, int x, int y) {
    MDICREATESTRUCT mcs{"FramesTestChild", title, nullptr, x, y, 300, 200,
                        WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, 0};
    return reinterpret_cast<HWND>(SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  }
  RECT Rect(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return r;
  }
  void Drag(POINT from, POINT to) {
    WmInputMouse(WM_MOUSEMOVE, from, 0);
    WmInputMouse(WM_LBUTTONDOWN, from, 0);
    WmInputMouse(WM_MOUSEMOVE, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, 0);
    WmInputMouse(WM_MOUSEMOVE, to, 0);
    WmInputMouse(WM_LBUTTONUP, to, 0);
    drv_.Pump();
    drv_.Advance(1000);  // the next press is no double click
  }
  HWND Active() { return reinterpret_cast<HWND>(SendMessage(g_client, WM_MDIGETACTIVE, 0, 0)); }
  WmTestDriver drv_;
  HWND frame_ = nullptr, a_ = nullptr, b_ = nullptr;
  HMENU window_ = nullptr;
};

TEST_F(Frames, HitTestFindsEveryPartOfAChildsFrame) {
  const RECT r = Rect(b_);
  RECT close{};
  ASSERT_TRUE(WmCaptionButtonRect(b_, HTCLOSE, &close));
  const struct {
    int x, y;
    LRESULT hit;
  } cases[] = {
      {1, 1, HTTOPLEFT},    {150, 1, HTTOP},       {298, 1, HTTOPRIGHT},   {1, 100, HTLEFT},
      {298, 100, HTRIGHT},  {1, 198, HTBOTTOMLEFT}, {150, 198, HTBOTTOM},  {298, 198, HTBOTTOMRIGHT},
      {100, 12, HTCAPTION}, {(close.left + close.right) / 2, (close.top + close.bottom) / 2, HTCLOSE},
      {close.left - 10, 10, HTMAXBUTTON}, {close.left - 26, 10, HTMINBUTTON},
      {150, 100, HTCLIENT},
  };
  for (auto& c : cases)
    EXPECT_EQ(SendMessage(b_, WM_NCHITTEST, 0, MAKELPARAM(r.left + c.x, r.top + c.y)), c.hit) << c.x << "," << c.y;
  RECT bar;
  ASSERT_TRUE(WmMenuBarRect(frame_, &bar));
  const RECT fr = Rect(frame_);
  EXPECT_EQ(SendMessage(frame_, WM_NCHITTEST, 0, MAKELPARAM(fr.left + 100, fr.top + bar.top + 5)), HTMENU);
}

TEST_F(Frames, ChildMovesByItsCaptionAndSizesByACornerDownToItsMinimum) {
  const RECT before = Rect(b_);
  Drag(POINT{before.left + 100, before.top + 12}, POINT{before.left + 140, before.top + 42});
  RECT moved = Rect(b_);
  EXPECT_EQ(moved.left - before.left, 40);
  EXPECT_EQ(moved.top - before.top, 30);
  EXPECT_EQ(moved.right - moved.left, 300);
  EXPECT_EQ(g_childMsgs.front(), static_cast<UINT>(WM_ENTERSIZEMOVE));
  EXPECT_EQ(g_childMsgs.back(), static_cast<UINT>(WM_EXITSIZEMOVE));
  g_childMsgs.clear();
  // The corner pulled far inwards stops at the minimum size.
  Drag(POINT{moved.right - 2, moved.bottom - 2}, POINT{moved.left + 20, moved.top + 20});
  RECT sized = Rect(b_);
  EXPECT_EQ(sized.left, moved.left);
  EXPECT_EQ(sized.right - sized.left, 200);
  EXPECT_EQ(sized.bottom - sized.top, 150);
  EXPECT_NE(std::find(g_childMsgs.begin(), g_childMsgs.end(), static_cast<UINT>(WM_SIZING)), g_childMsgs.end());
  // Escape during a move puts the child back.
  g_childMsgs.clear();
  const POINT grab{sized.left + 80, sized.top + 12};
  drv_.OnIdle([&] {
    WmInputMouse(WM_MOUSEMOVE, POINT{grab.x + 50, grab.y + 50}, 0);
    drv_.Key(VK_ESCAPE);
  });
  WmInputMouse(WM_MOUSEMOVE, grab, 0);
  WmInputMouse(WM_LBUTTONDOWN, grab, 0);
  drv_.Pump();
  WmInputMouse(WM_LBUTTONUP, grab, 0);
  drv_.Pump();
  EXPECT_EQ(Rect(b_).left, sized.left);
  EXPECT_EQ(Rect(b_).top, sized.top);
}

TEST_F(Frames, CloseBoxCtrlF4AndCtrlTab) {
  EXPECT_EQ(Active(), b_);
  drv_.Key(VK_TAB, false, true);
  EXPECT_EQ(Active(), a_);
  drv_.Key(VK_TAB, false, true);
  EXPECT_EQ(Active(), b_);
  drv_.Key(VK_F4, false, true);
  EXPECT_FALSE(IsWindow(b_));
  EXPECT_EQ(Active(), a_);
  RECT close;
  ASSERT_TRUE(WmCaptionButtonRect(a_, HTCLOSE, &close));
  const RECT r = Rect(a_);
  drv_.Click(POINT{r.left + (close.left + close.right) / 2, r.top + (close.top + close.bottom) / 2});
  EXPECT_FALSE(IsWindow(a_));
}

// The caption's boxes: minimise and maximise left of the close box, as a
// pair (the one whose style is missing disabled), none on tool windows.
TEST(CaptionBoxes, WhichBoxesACaptionShows) {
  WmTestDriver drv;
  wp::InitControls();
  const struct {
    const char* what;
    DWORD style, ex;
    bool close, pair;
  } cases[] = {
      {"main window", WS_OVERLAPPEDWINDOW, 0, true, true},
      {"minimise only", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, true, true},
      {"maximise only", WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, 0, true, true},
      {"dialog", WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, true, false},
      {"tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, true, false},
      {"no system menu", WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, false, false},
  };
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "CaptionBoxesTest";
  RegisterClass(&wc);
  for (auto& c : cases) {
    HWND h = CreateWindowEx(c.ex, "CaptionBoxesTest", c.what, c.style | WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    RECT close{}, max{}, min{}, cap{};
    ASSERT_TRUE(WmCaptionRect(h, &cap)) << c.what;
    EXPECT_EQ(WmCaptionButtonRect(h, HTCLOSE, &close) != FALSE, c.close) << c.what;
    EXPECT_EQ(WmCaptionButtonRect(h, HTMAXBUTTON, &max) != FALSE, c.pair) << c.what;
    EXPECT_EQ(WmCaptionButtonRect(h, HTMINBUTTON, &min) != FALSE, c.pair) << c.what;
    if (c.pair) {
      EXPECT_EQ(max.right, close.left - 2) << c.what;
      EXPECT_EQ(min.right, max.left) << c.what;
      EXPECT_GE(min.left, cap.left + 40) << c.what;
      RECT wr;
      GetWindowRect(h, &wr);
      for (auto [r, hit] : {std::pair{min, HTMINBUTTON}, std::pair{max, HTMAXBUTTON}, std::pair{close, HTCLOSE}})
        EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2)),
                  hit) << c.what;
    }
    DestroyWindow(h);
  }
}

TEST_F(Frames, CaptionBoxesMinimiseMaximiseAndRestoreAChild) {
  auto centre = [&](HWND h, int hit) {
    RECT b{}, r = Rect(h);
    EXPECT_TRUE(WmCaptionButtonRect(h, hit, &b)) << hit;
    return POINT{r.left + (b.left + b.right) / 2, r.top + (b.top + b.bottom) / 2};
  };
  auto click = [&](POINT p) {
    drv_.Click(p);
    drv_.Pump();
    drv_.Advance(1000);  // no double click with the next
  };
  RECT normal;
  GetWindowRect(b_, &normal);
  RECT client;
  GetClientRect(g_client, &client);
  // Maximised by its box; the frame's bar then carries minimise, restore, close.
  click(centre(b_, HTMAXBUTTON));
  ASSERT_TRUE(IsZoomed(b_));
  const RECT fr = Rect(frame_);
  RECT bm, br;
  ASSERT_TRUE(WmMenuBarButtonRect(frame_, HTMINBUTTON, &bm));
  ASSERT_TRUE(WmMenuBarButtonRect(frame_, HTMAXBUTTON, &br));
  EXPECT_EQ(bm.right, br.left);
  // The bar's minimise box: b becomes an icon at the client's bottom left and
  // the other child takes over.
  click(POINT{fr.left + (bm.left + bm.right) / 2, fr.top + (bm.top + bm.bottom) / 2});
  ASSERT_TRUE(IsIconic(b_));
  EXPECT_FALSE(IsZoomed(b_));
  EXPECT_FALSE(WmMenuBarButtonRect(frame_, HTMINBUTTON, &bm));
  EXPECT_EQ(Active(), a_);
  auto inClient = [&](HWND h) {
    RECT r = Rect(h);
    MapWindowPoints(nullptr, g_client, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  RECT icon = inClient(b_);
  EXPECT_EQ(icon.left, 0);
  EXPECT_EQ(icon.bottom, client.bottom);
  EXPECT_EQ(icon.right - icon.left, 160);
  // a's minimise box: the next place along the bottom.
  const RECT aWas = Rect(a_);
  click(centre(a_, HTMINBUTTON));
  ASSERT_TRUE(IsIconic(a_));
  EXPECT_EQ(inClient(a_).left, 160);
  EXPECT_EQ(inClient(a_).bottom, client.bottom);
  // Where a stood the workspace shows again, not a's old picture.
  HDC dc = wp::RenderWindowToDC(frame_);
  EXPECT_EQ(GetPixel(dc, aWas.left + 40 - fr.left, aWas.top + 8 - fr.top), GetSysColor(COLOR_APPWORKSPACE));
  DeleteDC(dc);
  ctltest::ExpectSnapshot(frame_, "frame_mdi_minimised");
  // On an icon the minimise box restores: b back where it was, active.
  click(centre(b_, HTMINBUTTON));
  EXPECT_FALSE(IsIconic(b_));
  EXPECT_EQ(Rect(b_).left, normal.left);
  EXPECT_EQ(Rect(b_).right - Rect(b_).left, normal.right - normal.left);
  EXPECT_EQ(Active(), b_);
  // Arranging the icons closes the gap b left.
  SendMessage(g_client, WM_MDIICONARRANGE, 0, 0);
  EXPECT_EQ(inClient(a_).left, 0);
  // The maximise box of an icon maximises it; its restore box restores it.
  click(centre(a_, HTMAXBUTTON));
  EXPECT_TRUE(IsZoomed(a_));
  EXPECT_FALSE(IsIconic(a_));
  ShowWindow(a_, SW_RESTORE);
  // A box whose style is missing is drawn but does nothing.
  SetWindowLong(b_, GWL_STYLE, GetWindowLong(b_, GWL_STYLE) & ~WS_MINIMIZEBOX);
  click(centre(b_, HTMINBUTTON));
  EXPECT_FALSE(IsIconic(b_));
}

TEST_F(Frames, TheMainWindowsCaptionBoxesMaximiseRestoreAndMinimiseIt) {
  auto centre = [&](int hit) {
    RECT b{}, r = Rect(frame_);
    EXPECT_TRUE(WmCaptionButtonRect(frame_, hit, &b)) << hit;
    return POINT{r.left + (b.left + b.right) / 2, r.top + (b.top + b.bottom) / 2};
  };
  // The glyph's pixels in a box, as drawn.
  auto glyph = [&](int hit) {
    HDC dc = wp::RenderWindowToDC(frame_);
    RECT box{};
    EXPECT_TRUE(WmCaptionButtonRect(frame_, hit, &box));
    std::vector<POINT> dark;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (GetPixel(dc, x, y) == GetSysColor(COLOR_BTNTEXT)) dark.push_back(POINT{x - box.left, y - box.top});
    DeleteDC(dc);
    return dark;
  };
  const auto maxGlyph = glyph(HTMAXBUTTON), minGlyph = glyph(HTMINBUTTON);
  EXPECT_GT(maxGlyph.size(), 15u);
  EXPECT_GT(minGlyph.size(), 4u);
  const RECT before = Rect(frame_);
  drv_.Click(centre(HTMAXBUTTON));
  ASSERT_TRUE(IsZoomed(frame_));
  // Maximised, the same box shows the restore picture (two windows) and restores.
  const auto restoreGlyph = glyph(HTMAXBUTTON);
  EXPECT_GT(restoreGlyph.size(), maxGlyph.size());
  drv_.Advance(1000);
  drv_.Click(centre(HTMAXBUTTON));
  EXPECT_FALSE(IsZoomed(frame_));
  EXPECT_EQ(Rect(frame_).right - Rect(frame_).left, before.right - before.left);
  drv_.Advance(1000);
  drv_.Click(centre(HTMINBUTTON));
  EXPECT_TRUE(IsIconic(frame_));
  ShowWindow(frame_, SW_RESTORE);
}

TEST_F(Frames, WindowMenuListsTheChildrenWithTheActiveChecked) {
  const int n = GetMenuItemCount(window_);
  ASSERT_EQ(n, 4);  // Cascade, a separator, the two children
  char text[64];
  GetMenuString(window_, 2, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&1 Alpha");
  GetMenuString(window_, 3, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&2 Beta");
  EXPECT_TRUE(GetMenuState(window_, 3, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(window_, 2, MF_BYPOSITION) & MF_CHECKED);
  // Choosing an entry from the menu activates that child.
  drv_.OnIdle([&] { drv_.Key('1'); });
  drv_.Key('W', false, false, true);
  EXPECT_EQ(drv_.PendingSteps(), 0u);
  EXPECT_EQ(Active(), a_);
  EXPECT_TRUE(GetMenuState(window_, 2, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(Frames, CaptionDoubleClickMaximisesAndTheBarCarriesTheChildsButtons) {
  const RECT r = Rect(b_);
  const POINT cap{r.left + 100, r.top + 12};
  WmInputMouse(WM_MOUSEMOVE, cap, 0);
  for (int i = 0; i < 2; ++i) {
    WmInputMouse(WM_LBUTTONDOWN, cap, 0);
    WmInputMouse(WM_LBUTTONUP, cap, 0);
  }
  drv_.Pump();
  ASSERT_TRUE(IsZoomed(b_));
  ctltest::ExpectSnapshot(frame_, "frame_mdi_maximised");
  // The restore button at the bar's end restores it; maximised again, the
  // close button there closes it.
  const RECT fr = Rect(frame_);
  RECT b;
  ASSERT_TRUE(WmMenuBarButtonRect(frame_, HTMAXBUTTON, &b));
  drv_.Click(POINT{fr.left + (b.left + b.right) / 2, fr.top + (b.top + b.bottom) / 2});
  EXPECT_FALSE(IsZoomed(b_));
  ShowWindow(b_, SW_SHOWMAXIMIZED);
  drv_.Advance(1000);
  ASSERT_TRUE(WmMenuBarButtonRect(frame_, HTCLOSE, &b));
  drv_.Click(POINT{fr.left + (b.left + b.right) / 2, fr.top + (b.top + b.bottom) / 2});
  EXPECT_FALSE(IsWindow(b_));
}

TEST_F(Frames, MaximisedChildsSystemMenuByAltMinus) {
  ShowWindow(b_, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(IsZoomed(b_));
  // Alt+- opens the child's system menu; R restores it.
  drv_.OnIdle([&] { drv_.Key('R'); });
  drv_.Key(VK_OEM_MINUS, false, false, true);
  EXPECT_FALSE(IsZoomed(b_));
}

// Move and Size from the system menu work by keys: arrows by 8 pixels,
// the first arrow of a size choosing the edge, Enter keeps, Esc goes back.
TEST_F(Frames, SystemMenuMovesAndSizesByKeys) {
  struct Case {
    UINT item;
    std::vector<UINT> keys;
    int dx, dy, dw, dh;
  };
  const Case cases[] = {
      {'M', {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, 16, 8, 0, 0},
      {'M', {VK_LEFT, VK_UP, VK_UP, VK_ESCAPE}, 0, 0, 0, 0},
      {'S', {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}, 0, 0, 16, 0},  // first Right: the right edge
      {'S', {VK_UP, VK_UP, VK_RETURN}, 0, -8, 0, 8},                  // first Up: the top edge
      {'S', {VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_ESCAPE}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const RECT before = Rect(b_);
    drv_.OnIdle([&] { drv_.Key(c.item); });
    for (UINT k : c.keys) drv_.OnIdle([&, k] { drv_.Key(k); });
    drv_.Key(VK_OEM_MINUS, false, false, true);
    drv_.Pump();
    const RECT after = Rect(b_);
    EXPECT_EQ(after.left - before.left, c.dx) << char(c.item) << " " << c.keys.size();
    EXPECT_EQ(after.top - before.top, c.dy) << char(c.item) << " " << c.keys.size();
    EXPECT_EQ((after.right - after.left) - (before.right - before.left), c.dw) << char(c.item) << " " << c.keys.size();
    EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), c.dh) << char(c.item) << " " << c.keys.size();
  }
  // A maximised child can be neither moved nor sized.
  HMENU sys = GetSystemMenu(b_, FALSE);
  ShowWindow(b_, SW_SHOWMAXIMIZED);
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  drv_.Key(VK_OEM_MINUS, false, false, true);
  EXPECT_NE(GetMenuState(sys, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(sys, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(Frames, ActiveChildCaptionLooksActive) {
  HDC dc = wp::RenderWindowToDC(frame_);
  const RECT fr = Rect(frame_), ra = Rect(a_), rb = Rect(b_);
  // A point of each caption that no other window covers.
  EXPECT_EQ(GetPixel(dc, rb.left - fr.left + 40, rb.top - fr.top + 8), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(GetPixel(dc, ra.left - fr.left + 20, ra.top - fr.top + 8), GetSysColor(COLOR_INACTIVECAPTION));
  DeleteDC(dc);
}

// ---- placement ----------------------------------------------------------------------
INT_PTR CALLBACK EndAtOnce(HWND dlg, UINT msg, WPARAM, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    RECT* out = reinterpret_cast<RECT*>(lp);
    GetWindowRect(dlg, out);
    EndDialog(dlg, 1);
    return TRUE;
  }
  return FALSE;
}

RECT DialogRect(HWND owner, DWORD style, short x, short y) {
  ctltest::Template t(style | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, x, y, 160, 80, "Placed");
  RECT r{};
  DialogBoxIndirectParam(nullptr, t.Get(), owner, EndAtOnce, reinterpret_cast<LPARAM>(&r));
  return r;
}
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(Placement, DialogsCentreOnTheOwnerAndStayOnTheWorkArea) {
  WmTestDriver drv;
  wp::InitControls();
  WmSetWorkArea(RECT{0, 30, 1024, 738});
  HWND owner = ctltest::Host::Create(400, 300, "owner");
  SetWindowPos(owner, nullptr, 300, 200, 400, 300, SWP_NOZORDER);
  const struct {
    const char* what;
    HWND owner;
    DWORD style;
    short x, y;
    POINT centre;  // expected; x -1: only kept on the work area
  } cases[] = {
      {"default place", owner, 0, 0, 0, {500, 350}},
      {"DS_CENTER", owner, DS_CENTER, 20, 20, {500, 350}},
      {"no owner", nullptr, DS_CENTER, 0, 0, {512, 384}},
  };
  for (auto& c : cases) {
    RECT r = DialogRect(c.owner, c.style, c.x, c.y);
    POINT m = Centre(r);
    EXPECT_NEAR(m.x, c.centre.x, 1) << c.what;
    EXPECT_NEAR(m.y, c.centre.y, 1) << c.what;
  }
  // An owner near the work area's bottom-right corner: the dialog stays on it.
  SetWindowPos(owner, nullptr, 900, 650, 400, 300, SWP_NOZORDER);
  RECT r = DialogRect(owner, 0, 0, 0);
  EXPECT_LE(r.right, 1024);
  EXPECT_LE(r.bottom, 738);
  // An explicit template position is the owner's client, kept on the area.
  SetWindowPos(owner, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
  r = DialogRect(owner, 0, 0, -200);
  EXPECT_EQ(r.top, 30);
  // A message box centres on its owner too, shown as a person sees it.
  WmSetMessageBoxHook(nullptr, nullptr);
  SetWindowPos(owner, nullptr, 300, 200, 400, 300, SWP_NOZORDER);
  RECT box{};
  drv.OnIdle([&] {
    HWND b = GetActiveWindow();
    GetWindowRect(b, &box);
    drv.Key(VK_RETURN);
  });
  MessageBox(owner, "centred", "box", MB_OK);
  EXPECT_NEAR(Centre(box).x, 500, 1);
  EXPECT_NEAR(Centre(box).y, 350, 1);
  DestroyWindow(owner);
  WmSetWorkArea(RECT{0, 0, 0, 0});
}

}  // namespace frametest
