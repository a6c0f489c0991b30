// ClSqlValue: the SQL literal of one record field, as the table accessor puts
// it into the argument text of a procedure call. One constructor per field
// kind; the object is the literal text and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/cstring.h"
#include "win/types.h"

class ClSqlValue : public CString {
 public:
  // Whole number: signed decimal.
  explicit ClSqlValue(int32_t value);
  explicit ClSqlValue(long value);
  // Text up to its NUL, in single quotes, every single quote doubled.
  explicit ClSqlValue(const char* text);
  // The same, reading at most maxBytes bytes: a fixed-width field whose NUL
  // is missing cannot run on into the next field.
  ClSqlValue(const char* text, size_t maxBytes);
  // Bytes: "0x" and two upper-case hexadecimal digits per byte.
  ClSqlValue(const unsigned char* bytes, int count);
  // Currency: the whole amount, the fraction dropped toward zero.
  explicit ClSqlValue(CY value);
  // Date-time: NULL for 0, else 'YYYY-MM-DD hh:mm:ss' ('Invalid DateTime'
  // in the quotes when the value is no calendar date).
  explicit ClSqlValue(DATE value);
};
