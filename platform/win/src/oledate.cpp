// OLE automation date conversions, COleDateTime and its SQL text form.
// Every conversion goes through DateToParts/PartsToDate so the rules (range,
// negative days, rounding to the second) live in one place.
#include "win/oledate.h"

#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int64_t kDaysToUnixEpoch = 25569;  // 1899-12-30 to 1970-01-01
constexpr double kMinDate = -657434.0;        // 0100-01-01
constexpr double kMaxDate = 2958465.0;        // 9999-12-31

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps the month lengths before it regular.
  y -= m <= 2;
  // Rounds down for negative years too, so the year within the 400-year era stays from 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months are numbered from March as 0, and the formula gives the days before each: April is 1
  // and gives 31, May is 2 and gives 61.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Runs the steps of DaysFromCivil backwards, with the same eras and years that begin in March.
void CivilFromDays(int64_t z, int* y, int* m, int* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 gives the right year even on
  // the last day of a leap year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Day 30 of the March-based year gives month 0, so March 31; day 31 gives month 1, so April 1.
  const unsigned mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(era * 400 + yoe + (*m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly; PartsToDate tests it before
// calling.
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Indexed by dayOfWeek with Sunday as 0. The short names are the first three letters, so they need
// no table of their own.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The value 5 with width 2 gives "05", or "5" when zeros are dropped.
void AppendNum(std::string& out, int v, int width, bool dropZeros) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", dropZeros ? 1 : width, v);
  out += buf;
}

// Week of the year with weeks starting on firstDay (0 Sunday, 1 Monday), as strftime counts them.
int WeekOfYear(const wp::DateParts& p, int firstDay) {
  // Days since the latest firstDay. If January 1 is a Wednesday and weeks start on Sunday, this is
  // 3 and the week is 0; Sunday the 5th gives 0 and week 1.
  int wd = (p.dayOfWeek + 7 - firstDay) % 7;
  return (p.dayOfYear - 1 + 7 - wd) / 7;
}

void FormatParts(std::string& out, const wp::DateParts& p, const char* f) {
  for (const unsigned char* s = reinterpret_cast<const unsigned char*>(f); *s; ++s) {
    // Copies both bytes of a two-byte character together, so its second byte is not examined on
    // its own. A lead byte at the very end is copied as a single byte.
    if (IsLead(*s) && s[1]) {
      out += static_cast<char>(*s++);
      out += static_cast<char>(*s);
      continue;
    }
    if (*s != '%') {
      out += static_cast<char>(*s);
      continue;
    }
    // Remembers where the code began, so that an unknown one can be copied out with its "%" and
    // "#".
    const unsigned char* start = s;
    bool alt = false;
    if (s[1] == '#') {
      alt = true;
      ++s;
    }
    const unsigned char c = *++s;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    switch (c) {
      case 'a': out.append(kDayNames[p.dayOfWeek], 3); break;
      case 'A': out += kDayNames[p.dayOfWeek]; break;
      case 'b': out.append(kMonthNames[p.month - 1], 3); break;
      case 'B': out += kMonthNames[p.month - 1]; break;
      case 'c':
        // The composite codes call this function again with a fixed format, so the output goes on
        // in the same string.
        FormatParts(out, p, alt ? "%A, %B %#d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S");
        break;
      case 'x': FormatParts(out, p, alt ? "%A, %B %#d, %Y" : "%m/%d/%y"); break;
      case 'X': FormatParts(out, p, "%H:%M:%S"); break;
      case 'd': AppendNum(out, p.day, 2, alt); break;
      case 'H': AppendNum(out, p.hour, 2, alt); break;
      case 'I': AppendNum(out, hour12, 2, alt); break;
      case 'j': AppendNum(out, p.dayOfYear, 3, alt); break;
      case 'm': AppendNum(out, p.month, 2, alt); break;
      case 'M': AppendNum(out, p.minute, 2, alt); break;
      case 'S': AppendNum(out, p.second, 2, alt); break;
      case 'p': out += p.hour < 12 ? "AM" : "PM"; break;
      case 'U': AppendNum(out, WeekOfYear(p, 0), 2, alt); break;
      case 'W': AppendNum(out, WeekOfYear(p, 1), 2, alt); break;
      case 'w': AppendNum(out, p.dayOfWeek, 1, alt); break;
      case 'y': AppendNum(out, p.year % 100, 2, alt); break;
      case 'Y': AppendNum(out, p.year, 4, alt); break;
      case 'z':
      case 'Z': break;  // no time zone in an OLE date
      case '%': out += '%'; break;
      case '\0':  // a lone % at the end
        out.append(reinterpret_cast<const char*>(start), s - start);
        // Must leave here: s stands on the terminator, and the loop's own step would go past it.
        return;
      default:  // not a code: keep the text
        out.append(reinterpret_cast<const char*>(start), s - start + 1);
        break;
    }
  }
}

const char kInvalidDateTime[] = "Invalid DateTime";

}  // namespace

namespace wp {

// Splits a date into its fields and is also the validity test: with a null out it just reports
// whether the value can be represented.
bool DateToParts(DATE v, DateParts* out) {
  // One day wider than the limits at each end, since the fraction of the first and last day lies
  // beyond them. It also keeps the conversion to an integer in range; the year test further down
  // settles the edges.
  if (!(v > kMinDate - 1.0 && v < kMaxDate + 1.0)) return false;  // NaN fails here too
  // Truncates instead of rounding down, because in a negative date the fraction is still a time of
  // day running forward: -1.25 is 1899-12-29 06:00.
  double whole = std::trunc(v);
  int64_t days = static_cast<int64_t>(whole);
  int64_t secs = std::llround(std::fabs(v - whole) * 86400.0);
  if (secs >= 86400) {  // rounding reached the next midnight
    secs -= 86400;
    // Moves one day later for negative dates as well, since their time runs forward too.
    ++days;
  }
  DateParts p{};
  int64_t unixDays = days - kDaysToUnixEpoch;
  CivilFromDays(unixDays, &p.year, &p.month, &p.day);
  // Catches the last day rounded up to midnight, which would land in the year 10000.
  if (p.year < 100 || p.year > 9999) return false;
  p.hour = static_cast<int>(secs / 3600);
  p.minute = static_cast<int>(secs / 60 % 60);
  p.second = static_cast<int>(secs % 60);
  // 1970-01-01 was a Thursday, number 4. The second remainder keeps days before it from going
  // negative: day -5 gives 6, a Saturday.
  p.dayOfWeek = static_cast<int>(((unixDays + 4) % 7 + 7) % 7);
  p.dayOfYear = static_cast<int>(unixDays - DaysFromCivil(p.year, 1, 1)) + 1;
  if (out) *out = p;
  return true;
}

// A date of zero gives 0 here, not 18991230, and so does a value that can't be converted.
long DateToYmd(DATE v) { return v ? DateToYmdOr(v, 0) : 0; }

// Unlike DateToYmd, this treats zero as a real day, 18991230, and returns none just for a value
// out of range.
long DateToYmdOr(DATE v, long none) {
  DateParts p{};
  if (!DateToParts(v, &p)) return none;
  return p.year * 10000L + p.month * 100L + p.day;
}

bool YmdToDate(long ymd, DATE* out) {
  // 20240315 splits into 2024, 3 and 15. PartsToDate refuses impossible days, and out is then left
  // as it was.
  return PartsToDate(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100), static_cast<int>(ymd % 100), 0,
                     0, 0, out);
}

// A bad number gives 0, which is the same result as for 18991230; the other overload tells them
// apart.
DATE YmdToDate(long ymd) {
  DATE d = 0;
  YmdToDate(ymd, &d);
  return d;
}

bool PartsToDate(int year, int month, int day, int hour, int minute, int second, DATE* out) {
  // The order matters: the month is tested before DaysInMonth uses it as an index.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return false;
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysToUnixEpoch;
  double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
  // For days before 1899-12-30 the fraction is subtracted, as DateToParts expects: 1899-12-29
  // 06:00 becomes -1 - 0.25 = -1.25.
  const DATE v = days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
  // `out` is often a field of a byte-packed record.
  if (out) std::memcpy(out, &v, sizeof v);
  return true;
}

// Negative dates do not increase with time, so they can't be compared or added to as they are.
// This puts them on a plain time line: -1.25 becomes -0.75, six hours after -1.
double DateToLinear(DATE v) {
  if (v >= 0) return v;
  double whole = std::trunc(v);
  return whole + (whole - v);  // days back, time forward
}

// The inverse of DateToLinear: -0.75 rounds down to day -1 with 0.25 left over, which is stored as
// -1.25.
DATE LinearToDate(double linear) {
  if (linear >= 0) return linear;
  double day = std::floor(linear);
  double frac = linear - day;
  return day - frac;
}

// The buffer gets a terminated text in both cases; on failure it holds the invalid-date text and
// the result is false.
bool FormatSqlDateTime(DATE v, char (&out)[kSqlDateTimeSize]) {
  DateParts p;
  if (!DateToParts(v, &p)) {
    std::memcpy(out, kInvalidDateTime, sizeof kInvalidDateTime);
    return false;
  }
  // Written digit by digit: an export formats every date of a company, and
  // printf was a sixth of its processor. The fields are in range here.
  auto two = [&](size_t at, int v) {
    // Right for values from 0 to 99. That holds because DateToParts limits the year to 9999, so
    // both its halves have two digits.
    out[at] = static_cast<char>('0' + v / 10);
    out[at + 1] = static_cast<char>('0' + v % 10);
  };
  two(0, p.year / 100);
  two(2, p.year % 100);
  out[4] = out[7] = '-';
  out[10] = ' ';
  out[13] = out[16] = ':';
  two(5, p.month);
  two(8, p.day);
  two(11, p.hour);
  two(14, p.minute);
  two(17, p.second);
  out[19] = 0;
  return true;
}

namespace {
// Exactly n digits at *s; advances past them.
bool Digits(const char*& s, int n, int* v) {
  // A terminator is not a digit, so the loop stops there without reading beyond it. On failure
  // neither s nor the result changes.
  int r = 0;
  for (int i = 0; i < n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    r = r * 10 + (s[i] - '0');
  }
  s += n;
  *v = r;
  return true;
}
}  // namespace

// The date part is required and the time is optional, as are its seconds and their fraction. The
// value is written to out only on success.
bool ParseSqlDateTime(const char* text, DATE* out) {
  if (!text) return false;
  const char* s = text;
  while (*s == ' ') ++s;
  int y, mo, d, h = 0, mi = 0, sec = 0;
  double fraction = 0;
  if (!Digits(s, 4, &y) || *s++ != '-' || !Digits(s, 2, &mo) || *s++ != '-' || !Digits(s, 2, &d)) return false;
  if (*s == ' ' || *s == 'T') {
    // A second cursor tries the time, so after a failed attempt s is still at the separator.
    // Trailing blanks can then be skipped, and anything else is refused below.
    const char* t = s + 1;
    if (Digits(t, 2, &h) && *t == ':' && (++t, Digits(t, 2, &mi))) {
      s = t;
      if (*s == ':') {
        ++s;
        if (!Digits(s, 2, &sec)) return false;
        if (*s == '.') {
          ++s;
          if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
          double scale = 0.1;
          while (std::isdigit(static_cast<unsigned char>(*s))) {
            fraction += (*s++ - '0') * scale;
            scale /= 10;
          }
        }
      }
    } else if (*s == 'T') {
      // A blank may simply end the text, but a "T" promises a time and fails without one.
      return false;
    }
  }
  while (*s == ' ') ++s;
  if (*s) return false;
  DATE v;
  if (!PartsToDate(y, mo, d, h, mi, sec, &v)) return false;
  if (fraction > 0) {
    // Added on the linear scale, because in a stored negative date a larger fraction has to be
    // subtracted.
    v = LinearToDate(DateToLinear(v) + fraction / 86400.0);
    // The fraction can push the last second of 9999 up to the next midnight, out of range, so the
    // sum is tested again.
    if (!DateToParts(v, nullptr)) return false;
  }
  std::memcpy(out, &v, sizeof v);  // may be a packed record's field
  return true;
}

}  // namespace wp

