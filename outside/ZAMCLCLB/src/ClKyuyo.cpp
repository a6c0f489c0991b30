// The withholding dependant count by the rules of the pay date (the
// withholding tables' 扶養親族等の数): the spouse counts from 2018 only as
// 源泉控除対象配偶者 (spouse-deduction classes 1 and 2), before as any
// deductible spouse; a co-resident special disability adds one for the
// disability and one for living together; special relatives 1 (total
// income over 580,000 up to 1 million yen) count from 2026.
#include "ClKyuyo.h"

#include <ctime>

#include "ClMsgMgr.h"
#include "TblRecords.h"

namespace {

bool ValidDate(long d) {
  const long y = d / 10000, m = d / 100 % 100, day = d % 100;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d < 19000101 || d > 99991231 || m < 1 || m > 12 || day < 1 || day > kDays[m - 1]) return false;
  return m != 2 || day < 29 || (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0));
}

long Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return (tm.tm_year + 1900) * 10000L + (tm.tm_mon + 1) * 100L + tm.tm_mday;
}

}  // namespace

long ClKyuyo::ShikyuYmdInit(long payDate) {
  if (!ValidDate(payDate)) return -10007;
  m_payDate = payDate;
  return 0;
}

long ClKyuyo::Fuyosu(const StSHEDINFO* master, long* count, long* spouse, long* additions) const {
  if (!master || !count) return -10007;
  const long r = FuyosuOf(*master, m_payDate ? m_payDate : Today(), spouse, additions);
  if (r < 0) return r;
  *count = r;
  return 0;
}

long ClKyuyo::FuyosuOf(const StSHEDINFO& m, long date, long* spouseOut, long* additionsOut) {
  const int32_t counts[] = {m.FuyoIppanCount,
                            m.FuyoTokuteiCount,
                            m.FuyoDokyoRoshinCount,
                            m.FuyoNotDokyoRosinCount,
                            m.NenshoCount,
                            m.ShogaiIppanCount,
                            m.ShogaiTokubetsuCount,
                            m.DokyoTokushoNenshoCount,
                            m.DokyoTokushoIppanCount,
                            m.DokyoTokushoTokuteiCount,
                            m.DokyoTokushoDokyoRosinCount,
                            m.DokyoTokushoNotDokyoRosinCount,
                            m.FuyoTokuteiShinzokuCount1,
                            m.FuyoTokuteiShinzokuCount2};
  for (int32_t c : counts)
    if (c < 0 || c > 99) {
      ClMsgMgr::Instance()->SetDtlMsg("扶養等の数に範囲外の値があります。");
      return -10007;
    }
  long spouse = 0, add = 0;
  if (m.HaiguushaYN == 1) {
    if (date >= 20180101) {
      spouse = m.HaiguushaKojoType == 1 || m.HaiguushaKojoType == 2;
      // The spouse's disability is in the disability counts from 2018.
      if (m.HaiguushaShogaisha) ++add;
    } else if (m.HaiguushaType >= 1 && m.HaiguushaType <= 4) {
      spouse = 1;
      if (m.HaiguushaType >= 3) add += 2;
    }
  }
  long n = spouse + m.FuyoIppanCount + m.FuyoTokuteiCount + m.FuyoDokyoRoshinCount + m.FuyoNotDokyoRosinCount;
  const long coSpecial = m.DokyoTokushoIppanCount + m.DokyoTokushoTokuteiCount + m.DokyoTokushoDokyoRosinCount +
                         m.DokyoTokushoNotDokyoRosinCount;
  n += coSpecial;
  add += 2 * coSpecial + 2 * m.DokyoTokushoNenshoCount + m.ShogaiIppanCount + m.ShogaiTokubetsuCount;
  if (m.HonninKubunShogaiIppanYN == 1 || m.HonninKubunShogaiIppanYN == 2) ++add;
  if (m.HonninKubunKafuYN != 0) ++add;
  if (m.HonninKubunKinroGakuseiYN == 1) ++add;
  if (date >= 20260101) n += m.FuyoTokuteiShinzokuCount1;
  if (spouseOut) *spouseOut = spouse;
  if (additionsOut) *additionsOut = add;
  return n + add;
}
