// The employee analysis window and its two dialogs, headless on a company
// made from the model: opening through the conditions, a table by
// department with its group rows and total line, the period checks, the
// row cache, an empty tally, and the print options; reviewed images of
// the table and both dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClJ090Wnd.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "j090/ClJ090Dlg.h"
#include "j090/ClJ090Proc.h"
#include "res/QELBPSNL_res.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testcompany.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"

namespace {

// Every test gets its own databases for company 1 and its own main frame, while the managers that
// hand them to the window are singletons shared by the whole process. Whatever SetUp installs in a
// singleton has to be taken out again in TearDown, or the next test would start with it.
class J090WndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("j090wnd");
    // Static, so the application object is made once, in the first SetUp, and later tests reuse
    // it. It is never deleted.
    static CWinApp* app = new CWinApp("J090Wnd");
    (void)app;
    sys_.PutMngDBName("KKVR25MNGDB");
    sys_.PutSrvDBName("KKVR25SRVDB");
    // The databases are built from the outside in: the management database needs the open system
    // one, and the company database needs the management one.
    ASSERT_EQ(sys_.Open(nullptr, nullptr, nullptr), 0) << wmtest::Detail();
    wmtest::MakeMngDB(sys_, mng_);
    // A failed ASSERT inside a helper only leaves that helper, so SetUp has to ask for the failure
    // itself before it goes on.
    if (HasFatalFailure()) return;
    wmtest::MakeSrvDB(mng_, 1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(srv_.Open(&mng_, 1), 0) << wmtest::Detail();
    IZAMDatabase* mdb = nullptr;
    mng_.GetDataObject(&mdb);
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, mdb);
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, srv_.GetDB());
    ClGyomuMgr::Instance()->SetCompany(1, "テスト株式会社");
    ClTblAcr::Instance()->Initiate(&mng_, &srv_);
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    ClGyomuMgr::Instance()->SetGengou(1);
    // The logged-in user and the catalogue row of the open company.
    wmtest::InsertRow(mdb, "KRYST", {{"UserId", "'clerk'"}, {"CurrentKaisyaNo", "1"}});
    wmtest::InsertRow(mdb, "KDBKT", {{"CompanyId", "1"}, {"Text1", "'テスト株式会社'"}});
    _CLoginMgr::Instance()->SetCurrentUser("clerk");
    // Both rows share DaiIchiCode 1, and only department 20 adds a ChuIchiCode. That puts 営業一課 one
    // level below 営業部, which the group rows in the first test depend on.
    Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
    Row("BUMNT", {{"DaiIchiCode", "1"}, {"ChuIchiCode", "1"}, {"DeptCode", "20"}, {"DeptName", "'営業一課'"}});
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  // The order runs from the users to what they use: the frame goes first, then the singletons let
  // go of the databases, then these close in reverse order of opening, and the files are removed
  // last. GoogleTest also calls this after a fatal failure in SetUp, so frame_ can still be null
  // here.
  void TearDown() override {
    wmtest::EndMainFrame(frame_);
    _CLoginMgr::Instance()->SetCurrentUser("");
    ClTblAcr::Instance()->Terminate();
    ClTblAcr::Release();
    ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
    _CDataMgr::Release();
    srv_.Close(0);
    mng_.Close(0);
    sys_.Close();
    std::filesystem::remove_all(root_);
  }
  // The values are SQL text, so a string must bring its own single quotes, as in "'clerk'", while
  // numbers and NULL go in bare.
  void Row(const char* table, const std::map<std::string, std::string>& v) {
    wmtest::InsertRow(srv_.GetDB(), table, v);
  }
  // The default NULL means still employed. A retirement date has to be passed already quoted,
  // unlike name, which is quoted here.
  void Employee(int code, const char* name, int bumon, const char* retire = "NULL") {
    Row("SHEDT", {{"ShainID", std::to_string(code)}, {"Name", std::string("'") + name + "'"},
                  {"BumonID", std::to_string(bumon)}, {"WorkGroupID", "1"}, {"TaishokuYMD", retire}});
  }
  // ym is year times 100 plus month, so April 2023 is 202304.
  void Pay(int code, int ym, long long yen) {
    Row("PHEDT", {{"ShainID", std::to_string(code)}, {"PayYM", std::to_string(ym)},
                  {"ShikyuKinTotal", std::to_string(yen)}});
  }
  // Sets the conditions dialog's controls and starts.
  static void Conditions(HWND h, int order, int unit, int fromY, int fromM, int toY, int toM) {
    ::CheckRadioButton(h, IDC_J090_EMP, IDC_J090_POSTORDER, IDC_J090_EMP + order);
    ::CheckRadioButton(h, IDC_J090_YEAR, IDC_J090_MONTH, IDC_J090_YEAR + unit);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J090_YEAR + unit, BN_CLICKED), 0);
    ::SetDlgItemText(h, IDC_J090_FROMY, std::to_string(fromY).c_str());
    ::SetDlgItemText(h, IDC_J090_TOY, std::to_string(toY).c_str());
    // Yearly callers pass 0 for the months, which must not reach the boxes. The BN_CLICKED above
    // is sent by hand because CheckRadioButton only changes the marks and notifies nobody.
    if (unit == 1) {
      ::SetDlgItemText(h, IDC_J090_FROMM, std::to_string(fromM).c_str());
      ::SetDlgItemText(h, IDC_J090_TOM, std::to_string(toM).c_str());
    }
  }
  // SendMessage returns only when the dialog's handler is done, so a refusal and its message box
  // are already over when the caller goes on.
  static void Start(HWND h) { ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J090_START, BN_CLICKED), 0); }
  // The callback is queued before the window is created because the conditions dialog is modal:
  // the code after it waits until the dialog has ended. A null result means that Create failed,
  // and the tests then print LastBox() as the reason.
  ClJ090Wnd* Open(std::function<void(HWND)> inDialog) {
    drv_.OnIdle([inDialog] {
      HWND h = GetActiveWindow();
      inDialog(h);
      Start(h);
    });
    auto* w = new ClJ090Wnd();
    if (!w->Create("社員分析表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    // A fixed size, so that the table image compares alike on each run.
    w->MoveWindow(0, 0, 960, 600);
    drv_.Pump();
    return w;
  }
  std::string LastBox() {
    auto& b = drv_.MessageBoxes();
    return b.empty() ? std::string() : b.back().text;
  }
  WmTestDriver drv_;
  CMDIFrameWnd* frame_ = nullptr;
  std::filesystem::path root_;
  // srv_ is opened on mng_ and mng_ is made from sys_. Members are destroyed in reverse order of
  // declaration, so keep these three in this order.
  _CSysDB sys_;
  _CSysMngDB mng_;
  _CSysSrvDB srv_;
};

TEST_F(J090WndTest, OpensThroughTheConditionsWithTheTableByDepartment) {
  Employee(101, "山田太郎", 10);
  Employee(102, "佐藤花子", 20);
  Employee(103, "鈴木一郎", 10, "'2024-03-31 00:00:00'");
  // 2023 adds up to 300,000 + 200,000 = 500,000 and 2024 to 310,000 + 250,000 = 560,000, together
  // 1,060,000. Employee 103 has no pay in 2024.
  Pay(101, 202304, 300000), Pay(101, 202404, 310000), Pay(102, 202404, 250000), Pay(103, 202304, 200000);
  ClJ090Wnd* w = Open([](HWND h) {
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_J090_RESULTS), 1u) << "pay and bonus results by default";
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_J090_YEAR), 1u);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, IDC_J090_FROMM)));
    EXPECT_GE(::SendDlgItemMessage(h, IDC_J090_BUMON, CB_GETCOUNT, 0, 0), 3);
    Conditions(h, 1, 0, 2023, 0, 2024, 0);
  });
  ASSERT_TRUE(w) << LastBox();
  // Whole years widen to January of the first and December of the last. The unary plus passes a
  // temporary value, since EXPECT_EQ takes its arguments by reference.
  EXPECT_EQ(+w->GetCond().periodFrom, 202301);
  EXPECT_EQ(+w->GetCond().periodTo, 202412);
  // 営業部: total, own subtotal, 101, 103; 営業一課 (single): total, 102.
  ASSERT_EQ(w->GetRowCount(), 6);
  EXPECT_EQ(w->GetShainCount(), 3);
  // Four leading columns, then seven for amounts at indexes 4 to 10, the last being the sum over
  // both years.
  EXPECT_EQ(w->GetColumnCount(), 4 + 7);
  std::vector<std::string> cells;
  unsigned long colour = 0;
  ASSERT_EQ(w->RowTexts(0, &cells, &colour), 0);
  EXPECT_EQ(cells[0], "営業部");
  EXPECT_EQ(cells[2], "＜大部門＞");
  // The group row takes in the department below it, so 102 of 営業一課 is counted here as well.
  EXPECT_EQ(cells[3], "3人");
  EXPECT_EQ(cells[4], "500,000");   // 2023 pay
  EXPECT_EQ(cells[7], "560,000");   // 2024 pay
  EXPECT_EQ(cells[10], "1,060,000");
  ASSERT_EQ(w->RowTexts(3, &cells, &colour), 0);
  EXPECT_EQ(cells[2], "000103");
  // A COLORREF holds blue in its high byte, so 0xFF0000 is blue and not red.
  EXPECT_EQ(colour, 0xFF0000u) << "a retired employee is blue";
  ASSERT_EQ(w->RowTexts(4, &cells, &colour), 0);
  EXPECT_EQ(cells[0], "  営業一課");
  EXPECT_EQ(cells[2], "＜中部門＞");
  // The index counts from zero, so 7 is F8. It is open here because the table has rows.
  EXPECT_FALSE(w->GetFunctionBar()->Locked(7));
  char total[32];
  // This index counts from the first amount column: 6 is cell 4 + 6 = 10 of a row, the overall
  // sum.
  w->GetProc()->GetTotalAmountText(total, 6);
  EXPECT_STREQ(total, "1,060,000");
  wmtest::ExpectSnapshot(w->m_hWnd, "j090", "table_by_department", 0.02);
  // The print options list the employees only, in row order.
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // FromHandlePermanent finds only objects already attached to a window, so the cast succeeds
    // only if the dialog set up its own CCheckListBox for the list.
    auto* list = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(h, IDC_J090P_LIST)));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCount(), 3);
    char line[80] = {};
    list->GetText(2, line);
    // 102 comes last, after 103, because the list follows the departments and not the codes.
    EXPECT_EQ(std::string(line).substr(0, 6), "000102");
    wmtest::ExpectSnapshot(h, "j090", "print_dialog", 0.02);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  // The call blocks while the print dialog is up, and the callback queued above is what ends it.
  // Cancelling still gives 0.
  EXPECT_EQ(w->SendMessage(WM_PRN_SHOUSAI, reinterpret_cast<WPARAM>(frame_->m_hWnd), 0), 0);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

