/*
 * Checks day numbers held in a double, where day 0 is 1899-12-30 and the fraction is the time of
 * day, against calendar fields, SQL text, locale text and yyyymmdd integers. Below zero the whole
 * part still picks the day while the fraction's size gives the time, so the doubles do not run in
 * time order there. Sql turns a day number into text, so that a failed comparison shows a readable
 * date. Refused input is expected as an invalid status, a false return or an untouched output,
 * depending on the function.
 */
#include "win/oledate.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

std::string Sql(DATE v) {
  char buf[wp::kSqlDateTimeSize];
  wp::FormatSqlDateTime(v, buf);
  return buf;
}

// Compares false with everything, itself included, so a range check of the form v < low || v >
// high would let it through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(OleDate, SqlTextOfKnownValues) {
  struct {
    DATE v;
    const char* text;
  } cases[] = {
      {0.0, "1899-12-30 00:00:00"},
      {0.25, "1899-12-30 06:00:00"},
      {0.5, "1899-12-30 12:00:00"},
      {-0.5, "1899-12-30 12:00:00"},  // day 0 either side of zero
      {1.0, "1899-12-31 00:00:00"},
      {-1.0, "1899-12-29 00:00:00"},
      {-1.25, "1899-12-29 06:00:00"},  // the fraction's absolute value is the time
      {-1.5, "1899-12-29 12:00:00"},
      {2.0, "1900-01-01 00:00:00"},
      {60.0, "1900-02-28 00:00:00"},
      {61.0, "1900-03-01 00:00:00"},  // no 29 February 1900
      {36526.0, "2000-01-01 00:00:00"},
      {36526.5, "2000-01-01 12:00:00"},
      {36585.0, "2000-02-29 00:00:00"},
      {45000.25, "2023-03-15 06:00:00"},
      {45351.0, "2024-02-29 00:00:00"},
      {45383.5, "2024-04-01 12:00:00"},
      {-657434.0, "0100-01-01 00:00:00"},
      {2958465.0, "9999-12-31 00:00:00"},
      {2958465.0 + 86399.0 / 86400.0, "9999-12-31 23:59:59"},
      // to the nearest second, carrying into the next day
      {0.5 + 0.4 / 86400.0, "1899-12-30 12:00:00"},
      {0.5 + 0.6 / 86400.0, "1899-12-30 12:00:01"},
      {0.9999999, "1899-12-31 00:00:00"},
      {-1.9999999, "1899-12-30 00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sql(c.v), c.text) << "value " << c.v;
}

TEST(OleDate, ValuesThatAreNoCalendarDate) {
  // 2958466 is the day after 9999-12-31 and -657435 the day before 0100-01-01. 2958465.9999999
  // still lies within the last day, but its time rounds up to midnight and so to a day past the
  // range.
  const DATE bad[] = {kNaN, kInf, -kInf, 2958466.0, 2958465.9999999, -657435.0, -657435.5, 1e300};
  for (DATE v : bad) {
    SCOPED_TRACE(v);
    char buf[wp::kSqlDateTimeSize];
    EXPECT_FALSE(wp::FormatSqlDateTime(v, buf));
    EXPECT_STREQ(buf, "Invalid DateTime");
    SYSTEMTIME st{};
    EXPECT_EQ(VariantTimeToSystemTime(v, &st), FALSE);
    COleDateTime dt(v);
    EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(dt.GetYear(), -1);
    EXPECT_STREQ(dt.Format("%Y-%m-%d"), "Invalid DateTime");
  }
  // A value forced valid still formats as invalid.
  COleDateTime forced;
  forced.m_dt = 2958466.0;
  EXPECT_STREQ(forced.Format("%Y-%m-%d %H:%M:%S"), "Invalid DateTime");
}

struct Stamp {
  int y, mo, d, h, mi, s;
};

TEST(OleDate, RoundTripsThroughFieldsAndSystemTime) {
  const Stamp stamps[] = {{1899, 12, 29, 6, 0, 0},  {1899, 12, 29, 23, 59, 59}, {1899, 12, 30, 0, 0, 0},
                          {1899, 12, 30, 18, 30, 15}, {1899, 12, 31, 0, 0, 1},   {1900, 2, 28, 12, 0, 0},
                          {1900, 3, 1, 0, 0, 0},    {1868, 1, 1, 12, 34, 56},  {2000, 2, 29, 23, 59, 59},
                          {2024, 2, 29, 8, 15, 0},  {2100, 2, 28, 0, 0, 0},    {100, 1, 1, 0, 0, 0},
                          {9999, 12, 31, 23, 59, 59}};
  for (const Stamp& t : stamps) {
    SCOPED_TRACE(testing::Message() << t.y << "-" << t.mo << "-" << t.d << " " << t.h << ":" << t.mi << ":" << t.s);
    SYSTEMTIME st{static_cast<WORD>(t.y), static_cast<WORD>(t.mo), 0, static_cast<WORD>(t.d),
                  static_cast<WORD>(t.h), static_cast<WORD>(t.mi), static_cast<WORD>(t.s), 0};
    DOUBLE v = 0;
    ASSERT_EQ(SystemTimeToVariantTime(&st, &v), TRUE);
    // Day 0 itself is not before: its midnight is 0.0 and its times are positive, while 1899-12-29
    // 06:00 is already -1.25.
    const bool before = t.y < 1899 || (t.y == 1899 && t.mo == 12 && t.d < 30);
    EXPECT_EQ(v < 0, before) << v;
    SYSTEMTIME back{};
    ASSERT_EQ(VariantTimeToSystemTime(v, &back), TRUE);
    EXPECT_EQ(back.wYear, t.y);
    EXPECT_EQ(back.wMonth, t.mo);
    EXPECT_EQ(back.wDay, t.d);
    EXPECT_EQ(back.wHour, t.h);
    EXPECT_EQ(back.wMinute, t.mi);
    EXPECT_EQ(back.wSecond, t.s);
    DATE parsed = 0;
    ASSERT_TRUE(wp::ParseSqlDateTime(Sql(v).c_str(), &parsed));
    EXPECT_EQ(Sql(parsed), Sql(v));
    // A billionth of a day is about 0.09 milliseconds. Doubles near the year 9999 are some 4.7e-10
    // apart, so a much tighter bound could fail there on rounding alone.
    EXPECT_NEAR(parsed, v, 1e-9);
  }
}

// 24:00:00 and second 60 are refused, not carried into the next day or minute. 1900 has no 29
// February because a century year is a leap year only when divisible by 400. Year 99 lies just
// below the lowest year, 100.
TEST(OleDate, FieldsOutOfRangeAreRefused) {
  const Stamp bad[] = {{2023, 2, 29, 0, 0, 0}, {2024, 2, 30, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                       {2024, 0, 1, 0, 0, 0},  {2024, 4, 31, 0, 0, 0}, {2024, 4, 1, 24, 0, 0}, {2024, 4, 1, 0, 60, 0},
                       {2024, 4, 1, 0, 0, 60}, {10000, 1, 1, 0, 0, 0}, {99, 12, 31, 0, 0, 0},  {2024, 4, 0, 0, 0, 0}};
  for (const Stamp& t : bad) {
    // Starts out valid, so the invalid status checked below can only come from SetDateTime, which
    // returns 1 for a refusal.
    COleDateTime dt(2024, 4, 1, 0, 0, 0);
    EXPECT_EQ(dt.SetDateTime(t.y, t.mo, t.d, t.h, t.mi, t.s), 1) << t.y << "-" << t.mo << "-" << t.d;
    EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
    SYSTEMTIME st{static_cast<WORD>(t.y), static_cast<WORD>(t.mo), 0, static_cast<WORD>(t.d),
                  static_cast<WORD>(t.h), static_cast<WORD>(t.mi), static_cast<WORD>(t.s), 0};
    DOUBLE v = 123;
    EXPECT_EQ(SystemTimeToVariantTime(&st, &v), FALSE);
  }
}

// The date must be zero-padded and use dashes. The time may be missing or stop at the minutes, but
// a T or a colon must be followed by digits. Blanks around the text are accepted, quotes are not.
TEST(OleDate, ParseSqlText) {
  struct {
    const char* text;
    const char* back;  // null: refused
  } cases[] = {
      {"2024-04-01 12:00:00", "2024-04-01 12:00:00"},
      {"2024-04-01", "2024-04-01 00:00:00"},
      {"2024-04-01 08:30", "2024-04-01 08:30:00"},
      {"2024-04-01T08:30:15", "2024-04-01 08:30:15"},
      {"2024-04-01 08:30:15.250", "2024-04-01 08:30:15"},
      {"1899-12-29 06:00:00", "1899-12-29 06:00:00"},
      {" 2000-02-29 23:59:59 ", "2000-02-29 23:59:59"},
      {"", nullptr},
      {"Invalid DateTime", nullptr},
      {"2024-02-30 00:00:00", nullptr},
      {"2024-13-01 00:00:00", nullptr},
      {"2024-04-01 24:00:00", nullptr},
      {"2024-04-01 12:60:00", nullptr},
      {"2024-4-1", nullptr},
      {"10000-01-01 00:00:00", nullptr},
      {"0099-12-31 00:00:00", nullptr},
      {"2024-04-01 12:00:00x", nullptr},
      {"2024-04-01 12:00:", nullptr},
      {"2024-04-01T", nullptr},
      {"2024/04/01", nullptr},
      {"'2024-04-01 12:00:00'", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A value that none of the texts stands for, so that an output written before the refusal is
    // noticed.
    DATE v = 777.0;
    bool ok = wp::ParseSqlDateTime(c.text, &v);
    EXPECT_EQ(ok, c.back != nullptr);
    if (c.back) {
      EXPECT_EQ(Sql(v), c.back);
    } else {
      EXPECT_EQ(v, 777.0) << "a refused text leaves the value alone";
    }
  }
  DATE v = 1;
  EXPECT_FALSE(wp::ParseSqlDateTime(nullptr, &v));
  ASSERT_TRUE(wp::ParseSqlDateTime("1899-12-29 06:00:00", &v));
  EXPECT_DOUBLE_EQ(v, -1.25);
}

TEST(COleDateTime, FieldsOfAValue) {
  COleDateTime dt(45000.25);
  ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(dt.GetYear(), 2023);
  EXPECT_EQ(dt.GetMonth(), 3);
  EXPECT_EQ(dt.GetDay(), 15);
  EXPECT_EQ(dt.GetHour(), 6);
  EXPECT_EQ(dt.GetMinute(), 0);
  EXPECT_EQ(dt.GetSecond(), 0);
  EXPECT_EQ(dt.GetDayOfWeek(), 4);  // Wednesday
  EXPECT_EQ(dt.GetDayOfYear(), 74);
  EXPECT_EQ(COleDateTime(0.0).GetDayOfWeek(), 7);  // 30 Dec 1899 was a Saturday
  EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
  EXPECT_EQ(COleDateTime(2023, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
  SYSTEMTIME st{};
  ASSERT_TRUE(dt.GetAsSystemTime(st));
  // SYSTEMTIME counts the week from Sunday = 0, GetDayOfWeek from Sunday = 1, so Wednesday is 3
  // here and 4 above.
  EXPECT_EQ(st.wDayOfWeek, 3);
  COleDateTime fromSt(st);
  EXPECT_EQ(fromSt, dt);
  COleDateTime def;
  EXPECT_EQ(def.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(def.m_dt, 0.0);
  COleDateTime t;
  EXPECT_EQ(t.SetTime(6, 0, 0), 0);
  EXPECT_DOUBLE_EQ(t.m_dt, 0.25);
  // Setting the date replaces the whole value: the 0.25 from SetTime is gone and the result is
  // midnight, 36526.0.
  EXPECT_EQ(t.SetDate(2000, 1, 1), 0);
  EXPECT_DOUBLE_EQ(t.m_dt, 36526.0);
}

TEST(COleDateTime, FromTimeTIsLocalTime) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards old only tells
  // whether TZ was set at all.
  std::string saved = old ? old : "";
  // POSIX counts zone offsets as positive west of Greenwich, so JST-9 is nine hours ahead of UTC
  // and time 0 falls at 09:00.
  setenv("TZ", "JST-9", 1);
  tzset();
  COleDateTime dt(static_cast<time_t>(0));
  EXPECT_STREQ(dt.Format("%Y-%m-%d %H:%M:%S"), "1970-01-01 09:00:00");
  // TZ is unset again if it was unset before, since an empty TZ is not the same as none. The check
  // above is EXPECT, not ASSERT, so a failure still gets here and the zone does not leak into
  // other tests.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  COleDateTime now = COleDateTime::GetCurrentTime();
  COleDateTime ref(std::time(nullptr));
  EXPECT_LT(std::fabs((ref - now).GetTotalSeconds()), 2.0);
}

// 5 March 2024 is day 31 + 29 + 5 = 65 of the year. The year began on a Monday, so by then there
// have been ten Mondays but only nine Sundays, which gives %W 10 and %U 09. The # flag drops
// leading zeros, and the unknown code %q stays in the text as written.
TEST(COleDateTime, FormatCodes) {
  COleDateTime dt(2024, 3, 5, 14, 7, 9);
  struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"%Y-%m-%d %H:%M:%S", "2024-03-05 14:07:09"},
      {"%Y年%m月%d日 %H:%M:%S", "2024年03月05日 14:07:09"},  // CP932 text passes through
      {"%#m/%#d %#H:%M", "3/5 14:07"},
      {"%y%m%d", "240305"},
      {"%a %A %b %B", "Tue Tuesday Mar March"},
      {"%I:%M %p", "02:07 PM"},
      {"%j %w %U %W", "065 2 09 10"},
      {"%c", "03/05/24 14:07:09"},
      {"%x|%X", "03/05/24|14:07:09"},
      {"100%% %q", "100% %q"},
      {"表示%Y", "表示2024"},  // the trail byte of 表 is not mistaken for anything
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(dt.Format(c.format), c.text) << c.format;
  COleDateTime midnight(2024, 3, 5, 0, 0, 0);
  EXPECT_STREQ(midnight.Format("%I %p"), "12 AM");
  COleDateTime nul;
  // Null is no failure: it formats as empty text, where an invalid value gives "Invalid DateTime".
  nul.SetStatus(COleDateTime::null);
  EXPECT_STREQ(nul.Format("%Y"), "");
  EXPECT_STREQ(nul.Format(), "");
}

// Without flags the part that carries nothing is left out: midnight drops the time and day 0 drops
// the date, so 0.25 is just 6:00:00, its hour unpadded. The flags ask for one part alone.
TEST(COleDateTime, LocaleFormat) {
  EXPECT_STREQ(COleDateTime(2024, 3, 5, 14, 7, 9).Format(), "2024/03/05 14:07:09");
  EXPECT_STREQ(COleDateTime(2024, 3, 5, 0, 0, 0).Format(), "2024/03/05");
  EXPECT_STREQ(COleDateTime(0.25).Format(), "6:00:00");
  EXPECT_STREQ(COleDateTime(2024, 3, 5, 14, 7, 9).Format(VAR_DATEVALUEONLY), "2024/03/05");
  EXPECT_STREQ(COleDateTime(2024, 3, 5, 14, 7, 9).Format(VAR_TIMEVALUEONLY), "14:07:09");
  COleDateTime bad(kNaN);
  EXPECT_STREQ(bad.Format(), "Invalid DateTime");
}

// Looser than the SQL form: single digits, other separators, Japanese markers and AM/PM are taken.
// Of the two-digit years, 24 becomes 2024 and 95 becomes 1995. A date may not mix separators, a
// year and month alone are not completed with a day, and 13:05 PM contradicts itself. A time alone
// lands on day 0.
TEST(COleDateTime, ParseDateTime) {
  struct {
    const char* text;
    DWORD flags;
    const char* sql;  // null: refused
  } cases[] = {
      {"2024/04/01", 0, "2024-04-01 00:00:00"},
      {"2024-04-01 13:05", 0, "2024-04-01 13:05:00"},
      {"2024/4/1 13:05:30", 0, "2024-04-01 13:05:30"},
      {"2024.04.01", 0, "2024-04-01 00:00:00"},
      {"2024年4月1日", 0, "2024-04-01 00:00:00"},
      {"2024年04月01日 9:00:00", 0, "2024-04-01 09:00:00"},
      {"24/4/1", 0, "2024-04-01 00:00:00"},
      {"95/4/1", 0, "1995-04-01 00:00:00"},
      {"2024-04-01T08:30:00", 0, "2024-04-01 08:30:00"},
      {"2024/04/01 1:05:30 PM", 0, "2024-04-01 13:05:30"},
      {"2024/04/01 12:00 AM", 0, "2024-04-01 00:00:00"},
      {"2024/04/01 午後1:05", 0, "2024-04-01 13:05:00"},
      {"13:05:30", 0, "1899-12-30 13:05:30"},
      {"  2024/04/01  ", 0, "2024-04-01 00:00:00"},
      {"2024/04/01 13:05:30", VAR_DATEVALUEONLY, "2024-04-01 00:00:00"},
      {"2024/04/01 13:05:30", VAR_TIMEVALUEONLY, "1899-12-30 13:05:30"},
      {"", 0, nullptr},
      {"abc", 0, nullptr},
      {"2024/02/30", 0, nullptr},
      {"2024/04", 0, nullptr},
      {"2024/04/01 25:00", 0, nullptr},
      {"2024/04/01 13:05 PM", 0, nullptr},
      {"2024-04/01", 0, nullptr},
      {"2024/04/01 extra", 0, nullptr},
      {"10000/01/01", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Unlike ParseSqlDateTime, a refusal here changes the target: the object starts valid and must
    // end invalid.
    COleDateTime dt(45000.0);
    bool ok = dt.ParseDateTime(c.text, c.flags);
    EXPECT_EQ(ok, c.sql != nullptr);
    if (c.sql) {
      EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
      EXPECT_EQ(Sql(dt.m_dt), c.sql);
    } else {
      EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
    }
  }
  COleDateTime dt;
  EXPECT_FALSE(dt.ParseDateTime(nullptr));
  // A date cut short is refused without reading past its terminator: the
  // time that follows in memory must not be taken.
  const char cut[] = "2024/04\0" "12:30";
  EXPECT_FALSE(dt.ParseDateTime(cut));
  // The 1 behind the terminator would complete 2024/04/1. The literal is split in two because \01
  // in one piece would be read as a single octal escape.
  const char cutDay[] = "2024/04/\0" "1";
  EXPECT_FALSE(dt.ParseDateTime(cutDay));
}

TEST(COleDateTime, ArithmeticAndOrderAcrossTheBaseDate) {
  COleDateTime base(1899, 12, 30, 0, 0, 0);
  // Six hours back from day 0 is -0.25 on a straight time line, that is day -1 at 18:00. Stored,
  // the day is -1 and the time adds 0.75 to its size, hence -1.75.
  COleDateTime earlier = base - COleDateTimeSpan(0, 6, 0, 0);
  EXPECT_EQ(Sql(earlier.m_dt), "1899-12-29 18:00:00");
  EXPECT_DOUBLE_EQ(earlier.m_dt, -1.75);
  EXPECT_LT(earlier, base);
  // -1.25 (06:00) comes after -1.0 (00:00) on the same day
  EXPECT_GT(COleDateTime(-1.25), COleDateTime(-1.0));
  EXPECT_LT(COleDateTime(-2.5), COleDateTime(-1.0));
  // On the straight line -1.25 stands for -1 + 0.25 = -0.75, so the distance from -1.0 is +0.25
  // day. Subtracting the raw doubles would give -6 hours.
  EXPECT_NEAR((COleDateTime(-1.25) - COleDateTime(-1.0)).GetTotalHours(), 6.0, 1e-9);
  EXPECT_NEAR((COleDateTime(0.5) - COleDateTime(-1.5)).GetTotalDays(), 1.0, 1e-9);
  COleDateTime walk(-2.5);
  // -2.5 is day -2 at noon, which is -1.5 on the line; three days on is 1.5, noon on 31 December.
  walk += COleDateTimeSpan(3, 0, 0, 0);
  EXPECT_EQ(Sql(walk.m_dt), "1899-12-31 12:00:00");
  COleDateTime leap(2024, 2, 28, 12, 0, 0);
  EXPECT_EQ(Sql((leap + COleDateTimeSpan(1, 0, 0, 0)).m_dt), "2024-02-29 12:00:00");
  EXPECT_EQ(Sql((leap + COleDateTimeSpan(2, 0, 0, 0)).m_dt), "2024-03-01 12:00:00");
  COleDateTime end(9999, 12, 31, 0, 0, 0);
  EXPECT_EQ((end + COleDateTimeSpan(1, 0, 0, 0)).GetStatus(), COleDateTime::invalid);
  COleDateTime bad(kNaN);
  EXPECT_EQ((bad + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((bad - base).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_TRUE(COleDateTime(2024, 4, 1, 0, 0, 0) == COleDateTime(45383.0));
  EXPECT_TRUE(COleDateTime(2024, 4, 1, 0, 0, 0) <= COleDateTime(45383.0));
  EXPECT_TRUE(COleDateTime(2024, 4, 1, 0, 0, 0) != COleDateTime(45383.5));
}

TEST(COleDateTimeSpan, PartsKeepTheSign) {
  COleDateTimeSpan s(1, 2, 3, 4);
  EXPECT_EQ(s.GetDays(), 1);
  EXPECT_EQ(s.GetHours(), 2);
  EXPECT_EQ(s.GetMinutes(), 3);
  EXPECT_EQ(s.GetSeconds(), 4);
  // Each part carries the minus itself: -1 day, -2 hours, -3 minutes and -4 seconds add up to
  // -93784 seconds, the opposite of s.
  COleDateTimeSpan n = -s;
  EXPECT_EQ(n.GetDays(), -1);
  EXPECT_EQ(n.GetHours(), -2);
  EXPECT_EQ(n.GetMinutes(), -3);
  EXPECT_EQ(n.GetSeconds(), -4);
  EXPECT_NEAR((s + n).GetTotalSeconds(), 0.0, 1e-6);
  // whole seconds survive the double: 1/3 day is exactly 8 hours
  COleDateTimeSpan third(1.0 / 3.0);
  // The double nearest to 1/3 is slightly below it, so cutting to whole seconds without rounding
  // could show 7:59:59.
  EXPECT_EQ(third.GetHours(), 8);
  EXPECT_EQ(third.GetMinutes(), 0);
  EXPECT_EQ(third.GetSeconds(), 0);
}

// OLE day numbers worked from 2000-01-01 = 36526 (1899-12-30 is day 0):
// 1989-01-01 = 36526 - 3652 (ten years, leap 1992 and 1996) - 365 = 32509;
// 2019-01-01 = 36526 + 19 * 365 + 5 (leap 2000 .. 2016) = 43466, plus
// 31 + 28 + 31 + 29 for 30 April; 2024-01-01 = 43466 + 5 * 365 + 1 = 45292,
// plus 31 + 28 for 29 February.
TEST(OleDate, YmdBothWays) {
  struct Case {
    long ymd;
    double date;
  } const cases[] = {
      {18991230, 0},     {18991231, 1},     {19000101, 2},     {19890107, 32515}, {19890108, 32516},
      {20000229, 36585}, {20000301, 36586}, {20190430, 43585}, {20190501, 43586}, {20240229, 45351},
  };
  for (const Case& c : cases) {
    DATE d = -7;
    EXPECT_TRUE(wp::YmdToDate(c.ymd, &d)) << c.ymd;
    EXPECT_EQ(d, c.date) << c.ymd;
    EXPECT_EQ(wp::YmdToDate(c.ymd), c.date) << c.ymd;
    EXPECT_EQ(wp::DateToYmdOr(c.date, -1), c.ymd) << c.ymd;
    // This form also answers 0 for no date, so day 0 reads as 0 here; DateToYmdOr with a fallback
    // such as -1 tells the two apart.
    EXPECT_EQ(wp::DateToYmd(c.date), c.date ? c.ymd : 0) << c.ymd;
  }
  // No calendar day: 2023 is no leap year, month 13, day 0, years below 100.
  for (long ymd : {20230229L, 20241301L, 20240100L, 0L, -20240101L, 990101L}) {
    DATE d = -7;
    EXPECT_FALSE(wp::YmdToDate(ymd, &d)) << ymd;
    EXPECT_EQ(d, -7) << ymd;
    EXPECT_EQ(wp::YmdToDate(ymd), 0) << ymd;
  }
  EXPECT_EQ(wp::DateToYmdOr(-1.5, 0), 18991229);         // a day back, noon
  EXPECT_EQ(wp::DateToYmdOr(45351.75, 0), 20240229);     // 18:00 of the same day
  EXPECT_EQ(wp::DateToYmdOr(45351.999999, 0), 20240301); // 23:59:59.9 rounds to the next midnight
  // The 18991230 is the caller's fallback handed back, not a date worked out from the NaN.
  EXPECT_EQ(wp::DateToYmdOr(std::nan(""), 18991230), 18991230);
  EXPECT_EQ(wp::DateToYmd(std::nan("")), 0);
}

// Split fields to yyyymmdd and back, by arithmetic alone: an impossible
// day (2023 has no 29 February, month 13, day 0) passes through as it is,
// for the caller to check. Day numbers as worked above: 2024-02-29 is day
// 45351, 2000-02-29 day 36585.
TEST(OleDate, YmdFromFieldsAndBack) {
  struct Case {
    long year, month, day;
    long ymd;
  } const cases[] = {
      {2026, 12, 29, 20261229}, {2024, 2, 29, 20240229}, {2000, 2, 29, 20000229}, {1899, 12, 30, 18991230},
      {2023, 2, 29, 20230229},  {2024, 13, 1, 20241301}, {2024, 1, 0, 20240100},  {9999, 12, 31, 99991231},
      {100, 1, 1, 1000101},
  };
  for (const Case& c : cases) {
    // 2026 * 10000 + 12 * 100 + 29 = 20261229. Taken apart again by the same factors, 20240100
    // gives month 1 and day 0.
    EXPECT_EQ(wp::PartsToYmd(c.year, c.month, c.day), c.ymd) << c.ymd;
    const wp::YmdParts p = wp::YmdToParts(c.ymd);
    EXPECT_EQ(p.year, c.year) << c.ymd;
    EXPECT_EQ(p.month, c.month) << c.ymd;
    EXPECT_EQ(p.day, c.day) << c.ymd;
  }
  // The fields of an invalid date are -1 each: -10000 - 100 - 1.
  EXPECT_EQ(wp::PartsToYmd(-1, -1, -1), -10101);
  // Evaluated by the compiler, so PartsToYmd has to stay constexpr for this to build.
  static_assert(wp::PartsToYmd(2026, 12, 29) == 20261229);
  struct DateCase {
    COleDateTime date;
    long ymd;
  } const dates[] = {
      {COleDateTime(45351.0), 20240229},   // a leap day
      {COleDateTime(36585.75), 20000229},  // 18:00 of the leap day of 2000
      {COleDateTime(0.0), 18991230},       // the zero date is a date
      {COleDateTime(2023, 2, 29, 0, 0, 0), -10101},  // no such day: an invalid date
  };
  for (const DateCase& c : dates) EXPECT_EQ(wp::YmdOf(c.date), c.ymd) << c.ymd;
  COleDateTime none;
  // A default date is valid and would give 18991230; the status set here is what makes YmdOf
  // answer -10101.
  none.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(wp::YmdOf(none), -10101);
}

}  // namespace
