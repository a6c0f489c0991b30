// The bonus settings dialogs driven as a person does: the list of rounds,
// creating the next round through dialog 4176, and choosing a processed
// round, whose pay date cannot be changed; reviewed snapshots of both.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR010Dlg.h"
#include "bonus_fixture.h"
#include "r010/res/R010_res.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testwnd.h"

using bonustest::BonusDb;
using bonustest::Dtl;

namespace {

// Gives the date converter two eras so that dates and rounds display the same way on each run.
// With Reiwa starting on 2019-05-01, 2024 becomes year 6 (2024 - 2018), which the expected texts
// 令和 6年 and R.06/12/10 depend on.
void R010Eras() {
  StKGENINFO eras[2]{};
  eras[0].GengoNo = 4, eras[0].KaishiDate = bonustest::Ole(19890108);
  std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
  eras[0].Ryakugo[0] = 'H', eras[1].Ryakugo[0] = 'R';
  eras[1].GengoNo = 5, eras[1].KaishiDate = bonustest::Ole(20190501);
  std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
  CConvYmd::InstallGengoList(eras, 2);
}

// Each test queues its steps with OnIdle before DoModal, which blocks until the dialog closes. The
// steps run one by one in queue order while it is open, and capture locals by reference, so those
// locals must outlive DoModal.
class R010Dialog : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    // A fatal failure or skip in the base SetUp returns from that function alone, so it is checked
    // here before the database is used.
    if (HasFatalFailure() || IsSkipped()) return;
    // Static, so that one application object is made on the first test and shared by the later
    // ones; it is never deleted.
    static CWinApp* app = new CWinApp("R010");
    (void)app;
    ::GetDesktopWindow();
    R010Eras();
    ClGyomuMgr::Instance()->SetNowYM(202412, 202001);
    StCOMPINFO c{};
    c.CompanyID = 1, c.TotalReturnsFlag = 1;
    Put(c);
    // Rounds are coded as year * 100 + number: 202402 is the second bonus of 2024 and the current
    // one here.
    Round(202401, 202402);
    StBCLDINFO before{}, year{};
    before.ShoriYear = 2023;
    wmgen::Text(before.BonusName2, "冬季賞与");
    before.BonusDate2 = wmgen::Day(20231208), before.BonusSetting2 = 1;
    year.ShoriYear = 2024;
    wmgen::Text(year.BonusName1, "夏季賞与");
    year.BonusDate1 = wmgen::Day(20240610), year.BonusSetting1 = 1;
    wmgen::Text(year.BonusName2, "決算賞与");
    // BonusSetting2 stays 0 and the third bonus stays empty. The first test relies on both: it
    // fills the third and expects the second's setting to become 1.
    year.BonusDate2 = wmgen::Day(20240930);
    Put(before);
    Put(year);
  }
  // Control text is converted from code page 932 to UTF-8. Expected Japanese literals go through
  // the same conversion, while plain digits and slashes compare directly.
  static std::string Text(HWND d, int id) { return wpcom::Cp932ToUtf8(WmTestDriver::Text(GetDlgItem(d, id)).c_str()); }
  WmTestDriver drv_;
};

