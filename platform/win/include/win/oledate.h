// OLE automation dates: DATE counts days from 30 December 1899; for negative
// values the whole part counts days back and the absolute value of the
// fraction is the time of day (-1.25 is 29 Dec 1899 06:00). Valid dates run
// from 1 January 100 to 31 December 9999; the time of day is taken to the
// nearest second. COleDateTime and COleDateTimeSpan with the members the
// program uses, and the SQL text form of a date.
#pragma once

#include <ctime>

#include "win/cstring.h"
#include "win/types.h"

#ifndef LANG_USER_DEFAULT
#define LANG_USER_DEFAULT 0x0400u
#endif
#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400u
#endif
#define VAR_TIMEVALUEONLY 0x00000001u
#define VAR_DATEVALUEONLY 0x00000002u

// TRUE on success. wMilliseconds is always 0; wDayOfWeek is 0 for Sunday.
INT VariantTimeToSystemTime(DOUBLE vtime, LPSYSTEMTIME lpSystemTime);
// TRUE on success; FALSE for a field out of range. wDayOfWeek and
// wMilliseconds are ignored.
INT SystemTimeToVariantTime(LPSYSTEMTIME lpSystemTime, DOUBLE* pvtime);

namespace wp {

struct DateParts {
  int year, month, day, hour, minute, second;
  int dayOfWeek;  // 0 Sunday .. 6 Saturday
  int dayOfYear;  // 1 .. 366
};

// Calendar fields of an OLE date; false when it is no calendar date
// (before the year 100, after 9999, or not a number).
bool DateToParts(DATE v, DateParts* out);
// The date as yyyymmdd; 0 for a zero date and for one that is no calendar date.
long DateToYmd(DATE v);
// The date as yyyymmdd, the zero date being 18991230; `none` for a value
// that is no calendar date.
long DateToYmdOr(DATE v, long none);
// The OLE date of yyyymmdd; false, and *out unchanged, when it is no
// calendar date. The one-argument form gives 0 for that (and for
// 18991230, whose date is 0).
bool YmdToDate(long ymd, DATE* out);
DATE YmdToDate(long ymd);
// yyyymmdd of calendar fields (2026, 12, 29 give 20261229) by arithmetic
// alone: nothing is checked, so each caller keeps its own error value (the
// fields of an invalid COleDateTime, -1 each, give -10101).
constexpr long PartsToYmd(long year, long month, long day) { return year * 10000 + month * 100 + day; }
// The reverse, as unchecked: 20261229 gives 2026, 12 and 29.
struct YmdParts {
  long year, month, day;
};
constexpr YmdParts YmdToParts(long ymd) { return {ymd / 10000, ymd / 100 % 100, ymd % 100}; }
// The OLE date of calendar fields; false when a field is out of range.
bool PartsToDate(int year, int month, int day, int hour, int minute, int second, DATE* out);

// Dates as one monotonic axis (days and fraction both counting forward),
// for comparing and adding; the inverse gives the OLE form back.
double DateToLinear(DATE v);
DATE LinearToDate(double linear);

// SQL text of a date: "YYYY-MM-DD hh:mm:ss" (19 characters and a NUL), or
// "Invalid DateTime" for a value that is no calendar date. Returns whether
// the value was a date.
constexpr size_t kSqlDateTimeSize = 20;
bool FormatSqlDateTime(DATE v, char (&out)[kSqlDateTimeSize]);
// Reads "YYYY-MM-DD", "YYYY-MM-DD hh:mm" or "YYYY-MM-DD hh:mm:ss" with an
// optional fraction of a second ("T" may stand for the blank). False, and
// *out unchanged, for anything else or a field out of range.
bool ParseSqlDateTime(const char* text, DATE* out);

}  // namespace wp

class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() : m_span(0), m_status(valid) {}
  COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}  // NOLINT: as in MFC
  COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

  void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);
  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }

  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const { return m_span * 24; }
  double GetTotalMinutes() const { return m_span * 24 * 60; }
  double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
  // Parts of the span rounded to the second; negative spans give negative parts.
  LONG GetDays() const;
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;

  operator double() const { return m_span; }
  COleDateTimeSpan operator+(const COleDateTimeSpan& o) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& o) const;
  COleDateTimeSpan operator-() const;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& o) { return *this = *this + o; }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& o) { return *this = *this - o; }
  bool operator==(const COleDateTimeSpan& o) const { return m_status == o.m_status && m_span == o.m_span; }
  bool operator!=(const COleDateTimeSpan& o) const { return !(*this == o); }
  bool operator<(const COleDateTimeSpan& o) const { return m_span < o.m_span; }
  bool operator>(const COleDateTimeSpan& o) const { return m_span > o.m_span; }
  bool operator<=(const COleDateTimeSpan& o) const { return m_span <= o.m_span; }
  bool operator>=(const COleDateTimeSpan& o) const { return m_span >= o.m_span; }

  double m_span;
  DateTimeSpanStatus m_status;
};

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  // The current local date and time, to the second.
  static COleDateTime GetCurrentTime();

  COleDateTime() : m_dt(0), m_status(valid) {}
  COleDateTime(DATE dtSrc) { *this = dtSrc; }  // NOLINT: as in MFC
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
  }
  COleDateTime(const SYSTEMTIME& st) { *this = st; }  // NOLINT
  explicit COleDateTime(time_t t) { *this = t; }  // local time

  // A value that is no calendar date gives the status invalid.
  COleDateTime& operator=(DATE dtSrc);
  COleDateTime& operator=(const SYSTEMTIME& st);
  COleDateTime& operator=(time_t t);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  // 0 on success; 1, with the status invalid, for a field out of range.
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  bool GetAsSystemTime(SYSTEMTIME& st) const;
  // Calendar fields; -1 when the value is not a valid date.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 Sunday .. 7 Saturday
  int GetDayOfYear() const;  // 1 for 1 January

  // strftime codes (%Y %m %d %H %M %S %y %j %w %a %A %b %B %I %p %c %x %X
  // %U %W %%, the flag # dropping leading zeros); other text is copied as
  // it stands, CP932 included. "Invalid DateTime" when the value is not a
  // valid date, empty when null.
  CString Format(LPCTSTR pFormat) const;
  // The user-locale form "yyyy/MM/dd H:mm:ss": the date alone when the time
  // is midnight, the time alone on 30 December 1899, or as the flags ask.
  CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
  // Reads a date and/or a time as the user types them: "2024/04/01",
  // "2024-04-01", "2024年4月1日", "24/4/1" (years below 30 are 20xx), each
  // optionally followed by "13:05", "13:05:30" or "1:05:30 PM", or a time
  // alone. False, with the status invalid, when the text is not a date.
  bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

  operator DATE() const { return m_dt; }

  bool operator==(const COleDateTime& o) const;
  bool operator!=(const COleDateTime& o) const { return !(*this == o); }
  bool operator<(const COleDateTime& o) const;
  bool operator>(const COleDateTime& o) const { return o < *this; }
  bool operator<=(const COleDateTime& o) const { return !(o < *this); }
  bool operator>=(const COleDateTime& o) const { return !(*this < o); }

  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
  COleDateTimeSpan operator-(const COleDateTime& other) const;

  DATE m_dt;
  DateTimeStatus m_status;
};

namespace wp {
// yyyymmdd of the date's fields; -10101 for an invalid date, whose fields
// are -1 each.
inline long YmdOf(const COleDateTime& d) { return PartsToYmd(d.GetYear(), d.GetMonth(), d.GetDay()); }
}  // namespace wp

