// _CDecimal: the fixed-point decimal for money, rates and quantities.
// Sign, 64-bit whole part (magnitude) and a fraction in units of 1e-7.
// Header-only on purpose: every library compiles its own copy, and values
// cross library boundaries only because the layout is the same everywhere.
//
// Arithmetic is done in 128 bits so that it never overflows or traps: a
// result too large for the 64-bit scaled value (sums, differences) or for
// the 64-bit whole part (products, quotients) is clamped to the largest
// magnitude with its sign, and a division or remainder by zero gives zero.
#pragma once

#include <concepts>
#include <cstdint>

#include <win/types.h>

class _CDecimal {
 public:
  static constexpr int64_t kUnit = 10000000;  // fraction units per whole

  _CDecimal() { Set(0, 0, 1); }
  _CDecimal(LONG whole, ULONG fraction = 0) { SetWhole(whole, fraction); }
  _CDecimal(ULONG whole, ULONG fraction = 0) { SetWhole(static_cast<int64_t>(whole), fraction); }
  _CDecimal(__int64 whole, ULONG fraction = 0) { SetWhole(whole, fraction); }
  _CDecimal(CY v) { SetCY(v); }
  _CDecimal(double x) { SetDouble(x); }
  _CDecimal(const char* text) { SetText(text); }
  _CDecimal(const _CDecimal& o) = default;  // copies the text buffer too
  virtual ~_CDecimal() {}

  // Assignment copies the value only, never the text buffer.
  _CDecimal& operator=(const _CDecimal& o) {
    if (this != &o) Set(o.m_Integer, o.m_Fraction, o.m_Sign);
    return *this;
  }
  _CDecimal& operator=(LONG v) { SetWhole(v, 0); return *this; }
  _CDecimal& operator=(__int64 v) { SetWhole(v, 0); return *this; }
  _CDecimal& operator=(CY v) { SetCY(v); return *this; }
  _CDecimal& operator=(double x) { SetDouble(x); return *this; }
  _CDecimal& operator=(const char* text) { SetText(text); return *this; }

  // Explicit so that a comparison with a plain number never silently goes
  // through a built-in operator on a truncated or rounded value.
  explicit operator double() const {
    return m_Sign * (static_cast<double>(m_Integer) + static_cast<double>(m_Fraction) / kUnit);
  }
  explicit operator __int64() const { return m_Sign * m_Integer; }

  CY GetCY() const {
    CY c;
    c.int64 = static_cast<int64_t>(Clamp64(static_cast<__int128>(m_Sign) *
                                           (static_cast<__int128>(m_Integer) * 10000 + m_Fraction / 1000)));
    return c;
  }
  ULONG GetFraction() const { return m_Fraction; }

  // Rounds in place at the position given by decimals + 1 (as the forms
  // always have), then writes the sign, the whole digits and the first
  // decimals digits of the fraction. Null for more than 7 decimals.
  const char* GetText(int decimals, short kind) {
    Round(kind, static_cast<short>(decimals + 1));
    if (decimals > 7) return nullptr;
    char digits[24];
    int n = 0;
    uint64_t w = static_cast<uint64_t>(m_Integer);
    do {
      digits[n++] = static_cast<char>('0' + w % 10);
      w /= 10;
    } while (w != 0);
    char frac[8];
    uint32_t f = m_Fraction;
    for (int i = 6; i >= 0; --i) {
      frac[i] = static_cast<char>('0' + f % 10);
      f /= 10;
    }
    int shown = decimals > 0 ? decimals : 0;
    // A value that shows as all zeros gets no "-": a printed "-0" is wrong.
    bool allZero = m_Integer == 0;
    for (int i = 0; i < shown && allZero; ++i) allZero = frac[i] == '0';
    char* p = m_Text;
    if (m_Sign < 0 && !allZero) *p++ = '-';
    while (n > 0) *p++ = digits[--n];
    if (shown > 0) {
      *p++ = '.';
      for (int i = 0; i < shown; ++i) *p++ = frac[i];
    }
    *p = '\0';
    return m_Text;
  }

