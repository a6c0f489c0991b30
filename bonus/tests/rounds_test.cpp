// Bonus rounds: the list, the next round, the pay-date checks, and the
// create, choose and delete commands on a fixture company.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClGetsujiProc.h"
#include "ClGyomuMgr.h"
#include "ClR010Proc.h"
#include "bonus_fixture.h"
#include "db/procs.h"
#include "win/globalmem.h"
#include "wm_rawsql.h"

using bonustest::BonusDb;
using bonustest::Dtl;
using bonustest::Ole;

namespace {

class BonusRounds : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ClGyomuMgr::Instance()->SetNowYM(202412, 202001);
    Row("COMPT", {{"CompanyID", "1"}});
    Row("PRIFT", {{"Kbn", "2"}, {"Title", "'夏の賞与'"}, {"SikyuYMD", "'2024-06-10 00:00:00'"}});
    Round(202401, 202402);
    Row("BCLDT", {{"ShoriYear", "2023"}});
  }
  // Year 2024 with the pay dates of rounds 1 to 5 (NULL where none).
  void Year2024(std::initializer_list<const char*> dates, int processed = 0) {
    db()->Execute("DELETE FROM BCLDT WHERE BCLDT_ShoriYear = 2024");
    std::map<std::string, std::string> v{{"ShoriYear", "2024"}};
    int n = 0;
    for (const char* d : dates) {
      ++n;
      v["BonusName" + std::to_string(n)] = "'賞与" + std::to_string(n) + "'";
      v["BonusDate" + std::to_string(n)] = d;
      v["BonusSetting" + std::to_string(n)] = n <= processed ? "1" : "0";
    }
    Row("BCLDT", v);
  }
  void Raw(const std::string& sql) { ASSERT_EQ(wmtest::RawSql(sql), 0) << Dtl(); }
};

TEST_F(BonusRounds, NextRoundAndItsRefusals) {
  struct Case {
    const char* what;
    std::vector<const char*> dates;
    long sumi, result, year, number, question;
  };
  const Case cases[] = {
      {"empty list: round 1 without a question", {}, 0, 0, 2024, 1, 0},
      {"after round 2, not calculated", {"'2024-01-10 00:00:00'", "'2024-06-10 00:00:00'"}, 202401, 0, 2024, 3, 17001},
      {"after round 2, calculated", {"'2024-01-10 00:00:00'", "'2024-06-10 00:00:00'"}, 202402, 0, 2024, 3, 17003},
      {"sixth round", {"'2024-01-10 00:00:00'", "'2024-02-10 00:00:00'", "'2024-03-10 00:00:00'",
                       "'2024-04-10 00:00:00'", "'2024-05-10 00:00:00'"}, 202405, -17000, 0, 0, 0},
      {"after 31 December", {"'2024-01-10 00:00:00'", "'2024-12-31 00:00:00'"}, 202402, -17004, 0, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.dates.empty()) db()->Execute("DELETE FROM BCLDT WHERE BCLDT_ShoriYear = 2024");
    else Year2024({}), db()->Execute("DELETE FROM BCLDT WHERE BCLDT_ShoriYear = 2024");
    if (!c.dates.empty()) {
      std::map<std::string, std::string> v{{"ShoriYear", "2024"}};
      for (size_t n = 1; n <= c.dates.size(); ++n) v["BonusDate" + std::to_string(n)] = c.dates[n - 1];
      Row("BCLDT", v);
    }
    ClR010Proc p;
    ASSERT_EQ(p.LoadList(), 0) << Dtl();
    EXPECT_EQ(p.GetCount(), static_cast<long>(c.dates.size())) << c.what;
    StR010LISTDATA target{}, prev{};
    long question = -1;
    EXPECT_EQ(p.ProposeNew(202412, c.sumi, &target, &prev, &question), c.result) << c.what;
    if (c.result) continue;
    EXPECT_EQ(+target.Year, +c.year) << c.what;
    EXPECT_EQ(+target.Number, +c.number) << c.what;
    EXPECT_EQ(question, c.question) << c.what;
  }
  db()->Execute("DELETE FROM BCLDT");
  ClR010Proc none;
  EXPECT_EQ(none.LoadList(), -17005);
}

