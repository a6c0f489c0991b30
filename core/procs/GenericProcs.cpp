// The kwen_sp_Generic_* procedures of the pick lists. Every argument is a
// bound parameter. The column lists come from the table definitions, so a
// procedure's row is the bound record of its table column for column.
//
// Employee lists (our own bodies; the callers need the id, department,
// name, pay group, pay form and status of each employee):
//   GroupData1 (group, from, to): employees of the pay group (0: all) in
//     employment at some time in the period: hired on or before `to` and
//     not retired before `from` (an empty text is an open end).
//   GroupData2 (group, pay month): those with pay data of the month.
//   BGroupData1 (round, group): employees of the pay group (0: all).
//   BGroupData2 (round, group): those with bonus data of the round.
//   The Bumon forms take a department first; the ByBumonID forms and the
//   Bumon forms order by department, the others by employee id.
#include <string>
#include <vector>

#include "TblDef.h"
#include "db/procs.h"

namespace core {
namespace {

std::string KeyOrder(const char* table) {
  const dacr::TableDef* t = dacr::FindTable(table);
  std::string s;
  for (uint32_t k = 0; k < t->keyCount; ++k)
    s += std::string(k ? ", " : "") + t->table + "_" + t->columns[t->keyColumns[k]].name;
  return s.empty() ? "" : " ORDER BY " + s;
}

// All rows of a table, or those whose `where` holds.
void GenericProcsList(const char* name, const char* table, std::vector<std::string> params = {},
                      const std::string& where = "") {
  wpdb::RegisterSqlProcedure(name, std::move(params),
                             "SELECT " + dacr::ColumnList(table) + " FROM " + table + where + KeyOrder(table));
}

void Grades(const char* name, const char* t) {
  std::string p = t;
  wpdb::RegisterSqlProcedure(name, {"Date"},
                             "SELECT " + p + "_StartYMD, " + p + "_EndYMD, " + p + "_No, " + p + "_CreateYMD, " + p +
                                 "_UpdateYMD, " + p + "_Tokyu, " + p + "_HyojunKin, " + p + "_KagenKin, " + p +
                                 "_JogenKin, " + p + "_GeppenKijunKinUp, " + p + "_GeppenKijunKinDown FROM " + p +
                                 " WHERE date(" + p + "_StartYMD) <= date(@Date) AND (" + p +
                                 "_EndYMD IS NULL OR date(" + p + "_EndYMD) >= date(@Date)) ORDER BY " + p + "_No");
}

const char kShainCols[] =
    "SELECT SHEDT_ShainID, SHEDT_BumonID, SHEDT_Name, SHEDT_GroupID, SHEDT_BasepayType, SHEDT_Status FROM SHEDT";
const char kInPeriod[] =
    " AND (@From = '' OR SHEDT_TaishokuYMD IS NULL OR date(SHEDT_TaishokuYMD) >= date(@From))"
    " AND (@To = '' OR SHEDT_NyushaYMD IS NULL OR date(SHEDT_NyushaYMD) <= date(@To))";
const char kInGroup[] = " WHERE (@Group = 0 OR SHEDT_GroupID = @Group)";
const char kHasPay[] =
    " AND EXISTS (SELECT 1 FROM PHEDT WHERE PHEDT_ShainID = SHEDT_ShainID AND PHEDT_PayYM = @PayYM)";
const char kHasBonus[] =
    " AND EXISTS (SELECT 1 FROM BHEDT WHERE BHEDT_ShainID = SHEDT_ShainID AND BHEDT_ShoriYearCount = @Round)";
const char kById[] = " ORDER BY SHEDT_ShainID";
const char kByBumon[] = " ORDER BY SHEDT_BumonID, SHEDT_ShainID";
const char kOfBumon[] = " AND SHEDT_BumonID = @Bumon";

void Employees() {
  std::string base = std::string(kShainCols) + kInGroup;
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiGroupData1", {"Group", "From", "To"}, base + kInPeriod + kById);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiGroupData1ByBumonID", {"Group", "From", "To"},
                             base + kInPeriod + kByBumon);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiGroupData2", {"Group", "PayYM"}, base + kHasPay + kById);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiGroupData2ByBumonID", {"Group", "PayYM"},
                             base + kHasPay + kByBumon);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiGroupBumonData1", {"Bumon", "Group", "From", "To"},
                             base + kOfBumon + kInPeriod + kByBumon);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiGroupBumonData2", {"Bumon", "Group", "PayYM"},
                             base + kOfBumon + kHasPay + kByBumon);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiBGroupData1", {"Round", "Group"}, base + kById);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiBGroupData1ByBumonID", {"Round", "Group"}, base + kByBumon);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiBGroupData2", {"Round", "Group"}, base + kHasBonus + kById);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiBGroupData2ByBumonID", {"Round", "Group"},
                             base + kHasBonus + kByBumon);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiBGroupBumonData1", {"Bumon", "Round", "Group"},
                             base + kOfBumon + kByBumon);
  wpdb::RegisterSqlProcedure("kwen_sp_Generic_GetShiteiBGroupBumonData2", {"Bumon", "Round", "Group"},
                             base + kOfBumon + kHasBonus + kByBumon);
}

}  // namespace

