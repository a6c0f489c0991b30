// Registers the employee analysis tables' stored procedures once per process.
#pragma once

void J090RegisterProcedures();
