// The past payroll ledger window's commands on a company opened as the
// program opens one: the summing confirmation's texts and looks; a month
// created, re-summed and deleted from the keys, each logged and announced
// to the main window only once stored; locked keys blocking the keys, the
// Insert and Delete keys and the context menu; the saved-month marks
// across a deletion and a change of year.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ClFixedTaxReductionMgr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClT050Wnd.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "StPBPRNSTATE.h"
#include "com/textconv.h"
#include "print/PrnMgr.h"
#include "common/ClT050060SumD.h"
#include "common/res/T050060_res.h"
#include "db/procs.h"
#include "common/ClT050Dlgs.h"
#include "common/ClT050Proc.h"
#include "t050/res/T050_res.h"
#include "win/codepage.h"
#include "win/ctl.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wlib/intermtrx.h"
#include "wm_formpdf.h"
#include "wm_pdfpage.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

namespace {

constexpr int64_t kCmdYen = 10000;

std::vector<std::string> CmdU8(std::vector<std::string> v) {
  for (std::string& s : v) s = wpcom::Cp932ToUtf8(s);
  return v;
}

// The main window: it keeps the second mask of every change notice.
class T050CmdFrame : public CMDIFrameWnd {
 public:
  std::vector<uint32_t> masks;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == 1134 && w) masks.push_back(reinterpret_cast<const uint32_t*>(w)[1]);
    if (m == 1134 || m == 1374) return 0;
    return CMDIFrameWnd::WindowProc(m, w, l);
  }
};

class T050Cmd : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("T050CmdTests");
    (void)app;
    co_.Open("t050cmd");
    if (HasFatalFailure()) return;
    ClGyomuMgr::Instance()->GetNowYM(&savedNow_, &savedFirst_);
    ClGyomuMgr::Instance()->SetNowYM(202605, 202404);
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;  // 2019-05-01
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    co_.Row("COMPT", {{"CompanyID", "1"}, {"ShahoChoshuHoho", "0"}});
    co_.Row("SHEDT", {{"ShainID", "100"}, {"GroupID", "1"}, {"Name", "'山田太郎'"}, {"TaxReductionCount", "1"}});
    co_.Row("PCNTT", {{"GroupId", "1"}, {"GroupName", "'本社'"}});
    for (int year : {2023, 2024, 2025, 2026}) {
      std::map<std::string, std::string> c = {{"GroupId", "1"}, {"CurrentPayYear", std::to_string(year)}};
      for (int m = 1; m <= 12; ++m) {
        const std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
        c["PayDate" + std::to_string(m)] = "'" + std::to_string(year) + "-" + mm + "-25 00:00:00'";
        c["CloseDate" + std::to_string(m)] = "'" + std::to_string(year) + "-" + mm + "-20 00:00:00'";
      }
      co_.Row("PCLDT", c);
    }
    // March 2026 as typed: basic pay 250,000, premiums 30,000, tax 6,000,
    // none of the totals.
    co_.Row("PHEDT", {{"PayYM", "202603"},
                      {"ShainID", "100"},
                      {"GroupID", "1"},
                      {"BasepayKin", "250000"},
                      {"KenpoKinShain", "12000"},
                      {"KoseiKinShain", "18000"},
                      {"IncomeTaxJisitu", "6000"}});
    co_.Row("PHEDT", {{"PayYM", "202512"}, {"ShainID", "100"}, {"GroupID", "1"}});  // 2025 in the years
    // Basic pay: taxable, insured, fixed, with labour insurance.
    StITEMINFO it{};
    std::snprintf(it.ItemID, sizeof it.ItemID, "%s", "12001");
    const bool have = ClTblAcr::Instance()->SearchItemInfo(&it) == 1;
    it.ItemType = 2, it.ItemKind = 1, it.TaxationYN = 1, it.HyojunHoshuYN = 1, it.KoteiHendoYN = 1, it.RohoYN = 1;
    it.GenbutsuYN = 0;
    ASSERT_EQ(have ? ClTblAcr::Instance()->UpdateItemInfo(&it, 1) : ClTblAcr::Instance()->InsertItemInfo(&it, 1), 0);
    ClLogMgr::Instance()->Init();
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    ClGyomuMgr::Instance()->SetNowYM(savedNow_, savedFirst_);
    CConvYmd::ReleaseGengoList();
    co_.Close();
  }
  // The window on all departments of the newest year, its month grid
  // focused on month line `line`.
  ClT050Wnd* Open(int line) {
    frame_ = new T050CmdFrame;
    if (!wmtest::MakeMainFrame(frame_, 1100, 700)) return nullptr;
    drv_.OnIdle([] { SendMessage(GetActiveWindow(), 1204, VK_F12, 0); });
    auto* w = new ClT050Wnd();
    if (!w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 1060, 640);
    drv_.Pump();
    w->SendMessage(1146, VK_TAB, 0);
    for (int i = 0; i < line; ++i) w->SendMessage(1156, VK_DOWN, 0);
    drv_.Pump();
    return w;
  }
  void Close(ClT050Wnd* w) {
    w->SendMessage(WM_CLOSE);
    drv_.Pump();
    wmtest::EndMainFrame(frame_);
  }
  bool Header(int ym, StPHEDINFO* h) {
    *h = StPHEDINFO{};
    h->PayYM = ym, h->ShainID = 100;
    return ClTblAcr::Instance()->SearchPhedInfo(h) == 1;
  }
  // The operation-log records of the screen written since `from` (bytes),
  // as "event kind | details".
  std::vector<std::string> Logged(size_t from) {
    std::ifstream f(ClLogMgr::Instance()->LogPath());
    std::stringstream all;
    all << f.rdbuf();
    std::istringstream lines(all.str().substr(std::min(from, all.str().size())));
    std::vector<std::string> out;
    for (std::string l; std::getline(lines, l);) {
      std::vector<std::string> f;
      std::stringstream s(l);
      for (std::string x; std::getline(s, x, '\t');) f.push_back(x);
      if (f.size() < 5 || f[2] != "9050") continue;
      std::string r = f[3] + " " + f[4] + " |";
      // The details are the last fields: 4, or 6 for a creation.
      const size_t n = f[3] == "27400" ? 6 : 4;
      for (size_t i = f.size() - n; i < f.size(); ++i) r += " " + f[i];
      out.push_back(r);
    }
    return out;
  }
  // Apart in time, so that two are never a double click.
  void RightClick(HWND grid) {
    drv_.Advance(1000);
    drv_.RightClick(grid);
  }
  size_t LogSize() {
    std::ifstream f(ClLogMgr::Instance()->LogPath(), std::ios::ate);
    return f ? static_cast<size_t>(f.tellg()) : 0;
  }
  // A dialog a locked command must not open: a step that would end it,
  // left pending when none opened and then spent on a dialog of our own.
  void ExpectNoDialog(const std::function<void()>& command, const char* what) {
    bool opened = false;
    drv_.OnIdle([&opened] {
      opened = true;
      SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    command();
    drv_.Pump();
    EXPECT_FALSE(opened) << what;
    if (!opened) {
      ClT050060SumD spend(nullptr, "", 1);
      spend.DoModal();
    }
  }
  wmtest::OpenCompany co_;
  WmTestDriver drv_;
  T050CmdFrame* frame_ = nullptr;
  long savedNow_ = 0, savedFirst_ = 0;
};

// Kind 1 lists eight payment totals, kind 2 four; Enter does not end it,
// Esc and キャンセル cancel, 開始 and F12 start.
TEST_F(T050Cmd, TheSummingConfirmation) {
  const struct {
    int kind;
    const char *caption, *pay, *snapshot;
  } cases[] = {{1, "給与台帳入力（過去分）集計処理",
                "･社保対象金銭\r\n･社保対象現物\r\n･固定賃金計\r\n･労保対象額\r\n･雇用対象額\r\n･課税支給計\r\n･非税支給計\r\n"
                "･支給合計\r\n",
                "sumd_pay"},
               {2, "賞与台帳入力（過去分）集計処理", "･労保対象額\r\n･課税支給計\r\n･非税支給計\r\n･支給合計\r\n",
                "sumd_bonus"}};
  for (const auto& c : cases) {
    ClT050060SumD dlg(nullptr, c.kind == 1 ? "令和8年3月の給与情報" : "令和8年2回の賞与情報", c.kind);
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(d), c.caption);
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T050060S_TARGET)),
                c.kind == 1 ? "令和8年3月の給与情報を再集計します。" : "令和8年2回の賞与情報を再集計します。");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T050060S_PAYLIST)), +c.pay);
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T050060S_DEDLIST)), "･社保（個）計\r\n･課税対象額\r\n･控除合計\r\n");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T050060S_OTHERLIST)),
                "･その他合計\r\n･差引支給額\r\n･実支給額\r\n･振込合計\r\n･現物支給額\r\n");
      wmtest::ExpectSnapshot(d, "t050", c.snapshot, 0.02);
      SendMessage(d, WM_COMMAND, IDOK, 0);  // Enter's command moves the focus only
      EXPECT_TRUE(IsWindow(d));
      SendMessage(d, 1204, VK_F12, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.kind;
  }
  for (UINT how : {0u, 1u, 2u}) {
    ClT050060SumD dlg(nullptr, "x", 1);
    drv_.OnIdle([how] {
      HWND d = GetActiveWindow();
      if (how == 0) SendMessage(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      if (how == 1) SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T050060S_START, BN_CLICKED), 0);
      if (how == 2) SendMessage(d, 1204, VK_ESCAPE, 0), SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), how == 1 ? IDOK : IDCANCEL) << how;
  }
}

