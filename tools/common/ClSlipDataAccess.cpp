// The slip print-data reader: procedure calls of the tools module with
// integer keys, rows copied into moveable global blocks.
#include "ClSlipDataAccess.h"

#include <algorithm>
#include <new>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "db/sqltext.h"
#include "LedgerDb.h"
#include "ClDataAcr.h"
#include "SlipNdatRow.h"
#include "TblDef.h"
#include "StITEMJOININFO.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "procs/ToolProcs.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

// Each entry is offset, type and size, packed without gaps: the 31-byte text at 8 ends at 39,
// where the next integer starts, and the row ends at 55. Both staff index searches use it, so
// StSLIPSTAFFIDX must keep this layout.
const ZAMBINDINFO kStaff[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_STR, 31}, {39, DBTYPE_I4, 4},
                              {43, DBTYPE_I4, 4}, {47, DBTYPE_I4, 4}, {51, DBTYPE_I4, 4}};

// Runs a call and copies its rows, `size` bytes apart, into a new moveable block that the caller
// must free with GlobalFree. No rows is a success with a null block and count 0. A negative result
// also leaves null and 0, because the outputs are set only at the end.
long ReadRows(const char* text, const ZAMBINDINFO* bind, unsigned long columns, long size, HGLOBAL* out,
              long* count, long bindBytes = 0) {
  *out = nullptr;
  *count = 0;
  ClDataAcr acr(1, 10);
  long rows = 0;
  // A bindBytes of 0 means eight bytes a column, so the seven columns of kStaff pass 56.
  if (long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(bind), columns, bindBytes ? bindBytes : static_cast<long>(columns) * 8, &rows);
      r < 0)
    return r;
  if (rows <= 0) return 0;
  // Both factors are widened first, so the product isn't formed in long. The zero fill leaves
  // bytes that no column is bound to at zero.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(rows) * static_cast<size_t>(size));
  if (!h) return -10000;
  char* p = static_cast<char*>(GlobalLock(h));
  // The result is tested only after the unlock, so the block is unlocked on both paths before it
  // is freed or handed out.
  const long r = acr.GetRecordData(size, p, rows);
  GlobalUnlock(h);
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *out = h;
  *count = rows;
  return 0;
}

// One table's rows of a run, by employee, and where each employee's rows start.
template <class R>
struct SlipRunRows {
  // Employee() reads the four bytes after the month, which is right only while the month fills the
  // first four.
  static_assert(offsetof(R, PayYM) == 0 && sizeof(R::PayYM) == 4, "the month leads the record");
  std::vector<R> rows;
  // With rows for employees 5, 5 and 8 this holds (5, 0) and (8, 2). An employee's rows end where
  // the next entry starts, or at the end of `rows`.
  std::vector<std::pair<int32_t, size_t>> starts;  // (employee, first row), by employee

