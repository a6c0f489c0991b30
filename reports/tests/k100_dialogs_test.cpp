// The portal applications' small dialogs driven by keys and clicks: the
// authentication method (9441) with what it keeps in DLGIT 6701, the
// attachment name (9336) and the status kinds (9275); each against its
// reviewed picture, opened, closed and opened again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "k100/ClK100Dialogs.h"
#include "k100/res/K100_res.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

namespace {

// Each test gets a company and a driver of its own. The driver serves every dialog a test opens,
// so a step or an answer left over from one dialog would be taken by the next.
class K100Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created once and never deleted; a plain local would make a further application object for
    // each test.
    static CWinApp* app = new CWinApp("K100Dialogs");
    (void)app;
    company_.Open("wm-k100dlg", true);
    // Open can skip or fail the test, but a fatal failure there ends only Open itself, so SetUp
    // has to look and leave.
    if (IsSkipped() || HasFatalFailure()) return;
    ::GetDesktopWindow();
  }
  template <class D>
  INT_PTR Run(D& d, std::vector<std::function<void(HWND)>> steps) {
    // DoModal does not return until the dialog closes, so the steps must be queued before it. The
    // active window is looked up when a step runs, not when it is queued.
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    return d.DoModal();
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static std::string Saved(long branch) {
    StDLGIINFO r{};
    long n = 0;
    ClGyomuMgr::Instance()->GetDlgitInfo(6701, branch, &r, &n);
    return n ? std::string(r.SaveData) : "<none>";
  }
  std::string LastBox() const { return drv_.MessageBoxes().empty() ? "" : drv_.MessageBoxes().back().text; }
  wmtest::OpenCompany company_;
  WmTestDriver drv_;
};

TEST_F(K100Dialogs, AuthenticationMethodKeepsMethodAndCorporateNumber) {
  {
    ClK100AuthMthdD d(nullptr);
    EXPECT_EQ(Run(d, {[&](HWND w) {
                        EXPECT_EQ(Text(w, IDC_K100A_METHOD), "ＧビズＩＤ");
                        EXPECT_EQ(Text(w, IDC_K100A_CORPORATE), "");
                        wmtest::ExpectSnapshot(w, "k100", "authmthdd", 0.01);
                        // A letter typed in is put back when the field is left.
                        drv_.Click(GetDlgItem(w, IDC_K100A_CORPORATE));
                        drv_.Type("12a");
                        drv_.Key(VK_TAB);
                      },
                      [&](HWND w) {
                        // The whole entry "12a" is undone, its digits too: the field goes back to
                        // the empty text it had before.
                        EXPECT_EQ(Text(w, IDC_K100A_CORPORATE), "");
                        ::SetFocus(GetDlgItem(w, IDC_K100A_CORPORATE));
                        drv_.Type("123456789012");
                      },
                      [&](HWND w) {
                        EXPECT_EQ(Text(w, IDC_K100A_CORPORATE), "123456789012");
                        EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(w, IDC_K100A_CORPORATE));
                        drv_.Key(VK_F12);
                      },
                      [&](HWND w) {
                        EXPECT_NE(LastBox().find("法人番号は13桁で入力してください。"), std::string::npos) << LastBox();
                        EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(w, IDC_K100A_CORPORATE));
                        // The refusal leaves the dialog open and the twelve digits unselected, so
                        // the "3" is appended and makes thirteen. Were they selected, "3" would
                        // replace them and F12 would be refused again.
                        drv_.Type("3");
                        drv_.Key(VK_F12);
                      }}),
              IDOK);
    EXPECT_EQ(d.GetAuthType(), 0);
    EXPECT_STREQ(d.GetCorporateNumber().GetString(), "1234567890123");
  }
  // Branch 1 keeps the method, branch 2 the corporate number.
  EXPECT_EQ(Saved(1), "0");
  EXPECT_EQ(Saved(2), "1234567890123");
  // Opened again: the saved number shows; emptied, it means an individual.
  ClK100AuthMthdD again(nullptr);
  EXPECT_EQ(Run(again, {[&](HWND w) {
                  EXPECT_EQ(Text(w, IDC_K100A_CORPORATE), "1234567890123");
                  SetWindowText(GetDlgItem(w, IDC_K100A_CORPORATE), "");
                  drv_.Click(GetDlgItem(w, IDC_K100A_SETTEI));
                }}),
            IDOK);
  EXPECT_STREQ(again.GetCorporateNumber().GetString(), "");
  EXPECT_EQ(Saved(2), "");
  ClK100AuthMthdD cancelled(nullptr);
  EXPECT_EQ(Run(cancelled, {[&](HWND) { drv_.Key(VK_ESCAPE); }}), IDCANCEL);
  // A cancelled dialog reports -99, which cannot be taken for method 0.
  EXPECT_EQ(cancelled.GetAuthType(), -99);
}

