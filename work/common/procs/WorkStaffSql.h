// The staff lists' SQL that the procedures of the time cards (d070), the
// duty schedule (d040) and the plan-and-result screen (d030) share.
#pragma once

#include <string>

// The staff lists' FROM and WHERE over SHEDT, BUMNT and SGRPT with the
// parameters @From, @To, @Group, @Dai, @Chu, @Sho, @Status (and @Part
// with the part-time filter); the duty schedule lists by the same rules.
std::string D070StaffFilter(bool partTime);
// The employees of the same choice (with @Part) that belong to no work
// group: tells an empty choice from a choice of ungrouped employees.
std::string D070NoGroupStaffSql();
