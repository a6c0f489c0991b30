// The packed bitmap class: row sizes, the fitting rule, BMP files written
// and read with their palettes, depth conversion and malformed files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CKsmDIB.h"
#include "gdi/afxgdi.h"
#include "gdi/gdi.h"

namespace {

// A bottom-up BMP of w x h pixels at 8 bits with a 256-entry table whose
// entry i is (i, 255 - i, 7) and pixel (x, y) = (x + y) % 256; or at 24
// bits with (x, y, 9).
std::vector<uint8_t> KsmBmp(int w, int h, int bits) {
  // Rows are padded to whole 32-bit units: 6 pixels at 24 bits are 144 bits, or 18 bytes, stored
  // as 20.
  const int stride = (w * bits + 31) / 32 * 4, table = bits == 8 ? 256 : 0;
  // The 14-byte file header and 40-byte info header make 54, so pixels start at 1078 with the
  // 256-entry table and at 54 without it.
  const uint32_t offset = 54 + 4 * table, size = offset + uint32_t(stride * h);
  std::vector<uint8_t> b(size, 0);
  // Writes the low n bytes of v lowest first, the byte order BMP headers use, whatever the host's
  // own order.
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  // The positive height marks the rows as bottom-up. Header fields not set here stay zero, which
  // means no compression and a full-size colour table.
  put(2, size, 4), put(10, offset, 4), put(14, 40, 4), put(18, uint32_t(w), 4), put(22, uint32_t(h), 4);
  put(26, 1, 2), put(28, uint32_t(bits), 2);
  // Table entries are stored blue, green, red, reserved, so the constant 7 goes first and i third.
  for (int i = 0; i < table; ++i) b[54 + 4 * i] = 7, b[55 + 4 * i] = uint8_t(255 - i), b[56 + 4 * i] = uint8_t(i);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &b[offset + size_t(y) * stride];
      if (bits == 8)
        p[x] = uint8_t((x + y) % 256);
      else
        p[3 * x] = 9, p[3 * x + 1] = uint8_t(y), p[3 * x + 2] = uint8_t(x);
    }
  return b;
}

// The process id in the name keeps test programs running at once off each other's files. The
// caller removes the file; empty bytes still create one, which is enough to obtain a path.
std::string KsmFile(const std::vector<uint8_t>& bytes, const char* name) {
  const std::string path = std::string("/tmp/ksmdib-") + std::to_string(getpid()) + "-" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);  // data() of an empty vector is null
  std::fclose(f);
  return path;
}

// Gives an empty vector when the file can't be opened, so the caller's size check fails before any
// byte is indexed.
std::vector<uint8_t> KsmRead(const std::string& path) {
  std::vector<uint8_t> v;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    // An int, because a char could not tell the data byte 0xFF from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) v.push_back(uint8_t(c));
    std::fclose(f);
  }
  return v;
}

TEST(KsmDib, RowSizesAndTheFittingRule) {
  // Align takes a row's width in bits and answers in bytes: 72 bits are 9 bytes, padded to 12.
  EXPECT_EQ(CKsmDIB::Align(1), 4u);
  EXPECT_EQ(CKsmDIB::Align(32), 4u);
  EXPECT_EQ(CKsmDIB::Align(33), 8u);
  EXPECT_EQ(CKsmDIB::Align(3 * 24), 12u);
  // Picture size, target rectangle, flag, expected rectangle. The picture keeps its proportions
  // and is centred: 200x100 in a 100x100 target becomes 100x50 with 25 above. 40x30 enlarged
  // becomes 100x75, and its margin of 12.5 is expected as 13.
  struct Case {
    int w, h, l, t, r, b;
    BOOL noEnlarge;
    int el, et, er, eb;
  } cases[] = {
      {200, 100, 0, 0, 100, 100, FALSE, 0, 25, 100, 75},
      {100, 200, 0, 0, 100, 100, FALSE, 25, 0, 75, 100},
      {40, 30, 0, 0, 100, 100, TRUE, 30, 35, 70, 65},
      {40, 30, 0, 0, 100, 100, FALSE, 0, 13, 100, 88},
      {400, 300, 10, 10, 110, 110, TRUE, 10, 23, 110, 98},
  };
  for (const Case& c : cases) {
    CKsmDIB d;
    ASSERT_EQ(d.CreateDIB(24, c.w, c.h, nullptr), 1);
    const CRect r = d.GetDrawRect(CRect(c.l, c.t, c.r, c.b), c.noEnlarge);
    EXPECT_EQ(r, CRect(c.el, c.et, c.er, c.eb)) << c.w << "x" << c.h << " " << c.noEnlarge;
  }
}

