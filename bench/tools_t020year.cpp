// The journal of a year as the journal screen's run makes it: generated
// companies of 500, 2,000 and 5,000 employees with the pay months and the
// two bonus rounds of 2025 (made once by the generator under
// $TMPDIR/wm-bench-t020-<n>), the journal settings saved as the screen
// saves them (the company's items of function 9020 and the company's
// exchange folder, whose masters are the accounting product's for the
// default settings' accounts), then, timed: a new processing object's
// Init, GetTaishou of January to December, and with every payment ticked
// PrepareSiwake, CheckSiwakeKamoku, LeftOut and WriteSiwakeFile (the
// default layout TT029OB), against the least raw work of the same rows:
// a plain sqlite3 program, each statement prepared once, reading the
// company, the mappings, the settings and the calendars once and each
// payment's headers (with the class each keeps) and item rows once (every
// column the run reads taken), and writing the same file bytes with
// fwrite. The lines need the builder's merging and vouchers, so the raw
// side writes the program's lines as read back from its file once; checked once,
// untimed: per payment the raw rows give exactly the amounts of the
// source rows the screen's reads return, and the raw file equals the
// program's byte for byte. Interleaved, ten repetitions, medians; each
// size in a process of its own (the program opens one company), each
// size's peak memory of one run in a fresh child. Aims: at most 2 times
// the raw work at 5,000, growth (time at 5,000 / time at 500, over 10) at
// most 1.5, peaks under 100 MB; exits 2 when missed.
// `bench_tools_t020year --benchmark_enable_random_interleaving=true`
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "PayItemMap.h"
#include "TblRecords.h"
#include "bench_company.h"
#include "child_peak.h"
#include "t020/ClT020Proc.h"
#include "t020/ClT020Siwake.h"
#include "tests/t020_checker.h"
#include "win/kernel.h"

namespace {

const long kSizes[] = {500, 2000, 5000};
constexpr long kT020Kino = 9020;

std::string Folder(long staff) { return "wm-bench-t020-" + std::to_string(staff); }

wmgen::Settings TheSettings(long staff) {
  return BenchSettings(int(staff), 202501, 202512, wmgen::kPay | wmgen::kBonus);
}

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The company opened, the settings saved as the screen's step 2 saves
// them (its function's items, then the company's folder), the masters in
// that folder, and the default journal settings written by a first run.
struct Company {
  BenchCompany co;
  std::filesystem::path mst;
  explicit Company(long staff) : co(Folder(staff).c_str(), TheSettings(staff)) {
    mst = std::filesystem::path(co.root) / "drives/c/mst";
    std::filesystem::create_directories(mst);
    t020check::WriteDefaultMasters(mst);
    ClT020Proc p;
    if (p.Init() != 0) Fail("Init");
    StT0200001& r = p.m_rec;
    T020Copy(r.Folder, "C:\\mst\\");
    T020Copy(r.OutFile, "C:\\mst\\siwake.txt");
    r.FromYear = r.ToYear = 2025, r.FromMonth = 1, r.ToMonth = 12;
    const std::pair<long, std::string> items[] = {
        {1, r.Folder}, {2, r.OutFile}, {3, "2025"}, {4, "1"}, {5, "2025"}, {6, "12"},
        {7, std::to_string(r.Format)},
        {8, std::to_string(r.Numbering)}, {9, std::to_string(r.StartNo)}, {10, std::to_string(r.TaxMethod)},
        {r.Format < 26 ? 11L : 16L, std::to_string(r.TaxRate)}, {12, std::to_string(r.BumonMap)},
        {13, r.Husen1 == 1 ? "1" : "0"}, {14, r.Husen2 == 1 ? "1" : "0"}, {15, std::to_string(r.TekiyoMode)}};
    ClGyomuMgr* g = ClGyomuMgr::Instance();
    if (ClDataAcr::BeginTrans(16) < 0) Fail("BeginTrans");
    for (const auto& [item, text] : items) {
      StDLGIINFO rec{};
      long rows = 0;
      g->GetDlgitInfo(kT020Kino, item, &rec, &rows);
      if (g->UpdateDlgit(kT020Kino, item, rows > 0 ? 1 : 0, text.c_str(), 0) < 0) Fail("UpdateDlgit");
    }
    if (ClDataAcr::CommitTrans(16) < 0) Fail("CommitTrans");
    if (p.UpdateCompt() < 0) Fail("UpdateCompt");
  }
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "the journal's settings: %s failed\n", what);
    std::exit(1);
  }
};

Company* g_company = nullptr;

// The screen's run: step 1's settings loaded, step 2's list of the year's
// payments, every one ticked, the journal written. The lines written.
long Journal() {
  ClT020Proc p;
  if (p.Init() != 0) return -1;
  StT0200001& r = p.m_rec;
  r.FromYear = r.ToYear = 2025, r.FromMonth = 1, r.ToMonth = 12;  // step 1's period
  StT020TAISHOUINFO* pays = nullptr;
  const int n = p.GetTaishou(r.FromYear * 100L + r.FromMonth, r.ToYear * 100L + r.ToMonth, &pays);
  std::unique_ptr<StT020TAISHOUINFO[]> own(pays);
  if (n <= 0) return -2;
  ClT020Siwake sw(&p, 0, nullptr);
  sw.SetPayments(pays, n, std::vector<int>(size_t(n), 1));
  if (sw.PrepareSiwake() < 0) return -3;
  int unposted = 0;
  const int rows = sw.CheckSiwakeKamoku(&unposted);
  if (rows <= 0) return -4;
  std::string left;
  int64_t leftTotal = 0;
  if (sw.LeftOut(&left, &leftTotal) < 0) return -5;
  return sw.WriteSiwakeFile(rows);
}

// The pay deductions the pay header holds, as the source rows take them.
const char* const kPhedKojo[] = {"KenpoKinShain", "KaigoKinShain", "KoseiKinShain", "KikinKinShain",
                                 "KoyoKinShain",  "IncomeTaxJisitu", "ResidentTax"};

// The least raw work: the same tables' rows by plain sqlite3, each
// statement prepared once, every column the run reads taken; the file's
// bytes written line by line with fwrite.
struct Raw {
  sqlite3* db = nullptr;
  sqlite3_stmt *comp, *bsett, *ssett, *payList, *payDate[13], *group, *bonusList, *bonusDate[6], *ajustList,
      *phed, *pskj, *bhed, *bskj, *ajust;
  std::vector<std::string> lines;  // the program's lines, CR LF included
  std::string out;
  long long taken = 0;
  // Each payment's amounts, for the check (filled when `keep`).
  bool keep = false;
  std::map<std::tuple<int, long long, long long>, std::vector<long long>> amounts;  // by kind and keys

