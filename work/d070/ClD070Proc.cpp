// The time-card processing: lists, periods, the day rows and totals of a
// month, the move between months, saving, recalculation, the standard
// import, the labour-law options and the texts of the screen. Every
// multi-row write runs in transaction 16 and is rolled back whole.
#include "d070/ClD070Proc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "ClCSBridgeMgr.h"
#include "d070/ClD070Access.h"
#include "ClDataAcr.h"
#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClTblAcr.h"
#include "common/WorkDates.h"
#include "D070Types.h"
#include "TblRecords.h"
#include "common/WorkTime.h"
#include "win/afxwnd.h"
#include "win/clock.h"
#include "win/globalmem.h"
#include "wlib/convymd.h"

using wp::DateToYmd;

namespace {

// Ends a transaction of 16 after a failure: the rollback's own failure
// replaces the code where `keepRollback` says so.
long Rollback(long code, bool keepRollback) {
  long r = ClDataAcr::RollbackTrans(16);
  return keepRollback && r < 0 ? r : code;
}

long Commit() {
  long r = ClDataAcr::CommitTrans(16);
  if (r < 0) ClDataAcr::RollbackTrans(16);
  return r < 0 ? r : 0;
}

long FirstOfMonth(long ym) { return ym * 100 + 1; }
long LastOfMonth(long ym) { return ym * 100 + worktime::MonthDays(ym); }

using Days = wp::GlobalView<StSKININFO>;

void ReportToCloud(long line) {
  char text[64];
  std::snprintf(text, sizeof text, "LINE: %ld MODULE: %s", line, "D070Proc");
  ClCSBridgeMgr::Instance()->SendExceptionToCloud(-10017, text);
}

}  // namespace

ClD070Proc::ClD070Proc() = default;

ClD070Proc::~ClD070Proc() {
  delete m_pAccess;
  m_calc.TimeTerm1();
}

long ClD070Proc::Init() {
  delete m_pAccess;
  m_pAccess = new (std::nothrow) ClD070Access;
  if (!m_pAccess) return -10000;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (long r = g->GetGengou(&m_gengou)) return r;
  long first = 0;
  if (long r = g->GetNowYM(&m_latestYM, &first)) return r;
  // The pay month chosen in the main frame.
  long group = 0, ym = 0, day = 0;
  if (long r = g->GetPayYMD(&group, &ym, &day)) return r;
  if (ym == 0) ym = m_latestYM;
  m_selectedYear = ym / 100;
  m_earliestYM = (m_selectedYear - 1) * 100 + 12;
  return m_pCalc->TimeInit1();
}

// ---- lists

long ClD070Proc::ReadStaffList(const StD070FINDDATA* find, long sort, long* count) {
  if (!find || !count) return -10007;
  if (!m_pAccess) return -10008;
  long all = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedCount(&all)) return r;
  if (all == 0) return -31513;
  long r = m_pAccess->GetStaffList(find, sort, count);
  m_staffCount = r == 0 ? *count : 0;
  return r;
}

long ClD070Proc::GetStaff(StD070LISTDATA* row, long n) {
  return m_pAccess ? m_pAccess->GetStaffData(row, n) : -10008;
}

long ClD070Proc::CountStaff(const StD070FINDDATA* find, long* count) {
  return m_pAccess ? m_pAccess->GetStaffCount(find, count) : -10008;
}

long ClD070Proc::ReadCalendar(long group, long from, long to, long* count) {
  if (!m_pAccess) return -10008;
  if (from == 0 && to == 0)
    if (long r = GetGroupPeriod(group, &from, &to)) return r;
  return m_pAccess->GetCalendarList(group, from, to, count);
}

long ClD070Proc::GetCalendarDay(StGCALINFO* row, long n) {
  return m_pAccess ? m_pAccess->GetCalendarData(row, n) : -10008;
}

long ClD070Proc::ReadDayRows(long shainId, long group, long from, long to, HGLOBAL* block, long* count) {
  if (!m_pAccess) return -10008;
  m_readDays.clear();
  const long r = m_pAccess->GetKintaiList(block, shainId, group, from, to, count);
  if (r == 0 && block && *block && count && *count > 0) {
    Days rows(*block);
    if (rows.get()) m_readDays.assign(rows.get(), rows.get() + *count);
  }
  return r;
}

