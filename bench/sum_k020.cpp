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
// employee order (aim: each at most 2 times, medians). Then the print and
// the export of that tally: a page of the tax-reduction record of all
// 5,000 (after its page count) against a page of a list of 20 (aim: at
// most 1.5 times), the last page of the items by department against the
// first (aim: at most 1.5 times), and the text export of every row
// against writing the same lines through the text accessors alone (aim:
// at most 2 times). Every page of the items by department is read for a
// figure too wide for its cell (printed as asterisks: aim none). Last, the
// payment and deduction codes of the year (every pay group's and one
// group's) against a raw read of the year's PSKJT rows (aim: at most a
// quarter of it each).
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ClDeductionRecordBase.h"
#include "ClK020Proc.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "SyukeiRecords.h"
#include "bench_company.h"
#include "bench_run.h"
#include "../reports/common/ClSyukeiText.h"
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

using benchrun::Check;
using benchrun::Median;
using benchrun::Now;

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

// Every column of the period's rows of one table, raw.
size_t RawTable(sqlite3* db, const char* t) {
  size_t rows = 0;
  int64_t sink = 0;
  {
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

// Every column of the period's PHEDT, PKINT and PSKJT rows, raw.
size_t Raw(sqlite3* db) {
  size_t rows = 0;
  for (const char* t : {"PHEDT", "PKINT", "PSKJT"}) rows += RawTable(db, t);
  return rows;
}

// The first column of a statement's first row, raw.
long RawFirst(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  long v = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    v = static_cast<long>(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  return v;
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


// A print range marking the first `marked` employees, the record's
// target-only option off.
struct BenchRange {
  std::vector<uint8_t> marks;
  StSYUKEIPRNSHAIN range{};
  BenchRange(long employees, long marked) : marks(size_t(employees), 0) {
    for (long i = 0; i < marked && i < employees; ++i) marks[size_t(i)] = 1;
    range.nPrnKbn = marked < employees ? 1 : 0;
    range.nShainCnt = static_cast<int32_t>(employees);
    range.nPrnCnt = static_cast<int32_t>(marked);
    range.pPrnFlag = marks.data();
    range.nGenzeiTaisyo = 0;
  }
};

// One page of a kind built as the print manager asks for it: seconds.
double Kind4Page(ClK020Proc& p, long page) {
  SyukeiPrnFields f;
  const double t0 = Now();
  Check(p.BuildPrnPage4(page, 0, &f), "BuildPrnPage4");
  return Now() - t0;
}
double Kind0Page(ClK020Proc& p, const StSYUKEIPRNSHAIN& range, long page, long rows, long items, size_t* fields) {
  const StSyukeiPrnHead head{"bench", 0, "", "", "", ""};
  SyukeiPrnFields f;
  const double t0 = Now();
  Check(p.BuildPrnPage0(page, &range, head, rows, items, 1, kBits, &f), "BuildPrnPage0");
  const double t = Now() - t0;
  *fields = f.size();
  return t;
}

// The export's three accessors over the department order's layouts.
struct BenchText {
  syukeitext::Layout tl, hl, bl;
  std::vector<unsigned char> trec, hrec, brec;
  std::unique_ptr<ClTextAccessor> title, head, body;
  BenchText(long items)
      : tl(syukeitext::TitleLayout(false)), hl(syukeitext::OrderLayout(false, 1, syukeitext::kHead)),
        bl(syukeitext::OrderLayout(false, 1, syukeitext::kBody)), trec(size_t(tl.recordBytes)),
        hrec(size_t(hl.recordBytes)), brec(size_t(bl.recordBytes)) {
    title.reset(new ClTextAccessor(tl.id, tl.cols.data(), 3, trec.data(), tl.recordBytes));
    head.reset(new ClTextAccessor(hl.id, hl.cols.data(), 3 + items, hrec.data(), hl.recordBytes));
    body.reset(new ClTextAccessor(bl.id, bl.cols.data(), 3 + items, brec.data(), bl.recordBytes));
  }
};

// The same lines written through the accessors alone: the rows' texts and
// amounts made beforehand, each copied into the record and written.
struct BenchLine {
  std::string caption, code, name;  // the department order's three fixed columns
};
double TextAlone(const std::vector<BenchLine>& lines, const std::vector<int64_t>& values, long items,
                 const std::string& path) {
  BenchText t(items);
  ClTextFile file;
  for (ClTextAccessor* a : {t.title.get(), t.head.get(), t.body.get()}) file.Attach(a);
  const double t0 = Now();
  Check(file.Open(path.c_str(), 10), "Open");
  Check(t.title->Write(), "title");
  Check(t.head->Write(), "head");
  const long fixed = syukeitext::FixedBytes(1);
  unsigned char* rec = t.body->GetRecord();
  for (size_t r = 0; r < lines.size(); ++r) {
    std::memset(rec, 0, size_t(fixed + 8 * items));
    syukeitext::CopyCut(reinterpret_cast<char*>(rec), 35, lines[r].caption.c_str());
    syukeitext::CopyCut(reinterpret_cast<char*>(rec) + 35, 11, lines[r].code.c_str());
    syukeitext::CopyCut(reinterpret_cast<char*>(rec) + 46, 31, lines[r].name.c_str());
    std::memcpy(rec + fixed, &values[r * size_t(items)], size_t(8 * items));
    Check(t.body->Write(), "body");
  }
  Check(file.Close(), "Close");
  return Now() - t0;
}

double TextOut(ClK020Proc& p, char* const* titles, long items, const std::string& path) {
  BenchText t(items);
  const std::string kikan = "bench", bumon = "", group = "";
  const double t0 = Now();
  Check(p.OutText(t.title.get(), t.head.get(), t.body.get(), 0, path.c_str(), p.GetRowCount(1), items, 1, kBits,
                  titles, &kikan, &bumon, &group),
        "OutText");
  return Now() - t0;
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

  // The tax-reduction record: the page count reads every master once and
  // sets up the columns; a page then reads only its own 20.
  const long employees = proc.ShainCnt();
  BenchRange all(employees, employees), few(employees, 20);
  std::vector<double> k4All, k4Few;
  const long pagesAll = proc.GetPrnMaxPage(4, &all.range, kBits, 1, proc.GetRowCount(1));
  const long middle = (pagesAll + 1) / 2;
  for (int r = 0; r < reps * 3; ++r) k4All.push_back(Kind4Page(proc, middle));
  Check(proc.GetPrnMaxPage(4, &few.range, kBits, 1, proc.GetRowCount(1)), "GetPrnMaxPage");
  for (int r = 0; r < reps * 3; ++r) k4Few.push_back(Kind4Page(proc, 1));
  const double k4 = Median(k4All) / Median(k4Few);
  std::printf("tax-reduction record: %ld pages of %ld; page %ld %.2f ms, a page of 20 %.2f ms: %.2f (aim <= 1.5)\n",
              pagesAll, employees, middle, Median(k4All) * 1e3, Median(k4Few) * 1e3, k4);
  // Items by department: the first and the last page.
  StK020JOKEN joken{};
  joken.nKikanFrom = kFrom, joken.nKikanTo = kTo, joken.nHyojiJun = 1, joken.nHyojiKbn = kBits, joken.nAllItemFlag = 1;
  long cols = 0;
  Check(proc.MakeItemCol(&joken, &cols), "MakeItemCol");
  Check(proc.ReadPrnItem(kBits, 1), "ReadPrnItem");
  const long items0 = proc.GetItemCount(kBits), rows1 = proc.GetRowCount(1);
  const long pages0 = Check(proc.GetPrnMaxPage(0, &all.range, kBits, 1, rows1), "GetPrnMaxPage");
  std::vector<double> first0, last0;
  size_t firstFields = 0, lastFields = 0;
  for (int r = 0; r < reps * 3; ++r) {
    first0.push_back(Kind0Page(proc, all.range, 1, rows1, items0, &firstFields));
    last0.push_back(Kind0Page(proc, all.range, pages0, rows1, items0, &lastFields));
  }
  const double k0 = Median(last0) / Median(first0);
  std::printf("items by department: %ld pages; first %.2f ms (%zu fields), last %.2f ms (%zu fields): %.2f (aim <= 1.5)\n",
              pages0, Median(first0) * 1e3, firstFields, Median(last0) * 1e3, lastFields, k0);
  // Every figure of every page whole: a cell too narrow for it prints asterisks.
  long starred = 0;
  std::string firstStarred;
  for (long page = 1; page <= pages0; ++page) {
    const StSyukeiPrnHead head{"bench", 0, "", "", "", ""};
    SyukeiPrnFields f;
    Check(proc.BuildPrnPage0(page, &all.range, head, rows1, items0, 1, kBits, &f), "BuildPrnPage0");
    for (const auto& [name, text] : f)
      if (text.find("**") != std::string::npos && starred++ == 0) firstStarred = name + " " + text;
  }
  std::printf("items by department: %ld fields of asterisks over %ld pages%s%s (aim 0)\n", starred, pages0,
              starred ? ", the first " : "", firstStarred.c_str());
  // The export of the department order against the accessors alone.
  const long items = std::min<long>(syukeitext::kItems, items0);
  std::vector<std::string> names(size_t(3 + items));
  std::vector<char*> titles(names.size());
  for (long c = 0; c < items; ++c) names[size_t(3 + c)] = proc.GetItemName(c, kBits) ? proc.GetItemName(c, kBits) : "";
  for (size_t i = 0; i < names.size(); ++i) titles[i] = names[i].data();
  // The lines as the export makes them, made beforehand.
  std::vector<BenchLine> lines;
  std::vector<int64_t> values;
  {
    StSYUKEIROW row;
    for (long r = 0; r < rows1; ++r) {
      Check(proc.GetMtrxData(&row, r, 1, 1, kBits), "GetMtrxData");
      const bool kei = ClSyukeiProc::IsBumonKeiRow(row.Level), choku = ClSyukeiProc::IsChokuzokuKeiRow(row.Level);
      lines.push_back({row.Caption, choku ? "" : row.Code, kei || choku ? std::to_string(row.Ninzu) + "人" : row.Name});
      values.insert(values.end(), row.Value, row.Value + items);
    }
    lines.push_back({"", "＜総計＞", std::to_string(proc.GetShainCount(1)) + "人"});
    for (long c = 0; c < items; ++c) {
      int64_t v = 0;
      proc.GetSoukeiValue(&v, c, kBits);
      values.push_back(v);
    }
  }
  const std::string outPath = company.root + "/bench-k020-out.txt", alonePath = company.root + "/bench-k020-alone.txt";
  std::vector<double> outT, aloneT;
  for (int r = 0; r < reps; ++r) {
    outT.push_back(TextOut(proc, titles.data(), items, outPath));
    aloneT.push_back(TextAlone(lines, values, items, alonePath));
  }
  const double tx = Median(outT) / Median(aloneT);
  std::printf("text export of %ld lines x %ld items: %.1f ms, the accessors alone %.1f ms: %.2f (aim <= 2)\n",
              rows1 + 1, items, Median(outT) * 1e3, Median(aloneT) * 1e3, tx);
  // The codes with payment or deduction rows in the year, of every pay
  // group and of the first row's, against reading the year's PSKJT rows raw.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(company.DbFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  const long group = RawFirst(db, "SELECT PSKJT_GroupID FROM PSKJT ORDER BY PSKJT_PayYM, PSKJT_ShainId LIMIT 1");
  std::vector<double> codesAll, codesGroup, skjRaw;
  long nAll = 0, nGroup = 0;
  size_t skjRows = 0;
  for (int r = 0; r < reps; ++r) {
    double t0 = Now();
    Check(access.ReadPskjRowsNameSelectGroup(0, kFrom, kTo, &nAll), "ReadPskjRowsNameSelectGroup");
    codesAll.push_back(Now() - t0);
    t0 = Now();
    Check(access.ReadPskjRowsNameSelectGroup(group, kFrom, kTo, &nGroup), "ReadPskjRowsNameSelectGroup");
    codesGroup.push_back(Now() - t0);
    t0 = Now();
    skjRows = RawTable(db, "PSKJT");
    skjRaw.push_back(Now() - t0);
  }
  sqlite3_close(db);
  const double ca = Median(codesAll) / Median(skjRaw), cg = Median(codesGroup) / Median(skjRaw);
  std::printf("payment and deduction codes of the year: every group %ld codes %.1f ms, group %ld %ld codes %.1f ms; "
              "the year's %zu PSKJT rows raw %.1f ms: %.3f and %.3f (aim <= 0.25)\n",
              nAll, Median(codesAll) * 1e3, group, nGroup, Median(codesGroup) * 1e3, skjRows, Median(skjRaw) * 1e3, ca,
              cg);
  return mt / mc <= 1.5 && mt / mr <= 4 && pagesOk && k4 <= 1.5 && k0 <= 1.5 && tx <= 2 && starred == 0 &&
                 ca <= 0.25 && cg <= 0.25
             ? 0
             : 2;
}
