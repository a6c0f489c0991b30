// ClTimeCalc on a company database of the real engine: the group's rules
// read through the library's procedures, a replaced group, rows that are
// missing, and the call sequences of the time-card screen, the stamp
// recalculation and the time-recorder import.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "wm_acrconn.h"
#include "wm_testdb.h"
#include "ClDataAcr.h"
#include "ClTimeCalc.h"
#include "TblSchema.h"
#include "db/zamdb.h"
#include "timecalc_fixture.h"
#include "win/globalmem.h"
#include "wm_testcompany.h"
#include "wm_testenv.h"

using namespace tctest;
namespace fs = std::filesystem;

namespace {

std::string N(long v) { return std::to_string(v); }

class TimeCalcDb : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("wm-timecalc");
    IZAMDatabasePtr master;
    ASSERT_EQ(master.CreateInstance(CLSID_ZAMDatabase), S_OK);
    master->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=adm;");
    const char* names[2] = {"KWENMNGDB", "KWENSRVDB001"};
    for (int k = 0; k < 2; ++k) {
      wmtest::AttachDatabase(master, root_, names[k]);
      conn_[k] = wmtest::UseDatabase(master, names[k]);
      ASSERT_EQ(dacr::ApplySchema(conn_[k], k), S_OK) << names[k];
    }
    wmtest::SetAcrConnection(0, conn_[0]);
    wmtest::SetAcrConnection(1, conn_[1]);
  }
  void TearDown() override {
    wmtest::ReleaseAcrConnections();
    conn_[0].Release();
    conn_[1].Release();
    fs::remove_all(root_);
  }
  void Row(const char* table, const std::map<std::string, std::string>& v) { wmtest::InsertRow(conn_[1], table, v); }

  // A group with the rows a new group gets, standard 1 as in NewGroup()
  // unless `first` changes it.
  void Group(long id, int32_t dayChange, const std::function<void(timecalc::Standard&)>& first = {}) {
    timecalc::GroupRules g = NewGroup();
    if (first) first(g.standard[0]);
    ASSERT_EQ(ClDataAcr::BeginTrans(0x10), 0);  // one commit for the whole group
    Row("SGRPT", {{"GroupID", N(id)}, {"WorkCloseDay", "20"}, {"DayChangeTime", N(dayChange)}});
    for (int s = 1; s <= 15; ++s) {
      const timecalc::Standard& st = g.standard[s - 1];
      std::map<std::string, std::string> key{{"GroupID", N(id)}, {"StdID", N(s)}};
      auto with = [&](std::map<std::string, std::string> m) {
        m.insert(key.begin(), key.end());
        return m;
      };
      Row("SSTDT", with({{"BreakManage", N(st.breakManage)}, {"FractionYN", N(st.fractionYN)}}));
      for (int c = 1; c <= 10; ++c) {
        const timecalc::TimeRow& t = st.time[c - 1];
        Row("STDTT", with({{"StdTimeCode", N(c)}, {"StartTime", N(t.start)}, {"EndTime", N(t.end)},
                           {"TimeSetting", N(t.length)}}));
      }
      for (int c = 1; c <= 11; ++c)
        Row("STDFT", with({{"FractionCode", N(c)}, {"FractionValue1", N(st.fracMethod[c - 1])},
                           {"FractionValue2", N(st.fracUnit[c - 1])}}));
      for (int c = 1; c <= 5; ++c)
        Row("STDST", with({{"SumConditionCode", N(c)}, {"SumValue1", N(st.sumItem[c - 1])},
                           {"SumValue2", N(st.sumMethod[c - 1])}}));
    }
    ASSERT_EQ(ClDataAcr::CommitTrans(0x10), 0);
  }
  void Reasons() {
    for (int k = 1; k <= 10; ++k) Row("RESNT", {{"ReasonID", N(k + 20)}, {"TallyKind", N(k)}});
  }

  fs::path root_;
  IZAMDatabasePtr conn_[2];
};

