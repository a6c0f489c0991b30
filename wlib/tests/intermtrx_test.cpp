// The interactive grid, first form: slot and scroll arithmetic, the owner
// message order, keys to owner, the more-data protocol, marks, the hover
// tip, ReSize column widths and horizontal scrolling, and its look.
#include "grid_fixture.h"

using namespace gridtest;

namespace {

// Tests the first form of the interactive grid: how many lines fit, how selection and scrolling
// move, which messages the owner receives and in what order, and how columns are laid out. Make
// builds and registers a grid with three columns, and Height then gives it a known number of
// slots, the last one cut off. Input goes through the driver, whose queue has to be pumped before
// the log is read. Many tests clear the log just before the action they examine, so that setup
// messages do not count. The arrays are writable because the grid takes titles as char pointers.
char t2[] = "ab", t4[] = "abcd", t6[] = "abcdef";
char* titles3[] = {t2, t4, t6};
short fmt3[] = {1, 0, 2};

// Copies the point while the message is being handled, because lParam is an address in the
// sender's memory and may be invalid afterwards. The log would keep only the address.
struct Catch {
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kRight) {
      got = *reinterpret_cast<POINT*>(l);
      return 0;
    }
    return Owner::Proc(h, m, w, l);
  }
  static inline POINT got{};
};
// Draws the grid's surroundings from the parent's WM_PAINT. The paint DC is made even while g is
// null, so the window is validated either way. g has to be reset before the grid is deleted.
struct Paint {
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PAINT) {
      CPaintDC dc(CWnd::FromHandle(h));
      if (g) g->ShowUpDown(&dc);
      return 0;
    }
    return Owner::Proc(h, m, w, l);
  }
  static inline CInterMtrx* g = nullptr;
};
class Grid : public ::testing::Test {
 protected:
  void SetUp() override { top = Owner::Create(400, 300); }
  void TearDown() override {
    // Unregistered first, so that no late row request reaches the grid while it is being deleted.
    Owner::Grid() = nullptr;
    delete grid;
    DestroyWindow(top);
    drv.Pump();
  }
  // A grid of count lines, sized so that exactly `lines` line heights fit.
  void Make(long count, short rows = 1, int keysToOwner = 0, int countFinal = 1, UINT more = 0) {
    grid = new Probe<CInterMtrx>(GridFont(), nullptr, 0);
    ASSERT_TRUE(grid->Create(CWnd::FromHandle(top)));
    Owner::Grid() = grid;
    SETINITIAL b{};
    b.lCount = count;
    b.nRows = rows;
    // The rows of a line share one set of titles and formats, so their columns have the same
    // proportions.
    for (short r = 0; r < rows; ++r) b.row[r] = {3, fmt3, titles3};
    b.lTop = 0;
    UINT m[8] = {kRow, kChoice, kKey, kSel, kRight, kCell, kFocus, 0};
    std::copy(m, m + 8, b.msg);
    b.nKeysToOwner = keysToOwner;
    b.msgShift = kShift;
    b.nCountFinal = countFinal;
    b.msgMore = more;
    ASSERT_EQ(grid->Initial(&b), 1);
    grid->ReSize(0, 0);
    drv.Pump();
  }
  // Moves the grid window to n and a half line heights: n + 1 slots.
  void Height(int n) {
    // With n = 5 the window is 5.5 lines high and has 6 slots, of which slot 5 is cut off at the
    // bottom edge.
    grid->MoveWindow(0, 40, 300, n * grid->Line() + grid->Line() / 2, TRUE);
    drv.Pump();
  }
  WmTestDriver drv;
  HWND top = nullptr;
  Probe<CInterMtrx>* grid = nullptr;
};

