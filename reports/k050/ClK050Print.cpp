// The wage ledger's pages: the item-list ledger (kind 0, 27 rows by 9
// columns a page, pages across the columns first), the simple form
// (kind 1, a salary page and an attendance-and-bonus page per employee)
// and the fixed-amount tax-reduction record (kind 2, the shared record's
// builder); and the print job a window's F8 runs. Each page reads its
// employee again into a table of its own.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "ClDeductionRecordBase.h"
#include "ClGyomuMgr.h"
#include "ClK050Access.h"
#include "ClK050Print.h"
#include "ClK050Proc.h"
#include "ClMsgMgr.h"
#include "K050PrintState.h"
#include "common/PrnFields.h"
#include "TblRecords.h"
#include "print/PrnMgr.h"
#include "win/wnd.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"

namespace {

// Builds the named text fields of each printed page and drives the print job around them. Run
// calls Prepare, which loads the layouts, fills the list pairs and lets MakePrintRows leave its
// row counts in the print state. OnMaxPage turns those counts into pages per employee, and
// OnFormData later uses that figure to work out from a page number which employee and which part
// to build. The order therefore matters: prepare, count, then build. The builders return a
// negative code on failure, and the SetFormData methods hand the result on together with the
// fields.
constexpr long kK050PrnFailed = -10450;
constexpr int kK050Rows = 27, kK050Cols = 9;
constexpr long kK050ListSlots = 291, kK050DaichoSlots = 736;

// Formats without a second place ignore b. "D%02d%02d" with 3 and 2 gives "D0302".
std::string K050PrnName(const char* fmt, int a, int b = 0) {
  char n[16];
  std::snprintf(n, sizeof n, fmt, a, b);
  return n;
}

std::string K050PrnTrim(const char* s) {
  std::string t = s ? s : "";
  const size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? "" : t.substr(a);
}

// The value is in ten-thousandths, as CY stores it: 12340000 stands for 1234.
std::string K050PrnAmount(int64_t v) {
  char text[64] = {};
  CY c;
  c.int64 = v;
  CConv().ConvCYtoStr(text, c, 11, 0);
  return K050PrnTrim(text);
}

long K050PrnFail(const char* detail) {
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return kK050PrnFailed;
}

// Writes to out only on success, so a caller's starting value survives a code that is empty or not
// all digits.
bool K050PrnNumber(const char* code, long* out) {
  LONG v = 0;
  if (!code || !*code) return false;
  for (const char* p = code; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  CConv().Convert(code, &v);
  *out = v;
  return true;
}

}  // namespace

std::string ClK050Proc::CellText(const StK050COLUMN& col, long item, bool total) const {
  // Zero integer digits mark a cell that has no value, which is different from a value of 0; such
  // a cell gives empty text.
  if (item < 0 || item >= kK050MaxItems || col.IntDigits[item] == 0) return "";
  short digits = col.IntDigits[item];
  const short dec = col.DecDigits[item];
  // A total can outgrow the item's own width, so it gets ten digits in all: an item with 6 integer
  // and 2 decimal digits is totalled with 8 and 2.
  if (total && digits < 11) digits = short(10 - dec);
  char text[64] = {};
  CY v;
  v.int64 = col.Values[item];
  const StK050ITEM* it = GetItem(item);
  // Category 6 holds times, which go through the time converter instead of the amount converter.
  if (it && it->Kind == 6) CConvertTime::ConvertTime(text, v, digits, true, 0);
  else CConv().ConvCYtoStr(text, v, digits, dec);
  return K050PrnTrim(text);
}

// The figure comes from GetPageCount, so that has to run before a page is built; until the print
// state exists the answer is 1.
long ClK050Proc::PagesPerEmployee() const { return m_print ? m_print->pagesPerEmployee : 1; }

// ---- the item-list ledger's rows ------------------------------------------------------------------

long ClK050Proc::MakePrintRows(ClK050PrnItemList* lists, const StK050PRNINFO* s, std::vector<long>* rows) {
  if (!lists || !s || !rows) return -10007;
  K050PrintState& p = Print();
  // Besides the rows, this call renews the counts that GetPageCount uses and the salary and bonus
  // flags that IsPrintCell uses, so all of them are reset before anything is collected.
  rows->clear();
  std::fill(std::begin(p.rowCount), std::end(p.rowCount), 0);
  std::fill(std::begin(p.inSalary), std::end(p.inSalary), false);
  std::fill(std::begin(p.inBonus), std::end(p.inBonus), false);
  const bool bonus = m_bonus;
  static const std::vector<StK050PRNITEM> none;
  const auto& salPay = lists->Second(6);
  const auto& salDed = lists->Second(7);
  const auto& salAtt = lists->Second(8);
  const auto& bonPay = bonus ? lists->Second(9) : none;
  const auto& bonDed = bonus ? lists->Second(10) : none;
  const auto& bonAtt = bonus ? lists->Second(11) : none;
  const auto& other = lists->Second(12);
  for (const auto* l : {&salPay, &salDed, &salAtt, &bonPay, &bonDed, &bonAtt, &other})
    for (const StK050PRNITEM& e : *l) {
      long v = 0;
      // A code that starts with a digit must be digits throughout, or the whole call fails. Codes
      // that are words, such as the totals, pass and count as -1 below, which lies outside every
      // range.
      if (e.Code[0] && e.Code[0] >= '0' && e.Code[0] <= '9' && !K050PrnNumber(e.Code, &v)) return -10007;
    }
  auto number = [](const StK050PRNITEM& e) {
    long v = 0;
    return K050PrnNumber(e.Code, &v) ? v : -1;
  };
  auto has = [&](const std::vector<StK050PRNITEM>& l, long code) {
    return std::any_of(l.begin(), l.end(), [&](const StK050PRNITEM& e) { return number(e) == code; });
  };
  std::vector<long> group[4];
  auto add = [&](int g, long idx) {
    // FindItem answers below zero for an item the list lacks; the row is then left out.
    if (idx >= 0) group[g].push_back(idx);
  };
  auto entries = [&](int g, const std::vector<StK050PRNITEM>& l, auto pick) {
    for (const StK050PRNITEM& e : l)
      if (pick(e)) add(g, e.Index);
  };
  for (const auto* l : {&salAtt, &bonAtt}) entries(0, *l, [](const StK050PRNITEM&) { return true; });
  // Payments.
  auto fixedPay = [&](long c) {
    // These codes have set places in the payment order, so varPay skips them and they are not
    // listed a second time among the free items.
    return c == 12001 || c == 22001 || (c >= 12002 && c <= 12003) || (c >= 12006 && c <= 12014) ||
           (c >= 12015 && c <= 12020);
  };
  if (has(salPay, 12001)) add(1, FindItem("12001", 0));
  if (has(bonPay, 22001)) add(1, FindItem("22001", 0));
  auto varPay = [&](long kind) {
    for (const auto* l : {&salPay, &bonPay})
      entries(1, *l, [&](const StK050PRNITEM& e) { return e.Kind == kind && !fixedPay(number(e)); });
  };
  auto range = [&](int g, const std::vector<StK050PRNITEM>& l, long kind, long lo, long hi) {
    entries(g, l, [&](const StK050PRNITEM& e) { return e.Kind == kind && number(e) >= lo && number(e) <= hi; });
  };
  // The order of these calls is the printed order: free items of category 1, then 12015 to 12020
  // and 12002 to 12003, then category 2 with 12006 to 12014 behind it, then category 3. A code
  // from a fixed range appears only under the category asked for here.
  varPay(1);
  range(1, salPay, 1, 12015, 12020);
  range(1, salPay, 1, 12002, 12003);
  varPay(2);
  range(1, salPay, 2, 12006, 12014);
  varPay(3);
  // The three totals are added whenever the item list has them, whatever the clerk has chosen.
  for (const char* c : {"課税支給", "非税支給", "支給合計"}) add(1, FindItem(c, 0));
  // Deductions.
  for (long c = 13001; c <= 13006; ++c) {
    // Salary and bonus share one row for each of these codes. The flags remember which side chose
    // it, and IsPrintCell blanks the other side's columns.
    p.inSalary[c - 13001] = has(salDed, c);
    p.inBonus[c - 13001] = has(bonDed, c);
  }
  char code[8];
  for (long c = 13001; c <= 13005; ++c)
    if (p.inSalary[c - 13001] || p.inBonus[c - 13001]) std::snprintf(code, sizeof code, "%ld", c), add(2, FindItem(code, 0));
  for (const char* c : {"社保合計", "課税対象"}) add(2, FindItem(c, 0));
  // 13006 stands after the two subtotals and not with 13001 to 13005; 13007 follows it and is
  // taken from the salary list alone.
  if (p.inSalary[5] || p.inBonus[5]) add(2, FindItem("13006", 0));
  if (has(salDed, 13007)) add(2, FindItem("13007", 0));
  for (long kind = 1; kind <= 3; ++kind)
    for (const auto* l : {&salDed, &bonDed})
      entries(2, *l, [&](const StK050PRNITEM& e) {
        const long n = number(e);
        return e.Kind == kind && !(n >= 13001 && n <= 13007);
      });
  add(2, FindItem("控除合計", 0));
  entries(3, other, [](const StK050PRNITEM& e) { return e.Kind == 0; });
  const int32_t flags[4] = {s->Kintai, s->Sikyu, s->Koujyo, s->Sonota};
  for (int g = 0; g < 4; ++g) {
    // Counts are kept for all four groups, also those switched off, because GetPageCount applies
    // the switches itself from the settings it is given.
    p.rowCount[g] = long(group[g].size());
    if (flags[g]) rows->insert(rows->end(), group[g].begin(), group[g].end());
  }
  return 0;
}

// Only rows 13001 to 13006 are ever blanked, and never in the total column. If 13004 was chosen
// for salary alone, its row shows in the salary columns and the total and stays empty under
// bonuses. The kind of column is read from its heading text, so a change of that wording changes
// the result here.
bool ClK050Proc::IsPrintCell(const StK050COLUMN& col, long item) const {
  if (std::strstr(col.Heading, "  合  計")) return true;
  const StK050ITEM* it = GetItem(item);
  long c = 0;
  if (!it || !K050PrnNumber(it->Code, &c) || c < 13001 || c > 13006) return true;
  const K050PrintState* p = m_print.get();
  if (!p) return false;
  return std::strstr(col.Heading, "給与") ? p->inSalary[c - 13001] : p->inBonus[c - 13001];
}

// ---- the simple form's layout check ----------------------------------------------------------------

long ClK050Proc::CheckGroupItems() {
  // Returns -25304 when an item placed in a block has a formula that uses another item of the same
  // block. K050PrnBandRow subtracts every shown item from the total, so both would be taken off.
  if (!m_acc) return -10007;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  std::vector<long> groups;
  // Collects the distinct groups of the employees. Valid groups run from 1 to 99, so the search
  // can stop once 99 are found.
  for (long i = 0; i < m_shainCount && groups.size() < 99; ++i) {
    char name[31] = {};
    long code = 0, found = 0;
    if (long r = GetSyainID(name, &code, i); r < 0) return r;
    StSHEDINFO s{};
    if (long r = g->GetShedInfo(&s, code, &found); r < 0) return r;
    if (found > 0 && s.GroupID >= 1 && s.GroupID <= 99 && std::find(groups.begin(), groups.end(), long(s.GroupID)) == groups.end())
      groups.push_back(s.GroupID);
  }
  // Bonus formulas are looked up under group 0, not under the employees' groups.
  const std::vector<long> bonusGroup{0};
  const struct {
    int layout, block, slots;
    bool bonus;
  } blocks[4] = {{0, 0, 22, false}, {0, 1, 16, false}, {1, 0, 10, true}, {1, 1, 9, true}};
  for (const auto& b : blocks) {
    const StK050LAYOUTINFO& l = Layout(b.layout + 1);
    // Points at the block's first slot, so codes[k] is slot k within the block.
    const char(*codes)[9] = l.Item + b.block * 30;
    for (int k = 0; k < b.slots; ++k) {
      if (!codes[k][0]) continue;
      StITEMINFO item{};
      long found = 0;
      if (long r = g->GetItemInfo(&item, codes[k], &found); r < 0) return r;
      if (found <= 0 || item.ItemKind != 3) continue;
      for (long group : b.bonus ? bonusGroup : groups) {
        StGITMINFO gi{};
        long has = 0;
        if (long r = g->GetGitmInfo(&gi, group, codes[k], &has); r < 0) return r;
        if (has <= 0) continue;
        const char* src[20] = {gi.FormulaItem1,  gi.FormulaItem2,  gi.FormulaItem3,  gi.FormulaItem4,  gi.FormulaItem5,
                               gi.FormulaItem6,  gi.FormulaItem7,  gi.FormulaItem8,  gi.FormulaItem9,  gi.FormulaItem10,
                               gi.FormulaItem11, gi.FormulaItem12, gi.FormulaItem13, gi.FormulaItem14, gi.FormulaItem15,
                               gi.FormulaItem16, gi.FormulaItem17, gi.FormulaItem18, gi.FormulaItem19, gi.FormulaItem20};
        for (const char* s : src) {
          // The first empty operand ends the formula; later ones are not looked at.
          if (!s[0]) break;
          for (int o = 0; o < b.slots; ++o)
            if (o != k && std::strcmp(codes[o], s) == 0) return -25304;
        }
      }
    }
  }
  return 0;
}

// ---- page counts ---------------------------------------------------------------------------------

long ClK050Proc::GetPageCount(long kind, long n, long used, const StK050PRNINFO* s, const StK050PRNSELECT* range) {
  // Also sets the pages per employee, which the page builders divide by. For kind 0 MakePrintRows
  // must have run before, as the row counts come from it.
  if (n < 1 || !s) return 0;
  K050PrintState& p = Print();
  long count = 0;
  if (kind == 0) {
    long rows = 0;
    const int32_t flags[4] = {s->Kintai, s->Sikyu, s->Koujyo, s->Sonota};
    for (int g = 0; g < 4; ++g)
      if (flags[g]) rows += p.rowCount[g];
    // 27 rows fit on one page and 28 need two; with no rows at all the employee gets no page.
    const long rowPages = rows < 1 ? 0 : (rows - 1) / kK050Rows + 1;
    // The total takes a column of its own, so used + 1 columns are spread over pages of nine: 8
    // used columns fit on one page, 9 need two.
    p.pagesPerEmployee = rowPages * ((used + kK050Cols) / kK050Cols);
    count = p.pagesPerEmployee * n;
  } else if (kind == 1) {
    p.pagesPerEmployee = (s->KyuyoPage ? 1 : 0) + (s->SyoyoPage ? 1 : 0);
    count = p.pagesPerEmployee * n;
  } else if (kind == 2) {
    const long k = MakeGenzeiList(s, n, range);
    // An empty list still prints one page. Otherwise a remainder adds a page, so one employee more
    // than kRows gives two.
    count = k == 0 ? 1 : k / ClDeductionRecordBase::kRows + (k % ClDeductionRecordBase::kRows ? 1 : 0);
    p.pagesPerEmployee = 1;
  } else {
    return 0;
  }
  ClPrnMgr::Instance()->m_nEntryPages = p.pagesPerEmployee;
  return count;
}

// ---- one employee of a page ----------------------------------------------------------------------

namespace {

struct K050PrnEmployee {
  StK050SYAINLINE line{};
  StK050SYAININFO info{};
  std::unique_ptr<StK050TABLE> table;
  long used = 0;
  long q = 0;  // the page within the employee
};

}  // namespace

static long K050PrnRead(ClK050Proc* proc, long page, const StK050PRNSELECT* range, long ppe, K050PrnEmployee* e) {
  if (!range || page < 1 || ppe < 1) return -10007;
  // Pages count from 1 and run through one employee after the other: with 4 pages each, page 6 is
  // the second employee (at 1), second page (q 1).
  const size_t at = size_t((page - 1) / ppe);
  if (at >= range->Rows.size()) return -10007;
  const long row = range->Rows[at];
  e->q = (page - 1) % ppe;
  if (long r = proc->GetSyainInfo(&e->line, row); r < 0) return r;
  if (long r = proc->Access()->GetSyainData(&e->info, row); r < 0) return r;
  // The table is made on the heap without exceptions, so running out of memory comes back as
  // -10000 like other errors.
  e->table.reset(new (std::nothrow) StK050TABLE);
  if (!e->table) return -10000;
  return proc->GetSyainData(e->table.get(), e->info.ShainCode, &e->used);
}

static std::string K050PrnBumon(ClK050Proc* proc, long bumon) {
  if (bumon == 0) return "所属なし";
  std::string name;
  proc->GetBumonName(1, bumon, &name);
  return name;
}

// ---- kind 0: the item-list ledger ----------------------------------------------------------------

long ClK050Proc::BuildFormDataList(long page, const StK050PRNINFO* s, ClK050PrnItemList* lists, long gengou,
                                   const StK050PRNSELECT* range, Fields* f) {
  if (!f || !s || !lists) return -10007;
  f->clear();
  f->push_back({"Title", ""});
  f->push_back({"CompanyName", m_kaisya.CompanyName});
  f->push_back({"Page", ""});
  f->push_back({"Date", std::to_string(gengou)});
  const long ppe = PagesPerEmployee();
  K050PrnEmployee e;
  if (K050PrnRead(this, page, range, ppe, &e) < 0) return K050PrnFail("社員情報の取得に失敗しました。");
  // The number of used columns is also the index of the total column, which comes straight after
  // the last used one.
  const long c = e.used;
  f->push_back({"Code", e.line.Code});
  f->push_back({"Name", e.line.Name});
  f->push_back({"Bumon", K050PrnBumon(this, e.info.BumonId)});
  f->push_back({"Page1", std::to_string(e.q + 1)});
  f->push_back({"Page2", std::to_string(ppe)});
  f->push_back({"kikan", FormatNengetsu(long(m_cond.StartYear) * 100 + m_cond.StartMonth, 1) + "～" +
                             FormatNengetsu(long(m_cond.EndYear) * 100 + m_cond.EndMonth, 1)});
  const long colPages = c + 1 <= kK050Cols ? 1 : (c + kK050Cols) / kK050Cols;
  // Columns advance before rows. With 2 column pages and 3 row pages, q 3 is the second column
  // page of the second row page.
  const long colPage = e.q % colPages;
  // At least 1, because the next line takes a remainder by it.
  const long rowPages = std::max<long>(1, ppe / colPages);
  const long rowPage = (e.q / colPages) % rowPages;
  std::vector<long> rows;
  // The rows are worked out again for each page, from the same lists and settings that gave the
  // page count.
  if (MakePrintRows(lists, s, &rows) != 0) return K050PrnFail("印刷項目の取得に失敗しました。");
  const long first = rowPage * kK050Rows;
  // Can be zero or less when the page starts beyond the last row; the loops below then do nothing.
  const long nrows = std::min<long>(kK050Rows, long(rows.size()) - first);
  for (long r = 0; r < nrows; ++r)
    if (const StK050ITEM* it = GetItem(rows[size_t(first + r)]))
      f->push_back({K050PrnName("D01%02d", int(r + 2)), K050PrnTrim(it->Name)});
  std::unique_ptr<StK050COLUMN> col(new (std::nothrow) StK050COLUMN);
  if (!col) return K050PrnFail("メモリの確保に失敗しました。");
  for (int k2 = 0; k2 < kK050Cols; ++k2) {
    const long k = colPage * kK050Cols + k2;
    // Columns past the total are left out, so the last column page may be partly empty. With 9
    // used columns the second page holds the total alone.
    if (k > c) break;
    const bool total = k == c;
    if (GetColumnData(e.table.get(), nullptr, col.get(), total ? kK050Total : k, 2) != 0)
      return K050PrnFail("列情報の取得に失敗しました。");
    f->push_back({K050PrnName("D%02d01", k2 + 2), col->Heading});
    for (long r = 0; r < nrows; ++r) {
      const long idx = rows[size_t(first + r)];
      // The first number is the column and the second the row. Column 1 holds the item names and
      // row 1 the headings, so the first value is D0202.
      f->push_back({K050PrnName("D%02d%02d", k2 + 2, int(r + 2)), IsPrintCell(*col, idx) ? CellText(*col, idx, total) : ""});
    }
  }
  return 0;
}

// ---- kind 1: the simple form -----------------------------------------------------------------------

namespace {

// A layout item's value in a column. A month or bonus column asks the
// employee's item row of that period: when it holds the item, the item is
// the one of the master's category, else the first of the code. The total
// row takes the master's category (any category when the master lacks
// the item), so a value the months leave out stays out of the total too.
// Look-ups fail with the manager's error.
class K050PrnLookup {
 public:
  K050PrnLookup(const ClK050Proc* proc, long employee) : m_proc(proc), m_employee(employee) {}
  // Used for the total row. Results are kept by code, and a failing look-up is not kept.
  long Index(const char* code, long* idx) {
    auto it = m_cache.find(code);
    if (it != m_cache.end()) return *idx = it->second, 0;
    long kind = 0;
    if (long r = MasterKind(code, &kind); r < 0) return r;
    *idx = m_proc->FindItem(code, kind);
    m_cache[code] = *idx;
    return 0;
  }
  long Index(const char* code, bool bonus, long key, long* idx) {
    ClGyomuMgr* g = ClGyomuMgr::Instance();
    long held = 0, r = 0;
    if (bonus) {
      StBSKJINFO b{};
      r = g->GetBskjInfo(&b, key, m_employee, code, &held);
    } else {
      StPSKJINFO p{};
      r = g->GetPskjInfo(&p, key, m_employee, code, &held);
    }
    if (r < 0) return r;
    long kind = 0;
    // The master's category is asked for only when the employee's row of that period holds the
    // item; otherwise kind stays 0.
    if (held > 0)
      if ((r = MasterKind(code, &kind)) < 0) return r;
    *idx = m_proc->FindItem(code, kind);
    return 0;
  }

