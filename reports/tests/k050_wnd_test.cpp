// The wage ledger's conditions dialog and window, headless, on a generated
// company (both engines): the dialog's checks and the record it gives
// back, the window's creation, its grids and total line, F7, the change
// broadcast, and the reviewed images of both.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClK050Wnd.h"
#include "ClMsgMgr.h"
#include "PayItemMap.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "k050/ClK050Access.h"
#include "k050/ClK050Proc.h"
#include "k050/ClK050PrnD.h"
#include "k050/ClK050PrnD2.h"
#include "k050/ClK050ShuD.h"
#include "win/globalmem.h"
#include "k050/res/K050_res.h"
#include "report_wndenv.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wlib/intermtrx.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"
#include "wmgen.h"
#include "ClSaveMgr.h"
#include "print/PrnMgr.h"
#include "k050/ClK050Print.h"
#include "k050_fixture.h"

namespace {

// The window's listed employees as the detail dialogs' print selection
// holds them: all marked for print.
struct Listed {
  explicit Listed(ClK050Wnd* w) {
    const long n = w->GetShainCount();
    block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_t(n > 0 ? n : 1) * sizeof(StSYUKEISHAINLIST));
    auto* list = static_cast<StSYUKEISHAINLIST*>(::GlobalLock(block));
    for (long i = 0; list && i < n; ++i) {
      long code = 0;
      if (w->GetProc()->GetSyainID(list[i].Name, &code, i) < 0) break;
      list[i].ShainCode = static_cast<int32_t>(code);
      codes.push_back(code);
    }
    ::GlobalUnlock(block);
    flags.assign(codes.size(), 1);
    const int32_t c = static_cast<int32_t>(codes.size());
    shain = StSYUKEIPRNSHAIN{0, c, block, c, flags.data(), 0, 0, 1};
  }
  ~Listed() { ::GlobalFree(block); }
  Listed(const Listed&) = delete;
  Listed& operator=(const Listed&) = delete;
  HGLOBAL block = nullptr;
  std::vector<long> codes;
  std::vector<uint8_t> flags;
  StSYUKEIPRNSHAIN shain{};
};

