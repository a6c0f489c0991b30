// Data access of the history-item screen: the four definition tables
// through the kqel_sp_J110_* procedures, each write in its own
// transaction on connection 16, and a code's uses and their clearing.
#pragma once

#include "win/types.h"

class ClDataAcr;
struct StSJIMINFO;
struct StIMDTINFO;
struct StHISTINFO;
struct StHTDTINFO;

class ClJ110Access {
 public:
  ClJ110Access();
  virtual ~ClJ110Access();

  long ReadItemInfo(long* count);
  long ReadImdtInfo(long* count, long item);
  long ReadHistInfo(long* count);
  long ReadHtdtInfo(long* count, long hist);
  long GetItemData(StSJIMINFO* rec, long row);
  long GetImdtData(StIMDTINFO* rec, long row);
  long GetHistData(StHISTINFO* rec, long row);
  long GetHtdtData(StHTDTINFO* rec, long row);

  long SwapImdtOrder(const StIMDTINFO* a, const StIMDTINFO* b);
  // 1 when the detail exists, else 0; -1 when the read failed (shown by
  // the caller, and no code is taken as free).
  long CountImdtID(long item, long sub);
  long CountHtdtID(long hist, long sub);
  long DeleteDetail(short kind, long id, long code, long uses, long ownerUses);
  long SaveItem(short mode, const StSJIMINFO* rec);
  long SaveImdt(short mode, const StIMDTINFO* rec);
  long SaveHist(short mode, const StHISTINFO* rec);
  long SaveHtdt(short mode, const StHTDTINFO* rec);
  long GetMaxSubID(short kind, long id, long* next);
  long UpdateImdtOrderAll(long item);

  long GetCountEmployee(long code);
  long GetCountReason(long code);
  long GetCountEmployClass(long code);
  long GetCountMarryClass(long code);
  long GetCountNationalClass(long code);
  long GetCountPost1(long code);
  long GetCountPost2(long code);
  // Uses of an item's code among the history fields that choose from it.
  long GetSsimtMaxOrder(long code, HGLOBAL* block, long* count);
  long ListShainToClear(long code, HGLOBAL* block, long* count);

 private:
  long Read(ClDataAcr** slot, const char* text, const void* bind, unsigned long columns, long* count);
  long Row(ClDataAcr* slot, long size, void* rec, long row);
  long Save(const char* text);
  long Write(const char* text);
  long ExecCount(const char* text);
  long ReadIntRows(const char* text, short columns, HGLOBAL* block, long* count);
  long CountExisting(const char* text, const void* bind, unsigned long columns);
  char m_sql[2048];
  ClDataAcr* m_slot[4] = {};
};
