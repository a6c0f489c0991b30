// The list-form bonus entry's stored-procedure calls (see ClR030Access.h).
// Text arguments go out with their quotes doubled, amounts as whole yen,
// date-times as "%Y-%m-%d %H:%M:%S" (the zero date as 1899-12-30 00:00:00)
// and the dates that select employees as "%Y/%m/%d".
#include "ClR030Access.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "LedgerDb.h"
#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "StITEMJOININFO.h"
#include "StR030SHAINREC.h"
#include "TblDef.h"
#include "db/zamdb.h"
#include "procs/R030Procs.h"
#include "win/globalmem.h"

namespace {

const ZAMBINDINFO kR030Int[] = {{0, DBTYPE_I4, 4}};
const ZAMBINDINFO kR030Cy[] = {{0, DBTYPE_CY, 8}};
const ZAMBINDINFO kR030Pair[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
const ZAMBINDINFO kR030Staff[] = {{0, DBTYPE_I4, 4},  {4, DBTYPE_I4, 4},  {8, DBTYPE_STR, 31}, {39, DBTYPE_I4, 4},
                                  {43, DBTYPE_I4, 4}, {47, DBTYPE_I4, 4}, {51, DBTYPE_I4, 4}};
const ZAMBINDINFO kR030DelStaff[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 31}, {35, DBTYPE_DATE, 8}, {43, DBTYPE_I4, 4}};
const ZAMBINDINFO kR030LockFree[] = {
    {0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 9}, {13, DBTYPE_STR, 13}, {26, DBTYPE_I4, 4}, {30, DBTYPE_I4, 4}};
const ZAMBINDINFO kR030Bcld[] = {{0, DBTYPE_I4, 4},   {4, DBTYPE_DATE, 8},  {12, DBTYPE_DATE, 8},
                                 {20, DBTYPE_DATE, 8}, {28, DBTYPE_DATE, 8}, {36, DBTYPE_DATE, 8}};
#pragma pack(push, 1)
struct __attribute__((packed)) R030HasuuRow {
  int32_t key;
  int64_t a, b;
};
#pragma pack(pop)
const ZAMBINDINFO kR030Hasuu[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_CY, 8}, {12, DBTYPE_CY, 8}};

template <class R>
long R030Block(const char* text, HGLOBAL* out, long* count) {
  const dacr::TableDef& t = dacr::TableOf<R>();
  return ledgerdb::ReadBlock(text, t.bind, t.columnCount, sizeof(R), out, count, false);
}

template <class R>
long R030Record(const char* text, R* rec, long* count) {
  const dacr::TableDef& t = dacr::TableOf<R>();
  return ledgerdb::ReadRecord(text, t.bind, t.columnCount, sizeof(R), rec, count);
}

int R030I(long v) { return static_cast<int>(v); }

const char* Q(const CString& s) { return static_cast<const char*>(s); }

// The employee id of a row of one of the attached tables (all begin with
// the year-count or the employee id).
int32_t RowShain(const char* row, long offset) {
  int32_t id;
  std::memcpy(&id, row + offset, 4);
  return id;
}

}  // namespace

ClR030Access::ClR030Access() : m_szSQL{}, m_pBcld(nullptr) { R030RegisterProcedures(); }

ClR030Access::~ClR030Access() { delete m_pBcld; }

long ClR030Access::Write() { return ledgerdb::Write(m_szSQL); }

long ClR030Access::WriteKey(const char* proc, long yearCount, long shainID) {
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_%s(%d, %d)}", proc, R030I(yearCount), R030I(shainID));
  return Write();
}

// ---- staff index and counts

long ClR030Access::FindStaffIdxByDate(HGLOBAL* out, long yearCount, DATE payDate, long state, long byBumon,
                                      long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_FindStaffIdx%s%s(%d, '%s')}", state == 0 ? "3" : "4",
                byBumon ? "ByBumonID" : "", R030I(yearCount), Q(ledgerdb::SelectDateText(payDate)));
  return ledgerdb::ReadBlock(m_szSQL, kR030Staff, 7, sizeof(StR030STAFFIDX), out, count, true);
}

