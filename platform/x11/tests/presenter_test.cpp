// The presenter on a real X server: each test run starts its own Xvfb on a
// free display and is skipped when Xvfb is not installed. Every wait is
// bounded. Keys and clicks come from xdotool (XTEST), as a person's would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "win/clock.h"
#include "win/codepage.h"
#include "win/paths.h"
#include "win/ctl.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"
#include "x11/presenter.h"

// Xlib last: its macros (None, Bool) would break the test framework's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "src/x11int.h"
#include "wm_xvfb.h"

namespace {

using wmtest::XvfbWhich;

// One Xvfb for the whole run.
wmtest::XvfbServer g_server;
// g_tried limits the run to one start attempt; when it fails, g_started stays false and SetUp
// skips the test.
bool g_started = false, g_tried = false;

// Runs an X tool with a time limit; its exit status.
int Tool(const std::vector<std::string>& args) { return wmtest::XvfbRun(g_server.display, args); }

// Pumps our queue until the condition holds, at most ms.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000) {
  // The unsigned difference of tick counts stays right when the counter wraps. The queue is pumped
  // and the condition tested at least once, even with a limit of 0.
  const DWORD start = GetTickCount();
  for (;;) {
    WmPumpUntilIdle();
    if (done()) return true;
    if (GetTickCount() - start > ms) return false;
    usleep(5000);
  }
}
// The condition never holds, so the queue is pumped for the whole time. Tests use it to let
// painting reach the server, or to give something that must not happen the time to happen.
void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

// Set by SetUp to the fixture's log_ and cleared by TearDown before it destroys the windows, so
// their last messages are not recorded.
std::vector<WmSpyRecord>* g_log = nullptr;
void LogSpy(const WmSpyRecord& r, void*) {
  if (g_log) g_log->push_back(r);
}

// Shared by all windows of FrameProc: a test that changes it has to put it back, or later tests
// find another colour in the box.
COLORREF g_fill = RGB(0, 128, 255);
// Draws only from constants and g_fill, so repeated paints give the same pixels, which the
// comparison with the headless rendering depends on. The box covers client x 10 to 109 and y 10 to
// 59; the repaint test samples a point inside it.
LRESULT FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    HBRUSH b = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &r, b);
    DeleteObject(b);
    RECT box{10, 10, 110, 60};
    b = CreateSolidBrush(g_fill);
    FillRect(dc, &box, b);
    DeleteObject(b);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 10, 80, "Wagemont", 8);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

// Opens the presenter on the shared server for each test, logs every message through a spy, and
// takes it all down again. The tests look at the X side through a second connection, probe_, so
// they see what the server really holds and not what the presenter believes it sent.
class X11Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!g_tried) {
      g_tried = true;
      g_started = g_server.Start();
      // The server outlives the single tests and is stopped at process exit; the lambda needs no
      // capture because g_server is a global.
      if (g_started) atexit([] { g_server.Stop(); });
    }
  }
  void SetUp() override {
    if (!g_started) GTEST_SKIP() << "Xvfb is not installed or would not start";
    // Waits here are for other processes, so GetTickCount has to follow real time;
    // SnapshotMainWindowWritesTheFrameHeadless switches the virtual clock on for the whole
    // process.
    WmUseVirtualClock(false);
    wp::InitDrawing();
    wp::InitControls();
    std::string err;
    // A failure here ends SetUp before the spy is added. The test framework still calls TearDown,
    // also for a skipped test, which is why that checks spy_ first.
    ASSERT_TRUE(wp::X11Open(g_server.display.c_str(), &err)) << err;
    WNDCLASS wc{};
    // Without this class style a second quick press arrives as another WM_LBUTTONDOWN and never as
    // WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "X11TestFrame";
    RegisterClass(&wc);
    spy_ = WmAddMessageSpy(LogSpy, nullptr);
    g_log = &log_;
  }
  void TearDown() override {
    g_log = nullptr;
    if (spy_) WmRemoveMessageSpy(spy_);
    // Tests may have destroyed some of these themselves, and an owned window goes with its owner,
    // so each handle is checked first.
    for (HWND h : made_)
      if (IsWindow(h)) DestroyWindow(h);
    // Pumped while the connection is still open, so that what the destruction left in the queue is
    // handled before X11Close.
    WmPumpUntilIdle();
    wp::X11Close();
    wp::X11SetImeSink(nullptr);
  }
  // Creates the window and notes it for TearDown, but does not wait for the server: call Viewable
  // before asking for its X window.
  HWND Frame(const char* title, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND owner = nullptr) {
    HWND h = CreateWindowEx(0, "X11TestFrame", title, style, 100, 100, 320, 200, owner, nullptr, nullptr, nullptr);
    made_.push_back(h);
    return h;
  }
  // Shown and painted on the server.
  bool Viewable(HWND h) {
    // The X window is looked up anew on each round because it may not exist until the queue has
    // been pumped. IsViewable also requires every ancestor to be mapped.
    return PumpUntil([&] {
      ::Window xw = wp::X11WindowOf(h);
      if (!xw) return false;
      XWindowAttributes a;
      return XGetWindowAttributes(Dpy(), xw, &a) && a.map_state == IsViewable;
    });
  }
  // Opened on first use and kept until the fixture's destructor, so windows and properties made
  // through it last for the whole test.
  Display* Dpy() {
    if (!probe_) probe_ = XOpenDisplay(g_server.display.c_str());
    return probe_;
  }
  std::string Xdo() { return XvfbWhich("xdotool"); }
  size_t Count(HWND h, UINT msg) {
    size_t n = 0;
    for (auto& r : log_)
      if (r.hwnd == h && r.message == msg) ++n;
    return n;
  }
  // Searches from the newest record back. The pointer leads into log_, so it is good only until
  // the next message is logged or log_ is cleared; read what is needed before pumping again.
  const WmSpyRecord* Last(HWND h, UINT msg) {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
      if (it->hwnd == h && it->message == msg) return &*it;
    return nullptr;
  }
  ~X11Test() override {
    if (probe_) XCloseDisplay(probe_);
  }
  std::vector<HWND> made_;
  std::vector<WmSpyRecord> log_;
  int spy_ = 0;
  Display* probe_ = nullptr;
};

// Reads a property of 8-bit items as bytes. The length 4096 counts 32-bit units, so up to 16384
// bytes are returned. A missing property also reports Success, but with format 0, so the format
// test turns it into an empty string.
std::string Prop(Display* d, ::Window w, const char* name) {
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, AnyPropertyType, &type, &format, &n, &after,
                         &data) == Success && data && format == 8)
    out.assign(reinterpret_cast<char*>(data), n);
  if (data) XFree(data);
  return out;
}

// Like Prop, for 32-bit items. Xlib hands these out as C longs, 8 bytes each on a 64-bit system,
// and n counts items, not bytes; hence the cast to long and not to a 32-bit type.
std::vector<long> PropLongs(Display* d, ::Window w, const char* name) {
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> out;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, AnyPropertyType, &type, &format, &n, &after,
                         &data) == Success && data && format == 32)
    out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
  if (data) XFree(data);
  return out;
}

