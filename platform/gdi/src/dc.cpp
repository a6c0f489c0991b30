// Device contexts: creation, state, SaveDC/RestoreDC, mapping modes,
// origins and extents, clipping and the region calls.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "internal.h"
#include "ops.h"
#include "win/wnd.h"

namespace gdi {

// The cairo context goes first because it was created on the surface. The surface itself is
// released only when surfaceRef says this DC holds a reference to it; otherwise its lifetime
// belongs to someone else.
DC::~DC() {
  if (cr) cairo_destroy(cr);
  if (surfaceRef && surface) cairo_surface_destroy(surface);
}

// Resets the whole drawing state, then fills in the object handles, which must name real stock
// objects. Surface, size, dpi and the SaveDC stack are left alone. The clip is marked dirty
// because the reset also dropped the clip and meta regions.
void InitDC(DC* dc) {
  dc->st = DCState{};
  dc->st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->st.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  dc->st.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  dc->clipDirty = true;
}

// A cairo context is tied to the surface it was created on, so the old one is destroyed here and
// Cairo() makes a new one on demand. The previous surface is not released and surfaceRef is not
// changed; both are up to the caller. The new size bounds the effective clip, hence the dirty
// flag.
void SetSurface(DC* dc, cairo_surface_t* s, int w, int h) {
  if (dc->cr) {
    cairo_destroy(dc->cr);
    dc->cr = nullptr;
  }
  dc->surface = s;
  dc->width = w;
  dc->height = h;
  dc->clipDirty = true;
}

namespace {

// Halves go up for both signs: 2.5 gives 3 and -2.5 gives -2, where lround would give -3. Shifting
// a shape by whole pixels therefore never changes how its edges round, even across zero.
long Round(double v) { return static_cast<long>(std::floor(v + 0.5)); }

// The window extent is the number of logical units in an inch and the viewport extent the pixels
// in an inch, so their ratio is the scale. In MM_LOMETRIC at 96 dpi, 254 units cover 96 pixels.
// The y extent is negative because y grows upwards in these modes. Modes without a fixed unit
// leave the extents as they are.
void FixedExtents(DC* dc, int mode) {
  DCState& s = dc->st;
  int units = 0;
  switch (mode) {
    case MM_LOMETRIC: units = 254; break;
    case MM_HIMETRIC: units = 2540; break;
    case MM_LOENGLISH: units = 100; break;
    case MM_HIENGLISH: units = 1000; break;
    case MM_TWIPS: units = 1440; break;
    default: break;
  }
  if (mode == MM_TEXT) {
    s.winExt = SIZE{1, 1};
    s.vpExt = SIZE{1, 1};
  } else if (units) {
    s.winExt = SIZE{units, units};
    s.vpExt = SIZE{dc->dpiX, -dc->dpiY};
  }
}

// Gives both axes the same scale by shrinking the viewport extent of the axis with the larger one;
// the window extent is never touched. With a window of 100x100 and a viewport of 200x100 the
// scales are 2 and 1, so the viewport becomes 100x100.
void FixIsotropic(DCState& s) {
  if (s.mapMode != MM_ISOTROPIC || !s.winExt.cx || !s.winExt.cy) return;
  const double xs = std::fabs(static_cast<double>(s.vpExt.cx) / s.winExt.cx);
  const double ys = std::fabs(static_cast<double>(s.vpExt.cy) / s.winExt.cy);
  if (xs < ys) {
    const long v = Round(std::fabs(static_cast<double>(s.winExt.cy)) * xs);
    s.vpExt.cy = ((s.vpExt.cy < 0) != (s.winExt.cy < 0)) ? -v : v;
  } else if (ys < xs) {
    const long v = Round(std::fabs(static_cast<double>(s.winExt.cx)) * ys);
    s.vpExt.cx = ((s.vpExt.cx < 0) != (s.winExt.cx < 0)) ? -v : v;
  }
}

// Maps each edge with the same rounding, so rectangles that shared an edge before still share it
// afterwards and no gap opens between them.
Rgn MapRgn(const Rgn& r, double sx, double sy, double ox, double oy) {
  std::vector<RECT> out;
  for (const RECT& q : r.Rects()) {
    long l = Round(q.left * sx + ox), rr = Round(q.right * sx + ox);
    long t = Round(q.top * sy + oy), b = Round(q.bottom * sy + oy);
    // A negative scale turns left into right and top into bottom; the swaps restore the order.
    if (l > rr) std::swap(l, rr);
    if (t > b) std::swap(t, b);
    out.push_back(RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(rr), static_cast<LONG>(b)});
  }
  return Rgn::FromRects(std::move(out));
}

}  // namespace

