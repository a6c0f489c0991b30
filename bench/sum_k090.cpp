// The e-Tax statutory-report file of a generated company of 5,000
// employees with their year-end rows of 2025 (every slip filed), against
// the least raw work of the same rows in the same run: the year's
// year-end rows with their employees' masters, one plain sqlite3
// statement, every column taken. For scale, the same rows read through
// the program's own calls (the employee selection, then each employee's
// master and year-end row). The company is made once under
// $TMPDIR/wm-bench-k090. The sides interleaved; aim: writer / raw at most
// 3 (medians). Own main: `bench_sum_k090 [repetitions]` prints the medians
// and the ratios and exits 2 when the aim is missed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "bench_company.h"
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

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  BenchCompany company("wm-bench-k090", BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kYearEnd));
  static CWinApp app("K090");
  K090BExec(company.db, "DELETE FROM NCNTT");
  K090BExec(company.db, "INSERT INTO NCNTT (NCNTT_CurrentAdjustYear) VALUES (2025)");
  K090BExec(company.db, "DELETE FROM NTLKT");
  K090BExec(company.db, "INSERT INTO NTLKT (NTLKT_NenchoYY, NTLKT_Pay11) VALUES (2025, 5000)");
  K090BExec(company.db, "UPDATE COMPT SET COMPT_EtaxOutput = 1, COMPT_UserDiscriminationNo = '1234567890123456'");
  ClK090Proc proc;
  K090BCheck(proc.Init(), "Init");
  K090BCheck(ClK090Proc::SetAllSlipsFlag(1), "SetAllSlipsFlag");
  K090BCheck(proc.AddCompanyRow(ClGyomuMgr::Instance()->GetCompNo()), "AddCompanyRow");
  const std::string folder = "C:\\Temp\\wm-bench-k090\\";
  benchrun::RawRead raw(company.DbFile());
  std::vector<double> write, reads, raws;
  long rows = 0, rawRows = 0;
  for (int r = 0; r < reps; ++r) {
    write.push_back(K090BWrite(proc, folder));
    raws.push_back(K090BRaw(raw, &rawRows));
    reads.push_back(K090BReads(proc, &rows));
  }
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(wp::ToHostPath(folder)))
    if (e.path().extension() == ".xtx") ++files;
  const double mw = K090BMedian(write), mr = K090BMedian(reads), mraw = K090BMedian(raws);
  const double ratio = mraw > 0 ? mw / mraw : 0;
  std::printf("employees listed %ld, raw rows %ld, files written %zu; medians of %d, interleaved\n", rows, rawRows, files,
              reps);
  std::printf("writer %.1f ms, raw reads %.1f ms: %.2f (aim <= 3); the calls alone %.1f ms (%.2f)\n", mw * 1e3,
              mraw * 1e3, ratio, mr * 1e3, mr > 0 ? mw / mr : 0);
  return files == 1 && rows >= 5000 && ratio <= 3 ? 0 : 2;
}
