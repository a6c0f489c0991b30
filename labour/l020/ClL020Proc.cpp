// The premium summary's computation and texts (see ClL020Proc.h).
#include "ClL020Proc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "CalcRules.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "l020/ClL020Access.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"
#include "wlib/decimal.h"

const char* const kL020Labels[kL020Lines] = {
    "【確定保険料】", "　労働保険料", "　労災保険料", "　雇用保険料 雇用保険法適用者分 ", "　　　　　　 高年齢労働者分",
    "　　　　　　 保険料算定対象者分", "　一般拠出金", "", "【概算保険料】", "　労働保険料", "　労災保険料",
    "　雇用保険料 雇用保険法適用者分 ", "　　　　　　 高年齢労働者分", "　　　　　　 保険料算定対象者分"};

namespace {

CY L020Add(CY a, CY b) {
  CY c;
  c.int64 = a.int64 + b.int64;
  return c;
}
CY L020Sub(CY a, CY b) {
  CY c;
  c.int64 = a.int64 - b.int64;
  return c;
}
// 千円未満切捨て.
CY L020Thousands(CY v) {
  _CDecimal d(v);
  d.Round(3, -3);
  return d.GetCY();
}
// 円未満切捨て.
CY L020Yen(CY v) {
  _CDecimal d(v);
  d.Round(3, 0);
  return d.GetCY();
}
// base x rate / 1000 / 1000, seven fraction digits kept, four in the result.
CY L020Times(CY base, int32_t rate) {
  _CDecimal f(static_cast<__int64>(rate));
  f /= 1000;
  f /= 1000;
  _CDecimal d(base);
  d *= f;
  return d.GetCY();
}
bool L020Equal(CY a, CY b) { return a.int64 == b.int64; }

// The printed fields of the lines: line, layouts (1 combined, 2 separate,
// 3 both), name and print position; a name ending in _4_2 repeats 4.
struct L020Name {
  int line, layouts;
  const char* name;
  int pos;
};
const L020Name kL020Names[] = {
    {1, 1, "Data0_0", 0},   {1, 3, "Data0_1", 1},   {1, 3, "Data0_2", 2},   {1, 3, "Data0_3", 3},
    {1, 3, "Data0_4", 4},   {1, 3, "Data0_4_2", 4}, {2, 1, "Data1_1", 1},   {2, 2, "Data1_0", 0},
    {2, 2, "Data1_1", 1},   {2, 2, "Data1_2", 2},   {2, 2, "Data1_3", 3},   {2, 2, "Data1_4", 4},
    {2, 2, "Data1_4_2", 4}, {3, 2, "Data2_0", 0},   {4, 1, "Data3_1", 1},   {4, 2, "Data3_0", 0},
    {4, 2, "Data3_4", 4},   {4, 2, "Data3_1", 1},   {5, 1, "Data4_1", 1},   {5, 2, "Data4_0", 0},
    {5, 2, "Data4_1", 1},   {5, 2, "Data4_2", 2},   {5, 2, "Data4_3", 3},   {5, 2, "Data4_4", 4},
    {5, 2, "Data4_4_2", 4}, {6, 3, "Data5_0", 0},   {6, 3, "Data5_1", 1},   {6, 3, "Data5_2", 2},
    {6, 3, "Data5_3", 3},   {6, 3, "Data5_4", 4},   {6, 3, "Data5_4_2", 4}, {9, 1, "Data6_0", 0},
    {9, 3, "Data6_1", 1},   {9, 3, "Data6_4", 4},   {10, 1, "Data7_1", 1},  {10, 2, "Data7_0", 0},
    {10, 2, "Data7_1", 1},  {10, 2, "Data7_4", 4},  {11, 2, "Data8_0", 0},  {12, 2, "Data9_0", 0},
    {13, 1, "Data10_1", 1}, {13, 2, "Data10_0", 0}, {13, 2, "Data10_1", 1}, {13, 2, "Data10_4", 4},
};

// Cells emptied on the grid, as bit masks of the columns 1-5.
struct L020Empty {
  unsigned always, combined, other;
};
constexpr unsigned C(int a) { return 1u << a; }
constexpr unsigned kAll = C(1) | C(2) | C(3) | C(4) | C(5);
const L020Empty kL020Empty[kL020Lines] = {
    {kAll, 0, 0},
    {0, 0, C(1)},
    {C(3), C(1) | C(4) | C(5), 0},
    {C(2) | C(3) | C(4) | C(5), C(1), 0},
    {C(4), C(1) | C(3) | C(5), 0},
    {0, C(1) | C(3) | C(4) | C(5), 0},
    {C(3), 0, 0},
    {kAll, 0, 0},
    {kAll, 0, 0},
    {C(3) | C(4), 0, C(1)},
    {C(3) | C(4), C(1) | C(5), 0},
    {C(2) | C(3) | C(4) | C(5), C(1), 0},
    {C(2) | C(3) | C(4) | C(5), C(1), 0},
    {C(3) | C(4), C(1) | C(5), 0},
};

void L020Trimmed(char* out, const char* text) {
  while (*text == ' ') ++text;
  const size_t n = std::min<size_t>(std::strlen(text), 40);
  std::memcpy(out, text, n);
  out[n] = 0;
}

}  // namespace

