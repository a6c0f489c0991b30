// The tallies' processing. The item lists are built from recipes whose
// entries also name the source of each value, so the list, the row slots
// and the total cells walk one table and cannot fall out of step. Blocks
// of one kind live in one vector each: a new tally frees a kind at once.
#include "ClSyukeiProc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClDeductionRecordBase.h"
#include "ClGyomuMgr.h"
#include "ClSyukeiTally.h"
#include "TblRecords.h"
#include "wlib/conv.h"
#include "wlib/converttime.h"
#include "win/unaligned.h"

namespace {

constexpr long kProcBadArg = -10007;
constexpr long kProcNoMemory = -10000;
constexpr long kProcOrder = -10008;

// Reads a field at a byte offset of a row whose layout is known only through the tally's tables.
// Copying the bytes keeps this valid when the offset is not aligned for T.
template <class T>
T SyukeiAt(const void* rec, long offset) {
  T v;
  std::memcpy(&v, static_cast<const char*>(rec) + offset, sizeof v);
  return v;
}

// Cuts the text to width - 1 bytes and always ends it with a zero; strncpy alone would leave a
// text of full width unterminated. The width must be at least 1.
void SyukeiCopy(char* dst, size_t width, const char* src) {
  std::strncpy(dst, src, width - 1);
  dst[width - 1] = '\0';
}

// Row widths and decimals of a cell kind in a total row: those of the grand
// total, so that a department of thousands over a year shows its whole
// figure (5,000 people x 12 months: 1,860,000.00 days, 15,000,000:00 hours).
void SyukeiDigits(uint8_t kind, uint8_t* width, uint8_t* decimals) {
  // Kinds outside this set, such as the 5 of a cell that received no value, get width 0 and no
  // decimals. Kind 1 gives 8 and 2, kind 4 gives 9 and 2, kind 0 gives 11 and 0.
  const bool shown = kind == 0 || kind == 1 || kind == 2 || kind == 4;
  *width = shown ? ClSyukeiProc::GetItemDigits(kind, 0) : 0;
  *decimals = shown ? ClSyukeiProc::GetItemDigits(kind, 1) : 0;
}

}  // namespace

// A tally with accessInInit gets its access object from Init instead. A failed allocation leaves
// the pointer null here, and the reading methods then return the out-of-memory code.
ClSyukeiProc::ClSyukeiProc(const StSyukeiTally& tally) : m_tally(tally) {
  if (!m_tally.accessInInit) m_pAccess = new (std::nothrow) ClSyukeiAccess(*m_tally.access);
}

ClSyukeiProc::~ClSyukeiProc() {
  delete m_pGenzei;
  delete m_pAccess;
  m_pAccess = nullptr;
  FreeBumonData();
}

// Creates the access object when the constructor did not or could not; an existing one is kept, so
// a repeated call does no harm.
long ClSyukeiProc::Init() {
  if (!m_pAccess) m_pAccess = new (std::nothrow) ClSyukeiAccess(*m_tally.access);
  return m_pAccess ? 0 : kProcNoMemory;
}

// Doubles as the range check for employee indexes: callers turn the null into a bad-argument
// result. The bound is m_nShainCnt and not the vector's size, because the vector can be longer
// than the number of employees kept.
const StSYUKEISHAIN* ClSyukeiProc::Shain(long i) const {
  return i >= 0 && i < m_nShainCnt ? &m_pShainData[static_cast<size_t>(i)] : nullptr;
}

// ---- the load ---------------------------------------------------------------

long ClSyukeiProc::ReadSyukeiData(long group, long bumon, long from, long to, long hyojiJun, long hyojiKbn,
                                  long shainKbn, long zeroShainFlag, long* rows) {
  if (!rows) return kProcBadArg;
  *rows = 0;
  if (!m_pAccess) return kProcNoMemory;
  // The order of the steps below matters. Departments come before employees, because each employee
  // is filed in one while being read, and header rows come before employees, because the zero
  // filter looks at them. The remaining reads attach their rows to the employees kept.
  if (long r = SetSelBumon(bumon)) return r;
  long n = 0, hed = 0;
  if (long r = ReadBumonInfo(bumon, m_nSelBumonDai, m_nSelBumonChu, m_nSelBumonSho, &n)) return r;
  if (long r = ReadHedInfo(from, to, shainKbn, &hed)) return r;
  if (long r = ReadShainInfo(group, bumon, from, to, hyojiJun, shainKbn, zeroShainFlag, hed, &n)) return r;
  // Must follow the employees, whose filing sets the Used marks. Only the pointer list shrinks:
  // m_nBumonCnt keeps the number of departments that were read.
  DeleteNoUseBumon();
  if (long r = SetHedIndex(hed)) return r;
  if (long r = ReadKinInfo(from, to, shainKbn, &n)) return r;
  if (long r = ReadSkuInfo(from, to, shainKbn, &n)) return r;
  if (long r = ReadKojInfo(from, to, shainKbn, &n)) return r;
  if (long r = ReadNdatInfo(hyojiKbn, from, to, &n)) return r;
  *rows = hyojiJun == 0 ? m_nShainCnt : m_nShainCnt == 0 ? 0 : m_nShainCnt + m_nBumonCnt;
  return 0;
}

// Loads the departments of the selection. For the whole company (bumon 0) one extra entry is put
// in front, which takes the employees without a listed department; SetShainBumon relies on it
// being first.
long ClSyukeiProc::ReadBumonInfo(long bumon, long dai, long chu, long sho, long* count) {
  if (!count) return kProcBadArg;
  *count = 0;
  FreeBumonData();
  long n = 0;
  if (long r = m_pAccess->ReadBumnInfo(dai, chu, sho, &n)) return r;
  const long extra = bumon == 0 ? 1 : 0;
  try {
    m_pBumonData.resize(static_cast<size_t>(n + extra));
    m_arBumon.reserve(m_pBumonData.size());
  } catch (const std::bad_alloc&) {
    FreeBumonData();
    return kProcNoMemory;
  }
  // m_arBumon points into m_pBumonData, so that vector must not be resized from here on until both
  // are cleared together.
  for (StSYUKEIBUMON& g : m_pBumonData) m_arBumon.push_back(&g);
  m_nBumonCnt = n + extra;
  if (extra) SyukeiCopy(m_pBumonData[0].Name, sizeof m_pBumonData[0].Name, "所属なし");
  for (long k = 0; k < n; ++k) {
    StK020BUMNINFO row{};
    if (long r = m_pAccess->GetCacheData(ClSyukeiAccess::kBumn, k, &row, sizeof row)) return r;
    StSYUKEIBUMON& g = m_pBumonData[static_cast<size_t>(k + extra)];
    g.DaiCode = row.DaiCode, g.ChuCode = row.ChuCode, g.ShoCode = row.ShoCode, g.BumonId = row.BumonId;
    SyukeiCopy(g.Name, sizeof g.Name, row.Name);
    // Packs the three codes into one number: large 2, middle 3, small 4 give 200030004. Cutting
    // off the last four digits gives the middle department's key 200030000, cutting off eight the
    // large one's 200000000. This needs middle and small codes below 10000.
    g.SortKey = int64_t{row.DaiCode} * 100000000 + int64_t{row.ChuCode} * 10000 + row.ShoCode;
  }
  *count = m_nBumonCnt;
  return 0;
}

// Keeps up to limit rows in memory; CacheRead fetches later ones through the access object. The
// count is set only after every kept row was read, so a failure half way leaves it 0 and no partly
// filled rows are served.
long ClSyukeiProc::KeepRows(Cache* c, int slot, long n, long size, long limit) {
  c->rows.clear();
  c->count = 0;
  const long keep = std::min(n, limit);
  try {
    c->rows.resize(static_cast<size_t>(keep * size));
  } catch (const std::bad_alloc&) {
    return 0;  // every row then comes through the access
  }
  for (long i = 0; i < keep; ++i)
    if (long r = m_pAccess->GetCacheData(static_cast<ClSyukeiAccess::Slot>(slot), i, &c->rows[size_t(i * size)], size))
      return r;
  c->count = keep;
  return 0;
}

// Serves a row from memory when it was kept, otherwise from the access object's result set. Rows
// are addressed as index * size, so size must be the one given to KeepRows for the same cache.
long ClSyukeiProc::CacheRead(const Cache& c, int slot, long index, void* out, long size) const {
  if (!out) return kProcBadArg;
  if (index >= 0 && index < c.count) {
    std::memcpy(out, &c.rows[size_t(index * size)], size_t(size));
    return 0;
  }
  if (index < 0 || !m_pAccess) return kProcBadArg;
  return m_pAccess->GetCacheData(static_cast<ClSyukeiAccess::Slot>(slot), index, out, size);
}

long ClSyukeiProc::GetHedData(long index, void* out) const {
  return CacheRead(m_hed, ClSyukeiAccess::kHed, index, out, m_tally.access->hedSize);
}
long ClSyukeiProc::GetKinData(long index, StK020PKININFO* out) const {
  return CacheRead(m_kin, ClSyukeiAccess::kKin, index, out, sizeof *out);
}
long ClSyukeiProc::GetSkuData(long index, StK020PSKUINFO* out) const {
  return CacheRead(m_sku, ClSyukeiAccess::kSku, index, out, sizeof *out);
}
long ClSyukeiProc::GetKojData(long index, StK020PSKUINFO* out) const {
  return CacheRead(m_koj, ClSyukeiAccess::kKoj, index, out, sizeof *out);
}
long ClSyukeiProc::GetNdatData(unsigned long index, void* out) const {
  if (!out) return kProcBadArg;
  return CacheRead(m_ndat, ClSyukeiAccess::kNdat, static_cast<long>(index), out, m_tally.access->ndatSize);
}

long ClSyukeiProc::ReadHedInfo(long from, long to, long shainKbn, long* count) {
  if (!count) return kProcBadArg;
  *count = 0;
  long n = 0;
  m_hed = Cache{};
  if (long r = m_pAccess->ReadHedInfo(from, to, shainKbn, &n)) return r;
  // An empty period gives the tally's own result code. When that code is not 0, ReadSyukeiData
  // stops here, before any employee is read.
  if (n == 0) return m_tally.noRows;
  if (long r = KeepRows(&m_hed, ClSyukeiAccess::kHed, n, m_tally.access->hedSize, 1000)) return r;
  *count = n;
  return 0;
}

