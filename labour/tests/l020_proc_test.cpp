// The premium summary's conditions, tally procedures and computation on
// the fixture company: the defaults of the conditions, the bonus rounds of
// a period, the call texts, which headers the procedures return and how
// they classify them, the fourteen lines by typed rates (amounts worked by
// hand from the published rules), the recomputation after a typed estimate,
// the texts of the lines and the printed page's names in its form.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FormEng.h"
#include "l020/ClL020Access.h"
#include "l020/ClL020Proc.h"
#include "l020_fixture.h"
#include "wm_formpdf.h"

namespace {

using l020test::Yen;

class L020Db : public l020test::LabourDb {
 protected:
  // The rows of a tally, in the procedure's order.
  std::vector<StL020BASESUMINFO> Rows(const StL020JOKENINFO& c, int bonusFrom, int bonusTo, std::string* call = nullptr) {
    ClL020Access a;
    long n = -1;
    EXPECT_EQ(a.CalcBaseSum(c, bonusFrom, bonusTo, &n), 0) << l020test::Dtl();
    if (call) *call = a.GetCallText();
    std::vector<StL020BASESUMINFO> out(static_cast<size_t>(n > 0 ? n : 0));
    for (long i = 0; i < n; ++i) EXPECT_EQ(a.GetBaseSumRow(&out[static_cast<size_t>(i)], static_cast<int>(i)), 0);
    return out;
  }
};

TEST_F(L020Db, ConditionsDefaultToTheInsuranceYearOfTheCurrentMonth) {
  Company(3000, 5500, 9000, 2);
  struct {
    long now, first, start, end;
  } cases[] = {{202503, 202004, 202404, 202503}, {202504, 202004, 202504, 202603}, {202411, 202409, 202409, 202503}};
  for (const auto& c : cases) {
    ClGyomuMgr::Instance()->SetNowYM(c.now, c.first);
    ClL020Proc p;
    StL020JOKENINFO j{};
    ASSERT_EQ(p.InitJoken(&j, 0), 0) << c.now;
    EXPECT_EQ(+j.StartYear * 100 + j.StartMonth, +c.start) << c.now;
    EXPECT_EQ(+j.EndYear * 100 + j.EndMonth, +c.end) << c.now;
    EXPECT_EQ(+j.NowYM, c.now);
    EXPECT_EQ(+j.PayFirstYM, c.first);
    EXPECT_EQ(+j.Gengou, 1);
    // The estimated rates come from the company record every time.
    EXPECT_EQ(+j.GaisanRosaiRate, 3000);
    EXPECT_EQ(+j.GaisanKoyoRate, 14500);
    EXPECT_EQ(+j.KoyoRateShain, 5500);
    EXPECT_EQ(+j.KoyoRateCompany, 9000);
    EXPECT_EQ(+j.KoyoType, 2);
  }
  // A reload keeps the period and reads the company's rates again.
  ClL020Proc p;
  StL020JOKENINFO j = Cond(202406, 202505);
  Company(3500, 6000, 9500, 0);
  ASSERT_EQ(p.InitJoken(&j, 1), 0);
  EXPECT_EQ(+j.StartYear * 100 + j.StartMonth, 202406);
  EXPECT_EQ(+j.EndYear * 100 + j.EndMonth, 202505);
  EXPECT_EQ(+j.GaisanRosaiRate, 3500);
  EXPECT_EQ(+j.GaisanKoyoRate, 15500);
  EXPECT_EQ(p.InitJoken(nullptr, 0), -10007);
}

// A company that keeps no employment rate: the estimate proposes the
// published rate in force on the 1st of April after the period, for its
// business kind (fiscal 2026: general 5 + 8.5 = 13.5/1000, construction
// 6 + 10.5 = 16.5/1000; fiscal 2025: general 5.5 + 9 = 14.5/1000). Worked
// by hand for the 2025 insurance year's estimate of fiscal 2026: wages of
// 12,345,678 -> base 12,345,000; accident 3/1000 and employment 13.5/1000:
// 12,345,000 x 16.5/1000 = 203,692.5 -> 203,692. A rate the clerk typed
// stays through a reload; an untouched proposal follows the company.
TEST_F(L020Db, EstimateProposesThePublishedEmploymentRate) {
  struct {
    long now, koyoType;
    int32_t shain, company;
  } cases[] = {{202603, 0, 5000, 8500}, {202603, 2, 6000, 10500}, {202503, 0, 5500, 9000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.now) + " kind " + std::to_string(c.koyoType));
    Company(3000, 0, 0, c.koyoType);
    ClGyomuMgr::Instance()->SetNowYM(c.now, 202004);
    ClL020Proc p;
    StL020JOKENINFO j{};
    ASSERT_EQ(p.InitJoken(&j, 0), 0);
    EXPECT_EQ(+j.KoyoRateShain, c.shain);
    EXPECT_EQ(+j.KoyoRateCompany, c.company);
    EXPECT_EQ(+j.GaisanKoyoRate, c.shain + c.company);
  }
  Company(3000, 0, 0, 0);
  ClGyomuMgr::Instance()->SetNowYM(202603, 202004);
  Employee(1);
  Pay(1, 202506, 20250630, 1, 12345678, 61728);
  ClL020Proc p;
  StL020JOKENINFO j{};
  ASSERT_EQ(p.InitJoken(&j, 0), 0);
  ASSERT_EQ(+j.GaisanKoyoRate, 13500);
  j.KakuteiRosaiRate = 3000, j.KakuteiKoyoRate = 14500, j.IppanRate = 20;
  ASSERT_EQ(p.ReadBaseSum(&j), 0) << l020test::Dtl();
  int equal = -1;
  ASSERT_EQ(p.CalcPremium(0, &equal, &j, 0), 0);
  EXPECT_EQ(+p.Line(9).Base.int64, +Yen(12345000).int64);
  EXPECT_EQ(+p.Line(9).Premium.int64, +Yen(203692).int64);
  // Reloads: the proposal follows the company; a typed rate stays.
  ASSERT_EQ(p.InitJoken(&j, 1), 0);
  EXPECT_EQ(+j.GaisanKoyoRate, 13500);
  j.GaisanKoyoRate = 15000;
  Company(3000, 6000, 9500, 0);
  ASSERT_EQ(p.InitJoken(&j, 1), 0);
  EXPECT_EQ(+j.GaisanKoyoRate, 15000);
  EXPECT_EQ(+j.KoyoRateShain, 6000);
  j.GaisanKoyoRate = j.KoyoRateShain + j.KoyoRateCompany;
  Company(3000, 0, 0, 0);
  ASSERT_EQ(p.InitJoken(&j, 1), 0);
  EXPECT_EQ(+j.GaisanKoyoRate, 13500);
}

