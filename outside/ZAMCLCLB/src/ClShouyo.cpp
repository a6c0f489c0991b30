// The bonus calculator: one employee's bonus worked out on a copy of the
// header by the statutory rules (CalcRules.h) and the company's own rates,
// written back only when every step succeeded.
#include "ClShouyo.h"

#include <cstdio>

#include "CalcRules.h"
#include "ClKyuyo.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "win/types.h"

namespace {

using calc::Yen;
constexpr long kShouyoBadArg = -10007;
constexpr long kShouyoProgram = -10070;
constexpr int64_t kShouyoUnit = 10000;  // currency: yen x 10,000

long ShouyoFail(long code, const char* detail) {
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return code;
}

long CalcFail(int rc) {
  switch (rc) {
    case calc::kCalcNoVersion: return ShouyoFail(kShouyoProgram, "支給日に有効な税額表・料率表がありません。");
    case calc::kCalcOutOfRange: return ShouyoFail(kShouyoBadArg, "金額が計算できる範囲を超えています。");
    default: return ShouyoFail(kShouyoBadArg, "計算の条件が正しくありません。");
  }
}

int32_t ShouyoYmdOf(double oleDate) {
  if (oleDate == 0) return 0;
  return static_cast<int32_t>(wp::YmdOf(COleDateTime(oleDate)));
}

calc::Rounding RoundingOf(int32_t code) {
  switch (code) {
    case 1: return calc::Rounding::Up;
    case 2: return calc::Rounding::HalfUp;
    case 3: return calc::Rounding::Down;
    default: return calc::Rounding::HalfDown;  // 0 (not set) and 4: the law's rule
  }
}

// A currency amount as whole yen, or false beyond the currency range.
bool ToYen(int64_t cy, Yen* yen) {
  if (cy > calc::kMaxAmount * kShouyoUnit || cy < -calc::kMaxAmount * kShouyoUnit) return false;
  *yen = cy / kShouyoUnit;
  return true;
}

// The company's rate when it holds one, else the statutory one.
calc::PremiumRate Pick(int32_t employee, int32_t company, const calc::PremiumRate& statutory) {
  return employee || company ? calc::PremiumRate{employee, company} : statutory;
}

}  // namespace

struct ClShouyo::State {
  int32_t payDate = 0;
  bool ready = false;
  StCOMPINFO company{};
  ClShouyoHistoryReader reader = nullptr;
  long failInit2 = 0;
};

ClShouyo::ClShouyo() : m_state(new State) {}
ClShouyo::~ClShouyo() { delete m_state; }

void ClShouyo::SetHistoryReader(ClShouyoHistoryReader reader) { m_state->reader = reader; }
void ClShouyo::FailNextInit2(long code) { m_state->failInit2 = code; }

long ClShouyo::BonusInit1(long payDate) {
  if (!calc::ValidDate(static_cast<int32_t>(payDate)))
    return ShouyoFail(kShouyoBadArg, "賞与の支給日が正しくありません。");
  m_state->payDate = static_cast<int32_t>(payDate);
  m_state->ready = false;
  return 0;
}

long ClShouyo::BonusInit2(const StCOMPINFO* company, const StITEMJOININFO* sysPay, long sysPayCount,
                          const StITEMJOININFO* freePay, long freePayCount, const StITEMJOININFO* sysDed,
                          long sysDedCount, const StITEMJOININFO* freeDed, long freeDedCount,
                          const StITEMJOININFO* sysAtt, long sysAttCount, const StITEMJOININFO* freeAtt,
                          long freeAttCount) {
  m_state->ready = false;
  if (long code = m_state->failInit2) {
    m_state->failInit2 = 0;
    return ShouyoFail(code, "賞与計算の準備ができませんでした。");
  }
  const std::pair<const StITEMJOININFO*, long> lists[] = {{sysPay, sysPayCount}, {freePay, freePayCount},
                                                          {sysDed, sysDedCount}, {freeDed, freeDedCount},
                                                          {sysAtt, sysAttCount}, {freeAtt, freeAttCount}};
  for (const auto& [list, count] : lists)
    if (count < 0 || (count > 0 && !list)) return ShouyoFail(kShouyoBadArg, "賞与計算の項目一覧が正しくありません。");
  if (!company) return ShouyoFail(kShouyoBadArg, "会社情報が渡されていません。");
  if (!m_state->payDate) return ShouyoFail(kShouyoBadArg, "賞与の支給日が設定されていません。");
  m_state->company = *company;
  m_state->ready = true;
  return 0;
}

long ClShouyo::BonusTerm() {
  m_state->ready = false;
  m_state->payDate = 0;
  return 0;
}

