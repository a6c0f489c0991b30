// Window system kernel: lifecycle message order, send versus post, timers on
// the virtual clock, focus and keys, and the dialog manager on a template.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "win/wnd.h"
#include "win/wndtest.h"

namespace {

struct Rec {
  HWND h;
  UINT msg;
  WPARAM wp;
};
std::vector<Rec> g_log;

LRESULT LogProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  g_log.push_back({h, msg, wp});
  if (msg == WM_CLOSE) return 0;  // refuses to close
  return DefWindowProc(h, msg, wp, lp);
}

class Kernel : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    static bool reg = false;
    if (!reg) {
      WNDCLASS wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = LogProc;
      wc.lpszClassName = "WmTestLog";
      ASSERT_NE(RegisterClass(&wc), 0);
      reg = true;
    }
  }
  std::vector<UINT> Of(HWND h) const {
    std::vector<UINT> v;
    for (auto& r : g_log)
      if (r.h == h) v.push_back(r.msg);
    return v;
  }
  WmTestDriver drv;
};

// Measured before any window exists (a dialog shown first, as the login is),
// a frame still counts: under CTest this runs first in its own process.
TEST(KernelFirstWindow, AdjustWindowRectCountsTheFrameBeforeAnyWindowExists) {
  RECT r{0, 0, 490, 225};
  ASSERT_TRUE(AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME));
  EXPECT_EQ(r.right - r.left, 496);
  EXPECT_EQ(r.bottom - r.top, 225 + 6 + 19);
}

