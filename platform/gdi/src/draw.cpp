// Drawing primitives with GDI's pixel rules. Raster targets are written pixel
// by pixel (raster operations, styled one-pixel lines, end points excluded);
// shapes are rasterised by cairo into a mask first. Vector targets (PDF
// pages) get the same geometry as cairo paths.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "internal.h"
#include "ops.h"

namespace gdi {

// Evaluates a ternary raster operation bitwise on 24-bit pixels. Bit i of rop is the result for
// the input combination i = pattern*4 + source*2 + destination. The switch answers common codes
// directly. Several of those cases return an operand unmasked, so callers must pass values whose
// top byte is already zero.
uint32_t Rop3(uint32_t d, uint32_t s, uint32_t p, uint8_t rop) {
  switch (rop) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x5A: return (p ^ d) & 0xFFFFFF;
    case 0x66: return (s ^ d) & 0xFFFFFF;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xAA: return d;
    default: break;
  }
  // General case: each set bit of rop adds the pixels bits matching that one combination. For
  // 0xA0, bits 5 and 7 are set, giving (p & ~s & d) | (p & s & d), which is p & d. The complements
  // also set the top byte, hence the final mask.
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(rop & (1 << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

// Widens a two-operand mix mode (1 to 16) to a ternary code that ignores the source, by giving
// both source values the same answer. R2_COPYPEN is 13, so t is 1100 in binary; the entries with
// pen = 1 are set, which are i = 4 to 7, and the result is 0xF0. R2_XORPEN (7) gives 0x5A in the
// same way.
uint8_t Rop2ToRop3(int rop2) {
  const int t = rop2 - 1;  // truth table over (pen, dest)
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i) {
    const int p = (i >> 2) & 1, d = i & 1;
    if (t & (1 << ((p << 1) | d))) r |= static_cast<uint8_t>(1 << i);
  }
  return r;
}

namespace {

// What a fill paints at a pixel: a colour, or nothing (transparent hatch).
struct Src {
  // Decides which of the fields below At() reads; the others keep their defaults and are ignored.
  int kind = 0;  // 0 solid, 1 hatch, 2 pattern
  uint32_t color = 0, bk = 0;
  // Only hatches look at this: when false, the pixels between hatch lines are left untouched.
  bool opaqueBk = true;
  int hatch = 0;
  // Borrowed from the brush's cairo surface, not owned, so a Src must not outlive the brush it was
  // made from.
  const uint32_t* pat = nullptr;
  // pstride counts pixels, not bytes, because pat is indexed as 32-bit words.
  int pw = 0, ph = 0, pstride = 0;
  bool mono = false;
  uint32_t monoFg = 0, monoBg = 0;
  POINT org{0, 0};
  // Yields the paint for device pixel (x, y). A false return means the pixel must be skipped, and
  // *out is then not written.
  bool At(int x, int y, uint32_t* out) const {
    if (kind == 0) {
      *out = color;
      return true;
    }
    const int rx = x - org.x, ry = y - org.y;
    if (kind == 1) {
      // The remainder in C++ takes the sign of the dividend, so it is shifted back into 0..7. With
      // rx = -3, -3 % 8 is -3, plus 8 is 5. Without this the hatch would break left of or above
      // the brush origin.
      const int hx = ((rx % 8) + 8) % 8, hy = ((ry % 8) + 8) % 8;
      bool on = false;
      switch (hatch) {
        case HS_HORIZONTAL: on = hy == 7; break;
        case HS_VERTICAL: on = hx == 7; break;
        // Since y grows downwards, hx == hy runs down to the right, and the sum test on the next
        // line runs up to the right.
        case HS_FDIAGONAL: on = hx == hy; break;
        case HS_BDIAGONAL: on = ((hx + hy) & 7) == 7; break;
        case HS_CROSS: on = hx == 7 || hy == 7; break;
        default: on = hx == hy || ((hx + hy) & 7) == 7; break;
      }
      if (on) *out = color;
      else if (opaqueBk) *out = bk;
      else return false;
      return true;
    }
    const int px = ((rx % pw) + pw) % pw, py = ((ry % ph) + ph) % ph;
    uint32_t v = pat[py * pstride + px] & 0xFFFFFF;
    if (mono) v = v ? monoBg : monoFg;  // white bits take the background colour
    *out = v;
    return true;
  }
};

// Takes a snapshot of the brush together with the DC's text colour, background colour and mode,
// and brush origin, so painting needs no further state lookups. The brush must not be null;
// callers test that first.
Src MakeSrc(DC* dc, Brush* b) {
  Src s;
  const COLORREF c = b->dcBrush ? dc->st.dcBrush : b->color;
  s.color = ToPixel(Resolve(dc, c));
  s.bk = ToPixel(Resolve(dc, dc->st.bk));
  s.opaqueBk = dc->st.bkMode == OPAQUE;
  s.org = dc->st.brushOrg;
  if (b->style == BS_HATCHED) {
    s.kind = 1;
    s.hatch = b->hatch;
  } else if (b->style == BS_PATTERN && b->pattern) {
    s.kind = 2;
    // Cairo requires a flush before the pixels of an image surface are read directly.
    cairo_surface_flush(b->pattern);
    s.pat = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b->pattern));
    s.pw = cairo_image_surface_get_width(b->pattern);
    s.ph = cairo_image_surface_get_height(b->pattern);
    s.pstride = cairo_image_surface_get_stride(b->pattern) / 4;
    s.mono = b->patternMono;
    s.monoFg = ToPixel(Resolve(dc, dc->st.text));
    s.monoBg = ToPixel(Resolve(dc, dc->st.bk));
    // A pattern without usable pixels falls back to the solid colour; At() would otherwise take a
    // remainder by zero or read through a null pointer.
    if (!s.pat || s.pw <= 0 || s.ph <= 0) s.kind = 0;
  }
  return s;
}

Src SolidSrc(uint32_t pixel) {
  Src s;
  s.color = pixel;
  return s;
}

// Applies src with rop over area (device) ∩ clip, where the mask (if any)
// is set. The mask is an A8 surface covering maskRect.
void Blend(DC* dc, const Rgn& area, cairo_surface_t* mask, const RECT& maskRect, const Src& src, uint8_t rop) {
  // The order is: get the pixels, reduce the area to a region that may be written, then store row
  // by row. A DC without pixels is silently ignored.
  int stride = 0;
  uint32_t* px = Pixels(dc, &stride);
  if (!px) return;
  // Clipping is settled here on whole rectangles. The loops below write whatever r contains
  // without another bounds test, so no step may widen r afterwards.
  Rgn r = Rgn::Combine(area, EffectiveClip(dc), RGN_AND);
  // Keeps the mask reads below inside the bytes that the mask really has.
  if (mask) r = Rgn::Combine(r, Rgn(maskRect), RGN_AND);
  const uint8_t* m = nullptr;
  int mstride = 0;
  if (mask) {
    cairo_surface_flush(mask);
    m = cairo_image_surface_get_data(mask);
    mstride = cairo_image_surface_get_stride(mask);
  }
  if (!mask && src.kind == 0 && rop == 0xF0) {
    // A solid colour copied: every window background and bar, so a plain
    // row store instead of the general per-pixel operation.
    for (const RECT& q : r.Rects())
      for (int y = q.top; y < q.bottom; ++y) {
        uint32_t* row = px + static_cast<ptrdiff_t>(y) * stride;
        for (int x = q.left; x < q.right; ++x) row[x] = (row[x] & 0xFF000000u) | src.color;
      }
    MarkDirty(dc);
    return;
  }
  for (const RECT& q : r.Rects()) {
    for (int y = q.top; y < q.bottom; ++y) {
      uint32_t* row = px + static_cast<ptrdiff_t>(y) * stride;
      // The row pointer is shifted by maskRect.left so that it can be indexed with the device x.
      // With left = 10, x = 12 reads byte 2 of the mask row.
      const uint8_t* mrow = m ? m + static_cast<ptrdiff_t>(y - maskRect.top) * mstride - maskRect.left : nullptr;
      for (int x = q.left; x < q.right; ++x) {
        // MaskOf() draws without antialiasing, so coverage is either none or full and the
        // threshold merely tells the two apart.
        if (mrow && mrow[x] < 128) continue;
        uint32_t p;
        if (!src.At(x, y, &p)) continue;
        // The source operand is passed as 0, since fills have only pattern and destination. The
        // top byte of the stored pixel is carried over unchanged.
        row[x] = (row[x] & 0xFF000000u) | Rop3(row[x] & 0xFFFFFF, 0, p, rop);
      }
    }
  }
  MarkDirty(dc);
}

// Sets the cairo source for a vector fill.
void VectorSource(DC* dc, cairo_t* cr, const Src& s) {
  // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; cairo wants fractions
  // from 0 to 1.
  auto rgb = [&](uint32_t p) {
    cairo_set_source_rgb(cr, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
  };
  if (s.kind == 0) {
    rgb(s.color);
    return;
  }
  // Hatches and patterns: an 8x8 (or pattern-sized) tile in device units.
  const int w = s.kind == 1 ? 8 : s.pw, h = s.kind == 1 ? 8 : s.ph;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
  const int st = cairo_image_surface_get_stride(tile) / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      // Adding the origin cancels the subtraction in At(), so the tile starts at phase 0 and the
      // pattern matrix below does the positioning. Pixels without paint become fully transparent,
      // which lets the page show between hatch lines.
      data[y * st + x] = s.At(x + s.org.x, y + s.org.y, &p) ? (0xFF000000u | p) : 0;
    }
  // Tells cairo that the pixels were changed behind its back, before the surface is used as a
  // source.
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
  // Nearest sampling keeps tile pixels hard-edged instead of blending neighbours when the page is
  // scaled.
  cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
  cairo_matrix_t mtx;
  // A pattern matrix maps user space to pattern space, hence the negative offset: with an origin x
  // of 3, user x = 3 samples tile column 0.
  cairo_matrix_init_translate(&mtx, -s.org.x, -s.org.y);
  cairo_pattern_set_matrix(pat, &mtx);
  cairo_set_source(cr, pat);
  // The context holds its own reference to the pattern, and the pattern one to the tile, so both
  // local references can be dropped here.
  cairo_pattern_destroy(pat);
  cairo_surface_destroy(tile);
  (void)dc;
}

// Renders a path into an A8 mask covering its extents (raster DCs).
cairo_surface_t* MaskOf(DC* dc, void (*path)(cairo_t*, const void*), const void* arg, bool stroke, double width,
                        int cap, int join, int fillRule, RECT* box) {
  // The path is run twice: first on a 1x1 probe just to measure it, then on a mask of the right
  // size. The callback must therefore produce the same geometry both times. The caller owns the
  // returned surface; on nullptr nothing is visible and *box is not set.
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(probe);
  path(cr, arg);
  double x0, y0, x1, y1;
  if (stroke) {
    // Width, cap and join must be set before measuring, because the stroke extents depend on them.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(cap));
    cairo_set_line_join(cr, static_cast<cairo_line_join_t>(join));
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  } else {
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(probe);
  // Rounds outwards and adds one pixel on each side, so edge pixels are not lost. Extents of 2.5
  // to 7.5 become 1 to 9.
  RECT b{static_cast<LONG>(std::floor(x0)) - 1, static_cast<LONG>(std::floor(y0)) - 1,
         static_cast<LONG>(std::ceil(x1)) + 1, static_cast<LONG>(std::ceil(y1)) + 1};
  // Limiting the box to the DC keeps the mask small even for shapes that reach far outside it.
  b.left = std::max<LONG>(b.left, 0);
  b.top = std::max<LONG>(b.top, 0);
  b.right = std::min<LONG>(b.right, dc->width);
  b.bottom = std::min<LONG>(b.bottom, dc->height);
  if (b.right <= b.left || b.bottom <= b.top) return nullptr;
  *box = b;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, b.right - b.left, b.bottom - b.top);
  cr = cairo_create(mask);
  // Gives each mask pixel full or no coverage, so a raster operation is applied to it either
  // completely or not at all.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Moves the device position (b.left, b.top) to the mask's first pixel, matching the offset that
  // Blend() subtracts.
  cairo_translate(cr, -b.left, -b.top);
  path(cr, arg);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  if (stroke) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(cap));
    cairo_set_line_join(cr, static_cast<cairo_line_join_t>(join));
    cairo_stroke(cr);
  } else {
    cairo_set_fill_rule(cr, fillRule == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  return mask;
}

int CairoCap(const Pen* p) {
  return p->endcap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT
         : p->endcap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                          : CAIRO_LINE_CAP_ROUND;
}
int CairoJoin(const Pen* p) {
  return p->join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
         : p->join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                     : CAIRO_LINE_JOIN_ROUND;
}

// Returns alternating on and off lengths in pixels, starting with on; an empty list means a solid
// line. For PS_USERSTYLE the reference points into the pen itself, so it is valid only as long as
// the pen is.
const std::vector<DWORD>& StylePattern(const Pen* p) {
  static const std::vector<DWORD> dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6}, dashdotdot{9, 3, 3, 3, 3, 3}, alt{1, 1},
      none{};
  switch (p->style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashdot;
    case PS_DASHDOTDOT: return dashdotdot;
    case PS_ALTERNATE: return alt;
    case PS_USERSTYLE: return p->user;
    default: return none;
  }
}

}  // namespace

