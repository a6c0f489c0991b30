// The withholding dependant count by the rules of the pay date (the
// withholding tables' 扶養親族等の数): the spouse counts from 2018 only as
// 源泉控除対象配偶者 (spouse-deduction classes 1 and 2), before as any
// deductible spouse; a co-resident special disability adds one for the
// disability and one for living together; special relatives 1 (total
// income over 580,000 up to 1 million yen) count from 2026.
#include "ClKyuyo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The overtime part of the monthly calculation.
namespace {

struct Category {
  const char* item;  // the SZANT item of its unit prices
  const char* name;
  size_t time1;      // offset of band 1's time in StPZANINFO; amounts follow each time
  size_t headTime, headKin;
  bool beyondStatutory;  // counts toward the 60 hours
};

#define WM_PZ(f) offsetof(StPZANINFO, f)
#define WM_PH(f) offsetof(StPHEDINFO, f)
const Category kCategories[] = {
    {"12006", "普通残業", WM_PZ(UsualOverworkTime1), WM_PH(OverworkTime), WM_PH(UsualOverworkKin), true},
    {"12007", "深夜残業", WM_PZ(NightOverworkTime1), WM_PH(NightOverworkTime), WM_PH(NightOverworkKin), true},
    {"12008", "休出残業", WM_PZ(HolidayOverworkTime1), WM_PH(HolidayOverworkTime), WM_PH(HolidayOverworkKin), true},
    {"12009", "休出深夜", WM_PZ(HolidayNightOverworkTime1), WM_PH(HolidayNightOverworkTime), WM_PH(HolidayNightOverworkKin),
     true},
    {"12012", "法内残業", WM_PZ(LegalOverworkTime1), WM_PH(LegalOverworkTime), WM_PH(LegalOverworkKin), false},
};
#undef WM_PZ
#undef WM_PH

// A band is a time (int32) followed by its amount (int64); four per category.
constexpr size_t kBand = 12;

int32_t I4(const void* rec, size_t off) {
  int32_t v;
  std::memcpy(&v, static_cast<const char*>(rec) + off, 4);
  return v;
}
int64_t I8(const void* rec, size_t off) {
  int64_t v;
  std::memcpy(&v, static_cast<const char*>(rec) + off, 8);
  return v;
}
void Put4(void* rec, size_t off, int32_t v) { std::memcpy(static_cast<char*>(rec) + off, &v, 4); }
void Put8(void* rec, size_t off, int64_t v) { std::memcpy(static_cast<char*>(rec) + off, &v, 8); }

// num / den to a whole number by a rounding kind of the company (0 and 2
// half up, 1 up, 3 down, 4 half down); den > 0.
__int128 RoundDiv(__int128 num, __int128 den, long kind) {
  const bool neg = num < 0;
  __int128 a = neg ? -num : num;
  __int128 q = a / den, r = a % den;
  bool up = false;
  switch (kind) {
    case 1: up = r != 0; break;
    case 3: up = false; break;
    case 4: up = 2 * r > den; break;
    default: up = 2 * r >= den; break;
  }
  if (up) ++q;
  return neg ? -q : q;
}

const StSZANINFO* PriceRow(const StSZANINFO* szan, long n, const char* item) {
  for (long i = 0; szan && i < n; ++i)
    if (std::strncmp(szan[i].ItemID, item, sizeof szan[i].ItemID) == 0) return &szan[i];
  return nullptr;
}

}  // namespace

long ClKyuyo::PayInit1(long payYM, long refDate, long) {
  const long m = payYM % 100;
  if (payYM < 190001 || m < 1 || m > 12 || (refDate != 0 && !ValidDate(refDate))) return -10007;
  m_payYM = payYM;
  if (refDate) m_payDate = refDate;
  m_rounding = -1;
  return 0;
}

long ClKyuyo::PayInit2(const StCOMPINFO* comp, const StITEMJOININFO*, long, const StITEMJOININFO*, long,
                       const StITEMJOININFO*, long, const StITEMJOININFO*, long, const StITEMJOININFO*, long,
                       const StITEMJOININFO*, long) {
  if (!comp) return -10007;
  if (!m_payYM) return -10008;
  m_rounding = comp->ShikyuKinHasu;
  return 0;
}

void ClKyuyo::PayTerm() {
  m_payYM = 0;
  m_rounding = -1;
}