// Goes from logical to viewport coordinates and then, while a metafile plays, through the playback
// scale and offset. With window origin 10, viewport origin 5 and extents 100 to 200, x = 60 gives
// 50 * 200 / 100 + 5 = 105. The result stays unrounded, and a zero window extent counts as 1 to
// avoid dividing by zero.
void ToDevice(const DC* dc, int x, int y, double* dx, double* dy) {
  const DCState& s = dc->st;
  double vx = (static_cast<double>(x) - s.winOrg.x) * s.vpExt.cx / (s.winExt.cx ? s.winExt.cx : 1) + s.vpOrg.x;
  double vy = (static_cast<double>(y) - s.winOrg.y) * s.vpExt.cy / (s.winExt.cy ? s.winExt.cy : 1) + s.vpOrg.y;
  // Playback comes last, so the mapping that the metafile's own records set up works unchanged
  // inside the picture.
  if (s.pb) {
    vx = vx * s.pbSx + s.pbOx;
    vy = vy * s.pbSy + s.pbOy;
  }
  *dx = vx;
  *dy = vy;
}

POINT ToDevicePt(const DC* dc, int x, int y) {
  double dx, dy;
  ToDevice(dc, x, y, &dx, &dy);
  return POINT{static_cast<LONG>(Round(dx)), static_cast<LONG>(Round(dy))};
}

