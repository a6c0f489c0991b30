// What the plan-and-result screen, its data object, dialogs and reports
// pass between them: the rows the procedures fill (packed as bound), the
// display row of the grid, the period shown and the search conditions.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StD030GROUP {
  int32_t GroupID;
  int32_t CloseDay;  // 1 to 31, 99 (or 0) the month end
};

struct __attribute__((packed)) StD030STAFF {
  int32_t ShainID;
  int32_t BumonID;
  int32_t WorkGroupID;
  char Name[31];
  double TaishokuYMD;  // OLE date, 0 while employed (listed blue otherwise)
  int32_t LinkCount;   // ledger rows (the ledger-staff lists)
  int32_t Extra;
};

struct __attribute__((packed)) StD030BUMON {
  int32_t BumonID;
  char Name[31];
};

// A business (業務) or a work (作業).
struct __attribute__((packed)) StD030MASTER {
  int32_t ID;
  double CreateYMD;
  double UpdateYMD;
  char Name[21];
  int32_t Order;
  int32_t Hide;
  int32_t HideStored;  // as read, to see what an edit changed
};

// A ledger row: one business-work pair of an employee.
struct __attribute__((packed)) StD030LINK {
  int32_t ShainID;
  int32_t RegID;
  double CreateYMD;
  double UpdateYMD;
  int32_t Hide;
  int32_t Order;
  int32_t ClassID;
  int32_t DetailID;
  int32_t HideStored;
};

// A day of a pair: plan and result in minutes x 100, -1 none.
struct __attribute__((packed)) StD030PLAN {
  int32_t ShainID;
  double WorkYMD;
  int32_t RegID;
  char ClassName[21];
  char DetailName[21];
  double CreateYMD;
  double UpdateYMD;
  int32_t Plan;
  int32_t Result;
};

// A pair's place in an employee's month.
struct __attribute__((packed)) StD030ORDER {
  int32_t ShainID;
  int32_t SyoriYM;
  int32_t RegID;
  int32_t Order;
  int32_t Hide;
  double CreateYMD;
  double UpdateYMD;
  int32_t Work0;
  int32_t Used;  // working mark of rows already placed
  int32_t Work2;
  int32_t Work3;
};

struct __attribute__((packed)) StD030DLGIT {
  int32_t KinoNo;
  int32_t Eda;
  char Text[257];
};

struct __attribute__((packed)) StD030DAYSUM {
  int32_t Value;
  double Day;
};

// One display row: a business header (kind 0) or a work (kind 1).
struct __attribute__((packed)) StD030ROW {
  int32_t ShainID;
  int32_t RegID;
  int32_t ClassID;
  int32_t DetailID;
  char ClassName[21];
  char DetailLabel[25];  // a full-width space, then the work name
  int32_t Changed[31];
  int32_t HasData;
  int32_t Plan[31];
  int32_t Result[31];
  int16_t Kind;
};

struct __attribute__((packed)) StD030WEEK {
  int16_t First;  // 1-based days, -1 for a week the month lacks
  int16_t Last;
};

struct __attribute__((packed)) StD030PERIOD {
  int32_t Week;      // 0 the whole month, n week n
  int16_t Lines;     // 2, or 3 when the shown month is later than the earliest
  int16_t Later;     // 1 when the shown month is later than the earliest
  int16_t Mode;      // 0 plan and result, 1 plan only, 2 result only
  int32_t LatestYM;  // copied when the shown month is set
  int32_t ShownYM;
  int32_t EarliestYM;
  int16_t FirstWeekday;  // of day 1: 0 Monday .. 6 Sunday
  int16_t LastWeekday;
  int16_t Days;
  int16_t Tabs;  // weeks + 1
  StD030WEEK Weeks[6];
};

// The window's employee selection; the search dialog edits the first five.
struct __attribute__((packed)) StD030FINDCOND {
  int32_t WorkGroupID;  // 0 any
  int32_t BumonID;      // 0 the whole company
  int32_t ShainFrom;    // -1 none
  int32_t ShainTo;      // -1 none
  int32_t Status;       // 0 all, 1 employed only, 2 retired only
  int32_t Sort;         // 0 department, 1 work group, 2 code, 3 kana
  int32_t ShowAll;      // 1 hidden pairs, businesses and works too
};
#pragma pack(pop)

// The print settings the window owns; the flag array is the
// window's, one flag per displayed employee in screen order.
struct StD030PRNSTATE {
  int32_t kind;       // report kind 0 to 4
  int32_t basis;      // 0 calendar month, 1 closing-day period
  int32_t skip;       // 1 works without any time are not printed
  int32_t target;     // 0 the month, n week n
  int32_t range;      // 0 all, 1 code_from..code_to, 2 the selected flags
  int32_t code_from;
  int32_t code_to;
  int32_t count;      // length of selected
  int32_t* selected;  // 1 print this employee
};

static_assert(sizeof(StD030GROUP) == 8);
static_assert(sizeof(StD030STAFF) == 59 && offsetof(StD030STAFF, TaishokuYMD) == 43);
static_assert(sizeof(StD030BUMON) == 35);
static_assert(sizeof(StD030MASTER) == 53 && offsetof(StD030MASTER, Order) == 41);
static_assert(sizeof(StD030LINK) == 44 && offsetof(StD030LINK, HideStored) == 40);
static_assert(sizeof(StD030PLAN) == 82 && offsetof(StD030PLAN, Plan) == 74);
static_assert(sizeof(StD030ORDER) == 52 && offsetof(StD030ORDER, Used) == 40);
static_assert(sizeof(StD030DLGIT) == 265);
static_assert(sizeof(StD030DAYSUM) == 12);
static_assert(sizeof(StD030ROW) == 440);
static_assert(sizeof(StD030FINDCOND) == 28);

namespace d030 {
constexpr long kCode = 14030;
constexpr int32_t kMaxLinks = 80;
constexpr int32_t kDay = 144000;  // 24:00
inline int32_t RegIdOf(int32_t classId, int32_t detailId) { return classId * 65536 + detailId; }
inline int32_t ClassOf(int32_t regId) { return regId / 65536; }
inline int32_t DetailOf(int32_t regId) { return regId % 65536; }
}  // namespace d030
