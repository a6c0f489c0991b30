// The check list box and the common controls: up-down with its buddy, tab
// control, progress bar and status bar; their keys and mouse, the order of
// their notifications, and their look.
#include <cstring>

#include "ctl_fixture.h"
#include "win/afxctl.h"

using namespace ctltest;

namespace {

// Gives each test a fresh host window and an input driver, and destroys the window before the last
// pump. Controls made as children of the host report to it, and the tests read those reports from
// Host::Notes or, for one control, from Host::Codes.
class Common : public ::testing::Test {
 protected:
  void SetUp() override { top = Host::Create(360, 240); }
  void TearDown() override {
    DestroyWindow(top);
    drv.Pump();
  }
  // A point in the client area of a window, in screen coordinates.
  static POINT At(HWND h, int x, int y) {
    POINT p{x, y};
    // The driver clicks in screen coordinates, while the tests think in positions inside a
    // control.
    ClientToScreen(h, &p);
    return p;
  }
  WmTestDriver drv;
  HWND top = nullptr;
};

TEST_F(Common, CheckListTogglesByBoxClickAndSpaceAndKeepsChecksWithItems) {
  HWND h = Child(top, "LISTBOX", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_TABSTOP, 10, 10, 150, 100, 60);
  CCheckListBox list;
  // The list box already exists as a plain window. The wrapper takes over its messages and adds
  // the check boxes and the Space key.
  ASSERT_TRUE(list.SubclassWindow(h));
  for (const char* s : {"基本給", "残業手当", "通勤手当"}) list.AddString(s);
  // Reports from filling the list are dropped, so the count further down covers the clicks and
  // keys alone.
  Host::Notes().clear();
  RECT r;
  list.GetItemRect(1, &r);
  CRect box = CCheckListBox::CheckRect(r);
  // Clicking the centre of the box does two things at once: it toggles the check and selects the
  // item.
  drv.Click(At(h, box.CenterPoint().x, box.CenterPoint().y));
  EXPECT_EQ(list.GetCheck(1), 1);
  EXPECT_EQ(list.GetCurSel(), 1);
  // A click on the text only selects.
  list.GetItemRect(2, &r);
  drv.Click(At(h, r.right - 10, (r.top + r.bottom) / 2));
  EXPECT_EQ(list.GetCheck(2), 0);
  EXPECT_EQ(list.GetCurSel(), 2);
  drv.Key(VK_SPACE);
  EXPECT_EQ(list.GetCheck(2), 1);
  drv.Key(VK_SPACE);
  EXPECT_EQ(list.GetCheck(2), 0);
  int changes = 0;
  for (int c : Host::Codes(h)) changes += c == CLBN_CHKCHANGE;
  // The box click and the two Space presses make three. The click on the text adds none.
  EXPECT_EQ(changes, 3);
  // Checks stay with their items when others come and go; a disabled item keeps its state.
  list.InsertString(0, "先頭");
  // The check was set on index 1. Inserting at the front moves that item to 2, and deleting the
  // new one brings it back to 1.
  EXPECT_EQ(list.GetCheck(2), 1);
  list.DeleteString(0);
  EXPECT_EQ(list.GetCheck(1), 1);
  list.Enable(1, FALSE);
  list.SetCurSel(1);
  drv.Key(VK_SPACE);
  EXPECT_EQ(list.GetCheck(1), 1);
  // An index beyond the last item is answered with -1, which neither check state uses.
  EXPECT_EQ(list.GetCheck(9), -1);
  // The window outlives the local wrapper, since TearDown destroys it later, so the wrapper must
  // let go before it leaves scope.
  list.UnsubclassWindow();
}

TEST_F(Common, UpDownStepsItsBuddyAndAsksFirst) {
  // The edit must be created first: with UDS_AUTOBUDDY the up-down takes the window just before it
  // among its siblings.
  HWND edit = Child(top, "EDIT", "", WS_TABSTOP, 10, 10, 80, 20, 70, WS_EX_CLIENTEDGE);
  HWND ud = Child(top, UPDOWN_CLASS, "", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY, 0, 0, 16, 20, 71);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(ud, UDM_GETBUDDY, 0, 0)), edit);
  RECT er, ur;
  GetWindowRect(edit, &er);
  GetWindowRect(ud, &ur);
  EXPECT_EQ(er.right, ur.left);  // beside the buddy, which gave up the width
  // The outline of the pair is still the edit's original 80: 64 for the edit and 16 for the
  // control.
  EXPECT_EQ(ur.right - er.left, 80);
  SendMessage(ud, UDM_SETRANGE32, 998, 1002);
  SendMessage(ud, UDM_SETPOS32, 0, 1001);
  char buf[32];
  GetWindowText(edit, buf, sizeof buf);
  EXPECT_STREQ(buf, "1,001");
  Host::Notes().clear();
  // The focus is on the edit, not on the up-down, so the keys below test the route through the
  // subclassed buddy.
  SetFocus(edit);
  drv.Key(VK_UP);
  // The first press goes from 1001 to 1002. The second one would give 1003 and is held at 1002.
  drv.Key(VK_UP);  // stops at the maximum without UDS_WRAP
  EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, 0), 1002);
  // The edit reports to the same host when its text or focus changes, so the notes are narrowed to
  // those of the up-down.
  std::vector<Note> notes;
  for (auto& n : Host::Notes())
    if (n.from == ud) notes.push_back(n);
  ASSERT_GE(notes.size(), 2u);
  // The question comes before the step and the scroll message after it, so the first two notes
  // belong to the first key press, and the second of them carries the new position.
  EXPECT_EQ(notes[0].msg, static_cast<UINT>(WM_NOTIFY));
  EXPECT_EQ(notes[0].code, static_cast<int>(UDN_DELTAPOS));
  EXPECT_EQ(notes[1].msg, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(notes[1].code, SB_THUMBPOSITION);
  EXPECT_EQ(notes[1].extra, static_cast<short>(1002));
  // What the clerk typed is read back; text that is no number is an error.
  SetWindowText(edit, "999");
  BOOL err = TRUE;
  // The text 999 lies inside 998 to 1002, so it replaces the stored 1002 without an error.
  EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&err)), 999);
  EXPECT_FALSE(err);
  SetWindowText(edit, "abc");
  SendMessage(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&err));
  // The flag was FALSE after the query before, so TRUE here was written by this call.
  EXPECT_TRUE(err);
  // A click on the lower half steps down.
  SetWindowText(edit, "1000");
  // From here on the rectangle holds client coordinates, as At expects; before, it held the screen
  // position.
  GetClientRect(ud, &ur);
  drv.Click(At(ud, ur.right / 2, ur.bottom - 3));
  // The step starts from the typed 1000, not from the position stored earlier, and the missing
  // comma does not matter.
  EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, 0), 999);
}

