// The five literal forms of the procedure arguments.
#include "ClSqlValue.h"

#include <charconv>
#include <cstring>
#include <string>

#include "TblText.h"
#include "db/sqltext.h"
#include "win/oledate.h"

namespace {

CString Quoted(const char* text, size_t len) { return CString(std::string_view(wpdb::SqlLiteral(text, len))); }

// A call text of a row carries hundreds of these: no printf for them.
template <typename T>
void SqlValueSetWhole(CString& out, T value) {
  char text[24];
  const auto r = std::to_chars(text, text + sizeof text, value);
  out.SetString(text, static_cast<int>(r.ptr - text));
}

char* SqlValueDigits(char* at, int value, int digits) {
  for (int i = digits - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
  return at + digits;
}

}  // namespace

ClSqlValue::ClSqlValue(int32_t value) { SqlValueSetWhole(*this, value); }

ClSqlValue::ClSqlValue(long value) { SqlValueSetWhole(*this, value); }

ClSqlValue::ClSqlValue(const char* text)
    : CString(text ? Quoted(text, std::strlen(text)) : Quoted("", 0)) {}

ClSqlValue::ClSqlValue(const char* text, size_t maxBytes)
    : CString(text ? Quoted(text, strnlen(text, maxBytes)) : Quoted("", 0)) {}

ClSqlValue::ClSqlValue(const unsigned char* bytes, int count) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s = "0x";
  if (bytes && count > 0) {
    s.reserve(2 + 2 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      s.push_back(kHex[bytes[i] >> 4]);
      s.push_back(kHex[bytes[i] & 0x0F]);
    }
  }
  SetString(s.data(), static_cast<int>(s.size()));
}

ClSqlValue::ClSqlValue(CY value) {
  // Truncate toward zero; C++ division already does, and the sign of a
  // quotient of zero is never printed.
  SqlValueSetWhole(*this, value.int64 / 10000);
}

ClSqlValue::ClSqlValue(DATE value) {
  std::string text;
  if (!dacr::DateText(value, &text)) {
    SetString("NULL");
    return;
  }
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('\'');
  quoted += text;
  quoted.push_back('\'');
  SetString(quoted.data(), static_cast<int>(quoted.size()));
}

namespace dacr {

bool DateText(DATE value, std::string* out) {
  if (value == 0.0) return false;
  wp::DateParts p;
  if (wp::DateToParts(value, &p) && p.year >= 0 && p.year <= 9999) {
    char text[] = "YYYY-MM-DD hh:mm:ss";
    char* at = SqlValueDigits(text, p.year, 4) + 1;
    at = SqlValueDigits(at, p.month, 2) + 1;
    at = SqlValueDigits(at, p.day, 2) + 1;
    at = SqlValueDigits(at, p.hour, 2) + 1;
    at = SqlValueDigits(at, p.minute, 2) + 1;
    SqlValueDigits(at, p.second, 2);
    out->assign(text, sizeof text - 1);
    return true;
  }
  char date[wp::kSqlDateTimeSize] = {};
  wp::FormatSqlDateTime(value, date);  // "Invalid DateTime" when it is no date
  out->assign(date);
  return true;
}

}  // namespace dacr
