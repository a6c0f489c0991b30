// Region algebra: a region is kept as disjoint rectangles in horizontal
// bands; every operation sweeps the bands of both inputs.
#include <algorithm>

#include "internal.h"

namespace gdi {
namespace {

using Spans = std::vector<std::pair<int, int>>;  // [x0, x1) sorted, disjoint

// Computes regions by cutting both inputs into bands at every top and bottom edge. For each band
// Sweep gets sorted x spans from SpansAt, merges them with CombineSpans under the RGN mode and
// writes them back as rectangles. Rgn::Combine and FromRects go through it, so FromRects accepts
// overlapping rectangles. Edges are half-open: rectangles that touch share no pixel. Sweep yields
// one form for a given area, which is why operator== can compare rectangle by rectangle.
Spans SpansAt(const std::vector<RECT>& rects, int y0, int y1) {
  Spans s;
  for (const RECT& r : rects)
    if (r.top <= y0 && r.bottom >= y1) s.emplace_back(r.left, r.right);
  std::sort(s.begin(), s.end());
  Spans m;
  for (auto& p : s) {
    if (!m.empty() && p.first <= m.back().second)
      m.back().second = std::max(m.back().second, p.second);
    else
      m.push_back(p);
  }
  return m;
}

bool In(const Spans& s, int x) {
  for (auto& p : s)
    if (x >= p.first && x < p.second) return true;
  return false;
}

// Between neighbouring edges membership does not change, so testing the left one settles the
// piece. For [0,10) and [5,15) the edges are 0, 5, 10, 15; RGN_DIFF keeps [0,5), RGN_XOR keeps
// [0,5) and [10,15).
Spans CombineSpans(const Spans& a, const Spans& b, int mode) {
  std::vector<int> xs;
  for (auto& p : a) xs.insert(xs.end(), {p.first, p.second});
  for (auto& p : b) xs.insert(xs.end(), {p.first, p.second});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Spans out;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const int x = xs[i];
    const bool ia = In(a, x), ib = In(b, x);
    bool on = false;
    switch (mode) {
      case RGN_AND: on = ia && ib; break;
      case RGN_OR: on = ia || ib; break;
      case RGN_XOR: on = ia != ib; break;
      case RGN_DIFF: on = ia && !ib; break;
      default: on = ia; break;
    }
    if (!on) continue;
    // Joins pieces that abut, so RGN_OR of the same spans gives one [0,15) and not three.
    if (!out.empty() && out.back().second == x)
      out.back().second = xs[i + 1];
    else
      out.emplace_back(x, xs[i + 1]);
  }
  return out;
}

std::vector<RECT> Sweep(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode) {
  std::vector<int> ys;
  for (const RECT& r : a) ys.insert(ys.end(), {r.top, r.bottom});
  for (const RECT& r : b) ys.insert(ys.end(), {r.top, r.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<RECT> out;
  Spans prev;
  size_t prevStart = 0;
  int prevBottom = INT32_MIN;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y0 = ys[i], y1 = ys[i + 1];
    Spans s = CombineSpans(SpansAt(a, y0, y1), SpansAt(b, y0, y1), mode);
    if (s.empty()) {
      prev.clear();
      continue;
    }
    // The same spans directly below: the last band, which starts at prevStart, grows downwards and
    // no new rectangles are added.
    if (s == prev && prevBottom == y0) {
      for (size_t k = prevStart; k < out.size(); ++k) out[k].bottom = y1;
    } else {
      prevStart = out.size();
      for (auto& p : s) out.push_back(RECT{p.first, y0, p.second, y1});
    }
    prev = std::move(s);
    prevBottom = y1;
  }
  return out;
}

}  // namespace

Rgn::Rgn(const RECT& r) {
  // An empty or inverted rectangle gives the empty region.
  if (r.right > r.left && r.bottom > r.top) rects_.push_back(r);
}

Rgn Rgn::Combine(const Rgn& a, const Rgn& b, int mode) {
  Rgn out;
  if (mode == RGN_COPY) return a;
  out.rects_ = Sweep(a.rects_, b.rects_, mode);
  return out;
}

Rgn Rgn::FromRects(std::vector<RECT> rects) {
  // Sweep expects left < right and top < bottom.
  std::erase_if(rects, [](const RECT& r) { return r.right <= r.left || r.bottom <= r.top; });
  Rgn out;
  out.rects_ = Sweep(rects, {}, RGN_OR);
  return out;
}

Rgn Rgn::FromScanlines(const std::vector<RECT>& rows) { return FromRects(rows); }

// Needs the full scan, as bands differ in their left and right ends. The empty region gives a zero
// rectangle.
RECT Rgn::Box() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects_[0];
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Rgn::Contains(int x, int y) const {
  for (const RECT& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

bool Rgn::Intersects(const RECT& q) const {
  // Strict comparisons: a shared edge is no intersection.
  for (const RECT& r : rects_)
    if (std::max(r.left, q.left) < std::min(r.right, q.right) && std::max(r.top, q.top) < std::min(r.bottom, q.bottom))
      return true;
  return false;
}

void Rgn::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

bool Rgn::operator==(const Rgn& o) const {
  if (rects_.size() != o.rects_.size()) return false;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const RECT &a = rects_[i], &b = o.rects_[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

}  // namespace gdi
