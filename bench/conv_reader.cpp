// The old-database table reader against a raw sqlite3_step loop reading the
// same query into the same record: SHEDT of 5,000 employees in the latest
// employee layout (SHEDN, 392 columns) and PHEDT of 60,000 pay headers
// (PHEDG), each read through OpenKind, MoveNextKind and GetKindRecord with
// the record copied out. Data made once under $TMPDIR/wm-bench-conv. Ten
// repetitions each; run with --benchmark_enable_random_interleaving=true
// and compare the medians (the bound: the reader at most twice the raw loop).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ClConvTblReader.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "reader/Holders.h"
#include "reader/KindCatalogue.h"

namespace fs = std::filesystem;

namespace {
// One source table: the catalogue kind that gives its layout, and the row count that
// ConvBenchPrepare fills in and later demands before it reuses an existing file.
struct ConvBenchTable {
  const char* kind;
  int rows;
};
// The benchmarks' Arg is an index into this array, so a table added here is prepared at once but
// measured only when its index is registered below.
constexpr ConvBenchTable kConvBenchTables[] = {{"SHEDN", 5000}, {"PHEDG", 60000}};

std::string ConvBenchRoot() { return (fs::temp_directory_path() / "wm-bench-conv").string(); }
// The host path of C:\bench\CONVSRC.mdf, which the attach statement names; the two must stay in
// step.
std::string ConvBenchFile() { return ConvBenchRoot() + "/drives/c/bench/CONVSRC.mdf"; }
const char* const kConvBenchConnection = "Provider=SQLOLEDB;Data Source=(local);Initial Catalog=CONVSRC;uid=sa;pwd=;";

// The kind must be in the catalogue, since the descriptor found is used without a null test.
const convreader::HolderOps* ConvBenchOps(const char* kind) {
  return convreader::HolderOpsOfSlot(convreader::FindKindDesc(kind)->Slot);
}

// Row r of a kind: numbers growing with the row, dates, Japanese texts.
std::string ConvBenchRow(const convreader::HolderOps* o, int r) {
  // Zero filled, so padding and columns of a type not handled below have fixed contents.
  std::string row(static_cast<size_t>(o->rowSize), '\0');
  for (int c = 0; c < o->columns; ++c) {
    const ZAMBINDINFO& b = o->bind[c];
    char* at = row.data() + b.offset;
    if (b.type == DBTYPE_I4) {
      const int32_t v = r * 7 + c;
      std::memcpy(at, &v, 4);
    } else if (b.type == DBTYPE_CY) {
      // CY holds an amount times 10,000: row 2, column 5 gives 2005, stored as 20,050,000. Amounts
      // stay whole, which the raw loop's conversion depends on.
      const int64_t v = (int64_t(r) * 1000 + c) * 10000;
      std::memcpy(at, &v, 8);
    } else if (b.type == DBTYPE_DATE) {
      // Whole days, repeating after 9,000 rows: row 9000 has the date of row 0.
      const double v = 36526.0 + r % 9000;
      std::memcpy(at, &v, 8);
    } else if (b.type == DBTYPE_STR) {
      // snprintf cuts the text to the column's size less one byte and ends it with NUL.
      std::snprintf(at, b.size, c % 10 == 0 ? "山田太郎%d" : "CODE-%d", r);
    }
  }
  return row;
}

// Works once per process; later calls return at once. An existing file is judged by its row counts
// alone, so after a change to ConvBenchRow the folder must be removed to get new data.
void ConvBenchPrepare() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("WAGEMONT_HOME", ConvBenchRoot().c_str(), 1);
  fs::create_directories(ConvBenchRoot() + "/drives/c/bench");
  // Made by an earlier run: the two tables with their rows.
  sqlite3* raw = nullptr;
  // Read-only without the create flag, so a missing file fails here instead of appearing as an
  // empty database.
  bool ready = sqlite3_open_v2(ConvBenchFile().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  for (const ConvBenchTable& t : kConvBenchTables) {
    sqlite3_stmt* st = nullptr;
    const std::string q = std::string("SELECT count(*) FROM ") + convreader::FindKindDesc(t.kind)->TableName;
    // Once ready is false the rest is skipped and st stays null, which sqlite3_finalize accepts.
    ready = ready && sqlite3_prepare_v2(raw, q.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_int(st, 0) == t.rows;
    sqlite3_finalize(st);
  }
  sqlite3_close(raw);
  IZAMDatabasePtr m;
  m.CreateInstance(CLSID_ZAMDatabase);
  m->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
  if (!ready) {
    try {
      // Fails harmlessly when no such database is registered, as on a first run.
      m->Execute("DROP DATABASE CONVSRC");
    } catch (const _com_error&) {
    }
    fs::remove(ConvBenchFile());
    sqlite3_open(ConvBenchFile().c_str(), &raw);  // an empty database to attach
    sqlite3_close(raw);
  }
  // Needed for a reused file too, because the reader reaches CONVSRC by its catalogue name and not
  // by its path.
  try {
    m->Execute("CREATE DATABASE CONVSRC ON (FILENAME = N'C:\\bench\\CONVSRC.mdf') ,(FILENAME = N'C:\\bench\\CONVSRC.ldf') FOR ATTACH");
  } catch (const _com_error&) {  // attached by an earlier run
  }
  if (ready) return;
  IZAMDatabasePtr c;
  c.CreateInstance(CLSID_ZAMDatabase);
  c->Open(kConvBenchConnection);
  for (const ConvBenchTable& t : kConvBenchTables) {
    const convreader::HolderOps* o = ConvBenchOps(t.kind);
    const std::string table = convreader::FindKindDesc(t.kind)->TableName;
    std::string ddl = "CREATE TABLE " + table + " (";
    // Columns are created in binding order, so column k of SELECT * belongs to bind[k], as the raw
    // loop assumes. A text binding of 21 bytes becomes VARCHAR(20), leaving one for the NUL.
    for (int k = 0; k < o->columns; ++k) {
      const ZAMBINDINFO& b = o->bind[k];
      const std::string type = b.type == DBTYPE_I4 ? "INTEGER" : b.type == DBTYPE_CY ? "MONEY"
                               : b.type == DBTYPE_DATE ? "DATETIME" : "VARCHAR(" + std::to_string(b.size - 1) + ")";
      ddl += (k ? ", c" : "c") + std::to_string(k) + " " + type;
    }
    c->Execute((ddl + ")").c_str());
    // One transaction for each table: an interrupted fill leaves no partial rows, and the count
    // test then has the data made again.
    c->BeginTrans();
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    std::vector<ZAMBINDINFO> bind(o->bind, o->bind + o->columns);
    rs->Open(c, ("SELECT * FROM " + table).c_str(), ZAM_OPEN_UPDATE, 0, bind.data(), long(bind.size()),
             long(8 * bind.size()), nullptr);
    for (int r = 0; r < t.rows; ++r) rs->raw_Insert(ConvBenchRow(o, r).data());
    rs->Close();
    c->CommitTrans();
  }
}

// Made before the first case; a failure says what failed.
bool ConvBenchReady(benchmark::State& state) {
  try {
    ConvBenchPrepare();
    return true;
  } catch (const _com_error& e) {
    state.SkipWithError(("making the source: " + std::string(e.Description())).c_str());
    return false;
  }
}

// Each timed pass covers the reader's whole cycle, from CreateDatabases to ReleaseDatabases; the
// connection and Init stay outside.
void BM_ConvReaderKind(benchmark::State& state) {
  if (!ConvBenchReady(state)) return;
  const ConvBenchTable& t = kConvBenchTables[state.range(0)];
  const convreader::HolderOps* o = ConvBenchOps(t.kind);
  IZAMDatabasePtr c;
  c.CreateInstance(CLSID_ZAMDatabase);
  c->Open(kConvBenchConnection);
  ClConvTblReader reader;
  reader.Init();
  std::vector<char> record(static_cast<size_t>(o->rowSize));
  for (auto _ : state) {
    reader.CreateDatabases(1);
    int32_t count = 0;
    if (reader.OpenKind(c, 1, &count, t.kind) != 0 || count != t.rows) state.SkipWithError("open failed");
    for (int32_t i = 0; i < count; ++i) {
      // The move comes before the first record is fetched, so opening does not yet stand on a row.
      if (reader.MoveNextKind(t.kind) != 0) state.SkipWithError("row failed");
      std::memcpy(record.data(), reader.GetKindRecord(t.kind), record.size());
    }
    reader.CloseKind(t.kind);
    reader.ReleaseDatabases();
    benchmark::DoNotOptimize(record.data());
  }
  state.SetItemsProcessed(state.iterations() * t.rows);
  state.SetLabel(t.kind);
}

// The same query stepped raw, each column into the record at its offset.
void BM_ConvRawSqlite(benchmark::State& state) {
  if (!ConvBenchReady(state)) return;
  const ConvBenchTable& t = kConvBenchTables[state.range(0)];
  const convreader::HolderOps* o = ConvBenchOps(t.kind);
  const std::string select = std::string("SELECT * FROM ") + convreader::FindKindDesc(t.kind)->TableName;
  sqlite3* db = nullptr;
  sqlite3_open_v2(ConvBenchFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<char> record(static_cast<size_t>(o->rowSize));
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, select.c_str(), -1, &st, nullptr);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int k = 0; k < o->columns; ++k) {
        const ZAMBINDINFO& b = o->bind[k];
        char* at = record.data() + b.offset;
        if (b.type == DBTYPE_I4) {
          const int32_t v = sqlite3_column_int(st, k);
          std::memcpy(at, &v, 4);
        } else if (b.type == DBTYPE_CY) {
          // Scales the whole amount back to CY units: 2005 becomes 20,050,000.
          const int64_t v = sqlite3_column_int64(st, k) * 10000;
          std::memcpy(at, &v, 8);
        } else {
          const unsigned char* text = sqlite3_column_text(st, k);
          // The length is asked for after the text, since sqlite3_column_text may convert the
          // value and change its byte count.
          const size_t len = static_cast<size_t>(sqlite3_column_bytes(st, k));
          // Clearing the field first removes the previous row's longer text, leaves a NULL column
          // empty and keeps the last byte as terminator.
          std::memset(at, 0, b.size);
          if (text) std::memcpy(at, text, std::min<size_t>(len, b.size - 1));
        }
      }
      ++n;
    }
    sqlite3_finalize(st);
    // Guards the comparison: a short read would make the raw loop look faster than it is.
    if (n != t.rows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(record.data());
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * t.rows);
  state.SetLabel(t.kind);
}
}  // namespace

// Three fixed passes in each of ten repetitions, the same for both benchmarks; only the
// aggregates, the median among them, are printed.
BENCHMARK(BM_ConvReaderKind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_ConvRawSqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10)->ReportAggregatesOnly(true);