// The structure is filled only after the conversion succeeds, so a failed call leaves it
// unchanged.
INT VariantTimeToSystemTime(DOUBLE vtime, LPSYSTEMTIME lpSystemTime) {
  wp::DateParts p;
  if (!lpSystemTime || !wp::DateToParts(vtime, &p)) return FALSE;
  lpSystemTime->wYear = static_cast<WORD>(p.year);
  lpSystemTime->wMonth = static_cast<WORD>(p.month);
  lpSystemTime->wDayOfWeek = static_cast<WORD>(p.dayOfWeek);
  lpSystemTime->wDay = static_cast<WORD>(p.day);
  lpSystemTime->wHour = static_cast<WORD>(p.hour);
  lpSystemTime->wMinute = static_cast<WORD>(p.minute);
  lpSystemTime->wSecond = static_cast<WORD>(p.second);
  // The conversion rounds to whole seconds, so there is no smaller part to report.
  lpSystemTime->wMilliseconds = 0;
  return TRUE;
}

INT SystemTimeToVariantTime(LPSYSTEMTIME lpSystemTime, DOUBLE* pvtime) {
  if (!lpSystemTime || !pvtime) return FALSE;
  const SYSTEMTIME& st = *lpSystemTime;
  // The weekday and the milliseconds of the structure are not used; the date alone decides the
  // weekday.
  return wp::PartsToDate(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, pvtime) ? TRUE : FALSE;
}

