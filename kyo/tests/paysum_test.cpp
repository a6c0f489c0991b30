// Year-to-date summaries on a real company database: windows, slots, the
// pay dates that decide which bonuses count, calendar caching, and the
// health-insurance breakdown of layouts and texts.
#include <cstring>
#include <vector>

#include "ClPaySumProc.h"
#include "db/procs.h"
#include "kyo_fixture.h"
#include "win/cstring.h"

namespace paysumtest {

using kyotest::Dtl;
using kyotest::Ole;

// CY is a fixed-point number with four decimals, so one yen is 10000 units. The value is widened
// before the multiplication: 300,000 yen are 3,000,000,000 units, too much for a 32-bit long.
CY Yen(long v) {
  CY c;
  c.int64 = static_cast<int64_t>(v) * 10000;
  return c;
}

// Fixture that writes the company, result and calendar rows the summaries are computed from.
// Amounts are given in yen and stored in CY units, dates as yyyymmdd and stored as OLE dates.
// ClPaySumProc then reads the rows through its own calls, so a test has to insert them before
// CalcSum.
class PaySum : public kyotest::KyoDb {
 protected:
  void Company(long nenchoType, long spec = 0, long payAdj = 0, long bonusAdj = 0) {
    StCOMPINFO c{};
    c.NenchoPayType = static_cast<int32_t>(nenchoType);
    c.SpecType = static_cast<int32_t>(spec);
    c.PayAdjustRateShain = static_cast<int32_t>(payAdj);
    c.BonusAdjustRateShain = static_cast<int32_t>(bonusAdj);
    ASSERT_EQ(acr_->InsertCompInfo(&c, 1), 0) << Dtl();
    // Kept so that tests can delete this row, or update a changed copy of it.
    comp_ = c;
  }
  void Pay(long shain, long ym, long group, long taxable, long shaho, long tax) {
    StPHEDINFO h{};
    h.PayYM = static_cast<int32_t>(ym), h.ShainID = static_cast<int32_t>(shain), h.GroupID = static_cast<int32_t>(group);
    h.ShikyuKinTaxationTotal = Yen(taxable).int64, h.ShakaihokenTotalShain = Yen(shaho).int64;
    h.IncomeTaxJisitu = Yen(tax).int64;
    ASSERT_EQ(acr_->InsertPhedInfo(&h, 1), 0) << Dtl();
  }
  void Bonus(long shain, long yc, long taxable, long shaho, long tax) {
    StBHEDINFO h{};
    // Like the month of a pay row, the key is one number, but the last two digits count the
    // bonuses of the year: 202402 is the second of 2024.
    h.ShoriYearCount = static_cast<int32_t>(yc), h.ShainID = static_cast<int32_t>(shain), h.GroupID = 1;
    h.ShikyuKinTaxationTotal = Yen(taxable).int64, h.ShakaihokenTotalShain = Yen(shaho).int64;
    h.IncomeTaxJisitu = Yen(tax).int64;
    ASSERT_EQ(acr_->InsertBhedInfo(&h, 1), 0) << Dtl();
  }
  // Pay day the 25th of each month of the year.
  void PayCalendar(long group, long year) {
    StPCLDINFO c{};
    c.GroupId = static_cast<int32_t>(group), c.CurrentPayYear = static_cast<int32_t>(year);
    // The twelve dates are filled as one array from PayDate1 on, which relies on the fields
    // following each other as doubles. For 2024, m = 5 gives 20240000 + 600 + 25, that is
    // 20240625.
    double* d = &c.PayDate1;
    for (int m = 0; m < 12; ++m) d[m] = Ole(year * 10000 + (m + 1) * 100 + 25);
    ASSERT_EQ(acr_->InsertPcldInfo(&c, 1), 0) << Dtl();
  }
  void BonusCalendar(long year, long d1, long d2) {
    StBCLDINFO c{};
    c.ShoriYear = static_cast<int32_t>(year);
    // 0 stands for a bonus without a pay date and must not go through the date conversion.
    c.BonusDate1 = d1 ? Ole(d1) : 0;
    c.BonusDate2 = d2 ? Ole(d2) : 0;
    ASSERT_EQ(acr_->InsertBcldInfo(&c, 1), 0) << Dtl();
  }
  StCOMPINFO comp_{};
};

TEST_F(PaySum, WindowsFollowTheTaxYearType) {
  // Type 0 runs from January to December, type 1 from December of the year before to November,
  // type 2 from February to January of the next year. The bonus window is counts 1 to 5 of the tax
  // year. Under type 1, key 202412 already belongs to 2025, and under type 2, key 202401 still
  // belongs to 2023. In mode 1 the key is a year and a bonus count.
  struct Case {
    long type, mode, ym, first, last, bfirst, blast;
  } cases[] = {
      {1, 0, 202412, 202412, 202511, 202501, 202505}, {2, 0, 202401, 202302, 202401, 202301, 202305},
      {0, 0, 202401, 202401, 202412, 202401, 202405}, {1, 0, 202406, 202312, 202411, 202401, 202405},
      {2, 0, 202406, 202402, 202501, 202401, 202405}, {1, 1, 202402, 202312, 202411, 202401, 202405},
      {2, 1, 202402, 202402, 202501, 202401, 202405}, {0, 1, 202403, 202401, 202412, 202401, 202405},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.mode << " key " << c.ym);
    // The result is ignored because the first round has no company to delete. Later rounds must
    // remove the old one so that the new type is the one read.
    acr_->DeleteCompInfo(&comp_, 1);
    Company(c.type);
    ClPaySumProc p;
    p.SetPayBonus(c.mode);
    ASSERT_EQ(p.SetPayYM(c.ym), 0) << Dtl();
    EXPECT_EQ(p.GetFirstYM(), c.first);
    EXPECT_EQ(p.GetLastYM(), c.last);
    EXPECT_EQ(p.GetFirstBonus(), c.bfirst);
    EXPECT_EQ(p.GetLastBonus(), c.blast);
  }
  acr_->DeleteCompInfo(&comp_, 1);
  ClPaySumProc none;
  // Without a company row there is no tax year type to work from: the call fails with this code
  // and the windows stay at zero.
  EXPECT_EQ(none.SetPayYM(202401), -10336);
  EXPECT_EQ(none.GetFirstYM(), 0);
}

