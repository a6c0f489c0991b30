// The overtime entry's processing: loading of the list and its three
// months of overtime records, the lock and substitute-holiday rules, the
// calculation through the salary engine and the save in one transaction.
// The employee's pay working set is built in ZanTimeWorkSet.cpp.
#include "ClPayZanTimeProc.h"

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <cstring>

#include "ClEnvMgr.h"
#include "ClGetPayDay.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "StITEMJOININFO.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "zantime/ZanTimeBlocks.h"

using zantime::Alloc;
using zantime::Free;
using zantime::Lock;

namespace {

// Counts of the system item lists that the engine is told, whatever was read.
constexpr long kPaySysCount = 18, kDedSysCount = 7, kAttSysCount = 20;

long PrevMonth(long ym) { return ym % 100 == 1 ? ym - 89 : ym - 1; }

double Now() { return COleDateTime::GetCurrentTime().m_dt; }

}  // namespace

ClPayZanTimeProc::ClPayZanTimeProc(long group, long* ids, int count, unsigned long payYM, unsigned long mode)
    : m_count(count < 0 ? 0 : count),
      m_ids(ids),
      m_mode(mode),
      m_payYM(static_cast<long>(payYM)),
      m_group(group) {}

ClPayZanTimeProc::ClPayZanTimeProc(const ClPayZanTimeProc& other) : m_access(other.m_access) { CopyFrom(other); }

ClPayZanTimeProc& ClPayZanTimeProc::operator=(const ClPayZanTimeProc& other) {
  if (this != &other) {
    FreeAll();
    m_access = other.m_access;
    CopyFrom(other);
  }
  return *this;
}

ClPayZanTimeProc::~ClPayZanTimeProc() {
  m_kyuyo.PayTerm();
  FreeAll();
}

void ClPayZanTimeProc::CopyFrom(const ClPayZanTimeProc& o) {
  for (int i = 0; i < 6; ++i) m_items[i] = zantime::Copy(o.m_items[i]), m_itemCount[i] = o.m_itemCount[i];
  for (int i = 0; i < kSets; ++i) m_set[i] = zantime::Copy(o.m_set[i]), m_setCount[i] = o.m_setCount[i];
  for (int i = 0; i < 6; ++i) m_pzan[i] = zantime::Copy(o.m_pzan[i]);
  m_list = zantime::Copy(o.m_list);
  m_donyuYM = o.m_donyuYM, m_nowYM = o.m_nowYM;
  m_comp = o.m_comp, m_pcnt = o.m_pcnt, m_kyuyo = o.m_kyuyo;
  m_count = o.m_count, m_ids = o.m_ids, m_mode = o.m_mode;
  m_payYM = o.m_payYM, m_lastYM = o.m_lastYM, m_beforeYM = o.m_beforeYM;
  m_periodStart = o.m_periodStart, m_periodEnd = o.m_periodEnd;
  m_workDays = o.m_workDays, m_workTime = o.m_workTime, m_group = o.m_group, m_shainId = o.m_shainId;
  std::memcpy(m_name, o.m_name, sizeof m_name);
  m_basepayType = o.m_basepayType, m_payLock = o.m_payLock, m_nencho = o.m_nencho, m_prevHasu = o.m_prevHasu;
  m_paidDays = o.m_paidDays, m_paidTime = o.m_paidTime, m_prevHasuType = o.m_prevHasuType;
  m_phedExists = o.m_phedExists, m_limit = o.m_limit, m_shokibo = o.m_shokibo;
  m_daitaiTaiou = o.m_daitaiTaiou, m_existDaitai = o.m_existDaitai;
}

void ClPayZanTimeProc::FreeAll() {
  Free(&m_list);
  for (HGLOBAL& h : m_items) Free(&h);
  for (HGLOBAL& h : m_set) Free(&h);
  for (HGLOBAL& h : m_pzan) Free(&h);
}

StPAYZANSTAFFINDEX* ClPayZanTimeProc::Entry(unsigned long index) const {
  if (!m_list || index >= static_cast<unsigned long>(m_count)) return nullptr;
  return static_cast<StPAYZANSTAFFINDEX*>(Lock(m_list)) + index;
}

