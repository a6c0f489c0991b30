// The literal forms of the argument texts.
#include <gtest/gtest.h>

#include "ClSqlValue.h"

namespace {

CY Cy(int64_t v) {
  CY c;
  c.int64 = v;
  return c;
}

TEST(ClSqlValue, WholeNumbers) {
  EXPECT_STREQ(ClSqlValue(int32_t{0}), "0");
  EXPECT_STREQ(ClSqlValue(int32_t{-5}), "-5");
  EXPECT_STREQ(ClSqlValue(int32_t{2147483647}), "2147483647");
  EXPECT_STREQ(ClSqlValue(-2147483647L - 1), "-2147483648");
}

TEST(ClSqlValue, TextIsQuotedWithQuotesDoubled) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", "''"},
      {"O'Neil", "'O''Neil'"},
      {"''", "''''''"},
      {"表示", "'表示'"},  // 0x95 0x5C: the trail byte is not touched
      {"ｿﾌﾄ'", "'ｿﾌﾄ'''"},
  };
  for (auto& c : cases) EXPECT_STREQ(ClSqlValue(c.in), c.out) << c.in;
}

TEST(ClSqlValue, BoundedTextStopsAtItsWidth) {
  // A field whose NUL is missing must not run on into the next field.
  struct {
    char field[4];
    char next[4];
  } rec = {{'A', 'B', '\'', 'D'}, {'X', 'Y', 'Z', 0}};
  EXPECT_STREQ(ClSqlValue(rec.field, sizeof rec.field), "'AB''D'");
  char shortText[8] = "ab";
  EXPECT_STREQ(ClSqlValue(shortText, sizeof shortText), "'ab'");
}

TEST(ClSqlValue, Dates) {
  const struct {
    double in;
    const char* out;
  } cases[] = {
      {0.0, "NULL"},
      {-0.0, "NULL"},
      {0.5, "'1899-12-30 12:00:00'"},
      {36526.0, "'2000-01-01 00:00:00'"},
      {45000.25, "'2023-03-15 06:00:00'"},
      {45383.5, "'2024-04-01 12:00:00'"},
      {-1.25, "'1899-12-29 06:00:00'"},
      {3000000.0, "'Invalid DateTime'"},
  };
  for (auto& c : cases) EXPECT_STREQ(ClSqlValue(c.in), c.out) << c.in;
}

TEST(ClSqlValue, CurrencyDropsTheFractionTowardZero) {
  const struct {
    int64_t in;
    const char* out;
  } cases[] = {
      {123456789, "12345"}, {-123456789, "-12345"}, {-5000, "0"}, {1999999, "199"}, {15000, "1"}, {0, "0"},
  };
  for (auto& c : cases) EXPECT_STREQ(ClSqlValue(Cy(c.in)), c.out) << c.in;
}

TEST(ClSqlValue, BytesAreUpperCaseHex) {
  const unsigned char b[] = {0x00, 0xAB, 0x01};
  EXPECT_STREQ(ClSqlValue(b, 2), "0x00AB");
  EXPECT_STREQ(ClSqlValue(b + 2, 1), "0x01");
  EXPECT_STREQ(ClSqlValue(b, 0), "0x");
}

}  // namespace
