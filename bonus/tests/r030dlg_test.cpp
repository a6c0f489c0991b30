// The list form's fraction (4105), search (4103) and deletion (4146)
// dialogs driven by keys and clicks, with reviewed snapshots.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClR030Proc.h"
#include "bonus_fixture.h"
#include "com/textconv.h"
#include "db/procs.h"
#include "r030/ClR030DelD.h"
#include "r030/ClR030FndD.h"
#include "r030/ClR030HasD.h"
#include "r030_fixture.h"
#include "wlib/convymd.h"
#include "r030/res/R030_res.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "wm_rawsql.h"

namespace {

// Each test queues its steps with OnIdle and then calls DoModal, which runs them in order while
// the dialog waits for input. What one step types is checked in the next, once the dialog has
// handled it. The steps capture locals by reference, which works because those locals outlive
// DoModal.
class R030Dialogs : public bonustest::BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    // A fatal failure or skip in the base SetUp returns only from that function, so it has to be
    // asked for here before going on.
    if (HasFatalFailure() || IsSkipped()) return;
    // The static creates the application object once per process, however many tests use this
    // fixture, and it is not deleted.
    static CWinApp* app = new CWinApp("R030");
    (void)app;
    ::GetDesktopWindow();
  }
  static std::string Text(HWND d, int id) { return wpcom::Cp932ToUtf8(WmTestDriver::Text(GetDlgItem(d, id)).c_str()); }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text.c_str());
  }
  WmTestDriver drv_;
};

TEST_F(R030Dialogs, FractionAmountIsTakenAsTyped) {
  struct Kind {
    int32_t type;
    const char* label;
  };
  // Type 7 has no label of its own and shows an empty text instead of failing.
  for (const Kind& k : {Kind{0, "なし"}, Kind{1, "仮払い"}, Kind{2, "預かり"}, Kind{7, ""}}) {
    StR030HASUDATA data{k.type, {}};
    data.PrevHasuKin.int64 = 70000;
    drv_.OnIdle([&] {
      EXPECT_EQ(Text(GetActiveWindow(), IDC_R030HAS_KIND), wpcom::Cp932ToUtf8(k.label));
      drv_.Key(VK_ESCAPE);
    });
    ClR030HasD d(nullptr, &data);
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(+data.PrevHasuKin.int64, 70000);  // Cancel leaves the record
  }
  // From here to the first IDOK is one dialog session in three steps: format on leaving, refuse
  // bad input, accept good input.
  StR030HASUDATA data{2, {}};
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R030HAS_AMOUNT), "0");
    // The amount field has the focus when the dialog opens, so typing needs no click. Tab leaves
    // the field, and leaving it adds the thousands separator.
    drv_.Type("1234");
    drv_.Key(VK_TAB);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R030HAS_AMOUNT), "1,234");
    wmtest::ExpectSnapshot(d, "bonus", "r030hasd", 0.01);
    // Taking the focus selects the old text, so the typed 12a replaces 1,234 rather than being
    // appended to it.
    SetFocus(GetDlgItem(d, IDC_R030HAS_AMOUNT));
    drv_.Type("12a");
    drv_.Key(VK_F12);  // checked as typed, without leaving the field
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_NE(LastBox().find(wpcom::Cp932ToUtf8("前回端数の入力に誤りがあります。")), std::string::npos);
    EXPECT_EQ(Text(d, IDC_R030HAS_AMOUNT), "12a");
    // Leaving the field empties what is not a number.
    SetFocus(GetDlgItem(d, IDCANCEL));
    EXPECT_EQ(Text(d, IDC_R030HAS_AMOUNT), "");
    SetFocus(GetDlgItem(d, IDC_R030HAS_AMOUNT));
    // Typed separators are accepted: 1,234 is stored as 12340000, the amount times 10000.
    drv_.Type("1,234");
    drv_.Key(VK_F12);
  });
  ClR030HasD d(nullptr, &data);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(+data.PrevHasuKin.int64, 12340000);
  EXPECT_EQ(+data.HasuAdjustType, 2);
  // A minus is accepted.
  drv_.OnIdle([&] {
    drv_.Type("-500");
    drv_.Key(VK_F12);
  });
  ClR030HasD minus(nullptr, &data);
  EXPECT_EQ(minus.DoModal(), IDOK);
  EXPECT_EQ(+data.PrevHasuKin.int64, -5000000);
}

