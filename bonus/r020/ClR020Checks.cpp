// Checks of the ledger-form processor (see ClR020Proc.h) that the window
// runs when it opens or before a round's data change: the previous
// round's data, the rounds newer than the current one, the spouse-disability
// flag from the family list, the year's year-end declaration rows, and
// the fixed tax reduction shown or cleared for later rounds; the reduction
// and child-support amounts the window edits.
#include <cstdio>
#include <cstring>
#include <vector>

#include "../common/BonusRules.h"
#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClR020Proc.h"
#include "ClTblAcr.h"
#include "db/zamdb.h"
#include "win/globalmem.h"
#include "win/oledate.h"

long ClR020Proc::CheckPrevBonusData(long* ok) {
  if (!ok) return -10007;
  *ok = 1;
  if (m_lBonusStatus != 0) return 0;
  long prev = 0;
  if (long r = bonusrule::PreviousRound(m_lYearCount, &prev); r < 0) return r;
  if (!prev) return 0;
  long headers = 0;
  if (long r = m_access.SearchBhedData(prev, &headers); r < 0) return r;
  if (headers <= 0) *ok = 0;
  return 0;
}

long ClR020Proc::GetLaterBonusCount(long* count) {
  if (!count) return -10007;
  *count = 0;
  StBCNTINFO cnt{};
  if (long r = ClGyomuMgr::Instance()->GetBcntInfo(&cnt); r < 0) return r;
  long years = 0;
  if (long r = m_access.GetBcldData(&years); r < 0) return r;
  for (long i = 0; i < years; ++i) {
    StR020BCLDDATA row{};
    if (long r = m_access.GetBcldRow(i, &row); r < 0) return r;
    for (int k = 5; k >= 1; --k) {
      if (row.Year * 100L + k == cnt.CurrentBonusCount) return 0;
      if (row.BonusDate[k - 1] != 0) ++*count;
    }
  }
  return 0;
}

long ClR020Proc::UpdateHaiguushaShogaisha() {
  std::vector<long> ids;
  for (const StR020STAFFIDX& s : GetStaffRows()) ids.push_back(s.ShainID);
  return bonusrule::UpdateHaiguushaShogaisha(ids.data(), static_cast<long>(ids.size()));
}

long ClR020Proc::GetNt11Count(long nenchoYear, long* count) { return bonusrule::CountNt11(nenchoYear, count); }

long ClR020Proc::ClearFixedTaxReductionAfter(long shainID) {
  return bonusrule::ClearFixedTaxReductionAfter(m_lYearCount, shainID);
}

CY ClR020Proc::GetBonusDeductionPreTaxKin() const {
  CY v{};
  if (m_hShed && m_hBhed) v.int64 = bonusrule::ShownPreTaxKin(GetShed(), GetBhed(), m_lLock, m_lNencho, m_lYearCount % 100);
  return v;
}

CY ClR020Proc::GetBonusTaxReductionKin() const {
  CY v{};
  if (m_hShed) v.int64 = bonusrule::BonusTaxReductionKin(GetShed(), m_lYearCount % 100);
  return v;
}

void ClR020Proc::SetBonusTaxReductionKin(CY amount) {
  if (!m_hShed) return;
  auto* m = static_cast<StSHEDINFO*>(GlobalLock(m_hShed));
  bonusrule::SetBonusTaxReductionKin(*m, m_lYearCount % 100, amount.int64);
  GlobalUnlock(m_hShed);
}

void ClR020Proc::SetBonusDeductionPreTaxKin(CY amount) {
  if (!m_hShed) return;
  auto* m = static_cast<StSHEDINFO*>(GlobalLock(m_hShed));
  bonusrule::SetBonusPreTaxKin(*m, m_lYearCount % 100, amount.int64);
  GlobalUnlock(m_hShed);
}

long ClR020Proc::IsKodomoShienTerm() const {
  return m_dtShikyuYMD && bonusrule::IsKodomoShienTerm(m_dtShikyuYMD) ? 1 : 0;
}

CY ClR020Proc::GetKodomoShienKinShain() const {
  CY v{};
  if (m_hBhed) v.int64 = GetBhed().KodomoShienKinShain;
  return v;
}

void ClR020Proc::SetKodomoShienKinShain(CY amount) {
  if (!m_hBhed) return;
  auto* h = static_cast<StBHEDINFO*>(GlobalLock(m_hBhed));
  // A levy the premium cannot hold leaves the header as it is.
  if (bonusrule::LevyFits(*h, amount.int64)) h->KodomoShienKinShain = amount.int64;
  GlobalUnlock(m_hBhed);
}
