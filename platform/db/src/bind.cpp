// Field conversions of the binding. Text fields are CP932, cut at a
// character boundary so that a double-byte character is never split.
#include "bind.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "sql.h"
#include "win/codepage.h"
#include "win/mbcs.h"
#include "win/oledate.h"

namespace wpdb {

namespace {

// DBTYPE_UI4: counts and flags that callers bind unsigned.
constexpr uint16_t kTypeUI4 = 19;

// Inlined, so that the usual field's copy has its size known.
[[gnu::always_inline]] inline void Put(uint8_t* row, const ZAMBINDINFO& b, const void* v, size_t n) {
  if (b.size == n) {  // the usual field: a copy of a known size, no call
    std::memcpy(row + b.offset, v, n);
    return;
  }
  size_t w = b.size < n ? b.size : n;
  std::memcpy(row + b.offset, v, w);
  if (b.size > w) std::memset(row + b.offset + w, 0, b.size - w);
}

int64_t AsInt(const Cell& c) {
  switch (c.kind) {
    case Value::Int: return c.i;
    case Value::Real: return std::llround(c.d);
    case Value::Text: return std::strtoll(std::string(c.p, c.n).c_str(), nullptr, 10);
    default: return 0;
  }
}
double AsReal(const Cell& c) {
  switch (c.kind) {
    case Value::Int: return static_cast<double>(c.i);
    case Value::Real: return c.d;
    case Value::Text: return std::strtod(std::string(c.p, c.n).c_str(), nullptr);
    default: return 0;
  }
}

// "123.4567" -> 1234567 (times 10,000), exact for decimal text.
// Currency is a count of ten-thousandths in 64 bits; a value beyond its
// range comes out as the nearest end of the range, never wrapped round to
// the other sign.
constexpr int64_t kCyMax = INT64_MAX, kCyMin = INT64_MIN;

int64_t CurrencyOf(bool neg, int64_t whole, int64_t frac) {
  int64_t v;
  if (__builtin_mul_overflow(whole, neg ? -10000 : 10000, &v) || __builtin_add_overflow(v, neg ? -frac : frac, &v))
    return neg ? kCyMin : kCyMax;
  return v;
}

int64_t CurrencyFromText(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  int64_t whole = 0, frac = 0;
  int fd = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, s[i] - '0', &whole))
      return neg ? kCyMin : kCyMax;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
      if (fd < 4) frac = frac * 10 + (s[i] - '0'), ++fd;
  while (fd < 4) frac *= 10, ++fd;
  return CurrencyOf(neg, whole, frac);
}

int64_t CurrencyFromInt(int64_t i) {
  int64_t v;
  return __builtin_mul_overflow(i, 10000, &v) ? (i < 0 ? kCyMin : kCyMax) : v;
}

// The engine keeps a currency with a fraction as a double: its whole part
// and its fraction are taken apart, so that nothing is lost that the double
// holds (the range's ends come back exactly, as the nearest end).
int64_t CurrencyFromReal(double d) {
  if (d != d) return 0;
  if (d >= 922337203685477.0 + 1) return kCyMax;
  if (d <= -922337203685477.0 - 1) return kCyMin;
  double whole = std::trunc(d);
  int64_t frac = std::llround(std::fabs(d - whole) * 10000.0);
  return CurrencyOf(d < 0, static_cast<int64_t>(std::fabs(whole)), frac);
}