long ClD070Proc::ReadGroupList(HGLOBAL* block, long* count) {
  return m_pAccess ? m_pAccess->GetGroupInfo(block, count) : -10008;
}

long ClD070Proc::ReadStandardTimes(long group, long std, HGLOBAL* block, long* count) {
  if (!block || !count) return -10007;
  *count = 0;
  return ClGyomuMgr::Instance()->GetStdtInfo(group, std, block, count);
}

long ClD070Proc::ReadUsedGroups(const StD070FINDDATA* find, long* count) {
  return m_pAccess ? m_pAccess->GetUseGroupID(find, count) : -10008;
}

long ClD070Proc::GetUsedGroup(long* group, long n) {
  return m_pAccess ? m_pAccess->GetUseGroupData(group, n) : -10008;
}

long ClD070Proc::ReadReasonList(long* count) { return m_pAccess ? m_pAccess->GetReasonList(count) : -10008; }
long ClD070Proc::GetReason(StRESNINFO* row, long n) { return m_pAccess ? m_pAccess->GetReasonData(row, n) : -10008; }
long ClD070Proc::InsertReason(const StRESNINFO* row, int flag) {
  return m_pAccess ? m_pAccess->InsertResnInfo(row, flag) : -10008;
}
long ClD070Proc::UpdateReason(const StRESNINFO* row, int flag) {
  return m_pAccess ? m_pAccess->UpdateResnInfo(row, flag) : -10008;
}
long ClD070Proc::DeleteReason(const long* reasonId, int flag) {
  return m_pAccess ? m_pAccess->DeleteResnInfo(reasonId, flag) : -10008;
}
long ClD070Proc::CheckDeleteReason(long reasonId, long* count) {
  return m_pAccess ? m_pAccess->CheckDeleteReason(reasonId, count) : -10008;
}

long ClD070Proc::GetCompInfo(StCOMPINFO* rec) { return ClGyomuMgr::Instance()->GetCompInfo(rec); }

long ClD070Proc::ReadShedInfo(long shainId, StSHEDINFO* rec) {
  if (!rec) return -10007;
  std::memset(rec, 0, sizeof *rec);
  rec->ShainID = static_cast<int32_t>(shainId);
  long r = ClTblAcr::Instance()->SearchShedInfo(rec);
  if (r < 0) return r;
  return r == 0 ? -10361 : 0;
}

long ClD070Proc::GetTCYM(long* month, long* newest) {
  if (!month || !newest) return -10007;
  return ClGyomuMgr::Instance()->GetTCYM(month, newest);
}

// ---- periods and month data

namespace {
long PeriodOf(long group, long ym, long* first, long* last) {
  StSGRPINFO g{};
  if (long r = ClGyomuMgr::Instance()->GetSgrpInfo(group, &g)) return r;
  worktime::Period(ym, g.WorkCloseDay, first, last);
  return 0;
}
}  // namespace

long ClD070Proc::GetGroupPeriod(long group, long* first, long* last) {
  if (!first || !last) return -10007;
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return r;
  return PeriodOf(group, month, first, last);
}

long ClD070Proc::GetGroupPeriodStart(long group, long* first) {
  long last = 0;
  return GetGroupPeriod(group, first, &last);
}

long ClD070Proc::GetMissingRange(long shainId, long* from, long* to) {
  if (!from || !to) return -10007;
  if (!m_pAccess) return -10008;
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return r;
  const long prevYM = worktime::PrevMonth(month);
  const long p = FirstOfMonth(prevYM), l = LastOfMonth(month);
  long onP = 0, onL = 0;
  if (long r = m_pAccess->GetSKINTCount(shainId, p, &onP)) return r;
  if (long r = m_pAccess->GetSKINTCount(shainId, l, &onL)) return r;
  if (onP && onL) return 1;
  if (onL) *from = p, *to = LastOfMonth(prevYM);
  else if (onP) *from = FirstOfMonth(month), *to = l;
  else *from = p, *to = l;
  return 0;
}

