// The month rows of the plan-and-result screen: a pair's days created when
// first needed, the month prepared per employee from its ledger, and the
// display order rebuilt. Each employee's change is one transaction, so a
// failure leaves that employee as it was; the log records of a transaction
// are written with its commit and dropped with its roll-back.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ClLogMgr.h"
#include "d030/ClD030Access.h"
#include "d030/ClD030Proc.h"
#include "common/WorkDates.h"

namespace {

// Runs body in transaction 16: commit and the held log records on success,
// roll-back and the records dropped on failure.
template <class Body>
long D030InTrans(Body body) {
  // If the transaction cannot be opened, the body never runs and there is nothing to roll back. A
  // failed commit takes the same roll-back path as a failed body.
  if (long r = ClD030Access::BeginTrans()) return r;
  long r = body();
  if (r == 0) r = ClD030Access::CommitTrans();
  if (r != 0) {
    ClD030Access::RollbackTrans();
    ClLogMgr::Instance()->RemoveCache();
    return r;
  }
  ClLogMgr::Instance()->InsertLogData(1);
  return 0;
}

}  // namespace

void ClD030Proc::LogPlanRow(long shainId, long ym, bool hold) {
  ClLogMgr* log = ClLogMgr::Instance();
  char name[64] = {};
  GetStaffName(shainId, name, 0);
  // Year and month are logged as separate values: 202403 gives 2024 and 3.
  log->SetArray(ym / 100);
  log->SetArray(ym % 100);
  log->SetArray(shainId);
  log->SetArray(name);
  log->InsertLogData(d030::kCode, 36109, 4, hold ? 1 : 0, hold ? 1 : 0);
}

// Opens no transaction of its own, because FillMonthRows and WriteSheetDays call it in a loop
// inside theirs. CreateLazyRows wraps it for a single pair.
long ClD030Proc::CreatePairMonth(long shainId, long regId, long ym, long* inserted) {
  if (!inserted) return -10007;
  *inserted = 0;
  long n = 0;
  if (long r = GetSwcltYmCount(shainId, ym, regId, &n)) return r;
  // A single existing row counts as the month being there, so nothing is added and inserted stays
  // 0.
  if (n > 0) return 0;
  StD030PLAN row{};
  row.ShainID = static_cast<int32_t>(shainId), row.RegID = static_cast<int32_t>(regId);
  GetBusinessName(d030::ClassOf(row.RegID), row.ClassName);
  GetWorkName(d030::DetailOf(row.RegID), row.DetailName, 0);
  // New days start at -1, not at the 0 that the initialiser gave.
  row.Plan = row.Result = -1;
  const long days = DaysOfMonth(ym);
  for (long d = 1; d <= days; ++d) {
    // Month 202402 and day 5 form 20240205, which is then turned into a date.
    row.WorkYMD = wp::YmdToDate(ym * 100 + d);
    if (long r = WritePlan(0, row)) return r;
    LogPlanRow(shainId, ym, true);
  }
  *inserted = 1;
  return 0;
}

long ClD030Proc::CreateLazyRows(long shainId, long regId, long ym, long* inserted) {
  return D030InTrans([&] { return CreatePairMonth(shainId, regId, ym, inserted); });
}

long ClD030Proc::FillMonthRows(long shainId, long ym) {
  long n = 0;
  if (long r = GetLinkCount(shainId, &n)) return r;
  // An employee without pairs succeeds without opening a transaction.
  if (n == 0) return 0;
  return D030InTrans([&]() -> long {
    std::vector<StD030LINK> links;
    long got = 0;
    if (long r = FetchLinks(shainId, &links, &got)) return r;
    for (const StD030LINK& l : links) {
      long inserted = 0;
      if (long r = CreatePairMonth(shainId, l.RegID, ym, &inserted)) return r;
    }
    return 0;
  });
}

// Numbers the rows from 1 again: ledger pairs in their order, each business's unmatched rows right
// after its first pair, and the rest at the end. Ledger 5-1, 5-2, 7-1 with unmatched 5-9 and 8-1
// gives 5-1, 5-9, 5-2, 7-1, 8-1.
long ClD030Proc::RebuildOrder(long shainId, long ym, bool latest) {
  std::vector<StD030LINK> links;
  long got = 0;
  if (long r = GetLinkCount(shainId, &got)) return r;
  if (got != 0)
    if (long r = FetchLinks(shainId, &links, &got)) return r;
  std::vector<StD030ORDER> unmatched;
  // For the latest month the ledger alone decides the order.
  if (!latest)
    if (long r = FetchOrderUnmatch(shainId, ym, &unmatched, &got)) return r;
  for (StD030ORDER& u : unmatched) u.Used = 0;
  return D030InTrans([&]() -> long {
    StD030ORDER row{};
    row.ShainID = static_cast<int32_t>(shainId), row.SyoriYM = static_cast<int32_t>(ym);
    // This write names only the employee and month and must come before the new rows are put.
    if (long r = WriteOrder(2, row)) return r;
    int32_t order = 0;
    auto put = [&](int32_t regId, int32_t hide) {
      row.RegID = regId, row.Hide = hide, row.Order = ++order;
      return WriteOrder(0, row);
    };
    for (size_t i = 0; i < links.size(); ++i) {
      if (long r = put(links[i].RegID, links[i].Hide)) return r;
      const int32_t cls = d030::ClassOf(links[i].RegID);
      bool firstOfClass = true;
      for (size_t k = 0; k < i; ++k)
        if (d030::ClassOf(links[k].RegID) == cls) firstOfClass = false;
      if (!firstOfClass) continue;
      for (StD030ORDER& u : unmatched)
        if (!u.Used && d030::ClassOf(u.RegID) == cls) {
          // Marked so that the closing loop does not write the row a second time.
          u.Used = 1;
          if (long r = put(u.RegID, u.Hide)) return r;
        }
    }
    for (StD030ORDER& u : unmatched)
      if (!u.Used) {
        u.Used = 1;
        if (long r = put(u.RegID, u.Hide)) return r;
      }
    return 0;
  });
}

long ClD030Proc::WriteSheetDays(long shainId, long ym, const std::vector<StD030PLAN>& days) {
  return D030InTrans([&]() -> long {
    std::vector<int32_t> made;
    for (const StD030PLAN& d : days) {
      const int32_t reg = d.RegID;  // packed: by value
      // The month must exist before its days are written. Remembering the pairs already handled
      // saves a count query for each further day.
      if (std::find(made.begin(), made.end(), reg) == made.end()) {
        long inserted = 0;
        if (long r = CreatePairMonth(shainId, reg, ym, &inserted)) return r;
        made.push_back(reg);
      }
      if (long r = WritePlan(1, d)) return r;
    }
    return 0;
  });
}
