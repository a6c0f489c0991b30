// CConv: the two parsing families, number formatting, fixed-width amounts
// and the CP932 text helpers.
#include <wlib/conv.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <win/cstring.h>

namespace {

CY Cy(int64_t units) {
  CY c;
  c.int64 = units;
  return c;
}

constexpr int kFail = -999999;  // marks a rejected text in the tables

struct ParseCase {
  const char* text;
  int lenient;  // value, or kFail
  int strict;
};

TEST(Conv, LenientAndStrictWholeNumbers) {
  const ParseCase cases[] = {
      {"", 0, kFail},          {",1", 1, kFail},         {"12,34", 1234, kFail},
      {"1,234", 1234, 1234},   {"1,234,567", 1234567, 1234567},
      {"  42", 42, 42},        {"42 ", kFail, kFail},     {"-", kFail, kFail},
      {"1-2", kFail, kFail},   {"-17", -17, -17},         {"12.7", 12, 12},
      {"12.x", 12, 12},        {"1,2,3", 123, kFail},     {"abc", kFail, kFail},
      {"2147483647", 2147483647, 2147483647},             {"2147483648", kFail, kFail},
      {"-2147483648", INT32_MIN, INT32_MIN},              {"99999999999", kFail, kFail},
      {"1 2", kFail, kFail},   {",", kFail, kFail},
  };
  CConv c;
  for (const ParseCase& k : cases) {
    LONG v = 555;
    int ok = c.Convert(k.text, &v);
    EXPECT_EQ(ok, k.lenient != kFail) << "lenient " << k.text;
    EXPECT_EQ(v, k.lenient == kFail ? 555 : k.lenient) << "lenient " << k.text;
    v = 555;
    ok = c.Convert2(CString(k.text), &v);
    EXPECT_EQ(ok, k.strict != kFail) << "strict " << k.text;
    EXPECT_EQ(v, k.strict == kFail ? 555 : k.strict) << "strict " << k.text;
  }
  std::string longText(256, '1');
  LONG v;
  EXPECT_EQ(c.Convert2(longText.c_str(), &v), 0);
}

TEST(Conv, NarrowRanges) {
  CConv c;
  char ch = 5;
  EXPECT_EQ(c.Convert("128", &ch), 0);
  EXPECT_EQ(ch, 5);
  EXPECT_EQ(c.Convert("-128", &ch), 1);
  EXPECT_EQ(ch, -128);
  EXPECT_EQ(c.Convert2("127", &ch), 1);
  short s = 0;
  EXPECT_EQ(c.Convert("32,767", &s), 1);
  EXPECT_EQ(s, 32767);
  EXPECT_EQ(c.Convert("32768", &s), 0);
  EXPECT_EQ(c.Convert2("-32768", &s), 1);
  EXPECT_EQ(s, -32768);
}

TEST(Conv, CurrencyAndFloating) {
  struct Case {
    const char* text;
    short decimals;
    int64_t units;  // INT64_MIN: rejected
  } cases[] = {
      {"1.239", 2, 12300},     {"-0.5", 2, -5000},      {"1.23456", 4, 12345},
      {"1.23456", 6, 12345},   {"1,234.5", 1, 12345000}, {"-1,234.56", 2, -12345600},
      {"12.", 2, 120000},      {"1.2.3", 4, INT64_MIN},  {"1.2 ", 3, INT64_MIN},
      {"1.2 ", 1, 12000},      {".5", 1, 5000},          {"-", 2, INT64_MIN},
  };
  CConv c;
  for (const auto& k : cases) {
    CY v = Cy(777);
    int ok = c.Convert2(k.text, &v, k.decimals);
    if (k.units == INT64_MIN) {
      EXPECT_EQ(ok, 0) << k.text;
      EXPECT_EQ(+v.int64, 777) << k.text;
    } else {
      EXPECT_EQ(ok, 1) << k.text;
      EXPECT_EQ(+v.int64, k.units) << k.text;
    }
  }
  CY v;
  EXPECT_EQ(c.Convert("", &v, 2), 1);
  EXPECT_EQ(+v.int64, 0);
  EXPECT_EQ(c.Convert("12,34.5", &v, 1), 1);
  EXPECT_EQ(+v.int64, 12345000);

  double d = 0;
  EXPECT_EQ(c.Convert("1.23456", &d, 3), 1);
  EXPECT_DOUBLE_EQ(d, 1.234);
  EXPECT_EQ(c.Convert2("-2,500.5", &d, 1), 1);
  EXPECT_DOUBLE_EQ(d, -2500.5);
  EXPECT_EQ(c.Convert2("1.5.5", &d, 3), 0);
  float f = 0;
  EXPECT_EQ(c.Convert("0.25", &f, 2), 1);
  EXPECT_FLOAT_EQ(f, 0.25f);
}

TEST(Conv, WholeNumberFormatting) {
  struct Case {
    int64_t value;
    const char* comma;
    const char* plain;
  } cases[] = {
      {-1234567, "-1,234,567", "-1234567"}, {0, "0", "0"},       {1000, "1,000", "1000"},
      {1000005, "1,000,005", "1000005"},    {7, "7", "7"},       {-5, "-5", "-5"},
      {INT32_MIN, "-2,147,483,648", "-2147483648"},              {1000000000, "1,000,000,000", "1000000000"},
  };
  CConv c;
  char buf[64];
  for (const auto& k : cases) {
    c.CommaStr(buf, static_cast<LONG>(k.value));
    EXPECT_STREQ(buf, k.comma);
    c.NotCommaStr(buf, static_cast<LONG>(k.value));
    EXPECT_STREQ(buf, k.plain);
  }
  c.CommaStr(buf, static_cast<__int64>(INT64_MIN));
  EXPECT_STREQ(buf, "-9,223,372,036,854,775,808");
  c.CommaStr(buf, static_cast<__int64>(1000000000000LL));
  EXPECT_STREQ(buf, "1,000,000,000,000");
  c.CommaStr(buf, static_cast<short>(-32768));
  EXPECT_STREQ(buf, "-32,768");
  c.NotCommaStr(buf, static_cast<char>(-3));
  EXPECT_STREQ(buf, "-3");
  CString s;
  c.CommaStr(s, static_cast<LONG>(12345));
  EXPECT_STREQ(s, "12,345");
}

TEST(Conv, FloatingAndCurrencyFormatting) {
  CConv c;
  char buf[64];
  struct DCase {
    double v;
    short d;
    const char* comma;
    const char* plain;
  } dcases[] = {
      {1234.5678, 2, "1,234.56", "1234.56"}, {1e15, 2, "0", "0"},       {-0.25, 1, "-0.2", "-0.2"},
      {0.0, 0, "0", "0"},                    {-1e15, 0, "0", "0"},       {999999.0, 0, "999,999", "999999"},
      {12.5, 3, "12.500", "12.500"},        {-1234567.25, 2, "-1,234,567.25", "-1234567.25"},
  };
  for (const auto& k : dcases) {
    c.CommaStr(buf, k.v, k.d);
    EXPECT_STREQ(buf, k.comma) << k.v;
    c.NotCommaStr(buf, k.v, k.d);
    EXPECT_STREQ(buf, k.plain) << k.v;
  }
  c.CommaStr(buf, 2.3456f, static_cast<short>(2));
  EXPECT_STREQ(buf, "2.34");
  c.CommaStr(buf, 2.3996f, static_cast<short>(2));  // rounded at the third decimal first
  EXPECT_STREQ(buf, "2.40");

  struct CCase {
    int64_t units;
    short d;
    const char* comma;
    const char* plain;
  } ccases[] = {
      {-5000, 1, "-0.5", "-0.5"},          {12345678, 2, "1,234.56", "1234.56"},
      {10000000000, 0, "1,000,000", "1000000"}, {0, 2, "0.00", "0.00"},
      {-12345678, 4, "-1,234.5678", "-1234.5678"}, {15, 7, "0.0015000", "0.0015000"},
      {15, 9, "0.0015000", "0.0015000"},
  };
  for (const auto& k : ccases) {
    c.CommaStr(buf, Cy(k.units), k.d);
    EXPECT_STREQ(buf, k.comma) << k.units;
    c.NotCommaStr(buf, Cy(k.units), k.d);
    EXPECT_STREQ(buf, k.plain) << k.units;
  }
}

TEST(Conv, FixedWidthAmounts) {
  struct Case {
    int64_t units;
    short digits, decimals;
    const char* text;
  } cases[] = {
      {9990000, 3, 0, "999"},          {10000000, 3, 0, "***"},       {-990000, 3, 0, "-99"},
      {-1000000, 3, 0, "***"},         {10000000000000, 9, 0, "*********"},
      {123456789 * 10000LL, 9, 0, "123,456,789"}, {12345, 4, 2, "1.23"},
      {99999900, 4, 2, "9,999.99"},    {100000000, 4, 2, "********"},
      {100000000, 5, 0, "10,000"},     {1000000000, 5, 0, "******"},
  };
  CConv c;
  for (const auto& k : cases) {
    char buf[64] = "";
    c.ConvCYtoStr(buf, Cy(k.units), k.digits, k.decimals);
    EXPECT_STREQ(buf, k.text) << k.units << " in " << k.digits;
  }
  char keep[16] = "keep";
  c.ConvCYtoStr(keep, Cy(10000), 1, 0);
  EXPECT_STREQ(keep, "keep");
  CString s("x");
  c.ConvCYtoStr(s, Cy(10000), 1, 0);
  EXPECT_TRUE(s.IsEmpty());
}

TEST(Conv, SplitAmounts) {
  struct Case {
    int64_t units;
    short digits;
    const char *a, *b, *c;  // three outputs
    const char *x, *y;      // two outputs
  } cases[] = {
      {999 * 10000LL, 6, "", "", "999", "", "999"},
      {123456 * 10000LL, 6, "", "123", "456", "123", "456"},
      {1234567 * 10000LL, 7, "1", "234", "567", "1234", "567"},
      {-1234 * 10000LL, 6, "", "-1", "234", "-1", "234"},
      {1000000000 * 10000LL, 6, "*", "***", "***", "****", "***"},  // seven stars
      {5 * 10000LL, 1, "", "", "", "", ""},                         // no field
  };
  CConv conv;
  for (const auto& k : cases) {
    CString a("?"), b("?"), c("?"), x("?"), y("?");
    conv.ConvCYtoStr(a, b, c, Cy(k.units), k.digits);
    EXPECT_STREQ(a, k.a) << k.units;
    EXPECT_STREQ(b, k.b) << k.units;
    EXPECT_STREQ(c, k.c) << k.units;
    conv.ConvCYtoStr(x, y, Cy(k.units), k.digits);
    EXPECT_STREQ(x, k.x) << k.units;
    EXPECT_STREQ(y, k.y) << k.units;
  }
}

TEST(Conv, KanjiCopy) {
  CConv c;
  char out[16];
  c.KanjiCopy(out, "A\x82\xA0", 2);  // a letter then a two-byte character
  EXPECT_STREQ(out, "A");
  c.KanjiCopy(out, "A\x82\xA0", 3);
  EXPECT_STREQ(out, "A\x82\xA0");
  c.KanjiCopy(out, "\x95\x5C" "abc", 3);  // trail byte 0x5C stays with its lead
  EXPECT_STREQ(out, "\x95\x5C" "a");
  c.KanjiCopy(out, "abc", 10);
  EXPECT_STREQ(out, "abc");
  c.KanjiCopy(out, "abc", 0);
  EXPECT_STREQ(out, "");
  c.KanjiCopy(out, "a\x82", 5);  // a lead byte cut off by the end is left out
  EXPECT_STREQ(out, "a");
}

TEST(Conv, SmallKanaAndEbcdic) {
  CConv c;
  char kana[] = "\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xB1";
  c.SmallKanaToBigKana(kana, 10);
  EXPECT_STREQ(kana, "\xB1\xB2\xB3\xB4\xB5\xD4\xD5\xD6\xC2\xB1");

  // Spot checks against the EBCDIC katakana chart (IBM code page 290):
  // digits, upper-case letters, space and half-width katakana.
  struct Case {
    unsigned char in, out;
  } cases[] = {
      {'0', 0xF0}, {'9', 0xF9}, {'A', 0xC1}, {'I', 0xC9}, {'J', 0xD1}, {'S', 0xE2}, {'Z', 0xE9},
      {' ', 0x40}, {'.', 0x4B}, {'-', 0x60}, {'(', 0x4D}, {')', 0x5D}, {0xA1, 0x41}, {0xA2, 0x42},
      {0xB1, 0x81}, {0xB2, 0x82}, {0xB6, 0x86}, {0xBB, 0x8C}, {0xC0, 0x91}, {0xC1, 0x92},
      {0xCA, 0x9D}, {0xCF, 0xA4}, {0xD0, 0xA5}, {0xD4, 0xA9}, {0xD6, 0xAC}, {0xD7, 0xAD}, {0xDC, 0xBC},
      {0xDD, 0xBD}, {0xDE, 0xBE}, {0xDF, 0xBF}, {0xA6, 0x46}, {0xAF, 0x56},
  };
  for (const auto& k : cases) {
    char b[1] = {static_cast<char>(k.in)};
    c.ASCIItoEBCDIC(b, 1);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), k.out) << std::hex << int(k.in);
  }
}

