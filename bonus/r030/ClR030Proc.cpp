// The list-form bonus processor (see ClR030Proc.h): set-up of the round,
// the staff index, the current employee's selection and save, the round
// checks and the dialogs' exchanges.
#include "ClR030Proc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "LedgerDb.h"
#include "../common/BonusRules.h"
#include "BonusHistory.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "ClShouyo.h"
#include "ClTblAcr.h"
#include "StITEMJOININFO.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace {

template <class T>
T* R030Lock(HGLOBAL h) {
  return h ? static_cast<T*>(GlobalLock(h)) : nullptr;
}
void R030Unlock(HGLOBAL h) {
  if (h) GlobalUnlock(h);
}

}  // namespace

void ClR030Proc::FreeBlock(HGLOBAL& h) {
  if (h) GlobalFree(h);
  h = nullptr;
}

ClR030Proc::ClR030Proc() : m_pShouyo(new ClShouyo) {
  m_pShouyo->SetHistoryReader(&bonusrule::EarlierBonuses);
  SetPayBonus(1);
  m_sumPrint.SetPayBonus(1);
}

ClR030Proc::~ClR030Proc() {
  m_pShouyo->BonusTerm();
  delete m_pShouyo;
  ClearRecords(0, kWindow);
  FreeRecord(m_cur);
  EndPrintShain();
  for (HGLOBAL* h : {&m_hStaffIdx, &m_hKintaiSys, &m_hKintaiFree, &m_hShikyuSys, &m_hShikyuFree, &m_hKoujyoSys,
                     &m_hKoujyoFree, &m_hPrint3, &m_hPrint4, &m_hOrgBhed, &m_hOrgBShikyu, &m_hOrgBKoujyo,
                     &m_hLockFree[0], &m_hLockFree[1], &m_hLockFree[2], &m_hGitm[0], &m_hGitm[1], &m_hGitm[2],
                     &m_hGitm[3], &m_hPrnBbnk})
    FreeBlock(*h);
  delete[] m_pColumns;
}

// ---- set-up

long ClR030Proc::Init() {
  m_lSumiYC = m_lYearCount = 0;
  m_dtShikyuYMD = 0;
  m_lGengoHyoji = m_lGroupID = m_lShainID = 0;
  m_szShainName[0] = 0;
  ClearStaffWindow();
  FreeRecord(m_cur);
  m_lCurIndex = -1;
  delete[] m_pColumns;
  m_pColumns = new (std::nothrow) StR030COLUMN[kColumns]();
  if (!m_pColumns) return -10000;
  return InitData();
}

long ClR030Proc::InitData() {
  if (long r = ReadCompInfo()) return r;
  if (long r = ReadBonusCount()) return r;
  if (long r = ReadItemInfo()) return r;
  for (long t = 1; t <= 4; ++t)
    if (long r = ReadGitmtWithType(m_lGroupID, t, 2, 0); r < 0) return r;
  if (long r = ReadStaffIdx()) return r;
  if (long r = ReadLockFreeItem()) return r;
  if (long r = m_pShouyo->BonusInit1(wp::DateToYmd(m_dtShikyuYMD)); r < 0) return r;
  SetPayBonus(1);
  if (long r = SetPayYM(m_lYearCount); r < 0) return r;
  m_sumPrint.SetPayBonus(1);
  if (long r = m_sumPrint.SetPayYM(m_lYearCount); r < 0) return r;
  return 0;
}

long ClR030Proc::ReadCompInfo() {
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&m_compInfo); r < 0) return r;
  m_lGengoHyoji = m_compInfo.GengoHyoji;
  return 0;
}

long ClR030Proc::ReadBonusCount() {
  long n = 0;
  if (long r = m_access.ReadBcntInfo(&m_bcntInfo, &n)) return r;
  m_lSumiYC = m_bcntInfo.BonusCountSub;
  m_lYearCount = m_bcntInfo.CurrentBonusCount;
  if (m_lYearCount == 0) return -17206;
  StBCLDINFO cal{};
  if (long r = m_access.ReadBonusCalendar(&cal, m_lYearCount / 100, &n)) return r;
  m_szBonusName[0] = 0;
  bonusrule::RoundOfCalendar(cal, m_lYearCount, m_szBonusName, &m_dtShikyuYMD, &m_lRoundState);
  return 0;
}

long ClR030Proc::ReadItemInfo() {
  return bonusrule::ReadItemLists(m_access, {&m_hShikyuSys, &m_hShikyuFree, &m_hKoujyoSys, &m_hKoujyoFree, &m_hKintaiSys,
                                             &m_hKintaiFree},
                                  {&m_lShikyuFreeCount, &m_lKoujyoFreeCount, &m_lKintaiFreeCount});
}

long ClR030Proc::ReadStaffIdx() {
  FreeBlock(m_hStaffIdx);
  m_lStaffCount = m_lNenchoCount = 0;
  long n = 0;
  if (long r = m_access.FindStaffIdxByDate(&m_hStaffIdx, m_lYearCount, m_dtShikyuYMD, m_lRoundState, m_lByBumon, &n))
    return r;
  m_lStaffCount = n;
  if (long r = MarkNenchoStaff()) return r;
  return MergeKenpoTypes();
}

long ClR030Proc::MarkNenchoStaff() {
  HGLOBAL ids = nullptr;
  long n = 0;
  if (long r = m_access.ReadNenchoStaffIdx(&ids, m_lYearCount / 100, &n)) return r;
  long marked = 0;
  auto* rows = R030Lock<StR030STAFFIDX>(m_hStaffIdx);
  const auto* list = R030Lock<int32_t>(ids);
  for (long i = 0; rows && i < m_lStaffCount; ++i) {
    rows[i].Nencho = rows[i].LaterWarned = 0;
    for (long k = 0; list && k < n; ++k)
      if (list[k] == rows[i].ShainID) {
        rows[i].Nencho = 1;
        ++marked;
        break;
      }
  }
  R030Unlock(m_hStaffIdx);
  R030Unlock(ids);
  FreeBlock(ids);
  m_lNenchoCount = marked;
  return 0;
}

long ClR030Proc::ReadLockFreeItem() {
  for (int g = 0; g < 3; ++g) {
    FreeBlock(m_hLockFree[g]);
    m_lLockFree[g] = 0;
    if (long r = m_access.GetLockFreeItem(&m_hLockFree[g], m_lYearCount, g + 1, &m_lLockFree[g])) return r;
  }
  return 0;
}

long ClR030Proc::MakeShainList(const void* const* rows, long count) {
  if (!rows && count > 0) return -10007;
  // Built aside: a failing read keeps the list the grid shows.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (count > 0 ? count : 1) * sizeof(StR030STAFFIDX));
  if (!h) return -10000;
  long result = 0;
  auto* staff = R030Lock<StR030STAFFIDX>(h);
  for (long i = 0; i < count; ++i) {
    StSHEDINFO s{};
    if (rows[i]) std::memcpy(&s.ShainID, rows[i], sizeof s.ShainID);
    if (long r = ClTblAcr::Instance()->SearchShedInfo(&s); r < 0) {
      result = r;
      break;
    }
    StR030STAFFIDX& row = staff[i];
    row.ShainID = s.ShainID, row.BumonID = s.BumonID;
    std::snprintf(row.Name, sizeof row.Name, "%s", s.Name);
    row.BasepayType = s.BasepayType, row.ShugyoType = s.ShugyoType, row.ZeihyoType = s.ZeihyoType;
    row.GroupID = s.GroupID;
  }
  R030Unlock(h);
  if (result != 0) {
    FreeBlock(h);
    return result;
  }
  ClearStaffWindow();
  FreeBlock(m_hStaffIdx);
  m_hStaffIdx = h;
  m_lStaffCount = count > 0 ? count : 0;
  m_lNenchoCount = 0;
  if (long r = MarkNenchoStaff()) return r;
  return MergeKenpoTypes();
}

// The same employees in the new order: the whole list is read in that
// order and the employees shown are kept.
long ClR030Proc::SortStaffIdx(long sortType) {
  std::vector<int32_t> ids;
  if (const auto* rows = R030Lock<StR030STAFFIDX>(m_hStaffIdx)) {
    for (long i = 0; i < m_lStaffCount; ++i) ids.push_back(+rows[i].ShainID);  // packed: by value
    R030Unlock(m_hStaffIdx);
  }
  m_lByBumon = sortType;
  HGLOBAL all = nullptr;
  long n = 0;
  if (long r = m_access.FindStaffIdxByDate(&all, m_lYearCount, m_dtShikyuYMD, m_lRoundState, m_lByBumon, &n)) {
    FreeBlock(all);
    return r;
  }
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (ids.empty() ? 1 : ids.size()) * sizeof(StR030STAFFIDX));
  if (!h) {
    FreeBlock(all);
    return -10000;
  }
  long copied = 0;
  {
    const auto* read = R030Lock<StR030STAFFIDX>(all);
    auto* out = R030Lock<StR030STAFFIDX>(h);
    for (long i = 0; read && i < n; ++i)
      if (std::find(ids.begin(), ids.end(), +read[i].ShainID) != ids.end()) out[copied++] = read[i];  // packed: by value
    R030Unlock(h);
    R030Unlock(all);
  }
  FreeBlock(all);
  ClearStaffWindow();
  FreeBlock(m_hStaffIdx);
  m_hStaffIdx = h;
  m_lStaffCount = copied;
  if (long r = MarkNenchoStaff()) return r;
  return MergeKenpoTypes();
}

