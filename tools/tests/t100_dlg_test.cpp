// The calculation-condition tables' new-table and rename dialogs,
// headless: the number's range and the duplicate check against the
// tables read, empty names, Enter moving on, and the reviewed pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ClMsgMgr.h"
#include "t100/ClT100Dlgs.h"
#include "t100/ClT100Proc.h"
#include "t100/T100Module.h"
#include "t100/res/T100_res.h"
#include "win/afxwnd.h"
#include "win/wndtest.h"
#include "wm_testdbs.h"
#include "wm_testwnd.h"

namespace {

class T100Dlg : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    static CWinApp* app = new CWinApp("T100");
    (void)app;
    frame_ = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame_, 1000, 700));
  }
  void TearDown() override {
    if (frame_) wmtest::EndMainFrame(frame_);
    wmtest::TwoDbTest::TearDown();
  }
  // Whether the last message box showed message `id`.
  bool Last(long id) const {
    char text[1024] = {};
    ClMsgMgr::Instance()->GetMsgString(id, text, nullptr, 0);
    return !drv_.MessageBoxes().empty() && drv_.MessageBoxes().back().text.find(text) != std::string::npos;
  }
  static void Fill(HWND d, const char* id, const char* name) {
    SetDlgItemText(d, IDC_T100A_ID, id);
    SetDlgItemText(d, IDC_T100A_NAME, name);
  }
  static void F12(HWND d) { ::SendMessage(d, kT100FuncKeyMsg, VK_F12, 0); }
  static UINT Focus(HWND d) { return static_cast<UINT>(GetDlgCtrlID(GetFocus())) * (GetParent(GetFocus()) == d); }
  CMDIFrameWnd* frame_ = nullptr;
  WmTestDriver drv_;
};

// With tables 1, 5 and 9: an empty number, 0 and the taken 5 are refused
// with the focus on the number; an empty name with the focus on the name;
// three digits at most; 3 of kind 2 is taken.
TEST_F(T100Dlg, NewTableChecksTheNumberAndTheName) {
  ClT100Proc p;
  for (int id : {1, 5, 9}) {
    StT100_TABLEINFO t{};
    t.TableID = id, t.Kind = 1;
    std::snprintf(t.Name, sizeof t.Name, "表%d", id);
    ASSERT_EQ(p.CreateTable(t), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  }
  int n = 0;
  ASSERT_EQ(p.ReadTableList(&n), 0);
  ASSERT_EQ(n, 3);
  std::string typed;
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_T100A_KIND1), BST_CHECKED);
    wmtest::ExpectSnapshot(d, "tools", "t100add", 0.01);
    struct Case {
      const char* id;
      const char* name;
      long msg;
      UINT focus;
    } cases[] = {{"", "残業", -27906, IDC_T100A_ID},
                 {"0", "残業", -27906, IDC_T100A_ID},
                 {"5", "残業", -27905, IDC_T100A_ID},
                 {"3", "", -27907, IDC_T100A_NAME}};
    for (const Case& c : cases) {
      Fill(d, c.id, c.name);
      F12(d);
      EXPECT_TRUE(Last(c.msg)) << c.id << " " << c.name;
      EXPECT_EQ(Focus(d), c.focus) << c.id;
    }
    // Only digits, three at most: "1000" stays "100".
    SetDlgItemText(d, IDC_T100A_ID, "");
    SetFocus(GetDlgItem(d, IDC_T100A_ID));
    drv_.Type("1000");
  });
  // Enter moves on and does not accept.
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    typed = WmTestDriver::Text(GetDlgItem(d, IDC_T100A_ID));
    SetFocus(GetDlgItem(d, IDC_T100A_NAME));
    drv_.Key(VK_RETURN);
  });
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_NE(Focus(d), static_cast<UINT>(IDC_T100A_NAME));
    Fill(d, "3", "残業時間");
    CheckRadioButton(d, IDC_T100A_KIND1, IDC_T100A_KIND3, IDC_T100A_KIND2);
    F12(d);
  });
  const size_t before = drv_.MessageBoxes().size();
  ClT100AddD dlg(frame_, &p);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(typed, "100");
  EXPECT_EQ(drv_.MessageBoxes().size(), before + 4);
  EXPECT_EQ(+dlg.GetInfo().TableID, 3);
  EXPECT_STREQ(dlg.GetInfo().Name, "残業時間");
  EXPECT_EQ(+dlg.GetInfo().Kind, 2);
  // 999 is the last number accepted.
  drv_.OnIdle([] {
    HWND d = GetActiveWindow();
    Fill(d, "999", "最後");
    F12(d);
  });
  ClT100AddD last(frame_, &p);
  ASSERT_EQ(last.DoModal(), IDOK);
  EXPECT_EQ(+last.GetInfo().TableID, 999);
  EXPECT_EQ(+last.GetInfo().Kind, 1);
  // Esc: nothing taken.
  drv_.OnIdle([] { ::SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  ClT100AddD cancel(frame_, &p);
  EXPECT_EQ(cancel.DoModal(), IDCANCEL);
  EXPECT_EQ(+cancel.GetInfo().TableID, 0);
}

// The rename shows the number and kind it cannot change; an empty name is
// refused; IDOK hands back the new name with the number and kind.
TEST_F(T100Dlg, RenameShowsTheTableAndTakesANewName) {
  StT100_TABLEINFO t{};
  t.TableID = 7, t.Kind = 2;
  std::snprintf(t.Name, sizeof t.Name, "%s", "時間外手当");
  drv_.OnIdle([&] {
    HWND d = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T100E_ID)), "007");
    EXPECT_EQ(WmTestDriver::Text(GetDlgItem(d, IDC_T100E_NAME)), "時間外手当");
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_T100E_KIND2), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_T100E_KIND1)));
    wmtest::ExpectSnapshot(d, "tools", "t100edit", 0.01);
    SetDlgItemText(d, IDC_T100E_NAME, "");
    F12(d);
    EXPECT_TRUE(Last(-27907));
    EXPECT_EQ(Focus(d), static_cast<UINT>(IDC_T100E_NAME));
    SetDlgItemText(d, IDC_T100E_NAME, "深夜手当");
    F12(d);
  });
  ClT100EditD dlg;
  dlg.SetInfo(t);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(+dlg.GetInfo().TableID, 7);
  EXPECT_EQ(+dlg.GetInfo().Kind, 2);
  EXPECT_STREQ(dlg.GetInfo().Name, "深夜手当");
}

}  // namespace