ClL020Proc::ClL020Proc() = default;
ClL020Proc::~ClL020Proc() = default;

long ClL020Proc::CreateAccess() {
  m_access.reset();
  m_access.reset(new (std::nothrow) ClL020Access);
  return m_access ? 0 : -10000;
}

long ClL020Proc::CalcPremium(int separate, int* basesEqual, const StL020JOKENINFO* cond, int keep) {
  CY kept[5] = {};
  if (keep == 1)
    for (int i = 0; i < 5; ++i) kept[i] = m_lines[9 + i].Base;
  std::memset(m_lines, 0, sizeof m_lines);
  if (keep == 1)
    for (int i = 0; i < 5; ++i) m_lines[9 + i].Base = kept[i];
  if (basesEqual) *basesEqual = 0;
  if (!cond) return -10007;
  // A rate without a value is never computed as 0.
  if (long r = MissingRate(*cond); r < 0) return r;
  StL020ROWINFO* l = m_lines;
  l[1].Rate = cond->KakuteiRosaiRate + cond->KakuteiKoyoRate;
  l[2].Rate = cond->KakuteiRosaiRate;
  l[4].Rate = l[5].Rate = cond->KakuteiKoyoRate;
  l[6].Rate = cond->IppanRate;
  l[9].Rate = cond->GaisanRosaiRate + cond->GaisanKoyoRate;
  l[10].Rate = cond->GaisanRosaiRate;
  l[12].Rate = l[13].Rate = cond->GaisanKoyoRate;
  if (m_count == 0) {
    for (int i = 9; i <= 13; ++i) l[i].Base = CY{};
    return 0;
  }
  if (!m_access) return -10008;
  for (long i = 0; i < m_count; ++i) {
    StL020BASESUMINFO row{};
    if (long r = m_access->GetBaseSumRow(&row, static_cast<int>(i)); r < 0) return r;
    if (row.Rosai.int64 == 10000) {
      l[2].Base = L020Add(l[2].Base, row.Wage);
      l[6].Base = l[2].Base;
    }
    if (row.Category == 1 || row.Category == 2) {
      StL020ROWINFO& e = l[row.Category == 1 ? 5 : 4];
      e.Base = L020Add(e.Base, row.Wage);
      e.Shain = L020Add(e.Shain, row.KoyoKinShain);
    }
  }
  l[3].Base = L020Thousands(L020Add(l[4].Base, l[5].Base));
  l[4].Base = L020Thousands(l[4].Base);
  if (!keep) l[12].Base = l[4].Base;
  l[5].Base = L020Sub(l[3].Base, l[4].Base);
  if (!keep) l[13].Base = l[5].Base;
  if (!keep) l[10].Base = L020Thousands(l[2].Base);
  l[5].Premium = L020Yen(L020Times(l[5].Base, l[5].Rate));
  l[5].Company = L020Sub(l[5].Premium, l[5].Shain);
  l[4].Premium = L020Yen(L020Times(l[4].Base, l[4].Rate));
  l[2].Base = L020Thousands(l[2].Base);
  l[2].Premium = L020Yen(L020Times(l[2].Base, l[2].Rate));
  l[2].Company = l[2].Premium;
  l[1].Shain = l[5].Shain;
  l[1].Company = L020Add(l[2].Company, l[5].Company);
  l[1].Premium = L020Add(l[2].Premium, l[5].Premium);
  const int equal = L020Equal(l[2].Base, l[5].Base) ? 1 : 0;
  if (basesEqual) *basesEqual = equal;
  const bool combined = equal == 1 && separate == 0;
  if (combined) {
    // One computation on the combined rate replaces the two rounded ones.
    l[1].Base = l[2].Base;
    if (!keep) l[9].Base = l[2].Base;
    l[1].Premium = L020Yen(L020Times(l[1].Base, l[1].Rate));
    l[1].Company = L020Sub(l[1].Premium, l[5].Shain);
  }
  l[6].Base = L020Thousands(l[6].Base);
  l[6].Premium = L020Yen(L020Times(l[6].Base, l[6].Rate));
  l[6].Company = l[6].Premium;
  l[10].Premium = L020Times(l[10].Base, l[10].Rate);
  l[13].Premium = L020Times(l[13].Base, l[13].Rate);
  l[9].Premium = combined ? L020Yen(L020Times(l[9].Base, l[9].Rate))
                          : L020Add(L020Yen(l[10].Premium), L020Yen(l[13].Premium));
  l[11].Base = L020Add(l[12].Base, l[13].Base);
  return 0;
}

