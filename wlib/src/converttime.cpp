// Time texts of attendance fields: minute form and hour form.
#include <wlib/converttime.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <wlib/conv.h>
#include <win/cstring.h>

#include "clock.h"

namespace wlib {

// width is the least width of the hours part alone: 90 minutes with width 3 gives two spaces and
// "1:30".
std::string MinutesHm(long minutes, int width) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%*ld:%02ld", width, minutes / 60, minutes % 60);
  return buf;
}

}  // namespace wlib

namespace {

// Takes the time as hours * 100 + minutes, so 23:59 is 2359 and 744:00 is 74400. It does not
// notice minutes of 60 or more; callers must rule them out. Other kinds have no limit.
bool InRange(long hhmm, short kind, short subKind) {
  if (kind == 0) {
    switch (subKind) {
      case 0: return hhmm >= 0 && hhmm <= 2359;
      case 1: return hhmm >= 1 && hhmm <= 2400;
      case 2: return hhmm >= 0 && hhmm <= 2400;
      default: return true;
    }
  }
  if (kind == 1) return hhmm >= 0 && hhmm <= 74400;
  return true;
}

// time counts hundredths of a minute: 9000 is 90 minutes, shown as 1:30, or "0130" with noColon. A
// value out of range leaves out empty.
bool FormatMinute(std::string& out, LONG time, short noColon, short kind, short subKind, int hoursOnly) {
  out.clear();
  long m = time / 100;
  long minutes = m % 60;
  long hours = (m - minutes) / 60;
  if (!InRange(hours * 100 + minutes, kind, subKind)) return false;
  char buf[64];
  if (kind == -1) {
    // The sign is split off first, because -30 minutes has 0 whole hours and would lose its minus
    // when the parts are printed separately.
    long a = m < 0 ? -m : m;
    const char* sign = m < 0 ? "-" : "";
    if (hoursOnly) std::snprintf(buf, sizeof buf, "%s%ld", sign, a / 60);
    else if (noColon) std::snprintf(buf, sizeof buf, "%s%ld%02ld", sign, a / 60, a % 60);
    else {
      out = sign + wlib::MinutesHm(a);
      return true;
    }
  } else if (hoursOnly) {
    // With noColon the hours get a leading zero: one hour is "01", otherwise "1".
    std::snprintf(buf, sizeof buf, noColon ? "%02ld" : "%ld", hours);
  } else if (noColon) {
    std::snprintf(buf, sizeof buf, "%02ld%02ld", hours, minutes);
  } else {
    out = wlib::MinutesHm(m);
    return true;
  }
  out = buf;
  return true;
}

// "h:m" with the separator at sep (or the end for none).
bool ReadHourMinute(const std::string& t, size_t sep, short kind, short subKind, int hoursOnly, LONG* out) {
  long hours = 0;
  // No digit test is made here; ParseMinute has already checked the characters.
  for (size_t i = 0; i < sep; ++i) hours = hours * 10 + (t[i] - '0');
  std::string mt = sep < t.size() ? t.substr(sep + 1) : "";
  if (mt.size() > 2) return false;
  long minutes = 0;
  // A single minute digit stands for tens, so "1:3" means 1:30.
  if (mt.size() == 1) minutes = (mt[0] - '0') * 10;
  else if (mt.size() == 2) minutes = (mt[0] - '0') * 10 + (mt[1] - '0');
  if (minutes >= 60) return false;
  // The range is tested with the minutes still in place, so hoursOnly does not rescue 24:30 where
  // the limit is 2400.
  if (!InRange(hours * 100 + minutes, kind, subKind)) return false;
  if (hoursOnly) minutes = 0;
  *out = static_cast<LONG>(hours * 6000 + minutes * 100);
  return true;
}

// Whenever out is given it is set to 0 first, so a refused text leaves 0 there.
int ParseMinute(LONG* out, const char* text, short kind, short subKind, int hoursOnly) {
  if (out == nullptr) return 0;
  *out = 0;
  if (text == nullptr) return 0;
  std::string t = text;
  if (t.empty() || t.size() > 6) return 0;
  size_t sep = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') continue;
    // One separator is allowed, within the first four characters, which limits the hours before it
    // to three digits.
    if ((c == ':' || c == '.') && sep == std::string::npos && i < 4) {
      sep = i;
      continue;
    }
    return 0;
  }
  if (sep != std::string::npos) return ReadHourMinute(t, sep, kind, subKind, hoursOnly, out) ? 1 : 0;
  // Digits only: the shapes of the count, tried in order; each gives the
  // number of hour digits.
  std::vector<size_t> shapes;
  switch (t.size()) {
    case 1: shapes = {1}; break;
    case 2: shapes = hoursOnly ? std::vector<size_t>{2} : std::vector<size_t>{2, 1}; break;
    // For kind 0, "930" is first tried as 93:0, which the clock ranges refuse, and then as 9:30.
    // "130" already fits as 13:0 and becomes 13:00. Other kinds try three hour digits first, so
    // there "130" is 130:00. The order of the shapes decides such cases.
    case 3: shapes = kind == 0 ? std::vector<size_t>{2, 1} : std::vector<size_t>{3, 2}; break;
    case 4: shapes = kind == 0 ? std::vector<size_t>{2} : std::vector<size_t>{3, 2}; break;
    case 5: if (kind != 0) shapes = {3}; break;
    default: break;
  }
  for (size_t h : shapes) {
    std::string shaped = t.substr(0, h) + ":" + t.substr(h);
    LONG v;
    if (ReadHourMinute(shaped, h, kind, subKind, hoursOnly, &v)) {
      *out = v;
      return 1;
    }
  }
  return 0;
}

