// The payment slip's conditions dialog and window, headless, on the
// company written by hand: the period lists of both forms, the window's
// rows, headings and keys, a failed reload, F8 to a PDF, F9 to a file, and
// the reviewed images of the dialog and the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CChildWinInfo.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClK010Wnd.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "db/procs.h"
#include "ClK010Proc.h"
#include "k010/ClK010ShuD.h"
#include "k010/res/K010_res.h"
#include "k010_fixture.h"
#include "report_fixture.h"
#include "print/PrnMgr.h"
#include "win/afxctl.h"
#include "win/codepage.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_testwnd.h"

namespace {

class K010WndTest : public k010test::K010TallyTest {
 protected:
  void SetUp() override {
    K010TallyTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    env_.Up(202512, 202501, "K010");
    frame_ = env_.frame;
    if (HasFatalFailure()) return;
    const char none = 0;
    ClSaveMgr::Instance()->SetSaveData(2, "K0100003", &none, 1);
    ClLogMgr::Instance()->Init();
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    env_.Down();
    frame_ = nullptr;
    K010TallyTest::TearDown();
  }
  // The dialog's answer: the step runs inside it, then F12 (or Esc).
  void InDialog(std::function<void(HWND)> step, bool start = true) {
    drv_.OnIdle([this, step, start] {
      HWND d = ::GetActiveWindow();
      if (step) step(d);
      drv_.Key(start ? VK_F12 : VK_ESCAPE);
    });
  }
  ClK010Wnd* Open(std::function<void(HWND)> step = nullptr, bool start = true) {
    InDialog(step, start);
    auto* w = new ClK010Wnd();
    if (!w->Create("所得税領収済通知書", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 900, 360);
    drv_.Pump();
    return w;
  }
  void Close(CWnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  static std::vector<std::string> Entries(HWND d) {
    std::vector<std::string> out;
    const LRESULT n = ::SendMessage(::GetDlgItem(d, IDC_K010S_KIKAN), CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
      char t[96] = {};
      ::SendMessage(::GetDlgItem(d, IDC_K010S_KIKAN), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
      out.push_back(t);
    }
    return out;
  }
  static int Selected(HWND d) { return int(::SendMessage(::GetDlgItem(d, IDC_K010S_KIKAN), CB_GETCURSEL, 0, 0)); }
  static std::string Text(HWND w) {
    char t[256] = {};
    ::GetWindowTextA(w, t, sizeof t);
    return t;
  }
  bool Locked(ClK010Wnd* w) {
    return w->GetFunctionBar()->GetKeyLock(7) != 0 && w->GetFunctionBar()->GetKeyLock(8) != 0;
  }
  static std::vector<std::string> Cells(ClK010Wnd* w, long i) {
    std::string c[5];
    w->GetProc()->LineTexts(i, c);
    return {c[0], c[1], c[2], c[3], c[4]};
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
  reporttest::WndEnv env_;
};

std::string K010U(const std::string& s) { return wp::Cp932ToUtf8(s); }

// ---- the conditions dialog --------------------------------------------------------------------

TEST_F(K010WndTest, PeriodListsOfBothFormsRunNewestFirst) {
  // December 2024 with data back to 2023: the general form lists January
  // 2025 (the month after) down to January 2023.
  ClGyomuMgr::Instance()->SetNowYM(202412, 202301);
  Pay(D, 202301, 1, 200, 100000, 0);
  CConvYmd conv;
  ClK010Proc proc;
  proc.SetConvYmd(&conv);
  ASSERT_EQ(proc.CreateAccess(), 0);
  ClK010ShuD dlg(frame_);
  dlg.m_pProc = &proc;
  dlg.m_pConv = &conv;
  dlg.m_Cond.Start = dlg.m_Cond.End = 202412;
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    std::vector<std::string> e = Entries(d);
    ASSERT_EQ(e.size(), 25u);
    EXPECT_EQ(e.front(), "令和 7年 1月") << K010U(e.front());
    EXPECT_EQ(e.back(), "令和 5年 1月") << K010U(e.back());
    EXPECT_EQ(Selected(d), 1) << "the start month";
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K010S_IPPAN), BST_CHECKED);
    wmtest::ExpectSnapshot(d, "k010", "k010shud", 0.01);
    // The special form: January and July only, the half-year of the start first.
    drv_.Click(::GetDlgItem(d, IDC_K010S_TOKUREI));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    std::vector<std::string> e = Entries(d);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0], "令和 6年 7月～12月") << K010U(e[0]);
    EXPECT_EQ(e[1], "令和 6年 1月～ 6月") << K010U(e[1]);
    EXPECT_EQ(e[3], "令和 5年 1月～ 6月") << K010U(e[3]);
    EXPECT_EQ(Selected(d), 0) << "December lies in July's half";
    ::SendMessage(::GetDlgItem(d, IDC_K010S_KIKAN), CB_SETCURSEL, 1, 0);
    drv_.Key(VK_F12);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+dlg.m_Cond.Kind, 1);
  EXPECT_EQ(+dlg.m_Cond.Start, 202401);
  EXPECT_EQ(+dlg.m_Cond.End, 202406) << "the half-year before the newest";
  EXPECT_EQ(+dlg.m_Cond.Group, 0);
  EXPECT_EQ(+dlg.m_Cond.Bumon, 0);
}

