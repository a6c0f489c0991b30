// Statement texts of the table operations, built from a table description:
// argument texts, procedure names and "exec %s %s".
#pragma once

#include <string>
#include <vector>

#include "TblDef.h"
#include "win/cstring.h"

namespace wpdb {
struct Value;
}

namespace dacr {

enum class Op { Search, Insert, Update, Delete };

// Every column in column order, or the key columns in key order, each in the
// literal form of its kind, joined by "," without blanks.
CString BuildArgs(const TableDef& t, const void* record, bool keyOnly);
// The same columns as values, as the component parses them from that text:
// whole numbers and amounts (whole yen, toward zero) as integers, texts as
// they are (CP932, up to their width), bytes as a blob, a date-time as the
// text of its literal (zero: NULL), which the procedure checks as it checks
// the literal. `out` is reused: its texts keep their room.
void BuildValues(const TableDef& t, const void* record, bool keyOnly, std::vector<wpdb::Value>* out);
// The text of a date-time's literal without its quotes; false for zero (NULL).
bool DateText(DATE value, std::string* out);
// The literal of column `index` of the record.
CString ColumnLiteral(const TableDef& t, const void* record, uint32_t index);
// kwen_sp_DACR_<Op><Member>Info
CString ProcName(const TableDef& t, Op op);
// The same into `out`, whose room is kept (a write a row builds no new text).
void ProcNameInto(const TableDef& t, Op op, std::string* out);
// "exec <proc> <args>": one blank even when args is empty.
CString ExecText(const char* proc, const CString& args);

}  // namespace dacr
