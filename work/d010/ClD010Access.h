// Reads and writes of the work-group calendar through the kqel_sp_D010_
// procedures; results are a count or 0, or a negative message id.
#pragma once

#include <vector>

#include "ClDataAcr.h"
#include "D010Types.h"

class ClD010Access : public ClDataAcr {
 public:
  ClD010Access();

  // Every work group, the block sized to the rows returned.
  long GetGroupList(std::vector<StD010GROUP>* rows);
  long UpdateGroupYm(const StD010GROUP& group);
  // A group's standards in id order.
  long GetStandards(long group, std::vector<StD010STD>* rows);
  // Days from..to (yyyymmdd); with countOnly only their number.
  long GetCalendarDays(std::vector<StD010DAY>* rows, long group, long from, long to, int countOnly);
  // The range's days in one transaction: rows made by the procedure, then
  // the year's weekly standard (when there is one) and the specific dates.
  long GenerateCalendar(long group, long from, long to);
  // The weekly standard and the specific dates of from..to's year carried
  // `years` years on; 29 February only into a leap year.
  long CopyYearSettings(long group, long from, long to, long years);
  long SetWeekdayStandard(long group, long from, long to, long weekday, long std, const char* name);
  long GetWeekStandards(StD010WEEK* row, long group, long year, int countOnly);
  long InsertWeekStandards(const StD010WEEK& row);
  long UpdateWeekStandards(const StD010WEEK& row);
  long GetSpecificDates(std::vector<StD010SPDATE>* rows, long group, long from, long to, int countOnly);
  long InsertSpecificDate(long group, long day, const char* name, long std);
  long UpdateSpecificDate(long group, long day, const char* name, long std);
  long DeleteSpecificDate(long group, long day);
  long RollbackIfOpen();
  long UpdateDay(long group, long day, long std, const char* name, const char* memo1, const char* memo2);
  long SetDayStandard(long group, long day, long std, const char* name);

  long Read(const char* text, const ZAMBINDINFO* bind, int columns, long size, void* rows, long* count,
            std::vector<char>* block);
  long Write(const char* text, int flag);
};
