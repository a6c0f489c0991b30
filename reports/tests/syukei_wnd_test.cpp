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

#include "CChildWinInfo.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClK020Wnd.h"
#include "ClK030Wnd.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "common/ClSyukeiFndD.h"
#include "k020/res/K020_res.h"
#include "k030/ClK030Proc.h"
#include "k030/res/K030_res.h"
#include "syukei_fixture.h"
#include "wm_testopencompany.h"
#include "wmgen.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wm_testwnd.h"

namespace {

// The pay months from January 2024 to December 2025: entry i of a period
// list is the month i months before December 2025.
int Entry(long ym) { return static_cast<int>((2025 - ym / 100) * 12 + (12 - ym % 100)); }

// What a window test sets and gives back: the application object, the
// Reiwa era, era dates, the company's data period and a main frame.
struct WndEnv {
  void Up(long now, long first) {
    static CWinApp* app = new CWinApp("K020");
    (void)app;
    long n = 0;
    if (StKGENINFO* list = CConvYmd::GetGengoList(&n)) eras.assign(list, list + n);
    StKGENINFO reiwa{};
    reiwa.GengoNo = 5, reiwa.KaishiDate = 43586;  // 2019-05-01
    std::snprintf(reiwa.GengoName, sizeof reiwa.GengoName, "%s", "令和");
    std::snprintf(reiwa.Ryakugo, sizeof reiwa.Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(&reiwa, 1);
    ClGyomuMgr::Instance()->GetGengou(&gengou);
    ClGyomuMgr::Instance()->SetGengou(0);
    ClGyomuMgr::Instance()->GetNowYM(&savedNow, &savedFirst);
    ClGyomuMgr::Instance()->SetNowYM(now, first);
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame, 1100, 700));
  }
  void Down() {
    if (frame) wmtest::EndMainFrame(frame);
    frame = nullptr;
    ClGyomuMgr::Instance()->SetNowYM(savedNow, savedFirst);
    ClGyomuMgr::Instance()->SetGengou(gengou);
    CConvYmd::InstallGengoList(eras.data(), long(eras.size()));
  }
  CMDIFrameWnd* frame = nullptr;
  long savedNow = 0, savedFirst = 0, gengou = 0;
  std::vector<StKGENINFO> eras;
};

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
  // No print here yet: F8 says so instead of doing nothing.
  w->OnF8Key();
  EXPECT_EQ(Shown(ClBaseWnd::kPrintUnavailable), 1u);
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
  ClK030Wnd* w = Open<ClK030Wnd>([](HWND d) {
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
