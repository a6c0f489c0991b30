// The annual pay list's data access (see ClK060Access.h).
#include "ClK060Access.h"

#include <algorithm>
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
struct __attribute__((packed)) StK060DATEREC {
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
#pragma pack(push, 1)
struct __attribute__((packed)) StK060BUMONNAME {
  int32_t Code;
  char Name[21];  // the master's department name column
};
#pragma pack(pop)

const SyukeiBind& K060DateBind() {
  static const SyukeiBind b(DBTYPE_I4, DBTYPE_DATE, 5);
  return b;
}

}  // namespace

ClK060Access::ClK060Access() { K060RegisterProcedures(); }

ClK060Access::~ClK060Access() { delete m_pAcr; }

long ClK060Access::GetSyainData(const StK060SYUKEIINFO* c, const StK060BUMON* b, long* count) {
  if (!c || !b || !count) return -10007;
  *count = 0;
  m_cond = *c;
  m_dates.clear();
  m_pay.clear(), m_bonus.clear();
  m_payRead = m_bonusRead = false;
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

long ClK060Access::ReadRows(const char* proc, long from, long to, std::vector<SumRow>* rows, bool* read) {
  if (*read) return 0;
  char t[160];
  std::snprintf(t, sizeof t, "{call %s(0,%ld,%ld)}", proc, from, to);
  m_sql = t;
  const SyukeiBind& bind = K060SumBind();
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(), 24, &n);
  if (r < 0) return r;
  rows->assign(size_t(n > 0 ? n : 0), SumRow{});
  if (n > 0 && (r = acr.GetRecordData(sizeof(SumRow), reinterpret_cast<char*>(rows->data()), n)) < 0) {
    rows->clear();
    return r;
  }
  *read = true;
  return 0;
}

std::pair<const ClK060Access::SumRow*, const ClK060Access::SumRow*> ClK060Access::RowsOf(
    const std::vector<SumRow>& rows, long shain) {
  auto lo = std::lower_bound(rows.begin(), rows.end(), shain, [](const SumRow& a, long s) { return a.Shain < s; });
  auto hi = std::upper_bound(lo, rows.end(), shain, [](long s, const SumRow& a) { return s < a.Shain; });
  return {rows.data() + (lo - rows.begin()), rows.data() + (hi - rows.begin())};
}

long ClK060Access::GetKyuyoTotal(long shain, int64_t* sum) {
  if (!sum) return -10007;
  *sum = 0;
  if (long r = ReadRows("kwen_sp_K060_KyuyoData", m_cond.Start, m_cond.End, &m_pay, &m_payRead); r < 0) return r;
  _CDecimal total(0L);
  for (auto [p, e] = RowsOf(m_pay, shain); p != e; ++p) {
    CY v;
    v.int64 = p->Kin;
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
  if (long r = ReadRows("kwen_sp_K060_SyoyoData", (m_cond.Start / 100 - 1) * 100 + 1, (m_cond.End / 100) * 100 + 99,
                        &m_bonus, &m_bonusRead);
      r < 0)
    return r;
  _CDecimal total(0L);
  for (auto [p, e] = RowsOf(m_bonus, shain); p != e; ++p) {
    char text[9];
    if (long r = GetSiharaiYmd(p->Key, text); r < 0) return r;
    const long ym = std::atol(text) / 100;
    if (ym < m_cond.Start || ym > m_cond.End) continue;
    CY v;
    v.int64 = p->Kin;
    total += v;
  }
  *sum = total.GetCY().int64;
  return 0;
}

long ClK060Access::GetBumonNames(std::map<long, std::string>* names) {
  if (!names) return -10007;
  static const SyukeiBind bind{{DBTYPE_I4, 4}, {DBTYPE_STR, 21}};
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, "select BUMNT_DeptCode, BUMNT_DeptName from BUMNT", const_cast<ZAMBINDINFO*>(bind.b.data()),
                               bind.Cols(), sizeof(StK060BUMONNAME), &n);
  if (r < 0) return r;
  std::vector<StK060BUMONNAME> rows(size_t(n > 0 ? n : 0));
  if (n > 0 && (r = acr.GetRecordData(sizeof(StK060BUMONNAME), reinterpret_cast<char*>(rows.data()), n)) < 0) return r;
  for (const StK060BUMONNAME& b : rows) names->emplace(b.Code, std::string(b.Name, strnlen(b.Name, sizeof b.Name)));
  return 0;
}

long ClK060Access::GetSiharaiYmd(long key, char* text) {
  if (!text) return -10007;
  text[0] = '\0';
  const long year = key / 100, round = key % 100;
  auto at = m_dates.find(static_cast<int32_t>(year));
  if (at == m_dates.end()) {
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
    std::array<double, 5> d;
    std::memcpy(d.data(), rec.Dates, sizeof rec.Dates);
    at = m_dates.emplace(static_cast<int32_t>(year), d).first;
  }
  if (round < 1 || round > 5) return 1;
  const long ymd = wp::DateToYmdOr(at->second[size_t(round - 1)], 18991230);
  std::snprintf(text, 9, "%08ld", ymd);
  return 0;
}
