// Metafiles: a metafile DC records our drawing calls as they arrive and
// replays them onto any DC, scaled from the recorded frame to the target
// rectangle. Stored under the .emf name in our own format: a header and
// records {op, ints, bytes}; nothing outside the system reads them.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "internal.h"
#include "ops.h"
#include "win/dataroot.h"
#include "win/privatefile.h"

namespace gdi {

// Drawing calls are kept as a list of records and later turned back into the same calls on a
// target DC. Rec appends to the Metafile held by a recording DC, CloseEnhMetaFile turns that list
// into a handle, and PlayEnhMetaFile sets up a scaled default state and feeds the records one by
// one to Play. Serialise and Parse mirror each other and must change together, since disk files,
// memory bits and nested metafiles all pass through them. Record order matters, because
// selections, colours and clips apply to the records that follow.
cairo_surface_t* UnpackSurface(const std::string& b);

// A nonzero recDepth mutes the recorder while it stays attached, so calls made inside another
// recorded operation are not stored a second time.
bool Recording(DC* dc) { return dc && dc->rec && dc->recDepth == 0; }

// Does nothing on a DC that is not recording, so callers need no test of their own unless building
// the arguments is costly. The meaning of each int is fixed by its position and must match what
// Play reads for the same op.
void Rec(DC* dc, uint32_t op, std::initializer_list<int32_t> ints, std::string bytes) {
  if (!Recording(dc)) return;
  Record r;
  r.op = op;
  r.ints.assign(ints.begin(), ints.end());
  r.bytes = std::move(bytes);
  dc->rec->mf->records.push_back(std::move(r));
}

namespace {

// All eight bytes take part in the comparison in Parse, the closing NUL included. A change of
// layout needs a different value here, or old data would be read with the new layout.
const char kMagic[8] = {'W', 'M', 'E', 'M', 'F', '0', '1', '\0'};

// Copies the value in the machine's own byte order. Reader::Get32 does the same, so data moves
// only between machines of equal byte order.
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }

// Layout: magic, twelve 32-bit header values, description length and bytes, record count, then per
// record op, int count, byte count, ints, bytes. With no description and no records that is 8 + 48
// + 4 + 4 = 64 bytes; one record with two ints and no bytes adds 12 + 8 = 20.
std::string Serialise(const Metafile& m) {
  std::string s(kMagic, 8);
  for (LONG v : {m.frame.left, m.frame.top, m.frame.right, m.frame.bottom, m.frameDev.left, m.frameDev.top,
                 m.frameDev.right, m.frameDev.bottom, m.refPixels.cx, m.refPixels.cy, m.refMm.cx, m.refMm.cy})
    Put32(s, static_cast<uint32_t>(v));
  Put32(s, static_cast<uint32_t>(m.description.size()));
  s += m.description;
  Put32(s, static_cast<uint32_t>(m.records.size()));
  for (const Record& r : m.records) {
    Put32(s, r.op);
    Put32(s, static_cast<uint32_t>(r.ints.size()));
    Put32(s, static_cast<uint32_t>(r.bytes.size()));
    for (int32_t v : r.ints) Put32(s, static_cast<uint32_t>(v));
    s += r.bytes;
  }
  return s;
}

// A cursor over memory it does not own, so the source string must outlive it. p and left move
// together, and a read that does not fit returns false and moves neither.
struct Reader {
  const char* p;
  size_t left;
  bool Get32(uint32_t* v) {
    if (left < 4) return false;
    std::memcpy(v, p, 4);
    p += 4;
    left -= 4;
    return true;
  }
  bool Bytes(size_t n, std::string* out) {
    if (n > left) return false;
    out->assign(p, n);
    p += n;
    left -= n;
    return true;
  }
};

// Stops at the first thing that does not fit and may leave *m half filled, so callers pass a fresh
// Metafile and drop it on failure.
bool Parse(const std::string& data, Metafile* m) {
  if (data.size() < 8 || std::memcmp(data.data(), kMagic, 8) != 0) return false;
  Reader r{data.data() + 8, data.size() - 8};
  uint32_t v[12];
  // The twelve values come in the order Serialise writes them: frame, frameDev, refPixels, refMm.
  for (auto& x : v)
    if (!r.Get32(&x)) return false;
  auto L = [](uint32_t x) { return static_cast<LONG>(x); };
  m->frame = RECT{L(v[0]), L(v[1]), L(v[2]), L(v[3])};
  m->frameDev = RECT{L(v[4]), L(v[5]), L(v[6]), L(v[7])};
  m->refPixels = SIZE{L(v[8]), L(v[9])};
  m->refMm = SIZE{L(v[10]), L(v[11])};
  uint32_t n;
  if (!r.Get32(&n) || !r.Bytes(n, &m->description)) return false;
  if (!r.Get32(&n)) return false;
  // The count n is not used to reserve memory. A count that is too large ends at a failed Get32,
  // as each record needs at least 12 bytes.
  for (uint32_t i = 0; i < n; ++i) {
    Record rec;
    uint32_t ni, nb;
    if (!r.Get32(&rec.op) || !r.Get32(&ni) || !r.Get32(&nb)) return false;
    // Checked before the resize, so a false count cannot ask for more memory than the data could
    // fill. With 10 bytes left, 10 / 4 = 2 ints fit and a count of 3 is refused.
    if (ni > r.left / 4) return false;
    rec.ints.resize(ni);
    for (auto& x : rec.ints) {
      uint32_t u;
      if (!r.Get32(&u)) return false;
      x = static_cast<int32_t>(u);
    }
    if (!r.Bytes(nb, &rec.bytes)) return false;
    m->records.push_back(std::move(rec));
  }
  // Bytes left over after the last record also make the data invalid.
  return r.left == 0;
}

// Through the private writer: page images hold what the pages show.
bool WriteFileAtomic(const std::string& path, const std::string& data) { return wp::WritePrivateFile(path, data); }

// The handle gets its own heap copy, so the caller's shared_ptr may go away and later changes
// through it do not reach the handle. DeleteEnhMetaFile frees the copy.
HENHMETAFILE Handle(std::shared_ptr<Metafile> m) {
  auto* h = new Metafile(*m);
  return reinterpret_cast<HENHMETAFILE>(Register(h));
}

Metafile* GetMf(HENHMETAFILE h) { return As<Metafile>(h, Kind::Metafile); }

// Copies n items out of b starting at offset, or returns false and leaves *out alone when they do
// not fit. Copying, rather than casting the pointer, matters because the offset need not be
// aligned for T.
template <class T>
bool Items(const std::string& b, size_t n, std::vector<T>* out, size_t offset = 0) {
  // The offset test comes first so that the unsigned subtraction cannot wrap, and dividing avoids
  // the overflow that n * sizeof(T) could have. With 20 bytes, offset 4 and 8-byte items, 16 / 8 =
  // 2 items fit.
  if (offset > b.size() || (b.size() - offset) / sizeof(T) < n) return false;
  out->resize(n);
  if (n) std::memcpy(out->data(), b.data() + offset, n * sizeof(T));
  return true;
}

// The number of rectangles comes from the byte length alone; a remainder shorter than one RECT is
// ignored by the division.
Rgn RgnFrom(const std::string& b) {
  std::vector<RECT> rects;
  Items(b, b.size() / sizeof(RECT), &rects);
  return Rgn::FromRects(rects);
}

// Replays one record; temporary objects go to `made`.
void Play(HDC hdc, DC* dc, const Record& r, std::vector<HGDIOBJ>& made, Brush*& argBrush, std::unique_ptr<Brush>& argHold) {
  const auto& a = r.ints;
  // Every index into a must be covered by a need() test first, as neither rect() nor the cases
  // check again. A record with too few ints is skipped and playback goes on.
  auto need = [&](size_t n) { return a.size() >= n; };
  auto rect = [&](size_t i) { return RECT{a[i], a[i + 1], a[i + 2], a[i + 3]}; };
  switch (r.op) {
    case OP_SAVEDC: SaveDC(hdc); break;
    case OP_RESTOREDC:
      if (need(1)) RestoreDC(hdc, a[0]);
      break;
    case OP_TEXTCOLOR: if (need(1)) SetTextColor(hdc, static_cast<COLORREF>(a[0])); break;
    case OP_BKCOLOR: if (need(1)) SetBkColor(hdc, static_cast<COLORREF>(a[0])); break;
    case OP_BKMODE: if (need(1)) SetBkMode(hdc, a[0]); break;
    case OP_ROP2: if (need(1)) SetROP2(hdc, a[0]); break;
    case OP_TEXTALIGN: if (need(1)) SetTextAlign(hdc, static_cast<UINT>(a[0])); break;
    case OP_STRETCHMODE: if (need(1)) SetStretchBltMode(hdc, a[0]); break;
    case OP_POLYFILL: if (need(1)) SetPolyFillMode(hdc, a[0]); break;
    case OP_DCBRUSH: if (need(1)) SetDCBrushColor(hdc, static_cast<COLORREF>(a[0])); break;
    case OP_DCPEN: if (need(1)) SetDCPenColor(hdc, static_cast<COLORREF>(a[0])); break;
    case OP_BRUSHORG: if (need(2)) SetBrushOrgEx(hdc, a[0], a[1], nullptr); break;
    case OP_CHAREXTRA: if (need(1)) SetTextCharacterExtra(hdc, a[0]); break;
    case OP_MAPMODE: if (need(1)) SetMapMode(hdc, a[0]); break;
    case OP_WINORG: if (need(2)) SetWindowOrgEx(hdc, a[0], a[1], nullptr); break;
    case OP_VPORG: if (need(2)) SetViewportOrgEx(hdc, a[0], a[1], nullptr); break;
    case OP_WINEXT: if (need(2)) SetWindowExtEx(hdc, a[0], a[1], nullptr); break;
    case OP_VPEXT: if (need(2)) SetViewportExtEx(hdc, a[0], a[1], nullptr); break;
    case OP_SELECTCLIP:
      if (need(2)) {
        // A zero first int stands for a null region, which removes the clip; the mode in a[1] then
        // plays no part.
        if (!a[0]) {
          ExtSelectClipRgn(hdc, nullptr, RGN_COPY);
        } else {
          // The empty region only serves to obtain a registered handle; its contents are replaced
          // on the next line. SelectedAnywhere does not look at regions, so the DeleteObject below
          // is not refused.
          HRGN h = CreateRectRgn(0, 0, 0, 0);
          GetRegion(h)->rgn = RgnFrom(r.bytes);
          ExtSelectClipRgn(hdc, h, a[1]);
          DeleteObject(h);
        }
      }
      break;
    case OP_INTERSECTCLIP: if (need(4)) IntersectClipRect(hdc, a[0], a[1], a[2], a[3]); break;
    case OP_EXCLUDECLIP: if (need(4)) ExcludeClipRect(hdc, a[0], a[1], a[2], a[3]); break;
    case OP_OFFSETCLIP: if (need(2)) OffsetClipRgn(hdc, a[0], a[1]); break;
    case OP_MOVETO: if (need(2)) MoveToEx(hdc, a[0], a[1], nullptr); break;
    case OP_LINETO: if (need(2)) LineTo(hdc, a[0], a[1]); break;
    case OP_POLYLINE:
    case OP_POLYGON:
    case OP_POLYLINETO: {
      std::vector<POINT> pts;
      // A negative count has to be refused before the cast, which would turn it into a huge
      // size_t.
      if (!need(1) || a[0] < 0 || !Items(r.bytes, static_cast<size_t>(a[0]), &pts)) break;
      if (r.op == OP_POLYLINE) Polyline(hdc, pts.data(), a[0]);
      else if (r.op == OP_POLYGON) Polygon(hdc, pts.data(), a[0]);
      else PolylineTo(hdc, pts.data(), static_cast<DWORD>(a[0]));
      break;
    }
    case OP_POLYPOLYGON:
    case OP_POLYPOLYLINE: {
      // At least one figure is needed, and the upper limit bounds the work one record can cause.
      if (!need(1) || a[0] < 1 || a[0] > 100000) break;
      std::vector<int32_t> counts;
      if (!Items(r.bytes, static_cast<size_t>(a[0]), &counts)) break;
      size_t total = 0;
      bool bad = false;
      for (int32_t c : counts) {
        if (c < 0) bad = true;
        // Negative counts add nothing to the total, but they set bad, so the whole record is
        // dropped rather than drawn in part.
        total += static_cast<size_t>(std::max(0, c));
      }
      std::vector<POINT> pts;
      // The points follow directly after the 4-byte counts. For counts {3, 4} the points start at
      // byte 8 and there must be 7 of them.
      if (bad || !Items(r.bytes, total, &pts, counts.size() * 4)) break;
      if (r.op == OP_POLYPOLYGON) PolyPolygon(hdc, pts.data(), counts.data(), a[0]);
      else PolyPolyline(hdc, pts.data(), reinterpret_cast<const DWORD*>(counts.data()), static_cast<DWORD>(a[0]));
      break;
    }
    case OP_RECTANGLE: if (need(4)) Rectangle(hdc, a[0], a[1], a[2], a[3]); break;
    case OP_ROUNDRECT: if (need(6)) RoundRect(hdc, a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case OP_ELLIPSE: if (need(4)) Ellipse(hdc, a[0], a[1], a[2], a[3]); break;
    case OP_ARC: if (need(8)) Arc(hdc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case OP_PIE: if (need(8)) Pie(hdc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case OP_CHORD: if (need(8)) Chord(hdc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case OP_SETPIXEL: if (need(3)) SetPixel(hdc, a[0], a[1], static_cast<COLORREF>(a[2])); break;
    case OP_PATBLT: if (need(5)) PatBlt(hdc, a[0], a[1], a[2], a[3], static_cast<DWORD>(a[4])); break;
    case OP_FILLRECT:
    case OP_FRAMERECT:
      // The brush is not part of this record: it comes from an OP_SELECTBRUSH just before it with
      // a[5] set. Without one nothing is drawn.
      if (need(4) && argBrush) {
        RECT rc = rect(0);
        HBRUSH hb = reinterpret_cast<HBRUSH>(argBrush);
        if (r.op == OP_FILLRECT) FillRect(hdc, &rc, hb);
        else FrameRect(hdc, &rc, hb);
      }
      break;
    case OP_INVERTRECT: if (need(4)) { RECT rc = rect(0); InvertRect(hdc, &rc); } break;
    case OP_FOCUSRECT: if (need(4)) { RECT rc = rect(0); DrawFocusRect(hdc, &rc); } break;
    case OP_DRAWEDGE: if (need(6)) { RECT rc = rect(0); DrawEdge(hdc, &rc, static_cast<UINT>(a[4]), static_cast<UINT>(a[5])); } break;
    case OP_FRAMECONTROL: if (need(6)) { RECT rc = rect(0); DrawFrameControl(hdc, &rc, static_cast<UINT>(a[4]), static_cast<UINT>(a[5])); } break;
    case OP_FILLRGN:
    case OP_PAINTRGN:
    case OP_INVERTRGN:
    case OP_FRAMERGN: {
      // All four ops carry their region as rectangles in the bytes, so the temporary handle is
      // made once here and deleted whichever branch runs, even if none does.
      HRGN h = CreateRectRgn(0, 0, 0, 0);
      GetRegion(h)->rgn = RgnFrom(r.bytes);
      HBRUSH hb = reinterpret_cast<HBRUSH>(argBrush);
      if (r.op == OP_FILLRGN && argBrush) FillRgn(hdc, h, hb);
      else if (r.op == OP_PAINTRGN) PaintRgn(hdc, h);
      else if (r.op == OP_INVERTRGN) InvertRgn(hdc, h);
      else if (r.op == OP_FRAMERGN && argBrush && need(2)) FrameRgn(hdc, h, hb, a[0], a[1]);
      DeleteObject(h);
      break;
    }
    case OP_TEXTOUT:
      if (need(2)) TextOutA(hdc, a[0], a[1], r.bytes.data(), static_cast<int>(r.bytes.size()));
      break;
    case OP_EXTTEXTOUT: {
      if (!need(10) || a[8] < 0) break;
      // The text comes first in the bytes and n INT advances follow when a[9] is set. For n = 3
      // with 4-byte INTs the text is bytes 0 to 2 and the advances are bytes 3 to 14.
      const size_t n = static_cast<size_t>(a[8]);
      if (r.bytes.size() < n) break;
      std::vector<INT> dx;
      if (a[9] && !Items(r.bytes, n, &dx, n)) break;
      RECT rc = rect(4);
      ExtTextOutA(hdc, a[0], a[1], static_cast<UINT>(a[2]), a[3] ? &rc : nullptr, r.bytes.data(),
                  static_cast<UINT>(n), a[9] ? dx.data() : nullptr);
      break;
    }
    case OP_DRAWTEXT:
      if (need(5)) {
        // DrawTextA may write to its rectangle, as it does with DT_CALCRECT, so it gets a local
        // copy and the record stays unchanged for the next playback.
        RECT rc = rect(0);
        DrawTextA(hdc, r.bytes.data(), static_cast<int>(r.bytes.size()), &rc, static_cast<UINT>(a[4]));
      }
      break;
    case OP_BLT: {
      if (!need(9)) break;
      cairo_surface_t* s = UnpackSurface(r.bytes);
      if (!s) break;
      const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
      // BlitSurface is given device pixels, so the recorded origin and size are first turned into
      // two corners and mapped through the DC.
      RECT d = ToDeviceRect(dc, a[0], a[1], a[0] + a[2], a[1] + a[3]);
      // a[7] and a[8] ask for mirroring: the source then starts at its last column or row and runs
      // backwards. For sw = 10 that is start 9 and width -10 instead of 0 and 10.
      BlitSurface(dc, d, s, a[7] ? sw - 1 : 0, a[8] ? sh - 1 : 0, a[7] ? -sw : sw, a[8] ? -sh : sh,
                  static_cast<DWORD>(a[4]), a[5] != 0, static_cast<COLORREF>(a[6]));
      cairo_surface_destroy(s);
      break;
    }
    case OP_PLAYMETA: {
      // A crafted file cannot nest without end.
      static thread_local int depth = 0;
      // Up to 16 levels may be open on a thread; a deeper record is skipped without failing the
      // playback around it.
      if (!need(4) || depth >= 16) break;
      // The destructor lowers the count on each way out of the case, including the break when
      // parsing fails.
      struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
      } nested;
      auto inner = std::make_shared<Metafile>();
      if (!Parse(r.bytes, inner.get())) break;
      HENHMETAFILE h = Handle(inner);
      RECT rc = rect(0);
      // The nested call saves the DC's state and puts it back, so the records after this one go on
      // in the state they had before.
      PlayEnhMetaFile(hdc, h, &rc);
      DeleteEnhMetaFile(h);
      break;
    }
    case OP_SELECTPEN: {
      if (!need(6)) break;
      HGDIOBJ h;
      // The stock DC pen is taken instead of a copy, so that OP_DCPEN records keep changing the
      // colour of the pen that is selected.
      if (a[3]) h = GetStockObject(DC_PEN);
      else if (a[5]) {
        LOGBRUSH lb{BS_SOLID, static_cast<COLORREF>(a[2]), 0};
        h = ExtCreatePen(static_cast<DWORD>(a[0]), static_cast<DWORD>(a[1]), &lb, 0, nullptr);
      } else {
        h = CreatePen(a[0] & PS_STYLE_MASK, a[1], static_cast<COLORREF>(a[2]));
      }
      if (h && !a[3]) made.push_back(h);
      SelectObject(hdc, h);
      break;
    }
    case OP_SELECTBRUSH: {
      if (!need(6)) break;
      std::unique_ptr<Brush> b = std::make_unique<Brush>();
      b->style = a[0];
      b->color = static_cast<COLORREF>(a[1]);
      b->hatch = a[2];
      b->dcBrush = a[3] != 0;
      b->patternMono = a[4] != 0;
      if (b->style == BS_PATTERN) {
        // The new brush takes over the surface, and ~Brush destroys it. If unpacking fails, the
        // brush falls back to solid in its recorded colour.
        b->pattern = UnpackSurface(r.bytes);
        if (!b->pattern) b->style = BS_SOLID;
      }
      if (a[5]) {  // the brush argument of the next record
        argHold = std::move(b);
        // An argument brush is kept aside and not selected, so the DC's current brush stays as it
        // was for later shapes.
        argBrush = argHold.get();
        Register(argBrush);
        made.push_back(argBrush);
        // From here the made list and the handle table are responsible for the brush. Without the
        // release, argHold would delete it a second time.
        argHold.release();
      } else {
        Brush* raw = b.release();
        Register(raw);
        made.push_back(raw);
        SelectObject(hdc, raw);
      }
      break;
    }
    case OP_SELECTFONT: {
      // The bytes are a raw LOGFONTA, so any other length means a different layout and the record
      // is skipped.
      if (r.bytes.size() != sizeof(LOGFONTA)) break;
      LOGFONTA lf;
      std::memcpy(&lf, r.bytes.data(), sizeof lf);
      HFONT f = CreateFontIndirectA(&lf);
      made.push_back(f);
      SelectObject(hdc, f);
      break;
    }
    default: break;  // newer records are skipped
  }
}

}  // namespace

void ReleaseMetafileDC(DC* dc) { dc->rec.reset(); }

}  // namespace gdi

using namespace gdi;

// Returns a DC that records. The reference DC only supplies resolution and size; without one the
// size is 1024 by 768 at the DC's default dpi. The DC ends with CloseEnhMetaFile, which yields the
// metafile.
HDC CreateEnhMetaFileA(HDC ref, LPCSTR file, const RECT* frame, LPCSTR description) {
  DC* r = GetDC(ref);
  auto* dc = new DC;
  dc->type = DCType::Metafile;
  dc->raster = true;
  int refW = 1024, refH = 768;
  if (r) {
    dc->dpiX = r->dpiX;
    dc->dpiY = r->dpiY;
    refW = r->type == DCType::Printer ? GetDeviceCaps(ref, HORZRES) : r->width;
    refH = r->type == DCType::Printer ? GetDeviceCaps(ref, VERTRES) : r->height;
  }
  auto mf = std::make_shared<Metafile>();
  mf->refPixels = SIZE{refW, refH};
  // At 96 dpi, 1024 pixels give 1024 * 25.4 / 96 = 270.9, stored as 271 mm.
  mf->refMm = SIZE{static_cast<LONG>(std::lround(refW * 25.4 / dc->dpiX)), static_cast<LONG>(std::lround(refH * 25.4 / dc->dpiY))};
  if (frame) {
    mf->frame = *frame;
  } else {
    // The frame is in hundredths of a millimetre, hence 2540 to the inch. At 96 dpi, 1024 pixels
    // become 27093.
    mf->frame = RECT{0, 0, static_cast<LONG>(std::lround(refW * 2540.0 / dc->dpiX)),
                     static_cast<LONG>(std::lround(refH * 2540.0 / dc->dpiY))};
  }
  // The way back from hundredths of a millimetre to pixels: 27093 * 96 / 2540 = 1023.99, which
  // rounds to 1024. Truncating would lose a pixel here.
  auto dev = [&](LONG v, int dpi) { return static_cast<LONG>(std::lround(v * dpi / 2540.0)); };
  mf->frameDev = RECT{dev(mf->frame.left, dc->dpiX), dev(mf->frame.top, dc->dpiY), dev(mf->frame.right, dc->dpiX),
                      dev(mf->frame.bottom, dc->dpiY)};
  if (description) {
    // "app\0title\0\0"
    const char* p = description;
    while (*p || *(p + 1)) ++p;
    // The loop needs a description that ends in two NULs. It stops on the first of them, and the +
    // 1 keeps that one, so "app\0title\0\0" is stored as 10 bytes.
    mf->description.assign(description, static_cast<size_t>(p - description + 1));
  }
  dc->rec = std::make_unique<Recorder>();
  dc->rec->mf = mf;
  // A path left empty makes CloseEnhMetaFile keep the result in memory only.
  if (file) dc->rec->file = HostPath(file);
  // Drawing also reaches a one-pixel surface, so the DC's state answers
  // questions (text extents, positions) as a real one would.
  Bitmap* scratch = NewBitmap(1, 1, 32);
  dc->ownBitmap = reinterpret_cast<HBITMAP>(Register(scratch));
  InitDC(dc);
  Register(dc);
  SetSurface(dc, scratch->surface, refW, refH);
  dc->hasVis = true;
  dc->vis = Rgn();  // nothing visible: recording only
  return reinterpret_cast<HDC>(dc);
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (!dc || dc->type != DCType::Metafile || !dc->rec) return nullptr;
  // The shared_ptr and the path are copied first, because resetting the recorder on the next lines
  // destroys its members. The DC is gone afterwards even when writing the file fails and null is
  // returned.
  auto mf = dc->rec->mf;
  const std::string file = dc->rec->file;
  dc->rec.reset();
  DeleteDC(hdc);
  if (!file.empty() && !WriteFileAtomic(file, Serialise(*mf))) return nullptr;
  return Handle(mf);
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE h, const RECT* rc) {
  DC* dc = GetDC(hdc);
  Metafile* m = GetMf(h);
  if (!dc || !m || !rc) return FALSE;
  RECT d = ToDeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom);
  const RECT& f = m->frameDev;
  const double fw = f.right - f.left, fh = f.bottom - f.top;
  // An empty or reversed frame has no usable scale, and the divisions below need nonzero sizes.
  if (fw <= 0 || fh <= 0) return FALSE;
  // Into a recording it goes as one record, played later under the
  // recording's own mapping; the records below reach only the scratch surface.
  const bool recorded = Recording(dc);
  if (recorded) Rec(dc, OP_PLAYMETA, {rc->left, rc->top, rc->right, rc->bottom}, Serialise(*m));
  RecGuard quiet(recorded ? dc : nullptr);
  // The outer state stays; the records start from a default state whose
  // device maps onto the target rectangle, clipped to what was visible.
  const DCState outer = dc->st;
  // Must be read before the state is reset below, since that drops the clip. It then becomes the
  // meta region, which keeps the records inside what the caller could draw on.
  const Rgn visible = EffectiveClip(dc);
  // For a frame of 0..200 by 0..100 played into 100,50..500,250, both scales are 2 and the offsets
  // are 100 and 50, so recorded point 10,10 lands on 120,70.
  const double sx = (d.right - d.left) / fw, sy = (d.bottom - d.top) / fh;
  const double ox = d.left - f.left * sx, oy = d.top - f.top * sy;
  const auto savedDepth = dc->saved.size();
  dc->st.mapMode = MM_TEXT;
  dc->st.winOrg = dc->st.vpOrg = POINT{0, 0};
  dc->st.winExt = dc->st.vpExt = SIZE{1, 1};
  dc->st.textAlign = 0;
  dc->st.hasClip = false;
  dc->st.hasMeta = true;
  dc->st.meta = visible;
  // d is already in device pixels (an outer playback's transform included),
  // so the inner records map straight onto it.
  dc->st.pbSx = sx, dc->st.pbSy = sy, dc->st.pbOx = ox, dc->st.pbOy = oy;
  // Stays false when the mapping changes nothing, that is for scale 1 and offset 0 on both axes.
  dc->st.pb = !(sx == 1 && sy == 1 && ox == 0 && oy == 0);
  dc->clipDirty = true;
  std::vector<HGDIOBJ> made;
  Brush* argBrush = nullptr;
  std::unique_ptr<Brush> argHold;
  // Recording this playback into another metafile records its records.
  for (const Record& r : m->records) {
    Brush* before = argBrush;
    Play(hdc, dc, r, made, argBrush, argHold);
    // An argument brush serves just the record after it. In the sequence brush, OP_FILLRECT,
    // OP_FILLRECT the second fill finds no brush and is skipped.
    if (r.op != OP_SELECTBRUSH && before == argBrush) argBrush = nullptr;
  }
  // Drops states that the records saved and did not restore. The min keeps resize from adding
  // entries.
  dc->saved.resize(std::min(dc->saved.size(), savedDepth));
  dc->st = outer;
  dc->clipDirty = true;
  // Only after the outer state is back: DeleteObject refuses objects that a DC still has selected,
  // so deleting earlier would leave the last pen, brush and font behind.
  for (HGDIOBJ o : made) DeleteObject(o);
  return TRUE;
}

// The file is written before a handle exists, so a failed write leaves nothing to free. With a
// null name the copy lives in memory only.
HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE h, LPCSTR file) {
  Metafile* m = GetMf(h);
  if (!m) return nullptr;
  auto copy = std::make_shared<Metafile>(*m);
  if (file && !WriteFileAtomic(HostPath(file), Serialise(*copy))) return nullptr;
  return Handle(copy);
}

