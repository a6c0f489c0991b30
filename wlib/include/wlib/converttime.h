// Attendance times. Minute form: a long of minutes x 100. Hour form: a
// currency value with the hours in the whole part and the minutes in the
// first two decimals (1:30 is 1.3000). CConvertTime converts them to and
// from the texts of time fields; CConvTime gives the clock time as text.
// Results are 1 (success) and 0 (failure).
#pragma once

#include <string>

#include <win/types.h>

class CString;

namespace wlib {
// "H:MM" of a count of minutes: the hours right-aligned in `width` columns
// (0: as wide as they are), the minutes in two digits. C++ division, so a
// negative count prints as every caller printed it ("-1:-5" for -65).
std::string MinutesHm(long minutes, int width = 0);
// The same of the stored minute form (minutes x 100; hundredths dropped).
inline std::string TimeHm(long minuteForm, int width = 0) { return MinutesHm(minuteForm / 100, width); }
}  // namespace wlib

class CConvertTime {
 public:
  CConvertTime() {}
  ~CConvertTime() {}

  // kind 0 clock time (subKind 0: 0:00-23:59, 1: 0:01-24:00, 2: 0:00-24:00),
  // 1 duration up to 744:00, -1 signed duration (formatting only).
  int ConvertTime(char* out, LONG time, short noColon, short kind, short subKind, int hoursOnly);
  int ConvertTime(CString& out, LONG time, short noColon, short kind, short subKind, int hoursOnly);
  int ConvertTime(LONG* out, const char* text, short kind, short subKind, int hoursOnly);
  int ConvertTime(LONG* out, const CString& text, short kind, short subKind, int hoursOnly);
  int ConvertTime(char* out, const char* text, short noColon, short kind, short subKind);
  int ConvertTime(CString& out, const CString& text, short noColon, short kind, short subKind);

  // Hour form in a field of digits hour digits (1 to 11).
  static int ConvertTime(char* out, CY time, short digits, bool grouping, int hoursOnly);
  static int ConvertTime(CString& out, CY time, short digits, bool grouping, int hoursOnly);
  static int ConvertTimeMinus(char* out, CY time, short digits, bool grouping, int hoursOnly);
  static int ConvertTimeMinus(CString& out, CY time, short digits, bool grouping, int hoursOnly);
  static int ConvertTime(CY* out, const char* text, bool longMinutes, int hoursOnly);
  static int ConvertTime(CY* out, const CString& text, bool longMinutes, int hoursOnly);

  static __int64 ConvMinute2Hour(LONG minuteForm);
  static LONG ConvHour2Minute(__int64 hourForm);
  static void DeleteColon(char* out, const char* text);
  static void DeleteColon(CString& out, const CString& text);
};

class CConvTime {
 public:
  CConvTime() {}
  ~CConvTime() {}
  void GetTime(short* hour, short* minute, short* second);
  void GetHHMMTime(char* out);
  void GetHHMMTime(CString& out);
  void GetHHMMSSTime(char* out);
  void GetHHMMSSTime(CString& out);
};
