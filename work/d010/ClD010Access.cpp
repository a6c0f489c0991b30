// The calendar's statements: call escapes of the kqel_sp_D010_ procedures,
// every text quote-doubled by ClSqlValue and bound by the call parser.
#include "ClD010Access.h"

#include <cstdio>
#include <cstring>

#include "ClSqlValue.h"
#include "db/zamdb.h"
#include "procs/D010Procs.h"
#include "win/oledate.h"

namespace {

// Each entry is offset, type and length. ReadAll copies rows byte for byte into the record types,
// so offsets must match the packed fields: the text of 31 bytes at 4 puts the next number at 35.
const ZAMBINDINFO kGroupBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 31}, {35, DBTYPE_I4, 4}};
const ZAMBINDINFO kD010StdBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 21}, {25, DBTYPE_I4, 4}};
const ZAMBINDINFO kDayBind[] = {{0, DBTYPE_I4, 4},    {4, DBTYPE_DATE, 8},  {12, DBTYPE_I4, 4},
                                {16, DBTYPE_I4, 4},   {20, DBTYPE_STR, 21}, {41, DBTYPE_STR, 41},
                                {82, DBTYPE_STR, 41}, {123, DBTYPE_STR, 21}};

const ZAMBINDINFO kWeekBind[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_I4, 4},
                                 {12, DBTYPE_I4, 4}, {16, DBTYPE_I4, 4}, {20, DBTYPE_I4, 4},
                                 {24, DBTYPE_I4, 4}, {28, DBTYPE_I4, 4}, {32, DBTYPE_I4, 4}};
const ZAMBINDINFO kDateBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_DATE, 8}, {12, DBTYPE_STR, 21}, {33, DBTYPE_I4, 4},
                                 {37, DBTYPE_STR, 21}};

CString Text(const char* s, size_t max) { return CString(ClSqlValue(s ? s : "", max)); }

// Gives the row count or a negative error. With rows null the statement still runs but just the
// count comes back. The raw copy needs a record type of plain fields laid out as its bind table
// says.
template <class Rec>
long ReadAll(ClD010Access* a, const char* text, const ZAMBINDINFO* bind, int columns, std::vector<Rec>* rows) {
  std::vector<char> block;
  long n = 0;
  // Read merely tests rows for null; the data arrives in block.
  long r = a->Read(text, bind, columns, sizeof(Rec), rows, &n, &block);
  if (r < 0) return r;
  if (rows) {
    rows->assign(static_cast<size_t>(n), Rec{});
    if (n > 0) std::memcpy(rows->data(), block.data(), static_cast<size_t>(n) * sizeof(Rec));
  }
  return n;
}

}  // namespace

// Registers the procedures before a method of this object can call one.
ClD010Access::ClD010Access() { D010RegisterProcedures(); }

long ClD010Access::Read(const char* text, const ZAMBINDINFO* bind, int columns, long size, void* rows, long* count,
                        std::vector<char>* block) {
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(bind), static_cast<unsigned long>(columns),
                               columns * 8, &n);
  if (r < 0) return r;
  *count = n;
  // The block is sized for the full row count, because GetRecordData fetches the rows in a single
  // call.
  if (rows && n > 0) {
    block->assign(static_cast<size_t>(n * size), 0);
    if ((r = acr.GetRecordData(size, block->data(), n)) < 0) return r;
  }
  return 0;
}

// Folds positive results into 0; code that must notice them calls CallSQLWrite itself, as
// GenerateCalendar and DateWrite do.
long ClD010Access::Write(const char* text, int flag) {
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, text, flag);
  return r < 0 ? r : 0;
}

long ClD010Access::GetGroupList(std::vector<StD010GROUP>* rows) {
  return ReadAll(this, "{call kqel_sp_D010_GetGRPT}", kGroupBind, 3, rows);
}

long ClD010Access::UpdateGroupYm(const StD010GROUP& g) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateGRPT(%ld,%ld)}", static_cast<long>(g.GroupID),
                static_cast<long>(g.CalYM));
  return Write(sql, 0);
}

long ClD010Access::GetStandards(long group, std::vector<StD010STD>* rows) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_GetSSTDT(%ld)}", group);
  return ReadAll(this, sql, kD010StdBind, 3, rows);
}

long ClD010Access::GetCalendarDays(std::vector<StD010DAY>* rows, long group, long from, long to, int countOnly) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_GetGCALT(%ld,'%ld','%ld')}", group, from, to);
  return ReadAll(this, sql, kDayBind, 8, countOnly ? nullptr : rows);
}

