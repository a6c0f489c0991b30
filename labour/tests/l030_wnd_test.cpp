// The separation certificate's dialogs and window, headless: the search
// dialog's date checks, the print-range dialog's two modes, the window's
// list (a death's line marked) and wage table, moving between employees,
// a broadcast while inactive, closing and reopening, the reviewed
// pictures, and the printed pages through the print manager and on the
// form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <filesystem>
#include <functional>
#include <string>

#include "ClFunctionBar.h"
#include "ClL030Wnd.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "common/LabourModule.h"
#include "l030/ClL030PrnD.h"
#include "l030/ClL030Proc.h"
#include "l030/ClL030ShuD.h"
#include "l030/res/L030_res.h"
#include "l030_fixture.h"
#include "labour_ui.h"
#include "print/PrnMgr.h"
#include "win/afxctl.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/intermtrx.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_testwnd.h"

namespace {


class L030Ui : public l030test::L030Db {
 protected:
  void SetUp() override {
    L030Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("L030");
    (void)app;
    Office("東京都千代田区丸の内", "", "1301", "123456", "7", false);
    Dept(1, 0, 0, 10, "営業部");
    ClGyomuMgr::Instance()->SetCompany(1, "テスト株式会社");
    OpenGenericReader();
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    L030Db::TearDown();
  }
  static std::string Text(HWND d, UINT id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  bool Shown(long id) const { return labourtest::Shown(drv_, id); }
  // Two leavers of October 2024: 1 on monthly pay with a year of pay, 2
  // who died (no certificate needed) with no pay.
  void TwoLeavers() {
    Leaver(1, 20241101, 20100401);
    Months(1, 202410, 14);
    Leaver(2, 20241016, 20200401, 2, 0, 0, 10, 1);
  }
  // The search dialog's range typed, then 開始(F12).
  static void TypeRange(HWND d, const char* from, const char* to) {
    SetDlgItemText(d, IDC_L030_LOSTFROM, from);
    SetDlgItemText(d, IDC_L030_LOSTTO, to);
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
  }
  ClL030Wnd* Open(std::function<void(HWND)> step = nullptr) {
    drv_.OnIdle([step] {
      HWND d = GetActiveWindow();
      if (step) step(d);
      else TypeRange(d, "2024/10/01", "2024/11/30");
    });
    auto* w = new ClL030Wnd();
    if (!w->Create("雇用保険離職証明書", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 980, 560);
    drv_.Pump();
    return w;
  }
  void Close(ClL030Wnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  static std::string Cell(ClL030Wnd* w, int g, long line, int col, unsigned long* colour = nullptr) {
    char t[5][64];
    w->LineTexts(g, line, t, colour);
    return t[col];
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

// 開始 checks the range: a box left with text that is no date is emptied
// and reported (-10071), a range that runs backwards is refused (-23200),
// both keeping the dialog open; a good range and the department come back.
TEST_F(L030Ui, TheSearchDialogChecksTheRange) {
  CConvYmd ymd;
  ClL030Proc proc(&ymd, 1);
  StL030JOKENINFO c{0, 20240901, 20240930, 0};
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_L030_LOSTFROM), "2024/09/01");
    EXPECT_EQ(Text(d, IDC_L030_LOSTTO), "2024/09/30");
    wmtest::ExpectSnapshot(d, "labour", "l030dlg", 0.01);
    // Leaving a box with text that is no date empties it.
    SetDlgItemText(d, IDC_L030_LOSTFROM, "2024/02/30");
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_L030_LOSTFROM, EN_KILLFOCUS), 0);
    EXPECT_EQ(Text(d, IDC_L030_LOSTFROM), "");
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
    EXPECT_TRUE(Shown(-10071));
    const size_t before = drv_.MessageBoxes().size();
    TypeRange(d, "2024/10/31", "2024/10/01");
    EXPECT_EQ(drv_.MessageBoxes().size(), before + 1);
    EXPECT_TRUE(Shown(-23200));
    // A typed date is shown again in the normal form.
    SetDlgItemText(d, IDC_L030_LOSTFROM, "2024/9/1");
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_L030_LOSTFROM, EN_KILLFOCUS), 0);
    EXPECT_EQ(Text(d, IDC_L030_LOSTFROM), "2024/09/01");
    ::SendMessage(GetDlgItem(d, IDC_L030_BUMON), CB_SETCURSEL, 1, 0);
    TypeRange(d, "2024/09/01", "2024/10/31");
  });
  ClL030ShuD dlg(frame_);
  dlg.SetProc(&proc);
  dlg.SetCond(c);
  dlg.SetWestern(1);
  dlg.SetConvYmd(&ymd);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+dlg.GetCond().LostFrom, 20240901);
  EXPECT_EQ(+dlg.GetCond().LostTo, 20241031);
  EXPECT_EQ(+dlg.GetCond().BumonID, 10);
}

