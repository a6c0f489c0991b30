// Registers the electronic filing screens' stored procedures
// (kwen_sp_K090_*) once per process.
#pragma once

void K090RegisterProcedures();