// Builds the calendar in one transaction: the days are appended, then the weekday standards set,
// then the specific dates. The specific dates must come last, or the weekday pass would overwrite
// them. On a failure after the start the transaction is rolled back, so no half-built calendar
// stays.
long ClD010Access::GenerateCalendar(long group, long from, long to) {
  if (long r = ClDataAcr::BeginTrans(273); r < 0) return r;
  // Keeps the first error as the result; the outcome of the rollback is dropped.
  auto fail = [](long r) {
    ClDataAcr::RollbackTrans(273);
    return r;
  };
  ClDataAcr acr;
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_AppendGCALT(%ld,'%ld','%ld')}", group, from, to);
  // A positive result counts as a failure here too and is reported as -10070.
  if (long r = acr.CallSQLWrite(1, sql, 0)) return fail(r < 0 ? r : -10070);
  std::vector<StD010STD> stds;
  long n = GetStandards(group, &stds);
  if (n < 0) return fail(n);
  // Standards after the fifteenth are not considered, so a weekday naming one of them gets the
  // first standard below.
  if (stds.size() > 15) stds.resize(15);
  StD010WEEK week{};
  // The weekly row is that of the year in which the range starts: 20240401 / 10000 = 2024, even if
  // to lies in the next year.
  const long weeks = GetWeekStandards(&week, group, from / 10000, 0);
  if (weeks < 0) return fail(weeks);
  // Without standards or a weekly row the days keep the procedure's standard.
  if (weeks > 0 && !stds.empty()) {
    for (long w = 1; w <= 7; ++w) {
      // The first standard stands in when the weekday's id is not in the list. The weekday number
      // w runs from 1, its array index from 0.
      const StD010STD* s = &stds[0];
      for (const StD010STD& c : stds)
        if (c.StdID == week.Std[w - 1]) s = &c;
      std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateGCALT3(%ld, '%ld', '%ld', %ld, %ld, %s)}", group, from,
                    to, w, static_cast<long>(s->StdID), Text(s->StdName, 21).GetString());
      if (long r = acr.CallSQLWrite(1, sql, 0)) return fail(r < 0 ? r : -10070);
    }
  }
  std::vector<StD010SPDATE> dates;
  if ((n = GetSpecificDates(&dates, group, from, to, 0)) < 0) return fail(n);
  for (const StD010SPDATE& d : dates) {
    // The date comes back as an OLE date and is split into parts to rebuild the yyyymmdd text the
    // procedure takes.
    wp::DateParts p{};
    wp::DateToParts(d.SetDate, &p);
    std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateGCALT1(%ld, '%04d%02d%02d', %ld, %s)}", group, p.year,
                  p.month, p.day, static_cast<long>(d.StdID), Text(d.StdName, 21).GetString());
    if (long r = acr.CallSQLWrite(1, sql, 0)) return fail(r < 0 ? r : -10070);
  }
  if (long r = ClDataAcr::CommitTrans(273); r < 0) return fail(r);
  return 0;
}

// Copies a group's weekly and specific-date settings to the year lying years ahead, in one
// transaction. 29 February is handled apart, as the target year may not have it. Unlike in
// GenerateCalendar, positive results of the writes are accepted.
long ClD010Access::CopyYearSettings(long group, long from, long to, long years) {
  const long y = from / 10000, t = y + years;
  if (long r = ClDataAcr::BeginTrans(273); r < 0) return r;
  auto fail = [](long r) {
    ClDataAcr::RollbackTrans(273);
    return r;
  };
  ClDataAcr acr;
  char sql[1000];
  auto copyDates = [&](long a, long b, long n) {
    std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_CopySGSDT(%ld,'%ld','%ld', %ld)}", group, a, b, n);
    return acr.CallSQLWrite(1, sql, 0);
  };
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_CopySGSWT(%ld, %ld, %ld)}", group, y, years);
  if (long r = acr.CallSQLWrite(1, sql, 0); r < 0) return fail(r);
  const long feb28 = y * 10000 + 228;
  long r = 0;
  // When the range holds 28 February of its first year, it is copied in two pieces that leave out
  // the 29th: 20240101-20241231 goes as 20240101-20240228 and 20240301-20241231.
  if (from > feb28 || feb28 > to) r = copyDates(from, to, years);
  else if ((r = copyDates(from, feb28, years)) >= 0) r = copyDates(y * 10000 + 301, to, years);
  if (r < 0) return fail(r);
  auto leap = [](long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; };
  // A leap target year takes its 29 February from the nearest leap year before it, which need not
  // be the source year: from 2025 to 2028 the entry of 20240229 is copied over 4 years.
  if (leap(t)) {
    long l = t - 1;
    while (l > 0 && !leap(l)) --l;
    if (l > 0) {
      const long day = l * 10000 + 229;
      // Null rows and countOnly 1 ask just for the count; without an entry on that day no copy is
      // run.
      const long n = GetSpecificDates(nullptr, group, day, day, 1);
      if (n < 0) return fail(n);
      if (n > 0 && (r = copyDates(day, day, t - l)) < 0) return fail(r);
    }
  }
  if ((r = ClDataAcr::CommitTrans(273)) < 0) return fail(r);
  return 0;
}

