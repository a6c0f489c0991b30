// The past payroll ledger's dialogs on a company opened as the program
// opens one: the conditions dialog's years and department, the create
// dialog's default source, the normalising of its edits, its refusals and
// its notices; their reviewed looks.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <map>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClFunctionBar.h"
#include "ClLogMgr.h"
#include "ClT050Wnd.h"
#include "ClTblAcr.h"
#include "wlib/intermtrx.h"
#include "common/ClT050Dlgs.h"
#include "common/ClT050Proc.h"
#include "t050/res/T050_res.h"
#include "db/procs.h"
#include "win/ctl.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

namespace {

std::string T050U8(const std::string& s) { return wpcom::Cp932ToUtf8(s); }

class T050Dlg : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("T050DlgTests");
    (void)app;
    co_.Open("t050dlg");
    if (HasFatalFailure()) return;
    ClGyomuMgr::Instance()->GetNowYM(&savedNow_, &savedFirst_);
    ClGyomuMgr::Instance()->SetNowYM(202605, 202404);
    StKGENINFO eras[2]{};
    eras[0].GengoNo = 4, eras[0].KaishiDate = 32516;  // 1989-01-08
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "平成");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "H");
    eras[1].GengoNo = 5, eras[1].KaishiDate = 43586;  // 2019-05-01
    std::snprintf(eras[1].GengoName, sizeof eras[1].GengoName, "%s", "令和");
    std::snprintf(eras[1].Ryakugo, sizeof eras[1].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 2);
    co_.Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
    co_.Row("COMPT", {{"CompanyID", "1"}, {"ShahoChoshuHoho", "0"}});
    co_.Row("SHEDT", {{"ShainID", "100"}, {"GroupID", "1"}, {"Name", "'山田太郎'"}, {"TaxReductionCount", "1"}});
    co_.Row("PCNTT", {{"GroupId", "1"}, {"GroupName", "'本社'"}});
    // Pay dates on the 25th in 2024 and 2026; none in 2025 November.
    for (int year : {2024, 2025, 2026}) {
      std::map<std::string, std::string> c = {{"GroupId", "1"}, {"CurrentPayYear", std::to_string(year)}};
      for (int m = 1; m <= 12; ++m)
        if (!(year == 2025 && m == 11))
          c["PayDate" + std::to_string(m)] = "'" + std::to_string(year) + "-" + (m < 10 ? "0" : "") +
                                              std::to_string(m) + "-25 00:00:00'";
      co_.Row("PCLDT", c);
    }
    for (const char* ym : {"202405", "202603"})
      co_.Row("PHEDT", {{"PayYM", ym}, {"ShainID", "100"}, {"GroupID", "1"}, {"KodomoShienKinShain", "5000000"}});
    ASSERT_EQ(proc_.Init(), 0);
  }
  void TearDown() override {
    ClGyomuMgr::Instance()->SetNowYM(savedNow_, savedFirst_);
    CConvYmd::ReleaseGengoList();
    co_.Close();
  }
  INT_PTR Run(CDialog& dlg, std::vector<std::function<void(HWND)>> steps) {
    for (auto& step : steps) drv_.OnIdle([step] { step(GetActiveWindow()); });
    return dlg.DoModal();
  }
  static std::string Text(HWND d, int id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static void Leave(HWND d, int id, const char* text) {
    SetDlgItemText(d, id, text);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  // The window on all departments, as the conditions dialog's F12 opens
  // it in a main window of its own; nullptr when it did not open.
  ClT050Wnd* OpenAllDepartments(CMDIFrameWnd** frame) {
    *frame = new CMDIFrameWnd;
    if (!(*frame)->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 700))) return nullptr;
    drv_.OnIdle([] { SendMessage(GetActiveWindow(), 1204, VK_F12, 0); });
    auto* w = new ClT050Wnd();
    if (!w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, *frame)) return nullptr;
    w->MoveWindow(0, 0, 1060, 640);
    drv_.Pump();
    return w;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> v;
    for (const auto& b : drv_.MessageBoxes()) v.push_back(b.text);
    return v;
  }
  wmtest::OpenCompany co_;
  WmTestDriver drv_;
  ClT050Proc proc_;
  long savedNow_ = 0, savedFirst_ = 0;
};

// Years newest first in era or western form; the chosen year, department
// and options reach the record; a year not in the list is refused (-10006).
TEST_F(T050Dlg, ConditionsTakeYearDepartmentAndOptions) {
  const int years[] = {2026, 2025, 2024};
  StT050060FNDCOND cond{2025, 0, "", 0, 1};
  {
    ClT050FndD dlg(nullptr, &cond, years, 3, 0);
    EXPECT_EQ(Run(dlg, {[&](HWND d) {
                EXPECT_EQ(SendDlgItemMessage(d, IDC_T050F_YEAR, CB_GETCOUNT, 0, 0), 3);
                char t[40] = {};
                SendDlgItemMessage(d, IDC_T050F_YEAR, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(t));
                EXPECT_EQ(std::string(t), "令和 8年");
                EXPECT_EQ(SendDlgItemMessage(d, IDC_T050F_YEAR, CB_GETCURSEL, 0, 0), 1);
                EXPECT_EQ(wmtest::PullChosen(d, IDC_T050F_BUMON), T050U8("全社"));
                EXPECT_EQ(IsDlgButtonChecked(d, IDC_T050F_ZERO), 1u);
                wmtest::ExpectSnapshot(d, "t050", "fnd", 0.02);
                SendDlgItemMessage(d, IDC_T050F_YEAR, CB_SETCURSEL, 2, 0);
                SendDlgItemMessage(d, IDC_T050F_BUMON, CB_SETCURSEL, 1, 0);
                CheckDlgButton(d, IDC_T050F_ALL, BST_CHECKED);
                CheckDlgButton(d, IDC_T050F_ZERO, BST_UNCHECKED);
                SendMessage(d, 1204, VK_F12, 0);
              }}),
              IDOK);
  }
  EXPECT_EQ(+cond.Year, 2024);
  EXPECT_EQ(+cond.BumonID, 10);
  EXPECT_EQ(std::string(cond.BumonName), "営業部");
  EXPECT_EQ(+cond.ShowAll, 1);
  EXPECT_EQ(+cond.HideZero, 0);
  {
    ClT050FndD dlg(nullptr, &cond, years, 3, 1);
    EXPECT_EQ(Run(dlg, {[&](HWND d) {
                char t[40] = {};
                SendDlgItemMessage(d, IDC_T050F_YEAR, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(t));
                EXPECT_EQ(std::string(t), "2026年");
                SendDlgItemMessage(d, IDC_T050F_BUMON, CB_SETCURSEL, 0, 0);
                SendMessage(d, WM_COMMAND, IDC_T050F_SET, 0);
              }}),
              IDOK);
    EXPECT_EQ(std::string(cond.BumonName), "全社");
  }
  cond.Year = 2019;
  ClT050FndD dlg(nullptr, &cond, years, 3, 1);
  EXPECT_EQ(Run(dlg, {[&](HWND d) { SendMessage(d, WM_COMMAND, IDCANCEL, 0); }}), IDCANCEL);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), "コントロールの作成に失敗しました。\n処理を中断します。");
  EXPECT_EQ(+cond.Year, 2019);
}

// The default source is the month before the target (December before a
// January); edits are normalised on leaving; a source without header is
// refused with -27403 and the dialog stays.
TEST_F(T050Dlg, CreateOffersTheMonthBeforeAndNormalisesItsEdits) {
  long from = 0;
  {
    ClT050MakD dlg(nullptr, &proc_, 100, "山田太郎", 202401, &from, 1);
    EXPECT_EQ(Run(dlg, {[&](HWND d) {
                EXPECT_EQ(Text(d, IDC_T050M_CODE), "000100");
                EXPECT_EQ(Text(d, IDC_T050M_YEAR), "2023");
                EXPECT_EQ(Text(d, IDC_T050M_MONTH), "12");
                EXPECT_EQ(Text(d, IDC_T050M_TOYEAR), "2024");
                EXPECT_EQ(Text(d, IDC_T050M_TOMONTH), "1");
                wmtest::ExpectSnapshot(d, "t050", "mak", 0.02);
                Leave(d, IDC_T050M_MONTH, "13");
                EXPECT_EQ(Text(d, IDC_T050M_MONTH), "");
                EXPECT_EQ(Text(d, IDC_T050M_YEAR), "2023");
                Leave(d, IDC_T050M_YEAR, "abcd");
                EXPECT_EQ(Text(d, IDC_T050M_YEAR), "");
                SetDlgItemText(d, IDC_T050M_YEAR, "2024");
                SetDlgItemText(d, IDC_T050M_MONTH, "4");
                SendMessage(d, 1204, VK_F12, 0);  // no header in 202404
                SendMessage(d, WM_COMMAND, IDCANCEL, 0);
              }}),
              IDCANCEL);
  }
  EXPECT_EQ(from, 0);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), "作成元のデータが存在しません。\r\n作成元データの年月を再設定してから実行してください。");
  // Era form: R.06 for 2024.
  ClT050MakD dlg(nullptr, &proc_, 100, "山田太郎", 202406, &from, 0);
  EXPECT_EQ(Run(dlg, {[&](HWND d) {
              EXPECT_EQ(Text(d, IDC_T050M_YEAR), "R.06");
              EXPECT_EQ(Text(d, IDC_T050M_MONTH), "5");
              SendMessage(d, WM_COMMAND, IDCANCEL, 0);
            }}),
            IDCANCEL);
}

