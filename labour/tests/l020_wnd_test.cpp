// The premium summary's conditions dialog and window, headless: the rates
// proposed for the period's insurance year (stored, else official), the
// rate edits and the checks on Start, the stored rates, Cancel; the window's
// lines, its estimate edit, the check box, F7 and the change broadcast; the
// reviewed pictures of the dialog and of both layouts; the printed page.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "ClL020Wnd.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "Statictip.h"
#include "TblRecords.h"
#include "l020/ClL020Dlg.h"
#include "l020/ClL020Proc.h"
#include "l020/res/L020_res.h"
#include "l020_fixture.h"
#include "labour_ui.h"
#include "win/afxctl.h"
#include "win/wndtest.h"
#include "wlib/editnum.h"
#include "wlib/intermtrx.h"
#include "wm_formpdf.h"
#include "wm_testwnd.h"

namespace {

using l020test::Yen;

class L020Ui : public l020test::LabourDb {
 protected:
  void SetUp() override {
    LabourDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("L020");
    (void)app;
    Company();
    Dept(1, 0, 0, 10, "営業部");
    Dept(2, 0, 0, 20, "製造部");
    ClGyomuMgr::Instance()->SetCompany(1, "テスト株式会社");
    OpenGenericReader();
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);  // none when the set-up was skipped
    LabourDb::TearDown();
  }
  // Conditions as the window makes them for the current month 202503.
  StL020JOKENINFO Defaults() {
    ClL020Proc p;
    StL020JOKENINFO c{};
    EXPECT_EQ(p.InitJoken(&c, 0), 0);
    return c;
  }
  // Runs the dialog on `c` with `step` inside it; its result.
  INT_PTR RunDlg(StL020JOKENINFO* c, int* changed, int fromCreate, std::function<void(HWND)> step) {
    drv_.OnIdle([step] { step(GetActiveWindow()); });
    ClL020Dlg dlg(frame_, c, changed, fromCreate);
    return dlg.DoModal();
  }
  // F12 as the dialog's input base hands it on, at once.
  static void F12(HWND d) { ::SendMessage(d, kLabourFuncKeyMsg, VK_F12, 0); }
  static std::string Text(HWND d, UINT id) { return WmTestDriver::Text(GetDlgItem(d, id)); }
  static void Leave(HWND d, UINT id, const char* text) {
    SetDlgItemText(d, id, text);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  static void Choose(HWND d, UINT id, int index) {
    ::SendMessage(GetDlgItem(d, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(id, CBN_CLOSEUP), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  // The index of the list entry carrying `data`.
  static int IndexOf(HWND d, UINT id, long data) {
    HWND c = GetDlgItem(d, id);
    const int n = static_cast<int>(::SendMessage(c, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (::SendMessage(c, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) return i;
    return -1;
  }
  bool Shown(long id) const { return labourtest::Shown(drv_, id); }
  void StoredRates(long ym, long rosai, long koyo, long ippan) {
    StHRHSINFO r{};
    r.HokenYM = ym, r.RosaiFutanRate = rosai, r.KoyoFutanRate = koyo, r.GeneralKyoshutsuKinRate = ippan;
    r.KenpoFutanRateShain = 4990;
    Put(r);
  }
  ClL020Wnd* Open(std::function<void(HWND)> step = nullptr) {
    drv_.OnIdle([this, step] {
      HWND d = GetActiveWindow();
      if (step) step(d);
      else drv_.Key(VK_F12);
    });
    auto* w = new ClL020Wnd();
    if (!w->Create("労働保険料合計表", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    w->MoveWindow(0, 0, 900, 560);
    drv_.Pump();
    return w;
  }
  std::string Cell(ClL020Wnd* w, int line, int col) {
    L020Texts t;
    EXPECT_EQ(w->GetProc()->GetRowText(t, line, w->GetSeparate(), w->GetBasesEqual(), 0), 0);
    return t[col];
  }
  void Close(ClL020Wnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

// Without a stored row the official rates of the first day of the end
// month: March 2025 employment 6 + 9.5 = 15.50, April 2025 5.5 + 9 = 14.50;
// accident 3 (その他の各種事業), contribution 0.02. With row 202499 its rates.
TEST_F(L020Ui, TheDialogProposesTheRatesOfThePeriodsInsuranceYear) {
  StL020JOKENINFO c = Defaults();
  int changed = -1;
  RunDlg(&c, &changed, 1, [&](HWND d) {
    EXPECT_EQ(Text(d, IDC_L020_KROSAI), "3.000");
    EXPECT_EQ(Text(d, IDC_L020_KKOYO), "15.50");
    EXPECT_EQ(Text(d, IDC_L020_IPPAN), "0.020");
    EXPECT_EQ(Text(d, IDC_L020_GROSAI), "3.000") << "the company's estimated rates";
    EXPECT_EQ(Text(d, IDC_L020_GKOYO), "14.50");
    wmtest::ExpectSnapshot(d, "labour", "l020dlg", 0.01);
    EXPECT_NE(ClStatictip::HintText(177), nullptr) << "the hint of static 4518";
    Choose(d, IDC_L020_ENDMONTH, 3);  // April 2025
    EXPECT_EQ(+c.EndYear * 100 + c.EndMonth, 202504);
    EXPECT_EQ(Text(d, IDC_L020_KKOYO), "14.50");
    // March 2023 is before the first employment rates: the texts stay.
    Choose(d, IDC_L020_ENDYEAR, IndexOf(d, IDC_L020_ENDYEAR, 2023));
    EXPECT_EQ(+c.EndYear * 100 + c.EndMonth, 202304);
    Leave(d, IDC_L020_KKOYO, "12.34");
    Choose(d, IDC_L020_ENDMONTH, 2);
    EXPECT_EQ(+c.EndYear * 100 + c.EndMonth, 202303);
    EXPECT_EQ(Text(d, IDC_L020_KKOYO), "12.34");
    EXPECT_EQ(+c.KakuteiKoyoRate, 12340);
    drv_.Click(GetDlgItem(d, IDC_L020_CANCEL));
  });
  EXPECT_EQ(+c.EndYear * 100 + c.EndMonth, 202503) << "Cancel restores the end";
  StoredRates(202499, 3500, 16000, 20);
  RunDlg(&c, &changed, 1, [&](HWND d) {
    EXPECT_EQ(Text(d, IDC_L020_KROSAI), "3.500");
    EXPECT_EQ(Text(d, IDC_L020_KKOYO), "16.00");
    drv_.Click(GetDlgItem(d, IDC_L020_CANCEL));
  });
  // A company without a business type is proposed its own accident rate.
  Company(4500, 5500, 9000, 0, "");
  c = Defaults();
  Exec("DELETE FROM HRHST");
  RunDlg(&c, &changed, 1, [&](HWND d) {
    EXPECT_EQ(Text(d, IDC_L020_KROSAI), "4.500");
    drv_.Click(GetDlgItem(d, IDC_L020_CANCEL));
  });
}

// A company as the program's first start makes it: no accident rate of its
// own and no business kind. The dialog names both accident rates before
// anything is computed, leaves their edits empty and refuses to start
// without them (-23102); typed 3/1000, a wage of 1,001,000 yen gives
// 1,001,000 x 3 / 1000 = 3,003 yen for the final and the estimated
// accident premium. With the business kind 94 (その他の各種事業) the
// published 3/1000 of 2024 is proposed for both; a year's rate row that
// another rate's screen made (accident and employment 0) proposes nothing.
TEST_F(L020Ui, ARateNothingGivesIsAskedForAndNeverComputedAsZero) {
  Company(0, 5500, 9000, 0, "");
  Employee(1, 10, 1);
  Pay(1, 202406, 20240630, 1, 1001000, 6000, 10);
  StoredRates(202499, 0, 0, 0);
  bool asked = false;
  ClL020Wnd* w = Open([&](HWND d) {
    asked = Shown(kL020NoRateMsg);
    EXPECT_EQ(Text(d, IDC_L020_KROSAI), "");
    EXPECT_EQ(Text(d, IDC_L020_GROSAI), "");
    EXPECT_EQ(Text(d, IDC_L020_KKOYO), "15.50") << "the published employment rate";
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_L020_KROSAI));
    F12(d);
    EXPECT_TRUE(Shown(-23102));
    Leave(d, IDC_L020_KROSAI, "3");
    F12(d);
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_L020_GROSAI)) << "the estimate's rate is asked for next";
    Leave(d, IDC_L020_GROSAI, "3");
    F12(d);
  });
  ASSERT_NE(w, nullptr) << l020test::Dtl();
  EXPECT_TRUE(asked);
  bool named = false;
  for (const auto& b : drv_.MessageBoxes())
    named = named || b.text.find("確定保険料の労災保険料率、概算保険料の労災保険料率") != std::string::npos;
  EXPECT_TRUE(named) << "both accident rates named";
  EXPECT_EQ(+w->Cond().KakuteiRosaiRate, 3000);
  EXPECT_EQ(+w->GetProc()->Line(2).Base.int64, +Yen(1001000).int64);
  EXPECT_EQ(+w->GetProc()->Line(2).Premium.int64, +Yen(3003).int64);
  EXPECT_EQ(+w->GetProc()->Line(10).Premium.int64, +Yen(3003).int64);
  // A reload keeps the typed estimate: the company still gives none.
  uint32_t rec[4] = {0, 0x8A009001, 0, 0};
  w->SendMessage(WM_UPDATE_CHILD, 0, 0);
  w->SendMessage(WM_FILE_UPDATE, reinterpret_cast<WPARAM>(rec), 0);
  drv_.Pump();
  EXPECT_EQ(+w->Cond().GaisanRosaiRate, 3000);
  EXPECT_EQ(+w->GetProc()->Line(10).Premium.int64, +Yen(3003).int64);
  Close(w);
  // The business kind's published rate, and no question.
  Company(0, 5500, 9000, 0, "94 その他の各種事業");
  Exec("DELETE FROM HRHST");
  StoredRates(202499, 0, 0, 0);
  StL020JOKENINFO c = Defaults();
  EXPECT_EQ(+c.GaisanRosaiRate, 3000);
  const size_t before = drv_.MessageBoxes().size();
  int changed = -1;
  RunDlg(&c, &changed, 1, [&](HWND d) {
    EXPECT_EQ(Text(d, IDC_L020_KROSAI), "3.000");
    EXPECT_EQ(Text(d, IDC_L020_GROSAI), "3.000");
    drv_.Click(GetDlgItem(d, IDC_L020_CANCEL));
  });
  EXPECT_EQ(drv_.MessageBoxes().size(), before);
  // Lines never take a rate without a value.
  ClL020Proc p;
  c.GaisanRosaiRate = kL020NoRate;
  int equal = 0;
  EXPECT_EQ(p.CalcPremium(0, &equal, &c, 0), -23102);
}

TEST_F(L020Ui, RateEditsKeepWhatTheyShowAndStartRefusesWhatIsOutOfRange) {
  StL020JOKENINFO c = Defaults();
  int changed = -1;
  RunDlg(&c, &changed, 1, [&](HWND d) {
    Leave(d, IDC_L020_KROSAI, "9");
    EXPECT_EQ(Text(d, IDC_L020_KROSAI), "9.000");
    EXPECT_EQ(+c.KakuteiRosaiRate, 9000);
    Leave(d, IDC_L020_KKOYO, "15.567");
    EXPECT_EQ(Text(d, IDC_L020_KKOYO), "15.56");
    EXPECT_EQ(+c.KakuteiKoyoRate, 15560);
    Leave(d, IDC_L020_KKOYO, "1000.01");
    EXPECT_EQ(Text(d, IDC_L020_KKOYO), "") << "beyond 1000";
    EXPECT_EQ(+c.KakuteiKoyoRate, 15560) << "the record keeps its rate";
    Leave(d, IDC_L020_KKOYO, "1000.00");
    EXPECT_EQ(Text(d, IDC_L020_KKOYO), "1000.00");
    Leave(d, IDC_L020_KROSAI, "999.999");
    EXPECT_EQ(Text(d, IDC_L020_KROSAI), "999.999");
    Leave(d, IDC_L020_KROSAI, "1000.000");
    EXPECT_EQ(Text(d, IDC_L020_KROSAI), "") << "1000000 is beyond 999999";
    // Empty, then out of range while the focus is still in the edit.
    F12(d);
    EXPECT_TRUE(Shown(-23102));
    SetDlgItemText(d, IDC_L020_KROSAI, "1000.000");
    F12(d);
    EXPECT_TRUE(Shown(-23105));
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(d, IDC_L020_KROSAI));
    SetDlgItemText(d, IDC_L020_KROSAI, "3");
    // Typed and not left: F12 stores what is shown after leaving, 15.56.
    SetDlgItemText(d, IDC_L020_KKOYO, "15.567");
    drv_.Key(VK_F12);
  });
  EXPECT_EQ(+c.KakuteiKoyoRate, 15560);
  StHRHSINFO h{};
  h.HokenYM = 202499;
  ASSERT_EQ(ClTblAcr::Instance()->SearchHrhsInfo(&h), 1);
  EXPECT_EQ(+h.KoyoFutanRate, 15560);
  EXPECT_EQ(+h.RosaiFutanRate, 3000);
}

TEST_F(L020Ui, StartChecksThePeriodAndTheContributionFollowsTheStart) {
  StL020JOKENINFO c = Defaults();
  c.PayFirstYM = 200501;
  int changed = -1;
  RunDlg(&c, &changed, 1, [&](HWND d) {
    Choose(d, IDC_L020_ENDYEAR, IndexOf(d, IDC_L020_ENDYEAR, 2024));
    Choose(d, IDC_L020_ENDMONTH, 2);  // 2024-03 before 2024-04
    F12(d);
    EXPECT_TRUE(Shown(-23100));
    Choose(d, IDC_L020_ENDYEAR, IndexOf(d, IDC_L020_ENDYEAR, 2025));
    Choose(d, IDC_L020_ENDMONTH, 3);  // 2025-04: thirteen months
    F12(d);
    EXPECT_TRUE(Shown(-23101));
    Choose(d, IDC_L020_STARTYEAR, IndexOf(d, IDC_L020_STARTYEAR, 2006));
    Choose(d, IDC_L020_STARTMONTH, 2);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_L020_IPPAN))) << "200603";
    Choose(d, IDC_L020_STARTMONTH, 3);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_L020_IPPAN))) << "200604";
    drv_.Click(GetDlgItem(d, IDC_L020_CANCEL));
  });
}