// April is created from March (F3), typed into and left (marked), re-summed
// (F6) with the grid where it was, and deleted (Delete): each stored, then
// logged and announced; a cancelled summing and a deletion answered No
// change nothing.
TEST_F(T050Cmd, CreateSumAndDeleteAMonth) {
  ClT050Wnd* w = Open(3);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->MonthLine(3)[0], "4月");
  size_t log = LogSize();
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T050M_MONTH)), "3");
    SendMessage(d, 1204, VK_F12, 0);
  });
  w->OnKeyDownFunction(VK_F3);
  drv_.Pump();
  StPHEDINFO h;
  ASSERT_TRUE(Header(202604, &h));
  EXPECT_EQ(+h.BasepayKin, 250000 * kCmdYen);
  EXPECT_EQ(frame_->masks, std::vector<uint32_t>{0x78000000u});
  EXPECT_EQ(Logged(log), CmdU8({"27400 3 | 100 山田太郎 2026 3 2026 4"}));
  EXPECT_EQ(w->MonthGrid()->GetCurSel(), 3);

  // Basic pay 260,000 typed into April and left: marked.
  for (int i = 1; i < 21; ++i) w->SendMessage(1156, VK_RIGHT, 0);
  drv_.Pump();
  HWND edit = ::GetDlgItem(w->MonthGrid()->m_hWnd, 700);
  ASSERT_NE(edit, nullptr);
  SetWindowText(edit, "260000");
  w->SendMessage(1424, VK_DOWN, 0);
  w->SendMessage(1156, VK_UP, 0);
  drv_.Pump();
  EXPECT_EQ(w->Marked(100, 4), 1);
  EXPECT_EQ(w->ItemColumn(), 21);

  // The summing: taxable 260,000 (basic pay only), employee premiums
  // 12,000 + 18,000 = 30,000, tax base 230,000, deductions 30,000 + 6,000
  // = 36,000, net 224,000.
  frame_->masks.clear();
  log = LogSize();
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T050060S_TARGET)), "令和8年4月の給与情報を再集計します。");
    SendMessage(d, 1204, VK_F12, 0);
  });
  w->OnKeyDownFunction(VK_F6);
  drv_.Pump();
  ASSERT_TRUE(Header(202604, &h));
  EXPECT_EQ(+h.ShikyuKinTaxationTotal, 260000 * kCmdYen);
  EXPECT_EQ(+h.ShikyuKinTotal, 260000 * kCmdYen);
  EXPECT_EQ(+h.ShakaihokenTotalShain, 30000 * kCmdYen);
  EXPECT_EQ(+h.TaxTaishou, 230000 * kCmdYen);
  EXPECT_EQ(+h.KojoTotalKin, 36000 * kCmdYen);
  EXPECT_EQ(+h.KojogoShikyuKin, 224000 * kCmdYen);
  EXPECT_EQ(+h.JitsuShikyuKin, 224000 * kCmdYen);
  EXPECT_EQ(frame_->masks, std::vector<uint32_t>{0x38000000u});
  EXPECT_EQ(Logged(log), CmdU8({"27403 4 | 100 山田太郎 2026 4"}));
  EXPECT_EQ(w->MonthGrid()->GetCurSel(), 3) << "the month line is kept";
  EXPECT_EQ(w->ItemColumn(), 21) << "the item column is kept";
  EXPECT_EQ(w->FocusGrid(), 1);

  // Cancelled: nothing logged, nothing announced.
  frame_->masks.clear();
  log = LogSize();
  drv_.OnIdle([] { SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  w->SendMessage(WM_COMMAND, 1120, 0);
  drv_.Pump();
  EXPECT_TRUE(frame_->masks.empty());
  EXPECT_TRUE(Logged(log).empty());

  // Delete, answered No, then Yes: the question names the employee and
  // the month; the mark goes with the month.
  drv_.AnswerMessageBox(IDNO);
  w->SendMessage(1156, VK_DELETE, 0);
  drv_.Pump();
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_EQ(drv_.MessageBoxes().back().text,
            "以下の給与データを削除してよろしいですか？\r\n\n社員コード : 000100\r\n氏名 : 山田太郎\r\n削除年月 : 令和 8年 4月");
  EXPECT_TRUE(Header(202604, &h));
  EXPECT_TRUE(frame_->masks.empty());
  EXPECT_EQ(w->ShainLine(0)[0], "* 000100");
  drv_.AnswerMessageBox(IDYES);
  w->SendMessage(1156, VK_DELETE, 0);
  drv_.Pump();
  EXPECT_FALSE(Header(202604, &h));
  EXPECT_EQ(frame_->masks, std::vector<uint32_t>{0x78000000u});
  EXPECT_EQ(Logged(log), CmdU8({"27401 4 | 100 山田太郎 2026 4"}));
  EXPECT_EQ(w->Marked(100, 4), 0);
  EXPECT_EQ(w->ShainLine(0)[0], "000100");
  EXPECT_EQ(w->MonthGrid()->GetCurSel(), 3);
  Close(w);
}

// A company brought in this April (its first month 202604) fills the
// months before it: January can be made, March (which has its ledger)
// summed and deleted; the current month and the ones after it cannot be
// made.
TEST_F(T050Cmd, MonthsBeforeTheFirstProcessingMonthCanBeMade) {
  ClGyomuMgr::Instance()->SetNowYM(202605, 202604);
  struct Case {
    int line;
    bool f3, f4, f6, f8;  // locked
  };
  for (const Case& c : {Case{0, false, true, true, true}, Case{2, true, false, false, false},
                        Case{4, true, true, true, true}, Case{5, true, true, true, true}}) {
    ClT050Wnd* w = Open(c.line);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FunctionBar()->Locked(2), c.f3) << c.line;
    EXPECT_EQ(w->FunctionBar()->Locked(3), c.f4) << c.line;
    EXPECT_EQ(w->FunctionBar()->Locked(5), c.f6) << c.line;
    EXPECT_EQ(w->FunctionBar()->Locked(7), c.f8) << c.line;
    Close(w);
  }
  ClT050Wnd* w = Open(0);
  ASSERT_NE(w, nullptr);
  drv_.OnIdle([] { SendMessage(GetActiveWindow(), 1204, VK_F12, 0); });
  w->OnKeyDownFunction(VK_F3);
  drv_.Pump();
  StPHEDINFO h;
  EXPECT_TRUE(Header(202601, &h)) << "January was not made";
  Close(w);
}

