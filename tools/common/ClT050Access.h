// Data access of the past payroll ledger screen: one statement per
// operation, formatted into the object's buffer and run on the outside data
// accessor. The open queries keep their rows in the resident accessor for
// the paired fetch; the block readers hand rows out in movable global
// blocks that the caller frees.
#pragma once

#include <cstdint>

#include "ClDataAcr.h"
#include "win/types.h"

struct StPSKJINFO;
struct StPKININFO;
struct StPBNKINFO;

#pragma pack(push, 1)
// The employee list: code, name and the retirement date (non-zero: retired).
struct __attribute__((packed)) StT050SHAINROW {
  int32_t ShainID;
  char ShainName[31];
  DATE TaishokuYMD;
};
// One item's name: (1, type, kind, code, name).
struct __attribute__((packed)) StT050KOUMOKUROW {
  int32_t One, ItemType, ItemKind;
  char ItemID[9];
  char ItemName[13];
};
// A free attendance value of one month (kind 4 days, 5 counts, 6 times).
struct __attribute__((packed)) StT050FREEKINROW {
  int32_t PayYM, ItemKind;
  char ItemID[9];
  char ItemName[13];
  int32_t Value, DayKind;
};
// A free payment or deduction amount of one month.
struct __attribute__((packed)) StT050FREESKJROW {
  int32_t PayYM, ItemType, ItemKind;
  char ItemID[9];
  char ItemName[13];
  int64_t Amount;
};
// A free attendance value read by day kind.
struct __attribute__((packed)) StT050DAYKINDROW {
  int32_t PayYM, ItemKind, DayKind;
  char ItemID[9];
  char ItemName[13];
  int32_t Value;
};
// The closing dates of the twelve months of a pay year.
struct __attribute__((packed)) StT050SHIMEROW {
  DATE CloseDate[12];
};
// An employee in print order; the last four bytes are not bound.
struct __attribute__((packed)) StT050PRINTROW {
  int32_t ShainID, GroupID;
  char ShainName[31];
  int32_t BumonID, BumonOrder, PayPayYM;
  int32_t Unbound;
};
// A group's item in display order.
struct __attribute__((packed)) StT050GROUPITEMROW {
  char ItemID[9];
  int32_t GroupItemFlag;
};
// A typed pay cell: the three leading ints of the free row it came from.
struct __attribute__((packed)) StT050PAYCELL {
  int32_t PayYM, ItemType, ItemKind;
  char ItemID[9];
  char ItemName[13];
  int64_t Amount;
};
// A typed attendance cell.
struct __attribute__((packed)) StT050KINCELL {
  int32_t PayYM, ItemKind;
  char ItemID[9];
  char ItemName[13];
  int32_t Value;
};
#pragma pack(pop)
static_assert(sizeof(StT050SHAINROW) == 43 && sizeof(StT050KOUMOKUROW) == 34 && sizeof(StT050FREEKINROW) == 38);
static_assert(sizeof(StT050FREESKJROW) == 42 && sizeof(StT050DAYKINDROW) == 38 && sizeof(StT050SHIMEROW) == 96);
static_assert(sizeof(StT050PRINTROW) == 55 && sizeof(StT050GROUPITEMROW) == 13);

class ClT050Access {
 public:
  ClT050Access();
  ~ClT050Access();
  ClT050Access(const ClT050Access&) = delete;
  ClT050Access& operator=(const ClT050Access&) = delete;

