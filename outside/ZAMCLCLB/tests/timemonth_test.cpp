// The month computation over a hand-made period: day counts, holiday
// splits, the hourly-leave day, the two switches and the month rounding.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "timecalc_fixture.h"

using namespace tctest;

namespace {

StSKININFO Worked(int32_t ymd, int32_t std, int32_t work, int32_t reason = 0) {
  StSKININFO d = Day(ymd, std, H(8), H(17), reason);
  d.WorkTime = work;
  d.LateTime = d.LeaveBeforeTime = d.EarlyOverworkTime = d.LegalOverworkTime = 0;
  d.UsualOverworkTime = d.NightOverworkTime = 0;
  return d;
}

// A period of one of each kind of day, not in date order.
std::vector<StSKININFO> Period() {
  std::vector<StSKININFO> v;
  StSKININFO late = Worked(20240102, 1, H(7, 30));
  late.LateTime = H(0, 30);
  late.UsualOverworkTime = H(2);
  late.NightOverworkTime = H(1);
  late.DutyOutTime = H(0, 20);
  v.push_back(late);
  v.push_back(Worked(20240101, 1, H(8)));
  StSKININFO early = Worked(20240103, 4, H(7));
  early.LeaveBeforeTime = H(1);
  early.EarlyOverworkTime = H(0, 30);
  early.LegalOverworkTime = H(0, 15);
  early.OverworkOutTime = H(0, 10);
  v.push_back(early);
  v.push_back(Worked(20240104, 1, H(4), 3));   // morning paid off
  v.push_back(Worked(20240105, 1, H(4), 6));   // morning substitute off
  v.push_back(Day(20240106, 1, -1, -1, 2));    // paid leave
  v.push_back(Day(20240107, 1, -1, -1, 5));    // substitute day off
  v.push_back(Day(20240108, 1, -1, -1, 8));    // special leave
  v.push_back(Day(20240109, 1, -1, -1, 9));    // absence
  StSKININFO hourly = Day(20240110, 1, -1, -1);  // a whole day of hourly leave
  hourly.PaidHolidayTime = H(8);
  hourly.SubstitutionHolidayTime = 50;
  v.push_back(hourly);
  StSKININFO part = Worked(20240111, 1, H(6));  // two hours of hourly leave
  part.PaidHolidayTime = H(2);
  v.push_back(part);
  StSKININFO hol = Worked(20240113, 3, H(5));
  hol.NightOverworkTime = H(1);
  v.push_back(hol);
  v.push_back(Day(20240114, 2, -1, -1));  // legal holiday off
  StSKININFO legal = Worked(20240121, 2, H(3));
  legal.UsualOverworkTime = H(1);
  legal.NightOverworkTime = H(0, 30);
  v.push_back(legal);
  return v;
}

StSKNTINFO Totals(const timecalc::GroupRules& g, const timecalc::MonthOptions& o, const std::vector<StSKININFO>& v) {
  StSKNTINFO m;
  std::memset(&m, 0, sizeof m);
  m.ShainID = 7;
  m.KinYM = 202401;
  m.MealCount = 300;
  m.NightDutyCount = 200;
  m.ReserveTime1 = -1;
  m.InputType = 1;
  EXPECT_EQ(timecalc::CalcMonth(g, o, &m, v.data(), static_cast<long>(v.size())), 0);
  return m;
}

}  // namespace