long ClD070Proc::CreateTimeCardData(long month, long newest, int ownTransaction) {
  if (!m_pAccess) return -10008;
  if (month == 0 || newest == 0)
    if (long r = GetTCYM(&month, &newest)) return r;
  const long past = month < newest ? 1 : 0;
  if (ownTransaction)
    if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  auto fail = [&](long code) { return ownTransaction ? Rollback(code, true) : code; };
  for (long i = 0; i < m_staffCount; ++i) {
    StD070LISTDATA row{};
    if (long r = GetStaff(&row, i)) return fail(r);
    long from = 0, to = 0;
    long missing = GetMissingRange(row.ShainID, &from, &to);
    if (missing < 0) return fail(missing);
    long first = 0, last = 0;
    if (long r = PeriodOf(row.WorkGroupID, month, &first, &last)) return fail(r);
    if (missing == 0) {
      long duty = 0;
      long r = m_pAccess->GetDutyInfo(row.ShainID, from, to, &duty);
      m_pAccess->ReleaseDutyInfo();
      if (r) return fail(r);
      r = duty > 0 ? g->CreateSkinDataFromSDUTT(row.ShainID, from, to, 0, first)
                   : g->CreateSkinData(row.ShainID, from, to, 0, first);
      if (r) return fail(r);
    }
    StSKNTINFO total{};
    long rows = 0;
    if (long r = m_pAccess->GetKintaiTotalData(&total, row.ShainID, month, &rows)) return fail(r);
    if (rows == 0)
      if (long r = g->CreateSkinTotalData(row.ShainID, month, first, last, past, past, 0)) return fail(r);
  }
  if (ownTransaction) return Commit();
  return 0;
}

long ClD070Proc::ChangeMonth(const StD070FINDDATA* find, int next) {
  if (!find) return -10007;
  if (!m_pAccess) return -10008;
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return r;
  const long oldNewest = newest;
  long target = 0;
  if (next) {
    target = worktime::NextMonth(month);
    long flag = 0;
    if (long r = m_pAccess->CheckGroupCalendar(find, target / 100, &flag)) return r;
    if (!flag) return -31501;
    if (newest < target) newest = target;
  } else {
    if (m_earliestYM >= month) return -31506;
    target = worktime::PrevMonth(month);
  }
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  long r = ClGyomuMgr::Instance()->UpdateTCYM(target, newest, 0);
  if (r == 0) r = CreateTimeCardData(target, newest, 0);
  if (r != 0) {
    long back = Rollback(r, true);
    // The manager keeps the months of the session: read them back.
    ClGyomuMgr::Instance()->SetTCYM(month, oldNewest);
    return back;
  }
  return Commit();
}

long ClD070Proc::ReadMonthTotal(StSKNTINFO* total, long shainId, long group, int lock) {
  if (!total) return -10007;
  if (!m_pAccess) return -10008;
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return r;
  std::memset(total, 0, sizeof *total);
  long rows = 0;
  m_bReadTotal = false;
  if (long r = m_pAccess->GetKintaiTotalData(total, shainId, month, &rows)) return r;
  m_readTotal = *total;
  m_bReadTotal = rows > 0;
  if (month >= newest) {
    long first = 0, last = 0;
    if (long r = PeriodOf(group, month, &first, &last)) return r;
    total->SumStartYMD = wp::YmdToDate(first);
    total->SumEndYMD = wp::YmdToDate(last);
  } else if (lock == 1) {
    total->InputType = 1;
    total->TotalInputType = 1;
  }
  return 0;
}

// The month total and the day rows, each written only over the row this
// screen read; a row it never read is updated as it is.
long ClD070Proc::StoreCard(StSKNTINFO* total, HGLOBAL days, long count) {
  ClTblAcr* t = ClTblAcr::Instance();
  const bool readTotal = m_bReadTotal && m_readTotal.ShainID == total->ShainID && m_readTotal.KinYM == total->KinYM;
  long r = readTotal ? t->StoreSkntInfo(total, &m_readTotal, 0) : m_pAccess->UpdateSknt(total);
  if (r < 0 || !days || count <= 0) return r < 0 ? r : 0;
  Days rows(days);
  if (!rows.get()) return -10007;
  for (long i = 0; i < count; ++i) {
    const bool read = i < static_cast<long>(m_readDays.size()) && m_readDays[size_t(i)].ShainID == rows[i].ShainID &&
                      m_readDays[size_t(i)].KinYMD == rows[i].KinYMD;
    r = read ? t->StoreSkinInfo(&rows[i], &m_readDays[size_t(i)], 0) : t->UpdateSkinInfo(&rows[i], 0);
    if (r < 0) return r;
  }
  return 0;
}

