// The e-Tax statutory-report file of a generated company of 5,000
// employees with their year-end rows of 2025 (every slip filed), against
// the least raw work of the same rows in the same run: the year's
// year-end rows with their employees' masters, one plain sqlite3
// statement, every column taken. For scale, the same rows read through
// the program's own calls (the employee selection, then each employee's
// master and year-end row). The company is made once under
// $TMPDIR/wm-bench-k090. The run shows the shared progress dialog, whose
// fixed waits are that dialog's own: a side measures it alone, as the run
// shows it. The sides interleaved; aim: (writer - dialog alone) / raw at
// most 3 (medians), and the peak memory of one run in a fresh process
// (`--child write`, its VmHWM) under 100 MB. Own main: `bench_sum_k090
// [repetitions]` prints the medians, the ratios and the peak, and exits 2
// when an aim is missed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "bench_company.h"
#include "filing_dialog.h"
#include "own_peak.h"
#include "raw_read.h"
#include "k090/ClK090Proc.h"
#include "win/afxwnd.h"
#include "win/paths.h"

namespace {

double K090BNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double K090BMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void K090BCheck(long r, const char* what) {
  if (r >= 0) return;
  std::fprintf(stderr, "%s failed: %ld\n", what, r);
  std::exit(1);
}

void K090BExec(IZAMDatabase* db, const std::string& sql) {
  if (db->Execute(sql.c_str()) < 0) {
    std::fprintf(stderr, "%s failed\n", sql.c_str());
    std::exit(1);
  }
}

double K090BWrite(ClK090Proc& proc, const std::string& folder) {
  std::filesystem::remove_all(wp::ToHostPath(folder));
  std::filesystem::create_directories(wp::ToHostPath(folder));
  const double t0 = K090BNow();
  K090BCheck(proc.OutputETaxHouteiFile(1, folder.c_str(), 1), "OutputETaxHouteiFile");
  return K090BNow() - t0;
}

// The progress dialog as the run shows it for the one company.
double K090BDialogAlone() {
  const double t0 = K090BNow();
  benchrun::FilingDialogAlone("識別番号: 1234-5678-9012-3456\n\n会社名: 株式会社若芽商事", 1);
  return K090BNow() - t0;
}

double K090BReads(ClK090Proc& proc, long* rows) {
  const double t0 = K090BNow();
  int32_t n = 0;
  K090BCheck(proc.GetNenchoShainData(2025, &n, 1), "GetNenchoShainData");
  std::vector<int32_t> ids(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) K090BCheck(proc.GetNenchoShainRow(&ids[static_cast<size_t>(i)], i), "row");
  for (int32_t id : ids) {
    StSHEDINFO shed{};
    StNDATINFO ndat{};
    long count = 0;
    K090BCheck(ClGyomuMgr::Instance()->GetShedInfo(&shed, id, &count), "GetShedInfo");
    K090BCheck(ClGyomuMgr::Instance()->GetNdatInfo(&ndat, 2025, id, &count), "GetNdatInfo");
  }
  *rows = n;
  return K090BNow() - t0;
}

double K090BRaw(benchrun::RawRead& raw, long* rows) {
  static sqlite3_stmt* const st = raw.Prepare(
      "SELECT * FROM NDATT JOIN SHEDT ON SHEDT_ShainID = NDATT_ShainID WHERE NDATT_NenchoYY = ?1 ORDER BY "
      "NDATT_ShainID");
  const double t0 = K090BNow();
  *rows = raw.Rows(st, {2025});
  return K090BNow() - t0;
}

wmgen::Settings K090BSettings() { return BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kYearEnd); }

// The company of the run and the writer with its one company row.
struct K090BSetup {
  BenchCompany company{"wm-bench-k090", K090BSettings()};
  ClK090Proc proc;
  K090BSetup() {
    static CWinApp app("K090");
    K090BExec(company.db, "DELETE FROM NCNTT");
    K090BExec(company.db, "INSERT INTO NCNTT (NCNTT_CurrentAdjustYear) VALUES (2025)");
    K090BExec(company.db, "DELETE FROM NTLKT");
    K090BExec(company.db, "INSERT INTO NTLKT (NTLKT_NenchoYY, NTLKT_Pay11) VALUES (2025, 5000)");
    K090BExec(company.db, "UPDATE COMPT SET COMPT_EtaxOutput = 1, COMPT_UserDiscriminationNo = '1234567890123456'");
    K090BCheck(proc.Init(), "Init");
    K090BCheck(ClK090Proc::SetAllSlipsFlag(1), "SetAllSlipsFlag");
    K090BCheck(proc.AddCompanyRow(ClGyomuMgr::Instance()->GetCompNo()), "AddCompanyRow");
  }
};

const char* const kK090BFolder = "C:\\Temp\\wm-bench-k090\\";

// `--child write`: one run and nothing else, then this process's peak
// resident memory (VmHWM, kB) on the standard output.
int K090BChild() {
  {
    K090BSetup s;
    K090BWrite(s.proc, kK090BFolder);
  }
  const long kb = OwnPeakKB();
  std::printf("%ld\n", kb);
  return kb > 0 ? 0 : 1;
}

// The peak of one run in a fresh process started from this executable (a
// forked child would count this process's pages), in MB; -1 on failure.
double K090BChildPeakMB() {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
  FILE* p = popen(("'" + std::string(self) + "' --child write").c_str(), "r");
  if (!p) return -1;
  long kb = 0;
  char line[256];
  while (std::fgets(line, sizeof line, p)) kb = std::atol(line);  // its last line
  return pclose(p) == 0 && kb > 0 ? static_cast<double>(kb) / 1024 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child" && std::string(argv[2]) == "write") return K090BChild();
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  double peak = 0;
  {
    // The company made (or found) before the child opens it.
    BenchCompany made("wm-bench-k090", K090BSettings());
  }
  peak = K090BChildPeakMB();
  K090BSetup s;
  ClK090Proc& proc = s.proc;
  const std::string folder = kK090BFolder;
  benchrun::RawRead raw(s.company.DbFile());
  std::vector<double> write, reads, raws, dialog;
  long rows = 0, rawRows = 0;
  for (int r = 0; r < reps; ++r) {
    write.push_back(K090BWrite(proc, folder));
    raws.push_back(K090BRaw(raw, &rawRows));
    dialog.push_back(K090BDialogAlone());
    reads.push_back(K090BReads(proc, &rows));
  }
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(wp::ToHostPath(folder)))
    if (e.path().extension() == ".xtx") ++files;
  const double mw = K090BMedian(write), mr = K090BMedian(reads), mraw = K090BMedian(raws), md = K090BMedian(dialog);
  const double ratio = mraw > 0 ? (mw - md) / mraw : 0;
  std::printf("employees listed %ld, raw rows %ld, files written %zu; medians of %d, interleaved\n", rows, rawRows, files,
              reps);
  std::printf("writer %.1f ms, progress dialog alone %.1f ms, raw reads %.1f ms: (writer - dialog) / raw %.2f (aim <= "
              "3), writer / raw %.2f; the calls alone %.1f ms\n",
              mw * 1e3, md * 1e3, mraw * 1e3, ratio, mraw > 0 ? mw / mraw : 0, mr * 1e3);
  std::printf("peak of one run in a fresh process: %.1f MB (aim < 100)\n", peak);
  return files == 1 && rows >= 5000 && ratio <= 3 && peak > 0 && peak < 100 ? 0 : 2;
}