// UTF-8 text into a CP932 field, converted where it lands: ASCII runs are
// copied, other characters looked up one by one, and the text is cut before
// a character that no longer fits. False for text that is no valid UTF-8,
// which the shared conversion handles instead.
bool Utf8IntoField(const unsigned char* p, size_t n, uint8_t* f, size_t room, size_t* written) {
  size_t i = 0, w = 0;
  while (i < n) {
    unsigned c = p[i];
    if (c < 0x80) {
      if (w + 1 > room) break;
      f[w++] = static_cast<uint8_t>(c);
      ++i;
      continue;
    }
    char32_t cp;
    size_t len;
    if ((c & 0xE0) == 0xC0 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      cp = (c & 0x1F) << 6 | (p[i + 1] & 0x3F);
      len = 2;
      if (cp < 0x80) return false;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
      cp = (c & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
      len = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    } else {
      return false;  // four-byte and broken sequences: the shared conversion decides
    }
    int code = wp::Cp932CodeOf(static_cast<char16_t>(cp));
    if (code < 0) code = '?';
    size_t out = code > 0xFF ? 2 : 1;
    if (w + out > room) break;
    if (out == 2) f[w++] = static_cast<uint8_t>(code >> 8);
    f[w++] = static_cast<uint8_t>(code & 0xFF);
    i += len;
  }
  *written = w;
  return true;
}

void StoreText(const ZAMBINDINFO& b, const Cell& c, uint8_t* row) {
  if (b.size == 0) return;
  uint8_t* f = row + b.offset;
  const size_t room = b.size - 1;
  if (c.kind == Value::Text) {
    size_t w = 0;
    if (Utf8IntoField(reinterpret_cast<const unsigned char*>(c.p), c.n, f, room, &w)) {
      std::memset(f + w, 0, b.size - w);
      return;
    }
  }
  std::string conv;
  const char* p;
  size_t n;
  if (c.kind == Value::Text) {
    conv = wp::Utf8ToCp932(std::string_view(c.p, c.n));
    p = conv.data();
    n = conv.size();
  } else if (c.kind == Value::Blob) {
    p = c.p;
    n = c.n;
  } else if (c.kind == Value::Int) {
    conv = std::to_string(c.i);
    p = conv.data();
    n = conv.size();
  } else if (c.kind == Value::Real) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", c.d);
    conv = buf;
    p = conv.data();
    n = conv.size();
  } else {
    std::memset(f, 0, b.size);
    return;
  }
  size_t w = 0;
  while (w < n) {
    size_t len = wp::IsLeadByte(static_cast<unsigned char>(p[w])) ? 2 : 1;
    if (w + len > room || w + len > n) break;
    w += len;
  }
  std::memcpy(f, p, w);
  std::memset(f + w, 0, b.size - w);
}

}  // namespace

void Cp932ToUtf8Into(std::string_view s, std::string* out) {
  // At most three bytes out for one in; written through a pointer, then cut.
  if (out->size() < 3 * s.size()) out->resize(3 * s.size());
  out->resize(Cp932ToUtf8At(s, out->data()));
}

size_t Cp932ToUtf8At(std::string_view s, char* o) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  const wp::Cp932Decoding table = wp::Cp932DecodingTables();
  size_t w = 0;
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      // Runs of ASCII eight bytes at a time: most of a statement is. Eight
      // bytes in give eight out, inside the room of three for one.
      for (uint64_t x; i + 8 <= n; i += 8, w += 8) {
        std::memcpy(&x, p + i, 8);
        if (x & 0x8080808080808080ull) break;
        std::memcpy(o + w, &x, 8);
      }
      while (i < n && p[i] < 0x80) o[w++] = static_cast<char>(p[i++]);
      continue;
    }
    char16_t u = 0xFFFF;
    if (!wp::IsLeadByte(p[i])) {
      u = table.single[p[i]];
      ++i;
    } else if (i + 1 < n && wp::IsTrailByte(p[i + 1])) {
      u = table.dbl[p[i] << 8 | p[i + 1]];
      i += 2;
    } else {
      ++i;  // a lead byte without its trail byte stands alone
    }
    if (u == 0xFFFF) u = 0x30FB;  // undecodable, as the shared conversion writes it
    if (u < 0x800) {
      o[w++] = static_cast<char>(0xC0 | (u >> 6));
    } else {
      o[w++] = static_cast<char>(0xE0 | (u >> 12));
      o[w++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    }
    o[w++] = static_cast<char>(0x80 | (u & 0x3F));
  }
  return w;
}

std::string OleDateText(double ole) {
  char buf[wp::kSqlDateTimeSize];
  return wp::FormatSqlDateTime(ole, buf) ? buf : std::string();
}