long ClR030Proc::FindPrintStaff(HGLOBAL* list3, long* count3, HGLOBAL* list4, long* count4) {
  if (!list3 || !count3 || !list4 || !count4) return -10007;
  FreeBlock(m_hPrint3);
  FreeBlock(m_hPrint4);
  HGLOBAL* outs[] = {&m_hPrint3, &m_hPrint4};
  long* counts[] = {count3, count4};
  for (int list = 0; list < 2; ++list) {
    *counts[list] = 0;
    HGLOBAL found = nullptr;
    long n = 0;
    if (long r = m_access.FindPrintStaffIdxByDate(&found, m_lYearCount, m_dtShikyuYMD, list, m_lByBumon, &n)) return r;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (n > 0 ? n : 1) * sizeof(StR030STAFFIDX));
    if (!h) {
      FreeBlock(found);
      return -10000;
    }
    const auto* q = R030Lock<StR030STAFFIDX>(found);
    auto* out = R030Lock<StR030STAFFIDX>(h);
    const auto* staff = R030Lock<StR030STAFFIDX>(m_hStaffIdx);
    long k = 0;
    for (long i = 0; q && i < n; ++i)
      for (long s = 0; staff && s < m_lStaffCount; ++s)
        if (staff[s].ShainID == q[i].ShainID) {
          out[k++] = staff[s];
          break;
        }
    R030Unlock(m_hStaffIdx);
    R030Unlock(h);
    R030Unlock(found);
    FreeBlock(found);
    *outs[list] = h;
    *counts[list] = k;
  }
  *list3 = m_hPrint3, *list4 = m_hPrint4;
  return 0;
}

StR030STAFFIDX ClR030Proc::StaffRow(long row) const {
  StR030STAFFIDX r{};
  if (!m_hStaffIdx || row < 0 || row >= m_lStaffCount) return r;
  r = static_cast<const StR030STAFFIDX*>(GlobalLock(m_hStaffIdx))[row];
  GlobalUnlock(m_hStaffIdx);
  return r;
}

void ClR030Proc::SetStaffKenpo(long row, long type) {
  if (!m_hStaffIdx || row < 0 || row >= m_lStaffCount) return;
  static_cast<StR030STAFFIDX*>(GlobalLock(m_hStaffIdx))[row].KenpoType = static_cast<int32_t>(type);
  GlobalUnlock(m_hStaffIdx);
}

long ClR030Proc::GetShainID(long row) const { return StaffRow(row).ShainID; }

const char* ClR030Proc::GetShainName(long row) const {
  static char name[31];
  std::snprintf(name, sizeof name, "%s", StaffRow(row).Name);
  return name;
}

// ---- round

void ClR030Proc::GetBonusName(char* name, DATE* payDate) const {
  if (name) std::strcpy(name, m_szBonusName);
  if (payDate) *payDate = m_dtShikyuYMD;
}

void ClR030Proc::GetPayDateText(char* out) const {
  if (out) std::strcpy(out, ledgerdb::DateTimeText(m_dtShikyuYMD));
}

long ClR030Proc::IsRoundInProcess() {
  StBCLDINFO cal{};
  long n = 0;
  if (m_access.ReadBonusCalendar(&cal, m_lYearCount / 100, &n) != 0) return 0;
  const int32_t states[] = {cal.BonusSetting1, cal.BonusSetting2, cal.BonusSetting3, cal.BonusSetting4,
                            cal.BonusSetting5};
  long k = m_lYearCount % 100;
  return k >= 1 && k <= 5 && states[k - 1] == 0 ? 1 : 0;
}

BOOL ClR030Proc::IsTotalReturns() const {
  return m_compInfo.TotalReturnsFlag == 1 && wp::DateToYmd(m_dtShikyuYMD) / 100 > 200303;
}

long ClR030Proc::GetLaterBonusCount(long* count) {
  if (!count) return -10007;
  *count = 0;
  StBCNTINFO cnt{};
  if (long r = ClGyomuMgr::Instance()->GetBcntInfo(&cnt); r < 0) return r;
  long years = 0;
  if (long r = m_access.OpenBcldData(&years); r < 0) return r;
  for (long i = 0; i < years; ++i) {
    StR030BCLDDATA row{};
    if (long r = m_access.GetBcldRow(i, &row); r < 0) return r;
    for (int k = 5; k >= 1; --k) {
      if (row.Year * 100L + k == cnt.CurrentBonusCount) return 0;
      if (row.BonusDate[k - 1] != 0) ++*count;
    }
  }
  return 0;
}

