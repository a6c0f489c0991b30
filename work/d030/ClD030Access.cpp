// The plan-and-result screen's calls. Statements are call escapes of the
// kqel_sp_D030_ procedures; text arguments go as literals with their quotes
// doubled and the call parser binds them, so no text becomes SQL.
#include "d030/ClD030Access.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "ClDataAcr.h"
#include "D030Types.h"
#include "TblRecords.h"
#include "d030/procs/D030Procs.h"
#include "common/StaffListArgs.h"
#include "db/zamdb.h"
#include "wlib/conv.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

// Turns requests of the plan-and-result screen into stored-procedure call texts and runs them
// through a ClDataAcr accessor. The static helpers format the arguments, CallText wraps them, and
// Query, Count or Write sends the result. After Query, Row copies single records under the same
// Rows kind, which picks the column table and record size from kD030Bindings. The accessor in
// m_kept is shared state: Query, Count and an ordinary Write replace it, so rows have to be copied
// out before the next such call.
struct D030Binding {
  const ZAMBINDINFO* bind;
  int columns;
  long size;
};

// Entries are offset, type and width in a packed record, each offset being the previous offset
// plus width: in the staff table the text at 12 with 31 bytes puts the date at 43. Changing a
// width moves the later offsets and the record size.
const ZAMBINDINFO kD030BGroup[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
const ZAMBINDINFO kD030BDlgit[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_STR, 256}};
const ZAMBINDINFO kD030BStaff[] = {{0, DBTYPE_I4, 4},    {4, DBTYPE_I4, 4},   {8, DBTYPE_I4, 4}, {12, DBTYPE_STR, 31},
                                  {43, DBTYPE_DATE, 8}, {51, DBTYPE_I4, 4}, {55, DBTYPE_I4, 4}};
const ZAMBINDINFO kD030BBumon[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 31}};
const ZAMBINDINFO kD030BMaster[] = {{0, DBTYPE_I4, 4},   {4, DBTYPE_DATE, 8}, {12, DBTYPE_DATE, 8}, {20, DBTYPE_STR, 21},
                                   {41, DBTYPE_I4, 4}, {45, DBTYPE_I4, 4},  {49, DBTYPE_I4, 4}};
const ZAMBINDINFO kD030BLink[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_DATE, 8},
                                 {16, DBTYPE_DATE, 8}, {24, DBTYPE_I4, 4}, {28, DBTYPE_I4, 4},
                                 {32, DBTYPE_I4, 4},   {36, DBTYPE_I4, 4}, {40, DBTYPE_I4, 4}};
const ZAMBINDINFO kD030BPlan[] = {{0, DBTYPE_I4, 4},    {4, DBTYPE_DATE, 8},  {12, DBTYPE_I4, 4},
                                 {16, DBTYPE_STR, 21}, {37, DBTYPE_STR, 21}, {58, DBTYPE_DATE, 8},
                                 {66, DBTYPE_DATE, 8}, {74, DBTYPE_I4, 4},   {78, DBTYPE_I4, 4}};
const ZAMBINDINFO kD030BDaySum[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_DATE, 8}};
const ZAMBINDINFO kD030BInt[] = {{0, DBTYPE_I4, 4}};
const ZAMBINDINFO kD030BOrder[] = {{0, DBTYPE_I4, 4},   {4, DBTYPE_I4, 4},   {8, DBTYPE_I4, 4},  {12, DBTYPE_I4, 4},
                                  {16, DBTYPE_I4, 4},  {20, DBTYPE_DATE, 8}, {28, DBTYPE_DATE, 8}, {36, DBTYPE_I4, 4},
                                  {40, DBTYPE_I4, 4},  {44, DBTYPE_I4, 4},  {48, DBTYPE_I4, 4}};

// The column count is deduced from the array and follows it by itself. The size is given by hand
// and has to cover the last offset plus its width, for kMaster 49 + 4 = 53.
template <size_t N>
constexpr D030Binding D030Bind(const ZAMBINDINFO (&b)[N], long size) {
  return {b, static_cast<int>(N), size};
}