// The X window's pixels against the headless rendering of the same window
// (the part the presenter shows); the mismatching pixel count. Both images
// are written as PNG when WAGEMONT_X11_SHOTS names a folder.
long CompareWithHeadless(Display* d, HWND h, const char* shotName) {
  ::Window xw = wp::X11WindowOf(h);
  XWindowAttributes a;
  XGetWindowAttributes(d, xw, &a);
  XImage* img = XGetImage(d, xw, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  // A negative result cannot pass for a match: the callers expect exactly 0.
  if (!img) return -1;
  RECT pr = wp::X11PresentedRect(h);
  // This canvas holds the whole window with its caption and frame, while the X window shows only
  // the part in pr. Server pixel (x, y) therefore belongs to (pr.left + x, pr.top + y) here.
  HDC ref = wp::RenderWindowToDC(h);
  long bad = 0;
  HDC server = wp::CreateCanvasDC(a.width, a.height);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      // The server's pixel has red in its high byte and COLORREF has it in the low one, so the
      // channels are taken apart and put together again: 0x0080FF becomes RGB(0, 128, 255).
      COLORREF got = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      // This copy serves only the PNG below; the comparison uses got directly.
      SetPixel(server, x, y, got);
      if (got != GetPixel(ref, pr.left + x, pr.top + y)) ++bad;
    }
  XDestroyImage(img);
  if (const char* dir = getenv("WAGEMONT_X11_SHOTS")) {
    wp::SaveDCPng(server, (std::string(dir) + "/" + shotName + "-server.png").c_str());
    wp::SaveDCPng(ref, (std::string(dir) + "/" + shotName + "-headless.png").c_str());
  }
  DeleteDC(server);
  DeleteDC(ref);
  return bad;
}

TEST_F(X11Test, FrameIsShownWithItsTitleAndPlaceAndMatchesTheSnapshot) {
  HWND h = Frame("給与 Wagemont");
  ASSERT_TRUE(Viewable(h));
  ::Window xw = wp::X11WindowOf(h);
  // The program's strings are CP932, while _NET_WM_NAME carries UTF-8.
  EXPECT_EQ(Prop(Dpy(), xw, "_NET_WM_NAME"), wp::Cp932ToUtf8("給与 Wagemont"));
  // The X window shows the window below its caption, inside its frame.
  RECT wr, pr = wp::X11PresentedRect(h);
  GetWindowRect(h, &wr);
  XWindowAttributes a;
  XGetWindowAttributes(Dpy(), xw, &a);
  ::Window child;
  int rx = 0, ry = 0;
  // Translating the X window's own origin to the root gives its true screen place, whatever parent
  // it has; a.x and a.y would be relative to that parent.
  XTranslateCoordinates(Dpy(), xw, DefaultRootWindow(Dpy()), 0, 0, &rx, &ry, &child);
  EXPECT_EQ(rx, wr.left + pr.left);
  EXPECT_EQ(ry, wr.top + pr.top);
  EXPECT_EQ(a.width, pr.right - pr.left);
  EXPECT_EQ(a.height, pr.bottom - pr.top);
  EXPECT_GT(pr.top, 0);  // the caption is the window manager's
  PumpFor(100);
  EXPECT_EQ(CompareWithHeadless(Dpy(), h, "frame"), 0);
  // Moved by the program: the X window follows.
  SetWindowPos(h, nullptr, 200, 150, 400, 260, SWP_NOZORDER);
  // wr and pr still hold the values from before the move. The right border is the old window width
  // less pr.right, and both borders come off the new width: with 4 pixels on each side, 400 - 4 -
  // 4 = 392.
  ASSERT_TRUE(PumpUntil([&] {
    XWindowAttributes b;
    XGetWindowAttributes(Dpy(), xw, &b);
    return b.width == 400 - pr.left - (wr.right - wr.left - pr.right);
  }));
  PumpFor(100);
  EXPECT_EQ(CompareWithHeadless(Dpy(), h, "frame-resized"), 0);
}

TEST_F(X11Test, InvalidatedRegionIsRepaintedOnTheServer) {
  HWND h = Frame("repaint");
  ASSERT_TRUE(Viewable(h));
  PumpFor(100);
  ::Window xw = wp::X11WindowOf(h);
  RECT pr = wp::X11PresentedRect(h);
  POINT c{0, 0};
  ClientToScreen(h, &c);
  RECT wr;
  GetWindowRect(h, &wr);
  // Client origin on the screen, less the window's origin, less the presented part's offset, gives
  // X window coordinates. The 20 added leads to client point (20, 20).
  const int bx = c.x - wr.left - pr.left + 20, by = c.y - wr.top - pr.top + 20;  // inside the box
  auto pixel = [&] {
    XImage* img = XGetImage(Dpy(), xw, bx, by, 1, 1, AllPlanes, ZPixmap);
    // A failed read gives 0, which is neither of the two colours waited for, so it cannot pass as
    // a repaint.
    unsigned long p = img ? XGetPixel(img, 0, 0) : 0;
    if (img) XDestroyImage(img);
    return static_cast<uint32_t>(p & 0xFFFFFF);
  };
  EXPECT_EQ(pixel(), 0x0080FFu);
  // Changing the colour draws nothing by itself; only the invalidated box brings the new one to
  // the server, where RGB(200, 0, 0) reads as 0xC80000.
  g_fill = RGB(200, 0, 0);
  RECT box{10, 10, 110, 60};
  InvalidateRect(h, &box, TRUE);
  EXPECT_TRUE(PumpUntil([&] { return pixel() == 0xC80000u; }));
  g_fill = RGB(0, 128, 255);
}

// Read while the frame handles WM_CREATE, so it must be set before the frame is created.
bool g_subclassClient = false;
WNDPROC g_clientProc = nullptr;
LRESULT SubclassedClientProc(HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProc(g_clientProc, h, m, w, l); }
LRESULT MdiTestFrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // One variable serves every frame of this class, so only one such frame may exist at a time; the
  // test destroys its frame at the end of each round. Messages that come before WM_CREATE reach
  // DefFrameProc with a null client.
  static HWND client = nullptr;
  if (m == WM_CREATE) {
    CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
    // The client is the frame's only child, which lets the test find it with GW_CHILD.
    client = CreateWindowEx(0, "MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, h,
                            nullptr, nullptr, &ccs);
    // As the program's frame does: its client runs through a procedure of
    // the frame's own.
    if (g_subclassClient)
      g_clientProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtr(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassedClientProc)));
    return 0;
  }
  return DefFrameProc(h, client, m, w, l);
}
LRESULT MdiTestChildProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefMDIChildProc(h, m, w, l); }