// Reads the employees, drops those the zero filter or the department selection rejects, and packs
// the rest at the front of m_pShainData. The vector keeps the size of the full result, so the
// valid part is given by m_nShainCnt.
long ClSyukeiProc::ReadShainInfo(long group, long bumon, long from, long to, long hyojiJun, long shainKbn,
                                 long zeroShainFlag, long hedRows, long* count) {
  if (!count) return kProcBadArg;
  *count = 0;
  m_pShainData.clear();
  m_nShainCnt = 0;
  long n = 0;
  if (long r = m_pAccess->ReadShainInfo(group, from, to, shainKbn, &n)) return r;
  if (n == 0) return m_tally.noRows;
  try {
    m_pShainData.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return kProcNoMemory;
  }
  std::vector<char> hed(static_cast<size_t>(m_tally.access->hedSize));
  long h = 0, kept = 0;
  for (long j = 0; j < n; ++j) {
    StSYUKEISHAIN e{};
    // Only the leading sizeof(StK020SHAININFO) bytes come from the row, so StSYUKEISHAIN has to
    // start with that same layout. The fields behind it are filled here and by the later steps.
    if (long r = m_pAccess->GetCacheData(ClSyukeiAccess::kShain, j, &e, sizeof(StK020SHAININFO))) return r;
    // Walks employees and header rows side by side, which needs both in ascending employee code.
    // On a match the walk stops without moving on, so hed still holds the employee's row for the
    // test below; the next employee steps past it.
    if (zeroShainFlag == 1) {
      bool found = false;
      while (h < hedRows) {
        if (long r = GetHedData(h, hed.data())) return r;
        const int32_t code = SyukeiAt<int32_t>(hed.data(), 0);
        if (code == e.ShainCode) found = true;
        if (code >= e.ShainCode) break;
        ++h;
      }
      const long cur = m_tally.hedCur;
      // An employee is dropped only when a header row exists and both amounts in it are 0. One
      // without a header row stays.
      if (found && SyukeiAt<int64_t>(hed.data(), cur + 8 * m_tally.zeroPay) == 0 &&
          SyukeiAt<int64_t>(hed.data(), cur + 8 * m_tally.zeroKoj) == 0)
        continue;
    }
    e.FirstOfBumon = 0;
    // Files the employee under the index it will have once packed, so kept may grow only after
    // this succeeds. A refusal happens before the department is changed and leaves no stale member
    // behind.
    if (SetShainBumon(&e, kept, bumon, hyojiJun) != 0) continue;
    // -1 stands for "no rows". The later steps set a first index only while it is still -1, so the
    // first matching row wins.
    e.HedIndex = e.KinFirst = e.SkuFirst = e.KojFirst = -1;
    e.NdatIndex[0] = e.NdatIndex[1] = e.NdatIndex[2] = -1;
    m_pShainData[size_t(kept++)] = e;
  }
  m_nShainCnt = kept;
  *count = kept;
  return 0;
}

// Runs after the filter, when the employees have their final places, and walks the header rows
// again from the start. Further rows with the same code are stepped over when the next, higher
// employee code is looked for.
long ClSyukeiProc::SetHedIndex(long hedRows) {
  std::vector<char> hed(static_cast<size_t>(m_tally.access->hedSize));
  long i = 0;
  for (long k = 0; k < m_nShainCnt; ++k) {
    StSYUKEISHAIN& e = m_pShainData[size_t(k)];
    while (i < hedRows) {
      if (long r = GetHedData(i, hed.data())) return r;
      const int32_t code = SyukeiAt<int32_t>(hed.data(), 0);
      if (code == e.ShainCode) {
        if (e.HedIndex == -1) e.HedIndex = static_cast<int32_t>(i);
        ++i;
        break;
      }
      if (e.ShainCode < code) break;
      ++i;
    }
  }
  return 0;
}

// which: 0 attendance, 1 payment, 2 deduction rows.
long ClSyukeiProc::ReadRows(int which, long from, long to, long shainKbn, long* count) {
  if (!count) return kProcBadArg;
  *count = 0;
  static const int kSlot[3] = {ClSyukeiAccess::kKin, ClSyukeiAccess::kSku, ClSyukeiAccess::kKoj};
  Cache* const caches[3] = {&m_kin, &m_sku, &m_koj};
  const long size = which == 0 ? long{sizeof(StK020PKININFO)} : long{sizeof(StK020PSKUINFO)};
  *caches[which] = Cache{};
  long n = 0;
  const long r = which == 0   ? m_pAccess->ReadKinInfo(from, to, shainKbn, &n)
                 : which == 1 ? m_pAccess->ReadSkuInfo(from, to, shainKbn, &n)
                              : m_pAccess->ReadKojInfo(from, to, shainKbn, &n);
  if (r) return r;
  // No rows of a section is a normal result here, unlike for header rows and employees: the
  // employees simply keep -1 as their first index.
  if (n == 0) return 0;
  if (long k = KeepRows(caches[which], kSlot[which], n, size, 3000)) return k;
  // One buffer serves both row types, so StK020PKININFO must not be larger than StK020PSKUINFO.
  char row[sizeof(StK020PSKUINFO)];
  long i = 0;
  for (long k = 0; k < m_nShainCnt; ++k) {
    StSYUKEISHAIN& e = m_pShainData[size_t(k)];
    int32_t* first = which == 0 ? &e.KinFirst : which == 1 ? &e.SkuFirst : &e.KojFirst;
    int32_t* cnt = which == 0 ? &e.KinCount : which == 1 ? &e.SkuCount : &e.KojCount;
    // Gives each employee a run of rows as first index and count; both sides must be in ascending
    // employee code. With employees 5, 6, 7 and rows of 5, 5, 7, employee 5 gets first 0 and count
    // 2, 6 stops at row 2 and gets none, and 7 gets first 2 and count 1.
    while (i < n) {
      if (long x = CacheRead(*caches[which], kSlot[which], i, row, size)) return x;
      const int32_t code = SyukeiAt<int32_t>(row, 0);
      if (code == e.ShainCode) {
        // Fields of the packed record: read and written by bytes.
        if (wp::LoadUnaligned(first) == -1) wp::StoreUnaligned(first, i), wp::StoreUnaligned(cnt, 0);
        wp::StoreUnaligned(cnt, wp::LoadUnaligned(cnt) + 1);
        ++i;
      } else if (e.ShainCode < code) {
        break;
      } else {
        ++i;
      }
    }
  }
  *count = n;
  return 0;
}

long ClSyukeiProc::ReadKinInfo(long from, long to, long kbn, long* count) { return ReadRows(0, from, to, kbn, count); }
long ClSyukeiProc::ReadSkuInfo(long from, long to, long kbn, long* count) { return ReadRows(1, from, to, kbn, count); }
long ClSyukeiProc::ReadKojInfo(long from, long to, long kbn, long* count) { return ReadRows(2, from, to, kbn, count); }

long ClSyukeiProc::ReadNdatInfo(long hyojiKbn, long from, long to, long* count) {
  if (!count) return kProcBadArg;
  *count = 0;
  // Year-end rows are needed only when payments and the year-end entries are both asked for.
  // Otherwise every NdatIndex keeps the -1 set in ReadShainInfo.
  if (!(hyojiKbn & kShikyuKojo) || !(hyojiKbn & kNencho)) return 0;
  m_ndat = Cache{};
  long n = 0;
  if (long r = m_pAccess->GetNdatInfo(from, to, &n)) return r;
  const StSyukeiKind& k = *m_tally.access;
  if (long r = KeepRows(&m_ndat, ClSyukeiAccess::kNdat, n, k.ndatSize, 1000)) return r;
  std::vector<char> row(static_cast<size_t>(k.ndatSize));
  auto codeAt = [&](long i, int32_t* code) -> long {
    if (long r = GetNdatData(static_cast<unsigned long>(i), row.data())) return r;
    *code = SyukeiAt<int32_t>(row.data(), m_tally.ndatShain);
    return 0;
  };
  long i = 0;
  for (long e = 0; e < m_nShainCnt; ++e) {
    StSYUKEISHAIN& s = m_pShainData[size_t(e)];
    while (i < n) {
      int32_t code = 0;
      if (long r = codeAt(i, &code)) return r;
      if (code == s.ShainCode) {
        // Collects up to ndatMax rows of one employee. The first row's code was read just above,
        // so only later rows are read again. NdatIndex is initialised for three places, so ndatMax
        // must not exceed 3; surplus rows are passed over by the next employee's walk.
        for (int x = 0; x < m_tally.ndatMax && i < n; ++x) {
          if (x > 0) {
            if (long r = codeAt(i, &code)) return r;
            if (code != s.ShainCode) break;
          }
          if (s.NdatIndex[x] == -1) s.NdatIndex[x] = static_cast<int32_t>(i);
          ++i;
        }
        break;
      }
      if (s.ShainCode < code) break;
      ++i;
    }
  }
  *count = n;
  return 0;
}

// ---- departments and lookups ------------------------------------------------

long ClSyukeiProc::SetSelBumon(long bumon) {
  m_nSelBumonDai = m_nSelBumonChu = m_nSelBumonSho = 0;
  std::memset(m_szSelBumonName, 0, sizeof m_szSelBumonName);
  if (bumon == 0) {
    SyukeiCopy(m_szSelBumonName, sizeof m_szSelBumonName, "全社");
    return 0;
  }
  if (!m_pAccess) return kProcNoMemory;
  long n = 0;
  return m_pAccess->GetBumonCode(&m_nSelBumonDai, &m_nSelBumonChu, &m_nSelBumonSho, m_szSelBumonName, bumon, &n);
}

// Files an employee in a department, marks the departments above it as used and builds the
// caption. A result other than 0 makes ReadShainInfo leave the employee out.
long ClSyukeiProc::SetShainBumon(StSYUKEISHAIN* shain, long index, long selBumon, long hyojiJun) {
  if (!shain) return -1;
  StSYUKEIBUMON* g = nullptr;
  for (StSYUKEIBUMON* b : m_arBumon)
    if (b->BumonId == shain->BumonId) {
      g = b;
      break;
    }
  std::string caption;
  if (!g) {
    // A department missing from the list means the employee lies outside a narrowed selection and
    // is refused. For the whole company the employee goes to the front entry instead.
    if (selBumon != 0 || m_arBumon.empty()) return -1;
    g = m_arBumon.front();
    caption = "所属なし";
  } else if (shain->BumonId == 0) {
    caption = "所属なし";
  } else {
    // A remainder means a small department, so its middle one is marked as used and survives
    // DeleteNoUseBumon even without employees of its own. The next test does the same for the
    // large one. Key 200030004 marks 200030000 and 200000000 and gets two indents; 200030000 marks
    // only the large one and gets one.
    if (g->SortKey % 10000 != 0) {
      SetBumonUse(g->SortKey, 10000);
      if (hyojiJun != 0) caption += "　";
    }
    if (g->SortKey % 100000000 != 0) {
      SetBumonUse(g->SortKey, 100000000);
      if (hyojiJun != 0) caption += "　";
    }
    caption += g->Name;
  }
  SyukeiCopy(shain->BumonName, sizeof shain->BumonName, caption.c_str());
  if (!g->Used) shain->FirstOfBumon = 1;
  g->Used = 1;
  g->Members.push_back(static_cast<int32_t>(index));
  // Counts the department's own employees, not those of departments below it; SetBumonKeiRow adds
  // these up for the higher totals.
  ++g->Ninzu;
  return 0;
}