// A target month without a pay date is refused with 27401; a target in
// the fixed tax reduction period notes 27402, a source with the levy
// copied before its term 27403, and the dialog ends with the source.
TEST_F(T050Dlg, CreateChecksTheTargetAndNotes) {
  struct Case {
    long to;
    const char* source;  // year, month
    INT_PTR result;
    std::vector<std::string> boxes;
  } cases[] = {
      {202511, "2024", IDCANCEL,
       {"指定された給与年月のデータは以下の支給グループの給与カレンダーに存在しないため作成できません。\n\n支給グループNo : "
        "1\n支給グループ名 : 本社"}},
      {202406, "2024", IDOK,
       {"6月給与は定額減税の対象です。\n定額減税を行った場合は「機能」-「定額減税入力」から入力してください。",
        "作成元の給与に「子ども・子育て支援金」が含まれていますが、作成先は「子ども・子育て支援金」の適用前です。\n作成"
        "した給与の控除合計や差引支給額などに「子ども・子育て支援金」が含まれているので、必ず「集計処理」を行ってくだ"
        "さい。"}},
      {202604, "2026", IDOK,
       {"作成元の給与に「子ども・子育て支援金」が含まれていますが、作成先は「子ども・子育て支援金」の適用前です。\n作成"
        "した給与の控除合計や差引支給額などに「子ども・子育て支援金」が含まれているので、必ず「集計処理」を行ってくだ"
        "さい。"}},
  };
  for (const Case& c : cases) {
    const size_t before = Boxes().size();
    long from = 0;
    ClT050MakD dlg(nullptr, &proc_, 100, "山田太郎", c.to, &from, 1);
    std::vector<std::function<void(HWND)>> steps = {[&](HWND d) {
      SetDlgItemText(d, IDC_T050M_YEAR, c.source);
      SetDlgItemText(d, IDC_T050M_MONTH, std::string(c.source) == "2024" ? "5" : "3");
      SendMessage(d, 1204, VK_F12, 0);
    }};
    if (c.result == IDCANCEL) steps.push_back([](HWND d) { SendMessage(d, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(Run(dlg, steps), c.result) << c.to;
    const std::vector<std::string> all = Boxes();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.boxes) << c.to;
    EXPECT_EQ(from, c.result == IDOK ? (std::string(c.source) == "2024" ? 202405 : 202603) : 0) << c.to;
  }
}

// The window after its conditions: the employee listed, the months of the
// newest year, the keys locked on the employee grid; a basic pay typed
// into March and left with Down is saved, marked and logged.
TEST_F(T050Dlg, TheWindowSavesATypedMonthWhenItIsLeft) {
  ClLogMgr::Instance()->Init();
  auto* frame = new CMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 700)));
  AfxGetApp()->m_pMainWnd = frame;
  drv_.OnIdle([] { SendMessage(GetActiveWindow(), 1204, VK_F12, 0); });
  auto* w = new ClT050Wnd();
  ASSERT_TRUE(w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame));
  w->MoveWindow(0, 0, 1060, 640);
  drv_.Pump();
  EXPECT_EQ(w->ShainLine(0)[0], "000100");
  EXPECT_EQ(w->MonthLine(2)[0], "3月");
  EXPECT_EQ(w->MonthLine(3).size(), w->MonthLine(2).size());
  EXPECT_EQ(w->FocusGrid(), 0);
  EXPECT_TRUE(w->FunctionBar()->Locked(2) && w->FunctionBar()->Locked(3) && w->FunctionBar()->Locked(7));
  EXPECT_FALSE(w->FunctionBar()->Shown(6)) << "F7 hidden";
  // The months: March, then 基本給 (the 21st item).
  w->SendMessage(1146, VK_TAB, 0);
  drv_.Pump();
  EXPECT_EQ(w->FocusGrid(), 1);
  for (int i = 0; i < 2; ++i) w->SendMessage(1156, VK_DOWN, 0);
  for (int i = 1; i < 21; ++i) w->SendMessage(1156, VK_RIGHT, 0);
  drv_.Pump();
  EXPECT_EQ(w->ItemColumn(), 21);
  HWND edit = ::GetDlgItem(w->MonthGrid()->m_hWnd, 700);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(::IsWindowVisible(edit));
  wmtest::ExpectSnapshot(w->m_hWnd, "t050", "wnd", 0.02);
  // A failed save is shown, marks nothing and keeps what was typed.
  SetWindowText(edit, "250000");
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure("kwen_sp_DACR_UpdatePhedInfo", {}, [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
      throw std::runtime_error("injected");
    }, true);
    const size_t boxes = Boxes().size();
    w->SendMessage(1424, VK_DOWN, 0);
    drv_.Pump();
    EXPECT_EQ(Boxes().size(), boxes + 1) << "the failure was not shown";
    EXPECT_EQ(w->Marked(100, 3), 0);
    EXPECT_EQ(w->MonthLine(2)[21], "250,000") << "the typed cell stays";
    EXPECT_EQ(w->Modified(), 1);
  }
  // Back to March and down again: written now.
  w->SendMessage(1156, VK_UP, 0);
  w->SendMessage(1156, VK_DOWN, 0);
  drv_.Pump();
  StPHEDINFO h{};
  h.PayYM = 202603, h.ShainID = 100;
  ASSERT_EQ(ClTblAcr::Instance()->SearchPhedInfo(&h), 1);
  EXPECT_EQ(+h.BasepayKin, 250000 * 10000LL);
  EXPECT_EQ(w->Marked(100, 3), 1);
  EXPECT_EQ(w->MonthLine(2)[0], "* 3月");
  EXPECT_EQ(w->MonthLine(2)[21], "250,000");
  EXPECT_EQ(w->ShainLine(0)[0], "* 000100");
  // A master change reloads the active window only once announced (1245).
  co_.Row("SHEDT", {{"ShainID", "101"}, {"GroupID", "1"}, {"Name", "'佐藤花子'"}});
  static const uint32_t masks[3] = {0, 0x38000000u, 0};
  frame->MDIActivate(w);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
  drv_.Pump();
  EXPECT_EQ(w->ShainGrid()->GetDataMax(), 1);
  w->SendMessage(1245, 0, 0);
  w->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
  drv_.Pump();
  EXPECT_EQ(w->ShainGrid()->GetDataMax(), 2);
  EXPECT_EQ(w->ShainLine(0)[0], "* 000100") << "the marks outlive a reload";
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  AfxGetApp()->m_pMainWnd = nullptr;
  frame->DestroyWindow();
  ClLogMgr::Instance()->Term();
}

