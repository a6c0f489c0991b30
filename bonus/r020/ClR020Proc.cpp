// The ledger-form bonus processor (see ClR020Proc.h): the round, one
// employee's load, calculation and save.
#include "ClR020Proc.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "LedgerDb.h"
#include "../common/BonusRules.h"
#include "BonusHistory.h"
#include "ClDataAcr.h"
#include "ClFixedTaxReductionMgr.h"
#include "ClMsgMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClShouyo.h"
#include "ClTblAcr.h"
#include "StITEMJOININFO.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace {

template <class T>
using Lk = wp::GlobalView<T>;

void Free(HGLOBAL& h) {
  if (h) GlobalFree(h);
  h = nullptr;
}

HGLOBAL Alloc(size_t bytes) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes ? bytes : 1); }

void Copy(char* dst, size_t size, const char* src) {
  std::snprintf(dst, size, "%s", src ? src : "");
}

// The bytes of a block, to restore it after a failed save.
std::vector<char> R020ProcBytes(HGLOBAL h) {
  if (!h) return {};
  Lk<char> p(h);
  return std::vector<char>(p.get(), p.get() + GlobalSize(h));
}

void Restore(HGLOBAL h, const std::vector<char>& bytes) {
  if (!h || bytes.empty()) return;
  Lk<char> p(h);
  std::memcpy(p.get(), bytes.data(), bytes.size());
}

}  // namespace

ClR020Proc::ClR020Proc() : m_pShouyo(new ClShouyo) {
  m_pShouyo->SetHistoryReader(&bonusrule::EarlierBonuses);
  SetPayBonus(1);
  m_sumPrint.SetPayBonus(1);
}

ClR020Proc::~ClR020Proc() {
  m_pShouyo->BonusTerm();
  delete m_pShouyo;
  for (HGLOBAL* h : {&m_hStaffIdx, &m_hShikyuSys, &m_hShikyuFree, &m_hKoujyoSys, &m_hKoujyoFree, &m_hKintaiSys,
                     &m_hKintaiFree, &m_hShed, &m_hSsku, &m_hSkoj, &m_hStan, &m_hBhed, &m_hBShikyu, &m_hBKoujyo,
                     &m_hBkin, &m_hBbnk, &m_hOrgBhed, &m_hOrgBShikyu, &m_hOrgBKoujyo, &m_hPrint1, &m_hPrint2})
    Free(*h);
  EndPrintShain();
  if (m_hPrnBbnk) GlobalFree(m_hPrnBbnk);
}

// ---- round

long ClR020Proc::Init() {
  m_lSumiYC = m_lYearCount = 0;
  m_dtShikyuYMD = 0;
  m_lBonusStatus = m_lGengoHyoji = m_lGroupID = m_lShainID = 0;
  m_szShainName[0] = 0;
  m_lBasepayType = m_lLock = m_lTenyuryokuMode = m_lNencho = 0;
  return InitData();
}

long ClR020Proc::InitData() {
  if (long r = ReadCompInfo()) return r;
  if (long r = ReadBonusCount()) return r;
  if (long r = ReadItemInfo()) return r;
  if (long r = ReadStaffIdx(m_lSortType)) return r;
  SetPayBonus(1);
  if (long r = SetPayYM(m_lYearCount); r < 0) return r;
  m_sumPrint.SetPayBonus(1);
  if (long r = m_sumPrint.SetPayYM(m_lYearCount); r < 0) return r;
  return m_pShouyo->BonusInit1(wp::DateToYmd(m_dtShikyuYMD));
}

long ClR020Proc::ReadCompInfo() {
  long r = ClGyomuMgr::Instance()->GetCompInfo(&m_compInfo);
  if (r < 0) return r;
  m_lGengoHyoji = m_compInfo.GengoHyoji;
  return 0;
}

long ClR020Proc::ReadBonusCount() {
  long n = 0;
  if (long r = m_access.ReadBcntInfo(&m_bcntInfo, &n)) return r;
  m_lSumiYC = m_bcntInfo.BonusCountSub;
  m_lYearCount = m_bcntInfo.CurrentBonusCount;
  if (m_lYearCount == 0 || n == 0) return -17106;
  StBCLDINFO cal{};
  if (long r = m_access.ReadBonusCalendar(&cal, m_lYearCount / 100, &n)) return r;
  m_szBonusName[0] = 0;
  bonusrule::RoundOfCalendar(cal, m_lYearCount, m_szBonusName, &m_dtShikyuYMD, &m_lBonusStatus);
  return 0;
}

long ClR020Proc::ReadItemInfo() {
  return bonusrule::ReadItemLists(m_access, {&m_hShikyuSys, &m_hShikyuFree, &m_hKoujyoSys, &m_hKoujyoFree, &m_hKintaiSys,
                                             &m_hKintaiFree},
                                  {&m_lShikyuFreeCount, &m_lKoujyoFreeCount, &m_lKintaiFreeCount});
}

long ClR020Proc::ReadStaffIdx(long sortType) {
  Free(m_hStaffIdx);
  m_lStaffCount = m_lNenchoCount = 0;
  long n = 0;
  if (long r = m_access.FindStaffIdx(&m_hStaffIdx, m_lYearCount, m_dtShikyuYMD, m_lBonusStatus, sortType, &n))
    return r;
  return MarkNenchoStaff(n);
}

long ClR020Proc::MarkNenchoStaff(long count) {
  HGLOBAL ids = nullptr;
  long n = 0;
  if (long r = m_access.ReadNenchoStaffIdx(&ids, m_lYearCount / 100, &n)) return r;
  long marked = 0;
  if (m_hStaffIdx && count > 0) {
    Lk<StR020STAFFIDX> rows(m_hStaffIdx);
    Lk<int32_t> list(ids);
    for (long i = 0; i < count; ++i) {
      rows[i].Nencho = rows[i].LaterWarned = 0;
      for (long k = 0; k < n; ++k)
        if (list[k] == rows[i].ShainID) {
          rows[i].Nencho = 1;
          ++marked;
          break;
        }
    }
  }
  Free(ids);
  m_lStaffCount = count;
  m_lNenchoCount = marked;
  return 0;
}

