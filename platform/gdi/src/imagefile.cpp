// Image files: BMP (every size and offset checked against the buffer), PNG
// and JPEG reading, PNG writing, LoadImage and LoadBitmap. Each reader takes
// the picture's size from its decoder's own header and refuses it there,
// before anything of that size is allocated.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "internal.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "win/wnd.h"

namespace gdi {

// Gives an empty string for a null or empty name, which ReadFile then fails to open and WritePng
// refuses. A name that starts with '/' is taken as a host path already and passes unchanged.
std::string HostPath(const char* file) {
  if (!file || !*file) return {};
  if (file[0] == '/') return file;
  return wp::ToHostPath(file);
}

namespace {

// Null until wp::SetResourceLoader is called; while it is null, ResourceBitmap and ResourceIcon
// find nothing and return null.
wp::ResourceLoader g_loader = nullptr;

// Stores the surface pointer without adding a reference, so the caller hands its own over and must
// not destroy it afterwards. Null passes through, which lets callers wrap a parser's result
// without testing it.
HBITMAP FromSurface(cairo_surface_t* s) {
  if (!s) return nullptr;
  auto* b = new Bitmap;
  b->surface = s;
  b->width = cairo_image_surface_get_width(s);
  b->height = cairo_image_surface_get_height(s);
  return reinterpret_cast<HBITMAP>(Register(b));
}

// The top byte is cast before the shift because a value of 0x80 or more moved up by 24 would not
// fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// A DIB without file header (resources) or with one (files).
cairo_surface_t* ParseDib(const uint8_t* data, size_t size, size_t bitsOffset, long maxSide = 0) {
  // 12 bytes is the smallest DIB header, and this makes the fixed reads up to data[11] valid.
  if (size < 12) return nullptr;
  const uint32_t hsize = Le32(data);
  if (hsize != 12 && (hsize < 40 || hsize > 124)) return nullptr;
  if (hsize > size) return nullptr;
  BITMAPINFOHEADER h{};
  // A 12-byte header has 16-bit fields in other places, so h is only meaningful when hsize is at
  // least 40. Code below reads the short form from data directly.
  std::memcpy(&h, data, std::min<size_t>(hsize, sizeof h));
  // Header and colour table are gathered in one block of their own, because the pixels may lie at
  // a distance from them and are passed on separately.
  std::vector<uint8_t> info(data, data + hsize);
  size_t tableBytes = 0;
  if (hsize == 12) {
    const uint16_t bpp = static_cast<uint16_t>(data[10] | (data[11] << 8));
    // The short header is followed by 3-byte entries and always a full table: 8 bits per pixel
    // give 256 * 3 = 768 bytes.
    if (bpp <= 8) tableBytes = (size_t{1} << bpp) * 3;
  } else {
    if (h.biPlanes != 1) return nullptr;
    if (h.biCompression == BI_BITFIELDS && hsize > 40 && hsize < 52) return nullptr;  // no room for the masks
    size_t colours = h.biClrUsed;
    if (h.biBitCount <= 8) {
      // Zero means a full table, so 4 bits per pixel give 16 entries. The cap on the next line
      // also keeps the byte count below small.
      if (colours == 0) colours = size_t{1} << h.biBitCount;
      if (colours > (size_t{1} << h.biBitCount)) return nullptr;
    } else if (colours > 256) {
      return nullptr;
    }
    // The three colour masks follow the header only when it is 40 bytes long; longer headers hold
    // them inside. A 16-bit BI_BITFIELDS image without a table thus has 0 * 4 + 12 = 12 bytes
    // here.
    tableBytes = colours * 4 + ((h.biCompression == BI_BITFIELDS && hsize == 40) ? 12 : 0);
  }
  // Written as a subtraction so that nothing can wrap; hsize <= size was settled above.
  if (tableBytes > size - hsize) return nullptr;
  info.insert(info.end(), data + hsize, data + hsize + tableBytes);
  // bitsOffset counts from the start of the DIB header, and 0 means that the pixels follow the
  // table directly.
  const size_t off = bitsOffset ? bitsOffset : hsize + tableBytes;
  // No byte of pixels: the converter would take the header's word for
  // their size.
  if (off >= size || off < hsize) return nullptr;
  // The height may be negative for a top-down image, so both signs are tested: -300 is refused for
  // a limit of 256. The 64-bit type lets even the lowest 32-bit height be negated.
  if (maxSide > 0) {
    const int64_t w = hsize == 12 ? int64_t(data[4] | (data[5] << 8)) : h.biWidth;
    const int64_t ht = hsize == 12 ? int64_t(int16_t(data[6] | (data[7] << 8))) : h.biHeight;
    if (w > maxSide || ht > maxSide || -ht > maxSide) return nullptr;
  }
  // Without a table a 40-byte header is shorter than BITMAPINFO, which includes one colour entry;
  // the zero padding keeps the cast below inside the buffer.
  info.resize(std::max(info.size(), sizeof(BITMAPINFO)), 0);
  return DibToSurface(reinterpret_cast<const BITMAPINFO*>(info.data()), data + off, size - off, DIB_RGB_COLORS,
                      nullptr);
}

// Needs the 14-byte file header plus the smallest DIB header. The pixel offset at byte 10 counts
// from the start of the file, so 14 is taken off for ParseDib: 54 becomes 40, right behind a
// 40-byte header without a table.
cairo_surface_t* ParseBmp(const uint8_t* d, size_t n, long maxSide) {
  if (n < 14 + 12 || d[0] != 'B' || d[1] != 'M') return nullptr;
  const uint32_t off = Le32(d + 10);
  if (off < 14 || off >= n) return nullptr;
  return ParseDib(d + 14, n - 14, off - 14, maxSide);
}

// The decoder's own width and height, checked before any pixel is allocated.
bool SizeAllowed(uint64_t w, uint64_t h, long maxSide) {
  // The sides are limited before they are multiplied. 8192 x 8192 is exactly kMaxBitmapPixels and
  // passes, while 32767 x 32767 passes the side test and fails the product.
  if (w == 0 || h == 0 || w > 32767 || h > 32767 || w * h > kMaxBitmapPixels) return false;
  // A maxSide of 0 or less sets no further limit.
  return maxSide <= 0 || (w <= uint64_t(maxSide) && h <= uint64_t(maxSide));
}

cairo_surface_t* ParsePng(const uint8_t* d, size_t n, long maxSide) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  // libpng's simplified reader wants a zeroed structure with the version filled in before the
  // first call.
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, d, n)) return nullptr;
  if (!SizeAllowed(img.width, img.height, maxSide)) {
    // A successful begin leaves decoder state behind img, which has to be released when the read
    // is not finished.
    png_image_free(&img);
    return nullptr;
  }
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format: four bytes
  // per pixel here, in the order blue, green, red, alpha.
  img.format = PNG_FORMAT_BGRA;
  std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
  png_color white{255, 255, 255};
  (void)white;
  if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&img);
    return nullptr;
  }
  const int w = static_cast<int>(img.width), h = static_cast<int>(img.height);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Cairo gives the stride in bytes; px is indexed in 32-bit pixels.
  const int stride = cairo_image_surface_get_stride(s) / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &buf[(static_cast<size_t>(y) * w + x) * 4];
      const unsigned a = p[3];
      // Alpha 255 keeps the colour and alpha 0 gives 255. Black at alpha 128 gives (0 + 255 * 127)
      // / 255 = 127. The result never exceeds 255, so no channel spills into the next when they
      // are packed.
      auto over = [&](unsigned c) { return (c * a + 255 * (255 - a)) / 255; };  // over white paper
      px[y * stride + x] = (over(p[2]) << 16) | (over(p[1]) << 8) | over(p[0]);
    }
  // Cairo must be told that the pixels were changed behind its back.
  cairo_surface_mark_dirty(s);
  return s;
}

