// The company-data export file on the PostgreSQL engine: the generated
// company of 5,000 employees (core_export's) made on the test server,
// exported and imported by the export engine, each against raw libpq doing
// the same rows' work in the same run: the export against reading every
// catalogued table with PQexec and writing the file's record layout with
// fwrite (checked first to write the component's file byte for byte), the
// import against decoding every record and loading it with COPY, one table
// after another in one transaction (checked first to leave the records the
// component's import leaves); and each side's peak memory in a fresh
// child. Needs the test server:
//   d=$(scripts/pgserver.sh start); WAGEMONT_TEST_PG_HOST=$d bench_core_export_pg
//   scripts/pgserver.sh stop $d
// without it every case says so and skips. The company stays on the server
// under $TMPDIR/wm-bench-export-pg while the server lives.
#include <benchmark/benchmark.h>

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "child_peak.h"
#include "db/instance.h"
#include "export_company.h"
#include "win/codepage.h"

namespace {
using namespace exportbench;

const char* PgHost() {
  const char* h = std::getenv("WAGEMONT_TEST_PG_HOST");
  return h && *h ? h : nullptr;
}

constexpr char kName[] = "wm-bench-export-pg";
constexpr char kPrefix[] = "wmbexp_";

// The company on the server: made anew when the server is not the one it
// was made on (a restarted server has none of it).
Company& Get() {
  static Company* c = [] {
    const std::string root = (fs::temp_directory_path() / kName).string(), mark = root + "/server";
    const std::string ini = std::string("[MSSQLSERVER]\nEngine=postgresql\nHost=") + PgHost() +
                            "\nUser=wagemont\nPrefix=" + kPrefix + "\n";
    std::string made;
    if (std::ifstream f(mark); f) std::getline(f, made);
    const bool fresh = made != PgHost();
    if (fresh) {
      // What an unfinished earlier run left on this server goes first.
      fs::remove_all(root);
      fs::create_directories(root + "/settings");
      std::ofstream(root + "/settings/instances.ini") << ini;
      setenv("WAGEMONT_HOME", root.c_str(), 1);
      std::string err;
      wpdb::DropServerDatabases("MSSQLSERVER", &err);
    }
    auto* made_now = new Company(kName, 3, ini, fresh);
    if (fresh) std::ofstream(mark) << PgHost() << '\n';
    return made_now;
  }();
  return *c;
}

bool NoServer(benchmark::State& state) {
  if (PgHost()) return false;
  state.SkipWithError("no PostgreSQL test server: set WAGEMONT_TEST_PG_HOST (scripts/pgserver.sh start)");
  return true;
}

using Conn = std::unique_ptr<PGconn, void (*)(PGconn*)>;

// A raw connection to company database n.
Conn Raw(int n) {
  char db[40];
  std::snprintf(db, sizeof db, "%skkvr25srvdb%03d", kPrefix, n);
  const char* k[] = {"host", "user", "dbname", "options", nullptr};
  const char* v[] = {PgHost(), "wagemont", db, "-c datestyle=ISO,YMD", nullptr};
  Conn c(PQconnectdbParams(k, v, 0), PQfinish);
  if (PQstatus(c.get()) != CONNECTION_OK) {
    std::fprintf(stderr, "raw connection to %s: %s\n", db, PQerrorMessage(c.get()));
    return Conn(nullptr, PQfinish);
  }
  return c;
}

bool Exec(PGconn* c, const std::string& sql) {
  PGresult* r = PQexec(c, sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  if (!ok) std::fprintf(stderr, "%s: %s\n", sql.substr(0, 80).c_str(), PQerrorMessage(c));
  PQclear(r);
  return ok;
}

// A numeric's text ("-12.3400", "5") as currency units of 1/10,000.
int64_t Currency(const char* t) {
  const bool minus = *t == '-';
  if (minus || *t == '+') ++t;
  int64_t v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*t)); ++t) v = v * 10 + (*t - '0');
  int digits = 0;
  if (*t == '.')
    for (++t; std::isdigit(static_cast<unsigned char>(*t)) && digits < 4; ++t, ++digits) v = v * 10 + (*t - '0');
  for (; digits < 4; ++digits) v *= 10;
  return minus ? -v : v;
}

// The raw export: every catalogued table read with PQexec and written in
// the file's record layout with fwrite, behind `head` (the component's own
// header, for the bytes to compare).
bool RawExport(PGconn* c, const std::string& out, const Bytes& head) {
  FILE* f = std::fopen(out.c_str(), "wb");
  if (!c || !f) return f && std::fclose(f), false;
  std::fwrite(head.data(), 1, 79, f);
  bool ok = Exec(c, "BEGIN");
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  Bytes rec;
  for (size_t t = 0; t < n && ok; ++t) {
    const expcat::Layout& l = *all[t];
    PGresult* r = PQexec(c, ("select " + expcat::ColumnNames(l) + " from " + l.table).c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      std::fprintf(stderr, "%s: %s\n", l.table, PQerrorMessage(c));
      PQclear(r);
      ok = false;
      break;
    }
    rec.assign(l.recSize, 0);
    const int rows = PQntuples(r);
    for (int row = 0; row < rows; ++row) {
      for (uint32_t i = 0; i < l.columnCount; ++i) {
        const expcat::Column& col = l.columns[i];
        unsigned char* p = rec.data() + col.recOffset;
        const int k = int(i);
        const bool null = PQgetisnull(r, row, k);
        const char* v = PQgetvalue(r, row, k);
        switch (col.kind) {
          case expcat::Kind::I: {
            int32_t x = null ? 0 : int32_t(std::strtol(v, nullptr, 10));
            std::memcpy(p, &x, 4);
            break;
          }
          case expcat::Kind::C: {
            int64_t x = null ? 0 : Currency(v);
            std::memcpy(p, &x, 8);
            break;
          }
          case expcat::Kind::S: {
            std::string s = null ? std::string() : wp::Utf8ToCp932(std::string_view(v, size_t(PQgetlength(r, row, k))));
            const size_t m = std::min(s.size(), size_t(std::min(col.recWidth, col.rowWidth - 1)));
            std::memcpy(p, s.data(), m);
            std::memset(p + m, 0, col.recWidth - m);
            break;
          }
          case expcat::Kind::T:
            std::memcpy(p, null ? kZeroDate : v, 19);
            p[19] = 0;
            break;
        }
      }
      WriteRecord(f, l, rec);
    }
    PQclear(r);
  }
  ok = Exec(c, ok ? "COMMIT" : "ROLLBACK") && ok;
  return std::fclose(f) == 0 && ok;
}

// A text as COPY's text format writes it.
void CopyText(std::string* out, std::string_view s) {
  for (char ch : s) {
    switch (ch) {
      case '\\': *out += "\\\\"; break;
      case '\t': *out += "\\t"; break;
      case '\n': *out += "\\n"; break;
      case '\r': *out += "\\r"; break;
      default: *out += ch;
    }
  }
}

bool EndCopy(PGconn* c, const std::string& rows) {
  bool ok = rows.empty() || PQputCopyData(c, rows.data(), int(rows.size())) == 1;
  ok = PQputCopyEnd(c, nullptr) == 1 && ok;
  PGresult* r = PQgetResult(c);
  ok = PQresultStatus(r) == PGRES_COMMAND_OK && ok;
  if (!ok) std::fprintf(stderr, "copy: %s\n", PQerrorMessage(c));
  PQclear(r);
  while ((r = PQgetResult(c))) PQclear(r);
  return ok;
}

