// Printing the calculation-condition tables: the detail dialog's choice of
// tables, the page's fields against the form, the table shown printed as
// edited, and F8 through the print manager to a PDF whose pages are
// looked at.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClT100Wnd.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "com/textconv.h"
#include "print/PrnMgr.h"
#include "t100/ClT100Dlgs.h"
#include "t100/ClT100Proc.h"
#include "t100/T100Module.h"
#include "t100/res/T100_res.h"
#include "win/afxctl.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wlib/intermtrx.h"
#include "wm_formpdf.h"
#include "wm_pdfpage.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"
#include "wm_printlink.h"

namespace wlib {
// The print manager dates a page by the screens' clock; a fixed day keeps
// the reviewed pages the same from day to day.
void SetLocalNowForTest(const std::tm* fixed);
}  // namespace wlib

namespace {

using T100Fields = std::map<std::string, std::string>;

char* T100PdfTarget() {
  static char path[261] = "";
  return path;
}
int T100PdfAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", T100PdfTarget());
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

class T100Print : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("T100Print");
    (void)app;
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;  // 2019-05-01
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    std::tm day{};
    day.tm_year = 2026 - 1900, day.tm_mon = 3, day.tm_mday = 1, day.tm_hour = 10;
    wlib::SetLocalNowForTest(&day);
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    wlib::SetLocalNowForTest(nullptr);
    CConvYmd::ReleaseGengoList();
    wmtest::TwoDbTest::TearDown();
  }
  void Table(int id, const char* name, int kind, const std::vector<std::vector<int64_t>>& rows) {
    ClT100Proc p;
    StT100_TABLEINFO t{};
    t.TableID = id, t.Kind = kind;
    std::snprintf(t.Name, sizeof t.Name, "%s", name);
    ASSERT_EQ(p.CreateTable(t), 0) << ClMsgMgr::Instance()->GetDtlMsg();
    for (const auto& r : rows) {
      StT100_DETAILDATA d{};
      d.Kind = kind, d.Start.int64 = r[0], d.End.int64 = r[1], d.Amount.int64 = r[2];
      ASSERT_EQ(p.InsertDetail(999, d), 0);
    }
    if (!rows.empty()) ASSERT_EQ(p.SaveDetailData(t), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  static T100Fields Page(ClT100Proc& p, long page, int cursor, const StT100_PRNINFO& prn) {
    std::vector<std::pair<std::string, std::string>> f;
    EXPECT_EQ(p.MakePrintFields(page, cursor, prn, 0, &f), 0);
    T100Fields out;
    for (auto& [k, v] : f) {
      EXPECT_EQ(out.count(k), 0u) << k;
      out[k] = v;
    }
    return out;
  }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text);
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

std::string T100PrintTrim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The names of the form's text objects but its column headings (H...):
// the fields a page fills.
std::set<std::string> T100FormFields() {
  std::ifstream in(wmtest::FormFile("T100"));
  std::set<std::string> out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    std::string word, name;
    s >> word >> name;
    if (word == "text" && name[0] != 'H') out.insert(name);
  }
  return out;
}