// January has no ledger: F4 and F6 are locked, and neither the keys, the
// Delete key nor the context menu run them; on the employee grid F3 is
// locked for Insert too. The context menu's open commands run.
TEST_F(T050Cmd, LockedKeysBlockEveryPath) {
  ClT050Wnd* w = Open(0);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->FunctionBar()->Locked(3) && w->FunctionBar()->Locked(5));
  const size_t boxes = drv_.MessageBoxes().size();
  w->OnKeyDownFunction(VK_F4);
  w->SendMessage(1156, VK_DELETE, 0);
  drv_.ChoosePopupCommand(1105);
  RightClick(w->MonthGrid()->m_hWnd);
  drv_.Pump();
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes) << "no delete question";
  ExpectNoDialog([&] { w->OnKeyDownFunction(VK_F6); }, "F6");
  ExpectNoDialog(
      [&] {
        drv_.ChoosePopupCommand(1120);
        RightClick(w->MonthGrid()->m_hWnd);
      },
      "menu 1120");
  // The employee grid: F3, F4 and F6 locked.
  w->SendMessage(1156, VK_TAB, 0);
  drv_.Pump();
  EXPECT_EQ(w->FocusGrid(), 0);
  ExpectNoDialog([&] { w->SendMessage(1146, VK_INSERT, 0); }, "Insert");
  ExpectNoDialog(
      [&] {
        drv_.ChoosePopupCommand(1114);
        RightClick(w->ShainGrid()->m_hWnd);
      },
      "menu 1114");
  // The conditions are never locked: from the menu they open.
  bool opened = false;
  drv_.OnIdle([&] {
    opened = true;
    SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
  });
  drv_.ChoosePopupCommand(1112);
  RightClick(w->ShainGrid()->m_hWnd);
  drv_.Pump();
  EXPECT_TRUE(opened);
  Close(w);
}

// A mark outlives conditions of the same year and goes with a change of
// year, for good.
TEST_F(T050Cmd, MarksAcrossTheConditions) {
  ClT050Wnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  for (int i = 1; i < 21; ++i) w->SendMessage(1156, VK_RIGHT, 0);
  drv_.Pump();
  HWND edit = ::GetDlgItem(w->MonthGrid()->m_hWnd, 700);
  ASSERT_NE(edit, nullptr);
  SetWindowText(edit, "255000");
  w->SendMessage(1424, VK_DOWN, 0);
  drv_.Pump();
  ASSERT_EQ(w->Marked(100, 3), 1);
  auto conditions = [&](int yearLine) {
    drv_.OnIdle([yearLine] {
      HWND d = GetActiveWindow();
      SendDlgItemMessage(d, IDC_T050F_YEAR, CB_SETCURSEL, static_cast<WPARAM>(yearLine), 0);
      SendMessage(d, 1204, VK_F12, 0);
    });
    w->OnKeyDownFunction(VK_F5);
    drv_.Pump();
  };
  conditions(0);  // the same year
  EXPECT_EQ(w->Marked(100, 3), 1);
  EXPECT_EQ(w->ShainLine(0)[0], "* 000100");
  EXPECT_EQ(w->MonthGrid()->GetCurSel(), 0);
  EXPECT_EQ(w->ItemColumn(), 1);
  conditions(1);  // 2025
  EXPECT_EQ(w->Marked(100, 3), 0);
  conditions(0);  // back to 2026
  EXPECT_EQ(w->Marked(100, 3), 0);
  EXPECT_EQ(w->ShainLine(0)[0], "000100");
  Close(w);
}

// An item list longer than the grid: 511 item columns after the month
// label, whatever the list holds beyond them.
class T050WideLedger : public ClT050Proc {
 public:
  int rows = 0;
  int GetRowCount(int) const override { return rows; }
};
class T050WideWnd : public ClT050Wnd {
 public:
  T050WideLedger ledger;
  int Items() const { return ItemCount(); }

 protected:
  ClT050060Ledger* Model() const override { return const_cast<T050WideLedger*>(&ledger); }
};

TEST(T050Grid, TakesAtMost510Items) {
  for (const auto& [rows, shown] : std::vector<std::pair<int, int>>{{600, 510}, {511, 510}, {510, 510}, {0, 0}}) {
    T050WideWnd w;
    w.ledger.rows = rows;
    EXPECT_EQ(w.Items(), shown) << rows;
  }
}

