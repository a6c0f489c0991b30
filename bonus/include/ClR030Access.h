// Database gateway of the list-form bonus entry: one stored-procedure call
// per operation, formatted into the object's text buffer and run through
// the outside data accessor. Readers return new global memory blocks the
// caller frees; the batch readers attach the rows of a run of employee
// records to those records by employee id. Results: 0 (or a count where
// said), or a negative message id. No business rules here.
#pragma once

#include <cstdint>

#include "win/types.h"

class ClDataAcr;
struct StSHEDINFO;
struct StBHEDINFO;
struct StBSKJINFO;
struct StBKININFO;
struct StBBNKINFO;
struct StBCNTINFO;
struct StBCLDINFO;
struct StMLAYINFO;
struct StR030BCLDDATA;
struct StR030KENPOPAIR;
struct StR030SHAINREC;

class ClR030Access {
 public:
  ClR030Access();
  ~ClR030Access();
  ClR030Access(const ClR030Access&) = delete;
  ClR030Access& operator=(const ClR030Access&) = delete;

  // Staff index and counts. state 0 (round in process) reads list 3,
  // any other list 4; byBumon the department-ordered form.
  long FindStaffIdxByDate(HGLOBAL* out, long yearCount, DATE payDate, long state, long byBumon, long* count);
  long FindPrintStaffIdxByDate(HGLOBAL* out, long yearCount, DATE payDate, long list, long byBumon, long* count);
  long FindDeleteStaffIdx(HGLOBAL* out, long yearCount, DATE payDate, long* count);
  long ReadNenchoStaffIdx(HGLOBAL* out, long year, long* count);
  // Pairs in a plain array (delete[]); null and 0 without rows.
  long ReadKenpoTypes(StR030KENPOPAIR** out, long* count);
  long ReadBhedKenpoTypes(StR030KENPOPAIR** out, long yearCount, long* count);
  long CheckShainInfo(long* count);
  long CheckOldShoyoData(long yearCount, long* count);
  long SearchBhedData(long yearCount, long* count);
  long CheckFutureBhedInfo(long yearCount, long shainID, long* value);
  long GetBonusFutureCount(long yearCount, long* value);

  // Item definitions (StITEMJOININFO rows), settings and calendars.
  long ReadKintaiSystemInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemSystemInfo", 1, count); }
  long ReadShikyuSystemInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemSystemInfo", 2, count); }
  long ReadKoujyoSystemInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemSystemInfo", 3, count); }
  long ReadKintaiFreeInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemFreeInfo", 1, count); }
  long ReadShikyuFreeInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemFreeInfo", 2, count); }
  long ReadKoujyoFreeInfo(HGLOBAL* out, long* count) { return ReadItems(out, "ReadItemFreeInfo", 3, count); }
  // StR030LOCKFREE rows of item type 1 (attendance), 2 or 3.
  long GetLockFreeItem(HGLOBAL* out, long yearCount, long itemType, long* count);
  long GetItemShokibo(long* value, const char* itemID);
  long ReadMeisaiLayout(StMLAYINFO* rec, const char* name, long* count);
  long ReadBcntInfo(StBCNTINFO* rec, long* count);
  long ReadBonusCalendar(StBCLDINFO* rec, long year, long* count);
  long ReadPayCalendar(HGLOBAL* out, const char* dateText, long groupID, long* count);
  // The bonus-calendar cursor, newest year first; a new open ends the old.
  long OpenBcldData(long* count);
  long GetBcldRow(long row, StR030BCLDDATA* rec);