// A page of 99 rows fills D9901-D9904; the header fields; the names a page
// can carry are exactly the form's fields; a time table prints hours and
// minutes (90 stored minutes as 1:30); the table under the list cursor
// prints its rows as edited, another as stored.
TEST_F(T100Print, APageHoldsEveryRowOfItsTable) {
  std::vector<std::vector<int64_t>> rows;
  for (int i = 0; i < 99; ++i) rows.push_back({i * 100LL, (i + 1) * 100LL, (i + 1) * 1000 * 10000LL});  // 0.00-0.01 ...
  Table(2, "出勤日数", 1, rows);
  Table(5, "残業時間", 2, {{0, 10000 + 3000, 500 * 10000LL}, {13000, 10000LL * 10000, 800 * 10000LL}});
  ClT100Proc p;
  int n = 0;
  ASSERT_EQ(p.ReadTableList(&n), 0);
  ASSERT_EQ(n, 2);
  unsigned char flags[2] = {1, 1};
  StT100_PRNINFO all{0, 2, 2, flags};
  T100Fields one = Page(p, 1, 1, all);
  char company[81] = {};
  ClGyomuMgr::Instance()->GetCompName(company);
  EXPECT_EQ(one["CompanyName"], company);
  EXPECT_EQ(one["TableNo"], "002");
  EXPECT_EQ(one["TableName"], "出勤日数");
  EXPECT_EQ(one["TableKind"], "日・回数");
  EXPECT_EQ(one["Date"], "0");
  EXPECT_EQ(one["D9901"], "99");
  EXPECT_EQ(T100PrintTrim(one["D9902"]), "0.98");
  EXPECT_EQ(T100PrintTrim(one["D9903"]), "0.99");
  EXPECT_EQ(T100PrintTrim(one["D9904"]), "99,000");
  EXPECT_EQ(one["D0101"], " 1");
  EXPECT_EQ(one.size(), 403u);
  // Every name a page carries is a field of the form, and every field of
  // the form is one a page can carry.
  std::set<std::string> names;
  for (auto& [k, v] : one) names.insert(k);
  EXPECT_EQ(names, T100FormFields());
  std::vector<std::string> listed;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("T100"), &listed, &error)) << error;
  const std::set<std::string> form(listed.begin(), listed.end());
  for (const std::string& k : names) EXPECT_TRUE(form.count(k)) << k;
  // The time table, shown under the cursor with an amount changed.
  ASSERT_EQ(p.ReadDetailData(&n, 5), 0);
  p.GetDetail(1)->Amount.int64 = 900 * 10000LL;
  T100Fields two = Page(p, 2, 1, all);
  EXPECT_EQ(two["TableKind"], "時間");
  EXPECT_EQ(T100PrintTrim(two["D0103"]), "1:30");
  EXPECT_EQ(T100PrintTrim(two["D0203"]), "10,000:00");
  EXPECT_EQ(T100PrintTrim(two["D0204"]), "900") << "as edited";
  EXPECT_EQ(two.count("D0301"), 0u);
  // Not under the cursor: as stored.
  two = Page(p, 2, 0, all);
  EXPECT_EQ(T100PrintTrim(two["D0204"]), "800");
  // Only the second table chosen: page 1 is table 5.
  unsigned char second[2] = {0, 1};
  StT100_PRNINFO chosen{1, 2, 1, second};
  EXPECT_EQ(Page(p, 1, 0, chosen)["TableNo"], "005");
  std::vector<std::pair<std::string, std::string>> none;
  EXPECT_LT(p.MakePrintFields(2, 0, chosen, 0, &none), 0);
}

// The detail dialog: every table listed as number and name; choosing
// tables with none ticked gives -27909 and stays; two of four ticked
// print two pages; all tables again.
TEST_F(T100Print, TheDetailDialogChoosesTheTables) {
  Table(1, "皆勤手当", 3, {});
  Table(2, "精勤手当", 3, {});
  Table(3, "無欠勤手当", 3, {});
  Table(4, "通勤距離", 3, {});
  ClT100Proc p;
  int n = 0;
  ASSERT_EQ(p.ReadTableList(&n), 0);
  unsigned char flags[4] = {1, 1, 1, 1};
  StT100_PRNINFO prn{0, 4, 4, flags};
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_T100P_ALL), BST_CHECKED);
    HWND list = GetDlgItem(d, IDC_T100P_LIST);
    EXPECT_FALSE(IsWindowEnabled(list));
    ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 4);
    char line[64] = {};
    ::SendMessage(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(line));
    EXPECT_STREQ(line, "003  無欠勤手当     ");  // 15 bytes wide
    ::CheckRadioButton(d, IDC_T100P_ALL, IDC_T100P_CHOSEN, IDC_T100P_CHOSEN);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T100P_CHOSEN, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindowEnabled(list));
    ::SendMessage(d, kT100FuncKeyMsg, VK_F12, 0);
    char text[1024] = {};
    ClMsgMgr::Instance()->GetMsgString(-27909, text, nullptr, 0);
    EXPECT_NE(drv_.MessageBoxes().back().text.find(text), std::string::npos);
    auto* lb = dynamic_cast<CCheckListBox*>(CWnd::FromHandle(list));
    ASSERT_NE(lb, nullptr);
    lb->SetCheck(1, 1);
    lb->SetCheck(3, 1);
    wmtest::ExpectSnapshot(d, "tools", "t100prn", 0.01);
    ::SendMessage(d, kT100FuncKeyMsg, VK_F12, 0);
  });
  ClT100PrnD dlg(frame_, &prn, &p);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+prn.Mode, 1);
  EXPECT_EQ(prn.Pages, 2);
  EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 1, 0, 1}));
  // Opened again: the two stay ticked; all tables chosen again.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_T100P_CHOSEN), BST_CHECKED);
    auto* lb = dynamic_cast<CCheckListBox*>(CWnd::FromHandle(GetDlgItem(d, IDC_T100P_LIST)));
    ASSERT_NE(lb, nullptr);
    EXPECT_EQ(lb->GetCheck(1), 1);
    EXPECT_EQ(lb->GetCheck(0), 0);
    ::CheckRadioButton(d, IDC_T100P_ALL, IDC_T100P_CHOSEN, IDC_T100P_ALL);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T100P_ALL, BN_CLICKED), 0);
    ::SendMessage(d, kT100FuncKeyMsg, VK_F12, 0);
  });
  ClT100PrnD again(frame_, &prn, &p);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(+prn.Mode, 0);
  EXPECT_EQ(prn.Pages, 4);
}