long ClR030Proc::CheckPrevBonusData(long* has) {
  if (!has) return -10007;
  *has = 1;
  if (m_lRoundState != 0) return 0;
  long prev = 0;
  if (long r = bonusrule::PreviousRound(m_lYearCount, &prev); r < 0) return r;
  if (!prev) return 0;
  long headers = 0;
  if (long r = m_access.SearchBhedData(prev, &headers); r < 0) return r;
  if (headers <= 0) *has = 0;
  return 0;
}

long ClR030Proc::HasFutureBhed(long shainID) {
  long v = 0;
  return m_access.CheckFutureBhedInfo(m_lYearCount, shainID, &v) == 0 && v != 0 ? 1 : 0;
}

long ClR030Proc::DeleteFuture(long row) {
  const long id = GetShainID(row);
  if (long r = m_access.BeginTrans()) return r;
  long (ClR030Access::*steps[])(long, long) = {&ClR030Access::DeleteBhedFuture, &ClR030Access::DeleteBskjFuture,
                                               &ClR030Access::DeleteBkinFuture, &ClR030Access::DeleteBbnkFuture};
  for (auto step : steps)
    if (long r = (m_access.*step)(m_lYearCount, id)) {
      m_access.RollbackTrans();
      return r;
    }
  if (long r = m_access.CommitTrans()) return r;
  long later = 0;
  if (m_access.GetBonusFutureCount(m_lYearCount, &later) == 0 && later == 0) m_lSumiYC = 0;
  return 0;
}

long ClR030Proc::CheckLaterPayHasuu(long row) {
  if (!m_hStaffIdx || row < 0 || row >= m_lStaffCount) return 0;
  long before;
  StR030STAFFIDX s;
  {
    auto* rows = static_cast<StR030STAFFIDX*>(GlobalLock(m_hStaffIdx));
    before = rows[row].LaterWarned;
    rows[row].LaterWarned = 1;
    s = rows[row];
    GlobalUnlock(m_hStaffIdx);
  }
  CY dummy{};
  long found = 0;
  char text[32];
  if (bonusrule::FindPhedKonkaiHasuu(m_access, &dummy, m_dtShikyuYMD, 0, s.GroupID, s.ShainID, &found, true,
                                     bonusrule::DateText(m_dtShikyuYMD, text)) != 0)
    return 0;
  return found && before == 0 ? 1 : 0;
}

long ClR030Proc::FindDeleteStaff(HGLOBAL* out, long* count) {
  if (!out || !count) return -10007;
  return m_access.FindDeleteStaffIdx(out, m_lYearCount, m_dtShikyuYMD, count);
}

long ClR030Proc::DeleteYearCountShain(long shainID) {
  if (long r = m_access.BeginTrans()) return r;
  if (long r = m_access.DeleteYearCountShain(m_lYearCount, shainID)) {
    m_access.RollbackTrans();
    return r;
  }
  return m_access.CommitTrans();
}

long ClR030Proc::CheckShainInfo(long* count) {
  if (!count) return -10007;
  long r = m_access.CheckShainInfo(count);
  return r < 0 ? r : 0;
}

long ClR030Proc::CheckOldShoyoData(long* count) {
  if (!count) return -10007;
  StBCNTINFO cnt{};
  if (long r = ClGyomuMgr::Instance()->GetBcntInfo(&cnt); r < 0) return r;
  m_lLatestBonusYC = cnt.CurrentBonusCount;
  if (m_lYearCount >= m_lLatestBonusYC) return 0;
  long r = m_access.CheckOldShoyoData(m_lYearCount, count);
  return r < 0 ? r : 0;
}

// ---- the current employee

StR030SHAINREC* ClR030Proc::RecordOf(long row) {
  if (row == -1 || (row == m_lCurIndex && m_cur.Shed)) return m_cur.Shed ? &m_cur : nullptr;
  if (LoadStaffRow(row) != 0) return nullptr;
  return &m_recs[row - m_lFirst];
}

