// The eLTAX salary-payment report run (one file a municipality) of a
// generated company with its year-end rows of 2025, at 500 and 5,000
// employees in 2 and 200 municipalities, against the least raw work of
// the same rows in the same run: the grouped municipality list, the
// year's year-end rows with their masters in municipality and key order
// (one plain sqlite3 statement, every column taken) and each employee's
// pay headers of the year (one statement prepared once, each month sought
// on the key). The run shows the shared progress dialog, whose fixed waits
// are that dialog's own; a third side measures it alone, as the run shows
// it, and the aim is (run - dialog alone) / raw at most 3 (medians, the
// sides interleaved, by the clock; the processor times are printed too). Each size in a process of its own, its company made
// once under $TMPDIR/wm-bench-eltax-<employees>-<municipalities>.
// `bench_sum_k090eltax [repetitions]` prints each size's medians and
// ratios and exits 2 when an aim is missed or a file or record is missing.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "bench_company.h"
#include "filing_dialog.h"
#include "k090/ClK090Proc.h"
#include "raw_read.h"
#include "win/afxwnd.h"
#include "win/paths.h"

namespace {

struct ElbSize {
  int employees, municipalities;
};
constexpr ElbSize kElbSizes[] = {{500, 2}, {500, 200}, {5000, 2}, {5000, 200}};

double ElbNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ElbCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ElbMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void ElbExec(IZAMDatabase* db, const std::string& sql) {
  if (db->Execute(sql.c_str()) < 0) {
    std::fprintf(stderr, "%s failed\n", sql.c_str());
    std::exit(1);
  }
}

double ElbRun(ClK090Proc& proc, const std::string& folder, double* cpu) {
  std::filesystem::remove_all(wp::ToHostPath(folder));
  std::filesystem::create_directories(wp::ToHostPath(folder));
  const double t0 = ElbNow(), c0 = ElbCpu();
  const long r = proc.OutputELTaxFile(2, CString(folder.c_str()), 1);
  const double t = ElbNow() - t0;
  *cpu = ElbCpu() - c0;
  if (r != 1) {
    std::fprintf(stderr, "OutputELTaxFile: %ld\n", r);
    std::exit(1);
  }
  return t;
}

// The progress dialog as the run shows it for one company.
double ElbDialogAlone(double* cpu) {
  const double t0 = ElbNow(), c0 = ElbCpu();
  benchrun::FilingDialogAlone("利用者ID: bench001\n\n会社名: 株式会社若芽商事", 1);
  *cpu = ElbCpu() - c0;
  return ElbNow() - t0;
}

// The employees reported somewhere, as the run selects them.
const char* const kElbReported =
    " FROM NDATT JOIN SHEDT ON SHEDT_ShainID = NDATT_ShainID JOIN AREAT ON AREAT_KenCode = "
    "NDATT_SokatsuhyoGlobalAreaCode AND AREAT_AreaCode = NDATT_SokatsuhyoLocalAreaCode WHERE NDATT_NenchoYY = ?1 AND "
    "NDATT_ZeihyoType IS NOT NULL AND SHEDT_ShainType IS NOT NULL AND NDATT_NenchoType IS NOT NULL AND "
    "NDATT_TotalPayTotal IS NOT NULL AND (NDATT_SyukeiFlag = 0 OR NDATT_SyukeiFlag IS NULL)";

struct ElbRaw {
  benchrun::RawRead read;
  sqlite3_stmt *areas, *rows, *heads;
  std::vector<long long> ids;
  explicit ElbRaw(const std::string& file) : read(file) {
    areas = read.Prepare(std::string("SELECT AREAT_KenCode, AREAT_KenName, AREAT_AreaCode, AREAT_ShityosonName, "
                                     "COUNT(*)") +
                         kElbReported + " GROUP BY AREAT_KenCode, AREAT_KenName, AREAT_AreaCode, "
                                        "AREAT_ShityosonName ORDER BY AREAT_KenCode, AREAT_AreaCode");
    rows = read.Prepare(std::string("SELECT NDATT.*, SHEDT.*") + kElbReported +
                        " ORDER BY AREAT_KenCode, AREAT_AreaCode, NDATT_ShainID");
    heads = read.Prepare("SELECT PHEDT_PayYM, PHEDT_PayStartYMD, PHEDT_PayEndYMD FROM PHEDT WHERE PHEDT_PayYM IN " +
                         benchrun::PeriodList(202501, 202512) + " AND PHEDT_ShainID = ?1 ORDER BY PHEDT_PayYM");
    ids = read.Keys(std::string("SELECT NDATT_ShainID") + kElbReported + " ORDER BY NDATT_ShainID", {2025});
  }
  long Read() {
    long n = read.Rows(areas, {2025});
    n += read.Rows(rows, {2025});
    for (long long id : ids) n += read.Rows(heads, {id});
    return n;
  }
};

long ElbRecordsIn(const std::string& folder, size_t* files) {
  long records = 0;
  *files = 0;
  for (const auto& e : std::filesystem::directory_iterator(wp::ToHostPath(folder))) {
    if (e.path().extension() != ".xml") continue;
    ++*files;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (size_t at = text.find("<ABP00200"); at != std::string::npos; at = text.find("<ABP00200", at + 1)) ++records;
  }
  return records;
}

// One size in this process: "medians <run s> <dialog s> <raw s> <files> <records> <employees> <raw rows>
// <run cpu s> <dialog cpu s> <raw cpu s>".
int ElbRunSize(int employees, int municipalities, int reps) {
  wmgen::Settings settings = BenchSettings(employees, 202501, 202512, wmgen::kPay | wmgen::kYearEnd);
  settings.municipalities = municipalities;
  const std::string name = "wm-bench-eltax-" + std::to_string(employees) + "-" + std::to_string(municipalities);
  BenchCompany company(name.c_str(), settings);
  static CWinApp app("K090");
  ElbExec(company.db, "DELETE FROM NCNTT");
  ElbExec(company.db, "INSERT INTO NCNTT (NCNTT_CurrentAdjustYear) VALUES (2025)");
  ElbExec(company.db, "UPDATE COMPT SET COMPT_EltaxOutput = 1, COMPT_EltaxUserId = 'bench001'");
  ClK090Proc proc;
  if (proc.Init() != 0) return 1;
  // No public material gives the forms' namespace: read unqualified, as
  // the writer's content tests do.
  ClK090Proc::s_eltaxUnqualifiedForms = true;
  if (proc.AddCompanyRow(ClGyomuMgr::Instance()->GetCompNo()) != 0) return 1;
  proc.GetRowDispData(0)->EltaxOutput = 1;
  const std::string folder = "C:\\Temp\\" + name + "\\";
  ElbRaw raw(company.DbFile());
  std::vector<double> run, dialog, rawTimes, runCpu, dialogCpu, rawCpu;
  long rawRows = 0;
  for (int r = 0; r < reps; ++r) {
    double c = 0;
    run.push_back(ElbRun(proc, folder, &c));
    runCpu.push_back(c);
    dialog.push_back(ElbDialogAlone(&c));
    dialogCpu.push_back(c);
    const double t0 = ElbNow(), c0 = ElbCpu();
    rawRows = raw.Read();
    rawTimes.push_back(ElbNow() - t0);
    rawCpu.push_back(ElbCpu() - c0);
  }
  size_t files = 0;
  const long records = ElbRecordsIn(folder, &files);
  std::printf("medians %.6f %.6f %.6f %zu %ld %zu %ld %.6f %.6f %.6f\n", ElbMedian(run), ElbMedian(dialog),
              ElbMedian(rawTimes), files, records, raw.ids.size(), rawRows, ElbMedian(runCpu), ElbMedian(dialogCpu),
              ElbMedian(rawCpu));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--size") == 0)
    return ElbRunSize(std::atoi(argv[2]), std::atoi(argv[3]), argc > 4 ? std::max(1, std::atoi(argv[4])) : 5);
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  bool met = true;
  for (const ElbSize& z : kElbSizes) {
    const std::string cmd = std::string("'") + self + "' --size " + std::to_string(z.employees) + " " +
                            std::to_string(z.municipalities) + " " + std::to_string(reps);
    FILE* p = popen(cmd.c_str(), "r");
    double run = 0, dialog = 0, raw = 0, runCpu = 0, dialogCpu = 0, rawCpu = 0;
    size_t files = 0, listed = 0;
    long records = 0, rawRows = 0;
    char line[256];
    bool got = false;
    while (p && std::fgets(line, sizeof line, p))
      got = got || std::sscanf(line, "medians %lf %lf %lf %zu %ld %zu %ld %lf %lf %lf", &run, &dialog, &raw, &files,
                               &records, &listed, &rawRows, &runCpu, &dialogCpu, &rawCpu) == 10;
    if (!p || pclose(p) != 0 || !got) {
      std::fprintf(stderr, "the run of %d employees in %d municipalities failed\n", z.employees, z.municipalities);
      return 1;
    }
    const double writer = raw > 0 ? (run - dialog) / raw : 0;
    std::printf("%d employees, %d municipalities: %zu files, %ld records (%zu reported, %ld raw rows); run %.1f ms, "
                "dialog alone %.1f ms, raw %.1f ms: (run - dialog) / raw %.2f (aim <= 3), run / raw %.2f\n",
                z.employees, z.municipalities, files, records, listed, rawRows, run * 1e3, dialog * 1e3, raw * 1e3,
                writer, raw > 0 ? run / raw : 0);
    // By processor time: what the wall time waited on the disk (each file
    // written and synced) or on the dialog's waits is not in it.
    std::printf("  processor: run %.1f ms, dialog alone %.1f ms, raw %.1f ms: (run - dialog) / raw %.2f\n",
                runCpu * 1e3, dialogCpu * 1e3, rawCpu * 1e3, rawCpu > 0 ? (runCpu - dialogCpu) / rawCpu : 0);
    met = met && writer <= 3 && files == static_cast<size_t>(z.municipalities) &&
          records == static_cast<long>(listed) && listed > 0;
  }
  std::printf("medians of %d, interleaved\n", reps);
  return met ? 0 : 2;
}