TEST_F(Grid, FirstSizingCountsThePartSlotAndLaterOnesDoNot) {
  // Built by hand because Make already sizes the grid, and this test is about the very first
  // sizing.
  grid = new Probe<CInterMtrx>(GridFont(), nullptr, 0);
  ASSERT_TRUE(grid->Create(CWnd::FromHandle(top)));
  Owner::Grid() = grid;
  ASSERT_EQ(grid->Initial(30, 1, 0, fmt3, 3, titles3, static_cast<short>(0), static_cast<short>(0), 0L, 0, 0, nullptr,
                          kRow, kChoice, kKey, kSel, kRight, kCell, kFocus, 0, 0, kShift),
            1);
  const int L = grid->Line();
  grid->MoveWindow(0, 40, 300, 10 * L, TRUE);
  // An exact 10 lines counts as 11 the first time, so the bottom line is 0 + 11 - 1 = 10.
  EXPECT_EQ(grid->m_lVisible, 11);
  EXPECT_EQ(grid->m_lBottom, 10);
  // The detour through 8 lines makes the return to 10 a real size change. The same height now
  // counts as 10, and 3 extra pixels bring back the part slot.
  grid->MoveWindow(0, 40, 300, 8 * L, TRUE);
  grid->MoveWindow(0, 40, 300, 10 * L, TRUE);
  EXPECT_EQ(grid->m_lVisible, 10);
  grid->MoveWindow(0, 40, 300, 10 * L + 3, TRUE);
  EXPECT_EQ(grid->m_lVisible, 11);
  int lo = 0, hi = 0;
  GetScrollRange(grid->m_hWnd, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 30 - 11 + 1);
}

TEST_F(Grid, StartAtEndShowsTheLastPage) {
  grid = new Probe<CInterMtrx>(GridFont(), nullptr, 0);
  ASSERT_TRUE(grid->Create(CWnd::FromHandle(top)));
  Owner::Grid() = grid;
  // The third argument is 1 here and 0 in the other tests; it selects the last line and scrolls to
  // it.
  grid->Initial(30, 1, 1, fmt3, 3, titles3, static_cast<short>(0), static_cast<short>(0), 0L, 0, 0, nullptr, kRow,
                kChoice, kKey, kSel, kRight, kCell, kFocus, 0, 0, kShift);
  grid->MoveWindow(0, 40, 300, 10 * grid->Line(), TRUE);
  EXPECT_EQ(grid->GetCurSel(), 29);
  // 11 slots: line 29 would sit on the part slot, so the top moves one more.
  EXPECT_EQ(grid->GetTopIndex(), 30 - 11 + 1);
}

TEST_F(Grid, PaintingAsksOnlyForVisibleLinesOneAtATime) {
  Make(5);
  Height(8);
  // Height has already pumped a paint, and its row requests must not be counted.
  Owner::Log().clear();
  grid->Invalidate();
  drv.Pump();
  auto rows = Owner::Of(kRow);
  ASSERT_EQ(rows.size(), 5u);  // 9 slots, 5 data lines
  for (size_t i = 0; i < rows.size(); ++i) {
    // The top line is 0, so both parameters run from 0 to 4 in painting order.
    EXPECT_EQ(rows[i].wp, i);
    EXPECT_EQ(rows[i].lp, static_cast<LPARAM>(i));
  }
}

TEST_F(Grid, EmptyGridPaintsNoRowsAndIgnoresScrolling) {
  Make(0);
  Height(5);
  Owner::Log().clear();
  grid->Invalidate();
  drv.Pump();
  SetFocus(grid->m_hWnd);
  for (UINT k : {VK_DOWN, VK_NEXT, VK_UP}) drv.Key(k);
  grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  drv.Pump();
  EXPECT_TRUE(Owner::Of(kRow).empty());
  EXPECT_TRUE(Owner::Of(kSel).empty());
  EXPECT_EQ(grid->GetTopIndex(), 0);
}