StPZANINFO* ClPayZanTimeProc::Pzan(int which, unsigned long index) const {
  if (!m_pzan[which] || index >= static_cast<unsigned long>(m_count)) return nullptr;
  return static_cast<StPZANINFO*>(Lock(m_pzan[which])) + index;
}

const StPHEDINFO* ClPayZanTimeProc::PayHeader() const {
  return m_set[kPhed] ? static_cast<const StPHEDINFO*>(Lock(m_set[kPhed])) : nullptr;
}

long ClPayZanTimeProc::Init() {
  m_periodStart = m_periodEnd = m_workDays = m_workTime = 0;
  m_shainId = 0;
  m_name[0] = 0;
  m_basepayType = m_payLock = m_nencho = m_paidDays = m_paidTime = m_prevHasuType = m_phedExists = 0;
  m_prevHasu.int64 = 0;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (long r = g->GetCompInfo(&m_comp)) return r;
  if (long r = g->GetNowYM(&m_nowYM, &m_donyuYM)) return r;
  if (long r = LoadPayMonths()) return r;
  if (long r = LoadItems()) return r;
  if (long r = LoadLaborMode()) return r;
  // The list's rows are read a table at a time, not an employee at a time;
  // the loading writes nothing, so they stay what is stored until it ends.
  if (long r = m_access.BeginBatch(m_ids, m_count, m_payYM, m_lastYM, m_beforeYM)) return r;
  struct EndOfLoading {
    ClPayZanTimeAccess& a;
    ~EndOfLoading() { a.EndBatch(); }
  } end{m_access};
  if (long r = LoadStaff()) return r;
  if (long r = LoadPzan()) return r;
  COleDateTime ref(m_pcnt.CurrentCloseDate);
  const long refYmd = m_pcnt.CurrentCloseDate > 0 ? ref.GetYear() * 10000L + ref.GetMonth() * 100L + ref.GetDay() : 0;
  if (long r = m_kyuyo.PayInit1(m_payYM, refYmd, 0)) return r;
  return PerEmployee();
}

long ClPayZanTimeProc::LoadPayMonths() {
  m_pcnt = StPCNTINFO{};
  m_pcnt.GroupId = static_cast<int32_t>(m_group);
  if (long r = ClTblAcr::Instance()->SearchPcntInfo(&m_pcnt); r < 0) return r;
  m_lastYM = PrevMonth(m_payYM);
  m_beforeYM = PrevMonth(m_lastYM);
  StPCLDINFO cal{};
  cal.GroupId = static_cast<int32_t>(m_group);
  cal.CurrentPayYear = static_cast<int32_t>(m_payYM / 100);
  if (long r = ClTblAcr::Instance()->SearchPcldInfo(&cal); r < 0) return r;
  const long m = m_payYM % 100;
  if (m >= 1 && m <= 12) {
    m_workDays = (&cal.WorkDays1)[m - 1];
    m_workTime = (&cal.WorkTime1)[m - 1];
  }
  ClGetPayDay::GetPayPeriod(m_group, m_payYM, &m_periodStart, &m_periodEnd);
  return 0;
}

long ClPayZanTimeProc::LoadItems() {
  long (ClPayZanTimeAccess::*readers[6])(HGLOBAL*, long, long*) = {
      &ClPayZanTimeAccess::ReadShikyuSystemInfo, &ClPayZanTimeAccess::ReadShikyuFreeInfo,
      &ClPayZanTimeAccess::ReadKoujyoSystemInfo, &ClPayZanTimeAccess::ReadKoujyoFreeInfo,
      &ClPayZanTimeAccess::ReadKintaiSystemInfo, &ClPayZanTimeAccess::ReadKintaiFreeInfo};
  for (int i = 0; i < 6; ++i) {
    Free(&m_items[i]);
    m_itemCount[i] = 0;
    if (long r = (m_access.*readers[i])(&m_items[i], m_group, &m_itemCount[i])) return r;
  }
  return 0;
}

