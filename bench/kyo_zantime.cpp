// Opening the overtime entry for 5,000 employees of a pay month (the
// processor's loading: employees, three months of overtime rows, each
// employee's pay working set and calculation) against reading their PZANT,
// PHEDT, PSKJT and PKINT rows of the month with the table accessor alone,
// in the same run; aim: at most twice. The company is made once by the
// generator under $TMPDIR/wm-bench-zantime; every employee has an overtime
// row of the month, so that each is loaded and calculated.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "ClEnvMgr.h"
#include "ClPayZanTimeProc.h"
#include "ClTblAcr.h"
#include "bench_company.h"

namespace {
constexpr int kEmployees = 5000;
constexpr long kMonth = 202512;

[[maybe_unused]] const int kKeepHeap = mallopt(M_TRIM_THRESHOLD, 256 << 20) + mallopt(M_MMAP_THRESHOLD, 32 << 20);

wmgen::Settings TheSettings() { return BenchSettings(kEmployees, 202510, 202512, wmgen::kPay); }

struct Company {
  BenchCompany c{"wm-bench-zantime", TheSettings()};
  std::vector<long> ids;
  std::vector<std::string> items;  // the pay rows' items
  Company() {
    // The calculation's attendance system item, the law's mode, and an
    // overtime row of the month for everyone (made once).
    c.db->Execute("INSERT OR IGNORE INTO ITEMT (ITEMT_ItemID, ITEMT_ItemName, ITEMT_ItemType, ITEMT_PayBonusType, "
                  "ITEMT_SysFreeType, ITEMT_ItemKind) VALUES ('11001', 'x', 1, 1, 1, 1)");
    c.db->Execute("UPDATE COMPT SET COMPT_LaborStandardLawFlag = 1");
    c.db->Execute("UPDATE PHEDT SET PHEDT_PayLock = 0");
    IZAMRecordsetPtr rs;
    rs.CreateInstance(CLSID_ZAMRecordset);
    ZAMBINDINFO b[] = {{0, DBTYPE_I4, 4}};
    rs->Open(c.db, "SELECT SHEDT_ShainID FROM SHEDT ORDER BY SHEDT_ShainID", 4, 0, b, 1, 8, nullptr);
    int32_t id = 0;
    while (rs->raw_MoveNext(&id) == S_OK) ids.push_back(id);
    rs->Close();
    c.db->Execute(("INSERT OR IGNORE INTO PZANT (PZANT_PayYM, PZANT_ShainID, PZANT_GroupID, PZANT_CreateYMD, "
                   "PZANT_ZanKinInputMode, PZANT_UsualOverworkTime1) SELECT " +
                   std::to_string(kMonth) + ", SHEDT_ShainID, SHEDT_GroupID, '2025-12-01 00:00:00', 0, 63000 FROM SHEDT")
                      .c_str());
    ZAMBINDINFO s[] = {{0, DBTYPE_STR, 9}};
    rs->Open(c.db, "SELECT DISTINCT PSKJT_ItemId FROM PSKJT ORDER BY PSKJT_ItemId", 4, 0, s, 1, 8, nullptr);
    char item[9] = {};
    while (rs->raw_MoveNext(item) == S_OK) items.push_back(item);
    rs->Close();
    // Every employee in pay group 1, as the entry lists a group.
    c.db->Execute("UPDATE SHEDT SET SHEDT_GroupID = 1");
  }
};

Company& TheCompany() {
  static Company c;
  return c;
}

void BM_OpenOvertimeEntry(benchmark::State& state) {
  Company& co = TheCompany();
  ClEnvMgr::Instance()->SetLaborStdLawMode(1);
  for (auto _ : state) {
    ClPayZanTimeProc p(1, co.ids.data(), static_cast<int>(co.ids.size()), kMonth, 0);
    if (p.Init() != 0) state.SkipWithError("loading failed");
    benchmark::DoNotOptimize(p.Count());
  }
  state.counters["employees"] = static_cast<double>(co.ids.size());
}

void BM_ReadRowsAlone(benchmark::State& state) {
  Company& co = TheCompany();
  ClTblAcr* acr = ClTblAcr::Instance();
  for (auto _ : state) {
    long found = 0;
    for (long id : co.ids) {
      StPZANINFO z{};
      z.PayYM = kMonth, z.ShainID = static_cast<int32_t>(id);
      found += acr->SearchPzanInfo(&z);
      StPHEDINFO h{};
      h.PayYM = kMonth, h.ShainID = static_cast<int32_t>(id);
      found += acr->SearchPhedInfo(&h);
      for (const std::string& item : co.items) {
        StPSKJINFO k{};
        k.PayYM = kMonth, k.ShainId = static_cast<int32_t>(id);
        std::snprintf(k.ItemId, sizeof k.ItemId, "%s", item.c_str());
        found += acr->SearchPskjInfo(&k);
      }
      StPKININFO a{};
      a.PayYM = kMonth, a.ShainId = static_cast<int32_t>(id);
      found += acr->SearchPkinInfo(&a);
    }
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK(BM_ReadRowsAlone)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenOvertimeEntry)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