// ---- COleDateTimeSpan

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  // Works in double so that large counts don't overflow an int. The parts may exceed their usual
  // range: 36 hours give a span of 1.5 days.
  m_span = lDays + (static_cast<double>(nHours) * 3600 + static_cast<double>(nMins) * 60 + nSecs) / 86400.0;
  m_status = valid;
}

namespace {
// Rounds to whole seconds before the span is split, so that one hour, stored as 1/24, does not
// come out as 59 minutes and 59 seconds.
int64_t SpanSeconds(double span) { return std::llround(span * 86400.0); }
}  // namespace

// This and the getters below truncate toward zero, so the parts of a negative span are negative:
// -1.5 gives -1 day and -12 hours.
LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(SpanSeconds(m_span) / 86400); }
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(SpanSeconds(m_span) / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(SpanSeconds(m_span) / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(SpanSeconds(m_span) % 60); }

// The sum is made in any case; if either side is not valid, the status is replaced, with invalid
// winning over null.
COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const {
  COleDateTimeSpan r(m_span + o.m_span);
  if (m_status != valid || o.m_status != valid)
    r.m_status = (m_status == invalid || o.m_status == invalid) ? invalid : null;
  return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const { return *this + (-o); }

// Carries the status over, which lets the subtractions be written as adding the negated span.
COleDateTimeSpan COleDateTimeSpan::operator-() const {
  COleDateTimeSpan r(-m_span);
  r.m_status = m_status;
  return r;
}

// ---- COleDateTime

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(std::time(nullptr)); }

// Keeps the number even when it is out of range and marks it invalid, whereas SetDateTime resets
// the number to zero.
COleDateTime& COleDateTime::operator=(DATE dtSrc) {
  m_dt = dtSrc;
  m_status = wp::DateToParts(dtSrc, nullptr) ? valid : invalid;
  return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st) {
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return *this;
}

COleDateTime& COleDateTime::operator=(time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm)) {
    m_dt = 0;
    m_status = invalid;
    return *this;
  }
  // The tm fields count years from 1900 and months from 0. A leap second of 60 is held at 59,
  // since PartsToDate would refuse it.
  SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec);
  return *this;
}

