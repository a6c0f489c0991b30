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

// The spouse deduction kinds: 1 both a deduction spouse and a withholding
// deduction spouse, 2 a withholding deduction spouse only, 3 a deduction
// spouse only, 4 a spouse of the same livelihood only.
bool Kind(long kind, std::initializer_list<long> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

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

WithholdingSlip ComputeWithholdingSlip(const StNDATINFO& r, long year, const SlipDates& dates) {
  WithholdingSlip s;
  const long n = r.NenchoType, kind = r.HaiguushaKojoType, category = r.HaiguushaType;
  s.column1 = r.ZeihyoType == 1;
  s.column2 = r.ZeihyoType == 2;
  s.declared = s.column2 && r.ShinkokushoTeishutsuYN == 1;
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
  if (dates.left != 0 && dates.left >= dates.windowStart && dates.left <= year * 10000 + 1231) {
    s.change = WithholdingSlip::kLeft;
    s.changeDate = dates.left;
  } else if (dates.hired != 0 && dates.hired >= dates.windowStart && dates.hired <= dates.windowEnd) {
    s.change = WithholdingSlip::kHired;
    s.changeDate = dates.hired;
  }
  return s;
}

}  // namespace calc