HENHMETAFILE GetEnhMetaFileA(LPCSTR file) {
  std::ifstream f(HostPath(file), std::ios::binary);
  if (!f) return nullptr;
  std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto m = std::make_shared<Metafile>();
  if (!Parse(data, m.get())) return nullptr;
  return Handle(m);
}

// The only way to free a metafile handle, as DeleteObject refuses this kind. A file it was loaded
// from or written to is not touched.
BOOL DeleteEnhMetaFile(HENHMETAFILE h) {
  Metafile* m = GetMf(h);
  if (!m) return FALSE;
  Unregister(m);
  delete m;
  return TRUE;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT size, ENHMETAHEADER* out) {
  Metafile* m = GetMf(h);
  if (!m) return 0;
  // A null buffer asks for the size needed. A buffer that is too small gets nothing, not a
  // shortened header.
  if (!out) return sizeof(ENHMETAHEADER);
  if (size < sizeof(ENHMETAHEADER)) return 0;
  ENHMETAHEADER e{};
  e.iType = EMR_HEADER;
  e.nSize = sizeof e;
  e.rclBounds = m->frameDev;
  e.rclFrame = m->frame;
  e.dSignature = ENHMETA_SIGNATURE;
  e.nVersion = 0x10000;
  // Builds the whole byte form just to measure it, so that the figure equals the size
  // GetEnhMetaFileBits reports.
  e.nBytes = static_cast<DWORD>(Serialise(*m).size());
  e.nRecords = static_cast<DWORD>(m->records.size());
  e.nDescription = static_cast<DWORD>(m->description.size());
  e.szlDevice = m->refPixels;
  e.szlMillimeters = m->refMm;
  *out = e;
  return sizeof e;
}

// Meant to be called twice: with a null buffer for the size, then with a buffer at least that
// large. A smaller one returns 0 and is not written to.
UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT size, LPBYTE out) {
  Metafile* m = GetMf(h);
  if (!m) return 0;
  const std::string s = Serialise(*m);
  if (!out) return static_cast<UINT>(s.size());
  if (size < s.size()) return 0;
  std::memcpy(out, s.data(), s.size());
  return static_cast<UINT>(s.size());
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
  if (!data) return nullptr;
  auto m = std::make_shared<Metafile>();
  // The bytes are copied before parsing, so the caller may free its buffer as soon as the call
  // returns.
  if (!Parse(std::string(reinterpret_cast<const char*>(data), size), m.get())) return nullptr;
  return Handle(m);
}
