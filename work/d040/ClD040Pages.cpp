// The duty schedule's report pages: the daily chart of a date, the personal
// chart of an employee's period, the headcount table per quarter hour and
// the work-standard table, each one page of named fields of its form.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "D040Types.h"
#include "TblRecords.h"
#include "common/WorkTime.h"
#include "d040/ClD040Access.h"
#include "d040/ClD040Proc.h"
#include "d040/D040Cells.h"
#include "common/WorkDates.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"
#include "wlib/converttime.h"

namespace {

// Builds one printed page of the duty schedule as named fields and hands it to the print manager.
// BuildPage allocates layers and fields, BuildFields sets the layers and picks one of four
// builders by kind, and D040Page fills the fields from the staff, duty rows and calendar it reads
// through ClD040Proc. D040Shift lines up the quarter-hour cells of two neighbouring days from the
// print's time basis and nets the breaks, and HourShapes turns four cells into fill shapes. The
// staff list has to be loaded beforehand, because the builders read it by index.
constexpr long kD040Room[4] = {1938, 1675, 1570, 1290};
constexpr long kD040Fail = -10450;
const char* const kD040Week[7] = {"日", "月", "火", "水", "木", "金", "土"};

// Times count 6000 to the hour, so 144000 is 24:00. A shift ending at midnight arrives as 144000
// and prints as 0:00, and 150000 prints as 1:00.
std::string D040Time(long t) { return wlib::TimeHm(t > 143999 ? t - 144000 : t, 2); }

// One day as printed and as worked: the 96 cells from the time basis, and
// the worked minutes and first and last time over the group's day window.
struct D040Day {
  int32_t cells[96] = {};
  int32_t away[96] = {};  // the minutes of each printed quarter inside a break
  // first and last are clock times in duty-row units and stay -1 when no quarter is worked; the
  // charts test minutes before printing them.
  long minutes = 0, first = -1, last = -1;
};

// A break band of the day's standard, in minutes of the work day from the
// day-change hour.
struct D040Band {
  long from, to;
};

// The minutes of a quarter (from minute m of the work day) inside breaks.
long D040InBreaks(const std::vector<D040Band>& breaks, long m) {
  long in = 0;
  // Adds the overlap of the quarter with each band: m = 240 and a band from 250 to 310 give 255
  // less 250, so 5 minutes. A band beside the quarter gives a negative span, which max turns into
  // 0.
  for (const D040Band& b : breaks) in += std::max(0L, std::min(m + 15, b.to) - std::max(m, b.from));
  // Bands that overlap one another would count the same minutes twice, so the sum is held to one
  // quarter.
  return std::min(in, 15L);
}

// Worked minutes count the set quarters less the standard's breaks inside
// them: 8:00-17:00 with an hour's break is 8:00 worked. A printed quarter
// of the next work day takes that day's breaks (`next`); one of the work
// day before is not netted, its standard not being read.
D040Day D040Shift(const StSDUTINFO& d, const StSDUTINFO& n, long basis, long change,
                  const std::vector<D040Band>& breaks, const std::vector<D040Band>& next = {}) {
  D040Day out;
  const int b4 = static_cast<int>(basis * 4), c4 = static_cast<int>(change * 4);
  for (int i = 0; i < 96; ++i) {
    // With basis 5, b4 is 20: printed quarter 0 is cell 20 of the day, and printed quarter 76 is
    // cell 0 of the following day.
    out.cells[i] = i < 96 - b4 ? d040::Cell(d, i + b4) : d040::Cell(n, i - (96 - b4));
    // m counts from the day change, not from midnight. Basis 0 and change 5 give quarter 0 an m of
    // -300, still the work day before; basis 8 and change 5 give quarter 84 an m of 1440, where
    // the next work day starts.
    const long m = (i + b4 - c4) * 15L;
    out.away[i] = m < 0 ? 0 : m < 1440 ? D040InBreaks(breaks, m) : D040InBreaks(next, m - 1440);
  }
  // The worked figures follow the work day, so they do not move with the time basis. With change
  // 5, w = 0 is the day's cell 20 and w = 76 is cell 0 of the following day.
  for (int w = 0; w < 96; ++w) {
    const bool own = w < 96 - c4;
    const int k = own ? w + c4 : w - (96 - c4);
    if ((own ? d040::Cell(d, k) : d040::Cell(n, k)) != 1) continue;
    out.minutes += 15 - D040InBreaks(breaks, w * 15L);
    // Both are clock times within the row that holds the quarter. A shift from 22:00 to 2:00 gives
    // first 132000 and, from cell 7 of the following day, last 12000, so last can be below first.
    if (out.first < 0) out.first = k * 1500L;
    out.last = (k + 1) * 1500L;
  }
  return out;
}

// One page's fields and what its builders share.
class D040Page {
 public:
  D040Page(ClD040Proc& p, StOBJINFO* f, long room, const StD040FINDINFO* find, const StD040PRNINFO* prn)
      : m_p(p), m_f(f), m_room(room), m_find(find), m_prn(prn) {}

