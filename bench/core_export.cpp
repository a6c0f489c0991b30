// The company-data export file of a company of 5,000 employees with a year
// of pay (about 57,000 pay headers with their rows) and two bonus rounds,
// written by the export engine and read back into an empty company by the
// import, each against copying the company's database file as `cp` does,
// in the same run. The company is made once by the generator under
// $TMPDIR/wm-bench-export.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CoreModel.h"
#include "ExpCatalogue.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "db/zamdb.h"
#include "win/paths.h"
#include "bench_company.h"

namespace fs = std::filesystem;

namespace {
constexpr int kEmployees = 5000;
constexpr int kMonths = 12;

std::string Root() { return (fs::temp_directory_path() / "wm-bench-export").string(); }

_SDBINFO Info(const char* name) {
  _SDBINFO info{};
  std::snprintf(info.dbName, sizeof info.dbName, "%s", name);
  std::snprintf(info.dataLogical, sizeof info.dataLogical, "%s", name);
  std::snprintf(info.dataPath, sizeof info.dataPath, "C:\\data\\%s.mdf", name);
  std::snprintf(info.logLogical, sizeof info.logLogical, "%s_log", name);
  std::snprintf(info.logPath, sizeof info.logPath, "C:\\data\\%s.ldf", name);
  return info;
}

struct Company {
  _CSysDB sys;
  _CSysMngDB mng;
  _CSysSrvDB src, dst;
  std::string file, copy;
  Company() {
    setenv("WAGEMONT_HOME", Root().c_str(), 1);
    setenv("WAGEMONT_SA_PASSWORD", "adm", 1);
    // Made anew unless an earlier run finished making it.
    const std::string done = Root() + "/generated";
    const bool fresh = !fs::exists(done);
    if (fresh) fs::remove_all(Root());
    fs::create_directories(Root() + "/drives/c/data");
    sys.PutMngDBName("KKVR25MNGDB");
    sys.PutSrvDBName("KKVR25SRVDB");
    sys.Open(nullptr, nullptr, nullptr);
    if (fresh) {
      CoreBuildModelFiles(&sys, "C:\\model\\");
      _SDBINFO m = Info("KKVR25MNGDB");
      mng.CreateDB(&sys, &m, "C:\\model\\", 1);
    }
    mng.Open(&sys);
    for (int n : {1, 2}) {
      if (!fresh) break;
      char name[32];
      std::snprintf(name, sizeof name, "KKVR25SRVDB%03d", n);
      _SDBINFO s = Info(name);
      _CSysSrvDB maker;
      maker.CreateDB(&mng, 0, &s, "C:\\model\\", "(local)", "sa", "adm", 1, 0);
    }
    src.Open(&mng, 1);
    dst.Open(&mng, 2);
    if (!src.GetDB() || !dst.GetDB()) {
      std::fprintf(stderr, "the bench company could not be made under %s\n", Root().c_str());
      std::exit(1);
    }
    if (fresh) {
      Fill(src.GetDB());
      std::fclose(std::fopen(done.c_str(), "w"));
    }
    file = "C:\\data\\bench.kxp";
    copy = wp::ToHostPath("C:\\data\\copy.mdf");
  }
  static void Fill(IZAMDatabase* db) {
    std::string error;
    if (wmgen::MakeCompany(db, BenchSpec(kEmployees, 202501, 202500 + kMonths, wmgen::kPay | wmgen::kBonus), nullptr,
                           &error) != 0) {
      std::fprintf(stderr, "the generator failed: %s\n", error.c_str());
      std::exit(1);
    }
  }
  // The company database's file on disk.
  std::string DbFile() const { return wp::ToHostPath(Info("KKVR25SRVDB001").dataPath); }
  void EmptyTarget() {
    size_t n = 0;
    const expcat::Layout* const* all = expcat::Current(&n);
    IZAMDatabase* db = dst.GetDB();
    db->BeginTrans(0);
    for (size_t i = 0; i < n; ++i) db->Execute((std::string("delete from ") + all[i]->table).c_str());
    db->CommitTrans();
  }
};

Company& Get() {
  static Company c;
  return c;
}

void BM_CopyDatabaseFile(benchmark::State& state) {
  Company& c = Get();
  for (auto _ : state) fs::copy_file(c.DbFile(), c.copy, fs::copy_options::overwrite_existing);
  state.counters["MB"] = double(fs::file_size(c.DbFile())) / (1 << 20);
}

void BM_Export(benchmark::State& state) {
  Company& c = Get();
  for (auto _ : state)
    if (long r = c.src.Export(0, c.file.c_str(), "bench", nullptr); r != 0) state.SkipWithError("export failed");
  state.counters["MB"] = double(fs::file_size(wp::ToHostPath(c.file))) / (1 << 20);
}

void BM_Import(benchmark::State& state) {
  Company& c = Get();
  if (c.src.Export(0, c.file.c_str(), "bench", nullptr) != 0) state.SkipWithError("export failed");
  for (auto _ : state) {
    state.PauseTiming();
    c.EmptyTarget();
    state.ResumeTiming();
    if (long r = c.dst.Import(0, c.file.c_str(), nullptr); r != 0) state.SkipWithError("import failed");
  }
}

}  // namespace

BENCHMARK(BM_CopyDatabaseFile)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Repetitions(5);
