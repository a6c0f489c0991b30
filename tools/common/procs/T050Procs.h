// The stored procedures of the past payroll ledger (kwen_sp_T050_*),
// registered once per process, with the pay-side procedures it shares.
#pragma once

void T050RegisterProcedures();
