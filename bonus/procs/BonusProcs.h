// The stored procedures of the bonus module (ledger entry, bonus settings
// and the deletion of a round's data), registered once per process.
#pragma once

void BonusRegisterProcedures();