class K050WndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k050w", true);
    if (IsSkipped() || HasFatalFailure()) return;
    k050test::MakeLedgerCompany(company_, 6, 2);
    if (HasFatalFailure()) return;
    env_.Up(202506, 202401);
    frame_ = env_.frame;
  }
  void TearDown() override {
    env_.Down();
    company_.Close();
  }
  void Exec(const std::string& sql) { company_.Srv()->Execute(sql.c_str()); }
  static void Select(HWND d, int id, int entry) { ::SendMessage(::GetDlgItem(d, id), CB_SETCURSEL, entry, 0); }
  static int Cur(HWND d, int id) { return static_cast<int>(::SendMessage(::GetDlgItem(d, id), CB_GETCURSEL, 0, 0)); }
  static std::string Text(HWND d, int id, int entry) {
    char t[128] = {};
    ::SendMessage(::GetDlgItem(d, id), CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(t));
    return t;
  }
  // A period by year and month; the year lists are newest (2025) first.
  static void Period(HWND d, long sy, long sm, long ey, long em) {
    Select(d, IDC_K050S_FROMYEAR, int(2025 - sy));
    Select(d, IDC_K050S_FROMMONTH, int(sm - 1));
    Select(d, IDC_K050S_TOYEAR, int(2025 - ey));
    Select(d, IDC_K050S_TOMONTH, int(em - 1));
  }
  size_t Shown(long id) const {
    const char* text = ClMsgMgr::FindText(id);
    const std::string want = std::string(text ? text : "?").substr(0, 20);
    size_t n = 0;
    for (const auto& b : drv_.MessageBoxes())
      if (b.text.find(want) != std::string::npos) ++n;
    return n;
  }
  // Five payments a year on the 10th of February, April, June, August and December, 2023-2025.
  void Payments() {
    Exec("DELETE FROM BCLDT");
    for (int y : {2023, 2024, 2025}) {
      std::map<std::string, std::string> cols = {{"ShoriYear", std::to_string(y)}};
      const int months[5] = {2, 4, 6, 8, 12};
      for (int k = 0; k < 5; ++k) {
        char d[40];
        std::snprintf(d, sizeof d, "'%04d-%02d-10 00:00:00'", y, months[k]);
        cols["BonusDate" + std::to_string(k + 1)] = d;
      }
      company_.Row("BCLDT", cols);
    }
  }
  // The window after the dialog's step and Start (F12).
  ClK050Wnd* Open(std::function<void(HWND)> step, bool start = true) {
    drv_.OnIdle([this, step, start] {
      HWND d = ::GetActiveWindow();
      if (step) step(d);
      drv_.Key(start ? VK_F12 : VK_ESCAPE);
    });
    auto* w = new ClK050Wnd();
    if (!w->Create("年間賃金台帳", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 1060, 520);
    drv_.Pump();
    return w;
  }
  void Close(CWnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  std::vector<std::string> Line(ClK050Wnd* w, long line) {
    std::vector<std::string> cells;
    EXPECT_EQ(w->LineTexts(line, &cells), 0) << line;
    return cells;
  }
  // The cell of the shown item with this code on a ledger line.
  std::string Cell(ClK050Wnd* w, long line, const char* code) {
    const long c = w->ShownColumn(code);
    const std::vector<std::string> cells = Line(w, line);
    if (c < 0 || c >= long(cells.size())) return std::string("<no column ") + code + ">";
    return cells[size_t(c)];
  }
  wmtest::OpenCompany company_;
  WndEnv env_;
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

// ---- the conditions dialog ----------------------------------------------------------------------

TEST_F(K050WndTest, TheDialogChecksThePeriodAndTheBonusPayments) {
  Payments();
  ClGyomuMgr::Instance()->SetNowYM(202506, 202301);
  ClK050Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  CConvYmd conv;
  proc.SetConv(&conv, 0);
  // Bonus list positions: 1 = 2025/12/10 (newest) ... 5 = 2025/2/10, 6 = 2024/12/10 ... 15 = 2023/2/10.
  const struct {
    long sy, sm, ey, em;
    bool bonus;
    int a, b;
    long want;
  } cases[] = {
      {2025, 4, 2024, 4, false, 0, 0, -25301},  {2024, 4, 2025, 3, false, 0, 0, IDOK},
      {2024, 4, 2025, 4, false, 0, 0, -25307},  {2024, 4, 2025, 3, true, 0, 3, -25310},
      {2024, 4, 2025, 3, true, 3, 0, -25310},   {2024, 4, 2025, 3, true, 2, 3, -25309},
      {2024, 4, 2025, 3, true, 11, 1, -25311},  {2024, 4, 2025, 3, true, 10, 1, IDOK},
      {2024, 4, 2025, 3, true, 0, 0, IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sy * 100 + c.sm) + "-" + std::to_string(c.ey * 100 + c.em) + " " +
                 std::to_string(c.a) + "/" + std::to_string(c.b));
    StK050SYUKEIINFO cond{};
    cond.StartYear = cond.EndYear = 2025, cond.StartMonth = 1, cond.EndMonth = 12, cond.SyainSel = 3, cond.AllItems = 1;
    const size_t said = Shown(c.want), before = drv_.MessageBoxes().size();
    drv_.OnIdle([&] {
      HWND d = ::GetActiveWindow();
      Period(d, c.sy, c.sm, c.ey, c.em);
      if (c.bonus) {
        drv_.Click(::GetDlgItem(d, IDC_K050S_BONUS));
        Select(d, IDC_K050S_BONUS_FROM, c.a);
        Select(d, IDC_K050S_BONUS_TO, c.b);
      }
      drv_.Key(VK_F12);
      if (c.want != IDOK) drv_.Key(VK_ESCAPE);
    });
    ClK050ShuD dlg(frame_);
    dlg.SetProc(&proc);
    dlg.SetCond(cond);
    const INT_PTR r = dlg.DoModal();
    if (c.want != IDOK) {
      EXPECT_EQ(r, IDCANCEL) << "refused: the dialog stayed until Esc";
      EXPECT_EQ(Shown(c.want), said + 1);
      continue;
    }
    ASSERT_EQ(r, IDOK);
    EXPECT_EQ(drv_.MessageBoxes().size(), before);
    const StK050SYUKEIINFO& got = dlg.GetCond();
    EXPECT_EQ(+got.StartYear, 2024);
    EXPECT_EQ(+got.StartMonth, 4);
    EXPECT_EQ(+got.EndYear, 2025);
    EXPECT_EQ(+got.EndMonth, 3);
    EXPECT_EQ(+got.BonusChosen, c.bonus ? 1 : 0);
    if (!c.bonus) {
      // The bonus period is the tally period, from the 1st to the 31st.
      EXPECT_EQ(+got.BonusStartYear * 10000 + got.BonusStartMonth * 100 + got.BonusStartDay, 20240401);
      EXPECT_EQ(+got.BonusEndYear * 10000 + got.BonusEndMonth * 100 + got.BonusEndDay, 20250331);
    } else if (c.a == 10) {
      // Ten payments: 2024/2/10 to 2025/12/10, the days of both dates.
      EXPECT_EQ(+got.BonusStartYear * 10000 + got.BonusStartMonth * 100 + got.BonusStartDay, 20240210);
      EXPECT_EQ(+got.BonusEndYear * 10000 + got.BonusEndMonth * 100 + got.BonusEndDay, 20251210);
      EXPECT_EQ(+got.BonusStartChoice, 10);
      EXPECT_EQ(+got.BonusEndChoice, 1);
    } else {
      // Both on 対象なし: a period no payment lies in.
      EXPECT_EQ(+got.BonusStartYear, 0);
      EXPECT_EQ(+got.BonusEndMonth, 0);
      EXPECT_EQ(+got.BonusStartDay, 1);
      EXPECT_EQ(+got.BonusEndDay, 31);
    }
    drv_.ClearLog();
  }
}

TEST_F(K050WndTest, TheDialogListsYearsAndPaymentsAndChoosesTheBonusesOfThePeriod) {
  Payments();
  ClGyomuMgr::Instance()->SetNowYM(202506, 202301);
  ClK050Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  CConvYmd conv;
  proc.SetConv(&conv, 0);
  StK050SYUKEIINFO cond{};
  cond.StartYear = 2024, cond.StartMonth = 4, cond.EndYear = 2025, cond.EndMonth = 3, cond.SyainSel = 3;
  cond.AllItems = 1;
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    // Pay data from 2024: the years 2025 and 2024; twelve months.
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050S_FROMYEAR), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(d, IDC_K050S_FROMYEAR, 0), "令和 7年");
    EXPECT_EQ(Text(d, IDC_K050S_TOYEAR, 1), "令和 6年");
    EXPECT_EQ(Cur(d, IDC_K050S_FROMYEAR), 1);
    EXPECT_EQ(Cur(d, IDC_K050S_TOYEAR), 0);
    EXPECT_EQ(Text(d, IDC_K050S_FROMMONTH, 0), " 1月");
    EXPECT_EQ(Cur(d, IDC_K050S_FROMMONTH), 3);
    // 対象なし and fifteen payments of 2023-2025, newest first.
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050S_BONUS_FROM), CB_GETCOUNT, 0, 0), 16);
    EXPECT_EQ(Text(d, IDC_K050S_BONUS_FROM, 0), "対象なし");
    EXPECT_EQ(Text(d, IDC_K050S_BONUS_FROM, 1), "令和 7年5回");
    EXPECT_EQ(Text(d, IDC_K050S_BONUS_TO, 15), "令和 5年1回");
    // Switched off: the oldest and the newest payment of April 2024 - March 2025.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K050S_BONUS_FROM)));
    EXPECT_EQ(Cur(d, IDC_K050S_BONUS_FROM), 9) << "2024/4/10";
    EXPECT_EQ(Cur(d, IDC_K050S_BONUS_TO), 5) << "2025/2/10";
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K050S_KIKAN_ZAI), BST_CHECKED);
    wmtest::ExpectTextFits(::GetDlgItem(d, IDC_K050S_GUIDE), "the guidance");
    wmtest::ExpectSnapshot(d, "k050", "k050shud", 0.01);
    // A new end month moves the automatic choice: to June 2024 holds 2024/4 and 2024/6.
    Select(d, IDC_K050S_TOYEAR, 1);
    Select(d, IDC_K050S_TOMONTH, 5);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_K050S_TOMONTH, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(::GetDlgItem(d, IDC_K050S_TOMONTH)));
    EXPECT_EQ(Cur(d, IDC_K050S_BONUS_FROM), 9);
    EXPECT_EQ(Cur(d, IDC_K050S_BONUS_TO), 8);
    drv_.Click(::GetDlgItem(d, IDC_K050S_BONUS));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K050S_BONUS_FROM)));
    drv_.Click(::GetDlgItem(d, IDC_K050S_TAISHOKU));
    drv_.Key(VK_F12);
  });
  ClK050ShuD dlg(frame_);
  dlg.SetProc(&proc);
  dlg.SetCond(cond);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const StK050SYUKEIINFO& got = dlg.GetCond();
  EXPECT_EQ(+got.BonusChosen, 1);
  EXPECT_EQ(+got.BonusStartYear * 10000 + got.BonusStartMonth * 100 + got.BonusStartDay, 20240410);
  EXPECT_EQ(+got.BonusEndYear * 10000 + got.BonusEndMonth * 100 + got.BonusEndDay, 20240610);
  EXPECT_EQ(+got.SyainSel, 2);
  EXPECT_EQ(got.BonusDates[0], 20251210);
  EXPECT_EQ(got.BonusDates[14], 20230210);
  EXPECT_EQ(got.BonusDates[15], 0);
  // Opened again on its own record: the chosen payments come back selected.
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K050S_BONUS), BST_CHECKED);
    EXPECT_EQ(Cur(d, IDC_K050S_BONUS_FROM), 9);
    EXPECT_EQ(Cur(d, IDC_K050S_BONUS_TO), 8);
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K050S_TAISHOKU), BST_CHECKED);
    drv_.Key(VK_ESCAPE);
  });
  ClK050ShuD again(frame_);
  again.SetProc(&proc);
  again.SetCond(got);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// ---- the window ---------------------------------------------------------------------------------

