// Bitmap files: every refusal code, including the files whose stated sizes
// run past their end, and a load after a failed one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gdi/afxgdi.h>
#include <wlib/dib.h>
#include "wm_testenv.h"

namespace {

class DibProbe : public CDIB {
 public:
  int Colours() const { return m_pPalette ? m_pPalette->GetEntryCount() : 0; }
  short W() const { return m_nWidth; }
  short H() const { return m_nHeight; }
};

// A copy of the fixture for this test process: the loader opens its file
// denying others to read, which turned a test process reading the same
// fixture at the same moment away (code -30 for -31 under ctest -j).
std::string Fixture(const char* name) {
  const std::string from = std::string(WM_TESTDATA) + "/gdi/" + name;
  const std::string to = wmtest::TempPath(std::string("wlib_dib_fixture_") + name);
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return ec ? from : to;
}

// A file written for the test: the bytes of a fixture, patched.
std::string Patched(const char* name, size_t at, std::vector<unsigned char> bytes, size_t cut = 0) {
  FILE* f = std::fopen(Fixture(name).c_str(), "rb");
  std::vector<unsigned char> d(4096);
  d.resize(std::fread(d.data(), 1, d.size(), f));
  std::fclose(f);
  for (size_t i = 0; i < bytes.size(); ++i) d[at + i] = bytes[i];
  if (cut) d.resize(cut);
  std::string out = wmtest::TempPath("wlib_dib_" + std::to_string(at) + "_" + std::to_string(cut) + ".bmp");
  f = std::fopen(out.c_str(), "wb");
  std::fwrite(d.data(), 1, d.size(), f);
  std::fclose(f);
  return out;
}

int Load(DibProbe& d, const std::string& path, short* bits = nullptr) {
  std::vector<char> p(path.begin(), path.end());
  p.push_back(0);
  return d.LoadDIB(p.data(), bits);
}

TEST(Dib, RefusalCodes) {
  wp::InitDrawing();
  struct Case {
    std::string file;
    int code;
  } cases[] = {
      {"/tmp/wlib_no_such.bmp", -30},
      {Fixture("bad_magic.bmp"), -31},
      {Patched("rgb24.bmp", 0, {}, 53), -31},
      {Fixture("bad_rle.bmp"), -43},
      {Fixture("bad_header.bmp"), -43},
      {Patched("rgb24.bmp", 14, {12, 0, 0, 0}), -43},
      {Patched("rgb24.bmp", 28, {7, 0}), -43},  // 7 bits per pixel
      {Fixture("bad_huge.bmp"), -40},
      {Patched("rgb24.bmp", 22, {0xFF, 0xFF, 0xFF, 0xFF}), -41},  // top-down
      // Sizes stated past the end of the file.
      {Fixture("bad_truncated.bmp"), -32},
      {Fixture("bad_offset.bmp"), -32},
      {Fixture("bad_colors.bmp"), -32},
      {Patched("rgb24.bmp", 18, {0x00, 0x01, 0, 0}), -32},  // 256 wide in 36 bytes
  };
  for (auto& c : cases) {
    DibProbe d;
    EXPECT_EQ(Load(d, c.file), +c.code) << c.file;
    EXPECT_EQ(d.W(), 0);
    EXPECT_EQ(d.Colours(), 0);
  }
}

TEST(Dib, LoadsPalettesAndDrawsOneToOne) {
  wp::InitDrawing();
  DibProbe d;
  short bits = 0;
  ASSERT_EQ(Load(d, Fixture("rgb24.bmp"), &bits), 0);
  EXPECT_EQ(bits, 24);
  EXPECT_EQ(d.W(), 4);
  EXPECT_EQ(d.H(), 3);
  EXPECT_EQ(d.Colours(), 0);
  ASSERT_EQ(Load(d, Fixture("pal8.bmp"), &bits), 0);
  EXPECT_EQ(bits, 8);
  EXPECT_EQ(d.Colours(), 3);
  // Colours used of 17 in a file that holds them.
  std::vector<unsigned char> big(14 + 40 + 17 * 4 + 8, 0);
  big[0] = 'B', big[1] = 'M';
  big[10] = 14 + 40 + 17 * 4;
  big[14] = 40, big[18] = 3, big[22] = 2, big[26] = 1, big[28] = 8, big[46] = 17;
  FILE* f = std::fopen(wmtest::TempPath("wlib_dib17.bmp").c_str(), "wb");
  std::fwrite(big.data(), 1, big.size(), f);
  std::fclose(f);
  ASSERT_EQ(Load(d, wmtest::TempPath("wlib_dib17.bmp")), 0);
  EXPECT_EQ(d.Colours(), 17);

  // A failed load leaves nothing to draw; the next load works.
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(mem, 8, 8);
  SelectObject(mem, bmp);
  RECT all{0, 0, 8, 8};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Load(d, Fixture("bad_magic.bmp")), -31);
  d.DispDIB(mem, 1, 1);
  EXPECT_EQ(GetPixel(mem, 1, 1), RGB(0, 0, 0));
  ASSERT_EQ(Load(d, Fixture("rgb24.bmp")), 0);
  d.DispDIB(mem, 1, 1);
  int drawn = 0;
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 5; ++x) drawn += GetPixel(mem, x, y) != RGB(0, 0, 0);
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(GetPixel(mem, 5, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mem, 1, 4), RGB(0, 0, 0));
  DeleteDC(mem);
  DeleteObject(bmp);
}

}  // namespace
