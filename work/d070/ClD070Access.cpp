// The time-card screen's reads and writes. Statements are call escapes of
// the kqel_sp_D070_ procedures; every text argument goes as a literal with
// its quotes doubled and the call parser binds it, so no text becomes SQL.
#include "d070/ClD070Access.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClSqlValue.h"
#include "ClTblAcr.h"
#include "ClTimeCalc.h"
#include "common/WorkDates.h"
#include "common/StaffListArgs.h"
#include "D070Types.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "common/WorkQuery.h"
#include "db/zamdb.h"
#include "d070/procs/D070Procs.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace {

const ZAMBINDINFO kListBind[] = {{0, DBTYPE_I4, 4},   {4, DBTYPE_I4, 4},    {8, DBTYPE_I4, 4},
                                 {12, DBTYPE_STR, 31}, {43, DBTYPE_DATE, 8}, {51, DBTYPE_STR, 31},
                                 {82, DBTYPE_STR, 31}, {113, DBTYPE_I4, 4}};
const ZAMBINDINFO kGroupNoBind[] = {{0, DBTYPE_I4, 4}};

using workquery::DateArg;
CString TextArg(const char* text, size_t max) { return CString(ClSqlValue(text, max)); }

}  // namespace

ClD070Access::ClD070Access() { D070RegisterProcedures(); }

ClD070Access::~ClD070Access() {
  for (ClDataAcr* p : {m_staff, m_reasons, m_cal1, m_cal2, m_groups, m_duty}) delete p;
}

long ClD070Access::BeginTrans() { return ClDataAcr::BeginTrans(16); }
long ClD070Access::RollbackTrans() { return ClDataAcr::RollbackTrans(16); }
long ClD070Access::CommitTrans() { return ClDataAcr::CommitTrans(16); }

long ClD070Access::Open(ClDataAcr** slot, long kind, long hint, const char* text, const void* bind, int columns,
                        long* count) {
  m_last = text;
  return workquery::Keep(slot, kind, hint, text, bind, columns, count);
}

long ClD070Access::Copy(ClDataAcr* slot, long size, void* row, long n) {
  if (!slot) return -10008;
  if (!row) return -10007;
  long r = slot->GetCacheData(size, static_cast<char*>(row), n);
  return r < 0 ? r : 0;
}

long ClD070Access::ReadFirst(const char* text, const void* bind, int columns, long size, void* row, long* count) {
  m_last = text;
  return workquery::First(text, bind, columns, size, row, count);
}

// Every row of a statement as a new movable, zeroed block of the table's
// records (at least one record long, so an empty list is a block too).
long ClD070Access::ReadBlock(const char* text, const dacr::TableDef& t, HGLOBAL* block, long* count) {
  m_last = text;
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &n);
  if (r < 0) return r;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(n > 0 ? n : 1) * t.recordSize);
  if (!h) return -10000;
  if (n > 0) {
    char* p = static_cast<char*>(GlobalLock(h));
    r = p ? acr.GetRecordData(static_cast<long>(t.recordSize), p, n) : -10000;
    GlobalUnlock(h);
    if (r < 0) {
      GlobalFree(h);
      return r;
    }
  }
  *block = h;
  *count = n;
  return 0;
}

long ClD070Access::Write(const char* text, int flag) {
  m_last = text;
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, text, flag);
  return r < 0 ? r : 0;
}

long ClD070Access::ListArgs(const StD070FINDDATA* find, bool partTime, CString* args) {
  return StaffListArgs(*find, partTime, args);
}

long ClD070Access::GetStaffList(const StD070FINDDATA* find, long sort, long* count) {
  static const char* const kSort[] = {"SortBumon", "SortGroup", "SortCode", "SortName"};
  if (!find || !count) return -10007;
  if (sort < 0 || sort > 3) return -10007;
  *count = 0;
  CString args;
  if (long r = ListArgs(find, true, &args)) return r;
  CString text;
  text.Format("{call kqel_sp_D070_GetStaffList_%s_2(%s)}", kSort[sort], args.GetString());
  long r = Open(&m_staff, 3, 30, text, kListBind, 8, count);
  return r == 0 && *count == 0 ? workquery::NoGroupOnly("kqel_sp_D070_GetStaffList_NoGroup", args) : r;
}

