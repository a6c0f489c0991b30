// Data access of the time-card screen: the kqel_sp_D070_ procedures (staff
// list, calendars, day rows and totals, reasons, duty schedule, work
// groups, payroll lookups, transfer log) and the day, month, payroll and
// punch rows through the table accessor; the recalculation of stamped days
// and their punch rows. Six lists stay open in slots for paging; results
// are 0 (or a count) or a negative message id.
#pragma once

#include "ClVARNELMgr.h"
#include "win/cstring.h"
#include "win/types.h"

class ClDataAcr;
namespace dacr {
struct TableDef;
}
class ClTimeCalc;
struct StD070FINDDATA;
struct StD070LISTDATA;
struct StGCALINFO;
struct StRESNINFO;
struct StSDUTINFO;
struct StSKININFO;
struct StSKNTINFO;
struct StTIMEINFO;
struct StTRANINFO;

class ClD070Access {
 public:
  ClD070Access();
  virtual ~ClD070Access();
  ClD070Access(const ClD070Access&) = delete;
  ClD070Access& operator=(const ClD070Access&) = delete;

  long GetStaffList(const StD070FINDDATA* find, long sort, long* count);
  long GetStaffData(StD070LISTDATA* row, long n);
  long GetStaffCount(const StD070FINDDATA* find, long* count);
  long GetCalendarList(long group, long from, long to, long* count);
  long GetCalendarData(StGCALINFO* row, long n);
  long GetCalendarList2(long group, long from, long to, long* count);
  long GetCalendarData2(StGCALINFO* row, long n);
  long ReleaseCalendarList2();
  long GetSKINTCount(long shainId, long ymd, long* count);
  long GetSKINT(StSKININFO* row, long shainId, long ymd, long* count);
  long GetKintaiList(HGLOBAL* block, long shainId, long group, long from, long to, long* count);
  long GetKintaiTotalData(StSKNTINFO* row, long shainId, long ym, long* count);
  long GetReasonList(long* count);
  long GetReasonData(StRESNINFO* row, long n);
  long CheckDeleteReason(long reasonId, long* count);
  long GetUseGroupID(const StD070FINDDATA* find, long* count);
  long GetUseGroupData(long* group, long n);
  long CheckGroupCalendar(const StD070FINDDATA* find, long year, long* flag);
  long GetDutyInfo(long shainId, long from, long to, long* count);
  long GetDutyData(StSDUTINFO* row, long n);
  long ReleaseDutyInfo();
  long GetGroupInfo(HGLOBAL* block, long* count);
  long CheckShed(long* found, long* payType, long* state, long* shainId, const char* name);
  long GetPHEDT(long payYM, long shainId, long* payType, long* state, long* count);
  long GetTimeInfo(long shainId, long payYM, StTIMEINFO* row, long* count);

  long UpdateSkin(StSKININFO* row);
  long UpdateSkinList(HGLOBAL block, long count);
  long UpdateSknt(StSKNTINFO* row);
  long InsertResnInfo(const StRESNINFO* row, int flag);
  long UpdateResnInfo(const StRESNINFO* row, int flag);
  long DeleteResnInfo(const long* reasonId, int flag);
  long InsertTranInfo(const StTRANINFO* row, int flag);
  long WriteTimeInfo(const void* check, int exists, StTIMEINFO* row);
  long RecalcStampDays(long shainId, long group, const StVARNELDAKOKUINFO* days, long count, ClTimeCalc* calc);
  long WriteStampPunches(long shainId, const StVARNELDAKOKUINFO* days, long count);

  static long BeginTrans();
  static long RollbackTrans();
  static long CommitTrans();

  // The text of the last statement sent, for the tests of the call texts.
  const CString& LastCall() const { return m_last; }

 private:
  // Staff-list arguments: bounds and the department's three codes.
  long ListArgs(const StD070FINDDATA* find, bool partTime, CString* args);
  long Open(ClDataAcr** slot, long kind, long hint, const char* text, const void* bind, int columns, long* count);
  long Copy(ClDataAcr* slot, long size, void* row, long n);
  long ReadFirst(const char* text, const void* bind, int columns, long size, void* row, long* count);
  long ReadBlock(const char* text, const dacr::TableDef& t, HGLOBAL* block, long* count);
  long Write(const char* text, int flag);

  ClDataAcr* m_staff = nullptr;
  ClDataAcr* m_reasons = nullptr;
  ClDataAcr* m_cal1 = nullptr;
  ClDataAcr* m_cal2 = nullptr;
  ClDataAcr* m_groups = nullptr;
  ClDataAcr* m_duty = nullptr;
  CString m_last;
};
