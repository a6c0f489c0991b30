// Pay days: the pay period of a pay group's
// month from its pay calendar.
#pragma once

class ClGetPayDay {
 public:
  // The period (yyyymmdd each) that the pay of `payYM` covers: from the day
  // after last month's closing date to this month's closing date of the
  // group's calendars (PCLDT); a month whose calendar or closing date is
  // missing covers its own calendar month. 0, -10007 for a null output or
  // a month that is not one, or a read error.
  static long GetPayPeriod(long group, long payYM, long* start, long* end);
};
