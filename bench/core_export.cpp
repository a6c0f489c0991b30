// The company-data export file of a generated company of 5,000 employees
// with a year of pay and its bonus rounds, written by the export engine and
// read back into an empty company by the import, each against the raw work
// of the same rows in the same run: the export against a raw sqlite3_step
// loop writing the file's record layout with fwrite, the import against
// decoding every record and inserting it through one prepared statement per
// table in one transaction by plain sqlite3 calls. Copying the company's
// database file (as `cp` does) stays beside them for scale, and the peak
// memory of each side is measured in a fresh child. The company is made
// once under $TMPDIR/wm-bench-export.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_peak.h"
#include "export_company.h"
#include "win/codepage.h"

namespace {
using namespace exportbench;

Company& Get() {
  static Company c("wm-bench-export", 2);
  return c;
}

sqlite3* OpenRaw(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return sqlite3_close(db), nullptr;
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  return db;
}

std::string InsertText(const expcat::Layout& l) {
  std::string sql = std::string("insert into ") + l.table + " (" + expcat::ColumnNames(l) + ") values (";
  for (uint32_t i = 0; i < l.columnCount; ++i) sql += i ? ",?" : "?";
  return sql + ")";
}

// The raw import: every record of the file decoded as the table stores it
// (CP932 text as UTF-8, an amount whole or with its fraction, the zero date
// as no date) and inserted through one prepared statement per table, in one
// transaction. Returns the records inserted, -1 on a failure.
long RawImport(const std::string& dbFile, const std::string& exportFile) {
  const Bytes f = ReadFile(exportFile);
  sqlite3* db = OpenRaw(dbFile);
  if (!db || f.size() < 79) return -1;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  const expcat::Layout* l = nullptr;
  uint32_t current = 0;
  long count = 0;
  std::string text;
  for (size_t at = 79; at + 6 <= f.size();) {
    uint32_t tag;
    uint16_t length;
    std::memcpy(&tag, &f[at], 4);
    std::memcpy(&length, &f[at + 4], 2);
    if (tag != current) {
      sqlite3_finalize(st);
      l = expcat::Find(tag);
      if (!l || sqlite3_prepare_v3(db, InsertText(*l).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        return sqlite3_close_v2(db), -1;
      current = tag;
    }
    if (length != l->recSize || at + 6 + length > f.size()) return sqlite3_finalize(st), sqlite3_close_v2(db), -1;
    const unsigned char* rec = &f[at + 6];
    for (uint32_t i = 0; i < l->columnCount; ++i) {
      const expcat::Column& c = l->columns[i];
      const unsigned char* p = rec + c.recOffset;
      const int k = int(i) + 1;
      switch (c.kind) {
        case expcat::Kind::I: {
          int32_t v;
          std::memcpy(&v, p, 4);
          sqlite3_bind_int(st, k, v);
          break;
        }
        case expcat::Kind::C: {
          int64_t v;
          std::memcpy(&v, p, 8);
          if (v % 10000 == 0) sqlite3_bind_int64(st, k, v / 10000);
          else sqlite3_bind_double(st, k, double(v) / 10000.0);
          break;
        }
        case expcat::Kind::S: {
          const size_t n = strnlen(reinterpret_cast<const char*>(p), std::min(c.recWidth, c.rowWidth - 1));
          text = wp::Cp932ToUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
          sqlite3_bind_text(st, k, text.data(), int(text.size()), SQLITE_TRANSIENT);
          break;
        }
        case expcat::Kind::T:
          if (std::memcmp(p, kZeroDate, 19) == 0) sqlite3_bind_null(st, k);
          else sqlite3_bind_text(st, k, reinterpret_cast<const char*>(p), 19, SQLITE_STATIC);
          break;
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) return sqlite3_finalize(st), sqlite3_close_v2(db), -1;
    sqlite3_reset(st);
    ++count;
    at = RecordEnd(f, at, l->tag, length);
  }
  sqlite3_finalize(st);
  const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close_v2(db);
  return ok ? count : -1;
}

// The raw export: every catalogued table read by a sqlite3_step loop and
// written in the file's record layout with fwrite, behind `head` (the
// component's own header, for the bytes to compare).
bool RawExport(const std::string& dbFile, const std::string& out, const Bytes& head) {
  sqlite3* db = OpenRaw(dbFile);
  FILE* f = std::fopen(out.c_str(), "wb");
  if (!db || !f) return false;
  std::fwrite(head.data(), 1, 79, f);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  Bytes rec;
  bool ok = true;
  for (size_t t = 0; t < n && ok; ++t) {
    const expcat::Layout& l = *all[t];
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("select " + expcat::ColumnNames(l) + " from " + l.table).c_str(), -1, &st, nullptr) !=
        SQLITE_OK) {
      ok = l.tag == expcat::MakeTag("LGDT");  // a company of an earlier build may lack it
      continue;
    }
    rec.assign(l.recSize, 0);
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (uint32_t i = 0; i < l.columnCount; ++i) {
        const expcat::Column& c = l.columns[i];
        unsigned char* p = rec.data() + c.recOffset;
        const int k = int(i);
        switch (c.kind) {
          case expcat::Kind::I: {
            int32_t v = sqlite3_column_int(st, k);
            std::memcpy(p, &v, 4);
            break;
          }
          case expcat::Kind::C: {
            int64_t v = sqlite3_column_type(st, k) == SQLITE_INTEGER ? sqlite3_column_int64(st, k) * 10000
                                                                      : std::llround(sqlite3_column_double(st, k) * 10000);
            std::memcpy(p, &v, 8);
            break;
          }
          case expcat::Kind::S: {
            const char* u = reinterpret_cast<const char*>(sqlite3_column_text(st, k));
            std::string s = wp::Utf8ToCp932(u ? std::string_view(u, size_t(sqlite3_column_bytes(st, k))) : "");
            const size_t m = std::min(s.size(), size_t(std::min(c.recWidth, c.rowWidth - 1)));
            std::memcpy(p, s.data(), m);
            std::memset(p + m, 0, c.recWidth - m);
            break;
          }
          case expcat::Kind::T: {
            const char* d = reinterpret_cast<const char*>(sqlite3_column_text(st, k));
            std::memcpy(p, d ? d : kZeroDate, 19);
            p[19] = 0;
            break;
          }
        }
      }
      WriteRecord(f, l, rec);
    }
    sqlite3_finalize(st);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  return std::fclose(f) == 0 && ok;
}

// Rows of the component's import against the raw one's, table by table:
// false, with the table named, when they differ.
bool SameRows(const std::string& ours, const std::string& raw) {
  sqlite3* db = OpenRaw(ours);
  if (!db) return false;
  bool same = sqlite3_exec(db, ("ATTACH '" + raw + "' AS raw").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  for (size_t t = 0; t < n && same; ++t) {
    const std::string cols = expcat::ColumnNames(*all[t]), table = all[t]->table;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "select (select count(*) from main." + table + ") - (select count(*) from raw." + table +
                            "), (select count(*) from (select " + cols + " from main." + table + " except select " +
                            cols + " from raw." + table + "))";
    same = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
           sqlite3_column_int(st, 0) == 0 && sqlite3_column_int(st, 1) == 0;
    if (!same) std::fprintf(stderr, "%s: the raw import's rows differ\n", table.c_str());
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  return same;
}

// The emptied target company as a file of its own, for each raw import to
// start from.
const std::string& EmptyTemplate() {
  static const std::string t = [] {
    Company& c = Get();
    c.EmptyTarget();
    const std::string file = Host("empty.mdf");
    fs::remove(file);
    sqlite3* db = OpenRaw(Company::DbFile(2));
    if (!db || sqlite3_exec(db, ("VACUUM INTO '" + file + "'").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "no copy of the empty company\n");
      std::exit(1);
    }
    sqlite3_close_v2(db);
    return file;
  }();
  return t;
}

void FreshRawTarget() {
  const std::string raw = Host("raw.mdf");
  for (const char* tail : {"", "-wal", "-shm"}) fs::remove(raw + tail);
  fs::copy_file(EmptyTemplate(), raw);
}

void BM_CopyDatabaseFile(benchmark::State& state) {
  Company& c = Get();
  for (auto _ : state) fs::copy_file(Company::DbFile(), c.copy, fs::copy_options::overwrite_existing);
  state.counters["MB"] = double(fs::file_size(Company::DbFile())) / (1 << 20);
}

void BM_RawExport(benchmark::State& state) {
  Company& c = Get();
  // The raw loop writes the component's file byte for byte.
  if (c.Source().Export(0, c.file.c_str(), "bench", nullptr) != 0) return state.SkipWithError("export failed");
  const Bytes ours = ReadFile(wp::ToHostPath(c.file));
  const std::string out = Host("raw.kxp");
  if (!RawExport(Company::DbFile(), out, ours) || ReadFile(out) != ours)
    return state.SkipWithError("the raw export differs from the component's");
  for (auto _ : state)
    if (!RawExport(Company::DbFile(), out, ours)) state.SkipWithError("raw export failed");
  state.counters["MB"] = double(fs::file_size(out)) / (1 << 20);
}

void BM_Export(benchmark::State& state) {
  Company& c = Get();
  for (auto _ : state)
    if (long r = c.Source().Export(0, c.file.c_str(), "bench", nullptr); r != 0) state.SkipWithError("export failed");
  state.counters["MB"] = double(fs::file_size(wp::ToHostPath(c.file))) / (1 << 20);
}

void BM_RawImport(benchmark::State& state) {
  Company& c = Get();
  // The raw inserts leave the rows the component's import leaves.
  if (c.Source().Export(0, c.file.c_str(), "bench", nullptr) != 0) return state.SkipWithError("export failed");
  static const bool same = [&] {
    EmptyTemplate();
    FreshRawTarget();
    c.EmptyTarget();
    return c.Target().Import(0, c.file.c_str(), nullptr) == 0 && RawImport(Host("raw.mdf"), wp::ToHostPath(c.file)) >= 0 &&
           SameRows(Company::DbFile(2), Host("raw.mdf"));
  }();
  if (!same) return state.SkipWithError("the raw import differs from the component's");
  long records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshRawTarget();
    state.ResumeTiming();
    if ((records = RawImport(Host("raw.mdf"), wp::ToHostPath(c.file))) < 0) state.SkipWithError("raw import failed");
  }
  state.counters["records"] = double(records);
}

void BM_Import(benchmark::State& state) {
  Company& c = Get();
  if (c.Source().Export(0, c.file.c_str(), "bench", nullptr) != 0) state.SkipWithError("export failed");
  for (auto _ : state) {
    state.PauseTiming();
    c.EmptyTarget();
    state.ResumeTiming();
    if (long r = c.Target().Import(0, c.file.c_str(), nullptr); r != 0) state.SkipWithError("import failed");
  }
}

void BM_PeakMemory(benchmark::State& state) {
  Company& c = Get();
  if (c.Source().Export(0, c.file.c_str(), "bench", nullptr) != 0) return state.SkipWithError("export failed");
  EmptyTemplate();
  for (auto _ : state) {
    state.counters["export_MB"] = ChildPeakMB("export");
    state.counters["import_MB"] = ChildPeakMB("import");
    state.counters["idle_MB"] = ChildPeakMB("idle");
  }
}

int Child(const std::string& op) {
  Company& c = Get();
  if (op == "export") return c.Source().Export(0, "C:\\data\\child.kxp", "bench", nullptr) != 0;
  if (op == "import") {
    c.EmptyTarget();
    return c.Target().Import(0, c.file.c_str(), nullptr) != 0;
  }
  return 0;
}

}  // namespace

BENCHMARK(BM_CopyDatabaseFile)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_RawExport)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_RawImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PeakMemory)->Iterations(1);

int main(int argc, char** argv) { return BenchMainWithChildren(argc, argv, Child); }
