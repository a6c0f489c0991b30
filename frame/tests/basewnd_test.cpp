// The report screen base on a test frame: creation and its failure codes,
// the control table layout, key locks on every path, mnemonics in both
// input modes, the change broadcast, printing results, closing, and one
// reviewed snapshot of a screen with its bars and grid.
#include <frame/BaseWnd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

#include <ClFunctionBar.h>
#include <ClMsgMgr.h>
#include <ClTitleBarEx.h>
#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/wndtest.h>
#include <wlib/intermtrx.h>
#include "wm_testenv.h"
#include "wm_testwnd.h"

namespace {

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("FrameTest") {}
};
TestApp& App() {
  static TestApp app;
  return app;
}

class Frame : public CMDIFrameWnd {
 public:
  int closes = 0;
  HWND lastClosed = nullptr;
  long answer = 0;
  afx_msg LRESULT OnChildClose(WPARAM w, LPARAM) {
    ++closes;
    lastClosed = reinterpret_cast<HWND>(w);
    return answer;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Frame, CMDIFrameWnd)
  ON_MESSAGE(1374, OnChildClose)
END_MESSAGE_MAP()

char kHelp[] = "ヘルプ", kCond[] = "条件", kPrint[] = "印刷", kEnd[] = "終了", kNone[] = "";
char* gCaptions[12] = {kHelp, kNone, kNone, kNone, kNone, kNone, kCond, kPrint, kNone, kNone, kNone, kEnd};
char kName[] = "賞与金種表";

int g_screensDeleted = 0;

class Screen : public ClBaseWnd {
 public:
  ~Screen() override { ++g_screensDeleted; }
  long dataResult = 0;
  int mtrxResult = 1;
  int keys[12] = {};
  int reloads = 0;
  StDBUPDATEINFO masks = {{0, 0x10, 0x20, 0}};
  void Setup(char** captions = gCaptions) { SetBaseParam(0, captions, nullptr, 0, kName, &masks); }
  long CreateData() override { return dataResult; }
  long CreateCtrl() override {
    m_lFuncCode = 4050;
    StCTRLITEM items[] = {
        {0, 1, 0, 0, "表示順(&V)", 0, 0},
        {5, 1, 0, 10, "", 86, -53},
        {1, 2, 0, 30, "支給日", 0, 0},
        {2, 2, 0, 0, "部門", 0, 0},
        {10, 1, 1, 0, "退職者", 67, -65},
        {700, 1, 1, 8, "", 0, 0},
    };
    std::memcpy(m_CtrlItem, items, sizeof items);
    return ClBaseWnd::CreateCtrl();
  }
  int InitMtrx() override {
    static short fmt[3] = {1, 2, 2};
    static char t0[] = "社員番号", t1[] = "氏名", t2[] = "支給額";
    static char* titles[3] = {t0, t1, t2};
    if (!mtrxResult) return 0;
    return InitialMtrx(20, 1, 0, fmt, 3, titles, 0, 0, static_cast<short>(m_lMtrxTop), 0, 0, nullptr, -1, 0);
  }
  void ReloadData() override { ++reloads; }
  void OnF1Key() override { ++keys[0]; }
  void OnF7Key() override { ++keys[6]; }
  void OnF8Key() override { ++keys[7]; }
  using ClBaseWnd::SetCurSel;
  using ClBaseWnd::GetCurSel;
  using ClBaseWnd::GetCheck;
};

class PaperLink : public ClBasePrintLink {
 public:
  unsigned long flags = 0;
  void SetShoshikiFlag(unsigned long f) override { flags = f; }
  long GetPaperSizeString(CString& paper) override {
    paper = "Ｂ４";
    return 0;
  }
};

class BaseWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/wm_basewnd_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home_ = tmpl;
    setenv("WAGEMONT_HOME", home_.c_str(), 1);
    App();
    wp::InitDrawing();
    frame_ = new Frame;
    ASSERT_TRUE(frame_->CreateEx(0, nullptr, "Wagemont", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 700, nullptr,
                                 nullptr));
    App().m_pMainWnd = frame_;
  }
  void TearDown() override {
    ClBaseWnd::SetPrintLink(nullptr);
    frame_->DestroyWindow();
    App().m_pMainWnd = nullptr;
    drv_.Pump();
    std::system(("rm -rf " + home_).c_str());
  }
  Screen* Open(long dataResult = 0) {
    auto* s = new Screen;
    s->dataResult = dataResult;
    s->Setup();
    created_ = s->Create("賞与金種表", 0x40CF0000);
    if (created_) {
      s->ShowWindow(SW_SHOWMAXIMIZED);
      frame_->MDIActivate(s);
    }
    drv_.Pump();
    return created_ ? s : nullptr;
  }
  CRect CtrlRect(Screen* s, long id) {
    CRect r;
    s->GetCtrl(id)->GetWindowRect(&r);
    s->ScreenToClient(&r);
    return r;
  }
  WmTestDriver drv_;
  Frame* frame_ = nullptr;
  std::string home_;
  int created_ = 0;
};

