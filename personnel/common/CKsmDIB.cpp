// The packed device-independent bitmap of the personnel module: its block
// is a 40-byte information header, the colour table and the pixel rows.
#include "CKsmDIB.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClCSBridgeMgr.h"
#include "gdi/afxgdi.h"
#include "gdi/dibsection.h"
#include "gdi/gdi.h"
#include "gdi/window.h"
#include "win/globalmem.h"
#include "win/paths.h"
#include "win/wnd.h"

namespace {

BITMAPINFOHEADER* KsmHeader(unsigned char* block) { return reinterpret_cast<BITMAPINFOHEADER*>(block); }
RGBQUAD* KsmColours(unsigned char* block) { return reinterpret_cast<RGBQUAD*>(block + 40); }

// The palette as colour-table entries (blue, green, red, flags).
int KsmPaletteToTable(HPALETTE pal, RGBQUAD* out, int max) {
  // GetObject on a palette gives its entry count as a WORD. That full count is returned even where
  // max cut the copy short, so a caller can detect a mismatch: 256 entries offered for a table of
  // 16 write 16 and return 256.
  WORD n = 0;
  if (!pal || !::GetObject(pal, sizeof n, &n)) return 0;
  std::vector<PALETTEENTRY> e(n);
  ::GetPaletteEntries(pal, 0, n, e.data());
  const int k = std::min<int>(n, max);
  // PALETTEENTRY holds red first and RGBQUAD blue first, so the members are moved one by one; a
  // plain memory copy would swap red and blue.
  for (int i = 0; i < k; ++i) out[i] = RGBQUAD{e[i].peBlue, e[i].peGreen, e[i].peRed, e[i].peFlags};
  return n;
}

}  // namespace

CKsmDIB::CKsmDIB() = default;

CKsmDIB::CKsmDIB(const CKsmDIB& other) { *this = other; }

CKsmDIB& CKsmDIB::operator=(const CKsmDIB& other) {
  // Without this test Release would free the very block that is copied next.
  if (this == &other) return *this;
  Release();
  if (other.m_pBlock) {
    m_pBlock = new (std::nothrow) unsigned char[other.m_nLength];
    if (m_pBlock) {
      std::memcpy(m_pBlock, other.m_pBlock, other.m_nLength);
      m_nLength = other.m_nLength;
      m_nColours = other.m_nColours;
      m_nWidth = other.m_nWidth;
      m_nHeight = other.m_nHeight;
      m_nRowSize = other.m_nRowSize;
      m_pPixels = m_pBlock + (other.m_pPixels - other.m_pBlock);
      m_pLast = other.m_pLast ? m_pBlock + (other.m_pLast - other.m_pBlock) : nullptr;
    }
  }
  // SetPalette makes a palette of its own, so both objects can delete theirs. The test keeps a
  // missing palette missing, because SetPalette makes a halftone one from null.
  if (other.m_hPalette) SetPalette(other.m_hPalette);
  return *this;
}

CKsmDIB::~CKsmDIB() { Release(); }

void CKsmDIB::Release() {
  delete[] m_pBlock;
  m_pBlock = m_pPixels = m_pLast = nullptr;
  m_nLength = 0;
  m_nWidth = m_nHeight = m_nColours = 0;
  m_nRowSize = 0;
  if (m_hPalette) ::DeleteObject(m_hPalette);
  m_hPalette = nullptr;
}

unsigned short CKsmDIB::GetBitCount() const { return m_pBlock ? KsmHeader(m_pBlock)->biBitCount : 0; }

// Needs m_pBlock to be allocated already. A positive height means that the rows run from the
// bottom of the picture up.
void CKsmDIB::SetHeader(int bits, int width, int height, int coloursUsed) {
  BITMAPINFOHEADER* h = KsmHeader(m_pBlock);
  std::memset(h, 0, sizeof *h);
  h->biSize = 40;
  h->biWidth = width;
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = static_cast<WORD>(bits);
  h->biCompression = BI_RGB;
  h->biClrUsed = static_cast<DWORD>(coloursUsed);
}

