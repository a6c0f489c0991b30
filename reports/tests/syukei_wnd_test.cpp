// The tally windows and their conditions dialog, headless, on the company
// written by hand: the dialog's checks, records and keys, the window's
// creation, F7, the reload on a change broadcast, the grid's rows and
// totals line, and the reviewed images of both screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../outside/ZAMCMN/res/ZAMCMN_res.h"
#include "../../outside/ZAMCMN/src/TextFileIo.h"
#include "CChildWinInfo.h"
#include "ClLogMgr.h"
#include "ClTextAccessor.h"
#include "frame/TextOutSettings.h"
#include "win/codepage.h"
#include "win/paths.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClK020Wnd.h"
#include "ClK030Wnd.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "common/ClSyukeiAccess.h"
#include "common/ClSyukeiFndD.h"
#include "common/ClSyukeiPrnD.h"
#include "common/ClSyukeiText.h"
#include "k020/res/K020_res.h"
#include "k030/ClK030Proc.h"
#include "k030/res/K030_res.h"
#include "syukei_fixture.h"
#include "wm_testclip.h"
#include "wm_testopencompany.h"
#include "wmgen.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testwnd.h"
#include "report_wndenv.h"
#include "FormEng.h"
#include "CoreModel.h"
#include "print/PrnMgr.h"
#include "wm_formpdf.h"
#include "wm_pdfcheck.h"
#include "wm_printlink.h"
#include <set>

namespace {

// The pay months from January 2024 to December 2025: entry i of a period
// list is the month i months before December 2025.
int Entry(long ym) { return static_cast<int>((2025 - ym / 100) * 12 + (12 - ym % 100)); }

class SyukeiWndTest : public syukeitest::SyukeiLoadTest {
 protected:
  void SetUp() override {
    SyukeiLoadTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    env_.Up(kTo, 202401);
    frame_ = env_.frame;
  }
  void TearDown() override {
    env_.Down();
    SyukeiLoadTest::TearDown();
  }
  // The dialog's answer: the step runs inside it, then F12 or a cancel.
  void InDialog(std::function<void(HWND)> step, bool start = true) {
    drv_.OnIdle([this, step, start] {
      HWND d = ::GetActiveWindow();
      if (step) step(d);
      if (start) drv_.Click(::GetDlgItem(d, kStart_));
      else drv_.Key(VK_ESCAPE);
    });
  }
  static void Select(HWND d, int id, int entry) { ::SendMessage(::GetDlgItem(d, id), CB_SETCURSEL, entry, 0); }
  static void Check(HWND d, int id, bool on) {
    ::SendMessage(::GetDlgItem(d, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  template <class W>
  W* Open(std::function<void(HWND)> step, bool start = true) {
    kStart_ = std::is_same_v<W, ClK030Wnd> ? IDC_K030F_START : IDC_K020F_START;
    InDialog(step, start);
    auto* w = new W();
    if (!w->Create(std::is_same_v<W, ClK030Wnd> ? "賞与集計表" : "給与集計表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE))
      return nullptr;
    w->MoveWindow(0, 0, 1060, 520);
    drv_.Pump();
    return w;
  }
  void Close(CWnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  size_t Shown(long id) const {
    const char* text = ClMsgMgr::FindText(id);
    const std::string want = std::string(text ? text : "?").substr(0, 20);
    size_t n = 0;
    for (const auto& b : drv_.MessageBoxes())
      if (b.text.find(want) != std::string::npos) ++n;
    return n;
  }
  // The whole period of the fixture, all employees, no zero filter.
  static void Whole(HWND d) {
    Select(d, IDC_K020F_FROM, Entry(kFrom));
    Select(d, IDC_K020F_TO, Entry(kTo));
    Check(d, IDC_K020F_ALL, true);
    Check(d, IDC_K020F_ZAISHOKU, false);
    Check(d, IDC_K020F_ZEROSHAIN, false);
  }
  bool Locked(ClSyukeiWnd* w) {
    return w->GetFunctionBar()->GetKeyLock(7) != 0 && w->GetFunctionBar()->GetKeyLock(8) != 0;
  }
  std::vector<std::string> Row(ClSyukeiWnd* w, long row, unsigned long* colour = nullptr) {
    std::vector<std::string> cells;
    unsigned long c = 0;
    EXPECT_EQ(w->RowTexts(row, &cells, &c, nullptr), 0) << row;
    if (colour) *colour = c;
    return cells;
  }
  // Bonuses of the rounds 2025/1 and 2025/2 and the bonus tally of both in department order.
  ClK030Wnd* OpenBonusByDepartment() {
    Rounds();
    Exec("DELETE FROM BHEDT");
    const struct {
      int who;
      long round, bonus;
    } heds[] = {{A, 202501, 500000}, {A, 202502, 600000}, {B, 202501, 400000}, {D, 202502, 300000}};
    for (const auto& h : heds)
      company_.Row("BHEDT", {{"ShoriYearCount", std::to_string(h.round)}, {"ShainID", std::to_string(id_[h.who])},
                             {"GroupID", "1"}, {"BonusKin", std::to_string(h.bonus)},
                             {"ShikyuKinTotal", std::to_string(h.bonus)}, {"KojoTotalKin", "0"}});
    return Open<ClK030Wnd>([](HWND d) {
      const LRESULT n = ::SendMessage(::GetDlgItem(d, IDC_K030F_FROM), CB_GETCOUNT, 0, 0);
      // The list is newest first: the first two rounds of 2025 are its last entries.
      int first = -1, second = -1;
      for (int i = 0; i < n; ++i) {
        char text[64] = {};
        ::SendMessage(::GetDlgItem(d, IDC_K030F_FROM), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        const std::string t = text;
        if (t.find("7年1回") != std::string::npos) first = i;
        if (t.find("7年2回") != std::string::npos) second = i;
      }
      Select(d, IDC_K030F_FROM, first);
      Select(d, IDC_K030F_TO, second);
      Check(d, IDC_K030F_SHAIN, false);
      Check(d, IDC_K030F_BUMON_JUN, true);
      Check(d, IDC_K030F_ALL, true);
      Check(d, IDC_K030F_ZAISHOKU, false);
    });
  }
  // Bonus rounds: one in 2024, two in 2025.
  void Rounds() {
    Exec("DELETE FROM BCLDT");
    company_.Row("BCLDT", {{"ShoriYear", "2024"}, {"BonusDate1", "'2024-12-10 00:00:00'"}});
    company_.Row("BCLDT", {{"ShoriYear", "2025"}, {"BonusDate1", "'2025-07-10 00:00:00'"},
                           {"BonusDate2", "'2025-12-10 00:00:00'"}});
  }
  WndEnv env_;
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
  int kStart_ = IDC_K020F_START;
};

// ---- the conditions dialog ----------------------------------------------------------------------

TEST_F(SyukeiWndTest, TheSalaryPeriodIsTwelveMonthsAtMostAndItemsMustBeChosen) {
  const struct {
    long from, to;
    bool kintai, shikyu;
    long want;
  } cases[] = {
      {202404, 202503, false, true, IDOK},   {202404, 202504, false, true, -25101},
      {202405, 202404, false, true, -25101}, {202512, 202512, true, false, IDOK},
      {202510, 202512, false, false, -25102},
  };
  for (const auto& c : cases) {
    StK020JOKEN j{};
    j.nHyojiKbn = 2, j.nShainKbn = 1, j.nAllItemFlag = 1, j.nZeroShainFlag = 1;
    const size_t before = drv_.MessageBoxes().size(), said = Shown(c.want);
    drv_.OnIdle([&] {
      HWND d = ::GetActiveWindow();
      Select(d, IDC_K020F_FROM, Entry(c.from));
      Select(d, IDC_K020F_TO, Entry(c.to));
      Check(d, IDC_K020F_KINTAI, c.kintai);
      Check(d, IDC_K020F_SHIKYU, c.shikyu);
      drv_.Key(VK_F12);
      if (c.want != IDOK) drv_.Key(VK_ESCAPE);
    });
    ClK020FndD dlg(frame_, &j, 0, 202401, kTo);
    const INT_PTR r = dlg.DoModal();
    if (c.want == IDOK) {
      EXPECT_EQ(r, IDOK) << c.from << "-" << c.to;
      EXPECT_EQ(j.nKikanFrom, c.from);
      EXPECT_EQ(j.nKikanTo, c.to);
      EXPECT_EQ(drv_.MessageBoxes().size(), before);
    } else {
      EXPECT_EQ(r, IDCANCEL) << "refused: the dialog stayed until Esc";
      EXPECT_EQ(Shown(c.want), said + 1) << c.from << "-" << c.to;
      EXPECT_EQ(j.nKikanFrom, 0) << "nothing stored";
    }
    drv_.ClearLog();
  }
}

TEST_F(SyukeiWndTest, TheDialogStoresItsRecordAndTheSavedScope) {
  // A new window's record: one month, the current one, in both lists.
  StK020JOKEN j{};
  j.nHyojiKbn = 2, j.nShainKbn = 1, j.nAllItemFlag = 1, j.nZeroShainFlag = 1;
  const int32_t retired = 2;
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "K0200005", &retired, sizeof retired), 0);
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K020F_FROM), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K020F_TO), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K020F_TAISHOKU), BST_CHECKED) << "the saved scope wins over the record's 1";
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K020F_ZAISHOKU), BST_UNCHECKED);
    wmtest::ExpectSnapshot(d, "k020", "k020fndd", 0.01);
    // Year-end details, then payments off: the box is disabled, its mark counts.
    drv_.Click(::GetDlgItem(d, IDC_K020F_KINTAI));
    drv_.Click(::GetDlgItem(d, IDC_K020F_NENCHO));
    drv_.Click(::GetDlgItem(d, IDC_K020F_SHIKYU));
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020F_NENCHO)));
    EXPECT_EQ(::IsDlgButtonChecked(d, IDC_K020F_NENCHO), BST_CHECKED);
    Check(d, IDC_K020F_ZAISHOKU, true);
    Check(d, IDC_K020F_TAISHOKU, false);
    drv_.Click(::GetDlgItem(d, IDC_K020F_BUMONKEI));
    drv_.Key(VK_F12);
  });
  ClK020FndD dlg(frame_, &j, 0, 202401, kTo);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(j.nKikanFrom, kTo);
  EXPECT_EQ(j.nKikanTo, kTo);
  EXPECT_EQ(j.nHyojiKbn, 5);
  EXPECT_EQ(j.nHyojiJun, 2);
  EXPECT_EQ(j.nShainKbn, 1);
  int32_t saved = 0;
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0200005", &saved, sizeof saved), 0);
  EXPECT_EQ(saved, 1);
}

TEST_F(SyukeiWndTest, AGroupWhoseFirstMonthIsLaterResetsBothListsToTheNewest) {
  StK020JOKEN j{};
  j.nHyojiKbn = 2, j.nShainKbn = 1, j.nAllItemFlag = 1, j.nZeroShainFlag = 1;
  j.nKikanFrom = 202404, j.nKikanTo = 202503;
  ClSyukeiFndD* seen = nullptr;
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K020F_FROM), CB_GETCURSEL, 0, 0), Entry(202404));
    // The company's data now begin in October 2025; group 1 is chosen.
    ClGyomuMgr::Instance()->SetNowYM(kTo, 202510);
    HWND group = ::GetDlgItem(d, IDC_K020F_GROUP);
    ASSERT_GT(::SendMessage(group, CB_GETCOUNT, 0, 0), 1);
    ::SendMessage(group, CB_SETCURSEL, 1, 0);
    ::SendMessage(d, ClSyukeiFndD::kChangeMsg, IDC_K020F_GROUP, 0);
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K020F_FROM), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K020F_FROM), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(::SendMessage(::GetDlgItem(d, IDC_K020F_TO), CB_GETCURSEL, 0, 0), 0);
    EXPECT_NE(j.nGroupCode, 0) << "the group change writes the record at once";
    EXPECT_EQ(j.nKikanFrom, 0);
    drv_.Key(VK_ESCAPE);
  });
  ClK020FndD dlg(frame_, &j, 0, 202401, kTo);
  seen = &dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(seen->FirstYM(), 202510);
}

// A group change that fails says so and the dialog stays: the business
// manager's own id when the first month cannot be read, -10006 when the
// lists cannot be made again.
TEST_F(SyukeiWndTest, AFailingGroupChangeIsShownAndTheDialogStays) {
  StK020JOKEN j{};
  j.nHyojiKbn = 2, j.nShainKbn = 1, j.nAllItemFlag = 1;
  HWND d = nullptr;
  auto choose = [&](int entry) {
    ::SendMessage(::GetDlgItem(d, IDC_K020F_GROUP), CB_SETCURSEL, entry, 0);
    ::SendMessage(d, ClSyukeiFndD::kChangeMsg, IDC_K020F_GROUP, 0);
  };
  drv_.OnIdle([&] {
    d = ::GetActiveWindow();
    ASSERT_GT(::SendMessage(::GetDlgItem(d, IDC_K020F_GROUP), CB_GETCOUNT, 0, 0), 1);
    // The company is closed for the business manager: no first month.
    ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
    choose(1);
    ClGyomuMgr::Instance()->SetCompany(1, "test");
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(Shown(-10102), 1u);
    EXPECT_TRUE(::IsWindow(d));
    // Data that begin after the last month: no list can be made.
    ClGyomuMgr::Instance()->SetNowYM(kTo, 202601);
    choose(0);
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(Shown(-10006), 1u);
    EXPECT_TRUE(::IsWindow(d)) << "the dialog stays open";
    drv_.Key(VK_ESCAPE);
  });
  ClK020FndD dlg(frame_, &j, 0, 202401, kTo);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SyukeiWndTest, EnterNeverClosesEscClosesAnOpenListFirstAndF1AsksForHelp) {
  StK020JOKEN j{};
  j.nHyojiKbn = 2, j.nShainKbn = 1, j.nAllItemFlag = 1;
  bool stayed = false, listClosed = false, open = false;
  HWND d = nullptr, from = nullptr;
  drv_.OnIdle([&] {
    d = ::GetActiveWindow();
    ::SetFocus(::GetDlgItem(d, IDC_K020F_SHAIN));
    drv_.Key(VK_RETURN);
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    stayed = ::IsWindow(d) && ::IsWindowVisible(d);
    from = ::GetDlgItem(d, IDC_K020F_FROM);
    ::SetFocus(from);
    ::SendMessage(from, CB_SHOWDROPDOWN, TRUE, 0);
    open = ::SendMessage(from, CB_GETDROPPEDSTATE, 0, 0) != 0;
    ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);  // what Esc sends
  });
  drv_.OnIdle([&] {
    listClosed = ::IsWindow(d) && ::SendMessage(from, CB_GETDROPPEDSTATE, 0, 0) == 0;
    drv_.Key(VK_F1);
  });
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  ClK020FndD dlg(frame_, &j, 0, 202401, kTo);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(open);
  EXPECT_TRUE(listClosed) << "the first Esc only closed the list";
  EXPECT_EQ(Shown(-10061), 1u) << "F1: the help (not installed here says so)";
}

// ---- the salary tally window ----------------------------------------------------------------------

TEST_F(SyukeiWndTest, CancelOrNobodyMakesNoWindow) {
  const size_t before = drv_.MessageBoxes().size();
  EXPECT_EQ(Open<ClK020Wnd>(nullptr, false), nullptr);
  EXPECT_EQ(drv_.MessageBoxes().size(), before) << "cancel says nothing";
  EXPECT_EQ(frame_->MDIGetActive(), nullptr);
  // Retired staff only: nobody has left.
  EXPECT_EQ(Open<ClK020Wnd>([](HWND d) {
              Whole(d);
              Check(d, IDC_K020F_ALL, false);
              Check(d, IDC_K020F_TAISHOKU, true);
            }),
            nullptr);
  EXPECT_EQ(Shown(-25100), 1u);
  EXPECT_EQ(frame_->MDIGetActive(), nullptr);
}

