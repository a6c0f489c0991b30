// The owner-painted list: stripes past the last item, text colours from the
// item data, alignment, the current row and its messages, clicks on empty
// space, and columns that may not be resized.
#include <wlib/listctrlsub.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <win/wnddrv.h>
#include <win/wndtest.h>

#include "dlg_fixture.h"
#include "grid_fixture.h"

namespace {

// Puts a real ClListCtrlSub into a logging owner window and judges it from outside: by the pixels
// of a rendering, by item states, and by the messages that reach the owner. Make builds the list
// for each test, sets its size and leaves the measured row height in row_; the tests add multiples
// of row_ to the top of item 0 to find a place to look or click. Posted messages reach the owner's
// log only when Pump runs, so a test pumps before it reads the log. Some notices come from
// painting, so the order of setting, rendering and pumping matters.
constexpr COLORREF kEven = RGB(0xFF, 0xFF, 0xFF), kOdd = RGB(0xE0, 0xF0, 0xFF), kV = RGB(0xA0, 0xA0, 0xA0),
                   kH = RGB(0xC0, 0xC0, 0xC0), kFocus = RGB(0xFF, 0x00, 0x00);

// A null instance asks for a system-wide class. The answer is used to skip tests when a control is
// absent, instead of failing them.
bool Registered(const char* cls) {
  WNDCLASS wc{};
  return GetClassInfo(nullptr, cls, &wc) != 0;
}

// Adds up the differences of the three channels. The two stripe colours are 31 + 15 + 0 = 46
// apart, so even the default tolerance of 40 tells them apart.
bool Near(COLORREF a, COLORREF b, int tol = 40) {
  return std::abs(static_cast<int>(GetRValue(a)) - GetRValue(b)) + std::abs(static_cast<int>(GetGValue(a)) - GetGValue(b)) +
             std::abs(static_cast<int>(GetBValue(a)) - GetBValue(b)) <=
         tol;
}

class ListCtrlSubTest : public ::testing::Test {
 protected:
  // A skip returns before the owner window exists, yet TearDown still runs; that is why it tests
  // both handles.
  void SetUp() override {
    wp::InitDrawing();
    wp::InitControls();
    dlgtest::App();
    if (!Registered(WC_LISTVIEW)) GTEST_SKIP() << "the list view control is not registered yet";
    ASSERT_TRUE(owner_.CreateTop(0, 0, 320, 240));
  }
  // The child list goes before its owner. A test may already have destroyed the list, which leaves
  // a null handle here.
  void TearDown() override {
    if (list_.GetSafeHwnd()) list_.DestroyWindow();
    if (owner_.GetSafeHwnd()) owner_.DestroyWindow();
  }
  // A list of `items` rows in three columns.
  void Make(int items, int allowResize = 0, const char* align = "021", int height = 0) {
    StLISTCTRLCOLOR c{kEven, kOdd, kV, kH, kFocus};
    // The parameters are set before the window is attached, so they are in place for the first
    // messages the subclassed list handles. The cast is there because SetParam takes a non-const
    // string.
    list_.SetParam(gridtest::GridFont(), &c, allowResize, const_cast<char*>(align));
    // The control is created as a plain list view and then subclassed. LVS_SHOWSELALWAYS keeps the
    // selection visible while the list has no focus.
    HWND h = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
                            300, 240, owner_.m_hWnd, reinterpret_cast<HMENU>(1001), nullptr, nullptr);
    ASSERT_TRUE(h);
    ASSERT_TRUE(list_.SubclassWindow(h));
    // The widths 60, 90 and 120 put the column edges at 0, 60, 150 and 270, and the tests use
    // these numbers directly. The columns are all inserted as left-aligned, so any other alignment
    // must come from the string given to SetParam.
    list_.InsertColumn(0, "コード", LVCFMT_LEFT, 60);
    list_.InsertColumn(1, "金額", LVCFMT_LEFT, 90);
    list_.InsertColumn(2, "氏名", LVCFMT_LEFT, 120);
    const char* names[] = {"山田 太郎", "鈴木 花子", "佐藤 一郎", "田中 次郎", "高橋 三郎"};
    // Row 0 has a low bit without the high bit, rows 1 and 2 have the high bit with different low
    // bits, and the rest are zero. Names and data repeat after five rows.
    const DWORD data[] = {0x00000001, 0x80000001, 0x80000002, 0, 0};
    for (int i = 0; i < items; ++i) {
      char code[16], amount[16];
      std::snprintf(code, sizeof code, "%03d", i + 1);
      std::snprintf(amount, sizeof amount, "%d,000", (i + 1) * 125);
      list_.InsertItem(i, code);
      list_.SetItemText(i, 1, amount);
      list_.SetItemText(i, 2, names[i % 5]);
      list_.SetItemData(i, data[i % 5]);
    }
    CRect r;
    list_.GetItemRect(0, &r, LVIR_BOUNDS);
    // An empty list has no item to measure, so row_ becomes 0 and the window falls back to a
    // height of 200 unless the caller gives one.
    row_ = items ? r.Height() : 0;
    // Ten rows under the header band.
    list_.MoveWindow(0, 0, 300, height ? height : (row_ ? row_ * 11 + 4 : 200));
    Pump();
  }
  // Stops as soon as the driver has nothing left, and after 20 rounds at the latest, so messages
  // that keep causing new ones cannot hang a test.
  void Pump() {
    for (int i = 0; i < 20 && drv_.Pump(); ++i) {
    }
  }
  COLORREF PixelAt(int x, int y) {
    HDC dc = wp::RenderWindowToDC(list_.m_hWnd);
    COLORREF c = GetPixel(dc, x, y);
    DeleteDC(dc);
    return c;
  }
  // Renders once and tests each pixel of the rectangle, right and bottom edges excluded. PixelAt
  // renders anew on each call, so areas are better counted here.
  template <class Pred>
  int Count(const RECT& r, Pred pred) {
    HDC dc = wp::RenderWindowToDC(list_.m_hWnd);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += pred(GetPixel(dc, x, y)) ? 1 : 0;
    DeleteDC(dc);
    return n;
  }
  int CountNear(const RECT& r, COLORREF want, int tol) {
    return Count(r, [&](COLORREF c) { return Near(c, want, tol); });
  }
  int Posted(UINT m) { return owner_.Count(m); }

