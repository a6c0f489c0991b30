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

class D030Dlg : public D030Db {
 protected:
  void SetUp() override {
    D030Db::SetUp();
    ClMsgMgr::Instance()->SetDtlMsg("");  // a detail left by an earlier test in the process
  }
  std::string Boxes() {
    std::string s;
    for (auto& b : drv_.MessageBoxes()) s += d060test::U8(b.text) + "|";
    return s;
  }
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
    ~Close() {
      ClTblAcr::Instance()->Terminate();
      srv.Close(0);
      mng.Close(0);
      sys.Close();
    }
  } close{sys, mng, srv};
  Standard();
  ASSERT_EQ(p_->FillMonthRows(1, 202404), 0);
  ASSERT_EQ(p_->RebuildOrder(1, 202404, true), 0);
  StD030FINDCOND find{0, 0, -1, -1, 1, 0, 0};
  {
    // 100 to 50: -31219; 900000 onwards: nobody, -31200; then cancel.
    ClD030FindD dlg(nullptr, p_.get(), &find, 202404);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      // 全社 and 指定なし head the lists and are chosen.
      EXPECT_EQ(SendDlgItemMessage(h, IDC_D030F_BUMON, CB_GETCURSEL, 0, 0), 0);
      EXPECT_GE(SendDlgItemMessage(h, IDC_D030F_BUMON, CB_GETCOUNT, 0, 0), 4);
      EXPECT_EQ(d060test::U8(WmTestDriver::Text(GetDlgItem(h, IDC_D030F_BUMON))), d060test::U8("全社"));
      EXPECT_EQ(SendDlgItemMessage(h, IDC_D030F_GROUP, CB_GETCURSEL, 0, 0), 0);
      wmtest::ExpectSnapshot(h, "work", "d030_find", 0.02);
      SetDlgItemText(h, IDC_D030F_FROM, "100");
      SetDlgItemText(h, IDC_D030F_TO, "50");
      SendMessage(h, 1204, VK_F12, 0);
      SetDlgItemText(h, IDC_D030F_FROM, "900000");
      SetDlgItemText(h, IDC_D030F_TO, "");
      SendMessage(h, 1204, VK_F12, 0);
      SendMessage(h, WM_COMMAND, IDC_D030F_CANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.Changed(), 0);
    EXPECT_EQ(Boxes(), d060test::U8("検索条件の指定に誤りがあります。|対象となる社員が見つかりません。|"));
    EXPECT_EQ(find.ShainFrom, -1) << "refused conditions were kept";
    EXPECT_EQ(find.ShainTo, -1);
  }
  {
    ClD030FindD dlg(nullptr, p_.get(), &find, 202404);
    drv_.OnIdle([&] {
      HWND h = GetActiveWindow();
      SetDlgItemText(h, IDC_D030F_FROM, "1");
      CheckRadioButton(h, IDC_D030F_ALL, IDC_D030F_RETIRED, IDC_D030F_ALL);
      SendMessage(h, 1204, VK_F12, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.Changed(), 1);
    EXPECT_EQ(find.ShainFrom, 1);
    EXPECT_EQ(find.ShainTo, -1);
    EXPECT_EQ(find.Status, 0);
  }
}

TEST_F(D030Dlg, AnEmptyMasterStartsAtIdOneAndCancelUndoesEverything) {
  ClLogMgr::Instance()->Init();
  ClD030SelD dlg(nullptr, p_.get(), 1, 202404, 202404, 1);
  drv_.AnswerMessageBox(IDYES);  // 31200 on cancel
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    for (int id : {IDC_D030S_RENAME, IDC_D030S_DELETE, IDC_D030S_UP, IDC_D030S_DOWN, IDC_D030S_LIST})
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, id))) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_D030S_NEW)));
    SendMessage(h, 1204, VK_F3, 0);  // opens the name entry
  });
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    wmtest::ExpectSnapshot(h, "work", "d030_edit", 0.02);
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
    EXPECT_EQ(Names(true), d060test::U8("2:保守@1 1:開発@2"));
    wmtest::ExpectSnapshot(h, "work", "d030_sel", 0.02);
    SendMessage(h, WM_COMMAND, IDC_D030S_CANCEL, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(Boxes(), d060test::U8("業務名が入力されていません。|処理した内容が破棄されますがよろしいですか？|"));
  EXPECT_EQ(Names(true), "") << "the cancel left rows";
  EXPECT_EQ(Log().find("\t14030\t36100\t"), std::string::npos) << "held records were written";
  long open = 0;
  ClDataAcr probe;
  EXPECT_GE(probe.GetTransCount(1, &open), 0);
  EXPECT_EQ(open, 0);
}

TEST_F(D030Dlg, RenamesTouchTheLatestMonthAndUsedEntriesStay) {
  ClLogMgr::Instance()->Init();
  Standard();
  for (long ym : {202403L, 202404L}) ASSERT_EQ(p_->FillMonthRows(1, ym), 0);
  ClD030SelD dlg(nullptr, p_.get(), 2, 202403, 202404, 1);
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // 設計 is used by plan rows: -31212.
    SendDlgItemMessage(h, IDC_D030S_LIST, LB_SETCURSEL, 0, 0);
    SendMessage(h, 1204, VK_F4, 0);
    SendMessage(h, 1204, VK_F2, 0);
  });
  drv_.OnIdle([&] { EnterName("基本設計"); });
  drv_.OnIdle([&] {
    HWND h = GetActiveWindow();
    // Down moves 基本設計 below 製造.
    SendMessage(h, WM_COMMAND, IDC_D030S_DOWN, 0);
    SendMessage(h, 1204, VK_F12, 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Boxes(), d060test::U8("この作業名は既に予定実績情報の入力で使用されているため削除できません。|"));
  EXPECT_EQ(dlg.Mask(), 0x04 | 0x08 | 0x10) << "renamed in an earlier month: no 0x20";
  EXPECT_EQ(Names(false), d060test::U8("2:製造@1 1:基本設計@2 3:試験@3"));
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT WHERE SWCLT_DetailName = '基本設計' AND SWCLT_WorkYMD LIKE '2024-04%'"),
            30);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SWCLT WHERE SWCLT_DetailName = '設計' AND SWCLT_WorkYMD LIKE '2024-03%'"), 31);
  EXPECT_NE(Log().find("\t14030\t36104\t4\t"), std::string::npos) << Log();
}

TEST_F(D030Dlg, AnEntryOnlyInLedgersIsDeletedWithItsLedgerRows) {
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
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SREGT"), 2);
}

}  // namespace
