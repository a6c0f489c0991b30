// The print dialog 17001 and the format dialog 17002 as the user meets
// them: their looks (reviewed snapshots), the keys that choose the output,
// the detail button that follows the owner, and the format dialog's
// checks, option mask and save.
#include <cstring>

#include "prn_fixture.h"
#include "print/PrnDlgType1.h"
#include "print/ShoshikiDlg.h"
#include "res/ZAMPRN_res.h"
#include "win/afxdlgs.h"
#include "win/commdlg.h"
#include "win/files.h"
#include "win/globalmem.h"
#include "wm_testwnd.h"

namespace prntest {
namespace {

class DialogTest : public PrnTest {
 protected:
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  // The dialog on top while a modal loop runs.
  static HWND Top() { return GetActiveWindow(); }
  static std::string Text(HWND dlg, int id) { return Utf8(WmTestDriver::Text(GetDlgItem(dlg, id)).c_str()); }
};

TEST_F(DialogTest, PrintDialogLooksAsReviewedWithAndWithoutTheDetailButton) {
  for (int detail : {1, 0}) {
    drv_.OnIdle([&, detail] {
      HWND d = Top();
      ASSERT_TRUE(d);
      EXPECT_EQ(Text(d, IDC_PRN_MESSAGE), Utf8("帳票見本を印刷します。"));
      EXPECT_EQ(Text(d, IDC_PRN_TYPE), Utf8("帳票見本（Ａ４縦）"));
      EXPECT_EQ(Text(d, IDC_PRN_PRINTER), "Wagemont Printer");
      EXPECT_EQ(IsWindowVisible(GetDlgItem(d, IDC_PRN_DETAIL)) != 0, detail != 0);
      EXPECT_EQ(IsWindowVisible(GetDlgItem(d, IDC_PRN_HINT_DETAIL)) != 0, detail != 0);
      wmtest::ExpectSnapshot(d, "print", detail ? "prndlg_detail" : "prndlg", 0.01);
      drv_.Key(VK_ESCAPE);
    });
    EXPECT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), detail, "帳票の出力前に確認してください。"), IDCANCEL);
  }
}

TEST_F(DialogTest, FunctionKeysChooseTheOutput) {
  const struct {
    UINT key;
    int result;
  } cases[] = {{VK_F12, kPrnPrint}, {VK_F8, kPrnPreview}, {VK_F7, kPrnImage}};
  for (const auto& c : cases) {
    drv_.OnIdle([&] { drv_.Key(c.key); });
    EXPECT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), c.result);
    EXPECT_NE(M()->PrinterDC(), nullptr);
    M()->ClearJob();
  }
  // F5 does nothing while the detail button is hidden; Esc cancels.
  drv_.OnIdle([&] { drv_.Key(VK_F5); });
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  EXPECT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), IDCANCEL);
}

TEST_F(DialogTest, FormatDialogLooksAsReviewedAndMaskZeroDisablesEveryOption) {
  owner_->mask = 0;
  drv_.OnIdle([&] { drv_.Key(VK_F6); });
  drv_.OnIdle([&] {
    HWND d = Top();
    ASSERT_TRUE(d);
    for (int id : {IDC_SHO_TITLE, IDC_SHO_TYPE, IDC_SHO_LEFT, IDC_SHO_TOP, IDC_SHO_ACTUAL, IDC_SHO_FREE, IDC_SHO_WHOLE,
                   IDC_SHO_SCALE, IDC_SHO_ASPECT, IDC_SHO_AUTOPAPER, IDC_SHO_COMPANY, IDC_SHO_PAGENO, IDC_SHO_FIRSTPAGE,
                   IDC_SHO_LAYOUT, IDC_SHO_DATE0, IDC_SHO_DATE1, IDC_SHO_DATE2, IDC_SHO_PRINTER, IDC_SHO_RANGE})
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_SHO_OK)));
    wmtest::ExpectSnapshot(d, "print", "shoshiki_masked", 0.01);
    drv_.Key(VK_F12);  // OK still saves the unchanged values
  });
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  EXPECT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), IDCANCEL);
  // The file was written with the defaults.
  StChohyoFormInfo type{};
  M()->SetProgId("Z000");
  ASSERT_EQ(M()->ReadChohyoInfo(&type, 0, nullptr), 0);
  EXPECT_NE(GetFileAttributes(M()->PrnFilePath(type)), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DialogTest, FormatDialogRewritesMarginsAndChecksTheScale) {
  owner_->mask = 0xFFFFFFFF;
  drv_.OnIdle([&] { drv_.Key(VK_F6); });
  drv_.OnIdle([&] {
    HWND d = Top();
    ASSERT_TRUE(d);
    wmtest::ExpectSnapshot(d, "print", "shoshiki", 0.01);
    SetDlgItemText(d, IDC_SHO_LEFT, "12.34");
    SetDlgItemText(d, IDC_SHO_TOP, "-0.5");
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_SHO_LEFT, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_SHO_LEFT)));
    EXPECT_EQ(Text(d, IDC_SHO_LEFT), "12.3");
    CheckRadioButton(d, IDC_SHO_ACTUAL, IDC_SHO_WHOLE, IDC_SHO_FREE);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_SHO_FREE, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_SHO_FREE)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_SHO_SCALE)));
    SetDlgItemText(d, IDC_SHO_SCALE, "401");
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    // 10401 was shown for the scale; the dialog stays with the focus there.
    HWND d = Top();
    ASSERT_TRUE(d);
    ASSERT_FALSE(drv_.MessageBoxes().empty());
    EXPECT_NE(Utf8(drv_.MessageBoxes().back().text.c_str()).find(Utf8("倍率は 10 ～ 400")), std::string::npos);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_SHO_SCALE));
    SetDlgItemText(d, IDC_SHO_SCALE, "150");
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  EXPECT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), IDCANCEL);
  EXPECT_EQ(+M()->Shoshiki().lLeftMargin, 123);
  EXPECT_EQ(+M()->Shoshiki().lTopMargin, -5);
  EXPECT_EQ(+M()->Shoshiki().nScale, 150);
  EXPECT_EQ(+M()->Shoshiki().nScaleMode, 1);
}

