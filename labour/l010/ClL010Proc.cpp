// The wage-base tally and its page (see ClL010Proc.h).
#include "ClL010Proc.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "common/LabourRows.h"
#include "l010/ClL010Access.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"
#include "wlib/decimal.h"

namespace {

CY L010Add(CY a, CY b) {
  _CDecimal d(a);
  d += b;
  return d.GetCY();
}

// yyyymmdd of a calendar date; 0 for an unset one.
long L010Ymd(DATE d) {
  const long ymd = d > 1.0 ? wp::DateToYmd(d) : 0;
  return ymd > 19000101 ? ymd : 0;
}

}  // namespace

ClL010Proc::ClL010Proc() = default;
ClL010Proc::~ClL010Proc() = default;

long ClL010Proc::Init() {
  m_access.reset(new (std::nothrow) ClL010Access);
  return m_access ? 0 : -10000;
}

long ClL010Proc::LoadCompany() {
  if (!m_access) return -10008;
  m_company = StL010COMPANYINFO{};
  return m_access->GetCompany(&m_company);
}

int32_t ClL010Proc::EndOf(int32_t startYM) {
  const int32_t y = startYM / 100, m = startYM % 100;
  return m == 1 ? y * 100 + 12 : (y + 1) * 100 + m - 1;
}

long ClL010Proc::LoadBonusCalendar(const StL010JOKENINFO* cond, long* count) {
  long n = 0;
  if (long r = m_access->GetBonusCalendar(cond, &n); r < 0) return r;
  if (n > 2) return -23002;
  std::memset(m_calendar, 0, sizeof m_calendar);
  for (long i = 0; i < n; ++i)
    if (long r = m_access->GetBonusCalendarRow(&m_calendar[i], i); r < 0) return r;
  *count = n;
  return 0;
}

void ClL010Proc::BuildBonusList(const StL010JOKENINFO* cond, long calendars) {
  const long from = cond->StartYM * 100L + 1;
  const long to = cond->EndYM * 100L + m_ymd.GetMaxDay(static_cast<short>(cond->EndYM / 100),
                                                        static_cast<short>(cond->EndYM % 100));
  for (long c = 0; c < calendars; ++c)
    for (int k = 0; k < 5; ++k) {
      const long ymd = L010Ymd(m_calendar[c].Dates[k]);
      if (ymd == 0 || ymd < from || ymd > to) continue;
      ++m_bonusDates;
      if (m_listed < 5)
        m_list[m_listed++] = {static_cast<int32_t>(ymd / 10000), static_cast<int32_t>(ymd / 100 % 100), k + 1};
    }
}

long ClL010Proc::GetDepartmentLevels(const StL010JOKENINFO* cond, StL010BUMONINFO* levels) {
  *levels = StL010BUMONINFO{};
  if (cond->BumonID == 0) return 0;
  long n = 0;
  if (long r = m_access->GetBumonInfo(cond, &n); r < 0) return r;
  // A department that is not there is no table of the whole company.
  if (n <= 0) return -23000;
  return m_access->GetBumonRow(levels, 0);
}