TEST_F(L020Db, BonusRoundsPaidInThePeriodBothEndsIncluded) {
  // 2024: 04-01 (the first day) and 12-10; 2025: 03-31 (the last day), 06-30 outside.
  Calendar(2024, {20240401, 20241210});
  Calendar(2025, {20250331, 20250630, 0});
  ClL020Proc p;
  int first = 0, last = 0;
  StL020JOKENINFO c = Cond(202404, 202503);
  ASSERT_EQ(p.GetBonusRange(&c, &first, &last), 0);
  EXPECT_EQ(first, 202401);
  EXPECT_EQ(last, 202501);
  c = Cond(202405, 202411);
  ASSERT_EQ(p.GetBonusRange(&c, &first, &last), 0);
  EXPECT_EQ(first, -1) << "no payment date in the period";
  EXPECT_EQ(last, -1);
  c = Cond(202504, 202603);
  ASSERT_EQ(p.GetBonusRange(&c, &first, &last), 0);
  EXPECT_EQ(first, 202502);
  EXPECT_EQ(last, 202502) << "no calendar of 2026";
  EXPECT_EQ(p.GetBonusRange(nullptr, &first, &last), -10007);
}

TEST_F(L020Db, CallTextsByItemKindDepartmentAndBonusRange) {
  Dept(1, 0, 0, 10, "営業部");
  struct {
    int item;
    long dept;
    int bonusFrom, bonusTo;
    const char* call;
  } cases[] = {
      {0, 0, 202401, 202402, "{call kwen_sp_L020_Roho_CalcBaseSum_Whole3( 202404, 202503, 202401, 202402 )}"},
      {1, 0, 202401, 202402, "{call kwen_sp_L020_Roho_CalcBaseSum_Whole3( 202404, 202503, -1, -1 )}"},
      {2, 0, 202401, 202402, "{call kwen_sp_L020_Roho_CalcBaseSum_Whole3( -1, -1, 202401, 202402 )}"},
      {0, 0, -1, -1, "{call kwen_sp_L020_Roho_CalcBaseSum_Whole3( 202404, 202503, -1, -1 )}"},
      {0, 10, 202401, 202401, "{call kwen_sp_L020_Roho_CalcBaseSum_BelongToSection2(202404, 202503, 202401, 202401, 10)}"},
  };
  for (const auto& c : cases) {
    std::string call;
    Rows(Cond(202404, 202503, c.item, c.dept), c.bonusFrom, c.bonusTo, &call);
    EXPECT_EQ(call, c.call);
  }
  ClL020Access a;
  EXPECT_EQ(a.CalcBaseSum(Cond(202404, 202503), -1, -1, nullptr), -10007);
  StL020BASESUMINFO row{};
  EXPECT_EQ(a.GetBaseSumRow(&row, 0), -10008) << "no tally yet";
  EXPECT_EQ(a.GetBaseSumRow(nullptr, 0), -10007);
}