long ClR020Proc::SortStaffIdx(long sortType) {
  std::vector<int32_t> ids;
  if (m_hStaffIdx) {
    Lk<StR020STAFFIDX> rows(m_hStaffIdx);
    for (long i = 0; i < m_lStaffCount; ++i) ids.push_back(rows[i].ShainID);
  }
  if (long r = ReadStaffIdx(sortType)) return r;
  HGLOBAL h = Alloc(ids.size() * sizeof(StR020STAFFIDX));
  if (!h) return -10000;
  long copied = 0;
  {
    Lk<StR020STAFFIDX> all(m_hStaffIdx);
    Lk<StR020STAFFIDX> out(h);
    for (long i = 0; i < m_lStaffCount; ++i)
      for (int32_t id : ids)
        if (all[i].ShainID == id) {
          // Every field, the pay group too: the fraction search needs it.
          out[copied++] = all[i];
          break;
        }
  }
  Free(m_hStaffIdx);
  m_hStaffIdx = h;
  return MarkNenchoStaff(copied);
}

long ClR020Proc::MakeStaffIdx(const long* ids, long count) {
  Free(m_hStaffIdx);
  m_lStaffCount = m_lNenchoCount = 0;
  if (count > 0 && !ids) return -10007;
  HGLOBAL h = Alloc(static_cast<size_t>(count) * sizeof(StR020STAFFIDX));
  if (!h) return -10000;
  {
    Lk<StR020STAFFIDX> rows(h);
    for (long i = 0; i < count; ++i) {
      StSHEDINFO s{};
      s.ShainID = static_cast<int32_t>(ids[i]);
      long r = ClTblAcr::Instance()->SearchShedInfo(&s);
      if (r < 0) {
        GlobalUnlock(h);
        GlobalFree(h);
        return r;
      }
      StR020STAFFIDX& row = rows[i];
      row.ShainID = s.ShainID, row.BumonID = s.BumonID;
      Copy(row.Name, sizeof row.Name, s.Name);
      row.BasepayType = s.BasepayType, row.ShugyoType = s.ShugyoType, row.ZeihyoType = s.ZeihyoType;
      row.GroupID = s.GroupID;
    }
  }
  m_hStaffIdx = h;
  return MarkNenchoStaff(count);
}

long ClR020Proc::GetDeleteStaffIdx(HGLOBAL* out, long* count) {
  if (!out || !count) return -10007;
  return m_access.FindDeleteStaffIdx(out, m_lYearCount, m_dtShikyuYMD, count);
}

long ClR020Proc::DeleteStaffBonus(long shainID) {
  if (long r = m_access.BeginTrans()) return r;
  long r = m_access.DeleteYearCountShain(m_lYearCount, shainID);
  if (r != 0) {
    m_access.RollbackTrans();
    return r;
  }
  return m_access.CommitTrans();
}

// ---- one employee

long ClR020Proc::SelectShain(long index, long* changed, long option) {
  m_lLock = m_lTenyuryokuMode = m_lNencho = m_lPrevHasuType = m_lBasepayType = 0;
  m_lCalcResult = 0;
  m_llReductionPreTax = -1;
  if (!m_hStaffIdx || m_lStaffCount <= 0 || index < 0 || index >= m_lStaffCount) return -17100;
  StR020STAFFIDX row;
  {
    Lk<StR020STAFFIDX> rows(m_hStaffIdx);
    row = rows[index];
  }
  m_lGroupID = row.GroupID;
  m_lShainID = row.ShainID;
  m_lNencho = row.Nencho;
  m_lBasepayType = row.BasepayType;
  Copy(m_szShainName, sizeof m_szShainName, row.Name);
  long dummy = 0;
  return ReadShainData(m_lYearCount, m_lShainID, m_lNencho, changed ? changed : &dummy, option);
}

void ClR020Proc::FreeShainData() {
  for (HGLOBAL* h : {&m_hShed, &m_hSsku, &m_hSkoj, &m_hStan, &m_hBhed, &m_hBShikyu, &m_hBKoujyo, &m_hBkin}) Free(*h);
  m_lSskuCount = m_lSkojCount = m_lStanCount = m_lBShikyuCount = m_lBKoujyoCount = m_lBkinCount = 0;
}

