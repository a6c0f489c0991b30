// GDI objects: the handle table, stock objects, pens, brushes, fonts,
// palettes, SelectObject, DeleteObject and GetObject.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "internal.h"
#include "ops.h"

namespace gdi {
namespace {

// Creates, selects, describes and deletes the drawing objects behind GDI handles. A handle is the
// object's own address, and it is valid only while that address is in a shared table: Register
// puts it there, Lookup tests it, and Unregister takes it out before the object is deleted. One
// mutex guards the table and is not recursive, so no code may call these functions while holding
// it. SelectObject stores handles in a DC's state, or in a metafile by value, and DeleteObject
// consults that state before it frees anything.
std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}
// The set is allocated and never freed, so it is still there when destructors of other static
// objects use the table at exit.
std::unordered_set<Obj*>& Table() {
  static auto* t = new std::unordered_set<Obj*>;
  return *t;
}

Obj* MakeStock(int index);

// The first call builds all twenty entries at once, and other threads wait until that is done. An
// index out of range, or one MakeStock does not know, gives null.
Obj* Stock(int index) {
  static Obj* objs[20] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    // MakeStock registers each object and so takes the table lock. The first call to Stock must
    // therefore not come from code that holds it.
    for (int i = 0; i < 20; ++i) objs[i] = MakeStock(i);
  });
  return (index >= 0 && index < 20) ? objs[index] : nullptr;
}