void ClL020Proc::SetRowBase(CY value, int line) {
  if (line >= 0 && line < kL020Lines) m_lines[line].Base = value;
}

CY ClL020Proc::GetRowBase(int line) const { return line >= 0 && line < kL020Lines ? m_lines[line].Base : CY{}; }

void ClL020Proc::SaveRowBase(int line) { m_saved = GetRowBase(line); }

void ClL020Proc::RecalcRow(int line, int separate, int basesEqual) {
  if (line < 0 || line >= kL020Lines) return;
  StL020ROWINFO* l = m_lines;
  if ((line == 11 || line == 12) && ((separate == 1 && basesEqual == 1) || basesEqual == 0)) {
    if (line == 11 && l[12].Base.int64 > l[11].Base.int64) l[12].Base = CY{};
    l[13].Base = L020Sub(l[11].Base, l[12].Base);
    if (l[13].Base.int64 < 0) {
      l[line].Base = m_saved;
      l[13].Base = L020Sub(l[11].Base, l[12].Base);
    }
    l[13].Premium = L020Times(l[13].Base, l[13].Rate);
  }
  l[line].Premium = L020Times(l[line].Base, l[line].Rate);
  if (line == 10 || line == 11 || line == 12) l[9].Premium = L020Add(L020Yen(l[10].Premium), L020Yen(l[13].Premium));
}

long ClL020Proc::AccidentRateOf(const StCOMPINFO& comp, long date, int32_t* rate) {
  if (comp.RosaiFutanRate > 0) {
    *rate = comp.RosaiFutanRate;
    return 0;
  }
  const char* kind = comp.JigyoKind;
  if (kind[0] < '0' || kind[0] > '9' || kind[1] < '0' || kind[1] > '9') {
    *rate = kL020NoRate;
    return 0;
  }
  const char type[3] = {kind[0], kind[1], 0};
  int32_t published = 0;
  if (int r = calc::AccidentRateOf(type, static_cast<int32_t>(date), &published); r != calc::kCalcOk)
    return r < 0 ? r : -r;
  *rate = published;
  return 0;
}

long ClL020Proc::MissingRate(const StL020JOKENINFO& c) {
  if (c.KakuteiRosaiRate < 0 || c.GaisanRosaiRate < 0) return -23102;
  if (c.KakuteiKoyoRate < 0 || c.GaisanKoyoRate < 0) return -23103;
  if (c.IppanRate < 0) return -23104;
  return 0;
}

