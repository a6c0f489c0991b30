// kwen_sp_T050_*: the employee list, item names, the free rows of a ledger
// year, one month's pay rows, the closing dates, the deletes and the typed
// cell writes of the past payroll ledger.
#include "common/procs/T050Procs.h"

#include <mutex>
#include <cstdio>
#include <string>
#include <vector>

#include "S020Procs.h"
#include "TblDef.h"
#include "common/T050060Year.h"
#include "db/procs.h"

namespace {

void Sql(const char* name, std::vector<std::string> params, const std::string& sql,
         std::vector<std::string> dates = {}) {
  wpdb::RegisterSqlProcedure((std::string("kwen_sp_T050_") + name).c_str(), std::move(params), sql, std::move(dates));
}

const char* const kMonth = " WHERE %s_ShainId = @S AND %s_PayYM = @P";

std::string Month(const char* table) {
  char buf[128];
  std::snprintf(buf, sizeof buf, kMonth, table, table);
  return buf;
}

}  // namespace

void T050RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    S020RegisterProcedures();
    // Employees in code order; a retirement date marks the retired.
    const std::string shain = "SELECT SHEDT_ShainID, SHEDT_Name, SHEDT_TaishokuYMD FROM SHEDT";
    Sql("GetShainDataAll", {}, shain + " ORDER BY SHEDT_ShainID");
    Sql("GetShainDataBumon", {"B"}, shain + " WHERE SHEDT_BumonID = @B ORDER BY SHEDT_ShainID");
    // The code arrives as a number: item codes are digits.
    Sql("GetKoumokuData", {"C", "K"},
        "SELECT 1, ITEMT_ItemType, ITEMT_ItemKind, ITEMT_ItemID, ITEMT_ItemName FROM ITEMT WHERE ITEMT_ItemID = "
        "CAST(@C AS VARCHAR(9))");
    // The item master rows of the codes given (up to 256, texts), in code
    // order: one statement a count of codes, kept by the engine.
    std::vector<std::string> codes;
    for (int k = 1; k <= 256; ++k) codes.push_back("C" + std::to_string(k));
    wpdb::RegisterNativeProcedure(
        "kwen_sp_T050_GetKoumokuList", codes,
        [](wpdb::ProcContext& c, const std::vector<wpdb::Value>& a) {
          std::string in;
          for (size_t k = 0; k < a.size(); ++k) in += k ? ", ?" : "?";
          // No code: the list of the empty code, as a text of none read.
          const std::vector<wpdb::Value> none{wpdb::Value::OfText("")};
          c.Return({"One", "ITEMT_ItemType", "ITEMT_ItemKind", "ITEMT_ItemID", "ITEMT_ItemName"},
                   c.Query("SELECT 1, ITEMT_ItemType, ITEMT_ItemKind, ITEMT_ItemID, ITEMT_ItemName FROM ITEMT WHERE "
                           "ITEMT_ItemID IN (" + (a.empty() ? std::string("?") : in) + ") ORDER BY ITEMT_ItemID",
                           a.empty() ? none : a));
        },
        true);
    // Free rows of a year: attendance by kind (4 days, 5 counts, 6 times),
    // payments and deductions by type and class; by code, then month; or
    // of every kind and class at once, by kind (type and class) first.
    // Each month's rows of the employee sought on the key; the kind filters
    // with a unary plus, so that the kind index does not walk every
    // employee's rows of the kind a month.
    const std::string kin = dacr::EmployeePeriodsSql(
        "PKINT", "PayYM", false, {"PayYM", "ItemKind", "KintaiId", "ItemName", "TimeCount", "DayKind"}, "@S", "@F", "@T");
    const std::string skj = dacr::EmployeePeriodsSql(
        "PSKJT", "PayYM", false, {"PayYM", "ItemType", "ItemKind", "ItemId", "ItemName", "Amount"}, "@S", "@F", "@T");
    Sql("GetFreeKintaiData", {"S", "F", "T", "K"}, kin + " AND +PKINT_ItemKind = @K ORDER BY PKINT_KintaiId, PKINT_PayYM");
    Sql("GetFreeShikyuKojoData", {"S", "F", "T", "C", "Y"},
        skj + " AND +PSKJT_ItemType = @Y AND +PSKJT_ItemKind = @C ORDER BY PSKJT_ItemId, PSKJT_PayYM");
    Sql("GetDayKindFreeData", {"S", "F", "T", "K", "D"},
        dacr::EmployeePeriodsSql("PKINT", "PayYM", false,
                                 {"PayYM", "ItemKind", "DayKind", "KintaiId", "ItemName", "TimeCount"}, "@S", "@F", "@T") +
            " AND +PKINT_ItemKind = @K AND +PKINT_DayKind = @D ORDER BY PKINT_KintaiId, PKINT_PayYM");
    Sql("GetFreeKintaiYear", {"S", "F", "T"}, kin + " ORDER BY PKINT_ItemKind, PKINT_KintaiId, PKINT_PayYM");
    Sql("GetFreeShikyuKojoYear", {"S", "F", "T"},
        skj + " ORDER BY PSKJT_ItemType, PSKJT_ItemKind, PSKJT_ItemId, PSKJT_PayYM");
    // The year's pay headers and overtime rows of an employee, each month sought.
    Sql("ReadPhedYear", {"S", "F", "T"}, t050060::YearRecordsSql("PHEDT", "PayYM", false));
    Sql("ReadPzanYear", {"S", "F", "T"}, t050060::YearRecordsSql("PZANT", "PayYM", false));
    // One month's rows, as stored.
    Sql("GetPskjTable", {"S", "P"}, "SELECT * FROM PSKJT" + Month("PSKJT") + " ORDER BY PSKJT_ItemId");
    Sql("GetPkinTable", {"S", "P"}, "SELECT * FROM PKINT" + Month("PKINT") + " ORDER BY PKINT_KintaiId");
    Sql("GetPbnkTable", {"S", "P"}, "SELECT * FROM PBNKT" + Month("PBNKT") + " ORDER BY PBNKT_FurikomiNo");
    std::string close = "SELECT PCLDT_CloseDate1";
    for (int m = 2; m <= 12; ++m) close += ", PCLDT_CloseDate" + std::to_string(m);
    Sql("GetShimeInfo", {"G", "Y"}, close + " FROM PCLDT WHERE PCLDT_GroupId = @G AND PCLDT_CurrentPayYear = @Y");
    Sql("DeletePayTable", {"P", "S"}, "DELETE FROM PHEDT WHERE PHEDT_PayYM = @P AND PHEDT_ShainID = @S");
    Sql("DeletePskjTable", {"P", "S"}, "DELETE FROM PSKJT WHERE PSKJT_PayYM = @P AND PSKJT_ShainId = @S");
    // A typed cell: the month's row changes, or is made from the item master
    // and the employee's pay group when the month has none.
    Sql("UpdatePskjTable", {"P", "S", "N", "I", "K", "Y", "A"},
        "UPDATE PSKJT SET PSKJT_UpdateYMD = @N, PSKJT_Amount = @A WHERE PSKJT_PayYM = @P AND PSKJT_ShainId = @S AND "
        "PSKJT_ItemId = @I;"
        "INSERT INTO PSKJT (PSKJT_PayYM, PSKJT_ShainId, PSKJT_ItemId, PSKJT_GroupID, PSKJT_CreateYMD, PSKJT_UpdateYMD, "
        "PSKJT_ItemName, PSKJT_ItemType, PSKJT_ItemKind, PSKJT_FixedYN, PSKJT_TaxationYN, PSKJT_OverworkBaseYN, "
        "PSKJT_AbsenceBaseYN, PSKJT_StandardPayYN, PSKJT_LabourInsuranceYN, PSKJT_InKindYN, PSKJT_MutualAidYN, "
        "PSKJT_Amount) SELECT @P, @S, @I, COALESCE(SHEDT_GroupID, 0), @N, @N, COALESCE(ITEMT_ItemName, ''), @Y, @K, "
        "COALESCE(ITEMT_KoteiHendoYN, 0), COALESCE(ITEMT_TaxationYN, 0), COALESCE(ITEMT_KijunnaiOverWorkYN, 0), "
        "COALESCE(ITEMT_KijunnaiAbsenceYN, 0), COALESCE(ITEMT_HyojunHoshuYN, 0), COALESCE(ITEMT_RohoYN, 0), "
        "COALESCE(ITEMT_GenbutsuYN, 0), 0, @A FROM SHEDT LEFT JOIN ITEMT ON ITEMT_ItemID = @I WHERE SHEDT_ShainID = "
        "@S AND NOT EXISTS (SELECT 1 FROM PSKJT WHERE PSKJT_PayYM = @P AND PSKJT_ShainId = @S AND PSKJT_ItemId = @I)",
        {"N"});
    Sql("UpdatePkinTable", {"P", "S", "N", "I", "K", "V"},
        "UPDATE PKINT SET PKINT_UpdateYMD = @N, PKINT_TimeCount = @V WHERE PKINT_PayYM = @P AND PKINT_ShainId = @S AND "
        "PKINT_KintaiId = @I;"
        "INSERT INTO PKINT (PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId, PKINT_GroupID, PKINT_CreateYMD, "
        "PKINT_UpdateYMD, PKINT_ItemKind, PKINT_DayKind, PKINT_ItemName, PKINT_TimeCount) SELECT @P, @S, @I, "
        "COALESCE(SHEDT_GroupID, 0), @N, @N, @K, COALESCE(ITEMT_DayKind, 0), COALESCE(ITEMT_ItemName, ''), @V FROM "
        "SHEDT LEFT JOIN ITEMT ON ITEMT_ItemID = @I WHERE SHEDT_ShainID = @S AND NOT EXISTS (SELECT 1 FROM PKINT WHERE "
        "PKINT_PayYM = @P AND PKINT_ShainId = @S AND PKINT_KintaiId = @I)",
        {"N"});
    // Employees of a pay month's headers for the payslips, by code: 1 all
    // of them, 2 those paid something (支給合計 not 0).
    const std::string print =
        "SELECT SHEDT_ShainID, SHEDT_GroupID, SHEDT_Name, SHEDT_BumonID, PHEDT_BumonID, PHEDT_PayYM FROM PHEDT JOIN "
        "SHEDT ON SHEDT_ShainID = PHEDT_ShainID WHERE PHEDT_PayYM = @P";
    Sql("FindPrintStaffIdx1", {"P"}, print + " ORDER BY SHEDT_ShainID");
    Sql("FindPrintStaffIdx2", {"P"}, print + " AND PHEDT_ShikyuKinTotal <> 0 ORDER BY SHEDT_ShainID");
  });
}