  void Add(const std::string& name, const std::string& value) {
    // A full array drops further fields without an error, so a builder given more fields must have
    // its entry in kD040Room raised too.
    if (m_n >= m_room) return;
    m_f[m_n].strName = name.c_str();
    m_f[m_n].strValue = value.c_str();
    ++m_n;
  }
  template <class... A>
  static std::string Name(const char* format, A... args) {
    char b[32];
    std::snprintf(b, sizeof b, format, args...);
    return b;
  }
  // The hour shapes of a printed row: 24 hours from the time basis.
  void Hours(long row, const int32_t* cells) {
    // A shape field is named by row in three digits, hour and shape: row 1, hour 1, shape 4 is
    // D0010104. The extra digits keep it apart from the row and column fields such as D0101.
    for (long h = 0; h < 24; ++h) {
      int shapes[2] = {0, 0};
      const int n = ClD040Proc::HourShapes(cells + h * 4, shapes);
      for (int i = 0; i < n; ++i) {
        Add(Name("D%03ld%02ld%02d", row, h + 1, shapes[i]), "");
        m_f[m_n - 1].strProperty = "FillPattern";
        m_f[m_n - 1].nPropValue = 13;
      }
    }
  }
  long Head(bool sub) {
    Add("Title", "");
    Add("Page", "");
    Add("Date", Name("%ld", m_p.DateDisplay()));
    char company[96] = {};
    if (long r = ClGyomuMgr::Instance()->GetCompName(company)) return r;
    Add("CompanyName", company);
    if (!sub) return 0;
    long month = 0, latest = 0;
    if (long r = m_p.GetDutyMonth(&month, &latest)) return r;
    char year[64] = {};
    m_p.DateText(month * 100 + 1, m_p.DateDisplay() ? 3 : 8, year);
    if (char* cut = std::strstr(year, "年")) cut[2] = '\0';
    Add("SubTitle", std::string("(") + year + ")");
    return 0;
  }
  void HourCaptions(long columns, long offset) {
    // With basis 5 and offset 12 the first caption is 17時, and column 8 wraps round to 0時.
    for (long c = 1; c <= columns; ++c) Add(Name("Time%02ld", c), Name("%ld時", (m_prn->TimeBasis + c - 1 + offset) % 24));
  }
  long GroupNames() {
    std::string group = "全グループ", bumon = "全社";
    if (m_find->WorkGroupID != 0) {
      StSGRPINFO g{};
      if (long r = ClGyomuMgr::Instance()->GetSgrpInfo(m_find->WorkGroupID, &g)) return r;
      group = g.GroupName;
    }
    if (m_find->BumonID != 0) {
      StBUMNINFO b{};
      long n = 0;
      if (long r = ClGyomuMgr::Instance()->GetBumnInfo(&b, m_find->BumonID, &n)) return r;
      if (n) bumon = b.DeptName;
    }
    Add("GroupName", group);
    Add("BumonName", bumon);
    return 0;
  }
  void Period(long* first, long* last) {
    long month = 0, latest = 0;
    m_p.GetDutyMonth(&month, &latest);
    worktime::Period(month, m_prn->CloseDay, first, last);
  }
  // The break bands (time codes 6 to 8) of a standard of the group.
  static long Breaks(long group, long standard, long change, std::vector<D040Band>* out) {
    out->clear();
    for (long code : {6L, 7L, 8L}) {
      StSTDTINFO t{};
      long found = 0;
      if (long r = ClGyomuMgr::Instance()->GetStdtOneData(&t, group, standard, code, &found)) return r;
      if (!found || t.StartTime < 0 || t.EndTime < 0) continue;
      // Clock time becomes minutes since the day change. With change 5, a break from 12:00 (72000)
      // starts at 720 - 300 = 420; adding 1440 keeps times before the change from going negative.
      const long from = (t.StartTime / 100 - change * 60 + 1440) % 1440;
      long to = (t.EndTime / 100 - change * 60 + 1440) % 1440;
      // A band that ends at or after the next day change is cut there: with change 5, 4:30 to 5:30
      // gives 1410 and 30, then 1470, stored as 1440.
      if (to <= from) to += 1440;
      out->push_back({from, std::min(to, 1440L)});
    }
    return 0;
  }
  long Shifted(const StD040STAFF& s, long ymd, D040Day* out) {
    StSDUTINFO d{}, n{};
    long found = 0, change = 0;
    // GetDay leaves the zeroed row alone when nothing is stored, so a day without a row counts as
    // unmarked.
    if (long r = m_p.GetDay(&d, s.ShainID, ymd, &found)) return r;
    if (long r = m_p.GetDay(&n, s.ShainID, ClD040Proc::NextDay(ymd), &found)) return r;
    if (long r = m_p.GetDayChangeHour(s.WorkGroupID, &change)) return r;
    std::vector<D040Band> breaks, next;
    if (long r = Breaks(s.WorkGroupID, d.StdID, change, &breaks)) return r;
    // found now speaks of the following day, from the last GetDay call. Without that row there is
    // no standard to read breaks for, and next stays empty.
    if (found)
      if (long r = Breaks(s.WorkGroupID, n.StdID, change, &next)) return r;
    *out = D040Shift(d, n, m_prn->TimeBasis, change, breaks, next);
    return 0;
  }
  bool Flagged(long i) const { return m_prn->RangeMode == 0 || !m_prn->Flags || m_prn->Flags[i]; }
  // The calendar days of a group's period.
  long Calendar(long group, long first, long last, std::vector<StGCALINFO>* days) {
    ClD040Access* a = m_p.Access();
    long n = 0;
    // Once this call succeeds the list is held in the access object, so a failing row below also
    // releases it before its own error is returned.
    if (long r = a->GetCalendarList(group, first, last, &n)) return r;
    days->assign(static_cast<size_t>(n), StGCALINFO{});
    for (long i = 0; i < n; ++i)
      if (long r = a->GetCalendarRow(&(*days)[size_t(i)], i)) return a->ReleaseCalendar(), r;
    return a->ReleaseCalendar();
  }
  // The weekday text of a calendar row: its own number (1 Sunday .. 7),
  // or the date's when the row has none.
  static const char* Weekday(DATE day, long weekday) {
    if (weekday < 1 || weekday > 7) {
      wp::DateParts p{};
      wp::DateToParts(day, &p);
      weekday = p.dayOfWeek + 1;
    }
    return kD040Week[weekday - 1];
  }
  static std::string Md(DATE day, bool week, long weekday) {
    const long ymd = wp::DateToYmd(day);
    char b[32];
    if (week) std::snprintf(b, sizeof b, "%2ld/%2ld(%s)", ymd / 100 % 100, ymd % 100, Weekday(day, weekday));
    else std::snprintf(b, sizeof b, "%2ld/%2ld", ymd / 100 % 100, ymd % 100);
    return b;
  }

