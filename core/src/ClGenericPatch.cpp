// ClGeneric: the rate-table patches of the management database. Each patch
// is a list of guarded batches: a batch runs only while the first row of
// its new version is missing, and it runs in one transaction, so a patch
// applied twice changes nothing the second time and a failing batch leaves
// nothing half done. Money columns hold whole yen.
#include <cstdio>
#include <string>
#include <vector>

#include "CalcRules.h"
#include "ClGeneric.h"
#include "CoreModel.h"
#include "Guard.h"
#include "_CSysMngDB.h"
#include "db/zamdb.h"
#include "procs/CoreProcs.h"
#include "win/oledate.h"

namespace {

struct Batch {
  // Must yield one integer in its first row. Left empty, it makes the batch unconditional, which
  // the stored-procedure patches use.
  std::string guard;  // counts the rows of the new version
  // Run in list order inside one transaction, so a later statement sees the changes of an earlier
  // one.
  std::vector<std::string> statements;
};

// Returns 0 or the code of the first failure. Each batch commits on its own, so when the third
// fails, the first two stay applied and their guards skip them on the next call. Only _com_error
// is caught here, and sl_pSysMngDB has to hold a database before any patch is called.
long Run(const std::vector<Batch>& batches) {
  IZAMDatabase* db = nullptr;
  if (ClGeneric::sl_pSysMngDB) ClGeneric::sl_pSysMngDB->GetDataObject(&db);
  if (!db) return core::Fail(-10100, core::kWrongOrder);
  // Has to come before the loop, because some batches consist of nothing but a procedure call.
  core::RegisterProcedures();
  for (const Batch& b : batches) {
    try {
      db->BeginTrans();
      bool missing = true;
      if (!b.guard.empty()) {
        // Describes a single four-byte integer column, which MoveNext writes into n; the two have
        // to stay the same size.
        ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
        IZAMRecordset* rs = nullptr;
        long rows = 0;
        db->OpenRecordset(b.guard.c_str(), 4, 0, &rs, bind, 1, 8, &rows);
        // The false takes over the reference without adding one, so the recordset is released at
        // the end of the block, also when MoveNext or Close throws.
        IZAMRecordsetPtr hold(rs, false);
        int32_t n = 0;
        rs->MoveNext(&n);
        rs->Close();
        // Any count above zero means the version is present. One row can stand for the whole
        // version because its rows are inserted in the same transaction.
        missing = n == 0;
      }
      if (missing)
        for (const std::string& s : b.statements) db->Execute(s.c_str());
      // Reached for a skipped batch too, since the transaction was opened before the guard was
      // read and has to be ended either way.
      db->CommitTrans();
    } catch (const _com_error& e) {
      // The raw_ form reports failure by its return value instead of throwing, so a failed
      // rollback cannot leave this handler and the error in e is the one reported.
      db->raw_RollbackTrans();
      return core::Fail(-10100, e);
    }
  }
  return 0;
}

// The result carries its own quotes: D("2016-04-01") gives '2016-04-01 00:00:00', ready to be
// pasted into a statement.
std::string D(const char* ymd) { return std::string("'") + ymd + " 00:00:00'"; }

// Builds the guard for row no of the version that starts on the given day. The date() call drops
// the time part, so the plain date matches the midnight text written by D. Column names are the
// table name plus a suffix, hence t appears several times.
std::string HasStart(const char* t, const char* start, int no) {
  char b[256];
  std::snprintf(b, sizeof b, "SELECT count(*) FROM %s WHERE date(%s_StartYMD) = '%s' AND %s_No = %d", t, t, start, t,
                no);
  return b;
}

// Ends every row of the version that began on start, whatever end date it had. If no such row
// exists the UPDATE changes nothing and raises no error. A null updated leaves the update stamp as
// it was.
std::string Close(const char* t, const char* start, const char* end, const char* updated) {
  std::string p = t;
  std::string s = "UPDATE " + p + " SET " + p + "_EndYMD = " + D(end);
  if (updated) s += ", " + p + "_UpdateYMD = " + D(updated);
  return s + " WHERE date(" + p + "_StartYMD) = '" + start + "'";
}

// One row of a versioned table: start, open end, number, created, updated,
// then the values.
std::string GenericPatchInsert(const char* t, const char* start, int no, const char* made, const std::string& values) {
  char b[64];
  std::snprintf(b, sizeof b, "%d", no);
  // There is no column list, so the order here has to match the table's column order. The same
  // date goes in as created and as updated.
  return std::string("INSERT INTO ") + t + " VALUES(" + D(start) + ", " + D("9999-12-31") + ", " + b + ", " + D(made) +
         ", " + D(made) + ", " + values + ")";
}

// Joins the numbers for a VALUES list: {6, 4} becomes "6, 4". The separator depends on s being
// empty, which holds for the first number alone.
std::string Nums(std::initializer_list<long long> v) {
  std::string s;
  for (long long x : v) s += (s.empty() ? "" : ", ") + std::to_string(x);
  return s;
}

// Standard monthly remuneration: the published grades of health insurance
// from April 2016 (lower bound, standard amount). The pension grades of
// October 2016 are grades 4 to 34 of it, those of September 2020 4 to 35.
constexpr long long kOpen = 99999999999999LL;
// Both arrays are indexed by health grade minus 1 and have to stay in step. Pay of 200000 lies
// between kLower[16] = 195000 and kLower[17] = 210000, so it is grade 17 with kStandard[16] =
// 200000.
const long long kLower[] = {0,      63000,  73000,  83000,  93000,  101000, 107000, 114000,  122000,  130000,
                            138000, 146000, 155000, 165000, 175000, 185000, 195000, 210000,  230000,  250000,
                            270000, 290000, 310000, 330000, 350000, 370000, 395000, 425000,  455000,  485000,
                            515000, 545000, 575000, 605000, 635000, 665000, 695000, 730000,  770000,  810000,
                            855000, 905000, 955000, 1005000, 1055000, 1115000, 1175000, 1235000, 1295000, 1355000};
const long long kStandard[] = {58000,  68000,  78000,  88000,   98000,   104000,  110000,  118000,  126000,  134000,
                               142000, 150000, 160000, 170000,  180000,  190000,  200000,  220000,  240000,  260000,
                               280000, 300000, 320000, 340000,  360000,  380000,  410000,  440000,  470000,  500000,
                               530000, 560000, 590000, 620000,  650000,  680000,  710000,  750000,  790000,  830000,
                               880000, 930000, 980000, 1030000, 1090000, 1150000, 1210000, 1270000, 1330000, 1390000};

// Grades first..last of the health table renumbered from 1; grade 2's down
// threshold and the second highest grade's up threshold are the published
// exceptions.
std::vector<std::string> GradeRows(const char* t, const char* start, const char* made, int first, int last,
                                   long long down2, long long upBelowTop) {
  std::vector<std::string> r;
  int n = last - first + 1;
  // Grade g of the new numbering is health grade first + g - 1, hence index first + g - 2. The
  // lowest grade starts at 0 whatever first is: with first = 4, grade 1 has no floor of 83000,
  // while grade 2 starts at kLower[4] = 93000.
  auto lower = [&](int g) { return g == 1 ? 0 : kLower[first + g - 2]; };
  // A band's upper limit equals the next band's lower one, so neighbouring grades leave no gap.
  auto upper = [&](int g) { return g == n ? kOpen : lower(g + 1); };
  for (int g = 1; g <= n; ++g) {
    // The thresholds mark a move of two grades. For health grade 17 the up value is the lower
    // bound of grade 19, 230000. The top grade cannot rise, so it gets the open limit. For the
    // grade below it the general rule would also give the open limit, so upBelowTop is passed in.
    long long up = g == n ? kOpen : g == n - 1 ? upBelowTop : upper(g + 1);
    // For health grade 17 this is the lower bound of grade 16, 185000; pay below that falls to
    // grade 15 or lower. Grade 1 gets -1, which no pay can fall under. For grade 2 the rule would
    // give 0, which pay cannot fall under either, so down2 replaces it.
    long long down = g == 1 ? -1 : g == 2 ? down2 : lower(g - 1);
    r.push_back(GenericPatchInsert(t, start, g, made, Nums({g, kStandard[first + g - 2], lower(g), upper(g), up, down})));
  }
  return r;
}

// Serves two tables with identical layout. Besides closing the 2007 version it changes the up
// threshold of that version's row 46, so old and new rows switch over in one transaction. The 50
// new rows follow, with the grade as row number.
Batch Health2016(const char* t) {
  Batch b{HasStart(t, "2016-04-01", 1),
          {Close(t, "2007-04-01", "2016-03-31", "2016-01-20"),
           std::string("UPDATE ") + t + " SET " + t + "_GeppenKijunKinUp = 1245000 WHERE date(" + t +
               "_StartYMD) = '2007-04-01' AND " + t + "_No = 46"}};
  for (std::string& s : GradeRows(t, "2016-04-01", "2016-01-20", 1, 50, 53000, 1415000)) b.statements.push_back(s);
  return b;
}

// The outgoing version starts at 1900-01-01. Its row 2 is adjusted first and stamped 2016-01-20;
// Close then stamps the whole version, that row included, with 2016-04-20, so swapping the two
// would leave a different date there. Health grades 4 to 34 give 31 new rows. The passed
// thresholds are the lower bounds of health grades 4 and 35, 83000 and 635000.
Batch Pension2016(const char* t) {
  std::string p = t;
  Batch b{HasStart(t, "2016-10-01", 1),
          {"UPDATE " + p + " SET " + p + "_GeppenKijunKinDown = 93000, " + p + "_UpdateYMD = " + D("2016-01-20") +
               " WHERE date(" + p + "_StartYMD) = '1900-01-01' AND " + p + "_No = 2",
           Close(t, "1900-01-01", "2016-09-30", "2016-04-20")}};
  for (std::string& s : GradeRows(t, "2016-10-01", "2016-04-20", 4, 34, 83000, 635000)) b.statements.push_back(s);
  return b;
}

// Closes the version that Pension2016 inserts, so that patch has to run first; otherwise the
// UPDATE finds no rows and the 2016 version, added later, would stay open. Grades 4 to 35 give 32
// rows, the top one with a standard amount of 650000.
Batch Pension2020(const char* t) {
  Batch b{HasStart(t, "2020-09-01", 1), {Close(t, "2016-10-01", "2020-08-31", "2020-07-20")}};
  for (std::string& s : GradeRows(t, "2020-09-01", "2020-07-20", 4, 35, 83000, 665000)) b.statements.push_back(s);
  return b;
}

// The pair of no and eda identifies an entry, and the guard tests both. Entries have a start but
// no end date, so nothing is closed here. The name is placed between quotes as it is and must not
// contain an apostrophe.
Batch GenericPatchCatalogue(int no, int eda, const char* made, const char* name, const char* start) {
  char g[128];
  std::snprintf(g, sizeof g, "SELECT count(*) FROM RTBLT WHERE RTBLT_No = %d AND RTBLT_Eda = %d", no, eda);
  return {g, {"INSERT INTO RTBLT VALUES(" + Nums({no, eda}) + ", " + D(made) + ", " + D(made) + ", '" + name + "', " +
              D(start) + ")"}};
}

// Commuting-allowance limits of categories 1 to 9 (both amounts equal).
Batch Commute(const char* start, int firstNo, const char* made, const char* closeStart, const char* closeEnd,
              const char* closeUpdated, const long long (&limits)[9]) {
  // Row numbers run on from version to version instead of restarting: 16 to 24 for 2014, 25 to 33
  // for 2016, 34 to 42 for 2025. The guard therefore needs firstNo as well as the start date, and
  // a further version has to begin at 43.
  Batch b{HasStart("RTOHT", start, firstNo), {Close("RTOHT", closeStart, closeEnd, closeUpdated)}};
  for (int k = 0; k < 9; ++k)
    b.statements.push_back(GenericPatchInsert("RTOHT", start, firstNo + k, made, Nums({k + 1, limits[k], limits[k]})));
  return b;
}

// Health-insurance rates of the national association from March 2021, per
// prefecture 1 (Hokkaido) to 47 (Okinawa), in thousandths of a percent.
const int kPrefRate2021[47] = {10450, 9960,  9740,  10010, 10160, 9880,  9650,  9770,  9840,  9770,
                               9810,  9750,  9840,  9850,  9500,  9590,  9910,  9960,  9790,  9710,
                               9830,  9720,  9910,  9810,  9780,  9980,  10220, 10160, 10140, 10110,
                               9960,  10140, 10150, 9980,  10200, 10340, 10340, 10080, 10270, 10240,
                               10680, 10260, 10230, 10200, 9980,  10190, 9950};
constexpr int kSpecific2021 = 3530;  // the specific premium rate, the same everywhere

// yyyymmdd as the tables' date text, and the day before it.
std::string YmdText(int32_t ymd) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return b;
}
// Within a month it subtracts one. On the first it steps back a month, turning January into
// December of the year before, and tries days from 31 down until one is valid: 20220301 tries 31,
// 30 and 29 February and returns 20220228. The input has to be a real date, as the search has no
// lower stop.
int32_t DayBefore(int32_t ymd) {
  if (ymd % 100 > 1) return ymd - 1;
  wp::YmdParts p = wp::YmdToParts(ymd);
  if (--p.month == 0) p.year -= 1, p.month = 12;
  for (long d = 31;; --d)
    if (const long day = wp::PartsToYmd(p.year, p.month, d); calc::ValidDate(static_cast<int32_t>(day)))
      return static_cast<int32_t>(day);
}

