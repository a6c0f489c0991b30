// Argument texts: every field in its literal form, read from the packed
// record at the offsets of the table description.
#include "TblText.h"

#include <cstring>
#include <string>
#include <string_view>

#include "ClSqlValue.h"

namespace dacr {

CString ColumnLiteral(const TableDef& t, const void* record, uint32_t index) {
  const ColumnDef& c = t.columns[index];
  const unsigned char* p = static_cast<const unsigned char*>(record) + c.offset;
  switch (c.kind) {
    case ColKind::I4: {
      int32_t v;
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
  out.reserve(t.recordSize + 4 * t.columnCount);
  uint32_t n = keyOnly ? t.keyCount : t.columnCount;
  for (uint32_t i = 0; i < n; ++i) {
    if (i) out += ',';
    const CString v = ColumnLiteral(t, record, keyOnly ? t.keyColumns[i] : i);
    out.append(static_cast<const char*>(v), static_cast<size_t>(v.GetLength()));
  }
  return CString(std::string_view(out));
}

CString ProcName(const TableDef& t, Op op) {
  static const char* const kOps[] = {"Search", "Insert", "Update", "Delete"};
  std::string s = "kwen_sp_DACR_";
  s += kOps[static_cast<int>(op)];
  s += t.member;
  s += "Info";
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
