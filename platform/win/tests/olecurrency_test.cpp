/*
 * Pins down money kept as a 64-bit count of ten-thousandths of a unit: the whole-yen text, the
 * arithmetic and the text form both ways. Cy wraps a raw count, so the tables can state the stored
 * integer next to the text expected for it. A result that does not fit is expected as a status,
 * not as a number.
 */
#include "win/olecurrency.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

CY Cy(int64_t v) {
  CY c;
  c.int64 = v;
  return c;
}

// Dividing by 10000 must cut, not floor: -5000 is -0.5 and gives 0, with no minus sign left in the
// text. INT64_MIN is there because its positive counterpart does not fit in an int64.
TEST(WholeYen, FractionDroppedTowardZero) {
  struct {
    int64_t stored;
    const char* text;
  } cases[] = {
      {12345678, "1234"},        // 1,234.5678 yen
      {-12345678, "-1234"},
      {-5000, "0"},              // half a yen below zero
      {123456789, "12345"},
      {-123456789, "-12345"},
      {1999999, "199"},
      {0, "0"},
      {9999, "0"},
      {-9999, "0"},
      {10000, "1"},
      {-10000, "-1"},
      {INT64_MAX, "922337203685477"},
      {INT64_MIN, "-922337203685477"},
  };
  for (const auto& c : cases) {
    char buf[wp::kWholeYenSize];
    // The longest text is the INT64_MIN row: 16 characters, so 17 with the terminator.
    wp::FormatWholeYen(Cy(c.stored), buf);
    EXPECT_STREQ(buf, c.text) << c.stored;
  }
  EXPECT_EQ(wp::CurrencyWholeYen(Cy(-5000)), 0);
  EXPECT_EQ(wp::CurrencyWholeYen(Cy(12345678)), 1234);
}

TEST(COleCurrency, UnitsAndArithmetic) {
  EXPECT_EQ(COleCurrency(12, 3400).m_cur.int64, 123400);
  EXPECT_EQ(COleCurrency(-1, -5000).m_cur.int64, -15000);
  // A fraction of 10000 is a whole unit, and is refused instead of carried into the units.
  EXPECT_EQ(COleCurrency(0, 10000).GetStatus(), COleCurrency::invalid);
  COleCurrency a(100, 0), b(0, 2500);
  EXPECT_EQ((a + b).m_cur.int64, 1002500);
  EXPECT_EQ((a - b).m_cur.int64, 997500);
  EXPECT_EQ((-a).m_cur.int64, -1000000);
  EXPECT_EQ((a * 3).m_cur.int64, 3000000);
  EXPECT_EQ((a / 3).m_cur.int64, 333333);
  EXPECT_TRUE(b < a);
  EXPECT_TRUE(a == COleCurrency(Cy(1000000)));
  CY raw = a;
  EXPECT_EQ(raw.int64, 1000000);
  // overflow and division by zero give invalid, not a wrapped or trapped value
  COleCurrency big(Cy(INT64_MAX));
  EXPECT_EQ((big + b).GetStatus(), COleCurrency::invalid);
  EXPECT_EQ((big * 2).GetStatus(), COleCurrency::invalid);
  // Negating INT64_MIN needs INT64_MAX + 1; dividing it by -1 below meets the same limit.
  EXPECT_EQ((-COleCurrency(Cy(INT64_MIN))).GetStatus(), COleCurrency::invalid);
  EXPECT_EQ((a / 0).GetStatus(), COleCurrency::invalid);
  EXPECT_EQ((COleCurrency(Cy(INT64_MIN)) / -1).GetStatus(), COleCurrency::invalid);
  COleCurrency nul;
  nul.SetStatus(COleCurrency::null);
  // Null wins over a valid operand, so the sum is null too, not invalid.
  EXPECT_EQ((nul + a).GetStatus(), COleCurrency::null);
}

TEST(COleCurrency, FormatAndParse) {
  struct {
    int64_t v;
    const char* text;
  } formats[] = {{0, "0"},           {10000, "1"},          {12345000, "1234.5"},
                 {-5000, "-0.5"},    {12345678, "1234.5678"}, {1, "0.0001"},
                 {INT64_MIN, "-922337203685477.5808"}};
  for (const auto& c : formats) EXPECT_STREQ(COleCurrency(Cy(c.v)).Format(), c.text) << c.v;

  struct {
    const char* text;
    bool ok;
    int64_t v;
  } parses[] = {
      {"1234.5678", true, 12345678},
      {"12,345,678", true, 123456780000},
      {"-0.5", true, -5000},
      {"+7", true, 70000},
      {" 42 ", true, 420000},
      {".25", true, 2500},
      {"1.23455", true, 12346},   // half to even: up to the even 6
      {"1.23445", true, 12344},   // half to even: stays at the even 4
      {"1.234451", true, 12345},  // more than half
      {"922337203685477.5807", true, INT64_MAX},
      {"-922337203685477.5808", true, INT64_MIN},
      {"922337203685477.5808", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"1,,000", false, 0},
      {",100", false, 0},
      {"100,", false, 0},
      {"12a", false, 0},
      {"1.2.3", false, 0},
  };
  for (const auto& c : parses) {
    SCOPED_TRACE(c.text);
    COleCurrency cur;
    EXPECT_EQ(cur.ParseCurrency(c.text), c.ok);
    EXPECT_EQ(cur.GetStatus(), c.ok ? COleCurrency::valid : COleCurrency::invalid);
    // The zero in the refused rows is only a filler: after a refusal the status counts and the
    // amount is not looked at.
    if (c.ok) {
      EXPECT_EQ(cur.m_cur.int64, c.v);
    }
  }
}

}  // namespace
