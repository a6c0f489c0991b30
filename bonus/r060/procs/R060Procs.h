// The stored procedures of the bonus simulation.
#pragma once

void R060RegisterProcedures();
