// The annual pay list's procedures (kwen_sp_K060_*), registered once.
#pragma once

void K060RegisterProcedures();
