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

// Every test starts from the database that SetUp fills: a company, round 202402 as the current
// one, a stored title, and a 2023 row without rounds. The helpers then rewrite single years or
// headers, a ClR010Proc loads its list from those tables, and the results are read back with plain
// SQL. Data must therefore be written before LoadList.
class BonusRounds : public BonusDb {
 protected:
  void SetUp() override {
    BonusDb::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The tests pass the same 202412 by hand to ProposeNew and CheckPayDate, so their expected
    // codes hold for December 2024.
    ClGyomuMgr::Instance()->SetNowYM(202412, 202001);
    Company();
    StPRIFINFO prif{};
    prif.Kbn = 2, prif.SikyuYMD = wmgen::Day(20240610);
    wmgen::Text(prif.Title, "夏の賞与");
    Put(prif);
    Round(202401, 202402);
    Put(Rounds(2023, {}));
  }
  // A year with the pay dates (yyyymmdd) of its rounds from 1 (NULL after
  // them), the first `processed` of them processed, each named 賞与<n>.
  static StBCLDINFO Rounds(int32_t year, std::initializer_list<int32_t> dates, int processed = 0, bool named = true) {
    StBCLDINFO c{};
    c.ShoriYear = year;
    int n = 0;
    for (int32_t d : dates) {
      // The increment comes first, so the first date goes to BonusDate1 and not to a column 0.
      const std::string k = std::to_string(++n);
      if (named) wmgen::SetText(c, "BonusName" + k, "賞与" + k);
      wmgen::Set(c, "BonusDate" + k, wmgen::Day(d));
      // The comparison is stored as 1 or 0. With two dates and processed = 1, BonusSetting1
      // becomes 1 and BonusSetting2 becomes 0.
      wmgen::Set(c, "BonusSetting" + k, int32_t{n <= processed});
    }
    return c;
  }
  // Year 2024 in place of what it was.
  void Year2024(std::initializer_list<int32_t> dates, int processed = 0) {
    db()->Execute("DELETE FROM BCLDT WHERE BCLDT_ShoriYear = 2024");
    Put(Rounds(2024, dates, processed));
  }
  // Employee 1's header of a round.
  void Head(int32_t round) {
    StBHEDINFO h{};
    // The round key is year times 100 plus number, so 202402 is round 2 of 2024.
    h.ShoriYearCount = round, h.ShainID = 1;
    Put(h);
  }
  // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
  void Raw(const std::string& sql) { ASSERT_EQ(wmtest::RawSql(sql), 0) << Dtl(); }
};

// Result 0 comes with a proposed round and a question code, a negative result is a refusal. The
// two cases with equal dates differ only in sumi: 202401 lies before the last round and asks
// 17001, 202402 is the last round and asks 17003. Five rounds fill a year, and after a pay date of
// 31 December no later day is left in it.
TEST_F(BonusRounds, NextRoundAndItsRefusals) {
  struct Case {
    const char* what;
    std::vector<int32_t> dates;  // yyyymmdd
    long sumi, result, year, number, question;
  };
  const Case cases[] = {
      {"empty list: round 1 without a question", {}, 0, 0, 2024, 1, 0},
      {"after round 2, not calculated", {20240110, 20240610}, 202401, 0, 2024, 3, 17001},
      {"after round 2, calculated", {20240110, 20240610}, 202402, 0, 2024, 3, 17003},
      {"sixth round", {20240110, 20240210, 20240310, 20240410, 20240510}, 202405, -17000, 0, 0, 0},
      {"after 31 December", {20240110, 20241231}, 202402, -17004, 0, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.dates.empty()) db()->Execute("DELETE FROM BCLDT WHERE BCLDT_ShoriYear = 2024");
    else Year2024({}), db()->Execute("DELETE FROM BCLDT WHERE BCLDT_ShoriYear = 2024");
    if (!c.dates.empty()) {
      StBCLDINFO year{};
      year.ShoriYear = 2024;
      for (size_t n = 1; n <= c.dates.size(); ++n) wmgen::Set(year, "BonusDate" + std::to_string(n), wmgen::Day(c.dates[n - 1]));
      Put(year);
    }
    ClR010Proc p;
    ASSERT_EQ(p.LoadList(), 0) << Dtl();
    // The 2023 row has no dates and adds nothing to the count; only filled date columns become
    // list entries.
    EXPECT_EQ(p.GetCount(), static_cast<long>(c.dates.size())) << c.what;
    StR010LISTDATA target{}, prev{};
    // Starts at -1 because 0 is a real answer, so an unwritten question would show.
    long question = -1;
    EXPECT_EQ(p.ProposeNew(202412, c.sumi, &target, &prev, &question), c.result) << c.what;
    // A refused case has no proposal to compare; its zeros in the table are only fillers.
    if (c.result) continue;
    EXPECT_EQ(+target.Year, +c.year) << c.what;
    EXPECT_EQ(+target.Number, +c.number) << c.what;
    EXPECT_EQ(question, c.question) << c.what;
  }
  // With the 2023 row gone too, the list cannot load at all. That differs from the first case,
  // where a year without rounds loads as an empty list.
  db()->Execute("DELETE FROM BCLDT");
  ClR010Proc none;
  EXPECT_EQ(none.LoadList(), -17005);
}