long ClR030Proc::SelectShain(long row, long* unsaved, long mode) {
  long dummy = 0;
  if (!unsaved) unsaved = &dummy;
  *unsaved = 0;
  if (long r = LoadStaffRow(row)) return r;
  const StR030STAFFIDX s = StaffRow(row);
  m_lCurIndex = row;
  m_lGroupID = s.GroupID;
  m_lShainID = s.ShainID;
  std::snprintf(m_szShainName, sizeof m_szShainName, "%s", s.Name);
  StR030SHAINREC& rec = m_recs[row - m_lFirst];
  // What the load changed is to be saved (a header not stored yet shown
  // for the first time is marked, and so calculated, when current); what
  // the calculation alone makes of the stored figures is only shown.
  const long loaded = rec.Changed;
  long r = 0;
  if (!rec.Stored) {
    // Mode 1 copies it too: the current record always holds the current
    // index's employee.
    if (mode == 0) {
      *unsaved = 1;
      r = CalcRecord(rec, 1);
    }
  } else {
    r = mode == 0 ? CalcShainData(rec) : SetItemCells(rec);
  }
  // A failed calculation still makes its employee current, so that no
  // later save writes the previous employee's record under this one's id;
  // the record's failure keeps it from being saved.
  if (r == 0 && loaded == 1) *unsaved = 1;
  if (long c = CopyRecord(m_cur, rec)) return c;
  SetSum(m_cur.Sum);
  SetStaffKenpo(row, m_cur.KenpoType);
  return r;
}

long ClR030Proc::IsShainRead(long row) {
  StR030SHAINREC* rec = RecordOf(row);
  return rec && rec->Stored ? 1 : 0;
}

long ClR030Proc::IsShainLocked(long row) {
  StR030SHAINREC* rec = RecordOf(row);
  return rec && rec->Lock != 0 ? 1 : 0;
}

long ClR030Proc::GetShainLock(long row) {
  StR030SHAINREC* rec = RecordOf(row);
  return rec ? rec->Lock : 0;
}

StR030CELL* ClR030Proc::GetItemValues(long row) {
  if (row == m_lCurIndex && m_cur.Shed) return m_cur.Cells;
  StR030SHAINREC* rec = RecordOf(row);
  return rec ? rec->Cells : nullptr;
}

long ClR030Proc::RecalcShain(long row, long flag) {
  if (row == -1) {
    if (m_cur.Shed) CalcRecord(m_cur, flag);
    return 0;
  }
  if (m_lLoaded && row >= m_lFirst && row <= m_lLast) CalcRecord(m_recs[row - m_lFirst], flag);
  return 0;
}

long ClR030Proc::ReloadShain(long row) {
  if (m_lStaffCount <= 0) return -17200;
  if (!m_lLoaded || row < m_lFirst || row > m_lLast) return 0;
  ClearRecords(row - m_lFirst, 1);
  return ReadShainData(m_lYearCount, row - m_lFirst, 1, m_lFirst);
}

long ClR030Proc::ClearLockFreeItems(long row) {
  StR030SHAINREC* rec = row == m_lCurIndex && m_cur.Shed ? &m_cur : RecordOf(row);
  if (!rec || !rec->Cells || !m_pColumns) return 0;
  long emptied = 0;
  for (long c = 0; c < m_lColumnCount && c < rec->CellCount; ++c) {
    StR030COLUMN& col = m_pColumns[c];
    if (col.LockFree == 0 || rec->Cells[c].State != 1) continue;
    HGLOBAL block = col.LockFree == 1 ? rec->Bkin : col.LockFree == 2 ? rec->BShikyu : rec->BKoujyo;
    long count = col.LockFree == 1 ? rec->BkinCount : col.LockFree == 2 ? rec->BShikyuCount : rec->BKoujyoCount;
    long size = col.LockFree == 1 ? sizeof(StBKININFO) : sizeof(StBSKJINFO);
    char* p = R030Lock<char>(block);
    for (long i = 0; p && i < count; ++i)
      if (std::strncmp(p + i * size + 8, col.Code, 9) == 0) {
        std::memset(p + i * size, 0, size);
        break;
      }
    R030Unlock(block);
    if (col.Holders > 0 && --col.Holders == 0) emptied = 1;
  }
  return emptied;
}

