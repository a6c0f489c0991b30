// The employee list's records: search conditions, one history value, one
// list column, the list row every output starts from, the print selection
// and the saved export settings. Packed where they are bound or stored.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StJ080COND {
  char Kana[31];
  int32_t CodeFrom, CodeTo;
  int32_t BumonID, Post;
  int32_t HireFrom, HireTo, BirthFrom, BirthTo;  // yyyymmdd, 0 open
  int32_t Sex;                                   // 0 both, 1 male, 2 female
  int32_t Target;                                // 0 all, 1 in service, 2 retired
  int32_t RetireFrom, RetireTo;
  int32_t Fusen1, Fusen2;
  int32_t PartTime;  // 0 all, 1 managed, 2 not managed
};

// One history value of an employee (5 columns, 105 bytes).
struct __attribute__((packed)) StJ080RIREKI {
  int32_t ItemID;
  int32_t Code;
  char Text[81];
  double Date;
  int64_t Amount;
};
static_assert(sizeof(StJ080RIREKI) == 105, "StJ080RIREKI is 105 bytes as bound");

// One column of a display form (4 columns, 43 bytes).
struct __attribute__((packed)) StJ080SDET {
  int32_t Kind;
  int32_t Value;
  int32_t ItemID;
  char Heading[31];
};
static_assert(sizeof(StJ080SDET) == 43, "StJ080SDET is 43 bytes as bound");

struct __attribute__((packed)) StJ080LISTDATA {
  int32_t ShainCode;
  // ShainType: the 社員区分 name of SHEDT_KinmuType.
  char Name[31], Kana[31], Sex[5], Birth[11], Age[6], Bumon[31], WorkGroup[31], ShainType[41];
  char Hire[11], Saiyou[11], Kinzoku[16], Retire[11], Jogai[16], RetireReason[41], SaiyouKind[41];
  char Mobile[14], Mail[129], MobileMail[129], Marry[41], SetaiNushi[7], Kokuseki[21], Birthplace[41];
  char Biko[61], Haken[41];
  int32_t Fusen, BumonID, Post;
};

#pragma pack(pop)

// The print selection the window holds; the arrays are owned by it.
struct StJ080PRNINFO {
  int32_t RowCount = 0;
  int32_t Kind = 0;  // 0 all, 1 a code range, 2 chosen employees
  int32_t Selected = 0;
  int32_t* Index = nullptr;
  int32_t CodeFrom = 0, CodeTo = 0;
  int32_t Columns = 0, Reserved = 0, Columns2 = 0;
  int32_t* Order = nullptr;
  int32_t* Flags = nullptr;
};

struct U_QEL_J080_KOUMOKU {
  int32_t ItemID;
  int16_t Format;
};
