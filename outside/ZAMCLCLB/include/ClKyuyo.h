// Salary calculator of the calculation library: the number of dependants
// (扶養親族等の数) that the withholding tables read for an employee record
// on a pay date, which the dependants dialogs show and the bonus
// calculator taxes with; and of the monthly pay calculation the overtime
// part only (see CalcPay). Everything else of a pay is left as it is.
#pragma once

#include "win/types.h"

struct StSHEDINFO;
struct StCOMPINFO;
struct StITEMJOININFO;
struct StSSKJINFO;
struct StSZANINFO;
struct StPHEDINFO;
struct StPSKJINFO;
struct StPKININFO;
struct StPZANINFO;

class ClKyuyo {
 public:
  // The pay date (yyyymmdd) the next calls count for; 0, or -10007 for a
  // date that is not one. Without it the count is for today.
  long ShikyuYmdInit(long payDate);
  // The count of `master` as of the pay date: the spouse for withholding,
  // the dependants aged 16 and over, one for each disability, widow or
  // single-parent and working-student status, one more for each
  // co-resident special disability, and from 2026 the special relatives
  // of income up to 1 million yen. `spouse` gets the spouse's share (0/1)
  // and `additions` the disability and status additions (either may be
  // null). 0, or -10007 for a record whose counts are out of range.
  long Fuyosu(const StSHEDINFO* master, long* count, long* spouse, long* additions) const;
  // The same count without an object; negative as above.
  static long FuyosuOf(const StSHEDINFO& master, long payDate, long* spouse = nullptr, long* additions = nullptr);

  // The pay month (yyyymm) and its reference date (yyyymmdd); 0, or -10007
  // for a month or date that is not one.
  long PayInit1(long payYM, long refDate, long reserved);
  // The company and the pay group's item definitions (system and free
  // lists of payments, deductions and attendance). Only the company is
  // used here: its payment rounding. 0, -10007 without a company, -10008
  // before PayInit1.
  long PayInit2(const StCOMPINFO* comp, const StITEMJOININFO* paySys, long paySysCount, const StITEMJOININFO* payFree,
                long payFreeCount, const StITEMJOININFO* dedSys, long dedSysCount, const StITEMJOININFO* dedFree,
                long dedFreeCount, const StITEMJOININFO* attSys, long attSysCount, const StITEMJOININFO* attFree,
                long attFreeCount);
  // The overtime of one employee's month: each band's amount is its time
  // times the band's unit price of the category's item (SZANT rows of
  // 12006 ordinary, 12007 late night, 12008 rest day, 12009 rest-day late
  // night, 12012 statutory), rounded to the yen by the company's payment
  // rounding, unless the record's amounts are entered by hand; totals per
  // category; the header's overtime times and amounts are the totals.
  // With the record's SubstitutionYN 1, band 3 (beyond 60 hours) of the
  // four categories beyond the statutory hours is paid at the band-2 price
  // and the header's SubstitutionHolidayTime is a quarter of its time (the
  // premium of 50 % less the 25 % of band 2, Labour Standards Act art.
  // 37(3)); otherwise it is 0. PZANT amounts are whole yen, the header's
  // currency. CalcPayAbsence is the month of leave with pay (calculated
  // as CalcPay); CalcPayNoAbsence of leave without pay, when nothing is
  // paid: the amounts are 0. 0; -10007 for a null record or an amount out
  // of range (records unchanged); -10008 before PayInit2.
  long CalcPay(StSHEDINFO* shed, StSSKJINFO* sku, long skuCount, StSSKJINFO* skoj, long skojCount, StSSKJINFO* stan,
               long stanCount, StSZANINFO* szan, long szanCount, StPHEDINFO* phed, StPSKJINFO* psku, long pskuCount,
               StPSKJINFO* pkoj, long pkojCount, StPKININFO* pkin, long pkinCount, StPZANINFO* pzan, CY prevHasu,
               long paidDays, long paidTime);
  long CalcPayAbsence(StSHEDINFO* shed, StSSKJINFO* sku, long skuCount, StSSKJINFO* skoj, long skojCount,
                      StSSKJINFO* stan, long stanCount, StSZANINFO* szan, long szanCount, StPHEDINFO* phed,
                      StPSKJINFO* psku, long pskuCount, StPSKJINFO* pkoj, long pkojCount, StPKININFO* pkin,
                      long pkinCount, StPZANINFO* pzan, CY prevHasu, long paidDays, long paidTime);
  long CalcPayNoAbsence(StSHEDINFO* shed, StSSKJINFO* sku, long skuCount, StSSKJINFO* skoj, long skojCount,
                        StSSKJINFO* stan, long stanCount, StSZANINFO* szan, long szanCount, StPHEDINFO* phed,
                        StPSKJINFO* psku, long pskuCount, StPSKJINFO* pkoj, long pkojCount, StPKININFO* pkin,
                        long pkinCount, StPZANINFO* pzan, CY prevHasu, long paidDays, long paidTime);
  // The header's overtime as the month's overtime record gives it: each
  // category's time and amount are the record's totals (ordinary, late
  // night, rest day, rest-day late night, statutory; the record's whole
  // yen as currency), and the overtime total is the sum of the header's
  // seven overtime amounts. Nothing else of the header changes.
  static void OvertimeOfHeader(const StPZANINFO& pzan, StPHEDINFO* phed);
  // Drops what PayInit1 and PayInit2 kept.
  void PayTerm();
  // Which calculation ran last: 0 none, 1 CalcPay, 2 CalcPayAbsence,
  // 3 CalcPayNoAbsence.
  long LastCalcKind() const { return m_lastKind; }

 private:
  // -10028, naming the employee and the category, when a band with time
  // has no unit price to work its amount from: the records stay as they were.
  long Overtime(const StSHEDINFO& shed, StSZANINFO* szan, long szanCount, StPHEDINFO* phed, StPZANINFO* pzan,
                bool paid);
  long m_payDate = 0;
  long m_payYM = 0;
  long m_rounding = -1;  // the company's payment rounding after PayInit2
  long m_lastKind = 0;
};