long ClShouyo::CalcBonus(const StSHEDINFO* master, const StSSKJINFO*, long count1, const StSSKJINFO*, long count2,
                         const StSSKJINFO*, long count3, StBHEDINFO* header, StBSKJINFO* pay, long payCount,
                         StBSKJINFO* ded, long dedCount, StBKININFO*, long attCount, CY prevHasu) {
  const State& s = *m_state;
  if (!s.ready) return ShouyoFail(kShouyoBadArg, "賞与計算の準備ができていません。");
  if (!master || !header || payCount < 0 || dedCount < 0 || attCount < 0 || count1 < 0 || count2 < 0 ||
      count3 < 0 || (payCount && !pay) || (dedCount && !ded))
    return ShouyoFail(kShouyoBadArg, "賞与計算に不正なパラメーターが渡されました。");
  const StSHEDINFO& m = *master;
  const StCOMPINFO& c = s.company;
  const int32_t date = s.payDate;
  StBHEDINFO h = *header;
  const auto range = [] { return ShouyoFail(kShouyoBadArg, "金額が計算できる範囲を超えています。"); };

  // Payment totals by the rows' attributes; the bonus amount itself is
  // taxable and subject to every insurance.
  Yen bonus = 0, items = 0, taxable = 0, labour = 0, special = 0, inKind = 0, itemDed = 0, mutualAid = 0, prev = 0;
  if (!ToYen(h.BonusKin, &bonus) || bonus < 0) return range();
  taxable = labour = special = bonus;
  for (long i = 0; i < payCount; ++i) {
    Yen a = 0;
    if (!ToYen(pay[i].Amount, &a)) return range();
    items += a;
    if (pay[i].TaxationYN == 1) taxable += a;
    if (pay[i].LabourInsuranceYN == 1) labour += a;
    if (pay[i].SpecialInsuranceYN == 1) special += a;
    if (pay[i].InKindYN == 1) inKind += a;
  }
  for (long i = 0; i < dedCount; ++i) {
    Yen a = 0;
    if (!ToYen(ded[i].Amount, &a)) return range();
    itemDed += a;
    // Small-enterprise mutual-aid premiums (小規模企業共済等掛金).
    if (ded[i].MutualAidYN == 1) mutualAid += a;
  }
  const Yen total = bonus + items;
  for (Yen v : {total, taxable, labour, special, inKind, itemDed, mutualAid})
    if (v < 0 || v > calc::kMaxAmount) return range();
  Yen prevPaid = 0;
  if (!ToYen(prevHasu.int64, &prev) || !ToYen(h.PrevPaidTaxTaishou, &prevPaid) || prevPaid < 0) return range();

  // Premiums: the company's rates where it holds them, else the statutory ones.
  calc::BonusPremiumInput in;
  if (long r = BonusRatesOf(c, m.Sex, date, &in)) return r;
  in.birthDate = ShouyoYmdOf(m.BirthYMD);
  in.amount = special;
  in.labourAmount = labour;
  in.health = m.KenpoType == 1;
  in.care = m.KaigoType != 2;
  in.pension = m.KoseiType == 1;
  in.fund = m.KikinType == 1;
  in.employment = m.KoyoType != 0;
  in.healthRounding = RoundingOf(c.KenpoHasuu);
  in.careRounding = RoundingOf(c.KaigoHasuu);
  in.pensionRounding = RoundingOf(c.NenkinHasuu);
  in.fundRounding = RoundingOf(c.KikinHasuu);
  in.employmentRounding = RoundingOf(c.KoyouHasuu);
  in.childRounding = RoundingOf(c.KodomoShienHasuu);
  ClShouyoHistory hist;
  if (in.health || in.pension) {
    if (!s.reader) return ShouyoFail(kShouyoProgram, "前回までの賞与を読む手段がありません。");
    long r = s.reader(h.ShainID, h.ShoriYearCount, date, &hist);
    if (r < 0) return r;
  }
  in.earlierHealthStandard = hist.healthInYear;
  in.earlierPensionStandard = hist.pensionInMonth;
  calc::BonusPremiums p;
  if (int rc = calc::BonusPremiumsOf(in, &p)) return CalcFail(rc);

  auto cy = [](Yen v) { return v * kShouyoUnit; };
  h.ItemShikyuKinTotal = cy(items);
  h.RoudouhokenTaishouTotal = cy(labour);
  h.TokubetuHokenTaishou = cy(special);
  h.GenbutsuTotal = cy(inKind);
  h.ShikyuKinTaxationTotal = cy(taxable);
  h.ShikyuKinTaxFreeTotal = cy(total - taxable);
  h.ShikyuKinTotal = cy(total);
  h.KenpoStandardBonusKin = cy(p.healthStandard);
  h.KoseiStandardBonusKin = cy(p.pensionStandard);
  // Typed premiums stay as typed; the health premium holds the child-support
  // contribution.
  if (m.KenpoTenyuryoku != 1) {
    h.KenpoKinShain = cy(p.health + p.child);
    h.KenpoKinCompany = cy(p.healthCo + p.childCo);
    h.KodomoShienKinShain = cy(p.child);
    h.KodomoShienKinCompany = cy(p.childCo);
    Yen spec[6] = {};
    if (c.SpecType != 0 && in.health) {
      const int32_t rates[6] = {c.BonusSpecRateShain, c.BonusSpecRateCompany, c.BonusBaseRateShain,
                                c.BonusBaseRateCompany, c.BonusAdjustRateShain, c.BonusAdjustRateCompany};
      for (int k = 0; k < 6; ++k)
        spec[k] = calc::Share(p.healthStandard, rates[k], 1000000, k % 2 ? calc::Rounding::Down : in.healthRounding);
    }
    h.HealthSpecKinShain = cy(spec[0]);
    h.HealthSpecKinCompany = cy(spec[1]);
    h.HealthBaseKinShain = cy(spec[2]);
    h.HealthBaseKinCompany = cy(spec[3]);
    h.HealthAdjustKinShain = cy(spec[4]);
    h.HealthAdjustKinCompany = cy(spec[5]);
  }
  if (m.KaigoTenyuryoku != 1) {
    h.KaigoKinShain = cy(p.care);
    h.KaigoKinCompany = cy(p.careCo);
  }
  if (m.KoseiTenyuryoku != 1) {
    h.KoseiKinShain = cy(p.pension);
    h.KoseiKinCompany = cy(p.pensionCo);
  }
  if (m.KikinTenyuryoku != 1) {
    h.KikinKinShain = cy(p.fund);
    h.KikinKinCompany = cy(p.fundCo);
  }
  // The modes as the screens label them: 1 both typed, 2 the tax typed,
  // 3 the employment premium typed, 4 both calculated.
  const bool koyoTyped = h.TenyuryokuMode == 1 || h.TenyuryokuMode == 3 || m.KoyoTenyuryoku == 1;
  const bool taxTyped = h.TenyuryokuMode == 1 || h.TenyuryokuMode == 2;
  if (!koyoTyped) {
    h.KoyoKinShain = cy(p.employment);
    h.KoyoKinCompany = cy(p.employmentCo);
  }
  Yen social = 0, socialCo = 0;
  for (int64_t v : {h.KenpoKinShain, h.KaigoKinShain, h.KoseiKinShain, h.KikinKinShain, h.KoyoKinShain}) {
    Yen y = 0;
    if (!ToYen(v, &y)) return range();
    social += y;
  }
  for (int64_t v : {h.KenpoKinCompany, h.KaigoKinCompany, h.KoseiKinCompany, h.KikinKinCompany, h.KoyoKinCompany}) {
    Yen y = 0;
    if (!ToYen(v, &y)) return range();
    socialCo += y;
  }
  h.ShakaihokenTotalShain = cy(social);
  h.ShakaihokenTotalCompany = cy(socialCo);

  // Income tax on the taxable amount after social insurance and the
  // small-enterprise mutual-aid premiums, which the withholding rules
  // deduct alike.
  h.ShahoShokiboShain = cy(mutualAid);
  const Yen taxBase = taxable > social + mutualAid ? taxable - social - mutualAid : 0;
  // The dependants the dependants dialogs show: one count for both.
  const long fuyo = ClKyuyo::FuyosuOf(m, date);
  if (fuyo < 0) return fuyo;
  h.FuyoCount = static_cast<int32_t>(fuyo > 99 ? 99 : fuyo);
  calc::BonusTax t;
  const auto col = m.ZeihyoType == 2 ? calc::TaxColumn::Otsu : calc::TaxColumn::Kou;
  // The master keeps no count of the dependants declared for a secondary
  // pay, so the 乙 column is worked without any.
  const int declared = col == calc::TaxColumn::Otsu ? 0 : h.FuyoCount;
  // The bonus records keep no calculation period (the round holds a name,
  // a pay date and a state), so the monthly-table method divides by 6.
  if (int rc = calc::BonusTaxOf(date, taxBase, prevPaid, declared, col, 6, &t)) return CalcFail(rc);
  h.TaxTaishou = cy(taxBase);
  h.IncomeTaxKeisan = cy(t.tax);
  h.TaxRate = t.ratePpm;
  if (!taxTyped) h.IncomeTaxJisitu = cy(t.tax);
  Yen tax = 0;
  if (!ToYen(h.IncomeTaxJisitu, &tax)) return range();

  // Deductions, fractions, net, cash and transfers.
  h.ItemKojoTotalKin = cy(itemDed);
  const Yen deductions = social + tax + itemDed;
  const Yen afterDed = total - deductions;
  Yen net = afterDed - inKind + prev;
  Yen current = 0, unit = 0;
  if (!ToYen(c.HasuKin, &unit)) return range();
  if (c.HasuAdjustType != 0 && m.PayHasuAdjustType != 0 && unit > 1 && net > 0) current = net % unit;
  net -= current;
  h.KojoTotalKin = cy(deductions);
  h.PrevHasuKin = prevHasu.int64;
  h.CurrentHasuKin = cy(current);
  h.KojogoShikyuKin = cy(afterDed);
  h.JitsuShikyuKin = cy(net);
  Yen left = net > 0 ? net : 0;
  struct Dest {
    int32_t order;
    int64_t fixed;
  } dests[3] = {{m.BonusFurikomiJyuni1, m.BonusFurikomiKin1},
                {m.BonusFurikomiJyuni2, m.BonusFurikomiKin2},
                {m.BonusFurikomiJyuni3, m.BonusFurikomiKin3}};
  int n = 0;
  Yen amounts[3] = {};
  for (const Dest& d : dests) n += d.order != 0;
  Yen cash = 0;
  if (n == 0) {
    cash = left;
  } else {
    Yen fixedCash = 0;
    if (!ToYen(m.BonusGenkinKin, &fixedCash)) return range();
    cash = fixedCash > 0 ? (fixedCash < left ? fixedCash : left) : 0;
    left -= cash;
    int k = 0;
    for (const Dest& d : dests) {
      if (!d.order) continue;
      Yen fixed = 0;
      if (!ToYen(d.fixed, &fixed)) return range();
      // Fixed amounts first; the last account takes the rest.
      Yen a = k == n - 1 ? left : (fixed > 0 ? (fixed < left ? fixed : left) : 0);
      amounts[k++] = a;
      left -= a;
    }
  }
  h.PayGenkinKin = cy(cash);
  h.FurikomiKin1 = cy(amounts[0]);
  h.FurikomiKin2 = cy(amounts[1]);
  h.FurikomiKin3 = cy(amounts[2]);
  h.FurikomiTotalKin = cy(amounts[0] + amounts[1] + amounts[2]);
  *header = h;
  return 0;
}