// The association's health rates by prefecture (RKNPT) and its care rate
// (RKIGT) after March 2021, from the calculation library's own tables: a
// version from each revision date whose rates differ from the one before
// (the child-support contribution of April 2026 has no column here). The
// employee's half and the employer's rest, for pay and bonus alike.
struct HealthVersion {
  int32_t from;
  // Index i holds prefecture i + 1, matching the row numbers of RKNPT.
  calc::HealthRates pref[47];
};
// The revision dates of prefecture 1 are taken as the dates for all 47. Neighbouring entries may
// still hold equal rates; the callers compare and drop those. They also close each version by the
// start of the next, so the dates have to come in ascending order.
std::vector<HealthVersion> HealthVersionsAfter2021() {
  std::vector<HealthVersion> out;
  for (int32_t from : calc::HealthRevisionDates("kyokai-01")) {
    // The version of March 2021 is carried by its own patches.
    if (from <= 20210301) continue;
    HealthVersion v{from, {}};
    bool ok = true;
    for (int i = 0; i < 47 && ok; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "kyokai-%02d", i + 1);
      ok = calc::HealthRatesOf(key, from, &v.pref[i]) == calc::kCalcOk;
    }
    // One prefecture without a result drops the whole date, so no version is written with part of
    // its rows.
    if (ok) out.push_back(v);
  }
  return out;
}
// Gives the four rate columns in parts per million, the same unit as the 2021 rows: 52250 stands
// for 5.225 percent.
std::string Halves(int32_t ratePpm, int32_t sharePpm) {
  const calc::PremiumRate r = calc::SplitRate(ratePpm, sharePpm);
  return Nums({r.employeePpm, r.companyPpm, r.employeePpm, r.companyPpm});
}

