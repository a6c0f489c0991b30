// The plan-and-result dialogs on the real engine: the search keeps
// conditions only when someone matches; the master list adds at the top,
// renames the latest month's copies only, refuses deleting a used entry
// and rolls every change back on cancel; their reviewed looks.
#include <gtest/gtest.h>

#include <string>

#include "ClLogMgr.h"
#include "ClTblAcr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "ClMsgMgr.h"
#include "d030/ClD030Dlgs.h"
#include "d030/res/D030_res.h"
#include "d030_fixture.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using d030test::D030Db;
using d060test::Hm;

namespace {

// DoModal does not return until its dialog closes, so each test queues its steps with OnIdle and
// its message box answers beforehand. The steps run in order inside the dialog's message loop. A
// step that opens a second dialog is followed by one that runs in that dialog, and GetActiveWindow
// finds whichever is in front.
class D030Dlg : public D030Db {
 protected:
  void SetUp() override {
    D030Db::SetUp();
    ClMsgMgr::Instance()->SetDtlMsg("");  // a detail left by an earlier test in the process
  }
  // Joins the text of each box shown so far, so that one comparison checks the wording, the order
  // and that no further box appeared.
  std::string Boxes() {
    std::string s;
    for (auto& b : drv_.MessageBoxes()) s += d060test::U8(b.text) + "|";
    return s;
  }
  // Gives "ID:name@order" in the order fetched. It reads through the p_ that the dialogs also use,
  // so it can see changes the dialog has not committed yet.
  std::string Names(bool business) {
    std::vector<StD030MASTER> rows;
    long n = 0;
    EXPECT_EQ(business ? p_->FetchBusinesses(&rows, &n) : p_->FetchWorks(&rows, &n), 0);
    std::string s;
    for (const StD030MASTER& m : rows)
      s += (s.empty() ? "" : " ") + std::to_string(m.ID) + ":" + d060test::U8(m.Name) + "@" + std::to_string(m.Order);
    return s;
  }
  // Types a name into the entry dialog open now and presses F12.
  void EnterName(const char* name) {
    HWND h = GetActiveWindow();
    SetDlgItemText(h, IDC_D030E_NAME, name);
    // Message 1204 with a key code is how these tests press a function key in a dialog.
    // SendMessage is synchronous, so the key has been handled when it returns.
    SendMessage(h, 1204, VK_F12, 0);
  }
  std::string Log() { return d060test::Slurp((root_ / "logs" / "operation.log").string()); }
  WmTestDriver drv_;
};

TEST_F(D030Dlg, SearchKeepsConditionsOnlyWhenSomeoneMatches) {
  // The pull-downs' master reader on the fixture's databases.
  _CSysDB sys;
  _CSysMngDB mng;
  _CSysSrvDB srv;
  // The names must be set before the opens, and the opens go in this order because each takes the
  // connection opened before it.
  sys.PutMngDBName("KWENMNGDB");
  sys.PutSrvDBName("KWENSRVDB");
  ASSERT_EQ(sys.Open(nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(mng.Open(&sys), 0);
  ASSERT_EQ(srv.Open(&mng, 1), 0);
  ASSERT_EQ(ClTblAcr::Instance()->Initiate(&mng, &srv), 0);
  struct Close {
    _CSysDB& sys;
    _CSysMngDB& mng;
    _CSysSrvDB& srv;
    // Releases in the reverse order of opening. As a destructor it also runs when a later ASSERT
    // leaves the test early, and it runs before the three connections it refers to are destroyed.
    ~Close() {
      ClTblAcr::Instance()->Terminate();
      srv.Close(0);
      mng.Close(0);
      sys.Close();
    }
  } close{sys, mng, srv};
  Standard();
  // The day and order rows put employee 1 into the month, so that the second search has someone to
  // match.
  ASSERT_EQ(p_->FillMonthRows(1, 202404), 0);
  ASSERT_EQ(p_->RebuildOrder(1, 202404, true), 0);
  // -1 in both employee numbers means no limit. The dialog gets this record by pointer, so the
  // checks after each run see what it wrote back.
  StD030FINDCOND find{0, 0, -1, -1, 1, 0, 0};
  {
    // 100 to 50: -31219; 900000 onwards: nobody, -31200; then cancel.
    ClD030FindD dlg(nullptr, p_.get(), &find, 202404);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      // 全社 and 指定なし head the lists and are chosen.
      EXPECT_EQ(SendDlgItemMessage(h, IDC_D030F_BUMON, CB_GETCURSEL, 0, 0), 0);
      // At least four entries: the heading one for the whole company and the three departments.
      EXPECT_GE(SendDlgItemMessage(h, IDC_D030F_BUMON, CB_GETCOUNT, 0, 0), 4);
      EXPECT_EQ(d060test::U8(WmTestDriver::Text(GetDlgItem(h, IDC_D030F_BUMON))), d060test::U8("全社"));
      EXPECT_EQ(SendDlgItemMessage(h, IDC_D030F_GROUP, CB_GETCURSEL, 0, 0), 0);
      wmtest::ExpectSnapshot(h, "work", "d030_find", 0.02);
      SetDlgItemText(h, IDC_D030F_FROM, "100");
      SetDlgItemText(h, IDC_D030F_TO, "50");
      // A refused search leaves the dialog open, so the next pair of numbers can be typed into the
      // same window.
      SendMessage(h, 1204, VK_F12, 0);
      SetDlgItemText(h, IDC_D030F_FROM, "900000");
      SetDlgItemText(h, IDC_D030F_TO, "");
      SendMessage(h, 1204, VK_F12, 0);
      SendMessage(h, WM_COMMAND, IDC_D030F_CANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.Changed(), 0);
    EXPECT_EQ(Boxes(), d060test::U8("検索条件の指定に誤りがあります。|対象となる社員が見つかりません。|"));
    // Both refused tries had put numbers into the fields, but the caller's record must still hold
    // its old limits.
    EXPECT_EQ(+find.ShainFrom, -1) << "refused conditions were kept";
    EXPECT_EQ(+find.ShainTo, -1);
  }
  {
    ClD030FindD dlg(nullptr, p_.get(), &find, 202404);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      SetDlgItemText(h, IDC_D030F_FROM, "1");
      // Choosing the first button of the group must come back as Status 0, and the end field left
      // empty as -1.
      CheckRadioButton(h, IDC_D030F_ALL, IDC_D030F_RETIRED, IDC_D030F_ALL);
      SendMessage(h, 1204, VK_F12, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.Changed(), 1);
    EXPECT_EQ(+find.ShainFrom, 1);
    EXPECT_EQ(+find.ShainTo, -1);
    EXPECT_EQ(+find.Status, 0);
  }
}

TEST_F(D030Dlg, AnEmptyMasterStartsAtIdOneAndCancelUndoesEverything) {
  ClLogMgr::Instance()->Init();
  // The third argument chooses the master, 1 for businesses and 2 for works. The two months are
  // the one shown and the latest.
  ClD030SelD dlg(nullptr, p_.get(), 1, 202404, 202404, 1);
  drv_.AnswerMessageBox(IDYES);  // 31200 on cancel
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // With an empty list there is nothing to rename, delete or move, so only the new button may be
    // enabled.
    for (int id : {IDC_D030S_RENAME, IDC_D030S_DELETE, IDC_D030S_UP, IDC_D030S_DOWN, IDC_D030S_LIST})
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, id))) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_D030S_NEW)));
    // This call returns only after the name entry has closed. The next queued step therefore runs
    // inside the entry dialog.
    SendMessage(h, 1204, VK_F3, 0);  // opens the name entry
  });
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    wmtest::ExpectSnapshot(h, "work", "d030_edit", 0.02);
    // The refusal keeps the entry dialog open, which lets EnterName go on in the same window.
    SendMessage(h, 1204, VK_F12, 0);  // empty: refused
    EnterName("開発");
  });
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    EXPECT_EQ(Names(true), d060test::U8("1:開発@1")) << "written inside the dialog's transaction";
    SendMessage(h, 1204, VK_F3, 0);
  });
  drv_.OnIdle([&] { EnterName("保守"); });
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // The newer entry takes order 1 and pushes the older one to 2, while the IDs still follow the
    // order of creation.
    EXPECT_EQ(Names(true), d060test::U8("2:保守@1 1:開発@2"));
    wmtest::ExpectSnapshot(h, "work", "d030_sel", 0.02);
    SendMessage(h, WM_COMMAND, IDC_D030S_CANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Boxes(), d060test::U8("業務名が入力されていません。|処理した内容が破棄されますがよろしいですか？|"));
  EXPECT_EQ(Names(true), "") << "the cancel left rows";
  // Log records are held back until the changes are accepted, so a cancel must drop them with the
  // rows.
  EXPECT_EQ(Log().find("\t14030\t36100\t"), std::string::npos) << "held records were written";
  long open = 0;
  // A separate accessor asks for the open transactions, because one left open by the cancel would
  // not show in the row checks above.
  ClDataAcr probe;
  EXPECT_GE(probe.GetTransCount(1, &open), 0);
  EXPECT_EQ(open, 0);
}

