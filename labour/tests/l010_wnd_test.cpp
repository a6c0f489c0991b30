// The wage-base tally's dialogs and window, headless: the period list from
// the earliest start to the current month and its end month, a start with
// no period, the print-detail dialog's checks; the window's rows, F7
// (cancelled, with a department that is gone), the labour-insurance number
// changed for the print (kept by F7, restored by a reload), closing and
// reopening, the reviewed pictures and the printed page.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ClL010Wnd.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "common/LabourModule.h"
#include "l010/ClL010PrnD.h"
#include "l010/ClL010Proc.h"
#include "l010/ClL010SumD.h"
#include "l010/res/L010_res.h"
#include "l010_fixture.h"
#include "labour_ui.h"
#include "print/PrnMgr.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_testwnd.h"

namespace {

class L010Ui : public l010test::L010Db {
 protected:
  void SetUp() override {
    L010Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("L010");
    (void)app;
    Office("東京都千代田区丸の内", "", "1301", "123456", "7", true);
    Dept(1, 0, 0, 10, "営業部");
    Dept(2, 0, 0, 20, "製造部");
    ClGyomuMgr::Instance()->SetCompany(1, "テスト株式会社");
    OpenGenericReader();
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);  // none when the set-up was skipped
    L010Db::TearDown();
  }
  static std::string Text(HWND d, UINT id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static std::string ListText(HWND list, int i) {
    char t[128] = {};
    ::SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
    return t;
  }
  bool Shown(long id) const { return labourtest::Shown(drv_, id); }
  ClL010Wnd* Open(std::function<void(HWND)> step = nullptr) {
    drv_.OnIdle([this, step] {
      HWND d = GetActiveWindow();
      if (step) step(d);
      else ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
    });
    auto* w = new ClL010Wnd();
    if (!w->Create("労働保険料算定基礎賃金", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 980, 560);
    drv_.Pump();
    return w;
  }
  void Close(ClL010Wnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  std::string Cell(ClL010Wnd* w, long line, int col) {
    char t[17][31];
    w->LineTexts(line, t);
    const std::string s = t[col];
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a);
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

// The current month 202503, the first pay month 202409: the list runs from
// March 2025 back to April 2024, the April of the first month's insurance
// year; April 2024 ends in March 2025, January 2025 in December 2025.
TEST_F(L010Ui, TheConditionsDialogListsTheStartsAndShowsTheEnd) {
  ClGyomuMgr::Instance()->SetNowYM(202503, 202409);
  StL010JOKENINFO c{};
  c.MinStartYM = 202404, c.NowYM = 202503, c.StartYM = 202404, c.EndYM = 202503;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    HWND list = GetDlgItem(d, IDC_L010_START);
    EXPECT_EQ(::SendMessage(list, CB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(ListText(list, 0), "2025年 3月");
    EXPECT_EQ(ListText(list, 11), "2024年 4月");
    EXPECT_EQ(::SendMessage(list, CB_GETCURSEL, 0, 0), 11);
    EXPECT_EQ(Text(d, IDC_L010_END), "2025年 3月");
    wmtest::ExpectSnapshot(d, "labour", "l010dlg", 0.01);
    ::SendMessage(list, CB_SETCURSEL, 2, 0);  // January 2025
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_L010_START, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(Text(d, IDC_L010_END), "2025年12月");
    // No period chosen: -23006, the dialog stays.
    ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
    EXPECT_TRUE(Shown(-23006));
    ::SendMessage(list, CB_SETCURSEL, 2, 0);
    ::SendMessage(GetDlgItem(d, IDC_L010_BUMON), CB_SETCURSEL, 2, 0);
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
  });
  ClL010SumD dlg(frame_, &c, 1);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+c.StartYM, 202501);
  EXPECT_EQ(+c.EndYM, 202512);
  EXPECT_EQ(+c.BumonID, 20);
}

// A letter or a full-width digit is refused with -23004 and nothing
// changes; blanks and empty parts are taken.
TEST_F(L010Ui, TheDetailDialogTakesDigitsAndBlanksOnly) {
  const struct {
    const char* typed;
    bool taken;
  } cases[] = {{"1a", false}, {"１", false}, {"  ", true}, {"", true}, {"27", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    const size_t boxes = drv_.MessageBoxes().size();
    ClL010PrnD dlg(frame_);
    std::snprintf(dlg.Parts[0], sizeof dlg.Parts[0], "%s", "13");
    std::snprintf(dlg.Parts[3], sizeof dlg.Parts[3], "%s", "123456");
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      EXPECT_EQ(Text(d, IDC_L010_ROHO1), "13");
      EXPECT_EQ(Text(d, IDC_L010_ROHO4), "123456");
      SetDlgItemText(d, IDC_L010_ROHO1, k.typed);
      ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
      // A refusal shows its box and leaves the dialog open.
      EXPECT_EQ(drv_.MessageBoxes().size(), boxes + (k.taken ? 0 : 1));
      if (!k.taken) {
        EXPECT_TRUE(Shown(-23004));
        ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
      }
    });
    const INT_PTR r = dlg.DoModal();
    EXPECT_EQ(r, k.taken ? IDOK : IDCANCEL);
    EXPECT_STREQ(dlg.Parts[0], k.taken ? k.typed : "13");
  }
  EXPECT_TRUE(ClL010PrnD::CheckDigits("0123456789 "));
  EXPECT_TRUE(ClL010PrnD::CheckDigits("　"));
  EXPECT_FALSE(ClL010PrnD::CheckDigits("-1"));
}

TEST_F(L010Ui, CancellingTheConditionsOpensNothing) {
  EXPECT_EQ(Open([](HWND d) { ::SendMessage(d, WM_COMMAND, IDC_L010_CANCEL, 0); }), nullptr);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
}

TEST_F(L010Ui, TheWindowShowsTheTallyAndKeepsThePrintedNumberUntilAReload) {
  Worker(1, 4, 1, 1, 10, 20200401);
  Worker(2, 2, 1, 1, 20, 20200401);
  PayOf(1, 202406, 20240630, 4, 1, 300000, 10);
  PayOf(2, 202406, 20240630, 2, 1, 500000, 20);
  Calendar(2024, {20240710});
  BonusOf(202401, 1, 4, 1, 600000, 1, 10);
  ClL010Wnd* w = Open();
  ASSERT_NE(w, nullptr) << l020test::Dtl();
  EXPECT_EQ(w->GetRowCount(), 13);
  EXPECT_EQ(Cell(w, 0, 0), "給与   2024年 4月");
  EXPECT_EQ(Cell(w, 2, 1), "1") << "June: one regular worker";
  EXPECT_EQ(Cell(w, 2, 2), "300,000");
  EXPECT_EQ(Cell(w, 2, 4), "500,000") << "a director treated as a worker";
  EXPECT_EQ(Cell(w, 2, 8), "800,000");
  EXPECT_EQ(Cell(w, 12, 2), "600,000");
  EXPECT_EQ(Cell(w, 1, 7), "2") << "both employed in May without pay";
  wmtest::ExpectSnapshot(w->m_hWnd, "labour", "l010", 0.01);
  // The detail dialog changes the number printed.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    SetDlgItemText(d, IDC_L010_ROHO1, "27");
    wmtest::ExpectSnapshot(d, "labour", "l010prn", 0.01);
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
  });
  EXPECT_EQ(w->PrnShousai(0, 0), IDOK);
  EXPECT_STREQ(w->GetProc()->Company().RohoFuken, "27");
  // F7 on 営業部: the number stays.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ::SendMessage(GetDlgItem(d, IDC_L010_BUMON), CB_SETCURSEL, 1, 0);
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
  });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(+w->Cond().BumonID, 10);
  EXPECT_EQ(Cell(w, 2, 8), "300,000");
  EXPECT_STREQ(w->GetProc()->Company().RohoFuken, "27");
  // F7 cancelled: nothing changes.
  drv_.OnIdle([] { ::SendMessage(GetActiveWindow(), WM_COMMAND, IDC_L010_CANCEL, 0); });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(+w->Cond().BumonID, 10);
  EXPECT_EQ(Cell(w, 2, 8), "300,000");
  // F7 on a department removed since the list was made: -23000, the table
  // and its conditions stay.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ::SendMessage(GetDlgItem(d, IDC_L010_BUMON), CB_SETCURSEL, 2, 0);
    Exec("DELETE FROM BUMNT WHERE BUMNT_DeptCode = 20");
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
  });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_TRUE(Shown(-23000));
  EXPECT_EQ(+w->Cond().BumonID, 10);
  EXPECT_EQ(Cell(w, 2, 8), "300,000");
  // A change broadcast reloads: the stored number again, and a new row.
  PayOf(1, 202407, 20240731, 4, 1, 1000, 10);
  uint32_t rec[4] = {0, 0x8A009001, 0, 0};
  w->SendMessage(WM_UPDATE_CHILD, 0, 0);
  w->SendMessage(WM_FILE_UPDATE, reinterpret_cast<WPARAM>(rec), 0);
  drv_.Pump();
  EXPECT_STREQ(w->GetProc()->Company().RohoFuken, "13");
  EXPECT_EQ(Cell(w, 3, 2), "1,000");
  Close(w);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(+w->Cond().BumonID, 0) << "opened again on the defaults";
  Close(w);
}

