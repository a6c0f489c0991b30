// The payment slip is the calculation library's sum: a generated 2025 of
// 200 employees (three bonus rounds, year-end amounts of both signs
// reflected in December's pay or the December bonus, some settled in
// cash), every month on the general form and both half-years on the
// special form. The expected figures are worked from the generator's
// inputs (the pay after social insurance, the dependants, the column, the
// previous month's pay of a bonus) through the calculation library's
// tables, never from the stored tax.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CalcRules.h"
#include "ClK010Access.h"
#include "TblRecords.h"
#include "ClK010Proc.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"

namespace {

// Turns an OLE date into a yyyymmdd number, so 10 July 2025 becomes 20250710. A value that cannot
// be converted gives 18991230, the OLE zero day, whose month 189912 lies before every period
// tested, so an undated row drops out of the sums without a special case.
int32_t K010GenYmd(double d) {
  wp::DateParts p{};
  return wp::DateToParts(d, &p) ? p.year * 10000 + p.month * 100 + p.day : 18991230;
}

class K010GeneratedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k010g", true);
    // A fatal failure or skip inside Open returns only from Open, so it is checked here before the
    // database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings s;
    s.employees = 200;
    s.departments = 12;
    s.firstMonth = 202501;
    s.lastMonth = 202512;
    s.bonusRounds = 3;
    s.fill = wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(Db(), s, nullptr, &error), 0) << error;
    // The year-end amounts: a quarter each reflected in December's pay as
    // a shortage, as an excess, settled in cash on 20 December (either sign
    // or none) and reflected in the December bonus.
    for (const StNDATINFO& n : wmtest::TableRows<StNDATINFO>(Db(), "NDAT", " WHERE NDATT_NenchoYY = 2025")) {
      // The remainder by 4 picks how the employee is settled and the remainder by 5 or 3 the
      // amount. Employee 8 gets 8 % 5 + 1 = 4, a shortage of 4,000; employee 9 gets -5,000. Each
      // string starts with the bare kind number because the UPDATE below puts it straight after
      // "NDATT_NenchoKind = ".
      const int32_t id = n.ShainID;
      std::string set;
      switch (id % 4) {
        case 0: set = "1, NDATT_NenchoHaneiPayYM = 202512, NDATT_NenchoKin = " + std::to_string((id % 5 + 1) * 1000); break;
        case 1: set = "1, NDATT_NenchoHaneiPayYM = 202512, NDATT_NenchoKin = " + std::to_string(-(id % 5 + 1) * 1000); break;
        case 2:
          set = "3, NDATT_NenchoHaneiPayYM = 0, NDATT_NenchoYMD = '2025-12-20 00:00:00', NDATT_NenchoKin = " +
                std::to_string((id % 2 ? 1 : -1) * (id % 5) * 500);
          break;
        // Remainder 3 goes to the second bonus round. Employee 7 gets 700 and employee 3 gets 0,
        // which exercises the carried zero that the test leaves out on both sides.
        default: set = "2, NDATT_NenchoHaneiPayYM = 0, NDATT_NenchoHaneiBonusYC = 202502, NDATT_NenchoKin = " +
                       std::to_string((id % 3) * 700);
      }
      ASSERT_GE(Db()->Execute(("UPDATE NDATT SET NDATT_NenchoKind = " + set + " WHERE NDATT_NenchoYY = 2025 AND "
                               "NDATT_ShainID = " + std::to_string(id)).c_str()),
                0);
    }
  }
  void TearDown() override { company_.Close(); }
  IZAMDatabase* Db() { return company_.Srv(); }
  wmtest::OpenCompany company_;
};

// Expected figures of one period in whole yen and plain head counts; the report's rows hold both
// times 10,000. The excess is kept as a zero or negative sum.
struct K010Expect {
  long salaryPersons = 0, bonusPersons = 0, shortPersons = 0, excessPersons = 0;
  int64_t salaryTaxable = 0, salaryTax = 0, bonusTaxable = 0, bonusTax = 0, shortage = 0, excess = 0;
};

