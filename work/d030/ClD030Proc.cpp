// The plan-and-result data object: lists, look-ups, texts, the forwarders
// to the procedures and the row building the grid and the reports share.
#include "d030/ClD030Proc.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "d030/ClD030Access.h"
#include "common/WorkDates.h"
#include "win/afxwnd.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"

namespace {

using Rows = ClD030Access::Rows;

const char kD030Wide[] = "　";  // a full-width space

// indent full-width spaces and at most max bytes of a fixed-width text.
void D030Indent(char* out, size_t room, int indent, const char* text, int max) {
  // The cut at max is by bytes and strnlen stops at an earlier NUL, so a fixed-width field without
  // a terminator is read no further than max. The snprintf then cuts the whole, indent included,
  // to room - 1 bytes.
  std::string s;
  for (int i = 0; i < indent; ++i) s += kD030Wide;
  s.append(text, strnlen(text, static_cast<size_t>(max)));
  std::snprintf(out, room, "%s", s.c_str());
}

CString D030Args(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The finished argument text holds at most 511 bytes; vsnprintf drops the rest without an error.
// The format attribute on the declaration makes the compiler check callers, which is why CString
// arguments go in through GetString().
CString D030Args(const char* format, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  return CString(buf);
}

// Gives two procedure arguments in one text, "first, last", so a caller's format needs a single %s
// for both dates.
CString D030Range(long first, long last) {
  return ClD030Access::DateArg(first) + ", " + ClD030Access::DateArg(last);
}

}  // namespace

ClD030Proc::ClD030Proc() = default;

// The access object belongs to this object alone; copying is deleted in the class, so it is freed
// once.
ClD030Proc::~ClD030Proc() { delete m_access; }

long ClD030Proc::Attach(CWnd* window) {
  if (!window) return -10007;
  m_wnd = window;
  // Attaching again replaces the access object, so a pointer taken earlier from Access() is dead
  // afterwards. If the allocation fails m_access is null, and later database calls answer -10008.
  delete m_access;
  m_access = new (std::nothrow) ClD030Access;
  return m_access ? 0 : -10000;
}

// ---- lists

template <class Rec>
long ClD030Proc::Fetch(int kind, const char* proc, const char* args, std::vector<Rec>* list, long* count) {
  // Shared reader behind the list and single-row getters: one Query, then one Row call per index.
  // Rows are appended and the list is not cleared here, while count restarts at 0 and tells only
  // what this call added. When a row fails midway, the rows before it stay in the list and in
  // count.
  if (!list || !count) return -10007;
  if (!m_access) return -10008;
  *count = 0;
  long n = 0;
  if (long r = m_access->Query(static_cast<Rows>(kind), proc, args, &n)) return r;
  for (long i = 0; i < n; ++i) {
    // The row copy of a record kind may ask one byte more than bound.
    char buf[sizeof(Rec) + 8] = {};
    if (long r = m_access->Row(static_cast<Rows>(kind), buf, i)) return r;
    Rec rec;
    // The record is filled bytewise from the larger buffer, so Rec must stay a plain, trivially
    // copyable struct whose layout matches what Row writes.
    std::memcpy(&rec, buf, sizeof rec);
    list->push_back(rec);
    ++*count;
  }
  return 0;
}

long ClD030Proc::FetchGroups(std::vector<StD030GROUP>* list, long* count) {
  return Fetch(ClD030Access::kGroup, "GetGroup", "", list, count);
}

long ClD030Proc::FetchStaffOfSwodt(std::vector<StD030STAFF>* list, const StD030FINDCOND& find, long ym, long* count) {
  CString sel;
  if (long r = ClD030Access::StaffArgs(find, &sel)) return r;
  char proc[64];
  // The sort order is part of the procedure name. A value outside 0 to 3 falls back to 0, so no
  // name is built for a procedure such as _Sort7.
  std::snprintf(proc, sizeof proc, "GetStaffOfSwodt_Sort%d", find.Sort >= 0 && find.Sort <= 3 ? find.Sort : 0);
  // ShowAll goes to the procedure inverted: 0 when everything is wanted, 1 otherwise.
  // GetStaffCount passes the same three arguments and must be changed together with this call.
  return Fetch(ClD030Access::kStaff, proc, D030Args("%ld, %s, %d", ym, sel.GetString(), find.ShowAll ? 0 : 1), list,
               count);
}

long ClD030Proc::FetchStaffOfSregt(std::vector<StD030STAFF>* list, const StD030FINDCOND& find, long* count) {
  CString sel;
  if (long r = ClD030Access::StaffArgs(find, &sel)) return r;
  char proc[64];
  std::snprintf(proc, sizeof proc, "GetStaffOfSregt_Sort%d", find.Sort >= 0 && find.Sort <= 3 ? find.Sort : 0);
  return Fetch(ClD030Access::kStaff, proc, sel, list, count);
}

long ClD030Proc::FetchDepartments(std::vector<StD030BUMON>* list, long* count) {
  return Fetch(ClD030Access::kBumon, "GetBumonInfo", "", list, count);
}
long ClD030Proc::FetchBusinesses(std::vector<StD030MASTER>* list, long* count) {
  return Fetch(ClD030Access::kMaster, "GetBusinessInfo", "", list, count);
}
long ClD030Proc::FetchDispBusinesses(std::vector<StD030MASTER>* list, long* count) {
  return Fetch(ClD030Access::kMaster, "GetDispBusinessInfo", "", list, count);
}
long ClD030Proc::FetchWorks(std::vector<StD030MASTER>* list, long* count) {
  return Fetch(ClD030Access::kMaster, "GetWorkInfo", "", list, count);
}
long ClD030Proc::FetchDispWorks(std::vector<StD030MASTER>* list, long* count) {
  return Fetch(ClD030Access::kMaster, "GetDispWorkInfo", "", list, count);
}
long ClD030Proc::FetchLinks(long shainId, std::vector<StD030LINK>* list, long* count) {
  return Fetch(ClD030Access::kLink, "GetLinkInfo", D030Args("%ld", shainId), list, count);
}
long ClD030Proc::FetchDispLinks(long shainId, std::vector<StD030LINK>* list, long* count) {
  return Fetch(ClD030Access::kLink, "GetLinkDispInfo", D030Args("%ld", shainId), list, count);
}
long ClD030Proc::FetchOrder(long shainId, long ym, std::vector<StD030ORDER>* list, long* count) {
  return Fetch(ClD030Access::kOrder, "GetSwodtInfo", D030Args("%ld, %ld", shainId, ym), list, count);
}
long ClD030Proc::FetchOrderUnmatch(long shainId, long ym, std::vector<StD030ORDER>* list, long* count) {
  return Fetch(ClD030Access::kOrder, "GetSwodtUnmatchInfo", D030Args("%ld, %ld", shainId, ym), list, count);
}
long ClD030Proc::FetchStaffOrder(long shainId, long ym, long all, std::vector<StD030ORDER>* list, long* count) {
  // A non-zero all picks the procedure for the full list, 0 the one with Disp in its name; the
  // arguments are the same for both.
  return Fetch(ClD030Access::kOrder, all ? "GetSwodtInfo" : "GetSwodtDispInfo", D030Args("%ld, %ld", shainId, ym),
               list, count);
}
long ClD030Proc::FetchMonthOrder(long ym, long all, std::vector<StD030ORDER>* list, long* count) {
  return Fetch(ClD030Access::kOrder, all ? "GetSwodtOrderClassDetail" : "GetSwodtOrderClassDetailDisp",
               D030Args("%ld", ym), list, count);
}

long ClD030Proc::LoadGroups() {
  m_groups.clear();
  long n = 0;
  return FetchGroups(&m_groups, &n);
}

long ClD030Proc::LoadStaff(long ym, const StD030FINDCOND& find) {
  // Both lists are emptied before the first query, so after a failure no employees of the earlier
  // month or search are left. If the first query fails, the ledger list stays empty too.
  m_staff.clear();
  m_ledgerStaff.clear();
  long n = 0;
  if (long r = FetchStaffOfSwodt(&m_staff, find, ym, &n)) return r;
  return FetchStaffOfSregt(&m_ledgerStaff, find, &n);
}

long ClD030Proc::LoadDepartments() {
  m_bumon.clear();
  long n = 0;
  return FetchDepartments(&m_bumon, &n);
}

long ClD030Proc::LoadMasters() {
  m_business.clear();
  m_work.clear();
  long n = 0, got = 0;
  // Each master is counted first and read only when the count is not 0. An empty table therefore
  // leaves an empty list and still answers 0.
  if (long r = GetAllBusinessCount(&n)) return r;
  if (n != 0)
    if (long r = FetchBusinesses(&m_business, &got)) return r;
  if (long r = GetAllWorkCount(&n)) return r;
  if (n != 0)
    if (long r = FetchWorks(&m_work, &got)) return r;
  return 0;
}

long ClD030Proc::LoadOrder(long shainId, long ym, long showAll) {
  m_order.clear();
  long n = 0;
  return FetchStaffOrder(shainId, ym, showAll, &m_order, &n);
}

long ClD030Proc::BuildRows(long ym) {
  long counter = 0;
  // Works on m_order, so LoadOrder has to run first for the same employee and month. Skip 0 keeps
  // pairs without any entry, and closeDay 0 asks for the calendar month.
  long r = BuildEmployeeRows(0, ym, 0, m_order, &m_rows, &counter, true);
  // Summed even when the build failed, so the rows made up to that point carry their subtotals;
  // the build's result is still what the caller gets.
  SumBusinessRows(&m_rows);
  return r;
}

void ClD030Proc::ClearRows() { m_rows.clear(); }

StD030STAFF ClD030Proc::GetStaff(long n) const {
  // An index out of range gives a zeroed record instead of an error; callers can tell it by
  // ShainID 0.
  return n >= 0 && n < GetEmployeeCount() ? m_staff[static_cast<size_t>(n)] : StD030STAFF{};
}

StD030STAFF ClD030Proc::GetStaffById(long shainId) const {
  for (const StD030STAFF& s : m_staff)
    if (s.ShainID == shainId) return s;
  return StD030STAFF{};
}

StD030STAFF ClD030Proc::GetLedgerStaff(long n) const {
  return n >= 0 && n < GetLedgerStaffCount() ? m_ledgerStaff[static_cast<size_t>(n)] : StD030STAFF{};
}

StD030ROW* ClD030Proc::GetRow(long n) {
  // The pointer goes into m_rows and is valid only until the rows are built or cleared again. Out
  // of range answers nullptr.
  return n >= 0 && n < GetRowCount() ? &m_rows[static_cast<size_t>(n)] : nullptr;
}

void ClD030Proc::GetStaffName(long shainId, char* out, int indent) {
  // Looks among the month's employees first and asks the database only for somebody not held
  // there. The text is empty when neither knows the id. The caller's buffer needs 31 bytes plus 3
  // for each indent step.
  if (!out) return;
  out[0] = '\0';
  StD030STAFF s = GetStaffById(shainId);
  // GetStaffById answers a zeroed record for an unknown id, which would match shainId 0; the extra
  // test keeps that from counting as a hit.
  long n = shainId != 0 && s.ShainID == shainId ? 1 : 0;
  if (!n && (GetDirectStaff(shainId, &s, &n) != 0 || n == 0)) return;
  D030Indent(out, 31 + 3 * static_cast<size_t>(indent), indent, s.Name, 30);
}

void ClD030Proc::GetBusinessName(long id, char* out) const {
  // The buffer needs 21 bytes. An unknown id leaves it empty, and the loop runs to the end, so
  // with duplicate ids the last one gives the name.
  if (!out) return;
  out[0] = '\0';
  for (const StD030MASTER& m : m_business)
    if (m.ID == id) std::snprintf(out, 21, "%.20s", m.Name);
}

void ClD030Proc::GetWorkName(long id, char* out, int indent) const {
  if (!out) return;
  out[0] = '\0';
  for (const StD030MASTER& m : m_work)
    if (m.ID == id) D030Indent(out, 21 + 2 * static_cast<size_t>(indent), indent, m.Name, 20);
}

void ClD030Proc::GetDepartmentName(long id, char* out) const {
  if (!out) return;
  out[0] = '\0';
  if (id == 0) return;
  for (const StD030BUMON& b : m_bumon)
    if (b.BumonID == id) std::snprintf(out, 31, "%.30s", b.Name);
}

StD030GROUP ClD030Proc::FindGroup(long id) const {
  for (const StD030GROUP& g : m_groups)
    if (g.GroupID == id) return g;
  return StD030GROUP{};
}

StD030BUMON ClD030Proc::FindDepartment(long id) const {
  for (const StD030BUMON& b : m_bumon)
    if (b.BumonID == id) return b;
  return StD030BUMON{};
}

// ---- texts and dates

long ClD030Proc::GetEraSetting() const {
  // Stays 0 when the manager sets nothing; the manager's result is not passed on.
  long v = 0;
  ClGyomuMgr::Instance()->GetGengou(&v);
  return v;
}

const char* ClD030Proc::GetCompanyName() const {
  // One static buffer serves every call, so the text is valid only until the next call; copy it to
  // keep it. It is emptied first so that an earlier name cannot show through.
  static char name[256];
  name[0] = '\0';
  ClGyomuMgr::Instance()->GetCompName(name);
  return name;
}

namespace {
void D030MonthText(const ClD030Proc& p, long ymd, short kind, char* out) {
  long y = ymd / 10000, m = ymd / 100 % 100;
  // Lets callers step a month without handling the year's ends: month 0 becomes December of the
  // year before (20240015 gives 20231201) and month 13 January of the next (20241301 gives
  // 20250101). The test uses the month taken at the start, so only one of the two corrections can
  // apply.
  if (m == 0) ymd = (y - 1) * 10000 + 1201;
  if (m == 13) ymd = (y + 1) * 10000 + 101;
  char buf[64] = {};
  CConvYmd().ConvSpDate(buf, static_cast<LONG>(ymd), kind, static_cast<short>(p.GetEraSetting()));
  workdates::CutAfterMonth(buf);
  std::strcpy(out, buf);
}
}  // namespace

void ClD030Proc::FormatMonth(long ymd, char* out, int flag) const { D030MonthText(*this, ymd, flag == 1 ? 8 : 3, out); }

void ClD030Proc::FormatMonthKind7(long ymd, char* out) const { D030MonthText(*this, ymd, 7, out); }

void ClD030Proc::FormatLastDayMonth(long ym, char* out, int flag) const {
  FormatMonth(ym * 100 + DaysOfMonth(ym), out, flag);
}

long ClD030Proc::DaysOfMonth(long ym) {
  return CGetYmd().GetMaxDay(static_cast<short>(ym / 100), static_cast<short>(ym % 100));
}

int ClD030Proc::DayOfWeek(long ymd) {
  wp::DateParts p{};
  wp::DateToParts(wp::YmdToDate(ymd), &p);
  // Shifts a week that counts from Sunday to one that counts from Monday: Sunday 0 becomes 6,
  // Monday 1 becomes 0. The week layout in SetPeriodMonth rests on this numbering.
  return (p.dayOfWeek + 6) % 7;  // 0 Monday .. 6 Sunday
}

void ClD030Proc::SetPeriodMonth(StD030PERIOD* period, long ym) {
  // EarliestYM must already be set in the period, as Later and Lines are derived from it at the
  // end. Week is not touched here, so the caller keeps or resets the chosen tab.
  const int w = DayOfWeek(ym * 100 + 1);
  const int days = static_cast<int>(DaysOfMonth(ym));
  period->ShownYM = static_cast<int32_t>(ym);
  period->FirstWeekday = static_cast<int16_t>(w);
  period->LastWeekday = static_cast<int16_t>((w + days - 1) % 7);
  period->Days = static_cast<int16_t>(days);
  // Counts the Monday-to-Sunday weeks the month touches, rounded up. February 2024 starts on a
  // Thursday (w 3) and has 29 days: (29 + 3 + 6) / 7 = 5 weeks, and 6 tabs with the month tab. The
  // result lies between 4 and 6, so the six Weeks entries suffice.
  const int weeks = (days + w + 6) / 7;
  period->Tabs = static_cast<int16_t>(weeks + 1);
  int first = 1;
  for (int k = 0; k < 6; ++k) {
    if (k >= weeks) {
      // Unused weeks are marked -1, so that a month with fewer weeks does not keep the range of
      // one shown before.
      period->Weeks[k] = {-1, -1};
      continue;
    }
    // The first week ends on the first Sunday, the last with the month, the others span seven
    // days. For February 2024 this gives 1-4, 5-11, 12-18, 19-25 and 26-29.
    const int last = k == 0 ? 7 - w : (k == weeks - 1 ? days : first + 6);
    period->Weeks[k] = {static_cast<int16_t>(first), static_cast<int16_t>(last < days ? last : days)};
    first = last + 1;
  }
  period->Later = ym > period->EarliestYM ? 1 : 0;
  period->Lines = period->Later ? 3 : 2;
}

ClD030Proc::Columns ClD030Proc::GetPeriodColumns(const StD030PERIOD& period) {
  const int w = period.FirstWeekday, d = period.Days, n = period.Week;
  // Week 0 is the month tab. Both layouts have three columns besides those of the days: d + 3 here
  // and 7 + 3 = 10 for a week.
  if (n == 0) return {d + 3, 0, 0, d};
  // The zero-based index of the week's first day in the month's arrays. In February 2024 (w 3)
  // week 5 starts at 4 * 7 - 3 = 25, which is the 26th, and has 29 - 25 = 4 days left. Week 1
  // starts at index 0 and needs w blanks in front instead.
  const int first = n == 1 ? 0 : (n - 1) * 7 - w;
  return {10, first, n == 1 ? w : 0, first + 7 <= d ? 7 : d - first};
}

long ClD030Proc::FormatHours(char* out, long value) {
  // The text is copied without a length, so the caller's buffer must have room for it. The answer
  // is 1 whatever the value.
  std::strcpy(out, wlib::TimeHm(value).c_str());
  return 1;
}

void ClD030Proc::FormatTime(char* out, long value) const {
  CConvertTime().ConvertTime(out, static_cast<LONG>(value), 0, 1, 0, 0);
}

long ClD030Proc::DateToYmd(double ole) { return wp::DateToYmd(ole); }

long ClD030Proc::TimeToSeconds(double ole) {
  wp::DateParts p{};
  wp::DateToParts(ole, &p);
  // Only the time of day counts; the date part of the value is ignored.
  return p.hour * 3600L + p.minute * 60L + p.second;
}

int ClD030Proc::CompareDateTime(double a, double b) {
  // Answers 0 for equal, 1 when a is later and 2 when b is later, so it is no signed comparison.
  // Days and then whole seconds are compared instead of the doubles, because rounding could make
  // equal times differ.
  const long da = DateToYmd(a), db = DateToYmd(b);
  if (da != db) return da > db ? 1 : 2;
  const long ta = TimeToSeconds(a), tb = TimeToSeconds(b);
  return ta == tb ? 0 : (ta > tb ? 1 : 2);
}

size_t ClD030Proc::FindBusinessGroup(long n, const std::vector<StD030ORDER>& list) {
  // Finds where the n-th run of rows with one business starts, n counting from 0. Runs are
  // counted, not distinct businesses: with classes 5, 5, 7, 7, 5 the starts for n = 0, 1, 2 are 0,
  // 2 and 4. With no such run the list's size is answered, so check it before indexing.
  long run = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0 && d030::ClassOf(list[i].RegID) != d030::ClassOf(list[i - 1].RegID)) ++run;
    if (run == n) return i;
  }
  return list.size();
}

