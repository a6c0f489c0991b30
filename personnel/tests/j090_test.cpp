// The employee analysis tables on a small company: the call texts and the
// catalogue, the procedures' filters and orders, and each table's figures
// against sums worked out by hand (departments large, middle, two small
// and none; two years; two bonus rounds).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "_CLoginMgr.h"
#include "com/textconv.h"
#include "j090/ClJ090Access.h"
#include "j090/ClJ090Proc.h"
#include "j090/J090Layouts.h"
#include "FormEng.h"
#include "wm_formpdf.h"
#include "wm_testcompany.h"
#include "wm_testdbs.h"

namespace {

std::string J090U8(const std::string& cp932) { return wpcom::Cp932ToUtf8(cp932); }
// Literals here are CP932 as the records: compared as bytes.
std::string J090S(const char* s) { return s; }

TEST(J090Names, CatalogueTagCodesAndTexts) {
  const char* ids[18] = {"J090", "J091", "J092", "J093", "J094", "J095", "J096", "J097", "J098",
                         "J099", "J09A", "J09B", "J09C", "J09D", "J09E", "J09F", "J09G", "J09H"};
  for (int i = 0; i < 18; ++i) EXPECT_STREQ(J090PrintId(i / 6, i / 3 % 2, i % 3), ids[i]) << i;
  EXPECT_STREQ(J090PrintId(3, 0, 0), "");
  EXPECT_EQ(ClJ090Access::TagCode(1, 1), 4);
  EXPECT_EQ(ClJ090Access::TagCode(1, 0), 1);
  EXPECT_EQ(ClJ090Access::TagCode(0, 1), 2);
  EXPECT_EQ(ClJ090Access::TagCode(0, 0), 0);
  EXPECT_EQ(ClJ090Access::TagCode(2, 1), 0);
  struct T {
    uint32_t v;
    const char* text;
  };
  for (const T& t : {T{6000000, "1,000:00"}, T{600000000, "*********"}, T{9000, "1:30"}, T{0, "0:00"}}) {
    char b[32];
    ClJ090Proc::TimeText(b, t.v);
    EXPECT_STREQ(b, t.text) << t.v;
  }
  char b[32];
  ClJ090Proc::ConvTimeText(b, 5, 60);
  EXPECT_STREQ(b, "*********");
  ClJ090Proc::ConvAmountText(b, CY{.int64 = 1234567LL * 10000});
  EXPECT_STREQ(b, "1,234,567");
  EXPECT_EQ(J090S(ClJ090Proc::GetFusenText(4)), "付箋1：オン／付箋2：オン");
  EXPECT_EQ(J090S(ClJ090Proc::GetFusenText(0)), "付箋1：オフ／付箋2：オフ");
  EXPECT_STREQ(ClJ090Proc::GetFusenText(3), "");
}

class J090Data : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    CoreInitDefinitions(conn_[1]);
    ClGyomuMgr::Instance()->SetGengou(1);  // western dates
    // Large 営業本部 (10) > middle 営業部 (11) > small 一課 (12), 二課 (13);
    // large 管理本部 (20) without anyone.
    Dept(10, 1, 0, 0, "営業本部");
    Dept(11, 1, 1, 0, "営業部");
    Dept(13, 1, 1, 2, "二課");
    Dept(12, 1, 1, 1, "一課");
    Dept(20, 2, 0, 0, "管理本部");
    // Inserted out of code order: the procedures order them.
    Emp(6, "退職六郎", 13, 3, 0, "2023-03-31");
    Emp(1, "本部一郎", 10, 1, 0);
    Emp(3, "一課三郎", 12, 3, 4);
    Emp(2, "営業次郎", 11, 2, 1);
    Emp(5, "無所属五郎", 0, 0, 2);
    Emp(4, "二課四郎", 13, 0, 0);
    wmtest::InsertRow(conn_[0], "KRYST", {{"UserId", "'clerk'"}, {"CurrentKaisyaNo", "1"}});
    wmtest::InsertRow(conn_[0], "KDBKT", {{"CompanyId", "1"}, {"Text1", "'test'"}});
    _CLoginMgr::Instance()->SetCurrentUser("clerk");
  }
  void Dept(int id, int dai, int chu, int sho, const char* name) {
    wmtest::InsertRow(conn_[1], "BUMNT",
                      {{"DaiIchiCode", std::to_string(dai)}, {"ChuIchiCode", std::to_string(chu)},
                       {"ShoIchiCode", std::to_string(sho)}, {"DeptCode", std::to_string(id)},
                       {"DeptName", std::string("'") + name + "'"}});
  }
  void Emp(int code, const char* name, int dept, int post, int fusen, const char* retire = nullptr) {
    wmtest::InsertRow(conn_[1], "SHEDT",
                      {{"ShainID", std::to_string(code)}, {"Name", std::string("'") + name + "'"},
                       {"BumonID", std::to_string(dept)}, {"Status", std::to_string(post)},
                       {"Fusen", std::to_string(fusen)},
                       {"TaishokuYMD", retire ? std::string("'") + retire + " 00:00:00'" : "NULL"}});
  }
  // Pay of a month (yen) with its overtime pay and overtime minutes.
  void Pay(int code, int ym, long long pay, long long over = 0, int minutes = 0) {
    wmtest::InsertRow(conn_[1], "PHEDT",
                      {{"ShainID", std::to_string(code)}, {"PayYM", std::to_string(ym)},
                       {"ShikyuKinTotal", std::to_string(pay)}, {"OverworkTotal", std::to_string(over)},
                       {"OverworkTime", std::to_string(minutes * 100)}});
  }
  void Bonus(int code, int yearRound, long long amount) {
    wmtest::InsertRow(conn_[1], "BHEDT",
                      {{"ShainID", std::to_string(code)}, {"ShoriYearCount", std::to_string(yearRound)},
                       {"ShikyuKinTotal", std::to_string(amount)}});
  }
  void Calendar(int year, const char* d1, const char* d2) {
    wmtest::InsertRow(conn_[1], "BCLDT",
                      {{"ShoriYear", std::to_string(year)}, {"BonusDate1", std::string("'") + d1 + " 00:00:00'"},
                       {"BonusDate2", std::string("'") + d2 + " 00:00:00'"}});
  }
  void Attendance(int code, int ym, int overMinutes, int nightMinutes) {
    wmtest::InsertRow(conn_[1], "SKNTT",
                      {{"ShainID", std::to_string(code)}, {"KinYM", std::to_string(ym)},
                       {"OverworkTime", std::to_string(overMinutes * 100)},
                       {"NightOverworkTime", std::to_string(nightMinutes * 100)}});
  }
  // An annual-income entry: year, monthly amounts and bonus (amount, date).
  void Income(int code, int order, int year, const std::vector<std::pair<int, long long>>& months,
              const std::vector<std::pair<long long, const char*>>& bonuses) {
    auto row = [&](int item, const std::string& amount, const std::string& date) {
      wmtest::InsertRow(conn_[1], "SSIMT",
                        {{"ShainID", std::to_string(code)}, {"HistoryID", "1080"},
                         {"SubID", std::to_string(item % 1000)}, {"DiscreteNo", std::to_string(item)},
                         {"DispOrder", std::to_string(order)}, {"AmountValue1", amount}, {"DateValue1", date}});
    };
    row(1080010, "0", "'" + std::to_string(year) + "-04-01 00:00:00'");
    for (auto [m, a] : months) row(1080025 + 10 * (m - 1), std::to_string(a), "NULL");
    for (size_t k = 0; k < bonuses.size(); ++k) {
      row(1080145 + 10 * static_cast<int>(k), std::to_string(bonuses[k].first), "NULL");
      row(1080140 + 10 * static_cast<int>(k), "0", std::string("'") + bonuses[k].second + " 00:00:00'");
    }
  }
  static StJ090COND Cond(int order, int unit, int info, int source, int from, int to) {
    StJ090COND c{};
    c.order = order, c.unit = unit, c.info = info, c.source = source;
    c.periodFrom = from, c.periodTo = to;
    return c;
  }
  // One whole run as the window makes it.
  long Run(ClJ090Proc& p, const StJ090COND& c, long* n) {
    long count = 0;
    if (long r = p.ReadData(c, &count); r < 0) return r;
    p.Sum(c);
    if (long r = p.MakeColumnTitle(c, 1, n); r < 0) return r;
    if (long r = p.MakeGrandTotal(*n); r < 0) return r;
    if (c.order == 1) return p.MakeBumonTotal(*n);
    if (c.order == 2) return p.MakeYakuTotal(*n);
    return 0;
  }
  static long long Yen(const CY& v) { return v.int64 / 10000; }
  std::vector<StJ090ROW> Rows(ClJ090Proc& p, const StJ090COND& c, long n, int print = 0) {
    std::vector<StJ090ROW> rows(static_cast<size_t>(p.GetRowCount(c.order)));
    EXPECT_EQ(p.GetRows(rows.data(), 0, static_cast<long>(rows.size()), n, c, print), 0);
    return rows;
  }
  static std::vector<std::string> Titles(const ClJ090Proc& p, long n, bool longSet = false) {
    std::vector<std::string> t;
    for (long i = 0; i < n; ++i) t.push_back(J090S(longSet ? p.GetColumnTitleLong(i) : p.GetColumnTitle(i)));
    return t;
  }
};

