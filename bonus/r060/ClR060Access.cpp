// The bonus simulation's procedure calls (see ClR060Access.h).
#include "ClR060Access.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "r060/procs/R060Procs.h"
#include "win/oledate.h"
#include "win/cstring.h"

namespace {

// Text arguments are quoted with their quotes doubled.
void R060Quote(char* out, size_t size, const char* text) {
  size_t n = 0;
  for (const char* p = text; *p && n + 2 < size; ++p) {
    if (*p == '\'') {
      if (n + 3 >= size) break;
      out[n++] = '\'';
    }
    out[n++] = *p;
  }
  out[n] = 0;
}

long R060Open(ClDataAcr*& acr, const char* sql, ZAMBINDINFO* bind, unsigned long columns, long bytes, long* rows,
              long kind) {
  delete acr;
  acr = new (std::nothrow) ClDataAcr(kind, 50);
  if (!acr) return -10000;
  const long r = acr->CreateRecordset(1, sql, bind, columns, bytes, rows);
  return r < 0 ? r : 0;
}

long R060Cached(ClDataAcr* acr, long size, void* out, long row) {
  if (!out || !acr) return -10007;
  const long r = acr->GetCacheData(size, static_cast<char*>(out), row);
  return r < 0 ? r : 0;
}

ZAMBINDINFO kR060Gitm[] = {{0, DBTYPE_STR, 9}, {9, DBTYPE_STR, 13}};

}  // namespace

ClR060Access::ClR060Access() { R060RegisterProcedures(); }

ClR060Access::~ClR060Access() {
  delete m_shed;
  delete m_gitm1;
  delete m_gitm2;
}

long ClR060Access::ReadSHEDT(long group, long bumon, long payForms, long* count) {
  if (!count) return -10007;
  *count = 0;
  auto bit = [&](long b) { return static_cast<int>(payForms & b ? b : 0); };
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R060_ReadSHEDT(%d, %d, %d, %d, %d, %d)}",
                static_cast<int>(group), static_cast<int>(bumon), bit(1), bit(2), bit(4), bit(8));
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4},   {4, DBTYPE_I4, 4},  {8, DBTYPE_STR, 31}, {39, DBTYPE_I4, 4},
                        {43, DBTYPE_STR, 31}, {74, DBTYPE_CY, 8}, {82, DBTYPE_CY, 8},  {90, DBTYPE_DATE, 8}};
  return R060Open(m_shed, m_szSQL, bind, 8, 64, count, 6);
}

long ClR060Access::GetSHEDTData(long row, StR060SHEDDATA* out) {
  return R060Cached(m_shed, sizeof(StR060SHEDDATA), out, row);
}

long ClR060Access::ReadGITMT(long group, long* count1, long* count2) {
  if (!count1 || !count2) return -10007;
  *count1 = *count2 = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S080_ReadGITMT( %d, %d )}", static_cast<int>(group), 1);
  if (long r = R060Open(m_gitm1, m_szSQL, kR060Gitm, 2, 16, count1, 3); r < 0) return r;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S080_ReadGITMT( %d, %d )}", static_cast<int>(group), 2);
  return R060Open(m_gitm2, m_szSQL, kR060Gitm, 2, 16, count2, 3);
}

long ClR060Access::GetGITMTData1(long row, StR060GITMDATA* out) {
  return R060Cached(m_gitm1, sizeof(StR060GITMDATA), out, row);
}

long ClR060Access::GetGITMTData2(long row, StR060GITMDATA* out) {
  return R060Cached(m_gitm2, sizeof(StR060GITMDATA), out, row);
}

long ClR060Access::ReadSSKJT(StR060SSKJDATA* query) {
  if (!query) return -10007;
  char code[2 * sizeof query->Code + 1];
  char text[sizeof query->Code + 1] = {};
  std::memcpy(text, query->Code, sizeof query->Code);
  R060Quote(code, sizeof code, text);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S080_ReadSSKJT( %d, '%s' )}",
                static_cast<int>(query->ShainID), code);
  auto acr = std::unique_ptr<ClDataAcr>(new (std::nothrow) ClDataAcr);
  if (!acr) return -10000;
  ZAMBINDINFO bind[] = {{0, DBTYPE_CY, 8}};
  long rows = 0;
  query->Amount.int64 = 0;
  if (long r = acr->CreateRecordset(1, m_szSQL, bind, 1, 8, &rows); r < 0) return r;
  if (rows > 0) {
    CY amount{};
    if (long r = acr->GetCacheData(sizeof amount, reinterpret_cast<char*>(&amount), 0); r < 0) return r;
    query->Amount = amount;
  }
  return 0;
}

long ClR060Access::UpdateSHEDT(const StR060SIMDATA* entry, DATE now) {
  if (!entry) return -10007;
  const CString when = COleDateTime(now).Format("%Y-%m-%d %H:%M:%S");
  // Whole yen, truncated toward zero.
  const int64_t yen = entry->Sim.int64 / 10000;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R060_UpdateSHEDT( %d, %" PRId64 ", '%s' )}",
                static_cast<int>(entry->ShainID), yen, when.GetString());
  auto acr = std::unique_ptr<ClDataAcr>(new (std::nothrow) ClDataAcr);
  if (!acr) return -10000;
  const long r = acr->CallSQLWrite(1, m_szSQL, 0);
  return r < 0 ? r : 0;
}

long ClR060Access::BeginTrans() { return ClDataAcr::BeginTrans(16); }

long ClR060Access::RollbackTrans() { return ClDataAcr::RollbackTrans(16); }

long ClR060Access::CommitTrans() {
  const long r = ClDataAcr::CommitTrans(16);
  if (r != 0) RollbackTrans();
  return r;
}