std::string Stars(short digits, bool grouping, int hoursOnly) {
  // The 3 stands for the colon and two minute digits. Five digits with grouping give 5 + 3 + 1 = 9
  // stars, which is also the cap.
  int n = digits + (hoursOnly ? 0 : 3) + (grouping ? (digits - 1) / 3 : 0);
  return std::string(static_cast<size_t>(n > 9 ? 9 : n), '*');
}

// Positive hour-form text of hours and minutes.
std::string HourText(int64_t hours, int64_t minutes, bool grouping, int hoursOnly) {
  char buf[64];
  std::string h;
  if (grouping) {
    CConv conv;
    char g[64];
    // The cast picks the 64-bit overload, as eleven hour digits do not fit in 32 bits.
    conv.CommaStr(g, static_cast<__int64>(hours));
    h = g;
  } else {
    std::snprintf(buf, sizeof buf, "%" PRId64, hours);
    h = buf;
  }
  if (hoursOnly) return h;
  std::snprintf(buf, sizeof buf, ":%02" PRId64, minutes);
  return h + buf;
}

// Callers limit digits to 1 through 11 beforehand, so the result fits easily; n of 0 gives 1.
int64_t Pow10(int n) {
  int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

int Negative(std::string& out, CY time, short digits, bool grouping, int hoursOnly) {
  out = hoursOnly ? "0" : "0:00";
  if (digits < 1 || digits > 11) return 0;
  // Negating as unsigned keeps the smallest 64-bit value defined.
  uint64_t mag = time.int64 < 0 ? 0 - static_cast<uint64_t>(time.int64) : static_cast<uint64_t>(time.int64);
  int64_t hours = static_cast<int64_t>(mag / 10000);
  int64_t minutes = static_cast<int64_t>(mag % 10000 / 100);
  if (minutes >= 60) return 0;
  // The minus takes one digit place: with digits 3, 99 hours fit and 100 become stars. With digits
  // 1 there is no room beside the sign, so the result is stars.
  if (hours < Pow10(digits - 1) && (hours != 0 || digits > 1)) {
    out = "-" + HourText(hours, minutes, grouping, hoursOnly);
    return 1;
  }
  out = Stars(digits, grouping, hoursOnly);
  return 0;
}

int FormatHour(std::string& out, CY time, short digits, bool grouping, int hoursOnly) {
  out = hoursOnly ? "0" : "0:00";
  // Values from -1 to -99 are less than one minute; they count as 0 below and show no minus.
  if (time.int64 < -99) return Negative(out, time, digits, grouping, hoursOnly);
  int64_t v = time.int64 < 0 ? 0 : time.int64;
  int64_t hours = v / 10000;
  int64_t minutes = v % 10000 / 100;
  // The value is hours * 10000 + minutes * 100, so 13000 is 1:30. A minutes part of 60 or more is
  // no valid time and leaves the zero text with result 0.
  if (minutes >= 60 || digits < 1 || digits > 11) return 0;
  if (hours < Pow10(digits)) {
    out = HourText(hours, minutes, grouping, hoursOnly);
    return 1;
  }
  out = Stars(digits, grouping, hoursOnly);
  return 0;
}

int ParseHour(CY* out, const char* text, bool longMinutes, int hoursOnly) {
  if (out == nullptr) return 0;
  out->int64 = 0;
  if (text == nullptr) return 0;
  std::string t = text;
  if (t.size() > 14) return 0;
  bool neg = false;
  if (!t.empty() && t[0] == '-') {
    neg = true;
    t.erase(0, 1);
    // A lone "-" is refused, while an empty text goes on and reads as zero.
    if (t.empty()) return 0;
  }
  size_t sep = t.find_first_of(":.");
  std::string hp = t.substr(0, sep);
  for (char c : hp)
    if (!((c >= '0' && c <= '9') || c == ',')) return 0;
  CConv conv;
  CY hcy;
  // The lenient Convert ignores misplaced commas and takes empty hours as 0, so ":30" is thirty
  // minutes.
  if (!conv.Convert(hp.c_str(), &hcy, 0)) return 0;
  int64_t minutes = 0;
  if (sep != std::string::npos) {
    std::string mp = t.substr(sep + 1);
    for (char c : mp)
      if (c < '0' || c > '9') return 0;
    if (mp.size() > 2) {
      if (!longMinutes) return 0;
      // With longMinutes the digits after the second are cut: "1:305" reads as 1:30.
      mp.resize(2);
    }
    if (mp.size() == 1) minutes = (mp[0] - '0') * 10;
    else if (mp.size() == 2) minutes = (mp[0] - '0') * 10 + (mp[1] - '0');
    if (minutes >= 60) return 0;
  }
  if (hoursOnly) minutes = 0;
  // Convert gives the hours in CY's ten-thousandths, so they are scaled back first. For "1:30"
  // this makes (1 * 100 + 30) * 100 = 13000.
  int64_t v = (hcy.int64 / 10000 * 100 + minutes) * 100;
  out->int64 = neg ? -v : v;
  return 1;
}

// The buffer must hold the text and its terminator; a null target is skipped.
void ConverttimePut(char* out, const std::string& s) {
  if (out != nullptr) std::memcpy(out, s.c_str(), s.size() + 1);
}

}  // namespace

