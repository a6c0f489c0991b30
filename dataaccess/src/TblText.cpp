// Argument texts: every field in its literal form, read from the packed
// record at the offsets of the table description.
#include "TblText.h"

#include <cstring>
#include <string>
#include <string_view>

#include "ClSqlValue.h"
#include "db/procs.h"

namespace dacr {

// Turns a packed record into the arguments of a procedure call, reading each field at the offset
// its column description gives. BuildArgs joins the literals from ColumnLiteral into one text,
// while BuildValues fills typed values from the same columns in the same order. In both, keyOnly
// switches from all columns in column order to the key columns in key order. ProcName and ExecText
// supply the name and the statement around the arguments.
CString ColumnLiteral(const TableDef& t, const void* record, uint32_t index) {
  const ColumnDef& c = t.columns[index];
  const unsigned char* p = static_cast<const unsigned char*>(record) + c.offset;
  switch (c.kind) {
    case ColKind::I4: {
      int32_t v;
      // Fields of a packed record may be unaligned, so they are copied out and not read through a
      // typed pointer.
      std::memcpy(&v, p, sizeof v);
      return ClSqlValue(v);
    }
    case ColKind::Date: {
      DATE v;
      std::memcpy(&v, p, sizeof v);
      return ClSqlValue(v);
    }
    case ColKind::Cy: {
      CY v;
      std::memcpy(&v.int64, p, sizeof v.int64);
      return ClSqlValue(v);
    }
    case ColKind::Str:
      return ClSqlValue(reinterpret_cast<const char*>(p), static_cast<size_t>(c.width));
    case ColKind::Bytes:
      return ClSqlValue(p, static_cast<int>(c.width));
  }
  return CString();
}

CString BuildArgs(const TableDef& t, const void* record, bool keyOnly) {
  // One growing buffer: a row of hundreds of columns is built once a write.
  std::string out;
  // An estimate that spares most regrowth; longer literals still fit because the string grows.
  out.reserve(t.recordSize + 4 * t.columnCount);
  uint32_t n = keyOnly ? t.keyCount : t.columnCount;
  for (uint32_t i = 0; i < n; ++i) {
    if (i) out += ',';
    const CString v = ColumnLiteral(t, record, keyOnly ? t.keyColumns[i] : i);
    out.append(static_cast<const char*>(v), static_cast<size_t>(v.GetLength()));
  }
  return CString(std::string_view(out));
}

void BuildValues(const TableDef& t, const void* record, bool keyOnly, std::vector<wpdb::Value>* out) {
  using wpdb::Value;
  const uint32_t n = keyOnly ? t.keyCount : t.columnCount;
  // Elements kept from an earlier row still hold old contents. Just the member that belongs to the
  // new kind is set below, so readers must look at kind first.
  out->resize(n);
  const unsigned char* rec = static_cast<const unsigned char*>(record);
  for (uint32_t k = 0; k < n; ++k) {
    const ColumnDef& c = t.columns[keyOnly ? t.keyColumns[k] : k];
    const unsigned char* p = rec + c.offset;
    Value& v = (*out)[k];
    switch (c.kind) {
      case ColKind::I4: {
        int32_t x;
        std::memcpy(&x, p, sizeof x);
        v.kind = Value::Int, v.i = x;
        break;
      }
      case ColKind::Date: {
        DATE x;
        std::memcpy(&x, p, sizeof x);
        v.kind = DateText(x, &v.s) ? Value::Text : Value::Null;
        break;
      }
      case ColKind::Cy: {
        int64_t x;
        std::memcpy(&x, p, sizeof x);
        v.kind = Value::Int, v.i = x / 10000;  // as the literal: whole yen toward zero
        break;
      }
      case ColKind::Str: {
        const char* s = reinterpret_cast<const char*>(p);
        v.kind = Value::Text;
        // The width bounds the scan, so a field filled to its last byte without a terminator does
        // not run into the next one.
        v.s.assign(s, strnlen(s, static_cast<size_t>(c.width)));
        break;
      }
      case ColKind::Bytes:
        v.kind = Value::Blob;
        v.s.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(c.width));
        break;
    }
  }
}

void ProcNameInto(const TableDef& t, Op op, std::string* out) {
  // Indexed by the value of Op, so the order must match that enum.
  static const char* const kOps[] = {"Search", "Insert", "Update", "Delete"};
  out->assign("kwen_sp_DACR_");
  *out += kOps[static_cast<int>(op)];
  *out += t.member;
  *out += "Info";
}

CString ProcName(const TableDef& t, Op op) {
  std::string s;
  ProcNameInto(t, op, &s);
  return CString(std::string_view(s));
}

CString ExecText(const char* proc, const CString& args) {
  CString s("exec ");
  s += proc;
  s += " ";
  s += args;
  return s;
}

}  // namespace dacr
