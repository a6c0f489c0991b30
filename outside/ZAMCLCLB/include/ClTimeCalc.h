// Time calculation of the calculation library: the derived times of a
// time-card day (worked, late, early leave and the overtime kinds) from its
// stamps, its reason and its work group's standards, the time out of the
// office split into working time and overtime, and the monthly totals of a
// period's day rows. The time-card screen uses ClTimeCalc, the time-recorder
// import ClTimeCalcTorikomi; both are the same calculation.
// Results: 0, or a negative message id (-10007 bad argument, -10008 called
// out of order, -10342 standard rows missing, or the database's code).
#pragma once

#include <memory>

#include "win/types.h"

struct StSKININFO;
struct StSKNTINFO;

namespace timecalc {
struct GroupRules;
}

class ClTimeCalc {
 public:
  ClTimeCalc();
  virtual ~ClTimeCalc();
  ClTimeCalc(const ClTimeCalc&) = delete;
  ClTimeCalc& operator=(const ClTimeCalc&) = delete;

  // Virtual so that a test can count the calls on the real calculation.
  // Counted: every TimeInit1 wants one TimeTerm1; a surplus TimeTerm1 is
  // harmless. The last TimeTerm1 drops the group as well.
  virtual long TimeInit1();
  virtual long TimeTerm1();
  // Reads the group's day-change time, standards 1-15 with their time,
  // rounding and tally rows, and the reasons; replaces a group in force.
  virtual long TimeInit2(long group);
  // The employee's daily paid-leave time and the hourly-leave and
  // substitute-leave switches of the period (optional; both off until set).
  virtual long TimeInit3(long paidHolidayStdTime, int hourly, int substitution);
  // Drops the group and switches both options off.
  virtual long TimeTerm2();

  // Fills the seven computed columns of the day row; nothing else changes.
  virtual long CalcTimeForDay(StSKININFO* day);
  // Fills the day counts and time totals of `month` from `count` day rows
  // of type StSKININFO in the movable block `days`.
  virtual long CalcTimeForMonth(StSKNTINFO* month, HGLOBAL days, long count);
  // The interval from `out` to `back` on standard `std`: its part within
  // working time and its part within overtime.
  virtual long CalcOutTimeTorikomi(long out, long back, long std, long* duty, long* overwork);

 private:
  long m_initCount = 0;
  std::unique_ptr<timecalc::GroupRules> m_rules;
  long m_paidHolidayStdTime = 0;
  int m_hourly = 0;
  int m_substitution = 0;
};

class ClTimeCalcTorikomi : public ClTimeCalc {};
