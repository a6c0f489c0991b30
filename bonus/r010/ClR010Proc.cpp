// Bonus rounds (see ClR010Proc.h).
#include "ClR010Proc.h"

#include <cstdio>
#include <cstring>

#include "LedgerDb.h"
#include "ClDataAcr.h"
#include "ClGetsujiProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace {


// The month must be 1 to 12, as it indexes the table directly. Century years are leap years only
// when divisible by 400: 2000 has 29 days in February, 1900 has 28.
int DaysIn(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 29 : d[m - 1];
}

CString Text(int y, int m, int d) {
  CString s;
  s.Format("%04d-%02d-%02d 00:00:00", y, m, d);
  return s;
}

// Year and number as one sortable key: round 3 of 2025 is 202503. It looks like a yyyymm value but
// the last two digits are the round number, so the two kinds must not be compared.
long YearCount(const StR010LISTDATA& b) { return b.Year * 100L + b.Number; }

}  // namespace

long ClR010Proc::Init() { return 0; }

// The pointer leads into m_list and is valid until LoadList rebuilds it. An index out of range,
// negative ones included, gives null.
const StR010LISTDATA* ClR010Proc::GetItem(long i) const {
  return i >= 0 && i < GetCount() ? &m_list[static_cast<size_t>(i)] : nullptr;
}

// The list built here is what the proposals, checks and deletion work from, and index 0 must be
// the newest round. The commands that write do not update it, so the caller has to load again
// after each one. If the first read fails the old list survives; if a single year fails afterwards
// the list is left empty.
long ClR010Proc::LoadList() {
  long years = 0;
  if (long r = m_access.GetBcldData(&years)) return r;
  if (years <= 0) return -17005;
  m_list.clear();
  // Newest year first, and within a year number 5 down to 1.
  std::vector<StR010BCLDROW> rows(static_cast<size_t>(years));
  for (long i = 0; i < years; ++i)
    if (long r = m_access.GetBcldRow(i, &rows[static_cast<size_t>(i)])) return r;
  // Walks the years backwards, which gives newest first because the rows come in ascending order
  // of year.
  for (long i = years - 1; i >= 0; --i) {
    const StR010BCLDROW& y = rows[static_cast<size_t>(i)];
    for (int n = 5; n >= 1; --n) {
      const auto& b = y.Bonus[n - 1];
      // An empty pay date marks an unused slot. Delete relies on this: it blanks the slot instead
      // of removing a row.
      if (b.PayDate == 0) continue;
      StR010LISTDATA e{};
      e.Year = y.Year;
      e.Month = static_cast<int32_t>(wp::DateToYmd(b.PayDate) / 100 % 100);
      e.Number = n;
      std::memcpy(e.Name, b.Name, sizeof e.Name);
      // The copied bytes need not contain a terminator, so the last one is forced.
      e.Name[sizeof e.Name - 1] = 0;
      e.PayDate = b.PayDate;
      e.Status = b.Status;
      m_list.push_back(e);
    }
  }
  return 0;
}

// Returns 0 with a proposal or a negative error. In an empty list the proposal is round 1 of the
// latest year and question stays 0. Otherwise question is 17001 if sumiYC lies before the newest
// round and 17003 if it does not, and the dialog asks accordingly.
long ClR010Proc::ProposeNew(long latestYM, long sumiYC, StR010LISTDATA* target, StR010LISTDATA* prev,
                            long* question) const {
  *target = StR010LISTDATA{};
  *prev = StR010LISTDATA{};
  *question = 0;
  const long latestYear = latestYM / 100;
  target->Year = static_cast<int32_t>(latestYear), target->Number = 1, target->Month = static_cast<int32_t>(latestYM % 100);
  if (m_list.empty()) return 0;
  *prev = m_list[0];
  // Numbers continue only within the same year: with latest month 202504 and newest round 2 of
  // 2025 the proposal is round 3, while a newest round from 2024 leaves it at round 1. Five is the
  // limit, the number of slots in a year's row.
  if (prev->Year == latestYear) {
    if (prev->Number >= 5) return -17000;
    target->Number = prev->Number + 1;
    target->Month = prev->Month;
    // After a round paid on December 31 no later day is left in that year for another.
    if (wp::DateToYmd(prev->PayDate) % 10000 == 1231) return -17004;
  }
  *question = sumiYC < YearCount(*prev) ? 17001 : 17003;
  return 0;
}

