// The pay working set of the overtime entry's current employee: what is
// stored of the month, a pay header made or brought into line with the
// master, pay rows from the group's free items, and a new month filled from
// the attendance handed to payroll (TIMET). Nothing here is written.
#include <cstring>
#include <type_traits>
#include <string>

#include "ClGyomuMgr.h"
#include "ClPayZanTimeProc.h"
#include "PayHeaderRules.h"
#include "StITEMJOININFO.h"
#include "win/oledate.h"
#include "zantime/ZanTimeBlocks.h"

using zantime::Alloc;
using zantime::Free;
using zantime::Lock;

namespace {


template <size_t N, size_t M>
bool SameText(const char (&a)[N], const char (&b)[M]) {
  return std::strncmp(a, b, N < M ? N : M) == 0;
}
template <size_t N, size_t M>
void CopyText(char (&dst)[N], const char (&src)[M]) {
  std::memset(dst, 0, N);
  std::memcpy(dst, src, (N < M ? N : M) - 1);
}

std::string IdOf(const char (&id)[9]) { return std::string(id, strnlen(id, sizeof id)); }

}  // namespace

long ClPayZanTimeProc::ReadStaffIdx(unsigned long index, int* changed, int noCreate) {
  m_basepayType = m_payLock = m_nencho = m_prevHasuType = 0;
  if (m_count <= 0 || !m_list) return -15100;
  StPAYZANSTAFFINDEX* e = Entry(index);
  if (!e) return -10007;
  int dummy = 0;
  if (!changed) changed = &dummy;
  m_shainId = e->ShainId;
  m_nencho = e->NenchoFlag;
  m_basepayType = e->BasepayType;
  std::memset(m_name, 0, sizeof m_name);
  std::memcpy(m_name, e->Name, sizeof e->Name);
  for (int i = kShed; i <= kPkin; ++i) Free(&m_set[i]), m_setCount[i] = 0;

  if (long r = m_access.GetShedInfo(&m_set[kShed], m_shainId, &m_setCount[kShed])) return r;
  if (long r = m_access.ReadSskuInfo(&m_set[kSsku], m_shainId, &m_setCount[kSsku])) return r;
  if (long r = m_access.ReadSkojInfo(&m_set[kSkoj], m_shainId, &m_setCount[kSkoj])) return r;
  if (long r = m_access.ReadStanInfo(&m_set[kStan], m_shainId, &m_setCount[kStan])) return r;
  if (long r = m_access.ReadSzanInfo(&m_set[kSzan], m_shainId, &m_setCount[kSzan])) return r;

  if (!m_set[kPbnk]) {
    if (!(m_set[kPbnk] = Alloc(3 * sizeof(StPBNKINFO)))) return -10000;
    m_setCount[kPbnk] = 3;
  }
  std::memset(Lock(m_set[kPbnk]), 0, 3 * sizeof(StPBNKINFO));
  long banks = 0;
  if (long r = m_access.ReadPbnkInfo(static_cast<StPBNKINFO*>(Lock(m_set[kPbnk])), m_payYM, m_shainId, &banks, 3))
    return r;

  long stored = 0;
  if (long r = m_access.ReadPhedInfo(&m_set[kPhed], m_payYM, m_shainId, &stored, 1)) return r;
  m_setCount[kPhed] = 1;
  auto* h = static_cast<StPHEDINFO*>(Lock(m_set[kPhed]));
  m_payLock = h->PayLock;
  m_prevHasuType = h->PrevHasuType;
  if (m_prevHasuType == 1) m_prevHasu.int64 = h->PrevHasuKin;
  m_paidDays = h->PaidHolidayCount;

  m_phedExists = 1;
  if (stored > 0) {
    if (m_mode != 3) {
      if (CheckPhedAndShed()) *changed = 1;
      if (CheckSetPhedTypeKubun()) *changed = 1;
      if (CheckSetPhedPrevHasuType()) *changed = 1;
    }
    if (m_nencho == 1) m_payLock = 1;
  } else {
    m_phedExists = 0;
    if (noCreate == 1) return 0;
    if (long r = CreateKyuyoData(m_nencho)) return r;
    *changed = 1;
  }

  long r = 0;
  if (m_payLock == 1) {
    if ((r = m_access.ReadPShikyuInfo(&m_set[kPsku], m_payYM, m_shainId, &m_setCount[kPsku]))) return r;
    if ((r = m_access.ReadPKoujyoInfo(&m_set[kPkoj], m_payYM, m_shainId, &m_setCount[kPkoj]))) return r;
    r = m_access.ReadPkinInfo(&m_set[kPkin], m_payYM, m_shainId, &m_setCount[kPkin]);
    if (r) return r;
  } else {
    if ((r = ReadPskuInfo(changed, false))) return r;
    if ((r = ReadPskuInfo(changed, true))) return r;
    if ((r = ReadPkinInfo(changed))) return r;
  }
  if (m_payLock == 0 && m_phedExists == 0) CopyTimetPhead(index);
  return r;
}