TEST_F(BonusRounds, PayDateChecks) {
  Row("BCLDT", {{"ShoriYear", "2024"}});
  StR010LISTDATA first{2024, 1, 1, "", 0, 0}, second{2024, 6, 2, "", 0, 0};
  StR010LISTDATA prev1{2024, 1, 1, "", Ole(20240110), 1}, prevDec{2024, 12, 1, "", Ole(20241231), 1};
  StR010LISTDATA lastYear{2023, 12, 2, "", Ole(20231210), 1}, none{};
  struct Case {
    const char* what;
    long ymd;
    bool create;
    const StR010LISTDATA &target, &prev;
    long introYM, result;
  };
  const Case cases[] = {
      {"round 1 in its year", 20240110, true, first, none, 202001, 1},
      {"round 1 on 31 December", 20241231, true, first, none, 202001, 1},
      {"round 1 of the next year", 20250105, true, first, none, 202001, -17010},
      {"round 1 in the previous year", 20231220, true, first, lastYear, 202001, 17011},
      {"previous year not after its last round", 20231201, true, first, lastYear, 202001, -17009},
      {"previous year, introduced this year", 20231220, true, first, lastYear, 202401, -17010},
      {"chosen round 1 moved out of its year", 20231220, false, first, none, 202001, -17012},
      {"round 2 after round 1", 20240610, true, second, prev1, 202001, 1},
      {"round 2 on round 1's day", 20240110, true, second, prev1, 202001, -17009},
      {"round 2 after a 31 December round", 20241231, true, second, prevDec, 202001, -17004},
      {"before the introduction", 20240210, true, first, none, 202403, -17011},
  };
  ClR010Proc p;
  for (const Case& c : cases) {
    long number = 0;
    EXPECT_EQ(p.CheckPayDate(c.ymd, c.create, c.target, c.prev, 202412, c.introYM, &number), c.result) << c.what;
    if (c.result == 17011) EXPECT_EQ(number, 3) << c.what;
  }
}

TEST_F(BonusRounds, CreateMarksThePreviousAndLocksEarlierHeaders) {
  Year2024({"'2024-01-10 00:00:00'"});
  Row("BHEDT", {{"ShoriYearCount", "202401"}, {"ShainID", "1"}});
  ClR010Proc p;
  ASSERT_EQ(p.LoadList(), 0) << Dtl();
  StR010LISTDATA target{}, prev{};
  long question = 0;
  ASSERT_EQ(p.ProposeNew(202412, 202401, &target, &prev, &question), 0);
  std::strcpy(target.Name, "冬季'賞与");
  target.PayDate = Ole(20241210);
  StR010AFTER after;
  ASSERT_EQ(p.Create(target, &prev, &after), 0) << Dtl();
  EXPECT_EQ(Scalar("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), "202402");
  EXPECT_EQ(wpcom::Cp932ToUtf8(Scalar("SELECT BCLDT_BonusName2 FROM BCLDT WHERE BCLDT_ShoriYear = 2024").c_str()),
            wpcom::Cp932ToUtf8("冬季'賞与"));
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusDate2 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "2024-12-10 00:00:00");
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusSetting1 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "1");
  EXPECT_EQ(Scalar("SELECT BHEDT_Lock FROM BHEDT"), "1");
  EXPECT_EQ(Scalar("SELECT PRIFT_Title FROM PRIFT"), "");
  EXPECT_EQ(after.oldAge, 0);
  // An employee still marked for the old-age deduction: a notice after.
  Employee(5, 1, "老年", 0, 0, [&](StSHEDINFO& m) { m.HonninKubunRonenshaYN = 1; });
  ASSERT_EQ(p.LoadList(), 0);
  StR010AFTER again;
  ASSERT_EQ(p.Choose(*p.GetItem(0), false, 202402, &again), 0) << Dtl();
  EXPECT_EQ(again.oldAge, 1);
}

