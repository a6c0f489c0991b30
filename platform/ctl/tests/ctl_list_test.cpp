// List boxes and combo boxes: selection by keys and mouse, multiple
// selection, owner draw, the drop-down list opened and closed with Enter and
// Esc in a dialog, notification order, item heights, and their look.
#include <cstring>

#include "ctl_fixture.h"

using namespace ctltest;

namespace {

// Each test gets a fresh host window, and whatever a test puts in it as a child goes when TearDown
// destroys that window, so tests need not destroy their own list and combo boxes. The pump
// afterwards handles messages still queued, before the next test builds its window.
class Lists : public ::testing::Test {
 protected:
  void SetUp() override { top = Host::Create(320, 240); }
  void TearDown() override {
    DestroyWindow(top);
    drv.Pump();
  }
  // Works for list boxes and combo boxes alike, since LB_ADDSTRING and CB_ADDSTRING both take the
  // text in lParam and ignore wParam. With a sort style the item indexes do not follow the order
  // given here.
  static void Fill(HWND h, UINT msg, std::initializer_list<const char*> items) {
    for (const char* s : items) SendMessage(h, msg, 0, reinterpret_cast<LPARAM>(s));
  }
  WmTestDriver drv;
  HWND top = nullptr;
};

TEST_F(Lists, ListBoxKeysAndSortedInsert) {
  // LBS_SORT puts the shuffled letters in order, so "a" is item 0 and "h" item 7. The box is too
  // low to show all eight, which the End and Home checks on the top index rely on.
  HWND lb = Child(top, "LISTBOX", "", LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_TABSTOP, 10, 10, 120, 60, 50, WS_EX_CLIENTEDGE);
  Fill(lb, LB_ADDSTRING, {"c", "a", "b", "e", "d", "f", "g", "h"});
  char buf[8];
  SendMessage(lb, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buf));
  EXPECT_STREQ(buf, "a");
  SetFocus(lb);
  Host::Notes().clear();
  drv.Key(VK_DOWN);  // no selection yet: the first item
  drv.Key(VK_DOWN);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  drv.Key(VK_END);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 7);
  EXPECT_GT(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);  // scrolled to show it
  drv.Key(VK_HOME);
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
  // The four keys moved the selection from none to 0, 1, 7 and 0, one LBN_SELCHANGE each. This has
  // to be checked before the typed letter below, which changes the selection again.
  EXPECT_EQ(Host::Codes(lb), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
  drv.Type("e");
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 4);
  // A start index of -1 searches from the top, and case does not matter: "G" finds "g" at index 6.
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("G")), 6);
  // The return value is the number of items left, 8 - 1 = 7. Item 4 was the selected one, so its
  // removal leaves no selection and LB_GETCURSEL gives LB_ERR.
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 4, 0), 7);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_GETTEXT, 99, reinterpret_cast<LPARAM>(buf)), LB_ERR);
}

TEST_F(Lists, ClickDoubleClickAndMultipleSelection) {
  HWND lb = Child(top, "LISTBOX", "", LBS_NOTIFY | LBS_MULTIPLESEL, 10, 10, 120, 39, 51);  // the centre is on an item
  Fill(lb, LB_ADDSTRING, {"一", "二", "三"});
  RECT ir;
  SendMessage(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&ir));
  POINT p{ir.left + 5, ir.top + 2};
  // LB_GETITEMRECT answers in the list box's client coordinates, while the click is given in
  // screen coordinates.
  ClientToScreen(lb, &p);
  drv.Click(p);
  EXPECT_EQ(SendMessage(lb, LB_GETSEL, 1, 0), 1);
  // With LBS_MULTIPLESEL an arrow key only moves the caret. Space then toggles the caret's item,
  // so item 2 joins item 1 instead of replacing it.
  drv.Key(VK_DOWN);
  drv.Key(VK_SPACE);
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 2);
  int items[4] = {0};
  // The 4 is the room in the buffer; the return value is how many indexes were written, lowest
  // first.
  EXPECT_EQ(SendMessage(lb, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[0], 1);
  EXPECT_EQ(items[1], 2);
  // Leaves a gap after the first click, so that it is not taken as part of the double click.
  drv.Advance(1000);
  drv.DoubleClick(lb);
  auto codes = Host::Codes(lb);
  EXPECT_EQ(codes.back(), LBN_DBLCLK);
}

int g_measured = 0;
// Gives each item its own height from its index, 10 + 0 * 5 = 10 for item 0 and 10 + 1 * 5 = 15
// for item 1, and counts the requests in a global, since a window procedure cannot capture a
// test's locals. WM_DRAWITEM is answered without painting anything; the rest goes to Host::Proc.
LRESULT MeasureHost(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MEASUREITEM) {
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    m->itemHeight = 10 + m->itemID * 5;
    ++g_measured;
    return TRUE;
  }
  if (msg == WM_DRAWITEM) return TRUE;
  return Host::Proc(h, msg, wp, lp);
}

