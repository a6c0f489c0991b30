// The past bonus ledger's payment writes on a company database: the years
// and payments of the bonus calendar, a payment created from another (the
// special-insurance base before 2004, the child-support levy by payment
// date, every row kept field by field) and a payment deleted with its 2024
// reduction record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "t050060_reduction.h"
#include "t060/ClT060Proc.h"
#include "win/oledate.h"
#include "wm_testdbs.h"
#include "win/unaligned.h"

namespace {

DATE T060Day(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}

std::string T060Dtl() { return ClMsgMgr::Instance()->GetDtlMsg(); }

constexpr int64_t kT060Yen = 10000;

class T060Proc : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    StSHEDINFO e{};
    e.ShainID = 100, e.GroupID = 1, e.TaxReductionCount = 1;
    std::snprintf(e.Name, sizeof e.Name, "山田太郎");
    ASSERT_EQ(acr_->InsertShedInfo(&e, 1), 0) << T060Dtl();
    StCOMPINFO c{};
    c.CompanyID = 1;
    ASSERT_EQ(acr_->InsertCompInfo(&c, 1), 0) << T060Dtl();
  }
  // Payments by year: 2003 on 31 March and 1 April, 2004 in July, 2024 the
  // first and third, 2026 on 31 March and 30 April; the latest round 202602.
  void Calendars() {
    struct Y {
      int year;
      DATE dates[5];
    };
    const Y ys[] = {{2003, {T060Day(2003, 3, 31), T060Day(2003, 4, 1)}},
                    {2004, {T060Day(2004, 7, 10)}},
                    {2024, {T060Day(2024, 6, 28), 0, T060Day(2024, 12, 10)}},
                    {2026, {T060Day(2026, 3, 31), T060Day(2026, 4, 30)}}};
    for (const Y& y : ys) {
      StBCLDINFO c{};
      c.ShoriYear = y.year;
      c.BonusDate1 = y.dates[0], c.BonusDate2 = y.dates[1], c.BonusDate3 = y.dates[2];
      c.BonusDate4 = y.dates[3], c.BonusDate5 = y.dates[4];
      std::snprintf(c.BonusName1, sizeof c.BonusName1, "夏季賞与");
      ASSERT_EQ(acr_->InsertBcldInfo(&c, 1), 0) << T060Dtl();
    }
    StBCNTINFO n{};
    n.CurrentBonusCount = 202602;
    ASSERT_EQ(acr_->InsertBcntInfo(&n, 1), 0) << T060Dtl();
    ASSERT_EQ(proc_.Init(), 0) << T060Dtl();
  }
  // A payment as the bonus screens leave it: a header with the levy inside
  // the health premiums, a payment in kind, a deduction of class 2, an
  // attendance row of day kind 13 and a transfer.
  void Source(int yc) {
    StBHEDINFO h{};
    h.ShoriYearCount = yc, h.ShainID = 100, h.BonusKin = 500000 * kT060Yen;
    h.TokubetuHokenTaishou = 500000 * kT060Yen;
    h.KenpoKinShain = 20000 * kT060Yen, h.KodomoShienKinShain = 600 * kT060Yen;
    h.KenpoKinCompany = 20000 * kT060Yen, h.KodomoShienKinCompany = 600 * kT060Yen;
    h.TaxRate = 102100;  // 10.210 %, in millionths as the bonus calculation keeps it
    ASSERT_EQ(acr_->InsertBhedInfo(&h, 1), 0) << T060Dtl();
    StBSKJINFO s{};
    s.ShoriYearCount = yc, s.ShainId = 100, s.GroupID = 1, s.ItemType = 2, s.ItemKind = 1, s.TaxationYN = 1;
    s.LabourInsuranceYN = 1, s.InKindYN = 1, s.Amount = 30000 * kT060Yen, s.CreateYMD = T060Day(2003, 3, 20);
    std::snprintf(s.ItemId, sizeof s.ItemId, "52001");
    std::snprintf(s.ItemName, sizeof s.ItemName, "商品券");
    ASSERT_EQ(acr_->InsertBskjInfo(&s, 1), 0) << T060Dtl();
    s.ItemType = 3, s.ItemKind = 2, s.InKindYN = 0, s.MutualAidYN = 1, s.Amount = 5000 * kT060Yen;
    std::snprintf(s.ItemId, sizeof s.ItemId, "53002");
    std::snprintf(s.ItemName, sizeof s.ItemName, "共済会費");
    ASSERT_EQ(acr_->InsertBskjInfo(&s, 1), 0) << T060Dtl();
    // The attendance item's day kind is the item master's.
    StITEMINFO i{};
    std::snprintf(i.ItemID, sizeof i.ItemID, "61013");
    i.ItemType = 1, i.SysFreeType = 2, i.ItemKind = 4, i.PayBonusType = 2, i.DayKind = 13;
    if (ClTblAcr::Instance()->SearchItemInfo(&i) == 0) ASSERT_EQ(acr_->InsertItemInfo(&i, 1), 0) << T060Dtl();
    StBKININFO k{};
    k.ShoriYearCount = yc, k.ShainId = 100, k.GroupID = 4, k.ItemKind = 4, k.DayKind = 13, k.TimeCount = 200;
    std::snprintf(k.KintaiId, sizeof k.KintaiId, "61013");
    std::snprintf(k.ItemName, sizeof k.ItemName, "代休日数");
    ASSERT_EQ(acr_->InsertBkinInfo(&k, 1), 0) << T060Dtl();
    StBBNKINFO b{};
    b.ShoriYearCount = yc, b.ShainId = 100, b.FurikomiNo = 1, b.SourceCode1 = 9, b.DestBankCode = 5;
    b.DestBranchCode = 123, b.DestAccountKind = 1, b.DestAccountNo = 7654321;
    std::snprintf(b.SourceName, sizeof b.SourceName, "本店");
    std::snprintf(b.DestName, sizeof b.DestName, "ﾔﾏﾀﾞ ﾀﾛｳ");
    ASSERT_EQ(acr_->InsertBbnkInfo(&b, 1), 0) << T060Dtl();
  }
  bool Header(int yc, StBHEDINFO* h) {
    *h = StBHEDINFO{};
    h->ShoriYearCount = yc, h->ShainID = 100;
    return acr_->SearchBhedInfo(h) == 1;
  }
  template <class R, class Open, class Fetch>
  std::vector<R> Rows(Open open, Fetch fetch, int yc) {
    ClT060Access* a = proc_.Access();
    int n = 0;
    EXPECT_EQ((a->*open)(&n, 100, yc), 0);
    std::vector<R> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ((a->*fetch)(sizeof(R), reinterpret_cast<char*>(&v[i]), i), 0);
    return v;
  }
  // The round's rows in the four tables.
  std::string Round(int yc) {
    StBHEDINFO h;
    std::string s = Header(yc, &h) ? "H" : "-";
    s += std::to_string(Rows<StBSKJINFO>(&ClT060Access::GetBskjTable, &ClT060Access::GetBskjTableRow, yc).size());
    s += std::to_string(Rows<StBKININFO>(&ClT060Access::GetBkinTable, &ClT060Access::GetBkinTableRow, yc).size());
    s += std::to_string(Rows<StBBNKINFO>(&ClT060Access::GetBbnkTable, &ClT060Access::GetBbnkTableRow, yc).size());
    return s;
  }
  ClT060Proc proc_;
};

