// The annual wage ledger's opening tally and text export for 5,000
// employees over the twelve months of 2025 with two bonuses each, each
// employee-month with 10 attendance, 20 payment and 15 deduction rows
// (made once by the generator under $TMPDIR/wm-bench-k050). In one run,
// interleaved:
//   tally:  ReadData, MakeItemList, MakeListRows (every employee's year read
//           for the has-value flags);
//   raw:    the least raw work of the same rows: the employees, the year's
//           pay headers with their attendance, payment and deduction rows,
//           the bonus headers of the rounds with theirs, one plain sqlite3
//           statement a kind of row, every column taken;
//   calls:  (for scale) the same procedure calls through the access, every
//           row copied out (the employees, each one's pay headers and the
//           period's item rows in two calls, his bonus headers and the
//           rounds' item rows in two);
//   text:   OutputText of all 5,000 into a file;
//   write:  the raw reads again plus writing as many records of the layout
//           through the text accessors alone.
// Aims: tally / raw at most 2, text / write at most 2 (medians).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "bench_company.h"
#include "bench_run.h"
#include "raw_read.h"
#include "wlib/convymd.h"
#include "../reports/k050/ClK050Access.h"
#include "../reports/k050/ClK050Proc.h"
#include "../reports/k050/ClK050Text.h"

