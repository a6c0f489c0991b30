// The time-card processing on the real engine: missing day rows, the rows
// and totals of a month, month moves, the past-month lock, saving with its
// log and notices, recalculation, the standard import and the checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClTblAcr.h"
#include "d070_fixture.h"

namespace {

using d070test::D070Db;
using d070test::Hm;
using d070test::Ole;

class D070Proc : public D070Db {
 protected:
  long Rows(long shain) { return Int("SELECT COUNT(*) FROM SKINT WHERE SKINT_ShainID = " + std::to_string(shain)); }
  std::string Log() { return d060test::Slurp((root_ / "logs" / "operation.log").string()); }
  void Duty(long shain, long ymd, long std) {
    StSDUTINFO s{};
    s.ShainID = static_cast<int32_t>(shain), s.DutyYMD = Ole(ymd), s.StdID = static_cast<int32_t>(std);
    std::snprintf(s.StdName, sizeof s.StdName, "勤務%ld", std);
    ASSERT_EQ(acr_->InsertSdutInfo(&s, 1), 0) << wmtest::Detail();
  }
};

// The calculation as the processing runs it, with its calls written down.
class CountingCalc : public ClTimeCalc {
 public:
  std::string calls;
  long TimeInit1() override { return Note("I1", [&] { return ClTimeCalc::TimeInit1(); }); }
  long TimeTerm1() override { return Note("T1", [&] { return ClTimeCalc::TimeTerm1(); }); }
  long TimeInit2(long g) override { return Note("I2", [&] { return ClTimeCalc::TimeInit2(g); }); }
  long TimeInit3(long a, int b, int c) override { return Note("I3", [&] { return ClTimeCalc::TimeInit3(a, b, c); }); }
  long TimeTerm2() override { return Note("T2", [&] { return ClTimeCalc::TimeTerm2(); }); }
  long CalcTimeForDay(StSKININFO* d) override { return Note("D", [&] { return ClTimeCalc::CalcTimeForDay(d); }); }
  long CalcTimeForMonth(StSKNTINFO* m, HGLOBAL b, long n) override {
    return Note("M", [&] { return ClTimeCalc::CalcTimeForMonth(m, b, n); });
  }

 private:
  // Only the processing's own calls: the base calls some of them itself.
  template <class F>
  long Note(const char* what, F&& call) {
    const bool outer = depth_++ == 0;
    long r = call();
    --depth_;
    if (outer) calls += std::string(calls.empty() ? "" : " ") + what;
    return r;
  }
  int depth_ = 0;
};

TEST_F(D070Proc, MissingRangeOfAnEmployee) {
  struct Case {
    long tc;
    std::vector<long> days;
    long result, from, to;
  } cases[] = {
      {202404, {20240301, 20240430}, 1, 0, 0},
      {202404, {20240430}, 0, 20240301, 20240331},
      {202404, {20240301}, 0, 20240401, 20240430},
      {202404, {}, 0, 20240301, 20240430},
      {202401, {}, 0, 20231201, 20240131},
      {202401, {20240131}, 0, 20231201, 20231231},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM SKINT");
    SetTC(c.tc, c.tc);
    for (long d : c.days) Day(1, d);
    long from = 0, to = 0;
    EXPECT_EQ(Proc().GetMissingRange(1, &from, &to), c.result) << c.tc << " " << c.days.size();
    if (c.result == 0) EXPECT_EQ(from * 100000000LL + to, c.from * 100000000LL + c.to) << c.tc;
  }
}

TEST_F(D070Proc, MonthDataComesFromTheDutyScheduleElseTheCalendar) {
  Duty(2, 20240305, 3);
  Duty(2, 20240410, 2);
  // Employee 3 has both edge days already: no new rows, but a totals row.
  Day(3, 20240301);
  Day(3, 20240430);
  ASSERT_EQ(Proc().CreateTimeCardData(0, 0, 1), 0) << wmtest::Detail();
  EXPECT_EQ(Rows(1), 61);
  EXPECT_EQ(Rows(2), 61);
  EXPECT_EQ(Rows(3), 2);
  EXPECT_EQ(Int("SELECT SKINT_StdID FROM SKINT WHERE SKINT_ShainID = 2 AND SKINT_KinYMD = '2024-03-05 00:00:00'"), 3);
  EXPECT_EQ(Int("SELECT SKINT_StdID FROM SKINT WHERE SKINT_ShainID = 2 AND SKINT_KinYMD = '2024-04-10 00:00:00'"), 2);
  EXPECT_EQ(Int("SELECT SKINT_StdID FROM SKINT WHERE SKINT_ShainID = 2 AND SKINT_KinYMD = '2024-04-11 00:00:00'"), 1);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKINT WHERE SKINT_GotoTime <> -1 OR SKINT_ReasonID <> 0 OR SKINT_InputType <> 0"),
            0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKNTT WHERE SKNTT_KinYM = 202404 AND SKNTT_InputType = 0"), 3);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKNTT WHERE SKNTT_SumStartYMD = '2024-03-21 00:00:00' "
                "AND SKNTT_SumEndYMD = '2024-04-20 00:00:00'"),
            3);
  // A second run makes nothing twice.
  ASSERT_EQ(Proc().CreateTimeCardData(0, 0, 1), 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKINT"), 124);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKNTT"), 3);
}

