// The duty schedule's processing object: the staff list, the duty month and
// a group's input period and day-change hour, the making and marking of
// duty rows from the calendar, the display shift and its writing back, a
// day's standard, the reset from the calendar, the month move and the
// title. Results are 0 (or a count where stated) or a
// negative message id.
#pragma once

#include "win/cstring.h"
#include "win/types.h"

#include <cstdint>

class ClD040Access;
class ClScaleDlg;
class CWnd;
struct StD040FINDINFO;
struct StD040PRNINFO;
struct StFLAGINFO;
struct StOBJINFO;
struct StD040STAFF;
struct StSDUTINFO;

class ClD040Proc {
 public:
  ClD040Proc() = default;
  ~ClD040Proc();
  ClD040Proc(const ClD040Proc&) = delete;
  ClD040Proc& operator=(const ClD040Proc&) = delete;

  long Init();
  ClD040Access* Access() const { return m_access; }
  long DateDisplay() const { return m_gengou; }
  long ProcessingYear() const { return m_year; }
  long EarliestMonth() const { return m_earliest; }
  long StaffCount() const { return m_count; }

  long LoadStaff(const StD040FINDINFO* find, long order, long* count);
  long GetStaff(StD040STAFF* row, long index);
  long CountStaff(const StD040FINDINFO* find, long* count);
  long CountDuty(long shainId, long ymd, long* count);
  long GetDay(StSDUTINFO* row, long shainId, long ymd, long* found);
  long UpdateDay(const StSDUTINFO* row, int flag);
  long GetDutyMonth(long* dutyMonth, long* latestMonth);
  long GetDayChangeHour(long group, long* hours);
  long GetInputPeriod(long group, long* first, long* last);
  long LoadDuty(long shainId, long group, long first, long last, HGLOBAL* block, long* count);
  long SaveDuty(HGLOBAL block, long count);
  long PrepareAll(ClScaleDlg* progress, long dutyMonth, long latestMonth, int mode);
  long PrepareOne(long shainId, long dutyMonth, long latestMonth, int mode);
  long SetStandard(long group, long shainId, long ymd, long std);
  long ResetToCalendar(const StD040STAFF* staff);
  long ChangeMonth(ClScaleDlg* progress, const StD040FINDINFO* find, int next, CWnd* owner);
  long MakeTitle(CString* out, long group);
  // The report pages (message 1126) and their count (1125) by kind.
  void BuildPage(long page, long kind, const StD040FINDINFO* find, StD040PRNINFO* prn);
  static long PageCount(long kind, const StD040PRNINFO* prn);
  // One page's fields and layers (room: FieldRoom of the kind); 0, -10450
  // with the builder's detail text, or another message id.
  long BuildFields(long page, long kind, const StD040FINDINFO* find, const StD040PRNINFO* prn, StOBJINFO* fields,
                   StFLAGINFO* layers, int* layerCount);
  static long FieldRoom(long kind);
  // The fill shapes (1-10) of an hour's four cells: their count, 0 to 2.
  static int HourShapes(const int32_t* quarters, int* shapes);
  // A duty row, built from the day's standard when it is missing (not written).
  long GetOrMakeDay(StSDUTINFO* row, long shainId, long group, long ymd) {
    long r = ReadOrBuild(row, shainId, group, ymd);
    return r < 0 ? r : 0;
  }

  // The standard of a date for a group: the calendar day, else the
  // settings of a year before, else Sunday 2 法定休日 / 1 通常勤務日.
  long GetDayStandard(long group, long ymd, long* std, char* name);
  // 1 with nothing missing, else 0 with the range to create.
  long GetMissingPeriod(long shainId, long dutyMonth, long* first, long* last);
  static long RoundToQuarter(long time);
  // Marks D's standard time into D and its following day N.
  static void MarkStandardTime(StSDUTINFO* day, StSDUTINFO* next, long hour);
  // A date in the screen's style (format 3 western, or the era's code).
  void DateText(long ymd, int eraCode, char* out) const;
  // The day after yyyymmdd.
  static long NextDay(long ymd);

 private:
  long GroupOf(long shainId, long* group);
  long PrepareStaff(const StD040STAFF& staff, long dutyMonth, int mode);
  long PrepareListed(ClScaleDlg* progress, long shainId, long dutyMonth, int mode);
  // Reads a row; a missing one is built from the day's standard.
  long ReadOrBuild(StSDUTINFO* row, long shainId, long group, long ymd);
  // Every missing row of first..last and the day after, marked.
  long MakeMissing(long shainId, long group, long first, long last);
  long StandardName(long group, long std, char* name);

  ClD040Access* m_access = nullptr;
  long m_count = 0;
  long m_gengou = 0;
  long m_year = 0;
  long m_earliest = 0;
};
