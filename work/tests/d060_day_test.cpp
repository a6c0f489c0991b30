// The day and month writes of the import on the real engine: date kinds,
// the time-card month of a date, the day write's rules for existing rows,
// past days and out-of-office times, and the month totals of past months.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "d060/ClD060Proc.h"
#include "D060Types.h"
#include "d060/ClD060Access.h"
#include "d060_fixture.h"

using namespace d060test;

namespace {

class D060Day : public D060Db {
 protected:
  void SetUp() override {
    D060Db::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(proc_.Init(), 0) << wmtest::Detail();
  }
  static StD060TIMEDATA Rec(const char* date, const char* in, const char* out) {
    StD060TIMEDATA r{};
    std::snprintf(r.Code, sizeof r.Code, "100");
    std::snprintf(r.Date, sizeof r.Date, "%s", date);
    std::snprintf(r.GotoTime, 6, "%s", in);
    std::snprintf(r.LeaveTime, 6, "%s", out);
    return r;
  }
  StSKININFO Day(long ymd) {
    StSKININFO d{};
    d.ShainID = 1, d.KinYMD = Ole(ymd);
    EXPECT_EQ(acr_->SearchSkinInfo(&d), 1) << ymd;
    return d;
  }
  void Existing(long ymd, long std, const char* name, long reason = 0) {
    StSKININFO d{};
    d.ShainID = 1, d.KinYMD = Ole(ymd), d.StdID = static_cast<int32_t>(std), d.ReasonID = static_cast<int32_t>(reason);
    std::snprintf(d.StdName, sizeof d.StdName, "%s", name);
    d.GotoTime = Hm(7), d.LeaveTime = Hm(15), d.WorkTime = 4711, d.PaidHolidayTime = 77;
    ASSERT_EQ(acr_->InsertSkinInfo(&d, 1), 0);
  }
  void Duty(long ymd, long std, const char* name) {
    StSDUTINFO s{};
    s.ShainID = 1, s.DutyYMD = Ole(ymd), s.StdID = static_cast<int32_t>(std);
    std::snprintf(s.StdName, sizeof s.StdName, "%s", name);
    ASSERT_EQ(acr_->InsertSdutInfo(&s, 1), 0);
  }
  ClD060Proc proc_;
};

TEST_F(D060Day, DateKindsAndMonthsOfDates) {
  auto group = [&](long id, long close) {
    StSGRPINFO g{};
    g.GroupID = static_cast<int32_t>(id), g.WorkCloseDay = static_cast<int32_t>(close);
    ASSERT_EQ(acr_->InsertSgrpInfo(&g, 1), 0);
  };
  group(5, 25);
  group(6, 99);
  ASSERT_EQ(ClGyomuMgr::Instance()->UpdateTCYM(202401, 202401, 1), 0);
  struct {
    long group;
    const char* date;
    long kind;
  } cases[] = {{5, "2023/12/25", 0}, {5, "2023/12/26", 1}, {5, "2024/01/25", 1}, {5, "2024/01/26", 2},
               {5, "2024/02/25", 2}, {5, "2024/02/26", 3}, {6, "2023/12/31", 0}, {6, "2024/01/01", 1},
               {6, "2024/02/29", 2}, {6, "2024/03/01", 3}};
  for (auto& c : cases) {
    long kind = -1;
    ASSERT_EQ(proc_.GetDateKind(c.group, &kind, c.date), 0) << c.date;
    EXPECT_EQ(kind, +c.kind) << c.group << " " << c.date;
  }
  long ym = 0;
  ASSERT_EQ(proc_.GetKinYM(20, &ym, "2024/01/21"), 0);
  EXPECT_EQ(ym, 202402);
  ASSERT_EQ(proc_.GetKinYM(99, &ym, "2024/12/31"), 0);
  EXPECT_EQ(ym, 202412);
  EXPECT_EQ(proc_.GetKinYM(20, &ym, ""), -10007);
}

TEST_F(D060Day, ExistingRowsStandardsAndTheCopyRule) {
  Existing(20240402, 1, "旧名");             // the calendar names standard 1 otherwise
  Existing(20240403, 1, "通常");
  Duty(20240403, 3, "基準3");                // duty schedule says 3: differs by the schedule
  Existing(20240404, 1, "通常", 22);         // paid leave
  struct {
    long ymd;
    long kind, overwrite, recalc, format;
    long result, differs;
    int32_t gotoTime, workTime, paid;
  } cases[] = {
      {20240402, 1, 0, 0, 7, 4, 2, Hm(7), 4711, 77},      // overwrite off: the row stays, said so
      {20240402, 1, 1, 0, 7, 0, 2, Hm(8), Hm(8), 77},     // its own standard, the record's times
      {20240403, 0, 1, 0, 0, 0, 1, Hm(8), 4711, 77},      // past, no recalculation: stamps only
      {20240404, 1, 1, 0, 7, 2, 0, Hm(7), 4711, 77},      // a day away is untouched
  };
  for (auto& c : cases) {
    char date[16];
    std::snprintf(date, sizeof date, "%04ld/%02ld/%02ld", c.ymd / 10000, c.ymd / 100 % 100, c.ymd % 100);
    StD060TIMEDATA rec = Rec(date, "8:00", "17:00");
    long differs = -1;
    EXPECT_EQ(proc_.WriteDayRecord(1, 1, &rec, c.kind, c.format, c.overwrite, c.recalc, &differs), c.result)
        << c.ymd << wmtest::Detail();
    EXPECT_EQ(differs, c.differs) << c.ymd;
    StSKININFO d = Day(c.ymd);
    EXPECT_EQ(+d.GotoTime, c.gotoTime) << c.ymd;
    EXPECT_EQ(+d.WorkTime, c.workTime) << c.ymd;
    EXPECT_EQ(+d.PaidHolidayTime, c.paid) << c.ymd;
  }
  EXPECT_EQ(std::string(Day(20240402).StdName), "旧名");
  // A new day of a past period without recalculation: stamps, no computed times.
  StD060TIMEDATA past = Rec("2024/03/05", "8:00", "17:00");
  long differs = -1;
  ASSERT_EQ(proc_.WriteDayRecord(1, 1, &past, 0, 7, 1, 0, &differs), 0);
  StSKININFO d = Day(20240305);
  EXPECT_EQ(+d.LeaveTime, Hm(17));
  EXPECT_EQ(+d.WorkTime, -1);
  EXPECT_EQ(+d.NightOverworkTime, -1);
  EXPECT_EQ(+d.PaidHolidayTime, -1);
  // No standard anywhere: nothing written, said so.
  StD060TIMEDATA none = Rec("2024/09/05", "8:00", "17:00");
  EXPECT_EQ(proc_.WriteDayRecord(1, 1, &none, 1, 7, 1, 0, &differs), 1);
  // Times that cannot be read: the day stays.
  StD060TIMEDATA bad = Rec("2024/04/08", "x", "17:00");
  EXPECT_EQ(proc_.WriteDayRecord(1, 1, &bad, 1, 7, 1, 0, &differs), 3);
}

TEST_F(D060Day, OutOfOfficeTimesOfTheFamilies) {
  struct {
    long ymd, format, kind;
    const char *out1, *back1, *out2, *back2, *duty;
    int32_t want;
  } cases[] = {
      {20240401, 0, 1, "10:00", "", "", "", "", -1},           // Amano going-out without its return
      {20240402, 0, 1, "10:00", "10:00", "", "", "", 0},       // a zero interval: Amano keeps 0
      {20240403, 4, 1, "10:00", "10:00", "", "", "", -1},      // MAX stores none
      {20240404, 4, 1, "10:00", "11:00", "14:00", "14:30", "", Hm(1, 30)},  // MAX sums its two
      {20240405, 4, 0, "10:00", "11:00", "", "", "", -1},      // past day without recalculation
      {20240408, 7, 0, "", "", "", "", "0:45", Hm(0, 45)},     // the fixed format's own
  };
  for (auto& c : cases) {
    char date[16];
    std::snprintf(date, sizeof date, "%04ld/%02ld/%02ld", c.ymd / 10000, c.ymd / 100 % 100, c.ymd % 100);
    StD060TIMEDATA rec = Rec(date, "8:00", "17:00");
    std::snprintf(rec.OutTime1, 6, "%s", c.out1);
    std::snprintf(rec.ReturnTime1, 6, "%s", c.back1);
    std::snprintf(rec.OutTime2, 6, "%s", c.out2);
    std::snprintf(rec.ReturnTime2, 6, "%s", c.back2);
    std::snprintf(rec.DutyOutTime, 6, "%s", c.duty);
    long differs = 0;
    ASSERT_EQ(proc_.WriteDayRecord(1, 1, &rec, c.kind, c.format, 1, 0, &differs), 0) << c.ymd << wmtest::Detail();
    StSKININFO d = Day(c.ymd);
    EXPECT_EQ(+d.DutyOutTime, c.want) << c.ymd;
    EXPECT_EQ(+d.GotoTime, Hm(8)) << c.ymd;
  }
}

TEST_F(D060Day, MonthTotalsOfPastAndCurrentMonths) {
  StD060TIMEDATA rec = Rec("2024/03/05", "8:00", "17:00");
  long differs = 0;
  ASSERT_EQ(proc_.WriteDayRecord(1, 1, &rec, 0, 7, 1, 1, &differs), 0);
  rec = Rec("2024/04/01", "8:00", "17:00");
  ASSERT_EQ(proc_.WriteDayRecord(1, 1, &rec, 1, 7, 1, 0, &differs), 0);
  ASSERT_EQ(proc_.CalcMonthTotal(1, 1, 20, {{1, 202403}, {1, 202404}}, 0, 1), 0) << wmtest::Detail();
  StSKNTINFO past{};
  past.ShainID = 1, past.KinYM = 202403;
  ASSERT_EQ(acr_->SearchSkntInfo(&past), 1);
  EXPECT_EQ(+past.WorkTime, 0);  // a past month without recalculation: zero totals
  EXPECT_EQ(+past.ReserveDay1, -1);
  EXPECT_EQ(+past.ReserveTime3, -1);
  EXPECT_EQ(+past.SumStartYMD, Ole(20240221));
  EXPECT_EQ(+past.SumEndYMD, Ole(20240320));
  StSKNTINFO now{};
  now.ShainID = 1, now.KinYM = 202404;
  ASSERT_EQ(acr_->SearchSkntInfo(&now), 1);
  EXPECT_EQ(+now.WorkTime, Hm(8));
  // An existing past row is left alone.
  ASSERT_EQ(proc_.CalcMonthTotal(1, 1, 20, {{1, 202403}}, 1, 0), 0);
  ASSERT_EQ(acr_->SearchSkntInfo(&past), 1);
  EXPECT_EQ(+past.ReserveDay1, -1);
}

TEST_F(D060Day, AccessMatchesCodesAndListsEmployees) {
  ClD060Access* acc = proc_.Access();
  ASSERT_EQ(acc->InsertCMPRT(3, 2, "O'Neil", "", ""), 0) << wmtest::Detail();
  ASSERT_EQ(acc->InsertCMPRT(3, 2, "200", "", ""), 0);  // replaces the employee's row of the kind
  ASSERT_EQ(acc->InsertCMPRT(2, 1, "0000001234", "0000", "001234"), 0);
  long n = -1, id = 0;
  ASSERT_EQ(acc->GetCmprtInfo("O'Neil", 3, &n, &id), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(acc->GetCmprtInfo("200", 3, &n, &id), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(id, 2);
  ASSERT_EQ(acc->GetCmprtInfo2("0000", "001234", 2, &n, &id), 0);
  EXPECT_EQ(id, 1);
  ASSERT_EQ(acc->GetCmprtInfo2("0000", "001234", 1, &n, &id), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(acc->DeleteCMPRT(3), 0);
  ASSERT_EQ(acc->GetCmprtInfo("200", 3, &n, &id), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(acc->GetCmprtInfo2("0000", "001234", 2, &n, &id), 0);
  EXPECT_EQ(n, 1);
  // Employees in ID order; a name of 30 bytes comes out whole.
  Employee(7, "あいうえおかきくけこさしすせそ");
  ASSERT_EQ(acc->GetAllShain(&n), 0);
  ASSERT_EQ(n, 4);
  StD060SHEDTINFO row{};
  ASSERT_EQ(acc->GetShainData(&row, 3), 0);
  EXPECT_EQ(+row.ShainID, 7);
  EXPECT_EQ(std::string(row.Name), "あいうえおかきくけこさしすせそ");
  char name[31];
  long group = 0, outId = 0;
  ASSERT_EQ(acc->GetShedtInfo(7, &outId, name, &group, &n), 0);
  EXPECT_EQ(std::string(name), "あいうえおかきくけこさしすせそ");
  EXPECT_EQ(group, 1);
  d060::PairList matched;
  StD060SHOUGOUINFO p{};
  p.ShainID = 2;
  matched.push_back(p);
  d060::ShainList rest;
  ASSERT_EQ(proc_.MakeShedtList(matched, &rest), 0);
  ASSERT_EQ(rest.size(), 3u);
  EXPECT_EQ(+rest.front().ShainID, 1);
  EXPECT_EQ(+rest.back().ShainID, 7);
  // Calendar days of any group, a day's standard, closing days.
  ASSERT_EQ(acc->GetGcalt("2024/04/01", &n), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(acc->GetGcalt("2024/09/01", &n), 0);
  EXPECT_EQ(n, 0);
  long std = 0;
  char stdName[21];
  EXPECT_EQ(acc->GetSduttInfo(1, "2024/04/01", &std, stdName), -10102);
  ASSERT_EQ(acc->GetGcaltInfo(1, "2024/04/01", &std, stdName), 0);
  EXPECT_EQ(std, 1);
  long close = 55;
  ASSERT_EQ(acc->GetTimeSimebi(9, &close), 0);
  EXPECT_EQ(close, 55);
  ASSERT_EQ(acc->GetTimeSimebi(1, &close), 0);
  EXPECT_EQ(close, 20);
}

TEST_F(D060Day, EmptyCompanyAndCursorWithoutRows) {
  conn_[1]->Execute("DELETE FROM SHEDT");
  long n = -1;
  EXPECT_EQ(proc_.GetShainCount(&n), -31406);
  StD060SHEDTINFO row{};
  EXPECT_EQ(proc_.Access()->GetShainData(&row, 0), -10008);
}

}  // namespace