long ClR030Access::FindPrintStaffIdxByDate(HGLOBAL* out, long yearCount, DATE payDate, long list, long byBumon,
                                           long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_FindPrintStaffIdx%s%s(%d, '%s')}", list == 0 ? "3" : "4",
                byBumon ? "ByBumonID" : "", R030I(yearCount), Q(ledgerdb::SelectDateText(payDate)));
  return ledgerdb::ReadBlock(m_szSQL, kR030Staff, 7, sizeof(StR030STAFFIDX), out, count, true);
}

long ClR030Access::FindDeleteStaffIdx(HGLOBAL* out, long yearCount, DATE payDate, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_FindDeleteStaffIdx(%d, '%s')}", R030I(yearCount),
                Q(ledgerdb::SelectDateText(payDate)));
  return ledgerdb::ReadBlock(m_szSQL, kR030DelStaff, 4, sizeof(StR030DELSTAFFIDX), out, count, true);
}

long ClR030Access::ReadNenchoStaffIdx(HGLOBAL* out, long year, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_ReadNenchoStaffIdx(%d)}", R030I(year));
  return ledgerdb::ReadBlock(m_szSQL, kR030Int, 1, 4, out, count, true);
}

long ClR030Access::Pairs(StR030KENPOPAIR** out, long* count) {
  *out = nullptr;
  *count = 0;
  ClDataAcr acr(1, 10);
  long rows = 0;
  if (long r = acr.CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(kR030Pair), 2, 16, &rows); r < 0) return r;
  if (rows <= 0) return 0;
  auto* pairs = new (std::nothrow) StR030KENPOPAIR[static_cast<size_t>(rows)];
  if (!pairs) return -10000;
  if (long r = acr.GetRecordData(sizeof(StR030KENPOPAIR), reinterpret_cast<char*>(pairs), rows); r < 0) {
    delete[] pairs;
    return r;
  }
  *out = pairs;
  *count = rows;
  return 0;
}

long ClR030Access::ReadKenpoTypes(StR030KENPOPAIR** out, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "exec kwen_sp_S030_GetKenpoType");
  return Pairs(out, count);
}

long ClR030Access::ReadBhedKenpoTypes(StR030KENPOPAIR** out, long yearCount, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "exec kwen_sp_R030_GetBhedKenpoType %d", R030I(yearCount));
  return Pairs(out, count);
}

long ClR030Access::CheckShainInfo(long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_CheckShainInfo}");
  const dacr::TableDef& t = dacr::TableOf<StSHEDINFO>();
  return ledgerdb::RowCount(m_szSQL, t.bind, t.columnCount, count);
}

long ClR030Access::CheckOldShoyoData(long yearCount, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_CheckOldShoyoData(%d)}", R030I(yearCount));
  const dacr::TableDef& t = dacr::TableOf<StBHEDINFO>();
  return ledgerdb::RowCount(m_szSQL, t.bind, t.columnCount, count);
}

long ClR030Access::SearchBhedData(long yearCount, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R010_SearchBhedData(%d)}", R030I(yearCount));
  return ledgerdb::RowCount(m_szSQL, kR030Int, 1, count);
}

long ClR030Access::CheckFutureBhedInfo(long yearCount, long shainID, long* value) {
  if (!value) return -10007;
  *value = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_CheckFutureBhedInfo(%d, %d)}", R030I(yearCount),
                R030I(shainID));
  int32_t v = 0;
  long n = 0;
  long r = ledgerdb::ReadRecord(m_szSQL, kR030Int, 1, 4, &v, &n);
  if (r == 0 && n > 0) *value = v;
  return r;
}

long ClR030Access::GetBonusFutureCount(long yearCount, long* value) {
  if (!value) return -10007;
  *value = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_GetBonusFutureCount(%d)}", R030I(yearCount));
  int32_t v = 0;
  long n = 0;
  if (long r = ledgerdb::ReadRecord(m_szSQL, kR030Int, 1, 4, &v, &n); r < 0) return r;
  if (n <= 0) return -10100;
  *value = v;
  return 0;
}

// ---- item definitions, settings and calendars