long ClD070Access::GetStaffData(StD070LISTDATA* row, long n) { return Copy(m_staff, sizeof *row, row, n); }

long ClD070Access::GetStaffCount(const StD070FINDDATA* find, long* count) {
  if (!find || !count) return -10007;
  *count = 0;
  CString args;
  if (long r = ListArgs(find, true, &args)) return r;
  CString text;
  text.Format("{call kqel_sp_D070_GetStaffList_SortBumon_2(%s)}", args.GetString());
  long r = ReadFirst(text, kListBind, 8, sizeof(StD070LISTDATA), nullptr, count);
  return r == 0 && *count == 0 ? workquery::NoGroupOnly("kqel_sp_D070_GetStaffList_NoGroup", args) : r;
}

namespace {
CString CalendarCall(long group, long from, long to) {
  CString text;
  text.Format("{call kqel_sp_D070_GetCalendarList(%ld, %s, %s)}", group, DateArg(from).GetString(),
              DateArg(to).GetString());
  return text;
}
}  // namespace

long ClD070Access::GetCalendarList(long group, long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  const dacr::TableDef& t = dacr::TableOf<StGCALINFO>();
  return Open(&m_cal1, 2, 40, CalendarCall(group, from, to), t.bind, static_cast<int>(t.columnCount), count);
}

long ClD070Access::GetCalendarData(StGCALINFO* row, long n) { return Copy(m_cal1, sizeof(StGCALINFO), row, n); }

long ClD070Access::GetCalendarList2(long group, long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  const dacr::TableDef& t = dacr::TableOf<StGCALINFO>();
  return Open(&m_cal2, 2, 40, CalendarCall(group, from, to), t.bind, static_cast<int>(t.columnCount), count);
}

long ClD070Access::GetCalendarData2(StGCALINFO* row, long n) { return Copy(m_cal2, sizeof(StGCALINFO), row, n); }

long ClD070Access::ReleaseCalendarList2() {
  delete m_cal2;
  m_cal2 = nullptr;
  return 0;
}

long ClD070Access::GetSKINTCount(long shainId, long ymd, long* count) {
  if (!count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D070_GetSKINT(%ld, %s)}", shainId, DateArg(ymd).GetString());
  const dacr::TableDef& t = dacr::TableOf<StSKININFO>();
  return ReadFirst(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, nullptr, count);
}

long ClD070Access::GetSKINT(StSKININFO* row, long shainId, long ymd, long* count) {
  if (!row || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D070_GetSKINT(%ld, %s)}", shainId, DateArg(ymd).GetString());
  const dacr::TableDef& t = dacr::TableOf<StSKININFO>();
  return ReadFirst(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, row, count);
}

long ClD070Access::GetKintaiList(HGLOBAL* block, long shainId, long group, long from, long to, long* count) {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D070_GetKintaiList(%ld, %ld, %s, %s)}", shainId, group, DateArg(from).GetString(),
              DateArg(to).GetString());
  return ReadBlock(text, dacr::TableOf<StSKININFO>(), block, count);
}

long ClD070Access::GetKintaiTotalData(StSKNTINFO* row, long shainId, long ym, long* count) {
  if (!row || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D070_GetKintaiTotalData(%ld, %ld)}", shainId, ym);
  const dacr::TableDef& t = dacr::TableOf<StSKNTINFO>();
  return ReadFirst(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, row, count);
}

long ClD070Access::GetReasonList(long* count) {
  if (!count) return -10007;
  *count = 0;
  const dacr::TableDef& t = dacr::TableOf<StRESNINFO>();
  return Open(&m_reasons, 3, 30, "{call kqel_sp_D070_GetReasonList}", t.bind, static_cast<int>(t.columnCount), count);
}

long ClD070Access::GetReasonData(StRESNINFO* row, long n) { return Copy(m_reasons, sizeof(StRESNINFO), row, n); }

