// CConv: number parsing and formatting and the CP932 text helpers that need
// no locale service. Work areas are local so that worker threads may call
// every operation at once.
#include <wlib/conv.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <db/sqltext.h>
#include <wlib/decimal.h>
#include <win/cstring.h>
#include <win/mbcs.h>

namespace {

// Normalise applies this limit in bytes. Prepare lets lenient texts be twice as long, because
// their commas are removed before Normalise measures them.
constexpr size_t kMaxNumberText = 255;

// Normalises a numeric entry text: sign, integer digits with the commas of
// the thousands places removed and at most decimals kept decimals. False
// for an empty text, a misplaced comma or nothing after the sign.
bool Normalise(const char* text, short decimals, std::string& out) {
  out.clear();
  // The place test further down would accept ",123", whose comma stands four from the end, so a
  // leading comma needs its own refusal.
  if (text == nullptr || *text == '\0' || *text == ',') return false;
  if (std::strlen(text) > kMaxNumberText) return false;
  const char* p = text;
  while (*p == ' ') ++p;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  if (*p == '\0') return false;
  const char* dot = std::strchr(p, '.');
  const char* end = dot ? dot : p + std::strlen(p);
  for (const char* q = p; q < end; ++q) {
    if (*q == ',') {
      // The distance from a comma to the end of the integer part must be a multiple of four: in
      // "1,234,567" it is 8 and then 4, in "12,34" it is 3 and the text fails. Commas may be left
      // out, so "1234,567" passes.
      if ((end - q) % 4 != 0) return false;
      continue;
    }
    // Characters are copied without a digit check; AllDigits makes that check later, on the
    // normalised text.
    out += *q;
  }
  // Surplus decimals are cut, not rounded: "1.239" with two decimals becomes "1.23". The point is
  // written only when a digit place follows, so "5." becomes "5".
  if (dot != nullptr && decimals > 0 && dot[1] != '\0') {
    out += '.';
    for (short i = 0; i < decimals && dot[1 + i] != '\0'; ++i) out += dot[1 + i];
  }
  return true;
}

// The comma-free copy of the lenient family: commas before the first point
// go wherever they stand.
std::string DropCommas(const char* text) {
  std::string s;
  const char* dot = std::strchr(text, '.');
  for (const char* q = text; *q; ++q) {
    // Commas after the point stay in the copy, so that AllDigits refuses them when they fall
    // within the decimals kept.
    if (*q == ',' && (dot == nullptr || q < dot)) continue;
    s += *q;
  }
  return s;
}

// An empty run passes. The text "." normalises to an empty string and therefore reads as 0.
bool AllDigits(const char* p, bool allowPoint) {
  int points = 0;
  for (; *p; ++p) {
    if (*p >= '0' && *p <= '9') continue;
    if (allowPoint && *p == '.' && ++points == 1) continue;
    return false;
  }
  return true;
}

// Whole number of the normalised text; false beyond 32 bits.
bool ToWhole(const std::string& n, int64_t lo, int64_t hi, int64_t& v) {
  const char* p = n.c_str();
  bool neg = *p == '-';
  if (neg) ++p;
  if (!AllDigits(p, false)) return false;
  int64_t x = 0;
  for (; *p; ++p) {
    x = x * 10 + (*p - '0');
    // Testing at each digit keeps a long text from overflowing x. The value 4294967296 itself gets
    // past this line and is stopped by the range test.
    if (x > INT64_C(4294967296)) return false;
  }
  if (neg) x = -x;
  // The range is tested after the sign is applied, because the limits are uneven: -128 fits a
  // char, 128 does not.
  if (x < lo || x > hi) return false;
  v = x;
  return true;
}

bool ToDouble(const std::string& n, double& v) {
  const char* p = n.c_str();
  if (*p == '-') ++p;
  // atof stops silently at the first character it cannot use and also takes exponents, so the text
  // is checked beforehand.
  if (!AllDigits(p, true)) return false;
  v = std::atof(n.c_str());
  return true;
}

// CY holds ten-thousandths. For "-12.5" the whole part is 12 and the fraction 5 is padded to 5000,
// which gives 125000 and, with the sign, -125000.
bool ToCurrency(const std::string& n, CY& v) {
  const char* p = n.c_str();
  bool neg = *p == '-';
  if (neg) ++p;
  if (!AllDigits(p, true)) return false;
  __int128 whole = 0;
  for (; *p && *p != '.'; ++p) {
    whole = whole * 10 + (*p - '0');
    if (whole > INT64_MAX / 10000) return false;
  }
  int64_t frac = 0;
  int digits = 0;
  if (*p == '.') {
    // Four decimals are all that CY can hold; further digits are dropped without rounding.
    for (++p; *p && digits < 4; ++p, ++digits) frac = frac * 10 + (*p - '0');
  }
  // Missing places are filled by scaling: ".05" reads 5 after two digits and ends as 500.
  for (; digits < 4; ++digits) frac *= 10;
  int64_t units = static_cast<int64_t>(whole) * 10000 + frac;
  v.int64 = neg ? -units : units;
  return true;
}

// Lenient takes an empty text as zero and ignores where commas stand in the integer part. Strict
// refuses an empty text and wants commas at thousands places.
enum class Family { Lenient, Strict };

// Parses text into the normalised form of its family; empty lenient texts
// are reported through *empty.
bool Prepare(Family f, const char* text, short decimals, std::string& norm, bool* empty) {
  *empty = false;
  if (text == nullptr) return false;
  if (*text == '\0') {
    *empty = f == Family::Lenient;
    // For an empty lenient text this returns true without filling norm, so callers must look at
    // empty before they use norm.
    return *empty;
  }
  if (f == Family::Lenient) {
    if (std::strlen(text) > 2 * kMaxNumberText) return false;
    // With the commas gone first, the place test in Normalise has nothing left to refuse.
    return Normalise(DropCommas(text).c_str(), decimals, norm);
  }
  return Normalise(text, decimals, norm);
}

// Decimals are 0 here, so "12.7" gives 12. On refusal *out keeps its old value. lo and hi must lie
// within T, or the cast would change the number.
template <typename T>
int ParseWhole(Family f, const char* text, T* out, int64_t lo, int64_t hi) {
  if (out == nullptr) return 0;
  std::string n;
  bool empty;
  if (!Prepare(f, text, 0, n, &empty)) return 0;
  if (empty) {
    *out = 0;
    return 1;
  }
  int64_t v;
  if (!ToWhole(n, lo, hi, v)) return 0;
  *out = static_cast<T>(v);
  return 1;
}

int ParseDouble(Family f, const char* text, double* out, short decimals) {
  if (out == nullptr) return 0;
  std::string n;
  bool empty;
  if (!Prepare(f, text, decimals, n, &empty)) return 0;
  if (empty) {
    *out = 0;
    return 1;
  }
  double v;
  if (!ToDouble(n, v)) return 0;
  *out = v;
  return 1;
}

// The text is read as a double and narrowed at the end; *out is untouched when ParseDouble
// refuses.
int ParseFloat(Family f, const char* text, float* out, short decimals) {
  if (out == nullptr) return 0;
  double d;
  if (!ParseDouble(f, text, &d, decimals)) return 0;
  *out = static_cast<float>(d);
  return 1;
}

// Asking for more than four decimals gains nothing: the extra digits must still be digits, but
// ToCurrency does not count them.
int ParseCurrency(Family f, const char* text, CY* out, short decimals) {
  if (out == nullptr) return 0;
  std::string n;
  bool empty;
  if (!Prepare(f, text, decimals, n, &empty)) return 0;
  if (empty) {
    out->int64 = 0;
    return 1;
  }
  CY v;
  if (!ToCurrency(n, v)) return 0;
  *out = v;
  return 1;
}

// Whole numbers in groups of three from the top group down.
std::string FormatWhole(__int128 value, int groups, bool comma) {
  std::string s;
  unsigned __int128 m;
  if (value < 0) {
    s = "-";
    // The negation happens in 128 bits, so even the smallest 64-bit value has a magnitude.
    m = static_cast<unsigned __int128>(-value);
  } else {
    m = static_cast<unsigned __int128>(value);
  }
  unsigned __int128 unit = 1;
  // unit becomes 1000 to the power groups - 1. Four groups reach twelve digits, enough for 32
  // bits; seven reach 21 digits, enough for 64 bits.
  for (int i = 1; i < groups; ++i) unit *= 1000;
  bool printed = false;
  char buf[8];
  for (; unit > 0; unit /= 1000) {
    int g = static_cast<int>(m / unit % 1000);
    // Leading zero groups are skipped, while zero groups after the first printed one must appear:
    // 1005000 gives "1", ",005", ",000".
    if (!printed && g == 0 && unit > 1) continue;
    if (!printed && g == 0 && unit == 1) break;
    std::snprintf(buf, sizeof buf, printed ? (comma ? ",%03d" : "%03d") : "%d", g);
    s += buf;
    printed = true;
  }
  if (!printed) s = "0";
  return s;
}

std::string FormatDouble(double x, short decimals, bool comma) {
  // Five groups of three digits are printed below, which sets this limit. Beyond it the result is
  // a plain "0", even when decimals were asked for.
  if (!(x <= 9.99e14 && x >= -9.99e14)) return "0";  // also NaN
  std::string s;
  if (x < 0) {
    s = "-";
    x = -x;
  }
  bool printed = false;
  char buf[8];
  for (int k = 12; k >= 0; k -= 3) {
    double unit = std::pow(10.0, k);
    int g = static_cast<int>(x / unit);
    // Division by the power of ten can round up, and a group must stay within three digits.
    if (g > 999) g = 999;
    x -= g * unit;
    if (!printed && g == 0) continue;
    std::snprintf(buf, sizeof buf, printed ? (comma ? ",%03d" : "%03d") : "%d", g);
    s += buf;
    printed = true;
  }
  // Appending, where FormatWhole assigns, keeps the sign: -0.5 with one decimal gives "-0.5".
  if (!printed) s += "0";
  if (decimals >= 1) {
    s += '.';
    for (short i = 0; i < decimals; ++i) {
      // Decimals are cut, not rounded: 1.29 with one decimal gives "1.2". The two small additions
      // only lift a digit stored just under its value, so that 2.999999 shows as 3.
      x = x * 10 + 0.000005;
      int digit = static_cast<int>(x + 0.000005);
      // The additions can push a 9 up to 10, which would print as ':' without this clamp.
      if (digit > 9) digit = 9;
      if (digit < 0) digit = 0;
      x -= digit;
      s += static_cast<char>('0' + digit);
    }
  }
  return s;
}

// A float is less exact than the small additions in FormatDouble allow for. 123.1 is stored as
// about 123.0999985 and would print as "123.0" with one decimal; adding 0.0005 away from zero
// first gives "123.1".
std::string FormatFloat(float v, short decimals, bool comma) {
  double x = v;
  if (x > 0.0001) x += 0.0005;
  else if (x < -0.0001) x -= 0.0005;
  return FormatDouble(x, decimals, comma);
}

std::string FormatCurrency(CY v, short decimals, bool comma) {
  _CDecimal d(v);
  bool neg = v.int64 < 0;
  // Whole part and fraction are taken from the magnitude and the sign is put back at the end, so
  // an amount between -1 and 0 keeps its minus although its whole part is 0.
  if (neg) d = _CDecimal() - d;
  std::string s = FormatWhole(static_cast<__int64>(d), 7, comma);
  if (decimals > 0) {
    char frac[16];
    // The fraction is printed seven digits wide with leading zeros, then cut to the decimals asked
    // for. More than seven decimals still give seven.
    std::snprintf(frac, sizeof frac, "%07" PRIu32, static_cast<uint32_t>(d.GetFraction()));
    s += '.';
    s.append(frac, decimals > 7 ? 7 : decimals);
  }
  return neg ? "-" + s : s;
}

// The fixed-width field; false when nothing is to be written.
bool FixedWidth(CY value, short digits, short decimals, std::string& out) {
  if (digits <= 1) return false;
  if (decimals < 0) decimals = 0;
  std::string nines(static_cast<size_t>(digits), '9');
  std::string part = decimals >= 1 ? "." + std::string(static_cast<size_t>(decimals), '9') : "";
  _CDecimal largest((nines + part).c_str());
  // The minus sign uses up one digit place. With digits 3 and decimals 2 the range runs from
  // -99.99 to 999.99.
  _CDecimal smallest(("-" + nines.substr(1) + part).c_str());
  if (value > largest || value < smallest) {
    // The stars match the width of the full field: digits, commas, decimals and point, at most
    // nine. Digits 3 and decimals 2 give 3 + 0 + 2 + 1 = 6.
    int n = digits + (digits - 1) / 3 + decimals + (decimals >= 1 ? 1 : 0);
    out.assign(static_cast<size_t>(n > 9 ? 9 : n), '*');
  } else {
    out = FormatCurrency(value, decimals, true);
  }
  return true;
}

// Copies the terminator too, so the caller's buffer needs one byte more than the text; its size is
// not known here. A null target is skipped.
void Put(char* out, const std::string& s) {
  if (out != nullptr) std::memcpy(out, s.c_str(), s.size() + 1);
}

// ASCIItoEBCDIC indexes this with the source byte as an unsigned value, so it needs all 256
// entries in order.
const unsigned char kEbcdic[256] = {
    0x00, 0x01, 0x02, 0x03, 0x37, 0x2D, 0x2E, 0x2F, 0x16, 0x05, 0x25, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x3C, 0x3D, 0x32, 0x26, 0x18, 0x19, 0x3F, 0x27, 0x1C, 0x1D, 0x1E, 0x1F,
    0x40, 0x5A, 0x7F, 0x7B, 0xE0, 0x6C, 0x50, 0x7D, 0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F,
    0x7C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,
    0xD7, 0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x70, 0x5B, 0x80, 0xB0, 0x60,
    0x79, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77,
    0x78, 0x8B, 0x9B, 0xAB, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xC0, 0x6A, 0xD0, 0xA0, 0x07,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x15, 0x06, 0x17, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x09, 0x0A, 0x1B,
    0x30, 0x31, 0x1A, 0x33, 0x34, 0x35, 0x36, 0x08, 0x38, 0x39, 0x3A, 0x3B, 0x04, 0x14, 0x3E, 0xE1,
    0x4A, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56,
    0x58, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90,
    0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9D, 0x9E, 0x9F, 0xA2, 0xA3, 0xA4,
    0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAC, 0xAD, 0xAE, 0xAF, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,
    0x4F, 0x57, 0x59, 0x5F, 0x9C, 0xA1, 0xB1, 0xB2, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xDA, 0xDB,
    0xDC, 0xDD, 0xDE, 0xDF, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// Shortens a long path to its drive root and first folder, "..." and, when there is room, the last
// component. "C:\data\sub\file.txt" at width 18 leaves 10 after "C:\data\" and 7 after the dots,
// too few for the file name, so the result is "C:\data\...".
std::string DirName(const char* path, short width) {
  if (width <= 0 || path == nullptr || *path == '\0') return "";
  size_t len = std::strlen(path);
  if (static_cast<long>(len) <= width - 1) return path;
  std::string out;
  int rem = width;
  size_t i = 0;
  if (path[1] == ':') {
    // The drive root, then the first folder with its "\".
    for (int pass = 0; pass < 2; ++pass) {
      while (path[i] != '\0') {
        if (rem <= 4) return out + "...";
        // Stepping by whole characters keeps double-byte characters together, and a 0x5C trail
        // byte is not taken for a separator.
        int n = wp::CharBytes(path + i);
        out.append(path + i, static_cast<size_t>(n));
        rem -= n;
        i += static_cast<size_t>(n);
        if (n == 1 && path[i - 1] == '\\') break;
      }
    }
  }
  out += "...";
  rem -= 3;
  // The last component; a trailing "\" belongs to it.
  size_t lastSep = std::string::npos;
  for (size_t j = 0; j < len;) {
    int n = wp::CharBytes(path + j);
    // A separator at the very end is passed over, so the last component of "C:\a\sub\" is "sub\"
    // and not an empty text.
    if (n == 1 && path[j] == '\\' && j + 1 < len) lastSep = j;
    j += static_cast<size_t>(n);
  }
  std::string last = lastSep == std::string::npos ? std::string(path) : std::string(path + lastSep + 1);
  if (static_cast<int>(last.size()) <= rem - 1) out += "\\" + last;
  return out;
}

// The key ends at the first space: "abc def" gives "ABC". Null and texts of 256 bytes or more give
// an empty key.
std::string Ikey(const char* src) {
  if (src == nullptr || std::strlen(src) >= 256) return "";
  std::string s;
  for (const char* p = src; *p && *p != ' ';) {
    int n = wp::CharBytes(p);
    // Upper case for single bytes only: a trail byte is never a letter.
    if (n == 1 && *p >= 'a' && *p <= 'z') s += static_cast<char>(*p - 'a' + 'A');
    else s.append(p, static_cast<size_t>(n));
    p += n;
  }
  return s;
}


}  // namespace

// Writes the same twelve overloads for either family. The integer limits are those of the target
// type, which ParseWhole relies on for its cast, and the CString forms pass on to the pointer
// forms.
#define WM_PARSE_FORMS(NAME, FAMILY)                                                                          \
  int CConv::NAME(const char* t, char* o) { return ParseWhole(FAMILY, t, o, -128, 127); }                      \
  int CConv::NAME(const char* t, short* o) { return ParseWhole(FAMILY, t, o, -32768, 32767); }                 \
  int CConv::NAME(const char* t, LONG* o) { return ParseWhole(FAMILY, t, o, INT32_MIN, INT32_MAX); }           \
  int CConv::NAME(const char* t, float* o, short d) { return ParseFloat(FAMILY, t, o, d); }                    \
  int CConv::NAME(const char* t, double* o, short d) { return ParseDouble(FAMILY, t, o, d); }                  \
  int CConv::NAME(const char* t, CY* o, short d) { return ParseCurrency(FAMILY, t, o, d); }                    \
  int CConv::NAME(const CString& t, char* o) { return NAME(t.GetString(), o); }                               \
  int CConv::NAME(const CString& t, short* o) { return NAME(t.GetString(), o); }                              \
  int CConv::NAME(const CString& t, LONG* o) { return NAME(t.GetString(), o); }                               \
  int CConv::NAME(const CString& t, float* o, short d) { return NAME(t.GetString(), o, d); }                  \
  int CConv::NAME(const CString& t, double* o, short d) { return NAME(t.GetString(), o, d); }                 \
  int CConv::NAME(const CString& t, CY* o, short d) { return NAME(t.GetString(), o, d); }

// Convert reads "12,34" as 1234 and an empty text as 0; Convert2 refuses both.
WM_PARSE_FORMS(Convert, Family::Lenient)
WM_PARSE_FORMS(Convert2, Family::Strict)
#undef WM_PARSE_FORMS

void CConv::CommaStr(char* o, char v) { Put(o, FormatWhole(v, 4, true)); }
void CConv::CommaStr(char* o, short v) { Put(o, FormatWhole(v, 4, true)); }
void CConv::CommaStr(char* o, LONG v) { Put(o, FormatWhole(v, 4, true)); }
// Seven groups are needed for 64 bits; the smaller integer types make do with four.
void CConv::CommaStr(char* o, __int64 v) { Put(o, FormatWhole(v, 7, true)); }
void CConv::CommaStr(char* o, float v, short d) { Put(o, FormatFloat(v, d, true)); }
void CConv::CommaStr(char* o, double v, short d) { Put(o, FormatDouble(v, d, true)); }
void CConv::CommaStr(char* o, CY v, short d) { Put(o, FormatCurrency(v, d, true)); }
void CConv::CommaStr(CString& o, char v) { o = FormatWhole(v, 4, true).c_str(); }
void CConv::CommaStr(CString& o, short v) { o = FormatWhole(v, 4, true).c_str(); }
void CConv::CommaStr(CString& o, LONG v) { o = FormatWhole(v, 4, true).c_str(); }
void CConv::CommaStr(CString& o, __int64 v) { o = FormatWhole(v, 7, true).c_str(); }
void CConv::CommaStr(CString& o, float v, short d) { o = FormatFloat(v, d, true).c_str(); }
void CConv::CommaStr(CString& o, double v, short d) { o = FormatDouble(v, d, true).c_str(); }
void CConv::CommaStr(CString& o, CY v, short d) { o = FormatCurrency(v, d, true).c_str(); }

// The groups after the first are still padded with zeros when commas are off, so 1005 stays "1005"
// and does not become "15".
void CConv::NotCommaStr(char* o, char v) { Put(o, FormatWhole(v, 4, false)); }
void CConv::NotCommaStr(char* o, short v) { Put(o, FormatWhole(v, 4, false)); }
void CConv::NotCommaStr(char* o, LONG v) { Put(o, FormatWhole(v, 4, false)); }
void CConv::NotCommaStr(char* o, float v, short d) { Put(o, FormatFloat(v, d, false)); }
void CConv::NotCommaStr(char* o, double v, short d) { Put(o, FormatDouble(v, d, false)); }
void CConv::NotCommaStr(char* o, CY v, short d) { Put(o, FormatCurrency(v, d, false)); }
void CConv::NotCommaStr(CString& o, char v) { o = FormatWhole(v, 4, false).c_str(); }
void CConv::NotCommaStr(CString& o, short v) { o = FormatWhole(v, 4, false).c_str(); }
void CConv::NotCommaStr(CString& o, LONG v) { o = FormatWhole(v, 4, false).c_str(); }
void CConv::NotCommaStr(CString& o, float v, short d) { o = FormatFloat(v, d, false).c_str(); }
void CConv::NotCommaStr(CString& o, double v, short d) { o = FormatDouble(v, d, false).c_str(); }
void CConv::NotCommaStr(CString& o, CY v, short d) { o = FormatCurrency(v, d, false).c_str(); }

// With digits of 1 or less nothing is written and the buffer keeps its old content, whereas the
// CString form becomes empty.
void CConv::ConvCYtoStr(char* out, CY value, short digits, short decimals) {
  std::string s;
  if (FixedWidth(value, digits, decimals, s)) Put(out, s);
}

void CConv::ConvCYtoStr(CString& out, CY value, short digits, short decimals) {
  std::string s;
  FixedWidth(value, digits, decimals, s);
  out = s.c_str();
}

namespace {
// Stars from an amount that is too wide pass through unchanged, so the split forms spread them
// over their parts.
std::string Ungrouped(CY value, short digits) {
  std::string s, t;
  FixedWidth(value, digits, 0, s);
  for (char c : s)
    if (c != ',') t += c;
  return t;
}
}  // namespace

void CConv::ConvCYtoStr(CString& first, CString& middle, CString& last, CY value, short digits) {
  // All parts are emptied first, because a short amount fills only some of them.
  first.Empty();
  middle.Empty();
  last.Empty();
  std::string t = Ungrouped(value, digits);
  size_t n = t.size();
  // The split counts characters, sign included. 1234567 gives "1", "234", "567", and -123 gives
  // the middle part "-" and the last part "123".
  if (n < 4) {
    last = t.c_str();
  } else if (n < 7) {
    last = t.substr(n - 3).c_str();
    middle = t.substr(0, n - 3).c_str();
  } else {
    last = t.substr(n - 3).c_str();
    middle = t.substr(n - 6, 3).c_str();
    first = t.substr(0, n - 6).c_str();
  }
}

// The two-part split keeps everything above the last three characters together: 1234567 gives
// "1234" and "567".
void CConv::ConvCYtoStr(CString& first, CString& second, CY value, short digits) {
  first.Empty();
  second.Empty();
  std::string t = Ungrouped(value, digits);
  size_t n = t.size();
  if (n < 4) {
    second = t.c_str();
  } else {
    second = t.substr(n - 3).c_str();
    first = t.substr(0, n - 3).c_str();
  }
}

// Copies at most n bytes and then adds the terminator, so dst needs n + 1 bytes. A null src gives
// an empty text.
void CConv::KanjiCopy(char* dst, const char* src, short n) {
  if (dst == nullptr) return;
  int i = 0;
  if (src != nullptr) {
    while (i < n && src[i] != '\0') {
      if (wp::IsLeadByte(static_cast<unsigned char>(src[i]))) {
        // A double-byte character that would not fit whole, or a lead byte
        // cut off by the end of the text, is left out.
        if (i + 1 >= n || src[i + 1] == '\0') break;
        dst[i] = src[i];
        dst[i + 1] = src[i + 1];
        i += 2;
      } else {
        dst[i] = src[i];
        ++i;
      }
    }
  }
  dst[i] = '\0';
}

void CConv::KanjiCopy(unsigned char* dst, const unsigned char* src, short n) {
  KanjiCopy(reinterpret_cast<char*>(dst), reinterpret_cast<const char*>(src), n);
}

// Moves the small half-width kana codes onto the full-size ones, for example 0xA8 to 0xB2. Each
// byte is judged alone, without a lead-byte test, so the buffer should hold single-byte text.
void CConv::SmallKanaToBigKana(char* buffer, long length) {
  if (buffer == nullptr) return;
  for (long i = 0; i < length; ++i) {
    auto c = static_cast<unsigned char>(buffer[i]);
    if (c >= 0xA7 && c <= 0xAB) c = static_cast<unsigned char>(c - 0xA7 + 0xB1);
    else if (c >= 0xAC && c <= 0xAE) c = static_cast<unsigned char>(c - 0xAC + 0xD4);
    else if (c == 0xAF) c = 0xC2;
    buffer[i] = static_cast<char>(c);
  }
}

// Converts in place and by length, so zero bytes do not stop it. A second call would map the
// converted bytes again.
void CConv::ASCIItoEBCDIC(char* buffer, long length) {
  if (buffer == nullptr) return;
  for (long i = 0; i < length; ++i) buffer[i] = static_cast<char>(kEbcdic[static_cast<unsigned char>(buffer[i])]);
}

// The result is complete in its own string before dst is written, so path may point into dst.
void CConv::ConvDirName(char* dst, const char* path, short width) { Put(dst, DirName(path, width)); }
void CConv::ConvDirName(CString& dst, const char* path, short width) { dst = DirName(path, width).c_str(); }
void CConv::ConvIkey(char* dst, const char* src) { Put(dst, Ikey(src)); }
void CConv::ConvIkey(CString& dst, const char* src) { dst = Ikey(src).c_str(); }
void CConv::SingleQuartForm(char* dst, const char* src) { Put(dst, wpdb::SqlQuoted(src)); }
void CConv::SingleQuartForm(CString& dst, const char* src) { dst = wpdb::SqlQuoted(src).c_str(); }
