// The work-group calendar's records as its queries bind them: packed, texts
// zero-terminated, dates OLE dates.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StD010GROUP {
  int32_t GroupID;
  char GroupName[31];
  int32_t CalYM;  // yyyymm shown by the calendar
};
struct __attribute__((packed)) StD010STD {
  int32_t StdID;  // 0 ends a zeroed list
  char StdName[21];
  int32_t DispColor;
};
struct __attribute__((packed)) StD010WEEK {
  int32_t GroupID;
  int32_t CalYY;
  int32_t Std[7];  // Sunday first
};
struct __attribute__((packed)) StD010SPDATE {
  int32_t GroupID;
  double SetDate;
  char DateName[21];
  int32_t StdID;
  char StdName[21];
};
struct __attribute__((packed)) StD010DAY {
  int32_t GroupID;
  double CalYMD;
  int32_t WeekDay;  // 1 Sunday .. 7 Saturday
  int32_t StdID;
  char StdName[21];
  char Memo1[41];
  char Memo2[41];
  char DateName[21];
};
#pragma pack(pop)

static_assert(sizeof(StD010GROUP) == 39);
static_assert(sizeof(StD010STD) == 29);
static_assert(sizeof(StD010WEEK) == 36);
static_assert(sizeof(StD010SPDATE) == 58);
static_assert(sizeof(StD010DAY) == 144);