TEST_F(PaySum, SlotsAcrossTheYearEnd) {
  Company(1);
  ClPaySumProc p;
  ASSERT_EQ(p.SetPayYM(202412), 0);
  // A month slot is the distance from the first month of the window, not the calendar month:
  // 202412 is slot 0 and 202501 slot 1. Bonus slots are the count minus one in the tax year, so
  // 202505 is slot 4. Keys outside the window give -1.
  EXPECT_EQ(p.MonthSlot(202412), 0);
  EXPECT_EQ(p.MonthSlot(202501), 1);
  EXPECT_EQ(p.MonthSlot(202511), 11);
  EXPECT_EQ(p.MonthSlot(202512), -1);
  EXPECT_EQ(p.MonthSlot(202411), -1);
  EXPECT_EQ(p.BonusSlot(202501), 0);
  EXPECT_EQ(p.BonusSlot(202505), 4);
  EXPECT_EQ(p.BonusSlot(202601), -1);
  EXPECT_EQ(p.BonusSlot(202405), -1);
  EXPECT_TRUE(p.SumIncludeYM(202511));
  EXPECT_FALSE(p.SumIncludeYM(202512));
}

TEST_F(PaySum, CalcSumLoadsTheWindowAndCountsBonusesByPayDate) {
  Company(0);
  for (long m = 1; m <= 12; ++m) Pay(7, 202400 + m, 1, 300000, 40000, 6000);
  Pay(7, 202312, 1, 999999, 9, 9);  // outside the window: dropped
  Pay(7, 202501, 1, 999999, 9, 9);
  Bonus(7, 202401, 500000, 70000, 20000);  // paid 2024-06-25, the pay day of June
  Bonus(7, 202402, 600000, 80000, 30000);  // paid 2024-12-10
  Bonus(7, 202501, 1, 1, 1);               // next year: dropped
  PayCalendar(1, 2024);
  BonusCalendar(2024, 20240625, 20241210);
  ClPaySumProc p;
  ASSERT_EQ(p.SetPayYM(202406), 0);
  ASSERT_EQ(p.CalcSum(7), 0) << Dtl();
  const StPAYSUMSUM s = p.GetSum();
  EXPECT_EQ(+s.Pay[0].lKey, 202401);
  // Running totals: slot 11 holds the whole year, 12 times 300,000. Totals carry no key, unlike
  // the single months.
  EXPECT_EQ(+s.PaySum[11].cyTaxation.int64, +Yen(3600000).int64);
  EXPECT_EQ(+s.PaySum[11].lKey, 0);
  // Both bonuses, 500,000 and 600,000. The running total goes through to the last slot, though
  // there are only two.
  EXPECT_EQ(+s.BonusSum[4].cyTaxation.int64, +Yen(1100000).int64);
  // May: no bonus yet; June: the bonus paid on the month's pay date counts.
  EXPECT_EQ(+p.GetSumAt(202405).cyTaxation.int64, +Yen(1500000).int64);
  EXPECT_EQ(+p.GetSumAt(202406).cyTaxation.int64, +Yen(1800000 + 500000).int64);
  EXPECT_EQ(+p.GetSumAt(202406).cyIncomeTax.int64, +Yen(36000 + 20000).int64);
  EXPECT_EQ(+p.GetSumAt(202411).cyTaxation.int64, +Yen(3300000 + 500000).int64);
  EXPECT_EQ(+p.GetSumAt(202412).cyTaxation.int64, +Yen(3600000 + 1100000).int64);
  // A key outside the window gives zero, not an error.
  EXPECT_EQ(+p.GetSumAt(202501).cyTaxation.int64, 0);
  // This call returns the month alone, while GetSumAt returns the total up to it.
  EXPECT_EQ(+p.GetSumPayAt(202403).cyShaho.int64, +Yen(40000).int64);

  // The bonus view: months paid on or before the bonus date.
  ClPaySumProc b;
  b.SetPayBonus(1);
  ASSERT_EQ(b.SetPayYM(202402), 0);
  ASSERT_EQ(b.CalcSum(7), 0);
  // The first bonus is paid on June 25, the pay day of June itself, so six months count:
  // 1,800,000. The second is paid on December 10, before the December pay, so it takes eleven
  // months, 3,300,000, and both bonuses.
  EXPECT_EQ(+b.GetSumAt(202401).cyTaxation.int64, +Yen(500000 + 1800000).int64);
  EXPECT_EQ(+b.GetSumAt(202402).cyTaxation.int64, +Yen(1100000 + 3300000).int64);
  EXPECT_EQ(+b.GetSumPayAt(202402).cyTaxation.int64, +Yen(600000).int64);
  // In the bonus view the last two digits are a count, and 6 lies beyond the five slots.
  EXPECT_EQ(+b.GetSumAt(202406).cyTaxation.int64, 0);
}