long ClPayZanTimeProc::LoadLaborMode() {
  m_daitaiTaiou = m_existDaitai = 0;
  if (ClEnvMgr::Instance()->GetLaborStdLawMode() != 1) return 0;
  StITEMINFO item{};
  long found = 0;
  for (long kind : {13L, 14L, 15L}) {
    if (long r = m_access.CheckInsertDayKind(kind, &item, &found)) return r;
    if (found) break;
  }
  if (found) {
    char id[sizeof item.ItemID + 1] = {};
    std::memcpy(id, item.ItemID, sizeof item.ItemID);
    long inGroup = 0;
    if (m_access.CheckInsertGITMT(m_group, id, &inGroup) == 0 && inGroup != 0) m_existDaitai = 1;
  }
  if (m_comp.SubstitutionHolidayTimeYN == 1) m_daitaiTaiou = 1;
  return 0;
}

long ClPayZanTimeProc::LoadStaff() {
  Free(&m_list);
  if (long r = m_access.ReadStaffIdx(&m_list, m_ids, m_count)) return r;
  for (long i = 0; i < m_count; ++i) {
    StPAYZANSTAFFINDEX* e = Entry(i);
    e->PzanNewFlag = 1;
    e->LockFlag = e->PzanExistFlag = e->PzanExistFlag1 = e->PzanExistFlag2 = 0;
    e->DispBasepayType = e->BasepayType;
    e->DispShugyoType = e->ShugyoType;
    const long months[3] = {m_payYM, m_lastYM, m_beforeYM};
    for (int k = 0; k < 3; ++k) {
      StPHEDINFO h{};
      h.PayYM = static_cast<int32_t>(months[k]);
      h.ShainID = e->ShainId;
      const long n = m_access.SearchPhed(&h);
      if (n < 0) return n;
      if (k == 0) {
        e->LockFlag = n > 0 ? h.PayLock : 0;
        if (e->LockFlag == 1) e->DispBasepayType = h.BasepayType, e->DispShugyoType = h.ShugyoType;
      } else if (k == 1) {
        e->PhedExistFlag1 = n > 0 ? 1 : 0;
        e->SubstitutionHolidayTime1 = n > 0 ? h.SubstitutionHolidayTime : 0;
      } else {
        e->PhedExistFlag2 = n > 0 ? 1 : 0;
        e->SubstitutionHolidayTime2 = n > 0 ? h.SubstitutionHolidayTime : 0;
      }
    }
  }
  HGLOBAL nencho = nullptr;
  long n = 0;
  if (long r = m_access.ReadNenchoStaffIdx(&nencho, m_payYM, &n)) return r;
  const auto* ids = nencho ? static_cast<const int32_t*>(Lock(nencho)) : nullptr;
  for (long i = 0; i < m_count; ++i) {
    StPAYZANSTAFFINDEX* e = Entry(i);
    e->NenchoFlag = 0;
    for (long k = 0; k < n; ++k)
      if (ids[k] == e->ShainId) e->NenchoFlag = 1, e->LockFlag = 1;
  }
  Free(&nencho);
  return 0;
}

int ClPayZanTimeProc::CheckPayYM() const { return m_payYM == m_nowYM ? 1 : 0; }

long ClPayZanTimeProc::LoadPzan() {
  for (HGLOBAL& h : m_pzan) {
    Free(&h);
    if (m_count > 0 && !(h = Alloc(static_cast<size_t>(m_count) * sizeof(StPZANINFO)))) return -10000;
  }
  const long months[3] = {m_payYM, m_lastYM, m_beforeYM};
  for (long i = 0; i < m_count; ++i) {
    StPAYZANSTAFFINDEX* e = Entry(i);
    for (int k = 0; k < 3; ++k) {
      StPZANINFO* z = Pzan(k, i);
      z->PayYM = static_cast<int32_t>(months[k]);
      z->ShainID = e->ShainId;
      const long n = m_access.SearchPzan(z);
      if (n < 0) return n;
      if (k == 0) {
        if (n > 0) {
          e->PzanNewFlag = 0, e->PzanExistFlag = 1;
        } else {
          z->SubstitutionYN = m_existDaitai == 1 ? 1 : 0;
          if (e->LockFlag == 1) z->SubstitutionYN = 0;
        }
        if (m_mode == 3) {
          if (CheckPayYM() == 1) {
            e->LockFlag = 1;
          } else {
            z->ZanKinInputMode = 1;
            e->LockFlag = 0;
          }
        }
        if (m_comp.LaborStandardLawFlag == 0) e->LockFlag = 1;
      } else if (n > 0) {
        (k == 1 ? e->PzanExistFlag1 : e->PzanExistFlag2) = 1;
      }
    }
  }
  for (int k = 0; k < 3; ++k)
    if (m_count > 0)
      std::memcpy(Lock(m_pzan[k + 3]), Lock(m_pzan[k]), static_cast<size_t>(m_count) * sizeof(StPZANINFO));
  return 0;
}