TEST_F(K050WndTest, CancelOrNobodyMakesNoWindow) {
  EXPECT_EQ(Open(nullptr, false), nullptr);
  EXPECT_EQ(drv_.MessageBoxes().size(), 0u) << "a cancel says nothing";
  // Nobody retired within April 2024 - March 2025.
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = NULL");
  EXPECT_EQ(Open([](HWND d) {
              Period(d, 2024, 4, 2025, 3);
              ::SendMessage(::GetDlgItem(d, IDC_K050S_KIKAN_ZAI), BM_SETCHECK, BST_UNCHECKED, 0);
              ::SendMessage(::GetDlgItem(d, IDC_K050S_KIKAN_TAI), BM_SETCHECK, BST_CHECKED, 0);
            }),
            nullptr);
  EXPECT_EQ(Shown(-25200), 1u);
}

TEST_F(K050WndTest, TheLedgerOfEachEmployeeByMonthAndBonusWithItsTotal) {
  // April 2024 - March 2025, processed through June 2025: twelve months and
  // the generator's two bonuses of 2024 (July and December).
  ClK050Wnd* w = Open([](HWND d) { Period(d, 2024, 4, 2025, 3); });
  ASSERT_NE(w, nullptr);
  ASSERT_GT(w->GetShainCount(), 1);
  EXPECT_EQ(w->GetLineCount(), 14);
  EXPECT_EQ(+w->Cond().SyainSel, 3);
  std::vector<std::string> first;
  unsigned long colour = 1;
  ASSERT_EQ(w->ListTexts(0, &first, &colour), 0);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].size(), 6u) << "six digits";
  EXPECT_EQ(colour, 0ul);
  EXPECT_EQ(w->LabelText(0), first[0] + "　" + first[1]);
  EXPECT_EQ(w->LabelText(1), "集計期間：令和 6年 4月～令和 7年 3月");
  EXPECT_EQ(w->LabelText(2), "部門：全社");
  // The first employee's year by hand: base pay 250,000 yen every month
  // (12 x 250,000 = 3,000,000); working time (11012) 90 minutes in April and in May
  // (1:30 each, 3:00 in all); bonuses 500,000 and 600,000 (1,100,000).
  const long e = std::atol(first[0].c_str());
  const std::string who = " AND PHEDT_ShainID = " + std::to_string(e);
  const std::string t11012 = std::string("PHEDT_") + dacr::kPhedKintai[11].column;
  Exec("UPDATE PHEDT SET PHEDT_BasepayKin = 250000, " + t11012 + " = 0 WHERE PHEDT_PayYM >= 202404 AND PHEDT_PayYM <= 202503" + who);
  Exec("UPDATE PHEDT SET " + t11012 + " = 9000 WHERE PHEDT_PayYM IN (202404, 202405)" + who);
  Exec("UPDATE BHEDT SET BHEDT_BonusKin = 500000 WHERE BHEDT_ShoriYearCount = 202401 AND BHEDT_ShainID = " + std::to_string(e));
  Exec("UPDATE BHEDT SET BHEDT_BonusKin = 600000 WHERE BHEDT_ShoriYearCount = 202402 AND BHEDT_ShainID = " + std::to_string(e));
  // The change reaches the active window through the broadcast: 1245 arms, 1134 reloads.
  uint32_t change[4] = {0, 0x00000001u, 0, 0};
  frame_->MDIActivate(w);
  drv_.Pump();
  ::SendMessage(w->m_hWnd, 1245, 0, 0);
  ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(change), 0);
  drv_.Pump();
  EXPECT_FALSE(w->UpdateArmed());
  const std::vector<std::string> heads = w->Headings();
  ASSERT_GT(heads.size(), 10u);
  EXPECT_EQ(heads.size(), size_t(w->GetShownCount()) + 1);
  // Line headings: the year where it starts, then the months; bonuses by round.
  EXPECT_EQ(Line(w, 0)[0], "給与 令和 6年 4月");
  EXPECT_EQ(Line(w, 1)[0], "給与 　　　　 5月");
  EXPECT_EQ(Line(w, 9)[0], "給与 令和 7年 1月");
  EXPECT_EQ(Line(w, 12)[0], "賞与 令和 6年1回目");
  EXPECT_EQ(Line(w, kK050Total)[0], "  合  計");
  EXPECT_EQ(Cell(w, 0, "12001"), "250,000");
  EXPECT_EQ(Cell(w, 11, "12001"), "250,000");
  EXPECT_EQ(Cell(w, 12, "12001"), "") << "no base pay in a bonus";
  EXPECT_EQ(Cell(w, kK050Total, "12001"), "3,000,000");
  EXPECT_EQ(Cell(w, 0, "11012"), "1:30");
  EXPECT_EQ(Cell(w, 2, "11012"), "0:00");
  EXPECT_EQ(Cell(w, kK050Total, "11012"), "3:00");
  EXPECT_EQ(Cell(w, 12, "22001"), "500,000");
  EXPECT_EQ(Cell(w, 13, "22001"), "600,000");
  EXPECT_EQ(Cell(w, kK050Total, "22001"), "1,100,000");
  w->Grid(1)->Invalidate();
  drv_.Pump();
  wmtest::ExpectSnapshot(w->m_hWnd, "k050", "k050wnd", 0.01);
  // The next employee: its own line in the label, the grid its own year.
  w->Grid(0)->SetCurSel(1, 1);
  drv_.Pump();
  EXPECT_EQ(w->GetCurRow(), 1);
  std::vector<std::string> second;
  ASSERT_EQ(w->ListTexts(1, &second, &colour), 0);
  EXPECT_EQ(w->LabelText(0), second[0] + "　" + second[1]);
  EXPECT_NE(Cell(w, kK050Total, "12001"), "3,000,000");
  // Closing and opening again (the default period is January - December 2025).
  Close(w);
  ClK050Wnd* again = Open(nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(+again->Cond().StartYear, 2025);
  EXPECT_EQ(again->GetLineCount(), 6) << "January - June processed, no bonus yet";
  Close(again);
}

