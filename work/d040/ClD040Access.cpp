// The duty schedule's reads and writes. Statements are call escapes of the
// kqel_sp_D040_ procedures; a text argument goes as a literal with its
// quotes doubled and the call parser binds it, so no text becomes SQL.
#include "d040/ClD040Access.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClSqlValue.h"
#include "D040Types.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "common/WorkQuery.h"
#include "d040/D040Cells.h"
#include "d040/procs/D040Procs.h"
#include "common/WorkDates.h"
#include "common/StaffListArgs.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

// Each entry is offset, type and length, packed without gaps: the name at 12 with 31 bytes ends at
// 43, where the date starts. The last field ends at 113, so StD040STAFF must have exactly this
// byte layout.
const ZAMBINDINFO kD040StaffBind[] = {{0, DBTYPE_I4, 4},   {4, DBTYPE_I4, 4},    {8, DBTYPE_I4, 4},
                                      {12, DBTYPE_STR, 31}, {43, DBTYPE_DATE, 8}, {51, DBTYPE_STR, 31},
                                      {82, DBTYPE_STR, 31}};
const ZAMBINDINFO kD040GroupBind[] = {{0, DBTYPE_I4, 4}};

using workquery::DateArg;

}  // namespace

// Registration comes first because the methods reach the database by calling these procedures by
// name.
ClD040Access::ClD040Access() { D040RegisterProcedures(); }

// Both recordsets belong to this object; either may still be null when its list was not opened.
ClD040Access::~ClD040Access() {
  delete m_staff;
  delete m_calendar;
}

// The transaction calls are static so that a caller such as ClD040FuncDlg::CopyTo can bracket
// several updates without holding an access object.
long ClD040Access::BeginTrans() { return ClDataAcr::BeginTrans(16); }
long ClD040Access::CommitTrans() { return ClDataAcr::CommitTrans(16); }
long ClD040Access::RollbackTrans() { return ClDataAcr::RollbackTrans(16); }

// The text is recorded before the call is sent, so LastCall shows it even if the statement fails.
// The slot receives the recordset that stays open for reading by index.
long ClD040Access::Keep(ClDataAcr** slot, long kind, long hint, const CString& text, const void* bind, int columns,
                        long* count) {
  m_last = text;
  return workquery::Keep(slot, kind, hint, text, bind, columns, count);
}

// For reads that need no open recordset afterwards. Callers that want just the count pass a null
// row.
long ClD040Access::Once(const CString& text, const void* bind, int columns, long size, void* row, long* count) {
  m_last = text;
  return workquery::First(text, bind, columns, size, row, count);
}

long ClD040Access::ListArgs(const StD040FINDINFO* find, bool partTime, CString* args) {
  return StaffListArgs(*find, partTime, args);
}

// The order number selects the procedure, so 2 calls kqel_sp_D040_GetStaffList_SortCode_2. When
// the list is empty, NoGroupOnly is asked with the same arguments and its answer becomes the
// result, so an empty list may return a message id.
long ClD040Access::GetStaffList(const StD040FINDINFO* find, long order, long* count) {
  static const char* const kOrder[] = {"SortBumon", "SortGroup", "SortCode", "SortName"};
  if (!find || !count) return -10007;
  // Must come before kOrder is indexed.
  if (order < 0 || order > 3) return -10007;
  *count = 0;
  CString args;
  if (long r = ListArgs(find, true, &args)) return r;
  CString text;
  text.Format("{call kqel_sp_D040_GetStaffList_%s_2(%s)}", kOrder[order], args.GetString());
  long r = Keep(&m_staff, 3, 30, text, kD040StaffBind, 7, count);
  return r == 0 && *count == 0 ? workquery::NoGroupOnly("kqel_sp_D040_GetStaffList_NoGroup", args) : r;
}

// Needs a list opened by GetStaffList; without one the result is -10008. Positive results of the
// cache read are reduced to 0, so callers can treat any nonzero value as an error.
long ClD040Access::GetStaffRow(StD040STAFF* row, long index) {
  if (!m_staff) return -10008;
  if (!row) return -10007;
  long r = m_staff->GetCacheData(sizeof *row, reinterpret_cast<char*>(row), index);
  return r < 0 ? r : 0;
}

