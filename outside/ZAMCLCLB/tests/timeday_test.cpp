// The day computation against hand-worked days on standard 1 of a new
// group, the out-interval split, and the refusals that keep a row as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "timecalc_fixture.h"

using namespace tctest;
using timecalc::GroupRules;
using timecalc::Standard;

namespace {

struct Seven {
  int32_t work, late, early, earlyOver, legal, usual, night;
  bool operator==(const Seven&) const = default;
};

Seven Of(const StSKININFO& d) {
  return {d.WorkTime,          d.LateTime,          d.LeaveBeforeTime,  d.EarlyOverworkTime,
          d.LegalOverworkTime, d.UsualOverworkTime, d.NightOverworkTime};
}

std::string Text(const Seven& s) {
  auto f = [](int32_t v) { return v < 0 ? std::string("-") : std::to_string(v / 6000) + ":" + std::to_string(v / 100 % 60); };
  return "work " + f(s.work) + " late " + f(s.late) + " early " + f(s.early) + " earlyOT " + f(s.earlyOver) +
         " legal " + f(s.legal) + " usual " + f(s.usual) + " night " + f(s.night);
}

struct DayCase {
  const char* name;
  int32_t std, in, out, reason, dutyOut;
  std::function<void(Standard&)> setup;
  Seven want;
};

const Seven kNone{-1, -1, -1, -1, -1, -1, -1};

}  // namespace

TEST(TimeDay, GoldenDaysOnTheNewGroupsFirstStandard) {
  auto none = [](Standard&) {};
  const DayCase cases[] = {
      {"whole day", 1, H(8), H(17), 0, -1, none, {H(8), 0, 0, 0, 0, 0, 0}},
      {"late half hour", 1, H(8, 30), H(17), 0, -1, none, {H(7, 30), H(0, 30), 0, 0, 0, 0, 0}},
      {"leaves an hour early", 1, H(8), H(16), 0, -1, none, {H(7), 0, H(1), 0, 0, 0, 0}},
      // 17:00-18:00 lies in no band: worked past the eight hours of the
      // day, it is ordinary overtime (it counted nowhere before).
      {"evening overtime", 1, H(8), H(23, 30), 0, -1, none, {H(8), 0, 0, 0, 0, H(5), H(1, 30)}},
      {"past midnight", 1, H(8), H(2), 0, -1, none, {H(8), 0, 0, 0, 0, H(5), H(4)}},
      {"typed 26:00", 1, H(8), H(26), 0, -1, none, {H(8), 0, 0, 0, 0, H(5), H(4)}},
      {"in at 12:30, break not late", 1, H(12, 30), H(17), 0, -1, none, {H(4), H(4), 0, 0, 0, 0, 0}},
      {"in at 12:30, break counted late", 1, H(12, 30), H(17), 0, -1,
       [](Standard& s) { s.sumItem[3] = 6, s.sumMethod[3] = 1; }, {H(4), H(4, 30), 0, 0, 0, 0, 0}},
      {"out at 12:30, break counted early", 1, H(8), H(12, 30), 0, -1,
       [](Standard& s) { s.sumItem[4] = 7, s.sumMethod[4] = 1; }, {H(4), 0, H(4, 30), 0, 0, 0, 0}},
      {"morning off", 1, H(13), H(17), 3, -1, none, {H(4), 0, 0, 0, 0, 0, 0}},
      {"afternoon off", 1, H(8), H(12), 4, -1, none, {H(4), 0, 0, 0, 0, 0, 0}},
      {"train delay", 1, H(9), H(17), 10, -1, none, {H(7), 0, 0, 0, 0, 0, 0}},
      {"rounded in up, out down", 1, H(7, 52), H(17, 7),
       0, -1,
       [](Standard& s) {
         s.time[0] = {H(7), H(8), H(1)};
         s.time[3] = {H(17), H(22), H(5)};
         s.fracMethod[0] = 1, s.fracUnit[0] = 2, s.fracMethod[1] = 2, s.fracUnit[1] = 2;
       },
       {H(8), 0, 0, 0, 0, 0, 0}},
      {"not rounded", 1, H(7, 52), H(17, 7), 0, -1,
       [](Standard& s) {
         s.time[0] = {H(7), H(8), H(1)};
         s.time[3] = {H(17), H(22), H(5)};
       },
       {H(8), 0, 0, H(0, 8), 0, H(0, 7), 0}},
      {"late day not rounded", 1, H(8, 5), H(17), 0, -1,
       [](Standard& s) { s.fracMethod[0] = 1, s.fracUnit[0] = 2; }, {H(7, 55), H(0, 5), 0, 0, 0, 0, 0}},
      {"late day rounded when asked", 1, H(8, 5), H(17), 0, -1,
       [](Standard& s) { s.fracMethod[0] = 1, s.fracUnit[0] = 2, s.fractionYN = 1; },
       {H(7, 45), H(0, 15), 0, 0, 0, 0, 0}},
      {"time out subtracted from work", 1, H(8), H(17), 0, H(0, 30),
       [](Standard& s) { s.sumItem[0] = 2, s.sumMethod[0] = 2; }, {H(7, 30), 0, 0, 0, 0, 0, 0}},
      {"time out not counted", 1, H(8), H(17), 0, H(0, 30), none, {H(8), 0, 0, 0, 0, 0, 0}},
      {"work in the break added", 1, H(8), H(17), 0, -1,
       [](Standard& s) { s.sumItem[2] = 2, s.sumMethod[2] = 1; }, {H(9), 0, 0, 0, 0, 0, 0}},
      {"absence", 1, H(8), H(17), 9, -1, none, kNone},
      {"paid leave", 1, H(8), H(17), 2, -1, none, kNone},
      {"no clock-out", 1, H(8), -1, 0, -1, none, kNone},
      {"no standard", 0, H(8), H(17), 0, -1, none, kNone},
      {"holiday without bands, night", 3, H(20), H(6), 0, -1, none, {H(3), 0, 0, 0, 0, 0, H(7)}},
      {"holiday without bands, breaks", 3, H(9), H(18), 0, -1,
       [](Standard& s) { s.time[5] = {H(12), H(13), H(1)}; }, {H(8), 0, 0, 0, 0, 0, 0}},
      {"breaks per 6:00 of work", 1, H(8), H(17), 0, -1,
       [](Standard& s) {
         s.breakManage = 2, s.timeUnit = H(6), s.unit = H(0, 45);
         s.time[5] = {};
       },
       {H(8, 15), 0, 0, 0, 0, 0, 0}},
      {"night shift across the day change", 4, H(22), H(7), 0, -1,
       [](Standard& s) {
         s.time[1] = {H(22), H(4), H(6)};
         s.time[4] = {H(4), H(5), H(1)};
         s.time[5] = {H(1), H(2), H(1)};
       },
       // 22:00-1:00 and 2:00-4:00 of the work band are scheduled work at
       // night: work and late night both; 4:00-5:00 the late-night band;
       // 5:00-7:00 outside every band, worked within eight hours (6:00
       // by 5:00): legal overtime. It gave work 5:00 and night 1:00, the
       // last two hours nowhere.
       {H(5), 0, 0, 0, H(2), 0, H(6)}},
  };
  for (const DayCase& c : cases) {
    GroupRules g = NewGroup();
    if (c.std >= 1) c.setup(g.standard[c.std - 1]);
    g.dayChange = c.std == 4 ? H(22) : H(5);
    StSKININFO d = Day(20240110, c.std, c.in, c.out, c.reason);
    d.DutyOutTime = c.dutyOut;
    ASSERT_EQ(timecalc::CalcDay(g, &d), 0) << c.name;
    EXPECT_EQ(Of(d), c.want) << c.name << ": got " << Text(Of(d)) << ", want " << Text(c.want);
  }
}