long ClD030Proc::PeriodDayIndex(long ym, long closeDay, long day) {
  // The period of month ym starts the day after closeDay in the month before, whose length is
  // therefore needed; January steps back to December of the previous year.
  const long prev = ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
  const long l = DaysOfMonth(prev);
  // Example for ym 202403 and closeDay 20, with 29 days in February: the 21st gives 21 - 20 - 1 =
  // 0, the 1st 29 + 1 - 20 - 1 = 9 and the 20th 28. Days after closeDay belong to the earlier
  // month, the rest to ym.
  return closeDay < day ? day - closeDay - 1 : l + day - closeDay - 1;
}

// ---- manager calls

long ClD030Proc::GetMonths(long* year, long* current, long* latest) const {
  if (!year || !current || !latest) return -10007;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long group = 0, pay = 0, day = 0, now = 0, first = 0;
  if (long r = g->GetPayYMD(&group, &pay, &day)) return r;
  // Without a pay month the manager's present month stands in, so that a year can still be
  // derived.
  if (pay == 0) {
    if (long r = g->GetNowYM(&now, &first)) return r;
    pay = now;
  }
  *year = pay / 100;
  return g->GetPRYM(current, latest);
}

long ClD030Proc::UpdateMonths(long, long current, long latest) const {
  return ClGyomuMgr::Instance()->UpdatePRYM(current, latest, 0);
}

