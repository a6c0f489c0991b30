// The interactive grid, second form: a grid without a scroll bar never
// scrolls, exact fit, the four-edge layout with and without a title band,
// the bold font, and its look in display mode.
#include "grid_fixture.h"

#include <wlib/intermtrx2.h>

using namespace gridtest;

namespace {

// Tests the second form of the interactive grid for scrolling, whole-line counting, placement,
// fonts and colours. Make creates a grid, registers it with Owner so that row requests can be
// answered, and passes its settings to Initial; ReSize or MoveWindow then gives it a size. Checks
// read the grid's own state through Probe and the messages logged by Owner. The look test replaces
// the owner's window procedure with ColourOwner, which answers rows in colour and paints the title
// and total bands.
char a4[] = "abcd", b4[] = "wxyz";
char* titles2[] = {a4, b4};
short fmt2[] = {1, 2};

class Grid2 : public ::testing::Test {
 protected:
  void SetUp() override { top = Owner::Create(400, 300); }
  void TearDown() override {
    // Unregistered before deletion, so a row request that arrives during teardown is not answered
    // through a deleted grid. Deleting a null grid does nothing, which covers tests that made none
    // or deleted their own.
    Owner::Grid() = nullptr;
    delete grid;
    DestroyWindow(top);
    drv.Pump();
  }
  // As the tests show, kind 1 gives no vertical scroll bar, exact 1 counts whole lines, and
  // titleStyle 2 leaves out the title band. An ASSERT failing in here returns from Make, not from
  // the calling test.
  void Make(long count, short kind, short exact = 0, short titleStyle = 0, long topY = 0, long bottom = 0) {
    grid = new Probe<CInterMtrx2>(GridFont(), nullptr, 0);
    ASSERT_TRUE(grid->Create(CWnd::FromHandle(top), kind));
    Owner::Grid() = grid;
    SETINITIAL2 b{};
    b.lCount = count;
    b.nRows = 1;
    b.row[0] = {2, fmt2, titles2};
    b.lTop = topY;
    b.lBottomMargin = bottom;
    unsigned long m[8] = {kRow, kChoice, kKey, kSel, kRight, kCell, kFocus, 0};
    std::copy(m, m + 8, b.msg);
    b.nCountFinal = 1;
    b.nTitleStyle = titleStyle;
    b.nExactFit = exact;
    b.nEmptyStyle = 1;
    ASSERT_EQ(grid->Initial(&b), 1);
  }
  WmTestDriver drv;
  HWND top = nullptr;
  Probe<CInterMtrx2>* grid = nullptr;
};

TEST_F(Grid2, WithoutAScrollBarNothingScrolls) {
  Make(30, 1);
  grid->ReSize(0, 0, 0, 0);
  // Four lines and 5 pixels leave 30 lines far too many to fit, so any scrolling would move the
  // top line.
  grid->MoveWindow(0, 40, 300, 4 * grid->GetHeight() + 5, TRUE);
  drv.Pump();
  EXPECT_FALSE(GetWindowLong(grid->m_hWnd, GWL_STYLE) & WS_VSCROLL);
  SetFocus(grid->m_hWnd);
  grid->SetCurSel(3, 0, 0, 1);
  Owner::Log().clear();
  drv.Key(VK_DOWN);
  drv.Key(VK_NEXT);
  drv.Wheel(grid->m_hWnd, -WHEEL_DELTA);
  grid->SetCurSel(20, 1, 0, 1);
  drv.Pump();
  EXPECT_EQ(grid->GetTopIdx(), 0);
  // A selection notice with wp 0 reports a changed line; the scroll notice has wp 1 and must not
  // appear.
  for (auto& m : Owner::Of(kSel)) EXPECT_EQ(m.wp, 0u);
  EXPECT_EQ(grid->GetCurSel(), 20);  // outside the window
}

TEST_F(Grid2, ExactFitCountsOnlyWholeLines) {
  struct Case {
    short exact;
    long visible;
    int hi;
  } cases[] = {{1, 3, 7}, {0, 4, 7}};
  // The window is 3.5 lines high and holds 10 lines of data. With exact fit 3 lines count, so the
  // top stops at 10 - 3 = 7 and the bottom is 9. Without it the part line makes 4, the top stops
  // at 10 - 4 + 1 = 7 and the bottom is 10, one past the last data line.
  for (auto& c : cases) {
    Make(10, 0, c.exact);
    const int L = grid->GetHeight();
    grid->MoveWindow(0, 40, 300, 3 * L + L / 2, TRUE);
    EXPECT_EQ(grid->m_lVisible, c.visible) << c.exact;
    int lo = 0, hi = 0;
    GetScrollRange(grid->m_hWnd, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, c.hi) << c.exact;
    // Exact fit stops when the last line is at the bottom.
    for (int i = 0; i < 20; ++i) grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid->GetTopIdx(), 7) << c.exact;
    EXPECT_EQ(grid->m_lBottom, c.exact ? 9 : 10) << c.exact;
    Owner::Grid() = nullptr;
    delete grid;
    // Nulled so that a failed creation in the next round, or TearDown, does not delete the same
    // grid twice.
    grid = nullptr;
  }
}

