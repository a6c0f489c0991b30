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
#include "wm_testwnd.h"

namespace {

class J010Dlg : public psnltest::ScreenTest {
 protected:
  void SetUp() override {
    psnltest::ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    const int fusen[4] = {0, 3, 1, 0};
    for (int i = 0; i < 4; ++i)
      wmtest::InsertRow(conn_[1], "SHEDT",
                        {{"ShainID", std::to_string(100 + i * 50)},
                         {"Name", "'社員" + std::to_string(i) + "'"},
                         {"WorkGroupID", "1"},
                         {"Fusen", std::to_string(fusen[i])}});
    owner_ = new CFrameWnd;
    ASSERT_TRUE(owner_->Create(nullptr, "j010"));
    proc_ = new ClJ010Proc(owner_, 0);
    ASSERT_EQ(proc_->GetInitResult(), 0);
    proc_->StartListLoad();
    MSG m;
    for (int i = 0; i < 20000 && proc_->GetListState() != 6; ++i) {
      while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.hwnd == owner_->m_hWnd && m.message >= 1041 && m.message <= 1048)
          proc_->HandleWorkerMessage(m.message, m.wParam, m.lParam);
        else
          ::DispatchMessage(&m);
      }
      usleep(500);
    }
    ASSERT_EQ(proc_->GetListState(), 6);
  }
  void TearDown() override {
    delete proc_;
    if (owner_) owner_->DestroyWindow();
    psnltest::ScreenTest::TearDown();
  }
  static void Set(HWND dlg, int id, const char* text) { ::SetDlgItemText(dlg, id, text); }
  static void Press(HWND dlg, int id) {
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
  }
  static void Check(HWND dlg, int id, bool on) { ::SendDlgItemMessage(dlg, id, BM_SETCHECK, on ? 1 : 0, 0); }
  size_t Boxes() const { return drv_.MessageBoxes().size(); }
  CFrameWnd* owner_ = nullptr;
  ClJ010Proc* proc_ = nullptr;
};

TEST(J010FindChecks, TheFirstFailedConditionNamesItsControl) {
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
    int control = -1;
    EXPECT_EQ(ClJ010FindD::CheckCond(c, &control), k.code) << k.what;
    EXPECT_EQ(control, k.control) << k.what;
  }
}

TEST_F(J010Dlg, SearchReadsTheControlsAndRefusesBadRanges) {
  UStJ010COND c = proc_->GetListCond();
  ClJ010FindD dlg(owner_, proc_, &c);
  const size_t before = Boxes();
  const INT_PTR r = psnltest::RunDialog(drv_, dlg,
                                        {[&](HWND d) {
                                           wmtest::ExpectSnapshot(d, "j010", "find_dialog", 0.03);
                                           Set(d, IDC_J010F_CODEFROM, "200");
                                           Set(d, IDC_J010F_CODETO, "100");
                                           drv_.AnswerMessageBox(IDOK);
                                           Press(d, IDC_J010F_START);
                                         },
                                         [&](HWND d) {
                                           EXPECT_EQ(Boxes(), before + 1) << "the reversed range was not refused";
                                           Set(d, IDC_J010F_CODETO, "");
                                           Check(d, IDC_J010F_FUSEN1, true);
                                           Check(d, IDC_J010F_BYAGE, true);
                                           Check(d, IDC_J010F_BYBIRTH, false);
                                           Set(d, IDC_J010F_AGEFROM, "20");
                                           Press(d, IDC_J010F_START);
                                         }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(c.CodeFrom, 200);
  EXPECT_EQ(c.CodeTo, -1);
  EXPECT_EQ(c.Fusen1, 1);
  EXPECT_EQ(c.AgeMode, 1);
  EXPECT_EQ(c.AgeFrom, 20);
  EXPECT_EQ(c.AgeTo, -1);
  EXPECT_EQ(c.BirthFrom, 0);
}

TEST_F(J010Dlg, CodeChangeRefusesBadAndUsedCodesAndConfirms) {
  proc_->ReadShainInfo(0);
  int32_t result[2] = {0, 0};
  ClJ010CodeD dlg(owner_, proc_, result);
  std::vector<std::string> seen;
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
                                           run(d, "0", "5", IDOK);
                                           run(d, "100", "1000000", IDOK);
                                           run(d, "7", "5", IDOK);
                                           run(d, "100", "150", IDOK);
                                           run(d, "100", "42", IDNO);
                                         },
                                         [&](HWND d) { run(d, "100", "42", IDYES); }});
  ASSERT_EQ(r, IDOK);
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
  ClJ010ColD dlg(owner_, s.aCol);
  auto list = [](HWND d) { return ::GetDlgItem(d, IDC_J010L_LIST); };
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
         select(d, 1);
         drv_.AnswerMessageBox(IDOK);
         const size_t n = Boxes();
         ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_J010L_UP, BN_CLICKED), 0);
         refusals += Boxes() - n;
         select(d, 3);
         Press(d, IDC_J010L_UP);
         for (int i = 0; i < 5; ++i) ::SendMessage(list(d), LB_SETSEL, 0, i);
         auto* l = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list(d)));
         ASSERT_TRUE(l);
         for (int i = 0; i < 5; ++i) l->SetCheck(i, 0);
         const size_t m = Boxes();
         Press(d, IDC_J010L_SET);
         refusals += Boxes() - m;
         l->SetCheck(2, 1);
         Press(d, IDC_J010L_SET);
       }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(refusals, 2u) << "the tag column moved or no column was accepted";
  EXPECT_EQ(s.aCol[0].nOrder, 0) << "the tag column left the first place";
  EXPECT_EQ(s.aCol[3].nOrder, 2) << "work group moved up";
  EXPECT_EQ(s.aCol[2].nOrder, 3);
  int shown = 0;
  for (auto& c : s.aCol) shown += c.bShown;
  EXPECT_EQ(shown, 1);
}

TEST_F(J010Dlg, TagsByRangeAndPicksKeepAStoredThree) {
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
                                           Set(d, IDC_J010M_FROM, "000200");
                                           Set(d, IDC_J010M_TO, "");
                                           Check(d, IDC_J010M_TAG1, true);
                                           Check(d, IDC_J010M_TAG2, true);
                                           Press(d, IDC_J010M_APPLY);
                                           Check(d, IDC_J010M_RANGE, false);
                                           Check(d, IDC_J010M_PICKED, true);
                                           const size_t m = Boxes();
                                           Press(d, IDC_J010M_APPLY);
                                           EXPECT_EQ(Boxes(), m + 1) << "no pick was not refused";
                                           Press(d, IDC_J010M_SET);
                                         }});
  ASSERT_EQ(r, IDOK);
  EXPECT_EQ(tags[0], 0);
  EXPECT_EQ(tags[1], 3) << "an untouched stored 3 was rewritten";
  EXPECT_EQ(tags[2], 4) << "code 200 in the range";
  EXPECT_EQ(tags[3], 4) << "code 250 in the range";
  EXPECT_EQ(ClJ010MarkD::ImageOf(3), 0);
  EXPECT_EQ(ClJ010MarkD::TagOf(7), 4);
}

}  // namespace