  // Reads one table for a range of employees. The procedure must return its rows ordered by
  // employee, since Hand searches `starts` by halving. `starts` is only appended to, so Read is
  // meant for a fresh object, once.
  long Read(const char* procedure, long payYM, long first, long last) {
    char text[160];
    std::snprintf(text, sizeof text, "{call %s(%d, %d, %d)}", procedure, static_cast<int>(payYM),
                  static_cast<int>(first), static_cast<int>(last));
    const dacr::TableDef& t = dacr::TableOf<R>();
    ClDataAcr acr(1, 10);
    long n = 0;
    if (long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount,
                                     static_cast<long>(t.columnCount) * 8, &n);
        r < 0)
      return r;
    if (n <= 0) return 0;
    rows.assign(static_cast<size_t>(n), R{});
    if (long r = acr.GetRecordData(sizeof(R), reinterpret_cast<char*>(rows.data()), n); r < 0) return r;
    // A new entry starts whenever the employee differs from the last one entered; further rows of
    // the same employee add nothing.
    for (size_t i = 0; i < rows.size(); ++i)
      if (starts.empty() || starts.back().first != Employee(rows[i])) starts.emplace_back(Employee(rows[i]), i);
    return 0;
  }
  static int32_t Employee(const R& r) {
    int32_t e = 0;
    // A byte copy works for each record type without naming its employee field or relying on
    // alignment.
    std::memcpy(&e, reinterpret_cast<const char*>(&r) + 4, 4);  // every table's employee follows the month
    return e;
  }
  // The employee's rows in a new block (none: no block, count 0).
  long Hand(long employee, HGLOBAL* out, long* count) const {
    *out = nullptr;
    *count = 0;
    // Index 0 is the smallest possible, so the search can't step past the employee's own entry.
    // With (5, 0) and (8, 2), both 6 and 8 land on the second entry; the test below turns 6 away.
    const auto at = std::lower_bound(starts.begin(), starts.end(), std::make_pair(static_cast<int32_t>(employee), size_t{0}));
    if (at == starts.end() || at->first != employee) return 0;
    // For employee 8 in that example, the last entry, the end is the row count 3, so n is 3 - 2 =
    // 1.
    const size_t end = at + 1 == starts.end() ? rows.size() : (at + 1)->second, n = end - at->second;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n * sizeof(R));
    if (!h) return -10000;
    // The caller gets its own copy, which stays valid after the run is dropped.
    std::memcpy(GlobalLock(h), &rows[at->second], n * sizeof(R));
    GlobalUnlock(h);
    *out = h;
    *count = static_cast<long>(n);
    return 0;
  }
};

}  // namespace

// The kept rows of a month's run.
class ClSlipMonthRun {
 public:
  // The month and the employee range the run was read for; both ends of the range are included.
  long payYM = 0, first = 0, last = 0;
  SlipRunRows<StPHEDINFO> head;
  // Pay and deductions share a record type and differ only in the procedure that fills them.
  SlipRunRows<StPSKJINFO> pay, deduction;
  SlipRunRows<StPKININFO> attendance;
  SlipRunRows<StPBNKINFO> bank;
  // True for any employee in the range, even one without rows. Such an employee is answered from
  // the run as having none, without another call.
  bool Holds(long employee, long ym) const { return ym == payYM && employee >= first && employee <= last; }
};

namespace {

// The reads of a month: from the run when it holds the employee, else alone.
template <class R>
long SlipMonthRows(char* sql, size_t size, const char* procedure, HGLOBAL* out, long employee, long payYM,
                   long* count, const ClSlipMonthRun* run, SlipRunRows<R> ClSlipMonthRun::*kept) {
  // Tested before the run is looked at, because Hand writes through both pointers unchecked.
  if (!out || !count) return -10007;
  // `kept` picks the table within the run, so one template serves the five reads. On this path
  // `sql` keeps its earlier text.
  if (run && run->Holds(employee, payYM)) return (run->*kept).Hand(employee, out, count);
  // The procedure takes the month first and then the employee, the reverse of this function's
  // parameters.
  std::snprintf(sql, size, "{call %s(%d, %d)}", procedure, static_cast<int>(payYM), static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<R>();
  return ReadRows(sql, t.bind, t.columnCount, sizeof(R), out, count);
}

}  // namespace

// The reads below call procedures by name, so these are registered before any read can run.
ClSlipDataAccess::ClSlipDataAccess() { ToolRegisterProcedures(); }
ClSlipDataAccess::~ClSlipDataAccess() {
  // The list block is the one block this object keeps for itself; blocks handed out through the
  // other reads belong to their callers.
  if (m_hNdat) GlobalFree(m_hNdat);
}

long ClSlipDataAccess::FindS020PrintStaffIdx1(HGLOBAL* out, long group, long payYM, int listFlag, long* count) {
  if (!out || !count) return -10007;
  // A nonzero listFlag picks the procedure ending in Idx2, zero the one ending in Idx1.
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_FindPrintStaffIdx%d(%d, %d)}", listFlag ? 2 : 1,
                static_cast<int>(group), static_cast<int>(payYM));
  return ReadRows(m_szSQL, kStaff, 7, sizeof(StSLIPSTAFFIDX), out, count);
}