// The active pane's caption on the server follows its frame's activation:
// painted grey while a box is in front (a tally behind its progress box),
// it is blue again once the frame is, without anything else drawing it;
// also where the frame runs its client through a procedure of its own.
TEST_F(X11Test, TheActivePanesCaptionIsActiveAgainWhenItsFrameIs) {
  WNDCLASS wc{};
  wc.lpfnWndProc = MdiTestFrameProc;
  wc.lpszClassName = "X11TestMdiFrame";
  RegisterClass(&wc);
  wc.lpfnWndProc = MdiTestChildProc;
  // A system colour index plus one stands in for a brush handle; the added one keeps index 0 apart
  // from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "X11TestMdiChild";
  RegisterClass(&wc);
  for (bool subclassed : {false, true}) {
    SCOPED_TRACE(subclassed ? "subclassed client" : "client as created");
    g_subclassClient = subclassed;
    HWND frame = CreateWindowEx(0, "X11TestMdiFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 420, 340,
                                nullptr, nullptr, nullptr, nullptr);
    made_.push_back(frame);
    ASSERT_TRUE(Viewable(frame));
    HWND client = GetWindow(frame, GW_CHILD);
    MDICREATESTRUCT mcs{"X11TestMdiChild", "pane", nullptr, 10, 10, 300, 200,
                        WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, 0};
    HWND pane = reinterpret_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_TRUE(pane);
    ::Window xw = wp::X11WindowOf(frame);
    RECT pr = wp::X11PresentedRect(frame), fr, cr;
    GetWindowRect(frame, &fr);
    GetWindowRect(pane, &cr);
    // A point 60 pixels right of and 8 below the pane's corner, in X window coordinates. It has to
    // fall on plain caption ground, since one pixel is compared with the whole caption's colour.
    const int px = cr.left - fr.left - pr.left + 60, py = cr.top - fr.top - pr.top + 8;
    auto caption = [&] {
      XImage* img = XGetImage(Dpy(), xw, px, py, 1, 1, AllPlanes, ZPixmap);
      unsigned long p = img ? XGetPixel(img, 0, 0) : 0;
      if (img) XDestroyImage(img);
      return static_cast<COLORREF>(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    };
    // Establishes the blue start, so the later change to grey and back is a real one.
    ASSERT_TRUE(PumpUntil([&] { return caption() == GetSysColor(COLOR_ACTIVECAPTION); }));
    HWND box = Frame("box", WS_POPUP | WS_CAPTION | WS_VISIBLE, frame);
    // If the box covered the sampled point, the server's pixel there would no longer be the
    // pane's.
    SetWindowPos(box, nullptr, 520, 420, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);  // clear of the pane
    ASSERT_TRUE(Viewable(box));
    ASSERT_EQ(GetActiveWindow(), box);
    // Forces the caption to be repainted while the box is active, so that the server really shows
    // grey. Without it the last check could find the old blue and pass with nothing having been
    // redrawn.
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_TRUE(PumpUntil([&] { return caption() == GetSysColor(COLOR_INACTIVECAPTION); }));
    // Destroying the active box hands activation back to its owner. From here the test invalidates
    // nothing, so blue can only return through the activation itself.
    DestroyWindow(box);
    ASSERT_EQ(GetActiveWindow(), frame);
    EXPECT_TRUE(PumpUntil([&] { return caption() == GetSysColor(COLOR_ACTIVECAPTION); }))
        << "the pane's caption stayed grey with its frame in front";
    DestroyWindow(frame);
  }
  g_subclassClient = false;
}

TEST_F(X11Test, KeysBecomeVirtualKeysAndCharacters) {
  if (Xdo().empty()) GTEST_SKIP() << "xdotool is not installed";
  HWND h = Frame("keys");
  ASSERT_TRUE(Viewable(h));
  HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, h, nullptr, nullptr, nullptr);
  SetFocus(edit);
  PumpFor(150);
  // The text mixes both cases, a digit and '@', which needs the Shift flip checked in the key
  // table.
  ASSERT_EQ(Tool({Xdo(), "type", "--delay", "20", "Ab1@x"}), 0);
  EXPECT_TRUE(PumpUntil([&] { return WmTestDriver::Text(edit) == "Ab1@x"; })) << WmTestDriver::Text(edit);
  log_.clear();
  ASSERT_EQ(Tool({Xdo(), "key", "F5", "KP_Add", "alt+x", "F24"}), 0);
  // Keys arrive in the order sent, so once the Alt combination has produced a WM_SYSKEYDOWN, F5
  // and keypad plus are already logged. F24 comes after it and is not checked.
  EXPECT_TRUE(PumpUntil([&] { return Count(edit, WM_SYSKEYDOWN) >= 1 && Last(edit, WM_KEYUP); }));
  std::vector<WPARAM> downs;
  for (auto& r : log_)
    if (r.hwnd == edit && (r.message == WM_KEYDOWN || r.message == WM_SYSKEYDOWN)) downs.push_back(r.wParam);
  EXPECT_NE(std::find(downs.begin(), downs.end(), static_cast<WPARAM>(VK_F5)), downs.end());
  EXPECT_NE(std::find(downs.begin(), downs.end(), static_cast<WPARAM>(VK_ADD)), downs.end());
  EXPECT_NE(std::find(downs.begin(), downs.end(), static_cast<WPARAM>(VK_MENU)), downs.end());
  const WmSpyRecord* sys = Last(edit, WM_SYSKEYDOWN);
  ASSERT_TRUE(sys);
  // Alt's own press and the X pressed with it are both system keys; which one is last depends on
  // the moment the wait ended.
  EXPECT_TRUE(sys->wParam == 'X' || sys->wParam == VK_MENU);
}

TEST_F(X11Test, MouseButtonsDoubleClickAndWheelReachTheWindowUnderThePointer) {
  if (Xdo().empty()) GTEST_SKIP() << "xdotool is not installed";
  HWND h = Frame("mouse");
  ASSERT_TRUE(Viewable(h));
  PumpFor(100);
  POINT c{30, 40};
  // xdotool takes screen coordinates while lParam carries client ones, so the checks below expect
  // the original 30 and 40 back.
  ClientToScreen(h, &c);
  const std::string xs = std::to_string(c.x), ys = std::to_string(c.y);
  ASSERT_EQ(Tool({Xdo(), "mousemove", xs, ys, "click", "1"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return Last(h, WM_LBUTTONUP) != nullptr; }));
  const WmSpyRecord* down = Last(h, WM_LBUTTONDOWN);
  ASSERT_TRUE(down);
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(down->lParam), 40);
  // Emptied before each new action, or the wait after it could be met by a message from the one
  // before.
  log_.clear();
  ASSERT_EQ(Tool({Xdo(), "click", "--repeat", "2", "--delay", "80", "1"}), 0);
  EXPECT_TRUE(PumpUntil([&] { return Last(h, WM_LBUTTONDBLCLK) != nullptr; }));
  log_.clear();
  // X reports the wheel as buttons: 5 is one notch down, hence the negative delta below.
  ASSERT_EQ(Tool({Xdo(), "click", "5"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return Last(h, WM_MOUSEWHEEL) != nullptr; }));
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Last(h, WM_MOUSEWHEEL)->wParam), -WHEEL_DELTA);
  log_.clear();
  ASSERT_EQ(Tool({Xdo(), "click", "3"}), 0);
  EXPECT_TRUE(PumpUntil([&] { return Last(h, WM_RBUTTONUP) != nullptr; }));
}