long ClR030Access::ReadItems(HGLOBAL* out, const char* proc, long group, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_%s(%d)}", proc, R030I(group));
  HGLOBAL h = nullptr;
  long n = 0;
  long r = ledgerdb::ReadBlock(m_szSQL, dacr::ItemJoinBind(), dacr::kItemJoinColumns, sizeof(StITEMJOININFO), &h, &n,
                              false);
  if (r == -10355) return *count = 0, 0;  // a group without items is no error
  if (r != 0) return r;
  // Without rows the caller's block stays as it was.
  if (n > 0) *out = h;
  *count = n;
  return 0;
}

long ClR030Access::GetLockFreeItem(HGLOBAL* out, long yearCount, long itemType, long* count) {
  if (!out || !count) return -10007;
  if (itemType == 1)
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_GetLockFreeItem1(%d)}", R030I(yearCount));
  else
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_GetLockFreeItem2(%d, %d)}", R030I(yearCount),
                  R030I(itemType));
  return ledgerdb::ReadBlock(m_szSQL, kR030LockFree, 5, sizeof(StR030LOCKFREE), out, count, true);
}

long ClR030Access::GetItemShokibo(long* value, const char* itemID) {
  if (!value || !itemID) return -10007;
  *value = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R020_GetItemShokibo('%s')}", Q(ledgerdb::Quoted(itemID)));
  int32_t v = 0;
  long n = 0;
  // The one row's value is row 0.
  long r = ledgerdb::ReadRecord(m_szSQL, kR030Int, 1, 4, &v, &n);
  if (r == 0 && n > 0) *value = v;
  return r;
}

long ClR030Access::ReadMeisaiLayout(StMLAYINFO* rec, const char* name, long* count) {
  if (!rec || !name || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_ReadMeisaiLayout('%s')}", Q(ledgerdb::Quoted(name)));
  return R030Record(m_szSQL, rec, count);
}

long ClR030Access::ReadBcntInfo(StBCNTINFO* rec, long* count) {
  if (!rec || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_ReadBcntInfo}");
  if (long r = R030Record(m_szSQL, rec, count); r != 0) return r;
  return *count > 0 ? 0 : -10339;
}

long ClR030Access::ReadBonusCalendar(StBCLDINFO* rec, long year, long* count) {
  if (!rec || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_ReadBonusCalendar(%d)}", R030I(year));
  if (long r = R030Record(m_szSQL, rec, count); r != 0) return r;
  return *count > 0 ? 0 : -17201;
}

long ClR030Access::ReadPayCalendar(HGLOBAL* out, const char* dateText, long groupID, long* count) {
  if (!out || !dateText || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_ReadPayCalendar('%s', %d)}", Q(ledgerdb::Quoted(dateText)),
                R030I(groupID));
  *out = nullptr;
  return R030Block<StPCLDINFO>(m_szSQL, out, count);
}

long ClR030Access::OpenBcldData(long* count) {
  if (!count) return -10007;
  *count = 0;
  delete m_pBcld;
  m_pBcld = new (std::nothrow) ClDataAcr(1, 1);
  if (!m_pBcld) return -10000;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_GetBcldData}");
  long rows = 0;
  if (long r = m_pBcld->CreateRecordset(1, m_szSQL, const_cast<ZAMBINDINFO*>(kR030Bcld), 6, 48, &rows); r < 0)
    return r;
  *count = rows;
  return 0;
}

long ClR030Access::GetBcldRow(long row, StR030BCLDDATA* rec) {
  if (!rec || !m_pBcld) return -10007;
  long r = m_pBcld->GetCacheData(sizeof *rec, reinterpret_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

// ---- batch readers

void ClR030Access::BatchText(const char* proc, const long* yearCount, const StR030SHAINREC* recs, long n,
                             long byBumon) {
  // The smallest and largest keys of the run: a run taken from a search
  // list need not be in key order, and every employee of it must be in the
  // result; nothing beyond the largest is read.
  long first = 0, last = 0, firstID = 0, lastID = 0;
  for (long i = 0; i < n; ++i) {
    const long k = byBumon ? recs[i].BumonID : recs[i].ShainID, id = recs[i].ShainID;
    if (i == 0 || k < first) first = k;
    if (i == 0 || k > last) last = k;
    if (i == 0 || id < firstID) firstID = id;
    if (i == 0 || id > lastID) lastID = id;
  }
  char keys[64];
  if (byBumon)
    std::snprintf(keys, sizeof keys, "%d, %d, %d, %d", R030I(first), R030I(last), R030I(firstID), R030I(lastID));
  else
    std::snprintf(keys, sizeof keys, "%d, %d", R030I(first), R030I(last));
  const char* form = byBumon ? "ByBumonID" : "";
  if (yearCount)
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_%s%s(%d, %s)}", proc, form, R030I(*yearCount), keys);
  else
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_%s%s(%s)}", proc, form, keys);
}

