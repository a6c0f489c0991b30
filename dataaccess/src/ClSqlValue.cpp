// The five literal forms of the procedure arguments.
#include "ClSqlValue.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "win/oledate.h"

namespace {

CString Quoted(const char* text, size_t len) {
  std::string s;
  s.reserve(len + 2);
  s.push_back('\'');
  // Byte by byte is safe for CP932: no trail byte is 0x27.
  for (size_t i = 0; i < len; ++i) {
    if (text[i] == '\'') s.push_back('\'');
    s.push_back(text[i]);
  }
  s.push_back('\'');
  return CString(std::string_view(s));
}

}  // namespace

ClSqlValue::ClSqlValue(int32_t value) { Format("%" PRId32, value); }

ClSqlValue::ClSqlValue(long value) { Format("%ld", value); }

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
  Format("%" PRId64, value.int64 / 10000);
}

ClSqlValue::ClSqlValue(DATE value) {
  if (value == 0.0) {
    SetString("NULL");
    return;
  }
  char date[wp::kSqlDateTimeSize] = {};
  wp::FormatSqlDateTime(value, date);  // "Invalid DateTime" when it is no date
  Format("'%s'", date);
}
