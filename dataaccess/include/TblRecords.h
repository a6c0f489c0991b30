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
  struct Record {                        \
    WM_COLS_##CODE(WM_FIELD)             \
  };

#pragma pack(push, 1)
WM_TABLES(WM_RECORD)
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
WM_TABLES(WM_CHECK_SIZE)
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
