// The annual pay list's data access: the employee query kept for reading
// by index, the two sums of an employee and the bonus pay dates of each
// year (cached until the next query). The period's pay and bonus headers
// of every employee are read once a query, at the first sum asked.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

  // Every department's name by its code (as the department master read
  // of one department gives it), in one read: a list names up to all.
  long GetBumonNames(std::map<long, std::string>* names);

  const std::string& LastCall() const { return m_sql; }

#pragma pack(push, 1)
  // A header's key (month or round), employee and amount.
  struct __attribute__((packed)) SumRow {
    int32_t Key, Shain;
    int64_t Kin;
  };
#pragma pack(pop)

 private:
  // The period's rows of every employee (by employee, then key), once a query.
  long ReadRows(const char* proc, long from, long to, std::vector<SumRow>* rows, bool* read);
  static std::pair<const SumRow*, const SumRow*> RowsOf(const std::vector<SumRow>& rows, long shain);

  ClDataAcr* m_pAcr = nullptr;
  StK060SYUKEIINFO m_cond{};
  std::map<int32_t, std::array<double, 5>> m_dates;
  std::vector<SumRow> m_pay, m_bonus;
  bool m_payRead = false, m_bonusRead = false;
  std::string m_sql;
};