TEST_F(L020Ui, StartStoresTheRatesOfTheYearAndCancelRestoresTheEstimates) {
  StL020JOKENINFO c = Defaults();
  int changed = -1;
  ASSERT_EQ(RunDlg(&c, &changed, 1, [&](HWND d) { drv_.Key(VK_F12); }), IDOK);
  EXPECT_EQ(changed, 0);
  StHRHSINFO h{};
  h.HokenYM = 202499;
  ASSERT_EQ(ClTblAcr::Instance()->SearchHrhsInfo(&h), 1) << "inserted";
  EXPECT_EQ(+h.RosaiFutanRate, 3000);
  EXPECT_EQ(+h.KoyoFutanRate, 15500);
  EXPECT_EQ(+h.GeneralKyoshutsuKinRate, 20);
  EXPECT_EQ(+h.KenpoFutanRateShain, 0) << "zero in the other columns";
  Exec("UPDATE HRHST SET HRHST_KenpoFutanRateShain = 4990 WHERE HRHST_HokenYM = 202499");
  // Rates only: changed 0, the row updated with its other columns kept.
  ASSERT_EQ(RunDlg(&c, &changed, 0,
                   [&](HWND d) {
                     Leave(d, IDC_L020_KROSAI, "3.5");
                     drv_.Key(VK_F12);
                   }),
            IDOK);
  EXPECT_EQ(changed, 0);
  ASSERT_EQ(ClTblAcr::Instance()->SearchHrhsInfo(&h), 1);
  EXPECT_EQ(+h.RosaiFutanRate, 3500);
  EXPECT_EQ(+h.KenpoFutanRateShain, 4990);
  // Another department: changed.
  ASSERT_EQ(RunDlg(&c, &changed, 0,
                   [&](HWND d) {
                     ::SendMessage(GetDlgItem(d, IDC_L020_BUMON), CB_SETCURSEL, 1, 0);
                     drv_.Key(VK_F12);
                   }),
            IDOK);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(+c.BumonID, 10);
  // Cancel puts back the end and the estimated rates.
  const StL020JOKENINFO before = c;
  RunDlg(&c, &changed, 0, [&](HWND d) {
    Leave(d, IDC_L020_GROSAI, "4");
    Leave(d, IDC_L020_GKOYO, "20");
    Choose(d, IDC_L020_ENDMONTH, 1);
    drv_.Key(VK_ESCAPE);
  });
  EXPECT_EQ(+c.EndMonth, +before.EndMonth);
  EXPECT_EQ(+c.GaisanRosaiRate, +before.GaisanRosaiRate);
  EXPECT_EQ(+c.GaisanKoyoRate, +before.GaisanKoyoRate);
}

