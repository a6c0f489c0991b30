// The separation certificate's search and wage table (see ClL030Proc.h).
#include "ClL030Proc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "ClMsgMgr.h"
#include "l030/ClL030Access.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"

namespace {

bool L030Leap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
long L030MaxDay(long y, long m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && L030Leap(y) ? 29 : days[m - 1];
}
long L030DayOfYear(long ymd) {
  const long y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
  if (m < 1 || m > 12 || d < 1 || d > L030MaxDay(y, m)) return -1;
  long n = d;
  for (long k = 1; k < m; ++k) n += L030MaxDay(y, k);
  return n;
}
long L030DayBefore(long ymd) {
  auto [y, m, d] = wp::YmdToParts(ymd);
  if (--d < 1) {
    if (--m < 1) m = 12, --y;
    d = L030MaxDay(y, m);
  }
  return wp::PartsToYmd(y, m, d);
}

// From the 2020 reform: a month under 11 days counts with 80 hours paid.
constexpr long kL030HoursFrom = 20200801;
constexpr long kL030Hours = 80;

}  // namespace

ClL030Proc::ClL030Proc(CConvYmd* ymd, long western) : m_ymd(ymd), m_western(western) {}
ClL030Proc::~ClL030Proc() = default;

long ClL030Proc::Init() {
  m_access.reset(new (std::nothrow) ClL030Access(m_ymd));
  return m_access ? 0 : -10000;
}

long ClL030Proc::Ymd(DATE d) {
  if (d == 0.0) return 18991230;
  const long v = wp::DateToYmd(d);
  return v > 0 ? v : 0;
}

long ClL030Proc::CountDays(long a, long b) {
  const long da = L030DayOfYear(a), db = L030DayOfYear(b);
  if (da < 0 || db < 0) return 0;
  if (a / 10000 == b / 10000) return db - da + 1;
  if (b / 10000 == a / 10000 + 1) return L030DayOfYear(a / 10000 * 10000 + 1231) - da + db + 1;
  return 0;
}

long ClL030Proc::GetBumonInfo(long dept, StL030BUMONINFO* out) {
  if (!out) return -10007;
  *out = StL030BUMONINFO{};
  if (dept == 0) return 0;
  StBUMNINFO b{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetBumnInfo(&b, dept, &found); r < 0) return r;
  // A department that is gone is no search of the whole company.
  if (found <= 0) return -23000;
  out->Dai = b.DaiIchiCode, out->Chu = b.ChuIchiCode, out->Sho = b.ShoIchiCode;
  return 0;
}

long ClL030Proc::Search(const StL030JOKENINFO* cond, long* count) {
  if (!cond || !count) return -10007;
  if (!m_access) return -10008;
  *count = 0;
  StL030KAISYAINFO company{};
  if (long r = m_access->GetKaisyaInfo(&company); r < 0) return r;
  m_company = company;
  StL030BUMONINFO dept{};
  if (long r = GetBumonInfo(cond->BumonID, &dept); r < 0) return r;
  long n = 0;
  if (long r = m_access->GetSyainData(cond, &dept, &n); r < 0) return r;
  m_count = *count = n;
  return 0;
}

long ClL030Proc::GetSyainInfo(StL030SYAINDISPINFO* out, long index) {
  if (!out) return -10007;
  if (!m_access) return -10008;
  if (long r = m_access->GetSyainRow(&m_syain, index); r < 0) return r;
  // Without a leaving date the day before the loss date is the separation.
  if (Ymd(m_syain.RishokuYMD) == 18991230 && Ymd(m_syain.LostYMD) != 18991230) {
    const long s = L030DayBefore(Ymd(m_syain.LostYMD));
    wp::YmdToDate(s, &m_syain.RishokuYMD);
  }
  std::memset(out, 0, sizeof *out);
  std::snprintf(out->Code, sizeof out->Code, "%06d", m_syain.ShainID);
  std::memcpy(out->Name, m_syain.Name, sizeof out->Name);
  out->Gekkyu = m_syain.Gekkyu;
  out->Tanjikan = m_syain.Tanjikan;
  std::memcpy(out->HihoNo1, m_syain.HihoNo1, sizeof out->HihoNo1);
  std::memcpy(out->HihoNo2, m_syain.HihoNo2, sizeof out->HihoNo2);
  std::memcpy(out->HihoNo3, m_syain.HihoNo3, sizeof out->HihoNo3);
  out->LostYMD = static_cast<int32_t>(Ymd(m_syain.LostYMD));
  out->RishokuYMD = static_cast<int32_t>(Ymd(m_syain.RishokuYMD));
  out->GetYMD = static_cast<int32_t>(Ymd(m_syain.GetYMD));
  out->FurtherYMD = static_cast<int32_t>(Ymd(m_syain.FurtherYMD));
  return 0;
}

