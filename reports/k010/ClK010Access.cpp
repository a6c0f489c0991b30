// The payment slip's data access: the call texts, the pay-date caches and
// the tally rules of the salary, bonus, shortage and excess rows. Every
// query uses an accessor of its own that lives for that query.
#include "ClK010Access.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClDataAcr.h"
#include "common/SyukeiBind.h"
#include "procs/K010Procs.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"

namespace {

constexpr long kK010BadArg = -10007;

std::string K010Format(const char* fmt, ...) {
  va_list ap, copy;
  va_start(ap, fmt);
  va_copy(copy, ap);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string s(n > 0 ? size_t(n) : 0, '\0');
  if (n > 0) std::vsnprintf(s.data(), size_t(n) + 1, fmt, ap);
  va_end(ap);
  return s;
}

void K010Put(char* out, size_t size, const char* text) {
  std::snprintf(out, size, "%s", text);
}

#pragma pack(push, 1)
struct __attribute__((packed)) StK010PAYREC {
  int32_t Key, ShainID, C3, C4;
  int64_t Taxable, Tax, Nencho;
};
struct __attribute__((packed)) StK010KABUREC {
  int32_t Year, ShainID;
  int64_t C3, Kin;
  int32_t C5, C6, C7, C8;
};
struct __attribute__((packed)) StK010YEARREC {
  int32_t Year;
};
struct __attribute__((packed)) StK010PAYDATES {
  double Dates[12];
};
struct __attribute__((packed)) StK010BONUSDATES {
  int32_t Year;
  double Dates[5];
};
struct __attribute__((packed)) StK010PAYKIKAN {
  double Dates[12];
  int32_t Year;
};
struct __attribute__((packed)) StK010NENCHOREC {
  int32_t ShainID, Year, Kind, PayYM, BonusYC;
  int64_t Kin;
};
struct __attribute__((packed)) StK010GROUPREC {
  int32_t PayYM, ShainID, GroupID;
};
struct __attribute__((packed)) StK010BONUSKIKAN {
  double Dates[5];
  int32_t Year;
};
#pragma pack(pop)
static_assert(sizeof(StK010PAYREC) == 40 && sizeof(StK010KABUREC) == 40 && sizeof(StK010PAYKIKAN) == 100 &&
              sizeof(StK010BONUSKIKAN) == 44 && sizeof(StK010BONUSDATES) == 44);

const SyukeiBind& K010PayBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4},
                            {DBTYPE_CY, 8}, {DBTYPE_CY, 8}, {DBTYPE_CY, 8}};
  return b;
}
const SyukeiBind& K010KabuBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}, {DBTYPE_CY, 8},
                            {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& K010NenchoBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4},
                            {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_CY, 8}};
  return b;
}
const SyukeiBind& K010PhedGroupBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& K010GroupBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_STR, 31}};
  return b;
}
const SyukeiBind& K010YearBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4}};
  return b;
}
const SyukeiBind& K010PayDatesBind() {
  static const SyukeiBind b(DBTYPE_DATE, DBTYPE_DATE, 11);
  return b;
}
const SyukeiBind& K010BonusDatesBind() {
  static const SyukeiBind b(DBTYPE_I4, DBTYPE_DATE, 5);
  return b;
}
const SyukeiBind& K010DatesYearBind(int dates) {
  static const SyukeiBind pay = [] {
    SyukeiBind b(DBTYPE_DATE, DBTYPE_DATE, 11);
    b.b.push_back({0, DBTYPE_I4, 0});
    ClDataAcr::SetBindInfo(b.b.data(), b.Cols());
    return b;
  }();
  static const SyukeiBind bonus = [] {
    SyukeiBind b(DBTYPE_DATE, DBTYPE_DATE, 4);
    b.b.push_back({0, DBTYPE_I4, 0});
    ClDataAcr::SetBindInfo(b.b.data(), b.Cols());
    return b;
  }();
  return dates == 12 ? pay : bonus;
}

// yyyymmdd of a date value; the empty date (0) is 18991230.
long K010Ymd(double d) { return wp::DateToYmdOr(d, 18991230); }

bool K010InPeriod(const StK010COND* c, long ymd) { return ymd / 100 >= c->Start && ymd / 100 <= c->End; }

// "YYYY-MM-DD 00:00:00" of a yyyymmdd.
std::string K010DateTime(long ymd) {
  return K010Format("%04ld-%02ld-%02ld 00:00:00", ymd / 10000, ymd / 100 % 100, ymd % 100);
}

}  // namespace