  long Daily(long page, StFLAGINFO* layers);
  long Personal(long page);
  long Headcount(long page);
  long Standards(long page);

 private:
  ClD040Proc& m_p;
  StOBJINFO* m_f;
  long m_room, m_n = 0;
  const StD040FINDINFO* m_find;
  const StD040PRNINFO* m_prn;
};

// Walks the staff list from the top for each page and counts those who are flagged and have a duty
// row on the date. Page 2 counts past the first 36 and prints from the 37th.
long D040Page::Daily(long page, StFLAGINFO* layers) {
  if (long r = Head(false)) return r;
  const long t = m_prn->TargetDate;
  StD040STAFF first{};
  if (long r = m_p.GetStaff(&first, 0)) return r;
  StGCALINFO cal{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetGcalOneData(&cal, first.WorkGroupID, t, &found)) return r;
  char ymd[64] = {};
  m_p.DateText(t, m_p.DateDisplay() ? 3 : 8, ymd);
  Add("Ymd", std::string(ymd) + "(" + Weekday(wp::YmdToDate(t), found ? cal.WeekDay : 0) + ")");
  HourCaptions(24, 0);
  long printable = 0, row = 0;
  bool last = false;
  for (long i = 0; i < m_p.StaffCount() && !last && printable < page * 36; ++i) {
    if (!Flagged(i)) continue;
    StD040STAFF s{};
    long n = 0;
    if (long r = m_p.GetStaff(&s, i)) return r;
    if (long r = m_p.CountDuty(s.ShainID, t, &n)) return r;
    if (n == 0) continue;
    ++printable;
    if (printable > (page - 1) * 36 && printable <= page * 36) {
      ++row;
      StSDUTINFO d{};
      if (long r = m_p.GetDay(&d, s.ShainID, t, &n)) return r;
      D040Day day;
      if (long r = Shifted(s, t, &day)) return r;
      Add(Name("Name%02ld", row), s.Name);
      Add(Name("Standard%02ld", row), d.StdName);
      Hours(row, day.cells);
      if (day.minutes) {
        Add(Name("D%02ld01", row), D040Time(day.first));
        Add(Name("D%02ld02", row), D040Time(day.last));
        Add(Name("D%02ld03", row), wlib::MinutesHm(day.minutes, 2));
      }
    }
    // TargetCount has to be the number of printable employees. With 40, page 1 stops at 36 and
    // leaves last false; page 2 reaches 40 and goes on to the total.
    last = printable >= m_prn->TargetCount;
  }
  if (!last) return 0;
  // The total is for the whole chart and not for the page, so the flagged staff are walked again
  // from the start.
  long total = 0;
  for (long i = 0; i < m_p.StaffCount(); ++i) {
    if (!Flagged(i)) continue;
    StD040STAFF s{};
    long n = 0;
    if (long r = m_p.GetStaff(&s, i)) return r;
    if (long r = m_p.CountDuty(s.ShainID, t, &n)) return r;
    if (n == 0) continue;
    D040Day day;
    if (long r = Shifted(s, t, &day)) return r;
    total += day.minutes;
  }
  Add("TotalTime", wlib::MinutesHm(total, 6));
  layers[0].nFlag = 0;
  layers[1].nFlag = 1;
  return 0;
}

long D040Page::Personal(long page) {
  long index = -1, order = 0;
  for (long i = 0; i < m_p.StaffCount() && index < 0; ++i)
    if (Flagged(i) && ++order == page) index = i;
  if (index < 0) {
    // Returning kD040Fail tells BuildPage that the detail message is already set and must not be
    // replaced.
    ClMsgMgr::Instance()->SetDtlMsg("印刷対象社員がいません。");
    return kD040Fail;
  }
  StD040STAFF s{};
  if (long r = m_p.GetStaff(&s, index)) return r;
  if (long r = Head(true)) return r;
  Add("ShainCode", Name("%06d", static_cast<int>(s.ShainID)));
  Add("Name", s.Name);
  HourCaptions(24, 0);
  long first = 0, last = 0;
  Period(&first, &last);
  std::vector<StGCALINFO> days;
  if (long r = Calendar(s.WorkGroupID, first, last, &days)) return r;
  HGLOBAL block = nullptr;
  long n = 0;
  // The range runs one day past the period, because the last day's quarters after midnight are
  // stored in the following day's row.
  if (long r = m_p.Access()->GetDutyList(&block, s.ShainID, s.WorkGroupID, first, ClD040Proc::NextDay(last), &n))
    return r;
  std::vector<StSDUTINFO> rows(static_cast<size_t>(n));
  if (n) std::memcpy(rows.data(), GlobalLock(block), rows.size() * sizeof(StSDUTINFO));
  GlobalUnlock(block);
  GlobalFree(block);
  long change = 0, total = 0;
  if (long r = m_p.GetDayChangeHour(s.WorkGroupID, &change)) return r;
  const long count = static_cast<long>(rows.size()) - (n && wp::DateToYmd(rows.back().DutyYMD) > last ? 1 : 0);
  for (long i = 0; i < count; ++i) {
    // Row i and calendar day i must be the same date. One missing duty row would shift the later
    // ones against the calendar, so the page stops with a message instead of printing times under
    // a wrong date.
    if (i >= static_cast<long>(days.size()) || days[size_t(i)].CalYMD != rows[size_t(i)].DutyYMD) {
      ClMsgMgr::Instance()->SetDtlMsg("就業カレンダーに不整合があります。");
      return kD040Fail;
    }
    const StSDUTINFO next = i + 1 < n ? rows[size_t(i + 1)] : StSDUTINFO{};
    std::vector<D040Band> breaks;
    if (long r = Breaks(s.WorkGroupID, rows[size_t(i)].StdID, change, &breaks)) return r;
    // The next day's breaks are not passed, as they affect just the away minutes, which this page
    // does not use.
    const D040Day day = D040Shift(rows[size_t(i)], next, m_prn->TimeBasis, change, breaks);
    const long row = i + 1;
    Add(Name("D%02ld01", row), Md(days[size_t(i)].CalYMD, true, days[size_t(i)].WeekDay));
    Add(Name("D%02ld02", row), rows[size_t(i)].StdName);
    Hours(row, day.cells);
    if (day.minutes) {
      Add(Name("D%02ld03", row), D040Time(day.first));
      Add(Name("D%02ld04", row), D040Time(day.last));
      Add(Name("D%02ld05", row), wlib::MinutesHm(day.minutes, 2));
    }
    total += day.minutes;
  }
  Add("TotalTime", wlib::MinutesHm(total, 3));
  return 0;
}

// Page 1 shows the first 12 hours from the time basis, page 2 the other 12 and the person-hours.
// Both count the 96 quarters of the day, so the sums on page 2 cover the hours of page 1 as well.
long D040Page::Headcount(long page) {
  if (long r = Head(true)) return r;
  if (long r = GroupNames()) return r;
  HourCaptions(12, page == 2 ? 12 : 0);
  StD040STAFF first{};
  if (long r = m_p.GetStaff(&first, 0)) return r;
  long from = 0, to = 0;
  Period(&from, &to);
  std::vector<StGCALINFO> days;
  if (long r = Calendar(first.WorkGroupID, from, to, &days)) return r;
  long all = 0;
  for (size_t j = 0; j < days.size(); ++j) {
    const long row = static_cast<long>(j) + 1, ymd = wp::DateToYmd(days[j].CalYMD);
    Add(Name("Date%02ld", row), Md(days[j].CalYMD, true, days[j].WeekDay));
    // A quarter wholly inside a break counts nobody; the person-hours are
    // the worked minutes net of the breaks, as the daily chart's.
    long counters[96] = {}, sum = 0;
    for (long i = 0; i < m_p.StaffCount(); ++i) {
      if (!Flagged(i)) continue;
      StD040STAFF s{};
      if (long r = m_p.GetStaff(&s, i)) return r;
      D040Day day;
      if (long r = Shifted(s, ymd, &day)) return r;
      for (int k = 0; k < 96; ++k) {
        if (day.cells[k] != 1) continue;
        // A quarter with 5 break minutes still counts one person and adds 10 minutes; one with 15
        // counts nobody and adds nothing.
        counters[k] += day.away[k] < 15;
        sum += 15 - day.away[k];
      }
    }
    for (long c = 1; c <= 48; ++c) {
      const long v = counters[(page == 2 ? 48 : 0) + c - 1];
      if (v) Add(Name("D%02ld%02ld", row, c), v >= 1000 ? std::string("***") : Name("%ld", v));
    }
    if (page != 2) continue;
    if (sum) Add(Name("D%02ld49", row), wlib::MinutesHm(sum, 5));
    all += sum;
  }
  if (page == 2) Add("TotalTime", wlib::MinutesHm(all, 5));
  return 0;
}

long D040Page::Standards(long page) {
  if (long r = Head(true)) return r;
  if (long r = GroupNames()) return r;
  StD040STAFF first{};
  if (long r = m_p.GetStaff(&first, 0)) return r;
  long from = 0, to = 0;
  Period(&from, &to);
  std::vector<StGCALINFO> days;
  if (long r = Calendar(first.WorkGroupID, from, to, &days)) return r;
  for (size_t k = 0; k < days.size(); ++k) {
    Add(Name("Date%02ld", static_cast<long>(k) + 1), Md(days[k].CalYMD, false, 0));
    Add(Name("Day%02ld", static_cast<long>(k) + 1), Weekday(days[k].CalYMD, days[k].WeekDay));
  }
  long order = 0, row = 0;
  for (long i = 0; i < m_p.StaffCount() && row < 37; ++i) {
    // Unflagged staff do not advance order, since the test stops before the increment. Page 2
    // passes over the first 37 flagged employees.
    if (!Flagged(i) || ++order <= (page - 1) * 37) continue;
    StD040STAFF s{};
    if (long r = m_p.GetStaff(&s, i)) return r;
    ++row;
    Add(Name("Code%02ld", row), Name("%06d", static_cast<int>(s.ShainID)));
    Add(Name("Name%02ld", row), s.Name);
    HGLOBAL stdBlock = nullptr, block = nullptr;
    long stdCount = 0, n = 0;
    if (long r = ClGyomuMgr::Instance()->GetSstdInfo(s.WorkGroupID, &stdBlock, &stdCount)) return r;
    std::vector<StSSTDINFO> stds(static_cast<size_t>(stdCount));
    if (stdCount) std::memcpy(stds.data(), GlobalLock(stdBlock), stds.size() * sizeof(StSSTDINFO));
    if (stdBlock) GlobalUnlock(stdBlock), GlobalFree(stdBlock);
    if (long r = m_p.Access()->GetDutyList(&block, s.ShainID, s.WorkGroupID, from, to, &n)) return r;
    const auto* rows = static_cast<const StSDUTINFO*>(GlobalLock(block));
    for (long d = 0; d < n; ++d) {
      const long code = rows[d].StdID;
      if ((code == 2 && m_prn->Omit[1]) || (code == 3 && m_prn->Omit[2])) continue;
      // The code is used as a position in the group's standards, so the list has to come in code
      // order from 1 without gaps. Codes outside it leave the cell blank.
      if (code < 1 || code > static_cast<long>(stds.size())) continue;
      char shortName[6] = {};
      std::memcpy(shortName, stds[size_t(code - 1)].StdShortName, 5);
      // The column is the row's position in the list, which meets the date captions when the
      // employee has a row for each day of the period.
      Add(Name("D%02ld%02ld", row, d + 1), shortName);
    }
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return 0;
}

}  // namespace

// Packs four quarters into a number from 0 to 15 and looks up the one or two shapes that draw it.
// A cell that is neither 0 nor 1 makes the whole hour print without a shape.
int ClD040Proc::HourShapes(const int32_t* q, int* shapes) {
  int bits = 0;
  for (int i = 0; i < 4; ++i) {
    if (q[i] != 0 && q[i] != 1) return 0;
    bits = bits << 1 | q[i];
  }
  // q1 is the high bit: 8 = q1 alone, 1 = q4 alone.
  static const int kShapes[16][2] = {{0, 0}, {4, 0}, {3, 0}, {7, 0}, {2, 0}, {2, 4}, {6, 0}, {9, 0},
                                     {1, 0}, {1, 4}, {1, 3}, {1, 7}, {5, 0}, {5, 4}, {8, 0}, {10, 0}};
  // Shapes 1 to 4 are single quarters, 5 to 7 two neighbouring ones, 8 and 9 three, 10 the full
  // hour. Marks 0,1,0,1 give bits 5 and the shapes 2 and 4; 1,0,1,1 gives 11 and the shapes 1 and
  // 7.
  shapes[0] = kShapes[bits][0];
  shapes[1] = kShapes[bits][1];
  return shapes[0] == 0 ? 0 : shapes[1] == 0 ? 1 : 2;
}

long ClD040Proc::PageCount(long kind, const StD040PRNINFO* prn) {
  // The divisions round up: 36 employees fill one daily page and 37 need (37 + 35) / 36 = 2. No
  // employees means no page for kinds 0, 1 and 3.
  const long n = prn ? prn->TargetCount : 0;
  switch (kind) {
    case 0: return (n + 35) / 36;
    case 1: return n;
    case 2: return 2;
    case 3: return (n + 36) / 37;
    default: return 0;
  }
}

long ClD040Proc::FieldRoom(long kind) { return kind >= 0 && kind <= 3 ? kD040Room[kind] : 0; }

long ClD040Proc::BuildFields(long page, long kind, const StD040FINDINFO* find, const StD040PRNINFO* prn,
                             StOBJINFO* fields, StFLAGINFO* layers, int* layerCount) {
  if (kind < 0 || kind > 3 || !find || !prn || !fields || !layers || !layerCount || m_count <= 0) return -10007;
  *layerCount = kind == 0 || kind == 2 ? 3 : 2;
  layers[0].strName = "Frame", layers[0].nFlag = 1;
  if (*layerCount == 3) {
    layers[1].strName = "Frame2", layers[1].nFlag = 0;
    layers[2].strName = "Data", layers[2].nFlag = 1;
  } else {
    layers[1].strName = "Data", layers[1].nFlag = 1;
  }
  if (kind == 2 && page == 2) layers[0].nFlag = 0, layers[1].nFlag = 1;
  D040Page p(*this, fields, kD040Room[kind], find, prn);
  return kind == 0 ? p.Daily(page, layers) : kind == 1 ? p.Personal(page) : kind == 2 ? p.Headcount(page)
                                                                                      : p.Standards(page);
}

void ClD040Proc::BuildPage(long page, long kind, const StD040FINDINFO* find, StD040PRNINFO* prn) {
  ClPrnMgr* mgr = ClPrnMgr::Instance();
  std::unique_ptr<StFLAGINFO[]> layers(new (std::nothrow) StFLAGINFO[3]);
  // An unknown kind has room 0. One element is allocated all the same, so that BuildFields is
  // reached and turns the kind down with its error.
  std::unique_ptr<StOBJINFO[]> fields(new (std::nothrow) StOBJINFO[static_cast<size_t>(std::max(1L, FieldRoom(kind)))]);
  if (!layers || !fields) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    mgr->SetErrCode(kD040Fail);
    return;
  }
  int layerCount = 0;
  if (long r = BuildFields(page, kind, find, prn, fields.get(), layers.get(), &layerCount)) {
    // The builder's own text stays when it set one.
    if (r != kD040Fail) ClMsgMgr::Instance()->SetDtlMsg("印刷データの取得に失敗しました。");
    mgr->SetErrCode(kD040Fail);
    return;
  }
  StFORMINFO info;
  info.nFlagCount = layerCount;
  // The count is the full room of the page kind, not the number of fields filled; the rest go
  // along as they were constructed.
  info.nObjCount = static_cast<int32_t>(FieldRoom(kind));
  info.pFlag = layers.get();
  info.pObj = fields.get();
  mgr->SetFormData(&info);
}
