// The packed rows of the salary and bonus tallies' procedures, as their
// binding tables lay them out (CP932 texts with their NUL, currency in
// ten-thousandths of a yen, dates as OLE day counts).
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct __attribute__((packed)) StK020BUMNINFO {
  int32_t DaiCode, ChuCode, ShoCode, BumonId;
  char Name[31];
};
struct __attribute__((packed)) StK020SHAININFO {
  int32_t ShainCode, BumonId;
  char Name[31];
  double TaishokuYMD;
};
struct __attribute__((packed)) StK020PHEDINFO {
  int32_t ShainCode;
  int32_t Kintai[20];
  int64_t Kin[41];
};
struct __attribute__((packed)) StK030BHEDINFO {
  int32_t ShainCode;
  int64_t Kin[23];
};
struct __attribute__((packed)) StK020PKININFO {
  int32_t ShainCode;
  char ItemCode[9];
  int32_t ItemKind;
  char ItemName[13];
  int32_t Value;
};
struct __attribute__((packed)) StK020PSKUINFO {
  int32_t ShainCode;
  char ItemCode[9];
  char ItemName[13];
  int32_t ItemKind;
  int64_t Kin;
};
struct __attribute__((packed)) StK020NDATINFO {
  int32_t Year, ShainCode;
  int64_t Withheld, Annual;
};
struct __attribute__((packed)) StK030NDATINFO {
  int32_t ShainCode;
  int64_t Withheld, Annual;
};
struct __attribute__((packed)) StK020ROWSNAME {
  char ItemCode[9];
};
struct __attribute__((packed)) StK020GROUPITEM {
  char ItemCode[9];
  int32_t Value;
};
struct __attribute__((packed)) StK020ITEMITEM {
  char ItemCode[9];
  char ItemName[13];
};
struct __attribute__((packed)) StK020NOWITEM {
  char ItemName[13];
};
struct __attribute__((packed)) StK020BUMONCODE {
  int32_t DaiCode, ChuCode, ShoCode;
  char Name[21];
};
struct __attribute__((packed)) StK030BUMONCODE {
  int32_t DaiCode, ChuCode, ShoCode;
  char Name[31];
};
struct __attribute__((packed)) StK020SYUKEILAYOUT {
  double CreateYMD, UpdateYMD;
  char List1[11][9];
  char List2[11][9];
};
struct __attribute__((packed)) StK030SIHARAIINFO {
  int32_t Year;
  double PayDate[5];
};
// The tally conditions, as the saved settings and the dialogs keep them.
struct __attribute__((packed)) StK020JOKEN {
  int32_t nHyojiJun, nKikanFrom, nKikanTo, nGroupCode, nBumonCode, nHyojiKbn, nZeroShainFlag, nShainKbn,
      nAllItemFlag, nZeroItemFlag;
};
struct __attribute__((packed)) StK030JOKEN {
  int32_t nHyojiJun, nKikanFrom, nKikanTo, nBumonCode, nHyojiKbn, nZeroShainFlag, nShainKbn, nGroupCode,
      nAllItemFlag, nZeroItemFlag, nKikanFromMonth, nKikanToMonth;
};
#pragma pack(pop)

static_assert(sizeof(StK020BUMNINFO) == 47 && sizeof(StK020SHAININFO) == 47 && sizeof(StK020PHEDINFO) == 412 &&
              sizeof(StK030BHEDINFO) == 188 && sizeof(StK020PKININFO) == 34 && sizeof(StK020PSKUINFO) == 38 &&
              sizeof(StK020NDATINFO) == 24 && sizeof(StK030NDATINFO) == 20 && sizeof(StK020ROWSNAME) == 9 &&
              sizeof(StK020GROUPITEM) == 13 && sizeof(StK020ITEMITEM) == 22 && sizeof(StK020NOWITEM) == 13 &&
              sizeof(StK020BUMONCODE) == 33 && sizeof(StK030BUMONCODE) == 43 &&
              sizeof(StK020SYUKEILAYOUT) == 214 && sizeof(StK030SIHARAIINFO) == 44 &&
              sizeof(StK020JOKEN) == 40 && sizeof(StK030JOKEN) == 48);
