// The import's reads and writes through its procedures and the table
// accessor. Text arguments go as literals with quotes doubled; the call
// parser binds them, so no text ever becomes SQL.
#include "ClD060Access.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "ClDataAcr.h"
#include "ClSqlValue.h"
#include "common/WorkQuery.h"
#include "ClTblAcr.h"
#include "D060Types.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "procs/D060Procs.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace {

// Each entry gives byte offset, column type and byte length. The one-ID results are read straight
// into an int32_t.
const ZAMBINDINFO kIdBind[] = {{0, DBTYPE_I4, 4}};
// The offsets must match the layout of StD060SHEDTINFO, because GetShedtInfo and GetShainData fill
// that struct as raw bytes. Moving a field there means changing this table too.
const ZAMBINDINFO kShainBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_STR, 31}};
// The standard columns of a calendar or duty row: ID and name.
struct StdRow {
  int32_t id;
  char name[21];
};
// Mirrors StdRow: id at 0, name at 4 with 21 bytes including the terminator.
const ZAMBINDINFO kStdBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 21}};

// Returns a temporary, so the pointer from GetString() lasts only to the end of the full
// statement. That is enough inside a Format call, but it must not be stored.
CString Lit(const char* text) { return CString(ClSqlValue(text)); }


}  // namespace

ClD060Access::ClD060Access() { D060RegisterProcedures(); }

// Defined here because the header only forward-declares ClDataAcr, and delete needs the complete
// type. m_shain is either null or a cursor this object owns.
ClD060Access::~ClD060Access() { delete m_shain; }

// The callers treat a result of 0 with a count of 0 as "no row" and then leave their outputs alone
// or answer -10102.
long ClD060Access::ReadFirst(const char* text, const void* bind, int columns, long size, void* row, long* count) {
  return workquery::First(text, bind, columns, size, row, count);
}

// Runs one statement in its own transaction. Deleting a kind and inserting its new rows are
// therefore separate units, unless the caller holds a transaction around them. Positive results of
// the call are folded to 0.
long ClD060Access::Write(const char* text) {
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, text, 0);
  if (r < 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  // A failed commit is rolled back as well, and the commit's error is what the caller gets.
  if ((r = ClDataAcr::CommitTrans(16)) < 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  return 0;
}

// An unknown code is not an error: the result is 0, *count is 0 and *shainId keeps its old value,
// so callers must test the count first.
long ClD060Access::GetCmprtInfo(const char* code, long kind, long* count, long* shainId) {
  if (!code || !count || !shainId) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D060_GetCmprtInfo(%ld, %s)}", kind, Lit(code).GetString());
  int32_t id = 0;
  long r = ReadFirst(text, kIdBind, 1, 4, &id, count);
  if (r == 0 && *count) *shainId = id;
  return r;
}

// Same contract as GetCmprtInfo, for codes that are stored in two parts.
long ClD060Access::GetCmprtInfo2(const char* part1, const char* part2, long kind, long* count, long* shainId) {
  if (!part1 || !part2 || !count || !shainId) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D060_GetCmprtInfo2(%ld, %s, %s)}", kind, Lit(part1).GetString(), Lit(part2).GetString());
  int32_t id = 0;
  long r = ReadFirst(text, kIdBind, 1, 4, &id, count);
  if (r == 0 && *count) *shainId = id;
  return r;
}

// Passes no row buffer, since only the count is wanted.
long ClD060Access::GetGcalt(const char* date, long* count) {
  if (!date || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D060_GetGcalt(%s)}", Lit(date).GetString());
  return ReadFirst(text, kIdBind, 1, 4, nullptr, count);
}

// The caller's name buffer must hold all of row.Name, because the full array is copied and not
// just the text. Without a row, outId, name and groupId stay untouched.
long ClD060Access::GetShedtInfo(long shainId, long* outId, char* name, long* groupId, long* count) {
  if (!outId || !name || !groupId || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D060_GetShedtInfo(%ld)}", shainId);
  StD060SHEDTINFO row{};
  long r = ReadFirst(text, kShainBind, 3, sizeof row, &row, count);
  if (r == 0 && *count) {
    *outId = row.ShainID;
    *groupId = row.WorkGroupID;
    std::memcpy(name, row.Name, sizeof row.Name);
  }
  return r;
}

// Opens the employee cursor that GetShainData reads from. A second call drops the earlier cursor,
// so two listings cannot be walked at the same time.
long ClD060Access::GetAllShain(long* count) {
  if (!count) return -10007;
  *count = 0;
  delete m_shain;
  m_shain = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_shain) return -10000;
  long r = m_shain->CreateRecordset(1, "{call kqel_sp_D060_GetAllShain}", const_cast<ZAMBINDINFO*>(kShainBind), 3, 24,
                                    count);
  // An empty list also closes the cursor. The result is then 0 with *count 0, and GetShainData
  // would answer -10008.
  if (r < 0 || *count == 0) {
    delete m_shain;
    m_shain = nullptr;
  }
  return r < 0 ? r : 0;
}