TEST_F(D030Dlg, RenamesTouchTheLatestMonthAndUsedEntriesStay) {
  ClLogMgr::Instance()->Init();
  Standard();
  // Both months get day rows with the old name, so that the rename can be seen to change one and
  // not the other.
  for (long ym : {202403L, 202404L}) ASSERT_EQ(p_->FillMonthRows(1, ym), 0);
  ClD030SelD dlg(nullptr, p_.get(), 2, 202403, 202404, 1);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // 設計 is used by plan rows: -31212.
    SendDlgItemMessage(h, IDC_D030S_LIST, LB_SETCURSEL, 0, 0);
    // The refused delete leaves the entry in place and selected, so F2 then renames the same one.
    SendMessage(h, 1204, VK_F4, 0);
    SendMessage(h, 1204, VK_F2, 0);
  });
  drv_.OnIdle([&] { EnterName("基本設計"); });
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // Down moves 基本設計 below 製造.
    SendMessage(h, WM_COMMAND, IDC_D030S_DOWN, 0);
    // F12 accepts the dialog, which keeps the rename and the move.
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Boxes(), d060test::U8("この作業名は既に予定実績情報の入力で使用されているため削除できません。|"));
  EXPECT_EQ(dlg.Mask(), 0x04 | 0x08 | 0x10) << "renamed in an earlier month: no 0x20";
  // A rename keeps the ID: entry 1 has its new name, and the move only exchanged the orders of 1
  // and 2.
  EXPECT_EQ(Names(false), d060test::U8("2:製造@1 1:基本設計@2 3:試験@3"));
  // All 30 April rows carry the new name, and the 31 March rows below keep the old one.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT WHERE SWCLT_DetailName = '基本設計' AND SWCLT_WorkYMD LIKE '2024-04%'"),
            30);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT WHERE SWCLT_DetailName = '設計' AND SWCLT_WorkYMD LIKE '2024-03%'"), 31);
  EXPECT_NE(Log().find("\t14030\t36104\t4\t"), std::string::npos) << Log();
}