TEST_F(BaseWndTest, CreationBuildsBarsKeysAndGrid) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  ClFunctionBar* bar = s->GetFunctionBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(::GetDlgCtrlID(bar->GetSafeHwnd()), 1100);
  EXPECT_EQ(::GetDlgCtrlID(s->GetTitleBar()->GetSafeHwnd()), 1127);
  EXPECT_TRUE(s->IsDispTitleBar());
  EXPECT_STREQ(s->GetTitleText(), "賞与金種表");
  EXPECT_STREQ(s->GetTitleBar()->Text(), "賞与金種表");
  for (int k = 0; k < 12; ++k) {
    bool shown = *gCaptions[k] != 0;
    EXPECT_EQ(s->IsKeyShown(k), shown ? 1 : 0) << k;
    EXPECT_EQ(bar->Shown(k), shown) << k;
    EXPECT_STREQ(bar->Caption(k), gCaptions[k]);
  }
  ASSERT_TRUE(s->GetMtrx());
  EXPECT_TRUE(::IsWindow(s->GetMtrx()->GetSafeHwnd()));
  EXPECT_EQ(s->GetScaleDlg(), nullptr);  // the progress dialog is gone
  EXPECT_TRUE(frame_->IsWindowEnabled());
  EXPECT_TRUE(drv_.MessageBoxes().empty());
}

TEST_F(BaseWndTest, FailedCreationShowsItsCodeAndReleasesTheMainWindow) {
  struct Case {
    long data;
    int mtrx;
    const char* text;
  } cases[] = {
      {-10100, 1, nullptr},
      {0, 0, "インターマトリクスの初期化に失敗しました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    size_t before = drv_.MessageBoxes().size();
    auto* s = new Screen;
    s->dataResult = c.data;
    s->mtrxResult = c.mtrx;
    s->Setup();
    g_screensDeleted = 0;
    EXPECT_EQ(s->Create("x", 0x40CF0000), 0);
    EXPECT_EQ(g_screensDeleted, 1);  // the failed window has deleted itself, once
    drv_.Pump();
    EXPECT_EQ(g_screensDeleted, 1);
    ASSERT_EQ(drv_.MessageBoxes().size(), before + 1);
    if (c.text) {
      EXPECT_NE(drv_.MessageBoxes().back().text.find(c.text), std::string::npos);
    } else {
      char expect[1024] = {};
      ClMsgMgr::Instance()->GetMsgString(-10100, expect, nullptr, 0);
      EXPECT_NE(drv_.MessageBoxes().back().text.find(std::string(expect).substr(0, 12)), std::string::npos);
    }
    EXPECT_TRUE(frame_->IsWindowEnabled());
  }
}

TEST_F(BaseWndTest, ControlTableLayout) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  const _SLOOKPARAMS& L = s->m_Look;
  const int w = static_cast<int>(L.cellWidth), h = static_cast<int>(L.cellHeight);
  CRect client;
  s->GetClientRect(&client);

  CRect st = CtrlRect(s, 0);  // width 0, "表示順(&V)" is 10 bytes
  EXPECT_EQ(st.Width(), 11 * w);
  EXPECT_EQ(st.left, L.leftMargin);
  if (s->GetCtrl(5)) {  // width 10 is 14 cells, 3 pixels higher
    CRect combo = CtrlRect(s, 5);
    EXPECT_EQ(combo.left, st.right);
    EXPECT_EQ(combo.top, st.top - 3);
    EXPECT_EQ(combo.Width(), 14 * w + 1);  // the list takes its rectangle inclusive
  }

  // Shown 2 sits at the right margin; two of them side by side leftwards.
  CRect r1 = CtrlRect(s, 1), r2 = CtrlRect(s, 2);
  EXPECT_EQ(r1.right, client.right - L.rightMargin);
  EXPECT_EQ(r1.Width(), 30 * w);
  EXPECT_EQ(r2.right, r1.left);
  EXPECT_EQ(r2.Width(), 5 * w);  // "部門" is 4 bytes
  EXPECT_EQ(r1.top, st.top);

  // The next line starts two cells and the line gap lower.
  CRect ed = CtrlRect(s, 700);
  EXPECT_EQ(ed.top, st.top + L.gapBetweenLines + 2 * w);
  EXPECT_EQ(ed.left, CtrlRect(s, 10).right);  // after the check box, as laid out by its window size

  // Resizing moves right-aligned controls and keeps the sizes of the others.
  frame_->MDIRestore(s);
  s->MoveWindow(0, 0, 900, 500);
  drv_.Pump();
  CRect client2;
  s->GetClientRect(&client2);
  EXPECT_EQ(CtrlRect(s, 1).right, client2.right - L.rightMargin);
  EXPECT_EQ(CtrlRect(s, 0), st);
  (void)h;
}

