// Registers the stored procedures of the salary and bonus tallies
// (kwen_sp_K020_*, kwen_sp_K030_*, kwen_sp_K050_ReadSmd2Info) once per
// process.
#pragma once

void SyukeiRegisterProcedures();
