// Bonus calculator of the calculation library: fills one employee's bonus
// header in place (payment totals, standard bonus amounts, premiums of
// employee and company, income tax, deductions, fractions, net, cash and
// transfer amounts) by the published rules. The calls come in the order
// BonusInit1 (once per round), BonusInit2 (before each calculation),
// CalcBonus, BonusTerm. Results: 0, or a negative message id; a failing
// call leaves every record as it was. No personal data is logged.
#pragma once

#include <cstdint>

struct StCOMPINFO;
struct StSHEDINFO;
struct StSSKJINFO;
struct StBHEDINFO;
struct StBSKJINFO;
struct StBKININFO;
struct StITEMJOININFO;
union CY;
namespace calc {
struct BonusPremiumInput;
}

// Earlier bonuses of an employee that the caps count: the health standard
// bonus amounts paid earlier in the fiscal year and the pension ones paid
// earlier in the same month. The caller names where they come from
// (SetHistoryReader); the bonus module reads them from the company database.
struct ClShouyoHistory {
  int64_t healthInYear = 0, pensionInMonth = 0;  // yen
};
using ClShouyoHistoryReader = long (*)(long employee, long yearCount, int32_t payDate, ClShouyoHistory* out);

class ClShouyo {
 public:
  // The round's pay date, yyyymmdd.
  long BonusInit1(long payDate);
  // The company record and the six item lists, in the order system payment
  // items and 1, free payment items, system deduction items and 6, free
  // deduction items, system attendance items and 0, free attendance items.
  long BonusInit2(const StCOMPINFO* company, const StITEMJOININFO* sysPay, long sysPayCount,
                  const StITEMJOININFO* freePay, long freePayCount, const StITEMJOININFO* sysDed,
                  long sysDedCount, const StITEMJOININFO* freeDed, long freeDedCount,
                  const StITEMJOININFO* sysAtt, long sysAttCount, const StITEMJOININFO* freeAtt,
                  long freeAttCount);
  long CalcBonus(const StSHEDINFO* master, const StSSKJINFO* standing1, long count1, const StSSKJINFO* standing2,
                 long count2, const StSSKJINFO* standing3, long count3, StBHEDINFO* header, StBSKJINFO* pay,
                 long payCount, StBSKJINFO* ded, long dedCount, StBKININFO* att, long attCount, CY prevHasu);
  long BonusTerm();
  // The health association whose rates a company's premiums take: the
  // branch of its prefecture ("kyokai-13"), the calculation tables' key.
  static void AssociationOf(const StCOMPINFO& company, char (&key)[16]);
  // The rates a bonus paid on `payDate` (yyyymmdd) is charged at: the
  // company's own bonus rates where it keeps one, else those in force for
  // its association and business kind; the fund's by `sex` (2 female).
  // 0, or a negative message id with the detail text when no table is in
  // force on the date.
  static long BonusRatesOf(const StCOMPINFO& company, long sex, int32_t payDate, calc::BonusPremiumInput* in);

  ClShouyo();
  ~ClShouyo();
  ClShouyo(const ClShouyo&) = delete;
  ClShouyo& operator=(const ClShouyo&) = delete;

  // Where the earlier bonuses come from. Without one, a bonus with health
  // or pension insurance fails (-10070): the caps cannot be left uncounted.
  void SetHistoryReader(ClShouyoHistoryReader reader);
  // Makes the next BonusInit2 fail with `code` (tests of a caller's
  // failure path); 0 clears it.
  void FailNextInit2(long code);

 private:
  struct State;
  State* m_state;
};
