// Bitmaps: device-dependent bitmaps on cairo image surfaces, DIB conversion
// with every size checked, BitBlt/StretchBlt with ternary raster operations,
// and icons.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/dibsection.h"
#include "internal.h"
#include "ops.h"

namespace gdi {

// The bitmap owns one reference to its surface and drops it here; code that swaps in another
// surface must destroy the old one first, as CreateDIBitmap does.
Bitmap::~Bitmap() {
  if (surface) cairo_surface_destroy(surface);
}

// Returns an unregistered bitmap: the caller either passes it to Register or deletes it. The area
// is multiplied in 64 bits so that the product cannot wrap before it meets the pixel limit.
Bitmap* NewBitmap(int w, int h, int bpp) {
  if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || uint64_t(w) * uint64_t(h) > kMaxBitmapPixels) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // Cairo reports failure through the status of a non-null surface, so a null test would miss it,
  // and the failed surface is still given back with destroy.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  auto* b = new Bitmap;
  b->surface = s;
  b->width = w;
  b->height = h;
  // Depth is reduced to a monochrome flag: a request for 4, 8, 16 or 24 bits is kept as 32. The
  // pixels take 32 bits each in either case, so bpp changes how colours are interpreted, not how
  // they are laid out.
  b->bpp = bpp == 1 ? 1 : 32;
  // New bitmaps are black, as on Windows.
  cairo_surface_flush(s);
  // The stride may be wider than w * 4, so the clear uses stride times height. Direct writes to
  // the pixels sit between a flush and a mark_dirty, which is the order cairo requires.
  std::memset(cairo_image_surface_get_data(s), 0, static_cast<size_t>(cairo_image_surface_get_stride(s)) * h);
  cairo_surface_mark_dirty(s);
  return b;
}

namespace {

// A borrowed, read-only look at a surface's pixels. stride counts pixels, not bytes, and a null px
// stands for no source at all.
struct View {
  const uint32_t* px = nullptr;
  int stride = 0, w = 0, h = 0;
  bool mono = false;
};

// The flush brings pending cairo drawing into memory before the pointer is taken. The view holds
// no reference, so it must not outlive the surface.
View ViewOf(cairo_surface_t* s, bool mono) {
  View v;
  cairo_surface_flush(s);
  v.px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
  v.stride = cairo_image_surface_get_stride(s) / 4;
  v.w = cairo_image_surface_get_width(s);
  v.h = cairo_image_surface_get_height(s);
  v.mono = mono;
  return v;
}

// Monochrome needs both a memory DC and a selected 1-bit bitmap. dc is dereferenced without a
// test, so callers must check it first.
bool IsMonoDC(DC* dc) {
  Bitmap* b = GetBitmap(dc->bitmap);
  return dc->type == DCType::Memory && b && b->bpp == 1;
}

// DIB rows are padded to a multiple of four bytes. For a width of 5 at 24 bits, 120 bits round up
// to four 32-bit units, which gives 16 bytes.
uint64_t RowBytes(int64_t w, int bpp) { return static_cast<uint64_t>(((w * bpp + 31) / 32) * 4); }

int Bits(uint32_t mask) {
  int shift = 0;
  // A zero mask has no lowest set bit, and the loop below would never end on it.
  if (!mask) return 0;
  while (!(mask & 1)) mask >>= 1, ++shift;
  return shift;
}

// Extracts one channel and stretches it to 0..255. With mask 0x7C00 the shift is 10 and the
// maximum 31, so a field of 16 becomes 16 * 255 / 31 = 131. An 8-bit field comes through
// unchanged.
uint32_t Scale(uint32_t v, uint32_t mask) {
  if (!mask) return 0;
  const int shift = Bits(mask);
  const uint32_t m = mask >> shift;
  return static_cast<uint32_t>(((v & mask) >> shift) * 255u / m);
}

}  // namespace

// Gives the bytes taken by header, masks and colour table, which is the offset of the pixels in a
// packed DIB. An 8-bit DIB with a 40-byte header and biClrUsed 0 needs 40 + 256 * 4 = 1064 bytes,
// or 552 when the table holds 16-bit palette indices.
size_t DibInfoSize(const BITMAPINFOHEADER* h, UINT usage) {
  if (h->biSize == 12) {
    // In the 12-byte header all fields after the size are 16-bit, so the depth is the sixth word.
    // Its table entries take three bytes each.
    const WORD bpp = reinterpret_cast<const WORD*>(h)[5];
    return 12 + (bpp <= 8 ? (size_t{1} << bpp) * 3 : 0);
  }
  size_t colours = h->biClrUsed;
  if (h->biBitCount <= 8 && colours == 0) colours = size_t{1} << h->biBitCount;
  if (h->biBitCount > 8 && h->biCompression != BI_BITFIELDS) colours = h->biClrUsed;
  // Three 32-bit masks follow a 40-byte header; longer headers carry them inside biSize, so
  // nothing is added for those.
  size_t extra = (h->biCompression == BI_BITFIELDS && h->biSize == 40) ? 12 : 0;
  return h->biSize + extra + colours * (usage == DIB_PAL_COLORS ? 2 : 4);
}

// The sign of biHeight gives only the row order, so its absolute value counts. Widening to 64 bits
// first keeps abs defined for the lowest 32-bit value. The fields read are those of the long
// header, not the 12-byte one.
size_t DibImageSize(const BITMAPINFOHEADER* h) {
  return RowBytes(h->biWidth, h->biBitCount) * static_cast<uint64_t>(std::abs(static_cast<int64_t>(h->biHeight)));
}

cairo_surface_t* DibToSurface(const BITMAPINFO* info, const void* bitsv, size_t available, UINT usage, DC* dc,
                              int startScan, int lines) {
  // The result is a new RGB24 surface that the caller must destroy, or null when the DIB is
  // refused. It has the full size of the DIB even when fewer scan lines are supplied.
  if (!info || !bitsv) return nullptr;
  const BITMAPINFOHEADER* h = &info->bmiHeader;
  int64_t width, height;
  int bpp;
  uint32_t comp = BI_RGB;
  const uint8_t* table;
  int tableEntry = 4;
  size_t colours;
  if (h->biSize == 12) {  // the old core header
    const auto* w = reinterpret_cast<const WORD*>(h);
    width = w[2];
    // The height is signed even in 16 bits; without the cast a negative value would turn into a
    // large positive one.
    height = static_cast<int16_t>(w[3]);
    bpp = w[5];
    table = reinterpret_cast<const uint8_t*>(h) + 12;
    tableEntry = 3;
    colours = bpp <= 8 ? (size_t{1} << bpp) : 0;
  } else if (h->biSize >= 40 && h->biSize <= 124) {
    width = h->biWidth;
    height = h->biHeight;
    bpp = h->biBitCount;
    comp = h->biCompression;
    // The colour table starts after the header, and after the three masks when these trail a
    // 40-byte header.
    table = reinterpret_cast<const uint8_t*>(h) + h->biSize + ((comp == BI_BITFIELDS && h->biSize == 40) ? 12 : 0);
    // biClrUsed of zero means a full table for depths up to 8 bits and no table above that.
    colours = h->biClrUsed ? h->biClrUsed : (bpp <= 8 ? (size_t{1} << bpp) : 0);
  } else {
    return nullptr;
  }
  // Zero and out-of-range sizes are refused before the height is negated or multiplied. A negative
  // height is legal and means the rows run from the top.
  if (width <= 0 || width > 32767 || height == 0 || height > 32767 || height < -32767) return nullptr;
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height < 0 ? -height : height) > kMaxBitmapPixels)
    return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
  if (comp != BI_RGB && !(comp == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return nullptr;  // RLE is refused
  // The masks follow a 40-byte header or lie inside a longer one (from 52
  // bytes on); a header between holds neither.
  if (comp == BI_BITFIELDS && h->biSize > 40 && h->biSize < 52) return nullptr;
  // A table longer than the depth can index is refused, so a palette for 8 bits or fewer has at
  // most 256 entries.
  if (bpp <= 8 && colours > (size_t{1} << bpp)) return nullptr;
  const bool topDown = height < 0;
  const int64_t absH = topDown ? -height : height;
  const uint64_t row = RowBytes(width, bpp);
  // A negative lines value selects all scan lines of the DIB.
  int64_t first = startScan, count = lines < 0 ? absH : lines;
  // A run that passes the end is cut to what remains: with 10 rows, a start of 8 and 5 lines,
  // count becomes 2.
  if (first < 0 || count < 0 || first + count > absH) count = std::max<int64_t>(0, absH - std::max<int64_t>(first, 0));
  // An available of zero means the caller does not know the buffer length, and the check is
  // skipped. Otherwise the rows to be read must fit before any pixel is touched.
  if (available && row * static_cast<uint64_t>(count) > available) return nullptr;
  // Without explicit masks, 16-bit pixels are 5-5-5 and 32-bit pixels have red in the third byte,
  // green in the second and blue in the lowest.
  uint32_t rmask = 0x7C00, gmask = 0x03E0, bmask = 0x001F;
  if (bpp == 32) rmask = 0xFF0000, gmask = 0xFF00, bmask = 0xFF;
  if (comp == BI_BITFIELDS) {
    const uint32_t* m = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(h) + h->biSize);
    // From 52 bytes on the masks lie inside the header at offset 40, the same place they have
    // after a 40-byte header.
    if (h->biSize >= 52) m = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(h) + 40);
    rmask = m[0], gmask = m[1], bmask = m[2];
  }
  // The pixel loop compares each index with this size, so an index beyond a short table gives
  // black rather than a read past the end.
  std::vector<uint32_t> pal(colours);
  for (size_t i = 0; i < colours; ++i) {
    // Here the table holds 16-bit palette indices, which are resolved through dc. A 12-byte header
    // has three-byte entries and is read as colours whatever usage says.
    if (usage == DIB_PAL_COLORS && tableEntry == 4) {
      const WORD idx = reinterpret_cast<const WORD*>(table)[i];
      pal[i] = ToPixel(Resolve(dc, PALETTEINDEX(idx)));
    } else {
      const uint8_t* e = table + i * static_cast<size_t>(tableEntry);
      // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
      pal[i] = (static_cast<uint32_t>(e[2]) << 16) | (static_cast<uint32_t>(e[1]) << 8) | e[0];
    }
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(absH));
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int ostride = cairo_image_surface_get_stride(s) / 4;
  // Rows for which no scan line was supplied stay black.
  std::memset(out, 0, static_cast<size_t>(ostride) * 4 * static_cast<size_t>(absH));
  const auto* bits = static_cast<const uint8_t*>(bitsv);
  for (int64_t k = 0; k < count; ++k) {
    const int64_t scan = first + k;  // scan lines count from the bottom of a bottom-up DIB
    // With 10 rows, scan 0 lands in row 9 of a bottom-up DIB and in row 0 of a top-down one.
    const int64_t y = topDown ? scan : absH - 1 - scan;
    // The buffer begins with the first supplied scan line, so the source is indexed by k and only
    // the destination depends on startScan.
    const uint8_t* src = bits + static_cast<uint64_t>(k) * row;
    uint32_t* dst = out + y * ostride;
    for (int64_t x = 0; x < width; ++x) {
      uint32_t v = 0;
      switch (bpp) {
        case 1: {
          // The leftmost pixel is the highest bit of its byte: x = 0 shifts by 7 and x = 7 by 0.
          const size_t i = (src[x >> 3] >> (7 - (x & 7))) & 1;
          v = i < pal.size() ? pal[i] : 0;
          break;
        }
        case 4: {
          // Even columns take the high nibble and odd ones the low nibble.
          const size_t i = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
          v = i < pal.size() ? pal[i] : 0;
          break;
        }
        case 8: {
          const size_t i = src[x];
          v = i < pal.size() ? pal[i] : 0;
          break;
        }
        case 16: {
          // Building the value from bytes fixes little-endian order and asks no alignment of the
          // caller's buffer.
          const uint32_t w = src[2 * x] | (src[2 * x + 1] << 8);
          v = (Scale(w, rmask) << 16) | (Scale(w, gmask) << 8) | Scale(w, bmask);
          break;
        }
        case 24: v = (static_cast<uint32_t>(src[3 * x + 2]) << 16) | (src[3 * x + 1] << 8) | src[3 * x]; break;
        // Only 32 bits can reach this case, since other depths were refused above. The top byte is
        // included because a caller's mask may select it.
        default: {
          const uint32_t w = src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16) |
                             (static_cast<uint32_t>(src[4 * x + 3]) << 24);
          v = (Scale(w, rmask) << 16) | (Scale(w, gmask) << 8) | Scale(w, bmask);
          break;
        }
      }
      dst[x] = v;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// Serialises part of a surface as two 32-bit sizes followed by rows without padding, the form
// UnpackSurface reads. A 2 x 3 area gives 8 + 24 = 32 bytes. The sizes written are those after
// clipping, and an empty area gives an empty string.
std::string PackSurface(cairo_surface_t* s, int x, int y, int w, int h) {
  View v = ViewOf(s, false);
  x = std::max(0, x);
  y = std::max(0, y);
  w = std::min(w, v.w - x);
  h = std::min(h, v.h - y);
  if (w <= 0 || h <= 0) return {};
  std::string out(8 + static_cast<size_t>(w) * h * 4, '\0');
  int32_t dims[2] = {w, h};
  std::memcpy(out.data(), dims, 8);
  for (int r = 0; r < h; ++r)
    std::memcpy(out.data() + 8 + static_cast<size_t>(r) * w * 4, v.px + (y + r) * v.stride + x, static_cast<size_t>(w) * 4);
  return out;
}

cairo_surface_t* UnpackSurface(const std::string& b) {
  if (b.size() < 8) return nullptr;
  int32_t dims[2];
  std::memcpy(dims, b.data(), 8);
  // The sizes come from the data, so they are bounded before they are multiplied or used to create
  // a surface.
  if (dims[0] <= 0 || dims[1] <= 0 || dims[0] > 32767 || dims[1] > 32767) return nullptr;
  // The length must match exactly, which keeps the row copies below within the string.
  if (b.size() != 8 + static_cast<size_t>(dims[0]) * dims[1] * 4) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dims[0], dims[1]);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int r = 0; r < dims[1]; ++r)
    std::memcpy(px + r * stride, b.data() + 8 + static_cast<size_t>(r) * dims[0] * 4, static_cast<size_t>(dims[0]) * 4);
  cairo_surface_mark_dirty(s);
  return s;
}

