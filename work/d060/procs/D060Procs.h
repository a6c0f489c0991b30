// The company-database procedures of the time-recorder import
// (kqel_sp_D060_*).
#pragma once

// Once per process; later calls do nothing.
void D060RegisterProcedures();
// Registers them again, replacing what a test put in their place.
void D060RegisterProceduresAgain();
