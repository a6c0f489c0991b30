// The list view in report view and its header: columns and items, hit tests
// and rectangles, selection by keyboard and mouse with the order of the
// state notifications, header tracking in the wide codes and a parent that
// forbids it, column clicks, custom draw stages, and the look.
#include <cstring>
#include <functional>

#include "ctl_fixture.h"
#include "gdi/afxgdi.h"
#include "win/afxctl.h"
#include "win/commctrl.h"

using namespace ctltest;

namespace {

// A parent that records every WM_NOTIFY and lets the test answer it.
struct Answering {
  // Kept in a static because a window procedure has no object to hold it, and so shared by all
  // tests. An empty function means that every notification is answered with 0.
  static std::function<LRESULT(NMHDR*)>& Answer() {
    static std::function<LRESULT(NMHDR*)> f;
    return f;
  }
  // Holds copies of the LVN_ITEMCHANGED structures, as the one behind lParam is only good during
  // the message.
  static std::vector<NMLISTVIEW>& Changes() {
    static std::vector<NMLISTVIEW> v;
    return v;
  }
  // Records first and asks Answer() afterwards, so a notification the test refuses still appears
  // in the notes. The answer is returned as the message result itself, which is what the control
  // reads from an ordinary window. WM_NOTIFY does not go on to Host::Proc.
  static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
      auto* nm = reinterpret_cast<NMHDR*>(lp);
      Host::Notes().push_back({msg, static_cast<int>(nm->idFrom), static_cast<int>(nm->code), nm->hwndFrom, 0});
      if (nm->code == LVN_ITEMCHANGED) Changes().push_back(*reinterpret_cast<NMLISTVIEW*>(lp));
      if (Answer()) return Answer()(nm);
      return 0;
    }
    return Host::Proc(h, msg, wp, lp);
  }
  // Notification codes from one window, without the painting ones.
  static std::vector<int> Codes(HWND from) {
    // Custom draw notifications depend on when the window paints, so leaving them in would upset
    // comparisons of exact order.
    std::vector<int> v;
    for (int c : Host::Codes(from, WM_NOTIFY))
      if (c != static_cast<int>(NM_CUSTOMDRAW)) v.push_back(c);
    return v;
  }
  static HWND Create(HWND top) {
    static bool reg = false;
    // A class name can be registered only once per process, while this runs for each test.
    if (!reg) {
      WNDCLASS wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "LvTestParent";
      RegisterClass(&wc);
      reg = true;
    }
    // Drops the answer and the changes of an earlier test before the new window can receive
    // anything.
    Answer() = nullptr;
    Changes().clear();
    RECT r;
    GetClientRect(top, &r);
    // Fills the client area of top, so positions in this window and in top's client area are the
    // same.
    return CreateWindowEx(0, "LvTestParent", "", WS_CHILD | WS_VISIBLE, 0, 0, r.right, r.bottom, top, nullptr, nullptr, nullptr);
  }
};

class ListView : public ::testing::Test {
 protected:
  void SetUp() override {
    top = Host::Create(360, 240);
    parent = Answering::Create(top);
  }
  void TearDown() override {
    // Must come before DestroyWindow: a dying control can still notify its parent, and the test's
    // lambda may refer to locals that are gone by then.
    Answering::Answer() = nullptr;
    DestroyWindow(top);
    drv.Pump();
  }
  // A report list of `rows` rows with three columns.
  HWND Make(int rows, DWORD style = LVS_SINGLESEL, int height = 120) {
    HWND h = Child(parent, WC_LISTVIEW, "", LVS_REPORT | WS_TABSTOP | style, 10, 10, 300, height, 80, WS_EX_CLIENTEDGE);
    list.Attach(h);
    list.InsertColumn(0, "コード", LVCFMT_LEFT, 60);
    list.InsertColumn(1, "氏名", LVCFMT_LEFT, 120);
    list.InsertColumn(2, "支給額", LVCFMT_RIGHT, 90);
    for (int i = 0; i < rows; ++i) {
      char code[16];
      snprintf(code, sizeof code, "%04d", i + 1);
      list.InsertItem(i, code);
      list.SetItemText(i, 1, i % 2 ? "山田 太郎" : "佐藤 花子");
      list.SetItemText(i, 2, "250,000");
      list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    // Building the list sends notifications too; clearing them lets a test see only what it causes
    // itself.
    Host::Notes().clear();
    Answering::Changes().clear();
    return h;
  }
  static POINT At(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  // Gives a screen point at the row's middle height, ready for a click. The default x of 20 lies
  // in the first column; the row has to be scrolled into view for the click to reach it.
  POINT RowPoint(int row, int x = 20) {
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    list.GetItemRect(row, &r, LVIR_BOUNDS);
    return At(list.m_hWnd, x, (r.top + r.bottom) / 2);
  }
  // The search starts after the index given, so -1 includes row 0, and it returns -1 when no
  // selected row is left. The result is in ascending order.
  std::vector<int> Selected() {
    std::vector<int> v;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED)) v.push_back(i);
    return v;
  }
  WmTestDriver drv;
  HWND top = nullptr, parent = nullptr;
  CListCtrl list;
};

