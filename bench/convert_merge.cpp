// The merged conversion of one company (`MergeConvertCompany`, every
// importer, the finishing pass and the layout chain) against the least raw
// work of its rows: an INSERT ... SELECT of the same older rows into the
// company's own table definitions, keys and indexes as the program made
// them, and the rows the merge writes that the older tables do not hold
// (taken once from a committed merge); beside it, reported only, the older
// copy of the same tables into tables with no key. All in the same run: an older payroll company of
// 5,000 employees with twelve months of pay headers and its personnel
// company with the same employees. Each merge runs in a transaction that
// is rolled back, so every repetition builds the same company. Data made
// once under $TMPDIR/wm-bench-convmerge and reused; what a stopped run
// left is made anew. The last line gives the ratios of the medians.
// Embedded engine.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <time.h>

#include "ClConvInfo.h"
#include "ClConvRecord.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "com/textconv.h"
#include "export_company.h"
#include "tests/ConvFixture.h"
#include "wm_oldsource.h"
#include "wm_tablerows.h"

namespace {

using exportbench::Company;
namespace fs = std::filesystem;

constexpr char kMergeBenchOld[] = "KVR24";
constexpr char kMergeBenchPayroll[] = "KKVR24SRVDB001";
constexpr char kMergeBenchPersonnel[] = "KQELSRVDB001";
constexpr int kMergeBenchEmployees = exportbench::kEmployees;

Company& MergeBenchCompany() {
  static Company c("wm-bench-convmerge", 2);
  return c;
}

// The timed seconds of every repetition of the three cases; the ratios of
// their medians are printed when the run ends, and are the copies' counters.
struct MergeBenchTimes {
  std::vector<double> merge, keyed, copy;
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  double Ratio(const std::vector<double>& base) const {
    return merge.empty() || base.empty() ? 0 : Median(merge) / Median(base);
  }
  ~MergeBenchTimes() {
    if (merge.empty()) return;
    std::printf("merge median %.0f ms", Median(merge) * 1000);
    if (!keyed.empty())
      std::printf(", keyed copy median %.0f ms, ratio %.1f (bound 4)", Median(keyed) * 1000, Ratio(keyed));
    if (!copy.empty())
      std::printf(", unkeyed copy median %.0f ms, ratio %.1f (reported only)", Median(copy) * 1000, Ratio(copy));
    std::printf("\n");
  }
};

MergeBenchTimes& MergeBenchTimed() {
  static MergeBenchTimes t;
  return t;
}

// <chrono> does not build with the narrow text's character set.
double MergeBenchNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

template <class T>
std::string MergeBenchBytes(const T& t) {
  return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}

// Every kind of one product's database with the rows given, the others empty.
void MergeBenchProduct(IZAMDatabasePtr& master, const std::string& root, const char* db, char suffix,
                       std::map<std::string, std::vector<std::string>> rows) {
  IZAMDatabasePtr d = wmtest::OldSourceDatabase(master, root, kMergeBenchOld, db);
  d->BeginTrans(0);
  std::set<std::string> tables;
  for (const convreader::KindDesc& k : convreader::KindDescTable) {
    const std::string name = k.KindName;
    if (name.back() != suffix || !tables.insert(k.TableName).second) continue;
    wmtest::OldWriteRows(d, convtest::LayoutOf(k.KindName), rows[name]);
  }
  d->CommitTrans();
  d->raw_Close();
}

// The older company pair, written once.
void MergeBenchSources() {
  static bool made = [] {
    Company& c = MergeBenchCompany();
    const std::string done = c.root + "/old-written";
    if (fs::exists(done)) return true;
    // What a run stopped before the mark left (an attached database, half
    // its rows) is made anew.
    fs::remove_all(c.root + "/instance/" + kMergeBenchOld);
    fs::remove_all(c.root + "/drives/c/" + kMergeBenchOld);
    IZAMDatabasePtr master = wmtest::OldSourceMaster(kMergeBenchOld);
    StConvCOMPP comp{};
    comp.Key = 1, comp.CreateYMD = 36000, comp.PayYMKijun = 1, comp.ShahoChoshuHoho = 1;
    std::strcpy(comp.CompanyName, "旧給与株式会社");
    StPCLDINFO calendar{};
    calendar.GroupId = 1, calendar.CurrentPayYear = 2026;
    std::vector<std::string> shedp, shed1, phedp;
    for (int i = 1; i <= kMergeBenchEmployees; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "社員%05d", i);
      shedp.push_back(wmtest::OldRow(convtest::LayoutOf("SHEDP")).Int("ShainID", i).Int("Z5", 1).Text("Z6", name));
      shed1.push_back(wmtest::OldRow(convtest::LayoutOf("SHED1")).Int("ShainID", i).Text("Q9", name));
      for (int m = 1; m <= 12; ++m) {
        StConvPHEDP pay{};
        pay.PayYM = pay.PayPayYM = 202500 + m, pay.ShainID = i, pay.GroupID = 1;
        phedp.push_back(MergeBenchBytes(pay));
      }
    }
    MergeBenchProduct(master, c.root, kMergeBenchPayroll, 'P',
                      {{"SDBKP", {MergeBenchBytes(StConvSDBK{36000, 36001, 150110})}},
                       {"NOWPP", {MergeBenchBytes(StConvNOWPP{35600, 35601, 202604, 202601})}},
                       {"COMPP", {MergeBenchBytes(comp)}},
                       {"PCLDP", {MergeBenchBytes(calendar)}},
                       {"SHEDP", shedp},
                       {"PHEDP", phedp}});
    std::vector<std::string> htdt;
    for (const StHTDTINFO& h : wmtest::TableRows<StHTDTINFO>(c.Target().GetDB(), "HTDTT", ""))
      htdt.push_back(MergeBenchBytes(h));
    MergeBenchProduct(
        master, c.root, kMergeBenchPersonnel, '1',
        {{"SDBK1", {MergeBenchBytes(StConvSDBK{37000, 37001, 20000})}},
         {"HTDT1", htdt},
         {"NOWD1",
          {MergeBenchBytes(StConvNOWD1{37100, 37101, 0, 0, 2026, {202604, 202605, 202604, 202605, 202604, 202605}})}},
         {"COMP1", {wmtest::OldRow(convtest::LayoutOf("COMP1")).Int("CompanyID", 1).Text("CompanyName", "人事株式会社")}},
         {"SHED1", shed1}});
    master->raw_Close();
    std::fclose(std::fopen(done.c_str(), "w"));
    return true;
  }();
  (void)made;
}

