// Saved screens: KRWST rows are written for the screens the exit closes,
// never for one closed during the run, and the next start reopens them
// with their placements.
#include <map>
#include <vector>

#include "AppFixture.h"
#include "AppStart.h"
#include "CChildWinInfo.h"
#include "ClInitiator.h"
#include "TblRecords.h"
#include "_CSysUser.h"
#include "MainFrm.h"

namespace {
// A screen as the openers make them: registered under its code, telling
// the frame when it closes.
class CountedScreen : public CMDIChildWnd {
 public:
  explicit CountedScreen(long code) : m_code(code) {}
  long m_code;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      ClMainFrame* frame = AppMainFrame();
      frame->SendMessage(WMF_SCREEN_CLOSING, reinterpret_cast<WPARAM>(m_hWnd), 0);
      frame->Registry()->SetWindowClassPnt(static_cast<short>(m_code), nullptr, 0);
      DestroyWindow();
      return 0;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override { delete this; }
};

struct Opened {
  long code;
  bool placed;
  RECT rect;
};

void InstallOpener(std::vector<Opened>* log) {
  ClMainFrame::SetOpener([log](ClMainFrame* frame, long code, const WINDOWPLACEMENT* wp) -> long {
    auto* s = new CountedScreen(code);
    if (!s->Create(nullptr, "screen", WS_CHILD | WS_OVERLAPPEDWINDOW, RECT{10, 10, 300, 200}, frame)) return -1;
    frame->Registry()->SetWindowClassPnt(static_cast<short>(code), s, 0);
    frame->PlaceOpenedScreen(s, wp, 0);
    if (log) log->push_back({code, wp != nullptr, wp ? wp->rcNormalPosition : RECT{}});
    return 0;
  });
}

HWND ScreenOf(ClMainFrame* frame, long code) {
  CMDIChildWnd* w = frame->Registry()->GetWindowClassPnt(static_cast<short>(code));
  return w ? w->GetSafeHwnd() : nullptr;
}
}  // namespace

TEST_F(AppTest, SavedScreensAreTheOnesTheExitClosesAndReopenAtNextStart) {
  WmTestDriver driver;
  const RECT where{40, 30, 420, 330};
  {
    ClZAMApp app;
    ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
    ClMainFrame* frame = AppMainFrame();
    InstallOpener(nullptr);
    for (long code : {1100L, 2100L}) ASSERT_EQ(frame->SendMessage(WMF_OPEN_CODE, static_cast<WPARAM>(code)), 0);
    ASSERT_NE(ScreenOf(frame, 1100), nullptr);
    ASSERT_NE(ScreenOf(frame, 2100), nullptr);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ::GetWindowPlacement(ScreenOf(frame, 1100), &wp);
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = where;
    ::SetWindowPlacement(ScreenOf(frame, 1100), &wp);
    // Closed by the user during the run: no row.
    ::SendMessage(ScreenOf(frame, 2100), WM_CLOSE, 0, 0);
    driver.Pump();
    StKRWSTROW* rows = nullptr;
    long n = -1;
    ASSERT_EQ(frame->ReadSavedScreens(&rows, &n), 0) << Detail();
    EXPECT_EQ(n, 0);
    std::free(rows);
    frame->SendMessage(WM_CLOSE);
    driver.Pump();
    app.ExitInstance();
  }
  std::vector<Opened> opened;
  {
    ClZAMApp app;
    InstallOpener(&opened);
    ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
    ClMainFrame* frame = AppMainFrame();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(+opened[0].code, 1100);
    EXPECT_TRUE(opened[0].placed);
    EXPECT_EQ(opened[0].rect.left, where.left);
    EXPECT_EQ(opened[0].rect.bottom, where.bottom);
    // Closing the frame again rewrites the row through the same key.
    frame->SendMessage(WM_CLOSE);
    driver.Pump();
    app.ExitInstance();
  }
  ClMainFrame::SetOpener(nullptr);
}

TEST_F(AppTest, RestorePlacementSettingSavesEveryScreenInClosingOrder) {
  WmTestDriver driver;
  {
    ClZAMApp app;
    ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
    ClMainFrame* frame = AppMainFrame();
    _CSysUser* user = ClInitiator::Instance()->GetUser();
    ASSERT_NE(user, nullptr);
    StKKANINFO env{};
    user->GetUserEnv(&env);
    env.Value6 = 1;
    ASSERT_EQ(user->SetUserEnv(&env), 0) << Detail();
    InstallOpener(nullptr);
    for (long code : {2100L, 1100L}) ASSERT_EQ(frame->SendMessage(WMF_OPEN_CODE, static_cast<WPARAM>(code)), 0);
    frame->SendMessage(WM_CLOSE);
    driver.Pump();
    app.ExitInstance();
  }
  std::vector<Opened> opened;
  ClZAMApp app;
  InstallOpener(&opened);
  ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
  ClMainFrame* frame = AppMainFrame();
  StKRWSTROW* rows = nullptr;
  long n = 0;
  ASSERT_EQ(frame->ReadSavedScreens(&rows, &n), 0) << Detail();
  ASSERT_EQ(n, 2);
  // The active screen closes first; the numbers count up from 1.
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+rows[0].code, 1100);
  EXPECT_EQ(+rows[0].sequence, 1);
  EXPECT_EQ(+rows[1].code, 2100);
  EXPECT_EQ(+rows[1].sequence, 2);
  std::free(rows);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(+opened[0].code, 1100);
  EXPECT_EQ(+opened[1].code, 2100);
  frame->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
  ClMainFrame::SetOpener(nullptr);
}

#include <frame/BaseWnd.h>

namespace {
// The least screen built on the report-screen base, registered as the
// openers do and unregistered when it goes.
class BaseScreen : public ClBaseWnd {
 public:
  BaseScreen(long code, char** captions, char* name, StDBUPDATEINFO* masks) : m_code(code) {
    SetBaseParam(0, captions, nullptr, 0, name, masks);
  }
  ~BaseScreen() override {
    if (ClMainFrame* frame = AppMainFrame()) frame->Registry()->SetWindowClassPnt(static_cast<short>(m_code), nullptr, 0);
  }
  long m_code;
};
}  // namespace

// A screen of the report-screen base closes under the real frame without a
// message: the frame knows it by the window handle it sends.
TEST_F(AppTest, BaseScreenClosesUnderTheFrameWithoutAMessage) {
  WmTestDriver driver;
  ClZAMApp app;
  ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
  ClMainFrame* frame = AppMainFrame();
  static char kEnd[] = "終了", kNone[] = "", kName[] = "基底画面";
  static char* captions[12] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kEnd};
  static StDBUPDATEINFO masks{};
  ClMainFrame::SetOpener([](ClMainFrame* f, long code, const WINDOWPLACEMENT* wp) -> long {
    auto* s = new BaseScreen(code, captions, kName, &masks);
    if (!s->Create(kName, 0x40CF0000)) return -1;
    f->Registry()->SetWindowClassPnt(static_cast<short>(code), s, 0);
    f->PlaceOpenedScreen(s, wp, 0);
    return 0;
  });
  ASSERT_EQ(frame->SendMessage(WMF_OPEN_CODE, 2100), 0);
  driver.Pump();
  HWND screen = ScreenOf(frame, 2100);
  ASSERT_NE(screen, nullptr);
  const size_t boxes = driver.MessageBoxes().size();
  ::SendMessage(screen, WM_CLOSE, 0, 0);
  driver.Pump();
  EXPECT_FALSE(::IsWindow(screen));
  EXPECT_EQ(driver.MessageBoxes().size(), boxes) << driver.MessageBoxes().back().text;
  frame->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
  ClMainFrame::SetOpener(nullptr);
}

// The letters of a maximised screen reach the frame through its menu bar:
// the frame hands them to the screen, unless a print preview is open.
TEST_F(AppTest, AMaximisedScreenGetsItsAltLettersFromTheFrame) {
  WmTestDriver driver;
  ClZAMApp app;
  ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
  ClMainFrame* frame = AppMainFrame();
  struct LetterScreen : CMDIChildWnd {
    std::vector<UINT> letters;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == WM_MENUCHAR) {
        letters.push_back(LOWORD(w));
        return MAKELRESULT(0, MNC_CLOSE);
      }
      return CMDIChildWnd::WindowProc(m, w, l);
    }
  };
  auto* s = new LetterScreen;
  ASSERT_TRUE(s->Create(nullptr, "screen", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{10, 10, 300, 200}, frame));
  frame->MDIActivate(s);
  const LPARAM bar = reinterpret_cast<LPARAM>(::GetMenu(frame->m_hWnd));
  EXPECT_EQ(frame->SendMessage(WM_MENUCHAR, 'q', bar), 0) << "a screen that is not maximised has its own";
  EXPECT_TRUE(s->letters.empty());
  frame->MDIMaximize(s);
  EXPECT_EQ(frame->SendMessage(WM_MENUCHAR, 'q', bar), MAKELRESULT(0, MNC_CLOSE));
  EXPECT_EQ(s->letters, std::vector<UINT>{'q'});
  frame->SendMessage(WMF_PREVIEW, 1);
  frame->SendMessage(WM_MENUCHAR, 'q', bar);
  EXPECT_EQ(s->letters.size(), 1u) << "forwarded while a preview was open";
  frame->SendMessage(WMF_PREVIEW, 0);
  frame->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
}

// 1374 names the closing screen by its handle: the frame takes the screen's
// own object from the permanent map and never makes a wrapper for a handle
// without one (such a handle, or none, is refused and nothing is saved).
TEST_F(AppTest, AClosingScreenIsFoundOnlyThroughThePermanentMap) {
  WmTestDriver driver;
  ClZAMApp app;
  ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
  ClMainFrame* frame = AppMainFrame();
  InstallOpener(nullptr);
  ASSERT_EQ(frame->SendMessage(WMF_OPEN_CODE, 2100), 0);
  HWND screen = ScreenOf(frame, 2100);
  ASSERT_NE(screen, nullptr);
  HWND raw = ::CreateWindowEx(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, screen, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  ASSERT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  static int made = 0;
  // Whether a wrapper of `h` is left over: one made now, when none is.
  auto wrapped = [](HWND h) {
    made = 0;
    CWnd::FromHandleOf(h, [] { return ++made, new CWnd; }, [](CWnd*) { return true; });
    return made == 0;
  };
  const struct {
    HWND handle;
    LRESULT want;
  } cases[] = {{screen, 0}, {raw, -10007}, {nullptr, -10007}};
  for (const auto& c : cases) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(c.handle));
    EXPECT_EQ(frame->SendMessage(WMF_SCREEN_CLOSING, reinterpret_cast<WPARAM>(c.handle), 0), c.want);
    if (c.handle == raw) EXPECT_FALSE(wrapped(raw)) << "a wrapper was made for a handle without an object";
  }
  ::DestroyWindow(raw);
  frame->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
  ClMainFrame::SetOpener(nullptr);
}
