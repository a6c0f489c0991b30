// Guide lines by number on a status bar.
#include <plib/gidmsg.h>
#include <win/afxctl.h>

#include "plib_fixture.h"

// Drives Disp on a real status bar and reads the line back from the window. A text that is passed
// wins over the number; with a null text the number picks the guide, and 0 and 999 give an empty
// line.
TEST(GidMsg, ShowsTextOrTheGuideOfTheNumber) {
  plibtest::App();
  wp::InitControls();
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                             nullptr));
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(&owner));
  UINT ids[] = {0};
  bar.SetIndicators(ids, 1);
  CGidMsg g(&bar);
  struct Case {
    short number;
    const char* text;
    std::string shown;
  } cases[] = {
      {100, nullptr, "F1 を押すとヘルプが表示されます。"},
      {322, nullptr, "ｽﾍﾟｰｽｷｰ:選択・解除"},
      {158, nullptr, "   "},
      {107, "自由な文", "自由な文"},
      {0, nullptr, ""},
      {999, nullptr, ""},
      {0, "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.number);
    // Old text goes in first, so an empty result proves that Disp cleared it.
    bar.SetWindowText("前の行");
    EXPECT_EQ(g.Disp(k.number, k.text), 0);
    EXPECT_EQ(WmTestDriver::Text(bar.m_hWnd), k.shown);
  }
  CGidMsg none(nullptr);
  EXPECT_EQ(none.Disp(100, nullptr), 0);
}