int CConvertTime::ConvertTime(char* out, LONG time, short noColon, short kind, short subKind, int hoursOnly) {
  std::string s;
  int ok = FormatMinute(s, time, noColon, kind, subKind, hoursOnly) ? 1 : 0;
  ConverttimePut(out, s);
  return ok;
}

int CConvertTime::ConvertTime(CString& out, LONG time, short noColon, short kind, short subKind, int hoursOnly) {
  std::string s;
  int ok = FormatMinute(s, time, noColon, kind, subKind, hoursOnly) ? 1 : 0;
  out = s.c_str();
  return ok;
}

int CConvertTime::ConvertTime(LONG* out, const char* text, short kind, short subKind, int hoursOnly) {
  return ParseMinute(out, text, kind, subKind, hoursOnly);
}

int CConvertTime::ConvertTime(LONG* out, const CString& text, short kind, short subKind, int hoursOnly) {
  return ParseMinute(out, text.GetString(), kind, subKind, hoursOnly);
}

// Brings typed text into display form by parsing and formatting under the same kind: "930" with
// kind 0 and noColon gives "0930". A refused text empties out.
int CConvertTime::ConvertTime(char* out, const char* text, short noColon, short kind, short subKind) {
  LONG v;
  std::string s;
  int ok = ParseMinute(&v, text, kind, subKind, 0) && FormatMinute(s, v, noColon, kind, subKind, 0);
  ConverttimePut(out, ok ? s : std::string());
  return ok;
}

int CConvertTime::ConvertTime(CString& out, const CString& text, short noColon, short kind, short subKind) {
  char buf[64];
  int ok = ConvertTime(buf, text.GetString(), noColon, kind, subKind);
  out = buf;
  return ok;
}

