// The transfer run of kyo_bankpay on the PostgreSQL engine: the same
// generated company (5,800 employees, the first 5,000 transfers of the last
// month) made on the test server, its run loaded by the transfer processor
// (with the bank list kept from the company's earlier runs, and as the first
// run that reads it) against the same query's rows alone, in the same run.
// Needs the test server:
//   d=$(scripts/pgserver.sh start); WAGEMONT_TEST_PG_HOST=$d bench_kyo_bankpay_pg
//   scripts/pgserver.sh stop $d
// without it every case says so and skips. The company stays on the server
// under $TMPDIR/wm-bench-bankpay-pg while the server lives.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClInitiator.h"
#include "_CDataMgr.h"
#include "_CSysSrvDB.h"
#include "bankpay_run.h"
#include "db/instance.h"
#include "wmgen.h"

namespace {
namespace fs = std::filesystem;

[[maybe_unused]] const int kKeepHeap = mallopt(M_TRIM_THRESHOLD, 256 << 20) + mallopt(M_MMAP_THRESHOLD, 32 << 20);

const char* PgHost() {
  const char* h = std::getenv("WAGEMONT_TEST_PG_HOST");
  return h && *h ? h : nullptr;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "the bench company on the server: %s\n", why.c_str());
  std::exit(1);
}

// The data root on the server's instance, its company made by the program's
// own first-start and new-data steps and the generator (anew when the
// server is not the one it was made on), then opened.
bool Open() {
  static const bool opened = [] {
    const std::string root = (fs::temp_directory_path() / "wm-bench-bankpay-pg").string(), mark = root + "/server";
    std::string made;
    if (std::ifstream f(mark); f) std::getline(f, made);
    const bool fresh = made != PgHost();
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    ClInitiator* init = ClInitiator::Instance();
    if (fresh) {
      fs::remove_all(root);
      fs::create_directories(root + "/settings");
      std::ofstream(root + "/settings/instances.ini")
          << "[MSSQLSERVER]\nEngine=postgresql\nHost=" << PgHost() << "\nUser=wagemont\nPrefix=wmbbank_\n";
      std::string err;
      wpdb::DropServerDatabases("MSSQLSERVER", &err);
      wmgen::Settings s;
      s.employees = 5800, s.departments = 5800 / 25, s.firstMonth = 202511, s.lastMonth = 202512, s.fill = wmgen::kPay;
      if (long r = init->Execute1(0, 0); r != 0) Fail("the first start failed (" + std::to_string(r) + ")");
      long number = 0;
      if (long r = init->CreateCompany(s.companyName, s.firstMonth, 25, &number); r != 0)
        Fail("the new company failed (" + std::to_string(r) + ")");
      _CSysSrvDB* srv = _CDataMgr::Instance()->GetSysSrvDBObject();
      std::string error;
      if (!srv || !srv->GetDB() || wmgen::MakeCompany(srv->GetDB(), s, nullptr, &error) != 0) Fail(error);
      if (init->ChangeCompany(number) != 0) Fail("reopening the company failed");
      std::ofstream(mark) << PgHost() << '\n';
    } else if (long r = init->Execute1(0, 0); r != 0) {
      Fail("the start failed (" + std::to_string(r) + ")");
    }
    return true;
  }();
  return opened;
}

bool NoServer(benchmark::State& state) {
  if (PgHost()) return !Open();
  state.SkipWithError("no PostgreSQL test server: set WAGEMONT_TEST_PG_HOST (scripts/pgserver.sh start)");
  return true;
}

void BM_PgQueryAlone(benchmark::State& state) {
  if (!NoServer(state)) bankpaybench::QueryLoop(state);
}
void BM_PgLoadWithMaster(benchmark::State& state) {
  if (!NoServer(state)) bankpaybench::RunLoop(state, false);
}
void BM_PgLoadFirstRun(benchmark::State& state) {
  if (!NoServer(state)) bankpaybench::RunLoop(state, true);
}

BENCHMARK(BM_PgQueryAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgLoadWithMaster)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PgLoadFirstRun)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