int CKsmDIB::CreateDIB(int bits, int width, int height, HPALETTE palette) {
  return CreateDIB(bits, width, height, palette, -1);
}

// Colours -1: the table has the entries of the bit depth.
int CKsmDIB::CreateDIB(int bits, int width, int height, HPALETTE palette, int colours) {
  if (bits <= 0 || width <= 0 || height <= 0) return 0;
  delete[] m_pBlock;
  m_pBlock = nullptr;
  m_nWidth = width;
  m_nHeight = height;
  m_nColours = ColoursOf(bits);
  const int table = colours < 0 ? m_nColours : colours;
  // Rows of a DIB are padded to four bytes: 10 pixels of 24 bits are 240 bits or 30 bytes and take
  // 32. Align is given the bits, not the bytes.
  m_nRowSize = Align(static_cast<unsigned long>(width) * static_cast<unsigned long>(bits));
  // With 8 bits, 100 by 50 pixels and a table of 256 entries this is 50 * 100 + 4 * 256 + 40 =
  // 6064 bytes.
  m_nLength = static_cast<unsigned long>(height) * m_nRowSize + 4ul * static_cast<unsigned long>(table) + 40;
  m_pBlock = new (std::nothrow) unsigned char[m_nLength]();
  if (!m_pBlock) return 0;
  // The last row in memory is the top row of the picture, because the rows are stored bottom up.
  // In the 6064-byte example it starts at 5964.
  m_pLast = m_pBlock + m_nLength - m_nRowSize;
  m_pPixels = m_pBlock + 40 + 4 * table;
  SetHeader(bits, width, height, colours < 0 ? 0 : colours);
  if (m_nColours == 0 || !palette) return 1;
  std::vector<RGBQUAD> t(static_cast<size_t>(std::max(table, 1)));
  // The palette must have exactly as many entries as the table. With another count the call
  // returns 0, yet the new block stays, its table still zero, since the entries are collected in t
  // first.
  if (KsmPaletteToTable(palette, t.data(), table) != table) return 0;
  std::memcpy(KsmColours(m_pBlock), t.data(), 4 * static_cast<size_t>(table));
  return 1;
}

int CKsmDIB::CreateDIB(HBITMAP bitmap, HPALETTE palette) {
  BITMAP bm{};
  // Asked before the old block is freed, so a null or bad handle changes nothing.
  if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm)) return 0;
  const int bits = bm.bmPlanes * bm.bmBitsPixel;
  delete[] m_pBlock;
  m_nWidth = bm.bmWidth;
  m_nHeight = bm.bmHeight;
  m_nColours = ColoursOf(bits);
  m_nLength = Align(static_cast<unsigned long>(m_nWidth) * static_cast<unsigned long>(bits)) *
                  static_cast<unsigned long>(m_nHeight) +
              4ul * static_cast<unsigned long>(m_nColours) + 40;
  m_pBlock = new (std::nothrow) unsigned char[m_nLength]();
  if (!m_pBlock) return 0;
  m_pPixels = m_pBlock + 40 + 4 * m_nColours;
  // GetDIBits reads the wanted size, depth and compression from this header, so it has to be
  // filled first; the call then writes the colour table behind it and the rows at m_pPixels.
  SetHeader(bits, m_nWidth, m_nHeight, 0);
  HDC dc = ::GetDC(nullptr);
  HPALETTE old = ::SelectPalette(
      dc, palette ? palette : static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
  ::RealizePalette(dc);
  ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(m_nHeight), m_pPixels, reinterpret_cast<BITMAPINFO*>(m_pBlock),
              DIB_RGB_COLORS);
  ::SelectPalette(dc, old, FALSE);
  ::RealizePalette(dc);
  ::ReleaseDC(nullptr, dc);
  return 1;
}

