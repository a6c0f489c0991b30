// The ledger window's search conditions for dialog 4000, kept by the
// window between searches.
#pragma once

#include <cstdint>

#include "win/cstring.h"

struct StR020FINDST {
  int32_t BumonID = 0;  // 0 all departments
  int32_t Value = 0;    // the processor's, passed through
  CString PayDate;      // the processor's pay date as text, passed through
  int32_t GroupID = 0;  // 0 no pay group chosen
};
