// Database gateway of the ledger-form bonus entry: one stored-procedure call
// per operation, formatted into the object's text buffer and run through
// the outside data accessor; rows are copied into the table records or into
// new global memory blocks that the caller frees. No business rules here.
// Results: 0 (or a count where said), or a negative message id.
#pragma once

#include <cstdint>

#include "win/types.h"

class ClDataAcr;
struct StSHEDINFO;
struct StSSKJINFO;
struct StBHEDINFO;
struct StBSKJINFO;
struct StBKININFO;
struct StBBNKINFO;
struct StBCNTINFO;
struct StBCLDINFO;
struct StPCLDINFO;
struct StMLAYINFO;
struct StITEMJOININFO;

#pragma pack(push, 1)
// One employee of the ledger's employee index; fields 1-7 bound.
struct __attribute__((packed)) StR020STAFFIDX {
  int32_t ShainID;
  int32_t BumonID;
  char Name[31];
  int32_t BasepayType;
  int32_t ShugyoType;
  int32_t ZeihyoType;
  int32_t GroupID;
  int32_t Nencho;      // year-end adjustment of the bonus year confirmed
  int32_t LaterWarned; // later-pay fraction warning given once
};
// One employee of the bonus-data deletion list.
struct __attribute__((packed)) StR020DELSTAFFIDX {
  int32_t ShainID;
  char Name[31];
  double NyushaYMD;
  int32_t Lock;
};
// One year of the bonus calendar: the year and the five pay dates.
struct __attribute__((packed)) StR020BCLDDATA {
  int32_t Year;
  double BonusDate[5];
};
#pragma pack(pop)
static_assert(sizeof(StR020STAFFIDX) == 63 && sizeof(StR020DELSTAFFIDX) == 47 && sizeof(StR020BCLDDATA) == 44);

class ClR020Access {
 public:
  ClR020Access();
  ~ClR020Access();
  ClR020Access(const ClR020Access&) = delete;
  ClR020Access& operator=(const ClR020Access&) = delete;

  long GetKintaiExtraCount() const { return 10; }
  long GetShikyuExtraCount() const { return 13; }
  long GetKoujyoExtraCount() const { return 20; }

  long FindStaffIdx(HGLOBAL* out, long yearCount, DATE payDate, long variant, long byBumon, long* count);
  long FindPrintStaffIdx(HGLOBAL* out, long yearCount, DATE payDate, long variant, long byBumon, long* count);
  long FindDeleteStaffIdx(HGLOBAL* out, long yearCount, DATE payDate, long* count);
  long DeleteYearCountShain(long yearCount, long shainID);
  long ReadNenchoStaffIdx(HGLOBAL* out, long year, long* count);
  long ReadShedInfo(HGLOBAL* out, long shainID, long* count, const void* check);
  long ReadSskuInfo(HGLOBAL* out, long shainID, long* count);
  long ReadSkojInfo(HGLOBAL* out, long shainID, long* count);
  long ReadStanInfo(HGLOBAL* out, long shainID, long* count);
  long ReadShikyuSystemInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemSystemInfo", 2, count); }
  long ReadKoujyoSystemInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemSystemInfo", 3, count); }
  long ReadKintaiSystemInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemSystemInfo", 1, count); }
  long ReadShikyuFreeInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemFreeInfo", 2, count); }
  long ReadKoujyoFreeInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemFreeInfo", 3, count); }
  long ReadKintaiFreeInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemFreeInfo", 1, count); }
  long CheckBhedInfo(long yearCount, long shainID, long* value);
  long CheckBhedLock(long yearCount, long shainID, long* value);
  long CheckFutureBhedInfo(long yearCount, long shainID, long* value);
  long GetBonusFutureCount(long yearCount, long* value);
  long ReadBhedInfo(HGLOBAL* out, long yearCount, long shainID, long* count);
  long ReadBShikyuInfo(HGLOBAL* out, long yearCount, long shainID, long* count);
  long ReadBKoujyoInfo(HGLOBAL* out, long yearCount, long shainID, long* count);
  long ReadBkinInfo(HGLOBAL* out, long yearCount, long shainID, long* count);
  long GetBskjItem(StBSKJINFO* rec, long yearCount, long shainID, const char* itemID, long* count);
  long GetBkinItem(StBKININFO* rec, long yearCount, long shainID, const char* itemID, long* count);
  // At most three rows (the buffer's size); more is -10100 with a detail.
  long ReadBbnkInfo(StBBNKINFO* buffer, long yearCount, long shainID, long* count);
  long ReadBcntInfo(StBCNTINFO* rec, long* count);
  long ReadBonusCalendar(StBCLDINFO* rec, long year, long* count);
  long ReadPayCalendar(HGLOBAL* out, const char* dateText, long groupID, long* count);
  long ReadMeisaiLayout(StMLAYINFO* rec, const char* formCode, long* count);
  long ReadBhedKonkaiHasuu(long* key, CY* amount1, CY* amount2, long yearCount, long shainID, long* count);
  long ReadPhedKonkaiHasuu(long* key, CY* amount1, CY* amount2, long payYM, long shainID, long* count);
  long ReadPhedPrevKazei(CY* amount, long payYM, long shainID, long* count);
  // Two rows: the value of row 1; one row: row 0; none: 0.
  long GetItemShokibo(long* value, const char* itemID);
  long InsertBskjInfo(const StBSKJINFO* rec);
  long InsertBkinInfo(const StBKININFO* rec);
  long InsertBbnkInfo(const StBBNKINFO* rec);
  long DeleteBskuInfo(long yearCount, long shainID) { return WriteKey("DeleteBskuInfo", yearCount, shainID); }
  long DeleteBkojInfo(long yearCount, long shainID) { return WriteKey("DeleteBkojInfo", yearCount, shainID); }
  long DeleteBkinInfo(long yearCount, long shainID) { return WriteKey("DeleteBkinInfo", yearCount, shainID); }
  long DeleteBbnkInfo(long yearCount, long shainID) { return WriteKey("DeleteBbnkInfo", yearCount, shainID); }
  long DeleteBhedFuture(long yearCount, long shainID) { return WriteKey("DeleteBhedFuture", yearCount, shainID); }
  long DeleteBskjFuture(long yearCount, long shainID) { return WriteKey("DeleteBskjFuture", yearCount, shainID); }
  long DeleteBkinFuture(long yearCount, long shainID) { return WriteKey("DeleteBkinFuture", yearCount, shainID); }
  long DeleteBbnkFuture(long yearCount, long shainID) { return WriteKey("DeleteBbnkFuture", yearCount, shainID); }
  long UpdateBcntSumi(const char* timeText, long yearCount);
  long GetBcldData(long* count);
  long GetBcldRow(long row, StR020BCLDDATA* rec);
  long SearchBhedData(long yearCount, long* count);
  long CheckShainInfo(long* count);
  long CheckOldShoyoData(long yearCount, long* count);
  long BeginTrans();
  long RollbackTrans();
  long CommitTrans();

  // The text of the last call formatted (tests and logs).
  const char* GetSql() const { return m_szSQL; }

 private:
  long ReadItems(HGLOBAL* out, const char* proc, long kind, long* count);
  long WriteKey(const char* proc, long yearCount, long shainID);
  long Write();
  long StaffIdx(HGLOBAL* out, const char* proc, long yearCount, DATE payDate, long variant, long byBumon, long* count);
  long KeyValue(const char* proc, long yearCount, long shainID, long* value);
  long Hasuu(const char* proc, long* key, CY* amount1, CY* amount2, long a, long b, long* count);

  char m_szSQL[2048];
  ClDataAcr* m_pBcld;
};