ClK010Access::ClK010Access() { K010RegisterProcedures(); }

ClK010Access::~ClK010Access() = default;

template <class Rec>
long ClK010Access::Rows(const SyukeiBind& b, std::vector<Rec>* out) {
  out->clear();
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(b.b.data()), b.Cols(),
                               static_cast<long>(b.Cols() * 8), &n);
  if (r < 0) return r;
  out->resize(size_t(std::max(n, 0L)));
  for (long i = 0; i < n; ++i) {
    r = acr.GetCacheData(sizeof(Rec), reinterpret_cast<char*>(&(*out)[size_t(i)]), i);
    if (r < 0) {
      out->clear();
      return r;
    }
  }
  return 0;
}

void ClK010Access::GetGroupRange(const StK010COND* c, long* first, long* last) {
  if (c->Group == 0) *first = 0, *last = 99;
  else *first = *last = c->Group;
}

void ClK010Access::ConvDateStr(long ymd, char* text) {
  text[0] = '\0';
  if (!m_conv) return;
  if (m_gengou) m_conv->ConvSeireki(text, static_cast<LONG>(ymd), 3);
  else m_conv->ConvWareki(text, static_cast<LONG>(ymd), 3);
}

long ClK010Access::Years(const char* proc, long* year) {
  if (!year) return kK010BadArg;
  *year = 0;
  m_sql = K010Format("{call %s}", proc);
  std::vector<StK010YEARREC> rows;
  if (long r = Rows(K010YearBind(), &rows)) return r;
  if (!rows.empty()) *year = rows[0].Year;
  return 0;
}

long ClK010Access::GetOldNenchoYear(long* year) { return Years("kwen_sp_A010_GetOldNenchoYear", year); }
long ClK010Access::GetNewNenchoYear(long* year) { return Years("kwen_sp_A010_GetNewNenchoYear", year); }

long ClK010Access::ReadNencho() {
  m_nencho.clear();
  if (long r = GetOldNenchoYear(&m_oldYear)) return r;
  if (long r = GetNewNenchoYear(&m_newYear)) return r;
  m_nenchoRead = true;
  // Without year-end data no year is read (an old year of 0 would run
  // from year 0).
  if (m_oldYear <= 0) return 0;
  m_sql = K010Format("{call kwen_sp_K010_NenchoData(%ld, %ld)}", m_oldYear, m_newYear);
  std::vector<StK010NENCHOREC> rows;
  if (long r = Rows(K010NenchoBind(), &rows)) {
    m_nenchoRead = false;
    return r;
  }
  for (const StK010NENCHOREC& n : rows) m_nencho[n.ShainID].push_back({n.Kind, n.PayYM, n.BonusYC, n.Kin});
  return 0;
}

long ClK010Access::GetNenchoKin(long shain, long key, long kind, long* reflected, int64_t* sum) {
  if (!reflected || !sum) return kK010BadArg;
  *reflected = 0;
  *sum = 0;
  if (!m_nenchoRead)
    if (long r = ReadNencho()) return r;
  auto it = m_nencho.find(static_cast<int32_t>(shain));
  if (it == m_nencho.end()) return 0;
  _CDecimal total(0L);
  for (const Nencho& n : it->second) {
    const bool hit = kind == 0 ? n.kind == 1 && n.payYM == key : n.kind == 2 && n.bonusYC == key;
    if (!hit) continue;
    CY v;
    v.int64 = n.kin;
    total += v;
    *reflected = 1;
  }
  *sum = total.GetCY().int64;
  return 0;
}

long ClK010Access::ReadPayGroups(long from, long to) {
  m_payGroups.clear();
  m_sql = K010Format("{call kwen_sp_K010_PhedGroupData(%ld, %ld)}", from, to);
  std::vector<StK010GROUPREC> rows;
  if (long r = Rows(K010PhedGroupBind(), &rows)) return r;
  for (const StK010GROUPREC& g : rows) m_payGroups[(int64_t(g.ShainID) << 32) | uint32_t(g.PayYM)] = g.GroupID;
  return 0;
}