long ClL010Proc::TallyDepartments(const StL010JOKENINFO* cond, long calendars, const std::function<bool()>& aborted) {
  StL010BUMONINFO lv{};
  if (long r = GetDepartmentLevels(cond, &lv); r < 0) return r;
  if (cond->BumonID == 0 || (lv.Dai != 0 && lv.Chu != 0 && lv.Sho != 0)) return TallyOneDepartment(cond, calendars);
  auto list = [&](long* n) {
    return lv.Dai != 0 && lv.Chu != 0 ? m_access->GetBumonCode2(lv.Dai, lv.Chu, n) : m_access->GetBumonCode1(lv.Dai, n);
  };
  long n = 0;
  if (long r = list(&n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    if (i > 0 && aborted && aborted()) return 1;
    long again = 0;
    if (long r = list(&again); r < 0) return r;
    if (i >= again) break;
    StL010BUMONINFO row{};
    if (long r = m_access->GetBumonRow(&row, i); r < 0) return r;
    StL010JOKENINFO one = *cond;
    one.BumonID = row.DeptCode;
    if (long r = TallyOneDepartment(&one, calendars); r != 0) return r;
  }
  return 0;
}

StL010ROWINFO* ClL010Proc::FindMonthRow(int32_t ym) {
  for (int i = 0; i < 12; ++i)
    if (m_work.Rows[i].Year * 100 + m_work.Rows[i].Month == ym) return &m_work.Rows[i];
  return nullptr;
}

StL010ROWINFO* ClL010Proc::FindBonusRow(int32_t ym, int32_t dup) {
  int32_t seen = 0;
  for (int i = 12; i < 12 + m_work.BonusRows; ++i) {
    StL010ROWINFO& r = m_work.Rows[i];
    if (r.Year == 0 && r.Month == 0) {
      r.Year = ym / 100, r.Month = ym % 100;
      return &r;
    }
    if (r.Year * 100 + r.Month == ym && seen++ == dup) return &r;
  }
  return nullptr;
}

void ClL010Proc::AddRecord(StL010ROWINFO* row, const StL010PAYINFO& rec) {
  // Who is in each base is the premium summary's rule too; the class
  // chooses the column.
  const int32_t c = rec.Category;
  const bool rosai = labour::InAccidentBase(c, rec.Rosai.int64 == 10000);
  const bool insured = labour::InEmploymentBase(c, rec.KoyoKind);
  auto count = [&](int col) {
    ++row->Count[col];
    row->Amount[col] = L010Add(row->Amount[col], rec.Wage);
  };
  if (rosai && (c == 4 || c == 6 || c == 8)) count(kL010RosaiJoyo);
  if (rosai && (c == 2 || c == 3)) count(kL010RosaiYakuin);
  if (rosai && (c == 5 || c == 7)) count(kL010RosaiRinji);
  if (insured && c >= 4) count(kL010KoyoHiho);
  if (insured && c <= 3) count(kL010KoyoYakuin);
  if (insured && rec.KoyoKind == 2) count(kL010KoyoKorei);
}

long ClL010Proc::TallyOneDepartment(const StL010JOKENINFO* cond, long calendars) {
  long n = 0;
  if (long r = m_access->GetPayData(cond, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StL010PAYINFO rec{};
    if (long r = m_access->GetPayRow(&rec, i); r < 0) return r;
    StL010ROWINFO* row = FindMonthRow(rec.Key);
    if (!row) return -23000;
    AddRecord(row, rec);
  }
  if (calendars <= 0) return 0;
  m_work.BonusRows = static_cast<int32_t>(m_listed);
  if (m_listed == 0) return 0;
  const long from = m_list[0].Year * 100L + m_list[0].Number;
  const long to = m_list[m_listed - 1].Year * 100L + m_list[m_listed - 1].Number;
  if (long r = m_access->GetBonusData(cond, from, to, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StL010PAYINFO rec{};
    if (long r = m_access->GetBonusRow(&rec, i); r < 0) return r;
    const StL010BONUSCALINFO* cal = nullptr;
    for (long c = 0; c < calendars; ++c)
      if (m_calendar[c].Year == rec.Key / 100) cal = &m_calendar[c];
    const int number = rec.Key % 100;
    if (!cal || number < 1 || number > 5) return -23000;
    const long ymd = L010Ymd(cal->Dates[number - 1]);
    rec.Dup = 0;
    for (int k = 0; k < number - 1; ++k)
      if (L010Ymd(cal->Dates[k]) / 100 == ymd / 100) ++rec.Dup;
    rec.Key = static_cast<int32_t>(ymd / 100);
    StL010ROWINFO* row = FindBonusRow(rec.Key, rec.Dup);
    if (!row) return -23000;
    AddRecord(row, rec);
  }
  return 0;
}

void ClL010Proc::SumTotals() {
  StL010ROWINFO& t = m_work.Rows[kL010TotalRow];
  for (int i = 0; i < kL010TotalRow; ++i) {
    StL010ROWINFO& r = m_work.Rows[i];
    r.Count[kL010RosaiTotal] = r.Count[0] + r.Count[1] + r.Count[2];
    r.Amount[kL010RosaiTotal] = L010Add(L010Add(r.Amount[0], r.Amount[1]), r.Amount[2]);
    r.Count[kL010KoyoTotal] = r.Count[4] + r.Count[5];
    r.Amount[kL010KoyoTotal] = L010Add(r.Amount[4], r.Amount[5]);
    for (int k = 0; k < 8; ++k) {
      t.Count[k] += r.Count[k];
      t.Amount[k] = L010Add(t.Amount[k], r.Amount[k]);
    }
  }
}

void ClL010Proc::FormatYearMonth(char* out, size_t size, int32_t year, int32_t month, long eraFlag, short form) {
  if (eraFlag == 1) {
    std::snprintf(out, size, "%04ld年%2ld月", static_cast<long>(year), static_cast<long>(month));
    return;
  }
  char t[64] = {};
  const long last = year * 10000L + month * 100L + m_ymd.GetMaxDay(static_cast<short>(year), static_cast<short>(month));
  m_ymd.ConvWareki(t, last, form);
  const size_t n = std::strlen(t);
  t[n > 4 ? n - 4 : 0] = '\0';  // the day
  std::snprintf(out, size, "%s", t);
}

void ClL010Proc::SetLabels(long eraFlag) {
  auto era = [&](int32_t y, int32_t m) {
    short ey = 0, em = 0, ed = 0, no = 0;
    m_ymd.ConvWareki(y * 10000L + m * 100L + m_ymd.GetMaxDay(static_cast<short>(y), static_cast<short>(m)), &ey, &em,
                     &ed, &no);
    return no;
  };
  const char* pad = eraFlag == 1 ? "  " : "";
  for (int i = 0; i < 12 + m_work.BonusRows; ++i) {
    StL010ROWINFO& r = m_work.Rows[i];
    for (int pass = 0; pass < 2; ++pass) {
      char* out = pass == 0 ? r.GridLabel : r.PrintLabel;
      const short form = pass == 0 ? 3 : 8;
      char ym[40] = {};
      FormatYearMonth(ym, sizeof ym, r.Year, r.Month, eraFlag, form);
      bool whole;
      const char* head = nullptr;
      if (i == 0 || i == 12) {
        head = i == 0 ? "給与 " : "賞与 ";
        whole = true;
      } else if (i < 12) {
        const int32_t py = r.Month == 1 ? r.Year - 1 : r.Year, pm = r.Month == 1 ? 12 : r.Month - 1;
        whole = r.Month == 1 || (eraFlag == 0 && era(r.Year, r.Month) != era(py, pm));
      } else {
        // The first later bonus row of another year than row 12's.
        bool first = r.Year != m_work.Rows[12].Year;
        for (int j = 13; j < i && first; ++j)
          if (m_work.Rows[j].Year != m_work.Rows[12].Year) first = false;
        whole = first;
      }
      if (head) std::snprintf(out, 32, "%s%s%s", head, pad, ym);
      else if (whole) std::snprintf(out, 32, "%s", ym);
      else std::snprintf(out, 32, "             %2ld月", static_cast<long>(r.Month));
    }
  }
}

long ClL010Proc::Tally(const StL010JOKENINFO* cond, long* rowCount, long eraFlag,
                       const std::function<bool()>& aborted) {
  if (!cond || !rowCount) return -10007;
  if (!m_access) return -10008;
  m_work = StL010ROWTABLE{};
  m_listed = 0;
  const long datesBefore = m_bonusDates;
  m_bonusDates = 0;
  std::memset(m_list, 0, sizeof m_list);
  int32_t y = cond->StartYM / 100, m = cond->StartYM % 100;
  for (int i = 0; i < 12; ++i) {
    m_work.Rows[i].Year = y, m_work.Rows[i].Month = m;
    if (++m > 12) m = 1, ++y;
  }
  long calendars = 0;
  long r = LoadBonusCalendar(cond, &calendars);
  if (r >= 0) {
    BuildBonusList(cond, calendars);
    for (long i = 0; i < m_listed; ++i)
      m_work.Rows[12 + i].Year = m_list[i].Year, m_work.Rows[12 + i].Month = m_list[i].Month;
    r = TallyDepartments(cond, calendars, aborted);
  }
  if (r != 0) {
    m_bonusDates = datesBefore;
    return r;
  }
  SumTotals();
  SetLabels(eraFlag);
  m_table = m_work;
  *rowCount = 12 + m_listed;
  return 0;
}

void ClL010Proc::FormatCount(char* out, long count) {
  if (count < -9999 || count > 9999) {
    std::strcpy(out, "****");
    return;
  }
  m_conv.CommaStr(out, static_cast<LONG>(count));
}

void ClL010Proc::FormatAmount(char* out, CY amount, short digits) { m_conv.ConvCYtoStr(out, amount, digits, 0); }

void ClL010Proc::FormatYear(char* out, size_t size, int32_t ym, long eraFlag) {
  if (eraFlag == 1) {
    std::snprintf(out, size, "%04ld", static_cast<long>(ym / 100));
    return;
  }
  char t[64] = {};
  m_ymd.ConvWareki(t, ym * 100L + 1, 8);
  const size_t n = std::strlen(t);
  t[n > 10 ? n - 10 : 0] = '\0';  // month and day
  std::snprintf(out, size, "%s", t);
}

long ClL010Proc::MakePage(const StL010JOKENINFO& cond, long eraFlag, LabourPage* page) {
  if (!page) return -10007;
  *page = LabourPage{};
  page->parts = {{"Frame", 1}, {"Data", 1}};
  auto& f = page->fields;
  char t[64];
  const StL010ROWTABLE& tb = m_table;
  const int used = 12 + tb.BonusRows;
  for (int c = 1; c <= 17; ++c)
    for (int r = 1; r <= 17; ++r) {
      std::snprintf(t, sizeof t, "D%02d%02d", r, c);
      std::string v;
      if (r <= used) {
        const StL010ROWINFO& row = tb.Rows[r - 1];
        char s[64] = {};
        if (c == 1) std::snprintf(s, sizeof s, "%s", row.PrintLabel);
        else if (c % 2 == 0) FormatCount(s, row.Count[(c - 2) / 2]);
        else FormatAmount(s, row.Amount[(c - 3) / 2]);
        v = s;
      }
      f.emplace_back(t, v);
    }
  f.emplace_back("Title", "");
  f.emplace_back("Page", "");
  f.emplace_back("Date", std::to_string(eraFlag));
  const StL010COMPANYINFO& co = m_company;
  auto text = [](const char* p, size_t n) { return std::string(p, strnlen(p, n)); };
  f.emplace_back("RohoNo1", text(co.RohoFuken, sizeof co.RohoFuken));
  f.emplace_back("RohoNo2", text(co.RohoShoshou, sizeof co.RohoShoshou));
  f.emplace_back("RohoNo3", text(co.RohoShokatsu, sizeof co.RohoShokatsu));
  f.emplace_back("RohoNo4", text(co.RohoKikan, sizeof co.RohoKikan));
  f.emplace_back("RohoNo5", text(co.RohoEda, sizeof co.RohoEda));
  const bool koyo = co.KoyoNo[0] != 0 || co.KoyoNo[1] != 0 || co.KoyoNo[2] != 0;
  for (int i = 0; i < 3; ++i) {
    char part[16] = {};
    std::snprintf(part, sizeof part, "%06d", co.KoyoNo[i]);
    const size_t n = std::strlen(part);
    const size_t keep = i == 0 ? 4 : i == 1 ? 6 : 1;
    std::snprintf(t, sizeof t, "KoyoNo%d", i + 1);
    f.emplace_back(t, koyo ? std::string(part + (n > keep ? n - keep : 0)) : std::string());
  }
  f.emplace_back("Hyphen1", koyo ? "－" : "");
  f.emplace_back("Hyphen2", koyo ? "－" : "");
  f.emplace_back("CompanyName", text(co.CompanyName, sizeof co.CompanyName));
  long deptError = 0;
  std::string dept = "全社";
  if (cond.BumonID != 0) {
    StBUMNINFO b{};
    long found = 0;
    deptError = ClGyomuMgr::Instance()->GetBumnInfo(&b, cond.BumonID, &found);
    if (deptError >= 0 && found <= 0) deptError = -23000;
    if (deptError >= 0) dept = text(b.DeptName, sizeof b.DeptName);
  }
  if (deptError < 0) {
    ClPrnMgr::Instance()->SetErrCode(deptError);
  } else {
    f.emplace_back("StaticBumonName", dept);
    f.emplace_back("Tel", text(co.Tel, sizeof co.Tel));
    f.emplace_back("Post", text(co.Post, sizeof co.Post));
    f.emplace_back("Address1", text(co.Address1, sizeof co.Address1));
    f.emplace_back("Address2", text(co.Address2, sizeof co.Address2));
    f.emplace_back("Name", text(co.Name, sizeof co.Name));
  }
  char y[32] = {};
  FormatYear(y, sizeof y, cond.StartYM, eraFlag);
  f.emplace_back("StartY", y);
  std::snprintf(t, sizeof t, "%2d", cond.StartYM % 100);
  f.emplace_back("StartM", t);
  FormatYear(y, sizeof y, cond.EndYM, eraFlag);
  f.emplace_back("EndY", y);
  std::snprintf(t, sizeof t, "%2d", cond.EndYM % 100);
  f.emplace_back("EndM", t);
  const StL010ROWINFO& total = tb.Rows[kL010TotalRow];
  for (int k = 0; k < 8; ++k) {
    char s[64] = {};
    FormatAmount(s, total.Amount[k]);
    std::snprintf(t, sizeof t, "D18%02d", 2 * k + 3);
    f.emplace_back(t, s);
  }
  auto thousands = [](CY v) {
    _CDecimal d(v);
    d /= 1000;
    d.Round(3, 0);
    return d.GetCY();
  };
  const struct {
    int col, countField, amountField;
  } avg[3] = {{kL010RosaiTotal, 8, 9}, {kL010KoyoTotal, 14, 15}, {kL010KoyoKorei, 16, 17}};
  for (const auto& a : avg) {
    long sum = 0;
    for (int i = 0; i < 12; ++i) sum += tb.Rows[i].Count[a.col];
    _CDecimal d(static_cast<__int64>(sum));
    d /= 12;
    if (static_cast<double>(d) < 1.0) d.Round(1, 0);
    else d.Round(3, 0);
    char s[64] = {};
    FormatCount(s, static_cast<long>(static_cast<__int64>(d)));
    std::snprintf(t, sizeof t, "D19%02d", a.countField);
    f.emplace_back(t, s);
    FormatAmount(s, thousands(total.Amount[a.col]), 8);
    std::snprintf(t, sizeof t, "D19%02d", a.amountField);
    f.emplace_back(t, s);
  }
  CY koyoWage;
  koyoWage.int64 = thousands(total.Amount[kL010KoyoTotal]).int64 - thousands(total.Amount[kL010KoyoKorei]).int64;
  char s[64] = {};
  FormatAmount(s, koyoWage, 8);
  f.emplace_back("D2017", s);
  return 0;
}

void ClL010Proc::SetFormData(const StL010JOKENINFO& cond, long eraFlag) {
  LabourPage page;
  if (long r = MakePage(cond, eraFlag, &page); r < 0) {
    ClPrnMgr::Instance()->SetErrCode(r);
    return;
  }
  labour::HandPage(page);
}
