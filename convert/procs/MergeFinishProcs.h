// The employee finishing pass's stored procedures, registered once on first use.
#pragma once

void MergeFinishRegisterProcedures();