// mgr has to stay the first member: libjpeg only knows a pointer to it, and JpegFail casts that
// pointer back to the whole structure.
struct JpegErr {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in ParseJpeg.
void JpegFail(j_common_ptr c) { longjmp(reinterpret_cast<JpegErr*>(c->err)->jump, 1); }
// Replaces the default handler, which prints messages to stderr.
void JpegQuiet(j_common_ptr) {}
// Data that ends early or breaks off at a marker is decoded as grey by the
// library, with a warning only: the picture is refused instead.
void JpegWarn(j_common_ptr c, int level) {
  // Negative levels are warnings, the others trace messages. Warnings other than these two are
  // ignored and decoding goes on.
  if (level < 0 && (c->err->msg_code == JWRN_JPEG_EOF || c->err->msg_code == JWRN_HIT_MARKER)) JpegFail(c);
}

cairo_surface_t* ParseJpeg(const uint8_t* d, size_t n, long maxSide) {
  jpeg_decompress_struct cinfo;
  JpegErr err;
  // jpeg_std_error fills in all the default handlers, so the three replacements must come after
  // it.
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegFail;
  err.mgr.output_message = JpegQuiet;
  err.mgr.emit_message = JpegWarn;
  // Volatile because it is assigned after setjmp and read after a longjmp; an ordinary local would
  // have an indeterminate value there.
  cairo_surface_t* volatile s = nullptr;
  // Errors raised in any library call below arrive here, and both the decoder and a surface
  // already created are freed. Objects with destructors should not be alive across those calls,
  // since longjmp does not run them.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    if (s) cairo_surface_destroy(s);
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, d, static_cast<unsigned long>(n));
  jpeg_read_header(&cinfo, TRUE);
  if (!SizeAllowed(cinfo.image_width, cinfo.image_height, maxSide)) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  // Asks the library to convert, for example from YCbCr or grey, so that each row has three bytes
  // per pixel.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  // The row comes from the decoder's own image pool, so jpeg_destroy_decompress frees it on the
  // error path too.
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              static_cast<JDIMENSION>(w * 3), 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const int y = static_cast<int>(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, row, 1);
    for (int x = 0; x < w; ++x)
      px[y * stride + x] = (static_cast<uint32_t>(row[0][3 * x]) << 16) | (row[0][3 * x + 1] << 8) | row[0][3 * x + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  cairo_surface_mark_dirty(s);
  return s;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  const auto len = f.tellg();
  // tellg gives -1 on failure. Files above 256 MiB are refused before the buffer is sized.
  if (len < 0 || len > (256 << 20)) return false;
  f.seekg(0);
  out->resize(static_cast<size_t>(len));
  // An empty file counts as read and leaves an empty vector; ParseImage then turns it down for its
  // size.
  return static_cast<bool>(f.read(reinterpret_cast<char*>(out->data()), len)) || len == 0;
}

}  // namespace

