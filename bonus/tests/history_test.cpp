// The bonus calculator's caps over the employee's earlier bonuses as the
// company database holds them: BHEDT rows dated by the bonus calendars,
// read by the module's history reader.
#include <gtest/gtest.h>

#include <string>

#include "BonusHistory.h"
#include "ClShouyo.h"
#include "bonus_fixture.h"
#include "win/types.h"

using bonustest::BonusDb;
using bonustest::Dtl;

namespace {

class EarlierBonusRows : public BonusDb {
 protected:
  void Bonus(int employee, int yc, int health, int pension) {
    StBHEDINFO h{};
    h.ShoriYearCount = yc, h.ShainID = employee;
    h.KenpoStandardBonusKin = wmgen::Yen(health), h.KoseiStandardBonusKin = wmgen::Yen(pension);
    Put(h);
  }
};

TEST_F(EarlierBonusRows, CapsCountEarlierBonusesOfTheFiscalYearAndMonth) {
  StBCLDINFO before{}, year{};
  before.ShoriYear = 2025, before.BonusDate3 = wmgen::Day(20260315);
  year.ShoriYear = 2026;
  year.BonusDate1 = wmgen::Day(20260710), year.BonusDate2 = wmgen::Day(20261205), year.BonusDate3 = wmgen::Day(20261220);
  Put(before);
  Put(year);
  Bonus(1, 202503, 1000000, 1000000);  // the fiscal year before
  Bonus(1, 202601, 5000000, 1500000);
  Bonus(1, 202602, 100000, 900000);    // same month
  Bonus(2, 202601, 9000000, 1500000);  // another employee
  Bonus(1, 202603, 777000, 777000);    // this bonus's own stored row

  ClShouyo s;
  s.SetHistoryReader(&bonusrule::EarlierBonuses);
  StCOMPINFO company{};
  ASSERT_EQ(s.BonusInit1(20261220), 0);
  ASSERT_EQ(s.BonusInit2(&company, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), 0);
  StSHEDINFO m{};
  m.ShainID = 1;
  m.KenpoType = m.KoseiType = 1;
  StBHEDINFO h{};
  h.ShoriYearCount = 202603;
  h.ShainID = 1;
  h.BonusKin = 1000000 * int64_t{10000};
  CY prev;
  prev.int64 = 0;
  ASSERT_EQ(s.CalcBonus(&m, nullptr, 0, nullptr, 0, nullptr, 0, &h, nullptr, 0, nullptr, 0, nullptr, 0, prev), 0)
      << Dtl();
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+h.KenpoStandardBonusKin, 630000 * int64_t{10000});  // 5,730,000 - 5,100,000
  EXPECT_EQ(+h.KoseiStandardBonusKin, 600000 * int64_t{10000});  // 1,500,000 - 900,000
}

}  // namespace
