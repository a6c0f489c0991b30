// What both past ledgers' print paths share on the processing side: the
// target list of a period kept to the employees the screen lists.
#pragma once

#include <vector>

#include "win/globalmem.h"

struct StT050SHAINROW;

namespace t050060 {

// Of a print order block (55-byte rows, the procedure's order), the rows
// of the screen's employees as the slip reader's rows in a new zero-filled
// block (*out, *count rows). The block in is not freed. -10000 when no
// block can be allocated.
long KeepListedPrintRows(void* block, unsigned rows, const std::vector<StT050SHAINROW>& shain, HGLOBAL* out,
                         long* count);

}  // namespace t050060