// Converts two opposite corners and sorts them, since a negative extent, as the metric modes use
// for y, flips the rectangle.
RECT ToDeviceRect(const DC* dc, int l, int t, int r, int b) {
  POINT a = ToDevicePt(dc, l, t), c = ToDevicePt(dc, r, b);
  return RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// Undoes ToDevice in reverse order: playback first, then viewport, then window. With the numbers
// given there, 105 becomes (105 - 5) * 100 / 200 + 10 = 60. Rounding to whole logical units means
// that a round trip need not return the exact starting point.
POINT ToLogicalPt(const DC* dc, int x, int y) {
  const DCState& s = dc->st;
  double vx = x, vy = y;
  if (s.pb) {
    vx = (vx - s.pbOx) / s.pbSx;
    vy = (vy - s.pbOy) / s.pbSy;
  }
  const double lx = (vx - s.vpOrg.x) * s.winExt.cx / (s.vpExt.cx ? s.vpExt.cx : 1) + s.winOrg.x;
  const double ly = (vy - s.vpOrg.y) * s.winExt.cy / (s.vpExt.cy ? s.vpExt.cy : 1) + s.winOrg.y;
  return POINT{static_cast<LONG>(Round(lx)), static_cast<LONG>(Round(ly))};
}

// Device pixels per logical unit, for lengths rather than positions: origins play no part and the
// sign of a flipped axis is dropped.
double ScaleX(const DC* dc) {
  const DCState& s = dc->st;
  return std::fabs(static_cast<double>(s.vpExt.cx) / (s.winExt.cx ? s.winExt.cx : 1)) * (s.pb ? std::fabs(s.pbSx) : 1);
}
double ScaleY(const DC* dc) {
  const DCState& s = dc->st;
  return std::fabs(static_cast<double>(s.vpExt.cy) / (s.winExt.cy ? s.winExt.cy : 1)) * (s.pb ? std::fabs(s.pbSy) : 1);
}

// Regions that come in while a metafile plays are in the units it was recorded in; this brings
// them to device units. Outside playback the region is returned as it is.
Rgn RecordedToDevice(const DC* dc, const Rgn& r) {
  const DCState& s = dc->st;
  return s.pb ? MapRgn(r, s.pbSx, s.pbSy, s.pbOx, s.pbOy) : r;
}
// The inverse mapping: X = x * s + o solved for x is X * (1 / s) - o / s, which is again a scale
// and an offset, so MapRgn can do it.
Rgn DeviceToRecorded(const DC* dc, const Rgn& r) {
  const DCState& s = dc->st;
  return s.pb ? MapRgn(r, 1 / s.pbSx, 1 / s.pbSy, -s.pbOx / s.pbSx, -s.pbOy / s.pbSy) : r;
}

// Whatever changes the visible region, the meta region, the clip or the size must set this flag,
// or EffectiveClip keeps returning its cached region.
void Invalidate(DC* dc) { dc->clipDirty = true; }

// Intersects the DC's bounds with whichever of the visible, meta and application clip regions are
// present, all in device units. The result is cached, and the reference points into the DC, so a
// later recomputation changes what the caller sees.
const Rgn& EffectiveClip(DC* dc) {
  if (!dc->clipDirty) return dc->eff;
  Rgn r(RECT{0, 0, dc->width, dc->height});
  if (dc->hasVis) r = Rgn::Combine(r, dc->vis, RGN_AND);
  if (dc->st.hasMeta) r = Rgn::Combine(r, dc->st.meta, RGN_AND);
  if (dc->st.hasClip) r = Rgn::Combine(r, dc->st.clip, RGN_AND);
  dc->eff = std::move(r);
  dc->clipDirty = false;
  return dc->eff;
}

// Hands out the one cached context, brought back to a known state on each call, so clip, matrix or
// path from earlier drawing cannot leak into the next. A pointer from an earlier call is the same
// context and is reset too. Returns null when the DC has no surface.
cairo_t* Cairo(DC* dc) {
  if (!dc->surface) return nullptr;
  if (!dc->cr) dc->cr = cairo_create(dc->surface);
  cairo_t* cr = dc->cr;
  cairo_reset_clip(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Scale before translate: cairo then applies the origin first and the scale to the sum, so the
  // origin counts in DC units and not in surface pixels.
  if (dc->unit != 1.0) cairo_scale(cr, dc->unit, dc->unit);
  if (dc->origin.x || dc->origin.y) cairo_translate(cr, dc->origin.x, dc->origin.y);
  // Raster DCs draw without antialiasing, so edges cover whole pixels and add no blended colours.
  cairo_set_antialias(cr, dc->raster ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  const Rgn& clip = EffectiveClip(dc);
  // Clipping can be skipped only if the region is exactly the DC's area and the origin is zero.
  // With an origin the DC may cover just part of a larger surface, and drawing must not spill over
  // the rest.
  const bool full = clip.Rects().size() == 1 && clip.Rects()[0].left == 0 && clip.Rects()[0].top == 0 &&
                    clip.Rects()[0].right == dc->width && clip.Rects()[0].bottom == dc->height && !dc->origin.x &&
                    !dc->origin.y;
  if (!full) {
    for (const RECT& r : clip.Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (clip.Empty()) cairo_rectangle(cr, 0, 0, 0, 0);
    cairo_clip(cr);
  }
  return cr;
}

// Drops any path left over but keeps the context for the next Cairo() call.
void EndCairo(DC* dc) {
  if (dc->cr) cairo_new_path(dc->cr);
}

// Direct access to the DC's pixels, for raster DCs on image surfaces; otherwise null, with *stride
// left unset. The stride is in pixels, not bytes: 400 bytes give 100, and an origin of (3, 2) then
// starts 203 pixels into the data.
uint32_t* Pixels(DC* dc, int* stride) {
  if (!dc->raster || !dc->surface || cairo_surface_get_type(dc->surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  // Cairo may still hold pending drawing, which has to reach memory before the pixels are touched.
  // After writing, call MarkDirty so that cairo drops what it had cached.
  cairo_surface_flush(dc->surface);
  auto* data = cairo_image_surface_get_data(dc->surface);
  if (!data) return nullptr;
  *stride = cairo_image_surface_get_stride(dc->surface) / 4;
  return reinterpret_cast<uint32_t*>(data) + dc->origin.y * *stride + dc->origin.x;
}

void MarkDirty(DC* dc) {
  if (dc->surface) cairo_surface_mark_dirty(dc->surface);
}

}  // namespace gdi

using namespace gdi;

namespace wp {
// Makes a memory DC with its own white bitmap. Each side must be from 1 to 32767; anything else,
// or a failed bitmap, gives null with nothing left allocated.
HDC CreateCanvasDC(int width, int height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  HDC hdc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(hdc, width, height);
  if (!bm) {
    DeleteDC(hdc);
    return nullptr;
  }
  RECT r{0, 0, width, height};
  SelectObject(hdc, bm);
  FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Hands the bitmap to the DC, so FreeDC deletes both and the caller has only the DC to free.
  GetDC(hdc)->ownBitmap = bm;
  return hdc;
}
}  // namespace wp

// Takes the resolution from the reference DC if there is one; a null reference leaves the DC's
// default dpi.
HDC CreateCompatibleDC(HDC ref) {
  auto* dc = new DC;
  dc->type = DCType::Memory;
  if (DC* r = GetDC(ref)) {
    dc->dpiX = r->dpiX;
    dc->dpiY = r->dpiY;
  }
  InitDC(dc);
  // SelectObject looks the DC up by its handle, so it must be registered before the stock bitmap
  // goes in.
  Register(dc);
  SelectObject(reinterpret_cast<HDC>(dc), StockBitmap());
  return reinterpret_cast<HDC>(dc);
}

namespace gdi {
namespace {
// Atomic, so that frees on different threads are all counted.
std::atomic<long> g_mismatchedFrees{0};
}  // namespace

void CountMismatchedFree() { ++g_mismatchedFrees; }

// The order matters: special DCs are released while still intact, the bitmap forgets the DC before
// the pointer goes stale, and the handle is unregistered before the object is deleted.
BOOL FreeDC(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (dc->type == DCType::Printer || dc->type == DCType::Metafile) {
    ReleaseSpecialDC(dc);
  }
  if (Bitmap* bm = GetBitmap(dc->bitmap)) bm->selected = nullptr;
  // Copied out because the DC is gone by the time the bitmap is deleted. Deleting it last also
  // means that it is no longer selected anywhere in this DC.
  HBITMAP own = dc->ownBitmap;
  Unregister(dc);
  delete dc;
  if (own) DeleteObject(own);
  return TRUE;
}

}  // namespace gdi

namespace wp {
long MismatchedDCFrees() { return gdi::g_mismatchedFrees; }
}  // namespace wp

// One from GetDC is still freed, so that a wrong caller leaks nothing, but
// counted: tests assert the count stays 0.
BOOL DeleteDC(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (dc && dc->type == DCType::Window) CountMismatchedFree();
  return FreeDC(hdc);
}

// Returns the new depth, 1 for the first save. That number can be passed to RestoreDC to come back
// to this state.
int SaveDC(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (!dc) return 0;
  if (Recording(dc)) Rec(dc, OP_SAVEDC, {});
  dc->saved.push_back(dc->st);
  return static_cast<int>(dc->saved.size());
}

// A positive n names a saved level, a negative one counts back from the top. At depth 3, -1 is
// level 3 and -2 is level 2. Restoring level 2 drops levels 2 and 3 and leaves depth 1. Zero and
// levels out of range fail and change nothing.
BOOL RestoreDC(HDC hdc, int n) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  const int target = n < 0 ? depth + n + 1 : n;  // -1 is the last saved state
  if (target < 1 || target > depth) return FALSE;
  if (Recording(dc)) Rec(dc, OP_RESTOREDC, {n});
  // Copy first: the resize below destroys this entry along with those above it.
  dc->st = dc->saved[static_cast<size_t>(target - 1)];
  dc->saved.resize(static_cast<size_t>(target - 1));
  // Objects deleted meanwhile fall back to the defaults.
  if (!GetPen(dc->st.pen)) dc->st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  if (!GetBrush(dc->st.brush)) dc->st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  if (!GetFont(dc->st.font)) dc->st.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  if (!As<Palette>(dc->st.palette, Kind::Palette)) dc->st.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  // The restored state brings its own clip and meta regions, so the cached clip no longer applies.
  dc->clipDirty = true;
  return TRUE;
}

// The pattern of the setters below: check the handle, write a record if a metafile is being
// recorded, then swap the value and return the old one.
COLORREF SetTextColor(HDC hdc, COLORREF c) {
  DC* dc = GetDC(hdc);
  if (!dc) return CLR_INVALID;
  if (Recording(dc)) Rec(dc, OP_TEXTCOLOR, {static_cast<int32_t>(c)});
  COLORREF old = dc->st.text;
  dc->st.text = c;
  return old;
}
COLORREF GetTextColor(HDC hdc) {
  DC* dc = GetDC(hdc);
  return dc ? dc->st.text : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
  DC* dc = GetDC(hdc);
  if (!dc) return CLR_INVALID;
  if (Recording(dc)) Rec(dc, OP_BKCOLOR, {static_cast<int32_t>(c)});
  COLORREF old = dc->st.bk;
  dc->st.bk = c;
  return old;
}
COLORREF GetBkColor(HDC hdc) {
  DC* dc = GetDC(hdc);
  return dc ? dc->st.bk : CLR_INVALID;
}
int SetBkMode(HDC hdc, int mode) {
  DC* dc = GetDC(hdc);
  // Bad modes are turned away before the record is written, so they never get into a metafile.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  if (Recording(dc)) Rec(dc, OP_BKMODE, {mode});
  int old = dc->st.bkMode;
  dc->st.bkMode = mode;
  return old;
}
int GetBkMode(HDC hdc) {
  DC* dc = GetDC(hdc);
  return dc ? dc->st.bkMode : 0;
}
int SetROP2(HDC hdc, int rop2) {
  DC* dc = GetDC(hdc);
  if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  if (Recording(dc)) Rec(dc, OP_ROP2, {rop2});
  int old = dc->st.rop2;
  dc->st.rop2 = rop2;
  return old;
}
int GetROP2(HDC hdc) {
  DC* dc = GetDC(hdc);
  return dc ? dc->st.rop2 : 0;
}
UINT SetTextAlign(HDC hdc, UINT align) {
  DC* dc = GetDC(hdc);
  if (!dc) return GDI_ERROR;
  if (Recording(dc)) Rec(dc, OP_TEXTALIGN, {static_cast<int32_t>(align)});
  UINT old = dc->st.textAlign;
  dc->st.textAlign = align;
  return old;
}
UINT GetTextAlign(HDC hdc) {
  DC* dc = GetDC(hdc);
  return dc ? dc->st.textAlign : GDI_ERROR;
}
int SetStretchBltMode(HDC hdc, int mode) {
  DC* dc = GetDC(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  if (Recording(dc)) Rec(dc, OP_STRETCHMODE, {mode});
  int old = dc->st.stretchMode;
  dc->st.stretchMode = mode;
  return old;
}
int GetStretchBltMode(HDC hdc) {
  DC* dc = GetDC(hdc);
  return dc ? dc->st.stretchMode : 0;
}
int SetPolyFillMode(HDC hdc, int mode) {
  DC* dc = GetDC(hdc);
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  if (Recording(dc)) Rec(dc, OP_POLYFILL, {mode});
  int old = dc->st.polyFill;
  dc->st.polyFill = mode;
  return old;
}
int GetPolyFillMode(HDC hdc) {
  DC* dc = GetDC(hdc);
  return dc ? dc->st.polyFill : 0;
}
COLORREF SetDCBrushColor(HDC hdc, COLORREF c) {
  DC* dc = GetDC(hdc);
  if (!dc) return CLR_INVALID;
  if (Recording(dc)) Rec(dc, OP_DCBRUSH, {static_cast<int32_t>(c)});
  COLORREF old = dc->st.dcBrush;
  dc->st.dcBrush = c;
  return old;
}
COLORREF SetDCPenColor(HDC hdc, COLORREF c) {
  DC* dc = GetDC(hdc);
  if (!dc) return CLR_INVALID;
  if (Recording(dc)) Rec(dc, OP_DCPEN, {static_cast<int32_t>(c)});
  COLORREF old = dc->st.dcPen;
  dc->st.dcPen = c;
  return old;
}
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_BRUSHORG, {x, y});
  if (old) *old = dc->st.brushOrg;
  dc->st.brushOrg = POINT{x, y};
  return TRUE;
}
int SetTextCharacterExtra(HDC hdc, int extra) {
  DC* dc = GetDC(hdc);
  // Zero and negative spacings are ordinary previous values, so failure needs a value well outside
  // them.
  if (!dc) return static_cast<int>(0x80000000u);
  if (Recording(dc)) Rec(dc, OP_CHAREXTRA, {extra});
  int old = dc->st.charExtra;
  dc->st.charExtra = extra;
  return old;
}

// Fixed modes overwrite both extents, while MM_ANISOTROPIC keeps those in force. The origins stay,
// and the clip needs no update because it is stored in device units.
int SetMapMode(HDC hdc, int mode) {
  DC* dc = GetDC(hdc);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  if (Recording(dc)) Rec(dc, OP_MAPMODE, {mode});
  int old = dc->st.mapMode;
  // Entering MM_ISOTROPIC starts from the MM_LOMETRIC extents; choosing it again keeps the extents
  // the caller has set since.
  if (mode == MM_ISOTROPIC && old != MM_ISOTROPIC) FixedExtents(dc, MM_LOMETRIC);
  if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) FixedExtents(dc, mode);
  dc->st.mapMode = mode;
  return old;
}
int GetMapMode(HDC hdc) {
  DC* dc = GetDC(hdc);
  return dc ? dc->st.mapMode : 0;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_WINORG, {x, y});
  if (old) *old = dc->st.winOrg;
  dc->st.winOrg = POINT{x, y};
  return TRUE;
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->st.winOrg;
  return TRUE;
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (Recording(dc)) Rec(dc, OP_VPORG, {x, y});
  if (old) *old = dc->st.vpOrg;
  dc->st.vpOrg = POINT{x, y};
  return TRUE;
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->st.vpOrg;
  return TRUE;
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  // Going through the setter means a metafile records the resulting absolute origin, not the
  // offset.
  return SetViewportOrgEx(hdc, dc->st.vpOrg.x + dx, dc->st.vpOrg.y + dy, old);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  return SetWindowOrgEx(hdc, dc->st.winOrg.x + dx, dc->st.winOrg.y + dy, old);
}
// In the fixed modes and MM_TEXT this reports the old extent and succeeds without changing
// anything. Elsewhere a zero extent is refused, since the mapping divides by it.
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE old) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.winExt;
  if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return TRUE;
  if (cx == 0 || cy == 0) return FALSE;
  if (Recording(dc)) Rec(dc, OP_WINEXT, {cx, cy});
  dc->st.winExt = SIZE{cx, cy};
  // In MM_ISOTROPIC this may shrink the viewport extent. From 254x254 over 96x-96, a window of
  // 100x50 makes the viewport 96x-48. The size first asked for is not kept, so set the window
  // extent before the viewport extent.
  FixIsotropic(dc->st);
  return TRUE;
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->st.winExt;
  return TRUE;
}
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE old) {
  DC* dc = GetDC(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.vpExt;
  if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return TRUE;
  if (cx == 0 || cy == 0) return FALSE;
  if (Recording(dc)) Rec(dc, OP_VPEXT, {cx, cy});
  dc->st.vpExt = SIZE{cx, cy};
  FixIsotropic(dc->st);
  return TRUE;
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->st.vpExt;
  return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT pts, int n) {
  DC* dc = GetDC(hdc);
  // A null array is accepted when n is 0; the call then succeeds and does nothing.
  if (!dc || (!pts && n)) return FALSE;
  for (int i = 0; i < n; ++i) pts[i] = ToDevicePt(dc, pts[i].x, pts[i].y);
  return TRUE;
}
BOOL DPtoLP(HDC hdc, LPPOINT pts, int n) {
  DC* dc = GetDC(hdc);
  if (!dc || (!pts && n)) return FALSE;
  for (int i = 0; i < n; ++i) pts[i] = ToLogicalPt(dc, pts[i].x, pts[i].y);
  return TRUE;
}

// --- regions ---------------------------------------------------------------

namespace {
HRGN NewRegion(Rgn r) {
  auto* g = new Region;
  g->rgn = std::move(r);
  return reinterpret_cast<HRGN>(Register(g));
}
// Sorts the corners, so callers may pass them in either order.
RECT Norm(int l, int t, int r, int b) { return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)}; }