// Six bonus dates: message 23000 once, five bonus rows.
TEST_F(L010Ui, SixBonusesAreToldOnce) {
  Calendar(2024, {20240410, 20240610, 20240710, 20240810, 20241210});
  Calendar(2025, {20250310});
  ClL010Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetRowCount(), 17);
  size_t told = 0;
  char text[1024] = {};
  ClMsgMgr::Instance()->GetMsgString(23000, text, nullptr, 0);
  for (const auto& b : drv_.MessageBoxes()) told += b.text.find(std::string(text).substr(0, 30)) != std::string::npos;
  EXPECT_EQ(told, 1u);
  Close(w);
}

// F8 through the print manager to a one-page PDF of the screen's table.
TEST_F(L010Ui, F8WritesTheTallyToPdf) {
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  Worker(1, 4, 1, 1, 10, 20200401);
  PayOf(1, 202406, 20240630, 4, 1, 345678, 10);
  ClL010Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  const std::string host = labourtest::PrintToPdf(drv_, "C:\\l010-tally.pdf", [&] { w->OnKeyDownFunction(VK_F8, 0); });
  ASSERT_TRUE(std::filesystem::exists(host));
  EXPECT_EQ(wmpdf::Pages(host), 1);
  const std::string text = wmpdf::Text(host).text;
  EXPECT_NE(text.find("345,678"), std::string::npos) << text;
  std::filesystem::remove(host);
  Close(w);
}

