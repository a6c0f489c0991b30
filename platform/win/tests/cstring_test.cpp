// CString on CP932 text: the trail bytes 0x5C and 0x7C of "表", "ソ" and "ポ"
// must never be taken for '\' or '|'.
#include "win/cstring.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <string>

#include "win/codepage.h"

namespace {

// Failure messages in UTF-8 so that they read as text.
std::string CsU8(const CString& s) { return wp::Cp932ToUtf8(s.View()); }

// The other tests rest on this one: literals must be compiled to CP932, two bytes for each of
// these characters. As UTF-8 the three would take nine bytes, and the trail byte cases would prove
// nothing.
TEST(CStringTest, LiteralsAreCp932) {
  const CString s("表ソポ");
  ASSERT_EQ(s.GetLength(), 6);
  EXPECT_EQ(static_cast<unsigned char>(s[1]), 0x5C);
  EXPECT_EQ(static_cast<unsigned char>(s[3]), 0x5C);
  EXPECT_EQ(static_cast<unsigned char>(s[5]), 0x7C);
}

TEST(CStringTest, ConstructionForms) {
  EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(CString("abcdef", 3), "abc");
  EXPECT_EQ(CString('x', 4), "xxxx");
  EXPECT_EQ(CString('x', 0), "");
  EXPECT_EQ(CString(u"表ソ"), "表ソ");
  EXPECT_EQ(CString(u"ab\u00e9"), "ab?");  // no CP932 form: the default char
  CString a("one");
  CString b = a;
  b += "two";
  EXPECT_EQ(a, "one");  // value semantics
  EXPECT_EQ(b, "onetwo");
}

TEST(CStringTest, FindSkipsTrailBytes) {
  struct Case {
    const char* text;
    const char* sub;
    int start;
    int want;
  };
  // Offsets count bytes, so the bar after the three characters of "ソフト" is at 6. An empty search
  // text is found at the start offset; a start below 0 or beyond the length finds nothing.
  const Case cases[] = {
      {"表\\", "\\", 0, 2},      // the real backslash, not 表's second byte
      {"表示", "\\", 0, -1},
      {"ソフト|ポ", "|", 0, 6},
      {"ポ", "|", 0, -1},
      {"abcabc", "bc", 2, 4},
      {"abc", "", 0, 0},
      {"abc", "c", 3, -1},
      {"abc", "a", 4, -1},
      {"abc", "a", -1, -1},
      {"ソ\\ソ", "\\ソ", 0, 2},   // a match starting on the trail byte is not one
      {"ソソ", "\\", 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.want) << CsU8(CString(c.text)) << " / " << CsU8(CString(c.sub));
  }
  EXPECT_EQ(CString("表\\表").Find('\\'), 2);
  // 表 takes bytes 0-1 and 3-4, the backslashes 2 and 5. ReverseFind needs character boundaries as
  // well: a plain backward byte scan for '|' in "表ポ" would answer 3, the second byte of ポ.
  EXPECT_EQ(CString("表\\表\\x").ReverseFind('\\'), 5);
  EXPECT_EQ(CString("表ポ").ReverseFind('|'), -1);
  EXPECT_EQ(CString("表ポ|").FindOneOf("|\\"), 4);
  EXPECT_EQ(CString("表ポ").FindOneOf("|\\"), -1);
  // The set is read as whole characters too. あ and う share the lead byte 0x82, so a set of single
  // bytes would already match at 0.
  EXPECT_EQ(CString("あいう").FindOneOf("う"), 4);
}

TEST(CStringTest, ReplaceAndRemoveLeaveTrailBytes) {
  CString s("表\\ソ\\ポ|");
  // The 0x5C bytes inside 表 and ソ are left out of the count; replacing by byte would report 4 and
  // break both characters.
  EXPECT_EQ(s.Replace('\\', '/'), 2);
  EXPECT_EQ(s, "表/ソ/ポ|");
  EXPECT_EQ(s.Replace('|', '!'), 1);
  EXPECT_EQ(s, "表/ソ/ポ!");

  CString t("表\\表\\");
  // The replacement contains the searched text, so the scan has to continue behind what it
  // inserted, or it would match its own output again.
  EXPECT_EQ(t.Replace("\\", "\\\\"), 2);
  EXPECT_EQ(t, "表\\\\表\\\\");

  CString u("aaa");
  EXPECT_EQ(u.Replace("aa", "b"), 1);  // left to right, no overlap
  EXPECT_EQ(u, "ba");
  // An empty search text counts as no match; it would otherwise fit everywhere without moving the
  // scan forward.
  EXPECT_EQ(u.Replace("", "x"), 0);
  CString v("表示表示");
  EXPECT_EQ(v.Replace("表", ""), 2);
  EXPECT_EQ(v, "示示");

  CString w("ソ\\ソ\\");
  EXPECT_EQ(w.Remove('\\'), 2);
  EXPECT_EQ(w, "ソソ");
}

TEST(CStringTest, TrimLeavesTrailBytes) {
  struct Case {
    const char* text;
    const char* targets;  // nullptr: white space
    const char* want;
  };
  const Case cases[] = {
      {"  表 \t\r\n", nullptr, "表"},
      {"", nullptr, ""},
      {"   ", nullptr, ""},
      {"\\表\\", "\\", "表"},      // 表's trail byte stays
      {"ソ\\\\", "\\", "ソ"},
      {"|ポ|", "|", "ポ"},
      {"　表　", "　", "表"},      // full-width space as a target
      {"　表　", nullptr, "　表　"},  // not white space to the runtime
      {"xyabcyx", "xy", "abc"},
  };
  for (const auto& c : cases) {
    CString s(c.text);
    // A null targets selects the form without arguments, which trims white space; the others trim
    // the given characters from both ends.
    if (c.targets) {
      s.Trim(c.targets);
    } else {
      s.Trim();
    }
    EXPECT_EQ(s, c.want) << CsU8(CString(c.text));
  }
  CString s("\\\\表\\");
  // The one-sided forms touch only their own end: the two leading backslashes survive TrimRight,
  // and 表's 0x5C, now the last byte, stops it.
  s.TrimRight('\\');
  EXPECT_EQ(s, "\\\\表");
  s.TrimLeft('\\');
  EXPECT_EQ(s, "表");
  CString t("ab  ");
  EXPECT_EQ(t.TrimLeft(), "ab  ");
}

TEST(CStringTest, CaseMapping) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"abcXYZ", "ABCXYZ", "abcxyz"},
      {"ソポ表", "ソポ表", "ソポ表"},  // 0x5C and 0x7C are not letters anyway
      {"ｶﾅ", "ｶﾅ", "ｶﾅ"},
      {"ａｂＣ", "ＡＢＣ", "ａｂｃ"},
      {"αΩ", "ΑΩ", "αω"},
      {"яЁ", "ЯЁ", "яё"},
      {"\x83" "a", "\x83" "a", "\x83" "a"},  // 0x83 0x61 is one character: untouched
  };
  for (const auto& c : cases) {
    // Two copies, because MakeUpper and MakeLower change the string in place.
    CString u(c.text), l(c.text);
    EXPECT_EQ(u.MakeUpper(), c.upper) << CsU8(CString(c.text));
    EXPECT_EQ(l.MakeLower(), c.lower) << CsU8(CString(c.text));
  }
  CString r("表aソ");
  // Reversal goes by character. Reversing the bytes would put ソ's 0x5C in front and read as a
  // backslash.
  EXPECT_EQ(r.MakeReverse(), "ソa表");
}