int CKsmDIB::CreateDIB(RECT* rect, HPALETTE palette) {
  if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
  RECT r = *rect;
  r.left = std::max(0L, static_cast<long>(r.left));
  r.top = std::max(0L, static_cast<long>(r.top));
  r.right = std::min<long>(r.right, ::GetSystemMetrics(SM_CXSCREEN));
  r.bottom = std::min<long>(r.bottom, ::GetSystemMetrics(SM_CYSCREEN));
  // Tested again because a rectangle wholly off the screen turns inside out when cut: 2000 to 2100
  // on a screen 1920 wide becomes 2000 to 1920.
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP bm = ::CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
  HGDIOBJ old = ::SelectObject(mem, bm);
  ::BitBlt(mem, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  // By now the bitmap is out of the memory DC, as GetDIBits requires of a bitmap it reads. The
  // pixels are copied into the block, so the bitmap can go afterwards.
  const int done = CreateDIB(bm, palette);
  ::DeleteObject(bm);
  return done;
}

int CKsmDIB::CreateDIB(void* packed) {
  // The argument is a global memory handle, not a pointer to the bitmap. Its contents are copied
  // and it is only unlocked, so it stays the caller's to free.
  auto h = static_cast<HGLOBAL>(packed);
  const size_t size = h ? ::GlobalSize(h) : 0;
  if (size < 40) return 0;
  const void* p = ::GlobalLock(h);
  if (!p) return 0;
  delete[] m_pBlock;
  m_pBlock = new (std::nothrow) unsigned char[size];
  if (!m_pBlock) {
    ::GlobalUnlock(h);
    return 0;
  }
  std::memcpy(m_pBlock, p, size);
  ::GlobalUnlock(h);
  m_nLength = static_cast<unsigned long>(size);
  const BITMAPINFOHEADER* hd = KsmHeader(m_pBlock);
  m_nWidth = hd->biWidth;
  m_nHeight = hd->biHeight;
  m_nColours = ColoursOf(hd->biBitCount);
  m_pPixels = m_pBlock + 40 + 4 * m_nColours;
  return 1;
}

int CKsmDIB::CreateDIB(CKsmDIB* source, unsigned width, unsigned height, unsigned bits, int stretch) {
  if (!source || !source->m_pBlock || !width || !height) return 0;
  // Room for the 40-byte header, 256 table entries of four bytes and four bytes more, whatever the
  // depth. With a smaller table the pixels start earlier and the surplus lies at the end of the
  // block.
  constexpr size_t kHead = 1068;
  std::vector<unsigned char> head(kHead, 0);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(head.data());
  h->biSize = 40;
  h->biWidth = static_cast<LONG>(width);
  h->biHeight = static_cast<LONG>(height);
  h->biPlanes = 1;
  h->biBitCount = static_cast<WORD>(bits);
  auto* table = reinterpret_cast<RGBQUAD*>(head.data() + 40);
  const int srcBits = source->GetBitCount();
  if (bits == 1) {
    table[0] = RGBQUAD{0, 0, 0, 0};
    table[1] = RGBQUAD{255, 255, 255, 0};
  } else if (bits == 4) {
    // A 4-bit source lends its own 16 colours. Otherwise the first 16 of the stock palette's 20
    // entries are taken, and the count returned is not needed.
    if (srcBits == 4)
      std::memcpy(table, KsmColours(source->m_pBlock), 16 * 4);
    else
      KsmPaletteToTable(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), table, 16);
  } else if (bits == 8) {
    if (srcBits == 8) {
      std::memcpy(table, KsmColours(source->m_pBlock), 256 * 4);
    } else {
      HDC screen = ::GetDC(nullptr);
      HPALETTE half = ::CreateHalftonePalette(screen);
      ::ReleaseDC(nullptr, screen);
      KsmPaletteToTable(half, table, 256);
      ::DeleteObject(half);
    }
  }
  HDC screen = ::GetDC(nullptr);
  HBITMAP dst = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(head.data()), DIB_RGB_COLORS, nullptr,
                                   nullptr, 0);
  HBITMAP src = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(source->m_pBlock), DIB_RGB_COLORS, nullptr,
                                   nullptr, 0);
  if (!dst || !src) {
    if (dst) ::DeleteObject(dst);
    if (src) ::DeleteObject(src);
    ::ReleaseDC(nullptr, screen);
    return 0;
  }
  ::SetDIBits(screen, src, 0, static_cast<UINT>(source->m_nHeight), source->m_pPixels,
              reinterpret_cast<BITMAPINFO*>(source->m_pBlock), DIB_RGB_COLORS);
  HDC dm = ::CreateCompatibleDC(screen), sm = ::CreateCompatibleDC(screen);
  HGDIOBJ od = ::SelectObject(dm, dst), os = ::SelectObject(sm, src);
  // SetDIBColorTable works on the section selected in the DC, so it has to follow SelectObject.
  // The count comes from the depth: 4 bits give 1 << 4 = 16 entries.
  if (bits <= 8) ::SetDIBColorTable(dm, 0, 1u << bits, table);
  if (srcBits <= 8) ::SetDIBColorTable(sm, 0, 1u << srcBits, KsmColours(source->m_pBlock));
  // Equal sizes and unstretched copies go pixel for pixel from the top left corner, so a smaller
  // target loses the right and the bottom. COLORONCOLOR stretches without mixing colours.
  if ((static_cast<int>(width) == source->m_nWidth && static_cast<int>(height) == source->m_nHeight) || !stretch) {
    ::BitBlt(dm, 0, 0, static_cast<int>(width), static_cast<int>(height), sm, 0, 0, SRCCOPY);
  } else {
    ::SetStretchBltMode(dm, COLORONCOLOR);
    ::StretchBlt(dm, 0, 0, static_cast<int>(width), static_cast<int>(height), sm, 0, 0, source->m_nWidth,
                 source->m_nHeight, SRCCOPY);
  }
  ::GdiFlush();
  ::SelectObject(dm, od);
  ::SelectObject(sm, os);
  ::DeleteDC(dm);
  ::DeleteDC(sm);
  const unsigned long row = Align(width * bits);
  unsigned char* block = new (std::nothrow) unsigned char[kHead + row * height]();
  if (!block) {
    ::DeleteObject(dst);
    ::DeleteObject(src);
    ::ReleaseDC(nullptr, screen);
    return 0;
  }
  std::memcpy(block, head.data(), kHead);
  const int colours = ColoursOf(static_cast<int>(bits));
  ::GetDIBits(screen, dst, 0, height, block + 40 + 4 * colours, reinterpret_cast<BITMAPINFO*>(block), DIB_RGB_COLORS);
  // The table as made, whatever the bitmap gave back.
  std::memcpy(block + 40, head.data() + 40, 4 * static_cast<size_t>(colours));
  ::DeleteObject(dst);
  ::DeleteObject(src);
  ::ReleaseDC(nullptr, screen);
  // The old block goes only here: until now it is still read if source is this object itself, and
  // each failure above leaves the present picture whole.
  delete[] m_pBlock;
  m_pBlock = block;
  m_nLength = static_cast<unsigned long>(kHead + row * height);
  m_nWidth = static_cast<int>(width);
  m_nHeight = static_cast<int>(height);
  m_nColours = colours;
  m_pPixels = block + 40 + 4 * colours;
  return 1;
}

