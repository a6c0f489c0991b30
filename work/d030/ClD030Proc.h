// The plan-and-result data object: one per window, borrowed by its dialogs.
// It holds the work groups, the month's employees, the ledger staff, the
// departments, the masters, the order rows and the grid rows of the
// employee shown; forwards one operation per procedure; builds the display
// rows with their business subtotals; and makes the screen's texts.
// Results are 0 or a negative message id.
#pragma once

#include <vector>

#include "D030Types.h"

class ClD030Access;
class CWnd;
struct StOBJINFO;

class ClD030Proc {
 public:
  ClD030Proc();
  ~ClD030Proc();
  ClD030Proc(const ClD030Proc&) = delete;
  ClD030Proc& operator=(const ClD030Proc&) = delete;

  long Attach(CWnd* window);
  ClD030Access* Access() const { return m_access; }

  // Lists.
  long LoadGroups();
  long LoadStaff(long ym, const StD030FINDCOND& find);
  long LoadDepartments();
  long LoadMasters();
  long LoadOrder(long shainId, long ym, long showAll);
  long BuildRows(long ym);
  void ClearRows();
  long GetEmployeeCount() const { return static_cast<long>(m_staff.size()); }
  long GetLedgerStaffCount() const { return static_cast<long>(m_ledgerStaff.size()); }
  long GetRowCount() const { return static_cast<long>(m_rows.size()); }
  StD030STAFF GetStaff(long n) const;
  StD030STAFF GetStaffById(long shainId) const;
  StD030STAFF GetLedgerStaff(long n) const;
  std::vector<StD030STAFF>& LedgerStaff() { return m_ledgerStaff; }
  StD030ROW* GetRow(long n);
  const std::vector<StD030MASTER>& Businesses() const { return m_business; }
  const std::vector<StD030MASTER>& Works() const { return m_work; }
  const std::vector<StD030GROUP>& Groups() const { return m_groups; }
  const std::vector<StD030BUMON>& Departments() const { return m_bumon; }
  void GetStaffName(long shainId, char* out, int indent);
  void GetBusinessName(long id, char* out) const;
  void GetWorkName(long id, char* out, int indent) const;
  void GetDepartmentName(long id, char* out) const;
  StD030GROUP FindGroup(long id) const;
  StD030BUMON FindDepartment(long id) const;

  // Texts and dates.
  long GetEraSetting() const;
  const char* GetCompanyName() const;
  void FormatMonth(long ymd, char* out, int flag) const;
  void FormatMonthKind7(long ymd, char* out) const;
  void FormatLastDayMonth(long ym, char* out, int flag) const;
  struct Columns {
    int count, firstIndex, blanks, days;
  };
  static Columns GetPeriodColumns(const StD030PERIOD& period);
  // Sets the month's weekdays, days and weeks in the period.
  static void SetPeriodMonth(StD030PERIOD* period, long ym);
  static long FormatHours(char* out, long value);
  void FormatTime(char* out, long value) const;
  static long DateToYmd(double ole);
  static long TimeToSeconds(double ole);
  static int CompareDateTime(double a, double b);
  static size_t FindBusinessGroup(long n, const std::vector<StD030ORDER>& list);
  static int DayOfWeek(long ymd);
  static long PeriodDayIndex(long ym, long closeDay, long day);
  static long DaysOfMonth(long ym);
  // The folder and every missing one above it, level by level
  // after the drive root or a network path's server and share; a level
  // that cannot be made removes the levels this call made. 1 or 0. Any
  // length (a string, not a fixed buffer); CP932 trail bytes are no
  // separators.
  static int CreateFolderPath(const char* path);

  // Manager calls.
  long GetMonths(long* year, long* current, long* latest) const;
  long UpdateMonths(long year, long current, long latest) const;

  // Counts and single values.
  long GetDlgitCount(long code, long branch, long* count);
  long GetAllShainCount(long* count);
  long GetStaffCount(const StD030FINDCOND& find, long ym, long* count);
  long GetLastBusinessId(long* id);
  long GetAllBusinessCount(long* count);
  long GetDispBusinessCount(long* count);
  long GetLastWorkId(long* id);
  long GetAllWorkCount(long* count);
  long GetDispWorkCount(long* count);
  long GetAllLinkCount(long* count);
  long GetLinkCount(long shainId, long* count);
  long GetLinkDispCount(long shainId, long* count);
  long GetLinkSameUseCount(long shainId, long classId, long detailId, long* count);
  long GetSwcltYmCount(long shainId, long ym, long regId, long* count);
  long GetSwcltCountFromBusinessID(long id, long* count);
  long GetSwcltCountFromWorkID(long id, long* count);