  explicit Raw(const std::string& file, std::string outFile) : out(std::move(outFile)) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail();
    // The employee's class as the header keeps it, with his department.
    std::string ph =
        "SELECT PHEDT_ShainID, PHEDT_BumonID, PHEDT_PrevHasuKin, PHEDT_CurrentHasuKin, PHEDT_NenchoGaku, PHEDT_ShainType";
    for (const dacr::HeaderItem& i : dacr::kPhedShikyu) ph += std::string(", PHEDT_") + i.column;
    for (const char* c : kPhedKojo) ph += std::string(", PHEDT_") + c;
    std::string bh =
        "SELECT BHEDT_ShainID, BHEDT_BumonID, BHEDT_PrevHasuKin, BHEDT_CurrentHasuKin, BHEDT_NenchoGaku, BHEDT_ShainType";
    for (const dacr::HeaderItem& i : dacr::kBhedItems) bh += std::string(", BHEDT_") + i.column;
    const char* standalone =
        "NDATT_NenchoHaneiPayYM = 0 AND NDATT_NenchoHaneiBonusYC = 0 AND NDATT_NenchoYMD IS NOT NULL";
    comp = Prepare("SELECT COMPT_EigyoKeitai, COMPT_Gyoushu, COMPT_HasuAdjustType FROM COMPT");
    bsett = Prepare("SELECT BSETT_JournalDeptCode1, BSETT_JournalDeptCode2 FROM BSETT");
    std::string ss = "SELECT SSETT_ShikyuType, SSETT_ItemType, SSETT_ItemId";
    for (int c = 1; c <= 8; ++c)
      for (int k = 1; k <= 4; ++k) ss += ", SSETT_Entry" + std::to_string(c) + "Code" + std::to_string(k);
    for (int c = 1; c <= 8; ++c) ss += ", SSETT_Entry" + std::to_string(c) + "Text";
    ssett = Prepare(ss + " FROM SSETT WHERE SSETT_EigyoKeitai = ?1 AND SSETT_Gyoushu = ?2");
    payList = Prepare("SELECT DISTINCT PHEDT_PayYM, PHEDT_GroupID FROM PHEDT ORDER BY PHEDT_GroupID, PHEDT_PayYM");
    for (int m = 1; m <= 12; ++m)
      payDate[m] = Prepare("SELECT PCLDT_PayDate" + std::to_string(m) +
                           " FROM PCLDT WHERE PCLDT_GroupId = ?1 AND PCLDT_CurrentPayYear = ?2");
    group = Prepare("SELECT PCNTT_GroupName FROM PCNTT WHERE PCNTT_GroupId = ?1");
    bonusList = Prepare("SELECT DISTINCT BHEDT_ShoriYearCount FROM BHEDT ORDER BY BHEDT_ShoriYearCount");
    for (int k = 1; k <= 5; ++k)
      bonusDate[k] = Prepare("SELECT BCLDT_BonusDate" + std::to_string(k) + ", BCLDT_BonusName" + std::to_string(k) +
                             " FROM BCLDT WHERE BCLDT_ShoriYear = ?1");
    ajustList = Prepare(std::string("SELECT DISTINCT NDATT_NenchoYMD FROM NDATT WHERE ") + standalone);
    phed = Prepare(ph + " FROM PHEDT WHERE PHEDT_PayYM = ?1 AND PHEDT_GroupID = ?2 ORDER BY PHEDT_ShainID");
    pskj = Prepare("SELECT PSKJT_ShainId, PSKJT_ItemType, PSKJT_ItemId, PSKJT_Amount FROM PSKJT WHERE PSKJT_PayYM = ?1 "
                   "AND PSKJT_GroupID = ?2 AND PSKJT_ItemType IN (2, 3) ORDER BY PSKJT_ShainId, PSKJT_ItemId");
    bhed = Prepare(bh + " FROM BHEDT WHERE BHEDT_ShoriYearCount = ?1 ORDER BY BHEDT_ShainID");
    bskj = Prepare("SELECT BSKJT_ShainId, BSKJT_ItemType, BSKJT_ItemId, BSKJT_Amount FROM BSKJT WHERE "
                   "BSKJT_ShoriYearCount = ?1 AND BSKJT_ItemType IN (2, 3) ORDER BY BSKJT_ShainId, BSKJT_ItemId");
    ajust = Prepare(std::string("SELECT NDATT_ShainID, NDATT_NenchoKin, NDATT_NenchoYMD FROM NDATT WHERE ") +
                    standalone + " AND NDATT_NenchoYMD = ?1 ORDER BY NDATT_ShainID");
  }
  ~Raw() {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, nullptr)) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail();
    return s;
  }
  [[noreturn]] void Fail() {
    std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  // Every column of the row taken; integers returned through `v`.
  void Take(sqlite3_stmt* s, long long* v = nullptr) {
    for (int c = 0, n = sqlite3_column_count(s); c < n; ++c) {
      if (sqlite3_column_type(s, c) == SQLITE_TEXT) {
        taken += sqlite3_column_bytes(s, c);
        if (v) v[c] = 0;
      } else {
        const long long x = sqlite3_column_int64(s, c);
        taken += x;
        if (v) v[c] = x;
      }
    }
  }
  long Rows(sqlite3_stmt* s, std::initializer_list<long long> args = {}) {
    int i = 0;
    for (long long a : args) sqlite3_bind_int64(s, ++i, a);
    long n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) Take(s), ++n;
    sqlite3_reset(s);
    return n;
  }
  // A payment's headers and item rows; the amounts kept when checking.
  void Payment(int kind, sqlite3_stmt* head, sqlite3_stmt* items, std::initializer_list<long long> key,
               long long hasu) {
    std::vector<long long>* a = nullptr;
    if (keep) a = &amounts[{kind, *key.begin(), key.size() > 1 ? key.begin()[1] : 0}];
    long long v[32];
    for (sqlite3_stmt* s : {head, items}) {
      int i = 0;
      for (long long k : key) sqlite3_bind_int64(s, ++i, k);
      while (sqlite3_step(s) == SQLITE_ROW) {
        Take(s, v);
        if (!a) continue;
        if (s == items) {
          if (v[3]) a->push_back(v[3]);
          continue;
        }
        for (int c = 6, n = sqlite3_column_count(s); c < n; ++c)
          if (v[c]) a->push_back(v[c]);
        if (hasu == 1 || hasu == 2)
          for (int c : {2, 3})
            if (v[c]) a->push_back(v[c]);
        if (v[4]) a->push_back(v[4] < 0 ? -v[4] : v[4]);
      }
      sqlite3_reset(s);
    }
  }
  long Run() {
    long long c[3] = {};
    while (sqlite3_step(comp) == SQLITE_ROW) Take(comp, c);
    sqlite3_reset(comp);
    Rows(bsett);
    Rows(ssett, {c[0], c[1]});
    amounts.clear();
    std::vector<std::pair<long long, long long>> months;
    while (sqlite3_step(payList) == SQLITE_ROW) {
      months.push_back({sqlite3_column_int64(payList, 0), sqlite3_column_int64(payList, 1)});
      Take(payList);
    }
    sqlite3_reset(payList);
    for (const auto& [ym, g] : months) {
      if (ym / 100 != 2025) continue;
      Rows(payDate[ym % 100], {g, ym / 100});
      Rows(group, {g});
      Payment(0, phed, pskj, {ym, g}, c[2]);
    }
    std::vector<long long> rounds;
    while (sqlite3_step(bonusList) == SQLITE_ROW) rounds.push_back(sqlite3_column_int64(bonusList, 0)), Take(bonusList);
    sqlite3_reset(bonusList);
    for (long long k : rounds) {
      if (k / 100 != 2025) continue;
      if (k % 100 < 1 || k % 100 > 5) continue;
      Rows(bonusDate[k % 100], {k / 100});
      Payment(1, bhed, bskj, {k}, c[2]);
    }
    Rows(ajustList);  // the generated year has no standalone adjustment: checked below
    FILE* f = std::fopen(out.c_str(), "wb");
    if (!f) return -1;
    for (const std::string& l : lines)
      if (std::fwrite(l.data(), 1, l.size(), f) != l.size()) return std::fclose(f), -1;
    return std::fclose(f) == 0 ? long(lines.size()) : -1;
  }
};

