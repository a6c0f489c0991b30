// The payment slip's tally on the company written by hand (both engines):
// the rows of both forms, the reflected amounts, the pay dates, the
// faults.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClK010Access.h"
#include "TblRecords.h"
#include "db/procs.h"
#include "ClK010Proc.h"
#include "win/codepage.h"
#include "win/cstring.h"
#include "wlib/convymd.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"
#include "k010_fixture.h"

namespace {

using k010test::K010TallyTest;

// Persons, taxable and tax in yen of one row; persons' "-" for the total's.
struct K010Want {
  long persons, taxable, tax;
};

std::string K010Utf8(const char* cp932) { return wp::Cp932ToUtf8(cp932); }

TEST_F(K010TallyTest, SlipRowsOfBothFormsFromPaysBonusesAndYearEndRows) {
  CConvYmd conv;
  ClK010Proc proc;
  proc.SetConvYmd(&conv);
  ASSERT_EQ(proc.CreateAccess(), 0);
  struct Case {
    const char* what;
    StK010COND cond;
    K010Want rows[5];
    const char* salaryDays;
    const char* bonusDays;
  };
  const Case cases[] = {
      // July, group 1: A and B, the published table: 18,220 + 4,920.
      {"July, group 1",
       Cond(0, 202507, 1),
       {{2, 800000, 23140}, {2, 950000, 83722}, {0, 0, 0}, {0, 0, 0}, {4, 1750000, 106862}},
       "令和 7年 7月25日",
       "令和 7年 7月10日"},
      // All groups: C's June pay, paid 10 July, joins; his July pay
      // (paid in August) does not.
      {"July, all groups",
       Cond(0, 202507),
       {{3, 1160000, 31560}, {2, 950000, 83722}, {0, 0, 0}, {0, 0, 0}, {5, 2110000, 115282}},
       "令和 7年 7月25日",
       "令和 7年 7月10日"},
      // December: A's and B's pays reflect their year-end amounts, so their
      // tax is not added; A's +3,000 and C's zero pay's 2,000 go to the
      // shortage with C's 1,500 in cash and D's 0 (4 persons, 6,500); B's
      // 7,000 refunded in his pay and D's 0 to the excess (2, -7,000).
      {"December",
       Cond(0, 202512),
       {{2, 800000, 0}, {1, 600000, 71470}, {4, 0, 6500}, {2, 0, -7000}, {9, 1400000, 70970}},
       "令和 7年12月25日",
       "令和 7年12月10日"},
      // July-December: employee-months A 2, B 2, C 2 (June and July pays
      // paid 10 July and 10 August; his December pay is paid in 2026);
      // tax 18,220 + 4,920 + 8,420 x 2; bonuses one person a payment.
      {"July-December",
       Cond(1, 202507),
       {{6, 2320000, 39980}, {3, 1550000, 155192}, {4, 0, 6500}, {2, 0, -7000}, {15, 3870000, 194672}},
       "令和 7年 7月10日～令和 7年12月25日",
       "令和 7年 7月10日～令和 7年12月10日"},
      // The next-month group's December 2024 pay is January's.
      {"January, group 2",
       Cond(0, 202501, 2),
       {{1, 360000, 8420}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 360000, 8420}},
       "令和 7年 1月10日",
       ""},
      // Department 110 by the pay's department: A only, though he sits in
      // 200 now; 100 takes 110 under it, so A and B.
      {"July, 営業部",
       Cond(0, 202507, 0, 110),
       {{1, 500000, 18220}, {1, 600000, 71470}, {0, 0, 0}, {0, 0, 0}, {2, 1100000, 89690}},
       "令和 7年 7月25日",
       "令和 7年 7月10日"},
      {"July, 営業本部",
       Cond(0, 202507, 0, 100),
       {{2, 800000, 23140}, {2, 950000, 83722}, {0, 0, 0}, {0, 0, 0}, {4, 1750000, 106862}},
       "令和 7年 7月25日",
       "令和 7年 7月10日"},
      // A department that does not exist tallies the whole company.
      {"July, no such department",
       Cond(0, 202507, 0, 999),
       {{3, 1160000, 31560}, {2, 950000, 83722}, {0, 0, 0}, {0, 0, 0}, {5, 2110000, 115282}},
       "令和 7年 7月25日",
       "令和 7年 7月10日"},
      // No calendar: the rows keep their labels with nothing in them.
      {"March 2026",
       Cond(0, 202603),
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
       "",
       ""},
  };
  const char* labels[5] = {"  給与", "  賞与", "年末調整による不足税額", "年末調整による超過税額", "　合計"};
  for (const Case& c : cases) {
    long rows = -1;
    ASSERT_EQ(proc.Syukei(&c.cond, &rows), 0) << c.what << ": " << proc.Access()->LastCall();
    ASSERT_EQ(rows, 5);
    for (long i = 0; i < 5; ++i) {
      StK010ROW r{};
      ASSERT_EQ(proc.GetRowData(&r, i), 0);
      EXPECT_EQ(std::string(r.Label), labels[i]) << c.what;
      EXPECT_EQ(+r.Persons, c.rows[i].persons * 10000) << c.what << ", row " << i;
      EXPECT_EQ(+r.Taxable, c.rows[i].taxable * 10000) << c.what << ", row " << i;
      EXPECT_EQ(+r.Tax, c.rows[i].tax * 10000) << c.what << ", row " << i;
      if (i == 0) EXPECT_EQ(std::string(r.PayDays), c.salaryDays) << c.what << ": " << K010Utf8(r.PayDays);
      if (i == 1) EXPECT_EQ(std::string(r.PayDays), c.bonusDays) << c.what << ": " << K010Utf8(r.PayDays);
      if (i >= 2) EXPECT_STREQ(r.PayDays, "") << c.what;
    }
  }
}

