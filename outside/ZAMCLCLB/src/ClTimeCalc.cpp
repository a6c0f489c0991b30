// The calculation object: the callers' life cycle around the pure day,
// out-interval and month computations.
#include "ClTimeCalc.h"

#include "TblRecords.h"
#include "TimeRules.h"
#include "win/globalmem.h"

using namespace timecalc;

ClTimeCalc::ClTimeCalc() = default;
ClTimeCalc::~ClTimeCalc() = default;

long ClTimeCalc::TimeInit1() {
  ++m_initCount;
  return 0;
}

long ClTimeCalc::TimeTerm1() {
  // Only the call that brings the count to zero drops the rules; surplus calls leave it at zero.
  if (m_initCount > 0 && --m_initCount == 0) TimeTerm2();
  return 0;
}

long ClTimeCalc::TimeInit2(long group) {
  if (m_initCount <= 0) return kNotReady;
  // Clearing first means a failed ReadGroup leaves no rules, so calculations return kNotReady
  // instead of using the previous group's.
  TimeTerm2();
  auto rules = std::make_unique<GroupRules>();
  if (long r = ReadGroup(group, rules.get())) return r;
  m_rules = std::move(rules);
  return 0;
}

// Must follow TimeInit2, which resets these options to zero each time it runs.
long ClTimeCalc::TimeInit3(long paidHolidayStdTime, int hourly, int substitution) {
  if (!m_rules) return kNotReady;
  m_paidHolidayStdTime = paidHolidayStdTime;
  m_hourly = hourly ? 1 : 0;
  m_substitution = substitution ? 1 : 0;
  return 0;
}

long ClTimeCalc::TimeTerm2() {
  m_rules.reset();
  m_paidHolidayStdTime = 0;
  m_hourly = m_substitution = 0;
  return 0;
}

// Results go straight into the caller's row; CalcDay's error returns come before its first write.
long ClTimeCalc::CalcTimeForDay(StSKININFO* day) {
  if (!day) return kBadArg;
  if (!m_rules) return kNotReady;
  return CalcDay(*m_rules, day);
}

long ClTimeCalc::CalcTimeForMonth(StSKNTINFO* month, HGLOBAL days, long count) {
  if (!month || count < 0 || (count > 0 && !days)) return kBadArg;
  if (!m_rules) return kNotReady;
  // CalcMonth gets just a pointer and a count, so the block must be proved to hold count whole
  // rows here.
  if (count > 0 && GlobalSize(days) < static_cast<SIZE_T>(count) * sizeof(StSKININFO)) return kBadArg;
  const StSKININFO* rows = nullptr;
  if (count > 0 && !(rows = static_cast<const StSKININFO*>(GlobalLock(days)))) return kBadArg;
  MonthOptions opt;
  opt.paidHolidayStdTime = static_cast<int32_t>(m_paidHolidayStdTime);
  opt.hourly = m_hourly;
  opt.substitution = m_substitution;
  // The copy keeps the caller's month unchanged when CalcMonth fails.
  StSKNTINFO work = *month;
  long r = CalcMonth(*m_rules, opt, &work, rows, count);
  if (count > 0) GlobalUnlock(days);
  if (r == 0) *month = work;
  return r;
}

// The rules' day-change time decides which day out and back fall on.
long ClTimeCalc::CalcOutTimeTorikomi(long out, long back, long std, long* duty, long* overwork) {
  if (!duty || !overwork) return kBadArg;
  if (!m_rules) return kNotReady;
  return CalcOut(*m_rules, out, back, std, duty, overwork);
}