TEST_F(ListView, ItemsColumnsAndTheirGeometry) {
  HWND h = Make(20);
  EXPECT_EQ(list.GetItemCount(), 20);
  EXPECT_EQ(list.GetItemText(3, 0), "0004");
  EXPECT_EQ(list.GetItemText(3, 1), "山田 太郎");
  EXPECT_EQ(list.GetItemData(3), 103u);
  EXPECT_EQ(list.GetColumnWidth(1), 120);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
  // A text cut at the buffer keeps double-byte characters whole.
  char buf[4];
  // Four bytes leave room for three and the terminator, too few for a second whole character, so
  // only the first is copied.
  list.GetItemText(3, 1, buf, sizeof buf);
  EXPECT_STREQ(buf, "山");

  RECT r0{}, r1{};
  ASSERT_TRUE(list.GetItemRect(0, &r0, LVIR_BOUNDS));
  ASSERT_TRUE(list.GetItemRect(1, &r1, LVIR_BOUNDS));
  int rh = r0.bottom - r0.top;
  EXPECT_GE(rh, 13);
  EXPECT_EQ(r1.top, r0.bottom);
  // The row is as wide as its columns, 60 + 120 + 90, not as wide as the window.
  EXPECT_EQ(r0.right - r0.left, 270);
  RECT hr;
  GetWindowRect(list.GetHeaderCtrl()->m_hWnd, &hr);
  EXPECT_EQ(r0.top, hr.bottom - hr.top);  // rows start under the header

  // A small image list sets the row height.
  CImageList il;
  il.Create(1, 22, ILC_COLOR24, 1, 1);
  list.SetImageList(il.GetSafeHandle(), LVSIL_SMALL);
  list.GetItemRect(0, &r0, LVIR_BOUNDS);
  EXPECT_EQ(r0.bottom - r0.top, 22);
  // Taken off again so that the rows return to the height in rh, which the hit tests below
  // multiply by.
  list.SetImageList(static_cast<HIMAGELIST>(nullptr), LVSIL_SMALL);

  struct Case {
    int x, dy;  // dy: rows below the first row's middle
    int item, sub;
  };
  list.GetItemRect(0, &r0, LVIR_BOUNDS);
  int mid = (r0.top + r0.bottom) / 2;
  // Column edges are at 60, 180 and 270. So x = 70 two rows down is row 2, column 1; x = 200 one
  // row down is row 1, column 2; and x = 275 is past the last column and hits nothing.
  for (Case c : {Case{5, 0, 0, 0}, Case{70, 2, 2, 1}, Case{200, 1, 1, 2}, Case{275, 0, -1, -1}}) {
    LVHITTESTINFO hi{{c.x, mid + c.dy * rh}, 0, 0, 0};
    EXPECT_EQ(list.SubItemHitTest(&hi), c.item) << c.x;
    EXPECT_EQ(hi.iSubItem, c.sub) << c.x;
    EXPECT_EQ(hi.flags != LVHT_NOWHERE, c.item >= 0) << c.x;
  }
  // y = 2 lies in the header's strip, above the first row.
  LVHITTESTINFO above{{5, 2}, 0, 0, 0};
  EXPECT_EQ(list.HitTest(&above), -1);

  CRect sub;
  ASSERT_TRUE(list.GetSubItemRect(2, 2, LVIR_BOUNDS, sub));
  // Column 2 starts after the first two, 60 + 120 = 180, and is 90 wide.
  EXPECT_EQ(sub.left, 180);
  EXPECT_EQ(sub.right, 270);

  // Scrolling keeps whole rows and the rectangles follow.
  int page = list.GetCountPerPage();
  EXPECT_LT(page, 20);
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
  list.EnsureVisible(15, FALSE);
  // Scrolling down goes just far enough to make row 15 the last whole row. With 6 rows to a page
  // the top row would be 15 - 6 + 1 = 10.
  EXPECT_EQ(list.GetTopIndex(), 15 - page + 1);
  list.GetItemRect(15, &r1, LVIR_BOUNDS);
  RECT cr;
  GetClientRect(h, &cr);
  EXPECT_LE(r1.bottom, cr.bottom);
  list.EnsureVisible(2, FALSE);
  // Scrolling up goes just as far as needed too, so row 2 becomes the top row. Row 99 does not
  // exist, and asking for it leaves the position alone.
  EXPECT_EQ(list.GetTopIndex(), 2);
  list.EnsureVisible(99, FALSE);
  EXPECT_EQ(list.GetTopIndex(), 2);

  EXPECT_GT(list.GetStringWidth("山田"), list.GetStringWidth("山"));
  LVFINDINFO fi{LVFI_PARAM, nullptr, 107, {0, 0}, 0};
  // Item data 107 belongs to row 7, as data is 100 + row.
  EXPECT_EQ(list.FindItem(&fi), 7);
  LVFINDINFO fs{LVFI_STRING, "0012", 0, {0, 0}, 0};
  EXPECT_EQ(list.FindItem(&fs), 11);
  // The search begins after row 11, the only match, so nothing is found.
  EXPECT_EQ(list.FindItem(&fs, 11), -1);

  // Sorting moves states with their items.
  list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Sorts by item data, highest first: 119 comes to row 0, and old row 3 with 103 ends at 19 - 3 =
  // 16, still selected.
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : a < b ? 1 : 0; }, 0);
  EXPECT_EQ(list.GetItemData(0), 119u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 16);
  EXPECT_EQ(list.GetItemText(16, 0), "0004");

  list.DeleteColumn(0);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  // Row 0 is now the one made as row 19, an odd row, hence this name.
  EXPECT_EQ(list.GetItemText(0, 1), "山田 太郎");  // subitems keep their numbers
  list.Detach();
}

