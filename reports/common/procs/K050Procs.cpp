// The procedures of the annual wage ledger (K050); every argument is a
// bound parameter. Decisions they fix:
// - Employees: SHEDT rows of the pay group (0 all) whose department lies
//   under the given large, middle and small codes of BUMNT (0 = any), with
//   a pay header in [from, to] or a bonus header of the range (selections
//   0-2: the keys first-last; 3 and 4: the rounds paid within the period's
//   days). Selection 1 has no retirement date, 2 has one; 3 was employed
//   on some day of the period (hired on or before its last day, not
//   retired before its first); 4 retired within it. Code order. The
//   columns no consumer reads (5, 7-9, 11-18) carry 0 and empty texts.
// - Counts: the listed employees' pay headers per month, in month order,
//   and bonus headers per payment in payment order (year, then round).
// - Headers: one row per month (payment) of the employee, the fixed
//   columns from the shared item map; the health column is the premium
//   less the child-support levy and the levy is the last column, so the
//   ledger adds the two back into 13001. The column of the other payments
//   total and of its bonus twin are never read but carried.
// - Item rows: PKINT/BKINT (kinds 4-6), PSKJT/BSKJT type 2 payments and 3
//   deductions, summed per (item, kind) over the range with the name of
//   the latest row, in code order; or each period's rows of the range in
//   one read (period, then code order). An employee's headers and item
//   rows name each period of the range too, so the key (period, employee)
//   answers with a seek a period on either engine.
// - Layouts: the SMDGT row of report code 4 and kind 1 or 2, Text1-90;
//   its create date is the first date.
// - KaisyaInfo: the COMPT row, its name fifth; the columns the ledger
//   does not print carry the company's office number, address, owner and
//   telephone as the other screens' company rows do.
// - SyouyoSiharaiData: BCLDT's BonusDate1-5 of exactly that year.
// - KabusokuData: the NDATT row of the employee and adjustment year; its
//   amount is the shortage or excess of the twelve monthly blocks added
//   (KabusokuTaxKin1-12). No row, no amount.
#include "K050Procs.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/procs/SyukeiProcs.h"
#include "PayItemMap.h"
#include "db/procs.h"