  WmTestDriver drv_;
  dlgtest::LogWnd owner_;
  ClListCtrlSub list_;
  int row_ = 0;
};

TEST_F(ListCtrlSubTest, RowHeightIsTextHeightPlusThree) {
  Make(3);
  CClientDC dc(&list_);
  // A fresh DC does not carry the list's font, so the font given to SetParam is selected before
  // measuring.
  dc.SelectObject(gridtest::GridFont());
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  EXPECT_EQ(row_, tm.tmHeight + 3);
}

TEST_F(ListCtrlSubTest, StripesFillTheClientAreaPastTheLastItem) {
  Make(3);
  CRect first;
  list_.GetItemRect(0, &first, LVIR_BOUNDS);
  CRect client;
  list_.GetClientRect(&client);
  // Rows 3.. have no items but keep their stripes; look between the grid lines.
  for (int i = 3; first.top + i * row_ + row_ / 2 < client.bottom; ++i) {
    // The middle of row i, counted on from item 0 as if the items continued. x = 30 lies inside
    // column 0, clear of the line near 60.
    const int y = first.top + i * row_ + row_ / 2;
    EXPECT_TRUE(Near(PixelAt(30, y), i % 2 ? kOdd : kEven, 10)) << "row " << i;
  }
  // Nothing has set a current row or the focus, so painting alone must not announce a change.
  EXPECT_EQ(Posted(ClListCtrlSub::kMsgRowChanged), 0);
}

TEST_F(ListCtrlSubTest, EmptyListPaintsNoStripesAndPostsNothing) {
  Make(0, 0, "021", 200);
  // The area starts at y = 60 to stay below the header. Not one pixel may come within 6 of the odd
  // stripe's colour.
  EXPECT_EQ(CountNear(CRect(0, 60, 300, 190), kOdd, 6), 0);
  EXPECT_TRUE(owner_.log.empty());
}

// The text colour of a row comes from its item data; the high bit is needed.
TEST_F(ListCtrlSubTest, TextColourFromItemDataFlags) {
  Make(3);
  CRect first;
  list_.GetItemRect(0, &first, LVIR_BOUNDS);
  // The name column, from 150 to 270, with the top and bottom edges of the row left out.
  auto cell = [&](int i) { return CRect(150, first.top + i * row_ + 2, 270, first.top + (i + 1) * row_ - 1); };
  // Row 0: data 1 is black; row 1: 0x80000001 grey; row 2: 0x80000002 blue.
  auto dark = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; };
  auto bluish = [](COLORREF c) { return GetBValue(c) > GetRValue(c) + 80 && GetBValue(c) > GetGValue(c) + 80; };
  auto grey = [](COLORREF c) {
    return std::abs(GetRValue(c) - GetBValue(c)) < 12 && GetRValue(c) > 0x70 && GetRValue(c) < 0xC8;
  };
  EXPECT_GT(Count(cell(0), dark), 10);
  // Row 0 has the same low bit as row 1 but lacks the high bit, so it must stay black.
  EXPECT_EQ(Count(cell(0), bluish), 0);
  EXPECT_EQ(Count(cell(1), dark), 0);
  EXPECT_GT(Count(cell(1), grey), 10);
  EXPECT_GT(Count(cell(2), bluish), 10);
}