long ClR030Access::GetShedInfo(StR030SHAINREC* recs, long n) {
  if (!recs && n > 0) return -10007;
  if (n <= 0) return 0;
  long firstID = recs[0].ShainID, lastID = recs[0].ShainID;
  for (long i = 1; i < n; ++i) firstID = std::min<long>(firstID, recs[i].ShainID), lastID = std::max<long>(lastID, recs[i].ShainID);
  // The run's masters in one read; an employee without one gets a zeroed row.
  HGLOBAL all = nullptr;
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedInfoRange(&all, firstID, lastID, &rows)) return r;
  std::vector<StSHEDINFO> shed(static_cast<size_t>(rows));
  if (rows > 0) std::memcpy(shed.data(), GlobalLock(all), shed.size() * sizeof(StSHEDINFO)), GlobalUnlock(all);
  if (all) GlobalFree(all);
  std::unordered_map<long, const StSHEDINFO*> byId;
  for (const StSHEDINFO& s : shed) byId.emplace(+s.ShainID, &s);  // a copy: the packed field is not aligned
  for (long i = 0; i < n; ++i) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StSHEDINFO));
    if (!h) return -10000;
    if (auto it = byId.find(recs[i].ShainID); it != byId.end())
      std::memcpy(GlobalLock(h), it->second, sizeof(StSHEDINFO)), GlobalUnlock(h);
    if (recs[i].Shed) GlobalFree(recs[i].Shed);
    recs[i].Shed = h;
  }
  return 0;
}

long ClR030Access::AttachRows(Slot slot, StR030SHAINREC* recs, long n) {
  struct Way {
    long size, idOffset;
    bool lockedOnly;
  };
  const Way ways[] = {{sizeof(StSSKJINFO), 0, false}, {sizeof(StSSKJINFO), 0, false}, {sizeof(StSSKJINFO), 0, false},
                      {sizeof(StBSKJINFO), 4, true},  {sizeof(StBSKJINFO), 4, true},  {sizeof(StBKININFO), 4, true}};
  const Way& w = ways[static_cast<int>(slot)];
  HGLOBAL all = nullptr;
  long rows = 0;
  long r;
  switch (slot) {
    case Slot::Ssku:
    case Slot::Skoj:
    case Slot::Stan: r = R030Block<StSSKJINFO>(m_szSQL, &all, &rows); break;
    case Slot::BShikyu:
    case Slot::BKoujyo: r = R030Block<StBSKJINFO>(m_szSQL, &all, &rows); break;
    default: r = R030Block<StBKININFO>(m_szSQL, &all, &rows); break;
  }
  if (r != 0 || rows == 0) return r;
  const char* base = static_cast<const char*>(GlobalLock(all));
  // Each employee's rows wherever the result puts them, in result order.
  std::unordered_map<long, std::vector<long>> byId;
  for (long k = 0; k < rows; ++k) byId[RowShain(base + k * w.size, w.idOffset)].push_back(k);
  long result = 0;
  for (long i = 0; i < n && result == 0; ++i) {
    StR030SHAINREC& rec = recs[i];
    if (w.lockedOnly && rec.Lock != 1) continue;
    auto it = byId.find(rec.ShainID);
    if (it == byId.end()) continue;
    const std::vector<long>& mine = it->second;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, mine.size() * static_cast<size_t>(w.size));
    if (!h) {
      result = -10000;
      break;
    }
    char* p = static_cast<char*>(GlobalLock(h));
    for (size_t k = 0; k < mine.size(); ++k) std::memcpy(p + k * w.size, base + mine[k] * w.size, w.size);
    GlobalUnlock(h);
    HGLOBAL* dst[] = {&rec.Ssku, &rec.Skoj, &rec.Stan, &rec.BShikyu, &rec.BKoujyo, &rec.Bkin};
    long* cnt[] = {&rec.SskuCount, &rec.SkojCount, &rec.StanCount, &rec.BShikyuCount, &rec.BKoujyoCount, &rec.BkinCount};
    HGLOBAL& slotH = *dst[static_cast<int>(slot)];
    if (slotH) GlobalFree(slotH);
    slotH = h;
    *cnt[static_cast<int>(slot)] = static_cast<long>(mine.size());
  }
  GlobalUnlock(all);
  GlobalFree(all);
  return result;
}