namespace {
// The stored form, read on every fetch: parsed directly.
bool StoredFormToDate(std::string_view t, double* ole) {
  if (!IsStoredDate(t)) return false;
  auto dig = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t k = at; k < at + len; ++k) v = v * 10 + (t[k] - '0');
    return v;
  };
  return wp::PartsToDate(dig(0, 4), dig(5, 2), dig(8, 2), dig(11, 2), dig(14, 2), dig(17, 2), ole);
}
}  // namespace

bool OleDateFromText(std::string_view text, double* ole) {
  if (StoredFormToDate(text, ole)) return true;
  std::string c;
  return CanonicalDate(text, &c, true) && StoredFormToDate(c, ole);
}

std::string NowText() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

bool CheckBinding(const ZAMBINDINFO* bind, long columns, long bind_bytes, std::string* err) {
  if (columns < 0 || (columns > 0 && !bind)) return *err = "the binding is missing", false;
  if (bind_bytes != columns * static_cast<long>(sizeof(ZAMBINDINFO)))
    return *err = "the binding size does not match its column count", false;
  for (long k = 0; k < columns; ++k) {
    switch (bind[k].type) {
      case DBTYPE_I2: case DBTYPE_I4: case DBTYPE_R4: case DBTYPE_R8: case DBTYPE_CY: case DBTYPE_DATE:
      case DBTYPE_BOOL: case DBTYPE_UI1: case DBTYPE_I8: case DBTYPE_BYTES: case DBTYPE_STR: case DBTYPE_WSTR:
      case DBTYPE_NUMERIC: case kTypeUI4:
        break;
      default:
        return *err = "unsupported bound type " + std::to_string(bind[k].type), false;
    }
  }
  return true;
}

void StoreAnyCell(const ZAMBINDINFO& b, const Cell& c, uint8_t* row) {
  if (c.kind == Value::Null && b.type != DBTYPE_STR) {
    std::memset(row + b.offset, 0, b.size);
    return;
  }
  switch (b.type) {
    case DBTYPE_I4: {
      int32_t v = static_cast<int32_t>(AsInt(c));
      Put(row, b, &v, 4);
      break;
    }
    case kTypeUI4: {
      uint32_t v = static_cast<uint32_t>(AsInt(c));
      Put(row, b, &v, 4);
      break;
    }
    case DBTYPE_I2: {
      int16_t v = static_cast<int16_t>(AsInt(c));
      Put(row, b, &v, 2);
      break;
    }
    case DBTYPE_UI1: {
      uint8_t v = static_cast<uint8_t>(AsInt(c));
      Put(row, b, &v, 1);
      break;
    }
    case DBTYPE_BOOL: {
      int16_t v = AsInt(c) ? -1 : 0;
      Put(row, b, &v, 2);
      break;
    }
    case DBTYPE_I8: {
      int64_t v = AsInt(c);
      Put(row, b, &v, 8);
      break;
    }
    case DBTYPE_R4: {
      float v = static_cast<float>(AsReal(c));
      Put(row, b, &v, 4);
      break;
    }
    case DBTYPE_R8: {
      double v = AsReal(c);
      Put(row, b, &v, 8);
      break;
    }
    case DBTYPE_CY: {
      int64_t v = c.kind == Value::Int    ? CurrencyFromInt(c.i)
                  : c.kind == Value::Real ? CurrencyFromReal(c.d)
                                          : CurrencyFromText(std::string_view(c.p, c.n));
      Put(row, b, &v, 8);
      break;
    }
    case DBTYPE_DATE: {
      double v = 0;
      if (c.kind == Value::Real) v = c.d;
      else if (c.kind == Value::Int) {
        if (c.i >= 10000101 && c.i <= 99991231) OleDateFromText(std::to_string(c.i), &v);
        else v = static_cast<double>(c.i);
      } else if (c.kind == Value::Text) OleDateFromText(std::string_view(c.p, c.n), &v);
      Put(row, b, &v, 8);
      break;
    }
    case DBTYPE_BYTES:
      if (c.kind == Value::Text || c.kind == Value::Blob) Put(row, b, c.p, c.n);
      else std::memset(row + b.offset, 0, b.size);
      break;
    case DBTYPE_STR:
      StoreText(b, c, row);
      break;
    case DBTYPE_WSTR: {
      std::string u8 = c.kind == Value::Text ? std::string(c.p, c.n) : std::to_string(AsInt(c));
      std::u16string w = wp::Utf8ToUtf16(u8);
      size_t units = b.size / 2;
      if (units == 0) break;
      if (w.size() > units - 1) w.resize(units - 1);
      std::memset(row + b.offset, 0, b.size);
      std::memcpy(row + b.offset, w.data(), w.size() * 2);
      break;
    }
    case DBTYPE_NUMERIC: {  // precision, scale, sign (1 positive), 16-byte magnitude
      uint8_t num[19] = {38, 0, 1};
      unsigned __int128 mag = 0;
      if (c.kind == Value::Text) {
        size_t k = 0;
        if (k < c.n && c.p[k] == '-') num[2] = 0, ++k;
        for (; k < c.n && c.p[k] >= '0' && c.p[k] <= '9'; ++k) mag = mag * 10 + static_cast<unsigned>(c.p[k] - '0');
      } else {
        int64_t v = AsInt(c);
        if (v < 0) num[2] = 0, v = -v;
        mag = static_cast<uint64_t>(v);
      }
      for (int k = 0; k < 16; ++k) num[3 + k] = static_cast<uint8_t>(mag >> (8 * k));
      Put(row, b, num, 19);
      break;
    }
    default:
      break;
  }
}