// ---- counts and single values

long ClD030Proc::Counted(const char* proc, const char* args, long* value) {
  // Common gate of the count getters: a null result pointer answers -10007, a call before a
  // successful Attach -10008.
  if (!value) return -10007;
  if (!m_access) return -10008;
  return m_access->Count(proc, args, value);
}

long ClD030Proc::GetDlgitCount(long code, long branch, long* count) {
  return Counted("GetDlgitCount", D030Args("%ld, %ld", code, branch), count);
}
long ClD030Proc::GetAllShainCount(long* count) { return Counted("GetAllShainCount", "", count); }
long ClD030Proc::GetStaffCount(const StD030FINDCOND& find, long ym, long* count) {
  CString sel;
  if (long r = ClD030Access::StaffArgs(find, &sel)) return r;
  return Counted("GetStaffCount", D030Args("%ld, %s, %d", ym, sel.GetString(), find.ShowAll ? 0 : 1), count);
}
long ClD030Proc::GetLastBusinessId(long* id) { return Counted("GetLastBusinessId", "", id); }
long ClD030Proc::GetAllBusinessCount(long* count) { return Counted("GetAllBusinessCount", "", count); }
long ClD030Proc::GetDispBusinessCount(long* count) { return Counted("GetDispBusinessCount", "", count); }
long ClD030Proc::GetLastWorkId(long* id) { return Counted("GetLastWorkId", "", id); }
long ClD030Proc::GetAllWorkCount(long* count) { return Counted("GetAllWorkCount", "", count); }
long ClD030Proc::GetDispWorkCount(long* count) { return Counted("GetDispWorkCount", "", count); }
long ClD030Proc::GetAllLinkCount(long* count) { return Counted("GetAllLinkCount", "", count); }
long ClD030Proc::GetLinkCount(long shainId, long* count) {
  return Counted("GetLinkCount", D030Args("%ld", shainId), count);
}
long ClD030Proc::GetLinkDispCount(long shainId, long* count) {
  return Counted("GetLinkDispCount", D030Args("%ld", shainId), count);
}
long ClD030Proc::GetLinkSameUseCount(long shainId, long classId, long detailId, long* count) {
  return Counted("GetLinkSameUseCount", D030Args("%ld, %ld, %ld", shainId, classId, detailId), count);
}
long ClD030Proc::GetSwcltYmCount(long shainId, long ym, long regId, long* count) {
  // The month goes in as the date of its first day, 202404 as 20240401.
  return Counted("GetSwcltYmCount",
                 D030Args("%ld, %s, %ld", shainId, ClD030Access::DateArg(ym * 100 + 1).GetString(), regId), count);
}
long ClD030Proc::GetSwcltCountFromBusinessID(long id, long* count) {
  return Counted("GetSwcltCountFromBusinessID", D030Args("%ld", id), count);
}
long ClD030Proc::GetSwcltCountFromWorkID(long id, long* count) {
  return Counted("GetSwcltCountFromWorkID", D030Args("%ld", id), count);
}

