// The per-employee ledger dialog on the real engine: pairs added next to
// their business or on top, blocks moved with the orders of their run, the
// 80-pair limit, removal asking about the latest month's rows, and a
// cancel that rolls every change back.
#include <gtest/gtest.h>

#include <string>

#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "d030/ClD030LinkD.h"
#include "d030/res/D030_res.h"
#include "d030_fixture.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"

using d030test::D030Db;

namespace {

// Drives the modal ledger dialog with window messages and compares what it does with the ledger
// rows read back from the database. Each test registers its idle callback before DoModal, because
// DoModal blocks and the callback has to run while the dialog is open. The dialog works on the
// staff list held by p_, which Staff() loads and returns by reference, so the tests can see the
// counts it leaves there. Checks after DoModal show what was kept and what was rolled back.
class D030Link : public D030Db {
 protected:
  void SetUp() override {
    D030Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClMsgMgr::Instance()->SetDtlMsg("");
    ClLogMgr::Instance()->Init();
    Standard();
    Master(true, 3, "管理", 3);
    // Standard() loaded the masters before business 3 existed, so they are loaded again for p_ to
    // know it.
    ASSERT_EQ(p_->LoadMasters(), 0);
  }
  std::vector<StD030STAFF>& Staff() {
    StD030FINDCOND all{0, 0, -1, -1, 0, 2, 1};
    EXPECT_EQ(p_->LoadStaff(202404, all), 0);
    return p_->LedgerStaff();
  }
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
  std::string Boxes() {
    std::string s;
    // Each text ends in a bar, so one comparison checks the wording, number and order of the
    // boxes.
    for (auto& b : drv_.MessageBoxes()) s += d060test::U8(b.text) + "|";
    return s;
  }
  static void Pick(HWND h, int business, int work) {
    // The arguments are list positions from 0, not IDs: with 開発, 保守, 管理 in that order, position 1
    // is 保守, whose ID is 2.
    SendDlgItemMessage(h, IDC_D030L_BUSINESS, LB_SETCURSEL, business, 0);
    SendDlgItemMessage(h, IDC_D030L_WORK, LB_SETCURSEL, work, 0);
    SendMessage(h, WM_COMMAND, IDC_D030L_ADD, 0);
  }
  static void Select(HWND h, int row) {
    SendDlgItemMessage(h, IDC_D030L_LEDGER, LB_SETCURSEL, row, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the notification is sent by hand for
    // the dialog to react to the new row.
    SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_D030L_LEDGER, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(h, IDC_D030L_LEDGER)));
  }
  WmTestDriver drv_;
};

TEST_F(D030Link, PairsJoinTheirBusinessOrGoOnTopAndBlocksMove) {
  auto& staff = Staff();
  ClD030LinkD dlg(nullptr, p_.get(), 202404, 202404, 1, &staff);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    Pick(h, 1, 0);  // 保守 設計: before 保守 試験, with its order
    EXPECT_EQ(Ledger(1), "1:1-1 2:1-2 3:2-1 4:2-3");
    Pick(h, 2, 2);  // 管理 試験: a new business goes on top
    EXPECT_EQ(Ledger(1), "1:3-3 2:1-1 3:1-2 4:2-1 5:2-3");
    Pick(h, 2, 2);  // twice: refused
    // 保守's head moves up over 開発: the two blocks change places.
    Select(h, 3);
    SendMessage(h, WM_COMMAND, IDC_D030L_UP, 0);
    EXPECT_EQ(Ledger(1), "1:3-3 2:2-1 3:2-3 4:1-1 5:1-2");
    // The selection follows the moved head from row 3 to row 1, past the two rows of 開発.
    EXPECT_EQ(dlg.Ledger()->GetCurSel(), 1);
    // Inside a block a row changes places with its neighbour.
    Select(h, 4);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_D030L_UP)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_D030L_DOWN)));
    SendMessage(h, WM_COMMAND, IDC_D030L_UP, 0);
    EXPECT_EQ(Ledger(1), "1:3-3 2:2-1 3:2-3 4:1-2 5:1-1");
    wmtest::ExpectSnapshot(h, "work", "d030_link", 0.02);
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Boxes(), d060test::U8("指定された組み合わせは既に登録されています。|"));
  EXPECT_EQ(dlg.Changed(), 1);
  EXPECT_EQ(dlg.Mask(), 0x01 | 0x08 | 0x10);
  // The three starting pairs plus the two accepted ones; the refused repeat does not count.
  EXPECT_EQ(+staff[0].LinkCount, 5);
  EXPECT_EQ(Ledger(1), "1:3-3 2:2-1 3:2-3 4:1-2 5:1-1");
  const std::string log = d060test::Slurp((root_ / "logs" / "operation.log").string());
  EXPECT_NE(log.find("\t14030\t36106\t3\t"), std::string::npos) << log;
}