TEST_F(J090Data, CallTextsAndProcedureFilters) {
  ClJ090Access a;
  long n = -1;
  ASSERT_EQ(a.ReadBumnInfo(0, 5, 0, &n), 0);
  EXPECT_STREQ(a.LastCall(), "{call kqel_sp_J090_ReadBumnInfoChu(0, 5)}");
  EXPECT_EQ(n, 0);
  StJ090INCOME in{};
  a.GetSsimtInfo(7, 2, &in);
  EXPECT_STREQ(a.LastCall(),
               "{call kqel_sp_J090_Income(7,2,1080025,1080035,1080045,1080055,1080065,1080075,1080085,1080095,"
               "1080105,1080115,1080125,1080135,1080145,1080155,1080165,1080175,1080185,1080140,1080150,1080160,"
               "1080170,1080180)}");
  EXPECT_EQ(a.ReadBumnInfo(1, 0, 0, nullptr), -10007);
  // Departments large -> middle -> small.
  struct Dc {
    long dai, chu, sho;
    std::vector<int> ids;
  };
  for (const Dc& d : {Dc{0, 0, 0, {10, 11, 12, 13, 20}}, Dc{1, 0, 0, {10, 11, 12, 13}}, Dc{1, 1, 0, {11, 12, 13}},
                      Dc{1, 1, 2, {13}}}) {
    ASSERT_EQ(a.ReadBumnInfo(d.dai, d.chu, d.sho, &n), 0);
    std::vector<int> got;
    for (long i = 0; i < n; ++i) {
      StBUMNINFO b{};
      ASSERT_EQ(a.GetBumnData(i, &b), 0);
      got.push_back(b.DeptCode);
    }
    EXPECT_EQ(got, d.ids) << a.LastCall();
  }
  // Employees: department codes, post, status and the sticky-note code.
  struct Sc {
    long dai, chu, sho, post, status;
    int t1, t2;
    std::vector<int> codes;
  };
  const Sc cases[] = {{0, 0, 0, 0, 0, 0, 0, {1, 2, 3, 4, 5, 6}}, {1, 1, 0, 0, 0, 0, 0, {2, 3, 4, 6}},
                      {1, 1, 1, 0, 0, 0, 0, {3}},                {0, 0, 0, 3, 0, 0, 0, {3, 6}},
                      {0, 0, 0, 0, 1, 0, 0, {1, 2, 3, 4, 5}},    {0, 0, 0, 0, 2, 0, 0, {6}},
                      {0, 0, 0, 0, 0, 1, 0, {2, 3}},             {0, 0, 0, 0, 0, 0, 1, {3, 5}},
                      {0, 0, 0, 0, 0, 1, 1, {3}}};
  for (const Sc& s : cases) {
    ASSERT_EQ(a.ReadShainInfo(99, s.dai, s.chu, s.sho, s.post, s.status, s.t1, s.t2, &n), 0);
    std::vector<int> got;
    for (long i = 0; i < n; ++i) {
      StSHEDINFO e{};
      ASSERT_EQ(a.GetShainData(static_cast<unsigned long>(i), &e), 0);
      got.push_back(e.ShainID);
    }
    EXPECT_EQ(got, s.codes) << a.LastCall();
  }
  // Positions of item 1014, one position by its sub id.
  ASSERT_EQ(a.ReadImdtInfo(1014, 0, &n), 0);
  EXPECT_GE(n, 4);
  StIMDTINFO d{};
  ASSERT_EQ(a.GetImdtInfo(1014, 2, &d), 0);
  EXPECT_EQ(J090S(d.DetailName), "部長");
  // The user and company rows of the management database.
  StKRYSINFO u{};
  ASSERT_EQ(a.GetKRYST(&u), 0);
  EXPECT_EQ(+u.CurrentKaisyaNo, 1);
  StKDBKINFO k{};
  ASSERT_EQ(a.GetKDBKT(1, &k), 0);
  EXPECT_STREQ(k.Text1, "test");
  // Source ranges are inclusive and ordered by employee, then period.
  Pay(2, 202401, 1), Pay(1, 202312, 1), Pay(1, 202301, 1), Pay(1, 202212, 1), Pay(1, 202402, 1);
  ASSERT_EQ(a.ReadPhedInfo(202301, 202401, &n), 0);
  std::vector<std::pair<int, int>> got;
  for (long i = 0; i < n; ++i) {
    StPHEDINFO p{};
    ASSERT_EQ(a.GetPhedData(i, &p), 0);
    got.emplace_back(+p.ShainID, +p.PayYM);
  }
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 202301}, {1, 202312}, {2, 202401}}));
}

