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
//
// Departures from that shape: SZANT, PZANT and TMEST send plain statements
// (PZANT's record holds its amounts in whole yen); KFUYT's insert and
// update are plain statements writing its first 35 columns; MNLGT has the
// insert only. The declaration line tables (NT12T, NT22T, NT23T, NT32T to
// NT36T) also have Search<Tt>Info(rec, capacity), which copies up to
// `capacity` rows into rec[0..] and returns the number of rows found; the
// one-argument form copies the first row only.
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

#define WM_TBLACR_FAMILY(Tt, CODE, Record, sel)                  \
  long Search##Tt##Info(Record* rec);                             \
  long Insert##Tt##Info(Record* rec, int flag);                   \
  long Update##Tt##Info(Record* rec, int flag);                   \
  long Delete##Tt##Info(Record* rec, int flag);                   \
  long Store##Tt##Info(Record* rec, const Record* read, int flag);  \
  long Hold##Tt##Info(const Record* read);
  WM_TABLES(WM_TBLACR_FAMILY)
#undef WM_TBLACR_FAMILY

  // Store<Tt>Info(rec, read, flag): the save of a row the caller read
  // earlier. It writes rec over the stored row only while that row still
  // equals `read`, the copy the caller read (null: the caller found no row,
  // and rec is inserted only while there is still none). The row is locked,
  // read and compared in the write's own transaction (the caller's, or one
  // of its own), so two workstations saving at once cannot both pass.
  // When another connection changed or removed the row since, nothing is
  // written and the result is kChangedEmployee (a table with an employee
  // column) or kChangedData; the caller rolls back the rest of its save and
  // shows the stored values. Not for line tables and plain-statement tables,
  // nor for a copy read of another row than rec's (-10007).
  // Hold<Tt>Info(read): the same check alone, inside the caller's open
  // transaction (-10007 without one), for a screen that writes the row by a
  // statement of its own: the row stays locked until that transaction ends.
  static constexpr long kChangedEmployee = -10120;
  static constexpr long kChangedData = -10121;
  static bool IsChangedByOther(long result) { return result == kChangedEmployee || result == kChangedData; }

  long InsertMnlgInfo(StMNLGINFO* rec, int flag);

#define WM_TBLACR_ROWS(Tt, CODE, Record, sel) long Search##Tt##Info(Record* rec, long capacity);
  WM_MULTIROW_TABLES(WM_TBLACR_ROWS)
#undef WM_TBLACR_ROWS

  // Personnel history entries (SSIMT) and their pictures (SPICT), company
  // database. Lists: the entry rows in a movable global block that the
  // caller frees; 0 with a null block and count 0 when there are none,
  // -10007 for a null out-pointer, -10000 without memory.
  long GetAllSsimInfo(HGLOBAL* block, long* count, long shainId, long historyId);
  long GetOneSsimInfo(HGLOBAL* block, long* count, long shainId, long historyId, long dispOrder);
  // The highest entry number of the employee's history item (over all
  // employees when shainId is negative); 0 when there is none.
  long GetHistoryMaxOrder(long shainId, long historyId);
  // Creates the empty entry dispOrder: a row per sub-item (not for 1005),
  // and the picture row for 1005 and 1010 with `picture` as its mode. All
  // or nothing: without a transaction of the caller's it runs in one of its
  // own.
  long GenerateHistory(long shainId, long historyId, long dispOrder, long picture);
  long ReNumberSsim(long shainId, long historyId, long oldOrder, long newOrder);
  long DeleteSsim(long shainId, long historyId, long dispOrder);
  // Writes the eight value columns of the row named by ShainID, HistoryID,
  // DiscreteNo and DispOrder; the write flag is not used.
  long UpdateHistory(StSSIMINFO* rec, int flag);

  // Personal-number history (MNHTT), company database.
  long SearchMnhtInfoByGUID(StMNHTINFO* rec);
  long UpdateDispOrderMnht(long shainId, long periodEnd, long oldOrder, long newOrder, int flag);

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
  CString CreateMnlgProcArgs(StMNLGINFO& rec);

  long KrysWrite(StKRYSINFO* rec, int flag, long (ClTblAcr::*sub)(StKRYSINFO*));
  long InsertKrysInfoSub(StKRYSINFO* rec);
  long UpdateKrysInfoSub(StKRYSINFO* rec);

  ClGeneric* m_pGeneric = nullptr;
};
