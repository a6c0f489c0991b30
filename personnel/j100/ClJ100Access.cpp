// The work-group screen's statements. Text arguments have their quotes
// doubled; a multi-statement change runs in one transaction on connection
// 16 and rolls back at its first failure.
#include "ClJ100Access.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "procs/J100Procs.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/conv.h"

namespace {

constexpr unsigned short kConn = 16;

// Quote-doubled copy of a text of at most `width` bytes.
struct Quoted {
  explicit Quoted(const char* s) {
    CConv c;
    c.SingleQuartForm(text, s ? s : "");
  }
  char text[256];
};

// The calendar's day texts.
void DayText(char* out, size_t n, long y, long m, long d) { std::snprintf(out, n, "%04ld-%02ld-%02ld", y, m, d); }
void DateTimeText(char* out, size_t n, double date) {
  wp::DateParts p{};
  if (!wp::DateToParts(date, &p)) wp::DateToParts(0.0, &p);
  std::snprintf(out, n, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

// Ends a transaction: commit on success, else roll back and keep the code.
long Finish(long rc) {
  if (rc >= 0) {
    rc = ClDataAcr::CommitTrans(kConn);
    if (rc >= 0) return 0;
  }
  ClDataAcr::RollbackTrans(kConn);
  return rc;
}

template <class T>
T* Lock(HGLOBAL h) {
  return static_cast<T*>(GlobalLock(h));
}

}  // namespace

ClJ100Access::ClJ100Access() {
  J100RegisterProcedures();
  std::memset(m_sql, 0, sizeof m_sql);
}
ClJ100Access::~ClJ100Access() { Release(); }

void ClJ100Access::Release() {
  delete m_shain;
  m_shain = nullptr;
}

long ClJ100Access::Write(const char* text) {
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, text, 0);
  return r < 0 ? r : 0;
}

long ClJ100Access::GetGroup(HGLOBAL* block, long* count) {
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_GetGroup}");
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_STR, 31}, {35, DBTYPE_I4, 4}, {39, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, m_sql, bind, 4, 32, &rows); r < 0) return r;
  if (rows < 1) return -31008;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(rows) * sizeof(StJ100GROUP));
  if (!h) return -10000;
  auto* p = Lock<StJ100GROUP>(h);
  long r = 0;
  for (long i = 0; i < rows && r >= 0; ++i) r = acr.GetCacheData(sizeof(StJ100GROUP), reinterpret_cast<char*>(p + i), i);
  GlobalUnlock(h);
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *block = h;
  *count = rows;
  return 0;
}

long ClJ100Access::GetSgrptInfo(StSGRPINFO* rec, long* rows) {
  if (!rec || !rows) return -10007;
  *rows = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_GetSgrptInfo}");
  const dacr::TableDef& t = dacr::TableOf<StSGRPINFO>();
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, m_sql, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, 72, &n); r < 0)
    return r;
  if (n < 1) return -31008;
  if (long r = acr.GetCacheData(sizeof *rec, reinterpret_cast<char*>(rec), 0); r < 0) return r;
  *rows = n;
  return 0;
}

