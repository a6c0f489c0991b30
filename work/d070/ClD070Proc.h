// Processing of the time-card screen (function 14070): the staff list,
// the time-card periods, the day rows and totals of a month and the move
// between months, saving, recalculation, the standard import, the transfer
// of a month's totals to payroll, the cloud stamp import, the text export
// and the report pages. All data goes through its ClD070Access. Results:
// 0 (or the value said) or a negative message id.
#pragma once

#include <memory>
#include <vector>

#include "ClTimeCalc.h"
#include "TblRecords.h"
#include "win/types.h"

class CWnd;
class ClD070Access;
class ClTextAccessor;
class CString;
struct StCOMPINFO;
struct StD070FINDDATA;
struct StD070LISTDATA;
struct StD070PRNDATA;
struct StD070TRANSDATA;
struct StGCALINFO;
struct StOBJINFO;
struct StRESNINFO;
struct StSHEDINFO;
struct StSKNTINFO;

class ClD070Proc {
 public:
  ClD070Proc();
  ~ClD070Proc();
  ClD070Proc(const ClD070Proc&) = delete;
  ClD070Proc& operator=(const ClD070Proc&) = delete;

  long Init();
  ClD070Access* GetAccess() const { return m_pAccess; }
  long GetGengouMode() const { return m_gengou; }
  long GetEarliestMonth() const { return m_earliestYM; }

  long ReadStaffList(const StD070FINDDATA* find, long sort, long* count);
  long GetStaff(StD070LISTDATA* row, long n);
  long GetStaffCount() const { return m_staffCount; }
  long CountStaff(const StD070FINDDATA* find, long* count);
  long ReadCalendar(long group, long from, long to, long* count);
  long GetCalendarDay(StGCALINFO* row, long n);
  long ReadDayRows(long shainId, long group, long from, long to, HGLOBAL* block, long* count);
  long ReadGroupList(HGLOBAL* block, long* count);
  long ReadStandardTimes(long group, long std, HGLOBAL* block, long* count);
  long ReadUsedGroups(const StD070FINDDATA* find, long* count);
  long GetUsedGroup(long* group, long n);
  long ReadReasonList(long* count);
  long GetReason(StRESNINFO* row, long n);
  long InsertReason(const StRESNINFO* row, int flag);
  long UpdateReason(const StRESNINFO* row, int flag);
  long DeleteReason(const long* reasonId, int flag);
  long CheckDeleteReason(long reasonId, long* count);
  long GetCompInfo(StCOMPINFO* rec);
  long ReadShedInfo(long shainId, StSHEDINFO* rec);
  long GetTCYM(long* month, long* newest);

  long GetGroupPeriod(long group, long* first, long* last);
  long GetGroupPeriodStart(long group, long* first);
  long GetMissingRange(long shainId, long* from, long* to);
  long CreateTimeCardData(long month, long newest, int ownTransaction);
  long ChangeMonth(const StD070FINDDATA* find, int next);
  long ReadMonthTotal(StSKNTINFO* total, long shainId, long group, int lock);
  long SaveMonthTotal(StSKNTINFO* total);
  // Saves the shown month; the first save of an employee since the last
  // ForgetSaved is logged (36400).
  long SaveTimeCard(StSKNTINFO* total, const StD070LISTDATA* staff, HGLOBAL days, long count);
  void ForgetSaved() { m_saved.clear(); }
  long SavedCount() const { return static_cast<long>(m_saved.size()); }
  long GetTransferMonths(StD070TRANSDATA* trans);

  long CalcDay(const StD070LISTDATA* staff, const StSHEDINFO* shed, StSKNTINFO* total, HGLOBAL days, long count,
               long index);
  long CalcMonth(const StD070LISTDATA* staff, const StSHEDINFO* shed, StSKNTINFO* total, HGLOBAL days, long count);
  long ImportStandard(long kind, long group, int oneDay, long staffIndex, long dayIndex, HGLOBAL select,
                      long selectCount);
  long ReadLaborLawOptions(long lastYmd);
  long GetPaidHolidayTimeMode() const { return m_hourly; }
  long GetSubstitutionMode() const { return m_substitution; }
  long IsLaborStandardLaw();
  long CheckDayChangeTime(HGLOBAL stdRows, long dayChange);
  long GetStandardWorkTime(long group, long* workTime);

  void GetTCYMText(char* out);
  void GetLatestTCYMText(char* out);
  void GetTitleText(char* out, const StSKNTINFO* total);

  // Transfer to payroll and its result file.
  long TransferTimeCard(CWnd* wnd, long current, StD070TRANSDATA trans, long* fileStatus);
  long GetTransResultPath(char* out);
  long IsSubstitutionOver(long shainId, long payYM, long taken);

  // Cloud stamps.
  long ImportCloudStamps(CWnd* owner, int company, long staffIndex, int all, long from, long to, long* count);
  long ImportCloudStampsOfStaff(int company, long shainId, const char* name, long group, long from, long to);

  // Text export and report pages.
  long OutputText(ClTextAccessor* header, ClTextAccessor* titles, ClTextAccessor* day, ClTextAccessor* footer,
                  long kind, const char* path, StD070FINDDATA find, long timeMode);
  void SetPrintData(long page, long kind, const StD070PRNDATA* prn);
  long SetDailyReportData(StOBJINFO* fields, long page, const StD070PRNDATA* prn);
  long SetMonthlyListData(StOBJINFO* fields, long page, const StD070PRNDATA* prn);
  long SetAttendanceBookData(StOBJINFO* fields, long page, const StD070PRNDATA* prn);

  // Field-table sizes and employees per page of the three reports.
  static constexpr long kFieldCount[3] = {775, 605, 506};
  static constexpr long kPerPage[3] = {48, 23, 1};

  // Tests: the calculation the processing runs (the embedded one when
  // null), and the clock of the transfer (seconds since the epoch).
  void SetTimeCalc(ClTimeCalc* calc) { m_pCalc = calc ? calc : &m_calc; }
  static void SetClock(long long (*now)());
  // Tests: the progress positions of the stamp import are appended here.
  void SetProgressTrace(std::vector<long>* positions) { m_pProgress = positions; }

 private:
  long PastMonth(bool* past);
  long CalcRows(const StD070LISTDATA* staff, const StSHEDINFO* shed, StSKNTINFO* total, HGLOBAL days, long count,
                long index);
  long ImportStandardOf(const StD070LISTDATA& staff, int oneDay, long dayIndex);
  long StaffOfPage(long kind, long page, const StD070PRNDATA* prn, long* rows, long* n);
  void DateText(long ymd, int eraCode, char* out);
  void MonthText(bool newest, char* out);
  void Notify(int32_t bits);
  long StoreCard(StSKNTINFO* total, HGLOBAL days, long count);

  // The month total and day rows as read or last saved: a save writes only
  // over them (another workstation's save since is refused).
  StSKNTINFO m_readTotal{};
  bool m_bReadTotal = false;
  std::vector<StSKININFO> m_readDays;

  ClD070Access* m_pAccess = nullptr;
  long m_staffCount = 0;
  // Employees logged as saved: it grows with what it records, so no reload
  // of the list can outrun it.
  std::vector<int32_t> m_saved;
  ClTimeCalc m_calc;
  ClTimeCalc* m_pCalc = &m_calc;
  long m_gengou = 0;
  long m_latestYM = 0;
  long m_selectedYear = 0;
  long m_earliestYM = 0;
  long m_hourly = 0;
  long m_substitution = 0;
  std::vector<long>* m_pProgress = nullptr;
};
