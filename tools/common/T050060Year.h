// An employee's records of a ledger year read in one statement a table,
// each period sought on the key (a search a period cost more than the rows).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "ClDataAcr.h"
#include "ClPaySumProc.h"
#include "TblDef.h"
#include "TblRecords.h"

namespace t050060 {

// The procedure text of a table's year read: the employee @S, the periods
// @F to @T. A procedure, so that every load runs the one statement the
// engine keeps instead of preparing a text of its own values.
inline std::string YearRecordsSql(const char* table, const char* period, bool rounds) {
  return dacr::EmployeePeriodsSql(table, period, rounds, {}, "@S", "@F", "@T") + " ORDER BY " + table + "_" + period;
}

// The records of `shainId` over the periods from-to (months, or rounds),
// in period order, as the table accessor's search gives each, through the
// table's year read `procedure` (YearRecordsSql).
template <class R>
long ReadYearRecords(const char* procedure, long shainId, long from, long to, std::vector<R>* out) {
  out->clear();
  const dacr::TableDef& t = dacr::TableOf<R>();
  if (t.recordSize != sizeof(R)) return -10007;
  const std::string sql = "{call " + std::string(procedure) + "(" + std::to_string(shainId) + ", " +
                          std::to_string(from) + ", " + std::to_string(to) + ")}";
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(t.selector, sql.c_str(), const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &n);
  if (r < 0) return r;
  if (n <= 0) return 0;
  out->assign(static_cast<size_t>(n), R{});
  if ((r = acr.GetRecordData(static_cast<long>(sizeof(R)), reinterpret_cast<char*>(out->data()), n)) < 0) {
    out->clear();
    return r;
  }
  if constexpr (std::is_same_v<R, StPZANINFO>)
    for (R& z : *out) dacr::PzanWholeYen(&z);
  return 0;
}

// The year-to-date summary rows of the headers held whose period lies from
// `first` to `last` (the key, the pay group and the three figures, as the
// summaries read them from the same columns); the window must lie within
// the periods the headers were read for.
// `period` gives a header's period (a function: the records are packed, and
// a member pointer would read the field as if it were aligned).
template <class R, class Period>
std::vector<StPAYSUMPAY> SummaryRows(const std::vector<R>& headers, Period period, long first, long last) {
  std::vector<StPAYSUMPAY> out;
  for (const R& h : headers) {
    const long at = period(h);
    if (at < first || at > last) continue;
    StPAYSUMPAY p{};
    p.lKey = at, p.lGroup = h.GroupID;
    p.cyTaxation.int64 = h.ShikyuKinTaxationTotal, p.cyShaho.int64 = h.ShakaihokenTotalShain;
    p.cyIncomeTax.int64 = h.IncomeTaxJisitu;
    out.push_back(p);
  }
  return out;
}

}  // namespace t050060
