// kwen_sp_R025_UpdateCompt: the company's employee display mode and its
// update time.
#include "R025Procs.h"

#include <mutex>

#include "db/procs.h"

void R025RegisterProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    wpdb::Procedure p;
    p.name = "kwen_sp_R025_UpdateCompt";
    p.params = {"CompanyID", "UpdateYMD", "StaffDispMode"};
    p.dates = {"UpdateYMD"};
    p.sql =
        "UPDATE COMPT SET COMPT_UpdateYMD = @UpdateYMD, COMPT_StaffDispMode = CAST(@StaffDispMode AS INTEGER) "
        "WHERE COMPT_CompanyID = CAST(@CompanyID AS INTEGER)";
    wpdb::RegisterProcedure(p);
  });
}
