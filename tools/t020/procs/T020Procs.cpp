// The journal export's procedures: the settings and mapping tables as
// plain statements, the payments of a period and the journal source rows
// in C++ (they join several tables by rules of their own).
//
// Source rows: one per nonzero pay or deduction amount of the payment, by
// employee and item code: the fixed items kept in the header's columns
// (the payments of PayItemMap.h and the deductions 13001-13007 of PHEDT,
// 22001 and 23001-23006 of BHEDT, one item one source as the statements
// and tallies read them), the item rows (PSKJT of the month and group,
// BSKJT of the round), and the special rows of the header: 91001/92001 the previous fraction when fractions are
// carried as deposits (COMPT_HasuAdjustType 2), 91002/92002 the same when
// carried as suspense payments (1), 91003/92003 and 91004/92004 the
// current fraction likewise (PrevHasuKin, CurrentHasuKin), 91005/92005 a
// year-end refund (NenchoGaku above 0), 91006/92006 a collection (below 0,
// by its size). A standalone adjustment (NDATT without a pay month or
// bonus round it went into) gives 93001 for a refund (NenchoKin above 0),
// 93002 for a collection. Class and department as the payment's header
// keeps them (a header without a class of the eight takes SHEDT's; a
// standalone adjustment both from SHEDT); the department posts to what
// the BSETT row mapping it names, else 10000.
//
// Free items are those the item master marks free (ITEMT_SysFreeType 2);
// a settings row of a free item that is gone is known by its number, the
// free items being numbered from 201 in their group.
#include "t020/procs/T020Procs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "PayItemMap.h"
#include "db/procs.h"
#include "win/oledate.h"