TEST_F(D070Proc, MonthMovesAndTheirLimits) {
  StD070FINDDATA all{0, 0, -1, -1, 0, 0};
  // Forward from the newest month raises the newest and makes the month.
  ASSERT_EQ(Proc().ChangeMonth(&all, 1), 0) << wmtest::Detail();
  EXPECT_EQ(Int("SELECT NOWDT_TCNowYM FROM NOWDT"), 202405);
  EXPECT_EQ(Int("SELECT NOWDT_TCNewYM FROM NOWDT"), 202405);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKNTT WHERE SKNTT_KinYM = 202405"), 3);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKINT WHERE SKINT_ShainID = 1"), 61);  // April and May
  // Back keeps the newest; the past month's totals are made locked.
  ASSERT_EQ(Proc().ChangeMonth(&all, 0), 0);
  ASSERT_EQ(Proc().ChangeMonth(&all, 0), 0);
  EXPECT_EQ(Int("SELECT NOWDT_TCNowYM FROM NOWDT"), 202403);
  EXPECT_EQ(Int("SELECT NOWDT_TCNewYM FROM NOWDT"), 202405);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKNTT WHERE SKNTT_KinYM = 202403 AND SKNTT_InputType = 1 "
                "AND SKNTT_TotalInputType = 1"),
            3);
  // December of the year before the selected pay year is the limit.
  SetTC(202312, 202405);
  EXPECT_EQ(Proc().ChangeMonth(&all, 0), -31506);
  SetTC(202401, 202405);
  EXPECT_EQ(Proc().ChangeMonth(&all, 0), 0) << wmtest::Detail();
  EXPECT_EQ(Int("SELECT NOWDT_TCNowYM FROM NOWDT"), 202312);
  // Forward from December needs next year's calendar: nothing changes.
  SetTC(202412, 202412);
  const long before = Int("SELECT COUNT(*) FROM SKINT");
  EXPECT_EQ(Proc().ChangeMonth(&all, 1), -31501);
  EXPECT_EQ(Int("SELECT NOWDT_TCNowYM FROM NOWDT"), 202412);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKINT"), before);
}

TEST_F(D070Proc, PastMonthTotalsAreLockedAndSavedRowsFollow) {
  Total(1, 202403, 20240221, 20240320);
  Total(1, 202404, 20240101, 20240102);
  Day(1, 20240301);
  StSKNTINFO t{};
  ASSERT_EQ(Proc().ReadMonthTotal(&t, 1, 1, 1), 0);
  // The newest month takes the group's current period.
  EXPECT_EQ(+t.SumStartYMD, Ole(20240321));
  EXPECT_EQ(+t.SumEndYMD, Ole(20240420));
  EXPECT_EQ(+t.InputType + t.TotalInputType, 0);
  SetTC(202403, 202404);
  ASSERT_EQ(Proc().ReadMonthTotal(&t, 1, 1, 1), 0);
  EXPECT_EQ(+t.InputType, 1);
  EXPECT_EQ(+t.TotalInputType, 1);
  EXPECT_EQ(+t.SumStartYMD, Ole(20240221));
  // Saving a past month gives every day row the month's input type.
  HGLOBAL days = nullptr;
  long n = 0;
  ASSERT_EQ(Proc().ReadDayRows(1, 1, 20240301, 20240331, &days, &n), 0);
  ASSERT_EQ(n, 1);
  StD070LISTDATA staff = Staff(0);
  ASSERT_EQ(Proc().SaveTimeCard(&t, &staff, days, n), 0) << wmtest::Detail();
  GlobalFree(days);
  EXPECT_EQ(Int("SELECT SKINT_InputType FROM SKINT WHERE SKINT_ShainID = 1"), 1);
  EXPECT_EQ(Int("SELECT SKNTT_InputType FROM SKNTT WHERE SKNTT_KinYM = 202403"), 1);
}

