// The wage-base tally: the twelve months and up to five bonus payments of
// a one-year period, for the whole company or a department, counted into
// the eight columns of the declaration's worksheet (workers' accident
// insurance: regular, directors treated as workers, temporary, total;
// employment insurance: insured, insured directors, total, of which older
// workers), with the totals row, the row labels and the printed page.
#pragma once

#include <functional>
#include <memory>

#include "L010Records.h"
#include "common/LabourPage.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

class ClL010Access;

class ClL010Proc {
 public:
  ClL010Proc();
  ~ClL010Proc();
  ClL010Proc(const ClL010Proc&) = delete;
  ClL010Proc& operator=(const ClL010Proc&) = delete;

  long Init();
  long LoadCompany();
  // 0, a negative message id, or 1 when `aborted` said so between two
  // department passes; the table changes only on 0.
  long Tally(const StL010JOKENINFO* cond, long* rowCount, long eraFlag,
             const std::function<bool()>& aborted = nullptr);
  const StL010ROWTABLE& GetRows() const { return m_table; }
  // The bonus payment dates in the period, also beyond five.
  long GetBonusDateCount() const { return m_bonusDates; }
  StL010COMPANYINFO& Company() { return m_company; }
  ClL010Access* GetAccess() const { return m_access.get(); }

  void FormatCount(char* out, long count);
  void FormatAmount(char* out, CY amount, short digits = 11);
  // The page of report L010; 0 or a negative message id.
  long MakePage(const StL010JOKENINFO& cond, long eraFlag, LabourPage* page);
  // Hands the page to the print manager; errors go to its SetErrCode.
  void SetFormData(const StL010JOKENINFO& cond, long eraFlag);

  // The period's end month from its start: start plus eleven months.
  static int32_t EndOf(int32_t startYM);

 private:
  long LoadBonusCalendar(const StL010JOKENINFO* cond, long* count);
  void BuildBonusList(const StL010JOKENINFO* cond, long calendars);
  long GetDepartmentLevels(const StL010JOKENINFO* cond, StL010BUMONINFO* levels);
  long TallyDepartments(const StL010JOKENINFO* cond, long calendars, const std::function<bool()>& aborted);
  long TallyOneDepartment(const StL010JOKENINFO* cond, long calendars);
  void AddRecord(StL010ROWINFO* row, const StL010PAYINFO& rec);
  StL010ROWINFO* FindMonthRow(int32_t ym);
  StL010ROWINFO* FindBonusRow(int32_t ym, int32_t dup);
  void SumTotals();
  void SetLabels(long eraFlag);
  void FormatYearMonth(char* out, size_t size, int32_t year, int32_t month, long eraFlag, short form);
  void FormatYear(char* out, size_t size, int32_t ym, long eraFlag);

  long m_bonusDates = 0;
  StL010COMPANYINFO m_company{};
  std::unique_ptr<ClL010Access> m_access;
  CConv m_conv;
  CConvYmd m_ymd;
  StL010ROWTABLE m_table{};
  StL010ROWTABLE m_work{};
  StL010BONUSCALINFO m_calendar[2]{};
  long m_listed = 0;
  StL010BONUSDATEINFO m_list[5]{};
};