std::string ClPayZanTimeProc::Unpriced() const {
  std::string text = m_unpriced;
  if (m_unpricedCount > kUnpricedNamed) {
    char more[64];
    std::snprintf(more, sizeof more, "ほか%ld名", m_unpricedCount - kUnpricedNamed);
    text += more;
  }
  return text;
}

long ClPayZanTimeProc::PerEmployee() {
  m_unpriced.clear();
  m_unpricedCount = 0;
  // A month without a unit price is not worked to 0 yen: it stays as
  // stored, locked, and the dialog names the employee.
  auto calc = [&](long i) -> long {
    long r = Calc(static_cast<unsigned long>(i));
    if (r != -10028) return r;
    *Pzan(0, i) = *Pzan(3, i);
    Entry(i)->LockFlag = 1;
    // Ten named lines at most: a message box holds no whole company.
    if (++m_unpricedCount <= kUnpricedNamed) {
      m_unpriced += ClMsgMgr::Instance()->GetDtlMsg();
      m_unpriced += "\r\n";
    }
    ClMsgMgr::Instance()->SetDtlMsg("");
    return 0;
  };
  for (long i = 0; i < m_count; ++i) {
    StPAYZANSTAFFINDEX* e = Entry(i);
    int changed = 0;
    if (e->PzanNewFlag == 0) {
      if (e->LockFlag == 0 && m_existDaitai == 0) Pzan(0, i)->SubstitutionYN = 0;
      if (long r = ReadStaffIdx(i, &changed, 0)) return r;
      if (e->LockFlag == 0)
        if (long r = calc(i)) return r;
    } else if (m_mode != 3 && m_comp.LaborStandardLawFlag == 1 && e->PzanExistFlag == 0 && e->LockFlag == 0) {
      if (SetPhedToPzanData(i) == 1) {
        if (long r = ReadStaffIdx(i, &changed, 0)) return r;
        if (e->LockFlag == 0)
          if (long r = calc(i)) return r;
      }
    }
  }
  return 0;
}

// Band 1 of each category from this month's pay header (its amounts are
// currency, the record's whole yen); bands 2 and 3 cleared.
int ClPayZanTimeProc::SetPhedToPzanData(unsigned long index) {
  StPAYZANSTAFFINDEX* e = Entry(index);
  StPZANINFO* z = Pzan(0, index);
  if (!e || !z) return 0;
  StPHEDINFO h{};
  h.PayYM = static_cast<int32_t>(m_payYM);
  h.ShainID = e->ShainId;
  if (m_access.SearchPhed(&h) <= 0) return 0;
  z->ZanKinInputMode = h.TenyuryokuMode;
  struct Band {
    int32_t* t1;
    int64_t* k1;
    int32_t time;
    int64_t kin;
  };
  const Band bands[5] = {
      {&z->UsualOverworkTime1, &z->UsualOverworkKin1, h.OverworkTime, h.UsualOverworkKin},
      {&z->NightOverworkTime1, &z->NightOverworkKin1, h.NightOverworkTime, h.NightOverworkKin},
      {&z->HolidayOverworkTime1, &z->HolidayOverworkKin1, h.HolidayOverworkTime, h.HolidayOverworkKin},
      {&z->HolidayNightOverworkTime1, &z->HolidayNightOverworkKin1, h.HolidayNightOverworkTime,
       h.HolidayNightOverworkKin},
      {&z->LegalOverworkTime1, &z->LegalOverworkKin1, h.LegalOverworkTime, h.LegalOverworkKin},
  };
  for (const Band& b : bands) {
    // Each category's bands are (time int32, amount int64) pairs back to back.
    char* p = reinterpret_cast<char*>(b.t1);
    std::memset(p, 0, 12 * 3);
    *b.t1 = b.time;
    const int64_t yen = b.kin / 10000;
    std::memcpy(b.k1, &yen, 8);
  }
  return 1;
}