TEST_F(ListCtrlSubTest, AlignmentPerColumn) {
  // The digit 0 is expected to centre and 2 to align right. The third column has no digit and is
  // expected to fall back to left.
  Make(1, 0, "02");
  CRect first;
  list_.GetItemRect(0, &first, LVIR_BOUNDS);
  // Returns the leftmost and rightmost dark x in a range. With no ink it returns 10000 and -1,
  // which fails the checks below instead of passing by chance.
  auto inked = [&](int l, int r) {
    int lo = 10000, hi = -1;
    HDC dc = wp::RenderWindowToDC(list_.m_hWnd);
    for (int x = l; x < r; ++x)
      for (int y = first.top + 3; y < first.bottom - 1; ++y) {
        COLORREF c = GetPixel(dc, x, y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 400) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    DeleteDC(dc);
    return std::pair<int, int>(lo, hi);
  };
  auto c0 = inked(1, 57), c1 = inked(61, 147), c2 = inked(151, 267);
  // Column 0 centred, column 1 right-aligned 3 px in from the cell's edge,
  // column 2 left-aligned 3 px in.
  EXPECT_NEAR(c0.first - 1, 58 - c0.second, 8);
  // Equal margins alone would also fit a text that fills the cell; this asks for real space on the
  // left.
  EXPECT_GT(c0.first, 10);
  // The cell ends at 150, so right-aligned text should end near 147. Starting beyond 90 rules out
  // text that begins at the left edge.
  EXPECT_GE(c1.second, 138);
  EXPECT_GT(c1.first, 90);
  EXPECT_LE(c2.first, 157);
}

TEST_F(ListCtrlSubTest, SetCurRowMovesStatesAndIgnoresRowsOutside) {
  Make(3);
  list_.SetCurRow(2);
  EXPECT_EQ(list_.GetCurRow(), 2);
  EXPECT_EQ(list_.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(list_.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), 0u);
  // Just below the range, the first index past three rows, and one far outside.
  for (long bad : {-1L, 3L, 100L}) {
    list_.SetCurRow(bad);
    EXPECT_EQ(list_.GetCurRow(), 2) << bad;
  }
  Pump();
  EXPECT_EQ(Posted(ClListCtrlSub::kMsgRowChanged), 0);  // SetCurRow is not a change by painting
}

TEST_F(ListCtrlSubTest, ClickBelowTheLastItemChangesNothing) {
  Make(3);
  list_.SetCurRow(1);
  Pump();
  CRect first;
  list_.GetItemRect(0, &first, LVIR_BOUNDS);
  // Items fill rows 0 to 2, so row 6 is empty space that still lies inside the ten-row client
  // area.
  const LPARAM below = MAKELPARAM(40, first.top + 6 * row_);
  for (UINT m : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}) {
    // Each press is followed by the release of the same button, so none is still down when the
    // next round starts.
    list_.SendMessage(m, m == WM_RBUTTONDOWN || m == WM_RBUTTONDBLCLK ? MK_RBUTTON : MK_LBUTTON, below);
    list_.SendMessage(m == WM_RBUTTONDOWN || m == WM_RBUTTONDBLCLK ? WM_RBUTTONUP : WM_LBUTTONUP, 0, below);
  }
  Pump();
  EXPECT_EQ(list_.GetCurRow(), 1);
  EXPECT_EQ(list_.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
  EXPECT_TRUE(owner_.log.empty());
}

TEST_F(ListCtrlSubTest, DoubleClickOnAnItemPostsItsIndexFirst) {
  Make(3);
  CRect first;
  list_.GetItemRect(0, &first, LVIR_BOUNDS);
  const LPARAM at = MAKELPARAM(40, first.top + 2 * row_ + row_ / 2);
  // The full sequence of a double click: press, release, double-click message, release. Exactly
  // one notice may come of it.
  list_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  list_.SendMessage(WM_LBUTTONUP, 0, at);
  list_.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  list_.SendMessage(WM_LBUTTONUP, 0, at);
  Pump();
  auto msgs = owner_.Msgs(ClListCtrlSub::kMsgDblClk);
  ASSERT_EQ(msgs.size(), 1u);
  for (auto& l : owner_.log) {
    if (l.msg == ClListCtrlSub::kMsgDblClk) {
      EXPECT_EQ(l.wParam, 2u);
    }
  }
  // The click focused row 2; painting made it current and said so.
  EXPECT_EQ(list_.GetCurRow(), 2);
}

TEST_F(ListCtrlSubTest, DownKeyPostsTheKeyThenTheRowChangeAfterPainting) {
  Make(3);
  list_.SetCurRow(0);
  Pump();
  // Drops whatever the setup caused, so the log holds only the results of the key.
  owner_.log.clear();
  list_.SetFocus();
  drv_.Key(VK_DOWN);
  Pump();
  list_.UpdateWindow();
  DeleteDC(wp::RenderWindowToDC(list_.m_hWnd));  // repaints
  Pump();
  // Keeps just the two kinds under test, in order of arrival, because the owner logs other
  // messages too.
  std::vector<dlgtest::Logged> seen;
  for (auto& l : owner_.log)
    if (l.msg == ClListCtrlSub::kMsgKeyDown || l.msg == ClListCtrlSub::kMsgRowChanged) seen.push_back(l);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].msg, ClListCtrlSub::kMsgKeyDown);
  EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(VK_DOWN));
  // The low word is the repeat count, as in WM_KEYDOWN: one press.
  EXPECT_EQ(LOWORD(seen[0].lParam), 1);
  EXPECT_EQ(seen[1].msg, ClListCtrlSub::kMsgRowChanged);
  EXPECT_EQ(seen[1].wParam, 1u);
  EXPECT_EQ(seen[1].lParam, 0);
  // The list was asked to paint more than once since the key, but the change may be announced only
  // once.
  EXPECT_EQ(owner_.Count(ClListCtrlSub::kMsgRowChanged), 1);
  EXPECT_EQ(list_.GetCurRow(), 1);
}