// The parent refuses steps by answering UDN_DELTAPOS (and tab changes) with 1.
LRESULT CALLBACK RefusingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Both notifications ask for leave before anything changes, and a nonzero answer refuses.
  // Everything else gets default handling.
  if (msg == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(lp);
    if (nm->code == UDN_DELTAPOS || nm->code == TCN_SELCHANGING) return 1;
  }
  return DefWindowProc(h, msg, wp, lp);
}

TEST_F(Common, RefusedStepsAndTabChangesLeaveThingsAlone) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RefusingProc;
  wc.lpszClassName = "CtlRefusing";
  RegisterClass(&wc);
  // The refusing window sits inside the host as a child, and the controls are created in it, so
  // their questions go to RefusingProc and not to the host.
  HWND p = CreateWindowEx(0, "CtlRefusing", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, top, nullptr, nullptr, nullptr);
  HWND ud = Child(p, UPDOWN_CLASS, "", UDS_ARROWKEYS, 10, 10, 16, 24, 1);
  SendMessage(ud, UDM_SETRANGE32, 0, 10);
  SendMessage(ud, UDM_SETPOS32, 0, 5);
  // This up-down has no buddy, so it takes the focus and handles the arrow key in its own window
  // procedure.
  SetFocus(ud);
  drv.Key(VK_UP);
  EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, 0), 5);
  HWND tab = Child(p, WC_TABCONTROL, "", 0, 40, 10, 200, 100, 2);
  CTabCtrl* t = CWnd::FromHandleAs<CTabCtrl>(tab);
  t->InsertItem(0, "一");
  t->InsertItem(1, "二");
  SetFocus(tab);
  drv.Key(VK_RIGHT);
  // Inserting the first tab selected it, and the refused change leaves it selected.
  EXPECT_EQ(t->GetCurSel(), 0);
  DestroyWindow(p);
}

