// The business-state manager's session state, ages, pay-day calculation,
// grades and tax offices, and the environment manager's names and the
// session user it gives the operation log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "wm_testenv.h"

namespace {

class ManagersTest : public ::testing::Test {
 protected:
  void SetUp() override { wmtest::PrivateDataRoot("wm-dacrmgr"); }
  void TearDown() override {
    ClEnvMgr::Release();
    ClLogMgr::Release();
    ClGyomuMgr::Release();
    ClMsgMgr::Release();
  }
};

TEST_F(ManagersTest, BusinessStateAndAges) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long latest = 0, first = 0;
  char name[81];
  EXPECT_EQ(g->GetNowYM(&latest, &first), -10102);
  EXPECT_EQ(g->GetCompName(name), -10102);
  g->SetCompany(1, "株式会社テスト");
  g->SetNowYM(202604, 202001);
  EXPECT_EQ(g->GetNowYM(&latest, &first), 0);
  EXPECT_EQ(latest, 202604);
  EXPECT_EQ(first, 202001);
  EXPECT_EQ(g->GetCompName(name), 0);
  EXPECT_STREQ(name, "株式会社テスト");
  g->SetCompany(-1, nullptr);  // closing leaves no period behind
  g->SetCompany(2, "次");
  EXPECT_EQ(g->GetNowYM(&latest, &first), 0);
  EXPECT_EQ(latest, 0);

  struct Case {
    long birth, ref, age;
  } cases[] = {
      {19800401, 20240331, 43}, {19800401, 20240401, 44}, {20000229, 20230228, 22},
      {20000229, 20240229, 24}, {20240101, 20231231, -1}, {20240230, 20250101, -2},
      {0, 20250101, -2},
  };
  for (const Case& c : cases) EXPECT_EQ(ClGyomuMgr::GetAge(c.birth, c.ref, 2), c.age) << c.birth << " " << c.ref;
  EXPECT_GE(ClGyomuMgr::GetAge(19800101, 0, 2), 44);  // today
}

