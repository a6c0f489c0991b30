// The journal line builder: one pay payment of 5,000 employees with 20
// amounts each (100,000 source rows, each its own line: the descriptions
// differ) normalised, merged, split into vouchers, taxed and written as
// TT028OB lines, against writing the very same lines (read back from the
// builder's file once) through ClTextFile alone. Bound: 3 times. Run with
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "t020/ClT020Proc.h"
#include "t020/ClT020Siwake.h"
#include "win/oledate.h"

namespace {

constexpr int kEmployees = 5000, kItems = 20;

struct Fixture {
  std::filesystem::path root;
  std::vector<StT020SIWAKEINFO> rows;
  std::vector<std::string> lines;
  Fixture() {
    root = std::filesystem::temp_directory_path() / ("wm-bench-t020-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "drives/c/data");
    setenv("WAGEMONT_HOME", root.c_str(), 1);
    DATE day = 0;
    wp::PartsToDate(2025, 1, 24, 0, 0, 0, &day);
    for (int e = 0; e < kEmployees; ++e)
      for (int i = 0; i < kItems; ++i) {
        StT020SIWAKEINFO r{};
        r.Date = day;
        r.Bumon = 100 + e % 40;
        std::snprintf(r.ItemCode, sizeof r.ItemCode, "120%02d", i + 1);
        r.ShainType = 4 + (e % 2) * 2;
        // Items 2, 5, 8, 11, 14 and 17 take 8610, the account WriteJournal gives tax codes; the
        // other 14 of the 20 take 8220.
        r.KariCode = i % 3 == 2 ? 8610 : 8220;
        r.KashiCode = 3150;
        std::snprintf(r.Tekiyo, sizeof r.Tekiyo, "E%05d item %02d", e, i);
        // Amounts are scaled by 10,000: e = 2, i = 3 gives 1000 + 2 + 21 = 1,023, stored as
        // 10,230,000.
        r.Amount.int64 = (1000 + e + i * 7) * 10000LL;
        rows.push_back(r);
      }
  }
  ~Fixture() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor at exit.
    std::filesystem::remove_all(root, ec);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

long WriteJournal() {
  F();  // the data root first: the processing object installs into it
  ClT020Proc proc;
  T020Copy(proc.m_rec.OutFile, "C:\\data\\siwake.txt");
  proc.m_rec.Format = 50;
  proc.m_rec.Numbering = 1;
  proc.m_rec.TaxMethod = 1;
  proc.m_rec.TaxRate = 3;
  ClT020Siwake sw(&proc, 0, nullptr);
  StT020KAMOKU* k = new StT020KAMOKU[3]();
  k[0].Code = 8220, k[0].BumonKanri = 1;
  k[1].Code = 8610, k[1].KariZei = 21, k[1].KashiZei = 21;
  k[2].Code = 3150;
  sw.SetMasters(k, 3, 41, 0, 1);
  StT020TAISHOUINFO pay{0, F().rows[0].Date, 202501, 1, ""};
  sw.SetPayments(&pay, 1, {1});
  sw.SetRowSource([](const StT020TAISHOUINFO&, StT020SIWAKEINFO** out) {
    *out = new StT020SIWAKEINFO[F().rows.size()];
    std::copy(F().rows.begin(), F().rows.end(), *out);
    return static_cast<int>(F().rows.size());
  });
  return sw.WriteSiwakeFile(static_cast<long>(F().rows.size()));
}

std::string FileBytes() {
  std::ifstream in(F().root / "drives/c/data/siwake.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same lines through the file target alone.
long WriteLines(const std::vector<std::string>& lines) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "line");
  f.length = 1024;
  f.size = 1025;
  f.selected = 1;
  // The accessor is given this buffer's address, so it must not be resized; 1,025 bytes hold 1,024
  // characters and the terminating zero.
  std::vector<char> rec(1025);
  ClTextAccessor acc("LINES", &f, 1, rec.data(), static_cast<long>(rec.size()));
  acc.SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteNone);
  ClTextFile file;
  if (file.Open("C:\\data\\siwake.txt", ClTextFile::modeNew) != 0) return -1;
  file.Attach(&acc);
  for (const std::string& l : lines) {
    std::snprintf(rec.data(), rec.size(), "%s", l.c_str());
    if (acc.Write() != 0) return -1;
  }
  return file.Close() == 0 ? static_cast<long>(lines.size()) : -1;
}

void BM_Journal(benchmark::State& state) {
  for (auto _ : state)
    if (WriteJournal() <= 0) state.SkipWithError("the journal was not written");
}

void BM_LinesAlone(benchmark::State& state) {
  // Static, so later repetitions reuse the lines; this preparation runs before the timed loop.
  static std::vector<std::string> lines;
  static bool same = false;
  if (lines.empty()) {
    WriteJournal();
    const std::string journal = FileBytes();
    size_t pos = 0;
    while (pos < journal.size()) {
      const size_t e = journal.find("\r\n", pos);
      // The CR LF is left out: "a\r\nbb\r\n" gives "a", then "bb" from position 3. The byte
      // comparison below holds only if the file target puts it back.
      lines.push_back(journal.substr(pos, e - pos));
      pos = e + 2;
    }
    WriteLines(lines);
    same = FileBytes() == journal;
  }
  if (!same) state.SkipWithError("the lines alone differ from the journal");
  for (auto _ : state)
    if (WriteLines(lines) <= 0) state.SkipWithError("the lines were not written");
}

}  // namespace

// Each repetition's time includes the processing object, the masters and the row copy, not just
// the writing.
BENCHMARK(BM_Journal)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LinesAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
