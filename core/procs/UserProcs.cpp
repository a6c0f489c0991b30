// Procedures of the user table. Values arrive as typed parameters.
#include "db/procs.h"

namespace core {

void RegisterUserProcedures() {
  wpdb::Procedure p;
  p.name = "kwen_sp_KRYST_Delete";
  p.params = {"UserId"};
  p.sql = "DELETE FROM KRYST WHERE KRYST_UserId = @UserId";
  wpdb::RegisterProcedure(p);
}

}  // namespace core