// The classification lists: 従業員 then 製造部門常用 store 4 and then 6 in
// both type cells, 計算 and 受ける their codes; 役員 then clears 労災保険区分
// and leaves 従業員(種別) without a list; Down saves them.
TEST_F(T050Dlg, TheClassificationListsStoreTheirCodes) {
  auto* frame = new CMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 700)));
  drv_.OnIdle([] { SendMessage(GetActiveWindow(), 1204, VK_F12, 0); });
  auto* w = new ClT050Wnd();
  ASSERT_TRUE(w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame));
  w->MoveWindow(0, 0, 1060, 640);
  drv_.Pump();
  ClT050Proc* p = w->Proc();
  const int type = p->GetSelRowNo1() + 1, kind = p->GetSelRowNo2() + 1, koyo = p->GetSelRowNo4() + 1,
            rosai = p->GetSelRowNo3() + 1;
  ASSERT_GT(type, 0);
  EXPECT_EQ(kind, type + 1);
  w->SendMessage(1146, VK_TAB, 0);
  for (int i = 0; i < 2; ++i) w->SendMessage(1156, VK_DOWN, 0);
  for (int i = 0; i < 200 && w->ItemColumn() < type; ++i) w->SendMessage(1156, VK_RIGHT, 0);
  drv_.Pump();
  ASSERT_EQ(w->ItemColumn(), type);
  auto choose = [&](int list, int index) {
    HWND l = ::GetDlgItem(w->MonthGrid()->m_hWnd, 5 + list);
    EXPECT_TRUE(::IsWindowVisible(l)) << "list " << list;
    SendMessage(l, CB_SETCURSEL, index, 0);
    w->SendMessage(9025 + list, 5 + list, 0);  // Enter
    drv_.Pump();
  };
  choose(1, 2);  // 従業員
  EXPECT_EQ(w->MonthLine(2)[type], " 従業員");
  EXPECT_EQ(w->MonthLine(2)[kind], " 販管部門常用");
  EXPECT_EQ(SendDlgItemMessage(w->MonthGrid()->m_hWnd, 8, CB_GETCOUNT, 0, 0), 4);
  choose(3, 2);  // 製造部門常用
  EXPECT_EQ(w->MonthLine(2)[kind], " 製造部門常用");
  EXPECT_EQ(w->MonthLine(2)[type], " 従業員");
  EXPECT_EQ(w->ItemColumn(), koyo);
  choose(0, 1);  // 計算
  EXPECT_EQ(w->ItemColumn(), rosai);
  choose(2, 1);  // 受ける
  EXPECT_EQ(w->MonthLine(2)[rosai], "受ける　　　");
  for (int i = 0; i < 4; ++i) w->SendMessage(1156, VK_LEFT, 0);
  drv_.Pump();
  ASSERT_EQ(w->ItemColumn(), type);
  choose(1, 0);  // 役員
  EXPECT_EQ(w->MonthLine(2)[rosai], "受けない　　");
  EXPECT_EQ(w->MonthLine(2)[kind], " ");
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(w->MonthGrid()->m_hWnd, 8))) << "no 種別 for an officer";
  w->SendMessage(1156, VK_DOWN, 0);
  drv_.Pump();
  StPHEDINFO h{};
  h.PayYM = 202603, h.ShainID = 100;
  ASSERT_EQ(ClTblAcr::Instance()->SearchPhedInfo(&h), 1);
  EXPECT_EQ(+h.ShainType, 1);
  EXPECT_EQ(+h.KoyoType, 1);
  EXPECT_EQ(+h.ShahoShokiboCompany, 0);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  frame->DestroyWindow();
}

