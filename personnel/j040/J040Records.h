// The certificate screen's records: the rows its procedures return (packed,
// as bound), the search conditions, the grid row, the print settings and
// the data of one page of each document.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StJ040SYAIN {
  int32_t Fusen;
  int32_t ShainCode;
  char Name[31];
  int32_t BumonID;
  int32_t Reserved;
  double NyushaYMD, TaishokuYMD;
};
static_assert(sizeof(StJ040SYAIN) == 63, "StJ040SYAIN is 63 bytes as bound");

struct __attribute__((packed)) StJ040KAISYA {
  char CompanyName[41], Address1[41], Address2[41], Tel[21], Yakushoku[21], Zigyonusi[31];
};
static_assert(sizeof(StJ040KAISYA) == 196, "StJ040KAISYA is 196 bytes as bound");

struct __attribute__((packed)) StJ040BUMON {
  int32_t Dai, Chu, Sho, Reserved;
  char Name[31];
};
static_assert(sizeof(StJ040BUMON) == 47, "StJ040BUMON is 47 bytes as bound");

struct __attribute__((packed)) StJ040WORKTIME {
  int32_t Kind;  // 0 start and end, otherwise a number of hours
  int32_t Start, End, Hours;
};

struct __attribute__((packed)) StJ040PRINTSUB {
  char Name[31], Kana[31];
  double BirthYMD;
  int32_t Sex;
  double NyushaYMD, TaishokuYMD;
  char Reason[41];
};
static_assert(sizeof(StJ040PRINTSUB) == 131, "StJ040PRINTSUB is 131 bytes as bound");

struct __attribute__((packed)) StJ040GAKUREKI {
  int32_t Reserved;
  double Date;
  char School[61], Kind[5];
};
static_assert(sizeof(StJ040GAKUREKI) == 78, "StJ040GAKUREKI is 78 bytes as bound");

struct __attribute__((packed)) StJ040SHOKUREKI {
  int32_t Reserved;
  double Date;
  char Company[41];
};
static_assert(sizeof(StJ040SHOKUREKI) == 53, "StJ040SHOKUREKI is 53 bytes as bound");

struct __attribute__((packed)) StJ040ADDRESS {
  int32_t Reserved;
  double Date;
  char Zip[9], Address1[41], Address2[41], Tel[14], Mobile[14];
};
static_assert(sizeof(StJ040ADDRESS) == 131, "StJ040ADDRESS is 131 bytes as bound");

struct __attribute__((packed)) StJ040ASSIGN {
  int32_t Reserved;
  double Date;
  char Bumon[21], Shozoku[31], Yakushoku[21], Shokushu[41];
};
static_assert(sizeof(StJ040ASSIGN) == 126, "StJ040ASSIGN is 126 bytes as bound");

struct __attribute__((packed)) StJ040NENSHU {
  int32_t Reserved;
  double Date;
  int64_t Nenshu;  // currency, 1/10,000
};
static_assert(sizeof(StJ040NENSHU) == 20, "StJ040NENSHU is 20 bytes as bound");
#pragma pack(pop)

struct StJ040COND {
  int32_t Kind;  // document kind 0-3
  char Kana[31];
  int32_t CodeFrom, CodeTo;
  int32_t BumonID, Post;
  int32_t Status;  // 0 all, 1 in service, 2 retired
  int32_t HireFrom, HireTo, RetireFrom, RetireTo;
  int32_t Fusen1, Fusen2;
};

struct StJ040LISTDATA {
  int32_t Fusen;
  char Code[7], Name[31], Shozoku[31], Yakushoku[21];
  int32_t Nyusha, Taishoku;  // yyyymmdd
};

struct StJ040PRNINFO {
  int32_t Total;
  int32_t Range;  // 0 all listed, 1 a code range, 2 selected
  int32_t Count;
  int32_t* List;
  int32_t CodeFrom, CodeTo;
  int32_t Item;       // notice: 0 department, 1 position
  int32_t Numbering;  // 0 none, 1 fixed, 2 sequential
  char NumText[11];
  char JireiDate[27];
  char NumFormat[21];  // sequential numbering: the prefix, printed as typed
  int64_t NumStart;    // the first number minus one
  char ZaishokuDate[27];
  int32_t Period, WorkKind, Position, Wages, Other;
  char OtherText[31];
  int32_t Sheet;
  int32_t Dismissal;  // 0-5
  char Reason1[71], Reason2[71];
  char TaishokuDate[27];
  int32_t EduMode, EduFrom;  // yyyymm
  int32_t CareerMode, CareerFrom;
  char MeiboDate[27];
};

struct StJ040JIREI {
  char Name[31];
  char Line1[42], Line2[42], Upper[42];
};

struct StJ040ZAISHOKU {
  char Name[31], Zip[9], Address1[41], Address2[41];
  int32_t Birth, Nyusha;
  StJ040WORKTIME Time;
  char Shokushu[41];
};

struct StJ040TAISHOKU {
  char Name[31];
  int32_t Nyusha, Taishoku;
  char Shokushu[41], Yakushoku[21];
  int64_t Wages;
};

struct StJ040MEIBO {
  char Name[31], Kana[31];
  int32_t Birth;
  uint8_t Sex;
  char Shokushu[41], Zip[9], Address1[41], Address2[41], Tel[16];
  int32_t Nyusha, Taishoku;
  char Reason[41];
  int32_t EduYM[10];
  char EduText[10][66];
  int32_t CareerYmd[15];
  char CareerText[15][66];
};