TEST_F(L020Db, TheProceduresTakeHeadersByClosingMonthRoundAndDepartment) {
  Dept(1, 0, 0, 10, "営業部");
  Dept(1, 1, 0, 11, "営業一課");
  Dept(1, 1, 5, 15, "東京係");
  Dept(2, 0, 0, 20, "製造部");
  Employee(1, 10);
  Employee(2, 11);
  Employee(3, 15, 0);  // outside workers' accident insurance
  Employee(4, 20);
  // March wages closed on 03-31 and paid on 04-25 (pay month 202504) are
  // wages of the year that ends in that March; a 20th closing of 202504
  // likewise; April's closed 04-30 belong to the next year.
  Pay(1, 202504, 20250331, 1, 300000, 1650);
  Pay(2, 202504, 20250320, 1, 200000, 1100, 11);
  Pay(1, 202505, 20250430, 1, 310000, 1705);
  Pay(4, 202503, 0, 1, 250000, 1375, 20);  // no period end: its pay month
  // Employment category of KoyoType 2: elderly before 202004, insured after.
  Pay(3, 201912, 20191231, 2, 180000, 0, 15);
  Pay(3, 202004, 20200430, 2, 190000, 570, 15);
  Pay(4, 202404, 20240430, 0, 100000, 0, 20);  // not insured for employment
  Calendar(2024, {20240710, 20241210});
  Bonus(202401, 1, 1, 500000, 2750, 1, 10);
  Bonus(202402, 3, 1, 400000, 2200, 0, 15);
  Bonus(201901, 3, 2, 350000, 0, 1, 15);

  auto sum = [](const std::vector<StL020BASESUMINFO>& rows) {
    long long s = 0;
    for (const auto& r : rows) s += r.Wage.int64 / 10000;
    return s;
  };
  const auto year = Rows(Cond(202404, 202503), 202401, 202402);
  // 202504/0331, 202504/0320, 202503 (no end), 202404: four pay rows; two bonuses.
  ASSERT_EQ(year.size(), 6u);
  EXPECT_EQ(sum(year), 300000 + 200000 + 250000 + 100000 + 500000 + 400000);
  for (const auto& r : year) {
    if (r.Wage.int64 == Yen(100000).int64) EXPECT_EQ(+r.Category, 0) << "KoyoType 0";
    if (r.Wage.int64 == Yen(400000).int64) EXPECT_EQ(+r.Rosai.int64, 0) << "the bonus's RosaiType 0";
    if (r.Wage.int64 == Yen(500000).int64) {
      EXPECT_EQ(+r.Rosai.int64, 10000);
      EXPECT_EQ(+r.KoyoKinShain.int64, +Yen(2750).int64);
      EXPECT_EQ(+r.Category, 1);
      EXPECT_EQ(+r.ShainID, 1);
    }
  }
  const auto elderly = Rows(Cond(201904, 202003), 201901, 201901);
  ASSERT_EQ(elderly.size(), 2u);
  EXPECT_EQ(+elderly[0].Category, 2) << "KoyoType 2 in 201912";
  EXPECT_EQ(+elderly[1].Category, 2) << "the 2019 bonus paid on the calendar's date";
  EXPECT_EQ(+elderly[0].Rosai.int64, 0) << "the master's RosaiType 0";
  const auto after = Rows(Cond(202004, 202103), -1, -1);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(+after[0].Category, 1) << "KoyoType 2 from 202004";
  // Left out sides.
  EXPECT_EQ(Rows(Cond(202404, 202503, 1), 202401, 202402).size(), 4u);
  EXPECT_EQ(Rows(Cond(202404, 202503, 2), 202401, 202402).size(), 2u);
  // By the header's department: a department with two codes takes its
  // sub-departments; one with three codes itself alone; one of one code
  // every department under it (employee 1's pay headers carry none).
  EXPECT_EQ(sum(Rows(Cond(202404, 202503, 0, 11), 202401, 202402)), 200000 + 400000);
  EXPECT_EQ(sum(Rows(Cond(202404, 202503, 0, 15), 202401, 202402)), 400000);
  EXPECT_EQ(sum(Rows(Cond(202404, 202503, 0, 10), 202401, 202402)), 200000 + 500000 + 400000);
  EXPECT_EQ(sum(Rows(Cond(202404, 202503, 0, 20), 202401, 202402)), 250000 + 100000);
}