// An item list longer than the grid's 511 columns shows its first 510
// items beside the month label.
constexpr int kT050Extra = 600;
TEST_F(T050Dlg, TheWindowShowsAtMost510Items) {
  IZAMDatabase* db = co_.Srv();
  for (int i = 0; i < kT050Extra; ++i) {
    char sql[300];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO PSKJT (PSKJT_PayYM, PSKJT_ShainId, PSKJT_ItemId, PSKJT_GroupID, PSKJT_ItemName, "
                  "PSKJT_ItemType, PSKJT_ItemKind, PSKJT_Amount) VALUES (202603, 100, '%05d', 1, 'x', 2, 2, 1)",
                  30000 + i);
    ASSERT_EQ(db->Execute(sql), S_OK) << sql;
  }
  auto* frame = new CMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 700)));
  drv_.OnIdle([] { SendMessage(GetActiveWindow(), 1204, VK_F12, 0); });
  auto* w = new ClT050Wnd();
  ASSERT_TRUE(w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame));
  drv_.Pump();
  EXPECT_GT(w->Proc()->GetRowCount(0), 600);
  EXPECT_EQ(w->MonthLine(2).size(), 511u) << "the month label and 510 items";
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  frame->DestroyWindow();
}

// Cancelling the conditions opens no window and shows no message.
TEST_F(T050Dlg, CancelledConditionsOpenNothing) {
  auto* frame = new CMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 700)));
  drv_.OnIdle([] { SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  const size_t boxes = Boxes().size();
  auto* w = new ClT050Wnd();
  EXPECT_FALSE(w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame));
  drv_.Pump();
  EXPECT_EQ(Boxes().size(), boxes);
  EXPECT_EQ(frame->MDIGetActive(), nullptr);
  frame->DestroyWindow();
}