// By ClD030Access::Rows; the Dlgit row is read one byte longer than bound.
const D030Binding kD030Bindings[] = {
    D030Bind(kD030BGroup, 8),    D030Bind(kD030BDlgit, 265), D030Bind(kD030BStaff, 59), D030Bind(kD030BBumon, 35),
    D030Bind(kD030BMaster, 53),  D030Bind(kD030BLink, 44),   D030Bind(kD030BPlan, 82),  D030Bind(kD030BDaySum, 12),
    D030Bind(kD030BInt, 4),      D030Bind(kD030BOrder, 52)};


}  // namespace

// Registration happens here so that the procedures are known before this object sends its first
// call.
ClD030Access::ClD030Access() { D030RegisterProcedures(); }

ClD030Access::~ClD030Access() { delete m_kept; }

// Static, so the ledger copy can open and end a transaction without an instance while its writes
// go through ClD030Proc.
long ClD030Access::BeginTrans() { return ClDataAcr::BeginTrans(16); }
long ClD030Access::CommitTrans() { return ClDataAcr::CommitTrans(16); }
long ClD030Access::RollbackTrans() { return ClDataAcr::RollbackTrans(16); }

// The arguments are inserted as they are, so text must already have passed through TextArg.
// CallText("DeleteLink", "7, 12") gives {call kqel_sp_D030_DeleteLink(7, 12)}.
CString ClD030Access::CallText(const char* proc, const char* args) {
  CString t;
  if (args && *args)
    t.Format("{call kqel_sp_D030_%s(%s)}", proc, args);
  else
    t.Format("{call kqel_sp_D030_%s}", proc);
  return t;
}

// Callers may pass day 31 for any month: 20240231 becomes '2024-02-29'. When GetMaxDay gives 0 or
// less, the day stays as it was.
CString ClD030Access::DateArg(long ymd) {
  short y = static_cast<short>(ymd / 10000), m = static_cast<short>(ymd / 100 % 100), d = static_cast<short>(ymd % 100);
  CGetYmd ymdObj;
  const short max = ymdObj.GetMaxDay(y, m);
  if (max > 0 && d > max) d = max;
  CString t;
  t.Format("'%04d-%02d-%02d'", y, m, d);
  return t;
}

// With closing day 20, 202405 gives 20240421 to 20240520. Closing days 0 and 99 both mean the
// calendar month.
void ClD030Access::PeriodArgs(long ym, long closeDay, long* first, long* last) {
  if (closeDay == 0 || closeDay == 99) {
    *first = ym * 100 + 1, *last = ym * 100 + 31;
    return;
  }
  // January steps back to December of the year before: 202401 gives 202312, where plain
  // subtraction would give 202400.
  const long prev = ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
  *first = prev * 100 + closeDay + 1, *last = ym * 100 + closeDay;
}

CString ClD030Access::NowArg() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  CString s;
  s.Format("'%04d%02d%02d %02d:%02d:%02d'", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
           tm.tm_sec);
  return s;
}

// A null text is sent as the empty literal '' and not as SQL NULL.
CString ClD030Access::TextArg(const char* text) {
  CString q;
  CConv().SingleQuartForm(q, text ? text : "");
  CString t;
  t.Format("'%s'", q.GetString());
  return t;
}

// Copies the search conditions into the field layout StaffListArgs reads, with PartTime fixed at
// 0, and hands back its result code.
long ClD030Access::StaffArgs(const StD030FINDCOND& find, CString* args) {
  struct {
    int32_t WorkGroupID, BumonID, ShainFrom, ShainTo, Status, PartTime;
  } f{find.WorkGroupID, find.BumonID, find.ShainFrom, find.ShainTo, find.Status, 0};
  return StaffListArgs(f, false, args);
}

// On success *count holds the number of rows and the accessor stays open for Row. On failure
// *count is left untouched.
long ClD030Access::Query(Rows kind, const char* proc, const char* args, long* count) {
  if (!count || !proc) return -10007;
  // This drops the rows of the previous query. The nothrow allocation leaves m_kept null on
  // failure, so no dangling pointer remains for Row or the destructor.
  delete m_kept;
  m_kept = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_kept) return -10000;
  const D030Binding& b = kD030Bindings[kind];
  // The text is stored in the member first because the call below gets a pointer into it.
  m_last = CallText(proc, args);
  long n = 0;
  long r = m_kept->CreateRecordset(1, const_cast<char*>(m_last.GetString()), const_cast<ZAMBINDINFO*>(b.bind),
                                   b.columns, b.columns * 8, &n);
  if (r < 0) return r;
  *count = n;
  // Positive codes from the accessor count as success, so callers can test the result for nonzero.
  return 0;
}

