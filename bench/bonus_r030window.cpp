// The list form's record window over a round of 2,000 employees: the
// window moved across all of them, 100 records at a time, through the
// batch readers (one call per kind of row and run), against the same rows
// read one employee at a time through the one-employee readers. The ratio
// of the medians is what the batch readers save. The round is the winter
// bonus of a company of 2,000 made once by the generator under
// $TMPDIR/wm-bench-r030.
#include <benchmark/benchmark.h>

#include <vector>

#include "../bonus/r030/procs/R030Procs.h"
#include "ClR030Access.h"
#include "StR030SHAINREC.h"
#include "bench_company.h"
#include "win/globalmem.h"

namespace {

constexpr long kStaff = 2000;
constexpr long kRun = 100;
constexpr long kRound = 202402;

// The last two months of 2024: the winter round falls inside them.
wmgen::Settings TheSettings() { return BenchSettings(kStaff, 202411, 202412, wmgen::kPay | wmgen::kBonus); }

struct Round {
  BenchCompany company{"wm-bench-r030", TheSettings()};
  Round() { R030RegisterProcedures(); }
};

Round& Fixture() {
  static Round r;
  return r;
}

void FreeRec(StR030SHAINREC& r) {
  for (HGLOBAL h : {r.Shed, r.Ssku, r.Skoj, r.Stan, r.Bhed, r.BShikyu, r.BKoujyo, r.Bkin, r.Bbnk})
    if (h) GlobalFree(h);
  r = StR030SHAINREC{};
}

void BM_WindowByBatchReaders(benchmark::State& state) {
  Fixture();
  ClR030Access a;
  std::vector<StR030SHAINREC> recs(kRun);
  long rows = 0;
  for (auto _ : state) {
    for (long first = 0; first < kStaff; first += kRun) {
      for (long i = 0; i < kRun; ++i) recs[i] = StR030SHAINREC{}, recs[i].ShainID = first + i + 1;
      long r = a.GetShedInfo(recs.data(), kRun);
      if (!r) r = a.ReadSskuInfo(recs.data(), kRun, 0);
      if (!r) r = a.ReadSkojInfo(recs.data(), kRun, 0);
      if (!r) r = a.ReadStanInfo(recs.data(), kRun, 0);
      if (!r) r = a.ReadBhedInfo(kRound, recs.data(), kRun, 0);
      if (!r) r = a.ReadBShikyuInfo(kRound, recs.data(), kRun, 0);
      if (!r) r = a.ReadBKoujyoInfo(kRound, recs.data(), kRun, 0);
      if (!r) r = a.ReadBkinInfo(kRound, recs.data(), kRun, 0);
      if (!r) r = a.ReadBbnkInfo(kRound, recs.data(), kRun, 0);
      if (r) state.SkipWithError("a batch reader failed");
      for (StR030SHAINREC& rec : recs) rows += rec.BShikyuCount + rec.BKoujyoCount + rec.BkinCount, FreeRec(rec);
    }
  }
  benchmark::DoNotOptimize(rows);
  state.SetItemsProcessed(state.iterations() * kStaff);
}

void BM_WindowByOneEmployeeReads(benchmark::State& state) {
  Fixture();
  ClR030Access a;
  long rows = 0;
  for (auto _ : state) {
    for (long id = 1; id <= kStaff; ++id) {
      StR030SHAINREC one{};
      one.ShainID = id;
      long n = 0, r = a.GetShedInfo(&one, 1);
      HGLOBAL blocks[5] = {};
      long counts[5] = {};
      if (!r) r = a.ReadBhedPrint(&blocks[0], kRound, id, &n);
      if (!r) r = a.ReadBShikyuPrint(&blocks[1], kRound, id, &counts[1]);
      if (!r) r = a.ReadBKoujyoPrint(&blocks[2], kRound, id, &counts[2]);
      if (!r) r = a.ReadBkinPrint(&blocks[3], kRound, id, &counts[3]);
      if (!r) r = a.ReadShainBbnkInfo(&blocks[4], kRound, id, &counts[4]);
      if (r) state.SkipWithError("a reader failed");
      rows += counts[1] + counts[2] + counts[3];
      for (HGLOBAL h : blocks)
        if (h) GlobalFree(h);
      FreeRec(one);
    }
  }
  benchmark::DoNotOptimize(rows);
  state.SetItemsProcessed(state.iterations() * kStaff);
}

BENCHMARK(BM_WindowByBatchReaders)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_WindowByOneEmployeeReads)->Unit(benchmark::kMillisecond)->Repetitions(10);

}  // namespace