void ClSyukeiProc::SetBumonUse(int64_t key, int64_t divisor) {
  if (divisor == 0) return;
  const int64_t p = key / divisor * divisor;
  for (StSYUKEIBUMON* b : m_arBumon)
    if (b->SortKey == p) b->Used = 1;
}

void ClSyukeiProc::DeleteNoUseBumon() {
  m_arBumon.erase(std::remove_if(m_arBumon.begin(), m_arBumon.end(), [](const StSYUKEIBUMON* b) { return !b->Used; }),
                  m_arBumon.end());
}

// The bonus tally keeps the value in m_nGengou, so there the pointer may be null. For the other
// tally the pointer is the only way out, and null is a bad argument.
long ClSyukeiProc::GetGengou(long* value) {
  long v = 0;
  const long r = ClGyomuMgr::Instance()->GetGengou(&v);
  if (m_tally.access->bonus) m_nGengou = v;
  if (value) *value = v;
  return value || m_tally.access->bonus ? r : kProcBadArg;
}

long ClSyukeiProc::GetKikanYM(long group, long* firstYM, long* nowYM) {
  if (!firstYM || !nowYM) return kProcBadArg;
  (void)group;  // the company's first pay month serves every group
  // Only negative results count as failures here; a positive one carries on with the values that
  // were set.
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&m_nNowYM, &m_nNowYM2); r < 0) return r;
  if (m_tally.access->bonus) {
    *firstYM = m_nNowYM2, *nowYM = m_nNowYM;
    return 0;
  }
  long ym = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayFirstYM(&ym, 0); r < 0) return r;
  *firstYM = ym, *nowYM = m_nNowYM;
  return 0;
}

long ClSyukeiProc::GetGroupName(char* text, long group) {
  if (!text) return kProcBadArg;
  // For the bonus tally a group that is not found leaves an empty text and returns 0. For the
  // other one the caller's text stays as it was when the read fails.
  if (m_tally.access->bonus) text[0] = '\0';
  if (group == 0) {
    std::strcpy(text, "指定なし");
    return 0;
  }
  StPCNTINFO rec{};
  long n = 0;
  const long r = ClGyomuMgr::Instance()->GetPcntInfo(&rec, group, m_tally.access->bonus ? &n : nullptr);
  if (r != 0 || (m_tally.access->bonus && n == 0)) return r;
  SyukeiCopy(text, sizeof rec.GroupName, rec.GroupName);
  return 0;
}

int64_t* ClSyukeiProc::GetSoukeiValue(int64_t* out, long col, long hyojiKbn) const {
  if (!out) return out;
  // The total cells begin with the attendance columns whether these are displayed or not. When
  // only payments are shown, column 0 is therefore cell m_nKintaiCnt. The other readers of total
  // cells shift in the same way.
  if ((hyojiKbn & kShikyuKojo) && !(hyojiKbn & kKintai)) col += m_nKintaiCnt;
  *out = col >= 0 && size_t(col) < m_pSoukeiCell.size() ? m_pSoukeiCell[size_t(col)].Value : 0;
  return out;
}

long ClSyukeiProc::GetItemDecimalType(long col, long hyojiKbn) const {
  if ((hyojiKbn & kShikyuKojo) && !(hyojiKbn & kKintai)) col += m_nKintaiCnt;
  if (col < 0 || size_t(col) >= m_pSoukeiCell.size()) return 0;
  const uint8_t k = m_pSoukeiCell[size_t(col)].Kind;
  return k == 1 || k == 2 || k == 4 ? 2 : 0;
}

// ---- item lists -------------------------------------------------------------

void ClSyukeiProc::CenterMidashi(char* name) {
  if (!name) return;
  const size_t len = std::strlen(name);
  if (len >= 14) return;
  // Pads the name with blanks to 14 bytes, the odd one going behind: 8 bytes get 3 and 3, 5 bytes
  // get 4 and 5. Names of 14 bytes or more stay unchanged. The buffer must hold 15 bytes.
  const size_t front = (14 - len) / 2;
  std::memmove(name + front, name, len);
  std::memset(name, ' ', front);
  std::memset(name + front + len, ' ', 14 - front - len);
  name[14] = '\0';
}

// Adds k entries from a recipe to the list and the same number to m_src. The two must stay
// parallel, because Values takes an item's code from one and its source from the other at the same
// index. Entries beyond maxEntries are cut; a limit of 0 means none.
long ClSyukeiProc::AppendFixed(int which, const SyukeiSrc* src, int k, long* n) {
  std::vector<StSYUKEIITEMNAME>& list = which == 0 ? m_pKintaiItem : which == 1 ? m_pShikyuItem : m_pKojoItem;
  const long limit = m_tally.lists[which].maxEntries;
  if (limit > 0 && *n + k > limit) k = static_cast<int>(std::max(0L, limit - *n));
  try {
    list.resize(size_t(*n + k));
    m_src[which].resize(size_t(*n + k));
  } catch (const std::bad_alloc&) {
    return kProcNoMemory;
  }
  for (int i = 0; i < k; ++i) {
    StSYUKEIITEMNAME e{};
    // Type F entries take their name from the item master. One missing there keeps its code with
    // an empty name and Found 0, and SplitLayoutItem then doesn't offer it.
    if (src[i].type == 'F') {
      StK020ITEMITEM item{};
      long found = 0;
      if (long r = m_pAccess->GetItemItem(&item, src[i].code, &found)) return r;
      if (found > 0) {
        SyukeiCopy(e.Code, sizeof e.Code, item.ItemCode);
        SyukeiCopy(e.Name, sizeof e.Name, item.ItemName);
        e.Found = 1;
      } else {
        SyukeiCopy(e.Code, sizeof e.Code, src[i].code);
      }
    } else {
      SyukeiCopy(e.Code, sizeof e.Code, src[i].code);
      SyukeiCopy(e.Name, sizeof e.Name, src[i].name);
    }
    CenterMidashi(e.Name);
    list[size_t(*n + i)] = e;
    // Keeps a pointer into the recipe, so the recipe must live as long as the lists do.
    m_src[which][size_t(*n + i)] = &src[i];
  }
  *n += k;
  return 0;
}

// Adds one entry for each item code found in the period's rows of the given kind. All of them
// share a single source, since their values are found by code. reserve is the room that the fixed
// entries still to come will need.
long ClSyukeiProc::AppendRows(int which, int kind, long from, long to, long reserve, long* n) {
  std::vector<StSYUKEIITEMNAME>& list = which == 0 ? m_pKintaiItem : which == 1 ? m_pShikyuItem : m_pKojoItem;
  const SyukeiListDef& def = m_tally.lists[which];
  long r = 0, rows = 0;
  r = which == 0   ? m_pAccess->ReadKinRowsName(from, to, kind, &rows)
      : which == 1 ? m_pAccess->ReadSkuRowsName(from, to, kind, &rows)
                   : m_pAccess->ReadKojRowsName(from, to, kind, &rows);
  if (r) return r;
  // m_nRowsItemCnt runs on across the kinds of a list, so maxRows limits their sum. With maxRows
  // 20 and 15 already taken, 8 new rows are cut to 5 and the list's bit is set in the overflow
  // flag.
  if (m_nRowsItemCnt + rows > def.maxRows) {
    rows = std::max(0L, def.maxRows - m_nRowsItemCnt);
    m_nItemOverFlag |= def.overBit;
  }
  // The entries that close the list keep their room.
  if (def.maxEntries > 0 && *n + rows + reserve > def.maxEntries) {
    rows = std::max(0L, def.maxEntries - reserve - *n);
    m_nItemOverFlag |= def.overBit;
  }
  m_nRowsItemCnt += rows;
  try {
    list.resize(size_t(*n + rows));
    m_src[which].resize(size_t(*n + rows));
  } catch (const std::bad_alloc&) {
    return kProcNoMemory;
  }
  static const int kSlot[3] = {ClSyukeiAccess::kKinNames, ClSyukeiAccess::kSkuNames, ClSyukeiAccess::kKojNames};
  const SyukeiSrc* src = m_tally.RowsSrc(kind);
  for (long i = 0; i < rows; ++i) {
    StK020ROWSNAME code{};
    if (long x = m_pAccess->GetCacheData(static_cast<ClSyukeiAccess::Slot>(kSlot[which]), i, &code, sizeof code))
      return x;
    StSYUKEIITEMNAME e{};
    StK020ITEMITEM item{};
    long found = 0;
    if (long x = m_pAccess->GetItemItem(&item, code.ItemCode, &found)) return x;
    if (found > 0) {
      SyukeiCopy(e.Code, sizeof e.Code, item.ItemCode);
      SyukeiCopy(e.Name, sizeof e.Name, item.ItemName);
      e.Found = 1;
    } else {
      // The item is gone from the master, so its name comes from the tally's own item lookup and
      // gets a leading asterisk. Found stays 0, which keeps it out of the layout lists.
      SyukeiCopy(e.Code, sizeof e.Code, code.ItemCode);
      StK020NOWITEM now{};
      const long x = which == 0   ? m_pAccess->GetKinNowItem(now.ItemName, code.ItemCode)
                     : which == 1 ? m_pAccess->GetSkuNowItem(now.ItemName, code.ItemCode)
                                  : m_pAccess->GetKojNowItem(now.ItemName, code.ItemCode);
      if (x) return x;
      now.ItemName[sizeof now.ItemName - 1] = '\0';
      e.Name[0] = '*';
      SyukeiCopy(e.Name + 1, sizeof e.Name - 1, now.ItemName);
    }
    CenterMidashi(e.Name);
    list[size_t(*n + i)] = e;
    m_src[which][size_t(*n + i)] = src;
  }
  long* rowCnt = which == 0 ? m_nKintaiRowCnt : which == 1 ? m_nShikyuRowCnt : m_nKojoRowCnt;
  // Maps three successive kinds to places 0 to 2, so kinds 1, 4 and 7 all use place 0. The
  // attendance counts stored here are what GetKintaiKind divides its columns by.
  rowCnt[(kind - 1) % 3] = rows;
  *n += rows;
  return 0;
}