TEST_F(Grid, MovementDoesNotWrapAndUpOnTheTopSlotOnlyScrolls) {
  Make(20);
  Height(5);
  SetFocus(grid->m_hWnd);
  drv.Pump();
  Owner::Log().clear();
  drv.Key(VK_UP);
  drv.Key(VK_PRIOR);
  drv.Pump();
  EXPECT_EQ(grid->GetCurSel(), 0);
  EXPECT_TRUE(Owner::Of(kSel).empty());
  // Down moves inside the window: one selection change with the old line.
  drv.Key(VK_DOWN);
  drv.Pump();
  ASSERT_EQ(Owner::Of(kSel).size(), 1u);
  // wp 0 marks a change of selection, and lp carries the line that was left, here 0.
  EXPECT_EQ(Owner::Of(kSel)[0].wp, 0u);
  EXPECT_EQ(Owner::Of(kSel)[0].lp, 0);
  // Scroll the window so line 1 is on the top slot, then Up.
  grid->SetCurSel(5, 0, 1, 1);
  drv.Pump();
  grid->SetCurSel(5, 0, 0, 1);
  ASSERT_EQ(grid->GetTopIndex(), 5);
  Owner::Log().clear();
  drv.Key(VK_UP);
  drv.Pump();
  EXPECT_EQ(grid->GetCurSel(), 4);
  EXPECT_EQ(grid->GetTopIndex(), 4);
  auto sel = Owner::Of(kSel);
  ASSERT_EQ(sel.size(), 1u);
  EXPECT_EQ(sel[0].wp, 1u);  // only the scroll notice
  // The last line: Down and Page Down change nothing.
  grid->SetCurSel(19, 0, 0, 1);
  Owner::Log().clear();
  drv.Key(VK_DOWN);
  drv.Key(VK_NEXT);
  drv.Pump();
  EXPECT_EQ(grid->GetCurSel(), 19);
  EXPECT_TRUE(Owner::Of(kSel).empty());
}

TEST_F(Grid, SetCurSelCases) {
  Make(40);
  Height(5);  // 6 slots, lines 0-5
  grid->SetCurSel(-1);
  grid->SetCurSel(40);
  EXPECT_EQ(grid->GetCurSel(), 0);
  // Scroll 0: current but the window stays.
  grid->SetCurSel(20, 1, 0, 0);
  EXPECT_EQ(grid->GetCurSel(), 20);
  EXPECT_EQ(grid->GetTopIndex(), 0);
  // Below the window: it becomes the last fully visible line.
  grid->SetCurSel(20, 1, 0, 1);
  EXPECT_EQ(grid->GetTopIndex(), 20 - 6 + 2);
  // To top.
  grid->SetCurSel(18, 1, 1, 1);
  EXPECT_EQ(grid->GetTopIndex(), 18);
  // The part slot: scrolls one line.
  grid->SetCurSel(23, 1, 0, 1);
  EXPECT_EQ(grid->GetTopIndex(), 19);
  EXPECT_EQ(grid->GetCurSel(), 23);
}

TEST_F(Grid, KeysToOwnerHandsMovementKeysOver) {
  Make(20, 1, 1);
  Height(5);
  SetFocus(grid->m_hWnd);
  drv.Pump();
  Owner::Log().clear();
  // Return and F5 are in the list because they too go to the owner in this mode, so Return must
  // not produce a choice message.
  for (UINT k : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_RETURN, VK_F5}) drv.Key(k);
  drv.Pump();
  std::vector<WPARAM> keys;
  for (auto& m : Owner::Of(kKey)) keys.push_back(m.wp);
  EXPECT_EQ(keys, (std::vector<WPARAM>{VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, 13, VK_F5}));
  EXPECT_EQ(grid->GetCurSel(), 0);
  EXPECT_TRUE(Owner::Of(kChoice).empty());
}

TEST_F(Grid, EnterIsChoiceAndShiftReleaseIsReported) {
  Make(20);
  Height(5);
  SetFocus(grid->m_hWnd);
  grid->SetCurSel(3);
  Owner::Log().clear();
  drv.Key(VK_RETURN);
  drv.KeyDown(VK_SHIFT);
  drv.KeyUp(VK_SHIFT);
  drv.Pump();
  ASSERT_EQ(Owner::Of(kChoice).size(), 1u);
  EXPECT_EQ(Owner::Of(kChoice)[0].wp, 0u);
  // The choice message carries the row within the line in wp, here 0, and the line in lp.
  EXPECT_EQ(Owner::Of(kChoice)[0].lp, 3);
  EXPECT_EQ(Owner::Of(kShift).size(), 1u);
}

