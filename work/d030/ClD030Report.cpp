// The plan-and-result reports: the tallies that fill the print rows from
// the database, the print order of the totals reports, the page index and
// the named fields of each page of the five forms.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "d030/ClD030Proc.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "wlib/converttime.h"

namespace {

constexpr long kD030Room[5] = {424, 1339, 1338, 1338, 1359};
constexpr long kD030Rows[5] = {24, 20, 20, 20, 40};
const char* const kD030Weekday[7] = {"(月)", "(火)", "(水)", "(木)", "(金)", "(土)", "(日)"};
const char* const kD030WeekCaption[6] = {"第１週", "第２週", "第３週", "第４週", "第５週", "第６週"};

bool D030IsTotal(int kind, int16_t row) { return kind <= 2 ? row == 2 : row == 99; }

// The day arrays sit in packed rows: their values are copied out and in.
void D030Add(int32_t* to, const int32_t* from) {
  int32_t sum[31], add[31];
  std::memcpy(sum, to, sizeof sum);
  std::memcpy(add, from, sizeof add);
  for (int d = 0; d < 31; ++d)
    if (add[d] != -1) sum[d] += add[d];
  std::memcpy(to, sum, sizeof sum);
}

void D030Zero(StD030ROW* r) {
  std::memset(r->Plan, 0, sizeof r->Plan);
  std::memset(r->Result, 0, sizeof r->Result);
}

long D030PrevMonth(long ym) { return ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1; }

// Hours and minutes of kinds 2 to 4, with their asterisk limits.
std::string D030ReportHours(long v, bool total) {
  if (v >= (total ? 599999941L : 59999941L)) return total ? "********" : "*******";
  return wlib::TimeHm(v);
}

class D030Fields {
 public:
  D030Fields(StOBJINFO* f, long room) : m_f(f), m_room(room) {}
  template <class... A>
  void Add(const char* format, const std::string& value, A... args) {
    if (m_n >= m_room) return;
    char name[32];
    std::snprintf(name, sizeof name, format, args...);
    m_f[m_n].strName = name;
    m_f[m_n].strValue = value.c_str();
    ++m_n;
  }
  long Count() const { return m_n; }

 private:
  StOBJINFO* m_f;
  long m_room, m_n = 0;
};

}  // namespace

long ClD030Proc::FieldRoom(int kind) { return kind >= 0 && kind <= 4 ? kD030Room[kind] : 0; }

bool ClD030Proc::IsInPrintRange(long shainId, const StD030PRNSTATE& st) const {
  switch (st.range) {
    case 0: return true;
    case 1: return shainId >= st.code_from && shainId <= st.code_to;
    case 2:
      for (size_t i = 0; i < m_staff.size(); ++i)
        if (m_staff[i].ShainID == shainId)
          return st.selected && static_cast<long>(i) < st.count && st.selected[i] != 0;
      return false;
    default: return false;
  }
}

// ---- the print order of the totals reports

