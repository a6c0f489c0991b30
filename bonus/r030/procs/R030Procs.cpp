// kwen_sp_R030_* procedures that differ from the ledger form's, and
// kwen_sp_S030_GetKenpoType. Portable SQL with bound parameters; the
// procedures the list form shares with the ledger are registered by
// BonusRegisterProcedures under both names.
//
// Choices where the callers leave the rule open:
// - an open round (FindStaffIdx3) lists the employees on the pay date's
//   roll by the ledger's rule (kBonusOnRoll); a processed round
//   (FindStaffIdx4) the employees with a header of the round;
// - print list 3 is the employees of either staff set (the caller keeps
//   only those of its staff index), list 4 those whose header pays
//   something (BHEDT_ShikyuKinTotal not 0);
// - the deletion list is the headers of the round whose employee is
//   outside the staff set of the round's state (or has no master);
// - lock-free items are free items in rows of locked headers of the round
//   that no current free definition of the bonus holds, with the number of
//   employees holding each;
// - health-insurance types ascend by employee id: the master's (1 when
//   health or nursing-care insurance applies) and the round's headers';
// - the batch readers answer every employee between the run's first and
//   last key (the employee id, or the department id and the employee id in
//   the ByBumonID forms), in staff order, so that one call serves a run of
//   the record window.
#include "R030Procs.h"

#include <mutex>
#include <string>
#include <vector>

#include "../../procs/BonusProcs.h"
#include "db/procs.h"

namespace {

void R030Reg(const std::string& name, std::vector<std::string> params, std::string sql,
             std::vector<std::string> dates = {}) {
  wpdb::RegisterSqlProcedure(name.c_str(), std::move(params), std::move(sql), std::move(dates));
}

const char* const kR030StaffCols =
    "SHEDT_ShainID, SHEDT_BumonID, SHEDT_Name, SHEDT_BasepayType, SHEDT_ShugyoType, SHEDT_ZeihyoType, SHEDT_GroupID";
const char* const kR030HasHeader =
    "EXISTS (SELECT 1 FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount AND BHEDT_ShainID = SHEDT_ShainID)";
// The round's process state from its calendar (none: in process).
const char* const kR030State =
    "COALESCE((SELECT CASE @YearCount % 100 WHEN 1 THEN BCLDT_BonusSetting1 WHEN 2 THEN BCLDT_BonusSetting2 WHEN 3 "
    "THEN BCLDT_BonusSetting3 WHEN 4 THEN BCLDT_BonusSetting4 WHEN 5 THEN BCLDT_BonusSetting5 END FROM BCLDT WHERE "
    "BCLDT_ShoriYear = @YearCount / 100), 0)";

void R030StaffLists() {
  const std::string sel = std::string("SELECT ") + kR030StaffCols + " FROM SHEDT WHERE ";
  const std::string open = sel + kBonusOnRoll;
  const std::string done = sel + kR030HasHeader;
  const std::string print3 = sel + "(" + kBonusOnRoll + " OR " + kR030HasHeader + ")";
  const std::string print4 = sel +
                             "EXISTS (SELECT 1 FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount AND BHEDT_ShainID "
                             "= SHEDT_ShainID AND BHEDT_ShikyuKinTotal <> 0)";
  const char* byId = " ORDER BY SHEDT_ShainID";
  const char* byBumon = " ORDER BY SHEDT_BumonID, SHEDT_ShainID";
  const std::vector<std::string> ps = {"YearCount", "PayDate"};
  const std::pair<const char*, std::string> lists[] = {
      {"FindStaffIdx3", open}, {"FindStaffIdx4", done}, {"FindPrintStaffIdx3", print3}, {"FindPrintStaffIdx4", print4}};
  for (const auto& [name, sql] : lists) {
    R030Reg(std::string("kwen_sp_R030_") + name, ps, sql + byId, {"PayDate"});
    R030Reg(std::string("kwen_sp_R030_") + name + "ByBumonID", ps, sql + byBumon, {"PayDate"});
  }
  R030Reg("kwen_sp_R030_FindDeleteStaffIdx", ps,
          std::string("SELECT BHEDT_ShainID, COALESCE(SHEDT_Name, ''), SHEDT_NyushaYMD, BHEDT_Lock FROM BHEDT LEFT "
                      "JOIN SHEDT ON SHEDT_ShainID = BHEDT_ShainID WHERE BHEDT_ShoriYearCount = @YearCount AND "
                      "(SHEDT_ShainID IS NULL OR (") +
              kR030State + " = 0 AND NOT " + kBonusOnRoll + ")) ORDER BY BHEDT_ShainID",
          {"PayDate"});
  R030Reg("kwen_sp_S030_GetKenpoType", {},
          "SELECT SHEDT_ShainID, CASE WHEN SHEDT_KenpoType = 1 OR SHEDT_KaigoType IN (1, 3) THEN 1 ELSE 0 END FROM "
          "SHEDT ORDER BY SHEDT_ShainID");
  R030Reg("kwen_sp_R030_GetBhedKenpoType", {"YearCount"},
          "SELECT BHEDT_ShainID, BHEDT_KenpoType FROM BHEDT WHERE BHEDT_ShoriYearCount = @YearCount ORDER BY "
          "BHEDT_ShainID");
}

void R030LockFree() {
  const std::string notDefined =
      " AND NOT EXISTS (SELECT 1 FROM ITEMT WHERE ITEMT_ItemID = %ID% AND ITEMT_ItemType = %TYPE% AND "
      "ITEMT_PayBonusType IN (2, 3) AND ITEMT_SysFreeType = 2)";
  auto fill = [&](std::string s, const char* id, const char* type) {
    for (std::string::size_type p; (p = s.find("%ID%")) != std::string::npos;) s.replace(p, 4, id);
    for (std::string::size_type p; (p = s.find("%TYPE%")) != std::string::npos;) s.replace(p, 6, type);
    return s;
  };
  R030Reg("kwen_sp_R030_GetLockFreeItem1", {"YearCount"},
          "SELECT COUNT(DISTINCT BKINT_ShainId), BKINT_KintaiId, MAX(BKINT_ItemName), 1, MAX(BKINT_ItemKind) FROM "
          "BKINT JOIN BHEDT ON BHEDT_ShoriYearCount = BKINT_ShoriYearCount AND BHEDT_ShainID = BKINT_ShainId WHERE "
          "BKINT_ShoriYearCount = @YearCount AND BHEDT_Lock = 1" +
              fill(notDefined, "BKINT_KintaiId", "1") + " GROUP BY BKINT_KintaiId ORDER BY BKINT_KintaiId");
  R030Reg("kwen_sp_R030_GetLockFreeItem2", {"YearCount", "ItemType"},
          "SELECT COUNT(DISTINCT BSKJT_ShainId), BSKJT_ItemId, MAX(BSKJT_ItemName), @ItemType, MAX(BSKJT_ItemKind) "
          "FROM BSKJT JOIN BHEDT ON BHEDT_ShoriYearCount = BSKJT_ShoriYearCount AND BHEDT_ShainID = BSKJT_ShainId "
          "WHERE BSKJT_ShoriYearCount = @YearCount AND BSKJT_ItemType = @ItemType AND BHEDT_Lock = 1" +
              fill(notDefined, "BSKJT_ItemId", "@ItemType") + " GROUP BY BSKJT_ItemId ORDER BY BSKJT_ItemId");
}

// One batch reader in both forms, bounded by the run's first and last key
// (the employee id; in the ByBumonID form the department and, within the
// run's departments, the employee id) so that a run reads its own rows and
// not the rest of the table. `shain` is the row's own employee column: the
// bound on it reaches the row table's key. `where` narrows the rows,
// `order` follows the employee within the staff order.
void R030Batch(const char* name, bool round, const std::string& select, const std::string& from,
               const std::string& shain, const std::string& where, const std::string& order) {
  std::vector<std::string> ps;
  if (round) ps.push_back("YearCount");
  const std::string base = select + " FROM " + from + " JOIN SHEDT ON SHEDT_ShainID = " + shain + " WHERE " + where +
                           (where.empty() ? "" : " AND ");
  std::vector<std::string> byId = ps, byBumon = ps;
  for (const char* p : {"Key", "Last"}) byId.push_back(p);
  for (const char* p : {"Key", "Last", "FirstID", "LastID"}) byBumon.push_back(p);
  R030Reg(std::string("kwen_sp_R030_") + name, byId,
          base + shain + " BETWEEN @Key AND @Last ORDER BY SHEDT_ShainID, " + order);
  R030Reg(std::string("kwen_sp_R030_") + name + "ByBumonID", byBumon,
          base + "SHEDT_BumonID BETWEEN @Key AND @Last AND " + shain +
              " BETWEEN @FirstID AND @LastID ORDER BY SHEDT_BumonID, SHEDT_ShainID, " + order);
}

}  // namespace

