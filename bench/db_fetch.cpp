// Fetching 100,000 rows into bound buffers through the database component,
// against a plain sqlite3_step loop reading the same columns: a 400-column
// table (as the widest records) and a 40-column one (a normal table). Text
// is stored as the engine holds it, UTF-8, a tenth of it Japanese. Data is
// made once under $TMPDIR/wm-bench-db. Ten repetitions each; run with
// --benchmark_enable_random_interleaving=true and compare the medians.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db/zamdb.h"

namespace fs = std::filesystem;

namespace {
// Prepare compares the stored row count with this number, so changing it makes the next run build
// its tables again. Both fetch loops check their own count against it too.
constexpr int kRows = 100000;
// The Japanese text as UTF-8, whatever the narrow literals' code page.
const char* const kJapanese = reinterpret_cast<const char*>(u8"山田　太郎");

std::string Root() { return (fs::temp_directory_path() / "wm-bench-db").string(); }
std::string DbFile() { return Root() + "/drives/c/bench/FETCH.mdf"; }

// kEach each of int, money, date-time and text columns: 100 for the wide
// table W, 10 for the normal one N.
std::string Table(int each) { return each == 100 ? "W" : "N"; }

// The offsets run without gaps through the four column groups. For the wide table that makes 100 *
// 4 + 100 * 8 + 100 * 8 + 100 * 21 = 4100 bytes, which is the size of buf in both benchmarks; the
// normal table fills 410 of them. Wider columns or a larger kEach need a larger buf, and the
// offsets must stay within 16 bits.
std::vector<ZAMBINDINFO> Binding(int kEach) {
  std::vector<ZAMBINDINFO> b;
  uint16_t off = 0;
  for (int k = 0; k < kEach; ++k) b.push_back({off, DBTYPE_I4, 4}), off += 4;
  for (int k = 0; k < kEach; ++k) b.push_back({off, DBTYPE_CY, 8}), off += 8;
  for (int k = 0; k < kEach; ++k) b.push_back({off, DBTYPE_DATE, 8}), off += 8;
  for (int k = 0; k < kEach; ++k) b.push_back({off, DBTYPE_STR, 21}), off += 21;
  return b;
}

void Prepare(int kEach) {
  static bool done[2] = {};
  // Index 1 stands for the wide table and 0 for the normal one. Later repetitions return here, so
  // each table is checked at most once in a run.
  if (done[kEach == 100]) return;
  done[kEach == 100] = true;
  const std::string t = Table(kEach);
  setenv("WAGEMONT_HOME", Root().c_str(), 1);
  fs::create_directories(Root() + "/drives/c/bench");
  sqlite3* db = nullptr;
  sqlite3_open(DbFile().c_str(), &db);
  sqlite3_stmt* st = nullptr;
  // Made by an earlier run, with its text in UTF-8.
  std::string check = "select count(*) from " + t + " where c" + std::to_string(3 * kEach) + " = ?";
  // The column probed is the first text column, c300 or c30. Its number divides by 10, so the fill
  // below puts the Japanese text into every row of it. A missing table fails the prepare, and an
  // unfinished fill or text in another encoding gives a count other than kRows; either way the
  // table is rebuilt.
  bool ready = sqlite3_prepare_v2(db, check.c_str(), -1, &st, nullptr) == SQLITE_OK &&
               sqlite3_bind_text(st, 1, kJapanese, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
               sqlite3_column_int(st, 0) == kRows;
  sqlite3_finalize(st);
  if (!ready) {
    std::string ddl = "DROP TABLE IF EXISTS " + t + "; CREATE TABLE " + t + " (", ins = "INSERT INTO " + t + " VALUES(";
    for (int k = 0; k < 4 * kEach; ++k) {
      const char* ty = k < kEach ? "INT" : k < 2 * kEach ? "MONEY" : k < 3 * kEach ? "DATETIME" : "VARCHAR(20)";
      ddl += (k ? ", c" : "c") + std::to_string(k) + " " + ty;
      ins += k ? ",?" : "?";
    }
    sqlite3_exec(db, (ddl + ")").c_str(), nullptr, nullptr, nullptr);
    // One transaction spares a commit for each insert. A fill that is cut short leaves the table
    // empty, and the check above then rejects it in the next run.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, (ins + ")").c_str(), -1, &st, nullptr);
    for (int r = 0; r < kRows; ++r) {
      for (int k = 0; k < 4 * kEach; ++k) {
        if (k < kEach) sqlite3_bind_int(st, k + 1, r * 7 + k);
        else if (k < 2 * kEach) sqlite3_bind_int64(st, k + 1, int64_t(r) * 1000 + k);
        else if (k < 3 * kEach) sqlite3_bind_text(st, k + 1, "2024-04-01 12:34:56", -1, SQLITE_STATIC);
        else if (k % 10 == 0) sqlite3_bind_text(st, k + 1, kJapanese, -1, SQLITE_STATIC);  // a tenth Japanese
        else sqlite3_bind_text(st, k + 1, "CODE-000123", -1, SQLITE_STATIC);
      }
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  IZAMDatabasePtr m;
  m.CreateInstance(CLSID_ZAMDatabase);
  m->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
  try {
    // Both tables live in this one file, so the second table's Prepare in a run also finds the
    // database attached.
    m->Execute("CREATE DATABASE FETCH ON (FILENAME = N'C:\\bench\\FETCH.mdf') ,(FILENAME = N'C:\\bench\\FETCH.ldf') FOR ATTACH");
  } catch (const _com_error&) {  // attached by an earlier run
  }
}

void BM_ComponentFetch(benchmark::State& state) {
  const int kEach = int(state.range(0));
  Prepare(kEach);
  IZAMDatabasePtr c;
  c.CreateInstance(CLSID_ZAMDatabase);
  c->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=FETCH;uid=sa;pwd=;");
  std::vector<ZAMBINDINFO> b = Binding(kEach);
  const std::string select = "select * from " + Table(kEach);
  std::vector<uint8_t> buf(4100);
  for (auto _ : state) {
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    // Opening the recordset is timed with the rows, just as the raw side prepares its statement
    // inside the loop. The second length is that of the binding array in bytes, 8 to an entry.
    rs->Open(c, select.c_str(), 1, 0, b.data(), long(b.size()), long(b.size() * 8), nullptr);
    long n = 0;
    while (rs->MoveNext(buf.data()) == S_OK) ++n;
    // Without this check a fetch that ended early would pass for a fast one.
    if (n != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Writes each column at the offset that Binding gives it, so both sides fill a buffer of the same
// layout.
void BM_RawSqliteFetch(benchmark::State& state) {
  const int kEach = int(state.range(0));
  Prepare(kEach);
  const std::string select = "select * from " + Table(kEach);
  sqlite3* db = nullptr;
  sqlite3_open_v2(DbFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::vector<uint8_t> buf(4100);
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, select.c_str(), -1, &st, nullptr);
    long n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      uint8_t* p = buf.data();
      for (int k = 0; k < kEach; ++k, p += 4) {
        int32_t v = sqlite3_column_int(st, k);
        std::memcpy(p, &v, 4);
      }
      for (int k = kEach; k < 2 * kEach; ++k, p += 8) {
        // Currency values are integers scaled by 10,000: row 1 of column 100 holds 1100 and goes
        // into the buffer as 11,000,000.
        int64_t v = sqlite3_column_int64(st, k) * 10000;
        std::memcpy(p, &v, 8);
      }
      for (int k = 2 * kEach; k < 4 * kEach; ++k) {
        const unsigned char* t = sqlite3_column_text(st, k);
        // Asked for after sqlite3_column_text, so this is the byte length of the UTF-8 text just
        // returned.
        int len = sqlite3_column_bytes(st, k);
        // A date-time keeps the first 8 of its 19 characters and is not converted to a number
        // here. The two sample texts, 11 and 15 bytes long, fit whole into their 21.
        size_t w = k < 3 * kEach ? 8 : 21;
        std::memcpy(p, t, std::min<size_t>(size_t(len), w));
        p += w;
      }
      ++n;
    }
    sqlite3_finalize(st);
    if (n != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(buf.data());
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRows);
}
}  // namespace

BENCHMARK(BM_ComponentFetch)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawSqliteFetch)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10)->ReportAggregatesOnly(true);