TEST_F(BaseWndTest, MinimumTrackingSize) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  MINMAXINFO mmi{};
  s->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 768);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 384);
}

TEST_F(BaseWndTest, LockedKeysDoNothingOnEveryPath) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  ClFunctionBar* bar = s->GetFunctionBar();
  // From the bar: a click on F7 runs it; locked, nothing.
  drv_.Click(bar->KeyWindow(6));
  drv_.Pump();
  EXPECT_EQ(s->keys[6], 1);
  bar->SetKeyLock(6, 1);
  s->OnKeyDownFunction(VK_F7, 0);
  s->SendMessage(1146, VK_F7);        // from the grid
  s->SendMessage(WM_COMMAND, 7031);   // from the right-click menu
  EXPECT_EQ(s->keys[6], 1);
  // The same key pressed in a drop-down list reaches the screen.
  s->SendMessage(1224, 5, VK_F7);
  EXPECT_EQ(s->keys[6], 2);
  bar->SetKeyLock(6, 0);
  s->SendMessage(1224, 5, VK_F7);
  EXPECT_EQ(s->keys[6], 3);
  s->OnKeyDownFunction(VK_F10, 0);  // F10 has no handler
  s->SendMessage(1224, 5, VK_F10);
  EXPECT_EQ(s->keys[9], 0);
}

// F12 closes the screen whatever its lock, from the bar, the grid or a list.
TEST_F(BaseWndTest, LockedF12StillCloses) {
  struct Case {
    const char* from;
    std::function<void(Screen*)> press;
  } cases[] = {
      {"bar", [](Screen* s) { s->OnKeyDownFunction(VK_F12, 0); }},
      {"grid", [](Screen* s) { s->SendMessage(1146, VK_F12); }},
      {"list", [](Screen* s) { s->SendMessage(1224, 5, VK_F12); }},
  };
  int closes = 0;
  for (const Case& c : cases) {
    Screen* s = Open();
    ASSERT_TRUE(s) << c.from;
    s->GetFunctionBar()->SetLockMask(1 << 11);
    HWND h = s->GetSafeHwnd();
    c.press(s);
    drv_.Pump();
    EXPECT_EQ(frame_->closes, ++closes) << c.from;
    EXPECT_EQ(frame_->lastClosed, h) << c.from;
    EXPECT_FALSE(::IsWindow(h)) << c.from;
  }
}