// Chooses the reader by the leading bytes, never by a file name. The four bytes required cover the
// longest signature compared. The caller owns the returned surface.
cairo_surface_t* ParseImage(const void* data, size_t size, long maxSide) {
  const auto* d = static_cast<const uint8_t*>(data);
  if (!d || size < 4) return nullptr;
  if (d[0] == 'B' && d[1] == 'M') return ParseBmp(d, size, maxSide);
  if (d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return ParsePng(d, size, maxSide);
  if (d[0] == 0xFF && d[1] == 0xD8) return ParseJpeg(d, size, maxSide);
  return nullptr;
}

bool WritePng(cairo_surface_t* s, const std::string& path) {
  if (!s || path.empty()) return false;
  // Pending cairo drawing has to reach the memory before the pixels are read directly.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
  const int stride = cairo_image_surface_get_stride(s) / 4;
  // Repacked to three bytes per pixel, because the top byte of an RGB24 pixel is undefined and
  // must not end up in the file.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = px[y * stride + x];
      uint8_t* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      o[0] = (p >> 16) & 0xFF, o[1] = (p >> 8) & 0xFF, o[2] = p & 0xFF;
    }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = PNG_FORMAT_RGB;
  // Through the private writer: a page image shows what the page shows.
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size; the second call does the writing.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, rgb.data(), 0, nullptr)) return false;
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&img, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) return false;
  bytes.resize(size);
  return wp::WritePrivateFile(path, bytes);
}

}  // namespace gdi

using namespace gdi;

namespace wp {

HBITMAP LoadImageBytes(const void* data, size_t size, long maxSide) {
  return FromSurface(ParseImage(data, size, maxSide));
}

HBITMAP LoadImageFile(const char* file) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(HostPath(file), &bytes)) return nullptr;
  return LoadImageBytes(bytes.data(), bytes.size());
}