// Builds one span per pixel row, taking the ellipse's width at the row's centre. In a 4x4 box, row
// 0 has dy = -0.75 and a half-width of 1.32, so it runs from 1 to 3; row 1 has 1.94 and fills 0 to
// 4. A box without width or height gives an empty region.
Rgn Ellipse(const RECT& r) {
  std::vector<RECT> rows;
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
  if (a <= 0 || b <= 0) return Rgn();
  for (int y = r.top; y < r.bottom; ++y) {
    const double dy = (y + 0.5 - cy) / b;
    if (dy * dy > 1) continue;
    const double dx = a * std::sqrt(1 - dy * dy);
    const int x0 = static_cast<int>(std::lround(cx - dx)), x1 = static_cast<int>(std::lround(cx + dx));
    if (x1 > x0) rows.push_back(RECT{x0, y, x1, y + 1});
  }
  return Rgn::FromScanlines(rows);
}

// w and h are the full width and height of the corner ellipse, cut down to the rectangle's size;
// below 2 the corners stay square. For a 10x10 rectangle with 4x4 corners, row 0 is inset by 0.68,
// rounded to 1, and row 1 by 0.06, rounded to 0.
Rgn RoundRectRgn(const RECT& r, int w, int h) {
  w = std::min(std::abs(w), static_cast<int>(r.right - r.left));
  h = std::min(std::abs(h), static_cast<int>(r.bottom - r.top));
  if (w < 2 || h < 2) return Rgn(r);
  std::vector<RECT> rows;
  const double a = w / 2.0, b = h / 2.0;
  for (int y = r.top; y < r.bottom; ++y) {
    double inset = 0;
    const double yc = y + 0.5;
    double dy = 0;
    if (yc < r.top + b) dy = (r.top + b - yc) / b;
    else if (yc > r.bottom - b) dy = (yc - (r.bottom - b)) / b;
    if (dy > 0) inset = a - a * std::sqrt(std::max(0.0, 1 - dy * dy));
    const int i = static_cast<int>(std::lround(inset));
    if (r.right - i > r.left + i) rows.push_back(RECT{r.left + i, y, r.right - i, y + 1});
  }
  return Rgn::FromScanlines(rows);
}
}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) { return NewRegion(Rgn(Norm(l, t, r, b))); }
HRGN CreateRectRgnIndirect(const RECT* rc) { return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr; }
HRGN CreateEllipticRgn(int l, int t, int r, int b) { return NewRegion(Ellipse(Norm(l, t, r, b))); }
HRGN CreateEllipticRgnIndirect(const RECT* rc) {
  return rc ? CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) { return NewRegion(RoundRectRgn(Norm(l, t, r, b), w, h)); }