// The page on the form as a PDF: the figures of the window and the
// company's numbers.
TEST_F(L010Ui, ThePrintedPageHoldsTheTable) {
  Worker(1, 4, 1, 1, 10, 20200401);
  PayOf(1, 202406, 20240630, 4, 1, 1234999, 10);
  ClL010Proc p;
  ASSERT_EQ(p.Init(), 0);
  ASSERT_EQ(p.LoadCompany(), 0);
  long rows = 0;
  StL010JOKENINFO c = Period(202404);
  ASSERT_EQ(p.Tally(&c, &rows, 0), 0);
  LabourPage page;
  ASSERT_EQ(p.MakePage(c, 0, &page), 0);
  wmtest::FormSheet sheet{wmtest::FormFile("L010"), {}, {}, {}};
  for (const auto& [name, value] : page.fields) sheet.objects[name] = value;
  for (const auto& [part, on] : page.parts) sheet.parts[part] = on != 0;
  const std::string pdf = wmtest::TempPath("l010.pdf");
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, {sheet}));
  const std::string text = wmtest::PdfText(pdf);
  for (const char* t : {"確定保険料・一般拠出金算定基礎賃金集計表", "テスト株式会社", "1,234,999", "1,234", "123456",
                        "1301", "令和 6", "給与 令和 6年 4月", "うち高年齢労働者"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t) << "\n" << text;
}

}  // namespace
