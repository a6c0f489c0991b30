// The readers, writes and transaction frame that the bonus and past-ledger
// access classes share: one implementation of the block read, the record
// read and the commit-or-rollback rule, and the value forms of their call
// texts (quotes doubled, whole yen, automation dates as date-time text).
#pragma once

#include <cstdint>

#include "win/cstring.h"
#include "win/types.h"

struct ZAMBINDINFO;
struct StBSKJINFO;
struct StBKININFO;
struct StBBNKINFO;
struct StBCNTINFO;

namespace ledgerdb {

// Rows into a new block of count x size bytes; no rows: 0, count 0 and no
// block (the handle is cleared first when `clear`).
long ReadBlock(const char* text, const ZAMBINDINFO* bind, unsigned long columns, long size, HGLOBAL* out,
               long* count, bool clear);
// Row 0 into the caller's record and the row count; no rows leave it.
long ReadRecord(const char* text, const ZAMBINDINFO* bind, unsigned long columns, long size, void* rec,
                long* count);
// Only the number of rows.
long RowCount(const char* text, const ZAMBINDINFO* bind, unsigned long columns, long* count);
// A statement inside the caller's transaction.
long Write(const char* text);

long BeginTrans();
long RollbackTrans();
// Commits; a failed commit rolls back and its code is returned.
long CommitOrRollbackTrans();

// "%Y-%m-%d %H:%M:%S" of an automation date (0 gives 1899-12-30 00:00:00).
CString DateTimeText(DATE d);
// "%Y/%m/%d", the form that selects employees.
CString SelectDateText(DATE d);
// The text with every single quote doubled (no surrounding quotes).
CString Quoted(const char* text);
// Whole yen of a currency value, the fraction dropped toward zero.
inline int64_t Yen(int64_t cy) { return cy / 10000; }
// The insert calls of one bonus item, attendance or transfer row for the
// procedures of screen `form` ("R020", "R030"), into buf.
void InsertBskjText(char* buf, size_t size, const char* form, const StBSKJINFO& r);
void InsertBkinText(char* buf, size_t size, const char* form, const StBKININFO& r);
void InsertBbnkText(char* buf, size_t size, const char* form, const StBBNKINFO& r);
// The two reads of the bonus ledger that the slip reader makes too. The
// bonus counter's first row into the record and the row count (-10349
// without one); an employee's attendance rows of a round (year x 100 +
// payment) in a new block of 62-byte records, none without rows. Both
// -10007 on a null argument.
long ReadBcntInfo(StBCNTINFO* rec, long* count);
long ReadBkinInfo(HGLOBAL* out, long yearCount, long shainID, long* count);
// Now as an automation date, to the second.
DATE Now();

}  // namespace ledgerdb