long ClR020Proc::ReadShainData(long yearCount, long shainID, long nencho, long* changed, long noCreate) {
  FreeShainData();
  long n = 0;
  if (long r = m_access.ReadShedInfo(&m_hShed, shainID, &n, &n)) return r;
  if (!m_hShed) return -17100;
  if (long r = m_access.ReadSskuInfo(&m_hSsku, shainID, &m_lSskuCount)) return r;
  if (long r = m_access.ReadSkojInfo(&m_hSkoj, shainID, &m_lSkojCount)) return r;
  if (long r = m_access.ReadStanInfo(&m_hStan, shainID, &m_lStanCount)) return r;
  m_stored = bonusrule::StoredBonus{};
  if (long r = ReadBbnk(yearCount, shainID)) return r;
  {
    Lk<StBBNKINFO> b(m_hBbnk);
    m_stored.bank = bonusrule::WrittenRows(b.get(), 3);
  }
  long headers = 0;
  if (long r = ReadBhed(yearCount, shainID, &headers)) return r;
  if (headers > 0) {
    Lk<StBHEDINFO> h(m_hBhed);
    m_stored.header = true;
    m_stored.bhed = *h.get();
  }
  if (long r = CalcSum(shainID); r < 0) return r;
  // The taxable pay of the month before the pay month.
  long ymd = wp::DateToYmd(m_dtShikyuYMD);
  long ym = ymd / 100;
  long prevYM = ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
  CY prevKazei{};
  if (long r = m_access.ReadPhedPrevKazei(&prevKazei, prevYM, shainID, nullptr)) return r;
  m_bBhedExists = 1;
  if (headers == 0) {
    m_bBhedExists = 0;
    if (noCreate == 1) return 0;
    InitBhedInfo(yearCount, shainID, nencho, prevKazei);
    *changed = 1;
  } else {
    if (UpdateBhedFromShed() == 1) *changed = 1;
    Lk<StBHEDINFO> h(m_hBhed);
    if (h->PrevPaidTaxTaishou != prevKazei.int64) {
      h->PrevPaidTaxTaishou = prevKazei.int64;
      *changed = 1;
    }
    if (nencho == 1) m_lLock = 1;
  }
  if (m_lLock == 1) {
    if (long r = m_access.ReadBShikyuInfo(&m_hBShikyu, yearCount, shainID, &m_lBShikyuCount)) return r;
    if (long r = m_access.ReadBKoujyoInfo(&m_hBKoujyo, yearCount, shainID, &m_lBKoujyoCount)) return r;
    if (long r = m_access.ReadBkinInfo(&m_hBkin, yearCount, shainID, &m_lBkinCount)) return r;
    m_stored.pay = bonusrule::WrittenRows(GetBShikyuRows().data(), m_lBShikyuCount);
    m_stored.ded = bonusrule::WrittenRows(GetBKoujyoRows().data(), m_lBKoujyoCount);
    m_stored.att = bonusrule::WrittenRows(GetBkinRows().data(), m_lBkinCount);
    return 0;
  }
  if (long r = MakeBskj(true, yearCount, shainID, changed)) return r;
  if (long r = MakeBskj(false, yearCount, shainID, changed)) return r;
  return MakeBkin(yearCount, shainID, changed);
}

long ClR020Proc::ReadBhed(long yearCount, long shainID, long* count) {
  if (long r = m_access.ReadBhedInfo(&m_hBhed, yearCount, shainID, count)) return r;
  if (*count > 0) {
    Lk<StBHEDINFO> h(m_hBhed);
    m_readBhed = *h.get();
    m_lLock = h->Lock;
    m_lTenyuryokuMode = h->TenyuryokuMode;
    m_lPrevHasuType = h->PrevHasuType;
    if (m_lPrevHasuType == 1) m_cyPrevHasuKin.int64 = h->PrevHasuKin;
  }
  return 0;
}

long ClR020Proc::ReadBbnk(long yearCount, long shainID) {
  if (!m_hBbnk) m_hBbnk = Alloc(3 * sizeof(StBBNKINFO));
  if (!m_hBbnk) return -10000;
  Lk<StBBNKINFO> b(m_hBbnk);
  std::memset(b.get(), 0, 3 * sizeof(StBBNKINFO));
  long n = 0;
  return m_access.ReadBbnkInfo(b.get(), yearCount, shainID, &n);
}

CY ClR020Proc::GetStandingKin(HGLOBAL list, long count, const char* code) const {
  CY v{};
  if (!list) return v;
  Lk<StSSKJINFO> rows(list);
  v.int64 = bonusrule::StandingKin(rows.get(), count, code);
  return v;
}

long ClR020Proc::MakeBskj(bool payment, long yearCount, long shainID, long* changed) {
  HGLOBAL h = nullptr;
  long count = payment ? m_lShikyuFreeCount : m_lKoujyoFreeCount;
  if (long r = bonusrule::MakeBskjRows(m_access, payment ? m_hShikyuFree : m_hKoujyoFree, count, yearCount, shainID,
                                       payment ? m_hSsku : m_hSkoj, payment ? m_lSskuCount : m_lSkojCount, &h,
                                       changed, payment ? &m_stored.pay : &m_stored.ded))
    return r;
  HGLOBAL& block = payment ? m_hBShikyu : m_hBKoujyo;
  Free(block);
  block = h;
  (payment ? m_lBShikyuCount : m_lBKoujyoCount) = count;
  return 0;
}

long ClR020Proc::MakeBkin(long yearCount, long shainID, long* changed) {
  HGLOBAL h = nullptr;
  if (long r = bonusrule::MakeBkinRows(m_access, m_hKintaiFree, m_lKintaiFreeCount, yearCount, shainID, &h, changed,
                                       &m_stored.att))
    return r;
  Free(m_hBkin);
  m_hBkin = h;
  m_lBkinCount = m_lKintaiFreeCount;
  return 0;
}

void ClR020Proc::InitBhedInfo(long yearCount, long shainID, long nencho, CY prevKazei) {
  {
    Lk<StBHEDINFO> h(m_hBhed);
    Lk<StSHEDINFO> s(m_hShed);
    h->ShoriYearCount = static_cast<int32_t>(yearCount);
    h->ShainID = static_cast<int32_t>(shainID);
    h->BumonID = s->BumonID;
    h->GroupID = s->GroupID;
    h->PrevPaidTaxTaishou = prevKazei.int64;
    h->PrevHasuType = 0;
    if (m_lBonusStatus != 0 || nencho == 1) h->Lock = 1, m_lLock = 1;
  }
  SetShedToBhed();
}

void ClR020Proc::SetShedToBhed() {
  Lk<StBHEDINFO> h(m_hBhed);
  Lk<StSHEDINFO> s(m_hShed);
  if (h.get() && s.get()) bonusrule::SetBhedFromShed(*h.get(), *s.get());
}

long ClR020Proc::UpdateBhedFromShed() {
  Lk<StBHEDINFO> h(m_hBhed);
  Lk<StSHEDINFO> s(m_hShed);
  return bonusrule::ApplyShedToBhed(*h.get(), *s.get());
}

long ClR020Proc::ReadYearCountShikyuYMD(long yearCount, DATE* out) {
  return bonusrule::RoundPayDate(m_access, yearCount, out);
}

