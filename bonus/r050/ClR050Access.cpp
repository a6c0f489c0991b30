// The cash denomination table's procedure calls (see ClR050Access.h).
#include "ClR050Access.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "r050/procs/R050Procs.h"

void R050MakeArgs(char* out, size_t size, const StR050COND& cond) {
  if (!out || !size) return;
  int n = std::snprintf(out, size, "%ld, %ld", static_cast<long>(cond.YearCount), static_cast<long>(cond.GroupCount));
  for (int i = 0; i < 99 && n > 0 && static_cast<size_t>(n) < size; ++i)
    n += std::snprintf(out + n, size - static_cast<size_t>(n), ", %ld", static_cast<long>(cond.GroupID[i]));
}

ClR050Access::ClR050Access() { R050RegisterProcedures(); }

ClR050Access::~ClR050Access() { delete m_cash; }

long ClR050Access::GetCashData(StR050COND cond, long* rows) {
  if (!rows) return -10007;
  *rows = 0;
  delete m_cash;
  m_cash = new (std::nothrow) ClDataAcr(1, 1);
  if (!m_cash) return -10000;
  char args[900];
  R050MakeArgs(args, sizeof args, cond);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R050_GetBonusCashPaymentData2(%s)}", args);
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_STR, 31}, {39, DBTYPE_CY, 8}};
  if (long r = m_cash->CreateRecordset(1, m_szSQL, bind, 4, sizeof bind, rows); r < 0) return r;
  return 0;
}

long ClR050Access::GetCashRow(char* record, long row) {
  if (!record) return -10007;
  if (!m_cash) return -10007;
  const long r = m_cash->GetCacheData(static_cast<long>(sizeof(StR050CASH)), record, row);
  return r < 0 ? r : 0;
}

long ClR050Access::GetBumonData(StR050COND cond, std::vector<StR050BUMON>* table) {
  if (!table) return -10007;
  char args[900], sql[1024];
  R050MakeArgs(args, sizeof args, cond);
  auto bumon = std::unique_ptr<ClDataAcr>(new (std::nothrow) ClDataAcr);
  auto ghost = std::unique_ptr<ClDataAcr>(new (std::nothrow) ClDataAcr);
  if (!bumon || !ghost) return -10000;
  std::snprintf(sql, sizeof sql, "{call kwen_sp_R050_GetBumonInfo2(%s)}", args);
  ZAMBINDINFO b5[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4}, {16, DBTYPE_STR, 31}};
  long depts = 0, ghosts = 0;
  if (long r = bumon->CreateRecordset(1, sql, b5, 5, sizeof b5, &depts); r < 0) return r;
  std::snprintf(sql, sizeof sql,
                depts ? "{call kwen_sp_R050_GetGhostSectionID_From_BHEDT_AND_BUMNT2(%s)}"
                      : "{call kwen_sp_R050_GetGhostSectionID_From_BHEDT2(%s)}",
                args);
  std::snprintf(m_szSQL, sizeof m_szSQL, "%s", sql);
  ZAMBINDINFO b1[] = {{0, DBTYPE_I4, 4}};
  if (long r = ghost->CreateRecordset(1, sql, b1, 1, 8, &ghosts); r < 0) return r;
  table->clear();
  StR050BUMON none;
  std::snprintf(none.Name, sizeof none.Name, "%s", "所属なし");
  table->push_back(none);
  for (long i = 0; i < ghosts; ++i) {
    int32_t id = 0;
    if (long r = ghost->GetNextRecordData(4, reinterpret_cast<char*>(&id), 1); r < 0) return r;
    StR050BUMON e;
    e.BumonID = id;
    table->push_back(e);
  }
  for (long i = 0; i < depts; ++i) {
    char rec[47] = {};
    if (long r = bumon->GetNextRecordData(47, rec, 1); r < 0) return r;
    StR050BUMON e;
    std::memcpy(&e.DaiCode, rec, 4), std::memcpy(&e.ChuCode, rec + 4, 4), std::memcpy(&e.ShoCode, rec + 8, 4);
    std::memcpy(&e.BumonID, rec + 12, 4);
    std::memcpy(e.Name, rec + 16, 30);
    table->push_back(e);
  }
  return 0;
}