// Builds one list from the tally's groups in their order. The counts are set only at the end, so
// after an error they read 0 although the list may already hold entries.
long ClSyukeiProc::MakeList(int which, long from, long to, long hyojiKbn, long* count) {
  if (!count) return kProcBadArg;
  *count = 0;
  if (!m_pAccess) return kProcNoMemory;
  std::vector<StSYUKEIITEMNAME>& list = which == 0 ? m_pKintaiItem : which == 1 ? m_pShikyuItem : m_pKojoItem;
  long* rowCnt = which == 0 ? m_nKintaiRowCnt : which == 1 ? m_nShikyuRowCnt : m_nKojoRowCnt;
  long* cnt = which == 0 ? &m_nKintaiCnt : which == 1 ? &m_nShikyuCnt : &m_nKojoCnt;
  list.clear();
  list.shrink_to_fit();
  m_src[which].clear();
  rowCnt[0] = rowCnt[1] = rowCnt[2] = 0;
  *cnt = 0;
  const SyukeiListDef& def = m_tally.lists[which];
  const bool nencho = (hyojiKbn & kShikyuKojo) && (hyojiKbn & kNencho);
  long n = 0;
  for (int g = 0; g < def.groups; ++g) {
    const SyukeiGroup& grp = def.group[g];
    if (grp.nencho && !nencho) continue;
    long r = 0;
    if (grp.rowKind) {
      // Adds up the fixed entries that follow this group and will really be appended, so that a
      // long run of rows can't push out the totals closing the list.
      long reserve = 0;
      for (int h = g + 1; h < def.groups; ++h)
        if (!def.group[h].rowKind && (!def.group[h].nencho || nencho)) reserve += def.group[h].count;
      r = AppendRows(which, grp.rowKind, from, to, reserve, &n);
    } else {
      r = AppendFixed(which, grp.src, grp.count, &n);
    }
    if (r) return r;
  }
  *cnt = n;
  *count = n;
  return 0;
}

// Attendance and payments pass 0 as the selection, so any group marked nencho is skipped in their
// lists.
long ClSyukeiProc::MakeKintaiItem(long from, long to, long* count) { return MakeList(0, from, to, 0, count); }
long ClSyukeiProc::MakeShikyuItem(long from, long to, long* count) { return MakeList(1, from, to, 0, count); }
long ClSyukeiProc::MakeKojoItem(long from, long to, long hyojiKbn, long* count) {
  return MakeList(2, from, to, hyojiKbn, count);
}

long ClSyukeiProc::MakeSonotaItem(long* count) {
  if (!count) return kProcBadArg;
  *count = 0;
  m_pSonotaItem.clear();
  m_nSonotaCnt = 0;
  try {
    m_pSonotaItem.resize(9);
  } catch (const std::bad_alloc&) {
    return kProcNoMemory;
  }
  // These entries have no m_src part: Values reads m_tally.sonota directly by the same index, so
  // the number here and that table must agree.
  for (int i = 0; i < 9; ++i) {
    StSYUKEIITEMNAME& e = m_pSonotaItem[size_t(i)];
    SyukeiCopy(e.Code, sizeof e.Code, m_tally.sonota[i].code);
    SyukeiCopy(e.Name, sizeof e.Name, m_tally.sonota[i].name);
    CenterMidashi(e.Name);
  }
  m_nSonotaCnt = 9;
  *count = 9;
  return 0;
}

// ---- values -----------------------------------------------------------------

struct ClSyukeiProc::Emp {
  // Points into a buffer owned by the caller, which must stay alive and unresized while the Emp is
  // in use.
  const char* hed = nullptr;  // null: no header row
  long first[3] = {-1, -1, -1}, count[3] = {};
  int64_t withheld = 0, annual = 0;
  bool has = false;
  long ndatFlag = 0;  // cells: the year-end entries count as money
};

// Adds up the employee's year-end rows. has tells a sum that happens to be 0 from no rows at all;
// a grid row shows the first as 0 and leaves the second empty.
long ClSyukeiProc::GetShainNdat(long shain, int64_t* withheld, int64_t* annual, long* has) const {
  if (!withheld || !annual || !has) return kProcBadArg;
  *withheld = *annual = 0;
  *has = 0;
  const StSYUKEISHAIN* e = Shain(shain);
  if (!e) return kProcBadArg;
  std::vector<char> row(static_cast<size_t>(m_tally.access->ndatSize));
  for (int x = 0; x < m_tally.ndatMax; ++x) {
    if (e->NdatIndex[x] < 0) continue;
    if (long r = GetNdatData(static_cast<unsigned long>(e->NdatIndex[x]), row.data())) return r;
    *withheld += SyukeiAt<int64_t>(row.data(), m_tally.ndatWithheld);
    *annual += SyukeiAt<int64_t>(row.data(), m_tally.ndatAnnual);
    *has = 1;
  }
  return 0;
}

// Gathers what Values needs of one employee. The header row lands in the caller's hed vector and
// out->hed points into it, so both must be kept together. Without a header row the pointer stays
// null and header columns count as absent.
long ClSyukeiProc::EmpOf(long shain, long hyojiKbn, std::vector<char>* hed, Emp* out) const {
  const StSYUKEISHAIN* e = Shain(shain);
  if (!e) return kProcBadArg;
  hed->resize(static_cast<size_t>(m_tally.access->hedSize));
  if (e->HedIndex >= 0) {
    if (long r = GetHedData(e->HedIndex, hed->data())) return r;
    out->hed = hed->data();
  }
  out->first[0] = e->KinFirst, out->count[0] = e->KinCount;
  out->first[1] = e->SkuFirst, out->count[1] = e->SkuCount;
  out->first[2] = e->KojFirst, out->count[2] = e->KojCount;
  if ((hyojiKbn & kShikyuKojo) && (hyojiKbn & kNencho)) {
    long has = 0;
    if (long r = GetShainNdat(shain, &out->withheld, &out->annual, &has)) return r;
    out->has = has != 0;
  }
  return 0;
}

// One section of an employee, into row slots (row) or added into cells.
long ClSyukeiProc::Values(const Emp& e, int section, StSYUKEIROW* row, long* slot, StSYUKEICELL* cells) const {
  // Either row or cells is given, not both: row gets one employee's values, cells have them added.
  // slot runs on through the sections, so calling them in list order gives the column numbers of
  // the whole row.
  const std::vector<StSYUKEIITEMNAME>* lists[4] = {&m_pKintaiItem, &m_pShikyuItem, &m_pKojoItem, &m_pSonotaItem};
  const std::vector<StSYUKEIITEMNAME>& list = *lists[section];
  // The employee's rows of the section, read once for all its items.
  thread_local std::vector<StK020PKININFO> kins;
  thread_local std::vector<StK020PSKUINFO> pays;
  const long own = section < 3 ? std::max(0L, e.count[section]) : 0;
  if (section == 0) kins.resize(size_t(own));
  else if (section < 3) pays.resize(size_t(own));
  for (long k = 0; k < own; ++k) {
    const long idx = e.first[section] + k;
    const long r = section == 0 ? GetKinData(idx, &kins[size_t(k)])
                   : section == 1 ? GetSkuData(idx, &pays[size_t(k)])
                                  : GetKojData(idx, &pays[size_t(k)]);
    if (r) return r;
  }
  // The rows come ordered by item code: an item's rows are then found by a
  // binary search (a walk from the start when they are not in order).
  const auto codeAt = [&](long k) { return section == 0 ? kins[size_t(k)].ItemCode : pays[size_t(k)].ItemCode; };
  // Remembers where the last item's rows ended. It only shortens the search and is ignored when
  // the row before it is not below the code looked for.
  long cursor = 0;
  bool sorted = true;
  for (long k = 1; k < own && sorted && section < 3; ++k) sorted = std::strncmp(codeAt(k - 1), codeAt(k), 9) <= 0;
  const auto firstOf = [&](const char* code) -> long {
    if (!sorted) {
      for (long k = 0; k < own; ++k)
        if (std::strncmp(codeAt(k), code, 9) == 0) return k;
      return -1;
    }
    // Items mostly come in the rows' order: the search starts where the
    // previous one ended when that row's code is below this one.
    long lo = cursor > 0 && cursor <= own && std::strncmp(codeAt(cursor - 1), code, 9) < 0 ? cursor : 0, hi = own;
    // If the row at lo is already not below the code, it is the answer or shows there is none.
    // Closing the range skips the search, so items in row order cost one or two comparisons.
    if (lo < own && std::strncmp(codeAt(lo), code, 9) >= 0) hi = lo;
    while (lo < hi) {
      const long mid = (lo + hi) / 2;
      if (std::strncmp(codeAt(mid), code, 9) < 0) lo = mid + 1;
      else hi = mid;
    }
    cursor = lo;
    return lo < own && std::strncmp(codeAt(lo), code, 9) == 0 ? lo : -1;
  };
  // slot moves on in the loop head, so an item skipped by a continue still uses up its column.
  // Otherwise all later values would shift to the left.
  for (size_t i = 0; i < list.size(); ++i, ++*slot) {
    const SyukeiSrc& s = section < 3 ? *m_src[section][i] : m_tally.sonota[i];
    const long at = *slot;
    if (row && (at < 0 || at >= kSyukeiCols)) continue;
    // The bound is m_nValueCnt and not the size of the cell array, which isn't known here. Callers
    // therefore set it to the number of cells before adding.
    if (cells && (at < 0 || at >= m_nValueCnt)) continue;
    const char* code = list[i].Code;
    int64_t v = 0;
    uint8_t kind = s.kind, width = s.width;
    bool present = true;
    switch (s.type) {
      case 'R': {
        present = false;
        // Times are held as hours * 10000 + minutes * 100 and can't be added plainly. hm starts at
        // the cell's running total, so minutes carry into hours: 1:50 (15000) plus 20 minutes
        // gives 21000, or 2:10, where 15000 + 2000 would read 1:70.
        int64_t hm = cells ? cells[at].Value : 0;
        const long begin = firstOf(code);
        for (long k = begin; begin >= 0 && k < own; ++k) {
          const StK020PKININFO* kin = section == 0 ? &kins[size_t(k)] : nullptr;
          const StK020PSKUINFO* pay = section == 0 ? nullptr : &pays[size_t(k)];
          if (std::strncmp(codeAt(k), code, 9) != 0) break;
          cursor = k + 1;
          present = true;
          // A row of another kind still counts as present, so the item shows a 0 instead of an
          // empty cell.
          if ((kin ? kin->ItemKind : pay->ItemKind) != s.rowKind) continue;
          // Values are kept in ten-thousandths, the scale of CY in which TotalText prints them.
          // Attendance values are in hundredths and get times 100: 150 becomes 15000, that is
          // 1.50. Payment amounts are added as they stand.
          if (pay) v += pay->Kin;
          else if (s.kind == 1) hm = AddMinToHm(hm, kin->Value);
          else v += int64_t{kin->Value} * 100;
        }
        // The cell branch below adds v to the cell, so only the growth is passed on: in the
        // example 21000 - 15000 = 6000, which brings the cell to 21000.
        if (s.kind == 1) v = cells ? hm - cells[at].Value : hm;
        break;
      }
      case 'N':
      case 'W':
        v = s.type == 'N' ? e.annual : e.withheld;
        // Cells skip this test on purpose of their kind: even an employee without year-end rows
        // sets it below, so the column's kind depends on ndatFlag alone.
        if (row) present = e.has;
        break;
      default:  // the header's columns
        if (!e.hed) {
          present = false;
          break;
        }
        if (s.intCol >= 0) {
          // Integer columns lie 4 bytes apart from the start of the header row, amounts 8 bytes
          // apart from hedCur. An amount may be the sum of two columns; a negative cur2 means
          // there is just one.
          const int32_t raw = SyukeiAt<int32_t>(e.hed, 4 * s.intCol);
          if (s.kind == 1) v = cells ? AddMinToHm(cells[at].Value, raw) - cells[at].Value : ConvMinToHmLong(raw);
          else v = int64_t{raw} * 100;
        } else {
          v = SyukeiAt<int64_t>(e.hed, m_tally.hedCur + 8 * s.cur);
          if (s.cur2 >= 0) v += SyukeiAt<int64_t>(e.hed, m_tally.hedCur + 8 * s.cur2);
        }
        break;
    }
    if (row) {
      // An absent value gets an empty code and width 0, which sets it apart from a real 0 that has
      // a width.
      if (!present) {
        row->ItemCode[at][0] = '\0';
        row->Value[at] = 0;
        row->Width[at] = row->Decimal[at] = 0;
        continue;
      }
      SyukeiCopy(row->ItemCode[at], 9, code);
      row->Value[at] = v;
      row->Width[at] = width;
      row->Decimal[at] = kind == 0 ? 0 : 2;
    } else {
      if (!present) continue;
      StSYUKEICELL& c = cells[at];
      SyukeiCopy(c.Code, sizeof c.Code, code);
      c.Value += v;
      // Kind 5 makes SyukeiDigits return width 0, so year-end columns have no width in the total
      // of a department where nobody has such rows. Other entries carry the kind of their source.
      c.Kind = s.type == 'N' || s.type == 'W' ? (e.ndatFlag ? 0 : 5) : kind;
    }
  }
  return 0;
}