long ClJ100Access::AddGroup(StJ100GRPDATA d, long year, long value, long lastYM) {
  if (long r = ClDataAcr::BeginTrans(kConn); r < 0) return r;
  const long (*times)[3] = CoreDefaultTimeRows();
  long rc = 0;
  auto run = [&](const char* text) {
    if (rc >= 0) rc = Write(text);
  };
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_InsertSGRPT(%ld, '%s', %ld, %ld, %ld )} ", (long)d.no,
                Quoted(d.name).text, (long)d.closeDay, (long)d.dayChange, value);
  run(m_sql);
  for (long s = 1; s <= kJ100Stds && rc >= 0; ++s) {
    std::snprintf(m_sql, sizeof m_sql,
                  "{call kqel_sp_J100_InsertSSTDT2(%ld, %ld, '%s', %ld, %ld, %ld, %ld, %ld, %ld, '%s', '%s' )} ",
                  (long)d.no, s, Quoted(d.Name(s)).text, (long)d.colors[s - 1], 0L, 0L, 0L, 0L, 0L,
                  Quoted(d.shortNames[s - 1]).text, Quoted(d.comments[s - 1]).text);
    run(m_sql);
    for (long r = 1; r <= kJ100Times && rc >= 0; ++r) {
      const long* t = s == 1 ? times[r - 1] : times[0];
      std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_InsertSTDTT(%ld, %ld, %ld, %ld, %ld, %ld )} ",
                    (long)d.no, s, r, t[0], t[1], t[2]);
      run(m_sql);
    }
    for (long r = 1; r <= kJ100Fracs && rc >= 0; ++r) {
      std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_InsertSTDFT(%ld, %ld, %ld, %ld, %ld )} ", (long)d.no, s,
                    r, 0L, 0L);
      run(m_sql);
    }
    for (long r = 1; r <= kJ100Sums && rc >= 0; ++r) {
      std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_InsertSTDST(%ld, %ld, %ld, %ld, %ld)} ", (long)d.no, s,
                    r, 0L, 0L);
      run(m_sql);
    }
  }
  if (rc >= 0) {
    char first[16], last[16], a1[24], a2[24];
    DayText(first, sizeof first, year - 1, 11, 1);
    DayText(last, sizeof last, lastYM / 100, 12, 31);
    DateTimeText(a1, sizeof a1, d.date1);
    DateTimeText(a2, sizeof a2, d.date2);
    // Position 1 of the week (Sunday) is the legal holiday, the others
    // ordinary working days.
    const Quoted holiday(d.Name(2)), work(d.Name(1));
    std::snprintf(m_sql, sizeof m_sql,
                  "{call kqel_sp_J100_CreateGCALT('%s','%s',%ld,'%s','%s','%s','%s',%ld,%ld,%ld,%ld,%ld,%ld,%ld,'%s',"
                  "'%s','%s','%s','%s','%s','%s')}",
                  first, last, (long)d.no, a1, a2, "", "", 2L, 1L, 1L, 1L, 1L, 1L, 1L, holiday.text, work.text,
                  work.text, work.text, work.text, work.text, work.text);
    run(m_sql);
  }
  return Finish(rc);
}

long ClJ100Access::UpdateGroup(StJ100GRPDATA d, const StSGRPINFO* read) {
  if (long r = ClDataAcr::BeginTrans(kConn); r < 0) return r;
  // Another workstation's change of the group since it was read is refused.
  if (read)
    if (long r = ClTblAcr::Instance()->HoldSgrpInfo(read); r < 0) return Finish(r);
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_UpdateSGRPT(%d, '%s', %d, %d)}", d.no, Quoted(d.name).text,
                d.closeDay, d.dayChange);
  long rc = Write(m_sql);
  // Standards 1..3 keep their texts.
  for (int s = 4; s <= kJ100Stds && rc >= 0; ++s) {
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_UpdateSSTDT2(%d, %d, '%s', '%s', '%s', %d)}", d.no, s,
                  Quoted(d.Name(s)).text, Quoted(d.shortNames[s - 1]).text, Quoted(d.comments[s - 1]).text,
                  static_cast<int>(d.colors[s - 1]));
    rc = Write(m_sql);
  }
  return Finish(rc);
}

long ClJ100Access::UpdateSSTDT2(const StJ100GRPDATA* d, long std, const char* name, const char* shortName,
                                const char* comment, unsigned long color) {
  if (!d || !name || !shortName || !comment) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_UpdateSSTDT2(%d, %d, '%s', '%s', '%s', %d)}", d->no,
                static_cast<int>(std), Quoted(name).text, Quoted(shortName).text, Quoted(comment).text,
                static_cast<int>(color));
  return Write(m_sql);
}

long ClJ100Access::CountRows(const char* text, long* rows) {
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, bind, 1, 8, &n);
  if (r < 0) return r;
  *rows = n;
  return 0;
}

long ClJ100Access::SearchSHEDTGroupId(long group, long* inUse) {
  if (!inUse) return -10007;
  *inUse = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_Search_SHEDTGroupId(%d)}", static_cast<int>(group));
  long rows = 0;
  if (long r = CountRows(m_sql, &rows); r < 0) return r;
  *inUse = rows > 0 ? 1 : 0;
  return 0;
}

long ClJ100Access::DeleteGroup(long group) {
  if (long r = ClDataAcr::BeginTrans(kConn); r < 0) return r;
  long rc = 0;
  for (const char* t : {"SGSWT", "SGSDT", "STDST", "STDFT", "STDTT", "SSTDT", "GCALT", "SGRPT"}) {
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_Delete%s(%d)}", t, static_cast<int>(group));
    if ((rc = Write(m_sql)) < 0) break;
  }
  return Finish(rc);
}

