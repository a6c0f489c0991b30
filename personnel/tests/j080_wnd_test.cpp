// The employee list window and its two dialogs, headless on a company
// database: opening through the search, the three display forms with the
// order kept across them, the retired row's colour, an empty list, the
// print selection and the launch flag stored on closing; reviewed images
// of the list in each form and of both dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <filesystem>
#include <map>

#include "ClDataAcr.h"
#include "ClTblAcr.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClJ080Wnd.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "j080/ClJ080Dlg.h"
#include "j080/ClJ080Proc.h"
#include "res/QELBPSNL_res.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "win/codepage.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testcompany.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"
#include "print/PrnMgr.h"
#include "win/paths.h"
#include "wm_pdfpage.h"

namespace {

// A company made from the model (standard definitions, the display forms,
// the master reader the dialogs' pull-downs use).
class J080Wnd : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("j080wnd");
    static CWinApp* app = new CWinApp("J080Wnd");
    (void)app;
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << wmtest::Detail();
    wmtest::MakeMngDB(sys_, mng_);
    if (HasFatalFailure()) return;
    wmtest::MakeSrvDB(mng_, 1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << wmtest::Detail();
    IZAMDatabase* mdb = nullptr;
    mng_.GetDataObject(&mdb);
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, mdb);
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, srv_.GetDB());
    ClGyomuMgr::Instance()->SetCompany(1, "test");
    ClTblAcr::Instance()->Initiate(&mng_, &srv_);
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    ClGyomuMgr::Instance()->SetGengou(1);
    Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
    Row("BUMNT", {{"DaiIchiCode", "1"}, {"ChuIchiCode", "1"}, {"DeptCode", "20"}, {"DeptName", "'開発部'"}});
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    wmtest::EndMainFrame(frame_);
    ClTblAcr::Instance()->Terminate();
    ClTblAcr::Release();
    ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
    _CDataMgr::Release();
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    std::filesystem::remove_all(root_);
  }
  void Row(const char* table, const std::map<std::string, std::string>& v) {
    wmtest::InsertRow(srv_.GetDB(), table, v);
  }
  void Employee(int code, const char* name, int bumon, int post, const char* retire = "NULL") {
    Row("SHEDT",
                      {{"ShainID", std::to_string(code)}, {"Name", std::string("'") + name + "'"},
                       {"NameKana", "'ｼｬｲﾝ'"}, {"BumonID", std::to_string(bumon)}, {"Status", std::to_string(post)},
                       {"Sex", "1"}, {"WorkGroupID", "1"}, {"ShainType", "1"}, {"KinmuType", "1"},
                       {"NyushaYMD", "'2015-04-01 00:00:00'"}, {"BirthYMD", "'1985-06-15 00:00:00'"},
                       {"TaishokuYMD", retire}});
  }
  // Opens the list through its search dialog; `inDialog` acts on the dialog
  // before 開始 is clicked.
  ClJ080Wnd* Open(int partTime, std::function<void(HWND)> inDialog) {
    drv_.OnIdle([&, inDialog] {
      HWND h = GetActiveWindow();
      if (inDialog) inDialog(h);
      ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J080S_START, BN_CLICKED), 0);
    });
    auto* w = new ClJ080Wnd(partTime);
    if (!w->Create("社員一覧表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 960, 600);
    drv_.Pump();
    return w;
  }
  static void All(HWND dlg) {
    ::CheckRadioButton(dlg, IDC_J080S_ALL, IDC_J080S_RETIRED, IDC_J080S_ALL);
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_J080S_ALL, BN_CLICKED), 0);
  }
  void Form(ClJ080Wnd* w, int form) {
    ::SendMessage(w->GetCtrl(5)->m_hWnd, CB_SETCURSEL, form, 0);
    w->SendMessage(WM_BASE_COMBO_SELOK, 5, 0);
    drv_.Pump();
  }
  std::string LastBox() {
    auto& b = drv_.MessageBoxes();
    return b.empty() ? std::string() : b.back().text;
  }
  WmTestDriver drv_;
  CMDIFrameWnd* frame_ = nullptr;
  std::filesystem::path root_;
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
};