TEST_F(K010TallyTest, WesternDatesAndTheGroupList) {
  CConvYmd conv;
  ClK010Proc proc;
  proc.SetConvYmd(&conv);
  ASSERT_EQ(proc.CreateAccess(), 0);
  proc.Access()->SetGengou(1);
  const StK010COND c = Cond(1, 202507);
  long rows = 0;
  ASSERT_EQ(proc.Syukei(&c, &rows), 0);
  StK010ROW r{};
  ASSERT_EQ(proc.GetRowData(&r, 0), 0);
  EXPECT_EQ(std::string(r.PayDays), "2025年 7月10日～2025年12月25日") << K010Utf8(r.PayDays);
  // 指定なし first, then the pay groups in order.
  ASSERT_EQ(proc.Groups().size(), 4u);
  EXPECT_STREQ(proc.Groups()[0].Name, "指定なし");
  EXPECT_EQ(+proc.Groups()[0].GroupId, 0);
  EXPECT_EQ(+proc.Groups()[2].GroupId, 2);
  EXPECT_STREQ(proc.GroupName(2), "日給");
  EXPECT_STREQ(proc.GroupName(7), "");
}

TEST_F(K010TallyTest, ReflectedAmountsAndPayDatesOfOneEmployee) {
  ClK010Access acc;
  long reflected = -1;
  int64_t sum = -1;
  struct Case {
    int who;
    long key, kind, reflected, yen;
  };
  const Case cases[] = {
      {A, 202512, 0, 1, 3000}, {B, 202512, 0, 1, -7000}, {A, 202412, 0, 1, 9999}, {A, 202511, 0, 0, 0},
      {A, 202512, 1, 0, 0},    {C, 202512, 0, 0, 0},     {D, 202512, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(acc.GetNenchoKin(id_[c.who], c.key, c.kind, &reflected, &sum), 0);
    EXPECT_EQ(reflected, c.reflected) << c.who << " " << c.key;
    EXPECT_EQ(sum, c.yen * 10000) << c.who << " " << c.key;
  }
  long y = -1;
  ASSERT_EQ(acc.GetOldNenchoYear(&y), 0);
  EXPECT_EQ(y, 2024);
  ASSERT_EQ(acc.GetNewNenchoYear(&y), 0);
  EXPECT_EQ(y, 2025);
  EXPECT_EQ(acc.GetOldNenchoYear(nullptr), -10007);
  char text[9];
  EXPECT_EQ(acc.KyuyoSiharaiData(2, 202412, text), 0);
  EXPECT_STREQ(text, "20250110");
  EXPECT_EQ(acc.KyuyoSiharaiData(1, 202301, text), 1);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(acc.SyouyoSiharaiData(202502, text), 0);
  EXPECT_STREQ(text, "20251210");
  // A round outside 1-5 has no date; a round without one gives the empty date.
  EXPECT_EQ(acc.SyouyoSiharaiData(202506, text), 1);
  EXPECT_EQ(acc.SyouyoSiharaiData(202503, text), 0);
  EXPECT_STREQ(text, "18991230");
  // The period's pay months and dates over both calendars.
  StK010COND c = Cond(0, 202501);
  long ym1 = 0, ym2 = 0, d1 = 0, d2 = 0;
  ASSERT_EQ(acc.KyuyoSiharaiKikan(&c, 0, 99, &ym1, &ym2, &d1, &d2), 0);
  EXPECT_EQ(ym1, 202412);
  EXPECT_EQ(ym2, 202501);
  EXPECT_EQ(d1, 20250110);
  EXPECT_EQ(d2, 20250125);
  c = Cond(1, 202507);
  ASSERT_EQ(acc.SyouyoSiharaiKikan(&c, &ym1, &ym2, &d1, &d2), 0);
  EXPECT_EQ(ym1, 202501);
  EXPECT_EQ(ym2, 202502);
  c = Cond(0, 202501);
  EXPECT_EQ(acc.SyouyoSiharaiKikan(&c, &ym1, &ym2, &d1, &d2), 1);
}

TEST_F(K010TallyTest, WithoutYearEndDataNoYearIsRead) {
  Exec("DELETE FROM NDATT");
  ClK010Access acc;
  long y = -1, reflected = -1;
  int64_t sum = -1;
  ASSERT_EQ(acc.GetOldNenchoYear(&y), 0);
  EXPECT_EQ(y, 0);
  ASSERT_EQ(acc.GetNenchoKin(id_[A], 202512, 0, &reflected, &sum), 0);
  EXPECT_EQ(reflected, 0);
  EXPECT_EQ(sum, 0);
}

TEST_F(K010TallyTest, AFailedQueryLeavesNoPartialRows) {
  CConvYmd conv;
  ClK010Proc proc;
  proc.SetConvYmd(&conv);
  ASSERT_EQ(proc.CreateAccess(), 0);
  const StK010COND c = Cond(0, 202512);
  long rows = 0;
  ASSERT_EQ(proc.Syukei(&c, &rows), 0);
  for (const char* name : {"kwen_sp_K010_SyouyoData", "kwen_sp_K010_KabusokuData", "kwen_sp_A010_GetNewNenchoYear"}) {
    wpdb::ProceduresKept kept;
    wpdb::RegisterNativeProcedure(name, {"A", "B", "C", "D", "E", "F", "G", "H"}, [](wpdb::ProcContext&, const std::vector<wpdb::Value>&) {
      throw std::runtime_error("injected failure");
    }, true);
    EXPECT_LT(proc.Syukei(&c, &rows), 0) << name;
    EXPECT_EQ(rows, 0) << name;
    StK010ROW r{};
    EXPECT_LT(proc.GetRowData(&r, 0), 0) << name;
  }
  ASSERT_EQ(proc.Syukei(&c, &rows), 0);
  EXPECT_EQ(rows, 5);
}

TEST_F(K010TallyTest, NextMonthGroupsCountOnlyWhenPayMonthsGoByThePayDay) {
  CConvYmd conv;
  ClK010Proc proc;
  ASSERT_EQ(proc.CreateAccess(), 0);
  struct Case {
    int kijun, nextMonth;
    long flag;
  } cases[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 1}};
  for (const Case& k : cases) {
    Exec("UPDATE COMPT SET COMPT_PayYMKijun = " + std::to_string(k.kijun));
    Exec("UPDATE PCNTT SET PCNTT_NextMonthPayFlag = " + std::to_string(k.nextMonth) + " WHERE PCNTT_GroupId = 2");
    long flag = 0;
    ASSERT_EQ(proc.CheckNextMonthGroup(&flag), 0);
    EXPECT_EQ(flag, k.flag) << k.kijun << " " << k.nextMonth;
  }
  // Month texts cut after 月: era, era print form, western.
  proc.SetConvYmd(&conv);
  CString t;
  proc.ConvYmStr(202501, t, 0);
  EXPECT_EQ(std::string(t), "令和 7年 1月") << K010Utf8(t);
  long flag = 0;
  ASSERT_EQ(proc.GetGengou(&flag), 0);
}

}  // namespace
