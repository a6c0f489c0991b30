// Shared pieces of the time calculation tests: clock times, the rules of a
// new work group and day rows.
#pragma once

#include <cstdint>
#include <cstring>

#include "TblRecords.h"
#include "src/TimeRules.h"

namespace tctest {

constexpr int32_t H(int h, int m = 0) { return (h * 60 + m) * 100; }

// A new group: standard 1 work 8:00-17:00, ordinary overtime 18:00-22:00,
// late night 22:00-5:00, break 12:00-13:00, halves 12:00/13:00; the other
// standards without rows set; day change 5:00; reasons 1-10 of tally 1-10.
inline timecalc::GroupRules NewGroup() {
  timecalc::GroupRules g;
  g.dayChange = H(5);
  for (timecalc::Standard& s : g.standard) s.complete = true;
  timecalc::TimeRow* t = g.standard[0].time;
  t[1] = {H(8), H(17), H(9)};
  t[3] = {H(18), H(22), H(4)};
  t[4] = {H(22), H(5), H(7)};
  t[5] = {H(12), H(13), H(1)};
  t[8].end = H(12);
  t[9].start = H(13);
  for (int k = 1; k <= 10; ++k) g.tally[k] = k;
  return g;
}

inline StSKININFO Day(int32_t ymd, int32_t std, int32_t in, int32_t out, int32_t reason = 0) {
  StSKININFO d;
  std::memset(&d, 0, sizeof d);
  d.KinYMD = ymd;
  d.StdID = std;
  d.ReasonID = reason;
  d.GotoTime = in;
  d.LeaveTime = out;
  d.DutyOutTime = d.OverworkOutTime = d.PaidHolidayTime = d.SubstitutionHolidayTime = -1;
  d.WorkTime = d.LateTime = d.LeaveBeforeTime = -1;
  d.EarlyOverworkTime = d.LegalOverworkTime = d.UsualOverworkTime = d.NightOverworkTime = -1;
  return d;
}

}  // namespace tctest