TEST_F(Kernel, CreateAndDestroyMessageOrder) {
  HWND top = CreateWindowEx(0, "WmTestLog", "top", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top);
  EXPECT_EQ(Of(top), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  g_log.clear();
  HWND child = CreateWindowEx(0, "WmTestLog", "c", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top,
                              reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(Of(child), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                          WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  EXPECT_EQ(Of(top), (std::vector<UINT>{WM_PARENTNOTIFY}));
  EXPECT_EQ(GetDlgItem(top, 7), child);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_TRUE(IsChild(top, child));
  g_log.clear();
  ASSERT_TRUE(DestroyWindow(top));
  // Parent first for WM_DESTROY, children first for WM_NCDESTROY.
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& r : g_log)
    if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) order.emplace_back(r.h, r.msg);
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                       {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(Kernel, FailedCreateLeavesNoWindow) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowEx(0, "WmTestLog", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(Kernel, SendIsImmediatePostWaitsForThePump) {
  HWND h = CreateWindowEx(0, "WmTestLog", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  g_log.clear();
  PostMessage(h, WM_USER + 1, 1, 0);
  SendMessage(h, WM_USER + 2, 2, 0);
  EXPECT_EQ(Of(h), (std::vector<UINT>{WM_USER + 2}));
  drv.Pump();
  EXPECT_EQ(Of(h), (std::vector<UINT>{WM_USER + 2, WM_USER + 1}));
  // Posted messages for a window that is gone are dropped.
  PostMessage(h, WM_USER + 3, 0, 0);
  DestroyWindow(h);
  g_log.clear();
  drv.Pump();
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
}

// A worker posts while the window thread moves the cursor: each posted
// message carries a cursor position read on the worker (a data race under
// ThreadSanitizer while the cursor was a plain variable).
TEST_F(Kernel, PostsFromAWorkerWhileTheCursorMovesAllArrive) {
  HWND h = CreateWindowEx(0, "WmTestLog", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  g_log.clear();
  constexpr int kPosts = 200;
  std::thread worker([h] {
    for (int i = 0; i < kPosts; ++i) PostMessage(h, WM_USER + 5, static_cast<WPARAM>(i), 0);
  });
  for (int i = 0; i < 2000; ++i) SetCursorPos(i % 640, -(i % 480));
  worker.join();
  drv.Pump();
  size_t got = 0;
  for (const Rec& r : g_log) got += r.h == h && r.msg == WM_USER + 5;
  EXPECT_EQ(got, static_cast<size_t>(kPosts));
  POINT pt{};
  ASSERT_TRUE(GetCursorPos(&pt));
  EXPECT_EQ(pt.x, 1999 % 640);
  EXPECT_EQ(pt.y, -(1999 % 480)) << "a negative coordinate comes back whole";
  DestroyWindow(h);
}

TEST_F(Kernel, QuitMessageEndsGetMessage) {
  PostQuitMessage(3);
  MSG m;
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
}

int g_timerProcCalls = 0;
void TimerProcFn(HWND, UINT, UINT_PTR, DWORD) { ++g_timerProcCalls; }

TEST_F(Kernel, TimersFollowTheVirtualClock) {
  HWND h = CreateWindowEx(0, "WmTestLog", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(SetTimer(h, 5, 100, nullptr), 5u);
  g_log.clear();
  auto timers = [&] {
    int n = 0;
    for (auto& r : g_log)
      if (r.msg == WM_TIMER && r.wp == 5) ++n;
    return n;
  };
  drv.Advance(99);
  EXPECT_EQ(timers(), 0);
  drv.Advance(1);
  EXPECT_EQ(timers(), 1);
  // Several periods at once give one WM_TIMER, as Windows coalesces them.
  drv.Advance(1000);
  EXPECT_EQ(timers(), 2);
  EXPECT_TRUE(KillTimer(h, 5));
  drv.Advance(1000);
  EXPECT_EQ(timers(), 2);
  EXPECT_FALSE(KillTimer(h, 5));
  // A timer procedure is called instead of the window.
  g_timerProcCalls = 0;
  SetTimer(h, 6, 50, TimerProcFn);
  drv.Advance(50);
  EXPECT_EQ(g_timerProcCalls, 1);
  DestroyWindow(h);
  drv.Advance(50);
  EXPECT_EQ(g_timerProcCalls, 1);
}

TEST_F(Kernel, FocusKeysAndCharacters) {
  HWND top = CreateWindowEx(0, "WmTestLog", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND a = CreateWindowEx(0, "WmTestLog", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  HWND b = CreateWindowEx(0, "WmTestLog", "", WS_CHILD | WS_VISIBLE, 60, 0, 50, 20, top, reinterpret_cast<HMENU>(2), nullptr, nullptr);
  EXPECT_EQ(GetActiveWindow(), top);
  SetFocus(a);
  g_log.clear();
  SetFocus(b);
  ASSERT_GE(g_log.size(), 2u);
  EXPECT_EQ(g_log[0].h, a);
  EXPECT_EQ(g_log[0].msg, static_cast<UINT>(WM_KILLFOCUS));
  EXPECT_EQ(g_log[1].h, b);
  EXPECT_EQ(g_log[1].msg, static_cast<UINT>(WM_SETFOCUS));
  // A disabled window cannot take the focus.
  EnableWindow(a, FALSE);
  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(GetFocus(), b);
  g_log.clear();
  drv.Type("aB");
  std::string chars;
  bool shiftSeen = false;
  for (auto& r : g_log) {
    if (r.h == b && r.msg == WM_CHAR) chars += static_cast<char>(r.wp);
    if (r.h == b && r.msg == WM_KEYDOWN && r.wp == 'B') shiftSeen = (GetKeyState(VK_SHIFT) & 0x8000) == 0;
  }
  EXPECT_EQ(chars, "aB");
  EXPECT_TRUE(shiftSeen);  // released again once the key is done
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  DestroyWindow(top);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Kernel, DoubleClickNeedsTheClassStyleAndTiming) {
  HWND top = CreateWindowEx(0, "WmTestLog", "", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100, nullptr, nullptr, nullptr, nullptr);
  g_log.clear();
  drv.DoubleClick(top);
  auto count = [&](UINT m) {
    int n = 0;
    for (auto& r : g_log)
      if (r.h == top && r.msg == m) ++n;
    return n;
  };
  EXPECT_EQ(count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(count(WM_LBUTTONDBLCLK), 1);
  g_log.clear();
  drv.Click(top);
  drv.Advance(GetDoubleClickTime() + 1);
  drv.Click(top);
  EXPECT_EQ(count(WM_LBUTTONDOWN), 2);
  EXPECT_EQ(count(WM_LBUTTONDBLCLK), 0);
  DestroyWindow(top);
}

TEST_F(Kernel, GeometryAndMapping) {
  HWND top = CreateWindowEx(0, "WmTestLog", "", WS_POPUP | WS_BORDER, 100, 50, 202, 102, nullptr, nullptr, nullptr, nullptr);
  HWND c = CreateWindowEx(0, "WmTestLog", "", WS_CHILD, 10, 20, 30, 40, top, nullptr, nullptr, nullptr);
  RECT r;
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 100);
  GetWindowRect(c, &r);
  EXPECT_EQ(r.left, 111);
  EXPECT_EQ(r.top, 71);
  POINT p{0, 0};
  MapWindowPoints(c, top, &p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  SetWindowPos(c, nullptr, 5, 6, 7, 8, SWP_NOZORDER);
  GetWindowRect(c, &r);
  EXPECT_EQ(r.left, 106);
  EXPECT_EQ(r.right - r.left, 7);
  DestroyWindow(top);
}

// A visible child destroyed leaves its place to the parent's next paint, or
// a presenter would go on showing it.
TEST_F(Kernel, DestroyedChildUncoversItsPlaceOnTheParent) {
  HWND top = CreateWindowEx(0, "WmTestLog", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND c = CreateWindowEx(0, "WmTestLog", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, nullptr, nullptr, nullptr);
  UpdateWindow(top);
  ValidateRect(top, nullptr);
  RECT r{};
  EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));
  DestroyWindow(c);
  ASSERT_TRUE(GetUpdateRect(top, &r, FALSE));
  EXPECT_LE(r.left, 10);
  EXPECT_LE(r.top, 20);
  EXPECT_GE(r.right, 40);
  EXPECT_GE(r.bottom, 60);
  DestroyWindow(top);
}

// Files dropped on a child go to the nearest window that takes them, with
// the point in its client coordinates; nothing takes them where no window
// accepts files or behind a disabled window.
TEST_F(Kernel, DroppedFilesGoToTheWindowThatTakesThem) {
  HWND top = CreateWindowEx(0, "WmTestLog", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND panel = CreateWindowEx(0, "WmTestLog", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, top, nullptr, nullptr, nullptr);
  HWND inner = CreateWindowEx(0, "WmTestLog", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, panel, nullptr, nullptr, nullptr);
  const char* files[] = {"C:\\写真\\face.jpg", "D:\\b.bmp"};
  EXPECT_EQ(WmInputDropFiles(POINT{120, 120}, files, 2), nullptr) << "nothing accepts files yet";
  DragAcceptFiles(panel, TRUE);
  EXPECT_TRUE(GetWindowLong(panel, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_EQ(WmDropTarget(POINT{300, 120}), nullptr) << "outside the panel";
  g_log.clear();
  ASSERT_EQ(WmInputDropFiles(POINT{118, 117}, files, 2), panel) << "the inner child's drop goes to its parent";
  drv.Pump();
  HDROP drop = nullptr;
  for (const Rec& r : g_log)
    if (r.msg == WM_DROPFILES) {
      EXPECT_EQ(r.h, panel);
      drop = reinterpret_cast<HDROP>(r.wp);
    }
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), std::strlen(files[0]));
  char buf[260] = "";
  EXPECT_EQ(DragQueryFile(drop, 1, buf, sizeof buf), 8u);
  EXPECT_STREQ(buf, files[1]);
  EXPECT_EQ(DragQueryFile(drop, 1, buf, 4), 3u) << "cut to the buffer";
  EXPECT_STREQ(buf, "D:\\");
  EXPECT_EQ(DragQueryFile(drop, 2, buf, sizeof buf), 0u);
  POINT pt{};
  ASSERT_TRUE(DragQueryPoint(drop, &pt));
  EXPECT_EQ(pt.x, 8);
  EXPECT_EQ(pt.y, 7);
  DragFinish(drop);
  EnableWindow(top, FALSE);
  EXPECT_EQ(WmDropTarget(POINT{118, 117}), nullptr) << "behind a modal dialog";
  EnableWindow(top, TRUE);
  DragAcceptFiles(panel, FALSE);
  EXPECT_EQ(WmDropTarget(POINT{118, 117}), nullptr);
  (void)inner;
  DestroyWindow(top);
}

// A dialog template built by hand, as the resource compiler lays it out.
struct TemplateBuilder {
  std::vector<unsigned char> b;
  void W(WORD v) { b.push_back(static_cast<unsigned char>(v)); b.push_back(static_cast<unsigned char>(v >> 8)); }
  void D(DWORD v) { W(static_cast<WORD>(v)); W(static_cast<WORD>(v >> 16)); }
  void S(const char* s) { while (*s) W(static_cast<unsigned char>(*s++)); W(0); }
  void Align() { while (b.size() % 4) b.push_back(0); }
  void Header(WORD count) {
    D(DS_SETFONT | WS_POPUP | WS_CAPTION);
    D(0);
    W(count);
    W(0); W(0); W(200); W(100);
    W(0); W(0); S("Test");
    W(9); S("MS Shell Dlg");
  }
  void Item(DWORD style, WORD id, WORD atom, const char* text, short x = 0) {
    Align();
    D(style | WS_CHILD | WS_VISIBLE);
    D(0);
    W(static_cast<WORD>(x)); W(0); W(40); W(12);
    W(id);
    W(0xFFFF); W(atom);
    S(text);
    W(0);
  }
};

INT_PTR DlgProcNone(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(Kernel, DialogTabOrderGroupsAndButtons) {
  TemplateBuilder t;
  t.Header(7);
  t.Item(ES_LEFT | WS_TABSTOP | WS_BORDER, 10, 0x81, "");
  t.Item(BS_GROUPBOX | WS_GROUP, 11, 0x80, "grp");
  t.Item(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 12, 0x80, "&One");
  t.Item(BS_AUTORADIOBUTTON, 13, 0x80, "&Two");
  t.Item(BS_AUTORADIOBUTTON, 14, 0x80, "T&hree");
  t.Item(BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, IDOK, 0x80, "OK");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 0x80, "Cancel");
  HWND dlg = CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(t.b.data()), nullptr, DlgProcNone, 0);
  ASSERT_TRUE(dlg);
  ShowWindow(dlg, SW_SHOW);
  HWND edit = GetDlgItem(dlg, 10);
  EXPECT_EQ(GetFocus(), edit);
  drv.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 12));
  // Arrows walk the group and tick the auto radio buttons.
  drv.Key(VK_DOWN);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 13));
  EXPECT_EQ(WmTestDriver::Check(GetDlgItem(dlg, 13)), 1);
  drv.Key(VK_DOWN);
  drv.Key(VK_DOWN);  // wraps inside the group
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 12));
  EXPECT_EQ(WmTestDriver::Check(GetDlgItem(dlg, 12)), 1);
  EXPECT_EQ(WmTestDriver::Check(GetDlgItem(dlg, 13)), 0);
  drv.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
  drv.Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 12));
  // Mnemonic: Alt+H ticks the third radio.
  drv.Key('H', false, false, true);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 14));
  EXPECT_EQ(WmTestDriver::Check(GetDlgItem(dlg, 14)), 1);
  // Disabled controls are skipped.
  EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
  SetFocus(edit);
  drv.Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDCANCEL));
  DestroyWindow(dlg);
}

