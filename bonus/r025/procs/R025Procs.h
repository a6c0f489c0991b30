// The stored procedure of the ledger window, registered once per process.
#pragma once

void R025RegisterProcedures();