Value LoadField(const ZAMBINDINFO& b, const uint8_t* row) {
  const uint8_t* f = row + b.offset;
  switch (b.type) {
    case DBTYPE_I4: {
      int32_t v;
      std::memcpy(&v, f, 4);
      return Value::Of(v);
    }
    case DBTYPE_I2: case DBTYPE_BOOL: {
      int16_t v;
      std::memcpy(&v, f, 2);
      return Value::Of(b.type == DBTYPE_BOOL ? (v ? 1 : 0) : v);
    }
    case kTypeUI4: {
      uint32_t v;
      std::memcpy(&v, f, 4);
      return Value::Of(int64_t(v));
    }
    case DBTYPE_UI1: return Value::Of(*f);
    case DBTYPE_I8: {
      int64_t v;
      std::memcpy(&v, f, 8);
      return Value::Of(v);
    }
    case DBTYPE_R4: {
      float v;
      std::memcpy(&v, f, 4);
      return Value::OfReal(v);
    }
    case DBTYPE_R8: {
      double v;
      std::memcpy(&v, f, 8);
      return Value::OfReal(v);
    }
    case DBTYPE_CY: {
      int64_t v;
      std::memcpy(&v, f, 8);
      if (v % 10000 == 0) return Value::Of(v / 10000);
      return Value::OfReal(static_cast<double>(v) / 10000.0);
    }
    case DBTYPE_DATE: {
      double v;
      std::memcpy(&v, f, 8);
      std::string t = v == 0 ? std::string() : OleDateText(v);
      if (t.empty() || !StoredDateValid(t)) return Value{};  // no date, or none the engine keeps
      return Value::OfText(std::move(t));
    }
    case DBTYPE_BYTES: return Value::OfBlob(std::string(reinterpret_cast<const char*>(f), b.size));
    case DBTYPE_STR: {
      size_t n = strnlen(reinterpret_cast<const char*>(f), b.size);
      return Value::OfText(wp::Cp932ToUtf8(std::string_view(reinterpret_cast<const char*>(f), n)));
    }
    case DBTYPE_WSTR: {
      std::u16string w;
      for (size_t k = 0; k + 1 < b.size; k += 2) {
        char16_t u = static_cast<char16_t>(f[k] | (f[k + 1] << 8));
        if (!u) break;
        w += u;
      }
      return Value::OfText(wp::Utf16ToUtf8(w));
    }
    case DBTYPE_NUMERIC: {
      unsigned __int128 mag = 0;
      for (int k = 15; k >= 0; --k) mag = (mag << 8) | f[3 + k];
      std::string s;
      do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(mag % 10)));
        mag /= 10;
      } while (mag);
      if (f[2] == 0) s.insert(s.begin(), '-');
      return Value::OfText(s);
    }
    default: return Value{};
  }
}

}  // namespace wpdb