namespace {

using wpdb::ProcContext;
using wpdb::Row;
using wpdb::Value;

// The item code is empty on the rows of no item (the fraction and year-end
// rows): the sheet names those by their stored code.
const char kT020SsettCols[] =
    "SSETT_ShikyuType, SSETT_ItemType, SSETT_EigyoKeitai, SSETT_Gyoushu, "
    "COALESCE(ITEMT_ItemID, ''), SSETT_ItemId, "
    "SSETT_Entry1Code1, SSETT_Entry1Code2, SSETT_Entry1Code3, SSETT_Entry1Code4, "
    "SSETT_Entry2Code1, SSETT_Entry2Code2, SSETT_Entry2Code3, SSETT_Entry2Code4, "
    "SSETT_Entry3Code1, SSETT_Entry3Code2, SSETT_Entry3Code3, SSETT_Entry3Code4, "
    "SSETT_Entry4Code1, SSETT_Entry4Code2, SSETT_Entry4Code3, SSETT_Entry4Code4, "
    "SSETT_Entry5Code1, SSETT_Entry5Code2, SSETT_Entry5Code3, SSETT_Entry5Code4, "
    "SSETT_Entry6Code1, SSETT_Entry6Code2, SSETT_Entry6Code3, SSETT_Entry6Code4, "
    "SSETT_Entry7Code1, SSETT_Entry7Code2, SSETT_Entry7Code3, SSETT_Entry7Code4, "
    "SSETT_Entry8Code1, SSETT_Entry8Code2, SSETT_Entry8Code3, SSETT_Entry8Code4, "
    "SSETT_Entry1Text, SSETT_Entry2Text, SSETT_Entry3Text, SSETT_Entry4Text, "
    "SSETT_Entry5Text, SSETT_Entry6Text, SSETT_Entry7Text, SSETT_Entry8Text";

// The item's name and kind from the item master; the special rows have none.
std::string T020SsettSelect(const char* where) {
  return std::string("SELECT COALESCE(ITEMT_ItemName, ''), COALESCE(ITEMT_ItemKind, 0), ") + kT020SsettCols +
         " FROM SSETT LEFT JOIN ITEMT ON ITEMT_ItemID = SSETT_ItemId WHERE SSETT_EigyoKeitai = @Eigyo AND "
         "SSETT_Gyoushu = @Gyoushu AND " +
         where + " ORDER BY SSETT_ShikyuType, SSETT_ItemType, SSETT_ItemId";
}

std::vector<std::string> T020EntryParams() {
  std::vector<std::string> p;
  for (int c = 1; c <= 8; ++c)
    for (int k = 1; k <= 4; ++k) p.push_back("E" + std::to_string(c) + "C" + std::to_string(k));
  for (int c = 1; c <= 8; ++c) p.push_back("E" + std::to_string(c) + "T");
  return p;
}
std::string T020EntryColumns() {
  std::string s;
  for (int c = 1; c <= 8; ++c)
    for (int k = 1; k <= 4; ++k) s += "SSETT_Entry" + std::to_string(c) + "Code" + std::to_string(k) + ", ";
  for (int c = 1; c <= 8; ++c) s += "SSETT_Entry" + std::to_string(c) + "Text" + (c < 8 ? ", " : "");
  return s;
}

int64_t T020IntOther(const Value& v) {
  if (v.kind == Value::Real) return static_cast<int64_t>(v.d);
  if (v.kind == Value::Text) return std::atoll(v.s.c_str());
  return 0;
}
// Inline for the integers every row's columns are.
inline int64_t T020Int(const Value& v) { return v.kind == Value::Int ? v.i : T020IntOther(v); }
std::string T020Text(const Value& v) { return v.kind == Value::Text ? v.s : v.kind == Value::Int ? std::to_string(v.i) : ""; }

struct T020Company {
  int64_t eigyo = 0, gyoushu = 0, hasu = 0;
};
T020Company T020CompanyOf(ProcContext& ctx) {
  T020Company c;
  for (const Row& r : ctx.Query("SELECT COMPT_EigyoKeitai, COMPT_Gyoushu, COMPT_HasuAdjustType FROM COMPT"))
    c = {T020Int(r[0]), T020Int(r[1]), T020Int(r[2])};
  return c;
}

// Journal departments by payroll department id.
std::map<int64_t, int64_t> T020DeptMap(ProcContext& ctx) {
  std::map<int64_t, int64_t> m;
  for (const Row& r : ctx.Query("SELECT BSETT_JournalDeptCode1, BSETT_JournalDeptCode2 FROM BSETT"))
    m.emplace(T020Int(r[0]), T020Int(r[1]));
  return m;
}

// The accounts and descriptions of one settings row, per class 1..8.
struct T020Setting {
  int64_t code[8][4] = {};
  std::string text[8];
};
using T020SettingKey = std::tuple<int64_t, int64_t, std::string>;  // pay kind, item type, item code
// The settings rows of one pay kind.
std::map<T020SettingKey, T020Setting> T020Settings(ProcContext& ctx, const T020Company& c, int64_t shikyu) {
  std::map<T020SettingKey, T020Setting> m;
  for (const Row& r : ctx.Query(std::string("SELECT SSETT_ShikyuType, SSETT_ItemType, SSETT_ItemId, ") +
                                    T020EntryColumns() +
                                    " FROM SSETT WHERE SSETT_EigyoKeitai = ? AND SSETT_Gyoushu = ? AND SSETT_ShikyuType = ?",
                                {Value::Of(c.eigyo), Value::Of(c.gyoushu), Value::Of(shikyu)})) {
    T020Setting s;
    for (int e = 0; e < 8; ++e)
      for (int k = 0; k < 4; ++k) s.code[e][k] = T020Int(r[static_cast<size_t>(3 + e * 4 + k)]);
    for (int e = 0; e < 8; ++e) s.text[e] = T020Text(r[static_cast<size_t>(35 + e)]);
    m[{T020Int(r[0]), T020Int(r[1]), T020Text(r[2])}] = s;
  }
  return m;
}

// Builds the source rows of one payment, an employee's at a time: each
// employee's rows are sorted and emitted (the same rows made again for the
// next), so a reader storing them as they come holds the only copy.
class T020SourceRows {
 public:
  T020SourceRows(ProcContext& ctx, int64_t shikyu, bool withText)
      : m_ctx(ctx), m_shikyu(shikyu), m_withText(withText), m_company(T020CompanyOf(ctx)), m_dept(T020DeptMap(ctx)),
        m_set(T020Settings(ctx, m_company, shikyu)) {
    ctx.Columns({"Date", "Bumon", "ItemCode", "ShainType", "KariCode", "KariHojo", "KashiCode", "KashiHojo", "Tekiyo",
                 "Amount", "ShainID", "Paid"});
  }
  // The settings row of an item of the payment's kind, or null.
  const T020Setting* SettingOf(int64_t itemType, const std::string& item) const {
    const auto s = m_set.find({m_shikyu, itemType, item});
    return s == m_set.end() ? nullptr : &s->second;
  }
  // Who the next rows are of: the employee, his class, the payroll
  // department mapped to the journal's once for all his rows. The rows of
  // the one before are emitted.
  void For(const Value& date, int64_t shain, int64_t cls, int64_t deptId) {
    Flush();
    const auto d = m_dept.find(deptId);
    m_date = &date, m_shain = shain, m_cls = cls, m_deptOut = d == m_dept.end() ? 10000 : d->second;
  }
  void Add(int64_t itemType, const std::string& item, int64_t amount) {
    if (amount != 0) AddWith(SettingOf(itemType, item), itemType, item, amount);
  }
  // `s`: the item's settings row as SettingOf gives it.
  void AddWith(const T020Setting* s, int64_t itemType, const std::string& item, int64_t amount) {
    if (amount == 0) return;
    const bool has = s && m_cls >= 1 && m_cls <= 8;
    // The employee's rows are made in the rows of the one before.
    if (m_n == m_rows.size()) m_rows.emplace_back(12);
    Row& r = m_rows[m_n++];
    r[0] = *m_date;
    Int(r[1], m_deptOut);
    r[2].kind = Value::Text, r[2].s = item;
    Int(r[3], m_cls);
    for (int k = 0; k < 4; ++k) Int(r[size_t(4 + k)], has ? s->code[m_cls - 1][k] : 0);
    r[8].kind = Value::Text;
    if (m_withText && has) r[8].s = s->text[m_cls - 1];
    else r[8].s.clear();
    Int(r[9], amount);
    Int(r[10], m_shain);
    // What the employee is paid: the payments, or a standalone adjustment.
    Int(r[11], itemType == 2 || m_shikyu == 3 ? 1 : 0);
  }
  // The fraction and year-end rows of a header (family 91 or 92).
  void AddHeader(int family, int64_t prev, int64_t cur, int64_t nencho) {
    const std::string f = std::to_string(family);
    if (m_company.hasu == 2) {
      Add(9, f + "001", prev);
      Add(9, f + "003", cur);
    } else if (m_company.hasu == 1) {
      Add(9, f + "002", prev);
      Add(9, f + "004", cur);
    }
    if (nencho > 0) Add(9, f + "005", nencho);
    if (nencho < 0) Add(9, f + "006", -nencho);
  }
  // The employee's rows so far in item code order (as they were, when so).
  void Sort() {
    const auto end = m_rows.begin() + static_cast<std::ptrdiff_t>(m_n);
    const auto byCode = [](const Row& a, const Row& b) { return a[2].s < b[2].s; };
    if (!std::is_sorted(m_rows.begin(), end, byCode)) std::stable_sort(m_rows.begin(), end, byCode);
  }
  // The last employee's rows emitted.
  void Flush() {
    for (size_t i = 0; i < m_n; ++i) m_ctx.Emit(m_rows[i]);
    m_n = 0;
  }

