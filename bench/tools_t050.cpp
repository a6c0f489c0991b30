// The past payroll ledger's year load on a generated company of 5,000
// employees with the twelve pay months of 2025 (made once under
// $TMPDIR/wm-bench-t050): opening the window's list (every employee of
// the company) and switching through 50 employees spread over it, each
// switch the ledger year of that employee as the window loads it
// (ReadLedgerYear), against the procedure calls and table reads a load
// made before it took the day kinds, the overtime marks and the pay
// summary from the rows it reads and kept the company record (made the
// naive way, every row fetched alone into a buffer and nothing built from
// it; for scale), and against the least raw work of
// the same rows: a plain sqlite3 loop, each statement prepared once, every
// column taken (the window's list, then for each switch the fixed rows'
// item master rows, the employee's pay headers, overtime, attendance and
// payment rows of the year, the company record and the bonus headers of
// the running totals). Before timing, the calls' side is checked to find
// the months the load shows and the master names its rows carry. Bound:
// 1.5 times the raw rows (medians). Run with
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClPaySumProc.h"
#include "ClTblAcr.h"
#include "bench_company.h"
#include "raw_read.h"
#include "common/ClT050Access.h"
#include "common/ClT050Proc.h"

namespace {

constexpr int kT050Employees = 5000, kT050Switches = 50;
constexpr long kT050Year = 2025, kT050First = kT050Year * 100 + 1, kT050Last = kT050Year * 100 + 12;

// The item codes the ledger's fixed rows look up in the item master, in
// its order (its six-digit health breakdowns take 13001's row).
const char* const kT050Codes[] = {
    "11001", "11002", "11003", "11004", "11005", "11006", "11007", "11008", "11009", "11010", "11011", "11012",
    "11013", "11014", "11015", "11016", "11017", "11018", "11019", "11020", "12001", "12015", "12016", "12017",
    "12018", "12019", "12020", "12002", "12003", "12006", "12007", "12008", "12009", "12010", "12011", "12012",
    "12013", "12014", "13001", "13002", "13003", "13004", "13005", "13006", "13007"};
// The rows that show a label of their own in place of the master's name.
bool T050OwnLabel(const char* code) { return std::strncmp(code, "1300", 4) == 0 && code[4] >= '1' && code[4] <= '5'; }

// The free groups as the load reads them: attendance kinds 4 to 6, then
// payment (type 2) and deduction (type 3) classes 1 to 3.
const struct {
  bool attendance;
  long a, b;
} kT050Free[9] = {{true, 4, 0},  {true, 5, 0},  {true, 6, 0},  {false, 1, 2}, {false, 2, 2},
                  {false, 3, 2}, {false, 1, 3}, {false, 2, 3}, {false, 3, 3}};

[[noreturn]] void T050Fail(const char* what) {
  std::fprintf(stderr, "tools_t050: %s\n", what);
  std::exit(1);
}

long T050Check(long r, const char* what) {
  if (r < 0) T050Fail(what);
  return r;
}

struct T050Company {
  BenchCompany c{"wm-bench-t050", BenchSettings(kT050Employees, kT050First, kT050Last, wmgen::kPay)};
  std::vector<long> ids;  // the employees switched to
  bool december = false;  // a second running total read for December
  T050Company() {
    ClT050Proc p;
    T050Check(p.Init(), "the window's processing did not start");
    int count = 0;
    T050Check(p.ReadShainList(0, &count), "ReadShainList");
    if (count < kT050Switches) T050Fail("too few employees");
    for (int i = 0; i < kT050Switches; ++i) ids.push_back(p.GetShainAt(i * count / kT050Switches)->ShainID);
    ClPaySumProc sum;
    T050Check(sum.SetPayYM(kT050First), "SetPayYM");
    december = !sum.SumIncludeYM(kT050Last);
  }
};

T050Company& TheT050Company() {
  static T050Company c;
  return c;
}

// What the calls' side read for one employee.
struct T050Read {
  int months = 0;
  std::vector<std::string> names;  // the master's names of kT050Codes
  size_t rows = 0;
};

// One year load's calls, rows fetched alone.
void T050Calls(ClT050Access& a, ClPaySumAccess& sums, long id, T050Read* out) {
  ClTblAcr* t = ClTblAcr::Instance();
  int rows = 0;
  for (const char* code : kT050Codes) {
    StT050KOUMOKUROW k{};
    T050Check(a.GetKoumokuData(&rows, code), "GetKoumokuData");
    if (rows > 0) a.GetKoumokuDataRow(sizeof k, reinterpret_cast<char*>(&k));
    out->names.push_back(k.ItemName);
    out->rows += static_cast<size_t>(rows);
  }
  for (long ym = kT050First; ym <= kT050Last; ++ym) {
    StPHEDINFO h{};
    h.PayYM = static_cast<int32_t>(ym), h.ShainID = static_cast<int32_t>(id);
    if (T050Check(t->SearchPhedInfo(&h), "SearchPhedInfo") == 0) continue;
    ++out->months;
    StPZANINFO z{};
    z.PayYM = h.PayYM, z.ShainID = h.ShainID;
    T050Check(t->SearchPzanInfo(&z), "SearchPzanInfo");
  }
  auto open = [&](int g, int* n) {
    const auto& f = kT050Free[g];
    return f.attendance ? a.GetFreeKintaiData(n, id, kT050First, kT050Last, f.a)
                        : a.GetFreeShikyuKojoData(n, id, kT050First, kT050Last, f.a, f.b);
  };
  if (out->months > 0) {
    // Counted first, then opened again and fetched, as the load does.
    int counts[9] = {};
    for (int g = 0; g < 9; ++g) T050Check(open(g, &counts[g]), "free rows");
    for (int g = 0; g < 9; ++g) {
      T050Check(open(g, &rows), "free rows");
      char buf[64];
      for (int i = 0; i < rows && i < counts[g]; ++i)
        T050Check(kT050Free[g].attendance ? a.GetFreeKintaiRow(sizeof(StT050FREEKINROW), buf, i)
                                          : a.GetFreeShikyuKojoRow(sizeof(StT050FREESKJROW), buf, i),
                  "free row");
      out->rows += static_cast<size_t>(rows);
    }
  }
  // The paid-leave time (day kind 11) and the substitute days (13, then
  // 14, then 15 while none), and the overtime rows.
  const struct {
    long kind;
    std::vector<long> dayKinds;
  } flags[] = {{6, {11}}, {4, {13, 14, 15}}};
  for (const auto& f : flags)
    for (long dk : f.dayKinds) {
      T050Check(a.GetDayKindFreeData(&rows, id, kT050First, kT050Last, f.kind, dk), "GetDayKindFreeData");
      char buf[sizeof(StT050DAYKINDROW)];
      for (int i = 0; i < rows; ++i) T050Check(a.GetDayKindFreeRow(buf, i), "day kind row");
      out->rows += static_cast<size_t>(rows);
      if (rows > 0) break;
    }
  T050Check(a.GetPzanData(&rows, id, kT050First, kT050Last), "GetPzanData");
  for (int i = 0; i < rows; ++i) {
    StPZANINFO z{};
    T050Check(a.GetPzanRow(reinterpret_cast<char*>(&z), i), "overtime row");
  }
  // The running totals: the company record, the pay and bonus summaries
  // (the pay calendars are kept by the load's summing after its first).
  auto summary = [&](long ym) {
    ClPaySumProc range;
    T050Check(range.SetPayYM(ym), "SetPayYM");  // reads the company record, as the load's does
    long first = 0, last = 0;
    for (long y = ym / 100 - 1; y <= ym / 100 + 1; ++y)
      for (long m = 1; m <= 12; ++m)
        if (range.SumIncludeYM(y * 100 + m)) {
          if (!first) first = y * 100 + m;
          last = y * 100 + m;
        }
    const long base = first % 100 == 12 ? first / 100 + 1 : first / 100;
    StPAYSUMPAY pay[12], bonus[5];
    T050Check(sums.GetPaySummary(id, first, last, pay, 12), "GetPaySummary");
    T050Check(sums.GetBonusSummary(id, base * 100 + 1, base * 100 + 5, bonus, 5), "GetBonusSummary");
  };
  summary(kT050First);
  if (TheT050Company().december) summary(kT050Last);
}

// The calls' side reads what the load shows: its months, and the master's
// name of every code among the load's row names.
void T050Agree() {
  T050Company& co = TheT050Company();
  ClT050Proc p;
  T050Check(p.Init(), "Init");
  int count = 0, months = 0;
  T050Check(p.ReadShainList(0, &count), "ReadShainList");
  ClT050Access a;
  ClPaySumAccess sums;
  for (long id : {co.ids.front(), co.ids.back()}) {
    T050Check(p.ReadLedgerYear(&months, id, kT050Year), "ReadLedgerYear");
    T050Read r;
    T050Calls(a, sums, id, &r);
    if (r.months != months || months == 0) {
      std::fprintf(stderr, "employee %ld: the load %d months, the calls %d\n", id, months, r.months);
      T050Fail("the calls found other months than the load");
    }
    std::vector<std::string> shown;
    for (int row = 0; row < p.GetRowCount(0); ++row)
      if (p.RowKindAt(row) == 1) shown.push_back(p.GetRowName(row));
    size_t at = 0;
    for (size_t i = 0; i < r.names.size(); ++i) {
      if (T050OwnLabel(kT050Codes[i]) || r.names[i].empty()) continue;
      while (at < shown.size() && shown[at].find(r.names[i]) == std::string::npos) ++at;
      if (at == shown.size()) T050Fail("a code the calls read is not among the load's rows");
    }
  }
}

void BM_LedgerYears(benchmark::State& state) {
  T050Company& co = TheT050Company();
  T050Agree();
  for (auto _ : state) {
    ClT050Proc p;
    T050Check(p.Init(), "Init");
    int count = 0, months = 0, total = 0;
    T050Check(p.ReadShainList(0, &count), "ReadShainList");
    for (long id : co.ids) {
      T050Check(p.ReadLedgerYear(&months, id, kT050Year), "ReadLedgerYear");
      total += months;
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["switches"] = kT050Switches;
}

void BM_SameCallsRowsAlone(benchmark::State& state) {
  T050Company& co = TheT050Company();
  T050Agree();
  for (auto _ : state) {
    ClT050Access a;
    ClPaySumAccess sums;
    int rows = 0;
    T050Check(a.GetShainData(&rows, 0), "GetShainData");
    std::vector<StT050SHAINROW> list(static_cast<size_t>(rows));
    if (rows > 0) T050Check(a.GetShainDataRows(sizeof(StT050SHAINROW), reinterpret_cast<char*>(list.data()), rows), "rows");
    size_t read = 0;
    for (long id : co.ids) {
      T050Read r;
      T050Calls(a, sums, id, &r);
      read += r.rows;
    }
    benchmark::DoNotOptimize(read);
  }
  state.counters["switches"] = kT050Switches;
}

// The same rows by plain sqlite3.
void BM_RawRows(benchmark::State& state) {
  T050Company& co = TheT050Company();
  benchrun::RawRead raw(co.c.DbFile());
  sqlite3_stmt* list = raw.Prepare(benchrun::kLedgerListSql);
  sqlite3_stmt* items = raw.Prepare(benchrun::ItemRowsSql(kT050Codes));
  std::vector<sqlite3_stmt*> year;
  for (const char* t : {"PHEDT", "PZANT", "PKINT", "PSKJT"})
    year.push_back(raw.Prepare(benchrun::EmployeePeriodsSql(t, "PayYM", kT050First, kT050Last)));
  sqlite3_stmt* comp = raw.Prepare("SELECT * FROM COMPT");
  sqlite3_stmt* bonus =
      raw.Prepare(benchrun::EmployeePeriodsSql("BHEDT", "ShoriYearCount", kT050Year * 100 + 1, kT050Year * 100 + 5));
  for (auto _ : state) {
    long rows = raw.Rows(list);
    for (long id : co.ids) {
      rows += raw.Rows(items);
      for (sqlite3_stmt* st : year) rows += raw.Rows(st, {id});
      rows += raw.Rows(comp) + raw.Rows(bonus, {id});
    }
    benchmark::DoNotOptimize(rows);
  }
  benchmark::DoNotOptimize(raw.taken);
  state.counters["switches"] = kT050Switches;
}

BENCHMARK(BM_RawRows)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SameCallsRowsAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LedgerYears)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
