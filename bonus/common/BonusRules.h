// The bonus rules the ledger form and the list form share, written once over
// the records: the header from the employee master, the calculation mode
// from the master's manual switches, the transfer rows from the master, the
// item rows rebuilt from the item definitions, the previous fraction, the
// fixed income-tax reduction and the child-support levy. The templates take
// either form's access class (both offer the same readers).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "StITEMJOININFO.h"
#include "StR020HKNDATA.h"
#include "StoredBonus.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "win/types.h"

namespace bonusrule {

// Header types and base bonus from the master (a new header, or the
// recalculation from the master): pension type only ever set to 1.
void SetBhedFromShed(StBHEDINFO& h, const StSHEDINFO& s);
// A loaded unlocked header brought up to the master; 1 when anything changed.
long ApplyShedToBhed(StBHEDINFO& h, const StSHEDINFO& s);
// The header's manual mode by the master's manual switches (1 -> 3/4 ...).
void AdjustInputMode(StBHEDINFO& h, const StSHEDINFO& s);
// The master the calculator is given for a header in `mode`: in a manual
// mode (not 0) the premiums stay the header's, typed or kept from before,
// as they do for the master's own manual switches.
StSHEDINFO CalcMaster(const StSHEDINFO& s, long mode);
// The three transfer slots from the master's bonus accounts in order,
// numbered from 1; slots left over stay as they are.
void MakeBankRows(StBBNKINFO* rows, const StSHEDINFO& s, const StCOMPINFO& comp, long yearCount, long shainID);
// The standing amount of an item, 0 when the employee has none.
int64_t StandingKin(const StSSKJINFO* rows, long count, const char* code);

// The previous month (yyyymm) of a pay date's month.
long PrevMonth(DATE payDate);
// From April 2026 the levy is part of the health premium.
bool IsKodomoShienTerm(DATE payDate);
// The health premium the 23001 cell, the statement and the export show:
// the stored premium, which from April 2026 includes the levy, so that the
// deductions shown add up to the total and the note beside the levy
// ("included in the health premium") holds.
int64_t DispKenpoKin(const StBHEDINFO& h);
// The stored premium from the 23001 cell as typed; a levy above the new
// premium is cut to it.
void KenpoFromCell(StBHEDINFO& h, int64_t cell);
// A new levy is taken only when the premium that includes it can hold it.
bool LevyFits(const StBHEDINFO& h, int64_t levy);

// The fixed income-tax reduction of round `yearCount` for one employee's
// master and header (with useJisitu the calculated tax is the tax before the
// reduction); 0 when it applies and was set. Nothing is written: the save
// records it (UpdateShedTaxReduction).
long CalcFixedTaxReduction(StSHEDINFO& s, StBHEDINFO& h, long yearCount, long shainID, long mode, CY* preTax,
                           CY* reduction, long useJisitu);
// The save step of the reduction, inside the save's transaction: the
// reduction of a calculated tax (worked out from `pendingPreTax`, the tax
// before it; none when null) recorded with the manager, that of a tax
// typed by hand written back to the master; an employee out of the 2024
// reduction has this bonus's record forgotten.
long UpdateShedTaxReduction(const StSHEDINFO& s, long yearCount, DATE payDate, long shainID, long mode,
                            const int64_t* pendingPreTax);
// 0 when the employee's fixed tax reduction applies to the current bonus
// (1 without an employee); with `anyPayment` 1 whether it applies at all.
long ReductionApplies(long shainID, long anyPayment = 0);
// The reduction of bonus number n (1 to 5) in the master, 0 for another n;
// the setter changes only that bonus's column.
int64_t BonusTaxReductionKin(const StSHEDINFO& s, long n);
void SetBonusTaxReductionKin(StSHEDINFO& s, long n, int64_t amount);
// The tax before the reduction of bonus n (1 to 5) in the master; nothing
// for another n.
void SetBonusPreTaxKin(StSHEDINFO& s, long n, int64_t amount);
// The tax before the reduction the screens show: the header's tax for a
// locked employee without a reduction (and, in the year-end adjustment,
// only while it is the calculated tax), else the master's of bonus n.
int64_t ShownPreTaxKin(const StSHEDINFO& s, const StBHEDINFO& h, long lock, long nencho, long n);
// Stores `amount` as the reduction of bonus n when it is not above what is
// left of the employee's reduction for the current bonus; 0 or the
// manager's error.
long TakeBonusTaxReductionKin(StSHEDINFO& s, long n, long shainID, CY amount);
// Forgets the employee's reductions recorded for the bonuses after round
// `yearCount` (every bonus of 2023, none after 2024).
long ClearFixedTaxReductionAfter(long yearCount, long shainID);
// The year-end declaration rows of year `nenchoYear`.
long CountNt11(long nenchoYear, long* count);
// The spouse-disability flag of each employee (ids in order) from the
// family list, set and never cleared; dependants entered by hand skipped.
long UpdateHaiguushaShogaisha(const long* ids, long count);

// The round before `yearCount` that has a pay date (the same year's previous
// round; for round 1 the last dated round of the nearest earlier calendar,
// not before the processing year); 0 when there is none.
long PreviousRound(long yearCount, long* prev);
// The premium record of the premium dialog from one header and master, and
// its premiums back into the header (types, rates and month only read).
void GetHknData(const StBHEDINFO& h, const StSHEDINFO& s, const StCOMPINFO& comp, DATE payDate, StR020HKNDATA* out);
void SetHknData(StBHEDINFO& h, const StR020HKNDATA& in);

// ---- templates over an access class

// Payment or deduction rows of one employee rebuilt from the free
// definitions, each from its stored row where there is one.
// `stored` (when given) receives the stored rows as read. A row made for an
// item the employee has no stored row of is a change only when it holds an
// amount (his standing one): an empty row stores nothing new.
template <class Acc>
long MakeBskjRows(Acc& acc, HGLOBAL defsBlock, long count, long yearCount, long shainID, HGLOBAL standingBlock,
                  long standingCount, HGLOBAL* out, long* changed, std::vector<StBSKJINFO>* stored = nullptr) {
  if (stored) stored->clear();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count > 0 ? count * sizeof(StBSKJINFO) : 1);
  if (!h) return -10000;
  const auto* defs = static_cast<const StITEMJOININFO*>(defsBlock ? GlobalLock(defsBlock) : nullptr);
  const auto* standing = static_cast<const StSSKJINFO*>(standingBlock ? GlobalLock(standingBlock) : nullptr);
  auto* rows = static_cast<StBSKJINFO*>(GlobalLock(h));
  long result = 0, shokibo = 0;
  for (long i = 0; i < count && defs && result == 0; ++i) {
    const StITEMJOININFO& def = defs[i];
    StBSKJINFO& row = rows[i];
    long found = 0;
    result = acc.GetBskjItem(&row, yearCount, shainID, def.ItemID, &found);
    if (result == 0) result = acc.GetItemShokibo(&shokibo, def.ItemID);
    if (result != 0) break;
    if (found > 0 && stored) stored->push_back(row);
    row.GroupID = def.DispGroup;
    auto take = [&](int32_t& field, int32_t value) {
      if (field != value) field = value, *changed = 1;
    };
    if (found > 0) {
      if (std::strncmp(row.ItemName, def.ItemName, sizeof row.ItemName) != 0)
        std::memcpy(row.ItemName, def.ItemName, sizeof row.ItemName), *changed = 1;
      int32_t v[5] = {row.MutualAidYN, row.TaxationYN, row.SpecialInsuranceYN, row.LabourInsuranceYN, row.InKindYN};
      take(v[0], static_cast<int32_t>(shokibo)), take(v[1], def.TaxationYN), take(v[2], def.TokubetsuHokenTaishouYN);
      take(v[3], def.RohoYN), take(v[4], def.GenbutsuYN);
      row.MutualAidYN = v[0], row.TaxationYN = v[1], row.SpecialInsuranceYN = v[2], row.LabourInsuranceYN = v[3];
      row.InKindYN = v[4];
      if (row.ItemKind != def.ItemKind) {
        row.ItemKind = def.ItemKind;
        if (def.ItemKind == 1) row.Amount = StandingKin(standing, standingCount, def.ItemID);
        *changed = 1;
      }
      continue;
    }
    row = StBSKJINFO{};
    row.ShoriYearCount = static_cast<int32_t>(yearCount), row.ShainId = static_cast<int32_t>(shainID);
    std::memcpy(row.ItemId, def.ItemID, sizeof row.ItemId);
    row.GroupID = def.DispGroup;
    std::memcpy(row.ItemName, def.ItemName, sizeof row.ItemName);
    row.ItemType = def.ItemType, row.ItemKind = def.ItemKind, row.TaxationYN = def.TaxationYN;
    row.SpecialInsuranceYN = def.TokubetsuHokenTaishouYN, row.LabourInsuranceYN = def.RohoYN;
    row.InKindYN = def.GenbutsuYN, row.MutualAidYN = static_cast<int32_t>(shokibo);
    row.Amount = StandingKin(standing, standingCount, def.ItemID);
    if (row.Amount != 0) *changed = 1;
  }
  GlobalUnlock(h);
  if (defs) GlobalUnlock(defsBlock);
  if (standing) GlobalUnlock(standingBlock);
  if (result != 0) {
    GlobalFree(h);
    return result;
  }
  *out = h;
  return 0;
}

