// kwen_sp_R040_GetGroup through the outside data accessor.
#include "ClR040Access.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "ClDataAcr.h"
#include "db/zamdb.h"
#include "r040/procs/R040Procs.h"

ClR040Access::ClR040Access() { R040RegisterProcedures(); }

ClR040Access::~ClR040Access() { delete m_acr; }

long ClR040Access::GetGroup(long* count, long* ids) {
  if (!count || !ids) return -10007;
  *count = 0;
  delete m_acr;
  m_acr = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_acr) return -10000;
  std::snprintf(m_szSQL, sizeof m_szSQL, "%s", "{call kwen_sp_R040_GetGroup}");
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  long rows = 0;
  if (long r = m_acr->CreateRecordset(1, m_szSQL, bind, 1, 8, &rows); r < 0) return r;
  if (rows > 99) rows = 99;
  for (long i = 0; i < rows; ++i) {
    int32_t id = 0;
    if (long r = m_acr->GetCacheData(4, reinterpret_cast<char*>(&id), i); r < 0) return r;
    ids[i] = id;
    *count = i + 1;
  }
  return 0;
}