// The target company opened as the program opens one, and the worker with
// the pair's entry.
ClDataConvertProc* MergeBenchWorker() {
  static ClDataConvertProc* p = [] {
    Company& c = MergeBenchCompany();
    IZAMDatabase* mng = nullptr;
    c.mng.GetDataObject(&mng);
    _CDataMgr::Instance()->SetSysMngDBObject(&c.mng, mng);
    _CDataMgr::Instance()->SetSysSrvDBObject(&c.Target(), c.Target().GetDB());
    ClGyomuMgr::Instance()->SetCompany(2, "bench");
    auto* w = new ClDataConvertProc;
    StCONVCOMPINFO e{};
    e.KyuCompanyId = 1, e.QelCompanyId = 1, e.CloseDay = 20, e.PayDay = 25, e.PayStandard = 1;
    if (ClTblAcr::Instance()->Initiate(&c.mng, &c.Target()) != 0 || w->Init() != 0 || w->AppendCompanyEntry(e) != 0) {
      std::fprintf(stderr, "the worker cannot be made\n");
      std::exit(1);
    }
    return w;
  }();
  return p;
}

void MergeBenchOpen(ClDataConvertProc* w) {
  const std::string server = std::string("(local)\\") + kMergeBenchOld;
  if (w->OpenSrvConnection(w->PayrollSrvDB(), server.c_str(), kMergeBenchPayroll) != 0 ||
      w->OpenSrvConnection(w->PersonnelSrvDB(), server.c_str(), kMergeBenchPersonnel) != 0) {
    std::fprintf(stderr, "the worker cannot reach the older company\n");
    std::exit(1);
  }
}