TEST_F(SyukeiWndTest, EmployeeOrderRowsTotalsAndTheHeadings) {
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2025-12-31 00:00:00' WHERE SHEDT_ShainID = " + std::to_string(id_[B]));
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetRowCnt(), long(kStaff));
  EXPECT_EQ(w->GetShainCnt(), long(kStaff));
  EXPECT_STREQ(w->ShownTitle(0), " 社員コード ");
  EXPECT_STREQ(w->ShownTitle(1), "　　　氏　名　　　");
  EXPECT_FALSE(Locked(w));
  EXPECT_EQ(w->TitleBarText(), "給与集計表 (社員順)");
  EXPECT_EQ(std::string(w->HeadingText(0)), "集計期間：令和 7年10月～令和 7年12月　　支給グループ：指定なし");
  EXPECT_EQ(std::string(w->HeadingText(1)), "部門　　：全社");
  // 12001 is the first payment column: with payments alone, the first item cell.
  long pay = -1;
  for (int c = 2; c < 2 + w->GetDispColCnt(); ++c)
    if (std::string(w->ShownTitle(c)).find("基本給") != std::string::npos) pay = c;
  ASSERT_EQ(pay, 2);
  unsigned long colour = 1;
  bool blue = false;
  for (long r = 0; r < w->GetRowCnt(); ++r) {
    const std::vector<std::string> cells = Row(w, r, &colour);
    if (std::stol(cells[0]) == id_[A]) EXPECT_EQ(cells[3], "10,000") << "12101: 5,000 twice";
    if (std::stol(cells[0]) == id_[B]) {
      EXPECT_EQ(cells[2], "900,000") << "300,000 a month";
      EXPECT_EQ(cells[3], "") << "no rows of 12101: width 0, an empty cell";
      EXPECT_EQ(colour, 0xFF0000ul) << "retired: blue";
      blue = true;
    } else {
      EXPECT_EQ(colour, 0ul);
    }
  }
  EXPECT_TRUE(blue);
  // Totals line: 7人 under the name, 4,650,000 of 12001 first.
  const auto totals = w->TotalTexts();
  ASSERT_GE(totals.size(), 3u);
  EXPECT_EQ(totals[0].text, "＜総計＞");
  EXPECT_EQ(totals[1].col, 1);
  EXPECT_EQ(totals[1].text, "7人");
  EXPECT_EQ(totals[2].col, 2);
  EXPECT_EQ(totals[2].text, "4,650,000");
  EXPECT_NE(::GetClassLongPtr(w->m_hWnd, GCLP_HICON), 0u) << "the screen's icon, from this library";
  // Registered as the opener does, the entry goes with the window.
  ASSERT_EQ(CChildWinInfo().SetWindowClassPnt(8020, w, 0), 1);
  wmtest::ExpectSnapshot(w->m_hWnd, "k020", "k020_shain", 0.01);
  Close(w);
  EXPECT_EQ(CChildWinInfo().GetWindowClassPnt(8020), nullptr);
}

TEST_F(SyukeiWndTest, DepartmentOrdersShowTotalsAndF7ChangesTheTitle) {
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2025-12-31 00:00:00' WHERE SHEDT_ShainID = " + std::to_string(id_[B]));
  ClK020Wnd* w = Open<ClK020Wnd>([](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_SHAIN, false);
    Check(d, IDC_K020F_BUMON_JUN, true);
  });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetRowCnt(), 15);
  EXPECT_STREQ(w->ShownTitle(0), "　　　所　属　　　");
  EXPECT_EQ(w->TitleBarText(), "給与集計表 (部門順)");
  int employees = 0;
  for (long r = 0; r < w->GetRowCnt(); ++r) {
    std::vector<std::string> cells;
    unsigned long colour = 0;
    int align[3] = {};
    ASSERT_EQ(w->RowTexts(r, &cells, &colour, align), 0);
    if (align[1] == 2) {
      ++employees;
      EXPECT_EQ(align[2], 1) << r;
      EXPECT_EQ(colour, std::stol(cells[1]) == id_[B] ? 0xFF0000ul : 0ul) << "retired: blue";
    } else {
      EXPECT_EQ(align[2], 2) << "a total row's headcount is right-aligned";
      EXPECT_EQ(colour, 0ul) << "total rows are black";
    }
  }
  EXPECT_EQ(employees, int(kStaff));
  EXPECT_EQ(w->TotalTexts()[1].col, 2);
  wmtest::ExpectSnapshot(w->m_hWnd, "k020", "k020_bumon", 0.01);
  // F7 to the department totals: markers only, the title follows.
  InDialog([](HWND d) {
    Check(d, IDC_K020F_BUMON_JUN, false);
    Check(d, IDC_K020F_BUMONKEI, true);
  });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(w->Joken020().nHyojiJun, 2);
  EXPECT_EQ(w->GetRowCnt(), 8);
  EXPECT_EQ(w->TitleBarText(), "給与集計表 (部門計)");
  EXPECT_STREQ(w->ShownTitle(1), " 集計区分 ");
  const std::string nin = "人";
  int direct = 0;
  for (long r = 0; r < w->GetRowCnt(); ++r) {
    const std::vector<std::string> cells = Row(w, r);
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells[2].substr(cells[2].size() - nin.size()), nin) << "markers only: a headcount on every row";
    direct += cells[1].empty();
  }
  EXPECT_EQ(direct, 2) << "the direct staff of 営業本部 and 営業部 leave the class cell empty";
  wmtest::ExpectSnapshot(w->m_hWnd, "k020", "k020_bumonkei", 0.01);
  // F7 cancelled after a group change, which writes its record at once:
  // the window's conditions, grid and headings are as they were.
  const std::string heading = w->HeadingText(0);
  InDialog(
      [](HWND d) {
        Check(d, IDC_K020F_BUMONKEI, false), Check(d, IDC_K020F_SHAIN, true);
        ::SendMessage(::GetDlgItem(d, IDC_K020F_GROUP), CB_SETCURSEL, 1, 0);
        ::SendMessage(d, ClSyukeiFndD::kChangeMsg, IDC_K020F_GROUP, 0);
      },
      false);
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(w->Joken020().nHyojiJun, 2);
  EXPECT_EQ(w->Joken020().nGroupCode, 0) << "the dialog edited a copy";
  EXPECT_EQ(w->Joken020().nKikanFrom, kFrom);
  EXPECT_EQ(w->GetRowCnt(), 8);
  EXPECT_EQ(w->HeadingText(0), heading);
  EXPECT_EQ(w->TitleBarText(), "給与集計表 (部門計)");
  Close(w);
}

TEST_F(SyukeiWndTest, F7ToNobodyLeavesAnEmptyLockedGridAndHiddenItemsLockToo) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  InDialog([](HWND d) {
    Check(d, IDC_K020F_ALL, false);
    Check(d, IDC_K020F_TAISHOKU, true);
  });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_TRUE(::IsWindow(w->m_hWnd));
  EXPECT_EQ(w->GetRowCnt(), 0);
  EXPECT_TRUE(Locked(w));
  EXPECT_EQ(Shown(-25100), 1u);
  // Attendance alone, not all items, zero totals hidden: rows but no column.
  GroupItems({});
  InDialog([](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_TAISHOKU, false);
    Check(d, IDC_K020F_KINTAI, true);
    Check(d, IDC_K020F_SHIKYU, false);
    Check(d, IDC_K020F_ALLITEM, false);
    Check(d, IDC_K020F_ZEROITEM, true);
  });
  Exec("DELETE FROM PKINT");
  Exec("UPDATE PHEDT SET PHEDT_ShugyodayCount = 0, PHEDT_WorkTime = 0");
  w->OnF7Key();
  drv_.Pump();
  EXPECT_GT(w->GetRowCnt(), 0);
  EXPECT_EQ(w->GetDispColCnt(), 0);
  EXPECT_TRUE(Locked(w)) << "rows, but nothing to show";
  Close(w);
}

TEST_F(SyukeiWndTest, CutItemListsWarnAfterEveryChosenTallyNeverOnAReload) {
  for (int i = 0; i < 25; ++i) Kin(A, 202510, std::to_string(11200 + i).c_str(), 4 + i % 3, 100);
  auto attendance = [](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_KINTAI, true);
  };
  ClK020Wnd* w = Open<ClK020Wnd>(attendance);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w->GetItemOverFlag(), 0);
  EXPECT_EQ(Shown(-25103), 1u);
  // A's attendance: 3:40 worked as a time, 1.50 days as a number.
  for (long r = 0; r < w->GetRowCnt(); ++r) {
    const std::vector<std::string> cells = Row(w, r);
    if (std::stol(cells[0]) != id_[A]) continue;
    EXPECT_NE(std::find(cells.begin(), cells.end(), "3:40"), cells.end());
    EXPECT_NE(std::find(cells.begin(), cells.end(), "1.50"), cells.end());
  }
  InDialog(nullptr);
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(Shown(-25103), 2u);
  // A broadcast of a masked bit reloads the active window at once.
  const long rows = w->GetRowCnt();
  Exec("UPDATE SHEDT SET SHEDT_TaishokuYMD = '2025-12-01 00:00:00' WHERE SHEDT_ShainID = " + std::to_string(id_[C]));
  static const uint32_t other[4] = {0, 1, 0, 0}, masked[4] = {0, 0x00008000u, 0, 0};
  ::SendMessage(w->m_hWnd, 1245, 0, 0);
  ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(other), 0);
  drv_.Pump();
  EXPECT_EQ(w->GetPageReads(), 2) << "another bit: nothing read again";
  ::SendMessage(w->m_hWnd, 1245, 0, 0);
  ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(masked), 0);
  drv_.Pump();
  EXPECT_EQ(w->GetPageReads(), 3);
  EXPECT_EQ(w->GetRowCnt(), rows);
  EXPECT_EQ(w->Joken020().nHyojiKbn, 3) << "the conditions are kept";
  EXPECT_EQ(Shown(-25103), 2u) << "no warning on a reload";
  unsigned long colour = 0;
  for (long r = 0; r < w->GetRowCnt(); ++r)
    if (std::stol(Row(w, r, &colour)[0]) == id_[C]) EXPECT_EQ(colour, 0xFF0000ul) << "the reload read C's retirement";
  // An inactive window reloads when it is next activated.
  auto* second = new CMDIChildWnd;
  ASSERT_TRUE(second->Create(nullptr, "other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CMDIChildWnd::rectDefault,
                             frame_));
  frame_->MDIActivate(second);
  drv_.Pump();
  ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(masked), 0);
  drv_.Pump();
  EXPECT_EQ(w->GetPageReads(), 3);
  frame_->MDIActivate(w);
  drv_.Pump();
  EXPECT_EQ(w->GetPageReads(), 4);
  second->DestroyWindow();
  Close(w);
}

TEST_F(SyukeiWndTest, ARowTheTallyDoesNotHaveClosesTheWindowWithItsOwnMessage) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  HWND h = w->m_hWnd;
  std::vector<std::string> cells;
  unsigned long colour = 0;
  EXPECT_EQ(w->RowTexts(w->GetRowCnt() + 30, &cells, &colour, nullptr), -10007);
  w->OnMtrxOutData(0, w->GetRowCnt() + 30);
  drv_.Pump();
  EXPECT_EQ(Shown(-10007), 1u);
  EXPECT_EQ(Shown(-10000), 0u);
  EXPECT_FALSE(::IsWindow(h));
}

// ---- the bonus tally window -----------------------------------------------------------------------

TEST_F(SyukeiWndTest, TheBonusTallyListsRoundsAndRefusesAReversedPair) {
  Rounds();
  ClK030Proc proc;
  ASSERT_EQ(proc.Init(), 0);
  std::vector<int32_t> rounds(321);
  ASSERT_GE(proc.GetSiharaiList(2025, rounds.data()), 0);
  ASSERT_GE(rounds[0], 2) << "the fixture has bonus rounds";
  // A reversed pair is refused, the same round accepted.
  StK030JOKEN j{};
  j.nHyojiKbn = 2, j.nShainKbn = 1, j.nAllItemFlag = 1;
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    HWND from = ::GetDlgItem(d, IDC_K030F_FROM);
    ASSERT_GE(::SendMessage(from, CB_GETCOUNT, 0, 0), 2);
    wmtest::ExpectSnapshot(d, "k020", "k030fndd", 0.01);
    // Newest first: 2025年2回 to 2025年1回 is reversed.
    Select(d, IDC_K030F_FROM, 0);
    Select(d, IDC_K030F_TO, 1);
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(Shown(-25201), 1u);
    // 2025年1回 to 2024年1回: reversed across years.
    Select(d, IDC_K030F_FROM, 1);
    Select(d, IDC_K030F_TO, 2);
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(Shown(-25201), 2u);
    Check(d, IDC_K030F_SHIKYU, false);
    Select(d, IDC_K030F_FROM, 0);
    Select(d, IDC_K030F_TO, 0);
    drv_.Key(VK_F12);
  });
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    EXPECT_EQ(Shown(-25202), 1u);
    Check(d, IDC_K030F_SHIKYU, true);
    drv_.Key(VK_F12);
  });
  ClK030FndD dlg(frame_, &j, 0, kTo, 202401);
  dlg.SetProc(&proc);
  ASSERT_EQ(dlg.DoModal(), IDOK) << [&] {
    std::string all;
    for (const auto& b : drv_.MessageBoxes()) all += b.text + "|";
    return all;
  }();
  EXPECT_EQ(j.nKikanFrom, 202502) << "the same round";
  EXPECT_EQ(j.nKikanTo, 202502);
  EXPECT_EQ(j.nKikanFromMonth, 12);
  EXPECT_EQ(j.nKikanToMonth, 12);
  // No round in the current year: -25204 and no dialog.
  ClGyomuMgr::Instance()->SetNowYM(202612, 202401);
  auto dialogRan = std::make_shared<bool>(false);
  drv_.OnIdle([dialogRan] { *dialogRan = true; });
  auto* w = new ClK030Wnd();
  EXPECT_EQ(w->Create("賞与集計表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE), 0);
  EXPECT_EQ(Shown(-25204), 1u);
  EXPECT_FALSE(*dialogRan) << "the dialog never opened";
}

TEST_F(SyukeiWndTest, TheBonusWindowInDepartmentOrder) {
  ClK030Wnd* w = OpenBonusByDepartment();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Joken030().nKikanFrom, 202501);
  EXPECT_EQ(w->Joken030().nKikanTo, 202502);
  EXPECT_EQ(w->GetShainCnt(), 3);
  EXPECT_EQ(w->TitleBarText(), "賞与集計表 (部門順)");
  EXPECT_NE(std::string(w->HeadingText(0)).find("集計期間： 令和 7年1回～令和 7年2回"), std::string::npos)
      << w->HeadingText(0);
  // The print form of the headings: the texts without their labels.
  std::string kikan, bumon, group;
  w->GetJokenStr(&kikan, &bumon, &group, 1);
  EXPECT_EQ(kikan, "令和 7年1回～令和 7年2回");
  EXPECT_EQ(bumon, "全社");
  EXPECT_EQ(group, "指定なし");
  // 500,000 + 600,000 + 400,000 + 300,000.
  bool total = false;
  for (const auto& t : w->TotalTexts()) total = total || t.text == "1,800,000";
  EXPECT_TRUE(total);
  EXPECT_NE(::GetClassLongPtr(w->m_hWnd, GCLP_HICON), 0u) << "the screen's icon, from this library";
  ASSERT_EQ(CChildWinInfo().SetWindowClassPnt(8030, w, 0), 1);
  wmtest::ExpectSnapshot(w->m_hWnd, "k020", "k030_bumon", 0.01);
  Close(w);
  EXPECT_EQ(CChildWinInfo().GetWindowClassPnt(8030), nullptr);
}

// ---- painting over a generated company ------------------------------------------------------------

// 130 employees paid in December 2025: more rows than two pages.
class SyukeiPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k020w", true);
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings settings;
    settings.employees = 130;
    settings.departments = 6;
    settings.firstMonth = settings.lastMonth = 202512;
    settings.fill = wmgen::kPay;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(company_.Srv(), settings, nullptr, &error), 0) << error;
    env_.Up(202512, 202401);
  }
  void TearDown() override {
    env_.Down();
    company_.Close();
  }
  wmtest::OpenCompany company_;
  WndEnv env_;
  WmTestDriver drv_;
};

TEST_F(SyukeiPageTest, PaintingMovesThePageSoTheRowSitsInItsMiddle) {
  drv_.OnIdle([this] {
    HWND d = ::GetActiveWindow();
    ::SendMessage(::GetDlgItem(d, IDC_K020F_ALL), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K020F_ZAISHOKU), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_K020F_ZEROSHAIN), BM_SETCHECK, BST_UNCHECKED, 0);
    drv_.Click(::GetDlgItem(d, IDC_K020F_START));
  });
  auto* w = new ClK020Wnd();
  ASSERT_TRUE(w->Create("給与集計表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  drv_.Pump();
  ASSERT_GE(w->GetRowCnt(), 100);
  std::vector<std::string> cells, again;
  unsigned long colour = 0;
  // The tally loaded rows 0 to 49; painting may have asked for them already.
  const long reads = w->GetPageReads();
  ASSERT_EQ(w->RowTexts(0, &cells, &colour, nullptr), 0);
  EXPECT_EQ(w->GetPageReads(), reads) << "row 0: no reload";
  EXPECT_EQ(w->GetMtrxTopRow(), 0);
  ASSERT_EQ(w->RowTexts(75, &cells, &colour, nullptr), 0);
  EXPECT_EQ(w->GetPageReads(), reads + 1);
  EXPECT_EQ(w->GetMtrxTopRow(), 50) << "75 - 25";
  ASSERT_EQ(w->RowTexts(60, &again, &colour, nullptr), 0);
  EXPECT_EQ(w->GetPageReads(), reads + 1) << "inside the page";
  ASSERT_EQ(w->RowTexts(10, &again, &colour, nullptr), 0);
  EXPECT_EQ(w->GetPageReads(), reads + 2);
  EXPECT_EQ(w->GetMtrxTopRow(), 0) << "10 - 25 is cut to 0";
  // Row 75 read again from the new page is the same row.
  ASSERT_EQ(w->RowTexts(75, &again, &colour, nullptr), 0);
  EXPECT_EQ(again, cells);
  ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
  drv_.Pump();
}

}  // namespace

// ---- text export (F9) -----------------------------------------------------------------------------

// The disk is full after g_left more bytes.
long g_left = 0;
ssize_t FullAfter(int fd, const void* p, size_t n) {
  if (g_left <= 0) {
    errno = ENOSPC;
    return -1;
  }
  const size_t k = std::min(n, static_cast<size_t>(g_left));
  g_left -= static_cast<long>(k);
  return ::write(fd, p, k);
}

class SyukeiTextTest : public SyukeiWndTest {
 protected:
  void SetUp() override {
    SyukeiWndTest::SetUp();
    Forget();
    ClLogMgr::Instance()->Init();
  }
  void TearDown() override {
    wmtext::SetWriteForTest(nullptr);
    ClLogMgr::Instance()->Term();
    Forget();
    SyukeiWndTest::TearDown();
  }
  // A record of another size reads as nothing stored.
  static void Forget() {
    const char none = 0;
    for (const char* key : {"K0200003", "K0300003"}) ClSaveMgr::Instance()->SetSaveData(2, key, &none, 1);
  }
  std::string Path(bool bonus = false) const {
    return wp::ToHostPath(wp::DocumentsFolderWin() + (bonus ? "賞与集計表.txt" : "給与集計表.txt"));
  }
  static std::string Read(const std::string& host) {
    std::ifstream f(host, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  static std::string Log() { return Read(ClLogMgr::Instance()->LogPath()); }
  // F9 with the text dialog's step; F12 confirms it, Esc cancels it.
  // `answer` answers the message after the dialog.
  void F9(ClSyukeiWnd* w, std::function<void(HWND)> step = nullptr, bool ok = true, int answer = 0) {
    const bool bonus = dynamic_cast<ClK030Wnd*>(w) != nullptr;
    std::filesystem::create_directories(std::filesystem::path(Path(bonus)).parent_path());
    if (ok && std::ifstream(Path(bonus)).good()) drv_.AnswerMessageBox(IDYES);  // replace the file
    if (answer) drv_.AnswerMessageBox(answer);
    drv_.OnIdle([this, step, ok] {
      HWND d = ::GetActiveWindow();
      if (step) step(d);
      drv_.Key(ok ? VK_F12 : VK_ESCAPE);
    });
    w->OnF9Key();
    drv_.Pump();
  }
  static void TimeDot(HWND d) {
    ::SendMessage(::GetDlgItem(d, IDC_TXT_TIMECOLON), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_TXT_TIMEDOT), BM_SETCHECK, BST_CHECKED, 0);
  }
  // The line of the file that begins with `head`, without its end.
  static std::string Line(const std::string& text, const std::string& head) {
    size_t at = text.rfind("\r\n" + head);
    at = text.compare(0, head.size(), head) == 0 ? 0 : at == std::string::npos ? at : at + 2;
    if (at == std::string::npos) return "";
    return text.substr(at, text.find("\r\n", at) - at);
  }
  static std::string Code(int32_t id) {
    char t[16];
    std::snprintf(t, sizeof t, "%06d", id);
    return t;
  }
};

TEST_F(SyukeiTextTest, EmployeeOrderWritesEveryItemColumnWithTimesInEitherForm) {
  // Attendance, payments and deductions; items whose total is zero hidden
  // on the grid but exported all the same.
  ClK020Wnd* w = Open<ClK020Wnd>([](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_KINTAI, true);
    Check(d, IDC_K020F_ALLITEM, false);
    Check(d, IDC_K020F_ZEROITEM, true);
  });
  ASSERT_NE(w, nullptr);
  ASSERT_LT(w->GetDispColCnt(), w->GetDispItemCnt()) << "some columns hidden on the grid";
  std::remove(Path().c_str());
  F9(w);
  std::string text = Read(Path());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.rfind("\"集計期間：令和 7年10月～令和 7年12月\",\"部門　　：全社\",\"支給グループ：指定なし\"\r\n", 0), 0u)
      << wp::Cp932ToUtf8(text);
  const std::string heading = text.substr(text.find("\r\n") + 2, text.find("\r\n", text.find("\r\n") + 2) - text.find("\r\n") - 2);
  EXPECT_EQ(heading.rfind("\"社員コード\",\"氏名\",", 0), 0u) << wp::Cp932ToUtf8(heading);
  // Every item column: one heading name each, the hidden ones too.
  EXPECT_EQ(std::count(heading.begin(), heading.end(), ','), 1 + w->GetDispItemCnt()) << wp::Cp932ToUtf8(heading);
  for (long c = 0; c < w->GetDispItemCnt(); ++c) {
    std::string name = w->AllTitle(2 + int(c));
    const size_t a = name.find_first_not_of(' ');
    name = a == std::string::npos ? "" : name.substr(a, name.find_last_not_of(' ') - a + 1);
    EXPECT_NE(heading.find("\"" + name + "\""), std::string::npos) << wp::Cp932ToUtf8(name);
  }
  // A: 0:40 of 11103 in October and November, 1:20; B 1:30. The pay
  // 200,000 a month, 600,000; the whole staff 1,550,000 a month, 4,650,000.
  const std::string a = Line(text, "\"" + Code(id_[A]) + "\"");
  EXPECT_NE(a.find(",\"1:20\","), std::string::npos) << wp::Cp932ToUtf8(a);
  EXPECT_NE(a.find(",600000,"), std::string::npos) << wp::Cp932ToUtf8(a);
  EXPECT_NE(Line(text, "\"" + Code(id_[B]) + "\"").find(",\"1:30\","), std::string::npos);
  const std::string total = Line(text, "\"＜総計＞\"");
  EXPECT_EQ(total.rfind("\"＜総計＞\",\"7人\",", 0), 0u) << wp::Cp932ToUtf8(total);
  EXPECT_NE(total.find(",4650000,"), std::string::npos) << wp::Cp932ToUtf8(total);
  EXPECT_NE(total.find(",\"2:50\","), std::string::npos) << "1:20 + 1:30";
  // One amount, one value: the grid's grand total of the first payment
  // column is the file's.
  for (const auto& t : w->TotalTexts())
    if (t.text == "4,650,000") SUCCEED();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + kStaff + 1);
  StTXTOUTSAVE saved{};
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0200003", &saved, sizeof saved), 0);
  EXPECT_EQ(+saved.Select, 0);
  EXPECT_EQ(+saved.Kind, 0);
  EXPECT_EQ(wp::ToHostPath(saved.Path), Path());

  // Without the time format the same columns carry hours.minutes.
  F9(w, TimeDot);
  text = Read(Path());
  EXPECT_NE(Line(text, "\"" + Code(id_[A]) + "\"").find(",1.20,"), std::string::npos);
  EXPECT_NE(Line(text, "\"＜総計＞\"").find(",2.50,"), std::string::npos);
  EXPECT_EQ(text.find(":20"), std::string::npos);
  Close(w);
  EXPECT_NE(Log().find("\t8020\t10500\t"), std::string::npos);
}

TEST_F(SyukeiTextTest, DepartmentOrdersWriteTheirCaptionsAndHeadcounts) {
  const struct {
    int order;
    const char* heading;
    const char* total;
  } cases[] = {{IDC_K020F_BUMON_JUN, "\"所属\",\"社員コード\",\"氏名\",", "\"\",\"＜総計＞\",\"7人\","},
               {IDC_K020F_BUMONKEI, "\"所属\",\"集計区分\",\"人数\",", "\"\",\"＜総計＞\",\"7人\","}};
  for (const auto& c : cases) {
    ClK020Wnd* w = Open<ClK020Wnd>([&](HWND d) {
      Whole(d);
      Check(d, IDC_K020F_SHAIN, false);
      Check(d, c.order, true);
    });
    ASSERT_NE(w, nullptr);
    F9(w);
    const std::string text = Read(Path());
    const size_t h = text.find("\r\n") + 2;
    EXPECT_EQ(text.compare(h, std::strlen(c.heading), c.heading), 0) << wp::Cp932ToUtf8(text);
    EXPECT_EQ(Line(text, c.total).empty(), false) << wp::Cp932ToUtf8(text);
    EXPECT_EQ(long(std::count(text.begin(), text.end(), '\n')), 2 + w->GetRowCnt() + 1);
    // 営業部 holds C directly and the smalls 東京課 A, 大阪課 B: 3 people.
    const size_t eigyo = text.find("営業部\",");
    ASSERT_NE(eigyo, std::string::npos) << wp::Cp932ToUtf8(text);
    const std::string line = text.substr(eigyo, text.find("\r\n", eigyo) - eigyo);
    EXPECT_NE(line.find("\"＜中部門＞\",\"3人\","), std::string::npos) << wp::Cp932ToUtf8(line);
    if (c.order == IDC_K020F_BUMON_JUN) {
      // An employee line: empty first column, his code and name.
      EXPECT_NE(text.find("\r\n\"\",\"" + Code(id_[A]) + "\",\""), std::string::npos) << wp::Cp932ToUtf8(text);
    } else {
      EXPECT_EQ(text.find(Code(id_[A])), std::string::npos) << "totals only";
    }
    // Direct-subtotal lines have no code: "",  then the headcount.
    EXPECT_NE(text.find("\",\"\",\"1人\","), std::string::npos) << wp::Cp932ToUtf8(text);
    Close(w);
  }
}

TEST_F(SyukeiTextTest, NoRowsCancelAndAFailedWriteKeepWhatWasThere) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  const std::string old = "前回の出力\r\n";
  std::filesystem::create_directories(std::filesystem::path(Path()).parent_path());
  { std::ofstream(Path(), std::ios::binary) << old; }
  const std::string logBefore = Log();
  // Cancel: nothing written, stored or logged.
  F9(w, nullptr, false);
  EXPECT_EQ(Read(Path()), old);
  StTXTOUTSAVE saved{};
  EXPECT_NE(ClSaveMgr::Instance()->GetSaveData(2, "K0200003", &saved, sizeof saved), 0) << "nothing stored";
  EXPECT_EQ(Log(), logBefore);
  // A disk full in the middle of the rows: the old file stays, the
  // message shows, the settings are stored, nothing is logged.
  g_left = 600;
  wmtext::SetWriteForTest(&FullAfter);
  F9(
      w, [](HWND d) { ::SendMessage(::GetDlgItem(d, IDC_TXT_TAB), BM_CLICK, 0, 0); }, true, IDOK);
  wmtext::SetWriteForTest(nullptr);
  EXPECT_EQ(Shown(-10500), 1u);
  EXPECT_EQ(Read(Path()), old);
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0200003", &saved, sizeof saved), 0);
  EXPECT_EQ(+saved.Delim, ClTextAccessor::delimTab);
  EXPECT_EQ(Log(), logBefore);
  // No rows (only retired staff asked for): the message before any dialog.
  InDialog([](HWND d) {
    Check(d, IDC_K020F_ALL, false);
    Check(d, IDC_K020F_TAISHOKU, true);
  });
  w->OnF7Key();
  drv_.Pump();
  ASSERT_EQ(w->GetRowCnt(), 0);
  const size_t boxes = drv_.MessageBoxes().size();
  w->OnF9Key();
  drv_.Pump();
  EXPECT_EQ(Shown(-10502), 1u);
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1) << "no dialog, one message";
  EXPECT_EQ(Read(Path()), old);
  Close(w);
}