// A kept company record gives the windows until it is forgotten; one not
// kept is read each time. Rows the caller holds give the sums the reads
// give, and a side left null is still read.
TEST_F(PaySum, KeptCompanyAndHeldRows) {
  Company(0);
  ClPaySumProc kept, read;
  kept.KeepCompany();
  ASSERT_EQ(kept.SetPayYM(202406), 0) << Dtl();
  ASSERT_EQ(read.SetPayYM(202406), 0) << Dtl();
  // The type is changed in the table behind the objects. The kept record still gives 202401, while
  // the other object reads again and moves to 202312.
  StCOMPINFO c = comp_;
  c.NenchoPayType = 1;
  ASSERT_EQ(acr_->UpdateCompInfo(&c, 1), 0) << Dtl();
  const struct {
    ClPaySumProc* p;
    bool forget;
    long first;
  } cases[] = {{&kept, false, 202401}, {&read, false, 202312}, {&kept, true, 202312}};
  for (const auto& k : cases) {
    // Forgetting drops the held record, and the next SetPayYM reads the changed one.
    if (k.forget) k.p->ForgetCompany();
    ASSERT_EQ(k.p->SetPayYM(202406), 0);
    EXPECT_EQ(k.p->GetFirstYM(), k.first) << (k.p == &kept ? "kept" : "read") << (k.forget ? ", forgotten" : "");
  }
  // The delete that follows would go unseen if the record were still kept.
  kept.KeepCompany(false);
  acr_->DeleteCompInfo(&c, 1);
  EXPECT_EQ(kept.SetPayYM(202406), -10336) << "not kept: read again";

  Company(0);
  // The amount grows by one yen per month, so a month put in the wrong slot changes the totals.
  // For January to June the extra is 1+2+3+4+5+6 = 21, the 1,800,021 expected below.
  for (long m = 1; m <= 12; ++m) Pay(7, 202400 + m, 1, 300000 + m, 40000, 6000);
  Bonus(7, 202401, 500000, 70000, 20000);
  PayCalendar(1, 2024);
  BonusCalendar(2024, 20240625, 0);
  ClPaySumProc a, b;
  ASSERT_EQ(a.SetPayYM(202406), 0);
  ASSERT_EQ(a.CalcSum(7), 0) << Dtl();
  std::vector<StPAYSUMPAY> pay;
  for (long m = 1; m <= 12; ++m) pay.push_back(a.GetSumPayAt(202400 + m));
  ASSERT_EQ(b.SetPayYM(202406), 0);
  // The months are handed over and the bonuses are not, so null makes the object read those
  // itself.
  ASSERT_EQ(b.CalcSum(7, &pay, nullptr), 0) << Dtl();
  const StPAYSUMSUM sa = a.GetSum(), sb = b.GetSum();
  // Comparing the whole struct byte by byte covers the keys, insurance and tax amounts and both
  // sets of totals at once.
  EXPECT_EQ(std::memcmp(&sa, &sb, sizeof sa), 0);
  EXPECT_EQ(+b.GetSumAt(202406).cyTaxation.int64, +a.GetSumAt(202406).cyTaxation.int64);
  EXPECT_EQ(+b.GetSumAt(202406).cyTaxation.int64, +Yen(1800021 + 500000).int64) << "the bonus still read";
}