TEST_F(BaseWndTest, CloseTellsTheFrameAndClosesWhateverItAnswers) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  frame_->answer = -10100;
  HWND h = s->GetSafeHwnd();
  s->SendMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_EQ(frame_->closes, 1);
  EXPECT_EQ(frame_->lastClosed, h);
  EXPECT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_FALSE(::IsWindow(h));
}

TEST_F(BaseWndTest, MnemonicsInLetterAndKanaMode) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  struct Case {
    UINT ch;
    long id;
  } cases[] = {{'V', 5}, {'v', 5}, {0xCB, 5}, {'C', 10}, {'c', 10}, {0xBF, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    CWnd* ctl = s->GetCtrl(c.id);
    if (!ctl) continue;  // the control library has no such control in this build
    long before = s->GetCheck(10);
    EXPECT_EQ(s->SendMessage(WM_MENUCHAR, c.ch), 0x10000);
    drv_.Pump();
    if (c.id == 5) {
      EXPECT_EQ(::GetFocus(), ctl->GetSafeHwnd());
    } else {
      EXPECT_NE(s->GetCheck(10), before);
    }
  }
  // A static's mnemonic is passed over; an unknown letter is not taken.
  EXPECT_NE(s->SendMessage(WM_MENUCHAR, 'Q'), 0x10000);
}

TEST_F(BaseWndTest, ChangeBroadcast) {
  auto* a = Open();
  auto* b = Open();  // b is the active screen
  ASSERT_TRUE(a && b);
  ASSERT_EQ(frame_->MDIGetActive(), b);
  uint32_t match[3] = {0, 0x10, 0}, other[3] = {0x1, 0x1, 0x1};

  // The inactive screen reloads once, when it is next activated.
  a->SendMessage(1134, reinterpret_cast<WPARAM>(match));
  EXPECT_EQ(a->reloads, 0);
  EXPECT_TRUE(a->IsReloadPending());
  frame_->MDIActivate(a);
  drv_.Pump();
  EXPECT_EQ(a->reloads, 1);
  frame_->MDIActivate(b);
  frame_->MDIActivate(a);
  drv_.Pump();
  EXPECT_EQ(a->reloads, 1);

  // The active screen reloads only when 1245 armed it before the broadcast.
  a->SendMessage(1245);
  EXPECT_TRUE(a->IsUpdateArmed());
  a->SendMessage(1134, reinterpret_cast<WPARAM>(match));
  EXPECT_EQ(a->reloads, 2);
  EXPECT_FALSE(a->IsUpdateArmed());
  a->SendMessage(1134, reinterpret_cast<WPARAM>(match));
  EXPECT_EQ(a->reloads, 2) << "a broadcast without advance notice";
  EXPECT_FALSE(a->IsReloadPending());
  a->SendMessage(1245);
  a->SendMessage(1134, reinterpret_cast<WPARAM>(match));
  EXPECT_EQ(a->reloads, 3);

  // No common bit, or no record: disarmed, nothing reloaded.
  a->SendMessage(1245);
  a->SendMessage(1134, reinterpret_cast<WPARAM>(other));
  a->SendMessage(1134, 0);
  EXPECT_EQ(a->reloads, 3);
  EXPECT_FALSE(a->IsUpdateArmed());

  // After 1234 no screen reloads.
  a->SendMessage(1234);
  b->SendMessage(1234);
  a->SendMessage(1134, reinterpret_cast<WPARAM>(match));
  b->SendMessage(1134, reinterpret_cast<WPARAM>(match));
  frame_->MDIActivate(b);
  drv_.Pump();
  EXPECT_EQ(a->reloads, 3);
  EXPECT_EQ(b->reloads, 0);
}