// A button disabled by its own click (it had the focus) hands the keyboard
// to the next control of its dialog, so the dialog's keys keep arriving
// (with nothing focused they would go to no control of it); a window that
// is not in a dialog leaves nothing with the focus.
TEST_F(Kernel, ADisabledFocusedControlHandsTheFocusOnInItsDialog) {
  TemplateBuilder t;
  t.Header(3);
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 20, 0x80, "Add");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 21, 0x80, "Take");
  t.Item(ES_LEFT | WS_TABSTOP | WS_BORDER, 22, 0x81, "");
  HWND dlg = CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(t.b.data()), nullptr, DlgProcNone, 0);
  ASSERT_TRUE(dlg);
  ShowWindow(dlg, SW_SHOW);
  HWND add = GetDlgItem(dlg, 20), take = GetDlgItem(dlg, 21);
  SetFocus(add);
  ASSERT_EQ(GetFocus(), add);
  EnableWindow(add, FALSE);
  EXPECT_EQ(GetFocus(), take);
  // The last usable control disabled: none is left to take it.
  EnableWindow(GetDlgItem(dlg, 22), FALSE);
  EnableWindow(take, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  DestroyWindow(dlg);
  // Outside a dialog the focus goes nowhere, as before.
  HWND top = CreateWindowEx(0, "WmTestLog", "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
  HWND a = CreateWindowEx(0, "WmTestLog", "a", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, top, nullptr, nullptr,
                          nullptr);
  CreateWindowEx(0, "WmTestLog", "b", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 60, 0, 50, 20, top, nullptr, nullptr, nullptr);
  SetFocus(a);
  EnableWindow(a, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  DestroyWindow(top);
}

INT_PTR ModalProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    EndDialog(dlg, LOWORD(wp) == IDOK ? 42 : 7);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Kernel, ModalDialogBoxEndsWithItsResult) {
  TemplateBuilder t;
  t.Header(2);
  t.Item(ES_LEFT | WS_TABSTOP, 10, 0x81, "");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 0x80, "OK");
  HWND owner = CreateWindowEx(0, "WmTestLog", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  bool ownerDisabled = false;
  drv.OnIdle([&] {
    ownerDisabled = !IsWindowEnabled(owner);
    drv.Type("12");
    WmInputKey(VK_RETURN, true);
    WmInputKey(VK_RETURN, false);
  });
  INT_PTR r = DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(t.b.data()), owner, ModalProc, 0);
  EXPECT_EQ(r, 42);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // Esc presses cancel.
  drv.OnIdle([&] { drv.Key(VK_ESCAPE); });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(t.b.data()), owner, ModalProc, 0), 7);
  DestroyWindow(owner);
}