TEST_F(ListView, KeyboardMovesTheSelectionAndReportsEachChange) {
  HWND h = Make(30);
  SetFocus(h);
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Setting a state from code notifies as well, so the notes are cleared only after the starting
  // row is set.
  Host::Notes().clear();
  Answering::Changes().clear();
  drv.Key(VK_DOWN);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
  // Key first, then row 0 loses its selection and focus, then row 1 gains them.
  auto codes = Answering::Codes(h);
  // An assertion that ends the test, because the next lines index into the vector.
  ASSERT_GE(codes.size(), 5u);
  EXPECT_EQ(codes[0], static_cast<int>(LVN_KEYDOWN));
  EXPECT_EQ(codes[1], static_cast<int>(LVN_ITEMCHANGING));
  EXPECT_EQ(codes[2], static_cast<int>(LVN_ITEMCHANGED));
  auto& ch = Answering::Changes();
  ASSERT_GE(ch.size(), 2u);
  EXPECT_EQ(ch[0].iItem, 0);
  EXPECT_EQ(ch[0].uOldState & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));
  EXPECT_EQ(ch[0].uNewState & LVIS_SELECTED, 0u);
  EXPECT_EQ(ch.back().iItem, 1);
  EXPECT_EQ(ch.back().uNewState & (LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  // The notification carries the item data of row 1, 100 + 1.
  EXPECT_EQ(ch.back().lParam, 101);

  struct Step {
    UINT vk;
    int focus;
  };
  // With 6 rows to a page the steps below would give 29, 0, 5, 10, 9, 5 and 0. The first Page Down
  // goes to the last row shown, the second page - 1 rows further, leaving the old bottom row at
  // the top.
  int page = list.GetCountPerPage();
  // Page Up goes to the top row shown (page - 1 after the steps before), then a page up.
  for (Step s : {Step{VK_END, 29}, Step{VK_HOME, 0}, Step{VK_NEXT, page - 1}, Step{VK_NEXT, 2 * page - 2},
                 Step{VK_UP, 2 * page - 3}, Step{VK_PRIOR, page - 1}, Step{VK_PRIOR, 0}}) {
    drv.Key(s.vk);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), s.focus) << s.vk;
    EXPECT_EQ(Selected(), std::vector<int>{s.focus}) << s.vk;
    int f = s.focus, t = list.GetTopIndex();
    EXPECT_TRUE(f >= t && f < t + page) << "focus scrolled into view";
  }
  drv.Key(VK_HOME);
  drv.Key(VK_UP);  // stays on the first row
  EXPECT_EQ(Selected(), std::vector<int>{0});

  // The parent may refuse a change: nothing moves.
  Answering::Answer() = [](NMHDR* nm) -> LRESULT { return nm->code == LVN_ITEMCHANGING ? TRUE : 0; };
  // The answer is TRUE to LVN_ITEMCHANGING only, which vetoes the change before it is made.
  drv.Key(VK_DOWN);
  EXPECT_EQ(Selected(), std::vector<int>{0});
  Answering::Answer() = nullptr;

  // Enter reports NM_RETURN and activates the row.
  Host::Notes().clear();
  drv.Key(VK_RETURN);
  codes = Answering::Codes(h);
  // Only the presence of the two codes is checked, not their order.
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<int>(NM_RETURN)), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<int>(LVN_ITEMACTIVATE)), codes.end());
  list.Detach();
}