TEST_F(Common, TabControlClicksKeysAndMessages) {
  HWND tab = Child(top, WC_TABCONTROL, "", WS_TABSTOP, 10, 10, 300, 150, 80);
  CTabCtrl* t = CWnd::FromHandleAs<CTabCtrl>(tab);
  // There are no tabs yet, so nothing can be selected.
  EXPECT_EQ(t->GetCurSel(), -1);
  for (const char* s : {"支給", "控除", "勤怠"}) t->InsertItem(t->GetItemCount(), s);
  EXPECT_EQ(t->GetCurSel(), 0);  // the first tab comes selected
  Host::Notes().clear();
  // SetCurSel returns the tab that was selected before, here the first one.
  EXPECT_EQ(t->SetCurSel(2), 0);
  EXPECT_TRUE(Host::Notes().empty());  // a program's change tells nobody
  RECT r;
  ASSERT_TRUE(t->GetItemRect(1, &r));
  drv.Click(At(tab, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
  EXPECT_EQ(t->GetCurSel(), 1);
  // The click first gives the control the focus, then asks whether the tab may change, and reports
  // the change last. The order matters to a parent that saves the old page on TCN_SELCHANGING.
  EXPECT_EQ(Host::Codes(tab, WM_NOTIFY), (std::vector<int>{static_cast<int>(NM_SETFOCUS), static_cast<int>(TCN_SELCHANGING),
                                                           static_cast<int>(TCN_SELCHANGE)}));
  Host::Notes().clear();
  drv.Key(VK_LEFT);
  drv.Key(VK_LEFT);  // nothing before the first tab
  EXPECT_EQ(t->GetCurSel(), 0);
  int changes = 0;
  for (int c : Host::Codes(tab, WM_NOTIFY)) changes += c == static_cast<int>(TCN_SELCHANGE);
  // The first key moves from tab 1 to tab 0. The second has nowhere to go and must not report a
  // change.
  EXPECT_EQ(changes, 1);
  char buf[16] = {0};
  TCITEM it{TCIF_TEXT, 0, 0, buf, sizeof buf, 0, 0};
  ASSERT_TRUE(t->GetItem(1, &it));
  EXPECT_STREQ(buf, "控除");
  // The point is the middle of the rectangle fetched for tab 1 earlier, so the hit test has to
  // return 1.
  TCHITTESTINFO hi{{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0};
  EXPECT_EQ(t->HitTest(&hi), 1);
  RECT page{0, 0, 300, 150};
  // FALSE turns an outer rectangle into the page area below the tabs, and TRUE goes the other way.
  // Applying both brings the top back to 0.
  t->AdjustRect(FALSE, &page);
  EXPECT_GT(page.top, r.bottom);
  t->AdjustRect(TRUE, &page);
  EXPECT_EQ(page.top, 0);
  EXPECT_TRUE(t->DeleteItem(0));
  EXPECT_FALSE(t->DeleteItem(5));
  EXPECT_EQ(t->GetItemCount(), 2);
}

TEST_F(Common, ProgressBarPositionsRangeAndSteps) {
  CProgressCtrl* p = CWnd::FromHandleAs<CProgressCtrl>(Child(top, PROGRESS_CLASS, "", PBS_SMOOTH, 10, 10, 200, 18, 90));
  int lo = -1, hi = -1;
  p->GetRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  // SetPos returns the former position, not the new one, so the first call gives 0.
  EXPECT_EQ(p->SetPos(150), 0);
  EXPECT_EQ(p->GetPos(), 100);  // kept inside the range
  p->SetRange32(0, 50);
  // Narrowing the range pulls the position along, from 100 down to 50.
  EXPECT_EQ(p->GetPos(), 50);
  p->SetPos(0);
  p->SetStep(20);
  p->StepIt();
  p->StepIt();
  // StepIt also returns the former position. The steps go 0, 20, 40, and the third call answers
  // 40.
  EXPECT_EQ(p->StepIt(), 40);
  // The third step would reach 60 in a range ending at 50, and the 10 left over becomes the new
  // position.
  EXPECT_EQ(p->GetPos(), 10);  // past the end it starts again
  EXPECT_EQ(p->OffsetPos(-30), 10);
  // Moving back by 30 from 10 would give -20, which is held at the lower end.
  EXPECT_EQ(p->GetPos(), 0);
}

TEST_F(Common, StatusBarPartsTextsAndRectangles) {
  HWND sb = CreateStatusWindow(WS_VISIBLE | SBARS_SIZEGRIP, "準備完了", top, 100);
  CStatusBarCtrl* s = CWnd::FromHandleAs<CStatusBarCtrl>(sb);
  RECT cr, wr;
  GetClientRect(top, &cr);
  GetWindowRect(sb, &wr);
  // The bar's screen rectangle is converted to the host's client coordinates, so that it can be
  // compared with the client rectangle.
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&wr), 2);
  EXPECT_EQ(wr.bottom, cr.bottom);  // along the bottom of its parent
  EXPECT_EQ(wr.right - wr.left, cr.right);
  EXPECT_EQ(s->GetText(0), CString("準備完了"));
  // These are right edges, not widths: the second part runs from the first edge at 120 to 240, and
  // -1 stands for the end of the bar.
  int rights[3] = {120, 240, -1};
  ASSERT_TRUE(s->SetParts(3, rights));
  int got[3] = {0, 0, 0};
  EXPECT_EQ(s->GetParts(3, got), 3);
  EXPECT_EQ(got[2], -1);
  s->SetText("令和6年4月", 1, 0);
  int type = -1;
  // The length counts chars, as strlen does, so a Japanese character counts for more than one.
  EXPECT_EQ(s->GetTextLength(1, &type), static_cast<int>(strlen("令和6年4月")));
  EXPECT_EQ(type, 0);
  RECT r1, r2;
  ASSERT_TRUE(s->GetRect(1, &r1));
  ASSERT_TRUE(s->GetRect(2, &r2));
  EXPECT_EQ(r1.right, 240);
  EXPECT_GE(r2.left, r1.right);
  EXPECT_EQ(r2.right, cr.right);  // the last part runs to the end
  // With three parts the last valid index is 2.
  EXPECT_FALSE(s->GetRect(3, &r1));
  EXPECT_FALSE(s->SetText("x", 7, 0));
}

TEST_F(Common, StatusBarWrapperPanesByIndicator) {
  CWnd host;
  // The wrapper borrows the fixture's window so that it can serve as the bar's parent.
  host.Attach(top);
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(&host));
  const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR};
  bar.SetIndicators(ids, 2);
  // Pane 1 gets the id 501 and a width of 80. CommandToIndex then finds the pane by that new id.
  bar.SetPaneInfo(1, 501, SBPS_NORMAL, 80);
  EXPECT_EQ(bar.CommandToIndex(501), 1);
  EXPECT_EQ(bar.CommandToIndex(999), -1);
  EXPECT_TRUE(bar.SetPaneText(1, "社員 1,024 名"));
  EXPECT_EQ(bar.GetPaneText(1), CString("社員 1,024 名"));
  EXPECT_EQ(bar.GetStatusBarCtrl().GetText(1), CString("社員 1,024 名"));
  RECT r0, r1;
  bar.GetItemRect(0, &r0);
  bar.GetItemRect(1, &r1);
  EXPECT_GT(r0.right - r0.left, r1.right - r1.left);  // the separator stretches
  EXPECT_FALSE(bar.SetPaneText(5, "x"));
  bar.DestroyWindow();
  // The window still belongs to the fixture. Without this, the wrapper's destructor would act on a
  // window that TearDown has yet to destroy.
  host.Detach();
}

