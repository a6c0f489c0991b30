// Statutory rules of the calculation library: withholding tax by the
// published monthly table and bonus rate table, and the social-insurance
// premiums of a bonus. Every function is pure: the tables are the project's
// own data, parsed once and never changed, so they are safe from any thread.
// Dates are yyyymmdd; rates are parts per million; results are whole yen.
// A date before a table's first version is kCalcNoVersion, never a zero.
#pragma once

#include <cstdint>
#include <vector>

namespace calc {

using Yen = int64_t;

constexpr int kCalcOk = 0;
constexpr int kCalcNoVersion = -1;   // no table version in force on the date
constexpr int kCalcOutOfRange = -2;  // negative or beyond the currency range
constexpr int kCalcBadInput = -3;    // unknown kind or association, bad date

// The largest amount any rule accepts (the 32-bit currency fields).
constexpr Yen kMaxAmount = 2147483647;

// A real calendar date yyyymmdd between 1900 and 2200.
bool ValidDate(int32_t date);

// Column of the withholding tables: 甲 (declaration given) or 乙.
enum class TaxColumn { Kou, Otsu };

// Tax on one month's pay after social insurance, by the monthly table.
// Dependants beyond 7 step down from the 7 column by the table's amount.
// In the 乙 column `dependants` are those declared on the secondary-pay
// declaration (従たる給与についての扶養控除等申告書): the same amount
// (1,610 yen) each comes off the tax, never below 0.
int MonthlyTax(int32_t date, Yen pay, int dependants, TaxColumn col, Yen* tax);

// Rate of the bonus rate table for the previous month's pay after social
// insurance. More than 7 dependants read the 7 column; the 乙 column has
// one rate whatever was declared.
int BonusRate(int32_t date, Yen prevPay, int dependants, TaxColumn col, int32_t* ratePpm);

// The valid-from date of the bonus rate table in force on `date` when it is
// older than that of the monthly table in force then (the agency revises
// both together, and the data hold no newer bonus table: a bonus paid
// under the newer monthly table is taxed by the older rates); 0 otherwise
// or when either table has no version for the date.
int32_t BonusTableBehind(int32_t date);

struct BonusTax {
  Yen tax = 0;
  int32_t ratePpm = 0;         // the rate used (0 for the monthly-table method)
  bool monthlyMethod = false;  // no pay last month, or a bonus above ten times it
  int divisor = 0;             // 6 or 12 under the monthly-table method
};
// Tax on a bonus after social insurance. `periodMonths` is the bonus's
// calculation period: above six months the monthly-table method divides by 12.
int BonusTaxOf(int32_t date, Yen bonus, Yen prevPay, int dependants, TaxColumn col,
               int periodMonths, BonusTax* out);

// How the employee's share of a premium loses its sen.
enum class Rounding {
  HalfDown,  // 50 sen or less down, above up (the law's rule)
  HalfUp,    // 50 sen and above up
  Down,
  Up,
};
// amount x rate x share, rounded to yen. `sharePpm` 1000000 is the whole.
Yen Share(Yen amount, int32_t ratePpm, int32_t sharePpm, Rounding r);

// Standard bonus amount: the amount cut to the thousand yen.
Yen StandardBonus(Yen amount);
constexpr Yen kHealthAnnualCap = 5730000;
constexpr Yen kPensionMonthCap = 1500000;
// Health insurance takes a standard bonus amount up to the cap left in the
// fiscal year (April to March) after the earlier bonuses of that year.
Yen HealthStandardBonus(Yen standard, Yen earlierInFiscalYear);
// Welfare pension takes at most the cap per month of payment.
Yen PensionStandardBonus(Yen standard, Yen earlierInMonth);
// First day (yyyymmdd) of the fiscal year holding `date`.
int32_t FiscalYearStart(int32_t date);
// Long-term-care premium is due from the month of the day before the 40th
// birthday until the month before that of the day before the 65th.
bool CareInsured(int32_t birthDate, int32_t payDate);

struct HealthRates {
  int32_t ratePpm = 0, carePpm = 0, childPpm = 0, sharePpm = 0;
};
// Rates of a health-insurance association ("kyokai-tokyo", "its").
int HealthRatesOf(const char* association, int32_t date, HealthRates* out);
// The dates (yyyymmdd, oldest first) from which the tables hold a version
// of the association's rates; empty for an unknown association.
std::vector<int32_t> HealthRevisionDates(const char* association);

struct PensionRates {
  int32_t ratePpm = 0, sharePpm = 0, childcarePpm = 0;  // child care: company only
};
int PensionRatesOf(int32_t date, PensionRates* out);

// Business kinds of employment insurance.
enum class EmploymentKind { General = 1, Agriculture = 2, Construction = 3 };
struct EmploymentRates {
  int32_t employeePpm = 0, employerPpm = 0;
};
int EmploymentRatesOf(EmploymentKind kind, int32_t date, EmploymentRates* out);

// The general contribution (一般拠出金) in force on `date`: the employer's
// alone, on the labour-insurance wage base.
int GeneralContributionRateOf(int32_t date, int32_t* ratePpm);

// The workers' accident insurance rate (労災保険率) in force on `date` for a
// business type, the two-digit number of the rate table ("94"): the
// employer's alone, on the labour-insurance wage base.
int AccidentRateOf(const char* businessType, int32_t date, int32_t* ratePpm);

// The employee's and the company's rate of one premium (parts per million
// of the base each); the company pays the whole premium, cut to the yen,
// less the employee's rounded share.
struct PremiumRate {
  int32_t employeePpm = 0, companyPpm = 0;
};
// A statutory rate split by its employee share.
PremiumRate SplitRate(int32_t ratePpm, int32_t sharePpm);

// The child-support contribution is due with the premiums of April 2026 on.
bool ChildSupportDue(int32_t payDate);

// Premiums of one bonus for one employee.
struct BonusPremiumInput {
  int32_t payDate = 0;
  int32_t birthDate = 0;
  Yen amount = 0;                  // amount subject to social insurance
  Yen labourAmount = 0;            // amount subject to employment insurance
  Yen earlierHealthStandard = 0;   // health standard bonus earlier in the fiscal year
  Yen earlierPensionStandard = 0;  // pension standard bonus earlier in the month
  bool health = true, care = true, pension = true, fund = false, employment = true;
  PremiumRate healthRate, careRate, childRate, pensionRate, fundRate, employmentRate;
  int32_t childcarePpm = 0;  // child-care contribution, company only
  Rounding healthRounding = Rounding::HalfDown, careRounding = Rounding::HalfDown,
           childRounding = Rounding::HalfDown, pensionRounding = Rounding::HalfDown,
           fundRounding = Rounding::HalfDown, employmentRounding = Rounding::HalfDown;
};
struct BonusPremiums {
  Yen standard = 0, healthStandard = 0, pensionStandard = 0;
  bool careInsured = false;
  Yen health = 0, care = 0, child = 0, pension = 0, fund = 0, employment = 0;  // employee
  Yen healthCo = 0, careCo = 0, childCo = 0, pensionCo = 0, fundCo = 0, childcareCo = 0, employmentCo = 0;
};
// Care is due when `care` is set and the age rule holds; the child-support
// contribution only for pay dates from April 2026. Health, care and the
// contribution are one premium: the employee's share is the base times
// their summed rates, rounded once by `healthRounding`; `health` is the
// health rate alone by that rule, `care` and `child` each the step the next
// rate adds, so the three add up to the combined share (the company's
// parts alike, on the whole premium cut to the yen). `careRounding` and
// `childRounding` are not used.
int BonusPremiumsOf(const BonusPremiumInput& in, BonusPremiums* out);
// The statutory rates in force on `date` for an employer of the association
// and business kind: every rate the input needs.
int StatutoryRates(const char* association, EmploymentKind kind, int32_t date, BonusPremiumInput* in);

// Standard monthly remuneration by the grade table ("health" or "pension")
// in force on `date`: the grade whose lower limit the monthly pay reaches.
struct Grade {
  int32_t grade = 0;
  Yen amount = 0;
};
int StandardMonthly(const char* table, int32_t date, Yen pay, Grade* out);
// Premiums of one month's pay: the rates, shares and roundings of `in` on
// the standard monthly remunerations (health, pension) and on the month's
// wages `in.labourAmount` for employment insurance; `in.amount` is unused.
int MonthlyPremiumsOf(const BonusPremiumInput& in, Yen healthStandard, Yen pensionStandard, BonusPremiums* out);

}  // namespace calc