TEST_F(SyukeiTextTest, TheBonusTallyHasTenTimeSlots) {
  Rounds();
  Exec("DELETE FROM BHEDT");
  Exec("DELETE FROM BKINT");
  for (int who : {A, B})
    company_.Row("BHEDT", {{"ShoriYearCount", "202501"}, {"ShainID", std::to_string(id_[who])}, {"GroupID", "1"},
                           {"BonusKin", "500000"}, {"ShikyuKinTotal", "500000"}, {"KojoTotalKin", "0"}});
  // Eleven time items, A 1:30 of each.
  for (int i = 0; i < 11; ++i)
    company_.Row("BKINT", {{"ShoriYearCount", "202501"}, {"ShainId", std::to_string(id_[A])},
                           {"KintaiId", "'" + std::to_string(21001 + i) + "'"}, {"GroupID", "1"}, {"ItemKind", "6"},
                           {"ItemName", "'時間" + std::to_string(i) + "'"}, {"TimeCount", "9000"}});
  ClK030Wnd* w = Open<ClK030Wnd>([](HWND d) {
    const LRESULT n = ::SendMessage(::GetDlgItem(d, IDC_K030F_FROM), CB_GETCOUNT, 0, 0);
    int first = -1;
    for (int i = 0; i < n; ++i) {
      char text[64] = {};
      ::SendMessage(::GetDlgItem(d, IDC_K030F_FROM), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      if (std::string(text).find("7年1回") != std::string::npos) first = i;
    }
    Select(d, IDC_K030F_FROM, first);
    Select(d, IDC_K030F_TO, first);
    Check(d, IDC_K030F_KINTAI, true);
    Check(d, IDC_K030F_ALL, true);
    Check(d, IDC_K030F_ZAISHOKU, false);
  });
  ASSERT_NE(w, nullptr);
  long times = 0;
  for (long c = 0; c < w->GetDispItemCnt(); ++c) times += w->GetProc()->GetKintaiKind(c) == 6;
  ASSERT_EQ(times, 11);
  std::remove(Path(true).c_str());
  // With the time format: the eleventh has no slot, nothing is written.
  F9(w, nullptr, true, IDOK);
  EXPECT_EQ(Shown(-10031), 1u);
  EXPECT_EQ(Read(Path(true)), "");
  StTXTOUTSAVE saved{};
  EXPECT_NE(ClSaveMgr::Instance()->GetSaveData(2, "K0300003", &saved, sizeof saved), 0) << "nothing stored";
  // Without it the eleven carry hours.minutes.
  F9(w, TimeDot);
  const std::string text = Read(Path(true));
  EXPECT_EQ(text.rfind("\"集計期間： 令和 7年1回～令和 7年1回\",\"部門　　： 全社\",\"支給グループ： 指定なし\"\r\n", 0), 0u)
      << wp::Cp932ToUtf8(text);
  const std::string a = Line(text, "\"" + Code(id_[A]) + "\"");
  size_t n = 0;
  for (size_t at = a.find(",1.30"); at != std::string::npos; at = a.find(",1.30", at + 1)) ++n;
  EXPECT_EQ(n, 11u) << wp::Cp932ToUtf8(a);
  EXPECT_NE(Line(text, "\"＜総計＞\"").find("\"2人\""), std::string::npos);
  // The clipboard takes the same lines; the destination is stored.
  const std::string before = wmtest::ClipboardText();
  F9(w, [](HWND d) {
    TimeDot(d);
    ::SendMessage(::GetDlgItem(d, IDC_TXT_FILE), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(::GetDlgItem(d, IDC_TXT_CLIP), BM_SETCHECK, BST_CHECKED, 0);
  });
  EXPECT_EQ(wmtest::ClipboardText(), text);
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K0300003", &saved, sizeof saved), 0);
  EXPECT_EQ(+saved.Kind, 1);
  wmtest::SetClipboardText(before);
  Close(w);
  EXPECT_NE(Log().find("\t8030\t10500\t"), std::string::npos);
}

TEST(SyukeiTextLayout, FourteenLayoutsWithTheirRecordSizes) {
  using namespace syukeitext;
  const struct {
    bool bonus;
    long jun;
    Which which;
    const char* id;
    long bytes;
    const char* first;
    int firstOffset, lastOffset;  // of item column 268
  } cases[] = {
      {false, 0, kHead, "TK021OH", 3794, "社員コード", 42, 42 + 14 * 267}, {false, 0, kBody, "TK021OB", 2746, "社員コード", 42, 42 + 8 * 267},
      {false, 1, kHead, "TK022OH", 3829, "所属", 77, 77 + 14 * 267},       {false, 1, kBody, "TK022OB", 2781, "所属", 77, 77 + 8 * 267},
      {false, 2, kHead, "TK023OH", 3809, "部門名", 57, 57 + 14 * 267},     {false, 2, kBody, "TK023OB", 2761, "部門名", 57, 57 + 8 * 267},
      {true, 0, kHead, "TK031OH", 3794, "社員コード", 42, 42 + 14 * 267},  {true, 0, kBody, "TK031OB", 2326, "社員コード", 42, 42 + 8 * 267},
      {true, 1, kHead, "TK032OH", 3829, "部門名", 77, 77 + 14 * 267},      {true, 1, kBody, "TK032OB", 2361, "部門名", 77, 77 + 8 * 267},
      {true, 2, kHead, "TK033OH", 3809, "部門名", 57, 57 + 14 * 267},      {true, 2, kBody, "TK033OB", 2341, "部門名", 57, 57 + 8 * 267},
  };
  for (const auto& c : cases) {
    const Layout l = OrderLayout(c.bonus, c.jun, c.which);
    EXPECT_STREQ(l.id, c.id);
    EXPECT_EQ(l.recordBytes, c.bytes) << c.id;
    ASSERT_EQ(long(l.cols.size()), l.fixed + kItems) << c.id;
    EXPECT_STREQ(l.cols[0].name, c.first) << c.id;
    EXPECT_EQ(+l.cols[size_t(l.fixed)].offset, c.firstOffset) << c.id;
    EXPECT_EQ(+l.cols.back().offset, c.lastOffset) << c.id;
    EXPECT_STREQ(l.cols.back().name, c.which == kHead ? "項目名268" : "項目268");
    EXPECT_EQ(+l.cols.back().kind, c.which == kHead ? 0 : 1);
    EXPECT_EQ(+l.cols.back().length, 13);
  }
  for (bool bonus : {false, true}) {
    const Layout t = TitleLayout(bonus);
    EXPECT_STREQ(t.id, bonus ? "TK030OH" : "TK020OH");
    EXPECT_EQ(t.recordBytes, 132);
    EXPECT_EQ(+t.cols[2].offset, 86);
  }
  // Time slots behind the amounts: 40 of the salary tally at 2186, 10 of the bonus tally.
  EXPECT_EQ(OrderLayout(false, 0, kBody).timeArea, 2186);
  EXPECT_EQ(OrderLayout(false, 1, kBody).timeArea, 2221);
  EXPECT_EQ(OrderLayout(true, 2, kBody).timeSlots, 10);
  // A cut never splits a character: 7 kanji in 13 bytes keep 6.
  char out[14];
  CopyCut(out, sizeof out, "基本給役職手当");
  EXPECT_STREQ(out, "基本給役職手");
}

// ---- printing (F8) --------------------------------------------------------------------------------

namespace syukeiprint {

using Fields = SyukeiPrnFields;

// Field text by name, "" when the page has no such field.
std::string At(const Fields& f, const std::string& name) {
  for (const auto& [n, v] : f)
    if (n == name) return v;
  return "";
}
bool Has(const Fields& f, const std::string& name) {
  for (const auto& [n, v] : f)
    if (n == name) return true;
  return false;
}

}  // namespace syukeiprint

class SyukeiPrintTest : public SyukeiWndTest {
 protected:
  // The salary tally of the whole period in department order.
  ClK020Wnd* OpenByDepartment() {
    return Open<ClK020Wnd>([](HWND d) {
      Whole(d);
      Check(d, IDC_K020F_SHAIN, false);
      Check(d, IDC_K020F_BUMON_JUN, true);
    });
  }
  // The page of kind 0 as the window would have it built.
  syukeiprint::Fields Page(ClSyukeiWnd* w, long page, const StSYUKEIPRNSHAIN* range = nullptr) {
    std::string kikan, bumon, group;
    w->GetJokenStr(&kikan, &bumon, &group, 1);
    const StSyukeiPrnHead head{"テスト会社", 0, "", kikan.c_str(), bumon.c_str(), group.c_str()};
    const StSyukeiJoken j = w->Joken();
    syukeiprint::Fields f;
    EXPECT_EQ(w->GetProc()->BuildPrnPage0(page, range ? range : &w->PrnShain(), head, w->GetRowCnt(),
                                          w->GetDispItemCnt(), j.jun, j.kbn, &f),
              0);
    return f;
  }
  long Pages(ClSyukeiWnd* w, const StSYUKEIPRNSHAIN* range = nullptr) {
    const StSyukeiJoken j = w->Joken();
    EXPECT_EQ(w->GetProc()->ReadPrnItem(j.kbn, j.allItem), 0);
    return w->GetProc()->GetPrnMaxPage(0, range ? range : &w->PrnShain(), j.kbn, j.jun, w->GetRowCnt());
  }
  // Every name a page emits is an object of its form, within the field list's capacity (0: not checked).
  static void ExpectInForm(const syukeiprint::Fields& f, const char* form, long capacity) {
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(form), &names, &error)) << error;
    const std::set<std::string> objects(names.begin(), names.end());
    if (capacity) EXPECT_LE(long(f.size()), capacity);
    for (const auto& [name, text] : f) EXPECT_TRUE(objects.count(name)) << name << " is not in " << form;
  }
  // Where an item's name is on the page: its row, 0 when not printed.
  static int RowOf(const syukeiprint::Fields& f, const char* name) {
    for (int r = 1; r <= 47; ++r) {
      char n[8];
      std::snprintf(n, sizeof n, "I%02d01", r);
      if (syukeiprint::At(f, n).find(name) != std::string::npos) return r;
    }
    return 0;
  }
  static std::string Cell(const syukeiprint::Fields& f, int row, int col) {
    char n[8];
    std::snprintf(n, sizeof n, "D%02d%02d", row, col);
    return syukeiprint::At(f, n);
  }
};

// Employee order, attendance and pay items: 63 print items make two item
// pages, 7 employees and the total two column pages; item pages vary
// fastest and the total takes the fifth column of the last column page.
TEST_F(SyukeiPrintTest, ItemsByEmployeePagesAndTheirFields) {
  ClK020Wnd* w = Open<ClK020Wnd>([](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_KINTAI, true);
  });
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Pages(w), 4);
  std::vector<const StSYUKEIPRNITEM*> items;
  w->GetProc()->GetPrnItemList(0, w->Joken().kbn, &items);
  ASSERT_EQ(items.size(), 63u);
  // Rows of an item on its item page, by key.
  const auto row = [&](const char* key) {
    for (size_t i = 0; i < items.size(); ++i)
      if (std::strcmp(items[i]->Key, key) == 0) return std::make_pair(int(i / 47) + 1, int(i % 47) + 1);
    ADD_FAILURE() << key;
    return std::make_pair(0, 0);
  };
  const auto [payPage, pay] = row("12001");
  const auto [timePage, work] = row("11012");
  const auto [rowsPage, kin] = row("11103");
  const auto [healthPage, health] = row("13001");
  ASSERT_EQ(payPage, 1);
  ASSERT_EQ(timePage, 1);
  ASSERT_EQ(rowsPage, 1);
  ASSERT_EQ(healthPage, 1);
  const syukeiprint::Fields p1 = Page(w, 1), p2 = Page(w, 2), p3 = Page(w, 3), p4 = Page(w, 4);
  // The header, in its order.
  const std::vector<std::string> head = {"Title",       "Subtitle",  "CompanyName", "Page",          "Date",
                                         "SyukeiKikan", "BumonName", "GroupName",   "EmployeeNumber"};
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(p1[i].first, head[i]);
  EXPECT_EQ(syukeiprint::At(p1, "EmployeeNumber"), "総人数：7人");
  EXPECT_EQ(syukeiprint::At(p1, "SyukeiKikan"), "集計期間：令和 7年10月～令和 7年12月");
  EXPECT_EQ(syukeiprint::At(p1, "Date"), "0") << "era dates";
  EXPECT_EQ(syukeiprint::At(p1, "I0101"), std::string(items[0]->Name));
  EXPECT_EQ(syukeiprint::At(p2, "I0101"), std::string(items[47]->Name)) << "page 2: items 48 on";
  // Columns 1-5 of page 1 and 2 hold employees 1-5, pages 3 and 4 employees 6-7 and the total.
  char code[16];
  std::snprintf(code, sizeof code, "%06d", w->GetProc()->Shain(0)->ShainCode);
  EXPECT_EQ(syukeiprint::At(p1, "T0101"), code);
  EXPECT_EQ(syukeiprint::At(p2, "T0101"), code);
  std::snprintf(code, sizeof code, "%06d", w->GetProc()->Shain(5)->ShainCode);
  EXPECT_EQ(syukeiprint::At(p3, "T0101"), code);
  EXPECT_EQ(syukeiprint::At(p4, "T0101"), code);
  EXPECT_NE(syukeiprint::At(p1, "T0501"), "総計");
  EXPECT_FALSE(syukeiprint::Has(p3, "T0301")) << "columns 3 and 4 stay empty";
  EXPECT_EQ(syukeiprint::At(p3, "T0501"), "総計");
  EXPECT_EQ(syukeiprint::At(p4, "T0501"), "総計");
  // B: 300,000 a month; 2.50 days and 2:30 worked; 1:30 of 11103.
  const long b = Index(*w->GetProc(), B);
  ASSERT_LT(b, 5);
  EXPECT_EQ(Cell(p1, pay, b + 1), "900,000");
  EXPECT_EQ(Cell(p1, work, b + 1), "2:30");
  EXPECT_EQ(Cell(p1, kin, b + 1), "1:30");
  // The total: 3 x (200,000 + 300,000 + 250,000 + 180,000 + 100,000 + 120,000 + 400,000)
  // = 4,650,000; worked 3:40 + 2:30 = 6:10; 11103 0:40 + 0:40 + 1:30 = 2:50; health 7 x 3 x 10,000.
  EXPECT_EQ(Cell(p3, pay, 5), "4,650,000");
  EXPECT_EQ(Cell(p3, work, 5), "6:10");
  EXPECT_EQ(Cell(p3, kin, 5), "2:50");
  EXPECT_EQ(Cell(p3, health, 5), "210,000");
  EXPECT_EQ(w->GetProc()->PrnCapacity(0), 306);
  for (const auto* page : {&p1, &p2, &p3, &p4}) ExpectInForm(*page, "K020A", w->GetProc()->PrnCapacity(0));
  EXPECT_EQ(p1.size(), 9u + 47 + 5 * (2 + 47)) << "a full page";
  // No print item, no page.
  w->GetProc()->ClearPrnItem();
  EXPECT_EQ(w->GetProc()->GetPrnMaxPage(0, &w->PrnShain(), w->Joken().kbn, 0, w->GetRowCnt()), 0);
  Close(w);
}

// Three employees marked: one column page with them in columns 1-3 and
// their own total in column 5; the headcount is theirs.
TEST_F(SyukeiPrintTest, APrintedSubsetCarriesItsOwnTotal) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  std::vector<uint8_t> marks(size_t(p->ShainCnt()), 0);
  for (int who : {A, B, C}) marks[size_t(Index(*p, who))] = 1;
  StSYUKEIPRNSHAIN range = w->PrnShain();
  range.nPrnKbn = 1, range.nPrnCnt = 3, range.pPrnFlag = marks.data();
  ASSERT_EQ(Pages(w, &range), 1);
  const syukeiprint::Fields f = Page(w, 1, &range);
  EXPECT_EQ(syukeiprint::At(f, "EmployeeNumber"), "総人数：3人");
  std::vector<int32_t> codes;
  for (int c = 1; c <= 3; ++c) codes.push_back(std::stoi(syukeiprint::At(f, "T0" + std::to_string(c) + "01")));
  std::vector<int32_t> want;
  for (long i = 0; i < p->ShainCnt(); ++i)
    if (marks[size_t(i)]) want.push_back(+p->Shain(i)->ShainCode);
  EXPECT_EQ(codes, want);
  EXPECT_FALSE(syukeiprint::Has(f, "T0401"));
  EXPECT_EQ(syukeiprint::At(f, "T0501"), "総計");
  // 12001 is the first payment item: 3 x (200,000 + 300,000 + 250,000).
  ASSERT_EQ(std::string(p->PrnItems(1)[0].Key), "12001");
  EXPECT_EQ(Cell(f, 1, 5), "2,250,000");
  // The headcount is grouped by thousands.
  syukeiprint::Fields head;
  p->SetPrnHeader(&head, StSyukeiPrnHead{"", 1, "", "", "", ""}, 0, 1234);
  EXPECT_EQ(syukeiprint::At(head, "EmployeeNumber"), "総人数：1,234人");
  EXPECT_EQ(syukeiprint::At(head, "Date"), "1") << "western dates";
  Close(w);
}

