// kwen_sp_R060_ and the two kwen_sp_S080_ reads of the bonus simulation.
//
// ReadSHEDT(group, department, four pay-form slots): the employees of the
// pay group (SHEDT_GroupID), of the department when it is not 0
// (SHEDT_BumonID), whose basic-pay kind (SHEDT_BasepayType) is one of the
// slots that are not 0, employed on the group's current pay date: hired on
// or before it and not left before it. The pay date is the group's
// calendar day (PCLDT_PayDate<m>) of its current pay month
// (PCNTT_CurrentPayYM); a group without one takes those not left at all.
// Employee-code order. Columns: code, department id, name, pay form, the
// department's name (BUMNT), basic pay (SHEDT_BasepayKin, item 12001),
// master bonus (SHEDT_BasebonusKin, item 22001) and the write-back date.
//
// The write-back date is kept as the update date of the employee's
// standing-amount row of item 22001 (SSKJT_UpdateYMD): only this
// write-back touches that row, while SHEDT_UpdateYMD changes with every
// master edit, and the company-data export's fixed table list allows no
// table of our own.
//
// UpdateSHEDT(employee, whole yen, 'YYYY-MM-DD HH:MM:SS'): the amount into
// SHEDT_BasebonusKin, and the date (with the same amount) into that
// standing-amount row, made when the employee has none. An employee who is
// not in the master, or a date that is none, fails the call.
//
// S080_ReadGITMT(group, kind), by the group's item order: kind 1 the
// group's system pay items (ITEMT_SysFreeType 1, ITEMT_ItemType 2, paid
// with salaries: ITEMT_PayBonusType 1 or 3), among them basic pay 12001;
// kind 2 its free pay items of the same kind whose amount is fixed in the
// master (ITEMT_SysFreeType 2, input kind ITEMT_ItemKind 1). Columns: the
// item code and the item name.
// S080_ReadSSKJT(employee, item code): the employee's standing amount of
// the item (SSKJT_Amount), no row when there is none.
#include "R060Procs.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/procs.h"

namespace {

using wpdb::Value;

void R060Args(const std::vector<Value>& a, size_t n, const char* name) {
  if (a.size() != n) throw std::runtime_error(std::string(name) + ": wrong number of arguments");
}

// The group's current pay date as stored, or a null value.
Value R060PayDate(wpdb::ProcContext& ctx, const Value& group) {
  std::string pick = "CASE PCNTT_CurrentPayYM % 100";
  for (int m = 1; m <= 12; ++m) pick += " WHEN " + std::to_string(m) + " THEN PCLDT_PayDate" + std::to_string(m);
  pick += " END";
  auto rows = ctx.Query("SELECT " + pick +
                            " FROM PCNTT JOIN PCLDT ON PCLDT_GroupId = PCNTT_GroupId AND PCLDT_CurrentPayYear = "
                            "PCNTT_CurrentPayYM / 100 WHERE PCNTT_GroupId = ?",
                        {group});
  return rows.empty() || rows[0].empty() ? Value{} : rows[0][0];
}

void R060ReadShed(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  R060Args(a, 6, "kwen_sp_R060_ReadSHEDT");
  std::vector<Value> p = {a[0]};
  std::string where = "SHEDT_GroupID = ?";
  if (a[1].i != 0) where += " AND SHEDT_BumonID = ?", p.push_back(a[1]);
  std::string forms;
  for (size_t i = 2; i < 6; ++i)
    if (a[i].i != 0) forms += forms.empty() ? "?" : ", ?", p.push_back(a[i]);
  where += " AND SHEDT_BasepayType IN (" + (forms.empty() ? std::string("NULL") : forms) + ")";
  const Value pay = R060PayDate(ctx, a[0]);
  if (pay.kind == Value::Null) {
    where += " AND SHEDT_TaishokuYMD IS NULL";
  } else {
    where += " AND (SHEDT_NyushaYMD IS NULL OR SHEDT_NyushaYMD <= ?) AND (SHEDT_TaishokuYMD IS NULL OR "
             "SHEDT_TaishokuYMD >= ?)";
    p.push_back(pay), p.push_back(pay);
  }
  ctx.Return({"ShainID", "BumonID", "Name", "BasepayType", "DeptName", "BasepayKin", "BasebonusKin", "WrittenYMD"},
             ctx.Query("SELECT SHEDT_ShainID, COALESCE(SHEDT_BumonID, 0), COALESCE(SHEDT_Name, ''), "
                       "COALESCE(SHEDT_BasepayType, 0), COALESCE((SELECT MIN(BUMNT_DeptName) FROM BUMNT WHERE "
                       "BUMNT_DeptCode = SHEDT_BumonID), ''), COALESCE(SHEDT_BasepayKin, 0), "
                       "COALESCE(SHEDT_BasebonusKin, 0), (SELECT MAX(SSKJT_UpdateYMD) FROM SSKJT WHERE "
                       "SSKJT_ShainId = SHEDT_ShainID AND SSKJT_ItemId = '22001') FROM SHEDT WHERE " +
                           where + " ORDER BY SHEDT_ShainID",
                       p));
}

bool R060IsStamp(const std::string& s) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  char tail = 0;
  if (s.size() != 19 || std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6)
    return false;
  return y >= 1900 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h < 24 && mi < 60 && se < 60;
}