TEST_F(DialogTest, MarginTextsAndValues) {
  const struct {
    const char* text;
    long value;
  } cases[] = {{"12.34", 123}, {"-0.5", -5}, {"5", 50}, {"-0", 0}, {"1000.0", 10000}, {"12345678.9", 12345679}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(ClShoshikiDlg::MarginValue(c.text), c.value) << c.text;
  EXPECT_EQ(std::string(ClShoshikiDlg::MarginText(123)), "12.3");
  EXPECT_EQ(std::string(ClShoshikiDlg::MarginText(-5)), "-0.5");
  EXPECT_EQ(std::string(ClShoshikiDlg::MarginText(50)), "5.0");
}

TEST_F(DialogTest, PrintSetupAndPrintDialogsLookAsReviewedAndReturnTheChoice) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner_->GetSafeHwnd();
  pd.Flags = PD_PRINTSETUP;
  drv_.OnIdle([&] {
    HWND d = Top();
    ASSERT_TRUE(d);
    wmtest::ExpectSnapshot(d, "print", "printsetup", 0.01);
    SendDlgItemMessage(d, IDC_PD_PAPER, CB_SETCURSEL, 1, 0);  // B4
    CheckRadioButton(d, IDC_PD_PORTRAIT, IDC_PD_LANDSCAPE, IDC_PD_LANDSCAPE);
    drv_.Key(VK_RETURN);
  });
  ASSERT_TRUE(PrintDlgA(&pd));
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_B4);
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_STREQ(reinterpret_cast<char*>(dm->dmDeviceName), "Wagemont Printer");
  GlobalUnlock(pd.hDevMode);
  // Printing: range, copies and collation come back in the dialog data.
  pd.Flags = PD_RETURNDC | PD_NOSELECTION;
  pd.nMinPage = 1;
  pd.nMaxPage = 9;
  pd.nFromPage = 1;
  pd.nToPage = 9;
  pd.nCopies = 1;
  drv_.OnIdle([&] {
    HWND d = Top();
    ASSERT_TRUE(d);
    wmtest::ExpectSnapshot(d, "print", "printdlg", 0.01);
    CheckRadioButton(d, IDC_PD_ALL, IDC_PD_PAGES, IDC_PD_PAGES);
    SetDlgItemText(d, IDC_PD_FROM, "2");
    SetDlgItemText(d, IDC_PD_TO, "5");
    SetDlgItemText(d, IDC_PD_COPIES, "3");
    CheckDlgButton(d, IDC_PD_COLLATE, BST_CHECKED);
    drv_.Key(VK_RETURN);
  });
  ASSERT_TRUE(PrintDlgA(&pd));
  EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
  EXPECT_TRUE(pd.Flags & PD_COLLATE);
  EXPECT_EQ(pd.nFromPage, 2);
  EXPECT_EQ(pd.nToPage, 5);
  EXPECT_EQ(pd.nCopies, 3);
  EXPECT_NE(pd.hDC, nullptr);
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
}

TEST_F(DialogTest, FrameworkPrintDialogGivesTheChoiceAndItsPrinterDC) {
  CPrintDialog defaults(FALSE);
  ASSERT_TRUE(defaults.GetDefaults());
  EXPECT_EQ(std::string(defaults.GetDeviceName()), "Wagemont Printer");
  EXPECT_EQ(std::string(defaults.GetPortName()), "FILE:");
  ASSERT_NE(defaults.GetDevMode(), nullptr);
  EXPECT_EQ(defaults.GetDevMode()->dmPaperSize, DMPAPER_A4);
  CPrintDialog d(FALSE, PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION, owner_);
  d.m_pd.nMinPage = 1;
  d.m_pd.nMaxPage = 4;
  d.m_pd.nToPage = 4;
  drv_.OnIdle([&] {
    HWND w = Top();
    ASSERT_TRUE(w);
    CheckRadioButton(w, IDC_PD_ALL, IDC_PD_PAGES, IDC_PD_PAGES);
    SetDlgItemText(w, IDC_PD_FROM, "2");
    SetDlgItemText(w, IDC_PD_TO, "3");
    SetDlgItemText(w, IDC_PD_COPIES, "2");
    CheckDlgButton(w, IDC_PD_COLLATE, BST_CHECKED);
    drv_.Key(VK_RETURN);
  });
  ASSERT_EQ(d.DoModal(), IDOK);
  EXPECT_TRUE(d.PrintRange());
  EXPECT_EQ(d.GetFromPage(), 2);
  EXPECT_EQ(d.GetToPage(), 3);
  EXPECT_EQ(d.GetCopies(), 2);  // in the device mode
  EXPECT_TRUE(d.PrintCollate());
  HDC dc = d.CreatePrinterDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  DeleteDC(dc);
  // A page range outside the pages is refused in the dialog.
  CPrintDialog bad(FALSE, PD_NOSELECTION, owner_);
  bad.m_pd.nMaxPage = 4;
  drv_.OnIdle([&] {
    HWND w = Top();
    CheckRadioButton(w, IDC_PD_ALL, IDC_PD_PAGES, IDC_PD_PAGES);
    SetDlgItemText(w, IDC_PD_TO, "9");
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    EXPECT_FALSE(drv_.MessageBoxes().empty());
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(bad.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace prntest