// ---- single rows: a query without rows is the "none" result, never a
// copy of a row that is not there.

long ClD030Proc::GetDlgit(long code, long branch, StD030DLGIT* rec) {
  if (!rec) return -10007;
  std::vector<StD030DLGIT> rows;
  long n = 0;
  // No row is a success with a zeroed record, so the caller cannot tell it from a stored row of
  // zeros by the result alone.
  if (long r = Fetch(ClD030Access::kDlgit, "GetDlgit", D030Args("%ld, %ld", code, branch), &rows, &n)) return r;
  *rec = n > 0 ? rows[0] : StD030DLGIT{};
  return 0;
}

long ClD030Proc::GetDirectStaff(long shainId, StD030STAFF* rec, long* count) {
  if (!rec || !count) return -10007;
  std::vector<StD030STAFF> rows;
  long n = 0;
  *count = 0;
  if (long r = Fetch(ClD030Access::kStaff, "GetDirectStaff", D030Args("%ld", shainId), &rows, &n)) return r;
  // Without a row rec keeps what the caller had in it; only count tells whether it was filled.
  // GetLink differs, as it clears rec before the query.
  if (n > 0) *rec = rows[0], *count = 1;
  return 0;
}

long ClD030Proc::GetLink(long shainId, long regId, StD030LINK* rec, long* found) {
  if (!rec || !found) return -10007;
  *rec = StD030LINK{};
  *found = 0;
  std::vector<StD030LINK> rows;
  long n = 0;
  if (long r = Fetch(ClD030Access::kLink, "GetLinkClassDetailInfo", D030Args("%ld, %ld", shainId, regId), &rows, &n))
    return r;
  if (n > 0) *rec = rows[0], *found = 1;
  return 0;
}

