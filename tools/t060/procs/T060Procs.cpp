// kwen_sp_T060_*: the bonus calendar's years, an employee's header of a
// round, the free rows of a ledger year, one round's rows as stored, the
// attendance copy and the typed cell writes of the past bonus ledger. The
// deletes and the item and transfer copies are the shared library's
// (R020Procs.h); the employee list and item names are the pay ledger's.
#include "T060Procs.h"

#include <mutex>
#include <string>
#include <vector>

#include "R020Procs.h"
#include "TblDef.h"
#include "common/T050060Year.h"
#include "db/procs.h"
#include "common/procs/T050Procs.h"

namespace {

void T060Sql(const char* name, std::vector<std::string> params, const std::string& sql,
             std::vector<std::string> dates = {}) {
  wpdb::RegisterSqlProcedure((std::string("kwen_sp_T060_") + name).c_str(), std::move(params), sql, std::move(dates));
}

// One round's rows of an employee, as stored.
std::string T060Round(const char* table, const char* order) {
  return "SELECT " + dacr::ColumnList(table) + " FROM " + table + " WHERE " + table + "_ShainID = @S AND " + table +
         "_ShoriYearCount = @K ORDER BY " + table + "_" + order;
}

}  // namespace

void T060RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    T050RegisterProcedures();
    R020RegisterSlipProcedures();
    T060Sql("GetBcldtNen", {}, "SELECT BCLDT_ShoriYear FROM BCLDT ORDER BY BCLDT_ShoriYear DESC");
    T060Sql("GetSelBhedData", {"S", "K"},
            "SELECT BHEDT_ShoriYearCount, BHEDT_ShainID FROM BHEDT WHERE BHEDT_ShainID = @S AND BHEDT_ShoriYearCount "
            "= @K");
    // Free rows of a year: attendance by kind, payments and deductions by
    // type and class; by code, then round; or of every kind and class at
    // once, by kind (type and class) first. Each round sought on the key,
    // the kind filters off the kind index (unary plus).
    const std::string kin = dacr::EmployeePeriodsSql(
        "BKINT", "ShoriYearCount", true, {"ShoriYearCount", "ItemKind", "KintaiId", "ItemName", "TimeCount"}, "@S", "@F",
        "@T");
    const std::string skj = dacr::EmployeePeriodsSql(
        "BSKJT", "ShoriYearCount", true, {"ShoriYearCount", "ItemType", "ItemKind", "ItemId", "ItemName", "Amount"}, "@S",
        "@F", "@T");
    T060Sql("GetFreeKintaiData", {"S", "F", "T", "K"},
            kin + " AND +BKINT_ItemKind = @K ORDER BY BKINT_KintaiId, BKINT_ShoriYearCount");
    T060Sql("GetFreeShikyuKojoData", {"S", "F", "T", "C", "Y"},
            skj + " AND +BSKJT_ItemType = @Y AND +BSKJT_ItemKind = @C ORDER BY BSKJT_ItemId, BSKJT_ShoriYearCount");
    T060Sql("GetFreeKintaiYear", {"S", "F", "T"}, kin + " ORDER BY BKINT_ItemKind, BKINT_KintaiId, BKINT_ShoriYearCount");
    T060Sql("GetFreeShikyuKojoYear", {"S", "F", "T"},
            skj + " ORDER BY BSKJT_ItemType, BSKJT_ItemKind, BSKJT_ItemId, BSKJT_ShoriYearCount");
    // The year's bonus headers of an employee, each round sought.
    T060Sql("ReadBhedYear", {"S", "F", "T"}, t050060::YearRecordsSql("BHEDT", "ShoriYearCount", true));
    T060Sql("GetBskjTable", {"S", "K"}, T060Round("BSKJT", "ItemId"));
    T060Sql("GetBkinTable", {"S", "K"}, T060Round("BKINT", "KintaiId"));
    T060Sql("GetBbnkTable", {"S", "K"}, T060Round("BBNKT", "FurikomiNo"));
    // The copy's text leaves out the day kind: the item master's, as the
    // bonus calculation writes it; display group 4.
    T060Sql("InsertBkinInfo", {"K", "S", "I", "C", "U", "T", "N", "V"},
            "INSERT INTO BKINT (" + dacr::ColumnList("BKINT") +
                ") SELECT @K, @S, @I, 4, NULLIF(@C, '1899-12-30 00:00:00'), NULLIF(@U, '1899-12-30 00:00:00'), @T, "
                "COALESCE((SELECT ITEMT_DayKind FROM ITEMT WHERE ITEMT_ItemID = @I), 0), @N, @V",
            {"C", "U"});
    // A typed cell: the round's row changes, or is made from the item
    // master when the round has none.
    T060Sql("UpdateBskjTable", {"K", "S", "N", "I", "C", "Y", "A"},
            "UPDATE BSKJT SET BSKJT_UpdateYMD = @N, BSKJT_Amount = @A WHERE BSKJT_ShoriYearCount = @K AND "
            "BSKJT_ShainId = @S AND BSKJT_ItemId = @I;"
            "INSERT INTO BSKJT (" + dacr::ColumnList("BSKJT") +
                ") SELECT @K, @S, @I, 1, @N, @N, COALESCE(ITEMT_ItemName, ''), @Y, @C, COALESCE(ITEMT_TaxationYN, 0), "
                "0, COALESCE(ITEMT_RohoYN, 0), COALESCE(ITEMT_GenbutsuYN, 0), 0, @A FROM SHEDT LEFT JOIN ITEMT ON "
                "ITEMT_ItemID = @I WHERE SHEDT_ShainID = @S AND NOT EXISTS (SELECT 1 FROM BSKJT WHERE "
                "BSKJT_ShoriYearCount = @K AND BSKJT_ShainId = @S AND BSKJT_ItemId = @I)",
            {"N"});
    T060Sql("UpdateBkinTable", {"K", "S", "N", "I", "T", "V"},
            "UPDATE BKINT SET BKINT_UpdateYMD = @N, BKINT_TimeCount = @V WHERE BKINT_ShoriYearCount = @K AND "
            "BKINT_ShainId = @S AND BKINT_KintaiId = @I;"
            "INSERT INTO BKINT (" + dacr::ColumnList("BKINT") +
                ") SELECT @K, @S, @I, 4, @N, @N, @T, COALESCE(ITEMT_DayKind, 0), COALESCE(ITEMT_ItemName, ''), @V "
                "FROM SHEDT LEFT JOIN ITEMT ON ITEMT_ItemID = @I WHERE SHEDT_ShainID = @S AND NOT EXISTS (SELECT 1 "
                "FROM BKINT WHERE BKINT_ShoriYearCount = @K AND BKINT_ShainId = @S AND BKINT_KintaiId = @I)",
            {"N"});
  });
}
