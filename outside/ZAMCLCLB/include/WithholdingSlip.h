// The model of one employee's withholding slip (給与所得の源泉徴収票),
// filled once from the year-end record and the employee master for every
// writer of the slip: the e-Tax statutory file, the eLTAX salary-payment
// record and the distributed printed slip. The writers choose which of
// these their layout carries and format them; none of them decides a mark,
// a count or an amount of its own.
// Amounts are the record's currency (ten thousandths of a yen); dates are
// yyyymmdd, 0 when not set. Pure, safe from any thread.
#pragma once

#include <cstdint>

struct StNDATINFO;

namespace calc {

// Adjusted at the year end: column 甲, adjusted, and total pay at most
// 20,000,000 yen (above it the employee files a return instead).
bool SlipAdjusted(long nenchoType, long zeihyoType, int64_t totalPay);

// Whether the specific relatives (特定親族) go on the slip: every slip
// before 2025, in 2025 only an adjusted one; after 2025 every slip, and
// `mark` (1) tells a slip that is not adjusted, which counts only the
// relatives of the first kind.
bool SlipRelativesWritten(long year, long nenchoType, long zeihyoType, int64_t totalPay, long* mark);

// The number of housing loans on the slip: those with a balance, or one
// begun with a kind when none has a balance and no second was begun.
long SlipHouseLoanCount(const StNDATINFO& rec);

// What the slip reads from the employee master: the year's pay window,
// the hire and leaving dates, and the sex (1 a man, 2 a woman).
struct SlipMaster {
  long windowStart = 0;
  long windowEnd = 0;
  long hired = 0;
  long left = 0;
  long sex = 0;
};

struct WithholdingSlip {
  // Columns: 甲, 乙, 乙 with the dependants' declaration, any column.
  bool column1 = false, column2 = false, declared = false, anyColumn = false;
  // The dependant and disabled counts are written on 甲 and declared 乙.
  bool countsShown = false;
  bool adjusted = false;
  // Pay income after the employment deduction, less the income
  // adjustment deduction from 2020 (never below 0).
  int64_t income = 0;
  // Social insurance with the declared premiums and small-enterprise
  // premiums when adjusted; the small-enterprise premiums alone.
  int64_t socialInsurance = 0, smallEnterprise = 0;

  // The spouse from 2018: 源泉控除対象配偶者 (or 控除対象配偶者 when
  // adjusted) on 甲, on 乙, the 老人 mark, the deduction and the income.
  bool spouseMain = false, spouseSecondary = false, spouseElderly = false;
  bool spouseDeductionShown = false, spouseIncomeShown = false;
  int64_t spouseDeduction = 0;
  // The spouse of the layouts before 2018: any spouse category, the
  // elderly categories, the special deduction alone.
  bool spouseListed = false, spouseListedElderly = false;
  int64_t spouseSpecialDeduction = 0;

  // Dependants: 特定, 老人 (of which living with the employee), その他,
  // under 16, non-resident.
  long specified = 0, elderly = 0, elderlyCoResident = 0, general = 0, under16 = 0, nonResident = 0;
  // Specific relatives (特定親族, from 2025), on 甲 and on declared 乙.
  bool relativesShown = false, relativesSecondaryShown = false;
  long relatives = 0;

  // Disabled persons other than the employee: special (特別), of which
  // living with the employee (内), other (その他); and whether the spouse is
  // one of the co-resident special disabled.
  bool spouseSpecialDisabled = false;
  long specialDisabled = 0, specialCoResident = 0, otherDisabled = 0;

  // Hired or left in the year (leaving first), and the date.
  enum Change { kNone, kHired, kLeft };
  Change change = kNone;
  long changeDate = 0;

  // 住宅借入金等特別控除の額: the amount deducted, by the rules of the year
  // the first residence began (from 2007: for loans begun 1999-2006 the
  // computed tax when a possible amount is left over, else the record's
  // deduction; for later loans the record's deduction within the possible
  // amount). `houseLoanByStart`: a start under those rules, without which
  // the statutory files leave the box out and the printed slip shows the
  // record's deduction.
  bool houseLoanByStart = false;
  int64_t houseLoanDeduction = 0;
  // Its breakdown, when adjusted: the number of loans, the possible amount
  // (控除可能額), shown when every loan begun was begun after 1998, and the
  // first two loans of the count: start, kind (0-16) and balance, which the
  // single loan begun without a balance does not show.
  long houseLoans = 0;
  int64_t houseLoanPossible = 0;
  bool houseLoanPossibleShown = false;
  struct HouseLoan {
    long start = 0;
    long kind = 0;
    int64_t balance = 0;
    bool balanceShown = false;
  };
  long houseLoansListed = 0;
  HouseLoan loans[2];

  // 基礎控除の額, from 2020 when adjusted: shown when no basic deduction was
  // declared (written "0"), from 2025, or when it is not the 480,000 yen of
  // 2020-2024.
  bool basicDeductionShown = false, basicDeductionNone = false;
  int64_t basicDeduction = 0;

  // The employee's marks: 未成年者, 外国人, 死亡退職, 災害者; with a column,
  // the employee disabled (特別, その他) and 勤労学生.
  bool minor = false, foreigner = false, diedInService = false, disaster = false;
  bool selfSpecialDisabled = false, selfDisabled = false, workingStudent = false;
  // The widow's status by the master's sex (1 寡婦 or 寡夫, 2 特別の寡婦):
  // 寡婦 a woman's 1, 特別の寡婦 a woman's 2, 寡夫 a man's 1; from the 2020
  // reform a man's 1 and a woman's 2 are ひとり親. `reformedWidowMarks`: the
  // year takes 寡婦 and ひとり親 (from 2021, in 2020 when adjusted at the year
  // end) rather than 寡婦, 特別の寡婦 and 寡夫, which only column 甲 carries.
  bool widow = false, specialWidow = false, widower = false, singleParent = false;
  bool reformedWidowMarks = false;
  // The dependants' declaration (扶養控除等申告書) was handed in.
  bool declaration = false;
};

// The slip of `rec` for the tax year `year`.
WithholdingSlip ComputeWithholdingSlip(const StNDATINFO& rec, long year, const SlipMaster& master);

}  // namespace calc