TEST_F(ListView, MultipleSelectionWithShiftAndControl) {
  HWND h = Make(10, 0);
  SetFocus(h);
  // The click selects row 2 and makes it the anchor from which the shifted arrows extend the
  // range.
  drv.Click(RowPoint(2));
  drv.Key(VK_DOWN, true);
  drv.Key(VK_DOWN, true);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
  drv.Key(VK_UP, false, true);  // control moves the focus only
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4}));
  drv.Key(VK_SPACE, false, true);  // and control+space toggles
  // The focus had moved from row 4 to row 3, so the toggle takes row 3 out of the range.
  EXPECT_EQ(Selected(), (std::vector<int>{2, 4}));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  // Without a modifier the arrow moves from the focus at row 3 to row 4 and drops all other
  // selected rows.
  drv.Key(VK_DOWN);
  EXPECT_EQ(Selected(), (std::vector<int>{4}));
  list.Detach();
}

TEST_F(ListView, MouseSelectsRowsAndEmptySpaceClearsTheSelection) {
  HWND h = Make(3);
  // x = 150 lies in column 1, between 60 and 180. The row is selected even though
  // LVS_EX_FULLROWSELECT is not set.
  drv.Click(RowPoint(1, 150));  // on a subitem
  EXPECT_EQ(Selected(), std::vector<int>{1});
  EXPECT_EQ(GetFocus(), h);
  auto codes = Answering::Codes(h);
  ASSERT_FALSE(codes.empty());
  // NM_CLICK comes last, so a parent handling it already finds the new selection.
  EXPECT_EQ(codes.back(), static_cast<int>(NM_CLICK));
  // Below the last row: nothing selected, the focus row stays.
  drv.Click(At(h, 20, 100));
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
  Host::Notes().clear();
  HWND lvh = h;
  RECT r;
  list.GetItemRect(2, &r, LVIR_BOUNDS);
  POINT p{20, (r.top + r.bottom) / 2};
  // Sent straight to the control, so the position is in client coordinates and no timing between
  // two clicks is involved.
  SendMessage(lvh, WM_LBUTTONDBLCLK, 0, MAKELPARAM(p.x, p.y));
  SendMessage(lvh, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  codes = Answering::Codes(h);
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<int>(NM_DBLCLK)), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<int>(LVN_ITEMACTIVATE)), codes.end());
  EXPECT_EQ(Selected(), std::vector<int>{2});
  list.Detach();
}