// Two employees of 1,001,000 and 500,000 yen for both insurances in the
// 2024 year: equal bases of 1,501,000. Combined at the proposed rates, line
// 1 on 3 + 15.5 = 18.5/1000: 1,501,000 x 0.0185 = 27,768.5 -> 27,768.
TEST_F(L020Ui, TheWindowShowsTheLinesAndKeepsTypedEstimates) {
  Employee(1, 10, 1);
  Employee(2, 20, 1);
  Pay(1, 202406, 20240630, 1, 1001000, 6000, 10);
  Pay(2, 202407, 20240731, 1, 500000, 3000, 20);
  ClL020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << l020test::Dtl();
  EXPECT_EQ(w->GetBasesEqual(), 1);
  EXPECT_TRUE(IsWindowVisible(w->GetCtrl(10)->m_hWnd)) << "the check box with equal bases";
  EXPECT_EQ(Cell(w, 1, 1), "1,501,000");
  EXPECT_EQ(Cell(w, 1, 5), "27,768");
  wmtest::ExpectSnapshot(w->m_hWnd, "labour", "l020", 0.01);
  for (long line = 0; line < kL020Lines; ++line) EXPECT_EQ(w->Editable(line), line == 9) << line;
  // 1,234,567 typed in line 9 stores 1,234,000.
  CInterMtrx* grid = w->GetMtrx();
  grid->SetCurSel(9, 1, 0, 1);
  w->SendMessage(WM_BASE_MTRX_FOCUS, 0, 0);
  EXPECT_TRUE(IsWindowVisible(w->GetEstimateEdit()->m_hWnd));
  drv_.Type("1234567");
  drv_.Key(VK_RETURN);
  EXPECT_EQ(+w->GetProc()->GetRowBase(9).int64, +Yen(1234000).int64);
  EXPECT_EQ(grid->GetCurSel(), 10);
  // The check box: separate, the typed estimate kept; lines 10-12 editable.
  ::SendMessage(w->GetCtrl(10)->m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
  w->SendMessage(WM_BASE_BTN_CLICKED, 10, 0);
  EXPECT_EQ(w->GetSeparate(), 1);
  EXPECT_EQ(+w->GetProc()->GetRowBase(9).int64, +Yen(1234000).int64);
  for (long line = 0; line < kL020Lines; ++line) EXPECT_EQ(w->Editable(line), line >= 10 && line <= 12) << line;
  wmtest::ExpectSnapshot(w->m_hWnd, "labour", "l020sep", 0.01);
  grid->SetCurSel(10, 1, 0, 1);
  w->SendMessage(WM_BASE_MTRX_FOCUS, 0, 0);
  drv_.Type("2000000");
  drv_.Key(VK_RETURN);
  ASSERT_EQ(+w->GetProc()->GetRowBase(10).int64, +Yen(2000000).int64);
  // F7 with a rate only: the typed base stays.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    Leave(d, IDC_L020_GROSAI, "3.5");
    drv_.Key(VK_F12);
  });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(+w->GetProc()->GetRowBase(10).int64, +Yen(2000000).int64);
  EXPECT_EQ(w->GetSeparate(), 1);
  // F7 with another department: derived again, the box unchecked.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    ::SendMessage(GetDlgItem(d, IDC_L020_BUMON), CB_SETCURSEL, 1, 0);
    drv_.Key(VK_F12);
  });
  w->OnF7Key();
  drv_.Pump();
  EXPECT_EQ(+w->Cond().BumonID, 10);
  EXPECT_EQ(w->GetSeparate(), 0);
  EXPECT_EQ(::SendMessage(w->GetCtrl(10)->m_hWnd, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(+w->GetProc()->GetRowBase(10).int64, +Yen(1001000).int64);
  EXPECT_EQ(Cell(w, 1, 1), "1,001,000");
  // A change broadcast of the screen's masks reloads it: a new row counts.
  Pay(1, 202408, 20240831, 1, 100000, 600, 10);
  uint32_t rec[4] = {0, 0x8A009001, 0, 0};
  w->SendMessage(WM_UPDATE_CHILD, 0, 0);
  w->SendMessage(WM_FILE_UPDATE, reinterpret_cast<WPARAM>(rec), 0);
  drv_.Pump();
  EXPECT_EQ(Cell(w, 1, 1), "1,101,000");
  // A line the computation cannot give is shown once, after the paint.
  const size_t boxes = drv_.MessageBoxes().size();
  for (int i = 0; i < 3; ++i) w->SendMessage(WM_BASE_MTRX_OUTDATA, 0, 20);
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes) << "no box inside the paint";
  drv_.Pump();
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  Close(w);
  // Opened again after closing, on the conditions' defaults.
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Cell(w, 1, 1), "1,601,000");
  Close(w);
}