// This and the next three methods fill one section from row positions the caller already knows.
// Only that section's place in Emp is set, because Values reads no other; a null hed leaves the
// header columns empty.
long ClSyukeiProc::SetRowKintai(StSYUKEIROW* row, const void* hed, long first, long count, long* slot) {
  if (!row || !slot) return kProcBadArg;
  Emp e;
  e.hed = static_cast<const char*>(hed);
  e.first[0] = first, e.count[0] = count;
  return Values(e, 0, row, slot, nullptr);
}

long ClSyukeiProc::SetRowShikyu(StSYUKEIROW* row, const void* hed, long first, long count, long* slot) {
  if (!row || !slot) return kProcBadArg;
  Emp e;
  e.hed = static_cast<const char*>(hed);
  e.first[1] = first, e.count[1] = count;
  return Values(e, 1, row, slot, nullptr);
}

long ClSyukeiProc::SetRowKojo(StSYUKEIROW* row, const void* hed, int64_t withheld, int64_t annual, long hasNdat,
                              long first, long count, long hyojiKbn, long* slot) {
  if (!row || !slot) return kProcBadArg;
  (void)hyojiKbn;  // the list was built with the selection: its year-end entries are there or not
  Emp e;
  e.hed = static_cast<const char*>(hed);
  e.first[2] = first, e.count[2] = count;
  e.withheld = withheld, e.annual = annual, e.has = hasNdat != 0;
  return Values(e, 2, row, slot, nullptr);
}

long ClSyukeiProc::SetRowSonota(StSYUKEIROW* row, const void* hed, long* slot) {
  if (!row || !slot) return kProcBadArg;
  Emp e;
  e.hed = static_cast<const char*>(hed);
  return Values(e, 3, row, slot, nullptr);
}

// Adds an employee to a set of total cells. All four sections run whatever is displayed, so a
// cell's number depends on the lists alone. After an error the cells may hold part of the
// employee.
long ClSyukeiProc::AddShainCell(StSYUKEICELL* cells, long hyojiKbn, long ndatFlag, long shain) {
  if (!cells) return kProcBadArg;
  std::vector<char> hed;
  Emp e;
  if (long r = EmpOf(shain, hyojiKbn, &hed, &e)) return r;
  e.ndatFlag = ndatFlag;
  long slot = 0;
  for (int section = 0; section < 4; ++section)
    if (long r = Values(e, section, nullptr, &slot, cells)) return r;
  return 0;
}

// ---- totals -----------------------------------------------------------------

namespace {

// Cells of every value column, named after the lists, of one kind.
std::vector<StSYUKEICELL> SyukeiCells(long n, uint8_t kind, const std::vector<StSYUKEIITEMNAME>* const* lists) {
  std::vector<StSYUKEICELL> cells(size_t(std::max(0L, n)));
  size_t at = 0;
  for (int l = 0; l < 4; ++l)
    for (const StSYUKEIITEMNAME& e : *lists[l])
      if (at < cells.size()) SyukeiCopy(cells[at++].Code, 9, e.Code);
  // The starting kind remains for columns that no employee has a value in: 0 shows them as a plain
  // zero, 5 gives them no width.
  for (StSYUKEICELL& c : cells) c.Kind = kind;
  return cells;
}

}  // namespace

long ClSyukeiProc::MakeSoukei(long hyojiKbn, long cells) {
  const std::vector<StSYUKEIITEMNAME>* lists[4] = {&m_pKintaiItem, &m_pShikyuItem, &m_pKojoItem, &m_pSonotaItem};
  m_pSoukeiCell.clear();
  try {
    m_pSoukeiCell = SyukeiCells(cells, 0, lists);
  } catch (const std::bad_alloc&) {
    return kProcNoMemory;
  }
  // Cells are written up to their number: keep the count the sums read.
  const long keep = m_nValueCnt;
  m_nValueCnt = cells;
  long r = 0;
  for (long i = 0; i < m_nShainCnt && !r; ++i) r = AddShainCell(m_pSoukeiCell.data(), hyojiKbn, 1, i);
  m_nValueCnt = keep;
  return r;
}

// Builds each department's own total, then the middle and large ones. Every call puts marker
// entries in front of Members, so it belongs once after each load. m_nValueCnt keeps the new
// number, which SetBumonKeiRow reads.
long ClSyukeiProc::MakeBumonKei(long hyojiKbn, long cells) {
  m_nValueCnt = cells;
  if (m_arBumon.empty()) return 0;
  const std::vector<StSYUKEIITEMNAME>* lists[4] = {&m_pKintaiItem, &m_pShikyuItem, &m_pKojoItem, &m_pSonotaItem};
  for (StSYUKEIBUMON* g : m_arBumon) {
    try {
      g->Own = SyukeiCells(cells, 5, lists);
    } catch (const std::bad_alloc&) {
      return kProcNoMemory;
    }
    // One member with year-end rows is enough to show these columns as money for the whole
    // department. Testing the first index suffices, since it is filled before the others.
    long ndat = 0;
    for (int32_t m : g->Members)
      if (m >= 0 && m_pShainData[size_t(m)].NdatIndex[0] != -1) ndat = 1;
    for (int32_t m : g->Members)
      if (m >= 0)
        if (long r = AddShainCell(g->Own.data(), hyojiKbn, ndat, m)) return r;
    // -1 marks the row of the own total; MakeLevel then puts -2 for the middle and -3 for the
    // large total in front of it. A large department can thus read -3, -1, 0, 1, with the entries
    // from 0 up being employee indexes.
    if (g->Ninzu > 0) g->Members.insert(g->Members.begin(), -1);
  }
  // Middle totals are made only when the first remaining department is not a small one, and large
  // totals below only when it has no middle code. A selection narrowed to a lower level therefore
  // gets no total above itself.
  if (m_arBumon.front()->ShoCode == 0)
    if (long r = MakeLevel(true)) return r;
  if (m_arBumon.front()->ChuCode == 0)
    if (long r = MakeLevel(false)) return r;
  return 0;
}

// Middle (or large) totals: runs of groups of one middle (large) department.
long ClSyukeiProc::MakeLevel(bool middle) {
  // Each entry is the number of departments that follow a run's first one, so a run of one gives
  // 0. Runs are found by comparing neighbours, which needs m_arBumon in department order.
  std::vector<int16_t> runs;
  const auto same = [middle](const StSYUKEIBUMON* a, const StSYUKEIBUMON* b) {
    return a->DaiCode == b->DaiCode && (!middle || a->ChuCode == b->ChuCode);
  };
  for (size_t p = 0; p < m_arBumon.size();) {
    size_t q = p + 1;
    while (q < m_arBumon.size() && same(m_arBumon[p], m_arBumon[q])) ++q;
    StSYUKEIBUMON* f = m_arBumon[p];
    // A run whose first department has code 0 at this level gets no total. In the middle pass this
    // is the large department's own entry, whose sum belongs to the large pass.
    if (f->DaiCode != 0 && (!middle || f->ChuCode != 0)) {
      std::vector<StSYUKEICELL>& target = middle ? f->Mid : f->Dai;
      try {
        // The copy brings the codes and kinds along. A run of one is then finished, and Flag hides
        // its own-total row, which would show the same figures twice. In a longer run the values
        // go back to 0, because SumBumonCell adds the first department again.
        target = f->Own;
      } catch (const std::bad_alloc&) {
        return kProcNoMemory;
      }
      if (q - p == 1) f->Flag = 1;
      else
        for (StSYUKEICELL& c : target) c.Value = 0;
      f->Members.insert(f->Members.begin(), middle ? -2 : -3);
    }
    runs.push_back(static_cast<int16_t>(q - p - 1));
    p = q;
  }
  return SumBumonCell(runs, middle ? -2 : -3);
}

