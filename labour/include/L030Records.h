// The records of the separation certificate (L030): the search conditions,
// the company and employee rows of its procedures, an employee's summary,
// one pay row and one line of the wage table. Dates inside the screen are
// yyyymmdd; money is currency (yen x 10000).
#pragma once

#include <cstdint>

#include "win/types.h"

#pragma pack(push, 1)
struct __attribute__((packed)) StL030JOKENINFO {
  int32_t BumonID;        // 0: the whole company
  int32_t LostFrom, LostTo;  // insurance-loss dates, yyyymmdd
  int32_t Reserved;
};

struct __attribute__((packed)) StL030BUMONINFO {
  int32_t Dai, Chu, Sho;
  int32_t Value;
  char Name[21];
};

struct __attribute__((packed)) StL030KAISYAINFO {
  int32_t Unused;
  char KoyoNo1[5], KoyoNo2[7], KoyoNo3[2];
  char CompanyName[41];
  char Post[9];
  char Address1[41], Address2[41];
  char Name[31];
  char Tel[14];
};

struct __attribute__((packed)) StL030SYAININFO {
  int32_t Unused1;
  int32_t ShainID;
  DATE LostYMD;           // the insurance-loss date
  DATE RishokuYMD;        // 離職日
  int32_t Gekkyu;         // 1: monthly pay, base days are calendar days
  int32_t Tanjikan;       // short-time insured person
  char Name[31];
  char Post[9], Address1[41], Address2[41];
  char HihoNo1[5], HihoNo2[7], HihoNo3[2];
  char NameKana[31];
  char Reason[81];        // printed as D0701
  int32_t Unused2;
  DATE GetYMD;            // insurance acquisition date
  char Tel[14];
  DATE FurtherYMD;        // set for a death: the line shows red
};

struct __attribute__((packed)) StL030SYAINDISPINFO {
  char Code[7];
  char Name[31];
  int32_t Gekkyu;
  int32_t Tanjikan;
  char Zero;
  int32_t LostYMD;
  int32_t RishokuYMD;
  char HihoNo1[5], HihoNo2[7], HihoNo3[2];
  int32_t GetYMD;
  int32_t FurtherYMD;
};

struct __attribute__((packed)) StL030PAYINFO {
  int32_t ShainID;
  int32_t PayYM;
  DATE PayStartYMD, PayEndYMD;
  CY ShikyuKinTotal;
  int32_t Days[5];        // worked, paid leave, special leave, holiday work, legal holiday work (1/100 day)
};

struct __attribute__((packed)) StL030KIKANINFO {
  int32_t ShainID;
  int32_t Start, End, Days;   // the insured period; -1 when the line shows none
  int32_t PayStart, PayEnd, PayDays;  // PayStart 0: no pay row
  CY Wage;
};
#pragma pack(pop)
static_assert(sizeof(StL030SYAINDISPINFO) == 77);
static_assert(sizeof(StL030JOKENINFO) == 16);

inline constexpr int kL030Lines = 24;
