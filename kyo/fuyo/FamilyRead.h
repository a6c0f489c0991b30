// An employee's family members read back from history section 1030 into
// StSHUYINFOEX records, in FamilyNo order (the inverse of the write-back).
#pragma once

#include <vector>

#include "StSHUYINFOEX.h"

// 0, or the read's negative result.
long ReadFamily(long shainId, std::vector<StSHUYINFOEX>* out);