long ClD030Proc::RowNames(const char* proc, const char* args, StD030ROW* row, long* count) {
  if (!row || !count) return -10007;
  std::vector<StD030PLAN> rows;
  long n = 0;
  if (long r = Fetch(ClD030Access::kPlan, proc, args, &rows, &n)) return r;
  // Without rows the names in row stay as they are. BuildEmployeeRows relies on this: it puts the
  // master names in first, and they remain when the month has none of its own.
  if (n == 0) return 0;
  std::snprintf(row->ClassName, sizeof row->ClassName, "%.20s", rows[0].ClassName);
  D030Indent(row->DetailLabel, sizeof row->DetailLabel, 1, rows[0].DetailName, 20);
  // The count is raised, not set, so the caller has to start it at 0.
  ++*count;
  return 0;
}

long ClD030Proc::GetRowNames(long shainId, long regId, long ym, StD030ROW* row, long closeDay, long* count) {
  long first = 0, last = 0;
  ClD030Access::PeriodArgs(ym, closeDay, &first, &last);
  return RowNames("GetSwcltInfoDesc", D030Args("%ld, %ld, %s", shainId, regId, D030Range(first, last).GetString()),
                  row, count);
}

long ClD030Proc::GetRowNamesFirstStaff(long regId, long ym, StD030ROW* row, long closeDay, long* count) {
  long first = 0, last = 0;
  ClD030Access::PeriodArgs(ym, closeDay, &first, &last);
  return RowNames("GetSwcltInfoDescOfFirstStaff", D030Args("%ld, %s", regId, D030Range(first, last).GetString()), row,
                  count);
}

