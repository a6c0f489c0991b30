// The tools module's procedures: the print orders of a pay month and the
// year-end row of an employee with a spouse, for the payslip distribution.
// Arguments are bound parameters.
#include "ToolProcs.h"

#include "KyoProcs.h"
#include "R020Procs.h"
#include "S020Procs.h"

#include <mutex>
#include <string>

#include "SlipNdatRow.h"
#include "TblDef.h"
#include "db/procs.h"

void ToolRegisterProcedures() {
  // The pay header of an employee's month is the shared pay-side read.
  S020RegisterProcedures();
  R020RegisterSlipProcedures();
  // The item-master searches of the labour-standards flags are the
  // overtime entry's.
  KyoRegisterProcedures();
  static std::once_flag once;
  std::call_once(once, [] {
    const std::string cols =
        "SELECT SHEDT_ShainID, SHEDT_BumonID, SHEDT_Name, SHEDT_BasepayType, SHEDT_ShugyoType, SHEDT_ZeihyoType, "
        "SHEDT_GroupID FROM SHEDT WHERE EXISTS (SELECT 1 FROM PHEDT WHERE PHEDT_PayYM = @PayYM AND PHEDT_GroupID = "
        "@GroupID AND PHEDT_ShainID = SHEDT_ShainID";
    // Print orders: 1 every employee of the group with a header of the
    // month, 2 those whose header is locked; by code.
    wpdb::RegisterSqlProcedure("kwen_sp_S020_FindPrintStaffIdx1", {"GroupID", "PayYM"},
                               cols + ") ORDER BY SHEDT_ShainID");
    wpdb::RegisterSqlProcedure("kwen_sp_S020_FindPrintStaffIdx2", {"GroupID", "PayYM"},
                               cols + " AND PHEDT_PayLock = 1) ORDER BY SHEDT_ShainID");
    // A pay month's slip rows of the employees whose codes lie between two,
    // by code and then as the one-employee reads order them: the range is
    // sought on the key (month, employee), never a walk of the month.
    const auto run = [](const char* name, const char* table, const std::string& where, const char* order) {
      const std::string t = table;
      wpdb::RegisterSqlProcedure((std::string("kwen_sp_S020_") + name).c_str(), {"PayYM", "First", "Last"},
                                 "SELECT " + dacr::ColumnList(table) + " FROM " + t + " WHERE " + t +
                                     "_PayYM = @PayYM AND " + t + "_ShainId BETWEEN @First AND @Last" + where +
                                     " ORDER BY " + t + "_ShainId" + (order ? std::string(", ") + order : ""));
    };
    run("ReadPhedRun", "PHEDT", "", nullptr);
    run("ReadPkinRun", "PKINT", "", "PKINT_KintaiId");
    run("ReadPShikyuRun", "PSKJT", " AND PSKJT_ItemType = 2", "PSKJT_ItemId");
    run("ReadPKoujyoRun", "PSKJT", " AND PSKJT_ItemType = 3", "PSKJT_ItemId");
    run("ReadPbnkRun", "PBNKT", "", "PBNKT_FurikomiNo");
    // The year-end lists of a year, by code: every employee with year-end
    // data; those who left within the year; those with no leaving date or
    // one after the year; those who left between two dates (yyyymmdd).
    // An empty date is null or the zero date.
    std::string list = "SELECT ";
    int columns = 0;
#define WM_SLIP_NDAT_SELECT(t, f, n, sql) list += std::string(columns++ ? ", " : "") + sql;
    WM_SLIP_NDAT_COLUMNS(WM_SLIP_NDAT_SELECT)
#undef WM_SLIP_NDAT_SELECT
    for (; columns < kSlipNdatColumns; ++columns) list += ", 0";
    list += " FROM NDATT JOIN SHEDT ON SHEDT_ShainID = NDATT_ShainID WHERE NDATT_NenchoYY = @Year";
    const std::string left = "SHEDT_TaishokuYMD IS NOT NULL AND SHEDT_TaishokuYMD >= '1900'";
    const std::string leftIn = "SUBSTR(SHEDT_TaishokuYMD, 1, 4) = CAST(@Year AS TEXT)";
    const char* byCode = " ORDER BY NDATT_ShainID";
    wpdb::RegisterSqlProcedure("kwen_sp_A080_GetAllNdatDataN", {"Year"}, list + byCode);
    wpdb::RegisterSqlProcedure("kwen_sp_A080_GetAllNdatTyutoDataN", {"Year"},
                               list + " AND " + left + " AND " + leftIn + byCode);
    wpdb::RegisterSqlProcedure("kwen_sp_A080_GetAllNdatZaishokuDataN", {"Year"},
                               list + " AND NOT (" + left + " AND SUBSTR(SHEDT_TaishokuYMD, 1, 4) <= CAST(@Year AS TEXT))" +
                                   byCode);
    wpdb::RegisterSqlProcedure(
        "kwen_sp_A080_GetAllNdatTaishokuDataN", {"Year", "From", "To"},
        list + " AND " + left +
            " AND CAST(REPLACE(SUBSTR(SHEDT_TaishokuYMD, 1, 10), '-', '') AS INTEGER) BETWEEN CAST(@From AS INTEGER) AND "
            "CAST(@To AS INTEGER)" + byCode);
    // The employee's year-end row of the year when its spouse category is set.
    wpdb::RegisterSqlProcedure("kwen_sp_A080_FindOttoYNStaff", {"Year", "ShainID"},
                               "SELECT NDATT_NenchoYY, NDATT_ShainID, NDATT_HaiguushaType FROM NDATT WHERE NDATT_NenchoYY "
                               "= @Year AND NDATT_ShainID = @ShainID AND NDATT_HaiguushaType <> 0");
  });
}