TEST_F(J090Data, YearlyPayAndBonusByEmployee) {
  Calendar(2023, "2023-07-10", "2023-12-10");
  Calendar(2024, "2024-07-10", "2024-12-10");
  // Employee 1: pay in both years, one row before and one after the period.
  Pay(1, 202212, 999), Pay(1, 202301, 300000), Pay(1, 202412, 310000), Pay(1, 202306, 300000), Pay(1, 202501, 999);
  Pay(2, 202401, 250000);
  // Round 2 of 2022 lies outside; the in-period rounds after it still count.
  Bonus(1, 202202, 7777), Bonus(1, 202301, 500000), Bonus(1, 202402, 600000), Bonus(2, 202302, 400000);
  ClJ090Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  StJ090COND c = Cond(0, 0, 0, 1, 202301, 202412);
  ASSERT_EQ(Run(p, c, &n), 0) << J090U8(ClMsgMgr::Instance()->GetDtlMsg());
  ASSERT_EQ(n, 7);
  EXPECT_EQ(Titles(p, n), (std::vector<std::string>{"  2023年給与  ", "  2023年賞与  ", "  2023年合計  ", "  2024年給与  ",
                                                     "  2024年賞与  ", "  2024年合計  ", "     合計     "}));
  std::vector<StJ090ROW> rows = Rows(p, c, n);
  ASSERT_EQ(rows.size(), 6u);
  auto yen = [&](const StJ090ROW& r) {
    std::vector<long long> v;
    for (long i = 0; i < n; ++i) v.push_back(Yen(r.amount[i]));
    return v;
  };
  EXPECT_STREQ(rows[0].code, "000001");
  EXPECT_EQ(yen(rows[0]), (std::vector<long long>{600000, 500000, 1100000, 310000, 600000, 910000, 2010000}));
  EXPECT_EQ(yen(rows[1]), (std::vector<long long>{0, 400000, 400000, 250000, 0, 250000, 650000}));
  EXPECT_EQ(Yen(p.GetGrandTotal()[6].amount), 2660000);
  EXPECT_EQ(Yen(p.GetGrandTotal()[2].amount), 1500000);
  EXPECT_EQ(p.GetShainCount(0), 6);
  EXPECT_NE(rows[5].retire, 0);  // 000006 retired
  char t[32];
  p.GetTotalAmountText(t, 6);
  EXPECT_STREQ(t, "2,660,000");
}