// The kind must be the one given to Query, since nothing here checks it, and record must have room
// for that kind's full size: 265 bytes for kDlgit, 59 for kStaff.
long ClD030Access::Row(Rows kind, void* record, long index) {
  if (!record) return -10007;
  if (!m_kept) return -10008;
  long r = m_kept->GetCacheData(kD030Bindings[kind].size, static_cast<char*>(record), index);
  return r < 0 ? r : 0;
}

// The value is cleared first, so a result without rows reads as 0. The accessor is kept
// afterwards, which is what lets DeleteLinkFromMaster follow a count.
long ClD030Access::Count(const char* proc, const char* args, long* value) {
  if (!proc || !value) return -10007;
  *value = 0;
  delete m_kept;
  m_kept = new (std::nothrow) ClDataAcr(1, 1);
  if (!m_kept) return -10000;
  m_last = CallText(proc, args);
  long n = 0;
  long r = m_kept->CreateRecordset(1, const_cast<char*>(m_last.GetString()), const_cast<ZAMBINDINFO*>(kD030BInt), 1, 8,
                                   &n);
  if (r < 0) return r;
  if (n > 0) {
    int32_t v = 0;
    if ((r = m_kept->GetRecordData(8, reinterpret_cast<char*>(&v), 1)) < 0) return r;
    *value = v;
  }
  return 0;
}

// With kept set, the call runs on the accessor of the preceding operation and gives -10008 if
// there is none. Otherwise a new accessor takes its place and rows still waiting in the old one
// are lost.
long ClD030Access::Write(const CString& text, bool kept) {
  m_last = text;
  if (!kept) {
    delete m_kept;
    m_kept = new (std::nothrow) ClDataAcr(1, 1);
    if (!m_kept) return -10000;
  } else if (!m_kept) {
    return -10008;
  }
  long r = m_kept->CallSQLWrite(1, const_cast<char*>(text.GetString()), 0);
  return r < 0 ? r : 0;
}

// Mode 0 inserts and mode 1 updates, with the same argument list for both.
long ClD030Access::WriteDlgit(int mode, const StD030DLGIT& rec) {
  if (mode != 0 && mode != 1) return -10007;
  CString a;
  a.Format("%d, %d, %s, %s", rec.KinoNo, rec.Eda, NowArg().GetString(), TextArg(rec.Text).GetString());
  return Write(CallText(mode == 0 ? "InsertDlgit" : "UpdateDlgit", a));
}

// Business and work masters differ only in the procedure name's ending, so one body serves both.
// Modes are 0 insert, 1 update and 2 delete; the insert alone carries a NULL after the current
// time.
long ClD030Access::WriteMaster(bool business, int mode, const StD030MASTER& rec) {
  const char* kind = business ? "Business" : "Work";
  CString a, p;
  char name[21] = {};
  // The cut to 20 bytes comes before TextArg doubles the quotes, so a doubled quote does not use
  // up room and no pair is split.
  std::snprintf(name, sizeof name, "%.20s", rec.Name);
  switch (mode) {
    case 0:
      a.Format("%d, %s, NULL, %s, %d, %d", rec.ID, NowArg().GetString(), TextArg(name).GetString(), rec.Order,
               rec.Hide);
      p.Format("Insert%s", kind);
      break;
    case 1:
      a.Format("%d, %s, %s, %d, %d", rec.ID, NowArg().GetString(), TextArg(name).GetString(), rec.Order, rec.Hide);
      p.Format("Update%s", kind);
      break;
    case 2:
      a.Format("%d", rec.ID);
      p.Format("Delete%s", kind);
      break;
    default:
      return -10007;
  }
  return Write(CallText(p, a));
}