// The fourteen lines by typed rates. Rates are thousandths of a per-mille
// point; bases are cut to thousands of yen and premiums to whole yen.
TEST_F(L020Db, PremiumsByTypedRates) {
  struct Row {
    long shain, koyoType;
    long long wage, koyoKin;
    long rosai;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    int32_t rosai, koyo, ippan, gRosai, gKoyo;
    int separate;
    int equal;
    std::vector<std::pair<int, long long>> bases, premiums, shain, company;
  } cases[] = {
      // 1,234,999 for both insurances: bases 1,234,000 on 2, 5 and 10.
      {"equal bases", {{1, 1, 1234999, 0, 1}}, 3000, 15500, 20, 3000, 14500, 0, 1,
       {{2, 1234000}, {5, 1234000}, {10, 1234000}, {1, 1234000}, {9, 1234000}}, {}, {}, {}},
      // Elderly 500,500 (KoyoType 2 in 201912) and subject 1,000,700: line 3
      // 1,501,000, line 4 500,000, line 5 1,001,000 (not 1,000,000).
      {"elderly and subject", {{1, 2, 500500, 0, 0}, {2, 1, 1000700, 0, 0}}, 3000, 15500, 0, 3000, 15500, 0, 0,
       {{3, 1501000}, {4, 500000}, {5, 1001000}, {12, 500000}, {13, 1001000}, {11, 1501000}}, {}, {}, {}},
      // 1,001,000 x 15.5/1000 = 15,515.5 -> 15,515; employer 15,515 - 6,000.
      // Accident 3.5: 3,503.5 -> 3,503; separately 3,503 + 15,515 = 19,018.
      {"separate", {{1, 1, 1001000, 6000, 1}}, 3500, 15500, 0, 3500, 15500, 1, 1,
       {{1, 0}, {2, 1001000}, {5, 1001000}},
       {{5, 15515}, {2, 3503}, {1, 19018}}, {{5, 6000}, {1, 6000}}, {{5, 9515}, {2, 3503}, {1, 13018}}},
      // Combined: 1,001,000 x 19/1000 = 19,019; employer 19,019 - 6,000.
      {"combined", {{1, 1, 1001000, 6000, 1}}, 3500, 15500, 0, 3500, 15500, 0, 1,
       {{1, 1001000}, {9, 1001000}}, {{1, 19019}, {5, 15515}, {2, 3503}}, {{1, 6000}}, {{1, 13019}}},
      // The 2024 insurance year at the published rates per 1000 (employment
      // 15.5 = 6 + 9.5, accident 3 for その他の各種事業, general contribution
      // 0.02; estimate 14.5 + 3): 12,345,678 -> base 12,345,000; combined
      // 12,345,000 x 18.5/1000 = 228,382.5 -> 228,382; contribution
      // 12,345,000 x 0.02/1000 = 246.9 -> 246; estimate 12,345,000 x 17.5/1000
      // = 216,037.5 -> 216,037.
      {"2024 published", {{1, 1, 12345678, 74074, 1}}, 3000, 15500, 20, 3000, 14500, 0, 1,
       {{1, 12345000}, {6, 12345000}, {9, 12345000}},
       {{1, 228382}, {6, 246}, {9, 216037}}, {{1, 74074}}, {{1, 228382 - 74074}, {6, 246}}},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM PHEDT");
    Exec("DELETE FROM SHEDT");
    for (const Row& r : c.rows) {
      Employee(r.shain, 0, r.rosai);
      Pay(r.shain, r.koyoType == 2 ? 201912 : 202406, r.koyoType == 2 ? 20191231 : 20240630, r.koyoType, r.wage,
          r.koyoKin);
    }
    StL020JOKENINFO j = c.rows[0].koyoType == 2 || (c.rows.size() > 1 && c.rows[0].koyoType == 2)
                            ? Cond(201904, 202403)
                            : Cond(202404, 202503);
    if (c.rows.size() > 1) {  // the elderly case spans 201912 and 2024: both in the period
      Exec("UPDATE PHEDT SET PHEDT_PayEndYMD = '2019-12-31 00:00:00', PHEDT_PayYM = 201912");
      j = Cond(201904, 202003);
    }
    j.KakuteiRosaiRate = c.rosai, j.KakuteiKoyoRate = c.koyo, j.IppanRate = c.ippan;
    j.GaisanRosaiRate = c.gRosai, j.GaisanKoyoRate = c.gKoyo;
    ClL020Proc p;
    ASSERT_EQ(p.ReadBaseSum(&j), 0) << c.what << l020test::Dtl();
    int equal = -1;
    ASSERT_EQ(p.CalcPremium(c.separate, &equal, &j, 0), 0) << c.what;
    EXPECT_EQ(equal, c.equal) << c.what;
    for (auto [line, yen] : c.bases) EXPECT_EQ(+p.Line(line).Base.int64, +Yen(yen).int64) << c.what << " base " << line;
    for (auto [line, yen] : c.premiums)
      EXPECT_EQ(+p.Line(line).Premium.int64, +Yen(yen).int64) << c.what << " premium " << line;
    for (auto [line, yen] : c.shain) EXPECT_EQ(+p.Line(line).Shain.int64, +Yen(yen).int64) << c.what << " insured " << line;
    for (auto [line, yen] : c.company)
      EXPECT_EQ(+p.Line(line).Company.int64, +Yen(yen).int64) << c.what << " employer " << line;
  }
}