long ClPayZanTimeProc::CreateKyuyoData(int nencho) {
  auto* h = static_cast<StPHEDINFO*>(Lock(m_set[kPhed]));
  const auto* s = static_cast<const StSHEDINFO*>(Lock(m_set[kShed]));
  h->PayYM = static_cast<int32_t>(m_payYM);
  h->ShainID = static_cast<int32_t>(m_shainId);
  h->GroupID = static_cast<int32_t>(m_group);
  h->BumonID = s->BumonID;
  h->PayStartYMD = wp::YmdToDate(m_periodStart);
  h->PayEndYMD = wp::YmdToDate(m_periodEnd);
  h->SimePayYM = m_pcnt.CurrentCloseYM;
  h->PayPayYM = m_pcnt.CurrentPayDateYM;
  h->ShugyodayCount = h->WorkdayCount = static_cast<int32_t>(m_workDays);
  h->WorkTime = static_cast<int32_t>(m_workTime);
  h->TeigakuType = h->OverworkType = h->PrevHasuType = 0;
  m_paidDays = m_paidTime = 0;
  if (CheckPayYM() == 0 || nencho == 1) {
    h->PayLock = 1;
    m_payLock = 1;
  }
  CopyShain2Kyuyo();
  return 0;
}

void ClPayZanTimeProc::CopyShain2Kyuyo() {
  if (!m_set[kPhed] || !m_set[kShed]) return;
  auto* h = static_cast<StPHEDINFO*>(Lock(m_set[kPhed]));
  const auto* s = static_cast<const StSHEDINFO*>(Lock(m_set[kShed]));
  payrule::HeaderFromMaster(*h, *s);
}

int ClPayZanTimeProc::CheckPhedAndShed() {
  auto* h = static_cast<StPHEDINFO*>(Lock(m_set[kPhed]));
  const auto* s = static_cast<const StSHEDINFO*>(Lock(m_set[kShed]));
  if (h->PayLock == 1) return 0;
  int changed = 0;
  // Through copies: the packed record's fields are not aligned for a reference.
  auto sync = [&](auto StPHEDINFO::*field, auto src) {
    std::remove_reference_t<decltype(h->*field)> cur;
    std::memcpy(&cur, &(h->*field), sizeof cur);
    if (cur == src) return;
    cur = src;
    std::memcpy(&(h->*field), &cur, sizeof cur);
    changed = 1;
  };
  if ((s->BasepayType == 1 || s->BasepayType == 2) && (h->BasepayType == 4 || h->BasepayType == 8))
    sync(&StPHEDINFO::BasepayKin, s->BasepayKin);
  sync(&StPHEDINFO::BumonID, s->BumonID);
  sync(&StPHEDINFO::BasepayType, s->BasepayType);
  sync(&StPHEDINFO::ShugyoType, s->ShugyoType);
  sync(&StPHEDINFO::ShainType, s->ShainType);
  if (h->ShahoShokiboCompany / 10000 != s->RosaiType)
    h->ShahoShokiboCompany = static_cast<int64_t>(s->RosaiType) * 10000, changed = 1;
  sync(&StPHEDINFO::KenCode, s->ResidentTaxGlobalAreaCode);
  sync(&StPHEDINFO::AreaCode, s->ResidentTaxLocalAreaCode);
  sync(&StPHEDINFO::KenpoHHG, s->KenpoHHG);
  sync(&StPHEDINFO::KaigoHHG, s->KaigoHHG);
  sync(&StPHEDINFO::KoseiHHG, s->KoseiHHG);
  sync(&StPHEDINFO::KikinHHG, s->KikinHHG);
  sync(&StPHEDINFO::KoyoType, s->KoyoType);
  return changed;
}

int ClPayZanTimeProc::CheckSetPhedTypeKubun() {
  auto* h = static_cast<StPHEDINFO*>(Lock(m_set[kPhed]));
  const auto* s = static_cast<const StSHEDINFO*>(Lock(m_set[kShed]));
  if (h->PayLock == 1) return 0;
  const int32_t st = s->ShugyoType, ph = h->ShugyoType;
  const bool working = st == 1 || st == 8 || st == 16 || st == 32 || st == 64 || st == 128;
  if (s->BasepayType == 4 || s->BasepayType == 8 || st == 4 || (st == 2 && ph != 2) ||
      (working && (ph == 2 || ph == 4))) {
    h->TeigakuType = h->OverworkType = 0;
    return 1;
  }
  return 0;
}