TEST_F(J090WndTest, PeriodChecksAndTheUnitSwitch) {
  Employee(101, "山田太郎", 10);
  StJ090COND c{};
  c.yearFrom = 202301, c.yearTo = 202612, c.monthFrom = 202601, c.monthTo = 202612, c.source = 1;
  struct Case {
    // unit, info and source are offsets from the first radio button of their group, and ok says
    // whether the dialog should accept. Both ends of a period count: 2021 to 2024 is four years
    // and passes, while April 2023 to April 2024 is thirteen months and fails.
    const char* what;
    int unit, fromY, fromM, toY, toM, info, source;
    bool ok;
  } cases[] = {{"four years", 0, 2021, 0, 2024, 0, 0, 1, true},
               {"five years", 0, 2021, 0, 2025, 0, 0, 1, false},
               {"twelve months", 1, 2023, 4, 2024, 3, 0, 1, true},
               {"thirteen months", 1, 2023, 4, 2024, 4, 0, 1, false},
               {"end before start", 1, 2024, 4, 2024, 3, 0, 1, false},
               {"overtime pay from the history", 0, 2023, 0, 2024, 0, 2, 0, false}};
  // The dialog on a fixed record (the window's defaults follow the clock).
  drv_.OnIdle([] {
    HWND h = GetActiveWindow();
    wmtest::ExpectSnapshot(h, "j090", "conditions_dialog", 0.02);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  StJ090COND shown = c;
  EXPECT_EQ(ClJ090Wnd::DoCondDlg(frame_, &shown), -1);
  for (const Case& k : cases) {
    StJ090COND r = c;
    // Boxes pile up over the cases, so the count taken here shows that a refusal raised a new one
    // and LastBox() is not left from an earlier case.
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      Conditions(h, 0, k.unit, k.fromY, k.fromM, k.toY, k.toM);
      ::CheckRadioButton(h, IDC_J090_PAY, IDC_J090_OVERPAY, IDC_J090_PAY + k.info);
      ::CheckRadioButton(h, IDC_J090_HISTORY, IDC_J090_RESULTS, IDC_J090_HISTORY + k.source);
      Start(h);
      // A refused start leaves the dialog open, and without the cancel DoCondDlg would not return.
      if (!k.ok) ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
    });
    drv_.AnswerMessageBox(IDOK);
    const long got = ClJ090Wnd::DoCondDlg(frame_, &r);
    EXPECT_EQ(got == 0, k.ok) << k.what;
    if (k.ok) {
      EXPECT_EQ(+r.periodFrom, k.unit ? k.fromY * 100 + k.fromM : k.fromY * 100 + 1) << k.what;
      // Only the checked unit's range is stored.
      EXPECT_EQ(k.unit ? r.yearFrom : r.monthFrom, k.unit ? c.yearFrom : c.monthFrom) << k.what;
    } else {
      ASSERT_GT(drv_.MessageBoxes().size(), boxes) << k.what;
      // Overtime pay taken from the history is refused as a choice, with its own text. The other
      // refusals concern the period.
      const std::string want = k.info == 2 ? "この表示情報は選択できません" : "検索条件の指定に誤りがあります";
      EXPECT_NE(LastBox().find(want), std::string::npos) << k.what << ": " << LastBox();
    }
  }
  // 月別 with a bad month range back to 年別: the radio snaps back.
  StJ090COND r = c;
  r.unit = 1;
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    ::SetDlgItemText(h, IDC_J090_TOM, "");
    ::CheckRadioButton(h, IDC_J090_YEAR, IDC_J090_MONTH, IDC_J090_YEAR);
    ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J090_YEAR, BN_CLICKED), 0);
    // The emptied end month makes the month range invalid, so the dialog refuses the switch and
    // marks the month button again.
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_J090_MONTH), 1u);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  });
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(ClJ090Wnd::DoCondDlg(frame_, &r), -1);
}