long ClD070Access::CheckDeleteReason(long reasonId, long* count) {
  if (!count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D070_CheckDeleteReason(%ld)}", reasonId);
  const dacr::TableDef& t = dacr::TableOf<StSKININFO>();
  return ReadFirst(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, nullptr, count);
}

long ClD070Access::GetUseGroupID(const StD070FINDDATA* find, long* count) {
  if (!find || !count) return -10007;
  *count = 0;
  CString args;
  if (long r = ListArgs(find, false, &args)) return r;
  CString text;
  text.Format("{call kqel_sp_D070_GetUseGroupID(%s)}", args.GetString());
  return Open(&m_groups, 3, 30, text, kGroupNoBind, 1, count);
}

long ClD070Access::GetUseGroupData(long* group, long n) {
  if (!m_groups) return -10008;
  if (!group) return -10007;
  int32_t g = 0;
  if (long r = Copy(m_groups, 4, &g, n)) return r;
  *group = g;
  return 0;
}

long ClD070Access::CheckGroupCalendar(const StD070FINDDATA* find, long year, long* flag) {
  if (!find || !flag) return -10007;
  *flag = 0;
  CString args;
  if (long r = ListArgs(find, false, &args)) return r;
  CString text;
  text.Format("{call kqel_sp_D070_GetUseGroupID(%s)}", args.GetString());
  ClDataAcr groups;
  long n = 0;
  m_last = text;
  long r = groups.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(kGroupNoBind), 1, 8, &n);
  if (r < 0) return r;
  const dacr::TableDef& t = dacr::TableOf<StGCALINFO>();
  for (long i = 0; i < n; ++i) {
    int32_t g = 0;
    if ((r = groups.GetCacheData(4, reinterpret_cast<char*>(&g), i)) < 0) return r;
    ClDataAcr cal;
    long days = 0;
    CString c = CalendarCall(g, year * 10000 + 101, year * 10000 + 1231);
    m_last = c;
    r = cal.CreateRecordset(1, c, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &days);
    if (r < 0) return r;
    if (days == 0) return 0;
  }
  *flag = 1;
  return 0;
}

long ClD070Access::GetDutyInfo(long shainId, long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D070_GetDutyInfo(%ld, %s, %s)}", shainId, DateArg(from).GetString(),
              DateArg(to).GetString());
  const dacr::TableDef& t = dacr::TableOf<StSDUTINFO>();
  return Open(&m_duty, 2, 40, text, t.bind, static_cast<int>(t.columnCount), count);
}

long ClD070Access::GetDutyData(StSDUTINFO* row, long n) { return Copy(m_duty, sizeof(StSDUTINFO), row, n); }

long ClD070Access::ReleaseDutyInfo() {
  delete m_duty;
  m_duty = nullptr;
  return 0;
}

long ClD070Access::GetGroupInfo(HGLOBAL* block, long* count) {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  return ReadBlock("{call kqel_sp_D070_GetGroupInfo}", dacr::TableOf<StSGRPINFO>(), block, count);
}

namespace {
// Half-width blanks off both ends.
CString Trimmed(const char* text) {
  CString s(text);
  s.Trim(" ");
  return s;
}
}  // namespace

long ClD070Access::CheckShed(long* found, long* payType, long* state, long* shainId, const char* name) {
  if (!found || !payType || !state || !shainId) return -10007;
  const bool byName = *shainId == 0;
  if (byName && (!name || !*name)) return -10007;
  *found = 0;
  CString text;
  if (!byName)
    text.Format("{call kqel_sp_D070_CheckShedId(%ld)}", *shainId);
  else
    text.Format("{call kqel_sp_D070_CheckShedName(%s)}", TextArg(name, 31).GetString());
  const dacr::TableDef& t = dacr::TableOf<StSHEDINFO>();
  std::unique_ptr<StSHEDINFO> row(new (std::nothrow) StSHEDINFO{});
  if (!row) return -10000;
  long n = 0;
  if (long r = ReadFirst(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, row.get(), &n)) return r;
  if (n == 0) return 0;
  if (!byName && name && *name && Trimmed(name).CompareNoCase(Trimmed(row->Name)) != 0) return 0;
  if (byName) *shainId = row->ShainID;
  *payType = row->BasepayType;
  *state = row->ShugyoType;
  *found = 1;
  return 0;
}

