// The company-database procedures of the journal export (kwen_sp_T020_*).
#pragma once

// Once per process; later calls do nothing.
void T020RegisterProcedures();