TEST(Conv, DirNameIkeyAndQuotes) {
  CConv c;
  char out[128];
  c.ConvDirName(out, "C:\\short", 30);
  EXPECT_STREQ(out, "C:\\short");
  c.ConvDirName(out, "C:\\Program Files\\Wagemont\\Data\\Company\\file.txt", 30);
  EXPECT_STREQ(out, "C:\\Program Files\\...\\file.txt");
  c.ConvDirName(out, "C:\\Program Files\\Wagemont\\Data\\Company\\", 30);
  EXPECT_STREQ(out, "C:\\Program Files\\...\\Company\\");
  c.ConvDirName(out, "C:\\Program Files\\Wagemont\\Data\\Company\\file.txt", 10);
  EXPECT_STREQ(out, "C:\\Pro...");
  c.ConvDirName(out, "C:\\a", 0);
  EXPECT_STREQ(out, "");
  c.ConvDirName(out, "", 10);
  EXPECT_STREQ(out, "");
  // A 0x5C trail byte is not a folder separator.
  c.ConvDirName(out, "C:\\dir\\aaaa\\bbbb\\\x95\x5C" "x", 16);
  EXPECT_STREQ(out, "C:\\dir\\...\\\x95\x5C" "x");

  c.ConvIkey(out, "abc def");
  EXPECT_STREQ(out, "ABC");
  c.ConvIkey(out, "\x83\x7Ax");  // the trail byte 0x7A is not a letter
  EXPECT_STREQ(out, "\x83\x7AX");
  c.ConvIkey(out, std::string(256, 'a').c_str());
  EXPECT_STREQ(out, "");
  CString k;
  c.ConvIkey(k, "sato taro");
  EXPECT_STREQ(k, "SATO");

  c.SingleQuartForm(out, "it's");
  EXPECT_STREQ(out, "it''s");
  CString q;
  c.SingleQuartForm(q, "'a''");
  EXPECT_STREQ(q, "''a''''");
}

