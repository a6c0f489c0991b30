// The screen base's hooks on a bare screen of its own (no grid, no control
// table): the bar's keys and keys pressed in children, the detail dialog's
// parent found from the print dialog's handle, which change concerns the
// screen and a reload that asks to be tried again, and the end of a print
// job through the screen's own error display; a function key after a
// click on one of the screen's buttons.
#include <frame/ScreenWnd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include <ClFunctionBar.h>
#include <gdi/window.h>
#include <win/afxctl.h>
#include <win/wndtest.h>
#include "wm_testenv.h"

namespace screenwnd_test {

const char* const kCaptions[12] = {"ヘルプ", "", "", "", "検索", "", "", "印刷", "", "", "", "終了"};

class Screen : public ClScreenWnd {
 public:
  std::vector<UINT> keys;
  int reloads = 0;
  bool concerns = true;
  bool retry = false;  // ReloadData asks to be tried again
  CWnd* detailParent = nullptr;
  LPARAM detailArg = 0;
  int again = 0;
  std::vector<std::pair<long, std::string>> errors;

  int Open(CMDIFrameWnd* frame) {
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), nullptr);
    if (!CMDIChildWnd::Create(cls, "画面", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, rectDefault, frame, nullptr))
      return 0;
    return CreateFunctionBar(kCaptions, CRect(0, 0, 768, 40)) == 0 ? 1 : 0;
  }
  void OnFunctionKey(UINT key) override { keys.push_back(key); }
  bool ChangeConcerns(const uint32_t*) const override { return concerns; }
  void ReloadData() override {
    ++reloads;
    if (retry) m_bReload = 1;
  }
  long ShowPrintDetail(CWnd* parent, LPARAM l) override {
    detailParent = parent;
    detailArg = l;
    return 7;
  }
  void PrintAgain() override { ++again; }
  void ShowBaseError(long code, const char* paper) override { errors.emplace_back(code, paper ? paper : "-"); }
  using ClScreenWnd::RouteFunctionKey;
};

class PaperLink : public ClBasePrintLink {
 public:
  void SetShoshikiFlag(unsigned long) override {}
  long GetPaperSizeString(CString& paper) override {
    paper = "Ａ３";
    return 0;
  }
};

class ScreenWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/wm_screenwnd_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home_ = tmpl;
    setenv("WAGEMONT_HOME", home_.c_str(), 1);
    if (!AfxGetApp()) {
      static CWinApp app("ScreenWndTest");
    }
    wp::InitDrawing();
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(frame_->CreateEx(0, nullptr, "Wagemont", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 700, nullptr,
                                 nullptr));
    AfxGetApp()->m_pMainWnd = frame_;
  }
  void TearDown() override {
    ClScreenWnd::SetPrintLink(nullptr);
    frame_->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    drv_.Pump();
    std::system(("rm -rf " + home_).c_str());
  }
  Screen* Open() {
    auto* s = new Screen;
    if (!s->Open(frame_)) return nullptr;
    frame_->MDIActivate(s);
    drv_.Pump();
    return s;
  }
  WmTestDriver drv_;
  CMDIFrameWnd* frame_ = nullptr;
  std::string home_;
};

TEST_F(ScreenWndTest, AFunctionKeyReachesTheHookFromTheBarAndFromTheScreensChildrenOnly) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  ClFunctionBar* bar = s->GetFunctionBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(::GetDlgCtrlID(bar->GetSafeHwnd()), 1100);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(s->IsKeyShown(k), *kCaptions[k] ? 1 : 0) << k;
  drv_.Click(bar->KeyWindow(4));
  drv_.Pump();
  EXPECT_EQ(s->keys, std::vector<UINT>{VK_F5}) << "the bar's 検索";
  s->keys.clear();

  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  const struct {
    HWND hwnd;
    UINT message;
    WPARAM key;
    bool routed;
  } cases[] = {
      {bar->GetSafeHwnd(), WM_KEYDOWN, VK_F8, true},
      {s->m_hWnd, WM_KEYDOWN, VK_F12, true},
      {bar->GetSafeHwnd(), WM_KEYDOWN, 'A', false},
      {bar->GetSafeHwnd(), WM_KEYUP, VK_F8, false},
      {other.m_hWnd, WM_KEYDOWN, VK_F8, false},  // not the screen's
  };
  for (const auto& c : cases) {
    s->keys.clear();
    MSG m{c.hwnd, c.message, c.key, 0, 0, {}};
    EXPECT_EQ(s->RouteFunctionKey(&m), c.routed) << c.key;
    EXPECT_EQ(s->keys, c.routed ? std::vector<UINT>{static_cast<UINT>(c.key)} : std::vector<UINT>{}) << c.key;
  }
  other.DestroyWindow();
}

