// The stored procedures of the bonus module (ledger entry, bonus settings
// and the deletion of a round's data), registered once per process.
#pragma once

#include <string>

void BonusRegisterProcedures();
// The columns of a table (by its code, "BHED") in record order, for a
// select list.
std::string BonusColumns(const char* tableCode);
// Who is on the roll of a bonus paid on @PayDate: hired on or before it and
// not gone before it. One condition on SHEDT for every bonus screen's list.
extern const char* const kBonusOnRoll;