TEST_F(PaySum, MonthWithoutPayDateAddsNoBonus) {
  Company(0);
  Pay(7, 202406, 0, 300000, 40000, 6000);  // no group: no pay date
  Pay(7, 202407, 1, 300000, 40000, 6000);
  Bonus(7, 202401, 500000, 70000, 20000);
  PayCalendar(1, 2024);
  BonusCalendar(2024, 20240625, 0);
  ClPaySumProc p;
  ASSERT_EQ(p.SetPayYM(202406), 0);
  ASSERT_EQ(p.CalcSum(7), 0);
  // Slot 5 is June. Without a pay date there is nothing to compare the bonus date with, so the
  // bonus of June 25 is left out of June and first counts in July, whose pay day is July 25.
  EXPECT_EQ(p.GetPayDate(5), 0);
  EXPECT_EQ(+p.GetSumAt(202406).cyTaxation.int64, +Yen(300000).int64);
  EXPECT_EQ(+p.GetSumAt(202407).cyTaxation.int64, +Yen(600000 + 500000).int64);
}

TEST_F(PaySum, EmployeeWithoutResultsIsAllZeroAndNotReported) {
  Company(0);
  ClPaySumProc p;
  ASSERT_EQ(p.SetPayYM(202404), 0);
  const std::filesystem::path log = root_ / "logs" / "cloudbridge.log";
  // Removed first, so that a log found afterwards can only come from the calls below.
  std::filesystem::remove(log);
  ASSERT_EQ(p.CalcSum(99), 0);
  const StPAYSUMSUM s = p.GetSum();
  const StPAYSUMSUM zero{};
  EXPECT_EQ(std::memcmp(&s, &zero, sizeof s), 0);
  EXPECT_FALSE(std::filesystem::exists(log)) << "zero rows are no fault";
  // A failed read is reported.
  ASSERT_EQ(conn_[1]->Execute("DROP TABLE PHEDT"), S_OK);
  EXPECT_LT(p.CalcSum(99), 0);
  EXPECT_TRUE(std::filesystem::exists(log));
}

