// The stored procedures of the past bonus ledger (kwen_sp_T060_*),
// registered once per process with the bonus-side ones it shares.
#pragma once

void T060RegisterProcedures();