// Returns 0 for success and 1 for failure, the reverse of the bool functions here.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  DATE v;
  if (wp::PartsToDate(nYear, nMonth, nDay, nHour, nMin, nSec, &v)) {
    m_dt = v;
    m_status = valid;
    return 0;
  }
  m_dt = 0;
  m_status = invalid;
  return 1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
  return m_status == valid && VariantTimeToSystemTime(m_dt, &st) == TRUE;
}

namespace {
// Reads one field chosen by a member pointer. A date that is not valid gives -1, without add being
// applied.
int Field(const COleDateTime& d, int wp::DateParts::*field, int add = 0) {
  wp::DateParts p;
  if (d.GetStatus() != COleDateTime::valid || !wp::DateToParts(d.m_dt, &p)) return -1;
  return p.*field + add;
}
}  // namespace

int COleDateTime::GetYear() const { return Field(*this, &wp::DateParts::year); }
int COleDateTime::GetMonth() const { return Field(*this, &wp::DateParts::month); }
int COleDateTime::GetDay() const { return Field(*this, &wp::DateParts::day); }
int COleDateTime::GetHour() const { return Field(*this, &wp::DateParts::hour); }
int COleDateTime::GetMinute() const { return Field(*this, &wp::DateParts::minute); }
int COleDateTime::GetSecond() const { return Field(*this, &wp::DateParts::second); }
// The stored weekday starts at 0 for Sunday, while this getter starts at 1.
int COleDateTime::GetDayOfWeek() const { return Field(*this, &wp::DateParts::dayOfWeek, 1); }
int COleDateTime::GetDayOfYear() const { return Field(*this, &wp::DateParts::dayOfYear); }