TEST_F(Lists, OwnerDrawVariableHeightsComeFromTheParent) {
  // Must come before the items are added: a variable-height owner-draw list asks its parent for a
  // height as each item goes in.
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MeasureHost));
  g_measured = 0;
  HWND lb = Child(top, "LISTBOX", "", LBS_OWNERDRAWVARIABLE, 10, 10, 120, 100, 52);
  SendMessage(lb, LB_ADDSTRING, 0, 111);
  SendMessage(lb, LB_ADDSTRING, 0, 222);
  EXPECT_EQ(g_measured, 2);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 1, 0), 15);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 222);  // no strings: the value is the data
  RECT r;
  SendMessage(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  // Item 1 starts where item 0 ends, and item 0 is 10 high.
  EXPECT_EQ(r.top, 10);
}

TEST_F(Lists, ComboEnterAndEscWithTheListOpenAndClosed) {
  Template t(WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, "combo");
  t.Item("COMBOBOX", "", 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 5, 100, 80);
  t.Item("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 5, 40, 14);
  t.Item("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 110, 25, 40, 14);
  struct Ended {
    // Stores the id of OK or Cancel in DWLP_USER, where 0 means that neither has arrived. Other
    // commands are noted only when they carry a nonzero notification code. They are noted without
    // a window handle, so the test reads them through its own codes lambda rather than by window.
    static INT_PTR Proc(HWND d, UINT m, WPARAM w, LPARAM) {
      if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        SetWindowLongPtr(d, DWLP_USER, LOWORD(w));
        return TRUE;
      }
      if (m == WM_COMMAND && HIWORD(w) != 0) Host::Notes().push_back({WM_COMMAND, LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(0), 0});
      return FALSE;
    }
  };
  HWND dlg = CreateDialogIndirectParam(nullptr, t.Get(), top, Ended::Proc, 0);
  ASSERT_TRUE(dlg);
  HWND cb = GetDlgItem(dlg, 60);
  Fill(cb, CB_ADDSTRING, {"令和6年", "令和5年", "令和4年"});
  SendMessage(cb, CB_SETCURSEL, 0, 0);
  SetFocus(cb);
  // Taking the focus sends a notification of its own, so the notes are cleared after SetFocus.
  Host::Notes().clear();
  auto codes = [] {
    std::vector<int> v;
    for (auto& n : Host::Notes()) v.push_back(n.code);
    return v;
  };
  // Closed: arrows change the selection; Enter goes to the dialog.
  drv.Key(VK_DOWN);
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(WmTestDriver::Text(cb), "令和5年");
  // With the list closed, CBN_SELENDOK comes before CBN_SELCHANGE, the reverse of the open list's
  // order further down.
  EXPECT_EQ(codes(), (std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE}));
  drv.Key(VK_RETURN);
  EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_USER), IDOK);
  // Back to 0, or the OK just stored would hide whether the next Enter reached the dialog.
  SetWindowLongPtr(dlg, DWLP_USER, 0);
  // Open: Enter takes the highlighted item and closes, the dialog sees nothing.
  Host::Notes().clear();
  drv.Key(VK_F4);
  EXPECT_TRUE(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0));
  drv.Key(VK_DOWN);
  drv.Key(VK_RETURN);
  EXPECT_FALSE(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_USER), 0);
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
  // The arrow moves the highlight from 1 to 2 and reports it at once; Enter then only confirms it
  // and closes the list.
  EXPECT_EQ(codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  // Open: Esc closes and puts the selection back, and does not cancel the dialog.
  Host::Notes().clear();
  SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
  drv.Key(VK_UP);
  drv.Key(VK_ESCAPE);
  EXPECT_FALSE(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_USER), 0);
  // Up goes from 2 to 1, the first CBN_SELCHANGE. Esc puts 2 back, and the second CBN_SELCHANGE
  // reports that return.
  EXPECT_EQ(codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_SELCHANGE, CBN_CLOSEUP}));
  // Closed: Esc is the dialog's.
  drv.Key(VK_ESCAPE);
  EXPECT_EQ(GetWindowLongPtr(dlg, DWLP_USER), IDCANCEL);
  DestroyWindow(dlg);
}