long ClSyukeiProc::SumBumonCell(const std::vector<int16_t>& runs, long marker) {
  size_t p = 0;
  for (int16_t r : runs) {
    if (r >= 1 && p < m_arBumon.size()) {
      std::vector<StSYUKEICELL>& target = marker == -2 ? m_arBumon[p]->Mid : m_arBumon[p]->Dai;
      // A run led by a group without a total array (large number 0, or a
      // second row of one department) has nothing to add into.
      if (!target.empty()) {
        // The kinds start at 5 and take over any other kind found while adding. A column thus gets
        // a width as soon as one department of the run has a value in it.
        for (StSYUKEICELL& c : target) c.Kind = 5;
        for (size_t g = p; g <= p + size_t(r) && g < m_arBumon.size(); ++g) {
          const std::vector<StSYUKEICELL>& own = m_arBumon[g]->Own;
          for (size_t c = 0; c < target.size() && c < own.size(); ++c) {
            // Times go through minutes so that they carry: 0:50 (5000) and 0:20 (2000) make 70
            // minutes, stored as 11000 for 1:10.
            if (own[c].Kind == 1) target[c].Value = AddMin64ToHm(target[c].Value, ConvHmToMin(own[c].Value));
            else target[c].Value += own[c].Value;
            if (own[c].Kind != 5) target[c].Kind = own[c].Kind;
          }
        }
      }
    }
    // Steps over the first department and its r followers, whether or not the run had anything to
    // add.
    p += size_t(r) + 1;
  }
  return 0;
}

// Counts the visible rows and returns the entry at the given place: an employee index or a
// negative marker. A row past the end also returns 0, a valid employee index, so callers must test
// for a group of -1.
long ClSyukeiProc::FindRow(long row, bool totalsOnly, long* group) const {
  if (!group) return kProcBadArg;
  *group = -1;
  long n = 0;
  for (size_t g = 0; g < m_arBumon.size(); ++g)
    for (int32_t m : m_arBumon[g]->Members) {
      if ((m == -1 && m_arBumon[g]->Flag == 1) || (totalsOnly && m >= 0)) continue;
      if (n++ == row) {
        *group = static_cast<long>(g);
        return m;
      }
    }
  return 0;
}

long ClSyukeiProc::GetBumonRow(long row, long* group) const { return FindRow(row, false, group); }
long ClSyukeiProc::GetBumonKeiRow(long row, long* group) const { return FindRow(row, true, group); }

void ClSyukeiProc::SetBumonKeiRow(StSYUKEIROW* row, long group, long hyojiKbn, long marker) const {
  if (!row || group < 0 || size_t(group) >= m_arBumon.size()) return;
  const StSYUKEIBUMON& g = *m_arBumon[size_t(group)];
  const char* label = "";
  int indent = 0;
  // The label follows row->Level, so the caller must set that first, as GetMtrxData does.
  switch (row->Level) {
    case 1: case 4: label = "＜大部門＞"; break;
    case 5: label = "大直属計", indent = 1; break;
    case 2: label = "＜中部門＞", indent = 1; break;
    case 6: label = "中直属計", indent = 2; break;
    case 3: label = "＜小部門＞", indent = 2; break;
    default: break;
  }
  std::string caption;
  for (int i = 0; i < indent; ++i) caption += "　";
  caption += g.Name;
  SyukeiCopy(row->Caption, sizeof row->Caption, caption.c_str());
  SyukeiCopy(row->Code, sizeof row->Code, label);
  row->Name[0] = '\0';
  std::memset(row->ItemCode, 0, sizeof row->ItemCode);
  std::memset(row->Value, 0, sizeof row->Value);
  std::memset(row->Width, 0, sizeof row->Width);
  std::memset(row->Decimal, 0, sizeof row->Decimal);
  const std::vector<StSYUKEICELL>& cells = marker == -2 ? g.Mid : marker == -3 ? g.Dai : g.Own;
  const long start = (hyojiKbn & kShikyuKojo) && !(hyojiKbn & kKintai) ? m_nKintaiCnt : 0;
  for (long c = start, col = 0; c < m_nValueCnt && size_t(c) < cells.size() && col < kSyukeiCols; ++c, ++col) {
    row->Value[col] = cells[size_t(c)].Value;
    SyukeiDigits(cells[size_t(c)].Kind, &row->Width[col], &row->Decimal[col]);
  }
  long ninzu = 0;
  // The own total counts the department's own employees. The others sum every department with the
  // same large code, and for a middle total the same middle code too, so employees of lower
  // departments are included.
  if (marker == -1) {
    ninzu = g.Ninzu;
  } else {
    for (const StSYUKEIBUMON* b : m_arBumon)
      if (b->DaiCode == g.DaiCode && (marker == -3 || b->ChuCode == g.ChuCode)) ninzu += b->Ninzu;
  }
  row->Ninzu = static_cast<int32_t>(ninzu);
  row->BumonId = g.BumonId;
}

void ClSyukeiProc::FreeBumonData() {
  // The pointers go first, since they point into the vector cleared next.
  m_arBumon.clear();
  m_pBumonData.clear();
  m_pBumonData.shrink_to_fit();
  m_nBumonCnt = 0;
}

// ---- levels and small lookups -----------------------------------------------

uint8_t ClSyukeiProc::GetRowLevel(const StSYUKEIBUMON* g, long entry) const {
  // Turns a department and a Members entry into the row's level: 1 to 6 for totals, 7 and up for
  // employees, 0 for a marker that doesn't fit the department. In a middle department -2 gives 2,
  // -1 gives 6, and employees 8, or 13 when Flag hides the own total.
  if (!g) return 0;
  if (g->BumonId == 0) return entry < 0 ? 4 : 11;
  if (g->ChuCode != 0 && g->ShoCode != 0) return entry < 0 ? 3 : 10;
  if (g->ChuCode != 0) {
    if (entry == -1) return 6;
    if (entry == -2) return 2;
    if (entry == -3) return 0;
    return g->Flag == 1 ? 13 : 8;
  }
  if (entry == -1) return 5;
  if (entry == -2) return 0;
  if (entry == -3) return 1;
  return g->Flag == 1 ? 12 : 7;
}

// The attendance list is three blocks, each with its row items and fixed entries, numbered 4, 5
// and 6. With row counts 3, 2, 1 and fixed counts 1, 0, 2, columns 0 to 3 give 4, columns 4 and 5
// give 5, columns 6 to 8 give 6, and 9 gives 0.
long ClSyukeiProc::GetKintaiKind(long n) const {
  if (n < 0) return 0;
  const long* f = m_tally.kintaiFixed;
  const long* c = m_nKintaiRowCnt;
  if (n < c[0] + f[0]) return 4;
  if (n < c[0] + c[1] + f[0] + f[1]) return 5;
  if (n < c[0] + c[1] + c[2] + f[0] + f[1] + f[2]) return 6;
  return 0;
}

long ClSyukeiProc::GetSoukeiKind(long n) const {
  // Errors are negative and kinds are not, so the caller can tell them apart. No cells at all
  // means MakeSoukei has not run yet.
  if (m_pSoukeiCell.empty()) return kProcOrder;
  if (n < 0 || size_t(n) >= m_pSoukeiCell.size()) return kProcBadArg;
  return m_pSoukeiCell[size_t(n)].Kind;
}

uint8_t ClSyukeiProc::GetItemDigits(uint8_t kind, uint8_t which) {
  if (which == 0) return kind >= 1 && kind <= 3 ? 8 : kind == 4 ? 9 : 11;
  return kind == 1 || kind == 2 || kind == 4 ? 2 : 0;
}

void ClSyukeiProc::MakeExcludeFlag() {
  for (int l = 0; l < 2; ++l) {
    const std::vector<StSYUKEIITEMNAME>& list = l == 0 ? m_pShikyuItem : m_pKojoItem;
    std::vector<uint8_t>& marks = l == 0 ? m_pShikyuExclude : m_pKojoExclude;
    marks.clear();
    try {
      marks.assign(list.size(), 0);
    } catch (const std::bad_alloc&) {
      continue;  // absent: the list forms test on the spot
    }
    for (size_t i = 0; i < list.size(); ++i) {
      StITEMINFO item{};
      long found = 0;
      // A failed lookup leaves the mark at 0, so such an item is treated like one that isn't
      // excluded.
      if (ClGyomuMgr::Instance()->GetItemInfo(&item, list[i].Code, &found) == 0 && found == 1 && item.ItemKind == 3)
        marks[i] = 1;
    }
  }
}

void ClSyukeiProc::TrimLeftCopy(char* out, const char* text) {
  if (!out) return;
  // out is cleared before text is read, so the two must not be the same buffer. Blanks at the end
  // of the text are kept.
  out[0] = '\0';
  if (!text) return;
  while (*text == ' ' || *text == '\t') ++text;
  std::memmove(out, text, std::strlen(text) + 1);
}

// Splits the items into those named in codes and the rest. The printed ones follow the order of
// codes, the others that of items. Entries with no code or not found in the master go to neither
// list.
void ClSyukeiProc::SplitLayoutItem(const StSYUKEIITEMNAME* items, long count, const char (*codes)[9], long codeCount,
                                   std::vector<StSYUKEIITEMNAME>* notPrinted, std::vector<StSYUKEIITEMNAME>* printed) {
  if (notPrinted) notPrinted->clear();
  if (printed) printed->clear();
  if (!items || !notPrinted || !printed) return;
  std::vector<bool> taken(size_t(std::max(0L, count)), false);
  const auto copy = [](const StSYUKEIITEMNAME& e) {
    StSYUKEIITEMNAME c = e;
    TrimLeftCopy(c.Name, e.Name);
    return c;
  };
  for (long k = 0; codes && k < codeCount; ++k)
    for (long i = 0; i < count; ++i) {
      const StSYUKEIITEMNAME& e = items[i];
      if (!e.Code[0] || !e.Found || std::strncmp(e.Code, codes[k], 9) != 0) continue;
      bool already = false;
      // An item code can occur more than once in items, and a code can be repeated in codes;
      // either way it is printed once. The same test below keeps a printed code's other entries
      // out of the rest.
      for (long j = 0; j < count && !already; ++j) already = taken[size_t(j)] && std::strncmp(items[j].Code, e.Code, 9) == 0;
      if (!already) {
        printed->push_back(copy(e));
        taken[size_t(i)] = true;
      }
      break;
    }
  for (long i = 0; i < count; ++i) {
    const StSYUKEIITEMNAME& e = items[i];
    if (!e.Code[0] || !e.Found) continue;
    bool already = false;
    for (long j = 0; j < count && !already; ++j) already = taken[size_t(j)] && std::strncmp(items[j].Code, e.Code, 9) == 0;
    if (!already) notPrinted->push_back(copy(e));
  }
}