long ClR030Access::Batch(const char* proc, const long* yearCount, Slot slot, StR030SHAINREC* recs, long n,
                         long byBumon) {
  if (n <= 0) return 0;
  if (!recs) return -10007;
  BatchText(proc, yearCount, recs, n, byBumon);
  return AttachRows(slot, recs, n);
}

long ClR030Access::ReadSskuInfo(StR030SHAINREC* recs, long n, long byBumon) {
  return Batch("ReadSskuInfo", nullptr, Slot::Ssku, recs, n, byBumon);
}

long ClR030Access::ReadSkojInfo(StR030SHAINREC* recs, long n, long byBumon) {
  return Batch("ReadSkojInfo", nullptr, Slot::Skoj, recs, n, byBumon);
}

long ClR030Access::ReadStanInfo(StR030SHAINREC* recs, long n, long byBumon) {
  return Batch("ReadStanInfo", nullptr, Slot::Stan, recs, n, byBumon);
}

long ClR030Access::ReadBShikyuInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon) {
  return Batch("ReadBShikyuInfo", &yearCount, Slot::BShikyu, recs, n, byBumon);
}

long ClR030Access::ReadBKoujyoInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon) {
  return Batch("ReadBKoujyoInfo", &yearCount, Slot::BKoujyo, recs, n, byBumon);
}

long ClR030Access::ReadBkinInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon) {
  return Batch("ReadBkinInfo", &yearCount, Slot::Bkin, recs, n, byBumon);
}

long ClR030Access::ReadBhedInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon) {
  if (n <= 0) return 0;
  if (!recs) return -10007;
  BatchText("ReadBhedInfo", &yearCount, recs, n, byBumon);
  HGLOBAL all = nullptr;
  long rows = 0;
  if (long r = R030Block<StBHEDINFO>(m_szSQL, &all, &rows); r != 0) return r;
  std::vector<StBHEDINFO> heads(static_cast<size_t>(rows));
  if (rows > 0) {
    std::memcpy(heads.data(), GlobalLock(all), heads.size() * sizeof(StBHEDINFO));
    GlobalUnlock(all);
    GlobalFree(all);
  }
  // The first header of each employee, as the result has them.
  std::unordered_map<long, const StBHEDINFO*> headOf;
  for (const StBHEDINFO& h : heads) headOf.emplace(+h.ShainID, &h);  // a copy: the packed field is not aligned
  for (long i = 0; i < n; ++i) {
    StR030SHAINREC& rec = recs[i];
    auto it = headOf.find(rec.ShainID);
    const StBHEDINFO* found = it == headOf.end() ? nullptr : it->second;
    StBHEDINFO own{};
    if (!found) {
      // Not in the batch is not yet "not stored": a new header for an
      // employee that has one would collide on its save.
      HGLOBAL one = nullptr;
      long c = 0;
      if (long r = ReadBhedPrint(&one, yearCount, rec.ShainID, &c); r != 0) return r;
      if (one && c > 0) {
        std::memcpy(&own, GlobalLock(one), sizeof own);
        GlobalUnlock(one);
        found = &own;
      }
      if (one) GlobalFree(one);
      if (!found) continue;
    }
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StBHEDINFO));
    if (!h) return -10000;
    std::memcpy(GlobalLock(h), found, sizeof(StBHEDINFO));
    GlobalUnlock(h);
    if (rec.Bhed) GlobalFree(rec.Bhed);
    rec.Bhed = h;
    std::memcpy(&rec.ReadBhed, found, sizeof rec.ReadBhed);
    rec.Stored = 1;
    rec.Lock = found->Lock;
    rec.Mode = found->TenyuryokuMode;
    rec.HasuEntered = found->PrevHasuType;
    if (rec.Nencho == 1) rec.Lock = 1;
  }
  return 0;
}