// A department without employees: -27400, an empty employee grid, F3, F4,
// F6, F8 and F11 locked, F7 hidden; reopening works the same.
TEST_F(T050Dlg, TheWindowOfAnEmptyDepartment) {
  auto* frame = new CMDIFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 700)));
  for (int round = 0; round < 2; ++round) {
    drv_.OnIdle([] {
      HWND d = GetActiveWindow();
      SendDlgItemMessage(d, IDC_T050F_BUMON, CB_SETCURSEL, 1, 0);  // 営業部
      SendMessage(d, 1204, VK_F12, 0);
    });
    const size_t boxes = Boxes().size();
    auto* w = new ClT050Wnd();
    ASSERT_TRUE(w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame));
    w->MoveWindow(0, 0, 1060, 640);
    drv_.Pump();
    ASSERT_EQ(Boxes().size(), boxes + 1);
    EXPECT_EQ(Boxes().back(), "対象となる社員が見つかりません。");
    EXPECT_EQ(w->ShainGrid()->GetDataMax(), 0);
    for (int key : {2, 3, 5, 7, 10}) EXPECT_TRUE(w->FunctionBar()->Locked(key)) << "F" << key + 1;
    EXPECT_FALSE(w->FunctionBar()->Shown(6));
    EXPECT_EQ(w->MonthLine(2)[1], "") << "no employee, no texts";
    if (round == 0) wmtest::ExpectSnapshot(w->m_hWnd, "t050", "wnd_empty", 0.02);
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
  }
  frame->DestroyWindow();
}

}  // namespace

// A text cell (個人ﾒｯｾｰｼﾞ1): Left and Right move the caret inside the text,
// over a double-byte character in one step, and leave the cell only from
// its ends; the main menu's cut and undo act on the editor; a click on the
// employee grid completes a pending composition into the cell.
TEST_F(T050Dlg, TheTextCellsCaretCommandsAndComposition) {
  CMDIFrameWnd* frame = nullptr;
  ClT050Wnd* w = OpenAllDepartments(&frame);
  ASSERT_TRUE(w);
  const int msg = w->Proc()->GetMessage1Row() + 1;
  ASSERT_GT(msg, 1);
  w->SendMessage(1146, VK_TAB, 0);
  for (int i = 0; i < 2; ++i) w->SendMessage(1156, VK_DOWN, 0);
  for (int i = 0; i < 300 && w->ItemColumn() < msg; ++i) w->SendMessage(1156, VK_RIGHT, 0);
  drv_.Pump();
  ASSERT_EQ(w->ItemColumn(), msg);
  HWND edit = ::GetDlgItem(w->MonthGrid()->m_hWnd, 701);
  ASSERT_TRUE(edit && ::IsWindowVisible(edit));
  ASSERT_EQ(WmTestDriver::Focus(), edit);
  auto sel = [&] {
    DWORD s = 0, e = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return std::pair<int, int>(static_cast<int>(s), static_cast<int>(e));
  };
  SetWindowText(edit, "aあb");  // bytes: a, two of あ, b
  SendMessage(edit, EM_SETSEL, 4, 4);
  struct Step {
    UINT key;
    bool shift;
    std::pair<int, int> sel;
  };
  const Step steps[] = {
      {VK_LEFT, false, {3, 3}},  {VK_LEFT, true, {1, 3}},   // あ in one step
      {VK_LEFT, true, {0, 3}},   {VK_RIGHT, true, {1, 3}},  // the caret end shrinks
      {VK_RIGHT, false, {3, 3}}, {VK_RIGHT, false, {4, 4}}, {VK_RIGHT, true, {4, 4}},
  };
  for (const Step& s : steps) {
    drv_.Key(s.key, s.shift);
    drv_.Pump();
    EXPECT_EQ(sel(), s.sel) << s.key << (s.shift ? " with Shift" : "");
    EXPECT_EQ(w->ItemColumn(), msg);
  }
  // Right at the end leaves the cell with its text; Left comes back to it,
  // collapses the selection and then leaves to the left.
  drv_.Key(VK_RIGHT);
  drv_.Pump();
  EXPECT_EQ(w->ItemColumn(), msg + 1);
  EXPECT_EQ(w->MonthLine(2)[msg], " aあb");
  w->SendMessage(1156, VK_LEFT, 0);
  drv_.Pump();
  ASSERT_EQ(w->ItemColumn(), msg);
  ASSERT_EQ(WmTestDriver::Focus(), edit);
  // The main menu's cut and undo, on the editor that has the focus.
  SendMessage(edit, EM_SETSEL, 0, -1);
  w->SendMessage(1385, 0, 0);
  EXPECT_EQ(WmTestDriver::Text(edit), "");
  w->SendMessage(1387, 0, 0);
  EXPECT_EQ(WmTestDriver::Text(edit), "aあb");
  SendMessage(edit, EM_SETSEL, 0, 0);
  drv_.Key(VK_LEFT);
  drv_.Pump();
  EXPECT_EQ(w->ItemColumn(), msg - 1);
  // A composition pending when the employee grid is clicked is completed
  // into the editor; Tab to the employee grid saves it with the month.
  w->SendMessage(1156, VK_RIGHT, 0);
  drv_.Pump();
  ASSERT_EQ(WmTestDriver::Focus(), edit);
  SetWindowText(edit, "");
  ASSERT_TRUE(wp::ImeCompose("山田", "ﾔﾏﾀﾞ"));
  drv_.Click(w->ShainGrid()->m_hWnd);
  drv_.Pump();
  EXPECT_EQ(WmTestDriver::Text(edit), "山田");
  w->SendMessage(1156, VK_TAB, 0);
  drv_.Pump();
  EXPECT_EQ(w->FocusGrid(), 0);
  EXPECT_EQ(w->MonthLine(2)[msg], " 山田");
  EXPECT_EQ(w->Modified(), 0) << "the month was saved when the employee grid took the focus";
  EXPECT_EQ(w->Marked(100, 3), 1);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  frame->DestroyWindow();
}

