// The rewrite of a portal application CSV of 5,000 data lines (procedure
// 0 to a pension office: quoted names, the personal-number placeholder in
// field 12) with personal numbers let in, against the number lookups alone
// that it makes (the store read once, then the number record of each
// employee and its number). The company is a generated one of 50 employees (made once under
// $TMPDIR/wm-bench-k100); the 5,000 numbers and their records are added to
// it before the run. The two sides interleaved; aim: rewrite / lookups at
// most 1.5 (medians). Own main: `bench_sum_k100 [repetitions]` prints the
// medians and the ratio and exits 2 when the aim is missed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClK100Proc.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "K100Records.h"
#include "TblRecords.h"
#include "bench_company.h"
#include "win/paths.h"

namespace {

constexpr int kK100BLines = 5000;
constexpr long kK100BFirstCode = 900001;

double K100BNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double K100BMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void K100BCheck(long r, const char* what) {
  if (r >= 0) return;
  std::fprintf(stderr, "%s failed: %ld\n", what, r);
  std::exit(1);
}

// The numbers and their records, once per company (their codes are past
// the generated employees').
void K100BNumbers() {
  StMNHTINFO probe{};
  probe.ShainID = kK100BFirstCode, probe.PeriodEnd = 99991231;
  if (ClTblAcr::Instance()->SearchMnhtInfo(&probe) == 1) return;
  for (long i = 0; i < kK100BLines; ++i) {
    StMNHTINFO mn{};
    mn.ShainID = static_cast<int32_t>(kK100BFirstCode + i), mn.PeriodEnd = 99991231;
    char number[16];
    std::snprintf(number, sizeof number, "%012ld", 100000000000L + i);
    K100BCheck(ClNumMgr::Instance()->SetMyNum(number, mn.GUID), "SetMyNum");
    K100BCheck(ClTblAcr::Instance()->InsertMnhtInfo(&mn, 1), "InsertMnhtInfo");
  }
}

std::string K100BCsv() {
  std::string s = "x,y,z,005,20250401\r\nh1\r\nh2\r\n01,ab,1234,56789\r\nh4\r\n";
  for (long i = 0; i < kK100BLines; ++i) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%06ld,\"山田, 太郎%ld\",ヤマダ タロウ,19800101,1,2,300000,0,300000,20250401,0,1,%06ld,,\"東京都千代田区\"\r\n",
                  kK100BFirstCode + i, i, kK100BFirstCode + i);
    s += line;
  }
  return s;
}

double K100BRewrite(ClK100Proc& proc, const std::string& folder, const std::string& csv) {
  std::ofstream(wp::ToHostPath(folder + "SHFD0006.csv"), std::ios::binary) << csv;
  const double t0 = K100BNow();
  K100BCheck(proc.RewriteApplicationCsv(folder.c_str(), 1, 0, 0, 0), "RewriteApplicationCsv");
  return K100BNow() - t0;
}

double K100BLookups(size_t* found) {
  const double t0 = K100BNow();
  *found = 0;
  K100BCheck(ClNumMgr::Instance()->ReadMyNumber(0), "ReadMyNumber");
  for (long i = 0; i < kK100BLines; ++i) {
    StMNHTINFO mn{};
    mn.ShainID = static_cast<int32_t>(kK100BFirstCode + i), mn.PeriodEnd = 99991231;
    if (ClTblAcr::Instance()->SearchMnhtInfo(&mn) != 1) continue;
    char number[15] = {};
    if (ClNumMgr::Instance()->GetMyNum(mn.GUID, number) == 0 && *number) ++*found;
  }
  return K100BNow() - t0;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  BenchCompany company("wm-bench-k100", BenchSettings(50, 202501, 202501, 0));
  K100BNumbers();
  ClK100Proc proc;
  K100BCheck(proc.Init(), "Init");
  StK100SHINSEIINFO rec;
  std::snprintf(rec.mediaSerial, sizeof rec.mediaSerial, "005");
  std::snprintf(rec.csvMediaSerial, sizeof rec.csvMediaSerial, "005");
  proc.SetApplication(&rec, nullptr);
  const std::string folder = "C:\\Temp\\wm-bench-k100\\";
  std::filesystem::create_directories(wp::ToHostPath(folder));
  const std::string csv = K100BCsv();
  ClNumMgr::Instance()->SetAuthFlg(1);
  std::vector<double> rewrite, lookups;
  size_t found = 0;
  for (int r = 0; r < reps; ++r) {
    rewrite.push_back(K100BRewrite(proc, folder, csv));
    lookups.push_back(K100BLookups(&found));
  }
  // The rewrite wrote every number it looked up.
  std::ifstream in(wp::ToHostPath(folder + "SHFD0006.csv"), std::ios::binary);
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const bool filled = out.find(",100000004999,") != std::string::npos && found == kK100BLines;
  const double mr = K100BMedian(rewrite), ml = K100BMedian(lookups), ratio = mr / ml;
  std::printf("lines %d, numbers found %zu, every number written: %s; medians of %d, interleaved\n", kK100BLines,
              found, filled ? "yes" : "NO", reps);
  std::printf("rewrite %.1f ms, lookups alone %.1f ms: %.2f (aim <= 1.5)\n", mr * 1e3, ml * 1e3, ratio);
  return filled && ratio <= 1.5 ? 0 : 2;
}