// A null date gives empty text and an invalid one the fixed message; a null format counts as an
// empty one.
CString COleDateTime::Format(LPCTSTR pFormat) const {
  if (m_status == null) return CString();
  wp::DateParts p;
  if (m_status != valid || !wp::DateToParts(m_dt, &p)) return CString(kInvalidDateTime);
  std::string out;
  FormatParts(out, p, pFormat ? pFormat : "");
  return CString(std::string_view(out));
}

CString COleDateTime::Format(DWORD dwFlags, LCID /*lcid*/) const {
  if (m_status == null) return CString();
  wp::DateParts p;
  if (m_status != valid || !wp::DateToParts(m_dt, &p)) return CString(kInvalidDateTime);
  bool showDate = true, showTime = true;
  // The date flag wins if both are set. With neither, midnight hides the time and day zero,
  // 1899-12-30, hides the date; midnight on day zero itself shows as "0:00:00".
  if (dwFlags & VAR_DATEVALUEONLY) {
    showTime = false;
  } else if (dwFlags & VAR_TIMEVALUEONLY) {
    showDate = false;
  } else if (p.hour == 0 && p.minute == 0 && p.second == 0 && !(p.year == 1899 && p.month == 12 && p.day == 30)) {
    showTime = false;
  } else if (p.year == 1899 && p.month == 12 && p.day == 30) {
    showDate = false;
  }
  char buf[40];
  int n = 0;
  if (showDate) n = std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", p.year, p.month, p.day);
  if (showTime)
    std::snprintf(buf + n, sizeof buf - n, "%s%d:%02d:%02d", showDate ? " " : "", p.hour, p.minute, p.second);
  return CString(buf);
}

