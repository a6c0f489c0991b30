// The stored procedures of the cash denomination table.
#pragma once

void R050RegisterProcedures();