  // kind 0/2 half up, 1 up, 3 truncate, 4 half down; position -12..7.
  int Round(short kind, short position) {
    if (static_cast<unsigned short>(kind) > 4 || position < -12 || position > 7) return 0;
    if (position == 7) return 1;
    if (position >= 0) {
      uint32_t u = 1;
      for (int i = position; i < 7; ++i) u *= 10;
      uint64_t f = m_Fraction;
      switch (kind) {
        case 0:
        case 2: f = (f + u / 2) / u * u; break;
        case 1: if (f % u != 0) f = (f / u + 1) * u; break;
        case 3: f = f / u * u; break;
        case 4: f = (f + u * 5 / 10 - 1) / u * u; break;
      }
      if (f >= static_cast<uint64_t>(kUnit)) {
        f -= kUnit;
        if (m_Integer < INT64_MAX) ++m_Integer;
        else f = kUnit - 1;
      }
      m_Fraction = static_cast<uint32_t>(f);
      return 1;
    }
    __int128 c = 1;
    for (int i = position; i < 0; ++i) c *= 10;
    __int128 w = m_Integer;
    switch (kind) {
      case 0:
      case 2: w = (w + c / 2) / c * c; break;
      case 1: if (w % c != 0 || m_Fraction != 0) w = (w / c + 1) * c; break;
      case 3: w = w / c * c; break;
      case 4: w = (w + c * 5 / 10 - 1) / c * c; break;
    }
    m_Integer = static_cast<int64_t>(w > INT64_MAX ? INT64_MAX : w);
    m_Fraction = 0;
    return 1;
  }

  // Compound operators. *= and /= keep the product of the signs even for a
  // zero result, as the forms have always done.
  _CDecimal& operator+=(const _CDecimal& o) { SetScaled(Scaled() + o.Scaled()); return *this; }
  _CDecimal& operator+=(CY v) { return *this += _CDecimal(v); }
  template <std::integral T>
  _CDecimal& operator+=(T n) { return *this += _CDecimal(static_cast<__int64>(n)); }
  _CDecimal& operator-=(const _CDecimal& o) { SetScaled(Scaled() - o.Scaled()); return *this; }
  _CDecimal& operator-=(CY v) { return *this -= _CDecimal(v); }

  template <std::integral T>
  _CDecimal& operator*=(T n) { MulInt(static_cast<__int128>(n)); return *this; }
  _CDecimal& operator*=(const _CDecimal& o) { MulDec(o); return *this; }
  _CDecimal& operator*=(double y) { MulDec(_CDecimal(y)); return *this; }

  template <std::integral T>
  _CDecimal& operator/=(T n) {
    __int128 v = n;
    bool neg = v < 0;
    DivBy(static_cast<unsigned __int128>(neg ? -v : v) * kUnit, neg ? -1 : 1);
    return *this;
  }
  _CDecimal& operator/=(const _CDecimal& o) { DivBy(o.Magnitude(), o.m_Sign); return *this; }
  _CDecimal& operator/=(double y) { return *this /= _CDecimal(y); }

  // Signed count of 1e-7 units; exact in 128 bits.
  __int128 Scaled() const { return static_cast<__int128>(m_Sign) * Magnitude(); }
  // For the binary operators: a value from a signed scaled count, and the
  // positive sign of a zero result.
  static _CDecimal FromScaled(__int128 v) {
    _CDecimal r;
    r.SetScaled(v);
    return r;
  }
  _CDecimal PositiveZero() const {
    _CDecimal r(*this);
    if (Scaled() == 0) r.m_Sign = 1;
    return r;
  }

  friend _CDecimal operator%(const _CDecimal& a, const _CDecimal& b) {
    if (a.m_Fraction != 0 || b.m_Fraction != 0) throw -4;
    _CDecimal r;
    __int128 x = static_cast<__int128>(a.m_Sign) * a.m_Integer;
    __int128 y = static_cast<__int128>(b.m_Sign) * b.m_Integer;
    if (y == 0) return r;  // remainder by zero: zero
    __int128 m = x % y;
    r.Set(static_cast<int64_t>(m < 0 ? -m : m), 0, m < 0 ? -1 : 1);
    return r;
  }