INT_PTR FilledProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
  if (msg != WM_INITDIALOG) return FALSE;
  SetDlgItemText(dlg, 10, "preset");
  return TRUE;
}

// A dialog created hidden and shown afterwards (as the class library's
// modal dialogs are) has its first edit's text selected when it appears:
// what is typed replaces the preset text.
TEST_F(Kernel, AHiddenDialogShownLaterSelectsItsFirstEdit) {
  TemplateBuilder t;
  t.Header(2);
  t.Item(ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 10, 0x81, "");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 0x80, "OK");
  HWND dlg = CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(t.b.data()), nullptr, FilledProc, 0);
  ASSERT_TRUE(dlg);
  ShowWindow(dlg, SW_SHOWNORMAL);
  drv.Pump();
  HWND edit = GetDlgItem(dlg, 10);
  ASSERT_EQ(GetFocus(), edit);
  DWORD from = 1, to = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 6u);
  drv.Type("new");
  char text[32] = {};
  GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "new");
  DestroyWindow(dlg);
}

TEST_F(Kernel, SubclassChainPassesMessagesOn) {
  HWND h = CreateWindowEx(0, "WmTestLog", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  static WNDPROC s_old = nullptr;
  static int s_seen;
  s_seen = 0;
  s_old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(
      +[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER + 9) ++s_seen;
        return CallWindowProc(s_old, w, m, wp, lp);
      })));
  EXPECT_EQ(s_old, &LogProc);
  g_log.clear();
  SendMessage(h, WM_USER + 9, 0, 0);
  EXPECT_EQ(s_seen, 1);
  EXPECT_EQ(Of(h), (std::vector<UINT>{WM_USER + 9}));
  DestroyWindow(h);
}

