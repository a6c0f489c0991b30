// Statement texts of the table operations, built from a table description:
// argument texts, procedure names and "exec %s %s".
#pragma once

#include "TblDef.h"
#include "win/cstring.h"

namespace dacr {

enum class Op { Search, Insert, Update, Delete };

// Every column in column order, or the key columns in key order, each in the
// literal form of its kind, joined by "," without blanks.
CString BuildArgs(const TableDef& t, const void* record, bool keyOnly);
// The literal of column `index` of the record.
CString ColumnLiteral(const TableDef& t, const void* record, uint32_t index);
// kwen_sp_DACR_<Op><Member>Info
CString ProcName(const TableDef& t, Op op);
// "exec <proc> <args>": one blank even when args is empty.
CString ExecText(const char* proc, const CString& args);

}  // namespace dacr
