// The wage ledger's procedures (kwen_sp_K050_*), registered once.
#pragma once

void K050RegisterProcedures();
