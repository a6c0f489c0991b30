// The employee list's grouped pages (J081, by department) for 2,000
// employees in 40 departments: the last page against the first page in the
// same run. Pages in order continue where the previous one stopped; a page
// asked for alone replays the groups before it. Aim: the last page at most
// twice the first. The company is made once by the generator under
// $TMPDIR/wm-bench-j080.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../personnel/j080/ClJ080Proc.h"
#include "bench_company.h"

namespace {
constexpr int kEmployees = 2000;

// The masters and employees alone.
wmgen::Settings TheSettings() { return BenchSettings(kEmployees, 202501, 202512, 0, 40); }

struct Company {
  BenchCompany company{"wm-bench-j080", TheSettings()};
  ClJ080Proc proc;
  StJ080PRNINFO prn{};
  std::vector<int32_t> index, flags;
  long count = 0;
  Company() {
    proc.Create(nullptr);
    StJ080COND c{};
    proc.ReadShainList(0, 1, &c, &count);
    if (count != kEmployees) {
      std::fprintf(stderr, "%ld employees listed\n", count);
      std::exit(1);
    }
    index.resize(count);
    for (long i = 0; i < count; ++i) index[i] = static_cast<int32_t>(i);
    flags.assign(19, 1);
    prn.Index = index.data(), prn.Selected = prn.RowCount = static_cast<int32_t>(count);
    prn.Flags = flags.data(), prn.Columns = prn.Columns2 = 19;
  }
  long Pages() {
    long pages = 0;
    proc.SetMaxPage(1, count, &prn, &pages);
    return pages;
  }
};

Company& TheCompany() {
  static Company c;
  return c;
}

void BM_FirstPage(benchmark::State& state) {
  Company& c = TheCompany();
  for (auto _ : state) {
    state.PauseTiming();
    const long pages = c.Pages();
    state.ResumeTiming();
    ClJ080Proc::Page pg;
    if (c.proc.MakePage(1, c.count, &c.prn, pages, 1, &pg) != 0) state.SkipWithError("page failed");
    benchmark::DoNotOptimize(pg);
  }
}

void BM_LastPageInOrder(benchmark::State& state) {
  Company& c = TheCompany();
  for (auto _ : state) {
    state.PauseTiming();
    const long pages = c.Pages();
    ClJ080Proc::Page pg;
    for (long p = 1; p < pages; ++p) c.proc.MakePage(p, c.count, &c.prn, pages, 1, &pg);
    state.ResumeTiming();
    if (c.proc.MakePage(pages, c.count, &c.prn, pages, 1, &pg) != 0) state.SkipWithError("page failed");
    benchmark::DoNotOptimize(pg);
  }
}

void BM_LastPageAlone(benchmark::State& state) {
  Company& c = TheCompany();
  for (auto _ : state) {
    state.PauseTiming();
    const long pages = c.Pages();
    state.ResumeTiming();
    ClJ080Proc::Page pg;
    if (c.proc.MakePage(pages, c.count, &c.prn, pages, 1, &pg) != 0) state.SkipWithError("page failed");
    benchmark::DoNotOptimize(pg);
  }
}

BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// A set count: each iteration builds the 65 pages before the last untimed
// (about 0.1 s), and the library would run as many as half a second of
// last pages takes (about 1,200 a repetition).
BENCHMARK(BM_LastPageInOrder)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LastPageAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