int64_t ClSyukeiProc::ConvMinToHmLong(int32_t t) { return CConvertTime::ConvMinute2Hour(t); }
// Returns minutes in hundredths: 13000 (1:30) gives (60 + 30) * 100 = 9000. ConvMinToHm expects
// ten-thousandths, which is why the two adding functions multiply by 100 before calling it: 900000
// gives 13000 again.
int64_t ClSyukeiProc::ConvHmToMin(int64_t hm) { return ((hm / 10000) * 60 + (hm / 100) % 100) * 100; }
int64_t ClSyukeiProc::ConvMinToHm(int64_t m) { return (m / 10000 / 60) * 10000 + ((m / 10000) % 60) * 100; }
// t must be minutes in hundredths, like the result of ConvHmToMin: 2000 stands for 20 minutes.
int64_t ClSyukeiProc::AddMinToHm(int64_t hm, int32_t t) { return ConvMinToHm((t + ConvHmToMin(hm)) * 100); }
int64_t ClSyukeiProc::AddMin64ToHm(int64_t hm, int64_t t) { return ConvMinToHm((t + ConvHmToMin(hm)) * 100); }

// ---- grid rows --------------------------------------------------------------

long ClSyukeiProc::EmployeeRow(StSYUKEIROW* row, long shain, long hyojiJun, long hyojiKbn) const {
  const StSYUKEISHAIN* e = Shain(shain);
  if (!e) return kProcBadArg;
  if (hyojiJun == 0) SyukeiCopy(row->Caption, sizeof row->Caption, e->BumonName);
  std::snprintf(row->Code, sizeof row->Code, "%06d", static_cast<int>(e->ShainCode));
  SyukeiCopy(row->Name, sizeof row->Name, e->Name);
  row->Date = e->TaishokuYMD;
  std::vector<char> hed;
  Emp emp;
  if (long r = EmpOf(shain, hyojiKbn, &hed, &emp)) return r;
  long slot = 0;
  for (int section = 0; section < 4; ++section) {
    // A hidden section is skipped without moving slot, so payments start at column 0 when
    // attendance is hidden. Total cells don't move, and their readers add m_nKintaiCnt to make up
    // for it.
    if (section == 0 ? !(hyojiKbn & kKintai) : !(hyojiKbn & kShikyuKojo)) continue;
    if (long r = Values(emp, section, row, &slot, nullptr)) return r;
  }
  return 0;
}

long ClSyukeiProc::GetMtrxData(StSYUKEIROW* rows, long first, long count, long hyojiJun, long hyojiKbn) {
  if (!rows) return kProcBadArg;
  // The department orders find the first row by a walk from the start, as
  // GetBumonRow does, and step on from there: a page costs one walk.
  const auto shown = [&](size_t g, size_t m) {
    const int32_t e = m_arBumon[g]->Members[m];
    return !(e == -1 && m_arBumon[g]->Flag == 1) && (hyojiJun != 2 || e < 0);
  };
  size_t g = 0, m = 0;
  // Moves to the nearest visible entry and stays put if it is already on one. Callers therefore
  // step m first; without that the same row would come back.
  const auto next = [&] {
    for (;;) {
      if (g >= m_arBumon.size()) return;
      if (m < m_arBumon[g]->Members.size()) {
        if (shown(g, m)) return;
        ++m;
      } else {
        ++g, m = 0;
      }
    }
  };
  if (hyojiJun != 0) {
    next();
    for (long n = 0; n < first && g < m_arBumon.size(); ++n) ++m, next();
  }
  for (long i = 0; i < count; ++i) {
    StSYUKEIROW* row = &rows[i];
    std::memset(row, 0, sizeof *row);
    if (hyojiJun == 0) {
      if (long e = EmployeeRow(row, first + i, hyojiJun, hyojiKbn)) return e;
      continue;
    }
    // The rows before this one are already filled when the error is returned.
    if (first < 0 || g >= m_arBumon.size()) return kProcBadArg;  // past the last row
    const long entry = m_arBumon[g]->Members[m];
    // Must come before SetBumonKeiRow, which picks label and indent by the level.
    row->Level = GetRowLevel(m_arBumon[g], entry);
    if (entry < 0) SetBumonKeiRow(row, long(g), hyojiKbn, entry);
    else if (long e = EmployeeRow(row, entry, hyojiJun, hyojiKbn)) return e;
    ++m, next();
  }
  return 0;
}

long ClSyukeiProc::GetRowCount(long hyojiJun) const {
  if (hyojiJun == 0) return m_nShainCnt;
  long n = 0;
  for (const StSYUKEIBUMON* g : m_arBumon)
    for (int32_t m : g->Members)
      if (!(m == -1 && g->Flag == 1) && (hyojiJun == 1 || m < 0)) ++n;
  return n;
}

long ClSyukeiProc::GetShainCount(long hyojiJun) const {
  if (hyojiJun == 0) return m_nShainCnt;
  if (hyojiJun != 1 && hyojiJun != 2) return 0;
  long n = 0;
  // The own counts are added, since Members also holds the markers of the total rows and its size
  // would be too high.
  for (const StSYUKEIBUMON* g : m_arBumon) n += g->Ninzu;
  return n;
}

void ClSyukeiProc::GetSoukeiStr(char* text, long col, long hyojiKbn, int64_t* value) const {
  TotalText(m_pSoukeiCell, text, col, hyojiKbn, value);
}

void ClSyukeiProc::GetPrnSoukeiStr(char* text, long col, long hyojiKbn) const {
  TotalText(m_pPrnSoukeiCell, text, col, hyojiKbn, nullptr);
}

// Sums the employees whose mark is set; marks has the order of m_pShainData. The number of cells
// comes from the grand total, so MakeSoukei has to run first, or there are no cells to fill.
long ClSyukeiProc::SumPrnSoukei(const uint8_t* marks, long count, long hyojiKbn) {
  const std::vector<StSYUKEIITEMNAME>* lists[4] = {&m_pKintaiItem, &m_pShikyuItem, &m_pKojoItem, &m_pSonotaItem};
  m_pPrnSoukeiCell.clear();
  const long cells = static_cast<long>(m_pSoukeiCell.size());
  try {
    m_pPrnSoukeiCell = SyukeiCells(cells, 0, lists);
  } catch (const std::bad_alloc&) {
    return kProcNoMemory;
  }
  // AddShainCell limits itself by m_nValueCnt, so this is lent the number of cells and put back
  // afterwards, also when an employee failed.
  const long keep = m_nValueCnt;
  m_nValueCnt = cells;
  long r = 0;
  for (long i = 0; i < m_nShainCnt && i < count && !r; ++i)
    if (marks[i]) r = AddShainCell(m_pPrnSoukeiCell.data(), hyojiKbn, 1, i);
  m_nValueCnt = keep;
  return r;
}

// Formats one total cell. For a column outside the cells the text is empty and value stays
// untouched, so callers should give it a starting value.
void ClSyukeiProc::TotalText(const std::vector<StSYUKEICELL>& cells, char* text, long col, long hyojiKbn,
                             int64_t* value) const {
  if (!text) return;
  text[0] = '\0';
  const long at = (hyojiKbn & kShikyuKojo) && !(hyojiKbn & kKintai) ? col + m_nKintaiCnt : col;
  if (at < 0 || size_t(at) >= cells.size()) return;
  const StSYUKEICELL& c = cells[size_t(at)];
  const short width = GetItemDigits(c.Kind, 0), decimals = GetItemDigits(c.Kind, 1);
  CY v;
  v.int64 = c.Value;
  // Columns of the third attendance block are printed as times. The unshifted col is right here,
  // because with attendance displayed the columns and cells have the same numbers.
  if ((hyojiKbn & kKintai) && GetKintaiKind(col) == 6) CConvertTime::ConvertTime(text, v, width, true, 0);
  else CConv().ConvCYtoStr(text, v, width, decimals);
  if (value) *value = c.Value;
}

long ClSyukeiProc::GetShainList(StSYUKEISHAINLIST* out, long first, long count) const {
  if (!out || first < 0 || count < 0 || first + count > m_nShainCnt) return kProcBadArg;
  for (long i = 0; i < count; ++i) {
    const StSYUKEISHAIN& e = m_pShainData[size_t(first + i)];
    out[i].ShainCode = e.ShainCode;
    SyukeiCopy(out[i].Name, sizeof out[i].Name, e.Name);
  }
  return 0;
}

// Frees the list's old array and builds a new one, which the caller gives back through
// FreeBumonList. list must therefore be initialised before the first call. Entry 0, with code -1,
// stands for all departments.
long ClSyukeiProc::MakeBumonList(StSYUKEIPRNBUMON* list) const {
  if (!list) return kProcBadArg;
  FreeBumonList(list);
  const size_t n = m_arBumon.size() + 1;
  list->pBumonList = new (std::nothrow) StSYUKEIBUMONLIST[n]{};
  if (!list->pBumonList) return kProcNoMemory;
  list->nBumonCnt = static_cast<int32_t>(n);
  StSYUKEIBUMONLIST& all = list->pBumonList[0];
  all.BumonCode = -1, all.LineBits = all.SelBits = 8, all.Level = 1;
  for (size_t k = 1; k < n; ++k) {
    const StSYUKEIBUMON& g = *m_arBumon[k - 1];
    StSYUKEIBUMONLIST& b = list->pBumonList[k];
    b.BumonCode = g.BumonId;
    b.Name = g.Name;
    int seen = 0;
    // Looks at the first three visible entries only: the markers stand in front of the employees,
    // and there are at most three. Bit 1 means the department has a middle or large total row, bit
    // 2 one of its own.
    for (int32_t m : g.Members) {
      if (m == -1 && g.Flag == 1) continue;
      if (seen++ == 3) break;
      if (m == -2 || m == -3) b.LineBits |= 1;
      if (m == -1) b.LineBits |= 2;
    }
    b.SelBits = b.LineBits;
    b.Level = g.ChuCode == 0 ? 1 : g.ShoCode == 0 ? 2 : 3;
  }
  return 0;
}

void ClSyukeiProc::FreeBumonList(StSYUKEIPRNBUMON* list) {
  if (!list) return;
  delete[] list->pBumonList;
  *list = StSYUKEIPRNBUMON{};
}

// ---- item columns -----------------------------------------------------------

long ClSyukeiProc::ReadItemName(long from, long to, long hyojiKbn, long* total, long* over) {
  if (!total || !over) return kProcBadArg;
  // The overflow flag collects a bit from each list, so it is reset once here. The row count is
  // reset between the lists, because each has its own limit.
  ClearItemOver();
  long n[4] = {};
  if (long r = MakeKintaiItem(from, to, &n[0])) return r;
  ClearRowsItemCnt();
  if (long r = MakeShikyuItem(from, to, &n[1])) return r;
  ClearRowsItemCnt();
  if (long r = MakeKojoItem(from, to, hyojiKbn, &n[2])) return r;
  if (long r = MakeSonotaItem(&n[3])) return r;
  *total = n[0] + n[1] + n[2] + n[3];
  *over = m_nItemOverFlag;
  return 0;
}

