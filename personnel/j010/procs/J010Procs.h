// Registers the personnel record screen's stored procedures once per process.
#pragma once

void J010RegisterProcedures();
// Registers them again (after a test replaced one).
void J010RegisterProceduresAgain();