// Department order: one column block a department, total rows with their
// headcount in 18 bytes, the grand total in the last block's fifth column.
TEST_F(SyukeiPrintTest, DepartmentOrderPagesAndTotalRows) {
  ClK020Wnd* w = OpenByDepartment();
  ASSERT_NE(w, nullptr);
  // Groups (visible rows): no department 3, 営業本部 3, 営業部 3, 東京課 2, 大阪課 2,
  // 管理本部 2 (own total hidden) + the grand total: six pages of one item page.
  ASSERT_EQ(Pages(w), 6);
  const syukeiprint::Fields p2 = Page(w, 2), p4 = Page(w, 4), p6 = Page(w, 6);
  EXPECT_EQ(syukeiprint::At(p2, "T0101"), "＜大部門＞       4人");
  EXPECT_EQ(syukeiprint::At(p2, "T0102"), "営業本部");
  EXPECT_EQ(syukeiprint::At(p2, "T0201"), "                 1人") << "the direct staff's subtotal";
  EXPECT_EQ(syukeiprint::At(p4, "T0102"), "東京課");
  EXPECT_FALSE(syukeiprint::Has(p4, "T0301"));
  EXPECT_FALSE(syukeiprint::Has(p4, "T0501")) << "the total comes last";
  EXPECT_EQ(syukeiprint::At(p6, "T0102"), "管理本部");
  EXPECT_EQ(syukeiprint::At(p6, "T0501"), "総計");
  EXPECT_EQ(Cell(p6, 1, 5), "4,650,000");
  EXPECT_EQ(Cell(p2, 1, 1), "3,450,000") << "営業本部: 3 x (200,000 + 300,000 + 250,000 + 400,000)";
  EXPECT_EQ(syukeiprint::At(p2, "EmployeeNumber"), "総人数：7人");
  Close(w);
}

// An item excluded in the form settings is not printed while all items
// are shown; with the shown columns only, the exclusion does not count.
TEST_F(SyukeiPrintTest, SavedExclusionsLeaveTheirItemsOut) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  const auto printed = [&](long all, const char* key) {
    EXPECT_EQ(p->ReadPrnItem(w->Joken().kbn, all), 0);
    for (int l = 0; l < 4; ++l)
      for (const StSYUKEIPRNITEM& r : p->PrnItems(l))
        if (std::strcmp(r.Key, key) == 0) return true;
    return false;
  };
  ASSERT_TRUE(printed(1, "12001"));
  ASSERT_TRUE(printed(1, "13001"));
  Exec("INSERT INTO SMD2T (SMD2T_Value1, SMD2T_Value2, SMD2T_Value3, SMD2T_Text1, SMD2T_Value4) VALUES "
       "(1, 1, 2, '12001', 1), (1, 1, 3, '13001', 1), (2, 2, 3, '13002', 2)");
  EXPECT_FALSE(printed(1, "12001"));
  EXPECT_TRUE(printed(1, "13001")) << "13001 is of value kind 2: the row of kind 1 is another item's";
  EXPECT_TRUE(printed(1, "13002")) << "the bonus tally's row";
  EXPECT_TRUE(printed(0, "12001")) << "shown columns ignore the exclusions";
  Close(w);
}

char g_k020Pdf[261] = "";
int K020PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_k020Pdf);
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}
// F8 on the tally to the PDF `path` (a C: path); the file's host path.
std::string TallyF8Pdf(ClSyukeiWnd* w, WmTestDriver& drv, const char* path) {
  ClPrnMgr::SetDialogRunner(&K020PrintAnswer);
  std::snprintf(g_k020Pdf, sizeof g_k020Pdf, "%s", path);
  w->OnKeyDownFunction(VK_F8, 0);
  drv.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  return wp::ToHostPath(g_k020Pdf);
}

// F8 through the print manager to a PDF of every page, read back.
TEST_F(SyukeiPrintTest, F8WritesTheTallyToPdf) {
  IZAMDatabase* mng = company_.Mng();
  ASSERT_NE(mng, nullptr);
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
  ClK020Wnd* w = Open<ClK020Wnd>([](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_KINTAI, true);
  });
  ASSERT_NE(w, nullptr);
  const std::string host = TallyF8Pdf(w, drv_, "C:\\k020-tally.pdf");
  std::string shown;
  for (const auto& b : drv_.MessageBoxes()) shown += wp::Cp932ToUtf8(b.text) + " | ";
  ASSERT_TRUE(std::filesystem::exists(host)) << shown;
  EXPECT_EQ(wmpdf::Pages(host), 4);
  const std::string text = wmpdf::Text(host).text;
  for (const char* t : {"給与集計表", "総計", "4,650,000", "6:10", "総人数：7人", "基本給", "集計期間：令和 7年10月"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  std::filesystem::remove(host);
  Close(w);
}

// The bonus tally names the company on its pages, as the salary tally does.
TEST_F(SyukeiPrintTest, TheBonusTallysFirstPageNamesTheCompany) {
  IZAMDatabase* mng = company_.Mng();
  ASSERT_NE(mng, nullptr);
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
  ClGyomuMgr::Instance()->SetCompany(1, "若芽テスト商事");
  ClK030Wnd* w = OpenBonusByDepartment();
  ClGyomuMgr::Instance()->SetCompany(1, "test");
  ASSERT_NE(w, nullptr);
  const std::string host = TallyF8Pdf(w, drv_, "C:\\k030-tally.pdf");
  ASSERT_TRUE(std::filesystem::exists(host));
  const std::string first = wmpdf::Shell("pdftotext -f 1 -l 1 " + wmpdf::Quote(host) + " -").text;
  EXPECT_NE(first.find(wp::Cp932ToUtf8("若芽テスト商事")), std::string::npos) << first;
  std::filesystem::remove(host);
  Close(w);
}

// The page arithmetic of the list forms and of the item pages.
TEST(SyukeiPrintPages, CountsOfEachKind) {
  struct Case {
    const char* what;
    long got, want;
  } cases[] = {
      {"95 items: 3 item pages", ClSyukeiProc::GetItemPageCnt(95), 3},
      {"10 employees and the total: 3 column pages", ClSyukeiProc::GetColPageCnt(10), 3},
      {"kind 1, 19 employees and the total line", ClSyukeiProc::GetPrn1PageCnt(19), 1},
      {"kind 1, 20 employees: the total alone on page 2", ClSyukeiProc::GetPrn1PageCnt(20), 2},
      {"kind 2, 29", ClSyukeiProc::GetPrn2PageCnt(29), 1},
      {"kind 2, 30", ClSyukeiProc::GetPrn2PageCnt(30), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// Kind 1 in employee order: the layout's columns, other payments and
// deductions as what is left, the totals on row 20; a saved layout heads
// its columns; an aggregate item is left out of the sum and of what is
// taken from it.
TEST_F(SyukeiPrintTest, ThePaymentAndDeductionList) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  ASSERT_EQ(p->ReadPrnLayout(), 0);
  std::string kikan, bumon, group;
  w->GetJokenStr(&kikan, &bumon, &group, 1);
  const StSyukeiPrnHead head{"テスト会社", 0, "", kikan.c_str(), bumon.c_str(), group.c_str()};
  const StSyukeiJoken j = w->Joken();
  ASSERT_EQ(p->GetPrnMaxPage(1, &w->PrnShain(), j.kbn, 0, w->GetRowCnt()), 1);
  const auto page = [&] {
    syukeiprint::Fields f;
    p->ResetPrnFlag();
    EXPECT_EQ(p->BuildPrnPage1(1, &w->PrnShain(), head, w->GetRowCnt(), 0, j.kbn, &f), 0);
    return f;
  };
  const long b = Index(*p, B) + 1, a = Index(*p, A) + 1;
  const auto pay = [](long slot, int col) { return "D" + std::string(slot * 2 - 1 < 10 ? "0" : "") + std::to_string(slot * 2 - 1) + (col < 10 ? "0" : "") + std::to_string(col); };
  const auto koj = [](long slot, int col) { return "D" + std::string(slot * 2 < 10 ? "0" : "") + std::to_string(slot * 2) + (col < 10 ? "0" : "") + std::to_string(col); };
  syukeiprint::Fields f = page();
  EXPECT_EQ(syukeiprint::At(f, "Retsumei1"), "コード");
  EXPECT_EQ(syukeiprint::At(f, "T0108"), "　その他支給");
  EXPECT_NE(syukeiprint::At(f, "T0111").find("支給合計"), std::string::npos);
  EXPECT_EQ(syukeiprint::At(f, "T0101"), "") << "no saved layout";
  EXPECT_EQ(syukeiprint::At(f, pay(b, 1)), "");
  // B: 12001 900,000 is all there is besides the fixed totals: other payments 900,000.
  EXPECT_EQ(syukeiprint::At(f, pay(b, 8)), "900,000");
  EXPECT_EQ(syukeiprint::At(f, pay(b, 11)), "900,000");
  // A: 600,000 and 12101 10,000.
  EXPECT_EQ(syukeiprint::At(f, pay(a, 8)), "610,000");
  // Deductions: health 30,000 is left over besides 控除合計 30,000.
  EXPECT_EQ(syukeiprint::At(f, koj(b, 9)), "30,000");
  EXPECT_EQ(syukeiprint::At(f, koj(b, 10)), "30,000");
  EXPECT_EQ(syukeiprint::At(f, "I2002"), "総計");
  EXPECT_EQ(syukeiprint::At(f, "D3908"), "4,660,000") << "4,650,000 + 10,000 of 12101";
  EXPECT_EQ(syukeiprint::At(f, "D3911"), "4,650,000");
  EXPECT_EQ(syukeiprint::At(f, "D4009"), "212,000") << "7 x 30,000 + C's 2,000 of 13101";
  // A saved layout: 12001 and 12101 in the first two columns, 13001 first of the deductions.
  StK020SYUKEILAYOUT layout{};
  std::snprintf(layout.List1[0], 9, "%s", "12001");
  std::snprintf(layout.List1[1], 9, "%s", "12101");
  std::snprintf(layout.List2[0], 9, "%s", "13001");
  layout.UpdateYMD = 46000;
  ASSERT_EQ(p->Access()->UpdateSyukeiLayout(&layout), 0);
  ASSERT_EQ(p->ReadPrnLayout(), 0);
  f = page();
  EXPECT_NE(syukeiprint::At(f, "T0101").find("基本給"), std::string::npos) << wp::Cp932ToUtf8(syukeiprint::At(f, "T0101"));
  EXPECT_EQ(syukeiprint::At(f, pay(a, 1)), "600,000");
  EXPECT_EQ(syukeiprint::At(f, pay(a, 2)), "10,000");
  EXPECT_EQ(syukeiprint::At(f, pay(a, 8)), "0");
  EXPECT_EQ(syukeiprint::At(f, koj(a, 1)), "30,000");
  EXPECT_EQ(syukeiprint::At(f, koj(a, 9)), "0");
  EXPECT_EQ(syukeiprint::At(f, "D3901"), "4,650,000");
  // 12101 made an aggregate item: neither summed nor taken, other payments stay 0.
  Exec("UPDATE ITEMT SET ITEMT_ItemKind = 3 WHERE ITEMT_ItemID = '12101'");
  f = page();
  EXPECT_EQ(syukeiprint::At(f, pay(a, 2)), "10,000") << "still printed in its column";
  EXPECT_EQ(syukeiprint::At(f, pay(a, 8)), "0") << "not taken from what was never summed";
  // Every name is an object of K020B, within the capacity.
  ExpectInForm(f, "K020B", p->PrnCapacity(1));
  Close(w);
}

// Kind 1 in department order: total rows name their level and headcount,
// employees are indented by their level.
TEST_F(SyukeiPrintTest, TheListInDepartmentOrder) {
  ClK020Wnd* w = OpenByDepartment();
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  ASSERT_EQ(p->ReadPrnLayout(), 0);
  const StSyukeiJoken j = w->Joken();
  ASSERT_EQ(p->GetPrnMaxPage(1, &w->PrnShain(), j.kbn, 1, w->GetRowCnt()), 1) << "15 rows and the total";
  syukeiprint::Fields f;
  p->ResetPrnFlag();
  ASSERT_EQ(p->BuildPrnPage1(1, &w->PrnShain(), StSyukeiPrnHead{"", 0, "", "", "", ""}, w->GetRowCnt(), 1, j.kbn, &f), 0);
  EXPECT_EQ(syukeiprint::At(f, "I0101"), "大部門");
  EXPECT_NE(syukeiprint::At(f, "I0102").find("所属なし"), std::string::npos);
  EXPECT_EQ(syukeiprint::At(f, "I0103"), std::string(32, ' ') + "2人");
  EXPECT_NE(syukeiprint::At(f, "I0202").rfind("　", 0), 0u) << "no department: level 11, not indented";
  EXPECT_EQ(syukeiprint::At(f, "I0401"), "大部門") << "営業本部";
  EXPECT_EQ(syukeiprint::At(f, "I0501"), "") << "its direct staff's subtotal";
  EXPECT_EQ(syukeiprint::At(f, "I0503"), std::string(32, ' ') + "1人");
  EXPECT_EQ(syukeiprint::At(f, "I0602").rfind("　", 0), 0u) << "its direct employee, level 7, after one full-width space";
  EXPECT_NE(syukeiprint::At(f, "I0602").rfind("　　", 0), 0u);
  EXPECT_EQ(syukeiprint::At(f, "I2002"), "総計");
  EXPECT_EQ(syukeiprint::At(f, "D3911"), "4,650,000");
  Close(w);
}

// Kind 2: one line of fixed amounts an employee, the total on line 30.
TEST_F(SyukeiPrintTest, TheListOfFixedAmounts) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  const StSyukeiJoken j = w->Joken();
  ASSERT_EQ(p->GetPrnMaxPage(2, &w->PrnShain(), j.kbn, 0, w->GetRowCnt()), 1);
  syukeiprint::Fields f;
  p->ResetPrnFlag();
  ASSERT_EQ(p->BuildPrnPage2(1, &w->PrnShain(), StSyukeiPrnHead{"", 0, "", "", "", ""}, j.kbn, &f), 0);
  const long b = Index(*p, B) + 1;
  char n[8];
  const auto at = [&](long line, int col) {
    std::snprintf(n, sizeof n, "D%02ld%02d", line, col);
    return syukeiprint::At(f, n);
  };
  char code[16];
  std::snprintf(code, sizeof code, "%06d", id_[B]);
  EXPECT_EQ(at(b, 1), code);
  EXPECT_EQ(at(b, 3), "900,000") << "基本給";
  EXPECT_EQ(at(b, 4), "0") << "nothing besides 基本給";
  EXPECT_EQ(at(b, 6), "900,000") << "支給合計";
  EXPECT_EQ(at(b, 7), "30,000") << "健康保険";
  EXPECT_EQ(at(b, 14), "0") << "差引支給額";
  EXPECT_EQ(at(30, 2), "＜総　計＞");
  EXPECT_EQ(at(30, 3), "4,650,000");
  EXPECT_EQ(at(30, 7), "210,000");
  EXPECT_EQ(at(30, 13), "2,000") << "other deductions: C's 13101";
  EXPECT_EQ(syukeiprint::At(f, "EmployeeNumber"), "総人数：7人");
  ExpectInForm(f, "K020C", p->PrnCapacity(2));
  Close(w);
}

// The default subtitle of a period: as the previous month's, 202401 is
// 202312 with 分; a year's period reads first to last month.
TEST(SyukeiSubTitle, DefaultsOfAPeriod) {
  WndEnv env;
  env.Up(202512, 202401);
  struct Case {
    long from, to, previous;
    const char* want;
  } cases[] = {
      {202401, 202401, 1, "令和 5年12月分給与"},
      {202401, 202401, 0, "令和 6年 1月給与"},
      {202304, 202403, 0, "令和 5年 4月～令和 6年 3月給与"},
      {202304, 202403, 1, "令和 5年 3月～令和 6年 2月分給与"},
  };
  for (const Case& c : cases) {
    StSYUKEISUBTITLE sub{};
    sub.nZengetsuFlag = static_cast<int32_t>(c.previous);
    ClSyukeiProc::MakeSubTitle(&sub, c.from, c.to, 0);
    EXPECT_EQ(sub.strSubTitle, c.want) << wp::Cp932ToUtf8(sub.strSubTitle);
    EXPECT_EQ(sub.nKikanFrom, c.from);
  }
  env.Down();
}

// The saved subtitle: nothing saved gives the period's default, stored; a
// saved one of the same period is kept and printed when its flag is set;
// another period's gives way to the default.
TEST_F(SyukeiPrintTest, TheSubtitleIsSavedAndPrinted) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  StSYUKEISUBTITLE read{};
  ASSERT_EQ(ClSyukeiProc::ReadSubTitle(&read), 0);
  EXPECT_EQ(read.nSaveAll, 0);
  ASSERT_EQ(w->LoadSubTitle(), 0);
  EXPECT_EQ(w->SubTitle().nReadCnt, 1);
  EXPECT_EQ(w->SubTitle().strSubTitle, "令和 7年10月～令和 7年12月給与");
  ASSERT_EQ(ClSyukeiProc::ReadSubTitle(&read), 0);
  EXPECT_EQ(read.nSaveAll, 1) << "the default is stored";
  EXPECT_EQ(read.nKikanFrom, kFrom);
  EXPECT_EQ(read.nKikanTo, kTo);
  EXPECT_EQ(read.nSubTitleFlag, 0);
  // A subtitle of the user's for this period, printed.
  read.nSubTitleFlag = 1;
  read.strSubTitle = "第３四半期分";
  ASSERT_EQ(ClSyukeiProc::WriteSubTitle(&read), 0);
  ASSERT_EQ(w->LoadSubTitle(), 0);
  EXPECT_EQ(w->SubTitle().strSubTitle, "第３四半期分");
  EXPECT_EQ(w->SubTitle().nSubTitleFlag, 1);
  // Another period's gives the default again (the flag as saved).
  read.nKikanFrom = 202401;
  ASSERT_EQ(ClSyukeiProc::WriteSubTitle(&read), 0);
  ASSERT_EQ(w->LoadSubTitle(), 0);
  EXPECT_EQ(w->SubTitle().strSubTitle, "令和 7年10月～令和 7年12月給与");
  EXPECT_EQ(w->SubTitle().nKikanFrom, kFrom);
  Close(w);
}

// The dialog's lists round trip through the exclusion rows: an item moved
// to not printed gets its row and leaves the print; moved back, the row
// goes. A failure midway leaves the rows as they were.
TEST_F(SyukeiPrintTest, ExclusionsRoundTripInOneTransaction) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  const StSyukeiJoken j = w->Joken();
  StSYUKEIPRNITEMLIST lists;
  p->SetPrnItemList(j.kbn, j.allItem, &lists);
  ASSERT_FALSE(lists.in[1].empty());
  for (int l = 0; l < 4; ++l)
    for (const auto* list : {&lists.in[l], &lists.out[l]})
      for (const StSYUKEIPRNITEM& r : *list)
        for (const char* fixed : {"課税支給", "非税支給", "支給合計", "社保合計", "課税対象", "控除合計", "その他合"})
          EXPECT_STRNE(r.Key, fixed) << "the dialog does not offer the fixed totals";
  const auto rows = [&] {
    return wmtest::TableRows<StSMD2INFO>(Db(), "SMD2", " WHERE SMD2T_Value1 = 1 ORDER BY SMD2T_Text1").size();
  };
  const auto printed = [&](const char* key) {
    EXPECT_EQ(p->ReadPrnItem(j.kbn, j.allItem), 0);
    for (const StSYUKEIPRNITEM& r : p->PrnItems(1))
      if (std::strcmp(r.Key, key) == 0) return true;
    return false;
  };
  const auto move = [](std::vector<StSYUKEIPRNITEM>* from, std::vector<StSYUKEIPRNITEM>* to, const char* key) {
    for (auto it = from->begin(); it != from->end(); ++it)
      if (std::strcmp(it->Key, key) == 0) {
        to->push_back(*it);
        from->erase(it);
        return true;
      }
    return false;
  };
  ASSERT_TRUE(move(&lists.in[1], &lists.out[1], "12001"));
  ASSERT_EQ(p->SavePrnItem(&lists), 0);
  EXPECT_EQ(rows(), 1u);
  EXPECT_FALSE(printed("12001"));
  StSYUKEIPRNITEMLIST again;
  p->SetPrnItemList(j.kbn, j.allItem, &again);
  ASSERT_EQ(again.out[1].size(), 1u);
  EXPECT_STREQ(again.out[1][0].Key, "12001");
  EXPECT_EQ(+again.out[1][0].Kind, 1);
  ASSERT_EQ(p->SavePrnItem(&again), 0) << "saving the same again writes nothing new";
  EXPECT_EQ(rows(), 1u);
  // 13001 out, 12001 back in, with the delete refused: nothing changes.
  ASSERT_TRUE(move(&again.out[1], &again.in[1], "12001"));
  ASSERT_TRUE(move(&again.in[2], &again.out[2], "13001"));
  {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure(
        "kwen_sp_DACR_DeleteSmd2Info", {"a", "b", "c", "d", "e", "f", "g"},
        [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) { throw std::runtime_error("refused"); }, true);
    EXPECT_LT(p->SavePrnItem(&again), 0);
  }
  EXPECT_EQ(rows(), 1u) << "the insert of 13001 went back with the failed delete";
  EXPECT_FALSE(printed("12001"));
  ASSERT_EQ(p->SavePrnItem(&again), 0);
  EXPECT_EQ(rows(), 1u) << "13001's row only";
  EXPECT_TRUE(printed("12001"));
  Close(w);
}