 private:
  void Set(int64_t whole, uint32_t fraction, int16_t sign) {
    m_Integer = whole;
    m_Fraction = fraction;
    m_Sign = sign;
  }
  static int64_t Clamp64(__int128 v) {
    if (v > INT64_MAX) return INT64_MAX;
    if (v < -INT64_MAX) return -INT64_MAX;
    return static_cast<int64_t>(v);
  }
  unsigned __int128 Magnitude() const {
    return static_cast<unsigned __int128>(m_Integer) * kUnit + m_Fraction;
  }
  // Whole part with a fraction that adds to the magnitude; fractions of a
  // whole unit or more carry.
  void SetWhole(__int64 whole, ULONG fraction) {
    int16_t sign = whole < 0 ? -1 : 1;
    unsigned __int128 mag = whole < 0 ? static_cast<unsigned __int128>(-static_cast<__int128>(whole))
                                      : static_cast<unsigned __int128>(whole);
    mag += fraction / kUnit;
    if (mag > INT64_MAX) mag = INT64_MAX;
    Set(static_cast<int64_t>(mag), static_cast<uint32_t>(fraction % kUnit), sign);
  }
  void SetCY(CY v) {
    __int128 x = v.int64;
    unsigned __int128 mag = static_cast<unsigned __int128>(x < 0 ? -x : x);
    Set(static_cast<int64_t>(mag / 10000), static_cast<uint32_t>(mag % 10000 * 1000), x < 0 ? -1 : 1);
  }
  void SetDouble(double x) {
    int16_t sign = 1;
    if (x < 0.0) {
      sign = -1;
      x = -x;
    }
    if (!(x == x)) x = 0.0;  // NaN
    if (x >= 9223372036854775807.0) {
      Set(INT64_MAX, kUnit - 1, sign);
      return;
    }
    int64_t whole = static_cast<int64_t>(x);
    double rest = (x - static_cast<double>(whole)) * 100000000.0;
    uint32_t eight = rest >= 99999999.0 ? 99999999u : static_cast<uint32_t>(rest);
    Set(whole, eight / 10, sign);
  }
  void SetText(const char* s) {
    Set(0, 0, 1);
    if (s == nullptr) return;
    while (*s == ' ') ++s;
    if (*s == '-') {
      ++s;
      if (*s >= '0' && *s <= '9') m_Sign = -1;
    }
    unsigned __int128 whole = 0;
    for (; *s != '\0' && *s != '.'; ++s) {
      if (*s == ',') continue;
      if (*s < '0' || *s > '9') {
        m_Integer = static_cast<int64_t>(whole);
        return;
      }
      whole = whole * 10 + static_cast<unsigned>(*s - '0');
      if (whole > INT64_MAX) whole = INT64_MAX;
    }
    m_Integer = static_cast<int64_t>(whole);
    if (*s != '.') return;
    ++s;
    uint32_t eight = 0;
    int n = 0;
    for (; n < 8 && *s >= '0' && *s <= '9'; ++n, ++s) eight = eight * 10 + static_cast<uint32_t>(*s - '0');
    for (; n < 8; ++n) eight *= 10;
    m_Fraction = eight / 10;
  }
  // From a signed scaled sum or difference: clamped to the 64-bit scaled
  // range; a zero result is positive.
  void SetScaled(__int128 v) {
    int64_t c = Clamp64(v);
    uint64_t mag = static_cast<uint64_t>(c < 0 ? -c : c);
    m_Integer = static_cast<int64_t>(mag / kUnit);
    m_Fraction = static_cast<uint32_t>(mag % kUnit);
    m_Sign = c < 0 ? -1 : 1;
  }
  void SetMagnitude(unsigned __int128 whole, unsigned __int128 fraction) {
    whole += fraction / kUnit;
    fraction %= kUnit;
    if (whole > INT64_MAX) {
      whole = INT64_MAX;
      fraction = kUnit - 1;
    }
    m_Integer = static_cast<int64_t>(whole);
    m_Fraction = static_cast<uint32_t>(fraction);
  }
  void MulInt(__int128 n) {
    bool neg = n < 0;
    unsigned __int128 m = static_cast<unsigned __int128>(neg ? -n : n);
    unsigned __int128 t = m * m_Fraction;
    SetMagnitude(static_cast<unsigned __int128>(m_Integer) * m + t / kUnit, t % kUnit);
    if (neg) m_Sign = static_cast<int16_t>(-m_Sign);
  }
  void MulDec(const _CDecimal& t) {
    unsigned __int128 w1 = static_cast<uint64_t>(m_Integer), w2 = static_cast<uint64_t>(t.m_Integer);
    unsigned __int128 s = w1 * t.m_Fraction + w2 * m_Fraction +
                          static_cast<uint64_t>(m_Fraction) * t.m_Fraction / kUnit;
    SetMagnitude(w1 * w2 + s / kUnit, s % kUnit);
    m_Sign = static_cast<int16_t>(m_Sign * t.m_Sign);
  }
  // Quotient truncated at the seventh decimal; a zero divisor gives zero.
  void DivBy(unsigned __int128 d, int sign) {
    if (d == 0) {
      Set(0, 0, 1);
      return;
    }
    unsigned __int128 n = Magnitude();
    unsigned __int128 whole = n / d, r = n % d, q = 0;
    if (r != 0) {
      for (int i = 0; i < 8; ++i) {
        r *= 10;
        q = q * 10 + r / d;
        r %= d;
      }
    }
    SetMagnitude(whole, q / 10);
    m_Sign = static_cast<int16_t>(m_Sign * sign);
  }