TEST_F(X11Test, DialogsPopupsAndTheCloseBox) {
  HWND frame = Frame("owner");
  ASSERT_TRUE(Viewable(frame));
  HWND dlg = Frame("dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, frame);
  EnableWindow(frame, FALSE);  // as a modal loop does
  ShowWindow(dlg, SW_SHOW);
  ASSERT_TRUE(Viewable(dlg));
  PumpFor(100);
  ::Window fx = wp::X11WindowOf(frame), dx = wp::X11WindowOf(dlg);
  ::Window tf = 0;
  // The transient hint ties the dialog to its owner's X window, so that a window manager keeps it
  // above.
  EXPECT_TRUE(XGetTransientForHint(Dpy(), dx, &tf));
  EXPECT_EQ(tf, fx);
  const Atom modal = XInternAtom(Dpy(), "_NET_WM_STATE_MODAL", False);
  std::vector<long> st = PropLongs(Dpy(), dx, "_NET_WM_STATE");
  EXPECT_NE(std::find(st.begin(), st.end(), static_cast<long>(modal)), st.end());
  // A caption-less popup (a drop-down list, a tool tip) is not managed.
  HWND tip = Frame("", WS_POPUP | WS_BORDER | WS_VISIBLE, frame);
  ASSERT_TRUE(Viewable(tip));
  XWindowAttributes a;
  XGetWindowAttributes(Dpy(), wp::X11WindowOf(tip), &a);
  // override_redirect tells a window manager to leave the window alone: no frame and no placing.
  EXPECT_TRUE(a.override_redirect);
  XGetWindowAttributes(Dpy(), dx, &a);
  EXPECT_FALSE(a.override_redirect);
  // The window manager's close box: a disabled owner does not close.
  auto closeBox = [&](::Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(Dpy(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy(), "WM_DELETE_WINDOW", False));
    // With an event mask of 0 the message goes to the client that created the window, the
    // presenter, just as one from a window manager would.
    XSendEvent(Dpy(), w, False, 0, &e);
    XFlush(Dpy());
  };
  closeBox(fx);
  // Nothing is expected to happen, so the full time is let pass before the window is checked.
  PumpFor(200);
  EXPECT_TRUE(IsWindow(frame));
  closeBox(dx);
  // The message is a request, not a destruction: FrameProc leaves closing to DefWindowProc, which
  // destroys the window.
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dlg); }));
  EnableWindow(frame, TRUE);
  // Unmapped when hidden.
  ShowWindow(tip, SW_HIDE);
  // The X window is still looked up after hiding: it has to stay in existence and only be
  // unmapped.
  EXPECT_TRUE(PumpUntil([&] {
    XWindowAttributes b;
    return XGetWindowAttributes(Dpy(), wp::X11WindowOf(tip), &b) && b.map_state == IsUnmapped;
  }));
}

// The window manager's frame follows the styles (Motif hints: flags,
// functions, decorations): a main window has every box, a dialog its title,
// menu and close box only, a tool without a system menu no boxes at all; a
// style changed later reaches the server too.
TEST_F(X11Test, WindowManagerDecorationsFollowTheStyles) {
  // The two masks number their bits differently: the minimise box is 8 among the functions but 32
  // among the decorations, so the names must not be mixed. The main window expects 2+4+8+16+32 =
  // 62 for functions and 2+4+8+16+32+64 = 126 for decorations.
  enum : long { kResize = 2, kMove = 4, kMin = 8, kMax = 16, kClose = 32 };             // functions
  enum : long { kBorder = 2, kResizeH = 4, kTitle = 8, kMenu = 16, kMinB = 32, kMaxB = 64 };  // decorations
  struct Case {
    const char* name;
    DWORD style;
    long functions, decorations;
  } cases[] = {
      {"main window", WS_OVERLAPPEDWINDOW, kResize | kMove | kMin | kMax | kClose,
       kBorder | kResizeH | kTitle | kMenu | kMinB | kMaxB},
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kMove | kClose, kBorder | kTitle | kMenu},
      {"sizable dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, kResize | kMove | kClose,
       kBorder | kResizeH | kTitle | kMenu},
      {"no system menu", WS_POPUP | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, kMove, kBorder | kTitle},
  };
  HWND owner = Frame("owner");
  ASSERT_TRUE(Viewable(owner));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the popups get an owner; the main window row stands alone, as a program's main window
    // does.
    HWND h = Frame(c.name, c.style | WS_VISIBLE, (c.style & WS_POPUP) ? owner : nullptr);
    ASSERT_TRUE(Viewable(h));
    std::vector<long> m = PropLongs(Dpy(), wp::X11WindowOf(h), "_MOTIF_WM_HINTS");
    // The property consists of five longs: flags, functions, decorations, input mode and status.
    // Only the first three are compared, and the flags value 3 is bit 1 for functions plus bit 2
    // for decorations.
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0], 3);  // functions and decorations given
    EXPECT_EQ(m[1], c.functions);
    EXPECT_EQ(m[2], c.decorations);
    DestroyWindow(h);
  }
  SetWindowLong(owner, GWL_STYLE, GetWindowLong(owner, GWL_STYLE) & ~(WS_MAXIMIZEBOX | WS_THICKFRAME));
  // Moves and sizes nothing; SWP_FRAMECHANGED announces that the style changed. Left over are
  // functions 4+8+32 = 44 and decorations 2+8+16+32 = 58.
  SetWindowPos(owner, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_TRUE(PumpUntil([&] {
    std::vector<long> m = PropLongs(Dpy(), wp::X11WindowOf(owner), "_MOTIF_WM_HINTS");
    return m.size() == 5 && m[1] == (kMove | kMin | kClose) && m[2] == (kBorder | kTitle | kMenu | kMinB);
  }));
}

TEST_F(X11Test, MinimumSizeAndMaximiseReachTheWindowManager) {
  HWND h = Frame("sizes");
  ASSERT_TRUE(Viewable(h));
  ::Window xw = wp::X11WindowOf(h);
  XSizeHints sh{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(Dpy(), xw, &sh, &supplied));
  EXPECT_TRUE(sh.flags & PMinSize);
  EXPECT_GT(sh.min_width, 0);
  // With static gravity the position given is that of the contents themselves, so a window
  // manager's frame does not push them aside.
  EXPECT_EQ(sh.win_gravity, StaticGravity);
  ShowWindow(h, SW_SHOWMAXIMIZED);
  PumpFor(100);
  // Without a window manager the X window takes our maximised size itself.
  XWindowAttributes a;
  XGetWindowAttributes(Dpy(), xw, &a);
  RECT pr = wp::X11PresentedRect(h);
  EXPECT_EQ(a.width, pr.right - pr.left);
  EXPECT_GE(a.width, 1270);
  ShowWindow(h, SW_RESTORE);
  PumpFor(100);
  XGetWindowAttributes(Dpy(), xw, &a);
  // The frame was created 320 wide, so a width below 400 shows that the restored size came back.
  EXPECT_LT(a.width, 400);
}

