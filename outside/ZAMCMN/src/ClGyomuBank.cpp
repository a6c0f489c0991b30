// The business-state manager's bank list: branches with their banks, read
// in one statement, sorted by codes so that lookups can bisect.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "StKYOBANKDATA.h"
#include "db/zamdb.h"

// Builds the array that the two finders below search. Element 0 is a zeroed blank and the query's
// rows follow it from index 1, so count is rows + 1 and index 0 can mean "not found". A bank
// without branches still gets one row, with ShitenCode -1. On success the caller owns the array
// and frees it with delete[]; on a failure after the argument check, list and count stay null and
// 0.
long ClGyomuMgr::GetBankList(StKYOBANKDATA** list, long* count, int) const {
  if (!list || !count) return -10007;
  *list = nullptr;
  *count = 0;
  if (long r = Open()) return r;
  static const ZAMBINDINFO bind[] = {
      {offsetof(StKYOBANKDATA, BankCode), DBTYPE_I4, 4},    {offsetof(StKYOBANKDATA, ShitenCode), DBTYPE_I4, 4},
      {offsetof(StKYOBANKDATA, BankName), DBTYPE_STR, 31},  {offsetof(StKYOBANKDATA, BankKana), DBTYPE_STR, 31},
      {offsetof(StKYOBANKDATA, ShitenName), DBTYPE_STR, 31}, {offsetof(StKYOBANKDATA, ShitenKana), DBTYPE_STR, 31}};
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(
      1,
      "select SITNT_BankCode, SITNT_ShitenCode, BANKT_BankName, BANKT_BankNameKana, SITNT_BranchName, "
      "SITNT_BranchNameKana from SITNT join BANKT on BANKT_BankCode = SITNT_BankCode "
      "union all select BANKT_BankCode, -1, BANKT_BankName, BANKT_BankNameKana, '', '' from BANKT "
      "where not exists (select 1 from SITNT where SITNT_BankCode = BANKT_BankCode) order by 1, 2",
      const_cast<ZAMBINDINFO*>(bind), 6, sizeof bind, &rows);
  if (r < 0) return r;
  // The trailing parentheses zero every element, including the blank one that no row fills.
  StKYOBANKDATA* p = new (std::nothrow) StKYOBANKDATA[rows + 1]();
  if (!p) return -10000;
  if (rows > 0 && (r = acr.GetRecordData(sizeof(StKYOBANKDATA), reinterpret_cast<char*>(p + 1), rows)) < 0) {
    delete[] p;
    return r;
  }
  *list = p;
  *count = rows + 1;
  return 0;
}

namespace {
// Orders by bank and then branch, which must match the query's "order by 1, 2" for lower_bound to
// work.
bool Less(const StKYOBANKDATA& e, std::pair<long, long> k) {
  return e.BankCode < k.first || (e.BankCode == k.first && e.ShitenCode < k.second);
}
}  // namespace

// Returns an index into list. With rows (1,3), (1,7) and (9,-1) at 1 to 3, bank 1 with branch 7
// gives 2, and bank 1 with branch 5 gives 0.
long KyoFindBranch(const StKYOBANKDATA* list, long count, long bank, long shiten) {
  if (!list || count < 2) return 0;
  const StKYOBANKDATA* end = list + count;
  const StKYOBANKDATA* it = std::lower_bound(list + 1, end, std::pair<long, long>(bank, shiten), Less);
  return it != end && it->BankCode == bank && it->ShitenCode == shiten ? static_cast<long>(it - list) : 0;
}

long KyoFindBank(const StKYOBANKDATA* list, long count, long bank) {
  if (!list || count < 2) return 0;
  const StKYOBANKDATA* end = list + count;
  // No branch code sorts below LONG_MIN, not even -1, so the search lands on the bank's first row.
  const StKYOBANKDATA* it = std::lower_bound(list + 1, end, std::pair<long, long>(bank, LONG_MIN), Less);
  return it != end && it->BankCode == bank ? static_cast<long>(it - list) : 0;
}