long ClPayZanTimeProc::GetStaffIdx(StPAYZANSTAFFINDEX* out, unsigned long index) const {
  if (!out) return -10007;
  const StPAYZANSTAFFINDEX* e = Entry(index);
  if (!e) return -10007;
  *out = *e;
  return 0;
}

long ClPayZanTimeProc::GetSHEDTData(StSHEDINFO* out) const {
  if (!out) return -10007;
  *out = m_set[kShed] ? *static_cast<const StSHEDINFO*>(Lock(m_set[kShed])) : StSHEDINFO{};
  return 0;
}

long ClPayZanTimeProc::GetPZANTData(StPZANINFO* now, StPZANINFO* last, StPZANINFO* before,
                                    unsigned long index) const {
  if (!now || !last || !before) return -10007;
  if (!Pzan(0, index)) return -10007;
  *now = *Pzan(0, index), *last = *Pzan(1, index), *before = *Pzan(2, index);
  return 0;
}

long ClPayZanTimeProc::SetPZANTData(const StPZANINFO* now, const StPZANINFO* last, const StPZANINFO* before,
                                    unsigned long index) {
  if (!now || !last || !before) return -10007;
  if (!Pzan(0, index)) return -10007;
  *Pzan(0, index) = *now, *Pzan(1, index) = *last, *Pzan(2, index) = *before;
  Entry(index)->PzanNewFlag = 0;
  return 0;
}

long ClPayZanTimeProc::GetPayYM(long* now, long* last, long* before) const {
  if (!now || !last || !before) return -10007;
  *now = m_payYM, *last = m_lastYM, *before = m_beforeYM;
  return 0;
}

long ClPayZanTimeProc::GetDonyuYM(long* ym) const {
  if (!ym) return -10007;
  *ym = m_donyuYM;
  return 0;
}

long ClPayZanTimeProc::GetNowYM(long* ym) const {
  if (!ym) return -10007;
  *ym = m_nowYM;
  return 0;
}

long ClPayZanTimeProc::GetJikangaiLimitTime(long* hours) {
  if (!hours) return -10007;
  if (m_limit != -1) {
    *hours = m_limit;
    return 0;
  }
  StDLGIINFO d{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(2020, 9, &d, &rows)) return r;
  if (rows == 0) {
    *hours = 45;
    return 0;
  }
  m_limit = std::strtol(d.SaveData, nullptr, 10);
  *hours = m_limit;
  return 0;
}

long ClPayZanTimeProc::GetPhedSubstitutionHolidayTime() const {
  const StPHEDINFO* h = PayHeader();
  return h ? h->SubstitutionHolidayTime : 0;
}

long ClPayZanTimeProc::GetAcquisitionDay(const StTIMEINFO* time, long shainId, long payYM, long* day1, long* day2) {
  if (!time || !day1 || !day2) return -10007;
  *day1 = *day2 = 0;
  if (m_existDaitai == 0) return 0;
  const long taken = time->SubstitutionHolidayTime;
  StPZANINFO last{}, before{};
  last.PayYM = static_cast<int32_t>(PrevMonth(payYM));
  last.ShainID = static_cast<int32_t>(shainId);
  before.PayYM = static_cast<int32_t>(PrevMonth(last.PayYM));
  before.ShainID = static_cast<int32_t>(shainId);
  const long hasL = m_access.SearchPzan(&last);
  if (hasL < 0) return hasL;
  const long hasB = m_access.SearchPzan(&before);
  if (hasB < 0) return hasB;
  if (hasL > 0 && hasB > 0) {
    long remaining = static_cast<long>(before.SubstitutionDay) - last.AcquisitionDay2;
    if (remaining < 0) remaining = 0;
    if (remaining < taken) {
      *day1 = remaining, *day2 = taken - remaining;
    } else {
      *day1 = taken;
    }
  } else if (hasB > 0) {
    *day1 = taken;
  } else if (hasL > 0) {
    *day2 = taken;
  }
  return 0;
}