TEST_F(T060Proc, NoBonusCalendarNoLedger) { EXPECT_EQ(proc_.Init(), -27507); }

// The years newest first; the last payment with a date counts the year's
// payments; a payment's date and name from its calendar.
TEST_F(T060Proc, TheCalendarGivesYearsAndPayments) {
  Calendars();
  EXPECT_EQ(proc_.GetYearList(), (std::vector<int>{2026, 2024, 2004, 2003}));
  EXPECT_EQ(proc_.GetLatestYC(), 202602);
  struct Case {
    long year;
    int count;
  };
  for (const Case& c : {Case{2024, 3}, Case{2003, 2}, Case{2004, 1}, Case{2025, 0}}) {
    int n = -1;
    ASSERT_EQ(proc_.GetBonusCount(c.year, &n), 0) << c.year;
    EXPECT_EQ(n, +c.count) << c.year;
  }
  EXPECT_EQ(proc_.GetBonusDate(202403), T060Day(2024, 12, 10));
  EXPECT_EQ(proc_.GetBonusDate(202402), 0);
  EXPECT_EQ(proc_.GetBonusDate(202406), 0);
  EXPECT_EQ(proc_.GetBonusDate(202501), 0);
  ASSERT_EQ(proc_.ReadCalendar(2024), 0);
  char name[41] = "x";
  DATE d = -1;
  proc_.GetBonusInfo(1, name, &d);
  EXPECT_STREQ(name, "夏季賞与");
  EXPECT_EQ(d, T060Day(2024, 6, 28));
  proc_.GetBonusInfo(6, name, &d);  // sets nothing
  EXPECT_EQ(d, T060Day(2024, 6, 28));
  int n = -1;
  Source(202401);
  ASSERT_EQ(proc_.GetSelBhedData(100, 202401, &n), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(proc_.GetSelBhedData(100, 202403, &n), 0);
  EXPECT_EQ(n, 0);
}

// A copy equals its source field by field but for its key, its stamp, the
// lock and what its date clears.
TEST_F(T060Proc, ACopiedPaymentKeepsEveryField) {
  Calendars();
  Source(200301);
  ASSERT_EQ(proc_.CreateBonus(100, 200301, 200302), 0) << T060Dtl();
  EXPECT_EQ(Round(200302), "H211");
  StBHEDINFO from, to;
  ASSERT_TRUE(Header(200301, &from));
  ASSERT_TRUE(Header(200302, &to));
  EXPECT_NE(+to.CreateYMD, 0);
  EXPECT_EQ(+to.UpdateYMD, 0);
  EXPECT_EQ(+to.Lock, 1);
  // Paid 1 April 2003: before the levy's term, 20,000 - 600 = 19,400 yen.
  EXPECT_EQ(+to.KenpoKinShain, 19400 * kT060Yen);
  EXPECT_EQ(+to.KodomoShienKinShain, 0);
  EXPECT_EQ(+to.KenpoKinCompany, 19400 * kT060Yen);
  EXPECT_EQ(+to.TokubetuHokenTaishou, 500000 * kT060Yen);  // 2003 keeps it
  StBHEDINFO same = to;
  same.ShoriYearCount = from.ShoriYearCount, same.CreateYMD = from.CreateYMD, same.Lock = from.Lock;
  same.KenpoKinShain = from.KenpoKinShain, same.KenpoKinCompany = from.KenpoKinCompany;
  same.KodomoShienKinShain = from.KodomoShienKinShain, same.KodomoShienKinCompany = from.KodomoShienKinCompany;
  for (size_t i = 0; i < sizeof from; ++i)
    EXPECT_EQ(reinterpret_cast<const char*>(&same)[i], reinterpret_cast<const char*>(&from)[i]) << "byte " << i;

  auto skjFrom = Rows<StBSKJINFO>(&ClT060Access::GetBskjTable, &ClT060Access::GetBskjTableRow, 200301);
  auto skjTo = Rows<StBSKJINFO>(&ClT060Access::GetBskjTable, &ClT060Access::GetBskjTableRow, 200302);
  ASSERT_EQ(skjTo.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(+skjTo[i].ShoriYearCount, 200302);
    skjTo[i].ShoriYearCount = 200301, skjTo[i].CreateYMD = skjFrom[i].CreateYMD;
    EXPECT_EQ(std::memcmp(&skjTo[i], &skjFrom[i], sizeof skjTo[i]), 0) << skjFrom[i].ItemId;
  }
  EXPECT_EQ(+skjFrom[0].InKindYN, 1);
  EXPECT_EQ(+skjFrom[1].ItemKind, 2);
  auto kinFrom = Rows<StBKININFO>(&ClT060Access::GetBkinTable, &ClT060Access::GetBkinTableRow, 200301);
  auto kinTo = Rows<StBKININFO>(&ClT060Access::GetBkinTable, &ClT060Access::GetBkinTableRow, 200302);
  ASSERT_EQ(kinTo.size(), 1u);
  kinTo[0].ShoriYearCount = 200301, kinTo[0].CreateYMD = kinFrom[0].CreateYMD;
  EXPECT_EQ(std::memcmp(&kinTo[0], &kinFrom[0], sizeof kinTo[0]), 0);
  EXPECT_EQ(+kinFrom[0].DayKind, 13);
  auto bnkFrom = Rows<StBBNKINFO>(&ClT060Access::GetBbnkTable, &ClT060Access::GetBbnkTableRow, 200301);
  auto bnkTo = Rows<StBBNKINFO>(&ClT060Access::GetBbnkTable, &ClT060Access::GetBbnkTableRow, 200302);
  ASSERT_EQ(bnkTo.size(), 1u);
  bnkTo[0].ShoriYearCount = 200301, bnkTo[0].CreateYMD = bnkFrom[0].CreateYMD;
  EXPECT_EQ(std::memcmp(&bnkTo[0], &bnkFrom[0], sizeof bnkTo[0]), 0);
}

// From 2004 the special-insurance base goes; the levy by the payment's
// date: cleared for 31 March 2026, kept for 30 April 2026.
TEST_F(T060Proc, CopiesClearWhatTheirDateDoesNotHave) {
  Calendars();
  Source(200301);
  ASSERT_EQ(proc_.CreateBonus(100, 200301, 200401), 0) << T060Dtl();
  StBHEDINFO h;
  ASSERT_TRUE(Header(200401, &h));
  EXPECT_EQ(+h.TokubetuHokenTaishou, 0);
  ASSERT_EQ(proc_.CreateBonus(100, 200301, 202601), 0) << T060Dtl();
  ASSERT_TRUE(Header(202601, &h));
  EXPECT_EQ(+h.KodomoShienKinShain, 0);
  EXPECT_EQ(+h.KenpoKinShain, 19400 * kT060Yen);
  ASSERT_EQ(proc_.CreateBonus(100, 200301, 202602), 0) << T060Dtl();
  ASSERT_TRUE(Header(202602, &h));
  EXPECT_EQ(+h.KodomoShienKinShain, 600 * kT060Yen);
  EXPECT_EQ(+h.KodomoShienKinCompany, 600 * kT060Yen);
  EXPECT_EQ(+h.KenpoKinShain, 20000 * kT060Yen);
  // A source without header copies its rows alone; payment 6 is no round.
  ASSERT_EQ(acr_->DeleteBhedInfo(&h, 0), 0);
  ASSERT_EQ(proc_.CreateBonus(100, 202602, 202603), 0) << T060Dtl();
  EXPECT_EQ(Round(202603), "-211");
  EXPECT_EQ(proc_.CreateBonus(100, 200301, 202606), -10007);
  EXPECT_EQ(Round(202606), "-000");
}

// The previous month's pay that decides the bonus tax is the copy's own.
// The source carries 280,000 yen (the bonus rate table of 2020 without
// dependants: 252,000 to 300,000 gives 6.126 %). Payment 2 of 2026 is paid
// 30 April 2026: March 2026's pay of 360,000 yen less 50,000 social
// insurance is 310,000 (300,000 to 334,000: 8.168 %). Payment 1 of 2026,
// paid 31 March 2026, has no February pay: 0, the monthly table's method.
TEST_F(T060Proc, ACopysPreviousMonthPayIsItsOwnPayDates) {
  Calendars();
  Source(200301);
  StBHEDINFO src;
  ASSERT_TRUE(Header(200301, &src));
  src.PrevPaidTaxTaishou = 280000 * kT060Yen;
  ASSERT_EQ(acr_->UpdateBhedInfo(&src, 1), 0) << T060Dtl();
  StPHEDINFO march{};
  march.PayYM = 202603, march.ShainID = 100, march.GroupID = 1;
  march.ShikyuKinTotal = march.ShikyuKinTaxationTotal = 360000 * kT060Yen;
  march.ShakaihokenTotalShain = 50000 * kT060Yen, march.TaxTaishou = 310000 * kT060Yen;
  ASSERT_EQ(acr_->InsertPhedInfo(&march, 1), 0) << T060Dtl();
  const std::pair<int, int64_t> cases[] = {{202602, 310000}, {202601, 0}};
  for (const auto& [target, prev] : cases) {
    ASSERT_EQ(proc_.CreateBonus(100, 200301, target), 0) << T060Dtl();
    StBHEDINFO h;
    ASSERT_TRUE(Header(target, &h));
    EXPECT_EQ(+h.PrevPaidTaxTaishou, prev * kT060Yen) << target;
  }
}

// A copy's employer share of employment insurance is its own payment
// date's, on the bonus's labour-insurance base of 500,000 yen (the source
// carries 4,000 of it and 24,000 of company premiums in all): paid 28 June
// 2024, the general rate of April 2023, 9.5/1000: 4,750; paid 30 April
// 2026, 8.5/1000: 4,250. The company's total follows: 24,000 - 4,000 + the
// new share. Paid 1 April 2003, before the rate tables, it stays as copied.
TEST_F(T060Proc, ACopysEmployerEmploymentPremiumIsItsPaymentDates) {
  Calendars();
  Source(200301);
  StBHEDINFO src;
  ASSERT_TRUE(Header(200301, &src));
  src.KoyoType = 1, src.RoudouhokenTaishouTotal = 500000 * kT060Yen;
  src.KoyoKinCompany = 4000 * kT060Yen, src.ShakaihokenTotalCompany = 24000 * kT060Yen;
  ASSERT_EQ(acr_->UpdateBhedInfo(&src, 1), 0) << T060Dtl();
  const std::pair<int, int64_t> cases[] = {{202401, 4750}, {202602, 4250}, {200302, 4000}};
  for (const auto& [target, yen] : cases) {
    ASSERT_EQ(proc_.CreateBonus(100, 200301, target), 0) << T060Dtl();
    StBHEDINFO h;
    ASSERT_TRUE(Header(target, &h));
    EXPECT_EQ(+h.KoyoKinCompany, yen * kT060Yen) << target;
    EXPECT_EQ(+h.ShakaihokenTotalCompany, (24000 - 4000 + yen) * kT060Yen) << target;
  }
}

// A bonus made in 2024 takes its place among the payments: payment 3,
// paid 10 December 2024, was the first; payment 1, paid 28 June, comes
// before it, so payment 3 becomes 2 in the employee record and in its
// reduction record. The saved entry numbers the pay months' records too.
TEST_F(T060Proc, AMadeOrSavedBonusNumbersThePaymentsAgain) {
  Calendars();
  Source(202403);
  StSHEDINFO e{};
  e.ShainID = 100;
  ASSERT_EQ(acr_->SearchShedInfo(&e), 1);
  e.BonusTaxReductionKin3 = 5000 * kT060Yen, e.BonusOrderRecord3 = 1;
  ASSERT_EQ(acr_->UpdateShedInfo(&e, 1), 0) << T060Dtl();
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(m->SetCalcInfo(1), 0);
  ASSERT_TRUE(t050060test::PutReductionRecord(100, 1, 202403, 1, 5000));
  ASSERT_EQ(proc_.CreateBonus(100, 202403, 202401), 0) << T060Dtl();
  ASSERT_TRUE(acr_->SearchShedInfo(&e) == 1);
  EXPECT_EQ(+e.BonusOrderRecord1, 1);
  EXPECT_EQ(+e.BonusOrderRecord3, 2);
  std::map<std::pair<int, int>, int> want = {{{1, 202403}, 2}};
  EXPECT_EQ(t050060test::ReductionOrders(100), want);
  // The entry's record states June's pay third: its reduction record,
  // first before, follows.
  ASSERT_TRUE(t050060test::PutReductionRecord(100, 0, 202406, 1, 7000));
  e.PayTaxReductionKin6 = 7000 * kT060Yen, e.PayOrderRecord6 = 3;
  StBHEDINFO heads[5]{};
  ASSERT_EQ(proc_.SaveFixedTaxReduction(e, heads), 0) << T060Dtl();
  want[{0, 202406}] = 3;
  EXPECT_EQ(t050060test::ReductionOrders(100), want);
}

// Deleting a 2024 payment clears its reduction record; 202406 is none of
// the reduction's payments and leaves the records alone.
TEST_F(T060Proc, DeleteClearsThePaymentsReductionRecord) {
  Calendars();
  Source(202403);
  Source(202406);
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  ASSERT_EQ(m->SetCalcInfo(1), 0);
  CY pre{}, red{};
  pre.int64 = 10000 * kT060Yen, red.int64 = 10000 * kT060Yen;
  ASSERT_EQ(m->StoreFixedTaxReductionOf(100, 202403, 1, pre, red), 0) << T060Dtl();
  ASSERT_EQ(m->StoreFixedTaxReductionOf(100, 202406, 2, pre, red), 0) << T060Dtl();
  // 30,000 yen for the employee alone, 10,000 recorded twice.
  CY remain{};
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0) << T060Dtl();
  ASSERT_EQ(+remain.int64, 10000 * kT060Yen);
  int flag = -1;
  ASSERT_EQ(proc_.DeleteBonus(100, 202406, &flag), 0) << T060Dtl();
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Round(202406), "-000");
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0);
  EXPECT_EQ(+remain.int64, 10000 * kT060Yen);
  ASSERT_EQ(proc_.DeleteBonus(100, 202403, &flag), 0) << T060Dtl();
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Round(202403), "-000");
  // The third payment's 10,000 back: 20,000 remain.
  ASSERT_EQ(m->GetTotalRemainAmountOfReduction(100, &remain), 0);
  EXPECT_EQ(+remain.int64, 20000 * kT060Yen);
  EXPECT_EQ(proc_.DeleteBonus(100, 202403, nullptr), -10007);
}

