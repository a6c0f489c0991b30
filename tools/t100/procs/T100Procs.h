// The kwen_sp_T100_* procedures over KAIST, registered once per process.
#pragma once

void T100RegisterProcedures();