long ClD030Proc::BuildPrintOrder(long ym, long all) {
  m_printOrder.clear();
  std::vector<StD030ORDER> rows;
  long n = 0;
  if (long r = FetchMonthOrder(ym, all, &rows, &n)) return r;
  std::vector<double> date(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const StD030ORDER& o = rows[i];
    date[i] = CompareDateTime(o.CreateYMD, o.UpdateYMD) == 2 ? o.UpdateYMD : o.CreateYMD;
    StD030LINK link{};
    long found = 0;
    if (long r = GetLink(o.ShainID, o.RegID, &link, &found)) return r;
    if (found && link.Hide != 1) date[i] = CompareDateTime(link.CreateYMD, link.UpdateYMD) == 2 ? link.UpdateYMD : link.CreateYMD;
  }
  // Business groups: runs of one business id, each numbered newest first.
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i == 0 || d030::ClassOf(rows[i].RegID) != d030::ClassOf(rows[i - 1].RegID)) groups.emplace_back();
    groups.back().push_back(i);
  }
  for (auto& g : groups)
    std::stable_sort(g.begin(), g.end(), [&](size_t a, size_t b) { return CompareDateTime(date[a], date[b]) == 1; });
  std::vector<size_t> rank(groups.size(), 0);
  for (size_t g = 0; g < groups.size(); ++g) {
    const size_t top = groups[g][0];
    const long key = static_cast<long>(rows[top].Order) * 1000000L + rows[top].ShainID;
    for (size_t h = 0; h < groups.size(); ++h) {
      if (h == g) continue;
      const size_t other = groups[h][0];
      const int c = CompareDateTime(date[other], date[top]);
      const long okey = static_cast<long>(rows[other].Order) * 1000000L + rows[other].ShainID;
      if (c == 1 || (c == 0 && okey < key)) ++rank[g];
    }
  }
  for (size_t want = 0; want < groups.size(); ++want) {
    auto it = std::find(rank.begin(), rank.end(), want);
    if (it == rank.end()) continue;
    for (size_t i : groups[static_cast<size_t>(it - rank.begin())]) {
      const PrintPair p{d030::ClassOf(rows[i].RegID), d030::DetailOf(rows[i].RegID)};
      const bool seen = std::any_of(m_printOrder.begin(), m_printOrder.end(),
                                    [&](const PrintPair& q) { return q.business == p.business && q.work == p.work; });
      if (!seen) m_printOrder.push_back(p);
    }
  }
  return 0;
}

// ---- tallies

long ClD030Proc::Header(const PrintPair& pair, long ym, StD030ROW* row) {
  *row = StD030ROW{};
  row->ShainID = m_staff.empty() ? 0 : m_staff[0].ShainID;
  row->RegID = d030::RegIdOf(pair.business, pair.work);
  row->ClassID = pair.business, row->DetailID = pair.work;
  row->HasData = 1;
  row->Kind = 0;
  long count = 0;
  if (GetRowNamesFirstStaff(row->RegID, ym, row, 0, &count) < 0) return -10000;
  return 0;
}

long ClD030Proc::Tally(int kind, const StD030PERIOD& period, const StD030PRNSTATE& st, long all) {
  m_print.clear();
  m_printCount = 0;
  m_pagesKind = -1;
  switch (kind) {
    case 0:
    case 1: return TallyStaff(kind, period, st, all);
    case 2: return TallyTotals(period, st, all);
    case 3: return TallyByStaff(period, st, all);
    case 4: return TallyBlocks(period, st, all);
    default: return -10007;
  }
}

long ClD030Proc::TallyStaff(int kind, const StD030PERIOD& period, const StD030PRNSTATE& st, long all) {
  const long ym = period.ShownYM;
  for (const StD030STAFF& s : m_staff) {
    if (!IsInPrintRange(s.ShainID, st)) continue;
    std::vector<StD030ORDER> order;
    long n = 0;
    if (long r = FetchStaffOrder(s.ShainID, ym, all, &order, &n)) return r;
    const long close = kind == 1 && st.basis == 1 ? FindGroup(s.WorkGroupID).CloseDay : 0;
    if (long r = BuildEmployeeRows(st.skip, ym, close, order, &m_print, &m_printCount, false)) return r;
    StD030ROW total{};
    total.ShainID = s.ShainID;
    total.Kind = 2;
    m_print.push_back(total);
    ++m_printCount;
  }
  SumBusinessRows(&m_print);
  int32_t plan[31] = {}, result[31] = {};
  for (size_t i = 0; i < m_print.size(); ++i) {
    StD030ROW& r = m_print[i];
    if (i == 0 || r.ShainID != m_print[i - 1].ShainID) std::memset(plan, 0, sizeof plan), std::memset(result, 0, sizeof result);
    if (r.Kind == 1) D030Add(plan, r.Plan), D030Add(result, r.Result);
    if (r.Kind == 2) std::memcpy(r.Plan, plan, sizeof plan), std::memcpy(r.Result, result, sizeof result);
  }
  return 0;
}

