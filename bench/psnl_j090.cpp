// The employee analysis tables' grouped print pages (J098, overtime pay by
// department and year) for 2,000 employees in 40 departments: the last
// page against the first page in the same run. Pages in order continue
// from the rows and totals the previous page left. Aim: the last page at
// most twice the first. The company (pay of 22 months) is made once by the
// generator under $TMPDIR/wm-bench-j090.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../personnel/j090/ClJ090Proc.h"
#include "bench_company.h"

namespace {
constexpr int kEmployees = 2000;

// Pay from the first month the rate tables hold to the end of 2025.
wmgen::Settings TheSettings() { return BenchSettings(kEmployees, 202403, 202512, wmgen::kPay, 40); }

struct J090Bench {
  BenchCompany company{"wm-bench-j090", TheSettings()};
  ClJ090Proc proc;
  StJ090COND cond{};
  long n = 0;
  std::vector<StJ090PRNSHAIN> list;
  std::vector<uint8_t> flags;
  StJ090PRNSEL sel;
  std::vector<std::string> titleText;
  std::vector<char*> titles;
  std::string texts[5] = {"部門別年別残業代推移表", "給与・賞与情報", "2024年～2025年", "全社", "指定なし"};
  J090Bench() {
    proc.Init();
    cond.order = 1, cond.info = 2, cond.source = 1, cond.periodFrom = 202401, cond.periodTo = 202512;
    long count = 0;
    if (long r = proc.ReadData(cond, &count); r < 0 || count != kEmployees) {
      std::fprintf(stderr, "read %ld employees (%ld)\n", count, r);
      std::exit(1);
    }
    proc.Sum(cond);
    proc.MakeColumnTitle(cond, 1, &n);
    proc.MakeGrandTotal(n);
    proc.MakeBumonTotal(n);
    list.resize(kEmployees);
    proc.GetShainList(list.data(), 0, kEmployees);
    flags.assign(kEmployees, 1);
    sel.count = sel.selected = kEmployees, sel.list = list.data(), sel.flags = flags.data();
    sel.rows = static_cast<int32_t>(proc.GetRowCount(1));
    proc.MakeBumonSelTotal(&sel, n);
    titleText.assign(4, "");
    for (long i = 0; i < n; ++i) titleText.push_back(proc.GetColumnTitleLong(i));
    for (std::string& t : titleText) titles.push_back(t.data());
  }
  long Pages() { return proc.CalcMaxPage(cond, proc.GetSelRowCount(&sel, 1)); }
  void Page(long p) { proc.SetPrnFormData(p, &sel, "bench", 1, n, cond, titles.data(), texts, 0); }
};

J090Bench& TheJ090Bench() {
  static J090Bench b;
  return b;
}

void BM_J090FirstPage(benchmark::State& state) {
  J090Bench& b = TheJ090Bench();
  for (auto _ : state) b.Page(1);
}

void BM_J090LastPageInOrder(benchmark::State& state) {
  J090Bench& b = TheJ090Bench();
  const long pages = b.Pages();
  if (pages < 20) state.SkipWithError("too few pages");
  for (auto _ : state) {
    state.PauseTiming();
    for (long p = 1; p < pages; ++p) b.Page(p);
    state.ResumeTiming();
    b.Page(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
}

BENCHMARK(BM_J090FirstPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_J090LastPageInOrder)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