// Copies src (sx, sy, sw, sh in its pixels) onto the device rectangle of dst.
void BlitSurface(DC* dst, const RECT& d, cairo_surface_t* srcSurf, int sx, int sy, int sw, int sh, DWORD rop,
                 bool srcMono, COLORREF srcBk) {
  const int dw = d.right - d.left, dh = d.bottom - d.top;
  // An empty or reversed destination draws nothing, and dw and dh are divisors further down.
  // Negative source sizes are allowed and mean mirroring.
  if (dw <= 0 || dh <= 0 || sw == 0 || sh == 0) return;
  // The raster operation is the third byte of the code: SRCCOPY, 0x00CC0020, gives 0xCC.
  const uint8_t r3 = static_cast<uint8_t>((rop >> 16) & 0xFF);
  View v = srcSurf ? ViewOf(srcSurf, srcMono) : View{};
  const bool mirrorX = sw < 0, mirrorY = sh < 0;
  const int asw = std::abs(sw), ash = std::abs(sh);
  const uint32_t fg = ToPixel(Resolve(dst, dst->st.text)), bg = ToPixel(Resolve(dst, dst->st.bk));
  const uint32_t srcBkPx = ToPixel(srcBk);
  const bool dstMono = IsMonoDC(dst);
  Brush* brush = GetBrush(dst->st.brush);
  Brush black;
  // The high nibble holds the results for a set pattern bit, the low nibble those for a clear one.
  // Equal nibbles mean the pattern has no effect: 0xCC does not need it, while PATCOPY's 0xF0
  // does.
  const bool usesPat = ((r3 >> 4) & 0x0F) != (r3 & 0x0F);
  // Maps a device pixel to the nearest lower source pixel. Enlarging 2 columns to 4 reads columns
  // 0, 0, 1, 1, or 1, 1, 0, 0 when mirrored. It returns false outside the source, and the caller
  // then leaves that destination pixel alone.
  auto sample = [&](int x, int y, uint32_t* out) {
    int ux = (x - d.left) * asw / dw, uy = (y - d.top) * ash / dh;
    if (mirrorX) ux = asw - 1 - ux;
    if (mirrorY) uy = ash - 1 - uy;
    const int px = sx + ux, py = sy + uy;
    if (!v.px || px < 0 || py < 0 || px >= v.w || py >= v.h) return false;
    uint32_t s = v.px[py * v.stride + px] & 0xFFFFFF;
    if (v.mono && !dstMono) s = s ? bg : fg;           // white bits take the background colour
    else if (!v.mono && dstMono) s = s == srcBkPx ? 0xFFFFFF : 0;  // the background becomes white
    *out = s;
    return true;
  };
  if (dst->raster) {
    int stride = 0;
    uint32_t* px = Pixels(dst, &stride);
    if (!px) return;
    // Both raster paths walk the rectangles of this intersection, so no pixel outside the target
    // or the clip is written.
    Rgn area = Rgn::Combine(Rgn(d), EffectiveClip(dst), RGN_AND);
    // Monochrome on either side needs colour conversion, so such copies take the slower path even
    // at equal size.
    if (r3 == 0xCC && !mirrorX && !mirrorY && asw == dw && ash == dh && v.px && !v.mono && !dstMono) {
      // A plain copy of the same size: row by row, no sampling or raster operation.
      for (const RECT& q : area.Rects())
        for (int y = q.top; y < q.bottom; ++y) {
          const int py = sy + (y - d.top);
          if (py < 0 || py >= v.h) continue;
          uint32_t* rowp = px + static_cast<ptrdiff_t>(y) * stride;
          const uint32_t* srow = v.px + static_cast<ptrdiff_t>(py) * v.stride;
          // The column range is cut once so that the inner loop needs no test. With d.left = 10,
          // sx = -3 and a source 20 wide, x runs from 13 up to but not including 33, which reads
          // source columns 0 to 19.
          const int x0 = std::max<int>(q.left, d.left - sx), x1 = std::min<int>(q.right, v.w + d.left - sx);
          // The top byte of the destination pixel is kept; only the 24 colour bits are replaced.
          for (int x = x0; x < x1; ++x) rowp[x] = (rowp[x] & 0xFF000000u) | (srow[sx + (x - d.left)] & 0xFFFFFF);
        }
      MarkDirty(dst);
      return;
    }
    // The pattern comes from the fill logic; build it once per pixel through a one-pixel fill.
    Brush* pb = usesPat ? (brush && brush->style != BS_NULL ? brush : nullptr) : &black;
    std::vector<uint32_t> patRow;
    for (const RECT& q : area.Rects())
      for (int y = q.top; y < q.bottom; ++y) {
        uint32_t* rowp = px + static_cast<ptrdiff_t>(y) * stride;
        for (int x = q.left; x < q.right; ++x) {
          uint32_t s = 0;
          if (!sample(x, y, &s)) continue;
          uint32_t p = 0;
          // A brush flagged dcBrush takes its colour from the DC at drawing time instead of from
          // its own field.
          if (pb && pb != &black) p = ToPixel(Resolve(dst, pb->dcBrush ? dst->st.dcBrush : pb->color));
          uint32_t r = Rop3(rowp[x] & 0xFFFFFF, s, p, r3);
          // A monochrome target may hold only black and white. In-between results are judged by
          // their lowest byte: 0x808080 has 128 and becomes white, 0xFF0000 has 0 and becomes
          // black.
          if (dstMono) r = r == 0xFFFFFF ? 0xFFFFFF : (r ? 0xFFFFFF * ((r & 0xFF) > 127) : 0);
          rowp[x] = (rowp[x] & 0xFF000000u) | r;
        }
      }
    MarkDirty(dst);
    return;
  }
  // Vector targets: copies, and the masking forms as transparency.
  cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, asw, ash);
  auto* tp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tmp));
  const int ts = cairo_image_surface_get_stride(tmp) / 4;
  for (int y = 0; y < ash; ++y)
    for (int x = 0; x < asw; ++x) {
      uint32_t s = 0;
      const int px = sx + (mirrorX ? asw - 1 - x : x), py = sy + (mirrorY ? ash - 1 - y : y);
      if (v.px && px >= 0 && py >= 0 && px < v.w && py < v.h) s = v.px[py * v.stride + px] & 0xFFFFFF;
      if (v.mono) s = s ? bg : fg;
      uint32_t a = 0xFF;
      switch (r3) {
        case 0x33: s = ~s & 0xFFFFFF; break;             // NOTSRCCOPY
        // White leaves the destination unchanged under AND, so it can be left transparent; other
        // colours are painted opaque.
        case 0x88: a = s == 0xFFFFFF ? 0 : 0xFF; break;  // SRCAND over white paper
        // Black leaves the destination unchanged under OR, so black is the transparent colour
        // here.
        case 0xEE: a = s == 0 ? 0 : 0xFF; break;         // SRCPAINT
        // Other operations paint the source as it is.
        default: break;
      }
      tp[y * ts + x] = a ? ((a << 24) | s) : 0;
    }
  cairo_surface_mark_dirty(tmp);
  cairo_t* cr = Cairo(dst);
  if (cr) {
    cairo_translate(cr, d.left, d.top);
    cairo_scale(cr, static_cast<double>(dw) / asw, static_cast<double>(dh) / ash);
    cairo_set_source_surface(cr, tmp, 0, 0);
    // Nearest sampling keeps hard pixel edges and avoids mixing in neighbouring colours when the
    // image is scaled.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, asw, ash);
    cairo_fill(cr);
    EndCairo(dst);
  }
  cairo_surface_destroy(tmp);
}

