// The payment slip's processing: the five rows of one tally (salary,
// bonus, year-end shortage and excess, total), the pay-group list, the
// departments and the month texts the window, dialog and pages share.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ClK010Access.h"

class CConvYmd;
class CString;
class ClTextAccessor;

class ClK010Proc {
 public:
  enum { kRows = 5 };
  ClK010Proc();
  ~ClK010Proc();
  ClK010Proc(const ClK010Proc&) = delete;
  ClK010Proc& operator=(const ClK010Proc&) = delete;

  void SetConvYmd(CConvYmd* conv);
  // A new access object (-10000 when memory runs out).
  long CreateAccess();
  ClK010Access* Access() { return m_pAccess; }

  // The tally: 0 or the first negative result (no partial rows then: every
  // row is cleared).
  long Syukei(const StK010COND* cond, long* rows);
  long GetRowData(StK010ROW* row, long i) const;
  const std::vector<StK010GROUP>& Groups() const { return m_groups; }
  // The name of a pay group of the list ("" when none matches).
  const char* GroupName(long group) const;

  long GetNowYM(long ym[2]) const;
  long GetGengou(long* flag);
  long Gengou() const { return m_gengou; }
  long GetBumonInfo(long dept, StK010BUMON* out) const;
  long GetBumonName(long dept, char* name) const;
  // 1 into *flag when pay months count by the month paid in and some pay
  // group pays in the next month.
  static long CheckNextMonthGroup(long* flag);
  // The pay-day text as the export's field of `bytes` takes it: whole when
  // it fits; otherwise the special form's first date loses its era and
  // year (those of the last date), so the last pay date stays whole.
  static std::string ExportPayDays(const char* text, size_t bytes);
  // The month text of yyyymm ("令和 7年 1月", western "2025年 1月"); kind 1
  // takes the era's print form.
  void ConvYmStr(long ym, CString& text, int kind) const;

  // What the screen, the page and the export show.
  static const char* FormText(const StK010COND& c);  // "一般用納付書" or "納期特例用納付書"
  // The period's month texts ("%s" or "%s ～ %s"; kind 1 the era's print form).
  std::string PeriodText(const StK010COND& c, int kind, const char* between = " ～ ") const;
  std::string BumonText(const StK010COND& c) const;  // "全社" or the name ("" unknown)
  // The two heading lines of the window.
  std::string Heading(const StK010COND& c, int line) const;
  // A cell: persons (7 asterisks past 999,999 or below -99,999) or an
  // amount (14 asterisks past 99,999,999,999 or below -9,999,999,999).
  static std::string PersonsText(int64_t cy);
  static std::string AmountText(int64_t cy);
  // The five cells of grid line i (persons empty in the total, taxable in
  // the shortage and excess rows).
  void LineTexts(long i, std::string cells[5]) const;
  long GetMaxPage() const { return 1; }
  // The page's fields in order, and the page handed to the print manager.
  long PageFields(const StK010COND& c, std::vector<std::pair<std::string, std::string>>* fields) const;
  void SetFormData(long rows, long gengou, const StK010COND& c) const;
  // The export through the three layouts: 0 or a negative message id.
  long OutputText(ClTextAccessor* head, ClTextAccessor* titles, ClTextAccessor* data, long kind, const char* path,
                  const StK010COND& c, long rows) const;

 private:
  ClK010Access* m_pAccess = nullptr;
  CConvYmd* m_conv = nullptr;
  long m_gengou = 0;
  std::vector<StK010GROUP> m_groups;
  StK010ROW m_rows[kRows] = {};
  long m_rowCount = 0;
};
