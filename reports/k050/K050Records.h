// The wage ledger's conditions and the packed rows of its procedures, as
// their binding tables lay them out (CP932 texts with their NUL, currency
// in ten-thousandths of a yen, dates as OLE day counts).
#pragma once

#include <cstddef>
#include <cstdint>

#include "SyukeiRecords.h"

#pragma pack(push, 1)
// The tally conditions, copied whole between window, dialog, access and
// processing.
struct __attribute__((packed)) StK050SYUKEIINFO {
  int32_t Bumon;  // 0 the whole company
  int32_t StartYear, StartMonth, EndYear, EndMonth;
  int32_t SyainSel;  // 0 all .. 4 retired within the period
  int32_t Group;     // 0 none
  int32_t AllItems, HideZero;
  int32_t BonusChosen;
  int32_t BonusStartYear, BonusStartMonth, BonusStartDay;
  int32_t BonusEndYear, BonusEndMonth, BonusEndDay;
  int32_t BonusStartChoice, BonusEndChoice;
  int32_t BonusDates[160];  // yyyymmdd, newest first, 0 after the last
};
struct __attribute__((packed)) StK050SYAININFO {
  int32_t BumonId, ShainCode;
  double NyushaYMD, TaishokuYMD;
  int32_t Col5, Sex;
  char Col7[5], Col8[7];
  int32_t Col9;
  char Name[31], Col11[9], Col12[41], Col13[41], Col14[5], Col15[7], Col16[2], Col17[31], Col18[81];
};
// The employee line the window, the pages and the export read.
struct __attribute__((packed)) StK050SYAINLINE {
  char Code[12];  // "%06d"; room for any int32
  char Name[31];
  int32_t Col5, Sex;
  char Zero[1];
  char Col7[5], Col8[7];
  int32_t NyushaYMD;  // yyyymmdd, 18991230 for none
  char Col9[12];      // "%d" when not 0
  int32_t TaishokuYMD;
  char Col14[5], Col15[7], Col16[2];
};
struct __attribute__((packed)) StK050PHEDINFO {
  int32_t ShainCode;
  int32_t Kintai[20];  // 11001-11008, 11011, 11010, 11009, 11012-11020
  int64_t Kin[40];     // header columns 22-61
  int32_t PayYM;
  int64_t Levy;        // column 63, added back into 13001
};
struct __attribute__((packed)) StK050BHEDINFO {
  int32_t ShainCode;
  int64_t Kin[22];  // header columns 2-23
  int32_t Key;      // year x 100 + round
  int64_t Levy;
};
using StK050KININFO = StK020PKININFO;
using StK050SKJINFO = StK020PSKUINFO;
// An item row of an employee's period range with its period: attendance,
// or a payment (type 2) or deduction (3).
struct __attribute__((packed)) StK050YEARKIN {
  int32_t Period;
  char ItemCode[9];
  int32_t ItemKind;
  int32_t Value;
};
struct __attribute__((packed)) StK050YEARSKJ {
  int32_t Period, ItemType;
  char ItemCode[9];
  int32_t ItemKind;
  int64_t Kin;
};
struct __attribute__((packed)) StK050ITEMITEM {
  char ItemCode[9];
  char ItemName[13];
  int32_t Kind;
};
struct __attribute__((packed)) StK050COUNTINFO {
  int32_t Key, Count;
};
struct __attribute__((packed)) StK050SIHARAIINFO {
  int32_t Year;
  double Dates[5];
};
// The year-end adjustment's shortage (positive) or excess (negative) of a year.
struct __attribute__((packed)) StK050KABUSOKUINFO {
  int32_t ShainCode, Year;
  int64_t Amount;
};
struct __attribute__((packed)) StK050LAYOUTINFO {
  double CreateYMD, UpdateYMD;
  char Item[90][9];
};
// The company row; the ledger prints only the name.
struct __attribute__((packed)) StK050KAISYAINFO {
  int32_t Col1;
  char Col2[5], Col3[7], Col4[2];
  char CompanyName[41];
  char PostCode[9], Address1[41], Address2[41], Owner[31], Tel[14];
};
// The print settings, stored as they lie under "K0500004".
struct __attribute__((packed)) StK050PRNINFO {
  int32_t Kintai, Sikyu, Koujyo, Sonota;  // the item-list ledger's groups
  int32_t KyuyoPage, SyoyoPage;           // the simple form's two pages
  int32_t RangeFrom, RangeTo;             // employee codes of a range
  char Year1[9], Year2[9];                // year-end adjustment years' texts
  int32_t NenchoYear;                     // 1 the second year, else the first
  int32_t GenzeiOnly;                     // only the reduction's targets
};
#pragma pack(pop)

static_assert(sizeof(StK050PRNINFO) == 58);
static_assert(offsetof(StK050PRNINFO, Sonota) == 12 && offsetof(StK050PRNINFO, SyoyoPage) == 20);
static_assert(offsetof(StK050PRNINFO, RangeTo) == 28 && offsetof(StK050PRNINFO, Year1) == 32);
static_assert(offsetof(StK050PRNINFO, Year2) == 41 && offsetof(StK050PRNINFO, NenchoYear) == 50);
static_assert(offsetof(StK050PRNINFO, GenzeiOnly) == 54);
static_assert(sizeof(StK050SYUKEIINFO) == 18 * 4 + 640);
static_assert(sizeof(StK050SYAININFO) == 296);
static_assert(sizeof(StK050PHEDINFO) == 416);
static_assert(sizeof(StK050SYAINLINE) == 12 + 31 + 8 + 1 + 12 + 4 + 12 + 4 + 14);
static_assert(sizeof(StK050BHEDINFO) == 192);
static_assert(sizeof(StK050ITEMITEM) == 26);
static_assert(sizeof(StK050YEARKIN) == 21 && sizeof(StK050YEARSKJ) == 29);
static_assert(sizeof(StK050SIHARAIINFO) == 44);
static_assert(sizeof(StK050LAYOUTINFO) == 826);
static_assert(sizeof(StK050KABUSOKUINFO) == 16);
static_assert(sizeof(StK050KAISYAINFO) == 4 + 5 + 7 + 2 + 41 + 9 + 41 + 41 + 31 + 14);
