// The payment slip's processing: the five rows of one tally (salary,
// bonus, year-end shortage and excess, total), the pay-group list, the
// departments and the month texts the window, dialog and pages share.
#pragma once

#include <vector>

#include "ClK010Access.h"

class CConvYmd;
class CString;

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
  long CheckNextMonthGroup(long* flag) const;
  // The month text of yyyymm ("令和 7年 1月", western "2025年 1月"); kind 1
  // takes the era's print form.
  void ConvYmStr(long ym, CString& text, int kind) const;

 private:
  ClK010Access* m_pAccess = nullptr;
  CConvYmd* m_conv = nullptr;
  long m_gengou = 0;
  std::vector<StK010GROUP> m_groups;
  StK010ROW m_rows[kRows] = {};
  long m_rowCount = 0;
};