// The type of time selects the unit. A LONG of 9000 is 1:30, but 9000 in a CY would be 0 hours and
// 90 minutes and is refused.
int CConvertTime::ConvertTime(char* out, CY time, short digits, bool grouping, int hoursOnly) {
  std::string s;
  int ok = FormatHour(s, time, digits, grouping, hoursOnly);
  ConverttimePut(out, s);
  return ok;
}

int CConvertTime::ConvertTime(CString& out, CY time, short digits, bool grouping, int hoursOnly) {
  std::string s;
  int ok = FormatHour(s, time, digits, grouping, hoursOnly);
  out = s.c_str();
  return ok;
}

// The minus is printed whatever the sign of time, because Negative works on the magnitude: 13000
// and -13000 both give "-1:30" when digits allow.
int CConvertTime::ConvertTimeMinus(char* out, CY time, short digits, bool grouping, int hoursOnly) {
  std::string s;
  int ok = Negative(s, time, digits, grouping, hoursOnly);
  ConverttimePut(out, s);
  return ok;
}

int CConvertTime::ConvertTimeMinus(CString& out, CY time, short digits, bool grouping, int hoursOnly) {
  std::string s;
  int ok = Negative(s, time, digits, grouping, hoursOnly);
  out = s.c_str();
  return ok;
}

int CConvertTime::ConvertTime(CY* out, const char* text, bool longMinutes, int hoursOnly) {
  return ParseHour(out, text, longMinutes, hoursOnly);
}

int CConvertTime::ConvertTime(CY* out, const CString& text, bool longMinutes, int hoursOnly) {
  return ParseHour(out, text.GetString(), longMinutes, hoursOnly);
}

// Turns hundredths of a minute into the hour form: 9000 is 1 hour and 30 minutes, giving 10000 +
// 3000 = 13000.
__int64 CConvertTime::ConvMinute2Hour(LONG m) {
  return static_cast<__int64>(m / 6000) * 10000 + static_cast<__int64>((m / 100) % 60) * 100;
}

// The way back: 13000 gives (1 * 60 + 30) * 100 = 9000.
LONG CConvertTime::ConvHour2Minute(__int64 v) {
  return static_cast<LONG>(((v / 10000) * 60 + (v / 100) % 100) * 100);
}

// Points go as well as colons, since the parsers take either as separator. The text is collected
// apart, so out and text may share a buffer.
void CConvertTime::DeleteColon(char* out, const char* text) {
  if (out == nullptr) return;
  std::string s;
  for (const char* p = text ? text : ""; *p; ++p)
    if (*p != ':' && *p != '.') s += *p;
  ConverttimePut(out, s);
}

void CConvertTime::DeleteColon(CString& out, const CString& text) {
  CString in(text);  // out and text may be the same string
  out.Empty();
  for (int i = 0; i < in.GetLength(); ++i)
    if (in[i] != ':' && in[i] != '.') out.AppendChar(in[i]);
}

void CConvTime::GetTime(short* hour, short* minute, short* second) {
  // One reading serves all three parts, so they belong to the same second; a caller may pass null
  // for parts it does not need.
  std::tm t = wlib::LocalNow();
  if (hour) *hour = static_cast<short>(t.tm_hour);
  if (minute) *minute = static_cast<short>(t.tm_min);
  if (second) *second = static_cast<short>(t.tm_sec);
}

void CConvTime::GetHHMMTime(char* out) {
  short h, m, s;
  GetTime(&h, &m, &s);
  char buf[32];
  // The hour is padded with a space and the minute with a zero: five past nine is " 9:05".
  std::snprintf(buf, sizeof buf, "%2d:%02d", h, m);
  ConverttimePut(out, buf);
}

void CConvTime::GetHHMMTime(CString& out) {
  char buf[32];
  GetHHMMTime(buf);
  out = buf;
}

void CConvTime::GetHHMMSSTime(char* out) {
  short h, m, s;
  GetTime(&h, &m, &s);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%2d:%02d:%02d", h, m, s);
  ConverttimePut(out, buf);
}

void CConvTime::GetHHMMSSTime(CString& out) {
  char buf[32];
  GetHHMMSSTime(buf);
  out = buf;
}