long ClKyuyo::Overtime(const StSHEDINFO& shed, StSZANINFO* szan, long szanCount, StPHEDINFO* phed, StPZANINFO* pzan,
                       bool paid) {
  if (!phed || !pzan) return -10007;
  if (m_rounding < 0) return -10008;
  StPZANINFO z = *pzan;
  StPHEDINFO h = *phed;
  const bool byHand = z.ZanKinInputMode != 0;
  const bool substitute = z.SubstitutionYN == 1;
  int64_t beyond60 = 0;
  for (const Category& c : kCategories) {
    const StSZANINFO* price = PriceRow(szan, szanCount, c.item);
    const int64_t prices[3] = {price ? price->OverworkTanka1 : 0, price ? price->OverworkTanka2 : 0,
                               price ? price->OverworkTanka3 : 0};
    int64_t totalTime = 0, totalKin = 0;
    for (int b = 0; b < 3; ++b) {
      const size_t at = c.time1 + b * kBand;
      const int32_t t = I4(&z, at);
      totalTime += t;
      int64_t kin = I8(&z, at + 4);
      if (!byHand) {
        const int64_t p = (b == 2 && substitute && c.beyondStatutory) ? prices[1] : prices[b];
        if (paid && t != 0 && p == 0) {
          char name[sizeof shed.Name + 1] = {};
          std::memcpy(name, shed.Name, sizeof shed.Name);
          char text[200];
          std::snprintf(text, sizeof text, "社員コード %d %s：%sの残業単価（社員-残業単価テーブル）が登録されていません。",
                        shed.ShainID, name, c.name);
          ClMsgMgr::Instance()->SetDtlMsg(text);
          return -10028;
        }
        // minutes x 100 times yen x 10000: 6000 x 10000 to the yen
        const __int128 yen = paid ? RoundDiv(static_cast<__int128>(t) * p, 60000000, m_rounding) : 0;
        if (yen > 999999999999LL || yen < -999999999999LL) return -10007;
        kin = static_cast<int64_t>(yen);
        Put8(&z, at + 4, kin);
      }
      totalKin += kin;
      if (b == 2 && c.beyondStatutory) beyond60 += t;
    }
    if (totalTime > INT32_MAX || totalTime < INT32_MIN) return -10007;
    Put4(&z, c.time1 + 3 * kBand, static_cast<int32_t>(totalTime));
    Put8(&z, c.time1 + 3 * kBand + 4, totalKin);
  }
  OvertimeOfHeader(z, &h);
  h.SubstitutionHolidayTime = substitute ? static_cast<int32_t>(beyond60 / 4) : 0;
  *pzan = z;
  *phed = h;
  return 0;
}

void ClKyuyo::OvertimeOfHeader(const StPZANINFO& pzan, StPHEDINFO* phed) {
  if (!phed) return;
  for (const Category& c : kCategories) {
    Put4(phed, c.headTime, I4(&pzan, c.time1 + 3 * kBand));
    Put8(phed, c.headKin, I8(&pzan, c.time1 + 3 * kBand + 4) * 10000);
  }
  const size_t kins[] = {offsetof(StPHEDINFO, UsualOverworkKin),        offsetof(StPHEDINFO, NightOverworkKin),
                         offsetof(StPHEDINFO, HolidayOverworkKin),      offsetof(StPHEDINFO, HolidayNightOverworkKin),
                         offsetof(StPHEDINFO, LegalHolidayOverworkKin), offsetof(StPHEDINFO, LegalHolidayNightOverworkKin),
                         offsetof(StPHEDINFO, LegalOverworkKin)};
  int64_t total = 0;
  for (size_t at : kins) total += I8(phed, at);
  Put8(phed, offsetof(StPHEDINFO, OverworkTotal), total);
}

long ClKyuyo::CalcPay(StSHEDINFO* shed, StSSKJINFO*, long, StSSKJINFO*, long, StSSKJINFO*, long, StSZANINFO* szan,
                      long szanCount, StPHEDINFO* phed, StPSKJINFO*, long, StPSKJINFO*, long, StPKININFO*, long,
                      StPZANINFO* pzan, CY, long, long) {
  if (!shed) return -10007;
  m_lastKind = 1;
  return Overtime(*shed, szan, szanCount, phed, pzan, true);
}

long ClKyuyo::CalcPayAbsence(StSHEDINFO* shed, StSSKJINFO*, long, StSSKJINFO*, long, StSSKJINFO*, long,
                             StSZANINFO* szan, long szanCount, StPHEDINFO* phed, StPSKJINFO*, long, StPSKJINFO*, long,
                             StPKININFO*, long, StPZANINFO* pzan, CY, long, long) {
  if (!shed) return -10007;
  m_lastKind = 2;
  return Overtime(*shed, szan, szanCount, phed, pzan, true);
}

long ClKyuyo::CalcPayNoAbsence(StSHEDINFO* shed, StSSKJINFO*, long, StSSKJINFO*, long, StSSKJINFO*, long,
                               StSZANINFO* szan, long szanCount, StPHEDINFO* phed, StPSKJINFO*, long, StPSKJINFO*,
                               long, StPKININFO*, long, StPZANINFO* pzan, CY, long, long) {
  if (!shed) return -10007;
  m_lastKind = 3;
  return Overtime(*shed, szan, szanCount, phed, pzan, false);
}
