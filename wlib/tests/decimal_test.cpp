// _CDecimal: construction, arithmetic, rounding kinds, text and the
// defined results for overflow and division by zero.
#include <wlib/decimal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A CY counts ten-thousandths: -12345 units are -1.2345.
CY DecCy(int64_t units) {
  CY c;
  c.int64 = units;
  return c;
}

// Whole part, fraction and sign, read back through the public conversions.
struct Parts {
  int64_t whole;
  // Counted in ten-millionths, so 0.2345 is 2345000.
  uint32_t fraction;
  int sign;
};

// The whole part alone loses the sign of values such as -0.5, so the sign is read from the double.
// Negating w cannot overflow, because the class limits the whole part to -INT64_MAX.
Parts Of(const _CDecimal& d) {
  int64_t w = static_cast<__int64>(d);
  // The double keeps the sign of a minus zero.
  int sign = std::signbit(static_cast<double>(d)) ? -1 : 1;
  return {w < 0 ? -w : w, d.GetFraction(), sign};
}

// Takes a copy because GetText rounds the object it is called on. The result is copied into a
// std::string before that copy goes away. The default kind 3 cuts, so the digits appear as stored,
// and a refused request becomes visible text instead of a null pointer.
std::string Text(_CDecimal d, int decimals, short kind = 3) {
  const char* t = d.GetText(decimals, kind);
  return t ? t : "(null)";
}

TEST(Decimal, Construction) {
  Parts p = Of(_CDecimal(DecCy(-12345)));
  EXPECT_EQ(p.whole, 1);
  EXPECT_EQ(p.fraction, 2345000u);
  EXPECT_EQ(p.sign, -1);
  EXPECT_EQ(+_CDecimal(DecCy(-12345)).GetCY().int64, -12345);

  // The conversion to CY keeps four decimals and cuts the rest: 1.2345678 gives 12345, not 12346.
  EXPECT_EQ(+_CDecimal(1.2345678).GetCY().int64, 12345);
  // Converting to an integer cuts towards zero, for negative values too.
  EXPECT_EQ(static_cast<__int64>(_CDecimal(-2.9)), -2);
  EXPECT_EQ(static_cast<__int64>(_CDecimal(-3.9)), -3);
  EXPECT_EQ(_CDecimal(1.15).GetFraction(), 1499999u);  // the double is below 1.15
  // The double nearest to 0.3 is also slightly low, yet here the fraction comes out as exactly
  // 3000000.
  EXPECT_EQ(_CDecimal(0.3).GetFraction(), 3000000u);

  // The fraction adds to the magnitude and carries.
  EXPECT_EQ(Text(_CDecimal(LONG(-1), 5000000u), 1), "-1.5");
  EXPECT_EQ(Text(_CDecimal(LONG(0), 5000000u), 1), "0.5");
  // A fraction argument may exceed one whole: 25000000 ten-millionths are 2.5, and 2 + 2.5 = 4.5.
  EXPECT_EQ(Text(_CDecimal(LONG(2), 25000000u), 1), "4.5");
  EXPECT_EQ(Text(_CDecimal(ULONG(3), 10000000u), 0), "4");
  EXPECT_EQ(Text(_CDecimal(__int64(-5000000000LL), 1u), 7), "-5000000000.0000001");
  EXPECT_EQ(Text(_CDecimal(), 0), "0");

  _CDecimal a(DecCy(15000));
  // Assigning an integer replaces the fraction as well, so nothing of the earlier 1.5 remains.
  a = LONG(-7);
  EXPECT_EQ(static_cast<__int64>(a), -7);
  a = DecCy(25);
  // 25 units of a CY are 0.0025, which is 25000 ten-millionths.
  EXPECT_EQ(a.GetFraction(), 25000u);
  EXPECT_DOUBLE_EQ(static_cast<double>(_CDecimal(LONG(-1), 2500000u)), -1.25);
}

