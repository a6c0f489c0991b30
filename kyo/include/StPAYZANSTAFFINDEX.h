// One employee of the overtime entry's list: master values, the state of
// the month's records and the kinds the list shows.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StPAYZANSTAFFINDEX {
  int32_t ShainId, BumonId, GroupId;
  char Name[31];
  int32_t BasepayType, ShugyoType, ZeihyoType;
  int32_t PzanNewFlag;  // this month's record is not stored and still to be filled from attendance
  int32_t NenchoFlag;   // the year-end adjustment is settled in this pay
  int32_t LockFlag;     // shown, not edited or recalculated
  int32_t PzanExistFlag, PzanExistFlag1, PzanExistFlag2;  // this month, last month, the month before
  int32_t PhedExistFlag1, SubstitutionHolidayTime1;
  int32_t PhedExistFlag2, SubstitutionHolidayTime2;
  int32_t DispBasepayType, DispShugyoType;
};
#pragma pack(pop)
