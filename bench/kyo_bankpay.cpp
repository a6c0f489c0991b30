// Loading a transfer run of 5,000 transfers (ClBankPayProc::CreateRecordset:
// the query, the run's part of the bank master every new company holds,
// grouping and request pages) against reading the same query's rows alone,
// in the same run; aim: at most 1.5 times. Reading the whole master is
// measured beside them, for scale. The company is made once from the
// model files under $TMPDIR/wm-bench-bankpay.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ClBankPay.h"
#include "ClGyomuMgr.h"
#include "CoreModel.h"
#include "StKYOBANKDATA.h"
#include "_CDataMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"

namespace fs = std::filesystem;

namespace {
constexpr int kTransfers = 5000;

std::string Root() { return (fs::temp_directory_path() / "wm-bench-bankpay").string(); }

_SDBINFO Info(const char* name) {
  _SDBINFO info{};
  std::snprintf(info.dbName, sizeof info.dbName, "%s", name);
  std::snprintf(info.dataLogical, sizeof info.dataLogical, "%s", name);
  std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\%s.mdf", name);
  std::snprintf(info.logLogical, sizeof info.logLogical, "%s_log", name);
  std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\%s.ldf", name);
  return info;
}

const char kQuery[] =
    "select ShainCode, '', BumonCode, Kin1, 0, 0, MotoBank, MotoShiten, 1, MotoKoza, '123', 'テスト', 'ﾃｽﾄ', SakiBank, "
    "SakiShiten, 1, SakiKoza, '山田太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', 1 from TFURI order by MotoBank, MotoShiten, MotoKoza, No";

struct Company {
  _CSysDB sys;
  _CSysMngDB mng;
  _CSysSrvDB srv;
  Company() {
    setenv("WAGEMONT_HOME", Root().c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    fs::remove_all(Root());
    fs::create_directories(Root() + "/drives/c/data");
    sys.PutMngDBName("KKVR25MNGDB");
    sys.PutSrvDBName("KKVR25SRVDB");
    sys.Open(nullptr, nullptr, nullptr);
    CoreBuildModelFiles(&sys, "C:\\model\\");
    _SDBINFO m = Info("KKVR25MNGDB");
    mng.CreateDB(&sys, &m, "C:\\model\\", 1);
    mng.Open(&sys);
    _SDBINFO s = Info("KKVR25SRVDB001");
    _CSysSrvDB maker;
    maker.CreateDB(&mng, 0, &s, "C:\\model\\", "(local)", "sa", "adm", 1, 0);
    srv.Open(&mng, 1);
    IZAMDatabase* db = srv.GetDB();
    if (!db) {
      std::fprintf(stderr, "the bench company could not be made under %s\n", Root().c_str());
      std::exit(1);
    }
    _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, db);
    ClGyomuMgr::Instance()->SetCompany(1, "bench");
    db->Execute(
        "CREATE TABLE TFURI (No INTEGER PRIMARY KEY, ShainCode INTEGER, BumonCode INTEGER, Kin1 MONEY, "
        "MotoBank INTEGER, MotoShiten INTEGER, MotoKoza INTEGER, SakiBank INTEGER, SakiShiten INTEGER, "
        "SakiKoza INTEGER)");
    // Real receiving branches of the master, spread over it; three paying accounts.
    db->BeginTrans(0);
    db->Execute(
        "INSERT INTO TFURI (ShainCode, BumonCode, Kin1, MotoBank, MotoShiten, MotoKoza, SakiBank, SakiShiten, "
        "SakiKoza) SELECT n, n % 50, 100000 + n, 1, 1 + n % 3, 1234567, SITNT_BankCode, SITNT_ShitenCode, n "
        "FROM (WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 5000) SELECT n FROM c) "
        "JOIN SITNT ON SITNT.rowid = 1 + (n * 7919) % (SELECT count(*) FROM SITNT)");
    db->CommitTrans();
  }
};

Company& TheCompany() {
  static Company c;
  return c;
}

void BM_QueryAlone(benchmark::State& state) {
  TheCompany();
  for (auto _ : state) {
    ClBankPayAccess a;
    long n = 0;
    a.CreateRecordset(kQuery, &n);
    if (n != kTransfers) state.SkipWithError("wrong row count");
    StBPAYRSDATA r{};
    for (long i = 0; i < n; ++i) a.GetData(i, &r);
    benchmark::DoNotOptimize(r);
  }
}

void BM_BankListAlone(benchmark::State& state) {
  TheCompany();
  for (auto _ : state) {
    StKYOBANKDATA* list = nullptr;
    long n = 0;
    ClGyomuMgr::Instance()->GetBankList(&list, &n, 1);
    if (n < 20000) state.SkipWithError("no master");
    delete[] list;
  }
}

void BM_LoadWithMaster(benchmark::State& state) {
  TheCompany();
  for (auto _ : state) {
    ClBankPayProc p;
    p.Init();
    if (p.CreateRecordset(kQuery) != 0 || p.GetBankCount() < 1000) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(p.GetDataCnt(1));
  }
}

BENCHMARK(BM_QueryAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_BankListAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadWithMaster)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
