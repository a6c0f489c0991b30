// Registers the stored procedures of the salary and bonus tallies
// (kwen_sp_K020_*, kwen_sp_K030_*, kwen_sp_K050_ReadSmd2Info) once per
// process; the layout write the wage ledger's procedures share.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wpdb {
struct Value;
class ProcContext;
}  // namespace wpdb

void SyukeiRegisterProcedures();
// Stores the SMDGT row (code, kind): a[0] the update time, a[1..n] codes.
void SyukeiWriteLayout(wpdb::ProcContext& ctx, const char* proc, int code, int kind, const std::vector<wpdb::Value>& a,
                       size_t n);
// The codes of the item-row table `tb` with a row in the period @F..@T
// (of types 2 and 3 when typed; of pay group @G, 0 every group, when
// byGroup), in code order: one statement walking the kind index.
std::string SyukeiPeriodCodes(const char* tb, const char* code, const char* per, bool typed, bool byGroup);
