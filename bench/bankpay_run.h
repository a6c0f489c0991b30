// The transfer run of kyo_bankpay and kyo_bankpay_pg: its query (the first
// 5,000 pay transfers of the last month, in paying-account order) and the
// two sides of the ratio, each an iteration loop on the open company.
#pragma once

#include <benchmark/benchmark.h>

#include "ClBankPay.h"
#include "ClGyomuMgr.h"

namespace bankpaybench {

constexpr int kTransfers = 5000;

// The month's transfers in the processor's columns, in paying-account order.
inline const char kQuery[] =
    "select top 5000 b.PBNKT_ShainId, '', h.PHEDT_BumonID, h.PHEDT_FurikomiKin1, 0, 0, b.PBNKT_SourceCode1, "
    "b.PBNKT_SourceCode2, b.PBNKT_SourceCode3, b.PBNKT_SourceCode4, b.PBNKT_SourceText, b.PBNKT_SourceName, "
    "b.PBNKT_SourceNameKana, b.PBNKT_DestBankCode, b.PBNKT_DestBranchCode, b.PBNKT_DestAccountKind, "
    "b.PBNKT_DestAccountNo, b.PBNKT_DestName, b.PBNKT_DestNameKana, 1 from PBNKT b join PHEDT h on "
    "h.PHEDT_PayYM = b.PBNKT_PayYM and h.PHEDT_ShainID = b.PBNKT_ShainId where b.PBNKT_PayYM = 202512 "
    "order by b.PBNKT_SourceCode1, b.PBNKT_SourceCode2, b.PBNKT_SourceCode4, b.PBNKT_ShainId";

// The query's rows alone, through the processor's access class.
inline void QueryLoop(benchmark::State& state) {
  for (auto _ : state) {
    ClBankPayAccess a;
    long n = 0;
    a.CreateRecordset(kQuery, &n);
    if (n != kTransfers) state.SkipWithError("wrong row count");
    StBPAYRSDATA r{};
    for (long i = 0; i < n; ++i) a.GetData(i, &r);
    benchmark::DoNotOptimize(r);
  }
}

// The run loaded by the processor: with the bank list the company's earlier
// runs kept, or (`first`) as the first run of the open company.
inline void RunLoop(benchmark::State& state, bool first) {
  for (auto _ : state) {
    if (first) ClGyomuMgr::Instance()->BankMasterChanged();
    ClBankPayProc p;
    p.Init();
    if (p.CreateRecordset(kQuery) != 0 || p.GetBankCount() < 1000) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(p.GetDataCnt(1));
  }
}

}  // namespace bankpaybench
