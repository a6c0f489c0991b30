// The year-to-date summaries: per pay month (or bonus year-count) of one
// employee between two keys, the key, the pay group and the three figures,
// in key order.
#include "BpayProcs.h"

#include <mutex>

#include "db/procs.h"

void BpayRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::Procedure p;
    p.name = "kwen_sp_BPAY_GetPaySummary";
    p.params = {"ShainID", "FirstYM", "LastYM"};
    p.sql =
        "SELECT PHEDT_PayYM, PHEDT_GroupID, PHEDT_ShikyuKinTaxationTotal, PHEDT_ShakaihokenTotalShain, "
        "PHEDT_IncomeTaxJisitu FROM PHEDT WHERE PHEDT_ShainID = @ShainID AND PHEDT_PayYM BETWEEN @FirstYM AND "
        "@LastYM ORDER BY PHEDT_PayYM";
    wpdb::RegisterProcedure(p);
    p.name = "kwen_sp_BPAY_GetBonusSummary";
    p.params = {"ShainID", "FirstCount", "LastCount"};
    p.sql =
        "SELECT BHEDT_ShoriYearCount, BHEDT_GroupID, BHEDT_ShikyuKinTaxationTotal, BHEDT_ShakaihokenTotalShain, "
        "BHEDT_IncomeTaxJisitu FROM BHEDT WHERE BHEDT_ShainID = @ShainID AND BHEDT_ShoriYearCount BETWEEN "
        "@FirstCount AND @LastCount ORDER BY BHEDT_ShoriYearCount";
    wpdb::RegisterProcedure(p);
  });
}