TEST_F(R010Dialog, CreateTheNextRoundFromTheList) {
  // Expectations inside a step that never runs would pass unnoticed, so these flags prove that
  // both dialogs were reached.
  bool listSeen = false, setSeen = false;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    listSeen = true;
    EXPECT_EQ(Text(d, IDC_R010_CURRENT), wpcom::Cp932ToUtf8("令和 6年 2回"));
    wmtest::ExpectSnapshot(d, "bonus", "r010_list", 0.01);
    // The answer has to be in place before F12, because that key brings up the box.
    drv_.AnswerMessageBox(IDYES);  // 17001: round 2 not calculated yet
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    setSeen = true;
    EXPECT_EQ(Text(d, IDC_R010SET_MESSAGE), wpcom::Cp932ToUtf8("令和 6年 3回賞与を作成します。"));
    // Set directly in western form. The first Tab below moves from the name to the date and the
    // second leaves it, which turns it into R.06/12/10.
    SetDlgItemText(d, IDC_R010SET_DATE, "2024/12/10");
    SetFocus(GetDlgItem(d, IDC_R010SET_NAME));
    drv_.Type("冬季賞与");
    drv_.Key(VK_TAB);
    drv_.Key(VK_TAB);  // leaving the date puts it in display form
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R010SET_DATE), "R.06/12/10");
    wmtest::ExpectSnapshot(d, "bonus", "r010set_create", 0.01);
    drv_.Key(VK_F12);
  });
  // F12 closed the setting dialog, so the active window is the list again, now showing the new
  // round as current.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R010_CURRENT), wpcom::Cp932ToUtf8("令和 6年 3回"));
    drv_.Key(VK_ESCAPE);
  });
  ClR010Dlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(listSeen && setSeen);
  // Fatal, because the next check reads element 0.
  ASSERT_GE(drv_.MessageBoxes().size(), 1u);
  EXPECT_NE(wpcom::Cp932ToUtf8(drv_.MessageBoxes()[0].text.c_str()).find(wpcom::Cp932ToUtf8("賞与計算が済んでいません")),
            std::string::npos);
  EXPECT_EQ(Scalar("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), "202403");
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusDate3 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "2024-12-10 00:00:00");
  EXPECT_EQ(wpcom::Cp932ToUtf8(Scalar("SELECT BCLDT_BonusName3 FROM BCLDT WHERE BCLDT_ShoriYear = 2024").c_str()),
            wpcom::Cp932ToUtf8("冬季賞与"));
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusSetting2 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "1");
}

// An impossible pay date, western or era, is refused as the field is left,
// with 17002 and the typed text kept for correction; a real date then goes on.
TEST_F(R010Dialog, AnImpossiblePayDateIsRefusedAndKeptAtTheField) {
  const std::string refused = ClMsgMgr::FindText(-17002);
  // Both texts name the same impossible day, 30 February 2025, as Reiwa 7 is 2025. Each pass
  // cancels without creating a round, so the second starts from the same data.
  for (const char* bad : {"2025/02/30", "R.07/02/30"}) {
    size_t boxes = 0;
    drv_.OnIdle([&] {
      drv_.AnswerMessageBox(IDYES);  // 17001: round 2 not calculated yet
      drv_.Key(VK_F12);
    });
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      SetFocus(GetDlgItem(d, IDC_R010SET_DATE));
      SendDlgItemMessage(d, IDC_R010SET_DATE, EM_SETSEL, 0, -1);
      drv_.Type(bad);
      // Counted after the 17001 box and just before Tab, so the next step can tell that leaving
      // the field raised exactly one more.
      boxes = drv_.MessageBoxes().size();
      drv_.Key(VK_TAB);
    });
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1) << bad;
      EXPECT_EQ(drv_.MessageBoxes().back().text, refused) << bad;
      EXPECT_EQ(Text(d, IDC_R010SET_DATE), bad) << "kept for correction";
      EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_R010SET_DATE));
      SendDlgItemMessage(d, IDC_R010SET_DATE, EM_SETSEL, 0, -1);
      drv_.Type("2024/12/10");
      drv_.Key(VK_TAB);
    });
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      EXPECT_EQ(Text(d, IDC_R010SET_DATE), "R.06/12/10");
      drv_.Key(VK_ESCAPE);
    });
    // The first Escape left the setting dialog; this one closes the list.
    drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
    ClR010Dlg dlg(nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(Scalar("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), "202402") << "nothing made";
}

// Round 1 has its setting at 1 and a pay date of 2024-06-10. Choosing it must move the current
// round back from 202402 to 202401 and leave that date alone.
TEST_F(R010Dialog, ChoosingAProcessedRoundKeepsItsPayDate) {
  drv_.OnIdle([&] {
    SetFocus(GetDlgItem(GetActiveWindow(), IDC_R010_LIST));
    drv_.Key(VK_DOWN);  // round 1, processed
    drv_.Key(VK_F5);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R010SET_MESSAGE), wpcom::Cp932ToUtf8("現在賞与年回を令和 6年 1回賞与に設定します。"));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_R010SET_DATE)));
    wmtest::ExpectSnapshot(d, "bonus", "r010set_choose", 0.01);
    drv_.AnswerMessageBox(IDYES);  // 17005: another round than the current
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  ClR010Dlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Scalar("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), "202401");
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusDate1 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "2024-06-10 00:00:00");
}

}  // namespace