long ClD030Proc::PeriodTotal(const char* proc, long shainId, long classId, long detailId, long first, long last,
                             long* value, long* found) {
  if (!value || !found) return -10007;
  if (!m_access) return -10008;
  *found = 0;
  *value = 0;
  long n = 0;
  const CString args = D030Args("%ld, %ld, %ld, %s", shainId, classId, detailId, D030Range(first, last).GetString());
  if (long r = m_access->Query(ClD030Access::kTotal, proc, args, &n)) return r;
  // found separates "no total row" from a total that is 0; value is 0 in both cases.
  if (n == 0) return 0;
  int32_t v = 0;
  if (long r = m_access->Row(ClD030Access::kTotal, &v, 0)) return r;
  *value = v, *found = 1;
  return 0;
}

long ClD030Proc::GetWorkPlanTotal(long shainId, long classId, long detailId, long all, long first, long last,
                                  long* value, long* found) {
  return PeriodTotal(all ? "GetSwcltPlanSum2" : "GetDispSwcltPlanSum2", shainId, classId, detailId, first, last, value,
                     found);
}

long ClD030Proc::GetWorkResultTotal(long shainId, long classId, long detailId, long all, long first, long last,
                                    long* value, long* found) {
  return PeriodTotal(all ? "GetSwcltResultSum2" : "GetDispSwcltResultSum2", shainId, classId, detailId, first, last,
                     value, found);
}

// ---- writes

#define WM_D030_FORWARD(call) \
  if (!m_access) return -10008; \
  return m_access->call