Raw* g_raw = nullptr;

void BM_Journal(benchmark::State& state) {
  for (auto _ : state)
    if (Journal() <= 0) state.SkipWithError("the journal was not written");
}

void BM_RawRowsAndFile(benchmark::State& state) {
  for (auto _ : state)
    if (g_raw->Run() <= 0) state.SkipWithError("the raw file was not written");
}

BENCHMARK(BM_Journal)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawRowsAndFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);

// The console's report, and each benchmark's median kept.
class Medians : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> median;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        median[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

// The check, untimed: per payment the raw rows' amounts are those of the
// screen's source rows, and the raw file is the program's.
bool Check(Raw& raw, const std::filesystem::path& file, long* rowCount) {
  ClT020Proc p;
  if (p.Init() != 0) return false;
  StT020TAISHOUINFO* pays = nullptr;
  const int n = p.GetTaishou(202501, 202512, &pays);
  std::unique_ptr<StT020TAISHOUINFO[]> own(pays);
  raw.keep = true;
  const long lines = raw.Run();
  raw.keep = false;
  if (lines <= 0 || n != int(raw.amounts.size())) {
    std::fprintf(stderr, "%d payments, the raw side %zu\n", n, raw.amounts.size());
    return false;
  }
  *rowCount = 0;
  for (int i = 0; i < n; ++i) {
    StT020SIWAKEINFO* rows = nullptr;
    const StT020TAISHOUINFO& pay = pays[i];
    if (pay.Kind == 2) return std::fprintf(stderr, "a standalone adjustment in the year\n"), false;
    const int nr = pay.Kind == 0 ? p.GetSiwakePay(&rows, pay.Key1, pay.Key2) : p.GetSiwakeBonus(&rows, pay.Key1);
    std::unique_ptr<StT020SIWAKEINFO[]> ownRows(rows);
    if (nr < 0) return false;
    std::vector<long long> a;
    for (int r = 0; r < nr; ++r) a.push_back(rows[r].Amount.int64 / 10000);
    std::vector<long long> b = raw.amounts[{pay.Kind, pay.Key1, pay.Kind == 0 ? pay.Key2 : 0}];
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) {
      std::fprintf(stderr, "payment %d: %zu source rows, the raw side %zu amounts\n", i, a.size(), b.size());
      return false;
    }
    *rowCount += nr;
  }
  return Bytes(file) == Bytes(raw.out);
}