TEST_F(D030Dlg, AnEntryOnlyInLedgersIsDeletedWithItsLedgerRows) {
  // No day rows are made here, so business 2 is used only by the ledger, and the delete asks first
  // instead of being refused.
  Standard();
  ClD030SelD dlg(nullptr, p_.get(), 1, 202404, 202404, 1);
  drv_.AnswerMessageBox(IDYES);  // 31201
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    SendDlgItemMessage(h, IDC_D030S_LIST, LB_SETCURSEL, 1, 0);  // 保守
    SendMessage(h, 1204, VK_F4, 0);
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Boxes(), d060test::U8("次の業務を削除してよろしいですか？\n　　業務名：保守|"));
  EXPECT_EQ(dlg.Mask() & 0x02, 0x02);
  EXPECT_EQ(Names(true), d060test::U8("1:開発@1"));
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SREGT WHERE SREGT_ClassID = 2"), 0);
  // Only the pair 2-3 goes with its business; 1-1 and 1-2 stay.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SREGT"), 2);
}

// Ledger copy: businesses 1 A, 2 B, 3 C; works 1 to 3. Employee 1 holds
// A3 and C1 (the source); employee 2 holds A1, A2, B1.
class D030Copy : public D030Dlg {
 protected:
  void SetUp() override {
    D030Dlg::SetUp();
    // A failure or skip in the base SetUp returns only from that function, so it has to be tested
    // before the database is used.
    if (HasFatalFailure() || IsSkipped()) return;
    ClLogMgr::Instance()->Init();
    for (long i = 1; i <= 3; ++i) {
      const char* names[] = {"A", "B", "C"};
      Master(true, i, names[i - 1], i);
      Master(false, i, std::to_string(i).c_str(), i);
    }
    // The arguments are employee, business, work and order.
    Link(1, 1, 3, 1);
    Link(1, 3, 1, 2);
    Link(2, 1, 1, 1);
    Link(2, 1, 2, 2);
    Link(2, 2, 1, 3);
  }
  // Returns the list held by p_ itself and not a copy. The dialog writes the new counts into it,
  // and the tests read them there after the run.
  std::vector<StD030STAFF>& Staff() {
    StD030FINDCOND all{0, 0, -1, -1, 0, 2, 1};
    EXPECT_EQ(p_->LoadStaff(202404, all), 0);
    return p_->LedgerStaff();
  }
  // Ledger as "order:business-work".
  std::string Ledger(long shain) {
    std::vector<StD030LINK> rows;
    long n = 0;
    EXPECT_EQ(p_->FetchLinks(shain, &rows, &n), 0);
    std::string s;
    for (const StD030LINK& l : rows)
      s += (s.empty() ? "" : " ") + std::to_string(l.Order) + ":" + std::to_string(l.ClassID) + "-" +
           std::to_string(l.DetailID);
    return s;
  }
  // Runs the dialog: targets checked by list position, F12, Yes, close.
  INT_PTR Run(ClD030CopyD& dlg, std::vector<int> targets, bool look = false) {
    drv_.AnswerMessageBox(IDYES);
    // The positions are copied into the step, while the dialog is taken by reference, since it
    // outlives the modal loop.
    drv_.OnIdle([&dlg, targets, look] {
      HWND h = GetActiveWindow();
      // The source, employee 1, is not among the targets, so position 0 is employee 2 and position
      // 1 employee 3.
      for (int t : targets) dlg.Targets()->SetCheck(t, 1);
      if (look) wmtest::ExpectSnapshot(h, "work", "d030_copy", 0.02);
      SendMessage(h, 1204, VK_F12, 0);
      // The dialog stays open after a copy, so it is closed by its cancel button and DoModal gives
      // IDCANCEL even on success. Changed() tells whether something was copied.
      SendMessage(h, WM_COMMAND, IDC_D030C_CANCEL, 0);
    });
    return dlg.DoModal();
  }
};