// The forwarding macro expands to two statements, so it can only stand as a whole function body,
// never under an unbraced if.
long ClD030Proc::WriteDlgit(int mode, const StD030DLGIT& rec) { WM_D030_FORWARD(WriteDlgit(mode, rec)); }
// The flag picks the master: true for the business, false for the work. The link deletion and the
// name update below use it the same way.
long ClD030Proc::WriteBusiness(int mode, const StD030MASTER& rec) { WM_D030_FORWARD(WriteMaster(true, mode, rec)); }
long ClD030Proc::WriteWork(int mode, const StD030MASTER& rec) { WM_D030_FORWARD(WriteMaster(false, mode, rec)); }
long ClD030Proc::WriteLink(int mode, const StD030LINK& rec) { WM_D030_FORWARD(WriteLink(mode, rec)); }
long ClD030Proc::DeleteLinkFromBusinessID(long id) { WM_D030_FORWARD(DeleteLinkFromMaster(true, id)); }
long ClD030Proc::DeleteLinkFromWorkID(long id) { WM_D030_FORWARD(DeleteLinkFromMaster(false, id)); }
long ClD030Proc::WritePlan(int mode, const StD030PLAN& rec) { WM_D030_FORWARD(WritePlan(mode, rec)); }
long ClD030Proc::DeleteSwcltYm(long shainId, long ym, long regId) {
  WM_D030_FORWARD(DeleteSwcltYm(shainId, ym, regId));
}
long ClD030Proc::UpdateSwcltFromBusinessName(long ym, long id, const char* name) {
  WM_D030_FORWARD(UpdateNamesOfMonth(true, ym, id, name));
}
long ClD030Proc::UpdateSwcltFromWorkName(long ym, long id, const char* name) {
  WM_D030_FORWARD(UpdateNamesOfMonth(false, ym, id, name));
}
long ClD030Proc::WriteOrder(int mode, const StD030ORDER& rec) { WM_D030_FORWARD(WriteOrder(mode, rec)); }

#undef WM_D030_FORWARD

// ---- rows

long ClD030Proc::LoadPlanRow(long shainId, long regId, long ym, StD030ROW* row, long closeDay, long skip,
                             long* shown) {
  if (!row || !shown) return -10007;
  if (!m_access) return -10008;
  *shown = 0;
  long first = 0, last = 0;
  ClD030Access::PeriodArgs(ym, closeDay, &first, &last);
  // A closing day of 0 or 99 means the calendar month, where the 1st is cell 0. Other values place
  // the days with PeriodDayIndex.
  const bool period = closeDay != 0 && closeDay != 99;
  std::vector<StD030PLAN> days;
  long n = 0;
  if (long r = Fetch(ClD030Access::kPlan, "GetSwcltInfo",
                     D030Args("%ld, %ld, %s", shainId, regId, D030Range(first, last).GetString()), &days, &n))
    return r;
  // Collected in local arrays, so the caller's row stays untouched when the query fails or the row
  // is skipped. A day without a database row ends up as 0, whereas -1 comes from a stored row with
  // nothing entered.
  int32_t plan[31] = {}, result[31] = {};
  char cls[21] = {}, label[25] = {};
  // With skip set, the row counts as unset until one day has a plan or a result other than -1; a
  // pair without any day is skipped as well. A plan of 0 is an entry and keeps the row.
  bool unset = skip != 0;
  for (size_t i = 0; i < days.size(); ++i) {
    const StD030PLAN& d = days[i];
    if (d.Plan != -1 || d.Result != -1) unset = false;
    const long day = DateToYmd(d.WorkYMD) % 100;
    const long cell = period ? PeriodDayIndex(ym, closeDay, day) : day - 1;
    // A cell outside the 31 of the row is dropped rather than written past the arrays.
    if (cell >= 0 && cell < 31) plan[cell] = d.Plan, result[cell] = d.Result;
    // In the calendar month the first row read gives the names; in a closing-day period each row
    // overwrites them, so the last one read does.
    if (period || i == 0) {
      std::snprintf(cls, sizeof cls, "%.20s", d.ClassName);
      D030Indent(label, sizeof label, 1, d.DetailName, 20);
    }
  }
  if (unset) return 0;
  *shown = 1;
  std::memcpy(row->Plan, plan, sizeof plan);
  std::memcpy(row->Result, result, sizeof result);
  if (!days.empty()) {
    std::memcpy(row->ClassName, cls, sizeof cls);
    std::memcpy(row->DetailLabel, label, sizeof label);
  }
  return 0;
}

long ClD030Proc::BuildEmployeeRows(long skip, long ym, long closeDay, const std::vector<StD030ORDER>& order,
                                   std::vector<StD030ROW>* rows, long* counter, bool clear) {
  if (!rows || !counter) return -10007;
  // Without clear the new rows go behind those already there and counter runs on, which lets one
  // list be built over several calls.
  if (clear) rows->clear(), *counter = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const StD030ORDER& o = order[i];
    StD030ROW base{};
    base.ShainID = o.ShainID, base.RegID = o.RegID;
    base.ClassID = d030::ClassOf(o.RegID), base.DetailID = d030::DetailOf(o.RegID);
    // Names of the masters until the pair's rows give their own.
    GetBusinessName(base.ClassID, base.ClassName);
    GetWorkName(base.DetailID, base.DetailLabel, 1);
    // A business row is opened whenever the class differs from the order row before, so rows of
    // one business must stand together or it gets several headers. It is pushed before the work
    // row is judged, and therefore stays even if skip drops all its works.
    if (i == 0 || d030::ClassOf(order[i - 1].RegID) != base.ClassID) {
      StD030ROW head = base;
      head.Kind = 0, head.HasData = 1;
      long named = 0;
      // Any negative result turns into -10000; the original id is lost. Rows pushed so far remain
      // in the list.
      if (GetRowNames(o.ShainID, o.RegID, ym, &head, closeDay, &named) < 0) return -10000;
      rows->push_back(head);
      ++*counter;
    }
    StD030ROW work = base;
    work.Kind = 1;
    long shown = 0;
    if (long r = LoadPlanRow(o.ShainID, o.RegID, ym, &work, closeDay, skip, &shown)) return r;
    if (!shown) continue;
    long count = 0;
    // HasData looks at calendar month ym whatever closeDay is. A failed count is not an error
    // here: the flag just stays 0.
    if (GetSwcltYmCount(o.ShainID, ym, o.RegID, &count) == 0 && count > 0) work.HasData = 1;
    rows->push_back(work);
    ++*counter;
  }
  return 0;
}

