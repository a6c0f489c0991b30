// The personnel record window's dialogs on a company database: the search
// conditions' checks, the code change's refusals and confirmation, the
// column order's fixed tag column, the tags applied by range and picks with
// a stored 3 kept; reviewed images of the four dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClJ010Wnd.h"
#include "CoreModel.h"
#include "j010/ClJ010Dlgs.h"
#include "j010/ClJ010Proc.h"
#include "psnl_fixture.h"
#include "res/QELBPSNL_res.h"
#include "win/afxwnd.h"
#include "win/commctrl.h"
#include "win/wndtest.h"
#include "wm_testcompany.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

// Fixture for the dialog tests. SetUp leaves four employees, codes 100, 150, 200 and 250, loaded
// in a ClJ010Proc owned by a real frame window, so a test can open a dialog at once. The codes,
// the stored tags and the row order are relied on by the expected values below.
class J010Dlg : public psnltest::ScreenTest {
 protected:
  void SetUp() override {
    psnltest::ScreenTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // tested here before conn_ is used.
    if (HasFatalFailure() || IsSkipped()) return;
    // Employee 150 stores a 3 and employee 200 a 1. The tag test needs that 3 on a row it leaves
    // untouched.
    const int fusen[4] = {0, 3, 1, 0};
    for (int i = 0; i < 4; ++i)
      wmtest::InsertRow(conn_[1], "SHEDT",
                        {{"ShainID", std::to_string(100 + i * 50)},
                         {"Name", "'社員" + std::to_string(i) + "'"},
                         {"WorkGroupID", "1"},
                         {"Fusen", std::to_string(fusen[i])}});
    // On the heap because TearDown ends it with DestroyWindow and no delete: an MFC frame window
    // deletes itself once its window is destroyed.
    owner_ = new CFrameWnd;
    ASSERT_TRUE(owner_->Create(nullptr, "j010"));
    proc_ = new ClJ010Proc(owner_, 0);
    ASSERT_EQ(proc_->GetInitResult(), 0);
    proc_->StartListLoad();
    MSG m;
    // The list arrives through messages, so the test pumps them itself until the state is 6. With
    // a 500 microsecond sleep per turn, 20000 turns give the load at least ten seconds before the
    // loop gives up.
    for (int i = 0; i < 20000 && proc_->GetListState() != 6; ++i) {
      while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        // The owner is a plain CFrameWnd with no handler of its own for messages 1041 to 1048, so
        // they are handed to the proc here. Dispatching them instead would leave the list state
        // where it is.
        if (m.hwnd == owner_->m_hWnd && m.message >= 1041 && m.message <= 1048)
          proc_->HandleWorkerMessage(m.message, m.wParam, m.lParam);
        else
          ::DispatchMessage(&m);
      }
      usleep(500);
    }
    // The loop also ends when its turns run out, so the state is checked again before a test body
    // may rely on the list.
    ASSERT_EQ(proc_->GetListState(), 6);
  }
  void TearDown() override {
    // The proc goes first because it was constructed with the owner's pointer. Both pointers start
    // as null, so an early return from SetUp is covered: deleting null does nothing and the owner
    // is tested.
    delete proc_;
    if (owner_) owner_->DestroyWindow();
    psnltest::ScreenTest::TearDown();
  }
  static void Set(HWND dlg, int id, const char* text) { ::SetDlgItemText(dlg, id, text); }
  // Sends the click notice straight to the dialog, so the handler has finished when this returns.
  // The button's own check state does not change and a disabled button is not noticed, hence the
  // separate Check calls and IsWindowEnabled tests.
  static void Press(HWND dlg, int id) {
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
  }
  // BM_SETCHECK raises no BN_CLICKED and does not clear the other radio buttons of a group, so
  // callers clear the other choice themselves and press the button where its handler must run.
  static void Check(HWND dlg, int id, bool on) { ::SendDlgItemMessage(dlg, id, BM_SETCHECK, on ? 1 : 0, 0); }
  // Number of message boxes shown so far. Tests compare it before and after a press to tell a
  // refusal from silence.
  size_t Boxes() const { return drv_.MessageBoxes().size(); }
  CFrameWnd* owner_ = nullptr;
  ClJ010Proc* proc_ = nullptr;
};