// A click leaves the focus on the screen's own button or check box, which
// have no use for a function key: the key reaches the screen as the bar's
// would. An edit of the screen keeps its keys (its owner decides), and so
// does a control of a window inside the screen.
TEST_F(ScreenWndTest, AFunctionKeyAfterAClickOnTheScreensButtonReachesTheScreen) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  CButton push, check;
  CEdit edit;
  CWnd panel;
  CButton inner;
  ASSERT_TRUE(push.Create("→", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 60, 60, 80), s, 600));
  ASSERT_TRUE(check.Create("自動", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(70, 60, 160, 80), s, 10));
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(170, 60, 260, 80), s, 700));
  ASSERT_TRUE(panel.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(270, 60, 400, 120), s, 701));
  ASSERT_TRUE(inner.Create("内", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 20), &panel, 702));
  drv_.Pump();
  const struct {
    CWnd* clicked;
    UINT key;
    bool heard;
  } cases[] = {
      {&push, VK_F12, true}, {&push, VK_F5, true}, {&check, VK_F12, true}, {&edit, VK_F12, false},
      {&inner, VK_F12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::GetDlgCtrlID(c.clicked->m_hWnd));
    s->keys.clear();
    drv_.Click(c.clicked->m_hWnd);
    drv_.Pump();
    ASSERT_EQ(::GetFocus(), c.clicked->m_hWnd) << "the click left the focus on the control";
    drv_.Key(c.key);
    drv_.Pump();
    EXPECT_EQ(s->keys, c.heard ? std::vector<UINT>{c.key} : std::vector<UINT>{});
  }
  s->keys.clear();
  s->SetFocus();
  drv_.Pump();
  drv_.Key(VK_F8);
  drv_.Pump();
  EXPECT_EQ(s->keys, std::vector<UINT>{VK_F8}) << "the screen itself";
}

// The print manager names its dialog by handle: the dialog's own object
// from the permanent map, or the screen where the handle has none.
TEST_F(ScreenWndTest, TheDetailDialogOpensOverThePrintDialogItsHandleNames) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, "STATIC", "印刷", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  HWND raw = ::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  ASSERT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  const struct {
    HWND handle;
    CWnd* parent;
  } cases[] = {{dialog.m_hWnd, &dialog}, {raw, s}, {nullptr, s}};
  for (const auto& c : cases) {
    s->detailParent = nullptr;
    EXPECT_EQ(s->SendMessage(1128, reinterpret_cast<WPARAM>(c.handle), 2), 7);
    EXPECT_EQ(s->detailParent, c.parent);
    EXPECT_EQ(s->detailArg, 2);
  }
  ::DestroyWindow(raw);
  dialog.DestroyWindow();
}

TEST_F(ScreenWndTest, TheScreenSaysWhichChangeConcernsItAndAFailedReloadIsTriedAtTheNextActivation) {
  Screen* a = Open();
  Screen* b = Open();
  ASSERT_TRUE(a && b);
  frame_->MDIActivate(a);
  // The active screen: announced and concerning, it reloads at once.
  a->concerns = false;
  a->SendMessage(1245);
  a->SendMessage(1134);
  EXPECT_EQ(a->reloads, 0);
  EXPECT_EQ(a->IsUpdateArmed(), 0) << "a broadcast that does not concern it disarms it";
  a->concerns = true;
  a->SendMessage(1245);
  a->SendMessage(1134);  // no masks: the screen's hook alone decides
  EXPECT_EQ(a->reloads, 1);
  // The inactive one waits for its activation, and again while its reload asks to.
  b->retry = true;
  b->SendMessage(1134);
  EXPECT_EQ(b->IsReloadPending(), 1);
  EXPECT_EQ(b->reloads, 0);
  frame_->MDIActivate(b);
  EXPECT_EQ(b->reloads, 1);
  EXPECT_EQ(b->IsReloadPending(), 1);
  b->retry = false;
  frame_->MDIActivate(a);
  frame_->MDIActivate(b);
  EXPECT_EQ(b->reloads, 2);
  EXPECT_EQ(b->IsReloadPending(), 0);
  frame_->MDIActivate(a);
  frame_->MDIActivate(b);
  EXPECT_EQ(b->reloads, 2);
  // While the program closes nothing reloads.
  frame_->MDIActivate(a);
  b->SendMessage(1134);
  b->SendMessage(1234);
  frame_->MDIActivate(b);
  EXPECT_EQ(b->reloads, 2);
  EXPECT_EQ(b->IsClosing(), 1);
}

TEST_F(ScreenWndTest, APrintJobsEndShowsItsErrorThroughTheScreenOrAsksForTheDialogAgain) {
  PaperLink link;
  ClScreenWnd::SetPrintLink(&link);
  Screen* s = Open();
  ASSERT_TRUE(s);
  const struct {
    long error;
    LPARAM again;
    long shown;         // 0: nothing shown
    const char* paper;  // "-": no paper name
    int asked;
  } cases[] = {
      {-10403, 1, -10403, "Ａ３", 0},
      {-10450, 1, -10450, "-", 0},
      {0, 1, 0, "", 1},
      {0, 0, 0, "", 0},
  };
  for (const auto& c : cases) {
    s->errors.clear();
    s->again = 0;
    s->SendMessage(1127, static_cast<WPARAM>(static_cast<uint32_t>(c.error)), c.again);
    if (c.shown) {
      ASSERT_EQ(s->errors.size(), 1u) << c.error;
      EXPECT_EQ(s->errors[0].first, c.shown);
      EXPECT_EQ(s->errors[0].second, c.paper);
    } else {
      EXPECT_TRUE(s->errors.empty()) << c.error;
    }
    EXPECT_EQ(s->again, c.asked) << c.error;
  }
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << "every error went through the screen's hook";
}

}  // namespace screenwnd_test
