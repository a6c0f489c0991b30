// The bonus simulation's records that its window and conditions dialog
// share with the processor: the conditions, the offered items, the rows of
// its procedures, one simulated employee, a displayed row and the totals.
#pragma once

#include <cstdint>

#include "win/types.h"

inline constexpr int kR060MaxItems = 34;  // basic pay and 33 further items

#pragma pack(push, 1)
struct __attribute__((packed)) StR060CAL {
  CY Rate;              // payment multiplier, 10000 = 1.0000; 1 to 99999
  int32_t GroupID;
  char GroupName[31];
  int32_t BumonID;      // 0 the whole company
  char BumonName[21];
  uint8_t PayForms;     // 1 monthly, 2 daily-monthly, 4 daily, 8 hourly
  int32_t ItemCount;
  int32_t ItemCode[kR060MaxItems];  // the first is always 12001
};

struct __attribute__((packed)) StR060CALITEM {
  char Name[13];
  int32_t Code;
  uint8_t Added;  // 1 added to the base amount, 0 excluded
};

struct __attribute__((packed)) StR060SHEDDATA {
  int32_t ShainID;
  int32_t Second;  // not used by this screen
  char Name[31];
  int32_t PayForm;
  char BumonName[31];
  CY BasePay;     // item 12001: monthly amount, daily or hourly wage
  CY MasterBonus; // item 22001
  DATE WrittenAt; // last write-back, 0 never
};

struct __attribute__((packed)) StR060GITMDATA {
  char Code[9];
  char Name[13];
};

struct __attribute__((packed)) StR060SSKJDATA {
  int32_t ShainID;
  char Code[9];
  CY Amount;
};
#pragma pack(pop)
static_assert(sizeof(StR060SHEDDATA) == 98 && sizeof(StR060GITMDATA) == 22 && sizeof(StR060SSKJDATA) == 21);

struct StR060SIMDATA {
  int32_t ShainID;
  CY Base;
  CY Sim;
  int32_t Row;  // index in the employee query
};

struct StR060MTRXDATA {
  char Code[9];
  char Name[31];
  char PayForm[9];
  char BumonName[31];
  CY Base;
  CY BasePay;
  CY Sim;
  CY MasterBonus;
  int64_t Rate;  // reached, 1/10,000
  uint8_t Written;
};

struct StR060TOTAL {
  CY Base;
  CY Sim;
  CY MasterBonus;
  CY Rate;
};
