// The bonus rules both entry forms share (see BonusRules.h).
#include "BonusRules.h"

#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "LedgerDb.h"
#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "db/zamdb.h"
#include "win/oledate.h"

namespace bonusrule {

namespace {

// Bonus n's (1-5) yearly column of the master, pre-tax amount or fixed tax
// reduction. The record is packed: the value is copied out and in, never
// referenced. A round outside 1-5 reads 0 and writes nothing.
enum class RuleShedColumn { PreTax, Reduction };

size_t RuleShedAt(RuleShedColumn column, long n) {
  static const size_t kPreTax[] = {offsetof(StSHEDINFO, BonusDeductionPreTaxKin1),
                                   offsetof(StSHEDINFO, BonusDeductionPreTaxKin2),
                                   offsetof(StSHEDINFO, BonusDeductionPreTaxKin3),
                                   offsetof(StSHEDINFO, BonusDeductionPreTaxKin4),
                                   offsetof(StSHEDINFO, BonusDeductionPreTaxKin5)};
  static const size_t kReduction[] = {offsetof(StSHEDINFO, BonusTaxReductionKin1),
                                      offsetof(StSHEDINFO, BonusTaxReductionKin2),
                                      offsetof(StSHEDINFO, BonusTaxReductionKin3),
                                      offsetof(StSHEDINFO, BonusTaxReductionKin4),
                                      offsetof(StSHEDINFO, BonusTaxReductionKin5)};
  return (column == RuleShedColumn::PreTax ? kPreTax : kReduction)[n - 1];
}

// The calculation takes round 1's columns for a round outside 1-5.
long RuleRound(long n) { return n >= 1 && n <= 5 ? n : 1; }

int64_t RuleShedKin(const StSHEDINFO& s, RuleShedColumn column, long n) {
  int64_t v = 0;
  if (n >= 1 && n <= 5) std::memcpy(&v, reinterpret_cast<const char*>(&s) + RuleShedAt(column, n), sizeof v);
  return v;
}

// Bonus n's order number of its reduction record, 0 outside 1-5.
int64_t RuleShedOrder(const StSHEDINFO& s, long n) {
  const int64_t orders[] = {s.BonusOrderRecord1, s.BonusOrderRecord2, s.BonusOrderRecord3, s.BonusOrderRecord4,
                            s.BonusOrderRecord5};
  return n >= 1 && n <= 5 ? orders[n - 1] : 0;
}

void RuleSetShedKin(StSHEDINFO& s, RuleShedColumn column, long n, int64_t v) {
  if (n >= 1 && n <= 5) std::memcpy(reinterpret_cast<char*>(&s) + RuleShedAt(column, n), &v, sizeof v);
}

void RuleCopy(char* dst, size_t size, const char* src) { std::snprintf(dst, size, "%s", src ? src : ""); }

}  // namespace

void SetBhedFromShed(StBHEDINFO& h, const StSHEDINFO& s) {
  h.ShugyoType = s.ShugyoType;
  h.ShainType = s.ShainType;
  h.BonusKin = s.BasebonusKin;
  h.ShahoShokiboCompany = int64_t{s.RosaiType} * 10000;
  h.KenpoType = s.KenpoType == 1 || s.KaigoType == 1 || s.KaigoType == 3 ? 1 : 0;
  if (s.KoseiType == 1 || s.KikinType == 1) h.KoseiType = 1;
  h.KoyoType = s.KoyoType;
}

long ApplyShedToBhed(StBHEDINFO& h, const StSHEDINFO& s) {
  if (h.Lock == 1) return 0;
  long changed = 0;
  auto take = [&changed](int32_t now, int32_t want) {
    if (now != want) changed = 1;
    return want;
  };
  h.BumonID = take(h.BumonID, s.BumonID);
  h.ShugyoType = take(h.ShugyoType, s.ShugyoType);
  h.ShainType = take(h.ShainType, s.ShainType);
  if (h.ShahoShokiboCompany / 10000 != s.RosaiType) h.ShahoShokiboCompany = int64_t{s.RosaiType} * 10000, changed = 1;
  h.KenpoType = take(h.KenpoType, s.KenpoType == 1 || s.KaigoType == 1 || s.KaigoType == 3 ? 1 : 0);
  h.KoseiType = take(h.KoseiType, s.KoseiType == 1 || s.KikinType == 1 ? 1 : 0);
  h.KoyoType = take(h.KoyoType, s.KoyoType);
  return changed;
}

StSHEDINFO CalcMaster(const StSHEDINFO& s, long mode) {
  StSHEDINFO m = s;
  if (mode != 0) m.KenpoTenyuryoku = m.KaigoTenyuryoku = m.KoseiTenyuryoku = m.KikinTenyuryoku = 1;
  return m;
}

void AdjustInputMode(StBHEDINFO& h, const StSHEDINFO& s) {
  int32_t mode = h.TenyuryokuMode;
  if (mode == 0) return;
  if (s.IncomeTaxTenyuryoku == 1) mode = mode == 1 ? 3 : mode == 2 ? 4 : mode;
  if (s.KoyoTenyuryoku == 1) mode = mode == 1 ? 2 : mode == 3 ? 4 : mode;
  h.TenyuryokuMode = mode;
}

void MakeBankRows(StBBNKINFO* rows, const StSHEDINFO& m, const StCOMPINFO& comp, long yearCount, long shainID) {
  struct Dest {
    int32_t order, moto, bank, branch, kind, no;
    const char *name, *kana;
  };
  const Dest dests[] = {
      {m.BonusFurikomiJyuni1, m.BonusFurikomiMotoBankNo1, m.BonusFurikomiSakiBankCode1, m.BonusFurikomiSakiShitenCode1,
       m.BonusFurikomiSakiKind1, m.BonusFurikomiSakiKozaNo1, m.BonusFurikomiSakiMeiginin1, m.BonusFurikomiSakiMeigiKana1},
      {m.BonusFurikomiJyuni2, m.BonusFurikomiMotoBankNo2, m.BonusFurikomiSakiBankCode2, m.BonusFurikomiSakiShitenCode2,
       m.BonusFurikomiSakiKind2, m.BonusFurikomiSakiKozaNo2, m.BonusFurikomiSakiMeiginin2, m.BonusFurikomiSakiMeigiKana2},
      {m.BonusFurikomiJyuni3, m.BonusFurikomiMotoBankNo3, m.BonusFurikomiSakiBankCode3, m.BonusFurikomiSakiShitenCode3,
       m.BonusFurikomiSakiKind3, m.BonusFurikomiSakiKozaNo3, m.BonusFurikomiSakiMeiginin3, m.BonusFurikomiSakiMeigiKana3}};
  // The company's paying accounts share one layout.
  constexpr size_t kBlock = offsetof(StCOMPINFO, FurikomimotoBankCode2) - offsetof(StCOMPINFO, FurikomimotoBankCode1);
  static_assert(kBlock == 93, "paying accounts are 93 bytes apart");
  int seq = 0;
  for (const Dest& d : dests) {
    if (d.order == 0) continue;
    StBBNKINFO& row = rows[seq];
    row = StBBNKINFO{};
    row.ShoriYearCount = static_cast<int32_t>(yearCount), row.ShainId = static_cast<int32_t>(shainID);
    row.FurikomiNo = ++seq;
    int n = d.moto >= 1 && d.moto <= 5 ? d.moto : 1;
    const char* base = reinterpret_cast<const char*>(&comp.FurikomimotoBankCode1) + kBlock * (n - 1);
    const auto* ints = reinterpret_cast<const int32_t*>(base);  // bank, branch, kind, transfer kind, number
    std::memcpy(&row.SourceCode1, &ints[0], 4);
    std::memcpy(&row.SourceCode2, &ints[1], 4);
    std::memcpy(&row.SourceCode3, &ints[2], 4);
    std::memcpy(&row.SourceCode4, &ints[4], 4);
    RuleCopy(row.SourceText, sizeof row.SourceText, base + 20);
    RuleCopy(row.SourceName, sizeof row.SourceName, base + 31);
    RuleCopy(row.SourceNameKana, sizeof row.SourceNameKana, base + 62);
    row.DestBankCode = d.bank, row.DestBranchCode = d.branch, row.DestAccountKind = d.kind, row.DestAccountNo = d.no;
    RuleCopy(row.DestName, sizeof row.DestName, d.name);
    RuleCopy(row.DestNameKana, sizeof row.DestNameKana, d.kana);
  }
}

int64_t StandingKin(const StSSKJINFO* rows, long count, const char* code) {
  if (!rows || !code) return 0;
  for (long i = 0; i < count; ++i)
    if (std::strncmp(rows[i].ItemId, code, sizeof rows[i].ItemId) == 0) return rows[i].Amount;
  return 0;
}

long PrevMonth(DATE payDate) {
  long ym = wp::DateToYmd(payDate) / 100;
  return ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
}

bool IsKodomoShienTerm(DATE payDate) { return wp::DateToYmd(payDate) / 100 > 202603; }

int64_t DispKenpoKin(const StBHEDINFO& h) { return h.KenpoKinShain; }

void KenpoFromCell(StBHEDINFO& h, int64_t cell) {
  h.KenpoKinShain = cell;
  // The levy is part of the premium: never above it, never below 0.
  const int64_t room = cell > 0 ? cell : 0;
  if (h.KodomoShienKinShain > room) h.KodomoShienKinShain = room;
}

bool LevyFits(const StBHEDINFO& h, int64_t levy) { return levy >= 0 && h.KenpoKinShain - levy >= 0; }

long CalcFixedTaxReduction(StSHEDINFO& s, StBHEDINFO& h, long yearCount, long shainID, long mode, CY* preTax,
                           CY* reduction, long useJisitu) {
  preTax->int64 = reduction->int64 = 0;
  const bool byHand = mode == 1 || mode == 2;
  const long n = yearCount % 100;
  ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
  mgr->SetCalcInfo(1);
  const int64_t orderN = RuleShedOrder(s, n);
  // Out of the reduction: the record of this bonus is forgotten by the save.
  if (long r = mgr->CheckWithinPeriod(shainID, 0); r != 0) return r;
  constexpr auto kPreTax = RuleShedColumn::PreTax, kReduction = RuleShedColumn::Reduction;
  if (byHand) preTax->int64 = RuleShedKin(s, kReduction, RuleRound(n)) + h.IncomeTaxKeisan;
  else if (orderN == 0 || useJisitu) preTax->int64 = h.IncomeTaxJisitu;
  else preTax->int64 = RuleShedKin(s, kPreTax, RuleRound(n));
  RuleSetShedKin(s, kPreTax, RuleRound(n), preTax->int64);
  long r = 0;
  if (!byHand) {
    // Worked out only: the save records it in its own transaction.
    mgr->SetCalcInfo(1);
    r = mgr->GetMonthlyFixedTaxReduction(shainID, *preTax, reduction, 0);
    if (r == 0) RuleSetShedKin(s, kReduction, RuleRound(n), reduction->int64);
  }
  if (r == 0 && !byHand) {
    int64_t tax = preTax->int64 - reduction->int64;
    h.IncomeTaxKeisan = h.IncomeTaxJisitu = tax < 0 ? 0 : tax;
  }
  return r;
}

long UpdateShedTaxReduction(const StSHEDINFO& s, long yearCount, DATE payDate, long shainID, long mode,
                            const int64_t* pendingPreTax) {
  const long n = yearCount % 100;
  ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
  mgr->SetCalcInfo(1);
  if (long within = mgr->CheckWithinPeriod(shainID, 0); within != 0) {
    if (within < 0) return within;
    const long ymd = wp::DateToYmd(payDate);
    if (ymd >= 20240101 && ymd <= 20241231 && n >= 1 && n <= 5 && RuleShedOrder(s, n) != 0)
      if (long r = mgr->ClearMonthlyFixedTaxReduction(shainID, n, 1); r < 0) return r;
    return 0;
  }
  if (mode != 1 && mode != 2) {
    // The reduction the calculation worked out, recorded with the bonus.
    if (!pendingPreTax) return 0;
    CY preTax{}, reduction{};
    preTax.int64 = *pendingPreTax;
    mgr->SetCalcInfo(1);
    long r = mgr->GetMonthlyFixedTaxReduction(shainID, preTax, &reduction, 1);
    return r < 0 ? r : 0;
  }
  long order = 0;
  mgr->GetMaxOrderWithoutLastTime(shainID, &order);
  char sql[512];
  std::snprintf(sql, sizeof sql,
                "update SHEDT set SHEDT_UpdateYMD = GetDate(), SHEDT_BonusDeductionPreTaxKin%d = %" PRId64 ", "
                "SHEDT_BonusTaxReductionKin%d = %" PRId64 ", SHEDT_BonusOrderRecord%d = %d where SHEDT_ShainId = %d and "
                "SHEDT_TaxReductionCount > 0 ",
                static_cast<int>(n), ledgerdb::Yen(RuleShedKin(s, RuleShedColumn::PreTax, RuleRound(n))), static_cast<int>(n),
                ledgerdb::Yen(RuleShedKin(s, RuleShedColumn::Reduction, RuleRound(n))), static_cast<int>(n),
                static_cast<int>(order + 1), static_cast<int>(shainID));
  return ledgerdb::Write(sql);
}

long PreviousRound(long yearCount, long* prev) {
  *prev = 0;
  const long year = yearCount / 100, n = yearCount % 100;
  if (n > 1) {
    *prev = year * 100 + n - 1;
    return 0;
  }
  long latest = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &first); r < 0) return r;
  for (long y = year - 1; y >= latest / 100 && !*prev; --y) {
    StBCLDINFO cal{};
    long found = 0;
    if (long r = ClGyomuMgr::Instance()->GetBcldInfo(&cal, y, &found); r < 0) return r;
    if (found <= 0) continue;
    const DATE dates[] = {cal.BonusDate1, cal.BonusDate2, cal.BonusDate3, cal.BonusDate4, cal.BonusDate5};
    for (int k = 5; k >= 1 && !*prev; --k)
      if (dates[k - 1] != 0) *prev = y * 100 + k;
  }
  return 0;
}