// Needs a successful GetAllShain before it; index runs from 0 to its count less one. A failed read
// discards the cursor, so later calls give -10008 until the list is opened again.
long ClD060Access::GetShainData(StD060SHEDTINFO* row, long index) {
  if (!row) return -10007;
  if (!m_shain) return -10008;
  long r = m_shain->GetCacheData(sizeof *row, reinterpret_cast<char*>(row), index);
  if (r < 0) {
    delete m_shain;
    m_shain = nullptr;
    return r;
  }
  return 0;
}

long ClD060Access::DeleteCMPRT(long kind) {
  CString text;
  text.Format("{call kqel_sp_D060_DeleteCMPRT(%ld)}", kind);
  return Write(text);
}

// Kind 3 stores the whole code, the other kinds store the two parts. All three texts must be
// non-null even though only those of the kind are used, so pass an empty string for the rest.
long ClD060Access::InsertCMPRT(long kind, long shainId, const char* code, const char* part1, const char* part2) {
  if (!code || !part1 || !part2) return -10007;
  CString text;
  if (kind == 3)
    text.Format("{call kqel_sp_D060_InsertCMPRT(%ld, %ld, %s)}", kind, shainId, Lit(code).GetString());
  else
    text.Format("{call kqel_sp_D060_InsertCMPRT2(%ld, %ld, %s, %s)}", kind, shainId, Lit(part1).GetString(),
                Lit(part2).GetString());
  return Write(text);
}

// The row serves as key and as result: it is cleared, given employee and date, and handed to the
// table accessor. The accessor's non-negative result becomes the count.
long ClD060Access::SearchSkinInfo(long shainId, const char* date, long* count, StSKININFO* row) {
  if (!date || !count || !row) return -10007;
  *count = 0;
  std::memset(row, 0, sizeof *row);
  row->ShainID = static_cast<int32_t>(shainId);
  row->KinYMD = wp::YmdToDate(d060::YmdOf(date));
  long r = ClTblAcr::Instance()->SearchSkinInfo(row);
  if (r < 0) return r;
  *count = r;
  return 0;
}

// Here a missing row is reported as -10102, unlike the count-based lookups above. The import
// relies on that id to tell "no standard" from a real failure. stdName needs 21 bytes.
long ClD060Access::GetGcaltInfo(long groupId, const char* date, long* stdId, char* stdName) {
  if (!date || !stdId || !stdName) return -10007;
  CString text;
  text.Format("{call kqel_sp_D060_GetGcaltInfo(%ld, %s)}", groupId, Lit(date).GetString());
  StdRow row{};
  long n = 0;
  long r = ReadFirst(text, kStdBind, 2, sizeof row, &row, &n);
  if (r < 0) return r;
  if (n == 0) return -10102;
  *stdId = row.id;
  std::memcpy(stdName, row.name, sizeof row.name);
  return 0;
}

// Overwrites the key columns in the caller's row; the other columns must be filled beforehand.
long ClD060Access::InsertSkinInfo(long shainId, const char* date, StSKININFO* row) {
  if (!date || !row) return -10007;
  row->ShainID = static_cast<int32_t>(shainId);
  row->KinYMD = wp::YmdToDate(d060::YmdOf(date));
  return ClTblAcr::Instance()->InsertSkinInfo(row, 1);
}

// Reads the stored row, replaces only the columns the import supplies and writes it back, so the
// stored reason and other columns survive. If the row does not exist, nothing is written and the
// result is 0.
long ClD060Access::UpdateSkinInfo(long shainId, const char* date, const StSKININFO* row, long dateKind, long format,
                                  long recalc) {
  if (!date || !row) return -10007;
  StSKININFO old{};
  long n = 0;
  if (long r = SearchSkinInfo(shainId, date, &n, &old); r < 0) return r;
  if (n == 0) return 0;
  old.StdID = row->StdID;
  std::memcpy(old.StdName, row->StdName, sizeof old.StdName);
  old.GotoTime = row->GotoTime;
  old.LeaveTime = row->LeaveTime;
  // The block copy depends on StSKININFO keeping GotoTime first and OverworkOutTime last among its
  // time columns. With dateKind 0 and recalc 0 the stored calculated times stay. Format 7 then
  // still replaces the two out times, because its records carry them directly.
  if (dateKind != 0 || recalc == 1) {
    // Every time column from clock-in to the time out during overtime.
    std::memcpy(&old.GotoTime, &row->GotoTime,
                offsetof(StSKININFO, OverworkOutTime) + sizeof old.OverworkOutTime - offsetof(StSKININFO, GotoTime));
  } else if (format == 7) {
    old.DutyOutTime = row->DutyOutTime;
    old.OverworkOutTime = row->OverworkOutTime;
  }
  return ClTblAcr::Instance()->UpdateSkinInfo(&old, 1);
}

