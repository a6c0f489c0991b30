// The procedures of the income-tax payment slip (K010); every argument is
// a bound parameter. Decisions they fix:
// - KyuyoData, SyouyoData: PHEDT (BHEDT) rows of the pay groups from-to
//   and the keys from-to whose own department (the pay's BumonID) lies
//   under the large, middle and small codes of BUMNT (0 = any): key,
//   ShainID, 0, 0, ShikyuKinTaxationTotal, IncomeTaxJisitu, NenchoGaku (a
//   refund positive, a collection negative), by employee then key, so that
//   the rows of one employee come together.
// - KabusokuData: NDATT rows settled outside the pays (NenchoKind neither
//   1 nor 2) whose NenchoYMD lies in the two days given, of the pay groups
//   from-to, the employee's department (SHEDT) under the codes: year,
//   ShainID, 0, NenchoKin, 0, 0, 0, 0, by employee.
// - SikyubiData: the pay groups of PCNTT in group order: id, 0, 0, name.
// - KyuyoSiharaiData: PCLDT PayDate1-12 of (GroupId, CurrentPayYear).
//   KyuyoSiharaiKikan: the same of the groups from-to and the years
//   from-to, then the year, by group and year; SyouyoSiharaiKikan BCLDT's
//   BonusDate1-5 and the year of the years from-to. SyouyoSiharaiData is
//   the wage ledger's body, registered there under this screen's name.
// - PhedGroupData, NenchoData: what the pay-by-pay reads of the business
//   manager (a pay's group, an employee's year-end rows) would give, read
//   once a tally: PHEDT PayYM, ShainID, GroupID of the pay months from-to;
//   NDATT ShainID, year, NenchoKind, NenchoHaneiPayYM, NenchoHaneiBonusYC,
//   NenchoKin of the years from-to; by employee.
// - A010_GetOldNenchoYear: the oldest NDATT year, no row without any;
//   A010_GetNewNenchoYear: as ClGyomuMgr::GetNewNenchoYear (the newest
//   NDATT year, at least the counter's).
#include "K010Procs.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/procs.h"
#include "common/procs/K050Procs.h"

