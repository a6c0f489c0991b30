// Dialog 24000, the confirmation of a conversion, headless: the texts and
// layouts of its modes, the answers it hands back for every way to close
// it, and its look at the three layouts (reviewed references).
#include <gtest/gtest.h>

#include <string>

#include "ClDataConvertProc.h"
#include "ClPreConvert.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

namespace {

class PreConvertDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("CNVPRE");
    (void)app;
  }
  static HWND Dlg() { return GetActiveWindow(); }
  static std::string Text(UINT id) { return WmTestDriver::Text(GetDlgItem(Dlg(), static_cast<int>(id))); }
  static bool Shown(UINT id) { return IsWindowVisible(GetDlgItem(Dlg(), static_cast<int>(id))) != FALSE; }
  WmTestDriver drv_;
};

}  // namespace

// The three layouts as a clerk sees them: version 20 named, the merge of
// the two older products explained (code 0), and the restore's notice.
TEST_F(PreConvertDlg, LayoutsOfTheModes) {
  struct Case {
    long code, mode;
    const char* head;
    bool merge, box;
    const char* png;
  } cases[] = {
      {12, 0, "Wagemont２０で使用されているデータをコンバートします。", false, true, "preconv_v20"},
      {0, 0, "旧製品で使用されているデータをコンバートします。", true, true, "preconv_merge"},
      {12, 1, "旧製品のバックアップファイルが復元され、データベースが書き換えられました。", true, false,
       "preconv_restore"},
      {17, 0, "で使用されているデータをコンバートします。", false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    int go = 1;
    ClPreConvert d(&go, c.code, c.mode, nullptr);
    drv_.OnIdle([&] {
      EXPECT_EQ(Text(24047), c.head);
      EXPECT_EQ(Shown(24048), c.merge);
      EXPECT_EQ(Shown(24004), c.box);
      EXPECT_EQ(Shown(24005), c.box);
      if (c.box) EXPECT_EQ(WmTestDriver::Check(GetDlgItem(Dlg(), 24004)), BST_CHECKED);
      if (c.mode == 1) EXPECT_EQ(Text(24048), "本システムで利用するために、データコンバートを行います。");
      if (c.png) wmtest::ExpectSnapshot(Dlg(), "convert", c.png, 0.01);
      drv_.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(go, 1);
  }
}

// Every way to close: OK keeps the box's answer, the cleared box asks
// first (No stays open), Esc cancels writing nothing, Enter never closes.
TEST_F(PreConvertDlg, AnswersOfEveryClose) {
  {
    int go = 7;
    ClPreConvert d(&go, 12, 0, nullptr);
    drv_.OnIdle([&] { drv_.Key(VK_RETURN); });  // moves on, as Tab
    drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(go, 7);
  }
  {
    int go = 1;
    ClPreConvert d(&go, 12, 0, nullptr);
    drv_.AnswerMessageBox(IDNO);
    drv_.AnswerMessageBox(IDYES);
    size_t boxes = drv_.MessageBoxes().size();
    drv_.OnIdle([&] {
      SendMessage(GetDlgItem(Dlg(), 24004), BM_SETCHECK, BST_UNCHECKED, 0);
      drv_.Click(GetDlgItem(Dlg(), 24001));
    });
    drv_.OnIdle([&] {
      // Answered No: still open, the flag already 0.
      EXPECT_EQ(go, 0);
      EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1);
      drv_.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(go, 0);
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 2);
    EXPECT_EQ(drv_.MessageBoxes().back().text, "データベースを新規に作成します。\r\nよろしいですか？");
  }
  {
    // Mode 1 always converts, without a question; another mode keeps the flag.
    int go = 0;
    ClPreConvert d(&go, 3, 1, nullptr);
    drv_.OnIdle([&] { drv_.Key(VK_F12); });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(go, 1);
    int other = 5;
    ClPreConvert e(&other, 3, 4, nullptr);
    drv_.OnIdle([&] { drv_.Key(VK_F12); });
    EXPECT_EQ(e.DoModal(), IDOK);
    EXPECT_EQ(other, 5);
  }
}

TEST(ConvModeOne, RestoredTwinOfACatalogueName) {
  char out[32];
  ASSERT_EQ(ClDataConvertProc::RestoredTwinName("KKVR24SRVDB007", out, sizeof out), 0);
  EXPECT_STREQ(out, "KWENSRVDBBKUP007");
  EXPECT_EQ(ClDataConvertProc::RestoredTwinName("KKVR24SRV", out, sizeof out), -10007);
  EXPECT_STREQ(out, "");
}