TEST(J010FindChecks, TheFirstFailedConditionNamesItsControl) {
  // A condition that passes: -1 leaves a code or age bound open, a zero date leaves a date bound
  // open, and both sexes are wanted. Each case then spoils just the fields it is about.
  auto base = [] {
    UStJ010COND c{};
    c.CodeFrom = c.CodeTo = -1;
    c.SexMale = c.SexFemale = 1;
    c.AgeFrom = c.AgeTo = -1;
    return c;
  };
  struct Case {
    const char* what;
    std::function<void(UStJ010COND&)> set;
    long code;
    // Control expected to be named with the error. A reversed range names its lower field: codes
    // 200 to 100 give IDC_J010F_CODEFROM, while a single bound above 999999 names the field that
    // holds it.
    int control;
  } cases[] = {
      {"open ranges", [](UStJ010COND&) {}, 0, 0},
      {"code above 999999", [](UStJ010COND& c) { c.CodeFrom = 1000000; }, -30130, IDC_J010F_CODEFROM},
      {"upper code above 999999", [](UStJ010COND& c) { c.CodeTo = 1000000; }, -30130, IDC_J010F_CODETO},
      {"codes 200 to 100", [](UStJ010COND& c) { c.CodeFrom = 200, c.CodeTo = 100; }, -30130, IDC_J010F_CODEFROM},
      {"no sex", [](UStJ010COND& c) { c.SexMale = c.SexFemale = 0; }, -30131, IDC_J010F_MALE},
      {"hire dates reversed", [](UStJ010COND& c) { c.HireFrom = 45000, c.HireTo = 44000; }, -30130, IDC_J010F_HIREFROM},
      {"retirement reversed", [](UStJ010COND& c) { c.RetireFrom = 45000, c.RetireTo = 44000; }, -30130,
       IDC_J010F_RETFROM},
      {"birth dates reversed", [](UStJ010COND& c) { c.BirthFrom = 30000, c.BirthTo = 20000; }, -30130,
       IDC_J010F_BIRTHFROM},
      {"birth dates ignored in age mode", [](UStJ010COND& c) { c.AgeMode = 1, c.BirthFrom = 30000, c.BirthTo = 2; },
       0, 0},
      {"ages 40 to 30", [](UStJ010COND& c) { c.AgeMode = 1, c.AgeFrom = 40, c.AgeTo = 30; }, -30130,
       IDC_J010F_AGEFROM},
  };
  for (const Case& k : cases) {
    UStJ010COND c = base();
    k.set(c);
    // Starts at a value no case expects, so the passing cases also prove that CheckCond writes 0
    // for the control.
    int control = -1;
    EXPECT_EQ(ClJ010FindD::CheckCond(c, &control), +k.code) << k.what;
    EXPECT_EQ(control, k.control) << k.what;
  }
}

