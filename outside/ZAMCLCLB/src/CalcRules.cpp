// Withholding tax and bonus premiums by the published rules, on the
// compiled-in tables. Amounts are checked against the currency range before
// any arithmetic, and the arithmetic is wide enough never to wrap.
#include "CalcRules.h"

#include <algorithm>
#include <cstring>

#include "CalcTables.h"

namespace calc {

bool ValidDate(int32_t d) {
  int y = d / 10000, m = d / 100 % 100, day = d % 100;
  if (y < 1900 || y > 2200 || m < 1 || m > 12 || day < 1) return false;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return day <= (m == 2 && !leap ? 28 : kDays[m - 1]);
}

namespace {

bool InRange(Yen v) { return v >= 0 && v <= kMaxAmount; }

// The version of `list` in force on `date`: the last one from on or before it.
template <class V>
const V* InForce(const std::vector<V>& list, int32_t date) {
  const V* hit = nullptr;
  for (const auto& v : list)
    if (v.from <= date) hit = &v;
  return hit;
}

template <class R>
const R& Band(const std::vector<R>& rows, Yen amount) {
  size_t lo = 0, hi = rows.size();  // rows[0].lower is 0
  while (hi - lo > 1) {
    size_t mid = (lo + hi) / 2;
    (rows[mid].lower <= amount ? lo : hi) = mid;
  }
  return rows[lo];
}

// amount x rate, cut to whole yen.
Yen Times(Yen amount, int32_t ppm) { return static_cast<Yen>((static_cast<__int128>(amount) * ppm) / 1000000); }

const DatedRates* Rates(const std::vector<DatedRates>& list, const char* key, int32_t date) {
  const DatedRates* hit = nullptr;
  for (const auto& d : list)
    if ((!key || d.key == key) && d.from <= date && (!hit || d.from >= hit->from)) hit = &d;
  return hit;
}

}  // namespace

int MonthlyTax(int32_t date, Yen pay, int dependants, TaxColumn col, Yen* tax) {
  if (!ValidDate(date) || dependants < 0 || dependants > 99) return kCalcBadInput;
  if (!InRange(pay)) return kCalcOutOfRange;
  const MonthlyVersion* v = InForce(GetTables().monthly, date);
  if (!v) return kCalcNoVersion;
  if (col == TaxColumn::Otsu) {
    const MonthlyRow& row = Band(v->otsu, pay);
    const Yen t = row.tax[0] + (row.ratePpm >= 0 ? Times(pay - row.lower, row.ratePpm) : 0) - v->step * dependants;
    *tax = t > 0 ? t : 0;
    return kCalcOk;
  }
  const MonthlyRow& row = Band(v->kou, pay);
  int k = dependants > 7 ? 7 : dependants;
  Yen t = row.tax[k] + (row.ratePpm >= 0 ? Times(pay - row.lower, row.ratePpm) : 0);
  if (dependants > 7) t -= v->step * (dependants - 7);
  *tax = t > 0 ? t : 0;
  return kCalcOk;
}

int BonusRate(int32_t date, Yen prevPay, int dependants, TaxColumn col, int32_t* ratePpm) {
  if (!ValidDate(date) || dependants < 0 || dependants > 99) return kCalcBadInput;
  if (!InRange(prevPay)) return kCalcOutOfRange;
  const BonusVersion* v = InForce(GetTables().bonus, date);
  if (!v) return kCalcNoVersion;
  const auto& rows = col == TaxColumn::Otsu ? v->otsu : v->kou[dependants > 7 ? 7 : dependants];
  *ratePpm = Band(rows, prevPay).ratePpm;
  return kCalcOk;
}

int32_t BonusTableBehind(int32_t date) {
  if (!ValidDate(date)) return 0;
  const BonusVersion* b = InForce(GetTables().bonus, date);
  const MonthlyVersion* m = InForce(GetTables().monthly, date);
  return b && m && b->from < m->from ? b->from : 0;
}

int BonusTaxOf(int32_t date, Yen bonus, Yen prevPay, int dependants, TaxColumn col, int periodMonths,
               BonusTax* out) {
  if (!InRange(bonus) || !InRange(prevPay)) return kCalcOutOfRange;
  BonusTax r;
  if (prevPay == 0 || bonus > prevPay * 10) {
    // The monthly-table method: the tax on a month's share of the bonus
    // added to last month's pay, less last month's own tax, times the divisor.
    r.monthlyMethod = true;
    r.divisor = periodMonths > 6 ? 12 : 6;
    Yen with = 0, without = 0;
    int rc = MonthlyTax(date, bonus / r.divisor + prevPay, dependants, col, &with);
    if (rc == kCalcOk && prevPay > 0) rc = MonthlyTax(date, prevPay, dependants, col, &without);
    if (rc != kCalcOk) return rc;
    r.tax = (with - without) * r.divisor;
  } else {
    int rc = BonusRate(date, prevPay, dependants, col, &r.ratePpm);
    if (rc != kCalcOk) return rc;
    r.tax = Times(bonus, r.ratePpm);
  }
  *out = r;
  return kCalcOk;
}

Yen Share(Yen amount, int32_t ratePpm, int32_t sharePpm, Rounding rounding) {
  constexpr __int128 kUnit = static_cast<__int128>(1000000) * 1000000;
  __int128 v = static_cast<__int128>(amount) * ratePpm * sharePpm;
  Yen q = static_cast<Yen>(v / kUnit);
  __int128 rest = v % kUnit;
  switch (rounding) {
    case Rounding::HalfDown: q += rest > kUnit / 2; break;
    case Rounding::HalfUp: q += rest >= kUnit / 2; break;
    case Rounding::Up: q += rest > 0; break;
    case Rounding::Down: break;
  }
  return q;
}

Yen StandardBonus(Yen amount) { return amount > 0 ? amount / 1000 * 1000 : 0; }

Yen HealthStandardBonus(Yen standard, Yen earlier) {
  Yen left = kHealthAnnualCap - (earlier > 0 ? earlier : 0);
  if (left < 0) left = 0;
  return standard < left ? standard : left;
}

Yen PensionStandardBonus(Yen standard, Yen earlier) {
  Yen left = kPensionMonthCap - (earlier > 0 ? earlier : 0);
  if (left < 0) left = 0;
  return standard < left ? standard : left;
}

int32_t FiscalYearStart(int32_t date) {
  int y = date / 10000, m = date / 100 % 100;
  return (m >= 4 ? y : y - 1) * 10000 + 401;
}

bool CareInsured(int32_t birth, int32_t pay) {
  if (!ValidDate(birth) || !ValidDate(pay)) return false;
  // The month holding the day before the birthday of `age` years: the
  // birthday's own month, or the month before when it falls on the 1st.
  auto month = [birth](int age) {
    int ym = (birth / 10000 + age) * 100 + birth / 100 % 100;
    if (birth % 100 == 1) ym = ym % 100 == 1 ? ym - 100 + 11 : ym - 1;
    return ym;
  };
  int ym = pay / 100;
  return ym >= month(40) && ym < month(65);
}

int HealthRatesOf(const char* association, int32_t date, HealthRates* out) {
  if (!association || !ValidDate(date)) return kCalcBadInput;
  bool known = false;
  for (const auto& d : GetTables().health) known |= d.key == association;
  if (!known) return kCalcBadInput;
  const DatedRates* d = Rates(GetTables().health, association, date);
  if (!d) return kCalcNoVersion;
  *out = {d->r[0], d->r[1], d->r[2], d->r[3]};
  return kCalcOk;
}

std::vector<int32_t> HealthRevisionDates(const char* association) {
  std::vector<int32_t> out;
  if (!association) return out;
  for (const auto& d : GetTables().health)
    if (d.key == association) out.push_back(d.from);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

int PensionRatesOf(int32_t date, PensionRates* out) {
  if (!ValidDate(date)) return kCalcBadInput;
  const DatedRates* d = Rates(GetTables().pension, nullptr, date);
  if (!d) return kCalcNoVersion;
  *out = {d->r[0], d->r[1], d->r[2]};
  return kCalcOk;
}

int GeneralContributionRateOf(int32_t date, int32_t* ratePpm) {
  if (!ValidDate(date)) return kCalcBadInput;
  const DatedRates* d = Rates(GetTables().general, nullptr, date);
  if (!d) return kCalcNoVersion;
  *ratePpm = d->r[0];
  return kCalcOk;
}

int AccidentRateOf(const char* businessType, int32_t date, int32_t* ratePpm) {
  if (!businessType || !ratePpm || !ValidDate(date)) return kCalcBadInput;
  bool known = false;
  for (const auto& d : GetTables().accident) known = known || d.key == businessType;
  if (!known) return kCalcBadInput;
  const DatedRates* d = Rates(GetTables().accident, businessType, date);
  if (!d) return kCalcNoVersion;
  *ratePpm = d->r[0];
  return kCalcOk;
}

int EmploymentRatesOf(EmploymentKind kind, int32_t date, EmploymentRates* out) {
  int k = static_cast<int>(kind);
  if (k < 1 || k > 3 || !ValidDate(date)) return kCalcBadInput;
  char key[2] = {static_cast<char>('0' + k), 0};
  const DatedRates* d = Rates(GetTables().employment, key, date);
  if (!d) return kCalcNoVersion;
  *out = {d->r[0], d->r[1]};
  return kCalcOk;
}

PremiumRate SplitRate(int32_t ratePpm, int32_t sharePpm) {
  int32_t employee = static_cast<int32_t>(static_cast<int64_t>(ratePpm) * sharePpm / 1000000);
  return {employee, ratePpm - employee};
}

namespace {
// The employee's rounded share of a premium and the company's rest of the
// whole premium cut to the yen.
void SplitPremium(Yen base, const PremiumRate& r, Rounding rounding, Yen* employee, Yen* company) {
  constexpr int32_t kWhole = 1000000;
  *employee = Share(base, r.employeePpm, kWhole, rounding);
  *company = Share(base, r.employeePpm + r.companyPpm, kWhole, Rounding::Down) - *employee;
  if (*company < 0) *company = 0;
}

// Health insurance, care and the child-support contribution are one
// premium: the employee's share is the base times the sum of their rates,
// rounded once. The parts are prefixes of that sum rounded by the same
// rule (health, then health and care), each the step from the one before,
// so they add up to the combined share; the company's parts likewise.
void SplitHealth(Yen base, const BonusPremiumInput& in, bool care, bool child, BonusPremiums* p) {
  constexpr int32_t kWhole = 1000000;
  const PremiumRate parts[3] = {in.healthRate, care ? in.careRate : PremiumRate{}, child ? in.childRate : PremiumRate{}};
  Yen* employee[3] = {&p->health, &p->care, &p->child};
  Yen* company[3] = {&p->healthCo, &p->careCo, &p->childCo};
  int32_t emp = 0, whole = 0;
  Yen empBefore = 0, wholeBefore = 0;
  for (int k = 0; k < 3; ++k) {
    emp += parts[k].employeePpm;
    whole += parts[k].employeePpm + parts[k].companyPpm;
    const Yen e = Share(base, emp, kWhole, in.healthRounding);
    const Yen w = Share(base, whole, kWhole, Rounding::Down);
    *employee[k] = e - empBefore;
    *company[k] = (w - wholeBefore) - *employee[k];
    if (*company[k] < 0) *company[k] = 0;
    empBefore = e;
    wholeBefore = w;
  }
}
}  // namespace

bool ChildSupportDue(int32_t payDate) { return payDate >= 20260401; }

int BonusPremiumsOf(const BonusPremiumInput& in, BonusPremiums* out) {
  if (!ValidDate(in.payDate)) return kCalcBadInput;
  if (!InRange(in.amount) || !InRange(in.earlierHealthStandard) || !InRange(in.earlierPensionStandard))
    return kCalcOutOfRange;
  const Yen standard = StandardBonus(in.amount);
  const int rc = MonthlyPremiumsOf(in, in.health ? HealthStandardBonus(standard, in.earlierHealthStandard) : 0,
                                   in.pension ? PensionStandardBonus(standard, in.earlierPensionStandard) : 0, out);
  if (rc == kCalcOk) out->standard = standard;
  return rc;
}

int StatutoryRates(const char* association, EmploymentKind kind, int32_t date, BonusPremiumInput* in) {
  HealthRates h;
  PensionRates p;
  EmploymentRates e;
  if (int rc = HealthRatesOf(association, date, &h)) return rc;
  if (int rc = PensionRatesOf(date, &p)) return rc;
  if (int rc = EmploymentRatesOf(kind, date, &e)) return rc;
  in->healthRate = SplitRate(h.ratePpm, h.sharePpm);
  in->careRate = SplitRate(h.carePpm, h.sharePpm);
  in->childRate = SplitRate(h.childPpm, h.sharePpm);
  in->pensionRate = SplitRate(p.ratePpm, p.sharePpm);
  in->childcarePpm = p.childcarePpm;
  in->employmentRate = {e.employeePpm, e.employerPpm};
  return kCalcOk;
}

int StandardMonthly(const char* table, int32_t date, Yen pay, Grade* out) {
  if (!table || !ValidDate(date)) return kCalcBadInput;
  if (!InRange(pay)) return kCalcOutOfRange;
  // The newest version of the table in force on the date.
  int32_t from = 0;
  for (const GradeRow& g : GetTables().grades)
    if (g.table == table && g.from <= date && g.from > from) from = g.from;
  if (!from) return kCalcNoVersion;
  const GradeRow* hit = nullptr;
  for (const GradeRow& g : GetTables().grades)
    if (g.table == table && g.from == from && g.lower <= pay && (!hit || g.lower > hit->lower)) hit = &g;
  if (!hit) return kCalcNoVersion;
  *out = {hit->grade, hit->amount};
  return kCalcOk;
}

int MonthlyPremiumsOf(const BonusPremiumInput& in, Yen healthStandard, Yen pensionStandard, BonusPremiums* out) {
  if (!ValidDate(in.payDate)) return kCalcBadInput;
  if (!InRange(healthStandard) || !InRange(pensionStandard) || !InRange(in.labourAmount)) return kCalcOutOfRange;
  constexpr int32_t kWhole = 1000000;
  BonusPremiums p;
  if (in.health) {
    p.healthStandard = healthStandard;
    p.careInsured = in.care && CareInsured(in.birthDate, in.payDate);
    SplitHealth(healthStandard, in, p.careInsured, ChildSupportDue(in.payDate), &p);
  }
  if (in.pension) {
    p.pensionStandard = pensionStandard;
    SplitPremium(pensionStandard, in.pensionRate, in.pensionRounding, &p.pension, &p.pensionCo);
    if (in.fund) SplitPremium(pensionStandard, in.fundRate, in.fundRounding, &p.fund, &p.fundCo);
    p.childcareCo = Share(pensionStandard, in.childcarePpm, kWhole, Rounding::Down);
  }
  if (in.employment) {
    p.employment = Share(in.labourAmount, in.employmentRate.employeePpm, kWhole, in.employmentRounding);
    p.employmentCo = Share(in.labourAmount, in.employmentRate.companyPpm, kWhole, Rounding::Down);
  }
  *out = p;
  return kCalcOk;
}

}  // namespace calc