TEST_F(D030Copy, CopiedRowsJoinTheirBusinessAndOrdersHaveNoGaps) {
  auto& staff = Staff();
  ASSERT_EQ(staff.size(), 3u);
  ClD030CopyD dlg(nullptr, p_.get(), &staff);
  EXPECT_EQ(Run(dlg, {0}, true), IDCANCEL);
  EXPECT_EQ(Boxes(), d060test::U8("複写を開始しますか？|複写を正常に終了しました。|"));
  EXPECT_EQ(dlg.Changed(), 1);
  // A3 goes in after the last row of business 1, which moves B1 from place 3 to 4, and C1 follows
  // at 5 as a new business.
  EXPECT_EQ(Ledger(2), "1:1-1 2:1-2 3:1-3 4:2-1 5:3-1");
  EXPECT_EQ(+staff[1].LinkCount, 5) << "closing writes the counts back";
  const std::string log = Log();
  EXPECT_NE(log.find("\t14030\t36108\t3\t"), std::string::npos) << log;
  // A second run copies nothing the target holds: A3 and C1 stay single.
  ClD030CopyD again(nullptr, p_.get(), &staff);
  EXPECT_EQ(Run(again, {0}), IDCANCEL);
  EXPECT_EQ(Ledger(2), "1:1-1 2:1-2 3:1-3 4:2-1 5:3-1");
}

