/*
 * Runs call statements through ClDataAcr and hands back a kept row cache, a first row or just a
 * row count. Keep leaves the accessor with the caller, while First uses a local one that ends with
 * the call. NoGroupOnly builds on First and turns a found row into an error code.
 */
#include "common/WorkQuery.h"

#include <new>

#include "ClDataAcr.h"
#include "ClSqlValue.h"
#include "common/WorkDates.h"
#include "db/zamdb.h"
#include "win/cstring.h"

namespace workquery {

CString DateArg(long ymd) { return CString(ClSqlValue(wp::YmdToDate(ymd))); }

long Keep(ClDataAcr** slot, long kind, long hint, const char* text, const void* bind, int columns, long* count) {
  // The slot is refilled at once, with null if allocation fails, so it never points at the deleted
  // accessor; after a failed statement it still holds the new one.
  delete *slot;
  *slot = new (std::nothrow) ClDataAcr(kind, hint);
  if (!*slot) return -10000;
  long n = 0;
  long r = (*slot)->CreateRecordset(1, text, static_cast<ZAMBINDINFO*>(const_cast<void*>(bind)), columns, columns * 8,
                                    &n);
  if (r < 0) return r;
  *count = n;
  return 0;
}

long First(const char* text, const void* bind, int columns, long size, void* row, long* count) {
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, static_cast<ZAMBINDINFO*>(const_cast<void*>(bind)), columns, columns * 8, &n);
  if (r < 0) return r;
  *count = n;
  if (n > 0 && row && (r = acr.GetCacheData(size, static_cast<char*>(row), 0)) < 0) return r;
  return 0;
}

long NoGroupOnly(const char* procedure, const char* args) {
  static const ZAMBINDINFO kId[] = {{0, DBTYPE_I4, 4}};
  CString text;
  text.Format("{call %s(%s)}", procedure, args);
  long n = 0;
  if (long r = First(text, kId, 1, 4, nullptr, &n)) return r;
  return n > 0 ? -31008 : 0;
}

}  // namespace workquery
