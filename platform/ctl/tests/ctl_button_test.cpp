// Buttons and statics: clicks by mouse, Space and BM_CLICK, check states,
// radio groups in a dialog, owner draw, SS_NOTIFY, and their look.
#include "ctl_fixture.h"

using namespace ctltest;

namespace {

// Gives each test its own top-level host window and an input driver. Host notes what its child
// controls report, and Codes(child) returns the codes noted for one child, in order. Reading does
// not empty the list, so a later size check still counts earlier reports.
class Buttons : public ::testing::Test {
 protected:
  void SetUp() override { top = Host::Create(320, 240); }
  void TearDown() override {
    // The window goes first and the queue is pumped afterwards, while the driver still exists to
    // dispatch what the destruction left behind.
    DestroyWindow(top);
    drv.Pump();
  }
  WmTestDriver drv;
  HWND top = nullptr;
};

TEST_F(Buttons, MouseClickTogglesAndPressOutsideDoesNot) {
  HWND cb = Child(top, "BUTTON", "check", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 100, 20, 11);
  drv.Click(cb);
  drv.Pump();
  EXPECT_EQ(SendMessage(cb, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(GetFocus(), cb);
  EXPECT_EQ(Host::Codes(cb), std::vector<int>{BN_CLICKED});
  // Pressed inside, released outside: no click, and the button is drawn up again.
  RECT r;
  GetWindowRect(cb, &r);
  // Mouse input is given in screen coordinates, which is why the points are built from
  // GetWindowRect.
  WmInputMouse(WM_LBUTTONDOWN, POINT{r.left + 5, r.top + 5}, 0);
  drv.Pump();
  EXPECT_TRUE(SendMessage(cb, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The pointer leaves the button while it is still held, so the release below reaches the button
  // only through its mouse capture.
  WmInputMouse(WM_MOUSEMOVE, POINT{r.right + 40, r.top + 5}, 0);
  WmInputMouse(WM_LBUTTONUP, POINT{r.right + 40, r.top + 5}, 0);
  drv.Pump();
  EXPECT_FALSE(SendMessage(cb, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(SendMessage(cb, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Still the one click from the start of the test: the release outside added no BN_CLICKED and
  // left the check mark alone.
  EXPECT_EQ(Host::Codes(cb).size(), 1u);
}

// Runs the same three clicks over four button types, then sets the state directly. The table keeps
// the automatic types, which change their own state, apart from those that merely report the
// click.
TEST_F(Buttons, CheckStatesByType) {
  struct Case {
    DWORD style;
    std::vector<int> afterClicks;  // check state after each of three clicks
  } cases[] = {
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_CHECKBOX, {0, 0, 0}},  // the owner sets the state
      {BS_PUSHBUTTON, {0, 0, 0}},
  };
  for (auto& c : cases) {
    HWND b = Child(top, "BUTTON", "x", c.style, 10, 40, 100, 20, 12);
    for (int k = 0; k < 3; ++k) {
      SendMessage(b, BM_CLICK, 0, 0);
      EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.afterClicks[static_cast<size_t>(k)]) << "style " << c.style;
    }
    // Types that leave their state alone still report three clicks, one per BM_CLICK.
    EXPECT_EQ(Host::Codes(b).size(), 3u);
    // Indeterminate is kept only by 3-state boxes.
    SendMessage(b, BM_SETCHECK, BST_INDETERMINATE, 0);
    // A two-state box turns the indeterminate value into checked, and a push button has no check
    // state, so it stays 0.
    int want = c.style == BS_AUTO3STATE ? BST_INDETERMINATE : c.style == BS_PUSHBUTTON ? 0 : BST_CHECKED;
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), want);
    // Removed before the next round, which creates its button at the same place with the same id.
    DestroyWindow(b);
  }
}

TEST_F(Buttons, SpaceClicksOnReleaseAndDisabledIgnoresClick) {
  HWND pb = Child(top, "BUTTON", "push", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 80, 24, 13);
  SetFocus(pb);
  drv.KeyDown(VK_SPACE);
  drv.Pump();
  EXPECT_TRUE(SendMessage(pb, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // Holding Space only pushes the button in. The click must wait for the key to come up, as it
  // does for the mouse button.
  EXPECT_TRUE(Host::Codes(pb).empty());
  drv.KeyUp(VK_SPACE);
  drv.Pump();
  EXPECT_EQ(Host::Codes(pb), std::vector<int>{BN_CLICKED});
  EnableWindow(pb, FALSE);
  SendMessage(pb, BM_CLICK, 0, 0);
  // The count stays at the one click made by Space, so BM_CLICK on a disabled button reported
  // nothing.
  EXPECT_EQ(Host::Codes(pb).size(), 1u);
}

TEST_F(Buttons, SetStyleMakesDefaultAndNotifyStyleReportsFocus) {
  HWND pb = Child(top, "BUTTON", "ok", BS_PUSHBUTTON | BS_NOTIFY, 10, 10, 80, 24, IDOK);
  // The answer to WM_GETDLGCODE is how a dialog tells its default button from other push buttons,
  // so the style change has to show up here.
  EXPECT_EQ(SendMessage(pb, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  // BM_SETSTYLE replaces the button style bits as a whole. BS_NOTIFY is passed again because the
  // focus reports checked below depend on it.
  SendMessage(pb, BM_SETSTYLE, BS_DEFPUSHBUTTON | BS_NOTIFY, TRUE);
  EXPECT_EQ(SendMessage(pb, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  SetFocus(pb);
  SetFocus(top);
  EXPECT_EQ(Host::Codes(pb), (std::vector<int>{BN_SETFOCUS, BN_KILLFOCUS}));
}

// A window procedure has no access to the fixture, so OwnerHost leaves its findings in these
// globals: how often a button was drawn, and the item state of the latest drawing.
int g_drawn = 0;
UINT g_drawState = 0;
LRESULT OwnerHost(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DRAWITEM) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    if (d->CtlType == ODT_BUTTON) {
      ++g_drawn;
      g_drawState = d->itemState;
      FillRect(d->hDC, &d->rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    return TRUE;
  }
  // Everything but WM_DRAWITEM goes on to the normal host, so clicks are still noted and Codes
  // works in the test below.
  return Host::Proc(h, msg, wp, lp);
}

TEST_F(Buttons, OwnerDrawAsksTheParentWithItsState) {
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerHost));
  HWND od = Child(top, "BUTTON", "", BS_OWNERDRAW, 10, 10, 60, 20, 14);
  // Reset here so that drawings from before the press are not counted.
  g_drawn = 0;
  RECT r;
  GetWindowRect(od, &r);
  WmInputMouse(WM_LBUTTONDOWN, POINT{r.left + 3, r.top + 3}, 0);
  drv.Pump();
  // Forces a pending paint through at once, while the button is still held, so that g_drawState
  // shows the pressed look.
  UpdateWindow(od);
  EXPECT_GT(g_drawn, 0);
  EXPECT_TRUE(g_drawState & ODS_SELECTED);
  EXPECT_TRUE(g_drawState & ODS_FOCUS);
  WmInputMouse(WM_LBUTTONUP, POINT{r.left + 3, r.top + 3}, 0);
  drv.Pump();
  EXPECT_EQ(Host::Codes(od), std::vector<int>{BN_CLICKED});
}

// A drawn button given the focus in a dialog stays drawn: the dialog's
// default-button swap moves between push buttons only.
TEST_F(Buttons, FocusedOwnerDrawnButtonInADialogStaysDrawn) {
  // The dialog has two tab stops, so two Tab presses go from the drawn button to OK and back
  // again. That takes the default-button swap through the drawn button once in each direction.
  Template t(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 160, 100, "drawn");
  t.Item("BUTTON", "drawn", 101, BS_OWNERDRAW | WS_TABSTOP, 5, 5, 60, 20);
  t.Item("BUTTON", "ok", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 40, 60, 14);
  HWND dlg = CreateDialogIndirectParam(nullptr, t.Get(), top, nullptr, 0);
  ASSERT_TRUE(dlg);
  HWND od = GetDlgItem(dlg, 101);
  SetFocus(od);
  drv.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
  drv.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), od);
  // The button type is a number in the low style bits, not a set of flags, so it is compared as a
  // whole after masking.
  EXPECT_EQ(GetWindowLong(od, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  // The same style change is also asked for directly, without the dialog: the button itself has to
  // refuse to give up its drawn type.
  SendMessage(od, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(GetWindowLong(od, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  DestroyWindow(dlg);
}

// A dialog with two radio groups and a check box, driven by the dialog manager.
TEST_F(Buttons, RadioGroupsFollowArrowsInADialog) {
  // WS_GROUP starts a group that lasts until the next control with that style. This makes three
  // groups: 101 to 103, 201 and 202, and the check box alone.
  Template t(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 160, 100, "radio");
  t.Item("BUTTON", "A1", 101, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 5, 60, 10);
  t.Item("BUTTON", "A2", 102, BS_AUTORADIOBUTTON, 5, 17, 60, 10);
  t.Item("BUTTON", "A3", 103, BS_AUTORADIOBUTTON, 5, 29, 60, 10);
  t.Item("BUTTON", "B1", 201, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 80, 5, 60, 10);
  t.Item("BUTTON", "B2", 202, BS_AUTORADIOBUTTON, 80, 17, 60, 10);
  t.Item("BUTTON", "check", 301, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 5, 50, 60, 10);
  HWND dlg = CreateDialogIndirectParam(nullptr, t.Get(), top, nullptr, 0);
  ASSERT_TRUE(dlg);
  // The second and third arguments bound the set that is cleared, and the last one names the
  // button to check.
  CheckRadioButton(dlg, 101, 103, 101);
  CheckRadioButton(dlg, 201, 202, 202);
  SetFocus(GetDlgItem(dlg, 101));
  // Two presses go from 101 over 102 to 103. The automatic radio buttons take the check mark along
  // with the focus, which the next lines verify.
  drv.Key(VK_DOWN);
  drv.Key(VK_DOWN);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 103));
  EXPECT_EQ(IsDlgButtonChecked(dlg, 103), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 101), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 102), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 202), BST_CHECKED);  // the other group is untouched
  drv.Key(VK_DOWN);  // wraps inside the group
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 101));
  // Tab leaves the group for the next group's checked button.
  drv.Key(VK_TAB);
  // Button 202 has no WS_TABSTOP in the template, yet it gets the focus ahead of 201 because it is
  // the checked one of its group.
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 202));
  drv.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 301));
  drv.Key(VK_SPACE);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 301), BST_CHECKED);
  DestroyWindow(dlg);
}

