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
