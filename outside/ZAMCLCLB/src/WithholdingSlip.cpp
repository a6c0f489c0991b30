// The withholding slip's values from the year-end record (see the header).
#include "WithholdingSlip.h"

#include <algorithm>
#include <initializer_list>

#include "TblRecords.h"

namespace calc {

namespace {

constexpr int64_t kSlipYen = 10000;
constexpr int64_t kSlipPayLimit = 20000000 * kSlipYen;
// The employee's own total income up to which the spouse is a deduction
// spouse (10,000,000 yen) or a withholding deduction spouse (9,000,000).
constexpr int64_t kSlipOwnLimit = 10000000 * kSlipYen, kSlipOwnLimitWithheld = 9000000 * kSlipYen;
constexpr int64_t kSlipBasic2020 = 480000 * kSlipYen;

// The spouse deduction kinds: 1 both a deduction spouse and a withholding
// deduction spouse, 2 a withholding deduction spouse only, 3 a deduction
// spouse only, 4 a spouse of the same livelihood only.
bool Kind(long kind, std::initializer_list<long> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

long SlipHouseLoanCount(const StNDATINFO& r) {
  long n = 0;
  for (int64_t balance : {r.HouseLoanZandaka, r.HouseLoanZandaka2, r.HouseLoanZandaka3, r.HouseLoanZandaka4,
                          r.HouseLoanZandaka5})
    if (balance != 0) ++n;
  if (n == 0 && r.StartHouseDay != 0 && r.HouseType != 0 && r.StartHouseDay2 == 0) n = 1;
  return n;
}

bool SlipAdjusted(long nenchoType, long zeihyoType, int64_t totalPay) {
  return nenchoType == 1 && zeihyoType == 1 && totalPay <= kSlipPayLimit;
}

bool SlipRelativesWritten(long year, long nenchoType, long zeihyoType, int64_t totalPay, long* mark) {
  if (mark) *mark = 0;
  if (year < 2025) return true;
  const bool adjusted = SlipAdjusted(nenchoType, zeihyoType, totalPay);
  if (year == 2025) return adjusted;
  if (!adjusted && mark) *mark = 1;
  return true;
}

WithholdingSlip ComputeWithholdingSlip(const StNDATINFO& r, long year, const SlipMaster& master) {
  WithholdingSlip s;
  const long n = r.NenchoType, kind = r.HaiguushaKojoType, category = r.HaiguushaType;
  s.column1 = r.ZeihyoType == 1;
  s.column2 = r.ZeihyoType == 2;
  s.declaration = r.ShinkokushoTeishutsuYN == 1;
  s.declared = s.column2 && s.declaration;
  s.anyColumn = r.ZeihyoType != 0;
  s.countsShown = s.column1 || s.declared;
  s.adjusted = SlipAdjusted(n, r.ZeihyoType, r.TotalPayTotal);
  s.income = year >= 2020 ? std::max<int64_t>(0, r.PayIncomeKojogoKin - r.ShotokuChoseiKojoKin) : r.PayIncomeKojogoKin;
  s.socialInsurance = s.adjusted ? r.TotalShahoKin + r.SinkokuShahoKin + r.ShokiboKyosaiKin : r.TotalShahoKin;
  s.smallEnterprise = s.adjusted ? r.TotalShahoShokiboKin + r.ShokiboKyosaiKin : r.TotalShahoShokiboKin;

  // The spouse: when adjusted, a deduction spouse within the 10,000,000
  // limit; otherwise a withholding deduction spouse within 9,000,000.
  const int64_t own = r.HonninIncomeKin;
  const bool withinAdjusted = own <= kSlipOwnLimit, withinWithheld = own <= kSlipOwnLimitWithheld;
  s.spouseMain = s.column1 && ((n == 1 && Kind(kind, {1, 3}) && withinAdjusted) ||
                               (n == 0 && Kind(kind, {1, 2}) && withinWithheld));
  s.spouseSecondary = s.column2 && Kind(kind, {1, 2}) && withinWithheld;
  // 老人 marks an elderly spouse who is a deduction spouse: not adjusted,
  // only the kind that is both.
  s.spouseElderly = (category == 2 || category == 4) &&
                    ((s.column1 && n == 1 && Kind(kind, {1, 3}) && withinAdjusted) ||
                     (s.column1 && n == 0 && kind == 1 && withinWithheld) ||
                     (s.column2 && kind == 1 && withinWithheld));
  s.spouseDeductionShown = n == 1 && s.column1;
  s.spouseDeduction = r.HaiguushaTokubetuKojoKin != 0 ? r.HaiguushaTokubetuKojoKin : r.HaiguushaKojoKin;
  s.spouseIncomeShown =
      (s.column1 && n == 1 && (r.HaiguushaKojoKin != 0 || r.HaiguushaTokubetuKojoKin != 0) && withinAdjusted) ||
      (s.column1 && n == 0 && Kind(kind, {1, 2}) && withinWithheld) || s.spouseSecondary;
  s.spouseListed = category > 0;
  s.spouseListedElderly = category == 2 || category == 4;
  s.spouseSpecialDeduction = r.HaiguushaTokubetuKojoKin;

  s.specified = r.FuyoTokuteiCount + r.DokyoTokushoTokuteiCount;
  s.elderlyCoResident = r.FuyoDokyoRoshinCount + r.DokyoTokushoDokyoRosinCount;
  s.elderly = s.elderlyCoResident + r.FuyoNotDokyoRosinCount + r.DokyoTokushoNotDokyoRosinCount;
  s.general = r.FuyoIppanCount + r.DokyoTokushoIppanCount;
  s.under16 = r.NenshoCount;
  s.nonResident = r.HikyojuCount;
  long mark = 0;
  const bool relatives = SlipRelativesWritten(year, n, r.ZeihyoType, r.TotalPayTotal, &mark);
  s.relativesShown = s.column1 && relatives;
  s.relativesSecondaryShown = s.declared && relatives && mark == 1;
  s.relatives = mark == 1 ? r.FuyoTokuteiShinzokuCount1 : r.FuyoTokuteiShinzokuCount1 + r.FuyoTokuteiShinzokuCount2;

  // Special disabled dependants living with the employee, of every class.
  const long coResident = r.DokyoTokushoIppanCount + r.DokyoTokushoTokuteiCount + r.DokyoTokushoDokyoRosinCount +
                          r.DokyoTokushoNotDokyoRosinCount + r.DokyoTokushoNenshoCount;
  // Before 2018 the spouse category says it; from 2018 a spouse of the
  // same livelihood (kinds 1, 3, 4) counts, marked by the category or by
  // the master's 同居特別障害者 check.
  s.spouseSpecialDisabled =
      year < 2018 ? (category == 3 || category == 4)
                  : ((category == 3 || category == 4 || r.HaiguushaShogaisha == 1) && Kind(kind, {1, 3, 4}));
  s.specialCoResident = coResident + (s.spouseSpecialDisabled ? 1 : 0);
  s.specialDisabled = r.ShogaiTokubetsuCount + coResident + (year < 2018 && s.spouseSpecialDisabled ? 1 : 0);
  s.otherDisabled = r.ShogaiIppanCount;

  // Leaving counts from the window's start to the year's end; a hire
  // within the window.
  if (master.left != 0 && master.left >= master.windowStart && master.left <= year * 10000 + 1231) {
    s.change = WithholdingSlip::kLeft;
    s.changeDate = master.left;
  } else if (master.hired != 0 && master.hired >= master.windowStart && master.hired <= master.windowEnd) {
    s.change = WithholdingSlip::kHired;
    s.changeDate = master.hired;
  }

  // The housing-loan deduction: a loan begun 1999-2006 with a possible
  // amount left over took all the computed tax; a later loan's deduction
  // is never more than its possible amount.
  const long started = r.StartHouseDay / 10000;
  s.houseLoanByStart = (year >= 2007 && started >= 1999) || (year < 2007 && started >= 2007);
  if (year >= 2007 && started >= 1999 && started < 2007)
    s.houseLoanDeduction = r.HouseLoanKojoKanoKin > 0 ? r.YearTaxKin : r.HouseKojoKin;
  else if (year >= 2007 && started >= 2007)
    s.houseLoanDeduction = std::min<long>(+r.HouseKojoKin, +r.HouseLoanKojoKanoKin);  // copies: the record is packed
  else
    s.houseLoanDeduction = r.HouseKojoKin;
  if (s.adjusted) {
    s.houseLoans = SlipHouseLoanCount(r);
    const long starts[5] = {r.StartHouseDay, r.StartHouseDay2, r.StartHouseDay3, r.StartHouseDay4, r.StartHouseDay5};
    const long kinds[5] = {r.HouseType, r.HouseType2, r.HouseType3, r.HouseType4, r.HouseType5};
    const int64_t balances[5] = {r.HouseLoanZandaka, r.HouseLoanZandaka2, r.HouseLoanZandaka3, r.HouseLoanZandaka4,
                                 r.HouseLoanZandaka5};
    for (int i = 0; i < 5 && s.houseLoansListed < 2; ++i)
      if (balances[i] != 0) s.loans[s.houseLoansListed++] = {starts[i], kinds[i], balances[i], true};
    if (s.houseLoansListed == 0 && s.houseLoans == 1) s.loans[s.houseLoansListed++] = {starts[0], kinds[0], 0, false};
    bool any = false, after1998 = true;
    for (long start : starts)
      if (start > 0) {
        any = true;
        if (start / 10000 <= 1998) after1998 = false;
      }
    s.houseLoanPossible = r.HouseLoanKojoKanoKin;
    s.houseLoanPossibleShown = s.houseLoans > 0 && any && after1998;
  }

  // The basic deduction: 480,000 yen for every total income up to
  // 24,000,000 in 2020-2024, so only another amount is written then.
  s.basicDeductionNone = r.KisoKojoTeishutsuYN == 1;
  s.basicDeduction = s.basicDeductionNone ? 0 : r.KisoKojoKin;
  s.basicDeductionShown = year >= 2020 && s.adjusted &&
                          (s.basicDeductionNone || year >= 2025 || r.KisoKojoKin != kSlipBasic2020);

  s.minor = r.MiseinenYN == 1;
  s.foreigner = r.GaikokujinYN == 1;
  s.diedInService = r.ShiboTaishokuYN == 1;
  s.disaster = r.SaigaishaYN == 1;
  s.selfSpecialDisabled = s.anyColumn && r.HonninKubunShogaiIppanYN == 2;
  s.selfDisabled = s.anyColumn && r.HonninKubunShogaiIppanYN == 1;
  s.workingStudent = s.anyColumn && r.HonninKubunKinroGakuseiYN == 1;
  const long status = r.HonninKubunKafuYN;
  const bool woman = master.sex == 2, man = master.sex == 1;
  s.widow = woman && status == 1;
  s.specialWidow = woman && status == 2;
  s.widower = man && status == 1;
  s.singleParent = s.widower || s.specialWidow;
  s.reformedWidowMarks = year >= 2021 || (year == 2020 && n == 1);
  return s;
}

}  // namespace calc