// The raw import: every record of the file decoded as the table stores it
// (CP932 text as UTF-8, an amount with its four decimals, the zero date as
// no date) and loaded with COPY, a table at a time, in one transaction.
// Returns the records loaded, -1 on a failure.
long RawImport(PGconn* c, const std::string& exportFile) {
  const Bytes f = ReadFile(exportFile);
  if (!c || f.size() < 79 || !Exec(c, "BEGIN")) return -1;
  const expcat::Layout* l = nullptr;
  uint32_t current = 0;
  long count = 0;
  std::string rows;
  char num[32];
  bool ok = true;
  for (size_t at = 79; at + 6 <= f.size() && ok;) {
    uint32_t tag;
    uint16_t length;
    std::memcpy(&tag, &f[at], 4);
    std::memcpy(&length, &f[at + 4], 2);
    if (tag != current) {
      if (l && !EndCopy(c, rows)) break;
      rows.clear();
      l = expcat::Find(tag);
      if (!l) break;
      PGresult* r = PQexec(c, (std::string("COPY ") + l->table + " (" + expcat::ColumnNames(*l) + ") FROM STDIN").c_str());
      ok = PQresultStatus(r) == PGRES_COPY_IN;
      PQclear(r);
      current = tag;
    }
    if (!ok || length != l->recSize || at + 6 + length > f.size()) break;
    const unsigned char* rec = &f[at + 6];
    for (uint32_t i = 0; i < l->columnCount; ++i) {
      const expcat::Column& col = l->columns[i];
      const unsigned char* p = rec + col.recOffset;
      if (i) rows += '\t';
      switch (col.kind) {
        case expcat::Kind::I: {
          int32_t v;
          std::memcpy(&v, p, 4);
          rows.append(num, size_t(std::snprintf(num, sizeof num, "%d", v)));
          break;
        }
        case expcat::Kind::C: {
          int64_t v;
          std::memcpy(&v, p, 8);
          const uint64_t a = v < 0 ? uint64_t(-v) : uint64_t(v);
          rows.append(num, size_t(std::snprintf(num, sizeof num, "%s%llu.%04llu", v < 0 ? "-" : "",
                                                 (unsigned long long)(a / 10000), (unsigned long long)(a % 10000))));
          break;
        }
        case expcat::Kind::S: {
          const size_t n = strnlen(reinterpret_cast<const char*>(p), std::min(col.recWidth, col.rowWidth - 1));
          CopyText(&rows, wp::Cp932ToUtf8(std::string_view(reinterpret_cast<const char*>(p), n)));
          break;
        }
        case expcat::Kind::T:
          if (std::memcmp(p, kZeroDate, 19) == 0) rows += "\\N";
          else rows.append(reinterpret_cast<const char*>(p), 19);
          break;
      }
    }
    rows += '\n';
    if (rows.size() > (1u << 20)) {
      ok = PQputCopyData(c, rows.data(), int(rows.size())) == 1;
      rows.clear();
    }
    ++count;
    at = RecordEnd(f, at, l->tag, length);
  }
  ok = ok && l && EndCopy(c, rows);
  if (!ok) {
    Exec(c, "ROLLBACK");
    return -1;
  }
  return Exec(c, "COMMIT") ? count : -1;
}

void EmptyRaw(PGconn* c) {
  size_t n = 0;
  const expcat::Layout* const* all = expcat::Current(&n);
  std::string sql = "BEGIN;";
  for (size_t i = 0; i < n; ++i) sql += std::string(" delete from ") + all[i]->table + ";";
  Exec(c, sql + " COMMIT");
}

// Each table's records of an export file, sorted: the server hands rows
// back where its free space put them, so two equal companies may export
// them in other orders.
std::map<uint32_t, std::vector<Bytes>> Records(const Bytes& f) {
  std::map<uint32_t, std::vector<Bytes>> m;
  for (size_t at = 79; at + 6 <= f.size();) {
    uint32_t tag;
    uint16_t length;
    std::memcpy(&tag, &f[at], 4);
    std::memcpy(&length, &f[at + 4], 2);
    m[tag].emplace_back(f.begin() + long(at + 6), f.begin() + long(at + 6 + length));
    at = RecordEnd(f, at, tag, length);
  }
  for (auto& [tag, recs] : m) std::sort(recs.begin(), recs.end());
  return m;
}

const Bytes& SourceFile() {
  static const Bytes b = [] {
    Company& c = Get();
    if (c.Source().Export(0, c.file.c_str(), "bench", nullptr) != 0) return Bytes();
    return ReadFile(wp::ToHostPath(c.file));
  }();
  return b;
}