std::string KmnkPrint(int no, const char* id) {
  return "INSERT INTO KMNKT VALUES(" + std::to_string(no) +
         ", 0, 0, 0, 0, '', 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '" + id + "', 0)";
}
// The guard looks for number and print id together, so a row with that number but another id does
// not count as present.
Batch KmnkPrintBatch(int no, const char* id) {
  return {"SELECT count(*) FROM KMNKT WHERE KMNKT_No = " + std::to_string(no) + " AND KMNKT_PrintID = '" + id + "'",
          {KmnkPrint(no, id)}};
}

}  // namespace

// The first call has to succeed before the second starts. They are separate transactions, so a
// failure in the second leaves the first one's changes in place.
long ClGeneric::ChangeKenpoKaiho() {
  if (long rc = Run({{"", {"{call kwen_sp_Generic_ChangeRKETTKenpoKaiho}"}}})) return rc;
  return Run({{"", {"{call kwen_sp_Generic_ChangeRKITTKenpoKaiho}"}}});
}
// With an empty guard the procedure is called each time, so any test for work already done rests
// with the procedure itself.
long ClGeneric::ChangeRTBLTData() { return Run({{"", {"{call kwen_sp_Generic_ChangeRTBLTData}"}}}); }
long ClGeneric::ChangeRTBLTData1_3() { return Run({{"", {"{call kwen_sp_Generic_ChangeRTBLTData1_3}"}}}); }

