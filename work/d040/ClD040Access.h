// Data access of the duty schedule: the kqel_sp_D040_ procedures (staff
// lists, the groups they use, a group's calendar days and settings, duty
// rows) through ClDataAcr. The staff list and the calendar list stay open
// for reading by index; everything else lives for one call. Results are 0
// or a negative message id.
#pragma once

#include "win/cstring.h"
#include "win/types.h"

class ClDataAcr;
struct StD040FINDINFO;
struct StD040STAFF;
struct StGCALINFO;
struct StSDUTINFO;
struct StSGSDINFO;
struct StSGSWINFO;

class ClD040Access {
 public:
  ClD040Access();
  virtual ~ClD040Access();
  ClD040Access(const ClD040Access&) = delete;
  ClD040Access& operator=(const ClD040Access&) = delete;

  long GetStaffList(const StD040FINDINFO* find, long order, long* count);
  long GetStaffRow(StD040STAFF* row, long index);
  long CountStaff(const StD040FINDINFO* find, long* count);
  long GetDutyCount(long shainId, long ymd, long* count);
  long GetDutyRow(StSDUTINFO* row, long shainId, long ymd, long* count);
  // A new movable block of count x 461 bytes in day order (the caller
  // frees it; one zeroed row when there is none).
  long GetDutyList(HGLOBAL* block, long shainId, long group, long first, long last, long* count);
  long UpdateDutyList(HGLOBAL block, long count, int ownTrans);
  long UpdateDutyRow(const StSDUTINFO* row, int flag);
  long CheckGroupCalendars(const StD040FINDINFO* find, long year, long* allPresent);
  long GetCalendarList(long group, long first, long last, long* count);
  long GetCalendarRow(StGCALINFO* row, long index);
  long ReleaseCalendar();
  long GetSpecificDate(long group, long ymd, StSGSDINFO* row, long* count);
  long GetWeekStandards(long group, long year, StSGSWINFO* row, long* count);

  static long BeginTrans();
  static long CommitTrans();
  static long RollbackTrans();

  // The text of the last statement sent (tests of the call texts).
  const CString& LastCall() const { return m_last; }

 private:
  long ListArgs(const StD040FINDINFO* find, bool partTime, CString* args);
  long Keep(ClDataAcr** slot, long kind, long hint, const CString& text, const void* bind, int columns, long* count);
  long Once(const CString& text, const void* bind, int columns, long size, void* row, long* count);

  ClDataAcr* m_staff = nullptr;
  ClDataAcr* m_calendar = nullptr;
  CString m_last;
};