// Rows and LastBox return UTF-8, so expected Japanese literals pass through here before they are
// compared.
std::string U(const char* s) { return wpcom::Cp932ToUtf8(s); }

// Four employees in two departments cover the cases of the hire date against the pay date of round
// 202402. The tests drive the search dialog over them and read back its list, its checks and the
// codes it hands over.
class R030Find : public bonustest::BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("R030Find");
    (void)app;
    ::GetDesktopWindow();
    reader_.Open();
    if (HasFatalFailure()) return;
    CompanyOfTwoDepartments();
    Round(202401, 202402);
    // Hired long before, on the pay date, after it, and without a date;
    // the department order differs from the code order.
    Employee(1, 20, "一覧一郎", 20150401);
    // Hired on the pay date itself, which still counts as in service, so the row starts checked.
    // Employee 3, hired three weeks later, starts unchecked, and employee 4 without a date starts
    // checked.
    Employee(2, 10, "一覧二郎", 20240610);
    Employee(3, 20, "一覧三郎", 20240701);
    Employee(4, 10, "一覧四郎", 0);
    Calendar(2024, 20240110, 20240610);
  }
  void TearDown() override {
    reader_.Close();
    BonusDb::TearDown();
  }
  // The rows and their checks as "code name:check".
  static std::vector<std::string> Rows(HWND d) {
    std::vector<std::string> v;
    // The check state is read through the control's class because the standard list box messages
    // carry only the text.
    auto* list = CWnd::FromHandleAs<CCheckListBox>(GetDlgItem(d, IDC_R030FND_LIST));
    const int n = static_cast<int>(SendMessage(list->m_hWnd, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[128] = {};
      // LB_GETTEXT is given no buffer size, so text must stay larger than the longest row.
      SendMessage(list->m_hWnd, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      std::string t = wpcom::Cp932ToUtf8(text);
      while (!t.empty() && t.back() == ' ') t.pop_back();
      v.push_back(t + ":" + std::to_string(list->GetCheck(i)));
    }
    return v;
  }
  static std::vector<int32_t> Codes(const ClR030FndD& dlg) {
    std::vector<int32_t> codes;
    for (long i = 0; i < dlg.GetCount(); ++i) {
      int32_t c = 0;
      // The employee code is the first four bytes of an entry; memcpy reads it without relying on
      // the entry's type or alignment.
      std::memcpy(&c, dlg.GetSelectList()[i], sizeof c);
      codes.push_back(c);
    }
    return codes;
  }
  std::string LastBox() const {
    return drv_.MessageBoxes().empty() ? "" : wpcom::Cp932ToUtf8(drv_.MessageBoxes().back().text.c_str());
  }
  bonustest::MasterReader reader_;
  WmTestDriver drv_;
};

TEST_F(R030Find, ChecksEmployeesInServiceOnThePayDateInEitherOrder) {
  struct Case {
    int byBumon;
    std::vector<std::string> rows;
    std::vector<int32_t> chosen;
  };
  // By code the list runs 1 to 4. By department, 10 with employees 2 and 4 comes before 20 with 1
  // and 3. The chosen codes follow the order of the list and leave out employee 3, so the second
  // case yields 2, 4, 1.
  const Case cases[] = {
      {0, {U("000001  一覧一郎:1"), U("000002  一覧二郎:1"), U("000003  一覧三郎:0"), U("000004  一覧四郎:1")}, {1, 2, 4}},
      // 全社 in department order: the ByBumonID procedure.
      {1, {U("000002  一覧二郎:1"), U("000004  一覧四郎:1"), U("000001  一覧一郎:1"), U("000003  一覧三郎:0")}, {2, 4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byBumon);
    StR030FINDST cond;
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      EXPECT_EQ(Rows(d), c.rows);
      // Only the list in code order has a reference picture; the other order is checked by its
      // rows.
      if (!c.byBumon) wmtest::ExpectSnapshot(d, "bonus", "r030fndd", 0.01);
      drv_.Key(VK_F12);
    });
    ClR030FndD dlg(nullptr, &cond, c.byBumon);
    dlg.SetListVariant(0);
    // The round must be set before DoModal, since its pay date decides the default checks.
    dlg.SetYearCount(202402);
    ASSERT_EQ(dlg.DoModal(), IDOK) << LastBox();
    EXPECT_EQ(Codes(dlg), c.chosen);
  }
}