// The estimate edit stands only on the base column: with the columns
// scrolled off it the editable line shows no edit, and scrolled back it does.
TEST_F(L020Ui, TheEstimateEditStandsOnTheBaseColumnOnly) {
  Employee(1, 10, 1);
  Pay(1, 202406, 20240630, 1, 1001000, 6000, 10);
  ClL020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << l020test::Dtl();
  w->MoveWindow(0, 0, 420, 560);
  drv_.Pump();
  CInterMtrx* grid = w->GetMtrx();
  grid->SetCurSel(9, 1, 0, 1);
  w->SendMessage(WM_BASE_MTRX_FOCUS, 0, 0);
  ASSERT_EQ(grid->GetCurRow(), 1);
  EXPECT_TRUE(IsWindowVisible(w->GetEstimateEdit()->m_hWnd));
  w->OnHScroll(SB_LINERIGHT, 0, nullptr);
  ASSERT_EQ(grid->GetCurRow(), 2) << "the columns scrolled";
  EXPECT_FALSE(IsWindowVisible(w->GetEstimateEdit()->m_hWnd));
  EXPECT_FALSE(IsWindowEnabled(w->GetEstimateEdit()->m_hWnd));
  w->OnHScroll(SB_LINELEFT, 0, nullptr);
  ASSERT_EQ(grid->GetCurRow(), 1);
  EXPECT_TRUE(IsWindowVisible(w->GetEstimateEdit()->m_hWnd));
  Close(w);
}