// Uses the procedure of GenerateCalendar's weekday pass, so weekday counts from 1 to 7 in the same
// way; no transaction is opened here.
long ClD010Access::SetWeekdayStandard(long group, long from, long to, long weekday, long std, const char* name) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateGCALT3(%ld, '%ld', '%ld', %ld, %ld, %s)}", group, from, to,
                weekday, std, Text(name, 21).GetString());
  return Write(sql, 1);
}

long ClD010Access::GetWeekStandards(StD010WEEK* row, long group, long year, int countOnly) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_GetSGSWT(%ld, %ld)}", group, year);
  std::vector<StD010WEEK> rows;
  const long n = ReadAll(this, sql, kWeekBind, 9, countOnly ? nullptr : &rows);
  // With no row found the result is 0 and *row keeps its content, so callers must check the result
  // or preset the row. A count-only call never touches *row, which may then be null.
  if (n <= 0 || countOnly) return n;
  *row = rows[0];
  return 1;
}

namespace {
// The insert and the update share this argument list, so both procedures must take group, year and
// the seven standards in this order.
CString WeekArgs(const StD010WEEK& w) {
  CString s;
  s.Format("%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld", static_cast<long>(w.GroupID), static_cast<long>(w.CalYY),
           static_cast<long>(w.Std[0]), static_cast<long>(w.Std[1]), static_cast<long>(w.Std[2]),
           static_cast<long>(w.Std[3]), static_cast<long>(w.Std[4]), static_cast<long>(w.Std[5]),
           static_cast<long>(w.Std[6]));
  return s;
}
}  // namespace

long ClD010Access::InsertWeekStandards(const StD010WEEK& row) {
  // The joined text is a temporary that lives until the full expression ends, so the pointer stays
  // valid throughout Write.
  return Write(("{call kqel_sp_D010_AppendSGSWT(" + WeekArgs(row) + ")}").GetString(), 1);
}

long ClD010Access::UpdateWeekStandards(const StD010WEEK& row) {
  return Write(("{call kqel_sp_D010_UpdateSGSWT(" + WeekArgs(row) + ")}").GetString(), 1);
}

long ClD010Access::GetSpecificDates(std::vector<StD010SPDATE>* rows, long group, long from, long to, int countOnly) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_GetSGSDT(%ld,'%ld','%ld')}", group, from, to);
  return ReadAll(this, sql, kDateBind, 5, countOnly ? nullptr : rows);
}

// Asks for the number of open transactions first and rolls back only if there is one; with none
// open the result is 0.
long ClD010Access::RollbackIfOpen() {
  long count = 0;
  if (long r = GetTransCount(1, &count); r < 0) return r;
  return count > 0 ? ClDataAcr::RollbackTrans(16) : 0;
}

namespace {
// Any non-zero result, positive ones included, rolls back a transaction still open and is returned
// unchanged, so callers may see positive values that Write would hide. The rollback's own result
// is dropped.
long DateWrite(ClD010Access* a, const char* sql) {
  long r = a->CallSQLWrite(1, sql, 0);
  if (r != 0) a->RollbackIfOpen();
  return r;
}
}  // namespace

// The name goes before the standard here and in UpdateSpecificDate, but after it in the
// calendar-day calls of UpdateDay and SetDayStandard.
long ClD010Access::InsertSpecificDate(long group, long day, const char* name, long std) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_AppendSGSDT(%ld, '%ld', %s, %ld)}", group, day,
                Text(name, 21).GetString(), std);
  return DateWrite(this, sql);
}

long ClD010Access::UpdateSpecificDate(long group, long day, const char* name, long std) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateSGSDT(%ld, '%ld', %s, %ld)}", group, day,
                Text(name, 21).GetString(), std);
  return DateWrite(this, sql);
}

long ClD010Access::DeleteSpecificDate(long group, long day) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_DeleteSGSDT(%ld,'%ld')}", group, day);
  return DateWrite(this, sql);
}

// Null names or memos are sent as empty texts by Text. The sizes 21 and 41 are those of the
// matching columns in kDayBind.
long ClD010Access::UpdateDay(long group, long day, long std, const char* name, const char* memo1, const char* memo2) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateGCALT2(%ld, '%ld', %ld, %s, %s, %s)}", group, day, std,
                Text(name, 21).GetString(), Text(memo1, 41).GetString(), Text(memo2, 41).GetString());
  return Write(sql, 1);
}

// Calls the same procedure that GenerateCalendar uses for specific dates, with a single day and no
// memo arguments.
long ClD010Access::SetDayStandard(long group, long day, long std, const char* name) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateGCALT1(%ld, '%ld', %ld, %s)}", group, day, std,
                Text(name, 21).GetString());
  return Write(sql, 1);
}