long ClL020Proc::InitJoken(StL020JOKENINFO* cond, int keepPeriod) {
  if (!cond) return -10007;
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  long era = 0;
  if (long r = gm->GetGengou(&era); r < 0) return r;
  cond->Gengou = static_cast<int32_t>(era);
  if (keepPeriod == 0) {
    long now = 0, first = 0;
    if (long r = gm->GetNowYM(&now, &first); r < 0) return r;
    // Only a negative result ends here: a positive one counts as success
    // and the company's rates below must still be read.
    if (long r = gm->GetPayFirstYM(&first, 0); r < 0) return r;
    cond->NowYM = static_cast<int32_t>(now);
    cond->PayFirstYM = static_cast<int32_t>(first);
    const int32_t year = cond->NowYM % 100 > 3 ? cond->NowYM / 100 : cond->NowYM / 100 - 1;
    cond->StartYear = year, cond->StartMonth = 4, cond->EndYear = year + 1, cond->EndMonth = 3;
    if (year * 100 + 4 < cond->PayFirstYM) cond->StartYear = cond->PayFirstYM / 100, cond->StartMonth = cond->PayFirstYM % 100;
    // The final rates have no value until the dialog proposes them, so that
    // a rate nothing gives is asked for rather than computed as 0.
    cond->KakuteiRosaiRate = cond->KakuteiKoyoRate = cond->IppanRate = kL020NoRate;
  }
  StCOMPINFO comp{};
  if (long r = gm->GetCompInfo(&comp); r < 0) return r;
  // The estimate's rates are those in force when the next insurance year
  // starts (the 1st of April after the period), proposed as the final ones
  // are: the company's own, else the published one of its business.
  const int32_t next = (cond->EndMonth >= 4 ? cond->EndYear + 1 : cond->EndYear) * 10000 + 401;
  // A reload keeps the accident rate the clerk typed where none is proposed.
  int32_t rosai = kL020NoRate;
  AccidentRateOf(comp, next, &rosai);
  if (keepPeriod == 0 || rosai != kL020NoRate || cond->GaisanRosaiRate < 0) cond->GaisanRosaiRate = rosai;
  // A rate the clerk typed over the last employment proposal stays.
  const bool typed = cond->GaisanKoyoRate != cond->KoyoRateCompany + cond->KoyoRateShain;
  cond->KoyoRateCompany = comp.KoyoFutanrateCompany;
  cond->KoyoRateShain = comp.KoyoFutanRateShain;
  bool koyo = comp.KoyoFutanrateCompany != 0 || comp.KoyoFutanRateShain != 0;
  if (!koyo) {
    const int kind = comp.KoyoType >= 0 && comp.KoyoType <= 2 ? comp.KoyoType + 1 : 1;
    calc::EmploymentRates e;
    if (calc::EmploymentRatesOf(static_cast<calc::EmploymentKind>(kind), next, &e) == calc::kCalcOk)
      cond->KoyoRateCompany = e.employerPpm, cond->KoyoRateShain = e.employeePpm, koyo = true;
  }
  // Without any employment rate the estimate's is none, to be typed.
  if (!koyo) cond->KoyoRateCompany = 0, cond->KoyoRateShain = kL020NoRate;
  if (keepPeriod == 0 || !typed) cond->GaisanKoyoRate = cond->KoyoRateCompany + cond->KoyoRateShain;
  cond->KoyoType = comp.KoyoType;
  return 0;
}

long ClL020Proc::GetBonusRange(const StL020JOKENINFO* cond, int* first, int* last) {
  if (!cond || !first || !last) return -10007;
  *first = *last = -1;
  StBCLDINFO cal[2]{};
  int calendars = 1;
  long found[2] = {};
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  if (long r = gm->GetBcldInfo(&cal[0], cond->StartYear, &found[0]); r < 0) return r;
  if (cond->EndYear != cond->StartYear) {
    if (long r = gm->GetBcldInfo(&cal[1], cond->EndYear, &found[1]); r < 0) return r;
    calendars = 2;
  }
  const long from = cond->StartYear * 10000L + cond->StartMonth * 100L + 1;
  const long to = cond->EndYear * 10000L + cond->EndMonth * 100L +
                  CGetYmd().GetMaxDay(static_cast<short>(cond->EndYear), static_cast<short>(cond->EndMonth));
  for (int c = 0; c < calendars; ++c) {
    if (!found[c]) continue;
    const DATE dates[5] = {cal[c].BonusDate1, cal[c].BonusDate2, cal[c].BonusDate3, cal[c].BonusDate4,
                           cal[c].BonusDate5};
    const int32_t year = c == 0 ? cond->StartYear : cond->EndYear;
    for (int n = 0; n < 5; ++n) {
      if (dates[n] > -0.5 / 86400 && dates[n] < 0.5 / 86400) continue;  // no payment date
      const long ymd = wp::DateToYmd(dates[n]);
      if (ymd < from || ymd > to) continue;
      const int id = year * 100 + n + 1;
      if (*first == -1) *first = id;
      *last = id;
    }
  }
  return 0;
}

long ClL020Proc::ReadBaseSum(const StL020JOKENINFO* cond) {
  if (!cond) return -10007;
  if (!m_access)
    if (long r = CreateAccess(); r < 0) return r;
  int first = -1, last = -1;
  if (long r = GetBonusRange(cond, &first, &last); r < 0) return r;
  return m_access->CalcBaseSum(*cond, first, last, &m_count);
}

