// Registers the certificate screen's stored procedures once per process.
#pragma once

void J040RegisterProcedures();
