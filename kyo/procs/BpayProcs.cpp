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
        dacr::EmployeePeriodsSql("PHEDT", "PayYM", false,
                                 {"PayYM", "GroupID", "ShikyuKinTaxationTotal", "ShakaihokenTotalShain", "IncomeTaxJisitu"},
                                 "@ShainID", "@FirstYM", "@LastYM") +
        " ORDER BY PHEDT_PayYM";
    wpdb::RegisterProcedure(p);
    p.name = "kwen_sp_BPAY_GetBonusSummary";
    p.params = {"ShainID", "FirstCount", "LastCount"};
    p.sql =
        dacr::EmployeePeriodsSql(
            "BHEDT", "ShoriYearCount", true,
            {"ShoriYearCount", "GroupID", "ShikyuKinTaxationTotal", "ShakaihokenTotalShain", "IncomeTaxJisitu"},
            "@ShainID", "@FirstCount", "@LastCount") +
        " ORDER BY BHEDT_ShoriYearCount";
    wpdb::RegisterProcedure(p);
  });
}