TEST_F(J080Wnd, OpensThroughTheSearchInEachDisplayForm) {
  Employee(101, "山田太郎", 10, 2);
  Employee(102, "佐藤花子", 20, 1);
  Employee(103, "鈴木一郎", 10, 1, "'2023-03-31 00:00:00'");
  ClJ080Wnd* w = Open(0, [](HWND h) {
    EXPECT_GE(::SendDlgItemMessage(h, IDC_J080S_BUMON, CB_GETCOUNT, 0, 0), 3) << "全社 and two departments";
    EXPECT_EQ(::SendDlgItemMessage(h, IDC_J080S_BUMON, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(::SendDlgItemMessage(h, IDC_J080S_POST, CB_GETCURSEL, 0, 0), 0);
    wmtest::ExpectSnapshot(h, "j080", "search_dialog", 0.02);
    All(h);
  });
  ASSERT_TRUE(w) << LastBox();
  EXPECT_EQ(w->GetShainCount(), 3);
  EXPECT_EQ(WmTestDriver::Text(w->GetCtrl(2)->m_hWnd), "総社員数：      3人");
  std::vector<std::string> cells;
  unsigned long colour = 0;
  ASSERT_EQ(w->RowTexts(2, &cells, &colour), 0);
  EXPECT_EQ(cells[1], "000103");
  EXPECT_EQ(colour, 0xFF0000u) << "a retired employee is blue";
  ASSERT_EQ(w->RowTexts(0, &cells, &colour), 0);
  EXPECT_NE(colour, 0xFF0000u);
  EXPECT_EQ(cells[2], "山田太郎");
  EXPECT_FALSE(w->GetFunctionBar()->Locked(7));
  wmtest::ExpectSnapshot(w->m_hWnd, "j080", "list_form0", 0.02);
  // 所属順 in form 0 becomes 社員コード順 in form 1, which groups by department.
  ::SendMessage(w->GetCtrl(6)->m_hWnd, CB_SETCURSEL, 2, 0);
  w->SendMessage(WM_BASE_COMBO_SELOK, 6, 0);
  EXPECT_EQ(w->GetOrder(), 2);
  Form(w, 1);
  EXPECT_EQ(w->GetForm(), 1);
  EXPECT_EQ(w->GetOrder(), 0);
  ASSERT_EQ(w->RowTexts(0, &cells, &colour), 0);
  EXPECT_EQ(cells[1], "営業部");
  wmtest::ExpectSnapshot(w->m_hWnd, "j080", "list_form1", 0.02);
  Form(w, 2);
  ASSERT_EQ(w->RowTexts(0, &cells, &colour), 0);
  EXPECT_EQ(cells[2], "000102") << "post 1 first";
  wmtest::ExpectSnapshot(w->m_hWnd, "j080", "list_form2", 0.02);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(J080Wnd, AnEmptyListLocksPrintAndTextAndThePartTimeFlagIsStored) {
  Employee(101, "山田太郎", 10, 2);
  drv_.AnswerMessageBox(IDOK);
  ClJ080Wnd* w = Open(1, nullptr);  // part-time: nobody is managed so
  ASSERT_TRUE(w);
  EXPECT_EQ(+w->GetCond().PartTime, 1);
  EXPECT_EQ(w->GetShainCount(), 0);
  EXPECT_NE(LastBox().find("対象となる社員が見つかりません"), std::string::npos) << LastBox();
  EXPECT_TRUE(w->GetFunctionBar()->Locked(7));
  EXPECT_TRUE(w->GetFunctionBar()->Locked(8));
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  StDLGIINFO d{};
  long rows = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(13080, 1, &d, &rows), 0);
  EXPECT_EQ(rows, 1);
  EXPECT_STREQ(d.SaveData, "1");
}

TEST_F(J080Wnd, PrintSelectionByRangeAndByChoice) {
  for (int i = 0; i < 5; ++i) Employee(101 + i, "社員", 10, 1);
  ClJ080Proc proc;
  ASSERT_EQ(proc.Create(nullptr), 0);
  StJ080COND c{};
  long n = 0;
  ASSERT_EQ(proc.ReadShainList(0, 0, &c, &n), 0);
  ASSERT_EQ(n, 5);
  StJ080PRNINFO prn{};
  struct Step {
    std::function<void(HWND)> act;
  };
  auto run = [&](std::vector<std::function<void(HWND)>> steps) {
    for (auto& s : steps) drv_.OnIdle([s] { s(GetActiveWindow()); });
    ClJ080PrnD dlg(frame_, &proc, n, &prn);
    return dlg.DoModal();
  };
  // A range with only a from code is refused; 102-104 selects three.
  drv_.AnswerMessageBox(IDOK);
  INT_PTR r = run({[](HWND h) {
                     wmtest::ExpectSnapshot(h, "j080", "print_dialog", 0.02);
                     ::CheckRadioButton(h, IDC_J080P_ALL, IDC_J080P_CHOOSE, IDC_J080P_RANGE);
                     ::SetDlgItemText(h, IDC_J080P_FROM, "102");
                     ::SetDlgItemText(h, IDC_J080P_TO, "");
                     ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J080P_SET, BN_CLICKED), 0);
                   },
                   [](HWND h) {
                     ::SetDlgItemText(h, IDC_J080P_TO, "000104");
                     ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J080P_SET, BN_CLICKED), 0);
                   }});
  EXPECT_EQ(r, IDOK);
  EXPECT_NE(LastBox().find("範囲指定に誤りがあります"), std::string::npos) << LastBox();
  ASSERT_EQ(+prn.Kind, 1);
  ASSERT_EQ(+prn.Selected, 3);
  EXPECT_EQ(std::vector<int32_t>(prn.Index, prn.Index + 3), (std::vector<int32_t>{1, 2, 3}));
  // Chosen employees; reopened, the same ones are checked.
  r = run({[](HWND h) {
    ::CheckRadioButton(h, IDC_J080P_ALL, IDC_J080P_CHOOSE, IDC_J080P_CHOOSE);
    auto* list = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(h, IDC_J080P_LIST)));
    list->SetCheck(0, 1), list->SetCheck(4, 1);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J080P_SET, BN_CLICKED), 0);
  }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(std::vector<int32_t>(prn.Index, prn.Index + prn.Selected), (std::vector<int32_t>{0, 4}));
  std::vector<int> checked;
  r = run({[&](HWND h) {
    auto* list = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(h, IDC_J080P_LIST)));
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetCheck(i)) checked.push_back(i);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  }});
  EXPECT_EQ(checked, (std::vector<int>{0, 4}));
  delete[] prn.Index;
}