TEST_F(PaySum, RecalcSumReplacesOneSlot) {
  Company(0);
  Pay(7, 202404, 1, 100000, 10000, 1000);
  PayCalendar(1, 2024);
  PayCalendar(2, 2024);
  ClPaySumProc p;
  ASSERT_EQ(p.SetPayYM(202404), 0);
  ASSERT_EQ(p.CalcSum(7), 0);
  StPHEDINFO h{};
  // The record has no month of its own, because the key passed to RecalcSum picks the slot. Its
  // group number picks the calendar for the new pay date.
  h.GroupID = 2;
  h.ShikyuKinTaxationTotal = Yen(200000).int64;
  h.ShakaihokenTotalShain = Yen(20000).int64;
  h.IncomeTaxJisitu = Yen(2000).int64;
  EXPECT_EQ(p.RecalcSum(202405, h), 0);
  // April's 100,000 from the table plus May's 200,000 from the record. The totals behind the slot
  // are rebuilt too, without another CalcSum.
  EXPECT_EQ(+p.GetSumAt(202405).cyTaxation.int64, +Yen(300000).int64);
  EXPECT_EQ(p.GetPayDate(4), Ole(20240525)) << "the new group's calendar dates the month";
  // Outside the window nothing is replaced: the call still returns 0, and the year's total stays
  // at 300,000.
  EXPECT_EQ(p.RecalcSum(202601, h), 0);
  EXPECT_EQ(+p.GetSumAt(202412).cyTaxation.int64, +Yen(300000).int64);

  StBHEDINFO bh{};
  bh.ShikyuKinTaxationTotal = Yen(50000).int64;
  EXPECT_EQ(p.RecalcSum(202403L, bh), 0);
  // The bonus went into slot 2, and the running total carries it on to the last slot.
  EXPECT_EQ(+p.GetSum().BonusSum[4].cyTaxation.int64, +Yen(50000).int64);

  StPAYSUMPAY rec{};
  rec.lKey = 202406, rec.cyTaxation = Yen(1);
  // A record of this type has no pay or bonus side of its own, so the mode of the object decides
  // where it goes. In the pay view it fills June, slot 5, and after SetPayBonus(1) key 202401
  // fills bonus slot 0.
  EXPECT_EQ(p.RecalcSum(202406L, rec), 0);
  EXPECT_EQ(+p.GetSumPayAt(202406).cyTaxation.int64, +Yen(1).int64);
  // 100,000 of April, 200,000 of May and the 1 yen just set.
  EXPECT_EQ(+p.GetSum().PaySum[11].cyTaxation.int64, +Yen(300001).int64);
  p.SetPayBonus(1);
  EXPECT_EQ(p.RecalcSum(202401L, rec), 0);
  EXPECT_EQ(+p.GetSum().Bonus[0].cyTaxation.int64, +Yen(1).int64);
}

