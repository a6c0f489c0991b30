// The table copy of the conversion (`ClDataConvertProc::CopyTable`) of an
// older company written in the layouts of schema version 140000, against
// the import of the export file (`_CSysSrvDB::Import`) of the company it
// was sized from, in the same run: the generator's company of 5,000
// employees with a year of pay, two bonus rounds, year-end rows and
// history; the older company holds every table the version has that the
// generated one fills, each with as many rows (the older installation's
// generator, rows that differ per row and column, texts at full width).
// Both sides write into the same emptied company in one transaction.
// Embedded engine.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

void BM_CopyTable(benchmark::State& state) {
  Company& c = Get();
  OldCompany& o = Old();
  ClDataConvertProc* w = Worker();
  for (auto _ : state) {
    state.PauseTiming();
    c.EmptyTarget();
    state.ResumeTiming();
    ClDataAcr::BeginTrans(16);
    for (const std::string& t : o.tables)
      if (long r = w->CopyTable(1, t.c_str(), kVersion, 1, 1, nullptr); r != 0) {
        ClDataAcr::RollbackTrans(16);
        return state.SkipWithError(("copy failed: " + t + " " + std::to_string(r) + " " +
                                    wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg()))
                                       .c_str());
      }
    ClDataAcr::CommitTrans(16);
  }
  state.counters["rows"] = double(o.rows);
  state.counters["tables"] = double(o.tables.size());
}

void BM_Import(benchmark::State& state) {
  Company& c = Get();
  Old();
  if (c.Source().Export(0, c.file.c_str(), "bench", nullptr) != 0) return state.SkipWithError("export failed");
  for (auto _ : state) {
    state.PauseTiming();
    c.EmptyTarget();
    state.ResumeTiming();
    if (long r = c.Target().Import(0, c.file.c_str(), nullptr); r != 0) state.SkipWithError("import failed");
  }
}

}  // namespace

BENCHMARK(BM_CopyTable)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