cairo_surface_t* DCSurfaceForRead(DC* dc) { return dc->surface; }

}  // namespace gdi

using namespace gdi;

// The stock bitmap is exempt from the monochrome rule: a memory DC that still has it selected
// yields a 32-bit bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int w, int h) {
  DC* dc = GetDC(hdc);
  if (!dc) return nullptr;
  // A memory DC's own bitmap decides: a monochrome one gives monochrome.
  Bitmap* b = NewBitmap(w, h, IsMonoDC(dc) && dc->bitmap != StockBitmap() ? 1 : 32);
  return b ? reinterpret_cast<HBITMAP>(Register(b)) : nullptr;
}

// Converts the given rows to 32-bit pixels. Without bits the bitmap stays black, as NewBitmap left
// it.
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
  if (planes != 1 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)) return nullptr;
  Bitmap* b = NewBitmap(w, h, static_cast<int>(bpp));
  if (!b) return nullptr;
  // Rows here are padded to two bytes, not to four as in a DIB: 9 monochrome pixels take 2 bytes
  // instead of 4.
  if (bits) {
    // Device-dependent rows are word-aligned, top-down.
    const size_t row = static_cast<size_t>(((w * static_cast<int>(bpp) + 15) / 16) * 2);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b->surface));
    const int stride = cairo_image_surface_get_stride(b->surface) / 4;
    const auto* src = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < h; ++y) {
      const uint8_t* r = src + row * static_cast<size_t>(y);
      for (int x = 0; x < w; ++x) {
        uint32_t v = 0;
        switch (bpp) {
          // A set bit is white, the convention that BlitSurface relies on for monochrome sources.
          case 1: v = ((r[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFF : 0; break;
          case 24: v = (static_cast<uint32_t>(r[3 * x + 2]) << 16) | (r[3 * x + 1] << 8) | r[3 * x]; break;
          case 32: v = (static_cast<uint32_t>(r[4 * x + 2]) << 16) | (r[4 * x + 1] << 8) | r[4 * x]; break;
          // No colour table comes with these bits, so an 8-bit value is taken as a grey level and
          // copied to all three channels.
          case 8: v = r[x] * 0x010101u; break;
          // Multiplying by 17 spreads 0..15 over 0..255: 0xA becomes 170, or 0xAA.
          case 4: v = (((r[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF) * 17) * 0x010101u; break;
          // This is the 16-bit case, read as 5-5-5 with each field scaled so that 31 becomes 255.
          default: {
            const uint32_t w16 = r[2 * x] | (r[2 * x + 1] << 8);
            v = (((w16 >> 10) & 31) * 255 / 31 << 16) | (((w16 >> 5) & 31) * 255 / 31 << 8) | ((w16 & 31) * 255 / 31);
          }
        }
        px[y * stride + x] = v;
      }
    }
    cairo_surface_mark_dirty(b->surface);
  }
  return reinterpret_cast<HBITMAP>(Register(b));
}

// The row length in the structure is not consulted, so bmBits must have the two-byte padding that
// CreateBitmap computes.
HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return nullptr;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

// The size comes from header and the pixels from info, so both must describe the same image.
// Without CBM_INIT the bitmap is created black.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header) return nullptr;
  DC* dc = GetDC(hdc);
  const int w = header->biSize == 12 ? reinterpret_cast<const WORD*>(header)[2] : header->biWidth;
  int h = header->biSize == 12 ? static_cast<int16_t>(reinterpret_cast<const WORD*>(header)[3]) : header->biHeight;
  h = std::abs(h);
  Bitmap* b = NewBitmap(w, h, 32);
  if (!b) return nullptr;
  if ((init & CBM_INIT) && bits && info) {
    cairo_surface_t* s = DibToSurface(info, bits, 0, usage, dc);
    if (!s) {
      // The bitmap has not been registered yet, so a plain delete is enough.
      delete b;
      return nullptr;
    }
    // The decoded surface replaces the blank one and now belongs to the bitmap, whose destructor
    // will release it.
    cairo_surface_destroy(b->surface);
    b->surface = s;
  }
  return reinterpret_cast<HBITMAP>(Register(b));
}

int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  Bitmap* b = GetBitmap(hbm);
  if (!b || !info || !bits) return 0;
  cairo_surface_t* s = DibToSurface(info, bits, 0, usage, GetDC(hdc), static_cast<int>(start), static_cast<int>(lines));
  if (!s) return 0;
  // The DIB must have exactly the bitmap's size; it is neither scaled nor cropped.
  if (cairo_image_surface_get_width(s) != b->width || cairo_image_surface_get_height(s) != b->height) {
    cairo_surface_destroy(s);
    return 0;
  }
  cairo_t* cr = cairo_create(b->surface);
  // SOURCE replaces the old pixels instead of blending with them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return static_cast<int>(lines);
}

int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, LPVOID out, LPBITMAPINFO info, UINT) {
  Bitmap* b = GetBitmap(hbm);
  if (!b || !info) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < 40) return 0;
  if (!out) {  // the caller asks for the format
    // The header is filled in only when the caller left the depth at zero. A 10 x 4 monochrome
    // bitmap reports 4 * 4 = 16 bytes. Either way the return value is the height.
    if (h.biBitCount == 0) {
      h.biWidth = b->width;
      h.biHeight = b->height;
      h.biPlanes = 1;
      h.biBitCount = static_cast<WORD>(b->bpp == 1 ? 1 : 32);
      h.biCompression = BI_RGB;
      h.biSizeImage = static_cast<DWORD>(RowBytes(b->width, h.biBitCount) * static_cast<uint64_t>(b->height));
    }
    return static_cast<int>(b->height);
  }
  const int bpp = h.biBitCount;
  // 16-bit output is not offered.
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return 0;
  // The width must match, while of biHeight only the sign is used, to choose the row order.
  if (h.biWidth != b->width) return 0;
  const bool topDown = h.biHeight < 0;
  const int height = b->height;
  const uint64_t row = RowBytes(b->width, bpp);
  View v = ViewOf(b->surface, false);
  auto* dst = static_cast<uint8_t*>(out);
  // A DIB section of this depth gives its own table and the index of each
  // pixel's colour in it; other bitmaps a grey or black-and-white table.
  const bool own = bpp <= 8 && b->dibBits == bpp && b->dibColors.size() >= (size_t{1} << bpp);
  // The caller's structure must have room for the whole table: 2, 16 or 256 entries.
  if (bpp <= 8) {
    const int n = 1 << bpp;
    for (int i = 0; i < n; ++i) {
      // An even ramp from black to white: at 4 bits the step is 17, at 1 bit the entries are 0 and
      // 255.
      const BYTE g = static_cast<BYTE>(i * 255 / (n - 1));
      info->bmiColors[i] = own ? b->dibColors[static_cast<size_t>(i)] : RGBQUAD{g, g, g, 0};
    }
  }
  // Finds the table entry with the smallest squared RGB distance. On a tie the lower index wins,
  // and an exact match ends the search. It reads dibColors, so it may be called only when own is
  // true.
  auto nearest = [&](uint8_t R, uint8_t G, uint8_t B) {
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < (1 << bpp); ++i) {
      const RGBQUAD& q = b->dibColors[static_cast<size_t>(i)];
      const long d = (q.rgbRed - R) * (q.rgbRed - R) + (q.rgbGreen - G) * (q.rgbGreen - G) +
                     (q.rgbBlue - B) * (q.rgbBlue - B);
      if (bestD < 0 || d < bestD) best = i, bestD = d;
      if (d == 0) break;
    }
    return static_cast<uint8_t>(best);
  };
  UINT done = 0;
  // Copying stops at the end of the bitmap, and done counts the rows really written; a start at or
  // past the height gives 0.
  for (UINT k = 0; k < lines && start + k < static_cast<UINT>(height); ++k, ++done) {
    const int scan = static_cast<int>(start + k);
    const int y = topDown ? scan : height - 1 - scan;
    uint8_t* r = dst + row * k;
    // The 1-bit and 4-bit cases OR their values into the row, so it must begin at zero. This also
    // clears the padding.
    std::memset(r, 0, row);
    for (int x = 0; x < b->width; ++x) {
      const uint32_t p = v.px[y * v.stride + x];
      const uint8_t R = (p >> 16) & 0xFF, G = (p >> 8) & 0xFF, B = p & 0xFF;
      switch (bpp) {
        case 1:
          if (own ? nearest(R, G, B) : (R + G + B) / 3 >= 128) r[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
          break;
        case 4: {
          // The weighted grey level is cut to its top four bits: level 128 becomes index 8, whose
          // table entry is 136.
          const uint8_t i = own ? nearest(R, G, B) : static_cast<uint8_t>((R * 30 + G * 59 + B * 11) / 100 >> 4);
          r[x >> 1] |= static_cast<uint8_t>((x & 1) ? i : i << 4);
          break;
        }
        case 8: r[x] = own ? nearest(R, G, B) : static_cast<uint8_t>((R * 30 + G * 59 + B * 11) / 100); break;
        case 24:
          r[3 * x] = B, r[3 * x + 1] = G, r[3 * x + 2] = R;
          break;
        default:
          r[4 * x] = B, r[4 * x + 1] = G, r[4 * x + 2] = R, r[4 * x + 3] = 0;
          break;
      }
    }
  }
  return static_cast<int>(done);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  if (bits) *bits = nullptr;
  // Only colour tables with RGB entries and the long header forms are accepted.
  if (!info || info->bmiHeader.biSize < 40 || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int bpp = h.biBitCount;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (h.biWidth <= 0 || height <= 0 || h.biWidth > 32767 || height > 32767) return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
  Bitmap* b = NewBitmap(h.biWidth, height, 32);
  if (!b) return nullptr;
  // The pixels are stored at 32 bits whatever depth was asked for. dibBits records that depth so
  // that GetDIBits can hand back indices into the section's own table.
  b->dibBits = bpp;
  if (bpp <= 8) {
    // The table always gets its full length, and entries not supplied stay black: at 8 bits with
    // biClrUsed 16, 16 entries are copied and 240 are black.
    const size_t n = size_t{1} << bpp, used = h.biClrUsed && h.biClrUsed < n ? h.biClrUsed : n;
    b->dibColors.assign(n, RGBQUAD{0, 0, 0, 0});
    std::copy(info->bmiColors, info->bmiColors + used, b->dibColors.begin());
  }
  return reinterpret_cast<HBITMAP>(Register(b));
}

// Only the table changes. Stored pixels hold colours rather than indices, so they keep their look,
// and GetDIBits matches them against the new entries.
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
  DC* dc = GetDC(hdc);
  Bitmap* b = dc ? GetBitmap(dc->bitmap) : nullptr;
  if (!b || !colors || b->dibColors.empty() || start >= b->dibColors.size()) return 0;
  // start was checked to lie below the size, so the subtraction cannot wrap. With 16 entries, a
  // start of 12 and a count of 8, n is 4.
  const UINT n = std::min<UINT>(count, static_cast<UINT>(b->dibColors.size()) - start);
  std::copy(colors, colors + n, b->dibColors.begin() + start);
  return n;
}