// Leaves *closeDay alone when the group has no row, so the caller's preset acts as the default.
long ClD060Access::GetTimeSimebi(long groupId, long* closeDay) {
  if (!closeDay) return -10007;
  CString text;
  text.Format("{call kqel_sp_D060_GetTimeSimebi(%ld)}", groupId);
  int32_t v = 0;
  long n = 0;
  long r = ReadFirst(text, kIdBind, 1, 4, &v, &n);
  if (r == 0 && n > 0) *closeDay = v;
  return r;
}

namespace {
// Reads a whole result into one movable block that the caller must release with GlobalFree. Both
// outputs are set only on success; after an error they are null and 0.
long ReadBlock(const dacr::TableDef& t, const char* text, HGLOBAL* block, long* count) {
  *block = nullptr;
  *count = 0;
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &rows);
  if (r < 0) return r;
  // Room for at least one record is requested, because a movable block of zero bytes cannot be
  // locked. An empty result therefore gives a non-null block with a count of 0.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(rows > 0 ? rows : 1) * t.recordSize);
  char* p = h ? static_cast<char*>(GlobalLock(h)) : nullptr;
  if (!p) {
    if (h) GlobalFree(h);
    return -10000;
  }
  r = rows > 0 ? acr.GetRecordData(static_cast<long>(t.recordSize), p, rows) : 0;
  GlobalUnlock(h);
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *block = h;
  *count = rows;
  return 0;
}
}  // namespace

// first and last are day numbers such as 20100401, both turned into date text by Slash. The caller
// owns the returned block.
long ClD060Access::GetSkinInfo(long shainId, long first, long last, HGLOBAL* block, long* count) {
  if (!block || !count) return -10007;
  CString text;
  text.Format("{call kqel_sp_D060_GetSkinInfo(%ld, '%s', '%s')}", shainId, d060::Slash(first).c_str(),
              d060::Slash(last).c_str());
  return ReadBlock(dacr::TableOf<StSKININFO>(), text, block, count);
}

// Only tells whether the month row exists; the row that was read is dropped.
long ClD060Access::SearchSkntInfo(long shainId, long ym, long* count) {
  if (!count) return -10007;
  *count = 0;
  StSKNTINFO row{};
  row.ShainID = static_cast<int32_t>(shainId);
  row.KinYM = static_cast<int32_t>(ym);
  long r = ClTblAcr::Instance()->SearchSkntInfo(&row);
  if (r < 0) return r;
  *count = r;
  return 0;
}

// Stamps the period's first and last day into the caller's row before storing it.
long ClD060Access::InsertSkntInfo(StSKNTINFO* row, long first, long last) {
  if (!row) return -10007;
  row->SumStartYMD = wp::YmdToDate(first);
  row->SumEndYMD = wp::YmdToDate(last);
  return ClTblAcr::Instance()->InsertSkntInfo(row, 1);
}

long ClD060Access::UpdateSkntInfo(StSKNTINFO* row, long first, long last) {
  if (!row) return -10007;
  row->SumStartYMD = wp::YmdToDate(first);
  row->SumEndYMD = wp::YmdToDate(last);
  return ClTblAcr::Instance()->UpdateSkntInfo(row, 1);
}

// Looks the standard up by employee, where GetGcaltInfo does so by work group. The -10102 answer
// and the 21-byte name buffer are the same, which lets callers try one after the other.
long ClD060Access::GetSduttInfo(long shainId, const char* date, long* stdId, char* stdName) {
  if (!date || !stdId || !stdName) return -10007;
  CString text;
  text.Format("{call kqel_sp_D060_GetSduttInfo(%ld, %s)}", shainId, Lit(date).GetString());
  StdRow row{};
  long n = 0;
  long r = ReadFirst(text, kStdBind, 2, sizeof row, &row, &n);
  if (r < 0) return r;
  if (n == 0) return -10102;
  *stdId = row.id;
  std::memcpy(stdName, row.name, sizeof row.name);
  return 0;
}

long ClD060Access::GetGroupInfo(HGLOBAL* block, long* count) {
  if (!block || !count) return -10007;
  return ReadBlock(dacr::TableOf<StSGRPINFO>(), "{call kqel_sp_D060_GetGroupInfo}", block, count);
}
