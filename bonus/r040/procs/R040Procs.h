// The bonus bank-transfer procedures: the pay groups that take part and
// the transfer rows of a round, registered once per process.
#pragma once

void R040RegisterProcedures();
