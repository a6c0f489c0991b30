// The cloud stamp import: the stamps of each employee from the attendance
// service (ClVARNELMgr) go into the day rows, the days and the month are
// recalculated and the stamps kept as punch rows, one transaction per
// employee. The service is not reachable here: its manager says so and
// fetches nothing, so nothing is imported.
#include <cstdio>
#include <exception>

#include "ClCSBridgeMgr.h"
#include "d070/ClD070Access.h"
#include "d070/ClD070Proc.h"
#include "ClDataAcr.h"
#include "ClScaleDlg.h"
#include "ClVARNELMgr.h"
#include "common/WorkDates.h"
#include "D070Types.h"
#include "TblRecords.h"
#include "common/WorkTime.h"

namespace {
// A stamp is -1 or a clock time of the day.
bool StampTime(int32_t t) { return t == -1 || (t >= 0 && t <= 143900); }
}  // namespace

long ClD070Proc::ImportCloudStampsOfStaff(int company, long shainId, const char* name, long group, long from,
                                          long to) {
  if (!m_pAccess) return -10008;
  StVARNELDAKOKUINFO* days = nullptr;
  long count = 0;
  long got = ClVARNELMgr::Inst()->GetDakokuDataList(company, shainId, name ? name : "", from, to, &days, &count);
  if (got == 0 || !days || count <= 0) {
    delete[] days;
    return -10378;
  }
  // A stamp the service sends out of range refuses the employee whole.
  for (long i = 0; i < count; ++i) {
    const StVARNELDAKOKUINFO& d = days[i];
    if (!StampTime(d.GoTime) || !StampTime(d.OutTime) || !StampTime(d.InTime) || !StampTime(d.LeaveTime)) {
      delete[] days;
      return -10007;
    }
  }
  long r = ClDataAcr::BeginTrans(16);
  if (r < 0) {
    delete[] days;
    return r;
  }
  try {
    r = m_pAccess->RecalcStampDays(shainId, group, days, count, m_pCalc);
    if (r == 0) r = m_pAccess->WriteStampPunches(shainId, days, count);
    if (r == 0) r = ClDataAcr::CommitTrans(16);
    if (r != 0) ClDataAcr::RollbackTrans(16);
  } catch (const std::exception&) {
    char text[64];
    std::snprintf(text, sizeof text, "LINE: %d MODULE: %s", __LINE__, "D070Proc");
    ClCSBridgeMgr::Instance()->SendExceptionToCloud(-10017, text);
    ClDataAcr::RollbackTrans(16);
    r = -10017;
  }
  delete[] days;
  return r < 0 ? r : 0;
}

long ClD070Proc::ImportCloudStamps(CWnd* owner, int company, long staffIndex, int all, long from, long to,
                                   long* count) {
  if (!count) return -10007;
  if (!m_pAccess) return -10008;
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(owner, "打刻データ取り込み", "データ取り込み中...", 0, "中断");
  ClVARNELMgr* cloud = ClVARNELMgr::Inst();
  auto show = [&](long pos) {
    scale.DispScale(pos);
    if (m_pProgress) m_pProgress->push_back(pos);
  };
  auto end = [&](long code) {
    scale.EndScale();
    return code;
  };
  if (!cloud->CreateInputUserDataList(company)) return end(0);
  show(10);
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return end(r);
  const long first = worktime::PrevMonth(month) * 100 + 1;
  const long last = month * 100 + worktime::MonthDays(month);
  if (!cloud->CreateDakokuDataList(company, first, last)) return end(0);
  show(20);
  if (all) {
    const long n = m_staffCount;
    for (long i = 0; i < n; ++i) {
      scale.DispScaleMsg("データ取り込み中...");
      show(20 + i * 80 / n);
      StD070LISTDATA row{};
      if (GetStaff(&row, i)) continue;
      StSKNTINFO total{};
      if (ReadMonthTotal(&total, row.ShainID, row.WorkGroupID, 1)) continue;
      if (ImportCloudStampsOfStaff(company, row.ShainID, row.Name, row.WorkGroupID, wp::DateToYmd(total.SumStartYMD),
                                   wp::DateToYmd(total.SumEndYMD)) == 0)
        ++*count;
    }
  } else {
    StD070LISTDATA row{};
    if (long r = GetStaff(&row, staffIndex)) return end(r);
    if (long r = ImportCloudStampsOfStaff(company, row.ShainID, row.Name, row.WorkGroupID, from, to)) return end(r);
    ++*count;
  }
  scale.DispScaleMsg("データ取り込み完了");
  show(100);
  return end(0);
}
