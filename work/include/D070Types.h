// What the time-card screen, its dialogs and its processing pass between
// them: a staff-list row, the search conditions, the transfer settings and
// the print settings.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One row of the staff list, as the list procedures return it.
struct __attribute__((packed)) StD070LISTDATA {
  int32_t ShainID;
  int32_t SecondNo;  // the procedure's choice; not read here
  int32_t WorkGroupID;
  char Name[31];
  double TaishokuYMD;  // OLE date, 0 while employed (shown blue otherwise)
  char BumonName[31];
  char GroupName[31];
  int32_t LastNo;  // the procedure's choice; not read here
};
#pragma pack(pop)
static_assert(sizeof(StD070LISTDATA) == 117, "StD070LISTDATA is 117 bytes");
static_assert(offsetof(StD070LISTDATA, TaishokuYMD) == 43, "date after the name");
static_assert(offsetof(StD070LISTDATA, LastNo) == 113, "last number at 113");

// Search conditions of the staff list.
struct StD070FINDDATA {
  int32_t WorkGroupID;  // 0: any
  int32_t BumonID;      // 0: the whole company
  int32_t ShainFrom;    // -1: no lower bound
  int32_t ShainTo;      // -1: no upper bound
  int32_t Status;       // 0 all, 1 employed only, 2 retired only
  int32_t PartTime;     // 0 all, 1 under part-time management, 2 not
};

// Transfer settings of the transfer to payroll.
struct StD070TRANSDATA {
  int32_t SelectedPayYM;  // the pay month chosen in the main frame
  int32_t DestPayYM;      // the pay month written
  int32_t LatestPayYM;
  int32_t Target;    // 0 every listed employee, 1 the one shown
  int32_t Matching;  // 1 number, 2 name, 3 both
  int32_t NoOverwrite;  // 0 replace an existing row, 1 keep it
};

// Print settings of the three reports.
struct StD070PRNDATA {
  int32_t ReportKind;  // 0 daily report, 1 monthly list, 2 attendance book
  int32_t RangeMode;   // 0 all listed, 1 ticked, 2 number range
  int32_t ListCount;
  int32_t SelectCount;
  unsigned char* Select;  // one byte per listed employee, 1 = print
  int32_t RangeFrom;
  int32_t RangeTo;
  int32_t ReportYMD;  // daily report's date, yyyymmdd
  char Seal[4][9];
};
