// Dependant logic of the shared business library: the withholding
// dependant counts of an employee from the family members under the rules
// of a reference date, the write-back of an edited family list into
// history section 1030 and the personal-number rows (MNHTT), the position
// tables between family records and pick-list codes, and whether the
// employee's own elderly class may still be set. No state; every
// operation is static.
#pragma once

#include <string>
#include <vector>

#include "TblRecords.h"
#include "win/types.h"

struct StSHUYINFOEX;
struct MyNumDrop;

class ClBkyoKzkProc {
 public:
  ClBkyoKzkProc() = default;
  ~ClBkyoKzkProc() = default;

  // Sets the 18 dependant columns of `shain` from `count` members of the
  // block (yyyymmdd reference date; excludeDead non-zero leaves out the
  // members with a date of death). 0, or the negative result of the pay
  // date read of the 2018 rules, with the columns left at 0.
  static long CalcFuyoInfo(StSHEDINFO* shain, HGLOBAL block, long count, int excludeDead, long refDate);
  static long CalcFuyoInfoH30(StSHEDINFO* shain, HGLOBAL block, long count, int excludeDead, long refDate);
  // Writes the edited members back (history rows and personal-number
  // rows), renumbering the survivors 1.. in FamilyNo order. `read` is the
  // block as read before editing (null: every value is written). ownTrans
  // non-zero: one transaction of its own; a stored number whose row is
  // deleted leaves the store only after that transaction committed.
  // noMyNum non-zero: no personal-number row or registration date.
  static long UpdateFuyoData(HGLOBAL edited, long count, HGLOBAL read, long readCount, int ownTrans, int noMyNum);
  // The same write inside the caller's transaction: the stored numbers of
  // deleted members come back in *numbersToDrop, for the caller to take
  // out of the store once its transaction committed (a number dropped
  // before would be lost with a rollback that puts its row back).
  static long StoreFuyoData(HGLOBAL edited, long count, HGLOBAL read, long readCount,
                            std::vector<MyNumDrop>* numbersToDrop);
  // 1 in *flag when the own elderly class may no longer be set for the
  // group's pay month. 0, or the failing read's result.
  static long CheckStaffRounensha(long groupId, int* flag);
  // The position whose pick-list code of item `itemId` is `code`; -1.
  static long GetKyuryoCode(long itemId, long code);

  static const long TabSex[5];
  static const long TabHaiguusha[3];
  static const long TabDokyo[3];
  static const long TabHaiguushaType[4];
  static const long TabKind[8];
  static const long TabShogaishaType[4];
  static const long TabHikyoju[3];
  static const long TabHaiguushaKojoType[6];
  static const long TabHikyojuSentaku[6];

 private:
  static StIMDTINFO GetItem(long itemId, long code);
  static long WriteFuyoData(HGLOBAL edited, long count, HGLOBAL read, long readCount, int ownTrans, int noMyNum,
                            std::vector<MyNumDrop>* numbersToDrop);
};
