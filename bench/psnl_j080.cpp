// The employee list's grouped pages (J081, by department) for 2,000
// employees in 40 departments: the last page against the first page in the
// same run. Pages in order continue where the previous one stopped; a page
// asked for alone replays the groups before it. Aim: the last page at most
// twice the first. The company is made once from the model files under
// $TMPDIR/wm-bench-j080.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "../personnel/j080/ClJ080Proc.h"
#include "psnl_company.h"

namespace {
constexpr int kEmployees = 2000;

struct Company {
  PsnlBenchCompany company{"wm-bench-j080"};
  ClJ080Proc proc;
  StJ080PRNINFO prn{};
  std::vector<int32_t> index, flags;
  long count = 0;
  Company() {
    IZAMDatabase* db = company.db;
    db->BeginTrans(0);
    for (int d = 1; d <= 40; ++d) {
      char sql[256];
      std::snprintf(sql, sizeof sql,
                    "INSERT INTO BUMNT (BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode, "
                    "BUMNT_DeptName) VALUES (%d, %d, 0, %d, 'dept %d')",
                    1 + d / 10, d, d, d);
      db->Execute(sql);
    }
    db->Execute(
        "INSERT INTO SHEDT (SHEDT_ShainID, SHEDT_BumonID, SHEDT_Name, SHEDT_NameKana, SHEDT_Sex, SHEDT_WorkGroupID, "
        "SHEDT_ShainType, SHEDT_NyushaYMD, SHEDT_BirthYMD) SELECT n, 1 + n % 40, 'name ' || n, 'kana', 1 + n % 2, 1, "
        "1, '2010-04-01 00:00:00', '1980-01-01 00:00:00' FROM (WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + "
        "1 FROM c WHERE n < 2000) SELECT n FROM c)");
    db->CommitTrans();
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
BENCHMARK(BM_LastPageInOrder)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LastPageAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
