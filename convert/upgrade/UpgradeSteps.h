// What the upgrade runner calls: one row of the gate table run on the
// worker, and the layout reconcile of a database kind.
#pragma once

#include <cstdint>

#include "upgrade/UpgradeGates.h"

class ClDataConvertProc;

namespace convupg {

// The row's step with its arguments for the start version s (`flag` the
// out flag of order 3 that order 9 reads). A step this program does not
// have fails (-10100) with its name as the detail: data is never stamped
// past a step that did not run.
long RunGatedStep(ClDataConvertProc& proc, const GateRow& row, int32_t s, int* flag);
// Whether the program has the row's step.
bool HasGatedStep(const char* step);

// The chain of the per-company conversion for the source version s, in
// its caller's transaction: the rows gated for it, in order. The result
// of ChkFuyoTenyuryoku is not examined; a failing ConvHtdtV70100 leaves no
// detail text. 0 or the first failure.
long RunPerCompanyChain(ClDataConvertProc& proc, int32_t s);
// The merged conversion's chain without gates, in its caller's
// transaction: `selector` ConvLayoutV90000's mode (1 both sources, 2 the
// payroll one only, 3 no payroll source), `version` the source version
// ConvLayoutV100000 and ConvLayoutV160000 take. 0 or the first failure,
// its step's name in the detail text when that has none.
long RunUngatedChain(ClDataConvertProc& proc, int selector, long version);

// The layout reconcile on the data manager's connection of the kind (0
// management, 1 company), inside the caller's transaction: the earlier
// builds' renames, every table made equal to its definition, missing
// tables and indexes made. `part` gets the table it failed on.
long ReconcileLayout(int kind, const char** part);
// The tables the reconcile replaced, dropped after its commit (a later
// reconcile drops what a killed run left).
long DropReconciled(int kind);

}  // namespace convupg