TEST_F(D030Copy, ATargetAtTheLimitTakesWhatFits) {
  // Employee 3 holds 79 pairs of business 2; the source offers A3, C1 and,
  // once added, A2: one of them fits.
  for (long w = 4; w <= 82; ++w) {
    Master(false, w, ("w" + std::to_string(w)).c_str(), w);
    // Works 4 to 82 are 79 pairs with orders 1 to 79, one short of the limit of 80.
    Link(3, 2, w, w - 3);
  }
  // A third pair in the source, so that the target has to turn some away.
  Link(1, 1, 2, 3);
  auto& staff = Staff();
  ClD030CopyD dlg(nullptr, p_.get(), &staff);
  EXPECT_EQ(Run(dlg, {1}), IDCANCEL);
  EXPECT_EQ(Boxes(), d060test::U8("複写を開始しますか？|複写を正常に終了しました。\n社員別台帳に設定できる最大の作業数を越える社員が"
                                 "存在しました。\n最大数を越えた作業については複写されません。|"));
  long n = 0;
  EXPECT_EQ(p_->GetLinkCount(3, &n), 0);
  // 79 + 1 = 80: the run counts as finished with a notice, and what did fit is kept.
  EXPECT_EQ(n, 80);
  EXPECT_EQ(+staff[2].LinkCount, 80);
}

TEST_F(D030Copy, AFailingTargetLeavesNothingOfTheRun) {
  for (long e = 4; e <= 6; ++e) Employee(e, ("社員" + std::to_string(e)).c_str());
  // The third of five targets (employee 4) cannot take a row.
  FailOn("kqel_sp_D030_InsertLink", {"ShainID", "RegID", "Now", "Upd", "Hide", "Ord", "ClassID", "DetailID"}, {"Upd"},
         "INSERT INTO SREGT (SREGT_ShainID, SREGT_RegID, SREGT_CreateYMD, SREGT_UpdateYMD, SREGT_RegValue,"
         " SREGT_RegOrder, SREGT_ClassID, SREGT_DetailID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
         8, [](const std::vector<wpdb::Value>& a) { return a[0].i == 4; });
  auto& staff = Staff();
  ASSERT_EQ(staff.size(), 6u);
  // The counts are noted before the run, because the dialog works on this same list.
  std::vector<int32_t> counts;
  for (const StD030STAFF& s : staff) counts.push_back(+s.LinkCount);
  ClD030CopyD dlg(nullptr, p_.get(), &staff);
  // Positions 0 to 4 are employees 2 to 6, so employee 4 fails with targets on both sides of it.
  EXPECT_EQ(Run(dlg, {0, 1, 2, 3, 4}), IDCANCEL);
  EXPECT_NE(Boxes().find(d060test::U8("作業台帳の追加に失敗しました。")), std::string::npos) << Boxes();
  EXPECT_EQ(dlg.Changed(), 0);
  // The ledgers of employees 2 and 3 are as before the run, although they stand ahead of the
  // failing one: all targets share one transaction.
  EXPECT_EQ(Ledger(2), "1:1-1 2:1-2 3:2-1");
  EXPECT_EQ(Ledger(3), "");
  EXPECT_EQ(Ledger(5), "");
  for (size_t i = 0; i < staff.size(); ++i) EXPECT_EQ(+staff[i].LinkCount, counts[i]) << i;
  EXPECT_EQ(Log().find("\t14030\t36108\t"), std::string::npos) << "a rolled-back copy was logged";
  long open = 0;
  // The rollback must also end the transaction; the probe finds none left open.
  ClDataAcr probe;
  EXPECT_GE(probe.GetTransCount(1, &open), 0);
  EXPECT_EQ(open, 0);
}

}  // namespace
