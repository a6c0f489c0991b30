// Shared readers of the ledger access classes (see LedgerDb.h).
#include "LedgerDb.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

#include "ClDataAcr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/conv.h"

namespace ledgerdb {

namespace {
// Runs SQL text through ClDataAcr, copies the rows found into plain record structs, and formats
// the texts of the insert calls. ReadBlock, ReadRecord and RowCount open a recordset with the
// caller's column bindings and a binding size of 8 bytes per column; the table readers add the
// procedure text and the bindings from TableOf. The insert builders only fill the caller's buffer,
// so nothing is stored until that text is run, for example through Write. Finding no rows is a
// success with a count of 0, except in ReadBcntInfo, which needs its row.
ZAMBINDINFO* Bind(const ZAMBINDINFO* b) { return const_cast<ZAMBINDINFO*>(b); }
long Bytes(unsigned long columns) { return static_cast<long>(columns) * 8; }
}  // namespace

// On success with rows, *out is a movable block of count * size bytes that the caller must
// GlobalFree. With no rows or on an error *count stays 0 and no block is handed over; *out is then
// null if clear is set and otherwise keeps what the caller had in it.
long ReadBlock(const char* text, const ZAMBINDINFO* bind, unsigned long columns, long size, HGLOBAL* out,
               long* count, bool clear) {
  *count = 0;
  if (clear) *out = nullptr;
  ClDataAcr acr(1, 10);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, text, Bind(bind), columns, Bytes(columns), &rows); r < 0) return r;
  if (rows <= 0) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(rows) * static_cast<size_t>(size));
  if (!h) return -10000;
  char* p = static_cast<char*>(GlobalLock(h));
  for (long i = 0; i < rows; ++i) {
    // Row i lands at byte i * size, so size must be the record struct's full size: with size 200,
    // row 3 starts at byte 600. A failed row drops the whole block, so the caller never gets a
    // partly filled one.
    if (long r = acr.GetCacheData(size, p + i * size, i); r != 0) {
      GlobalUnlock(h);
      GlobalFree(h);
      return r;
    }
  }
  GlobalUnlock(h);
  *out = h;
  *count = rows;
  return 0;
}

// Copies row 0 only, though *count gets the full row count. With no rows rec is left untouched, so
// test *count before using it.
long ReadRecord(const char* text, const ZAMBINDINFO* bind, unsigned long columns, long size, void* rec,
                long* count) {
  *count = 0;
  ClDataAcr acr(1, 1);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, text, Bind(bind), columns, Bytes(columns), &rows); r < 0) return r;
  if (rows <= 0) return 0;
  if (long r = acr.GetCacheData(size, static_cast<char*>(rec), 0); r < 0) return r;
  *count = rows;
  return 0;
}

long ReadBcntInfo(StBCNTINFO* rec, long* count) {
  if (!rec || !count) return -10007;
  const dacr::TableDef& t = dacr::TableOf<StBCNTINFO>();
  if (long r = ReadRecord("{call kwen_sp_R020_ReadBcntInfo}", t.bind, t.columnCount, sizeof(StBCNTINFO), rec, count);
      r != 0)
    return r;
  return *count > 0 ? 0 : -10349;
}

long ReadBkinInfo(HGLOBAL* out, long yearCount, long shainID, long* count) {
  if (!out || !count) return -10007;
  char text[96];
  std::snprintf(text, sizeof text, "{call kwen_sp_R020_ReadBkinInfo(%d, %d)}", static_cast<int>(yearCount),
                static_cast<int>(shainID));
  const dacr::TableDef& t = dacr::TableOf<StBKININFO>();
  // Passing true clears *out first, so it is null after an empty or failed read.
  return ReadBlock(text, t.bind, t.columnCount, sizeof(StBKININFO), out, count, true);
}

long RowCount(const char* text, const ZAMBINDINFO* bind, unsigned long columns, long* count) {
  *count = 0;
  ClDataAcr acr(1, 1);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, text, Bind(bind), columns, Bytes(columns), &rows); r < 0) return r;
  *count = rows;
  return 0;
}

long Write(const char* text) {
  ClDataAcr acr;
  return acr.CallSQLWrite(1, text, 0);
}