long ClD070Access::GetPHEDT(long payYM, long shainId, long* payType, long* state, long* count) {
  if (!payType || !state || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D070_GetPHEDT(%ld, %ld)}", payYM, shainId);
  const dacr::TableDef& t = dacr::TableOf<StPHEDINFO>();
  std::unique_ptr<StPHEDINFO> row(new (std::nothrow) StPHEDINFO{});
  if (!row) return -10000;
  if (long r = ReadFirst(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, row.get(), count)) return r;
  if (*count > 0) {
    *payType = row->BasepayType;
    *state = row->ShugyoType;
  }
  return 0;
}

long ClD070Access::GetTimeInfo(long shainId, long payYM, StTIMEINFO* row, long* count) {
  if (!row || !count) return -10007;
  *count = 0;
  CString text;
  text.Format("{call kqel_sp_D070_GetTimeInfo(%ld, %ld)}", shainId, payYM);
  const dacr::TableDef& t = dacr::TableOf<StTIMEINFO>();
  return ReadFirst(text, t.bind, static_cast<int>(t.columnCount), t.recordSize, row, count);
}

long ClD070Access::UpdateSkin(StSKININFO* row) {
  if (!row) return -10007;
  return ClTblAcr::Instance()->UpdateSkinInfo(row, 0);
}

long ClD070Access::UpdateSkinList(HGLOBAL block, long count) {
  if (count <= 0) return 0;
  if (!block) return -10007;
  StSKININFO* rows = static_cast<StSKININFO*>(GlobalLock(block));
  if (!rows) return -10007;
  long r = 0;
  for (long i = 0; i < count && r == 0; ++i) r = ClTblAcr::Instance()->UpdateSkinInfo(&rows[i], 0);
  GlobalUnlock(block);
  return r;
}

long ClD070Access::UpdateSknt(StSKNTINFO* row) {
  if (!row) return -10007;
  return ClTblAcr::Instance()->UpdateSkntInfo(row, 0);
}

namespace {
CString ReasonArgs(const StRESNINFO* row) {
  CString text;
  text.Format("%d, %s, %s, %d, %d )} ", row->ReasonID,
              TextArg(row->ReasonName, sizeof row->ReasonName).GetString(),
              TextArg(row->ReasonShortName, sizeof row->ReasonShortName).GetString(), row->TallyKind,
              row->ReasonExtra);
  return text;
}
}  // namespace

long ClD070Access::InsertResnInfo(const StRESNINFO* row, int flag) {
  if (!row) return -10007;
  return Write("{call kqel_sp_D070_InsertResnInfo(" + ReasonArgs(row), flag);
}

long ClD070Access::UpdateResnInfo(const StRESNINFO* row, int flag) {
  if (!row) return -10007;
  return Write("{call kqel_sp_D070_UpdateResnInfo(" + ReasonArgs(row), flag);
}

long ClD070Access::DeleteResnInfo(const long* reasonId, int flag) {
  if (!reasonId) return -10007;
  CString text;
  text.Format("{call kqel_sp_D070_DeleteResnInfo(%ld)}", *reasonId);
  return Write(text, flag);
}

long ClD070Access::InsertTranInfo(const StTRANINFO* row, int flag) {
  if (!row) return -10007;
  CString text;
  text.Format("{call kqel_sp_D070_InsertTranInfo(%d, %s, %s, %d, %d, %d, %s )} ", row->ShainID,
              CString(ClSqlValue(row->TimeCardMonthYMD)).GetString(),
              CString(ClSqlValue(row->TransferYMD)).GetString(), row->TargetPayYM, row->ResultType, row->UpdateMode,
              TextArg(row->ResultMessage, sizeof row->ResultMessage).GetString());
  return Write(text, flag);
}