Obj* StockBrush(int style, COLORREF c) {
  auto* b = new Brush;
  b->style = style;
  b->color = c;
  return b;
}
Obj* StockPen(int style, COLORREF c) {
  auto* p = new Pen;
  p->style = style;
  p->color = c;
  return p;
}
Obj* StockFont(const char* face, LONG height, BYTE pitch) {
  auto* f = new Font;
  f->lf.lfHeight = height;
  f->lf.lfWeight = FW_NORMAL;
  f->lf.lfCharSet = SHIFTJIS_CHARSET;
  f->lf.lfPitchAndFamily = pitch;
  std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

Obj* MakeStock(int i) {
  Obj* o = nullptr;
  switch (i) {
    case WHITE_BRUSH: o = StockBrush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: o = StockBrush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: o = StockBrush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: o = StockBrush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: o = StockBrush(BS_SOLID, 0); break;
    case NULL_BRUSH: o = StockBrush(BS_NULL, 0); break;
    case WHITE_PEN: o = StockPen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: o = StockPen(PS_SOLID, 0); break;
    case NULL_PEN: o = StockPen(PS_NULL, 0); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: o = StockFont("ＭＳ ゴシック", 16, FIXED_PITCH | FF_MODERN); break;
    case ANSI_VAR_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FONT: o = StockFont("ＭＳ Ｐゴシック", 16, VARIABLE_PITCH | FF_SWISS); break;
    // In GDI a negative height measures the characters and a positive one the whole cell, so -12
    // here and 16 above are not on the same scale.
    case DEFAULT_GUI_FONT: o = StockFont("ＭＳ Ｐゴシック", -12, VARIABLE_PITCH | FF_SWISS); break;
    case DEFAULT_PALETTE: {
      auto* p = new Palette;
      static const BYTE base[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                       {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                       {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                       {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                       {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
      for (auto& c : base) p->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
      o = p;
      break;
    }
    case DC_BRUSH: {
      auto* b = new Brush;
      b->dcBrush = true;
      o = b;
      break;
    }
    case DC_PEN: {
      auto* p = new Pen;
      // The flag tells this pen from an ordinary one. SelectObject records it, and playback then
      // selects the stock DC pen again.
      p->dcPen = true;
      o = p;
      break;
    }
    default: return nullptr;
  }
  // Set before Register, so the object is never reachable through the table without the flag that
  // stops DeleteObject from freeing it.
  o->stock = true;
  Register(o);
  return o;
}

// Walks the whole table under the lock and compares the handle with the current pen, brush, font,
// palette and bitmap of each DC. The cost grows with the number of live objects, and it is paid on
// each deletion that gets this far.
bool SelectedAnywhere(HGDIOBJ h) {
  std::lock_guard<std::mutex> lock(TableMutex());
  for (Obj* o : Table()) {
    if (o->kind != Kind::DC) continue;
    auto* dc = static_cast<DC*>(o);
    const DCState& s = dc->st;
    if (s.pen == h || s.brush == h || s.font == h || s.palette == h || dc->bitmap == h) return true;
  }
  return false;
}

}  // namespace

// The returned handle is the pointer itself. Registering an object twice has no effect, since the
// table is a set.
HGDIOBJ Register(Obj* o) {
  std::lock_guard<std::mutex> lock(TableMutex());
  Table().insert(o);
  return o;
}

// Only takes the address out of the table; the caller still owns the object and deletes it
// afterwards.
void Unregister(Obj* o) {
  std::lock_guard<std::mutex> lock(TableMutex());
  Table().erase(o);
}

// Looks for the address in the table before anything reads the object, so a handle that is not
// registered gives null without being dereferenced.
Obj* Lookup(HGDIOBJ h) {
  if (!h) return nullptr;
  std::lock_guard<std::mutex> lock(TableMutex());
  auto* o = static_cast<Obj*>(h);
  return Table().count(o) ? o : nullptr;
}

// Created on first use and shared by all callers. The stock flag makes DeleteObject report success
// and leave it in place.
HBITMAP StockBitmap() {
  static HBITMAP bm = [] {
    Bitmap* b = NewBitmap(1, 1, 1);
    b->stock = true;
    return reinterpret_cast<HBITMAP>(Register(b));
  }();
  return bm;
}

Brush::~Brush() {
  if (pattern) cairo_surface_destroy(pattern);
}

// The icon owns both bitmaps. They go through DeleteObject and not plain delete, so that their
// handles leave the table as well.
Icon::~Icon() {
  if (color) DeleteObject(color);
  if (mask) DeleteObject(mask);
}

// A high byte of 1 marks a palette index in the low 16 bits; otherwise the high byte is cleared
// and the rest is the colour. With the default palette, 0x01000003 gives entry 3, RGB(128, 128,
// 0). An index past the end gives black.
COLORREF Resolve(DC* dc, COLORREF c) {
  if ((c & 0xFF000000u) == 0x01000000u) {  // palette index
    auto* pal = dc ? As<Palette>(dc->st.palette, Kind::Palette) : nullptr;
    // Taken when there is no DC or its palette handle is no longer valid.
    if (!pal) pal = static_cast<Palette*>(Stock(DEFAULT_PALETTE));
    const size_t i = c & 0xFFFF;
    if (i < pal->entries.size()) return RGB(pal->entries[i].peRed, pal->entries[i].peGreen, pal->entries[i].peBlue);
    return 0;
  }
  return c & 0x00FFFFFFu;
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index) { return Stock(index); }

HPEN CreatePen(int style, int width, COLORREF color) {
  auto* p = new Pen;
  p->style = style & PS_STYLE_MASK;
  // Styles above PS_INSIDEFRAME need the extended pen, so here they become solid. A negative width
  // becomes 0.
  if (p->style > PS_INSIDEFRAME) p->style = PS_SOLID;
  p->width = std::max(0, width);
  p->color = color;
  return reinterpret_cast<HPEN>(Register(p));
}

// Only the x part of the width counts; y is ignored.
HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD styleCount, const DWORD* styles) {
  if (!lb) return nullptr;
  auto* p = new Pen;
  p->ext = true;
  p->style = static_cast<int>(style & PS_STYLE_MASK);
  p->endcap = static_cast<int>(style & PS_ENDCAP_MASK);
  p->join = static_cast<int>(style & PS_JOIN_MASK);
  p->geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  // Cosmetic pens are one pixel wide whatever width is asked for; only geometric pens keep theirs.
  p->width = p->geometric ? static_cast<int>(width) : 1;
  p->color = lb->lbStyle == BS_NULL ? 0 : lb->lbColor;
  // A null brush makes the pen invisible. This comes before the user style test, so such a pen
  // does not take a dash list.
  if (lb->lbStyle == BS_NULL) p->style = PS_NULL;
  // A user style needs 1 to 16 dash lengths, which are copied. With no list or a count outside
  // that range the pen turns solid.
  if (p->style == PS_USERSTYLE && styles && styleCount > 0 && styleCount <= 16)
    p->user.assign(styles, styles + styleCount);
  else if (p->style == PS_USERSTYLE)
    p->style = PS_SOLID;
  return reinterpret_cast<HPEN>(Register(p));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = new Brush;
  b->color = color;
  return reinterpret_cast<HBRUSH>(Register(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto* b = new Brush;
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color;
  return reinterpret_cast<HBRUSH>(Register(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  Bitmap* bm = GetBitmap(bitmap);
  if (!bm) return nullptr;
  auto* b = new Brush;
  b->style = BS_PATTERN;
  // Kept only so that GetObjectA can report it. The brush does not own the bitmap and paints from
  // its own copy, so the bitmap may be deleted first.
  b->patternSource = bitmap;
  b->patternMono = bm->bpp == 1;
  // Windows copies the bitmap: later changes do not reach the brush.
  b->pattern = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bm->width, bm->height);
  cairo_t* cr = cairo_create(b->pattern);
  cairo_set_source_surface(cr, bm->surface, 0, 0);
  // SOURCE replaces the target pixels instead of blending over the blank surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return reinterpret_cast<HBRUSH>(Register(b));
}

// lbHatch has two meanings: a hatch number for BS_HATCHED and a bitmap handle for BS_PATTERN. For
// BS_NULL the shared stock brush is returned, which the caller may still pass to DeleteObject
// without harm.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
  }
}

// The brushes are made together on the first call, with the system colours as they are then, and
// callers share them. They are marked stock, so deleting one has no effect.
HBRUSH GetSysColorBrush(int index) {
  static HBRUSH brushes[31] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    for (int i = 0; i < 31; ++i) {
      auto* b = new Brush;
      b->color = GetSysColor(i);
      b->stock = true;
      brushes[i] = reinterpret_cast<HBRUSH>(Register(b));
    }
  });
  return (index >= 0 && index < 31) ? brushes[index] : nullptr;
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  auto* f = new Font;
  f->lf = *lf;
  // The caller's array may be full to the last byte, so the end is forced before the name is used
  // as a string.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return reinterpret_cast<HFONT>(Register(f));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // The structure starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name always
  // ends in a NUL. A null face leaves it empty.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp || lp->palNumEntries == 0) return nullptr;
  auto* p = new Palette;
  // The entries are copied from the array that trails the structure, so the caller must supply
  // palNumEntries of them and may free it afterwards.
  p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return reinterpret_cast<HPALETTE>(Register(p));
}

// Both handles are checked before the state changes. The returned palette is the one to select
// back later, and while a DC holds a palette DeleteObject refuses it.
HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL) {
  DC* dc = GetDC(hdc);
  if (!dc || !As<Palette>(pal, Kind::Palette)) return nullptr;
  HPALETTE old = dc->st.palette;
  dc->st.palette = pal;
  return old;
}

UINT RealizePalette(HDC hdc) { return GetDC(hdc) ? 0 : GDI_ERROR; }

UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, PALETTEENTRY* out) {
  auto* p = As<Palette>(pal, Kind::Palette);
  if (!p) return 0;
  // A null buffer asks for the total number of entries, whatever start and count say.
  if (!out) return static_cast<UINT>(p->entries.size());
  UINT n = 0;
  // Stops at the end of the palette: with 20 entries, start 18 and count 5, two are copied and 2
  // is returned.
  for (; n < count && start + n < p->entries.size(); ++n) out[n] = p->entries[start + n];
  return n;
}

// Compares squared distances in red, green and blue. The largest possible value is 3 * 255 * 255 =
// 195075, which fits an int.
UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF c) {
  auto* p = As<Palette>(pal, Kind::Palette);
  if (!p) return CLR_INVALID;
  UINT best = 0;
  int bestD = INT32_MAX;
  for (UINT i = 0; i < p->entries.size(); ++i) {
    const int dr = p->entries[i].peRed - GetRValue(c), dg = p->entries[i].peGreen - GetGValue(c),
              db = p->entries[i].peBlue - GetBValue(c);
    const int d = dr * dr + dg * dg + db * db;
    // The strict comparison lets the lowest index win a tie. In the default palette RGB(130, 0, 0)
    // finds entry 1, at distance 4.
    if (d < bestD) bestD = d, best = i;
  }
  return best;
}

