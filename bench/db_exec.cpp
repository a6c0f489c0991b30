// 10,000 "exec" procedure calls of 50 arguments each inside one
// transaction, each statement text built in the loop as a caller builds it,
// against the same inserts through one prepared statement. Run with
// --benchmark_repetitions=10 (the default here) and compare the medians.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db/procs.h"
#include "db/zamdb.h"

namespace fs = std::filesystem;

namespace {
constexpr int kCalls = 10000;
constexpr int kArgs = 50;

// Each iteration's rollback frees the engine's page cache; whether the
// allocator then hands the top of the heap back to the system (and takes
// page faults to grow it again) depends only on where the last block fell,
// which differed between the two sides. The heap is kept on both, so that
// the ratio measures the statements.
[[maybe_unused]] const int kKeepHeap = mallopt(M_TRIM_THRESHOLD, 256 << 20);

std::string Root() { return (fs::temp_directory_path() / "wm-bench-exec").string(); }

// Column k: 0-19 int, 20-29 text, 30-39 date-time, 40-49 money; appended
// to the statement as its literal.
void Literal(std::string* t, int row, int k) {
  char buf[24];
  if (k < 20 || k >= 40) {
    int64_t v = k < 20 ? int64_t(row) * 50 + k : int64_t(row) * 1000 + k;
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    t->append(buf, size_t(r.ptr - buf));
  } else if (k < 30) {
    *t += "'社員 O''Neil ";  // CP932, the execution character set, as every caller sends it
    auto r = std::to_chars(buf, buf + sizeof buf, row);
    t->append(buf, size_t(r.ptr - buf));
    *t += '\'';
  } else {
    *t += "'2024-04-01 12:00:00'";
  }
}

IZAMDatabasePtr Setup() {
  fs::remove_all(Root());
  fs::create_directories(Root() + "/drives/c/b");
  setenv("WAGEMONT_HOME", Root().c_str(), 1);
  std::ofstream(Root() + "/drives/c/b/EXEC.mdf").flush();
  IZAMDatabasePtr c;
  c.CreateInstance(CLSID_ZAMDatabase);
  c->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
  c->Execute("CREATE DATABASE EXEC ON (FILENAME = N'C:\\b\\EXEC.mdf') ,(FILENAME = N'C:\\b\\EXEC.ldf') FOR ATTACH");
  c->Execute("USE EXEC");
  std::string ddl = "CREATE TABLE E (", body = "INSERT INTO E VALUES(";
  wpdb::Procedure p;
  p.name = "bench_put";
  for (int k = 0; k < kArgs; ++k) {
    const char* ty = k < 20 ? "INT" : k < 30 ? "VARCHAR(40)" : k < 40 ? "DATETIME" : "MONEY";
    ddl += (k ? ", c" : "c") + std::to_string(k) + " " + ty;
    body += (k ? ", @a" : "@a") + std::to_string(k);
    p.params.push_back("a" + std::to_string(k));
  }
  c->Execute((ddl + ")").c_str());
  p.sql = body + ")";
  for (int k = 30; k < 40; ++k) p.dates.push_back("a" + std::to_string(k));
  wpdb::RegisterProcedure(p);
  return c;
}

// Row r's call, into t's storage.
void BuildCall(std::string* t, int r) {
  t->assign("exec bench_put ");
  for (int k = 0; k < kArgs; ++k) {
    if (k) *t += ',';
    Literal(t, r, k);
  }
}

// The engine holds text as UTF-8 (a u8 literal: the others are CP932).
std::string RawText(int r) { return reinterpret_cast<const char*>(u8"社員 O'Neil ") + std::to_string(r); }

// Both sides must store the same row: one call, read back raw.
bool SameRowAsRaw(IZAMDatabasePtr& c) {
  std::string t;
  BuildCall(&t, 7);
  c->Execute(t.c_str());
  sqlite3* db = nullptr;
  sqlite3_open((Root() + "/drives/c/b/EXEC.mdf").c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT c0, c20, c35, c45 FROM E", -1, &st, nullptr);
  bool same = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) == 7 * 50 &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == RawText(7) &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))) == "2024-04-01 12:00:00" &&
              sqlite3_column_int64(st, 3) == 7 * 1000 + 45 && sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  sqlite3_close(db);
  c->Execute("DELETE FROM E");
  return same;
}

void BM_ExecCalls(benchmark::State& state) {
  IZAMDatabasePtr c = Setup();
  if (!SameRowAsRaw(c)) return state.SkipWithError("the component stores another row than the raw insert");
  std::string t;
  for (auto _ : state) {
    c->BeginTrans();
    for (int r = 0; r < kCalls; ++r) {
      BuildCall(&t, r);
      c->Execute(t.c_str());
    }
    c->RollbackTrans();
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_RawPrepared(benchmark::State& state) {
  IZAMDatabasePtr keep = Setup();
  sqlite3* db = nullptr;
  sqlite3_open((Root() + "/drives/c/b/EXEC.mdf").c_str(), &db);
  std::string sql = "INSERT INTO E VALUES(";
  for (int k = 0; k < kArgs; ++k) sql += k ? ",?" : "?";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &st, nullptr);
  std::vector<std::string> texts;
  for (int r = 0; r < kCalls; ++r) texts.push_back(RawText(r));
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int r = 0; r < kCalls; ++r) {
      for (int k = 0; k < kArgs; ++k) {
        if (k < 20) sqlite3_bind_int(st, k + 1, r * 50 + k);
        else if (k < 30) sqlite3_bind_text(st, k + 1, texts[size_t(r)].c_str(), -1, SQLITE_STATIC);
        else if (k < 40) sqlite3_bind_text(st, k + 1, "2024-04-01 12:00:00", -1, SQLITE_STATIC);
        else sqlite3_bind_int64(st, k + 1, int64_t(r) * 1000 + k);
      }
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kCalls);
}
}  // namespace

BENCHMARK(BM_ExecCalls)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawPrepared)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
