// Registers the kqel_sp_D010_ procedures of the work-group calendar (once).
#pragma once

void D010RegisterProcedures();

#include <vector>

#include "db/procs.h"

// kqel_sp_D010_AppendGCALT (group, first, last): the range's missing days.
void D010AppendGcalt(wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args);