bool SaveBitmapPng(HBITMAP bitmap, const char* file) {
  Bitmap* b = GetBitmap(bitmap);
  return b && WritePng(b->surface, HostPath(file));
}

bool SaveDCPng(HDC hdc, const char* file) {
  DC* dc = GetDC(hdc);
  // Only image surfaces have pixels to read; a DC on a vector surface, such as a printer's, gives
  // false.
  if (!dc || !dc->surface || cairo_surface_get_type(dc->surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  // When the DC covers its whole surface the pixels are written straight from it. Otherwise the DC
  // is a part of a larger surface and is first copied out.
  if (!dc->origin.x && !dc->origin.y && dc->width == cairo_image_surface_get_width(dc->surface) &&
      dc->height == cairo_image_surface_get_height(dc->surface))
    return WritePng(dc->surface, HostPath(file));
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dc->width, dc->height);
  cairo_t* cr = cairo_create(part);
  // Moves the DC's origin to the corner of the copy: with an origin of (10, 20), surface pixel
  // (10, 20) lands at (0, 0).
  cairo_set_source_surface(cr, dc->surface, -dc->origin.x, -dc->origin.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = WritePng(part, HostPath(file));
  cairo_surface_destroy(part);
  return ok;
}

void SetResourceLoader(ResourceLoader loader) { g_loader = loader; }

}  // namespace wp

namespace {
// A BMP file loaded as a DIB section keeps its depth and colour table
// (every size checked against the file).
void MarkDibSection(HBITMAP bm, const char* file) {
  std::vector<uint8_t> d;
  Bitmap* b = GetBitmap(bm);
  // 54 bytes are the file header and a 40-byte info header, which covers the fixed reads below.
  // Any early return leaves the bitmap usable, just without DIB section data.
  if (!b || !ReadFile(HostPath(file), &d) || d.size() < 54 || d[0] != 'B' || d[1] != 'M') return;
  const uint32_t infoSize = Le32(&d[14]);
  // Added in 64 bits, so a huge infoSize cannot wrap around and pass.
  if (infoSize < 40 || 14 + static_cast<uint64_t>(infoSize) > d.size()) return;
  const int bpp = d[28] | (d[29] << 8);
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return;
  b->dibBits = bpp;
  if (bpp > 8) return;
  // The number of colours used is at byte 46; zero or anything from n upwards means a full table.
  // With 4 bits per pixel and 10 used, n is 16, ten entries are read and the other six stay black.
  const size_t n = size_t{1} << bpp, used = Le32(&d[46]) && Le32(&d[46]) < n ? Le32(&d[46]) : n;
  const size_t at = 14 + infoSize;
  if (at + used * 4 > d.size()) return;
  b->dibColors.assign(n, RGBQUAD{0, 0, 0, 0});
  // The file stores blue, green, red, which is also the member order of RGBQUAD.
  for (size_t i = 0; i < used; ++i) b->dibColors[i] = RGBQUAD{d[at + 4 * i], d[at + 4 * i + 1], d[at + 4 * i + 2], 0};
}

// Resource types are small integers carried in a pointer, as MAKEINTRESOURCE does, and must not be
// dereferenced.
const char* const kRtBitmap = reinterpret_cast<const char*>(static_cast<uintptr_t>(2));
const char* const kRtIcon = reinterpret_cast<const char*>(static_cast<uintptr_t>(14));  // group icon

HBITMAP ResourceBitmap(HINSTANCE inst, LPCSTR name) {
  if (!g_loader) return nullptr;
  const void* data = nullptr;
  size_t size = 0;
  if (!g_loader(inst, name, kRtBitmap, &data, &size) || !data) return nullptr;
  const auto* d = static_cast<const uint8_t*>(data);
  // A bitmap resource normally has no file header. The two forms cannot be confused: a DIB
  // beginning with 'B' 'M' would state a header size that ParseDib refuses.
  cairo_surface_t* s = (size >= 2 && d[0] == 'B' && d[1] == 'M') ? ParseImage(data, size, 0) : ParseDib(d, size, 0);
  return FromSurface(s);
}

HICON IconFromBitmap(HBITMAP color) {
  Bitmap* b = GetBitmap(color);
  if (!b) return nullptr;
  HBITMAP mask = CreateBitmap(b->width, b->height, 1, 1, nullptr);  // all black: nothing transparent
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&ii);
  // Only the mask made here is deleted, as an icon keeps its own copies; the colour bitmap remains
  // the caller's.
  DeleteObject(mask);
  return icon;
}
const char* const kRtIconImage = reinterpret_cast<const char*>(static_cast<uintptr_t>(3));

// One image of an icon resource: a DIB of twice its height (the colours,
// then the 1-bit AND mask). Transparent pixels (mask bit set, or alpha
// below half where a 32-bit image has alpha) get a white mask over black
// colour, as drawing an icon expects. Every size is checked.
HICON IconFromDib(const uint8_t* d, size_t n) {
  if (n < 40) return nullptr;
  const uint32_t hsize = Le32(d);
  if (hsize < 40 || hsize > n) return nullptr;
  BITMAPINFOHEADER bh{};
  std::memcpy(&bh, d, sizeof bh);
  const int w = bh.biWidth, h = bh.biHeight / 2, bpp = bh.biBitCount;
  if (w <= 0 || h <= 0 || w > 256 || h > 256 || bh.biPlanes != 1 || (bh.biCompression != BI_RGB && bh.biCompression != BI_BITFIELDS))
    return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  // Must follow the same layout rules as ParseDib, since the offsets below are used to read alpha
  // and mask from the original data.
  const size_t colours = bpp <= 8 ? (bh.biClrUsed ? bh.biClrUsed : size_t{1} << bpp) : 0;
  // Rows are padded to whole 32-bit units: a 1-bit row 33 pixels wide takes (33 + 31) / 32 * 4 = 8
  // bytes.
  const size_t xorStride = (static_cast<size_t>(w) * bpp + 31) / 32 * 4, andStride = (static_cast<size_t>(w) + 31) / 32 * 4;
  const size_t xorOff = hsize + colours * 4 + (bh.biCompression == BI_BITFIELDS && hsize == 40 ? 12 : 0);
  const size_t andOff = xorOff + xorStride * h;
  if (andOff > n) return nullptr;
  // Data that ends before the mask is complete is still accepted; without alpha such an icon is
  // opaque throughout.
  const bool haveMask = andOff + andStride * h <= n;
  std::vector<uint8_t> copy(d, d + n);
  const int32_t realHeight = h;
  // Bytes 8 to 11 hold biHeight. Halving it in a copy, from 64 to 32 for a 32-pixel icon, makes
  // ParseDib decode the colour rows alone.
  std::memcpy(&copy[8], &realHeight, 4);
  cairo_surface_t* color = ParseDib(copy.data(), copy.size(), 0);
  if (!color) return nullptr;
  // A 32-bit image whose alpha bytes are all zero counts as having no alpha; otherwise it would
  // vanish completely, and its mask is used instead.
  bool alpha = false;
  if (bpp == 32)
    for (int y = 0; y < h && !alpha; ++y)
      for (int x = 0; x < w && !alpha; ++x) alpha = d[xorOff + y * xorStride + x * 4 + 3] != 0;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(color);
  auto* cp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(color));
  auto* mp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(mask));
  const int cs = cairo_image_surface_get_stride(color) / 4, ms = cairo_image_surface_get_stride(mask) / 4;
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(h - 1 - y);  // bottom-up
    for (int x = 0; x < w; ++x) {
      bool clear = false;
      // Alpha 127 is clear and 128 is kept. In the mask the leftmost pixel is the highest bit: x =
      // 10 is byte 1, bit 0x80 >> 2 = 0x20.
      if (alpha)
        clear = d[xorOff + row * xorStride + x * 4 + 3] < 128;
      else if (haveMask)
        clear = d[andOff + row * andStride + x / 8] & (0x80 >> (x % 8));
      mp[y * ms + x] = clear ? 0xFFFFFF : 0;
      if (clear) cp[y * cs + x] = 0;
    }
  }
  cairo_surface_mark_dirty(color);
  cairo_surface_mark_dirty(mask);
  // The bitmaps take over both surfaces, so deleting the handles below, once the icon has its
  // copies, is the only clean-up.
  HBITMAP c = FromSurface(color), m = FromSurface(mask);
  ICONINFO ii{TRUE, 0, 0, m, c};
  HICON icon = CreateIconIndirect(&ii);
  DeleteObject(c);
  DeleteObject(m);
  return icon;
}

