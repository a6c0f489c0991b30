// Records of the journal export: the settings, department, source and
// payment rows as the procedures bind them (packed, column after column),
// the export settings record kept per company and per user, and the rows
// the master-file and default-settings readers build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "win/types.h"

#pragma pack(push, 1)

// One journal-settings row: 48 bound columns, then the account page's
// working copy of the name.
struct __attribute__((packed)) StT020SSETTINFO {
  char ItemName[13];
  int32_t ItemAttr;
  int32_t ShikyuType;
  int32_t ItemType;
  int32_t EigyoKeitai;
  int32_t Gyoushu;
  char ItemCode[9];
  char ItemId[9];
  int32_t Code[8][4];  // per class: debit, debit sub, credit, credit sub
  char Text[8][31];
  char DispName[32];
};

struct __attribute__((packed)) StT020BUMONINFO {
  int32_t DaiIchiCode;
  int32_t ChuIchiCode;
  int32_t ShoIchiCode;
  int32_t BumonID;
  char BumonName[31];
  int32_t KaikeiCode;
  char KaikeiName[31];
};

struct __attribute__((packed)) StT020SIWAKEINFO {
  DATE Date;
  int32_t Bumon;  // 10000: no department
  char ItemCode[9];
  int32_t ShainType;
  int32_t KariCode;
  int32_t KariHojo;
  int32_t KashiCode;
  int32_t KashiHojo;
  char Tekiyo[31];
  CY Amount;
  int32_t ShainID;
  int32_t Paid;  // 1: the amount is paid to the employee (a payment, or a standalone adjustment)
};

struct __attribute__((packed)) StT020TAISHOUINFO {
  int32_t Kind;  // 0 pay, 1 bonus, 2 standalone year-end adjustment
  DATE PayDate;
  int32_t Key1;
  int32_t Key2;
  char Name[31];
};

// The export settings (company items of function 9020, per-user T0200001).
struct __attribute__((packed)) StT0200001 {
  char Folder[257];
  char OutFile[261];
  int32_t FromYear;
  int32_t FromMonth;
  int32_t ToYear;
  int32_t ToMonth;
  int32_t Format;
  int32_t Numbering;
  int32_t StartNo;
  int32_t TaxMethod;
  int32_t TaxRate;
  int32_t BumonMap;
  int32_t Husen1;
  int32_t Husen2;
  int32_t TekiyoMode;
};

// The request record of the bridge.
struct __attribute__((packed)) StT020BRIDGEREC {
  int32_t Result;
  char Text1[261];
  char Text2[261];
  char Text3[261];
};

#pragma pack(pop)

static_assert(sizeof(StT020SSETTINFO) == 459, "settings row: 48 columns and the working name");
static_assert(offsetof(StT020SSETTINFO, DispName) == 427, "the working name follows the bound columns");
static_assert(sizeof(StT020BUMONINFO) == 82, "department row: 7 columns");
static_assert(sizeof(StT020SIWAKEINFO) == 88, "source row: 12 columns, 88 bytes");
static_assert(sizeof(StT020TAISHOUINFO) == 51, "payment row: 5 columns, 51 bytes");
static_assert(sizeof(StT0200001) == 570, "settings record: 570 bytes");
static_assert(offsetof(StT0200001, OutFile) == 257 && offsetof(StT0200001, FromYear) == 518 &&
                  offsetof(StT0200001, TaxRate) == 550 && offsetof(StT0200001, TekiyoMode) == 566,
              "settings record offsets");
static_assert(sizeof(StT020BRIDGEREC) == 787 && offsetof(StT020BRIDGEREC, Text2) == 265 &&
                  offsetof(StT020BRIDGEREC, Text3) == 526,
              "bridge record: 787 bytes");

// One default settings row of siwake.prg.
struct StT020PRGENTRY {
  int32_t Code[4];
  int32_t TekiyoNo;
  char Tekiyo[31];
};
struct StT020PRGREC {
  int32_t ShikyuType;
  int32_t ItemType;
  int32_t EigyoKeitai;
  int32_t Gyoushu;
  int32_t ItemCode;
  DATE Time;
  StT020PRGENTRY Entry[8];
  char Section[256];
};

struct StT020HOJO {
  int32_t Code;
  char Name[31];
  char Initial[9];
};

struct StT020KAMOKU {
  int32_t Serial;
  int32_t Code;
  char Name[31];
  char Initial[9];
  int32_t Kubun;  // account class 0..12
  int32_t Taishaku;
  int32_t KariZei;
  int32_t KashiZei;
  int32_t HasHojo;
  int32_t BumonKanri;
  StT020HOJO* Hojo;
  int32_t HojoCount;
};

struct StT020KBUMON {
  int32_t Serial;
  int32_t Code;
  char Name[31];
  char ShortName[17];
  char Initial[9];
  int32_t Level;
  char Selectable[2];
};

// Frees an account array with its sub-account arrays.
inline void T020FreeKamoku(StT020KAMOKU* k, long count) {
  if (!k) return;
  for (long i = 0; i < count; ++i) delete[] k[i].Hojo;
  delete[] k;
}

// Copies text into a fixed field, cut to fit and terminated.
template <size_t N>
void T020Copy(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text ? text : "");
}
