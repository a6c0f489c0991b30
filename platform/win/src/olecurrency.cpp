// Currency values and their whole-yen text.
#include "win/olecurrency.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace wp {

// Plain integer division truncates toward zero and, unlike taking the
// absolute value first, is defined for the most negative value as well.
int64_t CurrencyWholeYen(CY cy) { return cy.int64 / 10000; }

// The fraction is dropped, not rounded: a stored 19999 prints as 1 and -19999 as -1.
void FormatWholeYen(CY cy, char (&out)[kWholeYenSize]) {
  std::snprintf(out, kWholeYenSize, "%" PRId64, CurrencyWholeYen(cy));
}

}  // namespace wp

namespace {

// Any status but valid forces the amount to zero, so a result that overflowed does not carry its
// wrapped number along.
COleCurrency Make(int64_t v, COleCurrency::CurrencyStatus st) {
  COleCurrency c;
  c.m_cur.int64 = st == COleCurrency::valid ? v : 0;
  c.m_status = st;
  return c;
}

COleCurrency Result(int64_t v, bool overflow) { return Make(v, overflow ? COleCurrency::invalid : COleCurrency::valid); }

// Status of a result from its operands: invalid wins over null.
COleCurrency::CurrencyStatus Combined(COleCurrency::CurrencyStatus a, COleCurrency::CurrencyStatus b) {
  if (a == COleCurrency::invalid || b == COleCurrency::invalid) return COleCurrency::invalid;
  if (a == COleCurrency::null || b == COleCurrency::null) return COleCurrency::null;
  return COleCurrency::valid;
}

}  // namespace

void COleCurrency::SetCurrency(long nUnits, long nFractionalUnits) {
  int64_t whole = 0, v = 0;
  // The tests run left to right and stop at the first failure, with v still 0 if the addition is
  // not reached. Units 12 and fraction 3456 store 123456; units -1 and fraction 5000 store -5000,
  // which is -0.5.
  bool bad = nFractionalUnits <= -10000 || nFractionalUnits >= 10000 ||
             __builtin_mul_overflow(static_cast<int64_t>(nUnits), int64_t{10000}, &whole) ||
             __builtin_add_overflow(whole, static_cast<int64_t>(nFractionalUnits), &v);
  *this = Result(v, bad);
}

// A status other than valid in either operand decides the result before any arithmetic. Overflow
// gives an invalid value instead of a wrapped one.
COleCurrency COleCurrency::operator+(const COleCurrency& o) const {
  if (auto st = Combined(m_status, o.m_status); st != valid) return Make(0, st);
  int64_t v;
  bool bad = __builtin_add_overflow(m_cur.int64, o.m_cur.int64, &v);
  return Result(v, bad);
}

COleCurrency COleCurrency::operator-(const COleCurrency& o) const {
  if (auto st = Combined(m_status, o.m_status); st != valid) return Make(0, st);
  int64_t v;
  bool bad = __builtin_sub_overflow(m_cur.int64, o.m_cur.int64, &v);
  return Result(v, bad);
}

COleCurrency COleCurrency::operator-() const {
  if (m_status != valid) return Make(0, m_status);
  int64_t v;
  // Subtracting from zero with a check catches the most negative value, which has no positive
  // counterpart in 64 bits.
  bool bad = __builtin_sub_overflow(int64_t{0}, m_cur.int64, &v);
  return Result(v, bad);
}

// The factor is a plain number, not a scaled one, so the product keeps four decimals without
// rescaling.
COleCurrency COleCurrency::operator*(long n) const {
  if (m_status != valid) return Make(0, m_status);
  int64_t v;
  bool bad = __builtin_mul_overflow(m_cur.int64, static_cast<int64_t>(n), &v);
  return Result(v, bad);
}

COleCurrency COleCurrency::operator/(long n) const {
  if (m_status != valid) return Make(0, m_status);
  // Both cases are undefined for integer division in C++, so they must be caught before the
  // division below. That one truncates toward zero: 1.0000 divided by 3 stores 3333.
  if (n == 0 || (n == -1 && m_cur.int64 == INT64_MIN)) return Make(0, invalid);
  return Make(m_cur.int64 / n, valid);
}

