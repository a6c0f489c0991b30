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

// The layout reconcile on the data manager's connection of the kind (0
// management, 1 company), inside the caller's transaction: the earlier
// builds' renames, every table made equal to its definition, missing
// tables and indexes made. `part` gets the table it failed on.
long ReconcileLayout(int kind, const char** part);
// The tables the reconcile replaced, dropped after its commit (a later
// reconcile drops what a killed run left).
long DropReconciled(int kind);

}  // namespace convupg
