// The salary tally's load for 5,000 employees over twelve pay months in 200
// departments, each employee-month with 10 attendance, 20 payment and 15
// deduction rows over 20, 90 and 90 items (made once by the generator under
// $TMPDIR/wm-bench-k020). Three sides, interleaved, in one run:
//   tally: ReadSyukeiData, the four item lists, MakeSoukei, MakeBumonKei;
//   calls: the same procedure calls through the access with every row copied out;
//   raw:   a raw sqlite3 read of the period's PHEDT, PKINT and PSKJT rows.
// Aims: tally / calls at most 1.5, tally / raw at most 4 (medians).
// Then the grid's pages of that tally: the first and the last 50 rows in
// department order and in department totals against the first 50 in
// employee order (aim: each at most 2 times, medians).
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ClK020Proc.h"
#include "SyukeiRecords.h"
#include "bench_company.h"
#include "../reports/k020/ClK020Access.h"

namespace {

constexpr long kFrom = 202501, kTo = 202512;
constexpr long kBits = 7;  // attendance, payments and deductions, year-end details

wmgen::Settings TheSettings() {
  wmgen::Settings s = BenchSettings(5000, kFrom, kTo, wmgen::kPay | wmgen::kYearEnd, 200);
  s.tally.yearEndPayMonth = 12;
  s.tally.kinItems = 20, s.tally.kinRows = 10;
  s.tally.skuItems = 90, s.tally.skuRows = 20;
  s.tally.kojItems = 90, s.tally.kojRows = 15;
  return s;
}

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long Check(long r, const char* what) {
  if (r < 0) {
    std::fprintf(stderr, "%s failed (%ld)\n", what, r);
    std::exit(1);
  }
  return r;
}

// The tally as the window runs it; returns the grand total of the first payment column.
int64_t Tally(ClK020Proc& p, long* rows) {
  long n = 0;
  Check(p.ReadSyukeiData(0, 0, kFrom, kTo, 1, kBits, 0, 0, rows), "ReadSyukeiData");
  p.ClearItemOver();
  Check(p.MakeKintaiItem(0, 0, kFrom, kTo, &n), "MakeKintaiItem");
  p.ClearRowsItemCnt();
  Check(p.MakeShikyuItem(0, 0, kFrom, kTo, &n), "MakeShikyuItem");
  p.ClearRowsItemCnt();
  Check(p.MakeKojoItem(0, 0, kFrom, kTo, kBits, &n), "MakeKojoItem");
  Check(p.MakeSonotaItem(&n), "MakeSonotaItem");
  const long cells = p.KintaiCnt() + p.ShikyuCnt() + p.KojoCnt() + p.SonotaCnt();
  Check(p.MakeSoukei(kBits, cells), "MakeSoukei");
  Check(p.MakeBumonKei(kBits, cells), "MakeBumonKei");
  return p.SoukeiCell()[p.KintaiCnt()].Value;
}

// One result set through the access, every row copied out.
template <class R>
size_t CopyOut(ClSyukeiAccess& a, ClSyukeiAccess::Slot slot, long n, std::vector<R>* out) {
  out->resize(size_t(n));
  for (long i = 0; i < n; ++i) Check(a.GetCacheData(slot, i, &(*out)[size_t(i)], sizeof(R)), "GetCacheData");
  return out->size();
}

// The procedures the tally calls, rows copied out; returns the rows read.
size_t Calls(ClK020Access& a) {
  long n = 0;
  size_t rows = 0;
  std::vector<StK020BUMNINFO> bumn;
  std::vector<StK020SHAININFO> shain;
  std::vector<StK020PHEDINFO> hed;
  std::vector<StK020PKININFO> kin;
  std::vector<StK020PSKUINFO> sku;
  std::vector<StK020NDATINFO> ndat;
  std::vector<StK020ROWSNAME> names;
  Check(a.ReadBumnInfo(0, 0, 0, &n), "ReadBumnInfo");
  rows += CopyOut(a, ClSyukeiAccess::kBumn, n, &bumn);
  Check(a.ReadPhedInfo(kFrom, kTo, 0, &n), "ReadPhedInfo");
  rows += CopyOut(a, ClSyukeiAccess::kHed, n, &hed);
  Check(a.ReadShainInfo(0, kFrom, kTo, 0, &n), "ReadShainInfo");
  rows += CopyOut(a, ClSyukeiAccess::kShain, n, &shain);
  Check(a.ReadPkinInfo(kFrom, kTo, 0, &n), "ReadPkinInfo");
  rows += CopyOut(a, ClSyukeiAccess::kKin, n, &kin);
  Check(a.ReadPskuInfo(kFrom, kTo, 0, &n), "ReadPskuInfo");
  rows += CopyOut(a, ClSyukeiAccess::kSku, n, &sku);
  Check(a.ReadPkojInfo(kFrom, kTo, 0, &n), "ReadPkojInfo");
  rows += CopyOut(a, ClSyukeiAccess::kKoj, n, &sku);
  Check(a.GetNdatInfo(kFrom, kTo, &n), "GetNdatInfo");
  rows += CopyOut(a, ClSyukeiAccess::kNdat, n, &ndat);
  for (long kind = 4; kind <= 6; ++kind) {
    Check(a.ReadPkinRowsName(kFrom, kTo, kind, &n), "ReadPkinRowsName");
    rows += CopyOut(a, ClSyukeiAccess::kKinNames, n, &names);
  }
  for (long kind = 1; kind <= 3; ++kind) {
    Check(a.ReadPskuRowsName(kFrom, kTo, kind, &n), "ReadPskuRowsName");
    rows += CopyOut(a, ClSyukeiAccess::kSkuNames, n, &names);
    Check(a.ReadPkojRowsName(kFrom, kTo, kind, &n), "ReadPkojRowsName");
    rows += CopyOut(a, ClSyukeiAccess::kKojNames, n, &names);
  }
  return rows;
}

// Every column of the period's PHEDT, PKINT and PSKJT rows, raw.
size_t Raw(sqlite3* db) {
  size_t rows = 0;
  int64_t sink = 0;
  for (const char* t : {"PHEDT", "PKINT", "PSKJT"}) {
    const std::string sql = std::string("SELECT * FROM ") + t + " WHERE " + t + "_PayYM >= ? AND " + t + "_PayYM <= ?";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    sqlite3_bind_int64(st, 1, kFrom);
    sqlite3_bind_int64(st, 2, kTo);
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++rows;
      for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
          case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
          case SQLITE_FLOAT: sink += static_cast<int64_t>(sqlite3_column_double(st, c)); break;
          case SQLITE_TEXT: sink += sqlite3_column_bytes(st, c); break;
          default: break;
        }
      }
    }
    sqlite3_finalize(st);
  }
  return rows + size_t(sink & 0);
}

