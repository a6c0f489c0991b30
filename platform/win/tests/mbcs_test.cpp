// Byte types judged from the start of the text: a 0x5C or 0x7C that is the
// second byte of "表", "ソ" or "ポ" is a trail byte, not '\' or '|'.
#include "win/mbcs.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

const unsigned char* U(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

TEST(MbcsTest, ByteTypes) {
  const char* s = "a表\\ソ";  // a 95 5C 5C 83 5C
  struct Case {
    size_t pos;
    int type;
  };
  const Case cases[] = {{0, _MBC_SINGLE}, {1, _MBC_LEAD}, {2, _MBC_TRAIL}, {3, _MBC_SINGLE},
                        {4, _MBC_LEAD},   {5, _MBC_TRAIL}, {6, _MBC_SINGLE},  // the terminator
                        {7, _MBC_ILLEGAL}};
  for (const auto& c : cases) EXPECT_EQ(_mbsbtype(U(s), c.pos), c.type) << c.pos;
  EXPECT_EQ(_mbsbtype(U("\x81 "), 0), _MBC_ILLEGAL);  // a lead byte without its trail byte
  EXPECT_TRUE(_ismbslead(U(s), U(s) + 1));
  EXPECT_FALSE(_ismbslead(U(s), U(s) + 2));
  EXPECT_TRUE(_ismbstrail(U(s), U(s) + 2));
  EXPECT_FALSE(_ismbstrail(U(s), U(s) + 3));
  EXPECT_TRUE(_ismbblead(0x95));
  EXPECT_FALSE(_ismbblead(0xA1));  // half-width katakana are single bytes
  EXPECT_TRUE(_ismbbtrail(0x5C));
  EXPECT_FALSE(_ismbbtrail(0x7F));
  EXPECT_TRUE(IsDBCSLeadByte(0xE0));
  EXPECT_FALSE(IsDBCSLeadByte(0xFD));
}

TEST(MbcsTest, BackslashAtTheEndOfAPath) {
  // The test the path helpers make before adding a separator.
  struct Case {
    const char* path;
    bool endsInSeparator;
  };
  const Case cases[] = {{"C:\\", true}, {"C:\\表", false}, {"C:\\ソ", false}, {"C:\\表\\", true}, {"ab", false}};
  for (const auto& c : cases) {
    const size_t n = std::strlen(c.path);
    const unsigned char* last = U(c.path) + n - 1;
    const bool sep = *last == '\\' && !_ismbstrail(U(c.path), last);
    EXPECT_EQ(sep, c.endsInSeparator) << n;
  }
}

TEST(MbcsTest, WalkingAndSearching) {
  const char* s = "表\\ポ|";  // 95 5C 5C 83 7C 7C
  const unsigned char* p = U(s);
  EXPECT_EQ(_mbsinc(p), p + 2);
  EXPECT_EQ(_mbsdec(p, p + 3), p + 2);
  EXPECT_EQ(_mbsdec(p, p + 2), p);
  EXPECT_EQ(_mbsdec(p, p), nullptr);
  EXPECT_EQ(_mbclen(p), 2u);
  EXPECT_EQ(_mbclen(p + 2), 1u);
  EXPECT_EQ(CharNextA(s + 3), s + 5);
  EXPECT_EQ(CharNextA(s + 6), s + 6);  // stays on the terminator
  EXPECT_EQ(CharPrevA(s, s + 5), s + 3);
  EXPECT_EQ(CharPrevA(s, s), s);

  EXPECT_EQ(_mbschr(p, '\\'), p + 2);
  EXPECT_EQ(_mbschr(p, '|'), p + 5);
  EXPECT_EQ(_mbschr(p, 0x837C), p + 3);  // a double-byte character
  EXPECT_EQ(_mbschr(p, 0), p + 6);
  const char* t = "ソ\\ソ";
  EXPECT_EQ(_mbsrchr(U(t), '\\'), U(t) + 2);
  EXPECT_EQ(_mbsrchr(U("ソソ"), '\\'), nullptr);
  EXPECT_EQ(_mbsstr(U("表示"), U("\\")), nullptr);
  EXPECT_EQ(_mbsstr(p, U("\\ポ")), p + 2);
  EXPECT_EQ(_mbsstr(p, U("")), p);
  // A search text longer than what is left is compared only up to the
  // end: the string ends right before a page no one may read.
  const long page = sysconf(_SC_PAGESIZE);
  auto* mem = static_cast<unsigned char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(mem, MAP_FAILED);
  ASSERT_EQ(mprotect(mem + page, page, PROT_NONE), 0);
  unsigned char* tail = mem + page - 3;
  std::memcpy(tail, "ab", 3);
  EXPECT_EQ(_mbsstr(tail, U("abcdefghijklmnopqrstuvwxyz0123456789")), nullptr);
  EXPECT_EQ(_mbsstr(tail, U("b")), tail + 1);
  munmap(mem, 2 * page);
}

TEST(MbcsTest, CopyAndCase) {
  unsigned char buf[8];
  std::memset(buf, 'z', sizeof buf);
  _mbsnbcpy(buf, U("a表"), 2);  // the double-byte character does not fit
  EXPECT_EQ(buf[0], 'a');
  EXPECT_EQ(buf[1], 0);
  EXPECT_EQ(buf[2], 'z');
  _mbsnbcpy(buf, U("ab"), 5);  // padded with NULs up to the count
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 5), std::string("ab\0\0\0", 5));

  unsigned char text[] = "aソｂＺ|";
  _mbsupr(text);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "AソＢＺ|");
  _mbslwr(text);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "aソｂｚ|");
}

}  // namespace
