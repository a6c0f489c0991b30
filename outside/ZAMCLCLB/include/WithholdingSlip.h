// The values of one employee's withholding slip (給与所得の源泉徴収票),
// computed once from the year-end record for every writer of the slip: the
// e-Tax statutory file, the eLTAX salary-payment record and the distributed
// printed slip. The writers choose which of these their layout carries and
// format them; none of them decides a mark or a count of its own.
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

// The pay window of the year and the master's hire and leaving dates.
struct SlipDates {
  long windowStart = 0;
  long windowEnd = 0;
  long hired = 0;
  long left = 0;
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
};

// The slip of `rec` for the tax year `year`.
WithholdingSlip ComputeWithholdingSlip(const StNDATINFO& rec, long year, const SlipDates& dates);

}  // namespace calc