TEST_F(J090Data, MonthlyPayWithBonusColumnsAndHistorySource) {
  Calendar(2023, "2023-07-10", "2023-12-10");
  Calendar(2024, "2024-07-10", "2024-12-10");
  for (int ym : {202310, 202311, 202312, 202401, 202409}) Pay(1, ym, ym % 100 * 1000);
  Pay(1, 202410, 5);  // after the period
  Bonus(1, 202302, 500000), Bonus(2, 202401, 300000);
  ClJ090Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  StJ090COND c = Cond(0, 1, 0, 1, 202310, 202409);
  ASSERT_EQ(Run(p, c, &n), 0) << J090U8(ClMsgMgr::Instance()->GetDtlMsg());
  // Twelve months, the two rounds that carry money, the total.
  ASSERT_EQ(n, 15);
  EXPECT_EQ(p.GetBonusColumnCount(), 2);
  std::vector<std::string> t = Titles(p, n);
  EXPECT_EQ(t[0], "    2023年10月    ");
  EXPECT_EQ(t[3], "    2024年 1月    ");
  EXPECT_EQ(t[11], "    2024年 9月    ");
  EXPECT_EQ(t[12], "    2023年 2回    ");
  EXPECT_EQ(t[13], "    2024年 1回    ");
  std::vector<StJ090ROW> rows = Rows(p, c, n);
  std::vector<long long> v;
  for (long i = 0; i < n; ++i) v.push_back(Yen(rows[0].amount[i]));
  EXPECT_EQ(v, (std::vector<long long>{10000, 11000, 12000, 1000, 0, 0, 0, 0, 0, 0, 0, 9000, 500000, 0, 543000}));
  EXPECT_EQ(Yen(rows[1].amount[13]), 300000);
  EXPECT_EQ(Yen(p.GetGrandTotal()[14].amount), 843000);

  // The same period from the personnel history: the entry's own bonus dates
  // place the bonuses; a second entry of the same year is not read.
  Income(3, 1, 2023, {{10, 100}, {12, 120}, {9, 999}}, {{5000, "2023-12-05"}});
  Income(3, 2, 2023, {{10, 777}}, {});
  Income(3, 3, 2024, {{1, 10}, {9, 90}, {10, 888}}, {{0, "2024-06-30"}, {7000, "2024-07-05"}});
  StJ090COND h = Cond(0, 1, 0, 0, 202310, 202409);
  ASSERT_EQ(Run(p, h, &n), 0) << J090U8(ClMsgMgr::Instance()->GetDtlMsg());
  rows = Rows(p, h, n);
  // Bonus slots: round 1 of 2023 and round 2 of 2024.
  ASSERT_EQ(p.GetBonusColumnCount(), 2);
  v.clear();
  for (long i = 0; i < n; ++i) v.push_back(Yen(rows[2].amount[i]));
  EXPECT_EQ(v, (std::vector<long long>{100, 0, 120, 10, 0, 0, 0, 0, 0, 0, 0, 90, 5000, 7000, 12320}));
}

