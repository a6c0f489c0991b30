// The older ledger window headless on the ledger window's company: opening
// with its four panes, an amount typed in the payment pane saved when the
// next employee is chosen, the edit rule of its manual modes, Alt+C on the
// lock, the mode commands, the reload on 1134, the text export, the
// settings written on closing, printing (nobody to print, a form stock's
// own pages), and a reviewed image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Wnd.h"
#include "common/BonusEntryStart.h"
#include "ClSaveMgr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "print/PrnMgr.h"
#include "r025_fixture.h"
#include "win/afxwnd.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wlib/convymd.h"
#include "wlib/intermtrx.h"
#include "frame/ChildWinAccess.h"
#include "wm_pdfcheck.h"
#include "wm_pdfpage.h"
#include "wm_testwnd.h"
#include "wm_printlink.h"

namespace {

int g_r020Opened = 0;
int R020PrintAnswer(ClPrnMgr*, CWnd*, const char*) { return g_r020Opened++ < 2 ? kPrnPrint : IDCANCEL; }
// The print dialog: the first time a form is chosen and the dialog closed,
// the next time (on that form) a PDF is asked for.
short g_r020Form = 0, g_r020Printed = -1;
int R020PdfAnswer(ClPrnMgr* m, CWnd*, const char*) {
  const int n = g_r020Opened++;
  if (n == 0) m->SetChohyoIndex(g_r020Form);
  if (n != 1) return IDCANCEL;
  g_r020Printed = m->ChohyoIndex();
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", "C:\\r020.pdf");
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

class R020Wnd : public r025test::R025Db {
 protected:
  void SetUp() override {
    R025Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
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
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1100, 760));
  }
  void TearDown() override {
    wmtest::EndMainFrame(frame_);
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
  // The print settings the statements use.
  void Forms() {
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  }
  std::string File(const char* name) {
    std::ifstream f(root_ / "drives/c" / name, std::ios::binary);
    return wpcom::Cp932ToUtf8(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()).c_str());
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
  // The department heading comes from the master through the reader.
  bonustest::MasterReader reader;
  reader.Open();
  ASSERT_FALSE(HasFatalFailure());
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
  EXPECT_EQ(+w->Cell(2, 0).Amount.int64, 2500000000);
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
  reader.Close();
}

// The processor builds each row's edit mask: in automatic mode the items of
// input kind 2 (調整手当) and employment insurance are read-only, a manual
// mode opens them.
// The data hold no bonus rate table of 2026: a round paid in 2026 is said
// on opening to be taxed by the table of 2020; one paid in 2024 is not.
TEST_F(R020Wnd, ARoundPaidIn2026IsSaidToBeTaxedByThe2020Rates) {
  const std::string said = std::string(ClMsgMgr::FindText(bonusstart::kOlderBonusRatesMsg)).substr(2, 30);
  auto told = [&](size_t from) {
    for (size_t i = from; i < drv_.MessageBoxes().size(); ++i)
      if (drv_.MessageBoxes()[i].text.find(said) != std::string::npos) return drv_.MessageBoxes()[i].text;
    return std::string();
  };
  size_t from = drv_.MessageBoxes().size();
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  EXPECT_EQ(told(from), "") << "paid on 2024-06-10";
  Close(w);
  db()->Execute("UPDATE BCLDT SET BCLDT_BonusDate2 = '2026-06-10 00:00:00' WHERE BCLDT_ShoriYear = 2024");
  from = drv_.MessageBoxes().size();
  w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  const std::string box = told(from);
  EXPECT_NE(box.find("2026年6月10日支給の賞与の源泉徴収税額は、2020年分の表"), std::string::npos) << Boxes();
  Close(w);
}

TEST_F(R020Wnd, RowsOfInputKindTwoOpenOnlyInAManualMode) {
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  auto editable = [&](int pane, const char* code) {
    for (long i = 0; i < w->Rows(pane); ++i)
      if (std::string(w->Cell(pane, i).Code) == code) return w->Cell(pane, i).Editable;
    ADD_FAILURE() << code << " not listed";
    return -1;
  };
  EXPECT_EQ(editable(2, "22001"), 1);
  EXPECT_EQ(editable(2, "22101"), 1);
  EXPECT_EQ(editable(2, "22102"), 0);
  EXPECT_EQ(editable(3, "23005"), 0);
  w->RunKey(10);
  drv_.Pump();
  ASSERT_EQ(w->Mode(), 1);
  EXPECT_EQ(editable(2, "22102"), 1);
  EXPECT_EQ(editable(3, "23005"), 1);
  Close(w);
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
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  StPRIFINFO prif{};
  prif.Kbn = 2, prif.SikyugakuPrintYN = 1;
  Put(prif);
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

// F11 and the shifted F11/F12 switch the modes (saved with the employee);
// the recalculation is refused in a manual mode, and every mode command
// for a locked employee.
TEST_F(R020Wnd, TheModeCommandsSwitchAndSaveAndRefuseWhenLocked) {
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  struct Step {
    int key;
    int answer;  // 0: none asked
    long mode;
  } steps[] = {{10, 0, 1}, {22, 0, 2}, {23, 0, 4}, {22, 0, 3}, {10, IDNO, 3}, {10, IDYES, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key * 10 + s.mode);
    if (s.answer) drv_.AnswerMessageBox(s.answer);
    w->RunKey(s.key);
    drv_.Pump();
    EXPECT_EQ(w->Mode(), s.mode);
    EXPECT_EQ(Bhed("TenyuryokuMode", 1), std::to_string(s.mode));
  }
  w->RunKey(10);
  drv_.Pump();
  ASSERT_EQ(w->Mode(), 1);
  size_t before = drv_.MessageBoxes().size();
  w->RunKey(3);  // F4 in a manual mode
  drv_.Pump();
  ASSERT_EQ(drv_.MessageBoxes().size(), before + 1);
  EXPECT_EQ(drv_.MessageBoxes().back().text, ClMsgMgr::FindText(17101));
  ::SendMessage(w->m_hWnd, WM_MENUCHAR, 'C', 0);
  drv_.Pump();
  ASSERT_EQ(w->Locked(), 1);
  for (int key : {10, 22}) {
    before = drv_.MessageBoxes().size();
    w->RunKey(key);
    drv_.Pump();
    ASSERT_EQ(drv_.MessageBoxes().size(), before + 1) << key;
    EXPECT_EQ(drv_.MessageBoxes().back().text, ClMsgMgr::FindText(17109));
    EXPECT_EQ(w->Mode(), 1);
  }
  Close(w);
}

// 1134 with a data mask: the active window reloads at once after 1245 (it
// goes back to the first employee), not without it; an inactive one on its
// next activation.
TEST_F(R020Wnd, AChangeElsewhereReloadsNowOrOnTheNextActivation) {
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  static const uint32_t data[4] = {0, 0x82002000u, 7, 0}, other[4] = {0, 1, 0, 0};
  auto notify = [&](const uint32_t* masks) {
    ::SendMessage(w->m_hWnd, 1134, reinterpret_cast<WPARAM>(masks), 0);
    drv_.Pump();
  };
  w->Pane(0)->SetCurSel(1);
  drv_.Pump();
  ASSERT_EQ(w->CurrentIndex(), 1);
  ASSERT_EQ(frame_->MDIGetActive(), w);
  notify(data);
  EXPECT_EQ(w->CurrentIndex(), 1) << "no 1245 came first";
  ::SendMessage(w->m_hWnd, 1245, 0, 0);
  notify(other);
  EXPECT_EQ(w->CurrentIndex(), 1) << "a mask of nothing the window shows";
  notify(data);
  EXPECT_EQ(w->CurrentIndex(), 0);
  EXPECT_EQ(w->CurrentPane(), 0);
  w->Pane(0)->SetCurSel(2);
  drv_.Pump();
  ASSERT_EQ(w->CurrentIndex(), 2);
  auto* second = new CMDIChildWnd;
  ASSERT_TRUE(second->Create(nullptr, "other", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CMDIChildWnd::rectDefault,
                             frame_));
  frame_->MDIActivate(second);
  drv_.Pump();
  ASSERT_NE(frame_->MDIGetActive(), w);
  notify(data);
  EXPECT_EQ(w->CurrentIndex(), 2) << "inactive: later";
  frame_->MDIActivate(w);
  drv_.Pump();
  EXPECT_EQ(w->CurrentIndex(), 0);
  second->DestroyWindow();
  Close(w);
}

// F9 writes every employee with a stored bonus in the shared formats with
// the older window's columns (every deduction, no year-to-date totals, no
// messages), stores the dialog's settings and keeps the employee on
// screen; closing writes the statement settings and leaves the registry.
TEST_F(R020Wnd, TheExportAndTheSettingsWrittenOnClosing) {
  ASSERT_TRUE(bonustest::StoreTextOut("R0200001", "C:\\r020.txt"));
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  CChildWinAccess().SetR020Wnd(w, 0);
  ::SendMessage(w->m_hWnd, WM_MENUCHAR, 'C', 0);  // locked and saved
  drv_.Pump();
  w->Pane(0)->SetCurSel(1);
  drv_.Pump();
  ASSERT_EQ(w->CurrentIndex(), 1);
  std::string caption;
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    char text[128] = {};
    ::GetWindowTextA(d, text, sizeof text);
    caption = wpcom::Cp932ToUtf8(text);
    drv_.Key(VK_F12);
  });
  w->RunKey(8);
  drv_.Pump();
  EXPECT_EQ(caption, wpcom::Cp932ToUtf8("テキスト出力")) << "no parent screen named";
  // Employee 3 has no stored bonus: no line.
  const std::string want = wpcom::Cp932ToUtf8(
      "\"賞与年回 令和 6年2回\",\"賞与名称 冬季賞与\",\"支給日 令和 6年 6月10日\",\"所属 全社\"\r\n"
      "\"社員コード\",\"氏名\",\"所属\",\"就業区分\",\"従業員区分\",\"賞与ロック\",\"賞与\",\"特別手当\",\"調整手当\","
      "\"支給合計\",\"健康保険\",\"基本保険料\",\"特定保険料\",\"調整保険料\",\"介護保険\",\"厚生年金\",\"厚生年金基金\","
      "\"雇用保険\",\"所得税\",\"財形\",\"控除合計\",\"前回端数\",\"今回端数\",\"年末調整額\",\"差引支給額\",\"実支給額\","
      "\"銀行振込１\",\"銀行振込２\",\"銀行振込３\",\"現金支給額\",\"現物支給額\",\"扶養等の数\"\r\n"
      "\"000001\",\"賞与一郎\",\"\",\"在職\",\"\",\"賞与ロックON\",300000,0,0,300000,14970,0,0,0,2400,27450,0,1800,0,0,"
      "46620,0,0,0,253380,253380,0,0,0,253380,0,0\r\n"
      "\"000002\",\"賞与花子\",\"\",\"不明\",\"\",\"賞与ロックOFF\",200000,0,0,200000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
      "200000,200000,0,0,0,200000,0,0\r\n");
  EXPECT_EQ(File("r020.txt"), want);
  EXPECT_EQ(w->CurrentIndex(), 1) << "the employee on screen again";
  StTXTOUTSAVE back{};
  ClSaveMgr::Instance()->GetSaveData(2, "R0200001", &back, sizeof back);
  EXPECT_STREQ(back.Path, "C:\\r020.txt");
  ASSERT_EQ(Scalar("SELECT COUNT(*) FROM PRIFT"), "0");
  Close(w);
  EXPECT_EQ(CChildWinAccess().GetWindowClassPnt(4020), nullptr);
  EXPECT_EQ(Scalar("SELECT PRIFT_Keisho FROM PRIFT WHERE PRIFT_Kbn = 2"), "様");
  EXPECT_EQ(Scalar("SELECT PRIFT_Title FROM PRIFT WHERE PRIFT_Kbn = 2"), "冬季賞与");
}