long ClK010Access::KyuyoSiharaiData(long group, long payYM, char* text) {
  if (!text) return kK010BadArg;
  text[0] = '\0';
  if (m_payGroup != group || m_payYear != payYM / 100) {
    m_sql = K010Format("{call kwen_sp_K010_KyuyoSiharaiData( %ld, %ld)}", group, payYM / 100);
    std::vector<StK010PAYDATES> rows;
    if (long r = Rows(K010PayDatesBind(), &rows)) return r;
    if (rows.empty()) return 1;
    std::memcpy(m_payDates, rows[0].Dates, sizeof m_payDates);
    m_payGroup = group, m_payYear = payYM / 100;
  }
  const long m = payYM % 100;
  if (m < 1 || m > 12) return 1;
  std::snprintf(text, 9, "%08ld", K010Ymd(m_payDates[m - 1]));
  return 0;
}

long ClK010Access::SyouyoSiharaiData(long yearCount, char* text) {
  if (!text) return kK010BadArg;
  text[0] = '\0';
  if (m_bonusYear != yearCount / 100) {
    m_sql = K010Format("{call kwen_sp_K010_SyouyoSiharaiData( %ld )}", yearCount / 100);
    std::vector<StK010BONUSDATES> rows;
    if (long r = Rows(K010BonusDatesBind(), &rows)) return r;
    if (rows.empty()) return 1;
    std::memcpy(m_bonusDates, rows[0].Dates, sizeof m_bonusDates);
    m_bonusYear = yearCount / 100;
  }
  // A round outside 1-5 has no date.
  const long n = yearCount % 100;
  if (n < 1 || n > 5) return 1;
  std::snprintf(text, 9, "%08ld", K010Ymd(m_bonusDates[n - 1]));
  return 0;
}

long ClK010Access::KyuyoSiharaiKikan(const StK010COND* c, long g1, long g2, long* ymFirst, long* ymLast,
                                     long* dFirst, long* dLast) {
  if (!c || !ymFirst || !ymLast || !dFirst || !dLast) return kK010BadArg;
  *ymFirst = 999999, *ymLast = 0, *dFirst = 99999999, *dLast = 0;
  m_sql = K010Format("{call kwen_sp_K010_KyuyoSiharaiKikan(%ld, %ld, %ld, %ld)}", g1, g2, long(c->Start / 100 - 1),
                     long(c->End / 100 + 1));
  std::vector<StK010PAYKIKAN> rows;
  if (long r = Rows(K010DatesYearBind(12), &rows)) return r;
  bool any = false;
  for (const StK010PAYKIKAN& row : rows)
    for (int m = 1; m <= 12; ++m) {
      if (row.Dates[m - 1] == 0) continue;
      const long d = K010Ymd(row.Dates[m - 1]);
      if (!K010InPeriod(c, d)) continue;
      any = true;
      *dFirst = std::min(*dFirst, d), *dLast = std::max(*dLast, d);
      const long ym = long(row.Year) * 100 + m;
      *ymFirst = std::min(*ymFirst, ym), *ymLast = std::max(*ymLast, ym);
    }
  return any ? 0 : 1;
}

long ClK010Access::SyouyoSiharaiKikan(const StK010COND* c, long* ycFirst, long* ycLast, long* dFirst, long* dLast) {
  if (!c || !ycFirst || !ycLast || !dFirst || !dLast) return kK010BadArg;
  *ycFirst = 999999, *ycLast = 0, *dFirst = 99999999, *dLast = 0;
  m_sql = K010Format("{call kwen_sp_K010_SyouyoSiharaiKikan( %ld, %ld )}", long(c->Start / 100 - 1),
                     long(c->End / 100 + 1));
  std::vector<StK010BONUSKIKAN> rows;
  if (long r = Rows(K010DatesYearBind(5), &rows)) return r;
  bool any = false;
  for (const StK010BONUSKIKAN& row : rows)
    for (int n = 1; n <= 5; ++n) {
      if (row.Dates[n - 1] == 0) continue;
      const long d = K010Ymd(row.Dates[n - 1]);
      if (!K010InPeriod(c, d)) continue;
      any = true;
      const long yc = long(row.Year) * 100 + n;
      if (d < *dFirst) *dFirst = d, *ycFirst = yc;
      if (d > *dLast) *dLast = d, *ycLast = yc;
    }
  return any ? 0 : 1;
}

// The pay-day text of a row: the special form's first to last date, the
// general form's last.
static void K010PayDays(ClK010Access* acc, const StK010COND* c, long first, long last, StK010ROW* row) {
  char a[41] = "", b[41] = "";
  if (c->Kind) {
    if (first > 0) acc->ConvDateStr(first, a);
    if (last > 0) acc->ConvDateStr(last, b);
    std::snprintf(row->PayDays, sizeof row->PayDays, "%s%s%s", a, a[0] ? "～" : "", b);
  } else {
    if (last > 0) acc->ConvDateStr(last, b);
    K010Put(row->PayDays, sizeof row->PayDays, b);
  }
}

