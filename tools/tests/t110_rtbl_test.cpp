// The catalogue of rate tables in the management database as the
// calculation library hands it out: fixed rows grouped by table number,
// each table's versions in version order; numbers may have gaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClGetTableInfo.h"
#include "ClT110Dlg.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "win/wndtest.h"
#include "wm_testwnd.h"
#include "t110/res/T110_res.h"
#include "wm_testdbs.h"

namespace {

// Fixture that reads the rate-table catalogue two ways: straight from ClGetTableInfo and through
// ClT110Dlg. SetUp creates the tables without rows and a test adds its own with Version. Only the
// dialog tests call Frame first; their checks are queued on drv_ before DoModal, because DoModal
// does not return until the dialog is closed.
class T110Catalogue : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    // A fatal assertion or a skip in the base SetUp only returns from that function, so it has to
    // be tested here before the connections are used.
    if (HasFatalFailure() || IsSkipped()) return;
    // The management database's rate tables, empty.
    for (const std::string& sql : CoreSupplementStatements(0))
      if (sql.find("CREATE TABLE R") != std::string::npos) conn_[0]->Execute(sql.c_str());
  }
  void Frame() {
    OpenGenericReader();
    // Static, so tests calling Frame in the same process share one application object.
    static CWinApp* app = new CWinApp("T110");
    (void)app;
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    // frame_ stays null in a test that never called Frame. The window goes before the base class
    // takes down the databases.
    if (frame_) wmtest::EndMainFrame(frame_);
    wmtest::TwoDbTest::TearDown();
  }
  // Reads a list box from top to bottom. LB_GETTEXT checks no length, so an entry must fit in 127
  // bytes plus the terminator.
  static std::vector<std::string> Items(HWND d, UINT id) {
    std::vector<std::string> v;
    const int n = static_cast<int>(SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[128] = {};
      SendDlgItemMessage(d, id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(t));
      v.push_back(t);
    }
    return v;
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the notification is sent by hand, as a
  // click would cause it. entry counts from 0.
  void Select(HWND d, int entry) {
    SendDlgItemMessage(d, IDC_T110_TABLES, LB_SETCURSEL, entry, 0);
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_T110_TABLES, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_T110_TABLES)));
  }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
  // start is written yyyy-mm-dd and gets midnight added. name goes into the SQL text as it is, so
  // it must not hold a quote.
  void Version(int no, int eda, const char* name, const char* start) {
    conn_[0]->Execute((std::string("INSERT INTO RTBLT VALUES(") + std::to_string(no) + ", " + std::to_string(eda) +
                       ", '2024-01-01 00:00:00', '2024-01-01 00:00:00', '" + name + "', '" + start + " 00:00:00')")
                          .c_str());
  }
  // Copies the n rows out and frees the block, so h must not be used afterwards. A null handle
  // gives an empty vector.
  static std::vector<StRTBLINFO> Take(HGLOBAL h, long n) {
    std::vector<StRTBLINFO> v;
    if (!h) return v;
    auto* p = static_cast<StRTBLINFO*>(GlobalLock(h));
    v.assign(p, p + n);
    GlobalUnlock(h);
    GlobalFree(h);
    return v;
  }
};

TEST_F(T110Catalogue, RowsGroupedByTableInVersionOrder) {
  ClGetTableInfo t;
  // Both outputs start with values the call must overwrite, so a call that left them untouched
  // would fail the checks.
  HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
  long n = -1;
  ASSERT_EQ(t.GetRtblInfo(&h, 99991231, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(h, nullptr) << "an empty catalogue";
  EXPECT_EQ(n, 0);

  // Inserted out of order; table 3 is missing.
  Version(4, 2, "源泉徴収税額表", "2024-04-01");
  Version(1, 1, "健康保険標準報酬月額料額表", "2023-03-01");
  Version(2, 1, "厚生年金標準報酬月額料額表", "2020-09-01");
  Version(4, 1, "源泉徴収税額表", "2020-01-01");
  Version(1, 2, "健康保険標準報酬月額料額表", "2024-03-01");
  ASSERT_EQ(t.GetRtblInfo(&h, 99991231, &n), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  std::vector<StRTBLINFO> rows = Take(h, n);
  ASSERT_EQ(rows.size(), 5u);
  const int no[] = {1, 1, 2, 4, 4}, eda[] = {1, 2, 1, 1, 2};
  const long start[] = {20230301, 20240301, 20200901, 20200101, 20240401};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(+rows[i].TableNo, no[i]) << i;
    EXPECT_EQ(+rows[i].Eda, eda[i]) << i;
    EXPECT_EQ(wp::DateToYmd(rows[i].StartYMD), start[i]) << i;
  }
  EXPECT_STREQ(rows[3].TableName, "源泉徴収税額表");
  // Versions starting after the date are left out.
  ASSERT_EQ(t.GetRtblInfo(&h, 20240331, &n), 0);
  // 20240331 is one day before version 2 of table 4 starts, so only that row drops out of the
  // five.
  rows = Take(h, n);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(+rows.back().TableNo, 4);
  EXPECT_EQ(+rows.back().Eda, 1);
  EXPECT_EQ(t.GetRtblInfo(nullptr, 99991231, &n), -10007);
}

// Numbers 1, 2 and 4: the third entry is table 4, whose dates show in
// block order, month and day padded with a blank.
TEST_F(T110Catalogue, TheDialogShowsEachTablesOwnDates) {
  Frame();
  Version(1, 1, "健康保険標準報酬月額料額表", "2023-03-01");
  Version(2, 1, "厚生年金標準報酬月額料額表", "2020-09-01");
  Version(4, 1, "源泉徴収税額表", "2020-01-01");
  Version(4, 2, "源泉徴収税額表", "2024-04-01");
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(Items(d, IDC_T110_TABLES),
              (std::vector<std::string>{"健康保険標準報酬月額料額表", "厚生年金標準報酬月額料額表", "源泉徴収税額表"}));
    EXPECT_EQ(Items(d, IDC_T110_DATES), (std::vector<std::string>{"2023年 3月 1日"}));
    // Entry 2 is a list position, not a table number: with table 3 absent it stands for table 4.
    Select(d, 2);
    EXPECT_EQ(Items(d, IDC_T110_DATES), (std::vector<std::string>{"2020年 1月 1日", "2024年 4月 1日"}));
    wmtest::ExpectSnapshot(d, "tools", "t110", 0.01);
    ::SendMessage(d, WM_COMMAND, IDC_T110_CLOSE, 0);
  });
  ClT110Dlg dlg(frame_);
  // The close button ends the dialog with the same result as cancelling.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.TableNumbers(), (std::vector<int>{1, 2, 4}));
  EXPECT_TRUE(drv_.MessageBoxes().empty());
}

TEST_F(T110Catalogue, AnEmptyCatalogueGivesTwoEmptyLists) {
  Frame();
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_TRUE(Items(d, IDC_T110_TABLES).empty());
    EXPECT_TRUE(Items(d, IDC_T110_DATES).empty());
    ::SendMessage(d, WM_COMMAND, IDCANCEL, 0);
  });
  ClT110Dlg dlg(frame_);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
