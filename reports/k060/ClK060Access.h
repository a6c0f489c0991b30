// The annual pay list's data access: the employee query kept for reading
// by index, the two sums of an employee and the bonus pay dates of one
// year (cached until the next query).
#pragma once

#include <cstdint>
#include <string>

#include "K060Records.h"

class ClDataAcr;

class ClK060Access {
 public:
  ClK060Access();
  ~ClK060Access();
  ClK060Access(const ClK060Access&) = delete;
  ClK060Access& operator=(const ClK060Access&) = delete;

  // Each query forgets the cached pay dates: a tally sees the calendars
  // as they are.
  long GetSyainData(const StK060SYUKEIINFO* cond, const StK060BUMON* bumon, long* count);
  long GetSyainInfo(StK060SYAININFO* row, long index);
  // 0 or the failing read's id (then the sum stays 0): a sum never hides
  // a failed query.
  long GetKyuyoTotal(long shain, int64_t* sum);
  long GetSyoyoTotal(long shain, int64_t* sum);
  // "%Y%m%d" of a bonus round; 1 and an empty text when the year has no
  // calendar row or the round is outside 1-5.
  long GetSiharaiYmd(long key, char* text);

  const std::string& LastCall() const { return m_sql; }

 private:
  ClDataAcr* m_pAcr = nullptr;
  StK060SYUKEIINFO m_cond{};
  int32_t m_year = 0;
  double m_dates[5] = {};
  std::string m_sql;
};
