// The rules of one work group as the time calculation holds them, and the
// pure day, out-interval and month computations over them. Private to the
// calculation library (its tests include it).
#pragma once

#include <cstdint>
#include <map>

struct StSKININFO;
struct StSKNTINFO;

namespace timecalc {

constexpr int32_t kDay = 144000;  // one day in hundredths of a minute
constexpr long kBadArg = -10007;
constexpr long kNotReady = -10008;
constexpr long kRowsMissing = -10342;

// Time rows 1-5 are the bands early overtime, work, legal overtime,
// ordinary overtime, late-night overtime; 6-8 breaks; 9 the end of the
// first half (end only), 10 the start of the second half (start only).
struct TimeRow {
  int32_t start = -1;
  int32_t end = -1;
  int32_t length = -1;
};

struct Standard {
  bool complete = false;  // every row of the standard was read
  int32_t workManage = 0;
  int32_t breakManage = 0;  // 2: breaks per unit of working time
  int32_t timeUnit = 0;
  int32_t unit = 0;
  int32_t fractionYN = 0;
  TimeRow time[10];
  int32_t fracMethod[11] = {};  // 0 none, 1 up, 2 down
  int32_t fracUnit[11] = {};    // 1-5: 10, 15, 20, 30, 60 minutes
  int32_t sumItem[5] = {};      // 0 none, 1-7 the item counted into
  int32_t sumMethod[5] = {};    // 1 add, 2 subtract
};

struct GroupRules {
  int32_t dayChange = 0;
  Standard standard[15];
  std::map<int32_t, int32_t> tally;  // reason id -> tally kind
  int32_t Tally(int32_t reason) const {
    auto it = tally.find(reason);
    return it == tally.end() ? 0 : it->second;
  }
};

struct MonthOptions {
  int32_t paidHolidayStdTime = 0;
  int hourly = 0;
  int substitution = 0;
};

// `value` rounded by a rounding method and unit; unchanged for method 0.
int32_t RoundTime(int32_t value, int32_t method, int32_t unit);

long CalcDay(const GroupRules& rules, StSKININFO* day);
long CalcOut(const GroupRules& rules, long out, long back, long std, long* duty, long* overwork);
long CalcMonth(const GroupRules& rules, const MonthOptions& options, StSKNTINFO* month, const StSKININFO* days,
               long count);

// The group's rules from the company database.
long ReadGroup(long group, GroupRules* rules);

}  // namespace timecalc