// The text of a cell without its padding.
std::string T060Trim(const char* t) {
  std::string s = t;
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int T060RowOf(ClT060Proc& p, const char* label) {
  for (int r = 0; r < p.GetRowCount(0); ++r)
    if (T060Trim(p.GetRowName(r)) == label) return r;
  return -1;
}

// 52 rows before 2004 (the special-insurance base after 22001), 51 from
// then; the year's payment count; the company health rows of a payment
// before 1 April 2003 empty and locked; only rounds before the latest one
// take edits.
TEST_F(T060Proc, TheLedgerYearsRowsAndLocks) {
  Calendars();
  Source(200301);
  Source(200302);
  int n = 0;
  ASSERT_EQ(proc_.ReadShainList(0, &n), 0);
  ASSERT_EQ(n, 1);
  int count = -1;
  ASSERT_EQ(proc_.ReadLedgerYear(&count, 100, 2003), 0) << T060Dtl();
  EXPECT_EQ(count, 2);
  // 52 and the payments' three free rows, one before 22001 and one after.
  EXPECT_EQ(proc_.GetRowCount(0), 55);
  EXPECT_EQ(T060Trim(proc_.GetRowName(3)), "特保対象額");
  EXPECT_EQ(proc_.GetRowCount(1), 55);
  EXPECT_EQ(proc_.GetRowCount(3), 0);
  const int ji = T060RowOf(proc_, "健康（事）");
  ASSERT_GE(ji, 0);
  char text[128];
  proc_.GetCellText(1, ji, text, sizeof text);
  EXPECT_EQ(T060Trim(text), "");
  StLEDGERCELLATTR a{};
  int64_t* v = nullptr;
  proc_.GetCellAttr(1, ji, &a, &v);
  EXPECT_EQ(+a.Editable, 0);
  proc_.GetCellText(2, ji, text, sizeof text);
  EXPECT_EQ(T060Trim(text), "20,000");
  proc_.GetCellAttr(2, ji, &a, &v);
  EXPECT_EQ(+a.Editable, 1);
  ASSERT_EQ(proc_.ReadLedgerYear(&count, 100, 2004), 0);
  EXPECT_EQ(proc_.GetRowCount(0), 51);
  EXPECT_EQ(T060RowOf(proc_, "特保対象額"), -1);
  EXPECT_EQ(T060Trim(proc_.GetRowName(1)), "労保対象額");
  ASSERT_EQ(proc_.ReadLedgerYear(&count, 100, 2024), 0);
  EXPECT_EQ(count, 3);  // payments 1 and 3 have dates
  // The latest round 202602 itself is locked; 202601 is past.
  Source(202601);
  Source(202602);
  ASSERT_EQ(proc_.ReadLedgerYear(&count, 100, 2026), 0);
  const int kin = T060RowOf(proc_, "22001");
  ASSERT_EQ(kin, 1);
  proc_.GetCellAttr(1, kin, &a, &v);
  EXPECT_EQ(+a.Editable, 1);
  proc_.GetCellAttr(2, kin, &a, &v);
  EXPECT_EQ(+a.Editable, 0);
  // The running totals take no edits.
  proc_.GetCellAttr(1, T060RowOf(proc_, "課税支給累計"), &a, &v);
  EXPECT_EQ(+a.Editable, 0);
}

// The tax rate 102100 (millionths) shows as 10.210 percent and is written
// back as stored; 500 in
// the standard bonus row writes 500,000 yen; the typed income tax goes to
// both tax columns.
TEST_F(T060Proc, EditsWriteBackInStoredUnits) {
  Calendars();
  Source(200302);
  int n = 0, count = 0;
  ASSERT_EQ(proc_.ReadShainList(0, &n), 0);
  ASSERT_EQ(proc_.ReadLedgerYear(&count, 100, 2003), 0) << T060Dtl();
  char text[128];
  const int rate = T060RowOf(proc_, "賞与税率");
  ASSERT_GE(rate, 0);
  proc_.GetCellText(2, rate, text, sizeof text);
  EXPECT_EQ(T060Trim(text), "10.210");
  StLEDGERCELLATTR a{};
  int64_t* v = nullptr;
  const int std = T060RowOf(proc_, "健保標準（千）");
  ASSERT_GE(std, 0);
  proc_.GetCellAttr(2, std, &a, &v);
  ASSERT_EQ(+a.Editable, 1);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(+a.Max, 9999 * kT060Yen);  // thousands of yen
  wp::StoreUnaligned(v, 500 * kT060Yen);  // a field of the packed record
  const int tax = T060RowOf(proc_, "23006");
  ASSERT_GE(tax, 0);
  proc_.GetCellAttr(2, tax, &a, &v);
  ASSERT_NE(v, nullptr);
  wp::StoreUnaligned(v, 51050 * kT060Yen);
  // Before anything is stored the running tax follows the typed tax.
  const int ruikei = T060RowOf(proc_, "所得税累計");
  proc_.GetCellText(2, ruikei, text, sizeof text);
  EXPECT_EQ(T060Trim(text), "0");
  ASSERT_EQ(proc_.RecalcBonus(200306), 0);
  ASSERT_EQ(proc_.RecalcBonus(200302), 0) << T060Dtl();
  proc_.GetCellText(2, ruikei, text, sizeof text);
  EXPECT_EQ(T060Trim(text), "51,050");
  ASSERT_EQ(proc_.UpdateBonus(100, 200302), 0) << T060Dtl();
  StBHEDINFO h;
  ASSERT_TRUE(Header(200302, &h));
  EXPECT_EQ(+h.KenpoStandardBonusKin, 500000 * kT060Yen);
  EXPECT_EQ(+h.TaxRate, 102100);
  EXPECT_EQ(+h.IncomeTaxJisitu, 51050 * kT060Yen);
  EXPECT_EQ(+h.IncomeTaxKeisan, 51050 * kT060Yen);
  EXPECT_EQ(+h.BonusKin, 500000 * kT060Yen);
  EXPECT_EQ(+h.TokubetuHokenTaishou, 500000 * kT060Yen);
  EXPECT_NE(+h.UpdateYMD, 0);
  ASSERT_EQ(proc_.ReadLedgerYear(&count, 100, 2003), 0);
  proc_.GetCellText(2, std, text, sizeof text);
  EXPECT_EQ(T060Trim(text), "500");
  // The running totals of the year's bonus summary: the 51,050 yen of
  // income tax is the year's first.
  proc_.GetCellText(2, T060RowOf(proc_, "所得税累計"), text, sizeof text);
  EXPECT_EQ(T060Trim(text), "51,050");
  // A payment the year has not loaded has nothing to write.
  EXPECT_EQ(proc_.UpdateBonus(100, 200301), -27506);
}

// The free rows: attendance before 22001, payments right after it,
// deductions before 控除合計; an edited free cell reaches its row.
TEST_F(T060Proc, FreeRowsSitInTheirGroupsAndWriteBack) {
  Calendars();
  Source(200302);
  int n = 0, count = 0;
  ASSERT_EQ(proc_.ReadShainList(0, &n), 0);
  ASSERT_EQ(proc_.ReadLedgerYear(&count, 100, 2003), 0) << T060Dtl();
  ASSERT_EQ(proc_.GetRowCount(0), 55);
  EXPECT_EQ(T060Trim(proc_.GetRowName(0)), "代休日数");
  EXPECT_STREQ(proc_.RowAt(1)->Code, "22001");
  EXPECT_EQ(T060Trim(proc_.GetRowName(2)), "商品券");
  const int kojo = T060RowOf(proc_, "控除合計");
  ASSERT_GT(kojo, 0);
  EXPECT_EQ(T060Trim(proc_.GetRowName(kojo - 1)), "共済会費");
  EXPECT_EQ(T060Trim(proc_.GetRowName(kojo - 2)), "基金（事）");
  char text[128];
  proc_.GetCellText(2, 0, text, sizeof text);
  EXPECT_EQ(T060Trim(text), "2.00");  // 200 hundredths of a day
  proc_.GetCellText(2, 2, text, sizeof text);
  EXPECT_EQ(T060Trim(text), "30,000");
  proc_.GetCellText(1, 2, text, sizeof text);  // payment 1 has no header
  EXPECT_EQ(T060Trim(text), "");
  StLEDGERCELLATTR a{};
  int64_t* v = nullptr;
  proc_.GetCellAttr(2, 2, &a, &v);
  ASSERT_EQ(+a.Editable, 1);
  ASSERT_NE(v, nullptr);
  wp::StoreUnaligned(v, 35000 * kT060Yen);
  proc_.GetCellAttr(2, 0, &a, &v);
  ASSERT_NE(v, nullptr);
  wp::StoreUnaligned(v, 150 * 100);  // 1.50 days
  ASSERT_EQ(proc_.UpdateBonus(100, 200302), 0) << T060Dtl();
  auto skj = Rows<StBSKJINFO>(&ClT060Access::GetBskjTable, &ClT060Access::GetBskjTableRow, 200302);
  ASSERT_EQ(skj.size(), 2u);
  EXPECT_STREQ(skj[0].ItemId, "52001");
  EXPECT_EQ(+skj[0].Amount, 35000 * kT060Yen);
  EXPECT_EQ(+skj[0].InKindYN, 1);
  EXPECT_EQ(+skj[1].Amount, 5000 * kT060Yen);
  auto kin = Rows<StBKININFO>(&ClT060Access::GetBkinTable, &ClT060Access::GetBkinTableRow, 200302);
  ASSERT_EQ(kin.size(), 1u);
  EXPECT_EQ(+kin[0].TimeCount, 150);
}

// 集計処理 over the payment's stored amounts, worked by hand below; the
// levy inside the health premium counts once, in March and April 2026 alike.
TEST_F(T060Proc, SummingRecomputesTheFifteenColumns) {
  Calendars();
  StITEMINFO i{};
  std::snprintf(i.ItemID, sizeof i.ItemID, "22001");
  std::snprintf(i.ItemName, sizeof i.ItemName, "賞与");
  i.ItemType = 2, i.SysFreeType = 1, i.ItemKind = 1, i.PayBonusType = 2, i.TaxationYN = 1, i.RohoYN = 1;
  ASSERT_EQ(acr_->InsertItemInfo(&i, 1), 0) << T060Dtl();
  for (int yc : {202601, 202602}) {
    Source(yc);
    StBHEDINFO h;
    ASSERT_TRUE(Header(yc, &h));
    h.KoseiKinShain = 45750 * kT060Yen, h.KoyoKinShain = 3000 * kT060Yen, h.IncomeTaxJisitu = 40000 * kT060Yen;
    h.FurikomiKin1 = 400000 * kT060Yen, h.FurikomiKin2 = 10000 * kT060Yen, h.PrevHasuKin = 300 * kT060Yen;
    ASSERT_EQ(acr_->UpdateBhedInfo(&h, 1), 0);
    ASSERT_EQ(proc_.SumBonus(100, yc), 0) << T060Dtl();
    ASSERT_TRUE(Header(yc, &h));
    // Bonus 500,000 (22001: taxable, labour base, not in kind) and the
    // 30,000 in kind (taxable, labour base); the 5,000 deduction of class 1.
    EXPECT_EQ(+h.ItemShikyuKinTotal, 30000 * kT060Yen) << yc;
    EXPECT_EQ(+h.ShakaihokenTotalCompany, 20000 * kT060Yen) << yc;
    EXPECT_EQ(+h.ItemKojoTotalKin, 0) << yc;
    EXPECT_EQ(+h.ShahoShokiboShain, 5000 * kT060Yen) << yc;
    EXPECT_EQ(+h.RoudouhokenTaishouTotal, 530000 * kT060Yen) << yc;
    EXPECT_EQ(+h.ShikyuKinTaxationTotal, 530000 * kT060Yen) << yc;
    EXPECT_EQ(+h.ShikyuKinTaxFreeTotal, 0) << yc;
    EXPECT_EQ(+h.GenbutsuTotal, 30000 * kT060Yen) << yc;
    EXPECT_EQ(+h.ShikyuKinTotal, 530000 * kT060Yen) << yc;
    // 20,000 (the 600 levy inside) + 45,750 + 3,000 + 5,000.
    EXPECT_EQ(+h.ShakaihokenTotalShain, 73750 * kT060Yen) << yc;
    EXPECT_EQ(+h.TaxTaishou, 456250 * kT060Yen) << yc;        // 530,000 - 73,750
    EXPECT_EQ(+h.KojoTotalKin, 113750 * kT060Yen) << yc;      // 73,750 + 40,000
    EXPECT_EQ(+h.SonotaKinTotal, 300 * kT060Yen) << yc;
    EXPECT_EQ(+h.KojogoShikyuKin, 416550 * kT060Yen) << yc;   // 530,000 - 113,750 + 300
    EXPECT_EQ(+h.JitsuShikyuKin, 386550 * kT060Yen) << yc;    // less the 30,000 in kind
    EXPECT_EQ(+h.FurikomiTotalKin, 410000 * kT060Yen) << yc;
    EXPECT_EQ(+h.BonusKin, 500000 * kT060Yen) << yc;          // never written
    EXPECT_EQ(+h.KenpoKinShain, 20000 * kT060Yen) << yc;
  }
  // Without free rows the bonus alone makes the bases, by 22001's flags:
  // tax-free now.
  ClDataAcr w;
  ASSERT_EQ(w.CallSQLWrite(1, "update ITEMT set ITEMT_TaxationYN = 0 where ITEMT_ItemID = '22001'", 1), 0);
  ASSERT_EQ(w.CallSQLWrite(1, "delete from BSKJT where BSKJT_ShoriYearCount = 202601", 1), 0);
  ASSERT_EQ(proc_.SumBonus(100, 202601), 0) << T060Dtl();
  StBHEDINFO h;
  ASSERT_TRUE(Header(202601, &h));
  EXPECT_EQ(+h.ShikyuKinTaxationTotal, 0);
  EXPECT_EQ(+h.ShikyuKinTaxFreeTotal, 500000 * kT060Yen);
  EXPECT_EQ(+h.RoudouhokenTaishouTotal, 500000 * kT060Yen);
  EXPECT_EQ(+h.GenbutsuTotal, 0);
  EXPECT_EQ(+h.ShahoShokiboShain, 0);
  EXPECT_EQ(+h.TaxTaishou, 0);  // 0 - 68,750 held at 0
  EXPECT_EQ(proc_.SumBonus(100, 202603), -27506);
}

}  // namespace
