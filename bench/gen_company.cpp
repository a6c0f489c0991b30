// The company generator making a company of 5,000 employees with a year of
// pay and two bonus rounds (wmgen::MakeCompany: the calculations and the
// rows through the component's write cursor, one transaction per table)
// against the same rows inserted raw, one prepared sqlite3 statement and
// one transaction per table, in the same run. Both sides start on the
// tables emptied. Aim: at most twice the raw inserts. The company is made
// once under $TMPDIR/wm-bench-gen; the raw side writes a copy of it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_company.h"

namespace {

wmgen::Settings TheSettings() { return BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus); }

// The tables the generator fills with these settings (the items and choice
// lists it only adds to the company's own, once, are left out).
const char* const kTables[] = {"COMPT", "BUMNT", "PCNTT", "PCLDT", "NOWDT", "NCNTT", "SHEDT", "KFUYT", "AREAT",
                               "PHEDT", "PZANT", "PSKJT", "PBNKT", "BCLDT", "BCNTT", "BHEDT", "BSKJT", "BBNKT"};

// One table's generated rows as the engine holds them.
struct TableRows {
  std::string table, insert;
  int columns = 0;
  std::vector<sqlite3_value*> values;  // rows after each other
  size_t Rows() const { return columns ? values.size() / size_t(columns) : 0; }
};

void Check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
  }
}

struct Bench {
  BenchCompany company{"wm-bench-gen", TheSettings()};
  sqlite3* raw = nullptr;  // the copy the raw side writes
  std::vector<TableRows> tables;
  int64_t rows = 0;

  Bench() {
    // The rows these settings make, whatever an interrupted run left.
    std::string error;
    if (wmgen::MakeCompany(company.db, TheSettings(), nullptr, &error) != 0) {
      std::fprintf(stderr, "the generator failed: %s\n", error.c_str());
      std::exit(1);
    }
    // The copy: the company's own schema and indexes, in the engine's
    // modes as the component opens a database.
    const std::string copy = company.root + "/raw-copy.db";
    std::remove(copy.c_str());
    sqlite3* src = nullptr;
    Check(sqlite3_open_v2(company.DbFile().c_str(), &src, SQLITE_OPEN_READONLY, nullptr), src, "open the company");
    Check(sqlite3_open(copy.c_str(), &raw), raw, "open the copy");
    sqlite3_backup* b = sqlite3_backup_init(raw, "main", src, "main");
    sqlite3_backup_step(b, -1);
    Check(sqlite3_backup_finish(b), raw, "copy the company");
    Check(sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", nullptr,
                       nullptr, nullptr),
          raw, "modes");
    for (const char* t : kTables) {
      TableRows r;
      r.table = t;
      sqlite3_stmt* st = nullptr;
      Check(sqlite3_prepare_v2(src, ("SELECT * FROM " + r.table).c_str(), -1, &st, nullptr), src, t);
      r.columns = sqlite3_column_count(st);
      std::string cols, marks;
      for (int i = 0; i < r.columns; ++i) {
        cols += std::string(i ? ", " : "") + "\"" + sqlite3_column_name(st, i) + "\"";
        marks += i ? ", ?" : "?";
      }
      r.insert = "INSERT INTO " + r.table + " (" + cols + ") VALUES (" + marks + ")";
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < r.columns; ++i) r.values.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
      sqlite3_finalize(st);
      rows += int64_t(r.Rows());
      tables.push_back(std::move(r));
    }
    sqlite3_close(src);
  }

  void EmptyRaw() {
    for (const TableRows& t : tables) Check(sqlite3_exec(raw, ("DELETE FROM " + t.table).c_str(), nullptr, nullptr, nullptr), raw, "empty");
  }
  void EmptyCompany() {
    for (const TableRows& t : tables) company.db->Execute(("DELETE FROM " + t.table).c_str());
  }

  void InsertRaw() {
    for (const TableRows& t : tables) {
      Check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw, "begin");
      sqlite3_stmt* st = nullptr;
      Check(sqlite3_prepare_v2(raw, t.insert.c_str(), -1, &st, nullptr), raw, t.insert.c_str());
      for (size_t r = 0; r < t.Rows(); ++r) {
        sqlite3_value* const* row = t.values.data() + r * size_t(t.columns);
        for (int i = 0; i < t.columns; ++i) sqlite3_bind_value(st, i + 1, row[i]);
        Check(sqlite3_step(st), raw, t.table.c_str());
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
      Check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw, "commit");
    }
  }
};

Bench& TheBench() {
  static Bench b;
  return b;
}

void BM_Generator(benchmark::State& state) {
  Bench& b = TheBench();
  wmgen::Made made;
  for (auto _ : state) {
    state.PauseTiming();
    b.EmptyCompany();
    state.ResumeTiming();
    std::string error;
    if (wmgen::MakeCompany(b.company.db, TheSettings(), &made, &error) != 0) state.SkipWithError(error.c_str());
  }
  state.counters["rows"] = double(b.rows);
  state.counters["pay_headers"] = made.payHeaders;
}

void BM_RawInserts(benchmark::State& state) {
  Bench& b = TheBench();
  for (auto _ : state) {
    state.PauseTiming();
    b.EmptyRaw();
    state.ResumeTiming();
    b.InsertRaw();
  }
  state.counters["rows"] = double(b.rows);
}

}  // namespace

BENCHMARK(BM_Generator)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);