// One 50-row page of the grid, as the window asks for it: seconds.
double Page(ClK020Proc& p, std::vector<StSYUKEIROW>* buf, long order, bool last) {
  const long rows = p.GetRowCount(order);
  const long n = std::min(rows, long(buf->size()));
  const long first = last ? rows - n : 0;
  const double t0 = Now();
  Check(p.GetMtrxData(buf->data(), first, n, order, kBits), "GetMtrxData");
  return Now() - t0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  BenchCompany company("wm-bench-k020", TheSettings());
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(company.DbFile().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "raw open: %s\n", sqlite3_errmsg(raw));
    return 1;
  }
  ClK020Proc proc;
  Check(proc.Init(), "Init");
  ClK020Access access;
  std::vector<double> tally, calls, rawT;
  long rows = 0;
  size_t callRows = 0, rawRows = 0;
  int64_t total = 0;
  for (int r = 0; r < reps; ++r) {
    double t0 = Now();
    total = Tally(proc, &rows);
    tally.push_back(Now() - t0);
    t0 = Now();
    callRows = Calls(access);
    calls.push_back(Now() - t0);
    t0 = Now();
    rawRows = Raw(raw);
    rawT.push_back(Now() - t0);
  }
  sqlite3_close(raw);
  // The pages of the last tally, each kind in turn, many times over.
  struct PageKind {
    const char* what;
    long order;
    bool last;
    std::vector<double> t;
  } pages[] = {{"employee order, first", 0, false, {}}, {"department order, first", 1, false, {}},
               {"department order, last", 1, true, {}}, {"department totals, first", 2, false, {}},
               {"department totals, last", 2, true, {}}};
  std::vector<StSYUKEIROW> buf(50);
  for (int r = 0; r < reps * 10; ++r)
    for (PageKind& k : pages) k.t.push_back(Page(proc, &buf, k.order, k.last));
  const double base = Median(pages[0].t);
  bool pagesOk = true;
  const double mt = Median(tally), mc = Median(calls), mr = Median(rawT);
  std::printf("employees %ld, departments %ld, columns %ld (attendance %ld, payment %ld, deduction %ld), "
              "first payment total %lld yen\n",
              proc.ShainCnt(), proc.BumonCnt(), proc.KintaiCnt() + proc.ShikyuCnt() + proc.KojoCnt() + 9,
              proc.KintaiCnt(), proc.ShikyuCnt(), proc.KojoCnt(), static_cast<long long>(total / 10000));
  std::printf("rows: procedure calls %zu, raw %zu; medians of %d, interleaved\n", callRows, rawRows, reps);
  std::printf("tally %.1f ms, calls with rows copied out %.1f ms, raw sqlite3 %.1f ms\n", mt * 1e3, mc * 1e3, mr * 1e3);
  std::printf("tally / calls %.2f (aim <= 1.5), tally / raw %.2f (aim <= 4)\n", mt / mc, mt / mr);
  std::printf("grid rows: employee order %ld, department order %ld, department totals %ld\n", proc.GetRowCount(0),
              proc.GetRowCount(1), proc.GetRowCount(2));
  for (const PageKind& k : pages) {
    const double m = Median(k.t), ratio = m / base;
    if (ratio > 2) pagesOk = false;
    std::printf("page of 50, %s: %.2f ms, %.2f of the employee order's first (aim <= 2)\n", k.what, m * 1e3, ratio);
  }
  return mt / mc <= 1.5 && mt / mr <= 4 && pagesOk ? 0 : 2;
}