 private:
  long MasterKind(const char* code, long* kind) {
    StITEMINFO item{};
    long found = 0;
    if (long r = ClGyomuMgr::Instance()->GetItemInfo(&item, code, &found); r < 0) return r;
    *kind = found > 0 ? item.ItemKind : 0;
    return 0;
  }
  const ClK050Proc* m_proc;
  long m_employee;
  std::map<std::string, long> m_cache;
};

// Column values added up as a page total: times carried at sixty minutes.
void K050PrnAddColumn(const ClK050Proc* proc, const StK050COLUMN& from, StK050COLUMN* to) {
  // The target must start zeroed, because zero digits there mean that nothing has been added yet.
  // An item without a value in any added column keeps zero digits and prints blank in the total.
  for (long i = 0; i < kK050MaxItems; ++i) {
    if (from.IntDigits[i] == 0) continue;
    if (to->IntDigits[i] == 0) to->IntDigits[i] = from.IntDigits[i], to->DecDigits[i] = from.DecDigits[i];
    const StK050ITEM* it = proc->GetItem(i);
    if (it && it->Kind == 6) {
      const int64_t v = from.Values[i];
      // Times keep hours as whole units and minutes in the first two decimals: 8.30 is stored as
      // 83000, which is 8 * 60 + 30 = 510 minutes, passed to AddTime as 51000.
      to->Values[i] = ClK050Proc::AddTime(to->Values[i], ((v / 10000) * 60 + (v / 100) % 100) * 100);
    } else {
      to->Values[i] += from.Values[i];
    }
  }
}

// The cells of one row of a form: the layout's values, the others and the fixed ones.
struct K050PrnRow {
  const ClK050Proc* proc;
  K050PrnLookup* look;
  ClK050Proc::Fields* f;
  const StK050COLUMN* col;
  bool total;
  bool bonus = false;
  long key = 0;    // the column's month or bonus key (not for the total)
  long error = 0;  // the first failing look-up
  std::string Value(const char* code, int64_t* v) {
    long idx = -1;
    // After the first failing look-up no more are made for this row. The code stays in error, and
    // the caller fails the page once its rows are done.
    if (code && code[0] && error == 0) {
      const long r = total ? look->Index(code, &idx) : look->Index(code, bonus, key, &idx);
      if (r < 0) error = r, idx = -1;
    }
    if (idx < 0 || col->IntDigits[idx] == 0) return "";
    if (v) *v = col->Values[idx];
    return proc->CellText(*col, idx, total);
  }
  std::string Fixed(const char* code) {
    const long idx = proc->FindItem(code, 0);
    return idx < 0 ? "" : proc->CellText(*col, idx, total);
  }
  // Gives 0 for an item that is missing or has no value, so the caller can calculate with it
  // directly.
  int64_t Raw(const char* code) {
    const long idx = proc->FindItem(code, 0);
    return idx < 0 || col->IntDigits[idx] == 0 ? 0 : col->Values[idx];
  }
  // The layout codes into fields fmt (row, first..), their shown sum; true when one showed.
  bool Layout(const char* fmt, int row, int first, const char (*codes)[9], int n, int64_t* sum) {
    bool shown = false;
    for (int k = 0; k < n; ++k) {
      if (!codes[k][0]) continue;
      int64_t v = 0;
      const std::string t = Value(codes[k], &v);
      // Only values that really show enter the sum; the rest stays in the "other" column worked
      // out from the total.
      if (!t.empty()) shown = true, *sum += v;
      // A slot with a code gets a field even when its text is empty. An unused slot gets none. Row
      // 3, first 1 and slot 4 give F0305.
      f->push_back({K050PrnName(fmt, row, first + k), t});
    }
    return shown;
  }
};

// Where one block of a form row puts its cells: the payments and
// deductions of the layout and the fixed columns beside them.
struct K050PrnBand {
  // The numbers are column places within the row, and fmt supplies the letter that tells the two
  // bands apart.
  const char* fmt;
  int payFirst, payCount, otherPay, taxable, taxFree, payTotal;
  int dedFirst, dedCount, social, target, otherDed, dedTotal, fractions[3], net;
};
// Payments fill places 1 to 22 and deductions 27 to 42. The heading fields in BuildFormDataDaicho
// use the same starts, so both have to change together.
constexpr K050PrnBand kK050SalaryBand = {"F%02d%02d", 1, 22, 23, 24, 25, 26, 27, 16, 50, 51, 43, 44, {45, 46, 47}, 49};
constexpr K050PrnBand kK050BonusBand = {"G%02d%02d", 17, 10, 27, 28, 29, 30, 31, 9, 47, 48, 40, 41, {42, 43, 44}, 46};

// The month or payment rows' sums of other payments and deductions (the
// total row's own are not added).
struct K050PrnOthers {
  int64_t pay = 0, ded = 0;
  bool anyPay = false, anyDed = false;
};

// Prints one period or total row. Other payments are the payment total less the items shown:
// 300,000 with 280,000 shown leaves 20,000. Deductions work the same way from Item + 30, the
// second block. If no item of the layout showed a value, the "other" cell stays blank and adds
// nothing.
void K050PrnBandRow(K050PrnRow& w, const K050PrnBand& b, int r, const StK050LAYOUTINFO& layout, K050PrnOthers* o) {
  auto put = [&](int n, const std::string& t) { w.f->push_back({K050PrnName(b.fmt, r, n), t}); };
  int64_t sp = 0, sd = 0;
  const bool shownPay = w.Layout(b.fmt, r, b.payFirst, layout.Item, b.payCount, &sp);
  const int64_t op = w.Raw("支給合計") - sp;
  put(b.otherPay, shownPay ? K050PrnAmount(op) : "");
  if (shownPay && !w.total) o->pay += op, o->anyPay = true;
  put(b.taxable, w.Fixed("課税支給"));
  put(b.taxFree, w.Fixed("非税支給"));
  put(b.payTotal, w.Fixed("支給合計"));
  const bool shownDed = w.Layout(b.fmt, r, b.dedFirst, layout.Item + 30, b.dedCount, &sd);
  put(b.social, w.Fixed("社保合計"));
  put(b.target, w.Fixed("課税対象"));
  const int64_t od = w.Raw("控除合計") - sd;
  put(b.otherDed, shownDed ? K050PrnAmount(od) : "");
  if (shownDed && !w.total) o->ded += od, o->anyDed = true;
  put(b.dedTotal, w.Fixed("控除合計"));
  put(b.fractions[0], w.Fixed("90001"));
  put(b.fractions[1], w.Fixed("90002"));
  put(b.fractions[2], w.Fixed("90003"));
  put(b.net, w.Fixed("90004"));
}

}  // namespace

long ClK050Proc::BuildFormDataDaicho(long page, const StK050PRNINFO* s, long gengou, const StK050PRNSELECT* range,
                                     Parts* parts, Fields* f) {
  if (!f || !s || !parts) return -10007;
  f->clear(), parts->clear();
  const long ppe = PagesPerEmployee();
  K050PrnEmployee e;
  if (K050PrnRead(this, page, range, ppe, &e) < 0) return K050PrnFail("社員情報の取得に失敗しました。");
  // With two pages the first is the salary page. With one page the settings tell which of the two
  // it is.
  const bool salary = ppe == 2 ? e.q == 0 : s->KyuyoPage != 0;
  int bonuses = 0;
  for (int k = 12; k < 22; ++k) bonuses += m_used[k];
  // More than five bonus payments need the form with ten payment rows. This switches the frame,
  // the lower-case heading names and the place of the bonus total row.
  const bool wide = bonuses > 5;
  *parts = {{"Frame", salary}, {"Data", salary}, {"Frame2", !salary && !wide}, {"Data2", !salary},
            {"KData", 1},      {"Frame3", !salary && wide}};
  f->push_back({"Title", ""});
  f->push_back({"CompanyName", m_kaisya.CompanyName});
  f->push_back({"Page", ""});
  f->push_back({"Date", std::to_string(gengou)});
  f->push_back({"F0101", e.line.Code});
  f->push_back({"F0102", e.line.Name});
  f->push_back({"F0103", e.line.Sex == 1 ? "男性" : e.line.Sex == 2 ? "女性" : ""});
  f->push_back({"F0104", K050PrnBumon(this, e.info.BumonId)});
  StADDNINFO add{};
  if (ClGyomuMgr::Instance()->GetAdditionalInfo(add, e.info.ShainCode) < 0) return K050PrnFail("付加情報の取得に失敗しました。");
  f->push_back({"F0105", std::string(add.Address1) + " " + add.Address2});
  // The hire date in the short form ("R.07/04/01").
  if (e.line.NyushaYMD != 18991230) f->push_back({"F0106", Conv(e.line.NyushaYMD, 0)});
  f->push_back({"F0107", FormatNengetsu(long(m_cond.StartYear) * 100 + m_cond.StartMonth, 1) + "～" +
                             FormatNengetsu(long(m_cond.EndYear) * 100 + m_cond.EndMonth, 1)});
  // Tied to this page's employee, because its period look-ups ask for that employee's rows.
  K050PrnLookup look(this, e.info.ShainCode);
  std::unique_ptr<StK050COLUMN> sum(new (std::nothrow) StK050COLUMN);
  if (!sum) return K050PrnFail("メモリの確保に失敗しました。");
  // Plain new leaves the numbers unset, and K050PrnAddColumn relies on zero digits for items not
  // yet added.
  std::memset(sum.get(), 0, sizeof *sum);
  const StK050LAYOUTINFO& pay = Layout(1);
  const StK050LAYOUTINFO& bon = Layout(2);
  // Keys hold year and month as yyyymm: 202504 is split into 2025 and 4.
  auto heading = [&](long slot, const char* fmt) {
    const long key = m_key[slot];
    char t[40];
    std::snprintf(t, sizeof t, fmt, FormatNen(key / 100, key % 100, 1).c_str(), int(key % 100));
    return std::string(t);
  };
  if (salary) {
    for (int k = 0; k < 22; ++k) f->push_back({K050PrnName("F02%02d", k + 1), K050PrnTrim(LayoutName(1, 0, k).c_str())});
    for (int k = 0; k < 16; ++k) f->push_back({K050PrnName("F02%02d", k + 27), K050PrnTrim(LayoutName(1, 1, k).c_str())});
    // Hexadecimal keeps the month to one character, H1 to HC for slots 0 to 11.
    for (int slot = 0; slot < 12; ++slot)
      if (m_used[slot]) f->push_back({K050PrnName("H%X", slot + 1), heading(slot, "%s%2d月")});
    K050PrnOthers others;
    long error = 0;
    auto row = [&](int r, const StK050COLUMN& col, bool total, long key) {
      K050PrnRow w{this, &look, f, &col, total, false, key};
      K050PrnBandRow(w, kK050SalaryBand, r, pay, &others);
      if (!error) error = w.error;
    };
    // Each month has a fixed row, slot 0 on row 3. A month without data leaves its row empty and
    // the others do not move up; the total is always on row 15.
    for (int slot = 0; slot < 12; ++slot)
      if (m_used[slot]) {
        row(slot + 3, e.table->Col[slot], false, m_key[slot]);
        K050PrnAddColumn(this, e.table->Col[slot], sum.get());
      }
    row(15, *sum, true, 0);
    // Tested once after all rows, since a failing look-up blanks the layout cells that follow in
    // its row without stopping the loop.
    if (error) return K050PrnFail("項目情報の取得に失敗しました。");
    // The total row has already put out a F1523 of its own, reckoned from the summed column. This
    // later entry carries the sum of the month rows' other payments, and F1543 does the same for
    // deductions.
    f->push_back({"F1523", others.anyPay ? K050PrnAmount(others.pay) : ""});
    f->push_back({"F1543", others.anyDed ? K050PrnAmount(others.ded) : ""});
    return 0;
  }
  // The attendance-and-bonus page.
  const int b5 = wide ? 10 : 5;
  for (int k = 0; k < 16; ++k) f->push_back({K050PrnName("G01%02d", k + 1), K050PrnTrim(LayoutName(1, 2, k).c_str())});
  for (int k = 0; k < 10; ++k) f->push_back({K050PrnName("G01%02d", k + 17), K050PrnTrim(LayoutName(2, 0, k).c_str())});
  for (int k = 0; k < 9; ++k) f->push_back({K050PrnName("G01%02d", k + 31), K050PrnTrim(LayoutName(2, 1, k).c_str())});
  for (int slot = 0; slot < 12; ++slot)
    if (m_used[slot]) f->push_back({K050PrnName(wide ? "k%x" : "K%X", slot + 1), heading(slot, "%s%2d月")});
  for (int slot = 12; slot < 22; ++slot)
    if (m_used[slot]) {
      // The key's last two digits are the payment's number within the year, while the month for
      // the era comes from m_month: key 202502 is the second payment of 2025.
      const long key = m_key[slot], month = m_month[slot];
      char t[40];
      std::snprintf(t, sizeof t, "%s%d回", FormatNen(key / 100, month % 100, 1).c_str(), int(key % 100));
      f->push_back({K050PrnName(wide ? "p%x" : "P%X", slot - 11), t});
    }
  // Attendance goes by code with category 0 and does not ask for the employee's row of the period.
  // Its codes are the third block of the first layout, from Item[60] on.
  auto attendance = [&](int r, const StK050COLUMN& col, bool total) {
    for (int k = 0; k < 16; ++k) {
      const char* code = pay.Item[60 + k];
      if (!code[0]) continue;
      const long idx = FindItem(code, 0);
      f->push_back({K050PrnName("G%02d%02d", r, k + 1), idx < 0 ? "" : CellText(col, idx, total)});
    }
  };
  for (int slot = 0; slot < 12; ++slot)
    if (m_used[slot]) {
      attendance(slot + 2, e.table->Col[slot], false);
      K050PrnAddColumn(this, e.table->Col[slot], sum.get());
    }
  attendance(14, *sum, true);
  // The same column is used again for the bonuses, so the attendance sums must be cleared first.
  std::memset(sum.get(), 0, sizeof *sum);
  K050PrnOthers others;
  long error = 0;
  auto bonusRow = [&](int r, const StK050COLUMN& col, bool total, long key) {
    K050PrnRow w{this, &look, f, &col, total, true, key};
    K050PrnBandRow(w, kK050BonusBand, r, bon, &others);
    if (!error) error = w.error;
  };
  // Unlike the months, bonus payments close up: the row follows b, which counts used slots, so
  // payments in slots 12 and 15 print on rows 2 and 3.
  for (int slot = 12, b = 0; slot < 22 && b < b5; ++slot)
    if (m_used[slot]) {
      bonusRow(b + 2, e.table->Col[slot], false, m_key[slot]);
      K050PrnAddColumn(this, e.table->Col[slot], sum.get());
      ++b;
    }
  // The total follows the last possible payment row: row 7 on the form for five payments, row 12
  // on the one for ten.
  bonusRow(b5 + 2, *sum, true, 0);
  if (error) return K050PrnFail("項目情報の取得に失敗しました。");
  f->push_back({K050PrnName("G%02d27", b5 + 2), others.anyPay ? K050PrnAmount(others.pay) : ""});
  f->push_back({K050PrnName("G%02d40", b5 + 2), others.anyDed ? K050PrnAmount(others.ded) : ""});
  // The year-end adjustment of the chosen year.
  const long y = s->NenchoYear == 1 ? m_cond.EndYear : m_cond.StartYear;
  // Year and month come from the same end of the chosen period, so that the era name belongs to
  // the year shown.
  const long m = s->NenchoYear == 1 ? m_cond.EndMonth : m_cond.StartMonth;
  StK050KABUSOKUINFO kabu{};
  long rows = 0;
  if (m_acc->GetKabusokuData(e.info.ShainCode, y, &kabu, &rows) < 0) return K050PrnFail("年末調整情報の取得に失敗しました。");
  if (rows > 0) {
    std::string t(14, '*');
    // The limits are in ten-thousandths. A negative amount has one digit less to leave room for
    // the sign; written with separators, both limits are 14 characters long, like the row of stars
    // used beyond them.
    if (kabu.Amount <= 99999999999LL * 10000 && kabu.Amount >= -9999999999LL * 10000) {
      char text[64] = {};
      CY v;
      v.int64 = kabu.Amount;
      CConv().CommaStr(text, v, 0);
      t = text;
    }
    f->push_back({wide ? "G2117" : "G2017", t});
  }
  // The label is printed even when the employee has no adjustment row; only the amount is left out
  // then.
  f->push_back({wide ? "NENCHO3" : "NENCHO2", "年末調整(" + FormatNen(y, m, 1) + "度)"});
  return 0;
}

// ---- kind 2: the tax-reduction record ----------------------------------------------------------------

long ClK050Proc::MakeGenzeiList(const StK050PRNINFO* s, long n, const StK050PRNSELECT* range) {
  K050PrintState& p = Print();
  // The list and the record builder are renewed on each count, so every page of a run is built
  // from the same employees that gave the page count.
  p.genzei.clear();
  p.record.reset(new (std::nothrow) ClDeductionRecordBase);
  if (!range || !s) return 0;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  for (long i = 0; i < n && i < long(range->Rows.size()); ++i) {
    char name[31] = {};
    long code = 0;
    if (GetSyainID(name, &code, range->Rows[size_t(i)]) < 0) {
      // A failing look-up of the employee reports an error to the print manager and ends the list
      // with the employees found so far.
      ClPrnMgr::Instance()->SetErrCode(kK050PrnFailed);
      break;
    }
    StSHEDINFO rec{};
    long found = 0;
    // Employees whose master row is missing or cannot be read are passed over without an error.
    if (g->GetShedInfo(&rec, code, &found) != 0 || found == 0) continue;
    if (s->GenzeiOnly && rec.TaxReductionCount == 0) continue;
    p.genzei.push_back(int32_t(code));
  }
  return long(p.genzei.size());
}

long ClK050Proc::BuildFormDataGenzei(long page, long gengou, Fields* f) {
  K050PrintState& p = Print();
  if (!p.record) p.record.reset(new (std::nothrow) ClDeductionRecordBase);
  if (!p.record) return K050PrnFail("メモリの確保に失敗しました。");
  // The employee codes come from the list that GetPageCount leaves behind for kind 2, so counting
  // has to come first.
  return p.record->BuildPrnPage(page, gengou, p.genzei.data(), long(p.genzei.size()), f);
}

// ---- to the print manager -------------------------------------------------------------------------

void ClK050Proc::SetFormDataList(long page, const StK050PRNINFO* s, ClK050PrnItemList* lists, long gengou,
                                 const StK050SYUKEIINFO*, const StK050PRNSELECT* range) {
  Fields f;
  const long r = BuildFormDataList(page, s, lists, gengou, range, &f);
  // Every negative result is handed on as the one print error code, along with whatever fields
  // were built before the failure.
  HandPrnForm(kK050ListSlots, r < 0 ? kK050PrnFailed : r, {{"Frame", 1}, {"Data", 1}}, f);
}

void ClK050Proc::SetFormDataDaicho(long page, const StK050PRNINFO* s, long gengou, const StK050SYUKEIINFO*,
                                   const StK050PRNSELECT* range) {
  Fields f;
  Parts parts;
  const long r = BuildFormDataDaicho(page, s, gengou, range, &parts, &f);
  HandPrnForm(kK050DaichoSlots, r < 0 ? kK050PrnFailed : r, parts, f);
}

void ClK050Proc::SetFormDataGenzei(long page, const StK050PRNSELECT*, long gengou) {
  Fields f;
  const long r = BuildFormDataGenzei(page, gengou, &f);
  HandPrnFields(ClDeductionRecordBase::kCapacity, r, f);
}

// ---- the print job --------------------------------------------------------------------------------

long ClK050PrintJob::Prepare() {
  ClK050Proc* proc = m_job.proc;
  if (!proc || !m_job.settings || !m_job.select) return -10007;
  // The layouts and saved selections must be loaded before the list pairs are filled, and the
  // pairs before MakePrintRows reads them.
  if (long r = proc->ReadLayout(); r < 0) return r;
  ClK050Proc::ClearPrnList(&m_lists);
  proc->SetLayoutSikyu(&m_lists);
  proc->SetLayoutKoujyo(&m_lists);
  proc->SetLayoutKintai(&m_lists);
  proc->SetLayoutSyoyoSikyu(&m_lists);
  proc->SetLayoutSyoyoKoujyo(&m_lists);
  proc->SetPrnListKyuyo(&m_lists);
  proc->SetPrnListSyoyo(&m_lists);
  proc->SetPrnListSonota(&m_lists);
  std::vector<long> rows;
  // The row list itself is dropped. The call is made for the counts and flags it leaves for
  // GetPageCount and IsPrintCell, and to refuse unusable codes before the dialog opens.
  if (long r = proc->MakePrintRows(&m_lists, m_job.settings, &rows); r != 0) return r;
  if (ClPrnMgr::Instance()->PDFBookmarkCount() == 0)
    if (long r = SetPDFBookmarks(); r != 0) return r;
  return 0;
}

long ClK050PrintJob::OnMaxPage(long kind) {
  ClK050Proc* proc = m_job.proc;
  const long n = m_job.select ? long(m_job.select->Rows.size()) : 0;
  m_pages = proc ? proc->GetPageCount(kind, n, proc->UsedColumns(), m_job.settings, m_job.select) : 0;
  // Run reads this kind after the dialog closes to choose the checks to make.
  m_kind = kind;
  ClPrnMgr::Instance()->SetMaxPage(m_pages);
  return m_pages;
}

void ClK050PrintJob::OnFormData(long page, long kind) {
  ClK050Proc* proc = m_job.proc;
  if (!proc) return ClPrnMgr::Instance()->SetErrCode(kK050PrnFailed);
  if (kind == 0) proc->SetFormDataList(page, m_job.settings, &m_lists, m_job.gengou, m_job.cond, m_job.select);
  else if (kind == 1) proc->SetFormDataDaicho(page, m_job.settings, m_job.gengou, m_job.cond, m_job.select);
  else if (kind == 2) proc->SetFormDataGenzei(page, m_job.select, m_job.gengou);
}

long ClK050PrintJob::SetPDFBookmarks() {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  pm->ClearPDFBList();
  if (!m_job.proc || !m_job.select) return -10007;
  long n = 0;
  for (long row : m_job.select->Rows) {
    StK050SYAINLINE line{};
    if (long r = m_job.proc->GetSyainInfo(&line, row); r < 0) return r;
    const std::string title = std::string(line.Code) + " " + line.Name;
    ++n;
    // The number counts the selected employees from 1; it is not their row in the employee list.
    if (long r = pm->SetPDFBMarkData(n, n, 0, 0, title.c_str()); r != 0) return r;
  }
  return 0;
}

long ClK050PrintJob::Run(CWnd* owner) {
  // Without a selected employee nothing is prepared and no dialog opens; the result is 0 as after
  // a normal end.
  if (!m_job.select || m_job.select->Rows.empty()) return 0;
  if (long r = Prepare(); r != 0) return r;
  ClPrnMgr* pm = ClPrnMgr::Instance();
  // Goes round again only when the clerk declines the question below, which brings the dialog
  // back. All other ways leave the method.
  for (;;) {
    std::snprintf(pm->m_szChohyoID, sizeof pm->m_szChohyoID, "%s", "K050");
    const int r = pm->DispPrnDlg(owner, "K050", 1, nullptr);
    pm->m_szChohyoID[0] = '\0';
    if (r < 0) return r;
    // A result outside the range from print to PDF ends the job without output and without an
    // error.
    if (r < kPrnPrint || r > kPrnPdf) return 0;
    if (m_kind == 1)
      if (long c = m_job.proc->CheckGroupItems(); c < 0) return c;
    // The record is of 2024 alone: outside it the clerk confirms first.
    if (m_kind == 2 && ClDeductionRecordBase().ChkPrnYear() == 0 &&
        ClMsgMgr::Instance()->DispNmlMsg(owner, 10407, "") != IDYES)
      continue;
    const long started = pm->StartOutput(r);
    return started < 0 ? started : 0;
  }
}