TEST(CStringTest, Compare) {
  EXPECT_EQ(CString("abc").Compare("abc"), 0);
  EXPECT_LT(CString("abc").Compare("abd"), 0);
  // 表 starts with 0x95, which is negative where char is signed and would then sort before 'a'
  // (0x61).
  EXPECT_GT(CString("表").Compare("a"), 0);  // unsigned bytes
  EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
  EXPECT_EQ(CString("ＡＢＣ").CompareNoCase("ａｂｃ"), 0);
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE("a" != CString("b"));
  EXPECT_TRUE(CString("a") == "a");
}

TEST(CStringTest, SubstringsClampToTheString) {
  const CString s("abcdef");
  EXPECT_EQ(s.Left(2), "ab");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Left(99), "abcdef");
  EXPECT_EQ(s.Mid(4), "ef");
  EXPECT_EQ(s.Mid(2, 2), "cd");
  EXPECT_EQ(s.Mid(5, 9), "f");
  EXPECT_EQ(s.Mid(9), "");
  // A negative start is moved to 0 and the count is kept, so two characters come back.
  EXPECT_EQ(s.Mid(-3, 2), "ab");
  EXPECT_EQ(s.Right(2), "ef");
  EXPECT_EQ(s.Right(99), "abcdef");
  EXPECT_EQ(CString("表ソabc").SpanIncluding("表ソ"), "表ソ");
  EXPECT_EQ(CString("表ソ\\abc").SpanExcluding("\\"), "表ソ");
  EXPECT_EQ(CString("ポ|x").SpanExcluding("|"), "ポ");
}

