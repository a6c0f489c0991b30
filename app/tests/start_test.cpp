// Start-up: the log's trimming, the single-instance mark, the steps on a
// fresh data root and on one with a company.
#include <cstdio>

#include "AppFixture.h"
#include "ClInitiator.h"
#include "ClZAMApp.h"
#include "MainFrm.h"
#include "_CLoginMgr.h"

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
    // The new-data dialog takes its defaults.
    WmSetIdleHook([](void*) {
      HWND a = ::GetActiveWindow();
      if (a && ::GetDlgItem(a, IDOK) && (::GetWindowLong(a, GWL_STYLE) & WS_POPUP)) {
        ::PostMessage(a, WM_COMMAND, IDOK, 0);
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
    frame->SendMessage(WM_CLOSE);
    driver.Pump();
    app.ExitInstance();
    WmSetIdleHook(nullptr, nullptr);
  }
  std::string log = Read(StartLog());
  for (const char* line : {"OK :インスタンスマークの作成", "OK :メインフレームインスタンスの作成", "OK :子ウィンドウの復元",
                           "OK :起動処理完了"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}
