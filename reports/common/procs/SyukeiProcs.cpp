// The procedures of the salary (K020) and bonus (K030) tallies; every
// argument is a bound parameter. Decisions they fix:
// - Departments: BUMNT (large, middle, small number, DeptCode, DeptName),
//   the chosen one and those below it, by (large, middle, small). DeptName
//   (20 bytes) fits K020's 21-byte name.
// - Employees: SHEDT rows with a header row in the period (PHEDT PayYM,
//   BHEDT ShoriYearCount in [from, to]), of the pay group when one is given.
//   Employee kind 1 is in service: no retirement date, or one after the
//   period (after the end of its last month; K030 after the last round's
//   pay date); 2 the rest; 0 all. Code order. Headers and item rows use the
//   same kind filter, so every employee listed has a header.
// - Header: sums over the period in the tally's column order, the fixed
//   items' columns from the shared item map. The child-support levy sits
//   inside the stored health premium, so the health column is the premium
//   less the levy and the levy is a column of its own (the deduction item
//   adds the two back, counting the levy once).
// - Item rows: PKINT (kind ItemKind 4-6, value TimeCount); PSKJT and BSKJT
//   ItemType 2 payments, 3 deductions, kind ItemKind; summed per (employee,
//   item, kind) with the name of the latest row, by employee and item.
//   Row names: codes of the kind with rows in the period, in code order.
//   SelectGroup: rows of that pay group; now-item: the code's latest name.
// - Group items: GITMT (ItemId, GroupItemFlag) in ItemOrder; K020 NoSelect
//   0: items of any group, 1: items flagged 1 in any; K030: each item with
//   its highest flag.
// - Year-end: NDATT rows whose NenchoHaneiPayYM (K030 NenchoHaneiBonusYC)
//   lies in the period, by employee and year; withheld = PayIncomeTaxTotal
//   + BonusIncomeTax + ZenshokuIncomeTaxTotal, annual = NenchoYearTaxKin.
//   The first four arguments of the call are the caller's fixed 1s and 2.
// - Layout: one SMDGT row per tally (CyohhyoCode 8020 / 8030, PayBonusType
//   1 / 2), the two lists in Text1-11 and Text12-22.
// - Rounds: BCLDT years up to the given one, ascending.
#include "SyukeiProcs.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "PayItemMap.h"
#include "db/procs.h"