// Each pay calendar is read once over a run of employees.
TEST_F(PaySum, CalendarsAreReadOncePerRun) {
  // With type 1 the window runs from 202412 to 202511, so five employees with three months each
  // ask for calendars in two years and two groups.
  Company(1);
  for (long e = 1; e <= 5; ++e) {
    Pay(e, 202412, 1, 1, 1, 1);
    Pay(e, 202501, 1, 1, 1, 1);
    Pay(e, 202502, 2, 1, 1, 1);
  }
  PayCalendar(1, 2024);
  PayCalendar(1, 2025);
  PayCalendar(2, 2025);
  BonusCalendar(2025, 20250710, 0);
  ASSERT_EQ(conn_[1]->Execute("CREATE TABLE WMCALLS (Name VARCHAR(20))"), S_OK);
  // Replaces the calendar procedure with one that returns the calendar row after noting the call
  // in WMCALLS. Counting those rows gives the number of reads that reached the database.
  wpdb::Procedure pc;
  pc.name = "kwen_sp_DACR_GetPcldInfo";
  pc.params = {"GroupId", "CurrentPayYear"};
  pc.sql = "INSERT INTO WMCALLS VALUES ('pcld'); SELECT * FROM PCLDT WHERE PCLDT_GroupId = @GroupId AND "
           "PCLDT_CurrentPayYear = @CurrentPayYear";
  wpdb::RegisterProcedure(pc);
  ClPaySumProc p;
  ASSERT_EQ(p.SetPayYM(202501), 0);
  for (long e = 1; e <= 5; ++e) ASSERT_EQ(p.CalcSum(e), 0) << Dtl();
  EXPECT_EQ(p.GetPayDate(2), Ole(20250225));
  // Binds the count as a four-byte integer at offset 0 of the record, which is why it is read into
  // an int32_t below.
  ZAMBINDINFO one[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr count;
  long rows = 0;
  ASSERT_EQ(count.CreateRecordset(1, "select count(*) from WMCALLS", one, 1, sizeof one, &rows), 0);
  int32_t n = 0;
  ASSERT_EQ(count.GetRecordData(4, reinterpret_cast<char*>(&n), 1), 0);
  // Fifteen month rows, but three distinct pairs of group and year. Without the cache the count
  // would grow with the employees.
  EXPECT_EQ(n, 3) << "(1,2024), (1,2025), (2,2025)";
}

std::vector<std::string> Kojo(const StMLAYINFO& l) {
  std::vector<std::string> v;
  // Treats the deduction codes as fifteen slots of nine bytes from Kojo1 on, which relies on the
  // fields following each other without gaps. A slot holds eight characters and the terminator.
  const char(*s)[9] = reinterpret_cast<const char(*)[9]>(l.Kojo1);
  for (int i = 0; i < 15; ++i) v.push_back(s[i]);
  return v;
}

// The reverse of Kojo. Slots not given stay empty, longer codes are cut to eight characters, and
// more than fifteen would run past the slots.
StMLAYINFO LayoutOf(const std::vector<std::string>& slots) {
  StMLAYINFO l{};
  char(*s)[9] = reinterpret_cast<char(*)[9]>(l.Kojo1);
  for (size_t i = 0; i < slots.size(); ++i) std::snprintf(s[i], 9, "%s", slots[i].c_str());
  return l;
}

// The breakdown codes go directly behind the health code and use up empty slots, so the layout
// stays at fifteen. In the first case three codes take three slots from the empty run at the end,
// and 13002 to 13004 move down by three. When the health code is last, the codes before it move up
// by two instead.
TEST_F(PaySum, MeisaiLayoutTakesTheBreakdownCodes) {
  using V = std::vector<std::string>;
  const std::string E;
  struct Case {
    const char* name;
    // With spec 0 there is no breakdown. With spec 1 it has two codes, or three when the
    // adjustment rate of the object's own side is not zero. adj sets the pay rate, mode 1 makes a
    // bonus object.
    long spec, adj, mode;
    V in;
    // FALSE is for a breakdown that doesn't fit, as with three codes and two empty slots, and the
    // layout must then be left as it was. Having nothing to insert still counts as TRUE.
    BOOL result;
    V out;
  } cases[] = {
      {"run after the health code", 1, 1, 0, V{"13001", "13002", "13003", E, E, E, "13004"}, TRUE,
       // The longest run is the tail: the codes before it move down.
       V{"13001", "130011", "130012", "130013", "13002", "13003", E, E, E, "13004", E, E, E, E, E}},
      {"health code last, empty slots only before it", 1, 0, 0,
       V{"13002", E, E, E, "13003", "13004", "13005", "13006", "13007", "13008", "13009", "13010", "13011", "13012",
         "13001"},
       TRUE,
       V{"13002", E, "13003", "13004", "13005", "13006", "13007", "13008", "13009", "13010", "13011", "13012",
         "13001", "130011", "130012"}},
      {"too few empty slots", 1, 1, 0,
       V{"13001", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", E, E}, FALSE,
       V{"13001", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", E, E}},
      {"no breakdown", 0, 1, 0, V{"13001", E, "x"}, TRUE, V{"13001", E, "x", E, E, E, E, E, E, E, E, E, E, E, E}},
      {"no health code", 1, 1, 0, V{"x", E, E}, TRUE, V{"x", E, E, E, E, E, E, E, E, E, E, E, E, E, E}},
      {"bonus codes, adjustment by the bonus rate", 1, 0, 1, V{"23001", "23002"}, TRUE,
       V{"23001", "230011", "230012", "23002", E, E, E, E, E, E, E, E, E, E, E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StCOMPINFO comp{};
    comp.SpecType = static_cast<int32_t>(c.spec);
    comp.PayAdjustRateShain = static_cast<int32_t>(c.adj);
    comp.BonusAdjustRateShain = 0;
    ClPaySumProc p;
    p.SetPayBonus(c.mode);
    StMLAYINFO l = LayoutOf(c.in);
    EXPECT_EQ(p.AdjustMeisaiLayout(comp, l), c.result);
    EXPECT_EQ(Kojo(l), c.out);
  }
}

TEST_F(PaySum, IchiranTableBelongsToEachObject) {
  StCOMPINFO comp{};
  // The pay side has an adjustment rate and the bonus side has none, so the two objects insert a
  // different number of lines from the same company.
  comp.SpecType = 1, comp.PayAdjustRateShain = 1;
  ClPaySumProc pay, bonus;
  bonus.SetPayBonus(1);
  pay.AdjustIchiranLayout(0, comp);
  bonus.AdjustIchiranLayout(0, comp);
  auto at = [](const ClPaySumProc& p, int i) { return std::string(p.l_PrnKoujyoTblTmp()[i].szID); };
  // The table keeps its 48 entries although three were inserted, and the last one is still SUM_K3.
  ASSERT_EQ(pay.GetPrnKoujyoCount(), 48);
  const char* head[] = {"13001", "130011", "130012", "130013", "13002"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(at(pay, i), head[i]);
  EXPECT_EQ(at(pay, 47), "SUM_K3");
  EXPECT_EQ(at(pay, 46), "FREE");
  EXPECT_EQ(at(pay, 11), "13007");
  // The bonus rate is zero: two lines, on the bonus object's own table.
  EXPECT_EQ(at(bonus, 1), "230011");
  EXPECT_EQ(at(bonus, 3), "23002");
  // Entry 7 of the initial bonus table, checked at the end of this test, moved down by the two
  // inserted lines.
  EXPECT_EQ(at(bonus, 9), "SPACE");
  EXPECT_EQ(at(pay, 1), "130011") << "the bonus object did not overwrite the pay table";

  pay.AdjustIchiranLayout(1, comp);
  // A first argument of 1 brings back the initial table, even though the company still has the
  // breakdown. The insertions of the earlier call leave no trace.
  EXPECT_EQ(std::memcmp(pay.l_PrnKoujyoTblTmp(), ClPaySumProc::l_PrnKoujyoTblIniP, 48 * 9), 0);
  comp.SpecType = 0;
  bonus.AdjustIchiranLayout(0, comp);
  // Switching the breakdown off in the company has the same effect with a first argument of 0.
  EXPECT_EQ(std::memcmp(bonus.l_PrnKoujyoTblTmp(), ClPaySumProc::l_PrnKoujyoTblIniB, 48 * 9), 0);
  EXPECT_EQ(at(bonus, 7), "SPACE");
  EXPECT_EQ(at(bonus, 8), "23006");
}

TEST_F(PaySum, KenpoStrFollowsTheZeroFlags) {
  StCOMPINFO comp{};
  comp.SpecType = 1, comp.PayAdjustRateShain = 1;
  const std::string blanks(11, ' ');
  struct Case {
    // Both flags matter only when the health insurance amount itself is zero: bit 1 then drops the
    // labels and bit 2 puts eleven blanks in place of the amounts. With 15,000 flags 3 print the
    // same text as flags 0. When the amount is zero, the parts stored in the row are not shown, so
    // 12,000 comes out as 0 or as blanks.
    long flags;
    long kenpo, basic, spec, adj;
    std::string text;
  } cases[] = {
      {0, 15000, 12000, 3000, 0, "[基本保険料:12,000円 特定保険料:3,000円 調整保険料:0円]"},
      {3, 15000, 12000, 3000, 0, "[基本保険料:12,000円 特定保険料:3,000円 調整保険料:0円]"},
      {1, 0, 12000, 3000, 5, "[0円 0円 0円]"},
      {2, 0, 12000, 3000, 5, "[基本保険料:" + blanks + "円 特定保険料:" + blanks + "円 調整保険料:" + blanks + "円]"},
      {3, 0, 12000, 3000, 5, "[" + blanks + "円 " + blanks + "円 " + blanks + "円]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    StPHEDINFO h{};
    h.KenpoKinShain = Yen(c.kenpo).int64;
    h.HealthBaseKinShain = Yen(c.basic).int64;
    h.HealthSpecKinShain = Yen(c.spec).int64;
    h.HealthAdjustKinShain = Yen(c.adj).int64;
    ClPaySumProc p;
    CString title, text;
    p.GetKenpoStr(comp, h, c.flags, title, text);
    EXPECT_STREQ(title, "健康保険料(一般保険料)の内訳");
    EXPECT_STREQ(text, c.text.c_str());
  }
  ClPaySumProc b;
  b.SetPayBonus(1);
  StBHEDINFO bh{};
  // One yen is enough to make the insurance amount nonzero, so the parts are printed from their
  // own fields.
  bh.KenpoKinShain = Yen(1).int64, bh.HealthBaseKinShain = Yen(800).int64;
  CString title, text;
  b.GetKenpoStr(comp, bh, 0, title, text);
  // The pay rate is still set in comp, but a bonus object goes by the bonus rate, and the third
  // part is left out altogether instead of being shown as 0.
  EXPECT_STREQ(text, "[基本保険料:800円 特定保険料:0円]") << "bonus adjustment rate is zero";
  comp.SpecType = 0;
  b.GetKenpoStr(comp, bh, 0, title, text);
  // Without the breakdown the brackets remain with nothing between them.
  EXPECT_STREQ(text, "[]");
}

}  // namespace paysumtest
