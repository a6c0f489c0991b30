// The fixed income-tax reduction of 2024 (30,000 yen for the employee and
// for each qualifying spouse and dependant, counted in the master's
// SHEDT_TaxReductionCount), used up by the payments from June 2024 on. The
// reduction of each payment is a record of the company database table
// CLFTRT that this manager owns (created on first use, one transaction per
// change), so every process sees the same remaining amounts. The payment
// in question is the current bonus round (SetCalcInfo 1) or the current
// pay month (SetCalcInfo 0). Results: 0, or a negative message id;
// CheckWithinPeriod answers 1 when the reduction does not apply.
#pragma once

#include <cstdint>

union CY;

class ClFixedTaxReductionMgr {
 public:
  static ClFixedTaxReductionMgr* Instance();

  // 1: bonus calculation; 0: payroll.
  long SetCalcInfo(long kind);
  // 0 when the employee's reduction applies to the current payment; with
  // `anyPayment` 1, whether it applies at all (also when used up).
  long CheckWithinPeriod(long shainID, long anyPayment);
  // The reduction of the current payment for its tax before reduction,
  // recorded with its order number (a repeated calculation replaces it).
  long GetMonthlyFixedTaxReduction(long shainID, CY preTax, CY* reduction, long record);
  // Forgets the reduction recorded for bonus `bonusNumber` of the current
  // bonus year (payroll: for pay month `bonusNumber` of the current year).
  long ClearMonthlyFixedTaxReduction(long shainID, long bonusNumber, long record);
  // 0 when payment `key` (pay month yyyymm, or bonus key year x 100 +
  // round) is paid within the reduction's period, else 1: the month's date
  // in the pay calendar of the employee's pay group (shainID -1: the
  // selected pay group), the round's in the bonus calendar.
  long CheckSelWithinPeriod(long key, long shainID);
  // Forgets the reduction recorded for payment `key` (the full pay month or
  // bonus key), inside the caller's transaction.
  long ClearFixedTaxReductionOf(long shainID, long key);
  // Stores the reduction entered by hand for payment `key` with its order
  // number as that payment's record (a reduction of 0 removes it), inside
  // the caller's transaction.
  long StoreFixedTaxReductionOf(long shainID, long key, long order, CY preTax, CY reduction);
  // Gives the record of payment `key` of `kind` (0 pay, 1 bonus) the order
  // number `order`, inside the caller's transaction; none is made.
  long RenumberFixedTaxReductionOf(long shainID, long kind, long key, long order);
  // The highest order number among the records other than the latest one.
  long GetMaxOrderWithoutLastTime(long shainID, long* order);
  // The employee's whole reduction (30,000 yen a counted person).
  long GetTotalReduction(long shainID, CY* total);
  // What is left of the employee's reduction after every recorded payment.
  long GetTotalRemainAmountOfReduction(long shainID, CY* remain);
  // What is left for the current payment (its own record not counted).
  long GetRemainAmountOfReduction(long shainID, CY* remain);

 private:
  long m_kind = 1;
};