// Fewer than three points give a valid but empty region, not a null handle.
HRGN CreatePolygonRgn(const POINT* pts, int n, int mode) {
  if (!pts || n < 3) return NewRegion(Rgn());
  // Scanline fill at pixel centres with the even-odd or winding rule.
  int top = pts[0].y, bottom = pts[0].y;
  for (int i = 0; i < n; ++i) top = std::min(top, static_cast<int>(pts[i].y)), bottom = std::max(bottom, static_cast<int>(pts[i].y));
  std::vector<RECT> rows;
  for (int y = top; y < bottom; ++y) {
    const double yc = y + 0.5;
    std::vector<std::pair<double, int>> xs;
    for (int i = 0; i < n; ++i) {
      // The modulo joins the last point back to the first, so the outline is closed whether or not
      // the caller repeats the start.
      const POINT a = pts[i], b = pts[(i + 1) % n];
      // A horizontal edge cannot cross a row's centre line, and skipping it avoids a division by
      // zero below. Points have whole coordinates and centres end in .5, so a row never hits a
      // vertex exactly.
      if (a.y == b.y) continue;
      const bool up = a.y < b.y;
      const double y0 = up ? a.y : b.y, y1 = up ? b.y : a.y;
      if (yc < y0 || yc >= y1) continue;
      xs.emplace_back(a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y), up ? 1 : -1);
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
      wind += xs[k].second;
      // Two nested squares drawn in the same direction give winding counts 1, 2, 1 between their
      // crossings, so WINDING fills the inner one. The even-odd rule skips the middle span, where
      // k is 1, and leaves a hole.
      const bool inside = mode == WINDING ? wind != 0 : (k % 2) == 0;
      if (!inside) continue;
      const int x0 = static_cast<int>(std::lround(xs[k].first)), x1 = static_cast<int>(std::lround(xs[k + 1].first));
      if (x1 > x0) rows.push_back(RECT{x0, y, x1, y + 1});
    }
  }
  return NewRegion(Rgn::FromScanlines(rows));
}