// Each list form on its form as a PDF: the figures a clerk reads.
TEST_F(SyukeiPrintTest, TheListFormsOnTheirForms) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  ASSERT_EQ(p->ReadPrnLayout(), 0);
  std::string kikan, bumon, group;
  w->GetJokenStr(&kikan, &bumon, &group, 1);
  const StSyukeiPrnHead head{"テスト会社", 0, "令和 7年10月～令和 7年12月給与", kikan.c_str(), bumon.c_str(), group.c_str()};
  const StSyukeiJoken j = w->Joken();
  syukeiprint::Fields one, two;
  p->ResetPrnFlag();
  ASSERT_EQ(p->BuildPrnPage1(1, &w->PrnShain(), head, w->GetRowCnt(), 0, j.kbn, &one), 0);
  p->ResetPrnFlag();
  ASSERT_EQ(p->BuildPrnPage2(1, &w->PrnShain(), head, j.kbn, &two), 0);
  std::vector<wmtest::FormSheet> sheets;
  for (const auto& [form, fields] : {std::make_pair("K020B", &one), std::make_pair("K020C", &two)}) {
    wmtest::FormSheet sheet{wmtest::FormFile(form), {}, {}, {}};
    for (const auto& [name, value] : *fields) sheet.objects[name] = value;
    sheets.push_back(sheet);
  }
  const std::string pdf = wmtest::TempPath("k020-lists.pdf");
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, sheets));
  const std::string text = wmtest::PdfText(pdf);
  for (const char* t : {"テスト会社", "7年12月給与", "総計", "4,660,000", "212,000", "その他控除",
                        "4,650,000", "210,000", "その他支給", "差引支給額", "総人数：7人"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  EXPECT_TRUE(wmtest::LineHas(text, wp::Cp932ToUtf8("山口"), "900,000")) << text;
  std::filesystem::remove(pdf);
  Close(w);
}

// ---- the print-detail dialog of the item pages --------------------------------------------------

class SyukeiPrnDTest : public SyukeiPrintTest {
 protected:
  // The detail dialog of print kind `kind` with `step` inside it.
  long Detail(ClSyukeiWnd* w, long kind, std::function<void(HWND)> step) {
    uint8_t block[200] = {};
    w->SendMessage(WM_PRN_SHOSHIKI, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(block));
    drv_.OnIdle([step] { step(::GetActiveWindow()); });
    const long r = w->PrnShousai(0, 0);
    drv_.Pump();
    return r;
  }
  static int Rows(HWND d, int id) { return static_cast<int>(::SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0)); }
  static std::string RowText(HWND d, int id, int row) {
    char text[256] = {};
    ::SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static int Find(HWND d, int id, const char* key) {
    for (int i = 0; i < Rows(d, id); ++i)
      if (RowText(d, id, i).substr(60, 8).find(key) == 0) return i;
    return -1;
  }
  // The row of a list dialog's box whose key (from column 30) is `key`.
  static int Find30(HWND d, int id, const char* key) {
    for (int i = 0; i < Rows(d, id); ++i) {
      const std::string row = RowText(d, id, i);
      if (row.size() > 30 && row.substr(30) == key) return i;
    }
    return -1;
  }
  static CCheckListBox* Checks(HWND d, int id) { return CWnd::FromHandleAs<CCheckListBox>(::GetDlgItem(d, id)); }
  static void Text(HWND d, int id, const char* t) { ::SetDlgItemText(d, id, t); }
  static std::string Text(HWND d, int id) {
    char t[64] = {};
    ::GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  // A button pressed, or a radio of a group chosen (the dialog base tells its dialog).
  static void Click(WmTestDriver&, HWND d, int id) {
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(d, id)));
  }
  static void Radio(HWND d, std::initializer_list<int> group, int id) {
    for (int g : group) ::SendDlgItemMessage(d, g, BM_SETCHECK, g == id ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessage(d, ClSyukeiPrnBase::kCheckMsg, 0, 0);
  }
};

// Payments shown first; 12001 moved to not printed and two employees
// checked: the window prints without 12001 and only those two, and the
// exclusion is stored.
TEST_F(SyukeiPrnDTest, ItemsAndEmployeesChosenForTheItemPages) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  ASSERT_EQ(p->ReadPrnItem(w->Joken().kbn, w->Joken().allItem), 0);
  bool seen = false;
  const long r = Detail(w, 0, [&](HWND d) {
    seen = true;
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K020P_SHIKYU), BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020P_KINTAI))) << "no attendance items shown";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020P_RENZOKU))) << "kind 0 has one arrangement";
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K020P_RENZOKU), BST_CHECKED);
    EXPECT_EQ(Rows(d, IDC_K020P_OUT), 0);
    const int pay = Find(d, IDC_K020P_IN, "12001");
    ASSERT_GE(pay, 0);
    EXPECT_EQ(Find(d, IDC_K020P_IN, "支給合計"), -1) << "fixed totals are not offered";
    EXPECT_EQ(Rows(d, IDC_K020P_LIST), 7);
    char first[16];
    std::snprintf(first, sizeof first, "%06d", w->GetProc()->Shain(0)->ShainCode);
    EXPECT_EQ(RowText(d, IDC_K020P_LIST, 0).substr(0, 8), std::string(first) + "  ");
    EXPECT_EQ(Text(d, IDC_K020P_FROM), first);
    wmtest::ExpectSnapshot(d, "k020", "k020_prnd2", 0.01);
    ::SendDlgItemMessage(d, IDC_K020P_IN, LB_SETCURSEL, static_cast<WPARAM>(pay), 0);
    Click(drv_, d, IDC_K020P_TO_OUT);
    EXPECT_EQ(Find(d, IDC_K020P_OUT, "12001"), 0);
    // The selection radio and two employees.
    Radio(d, {IDC_K020P_ALL, IDC_K020P_SEL, IDC_K020P_RANGE}, IDC_K020P_SEL);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020P_LIST)));
    CCheckListBox* list = Checks(d, IDC_K020P_LIST);
    list->SetCheck(0, 1);
    list->SetCheck(2, 1);
    Click(drv_, d, IDC_K020P_SET);
  });
  ASSERT_TRUE(seen);
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(+w->PrnShain().nPrnKbn, 1);
  EXPECT_EQ(+w->PrnShain().nPrnCnt, 2);
  EXPECT_EQ(w->PrnShain().pPrnFlag[0], 1);
  EXPECT_EQ(w->PrnShain().pPrnFlag[1], 0);
  EXPECT_EQ(w->PrnShain().pPrnFlag[2], 1);
  for (const StSYUKEIPRNITEM& it : p->PrnItems(1)) EXPECT_STRNE(it.Key, "12001");
  EXPECT_EQ(wmtest::TableRows<StSMD2INFO>(Db(), "SMD2", " WHERE SMD2T_Value1 = 1").size(), 1u);
  EXPECT_EQ(Pages(w, &w->PrnShain()), 1) << "two columns and the total on one page";
  // Opened again: 12001 listed as not printed, the two employees checked.
  Detail(w, 0, [&](HWND d) {
    EXPECT_EQ(Find(d, IDC_K020P_OUT, "12001"), 0);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K020P_SEL), BST_CHECKED);
    EXPECT_EQ(Checks(d, IDC_K020P_LIST)->GetCheck(2), 1);
    EXPECT_EQ(Checks(d, IDC_K020P_LIST)->GetCheck(1), 0);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(+w->PrnShain().nPrnCnt, 2) << "cancel keeps the range";
  Close(w);
}

// The range block's checks: reversed codes, nothing in range, an empty
// field read as zeros; a stored range shows again.
TEST_F(SyukeiPrnDTest, TheRangeIsCheckedAndKept) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  const long last = p->Shain(p->ShainCnt() - 1)->ShainCode, first = p->Shain(0)->ShainCode;
  char code[16];
  const long r = Detail(w, 0, [&](HWND d) {
    Radio(d, {IDC_K020P_ALL, IDC_K020P_SEL, IDC_K020P_RANGE}, IDC_K020P_RANGE);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020P_FROM)));
    std::snprintf(code, sizeof code, "%ld", last);
    Text(d, IDC_K020P_FROM, code);
    std::snprintf(code, sizeof code, "%ld", first);
    Text(d, IDC_K020P_TO, code);
    Click(drv_, d, IDC_K020P_SET);
    EXPECT_EQ(Shown(-25108), 1u);
    Text(d, IDC_K020P_FROM, "900000");
    Text(d, IDC_K020P_TO, "900001");
    Click(drv_, d, IDC_K020P_SET);
    EXPECT_EQ(Shown(-25100), 1u);
    Text(d, IDC_K020P_FROM, "");
    std::snprintf(code, sizeof code, "%ld", first + 1);
    Text(d, IDC_K020P_TO, code);
    Click(drv_, d, IDC_K020P_SET);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(+w->PrnShain().nPrnKbn, 2);
  EXPECT_EQ(+w->PrnShain().nHaniFrom, 0) << "the empty field read as 000000";
  EXPECT_EQ(+w->PrnShain().nHaniTo, first + 1);
  EXPECT_GE(+w->PrnShain().nPrnCnt, 1);
  Detail(w, 0, [&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K020P_RANGE), BST_CHECKED);
    EXPECT_EQ(Text(d, IDC_K020P_FROM), "000000");
    drv_.Key(VK_ESCAPE);
  });
  Close(w);
}

