// The list form's batch readers over the winter round of generated
// companies of 500, 2,000 and 5,000 employees (made once by the generator
// under $TMPDIR/wm-bench-r030-<n>, 2,000 sharing bonus_r030window's
// wm-bench-r030), the window moved across every employee 100 records at a
// time (the masters, the three kinds of standing rows, the headers, the
// payment, deduction, attendance and transfer rows of each run), against
// the least raw work of the same rows: a plain sqlite3 loop, each statement
// prepared once, reading the same tables' rows of each run by its first
// and last employee id and taking every column. Interleaved, medians.
// Each size runs in a process of its own (the program opens one company);
// `bench_bonus_round [repetitions]` prints each size's medians and ratio,
// and the growth from 500 to 5,000 (time per employee at 5,000 over that
// at 500; 1 is linear). Aim: at most 3 times the raw reads at 5,000, and a
// growth of at most 1.5; exits 2 when missed.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../bonus/r030/procs/R030Procs.h"
#include "ClR030Access.h"
#include "StR030SHAINREC.h"
#include "bench_company.h"
#include "bench_run.h"
#include "raw_read.h"
#include "win/globalmem.h"

namespace {

using benchrun::Median;
using benchrun::Now;

constexpr long kRun = 100;
constexpr long kRound = 202402;
const long kSizes[] = {500, 2000, 5000};

void FreeRec(StR030SHAINREC& r) {
  for (HGLOBAL h : {r.Shed, r.Ssku, r.Skoj, r.Stan, r.Bhed, r.BShikyu, r.BKoujyo, r.Bkin, r.Bbnk})
    if (h) GlobalFree(h);
  r = StR030SHAINREC{};
}

// The window across the round through the batch readers; the rows attached.
long Readers(const std::vector<long>& ids) {
  ClR030Access a;
  std::vector<StR030SHAINREC> recs;
  long rows = 0;
  for (size_t first = 0; first < ids.size(); first += kRun) {
    const size_t n = std::min<size_t>(kRun, ids.size() - first);
    recs.assign(n, StR030SHAINREC{});
    for (size_t i = 0; i < n; ++i) recs[i].ShainID = ids[first + i];
    StR030SHAINREC* run = recs.data();
    const long c = long(n);
    long r = a.GetShedInfo(run, c);
    if (!r) r = a.ReadSskuInfo(run, c, 0);
    if (!r) r = a.ReadSkojInfo(run, c, 0);
    if (!r) r = a.ReadStanInfo(run, c, 0);
    if (!r) r = a.ReadBhedInfo(kRound, run, c, 0);
    if (!r) r = a.ReadBbnkInfo(kRound, run, c, 0);
    if (!r) r = a.ReadBShikyuInfo(kRound, run, c, 0);
    if (!r) r = a.ReadBKoujyoInfo(kRound, run, c, 0);
    if (!r) r = a.ReadBkinInfo(kRound, run, c, 0);
    if (r) {
      std::fprintf(stderr, "a batch reader failed (%ld)\n", r);
      std::exit(1);
    }
    for (StR030SHAINREC& rec : recs)
      rows += (rec.Shed ? 1 : 0) + rec.SskuCount + rec.SkojCount + rec.StanCount + (rec.Bhed ? 1 : 0) +
              rec.BShikyuCount + rec.BKoujyoCount + rec.BkinCount,
          FreeRec(rec);
  }
  return rows;
}

// The same tables' rows of each run by plain sqlite3, every column taken.
struct Raw {
  benchrun::RawRead read;
  std::vector<sqlite3_stmt*> st;
  std::vector<bool> round;
  explicit Raw(const std::string& file) : read(file) {
    const char* sskj = "SELECT SSKJT.* FROM SSKJT JOIN ITEMT ON ITEMT_ItemID = SSKJT_ItemId WHERE ";
    const std::pair<std::string, bool> texts[] = {
        {"SELECT * FROM SHEDT WHERE SHEDT_ShainID BETWEEN ?1 AND ?2", false},
        {std::string(sskj) + "ITEMT_ItemType = 2 AND SSKJT_ShainId BETWEEN ?1 AND ?2", false},
        {std::string(sskj) + "ITEMT_ItemType = 3 AND SSKJT_ShainId BETWEEN ?1 AND ?2", false},
        {std::string(sskj) + "ITEMT_SysFreeType = 1 AND SSKJT_ShainId BETWEEN ?1 AND ?2", false},
        {"SELECT * FROM BHEDT WHERE BHEDT_ShainID BETWEEN ?1 AND ?2 AND BHEDT_ShoriYearCount = ?3", true},
        {"SELECT * FROM BBNKT WHERE BBNKT_ShainId BETWEEN ?1 AND ?2 AND BBNKT_ShoriYearCount = ?3", true},
        {"SELECT * FROM BSKJT WHERE BSKJT_ShainId BETWEEN ?1 AND ?2 AND BSKJT_ShoriYearCount = ?3 AND "
         "BSKJT_ItemType = 2",
         true},
        {"SELECT * FROM BSKJT WHERE BSKJT_ShainId BETWEEN ?1 AND ?2 AND BSKJT_ShoriYearCount = ?3 AND "
         "BSKJT_ItemType = 3",
         true},
        {"SELECT * FROM BKINT WHERE BKINT_ShainId BETWEEN ?1 AND ?2 AND BKINT_ShoriYearCount = ?3", true},
    };
    for (const auto& [text, r] : texts) st.push_back(read.Prepare(text)), round.push_back(r);
  }
  long Read(const std::vector<long>& ids) {
    long rows = 0;
    for (size_t first = 0; first < ids.size(); first += kRun) {
      const size_t last = std::min(ids.size(), first + kRun) - 1;
      for (size_t k = 0; k < st.size(); ++k)
        rows += round[k] ? read.Rows(st[k], {ids[first], ids[last], kRound}) : read.Rows(st[k], {ids[first], ids[last]});
    }
    return rows;
  }
};

std::string Folder(long staff) {
  return staff == 2000 ? std::string("wm-bench-r030") : "wm-bench-r030-" + std::to_string(staff);
}

// One size in this process: prints "medians <readers s> <raw s> <rows>".
int RunSize(long staff, int reps) {
  // The last two months of 2024: the winter round falls inside them.
  BenchCompany company(Folder(staff).c_str(),
                       BenchSettings(int(staff), 202411, 202412, wmgen::kPay | wmgen::kBonus));
  R030RegisterProcedures();
  Raw raw(company.DbFile());
  std::vector<long> ids;
  for (long long id : raw.read.Keys("SELECT SHEDT_ShainID FROM SHEDT ORDER BY SHEDT_ShainID")) ids.push_back(long(id));
  std::vector<double> a, b;
  long rowsA = 0, rowsB = 0;
  for (int r = 0; r < reps; ++r) {
    double t0 = Now();
    rowsA = Readers(ids);
    a.push_back(Now() - t0);
    t0 = Now();
    rowsB = raw.Read(ids);
    b.push_back(Now() - t0);
  }
  std::printf("medians %.6f %.6f %ld %ld %zu\n", Median(a), Median(b), rowsA, rowsB, ids.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--size") == 0)
    return RunSize(std::atol(argv[2]), argc > 3 ? std::max(1, std::atoi(argv[3])) : 5);
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  double perA[3] = {}, perB[3] = {}, ratio[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::string cmd = std::string("'") + self + "' --size " + std::to_string(kSizes[i]) + " " + std::to_string(reps);
    FILE* p = popen(cmd.c_str(), "r");
    double ta = 0, tb = 0;
    long ra = 0, rb = 0;
    size_t staff = 0;
    char line[256];
    bool got = false;
    while (p && std::fgets(line, sizeof line, p))
      got = got || std::sscanf(line, "medians %lf %lf %ld %ld %zu", &ta, &tb, &ra, &rb, &staff) == 5;
    if (!p || pclose(p) != 0 || !got) {
      std::fprintf(stderr, "the run of %ld employees failed\n", kSizes[i]);
      return 1;
    }
    perA[i] = ta / double(staff), perB[i] = tb / double(staff), ratio[i] = ta / tb;
    std::printf("%zu employees: readers %.1f ms (%ld rows), raw %.1f ms (%ld rows): %.2f\n", staff, ta * 1e3, ra,
                tb * 1e3, rb, ratio[i]);
  }
  const double growA = perA[2] / perA[0], growB = perB[2] / perB[0];
  std::printf("growth 500 to 5,000 (per employee, 1 linear): readers %.2f, raw %.2f; medians of %d, interleaved\n",
              growA, growB, reps);
  std::printf("aims: at 5,000 %.2f (at most 3), growth %.2f (at most 1.5)\n", ratio[2], growA);
  return ratio[2] <= 3 && growA <= 1.5 ? 0 : 2;
}