long ClShouyo::BonusRatesOf(const StCOMPINFO& c, long sex, int32_t payDate, calc::BonusPremiumInput* in) {
  // COMPT_KoyoType: 0 general, 1 agriculture/forestry/fisheries/sake, 2
  // construction, as the premium summary's conditions read it; another
  // value is taken as a general business.
  const int kind = c.KoyoType >= 0 && c.KoyoType <= 2 ? c.KoyoType + 1 : 1;
  char association[16];
  AssociationOf(c, association);
  if (int rc = calc::StatutoryRates(association, static_cast<calc::EmploymentKind>(kind), payDate, in))
    return CalcFail(rc);
  in->payDate = payDate;
  in->healthRate = Pick(c.KenpoBonusFutanRateShain, c.KenpoBonusFutanRateCompany, in->healthRate);
  in->careRate = Pick(c.KaigoBonusFutanRateShain, c.KaigoBonusFutanRateCompany, in->careRate);
  in->childRate = Pick(c.KodomoShienBonusFutanRateShain, c.KodomoShienBonusFutanRateCompany, in->childRate);
  in->pensionRate = Pick(c.KoseiBonusFutanRateShain, c.KoseiBonusFutanRateCompany, in->pensionRate);
  in->fundRate = sex == 2 ? calc::PremiumRate{c.KikinBonusFemaleFutanRateShain, c.KikinBonusFemaleFutanRateCompany}
                          : calc::PremiumRate{c.KikinBonusMaleFutanRateShain, c.KikinBonusMaleFutanRateCompany};
  in->employmentRate = Pick(c.KoyoFutanRateShain, c.KoyoFutanrateCompany, in->employmentRate);
  return 0;
}

// The health association's branch of the company's prefecture, named by
// the JIS code that opens its labour-insurance number (01-47); a company
// without one is taken as Tokyo's.
void ClShouyo::AssociationOf(const StCOMPINFO& c, char (&key)[16]) {
  int code = 0;
  if (c.RodoNoFuken[0] >= '0' && c.RodoNoFuken[0] <= '9' && c.RodoNoFuken[1] >= '0' && c.RodoNoFuken[1] <= '9')
    code = (c.RodoNoFuken[0] - '0') * 10 + (c.RodoNoFuken[1] - '0');
  if (code < 1 || code > 47) code = 13;
  std::snprintf(key, sizeof key, "kyokai-%02d", code);
}