TEST_F(L030Ui, CancellingTheSearchOpensNothingAndNobodyFoundIsTold) {
  EXPECT_EQ(Open([](HWND d) { ::SendMessage(d, WM_COMMAND, IDCANCEL, 0); }), nullptr);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  EXPECT_EQ(Open(), nullptr);
  EXPECT_TRUE(Shown(-25200));
}

// The list, the marked line of a death, the wage table and its caption;
// moving to the second employee and back; a broadcast while another screen
// is active reloads on activation; closed and opened again.
TEST_F(L030Ui, TheWindowListsTheLeaversAndTheirWageTables) {
  TwoLeavers();
  ClL030Wnd* w = Open();
  ASSERT_NE(w, nullptr) << l020test::Dtl();
  ASSERT_EQ(w->GetCount(), 2);
  unsigned long colour = 1;
  EXPECT_EQ(Cell(w, 0, 0, 0, &colour), "000001");
  EXPECT_EQ(Cell(w, 0, 0, 1), "社員1");
  EXPECT_EQ(colour, 0u);
  EXPECT_EQ(Cell(w, 0, 1, 0, &colour), "000002");
  EXPECT_EQ(colour, 0xFF0000u) << "a death: no certificate needed, the line marked";
  // S = 2024-10-31, a month end: calendar months; line 0 ends at the
  // separation; the wage of October is 200,000, of September 200,001.
  EXPECT_EQ(w->GetLines(), 12);
  EXPECT_EQ(Cell(w, 1, 0, 0), "10月 1日 ～ 　離職日");
  EXPECT_EQ(Cell(w, 1, 0, 1), "31 ");
  EXPECT_EQ(Cell(w, 1, 0, 2), "10月 1日 ～ 　離職日");
  EXPECT_EQ(Cell(w, 1, 0, 3), "31 ");
  EXPECT_EQ(Cell(w, 1, 0, 4), "200,000");
  EXPECT_EQ(Cell(w, 1, 1, 0), " 9月 1日 ～  9月30日");
  EXPECT_EQ(Cell(w, 1, 1, 4), "200,001");
  EXPECT_EQ(w->CaptionText(), "被保険者番号：1234-567890-1  離職日：2024年10月31日");
  wmtest::ExpectSnapshot(w->m_hWnd, "labour", "l030", 0.01);
  // Down moves to the second employee: no pay, all 24 lines, no pay columns.
  ::SendMessage(w->m_hWnd, 1146, VK_DOWN, 0);
  drv_.Pump();
  EXPECT_EQ(w->GetRow(), 1);
  EXPECT_EQ(w->GetLines(), 24);
  EXPECT_EQ(Cell(w, 1, 0, 0), " 9月16日 ～ 　離職日") << "S = 2024-10-15";
  EXPECT_EQ(Cell(w, 1, 0, 1), "0 ") << "hourly pay without a pay row: no days with wages";
  EXPECT_EQ(Cell(w, 1, 0, 4), "");
  // Down on the last line keeps it; Up goes back.
  ::SendMessage(w->m_hWnd, 1146, VK_DOWN, 0);
  EXPECT_EQ(w->GetRow(), 1);
  ::SendMessage(w->m_hWnd, 1146, VK_UP, 0);
  drv_.Pump();
  EXPECT_EQ(w->GetRow(), 0);
  EXPECT_EQ(w->GetLines(), 12);
  // A change broadcast while another screen is active waits for the
  // activation; a mask without the screen's bits does nothing.
  Leaver(3, 20241120, 20150401);
  auto* other = new CMDIChildWnd;
  ASSERT_TRUE(other->Create(AfxRegisterWndClass(0), "other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  frame_->MDIActivate(other);
  drv_.Pump();
  uint32_t miss[4] = {0, 0x40000000, 0, 0};
  w->SendMessage(1245, 0, 0);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(miss), 0);
  EXPECT_FALSE(w->ReloadPending());
  uint32_t hit[4] = {0, 0x00008000, 0, 0};
  w->SendMessage(1245, 0, 0);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(hit), 0);
  EXPECT_TRUE(w->ReloadPending());
  EXPECT_EQ(w->GetCount(), 2);
  frame_->MDIActivate(w);
  drv_.Pump();
  EXPECT_FALSE(w->ReloadPending());
  EXPECT_EQ(w->GetCount(), 3);
  other->DestroyWindow();
  // Narrower than its two lists or lower than its least height: refused.
  MINMAXINFO mm{};
  w->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
  EXPECT_GT(mm.ptMinTrackSize.x, 600);
  EXPECT_GT(mm.ptMinTrackSize.y, 100);
  // F5 finding nobody: the list empties, F8 is locked, -25200 is told.
  drv_.OnIdle([] { TypeRange(GetActiveWindow(), "2023/01/01", "2023/01/31"); });
  w->OnFunctionKey(VK_F5);
  drv_.Pump();
  EXPECT_EQ(w->GetCount(), 0);
  EXPECT_EQ(w->GetLines(), 0);
  EXPECT_EQ(w->CaptionText(), "");
  EXPECT_NE(w->FunctionBar()->GetKeyLock(7), 0);
  EXPECT_TRUE(Shown(-25200));
  Close(w);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetCount(), 3) << "opened again";
  Close(w);
}

