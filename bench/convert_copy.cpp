// The table copy of the conversion (`ClDataConvertProc::CopyTable`) of an
// older company written in the layouts of schema version 140000, against
// the least raw work of the same rows in the same run: each older table
// read by one prepared SELECT of the columns it shares by name with the
// company's table, each row written by one prepared INSERT with its values
// bound as read, plain sqlite3. The import of the export file
// (`_CSysSrvDB::Import`) of the company it was sized from stays beside them,
// reported only: the generator's company of 5,000 employees with a year of
// pay, two bonus rounds, year-end rows and history; the older company holds
// every table the version has that the generated one fills, each with as
// many rows (the older installation's generator, rows that differ per row
// and column, texts at full width). Every side writes into the same emptied
// company in one transaction. The last line gives the ratios of the
// medians. Embedded engine.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <time.h>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "_CDataMgr.h"
#include "com/textconv.h"
#include "export_company.h"
#include "tests/ConvFixture.h"
#include "wm_oldsource.h"

namespace {

using exportbench::Company;
namespace fs = std::filesystem;

constexpr int32_t kVersion = 140000;
constexpr char kOld[] = "KVR14";
constexpr char kOldCompany[] = "KKVR14SRVDB001";

Company& Get() {
  static Company c("wm-bench-convcopy", 2);
  return c;
}

// The timed seconds (clock and this thread's CPU) of every repetition of
// the three cases; the ratios of their medians are printed when the run
// ends, and are the counters of the raw copy and the import.
struct Times {
  std::vector<double> copy, raw, import, copyCpu, rawCpu, importCpu;
  bool differs = false;  // the raw copy left other rows: no ratio at all
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  static double Ratio(const std::vector<double>& a, const std::vector<double>& b) {
    return a.empty() || b.empty() ? 0 : Median(a) / Median(b);
  }
  ~Times() {
    if (copy.empty() || differs) return;
    std::printf("copy median %.0f ms (CPU %.0f)", Median(copy) * 1000, Median(copyCpu) * 1000);
    if (!raw.empty())
      std::printf(", raw copy median %.0f ms (CPU %.0f), ratio %.2f (CPU %.2f; bound 2)", Median(raw) * 1000,
                  Median(rawCpu) * 1000, Ratio(copy, raw), Ratio(copyCpu, rawCpu));
    if (!import.empty())
      std::printf(", import median %.0f ms (CPU %.0f), ratio %.2f (CPU %.2f; reported only)", Median(import) * 1000,
                  Median(importCpu) * 1000, Ratio(copy, import), Ratio(copyCpu, importCpu));
    std::printf("\n");
  }
};

Times& Timed() {
  static Times t;
  return t;
}

// <chrono> does not build with the narrow text's character set.
double Now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The seconds of one timed side, by the clock and by this thread's CPU.
struct Stopwatch {
  double wall = Now(CLOCK_MONOTONIC), cpu = Now(CLOCK_THREAD_CPUTIME_ID);
  void Into(std::vector<double>& w, std::vector<double>& c) const {
    w.push_back(Now(CLOCK_MONOTONIC) - wall);
    c.push_back(Now(CLOCK_THREAD_CPUTIME_ID) - cpu);
  }
};

struct OldCompany {
  std::vector<std::string> tables;
  long rows = 0;
};

long RowsOf(sqlite3* db, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  long n = -1;
  if (sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return n;
}

// The generator's row of a kind whose texts differ without regard to case:
// its texts spell the row in letters 'A' onwards, and the company's text keys
// compare without case (as the server's), so rows 32 and 0 ("a..." and
// "A...") would be one key. Each letter of the spelled row is kept to the
// first 32, which are not letters of another's case; 32,768 rows so.
// A larger table keeps the generator's rows: its keys hold a number a row.
std::vector<std::string> OldRows(const wmtest::OldLayout& k, int rows, int salt) {
  std::vector<std::string> out;
  for (int i = 0; i < rows; ++i)
    out.push_back(wmtest::OldRowBytes(k, rows > 32768 ? i : i / 1024 * 3364 + i / 32 % 32 * 58 + i % 32, salt));
  return out;
}

// The older company, written once beside the generated one (made anew with it).
OldCompany& Old() {
  static OldCompany o = [] {
    Company& c = Get();
    OldCompany o;
    std::vector<std::pair<std::string, long>> kinds;
    sqlite3* gen = nullptr;
    if (sqlite3_open_v2(Company::DbFile(1).c_str(), &gen, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "the generated company cannot be read\n");
      std::exit(1);
    }
    size_t n = 0;
    const convreader::StCONVVERKIND* map = convreader::ConvVersionKindMap(&n);
    for (size_t i = 0; i < n; ++i) {
      if (map[i].SchemaVersion != kVersion) continue;
      const dacr::TableDef* t = dacr::FindTable(map[i].TableName);
      if (!t || t->selector != 1) continue;
      const long rows = RowsOf(gen, map[i].TableName);
      if (rows <= 0) continue;
      o.tables.push_back(map[i].TableName);
      kinds.emplace_back(map[i].KindName, rows);
      o.rows += rows;
    }
    sqlite3_close_v2(gen);
    const std::string done = c.root + "/old-written-nocase";
    if (!fs::exists(done)) {
      // An older company of rows whose keys met without case is written anew.
      fs::remove_all(c.root + "/drives/c/" + kOld);
      fs::remove_all(c.root + "/instance/" + kOld);
      fs::remove(c.root + "/old-written");
      IZAMDatabasePtr master = wmtest::OldSourceMaster(kOld);
      IZAMDatabasePtr db = wmtest::OldSourceDatabase(master, c.root, kOld, kOldCompany);
      db->BeginTrans(0);
      for (const auto& [kind, rows] : kinds)
        wmtest::OldWriteRows(db, convtest::LayoutOf(kind.c_str()),
                             OldRows(convtest::LayoutOf(kind.c_str()), int(rows), convtest::SaltOf(kind.c_str())));
      db->CommitTrans();
      db->raw_Close();
      master->raw_Close();
      std::fclose(std::fopen(done.c_str(), "w"));
    }
    return o;
  }();
  return o;
}

// The target company opened as the program opens one, and the worker
// connected to the older company, read only.
ClDataConvertProc* Worker() {
  static ClDataConvertProc* p = [] {
    Company& c = Get();
    IZAMDatabase* mng = nullptr;
    c.mng.GetDataObject(&mng);
    _CDataMgr::Instance()->SetSysMngDBObject(&c.mng, mng);
    _CDataMgr::Instance()->SetSysSrvDBObject(&c.Target(), c.Target().GetDB());
    ClGyomuMgr::Instance()->SetCompany(2, "bench");
    auto* w = new ClDataConvertProc;
    if (ClTblAcr::Instance()->Initiate(&c.mng, &c.Target()) != 0 || w->Init() != 0 ||
        w->OpenSrvConnection(w->PayrollSrvDB(), (std::string("(local)\\") + kOld).c_str(), kOldCompany) != 0) {
      std::fprintf(stderr, "the worker cannot reach the older company\n");
      std::exit(1);
    }
    return w;
  }();
  return p;
}

// The copy of every table in one transaction, committed; empty, or what failed.
std::string Copy(const OldCompany& o, ClDataConvertProc* w) {
  ClDataAcr::BeginTrans(16);
  for (const std::string& t : o.tables)
    if (long r = w->CopyTable(1, t.c_str(), kVersion, 1, 1, nullptr); r != 0) {
      ClDataAcr::RollbackTrans(16);
      return t + " " + std::to_string(r) + " " + wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
    }
  ClDataAcr::CommitTrans(16);
  return "";
}

// The raw side: the older company read only and the target company opened
// as the program opens a company (write-ahead log, full sync, foreign keys),
// and for each table its DELETE, its SELECT of the columns the older table
// shares by name with the company's, and its INSERT of them, prepared once.
struct RawTable {
  std::string name;
  sqlite3_stmt *empty = nullptr, *read = nullptr, *write = nullptr;
  int columns = 0;
};

struct Raw {
  sqlite3* old = nullptr;
  sqlite3* target = nullptr;
  std::vector<RawTable> tables;
};

[[noreturn]] void RawFail(sqlite3* db, const std::string& what) {
  std::fprintf(stderr, "raw copy: %s%s%s\n", what.c_str(), db ? ": " : "", db ? sqlite3_errmsg(db) : "");
  Timed().differs = true;
  std::exit(1);
}

std::vector<std::string> ColumnsOf(sqlite3* db, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  std::vector<std::string> out;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &st, nullptr) != SQLITE_OK)
    RawFail(db, "the columns of " + table);
  sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return out;
}

