// The calendar's statements: call escapes of the kqel_sp_D010_ procedures,
// every text quote-doubled by ClSqlValue and bound by the call parser.
#include "ClD010Access.h"

#include <cstdio>
#include <cstring>

#include "ClSqlValue.h"
#include "db/zamdb.h"
#include "procs/D010Procs.h"

namespace {

const ZAMBINDINFO kGroupBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 31}, {35, DBTYPE_I4, 4}};
const ZAMBINDINFO kStdBind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 21}, {25, DBTYPE_I4, 4}};
const ZAMBINDINFO kDayBind[] = {{0, DBTYPE_I4, 4},    {4, DBTYPE_DATE, 8},  {12, DBTYPE_I4, 4},
                                {16, DBTYPE_I4, 4},   {20, DBTYPE_STR, 21}, {41, DBTYPE_STR, 41},
                                {82, DBTYPE_STR, 41}, {123, DBTYPE_STR, 21}};

CString Text(const char* s, size_t max) { return CString(ClSqlValue(s ? s : "", max)); }

template <class Rec>
long ReadAll(ClD010Access* a, const char* text, const ZAMBINDINFO* bind, int columns, std::vector<Rec>* rows) {
  std::vector<char> block;
  long n = 0;
  long r = a->Read(text, bind, columns, sizeof(Rec), rows, &n, &block);
  if (r < 0) return r;
  if (rows) {
    rows->assign(static_cast<size_t>(n), Rec{});
    if (n > 0) std::memcpy(rows->data(), block.data(), static_cast<size_t>(n) * sizeof(Rec));
  }
  return n;
}

}  // namespace

ClD010Access::ClD010Access() { D010RegisterProcedures(); }

long ClD010Access::Read(const char* text, const ZAMBINDINFO* bind, int columns, long size, void* rows, long* count,
                        std::vector<char>* block) {
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(bind), static_cast<unsigned long>(columns),
                               columns * 8, &n);
  if (r < 0) return r;
  *count = n;
  if (rows && n > 0) {
    block->assign(static_cast<size_t>(n * size), 0);
    if ((r = acr.GetRecordData(size, block->data(), n)) < 0) return r;
  }
  return 0;
}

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
  return ReadAll(this, sql, kStdBind, 3, rows);
}

long ClD010Access::GetCalendarDays(std::vector<StD010DAY>* rows, long group, long from, long to, int countOnly) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_GetGCALT(%ld,'%ld','%ld')}", group, from, to);
  return ReadAll(this, sql, kDayBind, 8, countOnly ? nullptr : rows);
}

long ClD010Access::GenerateCalendar(long group, long from, long to) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_AppendGCALT(%ld,'%ld','%ld')}", group, from, to);
  return Write(sql, 1);
}

long ClD010Access::UpdateDay(long group, long day, long std, const char* name, const char* memo1, const char* memo2) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateGCALT2(%ld, '%ld', %ld, %s, %s, %s)}", group, day, std,
                Text(name, 21).GetString(), Text(memo1, 41).GetString(), Text(memo2, 41).GetString());
  return Write(sql, 1);
}

long ClD010Access::SetDayStandard(long group, long day, long std, const char* name) {
  char sql[1000];
  std::snprintf(sql, sizeof sql, "{call kqel_sp_D010_UpdateGCALT1(%ld, '%ld', %ld, %s)}", group, day, std,
                Text(name, 21).GetString());
  return Write(sql, 1);
}