void ClD030Proc::SumBusinessRows(std::vector<StD030ROW>* rows) {
  // Points to the row that receives the sums of the current employee and business. It is a pointer
  // into the vector, so no row may be added or removed inside this loop.
  StD030ROW* open = nullptr;
  for (size_t i = 0; i < rows->size(); ++i) {
    StD030ROW& r = (*rows)[i];
    if (i == 0 || r.ShainID != (*rows)[i - 1].ShainID || r.ClassID != (*rows)[i - 1].ClassID) {
      open = &r;
      // Clearing before adding makes the summing repeatable: SumRows can run after each entry
      // without counting anything twice.
      std::memset(open->Plan, 0, sizeof open->Plan);
      std::memset(open->Result, 0, sizeof open->Result);
      if (r.Kind == 0) continue;
    }
    if (r.Kind != 1 || open == &r) continue;
    for (int d = 0; d < 31; ++d) {
      // -1 means nothing entered and must not be added: works with 8 and -1 on a day give 8, not
      // 7.
      if (r.Plan[d] != -1) open->Plan[d] += r.Plan[d];
      if (r.Result[d] != -1) open->Result[d] += r.Result[d];
    }
  }
}

long ClD030Proc::DaySums(const char* proc, const char* args, int32_t* cells) {
  if (!cells) return -10007;
  std::vector<StD030DAYSUM> sums;
  long n = 0;
  if (long r = Fetch(ClD030Access::kDaySum, proc, args, &sums, &n)) return r;
  for (const StD030DAYSUM& s : sums) {
    // The cell is chosen by day of month, not by distance from the first day asked for: in a week
    // from the 8th, the 8th goes to cells[7]. So cells needs 31 entries even for a single week.
    // Values are added to what is there, and the caller must zero them first.
    const long day = DateToYmd(s.Day) % 100;
    if (day < 1 || day > 31) continue;
    int32_t v;  // the cells may sit in a packed row: added through a copy
    std::memcpy(&v, cells + day - 1, sizeof v);
    v += s.Value;
    std::memcpy(cells + day - 1, &v, sizeof v);
  }
  return 0;
}

namespace {
// Plain arithmetic on the yyyymmdd number, valid only while the range stays within one month:
// 20240408 and 7 days give 20240414.
long D030LastOf(long firstYmd, long days) { return firstYmd + days - 1; }
}  // namespace

long ClD030Proc::SumBusinessPlanByDay(long shainId, long classId, long all, long firstYmd, long days, int32_t* cells) {
  // The procedures ending in Sum1 add up a whole business per day, those ending in Sum3 a single
  // business and work pair; all chooses between the full and the Disp variant.
  return DaySums(all ? "GetSwcltPlanSum1" : "GetDispSwcltPlanSum1",
                 D030Args("%ld, %ld, %s", shainId, classId, D030Range(firstYmd, D030LastOf(firstYmd, days)).GetString()),
                 cells);
}

long ClD030Proc::SumBusinessResultByDay(long shainId, long classId, long all, long firstYmd, long days,
                                        int32_t* cells) {
  return DaySums(all ? "GetSwcltResultSum1" : "GetDispSwcltResultSum1",
                 D030Args("%ld, %ld, %s", shainId, classId, D030Range(firstYmd, D030LastOf(firstYmd, days)).GetString()),
                 cells);
}

long ClD030Proc::SumWorkPlanByDay(long shainId, long classId, long detailId, long all, long firstYmd, long days,
                                  int32_t* cells) {
  return DaySums(all ? "GetSwcltPlanSum3" : "GetDispSwcltPlanSum3",
                 D030Args("%ld, %ld, %ld, %s", shainId, classId, detailId,
                          D030Range(firstYmd, D030LastOf(firstYmd, days)).GetString()),
                 cells);
}

long ClD030Proc::SumWorkResultByDay(long shainId, long classId, long detailId, long all, long firstYmd, long days,
                                    int32_t* cells) {
  return DaySums(all ? "GetSwcltResultSum3" : "GetDispSwcltResultSum3",
                 D030Args("%ld, %ld, %ld, %s", shainId, classId, detailId,
                          D030Range(firstYmd, D030LastOf(firstYmd, days)).GetString()),
                 cells);
}