long ClD030Proc::TallyTotals(const StD030PERIOD& period, const StD030PRNSTATE& st, long all) {
  const long ym = period.ShownYM, days = DaysOfMonth(ym);
  if (long r = BuildPrintOrder(ym, all)) return r;
  for (size_t k = 0; k < m_printOrder.size(); ++k) {
    const PrintPair& p = m_printOrder[k];
    const long regId = d030::RegIdOf(p.business, p.work);
    if (k == 0 || m_printOrder[k - 1].business != p.business) {
      StD030ROW head;
      if (long r = Header(p, ym, &head)) return r;
      m_print.push_back(head);
    }
    StD030ROW work{};
    work.Kind = 1, work.ClassID = p.business, work.DetailID = p.work;
    for (const StD030STAFF& s : m_staff) {
      if (!IsInPrintRange(s.ShainID, st)) continue;
      StD030LINK link{};
      long found = 0, shown = 0;
      if (long r = GetLink(s.ShainID, regId, &link, &found)) return r;
      if (!found || link.Hide == 1) continue;
      StD030ROW row{};
      if (long r = LoadPlanRow(s.ShainID, regId, ym, &row, 0, st.skip, &shown)) return r;
      if (!shown) continue;
      for (long d = 0; d < days; ++d) {
        if (row.Plan[d] != -1) work.Plan[d] += row.Plan[d];
        if (row.Result[d] != -1) work.Result[d] += row.Result[d];
      }
      work.HasData = 1;
    }
    if (st.skip == 1) {
      bool empty = true;
      for (int d = 0; d < 31 && empty; ++d) empty = work.Plan[d] == 0 && work.Result[d] == 0;
      if (empty) continue;
    }
    long count = 0;
    if (long r = GetRowNamesFirstStaff(regId, ym, &work, 0, &count)) return r;
    m_print.push_back(work);
  }
  StD030ROW total{};
  total.Kind = 2;
  m_print.push_back(total);
  // Business subtotals by business id alone; the grand total of the works.
  StD030ROW* open = nullptr;
  StD030ROW& grand = m_print.back();
  for (StD030ROW& r : m_print) {
    if (r.Kind == 0) open = &r, D030Zero(open);
    if (r.Kind != 1) continue;
    if (open && open->ClassID == r.ClassID) D030Add(open->Plan, r.Plan), D030Add(open->Result, r.Result);
    D030Add(grand.Plan, r.Plan), D030Add(grand.Result, r.Result);
  }
  m_printCount = static_cast<long>(m_print.size());
  return 0;
}

