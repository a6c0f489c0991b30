// Data access of the overtime entry: the employee list, the item
// definitions, an employee's standard items, overtime unit prices and pay
// rows of a month, the substitute-holiday attendance items, the
// substitute-holiday time of the pay attendance rows, and the transaction
// of a save (slot 16). Lists come back as zero-filled movable blocks that
// the caller frees (none, and a count of 0, when there are no rows).
// Results: 0 or a count, or a negative message id (-10007 null output,
// -10000 out of memory, the data accessor's code).
#pragma once

#include <memory>

#include "win/types.h"

struct StITEMINFO;
struct StPBNKINFO;
struct StPHEDINFO;
struct StPKININFO;
struct StPSKJINFO;
struct StPZANINFO;
struct ZAMBINDINFO;

class ClPayZanTimeAccess {
 public:
  ClPayZanTimeAccess();

  // One StPAYZANSTAFFINDEX per id in array order (its first seven fields);
  // an id without a master row gives -10031.
  long ReadStaffIdx(HGLOBAL* out, const long* ids, long count);
  // Ids (int32) of the pay group's employees in id order (the salary
  // entry's list).
  long ReadGroupStaffIds(HGLOBAL* out, long group, long* count);
  // Ids (int32) of the employees whose year-end adjustment is settled in
  // the pay of `payYM`.
  long ReadNenchoStaffIdx(HGLOBAL* out, long payYM, long* count);
  // StITEMJOININFO rows of the pay group: system items (none: -10355) and
  // free items (none: 0 rows) of payments, deductions and attendance.
  long ReadShikyuSystemInfo(HGLOBAL* out, long group, long* count);
  long ReadKoujyoSystemInfo(HGLOBAL* out, long group, long* count);
  long ReadKintaiSystemInfo(HGLOBAL* out, long group, long* count);
  long ReadShikyuFreeInfo(HGLOBAL* out, long group, long* count);
  long ReadKoujyoFreeInfo(HGLOBAL* out, long group, long* count);
  long ReadKintaiFreeInfo(HGLOBAL* out, long group, long* count);
  // The employee's master record (StSHEDINFO) in a block of one.
  long GetShedInfo(HGLOBAL* out, long shainId, long* count);
  // StSSKJINFO rows: standard payments, deductions, the system items.
  long ReadSskuInfo(HGLOBAL* out, long shainId, long* count);
  long ReadSkojInfo(HGLOBAL* out, long shainId, long* count);
  long ReadStanInfo(HGLOBAL* out, long shainId, long* count);
  // StSZANINFO rows by item.
  long ReadSzanInfo(HGLOBAL* out, long shainId, long* count);
  // Transfer rows into the caller's array of `capacity` rows.
  long ReadPbnkInfo(StPBNKINFO* rows, long payYM, long shainId, long* count, long capacity = 3);
  // Pay header rows; with none and `alwaysOne` 1 a block of one cleared
  // header and a count of 0.
  long ReadPhedInfo(HGLOBAL* out, long payYM, long shainId, long* count, int alwaysOne);
  long ReadPShikyuInfo(HGLOBAL* out, long payYM, long shainId, long* count);
  long ReadPKoujyoInfo(HGLOBAL* out, long payYM, long shainId, long* count);
  long ReadPkinInfo(HGLOBAL* out, long payYM, long shainId, long* count);
  // One stored row of an item; count = rows found.
  long GetPskjItem(StPSKJINFO* row, long payYM, long shainId, const char* itemId, long* count);
  long GetPkinItem(StPKININFO* row, long payYM, long shainId, const char* itemId, long* count);
  // Attendance items of a day kind (13 to 15: substitute holidays); the
  // first into `item` when given.
  long CheckInsertDayKind(long dayKind, StITEMINFO* item, long* count);
  // Rows of the pay group's item list holding the item.
  long CheckInsertGITMT(long group, const char* itemId, long* count);
  // The item's small-enterprise flag (0 without a row).
  long GetItemShokibo(long* value, const char* itemId);
  // Last month's substitute-holiday rows (day kinds 13 to 15) of the
  // record's month and employee get the days taken against both grants.
  long UpdateDaitaiSyutoku(const StPZANINFO* rec);
  long BeginTrans();
  long CommitTrans();
  long RollbackTrans();

  // The loading of a list: the rows of its employees are read beforehand,
  // one statement per table and bounded run of ids, and the readers of one
  // employee (master, standard rows, unit prices, transfers, the month's
  // header and item rows) and the two searches below take them from there
  // until EndBatch, in the order their own statements give. Nothing is
  // written meanwhile. 0 or a negative message id (no batch then).
  long BeginBatch(const long* ids, long count, long payYM, long lastYM, long beforeYM);
  void EndBatch();
  // A pay header or overtime row by the month and employee of the record,
  // as the table accessor's search: rows found (the record filled), 0 none.
  long SearchPhed(StPHEDINFO* rec);
  long SearchPzan(StPZANINFO* rec);

  // The text the last operation sent (for the log of a failure).
  const char* LastText() const { return m_szSQL; }

 private:
  struct Batch;
  std::shared_ptr<Batch> m_batch;
  long ReadItemInfo(HGLOBAL* out, long* count);
  long ReadList(const ZAMBINDINFO* bind, unsigned long columns, long size, HGLOBAL* out, long* count);
  long ReadOne(const ZAMBINDINFO* bind, unsigned long columns, long size, void* row, long* count);
  char m_szSQL[2048];
};