CString COleCurrency::Format(DWORD /*dwFlags*/, LCID /*lcid*/) const {
  if (m_status == null) return CString();
  if (m_status != valid) return CString("Invalid Currency");
  int64_t v = m_cur.int64;
  // Work on the magnitude as unsigned so the most negative value prints too.
  uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char buf[40];
  // The sign is printed apart from the number because the whole part may be zero: -5000 has to
  // read "-0.5".
  int n = std::snprintf(buf, sizeof buf, "%s%" PRIu64, v < 0 ? "-" : "", mag / 10000);
  unsigned frac = static_cast<unsigned>(mag % 10000);
  if (frac) {
    char f[8];
    // Padding to four digits keeps the place value: 500 becomes "0500", and trimming the zeros at
    // the end leaves "05", so 10500 prints as "1.05".
    std::snprintf(f, sizeof f, "%04u", frac);
    for (int i = 3; i > 0 && f[i] == '0'; --i) f[i] = '\0';
    std::snprintf(buf + n, sizeof buf - n, ".%s", f);
  }
  return CString(buf);
}

bool COleCurrency::ParseCurrency(LPCTSTR lpszCurrency, DWORD /*dwFlags*/, LCID /*lcid*/) {
  // Set before any parsing, so each early return leaves a zero amount marked invalid.
  m_cur.int64 = 0;
  m_status = invalid;
  if (!lpszCurrency) return false;
  const char* s = lpszCurrency;
  while (*s == ' ') ++s;
  bool neg = false;
  if (*s == '-' || *s == '+') neg = *s++ == '-';
  uint64_t whole = 0;
  int digits = 0;
  bool lastComma = false;
  // Commas are accepted after the first digit without checking group sizes: "1,23" reads as 123,
  // while "1,,2" and "1," fail.
  for (; std::isdigit(static_cast<unsigned char>(*s)) || (*s == ',' && digits > 0); ++s) {
    if (*s == ',') {
      if (lastComma) return false;
      lastComma = true;
      continue;
    }
    lastComma = false;
    whole = whole * 10 + static_cast<uint64_t>(*s - '0');
    // Stopping here keeps the next multiplication by ten, and the later scaling by 10000, inside
    // 64 bits. The exact limit is tested once the fraction is known.
    if (whole > 922337203685477ull + 1) return false;
    ++digits;
  }
  if (lastComma) return false;
  uint64_t frac = 0;
  int fracDigits = 0;
  std::string rest;
  if (*s == '.') {
    ++s;
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s) {
      // Four digits go into the stored fraction; the others are kept as text, as they matter for
      // rounding alone.
      if (fracDigits < 4) frac = frac * 10 + static_cast<uint64_t>(*s - '0');
      else rest += *s;
      ++fracDigits;
    }
  }
  while (*s == ' ') ++s;
  // Text left over fails, and so does a lone "."; ".5" and "5." both pass.
  if (*s || (digits == 0 && fracDigits == 0)) return false;
  // Fills up to four decimals: ".5" has read 5 and becomes 5000.
  for (int i = fracDigits; i < 4; ++i) frac *= 10;
  uint64_t mag = whole * 10000 + frac;
  // Digits past the fourth decimal: round half to even.
  if (!rest.empty()) {
    // "0.00005" is an exact half and stays at 0, "0.00015" goes from 1 to the even 2, and
    // "0.000051" is above the half and becomes 1.
    bool above = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    bool half = rest[0] == '5' && !above;
    if (above || (half && (mag & 1))) ++mag;
  }
  // The negative side reaches one further than the positive side, so the sign picks the limit.
  const uint64_t limit = neg ? static_cast<uint64_t>(INT64_MAX) + 1 : static_cast<uint64_t>(INT64_MAX);
  if (mag > limit) return false;
  // Negating while still unsigned lets the most negative value through without signed overflow.
  m_cur.int64 = neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
  m_status = valid;
  return true;
}
