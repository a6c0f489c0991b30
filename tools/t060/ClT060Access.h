// Data access of the past bonus ledger screen: the pay ledger's statement
// conventions with bonus rounds (year x 100 + payment 1-5) for months. The
// open queries keep their rows in the resident accessor for the paired
// fetch; the block readers hand rows out in movable global blocks that the
// caller frees; writes run inside the caller's transaction.
#pragma once

#include <cstdint>

#include "ClDataAcr.h"
#include "common/ClT050Access.h"
#include "win/types.h"

struct StBSKJINFO;
struct StBKININFO;
struct StBBNKINFO;

#pragma pack(push, 1)
// A free attendance value of one round (no day kind column).
struct __attribute__((packed)) StT060FREEKINROW {
  int32_t ShoriYearCount, ItemKind;
  char ItemID[9];
  char ItemName[13];
  int32_t Value;
};
// The selection row: only the count is used.
struct __attribute__((packed)) StT060SELROW {
  int32_t ShoriYearCount, ShainID;
};
#pragma pack(pop)
static_assert(sizeof(StT060FREEKINROW) == 34 && sizeof(StT060SELROW) == 8);

class ClT060Access {
 public:
  ClT060Access();
  ~ClT060Access() = default;
  ClT060Access(const ClT060Access&) = delete;
  ClT060Access& operator=(const ClT060Access&) = delete;

  // Open queries; rows is set to the row count. The employee list and the
  // item names are the pay ledger's procedures (items of kind 2).
  long GetShainData(int* rows, long bumonId);
  long GetShainDataRows(long size, char* buffer, long n);
  long GetKoumokuData(int* rows, const char* itemCode);
  long GetKoumokuDataRow(long size, char* buffer, long = 0);
  // The master rows of item codes (digits) in one read, in code order.
  long GetKoumokuList(int* rows, const char* const* codes, size_t count);
  long GetKoumokuListRow(StT050KOUMOKUROW* row, long index);
  long GetFreeKintaiData(int* rows, long shainId, long fromYC, long toYC, long kind);
  long GetFreeKintaiRow(long size, char* buffer, long index);
  long GetFreeShikyuKojoData(int* rows, long shainId, long fromYC, long toYC, long sel, long itemKind);
  long GetFreeShikyuKojoRow(long size, char* buffer, long index);
  // The free rows of every kind (type and class) of the year in one read
  // each, by kind, then code and period; fetched by the two Row calls.
  long GetFreeKintaiYear(int* rows, long shainId, long fromYC, long toYC);
  long GetFreeShikyuKojoYear(int* rows, long shainId, long fromYC, long toYC);
  long GetBskjTable(int* rows, long shainId, long yearCount);
  long GetBskjTableRow(long size, char* buffer, long index);
  long GetBkinTable(int* rows, long shainId, long yearCount);
  long GetBkinTableRow(long size, char* buffer, long index);
  long GetBbnkTable(int* rows, long shainId, long yearCount);
  long GetBbnkTableRow(long size, char* buffer, long index);
  // The years of the bonus calendar, newest first: the next n as int32.
  long GetBcldtNen(int* rows);
  long GetBcldtNenRows(long n, char* buffer);
  // Only whether the employee has a header of the round.
  long GetSelBhedData(int* rows, long shainId, long yearCount);

  // Writes; -10007 for a null record. Items go in row order of the record.
  long InsertBskjInfo(const StBSKJINFO* r);
  long InsertBkinInfo(const StBKININFO* r);
  long InsertBbnkInfo(const StBBNKINFO* r);
  long DeleteBhedTable(long shainId, long yearCount);
  long DeleteBskjTable(long shainId, long yearCount);
  long DeleteBkinTable(long shainId, long yearCount);
  long DeleteBbnkTable(long shainId, long yearCount);
  // The cell records carry the round in their first int.
  long UpdateBskjTable(long shainId, DATE now, const StT050PAYCELL* cell);
  long UpdateBkinTable(long shainId, DATE now, const StT050KINCELL* cell);

  // Block readers of the slips: the caller frees the block. The header's
  // reader hands out a zero-length block when there is none; the others
  // no block.
  long ReadBhedPrint(void** block, long yearCount, long shainId, int* rows);
  long ReadBShikyuPrint(void** block, long yearCount, long shainId, int* rows);
  long ReadBKoujyoPrint(void** block, long yearCount, long shainId, int* rows);
  long ReadBkinPrint(void** block, long yearCount, long shainId, int* rows);
  long ReadBbnkInfo(void** block, long yearCount, long shainId, int* rows);
  long ReadStanInfo(void** block, long shainId, int* rows);
  // StT050PRINTROW rows: second 0 every employee with a header of the
  // round, else those paid something.
  long FindPrintStaffIdx(void** block, long yearCount, int second, unsigned* rows);
  // The bonus slip layout of a form stock: the first row into the record.
  long ReadMeisaiLayout(char* record, const char* formCode, int* rows);

  long BeginTrans();
  long RollbackTrans();
  long CommitOrRollbackTrans();

  const char* GetSql() const { return m_szSQL; }

 private:
  long Open(int* rows, const ZAMBINDINFO* bind, unsigned long columns);
  long Fetch(long size, char* buffer, long index);
  long Delete(const char* table, long shainId, long yearCount);
  long Block(void** block, const ZAMBINDINFO* bind, unsigned long columns, long size, int* rows, bool empty);
  long ReadRound(void** block, const char* name, long yearCount, long shainId, int* rows, const ZAMBINDINFO* bind,
                 unsigned long columns, long size, bool empty);
  long Write();

  ClDataAcr m_acr;
  char m_szSQL[2048];
};