void R060Update(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  R060Args(a, 3, "kwen_sp_R060_UpdateSHEDT");
  if (a[2].kind != Value::Text || !R060IsStamp(a[2].s))
    throw std::runtime_error("kwen_sp_R060_UpdateSHEDT: the write-back date is no date");
  if (ctx.Exec("UPDATE SHEDT SET SHEDT_BasebonusKin = ? WHERE SHEDT_ShainID = ?", {a[1], a[0]}) != 1)
    throw std::runtime_error("kwen_sp_R060_UpdateSHEDT: no such employee");
  if (ctx.Exec("UPDATE SSKJT SET SSKJT_UpdateYMD = ?, SSKJT_Amount = ? WHERE SSKJT_ShainId = ? AND SSKJT_ItemId = "
               "'22001'",
               {a[2], a[1], a[0]}) == 0)
    ctx.Exec("INSERT INTO SSKJT (SSKJT_ShainId, SSKJT_ItemId, SSKJT_GroupID, SSKJT_CreateYMD, SSKJT_UpdateYMD, "
             "SSKJT_ItemSetting1, SSKJT_ItemSetting2, SSKJT_Amount) SELECT SHEDT_ShainID, '22001', "
             "COALESCE(SHEDT_GroupID, 0), ?, ?, 0, 0, ? FROM SHEDT WHERE SHEDT_ShainID = ?",
             {a[2], a[2], a[1], a[0]});
}

void R060Gitm(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  R060Args(a, 2, "kwen_sp_S080_ReadGITMT");
  std::string kind;
  if (a[1].i == 1) kind = "ITEMT_SysFreeType = 1";
  else if (a[1].i == 2) kind = "ITEMT_SysFreeType = 2 AND ITEMT_ItemKind = 1";
  else kind = "1 = 0";
  // The group's own items; a group with none of its own takes the items
  // every group shares (group 0), as the ledger windows do.
  ctx.Return({"ItemId", "ItemName"},
             ctx.Query("SELECT GITMT_ItemId, COALESCE(ITEMT_ItemName, '') FROM GITMT JOIN ITEMT ON ITEMT_ItemID = "
                       "GITMT_ItemId WHERE GITMT_GroupId = (CASE WHEN EXISTS (SELECT 1 FROM GITMT WHERE "
                       "GITMT_GroupId = ?) THEN ? ELSE 0 END) AND ITEMT_ItemType = 2 AND ITEMT_PayBonusType IN (1, 3) "
                       "AND " +
                           kind + " ORDER BY GITMT_ItemOrder, GITMT_ItemId",
                       {a[0], a[0]}));
}

void R060Sskj(wpdb::ProcContext& ctx, const std::vector<Value>& a) {
  R060Args(a, 2, "kwen_sp_S080_ReadSSKJT");
  ctx.Return({"Amount"}, ctx.Query("SELECT COALESCE(SSKJT_Amount, 0) FROM SSKJT WHERE SSKJT_ShainId = ? AND "
                                   "SSKJT_ItemId = ?",
                                   {a[0], a[1]}));
}

}  // namespace

void R060RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::RegisterNativeProcedure("kwen_sp_R060_ReadSHEDT",
                                  {"GroupID", "BumonID", "Form1", "Form2", "Form4", "Form8"}, R060ReadShed);
    wpdb::RegisterNativeProcedure("kwen_sp_R060_UpdateSHEDT", {"ShainID", "Kin", "UpdateYMD"}, R060Update);
    wpdb::RegisterNativeProcedure("kwen_sp_S080_ReadGITMT", {"GroupID", "Kind"}, R060Gitm);
    wpdb::RegisterNativeProcedure("kwen_sp_S080_ReadSSKJT", {"ShainID", "ItemID"}, R060Sskj);
  });
}
