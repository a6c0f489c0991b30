// Backup and restore of a company database (5,000 employees with a year of
// pay and two bonus rounds, about 45 MB) through the instance statements,
// side by side with the engine's own online backup as the sqlite3 shell's
// ".backup" and ".restore" run it; a differential with 1 % of the pages
// changed against the full backup; and the peak memory of each, measured
// in a fresh child process (getrusage of the child). The company is made
// once by the generator under $TMPDIR/wm-bench-backup.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench_company.h"
#include "child_peak.h"
#include "db/zamdb.h"

namespace fs = std::filesystem;

namespace {
wmgen::Settings TheSettings() { return BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus); }
const char kCompany[] = "KKVR25SRVDB001";

double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::string Root() { return (fs::temp_directory_path() / "wm-bench-backup").string(); }
std::string Folder() { return Root() + "/drives/c/bench"; }
std::string Live() { return Root() + "/drives/c/data/" + kCompany + ".mdf"; }
std::string RawCopy() { return Folder() + "/raw-copy.db"; }
const char kDevice[] = "C:\\bench\\bk.bak";
const char kDiffDevice[] = "C:\\bench\\diff.bak";

int64_t Pages(sqlite3* db, const char* what) {
  sqlite3_stmt* st = nullptr;
  int64_t n = 0;
  if (sqlite3_prepare_v2(db, what, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return n;
}

IZAMDatabasePtr Master() {
  IZAMDatabasePtr m;
  m.CreateInstance(CLSID_ZAMDatabase);
  m->Open("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=master;uid=sa;pwd=;");
  return m;
}

// The generated company, its log emptied into the file. It is made in a
// process of its own: a child's peak memory starts from its parent's size.
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  if (pid_t pid = fork(); pid == 0) {
    BenchCompany::Make("wm-bench-backup", TheSettings());
    _exit(0);
  } else if (int status = 0; pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status)) {
    std::fprintf(stderr, "the company was not made\n");
    std::exit(1);
  }
  setenv("WAGEMONT_HOME", Root().c_str(), 1);
  fs::create_directories(Folder());
  sqlite3* db = nullptr;
  sqlite3_open(Live().c_str(), &db);
  sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close(db);
}

// The shell's ".backup FILE": a new connection on each side, 100 pages a step.
void RawBackup(const std::string& from, const std::string& to) {
  sqlite3 *src = nullptr, *dst = nullptr;
  sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
  while (sqlite3_backup_step(b, 100) == SQLITE_OK) {
  }
  if (sqlite3_backup_finish(b) != SQLITE_OK) std::fprintf(stderr, "raw backup: %s\n", sqlite3_errmsg(dst));
  sqlite3_close(dst);
  sqlite3_close(src);
}

void OurBackup(IZAMDatabase* m, const char* device, const char* with) {
  m->Execute((std::string("BACKUP DATABASE ") + kCompany + " TO DISK = '" + device + "' WITH NAME = 'KWENDX'" + with).c_str());
}
void OurRestore(IZAMDatabase* m, const char* device, int file, const char* how) {
  m->Execute((std::string("RESTORE DATABASE ") + kCompany + " FROM DISK = '" + device + "' WITH FILE = " + std::to_string(file) +
              how)
                 .c_str());
}

void BM_BackupRaw(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(RawCopy());
    state.ResumeTiming();
    RawBackup(Live(), RawCopy());
  }
  state.counters["MB"] = double(fs::file_size(RawCopy())) / (1 << 20);
}

void BM_BackupOurs(benchmark::State& state) {
  Prepare();
  IZAMDatabasePtr m = Master();
  for (auto _ : state) OurBackup(m, kDevice, ", FORMAT");
  state.counters["MB"] = double(fs::file_size(Folder() + "/bk.bak")) / (1 << 20);
}

