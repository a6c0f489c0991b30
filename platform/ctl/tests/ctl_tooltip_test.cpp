// The tooltip control: tools fed by relayed mouse messages, the initial,
// autopop and reshow delays on the virtual clock, text callbacks, updates,
// activation, and its look.
#include <cstring>
#include <string>

#include "ctl_fixture.h"
#include "win/afxctl.h"

using namespace ctltest;

namespace {

// A window that relays its mouse messages to a tooltip and answers the
// tooltip's text requests from a script.
struct Target {
  static HWND& Tip() {
    static HWND h = nullptr;
    return h;
  }
  static std::string& Answer() {
    static std::string s;
    return s;
  }
  static std::vector<UINT_PTR>& Asked() {
    static std::vector<UINT_PTR> v;
    return v;
  }
  static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && Tip()) {
      MSG m{h, msg, wp, lp, 0, {0, 0}};
      SendMessage(Tip(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    if (msg == WM_NOTIFY) {
      auto* di = reinterpret_cast<NMTTDISPINFO*>(lp);
      if (di->hdr.code == TTN_NEEDTEXT) {
        Asked().push_back(di->hdr.idFrom);
        strncpy(di->szText, Answer().c_str(), sizeof di->szText - 1);
        return 0;
      }
    }
    return DefWindowProc(h, msg, wp, lp);
  }
  static HWND Create(HWND parent, int x, int y, int w, int h) {
    static bool reg = false;
    if (!reg) {
      WNDCLASS wc{};
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "TipTarget";
      RegisterClass(&wc);
      reg = true;
    }
    return CreateWindowEx(0, "TipTarget", "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr, nullptr, nullptr);
  }
};

class ToolTips : public ::testing::Test {
 protected:
  void SetUp() override {
    top = Host::Create(300, 200);
    target = Target::Create(top, 10, 10, 200, 100);
    tip = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                         top, nullptr, nullptr, nullptr);
    Target::Tip() = tip;
    Target::Answer().clear();
    Target::Asked().clear();
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 800);
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_RESHOW, 500);
  }
  void TearDown() override {
    Target::Tip() = nullptr;
    DestroyWindow(tip);
    DestroyWindow(top);
    drv.Pump();
  }
  // A rectangle tool of the target, in its client coordinates.
  void AddTool(UINT_PTR id, RECT r, LPSTR text) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = target;
    ti.uId = id;
    ti.rect = r;
    ti.lpszText = text;
    ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  }
  void MoveTo(int x, int y) {
    POINT p{x, y};
    ClientToScreen(target, &p);
    WmInputMouse(WM_MOUSEMOVE, p, 0);
    drv.Pump();
  }
  std::string Shown() {
    char buf[128] = {0};
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.lpszText = buf;
    if (!IsWindowVisible(tip) || !SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti))) return "";
    return std::to_string(ti.uId);
  }
  WmTestDriver drv;
  HWND top = nullptr, target = nullptr, tip = nullptr;
};