// Late-night hours are 22:00 to 5:00 whatever bands the standard gives
// (Labour Standards Act art. 37(4)), and worked time outside every band is
// overtime: early before the work band, after it legal overtime up to the
// day's eight hours (art. 32) and ordinary overtime beyond. Worked by hand
// on standard 1 of a new group (work 8:00-17:00 less the 12:00-13:00
// break, ordinary overtime 18:00-22:00, late night 22:00-5:00) as changed.
TEST(TimeDay, LateNightAndTimeOutsideTheBandsFollowTheLaw) {
  auto dayOnly = [](Standard& s) { s.time[3] = {}, s.time[4] = {}; };  // work band and break only
  const DayCase cases[] = {
      // 22:00-2:00 is outside every band of a day standard, all of it at
      // night: 4:00 late night. Absent from 8:00-17:00, late by its 8:00.
      {"22:00-2:00 on a day standard", 1, H(22), H(2), 0, -1, dayOnly, {0, H(8), 0, 0, 0, 0, H(4)}},
      {"22:00-2:00 on the new group's standard", 1, H(22), H(2), 0, -1, [](Standard&) {}, {0, H(8), 0, 0, 0, 0, H(4)}},
      // 17:00-22:00 outside the bands: the eight hours were worked by
      // 17:00, so 5:00 ordinary; 22:00-23:00 late night.
      {"day standard into the night", 1, H(8), H(23), 0, -1, dayOnly, {H(8), 0, 0, 0, 0, H(5), H(1)}},
      // A late-night band that ends at midnight: 0:00-2:00 is still night.
      {"late-night band to midnight", 1, H(8), H(2), 0, -1, [](Standard& s) { s.time[4] = {H(22), H(0), H(2)}; },
       {H(8), 0, 0, 0, 0, H(5), H(4)}},
      // An ordinary-overtime band into the night: 22:00-23:30 is night.
      {"overtime band to midnight", 1, H(8), H(23, 30), 0, -1,
       [](Standard& s) { s.time[3] = {H(18), H(0), H(6)}, s.time[4] = {}; }, {H(8), 0, 0, 0, 0, H(5), H(1, 30)}},
      // In at 7:30 without an early band: 0:30 early overtime.
      {"early arrival outside the bands", 1, H(7, 30), H(17), 0, -1, [](Standard&) {}, {H(8), 0, 0, H(0, 30), 0, 0, 0}},
      // Work 9:00-16:00 less the break is 6:00: 16:00-18:00 brings the day
      // to eight hours (legal overtime 2:00), 18:00-19:00 goes beyond it.
      {"short day, time after it", 1, H(9), H(19), 0, -1,
       [](Standard& s) { s.time[1] = {H(9), H(16), H(7)}, s.time[3] = {}, s.time[4] = {}; },
       {H(6), 0, 0, 0, H(2), H(1), 0}},
      // A legal-overtime band at night: its night part is late night.
      {"legal-overtime band at night", 1, H(8), H(23), 0, -1,
       [](Standard& s) { s.time[2] = {H(17), H(23), H(6)}, s.time[3] = {}, s.time[4] = {}; },
       {H(8), 0, 0, 0, H(5), 0, H(1)}},
      // Breaks inside the night come off it.
      {"break at night", 1, H(8), H(2), 0, -1, [](Standard& s) { s.time[6] = {H(23), H(0), H(1)}; },
       {H(8), 0, 0, 0, 0, H(5), H(3)}},
  };
  for (const DayCase& c : cases) {
    GroupRules g = NewGroup();
    c.setup(g.standard[c.std - 1]);
    StSKININFO d = Day(20240110, c.std, c.in, c.out, c.reason);
    ASSERT_EQ(timecalc::CalcDay(g, &d), 0) << c.name;
    EXPECT_EQ(Of(d), c.want) << c.name << ": got " << Text(Of(d)) << ", want " << Text(c.want);
  }
}

