// The work-group window and its dialogs driven headless on a company
// database: opening, the delete key's lock, a refused accept, the
// commands' refusals, the time page's derivations, the data-change notice
// with unsaved edits, the closing-day question and the standard dialog;
// reviewed images of the three pages and the four dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClJ100Wnd.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "j100/ClJ100Dlg.h"
#include "j100/ClJ100Panes.h"
#include "j100/ClJ100Proc.h"
#include "res/QELBPSNL_res.h"
#include "win/afxwnd.h"
#include "win/commdlg.h"
#include "win/globalmem.h"
#include "win/wndtest.h"
#include "psnl_fixture.h"
#include "wm_testwnd.h"

namespace {

class J100Wnd : public psnltest::ScreenTest {
 protected:
  void SetUp() override {
    psnltest::ScreenTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClGyomuMgr::Instance()->SetNowYM(202404, 202404);
    // The latest time-card month 202401.
    Exec("insert into NOWDT (NOWDT_PRNewYM, NOWDT_TCNowYM, NOWDT_TCNewYM) values (202404, 202401, 202401)");
  }
  ClJ100Wnd* Open() {
    auto* w = new ClJ100Wnd();
    if (!w->Create("就業グループ設定", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 900, 620);
    drv_.Pump();
    return w;
  }
  HWND Item(ClJ100Wnd* w, int page, int id) { return ::GetDlgItem(w->Form()->Page(page)->m_hWnd, id); }
  void Type(HWND edit, const char* text) {
    ::SetWindowText(edit, text);
    ::SendMessage(::GetParent(edit), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(edit), EN_KILLFOCUS),
                  reinterpret_cast<LPARAM>(edit));
  }
  std::string Text(HWND h) { return WmTestDriver::Text(h); }
};

TEST_F(J100Wnd, OpensOnTheFirstGroupWithDeleteLockedAndShowsStandardOne) {
  ClJ100Wnd* w = Open();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->FunctionBar()->Locked(3)) << "one group: F4 locked";
  EXPECT_FALSE(w->FunctionBar()->Locked(2));
  EXPECT_STREQ(w->FunctionBar()->Caption(11), "終了");
  EXPECT_EQ(w->List()->GetCount(), 1);
  EXPECT_EQ(Text(Item(w, 0, 22414)), "8:00");
  EXPECT_EQ(Text(Item(w, 0, 22415)), "17:00");
  EXPECT_EQ(Text(Item(w, 0, 22416)), "9:00");
  EXPECT_EQ(Text(Item(w, 0, 22424)), "5:00");
  EXPECT_EQ(Text(Item(w, 0, IDC_J100_FIRSTHALF)), "12:00");
  EXPECT_EQ(Text(::GetDlgItem(w->Form()->m_hWnd, IDC_J100_CLOSEDAY)), "20日");
  EXPECT_EQ(Text(::GetDlgItem(w->Form()->m_hWnd, IDC_J100_DAYCHANGE)), "5:00");
  wmtest::ExpectSnapshot(w->m_hWnd, "j100", "time_page", 0.02);
  w->Form()->SelectPage(1);
  drv_.Pump();
  EXPECT_TRUE(::IsWindowEnabled(Item(w, 1, 22454))) << "month rounding on standard 1";
  wmtest::ExpectSnapshot(w->m_hWnd, "j100", "rounding_page", 0.02);
  ASSERT_EQ(w->SendMessage(ClJ100Wnd::kSwitchStd, 0, 1), 0);
  EXPECT_EQ(w->Form()->GetKijun(), 1);
  EXPECT_FALSE(::IsWindowEnabled(Item(w, 1, 22454))) << "month rounding: standard 1 only";
  EXPECT_TRUE(::IsWindowEnabled(Item(w, 1, 22441)));
  w->Form()->SelectPage(2);
  drv_.Pump();
  wmtest::ExpectSnapshot(w->m_hWnd, "j100", "aggregation_page", 0.02);
  // A company without any group cannot open the screen.
  w->DestroyWindow();
  Exec("delete from SGRPT");
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_NE(LastBox().find("就業グループが存在しません"), std::string::npos) << LastBox();
}

