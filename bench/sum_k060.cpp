// The annual pay list's tally for 5,000 employees over the twelve months
// of 2025 with two bonuses each (made once by the generator under
// $TMPDIR/wm-bench-k060). In one run, interleaved:
//   tally:  SelectSyain, MakeSyainList (each line's salary and bonus sums,
//           the bonus pay dates), MakeTotal, as F7 runs them;
//   raw:    the least raw work of the same rows: the employee query's rows,
//           the period's pay headers and the bonus headers of its rounds,
//           one plain sqlite3 statement each, every column taken;
//   calls:  (for scale) the employee query and, for every employee, one
//           salary and one bonus call through the data accessor with the
//           same texts, every row copied out and nothing else done with it.
// Aim: tally / raw at most 2 (medians).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "bench_company.h"
#include "bench_run.h"
#include "raw_read.h"
#include "common/SyukeiBind.h"
#include "wlib/convymd.h"
#include "../reports/k060/ClK060Access.h"
#include "../reports/k060/ClK060Proc.h"

namespace {

using benchrun::Check;
using benchrun::Median;
using benchrun::Now;

#pragma pack(push, 1)
struct __attribute__((packed)) BenchK060Sum {
  int32_t Key, C2;
  int64_t Kin;
};
#pragma pack(pop)

StK060SYUKEIINFO TheCond() {
  StK060SYUKEIINFO c{};
  c.Start = 202501, c.End = 202512;
  return c;
}

long Tally(ClK060Proc& p, const StK060SYUKEIINFO& c, int64_t totals[4]) {
  long n = 0;
  Check(p.SelectSyain(&c, &n), "SelectSyain");
  Check(p.MakeSyainList(n), "MakeSyainList");
  Check(p.MakeTotal(totals), "MakeTotal");
  return n;
}

// One call's rows copied out; the rows read.
template <class R>
size_t Fetch(const std::string& call, const SyukeiBind& bind, long width, std::vector<R>* out) {
  ClDataAcr acr;
  long n = 0;
  Check(acr.CreateRecordset(1, call.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(), width, &n),
        call.c_str());
  out->resize(size_t(n));
  for (long i = 0; i < n; ++i) Check(acr.GetCacheData(sizeof(R), reinterpret_cast<char*>(&(*out)[size_t(i)]), i), "GetCacheData");
  return out->size();
}

size_t Calls(const StK060SYUKEIINFO& c) {
  static const SyukeiBind shainBind{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31},
                                    {DBTYPE_DATE, 8}};
  static const SyukeiBind sumBind{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}};
  std::vector<StK060SYAININFO> shain;
  std::vector<BenchK060Sum> sums;
  size_t rows = Fetch("{call kwen_sp_K060_SyainData_OrderShainID3(0, 0, 0, 0, 9999, 0, 2, 0)}", shainBind, 48, &shain);
  char t[160];
  for (const StK060SYAININFO& s : shain) {
    std::snprintf(t, sizeof t, "{call kwen_sp_K060_KyuyoData(%d,%d,%d)}", s.ShainCode, c.Start, c.End);
    rows += Fetch(t, sumBind, 24, &sums);
    std::snprintf(t, sizeof t, "{call kwen_sp_K060_SyoyoData( %d, %d, %d)}", s.ShainCode, (c.Start / 100 - 1) * 100 + 1,
                  (c.End / 100) * 100 + 99);
    rows += Fetch(t, sumBind, 24, &sums);
  }
  return rows;
}

// The same rows by plain sqlite3: the employees with their departments,
// the pay headers of the period and the bonus headers of its rounds.
size_t Raw(benchrun::RawRead& raw, const StK060SYUKEIINFO& c) {
  static sqlite3_stmt* const shain = raw.Prepare(
      "SELECT COALESCE(S.SHEDT_BumonID, 0), S.SHEDT_ShainID, S.SHEDT_Name, S.SHEDT_TaishokuYMD FROM SHEDT S LEFT JOIN "
      "BUMNT D ON D.BUMNT_DeptCode = S.SHEDT_BumonID ORDER BY S.SHEDT_ShainID");
  static sqlite3_stmt* const pay = raw.Prepare(
      "SELECT PHEDT_ShainID, PHEDT_PayYM, PHEDT_ShikyuKinTotal FROM PHEDT WHERE PHEDT_PayYM BETWEEN ?1 AND ?2 ORDER BY "
      "PHEDT_ShainID, PHEDT_PayYM");
  static sqlite3_stmt* const bonus = raw.Prepare(
      "SELECT BHEDT_ShainID, BHEDT_ShoriYearCount, BHEDT_ShikyuKinTotal FROM BHEDT WHERE BHEDT_ShoriYearCount BETWEEN "
      "?1 AND ?2 ORDER BY BHEDT_ShainID, BHEDT_ShoriYearCount");
  return size_t(raw.Rows(shain) + raw.Rows(pay, {c.Start, c.End}) +
                raw.Rows(bonus, {(c.Start / 100 - 1) * 100 + 1, (c.End / 100) * 100 + 99}));
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  BenchCompany company("wm-bench-k060", BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus, 200));
  ClGyomuMgr::Instance()->SetNowYM(202512, 202501);
  const StK060SYUKEIINFO cond = TheCond();
  ClK060Proc proc;
  Check(proc.Init(), "Init");
  CConvYmd conv;
  proc.SetConvYmd(&conv);
  { ClK060Access registration; }  // the procedures, before the calls alone run them
  benchrun::RawRead raw(company.DbFile());
  std::vector<double> tally, calls, raws;
  long n = 0;
  size_t rows = 0, rawRows = 0;
  int64_t totals[4] = {};
  for (int r = 0; r < reps; ++r) {
    double t0 = Now();
    n = Tally(proc, cond, totals);
    tally.push_back(Now() - t0);
    t0 = Now();
    rows = Calls(cond);
    calls.push_back(Now() - t0);
    t0 = Now();
    rawRows = Raw(raw, cond);
    raws.push_back(Now() - t0);
  }
  const double mt = Median(tally), mc = Median(calls), mr = Median(raws);
  std::printf("employees %ld, rows fetched %zu, total paid %lld yen; medians of %d, interleaved\n", n, rows,
              static_cast<long long>(totals[3] / 10000), reps);
  std::printf("tally %.1f ms, raw reads %.1f ms (%zu rows): %.2f (aim 2); the calls alone %.1f ms (%.2f)\n", mt * 1e3,
              mr * 1e3, rawRows, mt / mr, mc * 1e3, mt / mc);
  return mt / mr <= 2 ? 0 : 2;
}
