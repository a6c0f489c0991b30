// The stored procedures of the wage-base tally.
#pragma once

void L010RegisterProcedures();