TEST_F(J090Data, OvertimeHoursAndPayBySource) {
  Pay(1, 202305, 0, 12000, 90), Pay(1, 202401, 0, 8000, 30), Pay(2, 202401, 0, 0, 61);
  Attendance(1, 202305, 60, 15), Attendance(1, 202306, 30, 0), Attendance(4, 202412, 600, 0);
  ClJ090Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  StJ090COND c = Cond(0, 0, 1, 1, 202301, 202412);
  ASSERT_EQ(Run(p, c, &n), 0);
  ASSERT_EQ(n, 3);
  std::vector<StJ090ROW> rows = Rows(p, c, n);
  EXPECT_EQ(rows[0].hours[0], 9000u);
  EXPECT_EQ(rows[0].hours[1], 3000u);
  EXPECT_EQ(rows[0].hours[2], 12000u);
  char t[32];
  p.GetTotalTimeText(t, 2);
  EXPECT_STREQ(t, "3:01");  // 120 + 61 minutes
  c = Cond(0, 1, 2, 1, 202305, 202404);
  ASSERT_EQ(Run(p, c, &n), 0);
  ASSERT_EQ(n, 13);
  rows = Rows(p, c, n);
  EXPECT_EQ(Yen(rows[0].amount[0]), 12000);
  EXPECT_EQ(Yen(rows[0].amount[8]), 8000);
  EXPECT_EQ(Yen(rows[0].amount[12]), 20000);
  c = Cond(0, 1, 1, 0, 202305, 202404);
  ASSERT_EQ(Run(p, c, &n), 0);
  rows = Rows(p, c, n);
  EXPECT_EQ(rows[0].hours[0], 7500u);
  EXPECT_EQ(rows[0].hours[1], 3000u);
  EXPECT_EQ(rows[0].hours[12], 10500u);
  EXPECT_EQ(rows[3].hours[12], 0u);  // 2024/12 lies outside
}

TEST_F(J090Data, DepartmentRowsKindsTotalsAndPrintCounts) {
  for (int code = 1; code <= 6; ++code) Pay(code, 202304, 0, code * 1000);
  ClJ090Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  StJ090COND c = Cond(1, 0, 2, 1, 202301, 202312);
  ASSERT_EQ(Run(p, c, &n), 0);
  ASSERT_EQ(n, 2);
  // 管理本部 has nobody and leaves; 所属なし comes first.
  EXPECT_EQ(p.GetBumonCount(), 5);
  std::vector<StJ090ROW> rows = Rows(p, c, n);
  struct R {
    int kind;
    const char* code;
    const char* dept;
    long long yen;
    int people;
  };
  const R want[] = {{4, "＜大部門＞", "所属なし", 5000, 1},
                    {11, "000005", "", 5000, 0},
                    {1, "＜大部門＞", "営業本部", 1000 + 2000 + 3000 + 4000 + 6000, 5},
                    {5, "大直属計", "  営業本部", 1000, 1},
                    {7, "000001", "", 1000, 0},
                    {2, "＜中部門＞", "  営業部", 15000, 4},
                    {6, "中直属計", "    営業部", 2000, 1},
                    {8, "000002", "", 2000, 0},
                    {3, "＜小部門＞", "    一課", 3000, 1},
                    {10, "000003", "", 3000, 0},
                    {3, "＜小部門＞", "    二課", 10000, 2},
                    {10, "000004", "", 4000, 0},
                    {10, "000006", "", 6000, 0}};
  ASSERT_EQ(rows.size(), std::size(want));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(+rows[i].kind, +want[i].kind) << i;
    EXPECT_EQ(J090S(rows[i].code), +want[i].code) << i;
    if (*want[i].dept) {
      EXPECT_EQ(J090S(rows[i].bumonText), want[i].dept) << i;
    }
    EXPECT_EQ(Yen(rows[i].amount[0]), want[i].yen) << i;
    EXPECT_EQ(Yen(rows[i].amount[1]), want[i].yen) << i;
    EXPECT_EQ(rows[i].people, want[i].people) << i;
  }
  EXPECT_EQ(p.GetShainCount(1), 6);
  long node = 7;
  EXPECT_EQ(p.FindBumonEntry(99, &node), 5);  // the last entry looked at
  EXPECT_EQ(node, -1);

  // Only 000003 chosen: large, middle and small heading and the employee.
  std::vector<uint8_t> flags(6, 0);
  flags[2] = 1;
  StJ090PRNSEL sel;
  sel.kind = 2, sel.count = 6, sel.selected = 1, sel.rows = static_cast<int32_t>(rows.size()), sel.flags = flags.data();
  EXPECT_EQ(p.GetSelRowCount(&sel, 1), 4);
  ASSERT_EQ(p.MakeBumonSelTotal(&sel, n), 0);
  std::vector<StJ090ROW> prn = Rows(p, c, n, 1);
  EXPECT_EQ(J090S(prn[2].code), "大部門");
  EXPECT_EQ(Yen(prn[2].amount[0]), 3000);
  EXPECT_EQ(prn[2].people, 1);
  EXPECT_STREQ(prn[3].code, "");  // subtotal rows have no print label
  EXPECT_EQ(p.CalcMaxPage(c, 37), 1);
  EXPECT_EQ(p.CalcMaxPage(c, 38), 2);
  StJ090COND m = Cond(1, 1, 0, 1, 202301, 202312);
  EXPECT_EQ(p.CalcMaxPage(m, 19), 2);

  // A middle department without small departments is a single node: its
  // total row and employees, no direct subtotal.
  StJ090COND mid = c;
  mid.bumnCode = 12;  // the small department alone
  ASSERT_EQ(Run(p, mid, &n), 0);
  rows = Rows(p, mid, n);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(+rows[0].kind, 3);
  EXPECT_EQ(+rows[1].kind, 10);
  char name[41];
  p.GetBumonCondName(name);
  EXPECT_EQ(J090S(name), "一課");
}

