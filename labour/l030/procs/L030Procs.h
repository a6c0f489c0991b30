// The stored procedures of the separation certificate.
#pragma once

void L030RegisterProcedures();