// The batches are built apart from the method that runs them because CoreRateTableRows collects
// the same statements without going through Run. A new rate-table patch should follow this split
// and be added to the list there.
static std::vector<Batch> ChangeRTBLTData_2014_Batches() {
  return {GenericPatchCatalogue(6, 4, "2014-10-28", "通勤費非課税限度額", "2014-10-20")};
}
long ClGeneric::ChangeRTBLTData_2014() { return Run(ChangeRTBLTData_2014_Batches()); }
// Closes the version of April 2004 and leaves its update stamp alone, as the null shows.
static std::vector<Batch> ChangeRTOHTData_Batches() {
  static const long long k[9] = {100000, 0, 4200, 7100, 12900, 18700, 24400, 28000, 31600};
  return {Commute("2014-10-20", 16, "2014-10-28", "2004-04-01", "2014-10-19", nullptr, k)};
}
long ClGeneric::ChangeRTOHTData() { return Run(ChangeRTOHTData_Batches()); }
// The four values are the employee's and employer's halves for pay and bonus: 5650 + 5650 is a
// rate of 1.13 percent.
static std::vector<Batch> ChangeRKIGTData_Batches() {
  return {{HasStart("RKIGT", "2008-03-01", 9),
               {Close("RKIGT", "2006-03-01", "2008-02-29", nullptr),
                GenericPatchInsert("RKIGT", "2008-03-01", 9, "2008-02-22", Nums({5650, 5650, 5650, 5650}))}}};
}
long ClGeneric::ChangeRKIGTData() { return Run(ChangeRKIGTData_Batches()); }
static std::vector<Batch> ChangeRKETTData_2016_Batches() { return {Health2016("RKETT")};
}
long ClGeneric::ChangeRKETTData_2016() { return Run(ChangeRKETTData_2016_Batches()); }
static std::vector<Batch> ChangeRKITTData_2016_Batches() { return {Health2016("RKITT")};
}
long ClGeneric::ChangeRKITTData_2016() { return Run(ChangeRKITTData_2016_Batches()); }
static std::vector<Batch> ChangeRKOTTData_2016_Batches() { return {Pension2016("RKOTT")};
}
long ClGeneric::ChangeRKOTTData_2016() { return Run(ChangeRKOTTData_2016_Batches()); }
static std::vector<Batch> ChangeRKKTTData_2016_Batches() { return {Pension2016("RKKTT")};
}
long ClGeneric::ChangeRKKTTData_2016() { return Run(ChangeRKKTTData_2016_Batches()); }
static std::vector<Batch> ChangeRTBLTData_2016_Batches() {
  Batch second = GenericPatchCatalogue(3, 6, "2016-04-01", "健康保険標準報酬月額料額表", "2016-04-01");
  // Only the insert is taken from the second entry; its guard is dropped. Both rows thus depend on
  // the guard for entry 3, 6 and are written together or not at all.
  second.statements.push_back(GenericPatchCatalogue(4, 3, "2016-04-20", "厚生年金標準報酬月額料額表", "2016-10-01").statements[0]);
  return {GenericPatchCatalogue(6, 5, "2016-04-01", "通勤費非課税限度額", "2016-04-01"), second};
}
long ClGeneric::ChangeRTBLTData_2016() { return Run(ChangeRTBLTData_2016_Batches()); }
// Differs from the 2014 limits in category 1 alone, which goes from 100000 to 150000.
static std::vector<Batch> ChangeRTOHTData_2016_Batches() {
  static const long long k[9] = {150000, 0, 4200, 7100, 12900, 18700, 24400, 28000, 31600};
  return {Commute("2016-04-01", 25, "2016-04-01", "2014-10-20", "2016-03-31", "2016-04-01", k)};
}
long ClGeneric::ChangeRTOHTData_2016() { return Run(ChangeRTOHTData_2016_Batches()); }
static std::vector<Batch> ChangeRTBLTData_2025_Batches() {
  return {GenericPatchCatalogue(6, 6, "2025-11-28", "通勤費非課税限度額", "2025-11-20")};
}
long ClGeneric::ChangeRTBLTData_2025() { return Run(ChangeRTBLTData_2025_Batches()); }
// Categories 1 to 3 keep the 2016 limits; 4 to 9 rise, the last from 31600 to 38700.
static std::vector<Batch> ChangeRTOHTData_2025_Batches() {
  static const long long k[9] = {150000, 0, 4200, 7300, 13500, 19700, 25900, 32300, 38700};
  return {Commute("2025-11-20", 34, "2025-11-28", "2016-04-01", "2025-11-19", "2025-11-28", k)};
}
long ClGeneric::ChangeRTOHTData_2025() { return Run(ChangeRTOHTData_2025_Batches()); }