long ClPayZanTimeProc::Calc(unsigned long index) {
  StPZANINFO* z = Pzan(0, index);
  if (!z || !m_set[kShed] || !m_set[kPhed]) return -10007;
  auto* shed = static_cast<StSHEDINFO*>(Lock(m_set[kShed]));
  auto* phed = static_cast<StPHEDINFO*>(Lock(m_set[kPhed]));
  if (phed->TenyuryokuMode != 0) {
    if (shed->IncomeTaxTenyuryoku == 1) {
      if (phed->TenyuryokuMode == 1) phed->TenyuryokuMode = 3;
      else if (phed->TenyuryokuMode == 2) phed->TenyuryokuMode = 4;
    }
    if (shed->KoyoTenyuryoku == 1) {
      if (phed->TenyuryokuMode == 1) phed->TenyuryokuMode = 2;
      else if (phed->TenyuryokuMode == 3) phed->TenyuryokuMode = 4;
    }
  }
  const int32_t lawFlag = m_comp.LaborStandardLawFlag;
  if (m_mode == 3) m_comp.LaborStandardLawFlag = 1;
  auto items = [&](int i) { return static_cast<const StITEMJOININFO*>(Lock(m_items[i])); };
  long r = m_kyuyo.PayInit2(&m_comp, items(0), kPaySysCount, items(1), m_itemCount[1], items(2), kDedSysCount,
                            items(3), m_itemCount[3], items(4), kAttSysCount, items(5), m_itemCount[5]);
  m_comp.LaborStandardLawFlag = lawFlag;
  if (r != 0) return r;
  auto set = [&](int i) { return Lock(m_set[i]); };
  using Calc = long (ClKyuyo::*)(StSHEDINFO*, StSSKJINFO*, long, StSSKJINFO*, long, StSSKJINFO*, long, StSZANINFO*,
                                 long, StPHEDINFO*, StPSKJINFO*, long, StPSKJINFO*, long, StPKININFO*, long,
                                 StPZANINFO*, CY, long, long);
  Calc calc = &ClKyuyo::CalcPay;
  switch (shed->ShugyoType) {
    case 2: calc = &ClKyuyo::CalcPayAbsence; break;
    case 4: case 34: case 50: case 66: case 98: case 130: case 146: calc = &ClKyuyo::CalcPayNoAbsence; break;
    default: break;
  }
  r = (m_kyuyo.*calc)(shed, static_cast<StSSKJINFO*>(set(kSsku)), m_setCount[kSsku],
                  static_cast<StSSKJINFO*>(set(kSkoj)), m_setCount[kSkoj], static_cast<StSSKJINFO*>(set(kStan)),
                  m_setCount[kStan], static_cast<StSZANINFO*>(set(kSzan)), m_setCount[kSzan], phed,
                  static_cast<StPSKJINFO*>(set(kPsku)), m_setCount[kPsku], static_cast<StPSKJINFO*>(set(kPkoj)),
                  m_setCount[kPkoj], static_cast<StPKININFO*>(set(kPkin)), m_setCount[kPkin], z, m_prevHasu,
                  m_paidDays, m_paidTime);
  return r == -10028 ? r : 0;
}

// The month's pay header carries the overtime its record gives: written
// with the record, so that the pay and the overtime rows never differ.
// The header is read afresh inside the save's transaction; one the record
// does not change, or none at all, is left as it is.
long ClPayZanTimeProc::WriteHeaderOvertime(const StPZANINFO& rec) {
  StPHEDINFO h{};
  h.PayYM = rec.PayYM;
  h.ShainID = rec.ShainID;
  ClTblAcr* acr = ClTblAcr::Instance();
  const long found = acr->SearchPhedInfo(&h);
  if (found <= 0) return found;
  StPHEDINFO after = h;
  ClKyuyo::OvertimeOfHeader(rec, &after);
  if (std::memcmp(&after, &h, sizeof h) == 0) return 0;
  after.UpdateYMD = Now();
  return acr->UpdatePhedInfo(&after, 0);
}