TEST_F(BaseWndTest, PrintProtocol) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  // Without the print library the paper name is empty.
  s->SendMessage(1127, static_cast<WPARAM>(static_cast<UINT>(-10403)), 0);
  ASSERT_EQ(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(drv_.MessageBoxes()[0].text.find("選択されたプリンターではサイズの用紙"), std::string::npos);

  PaperLink link;
  ClBaseWnd::SetPrintLink(&link);
  s->SendMessage(1124);
  EXPECT_EQ(+link.flags, 0xFFFFFFFFul);
  s->SendMessage(1127, static_cast<WPARAM>(static_cast<UINT>(-10403)), 0);
  EXPECT_NE(drv_.MessageBoxes().back().text.find("Ｂ４サイズ"), std::string::npos);
  s->SendMessage(1127, static_cast<WPARAM>(static_cast<UINT>(-10405)), 0);
  EXPECT_EQ(drv_.MessageBoxes().size(), 3u);
  s->SendMessage(1127, 0, 0);
  EXPECT_EQ(s->keys[7], 0);
  s->SendMessage(1127, 0, 1);  // print dialog again
  EXPECT_EQ(s->keys[7], 1);
  EXPECT_EQ(drv_.MessageBoxes().size(), 3u);
}

// Every way of asking for printing: the bar, the grid, a drop-down list, the
// right-click menu and a reopened print dialog.
TEST_F(BaseWndTest, PrintCommandsWithoutThePrintLibrarySayItIsNotAvailable) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  const std::vector<std::function<void()>> paths = {
      [&] { s->OnKeyDownFunction(VK_F8, 0); },
      [&] { s->SendMessage(1146, VK_F8); },
      [&] { s->SendMessage(1224, 5, VK_F8); },
      [&] { s->SendMessage(WM_COMMAND, 7032); },
      [&] { s->SendMessage(1127, 0, 1); },
  };
  char expect[1024] = {};
  ASSERT_EQ(ClMsgMgr::Instance()->GetMsgString(ClBaseWnd::kPrintUnavailable, expect, nullptr, 0), 0);
  EXPECT_NE(std::string(expect).find("印刷機能が利用できない"), std::string::npos);
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(i);
    size_t before = drv_.MessageBoxes().size();
    paths[i]();
    ASSERT_EQ(drv_.MessageBoxes().size(), before + 1);
    EXPECT_NE(drv_.MessageBoxes().back().text.find(expect), std::string::npos);
    EXPECT_EQ(s->keys[7], 0);
  }
  // A locked F8 stays silent; with the library installed F8 prints.
  s->GetFunctionBar()->SetKeyLock(7, 1);
  size_t before = drv_.MessageBoxes().size();
  s->OnKeyDownFunction(VK_F8, 0);
  EXPECT_EQ(drv_.MessageBoxes().size(), before);
  s->GetFunctionBar()->SetKeyLock(7, 0);
  PaperLink link;
  ClBaseWnd::SetPrintLink(&link);
  for (const auto& path : paths) path();
  EXPECT_EQ(s->keys[7], static_cast<int>(paths.size()));
  EXPECT_EQ(drv_.MessageBoxes().size(), before);
}

// A screen may keep the bar's own background; by default the bar takes the
// look's screen background (white in the test look).
TEST_F(BaseWndTest, FunctionBarTakesTheLooksBackgroundUnlessTheScreenKeepsItsOwn) {
  struct Bare : ClScreenWnd {
    using ClScreenWnd::CreateFunctionBar;
  };
  const COLORREF own = ClFunctionBar().BackColor();
  ASSERT_NE(own, RGB(255, 255, 255));
  for (bool background : {true, false}) {
    SCOPED_TRACE(background);
    auto* s = new Bare;
    ASSERT_TRUE(s->Create(nullptr, "bar", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CMDIChildWnd::rectDefault, frame_));
    const char* captions[12] = {"ヘルプ"};
    ASSERT_EQ(s->CreateFunctionBar(captions, CRect(0, 0, 768, 40), background), 0);
    EXPECT_EQ(s->GetFunctionBar()->BackColor(), background ? RGB(255, 255, 255) : own);
    EXPECT_EQ(s->IsKeyShown(0), 1);
    EXPECT_EQ(s->IsKeyShown(1), 0);
    s->DestroyWindow();
    drv_.Pump();
  }
}

TEST_F(BaseWndTest, Snapshot) {
  Screen* s = Open();
  ASSERT_TRUE(s);
  wmtest::ExpectSnapshot(frame_->GetSafeHwnd(), "frame", "basewnd", 0.01);
}

}  // namespace