TEST_F(J090WndTest, RowCacheEmptyTallyAndPrintOptions) {
  // Codes run from 1 without gaps and the order is by employee, so row n holds code n + 1. Nobody
  // has pay, yet each one still gets a row.
  for (int i = 0; i < 300; ++i) Employee(1 + i, "社員", 10);
  ClJ090Wnd* w = Open([](HWND h) { Conditions(h, 0, 0, 2023, 0, 2024, 0); });
  ASSERT_TRUE(w) << LastBox();
  ASSERT_EQ(w->GetRowCount(), 300);
  std::vector<std::string> cells;
  unsigned long colour = 0;
  ASSERT_EQ(w->RowTexts(120, &cells, &colour), 0);
  // The cache starts 25 rows before the requested one: 120 - 25 = 95. A reload for row 130 would
  // move it to 105, so the unchanged 95 below shows that none took place.
  EXPECT_EQ(w->GetFirstRow(), 95);
  EXPECT_EQ(cells[1], "000121");
  ASSERT_EQ(w->RowTexts(130, &cells, &colour), 0);
  EXPECT_EQ(w->GetFirstRow(), 95) << "inside the cache: no reload";
  // Print options: the range checks and the code reader.
  StJ090PRNSEL* sel = w->GetPrintSel();
  ASSERT_EQ(+sel->count, 300);
  // Each step gets an idle turn of its own and looks up the active window only then, when the
  // dialog exists. The last step has to close the dialog, or DoModal would not return.
  auto prn = [&](std::vector<std::function<void(HWND)>> steps) {
    for (auto& s : steps) drv_.OnIdle([s] { s(GetActiveWindow()); });
    ClJ090PrnD dlg(frame_, sel, w->GetCond(), w->GetProc());
    return dlg.DoModal();
  };
  // Builds a step that picks the range option, fills in both codes and presses the set button. It
  // keeps only the pointers, so pass string literals.
  auto range = [](const char* from, const char* to) {
    return [from, to](HWND h) {
      ::CheckRadioButton(h, IDC_J090P_ALL, IDC_J090P_CHOOSE, IDC_J090P_RANGE);
      ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J090P_RANGE, BN_CLICKED), 0);
      ::SetDlgItemText(h, IDC_J090P_FROM, from);
      ::SetDlgItemText(h, IDC_J090P_TO, to);
      ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J090P_SET, BN_CLICKED), 0);
    };
  };
  std::vector<int> focus;
  auto focused = [&](HWND) { focus.push_back(::GetDlgCtrlID(::GetFocus())); };
  drv_.AnswerMessageBox(IDOK);
  // The first three ranges are refused and leave the dialog open: one is reversed, one is zero,
  // one lies beyond the last code, 300. After each, focused notes which box the dialog sent the
  // user back to. The final range is accepted and ends the dialog.
  INT_PTR r = prn({range("100", "50"), focused, range("0", "0"), focused, range("400", "500"), focused,
                   [&](HWND h) {
                     ::SetDlgItemText(h, IDC_J090P_FROM, "12,3");
                     ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J090P_FROM, EN_KILLFOCUS), 0);
                     char t[16] = {};
                     ::GetDlgItemText(h, IDC_J090P_FROM, t, sizeof t);
                     // On leaving the box the comma is dropped and the number padded to six
                     // digits: "12,3" becomes 123, then 000123.
                     EXPECT_STREQ(t, "000123");
                   },
                   range("000123", "000130")});
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(focus, (std::vector<int>{IDC_J090P_FROM, IDC_J090P_TO, IDC_J090P_FROM}));
  EXPECT_EQ(+sel->kind, 1);
  // 123 to 130 with both ends is 8 employees. The flags go by row, so code 123 sits at index 122
  // and index 121 is the first one left out.
  EXPECT_EQ(+sel->selected, 8);
  EXPECT_EQ(sel->flags[122], 1);
  EXPECT_EQ(sel->flags[121], 0);
  EXPECT_EQ(w->GetProc()->GetSelRowCount(sel, 0), 8);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();

  // Nobody retired: the window opens empty, says so once, F8 and F9 locked.
  const size_t boxes = drv_.MessageBoxes().size();
  // Queued before Open because the box comes up while the window is still opening.
  drv_.AnswerMessageBox(IDOK);
  // Only the retirement choice is changed. All 300 employees were entered with a NULL date, so
  // none can match.
  w = Open([](HWND h) { ::CheckRadioButton(h, IDC_J090_ALL, IDC_J090_RETIRED, IDC_J090_RETIRED); });
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetRowCount(), 0);
  // Exactly one more box, so the message is not repeated when the empty table is drawn or pumped.
  ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  EXPECT_NE(LastBox().find("対象となる社員が見つかりません"), std::string::npos) << LastBox();
  EXPECT_TRUE(w->GetFunctionBar()->Locked(7));
  EXPECT_TRUE(w->GetFunctionBar()->Locked(8));
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
}

}  // namespace
