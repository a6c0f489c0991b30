// Pixel rules of the primitives, clipping, SaveDC/RestoreDC, mapping modes,
// raster operations and regions, checked pixel by pixel on small canvases.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/gdi.h"

namespace {

// Draws through the GDI calls and compares the outcome with exact pixels, areas, coordinates and
// return codes. Canvas holds one DC for a scope and reads it back in two ways: a full snapshot for
// drawing that must cancel itself out, and a count of one colour for checking areas. The line and
// shape expectations rely on a new canvas being white with a black pen selected. Pens and brushes
// a test creates are deselected before they are deleted, because a selected object refuses
// deletion.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Owns its DC and deletes it at the end of the scope, so a test must deselect its own objects
// earlier if it wants to delete them.
struct Canvas {
  explicit Canvas(int w = 20, int h = 20) : dc(wp::CreateCanvasDC(w, h)), w(w), h(h) {}
  ~Canvas() { DeleteDC(dc); }
  // Pixels are stored row by row: on a 20-wide canvas, (3, 2) is at index 43.
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> v;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) v.push_back(GetPixel(dc, x, y));
    return v;
  }
  int Count(COLORREF c) const {
    int n = 0;
    for (COLORREF p : Pixels()) n += p == c;
    return n;
  }
  HDC dc;
  int w, h;
};

TEST(Lines, EndPointIsExcluded) {
  // The expected count is the longer of the two axis distances: (1,1) to (6,6) gives 5, and a line
  // of no length gives 0.
  struct Case {
    int x0, y0, x1, y1;
    int drawn;
  } cases[] = {{2, 5, 8, 5, 6}, {5, 2, 5, 9, 7}, {1, 1, 6, 6, 5}, {8, 3, 3, 3, 5}, {4, 4, 4, 4, 0}};
  for (const Case& c : cases) {
    Canvas cv;
    MoveToEx(cv.dc, c.x0, c.y0, nullptr);
    LineTo(cv.dc, c.x1, c.y1);
    EXPECT_EQ(cv.Count(kBlack), c.drawn) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    // With no length, start and end are the same white pixel, so the start check would fail.
    if (c.drawn) {
      EXPECT_EQ(GetPixel(cv.dc, c.x0, c.y0), kBlack);
      EXPECT_EQ(GetPixel(cv.dc, c.x1, c.y1), kWhite);
    }
    // The current position moves to the end point even when nothing was drawn.
    POINT cur;
    GetCurrentPositionEx(cv.dc, &cur);
    EXPECT_EQ(cur.x, c.x1);
    EXPECT_EQ(cur.y, c.y1);
  }
}

TEST(Lines, DottedPenAndXorRop) {
  Canvas cv;
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  HGDIOBJ old = SelectObject(cv.dc, dot);
  // In opaque mode the gaps would be painted in the background colour.
  SetBkMode(cv.dc, TRANSPARENT);
  MoveToEx(cv.dc, 0, 0, nullptr);
  LineTo(cv.dc, 12, 0);
  // 3 on, 3 off: pixels 0-2 and 6-8.
  for (int x = 0; x < 12; ++x) EXPECT_EQ(GetPixel(cv.dc, x, 0), (x % 6) < 3 ? kBlack : kWhite) << x;
  SelectObject(cv.dc, old);
  DeleteObject(dot);

  const auto before = cv.Pixels();
  // XOR with white inverts each pixel, so the same line drawn twice restores the canvas.
  SetROP2(cv.dc, R2_XORPEN);
  HPEN white = CreatePen(PS_SOLID, 1, kWhite);
  SelectObject(cv.dc, white);
  for (int pass = 0; pass < 2; ++pass) {
    MoveToEx(cv.dc, 0, 3, nullptr);
    LineTo(cv.dc, 19, 15);
    if (pass == 0) {
      // Without this check, a line that drew nothing would also pass the final comparison.
      EXPECT_NE(cv.Pixels(), before);
    }
  }
  EXPECT_EQ(cv.Pixels(), before);
  SelectObject(cv.dc, GetStockObject(BLACK_PEN));
  DeleteObject(white);
}