// Two clerks on one time card: this screen read the month, then another
// workstation stored its leave time of 1 April (17:00 -> 19:00). This
// screen's save (18:00) writes nothing of the employee and is refused; read
// again, it saves.
TEST_F(D070Proc, ASaveOverACardChangedSinceItWasReadIsRefused) {
  Total(1, 202404, 20240321, 20240420);
  Day(1, 20240401, Hm(8), Hm(17));
  HGLOBAL days = nullptr;
  long n = 0;
  StSKNTINFO t{};
  ASSERT_EQ(Proc().ReadMonthTotal(&t, 1, 1, 1), 0);
  ASSERT_EQ(Proc().ReadDayRows(1, 1, 20240321, 20240420, &days, &n), 0);
  ASSERT_EQ(n, 1);
  Exec("UPDATE SKINT SET SKINT_LeaveTime = " + std::to_string(Hm(19)) + " WHERE SKINT_ShainID = 1");
  static_cast<StSKININFO*>(GlobalLock(days))[0].LeaveTime = Hm(18);
  GlobalUnlock(days);
  StD070LISTDATA one = Staff(0);
  EXPECT_EQ(Proc().SaveTimeCard(&t, &one, days, n), ClTblAcr::kChangedEmployee);
  EXPECT_EQ(Int("SELECT SKINT_LeaveTime FROM SKINT WHERE SKINT_ShainID = 1"), Hm(19));
  EXPECT_EQ(Proc().SavedCount(), 0);
  GlobalFree(days);
  days = nullptr;
  // The month total alone, changed by the other: refused the same way.
  Exec("UPDATE SKNTT SET SKNTT_InputType = 1 WHERE SKNTT_ShainID = 1");
  EXPECT_EQ(Proc().SaveMonthTotal(&t), ClTblAcr::kChangedEmployee);
  EXPECT_EQ(Int("SELECT SKNTT_InputType FROM SKNTT WHERE SKNTT_ShainID = 1"), 1);
  // Read again, the save goes through, and again over what it saved.
  ASSERT_EQ(Proc().ReadMonthTotal(&t, 1, 1, 1), 0);
  ASSERT_EQ(Proc().ReadDayRows(1, 1, 20240321, 20240420, &days, &n), 0);
  static_cast<StSKININFO*>(GlobalLock(days))[0].LeaveTime = Hm(18);
  GlobalUnlock(days);
  EXPECT_EQ(Proc().SaveTimeCard(&t, &one, days, n), 0) << wmtest::Detail();
  EXPECT_EQ(Proc().SaveTimeCard(&t, &one, days, n), 0) << wmtest::Detail();
  EXPECT_EQ(Int("SELECT SKINT_LeaveTime FROM SKINT WHERE SKINT_ShainID = 1"), Hm(18));
  GlobalFree(days);
}

