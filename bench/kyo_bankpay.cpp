// Loading a transfer run of 5,000 transfers (ClBankPayProc::CreateRecordset:
// the query, the run's part of the bank master every new company holds, kept
// from the company's earlier runs, grouping and request pages) against
// reading the same query's rows alone, in the same run; aim: at most 1.5
// times. The first run of an open company, which reads its part of the
// master, the reading of that part alone, and the whole master are
// measured beside them, for scale, and the least raw work of the first
// run's rows (the query and that part of the master in plain sqlite3).
// The transfers are the first 5,000 pay transfers of the last month of a
// company made once by the generator under $TMPDIR/wm-bench-bankpay, to
// branches of the master.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ClBankPay.h"
#include "ClGyomuMgr.h"
#include "StKYOBANKDATA.h"
#include "bankpay_run.h"
#include "bench_company.h"
#include "raw_read.h"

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

// The least raw work of a first run's rows in plain sqlite3: the query's
// rows, then one walk over the master's branches joined to their banks,
// taking the run's paying and receiving branches and each of their banks'
// first branch (what the run's part of the master holds); argument 0 the
// query's rows alone, the raw work of a later run. A seek a branch on its
// key measured twice the walk.
void BM_RawRunRows(benchmark::State& state) {
  benchrun::RawRead raw(TheCompany().DbFile());
  std::string query = kQuery;
  query.replace(query.find("top 5000 "), 9, "");
  sqlite3_stmt* q = raw.Prepare(query + " limit 5000");
  sqlite3_stmt* master = raw.Prepare(
      "select SITNT_BankCode, SITNT_ShitenCode, BANKT_BankName, BANKT_BankNameKana, SITNT_BranchName, "
      "SITNT_BranchNameKana from SITNT join BANKT on BANKT_BankCode = SITNT_BankCode order by 1, 2");
  std::vector<std::pair<long long, long long>> pairs;
  std::vector<long long> banks;
  auto take = [&](sqlite3_stmt* st) {
    for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) raw.taken += sqlite3_column_bytes(st, c);
      else raw.taken += sqlite3_column_int64(st, c);
  };
  for (auto _ : state) {
    pairs.clear();
    long rows = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
      ++rows;
      take(q);
      pairs.emplace_back(sqlite3_column_int64(q, 6), sqlite3_column_int64(q, 7));
      pairs.emplace_back(sqlite3_column_int64(q, 13), sqlite3_column_int64(q, 14));
    }
    sqlite3_reset(q);
    if (rows != bankpaybench::kTransfers) state.SkipWithError("wrong row count");
    if (state.range(0) == 0) continue;
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    banks.clear();
    for (const auto& p : pairs)
      if (banks.empty() || banks.back() != p.first) banks.push_back(p.first);
    long entries = 0;
    long long last = -1;
    while (sqlite3_step(master) == SQLITE_ROW) {
      const long long b = sqlite3_column_int64(master, 0), s = sqlite3_column_int64(master, 1);
      const bool first = b != last;
      last = b;
      if (std::binary_search(pairs.begin(), pairs.end(), std::make_pair(b, s)) ||
          (first && std::binary_search(banks.begin(), banks.end(), b)))
        ++entries, take(master);
    }
    sqlite3_reset(master);
    if (entries < 1000) state.SkipWithError("no master");
  }
  benchmark::DoNotOptimize(raw.taken);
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

BENCHMARK(BM_RawRunRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_QueryAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_BankListAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunsBankList)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadWithMaster)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadFirstRun)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