// An icon resource: of its group's images the one nearest the size wanted
// (the most colours among equals).
HICON ResourceIcon(HINSTANCE inst, LPCSTR name, int want) {
  const void* data = nullptr;
  size_t size = 0;
  if (!g_loader || !g_loader(inst, name, kRtIcon, &data, &size) || !data || size < 6) return nullptr;
  const auto* g = static_cast<const uint8_t*>(data);
  const size_t count = g[4] | (g[5] << 8);
  // A 6-byte group header, with type 1 for icons, is followed by 14 bytes per image; the size test
  // covers all entries the loop reads.
  if (g[2] != 1 || size < 6 + 14 * count) return nullptr;
  int best = -1, bestDist = 0, bestBits = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = g + 6 + 14 * i;
    // The width is a single byte, in which 0 stands for 256.
    const int width = e[0] ? e[0] : 256, bits = e[6] | (e[7] << 8);
    const int dist = std::abs(width - want);
    // Wanting 32 with widths 16 and 48, both are 16 away, so the one with more bits wins; on a
    // full tie the earlier entry stays.
    if (best < 0 || dist < bestDist || (dist == bestDist && bits > bestBits)) {
      best = static_cast<int>(i);
      bestDist = dist;
      bestBits = bits;
    }
  }
  if (best < 0) return nullptr;
  const uint8_t* e = g + 6 + 14 * static_cast<size_t>(best);
  // The last two bytes of an entry are the id of the single image, which is loaded by a second
  // call under its own resource type.
  const uintptr_t id = e[12] | (e[13] << 8);
  if (!g_loader(inst, reinterpret_cast<LPCSTR>(id), kRtIconImage, &data, &size) || !data) return nullptr;
  return IconFromDib(static_cast<const uint8_t*>(data), size);
}
}  // namespace

