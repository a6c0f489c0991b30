// The drawing helper's column rule and text placement, and the displays'
// text boxes, measured on pixels of a memory device context.
#include <gtest/gtest.h>

#include <gdi/afxgdi.h>
#include <wlib/drawhelp.h>

#include "grid_fixture.h"

namespace {

struct Canvas {
  Canvas(int w, int h) {
    wp::InitDrawing();
    hdc = CreateCompatibleDC(nullptr);
    bmp = CreateCompatibleBitmap(hdc, w, h);
    SelectObject(hdc, bmp);
    RECT r{0, 0, w, h};
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    dc = CDC::FromHandle(hdc);
  }
  ~Canvas() {
    DeleteDC(hdc);
    DeleteObject(bmp);
  }
  // Leftmost and rightmost x of non-white pixels inside a rectangle (-1: none).
  std::pair<int, int> Ink(const RECT& r) const {
    int lo = -1, hi = -1;
    for (int x = r.left; x < r.right; ++x)
      for (int y = r.top; y < r.bottom; ++y)
        if (GetPixel(hdc, x, y) != RGB(255, 255, 255)) {
          if (lo < 0) lo = x;
          hi = x;
        }
    return {lo, hi};
  }
  HDC hdc;
  HBITMAP bmp;
  CDC* dc;
};

TEST(Gdi, ColumnRuleSharesTheRestEqually) {
  Canvas c(400, 40);
  CGdi gdi;
  gdi.SetFont(gridtest::GridFont());
  TEXTMETRIC tm{};
  CFont* old = c.dc->SelectObject(gridtest::GridFont());
  c.dc->GetTextMetrics(&tm);
  c.dc->SelectObject(old);
  short widths[] = {2, 4, 6};
  const int cw = tm.tmAveCharWidth, extra = (300 - 12 * cw) / 3;
  short l = 0, r = 0;
  gdi.GetRowRect(c.dc, 3, widths, 0, 300, &l, &r);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 1 + 2 * cw + extra);
  gdi.GetRowRect(c.dc, 3, widths, 2, 300, &l, &r);
  EXPECT_EQ(l, 1 + 6 * cw + 2 * extra);
  EXPECT_EQ(r - l, 6 * cw + extra);
}

TEST(Gdi, RectStringAlignsAndClipsWideText) {
  CGdi gdi;
  gdi.SetFont(gridtest::GridFont());
  char text[] = "AB";
  struct Case {
    short align;
    int minLeft, maxLeft;
  } cases[] = {{1, 11, 13}, {0, 40, 60}, {2, 80, 109}};
  for (auto& k : cases) {
    Canvas c(140, 30);
    gdi.DispRectString(c.dc, CRect(10, 2, 110, 28), text, k.align, 0);
    auto ink = c.Ink(RECT{0, 0, 140, 30});
    EXPECT_GE(ink.first, k.minLeft) << k.align;
    EXPECT_LE(ink.first, k.maxLeft) << k.align;
    EXPECT_LT(ink.second, 110);
  }
  // Wider than the rectangle: starts at the work left whatever the
  // alignment, and nothing is drawn past the rectangle.
  char wide[] = "WWWWWWWWWWWWWWWWWWWW";
  for (short a : {0, 1, 2}) {
    Canvas c(140, 30);
    gdi.DispRectString(c.dc, CRect(10, 2, 60, 28), wide, a, 0);
    auto ink = c.Ink(RECT{0, 0, 140, 30});
    EXPECT_LE(ink.first, 13) << a;
    EXPECT_LT(ink.second, 60) << a;
  }
}

TEST(Gdi, DisplaysPaintTheirTextBoxes) {
  {
    // Disabled: the rectangle is kept, nothing is painted.
    Canvas c(100, 40);
    CStaticDisp sd(0, gridtest::GridFont(), CRect(0, 0, 50, 20), 1);
    sd.Enable(0);
    sd.Disp2(c.dc, CRect(5, 5, 90, 30));
    EXPECT_EQ(sd.m_rcDisp.right, 90);
    EXPECT_EQ(c.Ink(RECT{0, 0, 100, 40}).first, -1);
    sd.Enable(1);
    sd.SetBackColor(RGB(255, 0, 0));
    sd.Disp(c.dc);
    EXPECT_EQ(GetPixel(c.hdc, 40, 28), RGB(255, 0, 0));
  }
  {
    // A rectangle lower than a text line: the text box is all of it.
    Canvas c(100, 40);
    CInfoDisp info(2, 2, gridtest::GridFont(), 1, 0, 0, 0, 1, RGB(0, 0, 255));
    info.m_rcDisp = RECT{0, 0, 100, 8};
    info.SetText("x", c.dc);
    EXPECT_EQ(GetPixel(c.hdc, 50, 1), RGB(0, 0, 255));
    // A taller one: one line at the bottom, the top left unpainted.
    Canvas d(100, 60);
    info.Disp2(d.dc, CRect(0, 0, 100, 60));
    EXPECT_EQ(GetPixel(d.hdc, 50, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(d.hdc, 50, 57), RGB(0, 0, 255));
  }
}

}  // namespace