void GetHknData(const StBHEDINFO& h, const StSHEDINFO& s, const StCOMPINFO& comp, DATE payDate, StR020HKNDATA* out) {
  *out = StR020HKNDATA{};
  out->KenpoShain.int64 = h.KenpoKinShain, out->KenpoCompany.int64 = h.KenpoKinCompany;
  out->KaigoShain.int64 = h.KaigoKinShain, out->KaigoCompany.int64 = h.KaigoKinCompany;
  out->KoseiShain.int64 = h.KoseiKinShain, out->KoseiCompany.int64 = h.KoseiKinCompany;
  out->KikinShain.int64 = h.KikinKinShain, out->KikinCompany.int64 = h.KikinKinCompany;
  out->KoyoShain.int64 = h.KoyoKinShain, out->KoyoCompany.int64 = h.KoyoKinCompany;
  out->BaseShain.int64 = h.HealthBaseKinShain, out->BaseCompany.int64 = h.HealthBaseKinCompany;
  out->SpecShain.int64 = h.HealthSpecKinShain, out->SpecCompany.int64 = h.HealthSpecKinCompany;
  out->AdjustShain.int64 = h.HealthAdjustKinShain, out->AdjustCompany.int64 = h.HealthAdjustKinCompany;
  out->KenpoType = s.KenpoType, out->KaigoType = s.KaigoType, out->KoseiType = s.KoseiType;
  out->KikinType = s.KikinType;
  out->SpecType = comp.SpecType;
  out->AdjustRateShain = comp.BonusAdjustRateShain;
  out->AdjustRateCompany = comp.BonusAdjustRateCompany;
  out->KodomoShain.int64 = h.KodomoShienKinShain, out->KodomoCompany.int64 = h.KodomoShienKinCompany;
  out->PayYM = static_cast<int32_t>(wp::DateToYmd(payDate) / 100);
}