// F7 on March's overtime: the window reads the overtime row again after
// the dialog whatever it answered; unchanged bands leave the month as it
// was, a changed band goes into its cells and is saved with the month.
TEST_F(T050Cmd, OvertimeIsReadAgainAfterItsDialog) {
  co_.Row("PZANT", {{"PayYM", "202603"}, {"ShainID", "100"}, {"GroupID", "1"}});
  // The dialog lists the pay group's system items.
  for (const auto& [code, type] : std::vector<std::pair<const char*, int>>{{"11001", 1}, {"12006", 2}, {"13001", 3}}) {
    StITEMINFO it{};
    std::snprintf(it.ItemID, sizeof it.ItemID, "%s", code);
    const bool have = ClTblAcr::Instance()->SearchItemInfo(&it) == 1;
    it.ItemType = type, it.PayBonusType = 1, it.SysFreeType = 1, it.ItemKind = 1;
    ASSERT_EQ(have ? ClTblAcr::Instance()->UpdateItemInfo(&it, 1) : ClTblAcr::Instance()->InsertItemInfo(&it, 1), 0);
  }
  ClT050Wnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->FunctionBar()->Shown(6)) << "F7 for a month with overtime";
  const std::vector<std::string> before = w->MonthLine(2);
  auto zanTime = [&](std::function<void()> inside) {
    bool opened = false;
    drv_.OnIdle([&] {
      opened = true;
      inside();
      SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    w->OnKeyDownFunction(VK_F7);
    drv_.Pump();
    EXPECT_TRUE(opened) << "the overtime dialog did not open";
  };
  zanTime([] {});
  EXPECT_EQ(w->Modified(), 0);
  EXPECT_EQ(w->MonthLine(2), before);
  // Stored while the dialog was open: 10 hours of ordinary overtime,
  // 15,000 yen.
  zanTime([] {
    StPZANINFO z{};
    z.PayYM = 202603, z.ShainID = 100;
    ASSERT_EQ(ClTblAcr::Instance()->SearchPzanInfo(&z), 1);
    z.UsualOverworkTime1 = z.UsualOverworkTotalTime = 600;
    z.UsualOverworkKin1 = z.UsualOverworkTotalKin = 15000 * kCmdYen;
    ASSERT_EQ(ClTblAcr::Instance()->UpdatePzanInfo(&z, 1), 0);
  });
  EXPECT_EQ(w->Modified(), 1);
  EXPECT_NE(w->MonthLine(2), before);
  w->SendMessage(1156, VK_DOWN, 0);
  drv_.Pump();
  StPHEDINFO h;
  ASSERT_TRUE(Header(202603, &h));
  EXPECT_EQ(+h.UsualOverworkKin, 15000 * kCmdYen);
  EXPECT_EQ(w->Marked(100, 3), 1);
  Close(w);
}

// The fixed tax reduction entry of 2024 for an employee of one counted
// person (30,000 yen): headers in January and June to December but
// August; 2,000 yen stored for August, 10,000 taken by a bonus; 5,000 yen
// withheld each month.
class T050Genzei : public T050Cmd {
 protected:
  void SetUp() override {
    T050Cmd::SetUp();
    if (HasFatalFailure()) return;
    ClGyomuMgr::Instance()->SetNowYM(202501, 202401);
    for (int m : {1, 6, 7, 9, 10, 11, 12})
      co_.Row("PHEDT", {{"PayYM", std::to_string(202400 + m)}, {"ShainID", "100"}, {"GroupID", "1"},
                        {"IncomeTaxJisitu", "5000"}, {"IncomeTaxKeisan", "5000"}});
    StSHEDINFO e = Shain();
    e.PayTaxReductionKin8 = 2000 * kCmdYen, e.PayDeductionPreTaxKin8 = 2000 * kCmdYen;
    e.BonusTaxReductionKin1 = 10000 * kCmdYen;
    ASSERT_EQ(ClTblAcr::Instance()->UpdateShedInfo(&e, 1), 0);
    ClFixedTaxReductionMgr::Instance()->SetCalcInfo(0);
  }
  void TearDown() override {
    ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);  // the manager's own default
    T050Cmd::TearDown();
  }
  StSHEDINFO Shain() {
    StSHEDINFO e{};
    e.ShainID = 100;
    EXPECT_EQ(ClTblAcr::Instance()->SearchShedInfo(&e), 1);
    return e;
  }
  int64_t Remain() {
    CY v{};
    EXPECT_EQ(ClFixedTaxReductionMgr::Instance()->GetTotalRemainAmountOfReduction(100, &v), 0);
    return v.int64 / kCmdYen;
  }
  static std::string Text(HWND d, UINT id) { return WmTestDriver::Text(GetDlgItem(d, static_cast<int>(id))); }
  static void Leave(HWND d, UINT id, const char* text) {
    SetDlgItemText(d, static_cast<int>(id), text);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, static_cast<int>(id))));
  }
  static std::vector<std::string> Totals(HWND d) {
    return {Text(d, IDC_T050G_AMOUNT), Text(d, IDC_T050G_PAYTOTAL), Text(d, IDC_T050G_BONUSTOTAL), Text(d, IDC_T050G_REMAIN)};
  }
  ClT050Proc proc_;
};

