// The stored procedures of the tools module, registered once per process.
#pragma once

void ToolRegisterProcedures();
