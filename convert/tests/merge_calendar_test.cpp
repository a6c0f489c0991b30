// The calendar, counter, work-group and work-standard transforms, worked
// by hand: pay dates from the closing rules, the standard group of a
// company without the product that keeps the table, the day kinds of the
// first personnel version, the default group calendar.
#include <gtest/gtest.h>

#include <cstring>

#include "ClConvRecord.h"
#include "win/oledate.h"

namespace {

// The fixed time that the transforms see as now. The fraction .25 is six in the morning, so a
// stamp cut down to its date would fail, and it is exact in binary, so EXPECT_EQ on doubles holds.
constexpr double kMergeCalendarNow = 46000.25;
double MergeCalendarClock() { return kMergeCalendarNow; }

// Midnight of the day as an OLE date, a whole number of days that can be compared exactly.
double MergeCalendarDate(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0).m_dt; }

// Swaps the global clock hook for the fixed one around each test, so CreateYMD and UpdateYMD have
// known values.
class ConvCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before it is overwritten. TearDown runs even after a failed ASSERT, so later tests in
    // the same process get their own clock back.
    saved_ = convhook::RecordNow;
    convhook::RecordNow = MergeCalendarClock;
  }
  void TearDown() override { convhook::RecordNow = saved_; }
  double (*saved_)() = nullptr;
  ClConvRecord rec_;
};

// Closing on the 25th, paid on the 10th of the month after: January's
// pay closes 25 Jan 2004 and is paid 10 Feb 2004. Month-end closing (99)
// of February 2004 closes on the 29th (a leap year).
TEST_F(ConvCalendarTest, PayCalendarFromTheClosingRules) {
  StPCLDINFO out{};
  ASSERT_EQ(rec_.MakePcldInfo(2004, 25, 10, 1, 0, &out, 0, 0, 0), 0);
  // The unary plus hands gtest a copied value instead of a reference to the struct's field.
  EXPECT_EQ(+out.GroupId, 1);
  EXPECT_EQ(+out.CurrentPayYear, 2004);
  EXPECT_EQ(+out.CreateYMD, kMergeCalendarNow);
  EXPECT_EQ(+out.CloseDate1, MergeCalendarDate(2004, 1, 25));
  EXPECT_EQ(+out.PayDate1, MergeCalendarDate(2004, 2, 10));
  EXPECT_EQ(+out.CloseYM1, 200401);
  EXPECT_EQ(+out.PayDateYM1, 200402);
  // The twelfth month closes on 25 December 2004, so its pay date falls in the next year.
  EXPECT_EQ(+out.PayDate12, MergeCalendarDate(2005, 1, 10));
  // With zeros as the last two arguments the days and time come out as 2500 and 1200000; the
  // second call passes its own.
  EXPECT_EQ(+out.WorkDays7, 2500);
  EXPECT_EQ(+out.WorkTime7, 1200000);

  // Completing: only the months without dates, with the caller's settings.
  StPCLDINFO part{};
  // Month 3 holds marker values that no closing rule would produce, so overwriting any of them
  // shows.
  part.CloseDate3 = 1, part.PayDate3 = 2, part.WorkDays3 = 7;
  ASSERT_EQ(rec_.MakePcldInfo(2004, 99, 99, 0, 0, &part, 1, 2300, 1800000), 0);
  EXPECT_EQ(+part.CloseDate2, MergeCalendarDate(2004, 2, 29));
  EXPECT_EQ(+part.PayDate2, MergeCalendarDate(2004, 2, 29));
  EXPECT_EQ(+part.WorkDays2, 2300);
  EXPECT_EQ(+part.WorkTime2, 1800000);
  EXPECT_EQ(+part.CloseDate3, 1);  // left alone
  EXPECT_EQ(+part.WorkDays3, 7);
  // Completing an existing row does not stamp its creation date.
  EXPECT_EQ(+part.CreateYMD, 0);
}