TEST_F(X11Test, ClipboardTextGoesBothWaysAsUtf8) {
  ASSERT_TRUE(wp::X11SetClipboardText("給与明細 123"));
  // Another client reads it.
  Display* d = Dpy();
  ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  Atom clip = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False),
       prop = XInternAtom(d, "TEST_SEL", False);
  // The answer is asynchronous and comes from the presenter in this same thread, so the queue has
  // to be pumped while waiting for it; blocking on the event here would wait for ever.
  XConvertSelection(d, clip, utf8, prop, w, CurrentTime);
  XFlush(d);
  XEvent ev{};
  bool got = PumpUntil([&] { return XCheckTypedWindowEvent(d, w, SelectionNotify, &ev) != False; });
  ASSERT_TRUE(got);
  // A refused conversion comes back with property None instead.
  ASSERT_EQ(ev.xselection.property, prop);
  EXPECT_EQ(Prop(d, w, "TEST_SEL"), wp::Cp932ToUtf8("給与明細 123"));
  std::string back;
  ASSERT_TRUE(wp::X11GetClipboardText(&back, 500));
  EXPECT_EQ(back, "給与明細 123");

  // Another client takes the clipboard: we are told, and read its text.
  static std::atomic<int> lost{0};
  // Static, so that the lambda can reach it without a capture, and therefore set back to 0 when
  // the test is run again.
  lost = 0;
  wp::X11OnClipboardLost([] { ++lost; });
  const std::string theirs = wp::Cp932ToUtf8("社員 ｶﾅ");
  std::atomic<bool> stop{false};
  // X11GetClipboardText waits in the test's thread, so the other owner needs a thread and a
  // connection of its own to answer meanwhile.
  std::thread owner([&] {
    Display* od = XOpenDisplay(g_server.display.c_str());
    ::Window ow = XCreateSimpleWindow(od, DefaultRootWindow(od), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(od, XInternAtom(od, "CLIPBOARD", False), ow, CurrentTime);
    XFlush(od);
    const DWORD start = GetTickCount();
    // The time limit ends the thread even if the test never sets stop, so join cannot hang.
    while (!stop && GetTickCount() - start < 5000) {
      while (XPending(od)) {
        XEvent e;
        XNextEvent(od, &e);
        if (e.type != SelectionRequest) continue;
        // Zeroed, so property starts as None, which refuses the request; only a request for
        // UTF8_STRING fills it in.
        XSelectionEvent a{};
        a.type = SelectionNotify;
        a.requestor = e.xselectionrequest.requestor;
        a.selection = e.xselectionrequest.selection;
        a.target = e.xselectionrequest.target;
        a.time = e.xselectionrequest.time;
        if (e.xselectionrequest.target == XInternAtom(od, "UTF8_STRING", False)) {
          XChangeProperty(od, a.requestor, e.xselectionrequest.property, a.target, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(theirs.data()), static_cast<int>(theirs.size()));
          a.property = e.xselectionrequest.property;
        }
        XSendEvent(od, a.requestor, False, 0, reinterpret_cast<XEvent*>(&a));
        XFlush(od);
      }
      usleep(2000);
    }
    XCloseDisplay(od);
  });
  // The text is read only after the loss has been reported; any sooner it could still be our own.
  EXPECT_TRUE(PumpUntil([&] { return lost > 0; }));
  std::string text;
  EXPECT_TRUE(wp::X11GetClipboardText(&text, 2000));
  EXPECT_EQ(text, "社員 ｶﾅ");
  stop = true;
  owner.join();
  wp::X11OnClipboardLost(nullptr);
  XDestroyWindow(d, w);
}

// The uri lists file managers send: local files only, escapes decoded.
TEST(X11Dnd, UriListsGiveTheLocalPaths) {
  // Dropped are the comment line, the http entry, the file on another host, the cut-off escape %2
  // and the path with an escaped NUL. An empty host and localhost both count as local, and
  // %E5%86%99 decodes to the three UTF-8 bytes of one character.
  EXPECT_EQ(wpx11::UriListPaths("# comment\r\nfile:///tmp/a%20b.jpg\r\nhttp://x/y\r\nfile://localhost/c/d.bmp\r\n"
                                "file://other/e\r\nfile:///bad%2\r\nfile:///nul%00x\r\nfile:///%E5%86%99.jpg"),
            (std::vector<std::string>{"/tmp/a b.jpg", "/c/d.bmp", "/\xE5\x86\x99.jpg"}));
  EXPECT_TRUE(wpx11::UriListPaths("").empty());
}

