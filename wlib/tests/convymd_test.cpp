// Era dates: checks, the era cache, era and western texts and the typed-date
// parser across the era boundaries of 1989 and 2019.
#include <wlib/convymd.h>

#include <gtest/gtest.h>

#include "win/wndtest.h"

#include <cstring>
#include <string>
#include <vector>

#include <TblRecords.h>
#include <win/cstring.h>
#include <win/oledate.h>

#include "src/clock.h"

namespace {

// Builds one era record. Value initialisation zeroes it first, so fields not set here are zero,
// and copying at most size - 1 bytes leaves both texts terminated.
StKGENINFO Era(int no, int y, int m, int d, const char* name, const char* letter) {
  StKGENINFO e{};
  e.GengoNo = no;
  DATE start = 0;  // the record is packed: the date goes through an aligned local
  wp::PartsToDate(y, m, d, 0, 0, 0, &start);
  e.KaishiDate = start;
  std::strncpy(e.GengoName, name, sizeof e.GengoName - 1);
  std::strncpy(e.Ryakugo, letter, sizeof e.Ryakugo - 1);
  return e;
}

// The tests rely on this order and numbering: records run by ascending start date and are numbered
// from 1, so 昭和 is number 3 at index 2. EraCache removes the last record to make 平成 the newest
// era.
std::vector<StKGENINFO> Eras() {
  return {Era(1, 1868, 9, 8, "明治", "M"), Era(2, 1912, 7, 30, "大正", "T"), Era(3, 1926, 12, 25, "昭和", "S"),
          Era(4, 1989, 1, 8, "平成", "H"), Era(5, 2019, 5, 1, "令和", "R")};
}

// Installs the era list directly, without going through a table, and fixes the clock. SetUp runs
// before each test, so a test may replace the list without affecting the next one in this fixture.
class EraDates : public ::testing::Test {
 protected:
  void SetUp() override {
    auto eras = Eras();
    CConvYmd::InstallGengoList(eras.data(), static_cast<long>(eras.size()));
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 5 is June and today is 20240615.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 5;
    t.tm_mday = 15;
    wlib::SetLocalNowForTest(&t);
  }
  void TearDown() override { wlib::SetLocalNowForTest(nullptr); }
  CYmd ymd;
};

// The codes tell which part was refused: 1 for a year outside 1868 to 2100, 2 for a month outside
// 1 to 12, 3 for a day the month does not have. 21000229 gets 3 because 2100 divides by 100 but
// not by 400; 20000229 is valid.
TEST_F(EraDates, CheckDateAndMonthLengths) {
  struct Case {
    LONG date;
    short code;
  } cases[] = {{20240229, 0}, {20230229, 3}, {21000229, 3}, {20000229, 0}, {18671231, 1}, {21010101, 1},
               {20240001, 2}, {20241301, 2}, {20240431, 3}, {20240430, 0}, {18680101, 0}, {21001231, 0},
               {20240100, 3}};
  for (const auto& k : cases) EXPECT_EQ(ymd.CheckDate(k.date), +k.code) << k.date;
  EXPECT_EQ(ymd.GetMaxDay(2023, 2), 28);
  EXPECT_EQ(ymd.GetMaxDay(2024, 2), 29);
  // With the month alone February has 29 days; the fixed clock also stands in a leap year.
  EXPECT_EQ(ymd.GetMaxDay(2), 29);
  // A month out of range gives 0 days, not a negative code.
  EXPECT_EQ(ymd.GetMaxDay(2024, 13), 0);
  EXPECT_EQ(ymd.GetMaxDay(0), 0);
  EXPECT_EQ(ymd.UruuCheck(1900), 0);
  EXPECT_EQ(ymd.UruuCheck(2000), 1);
}

TEST_F(EraDates, TextChecks) {
  // 1988 fails and 1989 passes, so this limit is narrower than the 1868 that CheckDate accepts.
  EXPECT_EQ(ymd.YearCheck("1988"), 0);
  EXPECT_EQ(ymd.YearCheck("1989"), 1);
  EXPECT_EQ(ymd.YearCheck(""), 0);
  EXPECT_EQ(ymd.MonthCheck("13"), 0);
  EXPECT_EQ(ymd.MonthCheck("12"), 1);
  EXPECT_EQ(ymd.DayCheck("31"), 1);
  EXPECT_EQ(ymd.DayCheck("32"), 0);
  // Shows how missing or unreadable parts are treated. An empty year lets 29 February pass, and
  // the month x is taken as January, so day 31 passes; an unreadable day is refused.
  struct Case {
    const char *y, *m, *d;
    int ok;
  } cases[] = {{"2023", "2", "29", 0}, {"2024", "2", "29", 1}, {"", "2", "29", 1},  // no year to judge
               {"2024", "4", "31", 0}, {"2024", "x", "31", 1},                      // month counts as 1
               {"2024", "4", "x", 0},  {"2024", "13", "1", 0}, {"2024", "12", "0", 0}};
  for (const auto& k : cases) EXPECT_EQ(ymd.DayCheck(k.y, k.m, k.d), k.ok) << k.y << "/" << k.m << "/" << k.d;
  // The casts choose the overload, since plain literals are int. The next call mixes a numeric
  // year with text for the rest.
  EXPECT_EQ(ymd.DayCheck(short(2023), short(2), short(29)), 0);
  EXPECT_EQ(ymd.DayCheck(short(2024), "2", "29"), 1);
}

TEST_F(EraDates, TypedDates) {
  // An era year becomes start year + n - 1, and its upper limit is checked by year, not by day:
  // S64.12.31 gives 1926 + 64 - 1 = 1989 and passes although 昭和 had ended, while S65 would be 1990
  // and is refused. Two parts without a letter are month and day of the current year, so 4/1
  // depends on the fixed clock; R4/1 is refused.
  struct Case {
    const char* text;
    LONG value;  // 0: invalid
  } cases[] = {
      {"R6.4.1", 20240401},    {"r 6/4/1", 20240401},  {"6/4/1", 20240401},    {"2024/4/1", 20240401},
      {"2024.04.01", 20240401}, {"20240401", 20240401}, {"4/1", 20240401},     {"  2024/4/1", 20240401},
      {"2024 / 4 / 1", 20240401}, {"R.6.4.1", 20240401}, {"R4/1", 0},          {"R100/1/1", 0},
      {"2024/4/1/5", 0},       {"2024/13/1", 0},       {"2024/04/01/", 0},     {"12345678901234567", 0},
      {"2024/4/1x", 0},        {"X1.1.1", 0},          {"2023/2/29", 0},       {"R5.2.29", 0},
      {"2024/2/29", 20240229}, {"0/1/1", 0},           {"2024/0/1", 0},        {"2024/4/100", 0},
      {"", 0},                 {"R", 0},               {"/4/1", 0},
      // the boundaries of 1989 and 2019
      {"S64.1.7", 19890107},   {"H1.1.8", 19890108},   {"H31.4.30", 20190430}, {"R1.5.1", 20190501},
      {"S65.1.1", 0},          {"S64.12.31", 19891231}, {"H32.1.1", 0},        {"H31.12.31", 20191231},
      {"T15.12.25", 19261225}, {"M45.7.30", 19120730},  {"R99.12.31", 0},  // past 2100
      {"1/4/30", 20190430},    // a two-digit year counts in the latest era
  };
  for (const auto& k : cases) {
    // Starts at -1 so that a refused text is seen to store 0 and not just leave the variable
    // alone.
    LONG v = -1;
    EXPECT_EQ(ymd.ConvSeireki(&v, k.text), k.value != 0) << k.text;
    EXPECT_EQ(v, k.value) << k.text;
  }
  // The first sixteen characters are a good date padded with blanks. The x in the seventeenth
  // place must still cause a refusal, so reading a shortened copy of the text would fail here.
  std::string seventeen = "2024/04/01      x";
  ASSERT_EQ(seventeen.size(), 17u);
  LONG v;
  EXPECT_EQ(ymd.ConvSeireki(&v, seventeen.c_str()), 0);
  EXPECT_EQ(ymd.ConvSeireki(&v, CString("H1/1/8")), 1);
  EXPECT_EQ(v, 19890108);
}

// The era year counts from 1 in the era's first year: 1989 is 昭和64 up to
// 7 January (1926 + 64 - 1) and 平成 1 from the 8th; 2019 is 平成31
// (1989 + 31 - 1) to 30 April and 令和 1 from 1 May; 2024 is 令和 6.
TEST_F(EraDates, EraYearAcrossTheBoundaries) {
  struct Case {
    LONG date;
    // Columns for the year number, filled with blanks on the left: 2 gives 令和 6 with a blank, 1
    // gives it without.
    int width;
    const char* text;
  } const cases[] = {
      {19890107, 2, "昭和64"}, {19890108, 2, "平成 1"}, {20000229, 2, "平成12"}, {20190430, 2, "平成31"},
      {20190501, 2, "令和 1"}, {20240229, 2, "令和 6"}, {20241231, 1, "令和6"},  {19120729, 2, "明治45"},
      {19120730, 2, "大正 1"}, {18000101, 2, " 0"},  // before the first era: no name, year 0
  };
  for (const Case& c : cases) EXPECT_EQ(ymd.EraYear(c.date, c.width), c.text) << c.date;
  EXPECT_EQ(ymd.EraYear(20240229), "令和 6");  // two columns unless told
}

TEST_F(EraDates, EraFormats) {
  // Indexed by format code. Codes 4 to 6 repeat 0 to 2 with blanks in place of leading zeros, and
  // 7 does the reverse for the text of 3. Code 8 matches 3 here and differs in the first year of
  // 平成, tested below.
  const char* expected[] = {"R.06/04/01",       "06/04/01", "04/01",     "令和 6年 4月 1日", "R. 6/ 4/ 1",
                            " 6/ 4/ 1",         " 4/ 1",    "令和06年04月01日", "令和 6年 4月 1日"};
  for (short code = 0; code <= 8; ++code) {
    char out[64];
    // The LONG and short casts select the overload that takes a numeric date and a format code.
    EXPECT_EQ(ymd.ConvWareki(out, LONG(20240401), code), 1);
    EXPECT_STREQ(out, expected[code]) << code;
  }
  // Filled beforehand so that the empty text after a refusal proves that the call cleared the
  // buffer.
  char out[64] = "junk";
  EXPECT_EQ(ymd.ConvWareki(out, LONG(20240401), short(9)), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(ymd.ConvWareki(out, LONG(20230229), short(0)), 0);
  EXPECT_STREQ(out, "");

  // Neighbouring days on both sides of two era changes. Code 8 writes 元 for the first year of 平成
  // but keeps the number 1 for 令和.
  struct Boundary {
    LONG date;
    const char *code0, *code8;
  } b[] = {{19890107, "S.64/01/07", "昭和64年 1月 7日"}, {19890108, "H.01/01/08", "平成元年 1月 8日"},
           {20190430, "H.31/04/30", "平成31年 4月30日"}, {20190501, "R.01/05/01", "令和 1年 5月 1日"}};
  for (const auto& k : b) {
    ymd.ConvWareki(out, k.date, short(0));
    EXPECT_STREQ(out, k.code0);
    CString s;
    ymd.ConvWareki(s, k.date, short(8));
    EXPECT_STREQ(s, k.code8);
  }
  // A text goes through the same forms as a typed date, so a small era letter is accepted and
  // month 13 fails with an empty result.
  EXPECT_EQ(ymd.ConvWareki(out, "h1.1.8", short(3)), 1);
  EXPECT_STREQ(out, "平成 1年 1月 8日");
  EXPECT_EQ(ymd.ConvWareki(out, "2024/13/1", short(3)), 0);
  EXPECT_STREQ(out, "");

  // Before the first era: no era text; the split form gives zero numbers.
  EXPECT_EQ(ymd.ConvWareki(out, LONG(18680101), short(0)), 0);
  EXPECT_STREQ(out, "");
  // Preset to 9 so that zeros can only come from the call. The date is valid for CheckDate but
  // lies before 8 September 1868, so the split succeeds with no era.
  short y = 9, m = 9, d = 9, no = 9;
  EXPECT_EQ(ymd.ConvWareki(LONG(18680101), &y, &m, &d, &no), 1);
  EXPECT_EQ(y + m + d + no, 0);
}

// Without an era list no date has an era: every form with a year fails with
// an empty text (it wrote ".06/04/01" and reported success); the month-day
// forms need no era.
TEST_F(EraDates, NoEraListFailsTheYearForms) {
  // Replaces the list that SetUp installed.
  CConvYmd::InstallGengoList(nullptr, 0);
  for (short code = 0; code <= 8; ++code) {
    char out[64] = "junk";
    const int ok = ymd.ConvWareki(out, LONG(20240401), code);
    if (code == 2 || code == 6) {
      EXPECT_EQ(ok, 1) << code;
      EXPECT_STRNE(out, "") << code;
    } else {
      EXPECT_EQ(ok, 0) << code;
      EXPECT_STREQ(out, "") << code;
    }
  }
  CString s = "junk";
  EXPECT_EQ(ymd.ConvWareki(s, LONG(20240401), short(3)), 0);
  EXPECT_STREQ(s, "");
  char out[64];
  EXPECT_EQ(ymd.ConvWareki(out, "2024/4/1", short(0)), 0);
  EXPECT_STREQ(out, "");
}

TEST_F(EraDates, WesternFormats) {
  // The western codes are not the era codes: they end at 7, and 7 is the zero-filled form of 3.
  const char* expected[] = {"2024/04/01", "24/04/01", "04/01",  "2024年 4月 1日",
                            "2024/ 4/ 1", "24/ 4/ 1", " 4/ 1", "2024年04月01日"};
  for (short code = 0; code <= 7; ++code) {
    char out[64];
    EXPECT_EQ(ymd.ConvSeireki(out, LONG(20240401), code), 1);
    EXPECT_STREQ(out, expected[code]) << code;
  }
  char out[64];
  EXPECT_EQ(ymd.ConvSeireki(out, LONG(20240401), short(8)), 0);
  EXPECT_EQ(ymd.ConvSeireki(out, "R6.4.1", short(0)), 1);
  EXPECT_STREQ(out, "2024/04/01");
  short y, m, d;
  ymd.ConvSeireki(LONG(20240401), &y, &m, &d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240401);

  // ConvSpDate accepts code 8 for both calendars: with the western flag it gives the text of
  // western code 3, although ConvSeireki itself refuses 8.
  ymd.ConvSpDate(out, LONG(20240401), short(8), short(1));
  EXPECT_STREQ(out, "2024年 4月 1日");
  ymd.ConvSpDate(out, LONG(20240401), short(8), short(0));
  EXPECT_STREQ(out, "令和 6年 4月 1日");
  // The result is the leading part of the date text in that format. For codes 2 and 6, which have
  // no year, that part is the month, hence 04 and a blank with 4.
  struct Year {
    short code, western;
    const char* text;
  } years[] = {{0, 1, "2024"}, {2, 1, "04"}, {3, 1, "2024年"}, {3, 0, "令和 6年"}, {0, 0, "R.06"},
               {8, 0, "令和 6年"}, {6, 0, " 4"}, {7, 1, "2024年"}};
  for (const auto& k : years) {
    ymd.ConvSpYear(out, LONG(20240401), k.code, k.western);
    EXPECT_STREQ(out, k.text) << k.code << "/" << k.western;
  }
}

TEST_F(EraDates, YearMonthTexts) {
  // The era is the one in force on the last day of the month: 198901 is judged on 31 January 1989,
  // so it reads 平成元年 although the month began in 昭和. The flag must be 0 or 1, and format code 1 is
  // refused.
  struct Case {
    LONG ym, western, code;
    int ok;
    const char* text;
  } cases[] = {{202402, 0, 3, 1, "令和 6年 2月"}, {202402, 1, 8, 1, "2024年 2月"}, {202404, 0, 0, 1, "R.06/04"},
               {202404, 1, 0, 1, "2024/04"},      {198901, 0, 8, 1, "平成元年 1月"},  // month end is Heisei
               {202404, 2, 0, 0, ""},             {202404, 0, 1, 0, ""},             {202413, 0, 0, 0, ""}};
  for (const auto& k : cases) {
    CString s("junk");
    EXPECT_EQ(ymd.ConvYMFromSeirekiYM(k.ym, k.western, k.code, s), k.ok) << k.ym;
    // For a refusal just the return value is checked, so the empty texts in the table are not
    // compared.
    if (k.ok) {
      EXPECT_STREQ(s, k.text) << k.ym;
    }
  }
}

TEST_F(EraDates, SplitAndComposeEraParts) {
  short y, m, d, no;
  // The argument order sets the direction of ConvWareki: a date first splits it into parts,
  // pointers first with a text last parse and split, and plain numbers first compose a date.
  EXPECT_EQ(ymd.ConvWareki(LONG(20240401), &y, &m, &d, &no), 1);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(no, 5);
  EXPECT_EQ(ymd.ConvWareki(&y, &m, &d, &no, "H31.4.30"), 1);
  // Packs the three parts into one number, 31 * 10000 + 4 * 100 + 30 = 310430, so one check covers
  // them.
  EXPECT_EQ(y * 10000 + m * 100 + d, 310430);
  EXPECT_EQ(no, 4);
  // 平成32 would be 1989 + 32 - 1 = 2020, past the last year of that era.
  EXPECT_EQ(ymd.ConvWareki(&y, &m, &d, &no, "H32.1.1"), 0);

  CString yt;
  // With a text for the year, the split follows the rule of format code 8: 元 for 平成, a padded 1
  // for 令和.
  ymd.ConvWareki(LONG(19890108), yt, &m, &d, &no);
  EXPECT_STREQ(yt, "元");
  ymd.ConvWareki(LONG(20190501), yt, &m, &d, &no);
  EXPECT_STREQ(yt, " 1");

  // Composing checks the era number, the era's last year and the calendar: 令和5 is 2023 and has no
  // 29 February. It does not apply the 2100 limit of typed dates: year 99 gives 2019 + 99 - 1 =
  // 2117. Year 100 is refused.
  struct Case {
    short y, m, d, no;
    LONG date;  // 0: refused
  } cases[] = {{6, 4, 1, 5, 20240401}, {64, 1, 7, 3, 19890107}, {65, 1, 1, 3, 0},  {5, 2, 29, 5, 0},
               {6, 2, 29, 5, 20240229}, {1, 1, 1, 9, 0},        {0, 1, 1, 5, 0},   {1, 13, 1, 5, 0},
               {1, 1, 0, 5, 0},         {99, 1, 1, 5, 21170101}, {100, 1, 1, 5, 0}};
  for (const auto& k : cases) {
    LONG v = 0;
    EXPECT_EQ(ymd.ConvWareki(k.y, k.m, k.d, k.no, &v), k.date != 0) << k.y << "." << k.m << "." << k.d;
    if (k.date) {
      EXPECT_EQ(v, +k.date);
    }
  }
  LONG index;
  // Returns the era number and stores the position in the list, which counts from 0. The day
  // before the first era gives -1 for both.
  EXPECT_EQ(ymd.GetWareki(19890107, &index), 3);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(ymd.GetWareki(18680907, &index), -1);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(ymd.GetGengoNo("平成"), 4);
  EXPECT_EQ(ymd.GetGengoNo("光文"), -1);
  char name[16];
  // Success is 0 and an unknown number is -1, unlike the conversions, which return 1 for success.
  EXPECT_EQ(ymd.GetGengoName(5, name), 0);
  EXPECT_STREQ(name, "令和");
  EXPECT_EQ(ymd.GetGengoName(6, name), -1);
}

TEST_F(EraDates, PeriodsTodayAndDayArithmetic) {
  // The end is the day before the same date one year later, so the length of February matters:
  // from 2023/3/1 it is 2024/2/29, from 2024/3/1 it is 2025/2/28.
  struct End {
    const char *y, *m, *d;
    int ey, em, ed;
  } ends[] = {{"2024", "4", "1", 2025, 3, 31}, {"2023", "3", "1", 2024, 2, 29}, {"2024", "1", "1", 2024, 12, 31},
              {"2024", "4", "15", 2025, 4, 14}, {"2024", "3", "1", 2025, 2, 28}};
  for (const auto& k : ends) {
    short y, m, d;
    EXPECT_EQ(ymd.GetEndDate(k.y, k.m, k.d, &y, &m, &d), 1);
    EXPECT_EQ(y * 10000 + m * 100 + d, k.ey * 10000 + k.em * 100 + k.ed) << k.y << "/" << k.m << "/" << k.d;
  }
  short y, m, d, no;
  EXPECT_EQ(ymd.GetEndDate("x", "4", "1", &y, &m, &d), 0);

  LONG today;
  ymd.GetNowDate(&today);
  EXPECT_EQ(today, 20240615);
  // The four-pointer form gives today in era parts: 2024 - 2019 + 1 = 6 in era number 5.
  ymd.GetNowDate(&y, &m, &d, &no);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(no, 5);

  // Negative counts go back. The start date is checked even when no days are added, so 20240431
  // fails with 0, and a result past 99991231 fails too.
  struct Future {
    LONG date, days, result;  // result 0: fails
  } f[] = {{20240228, 2, 20240301}, {20230229, 1, 0},         {20240301, -1, 20240229}, {20231231, 1, 20240101},
           {99991231, 1, 0},        {20240101, 366, 20250101}, {20240431, 0, 0},        {19890107, 1, 19890108}};
  for (const auto& k : f) {
    LONG out = 0;
    EXPECT_EQ(ymd.GetFutureDate(k.date, k.days, &out), k.result != 0) << k.date;
    if (k.result) {
      EXPECT_EQ(out, k.result) << k.date;
    }
  }
}

// The era table behind the cache: loaded once, reloaded after each write.
struct FakeTable {
  // Static because the table is made of plain function pointers. The state outlives a test, so it
  // must be set before use.
  static inline std::vector<StKGENINFO> rows;
  static inline int reads = 0;
  // When not 0, Read returns this code and leaves its outputs alone; the write functions ignore
  // it.
  static inline long failWith = 0;
  static long Read(StKGENINFO** list, long* count) {
    // Counted before the failure check, so failed attempts show up as well.
    ++reads;
    if (failWith) return failWith;
    *list = new StKGENINFO[rows.size()];
    // The array comes from new[] and no pointer to it is kept here, so releasing it falls to the
    // caller.
    std::copy(rows.begin(), rows.end(), *list);
    *count = static_cast<long>(rows.size());
    return 0;
  }
  static long Add(StKGENINFO* e) {
    rows.push_back(*e);
    return 0;
  }
  static long Update(StKGENINFO* e) {
    // A number that is not found changes nothing and still returns 0.
    for (auto& r : rows)
      if (r.GengoNo == e->GengoNo) r = *e;
    return 0;
  }
  static long Remove(long no) {
    std::erase_if(rows, [no](const StKGENINFO& r) { return r.GengoNo == no; });
    return 0;
  }
};

// The steps build on each other: first load, add, update, delete, failed load, retry, and last no
// table at all. Moving one changes the read counts and lists that later checks expect.
TEST(EraCache, LoadsOnceAndReloadsAfterWrites) {
  FakeTable::rows = Eras();
  FakeTable::rows.pop_back();  // up to Heisei
  FakeTable::reads = 0;
  FakeTable::failWith = 0;
  CConvYmd::SetGengoTable({&FakeTable::Read, &FakeTable::Add, &FakeTable::Update, &FakeTable::Remove});
  CYmd ymd;
  char out[64];
  ymd.ConvWareki(out, LONG(20240401), short(0));
  // Without 令和 the date still belongs to 平成: 2024 - 1989 + 1 = 36.
  EXPECT_STREQ(out, "H.36/04/01");
  ymd.ConvWareki(out, LONG(20240402), short(0));
  EXPECT_EQ(FakeTable::reads, 1);

  // Number 0 is a placeholder: AddGengoData assigns the next one, 5 after the four rows, and
  // writes it back into the record.
  StKGENINFO reiwa = Era(0, 2019, 5, 1, "令和", "R");
  EXPECT_EQ(CConvYmd::AddGengoData(&reiwa), 0);
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+reiwa.GengoNo, 5);
  EXPECT_EQ(FakeTable::reads, 2);
  ymd.ConvWareki(out, LONG(20240401), short(0));
  EXPECT_STREQ(out, "R.06/04/01");

  std::strcpy(reiwa.Ryakugo, "Q");
  EXPECT_EQ(CConvYmd::UpdateGengoData(&reiwa), 0);
  ymd.ConvWareki(out, LONG(20240401), short(0));
  EXPECT_STREQ(out, "Q.06/04/01");
  EXPECT_EQ(CConvYmd::DeleteGengoData(5), 0);
  long count = 0;
  EXPECT_NE(CConvYmd::GetGengoList(&count), nullptr);
  EXPECT_EQ(count, 4);

  FakeTable::failWith = -10100;
  // A failed load passes on the code from Read and drops the list held before, so the checks below
  // find no eras.
  EXPECT_EQ(CConvYmd::LoadGengoList(), -10100);
  EXPECT_EQ(CConvYmd::GetGengoList(&count), nullptr);
  EXPECT_EQ(count, 0);
  // The index pointer may be null when just the number is wanted.
  EXPECT_EQ(ymd.GetWareki(20240401, nullptr), -1);
  LONG v;
  EXPECT_EQ(ymd.ConvSeireki(&v, "6/4/1"), 0);  // no era to count a two-digit year in
  EXPECT_EQ(ymd.ConvSeireki(&v, "2024/4/1"), 1);

  // A failed load is tried again on the next use; the user is told once.
  FakeTable::rows = Eras();
  FakeTable::failWith = 0;
  EXPECT_EQ(CConvYmd::LoadGengoList(), 0);
  // Setting the table discards the list just loaded, so the next conversion has to read again.
  CConvYmd::SetGengoTable({&FakeTable::Read, &FakeTable::Add, &FakeTable::Update, &FakeTable::Remove});
  FakeTable::reads = 0;
  FakeTable::failWith = -10100;
  {
    // Collects the message boxes shown while it lives: two failed reads, one message.
    WmTestDriver driver;
    ymd.ConvWareki(out, LONG(20240401), short(0));
    ymd.ConvWareki(out, LONG(20240402), short(0));
    EXPECT_EQ(FakeTable::reads, 2);
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
    FakeTable::failWith = 0;
    ymd.ConvWareki(out, LONG(20240401), short(0));
    EXPECT_STREQ(out, "R.06/04/01");
    EXPECT_EQ(FakeTable::reads, 3);
    ymd.ConvWareki(out, LONG(20240402), short(0));
    EXPECT_EQ(FakeTable::reads, 3) << "loaded once it worked";
  }

  CConvYmd::SetGengoTable({});
  EXPECT_EQ(CConvYmd::LoadGengoList(), -10100);
  StKGENINFO e{};
  EXPECT_EQ(CConvYmd::AddGengoData(&e), -10100);
  // The null record is refused with its own code even though no table is set, so that check comes
  // before the one for the table.
  EXPECT_EQ(CConvYmd::AddGengoData(nullptr), -10007);
}

}  // namespace