// One session in four steps: confirm with nothing checked, choose the same department again,
// change the department, then cancel.
TEST_F(R030Find, NothingCheckedKeepsTheChecksTheSameChoiceKeepsTheListAndCancelRestores) {
  StR030FINDST cond;
  // A value set by the caller that the dialog has to leave alone, checked again after the cancel.
  cond.GroupID = 1;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // With every check cleared, F12 brings up a message and the dialog stays open, which is why
    // further steps can follow.
    drv_.Click(GetDlgItem(d, IDC_R030FND_NONE));
    drv_.Key(VK_F12);
  });
  const std::vector<std::string> cleared = {U("000001  一覧一郎:0"), U("000002  一覧二郎:0"), U("000003  一覧三郎:0"),
                                            U("000004  一覧四郎:0")};
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_NE(LastBox().find(U("指定された検索条件に一致する社員が見つかりません。")), std::string::npos) << LastBox();
    EXPECT_EQ(Rows(d), cleared);
    // 全社 chosen again: the list and the user's checks stay.
    SetFocus(GetDlgItem(d, IDC_R030FND_BUMON));
    // Space opens the drop-down and Return confirms the entry already selected, so the choice does
    // not change and the cleared checks must survive.
    drv_.Key(VK_SPACE);
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Rows(d), cleared);
    // 営業部: refilled with the default checks.
    SetFocus(GetDlgItem(d, IDC_R030FND_BUMON));
    drv_.Key(VK_SPACE);
    // One entry down is department 10, which holds employees 2 and 4. A real change fills the list
    // anew, so both are checked again although the user had cleared them.
    drv_.Key(VK_DOWN);
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    // The choice goes into the caller's condition while the dialog is still open. Cancel therefore
    // has to put the old value back, and the 0 expected after DoModal depends on that.
    EXPECT_EQ(+cond.BumonID, 10);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{U("000002  一覧二郎:1"), U("000004  一覧四郎:1")}));
    drv_.Key(VK_ESCAPE);
  });
  ClR030FndD dlg(nullptr, &cond, 0);
  dlg.SetYearCount(202402);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(+cond.BumonID, 0);
  EXPECT_EQ(+cond.GroupID, 1);
  EXPECT_EQ(dlg.GetCount(), 0);
}

