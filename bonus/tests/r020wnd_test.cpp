// The older ledger window headless on the ledger window's company: opening
// with its four panes, an amount typed in the payment pane saved when the
// next employee is chosen, the edit rule of its manual modes, Alt+C on the
// lock, printing with nobody to print, and a reviewed image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Wnd.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "print/PrnMgr.h"
#include "r025_fixture.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wlib/intermtrx.h"
#include "wm_testwnd.h"

namespace {

int g_r020Opened = 0;
int R020PrintAnswer(ClPrnMgr*, CWnd*, const char*) { return g_r020Opened++ < 2 ? kPrnPrint : IDCANCEL; }

class R020Wnd : public r025test::R025Db {
 protected:
  void SetUp() override {
    R025Db::SetUp();
    if (HasFatalFailure()) return;
    static CWinApp* app = new CWinApp("R020");
    (void)app;
    ClLogMgr::Instance()->Init();
    ClGyomuMgr::Instance()->SetGengou(1);
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(frame_->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1100, 760)));
    AfxGetApp()->m_pMainWnd = frame_;
    AfxGetThread()->m_pMainWnd = frame_;
  }
  void TearDown() override {
    AfxGetApp()->m_pMainWnd = nullptr;
    AfxGetThread()->m_pMainWnd = nullptr;
    if (frame_ && IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    ClLogMgr::Instance()->Term();
    R025Db::TearDown();
  }
  ClR020Wnd* Open() {
    auto* w = new ClR020Wnd();
    if (!w->Create("賞与データ入力（台帳形式）", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 1080, 720);
    drv_.Pump();
    return w;
  }
  void Close(ClR020Wnd* w) {
    ::SendMessage(w->m_hWnd, WM_CLOSE, 0, 0);
    drv_.Pump();
  }
  std::string Bhed(const char* column, long shain) {
    return Scalar(std::string("SELECT BHEDT_") + column + " FROM BHEDT WHERE BHEDT_ShoriYearCount = 202402 AND " +
                  "BHEDT_ShainID = " + std::to_string(shain));
  }
  std::string Boxes() const {
    std::string shown;
    for (const auto& b : drv_.MessageBoxes()) shown += wpcom::Cp932ToUtf8(b.text.c_str()) + " | ";
    return shown;
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

TEST_F(R020Wnd, AnAmountTypedInThePaymentPaneIsSavedOnTheNextEmployee) {
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  for (const auto& b : drv_.MessageBoxes())
    EXPECT_EQ(b.text.find(std::string(ClMsgMgr::FindText(15134)).substr(0, 20)), std::string::npos) << "no 2018 question";
  EXPECT_EQ(w->Rows(0), 3);
  EXPECT_EQ(w->CurrentPane(), 0);
  // Every payment item is listed, the one the group marks too.
  ASSERT_EQ(w->Rows(2), 3);
  EXPECT_STREQ(w->Cell(2, 0).Code, "22001");
  wmtest::ExpectSnapshot(w->m_hWnd, "bonus", "r020", 0.01);
  // Enter from the employee list to the payment pane (the attendance pane
  // has no rows), the amount typed over the bonus.
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(w->CurrentPane(), 2);
  ASSERT_EQ(w->CellEditOpen(), 2);
  drv_.Type("250000");
  drv_.Key(VK_RETURN);
  drv_.Pump();
  EXPECT_EQ(w->Cell(2, 0).Amount.int64, 2500000000);
  EXPECT_EQ(Bhed("BonusKin", 1), "");
  w->Pane(0)->SetCurSel(1);
  drv_.Pump();
  EXPECT_EQ(w->CurrentIndex(), 1);
  EXPECT_EQ(Bhed("BonusKin", 1), "250000");
  Close(w);
  std::ifstream log(ClLogMgr::Instance()->LogPath());
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // The window's own records are not written (the processor's calculation
  // record is the processor's).
  for (const char* event : {"\t4020\t10102\t", "\t4020\t10200\t", "\t4020\t17102\t", "\t4020\t17103\t"})
    EXPECT_EQ(text.find(event), std::string::npos) << event;
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DLGIT WHERE DLGIT_KinoNo = 4020"), "0") << "no dialog settings";
}

// Employment insurance and income tax open in every manual mode here.
TEST(R020WndRule, TheTaxAndInsuranceRowsOpenInEveryManualMode) {
  StSHEDINFO s{};
  s.KoyoType = 1, s.IncomeTaxType = 0;
  for (long mode = 0; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(ClR020Wnd::CellEditable("23005", mode, s, 1), mode != 0);
    EXPECT_EQ(ClR020Wnd::CellEditable("23006", mode, s, 1), mode != 0);
  }
  s.KoyoTenyuryoku = 1;
  EXPECT_EQ(ClR020Wnd::CellEditable("23005", 2, s, 1), 0) << "entered by hand in the master";
}

// The right button's items are as their keys' locks leave them (the frame
// greyed them all once), and a chosen one runs: 手入力へ switches the mode,
// which the next menu offers back.
TEST_F(R020Wnd, RightButtonMenuItemsFollowTheKeysAndRun) {
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  wmtest::Popups popups;
  popups.choices = {7035, 0};
  WmSetPopupMenuHook(&wmtest::Popups::Hook, &popups);
  POINT at{100, 100};
  for (int i = 0; i < 2; ++i) {
    ::SendMessage(w->m_hWnd, 1148, 0, reinterpret_cast<LPARAM>(&at));
    drv_.Pump();
  }
  WmSetPopupMenuHook(nullptr, nullptr);
  ASSERT_EQ(popups.menus.size(), 2u);
  ASSERT_FALSE(popups.menus[0].empty());
  const bool premiumLocked = w->FunctionBar()->GetKeyLock(1) != 0;
  EXPECT_EQ(popups.menus[0][0], premiumLocked ? "保険料(&A) grey 7026" : "保険料(&A) 7026");
  for (size_t i = 1; i < popups.menus[0].size(); ++i)
    EXPECT_EQ(popups.menus[0][i].find(" grey"), std::string::npos) << wpcom::Cp932ToUtf8(popups.menus[0][i].c_str());
  EXPECT_EQ(popups.menus[0].back(), "手入力へ(&D) 7035");
  EXPECT_NE(std::find(popups.menus[1].begin(), popups.menus[1].end(), "自動計算へ(&D) 7035"), popups.menus[1].end())
      << "the chosen item did not switch the mode";
  Close(w);
}

TEST_F(R020Wnd, AltCTogglesTheLockWithoutAnAmpersand) {
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  ASSERT_EQ(w->Locked(), 0);
  ::SendMessage(w->m_hWnd, WM_MENUCHAR, 'c', 0);
  drv_.Pump();
  EXPECT_EQ(w->Locked(), 1);
  EXPECT_EQ(Bhed("Lock", 1), "1") << "locking saves the employee";
  Close(w);
}

// With nobody to print (the settings print only locked statements) each
// attempt shows -17100 and the print dialog opens again until it is closed.
TEST_F(R020Wnd, NobodyToPrintIsSaidAfterEachAttempt) {
  for (const CoreInitialRow* r = CoreInitialRows(0); r->table; ++r)
    if (std::string(r->table) == "KMNKT")
      ASSERT_EQ(conn_[0]->Execute((std::string("insert into KMNKT values(") + r->values + ")").c_str()), S_OK);
  ASSERT_EQ(ClPrnMgr::InstallReportFiles(), 0);
  Row("PRIFT", {{"Kbn", "2"}, {"SikyugakuPrintYN", "1"}});
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  ClPrnMgr::SetDialogRunner(&R020PrintAnswer);
  g_r020Opened = 0;
  const size_t before = drv_.MessageBoxes().size();
  w->RunKey(7);
  drv_.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  EXPECT_EQ(g_r020Opened, 3);
  ASSERT_EQ(drv_.MessageBoxes().size(), before + 2) << Boxes();
  EXPECT_EQ(drv_.MessageBoxes().back().text, ClMsgMgr::FindText(-17100));
  Close(w);
}

}  // namespace