TEST_F(J100Wnd, TimePageDerivesLengthsAndEnds) {
  ClJ100Wnd* w = Open();
  ASSERT_TRUE(w);
  Type(Item(w, 0, 22414), "8");
  Type(Item(w, 0, 22415), "1700");
  EXPECT_EQ(Text(Item(w, 0, 22416)), "9:00");
  Type(Item(w, 0, 22423), "22:00");
  Type(Item(w, 0, 22424), "5:00");
  EXPECT_EQ(Text(Item(w, 0, 22425)), "7:00");
  // An end equal to its start clears it and the length.
  Type(Item(w, 0, 22421), "18:00");
  EXPECT_EQ(Text(Item(w, 0, 22421)), "");
  EXPECT_EQ(Text(Item(w, 0, 22422)), "");
  // 時間数: start and length give the end.
  HWND unit = Item(w, 0, IDC_J100_WORKUNIT);
  ::SendMessage(unit, CB_SETCURSEL, 1, 0);
  ::SendMessage(::GetParent(unit), WM_COMMAND, MAKEWPARAM(IDC_J100_WORKUNIT, CBN_SELENDOK),
                reinterpret_cast<LPARAM>(unit));
  EXPECT_FALSE(::IsWindowEnabled(Item(w, 0, 22424)));
  Type(Item(w, 0, 22425), "7:00");
  Type(Item(w, 0, 22423), "22:00");
  EXPECT_EQ(Text(Item(w, 0, 22424)), "5:00");
  // 25:00 does not convert: a start shows its previous value again.
  Type(Item(w, 0, 22423), "25:00");
  EXPECT_EQ(Text(Item(w, 0, 22423)), "22:00");
  const auto* t = static_cast<const StSTDTINFO*>(GlobalLock(w->Block(1)));
  EXPECT_EQ(+t[4].EndTime, 30000);
  EXPECT_EQ(+t[1].TimeSetting, 54000);
  GlobalUnlock(w->Block(1));
  // The per-unit break clears rows 6..8 on screen and brings them back.
  HWND brk = Item(w, 0, IDC_J100_BREAKUNIT);
  for (int sel : {2, 0}) {
    ::SendMessage(brk, CB_SETCURSEL, sel, 0);
    ::SendMessage(::GetParent(brk), WM_COMMAND, MAKEWPARAM(IDC_J100_BREAKUNIT, CBN_SELENDOK),
                  reinterpret_cast<LPARAM>(brk));
    EXPECT_EQ(Text(Item(w, 0, 22426)), sel == 2 ? "" : "12:00");
  }
}

TEST_F(J100Wnd, ARefusedAcceptKeepsTheGroupAndFocusesTheField) {
  StJ100GRPDATA d{};
  d.no = 2;
  std::snprintf(d.name, sizeof d.name, "二");
  d.dayChange = 30000;
  ClJ100AddD::SetDefaultKijun(&d);
  {
    ClJ100Proc p;
    ASSERT_EQ(p.Init(nullptr), 0);
    ASSERT_EQ(p.AddGroup(d), 0);
  }
  ClJ100Wnd* w = Open();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->FunctionBar()->Locked(3)) << "two groups: F4 open";
  // 勤務時間 without its end.
  Type(Item(w, 0, 22415), "");
  drv_.AnswerMessageBox(IDOK);
  w->List()->UserSelect(1);
  EXPECT_EQ(w->List()->GetSelPosition(), 0);
  EXPECT_NE(LastBox().find("時刻の入力に誤りがあります"), std::string::npos) << LastBox();
  EXPECT_EQ(WmTestDriver::Focus(), Item(w, 0, 22414));
  // Mended, the click goes through and the standard was saved first.
  Type(Item(w, 0, 22415), "18:00");
  w->List()->UserSelect(1);
  EXPECT_EQ(w->List()->GetSelPosition(), 1);
  EXPECT_EQ(Count("select 1 from STDTT where STDTT_GroupID = 1 and STDTT_StdID = 1 and STDTT_StdTimeCode = 2 and "
                  "STDTT_EndTime = 108000"),
            1);
}

// Another standard of the group that cannot be read is shown once and
// refuses the move; the group stays.
TEST_F(J100Wnd, AStandardThatCannotBeReadRefusesTheMove) {
  StJ100GRPDATA d{};
  d.no = 2;
  std::snprintf(d.name, sizeof d.name, "二");
  d.dayChange = 30000;
  ClJ100AddD::SetDefaultKijun(&d);
  {
    ClJ100Proc p;
    ASSERT_EQ(p.Init(nullptr), 0);
    ASSERT_EQ(p.AddGroup(d), 0);
  }
  ClJ100Wnd* w = Open();
  ASSERT_TRUE(w);
  Exec("DROP TABLE STDFT");
  const size_t boxes = drv_.MessageBoxes().size();
  w->List()->UserSelect(1);
  EXPECT_EQ(w->List()->GetSelPosition(), 0);
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1) << "one message, and no other group loaded: " << LastBox();
  EXPECT_NE(LastBox().find("データベースアクセスでエラーが発生しました"), std::string::npos) << LastBox();
}