void SetHknData(StBHEDINFO& h, const StR020HKNDATA& in) {
  h.KenpoKinShain = in.KenpoShain.int64, h.KenpoKinCompany = in.KenpoCompany.int64;
  h.KaigoKinShain = in.KaigoShain.int64, h.KaigoKinCompany = in.KaigoCompany.int64;
  h.KoseiKinShain = in.KoseiShain.int64, h.KoseiKinCompany = in.KoseiCompany.int64;
  h.KikinKinShain = in.KikinShain.int64, h.KikinKinCompany = in.KikinCompany.int64;
  h.KoyoKinShain = in.KoyoShain.int64, h.KoyoKinCompany = in.KoyoCompany.int64;
  h.HealthBaseKinShain = in.BaseShain.int64, h.HealthBaseKinCompany = in.BaseCompany.int64;
  h.HealthSpecKinShain = in.SpecShain.int64, h.HealthSpecKinCompany = in.SpecCompany.int64;
  h.HealthAdjustKinShain = in.AdjustShain.int64, h.HealthAdjustKinCompany = in.AdjustCompany.int64;
  h.KodomoShienKinShain = in.KodomoShain.int64, h.KodomoShienKinCompany = in.KodomoCompany.int64;
}

void RoundOfCalendar(const StBCLDINFO& cal, long yearCount, char* name, DATE* payDate, long* state) {
  const struct {
    const char* name;
    double date;
    int32_t status;
  } slots[] = {{cal.BonusName1, cal.BonusDate1, cal.BonusSetting1}, {cal.BonusName2, cal.BonusDate2, cal.BonusSetting2},
               {cal.BonusName3, cal.BonusDate3, cal.BonusSetting3}, {cal.BonusName4, cal.BonusDate4, cal.BonusSetting4},
               {cal.BonusName5, cal.BonusDate5, cal.BonusSetting5}};
  long k = yearCount % 100;
  if (k < 1 || k > 5) return;
  *payDate = slots[k - 1].date;
  *state = slots[k - 1].status;
  std::snprintf(name, 41, "%s", slots[k - 1].name);
}