COLORREF PenColor(DC* dc, Pen* pen) { return Resolve(dc, pen->dcPen ? dc->st.dcPen : pen->color); }

int PenDeviceWidth(DC* dc, Pen* pen) {
  // Extended pens that are not geometric stay one pixel wide whatever their stored width or the
  // DC's scale.
  if (!pen->geometric && pen->ext) return 1;
  // The lower limit makes a zero-width pen, or one scaled down to nothing, still draw one pixel. A
  // width of 3 at scale 0.5 is 1.5 and rounds to 2.
  return std::max(1, static_cast<int>(std::lround(pen->width * ScaleX(dc))));
}

// Depends on the scaled width and not on the pen type, so the same pen can change category when
// the DC's mapping changes.
bool PenIsCosmetic(DC* dc, Pen* pen) { return PenDeviceWidth(dc, pen) <= 1; }

// The common end point for rectangle and region fills. The region is already in device units and
// rop is a ternary code, not a two-operand mode. A null or hollow brush is accepted and paints
// nothing, so callers need not check for it.
void FillDeviceRgn(DC* dc, const Rgn& r, Brush* brush, uint8_t rop) {
  if (!brush || brush->style == BS_NULL || r.Empty()) return;
  Src src = MakeSrc(dc, brush);
  if (dc->raster) {
    Blend(dc, r, nullptr, RECT{}, src, rop);
    return;
  }
  cairo_t* cr = Cairo(dc);
  if (!cr) return;
  // Codes 0x00 and 0xFF give black and white whatever is underneath, so they can be replaced by a
  // solid source. An inversion such as 0x55 leaves a vector page unchanged.
  if (rop == 0x00) src = SolidSrc(0);
  else if (rop == 0xFF) src = SolidSrc(0xFFFFFF);
  else if (rop != 0xF0) return;  // destination-dependent operations have no vector form
  VectorSource(dc, cr, src);
  // The rectangles are gathered into one path and filled once.
  for (const RECT& q : r.Rects()) cairo_rectangle(cr, q.left, q.top, q.right - q.left, q.bottom - q.top);
  cairo_fill(cr);
  EndCairo(dc);
}