TEST_F(J100Wnd, CommandsRefuseTheHundredthGroupAndAGroupWithEmployees) {
  for (int g = 2; g <= 99; ++g)
    Exec("insert into SGRPT (SGRPT_GroupID, SGRPT_GroupName) values (" + std::to_string(g) + ", 'g')");
  ClJ100Wnd* w = Open();
  ASSERT_TRUE(w);
  drv_.AnswerMessageBox(IDOK);
  w->SendMessage(WM_COMMAND, ClJ100Wnd::kCmdNew, 0);
  EXPECT_NE(LastBox().find("登録できる最大数"), std::string::npos) << LastBox();
  Exec("insert into SHEDT (SHEDT_ShainID, SHEDT_WorkGroupID) values (5, 1)");
  drv_.AnswerMessageBox(IDOK);
  w->SendMessage(WM_COMMAND, ClJ100Wnd::kCmdDelete, 0);
  EXPECT_NE(LastBox().find("就業グループ１"), std::string::npos) << LastBox();
  EXPECT_NE(LastBox().find("削除できません"), std::string::npos) << LastBox();
  EXPECT_EQ(Count("select 1 from SGRPT"), 99);
}

TEST_F(J100Wnd, ADataChangeNoticeSavesTheUnsavedEditsBeforeReloading) {
  ClJ100Wnd* w = Open();
  ASSERT_TRUE(w);
  Type(Item(w, 0, 22415), "18:00");
  w->SendMessage(ClJ100Wnd::kChildUpdate, 0, 0);
  int32_t n[4] = {0, 48, 0, 0};
  w->SendMessage(ClJ100Wnd::kDataChanged, reinterpret_cast<WPARAM>(n), 0);
  EXPECT_EQ(Text(Item(w, 0, 22415)), "18:00");
  EXPECT_EQ(Count("select 1 from STDTT where STDTT_GroupID = 1 and STDTT_StdID = 1 and STDTT_StdTimeCode = 2 and "
                  "STDTT_EndTime = 108000"),
            1);
}


TEST_F(J100Wnd, ChangingTheClosingDayAsksWhenTheMonthBeforeHasTimeRecords) {
  Exec("insert into SHEDT (SHEDT_ShainID, SHEDT_WorkGroupID) values (5, 1)");
  ClJ100Proc proc;
  ASSERT_EQ(proc.Init(nullptr), 0);
  struct Case {
    bool records;
    int sel;  // closing-day entry chosen (from 20日)
    long asked;
  } cases[] = {{false, 9, 0}, {true, 9, 31001}, {true, 27, 31002}};
  for (const Case& c : cases) {
    Exec("delete from SKNTT");
    // The latest time-card month is 202401: the month examined is 202312.
    if (c.records) Exec("insert into SKNTT (SKNTT_ShainID, SKNTT_KinYM) values (5, 202312)");
    StJ100GRPDATA d{};
    d.no = 1;
    std::snprintf(d.name, sizeof d.name, "本社");
    d.closeDay = 20;
    d.dayChange = 30000;
    ClJ100AddD::SetDefaultKijun(&d);
    ClJ100EditD dlg(nullptr, &proc, &d);
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDNO);
    std::vector<std::function<void(HWND)>> steps = {[&](HWND h) {
      ::SendDlgItemMessage(h, IDC_J100E_CLOSE, CB_SETCURSEL, c.sel, 0);
      ::SendMessage(h, 1204, VK_F12, 0);
    }};
    // Refused by No, the dialog stays open: Esc closes it.
    if (c.asked) steps.push_back([&](HWND h) { ::SendMessage(h, WM_COMMAND, IDCANCEL, 0); });
    const INT_PTR r = psnltest::RunDialog(drv_, dlg, steps);
    const bool asked = drv_.MessageBoxes().size() > boxes;
    EXPECT_EQ(asked, c.asked != 0) << c.sel;
    if (c.asked) {
      EXPECT_EQ(r, IDCANCEL) << "No keeps the dialog";
      const std::string want = c.asked == 31001 ? "重なります" : "連続しなく";
      EXPECT_NE(drv_.MessageBoxes().back().text.find(want), std::string::npos) << drv_.MessageBoxes().back().text;
    } else {
      EXPECT_EQ(r, IDOK);
      EXPECT_EQ(+d.closeDay, 10);
    }
  }
}

