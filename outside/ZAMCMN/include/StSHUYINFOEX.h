// One family member as the family reader hands it out and the dependant
// logic takes it: 267 bytes, packed, in blocks of whole records.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StSHUYINFOEX {
  int32_t ShainID;
  int32_t FamilyNo;  // row of the member in history section 1030; 0 not stored yet
  char Reserve1[8];
  double RegistYMD;  // OLE dates; 0 = none
  int32_t HaiguushaType;  // 0 none, 1 general, 2 elderly
  char Reserve2[4];
  char Name[31];  // empty: a free slot or a member deleted
  char Zokugara[21];
  double BirthYMD;
  int32_t Dokyo;  // 0 living together, 1 apart
  int32_t FuyoType;  // 0 none, 1 general, 2 specific, 3 parent, 4 elderly, 5/6 special relative 1/2
  int32_t ShogaishaType;  // 0 none, 1 general, 2 special
  int32_t HaiguushaYN;
  char NameKana[31];
  int32_t Sex;  // 1 male, 2 female, 3 not given
  int32_t Age;
  int32_t ZokugaraCode;
  int32_t ShokugyoCode;
  char Shokugyo[31];
  double DeathYMD;
  char Biko[61];
  int32_t HikyojuYN;
  int32_t HaiguushaKojoType;  // 0..4
  int32_t HikyojuSentaku;  // 0..4
};
#pragma pack(pop)

static_assert(sizeof(StSHUYINFOEX) == 267, "StSHUYINFOEX is packed");

// Position of a record field to the code of its pick list in history
// section 1030 (-1: no code; each table ends with -1). The dependant logic
// exports them as ClBkyoKzkProc's tables; the family reader maps back.
#define WM_FAMTAB_SEX {-1, 1, 2, 0, -1}
#define WM_FAMTAB_HAIGUUSHA {0, 1, -1}
#define WM_FAMTAB_DOKYO {1, 0, -1}
#define WM_FAMTAB_HAIGUUSHATYPE {0, 1, 2, -1}
#define WM_FAMTAB_KIND {0, 1, 2, 5, 6, 3, 4, -1}
#define WM_FAMTAB_SHOGAISHATYPE {0, 1, 2, -1}
#define WM_FAMTAB_HIKYOJU {0, 1, -1}
#define WM_FAMTAB_KOJOTYPE {0, 1, 2, 3, 4, -1}
#define WM_FAMTAB_HIKYOJUSENTAKU {0, 1, 2, 3, 4, -1}