long ClD030Proc::TallyByStaff(const StD030PERIOD& period, const StD030PRNSTATE& st, long all) {
  const long ym = period.ShownYM, days = DaysOfMonth(ym), first = ym * 100 + 1;
  if (long r = BuildPrintOrder(ym, all)) return r;
  const CString title = ClMenuMgr::Instance()->GetAppName(d030::kCode);
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(m_wnd, title, "処理中...", 0, "中断");
  scale.DispScaleMsg((std::string(title.GetString()) + "　印刷情報集計中").c_str());
  scale.DispScale(10);
  // Employee rows of one pair: kind 3 (business sums) or 4 (work sums).
  auto staffRows = [&](const PrintPair& p, int16_t rowKind) -> long {
    const long regId = d030::RegIdOf(p.business, p.work);
    for (const StD030STAFF& s : m_staff) {
      if (!IsInPrintRange(s.ShainID, st)) continue;
      StD030LINK link{};
      long found = 0, shown = 0;
      if (long r = GetLink(s.ShainID, regId, &link, &found)) return r;
      if (found && link.Hide == 1) continue;
      StD030ROW row{};
      row.ShainID = s.ShainID, row.RegID = regId, row.ClassID = p.business, row.DetailID = p.work;
      row.HasData = 1, row.Kind = rowKind;
      if (long r = rowKind == 3 ? SumBusinessPlanByDay(s.ShainID, p.business, all, first, days, row.Plan)
                                : SumWorkPlanByDay(s.ShainID, p.business, p.work, all, first, days, row.Plan))
        return r;
      if (long r = rowKind == 3 ? SumBusinessResultByDay(s.ShainID, p.business, all, first, days, row.Result)
                                : SumWorkResultByDay(s.ShainID, p.business, p.work, all, first, days, row.Result))
        return r;
      bool any = false;
      for (int d = 0; d < 31; ++d) {
        any = any || row.Plan[d] != 0 || row.Result[d] != 0;
        if (row.Plan[d] == 0) row.Plan[d] = -1;
        if (row.Result[d] == 0) row.Result[d] = -1;
      }
      if (!any) continue;
      StD030ROW names{};
      if (long r = LoadPlanRow(s.ShainID, regId, ym, &names, 0, 0, &shown)) return r;
      std::memcpy(row.ClassName, names.ClassName, sizeof row.ClassName);
      std::memcpy(row.DetailLabel, names.DetailLabel, sizeof row.DetailLabel);
      m_print.push_back(row);
    }
    return 0;
  };
  long result = 0;
  const size_t n = m_printOrder.size();
  for (size_t k = 0; k < n && !result; ++k) {
    scale.DispScale(10 + static_cast<long>(90 * (k + 1) / n));
    const PrintPair& p = m_printOrder[k];
    if (k == 0 || m_printOrder[k - 1].business != p.business) {
      StD030ROW head;
      if ((result = Header(p, ym, &head))) break;
      m_print.push_back(head);
      if ((result = staffRows(p, 3))) break;
    }
    StD030ROW work;
    if ((result = Header(p, ym, &work))) break;
    work.Kind = 5;
    m_print.push_back(work);
    result = staffRows(p, 4);
  }
  scale.EndScale();
  if (result) return result;
  StD030ROW total{};
  total.Kind = 99;
  m_print.push_back(total);
  StD030ROW* open = nullptr;
  StD030ROW& grand = m_print.back();
  for (StD030ROW& r : m_print) {
    if (r.Kind == 0 || r.Kind == 5) open = &r, D030Zero(open);
    else if ((r.Kind == 3 || r.Kind == 4) && open) D030Add(open->Plan, r.Plan), D030Add(open->Result, r.Result);
  }
  for (StD030ROW& r : m_print)
    if (r.Kind == 0) D030Add(grand.Plan, r.Plan), D030Add(grand.Result, r.Result);
  m_printCount = static_cast<long>(m_print.size());
  return 0;
}