// Attendance rows of one employee rebuilt from the free definitions.
// `stored` as for MakeBskjRows; a row made for an item without a stored row
// holds nothing and is no change.
template <class Acc>
long MakeBkinRows(Acc& acc, HGLOBAL defsBlock, long count, long yearCount, long shainID, HGLOBAL* out,
                  long* changed, std::vector<StBKININFO>* stored = nullptr) {
  if (stored) stored->clear();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count > 0 ? count * sizeof(StBKININFO) : 1);
  if (!h) return -10000;
  const auto* defs = static_cast<const StITEMJOININFO*>(defsBlock ? GlobalLock(defsBlock) : nullptr);
  auto* rows = static_cast<StBKININFO*>(GlobalLock(h));
  long result = 0;
  for (long i = 0; i < count && defs && result == 0; ++i) {
    const StITEMJOININFO& def = defs[i];
    StBKININFO& row = rows[i];
    long found = 0;
    if ((result = acc.GetBkinItem(&row, yearCount, shainID, def.ItemID, &found)) != 0) break;
    if (found > 0 && stored) stored->push_back(row);
    row.GroupID = def.DispGroup;
    if (found > 0) {
      if (std::strncmp(row.ItemName, def.ItemName, sizeof row.ItemName) != 0)
        std::memcpy(row.ItemName, def.ItemName, sizeof row.ItemName), *changed = 1;
      if (row.ItemKind != def.ItemKind) row.ItemKind = def.ItemKind, row.TimeCount = 0, *changed = 1;
      continue;
    }
    row = StBKININFO{};
    row.ShoriYearCount = static_cast<int32_t>(yearCount), row.ShainId = static_cast<int32_t>(shainID);
    std::memcpy(row.KintaiId, def.ItemID, sizeof row.KintaiId);
    row.GroupID = def.DispGroup, row.ItemKind = def.ItemKind, row.DayKind = def.DayKind;
    std::memcpy(row.ItemName, def.ItemName, sizeof row.ItemName);
  }
  GlobalUnlock(h);
  if (defs) GlobalUnlock(defsBlock);
  if (result != 0) {
    GlobalFree(h);
    return result;
  }
  *out = h;
  return 0;
}

