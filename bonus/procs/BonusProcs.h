// The stored procedures of the bonus module (ledger entry, bonus settings
// and the deletion of a round's data), registered once per process.
#pragma once

#include <string>

void BonusRegisterProcedures();
// The columns of a table (by its code, "BHED") in record order, for a
// select list.
std::string BonusColumns(const char* tableCode);
