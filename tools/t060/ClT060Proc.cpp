// The past bonus ledger's payment writes and calendar (see ClT060Proc.h).
#include "ClT060Proc.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "LedgerDb.h"
#include "common/T050060Copy.h"
#include "win/oledate.h"

namespace {

constexpr long kT060NoYears = -27507;
// Name, date and setting of one payment of the calendar, payment by payment.
constexpr size_t kT060Stride = offsetof(StBCLDINFO, BonusDate2) - offsetof(StBCLDINFO, BonusDate1);
static_assert(offsetof(StBCLDINFO, BonusName2) - offsetof(StBCLDINFO, BonusName1) == kT060Stride);

DATE T060DateOf(const StBCLDINFO& c, int payment) {
  DATE d = 0;
  std::memcpy(&d, reinterpret_cast<const char*>(&c.BonusDate1) + (payment - 1) * kT060Stride, sizeof d);
  return d;
}

const char* T060NameOf(const StBCLDINFO& c, int payment) {
  return reinterpret_cast<const char*>(&c.BonusName1) + (payment - 1) * kT060Stride;
}

// yyyymm of an automation date; 0 for none.
long T060YmOf(DATE d) {
  if (d == 0) return 0;
  COleDateTime t(d);
  return t.GetYear() * 100L + t.GetMonth();
}

}  // namespace

ClT060Proc::ClT060Proc() = default;

long ClT060Proc::Init() {
  m_pAccess.reset(new (std::nothrow) ClT060Access);
  if (!m_pAccess) return -10000;
  int rows = 0;
  if (long r = m_pAccess->GetBcldtNen(&rows); r < 0) return r;
  if (rows == 0) return kT060NoYears;
  std::vector<int32_t> years(static_cast<size_t>(rows));
  if (long r = m_pAccess->GetBcldtNenRows(rows, reinterpret_cast<char*>(years.data())); r < 0) return r;
  m_years.assign(years.begin(), years.end());
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (long r = g->GetLatestBonusYC(&m_latestYC); r < 0) return r;
  if (long r = g->GetCompName(m_compName); r < 0) return r;
  if (long r = g->GetGengou(&m_gengou); r < 0) return r;
  // The loads' running totals read the company record once, until the
  // window refreshes it (GetCompInfoBuf).
  m_sum.KeepCompany();
  return g->GetCompInfo(&m_comp);
}

long ClT060Proc::ReadShainList(long bumonId, int* count) {
  if (!count) return -10007;
  if (!m_pAccess) return -10008;
  int rows = 0;
  if (long r = m_pAccess->GetShainData(&rows, bumonId); r < 0) return r;
  std::vector<StT050SHAINROW> list;
  try {
    list.resize(static_cast<size_t>(rows));
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  if (rows > 0)
    if (long r = m_pAccess->GetShainDataRows(sizeof(StT050SHAINROW), reinterpret_cast<char*>(list.data()), rows);
        r != 0)
      return r < 0 ? r : -10017;
  m_shain.swap(list);
  *count = rows;
  return 0;
}

long ClT060Proc::ReadCalendar(long year) {
  long found = 0;
  return ClGyomuMgr::Instance()->GetBcldInfo(&m_calendar, year, &found);
}

void ClT060Proc::GetBonusInfo(int payment, char* name, DATE* date) const {
  if (payment < 1 || payment > 5) return;
  if (name) std::strcpy(name, T060NameOf(m_calendar, payment));
  if (date) *date = T060DateOf(m_calendar, payment);
}

DATE ClT060Proc::GetBonusDate(long yearCount) {
  const int payment = static_cast<int>(yearCount % 100);
  if (payment < 1 || payment > 5) return 0;
  StBCLDINFO c{};
  long found = 0;
  if (ClGyomuMgr::Instance()->GetBcldInfo(&c, yearCount / 100, &found) < 0 || found == 0) return 0;
  return T060DateOf(c, payment);
}

long ClT060Proc::GetBonusCount(long year, int* count) {
  StBCLDINFO c{};
  return ReadBonusCount(year, &c, count);
}

long ClT060Proc::ReadBonusCount(long year, StBCLDINFO* calendar, int* count) {
  if (!count) return -10007;
  *count = 0;
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetBcldInfo(calendar, year, &found); r < 0) return r;
  if (found == 0) return 0;
  for (int p = 5; p >= 1; --p)
    if (T060DateOf(*calendar, p) != 0) {
      *count = p;
      break;
    }
  return 0;
}

long ClT060Proc::GetSelBhedData(long shainId, long yearCount, int* count) {
  if (!count) return -10007;
  if (!m_pAccess) return -10008;
  return m_pAccess->GetSelBhedData(count, shainId, yearCount);
}

long ClT060Proc::CopyHeader(long shainId, long fromYC, long toYC, DATE stamp) {
  StBHEDINFO h{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetBhedInfo(&h, fromYC, shainId, &found); r < 0) return r;
  if (found == 0) return 0;  // no header: the rows alone are copied
  h.ShoriYearCount = static_cast<int32_t>(toYC);
  h.CreateYMD = stamp;
  h.UpdateYMD = 0;
  h.Lock = 1;
  if (toYC / 100 >= 2004) h.TokubetuHokenTaishou = 0;
  // The levy counts by the payment's date; before its term the copy has
  // none, and the stored health premiums, which hold it, leave it too.
  const DATE paid = GetBonusDate(toYC);
  const long paidYM = T060YmOf(paid);
  t050060::WorkEmployerEmployment(h, m_comp.KoyoType, paid, h.RoudouhokenTaishouTotal);
  if (paidYM < 202604) {
    h.KenpoKinShain -= h.KodomoShienKinShain;
    h.KenpoKinCompany -= h.KodomoShienKinCompany;
    h.KodomoShienKinShain = 0;
    h.KodomoShienKinCompany = 0;
  }
  // The previous month's pay that decides the bonus tax is the target's
  // own, not the source's: the taxable pay of the pay month before the
  // month it is paid in, none without a header there or a payment date.
  h.PrevPaidTaxTaishou = 0;
  if (paidYM > 0) {
    const long prevYM = paidYM % 100 == 1 ? (paidYM / 100 - 1) * 100 + 12 : paidYM - 1;
    StPHEDINFO pay{};
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetPhedInfo(&pay, prevYM, shainId, &rows); r < 0) return r;
    if (rows > 0) h.PrevPaidTaxTaishou = pay.TaxTaishou;
  }
  return ClTblAcr::Instance()->InsertBhedInfo(&h, 0);
}