long ClR030Access::ReadBbnkInfo(long yearCount, StR030SHAINREC* recs, long n, long byBumon) {
  if (n <= 0) return 0;
  if (!recs) return -10007;
  BatchText("ReadBbnkInfo", &yearCount, recs, n, byBumon);
  HGLOBAL all = nullptr;
  long rows = 0;
  if (long r = R030Block<StBBNKINFO>(m_szSQL, &all, &rows); r != 0 || rows == 0) return r;
  std::vector<StBBNKINFO> bank(static_cast<size_t>(rows));
  std::memcpy(bank.data(), GlobalLock(all), bank.size() * sizeof(StBBNKINFO));
  GlobalUnlock(all);
  GlobalFree(all);
  std::unordered_map<long, std::vector<const StBBNKINFO*>> bankOf;
  for (const StBBNKINFO& b : bank) bankOf[b.ShainId].push_back(&b);
  for (long i = 0; i < n; ++i) {
    StR030SHAINREC& rec = recs[i];
    auto mine = bankOf.find(rec.ShainID);
    if (mine == bankOf.end()) continue;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 3 * sizeof(StBBNKINFO));
    if (!h) return -10000;
    auto* slots = static_cast<StBBNKINFO*>(GlobalLock(h));
    // Each transfer in the slot of its number; a number outside 1-3 has none.
    for (const StBBNKINFO* b : mine->second)
      if (b->FurikomiNo >= 1 && b->FurikomiNo <= 3) slots[b->FurikomiNo - 1] = *b;
    GlobalUnlock(h);
    if (rec.Bbnk) GlobalFree(rec.Bbnk);
    rec.Bbnk = h;
    rec.BbnkCount = 3;
  }
  return 0;
}

// ---- one employee

long ClR030Access::GetBskjItem(StBSKJINFO* rec, long yearCount, long shainID, const char* itemID, long* count) {
  if (!rec || !itemID || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_GetBskjItem(%d, %d, '%s')}", R030I(yearCount),
                R030I(shainID), Q(ledgerdb::Quoted(itemID)));
  return R030Record(m_szSQL, rec, count);
}

long ClR030Access::GetBkinItem(StBKININFO* rec, long yearCount, long shainID, const char* itemID, long* count) {
  if (!rec || !itemID || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_GetBkinItem(%d, %d, '%s')}", R030I(yearCount),
                R030I(shainID), Q(ledgerdb::Quoted(itemID)));
  return R030Record(m_szSQL, rec, count);
}

long ClR030Access::ReadPhedPrevKazei(CY* amount, long payYM, long shainID, long* count) {
  if (!amount) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_ReadPhedPrevKazei(%d, %d)}", R030I(payYM), R030I(shainID));
  int64_t v = 0;
  long n = 0;
  if (long r = ledgerdb::ReadRecord(m_szSQL, kR030Cy, 1, 8, &v, &n); r != 0) return r;
  if (n > 0) amount->int64 = v;
  if (count) *count = n;
  return 0;
}

long ClR030Access::ReadBhedKonkaiHasuu(long* key, CY* amount1, CY* amount2, long yearCount, long shainID,
                                       long* count) {
  return Hasuu("ReadBhedKonkaiHasuu", key, amount1, amount2, yearCount, shainID, count);
}

long ClR030Access::ReadPhedKonkaiHasuu(long* key, CY* amount1, CY* amount2, long payYM, long shainID, long* count) {
  return Hasuu("ReadPhedKonkaiHasuu", key, amount1, amount2, payYM, shainID, count);
}

long ClR030Access::Hasuu(const char* proc, long* key, CY* amount1, CY* amount2, long a, long b, long* count) {
  if (!key || !amount1 || !amount2 || !count) return -10007;
  *key = 0, amount1->int64 = 0, amount2->int64 = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_%s(%d, %d)}", proc, R030I(a), R030I(b));
  R030HasuuRow row{};
  if (long r = ledgerdb::ReadRecord(m_szSQL, kR030Hasuu, 3, sizeof row, &row, count); r != 0) return r;
  if (*count > 0) *key = row.key, amount1->int64 = row.a, amount2->int64 = row.b;
  return 0;
}

