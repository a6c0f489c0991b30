// CDlgSub: the help switch is undone by the destructor, centring, and the
// forwarders.
#include "dlg_fixture.h"

#include <cstring>

#include <wlib/dlgsub.h>

namespace {

// ChangeHelp swaps the application's help file and the caller's context number, and the destructor
// puts both back. The inner block ends the object's life so that the values can be compared before
// and after.
TEST(DlgSub, HelpSwitchIsRestoredOnDestruction) {
  CWinApp& app = dlgtest::App();
  app.m_pszHelpFilePath = "own.hlp";
  UINT context = 77;
  {
    CDlgSub sub;
    sub.ChangeHelp(0x12345, &context);
    // Only the low word is kept: 0x12345 becomes 0x2345.
    EXPECT_EQ(context, 0x2345u);
    EXPECT_STREQ(app.m_pszHelpFilePath, "ldv3.hlp");
  }
  EXPECT_EQ(context, 77u);
  EXPECT_STREQ(app.m_pszHelpFilePath, "own.hlp");
  { CDlgSub untouched; }
  // An object whose ChangeHelp was never called has nothing to put back and must leave both values
  // alone.
  EXPECT_EQ(context, 77u);
  EXPECT_STREQ(app.m_pszHelpFilePath, "own.hlp");
}

TEST(DlgSub, CentresOnTheScreenEvenWhenWider) {
  dlgtest::App();
  WmTestDriver drv;
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    int w, h;
  } cases[] = {{201, 100}, {sw + 41, 50}};
  for (const auto& c : cases) {
    dlgtest::LogWnd host;
    ASSERT_TRUE(host.CreateTop(3, 4, c.w, c.h));
    CDlgSub().CenteringDialog(reinterpret_cast<CDialog*>(&host));
    RECT r;
    host.GetWindowRect(&r);
    // For the window 41 wider than the screen this is -41 / 2 = -20, so it overhangs on both sides
    // instead of being held at 0.
    EXPECT_EQ(r.left, (sw - c.w) / 2);
    EXPECT_EQ(r.top, (sh - c.h) / 2);
    EXPECT_EQ(r.right - r.left, c.w);
    host.DestroyWindow();
  }
}

TEST(DlgSub, ForwardsChecksAndTexts) {
  CDlgSub sub;
  EXPECT_FALSE(sub.ValueCheck("", short(-1), short(1)));  // empty even when 0 is in range
  // The upper bound itself is allowed: 12 passes with a limit of 12.
  EXPECT_TRUE(sub.ValueCheck(CString("12"), LONG(0), LONG(12)));
  EXPECT_FALSE(sub.ValueCheck("12.5", 0.0, 12.0));
  char buf[32];
  sub.CommaStr(buf, LONG(1234567));
  EXPECT_STREQ(buf, "1,234,567");
  BYTE dst[8];
  sub.KanjiCopy(dst, (BYTE*)"ab漢字", 5);  // the second character would be split
  EXPECT_STREQ(reinterpret_cast<char*>(dst), "ab漢");
}

}  // namespace
