// The past bonus ledger's year load on a generated company of 5,000
// employees with the bonus rounds of 2025 (made once under
// $TMPDIR/wm-bench-t060): opening the window's list (every employee of the
// company) and switching through 50 employees spread over it, each switch
// the bonus year of that employee as the window loads it
// (ReadLedgerYear), against the least raw work of the same rows (a plain
// sqlite3 loop, each statement prepared once, every column taken: the
// window's list, then for each switch the fixed rows' item master rows,
// the year's bonus calendar twice, the employee's bonus headers,
// attendance and payment rows of the year's rounds, the company record and
// his pay headers of the running totals) and, for scale, the procedure
// calls and table reads a load made before it read the calendar once,
// took the bonus summary from its headers and kept the company record
// (made the naive way, every row fetched alone into a buffer and nothing
// built from it). Before
// timing, the calls' side is checked to find the payments the load shows.
// Also the slip reader's read of one pay month's slip data of every
// employee paid in it (header, payment, deduction, attendance and bank
// rows; a run of 500 employees of the order read at a time, one statement
// a table, each employee's reads handed the run's rows), against the same
// month's rows of the five tables by plain sqlite3 (one statement a table)
// and, for scale, the one-employee calls with every row fetched alone; the
// reader and the calls must read the same rows first.
// Bound: 1.5 times the raw rows (medians) each. Run with
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClPaySumProc.h"
#include "ClSlipDataAccess.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "win/globalmem.h"
#include "bench_company.h"
#include "raw_read.h"
#include "t060/ClT060Access.h"
#include "t060/ClT060Proc.h"