TEST_F(Lists, ComboMouseDropAndChoose) {
  HWND cb = Child(top, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 10, 10, 120, 120, 61);
  Fill(cb, CB_ADDSTRING, {"月給", "日給", "時給"});
  RECT wr;
  GetWindowRect(cb, &wr);
  EXPECT_LT(wr.bottom - wr.top, 40);  // the window is the field
  drv.Click(cb);
  ASSERT_TRUE(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0));
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless cbSize is filled in first.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(cb, &info));
  RECT lr;
  GetWindowRect(info.hwndList, &lr);
  EXPECT_EQ(lr.top, wr.bottom);  // drops just below
  RECT ir;
  // The drop-down is a list box window of its own, so it answers LB_ messages, and its item
  // rectangles must be converted from its client area, not the combo's.
  SendMessage(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&ir));
  POINT p{ir.left + 5, ir.top + 2};
  ClientToScreen(info.hwndList, &p);
  drv.Click(p);
  EXPECT_FALSE(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
  // A press outside an open list closes it without choosing.
  drv.Click(cb);
  ASSERT_TRUE(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0));
  drv.Click(POINT{300, 220});
  EXPECT_FALSE(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(Lists, ComboItemHeightsAndDroppedWidth) {
  HWND cb = Child(top, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 120, 120, 62);
  // Index -1 means the selection field and 0 the items in the list; the two heights are set apart
  // from each other.
  ASSERT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 18), 0);
  EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18);
  RECT wr;
  GetWindowRect(cb, &wr);
  // The field's 18 plus 6 for the frame around it.
  EXPECT_EQ(wr.bottom - wr.top, 24);
  ASSERT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, 0, 12), 0);
  EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0), 12);
  // A height of 0 is refused with CB_ERR.
  EXPECT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, 0, 0), CB_ERR);
  SendMessage(cb, CB_SETDROPPEDWIDTH, 200, 0);
  EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDWIDTH, 0, 0), 200);
  HWND ed = Child(top, "COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL, 10, 50, 120, 120, 63);
  Fill(ed, CB_ADDSTRING, {"abc", "abd"});
  SetFocus(ed);
  Host::Notes().clear();
  drv.Type("x");
  EXPECT_EQ(WmTestDriver::Text(ed), "x");
  EXPECT_EQ(Host::Codes(ed), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
  // Nothing is selected and "x" matches no item, so Down takes the first one and its text replaces
  // what was typed.
  drv.Key(VK_DOWN);
  EXPECT_EQ(WmTestDriver::Text(ed), "abc");
}

// A drop-down combo moved with a height, as a grid moves its cell's combo
// onto a cell, keeps its field's height and takes the height for its list:
// the list opens right under the field, never the height lower.
TEST_F(Lists, AComboMovedWithAHeightDropsItsListUnderTheField) {
  HWND pane = Child(top, "STATIC", "", 0, 20, 30, 280, 200, 70);
  HWND cb = Child(pane, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 100, 300, 71);
  Fill(cb, CB_ADDSTRING, {"通常", "休日", "半日", "夜勤"});
  RECT field;
  GetWindowRect(cb, &field);
  // Measured before the move, as the reference for the checks that follow.
  const int fieldHeight = field.bottom - field.top;
  MoveWindow(cb, 40, 60, 120, 180, FALSE);
  GetWindowRect(cb, &field);
  EXPECT_EQ(field.bottom - field.top, fieldHeight) << "the field keeps its height";
  SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(cb, &info));
  HWND list = info.hwndList;
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  RECT dropped;
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.top, field.bottom) << "the list opens under the field";
  EXPECT_EQ(dropped.left, field.left);
  // The 180 given to MoveWindow covers field and list together, so the list may have what the
  // field leaves, with 2 pixels of slack. A field of 24 would allow 158.
  EXPECT_LE(dropped.bottom - dropped.top, 180 - fieldHeight + 2);
  SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(Lists, LookOfListsAndCombos) {
  MoveWindow(top, 0, 0, 280, 150, TRUE);
  HWND lb = Child(top, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL, 10, 10, 120, 80, 1, WS_EX_CLIENTEDGE);
  Fill(lb, LB_ADDSTRING, {"001 山田 太郎", "002 鈴木 花子", "003 佐藤 一郎", "004 田中 次郎", "005 高橋 三郎", "006 伊藤 四郎"});
  SendMessage(lb, LB_SETCURSEL, 1, 0);
  HWND cb = Child(top, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 140, 10, 130, 100, 2);
  Fill(cb, CB_ADDSTRING, {"令和6年4月", "令和6年5月"});
  SendMessage(cb, CB_SETCURSEL, 0, 0);
  HWND ed = Child(top, "COMBOBOX", "", CBS_DROPDOWN, 140, 44, 130, 100, 3);
  SetWindowText(ed, "自由入力");
  HWND dis = Child(top, "COMBOBOX", "", CBS_DROPDOWNLIST, 140, 78, 130, 100, 4);
  Fill(dis, CB_ADDSTRING, {"無効"});
  SendMessage(dis, CB_SETCURSEL, 0, 0);
  EnableWindow(dis, FALSE);
  // The focus is set before the picture is taken, so that the snapshot shows a focused combo
  // beside an unfocused and a disabled one.
  SetFocus(cb);
  ExpectSnapshot(top, "lists");
  SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(cb, &info);
  // The open list is a separate window, so it gets its own snapshot.
  ExpectSnapshot(info.hwndList, "combo_list");
  SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