TEST_F(K050WndTest, WesternYearsInTheHeadingsAndLabels) {
  ClGyomuMgr::Instance()->SetGengou(1);
  ClK050Wnd* w = Open([](HWND d) { Period(d, 2024, 4, 2025, 3); });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Line(w, 0)[0], "給与 2024年 4月");
  EXPECT_EQ(Line(w, 9)[0], "給与 2025年 1月");
  EXPECT_EQ(w->LabelText(1), "集計期間：2024年 4月～2025年 3月");
  wmtest::ExpectSnapshot(w->m_hWnd, "k050", "k050wnd_western", 0.01);
  Close(w);
}

TEST_F(K050WndTest, F7ToNobodyLeavesEmptyGridsAndTheOldConditionsOnCancel) {
  ClK050Wnd* w = Open([](HWND d) { Period(d, 2024, 4, 2025, 3); });
  ASSERT_NE(w, nullptr);
  const long before = w->GetShainCount();
  // A cancelled F7 changes nothing.
  drv_.OnIdle([&] {
    Period(::GetActiveWindow(), 2025, 1, 2025, 6);
    drv_.Key(VK_ESCAPE);
  });
  w->OnKeyDownFunction(VK_F7);
  drv_.Pump();
  EXPECT_EQ(+w->Cond().StartYear, 2024);
  EXPECT_EQ(w->GetShainCount(), before);
  // Nobody retired within the period: -25200, the window stays with empty grids.
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = NULL");
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    ::SendMessage(::GetDlgItem(d, IDC_K050S_KIKAN_ZAI), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K050S_KIKAN_TAI), BM_SETCHECK, BST_CHECKED, 0);
    drv_.Key(VK_F12);
  });
  w->OnKeyDownFunction(VK_F7);
  drv_.Pump();
  EXPECT_EQ(Shown(-25200), 1u);
  EXPECT_TRUE(::IsWindow(w->m_hWnd));
  EXPECT_EQ(w->GetShainCount(), 0);
  EXPECT_EQ(w->Grid(0)->GetDataMax(), 0);
  EXPECT_EQ(w->Grid(1)->GetDataMax(), 0);
  EXPECT_EQ(w->LabelText(0), "");
  EXPECT_TRUE(w->FunctionBar()->Locked(7) && w->FunctionBar()->Locked(8)) << "nothing to print or export";
  EXPECT_FALSE(w->FunctionBar()->Locked(6)) << "F7 stays open";
  Close(w);
}