TEST_F(D070Proc, SavingLogsOncePerEmployeeAndNotifies) {
  Total(1, 202404, 20240321, 20240420);
  Total(2, 202404, 20240321, 20240420);
  Day(1, 20240401, Hm(8), Hm(17));
  HGLOBAL days = nullptr;
  long n = 0;
  ASSERT_EQ(Proc().ReadDayRows(1, 1, 20240321, 20240420, &days, &n), 0);
  StSKNTINFO t{};
  ASSERT_EQ(Proc().ReadMonthTotal(&t, 1, 1, 1), 0);
  StD070LISTDATA one = Staff(0), two = Staff(1);
  static_cast<StSKININFO*>(GlobalLock(days))[0].LeaveTime = Hm(18);
  GlobalUnlock(days);
  ASSERT_EQ(Proc().SaveTimeCard(&t, &one, days, n), 0);
  ASSERT_EQ(Proc().SaveTimeCard(&t, &one, days, n), 0);
  EXPECT_EQ(Proc().SavedCount(), 1);
  EXPECT_EQ(Int("SELECT SKINT_LeaveTime FROM SKINT WHERE SKINT_ShainID = 1"), Hm(18));
  StSKNTINFO t2{};
  ASSERT_EQ(Proc().ReadMonthTotal(&t2, 2, 1, 1), 0);
  ASSERT_EQ(Proc().SaveTimeCard(&t2, &two, days, 0), 0);
  EXPECT_EQ(Proc().SavedCount(), 2);
  ASSERT_EQ(Proc().SaveMonthTotal(&t2), 0);
  GlobalFree(days);
  const std::string log = Log();
  size_t hits = 0;
  for (size_t p = log.find("\t14070\t36400\t"); p != std::string::npos; p = log.find("\t14070\t36400\t", p + 1)) ++hits;
  EXPECT_EQ(hits, 2u) << log;
  EXPECT_EQ(sink_->bits, (std::vector<int32_t>{0x300000, 0x300000, 0x300000, 0x200000}));
  EXPECT_EQ(Proc().SaveTimeCard(&t, nullptr, days, n), -10007);
}

TEST_F(D070Proc, RecalculationOrderAndLockedMonths) {
  Day(1, 20240401, Hm(8), Hm(19));
  Day(1, 20240402, Hm(9), Hm(17));
  HGLOBAL days = nullptr;
  long n = 0;
  ASSERT_EQ(Proc().ReadDayRows(1, 1, 20240321, 20240420, &days, &n), 0);
  StSHEDINFO shed{};
  ASSERT_EQ(Proc().ReadShedInfo(1, &shed), 0);
  StD070LISTDATA staff = Staff(0);
  CountingCalc calc;
  Proc().SetTimeCalc(&calc);
  StSKNTINFO t{};
  t.InputType = t.TotalInputType = 1;
  ASSERT_EQ(Proc().CalcDay(&staff, &shed, &t, days, n, 0), 0);
  ASSERT_EQ(Proc().CalcMonth(&staff, &shed, &t, days, n), 0);
  EXPECT_EQ(calc.calls, "");
  t.InputType = t.TotalInputType = 0;
  ASSERT_EQ(Proc().CalcMonth(&staff, &shed, &t, days, n), 0);
  EXPECT_EQ(calc.calls, "I1 I2 I3 D D M T2 T1");
  calc.calls.clear();
  t.InputType = 1;
  ASSERT_EQ(Proc().CalcDay(&staff, &shed, &t, days, n, 1), 0);
  EXPECT_EQ(calc.calls, "I1 I2 I3 M T2 T1");
  const StSKININFO* rows = static_cast<const StSKININFO*>(GlobalLock(days));
  EXPECT_EQ(+rows[0].WorkTime, Hm(8));
  // 17:00-18:00 lies in no band and 18:00-19:00 in the overtime band: both
  // past the day's eight hours, 2:00 of overtime (it counted 1:00).
  EXPECT_EQ(+rows[0].UsualOverworkTime, Hm(2));
  GlobalUnlock(days);
  EXPECT_EQ(+t.WorkTime, Hm(15));
  EXPECT_EQ(Proc().CalcDay(&staff, &shed, &t, days, n, 5), -10007);
  Proc().SetTimeCalc(nullptr);
  GlobalFree(days);
  EXPECT_EQ(Proc().ReadShedInfo(77, &shed), -10361);
}

