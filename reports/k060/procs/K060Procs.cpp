// The procedures of the annual pay list (K060); every argument is a bound
// parameter. Decisions they fix:
// - Employees: SHEDT LEFT JOIN BUMNT on the employee's department, the
//   large, middle and small codes each 0 = any, the position
//   (SHEDT_Status, list 1014) and the sex within their ranges (NULL as 0),
//   status 1 without a retirement date, 2 with one, 0 all; by (large,
//   middle, small, department, code) or by code. Columns: department,
//   code, 0, 0, name, retirement date.
// - KyuyoData: the employee's PHEDT rows of PayYM from-to (employee 0:
//   every employee's, one read for a tally): PayYM, employee,
//   ShikyuKinTotal. SyoyoData: the BHEDT rows of the year-counts from-to:
//   key, employee, ShikyuKinTotal; by employee, then key.
// - SyouyoSiharaiData is the wage ledger's body, registered there under
//   this screen's name.
#include "K060Procs.h"

#include <mutex>
#include <string>

#include "db/procs.h"
#include "common/procs/K050Procs.h"

namespace {

void K060Register() {
  const std::string shain =
      "SELECT COALESCE(S.SHEDT_BumonID, 0), S.SHEDT_ShainID, 0, 0, S.SHEDT_Name, S.SHEDT_TaishokuYMD FROM SHEDT S LEFT "
      "JOIN BUMNT D ON D.BUMNT_DeptCode = S.SHEDT_BumonID WHERE (@Dai = 0 OR D.BUMNT_DaiIchiCode = @Dai) AND (@Chu = 0 "
      "OR D.BUMNT_ChuIchiCode = @Chu) AND (@Sho = 0 OR D.BUMNT_ShoIchiCode = @Sho) AND COALESCE(S.SHEDT_Status, 0) >= "
      "@P1 AND COALESCE(S.SHEDT_Status, 0) <= @P2 AND COALESCE(S.SHEDT_Sex, 0) >= @S1 AND COALESCE(S.SHEDT_Sex, 0) <= "
      "@S2 AND (@K = 0 OR (@K = 1 AND S.SHEDT_TaishokuYMD IS NULL) OR (@K = 2 AND S.SHEDT_TaishokuYMD IS NOT NULL))";
  const std::vector<std::string> args = {"Dai", "Chu", "Sho", "P1", "P2", "S1", "S2", "K"};
  wpdb::RegisterSqlProcedure("kwen_sp_K060_SyainData_OrderShainID3", args, shain + " ORDER BY S.SHEDT_ShainID");
  wpdb::RegisterSqlProcedure("kwen_sp_K060_SyainData_OrderBumonID3", args,
                             shain + " ORDER BY COALESCE(D.BUMNT_DaiIchiCode, 0), COALESCE(D.BUMNT_ChuIchiCode, 0), "
                                     "COALESCE(D.BUMNT_ShoIchiCode, 0), COALESCE(S.SHEDT_BumonID, 0), S.SHEDT_ShainID");
  wpdb::RegisterSqlProcedure("kwen_sp_K060_KyuyoData", {"E", "F", "T"},
                             "SELECT PHEDT_PayYM, PHEDT_ShainID, COALESCE(PHEDT_ShikyuKinTotal, 0) FROM PHEDT WHERE (@E = 0 "
                             "OR PHEDT_ShainID = @E) AND PHEDT_PayYM >= @F AND PHEDT_PayYM <= @T ORDER BY PHEDT_ShainID, "
                             "PHEDT_PayYM");
  wpdb::RegisterSqlProcedure("kwen_sp_K060_SyoyoData", {"E", "F", "T"},
                             "SELECT BHEDT_ShoriYearCount, BHEDT_ShainID, COALESCE(BHEDT_ShikyuKinTotal, 0) FROM BHEDT "
                             "WHERE (@E = 0 OR BHEDT_ShainID = @E) AND BHEDT_ShoriYearCount >= @F AND "
                             "BHEDT_ShoriYearCount <= @T ORDER BY BHEDT_ShainID, BHEDT_ShoriYearCount");
}

}  // namespace

void K060RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    K050RegisterProcedures();  // SyouyoSiharaiData of this screen
    K060Register();
  });
}