namespace {

wmgen::Settings TheSettings() {
  wmgen::Settings s = BenchSettings(5000, 202501, 202512, wmgen::kPay | wmgen::kBonus, 200);
  s.tally.kinItems = 20, s.tally.kinRows = 10;
  s.tally.skuItems = 90, s.tally.skuRows = 20;
  s.tally.kojItems = 90, s.tally.kojRows = 15;
  return s;
}

StK050SYUKEIINFO TheCond() {
  StK050SYUKEIINFO c{};
  c.StartYear = 2025, c.StartMonth = 1, c.EndYear = 2025, c.EndMonth = 12;
  c.BonusStartYear = 2025, c.BonusStartMonth = 1, c.BonusStartDay = 1;
  c.BonusEndYear = 2025, c.BonusEndMonth = 12, c.BonusEndDay = 31;
  return c;
}

using benchrun::Check;
using benchrun::Median;
using benchrun::Now;

long Tally(ClK050Proc& p, const StK050SYUKEIINFO& c, long* items) {
  long n = 0, cut = 0;
  Check(p.ReadData(1, &c, &n), "ReadData");
  Check(p.MakeItemList(0, 0, 202501, 202512, items, &cut), "MakeItemList");
  Check(p.MakeListRows(&c, n, *items), "MakeListRows");
  return n;
}

template <class R>
size_t CopyOut(ClK050Access& a, ClK050Access::Slot slot, long n, std::vector<R>* out) {
  out->resize(size_t(n));
  for (long i = 0; i < n; ++i) Check(a.GetCacheData(slot, i, &(*out)[size_t(i)], sizeof(R)), "GetCacheData");
  return out->size();
}

// The procedure calls of the tally's reads, rows copied out; the rows read.
size_t Calls(ClK050Access& a, const StK050SYUKEIINFO& c) {
  const int32_t codes[3] = {0, 0, 0};
  long n = 0;
  size_t rows = 0;
  std::vector<StK050SYAININFO> shain;
  std::vector<StK050PHEDINFO> hed;
  std::vector<StK050BHEDINFO> bhed;
  std::vector<StK050YEARKIN> kin;
  std::vector<StK050YEARSKJ> skj;
  Check(a.ReadSyainData(&c, codes, &n), "ReadSyainData");
  rows += CopyOut(a, ClK050Access::kSyain, n, &shain);
  long first = 0, last = 0;
  a.GetBonusRange(&first, &last);
  for (const StK050SYAININFO& s : shain) {
    const long e = s.ShainCode;
    Check(a.ReadPhedInfo(e, 202501, 202512, &n), "ReadPhedInfo");
    if (CopyOut(a, ClK050Access::kPhed, n, &hed)) {
      Check(a.ReadKinRange(false, e, 202501, 202512, &kin), "ReadKinRange");
      Check(a.ReadSkjRange(false, e, 202501, 202512, &skj), "ReadSkjRange");
      rows += hed.size() + kin.size() + skj.size();
    }
    if (!first) continue;
    Check(a.ReadBhedInfo(e, first, last, &n), "ReadBhedInfo");
    if (CopyOut(a, ClK050Access::kBhed, n, &bhed)) {
      Check(a.ReadKinRange(true, e, first, last, &kin), "ReadKinRange");
      Check(a.ReadSkjRange(true, e, first, last, &skj), "ReadSkjRange");
      rows += bhed.size() + kin.size() + skj.size();
    }
  }
  return rows;
}

// The same rows by plain sqlite3; `first` and `last` the rounds the access
// found for the bonus period.
size_t Raw(benchrun::RawRead& raw, long first, long last) {
  static sqlite3_stmt* const shain = raw.Prepare(
      "SELECT S.SHEDT_ShainID, S.SHEDT_BumonID, S.SHEDT_Name, S.SHEDT_NyushaYMD, S.SHEDT_TaishokuYMD FROM SHEDT S LEFT "
      "JOIN BUMNT D ON D.BUMNT_DeptCode = S.SHEDT_BumonID ORDER BY S.SHEDT_ShainID");
  struct Kind {
    const char *table, *key, *where;
  };
  static const Kind pays[] = {{"PHEDT", "PayYM", ""},
                              {"PKINT", "PayYM", ""},
                              {"PSKJT", "PayYM", " AND PSKJT_ItemType = 2"},
                              {"PSKJT", "PayYM", " AND PSKJT_ItemType = 3"}};
  static const Kind bonuses[] = {{"BHEDT", "ShoriYearCount", ""},
                                 {"BKINT", "ShoriYearCount", ""},
                                 {"BSKJT", "ShoriYearCount", " AND BSKJT_ItemType = 2"},
                                 {"BSKJT", "ShoriYearCount", " AND BSKJT_ItemType = 3"}};
  auto prepare = [&](const Kind& k) {
    const std::string t = k.table;
    // In the key's order (period, employee): no sort of its own.
    return raw.Prepare("SELECT * FROM " + t + " WHERE " + t + "_" + k.key + " BETWEEN ?1 AND ?2" + k.where);
  };
  static std::vector<sqlite3_stmt*> payRows, bonusRows;
  if (payRows.empty())
    for (const Kind& k : pays) payRows.push_back(prepare(k));
  if (bonusRows.empty())
    for (const Kind& k : bonuses) bonusRows.push_back(prepare(k));
  size_t rows = size_t(raw.Rows(shain));
  for (sqlite3_stmt* st : payRows) rows += size_t(raw.Rows(st, {202501, 202512}));
  if (first)
    for (sqlite3_stmt* st : bonusRows) rows += size_t(raw.Rows(st, {first, last}));
  return rows;
}

struct BenchK050Text {
  std::vector<StTAFormat> hl = k050text::HeadLayout(), nl = k050text::NamesLayout(), bl = k050text::BodyLayout();
  std::vector<unsigned char> hrec, nrec, brec;
  std::unique_ptr<ClTextAccessor> head, names, body;
  explicit BenchK050Text(long items)
      : hrec(size_t(k050text::kHeadBytes)), nrec(size_t(k050text::kNamesBytes)), brec(size_t(k050text::kBodyBytes)) {
    head.reset(new ClTextAccessor("TK050OH", hl.data(), 3, hrec.data(), k050text::kHeadBytes));
    names.reset(new ClTextAccessor("TK051OH", nl.data(), items + 4, nrec.data(), k050text::kNamesBytes));
    body.reset(new ClTextAccessor("TK050OB", bl.data(), items + 4, brec.data(), k050text::kBodyBytes));
  }
};

// The raw reads, then `records` records of the layout written alone.
double RawAndWrite(benchrun::RawRead& raw, long first, long last, long items, long records, const std::string& path) {
  const double t0 = Now();
  Raw(raw, first, last);
  BenchK050Text t(items);
  ClTextFile file;
  for (ClTextAccessor* x : {t.head.get(), t.names.get(), t.body.get()}) file.Attach(x);
  Check(file.Open(path.c_str(), 10), "Open");
  Check(t.head->Write(), "head");
  Check(t.names->Write(), "names");
  unsigned char* rec = t.body->GetRecord();
  for (long r = 0; r < records; ++r) {
    std::memset(rec, 0, size_t(k050text::kBodyBytes));
    std::snprintf(reinterpret_cast<char*>(rec), 12, "%06ld", r % 5000 + 1);
    std::snprintf(reinterpret_cast<char*>(rec) + 12, 32, "%s", "社員");
    int64_t v = r * 10000;
    for (long j = 0; j < items; ++j) std::memcpy(rec + 88 + 8 * j, &v, 8);
    Check(t.body->Write(), "body");
  }
  Check(file.Close(), "Close");
  return Now() - t0;
}


}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  BenchCompany company("wm-bench-k050", TheSettings());
  ClGyomuMgr::Instance()->SetNowYM(202512, 202501);
  const StK050SYUKEIINFO cond = TheCond();
  ClK050Proc proc;
  Check(proc.Init(), "Init");
  CConvYmd conv;
  proc.SetConv(&conv, 1);
  ClK050Access access;
  const std::string file = (std::filesystem::temp_directory_path() / "wm-bench-k050.txt").string();
  const std::string winFile = "Z:" + file;
  benchrun::RawRead raw(company.DbFile());
  std::vector<double> tally, calls, raws, text, write;
  long n = 0, items = 0, first = 0, last = 0;
  size_t rows = 0, rawRows = 0;
  for (int r = 0; r < reps; ++r) {
    double t0 = Now();
    n = Tally(proc, cond, &items);
    tally.push_back(Now() - t0);
    t0 = Now();
    rows = Calls(access, cond);
    calls.push_back(Now() - t0);
    access.GetBonusRange(&first, &last);
    t0 = Now();
    rawRows = Raw(raw, first, last);
    raws.push_back(Now() - t0);
    ClK050TextJob job(&proc, &cond, n, 0);
    Check(job.Make(), "Make");
    t0 = Now();
    Check(job.Write(0, winFile.c_str()), "Write");
    text.push_back(Now() - t0);
    const long records = n * (proc.UsedColumns() + 1);
    write.push_back(RawAndWrite(raw, first, last, std::min<long>(items, k050text::kItems), records, winFile));
  }
  std::filesystem::remove(file);
  const double mt = Median(tally), mc = Median(calls), mr = Median(raws), mx = Median(text), mw = Median(write);
  std::printf("employees %ld, items %ld, columns %ld, rows fetched %zu (raw %zu); medians of %d, interleaved\n", n,
              items, proc.UsedColumns(), rows, rawRows, reps);
  std::printf("tally %.1f ms, raw reads %.1f ms: %.2f (aim 2); the calls alone %.1f ms (%.2f)\n", mt * 1e3, mr * 1e3,
              mt / mr, mc * 1e3, mt / mc);
  std::printf("text export %.1f ms, raw reads and writing alone %.1f ms: %.2f (aim 2)\n", mx * 1e3, mw * 1e3, mx / mw);
  return mt / mr <= 2 && mx / mw <= 2 ? 0 : 2;
}
