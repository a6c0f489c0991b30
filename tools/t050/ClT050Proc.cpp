// The past payroll ledger's month writes (see ClT050Proc.h).
#include "common/ClT050Proc.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <new>
#include <vector>

#include "ClFixedTaxReductionMgr.h"
#include "ClGyomuMgr.h"
#include "common/ClT050Access.h"
#include "ClT070Proc.h"
#include "ClTblAcr.h"
#include "LedgerDb.h"
#include "common/T050060Copy.h"
#include "win/oledate.h"
#include "win/unaligned.h"

namespace {

// Copies, deletes and renumbers an employee's stored pay months. Init has to run first: it creates
// m_pAccess and fills m_comp, whose flags decide which rows are copied and where the fixed tax
// reduction's months begin. CreateMonth, DeleteMonth and SaveFixedTaxReduction each run their
// writes as steps of one InTransaction call, and a negative code from a step skips the steps after
// it. Payment order numbers travel one way: SetFixedTaxOrder works them out in the employee record
// in memory, UpdateShedInfo stores that record, and RenumberFixedTaxRecords passes the numbers on
// to the reduction records.
constexpr long kNoCalendar = -10017;
// The record's months: tax before, reduction and order, 20 bytes a month.
static_assert(offsetof(StSHEDINFO, PayDeductionPreTaxKin2) - offsetof(StSHEDINFO, PayDeductionPreTaxKin1) == 20 &&
              offsetof(StSHEDINFO, PayTaxReductionKin1) - offsetof(StSHEDINFO, PayDeductionPreTaxKin1) == 8 &&
              offsetof(StSHEDINFO, PayOrderRecord1) - offsetof(StSHEDINFO, PayDeductionPreTaxKin1) == 16);

// Midnight of the given day, as the time parts are zero, so PeriodOf can step to the next day with
// + 1.
DATE DateOf(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}

// The month must be 1 to 12, as it indexes the table directly. February has 29 days in 2024 and
// 2000 but 28 in 1900, because a century year is leap only when 400 divides it.
int DaysIn(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// The pay period that ends on closing date `end`: from the first of its
// month when it closes on the month's last day, else from the day after the
// same day of the previous month (that month's last day when it is shorter).
void PeriodOf(DATE end, DATE* start) {
  COleDateTime d(end);
  const int y = d.GetYear(), m = d.GetMonth(), day = d.GetDay();
  // A close on 30 April 2024 equals DaysIn(2024, 4), so the period starts on 1 April.
  if (day == DaysIn(y, m)) {
    *start = DateOf(y, m, 1);
    return;
  }
  // A close on 20 January 2025 goes back to December 2024 and starts the period on 21 December. A
  // close on 30 March 2025 is cut to 28 February, and the added day makes the start 1 March.
  const int py = m == 1 ? y - 1 : y, pm = m == 1 ? 12 : m - 1;
  const int pd = day < DaysIn(py, pm) ? day : DaysIn(py, pm);
  *start = DateOf(py, pm, pd) + 1;
}

using t050060::InTransaction;

}  // namespace

ClT050Proc::ClT050Proc() = default;


long ClT050Proc::Init() {
  m_pAccess.reset(new (std::nothrow) ClT050Access);
  if (!m_pAccess) return -10000;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long current = 0, earlier = 0, oldest = 0;
  if (long r = g->GetNowYM(&current, &earlier); r < 0) return r;
  if (long r = g->GetPayPastYear(&oldest); r < 0) return r;
  // Checked before the members are set, so a reversed pair of months never reaches m_currentYM and
  // m_earlierYM.
  if (current < earlier) return kNoCalendar;
  m_currentYM = current, m_earlierYM = earlier;
  // Newest first, down to the oldest year with a pay header.
  m_years.clear();
  const long newest = current / 100;
  // An oldest year that is missing or later than the newest falls back to the newest, so the list
  // holds at least one year. With 2025 and 2022 it becomes 2025, 2024, 2023, 2022.
  if (oldest <= 0 || oldest > newest) oldest = newest;
  for (long y = newest; y >= oldest; --y) m_years.push_back(static_cast<int>(y));
  // The loads' running totals read the company record once, until the
  // window refreshes it (GetCompInfoBuf).
  m_sumJan.KeepCompany(), m_sumDec.KeepCompany();
  return g->GetCompInfo(&m_comp);
}

// Lower end of the pay months treated as the reduction's; the callers pair it with 202501 as the
// upper end. NenchoPayType 1 lets December 2023 in, and 2 leaves January 2024 out.
long ClT050Proc::FirstReductionMonth() const {
  return m_comp.NenchoPayType == 1 ? 202312 : m_comp.NenchoPayType == 2 ? 202402 : 202401;
}

// Reads the source header, replaces what depends on the month with the target's calendar values
// and inserts it under the target month. The month part of toYM must be 1 to 12, which CreateMonth
// checks, because it indexes the calendar columns below.
long ClT050Proc::CopyHeader(long shainId, long fromYM, long toYM, DATE stamp) {
  StPHEDINFO h{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetPhedInfo(&h, fromYM, shainId, &found); r < 0) return r;
  if (found == 0) return 0;  // no header: the rows alone are copied
  const int year = static_cast<int>(toYM / 100), month = static_cast<int>(toYM % 100);
  StT050SHIMEROW close{};
  int rows = 0;
  if (long r = m_pAccess->GetShimeInfo(&rows, year, h.GroupID, reinterpret_cast<char*>(&close), sizeof close); r < 0)
    return r;
  // A target month without a closing date is refused here, before the header is inserted, since
  // the pay period is derived from that date.
  if (rows == 0 || close.CloseDate[month - 1] == 0) return kNoCalendar;
  h.PayYM = static_cast<int32_t>(toYM);
  h.CreateYMD = stamp;
  h.UpdateYMD = 0;
  h.PayEndYMD = close.CloseDate[month - 1];
  // Needs PayEndYMD from the line before; until then the header still carries the source month's
  // closing date.
  PeriodOf(h.PayEndYMD, &h.PayStartYMD);
  h.PayLock = 1;
  StPCLDINFO cal{};
  long calRows = 0;
  if (long r = ClGyomuMgr::Instance()->GetPcldInfo(&cal, h.GroupID, year, &calRows); r < 0) return r;
  if (calRows == 0) return kNoCalendar;
  // The calendar's monthly columns lie one after another, so for toYM 202403 the offset 2 reaches
  // the third. They are loaded by bytes because the packed record does not align them.
  h.SimePayYM = wp::LoadUnaligned(&cal.CloseYM1 + (month - 1));
  h.PayPayYM = wp::LoadUnaligned(&cal.PayDateYM1 + (month - 1));
  t050060::WorkEmployerEmployment(h, m_comp.KoyoType, wp::LoadUnaligned(&cal.PayDate1 + (month - 1)), h.KoyohokenTaishouTotal);
  if (m_comp.SubstitutionHolidayTimeYN == 0) h.SubstitutionHolidayTime = 0;
  if (m_comp.PaidHolidayTimeYN == 0) h.YukyuZanTime = 0;
  // Before the child-support levy's term the copy has none; the stored
  // health premiums hold it, so it leaves them too.
  if (toYM < 202604 || (toYM == 202604 && m_comp.ShahoChoshuHoho == 0)) {
    // The subtraction has to come before the levy columns are zeroed. A health premium of 15,000
    // that holds a levy of 300 becomes 14,700; a source header with no levy keeps its premium.
    h.KenpoKinShain -= h.KodomoShienKinShain;
    h.KenpoKinCompany -= h.KodomoShienKinCompany;
    h.KodomoShienKinShain = 0;
    h.KodomoShienKinCompany = 0;
  }
  return ClTblAcr::Instance()->InsertPhedInfo(&h, 0);
}

using t050060::CopyTable;

// Each CopyTable call gets one function to open and count the source rows, one to fetch a row, one
// to insert it, and a filter. The first table that fails ends the copy with its code.
long ClT050Proc::CopyRows(long shainId, long fromYM, long toYM, DATE stamp) {
  ClT050Access* a = m_pAccess.get();
  auto all = [](const auto&) { return true; };
  if (long r = CopyTable<StPSKJINFO>([&](int* n) { return a->GetPskjTable(n, shainId, fromYM); },
                                     [&](long z, char* b, long i) { return a->GetPskjTableRow(z, b, i); },
                                     [&](const StPSKJINFO* p) { return a->InsertPskjInfo(p); }, all, toYM, stamp);
      r < 0)
    return r;
  // Hourly paid leave and substitute holidays only where the company keeps them.
  auto kept = [&](const StPKININFO& k) {
    // DayKind 11 depends on PaidHolidayTimeYN and 13 to 15 on SubstitutionHolidayTimeYN, the same
    // flags by which CopyHeader zeroes the matching header fields. The two places must agree, or a
    // header and its rows would tell different stories.
    if (k.DayKind == 11 && m_comp.PaidHolidayTimeYN == 0) return false;
    return !(k.DayKind >= 13 && k.DayKind <= 15 && m_comp.SubstitutionHolidayTimeYN == 0);
  };
  if (long r = CopyTable<StPKININFO>([&](int* n) { return a->GetPkinTable(n, shainId, fromYM); },
                                     [&](long z, char* b, long i) { return a->GetPkinTableRow(z, b, i); },
                                     [&](const StPKININFO* k) { return a->InsertPkinInfo(k); }, kept, toYM, stamp);
      r < 0)
    return r;
  return CopyTable<StPBNKINFO>([&](int* n) { return a->GetPbnkTable(n, shainId, fromYM); },
                               [&](long z, char* b, long i) { return a->GetPbnkTableRow(z, b, i); },
                               [&](const StPBNKINFO* b) { return a->InsertPbnkInfo(b); }, all, toYM, stamp);
}

// Replaces the target month's overtime row. The delete comes before the search, so a source month
// without a row leaves the target without one too.
long ClT050Proc::CopyOvertime(long shainId, long fromYM, long toYM) {
  if (m_comp.LaborStandardLawFlag != 1) return 0;
  ClTblAcr* t = ClTblAcr::Instance();
  StPZANINFO z{};
  z.PayYM = static_cast<int32_t>(toYM), z.ShainID = static_cast<int32_t>(shainId);
  if (long r = t->DeletePzanInfo(&z, 0); r < 0) return r;
  // The record served as the delete's key, so it is emptied before it becomes the search key and
  // then receives the source row.
  z = StPZANINFO{};
  z.PayYM = static_cast<int32_t>(fromYM), z.ShainID = static_cast<int32_t>(shainId);
  const long found = t->SearchPzanInfo(&z);
  // Zero means that the source has no row and is returned as success; a negative value is an
  // error.
  if (found <= 0) return found;
  z.PayYM = static_cast<int32_t>(toYM);
  return t->InsertPzanInfo(&z, 0);
}

long ClT050Proc::CreateMonth(long shainId, long fromYM, long toYM) {
  if (!m_pAccess) return -10008;
  // Keeps month - 1 within the twelve calendar columns that CopyHeader indexes.
  if (toYM % 100 < 1 || toYM % 100 > 12) return -10007;
  // Taken once, so the header and the copied rows carry the same creation time.
  const DATE stamp = ledgerdb::Now();
  return InTransaction(m_pAccess.get(), [&]() -> long {
    if (long r = CopyHeader(shainId, fromYM, toYM, stamp); r < 0) return r;
    if (long r = CopyRows(shainId, fromYM, toYM, stamp); r < 0) return r;
    if (long r = CopyOvertime(shainId, fromYM, toYM); r < 0) return r;
    // Has to follow CopyHeader: SetFixedTaxOrder counts a pay month only when its header is found,
    // so the new month gets its number only once it is inserted.
    if (toYM < FirstReductionMonth() || toYM > 202501) return 0;
    return RenumberFixedTaxUse(shainId);
  });
}

long ClT050Proc::DeleteMonth(long shainId, long payYM, int* fixedTax) {
  if (!fixedTax) return -10007;
  if (!m_pAccess) return -10008;
  *fixedTax = 0;
  // Held apart from *fixedTax until the transaction's result is known, so a failed delete reports
  // 0 to the caller.
  int cleared = 0;
  ClT050Access* a = m_pAccess.get();
  long r = InTransaction(a, [&]() -> long {
    if (long e = a->DeletePayTable(shainId, payYM); e < 0) return e;
    if (long e = a->DeletePskjTable(shainId, payYM); e < 0) return e;
    if (long e = a->DeletePkinInfo(shainId, payYM); e < 0) return e;
    if (long e = a->DeletePbnkInfo(shainId, payYM); e < 0) return e;
    StPZANINFO z{};
    z.PayYM = static_cast<int32_t>(payYM), z.ShainID = static_cast<int32_t>(shainId);
    if (long e = ClTblAcr::Instance()->DeletePzanInfo(&z, 0); e < 0) return e;
    // Outside the reduction's months the delete ends here as a success, with cleared still 0.
    if (payYM < FirstReductionMonth() || payYM > 202501) return 0;
    // The month's reduction record goes with it, by its full pay month.
    ClFixedTaxReductionMgr* m = ClFixedTaxReductionMgr::Instance();
    if (long e = m->SetCalcInfo(0); e < 0) return e;
    if (long e = m->ClearFixedTaxReductionOf(shainId, payYM); e < 0) return e;
    // Runs after the pay header is deleted, so the renumbering inside no longer finds this month
    // and the later payments move up.
    if (long e = ForgetFixedTaxUse(shainId, 0, payYM); e < 0) return e;
    cleared = 1;
    return 0;
  });
  if (r >= 0) *fixedTax = cleared;
  return r < 0 ? r : 0;
}

// Clears one payment's slot in the employee record, numbers the remaining payments again and
// stores both together. Kind 0 means pay and takes a pay month as key; any other kind means a
// bonus, with its round in the last two digits. An employee without a record is a success with
// nothing to do.
long ClT050Proc::ForgetFixedTaxUse(long shainId, long kind, long key) {
  StSHEDINFO shain{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedInfo(&shain, shainId, &rows); r < 0) return r;
  if (rows == 0) return 0;
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  if (long r = fx->SetCalcInfo(kind); r < 0) return r;
  // January 2024 and 2025 share the record's first month: only the one
  // paid within the reduction's period holds it.
  const long within = fx->CheckSelWithinPeriod(key, shainId);
  if (within < 0) return within;
  // Key 202403 gives slot 2, which is bytes 40 to 59 counted from the first payment's fields.
  const int slot = static_cast<int>(key % 100) - 1;
  char* first = kind == 0 ? reinterpret_cast<char*>(&shain.PayDeductionPreTaxKin1)
                          : reinterpret_cast<char*>(&shain.BonusDeductionPreTaxKin1);
  // CheckSelWithinPeriod returns 0 for a payment inside the period. The slot test keeps the write
  // within the 12 pay or 5 bonus entries, and the 20 bytes take both amounts and the order.
  if (within == 0 && slot >= 0 && slot < (kind == 0 ? 12 : 5)) std::memset(first + slot * 20, 0, 20);
  if (long r = SetFixedTaxOrder(&shain); r < 0) return r;
  if (long r = ClTblAcr::Instance()->UpdateShedInfo(&shain, 0); r < 0) return r;
  // The records' order numbers follow the record's.
  if (long r = RenumberFixedTaxRecords(shain); r < 0) return r;
  // Selects the caller's kind again, because the bonus loop in SetFixedTaxOrder leaves the shared
  // manager set to bonuses.
  return fx->SetCalcInfo(kind);
}

// Changes only the record in memory; the caller has to store it. It collects the qualifying
// payments with their pay dates, sorts them and writes 1, 2, 3 and so on into their order fields.
long ClT050Proc::SetFixedTaxOrder(StSHEDINFO* shain) {
  if (!shain) return -10007;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  const long id = shain->ShainID;
  StPCLDINFO cal24{}, cal25{};
  StBCLDINFO bonus{};
  long rows = 0;
  if (long r = g->GetPcldInfo(&cal24, shain->GroupID, 2024, &rows); r < 0) return r;
  if (long r = g->GetPcldInfo(&cal25, shain->GroupID, 2025, &rows); r < 0) return r;
  if (long r = g->GetBcldInfo(&bonus, 2024, &rows); r < 0) return r;
  // Each payment's order lies with its two amounts (before, reduction,
  // order): one payment's fields after another.
  constexpr size_t kStride = offsetof(StSHEDINFO, PayOrderRecord2) - offsetof(StSHEDINFO, PayOrderRecord1);
  static_assert(offsetof(StSHEDINFO, BonusOrderRecord2) - offsetof(StSHEDINFO, BonusOrderRecord1) == kStride);
  // The order fields of the packed record: written by bytes.
  int32_t* order[17];
  for (int m = 0; m < 12; ++m)
    order[m] = reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&shain->PayOrderRecord1) + m * kStride);
  for (int b = 0; b < 5; ++b)
    order[12 + b] = reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&shain->BonusOrderRecord1) + b * kStride);
  // An unused candidate keeps date 0 and entry -1: it sorts to the front and is passed over when
  // the numbers are given out.
  struct Candidate {
    DATE date = 0;
    int entry = -1;
  } c[17];
  // A month qualifies when its header exists and its check returns 0. setKind may be false only
  // while the manager is already set to pay, as it is for January 2025 right after the month loop.
  auto payMonth = [&](long ym, bool setKind) -> long {  // 1 when it qualifies
    StPHEDINFO h{};
    long found = 0;
    if (long r = g->GetPhedInfo(&h, ym, id, &found); r < 0) return r;
    if (setKind)
      if (long r = fx->SetCalcInfo(0); r < 0) return r;
    const long in = fx->CheckSelWithinPeriod(ym, id);
    if (in < 0) return in;
    return found > 0 && in == 0 ? 1 : 0;
  };
  for (int m = 1; m <= 12; ++m) {
    // Cleared before the check, so a month that no longer qualifies does not keep its old number.
    wp::StoreUnaligned(order[m - 1], 0);
    const long q = payMonth(2024 * 100 + m, true);
    if (q < 0) return q;
    if (q) c[m - 1] = {wp::LoadUnaligned(&cal24.PayDate1 + (m - 1)), m - 1};
  }
  // January 2025 is paid in the period when paid in December.
  const long jan = payMonth(202501, false);
  if (jan < 0) return jan;
  // Replaces January 2024's candidate if there was one, since both share the first slot. This must
  // happen before the sort, while c[0] still stands for January.
  if (jan) c[0] = {cal25.PayDate1, 0};
  const DATE* bonusDate[5] = {&bonus.BonusDate1, &bonus.BonusDate2, &bonus.BonusDate3, &bonus.BonusDate4,
                              &bonus.BonusDate5};
  for (int r = 1; r <= 5; ++r) {
    wp::StoreUnaligned(order[11 + r], 0);
    StBHEDINFO b{};
    // Bonuses are keyed by year and round, 202401 to 202405; round 1 goes to entry 12.
    b.ShoriYearCount = 2024 * 100 + r, b.ShainID = static_cast<int32_t>(id);
    const long found = ClTblAcr::Instance()->SearchBhedInfo(&b);
    if (found < 0) return found;
    if (fx->SetCalcInfo(1) < 0) continue;
    // A bonus that cannot be checked is left out, not an error.
    if (found > 0 && fx->CheckSelWithinPeriod(2024 * 100 + r, id) == 0) c[11 + r] = {wp::LoadUnaligned(bonusDate[r - 1]), 11 + r};
  }
  // By pay date; among equal dates the first found stays first.
  for (int i = 0; i < 16; ++i) {
    int best = i;
    for (int j = i + 1; j < 17; ++j)
      if (c[j].date < c[best].date) best = j;
    std::swap(c[i], c[best]);
  }
  int n = 0;
  // Pay and bonuses share one count: pay on 25 May, a bonus on 10 June and pay on 25 June get 1, 2
  // and 3.
  for (const Candidate& k : c)
    if (k.entry >= 0) wp::StoreUnaligned(order[k.entry], ++n);
  return 0;
}