long ClR030Proc::SaveShain(long lock, long mode) {
  if (!m_cur.Shed || !m_cur.Bhed) return -17200;
  // Amounts of a failed calculation are never stored.
  if (m_cur.CalcResult != 0) {
    ClMsgMgr::Instance()->SetDtlMsg(m_sCalcDtl.c_str());
    return m_cur.CalcResult;
  }
  // The steps work on a copy: the record changes only once the
  // transaction is committed.
  StR030SHAINREC work{};
  if (long r = CopyRecord(work, m_cur)) {
    FreeRecord(work);
    return r;
  }
  const DATE now = ledgerdb::Now();
  long r = m_access.BeginTrans();
  if (r == 0) {
    r = SaveSteps(work, lock, mode, now);
    if (r == 0) r = m_access.CommitTrans();
    else m_access.RollbackTrans();
  }
  if (r != 0) {
    FreeRecord(work);
    return r;
  }
  FreeRecord(m_cur);
  m_cur = work;
  m_cur.Kept = StoredOf(m_cur);
  if (m_lSumiYC < m_lYearCount) m_lSumiYC = m_lYearCount;
  m_cur.Changed = 0;
  long calc = CalcShainData(m_cur);
  if (m_lLoaded && m_lCurIndex >= m_lFirst && m_lCurIndex <= m_lLast)
    if (long c = CopyRecord(m_recs[m_lCurIndex - m_lFirst], m_cur)) return c;
  return calc;
}

// A record's bonus as its save just stored it.
std::shared_ptr<const bonusrule::StoredBonus> ClR030Proc::StoredOf(const StR030SHAINREC& rec) {
  auto k = std::make_shared<bonusrule::StoredBonus>();
  k->header = true;
  k->bhed = *R030Lock<StBHEDINFO>(rec.Bhed);
  R030Unlock(rec.Bhed);
  k->pay = bonusrule::WrittenRows(R030Lock<StBSKJINFO>(rec.BShikyu), rec.BShikyuCount);
  R030Unlock(rec.BShikyu);
  k->ded = bonusrule::WrittenRows(R030Lock<StBSKJINFO>(rec.BKoujyo), rec.BKoujyoCount);
  R030Unlock(rec.BKoujyo);
  k->att = bonusrule::WrittenRows(R030Lock<StBKININFO>(rec.Bkin), rec.BkinCount);
  R030Unlock(rec.Bkin);
  k->bank = bonusrule::WrittenRows(R030Lock<StBBNKINFO>(rec.Bbnk), rec.BbnkCount);
  R030Unlock(rec.Bbnk);
  return k;
}

long ClR030Proc::SaveSteps(StR030SHAINREC& rec, long lock, long mode, DATE now) {
  static const bonusrule::StoredBonus kNone;
  const bonusrule::StoredBonus& kept = rec.Kept ? *rec.Kept : kNone;
  {
    auto* h = R030Lock<StBHEDINFO>(rec.Bhed);
    const auto* s = R030Lock<StSHEDINFO>(rec.Shed);
    h->BumonID = s->BumonID;
    h->Lock = static_cast<int32_t>(lock);
    h->TenyuryokuMode = static_cast<int32_t>(mode);
    h->PrevHasuType = static_cast<int32_t>(rec.HasuEntered);
    long r = 0;
    // Whether a header is stored is what was read, not its creation date
    // (a converted header may have none); an unchanged one is not written,
    // a changed one only over the row this screen read (or none, as read).
    if (rec.Stored) {
      if (!kept.header || !bonusrule::SameValues(*h, kept.bhed)) {
        h->UpdateYMD = now;
        r = ClTblAcr::Instance()->StoreBhedInfo(h, &rec.ReadBhed, 0);
      }
    } else {
      h->CreateYMD = now;
      r = ClTblAcr::Instance()->StoreBhedInfo(h, nullptr, 0);
    }
    if (r == 0) rec.ReadBhed = *h;
    R030Unlock(rec.Shed);
    R030Unlock(rec.Bhed);
    if (r < 0) return r;
    rec.Lock = lock, rec.Mode = mode, rec.Stored = 1;
  }
  // A kind of rows is written again only when its rows are not the stored ones.
  auto rows = [&](HGLOBAL block, long count, const std::vector<StBSKJINFO>& stored,
                  long (ClR030Access::*del)(long, long)) -> long {
    auto* p = R030Lock<StBSKJINFO>(block);
    for (long i = 0; p && i < count; ++i) p[i].ShoriYearCount = static_cast<int32_t>(m_lYearCount);
    long r = 0;
    if (bonusrule::StampRows(p, count, stored, now)) {
      r = (m_access.*del)(m_lYearCount, m_lShainID);
      for (long i = 0; p && i < count && r == 0; ++i)
        if (bonusrule::Written(p[i])) r = m_access.InsertBskjInfo(&p[i]);
    }
    R030Unlock(block);
    return r;
  };
  if (long r = rows(rec.BShikyu, rec.BShikyuCount, kept.pay, &ClR030Access::DeleteBskuInfo)) return r;
  if (long r = rows(rec.BKoujyo, rec.BKoujyoCount, kept.ded, &ClR030Access::DeleteBkojInfo)) return r;
  {
    auto* k = R030Lock<StBKININFO>(rec.Bkin);
    for (long i = 0; k && i < rec.BkinCount; ++i) k[i].ShoriYearCount = static_cast<int32_t>(m_lYearCount);
    long r = 0;
    if (bonusrule::StampRows(k, rec.BkinCount, kept.att, now)) {
      r = m_access.DeleteBkinInfo(m_lYearCount, m_lShainID);
      for (long i = 0; k && i < rec.BkinCount && r == 0; ++i)
        if (bonusrule::Written(k[i])) r = m_access.InsertBkinInfo(&k[i]);
    }
    R030Unlock(rec.Bkin);
    if (r) return r;
  }
  {
    auto* b = R030Lock<StBBNKINFO>(rec.Bbnk);
    long r = 0;
    if (bonusrule::StampRows(b, rec.BbnkCount, kept.bank, now)) {
      r = m_access.DeleteBbnkInfo(m_lYearCount, m_lShainID);
      for (long i = 0; b && i < rec.BbnkCount && r == 0; ++i)
        if (bonusrule::Written(b[i])) r = m_access.InsertBbnkInfo(&b[i]);
    }
    R030Unlock(rec.Bbnk);
    if (r) return r;
  }
  {
    const auto* s = R030Lock<StSHEDINFO>(rec.Shed);
    long r = bonusrule::UpdateShedTaxReduction(*s, m_lYearCount, m_dtShikyuYMD, m_lShainID, mode,
                                               rec.ReductionPending ? &rec.ReductionPreTax : nullptr);
    R030Unlock(rec.Shed);
    if (r) return r;
  }
  if (m_lSumiYC < m_lYearCount)
    if (long r = m_access.UpdateBcntSumi(ledgerdb::DateTimeText(now), m_lYearCount)) return r;
  return 0;
}