TEST_F(ManagersTest, PayDayCalculation) {
  auto ymd = [](double d) {
    if (d <= 0) return 0L;
    COleDateTime t(d);
    return t.GetYear() * 10000L + t.GetMonth() * 100L + t.GetDay();
  };
  struct Case {
    const char* name;
    long closeDay, payDay, next, year, month;
    long close, pay, closeYM, payYM;
  } cases[] = {
      {"same month", 31, 25, 0, 2024, 5, 20240531, 20240525, 202405, 202405},
      {"a day past the end is the last day", 31, 31, 0, 2024, 2, 20240229, 20240229, 202402, 202402},
      {"99 is the last day", 99, 25, 0, 2023, 2, 20230228, 20230225, 202302, 202302},
      {"pay in the next month", 20, 10, 1, 2024, 5, 20240520, 20240610, 202405, 202406},
      {"pay in January of the next year", 99, 10, 1, 2025, 12, 20251231, 20260110, 202512, 202601},
      {"no valid closing day", 0, 25, 0, 2024, 5, 0, 20240525, -1, 202405},
      {"no valid pay day", 31, 40, 0, 2024, 5, 20240531, 0, 202405, -1},
  };
  for (const Case& c : cases) {
    double cd = -1, pd = -1;
    long cym = 0, pym = 0;
    ClGyomuMgr::GetDayDATE(c.closeDay, c.payDay, c.next, c.year, c.month, &cd, &pd, &cym, &pym);
    EXPECT_EQ(ymd(cd), c.close) << c.name;
    EXPECT_EQ(ymd(pd), +c.pay) << c.name;
    EXPECT_EQ(cym, c.closeYM) << c.name;
    EXPECT_EQ(pym, +c.payYM) << c.name;
  }
  // By pay standard: 1 counts the month as the closing month, 0 as the pay
  // month; with the order check a pay date before its closing date is none.
  struct StdCase {
    const char* name;
    long byClosing, year, month, closeDay, payDay, payMonth, check;
    long close, pay, closeStatus, payStatus, result;
  } stdCases[] = {
      {"by closing, pay next month", 1, 2026, 4, 20, 10, 1, 1, 20260420, 20260510, 202604, 202605, 0},
      {"by pay day, closing the month before", 0, 2026, 4, 20, 10, 1, 1, 20260320, 20260410, 202603, 202604, 0},
      {"by pay day in January: December before", 0, 2026, 1, 99, 5, 1, 1, 20251231, 20260105, 202512, 202601, 0},
      {"pay before closing in one month", 1, 2026, 4, 25, 20, 0, 1, 20260425, 0, 202604, -1, -1},
      {"the same without the order check", 1, 2026, 4, 25, 20, 0, 0, 20260425, 20260420, 202604, 202604, 0},
      {"pay on the closing day", 0, 2026, 2, 99, 99, 0, 1, 20260228, 20260228, 202602, 202602, 0},
      {"no valid closing day", 1, 2026, 4, 32, 25, 0, 1, 0, 20260425, -1, 202604, -1},
  };
  for (const StdCase& c : stdCases) {
    double cd = -1, pd = -1;
    long cs = 0, ps = 0;
    const long r =
        ClGyomuMgr::GetDayDATE(c.byClosing, c.year, c.month, c.closeDay, c.payDay, c.payMonth, &cd, &pd, &cs, &ps,
                               c.check, 0);
    EXPECT_EQ(ymd(cd), c.close) << c.name;
    EXPECT_EQ(ymd(pd), +c.pay) << c.name;
    EXPECT_EQ(cs, c.closeStatus) << c.name;
    EXPECT_EQ(ps, c.payStatus) << c.name;
    EXPECT_EQ(r, c.result) << c.name;
  }
  // A calendar made from the settings holds the same dates month by month.
  StPCNTINFO group{};
  group.GroupId = 3;
  group.CloseDay = 20;
  group.PayDay = 10;
  group.NextMonthPayFlag = 1;
  StPCLDINFO cal{};
  ClGyomuMgr::MakePayCalendar(group, 2025, 45000.0, &cal);
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+cal.GroupId, 3);
  EXPECT_EQ(+cal.CurrentPayYear, 2025);
  EXPECT_EQ(ClGyomuMgr::CalendarPayDay(cal, 1), 20250210);
  EXPECT_EQ(ClGyomuMgr::CalendarPayDay(cal, 12), 20260110);
  EXPECT_EQ(ClGyomuMgr::CalendarPayDay(cal, 13), 0);
  EXPECT_EQ(+cal.WorkDays7, 2500);
  EXPECT_EQ(+cal.WorkTime7, 1200000);
  EXPECT_EQ(+cal.PayDateYM12, 202601);
  EXPECT_EQ(+cal.CloseYM12, 202512);
}

TEST_F(ManagersTest, EnvironmentNames) {
  char buf[64];
  ClEnvMgr::Instance()->GetProductSymbol(buf);
  EXPECT_STREQ(buf, "KVR");
  EXPECT_EQ(ClEnvMgr::Instance()->GetVersion(buf), 0);
  EXPECT_STRNE(buf, "");
  ClEnvMgr::Release();
}

// The operation log names the session's user while the environment manager
// is made, and $USER again once it is released.
TEST_F(ManagersTest, OperationLogNamesTheSessionUser) {
  const char* env = std::getenv("USER");
  const std::string user = env ? env : "";
  ClEnvMgr::Instance()->SetUser("clerk01");
  ClLogMgr* log = ClLogMgr::Instance();
  ASSERT_EQ(log->Init(), 0);
  ASSERT_EQ(log->InsertLogData(8020, 10500, 1, 0, 0), 0);
  ClEnvMgr::Release();
  ASSERT_EQ(log->InsertLogData(120, 10200, 1, 0, 0), 0);
  std::ifstream in(log->LogPath());
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const size_t nl = text.find('\n');
  ASSERT_NE(nl, std::string::npos);
  EXPECT_NE(text.substr(0, nl).find("\tclerk01\t8020\t"), std::string::npos) << text;
  EXPECT_NE(text.substr(nl + 1).find("\t" + user + "\t120\t"), std::string::npos) << text;
}

}  // namespace