void ClD070Proc::Notify(int32_t bits) {
  int32_t block[4] = {0, 0, bits, 0};
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(block), 0);
}

long ClD070Proc::SaveMonthTotal(StSKNTINFO* total) {
  if (!total) return -10007;
  if (!m_pAccess) return -10008;
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  if (long r = StoreCard(total, nullptr, 0); r < 0) return Rollback(r, false);
  if (long r = Commit()) return r;
  m_readTotal = *total;
  Notify(0x200000);
  return 0;
}

long ClD070Proc::SaveTimeCard(StSKNTINFO* total, const StD070LISTDATA* staff, HGLOBAL days, long count) {
  if (!total || !staff || !days) return -10007;
  if (!m_pAccess) return -10008;
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return r;
  if (month < newest) {
    Days rows(days);
    if (!rows.get()) return -10007;
    for (long i = 0; i < count; ++i) rows[i].InputType = total->InputType;
  }
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  long r = StoreCard(total, days, count);
  if (r < 0) return Rollback(r, false);
  if ((r = Commit())) return r;
  m_readTotal = *total;
  {
    Days rows(days);
    if (rows.get()) m_readDays.assign(rows.get(), rows.get() + count);
  }
  if (std::find(m_saved.begin(), m_saved.end(), staff->ShainID) == m_saved.end()) {
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(static_cast<long>(staff->ShainID));
    log->SetArray(staff->Name);
    log->InsertLogData(14070, 36400, 3, 0, 0);
    m_saved.push_back(staff->ShainID);
    Sleep(10);
  }
  Notify(0x200000 | 0x100000);
  return 0;
}

long ClD070Proc::GetTransferMonths(StD070TRANSDATA* trans) {
  if (!trans) return -10007;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long latest = 0, first = 0;
  if (long r = g->GetNowYM(&latest, &first)) return r;
  long group = 0, ym = 0, day = 0;
  if (long r = g->GetPayYMD(&group, &ym, &day)) return r;
  trans->SelectedPayYM = static_cast<int32_t>(ym ? ym : latest);
  trans->DestPayYM = trans->LatestPayYM = static_cast<int32_t>(latest);
  return 0;
}

// ---- calculation

long ClD070Proc::CalcRows(const StD070LISTDATA* staff, const StSHEDINFO* shed, StSKNTINFO* total, HGLOBAL days,
                          long count, long index) {
  if (!total || !days || !staff || !shed) return -10007;
  if (total->InputType == 1 && total->TotalInputType == 1) return 0;
  ClTimeCalc& c = *m_pCalc;
  long r = c.TimeInit1();
  if (r) return r;
  r = c.TimeInit2(staff->WorkGroupID);
  if (r == 0) r = c.TimeInit3(shed->PaidHolidayStdTime, static_cast<int>(m_hourly), static_cast<int>(m_substitution));
  if (r == 0 && total->InputType == 0) {
    Days rows(days);
    if (!rows.get()) r = -10007;
    for (long i = index < 0 ? 0 : index; r == 0 && i < (index < 0 ? count : index + 1); ++i)
      r = c.CalcTimeForDay(&rows[i]);
  }
  if (r == 0 && total->TotalInputType == 0) r = c.CalcTimeForMonth(total, days, count);
  c.TimeTerm2();
  c.TimeTerm1();
  return r;
}

long ClD070Proc::CalcDay(const StD070LISTDATA* staff, const StSHEDINFO* shed, StSKNTINFO* total, HGLOBAL days,
                         long count, long index) {
  if (index < 0 || index >= count) return -10007;
  return CalcRows(staff, shed, total, days, count, index);
}

long ClD070Proc::CalcMonth(const StD070LISTDATA* staff, const StSHEDINFO* shed, StSKNTINFO* total, HGLOBAL days,
                           long count) {
  return CalcRows(staff, shed, total, days, count, -1);
}

// ---- standard import

