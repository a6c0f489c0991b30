// The separation certificate's processing: the search of the employees
// whose employment insurance ended in a range, an employee's summary, and
// the wage table of the certificate (⑧ insured periods counted back from
// the separation date with their days, ⑩ the pay periods paid in them with
// ⑪ their base days and ⑫ wages), with the number of lines it shows.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "L030Records.h"
#include "common/LabourPage.h"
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

  long GetPageCount(long selected) const { return selected > 0 ? selected : 0; }
  long GetSyainCodeName(char* name, size_t size, long* shainId, long index);
  // Date texts: format 0 of the date style; the long form (format 3, or 8
  // with the first-year mark when `longEra`); its month and day only.
  void FormatDate(long ymd, char* out, size_t size);
  void FormatLongDate(long ymd, char* out, size_t size, int longEra = 0);
  void FormatMonthDay(long ymd, char* out, size_t size);
  // A wage as printed and shown: thousands separators, or asterisks past
  // the fourteen places.
  void FormatWage(CY wage, char* out, size_t size);
  // The certificate of the employee of list row `row`: its page's fields.
  long MakePage(long row, long western, LabourPage* page);
  // The print manager's page p (from 1) of the rows in `rows`.
  void SetPrintData(long page, long western, const long* rows, long count);
  void SetWestern(long western) { m_western = western; }
  long GetWestern() const { return m_western; }
  long GetCount() const { return m_count; }

  static long CountDays(long from, long to);
  static long DayAfter(long ymd);
  static long Ymd(DATE d);

  const StL030KAISYAINFO& Company() const { return m_company; }
  const StL030SYAININFO& Current() const { return m_syain; }
  ClL030Access* GetAccess() const { return m_access.get(); }
  long GetLineCount() const { return m_lines; }

 private:
  std::string PeriodText(long start, long end, bool first);
  // Whether a line counts by its paid hours (⑬ then names them).
  bool HoursCount(long index) const;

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
  bool m_reduced[kL030Lines]{};  // monthly pay cut for absence: base days are the days paid
  long m_threshold = 11;
  bool m_hourRule = false;
  CConv m_conv;
  CGetYmd m_getYmd;
};