TEST_F(BonusRounds, AFailedStepRollsTheWholeCommandBack) {
  Year2024({"'2024-01-10 00:00:00'"});
  Raw("CREATE TRIGGER wm_fail BEFORE UPDATE ON BHEDT BEGIN SELECT RAISE(ABORT, 'injected'); END");
  Row("BHEDT", {{"ShoriYearCount", "202401"}, {"ShainID", "1"}});
  ClR010Proc p;
  ASSERT_EQ(p.LoadList(), 0);
  StR010LISTDATA target{}, prev{};
  long question = 0;
  ASSERT_EQ(p.ProposeNew(202412, 202401, &target, &prev, &question), 0);
  target.PayDate = Ole(20241210);
  StR010AFTER after;
  EXPECT_LT(p.Create(target, &prev, &after), 0);
  EXPECT_EQ(Scalar("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), "202402");
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusDate2 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "");
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusSetting1 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "0");
  EXPECT_EQ(wpcom::Cp932ToUtf8(Scalar("SELECT PRIFT_Title FROM PRIFT").c_str()), wpcom::Cp932ToUtf8("夏の賞与"));
}

TEST_F(BonusRounds, DeleteOnlyTheNewestAndResetTheReductionOf2024) {
  struct Case {
    const char* what;
    const char* date2;
    long latestYM, index, result, reset;
  };
  const Case cases[] = {
      {"second row", "'2024-12-31 00:00:00'", 202411, 1, -17008, 0},
      {"data and pay month reached", "'2024-12-31 00:00:00'", 202412, 0, -17007, 0},
      {"paid 2024-12-31 with data", "'2024-12-31 00:00:00'", 202411, 0, 0, 1},
  };
  for (const Case& c : cases) {
    db()->Execute("DELETE FROM BHEDT");
    db()->Execute("DELETE FROM SHEDT");
    Year2024({"'2024-06-10 00:00:00'", c.date2}, 1);
    db()->Execute("UPDATE BCNTT SET BCNTT_CurrentBonusCount = 202402");
    Row("BHEDT", {{"ShoriYearCount", "202402"}, {"ShainID", "1"}});
    Employee(1, 1, "減税", 0, 0, [&](StSHEDINFO& m) {
      m.BonusTaxReductionKin2 = wmgen::Yen(30000);
      m.BonusOrderRecord2 = 1;
    });
    ClR010Proc p;
    ASSERT_EQ(p.LoadList(), 0);
    bool withData = false;
    long r = p.CheckDelete(c.index, c.latestYM, &withData);
    EXPECT_EQ(r, c.result) << c.what;
    if (r) continue;
    EXPECT_TRUE(withData);
    StR010AFTER after;
    ASSERT_EQ(p.Delete(0, withData, 202402, c.latestYM, &after), 0) << Dtl();
    EXPECT_EQ(after.resetReduction, c.reset) << c.what;
    EXPECT_EQ(Count("BHEDT"), 0);
    EXPECT_EQ(Scalar("SELECT BCLDT_BonusDate2 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "");
    EXPECT_EQ(Scalar("SELECT BCLDT_BonusSetting1 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "0");
    EXPECT_EQ(Scalar("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), "202401");
    EXPECT_EQ(Scalar("SELECT SHEDT_BonusTaxReductionKin2 FROM SHEDT"), c.reset ? "0" : "30000") << c.what;
  }
  // A 2025 round with data keeps the reductions.
  db()->Execute("DELETE FROM BHEDT");
  Row("BCLDT", {{"ShoriYear", "2025"}, {"BonusDate1", "'2025-01-10 00:00:00'"}});
  Row("BHEDT", {{"ShoriYearCount", "202501"}, {"ShainID", "1"}});
  db()->Execute("UPDATE SHEDT SET SHEDT_BonusTaxReductionKin1 = 30000");
  ClR010Proc p;
  ASSERT_EQ(p.LoadList(), 0);
  ASSERT_EQ(+p.GetItem(0)->Year, 2025);
  StR010AFTER after;
  ASSERT_EQ(p.Delete(0, true, 202501, 202412, &after), 0) << Dtl();
  EXPECT_EQ(after.resetReduction, 0);
  EXPECT_EQ(Scalar("SELECT SHEDT_BonusTaxReductionKin1 FROM SHEDT"), "30000");
}

TEST_F(BonusRounds, AgeBoundariesOfThePayDate) {
  struct Case {
    long ymd;
    const char *d40, *d65for40, *d65, *d70, *d75;
  };
  const Case cases[] = {
      {20240210, "1984-03-01", "1959-03-02", "1959-03-01", "1954-03-01", "1949-02-28"},
      {20241215, "1985-01-01", "1960-01-02", "1960-01-01", "1955-01-01", "1949-12-31"},
  };
  for (const Case& c : cases) {
    ClR010Proc::AgeDates a = ClR010Proc::AgeDatesOf(c.ymd);
    EXPECT_EQ(std::string(a.date40), std::string(c.d40) + " 00:00:00") << c.ymd;
    EXPECT_EQ(std::string(a.date65For40), std::string(c.d65for40) + " 00:00:00") << c.ymd;
    EXPECT_EQ(std::string(a.date65), std::string(c.d65) + " 00:00:00") << c.ymd;
    EXPECT_EQ(std::string(a.date70), std::string(c.d70) + " 00:00:00") << c.ymd;
    EXPECT_EQ(std::string(a.date75), std::string(c.d75) + " 00:00:00") << c.ymd;
  }
  // Who the reads find, and the class change they lead to.
  Employee(1, 1, "四十", 0, 0, [&](StSHEDINFO& m) {
    m.BirthYMD = wmgen::Day(19840215);
    m.KaigoType = 0;
  });
  Employee(2, 1, "三十九", 0, 0, [&](StSHEDINFO& m) {
    m.BirthYMD = wmgen::Day(19840302);
    m.KaigoType = 0;
  });
  Employee(3, 1, "六十五", 0, 0, [&](StSHEDINFO& m) {
    m.BirthYMD = wmgen::Day(19590220);
    m.KaigoType = 3;
  });
  ClR010Proc p;
  StGETSUJIKAIGO rec{};
  ASSERT_EQ(p.ReadKaigo(20240210, &rec), 0) << Dtl();
  EXPECT_EQ(wpcom::Cp932ToUtf8(p.Access().GetSql()),
            "{call kwen_sp_R010_ReadKaigo65('2024-02-10 00:00:00', '1959-03-01 00:00:00')}");
  ASSERT_EQ(rec.Count40, 1);
  ASSERT_EQ(rec.Count65, 1);
  ClGetsujiProc g;
  ASSERT_EQ(g.UpdateKaigo40(1, rec.Kaigo40, rec.Count40, 202402), 0) << Dtl();
  ASSERT_EQ(g.UpdateKaigo65(nullptr, 1, rec.Kaigo65, rec.Count65, 202402), 0) << Dtl();
  GlobalFree(rec.Kaigo40);
  GlobalFree(rec.Kaigo65);
  EXPECT_EQ(Scalar("SELECT SHEDT_KaigoType FROM SHEDT WHERE SHEDT_ShainID = 1"), "1");
  EXPECT_EQ(Scalar("SELECT SHEDT_KaigoType FROM SHEDT WHERE SHEDT_ShainID = 2"), "0");
  EXPECT_EQ(Scalar("SELECT SHEDT_KaigoType FROM SHEDT WHERE SHEDT_ShainID = 3"), "2");
}

}  // namespace