int CKsmDIB::LoadBMP(const char* path) {
  if (!path) return 0;
  auto bm = static_cast<HBITMAP>(
      ::LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION));
  if (!bm) return 0;
  BITMAP info{};
  ::GetObject(bm, sizeof info, &info);
  HPALETTE pal = nullptr;
  if (info.bmBitsPixel * info.bmPlanes > 8) {
    HDC screen = ::GetDC(nullptr);
    pal = ::CreateHalftonePalette(screen);
    ::ReleaseDC(nullptr, screen);
  } else {
    RGBQUAD table[256] = {};
    HDC mem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(mem, bm);
    // Needs the section selected in a DC and returns how many entries were read. The palette below
    // has 256 entries in each case: with 16 colours the other 240 stay black.
    const UINT n = ::GetDIBColorTable(mem, 0, 256, table);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    std::vector<unsigned char> lp(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY), 0);
    auto* l = reinterpret_cast<LOGPALETTE*>(lp.data());
    l->palVersion = 0x300;
    l->palNumEntries = 256;
    for (UINT i = 0; i < n && i < 256; ++i)
      l->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    pal = ::CreatePalette(l);
  }
  if (m_hPalette) ::DeleteObject(m_hPalette);
  m_hPalette = pal;
  const int done = CreateDIB(bm, m_hPalette);
  ::DeleteObject(bm);
  return done;
}

