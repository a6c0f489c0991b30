// The list-form bonus entry's rows and records: one staff-index row per
// employee of the round, the value cell of one grid column, the column
// descriptor, and the employee record that the record window holds and that
// the batch readers of ClR030Access fill. Blocks are movable global memory
// the record owns.
#pragma once

#include <cstdint>
#include <memory>

#include "ClPaySumProc.h"
#include "StoredBonus.h"
#include "win/types.h"

#pragma pack(push, 1)
// One employee of the list's staff index; fields 1-7 come from the finders.
struct __attribute__((packed)) StR030STAFFIDX {
  int32_t ShainID;
  int32_t BumonID;
  char Name[31];
  int32_t BasepayType;
  int32_t ShugyoType;
  int32_t ZeihyoType;
  int32_t GroupID;
  int32_t Nencho;       // year-end adjustment of the year confirmed
  int32_t LaterWarned;  // later-pay fraction check made once
  int32_t KenpoType;    // health-insurance type for this round
};
// One employee of the deletion list.
struct __attribute__((packed)) StR030DELSTAFFIDX {
  int32_t ShainID;
  char Name[31];
  double NyushaYMD;
  int32_t Lock;
};
// A free item that only locked bonus data of the round still hold.
struct __attribute__((packed)) StR030LOCKFREE {
  int32_t Holders;
  char ItemID[9];
  char ItemName[13];
  int32_t ItemType;  // 1 attendance, 2 payment, 3 deduction
  int32_t ItemKind;
};
// One year of the bonus calendar: the year and the five pay dates.
struct __attribute__((packed)) StR030BCLDDATA {
  int32_t Year;
  double BonusDate[5];
};
// Employee id and health-insurance type.
struct __attribute__((packed)) StR030KENPOPAIR {
  int32_t ShainID;
  int32_t KenpoType;
};
// One grid column.
struct __attribute__((packed)) StR030COLUMN {
  int32_t Kind;
  char Code[9];
  int32_t LockFree;  // 0, or the item group 1-3 of a column only locked data hold
  int32_t Holders;
};
// The value of one column for one employee.
struct __attribute__((packed)) StR030CELL {
  char Code[9];
  int16_t State;  // 1: the employee has the item
  CY Value;
  CY Min;
  CY Max;
  int16_t Decimals;
  uint8_t ShowMask;
  uint8_t EditMask;
  uint8_t CalcKind;
  uint8_t TimeForm;
};
#pragma pack(pop)
static_assert(sizeof(StR030STAFFIDX) == 67 && sizeof(StR030DELSTAFFIDX) == 47 && sizeof(StR030LOCKFREE) == 34 &&
              sizeof(StR030BCLDDATA) == 44 && sizeof(StR030KENPOPAIR) == 8 && sizeof(StR030CELL) == 41);

// One employee of the record window (or the current record).
struct StR030SHAINREC {
  long ShainID;
  long Stored;  // a bonus header is in the database
  long Nencho;
  long Lock;
  long Mode;     // BHEDT_TenyuryokuMode
  long Changed;  // differs from the database
  long HasuEntered;
  long BasepayType;
  long CellCount;
  StR030CELL* Cells;
  HGLOBAL Shed;
  HGLOBAL Ssku;
  long SskuCount;
  HGLOBAL Skoj;
  long SkojCount;
  HGLOBAL Stan;
  long StanCount;
  HGLOBAL Bhed;
  HGLOBAL BShikyu;
  long BShikyuCount;
  HGLOBAL BKoujyo;
  long BKoujyoCount;
  HGLOBAL Bkin;
  long BkinCount;
  HGLOBAL Bbnk;
  long BbnkCount;
  StPAYSUMSUM Sum;
  long KenpoType;
  long BumonID;
  long CalcResult;  // the last calculation's: a failed one is not saved
  // The tax before the fixed reduction that the next save records (when
  // ReductionPending is 1), as the last calculation worked it out.
  long ReductionPending;
  int64_t ReductionPreTax;
  // The header as read or last saved (Stored 1): the save writes only over it.
  StBHEDINFO ReadBhed;
  // The bonus as stored when read or last saved (shared by the record's
  // copies): what a save leaves alone.
  std::shared_ptr<const bonusrule::StoredBonus> Kept;
};
