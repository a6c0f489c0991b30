// The two database benchmarks on the PostgreSQL engine, each against raw
// libpq doing the same work in the same run: "exec" procedure calls of 50
// arguments inside one transaction against one prepared insert, and a
// fetch of 5,000 rows of 50 columns into the bound buffer against reading
// the same rows and columns from libpq; and a differential backup with 1 %
// of those rows changed against the full backup. Needs the test server:
//   d=$(scripts/pgserver.sh start); WAGEMONT_TEST_PG_HOST=$d build-rel/bench/bench_db_pg
//   scripts/pgserver.sh stop $d
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db/instance.h"
#include "db/procs.h"
#include "db/zamdb.h"

namespace fs = std::filesystem;

namespace {
constexpr int kCalls = 2000;
constexpr int kRows = 5000;
// The column groups are written out as the limits 20, 30 and 40 in Type, Literal, the raw insert
// and the fetch binding, so a change to the table has to be made in all of them.
constexpr int kCols = 50;

std::string Root() { return (fs::temp_directory_path() / "wm-bench-pg").string(); }
// The process id keeps the database names of different runs apart on one server. Setup writes this
// prefix into the instance settings and Raw builds its database name from it, so the two must
// agree.
std::string Prefix() { return "bench" + std::to_string(getpid()) + "_"; }
// Null when the variable is not set. Each benchmark therefore calls NoServer before anything that
// uses the host.
const char* Host() { return std::getenv("WAGEMONT_TEST_PG_HOST"); }

// Column k: 0-19 int, 20-29 text, 30-39 date-time, 40-49 money.
const char* Type(int k) { return k < 20 ? "INT" : k < 30 ? "VARCHAR(40)" : k < 40 ? "DATETIME" : "MONEY"; }
void Literal(std::string* t, int row, int k) {
  char buf[24];
  if (k < 20 || k >= 40) {
    // Row 7 gives 7 * 50 + 3 = 353 in column 3 and 7 * 1000 + 45 = 7045 in column 45. Column 0 is
    // thus always 50 times the row number, which the differential benchmark relies on to pick its
    // rows.
    int64_t v = k < 20 ? int64_t(row) * 50 + k : int64_t(row) * 1000 + k;
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so the length comes from the end pointer it returns.
    t->append(buf, size_t(r.ptr - buf));
  } else if (k < 30) {
    *t += "'社員 O''Neil ";
    auto r = std::to_chars(buf, buf + sizeof buf, row);
    t->append(buf, size_t(r.ptr - buf));
    *t += '\'';
  } else {
    *t += "'2024-04-01 12:00:00'";
  }
}

// A fresh instance on the server with database `name` holding table E.
IZAMDatabasePtr Setup(const char* name) {
  fs::remove_all(Root());
  fs::create_directories(Root() + "/drives/c/b");
  fs::create_directories(Root() + "/settings");
  setenv("WAGEMONT_HOME", Root().c_str(), 1);
  // The settings that choose the engine are on disk before the first Open: the temporary stream is
  // closed at the end of this statement.
  std::ofstream(Root() + "/settings/instances.ini")
      << "[MSSQLSERVER]\nEngine=postgresql\nHost=" << Host() << "\nUser=wagemont\nPrefix=" << Prefix() << "\n";
  // The attach statement below names this file. It stays empty here, and table E is created
  // through the connection afterwards.
  std::ofstream(Root() + "/drives/c/b/" + name + ".mdf").flush();
  // The server refuses an empty password: the new instance's sa gets one.
  setenv("WAGEMONT_SA_PASSWORD", "bench-sa", 1);
  IZAMDatabasePtr c;
  c.CreateInstance(CLSID_ZAMDatabase);
  c->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=bench-sa;");
  c->Execute((std::string("CREATE DATABASE ") + name + " ON (FILENAME = N'C:\\b\\" + name + ".mdf') ,(FILENAME = N'C:\\b\\" +
              name + ".ldf') FOR ATTACH")
                 .c_str());
  c->Execute((std::string("USE ") + name).c_str());
  std::string ddl = "CREATE TABLE E (";
  for (int k = 0; k < kCols; ++k) ddl += (k ? ", c" : "c") + std::to_string(k) + " " + Type(k);
  c->Execute((ddl + ")").c_str());
  return c;
}

// The connection is released first, because PostgreSQL refuses to drop a database that still has
// sessions. For the same reason the raw benchmarks call PQfinish before they come here.
void Teardown(IZAMDatabasePtr& c) {
  c.Release();
  std::string err;
  wpdb::DropServerDatabases("MSSQLSERVER", &err);
}

PGconn* Raw(const char* name) {
  std::string db = Prefix() + name;
  // libpq takes the database name exactly as given, without folding its case, so it is lowered
  // here: for process 123, EXEC becomes bench123_exec.
  for (char& ch : db) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const char* k[] = {"host", "user", "dbname", "options", nullptr};
  // The date style makes this session return dates as year-month-day text, whatever the server's
  // default is.
  const char* v[] = {Host(), "wagemont", db.c_str(), "-c datestyle=ISO,YMD", nullptr};
  return PQconnectdbParams(k, v, 0);
}

// True means the benchmark has been marked as skipped and the caller must return at once. An empty
// variable counts as unset.
bool NoServer(benchmark::State& state) {
  if (Host() && *Host()) return false;
  state.SkipWithError("no PostgreSQL test server: set WAGEMONT_TEST_PG_HOST (scripts/pgserver.sh start)");
  return true;
}

void BM_PgExecCalls(benchmark::State& state) {
  if (NoServer(state)) return;
  IZAMDatabasePtr c = Setup("EXEC");
  wpdb::Procedure p;
  p.name = "bench_pg_put";
  p.sql = "INSERT INTO E VALUES(";
  // The call passes its 50 values without names, so the parameters are listed in column order;
  // those of the date-time columns, a30 to a39, are entered in dates as well.
  for (int k = 0; k < kCols; ++k) {
    p.sql += (k ? ", @a" : "@a") + std::to_string(k);
    p.params.push_back("a" + std::to_string(k));
    if (k >= 30 && k < 40) p.dates.push_back("a" + std::to_string(k));
  }
  p.sql += ")";
  wpdb::RegisterProcedure(p);
  std::string t;
  for (auto _ : state) {
    c->BeginTrans();
    for (int r = 0; r < kCalls; ++r) {
      t.assign("exec bench_pg_put ");
      for (int k = 0; k < kCols; ++k) {
        if (k) t += ',';
        Literal(&t, r, k);
      }
      c->Execute(t.c_str());
    }
    // The rollback empties the table again, so every iteration inserts into the same state.
    // Building the statement texts is part of the measured time.
    c->RollbackTrans();
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
  Teardown(c);
}

void BM_PgRawPrepared(benchmark::State& state) {
  if (NoServer(state)) return;
  IZAMDatabasePtr keep = Setup("EXEC");
  PGconn* db = Raw("EXEC");
  std::string sql = "INSERT INTO E VALUES(";
  for (int k = 0; k < kCols; ++k) sql += (k ? ",$" : "$") + std::to_string(k + 1);
  // No parameter types are given, so the server infers them from the columns of E. The result is
  // not needed and is freed at once.
  PQclear(PQprepare(db, "ins", (sql + ")").c_str(), 0, nullptr));
  std::vector<std::string> vals(kCols);
  std::vector<const char*> ptrs(kCols);
  for (auto _ : state) {
    PQclear(PQexec(db, "BEGIN"));
    for (int r = 0; r < kCalls; ++r) {
      // Values travel apart from the SQL text, so the quote in O'Neil is not doubled as it is in
      // Literal.
      for (int k = 0; k < kCols; ++k) {
        if (k < 20) vals[size_t(k)] = std::to_string(r * 50 + k);
        else if (k < 30) vals[size_t(k)] = reinterpret_cast<const char*>(u8"社員 O'Neil ") + std::to_string(r);
        else if (k < 40) vals[size_t(k)] = "2024-04-01 12:00:00";
        else vals[size_t(k)] = std::to_string(int64_t(r) * 1000 + k);
        // Taken again for each value, since assigning to a string may move its storage.
        ptrs[size_t(k)] = vals[size_t(k)].c_str();
      }
      PQclear(PQexecPrepared(db, "ins", kCols, ptrs.data(), nullptr, nullptr, 0));
    }
    PQclear(PQexec(db, "ROLLBACK"));
  }
  PQfinish(db);
  state.SetItemsProcessed(state.iterations() * kCalls);
  Teardown(keep);
}

// The table filled once, in one transaction.
IZAMDatabasePtr Filled() {
  IZAMDatabasePtr c = Setup("FETCH");
  std::string t;
  c->BeginTrans();
  for (int r = 0; r < kRows; ++r) {
    t.assign("INSERT INTO E VALUES(");
    for (int k = 0; k < kCols; ++k) {
      if (k) t += ',';
      Literal(&t, r, k);
    }
    c->Execute((t + ")").c_str());
  }
  // The rows must be committed, because BM_PgRawFetch reads them through a connection of its own.
  c->CommitTrans();
  return c;
}

std::string Columns() {
  std::string s;
  for (int k = 0; k < kCols; ++k) s += (k ? ", c" : "c") + std::to_string(k);
  return s;
}

void BM_PgFetch(benchmark::State& state) {
  if (NoServer(state)) return;
  IZAMDatabasePtr c;
  try {
    c = Filled();
  } catch (const _com_error& e) {
    state.SkipWithError(e.Description());
    return;
  }
  std::vector<ZAMBINDINFO> bind;
  uint16_t at = 0;
  for (int k = 0; k < kCols; ++k) {
    uint16_t ty = k < 20 ? DBTYPE_I4 : k < 30 ? DBTYPE_STR : k < 40 ? DBTYPE_DATE : DBTYPE_CY;
    uint32_t size = k < 20 ? 4 : k < 30 ? 41 : 8;
    bind.push_back({at, ty, size});
    // The offsets reach 20 * 4 + 10 * 41 + 10 * 8 + 10 * 8 = 650, with the text columns starting
    // at 80, the dates at 490 and the money at 570. The final value is the size of the row buffer.
    at = static_cast<uint16_t>(at + size);
  }
  std::vector<uint8_t> row(at);
  const std::string sql = "select " + Columns() + " from E";
  for (auto _ : state) {
    try {
      IZAMRecordsetPtr rs;
      c->OpenRecordset(sql.c_str(), 4, 0, &rs, bind.data(), kCols, kCols * long(sizeof(ZAMBINDINFO)), nullptr);
      int n = 0;
      while (rs->MoveNext(row.data()) == S_OK) ++n;
      benchmark::DoNotOptimize(n);
    } catch (const _com_error& e) {
      state.SkipWithError(e.Description());
      // SkipWithError only marks the run as failed; the loop has to be left explicitly.
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  Teardown(c);
}

void BM_PgRawFetch(benchmark::State& state) {
  if (NoServer(state)) return;
  IZAMDatabasePtr keep = Filled();
  PGconn* db = Raw("FETCH");
  const std::string sql = "select " + Columns() + " from e";
  int64_t sum = 0;
  for (auto _ : state) {
    // PQexec returns once the whole result is in client memory. The loop below then reads the
    // length and first byte of each value, and the sum keeps the compiler from dropping those
    // reads.
    PGresult* r = PQexec(db, sql.c_str());
    for (int i = 0; i < PQntuples(r); ++i)
      for (int k = 0; k < kCols; ++k) sum += PQgetlength(r, i, k) + (PQgetisnull(r, i, k) ? 0 : *PQgetvalue(r, i, k));
    PQclear(r);
  }
  benchmark::DoNotOptimize(sum);
  PQfinish(db);
  state.SetItemsProcessed(state.iterations() * kRows);
  Teardown(keep);
}
// Backups of the filled company: a full one, and a differential after 1 %
// of the rows changed (together, as a month's rows are), against the full
// backup in the same run; `bytes` is what each adds to its device.
uintmax_t BackupBytes(IZAMDatabase* c, const char* device, const char* with) {
  const std::string host = Root() + "/drives/c/b/" + device;
  std::error_code ec;
  uintmax_t before = fs::exists(host) ? fs::file_size(host, ec) : 0;
  c->Execute((std::string("BACKUP DATABASE FETCH TO DISK = 'C:\\b\\") + device + "' WITH NAME = 'KWENDX'" + with)
                 .c_str());
  // With FORMAT the device is written anew and its whole size counts. Otherwise the backup is
  // appended, and the size from before is taken off: a device that grows from 10 MB to 11 MB gives
  // 1 MB.
  return fs::file_size(host, ec) - (std::string(with).find("FORMAT") != std::string::npos ? 0 : before);
}

void BM_PgBackupFull(benchmark::State& state) {
  if (NoServer(state)) return;
  IZAMDatabasePtr c = Filled();
  c->Execute("USE master");
  uintmax_t bytes = 0;
  for (auto _ : state) bytes = BackupBytes(c, "full.bak", ", FORMAT");
  state.counters["MB"] = double(bytes) / (1 << 20);
  Teardown(c);
}

void BM_PgBackupDifferential(benchmark::State& state) {
  if (NoServer(state)) return;
  IZAMDatabasePtr c = Filled();
  c->Execute("USE master");
  // This full backup is the base of the differentials, so it has to come before the update. They
  // go to the same device, which grows with each iteration, while bytes holds what the last one
  // added.
  const uintmax_t full = BackupBytes(c, "diff.bak", ", FORMAT");
  c->Execute("USE FETCH");
  // Column 0 is 50 times the row number, so the limit 5000 / 100 * 50 = 2500 selects rows 0 to 49,
  // which is 1 % of the table.
  c->Execute(("UPDATE E SET c1 = c1 + 1, c20 = 'changed' WHERE c0 < " + std::to_string(kRows / 100 * 50)).c_str());
  c->Execute("USE master");
  uintmax_t bytes = 0;
  for (auto _ : state) bytes = BackupBytes(c, "diff.bak", ", DIFFERENTIAL");
  state.counters["MB"] = double(bytes) / (1 << 20);
  state.counters["of_full"] = double(bytes) / double(full);
  Teardown(c);
}
}  // namespace

// No iteration count is fixed here, so the library chooses one and may call a function several
// times to find it. Each call sets up and drops its own database, outside the timed loop.
BENCHMARK(BM_PgBackupFull)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgBackupDifferential)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgExecCalls)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgRawPrepared)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgFetch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgRawFetch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
