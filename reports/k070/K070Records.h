// The employee roster's records: the search conditions, one row of the
// search procedure (packed as bound) and the roster entry of an employee.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StK070KENSAKUINFO {
  char NameKana[31];
  int32_t CodeFrom, CodeTo;
  int32_t Bumon;
  int32_t Section1, Section2, Section3;
  int32_t Group, Sex, Yaku;
  int32_t NyushaFrom, NyushaTo;
  int32_t TaishokuFrom, TaishokuTo;
  int32_t BirthFrom, BirthTo;
  int32_t Status;  // 0 all, 1 in service, 2 retired
  int32_t Flags[6];
};

struct __attribute__((packed)) StK070SYAININFO {
  int32_t ShainID;
  char Name[31];
  double BirthYMD, NyushaYMD;
  char BumonName[31];
  int32_t AgeDays;
  double TaishokuYMD;
  char Zipcode[9];
  char Address1[41];
  char Tel[14];
  int32_t Sex;
  char Address2[41];
  char YakuName[21];
  char Gakureki[31];
  char NameKana[31];
  int32_t BumonID;
};
static_assert(sizeof(StK070SYAININFO) == 4 + 31 + 16 + 31 + 4 + 8 + 9 + 41 + 14 + 4 + 41 + 21 + 31 + 31 + 4);
#pragma pack(pop)

struct StK070SYAINLINE {
  int32_t ShainID;
  char Name[31];
  double BirthYMD, NyushaYMD;
  char BumonName[31];
  int32_t AgeDays;
  double TaishokuYMD;
  char Zipcode[9];
  char Address1[41];
  char Tel[14];
  int32_t Sex;
  char Address2[41];
  char YakuName[21];
  char Gakureki[61];
  char NameKana[31];
  int32_t BumonID;
};