// Grades from the published tables: health insurance from April 2016
// (grade 1 58,000 yen below 63,000; grade 2 68,000 from 63,000; grade 50
// 1,390,000 from 1,355,000); pension from October 2016 (31 grades, the last
// 620,000 from 605,000) and from September 2020 (grade 32 650,000 from
// 635,000 added).
TEST(GyomuGrades, GradeOfTheTableInForceOnTheDate) {
  struct Case {
    long kind;
    int64_t pay;
    long date;
    long grade;
    int64_t standard;
  };
  const Case cases[] = {
      {0, 63000, 20240401, 2, 68000},      // a grade's lower bound
      {0, 62999, 20240401, 1, 58000},      // just below it
      {1, 10000, 20240401, 1, 58000},      // below the first grade's range: care on the health table
      {0, 1400000, 20240401, 50, 1390000},  // past the last lower bound
      {2, 640000, 20200831, 31, 620000},   // the day before the 2020 table: its last grade
      {2, 640000, 20200901, 32, 650000},   // the first day of it
      {3, 635000, 20200901, 32, 650000},   // the fund on the pension table
      {2, 93000, 20161001, 2, 98000},
  };
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  for (const Case& c : cases) {
    long grade = -1;
    int64_t standard = -1;
    EXPECT_EQ(g->GetHHG(c.kind, c.pay, c.date, &grade, &standard), 0) << c.kind << " " << c.pay << " " << c.date;
    EXPECT_EQ(grade, c.grade) << c.kind << " " << c.pay << " " << c.date;
    EXPECT_EQ(standard, c.standard) << c.kind << " " << c.pay << " " << c.date;
  }
  long grade = -1;
  int64_t standard = -1;
  EXPECT_LT(g->GetHHG(2, 300000, 20160930, &grade, &standard), 0);  // before every pension table here
  EXPECT_EQ(grade, 0);
  EXPECT_EQ(standard, 0);
  EXPECT_LT(g->GetHHG(4, 300000, 20240401, &grade, &standard), 0);
  EXPECT_LT(g->GetHHG(0, 300000, 20240431, &grade, &standard), 0);  // no such day
}

TEST(GyomuTaxOffices, ListedInTheAgencysOrderWithTheirPrefecture) {
  std::vector<StZEIMUSYODATA> list(1);  // replaced, not appended to
  ASSERT_EQ(ClGyomuMgr::GetZeimusyo(&list), 0);
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(list[0].PrefNo, 13);
  EXPECT_STREQ(list[0].PrefName, "東京都");
  EXPECT_STREQ(list[0].OfficeNo, "01101");
  EXPECT_STREQ(list[0].OfficeName, "麹町");
  EXPECT_STREQ(list[3].OfficeName, "京橋");
  // One prefecture's offices follow each other; every field is filled.
  std::vector<int32_t> seen;
  for (const StZEIMUSYODATA& d : list) {
    if (seen.empty() || seen.back() != d.PrefNo) {
      EXPECT_EQ(std::find(seen.begin(), seen.end(), d.PrefNo), seen.end()) << d.PrefNo;
      seen.push_back(d.PrefNo);
    }
    EXPECT_GT(std::strlen(d.OfficeNo), 0u);
    EXPECT_GT(std::strlen(d.OfficeName), 0u);
  }
  EXPECT_EQ(ClGyomuMgr::GetZeimusyo(nullptr), -10007);
}
