// The business manager's family reads and writes: an employee's family
// members read back from history section 1030, the newest year-end
// adjustment year, the year-end dependant rows (NHUYT) brought in line
// with the stored family, and the recounted dependants put into the
// employee's year-end row (NDATT).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "StSHUYINFOEX.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

constexpr long kFamily = 1030;
long g_failAfter = -1;

void CopyText(char* dst, size_t size, const char* src, size_t srcSize) {
  size_t n = strnlen(src, srcSize);
  if (n >= size) n = size - 1;
  std::memcpy(dst, src, n);
  std::memset(dst + n, 0, size - n);
}

// The position whose code is `code` in a position table; 0 when none.
template <size_t N>
int32_t PosOf(const long (&tab)[N], long code) {
  for (size_t p = 0; p < N; ++p)
    if (tab[p] >= 0 && tab[p] == code) return static_cast<int32_t>(p);
  return 0;
}

const long kSex[] = WM_FAMTAB_SEX;
const long kHaiguusha[] = WM_FAMTAB_HAIGUUSHA;
const long kDokyo[] = WM_FAMTAB_DOKYO;
const long kHaiguushaType[] = WM_FAMTAB_HAIGUUSHATYPE;
const long kKind[] = WM_FAMTAB_KIND;
const long kShogaisha[] = WM_FAMTAB_SHOGAISHATYPE;
const long kHikyoju[] = WM_FAMTAB_HIKYOJU;
const long kKojo[] = WM_FAMTAB_KOJOTYPE;
const long kSentaku[] = WM_FAMTAB_HIKYOJUSENTAKU;

void Apply(StSHUYINFOEX& m, const StSSIMINFO& s) {
  const long code = s.CodeValue1;
  switch (s.DiscreteNo) {
    case 1030005: m.RegistYMD = s.DateValue1; break;
    case 1030010: m.HaiguushaYN = PosOf(kHaiguusha, code); break;
    case 1030015: CopyText(m.Name, sizeof m.Name, s.TextValue1, sizeof s.TextValue1); break;
    case 1030020: CopyText(m.NameKana, sizeof m.NameKana, s.TextValue1, sizeof s.TextValue1); break;
    case 1030025: m.Sex = PosOf(kSex, code); break;
    case 1030030: m.BirthYMD = s.DateValue1; break;
    case 1030035: m.Age = s.CodeValue1; break;
    case 1030040:
      m.ZokugaraCode = s.CodeValue1;
      CopyText(m.Zokugara, sizeof m.Zokugara, s.TextValue1, sizeof s.TextValue1);
      break;
    case 1030045:
      m.ShokugyoCode = s.CodeValue1;
      CopyText(m.Shokugyo, sizeof m.Shokugyo, s.TextValue1, sizeof s.TextValue1);
      break;
    case 1030050: m.Dokyo = PosOf(kDokyo, code); break;
    case 1030052: m.HikyojuYN = PosOf(kHikyoju, code); break;
    case 1030053: m.HikyojuSentaku = PosOf(kSentaku, code); break;
    case 1030055: m.HaiguushaType = PosOf(kHaiguushaType, code); break;
    case 1030058: m.HaiguushaKojoType = PosOf(kKojo, code); break;
    case 1030060: m.FuyoType = PosOf(kKind, code); break;
    case 1030065: m.ShogaishaType = PosOf(kShogaisha, code); break;
    case 1030070: m.DeathYMD = s.DateValue1; break;
    case 1030075: CopyText(m.Biko, sizeof m.Biko, s.TextValue1, sizeof s.TextValue1); break;
    default: break;
  }
}

// The members of the history rows, ordered by employee and family number.
void GroupMembers(std::vector<StSSIMINFO>& all, std::vector<StSHUYINFOEX>* out) {
  std::sort(all.begin(), all.end(), [](const StSSIMINFO& a, const StSSIMINFO& b) {
    if (a.ShainID != b.ShainID) return a.ShainID < b.ShainID;
    return a.DispOrder != b.DispOrder ? a.DispOrder < b.DispOrder : a.DiscreteNo < b.DiscreteNo;
  });
  for (const StSSIMINFO& s : all) {
    if (out->empty() || out->back().ShainID != s.ShainID || out->back().FamilyNo != s.DispOrder) {
      StSHUYINFOEX m{};
      m.ShainID = s.ShainID;
      m.FamilyNo = s.DispOrder;
      m.Age = -1;
      out->push_back(m);
    }
    Apply(out->back(), s);
  }
}

long ReadMembers(long shain, std::vector<StSSIMINFO>* all) {
  HGLOBAL h = nullptr;
  long n = 0;
  if (long r = ClTblAcr::Instance()->GetAllSsimInfo(&h, &n, shain, kFamily); r < 0) return r;
  if (!h) return 0;
  const auto* rows = static_cast<const StSSIMINFO*>(GlobalLock(h));
  all->assign(rows, rows + n);
  GlobalUnlock(h);
  GlobalFree(h);
  // Every member carries the id asked for.
  for (StSSIMINFO& s : *all) s.ShainID = static_cast<int32_t>(shain);
  return 0;
}

