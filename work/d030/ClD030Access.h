// Data access of the plan-and-result screen: the kqel_sp_D030_ procedures.
// Row queries keep their accessor so that the caller copies the rows one by
// one before the next operation; counts and single values read the first
// row; writers run one call each. Results are 0 or a negative message id.
#pragma once

#include "win/cstring.h"

class ClDataAcr;
struct StD030DLGIT;
struct StD030FINDCOND;
struct StD030LINK;
struct StD030MASTER;
struct StD030ORDER;
struct StD030PLAN;

class ClD030Access {
 public:
  // What a row query returns: chooses the binding and the record size.
  enum Rows { kGroup, kDlgit, kStaff, kBumon, kMaster, kLink, kPlan, kDaySum, kTotal, kOrder };

  ClD030Access();
  virtual ~ClD030Access();
  ClD030Access(const ClD030Access&) = delete;
  ClD030Access& operator=(const ClD030Access&) = delete;

  // "{call kqel_sp_D030_<proc>(<args>)}" (no parentheses for empty args).
  static CString CallText(const char* proc, const char* args);
  // yyyymmdd cut to its month's last day, as 'yyyy-mm-dd' (quoted).
  static CString DateArg(long ymd);
  // The month of yyyymm (first day, day 31), or its closing-day period (d
  // neither 0 nor 99) as yyyymmdd; DateArg cuts the days.
  static void PeriodArgs(long ym, long closeDay, long* first, long* last);
  // 'yyyymmdd hh:mm:ss' of now, quoted.
  static CString NowArg();
  // A text quoted with its single quotes doubled.
  static CString TextArg(const char* text);
  // The selection's arguments: code range, group, the department's three
  // codes, status.
  static long StaffArgs(const StD030FINDCOND& find, CString* args);

  long Query(Rows kind, const char* proc, const char* args, long* count);
  long Row(Rows kind, void* record, long index);
  long Count(const char* proc, const char* args, long* value);

  long WriteDlgit(int mode, const StD030DLGIT& rec);
  long WriteMaster(bool business, int mode, const StD030MASTER& rec);
  long WriteLink(int mode, const StD030LINK& rec);
  // On the kept accessor: only after another operation (the usage count).
  long DeleteLinkFromMaster(bool business, long id);
  long WritePlan(int mode, const StD030PLAN& rec);
  long UpdateNamesOfMonth(bool business, long ym, long id, const char* name);
  long DeleteSwcltYm(long shainId, long ym, long regId);
  long WriteOrder(int mode, const StD030ORDER& rec);

  static long BeginTrans();
  static long CommitTrans();
  static long RollbackTrans();

  // The text of the last statement sent, for the tests of the call texts.
  const CString& LastCall() const { return m_last; }

 private:
  long Write(const CString& text, bool kept = false);

  ClDataAcr* m_kept = nullptr;
  CString m_last;
};