TEST_F(J090Data, SingleMiddleDepartmentAndPositionOrder) {
  Dept(30, 3, 0, 0, "製造本部");
  Dept(31, 3, 1, 0, "製造部");
  Emp(7, "製造七郎", 31, 2, 0);
  Emp(8, "製造八郎", 31, 0, 0);
  for (int code = 1; code <= 8; ++code) Pay(code, 202304, 0, code * 1000);
  ClJ090Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  StJ090COND c = Cond(1, 0, 2, 1, 202301, 202312);
  c.bumnCode = 30;
  ASSERT_EQ(Run(p, c, &n), 0);
  std::vector<StJ090ROW> rows = Rows(p, c, n);
  // 製造本部 holds only 製造部: large total, middle total (single), employees.
  std::vector<int> kinds;
  for (const StJ090ROW& r : rows) kinds.push_back(r.kind);
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 13, 13}));
  EXPECT_EQ(Yen(rows[1].amount[0]), 15000);
  EXPECT_EQ(rows[1].people, 2);

  StJ090COND y = Cond(2, 0, 2, 1, 202301, 202312);
  ASSERT_EQ(Run(p, y, &n), 0);
  rows = Rows(p, y, n);
  // 指定なし (4, 5, 8), 社長 (1), 部長 (2, 7), 課長 (3, 6).
  std::vector<std::pair<int, std::string>> got;
  for (const StJ090ROW& r : rows)
    got.emplace_back(r.kind, r.kind >= 20 ? std::string(r.code) : J090S(r.postText));
  const std::vector<std::pair<int, std::string>> want = {
      {19, "指定なし"}, {21, "000004"}, {21, "000005"}, {21, "000008"}, {18, "社長"}, {20, "000001"},
      {18, "部長"},     {20, "000002"}, {20, "000007"}, {18, "課長"},   {20, "000003"}, {20, "000006"}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(Yen(rows[0].amount[0]), 17000);
  std::vector<uint8_t> flags(8, 0);
  flags[1] = flags[5] = 1;  // 000002 and 000006 (block order 1..8)
  StJ090PRNSEL sel;
  sel.count = 8, sel.flags = flags.data();
  EXPECT_EQ(p.GetSelRowCount(&sel, 2), 4);
  EXPECT_EQ(p.GetSelRowCount(&sel, 0), 2);
}

// A whole selection of the run's employees, as the window makes it.
struct J090Sel {
  std::vector<StJ090PRNSHAIN> list;
  std::vector<uint8_t> flags;
  StJ090PRNSEL sel;
  J090Sel(ClJ090Proc& p, long order) {
    const long n = p.GetShainCount(order);
    list.resize(static_cast<size_t>(n));
    flags.assign(static_cast<size_t>(n), 1);
    p.GetShainList(list.data(), 0, n);
    sel.count = sel.selected = static_cast<int32_t>(n);
    sel.list = list.data();
    sel.flags = flags.data();
    sel.rows = static_cast<int32_t>(p.GetRowCount(order));
  }
};

std::vector<char*> J090Titles(ClJ090Proc& p, long order, long n, std::vector<std::string>* keep) {
  const long fixed = order == 0 ? 3 : 4;
  keep->assign(static_cast<size_t>(fixed), "x");
  for (long i = 0; i < n; ++i) keep->push_back(p.GetColumnTitleLong(i));
  std::vector<char*> t;
  for (std::string& s : *keep) t.push_back(s.data());
  return t;
}