TEST_F(J100Wnd, StandardDialogShortNamesFixedStandardsAndAnImmediateWrite) {
  struct Case {
    const char* name;
    const char* want;
  } names[] = {{"通常勤務", "通常"}, {"ABCDE", "ABCD"}, {"A通常", "A通"}, {"早", "早"}};
  for (const Case& c : names) EXPECT_STREQ(ClJ100KijunEditD::ShortNameOf(c.name).GetString(), c.want) << c.name;

  ClJ100Proc proc;
  ASSERT_EQ(proc.Init(nullptr), 0);
  StJ100GRPDATA d{};
  d.no = 1;
  ClJ100AddD::SetDefaultKijun(&d);
  // Standard 2 takes only a colour.
  {
    ClJ100KijunEditD dlg(nullptr, &proc, 1, 2, &d);
    psnltest::RunDialog(drv_, dlg, {[&](HWND h) {
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, IDC_J100K_NAME)));
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, IDC_J100K_COLOR)));
      wmtest::ExpectSnapshot(h, "j100", "kijun_dialog", 0.02);
      ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
    }});
  }
  // Standard 4 renamed from the change dialog: written at once.
  ClJ100KijunEditD dlg(nullptr, &proc, 1, 4, &d);
  EXPECT_EQ(psnltest::RunDialog(drv_, dlg, {[&](HWND h) {
              ::SetDlgItemText(h, IDC_J100K_NAME, "早番");
              ::SetDlgItemText(h, IDC_J100K_SHORT, "");
              ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J100K_NAME, EN_KILLFOCUS),
                            reinterpret_cast<LPARAM>(::GetDlgItem(h, IDC_J100K_NAME)));
              EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(h, IDC_J100K_SHORT)), "早番");
              ::SendMessage(h, 1204, VK_F12, 0);
            }}),
            IDOK);
  EXPECT_TRUE(dlg.Written());
  EXPECT_EQ(Count("select 1 from SSTDT where SSTDT_GroupID = 1 and SSTDT_StdID = 4 and SSTDT_StdName = '早番'"), 1);
}

TEST_F(J100Wnd, NewGroupDialogProposesTheNextNumberAndRefusesAUsedOne) {
  ClJ100Proc proc;
  ASSERT_EQ(proc.Init(nullptr), 0);
  Exec("insert into SGRPT (SGRPT_GroupID, SGRPT_GroupName) values (11, 'x')");
  ASSERT_EQ(proc.ReloadGroups(), 0);
  StJ100GRPDATA d{};
  ClJ100AddD dlg(nullptr, &proc, &d, proc.GetGroupBlock(), proc.GetGroupCount());
  drv_.AnswerMessageBox(IDOK);
  const INT_PTR r = psnltest::RunDialog(drv_, dlg, {[&](HWND h) {
                                            EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(h, IDC_J100A_NO)), "12");
                                            EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(h, IDC_J100A_CHANGE)), "5:00");
                                            wmtest::ExpectSnapshot(h, "j100", "add_dialog", 0.02);
                                            ::SetDlgItemText(h, IDC_J100A_NO, "0");
                                            ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_J100A_NO, EN_KILLFOCUS), 0);
                                            EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(h, IDC_J100A_NO)), "12");
                                            ::SetDlgItemText(h, IDC_J100A_NO, "11");
                                            ::SetDlgItemText(h, IDC_J100A_NAME, "夜勤");
                                            ::SendMessage(h, 1204, VK_F12, 0);
                                          },
                                          [&](HWND h) {
                                            EXPECT_NE(drv_.MessageBoxes().back().text.find("既に使用されています"),
                                                      std::string::npos);
                                            ::SetDlgItemText(h, IDC_J100A_NO, "30");
                                            ::SendDlgItemMessage(h, IDC_J100A_CLOSE, CB_SETCURSEL, 27, 0);
                                            ::SendMessage(h, 1204, VK_F12, 0);
                                          }});
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(+d.no, 30);
  EXPECT_EQ(+d.closeDay, 99);
  EXPECT_EQ(+d.dayChange, 30000);
  EXPECT_STREQ(d.Name(4), "予備日１");
}

TEST_F(J100Wnd, EditDialogAndColourDialogLook) {
  ClJ100Proc proc;
  ASSERT_EQ(proc.Init(nullptr), 0);
  StJ100GRPDATA d{};
  d.no = 1;
  std::snprintf(d.name, sizeof d.name, "就業グループ１");
  d.closeDay = 99;
  d.dayChange = 30000;
  ClJ100AddD::SetDefaultKijun(&d);
  ClJ100EditD dlg(nullptr, &proc, &d);
  psnltest::RunDialog(drv_, dlg, {[&](HWND h) {
    EXPECT_EQ(::SendDlgItemMessage(h, IDC_J100E_CLOSE, CB_GETCURSEL, 0, 0), 27);
    wmtest::ExpectSnapshot(h, "j100", "edit_dialog", 0.02);
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
  }});
  // The colour dialog starts on the colour given and returns the one typed.
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(h, IDC_COLOR_BLUE)), "255");
    wmtest::ExpectSnapshot(h, "j100", "colour_dialog", 0.02);
    ::SetDlgItemText(h, IDC_COLOR_GREEN, "128");
    ::SendMessage(h, WM_COMMAND, IDOK, 0);
  });
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.rgbResult = RGB(0, 0, 255);
  cc.Flags = CC_RGBINIT;
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(0, 128, 255));
}

}  // namespace