// Runs one of the list procedures without keeping its rows. m_staff is untouched, so an open staff
// list remains readable while a different selection is counted.
long ClD040Access::CountStaff(const StD040FINDINFO* find, long* count) {
  if (!find || !count) return -10007;
  *count = 0;
  CString args;
  if (long r = ListArgs(find, true, &args)) return r;
  CString text;
  text.Format("{call kqel_sp_D040_GetStaffList_SortBumon_2(%s)}", args.GetString());
  long r = Once(text, kD040StaffBind, 7, sizeof(StD040STAFF), nullptr, count);
  return r == 0 && *count == 0 ? workquery::NoGroupOnly("kqel_sp_D040_GetStaffList_NoGroup", args) : r;
}

long ClD040Access::GetDutyCount(long shainId, long ymd, long* count) {
  if (!count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D040_GetSDUTT(%ld, %s)}", shainId, DateArg(ymd).GetString());
  const dacr::TableDef& t = dacr::TableOf<StSDUTINFO>();
  return Once(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, nullptr, count);
}

long ClD040Access::GetDutyRow(StSDUTINFO* row, long shainId, long ymd, long* count) {
  if (!row || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D040_GetSDUTT(%ld, %s)}", shainId, DateArg(ymd).GetString());
  const dacr::TableDef& t = dacr::TableOf<StSDUTINFO>();
  return Once(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, row, count);
}

// The outputs are set to null and 0 first and filled in only at the end, so after any failure the
// caller has nothing to free.
long ClD040Access::GetDutyList(HGLOBAL* block, long shainId, long group, long first, long last, long* count) {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D040_GetDutyList(%ld, %ld, %s, %s)}", shainId, group, DateArg(first).GetString(),
              DateArg(last).GetString());
  m_last = text;
  const dacr::TableDef& t = dacr::TableOf<StSDUTINFO>();
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &n);
  if (r < 0) return r;
  // At least one row is allocated, so a count of 0 still gives a valid block. Zero-filling makes
  // that spare row read as empty.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(n > 0 ? n : 1) * t.recordSize);
  if (!h) return -10000;
  if (n > 0) {
    char* p = static_cast<char*>(GlobalLock(h));
    r = p ? acr.GetRecordData(static_cast<long>(t.recordSize), p, n) : -10000;
    GlobalUnlock(h);
    // The block is not yet the caller's, so a failed read has to free it here.
    if (r < 0) {
      GlobalFree(h);
      return r;
    }
  }
  *block = h;
  *count = n;
  return 0;
}

namespace {
// Builds a call with 102 arguments: employee, date, standard id, name, start, end and 96 cells.
// The order is the contract with kqel_sp_D040_UpdateDutyData. The name goes through ClSqlValue
// with its field size, and the date is written as in '2024-03-05'.
CString D040UpdateCall(const StSDUTINFO& row) {
  wp::DateParts p{};
  wp::DateToParts(row.DutyYMD, &p);
  CString text;
  const int32_t shain = row.ShainID, std = row.StdID, start = row.StartTime, end = row.EndTime;
  text.Format("{call kqel_sp_D040_UpdateDutyData(%d, '%04d-%02d-%02d', %d, %s, %d, %d", shain, p.year, p.month, p.day,
              std, CString(ClSqlValue(row.StdName, sizeof row.StdName)).GetString(), start, end);
  char one[16];
  for (int c = 0; c < 96; ++c) {
    std::snprintf(one, sizeof one, ", %d", d040::Cell(row, c));
    text += one;
  }
  text += ")}";
  return text;
}
}  // namespace

long ClD040Access::UpdateDutyRow(const StSDUTINFO* row, int flag) {
  if (!row) return -10007;
  m_last = D040UpdateCall(*row);
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, m_last, flag);
  return r < 0 ? r : 0;
}