wmtest::FormPage J090Page(const ClJ090Proc& p) {
  wmtest::FormPage m;
  for (const auto& kv : p.LastPage()) m[kv.first] = kv.second;
  return m;
}

void J090ExpectNamesIn(const ClJ090Proc& p, const char* form) {
  std::vector<std::string> names;
  std::string err;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile(form), &names, &err)) << err;
  std::set<std::string> have(names.begin(), names.end());
  for (const auto& kv : p.LastPage()) EXPECT_TRUE(have.count(kv.first)) << form << " lacks " << kv.first;
}

TEST_F(J090Data, PagesOfBothFormsCarryTheTotalAndEveryNameExists) {
  // 38 employees by employee: page 1 full, page 2 the total alone.
  for (int code = 11; code <= 42; ++code) Emp(code, "社員", 0, 0, 0);  // with 1-6: 38
  for (int code = 1; code <= 42; ++code) Pay(code, 202305, 0, 1000, 60);
  ClJ090Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  StJ090COND c = Cond(0, 0, 1, 1, 202301, 202412);
  ASSERT_EQ(Run(p, c, &n), 0);
  ASSERT_EQ(p.GetShainCount(0), 38);
  J090Sel s(p, 0);
  EXPECT_EQ(p.CalcMaxPage(c, p.GetSelRowCount(&s.sel, 0)), 2);
  std::vector<std::string> keep;
  std::vector<char*> titles = J090Titles(p, 0, n, &keep);
  const std::string texts[5] = {"社員別年別残業時間推移表", "給与・賞与情報", "2023年～2024年", "全社", "指定なし"};
  p.SetPrnFormData(1, &s.sel, "テスト株式会社", 1, n, c, titles.data(), texts, 0);
  wmtest::FormPage one = J090Page(p);
  J090ExpectNamesIn(p, "J090S");
  EXPECT_EQ(one["I3801"], "000042");
  EXPECT_EQ(one["D0101"], "1:00");
  EXPECT_EQ(one["D0102"], "");    // 2024: nothing
  EXPECT_EQ(one["D0113"], "1:00");
  EXPECT_EQ(one["D0103"], "");    // the columns the tally does not fill
  EXPECT_EQ(one["H0101"], "2023年");
  EXPECT_EQ(one["I3802"], "社員");  // line 38 is an employee: no total here
  p.SetPrnFormData(2, &s.sel, "テスト株式会社", 1, n, c, titles.data(), texts, 0);
  wmtest::FormPage two = J090Page(p);
  EXPECT_EQ(two["I3802"], "総計");
  EXPECT_EQ(two["I3803"], "     38人");
  EXPECT_EQ(two["D3801"], "38:00");
  EXPECT_EQ(two["D3802"], "0:00");  // a zero total still prints
  EXPECT_EQ(two["D3813"], "38:00");
  EXPECT_EQ(two.count("I0101"), 0u);
  std::vector<std::pair<std::string, wmtest::FormPage>> pdf = {{wmtest::FormFile("J090S"), one},
                                                               {wmtest::FormFile("J090S"), two}};

  // By department, one chosen employee of 一課: the heading chain above it.
  StJ090COND d = Cond(1, 0, 2, 1, 202301, 202412);
  ASSERT_EQ(Run(p, d, &n), 0);
  J090Sel ds(p, 1);
  std::fill(ds.flags.begin(), ds.flags.end(), 0);
  for (size_t i = 0; i < ds.list.size(); ++i)
    if (ds.list[i].code == 3) ds.flags[i] = 1;
  ds.sel.selected = 1;
  ASSERT_EQ(p.MakeBumonSelTotal(&ds.sel, n), 0);
  titles = J090Titles(p, 1, n, &keep);
  p.SetPrnFormData(1, &ds.sel, "テスト株式会社", 1, n, d, titles.data(), texts, 0);
  wmtest::FormPage g = J090Page(p);
  EXPECT_EQ(g["I0101"], "大部門");
  EXPECT_EQ(g["I0102"], "営業本部");
  EXPECT_EQ(g["I0201"], "中部門");
  EXPECT_EQ(g["I0301"], "小部門");
  EXPECT_EQ(g["I0302"], "    一課");
  EXPECT_EQ(g["I0303"], "      1人");
  EXPECT_EQ(g["I0401"], "000003");
  EXPECT_EQ(g["I0402"], "　　一課三郎");
  EXPECT_EQ(g["D0101"], "1,000");
  EXPECT_EQ(g["I3803"], "      1人");
  EXPECT_EQ(g["D3813"], "1,000");
  pdf.push_back({wmtest::FormFile("J090S"), g});

  // Monthly pay and bonus on the two-line form.
  Calendar(2023, "2023-07-10", "2023-12-10");
  Pay(1, 202306, 300000), Bonus(1, 202301, 500000);
  StJ090COND w = Cond(0, 1, 0, 1, 202301, 202312);
  ASSERT_EQ(Run(p, w, &n), 0);
  J090Sel ws(p, 0);
  titles = J090Titles(p, 0, n, &keep);
  EXPECT_EQ(p.CalcMaxPage(w, p.GetSelRowCount(&ws.sel, 0)), 3);  // 38 rows of two lines
  p.SetPrnFormData2(1, &ws.sel, "テスト株式会社", 1, n, w, titles.data(), texts, 0);
  wmtest::FormPage m = J090Page(p);
  J090ExpectNamesIn(p, "J090W");
  EXPECT_EQ(m["I0101"], "000001");
  EXPECT_EQ(m["D0106"], "300,000");
  EXPECT_EQ(m["D0113"], "300,000");
  EXPECT_EQ(m["D0201"], "500,000");
  EXPECT_EQ(m["D0213"], "500,000");
  EXPECT_EQ(m["H0201"], "2023年 1回");
  pdf.push_back({wmtest::FormFile("J090W"), m});
  for (auto& [form, page] : pdf) page["Page"] = "1頁", page["Date"] = "2026/12/17";
  const std::string file = (root_ / "j090.pdf").string();
  ASSERT_TRUE(wmtest::WriteFormPdf(file, pdf));
  const std::string text = wmtest::PdfText(file);
  for (const char* t : {"000042", "38:00", "大部門", "一課三郎", "300,000", "500,000"})
    EXPECT_NE(text.find(J090U8(t)), std::string::npos) << J090U8(t) << "\n" << text;
  if (const char* k = getenv("WM_KEEP_PDF"))
    std::filesystem::copy_file(file, k, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(J090Data, TextRecordsOfAnEmployeeAndAGroupedTable) {
  Pay(1, 202305, 0, 0, 90), Pay(3, 202305, 0, 0, 30);
  ClJ090Proc p;
  ASSERT_EQ(p.Init(), 0);
  long n = 0;
  StJ090COND c = Cond(0, 0, 1, 1, 202301, 202312);
  ASSERT_EQ(Run(p, c, &n), 0);
  const std::string texts[5] = {"分析表名：社員別", "情報取得元：給与・賞与情報", "集計期間：2023年～2023年",
                                "部門：全社", "役職：指定なし"};
  std::vector<std::string> keep;
  auto write = [&](const StJ090COND& cond, long timeMode) {
    const bool group = cond.order != 0;
    const long cols = (group ? 4 : 3) + n;
    TJ090Layout head("TJ090OH", 5), title(group ? "TJ092OH" : "TJ091OH", cols), data(group ? "TJ092OB" : "TJ091OB", cols);
    std::vector<char*> t = J090Titles(p, cond.order, n, &keep);
    const std::string file = (root_ / "j090.txt").string();
    const long r = group ? p.OutTextGroup(&head, &title, &data, 0, file.c_str(), p.GetRowCount(cond.order), n, cond,
                                          t.data(), texts, timeMode)
                         : p.OutTextShain(&head, &title, &data, 0, file.c_str(), p.GetRowCount(cond.order), n, cond,
                                          t.data(), texts, timeMode);
    EXPECT_EQ(r, 0);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find_last_not_of('\r') + 1));
    return lines;
  };
  std::vector<std::string> lines = write(c, 0);
  ASSERT_EQ(lines.size(), 2u + 6 + 1);
  EXPECT_EQ(lines[0], "\"分析表名：社員別\",\"情報取得元：給与・賞与情報\",\"集計期間：2023年～2023年\",\"部門：全社\",\"役職：指定なし\"");
  EXPECT_EQ(lines[1], "\"付箋\",\"社員コード\",\"氏名\",\"2023年\",\"合計\"");
  EXPECT_EQ(lines[2], "\"付箋1：オフ／付箋2：オフ\",\"000001\",\"本部一郎\",\"1.30\",\"1.30\"");
  EXPECT_EQ(lines[8], "\"\",\"＜総計＞\",\"6人\",\"2.00\",\"2.00\"");
  // By position: the group row's heading and count; 付箋 as a number.
  StJ090COND y = Cond(2, 0, 1, 1, 202301, 202312);
  ASSERT_EQ(Run(p, y, &n), 0);
  lines = write(y, 1);
  EXPECT_EQ(lines[1], "\"役職\",\"付箋\",\"社員コード\",\"氏名\",\"2023年\",\"合計\"");
  EXPECT_EQ(lines[2], "\"指定なし\",\"\",\"\",\"2人\",\"0:00\",\"0:00\"");
  EXPECT_EQ(lines[4], "\"\",\"2\",\"000005\",\"無所属五郎\",\"0:00\",\"0:00\"");
}

}  // namespace