// What an amount edit takes: a valid amount shown again with separators,
// anything else silently gives the previous text back.
TEST_F(T050Genzei, AmountEdits) {
  ASSERT_EQ(proc_.Init(), 0);
  int flags[12] = {};
  ClT050TeigakuGenzeiD dlg(nullptr, &proc_, Shain(), 2024, flags);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    const struct {
      UINT id;
      const char *typed, *shown;
    } cases[] = {{IDC_T050G_RED6, "999999", "999,999"}, {IDC_T050G_RED6, "1000000", "999,999"},
                 {IDC_T050G_RED6, "-1", "999,999"},     {IDC_T050G_RED6, "12,34", "999,999"},
                 {IDC_T050G_RED6, "abc", "999,999"},    {IDC_T050G_RED6, "1234", "1,234"},
                 {IDC_T050G_RED6, "12.9", "12"},        {IDC_T050G_RED6, "  1,500", "1,500"},
                 {IDC_T050G_RED6, "", "0"},             {IDC_T050G_TAX7, "999999999", "999,999,999"},
                 {IDC_T050G_TAX7, "1000000000", "999,999,999"}, {IDC_T050G_PRE7, "12345", "12,345"}};
    for (const auto& c : cases) {
      Leave(d, c.id, c.typed);
      EXPECT_EQ(Text(d, c.id), c.shown) << c.typed;
    }
    EXPECT_TRUE(drv_.MessageBoxes().empty()) << "no message for a refused text";
    SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Locks: before June (the period), August (no header), and with a current
// pay month in 2024 every month from it on; a locked month's stored
// reduction still counts. 2023 under year-end settlement in December
// shows December's stored figures only, and every month's withheld tax.
TEST_F(T050Genzei, LockedMonthsAndWhatTheyShow) {
  const struct {
    long now, year;
    int nencho;
    const char* open;  // months that take input, "1" for January
  } cases[] = {{202501, 2024, 0, "6 7 9 10 11 12"}, {202406, 2024, 0, ""}, {202410, 2024, 0, "6 7 9"}};
  for (const auto& c : cases) {
    ClGyomuMgr::Instance()->SetNowYM(c.now, 202401);
    ASSERT_EQ(proc_.Init(), 0);
    int flags[12] = {};
    ClT050TeigakuGenzeiD dlg(nullptr, &proc_, Shain(), c.year, flags);
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      std::string open;
      for (int m = 1; m <= 12; ++m)
        if (IsWindowEnabled(GetDlgItem(d, static_cast<int>(m == 1 ? IDC_T050G_RED1 : IDC_T050G_RED2 + (m - 2) * 3))))
          open += (open.empty() ? "" : " ") + std::to_string(m);
      EXPECT_EQ(open, c.open) << c.now;
      // 30,000; August's 2,000; the bonus's 10,000; 18,000 left.
      EXPECT_EQ(Totals(d), (std::vector<std::string>{"30,000", "2,000", "10,000", "18,000"})) << c.now;
      EXPECT_EQ(Text(d, IDC_T050G_TAX6), "5,000");
      EXPECT_EQ(Text(d, IDC_T050G_RED8), "2,000");
      EXPECT_EQ(Text(d, IDC_T050G_TAX8), "0") << "no header";
      SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // 2023, settled in December's pay: only December's stored figures.
  ClGyomuMgr::Instance()->SetNowYM(202501, 202301);
  co_.Row("PHEDT", {{"PayYM", "202303"}, {"ShainID", "100"}, {"GroupID", "1"}, {"IncomeTaxJisitu", "4000"}});
  ClDataAcr w;
  ASSERT_EQ(w.CallSQLWrite(1, "UPDATE COMPT SET COMPT_NenchoPayType = 1", 1), 0);
  StSHEDINFO e = Shain();
  e.PayTaxReductionKin12 = 700 * kCmdYen, e.PayDeductionPreTaxKin12 = 900 * kCmdYen;
  e.PayTaxReductionKin3 = 300 * kCmdYen;
  ASSERT_EQ(ClTblAcr::Instance()->UpdateShedInfo(&e, 1), 0);
  ASSERT_EQ(proc_.Init(), 0);
  int flags[12] = {};
  ClT050TeigakuGenzeiD dlg(nullptr, &proc_, Shain(), 2023, flags);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_T050G_RED12), "700");
    EXPECT_EQ(Text(d, IDC_T050G_PRE12), "900");
    EXPECT_EQ(Text(d, IDC_T050G_RED3), "0");
    EXPECT_EQ(Text(d, IDC_T050G_TAX3), "4,000");
    SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A negative remainder is refused (-27409); F12 over an out-of-range edit
// first restores it; a save failing at a write shows why, keeps the dialog
// open and flags nothing; 0 left saves the employee record, the headers
// and the reduction records, and flags the changed months only.
TEST_F(T050Genzei, SavingTheEntry) {
  ASSERT_EQ(proc_.Init(), 0);
  EXPECT_EQ(Remain(), 30000);
  int flags[12] = {};
  ClT050TeigakuGenzeiD dlg(nullptr, &proc_, Shain(), 2024, flags);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    Leave(d, IDC_T050G_RED6, "18001");
    EXPECT_EQ(Totals(d), (std::vector<std::string>{"30,000", "20,001", "10,000", "-1"}));
    wmtest::ExpectSnapshot(d, "t050", "genzei", 0.02);
    SendMessage(d, 1204, VK_F12, 0);
    ASSERT_FALSE(drv_.MessageBoxes().empty());
    EXPECT_EQ(drv_.MessageBoxes().back().text, "残額はマイナスにできません。\n定額減税が多すぎるので見直してください。");
    // 18,000 leaves exactly 0; July's tax before the reduction is typed;
    // an out-of-range reduction for September stays in its edit at F12.
    Leave(d, IDC_T050G_RED6, "18000");
    Leave(d, IDC_T050G_PRE7, "20000");
    Leave(d, IDC_T050G_PRE6, "18000");
    SetFocus(GetDlgItem(d, IDC_T050G_RED9));
    SetDlgItemText(d, IDC_T050G_RED9, "1000000");
    {
      wpdb::ProceduresKept kept;
      wpdb::RegisterNativeProcedure("kwen_sp_DACR_UpdatePhedInfo", {},
                                    [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
                                      throw std::runtime_error("injected");
                                    },
                                    true);
      const size_t boxes = drv_.MessageBoxes().size();
      SendMessage(d, 1204, VK_F12, 0);
      EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1) << "the failure is shown";
      EXPECT_TRUE(IsWindow(d)) << "the dialog stays";
      EXPECT_EQ(Text(d, IDC_T050G_RED9), "0") << "the out-of-range text restored";
      for (int m = 0; m < 12; ++m) EXPECT_EQ(flags[m], 0) << m + 1;
      EXPECT_EQ(+Shain().PayTaxReductionKin6, 0);
      EXPECT_EQ(Remain(), 30000);
    }
    SendMessage(d, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const StSHEDINFO e = Shain();
  EXPECT_EQ(+e.PayTaxReductionKin6, 18000 * kCmdYen);
  EXPECT_EQ(+e.PayDeductionPreTaxKin6, 18000 * kCmdYen);
  EXPECT_EQ(+e.PayDeductionPreTaxKin7, 20000 * kCmdYen);
  EXPECT_EQ(+e.PayTaxReductionKin8, 2000 * kCmdYen) << "a locked month keeps its figures";
  EXPECT_EQ(+e.PayOrderRecord6, 1);
  EXPECT_EQ(+e.PayOrderRecord7, 2);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(flags[m], m == 5 || m == 6 ? 1 : 0) << m + 1;
  // The reduction record counts for a later calculation: 30,000 - 18,000.
  EXPECT_EQ(Remain(), 12000);
  StPHEDINFO h;
  ASSERT_TRUE(Header(202406, &h));
  EXPECT_EQ(+h.IncomeTaxJisitu, 5000 * kCmdYen);

  // Esc after typing stores nothing and flags nothing.
  int none[12] = {};
  ClT050TeigakuGenzeiD again(nullptr, &proc_, Shain(), 2024, none);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    Leave(d, IDC_T050G_RED7, "100");
    SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(+Shain().PayTaxReductionKin7, 0);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(none[m], 0);
}

// From the window: F11's sub-menu opens the entry; what it saved is
// marked, each marked month logged, and the change announced.
TEST_F(T050Genzei, TheWindowsFixedTaxCommand) {
  frame_ = new T050CmdFrame;
  ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1100, 700));
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    SendDlgItemMessage(d, IDC_T050F_YEAR, CB_SETCURSEL, 1, 0);  // 2024
    SendMessage(d, 1204, VK_F12, 0);
  });
  auto* w = new ClT050Wnd();
  ASSERT_TRUE(w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_));
  w->MoveWindow(0, 0, 1060, 640);
  drv_.Pump();
  w->SendMessage(1146, VK_TAB, 0);
  drv_.Pump();
  const size_t log = LogSize();
  drv_.ChoosePopupCommand(32771);
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    Leave(d, IDC_T050G_RED6, "3000");
    SendMessage(d, 1204, VK_F12, 0);
  });
  w->OnKeyDownFunction(VK_F11);
  drv_.Pump();
  EXPECT_EQ(+Shain().PayTaxReductionKin6, 3000 * kCmdYen);
  EXPECT_EQ(w->Marked(100, 6), 1);
  EXPECT_EQ(frame_->masks, std::vector<uint32_t>{0x02000000u});
  EXPECT_EQ(Logged(log), CmdU8({"27402 4 | 100 山田太郎 2024 6"}));
  // June deleted: its reduction record goes with it, and the notice says so.
  frame_->masks.clear();
  for (int i = 0; i < 5; ++i) w->SendMessage(1156, VK_DOWN, 0);
  drv_.AnswerMessageBox(IDYES);
  w->OnKeyDownFunction(VK_F4);
  drv_.Pump();
  StPHEDINFO h;
  EXPECT_FALSE(Header(202406, &h));
  EXPECT_EQ(frame_->masks, std::vector<uint32_t>{0x7A000000u});
  EXPECT_EQ(Remain(), 30000);
  Close(w);
}

}  // namespace