void BM_MergeConvertCompany(benchmark::State& state) {
  MergeBenchSources();
  ClDataConvertProc* w = MergeBenchWorker();
  for (auto _ : state) {
    state.PauseTiming();
    MergeBenchOpen(w);
    state.ResumeTiming();
    const double t0 = MergeBenchNow();
    ClDataAcr::BeginTrans(16);
    const long r = w->MergeConvertCompany(1, 1, nullptr, 2);
    const double seconds = MergeBenchNow() - t0;
    state.PauseTiming();
    long employees = 0;
    if (r == 0) {
      ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
      ClDataAcr acr;
      long n = 0;
      int32_t count = 0;
      if (acr.CreateRecordset(1, "select count(*) from SHEDT", bind, 1, sizeof bind, &n) >= 0 && n > 0)
        acr.GetCacheData(4, reinterpret_cast<char*>(&count), 0);
      employees = count;
    }
    ClDataAcr::RollbackTrans(16);
    state.ResumeTiming();
    if (r != 0)
      return state.SkipWithError(
          ("merge failed: " + std::to_string(r) + " " + wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg())).c_str());
    if (employees != kMergeBenchEmployees) return state.SkipWithError("the merged company lacks employees");
    MergeBenchTimed().merge.push_back(seconds);
  }
  state.counters["employees"] = kMergeBenchEmployees;
}

// A scratch database with one older source attached as "s" and the
// names and columns of the source's tables.
struct MergeBenchScratch {
  sqlite3* db = nullptr;
  std::vector<std::pair<std::string, std::vector<std::string>>> tables;
  MergeBenchScratch(const std::string& file, const std::string& source) {
    fs::remove(file);
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return;
    sqlite3_exec(db, ("ATTACH '" + source + "' AS s").c_str(), nullptr, nullptr, nullptr);
    for (const std::string& t : Column(db, "SELECT name FROM s.sqlite_master WHERE type = 'table'"))
      tables.push_back({t, Column(db, "SELECT name FROM pragma_table_info('" + t + "', 's')")});
  }
  ~MergeBenchScratch() { sqlite3_close(db); }
  static std::vector<std::string> Column(sqlite3* db, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) out.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
  }
};

std::string MergeBenchSourceFile(int s) {
  return MergeBenchCompany().root + "/drives/c/" + kMergeBenchOld + "/Data/" +
         (s == 0 ? kMergeBenchPayroll : kMergeBenchPersonnel) + ".mdf";
}

// The company's own table definitions as the program made the target
// company (each table's CREATE TABLE, then its indexes) and its columns.
struct MergeBenchTableDdl {
  std::vector<std::string> create;
  std::set<std::string> columns;
};
const std::map<std::string, MergeBenchTableDdl>& MergeBenchCompanyDdl() {
  static const std::map<std::string, MergeBenchTableDdl> ddl = [] {
    std::map<std::string, MergeBenchTableDdl> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(Company::DbFile(2).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL AND type IN ('table', 'index') "
                       "ORDER BY type <> 'table', rowid",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))].create.push_back(
          reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    for (auto& [table, d] : out)
      for (const std::string& c : MergeBenchScratch::Column(db, "SELECT name FROM pragma_table_info('" + table + "')"))
        d.columns.insert(c);
    sqlite3_close(db);
    if (!out.count("PHEDT") || !out.count("SHEDT")) {
      std::fprintf(stderr, "the company's table definitions cannot be read from %s\n", Company::DbFile(2).c_str());
      std::exit(1);
    }
    return out;
  }();
  return ddl;
}

// A whole database copied by the engine's backup, file to file.
bool MergeBenchBackup(const std::string& from, const std::string& to) {
  sqlite3* src = nullptr;
  sqlite3* dst = nullptr;
  bool ok = sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_open(to.c_str(), &dst) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
    ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
  }
  sqlite3_close(src);
  sqlite3_close(dst);
  return ok;
}

