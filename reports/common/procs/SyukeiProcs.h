// Registers the stored procedures of the salary and bonus tallies
// (kwen_sp_K020_*, kwen_sp_K030_*, kwen_sp_K050_ReadSmd2Info) once per
// process; the layout write the wage ledger's procedures share.
#pragma once

#include <cstddef>
#include <vector>

namespace wpdb {
struct Value;
class ProcContext;
}  // namespace wpdb

void SyukeiRegisterProcedures();
// Stores the SMDGT row (code, kind): a[0] the update time, a[1..n] codes.
void SyukeiWriteLayout(wpdb::ProcContext& ctx, const char* proc, int code, int kind, const std::vector<wpdb::Value>& a,
                       size_t n);
