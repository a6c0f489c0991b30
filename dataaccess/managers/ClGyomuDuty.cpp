// The business-state manager's duty-schedule members: one calendar day and
// one standard time band, the making of missing duty rows, and the months
// of the duty schedule and of the plan-and-result screen (saved inputs of
// functions 14040 and 14030, branch 2).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

constexpr long kDutyCode = 14040, kDutyMonthsBranch = 2;
constexpr long kPlanCode = 14030, kPlanMonthsBranch = 2;


// The day after yyyymmdd.
long DutyNextDay(long ymd) { return wp::DateToYmdOr(wp::YmdToDate(ymd) + 1, 0); }

// "yyyymm,yyyymm" of a saved input: false when absent or not two months.
bool GyomuSavedMonths(const StDLGIINFO& rec, long rows, long* shown, long* latest) {
  return rows != 0 && std::sscanf(rec.SaveData, "%ld,%ld", shown, latest) == 2 && *shown >= 100001 &&
         *latest >= 100001;
}

long GyomuSaveMonths(ClGyomuMgr* mgr, long code, long branch, long shown, long latest, int flag) {
  char text[32];
  std::snprintf(text, sizeof text, "%06ld,%06ld", shown, latest);
  long r = mgr->UpdateDlgit(code, branch, 0, text, flag);
  return r < 0 ? r : 0;
}

}  // namespace

long ClGyomuMgr::GetGcalOneData(StGCALINFO* rec, long group, long ymd, long* found) const {
  if (!rec || !found) return -10007;
  *found = 0;
  std::memset(rec, 0, sizeof *rec);
  if (long r = Open()) return r;
  rec->GroupID = static_cast<int32_t>(group);
  rec->CalYMD = wp::YmdToDate(ymd);
  long r = ClTblAcr::Instance()->SearchGcalInfo(rec);
  if (r < 0) return r;
  if (r == 0) std::memset(rec, 0, sizeof *rec);
  *found = r > 0 ? 1 : 0;
  return 0;
}

long ClGyomuMgr::GetStdtOneData(StSTDTINFO* rec, long group, long std, long timeCode, long* found) const {
  if (!rec || !found) return -10007;
  *found = 0;
  std::memset(rec, 0, sizeof *rec);
  if (long r = Open()) return r;
  rec->GroupID = static_cast<int32_t>(group);
  rec->StdID = static_cast<int32_t>(std);
  rec->StdTimeCode = static_cast<int32_t>(timeCode);
  long r = ClTblAcr::Instance()->SearchStdtInfo(rec);
  if (r < 0) return r;
  if (r == 0) std::memset(rec, 0, sizeof *rec);
  *found = r > 0 ? 1 : 0;
  return 0;
}

long ClGyomuMgr::CreateSdutData(long shainId, long first, long last, int mode) {
  if (long r = Open()) return r;
  ClTblAcr* t = ClTblAcr::Instance();
  StSHEDINFO shed{};
  shed.ShainID = static_cast<int32_t>(shainId);
  long r = t->SearchShedInfo(&shed);
  if (r < 0) return r;
  if (r == 0) return -10361;
  const long group = shed.WorkGroupID;
  const int flag = mode == 1 ? 1 : 0;
  for (long ymd = first; ymd <= last; ymd = DutyNextDay(ymd)) {
    StSDUTINFO row{};
    row.ShainID = static_cast<int32_t>(shainId);
    row.DutyYMD = wp::YmdToDate(ymd);
    if ((r = t->SearchSdutInfo(&row)) < 0) return r;
    if (r > 0) continue;
    std::memset(&row, 0, sizeof row);
    row.ShainID = static_cast<int32_t>(shainId);
    row.DutyYMD = wp::YmdToDate(ymd);
    StGCALINFO day{};
    long found = 0;
    if ((r = GetGcalOneData(&day, group, ymd, &found))) return r;
    if (found) {
      row.StdID = day.StdID;
      std::memcpy(row.StdName, day.StdName, sizeof row.StdName);
    } else {
      wp::DateParts p{};
      wp::DateToParts(row.DutyYMD, &p);
      const bool sunday = p.dayOfWeek == 0;
      row.StdID = sunday ? 2 : 1;
      std::snprintf(row.StdName, sizeof row.StdName, "%s", sunday ? "法定休日" : "通常勤務日");
    }
    StSTDTINFO band{};
    if ((r = GetStdtOneData(&band, group, row.StdID, 2, &found))) return r;
    row.StartTime = found ? band.StartTime : -1;
    row.EndTime = found ? band.EndTime : -1;
    if ((r = t->InsertSdutInfo(&row, flag)) < 0) return r;
  }
  return 0;
}

long ClGyomuMgr::GetDPYM(long* dutyMonth, long* latestMonth) const {
  StDLGIINFO rec{};
  long rows = 0;
  if (long r = GetDlgitInfo(kDutyCode, kDutyMonthsBranch, &rec, &rows)) return r;
  long shown = 0, latest = 0;
  if (!GyomuSavedMonths(rec, rows, &shown, &latest)) {
    if (long r = GetTCYM(&shown, &latest)) return r;
  }
  if (dutyMonth) *dutyMonth = shown;
  if (latestMonth) *latestMonth = latest;
  return 0;
}

long ClGyomuMgr::UpdateDPYM(long dutyMonth, long latestMonth, int flag) {
  return GyomuSaveMonths(this, kDutyCode, kDutyMonthsBranch, dutyMonth, latestMonth, flag);
}

long ClGyomuMgr::GetPRYM(long* shownMonth, long* latestMonth) const {
  StDLGIINFO rec{};
  long rows = 0;
  if (long r = GetDlgitInfo(kPlanCode, kPlanMonthsBranch, &rec, &rows)) return r;
  long shown = 0, latest = 0;
  if (!GyomuSavedMonths(rec, rows, &shown, &latest)) {
    if (long r = GetPayYMD(nullptr, &shown, nullptr)) return r;
    latest = shown;
  }
  if (shownMonth) *shownMonth = shown;
  if (latestMonth) *latestMonth = latest;
  return 0;
}

long ClGyomuMgr::UpdatePRYM(long shownMonth, long latestMonth, int flag) {
  return GyomuSaveMonths(this, kPlanCode, kPlanMonthsBranch, shownMonth, latestMonth, flag);
}
