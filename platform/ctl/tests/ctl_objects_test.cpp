// The window layer hands out control objects (the scroll bar of WM_HSCROLL,
// a list view's list, a sheet's tab control) as objects of the control's
// class, never as another object cast to it: a member call through such a
// cast is undefined and stops the sanitizer run.
#include <string>

#include "ctl_fixture.h"
#include "win/afxctl.h"
#include "win/afxview.h"
#include "win/wndrc.h"

using namespace ctltest;

namespace {

class ScrollHost : public CWnd {
 public:
  CWnd* bar = nullptr;
  int pos = -1;
  afx_msg void OnHScroll(UINT, UINT, CScrollBar* b) {
    bar = reinterpret_cast<CWnd*>(b);
    if (b) pos = b->GetScrollPos();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ScrollHost, CWnd)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!AfxGetApp()) {
      static CWinApp app("WmObjectsTest");
    }
    wp::InitControls();
  }
  WmTestDriver drv;
};

TEST_F(ObjectsTest, ScrollMessagesHandTheHandlerAScrollBar) {
  ScrollHost host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  HWND sb = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 10, 200, 16, host.m_hWnd,
                           reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_TRUE(sb);
  SetScrollRange(sb, SB_CTL, 0, 50, FALSE);
  SetScrollPos(sb, SB_CTL, 20, FALSE);
  host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), reinterpret_cast<LPARAM>(sb));
  ASSERT_NE(host.bar, nullptr);
  EXPECT_NE(dynamic_cast<CScrollBar*>(host.bar), nullptr);
  EXPECT_EQ(host.bar->m_hWnd, sb);
  EXPECT_EQ(host.pos, 20);
  // A window's own scroll bar has no control: no object.
  host.bar = nullptr;
  host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(host.bar, nullptr);
  host.DestroyWindow();
  drv.Pump();
}

TEST_F(ObjectsTest, ListViewHandsOutItsListControl) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  auto* view = new CListView;
  EXPECT_EQ(view->GetListCtrl().m_hWnd, nullptr);  // not made yet
  ASSERT_TRUE(view->Create(nullptr, "list", WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1));
  CListCtrl& list = view->GetListCtrl();
  EXPECT_NE(dynamic_cast<CListCtrl*>(static_cast<CWnd*>(&list)), nullptr);
  EXPECT_EQ(list.m_hWnd, view->m_hWnd);
  list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
  EXPECT_EQ(list.InsertItem(0, "a"), 0);
  EXPECT_EQ(list.GetItemCount(), 1);
  parent.DestroyWindow();  // the view goes with it
  drv.Pump();
}

const char* const kSheetRc = R"(
700 DIALOGEX 0, 0, 120, 60
STYLE DS_SETFONT | WS_CHILD | WS_CAPTION
CAPTION "One"
FONT 9, "MS Shell Dlg", 400, 0, 1
BEGIN
  EDITTEXT 710, 5, 5, 60, 12
END
)";

TEST_F(ObjectsTest, SheetHandsOutItsTabControl) {
  static HINSTANCE module = [] {
    WmRcResult r;
    WmRcOptions o;
    EXPECT_TRUE(WmCompileRc(kSheetRc, o, r)) << r.error;
    return WmRegisterModuleCopy("WMOBJECTSTEST", r.resources);
  }();
  AFX_MANAGE_RESOURCES res(module);
  CPropertySheet sheet("Sheet");
  CPropertyPage one(700), two(700);
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  EXPECT_EQ(sheet.GetTabControl(), nullptr);  // not made yet
  ASSERT_TRUE(sheet.Create());
  CTabCtrl* tab = sheet.GetTabControl();
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(dynamic_cast<CTabCtrl*>(static_cast<CWnd*>(tab)), nullptr);
  EXPECT_EQ(tab->m_hWnd, sheet.GetTabControlHwnd());
  EXPECT_EQ(tab->GetItemCount(), 2);
  sheet.PressButton(PSBTN_CANCEL);
  drv.Pump();
  EXPECT_FALSE(sheet.m_hWnd);
}

}  // namespace
