// The wage ledger's data access: its call texts and the procedures' rows
// on a generated company (both engines), against the company's own rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "PayItemMap.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "k050/ClK050Access.h"
#include "win/oledate.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wmgen.h"

namespace {

// Tests the wage ledger's data access by comparing what ClK050Access returns with rows read
// straight from the tables of a generated company. SetUp generates that company before each test,
// and a test then moves or adds rows with Exec so that edge cases exist. The expected values are
// worked out in the test from wmtest::TableRows, so table changes must come before both that read
// and the call under test. On the access side a Read call fills a cache and gives a row count, and
// GetSyainData or GetCacheData then fetches by index. LastCall gives the text of the latest
// procedure call, which several tests compare word for word.
class K050AccessTest : public ::testing::Test {
 protected:
  // Pay months as year x 100 + month, the same April 2024 to March 2025 that Cond() sets up.
  // Change the two together.
  static constexpr int32_t kFrom = 202404, kTo = 202503;
  void SetUp() override {
    company_.Open("wm-k050", true);
    // A skip or fatal failure inside Open only leaves Open, so SetUp has to stop by itself before
    // it generates data on a company that is not there.
    if (IsSkipped() || HasFatalFailure()) return;
    wmgen::Settings s;
    s.employees = 24;
    s.departments = 12;
    // The generated months run from January 2024 to June 2025, three more than the tested period
    // at each end, so a read that ignores its bounds picks up rows it should not.
    s.firstMonth = 202401;
    s.lastMonth = 202506;
    s.fill = wmgen::kPay | wmgen::kBonus;
    s.tally.kinItems = 3, s.tally.kinRows = 3;
    s.tally.skuItems = 3, s.tally.skuRows = 2;
    s.tally.kojItems = 2, s.tally.kojRows = 2;
    s.tally.bonusAttendanceItems = 3;
    std::string error;
    ASSERT_EQ(wmgen::MakeCompany(company_.Srv(), s, nullptr, &error), 0) << error;
  }
  void TearDown() override { company_.Close(); }
  IZAMDatabase* Db() { return company_.Srv(); }
  void Exec(const std::string& sql) { Db()->Execute(sql.c_str()); }
  // The pay months and the bonus days cover the same twelve months, and sel picks the employee
  // selection. Everything not set here stays 0 through the value initialisation. Tests that need
  // another bonus period overwrite only the bonus fields afterwards.
  static StK050SYUKEIINFO Cond(int sel) {
    StK050SYUKEIINFO c{};
    c.StartYear = 2024, c.StartMonth = 4, c.EndYear = 2025, c.EndMonth = 3;
    c.BonusStartYear = 2024, c.BonusStartMonth = 4, c.BonusStartDay = 1;
    c.BonusEndYear = 2025, c.BonusEndMonth = 3, c.BonusEndDay = 31;
    c.SyainSel = sel;
    return c;
  }
  // Runs one selection over the whole company, as three zero codes mean no department limit, and
  // returns the employee codes. The strict greater-than check also rules out an employee listed
  // twice, which the returned set would hide.
  std::set<int32_t> Listed(ClK050Access& acc, int sel) {
    const StK050SYUKEIINFO c = Cond(sel);
    const int32_t codes[3] = {0, 0, 0};
    // A read that fails without giving a count leaves -1, so the loop below does not run on rows
    // that were never read.
    long n = -1;
    EXPECT_EQ(acc.ReadSyainData(&c, codes, &n), 0) << acc.LastCall();
    std::set<int32_t> out;
    int32_t prev = -1;
    for (long i = 0; i < n; ++i) {
      StK050SYAININFO e{};
      EXPECT_EQ(acc.GetSyainData(&e, i), 0);
      EXPECT_GT(+e.ShainCode, prev) << "code order";
      prev = e.ShainCode;
      out.insert(e.ShainCode);
    }
    return out;
  }
  wmtest::OpenCompany company_;
};

// Turns a date value into year x 10000 + month x 100 + day, dropping the time of day: 2025-04-01
// 09:05:07 becomes 20250401. A value that DateToParts does not accept gives 0.
int32_t K050TestYmd(double d) {
  wp::DateParts p{};
  return wp::DateToParts(d, &p) ? p.year * 10000 + p.month * 100 + p.day : 0;
}

// Places six employees one day inside or outside the edges of the period and checks all five
// selections for each, then checks selection 0 with a department's codes.
TEST_F(K050AccessTest, EmployeeSelectionsFollowRetirementAndHireDates) {
  // Only employees without a retirement date are taken, so that the dates written below alone
  // decide who counts as retired.
  std::vector<StSHEDINFO> staff = wmtest::TableRows<StSHEDINFO>(Db(), "SHED", " WHERE SHEDT_TaishokuYMD IS NULL ORDER BY SHEDT_ShainID");
  ASSERT_GE(staff.size(), 8u);
  // Headers stay; only the dates move around the period 2024-04-01 .. 2025-03-31.
  const int32_t leftBefore = staff[1].ShainID, leftFirstDay = staff[2].ShainID, leftLastDay = staff[3].ShainID,
                leftAfter = staff[4].ShainID, hiredAfter = staff[5].ShainID, hiredLastDay = staff[6].ShainID;
  // Builds the column name from its ending, so "NyushaYMD" updates SHEDT_NyushaYMD of one
  // employee.
  auto set = [&](const char* col, const char* date, int32_t id) {
    Exec(std::string("UPDATE SHEDT SET SHEDT_") + col + " = '" + date + "' WHERE SHEDT_ShainID = " + std::to_string(id));
  };
  set("TaishokuYMD", "2024-03-31 00:00:00", leftBefore);
  set("TaishokuYMD", "2024-04-01 00:00:00", leftFirstDay);
  set("TaishokuYMD", "2025-03-31 00:00:00", leftLastDay);
  set("TaishokuYMD", "2025-04-01 00:00:00", leftAfter);
  set("NyushaYMD", "2025-04-01 00:00:00", hiredAfter);
  set("NyushaYMD", "2025-03-31 00:00:00", hiredLastDay);
  ClK050Access acc;
  std::map<int, std::set<int32_t>> by;
  // Listed copies the codes out before the next selection is read, so the five results can be
  // compared side by side.
  for (int sel = 0; sel <= 4; ++sel) by[sel] = Listed(acc, sel);
  struct Case {
    int32_t id;
    const char* what;
    bool in[5];
  };
  // As the table reads, 0 takes everybody, 1 those without a retirement date and 2 those with one,
  // whenever it is. 3 takes those in service on at least one day of the period, and 4 those who
  // retired within it. Both end days count as inside: retiring on 2024-04-01 or 2025-03-31 is in 3
  // and 4, while 2024-03-31 is in neither and 2025-04-01 only in 3.
  const Case cases[] = {
      {+staff[0].ShainID, "in service", {true, true, false, true, false}},
      {leftBefore, "retired the day before", {true, false, true, false, false}},
      {leftFirstDay, "retired on the first day", {true, false, true, true, true}},
      {leftLastDay, "retired on the last day", {true, false, true, true, true}},
      {leftAfter, "retired the day after", {true, false, true, true, false}},
      {hiredAfter, "hired the day after", {true, true, false, false, false}},
      {hiredLastDay, "hired on the last day", {true, true, false, true, false}},
  };
  for (const Case& c : cases)
    for (int sel = 0; sel <= 4; ++sel) EXPECT_EQ(by[sel].count(c.id) == 1, c.in[sel]) << c.what << ", selection " << sel;
  // Every employee with a header in the period, whatever the dates.
  std::set<int32_t> headers;
  for (const StPHEDINFO& h : wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM >= 202404 AND PHEDT_PayYM <= 202503"))
    headers.insert(+h.ShainID);
  // Set equality works both ways: nobody with a pay header in the period is missing, and nobody
  // without one is listed.
  EXPECT_EQ(by[0], headers);
  // A department's employees only: its three level codes.
  const int32_t dept = staff[0].BumonID;
  std::vector<StBUMNINFO> depts = wmtest::TableRows<StBUMNINFO>(Db(), "BUMN", " WHERE BUMNT_DeptCode = " + std::to_string(dept));
  ASSERT_EQ(depts.size(), 1u);
  const int32_t codes[3] = {+depts[0].DaiIchiCode, +depts[0].ChuIchiCode, +depts[0].ShoIchiCode};
  // A zero code at the second or third level adds no condition, so a department high in the tree
  // takes in those below it. Codes 3, 0, 0, for example, would select each department whose first
  // code is 3.
  std::string where = " WHERE BUMNT_DaiIchiCode = " + std::to_string(codes[0]);
  if (codes[1]) where += " AND BUMNT_ChuIchiCode = " + std::to_string(codes[1]);
  if (codes[2]) where += " AND BUMNT_ShoIchiCode = " + std::to_string(codes[2]);
  std::set<int32_t> under;
  for (const StBUMNINFO& d : wmtest::TableRows<StBUMNINFO>(Db(), "BUMN", where)) under.insert(+d.DeptCode);
  StK050SYUKEIINFO c = Cond(0);
  long n = 0;
  ASSERT_EQ(acc.ReadSyainData(&c, codes, &n), 0);
  // Without a row the checks in the loop would pass without testing anything.
  ASSERT_GT(n, 0);
  for (long i = 0; i < n; ++i) {
    StK050SYAININFO e{};
    ASSERT_EQ(acc.GetSyainData(&e, i), 0);
    EXPECT_TRUE(under.count(+e.BumonId)) << e.ShainCode;
    EXPECT_TRUE(headers.count(e.ShainCode));
    EXPECT_EQ(+e.Col5, 0);
    EXPECT_STREQ(e.Col14, "");
  }
  // The department must leave somebody out. If it held every employee, the loop above could not
  // tell a working department limit from one that is ignored.
  EXPECT_LT(size_t(n), headers.size());
}

// Checks each ledger column of one employee's pay headers against the field of PHEDT it comes
// from, with October 2024 set by hand so that the split of the health premium can be followed in
// figures.
TEST_F(K050AccessTest, PayHeadersComeOneAMonthInTheLedgerColumnOrder) {
  // This first read only finds an employee with a header in the period. The rows are read again
  // after the update, because the expected values must include the hand-set month.
  std::vector<StPHEDINFO> raw = wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM >= 202404 AND PHEDT_PayYM <= 202503 ORDER BY PHEDT_ShainID, PHEDT_PayYM");
  ASSERT_FALSE(raw.empty());
  const int32_t e = raw[0].ShainID;
  // Hand-worked month: health premium 15,000 yen with 300 yen of the
  // child-support levy inside it: column 43 holds 15,000 - 300 = 14,700,
  // column 63 the 300, and 13001 adds them back to 15,000. 21.00 days worked
  // (2100 hundredths) in 11001.
  Exec("UPDATE PHEDT SET PHEDT_KenpoKinShain = 15000, PHEDT_KodomoShienKinShain = 300, PHEDT_" +
       std::string(dacr::kPhedKintai[0].column) + " = 2100 WHERE PHEDT_PayYM = 202410 AND PHEDT_ShainID = " +
       std::to_string(e));
  raw = wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM >= 202404 AND PHEDT_PayYM <= 202503 AND PHEDT_ShainID = " +
                                                     std::to_string(e) + " ORDER BY PHEDT_PayYM");
  ClK050Access acc;
  long n = 0;
  ASSERT_EQ(acc.ReadPhedInfo(e, kFrom, kTo, &n), 0);
  EXPECT_EQ(acc.LastCall(), "{call kwen_sp_K050_ReadPhedInfo(" + std::to_string(e) + ", 202404, 202503)}");
  // Equal counts together with the month check in the loop show that no month is missing or
  // doubled.
  ASSERT_EQ(size_t(n), raw.size());
  // The attendance codes in the order of the ledger's columns, which is not quite numeric: 11011
  // and 11010 come before 11009.
  const char* const kin[] = {"11001", "11002", "11003", "11004", "11005", "11006", "11007", "11008", "11011", "11010",
                             "11009", "11012", "11013", "11014", "11015", "11016", "11017", "11018", "11019", "11020"};
  // Reads a field at a byte offset. The third argument gives only the type, as its value is
  // overwritten, and copying the bytes avoids any demand on the field's alignment.
  auto at = [](const void* rec, size_t off, auto v) {
    std::memcpy(&v, static_cast<const char*>(rec) + off, sizeof v);
    return v;
  };
  // Set once October 2024 has been seen. Otherwise the hand-worked checks could be passed over
  // without notice.
  bool handMonth = false;
  for (long i = 0; i < n; ++i) {
    StK050PHEDINFO r{};
    ASSERT_EQ(acc.GetCacheData(ClK050Access::kPhed, i, &r, sizeof r), 0);
    const StPHEDINFO& h = raw[size_t(i)];
    EXPECT_EQ(+r.ShainCode, e);
    EXPECT_EQ(+r.PayYM, +h.PayYM) << "one row a month, in month order";
    for (int k = 0; k < 20; ++k) {
      // The field is looked up by its code and not by its place in kPhedKintai, because the ledger
      // has its own column order.
      size_t off = 0;
      for (const dacr::HeaderItem& m : dacr::kPhedKintai)
        if (std::strcmp(m.code, kin[k]) == 0) off = m.offset;
      EXPECT_EQ(+r.Kintai[k], at(&h, off, int32_t{})) << kin[k];
    }
    // The first 18 amounts follow the order of kPhedShikyu, so here the index alone is enough.
    for (int k = 0; k < 18; ++k) EXPECT_EQ(+r.Kin[k], at(&h, dacr::kPhedShikyu[k].offset, int64_t{})) << dacr::kPhedShikyu[k].code;
    // The 22 amounts after the first 18, in ledger order from column 40 to 61. The place in Kin is
    // therefore the column number minus 22: column 43, the health premium without the levy, is
    // rest[3] and Kin[21].
    const int64_t rest[] = {h.ShikyuKinTaxationTotal, h.ShikyuKinTaxFreeTotal, h.ShikyuKinTotal,
                            h.KenpoKinShain - h.KodomoShienKinShain, h.KaigoKinShain, h.KoseiKinShain, h.KikinKinShain,
                            h.KoyoKinShain, h.ShakaihokenTotalShain, h.TaxTaishou, h.IncomeTaxJisitu, h.ResidentTax,
                            h.KojoTotalKin, h.PrevHasuKin, h.CurrentHasuKin, h.NenchoGaku, h.SonotaKinTotal,
                            h.KojogoShikyuKin, h.JitsuShikyuKin, h.FurikomiTotalKin, h.PayGenkinKin, h.GenbutsuTotal};
    for (int k = 0; k < 22; ++k) EXPECT_EQ(+r.Kin[18 + k], rest[k]) << "header column " << 40 + k;
    EXPECT_EQ(+r.Levy, +h.KodomoShienKinShain);
    if (r.PayYM == 202410) {
      handMonth = true;
      // Amounts are held in ten-thousandths of a yen: 14,700 yen is 147,000,000, the levy of 300
      // yen is 3,000,000, and together they give the 15,000 yen stored in the header.
      EXPECT_EQ(+r.Kin[43 - 22], 147000000);
      EXPECT_EQ(+r.Levy, 3000000);
      EXPECT_EQ(+r.Kin[43 - 22] + r.Levy, 150000000);
      EXPECT_EQ(+r.Kintai[0], 2100);
    }
  }
  EXPECT_TRUE(handMonth);
}

// Checks that the item reads return one row for each code and kind, with the amounts of the whole
// range added up: payments and deductions over June to August 2024, attendance over June alone.
TEST_F(K050AccessTest, ItemRowsAreAnEmployeesRangeSummedPerItem) {
  std::vector<StPSKJINFO> rows = wmtest::TableRows<StPSKJINFO>(Db(), "PSKJ", " WHERE PSKJT_PayYM = 202406 ORDER BY PSKJT_ShainId");
  ASSERT_FALSE(rows.empty());
  const int32_t e = rows[0].ShainId;
  // Type 2 rows are payments, read with ReadPskuInfo, and type 3 rows are deductions, read with
  // ReadPkojInfo.
  for (int type : {2, 3}) {
    // Keyed by code and kind together, so a code that occurs with two kinds is expected as two
    // rows with separate sums.
    std::map<std::pair<std::string, int32_t>, int64_t> want;
    for (const StPSKJINFO& r : wmtest::TableRows<StPSKJINFO>(
             Db(), "PSKJ", " WHERE PSKJT_PayYM >= 202406 AND PSKJT_PayYM <= 202408 AND PSKJT_ShainId = " + std::to_string(e)))
      if (r.ItemType == type) want[{+r.ItemId, +r.ItemKind}] += r.Amount;
    ClK050Access acc;
    long n = 0;
    ASSERT_EQ(type == 2 ? acc.ReadPskuInfo(e, 202406, 202408, &n) : acc.ReadPkojInfo(e, 202406, 202408, &n), 0);
    // The count has to be checked first, because want[...] below creates a missing key with the
    // value 0 instead of reporting it.
    ASSERT_EQ(size_t(n), want.size()) << type;
    std::string prev;
    for (long i = 0; i < n; ++i) {
      StK050SKJINFO r{};
      ASSERT_EQ(acc.GetCacheData(type == 2 ? ClK050Access::kPsku : ClK050Access::kPkoj, i, &r, sizeof r), 0);
      EXPECT_EQ(+r.ShainCode, e);
      // Equal neighbours are allowed, since one code can have a row for each of its kinds.
      EXPECT_GE(std::string(r.ItemCode), prev) << "code order";
      prev = r.ItemCode;
      EXPECT_EQ(+r.Kin, (want[{+r.ItemCode, +r.ItemKind}])) << r.ItemCode;
      EXPECT_STRNE(r.ItemName, "");
    }
  }
  // Attendance of a single month against PKINT.
  std::map<std::pair<std::string, int32_t>, int64_t> want;
  // Only kinds 4 to 6 are expected from the attendance read. The same month as start and end makes
  // a range of one month, both ends included.
  for (const StPKININFO& r : wmtest::TableRows<StPKININFO>(
           Db(), "PKIN", " WHERE PKINT_PayYM = 202406 AND PKINT_ShainId = " + std::to_string(e)))
    if (r.ItemKind >= 4 && r.ItemKind <= 6) want[{r.KintaiId, +r.ItemKind}] += r.TimeCount;
  ClK050Access acc;
  long n = 0;
  ASSERT_EQ(acc.ReadPkinInfo(e, 202406, 202406, &n), 0);
  ASSERT_EQ(size_t(n), want.size());
  ASSERT_GT(n, 0);
  for (long i = 0; i < n; ++i) {
    StK050KININFO r{};
    ASSERT_EQ(acc.GetCacheData(ClK050Access::kPkin, i, &r, sizeof r), 0);
    EXPECT_EQ(+r.Value, (want[{+r.ItemCode, +r.ItemKind}])) << r.ItemCode;
  }
}

// The range reads against the stored rows: every row of the employee in
// the range (attendance kinds 4-6; payments and deductions, types 2 and 3)
// as stored, in period and code order; a null amount reads as 0.
TEST_F(K050AccessTest, RangeReadsGiveEachStoredRowOfTheRangeInPeriodAndCodeOrder) {
  std::vector<StPSKJINFO> rows = wmtest::TableRows<StPSKJINFO>(Db(), "PSKJ", " WHERE PSKJT_PayYM = 202406 ORDER BY PSKJT_ShainId");
  ASSERT_FALSE(rows.empty());
  const std::string e = std::to_string(rows[0].ShainId);
  // Left out: a type 1 row and an attendance row of kind 3; read: a
  // deduction with no amount, and a bonus payment of the round 2025/1.
  Exec("INSERT INTO PSKJT (PSKJT_PayYM, PSKJT_ShainId, PSKJT_ItemId, PSKJT_ItemType, PSKJT_ItemKind, PSKJT_Amount) "
       "VALUES (202406, " + e + ", '99998', 1, 1, 500), (202406, " + e + ", '99999', 3, 2, NULL)");
  Exec("INSERT INTO PKINT (PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId, PKINT_ItemKind, PKINT_TimeCount) VALUES (202407, " +
       e + ", '99997', 3, 120)");
  Exec("INSERT INTO BSKJT (BSKJT_ShoriYearCount, BSKJT_ShainId, BSKJT_ItemId, BSKJT_ItemType, BSKJT_ItemKind, "
       "BSKJT_Amount) VALUES (202501, " + e + ", '99996', 2, 1, 700)");
  using Want = std::vector<std::tuple<int32_t, int32_t, std::string, int32_t, int64_t>>;
  // Orders by elements 0 and 2 only, the period and then the code.
  auto sorted = [](Want w) {
    std::sort(w.begin(), w.end(), [](const auto& a, const auto& b) {
      return std::tie(std::get<0>(a), std::get<2>(a)) < std::tie(std::get<0>(b), std::get<2>(b));
    });
    return w;
  };
  // Pay periods are year x 100 + month, but bonus periods are year x 100 + round. 202401 to 202599
  // therefore covers the rounds of 2024 and 2025, with the hand-made 202501 among them.
  const struct {
    bool bonus;
    int32_t from, to;
  } cases[] = {{false, kFrom, kTo}, {true, 202401, 202599}};
  for (const auto& c : cases) {
    const std::string who = " WHERE " + std::string(c.bonus ? "B" : "P") + "SKJT_ShainId = " + e;
    Want skj, kin;
    bool hand = false;
    // Generic because the pay and bonus records are different types with the same item fields.
    // Only the period is named differently in each, so the caller passes it separately.
    auto skjRow = [&](int32_t per, const auto& r) {
      if (per >= c.from && per <= c.to && (r.ItemType == 2 || r.ItemType == 3))
        skj.emplace_back(per, +r.ItemType, +r.ItemId, +r.ItemKind, +r.Amount);
    };
    auto kinRow = [&](int32_t per, const auto& r) {
      if (per >= c.from && per <= c.to && r.ItemKind >= 4 && r.ItemKind <= 6)
        kin.emplace_back(per, 0, +r.KintaiId, +r.ItemKind, +r.TimeCount);
    };
    const std::string kinWho = " WHERE " + std::string(c.bonus ? "B" : "P") + "KINT_ShainId = " + e;
    if (c.bonus) {
      for (const StBSKJINFO& r : wmtest::TableRows<StBSKJINFO>(Db(), "BSKJ", who)) skjRow(r.ShoriYearCount, r);
      for (const StBKININFO& r : wmtest::TableRows<StBKININFO>(Db(), "BKIN", kinWho)) kinRow(r.ShoriYearCount, r);
    } else {
      for (const StPSKJINFO& r : wmtest::TableRows<StPSKJINFO>(Db(), "PSKJ", who)) skjRow(r.PayYM, r);
      for (const StPKININFO& r : wmtest::TableRows<StPKININFO>(Db(), "PKIN", kinWho)) kinRow(r.PayYM, r);
    }
    ClK050Access acc;
    std::vector<StK050YEARSKJ> gotSkj;
    ASSERT_EQ(acc.ReadSkjRange(c.bonus, rows[0].ShainId, c.from, c.to, &gotSkj), 0) << acc.LastCall();
    EXPECT_EQ(acc.LastCall(), std::string("{call kwen_sp_K050_Read") + (c.bonus ? "B" : "P") + "skjRange(" + e + ", " +
                                  std::to_string(c.from) + ", " + std::to_string(c.to) + ")}");
    Want got;
    for (const StK050YEARSKJ& r : gotSkj) {
      got.emplace_back(+r.Period, +r.ItemType, r.ItemCode, +r.ItemKind, +r.Kin);
      EXPECT_STRNE(r.ItemCode, "99998");
      // Each pass looks for its own hand-made row: the deduction without an amount for pay, which
      // must read as 0, and the 700 yen payment for bonuses, which is 7,000,000 in
      // ten-thousandths.
      if (std::strcmp(r.ItemCode, c.bonus ? "99996" : "99999") == 0) {
        hand = true;
        EXPECT_EQ(+r.Kin, c.bonus ? 7000000 : 0) << "700 yen; none";
      }
    }
    EXPECT_TRUE(hand);
    EXPECT_EQ(got, sorted(skj)) << (c.bonus ? "bonus" : "pay");
    std::vector<StK050YEARKIN> gotKin;
    ASSERT_EQ(acc.ReadKinRange(c.bonus, rows[0].ShainId, c.from, c.to, &gotKin), 0) << acc.LastCall();
    got.clear();
    for (const StK050YEARKIN& r : gotKin) got.emplace_back(+r.Period, 0, r.ItemCode, +r.ItemKind, +r.Value);
    EXPECT_EQ(got, sorted(kin)) << (c.bonus ? "bonus" : "pay");
    // Two empty lists would also be equal, so the comparison above proves something only when
    // there are attendance rows.
    EXPECT_FALSE(got.empty());
  }
}

// The codes used in the period, of every group and of one, against the
// stored rows: attendance of any kind, payments and deductions (types 2
// and 3), rows of no kind among them; in code order.
TEST_F(K050AccessTest, PeriodCodesAreEachCodeWithARowInThePeriod) {
  std::vector<StPSKJINFO> rows = wmtest::TableRows<StPSKJINFO>(Db(), "PSKJ", " WHERE PSKJT_PayYM = 202406 ORDER BY PSKJT_ShainId");
  ASSERT_FALSE(rows.empty());
  // The added rows take the group of the chosen row, so they belong to the expected codes both for
  // all groups and for that one group.
  const std::string e = std::to_string(rows[0].ShainId), g = std::to_string(rows[0].GroupID);
  // In: a payment and an attendance row of no kind. Out: a type 1 row, and
  // a deduction after the period.
  Exec("INSERT INTO PSKJT (PSKJT_PayYM, PSKJT_ShainId, PSKJT_ItemId, PSKJT_GroupID, PSKJT_ItemType, PSKJT_ItemKind) "
       "VALUES (202406, " + e + ", '99995', " + g + ", 2, NULL), (202406, " + e + ", '99994', " + g + ", 1, 1), (202504, " +
       e + ", '99993', " + g + ", 3, 1)");
  Exec("INSERT INTO PKINT (PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId, PKINT_GroupID, PKINT_ItemKind) VALUES (202406, " + e +
       ", '99992', " + g + ", NULL)");
  // Group 0 means every group. The second pass must leave out the codes used only in other groups.
  for (const int32_t group : {0, rows[0].GroupID}) {
    std::set<std::string> kin, skj;
    for (const StPKININFO& r : wmtest::TableRows<StPKININFO>(Db(), "PKIN", ""))
      if (r.PayYM >= kFrom && r.PayYM <= kTo && (group == 0 || r.GroupID == group)) kin.insert(r.KintaiId);
    for (const StPSKJINFO& r : wmtest::TableRows<StPSKJINFO>(Db(), "PSKJ", ""))
      if (r.PayYM >= kFrom && r.PayYM <= kTo && (r.ItemType == 2 || r.ItemType == 3) && (group == 0 || r.GroupID == group))
        skj.insert(r.ItemId);
    // Makes sure that the expected sets themselves treat the added rows as intended. 99994 is out
    // by its type and 99993 by its month, 202504, one past the end of the period.
    EXPECT_TRUE(kin.count("99992") && skj.count("99995") && !skj.count("99994") && !skj.count("99993"));
    ClK050Access acc;
    for (const bool items : {false, true}) {
      long n = 0;
      ASSERT_EQ(items ? acc.ReadPskjRowsNameSelectGroup(group, kFrom, kTo, &n)
                      : acc.ReadPkinRowsNameSelectGroup(group, kFrom, kTo, &n),
                0)
          << acc.LastCall();
      std::vector<std::string> got;
      for (long i = 0; i < n; ++i) {
        // A row of these two caches is read as a bare code, up to eight characters and the
        // terminating zero.
        char code[9] = {};
        ASSERT_EQ(acc.GetCacheData(items ? ClK050Access::kPskjGroup : ClK050Access::kPkinGroup, i, code, sizeof code), 0);
        got.push_back(code);
      }
      const std::set<std::string>& want = items ? skj : kin;
      // A std::set runs in ascending order without repeats, so this one comparison checks the
      // codes, their order and that each comes once.
      EXPECT_EQ(got, std::vector<std::string>(want.begin(), want.end())) << acc.LastCall();
    }
  }
}

// Checks how the bonus period becomes a range of rounds, written as year x 100 + round. Payments
// on the first and last day of the period must count, and the one a day later must not.
TEST_F(K050AccessTest, BonusRangeTakesDayOneAndDayThirtyOneOfItsMonths) {
  // 2024: round 1 on 1 July, round 2 on 31 December, round 3 on 1 January 2025.
  Exec("DELETE FROM BCLDT");
  Exec("INSERT INTO BCLDT (BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2, BCLDT_BonusDate3) VALUES "
       "(2024, '2024-07-01 00:00:00', '2024-12-31 00:00:00', '2025-01-01 00:00:00')");
  ClK050Access acc;
  StK050SYUKEIINFO c = Cond(0);
  // Only the bonus period is moved. The pay months stay as Cond() set them, which is why the call
  // text still has 202404 and 202503.
  c.BonusStartYear = 2024, c.BonusStartMonth = 7, c.BonusEndYear = 2024, c.BonusEndMonth = 12;
  const int32_t codes[3] = {0, 0, 0};
  long n = 0, first = 0, last = 0;
  ASSERT_EQ(acc.ReadSyainData(&c, codes, &n), 0);
  EXPECT_EQ(acc.LastCall(), "{call kwen_sp_K050_SyainNomiData3( 0, 0, 0, 0, 202404, 202503, 202401, 202402, 0)}");
  EXPECT_EQ(acc.GetBonusRange(&first, &last), 0);
  EXPECT_EQ(first, 202401);
  EXPECT_EQ(last, 202402);
  EXPECT_EQ(acc.SiharaiYear(), 2024);
  // The array starts at round 1, so index 2 is round 3. Its date is kept although it falls outside
  // the period just read.
  EXPECT_EQ(acc.SiharaiDates()[2], 20250101);
  EXPECT_EQ(acc.SiharaiDates()[3], 0) << "an empty date is 0";
  // Through January 2025 the third round counts too; a year without a row adds nothing.
  c.BonusEndYear = 2025, c.BonusEndMonth = 1;
  // The period now ends on 31 January 2025, which takes in round 3 on 1 January. It is still
  // numbered 202403, as a round belongs to its processing year and not to the year of its pay
  // date.
  ASSERT_EQ(acc.ReadSyainData(&c, codes, &n), 0);
  EXPECT_EQ(acc.GetBonusRange(&first, &last), 0);
  EXPECT_EQ(last, 202403);
  // No payment: the range is the tally's start year x 100 twice.
  c.BonusStartYear = 2025, c.BonusStartMonth = 2, c.BonusEndYear = 2025, c.BonusEndMonth = 3;
  ASSERT_EQ(acc.ReadSyainData(&c, codes, &n), 0);
  // The year comes from StartYear, 2024, and not from the bonus start of 2025. 202400 names round
  // 0, which no payment has, and GetBonusRange tells this case apart by returning 1.
  EXPECT_EQ(acc.LastCall(), "{call kwen_sp_K050_SyainNomiData3( 0, 0, 0, 0, 202404, 202503, 202400, 202400, 0)}");
  EXPECT_EQ(acc.GetBonusRange(&first, &last), 1);
}

// Counts the pay headers of each month and the bonus headers of each round paid in the period, and
// expects GetDataCount to return their sum and to flag the months and rounds that have data.
TEST_F(K050AccessTest, DataCountFlagsMonthsAndPaymentsAndCountsEveryRow) {
  std::map<int32_t, int> months, rounds;
  for (const StPHEDINFO& h : wmtest::TableRows<StPHEDINFO>(Db(), "PHED", " WHERE PHEDT_PayYM >= 202404 AND PHEDT_PayYM <= 202503"))
    ++months[+h.PayYM];
  std::vector<StBCLDINFO> cals = wmtest::TableRows<StBCLDINFO>(Db(), "BCLD", "");
  std::set<int32_t> keys;  // rounds paid in April 2024 - March 2025
  for (const StBCLDINFO& cal : cals) {
    // The five dates are gathered into an array so that index r stands for round r + 1. An empty
    // date is 0 and is passed over.
    const double d[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
    for (int r = 0; r < 5; ++r)
      if (d[r] != 0 && K050TestYmd(d[r]) >= 20240401 && K050TestYmd(d[r]) <= 20250331) keys.insert(cal.ShoriYear * 100 + r + 1);
  }
  // The flag checks below rely on exactly two payments lying in the period.
  ASSERT_EQ(keys.size(), 2u) << "July and December 2024";
  for (const StBHEDINFO& b : wmtest::TableRows<StBHEDINFO>(Db(), "BHED", ""))
    if (keys.count(+b.ShoriYearCount)) ++rounds[+b.ShoriYearCount];
  int total = 0;
  for (const auto& [k, v] : months) total += v;
  for (const auto& [k, v] : rounds) total += v;
  for (int sel : {0, 3}) {
    ClK050Access acc;
    StK050SYUKEIINFO c = Cond(sel);
    const int32_t codes[3] = {0, 0, 0};
    long n = 0, count = -1;
    ASSERT_EQ(acc.ReadSyainData(&c, codes, &n), 0);
    // Twelve flags for the months from April 2024 on, then one for each payment in the period. The
    // array is not initialised, so the call has to write the zeros as well, up to index 22.
    char flags[23];
    ASSERT_EQ(acc.GetDataCount(flags, &c, codes, &count), 0) << acc.LastCall();
    EXPECT_EQ(count, total) << sel;
    for (int m = 0; m < 12; ++m) EXPECT_EQ(flags[m], 1) << m;
    EXPECT_EQ(flags[12], 1);
    EXPECT_EQ(flags[13], 1);
    for (int m = 14; m < 23; ++m) EXPECT_EQ(flags[m], 0) << m;
    // The last call is the bonus count, and the selection decides the procedure. Selection 3 also
    // passes the pay months 202404 to 202503, while selection 0 passes only the rounds.
    EXPECT_EQ(acc.LastCall(), sel == 0 ? "{call kwen_sp_K050_SyoyoCnt3( 0, 0, 0, 202401, 202402, 0 )}"
                                       : "{call kwen_sp_K050_InServiceTermSyoyoDataCnt( 0, 0, 0, 202401, 202402, 202404, 202503)}");
  }
}

// Writes a layout, reads it back and writes it again, checking the call text, the quoting and
// which of the two dates a second write changes.
TEST_F(K050AccessTest, LayoutsStoreNinetyCodesWithQuotesDoubled) {
  ClK050Access acc;
  // The item codes not set below stay empty strings, and they are still passed as '' to keep every
  // code in its place.
  StK050LAYOUTINFO w{};
  wp::PartsToDate(2025, 4, 1, 9, 5, 7, &w.UpdateYMD);
  std::strcpy(w.Item[0], "12001");
  std::strcpy(w.Item[1], "O'K");
  std::strcpy(w.Item[89], "13001");
  ASSERT_EQ(acc.UpdateSyukeiLayout(2, &w), 0) << acc.LastCall();
  const std::string& call = acc.LastCall();
  // A search that may match only at position 0, so this tests how the call begins. The quote in
  // O'K has to be doubled inside the SQL text.
  EXPECT_EQ(call.rfind("{call kwen_sp_K050_UpdateSyukeiLayout( 2 , '2025-04-01 09:05:07', '12001', 'O''K', ''", 0), 0u) << call;
  // One more than the number of separators: the layout number, the date and 90 codes make 92. None
  // of the values used here contains a comma followed by a space, which would spoil the count.
  size_t args = 1;
  for (size_t i = call.find('('); i < call.size(); ++i)
    if (call.compare(i, 2, ", ") == 0) ++args;
  EXPECT_EQ(args, 92u);
  StK050LAYOUTINFO r{};
  long n = 0;
  ASSERT_EQ(acc.ReadSyukeiLayout(2, &r, &n), 0);
  ASSERT_EQ(n, 1);
  // Comes back with a single quote, so the doubling belongs to the call text and is not stored.
  EXPECT_STREQ(r.Item[1], "O'K");
  EXPECT_STREQ(r.Item[89], "13001");
  EXPECT_EQ(+r.CreateYMD, +w.UpdateYMD) << "a new row's first date";
  wp::PartsToDate(2025, 5, 2, 10, 0, 0, &w.UpdateYMD);
  std::strcpy(w.Item[1], "12002");
  ASSERT_EQ(acc.UpdateSyukeiLayout(2, &w), 0);
  ASSERT_EQ(acc.ReadSyukeiLayout(2, &r, &n), 0);
  EXPECT_STREQ(r.Item[1], "12002");
  // The second write updates the same row: the creation date stays at 1 April while the update
  // date moves to 2 May.
  EXPECT_EQ(K050TestYmd(r.CreateYMD), 20250401);
  EXPECT_EQ(K050TestYmd(r.UpdateYMD), 20250502);
  // The other layout is a row of its own.
  ASSERT_EQ(acc.ReadSyukeiLayout(1, &r, &n), 0);
  // A layout that was never stored is no error. The read succeeds and reports 0 rows.
  EXPECT_EQ(n, 0);
  // A layout number the ledger has not is refused.
  EXPECT_LT(acc.UpdateSyukeiLayout(3, &w), 0);
}

TEST_F(K050AccessTest, ItemNamesAndGroupsUnderTheLedgersNames) {
  ClK050Access acc;
  StK050ITEMITEM item{};
  long n = 0;
  ASSERT_EQ(acc.GetItemItem(&item, "12001", &n), 0);
  EXPECT_EQ(acc.LastCall(), "{call kwen_sp_K050_GetItemItem('12001')}");
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(item.ItemCode, "12001");
  EXPECT_STRNE(item.ItemName, "");
  // With its quotes doubled the whole text is one code, which matches no item, so the read
  // succeeds with 0 rows.
  ASSERT_EQ(acc.GetItemItem(&item, "1' OR '1", &n), 0);
  EXPECT_EQ(acc.LastCall(), "{call kwen_sp_K050_GetItemItem('1'' OR ''1')}");
  EXPECT_EQ(n, 0);
  // The current name of a user payment item: its latest row's.
  std::vector<StPSKJINFO> rows = wmtest::TableRows<StPSKJINFO>(Db(), "PSKJ", " WHERE PSKJT_ItemType = 2 ORDER BY PSKJT_PayYM DESC, PSKJT_ShainId");
  ASSERT_FALSE(rows.empty());
  char name[13];
  // The false and "sku" arguments lead to the procedure GetPskuNowItem, as the call text below
  // confirms.
  ASSERT_EQ(acc.GetNowItem(false, "sku", name, rows[0].ItemId), 0);
  EXPECT_EQ(acc.LastCall(), std::string("{call kwen_sp_K050_GetPskuNowItem('") + rows[0].ItemId + "')}");
  EXPECT_STRNE(name, "");
  ASSERT_EQ(acc.ReadGroupItemInfoNoSelect(0, &n), 0);
  EXPECT_EQ(acc.LastCall(), "{call kwen_sp_K050_ReadGroupItemInfoNoSelect(0)}");
  ASSERT_EQ(acc.ReadGroupItemInfo(1, &n), 0);
  EXPECT_EQ(acc.LastCall(), "{call kwen_sp_K050_ReadGroupItemInfo(1)}");
  ASSERT_EQ(acc.ReadSmd2Info(3, &n), 0);
  // Only the 3 comes from the caller. ReadSmd2Info puts the 4 in front of it.
  EXPECT_EQ(acc.LastCall(), "{call kwen_sp_K050_ReadSmd2Info(4, 3)}");
  // Cache reads of null buffers are refused.
  EXPECT_EQ(acc.GetCacheData(ClK050Access::kSmd2, 0, nullptr, 4), -10007);
}

}  // namespace