// Result is income times rate minus the subtraction. An income of 5000000 gives 80 percent less
// 440000 = 3560000; 1700000 gives 60 percent plus 100000 = 1120000. In the bands with rate 0 the
// negated subtraction is the whole result, 1069000 for 1619500.
static std::vector<Batch> ChangeRNKGTData_2020_Batches() {
  // Employment income after deduction: income from, to, rate %, subtracted
  // (a negative subtraction adds: the fixed amounts of the small bands).
  static const long long rows[11][4] = {
      {1, 550999, 0, 0},           {551000, 1618999, 100, 550000},  {1619000, 1619999, 0, -1069000},
      {1620000, 1621999, 0, -1070000}, {1622000, 1623999, 0, -1072000}, {1624000, 1627999, 0, -1074000},
      {1628000, 1799999, 60, -100000}, {1800000, 3599999, 70, 80000},   {3600000, 6599999, 80, 440000},
      {6600000, 8499999, 90, 1100000}, {8500000, 20000000, 100, 1950000}};
  Batch b{HasStart("RNKGT", "2020-01-01", 1), {Close("RNKGT", "2017-01-01", "2019-12-31", "2019-12-04")}};
  for (int i = 0; i < 11; ++i)
    b.statements.push_back(
        GenericPatchInsert("RNKGT", "2020-01-01", i + 1, "2019-12-04", Nums({rows[i][0], rows[i][1], rows[i][2], rows[i][3]})));
  return {b};
}
long ClGeneric::ChangeRNKGTData_2020() { return Run(ChangeRNKGTData_2020_Batches()); }
// Columns are income from, to, rate in percent and subtraction. The subtraction makes the bands
// meet: at 1950000, 5 percent is 97500, and 10 percent less 97500 is 97500 as well. An income of
// 5000000 gives 1000000 - 427500 = 572500.
static std::vector<Batch> ChangeRNNNTData_2020_Batches() {
  static const long long rows[6][4] = {{0, 1950000, 5, 0},
                                       {1950001, 3300000, 10, 97500},
                                       {3300001, 6950000, 20, 427500},
                                       {6950001, 9000000, 23, 636000},
                                       {9000001, 18000000, 33, 1536000},
                                       {18000001, 18050000, 40, 2796000}};
  Batch b{HasStart("RNNNT", "2020-01-01", 1), {Close("RNNNT", "2017-01-01", "2019-12-31", "2019-12-04")}};
  for (int i = 0; i < 6; ++i)
    b.statements.push_back(
        GenericPatchInsert("RNNNT", "2020-01-01", i + 1, "2019-12-04", Nums({rows[i][0], rows[i][1], rows[i][2], rows[i][3]})));
  return {b};
}
long ClGeneric::ChangeRNNNTData_2020() { return Run(ChangeRNNNTData_2020_Batches()); }
// For an earner in class 2 and a spouse's income of 1020000, the third band applies, so
// amount[1][2] = 210000 is stored under numbers 2 and 3.
static std::vector<Batch> ChangeRNH2TData_2020_Batches() {
  // Special spouse deduction: class by the earner's income (up to 9, 9.5,
  // 10 million yen), band by the spouse's income.
  static const long long from[9] = {480001, 950001, 1000001, 1050001, 1100001, 1150001, 1200001, 1250001, 1300001};
  static const long long to[9] = {950000, 1000000, 1050000, 1100000, 1150000, 1200000, 1250000, 1300000, 1330000};
  static const long long amount[3][9] = {{380000, 360000, 310000, 260000, 210000, 160000, 110000, 60000, 30000},
                                         {260000, 240000, 210000, 180000, 140000, 110000, 80000, 40000, 20000},
                                         {130000, 120000, 110000, 90000, 70000, 60000, 40000, 20000, 10000}};
  // Rows here carry two numbers, class and band, so the guard can count more than one row; Run
  // tests just for zero. GenericPatchInsert takes a single number, which is why the INSERT is
  // spelled out below.
  Batch b{HasStart("RNH2T", "2020-01-01", 1), {Close("RNH2T", "2018-01-01", "2019-12-31", "2019-12-04")}};
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 9; ++k)
      b.statements.push_back("INSERT INTO RNH2T VALUES(" + D("2020-01-01") + ", " + D("9999-12-31") + ", " +
                             Nums({c + 1, k + 1}) + ", " + D("2019-12-04") + ", " + D("2019-12-04") + ", " +
                             Nums({from[k], to[k], amount[c][k]}) + ")");
  return {b};
}
long ClGeneric::ChangeRNH2TData_2020() { return Run(ChangeRNH2TData_2020_Batches()); }
static std::vector<Batch> ChangeRNF2TData_2020_Batches() {
  // Deduction amounts by the earner's class: basic, spouse (general,
  // elderly), then the amounts that do not depend on the class.
  static const long long spouse[3][2] = {{380000, 480000}, {260000, 320000}, {130000, 160000}};
  // One row per class, with 1 as the second number. Only the two spouse amounts vary between the
  // three rows.
  Batch b{HasStart("RNF2T", "2020-01-01", 1), {Close("RNF2T", "2018-01-01", "2019-12-31", "2019-12-04")}};
  for (int c = 0; c < 3; ++c)
    b.statements.push_back("INSERT INTO RNF2T VALUES(" + D("2020-01-01") + ", " + D("9999-12-31") + ", " +
                           Nums({c + 1, 1}) + ", " + D("2019-12-04") + ", " + D("2019-12-04") + ", " +
                           Nums({480000, spouse[c][0], spouse[c][1], 730000, 380000, 630000, 480000, 580000, 270000,
                                 400000, 750000, 270000, 350000, 270000, 0, 0, 0, 0, 0, 0}) +
                           ")");
  return {b};
}
long ClGeneric::ChangeRNF2TData_2020() { return Run(ChangeRNF2TData_2020_Batches()); }
static std::vector<Batch> ChangeRTBLTData_2020_Batches() {
  return {GenericPatchCatalogue(5, 5, "2019-12-04", "年末調整計算の基準税額表", "2020-01-01")};
}
long ClGeneric::ChangeRTBLTData_2020() { return Run(ChangeRTBLTData_2020_Batches()); }
static std::vector<Batch> ChangeRKOTTData_202009_Batches() { return {Pension2020("RKOTT")};
}
long ClGeneric::ChangeRKOTTData_202009() { return Run(ChangeRKOTTData_202009_Batches()); }
static std::vector<Batch> ChangeRKKTTData_202009_Batches() { return {Pension2020("RKKTT")};
}
long ClGeneric::ChangeRKKTTData_202009() { return Run(ChangeRKKTTData_202009_Batches()); }
static std::vector<Batch> ChangeRTBLTData_202009_Batches() {
  return {GenericPatchCatalogue(4, 4, "2020-07-20", "厚生年金標準報酬月額料額表", "2020-09-01")};
}
long ClGeneric::ChangeRTBLTData_202009() { return Run(ChangeRTBLTData_202009_Batches()); }
long ClGeneric::ChangeKMNKTData_202009() { return Run({KmnkPrintBatch(929, "PC07")}); }
// Each batch has its own guard, so a database that holds some of these rows gets just the missing
// ones. The first is recognised by its KinoNo, not by its number 178.
long ClGeneric::ChangeKMNKTData_202104() {
  return Run({{"SELECT count(*) FROM KMNKT WHERE KMNKT_KinoNo = 9080",
               {"INSERT INTO KMNKT VALUES(178, 9080, 2, 15, 0, '電子配信', 0, 0, 'L', 1, 1, 1, 0, 0, 255, 255, 0, 0, 0, "
                "0, 0, 0, 1, '', '', 0)"}},
              KmnkPrintBatch(930, "T0700"), KmnkPrintBatch(931, "T0701"), KmnkPrintBatch(932, "T0702")});
}
static std::vector<Batch> ChangeRKNPTData_2021_Batches() {
  Batch b{HasStart("RKNPT", "2021-03-01", 1), {Close("RKNPT", "2020-03-01", "2021-02-28", "2021-08-01")}};
  for (int i = 0; i < 47; ++i) {
    // Times 10 to change the unit and divided by 2 is times 5: 10450, or 10.45 percent, becomes
    // 52250, or 5.225 percent.
    long long half = kPrefRate2021[i] * 5LL;  // half of the rate, in ten-thousandths of a percent
    b.statements.push_back(GenericPatchInsert("RKNPT", "2021-03-01", i + 1, "2021-08-01", Nums({half, half, half, half})));
  }
  return {b};
}
long ClGeneric::ChangeRKNPTData_2021() { return Run(ChangeRKNPTData_2021_Batches()); }
static std::vector<Batch> ChangeRTTHTData_2021_Batches() {
  // Per prefecture: the specific and the basic premium rate, halves for
  // the employee and the employer, twice (without and with care insurance).
  Batch b{HasStart("RTTHT", "2021-03-01", 1), {Close("RTTHT", "2020-03-01", "2021-02-28", "2021-08-01")}};
  for (int i = 0; i < 47; ++i) {
    // The basic half is what remains of the full half. Prefecture 1 has 52250 - 17650 = 34600, so
    // the two parts add up to the value in RKNPT.
    long long sp = kSpecific2021 * 5LL, basic = kPrefRate2021[i] * 5LL - sp;
    b.statements.push_back(GenericPatchInsert("RTTHT", "2021-03-01", i + 1, "2021-08-01",
                                  Nums({sp, sp, basic, basic, 0, 0, sp, sp, basic, basic, 0, 0})));
  }
  return {b};
}
long ClGeneric::ChangeRTTHTData_2021() { return Run(ChangeRTTHTData_2021_Batches()); }
// The 2026 care patch continues from this row: its number 20, its start date and its total of
// 18000 are the starting values there and have to be kept equal.
static std::vector<Batch> ChangeRKIGTData_2021_Batches() {
  return {{HasStart("RKIGT", "2021-03-01", 20),
               {Close("RKIGT", "2020-03-01", "2021-02-28", "2021-08-01"),
                GenericPatchInsert("RKIGT", "2021-03-01", 20, "2021-08-01", Nums({9000, 9000, 9000, 9000}))}}};
}
long ClGeneric::ChangeRKIGTData_2021() { return Run(ChangeRKIGTData_2021_Batches()); }

