// Records of the calculation-condition tables, byte-packed as the result
// bindings copy them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/types.h"

#pragma pack(push, 1)
// One table: its number (1-999), name and kind (1 days or counts, 2 hours
// and minutes, 3 yen).
struct __attribute__((packed)) StT100_TABLEINFO {
  int32_t TableID;
  char Name[31];
  int32_t Kind;
};
// One row: start (inclusive), end (exclusive) and amount as currency.
struct __attribute__((packed)) StT100_DETAILDATA {
  int32_t TableID;
  int32_t RowNo;
  int32_t Kind;
  CY Start;
  CY End;
  CY Amount;
};
#pragma pack(pop)

static_assert(sizeof(StT100_TABLEINFO) == 39, "table record is 39 bytes");
static_assert(sizeof(StT100_DETAILDATA) == 36, "row record is 36 bytes");
static_assert(offsetof(StT100_DETAILDATA, Start) == 12, "row values follow the three ints");

// What prints: Mode 0 every table, 1 the tables whose flag (one byte a
// table, in list order) is 1; Pages the pages that gives.
struct StT100_PRNINFO {
  int32_t Mode;
  int32_t Count;
  int32_t Pages;
  unsigned char* Flags;
};
