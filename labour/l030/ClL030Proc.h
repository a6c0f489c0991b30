// The separation certificate's processing: the search of the employees
// whose employment insurance ended in a range, an employee's summary, and
// the wage table of the certificate (⑧ insured periods counted back from
// the separation date with their days, ⑩ the pay periods paid in them with
// ⑪ their base days and ⑫ wages), with the number of lines it shows.
#pragma once

#include <memory>

#include "L030Records.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

class ClL030Access;

class ClL030Proc {
 public:
  explicit ClL030Proc(CConvYmd* ymd, long western = 0);
  ~ClL030Proc();
  ClL030Proc(const ClL030Proc&) = delete;
  ClL030Proc& operator=(const ClL030Proc&) = delete;

  long Init();
  long Search(const StL030JOKENINFO* cond, long* count);
  long GetSyainInfo(StL030SYAINDISPINFO* out, long index);
  // The wage table of the current employee; 0 or a negative message id.
  long CalcPeriods(long shainId, long* lines);
  long GetPeriod(long index, StL030KIKANINFO* out) const;
  long GetBumonInfo(long dept, StL030BUMONINFO* out);
  // ⑨: the days with wages of a line's insured period (calendar days for
  // monthly pay, the pay row's base days otherwise; 0 without a pay row).
  long BaseDays(long index) const;
  // Paid hours of a line's pay row (0 without one).
  long PaidHours(long index) const { return index >= 0 && index < kL030Lines ? m_hours[index] : 0; }
  // Whether a line counts toward the lines the certificate needs.
  bool Qualifies(long index) const;

  static long CountDays(long from, long to);
  static long Ymd(DATE d);

  const StL030KAISYAINFO& Company() const { return m_company; }
  const StL030SYAININFO& Current() const { return m_syain; }
  ClL030Access* GetAccess() const { return m_access.get(); }
  long GetLineCount() const { return m_lines; }

 private:
  CConvYmd* m_ymd;
  long m_western;
  std::unique_ptr<ClL030Access> m_access;
  long m_count = 0;
  long m_lines = 0;
  long m_payRows = 0;
  StL030KAISYAINFO m_company{};
  StL030SYAININFO m_syain{};
  StL030KIKANINFO m_table[kL030Lines]{};
  long m_hours[kL030Lines]{};
  long m_threshold = 11;
  bool m_hourRule = false;
  CConv m_conv;
  CGetYmd m_getYmd;
};