long ClL030Proc::BaseDays(long i) const {
  if (i < 0 || i >= kL030Lines) return 0;
  const StL030KIKANINFO& l = m_table[i];
  if (l.PayStart == 0) return 0;
  return m_syain.Gekkyu == 1 && l.Days > 0 && !m_reduced[i] ? l.Days : l.PayDays;
}

bool ClL030Proc::Qualifies(long i) const {
  if (i < 0 || i >= kL030Lines) return false;
  if (BaseDays(i) >= m_threshold) return true;
  return m_hourRule && PaidHours(i) >= kL030Hours;
}

long ClL030Proc::CalcPeriods(long shainId, long* lines) {
  if (!lines) return -10007;
  if (!m_access) return -10008;
  std::memset(m_table, 0, sizeof m_table);
  std::memset(m_hours, 0, sizeof m_hours);
  std::memset(m_reduced, 0, sizeof m_reduced);
  const long S = Ymd(m_syain.RishokuYMD), A = Ymd(m_syain.GetYMD);
  const auto [sy, sm, sd] = wp::YmdToParts(S);
  const bool monthEnd = sd == L030MaxDay(sy, sm);
  long y = sy, m = sm;
  for (int i = 0; i < kL030Lines; ++i) {
    StL030KIKANINFO& l = m_table[i];
    l.ShainID = static_cast<int32_t>(shainId);
    l.End = static_cast<int32_t>(i == 0 ? S : L030DayBefore(m_table[i - 1].Start));
    if (monthEnd) {
      l.Start = static_cast<int32_t>(wp::PartsToYmd(y, m, 1));
    } else {
      const long py = m == 1 ? y - 1 : y, pm = m == 1 ? 12 : m - 1;
      l.Start = static_cast<int32_t>(wp::PartsToYmd(py, pm, std::min(sd + 1, L030MaxDay(py, pm))));
    }
    l.Days = static_cast<int32_t>(CountDays(l.Start, l.End));
    if (--m < 1) m = 12, --y;
  }
  // Pay rows from the same day two years before.
  const long F = wp::PartsToYmd(sy - 2, sm, std::min(sd, L030MaxDay(sy - 2, sm)));
  if (long r = m_access->SelectPayData(shainId, F, S, &m_payRows); r < 0) return r;
  for (long k = 0; k < m_payRows; ++k) {
    StL030PAYINFO row{};
    if (long r = m_access->GetPayRow(&row, k); r < 0) return r;
    StPHEDINFO head{};
    long found = 0;
    if (long r = ClGyomuMgr::Instance()->GetPhedInfo(&head, row.PayYM, row.ShainID, &found); r != 0) return r;
    const long P = Ymd(row.PayStartYMD), Q = Ymd(row.PayEndYMD);
    if (Q < A) continue;
    int j = -1;
    for (int i = 0; i < kL030Lines && j < 0; ++i)
      if (m_table[i].Start <= P && P <= m_table[i].End) j = i;
    if (j < 0 || m_table[j].PayStart != 0) continue;  // the newest pay month wins
    StL030KIKANINFO& l = m_table[j];
    l.Wage.int64 = head.RoudouhokenTaishouTotal;
    l.PayStart = static_cast<int32_t>(P), l.PayEnd = static_cast<int32_t>(Q);
    if (m_syain.Gekkyu == 1 && head.KekinKoujyo > 0 && head.ShugyodayCount > 0) {
      // Monthly pay cut for absence: the employment-insurance office's
      // instructions take the prescribed working days less the days of
      // absence (a part day worked is a whole day), not the calendar days.
      const long days = head.ShugyodayCount / 100 - head.AbsencedayCount / 100;
      l.PayDays = static_cast<int32_t>(days > 0 ? days : 0);
      m_reduced[j] = true;
    } else if (m_syain.Gekkyu == 1) {
      l.PayDays = static_cast<int32_t>(CountDays(std::max(P, A), std::min(Q, S)));
    } else {
      long sum = 0;
      int32_t days[std::size(row.Days)];  // a copy: the packed row's array is not aligned
      std::memcpy(days, row.Days, sizeof days);
      for (int32_t d : days) sum += d;
      l.PayDays = static_cast<int32_t>(sum / 100 + (sum % 100 != 0 ? 1 : 0));
    }
    // PHEDT_WorkTime is in hundredths of a minute.
    m_hours[j] = head.WorkTime / 6000;
  }
  const bool newRule = S >= 20071001 || m_syain.Tanjikan != 0;
  m_threshold = newRule ? 11 : 14;
  const long needed = newRule ? 12 : 6;
  m_hourRule = S >= kL030HoursFrom;
  long shown = 0, counted = 0;
  for (int i = 0; i < kL030Lines; ++i) {
    StL030KIKANINFO& l = m_table[i];
    ++shown;
    if (l.Start <= A && A <= l.End) {
      const bool cut = A > l.Start;
      if (cut) l.Start = static_cast<int32_t>(A), l.Days = static_cast<int32_t>(CountDays(A, l.End));
      auto raise = [&](StL030KIKANINFO& p) {
        if (p.PayStart != 0 && p.PayStart < A) {
          p.PayStart = static_cast<int32_t>(A);
          if (m_syain.Gekkyu == 1 && !m_reduced[&p - m_table]) p.PayDays = static_cast<int32_t>(CountDays(A, p.PayEnd));
        }
      };
      raise(l);
      if (Qualifies(i) && ++counted >= needed) break;
      if (i < kL030Lines - 1 && m_table[i + 1].PayStart != 0) {
        StL030KIKANINFO& next = m_table[i + 1];
        raise(next);
        if (cut) next.Start = next.End = next.Days = -1;
        ++shown;
      }
      break;
    }
    if (Qualifies(i) && ++counted >= needed) break;
  }
  m_lines = *lines = shown;
  return 0;
}