// Dragging the first divider of the header by 40 pixels.
TEST_F(ListCtrlSubTest, HeaderDividerResizesOnlyWhenAllowed) {
  for (int allow : {0, 1}) {
    Make(3, allow);
    CHeaderCtrl* hd = list_.GetHeaderCtrl();
    ASSERT_TRUE(hd);
    CRect r;
    hd->GetItemRect(0, &r);
    const int y = r.Height() / 2;
    // Column 0 is 60 wide, so the drag goes from x = 60 to x = 100.
    hd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right, y));
    hd->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(r.right + 40, y));
    hd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.right + 40, y));
    // A double click on the divider is the other way to resize. The width is read again because
    // the drag may have moved the divider.
    hd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(list_.GetColumnWidth(0) + 0, y));
    hd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(list_.GetColumnWidth(0), y));
    Pump();
    if (allow) {
      // Not compared with 100, because the double click may change the width once more after the
      // drag.
      EXPECT_NE(list_.GetColumnWidth(0), 60);
    } else {
      EXPECT_EQ(list_.GetColumnWidth(0), 60);
    }
    // The same list object is attached to a new window in the next round, so the old one must go
    // first.
    list_.DestroyWindow();
  }
}

// Only a cell too narrow for its text shows it as a tip.
TEST_F(ListCtrlSubTest, TipShowsTheTextOfANarrowCellOnly) {
  if (!Registered(TOOLTIPS_CLASS)) GTEST_SKIP() << "the tooltip control is not registered yet";
  Make(3);
  list_.SetColumnWidth(2, 40);  // "山田 太郎" needs more
  Pump();
  HWND tip = FindWindow(TOOLTIPS_CLASS, nullptr);
  ASSERT_TRUE(tip);
  CRect first;
  list_.GetItemRect(0, &first, LVIR_BOUNDS);
  // Moves to the point, then one pixel on, and lets the driver's clock run 1500 ms before asking
  // whether the tip is visible.
  auto rest = [&](int x, int y) {
    POINT p{x, y};
    list_.ClientToScreen(&p);
    WmInputMouse(WM_MOUSEMOVE, p, 0);
    Pump();
    p.x += 1;
    WmInputMouse(WM_MOUSEMOVE, p, 0);
    Pump();
    drv_.Advance(1500);
    return IsWindowVisible(tip) != FALSE;
  };
  const int y = first.top + row_ / 2;
  // x = 165 lies in column 2, which now covers 150 to 190. Fitting and empty places alternate with
  // narrow cells, so the tip has to vanish and come back.
  EXPECT_TRUE(rest(60 + 90 + 15, y)) << "narrow name cell";
  EXPECT_FALSE(rest(20, y + row_)) << "a code that fits";
  EXPECT_TRUE(rest(60 + 90 + 15, y + 2 * row_)) << "another narrow cell";
  EXPECT_FALSE(rest(100, first.top + 8 * row_)) << "below the items";
}

TEST_F(ListCtrlSubTest, Snapshot) {
  Make(3);
  // One picture then holds the current row, the three text colours and the empty stripes.
  list_.SetCurRow(1);
  Pump();
  gridtest::ExpectSnapshot(list_.m_hWnd, "listctrlsub");
}

}  // namespace
