// What the duty schedule's window, dialogs and processing pass between
// them: a staff-list row, the search conditions and the print settings.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One employee of the staff list, as the list procedures return it.
struct __attribute__((packed)) StD040STAFF {
  int32_t ShainID;
  int32_t BumonID;  // 0: no department
  int32_t WorkGroupID;
  char Name[31];
  double MarkerDate;  // the leaving date (OLE); non-zero rows are shown blue
  char BumonName[31];
  char GroupName[31];
};
#pragma pack(pop)
static_assert(sizeof(StD040STAFF) == 113, "StD040STAFF is 113 bytes");
static_assert(offsetof(StD040STAFF, MarkerDate) == 43, "date after the name");

// Search conditions of the staff list.
struct StD040FINDINFO {
  int32_t WorkGroupID;  // 0: all groups
  int32_t BumonID;      // 0: all departments
  int32_t ShainFrom;    // -1: no lower bound
  int32_t ShainTo;      // -1: no upper bound
  int32_t Status;       // 0 all, 1 in service only, 2 retired only
  int32_t PartTime;     // 0 all, 1 under part-time management, 2 not
};

// Print settings of the four reports.
struct StD040PRNINFO {
  int32_t ReportKind;  // 0 daily chart, 1 personal chart, 2 headcount, 3 standard table
  int32_t RangeMode;   // 0 every listed, 1 ticked, 2 code range
  int32_t ListCount;
  int32_t TargetCount;
  unsigned char* Flags;  // one byte per listed employee, 1 = print
  int32_t FirstCode;
  int32_t LastCode;
  int32_t CloseDay;   // 1-27, 99 the month's end
  int32_t TimeBasis;  // hour the printed day starts
  int32_t TargetDate;  // yyyymmdd of the daily chart, 0 none
  int32_t Omit[3];     // by standard code - 1; codes 2 and 3 are used
};