StSKININFO TimeCalcDay(ClTimeCalc& tc, StSKININFO d, long want = 0) {
  EXPECT_EQ(tc.CalcTimeForDay(&d), want);
  return d;
}

// The period's rows as the callers hand them over: a movable block.
HGLOBAL Block(const std::vector<StSKININFO>& rows) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, rows.size() * sizeof(StSKININFO));
  std::memcpy(GlobalLock(h), rows.data(), rows.size() * sizeof(StSKININFO));
  GlobalUnlock(h);
  return h;
}

}  // namespace

TEST_F(TimeCalcDb, ReadsTheGroupThroughItsProceduresAndReplacesIt) {
  Group(1, H(5));
  Group(2, H(5), [](timecalc::Standard& s) {
    s.time[1] = {H(9), H(18), H(9)};
    s.sumItem[3] = 6, s.sumMethod[3] = 1;  // break part of lateness counted late
  });
  Reasons();
  ClTimeCalc tc;
  ASSERT_EQ(tc.TimeInit1(), 0);
  ASSERT_EQ(tc.TimeInit2(1), 0) << wmtest::Detail();
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, H(8, 30), H(23, 30))).LateTime, H(0, 30));
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, H(8, 30), H(23, 30))).NightOverworkTime, H(1, 30));
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, H(8), H(17), 29)).WorkTime, -1);  // tally 9, absence
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, H(13), H(17), 23)).LateTime, 0);  // tally 3, morning off
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, H(12, 30), H(17))).LateTime, H(4));
  ASSERT_EQ(tc.TimeInit2(2), 0) << wmtest::Detail();
  StSKININFO d = TimeCalcDay(tc, Day(1, 1, H(12, 30), H(17)));
  EXPECT_EQ(+d.LateTime, H(3, 30));       // 9:00-12:30 of group 2, break part counted
  EXPECT_EQ(+d.LeaveBeforeTime, H(1));    // leaves before 18:00
  long duty = 0, over = 0;
  ASSERT_EQ(tc.CalcOutTimeTorikomi(H(11), H(12, 30), 1, &duty, &over), 0);
  EXPECT_EQ(duty, H(1));
  EXPECT_EQ(over, 0);
  EXPECT_EQ(tc.TimeTerm2(), 0);
  EXPECT_EQ(tc.TimeTerm1(), 0);
}

// Rows that cannot be read never leave old values as if computed.
TEST_F(TimeCalcDb, MissingRowsFailAndLeaveTheRowAlone) {
  Group(1, H(5));
  conn_[1]->Execute("DELETE FROM STDTT WHERE STDTT_GroupID = 1 AND STDTT_StdID = 5 AND STDTT_StdTimeCode = 7");
  conn_[1]->Execute("DELETE FROM STDST WHERE STDST_GroupID = 1 AND STDST_StdID = 6");
  ClTimeCalc tc;
  ASSERT_EQ(tc.TimeInit1(), 0);
  ASSERT_EQ(tc.TimeInit2(1), 0) << wmtest::Detail();
  for (int std : {5, 6}) {
    StSKININFO d = Day(1, std, H(8), H(17));
    d.WorkTime = 4711;
    EXPECT_EQ(+TimeCalcDay(tc, d, -10342).WorkTime, 4711) << std;
  }
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, H(8), H(17))).WorkTime, H(8));
  // An unknown group drops the one in force: nothing is computed on it.
  EXPECT_EQ(tc.TimeInit2(9), -10342);
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, H(8), H(17)), -10008).WorkTime, -1);
  // A negative stamp other than -1 is refused.
  ASSERT_EQ(tc.TimeInit2(1), 0);
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, -100, H(17)), -10007).WorkTime, -1);
  // A table that cannot be read fails the read and drops the group too.
  conn_[1]->Execute("DROP TABLE STDFT");
  EXPECT_LT(tc.TimeInit2(1), 0);
  EXPECT_EQ(+TimeCalcDay(tc, Day(1, 1, H(8), H(17)), -10008).WorkTime, -1);
  tc.TimeTerm2();
  tc.TimeTerm1();
}