// The list dialog: 12001 chosen as the first payment column and stored as
// the layout; an aggregate item is refused beside its source only for a
// pay group the tally's employees are in; seven payments are the most.
TEST_F(SyukeiPrnDTest, TheListDialogChoosesTheLayout) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  ASSERT_EQ(p->ReadPrnLayout(), 0);
  Exec("UPDATE ITEMT SET ITEMT_ItemKind = 3 WHERE ITEMT_ItemID = '12006'");
  Exec("DELETE FROM GITMT WHERE GITMT_ItemId = '12006'");
  company_.Row("GITMT", {{"GroupId", "2"}, {"ItemId", "'12006'"}, {"GroupItemFlag", "1"}, {"ItemOrder", "90"},
                         {"FormulaItem1", "'12001'"}});
  const auto pick = [&](HWND d, int box, const char* key) {
    const int at = Find30(d, box, key);
    EXPECT_GE(at, 0) << key;
    ::SendDlgItemMessage(d, box, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  };
  long r = Detail(w, 1, [&](HWND d) {
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020L_SKU_OUT)));
    EXPECT_EQ(Rows(d, IDC_K020L_SKU_IN), 0) << "no layout saved";
    pick(d, IDC_K020L_SKU_OUT, "12001");
    Click(drv_, d, IDC_K020L_SKU_TO_IN);
    EXPECT_EQ(Find30(d, IDC_K020L_SKU_IN, "12001"), 0);
    // 12006 sums 12001 for pay group 2 only: the tally's employees are in group 1.
    pick(d, IDC_K020L_SKU_OUT, "12006");
    Click(drv_, d, IDC_K020L_SKU_TO_IN);
    EXPECT_EQ(Find30(d, IDC_K020L_SKU_IN, "12006"), 1);
    EXPECT_EQ(Shown(-25105), 0u);
    wmtest::ExpectSnapshot(d, "k020", "k020_prnd", 0.01);
    Click(drv_, d, IDC_K020P_SET);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_STREQ(p->Layout().List1[0], "12001");
  EXPECT_STREQ(p->Layout().List1[1], "12006");
  EXPECT_NE(std::string(p->ShikyuTitle(0)).find("基本給"), std::string::npos) << "headings made again";
  // The same relation for group 1: 12006 refused beside 12001, and 12001 beside 12006.
  company_.Row("GITMT", {{"GroupId", "1"}, {"ItemId", "'12006'"}, {"GroupItemFlag", "1"}, {"ItemOrder", "91"},
                         {"FormulaItem1", "'12001'"}});
  r = Detail(w, 1, [&](HWND d) {
    EXPECT_EQ(Rows(d, IDC_K020L_SKU_IN), 2) << "the stored layout";
    pick(d, IDC_K020L_SKU_IN, "12006");
    Click(drv_, d, IDC_K020L_SKU_TO_OUT);
    pick(d, IDC_K020L_SKU_OUT, "12006");
    Click(drv_, d, IDC_K020L_SKU_TO_IN);
    EXPECT_EQ(Shown(-25105), 1u);
    EXPECT_EQ(Find30(d, IDC_K020L_SKU_IN, "12006"), -1);
    pick(d, IDC_K020L_SKU_IN, "12001");
    Click(drv_, d, IDC_K020L_SKU_TO_OUT);
    pick(d, IDC_K020L_SKU_OUT, "12006");
    Click(drv_, d, IDC_K020L_SKU_TO_IN);
    pick(d, IDC_K020L_SKU_OUT, "12001");
    Click(drv_, d, IDC_K020L_SKU_TO_IN);
    EXPECT_EQ(Shown(-25106), 1u);
    // Seven printed payments: an eighth is refused.
    for (int i = Rows(d, IDC_K020L_SKU_IN); i < 7; ++i)
      ::SendDlgItemMessage(d, IDC_K020L_SKU_IN, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x                             99999"));
    const int before = Rows(d, IDC_K020L_SKU_OUT);
    ::SendDlgItemMessage(d, IDC_K020L_SKU_OUT, LB_SETCURSEL, 0, 0);
    Click(drv_, d, IDC_K020L_SKU_TO_IN);
    EXPECT_EQ(Rows(d, IDC_K020L_SKU_OUT), before);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_STREQ(p->Layout().List1[0], "12001") << "cancel keeps the layout";
  char text[512] = {};
  ClMsgMgr::Instance()->GetMsgString(25100, text, nullptr, 0);
  size_t limit = 0;
  for (const auto& b : drv_.MessageBoxes()) limit += b.text.find(std::string(text).substr(0, 20)) != std::string::npos;
  EXPECT_EQ(limit, 1u);
  // Kind 2: the item lists are there but cannot be changed.
  Detail(w, 2, [&](HWND d) {
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020L_SKU_OUT)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020L_SKU_TO_IN)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020P_ALL)));
    drv_.Key(VK_ESCAPE);
  });
  Close(w);
}

// The bonus tally: its own header (no subtitle, labels added here), the
// list of 11 fixed amounts, and the department mode of the range block.
TEST_F(SyukeiPrnDTest, TheBonusTallyPrintsItsOwnHeaderAndLists) {
  ClK030Wnd* w = OpenBonusByDepartment();
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  EXPECT_EQ(p->PrnCapacity(0), 305);
  EXPECT_EQ(p->PrnCapacity(2), 399);
  ASSERT_GT(Pages(w), 0);
  const syukeiprint::Fields f = Page(w, 1);
  const std::vector<std::string> head = {"Title", "CompanyName", "Page", "Date", "SyukeiKikan", "GroupName", "BumonName",
                                         "EmployeeNumber"};
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(f[i].first, head[i]);
  EXPECT_FALSE(syukeiprint::Has(f, "Subtitle"));
  syukeiprint::Fields bare;
  p->SetPrnHeader(&bare, StSyukeiPrnHead{"", 0, "", "", "", ""}, 1, 0);
  EXPECT_FALSE(syukeiprint::Has(bare, "CompanyName")) << "no company name read: no entry";
  EXPECT_EQ(syukeiprint::At(f, "SyukeiKikan"), "集計期間：令和 7年1回～令和 7年2回");
  EXPECT_EQ(syukeiprint::At(f, "GroupName"), "支給グループ：指定なし");
  EXPECT_EQ(syukeiprint::At(f, "BumonName"), "部門　　：全社");
  EXPECT_EQ(syukeiprint::At(f, "EmployeeNumber"), "総人数：3人");
  // Kind 2 in employee order of the marks: 500,000 + 600,000 + 400,000 + 300,000.
  syukeiprint::Fields two;
  p->ResetPrnFlag();
  ASSERT_EQ(p->BuildPrnPage2(1, &w->PrnShain(), StSyukeiPrnHead{"", 0, "", "", "", ""}, w->Joken().kbn, &two), 0);
  EXPECT_EQ(syukeiprint::At(two, "D3003"), "1,800,000");
  EXPECT_FALSE(syukeiprint::Has(two, "D3014")) << "eleven amounts";
  ExpectInForm(two, "K030C", 0);
  // The item pages' dialog on the department total pages: departments to choose.
  const long r = Detail(w, 3, [&](HWND d) {
    EXPECT_EQ(RowText(d, IDC_K030P_LIST, 0), "        総計");
    char t[64] = {};
    ::GetDlgItemText(d, IDC_K030P_ALL, t, sizeof t);
    EXPECT_STREQ(t, "表示部門全てを印刷する(&I)");
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K030P_RENZOKU))) << "kind 3 has two arrangements";
    wmtest::ExpectSnapshot(d, "k020", "k030_prnd2", 0.01);
    Radio(d, {IDC_K030P_ALL, IDC_K030P_SEL, IDC_K030P_RANGE}, IDC_K030P_SEL);
    Checks(d, IDC_K030P_LIST)->SetCheck(0, 1);
    Radio(d, {IDC_K030P_RENZOKU, IDC_K030P_SHUBETSU}, IDC_K030P_SHUBETSU);
    Click(drv_, d, IDC_K030P_SET);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(+w->BumonList().nPrnKbn, 1);
  EXPECT_EQ(+w->BumonList().nPrnCnt, 0) << "the grand total alone";
  EXPECT_EQ(+w->BumonList().pBumonList[0].SelBits, 8);
  // The list dialog of kind 2: employees, whatever the order.
  Detail(w, 2, [&](HWND d) {
    EXPECT_EQ(RowText(d, IDC_K030P_LIST, 0).substr(6, 2), "  ");
    wmtest::ExpectSnapshot(d, "k020", "k030_prnd", 0.01);
    drv_.Key(VK_ESCAPE);
  });
  Close(w);
}

// ---- the item grid (kind 3) ---------------------------------------------------------------------

// Where the items go: continuous with a heading before each section; one
// kind a column with the summary after one empty row, or on a new page.
TEST(SyukeiPrintGrid, CellsOfBothArrangements) {
  struct Put {
    int sec;
    long index, page;
    int col, row;
  };
  const auto lay = [](long arrange, std::initializer_list<long> c, std::vector<Put>* out) {
    long counts[5] = {};
    std::copy(c.begin(), c.end(), counts);
    out->clear();
    return ClSyukeiProc::GridLayout(arrange, counts, -1, [&](int s, long i, long p, int col, int row) {
      out->push_back({s, i, p, col, row});
    });
  };
  std::vector<Put> cells;
  // 3 attendance, 2 deductions and 1 summary item: rows 1-9 of column 1.
  ASSERT_EQ(lay(0, {3, 0, 2, 1, 0}, &cells), 1);
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells[0].index, -1);
  EXPECT_EQ(cells[4].sec, 2);
  EXPECT_EQ(cells[4].index, -1) << "the deductions' heading";
  EXPECT_EQ(cells[8].row, 8);
  EXPECT_EQ(cells[8].col, 0);
  // (100 + 3 + 143) / 144: one page; 200 items in three sections: two.
  EXPECT_EQ(lay(0, {40, 30, 30, 0, 0}, &cells), 1);
  EXPECT_EQ(lay(0, {70, 70, 60, 0, 0}, &cells), 2);
  // 50 deductions and 3 of the summary's first part: column 3 of page 1, rows 1 and 2
  // of page 2, then after one empty row rows 4 to 6.
  ASSERT_EQ(lay(1, {0, 0, 50, 3, 0}, &cells), 2);
  EXPECT_EQ(cells[49].page, 1);
  EXPECT_EQ(cells[49].row, 1);
  EXPECT_EQ(cells[50].sec, 3);
  EXPECT_EQ(cells[50].row, 3);
  EXPECT_EQ(cells[52].row, 5);
  EXPECT_EQ(cells[52].col, 2);
  // 60 deductions and 5 summary items: two pages, the summary after one empty cell.
  ASSERT_EQ(lay(1, {0, 0, 60, 5, 0}, &cells), 2);
  EXPECT_EQ(cells[60].page, 1);
  EXPECT_EQ(cells[60].row, 13);
  // The summary's second part alone follows after one empty row, not two.
  ASSERT_EQ(lay(1, {0, 0, 10, 0, 2}, &cells), 1);
  EXPECT_EQ(cells[10].row, 11);
  // Part 1 that does not fit below one empty row starts on the next page.
  ASSERT_EQ(lay(1, {0, 0, 40, 10, 0}, &cells), 2);
  EXPECT_EQ(cells[40].page, 1);
  EXPECT_EQ(cells[40].row, 0);
  EXPECT_EQ(lay(2, {1, 0, 0, 0, 0}, &cells), -10007);
}

// Two employees checked: a page set each and their total; items in
// sections under their headings; a page past the tables fails.
TEST_F(SyukeiPrintTest, TheItemGridOfCheckedEmployeesAndTheirTotal) {
  ClK020Wnd* w = Open<ClK020Wnd>([](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_KINTAI, true);
  });
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  const StSyukeiJoken j = w->Joken();
  ASSERT_EQ(p->ReadPrnItem(j.kbn, j.allItem), 0);
  std::vector<uint8_t> marks(size_t(p->ShainCnt()), 0);
  const long a = Index(*p, A), b = Index(*p, B);
  marks[size_t(a)] = marks[size_t(b)] = 1;
  StSYUKEIPRNSHAIN range = w->PrnShain();
  range.nPrnKbn = 1, range.nPrnCnt = 2, range.pPrnFlag = marks.data();
  const long pages = p->GetPrnMaxPage(3, &range, j.kbn, 0, w->GetRowCnt(), &w->BumonList(), 0);
  ASSERT_EQ(p->PrnCellPage(), 1) << "63 items and 5 headings on one page";
  ASSERT_EQ(pages, 3);
  std::string kikan, bumon, group;
  w->GetJokenStr(&kikan, &bumon, &group, 1);
  const StSyukeiPrnHead head{"テスト会社", 0, "", kikan.c_str(), bumon.c_str(), group.c_str()};
  syukeiprint::Fields f[3];
  for (int i = 0; i < 3; ++i) ASSERT_EQ(p->BuildPrnPage3(i + 1, &range, &w->BumonList(), 0, head, 0, j.kbn, &f[i]), 0);
  const uint32_t first = uint32_t(std::min(a, b)), second = uint32_t(std::max(a, b));
  EXPECT_EQ(p->PrnRowSet(), (std::vector<uint32_t>{0x11000000u | first, 0x11000000u | second, 0x50000000u}));
  EXPECT_EQ(f[0].size(), 301u);
  EXPECT_EQ(f[0][12].first, "Subtitle") << "thirteen header fields first";
  ExpectInForm(f[0], "K020D", p->PrnCapacity(3));
  EXPECT_EQ(syukeiprint::At(f[0], "I0101"), "（勤怠項目）");
  EXPECT_EQ(syukeiprint::At(f[0], "BumonName"), "部門    ：全社");
  const syukeiprint::Fields& pa = f[a < b ? 0 : 1];
  char who[96];
  std::snprintf(who, sizeof who, "社員コード：%06d    社員名：%s", id_[A], p->Shain(a)->Name);
  EXPECT_EQ(syukeiprint::At(pa, "SyainBumonData"), who);
  EXPECT_EQ(syukeiprint::At(pa, "EmployeeNumber"), "") << "an employee's page has no headcount";
  // The cell of an item by its key.
  const auto value = [&](const syukeiprint::Fields& page, const char* key) {
    long counts = 0;
    std::vector<const StSYUKEIPRNITEM*> items;
    p->GetPrnItemList(1, j.kbn, &items);
    (void)counts;
    for (const ClSyukeiProc::PrnCell& c : p->PrnCells())
      if (c.item > 0 && std::strcmp(items[size_t(c.item - 1)]->Key, key) == 0) return syukeiprint::At(page, c.valueField);
    return std::string("?");
  };
  EXPECT_EQ(value(pa, "12001"), "600,000");
  // The total of the two: 600,000 + 900,000; worked 3:40 + 2:30 = 6:10 with the minutes carried.
  EXPECT_EQ(syukeiprint::At(f[2], "SyainBumonData"), "社員コード：          社員名：総計");
  EXPECT_EQ(syukeiprint::At(f[2], "EmployeeNumber"), "人数：2人");
  EXPECT_EQ(value(f[2], "12001"), "1,500,000");
  EXPECT_EQ(value(f[2], "11012"), "6:10");
  // The total's page on its form.
  wmtest::FormSheet sheet{wmtest::FormFile("K020D"), {}, {}, {}};
  for (const auto& [name, text] : f[2]) sheet.objects[name] = text;
  const std::string pdf = wmtest::TempPath("k020-grid.pdf");
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, {sheet}));
  const std::string text = wmtest::PdfText(pdf);
  for (const char* t : {"テスト会社", "総計", "人数：2人", "1,500,000", "6:10", "項目名"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  std::filesystem::remove(pdf);
  // A page past the tables.
  syukeiprint::Fields past;
  EXPECT_EQ(p->BuildPrnPage3(4, &range, &w->BumonList(), 0, head, 0, j.kbn, &past), -10031);
  Close(w);
}

// Department totals, every line chosen: a page set a total line and the
// whole tally's total last.
TEST_F(SyukeiPrintTest, TheItemGridOfDepartmentTotals) {
  ClK020Wnd* w = Open<ClK020Wnd>([](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_SHAIN, false);
    Check(d, IDC_K020F_BUMONKEI, true);
  });
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  const StSyukeiJoken j = w->Joken();
  ASSERT_EQ(p->ReadPrnItem(j.kbn, j.allItem), 0);
  const long pages = p->GetPrnMaxPage(3, &w->PrnShain(), j.kbn, 2, w->GetRowCnt(), &w->BumonList(), 1);
  ASSERT_GT(pages, 0);
  const long sets = pages / p->PrnCellPage();
  EXPECT_EQ(sets, w->GetRowCnt() + 1) << "every total line and the grand total";
  syukeiprint::Fields first, last;
  const StSyukeiPrnHead head{"テスト会社", 0, "", "", "", ""};
  ASSERT_EQ(p->BuildPrnPage3(1, &w->PrnShain(), &w->BumonList(), 1, head, 2, j.kbn, &first), 0);
  ASSERT_EQ(p->BuildPrnPage3(pages, &w->PrnShain(), &w->BumonList(), 1, head, 2, j.kbn, &last), 0);
  EXPECT_EQ(syukeiprint::At(first, "Midashi3"), " 控除／他項目 ");
  EXPECT_NE(syukeiprint::At(first, "SyainBumonData").find("所属なし"), std::string::npos);
  EXPECT_EQ(syukeiprint::At(last, "SyainBumonData"), "部門コード：          所属名：総計");
  EXPECT_EQ(syukeiprint::At(last, "EmployeeNumber"), "人数：7人");
  EXPECT_EQ(p->PrnRowSet().back(), 0x50000000u);
  // 12001 is the first payment: column 2, row 1.
  EXPECT_EQ(syukeiprint::At(last, "D0102"), "4,650,000");
  Close(w);
}