void FillPath(DC* dc, Brush* brush, void (*path)(cairo_t*, const void*), const void* arg, int fillRule) {
  if (!brush || brush->style == BS_NULL) return;
  const Src src = MakeSrc(dc, brush);
  const uint8_t rop = Rop2ToRop3(dc->st.rop2);
  if (dc->raster) {
    RECT box;
    cairo_surface_t* mask = MaskOf(dc, path, arg, false, 0, 0, 0, fillRule, &box);
    // No mask means that the shape lies outside the DC, so there is nothing to blend.
    if (!mask) return;
    Blend(dc, Rgn(box), mask, box, src, rop);
    cairo_surface_destroy(mask);
    return;
  }
  cairo_t* cr = Cairo(dc);
  if (!cr) return;
  VectorSource(dc, cr, src);
  path(cr, arg);
  cairo_set_fill_rule(cr, fillRule == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  EndCairo(dc);
}

void StrokePath(DC* dc, Pen* pen, void (*path)(cairo_t*, const void*), const void* arg, bool) {
  if (!pen || pen->style == PS_NULL) return;
  const int w = PenDeviceWidth(dc, pen);
  const Src src = SolidSrc(ToPixel(PenColor(dc, pen)));
  if (dc->raster) {
    RECT box;
    cairo_surface_t* mask =
        MaskOf(dc, path, arg, true, w, w <= 1 ? CAIRO_LINE_CAP_SQUARE : CairoCap(pen), CairoJoin(pen), 0, &box);
    if (!mask) return;
    Blend(dc, Rgn(box), mask, box, src, Rop2ToRop3(dc->st.rop2));
    cairo_surface_destroy(mask);
    return;
  }
  cairo_t* cr = Cairo(dc);
  if (!cr) return;
  VectorSource(dc, cr, src);
  path(cr, arg);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(w <= 1 ? CAIRO_LINE_CAP_BUTT : CairoCap(pen)));
  cairo_set_line_join(cr, static_cast<cairo_line_join_t>(CairoJoin(pen)));
  const auto& pat = StylePattern(pen);
  // Dashes are set only for one-pixel lines on vector targets. On raster targets the mask above is
  // solid, and styled thin lines come from CosmeticLine() instead.
  if (!pat.empty() && w <= 1) {
    std::vector<double> d(pat.begin(), pat.end());
    cairo_set_dash(cr, d.data(), static_cast<int>(d.size()), 0);
  }
  cairo_stroke(cr);
  // Clears the dash list so that it does not carry over to later strokes on this context.
  cairo_set_dash(cr, nullptr, 0, 0);
  EndCairo(dc);
}