long ClJ100Access::UpdateStandard(HGLOBAL stds, HGLOBAL times, HGLOBAL fracs, HGLOBAL sums, long pos) {
  if (!stds || !times || !fracs || !sums || pos < 0 || pos >= kJ100Stds) return -10007;
  if (long r = ClDataAcr::BeginTrans(kConn); r < 0) return r;
  auto* sd = Lock<StSSTDINFO>(stds);
  auto* td = Lock<StSTDTINFO>(times);
  auto* fd = Lock<StSTDFINFO>(fracs);
  auto* md = Lock<StSTDSINFO>(sums);
  long rc = 0;
  StSSTDINFO& s = sd[pos];
  // Per-unit break values mean nothing with another break unit.
  if (s.BreakManage != 2) s.TimeUnit = s.Unit = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_UpdateSstdInfo(%ld, %ld, %ld, %ld, %ld, %ld, %ld )} ",
                (long)s.GroupID, (long)s.StdID, (long)s.WorkManage, (long)s.BreakManage, (long)s.TimeUnit,
                (long)s.Unit, (long)s.FractionYN);
  rc = Write(m_sql);
  const long g = td[0].GroupID, st = td[0].StdID;
  for (int r = 0; r < kJ100Times && rc >= 0; ++r) {
    const bool perUnit = s.BreakManage == 2 && r >= 5 && r <= 7;
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_UpdateStdtInfo(%ld, %ld, %ld, %ld, %ld, %ld )} ", g, st,
                  (long)td[r].StdTimeCode, perUnit ? -1L : (long)td[r].StartTime, perUnit ? -1L : (long)td[r].EndTime,
                  perUnit ? -1L : (long)td[r].TimeSetting);
    rc = Write(m_sql);
  }
  // Day-unit rounding (rows 1, 2) is the standard's own; the month-unit
  // rows 3..11 are one setting of the group, stored from standard 1 into
  // all fifteen.
  for (int r = 0; r < 2 && rc >= 0; ++r) {
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_UpdateStdfInfo(%ld, %ld, %ld, %ld, %ld )} ",
                  (long)fd[r].GroupID, (long)fd[r].StdID, (long)fd[r].FractionCode, (long)fd[r].FractionValue1,
                  (long)fd[r].FractionValue2);
    rc = Write(m_sql);
  }
  if (fd[0].StdID == 1)
    for (long each = 1; each <= kJ100Stds && rc >= 0; ++each)
      for (int r = 2; r < kJ100Fracs && rc >= 0; ++r) {
        std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_UpdateStdfInfo(%ld, %ld, %ld, %ld, %ld )} ",
                      (long)fd[r].GroupID, each, (long)fd[r].FractionCode, (long)fd[r].FractionValue1,
                      (long)fd[r].FractionValue2);
        rc = Write(m_sql);
      }
  for (int r = 0; r < kJ100Sums && rc >= 0; ++r) {
    std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_UpdateStdsInfo(%ld, %ld, %ld, %ld, %ld)} ",
                  (long)md[r].GroupID, (long)md[r].StdID, (long)md[r].SumConditionCode, (long)md[r].SumValue1,
                  (long)md[r].SumValue2);
    rc = Write(m_sql);
  }
  GlobalUnlock(sums);
  GlobalUnlock(fracs);
  GlobalUnlock(times);
  GlobalUnlock(stds);
  return Finish(rc);
}

long ClJ100Access::GetSHEDTShainID(long group, long* rows) {
  if (!rows) return -10007;
  *rows = 0;
  Release();
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_GetSHEDTShainID(%d)}", static_cast<int>(group));
  m_shain = new (std::nothrow) ClDataAcr();
  if (!m_shain) return -10000;
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  long n = 0;
  long r = m_shain->CreateRecordset(1, m_sql, bind, 1, 8, &n);
  if (r < 0 || n < 1) Release();
  if (r < 0) return r;
  *rows = n;
  return 0;
}

long ClJ100Access::GetShainID(long* shain, long row) {
  if (!shain) return -10007;
  if (!m_shain) return -10008;
  int32_t v = 0;
  long r = m_shain->GetCacheData(4, reinterpret_cast<char*>(&v), row);
  if (r != 0) {
    Release();
    return r;
  }
  *shain = v;
  return 0;
}

long ClJ100Access::SearchSkntt(long shain, long ym, long* rows) {
  if (!rows) return -10007;
  *rows = 0;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J100_SearchSkntt(%d, %d)}", static_cast<int>(shain),
                static_cast<int>(ym));
  return CountRows(m_sql, rows);
}
