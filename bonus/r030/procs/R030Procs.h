// The stored procedures of the list-form bonus entry, registered once per
// process (with the bonus module's, whose shared ones serve both forms).
#pragma once

void R030RegisterProcedures();
// The batch readers alone, again (after a test replaced one).
void R030RegisterBatchReaders();
