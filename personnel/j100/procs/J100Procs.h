// Registers the work-group screen's stored procedures once per process.
#pragma once

#include <vector>

namespace wpdb {
class ProcContext;
struct Value;
}  // namespace wpdb

void J100RegisterProcedures();
// Registers them again (after a test replaced one).
void J100RegisterProceduresAgain();
// The body of kqel_sp_J100_CreateGCALT.
void J100CreateGcalt(wpdb::ProcContext& ctx, const std::vector<wpdb::Value>& args);