namespace {

constexpr int kT060Employees = 5000, kT060Switches = 50;
constexpr long kT060Year = 2025;
// The pay month whose slips are read.
constexpr long kT060SlipMonth = 202506;

// The item codes the ledger's fixed rows look up in the item master (its
// six-digit health breakdowns take 23001's row).
const char* const kT060Codes[] = {"22001", "23001", "23002", "23003", "23004", "23005", "23006"};

// The free groups as the load reads them: attendance kinds 4 to 6, then
// payment (type 2) and deduction (type 3) classes 1 to 3.
const struct {
  bool attendance;
  long a, b;
} kT060Free[9] = {{true, 4, 0},  {true, 5, 0},  {true, 6, 0},  {false, 1, 2}, {false, 2, 2},
                  {false, 3, 2}, {false, 1, 3}, {false, 2, 3}, {false, 3, 3}};

[[noreturn]] void T060Fail(const char* what) {
  std::fprintf(stderr, "tools_t060: %s\n", what);
  std::exit(1);
}

long T060Check(long r, const char* what) {
  if (r < 0) T060Fail(what);
  return r;
}

struct T060Company {
  BenchCompany c{"wm-bench-t060",
                 BenchSettings(kT060Employees, kT060Year * 100 + 1, kT060Year * 100 + 12, wmgen::kPay | wmgen::kBonus)};
  std::vector<long> ids;  // the employees switched to
  T060Company() {
    ClT060Proc p;
    T060Check(p.Init(), "the window's processing did not start");
    int count = 0;
    T060Check(p.ReadShainList(0, &count), "ReadShainList");
    if (count < kT060Switches) T060Fail("too few employees");
    for (int i = 0; i < kT060Switches; ++i) ids.push_back(p.GetShainAt(i * count / kT060Switches)->ShainID);
  }
};

T060Company& TheT060Company() {
  static T060Company c;
  return c;
}

// One year load's calls, rows fetched alone; the payments with a header.
int T060Calls(ClT060Access& a, ClPaySumAccess& sums, long id, size_t* read) {
  ClTblAcr* t = ClTblAcr::Instance();
  int rows = 0, payments = 0;
  for (const char* code : kT060Codes) {
    StT050KOUMOKUROW k{};
    T060Check(a.GetKoumokuData(&rows, code), "GetKoumokuData");
    if (rows > 0) a.GetKoumokuDataRow(sizeof k, reinterpret_cast<char*>(&k));
    *read += static_cast<size_t>(rows);
  }
  // The year's calendar: its payment count, then the load's own copy.
  StBCLDINFO cal{};
  long calRows = 0;
  T060Check(ClGyomuMgr::Instance()->GetBcldInfo(&cal, kT060Year, &calRows), "GetBcldInfo");
  for (long p = 1; p <= 5; ++p) {
    StBHEDINFO h{};
    h.ShoriYearCount = static_cast<int32_t>(kT060Year * 100 + p), h.ShainID = static_cast<int32_t>(id);
    if (T060Check(t->SearchBhedInfo(&h), "SearchBhedInfo") > 0) ++payments;
  }
  if (payments > 0)
    for (const auto& f : kT060Free) {
      const long first = kT060Year * 100 + 1, last = kT060Year * 100 + 5;
      T060Check(f.attendance ? a.GetFreeKintaiData(&rows, id, first, last, f.a)
                             : a.GetFreeShikyuKojoData(&rows, id, first, last, f.a, f.b),
                "free rows");
      char buf[64];
      for (int i = 0; i < rows; ++i)
        T060Check(f.attendance ? a.GetFreeKintaiRow(sizeof(StT060FREEKINROW), buf, i)
                               : a.GetFreeShikyuKojoRow(sizeof(StT050FREESKJROW), buf, i),
                  "free row");
      *read += static_cast<size_t>(rows);
    }
  T060Check(ClGyomuMgr::Instance()->GetBcldInfo(&cal, kT060Year, &calRows), "GetBcldInfo");
  // The running totals: the company record, the pay and bonus summaries.
  ClPaySumProc range;
  range.SetPayBonus(1);
  T060Check(range.SetPayYM(kT060Year * 100 + 1), "SetPayYM");
  StPAYSUMPAY pay[12], bonus[5];
  T060Check(sums.GetPaySummary(id, kT060Year * 100 + 1, kT060Year * 100 + 12, pay, 12), "GetPaySummary");
  T060Check(sums.GetBonusSummary(id, kT060Year * 100 + 1, kT060Year * 100 + 5, bonus, 5), "GetBonusSummary");
  return payments;
}

// The calls' side finds the payments the load shows.
void T060Agree() {
  T060Company& co = TheT060Company();
  ClT060Proc p;
  T060Check(p.Init(), "Init");
  int count = 0;
  T060Check(p.ReadShainList(0, &count), "ReadShainList");
  ClT060Access a;
  ClPaySumAccess sums;
  for (long id : {co.ids.front(), co.ids.back()}) {
    T060Check(p.ReadLedgerYear(&count, id, kT060Year), "ReadLedgerYear");
    int shown = 0;
    for (int payment = 1; payment <= 5; ++payment) shown += p.GetRowCount(payment) > 0 ? 1 : 0;
    size_t read = 0;
    if (T060Calls(a, sums, id, &read) != shown || shown == 0) T060Fail("the calls found other payments than the load");
  }
}

void BM_BonusYears(benchmark::State& state) {
  T060Company& co = TheT060Company();
  T060Agree();
  for (auto _ : state) {
    ClT060Proc p;
    T060Check(p.Init(), "Init");
    int count = 0, total = 0;
    T060Check(p.ReadShainList(0, &count), "ReadShainList");
    for (long id : co.ids) {
      T060Check(p.ReadLedgerYear(&count, id, kT060Year), "ReadLedgerYear");
      total += count;
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["switches"] = kT060Switches;
}

void BM_SameCallsRowsAlone(benchmark::State& state) {
  T060Company& co = TheT060Company();
  T060Agree();
  for (auto _ : state) {
    ClT060Access a;
    ClPaySumAccess sums;
    int rows = 0;
    T060Check(a.GetShainData(&rows, 0), "GetShainData");
    std::vector<StT050SHAINROW> list(static_cast<size_t>(rows));
    if (rows > 0)
      T060Check(a.GetShainDataRows(sizeof(StT050SHAINROW), reinterpret_cast<char*>(list.data()), rows), "rows");
    size_t read = 0;
    for (long id : co.ids) T060Calls(a, sums, id, &read);
    benchmark::DoNotOptimize(read);
  }
  state.counters["switches"] = kT060Switches;
}

// The employees paid in the slip month, by code.
const std::vector<long>& T060SlipStaff() {
  static const std::vector<long> ids = [] {
    std::vector<long> v;
    for (const StPHEDINFO& h : TheT060Company().c.Rows<StPHEDINFO>("PHED", "PHEDT_ShainID"))
      if (h.PayYM == kT060SlipMonth) v.push_back(h.ShainID);
    if (v.empty()) T060Fail("nobody is paid in the slip month");
    return v;
  }();
  return ids;
}

// One employee's slip data through the reader; the rows read.
size_t T060SlipOne(ClSlipDataAccess& slip, long id) {
  using Read = long (ClSlipDataAccess::*)(HGLOBAL*, long, long, long*);
  static const Read reads[] = {&ClSlipDataAccess::ReadS020PhedInfo, &ClSlipDataAccess::ReadS020PShikyuInfo,
                               &ClSlipDataAccess::ReadS020PKoujyoInfo, &ClSlipDataAccess::ReadS020PkinInfo,
                               &ClSlipDataAccess::ReadS020PbnkInfo};
  size_t rows = 0;
  for (Read r : reads) {
    HGLOBAL h = nullptr;
    long n = 0;
    T060Check((slip.*r)(&h, id, kT060SlipMonth, &n), "slip read");
    rows += static_cast<size_t>(n);
    if (h) GlobalFree(h);
  }
  return rows;
}

// The month's slip data of every employee paid in it, as a print reads
// it: a run of the order's employees read at a time, then each employee's
// reads handed the run's rows; the rows read.
size_t T060SlipMonth(ClSlipDataAccess& slip) {
  const std::vector<long>& staff = T060SlipStaff();
  size_t rows = 0;
  for (size_t at = 0; at < staff.size(); at += ClSlipDataAccess::kMonthRunStaff) {
    const size_t end = std::min(staff.size(), at + ClSlipDataAccess::kMonthRunStaff);
    T060Check(slip.ReadS020MonthRun(kT060SlipMonth, staff[at], staff[end - 1]), "the month's run");
    for (size_t i = at; i < end; ++i) rows += T060SlipOne(slip, staff[i]);
  }
  slip.DropS020MonthRun();
  return rows;
}

// The same calls, every row fetched alone into one buffer.
template <class R>
size_t T060SlipAlone(const char* procedure, long id) {
  char text[128];
  std::snprintf(text, sizeof text, "{call %s(%d, %d)}", procedure, static_cast<int>(kT060SlipMonth),
                static_cast<int>(id));
  const dacr::TableDef& t = dacr::TableOf<R>();
  ClDataAcr acr(1, 10);
  long rows = 0;
  T060Check(acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount,
                                static_cast<long>(t.columnCount) * 8, &rows),
            procedure);
  R rec{};
  for (long i = 0; i < rows; ++i)
    T060Check(acr.GetCacheData(sizeof rec, reinterpret_cast<char*>(&rec), i), "row");
  benchmark::DoNotOptimize(rec);
  return static_cast<size_t>(rows > 0 ? rows : 0);
}

size_t T060SlipCalls(long id) {
  return T060SlipAlone<StPHEDINFO>("kwen_sp_S020_ReadPhedInfo", id) +
         T060SlipAlone<StPSKJINFO>("kwen_sp_S020_ReadPShikyuInfo", id) +
         T060SlipAlone<StPSKJINFO>("kwen_sp_S020_ReadPKoujyoInfo", id) +
         T060SlipAlone<StPKININFO>("kwen_sp_S020_ReadPkinInfo", id) +
         T060SlipAlone<StPBNKINFO>("kwen_sp_S020_ReadPbnkInfo", id);
}

// Both sides read the same rows of the month.
void T060SlipAgree() {
  static const bool agreed = [] {
    ClSlipDataAccess slip;
    size_t a = T060SlipMonth(slip), b = 0;
    for (long id : T060SlipStaff()) b += T060SlipCalls(id);
    if (a != b || a < T060SlipStaff().size()) T060Fail("the reader read other rows than the calls");
    return true;
  }();
  (void)agreed;
}

void BM_SlipReaderMonth(benchmark::State& state) {
  T060SlipAgree();
  for (auto _ : state) {
    ClSlipDataAccess slip;
    size_t rows = T060SlipMonth(slip);
    benchmark::DoNotOptimize(rows);
  }
  state.counters["employees"] = static_cast<double>(T060SlipStaff().size());
}

void BM_SlipCallsRowsAlone(benchmark::State& state) {
  T060SlipAgree();
  for (auto _ : state) {
    size_t rows = 0;
    for (long id : T060SlipStaff()) rows += T060SlipCalls(id);
    benchmark::DoNotOptimize(rows);
  }
  state.counters["employees"] = static_cast<double>(T060SlipStaff().size());
}

// The year loads' rows by plain sqlite3.
void BM_RawYearRows(benchmark::State& state) {
  T060Company& co = TheT060Company();
  benchrun::RawRead raw(co.c.DbFile());
  sqlite3_stmt* list = raw.Prepare(benchrun::kLedgerListSql);
  sqlite3_stmt* items = raw.Prepare(benchrun::ItemRowsSql(kT060Codes));
  sqlite3_stmt* cal = raw.Prepare("SELECT * FROM BCLDT WHERE BCLDT_ShoriYear = ?1");
  std::vector<sqlite3_stmt*> rounds;
  for (const char* t : {"BHEDT", "BKINT", "BSKJT"})
    rounds.push_back(
        raw.Prepare(benchrun::EmployeePeriodsSql(t, "ShoriYearCount", kT060Year * 100 + 1, kT060Year * 100 + 5)));
  sqlite3_stmt* comp = raw.Prepare("SELECT * FROM COMPT");
  sqlite3_stmt* pay =
      raw.Prepare(benchrun::EmployeePeriodsSql("PHEDT", "PayYM", kT060Year * 100 + 1, kT060Year * 100 + 12));
  for (auto _ : state) {
    long rows = raw.Rows(list);
    for (long id : co.ids) {
      rows += raw.Rows(items) + 2 * raw.Rows(cal, {kT060Year});
      for (sqlite3_stmt* st : rounds) rows += raw.Rows(st, {id});
      rows += raw.Rows(comp) + raw.Rows(pay, {id});
    }
    benchmark::DoNotOptimize(rows);
  }
  benchmark::DoNotOptimize(raw.taken);
  state.counters["switches"] = kT060Switches;
}

// The slip month's rows of the five tables by plain sqlite3.
void BM_RawSlipRows(benchmark::State& state) {
  T060Company& co = TheT060Company();
  T060SlipAgree();
  benchrun::RawRead raw(co.c.DbFile());
  const struct {
    const char *table, *where, *order;
  } reads[] = {{"PHEDT", "", "PHEDT_ShainID"},
               {"PSKJT", " AND PSKJT_ItemType = 2", "PSKJT_ShainId, PSKJT_ItemId"},
               {"PSKJT", " AND PSKJT_ItemType = 3", "PSKJT_ShainId, PSKJT_ItemId"},
               {"PKINT", "", "PKINT_ShainId, PKINT_KintaiId"},
               {"PBNKT", "", "PBNKT_ShainId, PBNKT_FurikomiNo"}};
  std::vector<sqlite3_stmt*> st;
  for (const auto& r : reads)
    st.push_back(raw.Prepare(std::string("SELECT * FROM ") + r.table + " WHERE " + r.table + "_PayYM = ?1" + r.where +
                             " ORDER BY " + r.order));
  for (auto _ : state) {
    long rows = 0;
    for (sqlite3_stmt* s : st) rows += raw.Rows(s, {kT060SlipMonth});
    benchmark::DoNotOptimize(rows);
  }
  benchmark::DoNotOptimize(raw.taken);
  state.counters["employees"] = static_cast<double>(T060SlipStaff().size());
}

BENCHMARK(BM_RawSlipRows)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawYearRows)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SlipCallsRowsAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SlipReaderMonth)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SameCallsRowsAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_BonusYears)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
