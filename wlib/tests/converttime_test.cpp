// CConvertTime: minute-form and hour-form texts, both ways; CConvTime.
#include <wlib/converttime.h>

#include <gtest/gtest.h>

#include <win/cstring.h>

#include "src/clock.h"

namespace {

CY TimeCy(int64_t units) {
  CY c;
  c.int64 = units;
  return c;
}

TEST(ConvertTime, FormatMinuteForm) {
  struct Case {
    LONG time;
    short noColon, kind, sub;
    int hoursOnly;
    int ok;
    const char* text;
  } cases[] = {
      {90000, 0, 0, 0, 0, 1, "15:00"}, {90000, 1, 0, 0, 0, 1, "1500"},  {90000, 0, 0, 0, 1, 1, "15"},
      {90000, 1, 0, 0, 1, 1, "15"},    {30000, 1, 0, 0, 1, 1, "05"},    {30000, 1, 0, 0, 0, 1, "0500"},
      {144000, 0, 0, 0, 0, 0, ""},     {144000, 0, 0, 1, 0, 1, "24:00"}, {144000, 0, 0, 2, 0, 1, "24:00"},
      {0, 0, 0, 1, 0, 0, ""},          {0, 0, 0, 0, 0, 1, "0:00"},      {143999, 0, 0, 0, 0, 1, "23:59"},
      {4464000, 0, 1, 0, 0, 1, "744:00"}, {4464100, 0, 1, 0, 0, 0, ""}, {-100, 0, 1, 0, 0, 0, ""},
      {-9000, 0, -1, 0, 0, 1, "-1:30"}, {-9000, 1, -1, 0, 0, 1, "-130"}, {-9000, 0, -1, 0, 1, 1, "-1"},
      {9000, 0, -1, 0, 0, 1, "1:30"},  {9099, 0, 0, 0, 0, 1, "1:30"},   // hundredths never show
      {6000000, 0, 0, 9, 0, 1, "1000:00"},                              // no check for other sub-kinds
  };
  CConvertTime ct;
  for (const auto& k : cases) {
    char out[32] = "junk";
    EXPECT_EQ(ct.ConvertTime(out, k.time, k.noColon, k.kind, k.sub, k.hoursOnly), k.ok) << k.time;
    EXPECT_STREQ(out, k.text) << k.time << " kind " << k.kind << "/" << k.sub;
  }
  CString s;
  EXPECT_EQ(ct.ConvertTime(s, 90000, 0, 0, 0, 0), 1);
  EXPECT_STREQ(s, "15:00");
}

TEST(ConvertTime, ParseMinuteForm) {
  struct Case {
    const char* text;
    short kind, sub;
    int hoursOnly;
    LONG value;  // -1: rejected
  } cases[] = {
      {"8", 0, 0, 0, 48000},     {"12", 0, 0, 0, 72000},    {"123", 0, 0, 0, 75000},  // 12:30
      {"930", 0, 0, 0, 57000},   {"930", 1, 0, 0, 558000},  {"1:3", 0, 0, 0, 9000},
      {"1:60", 0, 0, 0, -1},     {"1:234", 0, 0, 0, -1},    {"24:00", 0, 0, 0, -1},
      {"24:00", 0, 2, 0, 144000}, {"1234567", 1, 0, 0, -1}, {"", 0, 0, 0, -1},
      {"12:30", 0, 0, 1, 72000}, {"0830", 0, 0, 0, 51000},  {"2359", 0, 0, 0, 143900},
      {"2400", 0, 1, 0, 144000}, {"0", 0, 1, 0, -1},        {"12345", 0, 0, 0, -1},
      {"74400", 1, 0, 0, 4464000}, {"74401", 1, 0, 0, -1},  {"7440", 1, 0, 0, 4464000},
      {"99", 0, 0, 0, -1},       // 99:00 out of range, 9:90 no minute
      {"99", 1, 0, 0, 594000},   {"1.5", 0, 0, 0, 11000},    {"1:2:3", 0, 0, 0, -1},
      {"12345:", 1, 0, 0, -1},   {":30", 0, 0, 0, 3000},    {"-1:00", -1, 0, 0, -1},
      {"59", 0, 0, 0, -1},       {"45", 0, 0, 0, 29000},  {"25", 0, 0, 0, 17000},  // 4:50, 2:50
  };
  CConvertTime ct;
  for (const auto& k : cases) {
    LONG v = 77;
    int ok = ct.ConvertTime(&v, k.text, k.kind, k.sub, k.hoursOnly);
    if (k.value < 0) {
      EXPECT_EQ(ok, 0) << k.text;
      EXPECT_EQ(v, 0) << k.text;
    } else {
      EXPECT_EQ(ok, 1) << k.text;
      EXPECT_EQ(v, k.value) << k.text << " kind " << k.kind;
    }
  }
  EXPECT_EQ(ct.ConvertTime(static_cast<LONG*>(nullptr), "8", 0, 0, 0), 0);

  char out[32];
  EXPECT_EQ(ct.ConvertTime(out, "830", 0, 0, 0), 1);
  EXPECT_STREQ(out, "8:30");
  EXPECT_EQ(ct.ConvertTime(out, "830", 1, 0, 0), 1);
  EXPECT_STREQ(out, "0830");
  EXPECT_EQ(ct.ConvertTime(out, "25:00", 0, 0, 0), 0);
  EXPECT_STREQ(out, "");
}

TEST(ConvertTime, FormatHourForm) {
  struct Case {
    int64_t units;
    short digits;
    bool grouping;
    int hoursOnly;
    int ok;
    const char* text;
  } cases[] = {
      {83000, 2, false, 0, 1, "8:30"},         {1234500, 2, false, 0, 0, "*****"},
      {12343000, 4, true, 0, 1, "1,234:30"},   {-13000, 2, false, 0, 1, "-1:30"},
      {-13000, 1, false, 0, 0, "****"},        {-3000, 1, false, 0, 0, "****"},  // -0:30 needs two digits
      {-3000, 2, false, 0, 1, "-0:30"},        {-99, 2, false, 0, 1, "0:00"},
      {0, 2, false, 1, 1, "0"},                {83000, 2, false, 1, 1, "8"},
      {7000, 2, false, 0, 0, "0:00"},          // 0.70: 70 minutes
      {83000, 0, false, 0, 0, "0:00"},         {83000, 12, false, 0, 0, "0:00"},
      {999999990000, 8, false, 0, 1, "99999999:00"}, {1000000000000000, 11, true, 0, 0, "*********"}, {12343000, 4, true, 1, 1, "1,234"},
      {1000000000, 5, true, 0, 0, "*********"}, {1000000000, 5, false, 1, 0, "*****"},
      {-12343000, 5, true, 0, 1, "-1,234:30"},
  };
  for (const auto& k : cases) {
    char out[32] = "junk";
    EXPECT_EQ(CConvertTime::ConvertTime(out, TimeCy(k.units), k.digits, k.grouping, k.hoursOnly), k.ok) << k.units;
    EXPECT_STREQ(out, k.text) << k.units << " in " << k.digits;
  }
  char out[32];
  EXPECT_EQ(CConvertTime::ConvertTimeMinus(out, TimeCy(-13000), 2, false, 0), 1);
  EXPECT_STREQ(out, "-1:30");
}

TEST(ConvertTime, ParseHourForm) {
  struct Case {
    const char* text;
    bool longMinutes;
    int hoursOnly;
    int64_t units;  // INT64_MIN: rejected
  } cases[] = {
      {"-8:30", false, 0, -83000},  {"1,234:5", false, 0, 12345000}, {"8:305", false, 0, INT64_MIN},
      {"8:305", true, 0, 83000},    {"8", false, 0, 80000},          {"8:", false, 0, 80000},
      {"8:60", false, 0, INT64_MIN}, {"-", false, 0, INT64_MIN},     {"8a:00", false, 0, INT64_MIN},
      {"8:3a", false, 0, INT64_MIN}, {"8:30", false, 1, 80000},      {"123456789012345", false, 0, INT64_MIN},
      {"8.45", false, 0, 84500},    {"", false, 0, 0},
  };
  for (const auto& k : cases) {
    CY v = TimeCy(55);
    int ok = CConvertTime::ConvertTime(&v, k.text, k.longMinutes, k.hoursOnly);
    if (k.units == INT64_MIN) {
      EXPECT_EQ(ok, 0) << k.text;
      EXPECT_EQ(+v.int64, 0) << k.text;
    } else {
      EXPECT_EQ(ok, 1) << k.text;
      EXPECT_EQ(+v.int64, k.units) << k.text;
    }
  }
}

TEST(ConvertTime, FormConversionsAndColons) {
  EXPECT_EQ(CConvertTime::ConvMinute2Hour(9000), 13000);
  EXPECT_EQ(CConvertTime::ConvHour2Minute(13000), 9000);
  EXPECT_EQ(CConvertTime::ConvHour2Minute(-13000), -9000);
  EXPECT_EQ(CConvertTime::ConvMinute2Hour(-9000), -13000);
  EXPECT_EQ(CConvertTime::ConvMinute2Hour(4464000), 7440000);
  char out[16];
  CConvertTime::DeleteColon(out, "12:30.5");
  EXPECT_STREQ(out, "12305");
  CString s("8:30");
  CConvertTime::DeleteColon(s, s);
  EXPECT_STREQ(s, "830");
}

TEST(ConvTime, ClockTexts) {
  std::tm t{};
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  wlib::SetLocalNowForTest(&t);
  CConvTime ct;
  char out[16];
  ct.GetHHMMTime(out);
  EXPECT_STREQ(out, " 9:05");
  CString s;
  ct.GetHHMMSSTime(s);
  EXPECT_STREQ(s, " 9:05:07");
  short h, m, sec;
  ct.GetTime(&h, &m, &sec);
  EXPECT_EQ(h * 10000 + m * 100 + sec, 90507);
  wlib::SetLocalNowForTest(nullptr);
}

}  // namespace

TEST(ConvertTime, HoursMinutesText) {
  struct Case {
    long value;  // stored minute form: minutes x 100
    int width;
    const char* text;
  } const cases[] = {
      {0, 0, "0:00"},
      {0, 2, " 0:00"},
      {99, 0, "0:00"},              // 0.99 of a minute: the hundredths are dropped
      {6000, 0, "1:00"},            // 60 minutes
      {9000, 2, " 1:30"},           // 90 minutes
      {144000, 0, "24:00"},         // 1440 minutes, one day
      {150000, 0, "25:00"},         // 1500 minutes
      {4464000, 6, "   744:00"},    // 744 hours right-aligned in six
      {1234500, 2, "205:45"},       // 12345 minutes = 205 h 45 min, wider than two
      {-6500, 0, "-1:-5"},          // -65 minutes: both parts truncate toward zero
      {-500, 0, "0:-5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wlib::TimeHm(c.value, c.width), c.text) << c.value;
    EXPECT_EQ(wlib::MinutesHm(c.value / 100, c.width), c.text) << c.value;
  }
}