long ClR020Proc::GetPrevHasuKin(CY* inOut, long shainID, long fromHeader) {
  if (m_lPrevHasuType == 1) return 0;
  if (fromHeader == 1) {
    Lk<StBHEDINFO> h(m_hBhed);
    inOut->int64 = h.get() ? h->PrevHasuKin : 0;
    return 0;
  }
  return bonusrule::PrevHasuKin(m_access, m_lYearCount, m_dtShikyuYMD, m_lGroupID, shainID, inOut,
                                bonusrule::DateText);
}

long ClR020Proc::CheckLaterPhedHasuu(DATE after, long shainID, long* found) {
  CY dummy{};
  char text[32];
  return bonusrule::FindPhedKonkaiHasuu(m_access, &dummy, after, 0, m_lGroupID, shainID, found, true,
                                        bonusrule::DateText(after, text));
}

BOOL ClR020Proc::CheckLaterPayHasu(long index) {
  if (!m_hStaffIdx || index < 0 || index >= m_lStaffCount) return FALSE;
  long before;
  {
    Lk<StR020STAFFIDX> rows(m_hStaffIdx);
    before = rows[index].LaterWarned;
    rows[index].LaterWarned = 1;
  }
  long found = 0;
  if (CheckLaterPhedHasuu(m_dtShikyuYMD, m_lShainID, &found) != 0) return FALSE;
  return found && before == 0;
}

// ---- calculation

void ClR020Proc::AdjustInputMode() {
  Lk<StBHEDINFO> h(m_hBhed);
  Lk<StSHEDINFO> s(m_hShed);
  bonusrule::AdjustInputMode(*h.get(), *s.get());
}

void ClR020Proc::MakeBankRows() {
  Lk<StBBNKINFO> b(m_hBbnk);
  Lk<StSHEDINFO> s(m_hShed);
  bonusrule::MakeBankRows(b.get(), *s.get(), m_compInfo, m_lYearCount, m_lShainID);
}

long ClR020Proc::CalcStaff(long second) {
  if (!m_hBhed || !m_hShed) return -17100;
  if (long r = GetPrevHasuKin(&m_cyPrevHasuKin, m_lShainID, 0)) {
    m_lCalcResult = r;
    m_sCalcDtl = ClMsgMgr::Instance()->GetDtlMsg();
    return r;
  }
  AdjustInputMode();
  long r;
  {
    Lk<StBHEDINFO> h(m_hBhed);
    Lk<StSHEDINFO> s(m_hShed);
    Lk<StSSKJINFO> s1(m_hSsku), s2(m_hSkoj), s3(m_hStan);
    Lk<StBSKJINFO> pay(m_hBShikyu), ded(m_hBKoujyo);
    Lk<StBKININFO> att(m_hBkin);
    Lk<StITEMJOININFO> sp(m_hShikyuSys), fp(m_hShikyuFree), sd(m_hKoujyoSys), fd(m_hKoujyoFree), sa(m_hKintaiSys),
        fa(m_hKintaiFree);
    if (m_lTenyuryokuMode != 0) h->IncomeTaxKeisan = h->IncomeTaxJisitu;
    r = m_pShouyo->BonusInit2(&m_compInfo, sp.get(), sp.get() ? m_lShikyuSysCount : 0, fp.get(), m_lShikyuFreeCount,
                              sd.get(), sd.get() ? m_lKoujyoSysCount : 0, fd.get(), m_lKoujyoFreeCount, sa.get(),
                              m_lKintaiSysCount, fa.get(), m_lKintaiFreeCount);
    int32_t kept = h->TenyuryokuMode;
    const StSHEDINFO master = bonusrule::CalcMaster(*s.get(), kept);
    if (second) h->TenyuryokuMode = 1;
    if (r == 0) {
      {
        Lk<StBBNKINFO> b(m_hBbnk);
        std::memset(b.get(), 0, 3 * sizeof(StBBNKINFO));
      }
      r = m_pShouyo->CalcBonus(&master, s1.get(), m_lSskuCount, s2.get(), m_lSkojCount, s3.get(), m_lStanCount,
                               h.get(), pay.get(), m_lBShikyuCount, ded.get(), m_lBKoujyoCount, att.get(),
                               m_lBkinCount, m_cyPrevHasuKin);
    }
    h->PrevHasuKin = m_cyPrevHasuKin.int64;
    h->TenyuryokuMode = kept;
    RecalcSum(m_lYearCount, *h.get());
    m_lTenyuryokuMode = h->TenyuryokuMode;
  }
  m_lCalcResult = r;
  if (r != 0) m_sCalcDtl = ClMsgMgr::Instance()->GetDtlMsg();
  if (r == 0) MakeBankRows();
  // Only a calculation that ran is logged as one.
  if (r == 0) {
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(m_lShainID);
    log->SetArray(m_szShainName);
    log->SetArray("データ入力  正常");
    log->InsertLogData(4020, 17100, 3, 0, 0);
  }
  return r;
}

long ClR020Proc::SaveOrgData() {
  Free(m_hOrgBhed);
  Free(m_hOrgBShikyu);
  Free(m_hOrgBKoujyo);
  auto copy = [](HGLOBAL src, size_t bytes, HGLOBAL* dst) {
    if (!src || !bytes) return true;
    *dst = Alloc(bytes);
    if (!*dst) return false;
    Lk<char> s(src), d(*dst);
    std::memcpy(d.get(), s.get(), bytes);
    return true;
  };
  if (!copy(m_hBhed, sizeof(StBHEDINFO), &m_hOrgBhed) ||
      !copy(m_hBShikyu, m_lBShikyuCount * sizeof(StBSKJINFO), &m_hOrgBShikyu) ||
      !copy(m_hBKoujyo, m_lBKoujyoCount * sizeof(StBSKJINFO), &m_hOrgBKoujyo))
    return -10000;
  return 0;
}