namespace {

char* T050PrnTarget() {
  static char path[261] = "";
  return path;
}
int T050PrnRuns = 0;
// The print dialog answered: PDF to the target, or cancelled after the
// first run when `T050PrnCancelLater` is set.
bool T050PrnCancelLater = false;
int T050PrnAnswer(ClPrnMgr* m, CWnd*, const char*) {
  if (T050PrnCancelLater && T050PrnRuns++ > 0) return IDCANCEL;
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", T050PrnTarget());
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

// Payslips of March 2026 from F8; a second employee paid nothing.
class T050Print : public T050Cmd {
 protected:
  void SetUp() override {
    T050Cmd::SetUp();
    if (HasFatalFailure()) return;
    ClPrnMgr::Instance()->Release();
    ASSERT_EQ(ClPrnMgr::InstallReportFiles(), 0);
    co_.Row("SHEDT", {{"ShainID", "101"}, {"GroupID", "1"}, {"Name", "'鈴木花子'"}});
    co_.Row("PHEDT", {{"PayYM", "202603"}, {"ShainID", "101"}, {"GroupID", "1"}});
    // A month the ledger made has its creation date: a header without one
    // prints its titles only.
    StPHEDINFO h{};
    h.PayYM = 202603, h.ShainID = 100;
    ASSERT_EQ(ClTblAcr::Instance()->SearchPhedInfo(&h), 1);
    h.CreateYMD = 46100;  // 2026-03-18
    ASSERT_EQ(ClTblAcr::Instance()->UpdatePhedInfo(&h, 1), 0);
    // The slip's titles are the item master's names.
    for (auto [code, name, type] : {std::tuple{"12001", "基本給", 2}, std::tuple{"13001", "健康保険", 3},
                                    std::tuple{"13003", "厚生年金", 3}, std::tuple{"13006", "所得税", 3}}) {
      StITEMINFO it{};
      std::snprintf(it.ItemID, sizeof it.ItemID, "%s", code);
      const bool have = ClTblAcr::Instance()->SearchItemInfo(&it) == 1;
      std::snprintf(it.ItemName, sizeof it.ItemName, "%s", name);
      if (!have) it.ItemType = type;
      ASSERT_EQ(have ? ClTblAcr::Instance()->UpdateItemInfo(&it, 1) : ClTblAcr::Instance()->InsertItemInfo(&it, 1), 0);
    }
    // The pay group's KF210 cells: basic pay; health, pension, income tax
    // (in place of the new company's defaults).
    ASSERT_EQ(co_.Srv()->Execute("DELETE FROM MLAYT"), S_OK);
    for (const char* form : {"'KF210'", "'KF230'"})
      co_.Row("MLAYT", {{"PayBonusType", "1"}, {"GroupId", "1"}, {"MeisaiName", form}, {"Shikyu1", "'12001'"},
                        {"Kojo1", "'13001'"}, {"Kojo2", "'13003'"}, {"Kojo3", "'13006'"}});
    T050PrnRuns = 0, T050PrnCancelLater = false;
  }
  void TearDown() override {
    ClPrnMgr::SetDialogRunner(nullptr);
    ClPrnMgr::Instance()->Release();
    T050Cmd::TearDown();
  }
  std::string Pdf(ClT050Wnd* w, const char* name) {
    std::snprintf(T050PrnTarget(), 261, "C:\\%s", name);
    ClPrnMgr::SetDialogRunner(&T050PrnAnswer);
    w->OnKeyDownFunction(VK_F8);
    drv_.Pump();
    ClPrnMgr::SetDialogRunner(nullptr);
    return wp::ToHostPath(T050PrnTarget());
  }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text);
  }
};

// F8 on March 2026 after summing it: one KF210 page of the employee on the
// screen, titled as the month before's pay (the stored switch 0), with
// the amounts stored and the year-to-date figures of the ledger.
TEST_F(T050Print, F8PrintsTheScreensEmployeeOnKF210) {
  ClT050Wnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->SumData(), 0);
  const std::string host = Pdf(w, "t050-kf210.pdf");
  ASSERT_TRUE(std::filesystem::exists(host)) << LastBox() << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  EXPECT_EQ(wmpdf::Pages(host), 1);
  const std::string text = wmtest::PdfText(host);
  // 250,000 - (12,000 + 18,000) - 6,000 = 214,000 paid out.
  for (const char* t : {"山田太郎", "令和 8年 2月分給与", "250,000", "12,000", "18,000", "6,000", "214,000"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t) << "\n" << text;
  EXPECT_EQ(text.find(wpcom::Cp932ToUtf8("鈴木花子")), std::string::npos);
  wmtest::ExpectPdfPage(host, 1, "tools", "t050_kf210");
  std::filesystem::remove(host);
  Close(w);
}

