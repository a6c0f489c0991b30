// The bonus calculator for 5,000 employees against a loop that only copies
// the same records: the ratio of the two is the cost of the calculation
// itself. Earlier bonuses come from a reader without a database, so the
// figure holds the rules and the tables alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "ClShouyo.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "win/types.h"

namespace {

constexpr int kEmployees = 5000;
constexpr int64_t Y = 10000;

long NoHistory(long, long, int32_t, ClShouyoHistory* out) {
  *out = {};
  return 0;
}

struct Company {
  std::vector<StSHEDINFO> masters;
  std::vector<StBHEDINFO> headers;
  std::vector<StBSKJINFO> pay;  // two payment rows per employee
  Company() : masters(kEmployees), headers(kEmployees), pay(2 * kEmployees) {
    for (int i = 0; i < kEmployees; ++i) {
      StSHEDINFO& m = masters[i];
      std::memset(&m, 0, sizeof m);
      m.ShainID = i + 1;
      m.BirthYMD = COleDateTime(1960 + i % 45, 1 + i % 12, 1 + i % 28, 0, 0, 0).m_dt;
      m.ZeihyoType = i % 10 == 9 ? 2 : 1;
      m.KenpoType = m.KoseiType = m.KoyoType = 1;
      m.FuyoIppanCount = i % 4;
      m.BonusFurikomiJyuni1 = 1;
      StBHEDINFO& h = headers[i];
      std::memset(&h, 0, sizeof h);
      h.ShoriYearCount = 202601;
      h.ShainID = i + 1;
      h.BonusKin = (300000 + 997 * (i % 1500)) * Y;
      h.PrevPaidTaxTaishou = (i % 7 == 0 ? 0 : 200000 + 613 * (i % 900)) * Y;
      for (int k = 0; k < 2; ++k) {
        StBSKJINFO& r = pay[2 * i + k];
        std::memset(&r, 0, sizeof r);
        r.TaxationYN = r.SpecialInsuranceYN = r.LabourInsuranceYN = 1;
        r.Amount = (10000 + 100 * k) * Y;
      }
    }
  }
};

const Company& Fixture() {
  static const Company c;
  return c;
}

void BM_CalcBonus(benchmark::State& state) {
  const Company& c = Fixture();
  ClShouyo s;
  s.SetHistoryReader(NoHistory);
  StCOMPINFO company{};
  s.BonusInit1(20260630);
  if (s.BonusInit2(&company, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0) != 0)
    state.SkipWithError("BonusInit2 failed");
  StBHEDINFO h;
  StBSKJINFO rows[2];
  CY prev;
  prev.int64 = 0;
  for (auto _ : state) {
    for (int i = 0; i < kEmployees; ++i) {
      h = c.headers[i];
      rows[0] = c.pay[2 * i];
      rows[1] = c.pay[2 * i + 1];
      if (s.CalcBonus(&c.masters[i], nullptr, 0, nullptr, 0, nullptr, 0, &h, rows, 2, nullptr, 0, nullptr, 0, prev))
        state.SkipWithError("CalcBonus failed");
      benchmark::DoNotOptimize(h);
    }
  }
  state.SetItemsProcessed(state.iterations() * kEmployees);
}

// The baseline: the same records copied in and out, no calculation.
void BM_CopyOnly(benchmark::State& state) {
  const Company& c = Fixture();
  StBHEDINFO h;
  StBSKJINFO rows[2];
  StSHEDINFO m;
  for (auto _ : state) {
    for (int i = 0; i < kEmployees; ++i) {
      h = c.headers[i];
      rows[0] = c.pay[2 * i];
      rows[1] = c.pay[2 * i + 1];
      m = c.masters[i];
      benchmark::DoNotOptimize(h);
      benchmark::DoNotOptimize(rows);
      benchmark::DoNotOptimize(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * kEmployees);
}

}  // namespace

BENCHMARK(BM_CalcBonus)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
