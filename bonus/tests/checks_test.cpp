// The ledger processor's checks: the previous round's data, the rounds
// newer than the current one, the spouse-disability flag from the family
// list, the year-end declaration rows, the later rounds' fixed tax
// reduction cleared, and the tax before reduction shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClR020Proc.h"
#include "bonus_fixture.h"

using bonustest::BonusDb;
using bonustest::Dtl;

namespace bonuscheckstest {

class BonusChecks : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClLogMgr::Instance()->Init();
    Company();
    Item("22001", "賞与", 2, 1);
    Employee(1, 10, "賞与一郎", 20150401, 0, [&](StSHEDINFO& m) { m.HaiguushaYN = 1; });
    Employee(2, 10, "賞与二郎", 20150401, 0, [&](StSHEDINFO& m) {
      m.HaiguushaYN = 1;
      m.FuyoTenyuryoku = 1;
    });
    Employee(3, 10, "賞与三郎", 20150401, 0, [&](StSHEDINFO& m) { m.HaiguushaYN = 1; });
  }
  void TearDown() override {
    ClLogMgr::Instance()->Term();
    BonusDb::TearDown();
  }
  // A family member of history 1030 with its coded values.
  void Member(long shain, long order, std::initializer_list<std::pair<long, long>> codes) {
    for (const auto& [discrete, code] : codes) {
      StSSIMINFO m{};
      m.ShainID = shain, m.HistoryID = 1030, m.SubID = discrete - 1030000, m.DiscreteNo = discrete;
      m.DispOrder = order, m.CodeValue1 = code;
      Put(m);
    }
  }
};