TEST(Conv, ParsingFromManyThreads) {
  // The work areas are per call: concurrent parses never see each other.
  std::vector<std::thread> threads;
  std::vector<int> bad(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &bad] {
      CConv c;
      for (int i = 0; i < 2000; ++i) {
        char text[32], key[32];
        std::snprintf(text, sizeof text, "%d,%03d", t + 1, i % 1000);
        LONG v = 0;
        if (!c.Convert(text, &v) || v != (t + 1) * 1000 + i % 1000) ++bad[t];
        std::snprintf(text, sizeof text, "k%d x", t);
        c.ConvIkey(key, text);
        if (key[1] != static_cast<char>('0' + t)) ++bad[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(bad[t], 0);
}

}  // namespace

namespace {

TEST(ConvWidth, FullAndHalfWidth) {
  CConv c;
  char out[32];
  EXPECT_EQ(c.ConvToFullWidth("A1", out, sizeof out), 5);
  EXPECT_STREQ(out, "Ａ１");
  EXPECT_GT(c.ConvToFullWidth("ｶﾞ", out, sizeof out), 0);
  EXPECT_STREQ(out, "ガ");
  EXPECT_GT(c.ConvToKanaHalf("ガア", out, sizeof out), 0);
  EXPECT_STREQ(out, "ｶﾞｱ");
  EXPECT_GT(c.ConvToKanaHalf("があ", out, sizeof out), 0);  // hiragana becomes katakana too
  EXPECT_STREQ(out, "ｶﾞｱ");
  EXPECT_EQ(c.ConvToFullWidth("", out, sizeof out), -1);
  EXPECT_EQ(c.ConvToFullWidth(nullptr, out, sizeof out), -1);
  EXPECT_EQ(c.ConvToFullWidth("A", nullptr, 4), -1);
  EXPECT_EQ(c.ConvToFullWidth("A", out, 0), -1);
  EXPECT_EQ(c.ConvToFullWidth("ABCDEF", out, 4), 0);  // too small: nothing usable
}

TEST(ConvWidth, FileNames) {
  CConv c;
  char out[64];
  EXPECT_EQ(c.ConvertFileStr("a/b:c", out, sizeof out), 1);
  EXPECT_STREQ(out, "a／b：c");
  EXPECT_EQ(c.ConvertFileStr(".x*?", out, sizeof out), 1);
  EXPECT_STREQ(out, "．x＊？");
  EXPECT_EQ(c.ConvertFileStr("a/.b", out, sizeof out), 1);  // the rest starts with a point
  EXPECT_STREQ(out, "a／．b");
  EXPECT_EQ(c.ConvertFileStr("表\\ok", out, sizeof out), 1);  // 0x5C trail byte and a backslash stay
  EXPECT_STREQ(out, "表\\ok");
  EXPECT_EQ(c.ConvertFileStr("A:B", out, sizeof out), 1);  // a name has no drive colon
  EXPECT_STREQ(out, "A：B");
  EXPECT_EQ(c.ConvertFileStr("", out, sizeof out), 0);
  char small[4];
  EXPECT_EQ(c.ConvertFileStr("a/b", small, sizeof small), 0);
  EXPECT_STREQ(small, "");
}

}  // namespace