// Another program drags files over the window as a file manager does
// (XDND): refused while the window takes no files, then accepted as a copy
// and delivered as WM_DROPFILES with the files' Windows paths.
TEST_F(X11Test, FilesDraggedFromAnotherProgramArriveAsADrop) {
  HWND frame = Frame("drop");
  ASSERT_TRUE(Viewable(frame));
  ::Window xw = wp::X11WindowOf(frame);
  // The value is the highest XDND version the window speaks.
  EXPECT_EQ(PropLongs(Dpy(), xw, "XdndAware"), (std::vector<long>{5}));
  char dirTemplate[] = "/tmp/wmdndXXXXXX";
  // mkdtemp writes the chosen name into the array itself, so it has to be a writable buffer.
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  // The decoded form of the first entry in uris. The files are never created, only named, so the
  // rmdir at the end finds the directory empty.
  const std::string named = dir + "/" + wp::Cp932ToUtf8("写真") + " 1.jpg";
  const std::string uris = "file://" + dir + "/%E5%86%99%E7%9C%9F%201.jpg\r\nfile://" + dir + "/b.bmp\r\n";

  // The source: its own connection, answering as a drag source does.
  std::atomic<int> phase{0};  // 1 refused, 2 accepted, 3 finished
  std::atomic<long> finishedFlags{-1};
  std::atomic<bool> allowAccept{false};
  std::thread source([&] {
    Display* d = XOpenDisplay(g_server.display.c_str());
    ::Window sw = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    auto atom = [&](const char* n) { return XInternAtom(d, n, False); };
    XSetSelectionOwner(d, atom("XdndSelection"), sw, CurrentTime);
    auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = xw;
      e.xclient.message_type = atom(type);
      e.xclient.format = 32;
      // The first value of each message the source sends is its own window, where the target sends
      // its XdndStatus and XdndFinished.
      e.xclient.data.l[0] = static_cast<long>(sw);
      e.xclient.data.l[1] = l1, e.xclient.data.l[2] = l2, e.xclient.data.l[3] = l3, e.xclient.data.l[4] = l4;
      XSendEvent(d, xw, False, NoEventMask, &e);
      XFlush(d);
    };
    int rx = 0, ry = 0;
    ::Window child = 0;
    XTranslateCoordinates(d, xw, DefaultRootWindow(d), 40, 30, &rx, &ry, &child);
    // Root coordinates packed as x in the upper 16 bits and y in the lower: (140, 130) gives 140 *
    // 65536 + 130 = 9175170.
    const long where = (static_cast<long>(rx) << 16) | ry;
    // The protocol version stands in the top byte. Bit 0 is left clear, which says that there are
    // no more than the three types listed in the message itself.
    send("XdndEnter", 5L << 24, static_cast<long>(atom("text/uri-list")), static_cast<long>(atom("text/plain")), 0);
    send("XdndPosition", 0, where, CurrentTime, static_cast<long>(atom("XdndActionCopy")));
    const DWORD start = GetTickCount();
    while (phase < 3 && GetTickCount() - start < 8000) {
      while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus")) {
          // Bit 0 of the status is the target's acceptance.
          if (!(e.xclient.data.l[1] & 1)) {
            // After the refusal the source holds still until the window takes files, then moves
            // one pixel down (where + 1 changes only y), so that the target has a new position to
            // answer.
            phase = 1;
            while (!allowAccept && GetTickCount() - start < 8000) usleep(2000);
            send("XdndPosition", 0, where + 1, CurrentTime, static_cast<long>(atom("XdndActionCopy")));
          } else if (phase < 2) {
            // Set before the drop goes out, so a further accepting status cannot send a second
            // one.
            phase = 2;
            EXPECT_EQ(static_cast<Atom>(e.xclient.data.l[4]), atom("XdndActionCopy"));
            send("XdndDrop", 0, CurrentTime, 0, 0);
          }
        } else if (e.type == SelectionRequest) {
          XSelectionEvent a{};
          a.type = SelectionNotify;
          a.requestor = e.xselectionrequest.requestor;
          a.selection = e.xselectionrequest.selection;
          a.target = e.xselectionrequest.target;
          a.time = e.xselectionrequest.time;
          // The target asks for the data by converting XdndSelection; other targets keep property
          // None and are refused.
          if (a.target == atom("text/uri-list")) {
            XChangeProperty(d, a.requestor, e.xselectionrequest.property, a.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
            a.property = e.xselectionrequest.property;
          }
          XSendEvent(d, a.requestor, False, 0, reinterpret_cast<XEvent*>(&a));
          XFlush(d);
        } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished")) {
          finishedFlags = e.xclient.data.l[1];
          phase = 3;
        }
      }
      usleep(2000);
    }
    XCloseDisplay(d);
  });
  EXPECT_TRUE(PumpUntil([&] { return phase >= 1; }, 5000)) << "the first position was not answered";
  // The phase cannot have moved on by itself, since the source waits for allowAccept after a
  // refusal.
  EXPECT_EQ(phase, 1) << "a window that takes no files accepted the drag";
  // Must come before allowAccept, or the second position could still meet a window that takes no
  // files.
  DragAcceptFiles(frame, TRUE);
  allowAccept = true;
  // The finish message reaches the source thread and WM_DROPFILES our own log, so both are waited
  // for, in whatever order they come.
  EXPECT_TRUE(PumpUntil([&] { return phase >= 3 && Count(frame, WM_DROPFILES) > 0; }, 5000));
  source.join();
  EXPECT_EQ(finishedFlags & 1, 1);
  const WmSpyRecord* r = Last(frame, WM_DROPFILES);
  ASSERT_NE(r, nullptr);
  auto drop = reinterpret_cast<HDROP>(r->wParam);
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  ASSERT_EQ(DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
  char path[MAX_PATH] = "";
  DragQueryFile(drop, 0, path, sizeof path);
  EXPECT_EQ(std::string(path), wp::ToWinPath(named));
  EXPECT_NE(wp::Cp932ToUtf8(path).find(wp::Cp932ToUtf8("写真 1.jpg")), std::string::npos) << path;
  DragQueryFile(drop, 1, path, sizeof path);
  EXPECT_EQ(std::string(path), wp::ToWinPath(dir + "/b.bmp"));
  DragFinish(drop);
  rmdir(dir.c_str());
}

// The input-method model as the edits see it, fed as the XIM callbacks feed it.
struct FakeModel {
  // Static, because the sink holds plain function pointers with no object behind them; the test
  // must therefore clear calls itself before each part.
  static std::vector<std::string> calls;
  static DWORD mode;
  static bool Compose(const char* c, const char* r) {
    calls.push_back(std::string("compose ") + c + " / " + r);
    return true;
  }
  static bool Confirm(const char* c, const char* r) {
    calls.push_back(std::string("confirm ") + c + " / " + r);
    return true;
  }
  static bool Cancel() {
    calls.push_back("cancel");
    return true;
  }
  static bool Open(HWND) { return true; }
  static DWORD Mode(HWND) { return mode; }
};
std::vector<std::string> FakeModel::calls;
DWORD FakeModel::mode = 0;

TEST_F(X11Test, InputMethodTextReachesTheModelInCp932WithItsReading) {
  HWND h = Frame("ime");
  ASSERT_TRUE(Viewable(h));
  // Static, so the pointer given to X11SetImeSink stays good after the test body ends, until
  // TearDown takes it back.
  static const wp::X11ImeSink sink{FakeModel::Compose, FakeModel::Confirm, FakeModel::Cancel, FakeModel::Open,
                                   FakeModel::Mode};
  wp::X11SetImeSink(&sink);
  FakeModel::calls.clear();
  FakeModel::mode = IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
  wpx11::ImPreeditDraw(wp::Cp932ToUtf8("やまだ"));
  // The reading comes from the kana drawn first and is kept when the text turns into kanji, which
  // no longer shows it. It is half-width, so the voiced last syllable takes two characters.
  wpx11::ImPreeditDraw(wp::Cp932ToUtf8("山田"));
  wpx11::ImCommit(wp::Cp932ToUtf8("山田"));
  ASSERT_EQ(FakeModel::calls.size(), 3u);
  EXPECT_EQ(FakeModel::calls[0], "compose やまだ / ﾔﾏﾀﾞ");
  EXPECT_EQ(FakeModel::calls[1], "compose 山田 / ﾔﾏﾀﾞ");
  EXPECT_EQ(FakeModel::calls[2], "confirm 山田 / ﾔﾏﾀﾞ");
  // An edit in half-width kana mode gets half-width katakana.
  FakeModel::calls.clear();
  // Without IME_CMODE_FULLSHAPE the result itself is narrowed to half-width as well, not just the
  // reading.
  FakeModel::mode = IME_CMODE_NATIVE | IME_CMODE_KATAKANA;
  wpx11::ImPreeditDraw(wp::Cp932ToUtf8("かな"));
  wpx11::ImCommit(wp::Cp932ToUtf8("カナ"));
  ASSERT_EQ(FakeModel::calls.size(), 2u);
  EXPECT_EQ(FakeModel::calls[1], "confirm ｶﾅ / ｶﾅ");
  // A composition that ends with no result is cancelled, once.
  FakeModel::calls.clear();
  wpx11::ImPreeditDraw(wp::Cp932ToUtf8("あ"));
  wpx11::ImPreeditDraw("");
  // The empty draw alone still counts as a composition. Only the end without a commit cancels it,
  // and the count of 3 after pumping shows that this happens once.
  wpx11::ImPreeditDone();
  PumpFor(100);
  ASSERT_EQ(FakeModel::calls.size(), 3u);
  EXPECT_EQ(FakeModel::calls[1], "compose  / ｱ");  // emptied, the reading kept
  EXPECT_EQ(FakeModel::calls[2], "cancel");
}

