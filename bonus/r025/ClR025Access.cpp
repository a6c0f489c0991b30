// The ledger window's company write, through the outside data accessor.
#include "ClR025Access.h"

#include <cstdio>

#include "ClDataAcr.h"
#include "TblRecords.h"
#include "LedgerDb.h"
#include "r025/procs/R025Procs.h"

// Formats the company's display mode and an update time into one stored procedure call, kept in
// the object's own buffer, and sends it through an accessor that lives only for that write.
ClR025Access::ClR025Access() : m_szSQL{} { R025RegisterProcedures(); }

long ClR025Access::UpdateCompt(const StCOMPINFO* comp, const char* time) {
  if (!comp || !time) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R025_UpdateCompt(%d, '%s', %d )}",
                static_cast<int>(comp->CompanyID), static_cast<const char*>(ledgerdb::Quoted(time)),
                static_cast<int>(comp->StaffDispMode));
  ClDataAcr acr;
  const long r = acr.CallSQLWrite(1, m_szSQL, 0);
  // Positive results become 0, so a caller can treat any nonzero value as failure.
  return r < 0 ? r : 0;
}