// Employees 1-3 are hired before the pay date and shown by the grid; 4 on
// are hired after it, so the round's data they hold is listed.
class R030Delete : public r030test::R030Db {
 protected:
  void SetUp() override {
    R030Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("R030Delete");
    (void)app;
    ::GetDesktopWindow();
    StKGENINFO eras[1]{};
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    // With 1 the dialog's labels give the year as 2024年; a later test sets 0 and gets 令和 6年 from
    // the era installed above.
    ClGyomuMgr::Instance()->SetGengou(1);
    for (long id = 1; id <= 3; ++id) Staff(id, 10), Header(202402, id);
  }
  // Employees hired after the pay date holding data of the round.
  void Outside(long first, long last, std::initializer_list<long> locked = {}) {
    // Both ends are included. Every employee of the range gets a header for the round, and those
    // named in locked get a locked one.
    for (long id = first; id <= last; ++id) {
      Staff(id, 10, 20240701);
      bool lock = false;
      for (long l : locked) lock = lock || l == id;
      Header(202402, id, lock ? 1 : 0);
    }
  }
  // The bonus count is read before Init, and Init is not run when that fails.
  bool Ready(ClR030Proc& p) { return p.ReadBonusCount() == 0 && p.Init() == 0; }
  // Reads the log from the start on each call; a file that cannot be opened counts as 0. Tests
  // compare the counts before and after, since the log may already hold matching lines.
  long LogLines(const char* text) {
    std::ifstream f(ClLogMgr::Instance()->LogPath());
    std::string line;
    long n = 0;
    while (std::getline(f, line)) n += line.find(text) != std::string::npos;
    return n;
  }
  static std::vector<std::string> Rows(HWND d, int id) {
    std::vector<std::string> v;
    HWND l = GetDlgItem(d, id);
    const int n = static_cast<int>(SendMessage(l, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[64] = {};
      LVITEM it{};
      it.iSubItem = 0, it.pszText = text, it.cchTextMax = sizeof text;
      // The row goes in the message's first parameter, so only the column and the buffer are set
      // in the item. Column 0 holds the employee code.
      SendMessage(l, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
      v.push_back(text);
    }
    return v;
  }
  std::string Text(HWND d, int id) { return wpcom::Cp932ToUtf8(WmTestDriver::Text(GetDlgItem(d, id)).c_str()); }
  WmTestDriver drv_;
};

TEST_F(R030Delete, NobodyOutsideTheGridEndsAtOnce) {
  ClR030Proc p;
  ASSERT_TRUE(Ready(p)) << bonustest::Dtl();
  ClR030DelD d(nullptr, &p);
  // The result 0 is neither IDOK nor IDCANCEL. No step is queued because no dialog opens to run
  // one.
  EXPECT_EQ(d.DoModal(), 0);
  EXPECT_EQ(Count("BHEDT"), 3);
}

TEST_F(R030Delete, StartDeletesTheUnlockedOutsideOnlyWithoutAsking) {
  // Employee 5 is locked: it belongs in the lower list and must outlive the deletion that takes 4
  // and 6.
  Outside(4, 6, {5});
  ClR030Proc p;
  ASSERT_TRUE(Ready(p)) << bonustest::Dtl();
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R030DEL_LABEL1), U("2024年2回賞与の計算が行われている社員の中に表示対象外となる社員が存在します。"));
    EXPECT_EQ(Text(d, IDC_R030DEL_LABEL2), U("それらの社員の2024年2回賞与データは削除されます。"));
    // Nobody the grid shows is listed.
    EXPECT_EQ(Rows(d, IDC_R030DEL_LIST), (std::vector<std::string>{"000004", "000006"}));
    EXPECT_EQ(Rows(d, IDC_R030DEL_KEPT), (std::vector<std::string>{"000005"}));
    wmtest::ExpectSnapshot(d, "bonus", "r030deld", 0.01);
    // The Tab ring, the last step back with Shift.
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), IDC_R030DEL_START);
    drv_.Key(VK_TAB);
  });
  // Each step checks where the last Tab landed and presses Tab again. At the start button the flag
  // is true, so Shift+Tab goes back to the lower list. The id is captured by value because the
  // loop is over before the steps run.
  for (int id : {IDC_R030DEL_CANCEL, IDC_R030DEL_HELP, IDC_R030DEL_LIST, IDC_R030DEL_KEPT, IDC_R030DEL_START})
    drv_.OnIdle([&, id] {
      EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), id);
      drv_.Key(VK_TAB, id == IDC_R030DEL_START);
    });
  drv_.OnIdle([&] {
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), IDC_R030DEL_KEPT);
    drv_.Key(VK_RETURN);  // the lower list hands on to 開始
  });
  drv_.OnIdle([&] {
    EXPECT_EQ(GetDlgCtrlID(WmTestDriver::Focus()), IDC_R030DEL_START);
    drv_.Key(VK_RETURN);
  });
  // Taken before DoModal; one line is added for each deleted employee, so 4 and 6 make two.
  const long before = LogLines("\t4030\t17101\t4");
  ClR030DelD d(nullptr, &p);
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_TRUE(drv_.MessageBoxes().empty());
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID IN (4, 6)"), 0);
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID IN (1, 2, 3, 5)"), 4);
  EXPECT_EQ(LogLines("\t4030\t17101\t4"), before + 2);
}

