// Rectangle functions of the window API. Null pointers fail instead of
// faulting, as the window API reports them.
#include "win/geometry.h"

#include <algorithm>

// Rectangle helpers that share one convention: left and top belong to the rectangle, right and
// bottom lie just outside it. A rectangle whose right is not beyond its left, or whose bottom is
// not beyond its top, counts as empty. Intersection and union build on that emptiness test and
// write an all-zero rectangle when they have no area to report.
BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom) {
  if (rc == nullptr) return FALSE;
  *rc = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rc) { return SetRect(rc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (dst == nullptr || src == nullptr) return FALSE;
  *dst = *src;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rc) { return rc == nullptr || rc->right <= rc->left || rc->bottom <= rc->top; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (a == nullptr || b == nullptr) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// Half-open on both axes, so rectangles sharing an edge never both claim a point: with left 0 and
// right 10, x = 9 is inside and x = 10 is not.
BOOL PtInRect(const RECT* rc, POINT pt) {
  return rc != nullptr && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

BOOL OffsetRect(LPRECT rc, int dx, int dy) {
  if (rc == nullptr) return FALSE;
  rc->left += dx;
  rc->right += dx;
  rc->top += dy;
  rc->bottom += dy;
  return TRUE;
}

// Each side moves, so the width changes by twice dx. Negative amounts shrink and may cross the
// edges: 0..10 with dx = -6 becomes 6..4, which IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT rc, int dx, int dy) {
  if (rc == nullptr) return FALSE;
  rc->left -= dx;
  rc->right += dx;
  rc->top -= dy;
  rc->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  // Built apart from dst, so dst may be a or b. Ranges 0..10 and 10..20 give left 10 and right 10,
  // which is empty.
  const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
               std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  // An empty input adds nothing, so its coordinates must not stretch the result.
  const bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    SetRectEmpty(dst);
    return FALSE;
  }
  if (ea) {
    *dst = *b;
  } else if (eb) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}
