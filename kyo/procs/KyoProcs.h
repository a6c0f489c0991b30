// The company-database procedures of the dependants layer (kwen_sp_BKYO_*).
#pragma once

// Once per process; later calls do nothing.
void KyoRegisterProcedures();