void CosmeticLine(DC* dc, Pen* pen, int x0, int y0, int x1, int y1, int* counter) {
  if (!pen || pen->style == PS_NULL) return;
  if (!dc->raster) {
    // A lambda without captures is needed to convert to the plain function pointer, so the
    // coordinates travel through the argument pointer. The half-pixel offset puts the line through
    // pixel centres.
    struct L {
      double a, b, c, d;
    } l{x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5};
    StrokePath(
        dc, pen,
        [](cairo_t* cr, const void* p) {
          auto* q = static_cast<const L*>(p);
          cairo_move_to(cr, q->a, q->b);
          cairo_line_to(cr, q->c, q->d);
        },
        &l, false);
    return;
  }
  int stride = 0;
  uint32_t* px = Pixels(dc, &stride);
  if (!px) return;
  const Rgn& clip = EffectiveClip(dc);
  const RECT box = clip.Box();
  // When the clip is a single rectangle, the box test alone is exact and the slower Contains()
  // call is skipped for each pixel.
  const bool simple = clip.Rects().size() == 1;
  const uint32_t fg = ToPixel(PenColor(dc, pen)), bk = ToPixel(Resolve(dc, dc->st.bk));
  const bool opaque = dc->st.bkMode == OPAQUE;
  const uint8_t rop = Rop2ToRop3(dc->st.rop2);
  const auto& pat = StylePattern(pen);
  DWORD period = 0;
  for (DWORD v : pat) period += v;
  int local = 0;
  // A shared counter lets the dash pattern run on from one segment to the next; without one the
  // line starts at phase 0.
  int& count = counter ? *counter : local;
  // Bresenham's algorithm with dy kept negative, so a single error term serves all directions.
  // From (0,0) to (3,1), dx = 3, dy = -1 and err starts at 2; the pixels drawn are (0,0), (1,0)
  // and (2,1), and the loop stops on reaching (3,1).
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy, x = x0, y = y0;
  // A line whose two ends coincide therefore draws nothing.
  while (x != x1 || y != y1) {  // the end point is never drawn
    bool on = true;
    if (period) {
      // Finds the run that holds this position. PS_DASH has runs of 18 and 6: position 20 is past
      // 18 but below 24, so it falls in run 1, and odd runs are gaps.
      DWORD pos = static_cast<DWORD>(count) % period, acc = 0;
      for (size_t i = 0; i < pat.size(); ++i) {
        acc += pat[i];
        if (pos < acc) {
          on = (i % 2) == 0;
          break;
        }
      }
    }
    // Counted before the clip test, so clipped pixels also advance the pattern and the dashes do
    // not shift when only part of a line is repainted.
    ++count;
    // In opaque background mode the gaps are painted too, with the background colour. The box test
    // comes first because it is cheap and rejects most far-off pixels.
    if ((on || opaque) && x >= box.left && x < box.right && y >= box.top && y < box.bottom &&
        (simple || clip.Contains(x, y))) {
      uint32_t& d = px[static_cast<ptrdiff_t>(y) * stride + x];
      d = (d & 0xFF000000u) | Rop3(d & 0xFFFFFF, 0, on ? fg : bk, rop);
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  MarkDirty(dc);
}

}  // namespace gdi

using namespace gdi;

namespace {

struct Pts {
  // Flat x, y pairs in device units, with the polygons one after another; it must hold two values
  // for each point counted in counts.
  std::vector<double> xy;
  std::vector<int> counts;  // polygons
  bool close = true;
};

void PolyPath(cairo_t* cr, const void* p) {
  auto* q = static_cast<const Pts*>(p);
  size_t k = 0;
  for (int n : q->counts) {
    for (int i = 0; i < n; ++i, ++k) {
      if (i == 0) cairo_move_to(cr, q->xy[2 * k], q->xy[2 * k + 1]);
      else cairo_line_to(cr, q->xy[2 * k], q->xy[2 * k + 1]);
    }
    if (q->close) cairo_close_path(cr);
  }
}

// Treats a missing pen and a PS_NULL pen alike, so callers have one null test for "draw no
// outline".
Pen* CurPen(DC* dc) {
  Pen* p = GetPen(dc->st.pen);
  return (p && p->style != PS_NULL) ? p : nullptr;
}
Brush* CurBrush(DC* dc) {
  Brush* b = GetBrush(dc->st.brush);
  return (b && b->style != BS_NULL) ? b : nullptr;
}

// The brush argument of the next record.
void RecBrushArg(DC* dc, Brush* b) {
  std::string pat;
  if (b->pattern)
    pat = PackSurface(b->pattern, 0, 0, cairo_image_surface_get_width(b->pattern),
                      cairo_image_surface_get_height(b->pattern));
  // The pattern's pixels are written into the record, so it does not rely on the brush handle.
  // This has to come directly before the record that uses the brush.
  Rec(dc, OP_SELECTBRUSH, {b->style, static_cast<int32_t>(b->color), b->hatch, b->dcBrush ? 1 : 0,
                           b->patternMono ? 1 : 0, 1}, pat);
}

Brush* BrushArg(HBRUSH h) {
  if (Brush* b = GetBrush(h)) return b;
  // Callers may pass a system colour index plus one instead of a handle: the value 6 selects index
  // 5. Real handles are tried first, and 0 is rejected.
  const auto v = reinterpret_cast<intptr_t>(h);  // (HBRUSH)(COLOR_xxx + 1)
  if (v > 0 && v <= 31) return GetBrush(GetSysColorBrush(static_cast<int>(v - 1)));
  return nullptr;
}

// Device points of a logical polyline, at pixel centres.
Pts Centres(DC* dc, const POINT* pts, int n) {
  // The result is one figure marked as closed by default; a caller drawing an open line must clear
  // close.
  Pts p;
  for (int i = 0; i < n; ++i) {
    POINT d = ToDevicePt(dc, pts[i].x, pts[i].y);
    p.xy.push_back(d.x + 0.5);
    p.xy.push_back(d.y + 0.5);
  }
  p.counts.push_back(n);
  return p;
}

void DrawPolyline(DC* dc, const POINT* pts, int n) {
  Pen* pen = CurPen(dc);
  if (!pen || n < 2) return;
  if (PenIsCosmetic(dc, pen)) {
    int counter = 0;
    for (int i = 0; i + 1 < n; ++i) {
      // Since each segment omits its end point, a joint is drawn once, by the segment that starts
      // there. With an XOR mode a second write would erase it again. The last point of the whole
      // line stays undrawn.
      POINT a = ToDevicePt(dc, pts[i].x, pts[i].y), b = ToDevicePt(dc, pts[i + 1].x, pts[i + 1].y);
      CosmeticLine(dc, pen, a.x, a.y, b.x, b.y, &counter);
    }
    return;
  }
  Pts p = Centres(dc, pts, n);
  p.close = false;
  StrokePath(dc, pen, PolyPath, &p, false);
}

// The outline of a closed figure given as device points.
void Outline(DC* dc, Pts& p) {
  Pen* pen = CurPen(dc);
  if (!pen) return;
  // Only raster targets take the pixel-by-pixel route; on a vector target the figure is stroked as
  // one closed path.
  if (PenIsCosmetic(dc, pen) && dc->raster) {
    size_t k = 0;
    for (int n : p.counts) {
      int counter = 0;
      for (int i = 0; i < n; ++i) {
        // The index wraps, so the last segment returns to the first point. As end points are left
        // out, that closing segment does not draw the first point again.
        const size_t a = k + static_cast<size_t>(i), b = k + static_cast<size_t>((i + 1) % n);
        // Rounding down turns a pixel centre back into its pixel index, for example 9.5 into 9.
        CosmeticLine(dc, pen, static_cast<int>(std::floor(p.xy[2 * a])), static_cast<int>(std::floor(p.xy[2 * a + 1])),
                     static_cast<int>(std::floor(p.xy[2 * b])), static_cast<int>(std::floor(p.xy[2 * b + 1])), &counter);
      }
      k += static_cast<size_t>(n);
    }
    return;
  }
  p.close = true;
  StrokePath(dc, pen, PolyPath, &p, true);
}

struct Oval {
  double cx, cy, rx, ry;  // ellipse through pixel centres
  double rw = 0, rh = 0;  // round-rect corner radii; 0 = ellipse
  double l = 0, t = 0, r = 0, b = 0;
  int arcKind = 0;  // 0 closed ellipse, 1 arc, 2 pie, 3 chord
  // Start and end angles on the unit circle, before OvalPath() stretches it to rx and ry.
  double a0 = 0, a1 = 0;
};

void OvalPath(cairo_t* cr, const void* p) {
  auto* o = static_cast<const Oval*>(p);
  if (o->rw > 0) {
    const double rw = o->rw, rh = o->rh;
    // Starts afresh, so that the first arc is not joined to an earlier current point.
    cairo_new_sub_path(cr);
    auto corner = [&](double cx, double cy, double from, double to) {
      // The scale turns a unit circle into an elliptical corner. It is undone before anything is
      // stroked, as otherwise the pen would be stretched as well.
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, rw, rh);
      cairo_arc(cr, 0, 0, 1, from, to);
      cairo_restore(cr);
    };
    // Corners go top right, bottom right, bottom left, top left. Cairo joins each arc to the
    // previous one with a straight line, which forms the sides.
    corner(o->r - rw, o->t + rh, -M_PI / 2, 0);
    corner(o->r - rw, o->b - rh, 0, M_PI / 2);
    corner(o->l + rw, o->b - rh, M_PI / 2, M_PI);
    corner(o->l + rw, o->t + rh, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    return;
  }
  // Scaling by zero would put the cairo context into an error state, so a flat ellipse becomes a
  // rectangle of the same extent.
  if (o->rx <= 0 || o->ry <= 0) {
    cairo_rectangle(cr, o->cx - o->rx, o->cy - o->ry, 2 * o->rx, 2 * o->ry);
    return;
  }
  cairo_new_sub_path(cr);
  // Starting at the centre makes cairo draw the first spoke of the pie to the arc; closing the
  // path draws the second.
  if (o->arcKind == 2) cairo_move_to(cr, o->cx, o->cy);
  cairo_save(cr);
  cairo_translate(cr, o->cx, o->cy);
  cairo_scale(cr, o->rx, o->ry);
  if (o->arcKind == 0) cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  else cairo_arc_negative(cr, 0, 0, 1, o->a0, o->a1);  // GDI draws arcs anticlockwise
  cairo_restore(cr);
  if (o->arcKind != 1) cairo_close_path(cr);
}

Oval MakeOval(DC* dc, int l, int t, int r, int b) {
  RECT d = ToDeviceRect(dc, l, t, r, b);
  Oval o{};
  // Right and bottom are exclusive edges, so the outline runs through the centres of the outermost
  // pixels inside. For 0 to 10 this gives 0.5 to 9.5, a centre of 5 and a radius of 4.5.
  o.l = d.left + 0.5;
  o.t = d.top + 0.5;
  o.r = d.right - 0.5;
  o.b = d.bottom - 0.5;
  o.cx = (o.l + o.r) / 2;
  o.cy = (o.t + o.b) / 2;
  o.rx = (o.r - o.l) / 2;
  o.ry = (o.b - o.t) / 2;
  return o;
}

void OvalFigure(DC* dc, Oval& o) {
  // The interior goes first so that the outline is painted over its edge.
  FillPath(dc, CurBrush(dc), OvalPath, &o, ALTERNATE);
  if (Pen* pen = CurPen(dc)) StrokePath(dc, pen, OvalPath, &o, true);
}

BOOL ArcCommon(HDC hdc, uint32_t op, int kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, op, {l, t, r, b, xs, ys, xe, ye});
  Oval o = MakeOval(dc, l, t, r, b);
  o.arcKind = kind;
  POINT s = ToDevicePt(dc, xs, ys), e = ToDevicePt(dc, xe, ye);
  // Replaces radii that are not positive, so the divisions below are defined for a flat box.
  const double rx = o.rx > 0 ? o.rx : 1, ry = o.ry > 0 ? o.ry : 1;
  // Dividing by the radii converts the direction into the unit-circle angle OvalPath() needs. With
  // rx = 50 and ry = 25, an offset of (50, 25) becomes (1, 1), which is 45 degrees. The points
  // need not lie on the ellipse, as only their direction counts.
  o.a0 = std::atan2((s.y + 0.5 - o.cy) / ry, (s.x + 0.5 - o.cx) / rx);
  o.a1 = std::atan2((e.y + 0.5 - o.cy) / ry, (e.x + 0.5 - o.cx) / rx);
  // A plain arc has no interior; only pie and chord are filled.
  if (kind != 1) FillPath(dc, CurBrush(dc), OvalPath, &o, ALTERNATE);
  if (Pen* pen = CurPen(dc)) StrokePath(dc, pen, OvalPath, &o, kind != 1);
  return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_MOVETO, {x, y});
  // The old position is handed out before it is overwritten. It is kept in logical units and
  // converted only when a line is drawn.
  if (old) *old = dc->st.cur;
  dc->st.cur = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->st.cur;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_LINETO, {x, y});
  RecGuard g(dc);
  POINT pts[2] = {dc->st.cur, POINT{x, y}};
  DrawPolyline(dc, pts, 2);
  // The position moves even when no pen is selected and nothing was drawn.
  dc->st.cur = POINT{x, y};
  return TRUE;
}

