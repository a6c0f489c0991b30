// The company-database procedures of the shared business library (kwen_sp_BKYO_*,
// and the overtime entry's kwen_sp_S020_* and kwen_sp_I020_* reads).
#pragma once

// Once per process; later calls do nothing.
void KyoRegisterProcedures();
