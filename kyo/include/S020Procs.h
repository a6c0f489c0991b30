// The pay-side procedures (kwen_sp_S020_*) that the past payroll ledger and
// the slip reader read and write through: one month's pay rows of an
// employee, the group's item definitions, standing pay and layouts.
#pragma once

// Once per process; later calls do nothing.
void S020RegisterProcedures();
