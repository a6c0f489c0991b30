// Rectangle functions of the window API and the MFC value classes CPoint,
// CSize and CRect over POINT, SIZE and RECT. A rectangle holds its left and
// top edges and excludes its right and bottom edges, as on Windows.
#pragma once

#include "win/types.h"

// Does integer rectangle arithmetic in two layers: free functions over RECT pointers, and value
// classes that derive from POINT, SIZE and RECT and add no data of their own, so they pass
// wherever the plain structs do. CRect hands hit tests, comparison, offsetting, intersection and
// union to the free functions, written with :: because its own members of the same names would
// hide them. Edges are stored as given, so swapped ones give a negative width or height until
// NormalizeRect runs.
BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rc);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL IsRectEmpty(const RECT* rc);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rc, POINT pt);
BOOL OffsetRect(LPRECT rc, int dx, int dy);
BOOL InflateRect(LPRECT rc, int dx, int dy);
// Empty result: dst becomes (0,0,0,0) and the result is FALSE.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);

// Declared ahead because CPoint's point difference returns a CSize, which is defined only after
// CPoint.
class CSize;

// may_alias: CRect::TopLeft() hands out its first two edges as a CPoint.
class __attribute__((may_alias)) CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x_, int y_) : POINT{x_, y_} {}
  CPoint(POINT p) : POINT(p) {}  // NOLINT: implicit as in MFC
  explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}
  // The low word is x and the high word y, each sign-extended through SHORT so negative
  // coordinates survive: 0xFFFF0005 gives (5, -1).
  explicit CPoint(DWORD packed) : POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

  void Offset(int dx, int dy) { x += dx; y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int x_, int y_) { x = x_; y = y_; }

  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  CPoint& operator+=(SIZE s) { Offset(s); return *this; }
  CPoint& operator-=(SIZE s) { Offset(-s.cx, -s.cy); return *this; }
  CPoint& operator+=(POINT p) { Offset(p); return *this; }
  CPoint& operator-=(POINT p) { Offset(-p.x, -p.y); return *this; }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  // The difference of two points is a distance, hence CSize; the body has to wait until CSize is
  // complete.
  CSize operator-(POINT p) const;
  CPoint operator-() const { return CPoint(-x, -y); }
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
  CSize(SIZE s) : SIZE(s) {}  // NOLINT: implicit as in MFC
  explicit CSize(POINT p) : SIZE{p.x, p.y} {}
  // Same packing as in CPoint: cx from the low word, cy from the high word, both signed.
  explicit CSize(DWORD packed) : SIZE{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

  void SetSize(int cx_, int cy_) { cx = cx_; cy = cy_; }
  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  CSize& operator+=(SIZE s) { cx += s.cx; cy += s.cy; return *this; }
  CSize& operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; return *this; }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

inline CSize CPoint::operator-(POINT p) const { return CSize(x - p.x, y - p.y); }

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rc) : RECT(rc) {}  // NOLINT: implicit as in MFC
  // A null pointer gives the all-zero rectangle instead of being dereferenced.
  CRect(LPCRECT rc) : RECT(rc ? *rc : RECT{0, 0, 0, 0}) {}  // NOLINT
  // The size becomes the far edges: point (10,20) with size (30,40) gives (10,20,40,60).
  CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Refers to left and top in place, so writing through the result moves those edges. This relies
  // on RECT keeping left, top, right, bottom in that order; the const overload returns a copy
  // instead.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Lets a CRect be passed without & to functions that take a RECT pointer; the callee then writes
  // into this object.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: (5,5,5,5) has no area but is not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  BOOL EqualRect(LPCRECT rc) const { return ::EqualRect(this, rc); }

  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT src) { ::CopyRect(this, src); }

  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // The fields of rc serve as four separate margins, not as a position; rc must not be null.
  // (10,10,20,20) with margins {1,2,3,4} becomes (9,8,23,24).
  void InflateRect(LPCRECT rc) { InflateRect(rc->left, rc->top, rc->right, rc->bottom); }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
  void DeflateRect(LPCRECT rc) { DeflateRect(rc->left, rc->top, rc->right, rc->bottom); }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // right is shifted first because it needs the old left: 10..30 moved to 50 gives right 70, then
  // left 50. In the other order the shift would be zero and the width would change.
  void MoveToX(int x) { right += x - left; left = x; }
  void MoveToY(int y) { bottom += y - top; top = y; }
  void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  // Swaps each pair of edges on its own, so (30,5,10,20) becomes (10,5,30,20).
  void NormalizeRect() {
    if (left > right) { const LONG t = left; left = right; right = t; }
    if (top > bottom) { const LONG t = top; top = bottom; bottom = t; }
  }
  BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

  CRect& operator=(const RECT& rc) { RECT::operator=(rc); return *this; }
  bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
  bool operator!=(const RECT& rc) const { return !(*this == rc); }
  CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
  CRect& operator+=(SIZE s) { OffsetRect(s); return *this; }
  // Adding a rectangle pointer grows each side by its margins, whereas adding a point or size
  // moves the whole rectangle.
  CRect& operator+=(LPCRECT rc) { InflateRect(rc); return *this; }
  CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
  CRect& operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); return *this; }
  CRect& operator-=(LPCRECT rc) { DeflateRect(rc); return *this; }
  // The left operand is copied first, so its edges stay readable while the result is written over
  // this object. Without overlap this ends as (0,0,0,0).
  CRect& operator&=(const RECT& rc) { const CRect a(*this); ::IntersectRect(this, &a, &rc); return *this; }
  CRect& operator|=(const RECT& rc) { const CRect a(*this); ::UnionRect(this, &a, &rc); return *this; }
  CRect operator+(POINT p) const { CRect r(*this); r += p; return r; }
  CRect operator+(SIZE s) const { CRect r(*this); r += s; return r; }
  CRect operator-(POINT p) const { CRect r(*this); r -= p; return r; }
  CRect operator-(SIZE s) const { CRect r(*this); r -= s; return r; }
  // Writes into a fresh rectangle, so neither operand changes.
  CRect operator&(const RECT& rc) const { CRect r; ::IntersectRect(&r, this, &rc); return r; }
  CRect operator|(const RECT& rc) const { CRect r; ::UnionRect(&r, this, &rc); return r; }
};