// The result is 1 for an accepted date, negative for a refusal and positive for a question, so the
// sign matters: -17011 refuses a date before the introduction, while 17011 asks whether to count
// the round to the previous year.
TEST_F(BonusRounds, PayDateChecks) {
  Put(Rounds(2024, {}));
  StR010LISTDATA first{2024, 1, 1, "", 0, 0}, second{2024, 6, 2, "", 0, 0};
  StR010LISTDATA prev1{2024, 1, 1, "", Ole(20240110), 1}, prevDec{2024, 12, 1, "", Ole(20241231), 1};
  StR010LISTDATA lastYear{2023, 12, 2, "", Ole(20231210), 1}, none{};
  struct Case {
    const char* what;
    long ymd;
    bool create;
    // These are references to the locals above, which must be declared before the table and
    // outlive it.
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
    // The previous year's last round is number 2, so a round moved into that year becomes number
    // 3.
    if (c.result == 17011) EXPECT_EQ(number, 3) << c.what;
  }
}

TEST_F(BonusRounds, CreateMarksThePreviousAndLocksEarlierHeaders) {
  Year2024({20240110});
  Head(202401);
  ClR010Proc p;
  ASSERT_EQ(p.LoadList(), 0) << Dtl();
  StR010LISTDATA target{}, prev{};
  long question = 0;
  ASSERT_EQ(p.ProposeNew(202412, 202401, &target, &prev, &question), 0);
  // The apostrophe would end an SQL string literal early if it went in unescaped, so reading the
  // name back whole proves the quoting.
  std::strcpy(target.Name, "冬季'賞与");
  target.PayDate = Ole(20241210);
  StR010AFTER after;
  ASSERT_EQ(p.Create(target, &prev, &after), 0) << Dtl();
  EXPECT_EQ(Scalar("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), "202402");
  EXPECT_EQ(wpcom::Cp932ToUtf8(Scalar("SELECT BCLDT_BonusName2 FROM BCLDT WHERE BCLDT_ShoriYear = 2024").c_str()),
            wpcom::Cp932ToUtf8("冬季'賞与"));
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusDate2 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "2024-12-10 00:00:00");
  // Round 1 was stored as unprocessed; creating round 2 is what marks it.
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusSetting1 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "1");
  EXPECT_EQ(Scalar("SELECT BHEDT_Lock FROM BHEDT"), "1");
  EXPECT_EQ(Scalar("SELECT PRIFT_Title FROM PRIFT"), "");
  EXPECT_EQ(after.oldAge, 0);
  // An employee still marked for the old-age deduction: a notice after.
  Employee(5, 1, "老年", 0, 0, [&](StSHEDINFO& m) { m.HonninKubunRonenshaYN = 1; });
  // Create changed the table after the first load, so the list is read again. Item 0 is the newest
  // round, here 202402.
  ASSERT_EQ(p.LoadList(), 0);
  StR010AFTER again;
  ASSERT_EQ(p.Choose(*p.GetItem(0), false, 202402, &again), 0) << Dtl();
  EXPECT_EQ(again.oldAge, 1);
}

// RAISE(ABORT) in SQLite undoes only the failing statement and leaves the transaction open. The
// other changes disappear only if Create itself rolls back.
TEST_F(BonusRounds, AFailedStepRollsTheWholeCommandBack) {
  Year2024({20240110});
  Raw("CREATE TRIGGER wm_fail BEFORE UPDATE ON BHEDT BEGIN SELECT RAISE(ABORT, 'injected'); END");
  // SQLite fires triggers per row, so without this header the update would touch nothing and the
  // injected error would never occur.
  Head(202401);
  ClR010Proc p;
  ASSERT_EQ(p.LoadList(), 0);
  StR010LISTDATA target{}, prev{};
  long question = 0;
  ASSERT_EQ(p.ProposeNew(202412, 202401, &target, &prev, &question), 0);
  target.PayDate = Ole(20241210);
  StR010AFTER after;
  EXPECT_LT(p.Create(target, &prev, &after), 0);
  // The counter reads 202402 after a successful Create as well; the rollback shows in the date,
  // the setting and the title below.
  EXPECT_EQ(Scalar("SELECT BCNTT_CurrentBonusCount FROM BCNTT"), "202402");
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusDate2 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "");
  EXPECT_EQ(Scalar("SELECT BCLDT_BonusSetting1 FROM BCLDT WHERE BCLDT_ShoriYear = 2024"), "0");
  EXPECT_EQ(wpcom::Cp932ToUtf8(Scalar("SELECT PRIFT_Title FROM PRIFT").c_str()), wpcom::Cp932ToUtf8("夏の賞与"));
}