TEST(Decimal, TextParsing) {
  // Leading blanks are skipped and commas are dropped wherever they stand, so 12,34 is 1234.
  // Reading stops at the first character that does not fit and keeps what came before, and
  // decimals past the seventh are cut.
  struct Case {
    const char* in;
    const char* out;  // seven decimals
  } cases[] = {
      {"1.123456789", "1.1234567"}, {"-.5", "0.5000000"},     {" 1,234.50", "1234.5000000"},
      {"12,34", "1234.0000000"},    {"12a", "12.0000000"},    {"+5", "0.0000000"},
      {"-12.25", "-12.2500000"},    {"", "0.0000000"},        {"3.", "3.0000000"},
      {".0000001", "0.0000001"},    {"7.9x", "7.9000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(_CDecimal(c.in), 7), c.out) << c.in;
  _CDecimal d;
  d = "2.5";
  EXPECT_EQ(Text(d, 1), "2.5");
}

TEST(Decimal, Arithmetic) {
  // Quotients are cut at seven decimals, not rounded. A third times 3 therefore gives 0.9999999,
  // and two thirds end in 6.
  _CDecimal third = _CDecimal(LONG(1)) / LONG(3);
  EXPECT_EQ(Text(third, 7), "0.3333333");
  EXPECT_EQ(Text(third * LONG(3), 7), "0.9999999");
  _CDecimal twoThirds(LONG(2));
  twoThirds /= LONG(3);
  EXPECT_EQ(Text(twoThirds, 7), "0.6666666");
  EXPECT_EQ(Text(_CDecimal(LONG(7)) / LONG(3), 7), "2.3333333");
  EXPECT_EQ(Text(_CDecimal(LONG(-7)) / LONG(2), 1), "-3.5");
  EXPECT_EQ(Text(_CDecimal("-1.5") * LONG(2), 1), "-3.0");
  EXPECT_EQ(Text(_CDecimal("1.5") * _CDecimal("-1.5"), 2), "-2.25");
  EXPECT_EQ(Text(_CDecimal("0.0000003") * _CDecimal("0.5"), 7), "0.0000001");  // truncated
  EXPECT_EQ(Text(_CDecimal("10") / _CDecimal("0.25"), 0), "40");
  EXPECT_EQ(Text(_CDecimal("1.25") + _CDecimal("-3.5"), 2), "-2.25");
  EXPECT_EQ(Text(_CDecimal("1.25") - _CDecimal("1.25"), 2), "0.00");
  EXPECT_EQ((_CDecimal("1") + LONG(2)).GetCY().int64, 30000);
  EXPECT_EQ((_CDecimal("1") + DecCy(5)).GetCY().int64, 10005);
  EXPECT_EQ((DecCy(30000) - _CDecimal("1")).GetCY().int64, 20000);
  EXPECT_EQ((_CDecimal("1") - DecCy(5)).GetCY().int64, 9995);
  EXPECT_EQ((DecCy(20000) * _CDecimal("1.5")).GetCY().int64, 30000);
  // 1234.5678 / 1000 is 1.2345678, and the CY keeps 1.2345 of it.
  EXPECT_EQ((DecCy(12345678) / _CDecimal(LONG(1000))).GetCY().int64, 12345);
  EXPECT_EQ(Text(LONG(3) * _CDecimal("0.5"), 1), "1.5");

  // Runs the compound operators over each operand type: 0.5 + 2 + 0.5 - 1 - 0.25 = 1.75, then 3.5,
  // 7, 0.7 and finally 1. The last result is exact because 0.1 and 0.7 are held as decimals.
  _CDecimal acc;
  acc += _CDecimal("0.5");
  acc += LONG(2);
  acc += DecCy(5000);
  acc -= DecCy(10000);
  acc -= _CDecimal("0.25");
  EXPECT_EQ(Text(acc, 2), "1.75");
  acc *= 2.0;
  EXPECT_EQ(Text(acc, 2), "3.50");
  acc /= 0.5;
  EXPECT_EQ(Text(acc, 2), "7.00");
  acc *= _CDecimal("0.1");
  acc /= _CDecimal("0.7");
  EXPECT_EQ(Text(acc, 7), "1.0000000");
}

TEST(Decimal, ZeroSigns) {
  // The binary product of a zero is +0; the compound one keeps the sign.
  EXPECT_EQ(Of(_CDecimal() * LONG(-5)).sign, 1);
  _CDecimal z;
  z *= LONG(-5);
  EXPECT_EQ(Of(z).sign, -1);
  // A minus zero equals zero and is not below it.
  EXPECT_EQ(z == _CDecimal(), 1);
  EXPECT_EQ(z != _CDecimal(), 0);
  EXPECT_EQ(z < LONG(0), 0);
  EXPECT_EQ(z > LONG(0), 0);
  EXPECT_EQ(z == LONG(0), 1);
}

TEST(Decimal, Comparisons) {
  // The comparison operators give 1 or 0, and in the mixed forms a CY of 15000 equals 1.5.
  _CDecimal a("1.5"), b("2"), m("-1.5");
  EXPECT_EQ(a < b, 1);
  EXPECT_EQ(a > b, 0);
  EXPECT_EQ(a >= _CDecimal("1.5"), 1);
  EXPECT_EQ(a == b, 0);
  EXPECT_EQ(a != b, 1);
  EXPECT_EQ(m < a, 1);
  EXPECT_EQ(DecCy(15000) == a, 1);
  EXPECT_EQ(DecCy(15001) != a, 1);
  EXPECT_EQ(DecCy(14999) < a, 1);
  EXPECT_EQ(DecCy(15000) <= a, 1);
  EXPECT_EQ(DecCy(15001) > a, 1);
  EXPECT_EQ(DecCy(15000) >= a, 1);
  EXPECT_EQ(a > DecCy(14999), 1);
  EXPECT_EQ(a > LONG(1), 1);
  EXPECT_EQ(a < LONG(2), 1);
  // The fraction must take part in comparisons with integers: cutting 1.5 to 1 first would make
  // this true.
  EXPECT_EQ(a <= LONG(1), 0);
  EXPECT_EQ(a >= LONG(2), 0);
  EXPECT_EQ(b == LONG(2), 1);
  EXPECT_EQ(a != LONG(1), 1);  // a fraction differs from every integer
  // Below zero the fraction moves the value down, so -1.5 is less than -1.
  EXPECT_EQ(m < LONG(-1), 1);
}

TEST(Decimal, Remainder) {
  // The remainder takes the sign of the left operand, whatever the sign of the right one: -7 % 3
  // is -1 and 7 % -2 is 1.
  struct Case {
    const char *a, *b, *r;
  } cases[] = {{"7", "3", "1"}, {"-7", "3", "-1"}, {"7", "2", "1"}, {"-7", "2", "-1"},
               {"7", "-2", "1"}, {"150", "50", "0"}};
  for (const Case& c : cases) EXPECT_EQ(Text(_CDecimal(c.a) % _CDecimal(c.b), 0), c.r) << c.a << " % " << c.b;
  EXPECT_THROW(
      {
        try {
          (void)(_CDecimal("7.5") % _CDecimal("3"));
        } catch (int e) {
          // Checks the thrown code, then rethrows so that the surrounding EXPECT_THROW still sees
          // the int.
          EXPECT_EQ(e, -4);
          throw;
        }
      },
      int);
  EXPECT_THROW((void)(_CDecimal("1") % _CDecimal("1.5")), int);
}

struct RoundCase {
  const char* value;
  // As the cases show, 0 and 2 round a half away from zero, 1 rounds any remainder away from zero,
  // 3 cuts, and 4 rounds a half towards zero, so 2.5 gives 2 but 2.5000001 gives 3.
  short kind;
  // Decimals to keep, from -12 to 7.
  short position;
  const char* result;  // seven decimals
};

TEST(Decimal, RoundKindsAndPositions) {
  // At negative positions the kinds treat the fraction differently. Kind 1 counts it, so
  // 10.0000001 goes up to 20 at position -1, while kind 4 judges the whole part alone, so 15.5
  // goes to 10 just as 15 does and 16 goes to 20.
  const RoundCase cases[] = {
      // position 0, every kind
      {"2.5", 0, 0, "3"}, {"2.5", 1, 0, "3"}, {"2.5", 2, 0, "3"}, {"2.5", 3, 0, "2"}, {"2.5", 4, 0, "2"},
      {"2.4999999", 0, 0, "2"}, {"2.5000001", 4, 0, "3"}, {"2.0000001", 1, 0, "3"}, {"2", 1, 0, "2"},
      {"2.9999999", 3, 0, "2"}, {"-2.5", 0, 0, "-3"}, {"-2.1", 1, 0, "-3"}, {"-2.9", 3, 0, "-2"},
      {"-2.5", 4, 0, "-2"},
      // positive positions, carry into the whole part
      {"9.96", 2, 1, "10"}, {"1.15", 0, 1, "1.2"}, {"1.2345678", 0, 6, "1.234568"},
      {"1.2345671", 1, 6, "1.234568"}, {"1.2345675", 4, 6, "1.234567"}, {"1.2345676", 4, 6, "1.234568"},
      {"0.9999999", 0, 6, "1"}, {"3.14159", 3, 2, "3.14"}, {"3.14159", 1, 2, "3.15"},
      {"3.145", 4, 2, "3.14"}, {"3.1451", 4, 2, "3.15"},
      // position 7 changes nothing in every kind
      {"1.2345678", 0, 7, "1.2345678"}, {"1.2345678", 1, 7, "1.2345678"}, {"0", 4, 7, "0"},
      {"1.0000001", 4, 7, "1.0000001"},
      // negative positions: the whole part to a multiple of 10^-p
      {"149.9", 0, -2, "100"}, {"150", 0, -2, "200"}, {"100", 1, -2, "100"}, {"100.5", 1, -2, "200"},
      {"100.5", 0, -2, "100"}, {"15", 4, -1, "10"}, {"16", 4, -1, "20"}, {"15.3", 4, -1, "10"},
      {"15.5", 4, -1, "10"}, {"10.0000001", 1, -1, "20"}, {"10", 1, -1, "10"}, {"19", 3, -1, "10"},
      {"-15", 0, -1, "-20"}, {"-11", 1, -1, "-20"}, {"1234", 2, -3, "1000"},
      {"500000000000", 0, -12, "1000000000000"}, {"499999999999", 0, -12, "0"},
      {"1", 1, -12, "1000000000000"},
  };
  for (const RoundCase& c : cases) {
    _CDecimal d(c.value);
    // The return value tells whether the arguments were accepted, not whether the value changed:
    // position 7 also gives 1.
    EXPECT_EQ(d.Round(c.kind, c.position), 1);
    EXPECT_EQ(d, _CDecimal(c.result)) << c.value << " kind " << c.kind << " pos " << c.position << " -> "
                                       << Text(d, 7);
  }
  // Fraction cleared at negative positions in every kind.
  for (short kind = 0; kind <= 4; ++kind)
    for (short pos = -12; pos <= -1; ++pos) {
      // Made anew for each pair, since Round changes the object.
      _CDecimal d("123456.789");
      d.Round(kind, pos);
      EXPECT_EQ(d.GetFraction(), 0u);
    }
}

TEST(Decimal, RoundRefusesBadArguments) {
  // Pairs of kind and position, each with one of them outside 0 to 4 or -12 to 7. A refusal must
  // leave the value as it was.
  const short bad[][2] = {{0, 8}, {0, -13}, {5, 0}, {-1, 0}, {4, 100}};
  for (const auto& b : bad) {
    _CDecimal d("2.5");
    EXPECT_EQ(d.Round(b[0], b[1]), 0);
    EXPECT_EQ(Text(d, 7), "2.5000000");
  }
}

TEST(Decimal, GetText) {
  // The value is rounded one place beyond the decimals shown and then cut. With 0 decimals,
  // 1234.96 becomes 1235.0 and shows 1235, while 1234.5 is unchanged by that rounding and shows
  // 1234. A negative count of decimals prints like 0.
  struct Case {
    const char* value;
    int decimals;
    short kind;
    const char* text;
  } cases[] = {
      {"1234.96", 0, 0, "1235"},   // rounded at the first decimal, then cut
      {"1234.5", 0, 0, "1234"},    // the extra position is how the forms print
      {"1234.56", 1, 0, "1234.5"}, {"-1234.56", 1, 3, "-1234.5"},
      {"0.05", 1, 0, "0.0"}, {"0.096", 1, 0, "0.1"},       {"12", 3, 0, "12.000"},
      {"-0.04", 0, 0, "0"},        // no "-0"
      {"-0.4", 0, 0, "0"},         {"-0.5", 0, 0, "0"},  // shows only zeros: no sign
      {"-0.5", 1, 0, "-0.5"},      {"1.23456789", 7, 0, "1.2345678"}, {"5", -1, 0, "5"},
  };
  for (const auto& c : cases) {
    _CDecimal d(c.value);
    EXPECT_EQ(Text(d, c.decimals, c.kind), c.text) << c.value << " " << c.decimals;
  }
  _CDecimal d("1.25");
  // Seven decimals are the most a value holds, so asking for eight gives null.
  EXPECT_EQ(d.GetText(8, 0), nullptr);
  // GetText keeps its rounding in the object.
  _CDecimal r("2.45");
  // Shows 2 but leaves 2.5 behind: 2.45 is rounded at the first decimal before the cut.
  r.GetText(0, 0);
  EXPECT_EQ(r, _CDecimal("2.5"));
}

TEST(Decimal, OverflowAndDivisionByZeroAreDefined) {
  // This is INT64_MAX ten-millionths, the limit at which sums and differences are clamped.
  _CDecimal big(__int64(922337203685LL), 4775807u);
  _CDecimal sum = big + big;
  EXPECT_EQ(sum, big);  // clamped to the largest scaled value
  // The lower limit mirrors the upper one, so going further down stays at minus the same value.
  EXPECT_EQ(_CDecimal() - big - big, _CDecimal() - big);

  // A whole part may itself reach INT64_MAX, far above the limit for sums; products are clamped to
  // that larger range.
  _CDecimal huge(__int64(INT64_MAX));
  _CDecimal prod = huge * LONG(1000);
  EXPECT_EQ(static_cast<__int64>(prod), INT64_MAX);
  EXPECT_EQ(static_cast<__int64>(huge * huge), INT64_MAX);
  // INT64_MIN has no positive counterpart in 64 bits, so it becomes -INT64_MAX and the range stays
  // symmetric.
  EXPECT_EQ(static_cast<__int64>(_CDecimal(__int64(INT64_MIN))), -INT64_MAX);
  EXPECT_EQ(static_cast<__int64>(_CDecimal(1e300)), INT64_MAX);
  EXPECT_EQ(static_cast<__int64>(_CDecimal(-1e300)), -INT64_MAX);
  // 0.0 / 0.0 is not a number and stays so after the addition; such a double becomes zero.
  EXPECT_EQ(_CDecimal(0.0 / 0.0 + 0.0 * 0.0), _CDecimal());

  EXPECT_EQ(_CDecimal("5") / LONG(0), _CDecimal());
  EXPECT_EQ(_CDecimal("5") / _CDecimal(), _CDecimal());
  EXPECT_EQ(DecCy(50000) / _CDecimal(), _CDecimal());
  _CDecimal q("5");
  q /= 0.0;
  EXPECT_EQ(q, _CDecimal());
  // A zero divisor gives zero here as well, whereas a fraction in either operand throws.
  EXPECT_EQ(_CDecimal("5") % _CDecimal("0"), _CDecimal());
  // Round near the top of the range stays in range.
  _CDecimal top(__int64(INT64_MAX), 9999999u);
  // Rounding up would carry the whole part past INT64_MAX. It stays at the limit, and the call
  // still reports success.
  EXPECT_EQ(top.Round(1, 0), 1);
  EXPECT_EQ(static_cast<__int64>(top), INT64_MAX);
  _CDecimal top2(__int64(INT64_MAX));
  // The next multiple of 10^12 does not fit in 64 bits, so the value stays at the limit.
  top2.Round(1, -12);
  EXPECT_EQ(static_cast<__int64>(top2), INT64_MAX);
}

TEST(Decimal, CopyKeepsTextAssignmentDoesNot) {
  _CDecimal a("1.5");
  // Held across the copy and the assignment below to show that neither changes the text of the
  // source.
  const char* t = a.GetText(1, 0);
  _CDecimal b(a);
  EXPECT_STREQ(b.GetText(1, 0), "1.5");
  _CDecimal c("9");
  const char* ct = c.GetText(0, 0);
  c = a;
  EXPECT_STREQ(ct, "9");  // the buffer of the target is untouched
  EXPECT_STREQ(t, "1.5");
}

}  // namespace