long ClD030Proc::TallyBlocks(const StD030PERIOD& period, const StD030PRNSTATE& st, long all) {
  const long ym = period.ShownYM, first = ym * 100 + 1, last = ym * 100 + DaysOfMonth(ym);
  std::vector<long> staff;
  for (const StD030STAFF& s : m_staff)
    if (IsInPrintRange(s.ShainID, st)) staff.push_back(s.ShainID);
  m_matrixStaff = static_cast<long>(staff.size());
  m_matrixPages = 0;
  if (long r = BuildPrintOrder(ym, all)) return r;
  const CString title = ClMenuMgr::Instance()->GetAppName(d030::kCode);
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(m_wnd, title, "処理中...", 0, "中断");
  scale.DispScaleMsg((std::string(title.GetString()) + "　印刷情報集計中").c_str());
  const long blocks = (m_matrixStaff + 15) / 16;
  long result = 0;
  for (long b = 0; b < blocks && !result; ++b) {
    scale.DispScale(10 + 90 * b / blocks);
    const size_t blockStart = m_print.size();
    for (size_t k = 0; k < m_printOrder.size() && !result; ++k) {
      const PrintPair& p = m_printOrder[k];
      if (k == 0 || m_printOrder[k - 1].business != p.business) {
        StD030ROW head;
        if ((result = Header(p, ym, &head))) break;
        m_print.push_back(head);
      }
      StD030ROW work{};
      work.Kind = 1, work.ClassID = p.business, work.DetailID = p.work;
      long count = 0;
      if ((result = GetRowNamesFirstStaff(d030::RegIdOf(p.business, p.work), ym, &work, 0, &count))) break;
      for (long c = 0; c < 16 && b * 16 + c < m_matrixStaff; ++c) {
        const long shain = staff[static_cast<size_t>(b * 16 + c)];
        long v = 0, found = 0;
        if ((result = GetWorkPlanTotal(shain, p.business, p.work, all, first, last, &v, &found))) break;
        work.Plan[c] = found ? static_cast<int32_t>(v) : 0;
        if ((result = GetWorkResultTotal(shain, p.business, p.work, all, first, last, &v, &found))) break;
        work.Result[c] = found ? static_cast<int32_t>(v) : 0;
      }
      m_print.push_back(work);
    }
    if (result) break;
    StD030ROW total{};
    total.Kind = 99;
    m_print.push_back(total);
    StD030ROW* open = nullptr;
    for (StD030ROW& r : m_print) {
      if (r.Kind == 0) open = &r, D030Zero(open);
      else if (r.Kind == 99) open = nullptr;
      else if (r.Kind == 1 && open) D030Add(open->Plan, r.Plan), D030Add(open->Result, r.Result);
    }
    StD030ROW& sum = m_print.back();
    for (size_t i = blockStart; i + 1 < m_print.size(); ++i)
      if (m_print[i].Kind == 1) D030Add(sum.Plan, m_print[i].Plan), D030Add(sum.Result, m_print[i].Result);
  }
  scale.DispScale(100);
  scale.EndScale();
  if (result) return result;
  m_printCount = static_cast<long>(m_print.size());
  return 0;
}

// ---- pages

long ClD030Proc::CountPages(int kind) {
  m_pages.clear();
  m_pagesKind = kind;
  if (kind < 0 || kind > 4) return 0;
  const size_t per = static_cast<size_t>(kD030Rows[kind]);
  // Segments end with their total row: an employee (kinds 0, 1), the list
  // (2, 3) or a block (4); each takes whole pages, its total on the last
  // row of its last page.
  size_t start = 0;
  for (size_t i = 0; i < m_print.size(); ++i) {
    if (!D030IsTotal(kind, m_print[i].Kind)) continue;
    const size_t k = i - start;
    const size_t pages = (k + 1 + per - 1) / per;
    for (size_t j = 0; j < pages; ++j) {
      const size_t first = start + j * per;
      const size_t rows = std::min(per, k > j * per ? k - j * per : 0);
      m_pages.push_back(PrintPage{first, rows, j + 1 == pages ? static_cast<long>(i) : -1});
    }
    start = i + 1;
  }
  if (kind == 4) m_matrixPages = static_cast<long>(m_pages.size());
  return static_cast<long>(m_pages.size());
}

