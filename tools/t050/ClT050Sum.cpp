// The past payroll ledger's summing (集計処理, see ClT050Proc.h): a month's
// totals recomputed from what is stored (the header's system amounts with
// their item master flags, the month's free payment and deduction rows, the
// stored premiums and tax) and the header written back in one update. The
// child-support levy is kept inside the stored health premiums, as the
// bonus calculation and the tallies keep it, so the totals count it there
// once and never add its own columns.
#include <cstring>
#include <memory>
#include <new>

#include "common/ClT050Proc.h"
#include "ClTblAcr.h"
#include "win/unaligned.h"
#include "wlib/decimal.h"

namespace {

// The system payment items in the order the summing reads them, with the
// header column of each one's amount.
struct T050SumColumn {
  // Compared with the item master's ItemID to find the amount that belongs to an item.
  const char* code;
  // A pointer to member, so one table serves any header; the packed field behind it has to be read
  // by bytes.
  int64_t StPHEDINFO::*column;
};
// The order matters only to T050SumItemCode, which returns codes by position; amounts are found by
// code, so "12006" leads to UsualOverworkKin wherever it stands.
const T050SumColumn kT050SumColumns[18] = {
    {"12001", &StPHEDINFO::BasepayKin},          {"12015", &StPHEDINFO::TsukinhiKinTaxation},
    {"12016", &StPHEDINFO::TsukinhiKinTaxFree},  {"12017", &StPHEDINFO::MealKinTaxation},
    {"12018", &StPHEDINFO::MealKinTaxFree},      {"12019", &StPHEDINFO::NightDutyTaxation},
    {"12020", &StPHEDINFO::NightDutyTaxFree},    {"12002", &StPHEDINFO::UpdownKinTaxation},
    {"12003", &StPHEDINFO::UpdownKinTaxFree},    {"12006", &StPHEDINFO::UsualOverworkKin},
    {"12007", &StPHEDINFO::NightOverworkKin},    {"12008", &StPHEDINFO::HolidayOverworkKin},
    {"12009", &StPHEDINFO::HolidayNightOverworkKin}, {"12010", &StPHEDINFO::LegalHolidayOverworkKin},
    {"12011", &StPHEDINFO::LegalHolidayNightOverworkKin}, {"12012", &StPHEDINFO::LegalOverworkKin},
    {"12013", &StPHEDINFO::KekinKoujyo},         {"12014", &StPHEDINFO::TisouKoujyo}};

// The callers pass 2 for payments and 3 for deductions. A row of the right type still stays out of
// the sums unless its kind is 1 or 2.
bool T050SumTakesPart(int32_t type, int32_t kind, int32_t want) { return type == want && (kind == 1 || kind == 2); }

// Takes the stored integer as it is, with no scaling: CY counts in ten-thousandths, so 10000
// stands for 1.
CY T050SumCy(int64_t v) {
  CY c;
  c.int64 = v;
  return c;
}

}  // namespace

// Gives nullptr outside 0 to 17, so a caller can step through the codes until it meets one.
const char* T050SumItemCode(int i) { return i >= 0 && i < 18 ? kT050SumColumns[i].code : nullptr; }

// A null or unlisted code gives zero, so a master item without a header column adds nothing to a
// total.
_CDecimal T050GetSumItemKin(const StPHEDINFO& head, const char* code) {
  if (code)
    for (const T050SumColumn& c : kT050SumColumns)
      if (std::strcmp(c.code, code) == 0) return _CDecimal(T050SumCy(wp::LoadUnaligned(&(head.*c.column))));
  return _CDecimal();
}