// Each form stock prints its statements by F8 through the print manager
// to PDF, and its first page is the reviewed one: company, department,
// employee and amounts in their places. A stock above the first two gets
// its own page of each employee, not the list layout (the window once
// sent every kind above 1 to the list builder): KF230 holds the
// statement twice, the list layout once.
TEST_F(R020Wnd, EveryFormStockPrintsThroughThePrintManager) {
  Forms();
  // The stocks' places: the bonus and the allowance, four deductions, the
  // savings, the net pay and the cash; the deduction with an amount and no
  // place (2,400) prints on the next deduction line, so the lines add up to
  // the deductions' total.
  for (const char* form : {"KF210", "KF211", "KF230", "KF231", "KF232"})
    Put(Layout(form, {{"Shikyu1", "22001"}, {"Shikyu2", "22101"}, {"Kojo1", "23001"}, {"Kojo2", "23003"},
                      {"Kojo3", "23005"}, {"Kojo4", "23006"}, {"Kojo5", "23101"}, {"Sonota1_1", "92100"},
                      {"Sonota2_1", "92108"}}));
  bonustest::MasterReader reader;
  reader.Open();
  ASSERT_FALSE(HasFatalFailure());
  ClR020Wnd* w = Open();
  ASSERT_NE(w, nullptr) << Boxes();
  const char* const stocks[] = {"KF210", "KF211", "KF230", "KF231", "KF232", "A4YOKO"};
  for (short form = 0; form < 6; ++form) {
    SCOPED_TRACE(stocks[form]);
    ClPrnMgr::SetDialogRunner(&R020PdfAnswer);
    g_r020Opened = 0;
    g_r020Form = form;
    for (int i = 0; i < 2; ++i) {
      w->RunKey(7);
      drv_.Pump();
    }
    ClPrnMgr::SetDialogRunner(nullptr);
    EXPECT_EQ(g_r020Printed, form);
    const std::string host = wp::ToHostPath("C:\\r020.pdf");
    ASSERT_TRUE(std::filesystem::exists(host)) << Boxes();
    const std::string text = wmpdf::Text(host).text;
    for (const char* t : {"株式会社テスト", "賞与一郎", "300,000"})
      EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << wpcom::Cp932ToUtf8(t) << "\n" << text;
    if (form == 2) {
      EXPECT_EQ(wmpdf::Pages(host), 1);
      const std::string name = wpcom::Cp932ToUtf8("賞与一郎");
      size_t copies = 0;
      for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) ++copies;
      EXPECT_EQ(copies, 2u) << text;
    }
    wmtest::ExpectPdfPage(host, 1, "bonus", std::string("r020_") + stocks[form]);
    std::filesystem::remove(host);
  }
  Close(w);
  reader.Close();
}

