// The work-group screen's data object.
#include "ClJ100Proc.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClJ100Access.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "win/oledate.h"

ClJ100Proc::~ClJ100Proc() {
  if (m_groups) GlobalFree(m_groups);
  delete m_access;
}

long ClJ100Proc::Init(long* errorFlag) {
  delete m_access;
  m_access = new (std::nothrow) ClJ100Access();
  if (!m_access) return -10000;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&m_era)) return r;
  m_errorFlag = errorFlag;
  return 0;
}

long ClJ100Proc::ReloadGroups() {
  if (m_groups) GlobalFree(m_groups);
  m_groups = nullptr;
  m_count = 0;
  return m_access->GetGroup(&m_groups, &m_count);
}

StJ100GROUP ClJ100Proc::GroupAt(long pos) const {
  StJ100GROUP g{};
  if (m_groups && pos >= 0 && pos < m_count) {
    g = static_cast<const StJ100GROUP*>(GlobalLock(m_groups))[pos];
    GlobalUnlock(m_groups);
  }
  return g;
}

long ClJ100Proc::GetSgrpInfo(long group, StSGRPINFO* rec) { return ClGyomuMgr::Instance()->GetSgrpInfo(group, rec); }
long ClJ100Proc::GetSstdInfo(long group, HGLOBAL* block, long* count) {
  if (count) *count = 0;
  return ClGyomuMgr::Instance()->GetSstdInfo(group, block, count);
}
long ClJ100Proc::GetStdtInfo(long group, long std, HGLOBAL* block, long* count) {
  if (count) *count = 0;
  return ClGyomuMgr::Instance()->GetStdtInfo(group, std, block, count);
}
long ClJ100Proc::GetStdfInfo(long group, long std, HGLOBAL* block, long* count) {
  if (count) *count = 0;
  return ClGyomuMgr::Instance()->GetStdfInfo(group, std, block, count);
}
long ClJ100Proc::GetStdsInfo(long group, long std, HGLOBAL* block, long* count) {
  if (count) *count = 0;
  return ClGyomuMgr::Instance()->GetStdsInfo(group, std, block, count);
}

long ClJ100Proc::AddGroup(StJ100GRPDATA data) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long latest = 0, first = 0;
  if (long r = g->GetNowYM(&latest, &first)) return r;
  // The processing month is the second output; a company that has not set
  // it yet works on its latest month.
  const long year = (first ? first : latest) / 100;
  StSGRPINFO head{};
  long rows = 0;
  if (long r = m_access->GetSgrptInfo(&head, &rows)) return r;
  StGCALINFO cal{};
  if (long r = g->GetLargeGcalData(&cal, &rows)) return r;
  long lastYM = 0;
  if (rows > 0) {
    wp::DateParts p{};
    if (wp::DateToParts(cal.CalYMD, &p)) lastYM = p.year * 100L + p.month;
  }
  // A company whose calendars end before the processing year (or that has
  // none) still gives the new group a calendar up to that year's end.
  if (lastYM / 100 < year) lastYM = year * 100 + 12;
  long r = m_access->AddGroup(data, year, head.GroupValue, lastYM);
  return r < 0 ? r : 0;
}

long ClJ100Proc::UpdateGroup(StJ100GRPDATA data, const StSGRPINFO* read) { return m_access->UpdateGroup(data, read); }
long ClJ100Proc::IsGroupInUse(long group, long* inUse) { return m_access->SearchSHEDTGroupId(group, inUse); }
long ClJ100Proc::DeleteGroup(long group) { return m_access->DeleteGroup(group); }

long ClJ100Proc::IsStandardChanged(HGLOBAL stds, HGLOBAL times, HGLOBAL fracs, HGLOBAL sums, HGLOBAL stdsOrg,
                                   HGLOBAL timesOrg, HGLOBAL fracsOrg, HGLOBAL sumsOrg, long* changed) {
  if (!changed) return -10007;
  const struct {
    HGLOBAL a, b;
    size_t size;
  } pairs[] = {{stds, stdsOrg, kJ100Stds * sizeof(StSSTDINFO)},
               {times, timesOrg, kJ100Times * sizeof(StSTDTINFO)},
               {fracs, fracsOrg, kJ100Fracs * sizeof(StSTDFINFO)},
               {sums, sumsOrg, kJ100Sums * sizeof(StSTDSINFO)}};
  for (const auto& p : pairs) {
    if (!p.a || !p.b) return -10007;
    const void* a = GlobalLock(p.a);
    const void* b = GlobalLock(p.b);
    const bool differ = std::memcmp(a, b, p.size) != 0;
    GlobalUnlock(p.b);
    GlobalUnlock(p.a);
    if (differ) {
      *changed = 1;
      break;
    }
  }
  return 0;
}

long ClJ100Proc::SaveStandard(HGLOBAL stds, HGLOBAL times, HGLOBAL fracs, HGLOBAL sums, long pos) {
  return m_access->UpdateStandard(stds, times, fracs, sums, pos);
}

long ClJ100Proc::CheckStandard(HGLOBAL stds, HGLOBAL times, HGLOBAL sums, long pos, long dayChange, long* msg) {
  if (!stds || !times || !sums || !msg || pos < 0 || pos >= kJ100Stds) {
    if (m_errorFlag) *m_errorFlag = 1;
    if (msg) *msg = -10007;
    return -10007;
  }
  const auto* s = static_cast<const StSSTDINFO*>(GlobalLock(stds));
  const auto* t = static_cast<const StSTDTINFO*>(GlobalLock(times));
  const auto* m = static_cast<const StSTDSINFO*>(GlobalLock(sums));
  *msg = 0;
  long focus = J100CheckStandard(s[pos], t, m, dayChange, msg);
  GlobalUnlock(sums);
  GlobalUnlock(times);
  GlobalUnlock(stds);
  if (focus != 0 && m_errorFlag) *m_errorFlag = 1;
  return focus;
}

long ClJ100Proc::GetNextGroupNo(char* text) {
  if (!text) return -10007;
  if (!m_groups || m_count < 1) return 0;
  const auto* g = static_cast<const StJ100GROUP*>(GlobalLock(m_groups));
  long last = g[m_count - 1].GroupID, next = 0;
  if (last <= 98) {
    next = last + 1;
  } else {
    bool used[100] = {};
    for (long i = 0; i < m_count; ++i)
      if (g[i].GroupID >= 1 && g[i].GroupID <= 99) used[g[i].GroupID] = true;
    for (long n = 1; n <= 99 && !next; ++n)
      if (!used[n]) next = n;
  }
  GlobalUnlock(m_groups);
  if (next) std::sprintf(text, "%ld", next);
  return 0;
}

long ClJ100Proc::OpenShainIDs(long group, long* count) { return m_access->GetSHEDTShainID(group, count); }
long ClJ100Proc::GetShainID(long* shain, long row) { return m_access->GetShainID(shain, row); }
long ClJ100Proc::CountTimeRecords(long shain, long ym, long* count) { return m_access->SearchSkntt(shain, ym, count); }
long ClJ100Proc::UpdateKijun(const StJ100GRPDATA* data, long std, const char* name, const char* shortName,
                             const char* comment, unsigned long color) {
  return m_access->UpdateSSTDT2(data, std, name, shortName, comment, color);
}
