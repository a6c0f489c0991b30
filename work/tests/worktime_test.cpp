// The attendance time rules: texts of the three range kinds, the
// day-change check of a standard and the time-card periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TblRecords.h"
#include "common/WorkTime.h"

namespace {

// These tests check the attendance time rules in worktime: the day-change check, the closing
// periods and the conversion between text and time. Times are minutes multiplied by 100, so 8:30
// is (8 * 60 + 30) * 100 = 51000, and -1 stands for a time that is not set. The day-change cases
// turn short lists of bands into full standards before the check; the other tests call the rules
// directly on literal values.
long WtHm(long h, long m = 0) { return (h * 60 + m) * 100; }

struct Band {
  long start, end;
};

// Pads the list to eight rows coded 1 to 8. Bands left out get -1 at both ends, so a case lists
// only the bands up to the last one it needs.
std::vector<StSTDTINFO> Standard(std::vector<Band> bands) {
  std::vector<StSTDTINFO> rows(8);
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].StdTimeCode = static_cast<int32_t>(i + 1);
    rows[i].StartTime = i < bands.size() ? bands[i].start : -1;
    rows[i].EndTime = i < bands.size() ? bands[i].end : -1;
  }
  return rows;
}

constexpr Band kNo{-1, -1};

// The expected results treat the day as the 24 hours from the day change. With a change at 5:00,
// work from 22:00 to 7:00 ends at 31:00, past 29:00, and is refused; with a change at 22:00 the
// same band fits.
TEST(WorkTimeRules, DayChangeCheck) {
  struct Case {
    const char* what;
    long dayChange;
    std::vector<Band> bands;  // early, work, statutory, ordinary, night
    long want;
  } cases[] = {
      {"day work", WtHm(5), {kNo, {WtHm(9), WtHm(18)}}, 0},
      {"night work past the day change", WtHm(5), {kNo, {WtHm(22), WtHm(7)}}, -31413},
      {"night work in a late day", WtHm(22), {kNo, {WtHm(22), WtHm(7)}}, 0},
      {"early morning band moves to the next day", WtHm(5), {kNo, {WtHm(1), WtHm(4)}}, 0},
      {"midnight day change, work into the night", 0, {kNo, {WtHm(17), WtHm(1)}}, -31413},
      {"nothing set", WtHm(13), {}, 0},
      {"equal end and start stay on the day", WtHm(5), {{WtHm(7), WtHm(9)}, {WtHm(9), WtHm(18)}}, 0},
      {"no comparison across an empty band", 0, {kNo, {WtHm(9), WtHm(18)}, kNo, {WtHm(1), WtHm(3)}}, 0},
      {"night band after midnight past the change", WtHm(5), {kNo, {WtHm(9), WtHm(18)}, {WtHm(18), WtHm(20)}, {WtHm(20), WtHm(22)}, {WtHm(1), WtHm(6)}}, -31413},
      {"night band after midnight within the day", WtHm(5), {kNo, {WtHm(9), WtHm(18)}, {WtHm(18), WtHm(20)}, {WtHm(20), WtHm(22)}, {WtHm(1), WtHm(4)}}, 0},
      {"a band with its end only", WtHm(5), {kNo, {-1, WtHm(18)}}, -31413},
      {"a band with its start only", WtHm(5), {kNo, {WtHm(9), -1}}, -31413},
  };
  for (const Case& c : cases) {
    std::vector<StSTDTINFO> rows = Standard(c.bands);
    EXPECT_EQ(worktime::CheckDayChange(rows.data(), static_cast<long>(rows.size()), c.dayChange, -31413), c.want)
        << c.what;
  }
  // The refusal code is the caller's: the same failing band now returns -31517.
  std::vector<StSTDTINFO> night = Standard({kNo, {WtHm(22), WtHm(7)}});
  EXPECT_EQ(worktime::CheckDayChange(night.data(), 8, WtHm(5), -31517), -31517);
  // Rows after the fifth take no part.
  night[6] = {};
  night[6].StartTime = WtHm(23), night[6].EndTime = WtHm(2);
  EXPECT_EQ(worktime::CheckDayChange(night.data(), 8, WtHm(22), -31413), 0);
}

TEST(WorkTimeRules, PeriodsAndMonthsOfDates) {
  long a = 0, b = 0;
  // Closing day 25 runs from the 26th of the month before, here across the year end.
  worktime::Period(202401, 25, &a, &b);
  EXPECT_EQ(a, 20231226);
  EXPECT_EQ(b, 20240125);
  // Closing day 99 means the end of the month, so the leap February ends on the 29th.
  worktime::Period(202402, 99, &a, &b);
  EXPECT_EQ(a, 20240201);
  EXPECT_EQ(b, 20240229);
  worktime::Period(202303, 27, &a, &b);
  EXPECT_EQ(a, 20230228);
  EXPECT_EQ(b, 20230327);
  struct {
    long date, close, month;
  } months[] = {{20240120, 20, 202401}, {20240121, 20, 202402}, {20241221, 20, 202501},
                {20241231, 99, 202412}, {20240101, 1, 202401},  {20240102, 1, 202402}};
  // A date after the closing day belongs to the next month: with closing day 20, 20241221 counts
  // as 202501.
  for (auto& m : months) EXPECT_EQ(worktime::MonthOf(m.date, m.close), +m.month) << m.date << " " << m.close;
  EXPECT_EQ(worktime::NextMonth(202412), 202501);
  EXPECT_EQ(worktime::PrevMonth(202401), 202312);
}

// Without a colon the last two digits are minutes; after one, a single digit is tens, so "8:3" is
// 8:30.
TEST(WorkTimeRules, TextsOfTheRangeKinds) {
  struct {
    const char* text;
    int range;
    long want;  // -1: refused
  } in[] = {
      {"8:05", worktime::kClock, WtHm(8, 5)},   {"830", worktime::kClock, WtHm(8, 30)},
      {"0830", worktime::kClock, WtHm(8, 30)},  {"8:3", worktime::kClock, WtHm(8, 30)},
      {"23:59", worktime::kClock, WtHm(23, 59)}, {"24:00", worktime::kClock, -1},
      {"8:60", worktime::kClock, -1},         {"8:305", worktime::kClock, -1},
      {"", worktime::kClock, -1},             {"ab", worktime::kClock, -1},
      {"24:00", worktime::kClock24, WtHm(24)},  {"100:30", worktime::kLong, WtHm(100, 30)},
  };
  for (auto& c : in) {
    long v = 0;
    EXPECT_EQ(worktime::FromText(c.text, c.range, &v), c.want != -1) << c.text;
    // Starting from 0 shows that a refused text sets the value to -1.
    EXPECT_EQ(v, c.want) << c.text;
  }
  char text[16];
  // A refused time still leaves an empty string in the buffer.
  EXPECT_FALSE(worktime::ToText(144000, worktime::kClock, text, sizeof text));
  EXPECT_STREQ(text, "");
  ASSERT_TRUE(worktime::ToText(144000, worktime::kClock24, text, sizeof text));
  EXPECT_STREQ(text, "24:00");
  ASSERT_TRUE(worktime::ToText(153000, worktime::kLong, text, sizeof text));
  EXPECT_STREQ(text, "25:30");
  ASSERT_TRUE(worktime::ToText(WtHm(8, 5), worktime::kClock, text, sizeof text));
  EXPECT_STREQ(text, "8:05");
}

}  // namespace