  int64_t m_Integer;    // magnitude's whole part, never negative
  uint32_t m_Fraction;  // 0 .. 9,999,999 in 1e-7 units
  int16_t m_Sign;       // +1 or -1
  char m_Text[30] = {};  // written by GetText only
};

// Binary operators: new values, a zero result always positive.
inline _CDecimal operator+(const _CDecimal& a, const _CDecimal& b) { return _CDecimal::FromScaled(a.Scaled() + b.Scaled()); }
inline _CDecimal operator+(const _CDecimal& a, CY b) { return a + _CDecimal(b); }
template <std::integral T>
inline _CDecimal operator+(const _CDecimal& a, T b) { return a + _CDecimal(static_cast<__int64>(b)); }
inline _CDecimal operator-(const _CDecimal& a, const _CDecimal& b) { return _CDecimal::FromScaled(a.Scaled() - b.Scaled()); }
inline _CDecimal operator-(const _CDecimal& a, CY b) { return a - _CDecimal(b); }
inline _CDecimal operator-(CY a, const _CDecimal& b) { return _CDecimal(a) - b; }

template <std::integral T>
inline _CDecimal operator*(const _CDecimal& a, T n) { _CDecimal r(a); r *= n; return r.PositiveZero(); }
template <std::integral T>
inline _CDecimal operator*(T n, const _CDecimal& a) { return a * n; }
inline _CDecimal operator*(const _CDecimal& a, const _CDecimal& b) { _CDecimal r(a); r *= b; return r.PositiveZero(); }
inline _CDecimal operator*(CY a, const _CDecimal& b) { return _CDecimal(a) * b; }
template <std::integral T>
inline _CDecimal operator/(const _CDecimal& a, T n) { _CDecimal r(a); r /= n; return r.PositiveZero(); }
inline _CDecimal operator/(const _CDecimal& a, const _CDecimal& b) { _CDecimal r(a); r /= b; return r.PositiveZero(); }
inline _CDecimal operator/(CY a, const _CDecimal& b) { return _CDecimal(a) / b; }

// Comparisons on exact values; a minus zero equals zero. Results 1 or 0.
inline int operator==(const _CDecimal& a, const _CDecimal& b) { return a.Scaled() == b.Scaled(); }
inline int operator!=(const _CDecimal& a, const _CDecimal& b) { return a.Scaled() != b.Scaled(); }
inline int operator<(const _CDecimal& a, const _CDecimal& b) { return a.Scaled() < b.Scaled(); }
inline int operator<=(const _CDecimal& a, const _CDecimal& b) { return a.Scaled() <= b.Scaled(); }
inline int operator>(const _CDecimal& a, const _CDecimal& b) { return a.Scaled() > b.Scaled(); }
inline int operator>=(const _CDecimal& a, const _CDecimal& b) { return a.Scaled() >= b.Scaled(); }

inline int operator==(CY a, const _CDecimal& b) { return _CDecimal(a) == b; }
inline int operator!=(CY a, const _CDecimal& b) { return _CDecimal(a) != b; }
inline int operator<(CY a, const _CDecimal& b) { return _CDecimal(a) < b; }
inline int operator<=(CY a, const _CDecimal& b) { return _CDecimal(a) <= b; }
inline int operator>(CY a, const _CDecimal& b) { return _CDecimal(a) > b; }
inline int operator>=(CY a, const _CDecimal& b) { return _CDecimal(a) >= b; }
inline int operator>(const _CDecimal& a, CY b) { return a > _CDecimal(b); }

template <std::integral T>
inline int operator==(const _CDecimal& a, T n) { return a.Scaled() == static_cast<__int128>(n) * _CDecimal::kUnit; }
template <std::integral T>
inline int operator!=(const _CDecimal& a, T n) { return a.Scaled() != static_cast<__int128>(n) * _CDecimal::kUnit; }
template <std::integral T>
inline int operator<(const _CDecimal& a, T n) { return a.Scaled() < static_cast<__int128>(n) * _CDecimal::kUnit; }
template <std::integral T>
inline int operator<=(const _CDecimal& a, T n) { return a.Scaled() <= static_cast<__int128>(n) * _CDecimal::kUnit; }
template <std::integral T>
inline int operator>(const _CDecimal& a, T n) { return a.Scaled() > static_cast<__int128>(n) * _CDecimal::kUnit; }
template <std::integral T>
inline int operator>=(const _CDecimal& a, T n) { return a.Scaled() >= static_cast<__int128>(n) * _CDecimal::kUnit; }
