// The company row of a merged company: the payroll record is the base, the
// personnel record fills the texts the payroll one left empty, and a
// company known only to the personnel product takes the working-time and
// rounding defaults of a new company and the official rates of its month.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "ClConvRecord.h"
#include "ClGetTableInfo.h"
#include "ClTblAcr.h"
#include "wlib/convymd.h"
#include "win/globalmem.h"
#include "win/mbcs.h"

// These row types are taken apart member by member below. A member added, or packing lost, changes
// a size and stops the build here.
static_assert(sizeof(StConvCompBank) == 89 && sizeof(StConvCOMPP) == 1350 && sizeof(StConvCompExt) == 28 &&
              sizeof(StConvCOM4P) == 40 && sizeof(StConvCOM5P) == 72 && sizeof(StConvCOMP1) == 390);

namespace {

constexpr long kConvCompTitleItem = 1014;   // the job titles of the item details
constexpr int32_t kConvCompAccidentKind = 94;  // その他の各種事業, until the clerk sets the company's own

// A text into a field, cut at a whole character: the 41-character title
// goes into a 21-character field, and half a double-byte character would
// leave a broken name.
template <size_t N, size_t M>
void ConvCompText(char (&to)[N], const char (&from)[M]) {
  // Characters are counted in whole steps until the next would not fit in N - 1 bytes. For a
  // 21-byte field, ten double-byte characters fill the 20 bytes; one single-byte letter before
  // them leaves room for nine, so 19 bytes are copied.
  const size_t len = strnlen(from, M);
  size_t n = 0;
  while (n < len) {
    // A lead byte at the very end has no second byte and counts as one, so the copy never runs
    // past the source text.
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(from[n])) && n + 1 < len ? 2 : 1;
    if (n + step > N - 1) break;
    n += step;
  }
  std::memcpy(to, from, n);
  to[n] = '\0';
}
// Path C: the payroll text, or the personnel one where it is empty.
template <size_t N, size_t M, size_t K>
void ConvCompEither(char (&to)[N], const char (&payroll)[M], const char (&personnel)[K], bool both) {
  // The personnel text is used only when both products are present; with payroll alone an empty
  // text stays empty.
  if (both && payroll[0] == '\0')
    ConvCompText(to, personnel);
  else
    ConvCompText(to, payroll);
}

// yyyymmdd of `day` in month ym (99 or a day beyond the month: its last day).
long ConvCompDay(long ym, long day) {
  // For 200502 the last day is 28, so day 30 or 99 gives 20050228 and day 20 gives 20050220.
  const short last = CGetYmd().GetMaxDay(static_cast<short>(ym / 100), static_cast<short>(ym % 100));
  return ym * 100 + ((day == 99 || day > last) ? last : day);
}
// January steps back to December of the year before: 200501 gives 200412, while 200503 gives
// 200502.
long ConvCompPrevMonth(long ym) { return ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1; }

// The last general-contribution record of the year before.
long ConvCompGeneralRate(ClGetTableInfo& tables, long payYm, StCOMPINFO* out) {
  HGLOBAL block = nullptr;
  long count = 0;
  // The first day of the same month one year earlier: 200504 gives 20040401.
  const long date = (payYm / 100 - 1) * 10000 + (payYm % 100) * 100 + 1;
  if (long r = tables.GetRipaInfo(&block, date, &count); r < 0) return r;
  // With no record the rate is left as it was and the result is still success.
  if (count > 0 && block) {
    StRIPA last{};
    if (const char* p = static_cast<const char*>(GlobalLock(block))) {
      // The record is copied out of the locked block, since the block is unlocked and freed before
      // the function ends.
      std::memcpy(&last, p + (count - 1) * sizeof(StRIPA), sizeof last);
      GlobalUnlock(block);
    }
    out->GeneralKyoshutsuKinRate = last.Rate;
  }
  if (block) GlobalFree(block);
  return 0;
}