TEST_F(L020Ui, CancellingTheDialogOpensNothing) {
  EXPECT_EQ(Open([&](HWND d) { drv_.Click(GetDlgItem(d, IDC_L020_CANCEL)); }), nullptr);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
}

// The page on the form, as a PDF whose text holds the figures the window shows.
TEST_F(L020Ui, ThePrintedPageHoldsTheLinesFigures) {
  Employee(1, 10, 1);
  Pay(1, 202406, 20240630, 1, 12345678, 74074, 10);
  StL020JOKENINFO c = Defaults();
  c.KakuteiRosaiRate = 3000, c.KakuteiKoyoRate = 15500, c.IppanRate = 20, c.GaisanRosaiRate = 3000,
  c.GaisanKoyoRate = 14500;
  std::snprintf(c.BumonName, sizeof c.BumonName, "%s", "全社");
  ClL020Proc p;
  ASSERT_EQ(p.ReadBaseSum(&c), 0);
  for (int sep = 0; sep < 2; ++sep) {
    int equal = 0;
    ASSERT_EQ(p.CalcPremium(sep, &equal, &c, 0), 0);
    StL020PAGE page;
    ASSERT_EQ(p.MakePage(c, 1, sep, equal, &page), 0);
    wmtest::FormSheet sheet{wmtest::FormFile("L020"), {}, {}, {}};
    for (const auto& [name, value] : page.fields)
      if (name != "Date" && name != "Title" && name != "Page") sheet.objects[name] = value;
    for (const auto& [part, on] : page.parts) sheet.parts[part] = on != 0;
    const std::string pdf = wmtest::TempPath(sep ? "l020sep.pdf" : "l020.pdf");
    ASSERT_TRUE(wmtest::WriteFormPdf(pdf, {sheet}));
    const std::string text = wmtest::PdfText(pdf);
    // Combined 228,382; separately 37,035 + 191,347 = 228,382 too
    // (12,345,000 x 3/1000 = 37,035; x 15.5/1000 = 191,347.5 -> 191,347).
    for (const char* t : {"テスト株式会社", "12,345,000", "228,382", "246", "216,037", "労 働 保 険 料 合 計 表"})
      EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t) << "\n" << text;
    if (sep) EXPECT_NE(text.find("191,347"), std::string::npos) << text;
  }
}

}  // namespace
