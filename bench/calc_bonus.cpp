// The bonus calculator for the summer round of a generated company of
// 5,000 employees (every age, pay, dependant count and tax column the
// generator spreads) against a loop that only copies the same records: the
// ratio of the two is the cost of the calculation itself. Earlier bonuses
// come from a reader without a database, so the figure holds the rules and
// the tables alone. The company is made once by the generator under
// $TMPDIR/wm-bench-calcbonus.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "ClShouyo.h"
#include "TblRecords.h"
#include "bench_company.h"
#include "win/types.h"

namespace {

constexpr int kEmployees = 5000;

// The months up to the summer round.
wmgen::Settings TheSettings() { return BenchSettings(kEmployees, 202501, 202507, wmgen::kPay | wmgen::kBonus); }

long NoHistory(long, long, int32_t, ClShouyoHistory* out) {
  *out = {};
  return 0;
}

// The round's inputs as the bonus screen hands them to the calculator: the
// master, the header with the amount and the earlier month's taxable pay,
// the payment rows.
struct Round {
  StCOMPINFO comp{};
  std::vector<StSHEDINFO> masters;
  std::vector<StBHEDINFO> headers;
  std::vector<std::vector<StBSKJINFO>> pay;
  Round() {
    BenchCompany company("wm-bench-calcbonus", TheSettings());
    comp = company.Rows<StCOMPINFO>("COMP").at(0);
    std::map<int32_t, StSHEDINFO> byId;
    for (const StSHEDINFO& s : company.Rows<StSHEDINFO>("SHED")) byId[s.ShainID] = s;
    std::map<int32_t, std::vector<StBSKJINFO>> rows;
    for (const StBSKJINFO& r : company.Rows<StBSKJINFO>("BSKJ")) rows[r.ShainId].push_back(r);
    for (const StBHEDINFO& stored : company.Rows<StBHEDINFO>("BHED", "BHEDT_ShainID")) {
      StBHEDINFO h{};
      h.ShoriYearCount = stored.ShoriYearCount;
      h.ShainID = stored.ShainID;
      h.BonusKin = stored.BonusKin;
      h.PrevPaidTaxTaishou = stored.PrevPaidTaxTaishou;
      h.KenpoType = stored.KenpoType, h.KoseiType = stored.KoseiType, h.KoyoType = stored.KoyoType;
      masters.push_back(byId.at(h.ShainID));
      headers.push_back(h);
      pay.push_back(rows[h.ShainID]);
    }
  }
};

const Round& Fixture() {
  static const Round r;
  return r;
}

void BM_CalcBonus(benchmark::State& state) {
  const Round& c = Fixture();
  ClShouyo s;
  s.SetHistoryReader(NoHistory);
  StCOMPINFO company = c.comp;
  s.BonusInit1(wmgen::BonusDate(2025, 1));
  if (s.BonusInit2(&company, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0) != 0)
    state.SkipWithError("BonusInit2 failed");
  StBHEDINFO h;
  StBSKJINFO rows[2];
  CY prev;
  prev.int64 = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < c.headers.size(); ++i) {
      h = c.headers[i];
      const long n = long(c.pay[i].size());
      for (long k = 0; k < n; ++k) rows[k] = c.pay[i][size_t(k)];
      if (s.CalcBonus(&c.masters[i], nullptr, 0, nullptr, 0, nullptr, 0, &h, rows, n, nullptr, 0, nullptr, 0, prev))
        state.SkipWithError("CalcBonus failed");
      benchmark::DoNotOptimize(h);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(c.headers.size()));
}

// The baseline: the same records copied in and out, no calculation.
void BM_CopyOnly(benchmark::State& state) {
  const Round& c = Fixture();
  StBHEDINFO h;
  StBSKJINFO rows[2];
  StSHEDINFO m;
  for (auto _ : state) {
    for (size_t i = 0; i < c.headers.size(); ++i) {
      h = c.headers[i];
      const long n = long(c.pay[i].size());
      for (long k = 0; k < n; ++k) rows[k] = c.pay[i][size_t(k)];
      m = c.masters[i];
      benchmark::DoNotOptimize(h);
      benchmark::DoNotOptimize(rows);
      benchmark::DoNotOptimize(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(c.headers.size()));
}

}  // namespace

BENCHMARK(BM_CalcBonus)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
