// The bonus bank-transfer screen's search condition: the round and the
// selected pay groups (empty slots 0).
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StR040COND {
  int32_t YearCount;  // year * 100 + round
  int32_t GroupCount;
  int32_t GroupID[99];
  int32_t UnselectedCount;
};
#pragma pack(pop)
static_assert(sizeof(StR040COND) == 102 * 4);
