// The employee roster's procedures (kwen_sp_K070_*), registered once.
#pragma once

void K070RegisterProcedures();
