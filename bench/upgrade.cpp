// The upgrade on opening of an earlier build's company of 5,000 employees
// with a year of pay and two bonus rounds (about 45 MB: its version row of
// 20.01.00, the old name of a column, no key indexes), backup included,
// against what any upgrade must at least do with raw sqlite3: copy the
// file, make a fresh schema and copy every table's rows into it (INSERT
// ... SELECT). Run with --benchmark_enable_random_interleaving=true and
// compare the medians: the bound is twice the raw copy for the earlier
// build (200100), five times for a company of 15.00.00 (150000), whose
// bands from 16.00.00 on rewrite its year-end and employee rows. The company is
// made once by the generator under $TMPDIR/wm-bench-upgrade; each run
// turns it back into the earlier build first, outside the timing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ClDataUpgrader.h"
#include "ClInitiator.h"
#include "DataUpgrade.h"
#include "TblSchema.h"
#include "bench_company.h"

namespace fs = std::filesystem;

namespace {

wmgen::Settings UpgradeBenchSettings() {
  return BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus);
}

BenchCompany& UpgradeBenchCompany() {
  static BenchCompany* c = [] {
    core::SetDataUpgrader(&ClDataUpgrader::OnOpen);
    return new BenchCompany("wm-bench-upgrade", UpgradeBenchSettings());
  }();
  return *c;
}

void UpgradeBenchExec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "");
    sqlite3_free(err);
    std::exit(1);
  }
}

std::vector<std::string> UpgradeBenchTexts(sqlite3* db, const char* sql) {
  std::vector<std::string> out;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return out;
}

// The closed company turned into the earlier build again.
void UpgradeBenchMakeEarlier(BenchCompany& c, int version) {
  ClInitiator::Instance()->ChangeCompany(-1);
  fs::remove_all(c.root + "/drives/c/upgrade");
  sqlite3* db = nullptr;
  sqlite3_open(c.DbFile().c_str(), &db);
  UpgradeBenchExec(db, "DELETE FROM SDBKT");
  UpgradeBenchExec(db, "INSERT INTO SDBKT (SDBKT_Text1, SDBKT_SchemaVersion) VALUES('', " + std::to_string(version) + ")");
  UpgradeBenchExec(db, "ALTER TABLE SDETT RENAME COLUMN SDETT_Item TO SDETT_Value2");
  for (const CString& s : dacr::SchemaStatements(dacr::kCompanyDb)) {
    const std::string sql = s.GetString();
    if (sql.rfind("CREATE UNIQUE INDEX ", 0) == 0)
      UpgradeBenchExec(db, "DROP INDEX IF EXISTS " + sql.substr(20, sql.find(' ', 20) - 20));
  }
  sqlite3_close(db);
}

// state.range(0): the version the company is stamped with.
void BM_UpgradeOnOpening(benchmark::State& state) {
  BenchCompany& c = UpgradeBenchCompany();
  for (auto _ : state) {
    state.PauseTiming();
    UpgradeBenchMakeEarlier(c, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    if (long r = ClInitiator::Instance()->ChangeCompany(1); r != 0) {
      state.SkipWithError(("the open failed: " + std::to_string(r)).c_str());
      break;
    }
  }
}

void BM_RawCopyIntoFreshSchema(benchmark::State& state) {
  BenchCompany& c = UpgradeBenchCompany();
  const std::string dir = c.root + "/drives/c/bench";
  fs::create_directories(dir);
  const std::string copy = dir + "/copy.db", fresh = dir + "/fresh.db";
  for (auto _ : state) {
    state.PauseTiming();
    ClInitiator::Instance()->ChangeCompany(-1);
    fs::remove(copy);
    fs::remove(fresh);
    state.ResumeTiming();
    fs::copy_file(c.DbFile(), copy);
    sqlite3* src = nullptr;
    sqlite3_open(copy.c_str(), &src);
    const std::vector<std::string> schema =
        UpgradeBenchTexts(src, "SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL AND type = 'table'");
    const std::vector<std::string> indexes =
        UpgradeBenchTexts(src, "SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL AND type = 'index'");
    const std::vector<std::string> tables = UpgradeBenchTexts(src, "SELECT name FROM sqlite_schema WHERE type = 'table'");
    sqlite3_close(src);
    sqlite3* db = nullptr;
    sqlite3_open(fresh.c_str(), &db);
    UpgradeBenchExec(db, "ATTACH '" + copy + "' AS src");
    UpgradeBenchExec(db, "BEGIN");
    for (const std::string& s : schema) UpgradeBenchExec(db, s);
    for (const std::string& t : tables) UpgradeBenchExec(db, "INSERT INTO main." + t + " SELECT * FROM src." + t);
    for (const std::string& s : indexes) UpgradeBenchExec(db, s);
    UpgradeBenchExec(db, "COMMIT");
    sqlite3_close(db);
  }
  // The user's company is chosen again: the next run starts on it.
  ClInitiator::Instance()->ChangeCompany(1);
}

}  // namespace

BENCHMARK(BM_UpgradeOnOpening)->Arg(200100)->Arg(150000)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
BENCHMARK(BM_RawCopyIntoFreshSchema)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