// Gives 1 for an acceptable date, 17011 if a new first round would have to move into the previous
// year, and a negative code otherwise. Callers must therefore test for below zero, not for
// nonzero. prevNumber is written only with 17011 and may be null.
long ClR010Proc::CheckPayDate(long ymd, bool create, const StR010LISTDATA& t, const StR010LISTDATA& p, long latestYM,
                              long introYM, long* prevNumber) {
  const long year = ymd / 10000;
  // A first round dated outside its own year can be accepted only on creation and only one year
  // back. That year must exist in the calendar and must not precede the year the company started.
  if (t.Number == 1 && year != t.Year) {
    if (!create) return -17012;
    if (year != t.Year - 1) return -17010;
    StBCLDINFO cal{};
    cal.ShoriYear = static_cast<int32_t>(year);
    long found = ClTblAcr::Instance()->SearchBcldInfo(&cal);
    if (found < 0) return found;
    if (found == 0) return -17010;
    if (latestYM / 100 == introYM / 100) return -17010;
    if (p.Year == year) {
      if (p.Number >= 5) return -17000;
      if (ymd <= wp::DateToYmd(p.PayDate)) return -17009;
    }
    // With target round 1 of 2025, date 20241225 and the newest round being number 2 of 2024 paid
    // on 20241210, the new round becomes number 3 of 2024.
    if (prevNumber) *prevNumber = p.Year == t.Year - 1 ? p.Number + 1 : 1;
    return 17011;
  }
  long lower;
  if (t.Number == 1) {
    // The lower bound itself is excluded, so December 31 of the previous year makes January 1 the
    // first valid day.
    lower = (t.Year - 1) * 10000L + 1231;
  } else {
    lower = wp::DateToYmd(p.PayDate);
    if (lower % 10000 == 1231) return -17004;
  }
  // Not before the month before the company's first month.
  const long iy = introYM / 100, im = introYM % 100;
  // Last day of the month before the company's first month: 202504 gives 20250331, so April 1 is
  // the first day allowed. January steps back into the previous year, 202501 giving 20241231.
  const long py = im == 1 ? iy - 1 : iy, pm = im == 1 ? 12 : im - 1;
  const long intro = wp::PartsToYmd(py, pm, DaysIn(static_cast<int>(py), static_cast<int>(pm)));
  bool raised = false;
  // Remembers which bound was decisive, because a date that is too early then gets its own error
  // code.
  if (introYM > 0 && intro > lower) lower = intro, raised = true;
  if (lower < ymd && ymd <= t.Year * 10000L + 1231) return 1;
  return raised ? -17011 : -17009;
}

// Finds the latest date among the counter rows, starting from January 1 of the year. An earlier
// pay date gives 17004, which is a question for the user and not an error; a date equal to the
// latest one passes.
long ClR010Proc::CheckPayCounter(long ymd, long year) {
  long n = 0;
  if (long r = m_access.GetPcntData(&n)) return r;
  long lower = year * 10000 + 101;
  for (long i = 0; i < n; ++i) {
    DATE d = 0;
    if (long r = m_access.GetPcntRow(i, &d)) return r;
    if (wp::DateToYmd(d) > lower) lower = wp::DateToYmd(d);
  }
  return ymd < lower ? 17004 : 0;
}

// Keeps a changed pay date between the same two calendar dates as the old one. With 0625 and 0725
// around an old date of 0710, 0625 to 0724 pass and 0725 gives 17009. Each row can only narrow the
// range, so the result must fit them all.
long ClR010Proc::CheckPayCalendar(long year, DATE oldDate, long ymd) {
  long n = 0;
  if (long r = m_access.GetPcldData(year, &n)) return r;
  long lower = year * 10000 + 101, upper = year * 10000 + 1231;
  const long old = wp::DateToYmd(oldDate);
  for (long i = 0; i < n; ++i) {
    DATE d[12] = {};
    if (long r = m_access.GetPcldRow(i, d)) return r;
    int m = 0;
    while (m < 12 && !(wp::DateToYmd(d[m]) > old)) ++m;
    long hi, lo;
    if (m == 12) hi = wp::DateToYmd(d[11]), lo = wp::DateToYmd(d[10]);
    else hi = wp::DateToYmd(d[m]), lo = m == 0 ? lower : wp::DateToYmd(d[m - 1]);
    if (lo > lower) lower = lo;
    if (hi && hi < upper) upper = hi;
  }
  return ymd < lower || ymd >= upper ? 17009 : 0;
}

// Runs inside the caller's transaction and only ever sets the flag; clearing it is up to the
// caller. The status comes from the loaded list, so a round that is just being created counts as
// status 0. Years up to 2004 are skipped.
long ClR010Proc::OldAgeCheck(long yearCount, StR010AFTER* after) {
  if (yearCount / 100 <= 2004) return 0;
  StR010LISTDATA b{};
  b.Year = static_cast<int32_t>(yearCount / 100), b.Number = static_cast<int32_t>(yearCount % 100);
  for (const StR010LISTDATA& e : m_list)
    if (YearCount(e) == yearCount) b.Status = e.Status;
  long n = 0;
  if (long r = m_access.FindStaffIdx(&b, &n)) return r;
  if (n > 0) after->oldAge = 1;
  return 0;
}

