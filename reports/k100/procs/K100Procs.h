// Registers the stored procedures of the saved portal applications
// (kwen_sp_K100_*) once per process.
#pragma once

void K100RegisterProcedures();