  // Open queries; rows is set to the row count.
  long GetShainData(int* rows, long bumonId);
  long GetShainDataRows(long size, char* buffer, long n);
  long GetKoumokuData(int* rows, const char* itemCode);
  long GetKoumokuDataRow(long size, char* buffer, long = 0);
  // The master rows of item codes (digits) in one read, in code order;
  // fetched by GetKoumokuListRow.
  long GetKoumokuList(int* rows, const char* const* codes, size_t count);
  long GetKoumokuListRow(StT050KOUMOKUROW* row, long index);
  long GetFreeKintaiData(int* rows, long shainId, long fromYM, long toYM, long kind);
  long GetFreeKintaiRow(long size, char* buffer, long index);
  long GetFreeShikyuKojoData(int* rows, long shainId, long fromYM, long toYM, long sel, long itemKind);
  long GetFreeShikyuKojoRow(long size, char* buffer, long index);
  // The free rows of every kind (type and class) of the year in one read
  // each, by kind, then code and period; fetched by the two Row calls.
  long GetFreeKintaiYear(int* rows, long shainId, long fromYM, long toYM);
  long GetFreeShikyuKojoYear(int* rows, long shainId, long fromYM, long toYM);
  long GetPskjTable(int* rows, long shainId, long payYM);
  long GetPskjTableRow(long size, char* buffer, long index);
  long GetPkinTable(int* rows, long shainId, long payYM);
  long GetPkinTableRow(long size, char* buffer, long index);
  long GetPbnkTable(int* rows, long shainId, long payYM);
  long GetPbnkTableRow(long size, char* buffer, long index);
  long GetDayKindFreeData(int* rows, long shainId, long fromYM, long toYM, long k, long dayKind);
  long GetDayKindFreeRow(char* buffer, long index);
  long GetPzanData(int* rows, long shainId, long fromYM, long toYM);
  long GetPzanRow(char* buffer, long index);

  long GetShimeInfo(int* rows, long year, long groupId, char* buffer, long size);

  // Writes inside the caller's transaction; -10007 for a null record.
  long InsertPskjInfo(const StPSKJINFO* r);
  long InsertPkinInfo(const StPKININFO* r);
  long InsertPbnkInfo(const StPBNKINFO* r);
  long DeletePayTable(long shainId, long payYM);
  long DeletePskjTable(long shainId, long payYM);
  long DeletePkinInfo(long shainId, long payYM);
  long DeletePbnkInfo(long shainId, long payYM);
  long UpdatePskjTable(long shainId, DATE now, const StT050PAYCELL* cell);
  long UpdatePkinTable(long shainId, DATE now, const StT050KINCELL* cell);

  long BeginTrans();
  long RollbackTrans();
  long CommitOrRollbackTrans();

  // Block readers: the caller frees the block.
  long ReadPhedInfo(void** block, long payYM, long shainId, int* rows, int oneIfNone);
  long ReadPkinInfo(void** block, long payYM, long shainId, int* rows);
  long ReadPShikyuInfo(void** block, long payYM, long shainId, int* rows);
  long ReadPKoujyoInfo(void** block, long payYM, long shainId, int* rows);
  // Item readers: StITEMJOININFO rows in code order.
  long ReadShikyuSystemInfo(void** block, long groupId, int* rows);
  long ReadKoujyoSystemInfo(void** block, long groupId, int* rows);
  long ReadKintaiSystemInfo(void** block, long groupId, int* rows);
  long ReadShikyuFreeInfo(void** block, long groupId, int* rows);
  long ReadKoujyoFreeInfo(void** block, long groupId, int* rows);
  long ReadKintaiFreeInfo(void** block, long groupId, int* rows);
  long ReadStanInfo(void** block, long shainId, int* rows);
  long FindPrintStaffIdx(void** block, long payYM, int second, unsigned* rows);

  long ReadMeisaiLayout(char* record, long groupId, const char* formCode, int* rows);
  // At most the three records the caller's array holds.
  long ReadPbnkInfo(char* records, long payYM, long shainId, int* rows);

  long ReadGroupItemInfo(long groupId, int* rows);
  long GetGroupItemRow(long index, char* buffer, long size);

  const char* GetSql() const { return m_szSQL; }

 private:
  long Open(int* rows, const ZAMBINDINFO* bind, unsigned long columns);
  long Fetch(long size, char* buffer, long index);
  long ReadItems(void** block, long groupId, int kind, bool system, int* rows);
  long Block(void** block, const ZAMBINDINFO* bind, unsigned long columns, long size, int* rows, bool oneIfNone);
  long Write();

  ClDataAcr m_acr;
  char m_szSQL[2048];
  ClDataAcr* m_group = nullptr;
};