TEST_F(Grid2, TitleStyleAndEdgesPlaceTheGrid) {
  int h = 0;
  {
    Make(5, 0, 0, 0, 10, 20);
    grid->ReSize(0, 0, 0, 0);
    CRect rc;
    grid->GetRect(rc);
    TEXTMETRIC tm{};
    CClientDC dc(grid);
    dc.SelectObject(GridFont());
    dc.GetTextMetrics(&tm);
    h = tm.tmHeight;
    // The top margin of 10, then one text height for the title row and 2 pixels more.
    EXPECT_EQ(rc.top, 10 + h + 2);
    EXPECT_EQ(rc.bottom, 300 - 20);
    delete grid;
    grid = nullptr;
  }
  {
    Make(5, 0, 0, 2, 10, 0);
    grid->ReSize(0, 0, 0, 0);
    CRect rc;
    grid->GetRect(rc);
    EXPECT_EQ(rc.top, 10);  // no title band
    // A parent too short: a grid of height 0 at its top.
    grid->ReSize(0, 0, 290, 50);
    grid->GetRect(rc);
    EXPECT_EQ(rc.top, 290);
    EXPECT_EQ(rc.bottom, 290);
  }
}

TEST_F(Grid2, EmptyTitlesSpanTheLastColumn) {
  // Titles of length zero give no proportions to share the width by: the first column gets 0 and
  // the last takes everything up to the scroll bar.
  char e[] = "";
  char* empty[] = {e, e};
  grid = new Probe<CInterMtrx2>(GridFont(), nullptr, 0);
  ASSERT_TRUE(grid->Create(CWnd::FromHandle(top), 0));
  Owner::Grid() = grid;
  grid->Initial(5, 1, 0, fmt2, 2, empty, static_cast<short>(0), static_cast<short>(0), 0L, 0, 0, nullptr, kRow, 0, 0,
                0, 0, 0, 0, 0, 0, 0);
  grid->ReSize(0, 0, 0, 0);
  short x[3];
  ASSERT_EQ(grid->GetXPos(0, x), 1);
  EXPECT_EQ(x[1], 0);
  EXPECT_EQ(x[2], 400 - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(Grid2, BoldFontWeightIsOrredWith700) {
  struct Case {
    // The weights are combined bit by bit, not by maximum: 400 is 0x190 and 700 is 0x2BC, which
    // gives 0x3BC = 956. For 700 the result stays 700.
    int weight, bold;
  } cases[] = {{400, 956}, {700, 700}};
  for (auto& c : cases) {
    CFont f;
    f.CreateFont(-12, 0, 0, 0, c.weight, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    // Makes the protected font member readable. No window is created, so the bold font has to come
    // from the constructor.
    struct Bold : CMtrxLst2 {
      using CMtrxLst2::CMtrxLst2;
      using CMtrxLst2::m_pBoldFont;
    } g(&f, nullptr, 0);
    ASSERT_TRUE(g.m_pBoldFont);
    LOGFONT lf{};
    g.m_pBoldFont->GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, c.bold);
  }
}

TEST_F(Grid2, EmptyGridPaintsTheFirstEmptySlotWithoutRowRequests) {
  Make(0, 0);
  grid->ReSize(0, 0, 0, 0);
  Owner::Log().clear();
  grid->Invalidate();
  drv.Pump();
  EXPECT_TRUE(Owner::Of(kRow).empty());
}

// ---- look ---------------------------------------------------------------------------------

// Answers row requests with per-cell colours.
LRESULT ColourOwner(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kRow && Owner::Grid()) {
    static char t0[32], t1[32];
    std::snprintf(t0, sizeof t0, "項目%d", static_cast<int>(l));
    std::snprintf(t1, sizeof t1, "%d,000", static_cast<int>(l) * 12);
    char* texts[] = {t0, t1};
    unsigned long colours[] = {0x000000, l % 2 ? 0x0000C0u : 0xC00000u};
    // The cast is unchecked, so this procedure may be installed only while a second-form grid is
    // registered.
    static_cast<CMtrxLst2*>(Owner::Grid())->ShowData2(l, 0, texts, colours);
    return 0;
  }
  if (m == WM_PAINT) {
    // Constructed even when there is no grid to draw, since it validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(CWnd::FromHandle(h));
    if (auto* g = dynamic_cast<CInterMtrx2*>(Owner::Grid())) {
      static char title[] = "支給";
      g->NewShowTitle(&dc, title, 0x808000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x404040, 1, 1);
      g->NewShowTotal(&dc, 0xE0E0E0, 0xD0D0D0, 0, 0xFFFFFF, 0x808080, 0xFFFFFF, 1, 1);
    }
    return 0;
  }
  return Owner::Proc(h, m, w, l);
}

TEST_F(Grid2, Snapshot) {
  static char tot[] = "合計 78,000";
  static MTRX_DLINE totals[] = {{0, 0, 0, 1, 2, tot}};
  grid = new Probe<CInterMtrx2>(GridFont(), nullptr, 0);
  ASSERT_TRUE(grid->Create(CWnd::FromHandle(top), 0));
  Owner::Grid() = grid;
  // Installed before Initial and the first paint, so that the bands and rows are drawn in colour
  // from the start.
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ColourOwner));
  SETINITIAL2 b{};
  b.lCount = 7;
  b.nRows = 1;
  b.row[0] = {2, fmt2, titles2};
  b.lLeft = 10;
  b.lRightMargin = 10;
  b.lTop = 10;
  b.lBottomMargin = 10;
  b.nDLineRows = 1;
  b.nDLineCount = 1;
  b.pDLine = totals;
  unsigned long m[8] = {kRow, kChoice, kKey, kSel, kRight, kCell, kFocus, 0};
  std::copy(m, m + 8, b.msg);
  b.nCountFinal = 1;
  b.nEmptyStyle = 1;
  b.nUnfocusStyle = 2;
  b.rgbUnfocus = 0xFFE0C0;
  ASSERT_EQ(grid->Initial(&b), 1);
  MTRX_COLOR2 disp = {{0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0xC0C0C0, 0xD0D0D0, 0x0000FF, 1, 0x808080, 0x808080, 0xA0A0A0,
                       0xA0A0A0, 1, 0x808080, 0x909090, 0xFFFFFF, 0x606060}};
  grid->SetDispMode(&disp);
  grid->ReSize(0, 0, 0, 0);
  grid->SetCurSel(2, 0);
  drv.Pump();
  ExpectSnapshot(top, "intermtrx2");
  // The plain owner comes back before teardown, so the closing messages no longer reach the
  // colouring procedure.
  SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Owner::Proc));
}

}  // namespace