long ClL030Proc::GetPeriod(long index, StL030KIKANINFO* out) const {
  if (!out || index < 0 || index >= kL030Lines) return -10007;
  *out = m_table[index];
  return 0;
}

long ClL030Proc::DayAfter(long ymd) {
  auto [y, m, d] = wp::YmdToParts(ymd);
  if (++d > L030MaxDay(y, m)) {
    d = 1;
    if (++m > 12) m = 1, ++y;
  }
  return wp::PartsToYmd(y, m, d);
}

long ClL030Proc::GetSyainCodeName(char* name, size_t size, long* shainId, long index) {
  if (!name || !shainId) return -10007;
  if (!m_access) return -10008;
  StL030SYAININFO row{};
  if (long r = m_access->GetSyainRow(&row, index); r < 0) return r;
  *shainId = row.ShainID;
  std::snprintf(name, size, "%.*s", static_cast<int>(sizeof row.Name), row.Name);
  return 0;
}

void ClL030Proc::FormatDate(long ymd, char* out, size_t size) {
  char t[64] = {};
  if (m_ymd) {
    if (m_western) m_ymd->ConvSeireki(t, static_cast<LONG>(ymd), 0);
    else m_ymd->ConvWareki(t, static_cast<LONG>(ymd), 0);
  }
  std::snprintf(out, size, "%s", t);
}

void ClL030Proc::FormatLongDate(long ymd, char* out, size_t size, int longEra) {
  char t[64] = {};
  if (m_ymd) {
    if (m_western) m_ymd->ConvSeireki(t, static_cast<LONG>(ymd), 3);
    else m_ymd->ConvWareki(t, static_cast<LONG>(ymd), static_cast<short>(longEra ? 8 : 3));
  }
  std::snprintf(out, size, "%s", t);
}

void ClL030Proc::FormatMonthDay(long ymd, char* out, size_t size) {
  char t[64] = {};
  FormatLongDate(ymd, t, sizeof t);
  const size_t n = std::strlen(t);
  std::snprintf(out, size, "%s", n >= 9 ? t + n - 8 : t);
}

void ClL030Proc::FormatWage(CY wage, char* out, size_t size) {
  // 99,999,999,999 yen and -9,999,999,999 yen in currency units.
  constexpr long long kTop = 99999999999LL * 10000, kBottom = -9999999999LL * 10000;
  if (wage.int64 > kTop || wage.int64 < kBottom) {
    std::snprintf(out, size, "%s", "**************");
    return;
  }
  char t[64] = {};
  m_conv.CommaStr(t, wage, 0);
  std::snprintf(out, size, "%s", t);
}