// ---- the current record's header and master

StBHEDINFO ClR030Proc::GetCurBhed() const {
  StBHEDINFO h{};
  if (m_cur.Bhed) h = *static_cast<const StBHEDINFO*>(GlobalLock(m_cur.Bhed)), GlobalUnlock(m_cur.Bhed);
  return h;
}

StSHEDINFO ClR030Proc::GetCurShed() const {
  StSHEDINFO s{};
  if (m_cur.Shed) s = *static_cast<const StSHEDINFO*>(GlobalLock(m_cur.Shed)), GlobalUnlock(m_cur.Shed);
  return s;
}

long ClR030Proc::CheckReduction() const { return m_cur.Shed ? bonusrule::ReductionApplies(m_lShainID) : 1; }

CY ClR030Proc::GetBonusTaxReductionKin() const {
  CY v{};
  if (m_cur.Shed) v.int64 = bonusrule::BonusTaxReductionKin(GetCurShed(), m_lYearCount % 100);
  return v;
}

void ClR030Proc::SetBonusTaxReductionKin(CY amount) {
  auto* s = R030Lock<StSHEDINFO>(m_cur.Shed);
  if (s) bonusrule::SetBonusTaxReductionKin(*s, m_lYearCount % 100, amount.int64);
  R030Unlock(m_cur.Shed);
}

long ClR030Proc::TakeBonusTaxReductionKin(CY amount) {
  auto* s = R030Lock<StSHEDINFO>(m_cur.Shed);
  if (!s) return -17200;
  const long r = bonusrule::TakeBonusTaxReductionKin(*s, m_lYearCount % 100, m_lShainID, amount);
  R030Unlock(m_cur.Shed);
  return r;
}

CY ClR030Proc::GetBonusDeductionPreTaxKin() const {
  CY v{};
  if (m_cur.Shed && m_cur.Bhed)
    v.int64 = bonusrule::ShownPreTaxKin(GetCurShed(), GetCurBhed(), m_cur.Lock, m_cur.Nencho, m_lYearCount % 100);
  return v;
}

long ClR030Proc::ClearFixedTaxReductionAfter(long shainID) {
  return bonusrule::ClearFixedTaxReductionAfter(m_lYearCount, shainID);
}

long ClR030Proc::UpdateHaiguushaShogaisha() {
  std::vector<long> ids;
  for (long i = 0; i < m_lStaffCount; ++i) ids.push_back(StaffRow(i).ShainID);
  return bonusrule::UpdateHaiguushaShogaisha(ids.data(), static_cast<long>(ids.size()));
}

long ClR030Proc::GetNt11Count(long nenchoYear, long* count) { return bonusrule::CountNt11(nenchoYear, count); }

