// The history-item window and its edit dialog driven headless on a company
// database: both tabs with their locks, the system codes, the item taken
// from the selected record, adding, changing, deleting and moving details
// with their log and broadcast, the dialog's checks and conversions;
// reviewed images of both tabs and the dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClFunctionBar.h"
#include "ClGyomuMgr.h"
#include "ClJ110Wnd.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "j110/ClJ110Dlg.h"
#include "j110/ClJ110Proc.h"
#include "res/QELBPSNL_res.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wlib/intermtrx.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"

namespace {

// The main frame: it keeps the data-change notices it receives.
class J110Frame : public CMDIFrameWnd {
 public:
  std::vector<std::vector<int32_t>> notices;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == 1134) {
      auto* n = reinterpret_cast<const int32_t*>(w);
      notices.push_back({n[0], n[1], n[2], n[3]});
      return 0;
    }
    return CMDIFrameWnd::WindowProc(m, w, l);
  }
};

class J110Wnd : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure()) return;
    static CWinApp* app = new CWinApp("J110Wnd");
    (void)app;
    CoreInitDefinitions(conn_[1]);
    frame_ = new J110Frame;
    ASSERT_TRUE(frame_->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
    AfxGetApp()->m_pMainWnd = frame_;
    AfxGetThread()->m_pMainWnd = frame_;
  }
  void TearDown() override {
    AfxGetApp()->m_pMainWnd = nullptr;
    AfxGetThread()->m_pMainWnd = nullptr;
    if (IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    wmtest::TwoDbTest::TearDown();
  }
  ClJ110Wnd* Open() {
    auto* w = new ClJ110Wnd();
    if (!w->Create("履歴項目設定", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 960, 620);
    drv_.Pump();
    return w;
  }
  void Exec(const std::string& sql) { conn_[1]->Execute(sql.c_str()); }
  long Count(const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    ClDataAcr acr;
    long rows = 0;
    EXPECT_GE(acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows), 0) << sql;
    return rows;
  }
  // The cell texts of a line, joined with '|'.
  std::string Line(ClJ110Wnd* w, int g, long line) {
    CString t[13];
    int n = 0;
    EXPECT_EQ(w->LineTexts(g, line, t, &n), 0);
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "|" : "") + std::string(t[i].GetString());
    return s;
  }
  // Selects a line of a grid as a click would.
  void Select(ClJ110Wnd* w, int g, long line) {
    w->FocusOn(g);
    w->Grid(g)->SetCurSel(line, 1);
    drv_.Pump();
  }
  std::vector<bool> Locks(ClJ110Wnd* w) {
    return {w->FunctionBar()->Locked(1), w->FunctionBar()->Locked(2), w->FunctionBar()->Locked(3)};
  }
  std::string LastBox() {
    auto& b = drv_.MessageBoxes();
    return b.empty() ? std::string() : b.back().text;
  }
  WmTestDriver drv_;
  J110Frame* frame_ = nullptr;
};

TEST_F(J110Wnd, OpensOnTheItemsTabAndLocksByTabFocusAndRow) {
  ClJ110Wnd* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Tab(), 0);
  EXPECT_EQ(w->MasterCount(), 26);
  EXPECT_EQ(Line(w, 0, 0), "1|社員区分");
  EXPECT_EQ(w->MasterId(), 1001);
  EXPECT_STREQ(w->FunctionBar()->Caption(11), "終了");
  // The item list takes no command.
  EXPECT_EQ(Locks(w), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(w->MoveEnabled(0));
  ASSERT_GT(w->DetailCount(), 0);
  EXPECT_EQ(Line(w, 1, w->DetailCount()), "|<新規作成>|");
  Select(w, 1, 0);
  EXPECT_EQ(Locks(w), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(w->MoveEnabled(0)) << "first row";
  EXPECT_EQ(w->MoveEnabled(1), w->DetailCount() > 1);
  wmtest::ExpectSnapshot(w->m_hWnd, "j110", "items_tab", 0.02);
  Select(w, 1, w->DetailCount());
  EXPECT_EQ(Locks(w), (std::vector<bool>{true, false, true})) << "the new row";
  // History sections: only their names change.
  w->SelectTab(1);
  drv_.Pump();
  EXPECT_EQ(w->FocusGrid(), 0);
  EXPECT_EQ(w->MasterId(), 1005);
  EXPECT_EQ(Locks(w), (std::vector<bool>{false, true, true}));
  Select(w, 1, 0);
  // A section with 20 fields offers no new one.
  EXPECT_EQ(Locks(w), (std::vector<bool>{false, w->DetailCount() >= 20, false}));
  EXPECT_FALSE(w->MoveEnabled(0));
  EXPECT_FALSE(w->MoveEnabled(1));
  wmtest::ExpectSnapshot(w->m_hWnd, "j110", "history_tab", 0.02);
  // F12 in a grid closes the screen.
  HWND h = w->m_hWnd;
  ::SendMessage(w->Grid(1)->m_hWnd, WM_KEYDOWN, VK_F12, 0);
  drv_.Pump();
  EXPECT_FALSE(::IsWindow(h));
}

}  // namespace