bool ClR020Proc::IsChangedData() const {
  auto differs = [](HGLOBAL a, HGLOBAL b, size_t bytes) {
    if (!bytes) return false;
    if (!a || !b) return a != b;
    Lk<char> x(a), y(b);
    return std::memcmp(x.get(), y.get(), bytes) != 0;
  };
  return differs(m_hBhed, m_hOrgBhed, sizeof(StBHEDINFO)) ||
         differs(m_hBShikyu, m_hOrgBShikyu, m_lBShikyuCount * sizeof(StBSKJINFO)) ||
         differs(m_hBKoujyo, m_hOrgBKoujyo, m_lBKoujyoCount * sizeof(StBSKJINFO));
}

long ClR020Proc::CalcShain(long flag, StR020ITEMCELL* kintai, StR020ITEMCELL* shikyu, StR020ITEMCELL* koujyo,
                           long* counts, long* changed) {
  long dummy = 0;
  if (!changed) changed = &dummy;
  *changed = 0;
  long result = 0;
  if (m_lLock != 1) {
    if (long r = SaveOrgData()) return r;
    m_llReductionPreTax = -1;
    result = CalcStaff(0);
    *changed = IsChangedData();
    if (m_lNencho != 1 && result == 0) {
      int32_t rate;
      {
        Lk<StBHEDINFO> h(m_hBhed);
        rate = h->TaxRate;
      }
      CY preTax{}, reduction{};
      long mode = m_lTenyuryokuMode;
      long use = mode == 0 || mode == 3 || mode == 4 ? 1 : flag;
      if (CalcFixedTaxReduction(mode, &preTax, &reduction, use) == 0) {
        if (mode != 1 && mode != 2) m_llReductionPreTax = preTax.int64;
        result = CalcStaff(1);
        Lk<StBHEDINFO> h(m_hBhed);
        h->TaxRate = rate;
        *changed = IsChangedData();
      }
    }
  }
  SetDispKenpo();
  if (counts) {
    if (kintai) SetKintaiCells(kintai, &counts[1]);
    if (shikyu) SetShikyuCells(shikyu, &counts[2]);
    if (koujyo) SetKoujyoCells(koujyo, &counts[3]);
  }
  return result;
}

void ClR020Proc::SetDispKenpo() {
  Lk<StBHEDINFO> h(m_hBhed);
  if (h.get()) m_cyDispKenpoKin.int64 = bonusrule::DispKenpoKin(*h.get());
}

// ---- cells

namespace {
void Cell(StR020ITEMCELL& c, const char* code, const char* name, int64_t amount, int32_t editMask) {
  c = StR020ITEMCELL{};
  Copy(c.Code, sizeof c.Code, code);
  Copy(c.Name, sizeof c.Name, name);
  c.Amount.int64 = amount;
  c.Editable = editMask;
}

// The edit mask of a row: none for a locked employee; all four pay forms in
// a manual-input mode; none for an item of input kind 3; else the mask the
// row was built with.
int32_t LayoutAttr(int32_t built, long kind, long lock, long mode) {
  if (lock == 1) return 0;
  if (mode != 0) built = 15;
  return kind == 3 ? 0 : built;
}

// A free payment or deduction row: built editable unless of kind 2 or 3.
int32_t FreeAttr(long kind, long lock, long mode) {
  return LayoutAttr(kind == 2 || kind == 3 ? 0 : 15, kind, lock, mode);
}

// The input kind of a system item: its definition's kind, 0 without one.
long SysKind(HGLOBAL defs, const char* code) {
  if (!defs) return 0;
  const size_t n = GlobalSize(defs) / sizeof(StITEMJOININFO);
  Lk<StITEMJOININFO> d(defs);
  for (size_t i = 0; d.get() && i < n; ++i)
    if (std::strncmp(d[static_cast<long>(i)].ItemID, code, sizeof d[0].ItemID) == 0) return d[static_cast<long>(i)].ItemKind;
  return 0;
}
}  // namespace

long ClR020Proc::SetKintaiCells(StR020ITEMCELL* cells, long* count) {
  long n = 0;
  Lk<StBKININFO> rows(m_hBkin);
  for (int g = 4; g <= 6; ++g)
    for (long i = 0; i < m_lBkinCount; ++i) {
      const StBKININFO& r = rows[i];
      if (r.GroupID != g) continue;
      // Times are minutes x 100, shown as hours.minutes; others x 100.
      int64_t v = r.ItemKind == 6 ? (r.TimeCount / 100 / 60) * 10000 + (r.TimeCount / 100 % 60) * 100
                                  : int64_t{r.TimeCount} * 100;
      Cell(cells[n], r.KintaiId, r.ItemName, v, LayoutAttr(15, 1, m_lLock, m_lTenyuryokuMode));
      cells[n++].TimeItem = r.ItemKind == 6;
    }
  *count = n;
  return n;
}

long ClR020Proc::SetShikyuCells(StR020ITEMCELL* cells, long* count) {
  Lk<StBHEDINFO> h(m_hBhed);
  Cell(cells[0], "22001", "賞与", h.get() ? h->BonusKin : 0,
       LayoutAttr(15, SysKind(m_hShikyuSys, "22001"), m_lLock, m_lTenyuryokuMode));
  long n = 1;
  Lk<StBSKJINFO> rows(m_hBShikyu);
  for (int g = 1; g <= 3; ++g)
    for (long i = 0; i < m_lBShikyuCount; ++i)
      if (rows[i].GroupID == g)
        Cell(cells[n++], rows[i].ItemId, rows[i].ItemName, rows[i].Amount,
             FreeAttr(rows[i].ItemKind, m_lLock, m_lTenyuryokuMode));
  *count = n;
  return n;
}