long ClD070Proc::ImportStandardOf(const StD070LISTDATA& staff, int oneDay, long dayIndex) {
  StSKNTINFO total{};
  if (long r = ReadMonthTotal(&total, staff.ShainID, staff.WorkGroupID, 1)) return r;
  const long from = wp::DateToYmd(total.SumStartYMD), to = wp::DateToYmd(total.SumEndYMD);
  struct Std {
    int32_t id;
    char name[21];
  };
  // Standards by date: the duty schedule where it has the day, else the
  // group calendar.
  std::map<long, Std> stds;
  long n = 0;
  if (long r = m_pAccess->GetCalendarList2(staff.WorkGroupID, from, to, &n)) return r;
  for (long i = 0; i < n; ++i) {
    StGCALINFO c{};
    if (long r = m_pAccess->GetCalendarData2(&c, i)) return r;
    Std s{c.StdID, {}};
    std::memcpy(s.name, c.StdName, sizeof s.name);
    stds[wp::DateToYmd(c.CalYMD)] = s;
  }
  long r = m_pAccess->GetDutyInfo(staff.ShainID, from, to, &n);
  for (long i = 0; r == 0 && i < n; ++i) {
    StSDUTINFO d{};
    if ((r = m_pAccess->GetDutyData(&d, i)) == 0) {
      Std s{d.StdID, {}};
      std::memcpy(s.name, d.StdName, sizeof s.name);
      stds[wp::DateToYmd(d.DutyYMD)] = s;
    }
  }
  m_pAccess->ReleaseDutyInfo();
  if (r) return r;
  HGLOBAL block = nullptr;
  long count = 0;
  if ((r = ReadDayRows(staff.ShainID, staff.WorkGroupID, from, to, &block, &count))) return r;
  std::unique_ptr<StSHEDINFO> shed(new (std::nothrow) StSHEDINFO{});
  if (!shed) r = -10000;
  bool shedRead = false;
  for (long j = oneDay ? dayIndex : 0; r == 0 && j < (oneDay ? dayIndex + 1 : count); ++j) {
    if (j < 0 || j >= count) {
      r = -10007;
      break;
    }
    {
      Days rows(block);
      auto it = stds.find(wp::DateToYmd(rows[j].KinYMD));
      if (it == stds.end()) {
        r = -31501;
        break;
      }
      rows[j].StdID = it->second.id;
      std::memcpy(rows[j].StdName, it->second.name, sizeof rows[j].StdName);
    }
    if (total.InputType == 0) {
      if (!shedRead && (r = ReadShedInfo(staff.ShainID, shed.get()))) break;
      shedRead = true;
      if ((r = CalcDay(&staff, shed.get(), &total, block, count, j))) break;
    }
    Days rows(block);
    if ((r = m_pAccess->UpdateSkin(&rows[j])) < 0) break;
    r = 0;
  }
  if (block) GlobalFree(block);
  if (r) return r;
  if (total.TotalInputType == 0 && (r = m_pAccess->UpdateSknt(&total)) < 0) return r;
  return 0;
}

long ClD070Proc::ImportStandard(long kind, long group, int oneDay, long staffIndex, long dayIndex, HGLOBAL select,
                                long selectCount) {
  if (!m_pAccess) return -10008;
  if (kind == 3 && !select && selectCount > 0) return -10007;
  std::vector<int32_t> chosen;
  if (kind == 3 && selectCount > 0) {
    const int32_t* p = static_cast<const int32_t*>(GlobalLock(select));
    if (!p) return -10007;
    chosen.assign(p, p + selectCount);
    GlobalUnlock(select);
  }
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  for (long i = 0; i < m_staffCount; ++i) {
    if (kind == 1 && i != staffIndex) continue;
    StD070LISTDATA row{};
    if (long r = GetStaff(&row, i)) return Rollback(r, false);
    if (kind == 2 && row.WorkGroupID != group) continue;
    if (kind == 3 && std::find(chosen.begin(), chosen.end(), row.ShainID) == chosen.end()) continue;
    if (long r = ImportStandardOf(row, oneDay, dayIndex)) {
      m_pAccess->ReleaseCalendarList2();
      return Rollback(r, false);
    }
  }
  m_pAccess->ReleaseCalendarList2();
  return Commit();
}

// ---- options and checks

long ClD070Proc::ReadLaborLawOptions(long lastYmd) {
  m_hourly = m_substitution = 0;
  if (ClEnvMgr::Instance()->GetLaborStdLawMode() == 0 || lastYmd < 20100401) return 0;
  std::unique_ptr<StCOMPINFO> comp(new (std::nothrow) StCOMPINFO{});
  if (!comp) return -10000;
  long r = ClTblAcr::Instance()->SearchCompInfo(comp.get());
  if (r < 0) return r;
  if (r == 0) return -10336;
  m_hourly = comp->PaidHolidayTimeYN != 0 ? 1 : 0;
  m_substitution = comp->SubstitutionHolidayTimeYN != 0 ? 1 : 0;
  return 0;
}