long ClPayZanTimeProc::WritePzan(StPZANINFO* rec) {
  rec->GroupID = static_cast<int32_t>(m_group);
  ClTblAcr* acr = ClTblAcr::Instance();
  if (rec->CreateYMD != 0) {
    rec->UpdateYMD = Now();
    return acr->UpdatePzanInfo(rec, 0);
  }
  rec->CreateYMD = Now();
  return acr->InsertPzanInfo(rec, 0);
}

// The change flags and the records' stamps are taken over only once the
// transaction is committed: a failed save leaves both as they were, so that
// saving again writes the same rows.
long ClPayZanTimeProc::UpdateFile(int* changed, int* perEmployee) {
  if (long r = m_access.BeginTrans()) return r;
  struct Written {
    int which;
    long index;
    StPZANINFO rec;
  };
  std::vector<Written> written;
  bool any = false;
  std::vector<long> employees;
  auto differs = [&](int which, long i) {
    return std::memcmp(Pzan(which, i), Pzan(which + 3, i), sizeof(StPZANINFO)) != 0;
  };
  auto write = [&](int which, long i) -> long {
    Written w{which, i, *Pzan(which, i)};
    if (long r = WritePzan(&w.rec); r < 0) return r;
    written.push_back(w);
    return 0;
  };
  long r = 0;
  for (long i = 0; i < m_count && r == 0; ++i) {
    if (differs(0, i)) {
      any = true;
      employees.push_back(i);
      r = write(0, i);
      const StPAYZANSTAFFINDEX* e = Entry(static_cast<unsigned long>(i));
      if (r == 0 && e && e->LockFlag == 0) r = WriteHeaderOvertime(*Pzan(0, i));
      if (r > 0) r = 0;
    }
    if (r != 0 || m_mode == 3) continue;
    StPZANINFO* last = Pzan(1, i);
    if (last->PayYM >= m_donyuYM && differs(1, i)) {
      r = write(1, i);
      if (r == 0) r = m_access.UpdateDaitaiSyutoku(last);
      if (r > 0) r = 0;
    }
    StPZANINFO* before = Pzan(2, i);
    if (r == 0 && before->PayYM >= m_donyuYM && differs(2, i)) r = write(2, i);
  }
  if (r != 0) {
    m_access.RollbackTrans();
    return r;
  }
  if (long c = m_access.CommitTrans(); c < 0) return c;
  for (const Written& w : written) *Pzan(w.which, w.index) = w.rec;
  if (any && changed) *changed = 1;
  if (perEmployee)
    for (long i : employees) perEmployee[i] = 1;
  return 0;
}

const char* ClPayZanTimeProc::KihonKubunName(long code) {
  switch (code) {
    case 1: return "月給";
    case 2: return "日給月給";
    case 4: return "日給";
    case 8: return "時給";
    default: return "不明";
  }
}

const char* ClPayZanTimeProc::SyugyouKubunName(long code) {
  switch (code) {
    case 1: return "在職";
    case 2: return "休職（支給あり）";
    case 4: return "休職（支給なし）";
    case 8: return "退職";
    case 16: return "退職（死亡）";
    case 32: return "育児休業（支給あり）";
    case 34: return "育児休業（支給なし）";
    case 48: return "産前産後休業（支給あり）";
    case 50: return "産前産後休業（支給なし）";
    case 64: return "退職（育児休業（支給あり））";
    case 66: return "退職（育児休業（支給なし））";
    case 96: return "退職（産前産後休業（支給あり））";
    case 98: return "退職（産前産後休業（支給なし））";
    case 128: return "退職（死亡‐育児休業（支給あり））";
    case 130: return "退職（死亡‐育児休業（支給なし））";
    case 144: return "退職（死亡‐産前産後休業（支給あり））";
    case 146: return "退職（死亡‐産前産後休業（支給なし））";
    default: return "不明";
  }
}

const char* ClPayZanTimeProc::GetKihonKubunStr(unsigned long index) const {
  const StPAYZANSTAFFINDEX* e = Entry(index);
  return KihonKubunName(e ? e->DispBasepayType : 0);
}

const char* ClPayZanTimeProc::GetSyugyouKubunStr(unsigned long index) const {
  const StPAYZANSTAFFINDEX* e = Entry(index);
  return SyugyouKubunName(e ? e->DispShugyoType : 0);
}
