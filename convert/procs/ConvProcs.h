// The conversion's stored procedures, registered once on first use.
#pragma once

void ConvRegisterProcedures();