long ClL030Proc::MakePage(long row, long western, LabourPage* page) {
  if (!page) return -10007;
  *page = LabourPage{};
  m_western = western;
  StL030SYAINDISPINFO d{};
  if (long r = GetSyainInfo(&d, row); r < 0) return r;
  long lines = 0;
  if (long r = CalcPeriods(std::atol(d.Code), &lines); r != 0) return r < 0 ? r : -10450;
  StADDNINFO add{};
  if (long r = ClGyomuMgr::Instance()->GetAdditionalInfo(add, m_syain.ShainID); r < 0) return r;
  page->parts = {{"Frame", 1}, {"Data", 1}};
  auto& f = page->fields;
  auto text = [](const char* p, size_t n) { return std::string(p, strnlen(p, n)); };
  const StL030KAISYAINFO& co = m_company;
  const std::string company = text(co.CompanyName, sizeof co.CompanyName);
  f.emplace_back("Title", "");
  f.emplace_back("CompanyName", company);
  f.emplace_back("Page", "");
  f.emplace_back("Date", std::to_string(western));
  f.emplace_back("D0201", text(co.KoyoNo1, sizeof co.KoyoNo1));
  f.emplace_back("D0202", text(co.KoyoNo2, sizeof co.KoyoNo2));
  f.emplace_back("D0203", text(co.KoyoNo3, sizeof co.KoyoNo3));
  f.emplace_back("D0401", text(co.Post, sizeof co.Post));
  f.emplace_back("D0402", company);
  f.emplace_back("D0403", text(co.Address1, sizeof co.Address1));
  f.emplace_back("D0404", text(co.Address2, sizeof co.Address2));
  f.emplace_back("D0405", text(co.Tel, sizeof co.Tel));
  f.emplace_back("D0601", text(co.Address1, sizeof co.Address1));
  f.emplace_back("D0602", text(co.Address2, sizeof co.Address2));
  f.emplace_back("D0603", text(co.Name, sizeof co.Name));
  f.emplace_back("D0101", text(m_syain.HihoNo1, sizeof m_syain.HihoNo1));
  f.emplace_back("D0102", text(m_syain.HihoNo2, sizeof m_syain.HihoNo2));
  f.emplace_back("D0103", text(m_syain.HihoNo3, sizeof m_syain.HihoNo3));
  f.emplace_back("D0301", text(m_syain.NameKana, sizeof m_syain.NameKana));
  f.emplace_back("D0302", text(m_syain.Name, sizeof m_syain.Name));
  f.emplace_back("D0501", text(add.Zipcode, sizeof add.Zipcode));
  f.emplace_back("D0502", text(add.Address1, sizeof add.Address1));
  f.emplace_back("D0503", text(add.Address2, sizeof add.Address2));
  f.emplace_back("D0504", text(add.Tel, sizeof add.Tel));
  f.emplace_back("D0701", text(m_syain.Reason, sizeof m_syain.Reason));
  char t[128];
  FormatLongDate(DayAfter(d.RishokuYMD), t, sizeof t, 1);
  f.emplace_back("D0801", t);
  for (long i = 0; i < lines && i < kL030Lines; ++i) {
    const StL030KIKANINFO& l = m_table[i];
    char name[16];
    auto field = [&](int col, const std::string& v) {
      std::snprintf(name, sizeof name, "D%02d%02ld", col, i + 1);
      f.emplace_back(name, v);
    };
    const bool insured = !(l.Start == -1 && l.End == -1 && l.Days == -1);
    field(9, insured ? PeriodText(l.Start, l.End, i == 0) : "");
    std::snprintf(t, sizeof t, "%ld", BaseDays(i));
    field(10, insured ? t : "");
    if (l.PayStart == 0) continue;
    field(11, PeriodText(l.PayStart, l.PayEnd, i == 0));
    std::snprintf(t, sizeof t, "%d", l.PayDays);
    field(12, t);
    FormatWage(l.Wage, t, sizeof t);
    field(13, t);
    if (HoursCount(i)) {
      std::snprintf(t, sizeof t, "%ld時間", PaidHours(i));
      field(14, t);
    }
  }
  return 0;
}

std::string ClL030Proc::PeriodText(long start, long end, bool first) {
  char a[32] = {}, b[32] = {};
  FormatMonthDay(start, a, sizeof a);
  if (first) std::snprintf(b, sizeof b, "%s", "　離職日");
  else FormatMonthDay(end, b, sizeof b);
  return std::string(a) + " ～ " + b;
}

bool ClL030Proc::HoursCount(long i) const {
  return m_hourRule && BaseDays(i) < m_threshold && PaidHours(i) >= kL030Hours;
}

void ClL030Proc::SetPrintData(long page, long western, const long* rows, long count) {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  if (!rows || page < 1 || page > count) return pm->SetErrCode(-10450);
  LabourPage form;
  if (MakePage(rows[page - 1], western, &form) != 0) return pm->SetErrCode(-10450);
  labour::HandPage(form);
}