void RegisterGenericProcedures() {
  GenericProcsList("kwen_sp_Generic_GetBankList", "BANKT");
  GenericProcsList("kwen_sp_Generic_GetShiteiBankList", "SITNT", {"BankCode"}, " WHERE SITNT_BankCode = @BankCode");
  // The area list of the management database: its own table, one entry a row.
  wpdb::RegisterSqlProcedure(
      "kwen_sp_Generic_GetAreaList", {},
      "SELECT KAREAT_StartYMD, KAREAT_EndYMD, KAREAT_No, KAREAT_CreateYMD, KAREAT_UpdateYMD, KAREAT_AreaCode, "
      "KAREAT_Name FROM KAREAT ORDER BY KAREAT_No");
  GenericProcsList("kwen_sp_Generic_GetShiteiAreaList", "AREAT", {"KenCode"}, " WHERE AREAT_KenCode = @KenCode");
  GenericProcsList("kwen_sp_Generic_GetBumonList", "BUMNT");
  GenericProcsList("kwen_sp_Generic_GetShiteiBumonName", "BUMNT", {"DeptCode"}, " WHERE BUMNT_DeptCode = @DeptCode");
  GenericProcsList("kwen_sp_Generic_GetIMDTT", "IMDTT", {"ItemID"}, " WHERE IMDTT_ItemID = @ItemID");
  GenericProcsList("kwen_sp_Generic_GetGroupList", "PCNTT");
  GenericProcsList("kwen_sp_Generic_GetWorkGroupList", "SGRPT");
  GenericProcsList("kwen_sp_Generic_GetGroupStandardList", "SSTDT", {"GroupID"}, " WHERE SSTDT_GroupID = @GroupID");
  GenericProcsList("kwen_sp_Generic_GetHISTT", "HISTT");
  GenericProcsList("kwen_sp_Generic_GetWKCLT", "WKCLT");
  GenericProcsList("kwen_sp_Generic_GetWKDTT", "WKDTT");
  GenericProcsList("kwen_sp_Generic_GetRESNT", "RESNT");
  Grades("kwen_sp_Generic_GetRketList", "RKETT");
  Grades("kwen_sp_Generic_GetRkitList", "RKITT");
  Grades("kwen_sp_Generic_GetRkktList", "RKKTT");
  Grades("kwen_sp_Generic_GetRkotList", "RKOTT");
  Employees();
}

}  // namespace core

// The four maintenance procedures of the rate tables (our own bodies: no
// caller inside the system depends on more than their running once safely).
//   Change<T>KenpoKaiho: mends the validity chain of a grade table: every
//     version still open while a later one exists ends the day before it.
//   ChangeRTBLTData: enters in the version catalogue every version of the
//     health (kind 3) and pension (kind 4) grade tables that it lacks.
//   ChangeRTBLTData1_3: the same for the health grade table only.
namespace core {
namespace {

void MendChain(wpdb::ProcContext& ctx, const std::string& t) {
  ctx.Exec("UPDATE " + t + " SET " + t + "_EndYMD = (SELECT datetime(date(min(n." + t +
           "_StartYMD), '-1 day')) FROM " + t + " n WHERE date(n." + t + "_StartYMD) > date(" + t + "." + t +
           "_StartYMD)) WHERE (" + t + "_EndYMD IS NULL OR date(" + t + "_EndYMD) = '9999-12-31') AND EXISTS (SELECT 1 FROM " +
           t + " n WHERE date(n." + t + "_StartYMD) > date(" + t + "." + t + "_StartYMD))");
}

void GenericProcsCatalogue(wpdb::ProcContext& ctx, const std::string& t, int kind, const char* name) {
  auto starts = ctx.Query("SELECT DISTINCT date(" + t + "_StartYMD) FROM " + t + " ORDER BY 1");
  for (const wpdb::Row& r : starts) {
    if (r.empty() || r[0].kind != wpdb::Value::Text) continue;
    auto have = ctx.Query("SELECT count(*) FROM RTBLT WHERE RTBLT_No = ? AND date(RTBLT_StartYMD) = ?",
                          {wpdb::Value::Of(kind), r[0]});
    if (!have.empty() && have[0][0].i > 0) continue;
    ctx.Exec(
        "INSERT INTO RTBLT VALUES(?1, (SELECT ifnull(max(RTBLT_Eda), 0) + 1 FROM RTBLT WHERE RTBLT_No = ?1), "
        "datetime('now', 'localtime'), datetime('now', 'localtime'), ?2, ?3 || ' 00:00:00')",
        {wpdb::Value::Of(kind), wpdb::Value::OfText(name), r[0]});
  }
}

const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

}  // namespace

void RegisterPatchProcedures() {
  wpdb::RegisterNativeProcedure("kwen_sp_Generic_ChangeRKETTKenpoKaiho", {},
                                [](wpdb::ProcContext& c, const auto&) { MendChain(c, "RKETT"); });
  wpdb::RegisterNativeProcedure("kwen_sp_Generic_ChangeRKITTKenpoKaiho", {},
                                [](wpdb::ProcContext& c, const auto&) { MendChain(c, "RKITT"); });
  wpdb::RegisterNativeProcedure("kwen_sp_Generic_ChangeRTBLTData", {}, [](wpdb::ProcContext& c, const auto&) {
    GenericProcsCatalogue(c, "RKETT", 3, U8(u8"健康保険標準報酬月額料額表"));
    GenericProcsCatalogue(c, "RKOTT", 4, U8(u8"厚生年金標準報酬月額料額表"));
  });
  wpdb::RegisterNativeProcedure("kwen_sp_Generic_ChangeRTBLTData1_3", {}, [](wpdb::ProcContext& c, const auto&) {
    GenericProcsCatalogue(c, "RKETT", 3, U8(u8"健康保険標準報酬月額料額表"));
  });
}

}  // namespace core