TEST_F(Common, CommonControlsLook) {
  HWND tab = Child(top, WC_TABCONTROL, "", 0, 8, 8, 340, 70, 1);
  for (const char* s : {"支給", "控除", "勤怠"}) {
    TCITEM it{TCIF_TEXT, 0, 0, const_cast<char*>(s), 0, -1, 0};
    SendMessage(tab, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&it));
  }
  SendMessage(tab, TCM_SETCURSEL, 1, 0);
  HWND edit = Child(top, "EDIT", "12", 0, 20, 96, 60, 22, 2, WS_EX_CLIENTEDGE);
  HWND ud = Child(top, UPDOWN_CLASS, "", UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 16, 22, 3);
  // There is no UDS_AUTOBUDDY here, so the buddy is named by message. This also moves the two side
  // by side and replaces the text 12 with the control's position, 0.
  SendMessage(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  HWND p1 = Child(top, PROGRESS_CLASS, "", PBS_SMOOTH, 20, 136, 150, 16, 4);
  SendMessage(p1, PBM_SETPOS, 60, 0);
  HWND p2 = Child(top, PROGRESS_CLASS, "", 0, 180, 136, 150, 16, 5);
  SendMessage(p2, PBM_SETPOS, 45, 0);
  HWND sb = CreateStatusWindow(WS_VISIBLE | SBARS_SIZEGRIP, "準備完了", top, 6);
  // The first part ends at 200 and the second runs to the end of the bar.
  int rights[2] = {200, -1};
  SendMessage(sb, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights));
  SendMessage(sb, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("令和6年4月分"));
  ExpectSnapshot(top, "common");
}

}  // namespace

