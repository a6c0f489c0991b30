// The annual pay list's records: the conditions, the employee row of its
// query and the line of one employee (sizes asserted).
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StK060SYUKEIINFO {
  int32_t Order;   // 0 by code, 1 by department
  int32_t Start, End;  // yyyymm
  int32_t Bumon;   // 0 the whole company
  int32_t Yaku;    // 0 any position
  int32_t Sex;     // 0 both, 1 male, 2 female
  int32_t Status;  // 0 all, 1 in service, 2 retired
};
struct __attribute__((packed)) StK060SYAININFO {
  int32_t BumonId, ShainCode, C3, C4;
  char Name[31];
  double TaishokuYMD;  // 0 not retired
};
// The code field holds twelve bytes: "%06d" of any 32-bit code and its
// terminator never run into the name.
struct __attribute__((packed)) StK060SYAINLINE {
  char BumonName[31];
  int32_t BumonId;
  char ShainCode[12];
  char Name[31];
  int64_t Kyuyo, Syoyo, Total;  // ten-thousandths
  int32_t TaishokuYMD;          // yyyymmdd, 18991230 when not retired
};
struct __attribute__((packed)) StK060BUMON {
  int32_t DaiCode, ChuCode, ShoCode, DeptCode;
  char Name[21];
};
#pragma pack(pop)
static_assert(sizeof(StK060SYUKEIINFO) == 28 && sizeof(StK060SYAININFO) == 55 && sizeof(StK060SYAINLINE) == 106 &&
              sizeof(StK060BUMON) == 37);
