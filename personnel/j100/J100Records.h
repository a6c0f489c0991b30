// Records of the work-group screen: the group list row and the group record
// the window builds and the group dialogs edit in place. Packed.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StJ100GROUP {
  int32_t GroupID;
  char GroupName[31];
  int32_t CloseDay;  // 1..27, 99 end of month
  int32_t DayChangeTime;
};
struct __attribute__((packed)) StJ100GRPDATA {
  int32_t no;
  char name[35];
  int32_t closeDay;
  int32_t dayChange;
  char names1[5][11];  // standards 1..5
  double date1, date2;
  char names6[10][11];  // standards 6..15
  uint32_t colors[15];
  char shortNames[15][5];
  char comments[15][61];

  char* Name(int std) { return std <= 5 ? names1[std - 1] : names6[std - 6]; }
  const char* Name(int std) const { return std <= 5 ? names1[std - 1] : names6[std - 6]; }
};
#pragma pack(pop)
static_assert(sizeof(StJ100GROUP) == 43);

// Counts of a standard's rows.
inline constexpr int kJ100Stds = 15, kJ100Times = 10, kJ100Fracs = 11, kJ100Sums = 5;