// The order fields in `shain` must be filled by SetFixedTaxOrder beforehand, because they are
// stored here as they stand. `heads` must have 12 entries, with entry m matching the record's pay
// slot m.
long ClT050Proc::SaveFixedTaxReduction(StSHEDINFO shain, long year, const StPHEDINFO* heads) {
  if (!heads) return -10007;
  if (!m_pAccess) return -10008;
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  return InTransaction(m_pAccess.get(), [&]() -> long {
    if (long r = ClTblAcr::Instance()->UpdateShedInfo(&shain, 0); r < 0) return r;
    StPCLDINFO cal{};
    long rows = 0;
    if (long r = ClGyomuMgr::Instance()->GetPcldInfo(&cal, shain.GroupID, year, &rows); r < 0) return r;
    if (long r = fx->SetCalcInfo(0); r < 0) return r;
    const DATE lastDay = DateOf(2024, 12, 31);
    for (int m = 0; m < 12; ++m) {
      StPHEDINFO h = heads[m];
      // Also skips the empty entries that stand for locked months, since their ShainID is 0.
      if (h.ShainID <= 0 || h.PayYM < FirstReductionMonth() || h.PayYM > 202501) continue;
      const int month = h.PayYM % 100;
      // Comparing with the start of 1 January 2025 keeps a pay date of 31 December whatever its
      // time of day. The date comes from the calendar of `year`, at the header's own month.
      if (month < 1 || month > 12 || wp::LoadUnaligned(&cal.PayDate1 + (month - 1)) >= lastDay + 1) continue;
      if (long r = ClTblAcr::Instance()->UpdatePhedInfo(&h, 0); r < 0) return r;
      // The month's fields of the record: tax before, reduction, order.
      const char* f = reinterpret_cast<const char*>(&shain.PayDeductionPreTaxKin1) + m * 20;
      CY pre, red;
      int32_t order = 0;
      // Copied by bytes because the packed fields are not aligned; the amounts go into CY
      // unscaled, as they are stored.
      std::memcpy(&pre.int64, f, 8);
      std::memcpy(&red.int64, f + 8, 8);
      std::memcpy(&order, f + 16, 4);
      if (long r = fx->StoreFixedTaxReductionOf(shain.ShainID, h.PayYM, order, pre, red); r < 0) return r;
    }
    // The bonuses' records too: the order counts pay and bonus together.
    return RenumberFixedTaxRecords(shain);
  });
}