TEST_F(R030Delete, AllLockedListsAnEmptyRowAndDeletesNothingAndCancelDeletesNothing) {
  Outside(4, 5, {4, 5});
  ClR030Proc p;
  ASSERT_TRUE(Ready(p)) << bonustest::Dtl();
  // Set after Init and still in effect: the dialog looks at the setting when it builds its labels.
  ClGyomuMgr::Instance()->SetGengou(0);
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Text(d, IDC_R030DEL_LABEL2), U("それらの社員の令和 6年2回賞与データは削除されます。"));
    // With nobody to delete, the upper list holds one row with empty text rather than no row.
    EXPECT_EQ(Rows(d, IDC_R030DEL_LIST), (std::vector<std::string>{""}));
    drv_.Key(VK_F12);
  });
  const long before = LogLines("\t4030\t17101\t4");
  ClR030DelD d(nullptr, &p);
  // Starting with only locked employees is no error: the dialog ends with IDOK, and all five
  // headers remain, three in the grid and two outside it.
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(Count("BHEDT"), 5);
  EXPECT_EQ(LogLines("\t4030\t17101\t4"), before);
  // The locks are taken out of the table first, so that no stored lock accounts for the five
  // headers left after Escape.
  db()->Execute("UPDATE BHEDT SET BHEDT_Lock = 0");
  drv_.OnIdle([&] { drv_.Key(VK_ESCAPE); });
  ClR030DelD cancel(nullptr, &p);
  EXPECT_EQ(cancel.DoModal(), IDCANCEL);
  EXPECT_EQ(Count("BHEDT"), 5);
}

TEST_F(R030Delete, AFailureAtTheThirdOfFiveKeepsTheFirstTwoDeleted) {
  Outside(4, 8);
  // The trigger makes the deletion of employee 6's header fail, the third of the five from 4 to 8.
  // Employees 4 and 5 stay deleted, so work already done is not rolled back, and 7 and 8 are not
  // reached.
  ASSERT_EQ(wmtest::RawSql(
                "CREATE TRIGGER wm_fail BEFORE DELETE ON BHEDT WHEN OLD.BHEDT_ShainID = 6 BEGIN SELECT RAISE(ABORT, 'x'); END"),
            0)
      << bonustest::Dtl();
  ClR030Proc p;
  ASSERT_TRUE(Ready(p)) << bonustest::Dtl();
  drv_.OnIdle([&] { drv_.Key(VK_F12); });
  const long before = LogLines("\t4030\t17101\t4");
  ClR030DelD d(nullptr, &p);
  // A failure comes back as a negative result, apart from IDOK, IDCANCEL and the 0 for nobody
  // outside the grid.
  EXPECT_LT(d.DoModal(), 0);
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID IN (4, 5)"), 0);
  // Employees 6, 7 and 8 keep their headers, and the log gains two lines, for 4 and 5 only.
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID >= 6"), 3);
  EXPECT_EQ(Count("BHEDT", "BHEDT_ShainID <= 3"), 3);
  EXPECT_EQ(LogLines("\t4030\t17101\t4"), before + 2);
}

}  // namespace
