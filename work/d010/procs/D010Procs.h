// Registers the kqel_sp_D010_ procedures of the work-group calendar (once).
#pragma once

void D010RegisterProcedures();
