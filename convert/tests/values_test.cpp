// What the conversion's layout steps and hand-built statements take from
// the shared decimal and the SQL literals: products and quotients cut to
// seven places, the signs of zero results, differences, quoted texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ClSqlValue.h"
#include "wlib/decimal.h"

namespace {

std::string ConvText(_CDecimal d) { return d.GetText(7, 3); }
_CDecimal ConvDec(const char* text) {
  _CDecimal d;
  d = text;
  return d;
}

TEST(ConvValues, DecimalOperations) {
  _CDecimal p = ConvDec("1.5");
  p *= ConvDec("0.3333333");
  EXPECT_EQ(ConvText(p), "0.4999999");  // 0.49999995 cut, not rounded
  _CDecimal z = ConvDec("-0.5");
  z *= ConvDec("0");
  EXPECT_EQ(ConvText(z), "0.0000000");
  EXPECT_TRUE(std::signbit(static_cast<double>(z)));  // in place: the signs' product
  CY zero{};
  const _CDecimal cz = zero * ConvDec("-0.5");
  EXPECT_FALSE(std::signbit(static_cast<double>(cz)));  // a new value: zero is positive
  _CDecimal q = ConvDec("1");
  q /= ConvDec("3");
  EXPECT_EQ(ConvText(q), "0.3333333");
  q = ConvDec("2");
  q /= ConvDec("3");
  EXPECT_EQ(ConvText(q), "0.6666666");
  EXPECT_EQ(ConvText(ConvDec("0.25") - ConvDec("0.75")), "-0.5000000");
  const _CDecimal same = ConvDec("0.75") - ConvDec("0.75");
  EXPECT_EQ(ConvText(same), "0.0000000");
  EXPECT_FALSE(std::signbit(static_cast<double>(same)));
  CY c{};
  c.int64 = 2500;  // 0.25 as currency
  EXPECT_EQ(ConvText(ConvDec("0.75") - c), "0.5000000");
}

TEST(ConvValues, SqlTexts) {
  EXPECT_STREQ(ClSqlValue("ab'cd"), "'ab''cd'");
  EXPECT_STREQ(ClSqlValue(""), "''");
  EXPECT_STREQ(ClSqlValue(-5L), "-5");
}

}  // namespace