long ClD030Proc::BuildPageFields(int kind, long page, const StD030PERIOD& period, const StD030PRNSTATE& st,
                                 StOBJINFO* fields, long room) {
  if (kind < 0 || kind > 4 || !fields) return -10007;
  if (m_pagesKind != kind) CountPages(kind);
  if (page < 1 || page > static_cast<long>(m_pages.size())) return -10007;
  const PrintPage& pg = m_pages[static_cast<size_t>(page - 1)];
  const long ym = period.ShownYM;
  D030Fields f(fields, room);
  char month[64] = {};
  FormatMonth(ym * 100 + 1, month, 1);
  std::string sub = std::string("（") + month;
  if (kind == 0 && st.target >= 1 && st.target <= 6) sub += kD030WeekCaption[st.target - 1];
  f.Add("Title", "");
  f.Add("SubTitle", sub + "）");
  f.Add("CompanyName", GetCompanyName());
  f.Add("Page", "");
  f.Add("Date", std::to_string(GetEraSetting()));
  const StD030ROW* firstRow = pg.rows > 0 ? &m_print[pg.first] : pg.total >= 0 ? &m_print[static_cast<size_t>(pg.total)]
                                                                                 : nullptr;
  StD030STAFF staff{};
  if (kind <= 1 && firstRow) {
    staff = GetStaffById(firstRow->ShainID);
    char code[16];
    std::snprintf(code, sizeof code, "%06ld", static_cast<long>(firstRow->ShainID));
    f.Add("StaffCode", code);
    char name[64] = {};
    GetStaffName(firstRow->ShainID, name, 0);
    f.Add("StaffName", name);
    if (staff.BumonID != 0) {
      char dept[64] = {};
      GetDepartmentName(staff.BumonID, dept);
      f.Add("BumonName", dept);
    }
  }
  // The days of the page: (day column, day of month) pairs in order.
  std::vector<std::pair<long, long>> days;  // column (1-based), cell index
  const long monthDays = DaysOfMonth(ym);
  if (kind == 0) {
    const long w = period.FirstWeekday, n = st.target < 1 ? 1 : st.target;
    long day = n == 1 ? 1 : 7 * (n - 1) - w + 1;
    for (long col = n == 1 ? w + 1 : 1; col <= 7 && day <= monthDays; ++col, ++day) {
      f.Add("T%02ld", std::to_string(day) + kD030Weekday[(w + day - 1) % 7], col);
      days.push_back({col, day - 1});
    }
  } else if (kind <= 3) {
    const long close = kind == 1 && st.basis == 1 ? FindGroup(staff.WorkGroupID).CloseDay : 0;
    if (close != 0 && close != 99) {
      const long prev = D030PrevMonth(ym), prevDays = DaysOfMonth(prev);
      long col = 1;
      int wd = DayOfWeek(prev * 100 + std::min(close + 1, prevDays));
      for (long d = close + 1; d <= prevDays; ++d, ++col, wd = (wd + 1) % 7) {
        f.Add("T%02ld", std::to_string(d) + kD030Weekday[wd], col);
        days.push_back({col, PeriodDayIndex(ym, close, d)});
      }
      if (close + 1 > prevDays) wd = DayOfWeek(ym * 100 + 1);
      for (long d = 1; d <= close && d <= monthDays; ++d, ++col, wd = (wd + 1) % 7) {
        f.Add("T%02ld", std::to_string(d) + kD030Weekday[wd], col);
        days.push_back({col, PeriodDayIndex(ym, close, d)});
      }
    } else {
      for (long d = 1; d <= monthDays; ++d) {
        f.Add("T%02ld", std::to_string(d) + kD030Weekday[(period.FirstWeekday + d - 1) % 7], d);
        days.push_back({d, d - 1});
      }
    }
  } else {
    const long per = m_matrixStaff > 0 ? (m_matrixStaff + 15) / 16 : 1;
    const long pagesPer = per > 0 ? static_cast<long>(m_pages.size()) / per : 0;
    const long block = pagesPer > 0 ? (page + pagesPer - 1) / pagesPer - 1 : 0;
    std::vector<long> staffIds;
    for (const StD030STAFF& s : m_staff)
      if (IsInPrintRange(s.ShainID, st)) staffIds.push_back(s.ShainID);
    for (long c = 1; c <= 16; ++c) {
      const long at = block * 16 + c - 1;
      std::string code, name;
      if (at < static_cast<long>(staffIds.size())) {
        char b[64] = {};
        std::snprintf(b, sizeof b, "%06ld", staffIds[static_cast<size_t>(at)]);
        code = b;
        GetStaffName(staffIds[static_cast<size_t>(at)], b, 0);
        name = b;
      }
      f.Add("T%02ldCD", code, c);
      f.Add("T%02ldNM", name, c);
    }
  }
  // The rows.
  const long last = kD030Rows[kind];
  auto label = [&](const StD030ROW& r) -> std::string {
    switch (r.Kind) {
      case 0: return r.ClassName;
      case 1:
      case 5: return r.DetailLabel;
      case 2: return kind == 0 ? "　　　　　日計" : "　　　　　合計";
      case 3:
      case 4: {
        char name[64] = {};
        GetStaffName(r.ShainID, name, 0);
        return std::string(r.Kind == 3 ? "　" : "　　") + name;
      }
      case 99: return "　　　　　合計";
      default: return "";
    }
  };
  auto time = [&](long v, bool total) {
    if (kind >= 2) return D030ReportHours(v, total);
    char b[32] = {};
    FormatTime(b, v);
    return std::string(b);
  };
  auto writeRow = [&](const StD030ROW& r, long rr) {
    const bool total = D030IsTotal(kind, r.Kind);
    if (kind == 0) f.Add("D%02ld%02ld", label(r), rr, 1L);
    else if (kind == 4) f.Add("T%02ld", label(r), rr);
    else f.Add("T%02ld%02ld", label(r), rr, 1L);
    if (kind == 4) {
      for (long c = 0; c < 16; ++c) {
        const int k1 = static_cast<int>(2 * c), k2 = k1 + 1;
        char a[3] = {static_cast<char>('A' + k1 / 26), static_cast<char>('A' + k1 % 26), 0};
        char b[3] = {static_cast<char>('A' + k2 / 26), static_cast<char>('A' + k2 % 26), 0};
        const long pv = r.Plan[c], rv = r.Result[c];
        if (total || (pv != -1 && pv != 0)) f.Add("%s%02ld", time(pv, false), a, rr);
        if (total || (rv != -1 && rv != 0)) f.Add("%s%02ld", time(rv, false), b, rr);
      }
      return;
    }
    for (int line = 0; line < 2; ++line) {
      int32_t cells[31];  // the row is packed: its days copied out
      std::memcpy(cells, line == 0 ? r.Plan : r.Result, sizeof cells);
      long sum = 0;
      for (const auto& [col, cell] : days) {
        const long v = cell >= 0 && cell < 31 ? cells[cell] : -1;
        if (!total && (v == -1 || v == 0)) continue;
        sum += v;
        if (kind == 0) f.Add("D%02ld%02ld", time(v, false), rr, col + 1 + line * 8);
        else f.Add("D%02ld%01ld%02ld", time(v, false), rr, static_cast<long>(line + 1), col);
      }
      if (kind == 0) f.Add("D%02ld%02ld", time(sum, true), rr, 9L + line * 8);
      else f.Add("D%02ld%01ld%02ld", time(sum, true), rr, static_cast<long>(line + 1), 32L);
    }
  };
  for (size_t i = 0; i < pg.rows; ++i) writeRow(m_print[pg.first + i], static_cast<long>(i + 1));
  if (pg.total >= 0) writeRow(m_print[static_cast<size_t>(pg.total)], last);
  return 0;
}

void ClD030Proc::SetPage(int kind, long page, const StD030PERIOD& period, const StD030PRNSTATE& st) {
  ClPrnMgr* mgr = ClPrnMgr::Instance();
  const long room = FieldRoom(kind);
  std::unique_ptr<StFLAGINFO[]> frames(new (std::nothrow) StFLAGINFO[2]);
  std::unique_ptr<StOBJINFO[]> fields(new (std::nothrow) StOBJINFO[static_cast<size_t>(std::max(1L, room))]);
  if (!frames || !fields) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    mgr->SetErrCode(-10450);
    return;
  }
  if (long r = BuildPageFields(kind, page, period, st, fields.get(), room)) {
    ClMsgMgr::Instance()->SetDtlMsg("印刷データの取得に失敗しました。");
    mgr->SetErrCode(r < 0 ? -10450 : r);
    return;
  }
  frames[0].strName = "Frame", frames[0].nFlag = 1;
  frames[1].strName = "Data", frames[1].nFlag = 1;
  StFORMINFO info;
  info.nFlagCount = 2;
  info.nObjCount = static_cast<int32_t>(room);
  info.pFlag = frames.get();
  info.pObj = fields.get();
  mgr->SetFormData(&info);
}