// A list row that cannot be read is told once, after the paint that asked
// for it, and the window closes.
TEST_F(L030Ui, AnUnreadableListRowIsToldOnceAndClosesTheWindow) {
  TwoLeavers();
  ClL030Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  HWND h = w->m_hWnd;
  const size_t before = drv_.MessageBoxes().size();
  ::SendMessage(h, 1144, 0, 99);
  ::SendMessage(h, 1144, 0, 100);
  EXPECT_EQ(drv_.MessageBoxes().size(), before) << "nothing shown while painting";
  drv_.Pump();
  EXPECT_EQ(drv_.MessageBoxes().size(), before + 1);
  EXPECT_FALSE(::IsWindow(h));
}

// The print range: every listed employee, or the checked ones; none
// checked is refused (-25506) with the dialog left open; choosing every
// employee and cancelling still leaves all chosen.
TEST_F(L030Ui, ThePrintRangeChoosesAllOrTheCheckedEmployees) {
  TwoLeavers();
  Leaver(3, 20241120, 20150401);
  ClL030Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetCount(), 3);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_L030_ALL), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_L030_LIST)));
    auto* list = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_L030_LIST));
    EXPECT_EQ(list->GetCount(), 3);
    char line[96] = {};
    ::SendMessage(GetDlgItem(d, IDC_L030_LIST), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(std::string(line).substr(0, 13), "000001  社員1");
    ::SendMessage(d, WM_COMMAND, IDC_L030_CHOSEN, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_L030_LIST)));
    wmtest::ExpectSnapshot(d, "labour", "l030prn", 0.01);
    const size_t before = drv_.MessageBoxes().size();
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
    EXPECT_EQ(drv_.MessageBoxes().size(), before + 1);
    EXPECT_TRUE(Shown(-25506));
    list->SetCheck(0, 1);
    list->SetCheck(2, 1);
    ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0);
  });
  EXPECT_EQ(w->PrintRange(nullptr), IDOK);
  EXPECT_EQ(w->SelectMode(), 1);
  ASSERT_EQ(w->Selected(), 2);
  EXPECT_EQ(w->PageRows()[0], 0);
  EXPECT_EQ(w->PageRows()[1], 2);
  // Opened again in mode 1: the two checked; every one chosen, then Esc.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_L030_CHOSEN), BST_CHECKED);
    auto* list = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_L030_LIST));
    EXPECT_EQ(list->GetCheck(0), 1);
    EXPECT_EQ(list->GetCheck(1), 0);
    EXPECT_EQ(list->GetCheck(2), 1);
    ::SendMessage(d, WM_COMMAND, IDC_L030_ALL, 0);
    ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(w->PrintRange(nullptr), IDCANCEL);
  EXPECT_EQ(w->Selected(), 3);
  EXPECT_EQ(w->PageRows()[1], 1);
  Close(w);
}