namespace {
std::string PointBytes(const POINT* pts, size_t n) {
  // The points go out as raw POINT structures in logical coordinates, in the memory layout of this
  // platform.
  return std::string(reinterpret_cast<const char*>(pts), n * sizeof(POINT));
}
}  // namespace

BOOL Polyline(HDC hdc, const POINT* pts, int n) {
  DC* dc = GetDC(hdc);
  if (!dc || !pts || n < 2) return FALSE;
  if (Recording(dc)) Rec(dc, OP_POLYLINE, {n}, PointBytes(pts, static_cast<size_t>(n)));
  RecGuard g(dc);
  DrawPolyline(dc, pts, n);
  return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD n) {
  DC* dc = GetDC(hdc);
  if (!dc || !pts || n < 1) return FALSE;
  if (Recording(dc)) Rec(dc, OP_POLYLINETO, {static_cast<int32_t>(n)}, PointBytes(pts, n));
  RecGuard g(dc);
  // The current position becomes the first vertex, which is why a single point is enough here
  // while Polyline() needs two.
  std::vector<POINT> v{dc->st.cur};
  v.insert(v.end(), pts, pts + n);
  DrawPolyline(dc, v.data(), static_cast<int>(v.size()));
  dc->st.cur = pts[n - 1];
  return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD polys) {
  DC* dc = GetDC(hdc);
  if (!dc || !pts || !counts) return FALSE;
  size_t total = 0;
  for (DWORD i = 0; i < polys; ++i) total += counts[i];
  if (Recording(dc)) {
    // The counts come before the points, so a reader that knows polys can work out how the points
    // are divided.
    std::string bytes(reinterpret_cast<const char*>(counts), polys * sizeof(DWORD));
    bytes += PointBytes(pts, total);
    Rec(dc, OP_POLYPOLYLINE, {static_cast<int32_t>(polys)}, bytes);
  }
  RecGuard g(dc);
  size_t k = 0;
  for (DWORD i = 0; i < polys; ++i) {
    // A count below 2 draws nothing, but its points are still skipped so that the following lines
    // start in the right place. Each line begins its dash pattern anew.
    DrawPolyline(dc, pts + k, static_cast<int>(counts[i]));
    k += counts[i];
  }
  return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polys) {
  DC* dc = GetDC(hdc);
  if (!dc || !pts || !counts || polys < 1) return FALSE;
  size_t total = 0;
  for (int i = 0; i < polys; ++i) {
    // All counts are checked before anything is recorded or drawn, so one bad polygon rejects the
    // whole call without side effects.
    if (counts[i] < 2) return FALSE;
    total += static_cast<size_t>(counts[i]);
  }
  if (Recording(dc)) {
    std::string bytes(reinterpret_cast<const char*>(counts), static_cast<size_t>(polys) * sizeof(INT));
    bytes += PointBytes(pts, total);
    Rec(dc, OP_POLYPOLYGON, {polys}, bytes);
  }
  RecGuard g(dc);
  Pts p;
  for (size_t i = 0; i < total; ++i) {
    POINT d = ToDevicePt(dc, pts[i].x, pts[i].y);
    p.xy.push_back(d.x + 0.5);
    p.xy.push_back(d.y + 0.5);
  }
  // The polygons form one path, so where they overlap the DC's fill mode decides what is inside,
  // and holes are possible.
  p.counts.assign(counts, counts + polys);
  FillPath(dc, CurBrush(dc), PolyPath, &p, dc->st.polyFill);
  Outline(dc, p);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int n) {
  DC* dc = GetDC(hdc);
  if (!dc || !pts || n < 2) return FALSE;
  if (Recording(dc)) Rec(dc, OP_POLYGON, {n}, PointBytes(pts, static_cast<size_t>(n)));
  RecGuard g(dc);
  Pts p = Centres(dc, pts, n);
  FillPath(dc, CurBrush(dc), PolyPath, &p, dc->st.polyFill);
  Outline(dc, p);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_RECTANGLE, {l, t, r, b});
  RecGuard g(dc);
  RECT d = ToDeviceRect(dc, l, t, r, b);
  Pen* pen = CurPen(dc);
  Brush* brush = CurBrush(dc);
  const uint8_t rop = Rop2ToRop3(dc->st.rop2);
  if (!pen) {  // without a pen the figure is one pixel smaller
    FillDeviceRgn(dc, Rgn(RECT{d.left, d.top, d.right - 1, d.bottom - 1}), brush, rop);
    return TRUE;
  }
  if (d.right - d.left < 1 || d.bottom - d.top < 1) return TRUE;
  const int w = PenDeviceWidth(dc, pen);
  if (w <= 1) {
    // The interior leaves out the one-pixel frame, so with a mixing mode no pixel is combined with
    // both brush and pen.
    FillDeviceRgn(dc, Rgn(RECT{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}), brush, rop);
    Pts p;
    p.xy = {d.left + 0.5, d.top + 0.5, d.right - 0.5, d.top + 0.5, d.right - 0.5, d.bottom - 0.5, d.left + 0.5,
            d.bottom - 0.5};
    p.counts = {4};
    Outline(dc, p);
    return TRUE;
  }
  // An inside-frame pen is moved in by half its width: with w = 4 the centre line is 2 inside and
  // the stroke covers 0 to 4. Other pens are centred on the edge pixels, so part of the stroke
  // falls outside the rectangle.
  double inset = pen->style == PS_INSIDEFRAME ? w / 2.0 : 0.5;
  Pts p;
  p.xy = {d.left + inset, d.top + inset, d.right - inset, d.top + inset, d.right - inset, d.bottom - inset,
          d.left + inset, d.bottom - inset};
  p.counts = {4};
  FillDeviceRgn(dc, Rgn(RECT{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}), brush, rop);
  StrokePath(dc, pen, PolyPath, &p, true);
  return TRUE;
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_ROUNDRECT, {l, t, r, b, w, h});
  RecGuard g(dc);
  Oval o = MakeOval(dc, l, t, r, b);
  // w and h are full diameters of the corner ellipse, hence the halving. The cap keeps opposite
  // corners from overlapping: in a box 10 pixels wide, a w of 20 at scale 1 gives 10 and is cut to
  // 4.5.
  o.rw = std::min(std::fabs(w * ScaleX(dc)) / 2, (o.r - o.l) / 2);
  o.rh = std::min(std::fabs(h * ScaleY(dc)) / 2, (o.b - o.t) / 2);
  // Corners below half a pixel cannot be seen, so a plain rectangle is drawn. This also keeps rw
  // above zero, which OvalPath() takes as the sign of a rounded rectangle.
  if (o.rw < 0.5 || o.rh < 0.5) {
    RecGuard g2(dc);
    return Rectangle(hdc, l, t, r, b);
  }
  OvalFigure(dc, o);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_ELLIPSE, {l, t, r, b});
  RecGuard g(dc);
  Oval o = MakeOval(dc, l, t, r, b);
  OvalFigure(dc, o);
  return TRUE;
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcCommon(hdc, OP_ARC, 1, l, t, r, b, xs, ys, xe, ye);
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcCommon(hdc, OP_PIE, 2, l, t, r, b, xs, ys, xe, ye);
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ArcCommon(hdc, OP_CHORD, 3, l, t, r, b, xs, ys, xe, ye);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c) {
  DC* dc = GetDC(hdc);
  if (!dc) return CLR_INVALID;
  if (Recording(dc)) Rec(dc, OP_SETPIXEL, {x, y, static_cast<int32_t>(c)});
  POINT p = ToDevicePt(dc, x, y);
  const COLORREF rc = Resolve(dc, c);
  if (!EffectiveClip(dc).Contains(p.x, p.y)) return CLR_INVALID;
  // A temporary brush sends the pixel through the ordinary fill, so it works on raster and vector
  // targets alike. The code 0xF0 is a plain copy, so the DC's mix mode has no effect.
  Brush tmp;
  tmp.color = rc;
  FillDeviceRgn(dc, Rgn(RECT{p.x, p.y, p.x + 1, p.y + 1}), &tmp, 0xF0);
  return rc;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DC* dc = GetDC(hdc);
  if (!dc) return CLR_INVALID;
  POINT p = ToDevicePt(dc, x, y);
  int stride = 0;
  uint32_t* px = Pixels(dc, &stride);
  // The bounds must be checked before the pixel is indexed; a DC without readable pixels also ends
  // here.
  if (!px || p.x < 0 || p.y < 0 || p.x >= dc->width || p.y >= dc->height) return CLR_INVALID;
  if (dc->hasVis && !dc->vis.Contains(p.x, p.y)) return CLR_INVALID;
  return FromPixel(px[static_cast<ptrdiff_t>(p.y) * stride + p.x]);
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_PATBLT, {x, y, w, h, static_cast<int32_t>(rop)});
  // The ternary code sits in bits 16 to 23; PATCOPY, 0x00F00021, gives 0xF0.
  const uint8_t r3 = static_cast<uint8_t>((rop >> 16) & 0xFF);
  Brush* brush = GetBrush(dc->st.brush);
  Brush black;
  // The high four bits are the results for pattern 1 and the low four for pattern 0, so the
  // pattern matters only if they differ. 0x55 has 5 in both halves and ignores it; 0xF0 does not.
  const bool usesPat = ((r3 >> 4) & 0x0F) != (r3 & 0x0F);
  if (!usesPat) brush = &black;  // the pattern does not matter
  else if (!brush || brush->style == BS_NULL) return TRUE;
  FillDeviceRgn(dc, Rgn(ToDeviceRect(dc, x, y, x + w, y + h)), brush, r3);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rc, HBRUSH hbr) {
  DC* dc = GetDC(hdc);
  Brush* brush = BrushArg(hbr);
  if (!dc || !rc || !brush) return FALSE;
  if (Recording(dc)) {
    RecBrushArg(dc, brush);
    Rec(dc, OP_FILLRECT, {rc->left, rc->top, rc->right, rc->bottom});
  }
  // An empty rectangle counts as success, and by now it has been recorded.
  if (rc->right <= rc->left || rc->bottom <= rc->top) return TRUE;
  FillDeviceRgn(dc, Rgn(ToDeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom)), brush, 0xF0);
  return TRUE;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH hbr) {
  DC* dc = GetDC(hdc);
  Brush* brush = BrushArg(hbr);
  if (!dc || !rc || !brush) return FALSE;
  if (rc->right <= rc->left || rc->bottom <= rc->top) return TRUE;
  if (Recording(dc)) {
    RecBrushArg(dc, brush);
    Rec(dc, OP_FRAMERECT, {rc->left, rc->top, rc->right, rc->bottom});
  }
  RECT d = ToDeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom);
  // The frame is one device pixel thick whatever the scale, because the inset is applied after
  // conversion.
  Rgn outer(d), inner(RECT{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1});
  FillDeviceRgn(dc, Rgn::Combine(outer, inner, RGN_DIFF), brush, 0xF0);
  return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rc) {
  DC* dc = GetDC(hdc);
  if (!dc || !rc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_INVERTRECT, {rc->left, rc->top, rc->right, rc->bottom});
  Brush black;
  // 0x55 inverts the destination and ignores the pattern; the brush only gets past the null check
  // in FillDeviceRgn(). A second call restores the image.
  FillDeviceRgn(dc, Rgn(ToDeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom)), &black, 0x55);
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc) {
  DC* dc = GetDC(hdc);
  if (!dc || !rc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_FOCUSRECT, {rc->left, rc->top, rc->right, rc->bottom});
  RECT d = ToDeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom);
  if (d.right <= d.left || d.bottom <= d.top || !dc->raster) return TRUE;
  // Every other pixel of the one-pixel frame is inverted, so a second call
  // restores the image.
  Rgn frame = Rgn::Combine(Rgn(d), Rgn(RECT{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}), RGN_DIFF);
  // The pixels are written directly below instead of through Blend(), so the clip has to be
  // applied here.
  frame = Rgn::Combine(frame, EffectiveClip(dc), RGN_AND);
  int stride = 0;
  uint32_t* px = Pixels(dc, &stride);
  if (!px) return TRUE;
  for (const RECT& q : frame.Rects())
    for (int y = q.top; y < q.bottom; ++y)
      for (int x = q.left; x < q.right; ++x)
        if (((x + y) & 1) == 0) px[static_cast<ptrdiff_t>(y) * stride + x] ^= 0xFFFFFF;
  MarkDirty(dc);
  return TRUE;
}