namespace {

// A small reader of the date and time forms a user types.
struct Reader {
  const char* s;
  void Blanks() {
    while (*s == ' ' || *s == '\t') ++s;
  }
  // Compares bytes, so a multi-byte literal works too. The comparison stops at the end of the
  // text, and s moves only on a match.
  bool Lit(const char* lit) {
    size_t n = std::strlen(lit);
    if (std::strncmp(s, lit, n) != 0) return false;
    s += n;
    return true;
  }
  // Fails on a longer run of digits instead of splitting it. Digits already read stay consumed
  // then, so a caller that wants to try something else must restore s itself.
  bool Number(int* v, int maxDigits) {
    int r = 0, n = 0;
    while (n < maxDigits && std::isdigit(static_cast<unsigned char>(*s))) {
      r = r * 10 + (*s++ - '0');
      ++n;
    }
    if (!n || std::isdigit(static_cast<unsigned char>(*s))) return false;
    *v = r;
    return true;
  }
};

// 1 read, 0 no time here (nothing consumed), -1 a malformed time.
int ReadTime(Reader& r, int* h, int* mi, int* sec) {
  const char* save = r.s;
  bool pm = false, am = false;
  if (r.Lit("午前")) am = true;
  else if (r.Lit("午後")) pm = true;
  r.Blanks();
  if (!r.Number(h, 2) || !r.Lit(":") || !r.Number(mi, 2)) {
    // Without hours, colon and minutes this is not a time, so an AM or PM mark read before it is
    // given back as well.
    r.s = save;
    return 0;
  }
  *sec = 0;
  if (r.Lit(":")) {
    // After "h:mm:" the text is committed to being a time, so missing seconds are an error, not a
    // reason to go back.
    if (!r.Number(sec, 2)) return -1;
    if (*r.s == '.') {  // a fraction of a second is read and dropped
      ++r.s;
      while (std::isdigit(static_cast<unsigned char>(*r.s))) ++r.s;
    }
  }
  r.Blanks();
  if (!am && !pm) {
    if (r.Lit("AM") || r.Lit("am")) am = true;
    else if (r.Lit("PM") || r.Lit("pm")) pm = true;
  }
  if (am || pm) {
    // With a half-day mark the hour must be 1 to 12. The remainder then turns 12 AM into 0 and 12
    // PM into 12, and 1 PM becomes 13.
    if (*h < 1 || *h > 12) return -1;
    *h = *h % 12 + (pm ? 12 : 0);
  }
  return 1;
}

bool ReadDate(Reader& r, int* y, int* m, int* d) {
  const char* save = r.s;
  int a;
  if (!r.Number(&a, 4)) return false;
  // Counts the characters, not the value, so four digits are taken as the full year. Shorter years
  // get a century: 29 becomes 2029 and 30 becomes 1930.
  bool wide = r.s - save == 4;
  if (r.Lit("年")) {
    if (!r.Number(m, 2) || !r.Lit("月") || !r.Number(d, 2) || !r.Lit("日")) return false;
  } else {
    // The second separator has to equal this one, so "2024/3-1" is not a date.
    char sep = *r.s;
    if (sep != '/' && sep != '-' && sep != '.') {
      // Gives the digits back, as they may be the hour of a text like "12:30", which ReadTime
      // tries next.
      r.s = save;
      return false;
    }
    ++r.s;
    // A date cut short leaves the reader where it began, never past the
    // terminator.
    if (!r.Number(m, 2) || *r.s != sep) {
      r.s = save;
      return false;
    }
    ++r.s;
    if (!r.Number(d, 2)) {
      r.s = save;
      return false;
    }
  }
  *y = wide ? a : (a < 30 ? 2000 + a : 1900 + a);
  return true;
}

}  // namespace

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID /*lcid*/) {
  m_dt = 0;
  m_status = invalid;
  if (!lpszDate) return false;
  Reader r{lpszDate};
  r.Blanks();
  // The defaults are day zero at midnight, so a text with just a time gives a plain fraction of a
  // day, and one with just a date gives midnight.
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0, sec = 0;
  bool haveDate = ReadDate(r, &y, &mo, &d);
  if (haveDate) {
    r.Blanks();
    if (*r.s == 'T') ++r.s;
  } else if (*r.s != '\0' && std::isdigit(static_cast<unsigned char>(*r.s)) == 0 && std::strncmp(r.s, "午", 2) != 0) {
    return false;
  }
  int time = ReadTime(r, &h, &mi, &sec);
  if (time < 0) return false;
  bool haveTime = time > 0;
  r.Blanks();
  // The whole text must be used up, and at least one of the two parts must have been found.
  if (*r.s || (!haveDate && !haveTime)) return false;
  if (dwFlags & VAR_DATEVALUEONLY) h = mi = sec = 0;
  // Puts the time on day zero whatever date was read. With both flags set, the result is midnight
  // of that day.
  if (dwFlags & VAR_TIMEVALUEONLY) {
    y = 1899;
    mo = 12;
    d = 30;
  }
  // The readers check the form alone; SetDateTime checks the ranges, so 2023-02-30 fails here and
  // leaves the object invalid.
  return SetDateTime(y, mo, d, h, mi, sec) == 0;
}

bool COleDateTime::operator==(const COleDateTime& o) const {
  // Compares on the linear scale because -0.25 and 0.25 both stand for 06:00 on day zero. The
  // statuses must match too.
  return m_status == o.m_status && wp::DateToLinear(m_dt) == wp::DateToLinear(o.m_dt);
}

// Orders by the time line alone; the status takes no part.
bool COleDateTime::operator<(const COleDateTime& o) const {
  return wp::DateToLinear(m_dt) < wp::DateToLinear(o.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  COleDateTime r;
  // Null wins over invalid here, the opposite of adding two spans.
  if (m_status == null || span.m_status == COleDateTimeSpan::null) {
    r.m_status = null;
    return r;
  }
  if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
    r.m_status = invalid;
    return r;
  }
  // The assignment from a number tests the range and sets the status, so a sum past the limits
  // comes out invalid.
  r = wp::LinearToDate(wp::DateToLinear(m_dt) + span.m_span);
  return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
  // Both dates go to the linear scale first, so the difference is true elapsed time even across
  // day zero: 0.25 minus -1.25 gives one day, not 1.5.
  COleDateTimeSpan r(wp::DateToLinear(m_dt) - wp::DateToLinear(other.m_dt));
  if (m_status == null || other.m_status == null)
    r.m_status = COleDateTimeSpan::null;
  else if (m_status != valid || other.m_status != valid)
    r.m_status = COleDateTimeSpan::invalid;
  return r;
}