// Reads the range with the same bounds as SetDIBColorTable; a bitmap without a table gives 0.
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
  DC* dc = GetDC(hdc);
  Bitmap* b = dc ? GetBitmap(dc->bitmap) : nullptr;
  if (!b || !colors || b->dibColors.empty() || start >= b->dibColors.size()) return 0;
  const UINT n = std::min<UINT>(count, static_cast<UINT>(b->dibColors.size()) - start);
  std::copy(b->dibColors.begin() + start, b->dibColors.begin() + start + n, colors);
  return n;
}

// The one halftone palette: the 6 x 6 x 6 colour cube, then 40 greys.
HPALETTE CreateHalftonePalette(HDC) {
  static const std::vector<PALETTEENTRY> kTable = [] {
    std::vector<PALETTEENTRY> t;
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          t.push_back(PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0});
    // The cube fills 216 entries, so this adds 40 greys, from 8 in steps of 6 up to 242.
    for (int i = 0; t.size() < 256; ++i) {
      const BYTE v = static_cast<BYTE>(8 + i * 6);
      t.push_back(PALETTEENTRY{v, v, v, 0});
    }
    return t;
  }();
  // LOGPALETTE already contains one entry, so room for 255 more makes 256.
  std::vector<unsigned char> lp(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* l = reinterpret_cast<LOGPALETTE*>(lp.data());
  l->palVersion = 0x300;
  l->palNumEntries = 256;
  std::copy(kTable.begin(), kTable.end(), l->palPalEntry);
  return CreatePalette(l);
}

