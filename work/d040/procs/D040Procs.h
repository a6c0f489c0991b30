// Registers the kqel_sp_D040_ procedures of the duty schedule (once).
#pragma once

void D040RegisterProcedures();
