// The company-database procedures of the journal export (kwen_sp_T020_*).
#pragma once

// Once per process; later calls do nothing.
void T020RegisterProcedures();

#include <cstdint>

// Whether the company type (business form, industry) leaves employees of
// class `cls` out of the journal.
bool T020ClassExcluded(int64_t eigyo, int64_t gyoushu, int64_t cls);
