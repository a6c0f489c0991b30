// Reads a work group's rules through the library's own procedures: the
// group, its standards, their time, rounding and tally rows, and the
// reasons' tally kinds. A standard whose rows are not all there is marked
// incomplete, so that a day on it is refused rather than computed.
#include <cstdio>
#include <vector>

#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "procs/TimeProcs.h"
#include "TimeRules.h"
#include "db/zamdb.h"

namespace timecalc {
namespace {

// Every row the procedure returns for `group`.
template <class Record>
long Rows(const char* proc, long group, std::vector<Record>* out) {
  const dacr::TableDef& def = dacr::TableOf<Record>();
  char sql[96];
  if (group >= 0)
    std::snprintf(sql, sizeof sql, "{call %s(%ld)}", proc, group);
  else
    std::snprintf(sql, sizeof sql, "{call %s}", proc);
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, sql, const_cast<ZAMBINDINFO*>(def.bind), def.columnCount, def.BindBytes(), &rows);
      r < 0)
    return r;
  out->assign(static_cast<size_t>(rows), Record{});
  if (rows > 0)
    if (long r = acr.GetRecordData(sizeof(Record), reinterpret_cast<char*>(out->data()), rows); r < 0) return r;
  return 0;
}

long Missing(const char* what, long group) {
  char detail[128];
  std::snprintf(detail, sizeof detail, "%s (group %ld)", what, group);
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return kRowsMissing;
}

}  // namespace

long ReadGroup(long group, GroupRules* rules) {
  RegisterProcedures();
  std::vector<StSGRPINFO> grp;
  std::vector<StSSTDINFO> std;
  std::vector<StSTDTINFO> times;
  std::vector<StSTDFINFO> fracs;
  std::vector<StSTDSINFO> sums;
  std::vector<StRESNINFO> reasons;
  if (long r = Rows(kProcGroup, group, &grp)) return r;
  if (grp.empty()) return Missing("SGRPT", group);
  if (long r = Rows(kProcStandards, group, &std)) return r;
  if (long r = Rows(kProcTimes, group, &times)) return r;
  if (long r = Rows(kProcFractions, group, &fracs)) return r;
  if (long r = Rows(kProcSums, group, &sums)) return r;
  if (long r = Rows(kProcReasons, -1, &reasons)) return r;

  GroupRules g;
  g.dayChange = grp[0].DayChangeTime;
  // Rows seen per standard: SSTDT, time codes, rounding codes, tally codes.
  unsigned seen[15][4] = {};
  auto slot = [](int32_t id) { return id >= 1 && id <= 15 ? id - 1 : -1; };
  for (const StSSTDINFO& s : std) {
    int k = slot(s.StdID);
    if (k < 0) continue;
    Standard& st = g.standard[k];
    st.workManage = s.WorkManage;
    st.breakManage = s.BreakManage;
    st.timeUnit = s.TimeUnit;
    st.unit = s.Unit;
    st.fractionYN = s.FractionYN;
    seen[k][0] = 1;
  }
  for (const StSTDTINFO& t : times) {
    int k = slot(t.StdID);
    if (k < 0 || t.StdTimeCode < 1 || t.StdTimeCode > 10) continue;
    g.standard[k].time[t.StdTimeCode - 1] = {t.StartTime, t.EndTime, t.TimeSetting};
    seen[k][1] |= 1u << t.StdTimeCode;
  }
  for (const StSTDFINFO& f : fracs) {
    int k = slot(f.StdID);
    if (k < 0 || f.FractionCode < 1 || f.FractionCode > 11) continue;
    g.standard[k].fracMethod[f.FractionCode - 1] = f.FractionValue1;
    g.standard[k].fracUnit[f.FractionCode - 1] = f.FractionValue2;
    seen[k][2] |= 1u << f.FractionCode;
  }
  for (const StSTDSINFO& s : sums) {
    int k = slot(s.StdID);
    if (k < 0 || s.SumConditionCode < 1 || s.SumConditionCode > 5) continue;
    g.standard[k].sumItem[s.SumConditionCode - 1] = s.SumValue1;
    g.standard[k].sumMethod[s.SumConditionCode - 1] = s.SumValue2;
    seen[k][3] |= 1u << s.SumConditionCode;
  }
  for (int k = 0; k < 15; ++k)
    g.standard[k].complete =
        seen[k][0] && seen[k][1] == 0x7FEu && seen[k][2] == 0xFFEu && seen[k][3] == 0x3Eu;
  for (const StRESNINFO& r : reasons) g.tally[r.ReasonID] = r.TallyKind;
  *rules = std::move(g);
  return 0;
}

}  // namespace timecalc