TEST_F(K050WndTest, AnInactiveWindowReloadsOnActivationAndAClosingOneNever) {
  ClK050Wnd* w = Open([](HWND d) { Period(d, 2024, 4, 2025, 3); });
  ASSERT_NE(w, nullptr);
  ClK050Wnd* other = Open([](HWND d) { Period(d, 2025, 1, 2025, 6); });
  ASSERT_NE(other, nullptr);
  frame_->MDIActivate(other);
  drv_.Pump();
  const long before = w->GetShainCount();
  // One more employee in the period: a copy of the first one's April header under a new code.
  std::vector<StPHEDINFO> rows = wmtest::TableRows<StPHEDINFO>(company_.Srv(), "PHED", " WHERE PHEDT_PayYM = 202404 ORDER BY PHEDT_ShainID");
  ASSERT_FALSE(rows.empty());
  company_.Row("SHEDT", {{"ShainID", "999001"}, {"Name", "'追加　太郎'"}, {"NyushaYMD", "'2020-04-01 00:00:00'"}});
  company_.Row("PHEDT", {{"PayYM", "202404"}, {"ShainID", "999001"}, {"GroupID", "1"}, {"BasepayKin", "200000"}});
  uint32_t change[4] = {0, 0x00000001u, 0, 0};
  ::SendMessage(w->m_hWnd, 1245, 0, 0);
  ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(change), 0);
  drv_.Pump();
  EXPECT_TRUE(w->ReloadPending());
  EXPECT_EQ(w->GetShainCount(), before) << "not while another screen is active";
  // A broadcast of other tables leaves it be.
  uint32_t unrelated[4] = {0, 0x00000004u, 0x00000010u, 0};
  ::SendMessage(other->m_hWnd, 1245, 0, 0);
  ::SendMessage(other->m_hWnd, 1134, reinterpret_cast<WPARAM>(unrelated), 0);
  EXPECT_FALSE(other->ReloadPending());
  frame_->MDIActivate(w);
  drv_.Pump();
  EXPECT_FALSE(w->ReloadPending());
  EXPECT_EQ(w->GetShainCount(), before + 1);
  // Marked as closing: a pending reload never runs.
  frame_->MDIActivate(other);
  drv_.Pump();
  Exec("DELETE FROM PHEDT WHERE PHEDT_ShainID = 999001");
  ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(change), 0);
  ::SendMessage(w->m_hWnd, 1234, 0, 0);
  frame_->MDIActivate(w);
  drv_.Pump();
  EXPECT_EQ(w->GetShainCount(), before + 1);
  Close(other);
  Close(w);
}

// ---- the tax-reduction record's detail settings -------------------------------------------------