// An item's value shows for the rows' pay forms (all four) and is blank for
// an employee with none of them.
TEST_F(R020Wnd, ValuesAreBlankOutsideThePayForms) {
  struct Case {
    const char* payForm;
    const char* bonus;
  } cases[] = {{"1", "300,000"}, {"8", "300,000"}, {"0", ""}, {"16", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payForm);
    db()->Execute((std::string("UPDATE SHEDT SET SHEDT_BasepayType = ") + c.payForm + " WHERE SHEDT_ShainID = 1").c_str());
    ClR020Wnd* w = Open();
    ASSERT_NE(w, nullptr) << Boxes();
    ASSERT_STREQ(w->Cell(2, 0).Code, "22001");
    std::string shown = w->ShownValue(2, 0);
    shown.erase(0, shown.find_first_not_of(' '));
    EXPECT_EQ(shown, c.bonus);
    Close(w);
  }
}

}  // namespace

// The screen's function keys reach it whatever control the clerk clicked
// last: the lock box, a pane, a pane's scroll bar or a key of the function
// bar (a key clicked once kept the focus and swallowed every later key).
// F12 closes it. The search, print and text keys are left out: they open a
// dialog, which F12 answers.
TEST_F(R020Wnd, F12ClosesTheScreenAfterAClickOnAnyOfItsControls) {
  ClR020Wnd* first = Open();
  ASSERT_NE(first, nullptr) << Boxes();
  std::vector<HWND> all;
  std::function<void(HWND)> walk = [&](HWND h) {
    for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      if (::IsWindowVisible(c) && ::IsWindowEnabled(c)) all.push_back(c), walk(c);
  };
  walk(first->m_hWnd);
  const size_t count = all.size();
  ASSERT_GT(count, 3u);
  Close(first);
  std::vector<std::string> missed;
  for (size_t i = 0; i < count; ++i) {
    ClR020Wnd* w = Open();
    ASSERT_NE(w, nullptr) << Boxes();
    all.clear();
    walk(w->m_hWnd);
    ASSERT_EQ(all.size(), count);
    const HWND h = w->m_hWnd;
    char cls[64] = "", text[64] = "";
    ::GetClassName(all[i], cls, sizeof cls);
    ::GetWindowText(all[i], text, sizeof text);
    const int key = ::GetDlgCtrlID(all[i]) - 100;
    if (::GetDlgCtrlID(::GetParent(all[i])) == 1100 && (key == 4 || key == 7 || key == 8)) {
      Close(w);
      continue;
    }
    drv_.Click(all[i]);
    drv_.Key(VK_F12);
    if (::IsWindow(h)) {
      char focus[64] = "";
      ::GetClassName(::GetFocus(), focus, sizeof focus);
      missed.push_back(std::string(cls) + " " + wpcom::Cp932ToUtf8(text) + " (focus " + focus + ")");
      Close(w);
    }
  }
  EXPECT_EQ(missed, std::vector<std::string>{});
}