COLORREF GetNearestColor(HDC hdc, COLORREF c) {
  DC* dc = GetDC(hdc);
  // No palette search is made: a plain colour comes back as it is without its high byte, and only
  // a palette index is looked up.
  return dc ? Resolve(dc, c) : CLR_INVALID;
}

// Puts the object into the DC and returns the handle it replaces, which the caller selects back
// before deleting its own. On a recording DC, pens, brushes and fonts are stored by value, so they
// may be deleted before the metafile is played.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DC* dc = GetDC(hdc);
  Obj* o = Lookup(h);
  if (!dc || !o) return nullptr;
  HGDIOBJ old = nullptr;
  switch (o->kind) {
    case Kind::Pen: {
      if (Recording(dc)) {
        auto* p = static_cast<Pen*>(o);
        // Play reads these six ints by position. The style, end cap, join and type bits are
        // disjoint, so ExtCreatePen can take them apart again with its masks.
        Rec(dc, OP_SELECTPEN, {p->style | p->endcap | p->join | (p->geometric ? PS_GEOMETRIC : 0), p->width,
                      static_cast<int32_t>(p->color), p->dcPen ? 1 : 0, p->stock ? 1 : 0, p->ext ? 1 : 0});
      }
      old = dc->st.pen;
      dc->st.pen = static_cast<HPEN>(h);
      break;
    }
    case Kind::Brush: {
      auto* b = static_cast<Brush*>(o);
      if (Recording(dc)) {
        std::string pat;
        if (b->pattern)
          pat = PackSurface(b->pattern, 0, 0, cairo_image_surface_get_width(b->pattern),
                            cairo_image_surface_get_height(b->pattern));
        // The last int is 0 to say that playback selects this brush into the DC; 1 would make it
        // the argument of the next record only.
        Rec(dc, OP_SELECTBRUSH, {b->style, static_cast<int32_t>(b->color), b->hatch, b->dcBrush ? 1 : 0, b->patternMono ? 1 : 0, 0},
            pat);
      }
      old = dc->st.brush;
      dc->st.brush = static_cast<HBRUSH>(h);
      break;
    }
    case Kind::Font: {
      if (Recording(dc)) {
        auto* f = static_cast<Font*>(o);
        Rec(dc, OP_SELECTFONT, {}, std::string(reinterpret_cast<const char*>(&f->lf), sizeof(LOGFONTA)));
      }
      old = dc->st.font;
      dc->st.font = static_cast<HFONT>(h);
      break;
    }
    case Kind::Bitmap: {
      auto* bm = static_cast<Bitmap*>(o);
      // Bitmaps go only into memory DCs; for other types the call fails and changes nothing.
      if (dc->type != DCType::Memory) return nullptr;
      if (bm->selected && bm->selected != dc) return nullptr;  // one DC at a time
      Bitmap* prev = GetBitmap(dc->bitmap);
      old = dc->bitmap;
      // The old bitmap is released before the new one is claimed. In the other order, selecting
      // the current bitmap again would leave it marked as unselected.
      if (prev) prev->selected = nullptr;
      bm->selected = dc;
      dc->bitmap = static_cast<HBITMAP>(h);
      SetSurface(dc, bm->surface, bm->width, bm->height);
      break;
    }
    case Kind::Region: {
      // A region is not held by the DC as an object, so the result is the clip's type code cast to
      // a handle and must not be selected back.
      const int r = SelectClipRgn(hdc, static_cast<HRGN>(h));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    default: return nullptr;
  }
  return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DC* dc = GetDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_FONT: return dc->st.font;
    case OBJ_PAL: return dc->st.palette;
    case OBJ_BITMAP: return dc->bitmap;
    default: return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ h) {
  Obj* o = Lookup(h);
  // DCs and metafiles have their own release functions, which do more than free the object.
  if (!o || o->kind == Kind::DC || o->kind == Kind::Metafile) return FALSE;
  // Reports success without freeing anything, so callers may delete stock handles like any others.
  if (o->stock) return TRUE;
  if (o->kind == Kind::Bitmap && static_cast<Bitmap*>(o)->selected) return FALSE;
  if (SelectedAnywhere(h)) return FALSE;  // Windows refuses to delete what a DC still uses
  // Out of the table first, so that Lookup cannot return the object while it is being destroyed.
  Unregister(o);
  delete o;
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ h) {
  Obj* o = Lookup(h);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Pen: return static_cast<Pen*>(o)->ext ? OBJ_EXTPEN : OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Metafile: return OBJ_ENHMETAFILE;
    case Kind::DC: {
      auto* dc = static_cast<DC*>(o);
      // Printer and window DCs alike report the plain type; only memory and metafile DCs are told
      // apart.
      return dc->type == DCType::Memory ? OBJ_MEMDC : dc->type == DCType::Metafile ? OBJ_ENHMETADC : OBJ_DC;
    }
    default: return 0;
  }
}