// Payroll figures are taken as they stand, and only the texts passed through ConvCompEither can
// fall back to the personnel row. The company name is not one of them. The extension rows com2 to
// com5 may be absent, and defaults stand in for the first three.
void ConvCompPayroll(const StConvCompSources& in, bool both, long nenchoYear, StCOMPINFO* out) {
  const StConvCOMPP& c = in.comp;
  const StConvCOMP1& p = in.comp1;
  out->CreateYMD = c.CreateYMD;
  ConvCompText(out->CompanyName, c.CompanyName);
  ConvCompEither(out->CompanyNameKana, c.CompanyNameKana, p.CompanyNameKana, both);
  ConvCompEither(out->CompanyZipCode, c.CompanyZipCode, p.CompanyZipCode, both);
  ConvCompEither(out->CompanyAddress1, c.CompanyAddress1, p.CompanyAddress1, both);
  ConvCompEither(out->CompanyAddress2, c.CompanyAddress2, p.CompanyAddress2, both);
  ConvCompEither(out->CompanyTel, c.CompanyTel, p.CompanyTel, both);
  ConvCompEither(out->CompanyFax, c.CompanyFax, p.CompanyFax, both);
  ConvCompEither(out->Biko, c.Biko, p.Biko, both);
  ConvCompEither(out->JigyonushiName, c.JigyonushiName, p.JigyonushiName, both);
  out->JigyonushiStatusCode = c.JigyonushiStatusCode;
  out->Gyoushu = c.Gyoushu;
  out->GengoHyoji = c.GengoHyoji;
  out->EigyoKeitai = c.EigyoKeitai;
  ConvCompText(out->AccorvaDataFolder, c.DataFolder);
// The current record numbers its bank members by name while the source has an array, so the macro
// pastes the number for the one and uses n - 1 for the other. The transfer kind is 2 where a bank
// code is set and 0 for an empty slot.
#define WM_CONV_COMP_BANK(n)                                                     \
  out->FurikomimotoBankCode##n = c.Bank[n - 1].BankCode;                         \
  out->FurikomimotoShitenCode##n = c.Bank[n - 1].ShitenCode;                     \
  out->FurikomimotoKamokuCode##n = c.Bank[n - 1].KamokuCode;                     \
  out->FurikomimotoFurikomiKind##n = c.Bank[n - 1].BankCode != 0 ? 2 : 0;        \
  out->FurikomimotoKozaNo##n = c.Bank[n - 1].KozaNo;                             \
  ConvCompText(out->CompanyFdCode##n, c.Bank[n - 1].FdCode);                     \
  ConvCompText(out->FurikomimotoMeiginin##n, c.Bank[n - 1].Meiginin);            \
  ConvCompText(out->FurikomimotoMeigiKana##n, c.Bank[n - 1].MeigiKana);
  WM_CONV_COMP_BANK(1)
  WM_CONV_COMP_BANK(2)
  WM_CONV_COMP_BANK(3)
  WM_CONV_COMP_BANK(4)
  WM_CONV_COMP_BANK(5)
#undef WM_CONV_COMP_BANK
  out->ShugyoNissu = c.ShugyoNissu;
  out->ShugyoTimeDay = c.ShugyoTimeDay;
  out->ShugyoTimeMonth = c.ShugyoTimeMonth;
  out->ShokyuTsuki = c.ShokyuTsuki;
  out->IncomeTaxKeisanHoho = c.IncomeTaxKeisanHoho;
  out->PayYMKijun = c.PayYMKijun;
  out->NenchoType = c.NenchoType;
  out->NenchoPayType = c.NenchoPayType;
  out->ShikyuKinHasu = c.ShikyuKinHasu;
  out->ShikyuGengakuKinHasu = c.ShikyuGengakuKinHasu;
  out->KojoKinHasu = c.KojoKinHasu;
  out->SeihoHasuAdjust = c.SeihoHasuAdjust;
  out->SonpoHasuAdjust = c.SonpoHasuAdjust;
  out->HasuAdjustType = c.HasuAdjustType;
  // The length is that of the source member, so the target must be at least as large.
  std::memcpy(&out->HasuKin, &c.HasuKin, sizeof c.HasuKin);
  out->KyushokuSikyukinRate = c.KyushokuSikyukinRate;
  out->ShahoChoshuHoho = c.ShahoChoshuHoho;
  out->TotalReturnsFlag = c.TotalReturnsFlag;
  ConvCompText(out->KenpoSeiriKigo1, c.KenpoSeiriKigo1);
  ConvCompText(out->KenpoSeiriKigo2, c.KenpoSeiriKigo2);
  ConvCompText(out->KenpoCompanyNo, c.KenpoCompanyNo);
  // The health, care and pension arrays share one order: employee and company share for pay, then
  // the same two for bonuses.
  out->KenpoPayFutanRateShain = c.Kenpo[0];
  out->KenpoPayFutanRateCompany = c.Kenpo[1];
  out->KenpoBonusFutanRateShain = c.Kenpo[2];
  out->KenpoBonusFutanRateCompany = c.Kenpo[3];
  out->KaigoPayFutanRateShain = c.Kaigo[0];
  out->KaigoPayFutanRateCompany = c.Kaigo[1];
  out->KaigoBonusFutanRateShain = c.Kaigo[2];
  out->KaigoBonusFutanRateCompany = c.Kaigo[3];
  ConvCompText(out->KoseiSeiriKigo1, c.KoseiSeiriKigo1);
  ConvCompText(out->KoseiSeiriKigo2, c.KoseiSeiriKigo2);
  ConvCompText(out->KoseiCompanyNo, c.KoseiCompanyNo);
  out->KoseiPayFutanRateShain = c.Kosei[0];
  out->KoseiPayFutanRateCompany = c.Kosei[1];
  out->KoseiBonusFutanRateShain = c.Kosei[2];
  out->KoseiBonusFutanRateCompany = c.Kosei[3];
  ConvCompText(out->KikinNo, c.KikinNo);
  ConvCompText(out->KikinCompanyNo, c.KikinCompanyNo);
  // The male rates only: the female ones are 0 in every path.
  out->KikinMaleFutanRateShain = c.Kikin[0];
  out->KikinMaleFutanRateCompany = c.Kikin[1];
  // Entries 2 and 3 of this array are passed over, so the order differs from the three arrays
  // above.
  out->KikinBonusMaleFutanRateShain = c.Kikin[4];
  out->KikinBonusMaleFutanRateCompany = c.Kikin[5];
  out->KoyoType = c.KoyoType;
  out->KoyoKeisanType = c.KoyoKeisanType;
  out->KoyoFutanRateShain = c.KoyoFutanRateShain;
  out->KoyoFutanrateCompany = c.KoyoFutanrateCompany;
  ConvCompText(out->KoyoCompanyNo1, c.KoyoCompanyNo1);
  ConvCompText(out->KoyoCompanyNo2, c.KoyoCompanyNo2);
  ConvCompText(out->KoyoCompanyNo3, c.KoyoCompanyNo3);
  out->RodoKinTsukinhiAnbun = c.RodoKinTsukinhiAnbun;
  ConvCompText(out->RodoNoFuken, c.RodoNoFuken);
  ConvCompText(out->RodoNoShoshou, c.RodoNoShoshou);
  ConvCompText(out->RodoNoShokatsu, c.RodoNoShokatsu);
  ConvCompText(out->RodoNoKikanNo, c.RodoNoKikanNo);
  ConvCompText(out->RodoNoEdaNo, c.RodoNoEdaNo);
  out->RosaiFutanRate = c.RosaiFutanRate;
  out->JidoTeateKyoshutsuKinRate = c.JidoTeateKyoshutsuKinRate;
  out->NotationMode = 1;
  // Key 0 marks an extension row that was not there; its values are then not read.
  const bool com2 = in.com2.Key != 0, com3 = in.com3.Key != 0, com4 = in.com4.Key != 0, com5 = in.com5.Key != 0;
  out->ZangyozeroShitei = com2 ? in.com2.Value[0] : 0;
  // Without the stored setting the year-end year decides: 2003 gives 0, 2004 and later 1.
  out->HaiguushaTokubetuKojoType = com2 ? in.com2.Value[1] : (nenchoYear >= 2004 ? 1 : 0);
  out->UpperLimitType = com3 ? in.com3.Value[0] : 0;
  out->UpperLimitCount = com3 ? in.com3.Value[1] : 0;
  // Copied: the packed record's array is not aligned for a pointer.
  int32_t h[5] = {2, 2, 2, 2, 3};
  // A stored row replaces all five roundings. The starting values are the ones ConvCompPersonnel
  // gives a company without payroll data, so the two places must agree.
  if (com4) std::memcpy(h, in.com4.Hasuu, sizeof h);
  out->KenpoHasuu = h[0];
  out->KaigoHasuu = h[1];
  out->NenkinHasuu = h[2];
  out->KikinHasuu = h[3];
  out->KoyouHasuu = h[4];
  if (com5) {
    ConvCompText(out->GensenOfficeNo, in.com5.GensenOfficeNo);
    ConvCompText(out->GensenRefNo, in.com5.GensenRefNo);
  }
}

// Texts come from the personnel row and the working-time and rounding settings are fixed starting
// values. The insurance rates are not set here; ConvCompRates adds them afterwards.
void ConvCompPersonnel(const StConvCOMP1& p, long nenchoYear, long payYmShifted, long payYm, StCOMPINFO* out) {
  out->CreateYMD = p.CreateYMD;
  ConvCompText(out->CompanyName, p.CompanyName);
  ConvCompText(out->CompanyNameKana, p.CompanyNameKana);
  ConvCompText(out->CompanyZipCode, p.CompanyZipCode);
  ConvCompText(out->CompanyAddress1, p.CompanyAddress1);
  ConvCompText(out->CompanyAddress2, p.CompanyAddress2);
  ConvCompText(out->CompanyTel, p.CompanyTel);
  ConvCompText(out->CompanyFax, p.CompanyFax);
  ConvCompText(out->Biko, p.Biko);
  out->JigyonushiStatusCode = p.JigyonushiStatusCode;
  ConvCompText(out->JigyonushiStatusName, p.JigyonushiStatusName);
  ConvCompText(out->JigyonushiName, p.JigyonushiName);
  out->GengoHyoji = p.GengoHyoji;
  out->NotationMode = p.NotationMode;
  out->Gyoushu = 1;
  // Days and monthly time are the same figures MakePcldInfo gives every month of a new pay
  // calendar.
  out->ShugyoNissu = 2500;
  out->ShugyoTimeDay = 48000;
  out->ShugyoTimeMonth = 1200000;
  out->ShokyuTsuki = 4;
  // The flag is turned round: unshifted pay months give 1, shifted ones 0.
  out->PayYMKijun = payYmShifted == 0 ? 1 : 0;
  out->NenchoType = 1;
  out->HaiguushaTokubetuKojoType = nenchoYear >= 2004 ? 1 : 0;
  out->ShikyuKinHasu = 1;
  out->ShikyuGengakuKinHasu = 3;
  out->KojoKinHasu = 3;
  out->SeihoHasuAdjust = 1;
  out->SonpoHasuAdjust = 1;
  out->KenpoHasuu = out->KaigoHasuu = out->NenkinHasuu = out->KikinHasuu = 2;
  out->KoyouHasuu = 3;
  out->KyushokuSikyukinRate = 6000;
  out->TotalReturnsFlag = payYm > 200303 ? 1 : 0;
  out->KoyoKeisanType = payYm > 200503 ? 1 : 0;
}

// The official rates of a personnel-only company; 0 with the rates left 0
// when the health table has no record for the month.
long ConvCompRates(ClGetTableInfo& tables, long prevMonthRates, long payYmShifted, long payYm, long closingDay,
                   StCOMPINFO* out) {
  // The health, care, pension, fund and child rates are looked up on the first day of the month
  // before: 200504 gives 20050301 and 200501 gives 20041201.
  const long d1 = ConvCompPrevMonth(payYm) * 100 + 1;
  HGLOBAL block = nullptr;
  long count = 0;
  long r = tables.GetRknpInfo(&block, d1, &count);
  // An error and an empty table both leave here, so the later rates are not looked up either. The
  // caller sees a negative number only for the error.
  if (r < 0 || count <= 0) {
    if (block) GlobalFree(block);
    return r;
  }
  // Rates are taken only from a single record. With several, the health rates stay as they were
  // and the other lookups go on.
  if (count == 1) {
    StRKNP h{};
    if (const void* p = GlobalLock(block)) {
      std::memcpy(&h, p, sizeof h);
      GlobalUnlock(block);
    }
    out->KenpoPayFutanRateShain = h.PayShain;
    out->KenpoPayFutanRateCompany = h.PayCompany;
    out->KenpoBonusFutanRateShain = h.BonusShain;
    out->KenpoBonusFutanRateCompany = h.BonusCompany;
  }
  // The block is released before the next lookups, so their early returns have nothing left to
  // free.
  GlobalFree(block);
  StHOKENRATE care{}, pension{}, fund{};
  if ((r = tables.GetKaigoRate(&care, d1)) < 0) return r;
  if ((r = tables.GetKoseiRate(&pension, d1)) < 0) return r;
  if ((r = tables.GetKikinRate(&fund, d1)) < 0) return r;
  int32_t child = 0;
  // All four results are fetched before any is stored, so a failure here leaves these fields
  // unchanged; the health rates above may already be written.
  if ((r = tables.GetJidoteateRate(&child, d1)) < 0) return r;
  out->KaigoPayFutanRateShain = care.PayShain;
  out->KaigoPayFutanRateCompany = care.PayCompany;
  out->KaigoBonusFutanRateShain = care.BonusShain;
  out->KaigoBonusFutanRateCompany = care.BonusCompany;
  out->KoseiPayFutanRateShain = pension.PayShain;
  out->KoseiPayFutanRateCompany = pension.PayCompany;
  out->KoseiBonusFutanRateShain = pension.BonusShain;
  out->KoseiBonusFutanRateCompany = pension.BonusCompany;
  out->KikinMaleFutanRateShain = fund.PayShain;
  out->KikinMaleFutanRateCompany = fund.PayCompany;
  out->KikinBonusMaleFutanRateShain = fund.BonusShain;
  out->KikinBonusMaleFutanRateCompany = fund.BonusCompany;
  out->JidoTeateKyoshutsuKinRate = child;
  // Employment and accident rates go by the closing day, not the first of a month. With payYm
  // 200504 and closing day 31 the date is 20050430, but 20050331 when both flags are 1.
  const long d2 = ConvCompDay(prevMonthRates == 1 && payYmShifted == 1 ? ConvCompPrevMonth(payYm) : payYm, closingDay);
  StKOYO koyo{};
  if ((r = tables.GetKoyoRate(&koyo, d2)) < 0) return r;
  out->KoyoFutanRateShain = koyo.GeneralShain;
  out->KoyoFutanrateCompany = koyo.GeneralCompany;
  StROUHO rosai{};
  // The kind of business is the key of the lookup and must be set before the call; the rate comes
  // back in the same record.
  rosai.JigyoKind = kConvCompAccidentKind;
  if ((r = tables.GetRosaiRate(&rosai, d2)) < 0) return r;
  out->RosaiFutanRate = rosai.Rate;
  return 0;
}

}  // namespace

// The order is common fields, general contribution rate, then one of two paths: the payroll path
// whenever payroll data exists, otherwise the personnel path with its table rates. Many members
// are written on one path only, so the caller should pass a zeroed record. After a negative result
// `out` is partly filled.
int ClConvRecord::MakeCompInfo(int withPayroll, int withPersonnel, const StConvCompSources& in, StCOMPINFO* out,
                               long companyNo, long nenchoYear, long prevMonthRates, long payYmShifted, long payYm,
                               long closingDay, long) const {
  if (!out) return -10007;
  out->CompanyID = static_cast<int32_t>(companyNo);
  out->UpdateYMD = convhook::RecordNow();
  out->PaySystem = 1;
  out->StaffDispMode = 1;
  ClGetTableInfo tables;
  // This lookup runs for every company, even one with neither source, and its failure stops the
  // transform before any company text is written.
  if (long r = ConvCompGeneralRate(tables, payYm, out); r < 0) return static_cast<int>(r);
  if (withPayroll) {
    const bool both = withPersonnel != 0;
    ConvCompPayroll(in, both, nenchoYear, out);
    // The payroll row holds only the code of the employer's title; the name is looked up among the
    // job titles, where MakeImdtInfo stores them. Code 0 means no title and skips the search.
    if (in.comp.JigyonushiStatusCode != 0) {
      StIMDTINFO title{};
      title.ItemID = kConvCompTitleItem;
      title.SubID = in.comp.JigyonushiStatusCode;
      const long found = ClTblAcr::Instance()->SearchImdtInfo(&title);
      // A failed search ends the transform only when both products are merged; with payroll alone
      // the title name is left unset. A title that is simply not found is no error in either case.
      if (found < 0 && both) return static_cast<int>(found);
      if (found > 0) ConvCompText(out->JigyonushiStatusName, title.DetailName);
    }
    return 0;
  }
  if (!withPersonnel) return 0;
  ConvCompPersonnel(in.comp1, nenchoYear, payYmShifted, payYm, out);
  // The settings are in place before the rates are fetched, and the outcome of the lookups becomes
  // the result.
  return static_cast<int>(ConvCompRates(tables, prevMonthRates, payYmShifted, payYm, closingDay, out));
}

int ClConvRecord::MakeSpicInfo(const StSPICINFO& in, StSPICINFO* out) const {
  if (!out) return -10007;
  std::memcpy(out, &in, sizeof in);
  // The stamp must follow the copy, which would otherwise put the source's own stamp back.
  out->UpDateYMD = convhook::RecordNow();
  return 0;
}