long ClR030Access::ReadShainBbnkInfo(HGLOBAL* out, long yearCount, long shainID, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_ReadBbnkInfo(%d, %d, %d)}", R030I(yearCount),
                R030I(shainID), R030I(shainID));
  HGLOBAL all = nullptr;
  long rows = 0;
  if (long r = R030Block<StBBNKINFO>(m_szSQL, &all, &rows); r != 0 || rows == 0) return r;
  // The batch procedure over a run of one: only this employee's rows.
  std::vector<StBBNKINFO> mine;
  {
    const auto* b = static_cast<const StBBNKINFO*>(GlobalLock(all));
    for (long i = 0; i < rows; ++i)
      if (b[i].ShainId == shainID) mine.push_back(b[i]);
    GlobalUnlock(all);
    GlobalFree(all);
  }
  if (mine.empty()) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, mine.size() * sizeof(StBBNKINFO));
  if (!h) return -10000;
  std::memcpy(GlobalLock(h), mine.data(), mine.size() * sizeof(StBBNKINFO));
  GlobalUnlock(h);
  *out = h;
  *count = static_cast<long>(mine.size());
  return 0;
}

long ClR030Access::ReadKeyBlock(const char* proc, long size, long yearCount, long shainID, HGLOBAL* out,
                                long* count) {
  if (!out || !count) return -10007;
  *out = nullptr;
  *count = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_%s(%d, %d)}", proc, R030I(yearCount), R030I(shainID));
  if (size == sizeof(StBHEDINFO)) return R030Block<StBHEDINFO>(m_szSQL, out, count);
  if (size == sizeof(StBSKJINFO)) return R030Block<StBSKJINFO>(m_szSQL, out, count);
  return R030Block<StBKININFO>(m_szSQL, out, count);
}

long ClR030Access::ReadBhedPrint(HGLOBAL* out, long yearCount, long shainID, long* count) {
  if (long r = ReadKeyBlock("ReadBhedPrint", sizeof(StBHEDINFO), yearCount, shainID, out, count); r != 0) return r;
  if (*count > 0) return 0;
  // No header: one zeroed record to print from.
  *out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StBHEDINFO));
  return *out ? 0 : -10000;
}

long ClR030Access::ReadBShikyuPrint(HGLOBAL* out, long yearCount, long shainID, long* count) {
  return ReadKeyBlock("ReadBShikyuPrint", sizeof(StBSKJINFO), yearCount, shainID, out, count);
}

long ClR030Access::ReadBKoujyoPrint(HGLOBAL* out, long yearCount, long shainID, long* count) {
  return ReadKeyBlock("ReadBKoujyoPrint", sizeof(StBSKJINFO), yearCount, shainID, out, count);
}

long ClR030Access::ReadBkinPrint(HGLOBAL* out, long yearCount, long shainID, long* count) {
  return ReadKeyBlock("ReadBkinPrint", sizeof(StBKININFO), yearCount, shainID, out, count);
}

// ---- writers

long ClR030Access::InsertBskjInfo(const StBSKJINFO* r) {
  if (!r) return -10007;
  ledgerdb::InsertBskjText(m_szSQL, sizeof m_szSQL, "R030", *r);
  return Write();
}

long ClR030Access::InsertBkinInfo(const StBKININFO* r) {
  if (!r) return -10007;
  ledgerdb::InsertBkinText(m_szSQL, sizeof m_szSQL, "R030", *r);
  return Write();
}

long ClR030Access::InsertBbnkInfo(const StBBNKINFO* r) {
  if (!r) return -10007;
  ledgerdb::InsertBbnkText(m_szSQL, sizeof m_szSQL, "R030", *r);
  return Write();
}

long ClR030Access::UpdateBcntSumi(const char* timeText, long yearCount) {
  if (!timeText) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_R030_UpdateBcntSumi('%s', %d)}", Q(ledgerdb::Quoted(timeText)),
                R030I(yearCount));
  return Write();
}

long ClR030Access::BeginTrans() { return ledgerdb::BeginTrans(); }
long ClR030Access::RollbackTrans() { return ledgerdb::RollbackTrans(); }
long ClR030Access::CommitTrans() { return ledgerdb::CommitOrRollbackTrans(); }
