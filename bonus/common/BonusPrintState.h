// The statement print settings of the bonus entry screens between the
// screen's print-settings row (PRIFT) and the print state the payslip print
// dialog and the page builders read: loaded (an empty title the bonus
// name, a stored 1 for zero items read as 3, an unset date the pay date)
// and written back (texts zero-terminated within their columns).
#pragma once

#include "StPBPRNSTATE.h"
#include "TblRecords.h"

namespace bonusprint {

void LoadState(const StPRIFINFO& row, const char* bonusName, DATE payDate, StPBPRNSTATE* st);
void SaveState(const StPBPRNSTATE& st, StPRIFINFO* row);

}  // namespace bonusprint
