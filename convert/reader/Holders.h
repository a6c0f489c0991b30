// The record holders: one class per record kind behind a table of
// operations by slot, so the dispatcher and the engine reach every kind's
// holder without knowing its class. A holder's row starts at its first
// byte; its operations raise _com_error on a failing status.
#pragma once

#include <cstdint>

#include "reader/KindCatalogue.h"

struct IZAMDatabase;
struct IZAMRecordset;
struct ZAMBINDINFO;

namespace convreader {

struct HolderOps {
  int columns;
  int rowSize;
  const ZAMBINDINFO* bind;
  // Null when memory runs out; the holder neither owns nor adds a
  // reference to the connection or the recordset.
  void* (*create)(IZAMDatabase* db, IZAMRecordset* rs);
  void (*destroy)(void* holder);
  // Opens the statement with the kind's binding; a result of another
  // number of columns than the kind's is refused.
  long (*open)(void* holder, const char* sql, long option);
  long (*moveFirst)(void* holder);
  long (*moveNext)(void* holder);
  long (*close)(void* holder);
  int32_t (*rowCount)(const void* holder);
  // The holder's record area: twice the row, 4 bytes a column and 12 a
  // date column more, the row at its start.
  int recordArea;
};

// The holder of a kind's slot (0..291), or null.
const HolderOps* HolderOpsOfSlot(int slot);
// "KKDKA" and "KDBKA", the management layouts of the whole-table reads.
const HolderOps* MngHolderOps(const char* name);

}  // namespace convreader