int ClPayZanTimeProc::CheckSetPhedPrevHasuType() {
  auto* h = static_cast<StPHEDINFO*>(Lock(m_set[kPhed]));
  const auto* s = static_cast<const StSHEDINFO*>(Lock(m_set[kShed]));
  int changed = 0;
  if (h->PayLock != 1 && s->PayHasuAdjustType == 0) {
    if (h->PrevHasuType != 0) h->PrevHasuType = 0, changed = 1;
    if (m_prevHasuType != 0) m_prevHasuType = 0, changed = 1;
  }
  return changed;
}

CY ClPayZanTimeProc::StandardAmount(const char* item, bool deductions) const {
  const int set = deductions ? kSkoj : kSsku;
  const auto* rows = static_cast<const StSSKJINFO*>(Lock(m_set[set]));
  CY v{};
  for (long i = 0; rows && i < m_setCount[set]; ++i)
    if (std::strncmp(rows[i].ItemId, item, sizeof rows[i].ItemId) == 0) {
      v.int64 = rows[i].Amount;
      break;
    }
  return v;
}

// Payment (or deduction) rows, one per free item of the group.
long ClPayZanTimeProc::ReadPskuInfo(int* changed, bool deductions) {
  const int list = deductions ? 3 : 1, set = deductions ? kPkoj : kPsku;
  const long n = m_itemCount[list];
  Free(&m_set[set]);
  m_setCount[set] = 0;
  if (!(m_set[set] = Alloc(static_cast<size_t>(n) * sizeof(StPSKJINFO)))) return -10000;
  const auto* defs = static_cast<const StITEMJOININFO*>(Lock(m_items[list]));
  auto* rows = static_cast<StPSKJINFO*>(Lock(m_set[set]));
  for (long i = 0; i < n; ++i) {
    const StITEMJOININFO& d = defs[i];
    StPSKJINFO& row = rows[i];
    const std::string id = IdOf(d.ItemID);
    long found = 0, shokibo = 0;
    if (long r = m_access.GetPskjItem(&row, m_payYM, m_shainId, id.c_str(), &found)) return r;
    if (auto it = m_shokibo.find(id); it != m_shokibo.end()) {
      shokibo = it->second;
    } else {
      if (long r = m_access.GetItemShokibo(&shokibo, id.c_str())) return r;
      m_shokibo[id] = shokibo;
    }
    if (found > 0) {
      if (!SameText(row.ItemName, d.ItemName)) CopyText(row.ItemName, d.ItemName), *changed = 1;
      if (row.ItemKind != d.ItemKind) {
        row.ItemKind = d.ItemKind;
        if (d.ItemKind == 1) row.Amount = StandardAmount(id.c_str(), deductions).int64;
        *changed = 1;
      }
      if (row.MutualAidYN != shokibo) row.MutualAidYN = static_cast<int32_t>(shokibo), *changed = 1;
    } else {
      row = StPSKJINFO{};
      row.PayYM = static_cast<int32_t>(m_payYM);
      row.ShainId = static_cast<int32_t>(m_shainId);
      CopyText(row.ItemId, d.ItemID);
      row.GroupID = static_cast<int32_t>(m_group);
      CopyText(row.ItemName, d.ItemName);
      row.ItemType = d.ItemType, row.ItemKind = d.ItemKind, row.FixedYN = d.KoteiHendoYN;
      row.TaxationYN = d.TaxationYN, row.OverworkBaseYN = d.KijunnaiOverWorkYN;
      row.AbsenceBaseYN = d.KijunnaiAbsenceYN, row.StandardPayYN = d.HyojunHoshuYN;
      row.LabourInsuranceYN = d.RohoYN, row.InKindYN = d.GenbutsuYN;
      row.MutualAidYN = static_cast<int32_t>(shokibo);
      row.Amount = StandardAmount(id.c_str(), deductions).int64;
      *changed = 1;
    }
  }
  m_setCount[set] = n;
  return 0;
}

