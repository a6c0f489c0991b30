// Binding between engine values and the caller's byte-packed row buffer,
// and the OLE automation date forms.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "db/procs.h"
#include "db/zamdb.h"

namespace wpdb {

// One engine value seen without copying (text UTF-8, blob raw).
struct Cell {
  Value::Kind kind = Value::Null;
  int64_t i = 0;
  double d = 0;
  const char* p = nullptr;
  size_t n = 0;
};
inline Cell CellOf(const Value& v) { return {v.kind, v.i, v.d, v.s.data(), v.s.size()}; }

// Writes one value into its field; NULL writes zero bytes.
void StoreAnyCell(const ZAMBINDINFO& b, const Cell& c, uint8_t* row);
// The same, an integer into a four-byte field (most of a record's fields)
// without a call.
inline void StoreCell(const ZAMBINDINFO& b, const Cell& c, uint8_t* row) {
  if (c.kind == Value::Int && b.type == DBTYPE_I4 && b.size == 4) {
    const int32_t v = static_cast<int32_t>(c.i);
    std::memcpy(row + b.offset, &v, 4);
    return;
  }
  StoreAnyCell(b, c, row);
}
// Reads one field back as the value to store (writes through a cursor).
Value LoadField(const ZAMBINDINFO& b, const uint8_t* row);
// Checks the binding itself: known types, sensible widths.
bool CheckBinding(const ZAMBINDINFO* bind, long columns, long bind_bytes, std::string* err);

// CP932 -> UTF-8 into out's storage (replaced), as wp::Cp932ToUtf8 converts
// but without a new string for every statement.
void Cp932ToUtf8Into(std::string_view cp932, std::string* out);
// The same into o, which has room for three bytes per byte in; the length.
size_t Cp932ToUtf8At(std::string_view cp932, char* o);

// OLE automation date <-> "YYYY-MM-DD HH:MM:SS".
std::string OleDateText(double ole);
bool OleDateFromText(std::string_view text, double* ole);
std::string NowText();

}  // namespace wpdb
