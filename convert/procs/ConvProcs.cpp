// The conversion's procedures: the log row and the dependants' row of an
// older company database written into the new one, and those the upgrade
// steps call. Arguments are bound
// parameters, so a table's insert is prepared once, not once a row.
#include "procs/ConvProcs.h"

#include <mutex>
#include <string>
#include <vector>

#include "ExpCatalogue.h"
#include "TblDef.h"
#include "db/procs.h"

void ConvRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The log table's columns are those of the catalogue's layout (MNLGT's).
    const expcat::Layout* l = expcat::Find(expcat::MakeTag("LGDT"));
    std::vector<std::string> params;
    std::string names, values;
    for (uint32_t i = 0; i < l->columnCount; ++i) {
      params.push_back(l->columns[i].name);
      names += std::string(i ? ", " : "") + "LGDT_" + l->columns[i].name;
      values += std::string(i ? ", " : "") + "@" + l->columns[i].name;
    }
    wpdb::RegisterSqlProcedure("kwen_sp_CMN_WriteRecordDataLGDT", params,
                               "INSERT INTO LGDT (" + names + ") VALUES (" + values + ")");
    // KFUYT in all its columns (its accessor writes fewer of them).
    const dacr::TableDef& k = dacr::TableOf<StKFUYINFO>();
    params.clear(), names.clear(), values.clear();
    for (uint32_t i = 0; i < k.columnCount; ++i) {
      params.push_back(k.columns[i].name);
      names += std::string(i ? ", " : "") + k.table + "_" + k.columns[i].name;
      values += std::string(i ? ", " : "") + "@" + k.columns[i].name;
    }
    wpdb::RegisterSqlProcedure("kwen_sp_CNV_WriteRecordDataKFUYT", params,
                               "INSERT INTO KFUYT (" + names + ") VALUES (" + values + ")");
    // The newest year with year-end rows, 0 without any.
    wpdb::RegisterSqlProcedure("kwen_sp_A010_GetNewNenchoYear", {},
                               "SELECT COALESCE(MAX(NDATT_NenchoYY), 0) FROM NDATT");
    // The layout steps' writes of one rule over the company, and their
    // per-employee writes, each kept prepared for the whole pass. A bound
    // LastID keeps a pass that stopped to the employees it reached; rows
    // that hold the values already are not written again (the master's
    // reset and its change flag 1 to 2011 in one pass over it).
    wpdb::RegisterSqlProcedure(
        "kwen_sp_CNV_ResetShedNenshoV80000", {"LastID"},
        "UPDATE SHEDT SET SHEDT_NenshoCount = 0, SHEDT_FuyoSeinenCount = 0, SHEDT_FuyoNotSeinenCount = 0, "
        "SHEDT_OttoYN = 0, SHEDT_HonninKubunRonenshaYN = 0, SHEDT_FuyoChangeFlag = CASE WHEN SHEDT_FuyoChangeFlag = 1 "
        "THEN 2011 ELSE SHEDT_FuyoChangeFlag END WHERE SHEDT_ShainID <= @LastID AND (SHEDT_NenshoCount <> 0 OR "
        "SHEDT_NenshoCount IS NULL OR SHEDT_FuyoSeinenCount <> 0 OR SHEDT_FuyoSeinenCount IS NULL OR "
        "SHEDT_FuyoNotSeinenCount <> 0 OR SHEDT_FuyoNotSeinenCount IS NULL OR SHEDT_OttoYN <> 0 OR SHEDT_OttoYN IS "
        "NULL OR SHEDT_HonninKubunRonenshaYN <> 0 OR SHEDT_HonninKubunRonenshaYN IS NULL OR SHEDT_FuyoChangeFlag = 1)");
    wpdb::RegisterSqlProcedure("kwen_sp_CNV_SetShedNenshoV80000", {"ShainID", "NenshoCount"},
                               "UPDATE SHEDT SET SHEDT_NenshoCount = @NenshoCount WHERE SHEDT_ShainID = @ShainID");
    wpdb::RegisterSqlProcedure("kwen_sp_CNV_SetNdatNenshoV80000", {"ShainID", "NenshoCount"},
                               "UPDATE NDATT SET NDATT_NenshoCount = @NenshoCount, NDATT_Gen0_FuyoNensyo = @NenshoCount "
                               "WHERE NDATT_ShainID = @ShainID AND NDATT_KakuteizumiFlag = 0 AND NDATT_NenchoYY >= 2011");
    // The household head of the year before, into a newest row that is
    // unsettled and has none (an empty text may be stored as NULL).
    {
      std::string head = "UPDATE NDATT SET ";
      const char* const cols[] = {"SetainushiName", "SetaiRelationCode", "SetaiRelationName"};
      for (const char* c : cols)
        head += std::string(c == cols[0] ? "" : ", ") + "NDATT_" + c + " = (SELECT p.NDATT_" + c +
                " FROM NDATT p WHERE p.NDATT_ShainID = NDATT.NDATT_ShainID AND p.NDATT_NenchoYY = @Before)";
      head +=
          " WHERE NDATT_NenchoYY = @Year AND NDATT_KakuteizumiFlag = 0 AND (NDATT_SetainushiName = '' OR "
          "NDATT_SetainushiName IS NULL) AND (NDATT_SetaiRelationCode = 0 OR NDATT_SetaiRelationCode IS NULL) AND "
          "(NDATT_SetaiRelationName = '' OR NDATT_SetaiRelationName IS NULL) AND EXISTS (SELECT p.NDATT_ShainID FROM "
          "NDATT p WHERE p.NDATT_ShainID = NDATT.NDATT_ShainID AND p.NDATT_NenchoYY = @Before) AND NDATT_ShainID IN "
          "(SELECT SHEDT_ShainID FROM SHEDT WHERE SHEDT_ShainID <= @LastID)";
      wpdb::RegisterSqlProcedure("kwen_sp_CNV_TakeOverSetainushiV80000", {"Year", "Before", "LastID"}, head);
    }
    wpdb::RegisterSqlProcedure("kwen_sp_CNV_SetShedYoungV100000", {"ShainID", "Young"},
                               "UPDATE SHEDT SET SHEDT_DokyoTokushoNenshoCount = @Young WHERE SHEDT_ShainID = @ShainID");
    wpdb::RegisterSqlProcedure("kwen_sp_CNV_SetNdatYoungV100000", {"ShainID", "Young", "Year"},
                               "UPDATE NDATT SET NDATT_DokyoTokushoNenshoCount = @Young WHERE NDATT_ShainID = @ShainID "
                               "AND NDATT_NenchoYY = @Year");
    wpdb::RegisterSqlProcedure("kwen_sp_CNV_SetShedMarkV100000", {"ShainID", "Mark"},
                               "UPDATE SHEDT SET SHEDT_FuyoTenyuryoku = @Mark WHERE SHEDT_ShainID = @ShainID");
    wpdb::RegisterSqlProcedure("kwen_sp_CNV_SetNdatMarkV100000", {"ShainID", "Mark", "Year"},
                               "UPDATE NDATT SET NDATT_FuyoTenyuryoku = @Mark WHERE NDATT_ShainID = @ShainID AND "
                               "NDATT_NenchoYY = @Year");
    // The open personal-number periods of the employees (order 0) and of
    // their family entries with a number, where missing: copies of the row
    // of FirstID/FirstOrder but for the key, employees first, each in key
    // order (a family entry of order 0 is the employee's own).
    {
      const dacr::TableDef& m = dacr::TableOf<StMNHTINFO>();
      std::string rest, copied;
      for (uint32_t i = 0; i < m.columnCount; ++i) {
        const std::string c = std::string(m.table) + "_" + m.columns[i].name;
        if (c == "MNHTT_ShainID" || c == "MNHTT_DispOrder") continue;
        rest += ", " + c;
        copied += ", t." + c;
      }
      const std::string from =
          " CROSS JOIN MNHTT t WHERE t.MNHTT_ShainID = @FirstID AND t.MNHTT_DispOrder = @FirstOrder AND "
          "t.MNHTT_PeriodEnd = 99991231 AND NOT EXISTS (SELECT m.MNHTT_ShainID FROM MNHTT m WHERE m.MNHTT_ShainID = ";
      wpdb::RegisterSqlProcedure(
          "kwen_sp_CNV_AddMnhtV110100", {"FirstID", "FirstOrder"},
          "INSERT INTO MNHTT (MNHTT_ShainID, MNHTT_DispOrder" + rest + ") SELECT SHEDT_ShainID, 0" + copied +
              " FROM SHEDT" + from +
              "SHEDT_ShainID AND m.MNHTT_DispOrder = 0 AND m.MNHTT_PeriodEnd = 99991231) ORDER BY SHEDT_ShainID;"
              "INSERT INTO MNHTT (MNHTT_ShainID, MNHTT_DispOrder" + rest + ") SELECT f.SSIMT_ShainID, f.SSIMT_DispOrder" +
              copied +
              " FROM (SELECT DISTINCT SSIMT_ShainID, SSIMT_DispOrder FROM SSIMT WHERE SSIMT_ShainID IN (SELECT "
              "SHEDT_ShainID FROM SHEDT) AND SSIMT_HistoryID = 1030 AND SSIMT_SubID = 15) f" + from +
              "f.SSIMT_ShainID AND m.MNHTT_DispOrder = f.SSIMT_DispOrder AND m.MNHTT_PeriodEnd = 99991231) ORDER BY "
              "f.SSIMT_ShainID, f.SSIMT_DispOrder");
    }
    // The older program's settings rows for SMD2T: this version keeps none
    // there, so there is nothing to hand back (the four columns the step
    // binds, no row).
    wpdb::RegisterSqlProcedure("kwen_sp_CMN_GetDataForSMD2T", {},
                               "SELECT 0, 0, '', 0 WHERE 1 = 0");
    // The initial pay and bonus rows the older program wrote here are the
    // new company's own rows already: these change nothing.
    wpdb::RegisterSqlProcedure("kwen_sp_CMN_SetInitDataPHEDT", {},
                               "UPDATE PHEDT SET PHEDT_PayYM = PHEDT_PayYM WHERE 1 = 0");
    wpdb::RegisterSqlProcedure("kwen_sp_CMN_SetInitDataBHEDT", {},
                               "UPDATE BHEDT SET BHEDT_ShoriYearCount = BHEDT_ShoriYearCount WHERE 1 = 0");
  });
}
