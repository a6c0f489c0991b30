// Registers the kqel_sp_D070_ procedures of the time-card screen (once).
#pragma once

void D070RegisterProcedures();

#include <string>

// The staff lists' FROM and WHERE over SHEDT, BUMNT and SGRPT with the
// parameters @From, @To, @Group, @Dai, @Chu, @Sho, @Status (and @Part
// with the part-time filter); the duty schedule lists by the same rules.
std::string D070StaffFilter(bool partTime);
