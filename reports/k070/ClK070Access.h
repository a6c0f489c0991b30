// The employee roster's data access: the section codes of a department,
// the search kept for reading by index, and one roster entry (the row
// with the personnel record's latest school and address).
#pragma once

#include <string>

#include "K070Records.h"

class ClDataAcr;

class ClK070Access {
 public:
  ClK070Access();
  ~ClK070Access();
  ClK070Access(const ClK070Access&) = delete;
  ClK070Access& operator=(const ClK070Access&) = delete;

  long GetSectionCode(StK070KENSAKUINFO* cond);
  // Forgets the previous search first: a failed one leaves no rows.
  long GetData(StK070KENSAKUINFO cond, long* count);
  long GetSyainLine(StK070SYAINLINE* line, long index);
  // The row alone, without the personnel record.
  long GetSyainInfo(StK070SYAININFO* row, long index);

  const std::string& LastCall() const { return m_sql; }

 private:
  ClDataAcr* m_pAcr = nullptr;
  std::string m_sql;
};