// F8 through the print manager: two of four tables chosen in the detail
// settings print two pages; the PDF's pages as a clerk reads them.
TEST_F(T100Print, F8PrintsTheChosenTablesOneAPage) {
  ClPrnMgr::Instance()->Release();
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  Table(1, "皆勤手当", 3, {{0, 1 * 10000LL, 10000 * 10000LL}, {1 * 10000LL, 3 * 10000LL, 5000 * 10000LL}});
  Table(2, "精勤手当", 3, {});
  Table(5, "残業時間", 2, {{0, 10000 + 3000, 500 * 10000LL}, {13000, 10000LL * 10000, 800 * 10000LL}});
  Table(9, "出勤日数", 1, {{0, 205000, 0}, {205000, 1000000000LL * 10000, 12000 * 10000LL}});
  auto* w = new ClT100Wnd();
  ASSERT_TRUE(w->Create("計算条件テーブルメンテナンス", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_));
  w->MoveWindow(0, 0, 960, 640);
  drv_.Pump();
  // 詳細設定 as the print dialog opens it: tables 5 and 9.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ::CheckRadioButton(d, IDC_T100P_ALL, IDC_T100P_CHOSEN, IDC_T100P_CHOSEN);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T100P_CHOSEN, BN_CLICKED), 0);
    auto* lb = dynamic_cast<CCheckListBox*>(CWnd::FromHandle(GetDlgItem(d, IDC_T100P_LIST)));
    ASSERT_NE(lb, nullptr);
    lb->SetCheck(2, 1);
    lb->SetCheck(3, 1);
    ::SendMessage(d, kT100FuncKeyMsg, VK_F12, 0);
  });
  EXPECT_EQ(w->SendMessage(WM_PRNMGR_SHOUSAI, reinterpret_cast<WPARAM>(w->m_hWnd), 0), IDOK);
  EXPECT_EQ(w->PrintSelection().Pages, 2);
  ClPrnMgr::SetDialogRunner(&T100PdfAnswer);
  std::snprintf(T100PdfTarget(), 261, "%s", "C:\\t100-tables.pdf");
  w->OnKeyDownFunction(VK_F8);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  const std::string host = wp::ToHostPath(T100PdfTarget());
  ASSERT_TRUE(std::filesystem::exists(host)) << LastBox() << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  EXPECT_EQ(wmpdf::Pages(host), 2);
  const std::string text = wmtest::PdfText(host);
  for (const char* t : {"計算条件テーブル", "残業時間", "出勤日数", "1:30", "10,000:00", "20.50", "12,000", "800", "令和 8年 4月 1日"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t) << "\n" << text;
  EXPECT_EQ(text.find(wpcom::Cp932ToUtf8("皆勤手当")), std::string::npos) << "not chosen";
  wmtest::ExpectPdfPage(host, 1, "tools", "t100_page1");
  wmtest::ExpectPdfPage(host, 2, "tools", "t100_page2");
  std::filesystem::remove(host);
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(h));
}

}  // namespace