// Runs in two steps on one open dialog: a refused start must leave it open for the second step,
// which corrects the input and closes it with IDOK.
TEST_F(J010Dlg, SearchReadsTheControlsAndRefusesBadRanges) {
  UStJ010COND c = proc_->GetListCond();
  ClJ010FindD dlg(owner_, proc_, &c);
  const size_t before = Boxes();
  const INT_PTR r = psnltest::RunDialog(drv_, dlg,
                                        {[&](HWND d) {
                                           // The lists come from the company's masters.
                                           EXPECT_EQ(wmtest::PullChosen(d, IDC_J010F_BUMON), wpcom::Cp932ToUtf8("全社"));
                                           EXPECT_EQ(wmtest::PullChosen(d, IDC_J010F_GROUP),
                                                     wpcom::Cp932ToUtf8("指定なし"));
                                           wmtest::ExpectSnapshot(d, "j010", "find_dialog", 0.03);
                                           Set(d, IDC_J010F_CODEFROM, "200");
                                           Set(d, IDC_J010F_CODETO, "100");
                                           // The answer is set before the press because the
                                           // message box opens inside the synchronous click and
                                           // would otherwise have to be answered while Press is
                                           // still running.
                                           drv_.AnswerMessageBox(IDOK);
                                           Press(d, IDC_J010F_START);
                                         },
                                         [&](HWND d) {
                                           EXPECT_EQ(Boxes(), before + 1) << "the reversed range was not refused";
                                           // Only the upper code is emptied. The 200 typed in the
                                           // first step has to survive the refusal, as the final
                                           // check of CodeFrom shows.
                                           Set(d, IDC_J010F_CODETO, "");
                                           Check(d, IDC_J010F_FUSEN1, true);
                                           Check(d, IDC_J010F_BYAGE, true);
                                           // Cleared by hand, since setting the age choice with
                                           // BM_SETCHECK leaves the birth date choice ticked.
                                           Check(d, IDC_J010F_BYBIRTH, false);
                                           Set(d, IDC_J010F_AGEFROM, "20");
                                           Press(d, IDC_J010F_START);
                                         }});
  ASSERT_EQ(r, IDOK);
  // The unary plus hands the macro a temporary value, so its reference parameters do not bind to
  // the structure's member itself.
  EXPECT_EQ(+c.CodeFrom, 200);
  // An emptied code field comes back as -1, the open bound, and not as 0; the age field left blank
  // does the same.
  EXPECT_EQ(+c.CodeTo, -1);
  EXPECT_EQ(+c.Fusen1, 1);
  EXPECT_EQ(+c.AgeMode, 1);
  EXPECT_EQ(+c.AgeFrom, 20);
  EXPECT_EQ(+c.AgeTo, -1);
  EXPECT_EQ(+c.BirthFrom, 0);
}

// Era dates in the search ranges are the dates they name; a text that
// names no date is kept on leaving and refused by 開始 with its control,
// where it was emptied and the range dropped without a word.
TEST_F(J010Dlg, SearchTakesEraDatesAndRefusesATextThatIsNoDate) {
  // The test brings its own two eras, starting 1989/1/8 and 2019/5/1, so the conversions do not
  // depend on what the company database holds.
  StKGENINFO eras[2]{};
  eras[0].GengoNo = 4, std::strcpy(eras[0].GengoName, "平成"), std::strcpy(eras[0].Ryakugo, "H");
  eras[1].GengoNo = 5, std::strcpy(eras[1].GengoName, "令和"), std::strcpy(eras[1].Ryakugo, "R");
  wp::PartsToDate(1989, 1, 8, 0, 0, 0, &eras[0].KaishiDate);
  wp::PartsToDate(2019, 5, 1, 0, 0, 0, &eras[1].KaishiDate);
  CConvYmd::InstallGengoList(eras, 2);
  // The era list is shared by the whole process, so a destructor clears it even when an ASSERT
  // leaves the test early. Being declared before the dialog, it runs after the dialog is gone.
  struct Restore {
    ~Restore() { CConvYmd::InstallGengoList(nullptr, 0); }
  } restore;
  UStJ010COND c = proc_->GetListCond();
  ClJ010FindD dlg(owner_, proc_, &c);
  // Types real keys over the selected old text (0 to -1 selects all). Focus moves from field to
  // field this way, which is what sets off the conversion on leaving; SetDlgItemText alone would
  // not move it.
  auto typeInto = [&](HWND d, int id, const char* keys) {
    ::SetFocus(::GetDlgItem(d, id));
    ::SendDlgItemMessage(d, id, EM_SETSEL, 0, -1);
    drv_.Type(keys);
  };
  const size_t before = Boxes();
  const INT_PTR r = psnltest::RunDialog(
      drv_, dlg,
      // Each step's keys are handled when it returns, so one field a step.
      {[&](HWND d) { typeInto(d, IDC_J010F_HIREFROM, "H31.4.30"); },
       [&](HWND d) { typeInto(d, IDC_J010F_HIRETO, "R1/5/1"); },
       [&](HWND d) { typeInto(d, IDC_J010F_BIRTHFROM, "H.32/01/01"); },  // 平成 ended in its 31st year
       [&](HWND d) { ::SetFocus(::GetDlgItem(d, IDC_J010F_KANA)); },
       [&](HWND d) {
         // Year 31 of 平成 is 1988 + 31 = 2019 and year 1 of 令和 is 2019 as well, so the two texts
         // name neighbouring days on either side of the era change.
         EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(d, IDC_J010F_HIREFROM)), "2019/04/30");
         EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(d, IDC_J010F_HIRETO)), "2019/05/01");
         EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(d, IDC_J010F_BIRTHFROM)), "H.32/01/01") << "kept for correction";
         drv_.AnswerMessageBox(IDOK);
         Press(d, IDC_J010F_START);
       },
       [&](HWND d) {
         ASSERT_EQ(Boxes(), before + 1) << "a birth date that is no date was not refused";
         EXPECT_NE(drv_.MessageBoxes().back().text.find("検索条件の指定に誤りがあります"), std::string::npos);
         // The refusal must also put the focus on the field at fault, so the user can correct it
         // directly.
         EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_J010F_BIRTHFROM);
         Set(d, IDC_J010F_BIRTHFROM, "");
         Press(d, IDC_J010F_START);
       }});
  ASSERT_EQ(r, IDOK);
  // The expected dates are built with the same PartsToDate that the era starts use, so the
  // comparison with the stored doubles can be exact.
  double from = 0, to = 0;
  wp::PartsToDate(2019, 4, 30, 0, 0, 0, &from);
  wp::PartsToDate(2019, 5, 1, 0, 0, 0, &to);
  EXPECT_EQ(+c.HireFrom, from);
  EXPECT_EQ(+c.HireTo, to);
  EXPECT_EQ(+c.BirthFrom, 0);
}