// Passes the order numbers of a finished employee record to the reduction records. The record must
// already have been through SetFixedTaxOrder, or old numbers would be spread.
long ClT050Proc::RenumberFixedTaxRecords(const StSHEDINFO& shain) {
  ClFixedTaxReductionMgr* fx = ClFixedTaxReductionMgr::Instance();
  // Slot n of a kind: tax before, reduction, order (20 bytes a payment).
  const auto orderAt = [&](long kind, int n) {
    const char* f = reinterpret_cast<const char*>(kind == 0 ? &shain.PayDeductionPreTaxKin1 : &shain.BonusDeductionPreTaxKin1);
    int32_t o = 0;
    std::memcpy(&o, f + n * 20 + 16, 4);
    return static_cast<long>(o);
  };
  // January's slot holds January 2024 or January 2025, whichever counts.
  for (int m = 1; m <= 12; ++m)
    for (long key : {2024L * 100 + m, m == 1 ? 202501L : 0L})
      if (key != 0)
        if (long r = fx->RenumberFixedTaxReductionOf(shain.ShainID, 0, key, orderAt(0, m - 1)); r < 0) return r;
  // Bonus keys run from 202401 to 202405, so here the last two digits are the round and not a
  // month.
  for (int b = 1; b <= 5; ++b)
    if (long r = fx->RenumberFixedTaxReductionOf(shain.ShainID, 1, 202400 + b, orderAt(1, b - 1)); r < 0) return r;
  return 0;
}

// Used when a month was added: unlike ForgetFixedTaxUse it clears no amounts and only numbers the
// payments again. The record is stored before its numbers are passed on.
long ClT050Proc::RenumberFixedTaxUse(long shainId) {
  StSHEDINFO shain{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedInfo(&shain, shainId, &rows); r < 0) return r;
  if (rows == 0) return 0;
  if (long r = SetFixedTaxOrder(&shain); r < 0) return r;
  if (long r = ClTblAcr::Instance()->UpdateShedInfo(&shain, 0); r < 0) return r;
  return RenumberFixedTaxRecords(shain);
}
