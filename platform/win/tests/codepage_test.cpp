// CP932 <-> UTF-16 <-> UTF-8 as Windows converts, the Windows call forms
// (size queries, default character, invalid input) and the width and kana
// mapping of LCMapStringA.
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win/errors.h"
#include "win/lcmap.h"
#include "win/mbcs.h"

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

TEST(CodePageTest, Cp932ToUnicodeAsWindows) {
  struct Case {
    std::string cp932;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"A\\~", u"A\\~"},                    // 0x5C and 0x7E stay ASCII
      {Bytes({0x95, 0x5C}), u"表"},
      {Bytes({0x83, 0x5C}), u"ソ"},
      {Bytes({0x83, 0x7C}), u"ポ"},
      {Bytes({0xB6, 0xDE}), u"\uFF76\uFF9E"},  // ｶﾞ stays two half-width characters
      {Bytes({0x87, 0x40}), u"①"},         // NEC row 13
      {Bytes({0x87, 0x8A}), u"㈱"},
      {Bytes({0x87, 0x54}), u"Ⅰ"},
      {Bytes({0xFA, 0x40}), u"ⅰ"},         // IBM extension
      {Bytes({0x81, 0x60}), u"～"},         // CP932's wave dash is U+FF5E
      {Bytes({0x81, 0x5F}), u"＼"},
      {Bytes({0x81, 0x7C}), u"－"},
      {Bytes({0xF0, 0x40}), u"\uE000"},     // user-defined area
      {Bytes({0xF9, 0xFC}), u"\uE757"},
      {Bytes({0x80, 0xA0, 0xFD}), u"\u0080\uF8F0\uF8F1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wp::Cp932ToUtf16(c.cp932), c.utf16) << c.cp932;
    EXPECT_EQ(wp::Utf16ToCp932(c.utf16), c.cp932) << c.cp932;  // round trip
    EXPECT_EQ(wp::Utf8ToCp932(wp::Cp932ToUtf8(c.cp932)), c.cp932) << c.cp932;
    EXPECT_TRUE(wp::IsValidCp932(c.cp932));
  }
}

TEST(CodePageTest, DuplicateCodesComeBackAsWindowsWritesThem) {
  struct Case {
    std::string from;
    std::string back;
  };
  const Case cases[] = {
      {Bytes({0xEE, 0xEF}), Bytes({0xFA, 0x40})},  // ⅰ: IBM form preferred
      {Bytes({0xED, 0x40}), Bytes({0xFA, 0x5C})},  // 纊
      {Bytes({0xFA, 0x4A}), Bytes({0x87, 0x54})},  // Ⅰ: NEC row 13 preferred
      {Bytes({0xFA, 0x58}), Bytes({0x87, 0x8A})},  // ㈱
      {Bytes({0x87, 0x9A}), Bytes({0x81, 0xE6})},  // ∵: JIS row 2 preferred
      {Bytes({0xEE, 0xF9}), Bytes({0x81, 0xCA})},  // ￢
  };
  for (const auto& c : cases) EXPECT_EQ(wp::Utf16ToCp932(wp::Cp932ToUtf16(c.from)), c.back);
  // JIS forms of the characters CP932 writes elsewhere are still accepted.
  EXPECT_EQ(wp::Utf16ToCp932(u"\u301C\u2212"), Bytes({0x81, 0x60, 0x81, 0x7C}));
}