BOOL SetRectRgn(HRGN h, int l, int t, int r, int b) {
  Region* g = GetRegion(h);
  if (!g) return FALSE;
  g->rgn = Rgn(Norm(l, t, r, b));
  return TRUE;
}

// The second source may be missing only for RGN_COPY. The destination must already exist, and its
// old contents are replaced.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  Region *d = GetRegion(dest), *ra = GetRegion(a), *rb = GetRegion(b);
  if (!d || !ra || (mode != RGN_COPY && !rb) || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  d->rgn = Rgn::Combine(ra->rgn, rb ? rb->rgn : Rgn(), mode);
  return d->rgn.Complexity();
}

int OffsetRgn(HRGN h, int dx, int dy) {
  Region* g = GetRegion(h);
  if (!g) return ERROR;
  g->rgn.Offset(dx, dy);
  return g->rgn.Complexity();
}

int GetRgnBox(HRGN h, LPRECT out) {
  Region* g = GetRegion(h);
  if (!g || !out) return ERROR;
  *out = g->rgn.Box();
  return g->rgn.Complexity();
}

BOOL PtInRegion(HRGN h, int x, int y) {
  Region* g = GetRegion(h);
  return g && g->rgn.Contains(x, y);
}

BOOL RectInRegion(HRGN h, const RECT* rc) {
  Region* g = GetRegion(h);
  if (!g || !rc) return FALSE;
  return g->rgn.Intersects(Norm(rc->left, rc->top, rc->right, rc->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b) {
  Region *ra = GetRegion(a), *rb = GetRegion(b);
  if (!ra || !rb) return ERROR;
  return ra->rgn == rb->rgn;
}

namespace {
// Takes a region in device units and writes it in recorded units, so that playback can scale it
// again. The leading flag tells "no clip" (0) from an empty region (1 with no rectangles), which
// hides everything.
void ClipRecord(DC* dc, uint32_t op, const Rgn* r, int mode) {
  std::string bytes;
  if (r) {
    Rgn rec = DeviceToRecorded(dc, *r);
    bytes.assign(reinterpret_cast<const char*>(rec.Rects().data()), rec.Rects().size() * sizeof(RECT));
  }
  Rec(dc, op, {r ? 1 : 0, mode}, bytes);
}
int ClipResult(DC* dc) { return EffectiveClip(dc).Complexity(); }
}  // namespace

// A null handle with RGN_COPY removes the clip. A handle that is not a region fails, so a stale
// one does not remove the clip by accident.
int ExtSelectClipRgn(HDC hdc, HRGN h, int mode) {
  DC* dc = GetDC(hdc);
  if (!dc) return ERROR;
  Region* g = GetRegion(h);
  if (!g && mode != RGN_COPY) return ERROR;
  if (h && !g) return ERROR;
  // Region coordinates are device units of the DC (recorded units while a
  // metafile plays).
  Rgn r = g ? RecordedToDevice(dc, g->rgn) : Rgn();
  if (Recording(dc)) ClipRecord(dc, OP_SELECTCLIP, g ? &r : nullptr, mode);
  DCState& s = dc->st;
  if (mode == RGN_COPY) {
    s.hasClip = g != nullptr;
    s.clip = r;
  } else {
    // No clip means no limit, so a huge rectangle stands in for it when combining. Its width,
    // 0x7FFFFFFE, still fits in a signed 32-bit integer.
    Rgn cur = s.hasClip ? s.clip : Rgn(RECT{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF});
    s.clip = Rgn::Combine(cur, r, mode);
    s.hasClip = true;
  }
  dc->clipDirty = true;
  return ClipResult(dc);
}

int SelectClipRgn(HDC hdc, HRGN h) { return ExtSelectClipRgn(hdc, h, RGN_COPY); }

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  DC* dc = GetDC(hdc);
  if (!dc) return ERROR;
  if (Recording(dc)) Rec(dc, OP_INTERSECTCLIP, {l, t, r, b});
  // The rectangle is mapped once, here; later changes of mapping mode or origin do not move the
  // clip. The record above keeps the logical coordinates, which playback maps again.
  Rgn rr(ToDeviceRect(dc, l, t, r, b));
  DCState& s = dc->st;
  s.clip = s.hasClip ? Rgn::Combine(s.clip, rr, RGN_AND) : rr;
  s.hasClip = true;
  dc->clipDirty = true;
  return ClipResult(dc);
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  DC* dc = GetDC(hdc);
  if (!dc) return ERROR;
  if (Recording(dc)) Rec(dc, OP_EXCLUDECLIP, {l, t, r, b});
  Rgn rr(ToDeviceRect(dc, l, t, r, b));
  DCState& s = dc->st;
  // Without a clip, the exclusion starts from the DC's whole area.
  Rgn cur = s.hasClip ? s.clip : Rgn(RECT{0, 0, dc->width, dc->height});
  s.clip = Rgn::Combine(cur, rr, RGN_DIFF);
  s.hasClip = true;
  dc->clipDirty = true;
  return ClipResult(dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DC* dc = GetDC(hdc);
  if (!dc) return ERROR;
  if (Recording(dc)) Rec(dc, OP_OFFSETCLIP, {dx, dy});
  if (dc->st.hasClip) {
    const int ox = static_cast<int>(std::lround(dx * ScaleX(dc))), oy = static_cast<int>(std::lround(dy * ScaleY(dc)));
    dc->st.clip.Offset(ox, oy);
  }
  dc->clipDirty = true;
  return ClipResult(dc);
}

int GetClipBox(HDC hdc, LPRECT out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out) return ERROR;
  const Rgn& eff = EffectiveClip(dc);
  RECT b = eff.Box();
  // The box is in device units and callers expect logical ones. A flipped y axis swaps top and
  // bottom, which Norm puts right.
  POINT a = ToLogicalPt(dc, b.left, b.top), c = ToLogicalPt(dc, b.right, b.bottom);
  *out = Norm(a.x, a.y, c.x, c.y);
  return eff.Complexity();
}

// Copies only the clip set by the application, in device units, without the visible or meta
// regions. Returns 1 if there is one, 0 if not, with the output region untouched, and -1 for a bad
// handle.
int GetClipRgn(HDC hdc, HRGN out) {
  DC* dc = GetDC(hdc);
  Region* g = GetRegion(out);
  if (!dc || !g) return -1;
  if (!dc->st.hasClip) return 0;
  g->rgn = dc->st.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DC* dc = GetDC(hdc);
  if (!dc) return -1;
  POINT p = ToDevicePt(dc, x, y);
  return EffectiveClip(dc).Contains(p.x, p.y);
}

BOOL RectVisible(HDC hdc, const RECT* rc) {
  DC* dc = GetDC(hdc);
  if (!dc || !rc) return FALSE;
  return EffectiveClip(dc).Intersects(ToDeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom));
}

