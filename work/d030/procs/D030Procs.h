// Registers the kqel_sp_D030_ procedures of the plan-and-result screen:
// once, or again to put back one a test replaced.
#pragma once

void D030RegisterProcedures(bool again = false);