  // Single rows.
  long GetDlgit(long code, long branch, StD030DLGIT* rec);
  long GetDirectStaff(long shainId, StD030STAFF* rec, long* count);
  long GetLink(long shainId, long regId, StD030LINK* rec, long* found);
  long GetRowNames(long shainId, long regId, long ym, StD030ROW* row, long closeDay, long* count);
  long GetRowNamesFirstStaff(long regId, long ym, StD030ROW* row, long closeDay, long* count);
  long GetWorkPlanTotal(long shainId, long classId, long detailId, long all, long first, long last, long* value,
                        long* found);
  long GetWorkResultTotal(long shainId, long classId, long detailId, long all, long first, long last, long* value,
                          long* found);

  // Lists into the caller's vectors (appended; count = rows appended).
  long FetchGroups(std::vector<StD030GROUP>* list, long* count);
  long FetchStaffOfSwodt(std::vector<StD030STAFF>* list, const StD030FINDCOND& find, long ym, long* count);
  long FetchStaffOfSregt(std::vector<StD030STAFF>* list, const StD030FINDCOND& find, long* count);
  long FetchDepartments(std::vector<StD030BUMON>* list, long* count);
  long FetchBusinesses(std::vector<StD030MASTER>* list, long* count);
  long FetchDispBusinesses(std::vector<StD030MASTER>* list, long* count);
  long FetchWorks(std::vector<StD030MASTER>* list, long* count);
  long FetchDispWorks(std::vector<StD030MASTER>* list, long* count);
  long FetchLinks(long shainId, std::vector<StD030LINK>* list, long* count);
  long FetchDispLinks(long shainId, std::vector<StD030LINK>* list, long* count);
  long FetchOrder(long shainId, long ym, std::vector<StD030ORDER>* list, long* count);
  long FetchOrderUnmatch(long shainId, long ym, std::vector<StD030ORDER>* list, long* count);
  long FetchStaffOrder(long shainId, long ym, long all, std::vector<StD030ORDER>* list, long* count);
  long FetchMonthOrder(long ym, long all, std::vector<StD030ORDER>* list, long* count);

  // Writes.
  long WriteDlgit(int mode, const StD030DLGIT& rec);
  long WriteBusiness(int mode, const StD030MASTER& rec);
  long WriteWork(int mode, const StD030MASTER& rec);
  long WriteLink(int mode, const StD030LINK& rec);
  long DeleteLinkFromBusinessID(long id);
  long DeleteLinkFromWorkID(long id);
  long WritePlan(int mode, const StD030PLAN& rec);
  long DeleteSwcltYm(long shainId, long ym, long regId);
  long UpdateSwcltFromBusinessName(long ym, long id, const char* name);
  long UpdateSwcltFromWorkName(long ym, long id, const char* name);
  long WriteOrder(int mode, const StD030ORDER& rec);

  // Loaders and sums with logic of their own.
  long LoadPlanRow(long shainId, long regId, long ym, StD030ROW* row, long closeDay, long skip, long* shown);
  long BuildEmployeeRows(long skip, long ym, long closeDay, const std::vector<StD030ORDER>& order,
                         std::vector<StD030ROW>* rows, long* counter, bool clear);
  static void SumBusinessRows(std::vector<StD030ROW>* rows);
  // The business rows of the rows held, summed again after an entry.
  void SumRows() { SumBusinessRows(&m_rows); }
  long SumBusinessPlanByDay(long shainId, long classId, long all, long firstYmd, long days, int32_t* cells);
  long SumBusinessResultByDay(long shainId, long classId, long all, long firstYmd, long days, int32_t* cells);
  long SumWorkPlanByDay(long shainId, long classId, long detailId, long all, long firstYmd, long days, int32_t* cells);
  long SumWorkResultByDay(long shainId, long classId, long detailId, long all, long firstYmd, long days,
                          int32_t* cells);

  // Month rows (ClD030Month.cpp). A pair's days of month ym, one row per
  // day with nothing entered, when it has none (inserted says whether);
  // no transaction of its own, the log records held for the caller.
  long CreatePairMonth(long shainId, long regId, long ym, long* inserted);
  // The same for the pair of the grid's work row, in one transaction.
  long CreateLazyRows(long shainId, long regId, long ym, long* inserted);
  // Every pair of the employee's ledger, in one transaction.
  long FillMonthRows(long shainId, long ym);
  // The employee's order rows of month ym from the ledger, in one
  // transaction; before the latest month the rows of pairs that left the
  // ledger stay, after their business's first row.
  long RebuildOrder(long shainId, long ym, bool latest);
  // Days of the employee's month read from an input sheet, in one
  // transaction; the months of the pairs that have none are made first.
  long WriteSheetDays(long shainId, long ym, const std::vector<StD030PLAN>& days);
  // Writes one plan row's log record (event 36109) for the employee.
  void LogPlanRow(long shainId, long ym, bool hold);