const char* DateText(DATE d, char* buf) {
  std::snprintf(buf, 32, "%s", static_cast<const char*>(ledgerdb::DateTimeText(d)));
  return buf;
}

long ReductionApplies(long shainID, long anyPayment) {
  if (shainID <= 0) return 1;
  ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
  mgr->SetCalcInfo(1);
  return mgr->CheckWithinPeriod(shainID, anyPayment);
}

int64_t BonusTaxReductionKin(const StSHEDINFO& s, long n) { return RuleShedKin(s, RuleShedColumn::Reduction, n); }

void SetBonusTaxReductionKin(StSHEDINFO& s, long n, int64_t amount) {
  RuleSetShedKin(s, RuleShedColumn::Reduction, n, amount);
}

void SetBonusPreTaxKin(StSHEDINFO& s, long n, int64_t amount) { RuleSetShedKin(s, RuleShedColumn::PreTax, n, amount); }

int64_t ShownPreTaxKin(const StSHEDINFO& s, const StBHEDINFO& h, long lock, long nencho, long n) {
  if (s.TaxReductionCount == 0 && lock == 1 && (nencho == 0 || h.IncomeTaxJisitu == h.IncomeTaxKeisan))
    return h.IncomeTaxJisitu;
  return RuleShedKin(s, RuleShedColumn::PreTax, n);
}