BOOL GetBitmapDimensionEx(HBITMAP hbm, LPSIZE out) {
  Bitmap* b = GetBitmap(hbm);
  if (!b || !out) return FALSE;
  *out = b->dimension;
  return TRUE;
}

namespace {
BOOL Blt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh, DWORD rop, bool stretch) {
  DC* dst = GetDC(hdst);
  if (!dst) return FALSE;
  const uint8_t r3 = static_cast<uint8_t>((rop >> 16) & 0xFF);
  // Compares the results for a set and a clear source bit. SRCCOPY gives 0x33 against 0, so it
  // needs a source; PATCOPY gives 0x30 on both sides and works with a null source DC.
  const bool usesSrc = ((r3 >> 2) & 0x33) != (r3 & 0x33);
  DC* src = GetDC(hsrc);
  if (usesSrc && !src) return FALSE;
  RECT d = ToDeviceRect(dst, x, y, x + w, y + h);
  if (!usesSrc) {
    RecGuard g(dst);
    return PatBlt(hdst, x, y, w, h, rop);
  }
  // Converting both corners lets the source DC's own mapping scale or flip the area; a flipped
  // axis shows up as a negative size.
  POINT s0 = ToDevicePt(src, sx, sy), s1 = ToDevicePt(src, sx + sw, sy + sh);
  int dsw = s1.x - s0.x, dsh = s1.y - s0.y;
  // A plain BitBlt takes the destination's device size as its source size, so its pixels are
  // copied one to one.
  if (!stretch) {
    dsw = d.right - d.left;
    dsh = d.bottom - d.top;
  }
  // The source pixels: a window DC reads through its origin.
  cairo_surface_t* ss = src->surface;
  // The pixels are read directly from memory, which only an image surface allows.
  if (!ss || cairo_surface_get_type(ss) != CAIRO_SURFACE_TYPE_IMAGE) return FALSE;
  const int ox = src->origin.x, oy = src->origin.y;
  if (Recording(dst)) {
    // PackSurface takes a corner and positive sizes, so the lower corner is computed here and
    // mirroring goes into the record as separate flags. Packing must come before the blit, because
    // source and target may share a surface and the blit would overwrite what is to be recorded.
    const int ax = std::min(s0.x, s0.x + dsw), ay = std::min(s0.y, s0.y + dsh);
    std::string pixels = PackSurface(ss, ax + ox, ay + oy, std::abs(dsw), std::abs(dsh));
    Rec(dst, OP_BLT,
        {x, y, w, h, static_cast<int32_t>(rop), IsMonoDC(src) ? 1 : 0, static_cast<int32_t>(Resolve(src, src->st.bk)),
         dsw < 0 ? 1 : 0, dsh < 0 ? 1 : 0},
        pixels);
  }
  BlitSurface(dst, d, ss, s0.x + ox, s0.y + oy, dsw, dsh, rop, IsMonoDC(src), Resolve(src, src->st.bk));
  return TRUE;
}
}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  return Blt(dst, x, y, w, h, src, sx, sy, w, h, rop, false);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  return Blt(dst, x, y, w, h, src, sx, sy, sw, sh, rop, true);
}