int GetDeviceCaps(HDC hdc, int index) {
  DC* dc = GetDC(hdc);
  if (!dc) return 0;
  bool handled = false;
  // The printer code answers first. A separate flag says whether it did, because 0 is a valid
  // capability value.
  const int v = PrinterCaps(dc, index, &handled);
  if (handled) return v;
  const bool screen = dc->type != DCType::Printer;
  int w = dc->width, h = dc->height;
  // Window and memory DCs report the size of the screen, not of their own surface; metafiles keep
  // the size stored in the DC.
  if (screen && dc->type != DCType::Metafile) {
    w = GetSystemMetrics(SM_CXSCREEN);
    h = GetSystemMetrics(SM_CYSCREEN);
  }
  switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return dc->type == DCType::Metafile ? DT_METAFILE : DT_RASDISPLAY;
    // Pixels to millimetres by way of inches: 1920 pixels at 96 dpi are 508 mm.
    case HORZSIZE: return static_cast<int>(std::lround(w * 25.4 / dc->dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(h * 25.4 / dc->dpiY));
    case HORZRES: case DESKTOPHORZRES: return w;
    case VERTRES: case DESKTOPVERTRES: return h;
    // Only a DC with a monochrome bitmap selected reports 1 bit; others report 32.
    case BITSPIXEL: return dc->bitmap && GetBitmap(dc->bitmap) && GetBitmap(dc->bitmap)->bpp == 1 ? 1 : 32;
    case PLANES: return 1;
    case NUMBRUSHES: case NUMPENS: case NUMCOLORS: return -1;
    case NUMFONTS: return 4;
    case ASPECTX: case ASPECTY: return 36;
    // The diagonal of a 36x36 pixel: 36 times the square root of 2 is 50.9, rounded to 51.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case SIZEPALETTE: case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB | RC_BITMAP64;
    // A metafile answers for its reference device, a printer's page included.
    case PHYSICALWIDTH: return dc->type == DCType::Metafile ? w : 0;
    case PHYSICALHEIGHT: return dc->type == DCType::Metafile ? h : 0;
    case PHYSICALOFFSETX: case PHYSICALOFFSETY:
    case SCALINGFACTORX: case SCALINGFACTORY: return 0;
    case VREFRESH: return 60;
    default: return 0;
  }
}