TEST(CodePageTest, UnmappableAndInvalidText) {
  bool used = false;
  EXPECT_EQ(wp::Utf16ToCp932(u"表\x00E9\xD83D\xDE00", &used), Bytes({0x95, 0x5C, '?', '?'}));  // a pair is one character
  EXPECT_TRUE(used);
  EXPECT_EQ(wp::Utf8ToCp932("a\xC3\xA9", &used), "a?");
  EXPECT_TRUE(used);
  wp::Utf8ToCp932("abc", &used);
  EXPECT_FALSE(used);
  // No look-alike mapping onto ASCII: a yen sign must not become a path separator.
  EXPECT_EQ(wp::Utf8ToCp932("\xC2\xA5"), "?");
  // A lead byte without its trail byte, an undefined code: U+30FB, the next byte kept.
  EXPECT_EQ(wp::Cp932ToUtf16(Bytes({0x81, '\n'})), u"・\n");
  EXPECT_EQ(wp::Cp932ToUtf16(Bytes({'x', 0x81})), u"x・");
  EXPECT_EQ(wp::Cp932ToUtf16(Bytes({0x85, 0x40})), u"・");
  EXPECT_FALSE(wp::IsValidCp932(Bytes({0x81, ' '})));
  EXPECT_FALSE(wp::IsValidCp932(Bytes({0x85, 0x40})));
  // UTF-8 ill-formed sequences and lone surrogates become U+FFFD.
  EXPECT_EQ(wp::Utf8ToUtf16("a\xFF" "b\xE3\x81"), u"a\uFFFDb\uFFFD");
  EXPECT_EQ(wp::Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
  EXPECT_EQ(wp::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(wp::Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\xD83D\xDE00");
  EXPECT_EQ(wp::Utf16ToUtf8(u"\xD83D\xDE00表"), "\xF0\x9F\x98\x80\xE8\xA1\xA8");
}

TEST(CodePageTest, CodePointsToAndFromUtf8) {
  struct Case {
    std::u32string cps;
    std::string utf8;
  };
  const Case cases[] = {
      {U"", ""},
      {U"a", "a"},
      {U"\u00E9", "\xC3\xA9"},
      {U"\u304B\u30CA\uFF76", "\xE3\x81\x8B\xE3\x83\x8A\xEF\xBD\xB6"},
      {U"\U00020BB7x", "\xF0\xA0\xAE\xB7x"},  // one code point beyond the BMP
      {U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wp::Utf32ToUtf8(c.cps), c.utf8);
    EXPECT_EQ(wp::Utf8ToUtf32(c.utf8), c.cps);
  }
  // Surrogates and code points beyond Unicode are no characters.
  EXPECT_EQ(wp::Utf32ToUtf8(std::u32string{0xD800, U'x', 0x110000}), "\xEF\xBF\xBDx\xEF\xBF\xBD");
  EXPECT_EQ(wp::Utf8ToUtf32("a\xFF" "b\xE3\x81"), U"a\uFFFDb\uFFFD");
  EXPECT_EQ(wp::Utf8ToUtf32("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
}

TEST(CodePageTest, MultiByteToWideCharCallForms) {
  const char text[] = "表①";  // 4 bytes and the NUL
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 3);  // NUL counted
  EXPECT_EQ(MultiByteToWideChar(932, 0, text, 4, nullptr, 0), 2);
  WCHAR buf[8] = {};
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, buf, 8), 3);
  EXPECT_EQ(std::u16string(buf), u"表①");
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, buf, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  const std::string bad = Bytes({0x85, 0x40});
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, bad.data(), 2, buf, 8), 1);
  EXPECT_EQ(buf[0], u'・');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bad.data(), 2, buf, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC0\x80", 2, buf, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE8\xA1\xA8", 3, buf, 8), 1);
  EXPECT_EQ(buf[0], u'表');

  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, buf, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, buf, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, buf, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(CodePageTest, WideCharToMultiByteCallForms) {
  const WCHAR text[] = u"ソé";
  BOOL used = -1;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, &used), 4);
  EXPECT_TRUE(used);
  char buf[8] = {};
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, buf, 8, "*", &used), 4);
  EXPECT_EQ(std::string(buf), Bytes({0x83, 0x5C, '*'}));
  EXPECT_TRUE(used);
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ソ", 1, buf, 8, nullptr, &used), 2);
  EXPECT_FALSE(used);
  // A buffer too small is never left with half a character.
  std::memset(buf, 'z', sizeof buf);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"aソ", 2, buf, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(buf[0], 'a');
  EXPECT_EQ(buf[1], 'z');

  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"表", 1, buf, 8, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(buf, 3), "\xE8\xA1\xA8");
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"表", 1, buf, 8, "?", nullptr), 0);  // no default char in UTF-8
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"\xDC00", 1, buf, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(CodePageTest, EveryCodeRoundTripsThroughUtf8) {
  // Each defined CP932 code decodes, and encodes back to a code that decodes
  // to the same character.
  int defined = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!wp::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!wp::IsTrailByte(static_cast<unsigned char>(trail))) continue;
      const char16_t u = wp::Cp932CodeToUtf16(lead << 8 | trail);
      if (u == 0xFFFF) continue;
      ++defined;
      const std::string s = Bytes({static_cast<int>(lead), static_cast<int>(trail)});
      const std::string back = wp::Utf8ToCp932(wp::Cp932ToUtf8(s));
      ASSERT_EQ(wp::Cp932ToUtf16(back), std::u16string(1, u)) << std::hex << (lead << 8 | trail);
    }
  }
  EXPECT_GT(defined, 9000);
}

// LCMapStringA into a string, the whole source with its NUL as the system calls it.
std::string Map(DWORD flags, const std::string& src) {
  const int need = LCMapStringA(GetUserDefaultLCID(), flags, src.c_str(), -1, nullptr, 0);
  EXPECT_GT(need, 0);
  std::string out(static_cast<size_t>(need), '\0');
  EXPECT_EQ(LCMapStringA(GetUserDefaultLCID(), flags, src.c_str(), -1, out.data(), need), need);
  out.pop_back();  // the NUL
  return out;
}

