// The table records St<T>INFO: one packed field per column in column order,
// made from the column lists of TblColumns.h so that record, bind table and
// statement texts cannot drift apart. Callers own the records; a date-time is
// an OLE automation date (0 = none), money the amount times 10,000.
#pragma once

#include <cstdint>

#include "TblColumns.h"

#define WM_FIELD_I4(name, width) int32_t name;
#define WM_FIELD_DATE(name, width) double name;
#define WM_FIELD_CY(name, width) int64_t name;
#define WM_FIELD_STR(name, width) char name[width];
#define WM_FIELD_BYTES(name, width) uint8_t name[width];
#define WM_FIELD(kind, name, width, key) WM_FIELD_##kind(name, width)
#define WM_RECORD(Tt, CODE, Record, sel) \
  struct __attribute__((packed)) Record { \
    WM_COLS_##CODE(WM_FIELD)             \
  };

#pragma pack(push, 1)
WM_FLAT_RECORD_TABLES(WM_RECORD)

// One child entry of the dependant deduction declaration.
struct __attribute__((packed)) StNT11JIDOINFO {
  WM_COLS_NT11_JIDO(WM_FIELD, )
};

// NT11T: the twenty child entries (columns 81 to 180) are one array.
struct __attribute__((packed)) StNT11INFO {
  WM_COLS_NT11_HEAD(WM_FIELD)
  StNT11JIDOINFO Jido[20];
  WM_COLS_NT11_TAIL(WM_FIELD)
};
#pragma pack(pop)

#undef WM_RECORD
#undef WM_FIELD
#undef WM_FIELD_I4
#undef WM_FIELD_DATE
#undef WM_FIELD_CY
#undef WM_FIELD_STR
#undef WM_FIELD_BYTES

// Sizes fixed by the tables' layouts; the readers and other libraries rely
// on them (the bound row of COMPT is 2254 bytes, of SSTDT 151, ...).
#define WM_WIDTH_SUM(kind, name, width, key) +(width)
#define WM_CHECK_SIZE(Tt, CODE, Record, sel) \
  static_assert(sizeof(Record) == 0 WM_COLS_##CODE(WM_WIDTH_SUM), #Record " is packed");
WM_FLAT_RECORD_TABLES(WM_CHECK_SIZE)
#undef WM_CHECK_SIZE
#undef WM_WIDTH_SUM

static_assert(sizeof(StKKDKINFO) == 60 && sizeof(StKDBKINFO) == 237 && sizeof(StKDBXINFO) == 306);
static_assert(sizeof(StKRYSINFO) == 110 && sizeof(StKKANINFO) == 297 && sizeof(StKGENINFO) == 22);
static_assert(sizeof(StKSYKINFO) == 12 && sizeof(StKMNKINFO) == 203 && sizeof(StKRWSINFO) == 73);
static_assert(sizeof(StKSDLINFO) == 36 && sizeof(StSDBKINFO) == 35 && sizeof(StNOWDINFO) == 56);
static_assert(sizeof(StLOGDINFO) == 219 && sizeof(StKAISINFO) == 93 && sizeof(StMLAYINFO) == 1023);
static_assert(sizeof(StSMDGINFO) == 2184 && sizeof(StSMD2INFO) == 41 && sizeof(StCOMPINFO) == 2254);
static_assert(sizeof(StPCLDINFO) == 408 && sizeof(StPCNTINFO) == 131 && sizeof(StBCLDINFO) == 285);
static_assert(sizeof(StBCNTINFO) == 24 && sizeof(StNCNTINFO) == 20 && sizeof(StSGRPINFO) == 79);
static_assert(sizeof(StSSTDINFO) == 151 && sizeof(StSTDTINFO) == 56 && sizeof(StSTDFINFO) == 52);
static_assert(sizeof(StSTDSINFO) == 52 && sizeof(StGCALINFO) == 155 && sizeof(StSGSWINFO) == 68);
static_assert(sizeof(StSGSDINFO) == 69 && sizeof(StBUMNINFO) == 100 && sizeof(StBANKINFO) == 98);
static_assert(sizeof(StSITNINFO) == 102 && sizeof(StAREAINFO) == 197 && sizeof(StITEMINFO) == 238);
static_assert(sizeof(StGITMINFO) == 490 && sizeof(StSJIMINFO) == 61 && sizeof(StIMDTINFO) == 353);
static_assert(sizeof(StHISTINFO) == 110 && sizeof(StHTDTINFO) == 147);

// The employee, pay and year-end records as the calculation library takes them.
static_assert(sizeof(StSHEDINFO) == 3522 && sizeof(StSSIMINFO) == 270 && sizeof(StSPICINFO) == 680);
static_assert(sizeof(StSSKJINFO) == 49 && sizeof(StSZANINFO) == 57 && sizeof(StMNHTINFO) == 309);
static_assert(sizeof(StTRANINFO) == 129 && sizeof(StCMPRINFO) == 62 && sizeof(StPHEDINFO) == 918);
static_assert(sizeof(StPSKJINFO) == 98 && sizeof(StPKININFO) == 62 && sizeof(StPBNKINFO) == 199);
static_assert(sizeof(StPZANINFO) == 296 && sizeof(StBHEDINFO) == 586 && sizeof(StBSKJINFO) == 86);
static_assert(sizeof(StBKININFO) == 62 && sizeof(StBBNKINFO) == 199 && sizeof(StKFUYINFO) == 761);
static_assert(sizeof(StSKININFO) == 140 && sizeof(StDKKSINFO) == 40 && sizeof(StRESNINFO) == 60);
static_assert(sizeof(StSKNTINFO) == 208 && sizeof(StTIMEINFO) == 108 && sizeof(StTMESINFO) == 64);
static_assert(sizeof(StTKININFO) == 54 && sizeof(StSDUTINFO) == 461 && sizeof(StWKCLINFO) == 65);
static_assert(sizeof(StWKDTINFO) == 65 && sizeof(StSREGINFO) == 56 && sizeof(StSWCLINFO) == 98);
static_assert(sizeof(StSWODINFO) == 36 && sizeof(StSKDAINFO) == 237 && sizeof(StGHDAINFO) == 248);
static_assert(sizeof(StMNLGINFO) == 629 && sizeof(StNDATINFO) == 4740 && sizeof(StNBNKINFO) == 195);
static_assert(sizeof(StNHUYINFO) == 650 && sizeof(StNTLKINFO) == 1340 && sizeof(StNSUMINFO) == 60);
static_assert(sizeof(StNHKKINFO) == 3248 && sizeof(StNT12INFO) == 1402 && sizeof(StNT21INFO) == 1156);
static_assert(sizeof(StNT22INFO) == 696 && sizeof(StNT23INFO) == 644 && sizeof(StNT31INFO) == 2694);
static_assert(sizeof(StNT32INFO) == 1125 && sizeof(StNT33INFO) == 1121 && sizeof(StNT34INFO) == 1133);
static_assert(sizeof(StNT35INFO) == 1125 && sizeof(StNT36INFO) == 1056 && sizeof(StNT41INFO) == 1560);
static_assert(sizeof(StNT51INFO) == 1929 && sizeof(StNT61INFO) == 980 && sizeof(StNT71INFO) == 2304);
static_assert(sizeof(StNT81INFO) == 932 && sizeof(StNT82INFO) == 634 && sizeof(StNT11INFO) == 6409);
static_assert(sizeof(StNT11JIDOINFO) == 178 && sizeof(StNT11INFO) == 6409);