TEST_F(TimeCalcDb, OutOfOrderCallsAreRefused) {
  Group(1, H(5));
  ClTimeCalc tc;
  StSKININFO d = Day(1, 1, H(8), H(17));
  StSKNTINFO m{};
  long duty = 0, over = 0;
  EXPECT_EQ(tc.TimeInit2(1), -10008);  // before TimeInit1
  ASSERT_EQ(tc.TimeInit1(), 0);
  EXPECT_EQ(tc.CalcTimeForDay(&d), -10008);
  EXPECT_EQ(tc.CalcTimeForMonth(&m, nullptr, 0), -10008);
  EXPECT_EQ(tc.CalcOutTimeTorikomi(H(11), H(12), 1, &duty, &over), -10008);
  EXPECT_EQ(tc.TimeInit3(H(8), 1, 1), -10008);
  EXPECT_EQ(tc.CalcTimeForDay(nullptr), -10007);
  ASSERT_EQ(tc.TimeInit2(1), 0);
  EXPECT_EQ(tc.TimeTerm2(), 0);
  EXPECT_EQ(tc.CalcTimeForDay(&d), -10008);  // TimeTerm2 ended it
  EXPECT_EQ(tc.TimeTerm1(), 0);
  EXPECT_EQ(tc.TimeTerm1(), 0);  // a surplus end is harmless
}