sqlite3_stmt* RawPrepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) RawFail(db, sql);
  return st;
}

Raw& RawSide() {
  static Raw r = [] {
    Company& c = Get();
    const OldCompany& o = Old();
    Raw r;
    const std::string oldFile = c.root + "/drives/c/" + kOld + "/Data/" + kOldCompany + ".mdf";
    if (sqlite3_open_v2(oldFile.c_str(), &r.old, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) RawFail(r.old, oldFile);
    if (sqlite3_open_v2(Company::DbFile(2).c_str(), &r.target, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      RawFail(r.target, Company::DbFile(2));
    sqlite3_busy_timeout(r.target, 15000);
    if (sqlite3_exec(r.target, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
      RawFail(r.target, "the target's settings");
    for (const std::string& t : o.tables) {
      const std::vector<std::string> to = ColumnsOf(r.target, t);
      std::string names, marks;
      RawTable rt{t};
      for (const std::string& col : ColumnsOf(r.old, t)) {
        if (std::find(to.begin(), to.end(), col) == to.end()) continue;
        names += (rt.columns ? ", " : "") + col;
        marks += rt.columns++ ? ", ?" : "?";
      }
      if (!rt.columns) RawFail(r.target, "no column of " + t + " in both");
      rt.empty = RawPrepare(r.target, "DELETE FROM " + t);
      rt.read = RawPrepare(r.old, "SELECT " + names + " FROM " + t);
      rt.write = RawPrepare(r.target, "INSERT INTO " + t + " (" + names + ") VALUES (" + marks + ")");
      r.tables.push_back(rt);
    }
    return r;
  }();
  return r;
}

// Every older row into the company's table, its values bound as the read
// gives them (a text or a blob not copied: the read's row is current until
// the next step), in one transaction, committed; empty, or what failed.
std::string RawCopy(Raw& r) {
  auto fail = [&](const std::string& what) {
    const std::string e = what + ": " + sqlite3_errmsg(r.target);
    sqlite3_exec(r.target, "ROLLBACK", nullptr, nullptr, nullptr);
    return e;
  };
  if (sqlite3_exec(r.target, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
  for (RawTable& t : r.tables) {
    const int emptied = sqlite3_step(t.empty);
    sqlite3_reset(t.empty);
    if (emptied != SQLITE_DONE) return fail("delete from " + t.name);
    int step;
    while ((step = sqlite3_step(t.read)) == SQLITE_ROW) {
      for (int k = 0; k < t.columns; ++k) switch (sqlite3_column_type(t.read, k)) {
          case SQLITE_INTEGER: sqlite3_bind_int64(t.write, k + 1, sqlite3_column_int64(t.read, k)); break;
          case SQLITE_FLOAT: sqlite3_bind_double(t.write, k + 1, sqlite3_column_double(t.read, k)); break;
          case SQLITE_TEXT: {
            const unsigned char* v = sqlite3_column_text(t.read, k);
            sqlite3_bind_text(t.write, k + 1, reinterpret_cast<const char*>(v), sqlite3_column_bytes(t.read, k),
                              SQLITE_STATIC);
            break;
          }
          case SQLITE_BLOB: {
            const void* v = sqlite3_column_blob(t.read, k);
            sqlite3_bind_blob(t.write, k + 1, v, sqlite3_column_bytes(t.read, k), SQLITE_STATIC);
            break;
          }
          default: sqlite3_bind_null(t.write, k + 1); break;
        }
      const int written = sqlite3_step(t.write);
      sqlite3_reset(t.write);
      if (written != SQLITE_DONE) {
        sqlite3_reset(t.read);
        return fail("insert into " + t.name);
      }
    }
    sqlite3_reset(t.read);
    if (step != SQLITE_DONE) return fail("select from " + t.name);
  }
  if (sqlite3_exec(r.target, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
  return "";
}

std::map<std::string, long> RowsLeft(Raw& r, const OldCompany& o) {
  std::map<std::string, long> rows;
  for (const std::string& t : o.tables) rows[t] = RowsOf(r.target, t);
  return rows;
}

void BM_CopyTable(benchmark::State& state) {
  Company& c = Get();
  OldCompany& o = Old();
  ClDataConvertProc* w = Worker();
  for (auto _ : state) {
    state.PauseTiming();
    c.EmptyTarget();
    state.ResumeTiming();
    const Stopwatch sw;
    if (const std::string e = Copy(o, w); !e.empty()) return state.SkipWithError(("copy failed: " + e).c_str());
    sw.Into(Timed().copy, Timed().copyCpu);
  }
  state.counters["rows"] = double(o.rows);
  state.counters["tables"] = double(o.tables.size());
}

void BM_RawCopy(benchmark::State& state) {
  Company& c = Get();
  OldCompany& o = Old();
  Raw& r = RawSide();
  // Untimed, once: the raw copy leaves in each table the rows the copy leaves.
  static const bool same = [&] {
    c.EmptyTarget();
    if (const std::string e = Copy(o, Worker()); !e.empty()) RawFail(nullptr, "the copy failed: " + e);
    const std::map<std::string, long> copied = RowsLeft(r, o);
    c.EmptyTarget();
    if (const std::string e = RawCopy(r); !e.empty()) RawFail(nullptr, "the raw copy failed: " + e);
    const std::map<std::string, long> raw = RowsLeft(r, o);
    bool same = true;
    for (const auto& [t, n] : copied)
      if (n < 0 || raw.at(t) != n) {
        std::fprintf(stderr, "raw copy: %s holds %ld rows after the raw copy, %ld after the copy\n", t.c_str(),
                     raw.at(t), n);
        same = false;
      }
    return same;
  }();
  if (!same) RawFail(nullptr, "the raw copy leaves other rows than the copy: no ratio");
  for (auto _ : state) {
    state.PauseTiming();
    c.EmptyTarget();
    state.ResumeTiming();
    const Stopwatch sw;
    if (const std::string e = RawCopy(r); !e.empty()) return state.SkipWithError(("raw copy failed: " + e).c_str());
    sw.Into(Timed().raw, Timed().rawCpu);
  }
  state.counters["rows"] = double(o.rows);
  state.counters["tables"] = double(o.tables.size());
  // The copy's median over the raw copy's, of the repetitions run so far
  // (the line printed at the end holds all of them): the judged ratio.
  if (!Timed().copy.empty()) state.counters["copy_per_raw"] = Timed().Ratio(Timed().copy, Timed().raw);
}

void BM_Import(benchmark::State& state) {
  Company& c = Get();
  Old();
  if (c.Source().Export(0, c.file.c_str(), "bench", nullptr) != 0) return state.SkipWithError("export failed");
  for (auto _ : state) {
    state.PauseTiming();
    c.EmptyTarget();
    state.ResumeTiming();
    const Stopwatch sw;
    if (long r = c.Target().Import(0, c.file.c_str(), nullptr); r != 0) return state.SkipWithError("import failed");
    sw.Into(Timed().import, Timed().importCpu);
  }
  // Reported only: the program's own import of the same company's rows.
  if (!Timed().copy.empty()) state.counters["copy_per_import"] = Timed().Ratio(Timed().copy, Timed().import);
}

}  // namespace

BENCHMARK(BM_CopyTable)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_RawCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