// Only index 0, the newest round, can go. With a pay date in 202412 and existing data, a latest
// month of 202412 refuses the deletion, while 202411 still allows it.
TEST_F(BonusRounds, DeleteOnlyTheNewestAndResetTheReductionOf2024) {
  struct Case {
    const char* what;
    int32_t date2;  // yyyymmdd
    long latestYM, index, result, reset;
  };
  const Case cases[] = {
      {"second row", 20241231, 202411, 1, -17008, 0},
      {"data and pay month reached", 20241231, 202412, 0, -17007, 0},
      {"paid 2024-12-31 with data", 20241231, 202411, 0, 0, 1},
  };
  for (const Case& c : cases) {
    db()->Execute("DELETE FROM BHEDT");
    db()->Execute("DELETE FROM SHEDT");
    // One processed round, so BonusSetting1 starts at 1 and its return to 0 below shows that
    // Delete reopens round 1.
    Year2024({20240610, c.date2}, 1);
    db()->Execute("UPDATE BCNTT SET BCNTT_CurrentBonusCount = 202402");
    Head(202402);
    Employee(1, 1, "減税", 0, 0, [&](StSHEDINFO& m) {
      // The suffix follows the round number: deleting 202402 concerns the second reduction field.
      m.BonusTaxReductionKin2 = wmgen::Yen(30000);
      m.BonusOrderRecord2 = 1;
    });
    ClR010Proc p;
    ASSERT_EQ(p.LoadList(), 0);
    bool withData = false;
    // CheckDelete also reports whether the round has data, and that answer is handed on to Delete.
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
  Put(Rounds(2025, {20250110}, 0, false));
  Head(202501);
  // The employee row is left over from the last loop case; only the headers were deleted.
  db()->Execute("UPDATE SHEDT SET SHEDT_BonusTaxReductionKin1 = 30000");
  ClR010Proc p;
  ASSERT_EQ(p.LoadList(), 0);
  // Delete takes a list index, so this makes sure that index 0 is the 2025 round.
  ASSERT_EQ(+p.GetItem(0)->Year, 2025);
  StR010AFTER after;
  ASSERT_EQ(p.Delete(0, true, 202501, 202412, &after), 0) << Dtl();
  EXPECT_EQ(after.resetReduction, 0);
  EXPECT_EQ(Scalar("SELECT SHEDT_BonusTaxReductionKin1 FROM SHEDT"), "30000");
}

// A year of age is completed on the day before the birthday, so the limits for 40, 65 and 70 are
// the first of the month after the pay date: 20241215 gives 2025-01-01 and, 40 years back,
// 1985-01-01. The limit for 75 is one day earlier, 1949-12-31. date65For40 is the day after
// date65, so the two groups do not overlap.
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
  // Born one day after the limit of 1984-03-01, so this employee must not be found and keeps type
  // 0.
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
  // GetSql holds the last call, so this shows the read for 65 running last, with date65 and not
  // date65For40.
  EXPECT_EQ(wpcom::Cp932ToUtf8(p.Access().GetSql()),
            "{call kwen_sp_R010_ReadKaigo65('2024-02-10 00:00:00', '1959-03-01 00:00:00')}");
  ASSERT_EQ(rec.Count40, 1);
  ASSERT_EQ(rec.Count65, 1);
  ClGetsujiProc g;
  ASSERT_EQ(g.UpdateKaigo40(1, rec.Kaigo40, rec.Count40, 202402), 0) << Dtl();
  ASSERT_EQ(g.UpdateKaigo65(nullptr, 1, rec.Kaigo65, rec.Count65, 202402), 0) << Dtl();
  // The lists from ReadKaigo are global memory that the caller frees, and only after both updates
  // have read them.
  GlobalFree(rec.Kaigo40);
  GlobalFree(rec.Kaigo65);
  EXPECT_EQ(Scalar("SELECT SHEDT_KaigoType FROM SHEDT WHERE SHEDT_ShainID = 1"), "1");
  EXPECT_EQ(Scalar("SELECT SHEDT_KaigoType FROM SHEDT WHERE SHEDT_ShainID = 2"), "0");
  EXPECT_EQ(Scalar("SELECT SHEDT_KaigoType FROM SHEDT WHERE SHEDT_ShainID = 3"), "2");
}

}  // namespace
