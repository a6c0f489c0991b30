// The past bonus ledger's summing (集計処理, see ClT060Proc.h): a payment's
// totals recomputed from what is stored (the bonus amount with the flags
// of item 22001, the payment's free payment and deduction rows, the stored
// premiums and tax) and the header written back in one update. As on the
// pay ledger, the child-support levy is kept inside the stored health
// premiums, so the totals count it there once, whatever the payment date.
#include <cstdio>
#include <vector>

#include "ClT060Proc.h"
#include "ClTblAcr.h"
#include "wlib/decimal.h"
#include "win/unaligned.h"

namespace {

bool T060SumTakesPart(int32_t type, int32_t kind, int32_t want) { return type == want && (kind == 1 || kind == 2); }

_CDecimal T060SumD(int64_t v) {
  CY c;
  c.int64 = v;
  return _CDecimal(c);
}

}  // namespace

long ClT060Proc::GetSumItemCount(int* count) const {
  if (!count) return -10007;
  *count = 1;
  return 0;
}

long ClT060Proc::GetSumItems(StITEMINFO* items) {
  if (!items) return -10007;
  *items = StITEMINFO{};
  std::snprintf(items->ItemID, sizeof items->ItemID, "22001");
  const long r = ClTblAcr::Instance()->SearchItemInfo(items);
  return r < 0 ? r : 0;
}

long ClT060Proc::SumBonus(long shainId, long yearCount) {
  if (!m_pAccess) return -10008;
  StBHEDINFO h{};
  h.ShoriYearCount = static_cast<int32_t>(yearCount), h.ShainID = static_cast<int32_t>(shainId);
  ClTblAcr* acr = ClTblAcr::Instance();
  const long found = acr->SearchBhedInfo(&h);
  if (found < 0) return found;
  if (found == 0) return -27506;
  // The one system item: 22001, the bonus amount.
  StITEMINFO item{};
  if (long r = GetSumItems(&item); r < 0) return r;
  int rowCount = 0;
  if (long r = m_pAccess->GetBskjTable(&rowCount, shainId, yearCount); r < 0) return r;
  std::vector<StBSKJINFO> rows(static_cast<size_t>(rowCount));
  for (int i = 0; i < rowCount; ++i)
    if (long r = m_pAccess->GetBskjTableRow(sizeof(StBSKJINFO), reinterpret_cast<char*>(&rows[i]), i); r != 0)
      return r < 0 ? r : -10017;

  // Without a master record the item counts nowhere.
  const bool systemCounts = T060SumTakesPart(item.ItemType, item.ItemKind, 2);
  auto system = [&](int32_t StITEMINFO::*flag, int32_t value) {
    return systemCounts && wp::LoadUnaligned(&(item.*flag)) == value ? T060SumD(h.BonusKin) : _CDecimal();
  };
  auto payRows = [&](int32_t StBSKJINFO::*attr, int32_t value) {
    _CDecimal sum;
    for (const StBSKJINFO& p : rows)
      if (T060SumTakesPart(p.ItemType, p.ItemKind, 2) && (!attr || wp::LoadUnaligned(&(p.*attr)) == value)) sum += T060SumD(p.Amount);
    return sum;
  };
  auto deductions = [&](int32_t cls) {
    _CDecimal sum;
    for (const StBSKJINFO& p : rows)
      if (T060SumTakesPart(p.ItemType, p.ItemKind, 3) && p.MutualAidYN == cls) sum += T060SumD(p.Amount);
    return sum;
  };
  auto d = T060SumD;
  auto put = [](int64_t* column, const _CDecimal& v) { *column = v.GetCY().int64; };
  auto atLeastZero = [](const _CDecimal& v) { return v < _CDecimal() ? _CDecimal() : v; };

  put(&h.ItemShikyuKinTotal, payRows(nullptr, 0));
  put(&h.ShakaihokenTotalCompany,
      d(h.KenpoKinCompany) + d(h.KaigoKinCompany) + d(h.KoseiKinCompany) + d(h.KikinKinCompany) + d(h.KoyoKinCompany));
  put(&h.ItemKojoTotalKin, deductions(0));
  put(&h.ShahoShokiboShain, deductions(1));
  put(&h.RoudouhokenTaishouTotal, system(&StITEMINFO::RohoYN, 1) + payRows(&StBSKJINFO::LabourInsuranceYN, 1));
  put(&h.ShikyuKinTaxationTotal, system(&StITEMINFO::TaxationYN, 1) + payRows(&StBSKJINFO::TaxationYN, 1));
  put(&h.ShikyuKinTaxFreeTotal, system(&StITEMINFO::TaxationYN, 0) + payRows(&StBSKJINFO::TaxationYN, 0));
  put(&h.GenbutsuTotal, system(&StITEMINFO::GenbutsuYN, 1) + payRows(&StBSKJINFO::InKindYN, 1));
  put(&h.ShikyuKinTotal, d(h.ShikyuKinTaxationTotal) + d(h.ShikyuKinTaxFreeTotal));
  put(&h.ShakaihokenTotalShain, d(h.KenpoKinShain) + d(h.KaigoKinShain) + d(h.KoseiKinShain) + d(h.KikinKinShain) +
                                    d(h.KoyoKinShain) + d(h.ShahoShokiboShain));
  put(&h.TaxTaishou, atLeastZero(d(h.ShikyuKinTaxationTotal) - d(h.ShakaihokenTotalShain)));
  put(&h.KojoTotalKin, d(h.ShakaihokenTotalShain) + d(h.IncomeTaxJisitu) + d(h.ItemKojoTotalKin));
  put(&h.SonotaKinTotal, d(h.PrevHasuKin) + d(h.CurrentHasuKin) + d(h.NenchoGaku));
  put(&h.KojogoShikyuKin, d(h.ShikyuKinTotal) - d(h.KojoTotalKin) + d(h.SonotaKinTotal));
  put(&h.JitsuShikyuKin, atLeastZero(d(h.KojogoShikyuKin) - d(h.GenbutsuTotal)));
  put(&h.FurikomiTotalKin, d(h.FurikomiKin1) + d(h.FurikomiKin2) + d(h.FurikomiKin3));
  if (long r = acr->UpdateBhedInfo(&h, 1); r < 0) return r;
  return 0;
}
