// The accessor's shared steps, used by the generic families (ClTblAcr.cpp)
// and the members of the employee, history and plain-statement tables
// (ClTblAcrEmp.cpp).
#pragma once

#include "TblDef.h"
#include "TblText.h"
#include "win/cstring.h"
#include "win/types.h"

namespace dacr {

inline constexpr long kBadArg = -10007;
inline constexpr long kNoMemory = -10000;
inline constexpr long kNoData = -10102;
inline constexpr long kCompanySel = 1;
inline constexpr unsigned short kCompanyTrans = 0x10;

// Opens `text` on the table's database with its binding and copies up to
// `capacity` rows into rec[0..]. Rows found, 0 (rec untouched) or negative.
long SearchText(const TableDef& t, const char* text, void* rec, long capacity);
// The table's search: its procedure with the key text, or its own
// statement for a plain-statement table.
long SearchRec(const TableDef& t, void* rec, long capacity);
// The table's insert, update or delete.
long WriteRec(const TableDef& t, Op op, void* rec, int flag);
// The table's save of a row read earlier (ClTblAcr::Store<Tt>Info).
long StoreRec(const TableDef& t, void* rec, const void* read, int flag);
// Its check alone, for a caller that writes the row by a statement of its
// own in the same transaction (ClTblAcr::Hold<Tt>Info).
long HoldRec(const TableDef& t, const void* read);
// A statement without rows on the database of `selector`.
long WriteText(long selector, const char* text, int flag);
// All rows of `text` on the company database as records in a new block.
long ReadList(const TableDef& t, const char* text, HGLOBAL* block, long* count);

// Plain statements of SZANT, PZANT and TMEST, and KFUYT's insert and update.
long PlainSearch(const TableDef& t, void* rec);
long PlainWrite(const TableDef& t, Op op, const void* rec, int flag);
long KfuyWrite(Op op, const void* rec, int flag);
// The statement texts, for the members above and for tests.
CString PlainStatement(const TableDef& t, Op op, const void* rec);
CString KfuyStatement(Op op, const void* rec);

}  // namespace dacr