// ---- the window --------------------------------------------------------------------------------

TEST_F(K010WndTest, TheWindowShowsTheFiveRowsAndReopens) {
  ClK010Wnd* w = Open();  // December 2025, the current month, general form
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(+w->Cond().Start, 202512);
  EXPECT_EQ(w->GetRowCount(), 5);
  EXPECT_FALSE(Locked(w));
  // The figures of the tally test's December, as the grid shows them.
  const std::vector<std::vector<std::string>> want = {
      {"  給与", "令和 7年12月25日", "2", "800,000", "0"},
      {"  賞与", "令和 7年12月10日", "1", "600,000", "71,470"},
      {"年末調整による不足税額", "", "4", "", "6,500"},
      {"年末調整による超過税額", "", "2", "", "-7,000"},
      {"　合計", "", "", "1,400,000", "70,970"},
  };
  for (long i = 0; i < 5; ++i) EXPECT_EQ(Cells(w, i), want[size_t(i)]) << "row " << i << " " << K010U(Cells(w, i)[0]);
  EXPECT_EQ(Text(w->GetCtrl(0)->m_hWnd),
            "種別：一般用納付書　　" + std::string(24, ' ') + "  集計期間：令和 7年12月")
      << K010U(Text(w->GetCtrl(0)->m_hWnd));
  EXPECT_EQ(Text(w->GetCtrl(1)->m_hWnd), "支給グループ：指定なし" + std::string(22, ' ') + "  　部門    ：全社")
      << K010U(Text(w->GetCtrl(1)->m_hWnd));
  ASSERT_EQ(CChildWinInfo().SetWindowClassPnt(8010, w, 0), 1);
  wmtest::ExpectSnapshot(w->m_hWnd, "k010", "k010_ippan", 0.01);
  Close(w);
  EXPECT_EQ(CChildWinInfo().GetWindowClassPnt(8010), nullptr);
  // Reopened on the special form and pay group 2: C's June and July pays.
  w = Open([](HWND d) {
    ::SendMessage(::GetDlgItem(d, IDC_K010S_TOKUREI), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K010S_IPPAN), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_K010S_TOKUREI, BN_CLICKED), 0);
  });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(+w->Cond().Kind, 1);
  EXPECT_EQ(+w->Cond().Start, 202507);
  EXPECT_EQ(+w->Cond().End, 202512);
  EXPECT_EQ(Cells(w, 0)[2], "6");
  EXPECT_EQ(Cells(w, 4)[4], "194,672");
  Close(w);
  // Cancel at creation: no window.
  InDialog(nullptr, false);
  auto* none = new ClK010Wnd();
  EXPECT_EQ(none->Create("所得税領収済通知書", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE), 0);
}

// December with pay months counted by the pay day and a group paid the
// next month: the window opens on January of the next year.
TEST_F(K010WndTest, ANextMonthGroupMovesTheStartToJanuary) {
  Exec("UPDATE COMPT SET COMPT_PayYMKijun = 1");
  Exec("UPDATE PCNTT SET PCNTT_NextMonthPayFlag = 1 WHERE PCNTT_GroupId = 2");
  ClK010Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(+w->Cond().Start, 202601);
  EXPECT_EQ(+w->Cond().End, 202601);
  Close(w);
}

// Past the grid's widths: 7 asterisks for persons, 14 for amounts.
TEST(K010Cells, AsterisksPastTheLimits) {
  const struct {
    int64_t yen;
    const char* persons;
    const char* amount;
  } cases[] = {
      {999999, "999,999", "999,999"},
      {1000000, "*******", "1,000,000"},
      {-99999, "-99,999", "-99,999"},
      {-100000, "*******", "-100,000"},
      {99999999999LL, "*******", "99,999,999,999"},
      {100000000000LL, "*******", "**************"},
      {-9999999999LL, "*******", "-9,999,999,999"},
      {-10000000000LL, "*******", "**************"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClK010Proc::PersonsText(c.yen * 10000), c.persons) << c.yen;
    EXPECT_EQ(ClK010Proc::AmountText(c.yen * 10000), +c.amount) << c.yen;
  }
}

TEST_F(K010WndTest, AFailedTallyLeavesNoRowsAndLocksOutput) {
  ClK010Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure("kwen_sp_K010_KabusokuData", {"A", "B", "C", "D", "E", "F", "G"},
                                  [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
                                    throw std::runtime_error("injected failure");
                                  });
    drv_.AnswerMessageBox(IDOK);
    w->ReloadData();
    drv_.Pump();
  }
  EXPECT_EQ(w->GetRowCount(), 0);
  EXPECT_TRUE(Locked(w));
  EXPECT_EQ(Cells(w, 0)[0], "") << "no partial figures";
  // The next reload shows the figures again.
  w->ReloadData();
  drv_.Pump();
  EXPECT_EQ(w->GetRowCount(), 5);
  EXPECT_FALSE(Locked(w));
  Close(w);
}