long ClR020Proc::SetKoujyoCells(StR020ITEMCELL* cells, long* count) {
  Lk<StBHEDINFO> h(m_hBhed);
  StBHEDINFO z{};
  const StBHEDINFO& b = h.get() ? *h.get() : z;
  const struct {
    const char *code, *name;
    int64_t v;
  } sys[] = {{"23001", "健康保険", m_cyDispKenpoKin.int64},
             {"230011", "基本保険料", b.HealthBaseKinShain},
             {"230012", "特定保険料", b.HealthSpecKinShain},
             {"230013", "調整保険料", b.HealthAdjustKinShain},
             {"23002", "介護保険", b.KaigoKinShain},
             {"23003", "厚生年金", b.KoseiKinShain},
             {"23004", "厚生年金基金", b.KikinKinShain},
             {"23005", "雇用保険", b.KoyoKinShain},
             {"23006", "所得税", b.IncomeTaxJisitu}};
  long n = 0;
  for (const auto& s : sys) {
    // The breakdown rows are of kind 2; employment insurance and income tax
    // are built read-only.
    const bool breakdown = std::strlen(s.code) == 6;
    const bool built = std::strcmp(s.code, "23005") != 0 && std::strcmp(s.code, "23006") != 0;
    Cell(cells[n++], s.code, s.name, s.v,
         LayoutAttr(built ? 15 : 0, breakdown ? 2 : SysKind(m_hKoujyoSys, s.code), m_lLock, m_lTenyuryokuMode));
  }
  Lk<StBSKJINFO> rows(m_hBKoujyo);
  for (int g = 1; g <= 3; ++g)
    for (long i = 0; i < m_lBKoujyoCount; ++i)
      if (rows[i].GroupID == g)
        Cell(cells[n++], rows[i].ItemId, rows[i].ItemName, rows[i].Amount,
             FreeAttr(rows[i].ItemKind, m_lLock, m_lTenyuryokuMode));
  *count = n;
  return n;
}

void ClR020Proc::SetShikyuData(const StR020ITEMCELL* cells) {
  Lk<StBHEDINFO> h(m_hBhed);
  if (!h.get() || !cells) return;
  h->BonusKin = cells[0].Amount.int64;
  long k = 1;
  Lk<StBSKJINFO> rows(m_hBShikyu);
  for (int g = 1; g <= 3; ++g)
    for (long i = 0; i < m_lBShikyuCount; ++i)
      if (rows[i].GroupID == g) rows[i].Amount = cells[k++].Amount.int64;
}

void ClR020Proc::SetKoujyoData(const StR020ITEMCELL* cells) {
  Lk<StBHEDINFO> h(m_hBhed);
  if (!h.get() || !cells) return;
  // The cell shows the stored premium, the levy included from April 2026.
  bonusrule::KenpoFromCell(*h.get(), cells[0].Amount.int64);
  // The header is packed: each amount is copied in at its field's offset.
  static const size_t sys[] = {offsetof(StBHEDINFO, KenpoKinShain),      offsetof(StBHEDINFO, HealthBaseKinShain),
                               offsetof(StBHEDINFO, HealthSpecKinShain), offsetof(StBHEDINFO, HealthAdjustKinShain),
                               offsetof(StBHEDINFO, KaigoKinShain),      offsetof(StBHEDINFO, KoseiKinShain),
                               offsetof(StBHEDINFO, KikinKinShain),      offsetof(StBHEDINFO, KoyoKinShain),
                               offsetof(StBHEDINFO, IncomeTaxJisitu)};
  for (int i = 1; i < 9; ++i) {
    const int64_t v = cells[i].Amount.int64;
    std::memcpy(reinterpret_cast<char*>(h.get()) + sys[i], &v, sizeof v);
  }
  long k = 9;
  Lk<StBSKJINFO> rows(m_hBKoujyo);
  for (int g = 1; g <= 3; ++g)
    for (long i = 0; i < m_lBKoujyoCount; ++i)
      if (rows[i].GroupID == g) rows[i].Amount = cells[k++].Amount.int64;
}

void ClR020Proc::SetKintaiData(const StR020ITEMCELL* cells) {
  if (!cells) return;
  Lk<StBKININFO> rows(m_hBkin);
  long k = 0;
  for (int g = 4; g <= 6; ++g)
    for (long i = 0; i < m_lBkinCount; ++i) {
      if (rows[i].GroupID != g) continue;
      const StR020ITEMCELL& c = cells[k++];
      int64_t v = c.Amount.int64;  // currency: value x 10,000
      if (c.TimeItem) {
        int64_t hours = v / 10000, minutes = v / 100 % 100;
        rows[i].TimeCount = static_cast<int32_t>((hours * 60 + minutes) * 100);
      } else {
        rows[i].TimeCount = static_cast<int32_t>(v / 100);
      }
    }
}

void ClR020Proc::SetShikyuFromMaster() {
  Lk<StBSKJINFO> rows(m_hBShikyu);
  for (long i = 0; i < m_lBShikyuCount; ++i)
    rows[i].Amount = GetStandingKin(m_hSsku, m_lSskuCount, rows[i].ItemId).int64;
}

void ClR020Proc::SetKoujyoFromMaster() {
  Lk<StBSKJINFO> rows(m_hBKoujyo);
  for (long i = 0; i < m_lBKoujyoCount; ++i)
    rows[i].Amount = GetStandingKin(m_hSkoj, m_lSkojCount, rows[i].ItemId).int64;
}

long ClR020Proc::ResetPrevHasu() {
  m_lPrevHasuType = 0;
  CY v = m_cyPrevHasuKin;
  if (long r = GetPrevHasuKin(&v, m_lShainID, 0)) return r;
  m_cyPrevHasuKin = v;
  Lk<StBHEDINFO> h(m_hBhed);
  h->PrevHasuKin = v.int64;
  h->PrevHasuType = 0;
  return 0;
}

void ClR020Proc::SetPrevHasu(CY amount) {
  m_lPrevHasuType = 1;
  m_cyPrevHasuKin = amount;
}

// ---- fixed tax reduction