// A month typed with 出勤時間 176:00 and 普通残業時間 10:30 (stored as
// minutes x 100: 1,056,000 and 63,000) prints those times on KF210 and on
// the A4 list.
TEST_F(T050Print, TypedTimesPrintAsTyped) {
  ASSERT_EQ(co_.Srv()->Execute("UPDATE PHEDT SET PHEDT_WorkTime = 1056000, PHEDT_OverworkTime = 63000 WHERE "
                               "PHEDT_PayYM = 202603 AND PHEDT_ShainID = 100"),
            S_OK);
  ASSERT_EQ(co_.Srv()->Execute("UPDATE MLAYT SET MLAYT_Kintai1 = '11012', MLAYT_Kintai2 = '11014'"), S_OK);
  ClT050Wnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->SumData(), 0);
  // KF210 first (the report's first kind), then the A4 list.
  for (short index : {0, 5}) {
    if (index) ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(index), 0) << LastBox();
    const std::string host = Pdf(w, index == 0 ? "t050-times210.pdf" : "t050-timesa4.pdf");
    ASSERT_TRUE(std::filesystem::exists(host)) << LastBox();
    const std::string text = wmtest::PdfText(host);
    for (const char* t : {"176:00", "10:30"}) EXPECT_NE(text.find(t), std::string::npos) << index << " " << t << "\n" << text;
    EXPECT_EQ(text.find("17600:00"), std::string::npos) << index;
    std::filesystem::remove(host);
  }
  Close(w);
}

// The window reads the slip layouts at each print: a layout changed while it
// is open (income tax taken off KF210) shows on the next print.
TEST_F(T050Print, EachPrintReadsTheLayoutsAsTheyAreThen) {
  ClT050Wnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->SumData(), 0);
  // The item's line, apart from the year-to-date 所得税累計, on both copies.
  auto lines = [](const std::string& text) {
    const std::string tax = wpcom::Cp932ToUtf8("所得税"), ytd = wpcom::Cp932ToUtf8("所得税累計");
    int n = 0;
    for (size_t at = text.find(tax); at != std::string::npos; at = text.find(tax, at + 1))
      n += text.compare(at, ytd.size(), ytd) != 0;
    return n;
  };
  const std::string first = Pdf(w, "t050-layout1.pdf");
  ASSERT_TRUE(std::filesystem::exists(first)) << LastBox();
  EXPECT_EQ(lines(wmtest::PdfText(first)), 2);
  ASSERT_EQ(co_.Srv()->Execute("UPDATE MLAYT SET MLAYT_Kojo3 = '' WHERE MLAYT_MeisaiName = 'KF210'"), S_OK);
  const std::string second = Pdf(w, "t050-layout2.pdf");
  ASSERT_TRUE(std::filesystem::exists(second)) << LastBox();
  const std::string text = wmtest::PdfText(second);
  EXPECT_EQ(lines(text), 0) << text;
  EXPECT_NE(text.find(wpcom::Cp932ToUtf8("厚生年金")), std::string::npos) << text;
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  Close(w);
}

// Zero-pay employees left out (stored switch 1) with the screen on one
// (March not summed yet: its 支給合計 is 0): no page, "対象となる社員が見つかりません。" and the dialog again, which
// is cancelled. A stored zero-value rule 1 reaches the pages as 3.
TEST_F(T050Print, NoTargetShowsItsMessageAndReopens) {
  StPRIFINFO row{};
  row.Kbn = 1, row.SikyugakuPrintYN = 1, row.KingakuPrintYN = 1;
  ASSERT_EQ(ClTblAcr::Instance()->InsertPrifInfo(&row, 1), 0);
  ClT050Wnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  T050PrnCancelLater = true;
  const std::string host = Pdf(w, "t050-none.pdf");
  EXPECT_FALSE(std::filesystem::exists(host));
  EXPECT_EQ(T050PrnRuns, 2);
  EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("対象となる社員が見つかりません。")), std::string::npos) << LastBox();
  Close(w);
}

// What the print dialog was opened with, and after the print manager
// reported KF230 (index 2) with its page-count request.
struct T050PrnSeen {
  int kind = 0, zero = 0, pages = 0;
  std::string keisho, title;
};
T050PrnSeen T050PrnSeenOf(const StPBPRNSTATE& s) {
  return {s.nKbn, s.nKingakuPrintYN, s.nSelCount, wpcom::Cp932ToUtf8(static_cast<const char*>(s.strKeisho)),
          wpcom::Cp932ToUtf8(static_cast<const char*>(s.strTitle))};
}
std::vector<T050PrnSeen> T050PrnSeenList;
ClT050Wnd* T050PrnWnd = nullptr;
int T050PrnLook(ClPrnMgr*, CWnd* owner, const char*) {
  T050PrnSeenList.push_back(T050PrnSeenOf(*T050PrnWnd->PrintSettings()));
  owner->SendMessage(1125, 2, 0);
  T050PrnSeenList.push_back(T050PrnSeenOf(*T050PrnWnd->PrintSettings()));
  return IDCANCEL;
}

// Each print kind's stored settings (kind 1: as this month, zero rule 1;
// kind 4: as the month before) reach the state when a form of its kind is
// reported; then KF230 and the A4 list as PDF, each page looked at.
TEST_F(T050Print, TheFormsKindChoosesItsSettingsAndPages) {
  StPRIFINFO one{}, four{};
  one.Kbn = 1, one.ZengetsuPrintYN = 1, one.KingakuPrintYN = 1;
  std::snprintf(one.Keisho, sizeof one.Keisho, "%s", "様");
  four.Kbn = 4;
  std::snprintf(four.Keisho, sizeof four.Keisho, "%s", "殿");
  ASSERT_EQ(ClTblAcr::Instance()->InsertPrifInfo(&one, 1), 0);
  ASSERT_EQ(ClTblAcr::Instance()->InsertPrifInfo(&four, 1), 0);
  ClT050Wnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->SumData(), 0);
  T050PrnWnd = w;
  T050PrnSeenList.clear();
  ClPrnMgr::SetDialogRunner(&T050PrnLook);
  w->OnKeyDownFunction(VK_F8);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  ASSERT_EQ(T050PrnSeenList.size(), 2u);
  EXPECT_EQ(+T050PrnSeenList[0].kind, 1);
  EXPECT_EQ(T050PrnSeenList[0].zero, 3) << "a stored 1 is read as 3";
  EXPECT_EQ(T050PrnSeenList[0].keisho, wpcom::Cp932ToUtf8("様"));
  EXPECT_EQ(T050PrnSeenList[0].title, wpcom::Cp932ToUtf8("令和 8年 3月給与"));
  EXPECT_EQ(T050PrnSeenList[0].pages, 1);
  EXPECT_EQ(+T050PrnSeenList[1].kind, 4);
  EXPECT_EQ(T050PrnSeenList[1].zero, 0);
  EXPECT_EQ(T050PrnSeenList[1].keisho, wpcom::Cp932ToUtf8("殿"));
  EXPECT_EQ(T050PrnSeenList[1].title, wpcom::Cp932ToUtf8("令和 8年 2月分給与"));
  EXPECT_EQ(T050PrnSeenList[1].pages, 1) << "the selection is the screen's employee again";
  struct Case {
    short index;
    const char* file;
    const char* ref;
  } cases[] = {{2, "t050-kf230.pdf", "t050_kf230"}, {5, "t050-a4.pdf", "t050_a4"}};
  for (const Case& c : cases) {
    ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(c.index), 0) << LastBox();
    const std::string host = Pdf(w, c.file);
    ASSERT_TRUE(std::filesystem::exists(host)) << c.file << " " << LastBox();
    EXPECT_EQ(wmpdf::Pages(host), 1) << c.file;
    const std::string text = wmtest::PdfText(host);
    for (const char* t : {"山田太郎", "250,000", "12,000", "18,000", "6,000", "214,000"})
      EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << c.file << " " << wpcom::Cp932ToUtf8(t) << "\n" << text;
    wmtest::ExpectPdfPage(host, 1, "tools", c.ref);
    std::filesystem::remove(host);
  }
  Close(w);
}