int CKsmDIB::WriteBMP(const char* path) {
  if (!path || !m_pBlock) return 0;
  BITMAPFILEHEADER f{};
  f.bfType = 0x4D42;
  f.bfSize = m_nLength + 14;
  // 14 bytes of file header and 40 of information header make 54; with 256 colours the pixels
  // start at 54 + 1024 = 1078.
  f.bfOffBits = 54 + 4 * static_cast<DWORD>(m_nColours);
  const std::string host = path[0] == '/' ? std::string(path) : wp::ToHostPath(path);
  // The owner's alone, whatever the umask: a picture of an employee.
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The mode given to open counts only when the file is created; one that exists already would
  // keep its old rights.
  if (fd >= 0) ::fchmod(fd, 0600);
  FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (fd >= 0 && !out) ::close(fd);
  bool ok = out && std::fwrite(&f, 14, 1, out) == 1 && std::fwrite(m_pBlock, 1, m_nLength, out) == m_nLength;
  // The last buffered bytes are written by fclose, so a full disk may show only here.
  if (out && std::fclose(out) != 0) ok = false;
  if (ok) return 1;
  char text[64];
  std::snprintf(text, sizeof text, "LINE: %d MODULE: %s", __LINE__, "CKsmDib");
  ClCSBridgeMgr::Instance()->SendExceptionToCloud(0, text);
  ::MessageBox(nullptr, "File could not be create", nullptr, MB_OK);
  return 0;
}

// Returns a new bitmap that the caller has to delete, or null without a block. The section has
// pixel memory of its own, so SetDIBits must copy the rows into it.
HBITMAP CKsmDIB::MakeHandle() {
  if (!m_pBlock) return nullptr;
  HDC screen = ::GetDC(nullptr);
  HBITMAP bm =
      ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(m_pBlock), DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (bm)
    ::SetDIBits(screen, bm, 0, static_cast<UINT>(m_nHeight), m_pPixels, reinterpret_cast<BITMAPINFO*>(m_pBlock),
                DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  return bm;
}

int CKsmDIB::SetPalette(HPALETTE palette) {
  HPALETTE made = nullptr;
  if (palette) {
    WORD n = 0;
    ::GetObject(palette, sizeof n, &n);
    std::vector<unsigned char> lp(sizeof(LOGPALETTE) + std::max<int>(n, 1) * sizeof(PALETTEENTRY), 0);
    auto* l = reinterpret_cast<LOGPALETTE*>(lp.data());
    l->palVersion = 0x300;
    l->palNumEntries = n;
    ::GetPaletteEntries(palette, 0, n, l->palPalEntry);
    made = ::CreatePalette(l);
    if (!made) return 0;
  } else {
    HDC screen = ::GetDC(nullptr);
    made = ::CreateHalftonePalette(screen);
    ::ReleaseDC(nullptr, screen);
  }
  // The old palette goes only after the new one is made, so a failure keeps it and the object's
  // own palette may be passed in.
  if (m_hPalette) ::DeleteObject(m_hPalette);
  m_hPalette = made;
  return 1;
}

void CKsmDIB::Draw(HDC dc, int x, int y, int w, int h, int sw, int sh, HPALETTE palette, bool stretch) {
  if (!m_pBlock || !dc) return;
  HPALETTE old = nullptr;
  if (palette) {
    old = ::SelectPalette(dc, palette, TRUE);
    ::RealizePalette(dc);
  }
  const auto* info = reinterpret_cast<const BITMAPINFO*>(m_pBlock);
  // SetDIBitsToDevice counts the source from the lower edge, so m_nHeight - h picks the top rows:
  // at height 100 and h 60 it starts at 40 and shows the upper 60. This way ignores sw and sh.
  if (stretch)
    ::StretchDIBits(dc, x, y, w, h, 0, 0, sw, sh, m_pPixels, info, DIB_RGB_COLORS, SRCCOPY);
  else
    ::SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, m_nHeight - h, 0,
                        static_cast<UINT>(m_nHeight), m_pPixels, info, DIB_RGB_COLORS);
  if (palette) ::SelectPalette(dc, old, TRUE);
}

