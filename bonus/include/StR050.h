// The cash denomination table's records that its window shares: the
// search condition, the print settings, the company total and what a page
// shows beside its rows.
#pragma once

#include <cstdint>

#include "win/types.h"

inline constexpr int kR050Kinds = 10;  // 10,000 yen down to 1 yen

#pragma pack(push, 1)
// Round, selected count, unselected count (caption only), 99 group ids.
struct __attribute__((packed)) StR050COND {
  int32_t YearCount;
  int32_t GroupCount;
  int32_t UnselectedCount;
  int32_t GroupID[99];
};
// Print the pay date, the date to print (yyyymmdd), a page per large department.
struct __attribute__((packed)) StR050PRN {
  int32_t PrintDate;
  int32_t PrintYMD;
  int32_t PageBreak;
};
#pragma pack(pop)
static_assert(sizeof(StR050COND) == 102 * 4);

// Cash amount and the ten counts of every employee.
struct StR050TOTAL {
  CY Kin{};
  CY Count[kR050Kinds]{};
};

// What a page and the export show beside the rows.
struct StR050PAGEINFO {
  const int32_t* Kinds = nullptr;  // ten flags
  long Order = 0;                  // 0 employee code, 1 department
  long Rows = 0;                   // cash rows
  const StR050TOTAL* Total = nullptr;
  const StR050PRN* Prn = nullptr;
  long Era = 0;  // 0 era dates, other western
  const char* BonusName = "";
  const char* GroupCaption = "";
  long PayDate = 0;
};
