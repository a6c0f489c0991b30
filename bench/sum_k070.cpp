// The employee roster's search and text export for 5,000 employees with
// their assignment, address and school history (made once by the generator under
// $TMPDIR/wm-bench-k070). In one run, interleaved:
//   roster: SearchData (the average age included), then every row's list
//           texts (the entry with the latest school and address of the
//           personnel record) written as a record of fourteen columns, the
//           heading and the total line, as F5 and F9 run them;
//   alone:  the search call's rows copied out, each employee's school and
//           address history rows fetched, and as many records written.
// Aim: roster / alone at most 1.5 (medians).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "TblRecords.h"
#include "bench_company.h"
#include "bench_run.h"
#include "common/ReportText.h"
#include "../reports/k070/ClK070Access.h"
#include "../reports/k070/ClK070Proc.h"

namespace {

using benchrun::Check;
using benchrun::Median;
using benchrun::Now;

// The export's fourteen columns as the window writes them.
const StTAFormat kCols[] = {
    {"社員コード", 10, 0, 0, 11, 0, 1},  {"氏名", 31, 0, 11, 32, 0, 1},       {"所属", 31, 0, 43, 32, 0, 1},
    {"生年月日", 17, 0, 75, 18, 0, 1},   {"年齢", 6, 0, 93, 7, 0, 1},         {"入社年月日", 17, 0, 100, 18, 0, 1},
    {"退職年月日", 17, 0, 118, 18, 0, 1}, {"郵便番号", 11, 0, 136, 12, 0, 1},  {"住所 1", 41, 0, 148, 42, 0, 1},
    {"住所 2", 41, 0, 190, 42, 0, 1},    {"電話番号", 13, 0, 232, 14, 0, 1},  {"性別", 5, 0, 246, 6, 0, 1},
    {"役職", 21, 0, 252, 22, 0, 1},      {"最終学歴", 61, 0, 274, 62, 0, 1}};
constexpr long kRecord = 336;

// A file of the fourteen columns; `row(i, texts)` fills record i.
template <class Row>
void WriteFile(const std::string& path, long records, Row row) {
  std::vector<unsigned char> rec(kRecord);
  ClTextAccessor body("TK070OB", kCols, 14, rec.data(), kRecord);
  ClTextFile file;
  file.Attach(&body);
  Check(file.Open(path.c_str(), 10), "Open");
  for (long i = 0; i < records; ++i) {
    std::string texts[14];
    row(i, texts);
    for (int c = 0; c < 14; ++c) reporttext::Put(&body, kCols[c].offset, kCols[c].size, texts[c]);
    Check(body.Write(), "Write");
  }
  Check(file.Close(), "Close");
}

long Roster(ClK070Proc& p, const std::string& path) {
  StK070KENSAKUINFO c{};
  long n = 0;
  Check(p.SearchData(&c, &n), "SearchData");
  WriteFile(path, n + 2, [&](long i, std::string texts[14]) {
    if (i == 0) {
      for (int k = 0; k < 14; ++k) texts[k] = kCols[k].name;
    } else if (i <= n) {
      Check(p.SetListLine(texts, i - 1), "SetListLine");
    } else {
      texts[0] = "合計", texts[1] = std::to_string(n) + "人", texts[3] = "平均年齢", texts[4] = p.AverageAge();
    }
  });
  return n;
}

size_t Alone(ClK070Access& a, const std::string& path) {
  StK070KENSAKUINFO c{};
  long n = 0;
  Check(a.GetData(c, &n), "GetData");
  std::vector<StK070SYAININFO> rows(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) Check(a.GetSyainInfo(&rows[size_t(i)], i), "GetSyainInfo");
  size_t read = rows.size();
  std::vector<StSSIMINFO> history;
  for (const StK070SYAININFO& r : rows) {
    Check(ClGyomuMgr::Instance()->GetHistoryRows(r.ShainID, 1015, &history), "school");
    read += history.size();
    Check(ClGyomuMgr::Instance()->GetHistoryRows(r.ShainID, 1010, &history), "address");
    read += history.size();
  }
  WriteFile(path, n + 2, [&](long i, std::string texts[14]) {
    if (i == 0 || i > n) return;
    const StK070SYAININFO& r = rows[size_t(i - 1)];
    char code[12];
    std::snprintf(code, sizeof code, "%06d", r.ShainID);
    texts[0] = code, texts[1] = r.Name;
  });
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  BenchCompany company("wm-bench-k070",
                       BenchSettings(5000, 202512, 202512, wmgen::kPay | wmgen::kHistory | wmgen::kPersonal, 200));
  ClGyomuMgr::Instance()->SetNowYM(202512, 202501);
  ClK070Proc proc;
  Check(proc.Init(), "Init");
  ClK070Access access;
  const std::string file = (std::filesystem::temp_directory_path() / "wm-bench-k070.txt").string();
  const std::string winFile = "Z:" + file;
  std::vector<double> roster, alone;
  long n = 0;
  size_t rows = 0;
  for (int r = 0; r < reps; ++r) {
    double t0 = Now();
    n = Roster(proc, winFile);
    roster.push_back(Now() - t0);
    t0 = Now();
    rows = Alone(access, winFile);
    alone.push_back(Now() - t0);
  }
  std::filesystem::remove(file);
  const double mr = Median(roster), ma = Median(alone);
  std::printf("employees %ld, rows fetched %zu, average age %s; medians of %d, interleaved\n", n, rows,
              proc.AverageAge().c_str(), reps);
  std::printf("search and export %.1f ms, rows and history alone with the writing %.1f ms: %.2f (aim 1.5)\n",
              mr * 1e3, ma * 1e3, mr / ma);
  return mr / ma <= 1.5 ? 0 : 2;
}