TEST_F(J010Dlg, CodeChangeRefusesBadAndUsedCodesAndConfirms) {
  // Makes the first list row the current employee; the dialog is expected to open with that row's
  // code and name, 000100 and 社員0.
  proc_->ReadShainInfo(0);
  // Filled by the dialog on acceptance: the old code first, the new one second.
  int32_t result[2] = {0, 0};
  ClJ010CodeD dlg(owner_, proc_, result);
  std::vector<std::string> seen;
  // Makes one attempt and records the box it raised, or an empty text if there was none, so an
  // index in seen matches the order of the calls even when a box fails to appear.
  auto run = [&](HWND d, const char* oldCode, const char* newCode, int answer) {
    Set(d, IDC_J010C_OLD, oldCode);
    Set(d, IDC_J010C_NEW, newCode);
    drv_.AnswerMessageBox(answer);
    const size_t n = Boxes();
    Press(d, IDC_J010C_RUN);
    seen.push_back(Boxes() > n ? drv_.MessageBoxes().back().text : std::string());
  };
  const INT_PTR r = psnltest::RunDialog(drv_, dlg,
                                        {[&](HWND d) {
                                           EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(d, IDC_J010C_OLD)), "000100");
                                           EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(d, IDC_J010C_NAME)), "社員0");
                                           wmtest::ExpectSnapshot(d, "j010", "code_dialog", 0.03);
                                           // The attempts go through the checks in turn: 0 is
                                           // below the range, 1000000 above it, no employee has
                                           // code 7, and 150 already belongs to the second
                                           // employee.
                                           run(d, "0", "5", IDOK);
                                           run(d, "100", "1000000", IDOK);
                                           run(d, "7", "5", IDOK);
                                           run(d, "100", "150", IDOK);
                                           // Code 42 is free, so this attempt gets as far as the
                                           // confirmation. Answering no must keep the dialog open,
                                           // or the next step would have no window to work on.
                                           run(d, "100", "42", IDNO);
                                         },
                                         [&](HWND d) { run(d, "100", "42", IDYES); }});
  ASSERT_EQ(r, IDOK);
  // Five attempts in the first step and one in the second. The size is asserted because the lines
  // below index into the vector.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_NE(seen[0].find("1～999999"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("1～999999"), std::string::npos) << seen[1];
  EXPECT_NE(seen[2].find("対象となる社員が見つかりません"), std::string::npos) << seen[2];
  EXPECT_NE(seen[3].find("既に使用されています"), std::string::npos) << seen[3];
  EXPECT_NE(seen[4].find("社員コードを変更します"), std::string::npos) << seen[4];
  EXPECT_EQ(result[0], 100);
  EXPECT_EQ(result[1], 42);
}