void BM_PgRawExport(benchmark::State& state) {
  if (NoServer(state)) return;
  const Bytes& ours = SourceFile();
  if (ours.empty()) return state.SkipWithError("export failed");
  Conn raw = Raw(1);
  const std::string out = Host("raw.kxp");
  // The raw loop writes the component's file byte for byte.
  if (!RawExport(raw.get(), out, ours) || ReadFile(out) != ours)
    return state.SkipWithError("the raw export differs from the component's");
  for (auto _ : state)
    if (!RawExport(raw.get(), out, ours)) state.SkipWithError("raw export failed");
  state.counters["MB"] = double(fs::file_size(out)) / (1 << 20);
}

void BM_PgExport(benchmark::State& state) {
  if (NoServer(state)) return;
  Company& c = Get();
  for (auto _ : state)
    if (c.Source().Export(0, c.file.c_str(), "bench", nullptr) != 0) state.SkipWithError("export failed");
  state.counters["MB"] = double(fs::file_size(wp::ToHostPath(c.file))) / (1 << 20);
}

void BM_PgRawImport(benchmark::State& state) {
  if (NoServer(state)) return;
  Company& c = Get();
  const Bytes& file = SourceFile();
  if (file.empty()) return state.SkipWithError("export failed");
  const std::string host = wp::ToHostPath(c.file);
  Conn raw = Raw(3);
  // The raw load leaves the records the component's import leaves.
  static const bool same = [&] {
    c.EmptyTarget(1);
    EmptyRaw(raw.get());
    if (c.Target(1).Import(0, c.file.c_str(), nullptr) != 0 || RawImport(raw.get(), host) < 0) return false;
    if (c.Target(1).Export(0, "C:\\data\\ours.kxp", "bench", nullptr) != 0 ||
        c.Target(2).Export(0, "C:\\data\\theirs.kxp", "bench", nullptr) != 0)
      return false;
    const auto ours = Records(ReadFile(Host("ours.kxp"))), theirs = Records(ReadFile(Host("theirs.kxp")));
    return ours == theirs && ours == Records(file);
  }();
  if (!same) return state.SkipWithError("the raw import differs from the component's");
  long records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyRaw(raw.get());
    state.ResumeTiming();
    if ((records = RawImport(raw.get(), host)) < 0) state.SkipWithError("raw import failed");
  }
  state.counters["records"] = double(records);
}

void BM_PgImport(benchmark::State& state) {
  if (NoServer(state)) return;
  Company& c = Get();
  if (SourceFile().empty()) return state.SkipWithError("export failed");
  for (auto _ : state) {
    state.PauseTiming();
    c.EmptyTarget(1);
    state.ResumeTiming();
    if (c.Target(1).Import(0, c.file.c_str(), nullptr) != 0) state.SkipWithError("import failed");
  }
}

// Each side's peak in a fresh child (`idle`: the child that only opens the
// company).
void BM_PgPeakMemory(benchmark::State& state) {
  if (NoServer(state)) return;
  if (SourceFile().empty()) return state.SkipWithError("export failed");
  for (auto _ : state) {
    state.counters["export_MB"] = ChildPeakMB("export");
    state.counters["import_MB"] = ChildPeakMB("import");
    state.counters["idle_MB"] = ChildPeakMB("idle");
  }
}

int Child(const std::string& op) {
  if (!PgHost()) return 1;
  Company& c = Get();
  if (op == "export") return c.Source().Export(0, "C:\\data\\child.kxp", "bench", nullptr) != 0;
  if (op == "import") {
    c.EmptyTarget(1);
    return c.Target(1).Import(0, c.file.c_str(), nullptr) != 0;
  }
  return 0;
}

}  // namespace

BENCHMARK(BM_PgRawExport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PgExport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PgRawImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PgImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PgPeakMemory)->Iterations(1);

int main(int argc, char** argv) { return BenchMainWithChildren(argc, argv, Child); }
