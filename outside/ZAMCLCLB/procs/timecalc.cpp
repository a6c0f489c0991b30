// The procedures of the time calculation: one read per table of a work
// group's rules, the group number a bound parameter. Each returns the
// columns of its table in record order, so that the table's bind table
// reads the rows.
#include <mutex>
#include <string>

#include "TblDef.h"
#include "TimeProcs.h"
#include "db/procs.h"

namespace timecalc {
namespace {

void Select(const char* name, const char* table, const char* where, const char* order) {
  const dacr::TableDef* t = dacr::FindTable(table);
  std::string cols;
  for (uint32_t i = 0; i < t->columnCount; ++i) cols += std::string(i ? ", " : "") + t->table + "_" + t->columns[i].name;
  wpdb::Procedure p;
  p.name = name;
  if (*where) p.params = {"GroupID"};
  p.sql = "SELECT " + cols + " FROM " + table + where + " ORDER BY " + order;
  wpdb::RegisterProcedure(p);
}

}  // namespace

void RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    Select(kProcGroup, "SGRPT", " WHERE SGRPT_GroupID = @GroupID", "SGRPT_GroupID");
    Select(kProcStandards, "SSTDT", " WHERE SSTDT_GroupID = @GroupID", "SSTDT_StdID");
    Select(kProcTimes, "STDTT", " WHERE STDTT_GroupID = @GroupID", "STDTT_StdID, STDTT_StdTimeCode");
    Select(kProcFractions, "STDFT", " WHERE STDFT_GroupID = @GroupID", "STDFT_StdID, STDFT_FractionCode");
    Select(kProcSums, "STDST", " WHERE STDST_GroupID = @GroupID", "STDST_StdID, STDST_SumConditionCode");
    Select(kProcReasons, "RESNT", "", "RESNT_ReasonID");
  });
}

}  // namespace timecalc