TEST_F(Buttons, StaticNotifiesClicksOnlyWithSsNotify) {
  HWND plain = Child(top, "STATIC", "plain", SS_LEFT, 10, 10, 80, 16, 21);
  HWND notify = Child(top, "STATIC", "link", SS_LEFT | SS_NOTIFY, 10, 40, 80, 16, 22);
  drv.Click(plain);
  drv.Click(notify);
  // Moves the clock on so that the single click before and the first press of the double click are
  // not taken for a pair.
  drv.Advance(1000);
  drv.DoubleClick(notify);
  drv.Pump();
  EXPECT_TRUE(Host::Codes(plain).empty());
  // One code from the single click, then two from the double click, whose first press counts as a
  // plain click.
  EXPECT_EQ(Host::Codes(notify), (std::vector<int>{STN_CLICKED, STN_CLICKED, STN_DBLCLK}));
  HICON icon = LoadIcon(nullptr, IDI_ERROR);
  HWND ic = Child(top, "STATIC", "", SS_ICON, 100, 10, 32, 32, 23);
  // The message returns the icon it replaces. This static had none, hence 0.
  EXPECT_EQ(SendMessage(ic, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(ic, STM_GETICON, 0, 0)), icon);
}

TEST_F(Buttons, LookOfButtonsAndStatics) {
  // A fixed size keeps the picture comparable with the stored snapshot, whatever size SetUp gave
  // the window.
  MoveWindow(top, 0, 0, 300, 210, TRUE);
  HWND ok = Child(top, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 80, 24, IDOK);
  Child(top, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 100, 10, 80, 24, IDCANCEL);
  HWND dis = Child(top, "BUTTON", "無効", BS_PUSHBUTTON, 190, 10, 80, 24, 3);
  EnableWindow(dis, FALSE);
  HWND c1 = Child(top, "BUTTON", "賞与を含める", BS_AUTOCHECKBOX, 10, 44, 130, 18, 4);
  SendMessage(c1, BM_SETCHECK, BST_CHECKED, 0);
  HWND c2 = Child(top, "BUTTON", "未確定", BS_AUTO3STATE, 150, 44, 130, 18, 5);
  // Together with the checked box before it, this puts two different marks in the picture; the
  // third state is set by message because no click is made here.
  SendMessage(c2, BM_SETCHECK, BST_INDETERMINATE, 0);
  HWND g = Child(top, "BUTTON", "支給区分", BS_GROUPBOX, 10, 66, 280, 52, 6);
  (void)g;
  HWND r1 = Child(top, "BUTTON", "月給", BS_AUTORADIOBUTTON | WS_GROUP, 20, 86, 80, 18, 7);
  Child(top, "BUTTON", "日給", BS_AUTORADIOBUTTON, 110, 86, 80, 18, 8);
  SendMessage(r1, BM_SETCHECK, BST_CHECKED, 0);
  Child(top, "STATIC", "左寄せの見出し", SS_LEFT, 10, 126, 130, 16, 9);
  Child(top, "STATIC", "右寄せ 12,345円", SS_RIGHT, 150, 126, 140, 16, 10);
  Child(top, "STATIC", "", SS_ETCHEDHORZ, 10, 148, 280, 2, 11);
  HWND ic = Child(top, "STATIC", "", SS_ICON, 10, 156, 32, 32, 12);
  SendMessage(ic, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_WARNING)), 0);
  Child(top, "STATIC", "中央", SS_CENTER | SS_SUNKEN, 60, 160, 100, 20, 13, WS_EX_STATICEDGE);
  // Set last, so that the picture shows the default button with the focus.
  SetFocus(ok);
  ExpectSnapshot(top, "buttons");
}

}  // namespace
