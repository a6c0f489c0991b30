// The labour-insurance premium summary's tally for 5,000 employees over
// twelve pay months and two bonus rounds (about 70,000 headers, made once
// by the generator under $TMPDIR/wm-bench-l020): the screen's ReadBaseSum
// (the tally procedure with its classification, every row cached) and
// CalcPremium over every row, against a raw sqlite3 read of the same five
// columns of the same headers. Aim: tally / raw at most 3 (medians).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "L020Records.h"
#include "bench_company.h"
#include "l020/ClL020Proc.h"

namespace {

BenchCompany& Company() {
  static BenchCompany c("wm-bench-l020", BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus, 200));
  return c;
}

StL020JOKENINFO Cond() {
  StL020JOKENINFO c{};
  c.StartYear = 2025, c.StartMonth = 1, c.EndYear = 2025, c.EndMonth = 12;
  c.KakuteiRosaiRate = 3000, c.KakuteiKoyoRate = 14500, c.IppanRate = 20;
  c.GaisanRosaiRate = 3000, c.GaisanKoyoRate = 14500;
  return c;
}

void Tally(benchmark::State& state) {
  Company();
  const StL020JOKENINFO c = Cond();
  for (auto _ : state) {
    ClL020Proc p;
    int equal = 0;
    if (p.ReadBaseSum(&c) < 0 || p.CalcPremium(0, &equal, &c, 0) < 0) {
      state.SkipWithError("the tally failed");
      return;
    }
    state.counters["rows"] = static_cast<double>(p.GetCount());
    benchmark::DoNotOptimize(p.Line(1).Premium);
  }
}
BENCHMARK(Tally)->Unit(benchmark::kMillisecond)->Repetitions(10);

void Raw(benchmark::State& state) {
  Company();
  sqlite3* db = nullptr;
  const std::string file = Company().DbFile();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("no company file");
    return;
  }
  const char* sql =
      "SELECT h.PHEDT_ShainID, h.PHEDT_KoyoType, s.SHEDT_RosaiType, h.PHEDT_RoudouhokenTaishouTotal, "
      "h.PHEDT_KoyoKinShain FROM PHEDT h LEFT JOIN SHEDT s ON s.SHEDT_ShainID = h.PHEDT_ShainID "
      "WHERE h.PHEDT_PayEndYMD >= '2025-01-01' AND h.PHEDT_PayEndYMD < '2026-01-01' UNION ALL "
      "SELECT BHEDT_ShainID, BHEDT_KoyoType, BHEDT_ShahoShokiboCompany, BHEDT_RoudouhokenTaishouTotal, "
      "BHEDT_KoyoKinShain FROM BHEDT WHERE BHEDT_ShoriYearCount BETWEEN 202501 AND 202502";
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    long rows = 0;
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++rows;
      sum += sqlite3_column_int(st, 0) + sqlite3_column_int(st, 1) + sqlite3_column_int(st, 2) +
             sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4);
    }
    sqlite3_finalize(st);
    state.counters["rows"] = static_cast<double>(rows);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_close(db);
}
BENCHMARK(Raw)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace
