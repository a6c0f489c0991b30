// The month computation: day counts (hundredths) and time totals of a
// period's day rows, holiday splits by the day's standard, the group's
// month rounding. Pure: works only on the rules and the rows it is given.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "TblRecords.h"
#include "TimeRules.h"

namespace timecalc {
namespace {

// A negative time adds nothing, so it can never lower a total.
int32_t V(int32_t t) { return t < 0 ? 0 : t; }

// Caps only the upper end: the sums start at zero and grow by non-negative amounts, so they need
// no lower bound before narrowing to 32 bits.
int64_t Clamp(int64_t v) { return std::min<int64_t>(v, INT32_MAX); }

}  // namespace

// Sums are gathered in locals and written to `month` only at the end, so an error return leaves it
// untouched.
long CalcMonth(const GroupRules& rules, const MonthOptions& opt, StSKNTINFO* month, const StSKININFO* days,
               long count) {
  // A null `days` is accepted when `count` is 0; the month is then filled from zero sums.
  if (!month || count < 0 || (count > 0 && !days)) return kBadArg;
  const Standard& first = rules.standard[0];
  // Only the first standard must be complete, since its rounding rows serve the whole month
  // whatever standard each day has.
  if (!first.complete) return kRowsMissing;
  std::vector<long> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0L);
  // Indices are sorted because the rows are const. Rows sharing a date keep their given order and
  // are each counted.
  std::stable_sort(order.begin(), order.end(), [&](long x, long y) { return days[x].KinYMD < days[y].KinYMD; });

  int64_t shugyo = 0, workday = 0, absence = 0, paid = 0, special = 0, workHoliday = 0, workLegal = 0, extra = 0;
  int64_t lateCount = 0, earlyCount = 0;
  int64_t work = 0, late = 0, early = 0, earlyOver = 0, over = 0, night = 0, legalOver = 0, dutyOut = 0, overOut = 0;
  int64_t holiday = 0, holidayNight = 0, legalHoliday = 0, legalHolidayNight = 0, paidTime = 0, subst = 0;
  for (long i : order) {
    const StSKININFO& d = days[i];
    // A reason without a tally entry gives 0, which adds to no count in the switch below.
    const int32_t tally = rules.Tally(d.ReasonID);
    const bool half = tally == 3 || tally == 4 || tally == 6 || tally == 7;
    // The cast on the first term makes the whole sum 64-bit. Night overtime is left out because
    // holidays total it separately.
    const int64_t dayTime = int64_t(V(d.WorkTime)) + V(d.EarlyOverworkTime) + V(d.LegalOverworkTime) +
                            V(d.UsualOverworkTime);
    // Night overtime alone is enough to make a holiday count as worked.
    const bool worked = dayTime + V(d.NightOverworkTime) > 0;
    if (d.StdID == 2 || d.StdID == 3) {
      // Holidays: the day's work and overtime are holiday work.
      bool legal = d.StdID == 2;
      if (worked) (legal ? workLegal : workHoliday) += 100;
      (legal ? legalHoliday : holiday) += dayTime;
      (legal ? legalHolidayNight : holidayNight) += V(d.NightOverworkTime);
    } else {
      shugyo += 100;
      // Counts are in hundredths: a kind 3 day with work time adds 50 here and 50 to paid leave
      // below, one day together.
      if (V(d.WorkTime) > 0) workday += half ? 50 : 100;
      if (V(d.LateTime) > 0) lateCount += 100;
      if (V(d.LeaveBeforeTime) > 0) earlyCount += 100;
      work += V(d.WorkTime);
      late += V(d.LateTime);
      early += V(d.LeaveBeforeTime);
      earlyOver += V(d.EarlyOverworkTime);
      over += V(d.UsualOverworkTime);
      night += V(d.NightOverworkTime);
      legalOver += V(d.LegalOverworkTime);
      dutyOut += V(d.DutyOutTime);
      overOut += V(d.OverworkOutTime);
      // A day taken wholly as hourly paid leave counts as a paid-leave day.
      if (opt.hourly && V(d.WorkTime) == 0 && !half && tally != 2 && tally != 5 &&
          tally != 8 && tally != 9 && opt.paidHolidayStdTime > 0 &&
          V(d.PaidHolidayTime) >= opt.paidHolidayStdTime)
        paid += 100;
    }
    // Runs for holidays too, so a kind 2 reason on one still adds a paid day. On other days the
    // hourly test above skips kinds 2 to 9, so no leave day is counted twice.
    switch (tally) {
      case 2: paid += 100; break;
      case 3: case 4: paid += 50; break;
      case 5: extra += 100; break;
      case 6: case 7: extra += 50; break;
      case 8: special += 100; break;
      case 9: absence += 100; break;
      default: break;
    }
    if (opt.hourly) paidTime += V(d.PaidHolidayTime);
    if (opt.substitution) subst += V(d.SubstitutionHolidayTime);
  }

  // Month rounding: rows 3-11 of the first standard hold the group's setting.
  auto round = [&](int64_t v, int code) {
    // Codes are 1-based, so code 3 reads index 2. Clamping comes before the cast, which would
    // otherwise mangle an oversized sum.
    return RoundTime(static_cast<int32_t>(Clamp(v)), first.fracMethod[code - 1], first.fracUnit[code - 1]);
  };
  StSKNTINFO& m = *month;
  m.ShugyodayCount = int32_t(Clamp(shugyo));
  m.WorkdayCount = int32_t(Clamp(workday));
  m.AbsencedayCount = int32_t(Clamp(absence));
  m.PaidHolidayCount = int32_t(Clamp(paid));
  m.SpecialHolidayCount = int32_t(Clamp(special));
  m.WorkHolidayCount = int32_t(Clamp(workHoliday));
  m.WorkLegalHolidayCount = int32_t(Clamp(workLegal));
  m.ExtraHolidayCount = int32_t(Clamp(extra));
  m.LateCount = int32_t(Clamp(lateCount));
  m.EarlyCount = int32_t(Clamp(earlyCount));
  // Rounding is applied once to the month's sum, not to each day.
  m.EarlyOverworkTime = round(earlyOver, 3);
  m.WorkTime = round(work, 4);
  m.LegalOverworkTime = round(legalOver, 5);
  m.OverworkTime = round(over, 6);
  m.NightOverworkTime = round(night, 7);
  m.LateTime = round(late, 8);
  m.EarlyTime = round(early, 9);
  m.DutyOutTime = round(dutyOut, 10);
  m.OverworkOutTime = round(overOut, 11);
  // Holiday, paid-leave and substitution times are only capped, not rounded.
  m.HolidayOverworkTime = int32_t(Clamp(holiday));
  m.HolidayNightOverworkTime = int32_t(Clamp(holidayNight));
  m.LegalHolidayOverworkTime = int32_t(Clamp(legalHoliday));
  m.LegalHolidayNightOverworkTime = int32_t(Clamp(legalHolidayNight));
  m.PaidHolidayTime = int32_t(Clamp(paidTime));
  m.SubstitutionHolidayTime = int32_t(Clamp(subst));
  return 0;
}

}  // namespace timecalc