TEST_F(L020Db, NoRowsGiveZerosAndTypedEstimatesAreRevertedWhenTheyCannotHold) {
  ClL020Proc p;
  StL020JOKENINFO j = Cond(202404, 202503);
  j.KakuteiKoyoRate = 15500, j.GaisanKoyoRate = 14500, j.GaisanRosaiRate = 3000;
  ASSERT_EQ(p.ReadBaseSum(&j), 0);
  p.SetRowBase(Yen(5000000), 11);
  int equal = -1;
  ASSERT_EQ(p.CalcPremium(0, &equal, &j, 1), 0);
  EXPECT_EQ(equal, 0);
  for (int line = 0; line < kL020Lines; ++line) {
    EXPECT_EQ(+p.Line(line).Base.int64, 0) << line << ": estimates too, even kept";
    EXPECT_EQ(+p.Line(line).Premium.int64, 0) << line;
  }
  EXPECT_EQ(p.CalcPremium(0, &equal, nullptr, 0), -10007);

  // Elderly 500,000 and subject 1,000,000 estimated; separate.
  Employee(1, 0, 1);
  Employee(2, 0, 0);
  Pay(1, 201912, 20191231, 2, 500000, 0);
  Pay(2, 201912, 20191231, 1, 1000000, 0);
  j = Cond(201904, 202003);
  j.KakuteiKoyoRate = j.GaisanKoyoRate = 15500;
  j.KakuteiRosaiRate = j.GaisanRosaiRate = 3000;
  ASSERT_EQ(p.ReadBaseSum(&j), 0);
  ASSERT_EQ(p.CalcPremium(1, &equal, &j, 0), 0);
  EXPECT_EQ(equal, 0) << "accident 500,000 against subject 1,000,000";
  // Line 12 typed above line 11: line 13 would be negative, line 12 goes back.
  p.SaveRowBase(12);
  p.SetRowBase(Yen(2000000), 12);
  p.RecalcRow(12, 1, equal);
  EXPECT_EQ(+p.Line(12).Base.int64, +Yen(500000).int64);
  EXPECT_EQ(+p.Line(13).Base.int64, +Yen(1000000).int64);
  // Line 11 typed below line 12: line 12 becomes 0, line 13 line 11's base;
  // 400,000 x 15.5/1000 = 6,200; line 9 = 6,200 + line 10's 500,000 x 3/1000.
  p.SaveRowBase(11);
  p.SetRowBase(Yen(400000), 11);
  p.RecalcRow(11, 1, equal);
  EXPECT_EQ(+p.Line(12).Base.int64, 0);
  EXPECT_EQ(+p.Line(13).Base.int64, +Yen(400000).int64);
  EXPECT_EQ(+p.Line(13).Premium.int64, +Yen(6200).int64);
  EXPECT_EQ(+p.Line(9).Premium.int64, +Yen(6200 + 1500).int64);
}

// Which cells of each line are empty on the grid, combined and not.
TEST_F(L020Db, LineTextsLeaveTheirCellsEmptyByTheTable) {
  Employee(1, 0, 1);
  Pay(1, 202406, 20240630, 1, 1001000, 6000);
  StL020JOKENINFO j = Cond(202404, 202503);
  j.KakuteiRosaiRate = 3500, j.KakuteiKoyoRate = 15500, j.IppanRate = 20, j.GaisanRosaiRate = 3000,
  j.GaisanKoyoRate = 14500;
  ClL020Proc p;
  ASSERT_EQ(p.ReadBaseSum(&j), 0);
  // Columns 1-5 (base, rate, insured, employer, premium): '-' empty.
  const char* combined[kL020Lines] = {"-----", "xxxxx", "-x---", "-----", "-x---", "-x---", "xx-xx",
                                      "-----", "-----", "xx--x", "-x---", "-----", "-----", "-x---"};
  const char* separate[kL020Lines] = {"-----", "-xxxx", "xx-xx", "x----", "xxx-x", "xxxxx", "xx-xx",
                                      "-----", "-----", "-x--x", "xx--x", "x----", "x----", "xx--x"};
  for (int sep = 0; sep < 2; ++sep) {
    int equal = 0;
    ASSERT_EQ(p.CalcPremium(sep, &equal, &j, 0), 0);
    ASSERT_EQ(equal, 1);
    for (int line = 0; line < kL020Lines; ++line) {
      L020Texts t;
      ASSERT_EQ(p.GetRowText(t, line, sep, equal, 0), 0);
      EXPECT_STREQ(t[0], kL020Labels[line]);
      std::string got;
      for (int c = 1; c <= 5; ++c) got += t[c][0] ? 'x' : '-';
      EXPECT_EQ(got, (sep ? separate : combined)[line]) << "line " << line << (sep ? " separate" : " combined");
    }
  }
  int equal = 0;
  ASSERT_EQ(p.CalcPremium(0, &equal, &j, 0), 0);
  L020Texts t;
  ASSERT_EQ(p.GetRowText(t, 1, 0, 1, 0), 0);
  EXPECT_STREQ(t[1], "1,001,000");
  EXPECT_STREQ(t[2], "19.000");
  EXPECT_STREQ(t[3], "6,000");
  EXPECT_STREQ(t[4], "13,019");
  EXPECT_STREQ(t[5], "19,019");
  ASSERT_EQ(p.GetRowText(t, 5, 1, 1, 0), 0);
  EXPECT_STREQ(t[2], "15.50") << "employment rates with two decimals";
  ASSERT_EQ(p.GetRowText(t, 2, 1, 1, 1), 0);
  EXPECT_STREQ(t[0], "1,001,000") << "the print's positions 0-4";
  EXPECT_STREQ(t[2], "") << "no insured persons' part of the accident premium";
  EXPECT_EQ(p.GetRowText(t, 14, 0, 1, 0), -10007);
}