  // Batch readers over a run of n records; the key is the smallest
  // employee id (department id under department order) of the run.
  long GetShedInfo(StR030SHAINREC* recs, long n);
  long ReadSskuInfo(StR030SHAINREC* recs, long n, long byBumon);
  long ReadSkojInfo(StR030SHAINREC* recs, long n, long byBumon);
  long ReadStanInfo(StR030SHAINREC* recs, long n, long byBumon);
  // A run employee the result lacks is read on its own; still none: new.
  long ReadBhedInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon);
  long ReadBShikyuInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon);
  long ReadBKoujyoInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon);
  long ReadBkinInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon);
  // Three slots by BBNKT_FurikomiNo (1-3); other numbers have no slot.
  long ReadBbnkInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon);

  // One employee.
  long GetBskjItem(StBSKJINFO* rec, long yearCount, long shainID, const char* itemID, long* count);
  long GetBkinItem(StBKININFO* rec, long yearCount, long shainID, const char* itemID, long* count);
  long ReadPhedPrevKazei(CY* amount, long payYM, long shainID, long* count);
  long ReadBhedKonkaiHasuu(long* key, CY* amount1, CY* amount2, long yearCount, long shainID, long* count);
  long ReadPhedKonkaiHasuu(long* key, CY* amount1, CY* amount2, long payYM, long shainID, long* count);
  long ReadShainBbnkInfo(HGLOBAL* out, long yearCount, long shainID, long* count);
  long ReadBhedPrint(HGLOBAL* out, long yearCount, long shainID, long* count);
  long ReadBShikyuPrint(HGLOBAL* out, long yearCount, long shainID, long* count);
  long ReadBKoujyoPrint(HGLOBAL* out, long yearCount, long shainID, long* count);
  long ReadBkinPrint(HGLOBAL* out, long yearCount, long shainID, long* count);

  // Writers (their results unchanged).
  long InsertBskjInfo(const StBSKJINFO* rec);
  long InsertBkinInfo(const StBKININFO* rec);
  long InsertBbnkInfo(const StBBNKINFO* rec);
  long DeleteBskuInfo(long yearCount, long shainID) { return WriteKey("DeleteBskuInfo", yearCount, shainID); }
  long DeleteBkojInfo(long yearCount, long shainID) { return WriteKey("DeleteBkojInfo", yearCount, shainID); }
  long DeleteBkinInfo(long yearCount, long shainID) { return WriteKey("DeleteBkinInfo", yearCount, shainID); }
  long DeleteBbnkInfo(long yearCount, long shainID) { return WriteKey("DeleteBbnkInfo", yearCount, shainID); }
  long DeleteYearCountShain(long yearCount, long shainID) { return WriteKey("DeleteYearCountShain", yearCount, shainID); }
  long DeleteBhedFuture(long yearCount, long shainID) { return WriteKey("DeleteBhedFuture", yearCount, shainID); }
  long DeleteBskjFuture(long yearCount, long shainID) { return WriteKey("DeleteBskjFuture", yearCount, shainID); }
  long DeleteBkinFuture(long yearCount, long shainID) { return WriteKey("DeleteBkinFuture", yearCount, shainID); }
  long DeleteBbnkFuture(long yearCount, long shainID) { return WriteKey("DeleteBbnkFuture", yearCount, shainID); }
  long UpdateBcntSumi(const char* timeText, long yearCount);

  long BeginTrans();
  long RollbackTrans();
  // A failed commit is rolled back and its code returned.
  long CommitTrans();

  // The text of the last call formatted (tests and logs).
  const char* GetSql() const { return m_szSQL; }

 private:
  long ReadItems(HGLOBAL* out, const char* proc, long group, long* count);
  long WriteKey(const char* proc, long yearCount, long shainID);
  long Write();
  long Pairs(StR030KENPOPAIR** out, long* count);
  // Formats the batch statement of `proc` with the run's key.
  void BatchText(const char* proc, const long* yearCount, const StR030SHAINREC* recs, long n, long byBumon);
  enum class Slot { Ssku, Skoj, Stan, BShikyu, BKoujyo, Bkin };
  long AttachRows(Slot slot, StR030SHAINREC* recs, long n);
  long Batch(const char* proc, const long* yearCount, Slot slot, StR030SHAINREC* recs, long n, long byBumon);
  long Hasuu(const char* proc, long* key, CY* amount1, CY* amount2, long a, long b, long* count);
  long ReadKeyBlock(const char* proc, long size, long yearCount, long shainID, HGLOBAL* out, long* count);

  char m_szSQL[2048];
  ClDataAcr* m_pBcld;
};
