// Bodies of the kwen_sp_S020_* procedures (see S020Procs.h).
#include "S020Procs.h"

#include <mutex>
#include <string>

#include "TblDef.h"
#include "TblRecords.h"
#include "db/procs.h"

namespace {

void Sql(const char* name, std::vector<std::string> params, const std::string& sql,
         std::vector<std::string> dates = {}) {
  wpdb::RegisterSqlProcedure((std::string("kwen_sp_S020_") + name).c_str(), std::move(params), sql, std::move(dates));
}

// INSERT of every column of a table, parameters named p1.. in column order.
std::string InsertAll(const dacr::TableDef& t, std::vector<std::string>* params, std::vector<std::string>* dates) {
  std::string cols, vals;
  for (uint32_t i = 0; i < t.columnCount; ++i) {
    const std::string p = "p" + std::to_string(i + 1);
    params->push_back(p);
    if (t.columns[i].kind == dacr::ColKind::Date) dates->push_back(p);
    cols += (i ? ", " : "") + std::string(t.table) + "_" + t.columns[i].name;
    vals += (i ? ", @" : "@") + p;
  }
  return "INSERT INTO " + std::string(t.table) + " (" + cols + ") VALUES (" + vals + ")";
}

void Insert(const char* name, const dacr::TableDef& t) {
  std::vector<std::string> params, dates;
  std::string sql = InsertAll(t, &params, &dates);
  Sql(name, std::move(params), sql, std::move(dates));
}

}  // namespace

void S020RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    Insert("InsertPskjInfo", dacr::TableOf<StPSKJINFO>());
    Insert("InsertPkinInfo", dacr::TableOf<StPKININFO>());
    Insert("InsertPbnkInfo", dacr::TableOf<StPBNKINFO>());
    Sql("DeletePkinInfo", {"P", "S"}, "DELETE FROM PKINT WHERE PKINT_PayYM = @P AND PKINT_ShainId = @S");
    Sql("DeletePbnkInfo", {"P", "S"}, "DELETE FROM PBNKT WHERE PBNKT_PayYM = @P AND PBNKT_ShainId = @S");
    // One employee's month, as stored.
    Sql("ReadPhedInfo", {"P", "S"}, "SELECT * FROM PHEDT WHERE PHEDT_PayYM = @P AND PHEDT_ShainID = @S");
    Sql("ReadPkinInfo", {"P", "S"},
        "SELECT * FROM PKINT WHERE PKINT_PayYM = @P AND PKINT_ShainId = @S ORDER BY PKINT_KintaiId");
    Sql("ReadPShikyuInfo", {"P", "S"},
        "SELECT * FROM PSKJT WHERE PSKJT_PayYM = @P AND PSKJT_ShainId = @S AND PSKJT_ItemType = 2 ORDER BY "
        "PSKJT_ItemId");
    Sql("ReadPKoujyoInfo", {"P", "S"},
        "SELECT * FROM PSKJT WHERE PSKJT_PayYM = @P AND PSKJT_ShainId = @S AND PSKJT_ItemType = 3 ORDER BY "
        "PSKJT_ItemId");
    Sql("ReadPbnkInfo", {"P", "S"},
        "SELECT * FROM PBNKT WHERE PBNKT_PayYM = @P AND PBNKT_ShainId = @S ORDER BY PBNKT_FurikomiNo");
    // Pay items of a kind (1 attendance, 2 payment, 3 deduction), system or
    // free, in code order, with the group's formula columns.
    std::string items = "SELECT " + dacr::ColumnList("ITEMT") + ", COALESCE(GITMT_Formula, '')";
    for (int i = 1; i <= 20; ++i) items += ", COALESCE(GITMT_FormulaItem" + std::to_string(i) + ", '')";
    items +=
        " FROM ITEMT LEFT JOIN GITMT ON GITMT_ItemId = ITEMT_ItemID AND GITMT_GroupId = @G WHERE ITEMT_ItemType = @K "
        "AND ITEMT_PayBonusType IN (1, 3) AND ITEMT_SysFreeType = ";
    Sql("ReadItemSystemInfo2", {"G", "K"}, items + "1 ORDER BY ITEMT_ItemID");
    Sql("ReadItemFreeInfo2", {"G", "K"}, items + "2 ORDER BY ITEMT_ItemID");
    Sql("ReadStanInfo", {"S"}, "SELECT * FROM SSKJT WHERE SSKJT_ShainId = @S ORDER BY SSKJT_ItemId");
    Sql("ReadMeisaiLayout", {"G", "F"},
        "SELECT * FROM MLAYT WHERE MLAYT_PayBonusType = 1 AND MLAYT_GroupId = @G AND MLAYT_MeisaiName = @F");
  });
}