// Finds the item of a displayed column by taking off each list's length in turn. With payments
// alone, column 0 is the first payment item; with attendance of 10 and payments of 20, column 12
// is payment item 2. section is counted from 1.
const StSYUKEIITEMNAME* ClSyukeiProc::ItemAt(long n, long hyojiKbn, int* section) const {
  const std::vector<StSYUKEIITEMNAME>* lists[4] = {&m_pKintaiItem, &m_pShikyuItem, &m_pKojoItem, &m_pSonotaItem};
  const long counts[4] = {m_nKintaiCnt, m_nShikyuCnt, m_nKojoCnt, m_nSonotaCnt};
  const bool kin = hyojiKbn & kKintai, pay = hyojiKbn & kShikyuKojo;
  const int from = pay && !kin ? 1 : 0, to = pay ? 4 : 1;
  if (n < 0) return nullptr;
  for (int l = from; l < to; ++l) {
    if (n < counts[l] && size_t(n) < lists[l]->size()) {
      if (section) *section = l + 1;
      return &(*lists[l])[size_t(n)];
    }
    n -= counts[l];
  }
  return nullptr;
}

const char* ClSyukeiProc::GetItemName(long n, long hyojiKbn) const {
  const StSYUKEIITEMNAME* e = ItemAt(n, hyojiKbn, nullptr);
  return e ? e->Name : "";
}

const char* ClSyukeiProc::GetItemKey(long n, long hyojiKbn) const {
  const StSYUKEIITEMNAME* e = ItemAt(n, hyojiKbn, nullptr);
  return e ? e->Code : "";
}

long ClSyukeiProc::GetItemCount(long hyojiKbn) const {
  const bool kin = hyojiKbn & kKintai, pay = hyojiKbn & kShikyuKojo;
  // With neither bit set the attendance items are counted, matching ItemAt, which searches that
  // list in the same case.
  return (kin || !pay ? m_nKintaiCnt : 0) + (pay ? m_nShikyuCnt + m_nKojoCnt + m_nSonotaCnt : 0);
}

void ClSyukeiProc::GetSoukeiCode(char* text, long n, long hyojiKbn) const {
  if (!text) return;
  text[0] = '\0';
  if ((hyojiKbn & kShikyuKojo) && !(hyojiKbn & kKintai)) n += m_nKintaiCnt;
  if (n >= 0 && size_t(n) < m_pSoukeiCell.size()) SyukeiCopy(text, 9, m_pSoukeiCell[size_t(n)].Code);
}

long ClSyukeiProc::SetItemColInfo(StSYUKEIITEMCOL* col, long n) const {
  if (!col) return kProcBadArg;
  int section = 0;
  const StSYUKEIITEMNAME* e = ItemAt(n, kKintai | kShikyuKojo, &section);
  // A column without an item is no error: col keeps the caller's values.
  if (!e) return 0;
  SyukeiCopy(col->Code, sizeof col->Code, e->Code);
  SyukeiCopy(col->Name, sizeof col->Name, e->Name);
  col->Section = section;
  static const char* const kFixed[] = {"課税支給", "非税支給", "支給合計", "社保合計", "課税対象",
                                       "年調年税", "源泉徴収", "控除合計"};
  // The last section and the totals named above are marked, which makes MakeItemCol list them
  // without any group setting. The section test keeps an item with the same code elsewhere from
  // being taken for one.
  bool fixed = section == 4;
  for (const char* f : kFixed)
    if ((section == 2 || section == 3) && std::strcmp(e->Code, f) == 0) fixed = true;
  if (fixed) {
    col->Mark = 1;
    if (m_tally.fixedGroupKind) col->GroupKind = 2;
  }
  return 0;
}

namespace {

// The codes of one kept result set.
long SyukeiCodes(ClSyukeiAccess* acr, ClSyukeiAccess::Slot slot, long rows, bool withValue,
                 std::vector<StK020GROUPITEM>* out) {
  out->clear();
  for (long i = 0; i < rows; ++i) {
    StK020GROUPITEM g{};
    long r = 0;
    if (withValue) {
      r = acr->GetCacheData(slot, i, &g, sizeof g);
    } else {
      StK020ROWSNAME c{};
      r = acr->GetCacheData(slot, i, &c, sizeof c);
      std::memcpy(g.ItemCode, c.ItemCode, sizeof g.ItemCode);
    }
    if (r) return r;
    // The codes are compared with strcmp later on, so a code filling its whole field needs its end
    // set here.
    g.ItemCode[sizeof g.ItemCode - 1] = '\0';
    out->push_back(g);
  }
  return 0;
}

const StK020GROUPITEM* SyukeiFind(const std::vector<StK020GROUPITEM>& list, const char* code) {
  for (const StK020GROUPITEM& g : list)
    if (std::strcmp(g.ItemCode, code) == 0) return &g;
  return nullptr;
}

}  // namespace

long ClSyukeiProc::MakeItemCol(long group, long bumon, long from, long to, long hyojiJun, long allItem,
                               long zeroItem, long* count) {
  (void)bumon;  // the item lists are the period's
  // count reads -1 until everything has succeeded, which sets a failure apart from a tally without
  // columns.
  if (!count) return kProcBadArg;
  *count = -1;
  if (!m_pAccess) return kProcOrder;
  long n = 0, over = 0;
  if (long r = ReadItemName(from, to, kKintai | kShikyuKojo | kNencho, &n, &over)) return r;
  const long heads = hyojiJun == 0 ? 2 : 3;
  // Leaves room for the leading columns, 2 in employee order and 3 otherwise, within the
  // kSyukeiCols of a row. Columns are cut off at the end.
  if (n + heads > kSyukeiCols) n = kSyukeiCols - heads;
  m_pItemCol.clear();
  m_nItemColCnt = 0;
  try {
    m_pItemCol.assign(size_t(n), StSYUKEIITEMCOL{});
  } catch (const std::bad_alloc&) {
    return kProcNoMemory;
  }
  // A: items of any group's settings, B: of a setting 1 (all groups); C: one
  // group's settings with their values; D, E: items with rows in the period.
  std::vector<StK020GROUPITEM> a, b, c, d, e;
  const bool byGroup = m_tally.itemsByGroup;
  const bool all = byGroup && group == 0;
  long rows = 0;
  if (all) {
    if (long r = m_pAccess->ReadGroupItemInfoNoSelect(0, &rows)) return r;
    if (long r = SyukeiCodes(m_pAccess, ClSyukeiAccess::kNoSelect0, rows, false, &a)) return r;
    if (long r = m_pAccess->ReadGroupItemInfoNoSelect(1, &rows)) return r;
    if (long r = SyukeiCodes(m_pAccess, ClSyukeiAccess::kNoSelect1, rows, false, &b)) return r;
  } else {
    if (long r = byGroup ? m_pAccess->ReadGroupItemInfo(group, &rows) : m_pAccess->ReadGroupItemInfoNoSelect(0, &rows))
      return r;
    if (long r = SyukeiCodes(m_pAccess, ClSyukeiAccess::kGroupItem, rows, true, &c)) return r;
  }
  // Each result is copied out before the next read. Without itemsByGroup these names arrive in the
  // slots kNoSelect0 and kNoSelect1, so those must hold nothing that is still needed.
  if (long r = m_pAccess->ReadKinRowsNameGroup(group, from, to, &rows)) return r;
  if (long r = SyukeiCodes(m_pAccess, byGroup ? ClSyukeiAccess::kKinGroup : ClSyukeiAccess::kNoSelect0, rows, false,
                           &d))
    return r;
  if (long r = m_pAccess->ReadSkjRowsNameGroup(group, from, to, &rows)) return r;
  if (long r = SyukeiCodes(m_pAccess, byGroup ? ClSyukeiAccess::kSkjGroup : ClSyukeiAccess::kNoSelect1, rows, false,
                           &e))
    return r;
  for (long i = 0; i < n; ++i) {
    StSYUKEIITEMCOL& col = m_pItemCol[size_t(i)];
    SetItemColInfo(&col, i);
    if (all) {
      if (SyukeiFind(a, col.Code)) col.GroupKind = 1;
      if (SyukeiFind(b, col.Code)) col.Mark = 1;
    } else if (const StK020GROUPITEM* g = SyukeiFind(c, col.Code)) {
      col.GroupKind = 1;
      if (g->Value == 1) col.Mark = 1;
    }
    // An item that no setting names but that has rows in the period becomes kind 2, which is
    // listed even without allItem. A kind set earlier is not replaced.
    if (col.GroupKind == 0 && (SyukeiFind(d, col.Code) || SyukeiFind(e, col.Code))) col.GroupKind = 2;
  }
  // The sums come after the columns because the zero test needs them. With attendance in the
  // selection, cell i belongs to column i and no shift is needed.
  if (long r = MakeSoukei(kKintai | kShikyuKojo | kNencho, n)) return r;
  for (long i = 0; i < n; ++i) {
    StSYUKEIITEMCOL& col = m_pItemCol[size_t(i)];
    int64_t v = 0;
    char text[40];
    GetSoukeiStr(text, i, kKintai | kShikyuKojo | kNencho, &v);
    col.NonZero = v != 0;
    const bool listed = col.GroupKind == 2 || col.Mark == 1;
    const bool ofGroup = col.GroupKind != 0 || col.Mark == 1;
    bool shown;
    // Without allItem a column needs kind 2 or a mark, so one with kind 1 and no mark is left out.
    // With allItem and a single group, any kind or mark will do; for all groups every column
    // passes. zeroItem then takes away those whose total is 0.
    if (!allItem) shown = listed;
    else if (!byGroup || group == 0) {
      shown = true;
      if (byGroup && !zeroItem && col.GroupKind == 0) col.GroupKind = 2;
    } else {
      shown = ofGroup;
    }
    if (zeroItem && !col.NonZero) shown = false;
    col.Shown = shown;
  }
  m_nItemColCnt = n;
  *count = n;
  return 0;
}

long ClSyukeiProc::GetItemCol(StSYUKEIITEMCOL* out, long n) const {
  if (!out || n < 0 || n >= m_nItemColCnt) return kProcBadArg;
  *out = m_pItemCol[size_t(n)];
  return 0;
}

// Returns -1 for a code without a column and leaves out unchanged; bad arguments have a code of
// their own.
long ClSyukeiProc::FindItemCol(StSYUKEIITEMCOL* out, const char* code) const {
  if (!out || !code) return kProcBadArg;
  for (long i = 0; i < m_nItemColCnt; ++i)
    if (std::strcmp(m_pItemCol[size_t(i)].Code, code) == 0) {
      *out = m_pItemCol[size_t(i)];
      return 0;
    }
  return -1;
}
