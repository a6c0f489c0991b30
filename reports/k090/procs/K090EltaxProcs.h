// Registers the salary-payment report's municipality lists
// (kwen_sp_A100_*, kwen_sp_K090_GetShyainChousonData) once per process.
#pragma once

void K090EltaxRegisterProcedures();
