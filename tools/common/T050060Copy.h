// What the two past ledgers' processing shares: one transaction of a
// screen's data access around a write, and the copy of one source table's
// rows to another month or bonus round with the creation stamp.
#pragma once

#include <cstdint>
#include <vector>

#include "CalcRules.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace t050060 {

// The key a copied row takes: the pay month or the bonus round (set by
// name: the packed record's fields are not aligned for a reference).
inline void SetRowKey(StPSKJINFO& r, int32_t k) { r.PayYM = k; }
inline void SetRowKey(StPKININFO& r, int32_t k) { r.PayYM = k; }
inline void SetRowKey(StPBNKINFO& r, int32_t k) { r.PayYM = k; }
inline void SetRowKey(StBSKJINFO& r, int32_t k) { r.ShoriYearCount = k; }
inline void SetRowKey(StBKININFO& r, int32_t k) { r.ShoriYearCount = k; }
inline void SetRowKey(StBBNKINFO& r, int32_t k) { r.ShoriYearCount = k; }

// Runs `body` in one transaction of the data access: the first failure
// rolls back and is returned, else the commit's result.
template <class A, class F>
long InTransaction(A* a, F&& body) {
  if (long r = a->BeginTrans(); r < 0) return r;
  if (long r = body(); r < 0) {
    a->RollbackTrans();
    return r;
  }
  return a->CommitOrRollbackTrans();
}

// The rows of one source table, read whole before their copies are
// written for the target key with the creation stamp.
template <class Rec, class Open, class Fetch, class Insert, class Keep>
long CopyTable(Open open, Fetch fetch, Insert insert, Keep keep, long toKey, DATE stamp) {
  int rows = 0;
  if (long r = open(&rows); r < 0) return r;
  std::vector<Rec> all(static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i)
    if (long r = fetch(sizeof(Rec), reinterpret_cast<char*>(&all[i]), i); r < 0) return r;
  for (Rec& row : all) {
    if (!keep(row)) continue;
    SetRowKey(row, static_cast<int32_t>(toKey)), row.CreateYMD = stamp;
    if (long r = insert(&row); r < 0) return r;
  }
  return 0;
}

// A copied period's employer share of employment insurance is worked for
// its own pay date, as the copy's pay date may fall under another rate than
// the source's: the statutory employer rate of the company's business kind
// (COMPT_KoyoType 0 general, 1 agriculture and the like, 2 construction)
// on the period's base, cut to the yen as the calculations cut it; none
// for an employee outside the insurance. The ledger shows no cell for it
// and the summing adds it into the company's social insurance total, which
// follows. False, the figure left as copied, when no rate is known for the
// date (no pay date, or before the rate tables begin).
template <class H>
bool WorkEmployerEmployment(H& h, int companyKoyoType, DATE payDate, int64_t baseCy) {
  constexpr int64_t kYen = 10000;
  const int kind = companyKoyoType >= 0 && companyKoyoType <= 2 ? companyKoyoType + 1 : 1;
  calc::EmploymentRates rates;
  if (payDate == 0 ||
      calc::EmploymentRatesOf(static_cast<calc::EmploymentKind>(kind), static_cast<int32_t>(wp::DateToYmd(payDate)),
                              &rates) != 0)
    return false;
  const int64_t premium =
      h.KoyoType == 0 || baseCy <= 0 ? 0 : calc::Share(baseCy / kYen, rates.employerPpm, 1000000, calc::Rounding::Down) * kYen;
  h.ShakaihokenTotalCompany += premium - h.KoyoKinCompany;
  h.KoyoKinCompany = premium;
  return true;
}

}  // namespace t050060
