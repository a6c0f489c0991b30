// Registers the salary-payment report's municipality lists
// (kwen_sp_A100_*, kwen_sp_K090_GetShyainChousonData) and its employee
// readers once per process.
#pragma once

#include <vector>

void K090EltaxRegisterProcedures();

// The columns (without the table prefix) the report's records take of an
// employee's master (kwen_sp_K090_GetEltaxShed) and year-end row
// (kwen_sp_K090_GetEltaxNdat): the readers name these and bind them alone.
const std::vector<const char*>& K090EltaxShedColumns();
const std::vector<const char*>& K090EltaxNdatColumns();
// Every column of the municipality master, in the table's order
// (kwen_sp_K090_GetEltaxAreas): its rows are whole, as a search fills one.
const std::vector<const char*>& K090EltaxAreaColumns();
// The year-end row's columns of the e-Tax withholding slip
// (kwen_sp_K090_GetHouteiNdats): the report's and a few more.
const std::vector<const char*>& K090HouteiNdatColumns();