// Gives only the number of matching rows. The columns are bound because CreateRecordset takes a
// binding, but no record is fetched.
long ClSlipDataAccess::FindA080OttoYNStaff(int year, int employee, long* count) {
  if (!count) return -10007;
  *count = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_FindOttoYNStaff( %d, %d )}", year, employee);
  static const ZAMBINDINFO kRow[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}};
  ClDataAcr acr(1, 1);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(kRow), 3, 3 * 8, &rows); r < 0) return r;
  *count = rows;
  return 0;
}

// Unlike the four reads after it, this one hands out a block on success even when there is no row:
// a zero-filled StPHEDINFO, with count still 0. Callers tell a real header from a blank one by the
// count, and free the block either way.
long ClSlipDataAccess::ReadS020PhedInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  if (long r = SlipMonthRows(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPhedInfo", out, employee, payYM, count,
                             m_run.get(), &ClSlipMonthRun::head))
    return r;
  if (*out) return 0;
  *out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StPHEDINFO));
  // Reached only when the read succeeded without rows, so a null block here means the allocation
  // failed.
  return *out ? 0 : -10000;
}

// An employee without pay rows gives success, a null block and count 0, so the block must be
// tested before it is locked.
long ClSlipDataAccess::ReadS020PShikyuInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  return SlipMonthRows(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPShikyuInfo", out, employee, payYM, count,
                       m_run.get(), &ClSlipMonthRun::pay);
}
// Same record type as the pay rows, but from the run's `deduction` table.
long ClSlipDataAccess::ReadS020PKoujyoInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  return SlipMonthRows(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPKoujyoInfo", out, employee, payYM, count,
                       m_run.get(), &ClSlipMonthRun::deduction);
}
long ClSlipDataAccess::ReadS020PkinInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  return SlipMonthRows(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPkinInfo", out, employee, payYM, count,
                       m_run.get(), &ClSlipMonthRun::attendance);
}
long ClSlipDataAccess::ReadS020PbnkInfo(HGLOBAL* out, long employee, long payYM, long* count) {
  return SlipMonthRows(m_szSQL, sizeof m_szSQL, "kwen_sp_S020_ReadPbnkInfo", out, employee, payYM, count,
                       m_run.get(), &ClSlipMonthRun::bank);
}

// Reads the five tables of a month for employees first to last, so the single reads need no call
// per employee. The run is built aside and kept only when all five reads succeed; one table
// missing would otherwise look like employees without rows.
long ClSlipDataAccess::ReadS020MonthRun(long payYM, long first, long last) {
  // The old run goes first, so after a failure none is held and the single reads call their own
  // procedures again.
  m_run.reset();
  auto run = std::make_unique<ClSlipMonthRun>();
  run->payYM = payYM, run->first = first, run->last = last;
  // The vectors in Read can throw when a month is large; callers get the same -10000 as for a
  // failed block.
  try {
    if (long r = run->head.Read("kwen_sp_S020_ReadPhedRun", payYM, first, last); r < 0) return r;
    if (long r = run->pay.Read("kwen_sp_S020_ReadPShikyuRun", payYM, first, last); r < 0) return r;
    if (long r = run->deduction.Read("kwen_sp_S020_ReadPKoujyoRun", payYM, first, last); r < 0) return r;
    if (long r = run->attendance.Read("kwen_sp_S020_ReadPkinRun", payYM, first, last); r < 0) return r;
    if (long r = run->bank.Read("kwen_sp_S020_ReadPbnkRun", payYM, first, last); r < 0) return r;
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  m_run = std::move(run);
  return 0;
}

// The run is a snapshot: rows changed in the database after it was read show up only once it is
// dropped or read again.
void ClSlipDataAccess::DropS020MonthRun() { m_run.reset(); }

// Tells whether the month reads for this employee would be served from memory; false when no run
// is held.
bool ClSlipDataAccess::HoldsS020Month(long employee, long payYM) const { return m_run && m_run->Holds(employee, payYM); }

// Copies one layout into the caller's record. It is cleared first, so a name that isn't found
// leaves a zeroed record, count 0 and result 0.
long ClSlipDataAccess::ReadS020MeisaiLayout(StMLAYINFO* out, long group, const char* name, long* count) {
  if (!out || !count || !name) return -10007;
  *out = StMLAYINFO{};
  // A quote in the name is doubled: the call's text value stays one value.
  const std::string quoted = wpdb::SqlQuoted(name);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadMeisaiLayout(%d, '%s')}", static_cast<int>(group),
                quoted.c_str());
  const dacr::TableDef& t = dacr::TableOf<StMLAYINFO>();
  HGLOBAL h = nullptr;
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StMLAYINFO), &h, count)) return r;
  if (h) {
    // Copies the first row only, while count still reports how many were found.
    std::memcpy(out, GlobalLock(h), sizeof *out);
    GlobalUnlock(h);
    GlobalFree(h);
  }
  return 0;
}