long ClD070Proc::IsLaborStandardLaw() {
  std::unique_ptr<StCOMPINFO> comp(new (std::nothrow) StCOMPINFO{});
  if (!comp || ClTblAcr::Instance()->SearchCompInfo(comp.get()) <= 0) return 0;
  return ClEnvMgr::Instance()->GetLaborStdLawMode() == 1 && comp->LaborStandardLawFlag == 1 ? 1 : 0;
}

long ClD070Proc::CheckDayChangeTime(HGLOBAL stdRows, long dayChange) {
  if (!stdRows) return -10007;
  const long count = static_cast<long>(GlobalSize(stdRows) / sizeof(StSTDTINFO));
  const StSTDTINFO* rows = static_cast<const StSTDTINFO*>(GlobalLock(stdRows));
  if (!rows) return -10007;
  long r = worktime::CheckDayChange(rows, count, dayChange, -31517);
  GlobalUnlock(stdRows);
  return r;
}

long ClD070Proc::GetStandardWorkTime(long group, long* workTime) {
  if (!workTime) return -10007;
  HGLOBAL block = nullptr;
  long count = 0;
  long r = ClGyomuMgr::Instance()->GetStdtInfo(group, 1, &block, &count);
  if (r == 0) {
    const StSTDTINFO* rows = block ? static_cast<const StSTDTINFO*>(GlobalLock(block)) : nullptr;
    if (!rows || count < 7 || rows[1].StartTime == -1 || rows[1].EndTime == -1) {
      r = -10342;
    } else {
      const long s = rows[1].StartTime;
      long e = rows[1].EndTime;
      if (e < s) e += worktime::kDay;
      long overlap = 0;
      for (long b = 5; b <= 7 && b < count; ++b) {
        if (rows[b].StartTime == -1 || rows[b].EndTime == -1) continue;
        const long bs0 = rows[b].StartTime;
        long be0 = rows[b].EndTime;
        if (be0 < bs0) be0 += worktime::kDay;
        for (long shift : {0L, -worktime::kDay, worktime::kDay}) {
          const long bs = bs0 + shift, be = be0 + shift;
          long add = -1;
          if (s <= bs && be <= e) add = be - bs;
          else if (bs <= s && e <= be) add = e - s;
          else if (bs <= s && s <= be && be <= e) add = be - s;
          else if (s <= bs && bs <= e && e <= be) add = e - bs;
          if (add >= 0) {
            overlap += add;
            break;
          }
        }
      }
      *workTime = (e - s) - overlap;
    }
    if (rows) GlobalUnlock(block);
  }
  if (block) GlobalFree(block);
  if (r) ReportToCloud(__LINE__);
  return r;
}

// ---- texts

void ClD070Proc::DateText(long ymd, int eraCode, char* out) {
  CConvYmd c;
  out[0] = '\0';
  if (m_gengou)
    c.ConvSeireki(out, static_cast<LONG>(ymd), 3);
  else
    c.ConvWareki(out, static_cast<LONG>(ymd), static_cast<short>(eraCode));
}

void ClD070Proc::MonthText(bool newest, char* out) {
  if (!out) return;
  out[0] = '\0';
  long month = 0, latest = 0;
  if (GetTCYM(&month, &latest)) return;
  DateText(FirstOfMonth(newest ? latest : month), 3, out);
  workdates::CutAfterMonth(out);
}

void ClD070Proc::GetTCYMText(char* out) { MonthText(false, out); }
void ClD070Proc::GetLatestTCYMText(char* out) { MonthText(true, out); }

void ClD070Proc::GetTitleText(char* out, const StSKNTINFO* total) {
  if (!out || !total) return;
  char latest[64], from[64], to[64];
  GetLatestTCYMText(latest);
  DateText(wp::DateToYmd(total->SumStartYMD), 3, from);
  DateText(wp::DateToYmd(total->SumEndYMD), 3, to);
  std::sprintf(out, "タイムカード入力-最新処理年月：%s／入力期間：%s～%s", latest, from, to);
}