static std::vector<Batch> ChangeRKNPTData_2026_Batches() {
  std::vector<Batch> out;
  int32_t prev = 20210301;
  // Points into versions, which is why that vector is a named local that outlives the loop.
  const HealthVersion* last = nullptr;
  const std::vector<HealthVersion> versions = HealthVersionsAfter2021();
  for (const HealthVersion& v : versions) {
    // With nothing to compare yet, the first version is written without a test. After that one
    // differing prefecture is enough for a new version. A change in the care rate alone opens none
    // here.
    bool same = last != nullptr;
    for (int i = 0; same && i < 47; ++i) same = v.pref[i].ratePpm == last->pref[i].ratePpm;
    if (same) continue;
    const std::string start = YmdText(v.from);
    Batch b{HasStart("RKNPT", start.c_str(), 1),
            {Close("RKNPT", YmdText(prev).c_str(), YmdText(DayBefore(v.from)).c_str(), start.c_str())}};
    for (int i = 0; i < 47; ++i)
      b.statements.push_back(
          GenericPatchInsert("RKNPT", start.c_str(), i + 1, start.c_str(), Halves(v.pref[i].ratePpm, v.pref[i].sharePpm)));
    out.push_back(b);
    // Advanced only when a version is written. A skipped date thus leaves prev at the start of the
    // version still open, which is the one the next Close has to find.
    prev = v.from, last = &v;
  }
  return out;
}
long ClGeneric::ChangeRKNPTData_2026() { return Run(ChangeRKNPTData_2026_Batches()); }
static std::vector<Batch> ChangeRKIGTData_2026_Batches() {
  // The care rate is nationwide: one row a version, numbered on from 2021's.
  std::vector<Batch> out;
  // Total of the 2021 halves, 9000 + 9000, so a revision that keeps that rate adds no row.
  int32_t prev = 20210301, lastRate = 18000;
  int no = 20;
  for (const HealthVersion& v : HealthVersionsAfter2021()) {
    // Prefecture 1 stands for the whole country.
    if (v.pref[0].carePpm == lastRate) continue;
    const std::string start = YmdText(v.from);
    // Skipped revisions use up no number, so the first change after 2021 is row 21. The number is
    // part of the guard and follows from the count of changes, so inserting an earlier change into
    // the library's tables would renumber rows already stored.
    ++no;
    out.push_back({HasStart("RKIGT", start.c_str(), no),
                   {Close("RKIGT", YmdText(prev).c_str(), YmdText(DayBefore(v.from)).c_str(), start.c_str()),
                    GenericPatchInsert("RKIGT", start.c_str(), no, start.c_str(),
                                       Halves(v.pref[0].carePpm, v.pref[0].sharePpm))}});
    prev = v.from, lastRate = v.pref[0].carePpm;
  }
  return out;
}
long ClGeneric::ChangeRKIGTData_2026() { return Run(ChangeRKIGTData_2026_Batches()); }

