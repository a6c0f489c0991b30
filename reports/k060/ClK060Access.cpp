// The annual pay list's data access (see ClK060Access.h).
#include "ClK060Access.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "ClDataAcr.h"
#include "common/SyukeiBind.h"
#include "procs/K060Procs.h"
#include "win/oledate.h"
#include "wlib/decimal.h"

namespace {

#pragma pack(push, 1)
struct StK060SUMREC {
  int32_t Key, C2;
  int64_t Kin;
};
struct StK060DATEREC {
  int32_t Year;
  double Dates[5];
};
#pragma pack(pop)

const SyukeiBind& K060SyainBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31},
                            {DBTYPE_DATE, 8}};
  return b;
}
const SyukeiBind& K060SumBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}};
  return b;
}
const SyukeiBind& K060DateBind() {
  static const SyukeiBind b(DBTYPE_I4, DBTYPE_DATE, 5);
  return b;
}

std::string K060Call(const char* fmt, long a, long b, long c) {
  char t[160];
  std::snprintf(t, sizeof t, fmt, a, b, c);
  return t;
}

}  // namespace

ClK060Access::ClK060Access() { K060RegisterProcedures(); }

ClK060Access::~ClK060Access() { delete m_pAcr; }

long ClK060Access::GetSyainData(const StK060SYUKEIINFO* c, const StK060BUMON* b, long* count) {
  if (!c || !b || !count) return -10007;
  *count = 0;
  m_cond = *c;
  m_year = 0;
  delete m_pAcr;
  m_pAcr = new (std::nothrow) ClDataAcr(3, 30);
  if (!m_pAcr) return -10000;
  const long p1 = c->Yaku ? c->Yaku : 0, p2 = c->Yaku ? c->Yaku : 9999;
  const long s1 = c->Sex ? c->Sex : 0, s2 = c->Sex ? c->Sex : 2;
  char t[200];
  std::snprintf(t, sizeof t, "{call kwen_sp_K060_SyainData_Order%s3(%d, %d, %d, %ld, %ld, %ld, %ld, %ld)}",
                c->Order ? "BumonID" : "ShainID", b->DaiCode, b->ChuCode, b->ShoCode, p1, p2, s1, s2, long(c->Status));
  m_sql = t;
  const SyukeiBind& bind = K060SyainBind();
  long n = 0;
  const long r = m_pAcr->CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(), 48, &n);
  if (r < 0) {
    delete m_pAcr;
    m_pAcr = nullptr;
    return r;
  }
  *count = n;
  return 0;
}

long ClK060Access::GetSyainInfo(StK060SYAININFO* row, long index) {
  if (!row) return -10007;
  if (!m_pAcr) return -10008;
  const long r = m_pAcr->GetCacheData(sizeof *row, reinterpret_cast<char*>(row), index);
  return r < 0 ? r : 0;
}

long ClK060Access::GetKyuyoTotal(long shain, int64_t* sum) {
  if (!sum) return -10007;
  *sum = 0;
  m_sql = K060Call("{call kwen_sp_K060_KyuyoData(%ld,%ld,%ld)}", shain, m_cond.Start, m_cond.End);
  const SyukeiBind& bind = K060SumBind();
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(), 24, &n);
  if (r < 0) return r;
  _CDecimal total(0L);
  for (long i = 0; i < n; ++i) {
    StK060SUMREC rec{};
    if ((r = acr.GetCacheData(sizeof rec, reinterpret_cast<char*>(&rec), i)) < 0) return r;
    CY v;
    v.int64 = rec.Kin;
    total += v;
  }
  *sum = total.GetCY().int64;
  return 0;
}

long ClK060Access::GetSyoyoTotal(long shain, int64_t* sum) {
  if (!sum) return -10007;
  *sum = 0;
  // From the year before the start: a round of one year may be paid early
  // in the next (round 2 of 2024 on 10 January 2025), and counts where it
  // was paid.
  m_sql = K060Call("{call kwen_sp_K060_SyoyoData( %ld, %ld, %ld)}", shain, (m_cond.Start / 100 - 1) * 100 + 1,
                   (m_cond.End / 100) * 100 + 99);
  const SyukeiBind& bind = K060SumBind();
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(), 24, &n);
  if (r < 0) return r;
  std::vector<StK060SUMREC> rows(size_t(n > 0 ? n : 0));
  for (long i = 0; i < n; ++i)
    if ((r = acr.GetCacheData(sizeof rows[0], reinterpret_cast<char*>(&rows[size_t(i)]), i)) < 0) return r;
  _CDecimal total(0L);
  for (const StK060SUMREC& rec : rows) {
    char text[9];
    if ((r = GetSiharaiYmd(rec.Key, text)) < 0) return r;
    const long ym = std::atol(text) / 100;
    if (ym < m_cond.Start || ym > m_cond.End) continue;
    CY v;
    v.int64 = rec.Kin;
    total += v;
  }
  *sum = total.GetCY().int64;
  return 0;
}

long ClK060Access::GetSiharaiYmd(long key, char* text) {
  if (!text) return -10007;
  text[0] = '\0';
  const long year = key / 100, round = key % 100;
  if (year != m_year) {
    char t[80];
    std::snprintf(t, sizeof t, "{call kwen_sp_K060_SyouyoSiharaiData( %ld )}", year);
    m_sql = t;
    const SyukeiBind& bind = K060DateBind();
    ClDataAcr acr;
    long n = 0;
    long r = acr.CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(), static_cast<long>(bind.Cols() * 8), &n);
    if (r < 0) return r;
    if (n == 0) return 1;
    StK060DATEREC rec{};
    if ((r = acr.GetCacheData(sizeof rec, reinterpret_cast<char*>(&rec), 0)) < 0) return r;
    std::memcpy(m_dates, rec.Dates, sizeof m_dates);
    m_year = static_cast<int32_t>(year);
  }
  if (round < 1 || round > 5) return 1;
  wp::DateParts p{};
  long ymd = 18991230;
  if (wp::DateToParts(m_dates[round - 1], &p)) ymd = p.year * 10000L + p.month * 100L + p.day;
  std::snprintf(text, 9, "%08ld", ymd);
  return 0;
}
