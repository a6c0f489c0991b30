// The wage ledger's data access: one stored-procedure call per operation
// through the data accessor; the result sets of the per-employee reads
// and of the lists are kept on accessors of their own for reading by row
// number until the next call of the same kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "K050Records.h"

class ClDataAcr;
struct SyukeiBind;

class ClK050Access {
 public:
  enum Slot {
    kPhed, kPkin, kPsku, kPkoj, kBhed, kBkin, kBsku, kBkoj,
    kPkinNames, kPskuNames, kPkojNames, kBkinNames, kBskuNames, kBkojNames,
    kSyain, kSmd2, kGroupItem, kNoSelect0, kNoSelect1, kPkinGroup, kPskjGroup, kBkinAll, kBskjAll, kSlots
  };

  ClK050Access();
  ~ClK050Access();
  ClK050Access(const ClK050Access&) = delete;
  ClK050Access& operator=(const ClK050Access&) = delete;

  // The company row (cleared when the company has none).
  long GetKaisyaInfo(StK050KAISYAINFO* rec);
  // The employees of the conditions; codes are the department's three
  // level codes (0 the whole company).
  long ReadSyainData(const StK050SYUKEIINFO* cond, const int32_t codes[3], long* count);
  long GetSyainData(StK050SYAININFO* rec, long row);
  // 23 flags: months 0-11 with pay headers, 12-21 the first ten bonus
  // payments with headers; the row count of both.
  long GetDataCount(char flags[23], const StK050SYUKEIINFO* cond, const int32_t codes[3], long* count);

  long ReadPhedInfo(long shain, long from, long to, long* count);
  long ReadPkinInfo(long shain, long from, long to, long* count);
  long ReadPskuInfo(long shain, long from, long to, long* count);
  long ReadPkojInfo(long shain, long from, long to, long* count);
  long ReadBhedInfo(long shain, long first, long last, long* count);
  long ReadBkinInfo(long shain, long first, long last, long* count);
  long ReadBskuInfo(long shain, long first, long last, long* count);
  long ReadBkojInfo(long shain, long first, long last, long* count);
  // An employee's item rows of every period from..to (months, or bonus
  // keys), in period and code order: attendance kinds 4-6, or payments and
  // deductions (types 2 and 3) together. One read a kind of row for the
  // range, in place of three a period.
  long ReadKinRange(bool bonus, long shain, long from, long to, std::vector<StK050YEARKIN>* rows);
  long ReadSkjRange(bool bonus, long shain, long from, long to, std::vector<StK050YEARSKJ>* rows);
  // Item codes of a period (salary) or payment range (bonus) by family
  // ("kin", "sku", "koj") and category.
  long ReadRowsName(bool bonus, const char* family, long from, long to, long kind, long* count);

  long GetItemItem(StK050ITEMITEM* rec, const char* code, long* count);
  // family "kin", "sku" or "koj"; name holds 13 bytes.
  long GetNowItem(bool bonus, const char* family, char* name, const char* code);
  long ReadSyukeiLayout(long number, StK050LAYOUTINFO* rec, long* count);
  // The employee's year-end adjustment amount of a year (count 0: none).
  long GetKabusokuData(long shain, long year, StK050KABUSOKUINFO* rec, long* count);
  long UpdateSyukeiLayout(long number, const StK050LAYOUTINFO* rec);
  long ReadSmd2Info(long kind, long* count);
  long ReadGroupItemInfo(long group, long* count);
  long ReadGroupItemInfoNoSelect(long flag, long* count);
  long ReadPkinRowsNameSelectGroup(long group, long from, long to, long* count);
  long ReadPskjRowsNameSelectGroup(long group, long from, long to, long* count);
  long ReadBkinRowsNameAll(long from, long to, long* count);
  long ReadBskjRowsNameAll(long from, long to, long* count);

  // The year's five pay dates into the kept values; 1 when the year has
  // no calendar row (the kept values stay).
  long ReadSyouyoSiharai(long year);
  int32_t SiharaiYear() const { return m_year; }
  const int32_t* SiharaiDates() const { return m_dates; }
  // First and last bonus key of the kept conditions' bonus period; 1 when
  // no payment falls into it.
  long GetBonusRange(long* first, long* last);
  static int32_t GetEmptyDate() { return 18991230; }

  long GetCacheData(Slot slot, long row, void* rec, long size);
  const std::string& LastCall() const { return m_sql; }

 private:
  long Keep(Slot slot, const SyukeiBind& bind, long* count);
  long First(const SyukeiBind& bind, void* rec, long size, long* count);
  long Three(Slot slot, const char* proc, long a, long b, long c, const SyukeiBind& bind, long* count);

  ClDataAcr* m_acr[kSlots] = {};
  StK050SYUKEIINFO m_cond{};
  int32_t m_year = 0;
  int32_t m_dates[5] = {};
  std::string m_sql;
};