long ClR020Proc::CalcFixedTaxReduction(long mode, CY* preTax, CY* reduction, long useJisitu) {
  Lk<StSHEDINFO> s(m_hShed);
  Lk<StBHEDINFO> h(m_hBhed);
  return bonusrule::CalcFixedTaxReduction(*s.get(), *h.get(), m_lYearCount, m_lShainID, mode, preTax, reduction,
                                          useJisitu);
}

long ClR020Proc::UpdateShedTaxReduction(long mode) {
  Lk<StSHEDINFO> s(m_hShed);
  return bonusrule::UpdateShedTaxReduction(*s.get(), m_lYearCount, m_dtShikyuYMD, m_lShainID, mode,
                                           m_llReductionPreTax >= 0 ? &m_llReductionPreTax : nullptr);
}

// ---- save


long ClR020Proc::SaveShain(long lock, long mode) {
  if (!m_hBhed || !m_hShed) return -17100;
  // Amounts of a failed calculation are never stored.
  if (m_lCalcResult != 0) {
    ClMsgMgr::Instance()->SetDtlMsg(m_sCalcDtl.c_str());
    return m_lCalcResult;
  }
  // What the steps change in memory comes back when the save fails.
  const std::vector<char> keep[] = {R020ProcBytes(m_hBhed), R020ProcBytes(m_hBShikyu), R020ProcBytes(m_hBKoujyo), R020ProcBytes(m_hBkin),
                                    R020ProcBytes(m_hBbnk)};
  if (long r = m_access.BeginTrans()) return r;
  long r = SaveSteps(lock, mode);
  if (r == 0) r = m_access.CommitTrans();
  else m_access.RollbackTrans();
  if (r != 0) {
    const HGLOBAL blocks[] = {m_hBhed, m_hBShikyu, m_hBKoujyo, m_hBkin, m_hBbnk};
    for (int i = 0; i < 5; ++i) Restore(blocks[i], keep[i]);
    return r;
  }
  m_readBhed = *Lk<StBHEDINFO>(m_hBhed).get();
  m_lLock = lock;
  m_lTenyuryokuMode = mode;
  m_llReductionPreTax = -1;
  if (m_lSumiYC < m_lYearCount) m_lSumiYC = m_lYearCount;
  m_bBhedExists = 1;
  // What is stored now is what the next save compares with.
  m_stored.header = true;
  m_stored.bhed = GetBhed();
  m_stored.pay = bonusrule::WrittenRows(GetBShikyuRows().data(), m_lBShikyuCount);
  m_stored.ded = bonusrule::WrittenRows(GetBKoujyoRows().data(), m_lBKoujyoCount);
  m_stored.att = bonusrule::WrittenRows(GetBkinRows().data(), m_lBkinCount);
  m_stored.bank = bonusrule::WrittenRows(GetBbnkRows().data(), 3);
  return 0;
}

long ClR020Proc::SaveSteps(long lock, long mode) {
  const DATE now = ledgerdb::Now();
  {
    Lk<StBHEDINFO> h(m_hBhed);
    Lk<StSHEDINFO> s(m_hShed);
    h->BumonID = s->BumonID;
    h->Lock = static_cast<int32_t>(lock);
    h->TenyuryokuMode = static_cast<int32_t>(mode);
    h->PrevHasuType = static_cast<int32_t>(m_lPrevHasuType);
    long r = 0;
    // Whether a header is stored is what was read, not its creation date
    // (a converted header may have none); an unchanged one is not written,
    // a changed one only over the row this screen read.
    if (m_stored.header) {
      if (!bonusrule::SameValues(*h.get(), m_stored.bhed)) {
        h->UpdateYMD = now;
        r = ClTblAcr::Instance()->StoreBhedInfo(h.get(), &m_readBhed, 0);
      }
    } else {
      h->CreateYMD = now;
      h->ShoriYearCount = static_cast<int32_t>(m_lYearCount);
      r = ClTblAcr::Instance()->StoreBhedInfo(h.get(), nullptr, 0);
    }
    if (r < 0) return r;
  }
  // A kind of rows is written again only when its rows are not the stored ones.
  auto rows = [&](HGLOBAL block, long count, const std::vector<StBSKJINFO>& stored,
                  long (ClR020Access::*del)(long, long)) -> long {
    Lk<StBSKJINFO> p(block);
    for (long i = 0; i < count; ++i) p[i].ShoriYearCount = static_cast<int32_t>(m_lYearCount);
    if (!bonusrule::StampRows(p.get(), count, stored, now)) return 0;
    if (long r = (m_access.*del)(m_lYearCount, m_lShainID)) return r;
    for (long i = 0; i < count; ++i)
      if (bonusrule::Written(p[i]))
        if (long r = m_access.InsertBskjInfo(&p[i])) return r;
    return 0;
  };
  if (long r = rows(m_hBShikyu, m_lBShikyuCount, m_stored.pay, &ClR020Access::DeleteBskuInfo)) return r;
  if (long r = rows(m_hBKoujyo, m_lBKoujyoCount, m_stored.ded, &ClR020Access::DeleteBkojInfo)) return r;
  {
    Lk<StBKININFO> k(m_hBkin);
    for (long i = 0; i < m_lBkinCount; ++i) k[i].ShoriYearCount = static_cast<int32_t>(m_lYearCount);
    if (bonusrule::StampRows(k.get(), m_lBkinCount, m_stored.att, now)) {
      if (long r = m_access.DeleteBkinInfo(m_lYearCount, m_lShainID)) return r;
      for (long i = 0; i < m_lBkinCount; ++i)
        if (bonusrule::Written(k[i]))
          if (long r = m_access.InsertBkinInfo(&k[i])) return r;
    }
  }
  {
    Lk<StBBNKINFO> b(m_hBbnk);
    if (b.get() && bonusrule::StampRows(b.get(), 3, m_stored.bank, now)) {
      if (long r = m_access.DeleteBbnkInfo(m_lYearCount, m_lShainID)) return r;
      for (int i = 0; i < 3; ++i)
        if (bonusrule::Written(b[i]))
          if (long r = m_access.InsertBbnkInfo(&b[i])) return r;
    }
  }
  if (long r = UpdateShedTaxReduction(mode)) return r;
  if (m_lSumiYC < m_lYearCount)
    if (long r = m_access.UpdateBcntSumi(ledgerdb::DateTimeText(now), m_lYearCount)) return r;
  return 0;
}