// The rows one committed merge writes into the tables that neither older
// source fills (the finishing pass's history among them), each such table
// copied as it is into a file of their own. Made once a run, untimed, by
// the program under test (a stale file would hold another build's rows): a
// merge committed into the target company, the tables copied out, the
// target then put back as it was, so every repetition still merges into
// the same company.
std::string MergeBenchMergedRows() {
  static const std::string file = [] {
    Company& c = MergeBenchCompany();
    const std::string rows = c.root + "/merged-rows.db";
    ClDataConvertProc* w = MergeBenchWorker();
    const std::string before = c.root + "/merge-before.db";
    for (const std::string& f : {before, before + "-wal", before + "-shm", rows}) fs::remove(f);
    bool ok = MergeBenchBackup(Company::DbFile(2), before);
    if (ok) {
      MergeBenchOpen(w);
      ClDataAcr::BeginTrans(16);
      ok = w->MergeConvertCompany(1, 1, nullptr, 2) == 0;
      ok = (ok ? ClDataAcr::CommitTrans(16) : ClDataAcr::RollbackTrans(16)) >= 0 && ok;
    }
    if (ok) {
      sqlite3* db = nullptr;
      ok = sqlite3_open(rows.c_str(), &db) == SQLITE_OK;
      std::vector<std::string> attach = {"ATTACH '" + Company::DbFile(2) + "' AS m", "ATTACH '" + before + "' AS b",
                                         "ATTACH '" + MergeBenchSourceFile(0) + "' AS s0",
                                         "ATTACH '" + MergeBenchSourceFile(1) + "' AS s1"};
      for (const std::string& q : attach) ok = ok && sqlite3_exec(db, q.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
      auto filled = [db](const std::string& schema, const std::string& t) {
        const std::vector<std::string> has = MergeBenchScratch::Column(
            db, "SELECT name FROM " + schema + ".sqlite_master WHERE type = 'table' AND name = '" + t + "'");
        return !has.empty() && !MergeBenchScratch::Column(db, "SELECT 1 FROM " + schema + ".\"" + t + "\" LIMIT 1").empty();
      };
      sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
      // Written: a row the company did not hold before, row number and all
      // (the rows the merge leaves as they were are no work of it).
      for (const std::string& t : MergeBenchScratch::Column(db, "SELECT name FROM m.sqlite_master WHERE type = 'table'")) {
        if (!ok || !filled("m", t) || filled("s0", t) || filled("s1", t)) continue;
        const std::string q = "\"" + t + "\"", written = "SELECT * FROM m." + q +
                                                       " WHERE rowid IN (SELECT rowid FROM (SELECT rowid, * FROM m." +
                                                       q + " EXCEPT SELECT rowid, * FROM b." + q + "))";
        if (MergeBenchScratch::Column(db, "SELECT 1 FROM (" + written + ") LIMIT 1").empty()) continue;
        ok = sqlite3_exec(db, ("CREATE TABLE " + q + " AS " + written).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
      }
      ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
      sqlite3_close(db);
    }
    if (fs::exists(before)) ok = MergeBenchBackup(before, Company::DbFile(2)) && ok;
    for (const std::string& f : {before, before + "-wal", before + "-shm"}) fs::remove(f);
    if (!ok) {
      std::fprintf(stderr, "the committed merge's rows cannot be made under %s\n", c.root.c_str());
      std::exit(1);
    }
    return rows;
  }();
  return file;
}

// The least raw work of the rows the merge writes: each older table with
// rows into the company's own definition of it (its keys and indexes),
// the columns both have, by one INSERT ... SELECT in the stored order (an
// ORDER BY the key measured slower: the sort costs more than the
// out-of-order inserts). Each source into a scratch database of its own,
// as both hold tables of the same names (the employees, the company row).
// A table the company lacks is copied as it is. The rows the merge writes
// into tables neither source fills (the committed merge's, see
// MergeBenchMergedRows) go in the same way with the second source.
void BM_InsertSelectKeyed(benchmark::State& state) {
  MergeBenchSources();
  Company& c = MergeBenchCompany();
  const auto& ddl = MergeBenchCompanyDdl();
  const std::string mergedRows = MergeBenchMergedRows();
  for (auto _ : state) {
    double seconds = 0;
    for (int s = 0; s < 2; ++s) {
      state.PauseTiming();
      MergeBenchScratch scratch(c.root + "/keyed-target" + std::to_string(s) + ".db", MergeBenchSourceFile(s));
      if (!scratch.db) return state.SkipWithError("no scratch database");
      // The merge's own rows go with the second source, in the same
      // transaction (one commit no more than before).
      std::vector<std::pair<std::string, std::vector<std::string>>> merged;
      if (s == 1) {
        sqlite3_exec(scratch.db, ("ATTACH '" + mergedRows + "' AS r").c_str(), nullptr, nullptr, nullptr);
        for (const std::string& t :
             MergeBenchScratch::Column(scratch.db, "SELECT name FROM r.sqlite_master WHERE type = 'table'"))
          merged.push_back(
              {t, MergeBenchScratch::Column(scratch.db, "SELECT name FROM pragma_table_info('" + t + "', 'r')")});
      }
      std::vector<std::string> sql;
      std::set<std::string> made;
      for (const auto& [from, tables] : {std::pair{"s", &scratch.tables}, std::pair{"r", &merged}})
        for (const auto& [t, columns] : *tables) {
          auto it = ddl.find(t);
          if (it == ddl.end()) {
            sql.push_back("CREATE TABLE \"" + t + "\" AS SELECT * FROM " + from + ".\"" + t + "\"");
            continue;
          }
          if (made.insert(t).second) sql.insert(sql.end(), it->second.create.begin(), it->second.create.end());
          std::string list;
          for (const std::string& col : columns)
            if (it->second.columns.count(col)) list += (list.empty() ? "" : ", ") + col;
          sql.push_back("INSERT INTO main.\"" + t + "\" (" + list + ") SELECT " + list + " FROM " + from + ".\"" + t +
                        "\"");
        }
      state.ResumeTiming();
      const double t0 = MergeBenchNow();
      sqlite3_exec(scratch.db, "BEGIN", nullptr, nullptr, nullptr);
      for (const std::string& q : sql)
        if (sqlite3_exec(scratch.db, q.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
          return state.SkipWithError(("keyed copy failed: " + q.substr(0, 60) + ": " + sqlite3_errmsg(scratch.db)).c_str());
      sqlite3_exec(scratch.db, "COMMIT", nullptr, nullptr, nullptr);
      seconds += MergeBenchNow() - t0;
    }
    MergeBenchTimed().keyed.push_back(seconds);
  }
  if (!MergeBenchTimed().merge.empty())
    state.counters["merge_per_keyed"] = MergeBenchTimed().Ratio(MergeBenchTimed().keyed);
}

// The same older tables copied as they are between attached databases,
// into tables with no key, index or order: less than the least work of the
// merge's result, reported only.
void BM_InsertSelectCopy(benchmark::State& state) {
  MergeBenchSources();
  Company& c = MergeBenchCompany();
  const std::string folder = c.root + "/drives/c/" + kMergeBenchOld + "/Data/";
  const std::string scratch = c.root + "/copy-target.db";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(scratch);
    sqlite3* db = nullptr;
    if (sqlite3_open(scratch.c_str(), &db) != SQLITE_OK) return state.SkipWithError("no scratch database");
    std::vector<std::string> tables[2];
    const char* const names[2] = {kMergeBenchPayroll, kMergeBenchPersonnel};
    for (int s = 0; s < 2; ++s) {
      const std::string attach = "ATTACH '" + folder + names[s] + ".mdf' AS s" + std::to_string(s);
      sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
      sqlite3_stmt* st = nullptr;
      const std::string list = "SELECT name FROM s" + std::to_string(s) + ".sqlite_master WHERE type = 'table'";
      sqlite3_prepare_v2(db, list.c_str(), -1, &st, nullptr);
      while (sqlite3_step(st) == SQLITE_ROW) tables[s].push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      sqlite3_finalize(st);
    }
    state.ResumeTiming();
    const double t0 = MergeBenchNow();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int s = 0; s < 2; ++s)
      for (const std::string& t : tables[s]) {
        const std::string sql = "CREATE TABLE s" + std::to_string(s) + "_" + t + " AS SELECT * FROM s" +
                                std::to_string(s) + ".\"" + t + "\"";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
          sqlite3_close(db);
          return state.SkipWithError(("copy failed: " + t).c_str());
        }
      }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = MergeBenchNow() - t0;
    state.PauseTiming();
    sqlite3_close(db);
    MergeBenchTimed().copy.push_back(seconds);
    state.ResumeTiming();
  }
  // The merge's median over the copy's, of the repetitions run so far (the
  // line printed at the end holds all of them).
  if (!MergeBenchTimed().merge.empty())
    state.counters["merge_per_copy"] = MergeBenchTimed().Ratio(MergeBenchTimed().copy);
}

}  // namespace

BENCHMARK(BM_MergeConvertCompany)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_InsertSelectKeyed)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_InsertSelectCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
