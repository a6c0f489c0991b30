// ClScaleDlg on the headless window system: it shows, disables its owner,
// tracks position and message, reports the abort button, and ends cleanly.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ClScaleDlg.h"
#include "gdi/afxgdi.h"
#include "win/afxwnd.h"
#include "win/wnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

namespace {

class ScaleDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wp::InitDrawing();
    owner_ = CreateWindowEx(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    ownerWnd_.Attach(owner_);
  }
  void TearDown() override {
    ownerWnd_.Detach();
    DestroyWindow(owner_);
  }
  WmTestDriver drv_;
  HWND owner_ = nullptr;
  CWnd ownerWnd_;
};

TEST_F(ScaleDlgTest, ShowsProgressAndGivesTheOwnerBack) {
  ClScaleDlg dlg(16, nullptr);
  ASSERT_EQ(dlg.StartScale(&ownerWnd_, "給与集計表", "集計中...", 0, "中断"), 0);
  HWND h = dlg.GetSafeHwnd();
  ASSERT_TRUE(IsWindow(h));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(WmTestDriver::Text(h), "給与集計表");
  EXPECT_FALSE(IsWindowEnabled(owner_));
  for (long p : {-5L, 40L, 250L}) dlg.DispScale(p);
  EXPECT_EQ(dlg.GetPos(), 100);
  dlg.DispScale(-5);
  EXPECT_EQ(dlg.GetPos(), 0);
  dlg.DispScaleMsg("社員 10/20");
  EXPECT_EQ(dlg.GetMsg(), "社員 10/20");
  EXPECT_EQ(dlg.CheckAbort(), 0);
  dlg.EndScale();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(IsWindowEnabled(owner_));
  dlg.EndScale();  // a second end changes nothing
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(ScaleDlgTest, AbortButtonIsReported) {
  ClScaleDlg dlg(32775, nullptr);
  ASSERT_EQ(dlg.StartScale(&ownerWnd_, "バックアップファイル削除", "バックアップファイル削除中...", 1, "中断"), 0);
  HWND btn = GetDlgItem(dlg.GetSafeHwnd(), 9223);
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(WmTestDriver::Text(btn), "中断");
  drv_.Click(btn);
  EXPECT_EQ(dlg.CheckAbort(), 1);
}

TEST_F(ScaleDlgTest, DestructorEndsAnOpenDialog) {
  HWND h;
  {
    ClScaleDlg dlg(16, nullptr);
    ASSERT_EQ(dlg.StartScale(&ownerWnd_, "t", "m", 0, nullptr), 0);
    h = dlg.GetSafeHwnd();
  }
  EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

// The tests' observer sees every text and bar position handed in, in
// order, the same value twice included, and the bar as it was clamped.
std::vector<std::pair<std::string, long>>* g_scaleSeen = nullptr;
TEST_F(ScaleDlgTest, ObserverSeesEveryTextAndBar) {
  std::vector<std::pair<std::string, long>> seen;
  g_scaleSeen = &seen;
  auto* const saved = scalehook::Observe;
  scalehook::Observe = [](const ClScaleDlg*, const char* msg, long percent) {
    g_scaleSeen->emplace_back(msg ? msg : "(bar)", percent);
  };
  {
    ClScaleDlg dlg(16, nullptr);
    ASSERT_EQ(dlg.StartScale(&ownerWnd_, "t", "準備中", 0, nullptr), 0);
    dlg.DispScaleMsg("一");
    dlg.DispScale(10);
    dlg.DispScaleMsg("一");
    dlg.DispScale(10);
    dlg.DispScale(140);
    dlg.DispScaleMsg(nullptr);
  }
  scalehook::Observe = saved;
  g_scaleSeen = nullptr;
  const std::vector<std::pair<std::string, long>> want = {{"準備中", -1}, {"一", -1},      {"(bar)", 10}, {"一", -1},
                                                           {"(bar)", 10}, {"(bar)", 100}, {"", -1}};
  EXPECT_EQ(seen, want);
}

// A message of two lines, as the conversion shows its rows: both lines
// whole and centred above the bar (the longest row line of the conversion
// fits the width).
TEST_F(ScaleDlgTest, TwoLineMessageShownWhole) {
  ClScaleDlg dlg(16, nullptr);
  ASSERT_EQ(dlg.StartScale(&ownerWnd_, "データコンバート中", "", 0, nullptr), 0);
  dlg.DispScaleMsg(
      "コンバート元の 3 社中 1 社目のデータをコンバート中です。\n社員-支給/控除情報(Laborvaneデータ) 300/300 "
      "をコンバートしています。 ");
  dlg.DispScale(45);
  wmtest::ExpectSnapshot(dlg.GetSafeHwnd(), "scale", "two_lines", 0.01);
}

}  // namespace