namespace {

// The sums of the salary or bonus row and the year-end amounts its rows
// carry (shortage positive, excess negative).
struct K010Sums {
  _CDecimal persons{0L}, taxable{0L}, tax{0L};
  int64_t shortage = 0, excess = 0;
  int32_t shortagePersons = 0, excessPersons = 0;
  long prevShort = -1, prevExcess = -1;
};

// One row of the period. An included row adds its taxable pay, and its
// tax unless a year-end amount was reflected in it (kind 0 pay, 1 bonus);
// that amount is then carried. Every row carries its own adjustment.
long K010AddRow(ClK010Access& acc, const StK010PAYREC& p, long kind, bool included, K010Sums* s) {
  int64_t carry = 0;
  if (included) {
    CY v;
    v.int64 = p.Taxable;
    s->taxable += v;
    long reflected = 0;
    int64_t sum = 0;
    if (long r = acc.GetNenchoKin(p.ShainID, p.Key, kind, &reflected, &sum)) return r;
    if (reflected) carry = -sum;
    else v.int64 = p.Tax, s->tax += v;
  }
  const int64_t shortage = p.Nencho < 0 ? p.Nencho : (carry < 0 ? carry : 0);
  if (shortage < 0) {
    s->shortage -= shortage;
    if (p.ShainID != s->prevShort) ++s->shortagePersons, s->prevShort = p.ShainID;
  }
  const int64_t excess = p.Nencho > 0 ? p.Nencho : (carry > 0 ? carry : 0);
  if (excess > 0) {
    s->excess -= excess;
    if (p.ShainID != s->prevExcess) ++s->excessPersons, s->prevExcess = p.ShainID;
  }
  return 0;
}

}  // namespace

long ClK010Access::KyuyoData(const StK010COND* c, const StK010BUMON* bumon, StK010ROW* row) {
  if (!c || !bumon || !row) return kK010BadArg;
  K010Put(row->Label, sizeof row->Label, "  給与");
  m_carried[0] = Carried{};
  // Each tally reads its year-end rows and pay dates afresh: a reload
  // after a change sees the changed calendars.
  ForgetNencho();
  m_payGroup = m_payYear = -1;
  long ymFirst = 0, ymLast = 0, dFirst = 0, dLast = 0;
  long r = KyuyoSiharaiKikan(c, 0, 99, &ymFirst, &ymLast, &dFirst, &dLast);
  if (r < 0) return r;
  if (r == 1) return 0;
  long g1 = 0, g2 = 0;
  GetGroupRange(c, &g1, &g2);
  m_sql = K010Format("{call kwen_sp_K010_KyuyoData(%ld, %ld, %ld, %ld, %d, %d, %d)}", g1, g2, ymFirst, ymLast,
                     bumon->DaiCode, bumon->ChuCode, bumon->ShoCode);
  std::vector<StK010PAYREC> rows;
  if ((r = Rows(K010PayBind(), &rows))) return r;
  // Each pay's group, as its pay header holds it: one read for the tally.
  if ((r = ReadPayGroups(ymFirst, ymLast))) return r;
  K010Sums sums;
  long first = -1, last = -1, prevShain = -1, firstMonth = 0;
  for (const StK010PAYREC& p : rows) {
    auto group = m_payGroups.find((int64_t(p.ShainID) << 32) | uint32_t(p.Key));
    if (group == m_payGroups.end()) continue;
    char text[9];
    if ((r = KyuyoSiharaiData(group->second, p.Key, text)) < 0) return r;
    if (r == 1) continue;
    const long d = std::atol(text);
    if (!K010InPeriod(c, d)) continue;
    first = first < 0 ? d : std::min(first, d);
    last = std::max(last, d);
    const bool included = p.Taxable != 0 || p.Tax != 0;
    if (included) {
      // The special form counts employee-months.
      if (p.ShainID != prevShain) sums.persons += 1L, firstMonth = d / 100;
      if (c->Kind && d / 100 != firstMonth) sums.persons += 1L;
      prevShain = p.ShainID;
    }
    if ((r = K010AddRow(*this, p, 0, included, &sums))) return r;
  }
  m_carried[0] = {sums.shortage, sums.excess, sums.shortagePersons, sums.excessPersons};
  K010PayDays(this, c, first, last, row);
  row->Persons = sums.persons.GetCY().int64;
  row->Taxable = sums.taxable.GetCY().int64;
  row->Tax = sums.tax.GetCY().int64;
  return 0;
}