TEST_F(X11Test, InputMethodResultWithoutAModelArrivesAsCharacters) {
  HWND h = Frame("ime-chars");
  ASSERT_TRUE(Viewable(h));
  HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, h, nullptr, nullptr, nullptr);
  SetFocus(edit);
  PumpFor(50);
  // TearDown clears the sink, so none is set here and the result has to reach the edit as
  // characters.
  wpx11::ImPreeditDraw(wp::Cp932ToUtf8("きゅうよ"));
  wpx11::ImCommit(wp::Cp932ToUtf8("給与"));
  wpx11::ImCommit("ok");  // plain keys passed on as text are typed as keys
  EXPECT_TRUE(PumpUntil([&] { return WmTestDriver::Text(edit) == "給与ok"; })) << WmTestDriver::Text(edit);
  // One for each letter of "ok"; the kanji are not counted on to bring any.
  EXPECT_GE(Count(edit, WM_KEYDOWN), 2u);
}

TEST(X11Start, SnapshotOptionAndTheNoDisplayMessage) {
  // Writable arrays, as in a real argv. StartDisplay takes out the options it uses: --snapshot and
  // its file go, argc falls from 4 to 2 and "-x" moves up to index 1, left for others to read.
  char a0[] = "wagemont", a1[] = "--snapshot", a2[] = "out.png", a3[] = "-x";
  char* argv[] = {a0, a1, a2, a3, nullptr};
  int argc = 4;
  std::string file;
  EXPECT_EQ(wp::StartDisplay(&argc, argv, &file), wp::DisplayMode::Snapshot);
  EXPECT_EQ(file, "out.png");
  ASSERT_EQ(argc, 2);
  EXPECT_STREQ(argv[1], "-x");
  char b1[] = "--snapshot";
  char* argv2[] = {a0, b1, nullptr};
  argc = 2;
  testing::internal::CaptureStderr();
  EXPECT_EQ(wp::StartDisplay(&argc, argv2, &file), wp::DisplayMode::Usage);  // no file named
  EXPECT_NE(testing::internal::GetCapturedStderr().find("usage: wagemont"), std::string::npos);
  char c1[] = "--snapshto", c2[] = "x.png";
  char* argv4[] = {a0, c1, c2, nullptr};
  argc = 3;
  testing::internal::CaptureStderr();
  EXPECT_EQ(wp::StartDisplay(&argc, argv4, &file), wp::DisplayMode::Usage);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("unknown option --snapshto"), std::string::npos);
  char d1[] = "--help";
  char* argv5[] = {a0, d1, nullptr};
  argc = 2;
  testing::internal::CaptureStdout();
  EXPECT_EQ(wp::StartDisplay(&argc, argv5, &file), wp::DisplayMode::Help);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("--snapshot FILE.png"), std::string::npos);
  // Copied into a string, because the pointer from getenv need not survive the changes to the
  // environment below; the value is put back at the end for the tests that follow.
  std::string saved = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  char* argv3[] = {a0, nullptr};
  argc = 1;
  testing::internal::CaptureStderr();
  EXPECT_EQ(wp::StartDisplay(&argc, argv3, &file), wp::DisplayMode::NoDisplay);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no X display"), std::string::npos);
  EXPECT_NE(err.find("--snapshot"), std::string::npos);
  setenv("DISPLAY", ":0.bad", 1);
  std::string why;
  // A null name makes Xlib take the display from DISPLAY, so the reason given has to quote the bad
  // value just set.
  EXPECT_FALSE(wp::X11Open(nullptr, &why));
  EXPECT_NE(why.find(":0.bad"), std::string::npos);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  else unsetenv("DISPLAY");
}

TEST(X11Start, SnapshotMainWindowWritesTheFrameHeadless) {
  WmUseVirtualClock(true);
  wp::InitDrawing();
  WNDCLASS wc{};
  wc.lpfnWndProc = FrameProc;
  wc.lpszClassName = "X11SnapFrame";
  RegisterClass(&wc);
  HWND h = CreateWindowEx(0, wc.lpszClassName, "snap", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                          nullptr, nullptr, nullptr);
  char dir[] = "/tmp/wpx11snapXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string file = std::string(dir) + "/main.png";
  ASSERT_TRUE(wp::SnapshotMainWindow(file.c_str()));
  HBITMAP bm = wp::LoadImageFile(file.c_str());
  ASSERT_TRUE(bm);
  BITMAP info{};
  GetObject(bm, sizeof info, &info);
  // The picture has the full window size with its caption, unlike the X window, which leaves the
  // caption to the window manager.
  EXPECT_EQ(info.bmWidth, 300);
  EXPECT_EQ(info.bmHeight, 200);
  DeleteObject(bm);
  DestroyWindow(h);
  // The file goes first, since rmdir removes only an empty directory.
  unlink(file.c_str());
  rmdir(dir);
}

}  // namespace

namespace {
// The lines of the program's report of where its menu items are.
std::vector<std::vector<std::string>> ReportLines(const std::string& path) {
  std::vector<std::vector<std::string>> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  // A report not written yet reads as no lines, so a caller can simply poll until one appears.
  if (!f) return out;
  char line[1024];
  while (std::fgets(line, sizeof line, f)) {
    std::vector<std::string> cols;
    std::string cur;
    for (char* p = line; *p && *p != '\n'; ++p) {
      if (*p == '\t') {
        cols.push_back(cur);
        cur.clear();
      } else {
        cur += *p;
      }
    }
    // The last column has no tab behind it and is added here; even a blank line yields one empty
    // column.
    cols.push_back(cur);
    out.push_back(cols);
  }
  std::fclose(f);
  return out;
}
}  // namespace

