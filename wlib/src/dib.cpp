// Bitmap files for the screens that show one. The file's own numbers (pixel
// offset, colours used, width, height, bit count) are bounded by the bytes
// actually read, so that a damaged or hostile file is refused instead of
// being read or drawn past its end.
#include <wlib/dib.h>

#include <cstring>
#include <new>
#include <vector>

#include <gdi/afxgdi.h>
#include <win/files.h>
#include <win/globalmem.h>

namespace {

// Puts the bytes together low byte first, so the pointer needs no alignment: 28 00 00 00 in hex
// gives 40.
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

CDIB::CDIB() = default;
CDIB::~CDIB() { Free(); }

// Every member goes back to its empty state, so a second call does nothing. LoadDIB starts with
// it, which means a failed load leaves no earlier picture behind.
void CDIB::Free() {
  if (m_hImage) GlobalFree(m_hImage);
  m_hImage = nullptr;
  delete m_pPalette;
  m_pPalette = nullptr;
  m_nWidth = m_nHeight = 0;
  m_nBitsOffset = 0;
}

int CDIB::LoadDIB(char* path, short* bitCount) {
  Free();
  // Result 0 is success. A negative code tells the failures apart: -30 open, -31 not a bitmap
  // file, -32 data that do not fit, -40 and -41 width and height, -43 format, -42 palette, -1
  // memory.
  if (!path) return -30;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyRead)) return -30;
  ULONGLONG length = file.GetLength();
  // The first test keeps the unsigned subtraction in the second from wrapping. A file needs its
  // 14-byte file header and at least the 40-byte info header.
  if (length <= 14 || length - 14 < 40 || length > 0x7FFFFFFFull) return -31;
  unsigned char head[14];
  if (file.Read(head, 14) != 14 || U16(head) != 0x4D42) return -31;
  // The block holds the file without its first 14 bytes, so it begins with the info header, and
  // offsets counted from the start of the file are lowered by 14.
  const uint32_t size = static_cast<uint32_t>(length - 14);
  const uint32_t pixelOffset = U32(head + 10);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size);
  if (!block) return -1;
  // Callers unlock the block first if they have locked it, because this frees it.
  auto fail = [&](int code) {
    GlobalFree(block);
    return code;
  };
  auto* img = static_cast<unsigned char*>(GlobalLock(block));
  if (!img) return fail(-1);
  const UINT got = file.Read(img, size);
  // These reads stay inside the block, which has at least 40 bytes, and a short read leaves zeros
  // there. The values count only once got has been compared with size.
  const uint32_t headerSize = U32(img), compression = U32(img + 16), colorsUsed = U32(img + 32);
  const uint32_t width = U32(img + 4), height = U32(img + 8);
  const uint16_t bits = U16(img + 14);
  int code = 0;
  uint32_t colours = 0;
  if (got < size) code = -32;
  else if (headerSize != 40 || compression != 0) code = -43;
  else if (width > 32000) code = -40;
  else if (height > 32000) code = -41;
  else if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) code = -43;
  if (code == 0) {
    // A count of 0 in the header means the full table for the depth, up to 8 bits; deeper pictures
    // then have none.
    colours = colorsUsed ? colorsUsed : bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    // The colour table and every scan line must lie inside the file.
    const uint64_t table = 40 + static_cast<uint64_t>(colours) * 4;
    // Scan lines are padded to 4 bytes: 10 pixels of 24 bits make 240 bits, (240 + 31) / 32 is 8,
    // and 8 * 4 gives 32 bytes. The 64-bit arithmetic keeps the sums from wrapping before the
    // comparison.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    const uint64_t offset = pixelOffset >= 14 ? pixelOffset - 14u : 0;
    if (colours > 256 || table > size || pixelOffset < 14 || offset < table ||
        offset + stride * height > size)
      code = -32;
  }
  if (code == 0 && colours > 0) {
    std::vector<unsigned char> buf(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(colours);
    const unsigned char* q = img + 40;
    // The file stores blue, green, red, while a palette entry wants red first.
    for (uint32_t i = 0; i < colours; ++i, q += 4) lp->palPalEntry[i] = PALETTEENTRY{q[2], q[1], q[0], 0};
    m_pPalette = new (std::nothrow) CPalette;
    if (!m_pPalette) code = -1;
    else if (!m_pPalette->CreatePalette(lp)) code = -42;
  }
  GlobalUnlock(block);
  file.Close();
  if (code != 0) {
    delete m_pPalette;
    m_pPalette = nullptr;
    return fail(code);
  }
  // The block passes to the object only here, after every check, and Free releases it from now on.
  m_hImage = block;
  m_nWidth = static_cast<short>(width);
  m_nHeight = static_cast<short>(height);
  m_nBitsOffset = static_cast<int>(pixelOffset - 14);
  if (bitCount) *bitCount = static_cast<short>(bits);
  return 0;
}

void CDIB::DispDIB(HDC__* hdc, short x, short y) {
  if (!m_hImage || !hdc) return;
  auto* img = static_cast<unsigned char*>(GlobalLock(m_hImage));
  if (!img) return;
  HPALETTE old = nullptr;
  if (m_pPalette) {
    // The former palette is selected again after drawing, so the device context does not keep one
    // that Free may delete.
    old = SelectPalette(hdc, *m_pPalette, TRUE);
    RealizePalette(hdc);
  }
  SetStretchBltMode(hdc, COLORONCOLOR);
  // The info header and colour table at the start of the block serve as the BITMAPINFO, and
  // LoadDIB has made sure that the pixels at m_nBitsOffset lie inside the block.
  SetDIBitsToDevice(hdc, x, y, static_cast<DWORD>(m_nWidth), static_cast<DWORD>(m_nHeight), 0, 0, 0,
                    static_cast<UINT>(m_nHeight), img + m_nBitsOffset, reinterpret_cast<const BITMAPINFO*>(img),
                    DIB_RGB_COLORS);
  GlobalUnlock(m_hImage);
  if (m_pPalette) SelectPalette(hdc, old, TRUE);
}