TEST_F(J010Dlg, ColumnOrderKeepsTheTagColumnFirstAndNeedsAShownColumn) {
  UStJ010SETTING s = ClJ010Wnd::DefaultSettings();
  // The dialog works on the caller's column array, so the accepted order and ticks are read back
  // from s afterwards.
  ClJ010ColD dlg(owner_, s.aCol);
  auto list = [](HWND d) { return ::GetDlgItem(d, IDC_J010L_LIST); };
  // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the notice is sent by hand; without it
  // the dialog would not learn of the new selection.
  auto select = [&](HWND d, int i) {
    ::SendMessage(list(d), LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_J010L_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list(d)));
  };
  size_t refusals = 0;
  const INT_PTR r = psnltest::RunDialog(
      drv_, dlg,
      {[&](HWND d) {
         wmtest::ExpectSnapshot(d, "j010", "column_dialog", 0.03);
         EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_J010L_UP)));
         // Moving row 1 up would push the tag column out of row 0, so this press must raise a box
         // and change nothing.
         select(d, 1);
         drv_.AnswerMessageBox(IDOK);
         const size_t n = Boxes();
         ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_J010L_UP, BN_CLICKED), 0);
         refusals += Boxes() - n;
         // Row 3 may move: it trades places with row 2, which gives column 3 the order 2 and
         // column 2 the order 3, as checked at the end.
         select(d, 3);
         Press(d, IDC_J010L_UP);
         for (int i = 0; i < 5; ++i) ::SendMessage(list(d), LB_SETSEL, 0, i);
         // The ticks belong to the CCheckListBox object and not to the plain list box messages, so
         // the object behind the handle is fetched first.
         auto* l = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list(d)));
         ASSERT_TRUE(l);
         // With no column ticked the dialog must refuse to close. This is the second of the two
         // refusals counted.
         for (int i = 0; i < 5; ++i) l->SetCheck(i, 0);
         const size_t m = Boxes();
         Press(d, IDC_J010L_SET);
         refusals += Boxes() - m;
         // One tick is enough to be accepted. Row 2 now holds the column that was moved up, and
         // the sum of bShown must come to 1.
         l->SetCheck(2, 1);
         Press(d, IDC_J010L_SET);
       }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(refusals, 2u) << "the tag column moved or no column was accepted";
  EXPECT_EQ(+s.aCol[0].nOrder, 0) << "the tag column left the first place";
  EXPECT_EQ(+s.aCol[3].nOrder, 2) << "work group moved up";
  EXPECT_EQ(+s.aCol[2].nOrder, 3);
  int shown = 0;
  for (auto& c : s.aCol) shown += c.bShown;
  EXPECT_EQ(shown, 1);
}

