// CCheck ranges, blanks, byte classes and refused file-name characters, and
// the dialog range checks built on them.
#include <wlib/check.h>
#include <wlib/dlgsubcheck.h>

#include <gtest/gtest.h>

#include <win/cstring.h>

namespace {

TEST(Check, Ranges) {
  CCheck c;
  EXPECT_EQ(c.DataCheck("", LONG(-5), LONG(5)), 0);  // empty even when 0 is in range
  EXPECT_EQ(c.DataCheck("1,000", LONG(0), LONG(1000)), 1);
  EXPECT_EQ(c.DataCheck("1001", LONG(0), LONG(1000)), 0);
  EXPECT_EQ(c.DataCheck("-1", short(-1), short(3)), 1);
  EXPECT_EQ(c.DataCheck("x", short(-1), short(3)), 0);
  EXPECT_EQ(c.DataCheck("1.2345", 1.234, 1.234), 1);  // read with three decimals
  EXPECT_EQ(c.DataCheck("1.2355", 1.234, 1.234), 0);
  EXPECT_EQ(c.DataCheck(CString("2.5"), 2.5f, 3.0f), 1);

  struct Case {
    const char* text;
    LONG lo, hi;
    BOOL ok;
  } cases[] = {{"", 0, 10, FALSE}, {"0", 0, 10, TRUE}, {"10", 0, 10, TRUE}, {"11", 0, 10, FALSE},
               {"5 ", 0, 10, FALSE}, {" 5", 0, 10, TRUE}, {"1,0", 0, 100, TRUE}};
  for (const auto& k : cases) {
    EXPECT_EQ(CDlgSubCheck::ValueCheck(k.text, k.lo, k.hi), k.ok) << k.text;
    EXPECT_EQ(CDlgSubCheck::ValueCheck(CString(k.text), short(k.lo), short(k.hi)), k.ok) << k.text;
  }
  EXPECT_EQ(CDlgSubCheck::ValueCheck("", 0.0, 1.0), FALSE);
  EXPECT_EQ(CDlgSubCheck::ValueCheck("0.5", 0.0f, 1.0f), TRUE);
  EXPECT_EQ(CDlgSubCheck::ValueCheck(CString("1.5"), 0.0, 1.0), FALSE);
}

TEST(Check, BlanksAndByteClasses) {
  CCheck c;
  EXPECT_EQ(c.CheckSpace(""), 1);
  EXPECT_EQ(c.CheckSpace("   "), 1);
  EXPECT_EQ(c.CheckSpace(" a "), 0);
  EXPECT_EQ(c.CheckSpace("\x81\x40"), 0);  // a full-width blank is not a half-width one
  const char* t = "a\x95\x5C" "b";      // a, a double-byte character, b
  EXPECT_EQ(c.CheckLetter(t, 1, 0), 1);
  EXPECT_EQ(c.CheckLetter(t, 2, 0), 0);
  EXPECT_EQ(c.CheckLetter(t, 2, 1), 0);  // the trail byte
  EXPECT_EQ(c.CheckLetter(t, 3, 1), 1);
  EXPECT_EQ(c.CheckLetter(t, 0, 7), 1);
}

TEST(Check, FileNameCharacters) {
  struct Case {
    const char* text;
    int mode;
    int ok;
    LONG position;
  } cases[] = {
      {"C:\\dir\\file.txt", 0, 1, -1}, {"C:\\a:b", 0, 0, 4},  {"a,b", 0, 0, 1},     {"a;b", 0, 0, 1},
      {".profile", 1, 0, 0},           {".profile", 0, 1, -1}, {"a.b", 1, 1, -1},   {"x*", 0, 0, 1},
      {"\x95\x7C" "ok", 0, 1, -1},     // trail byte 0x7C ("|") belongs to its character
      {"a|b", 0, 0, 1},                {"a\"b", 0, 0, 1},     {"<", 0, 0, 0},     {"a/b", 0, 0, 1},
  };
  CCheck c;
  for (const auto& k : cases) {
    LONG pos = -1;
    EXPECT_EQ(c.CheckFileStr(k.text, k.mode, &pos), k.ok) << k.text;
    EXPECT_EQ(pos, +k.position) << k.text;
  }
}

}  // namespace