TEST(CStringTest, InsertAndDelete) {
  CString s("表示");
  // Insert and Delete return the new length in bytes: 4 + 2 = 6 here. A position past the end
  // appends on insertion and removes nothing on deletion.
  EXPECT_EQ(s.Insert(2, "ソ"), 6);
  EXPECT_EQ(s, "表ソ示");
  EXPECT_EQ(s.Insert(99, '!'), 7);
  EXPECT_EQ(s, "表ソ示!");
  EXPECT_EQ(s.Delete(0, 2), 5);
  EXPECT_EQ(s, "ソ示!");
  EXPECT_EQ(s.Delete(4, 99), 4);
  EXPECT_EQ(s, "ソ示");
  EXPECT_EQ(s.Delete(9), 4);
  CString self("ab");
  // The inserted text lies in the string's own buffer, so it must be secured before bytes are
  // shifted or storage changes. "ab" between a and b gives "aabb".
  self.Insert(1, self.GetString());
  EXPECT_EQ(self, "aabb");
}

TEST(CStringTest, TokenizeSkipsTrailBytes) {
  const CString s("表|ソ||ポ\\x|");
  int pos = 0;
  std::vector<std::string> got;
  // pos carries the walk from call to call and turns -1 only in the call that finds no further
  // token, so it is tested before tok is used. The empty piece between the two bars is skipped,
  // and the bar at the end adds no token.
  for (CString tok = s.Tokenize("|", pos); pos != -1; tok = s.Tokenize("|", pos)) got.emplace_back(tok.View());
  EXPECT_EQ(got, (std::vector<std::string>{"表", "ソ", "ポ\\x"}));

  const CString p("C:\\表\\ソ");
  pos = 0;
  got.clear();
  for (CString tok = p.Tokenize("\\", pos); pos != -1; tok = p.Tokenize("\\", pos)) got.emplace_back(tok.View());
  EXPECT_EQ(got, (std::vector<std::string>{"C:", "表", "ソ"}));

  pos = 0;
  EXPECT_EQ(CString("abc").Tokenize("", pos), "abc");
  EXPECT_EQ(CString("abc").Tokenize("", pos), "");  // the walk ends
  EXPECT_EQ(pos, -1);
}

