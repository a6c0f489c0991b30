// The slip print-data reader of the distribution (and of the past ledger
// screens that extend it): each reader runs one procedure with its keys
// and hands the rows back in a new moveable global block with their
// count, which the caller frees. 0 or a negative message id.
#pragma once

#include <cstdint>
#include <memory>

#include "win/types.h"

class ClSlipMonthRun;
struct StBCNTINFO;
struct StITEMINFO;
struct StMLAYINFO;

#pragma pack(push, 1)
// One employee of a print order.
struct __attribute__((packed)) StSLIPSTAFFIDX {
  int32_t ShainID;
  int32_t BumonID;
  char Name[31];
  int32_t BasepayType;
  int32_t ShugyoType;
  int32_t ZeihyoType;
  int32_t GroupID;
};
#pragma pack(pop)

class ClSlipDataAccess {
 public:
  ClSlipDataAccess();
  virtual ~ClSlipDataAccess();  // closes the year-end list
  ClSlipDataAccess(const ClSlipDataAccess&) = delete;
  ClSlipDataAccess& operator=(const ClSlipDataAccess&) = delete;

  // Pay print order of a group's month: list flag 0 every employee with a
  // header, 1 those whose header is locked. No rows: count 0, no block.
  long FindS020PrintStaffIdx1(HGLOBAL* out, long group, long payYM, int listFlag, long* count);
  // The pay header of (employee, pay month): one record, zeroed when there
  // is none (count 0).
  long ReadS020PhedInfo(HGLOBAL* out, long employee, long payYM, long* count);

  // The month's rows of an employee: payments, deductions, attendance
  // and bank transfers.
  long ReadS020PShikyuInfo(HGLOBAL* out, long employee, long payYM, long* count);
  long ReadS020PKoujyoInfo(HGLOBAL* out, long employee, long payYM, long* count);
  long ReadS020PkinInfo(HGLOBAL* out, long employee, long payYM, long* count);
  long ReadS020PbnkInfo(HGLOBAL* out, long employee, long payYM, long* count);
  // A run of a month's print order: the month's header, payment,
  // deduction, attendance and bank rows of every employee whose code lies
  // from `first` to `last`, read in one statement a table and kept by
  // employee. Until it is dropped or another run is read, the five reads
  // above of that month and an employee of the range hand back the kept
  // rows (the blocks and counts the reads give alone); for a print, whose
  // rows stand still while it runs. 0 or a negative message id (no run kept).
  long ReadS020MonthRun(long payYM, long first, long last);
  // The employees of a print order that one run takes.
  static constexpr long kMonthRunStaff = 500;
  void DropS020MonthRun();
  // Whether the kept run holds (employee, pay month).
  bool HoldsS020Month(long employee, long payYM) const;
  // The employee's standard items (item code, amount).
  long ReadS020StanInfo(HGLOBAL* out, long employee, long* count);
  // The pay group's slip layout of a form stock by its name (a bound
  // value: any text reads its own row); none: zeroed, count 0.
  long ReadS020MeisaiLayout(StMLAYINFO* out, long group, const char* name, long* count);

  // Bonus print order of a round (key year x 100 + round, its pay date):
  // list flag 0 every employee with a header, 1 those whose header is
  // locked. No rows: count 0, no block.
  long FindR020PrintStaffIdx(HGLOBAL* out, long bonusKey, DATE payDate, int listFlag, long* count);
  // The bonus header of (round, employee), zeroed when there is none; the
  // round's payment, deduction, attendance and bank rows; the employee's
  // standard items.
  long ReadBhedInfo(HGLOBAL* out, long employee, long bonusKey, long* count);
  long ReadR020BShikyuInfo(HGLOBAL* out, long employee, long bonusKey, long* count);
  long ReadR020BKoujyoInfo(HGLOBAL* out, long employee, long bonusKey, long* count);
  long ReadR020BkinInfo(HGLOBAL* out, long employee, long bonusKey, long* count);
  // The bonus counter's first row (-10349 without one).
  long ReadR020BcntInfo(StBCNTINFO* rec, long* count);
  long ReadR020BbnkInfo(HGLOBAL* out, long employee, long bonusKey, long* count);
  long ReadR020StanInfo(HGLOBAL* out, long employee, long* count);
  // The bonus slip layout of a form stock by its name (bound); none:
  // zeroed, count 0.
  long ReadR020MeisaiLayout(StMLAYINFO* out, const char* name, long* count);
  // The bonus system items of a kind (1 attendance, 2 payment, 3
  // deduction) as item definitions.
  long ReadR020ItemSystemInfo(HGLOBAL* out, long kind, long* count);

  // The first attendance item of the item master for a day kind (13-15
  // substitute leave, of item kind 4; others of item kind 6), copied when
  // `item` is given; and whether a pay group has a setting for an item.
  long SearchI020_ITEMT(long dayKind, StITEMINFO* item, long* count);
  long SearchI020_GITMT(long group, const char* code, long* count);

  // The year-end list of a year (StSLIPNDATROW rows, by code): selection
  // 0 all, 1 left within the year, 3 in office at its end, any other left
  // between the two dates (yyyymmdd). The list replaces the one open.
  long OpenNdatList(long year, long selection, long from, long to, long* count);
  // Row `index` of the open list; -10008 when none is open.
  long GetCacheRecord(void* buffer, long index);

  // Rows of the year-end data of (year, employee) whose spouse category
  // is set: 1 or 0.
  long FindA080OttoYNStaff(int year, int employee, long* count);

 private:
  char m_szSQL[2048] = {};
  std::unique_ptr<ClSlipMonthRun> m_run;
  HGLOBAL m_hNdat = nullptr;
  long m_lNdat = 0;
};
