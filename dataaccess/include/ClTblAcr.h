// ClTblAcr: the table accessor. One process-wide object through which every
// module reads and writes single rows of the management and company tables.
// For each table <CODE>T of TblColumns.h (Tt = the code with only its first
// letter upper-case: Kkdk, Smd2) it has
//   long Search<Tt>Info(St<CODE>INFO* rec)            rows found, 0 none
//   long Insert<Tt>Info(St<CODE>INFO* rec, int flag)   the write's result
//   long Update<Tt>Info(St<CODE>INFO* rec, int flag)
//   long Delete<Tt>Info(St<CODE>INFO* rec, int flag)
// calling kwen_sp_DACR_<Op><Tt>Info through ClDataAcr; a null record gives
// -10007 and nothing is sent. The write flag goes to ClDataAcr unchanged
// (1: a transaction of its own, 0: inside the caller's).
#pragma once

#include "TblRecords.h"
#include "win/cstring.h"
#include "win/types.h"

class ClGeneric;

class ClTblAcr {
 public:
  static ClTblAcr* pInstance;

  static ClTblAcr* Instance();
  static void Release();

  // Creates the ClGeneric over the management (_CSysMngDB*) and company
  // (_CSysSrvDB*) objects; 0, or E_OUTOFMEMORY.
  long Initiate(void* sysMngDb, void* sysSrvDb);
  void Terminate();
  ClGeneric* GetGenericObject();

#define WM_TBLACR_FAMILY(Tt, CODE, Record, sel) \
  long Search##Tt##Info(Record* rec);            \
  long Insert##Tt##Info(Record* rec, int flag);  \
  long Update##Tt##Info(Record* rec, int flag);  \
  long Delete##Tt##Info(Record* rec, int flag);
  WM_TABLES(WM_TBLACR_FAMILY)
#undef WM_TBLACR_FAMILY

  // Readers on the company database: 0, -10007 for a null pointer, or the
  // data accessor's negative code. The row counts may be null.
  long GetSdbkInfo(StSDBKINFO* rec);
  long GetCompInfo(StCOMPINFO* rec);
  long GetNowdInfo(StNOWDINFO* rec);
  long GetPcldInfo(StPCLDINFO* rec, long groupId, long payYear, long* rows);
  long GetPcntInfo(StPCNTINFO* rec, long groupId, long* rows);
  long GetSgrpInfo(StSGRPINFO* rec, long groupId, long* rows);
  long GetSstdInfo(StSSTDINFO* rec, long groupId, long stdId, long* rows);
  // The standards of a work group as StSSTDINFO records in a movable global
  // block that the caller frees; no rows leaves the handle as it was.
  long GetSstdListInfo(HGLOBAL* handle, long groupId, long* rows);

  // Menu-function rows on the management database: 0, -10102 when none.
  long GetKMNKTfromKinoNo(long kinoNo, StKMNKINFO* rec);
  long GetKMNKTfromPrintID(const char* printId, StKMNKINFO* rec);
  long DeleteCalendarMenuInfo(long number, int flag);

  // Row lists in movable global memory (caller frees); no rows: 0, count 0,
  // null handle.
  long GetAllImdtInfo(HGLOBAL* block, long* count, long itemId);
  long GetGitmtWithType(HGLOBAL* block, long* count, long a, long b, long c, long d);

 protected:
  ClTblAcr();
  virtual ~ClTblAcr();

 private:
  ClTblAcr(const ClTblAcr&) = delete;
  ClTblAcr& operator=(const ClTblAcr&) = delete;

  // Argument texts: every column in column order, or the key columns.
#define WM_TBLACR_BUILDERS(Tt, CODE, Record, sel) \
  CString Create##Tt##ProcArgs(Record& rec);       \
  CString Create##Tt##ProcArgsKey(Record& rec);
  WM_TABLES(WM_TBLACR_BUILDERS)
#undef WM_TBLACR_BUILDERS

  long KrysWrite(StKRYSINFO* rec, int flag, long (ClTblAcr::*sub)(StKRYSINFO*));
  long InsertKrysInfoSub(StKRYSINFO* rec);
  long UpdateKrysInfoSub(StKRYSINFO* rec);

  ClGeneric* m_pGeneric = nullptr;
};
