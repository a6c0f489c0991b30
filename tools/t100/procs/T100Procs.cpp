// kwen_sp_T100_*: the calculation-condition tables kept in KAIST. A table
// is its rows (TableCode the table number, TableNo the row number, Text1
// the name, Value1 the kind, Amount1..3 start, end and amount in database
// units); every row carries the table's name and kind.
#include "t100/procs/T100Procs.h"

#include <mutex>
#include <string>

#include "db/procs.h"

namespace {

void T100Sql(const char* name, std::vector<std::string> params, const std::string& sql,
             std::vector<std::string> dates = {}) {
  wpdb::RegisterSqlProcedure((std::string("kwen_sp_T100_") + name).c_str(), std::move(params), sql,
                             std::move(dates));
}

}  // namespace

void T100RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    // One row per table, its first row's name and kind, by table number.
    T100Sql("GetTableData", {},
            "SELECT k.KAIST_TableCode, k.KAIST_Text1, k.KAIST_Value1 FROM KAIST k WHERE k.KAIST_TableNo = "
            "(SELECT MIN(m.KAIST_TableNo) FROM KAIST m WHERE m.KAIST_TableCode = k.KAIST_TableCode) "
            "ORDER BY k.KAIST_TableCode");
    T100Sql("GetDetailTableData", {"T"},
            "SELECT KAIST_TableCode, KAIST_TableNo, KAIST_Value1, KAIST_Amount1, KAIST_Amount2, KAIST_Amount3 "
            "FROM KAIST WHERE KAIST_TableCode = @T ORDER BY KAIST_TableNo");
    // Row 0 stands for every row of the table.
    T100Sql("DeleteTableData", {"T", "R"},
            "DELETE FROM KAIST WHERE KAIST_TableCode = @T AND (@R = 0 OR KAIST_TableNo = @R)");
    T100Sql("UpdateTableName", {"T", "N", "D"},
            "UPDATE KAIST SET KAIST_Text1 = @N, KAIST_UpdateYMD = @D WHERE KAIST_TableCode = @T", {"D"});
    const std::string insert =
        "INSERT INTO KAIST (KAIST_TableCode, KAIST_TableNo, KAIST_CreateYMD, KAIST_UpdateYMD, KAIST_Text1, "
        "KAIST_Value1, KAIST_Amount1, KAIST_Amount2, KAIST_Amount3) VALUES (@T, @R, @D, @D, @N, @K, @S, @E, @A)";
    T100Sql("InsertTable", {"T", "R", "D", "N", "K", "S", "E", "A"}, insert, {"D"});
    T100Sql("InsertTableData", {"T", "R", "D", "N", "K", "S", "E", "A"}, insert, {"D"});
    T100Sql("GetGITMTFormula", {}, "SELECT COALESCE(GITMT_Formula, '') FROM GITMT");
  });
}