long ClT060Proc::CopyRows(long shainId, long fromYC, long toYC, DATE stamp) {
  ClT060Access* a = m_pAccess.get();
  auto all = [](const auto&) { return true; };
  using t050060::CopyTable;
  if (long r = CopyTable<StBSKJINFO>([&](int* n) { return a->GetBskjTable(n, shainId, fromYC); },
                                     [&](long z, char* b, long i) { return a->GetBskjTableRow(z, b, i); },
                                     [&](const StBSKJINFO* p) { return a->InsertBskjInfo(p); }, all, toYC, stamp);
      r < 0)
    return r;
  if (long r = CopyTable<StBKININFO>([&](int* n) { return a->GetBkinTable(n, shainId, fromYC); },
                                     [&](long z, char* b, long i) { return a->GetBkinTableRow(z, b, i); },
                                     [&](const StBKININFO* k) { return a->InsertBkinInfo(k); }, all, toYC, stamp);
      r < 0)
    return r;
  return CopyTable<StBBNKINFO>([&](int* n) { return a->GetBbnkTable(n, shainId, fromYC); },
                               [&](long z, char* b, long i) { return a->GetBbnkTableRow(z, b, i); },
                               [&](const StBBNKINFO* b) { return a->InsertBbnkInfo(b); }, all, toYC, stamp);
}

long ClT060Proc::CreateBonus(long shainId, long fromYC, long toYC) {
  if (!m_pAccess) return -10008;
  if (toYC % 100 < 1 || toYC % 100 > 5) return -10007;
  const DATE stamp = ledgerdb::Now();
  return t050060::InTransaction(m_pAccess.get(), [&]() -> long {
    if (long r = CopyHeader(shainId, fromYC, toYC, stamp); r < 0) return r;
    if (long r = CopyRows(shainId, fromYC, toYC, stamp); r < 0) return r;
    // A bonus of 2024 takes its place among the reduction's payments.
    if (toYC / 100 != 2024) return 0;
    ClT050Proc order;
    if (long r = order.RenumberFixedTaxUse(shainId); r < 0) return r;
    return ClFixedTaxReductionMgr::Instance()->SetCalcInfo(1);
  });
}

long ClT060Proc::DeleteBonus(long shainId, long yearCount, int* fixedTax) {
  if (!fixedTax) return -10007;
  if (!m_pAccess) return -10008;
  *fixedTax = 0;
  int cleared = 0;
  ClT060Access* a = m_pAccess.get();
  long r = t050060::InTransaction(a, [&]() -> long {
    if (long e = a->DeleteBhedTable(shainId, yearCount); e < 0) return e;
    if (long e = a->DeleteBskjTable(shainId, yearCount); e < 0) return e;
    if (long e = a->DeleteBkinTable(shainId, yearCount); e < 0) return e;
    if (long e = a->DeleteBbnkTable(shainId, yearCount); e < 0) return e;
    if (yearCount < 202401 || yearCount > 202405) return 0;
    // The payment's reduction record goes with it, by its full key (the
    // current bonus year need not be 2024).
    ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
    if (long e = m->SetCalcInfo(1); e < 0) return e;
    if (long e = m->ClearFixedTaxReductionOf(shainId, yearCount); e < 0) return e;
    if (long e = ClT050Proc().ForgetFixedTaxUse(shainId, 1, yearCount); e < 0) return e;
    cleared = 1;
    return 0;
  });
  if (r >= 0) *fixedTax = cleared;
  return r < 0 ? r : 0;
}

long ClT060Proc::SaveFixedTaxReduction(StSHEDINFO shain, const StBHEDINFO* heads) {
  if (!heads) return -10007;
  if (!m_pAccess) return -10008;
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  return t050060::InTransaction(m_pAccess.get(), [&]() -> long {
    if (long r = ClTblAcr::Instance()->UpdateShedInfo(&shain, 0); r < 0) return r;
    if (long r = fx->SetCalcInfo(1); r < 0) return r;
    for (int p = 0; p < 5; ++p) {
      StBHEDINFO h = heads[p];
      if (h.ShoriYearCount < 202400) continue;
      if (long r = ClTblAcr::Instance()->UpdateBhedInfo(&h, 0); r < 0) return r;
      // The payment's fields of the record: tax before, reduction, order.
      const char* f = reinterpret_cast<const char*>(&shain.BonusDeductionPreTaxKin1) + p * 20;
      CY pre, red;
      int32_t order = 0;
      std::memcpy(&pre.int64, f, 8);
      std::memcpy(&red.int64, f + 8, 8);
      std::memcpy(&order, f + 16, 4);
      if (long r = fx->StoreFixedTaxReductionOf(shain.ShainID, h.ShoriYearCount, order, pre, red); r < 0) return r;
    }
    // The pay months' records too: the order counts pay and bonus together.
    return ClT050Proc::RenumberFixedTaxRecords(shain);
  });
}