namespace {
// The ok flag tells a bad handle from a valid but empty region, since both give an empty result.
Rgn RegionArg(DC* dc, HRGN h, bool* ok) {
  Region* g = GetRegion(h);
  *ok = g != nullptr;
  return g ? RecordedToDevice(dc, g->rgn) : Rgn();
}
std::string RgnBytes(DC* dc, const Rgn& device) {
  // RegionArg() has already converted the region to device units, so it is converted back before
  // it is stored as raw rectangles.
  Rgn r = DeviceToRecorded(dc, device);
  return std::string(reinterpret_cast<const char*>(r.Rects().data()), r.Rects().size() * sizeof(RECT));
}
}  // namespace

BOOL FillRgn(HDC hdc, HRGN h, HBRUSH hbr) {
  DC* dc = GetDC(hdc);
  Brush* brush = BrushArg(hbr);
  bool ok = false;
  if (!dc || !brush) return FALSE;
  Rgn r = RegionArg(dc, h, &ok);
  if (!ok) return FALSE;
  if (Recording(dc)) {
    RecBrushArg(dc, brush);
    Rec(dc, OP_FILLRGN, {}, RgnBytes(dc, r));
  }
  FillDeviceRgn(dc, r, brush, 0xF0);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN h) {
  DC* dc = GetDC(hdc);
  bool ok = false;
  if (!dc) return FALSE;
  Rgn r = RegionArg(dc, h, &ok);
  if (!ok) return FALSE;
  if (Recording(dc)) Rec(dc, OP_PAINTRGN, {}, RgnBytes(dc, r));
  // A null result from CurBrush() is fine here, because FillDeviceRgn() then paints nothing.
  FillDeviceRgn(dc, r, CurBrush(dc), Rop2ToRop3(dc->st.rop2));
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN h) {
  DC* dc = GetDC(hdc);
  bool ok = false;
  if (!dc) return FALSE;
  Rgn r = RegionArg(dc, h, &ok);
  if (!ok) return FALSE;
  if (Recording(dc)) Rec(dc, OP_INVERTRGN, {}, RgnBytes(dc, r));
  Brush black;
  FillDeviceRgn(dc, r, &black, 0x55);
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH hbr, int w, int hh) {
  DC* dc = GetDC(hdc);
  Brush* brush = BrushArg(hbr);
  bool ok = false;
  if (!dc || !brush) return FALSE;
  Rgn r = RegionArg(dc, h, &ok);
  if (!ok) return FALSE;
  if (Recording(dc)) {
    RecBrushArg(dc, brush);
    Rec(dc, OP_FRAMERGN, {w, hh}, RgnBytes(dc, r));
  }
  // The frame is what remains after the region is eroded by w x h.
  Rgn eroded = r;
  // A frame is at least one pixel thick in each direction, even if the width is zero or scaled
  // away.
  const int ew = std::max(1, static_cast<int>(std::lround(w * ScaleX(dc))));
  const int eh = std::max(1, static_cast<int>(std::lround(hh * ScaleY(dc))));
  // A pixel survives only if the pixels ew to either side and eh above and below are in the region
  // too. For a 10x10 square with both set to 2, the four intersections leave 2 to 8 on each axis,
  // so the frame is a ring two pixels thick.
  Rgn shifted[4] = {r, r, r, r};
  shifted[0].Offset(ew, 0);
  shifted[1].Offset(-ew, 0);
  shifted[2].Offset(0, eh);
  shifted[3].Offset(0, -eh);
  for (auto& s : shifted) eroded = Rgn::Combine(eroded, s, RGN_AND);
  FillDeviceRgn(dc, Rgn::Combine(r, eroded, RGN_DIFF), brush, 0xF0);
  return TRUE;
}