TEST_F(ConvCalendarTest, PayCounters) {
  StConvPCNTP in{};
  in.GroupId = 2, in.CreateYMD = 35000, in.CurrentPayYM = 200404, in.CloseDay = 25, in.PayDay = 10;
  std::strcpy(in.GroupName, "月給者");
  StPCNTINFO out{};
  // A first argument of 1 converts the row in `in`; the 0 further down builds the standard group
  // from the trailing arguments.
  ASSERT_EQ(rec_.MakePcntInfo(1, in, &out, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(+out.GroupId, 2);
  EXPECT_STREQ(out.GroupName, "月給者");
  EXPECT_EQ(+out.NextMonthPayFlag, 1);  // paid on the 10th after closing on the 25th
  EXPECT_EQ(+out.CloseDay, 25);
  EXPECT_EQ(+out.UpdateYMD, kMergeCalendarNow);
  // `out` is reused and still holds the flag 1, so the transform has to write the 0 itself.
  in.PayDay = 25;
  ASSERT_EQ(rec_.MakePcntInfo(1, in, &out, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(+out.NextMonthPayFlag, 0);  // equal days: the same month

  StPCNTINFO std{};
  ASSERT_EQ(rec_.MakePcntInfo(0, {}, &std, 200405, 20, 25, 0, 0), 0);
  EXPECT_EQ(+std.GroupId, 1);
  EXPECT_STREQ(std.GroupName, "標準グループ");
  EXPECT_EQ(+std.SelectFlag, 1);
  EXPECT_EQ(+std.CurrentPayYM, 200405);
  EXPECT_EQ(+std.CurrentCloseDate, MergeCalendarDate(2004, 5, 20));
  // Pay day 25 comes after closing day 20, so both dates stay in May 2004.
  EXPECT_EQ(+std.CurrentPayDate, MergeCalendarDate(2004, 5, 25));
  EXPECT_EQ(+std.CurrentCloseYM, 200405);
  EXPECT_EQ(+std.CloseDay, 20);
  EXPECT_EQ(+std.PayDay, 25);
  EXPECT_EQ(+std.UpdateYMD, 0);
}

TEST_F(ConvCalendarTest, BonusAndYearEndCounters) {
  StConvBCLDP b{};
  b.ShoriYear = 2004, b.CreateYMD = 35000;
  std::strcpy(b.Rounds[0].Name, "夏季賞与");
  b.Rounds[0].Date = MergeCalendarDate(2004, 7, 10);
  // Rounds counts from 0 and the row's fields from 1: Rounds[4] becomes BonusSetting5.
  b.Rounds[4].Setting = 3;
  StBCLDINFO bo{};
  ASSERT_EQ(rec_.MakeBcldInfo(1, b, &bo, 0), 0);
  EXPECT_STREQ(bo.BonusName1, "夏季賞与");
  EXPECT_EQ(+bo.BonusDate1, MergeCalendarDate(2004, 7, 10));
  EXPECT_EQ(+bo.BonusSetting5, 3);
  StBCLDINFO empty{};
  // The filled `b` is passed again with flag 0: its name and its year 2004 must not come through,
  // and the year is the last argument.
  ASSERT_EQ(rec_.MakeBcldInfo(0, b, &empty, 2005), 0);
  EXPECT_EQ(+empty.ShoriYear, 2005);
  EXPECT_STREQ(empty.BonusName1, "");
  EXPECT_EQ(+empty.CreateYMD, kMergeCalendarNow);

  StBCNTINFO c{};
  ASSERT_EQ(rec_.MakeBcntInfo(1, {35000, 35001, 1, 2}, &c), 0);
  EXPECT_EQ(+c.CurrentBonusCount, 2);
  StNCNTINFO n{};
  // The source's own year 2003 wins over the processing month; without a source, 200405 gives
  // 2004.
  ASSERT_EQ(rec_.MakeNcntInfo(1, {35000, 35001, 2003, 0}, &n, 200405), 0);
  EXPECT_EQ(+n.CurrentAdjustYear, 2003);
  ASSERT_EQ(rec_.MakeNcntInfo(0, {}, &n, 200405), 0);
  EXPECT_EQ(+n.CurrentAdjustYear, 2004);
}

TEST_F(ConvCalendarTest, WorkGroups) {
  StSGRPINFO in{};
  in.GroupID = 3, in.WorkCloseDay = 15, in.DayChangeTime = 50000, in.GroupValue = 1;
  std::strcpy(in.GroupName, "工場");
  StSGRPINFO out{};
  ASSERT_EQ(rec_.MakeSgrpInfo(1, in, &out, 99), 0);
  EXPECT_EQ(+out.GroupID, 3);
  EXPECT_STREQ(out.GroupName, "工場");
  EXPECT_EQ(+out.DayChangeTime, 50000);
  // Same input, same `out`: each value of group 3 must give way to the standard group's, with
  // GroupValue taken from the last argument.
  ASSERT_EQ(rec_.MakeSgrpInfo(0, in, &out, 99), 0);
  EXPECT_EQ(+out.GroupID, 1);
  EXPECT_STREQ(out.GroupName, "標準グループ");
  EXPECT_EQ(+out.WorkCloseDay, 20);
  EXPECT_EQ(+out.DayChangeTime, 30000);
  EXPECT_EQ(+out.GroupValue, 99);
}

TEST_F(ConvCalendarTest, DayKindsOfTheWorkStandard) {
  // Kinds 1 and 2 keep their colour, 4 and 5 get a new one. A renamed day is shortened to at most
  // four bytes without splitting a character: "A半日" stops at three, as the next character would
  // make five. The standard names have abbreviations of their own, since a plain cut of "法定休日"
  // would give "法定".
  const struct {
    int32_t kind;
    const char* name;
    int32_t colour;
    const char* shortName;
    int32_t expectColour;
  } cases[] = {
      {1, "通常勤務日", 0xFF, "通常", 0xFF},
      {2, "法定休日", 0xFF, "法休", 0xFF},
      {4, "予備日１", 0xFF, "予１", 0x8000},
      {5, "予備日２", 0xFF, "予２", 0x4080FF},
      {4, "半日出勤", 0xFF, "半日", 0x8000},  // four bytes: two characters
      {5, "A半日", 0xFF, "A半", 0x4080FF},    // the fourth byte begins a character
      {4, "AB", 0xFF, "AB", 0x8000},          // shorter: whole
  };
  for (const auto& c : cases) {
    StSSTDINFO in{};
    in.GroupID = 1, in.StdID = c.kind, in.DispColor = c.colour, in.TimeUnit = 15, in.CreateYMD = 35000;
    std::strcpy(in.StdName, c.name);
    StSSTDINFO out{};
    ASSERT_EQ(rec_.MakeSstdInfo(&in, 0, &out), 0);
    EXPECT_STREQ(out.StdShortName, c.shortName) << c.kind << " " << c.name;
    EXPECT_EQ(+out.DispColor, +c.expectColour) << c.name;
    EXPECT_EQ(+out.TimeUnit, 15);
    EXPECT_EQ(+out.CreateYMD, 35000);
  }
  StSSTDINFO spare{};
  // The spare number is the kind less 3, so 13 gives 10 and 6 gives 3. One digit is written
  // full-width and two half-width, which keeps the short name at four bytes either way.
  ASSERT_EQ(rec_.MakeSstdInfo(nullptr, 13, &spare), 0);  // spare day 10
  EXPECT_EQ(+spare.StdID, 13);
  EXPECT_STREQ(spare.StdName, "予備日１０");
  EXPECT_STREQ(spare.StdShortName, "予10");
  EXPECT_EQ(+spare.DispColor, 0xA0A0A0);
  EXPECT_STREQ(spare.StdComment, "通常勤務日以外の勤務日がある場合に使用します。");
  ASSERT_EQ(rec_.MakeSstdInfo(nullptr, 6, &spare), 0);
  EXPECT_STREQ(spare.StdShortName, "予３");
  // Kind 16 is refused with an error code.
  EXPECT_EQ(rec_.MakeSstdInfo(nullptr, 16, &spare), -10007);
}

TEST_F(ConvCalendarTest, WorkStandardCodes) {
  StSTDTINFO t{};
  ASSERT_EQ(rec_.MakeStdtInfo(nullptr, 1, 6, 3, &t), 0);
  // Packs the three codes into one number, 1 * 100 + 6 * 10 + 3, so one comparison checks them
  // all.
  EXPECT_EQ(+t.GroupID * 100 + t.StdID * 10 + t.StdTimeCode, 163);
  EXPECT_EQ(+t.StartTime, -1);
  EXPECT_EQ(+t.TimeSetting, -1);
  StSTDTINFO src{};
  src.GroupID = 2, src.StdID = 1, src.StdTimeCode = 4, src.StartTime = 90000, src.EndTime = 180000;
  // With a source row the codes come from it, not from the zeros passed beside it.
  ASSERT_EQ(rec_.MakeStdtInfo(&src, 0, 0, 0, &t), 0);
  EXPECT_EQ(+t.StdTimeCode, 4);
  EXPECT_EQ(+t.EndTime, 180000);
  EXPECT_EQ(+t.UpdateYMD, kMergeCalendarNow);
  StSTDFINFO f{};
  ASSERT_EQ(rec_.MakeStdfInfo(nullptr, 1, 7, 2, &f), 0);
  // A fraction row made without a source starts at 0, where the time row above uses -1.
  EXPECT_EQ(+f.FractionValue1, 0);
  EXPECT_EQ(+f.FractionCode, 2);
  StSTDSINFO s{};
  ASSERT_EQ(rec_.MakeStdsInfo(nullptr, 1, 7, 5, &s), 0);
  EXPECT_EQ(+s.SumConditionCode, 5);
  EXPECT_EQ(+s.CreateYMD, kMergeCalendarNow);
}

TEST_F(ConvCalendarTest, DefaultGroupCalendar) {
  StGCALINFO sun{};
  // WeekDay runs from 1 for Sunday to 7 for Saturday. Sunday gets day kind 2, the statutory
  // holiday, while Saturday stays an ordinary working day of kind 1.
  ASSERT_EQ(rec_.MakeGcalInfo(MergeCalendarDate(2004, 4, 4), &sun), 0);  // a Sunday
  EXPECT_EQ(+sun.WeekDay, 1);
  EXPECT_EQ(+sun.StdID, 2);
  EXPECT_STREQ(sun.StdName, "法定休日");
  StGCALINFO sat{};
  ASSERT_EQ(rec_.MakeGcalInfo(MergeCalendarDate(2004, 4, 3), &sat), 0);
  EXPECT_EQ(+sat.WeekDay, 7);
  EXPECT_EQ(+sat.StdID, 1);
  EXPECT_STREQ(sat.StdName, "通常勤務日");
  EXPECT_EQ(+sat.GroupID, 1);
  EXPECT_EQ(+sat.CalYMD, MergeCalendarDate(2004, 4, 3));
}

}  // namespace