TEST_F(J010Dlg, TagsByRangeAndPicksKeepAStoredThree) {
  // One slot for each of the four loaded employees, as the dialog gets a bare pointer without a
  // length. The -9 matches no expected tag, so a slot that was never written shows up.
  std::vector<int32_t> tags(4, -9);
  ClJ010MarkD dlg(owner_, proc_, tags.data());
  const INT_PTR r = psnltest::RunDialog(drv_, dlg,
                                        {[&](HWND d) {
                                           wmtest::ExpectSnapshot(d, "j010", "tag_dialog", 0.03);
                                           Check(d, IDC_J010M_RANGE, true);
                                           Set(d, IDC_J010M_FROM, "000200");
                                           Set(d, IDC_J010M_TO, "000050");
                                           drv_.AnswerMessageBox(IDOK);
                                           const size_t n = Boxes();
                                           Press(d, IDC_J010M_APPLY);
                                           EXPECT_EQ(Boxes(), n + 1) << "200 to 50 was not refused";
                                           // From 200 with the upper end left empty means no upper
                                           // limit, so employees 200 and 250 are covered and 100
                                           // and 150 are not.
                                           Set(d, IDC_J010M_FROM, "000200");
                                           Set(d, IDC_J010M_TO, "");
                                           // Both ticks together are stored as 4. The value 3 is
                                           // therefore not a product of this dialog, only
                                           // something it may find in the data.
                                           Check(d, IDC_J010M_TAG1, true);
                                           Check(d, IDC_J010M_TAG2, true);
                                           Press(d, IDC_J010M_APPLY);
                                           // Switches from the range to the picked rows while
                                           // nothing is picked, so the next apply has no target
                                           // and must be refused without undoing the tags already
                                           // applied.
                                           Check(d, IDC_J010M_RANGE, false);
                                           Check(d, IDC_J010M_PICKED, true);
                                           const size_t m = Boxes();
                                           Press(d, IDC_J010M_APPLY);
                                           EXPECT_EQ(Boxes(), m + 1) << "no pick was not refused";
                                           Press(d, IDC_J010M_SET);
                                         }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(tags[0], 0);
  // A stored 3 is shown with image 0, the checks below confirm. Writing back the tag of the image
  // would turn it into 0, so an untouched row has to keep its stored value.
  EXPECT_EQ(tags[1], 3) << "an untouched stored 3 was rewritten";
  EXPECT_EQ(tags[2], 4) << "code 200 in the range";
  EXPECT_EQ(tags[3], 4) << "code 250 in the range";
  EXPECT_EQ(ClJ010MarkD::ImageOf(3), 0);
  EXPECT_EQ(ClJ010MarkD::TagOf(7), 4);
}

}  // namespace

namespace {

TEST_F(J010Dlg, PrintDetailChecksNameTheirControl) {
  const long n = proc_->GetShainCount();
  ASSERT_EQ(n, 4);
  const long hobby = proc_->FindHistIndex(1035);
  // Gives all employees the same flag byte. Bit 4 is the pick: 5 has it set, while 1 lacks it and
  // so stands for nobody picked.
  auto marks = [&](uint8_t m) {
    for (long i = 0; i < n; ++i) proc_->SetShainPrnFlag(i, &m);
  };
  struct Case {
    const char* what;
    // Kind 0 takes all employees, 1 the codes from and to, 2 the picked ones. For kinds 0 and 2
    // the codes here are only filler.
    int report, kind, from, to;
    uint8_t mark;
    // Whether the section with history number 1035 is chosen for printing. No employee has rows in
    // it in this test, which is what leads to -30145 in the last case.
    bool ticked;
    long code;
    int control;
  } cases[] = {
      {"card, all employees", 0, 0, 100, 250, 5, false, 0, 0},
      {"history list without a section", 1, 0, 100, 250, 5, false, -30140, IDC_J010P_OFF},
      {"range from 0", 0, 1, 0, 10, 5, false, -30141, IDC_J010P_FROM},
      {"range to 1000000", 0, 1, 1, 1000000, 5, false, -30141, IDC_J010P_TO},
      {"range 20 to 10", 0, 1, 20, 10, 5, false, -30142, IDC_J010P_FROM},
      {"range with nobody", 0, 1, 300, 400, 5, false, -30143, IDC_J010P_FROM},
      {"range with two", 0, 1, 100, 150, 5, false, 0, 0},
      {"nobody picked", 0, 2, 100, 250, 1, false, -30144, IDC_J010P_SHAIN},
      {"sections without rows", 1, 0, 100, 250, 5, true, -30145, IDC_J010P_OFF},
  };
  for (const Case& c : cases) {
    // Settings are fetched afresh for each case and the section ticks cleared, so neither an
    // earlier case nor a default choice can influence the result.
    UStJ010PRNSET s;
    proc_->GetPrnSetting(&s);
    std::memset(s.abSecPrint, 0, sizeof s.abSecPrint);
    if (c.ticked) s.abSecPrint[hobby] = 1;
    s.nReport = c.report, s.nRangeKind = c.kind, s.nRangeFrom = c.from, s.nRangeTo = c.to;
    marks(c.mark);
    int control = -1;
    // The range cases show the order of the checks: 0 to 10 fails on its bound with -30141, 20 to
    // 10 on its order with -30142, and 300 to 400 passes both and fails because no employee lies
    // in it, with -30143.
    EXPECT_EQ(ClJ010PrnD::CheckChoice(proc_, &s, &control), +c.code) << c.what;
    EXPECT_EQ(control, c.control) << c.what;
  }
  marks(5);
}

TEST_F(J010Dlg, PrintDetailsMoveSectionsAndPickEmployees) {
  UStJ010PRNSET s;
  // A hobby of the second employee, counted as the tally before the
  // dialog does: the history list picked for him has a page.
  for (int sub : {5, 10})
    wmtest::InsertRow(conn_[1], "SSIMT",
                      {{"ShainID", "150"},
                       {"HistoryID", "1035"},
                       {"SubID", std::to_string(sub)},
                       {"DiscreteNo", std::to_string(1035000 + sub)},
                       {"DispOrder", "1"},
                       {"TextValue1", sub == 10 ? "'釣り'" : "''"}});
  for (long i = 0; i < proc_->GetShainCount(); ++i) ASSERT_EQ(proc_->CountHistRows(i), 0);
  proc_->GetPrnSetting(&s);
  // The history list is chosen because it needs a section with rows. Only the hobby section is
  // ticked, so the printed list opens with exactly one entry.
  s.nReport = 1;
  std::memset(s.abSecPrint, 0, sizeof s.abSecPrint);
  const long hobby = proc_->FindHistIndex(1035), family = proc_->FindHistIndex(1030);
  s.abSecPrint[hobby] = 1;
  ClJ010PrnD dlg(owner_, proc_, &s, nullptr);
  auto count = [](HWND d, int id) { return static_cast<int>(::SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0)); };
  auto enabled = [](HWND d, int id) { return ::IsWindowEnabled(::GetDlgItem(d, id)) != 0; };
  int offBefore = 0;
  const size_t before = Boxes();
  const INT_PTR r = psnltest::RunDialog(
      drv_, dlg,
      {[&](HWND d) {
         wmtest::ExpectSnapshot(d, "j010", "print_dialog", 0.03);
         EXPECT_EQ(count(d, IDC_J010P_ON), 1);
         EXPECT_EQ(count(d, IDC_J010P_SHAIN), 4);
         // The lower code is preset to the first employee's, padded to six digits.
         EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(d, IDC_J010P_FROM)), "000100");
         EXPECT_FALSE(enabled(d, IDC_J010P_SHAIN)) << "all employees: no picks";
         offBefore = count(d, IDC_J010P_OFF);
         // The family section (its place in the not-printed list) is added
         // after the printed one and moved above it.
         for (int i = 0; i < offBefore; ++i)
           if (static_cast<long>(::SendDlgItemMessage(d, IDC_J010P_OFF, LB_GETITEMDATA, i, 0)) == family)
             ::SendDlgItemMessage(d, IDC_J010P_OFF, LB_SETCURSEL, i, 0);
         // Adding takes the section out of one list and appends it to the other. It stays selected
         // as the last entry, which is why up is enabled and down is not.
         Press(d, IDC_J010P_ADD);
         EXPECT_EQ(count(d, IDC_J010P_ON), 2);
         EXPECT_EQ(count(d, IDC_J010P_OFF), offBefore - 1);
         EXPECT_TRUE(enabled(d, IDC_J010P_UP));
         EXPECT_FALSE(enabled(d, IDC_J010P_DOWN));
         Press(d, IDC_J010P_UP);
         EXPECT_FALSE(enabled(d, IDC_J010P_UP));
         // Picking nobody is refused; the second employee picked is taken.
         Check(d, IDC_J010P_ALL, false);
         // The tick alone does not run the handler; the press that follows makes the dialog enable
         // the employee list.
         Check(d, IDC_J010P_PICK, true);
         Press(d, IDC_J010P_PICK);
         EXPECT_TRUE(enabled(d, IDC_J010P_SHAIN));
         drv_.AnswerMessageBox(IDOK);
         Press(d, IDC_J010P_SET);
         EXPECT_EQ(Boxes(), before + 1) << "nobody picked was not refused";
         auto* l = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(d, IDC_J010P_SHAIN)));
         ASSERT_TRUE(l);
         // Row 1 is employee 150, the only one with hobby rows, so the choice passes both the pick
         // check and the check for something to print.
         l->SetCheck(1, 1);
         Press(d, IDC_J010P_SET);
       }});
  ASSERT_EQ(r, IDOK) << LastBox();
  EXPECT_EQ(+s.nRangeKind, 2);
  // Family was moved above hobby in the dialog, and the order array must list the printed sections
  // in that order.
  EXPECT_EQ(s.anSecOrder[0], family);
  EXPECT_EQ(s.anSecOrder[1], hobby);
  EXPECT_EQ(s.abSecPrint[family], 1);
  uint8_t m0 = 0, m1 = 0;
  proc_->GetShainPrnFlag(0, &m0);
  proc_->GetShainPrnFlag(1, &m1);
  // Accepting writes the picks to the working flags: bit 4 is cleared for the first employee and
  // set for the second.
  EXPECT_EQ(m0 & 4, 0);
  EXPECT_EQ(m1 & 4, 4);
  // Cancelled, the working marks are the committed ones again.
  ClJ010PrnD again(owner_, proc_, &s, nullptr);
  EXPECT_EQ(psnltest::RunDialog(drv_, again, {[&](HWND d) { Press(d, IDC_J010P_CANCEL); }}), IDCANCEL);
  // Bit 4 is back on the first employee, although the accepted dialog had cleared it. Accepting
  // alone therefore does not commit the marks, and a later cancel discards them.
  proc_->GetShainPrnFlag(0, &m0);
  EXPECT_EQ(m0 & 4, 4);
}

