// The year-to-date summaries: per pay month (or bonus year-count) of one
// employee between two keys, the key, the pay group and the three figures,
// in key order; each key sought (the tables' keys lead with it).
#include "BpayProcs.h"

#include <mutex>

#include "TblDef.h"
#include "db/procs.h"

void BpayRegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::Procedure p;
    p.name = "kwen_sp_BPAY_GetPaySummary";
    p.params = {"ShainID", "FirstYM", "LastYM"};
    p.sql =
        dacr::PeriodsCte("m", "@FirstYM", "@LastYM", false) +
        "SELECT PHEDT_PayYM, PHEDT_GroupID, PHEDT_ShikyuKinTaxationTotal, PHEDT_ShakaihokenTotalShain, "
        "PHEDT_IncomeTaxJisitu FROM m CROSS JOIN PHEDT WHERE PHEDT_PayYM = m.p AND PHEDT_ShainID = @ShainID ORDER BY "
        "PHEDT_PayYM";
    wpdb::RegisterProcedure(p);
    p.name = "kwen_sp_BPAY_GetBonusSummary";
    p.params = {"ShainID", "FirstCount", "LastCount"};
    p.sql =
        dacr::PeriodsCte("r", "@FirstCount", "@LastCount", true) +
        "SELECT BHEDT_ShoriYearCount, BHEDT_GroupID, BHEDT_ShikyuKinTaxationTotal, BHEDT_ShakaihokenTotalShain, "
        "BHEDT_IncomeTaxJisitu FROM r CROSS JOIN BHEDT WHERE BHEDT_ShoriYearCount = r.p AND BHEDT_ShainID = "
        "@ShainID ORDER BY BHEDT_ShoriYearCount";
    wpdb::RegisterProcedure(p);
  });
}