TEST_F(ListView, HeaderSpeaksWideCodesAndTheParentCanForbidTracking) {
  HWND h = Make(3);
  HWND hd = list.GetHeaderCtrl()->m_hWnd;
  RECT r;
  Header_GetItemRect(hd, 0, &r);
  int y = (r.top + r.bottom) / 2;
  // Sends press, move and release directly to the header, with x in the header's client
  // coordinates and y fixed at the middle of its height.
  auto drag = [&](int from, int to) {
    SendMessage(hd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
    SendMessage(hd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
    SendMessage(hd, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
  };
  // Takes hold one pixel inside the divider and moves 30 to the right, from 59 to 89, so the width
  // goes from 60 to 90.
  drag(r.right - 1, r.right + 29);
  EXPECT_EQ(list.GetColumnWidth(0), 90);
  std::vector<int> want{static_cast<int>(HDN_BEGINTRACKW), static_cast<int>(HDN_TRACKW), static_cast<int>(HDN_ENDTRACKW),
                        static_cast<int>(HDN_ITEMCHANGINGW), static_cast<int>(HDN_ITEMCHANGEDW)};
  // The width changes only after tracking has ended: the item codes follow HDN_ENDTRACKW.
  EXPECT_EQ(Answering::Codes(hd), want);
  RECT row;
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  // 90 + 120 + 90, so the rows follow the header's new widths.
  EXPECT_EQ(row.right - row.left, 300);

  // Answering HDN_BEGINTRACKW with 1 keeps the width; a divider double click
  // can be refused the same way.
  Answering::Answer() = [](NMHDR* nm) -> LRESULT {
    return nm->code == HDN_BEGINTRACKW || nm->code == HDN_DIVIDERDBLCLICKW ? 1 : 0;
  };
  // Read again because the divider has moved to 90; a press at its old place would miss it.
  Header_GetItemRect(hd, 0, &r);
  drag(r.right - 1, r.right + 40);
  EXPECT_EQ(list.GetColumnWidth(0), 90);
  SendMessage(hd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(r.right - 1, y));
  EXPECT_EQ(list.GetColumnWidth(0), 90);
  Answering::Answer() = nullptr;
  // Unrefused, a divider double click fits the column to its texts.
  SendMessage(hd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(r.right - 1, y));
  EXPECT_LT(list.GetColumnWidth(0), 90);

  // A click on a title is a column click.
  Host::Notes().clear();
  // Column 1 has shifted with the width of column 0, so its rectangle is fetched anew.
  Header_GetItemRect(hd, 1, &r);
  drv.Click(At(hd, (r.left + r.right) / 2, y));
  // The column click comes from the list view, not from the header, so the codes are read for h.
  auto codes = Answering::Codes(h);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), static_cast<int>(LVN_COLUMNCLICK));
  list.Detach();

  // A header on its own speaks the narrow codes to a parent that does not ask for wide ones.
  HWND solo = Child(parent, WC_HEADER, "", HDS_BUTTONS, 0, 200, 200, 20, 81);
  HDITEM it{};
  it.mask = HDI_WIDTH | HDI_TEXT;
  it.cxy = 50;
  it.pszText = const_cast<LPSTR>("月");
  Header_InsertItem(solo, 0, &it);
  Host::Notes().clear();
  // The only column is 50 wide, so x = 50 is on its divider and the press starts tracking.
  SendMessage(solo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 5));
  SendMessage(solo, WM_LBUTTONUP, 0, MAKELPARAM(60, 5));
  codes = Answering::Codes(solo);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), static_cast<int>(HDN_BEGINTRACKA));
}

