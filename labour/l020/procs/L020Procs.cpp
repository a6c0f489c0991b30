// kwen_sp_L020_Roho_CalcBaseSum_Whole3(PayFrom, PayTo, BonusFrom, BonusTo)
// and kwen_sp_L020_Roho_CalcBaseSum_BelongToSection2(..., Dept): one row
// per pay header whose month lies in [PayFrom, PayTo] and per bonus header
// whose round lies in [BonusFrom, BonusTo] (-1 leaves that side out), with
// the employee, the category, the accident flag, the wage subject to
// labour insurance and the employee's employment premium, by the rules of
// common/LabourRows.h. The department variant takes the headers whose
// BumonID is the department or lies under it: a department with three
// non-zero codes alone, any other with every department sharing its
// non-zero leading codes. Every argument is bound.
#include "L020Procs.h"

#include <mutex>
#include <string>

#include "common/LabourRows.h"
#include "db/procs.h"

namespace {

const char kL020Section[] =
    " AND (h.{T}_BumonID = @Dept OR h.{T}_BumonID IN (SELECT u.BUMNT_DeptCode FROM BUMNT u, BUMNT d"
    " WHERE d.BUMNT_DeptCode = @Dept"
    " AND NOT (d.BUMNT_DaiIchiCode <> 0 AND d.BUMNT_ChuIchiCode <> 0 AND d.BUMNT_ShoIchiCode <> 0)"
    " AND u.BUMNT_DaiIchiCode = d.BUMNT_DaiIchiCode"
    " AND (d.BUMNT_ChuIchiCode = 0 OR u.BUMNT_ChuIchiCode = d.BUMNT_ChuIchiCode)"
    " AND (d.BUMNT_ShoIchiCode = 0 OR u.BUMNT_ShoIchiCode = d.BUMNT_ShoIchiCode)))";

}  // namespace

void L020RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::RegisterSqlProcedure("kwen_sp_L020_Roho_CalcBaseSum_Whole3", {"PayFrom", "PayTo", "BonusFrom", "BonusTo"},
                               labour::BaseRowsSql("", "") + " ORDER BY 1");
    std::string pay = kL020Section, bonus = kL020Section;
    for (std::string* s : {&pay, &bonus})
      for (size_t at; (at = s->find("{T}")) != std::string::npos;) s->replace(at, 3, s == &pay ? "PHEDT" : "BHEDT");
    wpdb::RegisterSqlProcedure("kwen_sp_L020_Roho_CalcBaseSum_BelongToSection2",
                               {"PayFrom", "PayTo", "BonusFrom", "BonusTo", "Dept"},
                               labour::BaseRowsSql(pay, bonus) + " ORDER BY 1");
  });
}