// Uses the modes of WriteMaster. Delete needs just the employee and RegID, so the other fields of
// rec may stay unset.
long ClD030Access::WriteLink(int mode, const StD030LINK& rec) {
  CString a;
  switch (mode) {
    case 0:
      a.Format("%d, %d, %s, NULL, %d, %d, %d, %d", rec.ShainID, rec.RegID, NowArg().GetString(), rec.Hide, rec.Order,
               rec.ClassID, rec.DetailID);
      return Write(CallText("InsertLink", a));
    case 1:
      a.Format("%d, %d, %s, %d, %d, %d, %d", rec.ShainID, rec.RegID, NowArg().GetString(), rec.Hide, rec.Order,
               rec.ClassID, rec.DetailID);
      return Write(CallText("UpdateLink", a));
    case 2:
      a.Format("%d, %d", rec.ShainID, rec.RegID);
      return Write(CallText("DeleteLink", a));
    default:
      return -10007;
  }
}

// Passes kept as true, so it runs on the accessor left by the call before it.
long ClD030Access::DeleteLinkFromMaster(bool business, long id) {
  CString a;
  a.Format("%ld", id);
  return Write(CallText(business ? "DeleteLinkFromBusinessID" : "DeleteLinkFromWorkID", a), true);
}

// Mode 0 inserts and mode 1 updates; there is no delete mode here. The names are cut to 20 bytes
// before quoting, as in WriteMaster.
long ClD030Access::WritePlan(int mode, const StD030PLAN& rec) {
  CString a;
  const CString day = DateArg(wp::DateToYmd(rec.WorkYMD));
  char cls[21] = {}, det[21] = {};
  std::snprintf(cls, sizeof cls, "%.20s", rec.ClassName);
  std::snprintf(det, sizeof det, "%.20s", rec.DetailName);
  switch (mode) {
    case 0:
      a.Format("%d, %s, %d, %s, %s, %s, NULL, %d, %d", rec.ShainID, day.GetString(), rec.RegID,
               TextArg(cls).GetString(), TextArg(det).GetString(), NowArg().GetString(), rec.Plan, rec.Result);
      return Write(CallText("InsertSwclt", a));
    case 1:
      // An update carries no names, just the time, plan and result; UpdateNamesOfMonth is the call
      // that sends changed names.
      a.Format("%d, %s, %d, %s, %d, %d", rec.ShainID, day.GetString(), rec.RegID, NowArg().GetString(), rec.Plan,
               rec.Result);
      return Write(CallText("UpdateSwclt", a));
    default:
      return -10007;
  }
}

// The range is day 1 to day 31 with DateArg cutting the end, so 202402 covers '2024-02-01' to
// '2024-02-29'. A null name is refused because TextArg would turn it into an empty one.
long ClD030Access::UpdateNamesOfMonth(bool business, long ym, long id, const char* name) {
  if (!name) return -10007;
  CString a;
  a.Format("%s, %s, %ld, %s, %s", DateArg(ym * 100 + 1).GetString(), DateArg(ym * 100 + 31).GetString(), id,
           TextArg(name).GetString(), NowArg().GetString());
  return Write(CallText(business ? "UpdateSwcltFromBusinessName" : "UpdateSwcltFromWorkName", a));
}

// Takes one employee's RegID over the whole calendar month, with the range built as in
// UpdateNamesOfMonth.
long ClD030Access::DeleteSwcltYm(long shainId, long ym, long regId) {
  CString a;
  a.Format("%ld, %s, %s, %ld", shainId, DateArg(ym * 100 + 1).GetString(), DateArg(ym * 100 + 31).GetString(), regId);
  return Write(CallText("DeleteSwcltYm", a));
}

// Mode 1 is refused here, unlike in the other writers. Mode 2 sends no RegID, so it addresses an
// employee's month as a whole.
long ClD030Access::WriteOrder(int mode, const StD030ORDER& rec) {
  CString a;
  switch (mode) {
    case 0:
      a.Format("%d, %d, %d, %d, %d, %s, NULL", rec.ShainID, rec.SyoriYM, rec.RegID, rec.Order, rec.Hide,
               NowArg().GetString());
      return Write(CallText("InsertSwodt", a));
    case 2:
      a.Format("%d, %d", rec.ShainID, rec.SyoriYM);
      return Write(CallText("DeleteSwodt", a));
    // Sends RegID and the hide flag without month or order, so the caller need not fill those two
    // fields.
    case 99:
      a.Format("%d, %d, %d, %s", rec.ShainID, rec.RegID, rec.Hide, NowArg().GetString());
      return Write(CallText("UpdateSwodt99", a));
    default:
      return -10007;
  }
}