// The built-in icons of LoadIcon(nullptr, IDI_...) keep their ids (the
// control layer draws them); others come from the modules' icon resources,
// null when there is none.
HICON LoadIcon(HINSTANCE inst, LPCSTR name) {
  const uintptr_t id = reinterpret_cast<uintptr_t>(name);
  // The handle returned is the id itself and has no entry in the handle table.
  if (!inst && IS_INTRESOURCE(name) && id >= 32512 && id <= 32517) return reinterpret_cast<HICON>(id);
  return ResourceIcon(inst, name, 32);
}

HBITMAP LoadBitmapA(HINSTANCE inst, LPCSTR name) { return ResourceBitmap(inst, name); }

// The height is ignored, and the width only serves to choose among icon images; bitmaps keep their
// own size.
HANDLE LoadImageA(HINSTANCE inst, LPCSTR name, UINT type, int cx, int, UINT flags) {
  if (!name) return nullptr;
  HBITMAP bm = nullptr;
  if (flags & LR_LOADFROMFILE) {
    // Values below 65536 are integer resource ids, not pointers to text.
    if ((reinterpret_cast<uintptr_t>(name) >> 16) == 0) return nullptr;  // a file needs a name
    bm = wp::LoadImageFile(name);
    if (bm && type == IMAGE_BITMAP && (flags & LR_CREATEDIBSECTION)) MarkDibSection(bm, name);
  } else if (type == IMAGE_BITMAP) {
    bm = ResourceBitmap(inst, name);
  } else if (type == IMAGE_ICON) {
    return ResourceIcon(inst, name, cx > 0 ? cx : 32);
  }
  if (!bm) return nullptr;
  if (type == IMAGE_BITMAP) return bm;
  // Only pictures loaded from a file for a type other than IMAGE_BITMAP get this far. The icon
  // copies the bitmap, which is then deleted.
  HICON icon = IconFromBitmap(bm);
  DeleteObject(bm);
  return icon;
}