int GetObjectA(HGDIOBJ h, int size, LPVOID out) {
  Obj* o = Lookup(h);
  if (!o) return 0;
  // A null buffer gives the full size, and a short one gets as many bytes as fit. For a 60-byte
  // LOGFONTA and a size of 28, 28 bytes are copied and 28 is returned. A size of zero or less
  // copies nothing.
  auto copy = [&](const void* src, int n) {
    if (!out) return n;
    const int m = std::min(size, n);
    if (m <= 0) return 0;
    std::memcpy(out, src, static_cast<size_t>(m));
    return m;
  };
  switch (o->kind) {
    case Kind::Pen: {
      auto* p = static_cast<Pen*>(o);
      if (p->ext) {
        EXTLOGPEN e{};
        e.elpPenStyle = static_cast<DWORD>(p->style | p->endcap | p->join | (p->geometric ? PS_GEOMETRIC : 0));
        e.elpWidth = static_cast<DWORD>(p->width);
        e.elpBrushStyle = p->style == PS_NULL ? BS_NULL : BS_SOLID;
        e.elpColor = p->color;
        return copy(&e, sizeof e);
      }
      LOGPEN lp{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color};
      return copy(&lp, sizeof lp);
    }
    case Kind::Brush: {
      auto* b = static_cast<Brush*>(o);
      // The same field carries the bitmap handle for pattern brushes and the hatch number for
      // others, mirroring CreateBrushIndirect.
      LOGBRUSH lb{static_cast<UINT>(b->style), b->color,
                  b->style == BS_PATTERN ? reinterpret_cast<ULONG_PTR>(b->patternSource) : static_cast<ULONG_PTR>(b->hatch)};
      return copy(&lb, sizeof lb);
    }
    case Kind::Font: return copy(&static_cast<Font*>(o)->lf, sizeof(LOGFONTA));
    case Kind::Palette: {
      // For a palette the answer is just the number of entries as a WORD; GetPaletteEntries gives
      // the colours.
      const WORD n = static_cast<WORD>(static_cast<Palette*>(o)->entries.size());
      return copy(&n, sizeof n);
    }
    case Kind::Bitmap: {
      auto* b = static_cast<Bitmap*>(o);
      BITMAP bm{};
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      bm.bmPlanes = 1;
      // A DIB's own depth takes priority over the bitmap's bpp when it is set.
      bm.bmBitsPixel = static_cast<WORD>(b->dibBits ? b->dibBits : b->bpp);
      // Rows are rounded up to whole 16-bit words. A width of 17 at 1 bit gives 32 / 16 * 2 = 4
      // bytes, and 3 pixels at 24 bits give 87 / 16 * 2 = 10.
      bm.bmWidthBytes = ((b->width * bm.bmBitsPixel + 15) / 16) * 2;
      return copy(&bm, sizeof bm);
    }
    default: return 0;
  }
}

BOOL GdiFlush() { return TRUE; }