namespace {

// The controls measure their text on a screen DC: each is given back by
// ReleaseDC, its pair, never by DeleteDC.
TEST(MeasuringDcs, EveryControlGivesItsScreenDcBackByItsPair) {
  WmTestDriver drv;
  HWND top = Host::Create(420, 360);
  // The counter is compared with this starting value, so mismatches counted before the test do not
  // matter.
  const long before = wp::MismatchedDCFrees();
  HWND edit = Child(top, "EDIT", "基本給", ES_MULTILINE | WS_VSCROLL, 10, 10, 120, 40, 1);
  // Selects the whole text, so the next message replaces it and the edit has to lay out new lines.
  SendMessage(edit, EM_SETSEL, 0, -1);
  SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("残業手当\r\n通勤手当"));
  HWND list = Child(top, "LISTBOX", "", LBS_NOTIFY, 140, 10, 100, 60, 2);
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("健康保険"));
  HWND combo = Child(top, "COMBOBOX", "", CBS_DROPDOWNLIST, 250, 10, 100, 120, 3);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("厚生年金"));
  HWND tab = Child(top, WC_TABCONTROL, "", 0, 10, 80, 200, 60, 4);
  TCITEM ti{};
  ti.mask = TCIF_TEXT;
  ti.pszText = const_cast<char*>("支給");
  SendMessage(tab, TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ti));
  HWND tree = Child(top, WC_TREEVIEW, "", TVS_HASLINES, 220, 80, 150, 80, 5);
  TVINSERTSTRUCT tv{};
  tv.hInsertAfter = TVI_LAST;
  tv.item.mask = TVIF_TEXT;
  tv.item.pszText = const_cast<char*>("総務部");
  auto item = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&tv)));
  // TVM_GETITEMRECT takes the item's handle in the first bytes of the same rectangle that it fills
  // with the answer, so the handle must be written there before the call.
  RECT rc{};
  *reinterpret_cast<HTREEITEM*>(&rc) = item;
  SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
  HWND lv = Child(top, WC_LISTVIEW, "", LVS_REPORT, 10, 170, 300, 100, 6);
  LVCOLUMN col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH;
  col.cx = 80;
  col.pszText = const_cast<char*>("氏名");
  SendMessage(lv, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
  LVITEM li{};
  li.mask = LVIF_TEXT;
  li.pszText = const_cast<char*>("山田太郎");
  SendMessage(lv, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&li));
  // Sizing to the content makes the list view measure both the header and the item texts, a
  // separate path from the string width asked for next.
  SendMessage(lv, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
  EXPECT_GT(SendMessage(lv, LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>("山田太郎")), 0);
  Child(top, STATUSCLASSNAME, "準備完了", 0, 0, 0, 0, 0, 7);
  // The DC returned here is the caller's to free, and DeleteDC is its proper pair, so it must not
  // raise the counter either.
  DeleteDC(wp::RenderWindowToDC(top));  // every control paints
  drv.Pump();
  EXPECT_EQ(wp::MismatchedDCFrees(), before);
  // This test has no fixture, so it destroys its own window and pumps what is left.
  DestroyWindow(top);
  drv.Pump();
}

}  // namespace