TEST_F(K050WndTest, TheRecordSettingsChooseWhoIsPrinted) {
  ClK050Wnd* w = Open([](HWND d) { Period(d, 2024, 4, 2025, 3); });
  ASSERT_NE(w, nullptr);
  const long n = w->GetShainCount();
  ASSERT_GE(n, 3);
  Listed listed(w);
  ASSERT_EQ(long(listed.codes.size()), n);
  StSYUKEIPRNSHAIN& shain = listed.shain;
  std::vector<uint8_t>& flags = listed.flags;
  const std::vector<long>& codes = listed.codes;
  auto run = [&](std::function<void(HWND)> step) {
    drv_.OnIdle([&, step] {
      HWND d = ::GetActiveWindow();
      step(d);
      drv_.Key(VK_F12);
      drv_.Key(VK_ESCAPE);
    });
    ClK050PrnD2 dlg(w, &shain);
    return dlg.DoModal();
  };
  auto range = [](HWND d, const char* from, const char* to) {
    ::SendMessage(::GetDlgItem(d, IDC_K050P_ALL), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K050P_RANGE), BM_SETCHECK, BST_CHECKED, 0);
    ::SetWindowTextA(::GetDlgItem(d, IDC_K050P_FROM), from);
    ::SetWindowTextA(::GetDlgItem(d, IDC_K050P_TO), to);
  };
  char second[8], third[8];
  std::snprintf(second, sizeof second, "%06ld", codes[1]);
  std::snprintf(third, sizeof third, "%06ld", codes[2]);
  // A reversed range, then one no listed employee lies in: refused, nothing stored.
  EXPECT_EQ(run([&](HWND d) { range(d, third, second); }), IDCANCEL);
  EXPECT_EQ(Shown(-25306), 1u);
  EXPECT_EQ(run([&](HWND d) { range(d, "999990", "999999"); }), IDCANCEL);
  EXPECT_EQ(Shown(-25305), 1u);
  EXPECT_EQ(+shain.nPrnKbn, 0);
  EXPECT_EQ(+shain.nPrnCnt, n);
  // Nobody checked: refused; the second and third employees by range: stored.
  EXPECT_EQ(run([&](HWND d) {
              ::SendMessage(::GetDlgItem(d, IDC_K050P_ALL), BM_SETCHECK, BST_UNCHECKED, 0);
              ::SendMessage(::GetDlgItem(d, IDC_K050P_SEL), BM_SETCHECK, BST_CHECKED, 0);
            }),
            IDCANCEL);
  EXPECT_EQ(Shown(-25305), 2u);
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050P_LIST), LB_GETCOUNT, 0, 0), n);
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K050G_TAISYO), BST_CHECKED);
    wmtest::ExpectSnapshot(d, "k050", "k050prnd2", 0.01);
    drv_.Click(::GetDlgItem(d, IDC_K050G_TAISYO));
    range(d, second, third);
    drv_.Key(VK_F12);
  });
  {
    ClK050PrnD2 dlg(w, &shain);
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(+shain.nPrnKbn, 2);
  EXPECT_EQ(+shain.nPrnCnt, 2);
  EXPECT_EQ(+shain.nHaniFrom, codes[1]);
  EXPECT_EQ(+shain.nHaniTo, codes[2]);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(shain.nGenzeiTaisyo, 0);
  // Cancelled: the selection stays.
  drv_.OnIdle([&] {
    ::SendMessage(::GetDlgItem(::GetActiveWindow(), IDC_K050P_ALL), BM_SETCHECK, BST_CHECKED, 0);
    drv_.Key(VK_ESCAPE);
  });
  {
    ClK050PrnD2 dlg(w, &shain);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(+shain.nPrnKbn, 2);
  EXPECT_EQ(+shain.nPrnCnt, 2);
  Close(w);
}

// What 1128 opens and what the window keeps: 9470 for the record, 8012
// for the ledgers, the selection taken back on IDOK only, the settings
// stored under K0500004 at the close and read at the next opening.
TEST_F(K050WndTest, TheDetailMessageOpensTheKindsDialogAndTheSettingsOutliveTheWindow) {
  ClK050Wnd* w = Open([](HWND d) { Period(d, 2024, 4, 2025, 3); });
  ASSERT_NE(w, nullptr);
  const long n = w->GetShainCount();
  ASSERT_GE(n, 3);
  // A first opening: every category and half on, the period's two years, the record's targets only.
  const StK050PRNINFO& set = w->PrintSettings();
  EXPECT_EQ(+set.Kintai + set.Sikyu + set.Koujyo + set.Sonota + set.KyuyoPage + set.SyoyoPage, 6);
  EXPECT_STREQ(set.Year1, "令和 6年");
  EXPECT_STREQ(set.Year2, "令和 7年");
  EXPECT_EQ(+set.GenzeiOnly, 1);
  EXPECT_EQ(+w->PrintSelect().Kind, 0);
  EXPECT_EQ(long(w->PrintRows().size()), n);
  long second = 0, third = 0;
  char name[64];
  ASSERT_GE(w->GetProc()->GetSyainID(name, &second, 1), 0);
  ASSERT_GE(w->GetProc()->GetSyainID(name, &third, 2), 0);
  char from[8], to[8];
  std::snprintf(from, sizeof from, "%06ld", second);
  std::snprintf(to, sizeof to, "%06ld", third);
  // Kind 2: dialog 9470, the second and third employees by range, all employees of the record.
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_TRUE(::GetDlgItem(d, IDC_K050G_TAISYO)) << "9470 holds the record's target check";
    EXPECT_FALSE(::GetDlgItem(d, IDC_K050D_CAT));
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050P_LIST), LB_GETCOUNT, 0, 0), n);
    drv_.Click(::GetDlgItem(d, IDC_K050G_TAISYO));
    ::SendMessage(::GetDlgItem(d, IDC_K050P_ALL), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K050P_RANGE), BM_SETCHECK, BST_CHECKED, 0);
    ::SetWindowTextA(::GetDlgItem(d, IDC_K050P_FROM), from);
    ::SetWindowTextA(::GetDlgItem(d, IDC_K050P_TO), to);
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(::SendMessage(w->m_hWnd, WM_PRNMGR_SHOUSAI, 0, 2), IDOK);
  EXPECT_EQ(+w->PrintSelect().Kind, 2);
  EXPECT_EQ(w->PrintRows(), (std::vector<long>{1, 2}));
  EXPECT_EQ(+set.RangeFrom, second);
  EXPECT_EQ(+set.RangeTo, third);
  EXPECT_EQ(+set.GenzeiOnly, 0);
  ASSERT_NE(w->PrintJob(), nullptr);
  EXPECT_EQ(ClPrnMgr::Instance()->PDFBookmarkCount(), 2) << "one bookmark per employee printed";
  ClPrnMgr::Instance()->ClearPDFBList();
  // Kinds 0 and 1: dialog 8012; a cancel keeps the selection and the settings.
  for (long kind : {0L, 1L}) {
    drv_.OnIdle([&] {
      HWND d = ::GetActiveWindow();
      EXPECT_TRUE(::GetDlgItem(d, IDC_K050D_CAT)) << "8012 for kind " << kind;
      EXPECT_FALSE(::GetDlgItem(d, IDC_K050G_TAISYO));
      ::SendMessage(::GetDlgItem(d, IDC_K050D_SIMPLE1), BM_SETCHECK, BST_UNCHECKED, 0);
      drv_.Key(VK_ESCAPE);
    });
    EXPECT_EQ(::SendMessage(w->m_hWnd, WM_PRNMGR_SHOUSAI, 0, kind), IDCANCEL);
  }
  EXPECT_EQ(+w->PrintSelect().Kind, 2);
  EXPECT_EQ(+set.KyuyoPage, 1);
  // The close stores the 58 bytes; the next opening reads them, the record's flag on again.
  Close(w);
  StK050PRNINFO saved{};
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0500004", &saved, sizeof saved), 0);
  EXPECT_EQ(+saved.RangeFrom, second);
  EXPECT_EQ(+saved.RangeTo, third);
  EXPECT_EQ(+saved.GenzeiOnly, 0);
  ClK050Wnd* again = Open([](HWND d) { Period(d, 2024, 4, 2024, 12); });
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(+again->PrintSettings().RangeFrom, second);
  EXPECT_EQ(+again->PrintSettings().GenzeiOnly, 1);
  EXPECT_STREQ(again->PrintSettings().Year2, "") << "a period of one year has one";
  EXPECT_EQ(+again->PrintSelect().Kind, 0);
  Close(again);
}

}  // namespace