namespace {

using wpdb::ProcContext;
using wpdb::Value;

void K010Args(const std::vector<Value>& a, size_t n, const char* proc, size_t texts = 0, size_t firstText = 0) {
  if (a.size() < n) throw std::runtime_error(std::string(proc) + ": too few arguments");
  for (size_t i = 0; i < n; ++i) {
    const bool text = i >= firstText && i < firstText + texts;
    if (a[i].kind != (text ? Value::Text : Value::Int))
      throw std::runtime_error(std::string(proc) + ": argument " + std::to_string(i + 1) +
                               (text ? " is not a date" : " is not a number"));
  }
}

// The department filter on a BumonID column: the departments under the
// three level codes (0 = any); nothing when all three are 0.
std::string K010Dept(const std::string& column, const Value& dai, const Value& chu, const Value& sho,
                     std::vector<Value>* p) {
  if (!dai.i && !chu.i && !sho.i) return {};
  std::string f = " AND " + column + " IN (SELECT D.BUMNT_DeptCode FROM BUMNT D WHERE 1 = 1";
  const std::pair<const char*, const Value*> lv[] = {{"DaiIchiCode", &dai}, {"ChuIchiCode", &chu}, {"ShoIchiCode", &sho}};
  for (const auto& [col, v] : lv)
    if (v->i) f += std::string(" AND D.BUMNT_") + col + " = ?", p->push_back(*v);
  return f + ")";
}

// Salary or bonus rows of the slip.
void K010Pays(ProcContext& ctx, bool bonus, const std::vector<Value>& a) {
  const char* proc = bonus ? "kwen_sp_K010_SyouyoData" : "kwen_sp_K010_KyuyoData";
  K010Args(a, 7, proc);
  const std::string t = bonus ? "BHEDT" : "PHEDT", h = "H." + t + "_", key = h + (bonus ? "ShoriYearCount" : "PayYM");
  std::vector<Value> p = {a[0], a[1], a[2], a[3]};
  std::string sql = "SELECT " + key + ", " + h + "ShainID, 0, 0, COALESCE(" + h + "ShikyuKinTaxationTotal, 0), COALESCE(" +
                    h + "IncomeTaxJisitu, 0), COALESCE(" + h + "NenchoGaku, 0) FROM " + t + " H WHERE COALESCE(" + h +
                    "GroupID, 0) >= ? AND COALESCE(" + h + "GroupID, 0) <= ? AND " + key + " >= ? AND " + key + " <= ?";
  sql += K010Dept("COALESCE(" + h + "BumonID, 0)", a[4], a[5], a[6], &p);
  sql += " ORDER BY " + h + "ShainID, " + key;
  ctx.Return({"Key", "ShainID", "C3", "C4", "Taxable", "Tax", "Nencho"}, ctx.Query(sql, p));
}

void K010Kabusoku(ProcContext& ctx, const std::vector<Value>& a) {
  K010Args(a, 7, "kwen_sp_K010_KabusokuData", 2, 2);
  std::vector<Value> p = {a[0], a[1], a[2], a[3]};
  std::string sql =
      "SELECT N.NDATT_NenchoYY, N.NDATT_ShainID, 0, COALESCE(N.NDATT_NenchoKin, 0), 0, 0, 0, 0 FROM NDATT N "
      "LEFT JOIN SHEDT S ON S.SHEDT_ShainID = N.NDATT_ShainID WHERE COALESCE(N.NDATT_GroupID, 0) >= ? AND "
      "COALESCE(N.NDATT_GroupID, 0) <= ? AND N.NDATT_NenchoYMD >= ? AND N.NDATT_NenchoYMD <= ? AND "
      "COALESCE(N.NDATT_NenchoKind, 0) NOT IN (1, 2)";
  sql += K010Dept("COALESCE(S.SHEDT_BumonID, 0)", a[4], a[5], a[6], &p);
  sql += " ORDER BY N.NDATT_ShainID, N.NDATT_NenchoYY";
  ctx.Return({"Year", "ShainID", "C3", "Kin", "C5", "C6", "C7", "C8"}, ctx.Query(sql, p));
}

std::string K010Dates(const char* prefix, int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += std::string(i > 1 ? ", " : "") + prefix + std::to_string(i);
  return s;
}

void K010Register() {
  wpdb::RegisterNativeProcedure("kwen_sp_K010_KyuyoData", {"G1", "G2", "F", "T", "D", "C", "S"},
                                [](ProcContext& ctx, const std::vector<Value>& a) { K010Pays(ctx, false, a); });
  wpdb::RegisterNativeProcedure("kwen_sp_K010_SyouyoData", {"G1", "G2", "F", "T", "D", "C", "S"},
                                [](ProcContext& ctx, const std::vector<Value>& a) { K010Pays(ctx, true, a); });
  wpdb::RegisterProcedure({"kwen_sp_K010_KabusokuData",
                           {"G1", "G2", "F", "T", "D", "C", "S"},
                           {},
                           [](ProcContext& ctx, const std::vector<Value>& a) { K010Kabusoku(ctx, a); },
                           {},
                           {},
                           {"F", "T"}});
  wpdb::RegisterSqlProcedure("kwen_sp_K010_SikyubiData", {},
                             "SELECT PCNTT_GroupId, 0, 0, PCNTT_GroupName FROM PCNTT ORDER BY PCNTT_GroupId");
  const std::string pay = K010Dates("PCLDT_PayDate", 12), bonus = K010Dates("BCLDT_BonusDate", 5);
  wpdb::RegisterSqlProcedure("kwen_sp_K010_KyuyoSiharaiData", {"G", "Y"},
                             "SELECT " + pay + " FROM PCLDT WHERE PCLDT_GroupId = @G AND PCLDT_CurrentPayYear = @Y");
  wpdb::RegisterSqlProcedure("kwen_sp_K010_KyuyoSiharaiKikan", {"G1", "G2", "Y1", "Y2"},
                             "SELECT " + pay + ", PCLDT_CurrentPayYear FROM PCLDT WHERE PCLDT_GroupId >= @G1 AND "
                             "PCLDT_GroupId <= @G2 AND PCLDT_CurrentPayYear >= @Y1 AND PCLDT_CurrentPayYear <= @Y2 "
                             "ORDER BY PCLDT_GroupId, PCLDT_CurrentPayYear");
  wpdb::RegisterSqlProcedure("kwen_sp_K010_SyouyoSiharaiKikan", {"Y1", "Y2"},
                             "SELECT " + bonus + ", BCLDT_ShoriYear FROM BCLDT WHERE BCLDT_ShoriYear >= @Y1 AND "
                             "BCLDT_ShoriYear <= @Y2 ORDER BY BCLDT_ShoriYear");
  wpdb::RegisterSqlProcedure("kwen_sp_K010_PhedGroupData", {"F", "T"},
                             "SELECT PHEDT_PayYM, PHEDT_ShainID, COALESCE(PHEDT_GroupID, 0) FROM PHEDT WHERE PHEDT_PayYM "
                             ">= @F AND PHEDT_PayYM <= @T ORDER BY PHEDT_ShainID, PHEDT_PayYM");
  wpdb::RegisterSqlProcedure("kwen_sp_K010_NenchoData", {"F", "T"},
                             "SELECT NDATT_ShainID, NDATT_NenchoYY, COALESCE(NDATT_NenchoKind, 0), "
                             "COALESCE(NDATT_NenchoHaneiPayYM, 0), COALESCE(NDATT_NenchoHaneiBonusYC, 0), "
                             "COALESCE(NDATT_NenchoKin, 0) FROM NDATT WHERE NDATT_NenchoYY >= @F AND NDATT_NenchoYY <= @T "
                             "ORDER BY NDATT_ShainID, NDATT_NenchoYY");
  wpdb::RegisterSqlProcedure("kwen_sp_A010_GetOldNenchoYear", {},
                             "SELECT MIN(NDATT_NenchoYY) FROM NDATT HAVING COUNT(*) > 0");
  wpdb::RegisterSqlProcedure("kwen_sp_A010_GetNewNenchoYear", {},
                             "SELECT CASE WHEN MAX(Y) IS NULL THEN 0 ELSE MAX(Y) END FROM (SELECT MAX(NDATT_NenchoYY) AS Y "
                             "FROM NDATT UNION ALL SELECT MAX(NCNTT_CurrentAdjustYear) FROM NCNTT) Q");
}

}  // namespace

void K010RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    K050RegisterProcedures();  // SyouyoSiharaiData of this screen
    K010Register();
  });
}
