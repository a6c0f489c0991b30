// Bodies of the kwen_sp_S020_* procedures (see S020Procs.h).
#include "S020Procs.h"

#include <mutex>
#include <string>

#include "StITEMJOININFO.h"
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
    // One employee's month, as stored; the payment and deduction rows by
    // the type the row was stored with, so a row whose item has left the
    // master still shows.
    const auto month = [](const char* name, const char* table, const std::string& where, const char* order) {
      const std::string t = table;
      Sql(name, {"PayYM", "ShainID"},
          "SELECT " + dacr::ColumnList(table) + " FROM " + t + " WHERE " + t + "_PayYM = @PayYM AND " + t +
              "_ShainId = @ShainID" + where + (order ? std::string(" ORDER BY ") + order : std::string()));
    };
    month("ReadPhedInfo", "PHEDT", "", nullptr);
    month("ReadPkinInfo", "PKINT", "", "PKINT_KintaiId");
    month("ReadPShikyuInfo", "PSKJT", " AND PSKJT_ItemType = 2", "PSKJT_ItemId");
    month("ReadPKoujyoInfo", "PSKJT", " AND PSKJT_ItemType = 3", "PSKJT_ItemId");
    month("ReadPbnkInfo", "PBNKT", "", "PBNKT_FurikomiNo");
    // Pay items of a kind (1 attendance, 2 payment, 3 deduction) for the
    // pay (PayBonusType 1 or 3) as StITEMJOININFO, in code order: every
    // system item, with its entry in the pay group where it has one; the
    // free items of the group's list.
    const std::string items = std::string("SELECT ") + dacr::ItemJoinSelectList() +
                              " FROM (SELECT ITEMT.*, CASE WHEN ITEMT_ItemType = 1 THEN 4 ELSE 1 END AS DispGroup "
                              "FROM ITEMT) ITEMT ";
    const std::string group = "JOIN GITMT ON GITMT_ItemId = ITEMT_ItemID AND GITMT_GroupId = @GroupID ";
    const std::string kind = "WHERE ITEMT_ItemType = @Kind AND ITEMT_PayBonusType IN (1, 3) AND ITEMT_SysFreeType = ";
    Sql("ReadItemSystemInfo2", {"GroupID", "Kind"}, items + "LEFT " + group + kind + "1 ORDER BY ITEMT_ItemID");
    Sql("ReadItemFreeInfo2", {"GroupID", "Kind"}, items + group + kind + "2 ORDER BY ITEMT_ItemID");
    // The employee's standard rows: payments (item type 2), deductions (3),
    // and the system items of either, which the engine takes last.
    const std::string sskj = "SELECT " + dacr::ColumnList("SSKJT") +
                             " FROM SSKJT JOIN ITEMT ON ITEMT_ItemID = SSKJT_ItemId WHERE SSKJT_ShainId = @ShainID AND ";
    Sql("ReadSskuInfo", {"ShainID"}, sskj + "ITEMT_ItemType = 2 ORDER BY SSKJT_ItemId");
    Sql("ReadSkojInfo", {"ShainID"}, sskj + "ITEMT_ItemType = 3 ORDER BY SSKJT_ItemId");
    Sql("ReadStanInfo", {"ShainID"}, sskj + "ITEMT_SysFreeType = 1 ORDER BY SSKJT_ItemId");
    Sql("ReadMeisaiLayout", {"G", "F"},
        "SELECT * FROM MLAYT WHERE MLAYT_PayBonusType = 1 AND MLAYT_GroupId = @G AND MLAYT_MeisaiName = @F");
  });
}