// F8 through the print manager: one page per listed employee; the screen
// keeps the wage table of the employee it shows.
TEST_F(L030Ui, F8WritesOneCertificateAnEmployee) {
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  TwoLeavers();
  ClL030Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  ::SendMessage(w->m_hWnd, 1146, VK_DOWN, 0);
  drv_.Pump();
  ASSERT_EQ(w->GetRow(), 1);
  const std::string host =
      labourtest::PrintToPdf(drv_, "C:\\l030-certificates.pdf", [&] { w->OnFunctionKey(VK_F8); });
  ASSERT_TRUE(std::filesystem::exists(host));
  EXPECT_EQ(wmpdf::Pages(host), 2);
  const std::string text = wmpdf::Text(host).text;
  EXPECT_NE(text.find("200,000"), std::string::npos) << text;
  EXPECT_NE(text.find(wpcom::Cp932ToUtf8("雇用保険被保険者離職証明書")), std::string::npos) << text;
  std::filesystem::remove(host);
  EXPECT_EQ(w->GetLines(), 24) << "the shown employee's table, not the last printed";
  EXPECT_EQ(Cell(w, 1, 0, 4), "");
  Close(w);
}

// The page's fields: every name is in the form, the day after a December
// 31 separation, the fields past the thirteenth line, a wage past the
// fourteen places, the hours of a short month; two certificates on the
// form as a PDF.
TEST_F(L030Ui, ThePrintedPageHoldsTheCertificate) {
  // 1: S = 2024-12-31, monthly pay, acquired 2023-10-15, pay only in
  // December: no line qualifies, the walk ends at the acquisition in line
  // 15 (October 2023, cut to 10/15). 2: hourly, S = 2020-08-31, the August
  // row of 10 days and 85 hours counts by its hours.
  Leaver(1, 20250101, 20231015);
  PayRow(1, 202412, 20241201, 20241231, 100000000000LL);
  Leaver(2, 20200901, 20150401, 2);
  PayRow(2, 202008, 20200801, 20200831, 120000, 1000, 85 * 6000);
  CConvYmd ymd;
  ClL030Proc q(&ymd, 1);
  ASSERT_EQ(q.Init(), 0);
  StL030JOKENINFO c{0, 20200901, 20250101, 0};
  long n = 0;
  ASSERT_EQ(q.Search(&c, &n), 0) << l020test::Dtl();
  ASSERT_EQ(n, 2);
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("L030"), &names, &error)) << error;
  std::vector<wmtest::FormSheet> sheets;
  std::map<std::string, std::string> fields[2];  // rows in code order
  for (long row = 0; row < 2; ++row) {
    LabourPage page;
    ASSERT_EQ(q.MakePage(row, 1, &page), 0) << l020test::Dtl();
    wmtest::FormSheet sheet{wmtest::FormFile("L030"), {}, {}, {}};
    for (const auto& [name, value] : page.fields) {
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
      sheet.objects[name] = value;
      fields[row][name] = value;
    }
    for (const auto& [part, on] : page.parts) sheet.parts[part] = on != 0;
    sheets.push_back(sheet);
  }
  auto& first = fields[0];
  auto& second = fields[1];
  EXPECT_EQ(first["D0801"], "2025年 1月 1日");
  EXPECT_EQ(first["D1301"], "**************") << "100,000,000,000 yen";
  EXPECT_EQ(first["D0101"], "1234");
  EXPECT_EQ(first["D0201"], "1301");
  EXPECT_EQ(first["D0402"], "テスト株式会社");
  EXPECT_EQ(first["D0701"], "自己都合");
  EXPECT_EQ(first["D0901"], "12月 1日 ～ 　離職日");
  EXPECT_EQ(first.count("D1102"), 0u) << "a line without pay writes D09 and D10 only";
  EXPECT_EQ(first.count("D0902"), 1u);
  EXPECT_EQ(first["D0915"], "10月15日 ～ 10月31日");
  EXPECT_EQ(first.count("D0916"), 0u);
  EXPECT_EQ(second["D1001"], "10") << "⑨ of hourly pay: the days with wages";
  EXPECT_EQ(second["D1401"], "85時間");
  const std::string pdf = wmtest::LookPath("l030.pdf");  // kept for a person to read
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, sheets));
  EXPECT_EQ(wmpdf::Pages(pdf), 2);
  const std::string text = wmtest::PdfText(pdf);
  for (const char* t : {"雇用保険被保険者離職証明書", "テスト株式会社", "**************", "120,000", "85時間", "自己都合"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t) << "\n" << text;
}

}  // namespace