long ClL020Proc::GetRowText(L020Texts texts, int line, int separate, int basesEqual, int forPrint) {
  if (!texts || line < 0 || line >= kL020Lines) return -10007;
  std::memset(texts, 0, sizeof(L020Texts));
  const StL020ROWINFO& l = m_lines[line];
  char v[5][48] = {};
  m_conv.ConvCYtoStr(v[0], L020Thousands(l.Base), 11, 0);
  _CDecimal rate(static_cast<__int64>(l.Rate));
  rate /= 1000;
  const bool two = line == 4 || line == 5 || line == 12 || line == 13;
  m_conv.ConvCYtoStr(v[1], rate.GetCY(), 7, static_cast<short>(two ? 2 : 3));
  m_conv.ConvCYtoStr(v[2], L020Yen(l.Shain), 11, 0);
  m_conv.ConvCYtoStr(v[3], L020Yen(l.Company), 11, 0);
  // Estimated premiums are kept with their fraction; shown as whole yen.
  m_conv.ConvCYtoStr(v[4], L020Yen(l.Premium), 11, 0);
  if (forPrint) {
    for (int i = 0; i < 5; ++i) L020Trimmed(texts[i], v[i]);
    if (line == 2 || line == 6) texts[2][0] = 0;
    return 0;
  }
  std::snprintf(texts[0], 41, "%s", kL020Labels[line]);
  for (int i = 0; i < 5; ++i) L020Trimmed(texts[i + 1], v[i]);
  const bool combined = basesEqual == 1 && separate == 0;
  const unsigned empty = kL020Empty[line].always | (combined ? kL020Empty[line].combined : kL020Empty[line].other);
  for (int c = 1; c <= 5; ++c)
    if (empty & C(c)) texts[c][0] = 0;
  return 0;
}

long ClL020Proc::MakePage(const StL020JOKENINFO& cond, int ippan, int separate, int basesEqual, StL020PAGE* page) {
  if (!page) return -10007;
  page->parts = {{"Frame", 1}, {"Data", 1}, {"Frame2", ippan ? 0 : 1}, {"Frame3", ippan ? 1 : 0}, {"Data3", ippan ? 1 : 0}};
  auto& f = page->fields;
  f.clear();
  char company[128] = {};
  if (long r = ClGyomuMgr::Instance()->GetCompName(company); r < 0) return r;
  char era[16];
  std::snprintf(era, sizeof era, "%d", cond.Gengou);
  static const char* const kItems[3] = {"給与・賞与", "給与", "賞与"};
  const char* item = cond.ItemKind >= 0 && cond.ItemKind <= 2 ? kItems[cond.ItemKind] : "";
  char bumon[32] = {};
  std::memcpy(bumon, cond.BumonName, sizeof cond.BumonName);
  char period[160] = {};
  if (cond.Gengou) {
    std::snprintf(period, sizeof period, "%d 年 %d 月  ～   %d 年 %d 月", cond.StartYear, cond.StartMonth, cond.EndYear,
                  cond.EndMonth);
  } else {
    char a[48] = {}, b[48] = {};
    m_ymd.ConvYMFromSeirekiYM(cond.StartYear * 100 + cond.StartMonth, cond.Gengou, 8, a);
    m_ymd.ConvYMFromSeirekiYM(cond.EndYear * 100 + cond.EndMonth, cond.Gengou, 8, b);
    std::snprintf(period, sizeof period, "%s  ～   %s", a, b);
  }
  f = {{"Title", ""}, {"CompanyName", company}, {"Page", ""}, {"Date", era},
       {"Bumon", bumon}, {"Koumoku", item}, {"EstimateDate", period}};
  const bool combined = basesEqual == 1 && separate == 0;
  int textsLine = -1;
  L020Texts t;
  for (const L020Name& n : kL020Names) {
    if (n.line == 6 && !ippan) continue;
    if (!(n.layouts & (combined ? 1 : 2))) continue;
    if (n.line != textsLine) {
      if (long r = GetRowText(t, n.line, separate, basesEqual, 1); r < 0) return r;
      textsLine = n.line;
    }
    f.emplace_back(n.name, t[n.pos]);
  }
  return 0;
}

void ClL020Proc::SetFormData(const StL020JOKENINFO& cond, int ippan, int separate, int basesEqual) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  StL020PAGE page;
  if (long r = MakePage(cond, ippan, separate, basesEqual, &page); r < 0) {
    pm->SetErrCode(r);
    return;
  }
  labour::HandPage(page);
}