// Every employee's family rows in one read, for a pass over the company:
// by the employees of the master, so that each one's rows are found by the
// key as his own read finds them, not by reading every history row.
long ReadAllMembers(std::vector<StSSIMINFO>* all) {
  const dacr::TableDef& t = dacr::TableOf<StSSIMINFO>();
  const std::string sql = "select " + dacr::ColumnList(t.table) +
                          " from SSIMT where SSIMT_ShainID in (select SHEDT_ShainID from SHEDT) and "
                          "SSIMT_HistoryID = " +
                          std::to_string(kFamily) + " order by SSIMT_ShainID, SSIMT_DispOrder, SSIMT_SubID";
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, sql.c_str(), const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &n);
      r < 0)
    return r;
  all->resize(static_cast<size_t>(n > 0 ? n : 0));
  if (n > 0)
    if (long r = acr.GetRecordData(static_cast<long>(t.recordSize), reinterpret_cast<char*>(all->data()), n); r < 0)
      return r;
  return 0;
}

// One employee's members, or every employee's.
long ReadMembers(long shain, std::vector<StSHUYINFOEX>* out, bool everyone = false) {
  out->clear();
  std::vector<StSSIMINFO> all;
  if (long r = everyone ? ReadAllMembers(&all) : ReadMembers(shain, &all); r < 0) return r;
  GroupMembers(all, out);
  return 0;
}

// The dependant numbers (NHUYT_No) stored for the year and employee.
long StoredNumbers(long year, long shain, std::vector<int32_t>* out) {
  char sql[160];
  std::snprintf(sql, sizeof sql, "select NHUYT_No from NHUYT where NHUYT_NenchoYY = %ld and NHUYT_ShainID = %ld",
                year, shain);
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, sql, bind, 1, sizeof bind, &n); r < 0) return r;
  out->resize(n);
  for (long i = 0; i < n; ++i)
    if (long r = acr.GetCacheData(4, reinterpret_cast<char*>(&(*out)[i]), i); r < 0) return r;
  return 0;
}

// The family's values in a year-end dependant row; the year-end screens'
// own columns (addresses, estimated income, ...) stay as they were.
void Fill(StNHUYINFO& y, const StSHUYINFOEX& m) {
  CopyText(y.Name, sizeof y.Name, m.Name, sizeof m.Name);
  CopyText(y.NameKana, sizeof y.NameKana, m.NameKana, sizeof m.NameKana);
  CopyText(y.RelationName, sizeof y.RelationName, m.Zokugara, sizeof m.Zokugara);
  CopyText(y.Syokugyo, sizeof y.Syokugyo, m.Shokugyo, sizeof m.Shokugyo);
  y.RelationCode = m.ZokugaraCode;
  y.BirthDay = m.BirthYMD;
  y.KojoType = m.HaiguushaYN ? 1 : 0;
  y.HaigusyaType = m.HaiguushaYN ? m.HaiguushaType : 0;
  y.FuyoType = m.HaiguushaYN ? 0 : m.FuyoType;
  y.FuyoKindType = y.FuyoType;
  y.SyogaiType = m.ShogaishaType;
  y.DokyoType = m.Dokyo;
  y.HikyojusyaType = m.HikyojuYN;
  y.HaiguushaKojoType = m.HaiguushaYN ? m.HaiguushaKojoType : 0;
  y.HikyojusyaTypeSentaku = m.HikyojuSentaku;
}

}  // namespace

long ClGyomuMgr::GetFamilyInfo(void*& block, long& rows, long shainId) const {
  block = nullptr;
  rows = 0;
  if (long r = Open()) return r;
  std::vector<StSHUYINFOEX> members;
  if (long r = ReadMembers(shainId, &members, shainId < 0); r < 0) return r;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<size_t>(members.size(), 1) * sizeof(StSHUYINFOEX));
  if (!h) return -10000;
  if (!members.empty()) {
    void* p = GlobalLock(h);
    if (!p) {
      GlobalFree(h);
      return -10000;
    }
    std::memcpy(p, members.data(), members.size() * sizeof(StSHUYINFOEX));
    GlobalUnlock(h);
  }
  block = h;
  rows = static_cast<long>(members.size());
  return 0;
}

long ClGyomuMgr::GetNewNenchoYear(long* year) const {
  if (!year) return -10007;
  *year = 0;
  if (long r = Open()) return r;
  // The newest year with year-end data; without any, the counter's year.
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, "select max(NDATT_NenchoYY) from NDATT", bind, 1, sizeof bind, &n); r < 0)
    return r;
  int32_t newest = 0;
  if (n > 0) acr.GetCacheData(4, reinterpret_cast<char*>(&newest), 0);
  StNCNTINFO cnt{};
  if (ClTblAcr::Instance()->SearchNcntInfo(&cnt) > 0) newest = std::max(newest, cnt.CurrentAdjustYear);
  *year = newest;
  return 0;
}

void ClGyomuMgr::FailSyncAfter(long writes) { g_failAfter = writes; }