// Every name the page builder emits is an object of L020.crf, in the four
// layouts (general contribution or not, combined or separate), and the
// parts it switches are the form's.
TEST_F(L020Db, EveryPrintedNameIsInTheForm) {
  Company();
  ClGyomuMgr::Instance()->SetCompany(1, "テスト株式会社");
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(formeng::ListObjectNames(wmtest::FormFile("L020"), &names, &error)) << error;
  const std::set<std::string> objects(names.begin(), names.end());
  Employee(1, 0, 1);
  Pay(1, 202406, 20240630, 1, 1001000, 6000);
  StL020JOKENINFO j = Cond(202404, 202503);
  std::snprintf(j.BumonName, sizeof j.BumonName, "%s", "全社");
  ClL020Proc p;
  ASSERT_EQ(p.ReadBaseSum(&j), 0);
  for (int ippan = 0; ippan < 2; ++ippan)
    for (int sep = 0; sep < 2; ++sep) {
      int equal = 0;
      ASSERT_EQ(p.CalcPremium(sep, &equal, &j, 0), 0);
      StL020PAGE page;
      ASSERT_EQ(p.MakePage(j, ippan, sep, equal, &page), 0) << l020test::Dtl();
      bool ippanNamed = false;
      for (const auto& [name, value] : page.fields) {
        EXPECT_TRUE(objects.count(name)) << name << " is not in L020.crf";
        ippanNamed = ippanNamed || name.rfind("Data5_", 0) == 0;
      }
      EXPECT_EQ(ippanNamed, ippan == 1);
      ASSERT_EQ(page.parts.size(), 5u);
      EXPECT_EQ(page.parts[2], (std::pair<std::string, int>{"Frame2", ippan ? 0 : 1}));
      EXPECT_EQ(page.parts[4], (std::pair<std::string, int>{"Data3", ippan}));
    }
}

}  // namespace