// Takes no month, so the kept run plays no part and each call goes to the database.
long ClSlipDataAccess::ReadS020StanInfo(HGLOBAL* out, long employee, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadStanInfo(%d)}", static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<StSSKJINFO>();
  return ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StSSKJINFO), out, count);
}

namespace {

// A round's rows of a bonus table by (round, employee).
template <class R>
long SlipRoundRows(char* sql, size_t size, const char* procedure, HGLOBAL* out, long employee, long bonusKey,
                   long* count) {
  // The five-digit codes are shared across the class: -10007 for a missing argument, -10000 for a
  // failed allocation.
  if (!out || !count) return -10007;
  // `procedure` is only the end of the name: "ReadBhedInfo" with round 3 and employee 12 gives
  // "{call kwen_sp_R020_ReadBhedInfo(3, 12)}".
  std::snprintf(sql, size, "{call kwen_sp_R020_%s(%d, %d)}", procedure, static_cast<int>(bonusKey),
                static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<R>();
  // Passes the table's own binding size instead of ReadRows' eight bytes a column.
  return ReadRows(sql, t.bind, t.columnCount, sizeof(R), out, count, t.BindBytes());
}

}  // namespace

long ClSlipDataAccess::FindR020PrintStaffIdx(HGLOBAL* out, long bonusKey, DATE payDate, int listFlag, long* count) {
  if (!out || !count) return -10007;
  wp::DateParts d{};
  // A date that can't be converted is sent as blank parts, not as whatever the failed conversion
  // left behind.
  if (!wp::DateToParts(payDate, &d)) d = wp::DateParts{};
  // The date goes in as quoted text padded with zeros, such as '2024/07/05'. A nonzero listFlag
  // picks Idx4, zero Idx3; the rows have the same layout as the monthly index.
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_FindPrintStaffIdx%d(%d, '%04d/%02d/%02d')}",
                listFlag ? 4 : 3, static_cast<int>(bonusKey), d.year, d.month, d.day);
  return ReadRows(m_szSQL, kStaff, 7, sizeof(StSLIPSTAFFIDX), out, count);
}

