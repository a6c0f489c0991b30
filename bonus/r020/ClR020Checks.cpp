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

namespace {

// The master column of round n (1 to 5) among five, or null.
int64_t* R020ChkRound(int64_t* c1, int64_t* c2, int64_t* c3, int64_t* c4, int64_t* c5, long n) {
  int64_t* c[] = {c1, c2, c3, c4, c5};
  return n >= 1 && n <= 5 ? c[n - 1] : nullptr;
}

int32_t R020ChkInt(const char* row, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, row + at, sizeof v);
  return v;
}

// A family row that makes the spouse count as disabled.
bool R020ChkDisabledSpouse(const char* row) {
  const int32_t kind = R020ChkInt(row, 259);
  return R020ChkInt(row, 104) == 1 && R020ChkInt(row, 24) == 0 && R020ChkInt(row, 92) == 0 &&
         R020ChkInt(row, 100) == 2 && (kind == 1 || kind == 3 || kind == 4);
}

}  // namespace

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
  std::vector<StR020STAFFIDX> staff = GetStaffRows();
  for (const StR020STAFFIDX& s : staff) {
    StSHEDINFO shed{};
    shed.ShainID = s.ShainID;
    if (long r = ClTblAcr::Instance()->SearchShedInfo(&shed); r < 0) return r;
    if (shed.FuyoTenyuryoku != 0 || shed.HaiguushaYN != 1 || shed.HaiguushaType != 0) continue;
    void* block = nullptr;
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetFamilyInfo(block, rows, s.ShainID); r < 0) return r;
    long result = 0;
    if (block) {
      const char* family = static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(block)));
      for (long i = 0; family && i < rows; ++i) {
        if (!R020ChkDisabledSpouse(family + i * 267)) continue;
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

long ClR020Proc::GetNt11Count(long nenchoYear, long* count) {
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

long ClR020Proc::ClearFixedTaxReductionAfter(long shainID) {
  const long year = m_lYearCount / 100, n = m_lYearCount % 100;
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

CY ClR020Proc::GetBonusDeductionPreTaxKin() const {
  CY v{};
  if (!m_hShed || !m_hBhed) return v;
  const StSHEDINFO s = GetShed();
  const StBHEDINFO h = GetBhed();
  if (s.TaxReductionCount == 0 && m_lLock == 1 && (m_lNencho == 0 || h.IncomeTaxJisitu == h.IncomeTaxKeisan)) {
    v.int64 = h.IncomeTaxJisitu;
    return v;
  }
  StSHEDINFO m = s;
  if (int64_t* c = R020ChkRound(&m.BonusDeductionPreTaxKin1, &m.BonusDeductionPreTaxKin2, &m.BonusDeductionPreTaxKin3,
                                &m.BonusDeductionPreTaxKin4, &m.BonusDeductionPreTaxKin5, m_lYearCount % 100))
    v.int64 = *c;
  return v;
}

CY ClR020Proc::GetBonusTaxReductionKin() const {
  CY v{};
  if (!m_hShed) return v;
  StSHEDINFO m = GetShed();
  if (int64_t* c = R020ChkRound(&m.BonusTaxReductionKin1, &m.BonusTaxReductionKin2, &m.BonusTaxReductionKin3,
                                &m.BonusTaxReductionKin4, &m.BonusTaxReductionKin5, m_lYearCount % 100))
    v.int64 = *c;
  return v;
}

void ClR020Proc::SetBonusTaxReductionKin(CY amount) {
  if (!m_hShed) return;
  auto* m = static_cast<StSHEDINFO*>(GlobalLock(m_hShed));
  if (int64_t* c = R020ChkRound(&m->BonusTaxReductionKin1, &m->BonusTaxReductionKin2, &m->BonusTaxReductionKin3,
                                &m->BonusTaxReductionKin4, &m->BonusTaxReductionKin5, m_lYearCount % 100))
    *c = amount.int64;
  GlobalUnlock(m_hShed);
}

void ClR020Proc::SetBonusDeductionPreTaxKin(CY amount) {
  if (!m_hShed) return;
  auto* m = static_cast<StSHEDINFO*>(GlobalLock(m_hShed));
  if (int64_t* c = R020ChkRound(&m->BonusDeductionPreTaxKin1, &m->BonusDeductionPreTaxKin2,
                                &m->BonusDeductionPreTaxKin3, &m->BonusDeductionPreTaxKin4,
                                &m->BonusDeductionPreTaxKin5, m_lYearCount % 100))
    *c = amount.int64;
  GlobalUnlock(m_hShed);
}

// Pay dates from April 2026 on.
long ClR020Proc::IsKodomoShienTerm() const {
  wp::DateParts d{};
  if (!m_dtShikyuYMD || !wp::DateToParts(m_dtShikyuYMD, &d)) return 0;
  return d.year * 100L + d.month > 202603 ? 1 : 0;
}

CY ClR020Proc::GetKodomoShienKinShain() const {
  CY v{};
  if (m_hBhed) v.int64 = GetBhed().KodomoShienKinShain;
  return v;
}

void ClR020Proc::SetKodomoShienKinShain(CY amount) {
  if (!m_hBhed) return;
  static_cast<StBHEDINFO*>(GlobalLock(m_hBhed))->KodomoShienKinShain = amount.int64;
  GlobalUnlock(m_hBhed);
}