namespace {

using wpdb::ProcContext;
using wpdb::Value;

struct SyukeiTables {
  const char* hed;    // header table
  const char* kin;    // attendance rows
  const char* skj;    // payment and deduction rows
  const char* period;  // period column (without prefix)
  bool bonus;
};
const SyukeiTables kSyukeiPay = {"PHEDT", "PKINT", "PSKJT", "PayYM", false};
const SyukeiTables kSyukeiBonus = {"BHEDT", "BKINT", "BSKJT", "ShoriYearCount", true};

void SyukeiArgs(const std::vector<Value>& a, size_t n, const char* proc) {
  if (a.size() < n) throw std::runtime_error(std::string(proc) + ": too few arguments");
  for (size_t i = 0; i < n; ++i)
    if (a[i].kind != Value::Int) throw std::runtime_error(std::string(proc) + ": argument " + std::to_string(i + 1) +
                                                          " is not a number");
}

// The employee-kind filter on SHEDT (alias S) for the period ending at
// `to`; its parameter goes into `p`.
std::string SyukeiKindFilter(ProcContext& ctx, const SyukeiTables& t, int64_t kind, int64_t to,
                             std::vector<Value>* p) {
  if (kind != 1 && kind != 2) return "";
  Value bound;
  bool after = true;  // in service: retired after `bound`; else on or from it
  if (!t.bonus) {
    // Retired on or after the first day of the month after the period.
    int64_t y = to / 100, m = to % 100 + 1;
    if (m > 12) m = 1, ++y;
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-01 00:00:00", static_cast<int>(y), static_cast<int>(m));
    bound = Value::OfText(text);
    after = false;
  } else {
    const int64_t round = to % 100;
    if (round >= 1 && round <= 5) {
      std::vector<wpdb::Row> r = ctx.Query("SELECT BCLDT_BonusDate" + std::to_string(round) +
                                               " FROM BCLDT WHERE BCLDT_ShoriYear = ?",
                                           {Value::Of(to / 100)});
      if (!r.empty() && !r[0].empty()) bound = r[0][0];
    }
  }
  if (bound.kind == Value::Null)
    return kind == 1 ? " AND S.SHEDT_TaishokuYMD IS NULL" : " AND S.SHEDT_TaishokuYMD IS NOT NULL";
  p->push_back(bound);
  const char* in = after ? " > ?" : " >= ?";
  const char* out = after ? " <= ?" : " < ?";
  return kind == 1 ? std::string(" AND (S.SHEDT_TaishokuYMD IS NULL OR S.SHEDT_TaishokuYMD") + in + ")"
                   : std::string(" AND S.SHEDT_TaishokuYMD IS NOT NULL AND S.SHEDT_TaishokuYMD") + out;
}

// Employees with a header in the period; the headers' employees are read
// once (a subquery per employee would scan the period for each).
void SyukeiShain(ProcContext& ctx, const SyukeiTables& t, int64_t from, int64_t to, int64_t kind, const Value* group) {
  const std::string per = std::string(t.hed) + "_" + t.period;
  std::vector<Value> p = {Value::Of(from), Value::Of(to)};
  std::string sql = std::string("SELECT S.SHEDT_ShainID, COALESCE(S.SHEDT_BumonID, 0), S.SHEDT_Name, S.SHEDT_TaishokuYMD "
                                "FROM SHEDT S WHERE S.SHEDT_ShainID IN (SELECT H.") +
                    t.hed + "_ShainID FROM " + t.hed + " H WHERE H." + per + " >= ? AND H." + per + " <= ?)";
  if (group) sql += " AND S.SHEDT_GroupID = ?", p.push_back(*group);
  sql += SyukeiKindFilter(ctx, t, kind, to, &p);
  sql += " ORDER BY S.SHEDT_ShainID";
  ctx.Return({"ShainID", "BumonID", "Name", "TaishokuYMD"}, ctx.Query(sql, p));
}

std::string SyukeiSum(const std::string& col) { return "COALESCE(SUM(H." + col + "), 0)"; }

const char* SyukeiColumnOf(const dacr::HeaderItem* items, size_t n, const char* code) {
  for (size_t i = 0; i < n; ++i)
    if (std::string(items[i].code) == code) return items[i].column;
  throw std::logic_error(std::string("no header column for item ") + code);
}

// The header columns after the employee code, in the tally's order.
std::vector<std::string> SyukeiHeaderColumns(const SyukeiTables& t) {
  const std::string h = std::string(t.hed) + "_";
  std::vector<std::string> c;
  auto sum = [&](const char* col) { c.push_back(SyukeiSum(h + col)); };
  // The health premium less the levy inside it.
  const std::string health = "COALESCE(SUM(COALESCE(H." + h + "KenpoKinShain, 0) - COALESCE(H." + h +
                             "KodomoShienKinShain, 0)), 0)";
  const char* const summary[] = {"PrevHasuKin",    "CurrentHasuKin",  "NenchoGaku",       "SonotaKinTotal",
                                 "KojogoShikyuKin", "JitsuShikyuKin", "FurikomiTotalKin", "PayGenkinKin",
                                 "GenbutsuTotal"};
  if (!t.bonus) {
    // Attendance: 11001-11005, 11008, 11006, 11007, 11011, 11010, 11009, 11012-11020.
    const char* const order[] = {"11001", "11002", "11003", "11004", "11005", "11008", "11006",
                                 "11007", "11011", "11010", "11009", "11012", "11013", "11014",
                                 "11015", "11016", "11017", "11018", "11019", "11020"};
    for (const char* code : order) sum(SyukeiColumnOf(dacr::kPhedKintai, 20, code));
    for (const dacr::HeaderItem& i : dacr::kPhedShikyu) sum(i.column);
    for (const char* n : {"ShikyuKinTaxationTotal", "ShikyuKinTaxFreeTotal", "ShikyuKinTotal"}) sum(n);
    c.push_back(health);
    for (const char* n : {"KaigoKinShain", "KoseiKinShain", "KikinKinShain", "KoyoKinShain", "ShakaihokenTotalShain",
                          "TaxTaishou", "IncomeTaxJisitu", "ResidentTax", "KojoTotalKin"})
      sum(n);
  } else {
    sum(SyukeiColumnOf(dacr::kBhedItems, 7, "22001"));
    for (const char* n : {"ShikyuKinTaxationTotal", "ShikyuKinTaxFreeTotal", "ShikyuKinTotal"}) sum(n);
    c.push_back(health);
    for (const char* code : {"23002", "23003", "23004", "23005"}) sum(SyukeiColumnOf(dacr::kBhedItems, 7, code));
    sum("ShakaihokenTotalShain");
    sum("TaxTaishou");
    sum(SyukeiColumnOf(dacr::kBhedItems, 7, "23006"));
    sum("KojoTotalKin");
  }
  for (const char* n : summary) sum(n);
  sum("KodomoShienKinShain");
  return c;
}

void SyukeiHeader(ProcContext& ctx, const SyukeiTables& t, const std::vector<Value>& a) {
  SyukeiArgs(a, 3, t.bonus ? "kwen_sp_K030_ReadBhedInfo4" : "kwen_sp_K020_ReadPhedInfo");
  const std::string h = std::string(t.hed) + "_";
  std::vector<Value> p = {a[0], a[1]};
  std::string sql = "SELECT H." + h + "ShainID";
  std::vector<std::string> names = {"ShainID"};
  for (const std::string& c : SyukeiHeaderColumns(t)) sql += ", " + c, names.push_back("C" + std::to_string(names.size()));
  sql += std::string(" FROM ") + t.hed + " H JOIN SHEDT S ON S.SHEDT_ShainID = H." + h + "ShainID WHERE H." + h +
         t.period + " >= ? AND H." + h + t.period + " <= ?";
  sql += SyukeiKindFilter(ctx, t, a[2].i, a[1].i, &p);
  sql += " GROUP BY H." + h + "ShainID ORDER BY H." + h + "ShainID";
  ctx.Return(names, ctx.Query(sql, p));
}

// Item rows of one kind summed per (employee, item, kind), with the name
// of the latest row: attendance (type 0) or payments (2), deductions (3).
void SyukeiItems(ProcContext& ctx, const SyukeiTables& t, int type, const std::string& proc,
                 const std::vector<Value>& a) {
  SyukeiArgs(a, 3, proc.c_str());
  const bool kin = type == 0;
  const std::string tb = kin ? t.kin : t.skj, c = tb + "_", per = c + t.period;
  const std::string code = c + (kin ? "KintaiId" : "ItemId"), value = c + (kin ? "TimeCount" : "Amount");
  std::vector<Value> p = {a[0], a[1]};
  // The kind terms stay off the kind index (unary plus): the period's key range reads fewer rows.
  std::string where = "P." + per + " >= ? AND P." + per + " <= ? AND " +
                      (kin ? "+P." + c + "ItemKind IN (4, 5, 6)" : "+P." + c + "ItemType = " + std::to_string(type));
  where += SyukeiKindFilter(ctx, t, a[2].i, a[1].i, &p);
  const std::string g = "SELECT P." + c + "ShainId AS ShainId, P." + code + " AS Code, P." + c +
                        "ItemKind AS Kind, COALESCE(SUM(P." + value + "), 0) AS Total, MAX(P." + per +
                        ") AS LastPeriod FROM " + tb + " P JOIN SHEDT S ON S.SHEDT_ShainID = P." + c +
                        "ShainId WHERE " + where + " GROUP BY P." + c + "ShainId, P." + code + ", P." + c + "ItemKind";
  const std::string name = "N." + c + "ItemName";
  const std::string cols = kin ? "G.ShainId, G.Code, G.Kind, " + name + ", G.Total"
                               : "G.ShainId, G.Code, " + name + ", G.Kind, G.Total";
  const std::string sql = "SELECT " + cols + " FROM (" + g + ") G JOIN " + tb + " N ON N." + per +
                          " = G.LastPeriod AND N." + c + "ShainId = G.ShainId AND N." + code +
                          " = G.Code ORDER BY G.ShainId, G.Code, G.Kind";
  ctx.Return(kin ? std::vector<std::string>{"ShainId", "Code", "Kind", "Name", "Total"}
                 : std::vector<std::string>{"ShainId", "Code", "Name", "Kind", "Total"},
             ctx.Query(sql, p));
}

void SyukeiNdat(ProcContext& ctx, bool bonus, const std::vector<Value>& a) {
  SyukeiArgs(a, 6, bonus ? "kwen_sp_K030_GetNdatInfo" : "kwen_sp_K020_GetNdatInfo");
  const std::string sums =
      "COALESCE(NDATT_PayIncomeTaxTotal, 0) + COALESCE(NDATT_BonusIncomeTax, 0) + "
      "COALESCE(NDATT_ZenshokuIncomeTaxTotal, 0), COALESCE(NDATT_NenchoYearTaxKin, 0)";
  const std::string per = bonus ? "NDATT_NenchoHaneiBonusYC" : "NDATT_NenchoHaneiPayYM";
  ctx.Return(bonus ? std::vector<std::string>{"ShainID", "Withheld", "Annual"}
                   : std::vector<std::string>{"NenchoYY", "ShainID", "Withheld", "Annual"},
             ctx.Query(std::string("SELECT ") + (bonus ? "" : "NDATT_NenchoYY, ") + "NDATT_ShainID, " + sums +
                           " FROM NDATT WHERE " + per + " >= ? AND " + per +
                           " <= ? ORDER BY NDATT_ShainID, NDATT_NenchoYY",
                       {a[4], a[5]}));
}

bool SyukeiIsStamp(const Value& v) {
  if (v.kind != Value::Text) return false;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  char tail = 0;
  if (v.s.size() != 19 ||
      std::sscanf(v.s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6)
    return false;
  return y >= 1900 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h < 24 && mi < 60 && se < 60;
}

}  // namespace

// A layout row of SMDGT (report code, kind): the update time and n codes;
// a new row takes the update time as its first time stamp too.
void SyukeiWriteLayout(ProcContext& ctx, const char* proc, int code, int kind, const std::vector<Value>& a, size_t n) {
  if (a.size() != n + 1) throw std::runtime_error(std::string(proc) + ": " + std::to_string(n + 1) + " texts expected");
  if (!SyukeiIsStamp(a[0])) throw std::runtime_error(std::string(proc) + ": the update time is no date and time");
  for (size_t i = 1; i <= n; ++i)
    if (a[i].kind != Value::Text || a[i].s.size() > 8)
      throw std::runtime_error(std::string(proc) + ": item code " + std::to_string(i) + " is not a code of 8 bytes");
  std::string set = "SMDGT_UpdateYMD = ?";
  std::vector<Value> p = {a[0]};
  for (size_t i = 1; i <= n; ++i) set += ", SMDGT_Text" + std::to_string(i) + " = ?", p.push_back(a[i]);
  std::vector<Value> key = {Value::Of(code), Value::Of(kind)};
  std::vector<Value> up = p;
  up.insert(up.end(), key.begin(), key.end());
  if (ctx.Exec("UPDATE SMDGT SET " + set + " WHERE SMDGT_CyohhyoCode = ? AND SMDGT_PayBonusType = ?", up) > 0) return;
  std::string cols = "SMDGT_CyohhyoCode, SMDGT_PayBonusType, SMDGT_CreateYMD, SMDGT_UpdateYMD", marks = "?, ?, ?, ?";
  std::vector<Value> ins = {key[0], key[1], a[0], a[0]};
  for (size_t i = 1; i <= n; ++i) cols += ", SMDGT_Text" + std::to_string(i), marks += ", ?", ins.push_back(a[i]);
  ctx.Exec("INSERT INTO SMDGT (" + cols + ") VALUES (" + marks + ")", ins);
}

// The codes with a row in the period @F..@T: of types 2 and 3 (typed) or
// of any kind. The distinct (type,) kind and code are walked one seek at a
// time on the table's kind index, each kept when a row of it falls into
// the period (and pay group @G, 0 every group, when byGroup); a distinct
// read of the period's rows walked every employee's rows. The rows of no
// kind, which the walk passes, are read as they are.
std::string SyukeiPeriodCodes(const char* tb, const char* code, const char* per, bool typed, bool byGroup) {
  const std::string c = std::string(tb) + "." + tb + "_", kind = c + "ItemKind", id = c + code, from = std::string(" FROM ") + tb;
  const std::string p = c + per + " >= @F AND " + c + per + " <= @T" +
                        (byGroup ? " AND (@G = 0 OR " + c + "GroupID = @G)" : "");
  auto of = [&](const char* alias) { return typed ? " WHERE " + c + "ItemType = " + alias + ".Ty" : std::string(); };
  auto also = [&](const char* alias) { return typed ? of(alias) + " AND " : " WHERE "; };
  return "WITH RECURSIVE T(Ty) AS (" + std::string(typed ? "SELECT 2 UNION ALL SELECT 3" : "SELECT 0") +
         "), K(Ty, Ki) AS (SELECT T.Ty, (SELECT MIN(" + kind + ")" + from + of("T") + ") FROM T UNION ALL SELECT K.Ty, (SELECT MIN(" +
         kind + ")" + from + also("K") + kind + " > K.Ki) FROM K WHERE K.Ki IS NOT NULL), C(Ty, Ki, Code) AS (SELECT K.Ty, K.Ki, "
         "(SELECT MIN(" + id + ")" + from + also("K") + kind + " = K.Ki) FROM K WHERE K.Ki IS NOT NULL UNION ALL SELECT C.Ty, "
         "C.Ki, (SELECT MIN(" + id + ")" + from + also("C") + kind + " = C.Ki AND " + id + " > C.Code) FROM C WHERE C.Code IS "
         "NOT NULL) SELECT C.Code FROM C WHERE C.Code IS NOT NULL AND EXISTS (SELECT 1" + from + also("C") + kind +
         " = C.Ki AND " + id + " = C.Code AND " + p + ") UNION SELECT " + id + from + " WHERE " +
         (typed ? c + "ItemType IN (2, 3) AND " : "") + kind + " IS NULL AND " + p + " ORDER BY 1";
}

namespace {

void SyukeiRegisterBoth(const char* id, const SyukeiTables& t) {
  const std::string k = std::string("kwen_sp_") + id + "_";
  auto name = [&](const char* n) { return k + n; };
  const std::string h = std::string(t.hed) + "_", kin = std::string(t.kin) + "_", skj = std::string(t.skj) + "_";
  const std::string kper = kin + t.period, sper = skj + t.period;
  const bool bonus = t.bonus;
  // Departments.
  const std::string dept = "SELECT BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptCode, "
                           "BUMNT_DeptName FROM BUMNT";
  const std::string order = " ORDER BY BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode";
  wpdb::RegisterSqlProcedure(name("ReadBumnInfoAll").c_str(), {}, dept + order);
  wpdb::RegisterSqlProcedure(name("ReadBumnInfoDai").c_str(), {"D"}, dept + " WHERE BUMNT_DaiIchiCode = @D" + order);
  wpdb::RegisterSqlProcedure(name("ReadBumnInfoChu").c_str(), {"D", "C"},
                             dept + " WHERE BUMNT_DaiIchiCode = @D AND BUMNT_ChuIchiCode = @C" + order);
  wpdb::RegisterSqlProcedure(
      name("ReadBumnInfoSho").c_str(), {"D", "C", "S"},
      dept + " WHERE BUMNT_DaiIchiCode = @D AND BUMNT_ChuIchiCode = @C AND BUMNT_ShoIchiCode = @S" + order);
  wpdb::RegisterSqlProcedure(name("GetBumonCode").c_str(), {"B"},
                             "SELECT BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode, BUMNT_DeptName FROM BUMNT "
                             "WHERE BUMNT_DeptCode = @B" + order);
  // Employees: (from, to, group, kind) and (from, to, kind) in K020; K030
  // has the group last.
  struct Shain {
    const char* name;
    int kind, group;  // argument positions, -1 none
  };
  const Shain pay[] = {{"ReadShainInfoGroup3", 3, 2}, {"ReadShainInfoGroupAll3", 2, -1}};
  const Shain bon[] = {{"ReadShainInfo4", 2, 3}, {"ReadShainInfo3", 2, -1}};
  for (const Shain& e : bonus ? bon : pay) {
    const std::string proc = name(e.name);
    const size_t argc = e.group < 0 ? 3 : 4;
    std::vector<std::string> params = {"F", "T", "K"};
    if (argc == 4) params.insert(params.begin() + e.group, "G");
    wpdb::RegisterNativeProcedure(proc.c_str(), params,
                                  [t, e, proc, argc](ProcContext& ctx, const std::vector<Value>& a) {
                                    SyukeiArgs(a, argc, proc.c_str());
                                    SyukeiShain(ctx, t, a[0].i, a[1].i, a[size_t(e.kind)].i,
                                                e.group < 0 ? nullptr : &a[size_t(e.group)]);
                                  });
  }
  // Header sums and item rows.
  auto native = [&](const char* n, int type) {
    const std::string proc = name(n);
    wpdb::RegisterNativeProcedure(proc.c_str(), {"F", "T", "K"},
                                  [t, type, proc](ProcContext& ctx, const std::vector<Value>& a) {
                                    if (type < 0) SyukeiHeader(ctx, t, a);
                                    else SyukeiItems(ctx, t, type, proc, a);
                                  });
  };
  native(bonus ? "ReadBhedInfo4" : "ReadPhedInfo", -1);
  native(bonus ? "ReadBkinInfo3" : "ReadPkinInfo3", 0);
  native(bonus ? "ReadBskuInfo3" : "ReadPskuInfo3", 2);
  native(bonus ? "ReadBkojInfo3" : "ReadPkojInfo3", 3);
  wpdb::RegisterNativeProcedure(name("GetNdatInfo").c_str(), {"A", "B", "C", "D", "F", "T"},
                                [bonus](ProcContext& ctx, const std::vector<Value>& a) { SyukeiNdat(ctx, bonus, a); });
  // Row names of the period: the codes of a kind walked one seek at a
  // time on the table's kind index, each kept when it has a row in the period.
  const auto codes = [](const std::string& tb, const std::string& kind, const std::string& code,
                        const std::string& per) {
    const std::string c = tb + "." + code;
    return "WITH RECURSIVE C(Code) AS (SELECT MIN(" + c + ") FROM " + tb + " WHERE " + kind + " UNION ALL SELECT (SELECT MIN(" +
           c + ") FROM " + tb + " WHERE " + kind + " AND " + c + " > C.Code) FROM C WHERE C.Code IS NOT NULL) "
           "SELECT C.Code FROM C WHERE C.Code IS NOT NULL AND EXISTS (SELECT 1 FROM " + tb + " WHERE " + kind + " AND " +
           c + " = C.Code AND " + tb + "." + per + " >= @F AND " + tb + "." + per + " <= @T) ORDER BY C.Code";
  };
  const std::string kinNames = "SELECT DISTINCT " + kin + "KintaiId FROM " + t.kin + " WHERE " + kper +
                               " >= @F AND " + kper + " <= @T";
  const std::string skjNames = "SELECT DISTINCT " + skj + "ItemId FROM " + t.skj + " WHERE " + sper + " >= @F AND " +
                               sper + " <= @T";
  const char* const p = bonus ? "B" : "P";
  wpdb::RegisterSqlProcedure(name((std::string("Read") + p + "kinRowsName2").c_str()).c_str(), {"F", "T", "K"},
                             codes(t.kin, std::string(t.kin) + "." + kin + "ItemKind = @K", kin + "KintaiId", kper));
  for (int type : {2, 3})
    wpdb::RegisterSqlProcedure(
        name((std::string("Read") + p + (type == 2 ? "skuRowsName2" : "kojRowsName2")).c_str()).c_str(), {"F", "T", "K"},
        codes(t.skj, std::string(t.skj) + "." + skj + "ItemType = " + std::to_string(type) + " AND " + t.skj + "." + skj +
                         "ItemKind = @K",
              skj + "ItemId", sper));
  if (!bonus) {
    // Pay group 0 is every group, as in the employee procedures.
    wpdb::RegisterSqlProcedure(name("ReadPkinRowsNameSelectGroup").c_str(), {"F", "T", "G"},
                               SyukeiPeriodCodes(t.kin, "KintaiId", t.period, false, true));
    wpdb::RegisterSqlProcedure(name("ReadPskjRowsNameSelectGroup").c_str(), {"F", "T", "G"},
                               SyukeiPeriodCodes(t.skj, "ItemId", t.period, true, true));
    // ReadGroupItemInfo is the table layer's (the past ledgers read it too).
    // The wage ledger's too: 0 its salary codes, 1 its bonus codes.
    for (const char* id : {"kwen_sp_K020_", "kwen_sp_K050_"})
      wpdb::RegisterSqlProcedure((std::string(id) + "ReadGroupItemInfoNoSelect").c_str(), {"S"},
                                 "SELECT GITMT_ItemId FROM GITMT WHERE @S = 0 OR GITMT_GroupItemFlag = 1 GROUP BY "
                                 "GITMT_ItemId ORDER BY MIN(GITMT_ItemOrder), GITMT_ItemId");
  } else {
    wpdb::RegisterSqlProcedure(name("ReadBkinRowsNameAll").c_str(), {"F", "T"}, kinNames + " ORDER BY " + kin + "KintaiId");
    wpdb::RegisterSqlProcedure(name("ReadBskjRowsNameAll").c_str(), {"F", "T"},
                               skjNames + " AND +" + skj + "ItemType IN (2, 3) ORDER BY " + skj + "ItemId");
    wpdb::RegisterSqlProcedure(name("ReadGroupItemInfoNoSelect").c_str(), {},
                               "SELECT GITMT_ItemId, MAX(GITMT_GroupItemFlag) FROM GITMT GROUP BY GITMT_ItemId ORDER BY "
                               "MIN(GITMT_ItemOrder), GITMT_ItemId");
  }
  // Single items.
  wpdb::RegisterSqlProcedure(name("GetItemItem").c_str(), {"C"},
                             "SELECT ITEMT_ItemID, ITEMT_ItemName FROM ITEMT WHERE ITEMT_ItemID = @C");
  const std::string kinNow = "SELECT " + kin + "ItemName FROM " + t.kin + " WHERE " + kin + "KintaiId = @C ORDER BY " +
                             kper + " DESC, " + kin + "ShainId LIMIT 1";
  auto skjNow = [&](int type) {
    return "SELECT " + skj + "ItemName FROM " + t.skj + " WHERE " + skj + "ItemId = @C AND " + skj +
           "ItemType = " + std::to_string(type) + " ORDER BY " + sper + " DESC, " + skj + "ShainId LIMIT 1";
  };
  // The wage ledger names an item by the same bodies.
  for (const std::string& id : {k, std::string("kwen_sp_K050_")}) {
    wpdb::RegisterSqlProcedure((id + "Get" + p + "kinNowItem").c_str(), {"C"}, kinNow);
    wpdb::RegisterSqlProcedure((id + "Get" + p + "skuNowItem").c_str(), {"C"}, skjNow(2));
    wpdb::RegisterSqlProcedure((id + "Get" + p + "kojNowItem").c_str(), {"C"}, skjNow(3));
  }
  // Layout.
  const int code = bonus ? 8030 : 8020, kind = bonus ? 2 : 1;
  std::string layout = "SELECT SMDGT_CreateYMD, SMDGT_UpdateYMD";
  for (int i = 1; i <= 22; ++i) layout += ", SMDGT_Text" + std::to_string(i);
  wpdb::RegisterSqlProcedure(name("ReadSyukeiLayout").c_str(), {},
                             layout + " FROM SMDGT WHERE SMDGT_CyohhyoCode = " + std::to_string(code) +
                                 " AND SMDGT_PayBonusType = " + std::to_string(kind));
  std::vector<std::string> texts;
  for (int i = 0; i < 23; ++i) texts.push_back("T" + std::to_string(i));
  wpdb::RegisterNativeProcedure(name("UpdateSyukeiLayout").c_str(), texts,
                                [code, kind](ProcContext& ctx, const std::vector<Value>& a) {
                                  SyukeiWriteLayout(ctx, kind == 1 ? "kwen_sp_K020_UpdateSyukeiLayout"
                                                                   : "kwen_sp_K030_UpdateSyukeiLayout",
                                                    code, kind, a, 22);
                                });
  if (bonus)
    wpdb::RegisterSqlProcedure(name("SyouyoSiharaiData").c_str(), {"Y"},
                               "SELECT BCLDT_ShoriYear, BCLDT_BonusDate1, BCLDT_BonusDate2, BCLDT_BonusDate3, "
                               "BCLDT_BonusDate4, BCLDT_BonusDate5 FROM BCLDT WHERE BCLDT_ShoriYear <= @Y ORDER BY "
                               "BCLDT_ShoriYear");
}

void SyukeiRegister() {
  SyukeiRegisterBoth("K020", kSyukeiPay);
  SyukeiRegisterBoth("K030", kSyukeiBonus);
  // The form settings of a report's keys, by section.
  wpdb::RegisterSqlProcedure("kwen_sp_K050_ReadSmd2Info", {"A", "B"},
                             "SELECT SMD2T_Value1, SMD2T_Value2, SMD2T_Value3, SMD2T_Date1, SMD2T_Date2, SMD2T_Text1, "
                             "SMD2T_Value4 FROM SMD2T WHERE SMD2T_Value1 = @A AND SMD2T_Value2 = @B ORDER BY "
                             "SMD2T_Value3, SMD2T_Text1, SMD2T_Value4");
}

}  // namespace

void SyukeiRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, SyukeiRegister);
}
