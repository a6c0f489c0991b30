// The wage-base tally of 5,000 employees over the twelve pay months of
// 2025 and its two bonus rounds (made once by the generator under
// $TMPDIR/wm-bench-l010, in 40 departments on three levels): the screen's
// Tally for the whole company, and the five first-level departments one
// after the other (their lists hold the 40 departments, one pass each),
// against a raw sqlite3 read of the same columns of the same pay and bonus
// headers, for the whole company and department by department. Aims:
// Whole / Raw and Departments / RawDepartments at most 3 (medians).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "L010Records.h"
#include "bench_company.h"
#include "l010/ClL010Proc.h"

namespace {

BenchCompany& Company() {
  static BenchCompany c("wm-bench-l010", BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus, 40));
  return c;
}

StL010JOKENINFO Cond(int32_t dept) {
  StL010JOKENINFO c{};
  c.BumonID = dept;
  c.StartYM = 202501, c.EndYM = 202512;
  return c;
}

void Run(benchmark::State& state, std::initializer_list<int32_t> depts) {
  Company();
  for (auto _ : state) {
    double wages = 0;
    for (int32_t d : depts) {
      ClL010Proc p;
      long rows = 0;
      const StL010JOKENINFO c = Cond(d);
      if (p.Init() < 0 || p.Tally(&c, &rows, 1) != 0) {
        state.SkipWithError("the tally failed");
        return;
      }
      wages += static_cast<double>(p.GetRows().Rows[kL010TotalRow].Amount[kL010KoyoTotal].int64);
    }
    benchmark::DoNotOptimize(wages);
  }
}

void Whole(benchmark::State& state) { Run(state, {0}); }
BENCHMARK(Whole)->Unit(benchmark::kMillisecond)->Repetitions(10);

void Departments(benchmark::State& state) { Run(state, {100, 200, 300, 400, 500}); }
BENCHMARK(Departments)->Unit(benchmark::kMillisecond)->Repetitions(10);

// The same columns of the same headers read raw, for the whole company
// (dept false) or one department after the other (every department, as
// the department tallies pass through them).
void RawRead(benchmark::State& state, bool dept) {
  Company();
  sqlite3* db = nullptr;
  const std::string file = Company().DbFile();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("no company file");
    return;
  }
  std::vector<long> depts = {0};
  if (dept) {
    depts.clear();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT BUMNT_DeptCode FROM BUMNT ORDER BY 1", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) depts.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
  }
  const std::string where = dept ? " AND COALESCE(h.PHEDT_BumonID, s.SHEDT_BumonID) = ?1" : "";
  const std::string bonusWhere = dept ? " AND BHEDT_BumonID = ?1" : "";
  const std::string sql =
      "SELECT h.PHEDT_PayYM, h.PHEDT_ShainID, h.PHEDT_BumonID, h.PHEDT_ShainType, s.SHEDT_RosaiType, "
      "h.PHEDT_RoudouhokenTaishouTotal, h.PHEDT_KoyoType FROM PHEDT h LEFT JOIN SHEDT s ON s.SHEDT_ShainID = "
      "h.PHEDT_ShainID WHERE h.PHEDT_PayEndYMD >= '2025-01-01' AND h.PHEDT_PayEndYMD < '2026-01-01'" + where +
      " UNION ALL SELECT BHEDT_ShoriYearCount, BHEDT_ShainID, BHEDT_BumonID, BHEDT_ShainType, BHEDT_ShahoShokiboCompany, "
      "BHEDT_RoudouhokenTaishouTotal, BHEDT_KoyoType FROM BHEDT WHERE BHEDT_ShoriYearCount BETWEEN 202501 AND 202502" +
      bonusWhere;
  for (auto _ : state) {
    double sum = 0;
    long rows = 0;
    for (long d : depts) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
      if (dept) sqlite3_bind_int64(st, 1, d);
      while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < 7; ++i) sum += sqlite3_column_double(st, i);
      }
      sqlite3_finalize(st);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["passes"] = static_cast<double>(depts.size());
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_close(db);
}
void Raw(benchmark::State& state) { RawRead(state, false); }
BENCHMARK(Raw)->Unit(benchmark::kMillisecond)->Repetitions(10);

void RawDepartments(benchmark::State& state) { RawRead(state, true); }
BENCHMARK(RawDepartments)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace
