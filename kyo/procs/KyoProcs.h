// The company-database procedures of the shared business library (kwen_sp_BKYO_*).
#pragma once

// Once per process; later calls do nothing.
void KyoRegisterProcedures();