TEST(TimeDay, WritesOnlyTheSevenColumns) {
  GroupRules g = NewGroup();
  StSKININFO d = Day(20240110, 1, H(8), H(17));
  std::strcpy(d.StdName, "通常");
  d.PaidHolidayTime = H(1);
  d.DutyOutTime = H(0, 10);
  d.InputType = 1;
  StSKININFO before = d;
  ASSERT_EQ(timecalc::CalcDay(g, &d), 0);
  before.WorkTime = H(8);
  before.LateTime = before.LeaveBeforeTime = before.EarlyOverworkTime = 0;
  before.LegalOverworkTime = before.UsualOverworkTime = before.NightOverworkTime = 0;
  EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);
}

// A stamp that is neither a time nor -1, and a standard whose rows could not
// all be read, are refused and leave the row as it was.
TEST(TimeDay, RefusalsLeaveTheRowUntouched) {
  GroupRules g = NewGroup();
  g.standard[4].complete = false;
  struct {
    int32_t std, in, out, dutyOut;
    long want;
  } cases[] = {
      {1, -5, H(17), -1, -10007}, {1, H(8), -200, -1, -10007}, {1, H(8), H(17), -3, -10007}, {5, H(8), H(17), -1, -10342},
  };
  for (const auto& c : cases) {
    StSKININFO d = Day(20240110, c.std, c.in, c.out);
    d.DutyOutTime = c.dutyOut;
    d.WorkTime = 4711;
    StSKININFO before = d;
    EXPECT_EQ(timecalc::CalcDay(g, &d), c.want) << c.std << " " << c.in << " " << c.out;
    EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);
  }
  EXPECT_EQ(timecalc::CalcDay(g, nullptr), -10007);
}

TEST(TimeDay, OutIntervalSplitsIntoWorkAndOvertime) {
  GroupRules g = NewGroup();
  struct {
    long out, back, duty, over;
  } cases[] = {
      {H(11), H(12, 30), H(1), 0},           // the break part is neither
      {H(16), H(19), H(1), H(2)},            // 17:00-18:00 lies in no band: overtime
      {H(21), H(1), 0, H(4)},                // across midnight
      {H(8), H(8), 0, 0},
  };
  for (const auto& c : cases) {
    long duty = -9, over = -9;
    ASSERT_EQ(timecalc::CalcOut(g, c.out, c.back, 1, &duty, &over), 0);
    EXPECT_EQ(duty, c.duty) << c.out << "-" << c.back;
    EXPECT_EQ(over, c.over) << c.out << "-" << c.back;
  }
  long duty = 0, over = 0;
  EXPECT_EQ(timecalc::CalcOut(g, H(11), H(12), 0, &duty, &over), -10007);
  EXPECT_EQ(timecalc::CalcOut(g, -1, H(12), 1, &duty, &over), -10007);
  EXPECT_EQ(timecalc::CalcOut(g, H(11), H(12), 1, nullptr, &over), -10007);
}

TEST(TimeDay, RoundingUnits) {
  struct {
    int32_t v, method, unit, want;
  } cases[] = {
      {H(7, 52), 1, 2, H(8)},  {H(7, 52), 2, 2, H(7, 45)}, {H(8), 1, 2, H(8)},       {H(7, 31), 1, 1, H(7, 40)},
      {H(7, 31), 1, 3, H(7, 40)}, {H(7, 31), 2, 4, H(7, 30)}, {H(7, 31), 1, 5, H(8)}, {H(7, 31), 0, 2, H(7, 31)},
  };
  for (const auto& c : cases) EXPECT_EQ(timecalc::RoundTime(c.v, c.method, c.unit), c.want) << c.v << " " << c.method;
}
