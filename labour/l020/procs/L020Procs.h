// The stored procedures of the labour-insurance premium summary.
#pragma once

void L020RegisterProcedures();