long ClR020Proc::DeleteFutureData(long shainID) {
  if (long r = m_access.BeginTrans()) return r;
  long r = m_access.DeleteBhedFuture(m_lYearCount, shainID);
  if (r == 0) r = m_access.DeleteBskjFuture(m_lYearCount, shainID);
  if (r == 0) r = m_access.DeleteBkinFuture(m_lYearCount, shainID);
  if (r == 0) r = m_access.DeleteBbnkFuture(m_lYearCount, shainID);
  if (r != 0) {
    m_access.RollbackTrans();
    return r;
  }
  if ((r = m_access.CommitTrans()) != 0) return r;
  return CheckFutureData();
}

long ClR020Proc::CheckFutureData() {
  long count = 0;
  long r = m_access.GetBonusFutureCount(m_lYearCount, &count);
  if (r == 0 && count == 0) m_lSumiYC = 0;
  return r;
}

// ---- accessors

long ClR020Proc::ExistBhed() const { return m_hBhed && m_stored.header ? 1 : 0; }

UINT ClR020Proc::StatusPicture(const StR020STAFFIDX& s) {
  if (s.Nencho == 1) return 3130;
  long stored = 0, lock = 0;
  if (m_access.CheckBhedInfo(m_lYearCount, s.ShainID, &stored) != 0 || !stored) return 0;
  if (m_access.CheckBhedLock(m_lYearCount, s.ShainID, &lock) != 0) return 405;
  return lock == 1 ? 406 : 405;
}

StBHEDINFO ClR020Proc::GetBhed() const {
  Lk<StBHEDINFO> h(m_hBhed);
  return h.get() ? *h.get() : StBHEDINFO{};
}

StSHEDINFO ClR020Proc::GetShed() const {
  Lk<StSHEDINFO> s(m_hShed);
  return s.get() ? *s.get() : StSHEDINFO{};
}

namespace {
template <class T>
std::vector<T> RowsOf(HGLOBAL h, long n) {
  if (!h || n <= 0) return {};
  Lk<T> p(h);
  return std::vector<T>(p.get(), p.get() + n);
}
}  // namespace

std::vector<StBSKJINFO> ClR020Proc::GetBShikyuRows() const { return RowsOf<StBSKJINFO>(m_hBShikyu, m_lBShikyuCount); }
std::vector<StBSKJINFO> ClR020Proc::GetBKoujyoRows() const { return RowsOf<StBSKJINFO>(m_hBKoujyo, m_lBKoujyoCount); }
std::vector<StBKININFO> ClR020Proc::GetBkinRows() const { return RowsOf<StBKININFO>(m_hBkin, m_lBkinCount); }
std::vector<StBBNKINFO> ClR020Proc::GetBbnkRows() const { return RowsOf<StBBNKINFO>(m_hBbnk, 3); }
std::vector<StR020STAFFIDX> ClR020Proc::GetStaffRows() const {
  return RowsOf<StR020STAFFIDX>(m_hStaffIdx, m_lStaffCount);
}

void ClR020Proc::GetHknData(StR020HKNDATA* out) const {
  *out = StR020HKNDATA{};
  Lk<StBHEDINFO> h(m_hBhed);
  Lk<StSHEDINFO> s(m_hShed);
  if (h.get() && s.get()) bonusrule::GetHknData(*h.get(), *s.get(), m_compInfo, m_dtShikyuYMD, out);
}

void ClR020Proc::SetHknData(const StR020HKNDATA* in) {
  Lk<StBHEDINFO> h(m_hBhed);
  if (h.get() && in) bonusrule::SetHknData(*h.get(), *in);
}

// ---- statements and round helpers

long ClR020Proc::ReadMeisaiLayouts(long form) {
  static const char* const kForms[] = {"KF210", "KF211", "KF230", "KF231", "KF232"};
  for (StMLAYINFO& l : m_layouts) l = StMLAYINFO{};
  for (int i = 0; i < 5; ++i) {
    long n = 0;
    if (long r = m_access.ReadMeisaiLayout(&m_layouts[i], kForms[i], &n)) return r;
  }
  m_lMeisaiForm = form;
  return 0;
}

long ClR020Proc::GetPrintStaffIdx(HGLOBAL* list1, long* count1, HGLOBAL* list2, long* count2) {
  if (!list1 || !count1 || !list2 || !count2) return -10007;
  Free(m_hPrint1);
  Free(m_hPrint2);
  m_lPrint1 = m_lPrint2 = 0;
  if (long r = m_access.FindPrintStaffIdx(&m_hPrint1, m_lYearCount, m_dtShikyuYMD, 0, m_lSortType, &m_lPrint1)) return r;
  if (long r = m_access.FindPrintStaffIdx(&m_hPrint2, m_lYearCount, m_dtShikyuYMD, 1, m_lSortType, &m_lPrint2)) return r;
  *list1 = m_hPrint1, *count1 = m_lPrint1, *list2 = m_hPrint2, *count2 = m_lPrint2;
  return 0;
}

long ClR020Proc::GetPayDate(long yearCount, DATE* out) {
  if (!out) return -10007;
  return ReadYearCountShikyuYMD(yearCount, out);
}

BOOL ClR020Proc::IsTotalReturns() const {
  return m_compInfo.TotalReturnsFlag == 1 && wp::DateToYmd(m_dtShikyuYMD) / 100 > 200303;
}