long ClGyomuMgr::SyncNhuyInfo(long shainId, int) {
  const long failAfter = g_failAfter;
  g_failAfter = -1;
  long writes = 0;
  auto wrote = [&](long r) {
    if (r >= 0 && failAfter >= 0 && ++writes > failAfter) {
      ClMsgMgr::Instance()->SetDtlMsg("injected failure");
      return -10100L;
    }
    return r;
  };
  if (long r = Open()) return r;
  StNCNTINFO cnt{};
  const long found = ClTblAcr::Instance()->SearchNcntInfo(&cnt);
  if (found < 0) return found;
  // No year-end adjustment year yet: nothing to follow.
  if (found == 0 || cnt.CurrentAdjustYear <= 0) return 0;
  const long year = cnt.CurrentAdjustYear;
  std::vector<StSHUYINFOEX> members;
  if (long r = ReadMembers(shainId, &members); r < 0) return r;
  members.erase(std::remove_if(members.begin(), members.end(), [](const StSHUYINFOEX& m) { return !m.Name[0]; }),
                members.end());
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  ClTblAcr* acr = ClTblAcr::Instance();
  std::vector<int32_t> stored;
  long r = StoredNumbers(year, shainId, &stored);
  // Rows of members no longer in the family go; the others follow it.
  for (size_t i = 0; i < stored.size() && r >= 0; ++i) {
    if (std::any_of(members.begin(), members.end(), [&](const StSHUYINFOEX& m) { return m.FamilyNo == stored[i]; }))
      continue;
    StNHUYINFO y{};
    y.NenchoYY = static_cast<int32_t>(year), y.ShainID = static_cast<int32_t>(shainId), y.No = stored[i];
    r = wrote(acr->DeleteNhuyInfo(&y, 0));
  }
  for (size_t i = 0; i < members.size() && r >= 0; ++i) {
    StNHUYINFO y{};
    y.NenchoYY = static_cast<int32_t>(year), y.ShainID = static_cast<int32_t>(shainId), y.No = members[i].FamilyNo;
    const bool exists = std::find(stored.begin(), stored.end(), y.No) != stored.end();
    if (exists && (r = acr->SearchNhuyInfo(&y)) < 0) break;
    Fill(y, members[i]);
    r = wrote(exists ? acr->UpdateNhuyInfo(&y, 0) : acr->InsertNhuyInfo(&y, 0));
  }
  if (r < 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  if (long c = ClDataAcr::CommitTrans(16); c < 0) {
    ClDataAcr::RollbackTrans(16);
    return c;
  }
  return 0;
}

long ClGyomuMgr::UpdateNdatFuyoInfo(const StSHEDINFO& shed, StNDATINFO& ndat, int) {
  std::memset(&ndat, 0, sizeof ndat);
  if (long r = Instance()->Open()) return r;
  StNCNTINFO cnt{};
  const long found = ClTblAcr::Instance()->SearchNcntInfo(&cnt);
  if (found < 0) return found;
  if (found == 0 || cnt.CurrentAdjustYear <= 0) return 0;
  StNDATINFO y{};
  y.NenchoYY = cnt.CurrentAdjustYear;
  y.ShainID = shed.ShainID;
  const long rows = ClTblAcr::Instance()->SearchNdatInfo(&y);
  if (rows < 0) return rows;
  // A settled adjustment keeps the counts it was settled with; the clerk
  // reopens it on the year-end screens.
  if (rows == 0 || y.KakuteizumiFlag != 0) return 0;
  // The fields the family recount sets, by their year-end names.
  y.HaiguushaYN = shed.HaiguushaYN;
  y.HaiguushaType = shed.HaiguushaType;
  y.HaiguushaKojoType = shed.HaiguushaKojoType;
  y.HaiguushaShogaisha = shed.HaiguushaShogaisha;
  y.FuyoIppanCount = shed.FuyoIppanCount;
  y.FuyoTokuteiCount = shed.FuyoTokuteiCount;
  y.FuyoDokyoRoshinCount = shed.FuyoDokyoRoshinCount;
  y.FuyoNotDokyoRosinCount = shed.FuyoNotDokyoRosinCount;
  y.DokyoTokushoIppanCount = shed.DokyoTokushoIppanCount;
  y.DokyoTokushoTokuteiCount = shed.DokyoTokushoTokuteiCount;
  y.DokyoTokushoDokyoRosinCount = shed.DokyoTokushoDokyoRosinCount;
  y.DokyoTokushoNotDokyoRosinCount = shed.DokyoTokushoNotDokyoRosinCount;
  y.NenshoCount = shed.NenshoCount;
  y.DokyoTokushoNenshoCount = shed.DokyoTokushoNenshoCount;
  y.ShogaiIppanCount = shed.ShogaiIppanCount;
  y.ShogaiTokubetsuCount = shed.ShogaiTokubetsuCount;
  y.FuyoTokuteiShinzokuCount1 = shed.FuyoTokuteiShinzokuCount1;
  y.FuyoTokuteiShinzokuCount2 = shed.FuyoTokuteiShinzokuCount2;
  ndat = y;
  return 0;
}