// A new management database holds every version of the rate tables that
// the patches carry, each closed the day before the next version of its
// table starts, so that every patch finds its rows and changes nothing.
std::vector<std::string> CoreRateTableRows() {
  std::vector<std::string> out;
  // Within each table the versions are listed oldest first, so a Close finds the rows inserted
  // before it. The guards are left out, so the statements suit a new database and would insert
  // duplicates if run again.
  for (auto make : {ChangeRTOHTData_Batches, ChangeRKIGTData_Batches, ChangeRTBLTData_2014_Batches,
                    ChangeRKETTData_2016_Batches, ChangeRKITTData_2016_Batches, ChangeRKOTTData_2016_Batches,
                    ChangeRKKTTData_2016_Batches, ChangeRTBLTData_2016_Batches, ChangeRTOHTData_2016_Batches,
                    ChangeRNKGTData_2020_Batches, ChangeRNNNTData_2020_Batches, ChangeRNH2TData_2020_Batches,
                    ChangeRNF2TData_2020_Batches, ChangeRTBLTData_2020_Batches, ChangeRKOTTData_202009_Batches,
                    ChangeRKKTTData_202009_Batches, ChangeRTBLTData_202009_Batches, ChangeRKNPTData_2021_Batches,
                    ChangeRTTHTData_2021_Batches, ChangeRKIGTData_2021_Batches, ChangeRTBLTData_2025_Batches,
                    ChangeRTOHTData_2025_Batches, ChangeRKNPTData_2026_Batches, ChangeRKIGTData_2026_Batches})
    for (const Batch& b : make())
      for (const std::string& st : b.statements) out.push_back(st);
  // Some patches close a version that none of them inserts, which leaves the one before it open.
  // The RKIGT rows of 2008 are such a case, as the 2021 patch closes the version of March 2020;
  // here they get the end 2021-02-28. RTBLT is absent because its rows have no end date.
  for (const char* t : {"RKETT", "RKITT", "RKOTT", "RKKTT", "RKIGT", "RKNPT", "RTTHT", "RTOHT", "RNKGT", "RNNNT",
                        "RNH2T", "RNF2T"}) {
    const std::string p = t;
    // The end becomes the day before the nearest later start in the same table. The EXISTS test
    // spares the newest version, for which min would give null, and it keeps 9999-12-31.
    out.push_back("UPDATE " + p + " SET " + p + "_EndYMD = (SELECT datetime(min(n." + p + "_StartYMD), '-1 day') FROM " +
                  p + " n WHERE n." + p + "_StartYMD > " + p + "." + p + "_StartYMD) WHERE date(" + p +
                  "_EndYMD) = '9999-12-31' AND EXISTS (SELECT 1 FROM " + p + " n WHERE n." + p + "_StartYMD > " + p +
                  "." + p + "_StartYMD)");
  }
  return out;
}