// Follows the monthly header: without a row the caller still gets a zero-filled block to free,
// with count 0.
long ClSlipDataAccess::ReadBhedInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  if (long r = SlipRoundRows<StBHEDINFO>(m_szSQL, sizeof m_szSQL, "ReadBhedInfo", out, employee, bonusKey, count))
    return r;
  if (*out) return 0;
  *out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StBHEDINFO));
  return *out ? 0 : -10000;
}
long ClSlipDataAccess::ReadR020BShikyuInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  return SlipRoundRows<StBSKJINFO>(m_szSQL, sizeof m_szSQL, "ReadBShikyuInfo", out, employee, bonusKey, count);
}
// Shares StBSKJINFO with the bonus pay rows; only the procedure differs.
long ClSlipDataAccess::ReadR020BKoujyoInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  return SlipRoundRows<StBSKJINFO>(m_szSQL, sizeof m_szSQL, "ReadBKoujyoInfo", out, employee, bonusKey, count);
}
long ClSlipDataAccess::ReadR020BkinInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  // ledgerdb takes the round before the employee, so the two arguments change places here. m_szSQL
  // isn't written.
  return ledgerdb::ReadBkinInfo(out, bonusKey, employee, count);
}
long ClSlipDataAccess::ReadR020BcntInfo(StBCNTINFO* rec, long* count) { return ledgerdb::ReadBcntInfo(rec, count); }
long ClSlipDataAccess::ReadR020BbnkInfo(HGLOBAL* out, long employee, long bonusKey, long* count) {
  return SlipRoundRows<StBBNKINFO>(m_szSQL, sizeof m_szSQL, "ReadBbnkInfo", out, employee, bonusKey, count);
}

long ClSlipDataAccess::ReadR020StanInfo(HGLOBAL* out, long employee, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadStanInfo(%d)}", static_cast<int>(employee));
  const dacr::TableDef& t = dacr::TableOf<StSSKJINFO>();
  return ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StSSKJINFO), out, count, t.BindBytes());
}

// The bonus layout is looked up by name alone, without the group the monthly one needs. Here too a
// missing name leaves a zeroed record and count 0.
long ClSlipDataAccess::ReadR020MeisaiLayout(StMLAYINFO* out, const char* name, long* count) {
  if (!out || !count || !name) return -10007;
  *out = StMLAYINFO{};
  const std::string quoted = wpdb::SqlQuoted(name);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadMeisaiLayout('%s')}", quoted.c_str());
  const dacr::TableDef& t = dacr::TableOf<StMLAYINFO>();
  HGLOBAL h = nullptr;
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StMLAYINFO), &h, count, t.BindBytes())) return r;
  if (h) {
    std::memcpy(out, GlobalLock(h), sizeof *out);
    GlobalUnlock(h);
    GlobalFree(h);
  }
  return 0;
}

// The rows join more than one table's columns, so the binding comes from ItemJoinBind and not from
// a TableDef.
long ClSlipDataAccess::ReadR020ItemSystemInfo(HGLOBAL* out, long kind, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_ReadItemSystemInfo(%d)}", static_cast<int>(kind));
  return ReadRows(m_szSQL, dacr::ItemJoinBind(), dacr::kItemJoinColumns, sizeof(StITEMJOININFO), out, count);
}

// `item` may be null when only the count matters. With no row found it keeps what it held, so
// callers go by count.
long ClSlipDataAccess::SearchI020_ITEMT(long dayKind, StITEMINFO* item, long* count) {
  if (!count) return -10007;
  *count = 0;
  // Day kinds 13 to 15 search with 4, all others with 6: dayKind 14 makes the arguments 1, 1, 2,
  // 4, 14.
  const int kind = dayKind >= 13 && dayKind <= 15 ? 4 : 6;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_I020_Search_ITEMT( %d, %d, %d, %d, %d )}", 1, 1, 2, kind,
                static_cast<int>(dayKind));
  const dacr::TableDef& t = dacr::TableOf<StITEMINFO>();
  HGLOBAL h = nullptr;
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StITEMINFO), &h, count, t.BindBytes())) return r;
  if (h && item) std::memcpy(item, GlobalLock(h), sizeof *item), GlobalUnlock(h);
  // Separate from the copy, so the block is freed also when no `item` was given.
  if (h) GlobalFree(h);
  return 0;
}

// An existence test: the rows are read only to be counted, and the block is freed at once.
long ClSlipDataAccess::SearchI020_GITMT(long group, const char* code, long* count) {
  if (!code || !count) return -10007;
  *count = 0;
  const std::string quoted = wpdb::SqlQuoted(code);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_I020_Search_GITMT( %d, '%s' )}", static_cast<int>(group),
                quoted.c_str());
  const dacr::TableDef& t = dacr::TableOf<StGITMINFO>();
  HGLOBAL h = nullptr;
  if (long r = ReadRows(m_szSQL, t.bind, t.columnCount, sizeof(StGITMINFO), &h, count, t.BindBytes())) return r;
  if (h) GlobalFree(h);
  return 0;
}

namespace {

// The list row's binding, from its column list; the spare columns are
// 32-bit integers.
const ZAMBINDINFO* SlipNdatBind() {
  // Built on the first call and then kept for the life of the program, so the returned pointer
  // stays valid.
  static const std::vector<ZAMBINDINFO> bind = [] {
    std::vector<ZAMBINDINFO> b;
    uint16_t at = 0;
    // Each column starts where the one before it ended. A 4-byte integer followed by a 31-byte
    // text puts the next column at 35, so StSLIPNDATROW must be packed the same way.
    auto add = [&](uint16_t type, uint32_t size) {
      b.push_back({at, type, size});
      at = static_cast<uint16_t>(at + size);
    };
// Takes just the type and size of each listed column; the order of the list fixes the offsets.
#define WM_SLIP_NDAT_BIND(t, f, n, sql) add(DBTYPE_##t, n);
    WM_SLIP_NDAT_COLUMNS(WM_SLIP_NDAT_BIND)
#undef WM_SLIP_NDAT_BIND
    while (b.size() < kSlipNdatColumns) add(DBTYPE_I4, 4);
    return b;
  }();
  // `at` is a uint16_t and would wrap round in a larger row, binding columns over earlier ones.
  static_assert(sizeof(StSLIPNDATROW) < 65536, "offsets in 16 bits");
  return bind.data();
}

}  // namespace

// Reads a year's list into the block this object keeps, for GetCacheRecord to hand out row by row.
// One list is held at a time, and opening another discards it.
long ClSlipDataAccess::OpenNdatList(long year, long selection, long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  if (m_hNdat) GlobalFree(m_hNdat);
  // Cleared along with the count, so a later failure can't leave the destructor a block that was
  // already freed.
  m_hNdat = nullptr;
  m_lNdat = 0;
  const int y = static_cast<int>(year);
  // Selections 0, 1 and 3 need only the year. Any other value takes the last branch, the one that
  // uses `from` and `to`.
  if (selection == 0) std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_GetAllNdatDataN(%d)}", y);
  else if (selection == 1) std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_GetAllNdatTyutoDataN(%d)}", y);
  else if (selection == 3) std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_GetAllNdatZaishokuDataN(%d)}", y);
  else
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_A080_GetAllNdatTaishokuDataN(%d, '%ld', '%ld')}", y, from, to);
  // ReadRows resets the block and count before it starts, so after a failure the object holds an
  // empty list.
  if (long r = ReadRows(m_szSQL, SlipNdatBind(), kSlipNdatColumns, sizeof(StSLIPNDATROW), &m_hNdat, &m_lNdat,
                        kSlipNdatColumns * 8))
    return r;
  *count = m_lNdat;
  return 0;
}

// Copies one row by zero-based index; `buffer` must have room for a whole StSLIPNDATROW.
long ClSlipDataAccess::GetCacheRecord(void* buffer, long index) {
  if (!buffer) return -10007;
  // Also covers a list never opened or without rows. With three rows, 0 to 2 are accepted and 3
  // gives -10008.
  if (!m_hNdat || index < 0 || index >= m_lNdat) return -10008;
  std::memcpy(buffer, static_cast<const char*>(GlobalLock(m_hNdat)) + index * sizeof(StSLIPNDATROW),
              sizeof(StSLIPNDATROW));
  GlobalUnlock(m_hNdat);
  return 0;
}