// The three callers bracket the same work differently; the results agree.
TEST_F(TimeCalcDb, TheCallersSequencesAgree) {
  Group(1, H(5), [](timecalc::Standard& s) { s.sumItem[0] = 2, s.sumMethod[0] = 2; });  // time out off work
  Reasons();
  std::vector<StSKININFO> days = {Day(20240101, 1, H(8, 30), H(23, 30)), Day(20240102, 1, H(8), H(16)),
                                  Day(20240103, 1, H(8), H(17), 22), Day(20240104, 1, H(13), H(17), 23),
                                  Day(20240106, 3, H(20), H(6))};
  days[0].DutyOutTime = H(0, 30);
  struct Result {
    std::vector<StSKININFO> days;
    StSKNTINFO month;
  };
  auto month = [](ClTimeCalc& tc, const std::vector<StSKININFO>& rows, StSKNTINFO* m) {
    std::memset(m, 0, sizeof *m);
    HGLOBAL h = Block(rows);
    EXPECT_EQ(tc.CalcTimeForMonth(m, h, static_cast<long>(rows.size())), 0);
    GlobalFree(h);
  };

  // Time-card screen: started with the processing object, then one
  // recalculation of every day and the month.
  Result screen{days, {}};
  {
    ClTimeCalc tc;
    ASSERT_EQ(tc.TimeInit1(), 0);
    ASSERT_EQ(tc.TimeInit1(), 0);
    ASSERT_EQ(tc.TimeInit2(1), 0);
    ASSERT_EQ(tc.TimeInit3(H(8), 0, 0), 0);
    for (StSKININFO& d : screen.days) ASSERT_EQ(tc.CalcTimeForDay(&d), 0);
    month(tc, screen.days, &screen.month);
    tc.TimeTerm2();
    tc.TimeTerm1();
    tc.TimeTerm1();
  }
  // Stamp recalculation: an early failure ends with TimeTerm2 and a
  // TimeTerm1 it never started; then the days and the month without
  // TimeInit3.
  Result stamps{days, {}};
  {
    ClTimeCalc tc;
    ASSERT_EQ(tc.TimeInit1(), 0);
    tc.TimeTerm2();
    tc.TimeTerm1();
    ASSERT_EQ(tc.TimeInit1(), 0);
    ASSERT_EQ(tc.TimeInit2(1), 0);
    for (StSKININFO& d : stamps.days) ASSERT_EQ(tc.CalcTimeForDay(&d), 0);
    month(tc, stamps.days, &stamps.month);
    tc.TimeTerm2();
    tc.TimeTerm1();
    tc.TimeTerm1();
  }
  // Time-recorder import: started once per run, each day and each month
  // bracketed by TimeInit2 and TimeTerm2.
  Result import{days, {}};
  {
    ClTimeCalcTorikomi tc;
    ASSERT_EQ(tc.TimeInit1(), 0);
    for (StSKININFO& d : import.days) {
      ASSERT_EQ(tc.TimeInit2(1), 0);
      ASSERT_EQ(tc.CalcTimeForDay(&d), 0);
      tc.TimeTerm2();
    }
    ASSERT_EQ(tc.TimeInit2(1), 0);
    ASSERT_EQ(tc.TimeInit3(H(8), 0, 0), 0);
    month(tc, import.days, &import.month);
    tc.TimeTerm2();
    tc.TimeTerm1();
  }
  for (const Result* r : {&stamps, &import}) {
    ASSERT_EQ(r->days.size(), screen.days.size());
    for (size_t i = 0; i < r->days.size(); ++i)
      EXPECT_EQ(std::memcmp(&r->days[i], &screen.days[i], sizeof(StSKININFO)), 0) << i;
    EXPECT_EQ(std::memcmp(&r->month, &screen.month, sizeof(StSKNTINFO)), 0);
  }
  // And they are what the rules say.
  EXPECT_EQ(+screen.days[0].WorkTime, H(7));  // 7:30 less the half hour out
  EXPECT_EQ(+screen.days[2].WorkTime, -1);    // paid leave
  EXPECT_EQ(+screen.days[4].NightOverworkTime, H(7));
  EXPECT_EQ(+screen.month.ShugyodayCount, 400);
  EXPECT_EQ(+screen.month.WorkdayCount, 250);
  EXPECT_EQ(+screen.month.PaidHolidayCount, 150);
  EXPECT_EQ(+screen.month.HolidayOverworkTime, H(3));
  EXPECT_EQ(+screen.month.HolidayNightOverworkTime, H(7));
  EXPECT_EQ(+screen.month.WorkTime, H(7) + H(7) + H(4));
}

// The time-recorder import of stamps 22:00-2:00 on a day standard (work
// 8:00-17:00 less the 12:00-13:00 break, no overtime bands) read from the
// database: 4:00 worked, all of it late night (22:00-5:00, Labour
// Standards Act art. 37(4)); none of it work or other overtime.
TEST_F(TimeCalcDb, AnImportedNightOnADayStandardIsLateNight) {
  Group(1, H(5), [](timecalc::Standard& s) { s.time[3] = {}, s.time[4] = {}; });
  Reasons();
  ClTimeCalcTorikomi tc;
  ASSERT_EQ(tc.TimeInit1(), 0);
  ASSERT_EQ(tc.TimeInit2(1), 0) << wmtest::Detail();
  const StSKININFO d = TimeCalcDay(tc, Day(20240110, 1, H(22), H(2)));
  EXPECT_EQ(+d.NightOverworkTime, H(4));
  EXPECT_EQ(+d.WorkTime, 0);
  EXPECT_EQ(+d.EarlyOverworkTime + d.LegalOverworkTime + d.UsualOverworkTime, 0);
  // Out 23:00-0:30 of that night is overtime, none of it working time.
  long duty = -1, over = -1;
  ASSERT_EQ(tc.CalcOutTimeTorikomi(H(23), H(0, 30), 1, &duty, &over), 0);
  EXPECT_EQ(duty, 0);
  EXPECT_EQ(over, H(1, 30));
  tc.TimeTerm2();
  tc.TimeTerm1();
}