TEST_F(Grid, DoubleClickSendsCellClickBeforeChoice) {
  Make(20, 2);
  Height(4);
  short x[4];
  ASSERT_EQ(grid->GetXPos(1, x), 1);
  // Row 1 of line 2, column 2 (the third title column).
  const int L = grid->Line();
  RECT wr;
  grid->GetWindowRect(&wr);
  POINT p{wr.left + (x[2] + x[3]) / 2, wr.top + 2 * L + L / 2 + L / 4};
  Owner::Log().clear();
  WmInputMouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
  WmInputMouse(WM_LBUTTONUP, p, 0);
  // The same point with no time advanced in between, so this press counts as the second of a
  // double click.
  WmInputMouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
  WmInputMouse(WM_LBUTTONUP, p, 0);
  drv.Pump();
  std::vector<UINT> order;
  for (auto& m : Owner::Log())
    if (m.msg == kCell || m.msg == kChoice) order.push_back(m.msg);
  // Both presses report the cell, and the second adds the choice after it. An owner can therefore
  // note the cell first and use it when the choice arrives.
  EXPECT_EQ(order, (std::vector<UINT>{kCell, kCell, kChoice}));
  auto cells = Owner::Of(kCell);
  // Row and column share one number, the row in the hundreds: row 1 and column 2 give 102.
  EXPECT_EQ(cells.back().wp, 102u);
  EXPECT_EQ(cells.back().lp, 2);
  EXPECT_EQ(Owner::Of(kChoice)[0].wp, 1u);
  EXPECT_EQ(grid->GetCurSel(), 2);
}

TEST_F(Grid, ClickOnThePartSlotScrollsThatLineIntoView) {
  Make(20);
  Height(5);  // 6 slots, slot 5 is below the edge
  RECT wr;
  grid->GetWindowRect(&wr);
  drv.Click(POINT{wr.left + 20, wr.top + 5 * grid->Line() + 2});
  drv.Pump();
  EXPECT_EQ(grid->GetCurSel(), 5);
  EXPECT_EQ(grid->GetTopIndex(), 1);
}

TEST_F(Grid, MoreDataIsAskedWhenTheBottomReachesTheCount) {
  // The count of 6 is given as not final, together with a message for more data.
  Make(6, 1, 0, 0, kMore);
  Height(5);  // 6 slots: bottom line 5
  SetFocus(grid->m_hWnd);
  grid->SetCurSel(4, 0, 0, 1);
  Owner::Log().clear();
  // The top goes from 0 to 1, so the bottom is 1 + 6 - 1 = 6, equal to the count, and that
  // triggers the request.
  drv.Key(VK_DOWN);  // to line 5 on the part slot: one-line scroll, bottom = 6
  drv.Pump();
  EXPECT_EQ(Owner::Of(kMore).size(), 1u);
  // A final count drops the message.
  grid->ExchangeDataCount(6, 1);
  Owner::Log().clear();
  drv.Key(VK_DOWN);
  drv.Pump();
  EXPECT_TRUE(Owner::Of(kMore).empty());
}

TEST_F(Grid, RightClickSendsThePointByAddress) {
  Make(5);
  Height(5);
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Catch::Proc));
  // SendMessage returns after the grid has handled the click, so the copied point can be checked
  // without pumping.
  grid->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 7));
  EXPECT_EQ(Catch::got.x, 30);
  EXPECT_EQ(Catch::got.y, 7);
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Owner::Proc));
}

TEST_F(Grid, MarksToggleWithSpaceAndClearOnClick) {
  Make(10);
  Height(5);
  // The grid writes its marks straight into this array, which has room for three. A free place
  // holds -1.
  long marks[3];
  grid->SetBtn(3, marks, 1158, 1159);
  grid->ReSize(0, 0);
  EXPECT_EQ(marks[0], -1);
  SetFocus(grid->m_hWnd);
  grid->SetCurSel(2);
  Owner::Log().clear();
  drv.Key(VK_SPACE);
  EXPECT_EQ(marks[0], 2);
  grid->SetCurSel(4);
  drv.Key(VK_SPACE);
  EXPECT_EQ(marks[1], 4);
  grid->SetCurSel(2);
  drv.Key(VK_SPACE);  // unmark: the rest moves up
  // Before the third key the array holds 2, 4, -1. Removing 2 moves 4 to the front and frees the
  // second place, so marks have no gaps.
  EXPECT_EQ(marks[0], 4);
  EXPECT_EQ(marks[1], -1);
  RECT wr;
  grid->GetWindowRect(&wr);
  drv.Click(POINT{wr.left + 100, wr.top + 3});
  drv.Pump();
  EXPECT_EQ(marks[0], -1);
  std::vector<UINT> seq;
  for (auto& m : Owner::Log())
    if (m.msg == 1158 || m.msg == 1159) seq.push_back(m.msg);
  // Four actions, three marks toggled by key and one click, leave three notices in this order.
  EXPECT_EQ(seq, (std::vector<UINT>{1158, 1158, 1159}));
}