long ClK010Access::SyouyoData(const StK010COND* c, const StK010BUMON* bumon, StK010ROW* row) {
  if (!c || !bumon || !row) return kK010BadArg;
  K010Put(row->Label, sizeof row->Label, "  賞与");
  m_carried[1] = Carried{};
  ForgetNencho();
  m_bonusYear = -1;
  long ycFirst = 0, ycLast = 0, dFirst = 0, dLast = 0;
  long r = SyouyoSiharaiKikan(c, &ycFirst, &ycLast, &dFirst, &dLast);
  if (r < 0) return r;
  if (r == 1) return 0;
  long g1 = 0, g2 = 0;
  GetGroupRange(c, &g1, &g2);
  m_sql = K010Format("{call kwen_sp_K010_SyouyoData(%ld, %ld, %ld, %ld, %d, %d, %d)}", g1, g2, ycFirst, ycLast,
                     bumon->DaiCode, bumon->ChuCode, bumon->ShoCode);
  std::vector<StK010PAYREC> rows;
  if ((r = Rows(K010PayBind(), &rows))) return r;
  K010Sums sums;
  long prevShain = -1;
  for (const StK010PAYREC& p : rows) {
    char text[9];
    if ((r = SyouyoSiharaiData(p.Key, text)) < 0) return r;
    if (r == 1) continue;
    if (!K010InPeriod(c, std::atol(text))) continue;
    const bool included = p.Taxable != 0 || p.Tax != 0;
    if (included) {
      // The special form counts every payment.
      if (c->Kind || p.ShainID != prevShain) sums.persons += 1L;
      prevShain = p.ShainID;
    }
    if ((r = K010AddRow(*this, p, 1, included, &sums))) return r;
  }
  m_carried[1] = {sums.shortage, sums.excess, sums.shortagePersons, sums.excessPersons};
  K010PayDays(this, c, dFirst, dLast, row);
  row->Persons = sums.persons.GetCY().int64;
  row->Taxable = sums.taxable.GetCY().int64;
  row->Tax = sums.tax.GetCY().int64;
  return 0;
}

long ClK010Access::KabusokuData(long kind, const StK010COND* c, const StK010BUMON* bumon, StK010ROW* row) {
  if (!c || !bumon || !row) return kK010BadArg;
  K010Put(row->Label, sizeof row->Label, kind == 1 ? "年末調整による不足税額" : "年末調整による超過税額");
  CGetYmd days;
  const long from = long(c->Start) * 100 + 1;
  const long to = long(c->End) * 100 + days.GetMaxDay(static_cast<short>(c->End / 100), static_cast<short>(c->End % 100));
  long g1 = 0, g2 = 0;
  GetGroupRange(c, &g1, &g2);
  m_sql = K010Format("{call kwen_sp_K010_KabusokuData(%ld, %ld, '%s', '%s', %d, %d, %d)}", g1, g2,
                     K010DateTime(from).c_str(), K010DateTime(to).c_str(), bumon->DaiCode, bumon->ChuCode,
                     bumon->ShoCode);
  std::vector<StK010KABUREC> rows;
  if (long r = Rows(K010KabuBind(), &rows)) return r;
  _CDecimal persons(0L), tax(0L);
  long prev = -1;
  for (const StK010KABUREC& k : rows) {
    if (kind == 1 ? k.Kin < 0 : k.Kin > 0) continue;
    if (k.ShainID != prev) persons += 1L, prev = k.ShainID;
    CY v;
    v.int64 = k.Kin;
    tax += v;
  }
  for (const Carried& b : m_carried) {
    CY v;
    v.int64 = kind == 1 ? b.shortage : b.excess;
    tax += v;
    persons += static_cast<long>(kind == 1 ? b.shortagePersons : b.excessPersons);
  }
  row->Persons = persons.GetCY().int64;
  row->Tax = tax.GetCY().int64;
  return 0;
}

long ClK010Access::SikyubiData(std::vector<StK010GROUP>* list) {
  if (!list) return kK010BadArg;
  list->clear();
  m_sql = "{call kwen_sp_K010_SikyubiData}";
  std::vector<StK010GROUP> rows;
  if (long r = Rows(K010GroupBind(), &rows)) return r;
  StK010GROUP none{};
  K010Put(none.Name, sizeof none.Name, "指定なし");
  list->push_back(none);
  list->insert(list->end(), rows.begin(), rows.end());
  return 0;
}