TEST(KsmDib, WrittenFilesHaveTheirOffsetsAndBlocks) {
  CKsmDIB one;
  ASSERT_EQ(one.CreateDIB(1, 9, 3, nullptr), 1);
  // Header, two colour entries and three rows: 9 pixels at 1 bit still take 4 bytes a row, giving
  // 60 in all.
  EXPECT_EQ(one.GetDIBLength(), 40u + 8 + 3 * 4);
  // A row is 4 bytes here, so the expected address is the start of the last stored row, 56 bytes
  // into the block.
  EXPECT_EQ(one.GetLastPosition(), reinterpret_cast<unsigned char*>(one.GetDIBAddress()) + one.GetDIBLength() - 4);
  const std::string path = KsmFile({}, "one.bmp");
  ASSERT_EQ(one.WriteBMP(path.c_str()), 1);
  const std::vector<uint8_t> f = KsmRead(path);
  ASSERT_EQ(f.size(), one.GetDIBLength() + 14);
  // 14 + 40 + 8: the offset counts from the start of the file and must include the two-entry
  // table.
  EXPECT_EQ(f[10] | f[11] << 8, 62) << "pixel offset of a 1-bit file";
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(uint32_t(f[2] | f[3] << 8 | f[4] << 16), one.GetDIBLength() + 14);
  EXPECT_EQ(one.WriteBMP(nullptr), 0);
  // The picture is the owner's alone, whatever the umask.
  for (const mode_t mask : {mode_t(0), mode_t(022)}) {
    // The file must be gone first, since permissions are set on creation and an existing file
    // would keep its old ones.
    std::remove(path.c_str());
    // The umask belongs to the whole process, so it is put back before any assertion that could
    // leave the test.
    const mode_t old = ::umask(mask);
    EXPECT_EQ(one.WriteBMP(path.c_str()), 1);
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << mask;
  }
  CKsmDIB empty;
  EXPECT_EQ(empty.WriteBMP(path.c_str()), 0);
  // A palette of another size than the depth's table is refused.
  LOGPALETTE lp{0x300, 1, {{1, 2, 3, 0}}};
  // One entry, where an 8-bit picture needs 256. The test still deletes the palette itself after
  // the refusal.
  HPALETTE small = CreatePalette(&lp);
  CKsmDIB eight;
  EXPECT_EQ(eight.CreateDIB(8, 4, 4, small), 0);
  DeleteObject(small);
  std::remove(path.c_str());
}

