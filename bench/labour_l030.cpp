// The separation certificate's wage tables on a generated company of 2,000
// employees paid monthly through 2024 and 2025 (made once by the generator
// under $TMPDIR/wm-bench-l030): the screen's search of the year's leavers,
// then 1,000 wage tables (the leavers one after the other, again from the
// first when all are done), against raw sqlite3 reads of the same rows:
// the leavers, and for each table the pay rows of its two years with the
// wage, days and hours. Aim: Tables / Raw at most 3 (medians).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "L030Records.h"
#include "bench_company.h"
#include "l030/ClL030Proc.h"
#include "wlib/convymd.h"

namespace {

constexpr int kL030Tables = 1000;

BenchCompany& Company() {
  static BenchCompany c("wm-bench-l030", BenchSettings(2000, 202401, 202512, wmgen::kPay, 40));
  return c;
}

void Tables(benchmark::State& state) {
  Company();
  CConvYmd ymd;
  for (auto _ : state) {
    ClL030Proc p(&ymd, 1);
    StL030JOKENINFO c{0, 20250101, 20260131, 0};
    long n = 0;
    if (p.Init() < 0 || p.Search(&c, &n) < 0 || n <= 0) {
      state.SkipWithError("the search failed");
      return;
    }
    long lines = 0, sum = 0;
    for (int k = 0; k < kL030Tables; ++k) {
      StL030SYAINDISPINFO d{};
      if (p.GetSyainInfo(&d, k % n) < 0 || p.CalcPeriods(std::atol(d.Code), &lines) != 0) {
        state.SkipWithError("a wage table failed");
        return;
      }
      sum += lines;
    }
    state.counters["leavers"] = static_cast<double>(n);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(Tables)->Unit(benchmark::kMillisecond)->Repetitions(10);

void Raw(benchmark::State& state) {
  Company();
  sqlite3* db = nullptr;
  const std::string file = Company().DbFile();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("no company file");
    return;
  }
  const char* leavers =
      "SELECT SHEDT_ShainID, SHEDT_KoyoShikakuLostYMD, SHEDT_TaishokuYMD, SHEDT_BasepayType, SHEDT_Name,"
      " SHEDT_KoyoShikakuGetYMD FROM SHEDT WHERE SHEDT_KoyoShikakuLostYMD >= '2025-01-01' AND"
      " SHEDT_KoyoShikakuLostYMD <= '2026-01-31' ORDER BY SHEDT_ShainID";
  const char* pay =
      "SELECT PHEDT_ShainId, PHEDT_PayYM, PHEDT_PayStartYMD, PHEDT_PayEndYMD, PHEDT_RoudouhokenTaishouTotal,"
      " PHEDT_WorkdayCount, PHEDT_PaidHolidayCount, PHEDT_SpecialHolidayCount, PHEDT_WorkHolidayCount,"
      " PHEDT_WorkLegalHolidayCount, PHEDT_WorkTime FROM PHEDT WHERE PHEDT_ShainId = ?1 AND PHEDT_PayStartYMD >= ?2"
      " AND PHEDT_PayStartYMD <= ?3 ORDER BY PHEDT_ShainId, PHEDT_PayYM DESC";
  for (auto _ : state) {
    std::vector<std::pair<long, std::string>> ids;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, leavers, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* left = sqlite3_column_text(st, 2);
      ids.emplace_back(sqlite3_column_int(st, 0), left ? reinterpret_cast<const char*>(left) : "2025-12-31");
    }
    sqlite3_finalize(st);
    if (ids.empty()) {
      state.SkipWithError("no leavers");
      return;
    }
    double sum = 0;
    for (int k = 0; k < kL030Tables; ++k) {
      const auto& [id, left] = ids[static_cast<size_t>(k) % ids.size()];
      const std::string to = left.substr(0, 10);
      const std::string from = std::to_string(std::stoi(to.substr(0, 4)) - 2) + to.substr(4);
      sqlite3_prepare_v2(db, pay, -1, &st, nullptr);
      sqlite3_bind_int64(st, 1, id);
      sqlite3_bind_text(st, 2, from.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 3, (to + " 23:59:59").c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 11; ++i) sum += sqlite3_column_double(st, i);
      sqlite3_finalize(st);
    }
    state.counters["leavers"] = static_cast<double>(ids.size());
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_close(db);
}
BENCHMARK(Raw)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace
