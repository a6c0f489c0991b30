// The list form's employee records (see ClR030Proc.h): the record window of
// at most 100 records that follows the grid, loading a run of records with
// the batch readers, copying, moving and freeing records, the snapshot that
// tells a calculation's changes, and the one-employee calculation.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "LedgerDb.h"
#include "../common/BonusRules.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClLogMgr.h"
#include "ClR030Proc.h"
#include "ClShouyo.h"
#include "StITEMJOININFO.h"
#include "win/globalmem.h"

namespace {

template <class T>
T* R030RecLock(HGLOBAL h) {
  return h ? static_cast<T*>(GlobalLock(h)) : nullptr;
}
void R030RecUnlock(HGLOBAL h) {
  if (h) GlobalUnlock(h);
}

HGLOBAL R030Dup(HGLOBAL h, size_t bytes) {
  if (!h || !bytes) return nullptr;
  HGLOBAL d = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (!d) return nullptr;
  std::memcpy(GlobalLock(d), GlobalLock(h), bytes);
  GlobalUnlock(h);
  GlobalUnlock(d);
  return d;
}

}  // namespace

// ---- records

void ClR030Proc::FreeRecord(StR030SHAINREC& rec) {
  for (HGLOBAL* h : {&rec.Shed, &rec.Ssku, &rec.Skoj, &rec.Stan, &rec.Bhed, &rec.BShikyu, &rec.BKoujyo, &rec.Bkin,
                     &rec.Bbnk})
    FreeBlock(*h);
  delete[] rec.Cells;
  rec = StR030SHAINREC{};
}

void ClR030Proc::ClearRecords(long first, long count) {
  for (long s = first; s < first + count && s < kWindow; ++s)
    if (s >= 0) FreeRecord(m_recs[s]);
}

long ClR030Proc::AllocRecord(StR030SHAINREC& t, const StR030SHAINREC& s) {
  struct Want {
    HGLOBAL* to;
    HGLOBAL from;
    size_t bytes;
  };
  const Want wants[] = {{&t.Shed, s.Shed, sizeof(StSHEDINFO)},
                        {&t.Ssku, s.Ssku, s.SskuCount * sizeof(StSSKJINFO)},
                        {&t.Skoj, s.Skoj, s.SkojCount * sizeof(StSSKJINFO)},
                        {&t.Stan, s.Stan, s.StanCount * sizeof(StSSKJINFO)},
                        {&t.Bhed, s.Bhed, sizeof(StBHEDINFO)},
                        {&t.BShikyu, s.BShikyu, s.BShikyuCount * sizeof(StBSKJINFO)},
                        {&t.BKoujyo, s.BKoujyo, s.BKoujyoCount * sizeof(StBSKJINFO)},
                        {&t.Bkin, s.Bkin, s.BkinCount * sizeof(StBKININFO)},
                        {&t.Bbnk, s.Bbnk, s.BbnkCount * sizeof(StBBNKINFO)}};
  for (const Want& w : wants) {
    if (!w.from || !w.bytes) continue;
    *w.to = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, w.bytes);
    if (!*w.to) return -10000;
  }
  if (s.CellCount > 0) {
    t.Cells = new (std::nothrow) StR030CELL[static_cast<size_t>(s.CellCount)]();
    if (!t.Cells) return -10000;
  }
  return 0;
}

void ClR030Proc::CopyRecordData(StR030SHAINREC& t, const StR030SHAINREC& s) {
  t.ShainID = s.ShainID, t.Stored = s.Stored, t.Nencho = s.Nencho, t.Lock = s.Lock, t.Mode = s.Mode;
  t.Changed = s.Changed, t.HasuEntered = s.HasuEntered, t.BasepayType = s.BasepayType, t.CellCount = s.CellCount;
  t.SskuCount = s.SskuCount, t.SkojCount = s.SkojCount, t.StanCount = s.StanCount;
  t.BShikyuCount = s.BShikyuCount, t.BKoujyoCount = s.BKoujyoCount, t.BkinCount = s.BkinCount;
  t.BbnkCount = s.BbnkCount, t.Sum = s.Sum, t.KenpoType = s.KenpoType, t.BumonID = s.BumonID;
  t.CalcResult = s.CalcResult, t.ReductionPending = s.ReductionPending, t.ReductionPreTax = s.ReductionPreTax;
  t.ReadBhed = s.ReadBhed;
  t.Kept = s.Kept;
  const std::pair<HGLOBAL, HGLOBAL> blocks[] = {{t.Shed, s.Shed}, {t.Ssku, s.Ssku},       {t.Skoj, s.Skoj},
                                                {t.Stan, s.Stan}, {t.Bhed, s.Bhed},       {t.BShikyu, s.BShikyu},
                                                {t.BKoujyo, s.BKoujyo}, {t.Bkin, s.Bkin}, {t.Bbnk, s.Bbnk}};
  for (const auto& [to, from] : blocks) {
    if (!to || !from) continue;
    std::memcpy(GlobalLock(to), GlobalLock(from), GlobalSize(to));
    GlobalUnlock(from);
    GlobalUnlock(to);
  }
  if (t.Cells && s.Cells) std::memcpy(t.Cells, s.Cells, s.CellCount * sizeof(StR030CELL));
}

long ClR030Proc::CopyRecord(StR030SHAINREC& target, const StR030SHAINREC& source) {
  if (&target == &source) return 0;
  FreeRecord(target);
  if (long r = AllocRecord(target, source)) {
    FreeRecord(target);
    return r;
  }
  CopyRecordData(target, source);
  return 0;
}

long ClR030Proc::MoveRecords(long target, long source, long count) {
  if (count <= 0 || target == source) return 0;
  for (long i = 0; i < count; ++i) {
    long k = target > source ? count - 1 - i : i;
    if (long r = CopyRecord(m_recs[target + k], m_recs[source + k])) return r;
  }
  return 0;
}

// ---- record window

void ClR030Proc::ClearStaffWindow() {
  ClearRecords(0, kWindow);
  m_lFirst = m_lLast = m_lLoaded = 0;
}

long ClR030Proc::LoadStaffRow(long row) {
  if (m_lLoaded && row >= m_lFirst && row <= m_lLast) return 0;
  return MoveStaffWindow(row);
}

long ClR030Proc::MoveStaffWindow(long row) {
  const long total = m_lStaffCount;
  if (total <= 0) return -17200;
  if (row < 0 || row >= total) return -17200;
  long b = 0, c = row, f = kWindow;
  int dir = 0;  // 0 none, -1 up, 1 down
  long r = 0;
  if (m_lLoaded && row < m_lFirst) {
    dir = -1, c = 0;
    if (m_lFirst - 50 < 0) b = 0, f = kWindow;
    else if (m_lFirst - 50 > row) b = row, f = kWindow;
    else b = m_lFirst - 50, f = 50;
    ClearRecords(kWindow - f, f);
    r = MoveRecords(f, 0, kWindow - f);
    if (r == 0) ClearRecords(0, f);
  } else if (m_lLoaded && row > m_lLast) {
    dir = 1;
    if (m_lLast + 50 > total) {
      f = total - (m_lLast + 1), c = kWindow - f, b = m_lLast + 1 - c;
    } else {
      c = 50, f = 50, b = m_lFirst + 50;
      if (m_lLast + 50 < row) {
        c = 0, f = kWindow, b = row;
        if (row + kWindow > total) b = total - kWindow;
      }
    }
    ClearRecords(0, f);
    if (c) r = MoveRecords(0, kWindow - c, c);
    if (r == 0) ClearRecords(kWindow - f, f);
  } else {
    // First load (or reload) from the top of the row's list.
    ClearRecords(0, kWindow);
    c = 0, f = kWindow;
    b = row + kWindow > total ? total - kWindow : row;
  }
  if (b < 0) b = 0;
  if (c + f > total) f = total - c;
  if (b + c + f > total) f = total - c - b;
  if (r == 0 && m_lFailLoad) r = m_lFailLoad, m_lFailLoad = 0;
  if (r != 0) {
    // A failed move leaves no freed slot inside the old bounds.
    ClearStaffWindow();
    return r;
  }
  m_lLoaded = 1;
  if (dir == 0) m_lFirst = b, m_lLast = b + f - 1;
  else if (dir < 0) m_lFirst = b, m_lLast = b + kWindow - 1 < total - 1 ? b + kWindow - 1 : total - 1;
  else m_lFirst = b, m_lLast = b + c + f - 1;
  r = ReadShainData(m_lYearCount, c, f, b);
  if (r != 0) ClearStaffWindow();
  return r;
}

void ClR030Proc::RefreshShedChanges(long first, long count) {
  for (long s = first; s < first + count; ++s) {
    StR030SHAINREC& rec = m_recs[s];
    auto* h = R030RecLock<StBHEDINFO>(rec.Bhed);
    const auto* m = R030RecLock<StSHEDINFO>(rec.Shed);
    if (h && m && bonusrule::ApplyShedToBhed(*h, *m) == 1) rec.Changed = 1;
    R030RecUnlock(rec.Shed);
    R030RecUnlock(rec.Bhed);
  }
}

long ClR030Proc::SaveSnapshot(const StR030SHAINREC& rec) {
  FreeBlock(m_hOrgBhed);
  FreeBlock(m_hOrgBShikyu);
  FreeBlock(m_hOrgBKoujyo);
  m_lOrgShikyu = rec.BShikyuCount, m_lOrgKoujyo = rec.BKoujyoCount;
  m_hOrgBhed = R030Dup(rec.Bhed, sizeof(StBHEDINFO));
  m_hOrgBShikyu = R030Dup(rec.BShikyu, rec.BShikyuCount * sizeof(StBSKJINFO));
  m_hOrgBKoujyo = R030Dup(rec.BKoujyo, rec.BKoujyoCount * sizeof(StBSKJINFO));
  if ((rec.Bhed && !m_hOrgBhed) || (rec.BShikyu && rec.BShikyuCount && !m_hOrgBShikyu) ||
      (rec.BKoujyo && rec.BKoujyoCount && !m_hOrgBKoujyo))
    return -10000;
  return 0;
}

bool ClR030Proc::IsChangedFromSnapshot(const StR030SHAINREC& rec) const {
  if (rec.BShikyuCount != m_lOrgShikyu || rec.BKoujyoCount != m_lOrgKoujyo) return true;
  auto differs = [](HGLOBAL a, HGLOBAL b, size_t bytes) {
    if (!bytes) return false;
    if (!a || !b) return a != b;
    bool d = std::memcmp(GlobalLock(a), GlobalLock(b), bytes) != 0;
    GlobalUnlock(a);
    GlobalUnlock(b);
    return d;
  };
  return differs(rec.Bhed, m_hOrgBhed, sizeof(StBHEDINFO)) ||
         differs(rec.BShikyu, m_hOrgBShikyu, rec.BShikyuCount * sizeof(StBSKJINFO)) ||
         differs(rec.BKoujyo, m_hOrgBKoujyo, rec.BKoujyoCount * sizeof(StBSKJINFO));
}

long ClR030Proc::CalcRowSums(long yearCount, long first, long count) {
  (void)yearCount;
  for (long s = first; s < first + count; ++s) {
    if (long r = CalcSum(m_recs[s].ShainID); r != 0) return r;
    m_recs[s].Sum = GetSum();
  }
  return 0;
}

long ClR030Proc::GetRowHeader(long row, long* shainID, char* name, long* payForm, char* bumon) const {
  if (name) name[0] = 0;
  if (bumon) bumon[0] = 0;
  if (!m_hStaffIdx || row < 0 || row >= m_lStaffCount) return -17200;
  const StR030STAFFIDX s = StaffRow(row);
  if (shainID) *shainID = s.ShainID;
  if (name) std::snprintf(name, 31, "%s", s.Name);
  if (payForm) *payForm = s.BasepayType;
  if (bumon) ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, bumon);
  return 0;
}

long ClR030Proc::CountKenpoTypeStaff() const {
  long n = 0;
  for (long i = 0; i < m_lStaffCount; ++i) n += StaffRow(i).KenpoType != 0;
  return n;
}

long ClR030Proc::MergeKenpoTypes() {
  for (int pass = 0; pass < 2; ++pass) {
    StR030KENPOPAIR* pairs = nullptr;
    long n = 0;
    long r = pass == 0 ? m_access.ReadKenpoTypes(&pairs, &n) : m_access.ReadBhedKenpoTypes(&pairs, m_lYearCount, &n);
    if (r != 0) return r;
    auto* rows = R030RecLock<StR030STAFFIDX>(m_hStaffIdx);
    if (rows && m_lByBumon == 0) {
      // Both lists ascend by employee id.
      for (long i = 0, k = 0; i < m_lStaffCount && k < n;) {
        if (rows[i].ShainID < pairs[k].ShainID) ++i;
        else if (rows[i].ShainID > pairs[k].ShainID) ++k;
        else rows[i++].KenpoType = pairs[k++].KenpoType;
      }
    } else if (rows) {
      for (long i = 0; i < m_lStaffCount; ++i)
        for (long k = 0; k < n; ++k)
          if (rows[i].ShainID == pairs[k].ShainID) {
            rows[i].KenpoType = pairs[k].KenpoType;
            break;
          }
    }
    R030RecUnlock(m_hStaffIdx);
    delete[] pairs;
  }
  return 0;
}

const char* ClR030Proc::GetBhedMessage(long which) const {
  static char text[61];
  text[0] = 0;
  if (!m_cur.Bhed) return text;
  const auto* h = static_cast<const StBHEDINFO*>(GlobalLock(m_cur.Bhed));
  std::snprintf(text, sizeof text, "%s", which == 0 ? h->Message : h->Message2);
  GlobalUnlock(m_cur.Bhed);
  return text;
}

void ClR030Proc::SetBhedMessage(long which, const char* text) {
  if (!m_cur.Bhed) return;
  auto* h = static_cast<StBHEDINFO*>(GlobalLock(m_cur.Bhed));
  char* col = which == 0 ? h->Message : h->Message2;
  std::memset(col, 0, 61);
  // At most 60 bytes, never half a double-byte character.
  size_t n = 0;
  for (const char* p = text ? text : ""; *p;) {
    const auto c = static_cast<unsigned char>(*p);
    size_t w = ((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) && p[1] ? 2 : 1;
    if (n + w > 60) break;
    std::memcpy(col + n, p, w);
    n += w, p += w;
  }
  GlobalUnlock(m_cur.Bhed);
}

// ---- loading a run of records

void ClR030Proc::InitBhedInfo(long yearCount, StR030SHAINREC& rec, CY prevKazei) {
  auto* h = R030RecLock<StBHEDINFO>(rec.Bhed);
  const auto* s = R030RecLock<StSHEDINFO>(rec.Shed);
  h->ShoriYearCount = static_cast<int32_t>(yearCount);
  h->ShainID = static_cast<int32_t>(rec.ShainID);
  h->BumonID = s ? s->BumonID : 0;
  h->GroupID = s ? s->GroupID : 0;
  h->PrevPaidTaxTaishou = prevKazei.int64;
  h->PrevHasuType = 0;
  R030RecUnlock(rec.Shed);
  R030RecUnlock(rec.Bhed);
  if (!IsRoundInProcess() || rec.Nencho == 1) {
    h = R030RecLock<StBHEDINFO>(rec.Bhed);
    h->Lock = 1;
    R030RecUnlock(rec.Bhed);
    rec.Lock = 1;
  }
  SetBhedFromShed(&rec);
}

long ClR030Proc::MakeItemRows(StR030SHAINREC& rec) {
  long changed = 0;
  HGLOBAL pay = nullptr, ded = nullptr, att = nullptr;
  if (long r = bonusrule::MakeBskjRows(m_access, m_hShikyuFree, m_lShikyuFreeCount, m_lYearCount, rec.ShainID,
                                       rec.Ssku, rec.SskuCount, &pay, &changed))
    return r;
  FreeBlock(rec.BShikyu), rec.BShikyu = pay, rec.BShikyuCount = m_lShikyuFreeCount;
  if (long r = bonusrule::MakeBskjRows(m_access, m_hKoujyoFree, m_lKoujyoFreeCount, m_lYearCount, rec.ShainID,
                                       rec.Skoj, rec.SkojCount, &ded, &changed))
    return r;
  FreeBlock(rec.BKoujyo), rec.BKoujyo = ded, rec.BKoujyoCount = m_lKoujyoFreeCount;
  if (long r = bonusrule::MakeBkinRows(m_access, m_hKintaiFree, m_lKintaiFreeCount, m_lYearCount, rec.ShainID, &att,
                                       &changed))
    return r;
  FreeBlock(rec.Bkin), rec.Bkin = att, rec.BkinCount = m_lKintaiFreeCount;
  if (changed) rec.Changed = 1;
  return 0;
}

long ClR030Proc::ReadShainData(long yearCount, long first, long count, long row0) {
  if (count <= 0) return 0;
  for (long n = first; n < first + count; ++n) {
    const StR030STAFFIDX s = StaffRow(row0 + n);
    StR030SHAINREC& rec = m_recs[n];
    FreeRecord(rec);
    rec.ShainID = s.ShainID, rec.Nencho = s.Nencho, rec.BasepayType = s.BasepayType;
    rec.KenpoType = s.KenpoType, rec.BumonID = s.BumonID;
    rec.CellCount = m_lColumnCount;
    if (m_lColumnCount > 0) {
      rec.Cells = new (std::nothrow) StR030CELL[static_cast<size_t>(m_lColumnCount)]();
      if (!rec.Cells) return -10000;
    }
  }
  StR030SHAINREC* run = &m_recs[first];
  if (long r = m_access.GetShedInfo(run, count)) return r;
  if (long r = m_access.ReadSskuInfo(run, count, m_lByBumon)) return r;
  if (long r = m_access.ReadSkojInfo(run, count, m_lByBumon)) return r;
  if (long r = m_access.ReadStanInfo(run, count, m_lByBumon)) return r;
  if (long r = m_access.ReadBhedInfo(yearCount, run, count, m_lByBumon)) return r;
  // What is stored, before the load brings it up to date.
  std::vector<std::shared_ptr<bonusrule::StoredBonus>> kept(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    kept[i] = std::make_shared<bonusrule::StoredBonus>();
    if (run[i].Stored && run[i].Bhed) {
      kept[i]->header = true;
      kept[i]->bhed = *R030RecLock<StBHEDINFO>(run[i].Bhed);
      R030RecUnlock(run[i].Bhed);
    }
  }
  const long prevYM = bonusrule::PrevMonth(m_dtShikyuYMD);
  for (long i = 0; i < count; ++i) {
    StR030SHAINREC& rec = run[i];
    CY prev{};
    if (long r = m_access.ReadPhedPrevKazei(&prev, prevYM, rec.ShainID, nullptr)) return r;
    if (rec.Bhed) {
      auto* h = R030RecLock<StBHEDINFO>(rec.Bhed);
      if (h->PrevPaidTaxTaishou != prev.int64) h->PrevPaidTaxTaishou = prev.int64, rec.Changed = 1;
      R030RecUnlock(rec.Bhed);
    } else {
      rec.Bhed = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StBHEDINFO));
      if (!rec.Bhed) return -10000;
      InitBhedInfo(yearCount, rec, prev);
    }
  }
  RefreshShedChanges(first, count);
  if (long r = m_access.ReadBbnkInfo(yearCount, run, count, m_lByBumon)) return r;
  for (long i = 0; i < count; ++i)
    if (!run[i].Bbnk) {
      run[i].Bbnk = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 3 * sizeof(StBBNKINFO));
      if (!run[i].Bbnk) return -10000;
      run[i].BbnkCount = 3;
    }
  if (long r = m_access.ReadBShikyuInfo(yearCount, run, count, m_lByBumon)) return r;
  if (long r = m_access.ReadBKoujyoInfo(yearCount, run, count, m_lByBumon)) return r;
  if (long r = m_access.ReadBkinInfo(yearCount, run, count, m_lByBumon)) return r;
  for (long i = 0; i < count; ++i) {
    StR030SHAINREC& rec = run[i];
    bonusrule::StoredBonus& k = *kept[i];
    k.bank = bonusrule::WrittenRows(R030RecLock<StBBNKINFO>(rec.Bbnk), rec.BbnkCount);
    R030RecUnlock(rec.Bbnk);
    k.pay = bonusrule::WrittenRows(R030RecLock<StBSKJINFO>(rec.BShikyu), rec.BShikyuCount);
    R030RecUnlock(rec.BShikyu);
    k.ded = bonusrule::WrittenRows(R030RecLock<StBSKJINFO>(rec.BKoujyo), rec.BKoujyoCount);
    R030RecUnlock(rec.BKoujyo);
    k.att = bonusrule::WrittenRows(R030RecLock<StBKININFO>(rec.Bkin), rec.BkinCount);
    R030RecUnlock(rec.Bkin);
    rec.Kept = kept[i];
  }
  for (long i = 0; i < count; ++i)
    if (run[i].Lock == 0)
      if (long r = MakeItemRows(run[i])) return r;
  if (long r = CalcRowSums(yearCount, first, count)) return r;
  return CalcRecords(first, count);
}

long ClR030Proc::CalcRecords(long first, long count) {
  for (long s = first; s < first + count; ++s) {
    StR030SHAINREC& rec = m_recs[s];
    if (s == 0 && m_lFirst == 0 && !rec.Stored) {
      // The list's first employee, not stored: marked to be saved.
      rec.Changed = 1;
      SetItemCells(rec);
    } else if (rec.Stored) {
      SetItemCells(rec);
    } else {
      ClearItemCells(rec);
    }
  }
  return 0;
}

// ---- calculation

long ClR030Proc::GetPrevHasuKin(StR030SHAINREC& rec, long fromHeader) {
  int64_t stored = 0;
  long group = 0;
  if (const auto* h = R030RecLock<StBHEDINFO>(rec.Bhed)) stored = h->PrevHasuKin, GlobalUnlock(rec.Bhed);
  if (const auto* s = R030RecLock<StSHEDINFO>(rec.Shed)) group = s->GroupID, GlobalUnlock(rec.Shed);
  if (rec.HasuEntered == 1 || fromHeader) {
    m_cyHasu.int64 = stored;
    return 0;
  }
  return bonusrule::PrevHasuKin(m_access, m_lYearCount, m_dtShikyuYMD, group, rec.ShainID, &m_cyHasu,
                                bonusrule::DateText);
}

void ClR030Proc::MakeBbnkList(StR030SHAINREC& rec) {
  auto* b = R030RecLock<StBBNKINFO>(rec.Bbnk);
  const auto* s = R030RecLock<StSHEDINFO>(rec.Shed);
  if (b && s && rec.BbnkCount >= 3) bonusrule::MakeBankRows(b, *s, m_compInfo, m_lYearCount, rec.ShainID);
  R030RecUnlock(rec.Shed);
  R030RecUnlock(rec.Bbnk);
}

void ClR030Proc::SetDispKenpoKin(const StR030SHAINREC& rec) {
  const auto* h = R030RecLock<StBHEDINFO>(rec.Bhed);
  m_cyDispKenpo.int64 = h ? bonusrule::DispKenpoKin(*h) : 0;
  R030RecUnlock(rec.Bhed);
}

long ClR030Proc::CalcBonusData(StR030SHAINREC& rec, long second) {
  if (!rec.Bhed || !rec.Shed) return -17200;
  if (long r = GetPrevHasuKin(rec, 0)) {
    rec.CalcResult = r;
    m_sCalcDtl = ClMsgMgr::Instance()->GetDtlMsg();
    return r;
  }
  AdjustTenyuryokuMode(rec);
  auto* h = R030RecLock<StBHEDINFO>(rec.Bhed);
  const auto* s = R030RecLock<StSHEDINFO>(rec.Shed);
  const auto* s1 = R030RecLock<StSSKJINFO>(rec.Ssku);
  const auto* s2 = R030RecLock<StSSKJINFO>(rec.Skoj);
  const auto* s3 = R030RecLock<StSSKJINFO>(rec.Stan);
  auto* pay = R030RecLock<StBSKJINFO>(rec.BShikyu);
  auto* ded = R030RecLock<StBSKJINFO>(rec.BKoujyo);
  auto* att = R030RecLock<StBKININFO>(rec.Bkin);
  const HGLOBAL defs[] = {m_hShikyuSys, m_hShikyuFree, m_hKoujyoSys, m_hKoujyoFree, m_hKintaiSys, m_hKintaiFree};
  const StITEMJOININFO* d[6];
  for (int i = 0; i < 6; ++i) d[i] = R030RecLock<StITEMJOININFO>(defs[i]);
  if (rec.Mode != 0) h->IncomeTaxKeisan = h->IncomeTaxJisitu;
  long r = m_pShouyo->BonusInit2(&m_compInfo, d[0], d[0] ? m_lShikyuSysCount : 0, d[1], m_lShikyuFreeCount, d[2],
                                 d[2] ? m_lKoujyoSysCount : 0, d[3], m_lKoujyoFreeCount, d[4], m_lKintaiSysCount, d[5],
                                 m_lKintaiFreeCount);
  const int32_t kept = h->TenyuryokuMode;
  const StSHEDINFO master = bonusrule::CalcMaster(*s, kept);
  if (second) h->TenyuryokuMode = 1;
  if (r == 0) {
    if (rec.Bbnk) std::memset(GlobalLock(rec.Bbnk), 0, GlobalSize(rec.Bbnk)), GlobalUnlock(rec.Bbnk);
    r = m_pShouyo->CalcBonus(&master, s1, rec.SskuCount, s2, rec.SkojCount, s3, rec.StanCount, h, pay, rec.BShikyuCount,
                             ded, rec.BKoujyoCount, att, rec.BkinCount, m_cyHasu);
  }
  h->PrevHasuKin = m_cyHasu.int64;
  h->TenyuryokuMode = kept;
  StPAYSUMSUM own = GetSum();
  SetSum(rec.Sum);
  RecalcSum(m_lYearCount, *h);
  rec.Sum = GetSum();
  SetSum(own);
  rec.KenpoType = h->KenpoType;
  for (int i = 0; i < 6; ++i) R030RecUnlock(defs[i]);
  for (HGLOBAL b : {rec.Bhed, rec.Shed, rec.Ssku, rec.Skoj, rec.Stan, rec.BShikyu, rec.BKoujyo, rec.Bkin})
    R030RecUnlock(b);
  rec.CalcResult = r;
  if (r != 0) m_sCalcDtl = ClMsgMgr::Instance()->GetDtlMsg();
  if (r == 0) MakeBbnkList(rec);
  SetTenyuryokuMode(rec);
  // Only a calculation that ran is logged as one.
  if (r == 0) {
    ClLogMgr* log = ClLogMgr::Instance();
    log->SetArray(rec.ShainID);
    log->SetArray(m_szShainName);
    log->SetArray("データ入力  正常");
    log->InsertLogData(4030, 17200, 3, 0, 0);
  }
  return r;
}

long ClR030Proc::CalcShainData(StR030SHAINREC& rec) {
  long result = 0;
  if (rec.Lock == 0 && rec.Bhed && rec.Shed) {
    if (long r = SaveSnapshot(rec)) return r;
    rec.ReductionPending = 0;
    result = CalcBonusData(rec, 0);
    if (IsChangedFromSnapshot(rec)) rec.Changed = 1;
    // The reduction pass works on the record passed, with its own employee.
    if (result == 0 && rec.Nencho == 0) {
      auto* h = R030RecLock<StBHEDINFO>(rec.Bhed);
      auto* s = R030RecLock<StSHEDINFO>(rec.Shed);
      const int32_t rate = h->TaxRate;
      CY preTax{}, reduction{};
      long fr = bonusrule::CalcFixedTaxReduction(*s, *h, m_lYearCount, rec.ShainID, rec.Mode, &preTax, &reduction,
                                                 rec.Changed || rec.Mode == 0 ? 1 : 0);
      if (fr == 0 && rec.Mode != 1 && rec.Mode != 2) rec.ReductionPending = 1, rec.ReductionPreTax = preTax.int64;
      R030RecUnlock(rec.Shed);
      R030RecUnlock(rec.Bhed);
      if (fr == 0) {
        result = CalcBonusData(rec, 1);
        h = R030RecLock<StBHEDINFO>(rec.Bhed);
        h->TaxRate = rate;
        R030RecUnlock(rec.Bhed);
        if (IsChangedFromSnapshot(rec)) rec.Changed = 1;
      }
    }
  }
  SetItemCells(rec);
  return result;
}

long ClR030Proc::CalcRecord(StR030SHAINREC& rec, long request) {
  if (request == 1 && rec.Lock == 0) rec.Changed = 1;
  if (!rec.Stored && request != 1) return ClearItemCells(rec);
  return CalcShainData(rec);
}