// The slip title and pay date of January 2024: as the month before's pay
// (December 2023, its month written out) or as January's; the pay date
// is the pay group's calendar's for January.
TEST_F(T050Print, JanuaryTitlesFollowTheMonthSwitch) {
  co_.Row("PHEDT", {{"PayYM", "202401"}, {"ShainID", "100"}, {"GroupID", "1"}});
  ClT050Wnd* w = Open(0);
  ASSERT_NE(w, nullptr);
  const struct {
    int previous;
    const char* title;
  } cases[] = {{1, "令和 5年12月分給与"}, {0, "令和 6年 1月給与"}};
  for (const auto& c : cases) {
    CString title;
    DATE day = 0;
    ASSERT_EQ(w->Proc()->GetPaySlipTitle(100, 202401, 0, c.previous, &title, &day), 0);
    EXPECT_EQ(wpcom::Cp932ToUtf8(static_cast<const char*>(title)), wpcom::Cp932ToUtf8(c.title));
    EXPECT_DOUBLE_EQ(day, 45316.0) << "2024-01-25";
  }
  Close(w);
}

// F8 opens the print manager's dialog on the report's first form, with
// the detail-settings button; Esc ends it with nothing printed.
TEST_F(T050Print, ThePrintDialogLooksAsReviewed) {
  ClT050Wnd* w = Open(2);
  ASSERT_NE(w, nullptr);
  bool opened = false;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    opened = d != nullptr;
    constexpr int kT050PrnTypeId = 17014;  // the dialog's report-type text
    EXPECT_EQ(wpcom::Cp932ToUtf8(WmTestDriver::Text(GetDlgItem(d, kT050PrnTypeId))),
              wpcom::Cp932ToUtf8("A4 よこ帳票 縦形式 給与明細書（明細型 KF210）"));
    wmtest::ExpectSnapshot(d, "tools", "t050_prndlg", 0.01);
    drv_.Key(VK_ESCAPE);
  });
  w->OnKeyDownFunction(VK_F8);
  drv_.Pump();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
  Close(w);
}

// The fixed tax reduction on the slip of a past month paid within June to
// December 2024 (the calendars moved there): December 2023 takes
// December's entry only when the company pays the year-end adjustment
// with the year's last pay (setting 1), January 2024 its own entry unless
// the setting is 2.
TEST_F(T050Print, TheReductionOfTheYearsEdgeMonthsFollowsTheYearEndPaySetting) {
  ClGyomuMgr::Instance()->SetNowYM(202605, 202312);  // the ledger reaches back to December 2023
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(ClTblAcr::Instance()->SearchShedInfo(&e), 1);
  e.PayTaxReductionKin1 = 1000 * kCmdYen, e.PayTaxReductionKin12 = 3000 * kCmdYen;
  ASSERT_EQ(ClTblAcr::Instance()->UpdateShedInfo(&e, 1), 0);
  for (long year : {2023L, 2024L}) {
    StPCLDINFO cal{};
    cal.GroupId = 1, cal.CurrentPayYear = static_cast<int32_t>(year);
    ASSERT_EQ(ClTblAcr::Instance()->SearchPcldInfo(&cal), 1);
    cal.PayDate1 = cal.PayDate12 = 45468;  // 2024-06-25
    ASSERT_EQ(ClTblAcr::Instance()->UpdatePcldInfo(&cal, 1), 0);
  }
  for (int ym : {202312, 202401}) {
    co_.Row("PHEDT", {{"PayYM", std::to_string(ym)}, {"ShainID", "100"}, {"GroupID", "1"},
                      {"CreateYMD", "'2024-06-20 00:00:00'"}, {"BasepayKin", "200000"}});
  }
  const struct {
    int ym, nencho;
    const char* reduction;  // empty: none printed
  } cases[] = {{202312, 1, "3,000"}, {202312, 0, ""}, {202401, 0, "1,000"}, {202401, 2, ""}};
  for (const auto& c : cases) {
    StCOMPINFO comp{};
    ASSERT_EQ(ClTblAcr::Instance()->SearchCompInfo(&comp), 1);
    comp.NenchoPayType = c.nencho;
    ASSERT_EQ(ClTblAcr::Instance()->UpdateCompInfo(&comp, 1), 0);
    frame_ = new T050CmdFrame;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1100, 700));
    // The years offered: 2026, 2025, 2024, 2023.
    const int yearIndex = c.ym / 100 == 2023 ? 3 : 2;
    drv_.OnIdle([yearIndex] {
      HWND d = GetActiveWindow();
      SendDlgItemMessage(d, IDC_T050F_YEAR, CB_SETCURSEL, yearIndex, 0);
      SendMessage(d, 1204, VK_F12, 0);
    });
    auto* w = new ClT050Wnd();
    ASSERT_TRUE(w->Create("給与台帳入力（過去分）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_));
    w->MoveWindow(0, 0, 1060, 640);
    drv_.Pump();
    w->SendMessage(1146, VK_TAB, 0);
    for (int m = 1; m < c.ym % 100; ++m) w->SendMessage(1156, VK_DOWN, 0);
    drv_.Pump();
    const std::string host = Pdf(w, "t050-reduction.pdf");
    ASSERT_TRUE(std::filesystem::exists(host)) << c.ym << " " << LastBox();
    const std::string text = wmtest::PdfText(host);
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8("200,000")), std::string::npos) << c.ym << "\n" << text;
    const bool shown = text.find(wpcom::Cp932ToUtf8("定額減税")) != std::string::npos;
    EXPECT_EQ(shown, *c.reduction != 0) << c.ym << " " << c.nencho << "\n" << text;
    if (*c.reduction) EXPECT_NE(text.find(c.reduction), std::string::npos) << c.ym << "\n" << text;
    std::filesystem::remove(host);
    Close(w);
  }
}

}  // namespace