TEST_F(J010Dlg, DiagnosticsListTheEntriesAndGiveTheOneToFix) {
  // Starts from a zeroed entry; the second section and detail stay 0 unless the error concerns a
  // pair of items.
  auto entry = [](int32_t code, int32_t section, int32_t detail, int32_t row, int32_t s2 = 0, int32_t d2 = 0) {
    UStJ010ERR e{};
    e.nCode = code, e.nSection = section, e.nDetail = detail, e.nRow = row, e.nSection2 = s2, e.nDetail2 = d2;
    return e;
  };
  proc_->ClearCheckResult();
  // The entries are put straight into the proc's list, so no real check has to fail. The first
  // names two items, the second a repeated value in row 1, the third a plain message.
  proc_->m_lstErr = {entry(30105, 1005, 1005025, 0, 1005, 1005050), entry(30104, 1055, 1055035, 1),
                     entry(30113, 1030, 1030030, 2)};
  ClJ010ErrD dlg(owner_, proc_);
  std::vector<std::string> lines;
  const INT_PTR r = psnltest::RunDialog(drv_, dlg,
                                        {[&](HWND d) {
                                           wmtest::ExpectSnapshot(d, "j010", "diagnostics_dialog", 0.03);
                                           HWND l = ::GetDlgItem(d, IDC_J010E_LIST);
                                           for (int i = 0; i < 3; ++i) {
                                             char t[512] = "";
                                             ::SendMessage(l, LB_GETTEXT, i, reinterpret_cast<LPARAM>(t));
                                             lines.push_back(t);
                                           }
                                           ::SendMessage(l, LB_SETCURSEL, 1, 0);
                                           Press(d, IDC_J010E_FIX);
                                         }});
  // Choosing an entry to fix ends the dialog with IDCANCEL, since nothing is to be saved yet; the
  // save button further down gives IDOK. The caller tells the two apart by this value.
  ASSERT_EQ(r, IDCANCEL);
  // The chosen entry can still be read after the dialog has closed. It is the one selected at
  // index 1, not the first.
  EXPECT_EQ(+dlg.GetChosen().nDetail, 1055035);
  EXPECT_EQ(+dlg.GetChosen().nRow, 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("』 と 『"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("が重複しています。"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "扶養控除の設定として正しくない控除対象配偶者又は扶養親族が存在します。");
  ClJ010ErrD save(owner_, proc_);
  EXPECT_EQ(psnltest::RunDialog(drv_, save, {[&](HWND d) { Press(d, IDC_J010E_SAVE); }}), IDOK);
  proc_->ClearCheckResult();
  ClJ010ErrD empty(owner_, proc_);
  // Called without any driver steps, so DoModal must return by itself. With an empty list it gives
  // 1, the value of IDOK, the same result as saving.
  EXPECT_EQ(empty.DoModal(), 1) << "no entries";
}

}  // namespace
