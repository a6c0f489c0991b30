// Loading a transfer run of 5,000 transfers (ClBankPayProc::CreateRecordset:
// the query, the run's part of the bank master every new company holds, kept
// from the company's earlier runs, grouping and request pages) against
// reading the same query's rows alone, in the same run; aim: at most 1.5
// times. The first run of an open company, which reads its part of the
// master, the reading of that part alone, and the whole master are
// measured beside them, for scale.
// The transfers are the first 5,000 pay transfers of the last month of a
// company made once by the generator under $TMPDIR/wm-bench-bankpay, to
// branches of the master.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "ClBankPay.h"
#include "ClGyomuMgr.h"
#include "StKYOBANKDATA.h"
#include "bankpay_run.h"
#include "bench_company.h"

namespace {
using bankpaybench::kQuery;

// Each side frees its rows at the end of an iteration; whether the
// allocator then gives the heap back to the system (and takes page faults
// to grow it again) depended on which side ran before (the query alone
// measured 20 to 60 ms). The heap is kept on both sides, and blocks of the
// size of a result stay in it, so that the ratio measures the reads.
[[maybe_unused]] const int kKeepHeap = mallopt(M_TRIM_THRESHOLD, 256 << 20) + mallopt(M_MMAP_THRESHOLD, 32 << 20);

// A month pays about nine in ten by transfer.
wmgen::Settings TheSettings() { return BenchSettings(5800, 202511, 202512, wmgen::kPay); }

BenchCompany& TheCompany() {
  static BenchCompany c("wm-bench-bankpay", TheSettings());
  return c;
}

void BM_QueryAlone(benchmark::State& state) {
  TheCompany();
  bankpaybench::QueryLoop(state);
}

void BM_BankListAlone(benchmark::State& state) {
  TheCompany();
  for (auto _ : state) {
    StKYOBANKDATA* list = nullptr;
    long n = 0;
    ClGyomuMgr::Instance()->GetBankList(&list, &n, 1);
    if (n < 20000) state.SkipWithError("no master");
    delete[] list;
  }
}

// The part of the master a run reads: the banks and branches of the
// query's rows, paying and receiving.
void BM_RunsBankList(benchmark::State& state) {
  TheCompany();
  ClBankPayAccess a;
  long n = 0;
  a.CreateRecordset(kQuery, &n);
  std::vector<int32_t> pairs;
  StBPAYRSDATA r{};
  for (long i = 0; i < n; ++i) {
    a.GetData(i, &r);
    pairs.insert(pairs.end(), {r.MotoBankCode, r.MotoShitenCode, r.SakiBankCode, r.SakiShitenCode});
  }
  for (auto _ : state) {
    StKYOBANKDATA* list = nullptr;
    long m = 0;
    ClGyomuMgr::Instance()->BankMasterChanged();  // read, not the kept entries
    ClGyomuMgr::Instance()->GetBankList(&list, &m, 1, pairs.data(), long(pairs.size() / 2));
    if (m < 1000) state.SkipWithError("no master");
    delete[] list;
  }
}

// A later run of the open company, with the bank list its earlier runs kept.
void BM_LoadWithMaster(benchmark::State& state) {
  TheCompany();
  bankpaybench::RunLoop(state, false);
}

// The first run of an open company (or the first after the master's change
// notice), which reads its part of the master.
void BM_LoadFirstRun(benchmark::State& state) {
  TheCompany();
  bankpaybench::RunLoop(state, true);
}

BENCHMARK(BM_QueryAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_BankListAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunsBankList)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadWithMaster)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadFirstRun)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