  // Reports (ClD030Report.cpp): kinds 0 weekly and 1 monthly sheets per
  // employee, 2 business and work totals, 3 totals by employee, 4 the
  // month matrix of 16 employees a block. A tally reads the database into
  // the print rows (0 or a message id); pages are made from those rows.
  long Tally(int kind, const StD030PERIOD& period, const StD030PRNSTATE& st, long all);
  long CountPages(int kind);
  // One page's fields into room entries (the rest left empty): 0, or a
  // message id.
  long BuildPageFields(int kind, long page, const StD030PERIOD& period, const StD030PRNSTATE& st, StOBJINFO* fields,
                       long room);
  // Hands page n of the kind to the print manager (errors to SetErrCode).
  void SetPage(int kind, long page, const StD030PERIOD& period, const StD030PRNSTATE& st);
  static long FieldRoom(int kind);
  bool IsInPrintRange(long shainId, const StD030PRNSTATE& st) const;
  long BuildPrintOrder(long ym, long all);
  long TallyWeekly(const StD030PERIOD& p, const StD030PRNSTATE& s, long all) { return Tally(0, p, s, all); }
  long TallyMonthly(const StD030PERIOD& p, const StD030PRNSTATE& s, long all) { return Tally(1, p, s, all); }
  long TallyWorkTotals(const StD030PERIOD& p, const StD030PRNSTATE& s, long all) { return Tally(2, p, s, all); }
  long TallyByEmployee(const StD030PERIOD& p, const StD030PRNSTATE& s, long all) { return Tally(3, p, s, all); }
  long TallyMatrix(const StD030PERIOD& p, const StD030PRNSTATE& s, long all) { return Tally(4, p, s, all); }
  long CountWeeklyPages() { return CountPages(0); }
  long CountMonthlyPages() { return CountPages(1); }
  long CountWorkTotalPages() { return CountPages(2); }
  long CountByEmployeePages() { return CountPages(3); }
  long CountMatrixPages() { return CountPages(4); }
  void SetWeeklyPage(long n, const StD030PERIOD& p, const StD030PRNSTATE& s) { SetPage(0, n, p, s); }
  void SetMonthlyPage(long n, const StD030PERIOD& p, const StD030PRNSTATE& s) { SetPage(1, n, p, s); }
  void SetWorkTotalPage(long n, const StD030PERIOD& p, const StD030PRNSTATE& s) { SetPage(2, n, p, s); }
  void SetByEmployeePage(long n, const StD030PERIOD& p, const StD030PRNSTATE& s) { SetPage(3, n, p, s); }
  void SetMatrixPage(long n, const StD030PERIOD& p, const StD030PRNSTATE& s) { SetPage(4, n, p, s); }
  const std::vector<StD030ROW>& PrintRows() const { return m_print; }
  struct PrintPair {
    int32_t business, work;
  };
  const std::vector<PrintPair>& PrintOrder() const { return m_printOrder; }

  // The rows of the display order the employee shown has for the month.
  const std::vector<StD030ORDER>& Order() const { return m_order; }

 private:
  template <class Rec>
  long Fetch(int kind, const char* proc, const char* args, std::vector<Rec>* list, long* count);
  long Counted(const char* proc, const char* args, long* value);
  long DaySums(const char* proc, const char* args, int32_t* cells);
  long RowNames(const char* proc, const char* args, StD030ROW* row, long* count);
  long PeriodTotal(const char* proc, long shainId, long classId, long detailId, long first, long last, long* value,
                   long* found);

  CWnd* m_wnd = nullptr;
  ClD030Access* m_access = nullptr;
  std::vector<StD030GROUP> m_groups;
  std::vector<StD030STAFF> m_staff;
  std::vector<StD030BUMON> m_bumon;
  std::vector<StD030MASTER> m_business;
  std::vector<StD030MASTER> m_work;
  std::vector<StD030STAFF> m_ledgerStaff;
  std::vector<StD030ROW> m_rows;
  std::vector<StD030ORDER> m_order;
  // Reports: the print rows, the pairs of kinds 2 to 4, and the pages.
  struct PrintPage {
    size_t first, rows;  // rows before the segment's total row
    long total;          // the total row's index, or -1 when not on this page
  };
  long TallyStaff(int kind, const StD030PERIOD& period, const StD030PRNSTATE& st, long all);
  long TallyTotals(const StD030PERIOD& period, const StD030PRNSTATE& st, long all);
  long TallyByStaff(const StD030PERIOD& period, const StD030PRNSTATE& st, long all);
  long TallyBlocks(const StD030PERIOD& period, const StD030PRNSTATE& st, long all);
  long Header(const PrintPair& pair, long ym, StD030ROW* row);
  std::vector<StD030ROW> m_print;
  long m_printCount = 0;
  std::vector<PrintPair> m_printOrder;
  std::vector<PrintPage> m_pages;
  int m_pagesKind = -1;
  long m_matrixStaff = 0, m_matrixPages = 0;
};
