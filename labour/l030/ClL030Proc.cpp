// The separation certificate's search and wage table (see ClL030Proc.h).
#include "ClL030Proc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "l030/ClL030Access.h"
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
  long y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
  if (--d < 1) {
    if (--m < 1) m = 12, --y;
    d = L030MaxDay(y, m);
  }
  return y * 10000 + m * 100 + d;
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
    wp::PartsToDate(static_cast<int>(s / 10000), static_cast<int>(s / 100 % 100), static_cast<int>(s % 100), 0, 0, 0,
                    &m_syain.RishokuYMD);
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
  return m_syain.Gekkyu == 1 && l.Days > 0 ? l.Days : l.PayDays;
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
  const long S = Ymd(m_syain.RishokuYMD), A = Ymd(m_syain.GetYMD);
  const long sy = S / 10000, sm = S / 100 % 100, sd = S % 100;
  const bool monthEnd = sd == L030MaxDay(sy, sm);
  long y = sy, m = sm;
  for (int i = 0; i < kL030Lines; ++i) {
    StL030KIKANINFO& l = m_table[i];
    l.ShainID = static_cast<int32_t>(shainId);
    l.End = static_cast<int32_t>(i == 0 ? S : L030DayBefore(m_table[i - 1].Start));
    if (monthEnd) {
      l.Start = static_cast<int32_t>(y * 10000 + m * 100 + 1);
    } else {
      const long py = m == 1 ? y - 1 : y, pm = m == 1 ? 12 : m - 1;
      l.Start = static_cast<int32_t>(py * 10000 + pm * 100 + std::min(sd + 1, L030MaxDay(py, pm)));
    }
    l.Days = static_cast<int32_t>(CountDays(l.Start, l.End));
    if (--m < 1) m = 12, --y;
  }
  // Pay rows from the same day two years before.
  const long F = (sy - 2) * 10000 + sm * 100 + std::min(sd, L030MaxDay(sy - 2, sm));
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
    if (m_syain.Gekkyu == 1) {
      l.PayDays = static_cast<int32_t>(CountDays(std::max(P, A), std::min(Q, S)));
    } else {
      long sum = 0;
      for (int32_t d : row.Days) sum += d;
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
          if (m_syain.Gekkyu == 1) p.PayDays = static_cast<int32_t>(CountDays(A, p.PayEnd));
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