TEST_F(ToolTips, ShowsAfterRestPopsAfterAutopopAndComesBackOnlyAfterLeaving) {
  AddTool(1, RECT{0, 0, 100, 100}, const_cast<LPSTR>("支給日の説明"));
  AddTool(2, RECT{100, 0, 200, 100}, const_cast<LPSTR>("控除の説明"));
  HWND active = GetActiveWindow();
  MoveTo(20, 20);
  drv.Advance(700);
  EXPECT_FALSE(IsWindowVisible(tip));
  // Moving restarts the wait: the pointer must rest for the whole delay.
  MoveTo(22, 20);
  drv.Advance(700);
  EXPECT_FALSE(IsWindowVisible(tip));
  drv.Advance(150);
  EXPECT_EQ(Shown(), "1");
  EXPECT_EQ(GetActiveWindow(), active);  // never activated
  EXPECT_FALSE(GetWindowLong(tip, GWL_STYLE) & WS_CHILD);
  RECT r;
  GetWindowRect(tip, &r);
  POINT cur;
  GetCursorPos(&cur);
  EXPECT_EQ(r.left, cur.x);
  EXPECT_GT(r.top, cur.y);  // below the pointer
  // The next tool shows after the short reshow delay while a tip is up.
  MoveTo(150, 20);
  EXPECT_FALSE(IsWindowVisible(tip));
  drv.Advance(520);
  EXPECT_EQ(Shown(), "2");
  drv.Advance(30000);
  EXPECT_FALSE(IsWindowVisible(tip));
  MoveTo(152, 22);
  drv.Advance(1000);
  EXPECT_FALSE(IsWindowVisible(tip)) << "popped tips wait until the pointer leaves the tool";
  MoveTo(20, 20);
  drv.Advance(820);
  EXPECT_EQ(Shown(), "1");
  // A press puts it away; the pointer leaving the tools too.
  drv.Click(POINT{cur.x, cur.y});
  EXPECT_FALSE(IsWindowVisible(tip));
  MoveTo(20, 20);
  drv.Advance(820);
  EXPECT_EQ(Shown(), "1");
  MoveTo(210, 20);  // outside the target: no relay, the leave check hides it
  POINT out{0, 0};
  ClientToScreen(top, &out);
  WmInputMouse(WM_MOUSEMOVE, out, 0);
  drv.Advance(150);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTips, CallbackTextIsAskedWhenShownAndEmptyShowsNothing) {
  AddTool(7, RECT{0, 0, 200, 100}, LPSTR_TEXTCALLBACK);
  MoveTo(30, 30);
  drv.Advance(820);
  ASSERT_EQ(Target::Asked().size(), 1u);
  EXPECT_EQ(Target::Asked()[0], 7u);
  EXPECT_FALSE(IsWindowVisible(tip));
  Target::Answer() = "氏名が長すぎて表示できません";
  MoveTo(250, 30);  // off the tool, then back
  MoveTo(31, 30);
  drv.Advance(820);
  EXPECT_EQ(Shown(), "7");
  RECT r;
  GetWindowRect(tip, &r);
  int wide = r.right - r.left;
  // A fixed text of the tool replaces the callback; the tip follows it.
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = target;
  ti.uId = 7;
  ti.lpszText = const_cast<LPSTR>("短い");
  SendMessage(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
  GetWindowRect(tip, &r);
  EXPECT_LT(r.right - r.left, wide);
  char buf[80] = {0};
  ti.lpszText = buf;
  SendMessage(tip, TTM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(buf, "短い");
  EXPECT_EQ(Target::Asked().size(), 2u);
  // An empty text takes the tip away.
  ti.lpszText = const_cast<LPSTR>("");
  SendMessage(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTips, DeactivatedShowsNothingAndDelaysFollowTheAutomaticValue) {
  AddTool(1, RECT{0, 0, 200, 100}, const_cast<LPSTR>("ヒント"));
  SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
  MoveTo(30, 30);
  drv.Advance(1000);
  EXPECT_FALSE(IsWindowVisible(tip));
  SendMessage(tip, TTM_ACTIVATE, TRUE, 0);
  MoveTo(31, 30);
  drv.Advance(820);
  EXPECT_EQ(Shown(), "1");
  SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(tip));

  SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 400);
  EXPECT_EQ(SendMessage(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 400);
  EXPECT_EQ(SendMessage(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 4000);
  EXPECT_EQ(SendMessage(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 80);
  SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
  int dbl = static_cast<int>(GetDoubleClickTime());
  EXPECT_EQ(SendMessage(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), dbl);
  EXPECT_EQ(SendMessage(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), dbl * 10);
}

TEST_F(ToolTips, WindowToolThroughTheFrameworkClassAndDelete) {
  CToolTipCtrl ctl;
  CWnd* host = CWnd::FromHandle(top);
  ASSERT_TRUE(ctl.Create(host, TTS_ALWAYSTIP));
  CWnd* wnd = CWnd::FromHandle(target);
  ASSERT_TRUE(ctl.AddTool(wnd, "社員番号を入力します"));
  EXPECT_EQ(ctl.GetToolCount(), 1);
  CString s;
  ctl.GetText(s, wnd);
  EXPECT_STREQ(s.GetString(), "社員番号を入力します");
  Target::Tip() = ctl.GetSafeHwnd();
  MoveTo(5, 5);
  drv.Advance(GetDoubleClickTime() + 10);
  EXPECT_TRUE(IsWindowVisible(ctl.GetSafeHwnd()));
  ctl.DelTool(wnd);
  EXPECT_EQ(ctl.GetToolCount(), 0);
  EXPECT_FALSE(IsWindowVisible(ctl.GetSafeHwnd()));
  Target::Tip() = tip;
  ctl.DestroyWindow();
}

TEST_F(ToolTips, Look) {
  AddTool(1, RECT{0, 0, 200, 100}, const_cast<LPSTR>("源泉徴収税額 1,234,567円"));
  MoveTo(30, 30);
  drv.Advance(820);
  ASSERT_TRUE(IsWindowVisible(tip));
  ExpectSnapshot(tip, "tooltip");
}

}  // namespace
