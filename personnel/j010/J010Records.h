// Records of the personnel record screen: the bound rows of its procedures,
// the cached history cell and picture records, the list conditions, the
// diagnostic entry and the print records. Packed, CP932 texts, 32-bit
// integers, OLE dates as doubles and currency as 64-bit integers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TblRecords.h"

#pragma pack(push, 1)

// Employee-list row: 13 bound columns, then the sort keys taken at load.
struct __attribute__((packed)) UStJ010LIST {
  int32_t ShainID;
  int32_t BumonID;
  int32_t WorkGroupID;
  int32_t Fusen;
  int32_t Status;
  char Name[31];
  char NameKana[31];
  double TaishokuYMD;
  int32_t DaiIchiCode;
  int32_t ChuIchiCode;
  int32_t ShoIchiCode;
  char BumonName[31];
  char WorkGroupName[31];
  struct __attribute__((packed)) {
    int32_t ShainID;
    int32_t BumonID;
    int32_t WorkGroupID;
    int32_t Status;
    char NameKana[31];
    int32_t DaiIchiCode;
    int32_t ChuIchiCode;
    int32_t ShoIchiCode;
  } SortKeys;
};

// List conditions of the search and the display order.
struct __attribute__((packed)) UStJ010COND {
  int32_t DispOrderKind;
  int32_t SelBumonID;
  int32_t DaiIchiCode;
  int32_t ChuIchiCode;
  int32_t ShoIchiCode;
  int32_t WorkGroupID;
  int32_t PositionCode;
  int32_t CodeFrom;
  int32_t CodeTo;
  char NameKana[31];
  int32_t SexMale;
  int32_t SexFemale;
  int32_t EmployState;
  double HireFrom;
  double HireTo;
  double RetireFrom;
  double RetireTo;
  int32_t AgeMode;
  double BirthFrom;
  double BirthTo;
  int32_t AgeFrom;
  int32_t AgeTo;
  int32_t Fusen1;
  int32_t Fusen2;
  int32_t PartManage;
};

// A cached history cell: the SSIMT row and its state word (bit 0 changed,
// bit 1 no stored row yet; the print cells use bit 2 for not applicable).
struct __attribute__((packed)) StJ010CELL {
  StSSIMINFO c;
  int32_t State;
};
enum : int32_t { kCellChanged = 1, kCellNew = 2, kCellNotApplicable = 4 };

// Picture or photo row as the screen keeps it: the SPICT row in 936 bytes.
struct __attribute__((packed)) StJ010SPIC {
  StSPICINFO r;
  char reserve[256];
};

// Picture record of a section-1010 row: the row, its flags (bit 0 the row
// changed, bit 3 the image file changed) and the file check's message id.
struct __attribute__((packed)) StJ010PICREC {
  StJ010SPIC p;
  int32_t Flags;
  int32_t FileErr;
};
enum : int32_t { kPicRowChanged = 1, kPicFileChanged = 8 };

// One stored detail value as printed.
struct __attribute__((packed)) UStJ010SSIMPRN {
  int32_t SubID;
  int32_t DiscreteNo;
  int32_t DispOrder;
  int32_t IntValue1;
  int32_t IntValue2;
  char TextValue1[81];
  char TextValue2[81];
  double DateValue1;
  int64_t AmountValue1;
};

struct __attribute__((packed)) UStJ010SSIMCNT {
  int32_t SectionID;
  int32_t RowCount;
};

// Section definition: the history item, its detail count, kind and limit.
struct __attribute__((packed)) StJ010SECTION {
  StHISTINFO h;
  int32_t nDetails;
  int32_t nKind;
  int32_t nMaxRows;
};

// Detail definition with the screen's fourteen attributes.
struct __attribute__((packed)) StJ010HTDTDEF {
  StHTDTINFO d;
  int32_t nInputAid;
  int32_t nUnused;
  int32_t nCodeWidth;
  int32_t nKanaDetail;
  int32_t nDerivedTarget;
  int32_t bComputed;
  int32_t nDefaultKind;
  int32_t nCheckKind;
  int32_t nRelated1;
  int32_t nRelated2;
  int32_t nRelated3;
  int32_t nRelated4;
  int32_t nControlDetail;
  int32_t nFollowDetail;
};

// Diagnostic entry of the consistency checks.
struct __attribute__((packed)) UStJ010ERR {
  int32_t nCode;
  int32_t nSection;
  int32_t nDetail;
  int32_t nSection2;
  int32_t nDetail2;
  int32_t nFocusDetail;
  int32_t nRow;
};

// Row operation of a save request: 1 delete, 2 renumber, 3 generate.
struct __attribute__((packed)) UStJ010ROWOP {
  uint8_t nKind;
  int32_t nShain;
  int32_t nSection;
  int32_t nOrder;
  int32_t nNewOrder;
};

struct __attribute__((packed)) UStJ010PRNSET {
  int32_t nReport;
  int32_t nReserved;
  uint8_t abSecPrint[32];
  uint8_t abSecUse[32];
  int32_t anPagesPerRow[32];
  int32_t anRowsPerPage[32];
  int32_t anSecOrder[32];
  int32_t nRangeKind;
  int32_t nRangeFrom;
  int32_t nRangeTo;
};

struct __attribute__((packed)) UStJ010PRNSHAIN {
  uint8_t bMark;
  int32_t nFirstPage;
  int32_t nPageCount;
  int32_t anRowCount[32];
  int32_t anCellFirst[32];
};

// Address summary of the latest address row.
struct __attribute__((packed)) UStJ010ADDR {
  char Zip[9];
  char Address1[41];
  char Address2[41];
  char Tel1[14];
  char Tel2[14];
  char reserve[113];
};

#pragma pack(pop)

static_assert(sizeof(UStJ010LIST) == 223);
static_assert(offsetof(UStJ010LIST, SortKeys) == 164);
static_assert(sizeof(UStJ010COND) == 151);
static_assert(sizeof(StSSIMINFO) == 270);
static_assert(sizeof(StJ010CELL) == 274);
static_assert(sizeof(StSPICINFO) == 680);
static_assert(sizeof(StJ010SPIC) == 936);
static_assert(sizeof(StJ010PICREC) == 944);
static_assert(sizeof(UStJ010SSIMPRN) == 198);
static_assert(sizeof(UStJ010SSIMCNT) == 8);
static_assert(sizeof(StSGRPINFO) == 79);
static_assert(sizeof(StBUMNINFO) == 100);
static_assert(sizeof(StJ010SECTION) == 122);
static_assert(sizeof(StJ010HTDTDEF) == 203);
static_assert(sizeof(UStJ010ERR) == 28);
static_assert(sizeof(UStJ010ROWOP) == 17);
static_assert(sizeof(UStJ010PRNSET) == 468);
static_assert(sizeof(UStJ010PRNSHAIN) == 265);
static_assert(sizeof(UStJ010ADDR) == 232);