TEST_F(BonusChecks, PreviousRoundDataAndLaterRounds) {
  Calendar(2023, 20230710, 20231210);
  Calendar(2024, 20240710, 20241210);
  ClGyomuMgr::Instance()->SetNowYM(202312, 202301);
  struct Case {
    long current, sumi;
    const char* headers;  // year-count with a header, or ""
    long ok, later;
  } cases[] = {
      {202402, 202401, "202401", 1, 0},  // round 1 of the year has data
      {202402, 202401, "", 0, 0},        // it has none
      {202401, 202302, "202302", 1, 1},  // round 1 looks at the year before
      {202401, 202302, "", 0, 1},
      {202302, 202302, "", 1, 2},  // a processed round is not asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    db()->Execute("DELETE FROM BCNTT");
    db()->Execute("DELETE FROM BHEDT");
    db()->Execute("UPDATE BCLDT SET BCLDT_BonusSetting2 = 1 WHERE BCLDT_ShoriYear = 2023");
    Round(c.sumi, c.current);
    if (*c.headers) {
      StBHEDINFO h{};
      h.ShoriYearCount = std::stol(c.headers), h.ShainID = 1;
      Put(h);
    }
    ClR020Proc p;
    ASSERT_EQ(p.Init(), 0) << Dtl();
    long ok = -1, later = -1;
    ASSERT_EQ(p.CheckPrevBonusData(&ok), 0) << Dtl();
    EXPECT_EQ(ok, c.ok);
    ASSERT_EQ(p.GetLaterBonusCount(&later), 0) << Dtl();
    EXPECT_EQ(later, c.later);
  }
  // A counter round that is not in the calendar: every dated round.
  db()->Execute("DELETE FROM BCNTT");
  Round(202302, 202205);
  long all = -1;
  ASSERT_EQ(ClR020Proc().GetLaterBonusCount(&all), 0) << Dtl();
  EXPECT_EQ(all, 4);
  // Round 1 with the current pay month in its own year looks nowhere.
  ClGyomuMgr::Instance()->SetNowYM(202406, 202301);
  db()->Execute("DELETE FROM BCNTT");
  db()->Execute("DELETE FROM BHEDT");
  Round(202302, 202401);
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  long ok = -1;
  ASSERT_EQ(p.CheckPrevBonusData(&ok), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(p.CheckPrevBonusData(nullptr), -10007);
}

TEST_F(BonusChecks, DisabledSpouseSetsTheFlagOnceAndSkipsHandEntries) {
  Calendar(2024, 20240710);
  Round(0, 202401);
  // Living together (code 1), severely disabled, 特別障害者 (2), spouse deduction kind 1.
  const std::initializer_list<std::pair<long, long>> disabled = {
      {1030010, 1}, {1030050, 1}, {1030065, 2}, {1030058, 1}};
  Member(1, 1, disabled);
  Member(2, 1, disabled);
  Member(3, 1, {{1030010, 1}, {1030050, 1}, {1030065, 1}, {1030058, 1}});  // generally disabled only
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  ASSERT_EQ(p.UpdateHaiguushaShogaisha(), 0) << Dtl();
  EXPECT_EQ(Scalar("SELECT SHEDT_HaiguushaShogaisha FROM SHEDT WHERE SHEDT_ShainID = 1"), "1");
  EXPECT_EQ(Scalar("SELECT SHEDT_HaiguushaShogaisha FROM SHEDT WHERE SHEDT_ShainID = 2"), "0");
  EXPECT_EQ(Scalar("SELECT SHEDT_HaiguushaShogaisha FROM SHEDT WHERE SHEDT_ShainID = 3"), "0");
  // Never cleared.
  db()->Execute("DELETE FROM SSIMT WHERE SSIMT_ShainID = 1");
  ASSERT_EQ(p.UpdateHaiguushaShogaisha(), 0) << Dtl();
  EXPECT_EQ(Scalar("SELECT SHEDT_HaiguushaShogaisha FROM SHEDT WHERE SHEDT_ShainID = 1"), "1");
}

TEST_F(BonusChecks, YearEndRowsAndLaterReductionsCleared) {
  Calendar(2024, 20240710, 20241210);
  Round(202401, 202402);
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  long n = -1;
  EXPECT_EQ(p.GetNt11Count(2024, nullptr), -10007);
  ASSERT_EQ(p.GetNt11Count(2024, &n), 0) << Dtl();
  EXPECT_EQ(n, 0);
  for (const auto& [year, shain] : {std::pair{2024, "1"}, std::pair{2024, "2"}, std::pair{2023, "1"}}) {
    StNT11INFO row{};
    row.NenchoYY = year;
    wmgen::Text(row.SankoShainID, shain);
    ASSERT_NO_FATAL_FAILURE(Put(row));
  }
  ASSERT_EQ(p.GetNt11Count(2024, &n), 0) << Dtl();
  EXPECT_EQ(n, 2);

  // The reduction manager's records of the bonuses of 2024, in the table
  // the manager makes on first use (clearing a round of nobody makes it).
  ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(mgr->SetCalcInfo(1), 0) << Dtl();
  ASSERT_EQ(mgr->ClearMonthlyFixedTaxReduction(0, 1, 1), 0) << Dtl();
  for (int k = 1; k <= 5; ++k)
    db()->Execute(("INSERT INTO CLFTRT VALUES (1, 1, 20240" + std::to_string(k) + ", " + std::to_string(k) +
                   ", 0, 0)").c_str());
  ASSERT_EQ(p.ClearFixedTaxReductionAfter(1), 0) << Dtl();
  EXPECT_EQ(Count("CLFTRT", "CLFTRT_ShainID = 1"), 2);  // rounds 3 to 5 cleared
  EXPECT_EQ(Count("CLFTRT", "CLFTRT_Payment = 202402"), 1);
}

TEST_F(BonusChecks, TaxBeforeReductionShownForLockedAndOpenEmployees) {
  Calendar(2024, 20240710);
  Round(0, 202401);
  db()->Execute("UPDATE SHEDT SET SHEDT_BonusDeductionPreTaxKin1 = 30000, SHEDT_TaxReductionCount = 1");
  StBHEDINFO locked{};
  locked.ShoriYearCount = 202401, locked.ShainID = 1, locked.CreateYMD = wmgen::Day(20240701), locked.Lock = 1;
  locked.IncomeTaxJisitu = locked.IncomeTaxKeisan = wmgen::Yen(12000);
  Put(locked);
  ClR020Proc p;
  ASSERT_EQ(p.Init(), 0) << Dtl();
  long changed = 0;
  ASSERT_EQ(p.SelectShain(0, &changed, 0), 0) << Dtl();
  EXPECT_EQ(+p.GetBonusDeductionPreTaxKin().int64, 300000000);  // the master's tax before reduction
  db()->Execute("UPDATE SHEDT SET SHEDT_TaxReductionCount = 0");
  ASSERT_EQ(p.SelectShain(0, &changed, 0), 0) << Dtl();
  EXPECT_EQ(+p.GetBonusDeductionPreTaxKin().int64, 120000000);  // locked, no reduction: the tax itself
  // The window's edits land in round 1's columns of the blocks.
  CY v{};
  v.int64 = 50000000;
  p.SetBonusTaxReductionKin(v);
  EXPECT_EQ(+p.GetBonusTaxReductionKin().int64, 50000000);
  EXPECT_EQ(+p.GetShed().BonusTaxReductionKin1, 50000000);
  EXPECT_EQ(+p.GetShed().BonusTaxReductionKin2, 0);
  v.int64 = 70000000;
  p.SetBonusDeductionPreTaxKin(v);
  EXPECT_EQ(+p.GetShed().BonusDeductionPreTaxKin1, 70000000);
  // The levy is part of the health premium: one above it is not taken.
  StR020HKNDATA k{};
  p.GetHknData(&k);
  k.KenpoShain.int64 = 2500000;
  p.SetHknData(&k);
  v.int64 = 2500001;
  p.SetKodomoShienKinShain(v);
  EXPECT_EQ(+p.GetBhed().KodomoShienKinShain, 0);
  v.int64 = 2500000;
  p.SetKodomoShienKinShain(v);
  EXPECT_EQ(+p.GetKodomoShienKinShain().int64, 2500000);
  EXPECT_EQ(+p.GetBhed().KodomoShienKinShain, 2500000);
  EXPECT_EQ(p.IsKodomoShienTerm(), 0);  // paid in July 2024
}

TEST_F(BonusChecks, ChildSupportTermFromApril2026) {
  for (const auto& [date, term] : {std::pair<int32_t, long>{20260331, 0}, std::pair<int32_t, long>{20260401, 1}}) {
    db()->Execute("DELETE FROM BCLDT");
    db()->Execute("DELETE FROM BCNTT");
    Calendar(2026, date);
    Round(0, 202601);
    ClR020Proc p;
    ASSERT_EQ(p.Init(), 0) << Dtl();
    EXPECT_EQ(p.IsKodomoShienTerm(), term) << date;
  }
}

}  // namespace bonuscheckstest
