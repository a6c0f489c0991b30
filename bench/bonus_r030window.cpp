// The list form's record window over a round of 2,000 employees: the
// window moved across all of them, 100 records at a time, through the
// batch readers (one call per kind of row and run), against the same rows
// read one employee at a time through the one-employee readers. The ratio
// of the medians is what the batch readers save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../bonus/r030/procs/R030Procs.h"
#include "../bonus/procs/BonusProcs.h"
#include "ClGyomuMgr.h"
#include "ClR030Access.h"
#include "StR030SHAINREC.h"
#include "TblDef.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "db/zamdb.h"
#include "win/globalmem.h"
#include "../testdata/wm_testdb.h"

namespace {

constexpr long kStaff = 2000;
constexpr long kRun = 100;
constexpr long kRound = 202402;

struct Round {
  IZAMDatabasePtr conn[2];
  Round() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("wm-bench-r030-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "drives/c/data");
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    IZAMDatabasePtr master;
    master.CreateInstance(CLSID_ZAMDatabase);
    master->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
    const char* names[2] = {"KWENMNGDB", "KWENSRVDB001"};
    for (int k = 0; k < 2; ++k) {
      wmtest::AttachDatabase(master, root, names[k]);
      conn[k] = wmtest::UseDatabase(master, names[k]);
      dacr::ApplySchema(conn[k], k);
    }
    _CDataMgr::Instance()->SetSysMngDBObject(nullptr, conn[0]);
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, conn[1]);
    ClGyomuMgr::Instance()->SetCompany(1, "bench");
    R030RegisterProcedures();
    IZAMDatabase* db = conn[1].GetInterfacePtr();
    db->BeginTrans();
    for (long id = 1; id <= kStaff; ++id) {
      const std::string s = std::to_string(id);
      Insert(db, "SHEDT", {{"ShainID", s}, {"BumonID", std::to_string(10 + id % 7)}, {"Name", "'社員'"},
                           {"NyushaYMD", "'2015-04-01 00:00:00'"}, {"GroupID", "1"}, {"BasepayType", "1"},
                           {"ShugyoType", "1"}});
      Insert(db, "BHEDT", {{"ShoriYearCount", std::to_string(kRound)}, {"ShainID", s},
                           {"CreateYMD", "'2024-06-01 00:00:00'"}, {"BonusKin", std::to_string(300000 + id)}});
      for (const char* item : {"22101", "23101"})
        Insert(db, "BSKJT", {{"ShoriYearCount", std::to_string(kRound)}, {"ShainId", s},
                             {"ItemId", std::string("'") + item + "'"}, {"ItemType", item[1] == '2' ? "2" : "3"},
                             {"ItemKind", "1"}, {"Amount", "10000"}});
      Insert(db, "BKINT", {{"ShoriYearCount", std::to_string(kRound)}, {"ShainId", s}, {"KintaiId", "'24001'"},
                           {"ItemKind", "4"}, {"TimeCount", "200"}});
      Insert(db, "BBNKT", {{"ShoriYearCount", std::to_string(kRound)}, {"ShainId", s}, {"FurikomiNo", "1"}});
    }
    db->CommitTrans();
  }
  // A row with every column the values name, the others their defaults.
  static void Insert(IZAMDatabase* db, const char* table, const std::map<std::string, std::string>& v) {
    const dacr::TableDef* t = dacr::FindTable(table);
    std::string cols, vals;
    for (uint32_t i = 0; t && i < t->columnCount; ++i) {
      const dacr::ColumnDef& c = t->columns[i];
      auto it = v.find(c.name);
      cols += std::string(i ? ", " : "") + t->table + "_" + c.name;
      vals += std::string(i ? ", " : "") +
              (it != v.end() ? it->second : c.kind == dacr::ColKind::Str ? "''" : c.kind == dacr::ColKind::Date ? "NULL" : "0");
    }
    db->Execute((std::string("INSERT INTO ") + table + " (" + cols + ") VALUES(" + vals + ")").c_str());
  }
};

Round& Fixture() {
  static Round r;
  return r;
}

void FreeRec(StR030SHAINREC& r) {
  for (HGLOBAL h : {r.Shed, r.Ssku, r.Skoj, r.Stan, r.Bhed, r.BShikyu, r.BKoujyo, r.Bkin, r.Bbnk})
    if (h) GlobalFree(h);
  r = StR030SHAINREC{};
}

void BM_WindowByBatchReaders(benchmark::State& state) {
  Fixture();
  ClR030Access a;
  std::vector<StR030SHAINREC> recs(kRun);
  long rows = 0;
  for (auto _ : state) {
    for (long first = 0; first < kStaff; first += kRun) {
      for (long i = 0; i < kRun; ++i) recs[i] = StR030SHAINREC{}, recs[i].ShainID = first + i + 1;
      long r = a.GetShedInfo(recs.data(), kRun);
      if (!r) r = a.ReadSskuInfo(recs.data(), kRun, 0);
      if (!r) r = a.ReadSkojInfo(recs.data(), kRun, 0);
      if (!r) r = a.ReadStanInfo(recs.data(), kRun, 0);
      if (!r) r = a.ReadBhedInfo(kRound, recs.data(), kRun, 0);
      if (!r) r = a.ReadBShikyuInfo(kRound, recs.data(), kRun, 0);
      if (!r) r = a.ReadBKoujyoInfo(kRound, recs.data(), kRun, 0);
      if (!r) r = a.ReadBkinInfo(kRound, recs.data(), kRun, 0);
      if (!r) r = a.ReadBbnkInfo(kRound, recs.data(), kRun, 0);
      if (r) state.SkipWithError("a batch reader failed");
      for (StR030SHAINREC& rec : recs) rows += rec.BShikyuCount + rec.BKoujyoCount + rec.BkinCount, FreeRec(rec);
    }
  }
  benchmark::DoNotOptimize(rows);
  state.SetItemsProcessed(state.iterations() * kStaff);
}

void BM_WindowByOneEmployeeReads(benchmark::State& state) {
  Fixture();
  ClR030Access a;
  long rows = 0;
  for (auto _ : state) {
    for (long id = 1; id <= kStaff; ++id) {
      StR030SHAINREC one{};
      one.ShainID = id;
      long n = 0, r = a.GetShedInfo(&one, 1);
      HGLOBAL blocks[5] = {};
      long counts[5] = {};
      if (!r) r = a.ReadBhedPrint(&blocks[0], kRound, id, &n);
      if (!r) r = a.ReadBShikyuPrint(&blocks[1], kRound, id, &counts[1]);
      if (!r) r = a.ReadBKoujyoPrint(&blocks[2], kRound, id, &counts[2]);
      if (!r) r = a.ReadBkinPrint(&blocks[3], kRound, id, &counts[3]);
      if (!r) r = a.ReadShainBbnkInfo(&blocks[4], kRound, id, &counts[4]);
      if (r) state.SkipWithError("a reader failed");
      rows += counts[1] + counts[2] + counts[3];
      for (HGLOBAL h : blocks)
        if (h) GlobalFree(h);
      FreeRec(one);
    }
  }
  benchmark::DoNotOptimize(rows);
  state.SetItemsProcessed(state.iterations() * kStaff);
}

BENCHMARK(BM_WindowByBatchReaders)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_WindowByOneEmployeeReads)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace
