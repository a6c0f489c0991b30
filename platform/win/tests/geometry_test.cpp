// Rectangles: edges included on the left and top only, empty results of
// intersection and union, and the CRect forms over them.
#include "win/geometry.h"

#include <gtest/gtest.h>

namespace {

// The test is left <= x < right and top <= y < bottom, so (29, 39) is the last point inside.
TEST(GeometryTest, PointInRectExcludesRightAndBottom) {
  const CRect r(10, 20, 30, 40);
  struct Case {
    POINT p;
    bool in;
  };
  const Case cases[] = {{{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false},
                        {{10, 40}, false}, {{9, 25}, false}, {{20, 30}, true}};
  for (const auto& c : cases) EXPECT_EQ(r.PtInRect(c.p) != FALSE, c.in) << c.p.x << "," << c.p.y;
  // With left equal to right no x can satisfy 5 <= x < 5, so a rectangle without width holds no
  // point.
  EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 6)));
}

// Each row runs through both the member functions and the operators, which must agree. An empty
// operand adds nothing to a union, so (2, 2, 2, 8) leaves the other rectangle as it is, and two
// empty ones give all zeros, not their corners.
TEST(GeometryTest, IntersectAndUnion) {
  struct Case {
    RECT a, b, inter, uni;
    bool meets;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, true},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, false},  // touching edges only
      {{0, 0, 10, 10}, {2, 2, 2, 8}, {0, 0, 0, 0}, {0, 0, 10, 10}, false},     // empty operand
      {{3, 3, 3, 3}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    CRect i, u;
    EXPECT_EQ(i.IntersectRect(&c.a, &c.b) != FALSE, c.meets);
    EXPECT_EQ(i, c.inter);
    u.UnionRect(&c.a, &c.b);
    EXPECT_EQ(u, c.uni);
    EXPECT_EQ(CRect(c.a) & c.b, c.inter);
    EXPECT_EQ(CRect(c.a) | c.b, c.uni);
  }
}

// The steps build on one another: each expected rectangle is the starting point of the next call.
TEST(GeometryTest, CRectMembers) {
  CRect r(10, 20, 30, 60);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.Size(), CSize(20, 40));
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
  r.TopLeft() = CPoint(0, 0);  // a reference to the edges, as MFC code uses it
  r.BottomRight().Offset(1, 1);
  EXPECT_EQ(r, CRect(0, 0, 31, 61));
  r.InflateRect(1, 2);
  EXPECT_EQ(r, CRect(-1, -2, 32, 63));
  // Four arguments move the edges separately: left -1+1, top -2+2, right 32-3, bottom 63-4.
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(0, 0, 29, 59));
  r.OffsetRect(CPoint(5, 5));
  EXPECT_EQ(r, CRect(5, 5, 34, 64));
  r.MoveToXY(0, 0);
  EXPECT_EQ(r, CRect(0, 0, 29, 59));
  EXPECT_FALSE(r.IsRectEmpty());
  // Right is less than left here, which counts as empty until NormalizeRect swaps the edges.
  CRect n(10, 10, 0, 0);
  EXPECT_TRUE(n.IsRectEmpty());
  n.NormalizeRect();
  EXPECT_EQ(n, CRect(0, 0, 10, 10));
  n.SetRectEmpty();
  EXPECT_TRUE(n.IsRectNull());
  EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
  EXPECT_EQ(CRect(1, 1, 2, 2) + CPoint(1, 1), CRect(2, 2, 3, 3));
  const LPCRECT p = r;
  EXPECT_EQ(p->right, 29);
}

TEST(GeometryTest, PointAndSizeArithmetic) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  EXPECT_EQ(p, CPoint(4, 5));
  EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
  EXPECT_EQ(-p, CPoint(-4, -5));
  EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(-2, 7))), CPoint(-2, 7));  // signed halves, as in lParam
  EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
  RECT raw;
  // A null rectangle is reported by FALSE instead of being written through, and IsRectEmpty below
  // treats null as empty.
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
  EXPECT_TRUE(SetRect(&raw, 0, 0, 1, 1));
  EXPECT_TRUE(IsRectEmpty(nullptr));
}

}  // namespace