long ClD070Access::WriteTimeInfo(const void* check, int exists, StTIMEINFO* row) {
  if (!check || !row) return -10007;
  return exists ? ClTblAcr::Instance()->UpdateTimeInfo(row, 0) : ClTblAcr::Instance()->InsertTimeInfo(row, 0);
}

long ClD070Access::RecalcStampDays(long shainId, long group, const StVARNELDAKOKUINFO* days, long count,
                                   ClTimeCalc* calc) {
  if (!days || !calc) return -10007;
  std::unique_ptr<StSKININFO> day(new (std::nothrow) StSKININFO{});
  if (!day) return -10000;
  long month = 0, newest = 0;
  StSKNTINFO total{};
  long rows = 0;
  long r = ClGyomuMgr::Instance()->GetTCYM(&month, &newest);
  if (r == 0) r = GetKintaiTotalData(&total, shainId, month, &rows);
  if (r != 0) {
    calc->TimeTerm2();
    calc->TimeTerm1();
    return r;
  }
  if ((r = calc->TimeInit1()) != 0) return r;
  if ((r = calc->TimeInit2(group)) != 0) {
    calc->TimeTerm1();
    return r;
  }
  auto fail = [&](long code) {
    calc->TimeTerm2();
    calc->TimeTerm1();
    return code;
  };
  const bool current = month >= newest;
  for (long i = 0; i < count; ++i) {
    const StVARNELDAKOKUINFO& s = days[i];
    std::memset(day.get(), 0, sizeof *day);
    day->ShainID = static_cast<int32_t>(shainId);
    day->KinYMD = wp::YmdToDate(s.DakokuYMD);
    r = ClTblAcr::Instance()->SearchSkinInfo(day.get());
    if (r < 0) return fail(r);
    if (r == 0) return fail(-10378);
    day->GotoTime = s.GoTime;
    day->LeaveTime = s.LeaveTime;
    day->DutyOutTime = day->OverworkOutTime = -1;
    if (s.OutTime != -1 && s.InTime != -1) {
      long duty = -1, over = -1;
      if ((r = calc->CalcOutTimeTorikomi(s.OutTime, s.InTime, day->StdID, &duty, &over)) != 0) return fail(r);
      day->DutyOutTime = static_cast<int32_t>(duty);
      day->OverworkOutTime = static_cast<int32_t>(over);
    }
    if (current || total.InputType == 0) {
      if ((r = calc->CalcTimeForDay(day.get())) != 0) return fail(r);
    }
    if ((r = ClTblAcr::Instance()->UpdateSkinInfo(day.get(), 0)) < 0) return fail(r);
  }
  if (current || total.TotalInputType == 0) {
    const long from = wp::DateToYmd(total.SumStartYMD), to = wp::DateToYmd(total.SumEndYMD);
    HGLOBAL block = nullptr;
    long n = 0;
    if ((r = GetKintaiList(&block, shainId, group, from, to, &n)) != 0) return fail(r);
    r = calc->CalcTimeForMonth(&total, block, n);
    GlobalFree(block);
    if (r != 0) return fail(r);
  }
  if ((r = UpdateSknt(&total)) < 0) return fail(r);
  calc->TimeTerm2();
  calc->TimeTerm1();
  return 0;
}

long ClD070Access::WriteStampPunches(long shainId, const StVARNELDAKOKUINFO* days, long count) {
  if (!days) return -10007;
  for (long i = 0; i < count; ++i) {
    StDKKSINFO p{};
    p.ShainID = static_cast<int32_t>(shainId);
    p.DakokuYMD = days[i].DakokuYMD;
    long found = ClTblAcr::Instance()->SearchDkksInfo(&p);
    if (found < 0) return found;
    p.GoTime = days[i].GoTime;
    p.OutTime = days[i].OutTime;
    p.InTime = days[i].InTime;
    p.LeaveTime = days[i].LeaveTime;
    long r = found > 0 ? ClTblAcr::Instance()->UpdateDkksInfo(&p, 0) : ClTblAcr::Instance()->InsertDkksInfo(&p, 0);
    if (r < 0) return r;
  }
  return 0;
}