// One size in this process: the check, then both sides interleaved;
// prints "medians <journal ms> <raw ms> <source rows> <lines> <bytes>".
int RunSize(long staff, int argc, char** argv) {
  Company company(staff);
  const std::filesystem::path file = company.mst / "siwake.txt";
  if (Journal() <= 0) return std::fprintf(stderr, "the first journal failed\n"), 1;  // the default settings written
  const long lines = Journal();
  if (lines <= 0) return std::fprintf(stderr, "the journal failed\n"), 1;
  Raw raw(company.co.DbFile(), (company.mst / "raw.txt").string());
  {
    const std::string bytes = Bytes(file);
    for (size_t at = 0; at < bytes.size();) {
      const size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) return std::fprintf(stderr, "a line without CR LF\n"), 1;
      raw.lines.push_back(bytes.substr(at, end + 2 - at));
      at = end + 2;
    }
  }
  const std::string problem = t020check::Check(Bytes(file), "TT029OB", "3.04.00", true);
  if (!problem.empty()) std::fprintf(stderr, "the checker: %s\n", problem.c_str());
  long rows = 0;
  if (!Check(raw, file, &rows)) return std::fprintf(stderr, "the raw side does not read the same rows\n"), 1;
  g_raw = &raw;
  benchmark::Initialize(&argc, argv);
  Medians rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  benchmark::Shutdown();
  std::printf("medians %.3f %.3f %ld %ld %zu\n", rep.median["BM_Journal"], rep.median["BM_RawRowsAndFile"], rows,
              lines, Bytes(file).size());
  return 0;
}

// A fresh child's run of one size: "journal-<n>".
int Child(const std::string& op) {
  if (op.rfind("journal-", 0) != 0) return 1;
  Company company(std::atol(op.c_str() + 8));
  return Journal() > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  wp::KeepFreedHeap();  // as the program does at its start
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return BenchMainWithChildren(argc, argv, Child);
  if (argc > 2 && std::strcmp(argv[1], "--size") == 0) {
    const long staff = std::atol(argv[2]);
    argv[2] = argv[0];  // the size's benchmark flags follow
    return RunSize(staff, argc - 2, argv + 2);
  }
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  std::string flags;
  for (int i = 1; i < argc; ++i) flags += std::string(" '") + argv[i] + "'";
  double journal[3] = {}, raw[3] = {}, ratio[3] = {}, peak[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::string cmd = std::string("'") + self + "' --size " + std::to_string(kSizes[i]) + flags;
    FILE* p = popen(cmd.c_str(), "r");
    long rows = 0, lines = 0;
    size_t bytes = 0;
    char line[512];
    bool got = false;
    while (p && std::fgets(line, sizeof line, p)) {
      const char* m = std::strstr(line, "medians ");  // after the console's colour codes
      if (m && std::sscanf(m, "medians %lf %lf %ld %ld %zu", &journal[i], &raw[i], &rows, &lines, &bytes) == 5) got = true;
      else std::fputs(line, stdout);
    }
    if (!p || pclose(p) != 0 || !got) {
      std::fprintf(stderr, "the run of %ld employees failed\n", kSizes[i]);
      return 1;
    }
    ratio[i] = journal[i] / raw[i];
    peak[i] = ChildPeakMB(("journal-" + std::to_string(kSizes[i])).c_str());
    std::printf("%ld employees: %ld source rows, %ld lines (%zu bytes); journal %.1f ms, raw %.1f ms: %.2f; peak %.1f MB\n",
                kSizes[i], rows, lines, bytes, journal[i], raw[i], ratio[i], peak[i]);
    std::fflush(stdout);
  }
  const double grow = journal[2] / journal[0] / 10, growRaw = raw[2] / raw[0] / 10;
  std::printf("growth 500 to 5,000 (time at 5,000 / time at 500, over 10; 1 linear): journal %.2f, raw %.2f\n", grow,
              growRaw);
  const double most = *std::max_element(peak, peak + 3);
  std::printf("aims: at 5,000 %.2f (at most 2), growth %.2f (at most 1.5), peaks up to %.1f MB (under 100)\n", ratio[2],
              grow, most);
  return ratio[2] <= 2 && grow <= 1.5 && most > 0 && most < 100 ? 0 : 2;
}