long TakeBonusTaxReductionKin(StSHEDINFO& s, long n, long shainID, CY amount) {
  ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
  mgr->SetCalcInfo(1);
  CY remain{};
  if (long r = mgr->GetRemainAmountOfReduction(shainID, &remain); r < 0) return r;
  if (amount.int64 >= 0 && amount.int64 <= remain.int64) SetBonusTaxReductionKin(s, n, amount.int64);
  return 0;
}

long ClearFixedTaxReductionAfter(long yearCount, long shainID) {
  const long year = yearCount / 100, n = yearCount % 100;
  long from = 0;
  if (year == 2023) from = 1;
  else if (year <= 2024) from = n + 1;
  else return 0;
  ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
  m->SetCalcInfo(1);
  for (long k = from; k <= 5; ++k)
    if (long r = m->ClearMonthlyFixedTaxReduction(shainID, k, 1); r < 0) return r;
  return 0;
}

long CountNt11(long nenchoYear, long* count) {
  if (!count) return -10007;
  *count = 0;
  char sql[96];
  std::snprintf(sql, sizeof sql, "SELECT COUNT(*) FROM NT11T WHERE NT11T_NenchoYY = %ld", nenchoYear);
  ClDataAcr acr;
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  long rows = 0;
  if (long r = acr.CreateRecordset(1, sql, bind, 1, 8, &rows); r < 0) return r;
  int32_t n = 0;
  if (rows > 0)
    if (long r = acr.GetRecordData(sizeof n, reinterpret_cast<char*>(&n), 1); r < 0) return r;
  *count = n;
  return 0;
}

namespace {

int32_t RuleFamilyInt(const char* row, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, row + at, sizeof v);
  return v;
}

// A family row that makes the spouse count as disabled.
bool RuleDisabledSpouse(const char* row) {
  const int32_t kind = RuleFamilyInt(row, 259);
  return RuleFamilyInt(row, 104) == 1 && RuleFamilyInt(row, 24) == 0 && RuleFamilyInt(row, 92) == 0 &&
         RuleFamilyInt(row, 100) == 2 && (kind == 1 || kind == 3 || kind == 4);
}

}  // namespace

long UpdateHaiguushaShogaisha(const long* ids, long count) {
  for (long k = 0; k < count; ++k) {
    StSHEDINFO shed{};
    shed.ShainID = static_cast<int32_t>(ids[k]);
    if (long r = ClTblAcr::Instance()->SearchShedInfo(&shed); r < 0) return r;
    if (shed.FuyoTenyuryoku != 0 || shed.HaiguushaYN != 1 || shed.HaiguushaType != 0) continue;
    void* block = nullptr;
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetFamilyInfo(block, rows, shed.ShainID); r < 0) return r;
    long result = 0;
    if (block) {
      const char* family = static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(block)));
      for (long i = 0; family && i < rows; ++i) {
        if (!RuleDisabledSpouse(family + i * 267)) continue;
        if (shed.HaiguushaShogaisha == 0) {
          shed.HaiguushaShogaisha = 1;
          if (long r = ClTblAcr::Instance()->UpdateShedInfo(&shed, 1); r < 0) result = r;
        }
        break;
      }
      GlobalUnlock(static_cast<HGLOBAL>(block));
      GlobalFree(static_cast<HGLOBAL>(block));
    }
    if (result < 0) return result;
  }
  return 0;
}

}  // namespace bonusrule