// Loads the header, the item master and the month's rows, then fills the totals in the header in
// memory. Later totals read earlier ones back from `h`, so the order of the assignments matters.
// The only write is the update at the end, so a failure on the way leaves the stored header as it
// was.
long ClT050Proc::SumMonth(long shainId, long payYM) {
  StPHEDINFO h{};
  h.PayYM = static_cast<int32_t>(payYM);
  h.ShainID = static_cast<int32_t>(shainId);
  ClTblAcr* acr = ClTblAcr::Instance();
  const long found = acr->SearchPhedInfo(&h);
  if (found < 0) return found;
  // A month without a header is an error here, whereas CopyHeader treats it as a success.
  if (found == 0) return -27406;

  int itemCount = 0;
  if (long r = GetSumItemCount(&itemCount); r < 0) return r;
  std::unique_ptr<StITEMINFO[]> items(new (std::nothrow) StITEMINFO[static_cast<size_t>(itemCount)]);
  if (!items) return -10000;
  if (long r = GetSumItems(items.get()); r < 0) return r;

  int rowCount = 0;
  if (long r = OpenPskjTable(shainId, payYM, &rowCount); r < 0) return r;
  std::unique_ptr<StPSKJINFO[]> rows;
  if (rowCount > 0) {
    rows.reset(new (std::nothrow) StPSKJINFO[static_cast<size_t>(rowCount)]);
    if (!rows) return -10000;
    // Any result but 0 stops the summing, and a positive one becomes -10017, so totals are not
    // built from rows that were not read as expected.
    if (long r = ReadPskjRows(rows.get(), rowCount); r != 0) return r < 0 ? r : -10017;
  }

  // System items with a flag of the stated value, plus payment rows with
  // an attribute of theirs.
  auto system = [&](int32_t StITEMINFO::*flag, int32_t value, int32_t StITEMINFO::*flag2 = nullptr,
                    int32_t value2 = 0) {
    _CDecimal sum;
    for (int i = 0; i < itemCount; ++i) {
      const StITEMINFO& it = items[static_cast<size_t>(i)];
      if (!T050SumTakesPart(it.ItemType, it.ItemKind, 2) || wp::LoadUnaligned(&(it.*flag)) != value) continue;
      if (flag2 && wp::LoadUnaligned(&(it.*flag2)) != value2) continue;
      sum += T050GetSumItemKin(h, it.ItemID);
    }
    return sum;
  };
  // With a null attribute every payment row that takes part is counted, which is how
  // ItemShikyuKinTotal is formed.
  auto payRows = [&](int32_t StPSKJINFO::*attr, int32_t value, int32_t StPSKJINFO::*attr2 = nullptr,
                     int32_t value2 = 0) {
    _CDecimal sum;
    for (int i = 0; i < rowCount; ++i) {
      const StPSKJINFO& p = rows[static_cast<size_t>(i)];
      if (!T050SumTakesPart(p.ItemType, p.ItemKind, 2)) continue;
      if (attr && wp::LoadUnaligned(&(p.*attr)) != value) continue;
      if (attr2 && wp::LoadUnaligned(&(p.*attr2)) != value2) continue;
      sum += _CDecimal(T050SumCy(p.Amount));
    }
    return sum;
  };
  // MutualAidYN splits the deduction rows: 0 goes to ItemKojoTotalKin and 1 to ShahoShokiboShain,
  // which is later counted with the social insurance.
  auto deductions = [&](int32_t cls) {
    _CDecimal sum;
    for (int i = 0; i < rowCount; ++i) {
      const StPSKJINFO& p = rows[static_cast<size_t>(i)];
      if (T050SumTakesPart(p.ItemType, p.ItemKind, 3) && p.MutualAidYN == cls) sum += _CDecimal(T050SumCy(p.Amount));
    }
    return sum;
  };
  auto d = [](int64_t v) { return _CDecimal(T050SumCy(v)); };
  // Fields of the packed header, reached by pointer: read and written by bytes.
  auto put = [](int64_t* column, const _CDecimal& v) { wp::StoreUnaligned(column, v.GetCY().int64); };
  auto atLeastZero = [](const _CDecimal& v) { return v < _CDecimal() ? _CDecimal() : v; };

  put(&h.OverworkTotal, d(h.UsualOverworkKin) + d(h.NightOverworkKin) + d(h.HolidayOverworkKin) +
                            d(h.HolidayNightOverworkKin) + d(h.LegalHolidayOverworkKin) +
                            d(h.LegalHolidayNightOverworkKin) + d(h.LegalOverworkKin));
  put(&h.ItemShikyuKinTotal, payRows(nullptr, 0));
  put(&h.ShakaihokenTotalCompany,
      d(h.KenpoKinCompany) + d(h.KaigoKinCompany) + d(h.KoseiKinCompany) + d(h.KikinKinCompany) + d(h.KoyoKinCompany));
  put(&h.ItemKojoTotalKin, deductions(0));
  put(&h.ShahoShokiboShain, deductions(1));
  // GenbutsuYN and InKindYN separate money from payments in kind, so an amount counted here with 0
  // does not appear again in the in-kind total that follows.
  put(&h.ShakaihokenTaishouMoney, system(&StITEMINFO::HyojunHoshuYN, 1, &StITEMINFO::GenbutsuYN, 0) +
                                      payRows(&StPSKJINFO::StandardPayYN, 1, &StPSKJINFO::InKindYN, 0));
  put(&h.ShakaihokenTaishouGenbutsu, system(&StITEMINFO::HyojunHoshuYN, 1, &StITEMINFO::GenbutsuYN, 1) +
                                         payRows(&StPSKJINFO::StandardPayYN, 1, &StPSKJINFO::InKindYN, 1));
  put(&h.KoteiChinginTotal, system(&StITEMINFO::KoteiHendoYN, 1) + payRows(&StPSKJINFO::FixedYN, 1));
  put(&h.RoudouhokenTaishouTotal, system(&StITEMINFO::RohoYN, 1) + payRows(&StPSKJINFO::LabourInsuranceYN, 1));
  // Must follow the line that fills RoudouhokenTaishouTotal, or it would copy the total stored
  // before this summing.
  h.KoyohokenTaishouTotal = h.RoudouhokenTaishouTotal;
  put(&h.ShikyuKinTaxationTotal, system(&StITEMINFO::TaxationYN, 1) + payRows(&StPSKJINFO::TaxationYN, 1));
  // Only the values 1 and 0 are collected, so an item with another TaxationYN value is in neither
  // total and therefore also missing from ShikyuKinTotal.
  put(&h.ShikyuKinTaxFreeTotal, system(&StITEMINFO::TaxationYN, 0) + payRows(&StPSKJINFO::TaxationYN, 0));
  put(&h.GenbutsuTotal, system(&StITEMINFO::GenbutsuYN, 1) + payRows(&StPSKJINFO::InKindYN, 1));
  put(&h.ShikyuKinTotal, d(h.ShikyuKinTaxationTotal) + d(h.ShikyuKinTaxFreeTotal));
  // Relies on ShahoShokiboShain as just summed from the rows; the other parts are the stored
  // premiums, which are not calculated again here.
  put(&h.ShakaihokenTotalShain, d(h.KenpoKinShain) + d(h.KaigoKinShain) + d(h.KoseiKinShain) + d(h.KikinKinShain) +
                                    d(h.KoyoKinShain) + d(h.ShahoShokiboShain));
  // Insurance above the taxable pay gives 0 and not a negative base: 200,000 less 230,000 is
  // stored as 0.
  put(&h.TaxTaishou, atLeastZero(d(h.ShikyuKinTaxationTotal) - d(h.ShakaihokenTotalShain)));
  put(&h.KojoTotalKin,
      d(h.ShakaihokenTotalShain) + d(h.IncomeTaxJisitu) + d(h.ResidentTax) + d(h.ItemKojoTotalKin));
  put(&h.SonotaKinTotal, d(h.PrevHasuKin) + d(h.CurrentHasuKin) + d(h.NenchoGaku));
  // Pay of 300,000, deductions of 60,000 and other amounts of 500 give 240,500. This figure may be
  // negative, as no floor is applied.
  put(&h.KojogoShikyuKin, d(h.ShikyuKinTotal) - d(h.KojoTotalKin) + d(h.SonotaKinTotal));
  // In-kind pay is part of ShikyuKinTotal but is not handed over as money, so it comes off here:
  // 240,500 less 10,000 in kind leaves 230,500.
  put(&h.JitsuShikyuKin, atLeastZero(d(h.KojogoShikyuKin) - d(h.GenbutsuTotal)));
  put(&h.FurikomiTotalKin, d(h.FurikomiKin1) + d(h.FurikomiKin2) + d(h.FurikomiKin3));

  items.reset();
  rows.reset();
  // Writes all the totals in a single update and returns 0 for any result that is not negative.
  if (long r = acr->UpdatePhedInfo(&h, 1); r < 0) return r;
  return 0;
}
