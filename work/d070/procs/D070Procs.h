// Registers the kqel_sp_D070_ procedures of the time-card screen (once).
#pragma once

void D070RegisterProcedures();