void CKsmDIB::BitBltDIB(CDC* dc, int x, int y, HPALETTE palette) {
  if (dc) Draw(dc->GetSafeHdc(), x, y, m_nWidth, m_nHeight, m_nWidth, m_nHeight, palette, false);
}

void CKsmDIB::BitBltDIB(CDC* dc, CRect* rect, HPALETTE palette) {
  if (!dc || !rect) return;
  // Nothing is scaled, only cut: a picture 150 wide shows 100 in a rectangle of 100 and its full
  // 150 in one of 200.
  Draw(dc->GetSafeHdc(), rect->left, rect->top, std::min(rect->Width(), m_nWidth), std::min(rect->Height(), m_nHeight),
       m_nWidth, m_nHeight, palette, false);
}

void CKsmDIB::StretchDIB(HDC dc, CRect* rect, HPALETTE palette) {
  if (!rect) return;
  ::SetStretchBltMode(dc, COLORONCOLOR);
  Draw(dc, rect->left, rect->top, rect->Width(), rect->Height(), m_nWidth, m_nHeight, palette, true);
}

void CKsmDIB::StretchDIB(CDC* dc, CRect* rect, HPALETTE palette) {
  if (dc) StretchDIB(dc->GetSafeHdc(), rect, palette);
}

CRect CKsmDIB::GetDrawRect(CRect target, BOOL noEnlarge) {
  const double W = m_nWidth, H = m_nHeight;
  const double w = target.Width(), h = target.Height();
  CRect r = target;
  if (W <= 0 || H <= 0 || w <= 0 || h <= 0) return r;
  const double a = W / H;
  // A picture wider in ratio than the target takes the full width and is centred in height. 400 by
  // 200 in 0,0,100,100 has a = 2, so hh = 50, top = 25 and bottom = 75. Adding 0.5 before the cast
  // rounds.
  if (a > w / h) {
    const double hh = w / a;
    r.top = static_cast<int>(target.top + 0.5 + (h - hh) / 2);
    r.bottom = static_cast<int>(r.top + 0.5 + hh);
  } else {
    const double ww = h * a;
    r.left = static_cast<int>(target.left + 0.5 + (w - ww) / 2);
    r.right = static_cast<int>(r.left + 0.5 + ww);
  }
  // The fitted rectangle would enlarge the picture, so it is centred in its own size. 40 by 20 in
  // 0,0,100,100 is first fitted to 100 by 50, then becomes left 30, top 40, right 70, bottom 60.
  if (noEnlarge && W < r.Width() && H < r.Height()) {
    r.top = static_cast<int>(target.top + (h - H) / 2 + 0.5);
    r.left = static_cast<int>(target.left + (w - W) / 2 + 0.5);
    r.right = r.left + m_nWidth;
    r.bottom = r.top + m_nHeight;
  }
  return r;
}
