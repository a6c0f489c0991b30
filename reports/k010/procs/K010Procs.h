// The payment slip's procedures (kwen_sp_K010_*, kwen_sp_A010_*), registered
// once.
#pragma once

void K010RegisterProcedures();
