// Work groups on a company database: the add, update and delete
// transactions, the save of one standard, the business manager's reads,
// the proposed group number and the six checks of a work standard.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "j100/ClJ100Access.h"
#include "j100/ClJ100Proc.h"
#include "j100/procs/J100Procs.h"
#include "win/globalmem.h"
#include "psnl_fixture.h"

namespace {

class J100Data : public psnltest::CompanyTest {
 protected:
  void SetUp() override {
    psnltest::CompanyTest::SetUp();  // work group 1 with its standards
    if (HasFatalFailure()) return;
    ClGyomuMgr::Instance()->SetNowYM(202404, 202404);
    ASSERT_EQ(proc_.Init(&error_), 0);
  }
  // Rows of every work-group table, for "nothing changed".
  std::map<std::string, long> Tables() {
    std::map<std::string, long> m;
    for (const char* t : {"SGRPT", "SSTDT", "STDTT", "STDFT", "STDST", "GCALT", "SGSWT", "SGSDT"})
      m[t] = Count(std::string("select 1 from ") + t);
    return m;
  }
  StJ100GRPDATA NewGroup(int no, const char* name) {
    StJ100GRPDATA d{};
    d.no = no;
    std::snprintf(d.name, sizeof d.name, "%s", name);
    d.closeDay = 20;
    d.dayChange = 30000;
    const CoreWorkStandard* s = CoreDefaultStandards();
    for (int i = 1; i <= 15; ++i) {
      std::snprintf(d.Name(i), 11, "%s", s[i - 1].name);
      std::snprintf(d.shortNames[i - 1], 5, "%s", s[i - 1].shortName);
      std::snprintf(d.comments[i - 1], 61, "%s", s[i - 1].comment);
      d.colors[i - 1] = s[i - 1].color;
    }
    return d;
  }
  // A procedure that runs `then` after counting its calls.
  void Counting(const char* name, std::vector<std::string> params, const std::string& sql, int* calls) {
    wpdb::Procedure p;
    p.name = name;
    p.params = std::move(params);
    p.native = [sql, calls](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
      ++*calls;
      ctx.Exec(sql, a);
    };
    wpdb::RegisterProcedure(p);
  }
  void TearDown() override {
    J100RegisterProceduresAgain();
    wmtest::TwoDbTest::TearDown();
  }
  ClJ100Proc proc_;
  long error_ = 0;
};

TEST_F(J100Data, NewGroupHasEveryRowAndOneCalendarFromNovemberOfTheYearBefore) {
  int calendarCalls = 0;
  std::vector<wpdb::Value> args;
  wpdb::Procedure spy;
  spy.name = "kqel_sp_J100_CreateGCALT";
  spy.params = {"First", "Last", "G", "Start", "End", "Memo1", "Memo2", "Std1", "Std2", "Std3", "Std4", "Std5",
                "Std6", "Std7", "Name1", "Name2", "Name3", "Name4", "Name5", "Name6", "Name7"};
  // Record the arguments, then let the real procedure make the days.
  J100RegisterProcedures();
  spy.native = [&](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& a) {
    ++calendarCalls;
    args = a;
    J100CreateGcalt(ctx, a);
  };
  wpdb::RegisterProcedure(spy);
  ASSERT_EQ(proc_.AddGroup(NewGroup(2, "O'Brien's 組")), 0) << ClMsgMgr::Instance()->GetDtlMsg();
  EXPECT_EQ(calendarCalls, 1);
  ASSERT_EQ(args.size(), 21u);
  EXPECT_EQ(args[0].s, "2023-11-01");
  EXPECT_EQ(args[1].s, "2024-12-31");  // no calendar yet: the processing year's end
  EXPECT_EQ(+args[2].i, 2);
  EXPECT_EQ(args[3].s, "1899-12-30 00:00:00");
  EXPECT_EQ(+args[7].i, 2);
  for (int k = 8; k < 14; ++k) EXPECT_EQ(+args[k].i, 1) << k;
  for (auto [table, n] : std::map<std::string, long>{
           {"SGRPT", 1}, {"SSTDT", 15}, {"STDTT", 150}, {"STDFT", 165}, {"STDST", 75}})
    EXPECT_EQ(Count("select 1 from " + table + " where " + table + "_GroupID = 2"), n) << table;
  // 1 November 2023 to 31 December 2024, every day once.
  EXPECT_EQ(Count("select 1 from GCALT where GCALT_GroupID = 2"), 30 + 31 + 366);
  // 5 November 2023 was a Sunday: the legal holiday.
  EXPECT_EQ(Ints("select GCALT_StdID from GCALT where GCALT_GroupID = 2 and date(GCALT_CalYMD) = '2023-11-05'"),
            std::vector<int32_t>{2});
  EXPECT_EQ(Ints("select GCALT_WeekDay from GCALT where GCALT_GroupID = 2 and date(GCALT_CalYMD) = '2023-11-05'"),
            std::vector<int32_t>{1});
  EXPECT_EQ(Ints("select GCALT_StdID from GCALT where GCALT_GroupID = 2 and date(GCALT_CalYMD) = '2023-11-06'"),
            std::vector<int32_t>{1});
  // The quote round-trips, and standard 1's time rows are the defaults.
  ASSERT_EQ(proc_.ReloadGroups(), 0);
  ASSERT_EQ(proc_.GetGroupCount(), 2);
  EXPECT_STREQ(proc_.GroupAt(1).GroupName, "O'Brien's 組");
  EXPECT_EQ(Ints("select STDTT_TimeSetting from STDTT where STDTT_GroupID = 2 and STDTT_StdID = 1 and "
                 "STDTT_StdTimeCode = 5"),
            std::vector<int32_t>{42000});
  EXPECT_EQ(Count("select 1 from STDTT where STDTT_GroupID = 2 and STDTT_StdID > 1 and (STDTT_StartTime <> -1 or "
                  "STDTT_EndTime <> -1 or STDTT_TimeSetting <> -1)"),
            0);

  // A third group's calendar ends where the existing ones end.
  ASSERT_EQ(proc_.AddGroup(NewGroup(3, "三")), 0);
  EXPECT_EQ(args[1].s, "2024-12-31");
}

TEST_F(J100Data, GroupReadsTheClosingDayAndDayChangeOfTheTable) {
  conn_[1]->Execute("update SGRPT set SGRPT_WorkCloseDay = 15, SGRPT_DayChangeTime = 24000, SGRPT_GroupValue = 7");
  StSGRPINFO g{};
  ASSERT_EQ(proc_.GetSgrpInfo(1, &g), 0);
  const char* raw = reinterpret_cast<const char*>(&g);
  int32_t close, change, value;
  std::memcpy(&close, raw + 67, 4);
  std::memcpy(&change, raw + 71, 4);
  std::memcpy(&value, raw + 75, 4);
  EXPECT_EQ(close, 15);
  EXPECT_EQ(change, 24000);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(proc_.GetSgrpInfo(9, &g), -31008);
  HGLOBAL h = nullptr;
  long n = 0;
  ASSERT_EQ(proc_.GetStdfInfo(1, 3, &h, &n), 0);
  EXPECT_EQ(n, 11);
  GlobalFree(h);
  ASSERT_EQ(proc_.GetStdsInfo(1, 3, &h, &n), 0);
  EXPECT_EQ(n, 5);
  GlobalFree(h);
  ASSERT_EQ(proc_.GetSstdInfo(1, &h, &n), 0);
  EXPECT_EQ(n, 15);
  GlobalFree(h);
}

// Loads the four blocks of standard `std` of group 1.
struct Blocks {
  HGLOBAL s = nullptr, t = nullptr, f = nullptr, m = nullptr;
  ~Blocks() {
    for (HGLOBAL h : {s, t, f, m})
      if (h) GlobalFree(h);
  }
};

TEST_F(J100Data, SavingAStandardWritesItsRowsAndStandardOneTheGroupsMonthRounding) {
  int rounding = 0;
  Counting("kqel_sp_J100_UpdateStdfInfo", {"G", "S", "R", "Method", "Unit"},
           "UPDATE STDFT SET STDFT_FractionValue1 = ?4, STDFT_FractionValue2 = ?5 WHERE STDFT_GroupID = ?1 AND "
           "STDFT_StdID = ?2 AND STDFT_FractionCode = ?3",
           &rounding);
  for (long std : {1L, 4L}) {
    Blocks b;
    long n = 0;
    ASSERT_EQ(proc_.GetSstdInfo(1, &b.s, &n), 0);
    ASSERT_EQ(proc_.GetStdtInfo(1, std, &b.t, &n), 0);
    ASSERT_EQ(proc_.GetStdfInfo(1, std, &b.f, &n), 0);
    ASSERT_EQ(proc_.GetStdsInfo(1, std, &b.m, &n), 0);
    auto* f = static_cast<StSTDFINFO*>(GlobalLock(b.f));
    f[0].FractionValue1 = 1, f[0].FractionValue2 = 2;   // day unit: this standard
    f[4].FractionValue1 = 2, f[4].FractionValue2 = 3;   // month unit: the group's
    GlobalUnlock(b.f);
    auto* s = static_cast<StSSTDINFO*>(GlobalLock(b.s));
    s[std - 1].BreakManage = std == 1 ? 2 : 1;
    s[std - 1].TimeUnit = 36000, s[std - 1].Unit = 4500;
    GlobalUnlock(b.s);
    rounding = 0;
    ASSERT_EQ(proc_.SaveStandard(b.s, b.t, b.f, b.m, std - 1), 0);
    EXPECT_EQ(rounding, std == 1 ? 137 : 2) << "standard " << std;
  }
  // Standard 1's month rounding went to all fifteen, standard 4's did not.
  EXPECT_EQ(Count("select 1 from STDFT where STDFT_GroupID = 1 and STDFT_FractionCode = 5 and "
                  "STDFT_FractionValue1 = 2"),
            15);
  EXPECT_EQ(Count("select 1 from STDFT where STDFT_FractionCode = 1 and STDFT_FractionValue1 = 1"), 2);
  // Per-unit breaks: rows 6..8 stored as not set, the unit values kept;
  // another break unit: the unit values stored as 0.
  EXPECT_EQ(Ints("select STDTT_StartTime from STDTT where STDTT_StdID = 1 and STDTT_StdTimeCode between 6 and 8"),
            (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(Ints("select STDTT_TimeSetting from STDTT where STDTT_StdID = 1 and STDTT_StdTimeCode = 2"),
            std::vector<int32_t>{54000});
  EXPECT_EQ(Ints("select SSTDT_TimeUnit + SSTDT_Unit from SSTDT where SSTDT_StdID in (1, 4) order by SSTDT_StdID"),
            (std::vector<int32_t>{36000 + 4500, 0}));
}

TEST_F(J100Data, AFailureInTheDeleteCascadeLeavesEveryTable) {
  ASSERT_EQ(proc_.AddGroup(NewGroup(2, "二")), 0);
  conn_[1]->Execute("insert into SGSWT (SGSWT_GroupID, SGSWT_CalYY) values (2, 2024)");
  const auto before = Tables();
  wpdb::Procedure broken;
  broken.name = "kqel_sp_J100_DeleteSTDTT";
  broken.params = {"G"};
  broken.native = [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) { throw std::runtime_error("disk full"); };
  wpdb::RegisterProcedure(broken);
  EXPECT_LT(proc_.DeleteGroup(2), 0);
  EXPECT_EQ(Tables(), before);
  J100RegisterProceduresAgain();
  ASSERT_EQ(proc_.DeleteGroup(2), 0);
  for (auto [table, n] : Tables()) EXPECT_EQ(Count("select 1 from " + table + " where " + table + "_GroupID = 2"), 0);
  EXPECT_EQ(Count("select 1 from SSTDT"), 15);
}

// Two clerks on one work group: this screen read the group, then another
// workstation stored its closing day 25. This screen's change (closing day
// 99) writes nothing and is refused; read again, it goes through.
TEST_F(J100Data, AChangeOfAGroupChangedSinceItWasReadIsRefused) {
  StSGRPINFO g{};
  ASSERT_EQ(proc_.GetSgrpInfo(1, &g), 0);
  conn_[1]->Execute("update SGRPT set SGRPT_WorkCloseDay = 25 where SGRPT_GroupID = 1");
  StJ100GRPDATA d = NewGroup(1, "本社");
  std::snprintf(d.Name(4), 11, "早番");
  d.closeDay = 99;
  EXPECT_EQ(proc_.UpdateGroup(d, &g), ClTblAcr::kChangedData);
  StSGRPINFO now{};
  ASSERT_EQ(proc_.GetSgrpInfo(1, &now), 0);
  EXPECT_EQ(+now.WorkCloseDay, 25);
  EXPECT_EQ(Count("select 1 from SSTDT where SSTDT_GroupID = 1 and SSTDT_StdName = '早番'"), 0);
  EXPECT_EQ(proc_.UpdateGroup(d, &now), 0);
  ASSERT_EQ(proc_.GetSgrpInfo(1, &now), 0);
  EXPECT_EQ(+now.WorkCloseDay, 99);
}

TEST_F(J100Data, UpdatingAGroupKeepsTheFixedStandardsTexts) {
  StJ100GRPDATA d = NewGroup(1, "本社");
  std::snprintf(d.Name(1), 11, "変更");
  std::snprintf(d.Name(4), 11, "早番");
  d.colors[0] = 0x123456;
  d.closeDay = 99;
  ASSERT_EQ(proc_.UpdateGroup(d), 0);
  StSGRPINFO g{};
  ASSERT_EQ(proc_.GetSgrpInfo(1, &g), 0);
  EXPECT_STREQ(g.GroupName, "本社");
  EXPECT_EQ(+g.WorkCloseDay, 99);
  HGLOBAL h = nullptr;
  long n = 0;
  ASSERT_EQ(proc_.GetSstdInfo(1, &h, &n), 0);
  auto* s = static_cast<StSSTDINFO*>(GlobalLock(h));
  EXPECT_STREQ(s[0].StdName, "通常勤務日");
  EXPECT_EQ(+s[0].DispColor, 0);
  EXPECT_STREQ(s[3].StdName, "早番");
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST_F(J100Data, NextGroupNumber) {
  struct Case {
    std::vector<int> groups;
    const char* want;
  } cases[] = {
      {{1, 2, 5}, "6"},
      {{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
        30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56,
        57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
        83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99},
       "3"},
      {{1, 99}, "2"},
  };
  for (const Case& c : cases) {
    conn_[1]->Execute("delete from SGRPT");
    for (int g : c.groups)
      conn_[1]->Execute(("insert into SGRPT (SGRPT_GroupID, SGRPT_GroupName) values (" + std::to_string(g) + ", 'g')")
                            .c_str());
    ASSERT_EQ(proc_.ReloadGroups(), 0);
    char text[8] = "";
    ASSERT_EQ(proc_.GetNextGroupNo(text), 0);
    EXPECT_STREQ(text, c.want) << c.groups.size() << " groups";
  }
  conn_[1]->Execute("delete from SGRPT");
  EXPECT_EQ(proc_.ReloadGroups(), -31008);
}

TEST_F(J100Data, EmployeesOfAGroupAndTheirTimeRecords) {
  conn_[1]->Execute("insert into SHEDT (SHEDT_ShainID, SHEDT_WorkGroupID) values (7, 1)");
  conn_[1]->Execute("insert into SHEDT (SHEDT_ShainID, SHEDT_WorkGroupID) values (9, 1)");
  conn_[1]->Execute("insert into SKNTT (SKNTT_ShainID, SKNTT_KinYM) values (9, 202312)");
  long inUse = 0, n = 0, shain = 0;
  ASSERT_EQ(proc_.IsGroupInUse(1, &inUse), 0);
  EXPECT_EQ(inUse, 1);
  ASSERT_EQ(proc_.IsGroupInUse(2, &inUse), 0);
  EXPECT_EQ(inUse, 0);
  ASSERT_EQ(proc_.OpenShainIDs(1, &n), 0);
  ASSERT_EQ(n, 2);
  ASSERT_EQ(proc_.GetShainID(&shain, 1), 0);
  EXPECT_EQ(shain, 9);
  ASSERT_EQ(proc_.CountTimeRecords(9, 202312, &n), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(proc_.CountTimeRecords(7, 202312, &n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(proc_.OpenShainIDs(2, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(proc_.GetShainID(&shain, 0), -10008);
}

}  // namespace

// ---- the checks, on row images

namespace {

constexpr long H(int h, int m = 0) { return (h * 60L + m) * 100; }

struct Standard {
  StSSTDINFO std{};
  StSTDTINFO t[10]{};
  StSTDSINFO m[5]{};
  Standard() {
    const long (*d)[3] = CoreDefaultTimeRows();
    for (int i = 0; i < 10; ++i) {
      t[i].StdTimeCode = i + 1;
      t[i].StartTime = d[i][0], t[i].EndTime = d[i][1], t[i].TimeSetting = d[i][2];
    }
  }
  Standard& Row(int r, long s, long e, long len) {
    t[r - 1].StartTime = s, t[r - 1].EndTime = e, t[r - 1].TimeSetting = len;
    return *this;
  }
};

TEST(J100Checks, MessageAndFocusPerCase) {
  struct Case {
    const char* what;
    Standard s;
    long change, msg, focus;
  };
  auto with = [](auto f) {
    Standard s;
    f(s);
    return s;
  };
  const Case cases[] = {
      {"new group's standard 1", Standard(), H(5), 0, 0},
      {"late night to 6:00", with([](Standard& s) { s.Row(5, H(22), H(6), H(8)); }), H(5), -31015, 22423},
      {"work band without length", with([](Standard& s) { s.Row(2, H(8), H(17), -1); }), H(5), -31012, 22414},
      {"zero length", with([](Standard& s) { s.Row(3, H(17), H(17, 30), 0); }), H(5), -31012, 22417},
      {"early overtime overlapping work", with([](Standard& s) { s.Row(1, H(7), H(9), H(2)); }), H(5), -31013, 22414},
      // Inside the work band passes the overlap check; laid on one time line
      // the day then runs past the next day change.
      {"early overtime inside work", with([](Standard& s) { s.Row(1, H(9), H(10), H(1)); }), H(5), -31017, 22411},
      {"early band before the day change", with([](Standard& s) { s.Row(1, H(3), H(4), H(1)); }), H(5), -31017,
       22411},
      {"halves outside work", with([](Standard& s) { s.Row(2, H(13), H(22), H(9)).Row(4, -1, -1, -1).Row(5, -1, -1, -1).Row(6, H(17), H(18), H(1)); }),
       H(5), -31021, 22536},
      {"first half inside a break", with([](Standard& s) { s.Row(6, H(11, 30), H(12, 30), H(1)); }), H(5), -31028,
       22426},
      {"first half on the break's end", with([](Standard& s) { s.Row(6, H(11), H(12), H(1)); }), H(5), 0, 0},
      {"day change 0:00", Standard(), H(0), -31015, 22423},
      {"no work band but halves", with([](Standard& s) { s.Row(2, -1, -1, -1); }), H(5), -31023, 22414},
      {"second half missing", with([](Standard& s) { s.Row(10, -1, -1, -1); }), H(5), -31019, 22537},
      {"first half missing", with([](Standard& s) { s.Row(9, -1, -1, -1); }), H(5), -31018, 22536},
      {"over 24 hours", with([](Standard& s) { s.Row(1, H(0), H(8), H(8)).Row(3, H(17), H(18), H(8)); }), H(0),
       -31014, 22411},
      {"per unit 6:00 / 0:45",
       with([](Standard& s) { s.std.BreakManage = 2, s.std.TimeUnit = H(6), s.std.Unit = H(0, 45); }), H(5), 0, 0},
      {"per unit break above unit",
       with([](Standard& s) { s.std.BreakManage = 2, s.std.TimeUnit = H(6), s.std.Unit = H(7); }), H(5), -31016,
       22437},
      {"per unit both empty", with([](Standard& s) { s.std.BreakManage = 2; }), H(5), -31026, 22436},
      {"per unit one empty", with([](Standard& s) { s.std.BreakManage = 2, s.std.Unit = H(1); }), H(5), -31012,
       22436},
      {"per unit with lateness in breaks",
       with([](Standard& s) { s.std.BreakManage = 2, s.std.TimeUnit = H(6), s.std.Unit = H(1), s.m[3].SumValue1 = 6; }),
       H(5), -31025, 22471},
      {"per unit with early leaving in breaks",
       with([](Standard& s) { s.std.BreakManage = 2, s.std.TimeUnit = H(6), s.std.Unit = H(1), s.m[4].SumValue1 = 7; }),
       H(5), -31025, 22473},
      {"overlapping breaks", with([](Standard& s) { s.Row(7, H(12, 30), H(13, 30), H(1)); }), H(5), -31013, 22429},
      {"break inside a later one", with([](Standard& s) { s.Row(6, H(15), H(15, 10), H(0, 10)).Row(7, H(14), H(16), H(2)); }),
       H(5), -31013, 22426},
      {"day starts before the day change",
       with([](Standard& s) { s.Row(1, H(4), H(6), H(2)).Row(2, H(8), H(17), H(9)); }), H(5), -31015, 22411},
      {"second half before first", with([](Standard& s) { s.Row(9, -1, H(16), -1).Row(10, H(9), -1, -1); }), H(5),
       -31024, 22537},
      {"day change between the halves",
       with([](Standard& s) {
         s.Row(2, H(13), H(22), H(9)).Row(4, -1, -1, -1).Row(5, -1, -1, -1).Row(6, -1, -1, -1);
         s.Row(9, -1, H(10), -1).Row(10, H(12), -1, -1);
       }),
       H(11), -31020, 22537},
  };
  for (const Case& c : cases) {
    long msg = 1;
    EXPECT_EQ(J100CheckStandard(c.s.std, c.s.t, c.s.m, c.change, &msg), c.focus) << c.what;
    EXPECT_EQ(msg, c.msg) << c.what;
  }
}

}  // namespace