TEST_F(D070Proc, StandardImportTakesEachDaysStandardByDate) {
  Total(1, 202404, 20240321, 20240420);
  Day(1, 20240401, Hm(8), Hm(17), 5);
  Day(1, 20240402, Hm(8), Hm(17), 5);
  Day(1, 20240403, Hm(8), Hm(17), 5);
  Duty(1, 20240402, 2);
  ASSERT_EQ(Proc().ImportStandard(1, 0, 0, 0, 0, nullptr, 0), 0) << wmtest::Detail();
  EXPECT_EQ(Ints("SELECT SKINT_StdID FROM SKINT WHERE SKINT_ShainID = 1 ORDER BY SKINT_KinYMD"),
            (std::vector<int32_t>{1, 2, 1}));
  // The stored day times are the recalculated ones, and the stored totals
  // are what the stored days give.
  EXPECT_EQ(Int("SELECT SKINT_WorkTime FROM SKINT WHERE SKINT_KinYMD = '2024-04-01 00:00:00'"), Hm(8));
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKINT WHERE SKINT_WorkTime = -1"), 0);
  HGLOBAL days = nullptr;
  long n = 0;
  ASSERT_EQ(Proc().ReadDayRows(1, 1, 20240321, 20240420, &days, &n), 0);
  StSKNTINFO stored{}, again{};
  ASSERT_EQ(Proc().ReadMonthTotal(&stored, 1, 1, 1), 0);
  again = stored;
  StSHEDINFO shed{};
  ASSERT_EQ(Proc().ReadShedInfo(1, &shed), 0);
  StD070LISTDATA staff = Staff(0);
  ASSERT_EQ(Proc().CalcMonth(&staff, &shed, &again, days, n), 0);
  GlobalFree(days);
  EXPECT_EQ(std::memcmp(&stored, &again, sizeof stored), 0);
  EXPECT_GE(+stored.WorkTime, Hm(16));
  // One day only; the chosen employees only; a work group's employees.
  Total(2, 202404, 20240321, 20240420);
  Total(3, 202404, 20240321, 20240420);
  Day(2, 20240401, -1, -1, 5);
  Day(2, 20240402, -1, -1, 5);
  Exec("UPDATE SKINT SET SKINT_StdID = 5");
  ASSERT_EQ(Proc().ImportStandard(1, 0, 1, 0, 1, nullptr, 0), 0);
  EXPECT_EQ(Ints("SELECT SKINT_StdID FROM SKINT WHERE SKINT_ShainID = 1 ORDER BY SKINT_KinYMD"),
            (std::vector<int32_t>{5, 2, 5}));
  HGLOBAL chosen = GlobalAlloc(GMEM_MOVEABLE, sizeof(int32_t));
  *static_cast<int32_t*>(GlobalLock(chosen)) = 2;
  GlobalUnlock(chosen);
  ASSERT_EQ(Proc().ImportStandard(3, 0, 0, 0, 0, chosen, 1), 0);
  GlobalFree(chosen);
  EXPECT_EQ(Ints("SELECT SKINT_StdID FROM SKINT WHERE SKINT_ShainID = 2 ORDER BY SKINT_KinYMD"),
            (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(Int("SELECT SKINT_StdID FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '2024-04-01 00:00:00'"), 5);
  ASSERT_EQ(Proc().ImportStandard(2, 2, 0, 0, 0, nullptr, 0), 0);  // nobody in group 2
  EXPECT_EQ(Int("SELECT SKINT_StdID FROM SKINT WHERE SKINT_ShainID = 1 AND SKINT_KinYMD = '2024-04-01 00:00:00'"), 5);
  ASSERT_EQ(Proc().ImportStandard(2, 1, 0, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKINT WHERE SKINT_StdID = 5"), 0);
  // A day with neither a duty row nor a calendar day refuses the whole import.
  Exec("UPDATE SKINT SET SKINT_StdID = 5");
  Exec("DELETE FROM GCALT WHERE GCALT_CalYMD = '2024-04-03 00:00:00'");
  EXPECT_EQ(Proc().ImportStandard(1, 0, 0, 0, 0, nullptr, 0), -31501);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SKINT WHERE SKINT_StdID <> 5"), 0);
}

TEST_F(D070Proc, LaborLawOptionsAndStandardWorkTime) {
  ClEnvMgr::Instance()->SetLaborStdLawMode(1);
  EXPECT_EQ(Proc().ReadLaborLawOptions(20100401), -10336);
  StCOMPINFO c{};
  c.PaidHolidayTimeYN = 1, c.SubstitutionHolidayTimeYN = 1, c.LaborStandardLawFlag = 1;
  ASSERT_EQ(acr_->InsertCompInfo(&c, 1), 0) << wmtest::Detail();
  ASSERT_EQ(Proc().ReadLaborLawOptions(20100331), 0);
  EXPECT_EQ(Proc().GetPaidHolidayTimeMode() + Proc().GetSubstitutionMode(), 0);
  ASSERT_EQ(Proc().ReadLaborLawOptions(20100401), 0);
  EXPECT_EQ(Proc().GetPaidHolidayTimeMode() + Proc().GetSubstitutionMode(), 2);
  EXPECT_EQ(Proc().IsLaborStandardLaw(), 1);
  ClEnvMgr::Instance()->SetLaborStdLawMode(0);
  ASSERT_EQ(Proc().ReadLaborLawOptions(20240401), 0);
  EXPECT_EQ(Proc().GetPaidHolidayTimeMode(), 0);
  EXPECT_EQ(Proc().IsLaborStandardLaw(), 0);

  long work = 0;
  ASSERT_EQ(Proc().GetStandardWorkTime(1, &work), 0);
  EXPECT_EQ(work, Hm(8));  // 8:00-17:00 less 12:00-13:00
  // A night band 22:00-6:00 with a break 23:00-1:00: 6 hours.
  Exec("UPDATE STDTT SET STDTT_StartTime = 132000, STDTT_EndTime = 36000 WHERE STDTT_GroupID = 1 AND "
       "STDTT_StdID = 1 AND STDTT_StdTimeCode = 2");
  Exec("UPDATE STDTT SET STDTT_StartTime = 138000, STDTT_EndTime = 6000 WHERE STDTT_GroupID = 1 AND "
       "STDTT_StdID = 1 AND STDTT_StdTimeCode = 6");
  ASSERT_EQ(Proc().GetStandardWorkTime(1, &work), 0);
  EXPECT_EQ(work, Hm(6));
  // A break of 3:00-4:00 lies in the band a day later.
  Exec("UPDATE STDTT SET STDTT_StartTime = 18000, STDTT_EndTime = 24000 WHERE STDTT_GroupID = 1 AND "
       "STDTT_StdID = 1 AND STDTT_StdTimeCode = 6");
  ASSERT_EQ(Proc().GetStandardWorkTime(1, &work), 0);
  EXPECT_EQ(work, Hm(7));
  Exec("UPDATE STDTT SET STDTT_StartTime = -1 WHERE STDTT_StdTimeCode = 2");
  EXPECT_EQ(Proc().GetStandardWorkTime(1, &work), -10342);
}

TEST_F(D070Proc, ACompanyWithoutEmployeesHasNoStaffList) {
  Exec("DELETE FROM SHEDT");
  ClD070Proc p;
  ASSERT_EQ(p.Init(), 0);
  StD070FINDDATA all{0, 0, -1, -1, 0, 0};
  long n = 0;
  EXPECT_EQ(p.ReadStaffList(&all, 0, &n), -31513);
  EXPECT_EQ(p.GetStaffCount(), 0);
}

TEST_F(D070Proc, TextsOfTheHeaderAndTitle) {
  char text[200];
  Proc().GetTCYMText(text);
  EXPECT_STREQ(text, "2024年 4月");
  SetTC(202403, 202405);
  Proc().GetLatestTCYMText(text);
  EXPECT_STREQ(text, "2024年 5月");
  StSKNTINFO t{};
  t.SumStartYMD = Ole(20240221), t.SumEndYMD = Ole(20240320);
  Proc().GetTitleText(text, &t);
  EXPECT_STREQ(text, "タイムカード入力-最新処理年月：2024年 5月／入力期間：2024年 2月21日～2024年 3月20日");
  // The pay month before a destination, and whether the data period holds it.
  long prev = 0;
  EXPECT_EQ(ClGyomuMgr::Instance()->ChangeYM(&prev, 202404, 0), 1);
  EXPECT_EQ(prev, 202403);
  EXPECT_EQ(ClGyomuMgr::Instance()->ChangeYM(&prev, 202401, 0), 0);
  EXPECT_EQ(prev, 202312);
  StD070TRANSDATA tr{};
  ASSERT_EQ(Proc().GetTransferMonths(&tr), 0);
  EXPECT_EQ(tr.SelectedPayYM, 202404);
  EXPECT_EQ(tr.DestPayYM, 202404);
  EXPECT_EQ(tr.LatestPayYM, 202404);
}

}  // namespace
