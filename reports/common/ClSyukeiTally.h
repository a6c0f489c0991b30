// What the salary and the bonus tally's processing differ in: the recipes
// of the item lists (each entry with the header column its value comes
// from), their limits, the header and year-end row layouts and the
// message of an empty tally.
#pragma once

#include "ClSyukeiAccess.h"

// One entry of a recipe and where its value comes from.
struct SyukeiSrc {
  char type;         // 'F' item of the master, 'C' computed from the header, 'R' the rows of a kind,
                     // 'N' annual tax, 'W' tax withheld of the year-end rows
  const char* code;  // item code or key
  const char* name;  // computed entries' name
  int intCol;        // header integer column i[n] (-1: a currency column)
  int cur, cur2;     // header currency columns c[n], the second added (-1: none)
  uint8_t kind;      // cell kind: 0 money, 1 time, 2 days, 4 counts
  uint8_t width;     // integer digits in an employee row
  int rowKind;       // 'R': the rows' item kind
};

struct SyukeiGroup {
  const SyukeiSrc* src;
  int count;
  int rowKind;  // non-zero: the row-name items of that kind
  bool nencho;  // only with the year-end details selected
};

struct SyukeiListDef {
  const SyukeiGroup* group;
  int groups;
  long maxEntries;  // 0: no limit beyond the rows'
  long maxRows;
  long overBit;
};

struct StSyukeiTally {
  const StSyukeiKind* access;
  bool accessInInit;    // K020 makes its access in Init, K030 with the object
  SyukeiListDef lists[3];  // attendance, payment, deduction
  const SyukeiSrc* sonota;  // the nine summary entries
  long kintaiFixed[3];  // fixed attendance items before the rows of kinds 4, 5, 6
  long noRows;          // -25100 / -25200
  long overMsg;         // -25103 / -25203
  long hedCur;          // offset of the header's first currency column
  int zeroPay, zeroKoj;  // the currency columns of the zero-pay test
  long ndatShain, ndatWithheld, ndatAnnual;  // offsets in a year-end row
  int ndatMax;          // year-end rows linked to an employee
  const SyukeiSrc* rows;  // the 'R' sources of kinds 1 to 6
  // The salary tally shows items by the chosen pay group's settings; the
  // bonus tally reads the settings of all groups and its "show all items"
  // shows every item.
  bool itemsByGroup;
  bool fixedGroupKind;  // the fixed total columns count as items with rows
  const SyukeiSrc* RowsSrc(int kind) const { return &rows[kind - 1]; }
};

extern const StSyukeiTally kK020Tally;
extern const StSyukeiTally kK030Tally;