// Both updates belong to the caller's transaction, so if the second fails the first is rolled back
// with it.
long ClR010Proc::ClearPrif() {
  if (long r = ClGyomuMgr::Instance()->UpdateClearPrifInfo(2, 0)) return r;
  return ClGyomuMgr::Instance()->UpdateClearPrifInfo(5, 0);
}

// The end of a command's transaction: commit, or roll back what failed.
long ClR010Proc::Finish(long r) {
  if (r != 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  // A failed commit is rolled back on the same connection mask.
  r = ClDataAcr::CommitTrans(16);
  // Only a negative commit result is a failure; a positive one is turned into 0, because the
  // callers treat any nonzero value as an error.
  if (r < 0) ClDataAcr::RollbackTrans(16);
  return r < 0 ? r : 0;
}

// A failed BeginTrans returns directly, as there is nothing to roll back yet. After that each step
// runs only while r is 0, and the one exit is Finish, so the round, the counter and the earlier
// round's status change together or not at all.
long ClR010Proc::Create(const StR010LISTDATA& target, const StR010LISTDATA* prev, StR010AFTER* after) {
  *after = StR010AFTER{};
  if (long r = ClDataAcr::BeginTrans(16)) return r;
  // Taken once, so the rows written by this command carry the same time.
  const CString now = ledgerdb::DateTimeText(ledgerdb::Now());
  const long yc = YearCount(target);
  long r = m_access.UpdateBcnt(yc, now, 0);
  if (r == 0) r = ClearPrif();
  if (r == 0) r = OldAgeCheck(yc, after);
  if (r == 0) r = m_access.UpdateBonusData(&target, now);
  // The round before is set to status 1, which the list shows as processed. Number 0 means there
  // was none.
  if (r == 0 && prev && prev->Number) r = m_access.UpdateShoriJokyo(prev->Year, prev->Number, now, 1);
  if (r == 0) r = m_access.UpdateBhedBonusLock(yc, now);
  return Finish(r);
}

// Same pattern as Create, but the round already exists, so its own row is written only if the
// dialog changed the name or the date.
long ClR010Proc::Choose(const StR010LISTDATA& target, bool changed, long currentYC, StR010AFTER* after) {
  *after = StR010AFTER{};
  if (long r = ClDataAcr::BeginTrans(16)) return r;
  const CString now = ledgerdb::DateTimeText(ledgerdb::Now());
  const long yc = YearCount(target);
  long r = 0;
  if (currentYC < yc) r = m_access.UpdateBhedBonusLock(yc, now);
  if (r == 0 && changed) r = m_access.UpdateBonusData(&target, now);
  if (r == 0) r = m_access.UpdateBcnt(yc, now, 0);
  if (r == 0) r = ClearPrif();
  if (r == 0) r = OldAgeCheck(yc, after);
  if (r == 0) r = m_access.UpdateBhedBonusLock(yc, now);
  return Finish(r);
}

long ClR010Proc::CheckDelete(long index, long latestYM, bool* withData) {
  *withData = false;
  // Only the newest round may go; removing one further down would leave a gap in the numbering.
  if (index != 0) return -17008;
  const StR010LISTDATA* b = GetItem(0);
  if (!b) return -17003;
  long n = 0;
  if (long r = m_access.SearchBhedData(YearCount(*b), &n)) return r;
  if (n > 0) {
    // A round with stored rows is refused once its pay month has been reached. With latest month
    // 202507, a pay date of 20250710 is refused, while 20250810 may be deleted and sets withData
    // so that the user is asked first.
    if (latestYM >= wp::DateToYmd(b->PayDate) / 100) return -17007;
    *withData = true;
  }
  return 0;
}

long ClR010Proc::Delete(long index, bool withData, long currentYC, long latestYM, StR010AFTER* after) {
  *after = StR010AFTER{};
  if (index != 0 || m_list.empty()) return -17008;
  if (long r = ClDataAcr::BeginTrans(16)) return r;
  const CString now = ledgerdb::DateTimeText(ledgerdb::Now());
  // The copy keeps year and number, which address the slot, while name, date and status are
  // blanked. The key and the pay date are taken first because later steps need them.
  StR010LISTDATA cleared = m_list[0];
  const long yc = YearCount(cleared);
  const long paid = wp::DateToYmd(cleared.PayDate);
  cleared.Name[0] = 0;
  cleared.PayDate = 0;
  cleared.Status = 0;
  long r = m_access.UpdateBonusData(&cleared, now);
  if (r == 0 && withData) {
    r = m_access.DeleteBonusData(yc);
    // Applies only if stored rows were deleted and the pay date lies between June 1 and December
    // 31, 2024, both included.
    if (r == 0 && paid >= 20240601 && paid <= 20241231) {
      r = m_access.ClearTaxReduction(yc);
      after->resetReduction = 1;
    }
  }
  long next = 0;
  if (r == 0 && m_list.size() > 1) {
    // The round before becomes the newest and goes back to status 0, in progress. It also becomes
    // the current round unless it is too old to be chosen: with latest month 202504, round 2 of
    // 2024 gives 202402, but one from 2023 gives 0, no current round.
    const StR010LISTDATA& before = m_list[1];
    r = m_access.UpdateShoriJokyo(before.Year, before.Number, now, 0);
    next = before.Year < latestYM / 100 - 1 ? 0 : YearCount(before);
  }
  // If another round is current, the counter stays as it is.
  if (r == 0 && currentYC == yc) {
    r = m_access.UpdateBcnt(next, now, 1);
    if (r == 0) r = ClearPrif();
    if (r == 0) r = OldAgeCheck(yc, after);
  }
  r = Finish(r);
  // The rollback has undone the reset, so the caller must not announce it.
  if (r != 0) after->resetReduction = 0;
  return r;
}

// The limits are counted from the month after the payment, except the one for 75, which is the
// last day of the payment month itself. For 20251210 they are 1986-01-01 for 40, 1961-01-01 for
// 65, 1961-01-02 for date65For40, 1956-01-01 for 70 and 1950-12-31 for 75.
ClR010Proc::AgeDates ClR010Proc::AgeDatesOf(long ymd) {
  const int y = static_cast<int>(ymd / 10000), m = static_cast<int>(ymd / 100 % 100);
  const int ny = m == 12 ? y + 1 : y, nm = m == 12 ? 1 : m + 1;
  AgeDates a;
  a.date40 = Text(ny - 40, nm, 1);
  a.date65For40 = Text(ny - 65, nm, 2);
  a.date65 = Text(ny - 65, nm, 1);
  a.date70 = Text(ny - 70, nm, 1);
  a.date75 = Text(y - 75, m, DaysIn(y - 75, m));
  return a;
}

// On success the caller owns both memory blocks and must free them. If the company data cannot be
// read, rec is left untouched, so callers should pass it zeroed.
long ClR010Proc::ReadKaigo(long ymd, StGETSUJIKAIGO* rec) {
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  *rec = StGETSUJIKAIGO{};
  rec->ShahoChoshuHoho = comp.ShahoChoshuHoho;
  const AgeDates a = AgeDatesOf(ymd);
  const CString pay = ledgerdb::DateTimeText(wp::YmdToDate(ymd));
  if (long r = m_access.ReadKaigo40(&rec->Kaigo40, pay, a.date65For40, a.date40, &rec->Count40)) return r;
  if (long r = m_access.ReadKaigo65(&rec->Kaigo65, pay, a.date65, &rec->Count65)) {
    // The handle is cleared as well as freed, because AfterCommit frees whatever is still set,
    // even after an error.
    if (rec->Kaigo40) GlobalFree(rec->Kaigo40);
    rec->Kaigo40 = nullptr, rec->Count40 = 0;
    return r;
  }
  return 0;
}

// Only the two counts matter, so the blocks are freed here, also when the second read was skipped
// after an error. The result code has to be checked before any is used.
long ClR010Proc::CheckKenpoKosei(long ymd, bool* any) {
  *any = false;
  const AgeDates a = AgeDatesOf(ymd);
  const CString pay = ledgerdb::DateTimeText(wp::YmdToDate(ymd));
  HGLOBAL h75 = nullptr, h70 = nullptr;
  long n75 = 0, n70 = 0;
  long r = m_access.ReadKenpo75(&h75, pay, a.date75, &n75);
  if (r == 0) r = m_access.ReadKosei70(&h70, pay, a.date70, &n70);
  if (h75) GlobalFree(h75);
  if (h70) GlobalFree(h70);
  *any = n75 > 0 || n70 > 0;
  return r;
}

// Only the number of rows is used; the single bound column is there to satisfy the recordset. A
// missing date passes on either side, and both comparisons include June 1, 2024 itself.
long ClR010Proc::CountReductionTargets(long* count) {
  *count = 0;
  ClDataAcr acr;
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  long rows = 0;
  long r = acr.CreateRecordset(1,
                               "select SHEDT_ShainID from SHEDT where SHEDT_ZeihyoType = 1 and SHEDT_BonusShikyuYN = 1 "
                               "and (SHEDT_NyushaYMD <='2024-06-01' or SHEDT_NyushaYMD IS NULL) and "
                               "(SHEDT_TaishokuYMD >= '2024-06-01' or SHEDT_TaishokuYMD IS NULL)",
                               bind, 1, sizeof bind, &rows);
  if (r < 0) return r;
  *count = rows;
  return 0;
}
