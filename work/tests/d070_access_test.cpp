// The time-card data access on the real engine: the call texts, the lists
// and their slots, the employee lookup of the transfer, the stamp writes.
#include <gtest/gtest.h>

#include "ClTimeCalc.h"
#include "d070_fixture.h"

namespace {

using d070test::D070Db;
using d070test::Hm;
using d070test::Ole;

class D070Access : public D070Db {};

TEST_F(D070Access, CallTextsOfTheLists) {
  ClD070Access a;
  long n = 0;
  struct Case {
    StD070FINDDATA find;
    long sort;
    const char* text;
  } cases[] = {
      {{0, 0, -1, -1, 0, 0}, 0, "{call kqel_sp_D070_GetStaffList_SortBumon_2(1, 999999, 0, 0, 0, 0, 0, 0)}"},
      {{1, 11, 5, -1, 1, 2}, 1, "{call kqel_sp_D070_GetStaffList_SortGroup_2(5, 999999, 1, 1, 1, 0, 1, 2)}"},
      {{0, 20, -1, 7, 2, 1}, 2, "{call kqel_sp_D070_GetStaffList_SortCode_2(1, 7, 0, 2, 0, 0, 2, 1)}"},
      {{0, 0, 2, 3, 0, 0}, 3, "{call kqel_sp_D070_GetStaffList_SortName_2(2, 3, 0, 0, 0, 0, 0, 0)}"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(a.GetStaffList(&c.find, c.sort, &n), 0) << c.text << wmtest::Detail();
    EXPECT_STREQ(a.LastCall(), c.text);
  }
  StD070FINDDATA f{0, 10, -1, -1, 1, 0};
  ASSERT_EQ(a.GetUseGroupID(&f, &n), 0);
  EXPECT_STREQ(a.LastCall(), "{call kqel_sp_D070_GetUseGroupID(1, 999999, 0, 1, 0, 0, 1)}");
  ASSERT_EQ(a.GetCalendarList(1, 20240321, 20240420, &n), 0);
  EXPECT_STREQ(a.LastCall(),
               "{call kqel_sp_D070_GetCalendarList(1, '2024-03-21 00:00:00', '2024-04-20 00:00:00')}");
  EXPECT_EQ(n, 31);
  // Every text goes quote-doubled, the transfer message included.
  long found = 0, pay = 0, state = 0, id = 0;
  ASSERT_EQ(a.CheckShed(&found, &pay, &state, &id, "O'Neil"), 0);
  EXPECT_STREQ(a.LastCall(), "{call kqel_sp_D070_CheckShedName('O''Neil')}");
  StTRANINFO t{};
  t.ShainID = 1, t.TimeCardMonthYMD = Ole(20240401), t.TargetPayYM = 202404, t.UpdateMode = 1;
  std::snprintf(t.ResultMessage, sizeof t.ResultMessage, "it's");
  ASSERT_EQ(a.InsertTranInfo(&t, 0), 0) << wmtest::Detail();
  EXPECT_STREQ(a.LastCall(),
               "{call kqel_sp_D070_InsertTranInfo(1, '2024-04-01 00:00:00', NULL, 202404, 0, 1, 'it''s' )} ");
  StRESNINFO r{};
  r.ReasonID = 99, r.TallyKind = 2;
  std::snprintf(r.ReasonName, sizeof r.ReasonName, "A'B");
  std::snprintf(r.ReasonShortName, sizeof r.ReasonShortName, "ab");
  ASSERT_EQ(a.InsertResnInfo(&r, 0), 0) << wmtest::Detail();
  EXPECT_STREQ(a.LastCall(), "{call kqel_sp_D070_InsertResnInfo(99, 'A''B', 'ab', 2, 0 )} ");
}

TEST_F(D070Access, StaffListsFilterAndOrder) {
  ClD070Access a;
  auto ids = [&](StD070FINDDATA f, long sort) {
    long n = 0;
    EXPECT_EQ(a.GetStaffList(&f, sort, &n), 0) << wmtest::Detail();
    std::vector<int32_t> v;
    for (long i = 0; i < n; ++i) {
      StD070LISTDATA row{};
      EXPECT_EQ(a.GetStaffData(&row, i), 0);
      v.push_back(row.ShainID);
    }
    return v;
  };
  using V = std::vector<int32_t>;
  EXPECT_EQ(ids({0, 0, -1, -1, 0, 0}, 0), (V{3, 1, 2}));  // 1-0-0, 1-1-0, 2-0-0
  EXPECT_EQ(ids({0, 0, -1, -1, 0, 0}, 2), (V{1, 2, 3}));
  EXPECT_EQ(ids({0, 0, -1, -1, 0, 0}, 3), (V{2, 3, 1}));  // ｻﾄｳ, ｽｽﾞｷ, ﾔﾏﾀﾞ
  EXPECT_EQ(ids({0, 10, -1, -1, 0, 0}, 2), (V{1, 3}));    // department 1 and its sections
  EXPECT_EQ(ids({0, 11, -1, -1, 0, 0}, 2), (V{1}));
  EXPECT_EQ(ids({0, 0, -1, -1, 1, 0}, 2), (V{1, 2}));  // employed
  EXPECT_EQ(ids({0, 0, -1, -1, 2, 0}, 2), (V{3}));     // retired
  EXPECT_EQ(ids({0, 0, -1, -1, 0, 1}, 2), (V{2, 3}));  // part-time managed
  EXPECT_EQ(ids({0, 0, -1, -1, 0, 2}, 2), (V{1}));
  EXPECT_EQ(ids({0, 0, 2, 2, 0, 0}, 2), (V{2}));
  EXPECT_EQ(ids({2, 0, -1, -1, 0, 0}, 2), (V{}));
  StD070LISTDATA row{};
  long n = 0;
  StD070FINDDATA all{0, 0, -1, -1, 0, 0};
  ASSERT_EQ(a.GetStaffList(&all, 2, &n), 0);
  ASSERT_EQ(a.GetStaffData(&row, 2), 0);
  EXPECT_NE(+row.TaishokuYMD, 0.0);  // the retired employee carries his date
  EXPECT_STREQ(row.BumonName, "営業部");
  EXPECT_STREQ(row.GroupName, "本社");
  EXPECT_EQ(+row.WorkGroupID, 1);
  ASSERT_EQ(a.GetUseGroupID(&all, &n), 0);
  ASSERT_EQ(n, 1);
  long g = 0;
  ASSERT_EQ(a.GetUseGroupData(&g, 0), 0);
  EXPECT_EQ(g, 1);
  ASSERT_EQ(a.GetStaffCount(&all, &n), 0);
  EXPECT_EQ(n, 3);
}

TEST_F(D070Access, SlotsRefuseRowsBeforeOpeningAndAfterRelease) {
  ClD070Access a;
  StD070LISTDATA row{};
  StGCALINFO cal{};
  StSDUTINFO duty{};
  StRESNINFO r{};
  long g = 0, n = 0;
  EXPECT_EQ(a.GetStaffData(&row, 0), -10008);
  EXPECT_EQ(a.GetCalendarData(&cal, 0), -10008);
  EXPECT_EQ(a.GetCalendarData2(&cal, 0), -10008);
  EXPECT_EQ(a.GetDutyData(&duty, 0), -10008);
  EXPECT_EQ(a.GetReasonData(&r, 0), -10008);
  EXPECT_EQ(a.GetUseGroupData(&g, 0), -10008);
  ASSERT_EQ(a.GetCalendarList2(1, 20240401, 20240430, &n), 0);
  EXPECT_EQ(a.GetCalendarData2(nullptr, 0), -10007);
  EXPECT_EQ(a.GetCalendarData2(&cal, 0), 0);
  EXPECT_EQ(a.ReleaseCalendarList2(), 0);
  EXPECT_EQ(a.GetCalendarData2(&cal, 0), -10008);
  ASSERT_EQ(a.GetDutyInfo(1, 20240401, 20240430, &n), 0);
  EXPECT_EQ(n, 0);
  a.ReleaseDutyInfo();
  EXPECT_EQ(a.GetDutyData(&duty, 0), -10008);
  ASSERT_EQ(a.GetReasonList(&n), 0);
  EXPECT_EQ(n, 10);
  ASSERT_EQ(a.GetReasonData(&r, 9), 0);
  EXPECT_EQ(+r.ReasonID, 30);
  // An empty block writes nothing and succeeds.
  EXPECT_EQ(a.UpdateSkinList(nullptr, 0), 0);
  long found = 0, pay = 0, state = 0, id = 0;
  EXPECT_EQ(a.CheckShed(&found, &pay, &state, &id, nullptr), -10007);
  EXPECT_EQ(a.CheckShed(&found, &pay, &state, &id, ""), -10007);
}

TEST_F(D070Access, EmployeeLookupComparesTrimmedNamesWithoutCase) {
  Employee(12, "Tanaka Ichiro");
  Exec("UPDATE SHEDT SET SHEDT_BasepayType = 4, SHEDT_ShugyoType = 2 WHERE SHEDT_ShainID = 12");
  ClD070Access a;
  struct Case {
    long id;
    const char* name;
    long found;
    long idAfter;
  } cases[] = {
      {12, nullptr, 1, 12},          {12, "TANAKA ichiro", 1, 12}, {12, "  Tanaka Ichiro ", 1, 12},
      {12, "Tanaka Jiro", 0, 12},    {0, " tanaka ichiro", 1, 12}, {0, "Nobody", 0, 0},
      {13, "Tanaka Ichiro", 0, 13},
  };
  for (const Case& c : cases) {
    long found = -1, pay = 0, state = 0, id = c.id;
    ASSERT_EQ(a.CheckShed(&found, &pay, &state, &id, c.name), 0) << (c.name ? c.name : "-");
    EXPECT_EQ(found, c.found) << c.id << " " << (c.name ? c.name : "-");
    EXPECT_EQ(id, c.idAfter);
    if (c.found) EXPECT_EQ(pay * 10 + state, 42);
  }
}

TEST_F(D070Access, StampPunchesUpdateAnExistingRow) {
  ClD070Access a;
  StDKKSINFO old{};
  old.ShainID = 1, old.DakokuYMD = 20240402, old.GoTime = Hm(7);
  ASSERT_EQ(acr_->InsertDkksInfo(&old, 1), 0);
  StVARNELDAKOKUINFO days[] = {{20240402, Hm(9), -1, -1, Hm(18)}, {20240403, Hm(8), Hm(12), Hm(13), Hm(17)}};
  ASSERT_EQ(ClDataAcr::BeginTrans(16), 0);
  ASSERT_EQ(a.WriteStampPunches(1, days, 2), 0) << wmtest::Detail();
  ASSERT_EQ(ClDataAcr::CommitTrans(16), 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM DKKST WHERE DKKST_ShainID = 1 AND DKKST_DakokuYMD = 20240402"), 1);
  EXPECT_EQ(Int("SELECT DKKST_GoTime FROM DKKST WHERE DKKST_DakokuYMD = 20240402"), Hm(9));
  EXPECT_EQ(Int("SELECT DKKST_OutTime FROM DKKST WHERE DKKST_DakokuYMD = 20240403"), Hm(12));
}

TEST_F(D070Access, StampDaysAreRecalculatedAndADayWithoutARowStops) {
  // Day rows of 2024-04-01 and 02 and the month's totals exist.
  Day(1, 20240401);
  Day(1, 20240402);
  Total(1, 202404, 20240321, 20240420);
  ClD070Access a;
  ClTimeCalc calc;
  StVARNELDAKOKUINFO days[] = {{20240401, Hm(8), Hm(10), -1, Hm(17)}, {20240402, Hm(8), Hm(10), Hm(11), Hm(19)}};
  ASSERT_EQ(ClDataAcr::BeginTrans(16), 0);
  ASSERT_EQ(a.RecalcStampDays(1, 1, days, 2, &calc), 0) << wmtest::Detail();
  ASSERT_EQ(ClDataAcr::CommitTrans(16), 0);
  StSKININFO d{};
  d.ShainID = 1, d.KinYMD = Ole(20240401);
  ASSERT_EQ(acr_->SearchSkinInfo(&d), 1);
  EXPECT_EQ(+d.GotoTime, Hm(8));
  EXPECT_EQ(+d.DutyOutTime, -1);  // an out without a return leaves both -1
  EXPECT_EQ(+d.OverworkOutTime, -1);
  EXPECT_EQ(+d.WorkTime, Hm(8));  // 8:00-17:00 less the noon break
  d.KinYMD = Ole(20240402);
  ASSERT_EQ(acr_->SearchSkinInfo(&d), 1);
  EXPECT_EQ(+d.DutyOutTime, Hm(1));
  EXPECT_GT(Int("SELECT SKNTT_WorkTime FROM SKNTT WHERE SKNTT_ShainID = 1"), Hm(14));
  // A stamp of 2024-04-05, which has no day row, stops the employee.
  StVARNELDAKOKUINFO bad[] = {{20240401, Hm(9), -1, -1, Hm(17)}, {20240405, Hm(8), -1, -1, Hm(17)}};
  ASSERT_EQ(ClDataAcr::BeginTrans(16), 0);
  EXPECT_EQ(a.RecalcStampDays(1, 1, bad, 2, &calc), -10378);
  ClDataAcr::RollbackTrans(16);
  d.KinYMD = Ole(20240401);
  ASSERT_EQ(acr_->SearchSkinInfo(&d), 1);
  EXPECT_EQ(+d.GotoTime, Hm(8));
}

}  // namespace