TEST(KsmDib, LoadedFilesBringTheirPalettesAndConvertDepths) {
  const std::string p8 = KsmFile(KsmBmp(20, 10, 8), "eight.bmp");
  CKsmDIB d8;
  ASSERT_EQ(d8.LoadBMP(p8.c_str()), 1);
  EXPECT_EQ(d8.GetBitCount(), 8);
  EXPECT_EQ(d8.Width(), 20);
  EXPECT_EQ(d8.Height(), 10);
  PALETTEENTRY e[256];
  ASSERT_EQ(GetPaletteEntries(d8.GetPaletteHandle(), 0, 256, e), 256u);
  // Red and blue differ in entry 40, so a load that left the file's blue-first order unswapped
  // would show here.
  EXPECT_EQ(e[40].peRed, 40);
  EXPECT_EQ(e[40].peGreen, 215);
  EXPECT_EQ(e[40].peBlue, 7);
  // Pixels follow the 40-byte header and 256 four-byte entries; the block has no file header.
  const auto* px = reinterpret_cast<const uint8_t*>(d8.GetDIBAddress()) + 40 + 4 * 256;
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[5], 5);
  // Byte 3 * 20 + 4 = 64 holds (4 + 3) % 256 = 7. This catches a wrong stride, which row 0 alone
  // would not.
  EXPECT_EQ(px[CKsmDIB::Align(20 * 8) * 3 + 4], 7) << "row 3, column 4";

  const std::string p24 = KsmFile(KsmBmp(6, 4, 24), "deep.bmp");
  CKsmDIB d24;
  ASSERT_EQ(d24.LoadBMP(p24.c_str()), 1);
  EXPECT_EQ(d24.GetBitCount(), 24);
  WORD n = 0;
  // For a palette, GetObject gives only the number of entries, as a WORD.
  GetObject(d24.GetPaletteHandle(), sizeof n, &n);
  EXPECT_EQ(n, 256) << "a halftone palette";
  const auto* q = reinterpret_cast<const uint8_t*>(d24.GetDIBAddress()) + 40;
  // Pixels are stored blue, green, red, so red is the third byte and holds x.
  EXPECT_EQ(q[3 * 5 + 2], 5) << "red of pixel 5";
  EXPECT_EQ(q[0], 9);

  // 24 bits to 8 at the same size: the halftone table, every pixel an
  // index of it, the copy's block 1,068 bytes plus its rows.
  CKsmDIB conv;
  ASSERT_EQ(conv.CreateDIB(&d24, 6, 4, 8, 0), 1);
  // Six 8-bit pixels pad to 8 bytes a row, so four rows add 32 to the 1,068.
  EXPECT_EQ(conv.GetDIBLength(), 1068u + CKsmDIB::Align(6 * 8) * 4);
  EXPECT_EQ(conv.GetBitCount(), 8);
  // Down to 1 bit: black and white.
  CKsmDIB mono;
  // This conversion also doubles the size, from 20x10 to 40x20, so scaling and depth change are
  // exercised together.
  ASSERT_EQ(mono.CreateDIB(&d8, 40, 20, 1, 1), 1);
  const auto* t = reinterpret_cast<const uint8_t*>(mono.GetDIBAddress()) + 40;
  // Bytes 4 to 6 are the colours of the second table entry, so a set bit means white.
  EXPECT_EQ(t[4] | t[5] << 8 | t[6] << 16, 0xFFFFFF) << "white second";
  // A copy owns its own block.
  CKsmDIB copy(d8);
  EXPECT_NE(copy.GetDIBAddress(), d8.GetDIBAddress());
  EXPECT_EQ(std::memcmp(copy.GetDIBAddress(), d8.GetDIBAddress(), d8.GetDIBLength()), 0);
  std::remove(p8.c_str());
  std::remove(p24.c_str());
}

TEST(KsmDib, MalformedFilesAreRefusedAndKeepTheImage) {
  CKsmDIB d;
  ASSERT_EQ(d.CreateDIB(24, 3, 2, nullptr), 1);
  std::vector<uint8_t> cut = KsmBmp(20, 10, 8);
  // Sixty bytes keep both headers and 6 bytes of the table, while the header still promises 1,278
  // bytes.
  cut.resize(60);
  // Long enough to hold both headers, so the content has to be the ground for refusal, not the
  // length.
  std::vector<uint8_t> notBmp(200, 'x');
  std::vector<uint8_t> huge = KsmBmp(4, 4, 24);
  // Sets the width to 0x0FFFFFFF. At 24 bits a row is then about 6.4 billion bits, which overflows
  // 32-bit arithmetic, while the file holds only 4x4 pixels.
  huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0xFF, huge[21] = 0x0F;
  for (auto& [name, bytes] : std::vector<std::pair<const char*, std::vector<uint8_t>>>{
           {"cut.bmp", cut}, {"text.bmp", notBmp}, {"huge.bmp", huge}}) {
    const std::string p = KsmFile(bytes, name);
    EXPECT_EQ(d.LoadBMP(p.c_str()), 0) << name;
    // The same object takes every bad file in turn, so each failed load must leave the
    // 3-pixel-wide image in place.
    EXPECT_EQ(d.Width(), 3) << name;
    std::remove(p.c_str());
  }
  EXPECT_EQ(d.LoadBMP("/nonexistent/none.bmp"), 0);
  EXPECT_EQ(d.LoadBMP(nullptr), 0);
}

}  // namespace