// Loads the company's rows once, works out each period's expected figures from them in the expect
// lambda, then runs the report for the same period and compares its five rows.
TEST_F(K010GeneratedTest, EveryMonthAndHalfYearIsTheTablesSum) {
  std::map<int32_t, int> column;  // employee -> 乙 when 2
  for (const StSHEDINFO& m : wmtest::TableRows<StSHEDINFO>(Db(), "SHED", "")) column[+m.ShainID] = m.ZeihyoType;
  std::map<std::pair<int32_t, int32_t>, int32_t> payDate;  // (group, pay month) -> yyyymmdd
  for (const StPCLDINFO& c : wmtest::TableRows<StPCLDINFO>(Db(), "PCLD", "")) {
    const double d[12] = {c.PayDate1, c.PayDate2, c.PayDate3, c.PayDate4, c.PayDate5,  c.PayDate6,
                          c.PayDate7, c.PayDate8, c.PayDate9, c.PayDate10, c.PayDate11, c.PayDate12};
    // Keyed by pay month but holding the day paid, since a period takes in a pay by its date and
    // the two months can differ.
    for (int m = 0; m < 12; ++m) payDate[{+c.GroupId, c.CurrentPayYear * 100 + m + 1}] = K010GenYmd(d[m]);
  }
  std::map<int32_t, int32_t> bonusDate;
  for (const StBCLDINFO& b : wmtest::TableRows<StBCLDINFO>(Db(), "BCLD", "")) {
    const double d[5] = {b.BonusDate1, b.BonusDate2, b.BonusDate3, b.BonusDate4, b.BonusDate5};
    // The key matches ShoriYearCount: the year and the round counted from 1, so 202502 is the
    // second date. A round without a date gets the out-of-range day.
    for (int n = 0; n < 5; ++n) bonusDate[b.ShoriYear * 100 + n + 1] = d[n] ? K010GenYmd(d[n]) : 18991230;
  }
  const std::vector<StNDATINFO> nencho = wmtest::TableRows<StNDATINFO>(Db(), "NDAT", "");
  const std::vector<StPHEDINFO> pays = wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " ORDER BY PHEDT_ShainID, PHEDT_PayYM");
  const std::vector<StBHEDINFO> bonuses =
      wmtest::TableRows<StBHEDINFO>(Db(), "BHED", " ORDER BY BHEDT_ShainID, BHEDT_ShoriYearCount");
  // Floors well under the full 200 × 12 pays and 200 × 3 bonuses; without them an almost empty
  // company would let the comparisons pass on zeros.
  ASSERT_GT(pays.size(), 2000u);
  ASSERT_GT(bonuses.size(), 300u);
  auto col = [&](int32_t id) { return column[id] == 2 ? calc::TaxColumn::Otsu : calc::TaxColumn::Kou; };
  // The published table's case: 420,000 after insurance with no dependant
  // and 250,000 with one, both in July 2025: 18,220 + 4,920.
  calc::Yen a = 0, b = 0;
  // The expectations below come from these same library calls, so two known amounts are pinned
  // first.
  ASSERT_EQ(calc::MonthlyTax(20250725, 420000, 0, calc::TaxColumn::Kou, &a), 0);
  ASSERT_EQ(calc::MonthlyTax(20250725, 250000, 1, calc::TaxColumn::Kou, &b), 0);
  EXPECT_EQ(a + b, 23140);

  // Works out one period, from and to being inclusive yyyymm months. It returns a value, so the
  // checks inside have to be EXPECT: a gtest ASSERT returns void.
  auto expect = [&](int32_t from, int32_t to, bool special) {
    K010Expect e;
    auto in = [&](int32_t ymd) { return ymd / 100 >= from && ymd / 100 <= to; };
    std::set<int32_t> salaryWho, bonusWho, shortWho, excessWho;
    std::set<std::pair<int32_t, int32_t>> employeeMonths;
    for (const StPHEDINFO& p : pays) {
      // A group and month with no calendar entry yields 0 from the map, which is outside the
      // period, so the row is skipped.
      const int32_t d = payDate[{+p.GroupID, +p.PayYM}];
      if (!in(d) || (p.ShikyuKinTaxationTotal == 0 && p.IncomeTaxJisitu == 0)) continue;
      salaryWho.insert(+p.ShainID);
      employeeMonths.insert({+p.ShainID, d / 100});
      e.salaryTaxable += p.ShikyuKinTaxationTotal / 10000;
      bool reflected = false;
      for (const StNDATINFO& n : nencho)
        if (n.ShainID == p.ShainID && n.NenchoKind == 1 && n.NenchoHaneiPayYM == p.PayYM) reflected = true;
      // Placed after the person and the taxable amount are added: a pay that carries the year-end
      // settlement still counts for those, but its monthly tax is left out and the settlement
      // enters through the shortage or excess instead.
      if (reflected) continue;
      calc::Yen tax = 0;
      EXPECT_EQ(calc::MonthlyTax(d, p.TaxTaishou / 10000, p.FuyoCount, col(p.ShainID), &tax), 0);
      e.salaryTax += tax;
    }
    for (const StBHEDINFO& h : bonuses) {
      const int32_t d = bonusDate[+h.ShoriYearCount];
      if (!in(d) || (h.ShikyuKinTaxationTotal == 0 && h.IncomeTaxJisitu == 0)) continue;
      bonusWho.insert(+h.ShainID);
      // Counts payments, so an employee with two bonuses in a half-year counts twice on the
      // special form; the general form replaces this with distinct employees after the loop.
      ++e.bonusPersons;
      e.bonusTaxable += h.ShikyuKinTaxationTotal / 10000;
      bool reflected = false;
      for (const StNDATINFO& n : nencho)
        if (n.ShainID == h.ShainID && n.NenchoKind == 2 && n.NenchoHaneiBonusYC == h.ShoriYearCount) reflected = true;
      if (reflected) continue;
      calc::BonusTax t;
      const calc::TaxColumn c = col(h.ShainID);
      // The rate depends on the previous month's pay after insurance as well as on the bonus. The
      // 乙 column is asked for with no dependants, whatever the row holds.
      EXPECT_EQ(calc::BonusTaxOf(d, h.TaxTaishou / 10000, h.PrevPaidTaxTaishou / 10000,
                                 c == calc::TaxColumn::Otsu ? 0 : h.FuyoCount, c, 6, &t),
                0);
      e.bonusTax += t.tax;
    }
    if (!special) e.bonusPersons = long(bonusWho.size());
    // Someone paid in all six months of a half-year adds 6 on the special form, but 1 on a monthly
    // general form.
    e.salaryPersons = long(special ? employeeMonths.size() : salaryWho.size());
    // Year-end amounts settled in the period: in a pay or bonus dated in
    // it, or in cash on a day of it; a 0 counts on both sides.
    for (const StNDATINFO& n : nencho) {
      int32_t d = 0;
      if (n.NenchoKind == 1) {
        bool paid = false;
        // The settlement takes its date from the pay that carries it. If that pay is absent or has
        // neither taxable amount nor tax, nothing was settled and the row is dropped.
        for (const StPHEDINFO& p : pays)
          if (p.ShainID == n.ShainID && p.PayYM == n.NenchoHaneiPayYM &&
              (p.ShikyuKinTaxationTotal != 0 || p.IncomeTaxJisitu != 0))
            paid = true, d = payDate[{+p.GroupID, +p.PayYM}];
        if (!paid || n.NenchoKin == 0) continue;  // a carried 0 counts nowhere
      } else if (n.NenchoKind == 2) {
        bool paid = false;
        for (const StBHEDINFO& h : bonuses)
          if (h.ShainID == n.ShainID && h.ShoriYearCount == n.NenchoHaneiBonusYC &&
              (h.ShikyuKinTaxationTotal != 0 || h.IncomeTaxJisitu != 0))
            paid = true, d = bonusDate[+h.ShoriYearCount];
        if (!paid || n.NenchoKin == 0) continue;
      } else {
        d = K010GenYmd(n.NenchoYMD);
      }
      if (!in(d)) continue;
      const int64_t kin = n.NenchoKin / 10000;
      // The amount keeps its sign: 3,000 goes to the shortage and -2,000 to the excess as -2,000,
      // which lets the total row be a plain addition.
      if (kin >= 0) e.shortage += kin, shortWho.insert(+n.ShainID);
      if (kin <= 0) e.excess += kin, excessWho.insert(+n.ShainID);
    }
    e.shortPersons = long(shortWho.size()), e.excessPersons = long(excessWho.size());
    return e;
  };

  CConvYmd conv;
  ClK010Proc proc;
  // The processor is given a pointer to conv, which is declared first and so is destroyed after
  // it.
  proc.SetConvYmd(&conv);
  ASSERT_EQ(proc.CreateAccess(), 0);
  std::vector<StK010COND> periods;
  for (int m = 1; m <= 12; ++m) periods.push_back({0, 202500 + m, 202500 + m, 0, 0});
  periods.push_back({1, 202501, 202506, 0, 0});
  periods.push_back({1, 202507, 202512, 0, 0});
  int64_t yearTax = 0;
  for (const StK010COND& c : periods) {
    const K010Expect e = expect(c.Start, c.End, c.Kind != 0);
    long rows = 0;
    // One processor serves all periods in turn, so a sum left over from the previous period would
    // show up as a mismatch here.
    ASSERT_EQ(proc.Syukei(&c, &rows), 0) << c.Start;
    StK010ROW r[5];
    for (long i = 0; i < 5; ++i) ASSERT_EQ(proc.GetRowData(&r[i], i), 0);
    const std::string at = std::to_string(c.Start) + (c.Kind ? " half-year" : "");
    EXPECT_EQ(+r[0].Persons, e.salaryPersons * 10000) << at;
    EXPECT_EQ(+r[0].Taxable, e.salaryTaxable * 10000) << at;
    EXPECT_EQ(+r[0].Tax, e.salaryTax * 10000) << at;
    EXPECT_EQ(+r[1].Persons, e.bonusPersons * 10000) << at;
    EXPECT_EQ(+r[1].Taxable, e.bonusTaxable * 10000) << at;
    EXPECT_EQ(+r[1].Tax, e.bonusTax * 10000) << at;
    EXPECT_EQ(+r[2].Persons, e.shortPersons * 10000) << at;
    EXPECT_EQ(+r[2].Tax, e.shortage * 10000) << at;
    EXPECT_EQ(+r[3].Persons, e.excessPersons * 10000) << at;
    EXPECT_EQ(+r[3].Tax, e.excess * 10000) << at;
    EXPECT_LE(+r[3].Tax, 0) << at;
    EXPECT_EQ(+r[4].Tax, (e.salaryTax + e.bonusTax + e.shortage + e.excess) * 10000) << at;
    // Adds the four counts without removing duplicates: an employee with both a pay and a bonus in
    // the period is in the total twice.
    EXPECT_EQ(+r[4].Persons, (e.salaryPersons + e.bonusPersons + e.shortPersons + e.excessPersons) * 10000) << at;
    // Only the half-years are added, as the twelve months cover the same payments again. The sum
    // stays in the report's scaled units, since it is only tested for being above zero.
    if (c.Kind) yearTax += r[4].Tax;
    // Makes sure the generated data really has both signs in December; otherwise the shortage and
    // excess rows could agree merely by both being 0.
    if (c.Start == 202512 && !c.Kind) {
      EXPECT_GT(e.shortage, 0) << "December settles shortages";
      EXPECT_LT(e.excess, 0) << "and excesses";
    }
  }
  EXPECT_GT(yearTax, 0);
}

}  // namespace