TEST_F(D030Link, RemovingAsksAboutTheLatestMonthAndACancelUndoesIt) {
  ASSERT_EQ(p_->FillMonthRows(1, 202404), 0);
  auto& staff = Staff();
  ClD030LinkD dlg(nullptr, p_.get(), 202404, 202404, 1, &staff);
  // Answers are used up in order: No and Yes for the two attempts to remove 1-1, then Yes for the
  // cancel.
  drv_.AnswerMessageBox(IDNO);
  drv_.AnswerMessageBox(IDYES);
  drv_.AnswerMessageBox(IDYES);  // 31202 on cancel
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    SendMessage(h, WM_COMMAND, IDC_D030L_REMOVE, 0);  // No: nothing
    EXPECT_EQ(Ledger(1), "1:1-1 2:1-2 3:2-3");
    SendMessage(h, WM_COMMAND, IDC_D030L_REMOVE, 0);  // Yes
    EXPECT_EQ(Ledger(1), "2:1-2 3:2-3") << "the other orders stay";
    long v = -1;
    // 65537 is pair 1-1, 1 * 65536 + 1; the Yes removed its April rows along with the ledger row.
    EXPECT_EQ(p_->GetSwcltYmCount(1, 202404, 65537, &v), 0);
    EXPECT_EQ(v, 0);
    // Employee 2's only pair has no month rows: no question; none left.
    SendDlgItemMessage(h, IDC_D030L_STAFF, CB_SETCURSEL, 1, 0);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_D030L_STAFF, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(h, IDC_D030L_STAFF)));
    SendMessage(h, WM_COMMAND, IDC_D030L_REMOVE, 0);
    EXPECT_EQ(Ledger(2), "");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_D030L_REMOVE)));
    EXPECT_EQ(dlg.Mask() & 0x42, 0x42);
    SendMessage(h, WM_COMMAND, IDC_D030L_CANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Boxes(), d060test::U8("最新処理月(2024年 4月)で使用しています。\n使用中のデータが削除されますがよろしいですか？|"
                                 "最新処理月(2024年 4月)で使用しています。\n使用中のデータが削除されますがよろしいですか？|"
                                 "処理した内容が破棄されますがよろしいですか？|"));
  EXPECT_EQ(Ledger(1), "1:1-1 2:1-2 3:2-3");
  EXPECT_EQ(Ledger(2), "1:2-3");
  long v = 0;
  EXPECT_EQ(p_->GetSwcltYmCount(1, 202404, 65537, &v), 0);
  // The rollback restores the month rows too, one for each of April's 30 days.
  EXPECT_EQ(v, 30);
  EXPECT_EQ(+staff[0].LinkCount, 3) << "a cancel changed the window's counts";
}

TEST_F(D030Link, TheEightyFirstPairIsRefused) {
  // Works 4 to 83 give employee 3 exactly 80 pairs, with orders 1 to 80, written directly and not
  // through the dialog.
  for (long w = 4; w <= 83; ++w) {
    Master(false, w, ("w" + std::to_string(w)).c_str(), w);
    Link(3, 3, w, w - 3);
  }
  auto& staff = Staff();
  ClD030LinkD dlg(nullptr, p_.get(), 202404, 202404, 1, &staff);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    SendDlgItemMessage(h, IDC_D030L_STAFF, CB_SETCURSEL, 2, 0);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(IDC_D030L_STAFF, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(h, IDC_D030L_STAFF)));
    Pick(h, 0, 0);
    SendMessage(h, WM_COMMAND, IDC_D030L_CANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The refused pair changed nothing, so the cancel asks no question and this is the only box.
  EXPECT_EQ(Boxes(), d060test::U8("現在の社員にはこれ以上追加することができません。|"));
  long n = 0;
  EXPECT_EQ(p_->GetLinkCount(3, &n), 0);
  EXPECT_EQ(n, 80);
}

}  // namespace
