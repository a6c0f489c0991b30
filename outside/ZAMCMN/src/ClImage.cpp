// Pictures through the drawing layer's checked BMP and JPEG readers, which
// refuse a picture over the limits from the decoder's header.
#include "ClImage.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "gdi/gdi.h"
#include "win/globalmem.h"
#include "win/paths.h"

namespace {
// Holds one picture as a decoded bitmap together with the bytes it came from. Each way of loading
// ends in Create(data, size), which empties the object first, so a picture refused there leaves it
// empty. Display stretches the bitmap onto a device context, and the destructor frees it. PeekSize
// stands apart from this path and reads the dimensions from header bytes alone, without decoding.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
}  // namespace

ClImage::~ClImage() { Clear(); }

void ClImage::Clear() {
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = nullptr;
  m_width = m_height = 0;
  m_bytes.clear();
}

bool ClImage::PeekSize(const uint8_t* d, size_t n, long* w, long* h) {
  *w = *h = 0;
  if (!d) return false;
  // Width and height are the 32-bit values at offsets 18 and 22, so 26 bytes are needed.
  if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
    const int32_t width = int32_t(Le32(d + 18)), height = int32_t(Le32(d + 22));
    // INT32_MIN has no positive 32-bit counterpart, so it is refused before the sign is turned.
    if (width <= 0 || height == 0 || height == INT32_MIN) return false;
    *w = width;
    *h = height < 0 ? -long(height) : height;  // a top-down bitmap
    return true;
  }
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 2 <= n) {
    if (d[at] != 0xFF) return false;
    const uint8_t m = d[at + 1];
    if (m == 0xFF) {  // fill byte
      at += 1;
      continue;
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (m == 0xD9 || at + 4 > n) return false;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next marker at 2 + 2 + 16 = 20.
    const size_t len = size_t(d[at + 2]) << 8 | d[at + 3];
    if (len < 2 || at + 2 + len > n) return false;
    if (m == 0xC0 || m == 0xC1 || m == 0xC2) {
      // Seven bytes of length reach to at + 8, the last byte read below.
      if (len < 7) return false;
      *h = long(d[at + 5]) << 8 | d[at + 6];
      *w = long(d[at + 7]) << 8 | d[at + 8];
      return *w > 0 && *h > 0;
    }
    at += 2 + len;
  }
  return false;
}

// data must not point into m_bytes, because Clear empties that before the bytes are read.
bool ClImage::Create(const void* data, size_t size) {
  Clear();
  const auto* p = static_cast<const uint8_t*>(data);
  // A BMP or JPEG only; its size is checked by the decoder from its own
  // header, since a scan for the first frame marker can be fooled by a later one.
  const bool bmp = p && size >= 2 && p[0] == 'B' && p[1] == 'M';
  const bool jpeg = p && size >= 2 && p[0] == 0xFF && p[1] == 0xD8;
  if (!p || size > kMaxBytes || (!bmp && !jpeg)) return false;
  HBITMAP b = wp::LoadImageBytes(p, size, kMaxSide);
  if (!b) return false;
  BITMAP info{};
  GetObject(b, sizeof info, &info);
  m_bitmap = b;
  m_width = info.bmWidth;
  m_height = info.bmHeight;
  m_bytes.assign(p, p + size);
  return true;
}

bool ClImage::Create(HGLOBAL block) {
  if (!block) return Clear(), false;
  const size_t n = GlobalSize(block);
  const void* p = GlobalLock(block);
  bool ok = p && Create(p, n);
  if (p) GlobalUnlock(block);
  return ok;
}

bool ClImage::LoadFromFile(const char* path) {
  Clear();
  if (!path || !*path) return false;
  std::ifstream f(wp::ToHostPath(path), std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  // tellg gives -1 on failure, which the size test catches before memory is reserved.
  const std::streamoff size = f.tellg();
  if (size <= 0 || size_t(size) > kMaxBytes) return false;
  f.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size), 0);
  if (!f.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  return Create(bytes.data(), bytes.size());
}

void ClImage::Display(HDC dc, const RECT& box) const {
  if (!m_bitmap || !dc) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, m_bitmap);
  SetStretchBltMode(dc, HALFTONE);
  StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, mem, 0, 0, int(m_width),
             int(m_height), SRCCOPY);
  // The bitmap is selected out again, since DeleteObject in Clear fails on one still held by a
  // device context.
  SelectObject(mem, old);
  DeleteDC(mem);
}