TEST_F(Kernel, MenusAndAccelerators) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 100, "&Open");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING | MF_GRAYED, 101, "&Save");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(bar, 101, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
  CheckMenuItem(bar, 100, MF_CHECKED);
  EXPECT_TRUE(GetMenuState(file, 0, MF_BYPOSITION) & MF_CHECKED);
  HWND top = CreateWindowEx(0, "WmTestLog", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, bar, nullptr, nullptr);
  ACCEL a{FVIRTKEY | FCONTROL, 'O', 100};
  HACCEL acc = CreateAcceleratorTable(&a, 1);
  MSG m{top, WM_KEYDOWN, 'O', 0, 0, {0, 0}};
  g_log.clear();
  EXPECT_EQ(TranslateAccelerator(top, acc, &m), 0);  // Ctrl is up
  WmInputKey(VK_CONTROL, true);
  drv.Pump();
  EXPECT_EQ(TranslateAccelerator(top, acc, &m), 1);
  WmInputKey(VK_CONTROL, false);
  drv.Pump();
  bool cmd = false;
  for (auto& r : g_log)
    if (r.msg == WM_COMMAND && LOWORD(r.wp) == 100) cmd = true;
  EXPECT_TRUE(cmd);
  DestroyAcceleratorTable(acc);
  DestroyWindow(top);
  EXPECT_FALSE(IsMenu(bar));  // the window's menu goes with it
}

// The bar is drawn in the frame: putting it back (after a print preview took
// it away and drew over its place) must paint it again.
TEST_F(Kernel, MenuBarPutBackIsPaintedAgain) {
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 100, "&File");
  HWND top = CreateWindowEx(0, "WmTestLog", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, bar, nullptr, nullptr);
  auto ncPaints = [&] {
    drv.Pump();
    int n = 0;
    for (UINT m : Of(top)) n += m == WM_NCPAINT;
    g_log.clear();
    return n;
  };
  ncPaints();
  ASSERT_TRUE(SetMenu(top, nullptr));
  ncPaints();
  ASSERT_TRUE(SetMenu(top, bar));
  EXPECT_GE(ncPaints(), 1) << "SetMenu";
  ASSERT_TRUE(DrawMenuBar(top));
  EXPECT_GE(ncPaints(), 1) << "DrawMenuBar";
  ShowWindow(top, SW_HIDE);
  ncPaints();
  ASSERT_TRUE(DrawMenuBar(top));
  EXPECT_EQ(ncPaints(), 0) << "a hidden window paints nothing";
  DestroyWindow(top);
  EXPECT_FALSE(DrawMenuBar(top));
}

}  // namespace