// ---- the ledgers' detail settings ---------------------------------------------------------------

namespace {

StK050PRNITEM K050Entry(const std::string& code, const std::string& name, int order = 0) {
  StK050PRNITEM it{};
  std::snprintf(it.Code, sizeof it.Code, "%s", code.c_str());
  std::snprintf(it.Name, sizeof it.Name, "%s", name.c_str());
  it.Kind = 1, it.Index = order;
  return it;
}

}  // namespace

TEST_F(K050WndTest, TheSimpleFormTakesTwentyTwoSalaryPaymentsAndKeepsSummariesApart) {
  ClK050Wnd* w = Open([](HWND d) { Period(d, 2024, 4, 2025, 3); });
  ASSERT_NE(w, nullptr);
  Listed listed(w);
  // Items 12301-12323 and the summary 12500 of 12101 (役職手当) in every pay group.
  for (int i = 1; i <= 23; ++i)
    company_.Row("ITEMT", {{"ItemID", "'" + std::to_string(12300 + i) + "'"}, {"ItemName", "'手当" + std::to_string(i) + "'"},
                           {"ItemKind", "1"}, {"ItemType", "2"}});
  company_.Row("ITEMT", {{"ItemID", "'12500'"}, {"ItemName", "'手当計'"}, {"ItemKind", "3"}, {"ItemType", "2"}});
  for (int g : {0, 1, 2, 3})
    company_.Row("GITMT", {{"GroupId", std::to_string(g)}, {"ItemId", "'12500'"}, {"ItemOrder", "900"},
                           {"FormulaItem1", "'12101'"}});
  ClK050PrnItemList lists;
  for (int i = 1; i <= 21; ++i) lists.List[1].push_back(K050Entry(std::to_string(12300 + i), "手当" + std::to_string(i)));
  lists.List[0] = {K050Entry("12322", "手当22"), K050Entry("12323", "手当23"), K050Entry("12500", "手当計")};
  lists.List[2] = {K050Entry("13101", "財形貯蓄")};
  StK050PRNINFO set{1, 1, 1, 1, 1, 1, 0, 0, "令和 6年", "令和 7年", 1};
  const ClK050PrnItemList before = lists;
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    // Salary, deduction and attendance slots, then the two bonus groups.
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050D_CAT), CB_GETCOUNT, 0, 0), 5);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K050D_KINTAI)));
    // The years, the end year first; the chosen one (the second) selected.
    EXPECT_EQ(Text(d, IDC_K050D_YEAR, 0), "令和 7年");
    EXPECT_EQ(Cur(d, IDC_K050D_YEAR), 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K050D_YEAR)));
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050D_IN), LB_GETCOUNT, 0, 0), 21);
    wmtest::ExpectSnapshot(d, "k050", "k050prnd_simple", 0.01);
    // The 22nd is taken, the 23rd refused.
    drv_.Click(::GetDlgItem(d, IDC_K050D_TO_IN));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050D_IN), LB_GETCOUNT, 0, 0), 22);
    drv_.Click(::GetDlgItem(d, IDC_K050D_TO_IN));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(Shown(25300), 1u);
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050D_IN), LB_GETCOUNT, 0, 0), 22);
    // Back under the limit: the summary of 12101 may go in while 12101 is not printed.
    ::SendMessage(::GetDlgItem(d, IDC_K050D_IN), LB_SETCURSEL, 0, 0);
    drv_.Click(::GetDlgItem(d, IDC_K050D_TO_OUT));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050D_IN), LB_GETCOUNT, 0, 0), 21);
    const LRESULT n = ::SendMessage(::GetDlgItem(d, IDC_K050D_OUT), LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char row[128] = {};
      ::SendMessage(::GetDlgItem(d, IDC_K050D_OUT), LB_GETTEXT, i, reinterpret_cast<LPARAM>(row));
      if (std::string(row).find("12500") != std::string::npos) ::SendMessage(::GetDlgItem(d, IDC_K050D_OUT), LB_SETCURSEL, i, 0);
    }
    drv_.Click(::GetDlgItem(d, IDC_K050D_TO_IN));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050D_IN), LB_GETCOUNT, 0, 0), 22) << "12500 printed";
    EXPECT_EQ(Shown(-25105), 0u);
    // A cancel keeps what the window has.
    drv_.Key(VK_ESCAPE);
  });
  {
    ClK050PrnD dlg(w, &w->Cond(), &lists, w->GetProc(), 1, &set, &listed.shain);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(lists.List[1].size(), before.List[1].size());
  EXPECT_EQ(+set.NenchoYear, 1);
  // 12101 printed: its summary is refused (-25105); printed first, 12101 is (-25106).
  lists.List[1] = {K050Entry("12101", "役職手当")};
  lists.List[0] = {K050Entry("12500", "手当計")};
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    drv_.Click(::GetDlgItem(d, IDC_K050D_TO_IN));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(Shown(-25105), 1u);
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050D_IN), LB_GETCOUNT, 0, 0), 1);
    // Neither half checked: -25302; the first half alone and the first year: stored.
    ::SendMessage(::GetDlgItem(d, IDC_K050D_SIMPLE1), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K050D_SIMPLE2), BM_SETCHECK, BST_UNCHECKED, 0);
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(Shown(-25302), 1u);
    ::SendMessage(::GetDlgItem(d, IDC_K050D_SIMPLE1), BM_SETCHECK, BST_CHECKED, 0);
    Select(d, IDC_K050D_YEAR, 1);
    drv_.Key(VK_F12);
  });
  {
    ClK050PrnD dlg(w, &w->Cond(), &lists, w->GetProc(), 1, &set, &listed.shain);
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(+set.KyuyoPage, 1);
  EXPECT_EQ(+set.SyoyoPage, 0);
  EXPECT_EQ(+set.NenchoYear, 0) << "令和 6年, the first year";
  ASSERT_EQ(lists.List[1].size(), 1u);
  EXPECT_STREQ(lists.List[1][0].Code, "12101");
  lists.List[1] = {K050Entry("12500", "手当計")};
  lists.List[0] = {K050Entry("12101", "役職手当")};
  drv_.OnIdle([&] { drv_.Click(::GetDlgItem(::GetActiveWindow(), IDC_K050D_TO_IN)); });
  drv_.OnIdle([&] {
    EXPECT_EQ(Shown(-25106), 1u);
    drv_.Key(VK_ESCAPE);
  });
  {
    ClK050PrnD dlg(w, &w->Cond(), &lists, w->GetProc(), 1, &set, &listed.shain);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  Close(w);
}

TEST_F(K050WndTest, TheItemLedgerMovesItemsToTheirPlaceAndNeedsOnePrintedItem) {
  ClK050Wnd* w = Open([](HWND d) { Period(d, 2024, 4, 2025, 3); });
  ASSERT_NE(w, nullptr);
  Listed listed(w);
  ClK050PrnItemList lists;
  lists.List[10] = {K050Entry("12102", "家族手当", 7)};
  lists.List[11] = {K050Entry("12001", "基本給", 3), K050Entry("12101", "役職手当", 9)};
  StK050PRNINFO set{1, 1, 1, 1, 1, 1, 0, 0, "令和 6年", "令和 7年", 0};
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    // Seven categories with the period's bonuses; the simple form's boxes off.
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K050D_CAT), CB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(Text(d, IDC_K050D_CAT, 6), "その他");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K050D_SIMPLE1)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K050D_YEAR)));
    wmtest::ExpectSnapshot(d, "k050", "k050prnd_items", 0.01);
    drv_.Click(::GetDlgItem(d, IDC_K050D_TO_IN));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    // 家族手当 (order 7) between 基本給 (3) and 役職手当 (9).
    char row[128] = {};
    ::SendMessage(::GetDlgItem(d, IDC_K050D_IN), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
    EXPECT_NE(std::string(row).find("12102"), std::string::npos) << row;
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K050D_TO_IN))) << "nothing left to move in";
    // Only attendance checked, with no attendance item printed: -25308.
    for (int id : {IDC_K050D_SHIKYU, IDC_K050D_KOJO, IDC_K050D_SONOTA})
      ::SendMessage(::GetDlgItem(d, id), BM_SETCHECK, BST_UNCHECKED, 0);
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(Shown(-25308), 1u);
    ::SendMessage(::GetDlgItem(d, IDC_K050D_SHIKYU), BM_SETCHECK, BST_CHECKED, 0);
    drv_.Key(VK_F12);
  });
  {
    ClK050PrnD dlg(w, &w->Cond(), &lists, w->GetProc(), 0, &set, &listed.shain);
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(+set.Kintai, 1);
  EXPECT_EQ(+set.Sikyu, 1);
  EXPECT_EQ(+set.Koujyo, 0);
  EXPECT_EQ(+set.Sonota, 0);
  ASSERT_EQ(lists.List[11].size(), 3u);
  EXPECT_STREQ(lists.List[11][1].Code, "12102");
  EXPECT_TRUE(lists.List[10].empty());
  EXPECT_EQ(+listed.shain.nPrnKbn, 0);
  Close(w);
}