TEST_F(Grid, TipOnlyForACellTooNarrowForItsText) {
  Make(5);
  Height(5);
  short x[4];
  grid->GetXPos(0, x);
  RECT wr;
  grid->GetWindowRect(&wr);
  auto hover = [&](int line) {
    POINT p{wr.left + (x[0] + x[1]) / 2, wr.top + line * grid->Line() + 5};
    WmInputMouse(WM_MOUSEMOVE, p, 0);
    drv.Pump();
    // One millisecond short of 500, where the tip must still be empty; 10 more take it past the
    // delay. The first text is copied because the tip buffer changes in between.
    drv.Advance(499);
    drv.Pump();
    std::string before = grid->m_szTip;
    drv.Advance(10);
    drv.Pump();
    return std::make_pair(before, std::string(grid->m_szTip));
  };
  Owner::Long() = std::string(200, 'W');
  auto wide = hover(0);
  EXPECT_EQ(wide.first, "");
  EXPECT_EQ(wide.second, Owner::Long());
  auto narrow = hover(1);
  EXPECT_EQ(narrow.second, "");
}

// ---- layout --------------------------------------------------------------------------

TEST_F(Grid, ColumnWidthsFollowTheTitleLengths) {
  Make(5);
  short x[4];
  ASSERT_EQ(grid->GetXPos(0, x), 1);
  int w0 = x[1] - x[0], w1 = x[2] - x[1];
  // The titles have 2, 4 and 6 characters, so the second column is twice the first. The third
  // would be three times as wide but may be wider, as it takes the rest.
  EXPECT_EQ(w1, 2 * w0);
  // The last column takes the remainder to the scroll bar.
  CRect wr;
  grid->GetClientRect(&wr);
  EXPECT_EQ(x[3], 400 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_GE(x[3] - x[2], 3 * w0);
  // The grid has a single row per line, so row 1 does not exist and the call reports 0.
  EXPECT_EQ(grid->GetXPos(1, x), 0);
}

TEST_F(Grid, MinimisedParentKeepsItsLayout) {
  Make(5);
  short before[4], after[4];
  grid->GetXPos(0, before);
  ShowWindow(top, SW_MINIMIZE);
  // Other margins than before: if the minimised parent were measured, the column positions would
  // change.
  grid->ReSize(50, 10);
  grid->GetXPos(0, after);
  EXPECT_EQ(std::vector<short>(before, before + 4), std::vector<short>(after, after + 4));
  ShowWindow(top, SW_RESTORE);
}

TEST_F(Grid, EmptyTitlesLayOutWithoutDividingByZero) {
  char e[] = "";
  // The title lengths add up to 0, and widths are shared out by length, so the sum cannot be used
  // as a divisor.
  char* empty[] = {e, e, e};
  grid = new Probe<CInterMtrx>(GridFont(), nullptr, 0);
  ASSERT_TRUE(grid->Create(CWnd::FromHandle(top)));
  Owner::Grid() = grid;
  ASSERT_EQ(grid->Initial(5, 1, 0, fmt3, 3, empty, static_cast<short>(0), static_cast<short>(0), 0L, 0, 0, nullptr,
                          kRow, 0, 0, 0, 0, 0, 0, 0, 0, 0),
            1);
  grid->ReSize(0, 0);
  short x[4];
  grid->GetXPos(0, x);
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(x[2], 0);
  EXPECT_EQ(x[3], 400 - GetSystemMetrics(SM_CXVSCROLL));
  // And with horizontal scrolling.
  grid->SetHScroll(1);
  grid->ReSize(0, 0);
  EXPECT_GE(grid->GetScrollMax(), 0);
}

TEST_F(Grid, TooManyColumnsRefused) {
  grid = new Probe<CInterMtrx>(GridFont(), nullptr, 0);
  ASSERT_TRUE(grid->Create(CWnd::FromHandle(top)));
  SETINITIAL b{};
  b.lCount = 1;
  b.nRows = 1;
  // The format and title pointers are null, so the refusal has to come before either is read.
  b.row[0] = {512, nullptr, nullptr};
  EXPECT_EQ(grid->Initial(&b), 0);
}

TEST_F(Grid, HorizontalScrollStopsAtTheLastColumns) {
  static char names[14][8];
  static char* titles[14];
  static short fmts[14];
  for (int i = 0; i < 14; ++i) {
    std::snprintf(names[i], sizeof names[i], "col%02d", i);
    titles[i] = names[i];
    fmts[i] = 0;
  }
  grid = new Probe<CInterMtrx>(GridFont(), nullptr, 0);
  ASSERT_TRUE(grid->Create(CWnd::FromHandle(top)));
  Owner::Grid() = grid;
  grid->Initial(5, 1, 0, fmts, 14, titles, static_cast<short>(0), static_cast<short>(0), 0L, 0, 0, nullptr, kRow, 0,
                0, 0, 0, 0, 0, 0, 0, 0);
  // Two columns stay fixed, so the first scrollable column is 2, and paging left ends there again.
  grid->SetHScroll(2);
  grid->ReSize(0, 0);
  short V = grid->GetScrollMax();
  ASSERT_GT(V, 0);
  // 14 columns less 2 fixed leave 12 to scroll. Fewer than 12 must fit, or there would be nothing
  // to scroll.
  ASSERT_LT(V, 12);
  EXPECT_EQ(grid->GetCurRow(), 2);
  for (int i = 0; i < 10; ++i) grid->HScroll(SB_PAGERIGHT, 0, nullptr);
  // V columns fit, so scrolling ends when the last V are in view: with V = 5 the first one shown
  // is 9, followed by 10 to 13.
  EXPECT_EQ(grid->GetCurRow(), 14 - V);
  grid->HScroll(SB_LINERIGHT, 0, nullptr);
  EXPECT_EQ(grid->GetCurRow(), 14 - V);
  // The argument acts as a step, not a column number: one back from 14 - V is 13 - V.
  grid->SetCurRow(-1);
  EXPECT_EQ(grid->GetCurRow(), 13 - V);
  for (int i = 0; i < 10; ++i) grid->HScroll(SB_PAGELEFT, 0, nullptr);
  EXPECT_EQ(grid->GetCurRow(), 2);
}

// ---- look ---------------------------------------------------------------------------------

TEST_F(Grid, Snapshot) {
  static char a[] = "合計", b[] = "1,234";
  static MTRX_DLINE totals[] = {{0, 0, 0, 1, 0, a}, {0, 0, 2, 2, 2, b}};
  grid = new Probe<CInterMtrx>(GridFont(), nullptr, 0);
  ASSERT_TRUE(grid->Create(CWnd::FromHandle(top)));
  Owner::Grid() = grid;
  // Set before the procedure is installed, so the first paint already finds the grid.
  Paint::g = grid;
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Paint::Proc));
  static char h1[] = "コード", h2[] = "氏　名", h3[] = "支給額";
  static char* heads[] = {h1, h2, h3};
  grid->Initial(7, 1, 0, fmt3, 3, heads, static_cast<short>(4), static_cast<short>(4), 4L, 1, 2,
                reinterpret_cast<char*>(totals), kRow, kChoice, kKey, kSel, kRight, kCell, kFocus, 0, 0, kShift);
  grid->ReSize(0, 0);
  SetFocus(grid->m_hWnd);
  grid->SetCurSel(2);
  drv.Pump();
  ExpectSnapshot(top, "intermtrx");
  // Cleared before TearDown deletes the grid, so no paint can use the old pointer.
  Paint::g = nullptr;
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Owner::Proc));
}

}  // namespace