// Begin, commit and rollback all pass the same 16; keep the three in step.
long BeginTrans() { return ClDataAcr::BeginTrans(16); }
long RollbackTrans() { return ClDataAcr::RollbackTrans(16); }
// A failed commit is rolled back here, and the commit's error is returned rather than the
// rollback's result.
long CommitOrRollbackTrans() {
  long r = ClDataAcr::CommitTrans(16);
  if (r < 0) ClDataAcr::RollbackTrans(16);
  return r;
}

CString DateTimeText(DATE d) {
  char buf[wp::kSqlDateTimeSize];
  // A date that can't be formatted becomes 1899-12-30, day zero of the OLE date type, so the SQL
  // text still holds a valid date.
  if (!wp::FormatSqlDateTime(d, buf)) std::strcpy(buf, "1899-12-30 00:00:00");
  return CString(buf);
}

CString SelectDateText(DATE d) {
  wp::DateParts p{};
  if (!wp::DateToParts(d, &p)) p = {1899, 12, 30, 0, 0, 0, 0, 0};
  CString s;
  s.Format("%04d/%02d/%02d", p.year, p.month, p.day);
  return s;
}

// A null text is treated as empty. The surrounding quote marks come from the format strings of the
// insert builders, not from here.
CString Quoted(const char* text) {
  CString s;
  CConv().SingleQuartForm(s, text ? text : "");
  return s;
}

namespace {
const char* Txt(const CString& s) { return static_cast<const char*>(s); }
}  // namespace

// The CString temporaries live until the end of the snprintf statement, which is what keeps the
// Txt pointers valid; don't store one in a variable first. buf must hold the whole call, as
// snprintf cuts at size.
void InsertBskjText(char* buf, size_t size, const char* form, const StBSKJINFO& r) {
  std::snprintf(buf, size,
                "{call kwen_sp_%s_InsertBskjInfo(%d, %d, '%s', '%s', '%s', '%s', %d, %d, %d, %d, %d, %d, %d, "
                "%" PRId64 " )}",
                form, r.ShoriYearCount, r.ShainId, Txt(Quoted(r.ItemId)), Txt(DateTimeText(r.CreateYMD)),
                Txt(DateTimeText(r.UpdateYMD)), Txt(Quoted(r.ItemName)), r.ItemType, r.ItemKind, r.TaxationYN,
                r.SpecialInsuranceYN, r.LabourInsuranceYN, r.InKindYN, r.MutualAidYN, Yen(r.Amount));
}

void InsertBkinText(char* buf, size_t size, const char* form, const StBKININFO& r) {
  std::snprintf(buf, size, "{call kwen_sp_%s_InsertBkinInfo(%d, %d, '%s', '%s', '%s', %d, %d, '%s', %d )}", form,
                r.ShoriYearCount, r.ShainId, Txt(Quoted(r.KintaiId)), Txt(DateTimeText(r.CreateYMD)),
                Txt(DateTimeText(r.UpdateYMD)), r.ItemKind, r.DayKind, Txt(Quoted(r.ItemName)), r.TimeCount);
}

void InsertBbnkText(char* buf, size_t size, const char* form, const StBBNKINFO& r) {
  std::snprintf(buf, size,
                "{call kwen_sp_%s_InsertBbnkInfo(%d, %d, %d, '%s', '%s', %d, %d, %d, %d, '%s', '%s', '%s', %d, %d, "
                "%d, %d, '%s', '%s' )}",
                form, r.ShoriYearCount, r.ShainId, r.FurikomiNo, Txt(DateTimeText(r.CreateYMD)),
                Txt(DateTimeText(r.UpdateYMD)), r.SourceCode1, r.SourceCode2, r.SourceCode3, r.SourceCode4,
                Txt(Quoted(r.SourceText)), Txt(Quoted(r.SourceName)), Txt(Quoted(r.SourceNameKana)), r.DestBankCode,
                r.DestBranchCode, r.DestAccountKind, r.DestAccountNo, Txt(Quoted(r.DestName)),
                Txt(Quoted(r.DestNameKana)));
}

DATE Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  DATE d = 0;
  // struct tm counts years from 1900 and months from 0, so tm_year 110 with tm_mon 3 is April
  // 2010.
  wp::PartsToDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, &d);
  return d;
}

}  // namespace ledgerdb
