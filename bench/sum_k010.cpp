// The income-tax payment slip's half-year tally (the special-deadline
// form, July to December 2025) for 5,000 employees paid every month of
// 2025 with two bonuses and a year of year-end totals (made once by the
// generator under $TMPDIR/wm-bench-k010). In one run, interleaved:
//   tally:  ClK010Proc::Syukei, as F7 runs it (the five rows);
//   calls:  the procedure calls the tally makes, every row copied out and
//           nothing else done with it: the pay groups, the salary and bonus
//           periods, the salary rows and their pays' groups, the year-end
//           years and rows, the calendars of the groups and years, the
//           bonus rows and the two shortage and excess reads.
// Aim: tally / calls at most 2 (medians).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClK010Access.h"
#include "ClMsgMgr.h"
#include "bench_company.h"
#include "bench_run.h"
#include "common/SyukeiBind.h"
#include "wlib/convymd.h"
#include "ClK010Proc.h"

namespace {

using benchrun::Check;
using benchrun::Median;
using benchrun::Now;

StK010COND TheCond() {
  StK010COND c{};
  c.Kind = 1, c.Start = 202507, c.End = 202512;
  return c;
}

// One call's rows, `width` packed bytes each, copied out; the rows read.
size_t Fetch(const std::string& call, const SyukeiBind& bind, long width, std::vector<char>* out) {
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, call.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(),
                                   static_cast<long>(bind.Cols() * 8), &n);
      r < 0) {
    std::fprintf(stderr, "%s: %s\n", call.c_str(), ClMsgMgr::Instance()->GetDtlMsg());
    Check(r, call.c_str());
  }
  out->resize(size_t(n > 0 ? n : 0) * size_t(width));
  for (long i = 0; i < n; ++i) Check(acr.GetCacheData(width, out->data() + size_t(i) * size_t(width), i), "GetCacheData");
  return size_t(n);
}

std::string Format(const char* fmt, long a, long b, long c = 0, long d = 0) {
  char t[200];
  std::snprintf(t, sizeof t, fmt, a, b, c, d);
  return t;
}

size_t Calls(ClK010Access& a, const StK010COND& c) {
  static const SyukeiBind pay{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4},
                              {DBTYPE_CY, 8}, {DBTYPE_CY, 8}, {DBTYPE_CY, 8}};
  static const SyukeiBind kabu{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}, {DBTYPE_CY, 8},
                               {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}};
  static const SyukeiBind nencho{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4},
                                 {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}};
  static const SyukeiBind groups{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}};
  std::vector<char> rows;
  size_t read = 0;
  std::vector<StK010GROUP> list;
  Check(a.SikyubiData(&list), "SikyubiData");
  read += list.size();
  // The periods and calendars through the access: calls of a row or a few.
  long ymFirst = 0, ymLast = 0, dFirst = 0, dLast = 0, ycFirst = 0, ycLast = 0;
  Check(a.KyuyoSiharaiKikan(&c, 0, 99, &ymFirst, &ymLast, &dFirst, &dLast), "KyuyoSiharaiKikan");
  Check(a.SyouyoSiharaiKikan(&c, &ycFirst, &ycLast, &dFirst, &dLast), "SyouyoSiharaiKikan");
  char text[9];
  for (const StK010GROUP& g : list)
    if (g.GroupId > 0)
      for (long ym = ymFirst; ym <= ymLast; ym += ym % 100 == 12 ? 89 : 1) Check(a.KyuyoSiharaiData(g.GroupId, ym, text), "KyuyoSiharaiData");
  for (long year = ycFirst / 100; year <= ycLast / 100; ++year) Check(a.SyouyoSiharaiData(year * 100 + 1, text), "SyouyoSiharaiData");
  read += Fetch(Format("{call kwen_sp_K010_KyuyoData(%ld, %ld, %ld, %ld, 0, 0, 0)}", 0, 99, ymFirst, ymLast), pay, 40, &rows);
  read += Fetch(Format("{call kwen_sp_K010_PhedGroupData(%ld, %ld)}", ymFirst, ymLast), groups, 12, &rows);
  long oldYear = 0, newYear = 0;
  Check(a.GetOldNenchoYear(&oldYear), "GetOldNenchoYear");
  Check(a.GetNewNenchoYear(&newYear), "GetNewNenchoYear");
  // The tally reads the year-end rows for the salaries and again for the bonuses.
  for (int twice = 0; twice < 2 && oldYear > 0; ++twice)
    read += Fetch(Format("{call kwen_sp_K010_NenchoData(%ld, %ld)}", oldYear, newYear), nencho, 28, &rows);
  read += Fetch(Format("{call kwen_sp_K010_SyouyoData(%ld, %ld, %ld, %ld, 0, 0, 0)}", 0, 99, ycFirst, ycLast), pay, 40, &rows);
  for (int kind = 1; kind <= 2; ++kind)
    read += Fetch(Format("{call kwen_sp_K010_KabusokuData(%ld, %ld, '2025-07-01 00:00:00', '2025-12-31 00:00:00', 0, 0, 0)}", 0, 99),
                  kabu, 40, &rows);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  BenchCompany company("wm-bench-k010",
                       BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus | wmgen::kYearEnd, 200));
  ClGyomuMgr::Instance()->SetNowYM(202512, 202501);
  const StK010COND cond = TheCond();
  ClK010Proc proc;
  Check(proc.CreateAccess(), "CreateAccess");
  CConvYmd conv;
  proc.SetConvYmd(&conv);
  ClK010Access access;
  access.SetConvYmd(&conv);
  std::vector<double> tally, calls;
  size_t rows = 0;
  StK010ROW total{};
  for (int r = 0; r < reps; ++r) {
    double t0 = Now();
    long n = 0;
    Check(proc.Syukei(&cond, &n), "Syukei");
    tally.push_back(Now() - t0);
    Check(proc.GetRowData(&total, 4), "GetRowData");
    t0 = Now();
    rows = Calls(access, cond);
    calls.push_back(Now() - t0);
  }
  const double mt = Median(tally), mc = Median(calls);
  std::printf("rows fetched %zu, persons %lld, tax %lld yen; medians of %d, interleaved\n", rows,
              static_cast<long long>(total.Persons / 10000), static_cast<long long>(total.Tax / 10000), reps);
  std::printf("tally %.1f ms, calls alone %.1f ms: %.2f (aim 2)\n", mt * 1e3, mc * 1e3, mt / mc);
  return mt / mc <= 2.0 ? 0 : 2;
}