BOOL TransparentBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh, UINT key) {
  DC* dst = GetDC(hdst);
  DC* src = GetDC(hsrc);
  if (!dst || !src || !src->surface || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return FALSE;
  // A copy with the key colour left out: built as a mask, then two blits.
  HDC mem = CreateCompatibleDC(hdst);
  HBITMAP bm = CreateCompatibleBitmap(hdst, w, h);
  SelectObject(mem, bm);
  // The source is first scaled into a w x h copy, so the loop below needs to handle only the
  // destination's mapping.
  StretchBlt(mem, 0, 0, w, h, hsrc, sx, sy, sw, sh, SRCCOPY);
  DC* m = GetDC(mem);
  int stride = 0;
  uint32_t* px = Pixels(m, &stride);
  // Pixel by pixel: the key colour is skipped.
  RECT d = ToDeviceRect(dst, x, y, x + w, y + h);
  int ds = 0;
  uint32_t* dp = Pixels(dst, &ds);
  if (dp && px) {
    // The key is turned into the stored pixel form so that it can be compared directly.
    const uint32_t k = ToPixel(key);
    Rgn area = Rgn::Combine(Rgn(d), EffectiveClip(dst), RGN_AND);
    for (const RECT& q : area.Rects())
      for (int yy = q.top; yy < q.bottom; ++yy)
        for (int xx = q.left; xx < q.right; ++xx) {
          // Goes from the device pixel back to the copy: with w = 10 shown 20 pixels wide, offset
          // 7 reads column 3.
          const int ux = (xx - d.left) * w / std::max<LONG>(1, d.right - d.left),
                    uy = (yy - d.top) * h / std::max<LONG>(1, d.bottom - d.top);
          const uint32_t s = px[uy * stride + ux] & 0xFFFFFF;
          if (s != k) dp[yy * ds + xx] = (dp[yy * ds + xx] & 0xFF000000u) | s;
        }
    MarkDirty(dst);
  }
  // The DC goes first because the bitmap is still selected into it, and GDI does not delete a
  // selected bitmap.
  DeleteDC(mem);
  DeleteObject(bm);
  return TRUE;
}

namespace {
int DibBlt(HDC hdc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
           const BITMAPINFO* info, UINT usage, DWORD rop, bool setToDevice, UINT startScan, UINT lines) {
  DC* dc = GetDC(hdc);
  if (!dc || !bits || !info) return 0;
  cairo_surface_t* s = setToDevice
                           ? DibToSurface(info, bits, 0, usage, dc, static_cast<int>(startScan), static_cast<int>(lines))
                           : DibToSurface(info, bits, 0, usage, dc);
  if (!s) return 0;
  const int height = cairo_image_surface_get_height(s);
  // DIB source coordinates count from the bottom for bottom-up images.
  const bool bottomUp = info->bmiHeader.biSize == 12 ? static_cast<int16_t>(reinterpret_cast<const WORD*>(info)[3]) > 0
                                                       : info->bmiHeader.biHeight > 0;
  // Turns a bottom-based source position into a top-based row: for a height of 100, sy = 10 and sh
  // = 20, the area starts at row 70.
  const int top = bottomUp ? height - sy - sh : sy;
  RECT d = ToDeviceRect(dc, x, y, x + w, y + h);
  if (Recording(dc)) {
    std::string pixels = PackSurface(s, sx, top, sw, sh);
    Rec(dc, OP_BLT, {x, y, w, h, static_cast<int32_t>(rop), 0, 0, 0, 0}, pixels);
  }
  // The DIB has already been decoded to full colour, so it is passed as not monochrome and the
  // background colour plays no part.
  BlitSurface(dc, d, s, sx, top, sw, sh, rop, false, 0);
  cairo_surface_destroy(s);
  return setToDevice ? static_cast<int>(lines) : sh;
}
}  // namespace

// Source and destination have the same logical size, and bits may hold just a band of scan lines
// beginning at startScan.
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int sx, int sy, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
  return DibBlt(hdc, x, y, static_cast<int>(w), static_cast<int>(h), sx, sy, static_cast<int>(w), static_cast<int>(h),
                bits, info, usage, SRCCOPY, true, startScan, lines);
}

