// The tools module's procedures: the print orders of a pay month and the
// year-end row of an employee with a spouse, for the payslip distribution.
// Arguments are bound parameters.
#include "ToolProcs.h"

#include "KyoProcs.h"
#include "R020Procs.h"
#include "S020Procs.h"

#include <mutex>
#include <string>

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
    // The employee's year-end row of the year when its spouse category is set.
    wpdb::RegisterSqlProcedure("kwen_sp_A080_FindOttoYNStaff", {"Year", "ShainID"},
                               "SELECT NDATT_NenchoYY, NDATT_ShainID, NDATT_HaiguushaType FROM NDATT WHERE NDATT_NenchoYY "
                               "= @Year AND NDATT_ShainID = @ShainID AND NDATT_HaiguushaType <> 0");
  });
}