// With ownTrans 1 the rows are saved together or not at all. With any other value the caller owns
// the transaction and must roll back on a negative result, because earlier rows may already have
// been written.
long ClD040Access::UpdateDutyList(HGLOBAL block, long count, int ownTrans) {
  if (!block && count > 0) return -10007;
  if (ownTrans == 1)
    if (long r = BeginTrans(); r < 0) return r;
  long r = 0;
  if (count > 0) {
    auto* rows = static_cast<const StSDUTINFO*>(GlobalLock(block));
    if (!rows) r = -10000;
    // Stops at the first row that fails. UpdateDutyRow returns 0 or a negative id, so testing for
    // 0 is enough.
    for (long i = 0; r == 0 && i < count; ++i) r = UpdateDutyRow(&rows[i], 0);
    GlobalUnlock(block);
  }
  if (ownTrans != 1) return r;
  if (r < 0) {
    RollbackTrans();
    return r;
  }
  // A failed commit is rolled back as well. If the rollback fails too, its error is returned in
  // place of the commit's.
  if ((r = CommitTrans()) < 0) {
    long rb = RollbackTrans();
    return rb < 0 ? rb : r;
  }
  return 0;
}

// Collects the groups used by the selected staff and looks for calendar days of each in the year.
// One group with none sets the answer to 0 and ends the search. If the selection uses no group,
// the answer stays 1.
long ClD040Access::CheckGroupCalendars(const StD040FINDINFO* find, long year, long* allPresent) {
  if (!find || !allPresent) return -10007;
  *allPresent = 1;
  CString args;
  if (long r = ListArgs(find, false, &args)) return r;
  CString text;
  text.Format("{call kqel_sp_D040_GetUseGroupID(%s)}", args.GetString());
  m_last = text;
  ClDataAcr groups;
  long n = 0;
  long r = groups.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(kD040GroupBind), 1, 8, &n);
  if (r < 0) return r;
  const dacr::TableDef& t = dacr::TableOf<StGCALINFO>();
  for (long i = 0; i < n; ++i) {
    int32_t group = 0;
    if ((r = groups.GetCacheData(4, reinterpret_cast<char*>(&group), i)) < 0) return r;
    CString cal;
    // The bounds are built as yyyymmdd numbers: 2024 gives 20240101 and 20241231. A single day in
    // that span is enough; completeness of the year is not tested.
    cal.Format("{call kqel_sp_D040_GetCalendarList(%d, %s, %s)}", group, DateArg(year * 10000 + 101).GetString(),
               DateArg(year * 10000 + 1231).GetString());
    long days = 0;
    if ((r = Once(cal, t.bind, static_cast<int>(t.columnCount), t.recordSize, nullptr, &days)) < 0) return r;
    if (days == 0) {
      *allPresent = 0;
      return 0;
    }
  }
  return 0;
}

// Opens the list in m_calendar, apart from the staff list, so both can be read by index at the
// same time.
long ClD040Access::GetCalendarList(long group, long first, long last, long* count) {
  if (!count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D040_GetCalendarList(%ld, %s, %s)}", group, DateArg(first).GetString(),
              DateArg(last).GetString());
  const dacr::TableDef& t = dacr::TableOf<StGCALINFO>();
  return Keep(&m_calendar, 2, 40, text, t.bind, static_cast<int>(t.columnCount), count);
}

long ClD040Access::GetCalendarRow(StGCALINFO* row, long index) {
  if (!m_calendar) return -10008;
  if (!row) return -10007;
  long r = m_calendar->GetCacheData(sizeof *row, reinterpret_cast<char*>(row), index);
  return r < 0 ? r : 0;
}

// Resetting the pointer makes GetCalendarRow answer -10008 from here on and keeps the destructor
// from deleting the recordset twice.
long ClD040Access::ReleaseCalendar() {
  delete m_calendar;
  m_calendar = nullptr;
  return 0;
}

long ClD040Access::GetSpecificDate(long group, long ymd, StSGSDINFO* row, long* count) {
  if (!row || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D040_GetSGSDT(%ld, %s)}", group, DateArg(ymd).GetString());
  const dacr::TableDef& t = dacr::TableOf<StSGSDINFO>();
  return Once(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, row, count);
}

long ClD040Access::GetWeekStandards(long group, long year, StSGSWINFO* row, long* count) {
  if (!row || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D040_GetSGSWT(%ld, %ld)}", group, year);
  const dacr::TableDef& t = dacr::TableOf<StSGSWINFO>();
  return Once(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, row, count);
}