 private:
  static void Int(Value& v, int64_t i) { v.kind = Value::Int, v.i = i; }
  ProcContext& m_ctx;
  int64_t m_shikyu;
  bool m_withText;
  T020Company m_company;
  std::map<int64_t, int64_t> m_dept;
  std::map<T020SettingKey, T020Setting> m_set;
  std::vector<Row> m_rows;  // the employee's rows: the first m_n
  size_t m_n = 0;
  const Value* m_date = nullptr;
  int64_t m_shain = 0, m_cls = 0, m_deptOut = 10000;
};

std::string T020Day(int64_t y, int64_t m, int64_t d) {
  char b[24];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d 00:00:00", static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  return b;
}

// The pay date of a pay month and group from its calendar; the first day
// of the month when the calendar has none.
Value T020PayDate(ProcContext& ctx, int64_t ym, int64_t group) {
  const int64_t y = ym / 100, m = ym % 100;
  if (m < 1 || m > 12) return Value{};
  const std::string col = "PCLDT_PayDate" + std::to_string(m);
  for (const Row& r : ctx.Query("SELECT " + col + " FROM PCLDT WHERE PCLDT_GroupId = ? AND PCLDT_CurrentPayYear = ?",
                                {Value::Of(group), Value::Of(y)}))
    if (r[0].kind == Value::Text && !r[0].s.empty()) return r[0];
  return Value::OfText(T020Day(y, m, 1));
}

Value T020BonusDate(ProcContext& ctx, int64_t key, std::string* name) {
  const int64_t y = key / 100, n = key % 100;
  if (n < 1 || n > 5) return Value{};
  const std::string k = std::to_string(n);
  for (const Row& r : ctx.Query("SELECT BCLDT_BonusDate" + k + ", BCLDT_BonusName" + k +
                                    " FROM BCLDT WHERE BCLDT_ShoriYear = ?",
                                {Value::Of(y)})) {
    if (name) *name = T020Text(r[1]);
    if (r[0].kind == Value::Text && !r[0].s.empty()) return r[0];
  }
  return Value{};
}

// A payment's date as every one of its rows carries it: the date itself,
// not its text, which each row would copy and its reader parse again.
Value T020RowDate(const Value& v) {
  DATE d = 0;
  if (v.kind == Value::Text && wp::ParseSqlDateTime(v.s.c_str(), &d)) return Value::OfReal(d);
  return v;
}

// The pay deductions kept in the header.
struct T020HeaderDeduction {
  const char* code;
  const char* column;
};
const T020HeaderDeduction kT020PhedKojo[] = {{"13001", "KenpoKinShain"}, {"13002", "KaigoKinShain"},
                                     {"13003", "KoseiKinShain"}, {"13004", "KikinKinShain"},
                                     {"13005", "KoyoKinShain"},  {"13006", "IncomeTaxJisitu"},
                                     {"13007", "ResidentTax"}};

// An item code as text, without a copy when it is one.
const std::string& T020Code(const Value& v, std::string* scratch) {
  if (v.kind == Value::Text) return v.s;
  return *scratch = T020Text(v);
}

// The employee's class when paid, as the header keeps it with the
// department; a header without one of the eight takes the master's.
int64_t T020ClassOf(ProcContext& ctx, int64_t shain, int64_t kept) {
  if (kept >= 1 && kept <= 8) return kept;
  for (const Row& r : ctx.Query("SELECT SHEDT_ShainType FROM SHEDT WHERE SHEDT_ShainID = ?", {Value::Of(shain)}))
    return T020Int(r[0]);
  return kept;
}

// One payment's rows, employee by employee: the header's items and the
// item rows in code order, then the special rows. `h` and `k` are the
// header and item tables; both are read in employee order and walked side
// by side.
void T020Payment(ProcContext& ctx, T020SourceRows& rows, const Value& date, const char* h, const char* k, const char* keyCols,
             const std::vector<Value>& key, int family, const std::vector<std::pair<std::string, std::string>>& items) {
  const std::string H = std::string(h) + "_", K = std::string(k) + "_";
  std::string cols = H + "ShainID, " + H + "BumonID, " + H + "PrevHasuKin, " + H + "CurrentHasuKin, " + H +
                     "NenchoGaku, " + H + "ShainType";
  for (const auto& [code, col] : items) cols += ", " + H + col;
  const std::string itemWhere = std::string(" WHERE ") + keyCols + " AND " + K + "ItemType IN (2, 3)";
  std::string headKey = keyCols;  // the same condition on the header's columns
  for (size_t at = headKey.find(K); at != std::string::npos; at = headKey.find(K, at)) headKey.replace(at, K.size(), H);
  const std::vector<Row> itemRows = ctx.Query("SELECT " + K + "ShainId, " + K + "ItemType, " + K + "ItemId, " + K +
                                                  "Amount FROM " + k + itemWhere + " ORDER BY " + K + "ShainId, " + K +
                                                  "ItemId",
                                              key);
  // The header items in code order, each with its settings found once.
  struct HeadItem {
    const std::string* code;
    int64_t type;
    size_t column;
    const T020Setting* set;
  };
  std::vector<HeadItem> head;
  for (size_t i = 0; i < items.size(); ++i) {
    const int64_t type = items[i].first[1] == '3' ? 3 : 2;
    head.push_back({&items[i].first, type, 6 + i, rows.SettingOf(type, items[i].first)});
  }
  std::stable_sort(head.begin(), head.end(), [](const HeadItem& a, const HeadItem& b) { return *a.code < *b.code; });
  const std::vector<Row> heads =
      ctx.Query("SELECT " + cols + " FROM " + h + " WHERE " + headKey + " ORDER BY " + H + "ShainID", key);
  std::string scratch;
  size_t next = 0;  // the first item row of an employee not reached yet
  for (const Row& hr : heads) {
    const int64_t shain = T020Int(hr[0]);
    rows.For(date, shain, T020ClassOf(ctx, shain, T020Int(hr[5])), T020Int(hr[1]));
    while (next < itemRows.size() && T020Int(itemRows[next][0]) < shain) ++next;
    size_t i = 0;
    for (; next < itemRows.size() && T020Int(itemRows[next][0]) == shain; ++next) {
      const Row& r = itemRows[next];
      const std::string& code = T020Code(r[2], &scratch);
      for (; i < head.size() && !(code < *head[i].code); ++i)
        rows.AddWith(head[i].set, head[i].type, *head[i].code, T020Int(hr[head[i].column]));
      rows.Add(T020Int(r[1]), code, T020Int(r[3]));
    }
    for (; i < head.size(); ++i) rows.AddWith(head[i].set, head[i].type, *head[i].code, T020Int(hr[head[i].column]));
    rows.Sort();  // item rows the engine ordered otherwise
    rows.AddHeader(family, T020Int(hr[2]), T020Int(hr[3]), T020Int(hr[4]));
  }
}

void T020SiwakePay(ProcContext& ctx, const std::vector<Value>& a, bool withText) {
  if (a.size() != 2) throw std::runtime_error("GetSiwakePay takes 2 arguments");
  T020SourceRows rows(ctx, 1, withText);
  std::vector<std::pair<std::string, std::string>> items;
  for (const dacr::HeaderItem& i : dacr::kPhedShikyu) items.push_back({i.code, i.column});
  for (const T020HeaderDeduction& d : kT020PhedKojo) items.push_back({d.code, d.column});
  T020Payment(ctx, rows, T020RowDate(T020PayDate(ctx, T020Int(a[0]), T020Int(a[1]))), "PHEDT", "PSKJT", "PSKJT_PayYM = ? AND PSKJT_GroupID = ?",
          {Value::Of(T020Int(a[0])), Value::Of(T020Int(a[1]))}, 91, items);
  rows.Flush();
}

void T020SiwakeBonus(ProcContext& ctx, const std::vector<Value>& a, bool withText) {
  if (a.size() != 1) throw std::runtime_error("GetSiwakeBouns takes 1 argument");
  T020SourceRows rows(ctx, 2, withText);
  std::vector<std::pair<std::string, std::string>> items;
  for (const dacr::HeaderItem& i : dacr::kBhedItems) items.push_back({i.code, i.column});
  T020Payment(ctx, rows, T020RowDate(T020BonusDate(ctx, T020Int(a[0]), nullptr)), "BHEDT", "BSKJT", "BSKJT_ShoriYearCount = ?",
          {Value::Of(T020Int(a[0]))}, 92, items);
  rows.Flush();
}

const char kT020Standalone[] = "NDATT_NenchoHaneiPayYM = 0 AND NDATT_NenchoHaneiBonusYC = 0 AND NDATT_NenchoYMD IS NOT NULL";

void T020SiwakeAjust(ProcContext& ctx, const std::vector<Value>& a, bool withText) {
  if (a.size() != 1) throw std::runtime_error("GetSiwakeAjust takes 1 argument");
  T020SourceRows rows(ctx, 3, withText);
  for (const Row& r : ctx.Query(std::string("SELECT NDATT_ShainID, NDATT_NenchoKin, NDATT_NenchoYMD, "
                                            "COALESCE(SHEDT_ShainType, 0), COALESCE(SHEDT_BumonID, 0) FROM NDATT LEFT "
                                            "JOIN SHEDT ON SHEDT_ShainID = NDATT_ShainID WHERE ") +
                                    kT020Standalone + " AND NDATT_NenchoYMD = ? ORDER BY NDATT_ShainID",
                                {a[0]})) {
    const int64_t shain = T020Int(r[0]), kin = T020Int(r[1]), cls = T020Int(r[3]), dept = T020Int(r[4]);
    rows.For(r[2], shain, cls, dept);
    if (kin > 0) rows.Add(9, "93001", kin);
    if (kin < 0) rows.Add(9, "93002", -kin);
  }
  rows.Flush();
}

// "yyyy/mm/dd" to the stored form; empty is no bound.
std::string T020Bound(const Value& v) {
  const std::string s = T020Text(v);
  if (s.size() != 10) return "";
  return s.substr(0, 4) + "-" + s.substr(5, 2) + "-" + s.substr(8, 2);
}

void T020Taishou(ProcContext& ctx, const std::vector<Value>& a) {
  if (a.size() != 2) throw std::runtime_error("GetTaishou takes 2 arguments");
  const std::string from = T020Bound(a[0]), to = T020Bound(a[1]);
  auto inside = [&](const Value& d) {
    if (d.kind != Value::Text || d.s.size() < 10) return false;
    const std::string day = d.s.substr(0, 10);
    return (from.empty() || day >= from) && (to.empty() || day <= to);
  };
  std::vector<std::pair<std::string, Row>> out;  // by date, then in the order found
  for (const Row& r : ctx.Query("SELECT DISTINCT PHEDT_PayYM, PHEDT_GroupID FROM PHEDT ORDER BY PHEDT_GroupID, "
                                "PHEDT_PayYM")) {
    const Value d = T020PayDate(ctx, T020Int(r[0]), T020Int(r[1]));
    if (!inside(d)) continue;
    std::string name;
    for (const Row& g : ctx.Query("SELECT PCNTT_GroupName FROM PCNTT WHERE PCNTT_GroupId = ?", {r[1]})) name = T020Text(g[0]);
    out.push_back({d.s, {Value::Of(0), d, Value::Of(T020Int(r[0])), Value::Of(T020Int(r[1])), Value::OfText(name)}});
  }
  for (const Row& r : ctx.Query("SELECT DISTINCT BHEDT_ShoriYearCount FROM BHEDT ORDER BY BHEDT_ShoriYearCount")) {
    std::string name;
    const Value d = T020BonusDate(ctx, T020Int(r[0]), &name);
    if (!inside(d)) continue;
    out.push_back({d.s, {Value::Of(1), d, Value::Of(T020Int(r[0])), Value::Of(0), Value::OfText(name)}});
  }
  for (const Row& r : ctx.Query(std::string("SELECT DISTINCT NDATT_NenchoYMD FROM NDATT WHERE ") + kT020Standalone +
                                " ORDER BY NDATT_NenchoYMD")) {
    if (!inside(r[0])) continue;
    out.push_back({r[0].s, {Value::Of(2), r[0], Value::Of(0), Value::Of(0), Value::OfText("")}});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Row> rows;
  for (auto& o : out) rows.push_back(std::move(o.second));
  ctx.Return({"Kind", "PayDate", "Key1", "Key2", "Name"}, std::move(rows));
}

void T020Tekiyo(ProcContext& ctx, const std::vector<Value>& a) {
  if (a.size() != 8) throw std::runtime_error("GetTekiyo takes 8 arguments");
  const int64_t cls = T020Int(a[0]);
  if (cls < 1 || cls > 8) {
    ctx.Return({"ItemId", "Text"}, {});
    return;
  }
  const std::string e = "SSETT_Entry" + std::to_string(cls);
  ctx.Return({"ItemId", "Text"},
             ctx.Query("SELECT SSETT_ItemId, " + e + "Text FROM SSETT WHERE SSETT_ShikyuType = ? AND "
                       "SSETT_EigyoKeitai = ? AND SSETT_Gyoushu = ? AND " +
                           e + "Code1 = ? AND " + e + "Code2 = ? AND " + e + "Code3 = ? AND " + e +
                           "Code4 = ? ORDER BY SSETT_ItemId",
                       {Value::Of(T020Int(a[1])), Value::Of(T020Int(a[2])), Value::Of(T020Int(a[3])), Value::Of(T020Int(a[4])),
                        Value::Of(T020Int(a[5])), Value::Of(T020Int(a[6])), Value::Of(T020Int(a[7]))}));
}

// Inserts one settings row; the item code comes as text or as a number.
void T020InsertSsett(ProcContext& ctx, const std::vector<Value>& a) {
  if (a.size() != 46) throw std::runtime_error("InsertSSETT takes 46 arguments");
  std::vector<Value> v;
  for (int i = 0; i < 4; ++i) v.push_back(Value::Of(T020Int(a[static_cast<size_t>(i)])));
  v.push_back(Value::OfText(T020Text(a[4])));
  v.push_back(a[5]);
  v.push_back(a[5]);
  for (size_t i = 6; i < 38; ++i) v.push_back(Value::Of(T020Int(a[i])));
  for (size_t i = 38; i < 46; ++i) v.push_back(Value::OfText(T020Text(a[i])));
  std::string cols = "SSETT_ShikyuType, SSETT_ItemType, SSETT_EigyoKeitai, SSETT_Gyoushu, SSETT_ItemId, "
                     "SSETT_CreateYMD, SSETT_UpdateYMD, " +
                     T020EntryColumns();
  std::string marks;
  for (size_t i = 0; i < v.size(); ++i) marks += i ? ", ?" : "?";
  ctx.Exec("INSERT INTO SSETT (" + cols + ") VALUES (" + marks + ")", v);
}

}  // namespace

void T020RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::RegisterSqlProcedure("kwen_sp_T020_UpdateCompt", {"Folder"}, "UPDATE COMPT SET COMPT_AccorvaDataFolder = @Folder");
    wpdb::RegisterSqlProcedure("kwen_sp_T020_GetSystemSsett", {"Eigyo", "Gyoushu"},
                               T020SsettSelect("SUBSTR(SSETT_ItemId, 3) <> '000' AND COALESCE(ITEMT_SysFreeType, 1) <> 2"));
    wpdb::RegisterSqlProcedure("kwen_sp_T020_GetFreeSsett", {"Eigyo", "Gyoushu"},
                               T020SsettSelect("SUBSTR(SSETT_ItemId, 3) <> '000' AND ITEMT_SysFreeType = 2"));
    wpdb::RegisterSqlProcedure("kwen_sp_T020_GetFreeMasterSsett", {"Eigyo", "Gyoushu"},
                               T020SsettSelect("SUBSTR(SSETT_ItemId, 3) = '000'"));
    std::vector<std::string> up = {"ShikyuType", "ItemType", "Eigyo", "Gyoushu", "ItemId", "Time"};
    for (const std::string& p : T020EntryParams()) up.push_back(p);
    std::string set;
    {
      const std::vector<std::string> ps = T020EntryParams();
      const std::string cols = T020EntryColumns();
      size_t pos = 0;
      for (size_t i = 0; i < ps.size(); ++i) {
        size_t end = cols.find(", ", pos);
        const std::string col = cols.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        set += col + " = @" + ps[i] + ", ";
        pos = end == std::string::npos ? cols.size() : end + 2;
      }
    }
    wpdb::RegisterSqlProcedure("kwen_sp_T020_UpdateSSETT", up,
                               "UPDATE SSETT SET " + set +
                                   "SSETT_UpdateYMD = @Time WHERE SSETT_ShikyuType = @ShikyuType AND SSETT_ItemType = "
                                   "@ItemType AND SSETT_EigyoKeitai = @Eigyo AND SSETT_Gyoushu = @Gyoushu AND "
                                   "SSETT_ItemId = CAST(@ItemId AS TEXT)",
                               {"Time"});
    std::vector<std::string> ins = {"ShikyuType", "ItemType", "Eigyo", "Gyoushu", "ItemId", "Time"};
    for (const std::string& p : T020EntryParams()) ins.push_back(p);
    wpdb::Procedure p;
    p.name = "kwen_sp_T020_InsertSSETT";
    p.params = ins;
    p.native = T020InsertSsett;
    p.dates = {"Time"};
    wpdb::RegisterProcedure(p);
    wpdb::RegisterSqlProcedure("kwen_sp_T020_DeleteAllSSETT", {}, "DELETE FROM SSETT");
    wpdb::RegisterSqlProcedure("kwen_sp_T020_DeleteAllBSETT", {}, "DELETE FROM BSETT");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_T020_GetBumon", {},
        "SELECT BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode, BUMNT_DeptName, "
        "COALESCE(BSETT_JournalDeptCode2, 0), COALESCE(BSETT_JournalDeptName, '') FROM BUMNT LEFT JOIN BSETT ON "
        "BSETT_JournalDeptCode1 = BUMNT_DeptCode ORDER BY BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_T020_UpdateBSETT", {"Dai", "Chu", "Sho", "Time", "DeptId", "Code", "Name"},
        "UPDATE BSETT SET BSETT_DaiIchiCode = @Dai, BSETT_ChuIchiCode = @Chu, BSETT_ShoIchiCode = @Sho, "
        "BSETT_UpdateYMD = @Time, BSETT_JournalDeptCode2 = @Code, BSETT_JournalDeptName = @Name WHERE "
        "BSETT_JournalDeptCode1 = @DeptId",
        {"Time"});
    wpdb::RegisterSqlProcedure("kwen_sp_T020_SSETTCount", {}, "SELECT COUNT(*) FROM SSETT");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_T020_SupplyBSETT", {},
        "INSERT INTO BSETT (BSETT_DaiIchiCode, BSETT_ChuIchiCode, BSETT_ShoIchiCode, BSETT_CreateYMD, BSETT_UpdateYMD, "
        "BSETT_JournalDeptCode1, BSETT_JournalDeptCode2, BSETT_JournalDeptName) SELECT BUMNT_DaiIchiCode, "
        "BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, BUMNT_DeptCode, 0, '' FROM BUMNT "
        "WHERE NOT EXISTS (SELECT 1 FROM BSETT WHERE BSETT_JournalDeptCode1 = BUMNT_DeptCode)");
    wpdb::RegisterNativeProcedure("kwen_sp_T020_GetSiwakePay1Ex", {"PayYM", "GroupID"},
                                  [](ProcContext& c, const std::vector<Value>& a) { T020SiwakePay(c, a, false); });
    wpdb::RegisterNativeProcedure("kwen_sp_T020_GetSiwakePay2Ex", {"PayYM", "GroupID"},
                                  [](ProcContext& c, const std::vector<Value>& a) { T020SiwakePay(c, a, true); });
    wpdb::RegisterNativeProcedure("kwen_sp_T020_GetSiwakeBouns1", {"Key"},
                                  [](ProcContext& c, const std::vector<Value>& a) { T020SiwakeBonus(c, a, false); });
    wpdb::RegisterNativeProcedure("kwen_sp_T020_GetSiwakeBouns2", {"Key"},
                                  [](ProcContext& c, const std::vector<Value>& a) { T020SiwakeBonus(c, a, true); });
    for (const char* n : {"kwen_sp_T020_GetSiwakeAjust1", "kwen_sp_T020_GetSiwakeAjust2"}) {
      wpdb::Procedure q;
      q.name = n;
      q.params = {"Date"};
      const bool text = n[std::strlen(n) - 1] == '2';
      q.native = [text](ProcContext& c, const std::vector<Value>& a) { T020SiwakeAjust(c, a, text); };
      q.dates = {"Date"};
      wpdb::RegisterProcedure(q);
    }
    wpdb::RegisterNativeProcedure("kwen_sp_T020_GetTaishou", {"From", "To"}, T020Taishou);
    wpdb::RegisterNativeProcedure(
        "kwen_sp_T020_GetTekiyo", {"ShainType", "Shikyu", "Eigyo", "Gyoushu", "Kari", "KariHojo", "Kashi", "KashiHojo"},
        T020Tekiyo);
    wpdb::RegisterSqlProcedure(
        "kwen_sp_T020_GetNotExistFreeSSETT", {"Eigyo", "Gyoushu"},
        "SELECT ITEMT_ItemID FROM ITEMT WHERE ITEMT_SysFreeType = 2 AND SUBSTR(ITEMT_ItemID, 3) <> '000' AND NOT EXISTS "
        "(SELECT 1 FROM SSETT WHERE SSETT_ItemId = ITEMT_ItemID AND SSETT_EigyoKeitai = @Eigyo AND SSETT_Gyoushu = "
        "@Gyoushu) ORDER BY ITEMT_ItemID");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_T020_GetNotExistFreeITEMT", {},
        "SELECT DISTINCT SSETT_ItemId FROM SSETT WHERE LENGTH(SSETT_ItemId) = 5 AND SUBSTR(SSETT_ItemId, 1, 1) IN "
        "('1', '2') AND SUBSTR(SSETT_ItemId, 2, 1) IN ('2', '3') AND SUBSTR(SSETT_ItemId, 3) >= '201' AND NOT EXISTS "
        "(SELECT 1 FROM ITEMT WHERE ITEMT_ItemID = SSETT_ItemId) ORDER BY SSETT_ItemId");
    wpdb::RegisterSqlProcedure("kwen_sp_T020_GetAllBSETT", {},
                               "SELECT BSETT_DaiIchiCode, BSETT_ChuIchiCode, BSETT_ShoIchiCode, BSETT_CreateYMD, "
                               "BSETT_UpdateYMD, BSETT_JournalDeptCode1, BSETT_JournalDeptCode2, BSETT_JournalDeptName "
                               "FROM BSETT ORDER BY BSETT_JournalDeptCode1");
    wpdb::RegisterSqlProcedure(
        "kwen_sp_T020_InsertBSETT", {"Dai", "Chu", "Sho", "Created", "Time", "DeptId", "Code", "Name"},
        "INSERT INTO BSETT (BSETT_DaiIchiCode, BSETT_ChuIchiCode, BSETT_ShoIchiCode, BSETT_CreateYMD, BSETT_UpdateYMD, "
        "BSETT_JournalDeptCode1, BSETT_JournalDeptCode2, BSETT_JournalDeptName) VALUES (@Dai, @Chu, @Sho, @Created, "
        "@Time, @DeptId, @Code, @Name)",
        {"Created", "Time"});
  });
}