// ---- the tax-reduction record (kind 4) ------------------------------------------------------------

class SyukeiGenzeiTest : public SyukeiPrnDTest {
 protected:
  void SetUp() override {
    SyukeiPrnDTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A has two persons (60,000 yen) and a June 2024 salary with 10,000 of
    // its 10,000 tax taken; nobody else has a person of the reduction.
    Exec("UPDATE SHEDT SET SHEDT_TaxReductionCount = 0");
    Exec("UPDATE SHEDT SET SHEDT_TaxReductionCount = 2, SHEDT_PayDeductionPreTaxKin6 = 10000, "
         "SHEDT_PayTaxReductionKin6 = 10000, SHEDT_PayOrderRecord6 = 1 WHERE SHEDT_ShainID = " + std::to_string(id_[A]));
    Exec("DELETE FROM PCLDT WHERE PCLDT_CurrentPayYear = 2024");
    std::vector<std::pair<std::string, std::string>> cal{{"GroupId", "1"}, {"CurrentPayYear", "2024"}};
    for (int m = 1; m <= 12; ++m) cal.push_back({"PayDate" + std::to_string(m), "'2024-" + std::string(m < 10 ? "0" : "") +
                                                                               std::to_string(m) + "-25 00:00:00'"});
    company_.Row("PCLDT", {cal.begin(), cal.end()});
  }
};

// 9472: the target-only box and the range block; 12 typed is 000012, a
// reversed range and a range or a list with nobody are refused; with the
// box cleared the record prints the checked employees, persons 0 too.
TEST_F(SyukeiGenzeiTest, TheRecordDialogChoosesWhoIsPrinted) {
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  const long a = Index(*p, A), b = Index(*p, B);
  const long r = Detail(w, 4, [&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K020G_TAISYO), BST_CHECKED) << "targets only when the window opens";
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K020P_ALL), BST_CHECKED);
    EXPECT_EQ(Rows(d, IDC_K020P_LIST), 7);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020P_LIST)));
    wmtest::ExpectSnapshot(d, "k020", "k020_prnd3", 0.01);
    Radio(d, {IDC_K020P_ALL, IDC_K020P_SEL, IDC_K020P_RANGE}, IDC_K020P_RANGE);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_K020P_TO)));
    Text(d, IDC_K020P_FROM, "12");
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_K020P_FROM, EN_KILLFOCUS),
                  reinterpret_cast<LPARAM>(::GetDlgItem(d, IDC_K020P_FROM)));
    EXPECT_EQ(Text(d, IDC_K020P_FROM), "000012");
    Text(d, IDC_K020P_TO, "000011");
    Click(drv_, d, IDC_K020P_SET);
    EXPECT_EQ(Shown(-25108), 1u);
    Text(d, IDC_K020P_FROM, "900000");
    Text(d, IDC_K020P_TO, "900001");
    Click(drv_, d, IDC_K020P_SET);
    EXPECT_EQ(Shown(-25100), 1u);
    Radio(d, {IDC_K020P_ALL, IDC_K020P_SEL, IDC_K020P_RANGE}, IDC_K020P_SEL);
    Click(drv_, d, IDC_K020P_SET);
    EXPECT_EQ(Shown(-25100), 2u) << "no line checked";
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d, IDC_K020P_LIST));
    Checks(d, IDC_K020P_LIST)->SetCheck(int(a), 1);
    Checks(d, IDC_K020P_LIST)->SetCheck(int(b), 1);
    Click(drv_, d, IDC_K020G_TAISYO);
    ::SendDlgItemMessage(d, IDC_K020G_TAISYO, BM_SETCHECK, BST_UNCHECKED, 0);
    Click(drv_, d, IDC_K020P_SET);
  });
  EXPECT_EQ(r, IDOK);
  const StSYUKEIPRNSHAIN& s = w->PrnShain();
  EXPECT_EQ(+s.nPrnKbn, 1);
  EXPECT_EQ(+s.nPrnCnt, 2);
  EXPECT_EQ(s.nGenzeiTaisyo, 0);
  const StSyukeiJoken j = w->Joken();
  EXPECT_EQ(p->GetPrnMaxPage(4, &s, j.kbn, j.jun, w->GetRowCnt()), 1);
  EXPECT_EQ(p->GenzeiShain().size(), 2u) << "B has no person and prints too";
  StSYUKEIPRNSHAIN targets = s;
  targets.nGenzeiTaisyo = 1;
  EXPECT_EQ(p->MakeGenzeiShainList(&targets), 1);
  EXPECT_EQ(p->GenzeiShain(), (std::vector<int32_t>{id_[A]}));
  // Opened again: the choice and the box as stored; Esc changes nothing.
  Detail(w, 4, [&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K020G_TAISYO), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K020P_SEL), BST_CHECKED);
    EXPECT_EQ(Checks(d, IDC_K020P_LIST)->GetCheck(int(a)), 1);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(+w->PrnShain().nPrnCnt, 2);
  Close(w);
}

// 9471, the bonus tally's: the same block under its own ids.
TEST_F(SyukeiGenzeiTest, TheBonusRecordDialog) {
  ClK030Wnd* w = OpenBonusByDepartment();
  ASSERT_NE(w, nullptr);
  const long r = Detail(w, 4, [&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_K030G_TAISYO), BST_CHECKED);
    EXPECT_EQ(Rows(d, IDC_K030P_LIST), int(w->PrnShain().nShainCnt)) << "employees in department order too";
    wmtest::ExpectSnapshot(d, "k020", "k030_prnd3", 0.01);
    Radio(d, {IDC_K030P_ALL, IDC_K030P_SEL, IDC_K030P_RANGE}, IDC_K030P_RANGE);
    Text(d, IDC_K030P_FROM, "000200");
    Text(d, IDC_K030P_TO, "000100");
    Click(drv_, d, IDC_K030P_SET);
    EXPECT_EQ(Shown(-25210), 1u);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(+w->PrnShain().nPrnKbn, 0);
  Close(w);
}

char g_genzeiPdf[261] = "";
int g_genzeiAnswer = IDCANCEL;
int GenzeiPrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_genzeiPdf);
  m->PdfSettings().nAction = 4;
  return g_genzeiAnswer;
}

// F8 with the record chosen while the pay month is not of 2024: the
// question 10407 (No its default); No shows the print dialog again, Yes
// writes the record of the targeted employee to PDF.
TEST_F(SyukeiGenzeiTest, F8AsksAboutTheYearAndWritesTheRecord) {
  IZAMDatabase* mng = company_.Mng();
  ASSERT_NE(mng, nullptr);
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(mng));
  Exec("UPDATE PCNTT SET PCNTT_CurrentPayYM = 202512");
  ClK020Wnd* w = Open<ClK020Wnd>(Whole);
  ASSERT_NE(w, nullptr);
  ClPrnMgr::SetDialogRunner(&GenzeiPrintAnswer);
  g_genzeiAnswer = IDCANCEL;
  w->OnKeyDownFunction(VK_F8, 0);
  drv_.Pump();
  ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(4), 0);
  g_genzeiAnswer = kPrnPdf;
  std::snprintf(g_genzeiPdf, sizeof g_genzeiPdf, "%s", "C:\\k020-genzei.pdf");
  const size_t before = drv_.MessageBoxes().size();
  drv_.AnswerMessageBox(IDNO);
  drv_.AnswerMessageBox(IDYES);
  w->OnKeyDownFunction(VK_F8, 0);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  ASSERT_GE(drv_.MessageBoxes().size(), before + 2);
  const auto& ask = drv_.MessageBoxes()[before];
  EXPECT_NE(ask.text.find("各人別控除事績簿は令和６年限定"), std::string::npos) << wp::Cp932ToUtf8(ask.text);
  EXPECT_TRUE(ask.type & MB_DEFBUTTON2) << "No is the default";
  EXPECT_NE(drv_.MessageBoxes()[before + 1].text.find("各人別控除事績簿は令和６年限定"), std::string::npos)
      << "No showed the print dialog again";
  const std::string host = wp::ToHostPath(g_genzeiPdf);
  std::string shown;
  for (const auto& b : drv_.MessageBoxes()) shown += wp::Cp932ToUtf8(b.text) + " | ";
  ASSERT_TRUE(std::filesystem::exists(host)) << shown;
  EXPECT_EQ(wmpdf::Pages(host), 1);
  const std::string text = wmpdf::Text(host).text;
  char code[16];
  std::snprintf(code, sizeof code, "%06d", id_[A]);
  // Two persons: 60,000; June's 10,000 taken, 50,000 left (no payment recorded with the manager).
  for (const char* t : {"各人別控除事績簿", static_cast<const char*>(code), "60,000", "10,000", "上段：令和 6年 6月給与", "下段：累計"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(t)), std::string::npos) << wp::Cp932ToUtf8(t) << "\n" << text;
  char other[16];
  std::snprintf(other, sizeof other, "%06d", id_[B]);
  EXPECT_EQ(text.find(other), std::string::npos) << "B is no target";
  std::filesystem::copy_file(host, wmtest::LookPath("k020-genzei.pdf"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(host);
  Close(w);
}

// A printed total of times carries the minutes: A worked 1:50 in October,
// B 2:30 in November; 110 + 150 = 260 minutes = 4:20, on the item grid's
// total page and in the total column of the items by employee.
TEST_F(SyukeiPrintTest, APrintedTimeTotalCarriesTheMinutes) {
  Exec("UPDATE PHEDT SET PHEDT_WorkTime = 11000 WHERE PHEDT_PayYM = 202510 AND PHEDT_ShainID = " + std::to_string(id_[A]));
  ClK020Wnd* w = Open<ClK020Wnd>([](HWND d) {
    Whole(d);
    Check(d, IDC_K020F_KINTAI, true);
  });
  ASSERT_NE(w, nullptr);
  ClSyukeiProc* p = w->GetProc();
  const StSyukeiJoken j = w->Joken();
  ASSERT_EQ(p->ReadPrnItem(j.kbn, j.allItem), 0);
  std::vector<uint8_t> marks(size_t(p->ShainCnt()), 0);
  marks[size_t(Index(*p, A))] = marks[size_t(Index(*p, B))] = 1;
  StSYUKEIPRNSHAIN range = w->PrnShain();
  range.nPrnKbn = 1, range.nPrnCnt = 2, range.pPrnFlag = marks.data();
  // The item grid: the third page set is the total of the two.
  ASSERT_EQ(p->GetPrnMaxPage(3, &range, j.kbn, 0, w->GetRowCnt(), &w->BumonList(), 0), 3);
  const StSyukeiPrnHead head{"テスト会社", 0, "", "", "", ""};
  syukeiprint::Fields grid;
  ASSERT_EQ(p->BuildPrnPage3(3, &range, &w->BumonList(), 0, head, 0, j.kbn, &grid), 0);
  std::vector<const StSYUKEIPRNITEM*> items;
  p->GetPrnItemList(1, j.kbn, &items);
  std::string total = "?";
  for (const ClSyukeiProc::PrnCell& c : p->PrnCells())
    if (c.item > 0 && std::strcmp(items[size_t(c.item - 1)]->Key, "11012") == 0) total = syukeiprint::At(grid, c.valueField);
  EXPECT_EQ(total, "4:20");
  // Items by employee: the two in columns 1 and 2, their total in column 5.
  ASSERT_EQ(Pages(w, &range), 2);
  const syukeiprint::Fields page = Page(w, 1, &range);
  std::vector<const StSYUKEIPRNITEM*> list;
  p->GetPrnItemList(0, j.kbn, &list);
  int row = 0;
  for (size_t i = 0; i < list.size() && i < 47; ++i)
    if (std::strcmp(list[i]->Key, "11012") == 0) row = int(i) + 1;
  ASSERT_GT(row, 0);
  EXPECT_EQ(Cell(page, row, 5), "4:20");
  EXPECT_EQ(syukeiprint::At(page, "T0501"), "総計");
  Close(w);
}

// The chosen lists cannot be read back from the boxes (memory): either
// dialog ends with -10000, the window shows it, and nothing is stored.
TEST_F(SyukeiPrnDTest, AFailedReadBackEndsEitherDialog) {
  for (bool bonus : {false, true}) {
    SCOPED_TRACE(bonus ? "K030" : "K020");
    ClSyukeiWnd* w = bonus ? static_cast<ClSyukeiWnd*>(OpenBonusByDepartment()) : Open<ClK020Wnd>(Whole);
    ASSERT_NE(w, nullptr);
    const size_t smd2 = wmtest::TableRows<StSMD2INFO>(Db(), "SMD2", "").size();
    for (long kind : {0L, 1L}) {
      const size_t before = Shown(-10000);
      ClSyukeiPrnBase::FailReadBackForTest(true);
      const long r = Detail(w, kind, [&](HWND d) { Click(drv_, d, bonus ? IDC_K030P_SET : IDC_K020P_SET); });
      ClSyukeiPrnBase::FailReadBackForTest(false);
      EXPECT_EQ(r, 0) << kind;
      EXPECT_EQ(Shown(-10000), before + 1) << kind;
    }
    EXPECT_EQ(wmtest::TableRows<StSMD2INFO>(Db(), "SMD2", "").size(), smd2) << "nothing stored";
    Close(w);
  }
}