// The final zeros are unused, because without setToDevice the whole DIB is decoded.
int StretchDIBits(HDC hdc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  return DibBlt(hdc, x, y, w, h, sx, sy, sw, sh, bits, info, usage, rop, false, 0, 0);
}

// --- icons -----------------------------------------------------------------

namespace {
// Makes an independent bitmap with its own handle, keeping size and monochrome flag but not a DIB
// section's depth or colour table.
HBITMAP CopyBitmap(HBITMAP src) {
  Bitmap* b = GetBitmap(src);
  if (!b) return nullptr;
  Bitmap* c = NewBitmap(b->width, b->height, b->bpp);
  if (!c) return nullptr;
  cairo_t* cr = cairo_create(c->surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, b->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return reinterpret_cast<HBITMAP>(Register(c));
}
}  // namespace

// The mask is required and the colour bitmap optional. Both are copied, so the caller keeps its
// own bitmaps and may delete them.
HICON CreateIconIndirect(const ICONINFO* ii) {
  if (!ii || !GetBitmap(ii->hbmMask)) return nullptr;
  auto* ic = new Icon;
  ic->isIcon = ii->fIcon;
  ic->hotX = ii->xHotspot;
  ic->hotY = ii->yHotspot;
  ic->mask = CopyBitmap(ii->hbmMask);
  if (ii->hbmColor) ic->color = CopyBitmap(ii->hbmColor);
  return reinterpret_cast<HICON>(Register(ic));
}

// Each call makes new copies, which the caller must delete; the icon's own bitmaps are not handed
// out.
BOOL GetIconInfo(HICON h, ICONINFO* out) {
  auto* ic = As<Icon>(h, Kind::Icon);
  if (!ic || !out) return FALSE;
  out->fIcon = ic->isIcon;
  out->xHotspot = ic->hotX;
  out->yHotspot = ic->hotY;
  out->hbmMask = CopyBitmap(ic->mask);
  out->hbmColor = ic->color ? CopyBitmap(ic->color) : nullptr;
  return TRUE;
}

BOOL DestroyIcon(HICON h) {
  auto* ic = As<Icon>(h, Kind::Icon);
  if (!ic) return FALSE;
  // The handle is withdrawn before the object is freed, so it cannot lead to freed memory
  // afterwards.
  Unregister(ic);
  delete ic;
  return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON h, int cx, int cy, UINT, HBRUSH flicker, UINT flags) {
  DC* dc = GetDC(hdc);
  auto* ic = As<Icon>(h, Kind::Icon);
  if (!dc || !ic) return FALSE;
  Bitmap* mask = GetBitmap(ic->mask);
  Bitmap* color = GetBitmap(ic->color);
  if (!mask) return FALSE;
  // Without a colour bitmap the mask is two images stacked: the AND mask above and the XOR image
  // below. A 32 x 64 mask is thus a 32 x 32 icon.
  const int w = color ? color->width : mask->width, hh = color ? color->height : mask->height / 2;
  // A zero size means 32 with DI_DEFAULTSIZE and otherwise the icon's own size.
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? 32 : w;
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? 32 : hh;
  if (flicker) {
    RECT r{x, y, x + cx, y + cy};
    FillRect(hdc, &r, flicker);
  }
  HDC mem = CreateCompatibleDC(hdc);
  RecGuard g(nullptr);
  // With both flags the mask must be drawn first. Where it is black, AND clears the target to 0
  // and the later XOR leaves exactly the image colour; where it is white, the target survives and
  // a black image pixel does not alter it. In the opposite order the AND would erase the image.
  if ((flags & DI_MASK) || !(flags & DI_IMAGE)) {
    SelectObject(mem, ic->mask);
    StretchBlt(hdc, x, y, cx, cy, mem, 0, 0, w, hh, (flags & DI_IMAGE) ? SRCAND : SRCCOPY);
  }
  if (flags & DI_IMAGE) {
    if (color) {
      SelectObject(mem, ic->color);
      StretchBlt(hdc, x, y, cx, cy, mem, 0, 0, w, hh, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
    } else {
      SelectObject(mem, ic->mask);
      // The source row hh selects the lower half of the mask, which holds the image.
      StretchBlt(hdc, x, y, cx, cy, mem, 0, hh, w, hh, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
    }
  }
  // Puts the stock bitmap back so that the icon's bitmap is no longer selected when the DC is
  // deleted.
  SelectObject(mem, StockBitmap());
  DeleteDC(mem);
  return TRUE;
}

// The zero sizes together with DI_DEFAULTSIZE draw the icon at 32 x 32, with both mask and image.
BOOL DrawIcon(HDC hdc, int x, int y, HICON h) { return DrawIconEx(hdc, x, y, h, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); }