// The shell's ".restore FILE" on a connection to the live database.
void BM_RestoreRaw(benchmark::State& state) {
  Prepare();
  if (!fs::exists(RawCopy())) RawBackup(Live(), RawCopy());
  for (auto _ : state) {
    sqlite3 *src = nullptr, *dst = nullptr;
    sqlite3_open_v2(Live().c_str(), &dst, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_open_v2(RawCopy().c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    int rc;
    while ((rc = sqlite3_backup_step(b, 100)) == SQLITE_OK || rc == SQLITE_BUSY) {
    }
    if (sqlite3_backup_finish(b) != SQLITE_OK) std::fprintf(stderr, "raw restore: %s\n", sqlite3_errmsg(dst));
    sqlite3_close(src);
    sqlite3_close(dst);
  }
}

void BM_RestoreOurs(benchmark::State& state) {
  Prepare();
  IZAMDatabasePtr m = Master();
  if (!fs::exists(Folder() + "/bk.bak")) OurBackup(m, kDevice, ", FORMAT");
  for (auto _ : state) OurRestore(m, kDevice, 1, ", RECOVERY, REPLACE");
}

// A differential after 1 % of the pages changed, against a full backup
// of the same state made in the same run. The change is made through the
// component, as the program makes it (argument 0), or through another
// connection the component does not know (argument 1: every page compared).
void BM_Differential(benchmark::State& state) {
  Prepare();
  IZAMDatabasePtr m = Master();
  IZAMDatabasePtr company;
  company.CreateInstance(CLSID_ZAMDatabase);
  company->Open((std::string("Provider=SQLOLEDB;Data Source=(local);Initial Catalog=") + kCompany + ";uid=sa;pwd=;").c_str());
  const bool outside = state.range(0) == 1;
  sqlite3* db = nullptr;
  sqlite3_open(Live().c_str(), &db);
  const int64_t pages = Pages(db, "PRAGMA page_count");
  // One pay header on each of 1 % of the pages.
  const int64_t rows = Pages(db, "SELECT max(rowid) FROM PHEDT");
  const int64_t every = rows / (pages / 100);
  double full_s = 0, diff_s = 0, diff_bytes = 0, full_bytes = 0;
  int64_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double t0 = Seconds();
    OurBackup(m, kDiffDevice, ", FORMAT");
    full_s += Seconds() - t0;
    full_bytes = double(fs::file_size(Folder() + "/diff.bak"));
    const std::string change =
        "UPDATE PHEDT SET PHEDT_KojoTotalKin = PHEDT_KojoTotalKin + 1 WHERE rowid % " + std::to_string(every) + " = " +
        std::to_string(round++ % every);
    if (outside) sqlite3_exec(db, change.c_str(), nullptr, nullptr, nullptr);
    else company->Execute(change.c_str());
    state.ResumeTiming();
    const double t1 = Seconds();
    OurBackup(m, kDiffDevice, ", DIFFERENTIAL");
    diff_s += Seconds() - t1;
    state.PauseTiming();
    diff_bytes = double(fs::file_size(Folder() + "/diff.bak")) - full_bytes;
    state.ResumeTiming();
  }
  sqlite3_close(db);
  state.counters["full_ms"] = 1000 * full_s / double(state.iterations());
  state.counters["time_ratio"] = diff_s / full_s;
  state.counters["size_ratio"] = diff_bytes / full_bytes;
  state.counters["pages_in_diff_pct"] = 100.0 * diff_bytes / (4096 + 4) / double(pages);
}

void BM_PeakMemory(benchmark::State& state) {
  Prepare();
  {
    IZAMDatabasePtr m = Master();
    OurBackup(m, kDevice, ", FORMAT");
  }
  if (!fs::exists(RawCopy())) RawBackup(Live(), RawCopy());
  for (auto _ : state) {
    state.counters["backup_ours_MB"] = ChildPeakMB("backup");
    state.counters["backup_raw_MB"] = ChildPeakMB("rawbackup");
    state.counters["restore_ours_MB"] = ChildPeakMB("restore");
    state.counters["restore_raw_MB"] = ChildPeakMB("rawrestore");
    state.counters["idle_MB"] = ChildPeakMB("idle");
  }
}

int Child(const std::string& op) {
  setenv("WAGEMONT_HOME", Root().c_str(), 1);
  IZAMDatabasePtr m = Master();
  try {
    if (op == "backup") OurBackup(m, kDevice, ", FORMAT");
    else if (op == "restore") OurRestore(m, kDevice, 1, ", RECOVERY, REPLACE");
    else if (op == "rawbackup") RawBackup(Live(), RawCopy() + ".child");
    else if (op == "rawrestore") RawBackup(RawCopy(), Live());
  } catch (const _com_error& e) {
    std::fprintf(stderr, "%s: %s\n", op.c_str(), static_cast<const char*>(e.Description()));
    return 1;
  }
  fs::remove(RawCopy() + ".child");
  return 0;
}
}  // namespace

// Five timed runs each, three repetitions: the ratios of the medians hold
// to a few per cent from run to run.
BENCHMARK(BM_BackupRaw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_BackupOurs)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RestoreRaw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RestoreOurs)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Differential)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PeakMemory)->Iterations(1);

int main(int argc, char** argv) { return BenchMainWithChildren(argc, argv, Child); }
