// 10,000 "exec" procedure calls of 50 arguments each inside one
// transaction, against the same inserts through one prepared statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

std::string Root() { return (fs::temp_directory_path() / "wm-bench-exec").string(); }

// Column k: 0-19 int, 20-29 text, 30-39 date-time, 40-49 money.
std::string Literal(int row, int k) {
  if (k < 20) return std::to_string(row * 50 + k);
  if (k < 30) return "'社員 O''Neil " + std::to_string(row) + "'";
  if (k < 40) return "'2024-04-01 12:00:00'";
  return std::to_string(int64_t(row) * 1000 + k);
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
  wpdb::RegisterProcedure(p);
  return c;
}

void BM_ExecCalls(benchmark::State& state) {
  IZAMDatabasePtr c = Setup();
  std::vector<std::string> calls;
  for (int r = 0; r < kCalls; ++r) {
    std::string t = "exec bench_put ";
    for (int k = 0; k < kArgs; ++k) t += (k ? "," : "") + Literal(r, k);
    calls.push_back(t);
  }
  for (auto _ : state) {
    c->BeginTrans();
    for (const std::string& t : calls) c->Execute(t.c_str());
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
  for (int r = 0; r < kCalls; ++r) texts.push_back("社員 O'Neil " + std::to_string(r));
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

BENCHMARK(BM_ExecCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPrepared)->Unit(benchmark::kMillisecond);
