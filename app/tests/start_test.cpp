// Start-up: the log's trimming, the single-instance mark, the steps on a
// fresh data root and on one with a company.
#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "ClSplash.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "AppStart.h"
#include "ClZAMApp.h"
#include "MainFrm.h"
#include "_CLoginMgr.h"
#include "win/privatefile.h"
#include "win/wnddrv.h"

namespace {
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
const char kBanner[] =
    "================================================================\n 起動処理①    2024年01月01日 09:00:00\n"
    "================================================================\n";
}  // namespace

TEST_F(AppTest, TrimStartLogCases) {
  const std::string path = "C:\\ProgramData\\Wagemont\\Log\\ZAM2500Start.log";
  struct Case {
    const char* name;
    std::string before;
    int rc;
    std::string after;
  } cases[] = {
      {"completed start is cut after its banner", std::string(kBanner) + "OK :a\nOK :起動処理完了\n", 1, kBanner},
      {"failed start is kept whole", std::string(kBanner) + "NG :a\n", 1, std::string(kBanner) + "NG :a\n"},
      {"older banners stay, the last one is cut",
       std::string(kBanner) + "NG :x\n" + kBanner + "OK :起動処理完了\n", 1, std::string(kBanner) + "NG :x\n" + kBanner},
  };
  for (const Case& c : cases) {
    Write(StartLog(), c.before);
    EXPECT_EQ(ClZAMApp::TrimStartLog(path.c_str()), c.rc) << c.name;
    EXPECT_EQ(Read(StartLog()), c.after) << c.name;
  }
  fs::remove(StartLog());
  EXPECT_EQ(ClZAMApp::TrimStartLog(path.c_str()), 0) << "no log";
  EXPECT_FALSE(fs::exists(StartLog()));
}

// The trimmed log is put in place by the one writer: a run killed before
// the rename leaves the log whole and a temporary that the next start's
// clean-up removes; a rename that fails leaves the log and no temporary.
TEST_F(AppTest, TrimStartLogKilledOrFailedKeepsTheLogWhole) {
  const std::string path = "C:\\ProgramData\\Wagemont\\Log\\ZAM2500Start.log";
  const std::string whole = std::string(kBanner) + "OK :a\nOK :起動処理完了\n";
  const fs::path folder = StartLog().parent_path();
  auto names = [&] {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  };
  Write(StartLog(), whole);
  const pid_t pid = fork();
  if (pid == 0) {
    wp::detail::g_beforeRename = [](const std::string&) { _exit(0); };  // the kill
    ClZAMApp::TrimStartLog(path.c_str());
    _exit(1);
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the child was not stopped before the rename";
  EXPECT_EQ(Read(StartLog()), whole);
  EXPECT_EQ(names().size(), 2u) << "the log and the dead run's temporary";
  EXPECT_EQ(wp::RemoveStaleTemporaries(), 1);
  EXPECT_EQ(names(), std::set<std::string>{"ZAM2500Start.log"});

  // The log's name taken by a folder with a file in it as the rename comes:
  // the rename fails.
  static fs::path s_log;
  s_log = StartLog();
  wp::detail::g_beforeRename = [](const std::string&) {
    fs::rename(s_log, s_log.string() + ".kept");
    fs::create_directories(s_log / "x");
  };
  EXPECT_EQ(ClZAMApp::TrimStartLog(path.c_str()), 0);
  wp::detail::g_beforeRename = nullptr;
  EXPECT_EQ(names(), (std::set<std::string>{"ZAM2500Start.log", "ZAM2500Start.log.kept"})) << "no temporary";
  EXPECT_EQ(Read(StartLog().string() + ".kept"), whole);
  EXPECT_TRUE(fs::is_directory(StartLog()));
  fs::remove_all(StartLog());
  fs::remove(StartLog().string() + ".kept");
}

TEST_F(AppTest, SecondInstanceIsRefusedWith10700) {
  WmTestDriver driver;
  ClZAMApp first;
  ASSERT_EQ(first.CheckInstanceMark(), 0);
  ASSERT_EQ(first.CreateInstanceMark(), 1);
  EXPECT_EQ(first.CheckInstanceMark(), 1);
  {
    ClZAMApp second;
    EXPECT_FALSE(second.InitInstance());
  }
  ASSERT_FALSE(driver.MessageBoxes().empty());
  EXPECT_NE(driver.MessageBoxes().back().text.find("すでに起動されているか"), std::string::npos);
  // No "NG" line for a refused second copy.
  EXPECT_EQ(Read(StartLog()).find("NG :インスタンスマーク"), std::string::npos);
  first.ReleaseInstanceMark();
  EXPECT_EQ(first.CheckInstanceMark(), 0);
}

TEST_F(AppTest, FreshDataRootCreatesCompanyAndReachesFrame) {
  WmTestDriver driver;
  long number = 0;
  {
    ClZAMApp app;
    // The new-data dialog takes its defaults; the exit notice is answered.
    WmSetIdleHook([](void*) {
      HWND a = ::GetActiveWindow();
      if (!a || !(::GetWindowLong(a, GWL_STYLE) & WS_POPUP)) return false;
      for (int id : {IDOK, IDC_END_OK})
        if (::GetDlgItem(a, id)) {
          ::PostMessage(a, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
          return true;
        }
      return false;
    }, nullptr);
    ASSERT_TRUE(app.InitInstance()) << Detail();
    driver.Pump();
    _CLoginMgr::Instance()->GetCurrentData(&number);
    EXPECT_EQ(number, 1) << Detail();
    ClMainFrame* frame = AppMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(::SendMessage(frame->MonthCombo(), CB_GETCOUNT, 0, 0), 0);
    // The title names the company; once a second company bears its name,
    // the open one's number tells them apart.
    auto title = [&] {
      char t[512] = {};
      ::GetWindowTextA(frame->m_hWnd, t, sizeof t);
      return std::string(t);
    };
    const std::string name = frame->CompanyName();
    ASSERT_FALSE(name.empty());
    EXPECT_NE(title().find(name), std::string::npos) << title();
    EXPECT_EQ(title().find("（001）"), std::string::npos) << title();
    long second = 0;
    ASSERT_EQ(ClInitiator::Instance()->CreateCompany(name.c_str(), 202604, 25, &second), 0) << Detail();
    long open = 0;
    _CLoginMgr::Instance()->GetCurrentData(&open);
    char number[16];
    std::snprintf(number, sizeof number, "（%03ld）", open);
    frame->SendMessage(1824, 0, 0);
    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_NE(title().find(name + number), std::string::npos) << title();
    const HWND h = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    driver.Pump();
    EXPECT_FALSE(::IsWindow(h));
    app.ExitInstance();
    WmSetIdleHook(nullptr, nullptr);
  }
  std::string log = Read(StartLog());
  for (const char* line : {"OK :インスタンスマークの作成", "OK :メインフレームインスタンスの作成", "OK :子ウィンドウの復元",
                           "OK :起動処理完了"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // The new installation has the portal's address as a setting.
  EXPECT_EQ(Read(root_ / "drives/c/Program Files/Wagemont/DenshiShinseiInfo.ini"),
            "[API]\nADDRESS=https://portal.invalid/\n");
}

TEST_F(AppTest, StepsRunInOrderOnFreshRootAndWithCompany) {
  WmTestDriver driver;
  // Each expected line must come after the one before it.
  auto inOrder = [&](const std::vector<std::string>& lines, const char* name) {
    std::string log = Read(StartLog());
    size_t at = 0;
    for (const std::string& l : lines) {
      size_t p = log.find(l + "\n", at);
      ASSERT_NE(p, std::string::npos) << name << ": " << wpcom::Cp932ToUtf8(l.c_str()) << "\n" << wpcom::Cp932ToUtf8(log.c_str());
      at = p + l.size();
    }
    // The only "NG" is the online update, which has no updater here.
    size_t ng = log.find("NG :");
    EXPECT_EQ(log.compare(ng, 30, "NG :オンラインアップデート(2)\n"), 0) << name;
    EXPECT_EQ(log.find("NG :", ng + 4), std::string::npos) << name;
  };
  const std::vector<std::string> steps = {
      "OK :文字列リソースの読込み", "OK :インスタンスマークのチェック", "OK :インスタンスマークの作成",
      "NG :オンラインアップデート(2)", "OK :スプラッシュウィンドウの作成", "OK :メインフレームインスタンスの作成",
      "OK :LookMgrの初期化", "OK :バックグラウンドの作成", "OK :子ウィンドウの復元"};
  for (const char* name : {"fresh data root", "data root with a company"}) {
    ClZAMApp app;
    ASSERT_TRUE(StartWithCompany(app, driver)) << name << Detail();
    inOrder(steps, name);
    AppMainFrame()->SendMessage(WM_CLOSE);
    driver.Pump();
    app.ExitInstance();
  }
}

// The start asks whether the levy notice was shown (a saved input a new
// company lacks): that answer leaves no detail text of its own behind for
// the next, unrelated error box.
TEST_F(AppTest, StartLeavesNoStaleDetailForTheNextErrorBox) {
  WmTestDriver driver;
  ClZAMApp app;
  ASSERT_TRUE(StartWithCompany(app, driver)) << Detail();
  const size_t boxes = driver.MessageBoxes().size();
  ClMsgMgr::Instance()->DispErrMsg(nullptr, -10007, 0, "");
  ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
  const std::string& shown = driver.MessageBoxes().back().text;
  for (const char* stale : {"レコードが存在しませんでした", "指定された行がありません"})
    EXPECT_EQ(shown.find(stale), std::string::npos) << shown;
  AppMainFrame()->SendMessage(WM_CLOSE);
  driver.Pump();
  app.ExitInstance();
}

namespace {
long AppFailedConversion() { return -10400; }
}  // namespace

// A first start whose conversion fails: the splash, which stays above
// every other window, is gone before the failure's message shows, so the
// clerk sees and answers it before the program ends.
TEST_F(AppTest, FirstStartFailureShowsInFrontOfTheSplash) {
  WmTestDriver driver;
  static ClSplash* splash = nullptr;
  new ClSplash(3129, "Wagemont", 300000, 1, &splash);
  ASSERT_NE(splash, nullptr);
  ClInitiator::Instance()->AttachSplashWindow(&splash);
  ClInitiator::FirstStartHook hook;
  hook.convert = &AppFailedConversion;
  ClInitiator::SetFirstStartHook(hook);
  static std::vector<std::pair<std::string, bool>> boxes;
  boxes.clear();
  WmSetMessageBoxHook(
      [](HWND, LPCSTR text, LPCSTR, UINT type, void*) {
        boxes.emplace_back(text ? text : "", splash != nullptr);
        return WmDefaultMessageBoxButton(type);
      },
      nullptr);
  EXPECT_EQ(ClInitiator::Instance()->Execute1(1, 0), -10400);
  WmSetMessageBoxHook(nullptr, nullptr);
  ClInitiator::SetFirstStartHook({});
  ClInitiator::Instance()->AttachSplashWindow(nullptr);
  ClInitiator::Release();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(boxes[0].second) << "the splash went before the message";
  EXPECT_EQ(splash, nullptr);
  if (splash) splash->Kill();
}

// A log-in that asks (a second user, with a password) is not hidden under
// the splash, which stays above every other window: the splash is hidden
// while the log-in shows, a wrong password's box included, and shown
// again once the user is in.
TEST_F(AppTest, TheLogInShowsWithTheSplashHidden) {
  WmTestDriver driver;
  ASSERT_EQ(ClInitiator::Instance()->Execute1(0, 0), 0) << Detail();
  StKRYSINFO u{};
  std::snprintf(u.UserId, sizeof u.UserId, "%s", "clerk");
  std::snprintf(u.Password, sizeof u.Password, "%s", "s3cret");
  ASSERT_EQ(ClTblAcr::Instance()->InsertKrysInfo(&u, 1), 0) << Detail();
  ClInitiator::Release();
  static ClSplash* splash = nullptr;
  new ClSplash(3129, "Wagemont", 300000, 1, &splash);
  ASSERT_NE(splash, nullptr);
  ClInitiator::Instance()->AttachSplashWindow(&splash);
  static std::vector<bool> askedOver;  // the splash shown at each asking
  static std::vector<bool> boxOver;
  askedOver.clear();
  boxOver.clear();
  auto shown = [] { return splash && ::IsWindowVisible(splash->m_pMainWnd->m_hWnd) != FALSE; };
  static bool (*isShown)() = +shown;
  ClInitiator::SetLoginPrompt(
      [](char* user, char* password, void*) {
        askedOver.push_back(isShown());
        std::snprintf(user, 21, "%s", "clerk");
        std::snprintf(password, 15, "%s", askedOver.size() == 1 ? "wrong" : "s3cret");
        return true;
      },
      nullptr);
  WmSetMessageBoxHook(
      [](HWND, LPCSTR, LPCSTR, UINT type, void*) {
        boxOver.push_back(isShown());
        return WmDefaultMessageBoxButton(type);
      },
      nullptr);
  const long r = ClInitiator::Instance()->Execute1(1, 0);
  WmSetMessageBoxHook(nullptr, nullptr);
  ClInitiator::SetLoginPrompt(nullptr, nullptr);
  EXPECT_EQ(r, 0) << Detail();
  EXPECT_EQ(askedOver, (std::vector<bool>{false, false}));
  EXPECT_EQ(boxOver, std::vector<bool>{false}) << "the wrong password's box under the splash";
  EXPECT_TRUE(shown()) << "the splash did not come back";
  char user[21] = {};
  _CLoginMgr::Instance()->GetCurrentUser(user);
  EXPECT_STREQ(user, "clerk");
  ClInitiator::Instance()->AttachSplashWindow(nullptr);
  ClInitiator::Release();
  if (splash) splash->Kill();
}
