// The saved portal applications' data access. Texts go into the call as
// quoted arguments (quotes doubled), which the call parser binds; they
// never become SQL.
#include "ClK100Access.h"

#include <cstdio>
#include <new>
#include <vector>

#include "ClDataAcr.h"
#include "db/sqltext.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "procs/K100Procs.h"

namespace {

// Both are negative, so callers catch them with the same r < 0 test they use for accessor
// failures.
constexpr long kK100BadArg = -10007;
constexpr long kK100NoRow = -10102;

// The constructor finishes the vector before handing its address to SetBindInfo, and K100Open
// passes that address on again. Adding a column later could move the array, so a binding stays
// fixed once built.
struct K100Bind {
  std::vector<ZAMBINDINFO> b;
  K100Bind(std::initializer_list<std::pair<uint16_t, uint32_t>> cols) {
    for (const auto& [type, size] : cols) b.push_back(ZAMBINDINFO{0, type, size});
    ClDataAcr::SetBindInfo(b.data(), static_cast<unsigned long>(b.size()));
  }
  unsigned long Cols() const { return static_cast<unsigned long>(b.size()); }
};

// The row readers pass a whole StDLGIINFO as a raw byte buffer, so the order and sizes of these
// five columns and that struct have to change together.
const K100Bind& K100RowBind() {
  static const K100Bind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_DATE, 8}, {DBTYPE_DATE, 8}, {DBTYPE_STR, 257}};
  return b;
}


// `count` is written only on success; callers that preset it to 0 therefore still report 0 after a
// failure.
long K100Open(ClDataAcr& acr, const std::string& sql, const K100Bind& b, long* count) {
  long n = 0;
  const long r = acr.CreateRecordset(1, sql.c_str(), const_cast<ZAMBINDINFO*>(b.b.data()), b.Cols(),
                                     static_cast<long>(b.Cols() == 1 ? 8 : 40), &n);
  if (r < 0) return r;
  *count = n;
  return 0;
}

}  // namespace

// The allocation may yield null instead of throwing, which is why OpenAll and ReadRow test m_acr
// before use.
ClK100Access::ClK100Access() {
  K100RegisterProcedures();
  m_acr = new (std::nothrow) ClDataAcr(1, 10);
}

ClK100Access::~ClK100Access() { delete m_acr; }

// Uses an accessor of its own, so the rows kept by OpenAll stay readable.
long ClK100Access::GetMaxBranch(long func, long* branch) {
  if (!branch) return kK100BadArg;
  *branch = 0;
  static const K100Bind b{{DBTYPE_I4, 4}};
  ClDataAcr acr;
  long n = 0;
  if (long r = K100Open(acr, "{call kwen_sp_K100_GetMaxEda(" + std::to_string(func) + ")}", b, &n); r < 0) return r;
  if (n == 0) return 0;
  int32_t v = 0;
  if (long r = acr.GetCacheData(sizeof v, reinterpret_cast<char*>(&v), 0); r < 0) return r;
  *branch = v;
  return 0;
}

// The caller supplies the accessor because the rows are read from it after this returns.
long ClK100Access::ByNumber(ClDataAcr& acr, long func, const char* number, long* count) {
  if (!number || !count) return kK100BadArg;
  *count = 0;
  return K100Open(acr, "{call kwen_sp_K100_ReadByNumber(" + std::to_string(func) + ", " + wpdb::SqlLiteral(number) + ")}",
                  K100RowBind(), count);
}

long ClK100Access::CountByNumber(long func, const char* number, long* count) {
  ClDataAcr acr;
  return ByNumber(acr, func, number, count);
}

long ClK100Access::ReadFirstByNumber(long func, const char* number, StDLGIINFO* rec) {
  if (!rec) return kK100BadArg;
  ClDataAcr acr;
  long n = 0;
  if (long r = ByNumber(acr, func, number, &n); r < 0) return r;
  // Tested before `rec` is cleared, so a number without rows leaves the caller's record as it was.
  if (n == 0) return kK100NoRow;
  *rec = StDLGIINFO{};
  const long r = acr.GetCacheData(sizeof *rec, reinterpret_cast<char*>(rec), 0);
  return r < 0 ? r : 0;
}

// Branches 1, 2 and 3 give "1,2,3". A failing row returns at once and leaves the branches gathered
// so far in the string.
long ClK100Access::ReadBranchesByNumber(long func, const char* number, std::string* branches) {
  if (!branches) return kK100BadArg;
  branches->clear();
  ClDataAcr acr;
  long n = 0;
  if (long r = ByNumber(acr, func, number, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StDLGIINFO rec{};
    if (long r = acr.GetCacheData(sizeof rec, reinterpret_cast<char*>(&rec), i); r < 0) return r;
    *branches += (i ? "," : "") + std::to_string(rec.Eda);
  }
  return 0;
}

long ClK100Access::ReadLeadingFields(long func, std::string* fields) {
  if (!fields) return kK100BadArg;
  fields->clear();
  static const K100Bind b{{DBTYPE_STR, 257}};
  ClDataAcr acr;
  long n = 0;
  if (long r = K100Open(acr, "{call kwen_sp_K100_ReadLeadFields(" + std::to_string(func) + ")}", b, &n); r < 0)
    return r;
  for (long i = 0; i < n; ++i) {
    // Same width as the bound column, 257 bytes.
    char text[257] = {};
    if (long r = acr.GetCacheData(sizeof text, text, i); r < 0) return r;
    *fields += (i ? "," : "") + std::string(text);
  }
  // Success returns the row count, not 0, so callers test for a negative value.
  return n;
}

long ClK100Access::OpenAll(long func, long* count) {
  if (!count) return kK100BadArg;
  *count = 0;
  if (!m_acr) return -10000;
  return K100Open(*m_acr, "{call kwen_sp_K100_ReadAll(" + std::to_string(func) + ")}", K100RowBind(), count);
}

// Reads from the recordset OpenAll left in m_acr, so OpenAll has to succeed first; `index` counts
// from 0.
long ClK100Access::ReadRow(long index, StDLGIINFO* rec) {
  if (!rec) return kK100BadArg;
  if (!m_acr) return -10000;
  *rec = StDLGIINFO{};
  const long r = m_acr->GetCacheData(sizeof *rec, reinterpret_cast<char*>(rec), index);
  return r < 0 ? r : 0;
}