void ClR030Proc::AdjustTenyuryokuMode(StR030SHAINREC& rec) {
  auto* h = R030Lock<StBHEDINFO>(rec.Bhed);
  const auto* s = R030Lock<StSHEDINFO>(rec.Shed);
  if (h && s) bonusrule::AdjustInputMode(*h, *s);
  R030Unlock(rec.Shed);
  R030Unlock(rec.Bhed);
}

void ClR030Proc::SetTenyuryokuMode(StR030SHAINREC& rec) {
  const auto* h = R030Lock<StBHEDINFO>(rec.Bhed);
  if (h) rec.Mode = h->TenyuryokuMode;
  R030Unlock(rec.Bhed);
}

void ClR030Proc::SetBhedFromShed(StR030SHAINREC* rec) {
  if (!rec) rec = &m_cur;
  auto* h = R030Lock<StBHEDINFO>(rec->Bhed);
  const auto* s = R030Lock<StSHEDINFO>(rec->Shed);
  if (h && s) bonusrule::SetBhedFromShed(*h, *s);
  R030Unlock(rec->Shed);
  R030Unlock(rec->Bhed);
}

// Every row's amount from the standing row of its item, or 0.
static void R030FromStanding(HGLOBAL block, long count, HGLOBAL standingBlock, long standingCount) {
  auto* rows = R030Lock<StBSKJINFO>(block);
  const auto* standing = R030Lock<StSSKJINFO>(standingBlock);
  for (long i = 0; rows && i < count; ++i)
    rows[i].Amount = bonusrule::StandingKin(standing, standingCount, rows[i].ItemId);
  R030Unlock(standingBlock);
  R030Unlock(block);
}

void ClR030Proc::CalcShikyuBskj() { R030FromStanding(m_cur.BShikyu, m_cur.BShikyuCount, m_cur.Ssku, m_cur.SskuCount); }

void ClR030Proc::CalcKoujyoBskj() { R030FromStanding(m_cur.BKoujyo, m_cur.BKoujyoCount, m_cur.Skoj, m_cur.SkojCount); }

long ClR030Proc::ReadPrevHasuu() {
  if (!m_cur.Bhed) return -17200;
  m_cur.HasuEntered = 0;
  if (long r = GetPrevHasuKin(m_cur, 0)) return r;
  auto* h = R030Lock<StBHEDINFO>(m_cur.Bhed);
  h->PrevHasuKin = m_cyHasu.int64;
  h->PrevHasuType = 0;
  R030Unlock(m_cur.Bhed);
  return 0;
}

void ClR030Proc::GetHasuuInfo(long* setting, CY* amount) const {
  if (setting) *setting = m_compInfo.HasuAdjustType;
  if (amount) amount->int64 = GetCurBhed().PrevHasuKin;
}

void ClR030Proc::SetHasuuInfo(CY amount) {
  m_cur.HasuEntered = 1;
  m_cyHasu = amount;
  auto* h = R030Lock<StBHEDINFO>(m_cur.Bhed);
  if (h) h->PrevHasuKin = amount.int64;
  R030Unlock(m_cur.Bhed);
}

void ClR030Proc::GetHokenInfo(StR020HKNDATA* out) const {
  if (!out) return;
  const StBHEDINFO h = GetCurBhed();
  const StSHEDINFO s = GetCurShed();
  bonusrule::GetHknData(h, s, m_compInfo, m_dtShikyuYMD, out);
}

void ClR030Proc::SetHokenInfo(const StR020HKNDATA* in) {
  auto* h = R030Lock<StBHEDINFO>(m_cur.Bhed);
  if (h && in) bonusrule::SetHknData(*h, *in);
  R030Unlock(m_cur.Bhed);
}

void ClR030Proc::GetBhedHasuu(CY* prev, CY* current) const {
  const StBHEDINFO h = GetCurBhed();
  if (prev) prev->int64 = h.PrevHasuKin;
  if (current) current->int64 = h.CurrentHasuKin;
}

long ClR030Proc::GetShainHasuAdjustType() const { return GetCurShed().PayHasuAdjustType; }

CY ClR030Proc::GetKodomoShienKinShain() const {
  CY v{};
  v.int64 = GetCurBhed().KodomoShienKinShain;
  return v;
}

void ClR030Proc::SetKodomoShienKinShain(CY amount) {
  auto* h = R030Lock<StBHEDINFO>(m_cur.Bhed);
  // A levy the premium cannot hold leaves the header as it is.
  if (h && bonusrule::LevyFits(*h, amount.int64)) h->KodomoShienKinShain = amount.int64;
  R030Unlock(m_cur.Bhed);
}

long ClR030Proc::IsKodomoShienTerm() const { return bonusrule::IsKodomoShienTerm(m_dtShikyuYMD) ? 1 : 0; }