TEST(Shapes, RectangleCoversLeftTopButNotRightBottom) {
  Canvas cv;
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(cv.dc, red);
  Rectangle(cv.dc, 2, 3, 8, 9);
  EXPECT_EQ(GetPixel(cv.dc, 2, 3), kBlack);
  EXPECT_EQ(GetPixel(cv.dc, 7, 8), kBlack);
  EXPECT_EQ(GetPixel(cv.dc, 8, 8), kWhite);
  EXPECT_EQ(GetPixel(cv.dc, 7, 9), kWhite);
  EXPECT_EQ(GetPixel(cv.dc, 3, 4), RGB(255, 0, 0));
  // The figure spans 6 by 6 pixels: two rows of 6 and two columns of 4 make the outline, leaving 4
  // by 4 inside.
  EXPECT_EQ(cv.Count(kBlack), 2 * 6 + 2 * 4);
  EXPECT_EQ(cv.Count(RGB(255, 0, 0)), 4 * 4);
  // Without a pen the figure shrinks by one on the right and bottom.
  SelectObject(cv.dc, GetStockObject(NULL_PEN));
  Rectangle(cv.dc, 10, 10, 14, 14);
  EXPECT_EQ(GetPixel(cv.dc, 12, 12), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(cv.dc, 13, 12), kWhite);
  SelectObject(cv.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, FillFrameInvertAndFocusRect) {
  Canvas cv;
  RECT r{3, 3, 10, 8};
  FillRect(cv.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(cv.Count(kBlack), 7 * 5);
  InvertRect(cv.dc, &r);
  EXPECT_EQ(cv.Count(kBlack), 0);
  FrameRect(cv.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The frame is one pixel thick on a 7 by 5 area: two rows of 7 and two columns of 3.
  EXPECT_EQ(cv.Count(kBlack), 2 * 7 + 2 * 3);
  // A system-colour index plus one works as a brush.
  RECT s{12, 12, 14, 14};
  // Adding one keeps colour index 0 distinct from a null brush.
  FillRect(cv.dc, &s, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(GetPixel(cv.dc, 12, 12), GetSysColor(COLOR_BTNFACE));

  const auto before = cv.Pixels();
  RECT f{1, 1, 18, 18};
  // The focus rectangle is drawn by XOR, so the second call with the same rectangle erases it.
  DrawFocusRect(cv.dc, &f);
  const auto once = cv.Pixels();
  EXPECT_NE(once, before);
  EXPECT_NE(GetPixel(cv.dc, 1, 1), GetPixel(cv.dc, 2, 1));  // dotted
  DrawFocusRect(cv.dc, &f);
  EXPECT_EQ(cv.Pixels(), before);
}

TEST(Clipping, RectsRegionsAndSaveRestore) {
  Canvas cv;
  RECT all{0, 0, 20, 20};
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const int saved = SaveDC(cv.dc);
  EXPECT_EQ(IntersectClipRect(cv.dc, 5, 5, 10, 10), SIMPLEREGION);
  FillRect(cv.dc, &all, black);
  EXPECT_EQ(cv.Count(kBlack), 25);
  // Cutting a 2 by 2 corner out of the 5 by 5 clip leaves an L shape, whose bounding box still
  // runs from 5 to 10.
  EXPECT_EQ(ExcludeClipRect(cv.dc, 5, 5, 7, 7), COMPLEXREGION);
  RECT box;
  GetClipBox(cv.dc, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 10);
  RestoreDC(cv.dc, saved);
  // If the old clip were still active, the 4 black pixels in the cut-out corner would survive this
  // fill.
  FillRect(cv.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(cv.Count(kBlack), 0);  // the clip went with the restore

  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(10, 10, 12, 12);
  // The destination may also be a source; the result is two separate squares of 16 and 4 pixels.
  CombineRgn(a, a, b, RGN_OR);
  SelectClipRgn(cv.dc, a);
  FillRect(cv.dc, &all, black);
  EXPECT_EQ(cv.Count(kBlack), 16 + 4);
  SelectClipRgn(cv.dc, nullptr);
  EXPECT_TRUE(PtVisible(cv.dc, 15, 15));
  DeleteObject(a);
  DeleteObject(b);
}

TEST(State, SaveRestoreObjectsAndColours) {
  Canvas cv;
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  const int s = SaveDC(cv.dc);
  SelectObject(cv.dc, red);
  SetTextColor(cv.dc, RGB(1, 2, 3));
  SetMapMode(cv.dc, MM_LOMETRIC);
  EXPECT_FALSE(DeleteObject(red));  // still selected
  EXPECT_TRUE(RestoreDC(cv.dc, s));
  EXPECT_EQ(GetCurrentObject(cv.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetTextColor(cv.dc), kBlack);
  EXPECT_EQ(GetMapMode(cv.dc), MM_TEXT);
  EXPECT_TRUE(DeleteObject(red));
  // The only saved level has just been restored, so level 5 does not exist.
  EXPECT_FALSE(RestoreDC(cv.dc, 5));
  EXPECT_FALSE(DeleteObject(red));  // already gone
}

TEST(Mapping, ModesOriginsAndExtents) {
  Canvas cv(200, 200);
  // Each physical mode maps one inch to 96 pixels: 254 tenths of a millimetre, 2540 hundredths,
  // 100 hundredths of an inch or 1440 twips. Their y axis points up, so negative input gives
  // positive device rows.
  struct Case {
    int mode;
    POINT in, out;
  } cases[] = {{MM_TEXT, {10, 20}, {10, 20}},
               {MM_LOMETRIC, {254, -254}, {96, 96}},
               {MM_HIMETRIC, {2540, -1270}, {96, 48}},
               {MM_LOENGLISH, {100, -50}, {96, 48}},
               {MM_TWIPS, {1440, -720}, {96, 48}}};
  for (const Case& c : cases) {
    SetMapMode(cv.dc, c.mode);
    POINT p = c.in;
    LPtoDP(cv.dc, &p, 1);
    EXPECT_EQ(p.x, c.out.x) << c.mode;
    EXPECT_EQ(p.y, c.out.y) << c.mode;
    DPtoLP(cv.dc, &p, 1);
    EXPECT_EQ(p.x, c.in.x) << c.mode;
  }
  SetMapMode(cv.dc, MM_ANISOTROPIC);
  SetWindowExtEx(cv.dc, 100, 100, nullptr);
  SetViewportExtEx(cv.dc, 200, 50, nullptr);
  SetViewportOrgEx(cv.dc, 10, 10, nullptr);
  SetWindowOrgEx(cv.dc, 5, 0, nullptr);
  // x is (15 - 5) * 200 / 100 + 10 = 30, and y is (40 - 0) * 50 / 100 + 10 = 30.
  POINT p{15, 40};
  LPtoDP(cv.dc, &p, 1);
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 30);
  SetMapMode(cv.dc, MM_ISOTROPIC);
  SetWindowExtEx(cv.dc, 100, 100, nullptr);
  // The scales asked for are 2 and 0.5; using 0.5 on both axes cuts the horizontal extent from 200
  // to 50.
  SetViewportExtEx(cv.dc, 200, 50, nullptr);
  SIZE vp;
  GetViewportExtEx(cv.dc, &vp);
  EXPECT_EQ(vp.cx, 50);  // the smaller scale wins
  EXPECT_EQ(vp.cy, 50);
}

TEST(Blits, RasterOperationsAndMonochrome) {
  Canvas dst(8, 8), src(8, 8);
  RECT r{0, 0, 4, 8};
  FillRect(src.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  BitBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Pixels(), src.Pixels());
  // The destination already equals the source, so every pixel cancels to black.
  BitBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, SRCINVERT);  // x ^ x = 0
  EXPECT_EQ(dst.Count(kBlack), 64);
  BitBlt(dst.dc, 0, 0, 8, 8, nullptr, 0, 0, WHITENESS);
  EXPECT_EQ(dst.Count(kWhite), 64);
  BitBlt(dst.dc, 0, 0, 8, 8, nullptr, 0, 0, BLACKNESS);
  EXPECT_EQ(dst.Count(kBlack), 64);
  BitBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, SRCPAINT);  // black | src = src
  EXPECT_EQ(dst.Count(kBlack), 32);
  PatBlt(dst.dc, 0, 0, 8, 8, DSTINVERT);
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), kWhite);

  // A monochrome bitmap takes the text colour for 0 bits and the background for 1 bits.
  HDC mono = CreateCompatibleDC(nullptr);
  // 0xF0 sets the four left pixels to 1 and the four right ones to 0; the second byte pads the row
  // to the 16 bits CreateBitmap expects.
  const BYTE bits[2] = {0xF0, 0x00};
  HBITMAP bm = CreateBitmap(8, 1, 1, 1, bits);
  SelectObject(mono, bm);
  SetTextColor(dst.dc, RGB(255, 0, 0));
  SetBkColor(dst.dc, RGB(0, 0, 255));
  BitBlt(dst.dc, 0, 0, 8, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dst.dc, 7, 0), RGB(255, 0, 0));
  // Only the four 1 bits are stretched, over rows 2 to 5, so even the far corner (7, 5) takes the
  // background colour.
  StretchBlt(dst.dc, 0, 2, 8, 4, mono, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(dst.dc, 7, 5), RGB(0, 0, 255));
  // Deleting the DC first releases the bitmap that is selected into it.
  DeleteDC(mono);
  DeleteObject(bm);
}