TEST_F(K100Dialogs, AttachmentNameIsFullWidth) {
  ClK100InputPDF d(nullptr, "C:\\書類\\資格取得届.pdf");
  d.SetDefaultName("C:\\書類\\資格取得届.pdf");
  EXPECT_STREQ(d.GetName().GetString(), "資格取得届");
  EXPECT_EQ(Run(d, {[&](HWND w) {
                      EXPECT_EQ(Text(w, IDC_K100P_FILE), "C:\\書類\\資格取得届.pdf");
                      EXPECT_EQ(Text(w, IDC_K100P_NAME), "資格取得届");
                      wmtest::ExpectSnapshot(w, "k100", "inputpdf", 0.01);
                      // One half-width letter after full-width ones is enough for the refusal.
                      SetWindowText(GetDlgItem(w, IDC_K100P_NAME), "資格A");
                      drv_.Key(VK_F12);
                    },
                    [&](HWND w) {
                      EXPECT_NE(LastBox().find("添付書類名は全角文字で入力してください。"), std::string::npos);
                      SetWindowText(GetDlgItem(w, IDC_K100P_NAME), "");
                      drv_.Key(VK_F12);
                    },
                    [&](HWND w) {
                      EXPECT_NE(LastBox().find("添付書類名を入力してください。"), std::string::npos);
                      SetWindowText(GetDlgItem(w, IDC_K100P_NAME), "資格証明書");
                      drv_.Click(GetDlgItem(w, IDC_K100P_SETTEI));
                    }}),
            IDOK);
  EXPECT_STREQ(d.GetName().GetString(), "資格証明書");
  // Default names: the file part without its extension; none without a dot.
  const struct {
    const char* path;
    const char* name;
  } names[] = {{"C:\\a\\b.c.pdf", "b.c"}, {"C:\\a\\noext", ""}, {"plain", "plain"}, {"C:\\表\\ソ.pdf", "ソ"}};
  // Only the last extension goes, so "b.c.pdf" gives "b.c". Neither "noext" nor "plain" has a dot,
  // but only the one with a folder gives an empty name. In CP932 the second byte of both 表 and ソ
  // is 0x5C, the backslash, so a search byte by byte would split the last path inside a character.
  for (const auto& n : names) {
    ClK100InputPDF p(nullptr, n.path);
    p.SetDefaultName(n.path);
    EXPECT_STREQ(p.GetName().GetString(), n.name) << n.path;
  }
  ClK100InputPDF cancelled(nullptr, "x");
  EXPECT_EQ(Run(cancelled, {[&](HWND) { drv_.Key(VK_ESCAPE); }}), IDCANCEL);
}

TEST_F(K100Dialogs, StatusKindsAsksBeforeFetching) {
  ClK100JoukyouSetteiDlg d(nullptr);
  // The answers are taken in this order: OK for the message that nothing is chosen, No for the
  // first question, Yes for the second.
  drv_.AnswerMessageBox(IDOK);
  drv_.AnswerMessageBox(IDNO);
  drv_.AnswerMessageBox(IDYES);
  EXPECT_EQ(Run(d, {[&](HWND w) {
                      EXPECT_EQ(IsDlgButtonChecked(w, IDC_K100J_SHAHO), BST_CHECKED);
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100J_ETAX)));
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100J_ELTAX)));
                      wmtest::ExpectSnapshot(w, "k100", "joukyou", 0.01);
                      // The box opens checked, so this click clears it and F12 finds nothing
                      // chosen.
                      drv_.Click(GetDlgItem(w, IDC_K100J_SHAHO));
                      drv_.Key(VK_F12);
                    },
                    [&](HWND w) {
                      EXPECT_NE(LastBox().find("申請状況の取得対象を選択してください。"), std::string::npos);
                      drv_.Click(GetDlgItem(w, IDC_K100J_SHAHO));
                      drv_.Key(VK_F12);  // answered No: stays
                    },
                    [&](HWND w) { drv_.Click(GetDlgItem(w, IDC_K100J_SETTEI)); }}),
            IDOK);
  EXPECT_EQ(d.GetShaho(), 1);
  ClK100JoukyouSetteiDlg bare;
  EXPECT_EQ(Run(bare, {[&](HWND) { drv_.Key(VK_ESCAPE); }}), IDCANCEL);
  // Cancelling leaves the result at 0, although the box opens checked in the dialog above.
  EXPECT_EQ(bare.GetShaho(), 0);
}

}  // namespace