TEST_F(X11Test, MenuBarClickOpensAPopupWindowOnTheServerAndItsItemRuns) {
  if (Xdo().empty()) GTEST_SKIP() << "xdotool is not installed";
  char dir[] = "/tmp/wagemont-x11menu-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string report = std::string(dir) + "/ui.txt";
  // Set before the menu is opened, because the second click is aimed by this report.
  setenv("WAGEMONT_UI_REPORT", report.c_str(), 1);
  HWND h = Frame("menus");
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 11, "&New");
  AppendMenu(file, MF_STRING, 12, "&Open");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  SetMenu(h, bar);
  ASSERT_TRUE(Viewable(h));
  PumpFor(100);
  RECT item;
  ASSERT_TRUE(GetMenuItemRect(h, bar, 0, &item));
  // While the menu is open this thread is in its loop: a person's second
  // click comes from beside, where the report says the item is.
  std::atomic<bool> popupShown{false};
  std::thread person([&] {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 8000) {
      for (auto& cols : ReportLines(report))
        if (cols.size() >= 8 && cols[0] == "popup" && cols[2] == "1") {
          // Columns 3 to 6 are left, top, right and bottom on the screen, and the click goes to
          // the middle. Column 2 is the item's index from 0, so "1" is the second item, command
          // 12.
          const int x = (std::stoi(cols[3]) + std::stoi(cols[5])) / 2, y = (std::stoi(cols[4]) + std::stoi(cols[6])) / 2;
          Display* d = XOpenDisplay(g_server.display.c_str());
          if (d) {  // an unmanaged window is mapped there
            // The root's children are the top-level windows. An unmanaged popup is one of them
            // directly, so its a.x and a.y are already screen coordinates and can be compared with
            // the point to click.
            Window root, parent, *kids = nullptr;
            unsigned n = 0;
            XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n);
            for (unsigned i = 0; i < n; ++i) {
              XWindowAttributes a;
              if (XGetWindowAttributes(d, kids[i], &a) && a.override_redirect && a.map_state == IsViewable &&
                  x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height)
                popupShown = true;
            }
            if (kids) XFree(kids);
            XCloseDisplay(d);
          }
          if (!popupShown) continue;  // reported before the server maps it: look again
          Tool({Xdo(), "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
          return;
        }
      usleep(20000);
    }
  });
  ASSERT_EQ(Tool({Xdo(), "mousemove", std::to_string((item.left + item.right) / 2),
                  std::to_string((item.top + item.bottom) / 2), "click", "1"}),
            0);
  // Handling the first click enters the menu's loop inside this pump, and it comes back only once
  // the other thread's click has ended the menu.
  EXPECT_TRUE(PumpUntil([&] {
    const WmSpyRecord* c = Last(h, WM_COMMAND);
    return c && LOWORD(c->wParam) == 12;
  }, 10000));
  person.join();
  EXPECT_TRUE(popupShown);
  EXPECT_EQ(Count(h, WM_COMMAND), 1u);
  unsetenv("WAGEMONT_UI_REPORT");
  std::string rm = std::string("rm -rf '") + dir + "'";
  EXPECT_EQ(std::system(rm.c_str()), 0);
}

// An open menu holds the pointer: a click on another program's window
// closes the menu, runs nothing, and does not reach that window.
TEST_F(X11Test, ClickOnAnotherProgramsWindowClosesAnOpenMenu) {
  if (Xdo().empty()) GTEST_SKIP() << "xdotool is not installed";
  HWND h = Frame("grab");
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 21, "&New");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  SetMenu(h, bar);
  ASSERT_TRUE(Viewable(h));
  Display* other = XOpenDisplay(g_server.display.c_str());
  ASSERT_NE(other, nullptr);
  // Lies at (600, 400) with 120 pixels a side, clear of the frame at (100, 100); the click at
  // (660, 460) hits its middle.
  Window ow = XCreateSimpleWindow(other, DefaultRootWindow(other), 600, 400, 120, 120, 0, 0, 0xFFFFFF);
  XSetWindowAttributes oa{};
  oa.override_redirect = True;
  XChangeWindowAttributes(other, ow, CWOverrideRedirect, &oa);
  // Without this the server would not report presses to this client, and the final check would
  // pass whatever happened.
  XSelectInput(other, ow, ButtonPressMask);
  XMapRaised(other, ow);
  XSync(other, False);
  PumpFor(100);
  RECT item;
  ASSERT_TRUE(GetMenuItemRect(h, bar, 0, &item));
  std::atomic<bool> popupShown{false}, leftOpen{false};
  std::thread person([&] {
    Display* d = XOpenDisplay(g_server.display.c_str());
    auto shown = [&] {  // our popup is mapped below the bar item
      bool found = false;
      Window root, parent, *kids = nullptr;
      unsigned n = 0;
      XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n);
      for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        // Leaves out the other program's window, which is unmanaged too, and allows 4 pixels for
        // the popup's border reaching past the bar item.
        if (kids[i] != ow && XGetWindowAttributes(d, kids[i], &a) && a.override_redirect &&
            a.map_state == IsViewable && a.x >= item.left - 4 && a.x < item.right && a.y >= item.bottom - 4)
          found = true;
      }
      if (kids) XFree(kids);
      return found;
    };
    DWORD start = GetTickCount();
    while (d && !popupShown && GetTickCount() - start < 8000) {
      popupShown = shown();
      usleep(20000);
    }
    if (popupShown) usleep(200000);  // the grab follows the popup's first pass
    Tool({Xdo(), "mousemove", "660", "460", "click", "1"});
    // A menu left open would hold the test's loop: Escape ends it, and the
    // test fails on what the click did not do.
    start = GetTickCount();
    while (d && shown() && GetTickCount() - start < 3000) usleep(20000);
    if (d && shown()) {
      // Noted before Escape is sent, since after that the menu's closing no longer says anything
      // about the click.
      leftOpen = true;
      Tool({Xdo(), "key", "Escape", "Escape"});
    }
    if (d) XCloseDisplay(d);
  });
  ASSERT_EQ(Tool({Xdo(), "mousemove", std::to_string((item.left + item.right) / 2),
                  std::to_string((item.top + item.bottom) / 2), "click", "1"}),
            0);
  ASSERT_TRUE(PumpUntil([&] { return Last(h, WM_EXITMENULOOP) != nullptr; }, 10000));
  person.join();
  EXPECT_FALSE(leftOpen) << "the click did not close the menu";
  EXPECT_TRUE(popupShown);
  EXPECT_EQ(Count(h, WM_COMMAND), 0u);
  PumpFor(200);
  // The round trip brings every event the server has already sent into this connection's queue,
  // which is all that XCheckWindowEvent looks through.
  XSync(other, False);
  XEvent ev;
  EXPECT_FALSE(XCheckWindowEvent(other, ow, ButtonPressMask, &ev)) << "the click reached the other window";
  XDestroyWindow(other, ow);
  XCloseDisplay(other);
}

TEST_F(X11Test, WindowDestroyedFromOutsideIsDestroyedToo) {
  HWND h = Frame("forced close");
  ASSERT_TRUE(Viewable(h));
  // Goes through the test's connection, so the presenter learns of it only from the server, as
  // when a window manager kills a window.
  XDestroyWindow(Dpy(), wp::X11WindowOf(h));
  XSync(Dpy(), False);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(h); }));
}

TEST_F(X11Test, WorkAreaFollowsTheWindowManagersProperty) {
  const Atom wa = XInternAtom(Dpy(), "_NET_WORKAREA", False);
  // The property holds x, y, width and height, so the bottom edge is 40 + 900 = 940. The array is
  // of longs because Xlib takes 32-bit items in that form.
  long v[4] = {0, 40, 1280, 900};
  XChangeProperty(Dpy(), DefaultRootWindow(Dpy()), wa, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(v), 4);
  XSync(Dpy(), False);
  EXPECT_TRUE(PumpUntil([] { return WmWorkArea().top == 40 && WmWorkArea().bottom == 940; }));
  // Besides testing the way back to the full screen, this leaves the root window without the
  // property for later tests.
  XDeleteProperty(Dpy(), DefaultRootWindow(Dpy()), wa);
  XSync(Dpy(), False);
  EXPECT_TRUE(PumpUntil([] { return WmWorkArea().top == 0; }));
}