TEST(Regions, CombineModes) {
  // Two squares of 100 overlap in 25: OR is 100 + 100 - 25 = 175, XOR 150, DIFF 75, and COPY takes
  // the first square alone.
  struct Case {
    int mode, complexity;
    int area;
  } cases[] = {{RGN_AND, SIMPLEREGION, 25}, {RGN_OR, COMPLEXREGION, 175},
               {RGN_XOR, COMPLEXREGION, 150}, {RGN_DIFF, COMPLEXREGION, 75}, {RGN_COPY, SIMPLEREGION, 100}};
  for (const Case& c : cases) {
    // CombineRgn writes into an existing region, so d is created empty beforehand.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.complexity) << c.mode;
    int area = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) area += PtInRegion(d, x, y) ? 1 : 0;
    EXPECT_EQ(area, c.area) << c.mode;
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);
  }
  HRGN e = CreateEllipticRgn(0, 0, 10, 10);
  EXPECT_TRUE(PtInRegion(e, 5, 5));
  EXPECT_FALSE(PtInRegion(e, 0, 0));
  RECT box;
  EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
  DeleteObject(e);
}

TEST(Handles, BadHandlesAreRefused) {
  int dummy = 0;
  // The address of a plain int is no GDI handle, so the calls must reject it rather than use it as
  // an object.
  auto* bogus = reinterpret_cast<HDC>(&dummy);
  EXPECT_FALSE(LineTo(bogus, 1, 1));
  EXPECT_EQ(SelectObject(bogus, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(DeleteObject(&dummy));
  // Deleting a stock object reports success yet has no effect, as the type query on the next line
  // confirms.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // stock objects stay
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
}

}  // namespace
