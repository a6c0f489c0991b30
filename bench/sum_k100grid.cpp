// The content grid of the portal application's content check: an output
// folder's employee list of 5,000 lines (procedure 0, quoted names and
// amounts) read into the rows and loaded into a grid control as the dialog
// does it (ClK100ContentLines: the layout, the line count, the lines in
// view written), against reading the file alone into the rows (the same
// read without the grid). Its records alone (split at line ends outside
// quotes, not yet into fields) are printed beside, for information. The company is a generated one
// of 50 employees (made once under $TMPDIR/wm-bench-k100grid). The two
// sides interleaved; aim: grid / file at most 2 (medians). Own main:
// `bench_sum_k100grid [repetitions]` prints the medians and the ratio and
// exits 2 when the aim is missed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClK100Proc.h"
#include "ClTGrid.h"
#include "K100Records.h"
#include "bench_company.h"
#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "k100/ClK100NaiyouSetteiDlg.h"
#include "win/afxwnd.h"
#include "win/ctl.h"
#include "win/paths.h"

namespace {

constexpr int kK100GLines = 5000;

double K100GNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double K100GMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string K100GCsv() {
  std::string s;
  for (long i = 0; i < kK100GLines; ++i) {
    char line[256];
    std::snprintf(line, sizeof line, "%06ld,\"山田, 太郎%ld\",19800101,1,1,\"300,000\",0,\"300,000\",20250401,%ld\r\n",
                  900001 + i, i, i % 2);
    s += line;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  BenchCompany company("wm-bench-k100grid", BenchSettings(50, 202501, 202501, 0));
  static CWinApp app("K100GridBench");
  wp::InitDrawing();
  wp::InitControls();
  ClK100Proc proc;
  if (proc.Init() != 0) return 1;
  std::string folder;
  if (ClK100Proc::GetAppFolder(0, &folder) < 0) return 1;
  const std::string list = folder + "20250401_1\\SHAINJOUHOU\\ShainID.csv";
  std::filesystem::create_directories(std::filesystem::path(wp::ToHostPath(list)).parent_path());
  std::ofstream(wp::ToHostPath(list), std::ios::binary) << K100GCsv();
  CWnd top;
  top.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 900, 400, nullptr, nullptr);
  ClTGrid grid;
  grid.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 400), &top, 1);
  std::vector<double> toGrid, alone, records;
  std::vector<StK100CSVROW> plain;
  long shown = 0;
  ClK100ContentLines content;
  std::vector<StK100CSVROW> rows;
  size_t read = 0;
  for (int r = 0; r < reps; ++r) {
    double t0 = K100GNow();
    StK100SHINSEIINFO rec;
    std::vector<long> counts;
    long dependants = 0;
    std::string csv;
    proc.ReadApplicationCsv("20250401_1", &rows, &rec, 0, &dependants, &counts, &csv, 0);
    content.Set(0, &rows, &proc);
    shown = content.Load(grid);
    toGrid.push_back(K100GNow() - t0);
    t0 = K100GNow();
    StK100SHINSEIINFO rec2;
    std::vector<long> counts2;
    long dependants2 = 0;
    std::string csv2;
    proc.ReadApplicationCsv("20250401_1", &plain, &rec2, 0, &dependants2, &counts2, &csv2, 0);
    read = plain.size();
    alone.push_back(K100GNow() - t0);
    t0 = K100GNow();
    std::vector<std::string> lines;
    ClK100Proc::ReadTextLines(list.c_str(), &lines, 0);
    records.push_back(K100GNow() - t0);
  }
  content.Show(grid, kK100GLines - 1);  // as a scroll to the end does
  const bool whole = shown == kK100GLines && read == kK100GLines &&
                     grid.GetCellText(kK100GLines - 1, 1) == "山田, 太郎4999" && grid.GetCellText(0, 5) == "300,000";
  grid.DestroyWindow();
  top.DestroyWindow();
  const double mg = K100GMedian(toGrid), ma = K100GMedian(alone), mr = K100GMedian(records), ratio = mg / ma;
  std::printf("lines %d, in the grid %ld, read %zu, last line whole: %s; medians of %d, interleaved\n", kK100GLines,
              shown, read, whole ? "yes" : "NO", reps);
  std::printf("into the grid %.1f ms, the file alone %.1f ms: %.2f (aim <= 2); its records alone %.1f ms\n",
              mg * 1e3, ma * 1e3, ratio, mr * 1e3);
  return whole && ratio <= 2.0 ? 0 : 2;
}
