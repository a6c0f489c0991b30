// Attendance time values shared by the time-card screen and the
// time-recorder import: texts of the three range kinds, the day-change
// check of a work standard, and the cut of the calendar into time-card
// months by a group's closing day. Times are hundredths of a minute, -1
// for none; dates are yyyymmdd, months yyyymm.
#pragma once

#include <cstddef>

struct StSTDTINFO;

namespace worktime {

constexpr long kDay = 144000;  // one day in hundredths of a minute

enum Range { kClock = 0, kClock24 = 1, kLong = 2 };  // 0:00-23:59, 0:00-24:00, 0:00-744:00

// Text to a time of the range; false (out -1) when it does not convert.
bool FromText(const char* text, int range, long* out);
// A time to its written form (at least 8 bytes); false and empty text
// when the value lies outside the range.
bool ToText(long time, int range, char* out, size_t size);

// Whether a standard's five working bands (the first five rows, in their
// stored order) fit the working day that begins at `dayChange`: 0, or
// `failId` (-31413 for the import, -31517 for the time cards).
long CheckDayChange(const StSTDTINFO* rows, long count, long dayChange, long failId);

// The time-card period of month `ym` with closing day `closeDay` (1-27,
// 99 the month's end), and the time-card month a date belongs to.
void Period(long ym, long closeDay, long* first, long* last);
long MonthOf(long ymd, long closeDay);
long NextMonth(long ym);
long PrevMonth(long ym);
// Days of a month, leap years included.
int MonthDays(long ym);

}  // namespace worktime