TEST(CStringTest, FormatForms) {
  struct Case {
    std::string got;
    const char* want;
  };
  // Returns a std::string copy of the formatted text, so that calls with different argument types
  // fit in one table.
  auto f = [](auto... a) {
    CString s;
    s.Format(a...);
    return std::string(s.View());
  };
  const int32_t n = -1234;
  const int64_t big = INT64_C(123456789012);
  // 1.005 has no exact binary form and is stored slightly lower, so two decimals give 1.00. 表
  // fills two of the six columns and gets four spaces.
  const Case cases[] = {
      {f("%d", n), "-1234"},
      {f("%05d", 42), "00042"},
      {f("%-4d|", 7), "7   |"},
      {f("%" PRId32, n), "-1234"},
      {f("%" PRId64, big), "123456789012"},
      {f("%s-%s", "表", "ソ"), "表-ソ"},
      {f("%-6s|", "表"), "表    |"},  // widths count bytes
      {f("%.2f", 1.005), "1.00"},
      {f("%02d/%02d", 3, 9), "03/09"},
      {f("%X", 0x5Cu), "5C"},
      {f("%c", 'A'), "A"},
      {f("%%"), "%"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  CString s;
  // Long enough to outgrow a small fixed buffer: the result must be sized to fit, not cut.
  s.Format("%s", std::string(2000, 'x').c_str());
  EXPECT_EQ(s.GetLength(), 2000);
  s.AppendFormat("%d", 5);
  EXPECT_EQ(s.GetLength(), 2001);
  EXPECT_EQ(s.Right(1), "5");
}

TEST(CStringTest, BufferAccess) {
  CString s("ab");
  char* p = s.GetBuffer(10);
  // GetBuffer(10) leaves room for ten bytes and the NUL, hence 11. ReleaseBuffer without a length
  // then takes the text up to the NUL, six bytes.
  std::snprintf(p, 11, "表示%d", 12);
  s.ReleaseBuffer();
  EXPECT_EQ(s, "表示12");

  p = s.GetBufferSetLength(3);
  // Index 2 held the lead byte of 示; overwriting it leaves 表 whole and no half character behind.
  p[2] = 'z';
  s.ReleaseBuffer(3);
  EXPECT_EQ(s, CString("表z"));

  s.GetBuffer(0);
  s.ReleaseBuffer(1);
  EXPECT_EQ(s.GetLength(), 1);
  s.SetAt(0, 'q');
  EXPECT_EQ(s.GetAt(0), 'q');
}

// Knows id 7 alone and leaves out untouched for others. The %d in its text lets formatting by id
// be checked.
bool FakeLoader(UINT id, std::string& out) {
  if (id != 7) return false;
  out = "番号%d";
  return true;
}

TEST(CStringTest, LoadStringThroughTheHook) {
  // The loader is static and so shared by all strings. It is cleared first to test the state
  // without one, and again at the end so that later tests do not inherit the fake.
  CString::SetStringLoader(nullptr);
  CString s;
  EXPECT_FALSE(s.LoadString(7));
  CString::SetStringLoader(FakeLoader);
  EXPECT_TRUE(s.LoadString(7));
  EXPECT_EQ(s, "番号%d");
  EXPECT_FALSE(s.LoadString(8));
  // The unsigned 7 selects the overload that takes an id: the text is loaded first, then its %d is
  // filled with 3.
  s.Format(7u, 3);
  EXPECT_EQ(s, "番号3");
  // A pointer holding a small number is a resource id in the Windows convention, so the
  // constructor must load string 7 and not read memory at address 7.
  EXPECT_EQ(CString(reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(7))), "番号%d");
  CString::SetStringLoader(nullptr);
}

TEST(CStringTest, Concatenation) {
  const CString a("表");
  EXPECT_EQ(a + "ソ", "表ソ");
  EXPECT_EQ("ソ" + a, "ソ表");
  EXPECT_EQ(a + 'x', "表x");
  EXPECT_EQ('x' + a, "x表");
  EXPECT_EQ(a + a, "表表");
  CString b(a);
  // Here and in the next append the source is the string that grows, so its bytes must still be
  // readable once storage has been enlarged.
  b += b;
  EXPECT_EQ(b, "表表");
  b += b.GetString();
  EXPECT_EQ(b, "表表表表");
}

}  // namespace