void R030RegisterBatchReaders() {
  const std::string sskj = "SELECT " + BonusColumns("SSKJ");
  const std::string sskjFrom = "SSKJT JOIN ITEMT ON ITEMT_ItemID = SSKJT_ItemId";
  R030Batch("ReadSskuInfo", false, sskj, sskjFrom, "SSKJT_ShainId", "ITEMT_ItemType = 2", "SSKJT_ItemId");
  R030Batch("ReadSkojInfo", false, sskj, sskjFrom, "SSKJT_ShainId", "ITEMT_ItemType = 3", "SSKJT_ItemId");
  R030Batch("ReadStanInfo", false, sskj, sskjFrom, "SSKJT_ShainId", "ITEMT_SysFreeType = 1", "SSKJT_ItemId");
  R030Batch("ReadBhedInfo", true, "SELECT " + BonusColumns("BHED"), "BHEDT", "BHEDT_ShainID",
            "BHEDT_ShoriYearCount = @YearCount", "BHEDT_ShoriYearCount");
  const std::string bskj = "SELECT " + BonusColumns("BSKJ");
  R030Batch("ReadBShikyuInfo", true, bskj, "BSKJT", "BSKJT_ShainId",
            "BSKJT_ShoriYearCount = @YearCount AND BSKJT_ItemType = 2", "BSKJT_GroupID, BSKJT_ItemId");
  R030Batch("ReadBKoujyoInfo", true, bskj, "BSKJT", "BSKJT_ShainId",
            "BSKJT_ShoriYearCount = @YearCount AND BSKJT_ItemType = 3", "BSKJT_GroupID, BSKJT_ItemId");
  R030Batch("ReadBkinInfo", true, "SELECT " + BonusColumns("BKIN"), "BKINT", "BKINT_ShainId",
            "BKINT_ShoriYearCount = @YearCount", "BKINT_GroupID, BKINT_KintaiId");
  R030Batch("ReadBbnkInfo", true, "SELECT " + BonusColumns("BBNK"), "BBNKT", "BBNKT_ShainId",
            "BBNKT_ShoriYearCount = @YearCount", "BBNKT_FurikomiNo");
}

void R030RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    BonusRegisterProcedures();
    R030StaffLists();
    R030LockFree();
    R030RegisterBatchReaders();
  });
}