// A reload reads under the progress dialog, which holds the window until the
// read ends; a failed read closes it, is shown and keeps the grids.
TEST_F(T050Dlg, AReloadReadsUnderTheProgressDialog) {
  CMDIFrameWnd* frame = nullptr;
  ClT050Wnd* w = OpenAllDepartments(&frame);
  ASSERT_TRUE(w);
  ASSERT_TRUE(::IsWindowEnabled(w->m_hWnd));
  HWND wnd = w->m_hWnd;
  int reads = 0, heldDuringRead = 0;
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure("kwen_sp_T050_GetShainDataAll", {}, [&](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
      ++reads;
      heldDuringRead += !::IsWindowEnabled(wnd);
      throw std::runtime_error("injected");
    }, true);
    const size_t boxes = Boxes().size();
    EXPECT_LT(w->Reload(), 0);
    drv_.Pump();
    EXPECT_EQ(Boxes().size(), boxes + 1) << "the failure was not shown";
  }
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(heldDuringRead, 1) << "no progress dialog held the window";
  EXPECT_TRUE(::IsWindowEnabled(wnd)) << "the progress dialog stayed";
  EXPECT_EQ(w->ShainGrid()->GetDataMax(), 1);
  EXPECT_EQ(w->Reload(), 0);
  EXPECT_TRUE(::IsWindowEnabled(wnd));
  EXPECT_EQ(w->ShainLine(0)[0], "000100");
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  frame->DestroyWindow();
}

// With western years set the header shows "処理年：2026年" in place of the era.
TEST_F(T050Dlg, TheWindowInWesternYears) {
  long gengou = 0;
  ClGyomuMgr::Instance()->GetGengou(&gengou);
  ClGyomuMgr::Instance()->SetGengou(1);
  CMDIFrameWnd* frame = nullptr;
  ClT050Wnd* w = OpenAllDepartments(&frame);
  EXPECT_TRUE(w);
  wmtest::ExpectSnapshot(w->m_hWnd, "t050", "wnd_western", 0.02);
  w->SendMessage(WM_CLOSE);
  drv_.Pump();
  frame->DestroyWindow();
  ClGyomuMgr::Instance()->SetGengou(gengou);
}