TEST(TimeMonth, CountsAndTotalsOfAPeriod) {
  timecalc::GroupRules g = NewGroup();
  timecalc::MonthOptions on{H(8), 1, 1};
  StSKNTINFO m = Totals(g, on, Period());
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+m.ShugyodayCount, 1100);  // every day on a standard other than 2 and 3
  EXPECT_EQ(+m.WorkdayCount, 500);     // 1 + 1 + 1 + 0.5 + 0.5 + 1 (partly hourly leave)
  EXPECT_EQ(+m.WorkHolidayCount, 100);
  EXPECT_EQ(+m.WorkLegalHolidayCount, 100);
  EXPECT_EQ(+m.AbsencedayCount, 100);
  EXPECT_EQ(+m.PaidHolidayCount, 250);  // paid day, half day, the day of hourly leave
  EXPECT_EQ(+m.ExtraHolidayCount, 150);
  EXPECT_EQ(+m.SpecialHolidayCount, 100);
  EXPECT_EQ(+m.LateCount, 100);
  EXPECT_EQ(+m.EarlyCount, 100);
  EXPECT_EQ(+m.WorkTime, H(8) + H(7, 30) + H(7) + H(4) + H(4) + H(6));
  EXPECT_EQ(+m.LateTime, H(0, 30));
  EXPECT_EQ(+m.EarlyTime, H(1));
  EXPECT_EQ(+m.EarlyOverworkTime, H(0, 30));
  EXPECT_EQ(+m.LegalOverworkTime, H(0, 15));
  EXPECT_EQ(+m.OverworkTime, H(2));
  EXPECT_EQ(+m.NightOverworkTime, H(1));
  EXPECT_EQ(+m.DutyOutTime, H(0, 20));
  EXPECT_EQ(+m.OverworkOutTime, H(0, 10));
  EXPECT_EQ(+m.HolidayOverworkTime, H(5));
  EXPECT_EQ(+m.HolidayNightOverworkTime, H(1));
  EXPECT_EQ(+m.LegalHolidayOverworkTime, H(4));
  EXPECT_EQ(+m.LegalHolidayNightOverworkTime, H(0, 30));
  EXPECT_EQ(+m.PaidHolidayTime, H(10));
  EXPECT_EQ(+m.SubstitutionHolidayTime, 50);
  // Columns the calculation does not own keep their values.
  EXPECT_EQ(+m.ShainID, 7);
  EXPECT_EQ(+m.KinYM, 202401);
  EXPECT_EQ(+m.MealCount, 300);
  EXPECT_EQ(+m.NightDutyCount, 200);
  EXPECT_EQ(+m.ReserveTime1, -1);
  EXPECT_EQ(+m.InputType, 1);
}

TEST(TimeMonth, SwitchesOffLeaveTheLeaveColumnsAtZero) {
  timecalc::GroupRules g = NewGroup();
  struct {
    timecalc::MonthOptions o;
    int32_t paidCount, paidTime, subst;
  } cases[] = {
      {{H(8), 0, 0}, 150, 0, 0},
      {{H(8), 1, 0}, 250, H(10), 0},
      {{H(8), 0, 1}, 150, 0, 50},
      {{0, 1, 1}, 150, H(10), 50},  // no daily time: no day of hourly leave
  };
  for (const auto& c : cases) {
    StSKNTINFO m = Totals(g, c.o, Period());
    EXPECT_EQ(+m.PaidHolidayCount, c.paidCount) << c.o.hourly << c.o.substitution;
    EXPECT_EQ(+m.PaidHolidayTime, c.paidTime) << c.o.hourly << c.o.substitution;
    EXPECT_EQ(+m.SubstitutionHolidayTime, c.subst) << c.o.hourly << c.o.substitution;
  }
}

TEST(TimeMonth, MonthRoundingByTheFirstStandard) {
  struct {
    int code;
    int32_t method, unit, want;
  } cases[] = {
      {4, 1, 1, H(7, 40)}, {4, 2, 1, H(7, 30)}, {4, 1, 5, H(8)}, {4, 0, 0, H(7, 31)}, {8, 1, 1, H(7, 31)},
  };
  for (const auto& c : cases) {
    timecalc::GroupRules g = NewGroup();
    g.standard[0].fracMethod[c.code - 1] = c.method;
    g.standard[0].fracUnit[c.code - 1] = c.unit;
    g.standard[1].fracMethod[3] = 2;  // other standards' month rows do not count
    g.standard[1].fracUnit[3] = 5;
    StSKNTINFO m = Totals(g, {}, {Worked(20240101, 1, H(7, 31))});
    EXPECT_EQ(+m.WorkTime, c.want) << c.code << " " << c.method << " " << c.unit;
  }
}

TEST(TimeMonth, EmptyPeriodAndRefusals) {
  timecalc::GroupRules g = NewGroup();
  StSKNTINFO m = Totals(g, {H(8), 1, 1}, {});
  EXPECT_EQ(+m.ShugyodayCount, 0);
  EXPECT_EQ(+m.WorkTime, 0);
  EXPECT_EQ(timecalc::CalcMonth(g, {}, nullptr, nullptr, 0), -10007);
  EXPECT_EQ(timecalc::CalcMonth(g, {}, &m, nullptr, 3), -10007);
  g.standard[0].complete = false;
  m.WorkTime = 4711;
  StSKININFO d = Worked(20240101, 1, H(8));
  EXPECT_EQ(timecalc::CalcMonth(g, {}, &m, &d, 1), -10342);
  EXPECT_EQ(+m.WorkTime, 4711);
}
