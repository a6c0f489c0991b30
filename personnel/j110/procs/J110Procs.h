// Registers the history-item screen's stored procedures once per process.
#pragma once

void J110RegisterProcedures();
// Registers them again (after a test replaced one).
void J110RegisterProceduresAgain();