long ClPayZanTimeProc::ReadPkinInfo(int* changed) {
  const long n = m_itemCount[5];
  Free(&m_set[kPkin]);
  m_setCount[kPkin] = 0;
  m_paidTime = 0;
  if (!(m_set[kPkin] = Alloc(static_cast<size_t>(n) * sizeof(StPKININFO)))) return -10000;
  const auto* defs = static_cast<const StITEMJOININFO*>(Lock(m_items[5]));
  auto* rows = static_cast<StPKININFO*>(Lock(m_set[kPkin]));
  for (long i = 0; i < n; ++i) {
    const StITEMJOININFO& d = defs[i];
    StPKININFO& row = rows[i];
    const std::string id = IdOf(d.ItemID);
    long found = 0;
    if (long r = m_access.GetPkinItem(&row, m_payYM, m_shainId, id.c_str(), &found)) return r;
    if (found > 0) {
      if (!SameText(row.ItemName, d.ItemName)) CopyText(row.ItemName, d.ItemName), *changed = 1;
      if (row.ItemKind != d.ItemKind || row.DayKind != d.DayKind) {
        row.ItemKind = d.ItemKind, row.DayKind = d.DayKind, row.TimeCount = 0;
        *changed = 1;
      }
      if (row.DayKind == 11) m_paidTime = row.TimeCount;
    } else {
      row = StPKININFO{};
      row.PayYM = static_cast<int32_t>(m_payYM);
      row.ShainId = static_cast<int32_t>(m_shainId);
      CopyText(row.KintaiId, d.ItemID);
      row.GroupID = static_cast<int32_t>(m_group);
      row.ItemKind = d.ItemKind, row.DayKind = d.DayKind;
      CopyText(row.ItemName, d.ItemName);
      *changed = 1;
    }
  }
  m_setCount[kPkin] = n;
  return 0;
}

long ClPayZanTimeProc::CopyTimetPhead(unsigned long index) {
  StPAYZANSTAFFINDEX* e = Entry(index);
  if (!e || !m_set[kPhed]) return -1;
  StTIMEINFO t{};
  long rows = 0;
  if (ClGyomuMgr::Instance()->GetTimeInfo2(&t, e->ShainId, m_payYM, &rows) != 0 || rows <= 0 || t.PayYM != m_payYM)
    return -1;
  auto* h = static_cast<StPHEDINFO*>(Lock(m_set[kPhed]));
  h->ShugyodayCount = t.ShugyodayCount, h->WorkdayCount = t.WorkdayCount, h->AbsencedayCount = t.AbsencedayCount;
  h->PaidHolidayCount = t.PaidHolidayCount, h->SpecialHolidayCount = t.SpecialHolidayCount;
  h->WorkHolidayCount = t.WorkHolidayCount, h->ExtraHolidayCount = t.ExtraHolidayCount;
  h->ChisoCount = t.ChisoCount, h->WorkTime = t.WorkTime, h->ChisoTime = t.ChisoTime;
  if (e->PzanNewFlag == 1) {
    StPZANINFO* z = Pzan(0, index);
    const int32_t band1[5] = {t.OverworkTime, t.NightOverworkTime, t.HolidayOverworkTime, t.HolidayNightOverworkTime,
                              t.LegalOverworkTime};
    int32_t* firsts[5] = {&z->UsualOverworkTime1, &z->NightOverworkTime1, &z->HolidayOverworkTime1,
                          &z->HolidayNightOverworkTime1, &z->LegalOverworkTime1};
    for (int c = 0; c < 5; ++c) {
      *firsts[c] = band1[c];
      // bands 2 and 3 follow band 1's time and amount (12 bytes each)
      char* p = reinterpret_cast<char*>(firsts[c]);
      std::memset(p + 12, 0, 4);
      std::memset(p + 24, 0, 4);
    }
    long d1 = 0, d2 = 0;
    if (long r = GetAcquisitionDay(&t, e->ShainId, m_payYM, &d1, &d2)) return r;
    z->AcquisitionDay1 = static_cast<int32_t>(d1);
    z->AcquisitionDay2 = static_cast<int32_t>(d2);
    e->PzanNewFlag = 0;
  }
  h->WorkLegalHolidayCount = t.WorkLegalHolidayCount;
  h->LegalHolidayOverworkTime = t.LegalHolidayOverworkTime;
  h->LegalHolidayNightOverworkTime = t.LegalHolidayNightOverworkTime;
  auto* att = static_cast<StPKININFO*>(Lock(m_set[kPkin]));
  for (long i = 0; att && i < m_setCount[kPkin]; ++i) {
    switch (att[i].DayKind) {
      case 10: att[i].TimeCount = t.EarlyOverworkTime; break;
      case 11: att[i].TimeCount = t.PaidHolidayTime; break;
      case 13: case 14: case 15: att[i].TimeCount = t.SubstitutionHolidayTime; break;
      default: break;
    }
  }
  return 0;
}