// The print dialog answered with a PDF at the given path, the print date
// switched off in its format (書式設定: 日付 なし) so the page is the same
// from day to day.
char g_j080Pdf[261] = "";
int J080PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  m->Shoshiki().nDateMode = 0;
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_j080Pdf);
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

class J080Print : public J080Wnd {
 protected:
  // F8 on the list with the dialog answered PDF: the file's host path.
  std::string PrintPdf(ClJ080Wnd* w, const char* name) {
    ClPrnMgr::Instance()->Release();  // a fresh print manager on this test's program folder
    EXPECT_TRUE(ClPrnMgr::Instance());
    ClPrnMgr::SetDialogRunner(&J080PrintAnswer);
    std::snprintf(g_j080Pdf, sizeof g_j080Pdf, "C:\\j080-%s.pdf", name);
    w->OnKeyDownFunction(VK_F8, 0);
    drv_.Pump();
    ClPrnMgr::SetDialogRunner(nullptr);
    return wp::ToHostPath(g_j080Pdf);
  }
};

// F8 prints form 0 through the print library: an employee whose address
// lines, three numbers and two mail addresses outgrow their columns keeps
// every text inside its own cell (the reviewed page shows it).
TEST_F(J080Print, FormZeroPrintsLongDataInsideItsCells) {
  ASSERT_EQ(ClPrnMgr::InstallReportFiles(), 0);  // the management database holds the print menu already
  Employee(101, "長谷川左衛門太郎", 10, 2);
  Employee(102, "佐藤花子", 20, 1);
  srv_.GetDB()->Execute("update SHEDT set SHEDT_MailAddress1 = 'hasegawa.saemontaro@headoffice.example.co.jp', "
                        "SHEDT_MailAddress2 = 'saemontaro.hasegawa.mobile@docomo.example.ne.jp' "
                        "where SHEDT_ShainID = 101");
  // Ages and years of service count to today: without the dates the page
  // stays the same from day to day.
  srv_.GetDB()->Execute("update SHEDT set SHEDT_NyushaYMD = NULL, SHEDT_BirthYMD = NULL");
  const std::pair<int, const char*> history[] = {{1010010, "100-0005"},
                                                 {1010015, "東京都千代田区丸の内一丁目一番一号"},
                                                 {1010020, "丸の内トラストタワー本館二十階二〇〇一号室"},
                                                 {1010035, "03-1234-5678"},
                                                 {1010045, "03-1234-5679"},
                                                 {1010040, "090-1234-5678"}};
  for (const auto& [item, text] : history)
    Row("SSIMT", {{"ShainID", "101"}, {"HistoryID", std::to_string(item / 1000)},
                  {"SubID", std::to_string(item % 1000)}, {"DiscreteNo", std::to_string(item)}, {"DispOrder", "1"},
                  {"TextValue1", std::string("'") + text + "'"}});
  ClJ080Wnd* w = Open(0, [](HWND h) { All(h); });
  ASSERT_TRUE(w) << LastBox();
  ASSERT_EQ(w->GetShainCount(), 2);
  const std::string host = PrintPdf(w, "form0");
  ASSERT_TRUE(std::filesystem::exists(host)) << LastBox();
  EXPECT_EQ(wmpdf::Pages(host), 1);
  wmtest::ExpectPdfPage(host, 1, "j080", "form0_page1");
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

// F8 prints the grouped forms through the print library: by department
// (two departments, a subtotal after each) and by post (post 1's two
// employees, then post 2's one), each with the company's head count.
TEST_F(J080Print, GroupedFormsPrintTheirTotalsThroughThePrintManager) {
  ASSERT_EQ(ClPrnMgr::InstallReportFiles(), 0);
  Employee(101, "営業一", 10, 1);
  Employee(102, "営業二", 10, 2);
  Employee(103, "開発一", 20, 1, "'2022-03-31 00:00:00'");
  srv_.GetDB()->Execute("update SHEDT set SHEDT_NyushaYMD = NULL, SHEDT_BirthYMD = NULL");  // ages count to today
  Row("SSIMT", {{"ShainID", "101"}, {"HistoryID", "1045"}, {"SubID", "30"}, {"DiscreteNo", "1045030"},
                {"DispOrder", "1"}, {"TextValue1", "'部長'"}});
  ClJ080Wnd* w = Open(0, [](HWND h) { All(h); });
  ASSERT_TRUE(w) << LastBox();
  ASSERT_EQ(w->GetShainCount(), 3);
  struct Case {
    int form;
    const char* ref;
    std::vector<const char*> texts;
  } cases[] = {
      {1, "form1_page1", {"社員一覧表（部門別）", "test", "部長", "営業部", "開発部", "営業一", "開発一", "2022/03/31", "小計：", "2名", "総社員数：", "3名"}},
      {2, "form2_page1", {"test", "000101", "000103", "000102", "小計：", "総社員数：", "3名"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ref);
    Form(w, k.form);
    const std::string host = PrintPdf(w, k.ref);
    ASSERT_TRUE(std::filesystem::exists(host)) << LastBox();
    EXPECT_EQ(wmpdf::Pages(host), 1);
    const std::string text = wmpdf::Text(host).text;
    for (const char* s : k.texts)
      EXPECT_NE(text.find(wp::Cp932ToUtf8(s)), std::string::npos) << wp::Cp932ToUtf8(s) << "\n" << text;
    wmtest::ExpectPdfPage(host, 1, "j080", k.ref);
  }
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

}  // namespace