// The pay date of any round of a year from its bonus calendar (a round
// number outside 1-5 leaves it).
template <class Acc>
long RoundPayDate(Acc& acc, long yearCount, DATE* out) {
  StBCLDINFO cal{};
  long n = 0;
  if (long r = acc.ReadBonusCalendar(&cal, yearCount / 100, &n)) return r;
  const double dates[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
  long k = yearCount % 100;
  if (k >= 1 && k <= 5) *out = dates[k - 1];
  return 0;
}

// The fraction a salary of pay group `group` carried between two dates
// (reportOnly: any salary after `from` with a fraction).
template <class Acc>
long FindPhedKonkaiHasuu(Acc& acc, CY* out, DATE from, DATE to, long group, long shainID, long* found,
                         bool reportOnly, const char* fromText) {
  out->int64 = 0;
  *found = 0;
  HGLOBAL cals = nullptr;
  long n = 0;
  if (long r = acc.ReadPayCalendar(&cals, fromText, group, &n)) return r;
  long result = 0;
  const auto* c = static_cast<const StPCLDINFO*>(cals ? GlobalLock(cals) : nullptr);
  for (long i = 0; c && i < n && !*found && result == 0; ++i) {
    const double dates[] = {c[i].PayDate1, c[i].PayDate2, c[i].PayDate3, c[i].PayDate4,  c[i].PayDate5,  c[i].PayDate6,
                            c[i].PayDate7, c[i].PayDate8, c[i].PayDate9, c[i].PayDate10, c[i].PayDate11, c[i].PayDate12};
    for (int m = 12; m >= 1; --m) {
      double d = dates[m - 1];
      if (!d || !(reportOnly ? d > from : d > from && d <= to)) continue;
      long key = 0, rows = 0;
      CY a{}, b{};
      result = acc.ReadPhedKonkaiHasuu(&key, &a, &b, c[i].CurrentPayYear * 100L + m, shainID, &rows);
      if (result != 0) break;
      if (rows > 0) {
        *found = 1;
        *out = b;
        break;
      }
    }
  }
  if (c) GlobalUnlock(cals);
  if (cals) GlobalFree(cals);
  return result;
}

// The previous fraction (前回端数) of round `yearCount` for one employee: the
// fraction the last bonus left, or what a later salary took over of it.
template <class Acc>
long PrevHasuKin(Acc& acc, long yearCount, DATE payDate, long group, long shainID, CY* out,
                 const char* (*dateText)(DATE, char*)) {
  long key = 0, n = 0;
  CY first{}, second{};
  if (long r = acc.ReadBhedKonkaiHasuu(&key, &first, &second, yearCount, shainID, &n)) return r;
  if (n > 0 && key == yearCount) {
    *out = first;
    return 0;
  }
  DATE start = 0;
  if (n > 0)
    if (long r = RoundPayDate(acc, key, &start)) return r;
  CY a{};
  long found = 0;
  char text[32];
  if (long r = FindPhedKonkaiHasuu(acc, &a, start, payDate, group, shainID, &found, false, dateText(start, text)))
    return r;
  out->int64 = -(found ? a.int64 : second.int64);
  return 0;
}

// The item definitions of the three groups in the order payment, deduction,
// attendance, each system then free; only the free counts are taken (the
// system counts stay as the calculator expects them). blocks: payment
// system, payment free, deduction system, deduction free, attendance
// system, attendance free; freeCounts: payment, deduction, attendance.
template <class Acc>
long ReadItemLists(Acc& acc, HGLOBAL* const (&blocks)[6], long* const (&freeCounts)[3]) {
  long (Acc::*readers[6])(HGLOBAL*, long*) = {&Acc::ReadShikyuSystemInfo, &Acc::ReadShikyuFreeInfo,
                                              &Acc::ReadKoujyoSystemInfo, &Acc::ReadKoujyoFreeInfo,
                                              &Acc::ReadKintaiSystemInfo, &Acc::ReadKintaiFreeInfo};
  for (int g = 0; g < 3; ++g) {
    long n = 0;
    for (int k = 0; k < 2; ++k)
      if (HGLOBAL& h = *blocks[2 * g + k]) GlobalFree(h), h = nullptr;
    // Called through copies: g++ 12's bounds check of a member-function call
    // straight from the array reads an index it never set.
    const auto systemReader = readers[2 * g], freeReader = readers[2 * g + 1];
    if (long r = (acc.*systemReader)(blocks[2 * g], &n)) return r;
    *freeCounts[g] = 0;
    if (long r = (acc.*freeReader)(blocks[2 * g + 1], &n)) return r;
    *freeCounts[g] = n;
  }
  return 0;
}

// Round n's name (41 bytes), pay date and process state from a year's
// calendar; a round number outside 1-5 leaves them.
void RoundOfCalendar(const StBCLDINFO& cal, long yearCount, char* name, DATE* payDate, long* state);

// "%Y-%m-%d %H:%M:%S" into buf (32 bytes).
const char* DateText(DATE d, char* buf);

// ---- what a save writes

// A save writes a header or a kind of rows only when its values differ
// from the stored ones (StoredBonus), so a row's update date moves only
// with its values.

// A header of a round not stored yet that pays and deducts nothing (an
// employee off the round's bonus): shown, it is not saved unless the clerk
// changed something, so a look creates no bonus.
inline bool HoldsNothing(const StBHEDINFO& h) {
  return h.ShikyuKinTotal == 0 && h.KojoTotalKin == 0 && h.JitsuShikyuKin == 0;
}

// The values of two records, their creation and update dates aside.
template <class Row>
bool SameValues(Row a, Row b) {
  a.CreateYMD = a.UpdateYMD = b.CreateYMD = b.UpdateYMD = 0;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The key of a row among its employee's rows of the round.
inline std::string RowKey(const StBSKJINFO& r) { return std::string(r.ItemId, strnlen(r.ItemId, sizeof r.ItemId)); }
inline std::string RowKey(const StBKININFO& r) { return std::string(r.KintaiId, strnlen(r.KintaiId, sizeof r.KintaiId)); }
inline std::string RowKey(const StBBNKINFO& r) { return std::to_string(r.FurikomiNo); }

// The rows a save writes: item rows with an item, transfer rows filled.
inline bool Written(const StBSKJINFO& r) { return r.ItemId[0] != 0; }
inline bool Written(const StBKININFO& r) { return r.KintaiId[0] != 0; }
inline bool Written(const StBBNKINFO& r) { return r.ShoriYearCount != 0; }

// Dates of the rows a save writes of one kind: a row whose values are its
// stored row's keeps that row's dates, a changed row keeps its creation
// date and takes `now` as its update date, a new row is created `now`.
// True when the rows written are not the stored ones (the kind must be
// written again).
template <class Row>
bool StampRows(Row* rows, long count, const std::vector<Row>& stored, DATE now) {
  long n = 0;
  bool differs = false;
  for (long i = 0; rows && i < count; ++i) {
    Row& row = rows[i];
    if (!Written(row)) continue;
    ++n;
    const Row* old = nullptr;
    for (const Row& s : stored)
      if (RowKey(s) == RowKey(row)) old = &s;
    if (old && SameValues(*old, row)) {
      row.CreateYMD = old->CreateYMD, row.UpdateYMD = old->UpdateYMD;
      continue;
    }
    differs = true;
    if (old) row.CreateYMD = old->CreateYMD;
    if (row.CreateYMD != 0) row.UpdateYMD = now;
    else row.CreateYMD = now;
  }
  return differs || n != static_cast<long>(stored.size());
}

// The rows of one kind a save writes, as the next save compares them.
template <class Row>
std::vector<Row> WrittenRows(const Row* rows, long count) {
  std::vector<Row> out;
  for (long i = 0; rows && i < count; ++i)
    if (Written(rows[i])) out.push_back(rows[i]);
  return out;
}

}  // namespace bonusrule