namespace {

using wpdb::ProcContext;
using wpdb::Value;

void K050Args(const std::vector<Value>& a, size_t n, const char* proc) {
  if (a.size() < n) throw std::runtime_error(std::string(proc) + ": too few arguments");
  for (size_t i = 0; i < n; ++i)
    if (a[i].kind != Value::Int)
      throw std::runtime_error(std::string(proc) + ": argument " + std::to_string(i + 1) + " is not a number");
}

// "YYYY-MM-01 00:00:00" of yyyymm plus `add` months.
Value K050MonthStart(int64_t ym, int add) {
  int64_t y = ym / 100, m = ym % 100 - 1 + add;
  y += m >= 0 ? m / 12 : (m - 11) / 12;
  m = ((m % 12) + 12) % 12 + 1;
  char t[24];
  std::snprintf(t, sizeof t, "%04d-%02d-01 00:00:00", static_cast<int>(y), static_cast<int>(m));
  return Value::OfText(t);
}

// The pay date of a bonus header (alias B) from its calendar row.
std::string K050BonusDate(const char* b) {
  std::string s = std::string("(SELECT CASE ") + b + ".BHEDT_ShoriYearCount % 100";
  for (int r = 1; r <= 5; ++r)
    s += " WHEN " + std::to_string(r) + " THEN C.BCLDT_BonusDate" + std::to_string(r);
  return s + " END FROM BCLDT C WHERE C.BCLDT_ShoriYear = " + b + ".BHEDT_ShoriYearCount / 100)";
}

// Which employees a call lists: the filter on SHEDT (alias S) and its
// parameters.
struct K050Who {
  int64_t group = 0, dai = 0, chu = 0, sho = 0, from = 0, to = 0;
  int64_t first = 0, last = 0;  // bonus keys (selections 0-2)
  int64_t sel = 0;
  bool pay = true, bonus = true;
};

std::string K050Filter(const K050Who& w, std::vector<Value>* p) {
  std::string f = " WHERE 1 = 1";
  if (w.group) f += " AND S.SHEDT_GroupID = ?", p->push_back(Value::Of(w.group));
  if (w.dai || w.chu || w.sho) {
    f += " AND S.SHEDT_BumonID IN (SELECT D.BUMNT_DeptCode FROM BUMNT D WHERE 1 = 1";
    const std::pair<const char*, int64_t> lv[] = {{"DaiIchiCode", w.dai}, {"ChuIchiCode", w.chu}, {"ShoIchiCode", w.sho}};
    for (const auto& [col, v] : lv)
      if (v) f += std::string(" AND D.BUMNT_") + col + " = ?", p->push_back(Value::Of(v));
    f += ")";
  }
  const Value start = K050MonthStart(w.from, 0), after = K050MonthStart(w.to, 1);
  std::vector<std::string> has;
  if (w.pay) {
    has.push_back("SELECT H.PHEDT_ShainID FROM PHEDT H WHERE H.PHEDT_PayYM >= ? AND H.PHEDT_PayYM <= ?");
    p->push_back(Value::Of(w.from));
    p->push_back(Value::Of(w.to));
  }
  if (w.bonus) {
    if (w.sel <= 2) {
      has.push_back("SELECT B.BHEDT_ShainID FROM BHEDT B WHERE B.BHEDT_ShoriYearCount >= ? AND B.BHEDT_ShoriYearCount <= ?");
      p->push_back(Value::Of(w.first));
      p->push_back(Value::Of(w.last));
    } else {
      const std::string d = K050BonusDate("B");
      has.push_back("SELECT B.BHEDT_ShainID FROM BHEDT B WHERE " + d + " >= ? AND " + d + " < ?");
      p->push_back(start);
      p->push_back(after);
    }
  }
  if (!has.empty()) {
    f += " AND S.SHEDT_ShainID IN (" + has[0];
    for (size_t i = 1; i < has.size(); ++i) f += " UNION " + has[i];
    f += ")";
  }
  switch (w.sel) {
    case 1: f += " AND S.SHEDT_TaishokuYMD IS NULL"; break;
    case 2: f += " AND S.SHEDT_TaishokuYMD IS NOT NULL"; break;
    case 3:
      f += " AND (S.SHEDT_NyushaYMD IS NULL OR S.SHEDT_NyushaYMD < ?) AND (S.SHEDT_TaishokuYMD IS NULL OR "
           "S.SHEDT_TaishokuYMD >= ?)";
      p->push_back(after);
      p->push_back(start);
      break;
    case 4:
      f += " AND S.SHEDT_TaishokuYMD >= ? AND S.SHEDT_TaishokuYMD < ?";
      p->push_back(start);
      p->push_back(after);
      break;
    default: break;
  }
  return f;
}

void K050Shain(ProcContext& ctx, const K050Who& w) {
  std::vector<Value> p;
  const std::string f = K050Filter(w, &p);
  ctx.Return({"BumonID", "ShainID", "NyushaYMD", "TaishokuYMD", "C5", "Sex", "C7", "C8", "C9", "Name", "C11", "C12",
              "C13", "C14", "C15", "C16", "C17", "C18"},
             ctx.Query("SELECT COALESCE(S.SHEDT_BumonID, 0), S.SHEDT_ShainID, S.SHEDT_NyushaYMD, S.SHEDT_TaishokuYMD, 0, "
                       "COALESCE(S.SHEDT_Sex, 0), '', '', 0, S.SHEDT_Name, '', '', '', '', '', '', '', '' FROM SHEDT S" +
                           f + " ORDER BY S.SHEDT_ShainID",
                       p));
}

// Pay headers per month or bonus headers per payment of the listed employees.
void K050Count(ProcContext& ctx, const K050Who& w, bool bonus) {
  std::vector<Value> p;
  std::string sql = bonus ? "SELECT H.BHEDT_ShoriYearCount, COUNT(*) FROM BHEDT H WHERE H.BHEDT_ShoriYearCount >= ? AND "
                            "H.BHEDT_ShoriYearCount <= ?"
                          : "SELECT H.PHEDT_PayYM, COUNT(*) FROM PHEDT H WHERE H.PHEDT_PayYM >= ? AND H.PHEDT_PayYM <= ?";
  if (bonus) p = {Value::Of(w.first), Value::Of(w.last)};
  else p = {Value::Of(w.from), Value::Of(w.to)};
  const std::string t = bonus ? "BHEDT" : "PHEDT", key = bonus ? "H.BHEDT_ShoriYearCount" : "H.PHEDT_PayYM";
  sql += " AND H." + t + "_ShainID IN (SELECT S.SHEDT_ShainID FROM SHEDT S" + K050Filter(w, &p) + ")";
  sql += " GROUP BY " + key + " ORDER BY " + key;
  ctx.Return({"Key", "Count"}, ctx.Query(sql, p));
}

std::string K050Col(const std::string& col) { return "COALESCE(H." + col + ", 0)"; }

const char* K050ColumnOf(const dacr::HeaderItem* items, size_t n, const char* code) {
  for (size_t i = 0; i < n; ++i)
    if (std::string(items[i].code) == code) return items[i].column;
  throw std::logic_error(std::string("no header column for item ") + code);
}

// An employee's periods from..to as a condition the key's first column
// answers with one seek a period (months yyyymm, payments yyyy x 100 +
// round): the range itself, and the periods in it as a list; its
// arguments are appended to `args`.
std::string K050PeriodTerm(const std::string& col, const Value& from, const Value& to, bool bonus,
                           std::vector<Value>* args) {
  args->push_back(from);
  args->push_back(to);
  std::string t = col + " >= ? AND " + col + " <= ?";
  std::vector<int64_t> list;
  for (int64_t y = from.i / 100; y <= to.i / 100 && list.size() <= 240; ++y)
    for (int k = 1; k <= (bonus ? 99 : 12); ++k)
      if (y * 100 + k >= from.i && y * 100 + k <= to.i) list.push_back(y * 100 + k);
  if (list.empty() || list.size() > 240) return t;
  t += " AND " + col + " IN (";
  for (size_t i = 0; i < list.size(); ++i) t += i ? ", ?" : "?", args->push_back(Value::Of(list[i]));
  return t + ")";
}

// One header row per month (bonus: per payment) of an employee in the
// ledger's column order: the key (period, employee) holds one a month, so
// the rows are read as they are stored, without a grouping of their own.
void K050Header(ProcContext& ctx, bool bonus, const std::vector<Value>& a) {
  K050Args(a, 3, bonus ? "kwen_sp_K050_ReadBhedInfo" : "kwen_sp_K050_ReadPhedInfo");
  const std::string t = bonus ? "BHEDT" : "PHEDT", h = t + "_", per = h + (bonus ? "ShoriYearCount" : "PayYM");
  std::vector<std::string> c;
  auto sum = [&](const std::string& col) { c.push_back(K050Col(h + col)); };
  const std::string health = "COALESCE(H." + h + "KenpoKinShain, 0) - COALESCE(H." + h + "KodomoShienKinShain, 0)";
  auto totals = [&] {
    for (const char* n : {"ShikyuKinTaxationTotal", "ShikyuKinTaxFreeTotal", "ShikyuKinTotal"}) sum(n);
  };
  auto summary = [&] {
    for (const char* n : {"PrevHasuKin", "CurrentHasuKin", "NenchoGaku", "SonotaKinTotal", "KojogoShikyuKin",
                          "JitsuShikyuKin", "FurikomiTotalKin", "PayGenkinKin", "GenbutsuTotal"})
      sum(n);
  };
  if (!bonus) {
    // 11001-11008, then 11011, 11010, 11009, then the times 11012-11020.
    const char* const kin[] = {"11001", "11002", "11003", "11004", "11005", "11006", "11007",
                               "11008", "11011", "11010", "11009", "11012", "11013", "11014",
                               "11015", "11016", "11017", "11018", "11019", "11020"};
    for (const char* code : kin) sum(K050ColumnOf(dacr::kPhedKintai, 20, code));
    for (const dacr::HeaderItem& i : dacr::kPhedShikyu) sum(i.column);  // 12001-12003, 12006-12020
    totals();
    c.push_back(health);
    for (const char* n : {"KaigoKinShain", "KoseiKinShain", "KikinKinShain", "KoyoKinShain", "ShakaihokenTotalShain",
                          "TaxTaishou", "IncomeTaxJisitu", "ResidentTax", "KojoTotalKin"})
      sum(n);
    summary();
  } else {
    sum(K050ColumnOf(dacr::kBhedItems, 7, "22001"));
    totals();
    c.push_back(health);
    for (const char* code : {"23002", "23003", "23004", "23005"}) sum(K050ColumnOf(dacr::kBhedItems, 7, code));
    sum("ShakaihokenTotalShain");
    sum("TaxTaishou");
    sum(K050ColumnOf(dacr::kBhedItems, 7, "23006"));
    sum("KojoTotalKin");
    summary();
  }
  std::string sql = "SELECT H." + h + "ShainID";
  std::vector<std::string> names = {"ShainID"};
  for (const std::string& col : c) sql += ", " + col, names.push_back("C" + std::to_string(names.size() + 1));
  sql += ", H." + per + ", " + K050Col(h + "KodomoShienKinShain");
  names.push_back("Period");
  names.push_back("Levy");
  std::vector<Value> args{a[0]};
  sql += " FROM " + t + " H WHERE H." + h + "ShainID = ? AND " + K050PeriodTerm("H." + per, a[1], a[2], bonus, &args) +
         " ORDER BY H." + per;
  ctx.Return(names, ctx.Query(sql, args));
}

// An employee's item rows of one kind over a range, summed per (item,
// kind), named by the latest row: attendance (type 0), payments (2),
// deductions (3).
void K050Items(ProcContext& ctx, bool bonus, int type, const std::string& proc, const std::vector<Value>& a) {
  K050Args(a, 3, proc.c_str());
  const bool kin = type == 0;
  const std::string tb = bonus ? (kin ? "BKINT" : "BSKJT") : (kin ? "PKINT" : "PSKJT"), c = tb + "_";
  const std::string per = c + (bonus ? "ShoriYearCount" : "PayYM");
  const std::string code = c + (kin ? "KintaiId" : "ItemId"), value = c + (kin ? "TimeCount" : "Amount");
  // The period and the employee lead the key: one seek a period. The kind
  // and type terms stay off their own index, which would be chosen and
  // walked through every employee's rows.
  std::vector<Value> args{a[0], a[0], a[0]};
  const std::string where = "P." + c + "ShainId = ? AND " + K050PeriodTerm("P." + per, a[1], a[2], bonus, &args) +
                            " AND " +
                            (kin ? "P." + c + "ItemKind + 0 IN (4, 5, 6)" : "P." + c + "ItemType + 0 = " + std::to_string(type));
  const std::string g = "SELECT P." + code + " AS Code, P." + c + "ItemKind AS Kind, COALESCE(SUM(P." + value +
                        "), 0) AS Total, MAX(P." + per + ") AS LastPeriod FROM " + tb + " P WHERE " + where +
                        " GROUP BY P." + code + ", P." + c + "ItemKind";
  const std::string name = "(SELECT MAX(N." + c + "ItemName) FROM " + tb + " N WHERE N." + c + "ShainId = ? AND N." +
                           per + " = G.LastPeriod AND N." + code + " = G.Code" +
                           (kin ? std::string() : " AND N." + c + "ItemType = " + std::to_string(type)) + ")";
  const std::string cols = kin ? "?, G.Code, G.Kind, " + name + ", G.Total" : "?, G.Code, " + name + ", G.Kind, G.Total";
  ctx.Return(kin ? std::vector<std::string>{"ShainId", "Code", "Kind", "Name", "Total"}
                 : std::vector<std::string>{"ShainId", "Code", "Name", "Kind", "Total"},
             ctx.Query("SELECT " + cols + " FROM (" + g + ") G ORDER BY G.Code, G.Kind", args));
}

// An employee's item rows of every period of a range, in period and code
// order, each stored row as it is: the key (period, employee, code) makes
// it the month's sum of its code that the range reads give. Attendance
// kinds 4-6, or payments and deductions (types 2 and 3) with their type.
void K050RangeItems(ProcContext& ctx, bool bonus, bool kin, const std::string& proc, const std::vector<Value>& a) {
  K050Args(a, 3, proc.c_str());
  const std::string tb = bonus ? (kin ? "BKINT" : "BSKJT") : (kin ? "PKINT" : "PSKJT"), c = "P." + tb + "_";
  const std::string per = c + (bonus ? "ShoriYearCount" : "PayYM");
  const std::string code = c + (kin ? "KintaiId" : "ItemId"), value = c + (kin ? "TimeCount" : "Amount");
  std::vector<Value> args{a[0]};
  // As in the range reads: the kind and type terms kept off their index.
  const std::string where = c + "ShainId = ? AND " + K050PeriodTerm(per, a[1], a[2], bonus, &args) + " AND " +
                            (kin ? c + "ItemKind + 0 IN (4, 5, 6)" : c + "ItemType + 0 IN (2, 3)");
  const std::string cols = per + (kin ? "" : ", " + c + "ItemType") + ", " + code + ", " + c + "ItemKind, COALESCE(" +
                           value + ", 0)";
  ctx.Return(kin ? std::vector<std::string>{"Period", "Code", "Kind", "Total"}
                 : std::vector<std::string>{"Period", "Type", "Code", "Kind", "Total"},
             ctx.Query("SELECT " + cols + " FROM " + tb + " P WHERE " + where + " ORDER BY " + per + ", " + code, args));
}

void K050Register() {
  const std::string k = "kwen_sp_K050_";
  auto name = [&](const char* n) { return k + n; };
  // Employees and counts.
  wpdb::RegisterNativeProcedure(name("SyainNomiData3").c_str(), {"G", "D", "C", "S", "F", "T", "B1", "B2", "K"},
                                [](ProcContext& ctx, const std::vector<Value>& a) {
                                  K050Args(a, 9, "kwen_sp_K050_SyainNomiData3");
                                  K050Who w{a[0].i, a[1].i, a[2].i, a[3].i, a[4].i, a[5].i, a[6].i, a[7].i, a[8].i};
                                  K050Shain(ctx, w);
                                });
  const std::pair<const char*, int64_t> term[] = {{"InServiceTerm", 3}, {"RetirementTerm", 4}};
  for (const auto& [t, sel] : term) {
    const std::string list = name((std::string(t) + "SyainData").c_str());
    const std::string pay = name((std::string(t) + "SyainDataCnt").c_str());
    const std::string bon = name((std::string(t) + "SyoyoDataCnt").c_str());
    const int64_t s = sel;
    wpdb::RegisterNativeProcedure(list.c_str(), {"G", "D", "C", "S", "F", "T"},
                                  [s, list](ProcContext& ctx, const std::vector<Value>& a) {
                                    K050Args(a, 6, list.c_str());
                                    K050Who w{a[0].i, a[1].i, a[2].i, a[3].i, a[4].i, a[5].i, 0, 0, s};
                                    K050Shain(ctx, w);
                                  });
    wpdb::RegisterNativeProcedure(pay.c_str(), {"G", "D", "C", "S", "F", "T"},
                                  [s, pay](ProcContext& ctx, const std::vector<Value>& a) {
                                    K050Args(a, 6, pay.c_str());
                                    K050Who w{a[0].i, a[1].i, a[2].i, a[3].i, a[4].i, a[5].i, 0, 0, s};
                                    K050Count(ctx, w, false);
                                  });
    wpdb::RegisterNativeProcedure(bon.c_str(), {"D", "C", "S", "B1", "B2", "F", "T"},
                                  [s, bon](ProcContext& ctx, const std::vector<Value>& a) {
                                    K050Args(a, 7, bon.c_str());
                                    K050Who w{0, a[0].i, a[1].i, a[2].i, a[5].i, a[6].i, a[3].i, a[4].i, s};
                                    K050Count(ctx, w, true);
                                  });
  }
  wpdb::RegisterNativeProcedure(name("KyuyoCnt3").c_str(), {"G", "D", "C", "S", "F", "T", "K"},
                                [](ProcContext& ctx, const std::vector<Value>& a) {
                                  K050Args(a, 7, "kwen_sp_K050_KyuyoCnt3");
                                  K050Who w{a[0].i, a[1].i, a[2].i, a[3].i, a[4].i, a[5].i, 0, 0, a[6].i};
                                  w.bonus = false;
                                  K050Count(ctx, w, false);
                                });
  wpdb::RegisterNativeProcedure(name("SyoyoCnt3").c_str(), {"D", "C", "S", "B1", "B2", "K"},
                                [](ProcContext& ctx, const std::vector<Value>& a) {
                                  K050Args(a, 6, "kwen_sp_K050_SyoyoCnt3");
                                  K050Who w{0, a[0].i, a[1].i, a[2].i, 0, 0, a[3].i, a[4].i, a[5].i};
                                  w.pay = false;
                                  K050Count(ctx, w, true);
                                });
  // Headers and item rows of one employee.
  for (bool bonus : {false, true}) {
    const char* p = bonus ? "B" : "P";
    wpdb::RegisterNativeProcedure(name((std::string("Read") + p + "hedInfo").c_str()).c_str(), {"E", "F", "T"},
                                  [bonus](ProcContext& ctx, const std::vector<Value>& a) { K050Header(ctx, bonus, a); });
    for (bool kin : {true, false}) {
      const std::string proc = name((std::string("Read") + p + (kin ? "kin" : "skj") + "Range").c_str());
      wpdb::RegisterNativeProcedure(proc.c_str(), {"E", "F", "T"},
                                    [bonus, kin, proc](ProcContext& ctx, const std::vector<Value>& a) {
                                      K050RangeItems(ctx, bonus, kin, proc, a);
                                    });
    }
    const std::pair<const char*, int> items[] = {{"kin", 0}, {"sku", 2}, {"koj", 3}};
    for (const auto& [n, type] : items) {
      const std::string proc = name((std::string("Read") + p + n + "Info").c_str());
      const int ty = type;
      wpdb::RegisterNativeProcedure(proc.c_str(), {"E", "F", "T"},
                                    [bonus, ty, proc](ProcContext& ctx, const std::vector<Value>& a) {
                                      K050Items(ctx, bonus, ty, proc, a);
                                    });
    }
  }
  // The pay codes of the period (every pay group's).
  wpdb::RegisterSqlProcedure(name("ReadPkinPeriodCodes").c_str(), {"F", "T"},
                             SyukeiPeriodCodes("PKINT", "KintaiId", "PayYM", false, false));
  wpdb::RegisterSqlProcedure(name("ReadPskjPeriodCodes").c_str(), {"F", "T"},
                             SyukeiPeriodCodes("PSKJT", "ItemId", "PayYM", true, false));
  wpdb::RegisterSqlProcedure(name("KaisyaInfo").c_str(), {},
                             "SELECT 0, COMPT_KoyoCompanyNo1, COMPT_KoyoCompanyNo2, COMPT_KoyoCompanyNo3, "
                             "COMPT_CompanyName, COMPT_CompanyZipCode, COMPT_CompanyAddress1, COMPT_CompanyAddress2, "
                             "COMPT_JigyonushiName, COMPT_CompanyTel FROM COMPT");
  // The item master's entry of a code, with its category.
  wpdb::RegisterSqlProcedure(name("GetItemItem").c_str(), {"C"},
                             "SELECT ITEMT_ItemID, ITEMT_ItemName, COALESCE(ITEMT_ItemKind, 0) FROM ITEMT WHERE "
                             "ITEMT_ItemID = @C");
  std::string kabusoku = "SELECT NDATT_ShainID, NDATT_NenchoYY, 0";
  for (int m = 1; m <= 12; ++m) kabusoku += " + COALESCE(NDATT_KabusokuTaxKin" + std::to_string(m) + ", 0)";
  wpdb::RegisterSqlProcedure(name("KabusokuData").c_str(), {"E", "Y"},
                             kabusoku + " FROM NDATT WHERE NDATT_ShainID = @E AND NDATT_NenchoYY = @Y");
  // Layouts: report code 4, kinds 1 and 2.
  std::string layout = "SELECT SMDGT_CreateYMD, SMDGT_UpdateYMD";
  for (int i = 1; i <= 90; ++i) layout += ", SMDGT_Text" + std::to_string(i);
  wpdb::RegisterSqlProcedure(name("ReadSyukeiLayout").c_str(), {"N"},
                             layout + " FROM SMDGT WHERE SMDGT_CyohhyoCode = 4 AND SMDGT_PayBonusType = @N");
  std::vector<std::string> texts = {"N"};
  for (int i = 0; i < 91; ++i) texts.push_back("T" + std::to_string(i));
  wpdb::RegisterNativeProcedure(name("UpdateSyukeiLayout").c_str(), texts,
                                [](ProcContext& ctx, const std::vector<Value>& a) {
                                  const char* proc = "kwen_sp_K050_UpdateSyukeiLayout";
                                  K050Args(a, 1, proc);
                                  if (a[0].i != 1 && a[0].i != 2)
                                    throw std::runtime_error(std::string(proc) + ": layout number 1 or 2 expected");
                                  SyukeiWriteLayout(ctx, proc, 4, static_cast<int>(a[0].i),
                                                    std::vector<Value>(a.begin() + 1, a.end()), 90);
                                });
  // The bonus pay dates of one year, under each screen's name.
  for (const char* id : {"K050", "K060", "K010"})
    wpdb::RegisterSqlProcedure((std::string("kwen_sp_") + id + "_SyouyoSiharaiData").c_str(), {"Y"},
                               "SELECT BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2, BCLDT_BonusDate3, "
                               "BCLDT_BonusDate4, BCLDT_BonusDate5 FROM BCLDT WHERE BCLDT_ShoriYear = @Y");
}

}  // namespace

void K050RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    SyukeiRegisterProcedures();
    K050Register();
  });
}