// ---- printing and export -----------------------------------------------------------------------

char g_k010Pdf[261] = "";
int K010PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_k010Pdf);
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

TEST_F(K010WndTest, F8PrintsThePageAndEveryFieldIsInTheForm) {
  IZAMDatabase* mng = company_.Mng();
  ASSERT_NE(mng, nullptr);
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
  ClK010Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  // The page's fields: the persons of the total and the taxable pay of the
  // shortage and excess rows are not there.
  std::vector<std::pair<std::string, std::string>> f;
  ASSERT_EQ(w->GetProc()->PageFields(w->Cond(), &f), 0);
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("K010"), &names, &error)) << error;
  const std::set<std::string> objects(names.begin(), names.end());
  EXPECT_LE(f.size(), 32u);
  std::map<std::string, std::string> page;
  for (const auto& [n, v] : f) {
    EXPECT_TRUE(objects.count(n)) << n;
    page[n] = v;
  }
  EXPECT_FALSE(page.count("D2005"));
  EXPECT_FALSE(page.count("D3003"));
  EXPECT_FALSE(page.count("D3004"));
  EXPECT_EQ(page["Midasi1"], "一般用納付書");
  EXPECT_EQ(page["Midasi2"], "指定なし");
  EXPECT_EQ(page["Midasi4"], "全社");
  EXPECT_EQ(page["D4005"], "70,970");
  EXPECT_EQ(page["D2003"], "4");
  ClPrnMgr::SetDialogRunner(&K010PrintAnswer);
  std::snprintf(g_k010Pdf, sizeof g_k010Pdf, "%s", "C:\\k010-slip.pdf");
  w->OnKeyDownFunction(VK_F8, 0);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  const std::string host = wp::ToHostPath(g_k010Pdf);
  std::string shown;
  for (const auto& b : drv_.MessageBoxes()) shown += wp::Cp932ToUtf8(b.text) + " | ";
  ASSERT_TRUE(std::filesystem::exists(host)) << shown;
  EXPECT_EQ(wmpdf::Pages(host), 1);
  const std::string text = wmpdf::Text(host).text;
  for (const char* t : {"所得税領収済通知書集計表", "一般用納付書", "年末調整による不足税額", "70,970", "1,400,000", "-7,000"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  std::filesystem::copy_file(host, wmtest::LookPath("k010_slip.pdf"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(host);
  Close(w);
}

TEST_F(K010WndTest, F9WritesTheThreeLayouts) {
  ClK010Wnd* w = Open();
  ASSERT_NE(w, nullptr);
  const std::string path = wp::ToHostPath(wp::DocumentsFolderWin() + "所得税領収済通知書.txt");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::remove(path);
  drv_.OnIdle([this] { drv_.Key(VK_F12); });
  w->OnF9Key();
  drv_.Pump();
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Worked from the December figures: amounts as the grid shows them,
  // persons and taxable pay right-aligned in twelve places.
  const std::string want =
      "\"種別：一般用納付書\",\"集計期間：令和 7年12月\",\"支給グループ：指定なし\",\"部門：全社\"\r\n"
      "\"区分\",\"支給日\",\"人員\",\"課税支給額\",\"税額\"\r\n"
      "\"  給与\",\"令和 7年12月25日\",\"           2\",\"      800000\",0\r\n"
      "\"  賞与\",\"令和 7年12月10日\",\"           1\",\"      600000\",71470\r\n"
      "\"年末調整による不足税額\",\"\",\"           4\",\"\",6500\r\n"
      "\"年末調整による超過税額\",\"\",\"           2\",\"\",-7000\r\n"
      "\"　合計\",\"\",\"\",\"     1400000\",70970\r\n";
  EXPECT_EQ(text, want) << K010U(text);
  std::filesystem::copy_file(path, wmtest::LookPath("k010_export.txt"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(path);
  Close(w);
}

// The export's 支給日 field takes 30 bytes; the special form's text of two
// era dates is 34. The last pay date stays whole: the first loses the era
// and year the last one names.
TEST(K010ExportPayDays, TheLastPayDateStaysWhole) {
  const struct {
    const char *text, *want;
  } cases[] = {
      {"令和 7年12月25日", "令和 7年12月25日"},
      {"令和 7年 1月10日～令和 7年 6月10日", " 1月10日～令和 7年 6月10日"},
      {"2025年 1月10日～2025年 6月10日", "2025年 1月10日～2025年 6月10日"},  // 30 bytes: fits
      {"平成31年 1月10日～令和 1年 6月10日", " 1月10日～令和 1年 6月10日"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string got = ClK010Proc::ExportPayDays(c.text, 30);
    EXPECT_EQ(got, c.want) << K010U(c.text);
    EXPECT_LE(got.size(), 30u);
  }
}

}  // namespace