TEST_F(ListView, CustomDrawStagesAndTheirColours) {
  HWND h = Make(3);
  std::vector<DWORD> stages;
  std::vector<int> subs;
  // Each row asks for something different: row 0 for a text colour and a call after painting, row
  // 1 for a call per cell, row 2 to be left undrawn. No item stage would arrive at all without
  // CDRF_NOTIFYITEMDRAW in the answer to CDDS_PREPAINT.
  Answering::Answer() = [&](NMHDR* nm) -> LRESULT {
    if (nm->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
    stages.push_back(cd->nmcd.dwDrawStage);
    switch (cd->nmcd.dwDrawStage) {
      case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPREPAINT:
        if (cd->nmcd.dwItemSpec == 1) return CDRF_NOTIFYSUBITEMDRAW;
        if (cd->nmcd.dwItemSpec == 2) return CDRF_SKIPDEFAULT;
        cd->clrText = RGB(0, 0, 255);
        return CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        subs.push_back(cd->iSubItem);
        cd->clrTextBk = RGB(255, 255, 0);
        return CDRF_DODEFAULT;
    }
    return CDRF_DODEFAULT;
  };
  // The first call gets any pending paint done, so that the next two lines cause one full paint of
  // the whole list.
  UpdateWindow(h);
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  // Row 0 gives two stages, row 1 one and then three for its cells, row 2 just one as it skips the
  // default drawing, and the control's own stages enclose them: nine in all.
  std::vector<DWORD> want{CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPOSTPAINT, CDDS_ITEMPREPAINT,
                          CDDS_ITEMPREPAINT | CDDS_SUBITEM, CDDS_ITEMPREPAINT | CDDS_SUBITEM,
                          CDDS_ITEMPREPAINT | CDDS_SUBITEM, CDDS_ITEMPREPAINT, CDDS_POSTPAINT};
  ASSERT_GE(stages.size(), want.size());
  // Earlier paints may have been recorded too, so only the last nine stages are kept. The size
  // check above keeps the range valid.
  stages.erase(stages.begin(), stages.end() - static_cast<long>(want.size()));
  EXPECT_EQ(stages, want);
  EXPECT_EQ(std::vector<int>(subs.end() - 3, subs.end()), (std::vector<int>{0, 1, 2}));
  // The colours given were used: row 1's cells have the yellow background.
  HDC dc = GetDC(h);
  RECT r;
  list.GetItemRect(1, &r, LVIR_BOUNDS);
  // x = 100 is in column 1, and one pixel below the row's top edge shows the background rather
  // than the text.
  EXPECT_EQ(GetPixel(dc, 100, r.top + 1), RGB(255, 255, 0));
  ReleaseDC(h, dc);
  // The lambda holds references to stages and subs, so it is removed before they go out of scope.
  Answering::Answer() = nullptr;
  list.Detach();
}

TEST_F(ListView, Look) {
  HWND h = Make(8, LVS_SHOWSELALWAYS);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  HWND check = Child(parent, WC_LISTVIEW, "", LVS_REPORT | LVS_NOSORTHEADER, 10, 140, 300, 90, 82, WS_EX_CLIENTEDGE);
  CListCtrl c;
  c.Attach(check);
  c.SetExtendedStyle(LVS_EX_CHECKBOXES);
  c.InsertColumn(0, "手当", LVCFMT_LEFT, 150);
  c.InsertColumn(1, "区分", LVCFMT_CENTER, 120);
  for (int i = 0; i < 3; ++i) {
    c.InsertItem(i, i == 0 ? "通勤手当" : i == 1 ? "住宅手当" : "家族手当");
    c.SetItemText(i, 1, "課税");
  }
  c.SetCheck(1, TRUE);
  EXPECT_TRUE(c.GetCheck(1));
  EXPECT_FALSE(c.GetCheck(0));
  // A click on the box toggles it.
  RECT r;
  c.GetItemRect(0, &r, LVIR_BOUNDS);
  // Eight pixels in from the row's left edge falls on the check box. Row 0 was unchecked, so the
  // click checks it, while row 1 was set from code.
  drv.Click(At(check, r.left + 8, (r.top + r.bottom) / 2));
  EXPECT_TRUE(c.GetCheck(0));
  // The click gave the focus to the other list; it goes back so that the picture shows h with its
  // focused row.
  SetFocus(h);
  ExpectSnapshot(top, "listview");
  // Both wrappers let go of their windows, which TearDown destroys through top.
  c.Detach();
  list.Detach();
}

}  // namespace