TEST(LCMapStringTest, WidthAndKana) {
  struct Case {
    DWORD flags;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {LCMAP_FULLWIDTH, "ｶﾞｷﾞ", "ガギ"},
      {LCMAP_FULLWIDTH, "ﾊﾟﾋﾟﾌﾞ", "パピブ"},
      {LCMAP_FULLWIDTH, "ｳﾞ", "ヴ"},
      {LCMAP_FULLWIDTH, "ﾜﾞ", "ワ゛"},      // no composed form in CP932
      {LCMAP_FULLWIDTH, "ｱﾟ", "ア゜"},
      {LCMAP_FULLWIDTH, "ﾞｶ", "゛カ"},
      {LCMAP_FULLWIDTH, "ｯｬｰ｡｢｣､･ｦﾝ", "ッャー。「」、・ヲン"},
      {LCMAP_FULLWIDTH, "A1 z", "Ａ１　ｚ"},
      {LCMAP_FULLWIDTH, "\\~/\"'", "＼～／＂＇"},
      {LCMAP_FULLWIDTH, "表ソ", "表ソ"},
      {LCMAP_FULLWIDTH, "ハ゛", "バ"},      // full-width mark composes too
      {LCMAP_HALFWIDTH, "ガギ", "ｶﾞｷﾞ"},
      {LCMAP_HALFWIDTH, "パヴ", "ﾊﾟｳﾞ"},
      {LCMAP_HALFWIDTH, "Ａ１　ｚ＼～", "A1 z\\~"},
      {LCMAP_HALFWIDTH, "ヵヶヮ表", "ヵヶヮ表"},  // no half-width forms
      {LCMAP_HALFWIDTH, "がな", "がな"},          // hiragana has no half width
      {LCMAP_HALFWIDTH, "￥", "￥"},              // never turned into a path separator
      {LCMAP_HALFWIDTH | LCMAP_KATAKANA, "がっこう", "ｶﾞｯｺｳ"},
      {LCMAP_HALFWIDTH | LCMAP_KATAKANA, "ぱソ", "ﾊﾟｿ"},
      {LCMAP_FULLWIDTH | LCMAP_HIRAGANA, "ｶﾞｯｺｳ", "がっこう"},
      {LCMAP_HIRAGANA, "ガｶ", "がｶ"},            // half width stays without FULLWIDTH
      {LCMAP_KATAKANA, "ゝゞあ", "ヽヾア"},
      {LCMAP_HIRAGANA, "ヴ", "ヴ"},              // ゔ is not in CP932
      {LCMAP_UPPERCASE, "abcａｂソ", "ABCＡＢソ"},
      {LCMAP_LOWERCASE | LCMAP_HALFWIDTH, "ＡＢＣ", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(Map(c.flags, c.from), c.to) << c.flags << " " << wp::Cp932ToUtf8(c.from);
}

TEST(LCMapStringTest, CallForms) {
  char buf[16];
  // Counted source without NUL; the size query and the written count agree.
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, "ab", 2, nullptr, 0), 4);
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, "ab", 2, buf, 16), 4);
  EXPECT_EQ(std::string(buf, 4), "ａｂ");
  std::memset(buf, 'z', sizeof buf);
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, "ab", -1, buf, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(buf[0], 'z');  // nothing half written
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH | LCMAP_HALFWIDTH, "a", -1, buf, 16), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_HIRAGANA | LCMAP_KATAKANA, "a", -1, buf, 16), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, "a", 0, buf, 16), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // In place only for case mapping.
  char same[] = "abc";
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, same, -1, same, 4), 4);
  EXPECT_STREQ(same, "ABC");
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, same, -1, same, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Bytes that do not decode pass through.
  const std::string odd = Bytes({'a', 0x85, 0x40, 0x81});
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, odd.data(), 4, buf, 16), 5);
  EXPECT_EQ(std::string(buf, 5), "ａ" + odd.substr(1));
  // A character the mapping leaves alone keeps its own code.
  const std::string nec = Bytes({0xEE, 0xEF});
  EXPECT_EQ(LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_FULLWIDTH, nec.data(), 2, buf, 16), 2);
  EXPECT_EQ(std::string(buf, 2), nec);
}

}  // namespace

// Company names in order as the storage lists sort them: case and width
// ignored over CP932, then code order; a NUL ends a text.
TEST(CompareStringA, IgnoringCaseAndWidth) {
  const DWORD f = NORM_IGNORECASE | NORM_IGNOREWIDTH;
  struct Case {
    const char *a, *b;
    DWORD flags;
    int want;
  } cases[] = {
      {"abc", "ABC", f, CSTR_EQUAL},           {"ａｂｃ", "ABC", f, CSTR_EQUAL},   {"ｶﾞｽ", "ガス", f, CSTR_EQUAL},
      {"abc", "ABC", 0, CSTR_GREATER_THAN},    {"ａｂｃ", "abc", 0, CSTR_GREATER_THAN},
      {"AB", "ABC", f, CSTR_LESS_THAN},         {"", "A", f, CSTR_LESS_THAN},   {"株式会社", "株式会社", f, CSTR_EQUAL},
      {"あ", "ア", NORM_IGNOREKANATYPE, CSTR_EQUAL}, {"B", "a", f, CSTR_GREATER_THAN},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, c.flags, c.a, -1, c.b, -1), c.want) << c.a;
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, f, "abX", 2, "AB", -1), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, f, nullptr, -1, "AB", -1), 0);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0x40000000u, "a", -1, "a", -1), 0);
}
