// The distribution screen's employee list of one pay month in a generated
// company of 5,000 (under $TMPDIR/wm-bench-t070grid): the print order the
// screen lists, and each listed employee's status from his master row (an
// address or none, as the screen decides it without the service), with
// the master read as the screen reads it (all rows in one read, each row
// found by its code), against a raw sqlite3 read of the same SHEDT rows,
// every column taken. `OneReadPerRow` reads the master once a listed row,
// as the screen did before: the cost the one read saves.
// Bound: 3 times (medians). Run with --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClSlipDataAccess.h"
#include "ClT070Proc.h"
#include "bench_company.h"
#include "win/globalmem.h"

namespace {

constexpr int kEmployees = 5000;

struct GridFixture {
  BenchCompany company{"wm-bench-t070grid", BenchSettings(kEmployees, 202504, 202504, wmgen::kPay)};
  ClT070Proc proc;
  long listed = 0;
  bool ok = false;

  GridFixture() {
    const auto heads = company.Rows<StPHEDINFO>("PHED", "PHEDT_ShainID");
    if (heads.empty()) return;
    const long group = heads.front().GroupID;
    // Half the company has an address: both statuses are decided.
    if (company.db->Execute("UPDATE SHEDT SET SHEDT_MailAddress = 's' || SHEDT_ShainID || '@example.jp' "
                            "WHERE SHEDT_ShainID % 2 = 0") != S_OK ||
        company.db->Execute("UPDATE PHEDT SET PHEDT_PayLock = 1") != S_OK)
      return;
    ClGyomuMgr::Instance()->SetPayYMD(group, 202504, 20250425);
    if (proc.Init(ClT070Proc::kPay) != 0) return;
    proc.SetPayGroup(group);
    proc.SetPayPeriod(202504, ClT070Proc::YmdDate(20250425));
    long mailed = 0;
    listed = List(true, &mailed);
    ok = listed > 0 && mailed > 0 && mailed < listed && List(false, nullptr) == listed;
  }

  static bool HasMail(const StSHEDINFO& m) { return m.MailAddress[0] || m.MailAddress1[0] || m.MailAddress2[0]; }

  // The listed rows and how many have an address; the master in one read or
  // once a row. -1 on a failed read.
  long List(bool oneRead, long* mailedOut) {
    HGLOBAL h1 = nullptr, h2 = nullptr;
    long n1 = 0, n2 = 0;
    if (proc.ReadPrintOrderLists(ClT070Proc::kPay, &h1, &n1, &h2, &n2) != 0) return -1;
    const auto* staff = static_cast<const StSLIPSTAFFIDX*>(h1 ? GlobalLock(h1) : nullptr);
    ClGyomuMgr* gm = ClGyomuMgr::Instance();
    HGLOBAL block = nullptr;
    long count = 0;
    if (oneRead && gm->GetShedInfoList(&block, &count) < 0) return -1;
    const auto* sheds = static_cast<const StSHEDINFO*>(block ? GlobalLock(block) : nullptr);
    long mailed = 0;
    for (long i = 0; staff && i < n1; ++i) {
      const long code = staff[i].ShainID;
      StSHEDINFO master{};
      if (oneRead) {
        const StSHEDINFO* hit = std::lower_bound(sheds, sheds + count, code,
                                                 [](const StSHEDINFO& m, long c) { return m.ShainID < c; });
        if (hit != sheds + count && hit->ShainID == code) master = *hit;
      } else {
        long found = 0;
        gm->GetShedInfo(&master, code, &found);
      }
      if (HasMail(master)) ++mailed;
    }
    if (block) {
      GlobalUnlock(block);
      GlobalFree(block);
    }
    if (staff) GlobalUnlock(h1);
    if (mailedOut) *mailedOut = mailed;
    return n1;
  }
};

GridFixture& Fixture() {
  static GridFixture f;
  return f;
}

void ListAndStatuses(benchmark::State& state) {
  GridFixture& f = Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  for (auto _ : state) benchmark::DoNotOptimize(f.List(true, nullptr));
  state.SetItemsProcessed(state.iterations() * f.listed);
}

void OneReadPerRow(benchmark::State& state) {
  GridFixture& f = Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  for (auto _ : state) benchmark::DoNotOptimize(f.List(false, nullptr));
  state.SetItemsProcessed(state.iterations() * f.listed);
}

// The same master rows straight from the engine, each column taken.
void RawShedRead(benchmark::State& state) {
  GridFixture& f = Fixture();
  if (!f.ok) return state.SkipWithError("the fixture could not be made");
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(f.company.DbFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    return state.SkipWithError("the company file did not open");
  long rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select * from SHEDT order by SHEDT_ShainID", -1, &st, nullptr);
    const int cols = sqlite3_column_count(st);
    long mailed = 0;
    std::string cell;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < cols; ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
          cell.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                      static_cast<size_t>(sqlite3_column_bytes(st, c)));
          if (!cell.empty() && cell.find('@') != std::string::npos) ++mailed;
        } else {
          benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
        }
      }
      ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(mailed);
  }
  sqlite3_close(db);
  state.SetItemsProcessed(rows);
}

}  // namespace

BENCHMARK(ListAndStatuses)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(OneReadPerRow)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(RawShedRead)->Unit(benchmark::kMillisecond)->Repetitions(10);
