// The duty schedule's processing: staff list, months and periods, the
// making of missing duty rows from the calendar, the marking of standard
// times into quarter-hour cells, the display shift by the group's
// day-change hour and its writing back, a day's standard, the reset from
// the calendar, the month move and the window title.
#include "d040/ClD040Proc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMenuMgr.h"
#include "ClScaleDlg.h"
#include "D040Types.h"
#include "TblRecords.h"
#include "common/WorkTime.h"
#include "d040/ClD040Access.h"
#include "d040/D040Cells.h"
#include "common/WorkDates.h"
#include "win/globalmem.h"
#include "wlib/convymd.h"

namespace {

// Makes, shifts and stores the duty rows, whose 96 quarter-hour cells run from midnight, while the
// screen shows a day from the group's day-change hour. Init has to come first and LoadStaff next,
// since its list and count serve GetStaff, GroupOf and PrepareListed. A missing row is built in
// memory by ReadOrBuild, marked by MarkStandardTime, which may spill into the following day, and
// then written. LoadDuty turns stored rows into shown ones and SaveDuty turns them back. Where a
// spill can occur, a day is therefore handled together with the day after it.
constexpr long kD040Code = 14040;
constexpr size_t kD040Row = sizeof(StSDUTINFO);

long D040Weekday(long ymd) {  // 0 Sunday .. 6 Saturday
  wp::DateParts p{};
  wp::DateToParts(wp::YmdToDate(ymd), &p);
  return p.dayOfWeek;
}

bool D040ValidDate(long ymd) {
  DATE d = 0;
  return wp::YmdToDate(ymd, &d);
}

// A duty row's time of cell index k of a day shifted by h hours.
long D040CellTime(int k, long h) { return (k / 4 + h) * 6000 + (k % 4) * 1500; }

// Start and end of a displayed row from its first and last set cell.
void D040TimesFromCells(StSDUTINFO& row, long h) {
  int first = -1, last = -1;
  for (int k = 0; k < 96; ++k)
    if (d040::Cell(row, k) == 1) {
      if (first < 0) first = k;
      last = k;
    }
  // Cells 12 to 47 shown with h = 5 give 48000 (8:00) and, from cell 48, 102000 (17:00). Times
  // past midnight run on, so a set cell 95 ends at 174000 (29:00). Gaps between the first and last
  // cell do not show.
  row.StartTime = first < 0 ? -1 : static_cast<int32_t>(D040CellTime(first, h));
  row.EndTime = first < 0 ? -1 : static_cast<int32_t>(D040CellTime(last + 1, h));
}

// The block's rows as a vector and back.
std::vector<StSDUTINFO> D040Rows(HGLOBAL block, long count) {
  // Copies the rows and leaves the block to the caller to free. A negative count or a null block
  // is not an error here.
  std::vector<StSDUTINFO> rows(static_cast<size_t>(std::max(0L, count)));
  if (count <= 0 || !block) return rows;
  const void* p = GlobalLock(block);
  if (p) std::memcpy(rows.data(), p, rows.size() * kD040Row);
  GlobalUnlock(block);
  return rows;
}

}  // namespace

ClD040Proc::~ClD040Proc() { delete m_access; }

long ClD040Proc::NextDay(long ymd) { return wp::DateToYmd(wp::YmdToDate(ymd) + 1); }

long ClD040Proc::Init() {
  delete m_access;
  m_access = new (std::nothrow) ClD040Access;
  if (!m_access) return -10000;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (long r = g->GetGengou(&m_gengou)) return r;
  long latest = 0, first = 0;
  if (long r = g->GetNowYM(&latest, &first)) return r;
  // The processing year is that of the pay month chosen in the main frame.
  long group = 0, ym = 0, day = 0;
  if (long r = g->GetPayYMD(&group, &ym, &day)) return r;
  // A pay month of 0 means that none is chosen, and the latest month stands in.
  if (ym == 0) ym = latest;
  m_year = ym / 100;
  // The month move may go back as far as December of the year before: pay month 202406 gives year
  // 2024 and the limit 202312.
  m_earliest = (m_year - 1) * 100 + 12;
  return 0;
}

// ---- staff and rows

long ClD040Proc::LoadStaff(const StD040FINDINFO* find, long order, long* count) {
  if (!m_access) return -10008;
  if (!find || !count) return -10007;
  *count = 0;
  long all = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedCount(&all)) return r;
  if (all == 0) return -31301;
  // The count is cleared before the read, so a failed read leaves an empty list and GetStaff
  // refuses each index.
  m_count = 0;
  if (long r = m_access->GetStaffList(find, order, count)) return r;
  m_count = *count;
  return 0;
}

long ClD040Proc::GetStaff(StD040STAFF* row, long index) {
  if (!m_access) return -10008;
  if (!row || index < 0 || index >= m_count) return -10007;
  return m_access->GetStaffRow(row, index);
}

long ClD040Proc::CountStaff(const StD040FINDINFO* find, long* count) {
  if (!m_access) return -10008;
  return m_access->CountStaff(find, count);
}

long ClD040Proc::CountDuty(long shainId, long ymd, long* count) {
  if (!m_access) return -10008;
  return m_access->GetDutyCount(shainId, ymd, count);
}

long ClD040Proc::GetDay(StSDUTINFO* row, long shainId, long ymd, long* found) {
  if (!m_access) return -10008;
  if (!row || !found) return -10007;
  StSDUTINFO read{};
  if (long r = m_access->GetDutyRow(&read, shainId, ymd, found)) return r;
  // The caller's row is written just when one was found; callers rely on this to keep their zeroed
  // row for a day without one.
  if (*found) *row = read;
  return 0;
}

long ClD040Proc::UpdateDay(const StSDUTINFO* row, int flag) {
  if (!m_access) return -10008;
  return m_access->UpdateDutyRow(row, flag);
}

long ClD040Proc::GroupOf(long shainId, long* group) {
  // Searches the loaded list alone, so an employee who is not in it gives -10007 even if stored
  // duty rows exist.
  for (long i = 0; i < m_count; ++i) {
    StD040STAFF s{};
    if (long r = GetStaff(&s, i)) return r;
    if (s.ShainID == shainId) {
      *group = s.WorkGroupID;
      return 0;
    }
  }
  return -10007;
}

// ---- months, periods, standards

long ClD040Proc::GetDutyMonth(long* dutyMonth, long* latestMonth) {
  return ClGyomuMgr::Instance()->GetDPYM(dutyMonth, latestMonth);
}

long ClD040Proc::GetDayChangeHour(long group, long* hours) {
  if (!hours) return -10007;
  StSGRPINFO g{};
  if (long r = ClGyomuMgr::Instance()->GetSgrpInfo(group, &g)) return r;
  *hours = g.DayChangeTime > 0 ? g.DayChangeTime / 6000 % 24 : 0;
  return 0;
}

long ClD040Proc::GetInputPeriod(long group, long* first, long* last) {
  if (!first || !last) return -10007;
  long month = 0, latest = 0;
  if (long r = GetDutyMonth(&month, &latest)) return r;
  StSGRPINFO g{};
  if (long r = ClGyomuMgr::Instance()->GetSgrpInfo(group, &g)) return r;
  worktime::Period(month, g.WorkCloseDay, first, last);
  return 0;
}

long ClD040Proc::StandardName(long group, long std, char* name) {
  // An unknown standard is no error: the name stays empty and 0 is returned. The buffer has to
  // hold 21 bytes.
  name[0] = '\0';
  HGLOBAL block = nullptr;
  long count = 0;
  if (long r = ClGyomuMgr::Instance()->GetSstdInfo(group, &block, &count)) return r;
  if (block) {
    const auto* rows = static_cast<const StSSTDINFO*>(GlobalLock(block));
    for (long i = 0; rows && i < count; ++i)
      if (rows[i].StdID == std) std::snprintf(name, 21, "%s", rows[i].StdName);
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return 0;
}

long ClD040Proc::GetDayStandard(long group, long ymd, long* std, char* name) {
  if (!std || !name) return -10007;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StGCALINFO day{};
  long found = 0;
  if (long r = g->GetGcalOneData(&day, group, ymd, &found)) return r;
  // A calendar row decides at once. What follows serves days without one: last year's specific
  // date, then last year's weekly standards, then a fixed default.
  if (found) {
    *std = day.StdID;
    std::snprintf(name, 21, "%s", day.StdName);
    return 0;
  }
  long code = 0;
  // The same month and day a year before, then the weekday of the year before.
  const long before = ymd - 10000;
  // Subtracting 10000 takes one year off, 20240510 to 20230510. 20240229 becomes 20230229, which
  // does not exist, so the weekly standards are tried next.
  if (D040ValidDate(before)) {
    StSGSDINFO sd{};
    if (long r = m_access->GetSpecificDate(group, before, &sd, &found)) return r;
    if (found) code = sd.StdID;
  }
  if (!code) {
    StSGSWINFO wk{};
    if (long r = m_access->GetWeekStandards(group, ymd / 10000 - 1, &wk, &found)) return r;
    if (found) {
      const int32_t codes[7] = {wk.WeekStd1, wk.WeekStd2, wk.WeekStd3, wk.WeekStd4,
                                wk.WeekStd5, wk.WeekStd6, wk.WeekStd7};
      // The year's table is last year's but the weekday is that of the day asked for; WeekStd1 is
      // Sunday's.
      code = codes[D040Weekday(ymd)];
    }
  }
  if (code > 0) {
    *std = code;
    return StandardName(group, code, name);
  }
  const bool sunday = D040Weekday(ymd) == 0;
  *std = sunday ? 2 : 1;
  std::snprintf(name, 21, "%s", sunday ? "法定休日" : "通常勤務日");
  return 0;
}

long ClD040Proc::RoundToQuarter(long time) {
  // 1500 is a quarter hour and the limit is 8 minutes: 48700 (8:07) goes down to 48000, 48800
  // (8:08) goes up to 49500 (8:15).
  const long r = time % 1500;
  return r >= 800 ? time - r + 1500 : time - r;
}

// Rounds the day's times in place and sets the cells between them. It sets cells and clears none,
// so a caller that replaces a standard has to clear the old marks first. Without next, the part
// after midnight is dropped.
void ClD040Proc::MarkStandardTime(StSDUTINFO* day, StSDUTINFO* next, long hour) {
  if (!day || day->StartTime == -1 || day->EndTime == -1) return;
  const long start = RoundToQuarter(day->StartTime), end = RoundToQuarter(day->EndTime);
  day->StartTime = static_cast<int32_t>(start);
  day->EndTime = static_cast<int32_t>(end);
  // 49500 (8:15) gives 8 * 4 + 1 = cell 33. The end is exclusive, so 17:00 gives 68 and the last
  // marked cell is 67.
  const int s = static_cast<int>(start / 6000 * 4 + start % 6000 / 100 / 15);
  const int e = static_cast<int>(end / 6000 * 4 + end % 6000 / 100 / 15);
  // Cells from 96 on are the next morning's.
  auto mark = [&](StSDUTINFO* row, int from, int to) {
    for (int k = from; k < to; ++k) {
      if (k < 96) d040::SetCell(*row, k, 1);
      else if (next && row == day && k < 192) d040::SetCell(*next, k - 96, 1);
    }
  };
  if (start < end) {
    // A time that starts and ends no later than the day-change hour belongs to the next morning:
    // with hour 5, 1:00 to 4:00 marks cells 4 to 15 of next. 3:00 to 6:00 ends past the change and
    // stays on the day itself.
    if (hour < start / 6000 || hour < end / 6000) mark(day, s, e);
    else if (next) mark(next, s, std::min(e, 96));
  } else if (end < start) {
    // An end below the start runs over midnight: 22:00 to 5:00 marks cells 88 to 95 here and 0 to
    // 19 of next. Equal times mark nothing.
    mark(day, s, 96);
    if (next) d040::Fill(*next, 0, std::min(e, 96), 1);
  }
}

long ClD040Proc::GetMissingPeriod(long shainId, long dutyMonth, long* first, long* last) {
  if (!first || !last) return -10007;
  const long p1 = worktime::PrevMonth(dutyMonth) * 100 + 1, n1 = worktime::NextMonth(dutyMonth) * 100 + 1;
  // Presence is judged from sample days. For 202405 these are 1 and 2 April and 1 June. Day 1
  // alone proves little, because making a month also makes the first day of the month after it;
  // that is why day 2 is asked for as well.
  long a = 0, b = 0, c = 0;
  if (long r = CountDuty(shainId, p1, &a)) return r;
  if (long r = CountDuty(shainId, NextDay(p1), &b)) return r;
  if (long r = CountDuty(shainId, n1, &c)) return r;
  const bool prev = a > 0 && b > 0, nextPresent = c > 0;
  const long from = a > 0 ? NextDay(p1) : p1;
  // Returns 1 when nothing is missing and leaves the range unset, so the caller has to test the
  // result before using first and last.
  if (prev && nextPresent) return 1;
  if (nextPresent) {
    *first = from;
    *last = worktime::PrevMonth(dutyMonth) * 100 + worktime::MonthDays(worktime::PrevMonth(dutyMonth));
  } else if (prev) {
    long d1 = 0;
    if (long r = CountDuty(shainId, dutyMonth * 100 + 1, &d1)) return r;
    *first = dutyMonth * 100 + (d1 > 0 ? 2 : 1);
    *last = n1;
  } else {
    *first = from;
    *last = n1;
  }
  return 0;
}

// ---- making rows

long ClD040Proc::ReadOrBuild(StSDUTINFO* row, long shainId, long group, long ymd) {
  // Returns 0 for a stored row and 1 for one built here. A built row exists in memory alone, has
  // no cells marked yet, and has to be written by the caller.
  long found = 0;
  if (long r = GetDay(row, shainId, ymd, &found)) return r;
  if (found) return 0;
  std::memset(row, 0, sizeof *row);
  row->ShainID = static_cast<int32_t>(shainId);
  row->DutyYMD = wp::YmdToDate(ymd);
  long std = 0;
  char name[21] = {};
  if (long r = GetDayStandard(group, ymd, &std, name)) return r;
  row->StdID = static_cast<int32_t>(std);
  std::memcpy(row->StdName, name, sizeof row->StdName);
  StSTDTINFO band{};
  if (long r = ClGyomuMgr::Instance()->GetStdtOneData(&band, group, std, 2, &found)) return r;
  // -1 makes MarkStandardTime leave the day without marks, as for a day off with no working time.
  row->StartTime = found ? band.StartTime : -1;
  row->EndTime = found ? band.EndTime : -1;
  return 1;
}

long ClD040Proc::MakeMissing(long shainId, long group, long first, long last) {
  long hour = 0;
  if (long r = GetDayChangeHour(group, &hour)) return r;
  const long after = NextDay(last);
  bool carried = false;  // the row was built as the day before's next
  for (long d = first; d <= after; d = NextDay(d)) {
    StSDUTINFO day{}, next{};
    long made = ReadOrBuild(&day, shainId, group, d);
    if (made < 0) return made;
    // A row written as the day before's next is found as stored on its own turn, though its own
    // standard is not marked yet. If the 3rd and 4th are missing, the 4th is written while the 3rd
    // is handled, and carried makes sure it is still marked.
    if (made == 0 && !carried) continue;
    carried = false;
    long r = 0;
    if (d < after) {
      if ((r = ReadOrBuild(&next, shainId, group, NextDay(d))) < 0) return r;
      carried = r == 1;
      MarkStandardTime(&day, &next, hour);
      if ((r = UpdateDay(&day, 1)) < 0 || (r = UpdateDay(&next, 1)) < 0) return r;
    } else {
      // The day after the range is completed on its own, so the row behind it is neither made nor
      // touched.
      MarkStandardTime(&day, nullptr, hour);
      if ((r = UpdateDay(&day, 1)) < 0) return r;
    }
  }
  return 0;
}

long ClD040Proc::PrepareStaff(const StD040STAFF& staff, long dutyMonth, int mode) {
  const long shain = staff.ShainID, group = staff.WorkGroupID;
  long hour = 0, first = 0, last = 0;
  if (long r = GetDayChangeHour(group, &hour)) return r;
  long m = GetMissingPeriod(shain, dutyMonth, &first, &last);
  if (m < 0) return m;
  // Nothing is missing, so rows that exist are left as they are and changes made to them by hand
  // survive.
  if (m == 1) return 0;
  if (long r = ClGyomuMgr::Instance()->CreateSdutData(shain, first, last, mode)) return r;
  // The range starts on the 2nd when the 1st was already there, made as the end of an earlier
  // range. Stepping back includes the 1st, so its own standard gets marked as well.
  if (first % 100 == 2) --first;
  if (mode == 1) {
    HGLOBAL block = nullptr;
    long count = 0;
    if (long r = m_access->GetDutyList(&block, shain, group, first, last, &count)) return r;
    std::vector<StSDUTINFO> rows = D040Rows(block, count);
    GlobalFree(block);
    if (rows.empty()) return 0;
    // The day after the block takes the last day's time after midnight.
    StSDUTINFO after{};
    long r = ReadOrBuild(&after, shain, group, NextDay(wp::DateToYmd(rows.back().DutyYMD)));
    if (r < 0) return r;
    // Goes forward through the days, so the part after midnight lands in the next row before that
    // row is marked itself.
    for (size_t i = 0; i < rows.size(); ++i) MarkStandardTime(&rows[i], i + 1 < rows.size() ? &rows[i + 1] : &after, hour);
    // Mode 1 opens its own transaction, so the days and the day after them are stored together or
    // not at all. Other modes open none, which lets ChangeMonth call them inside its own.
    if ((r = ClD040Access::BeginTrans()) < 0) return r;
    HGLOBAL out = GlobalAlloc(GMEM_MOVEABLE, rows.size() * kD040Row);
    if (void* p = out ? GlobalLock(out) : nullptr) {
      std::memcpy(p, rows.data(), rows.size() * kD040Row);
      GlobalUnlock(out);
      r = m_access->UpdateDutyList(out, static_cast<long>(rows.size()), 0);
    } else {
      r = -10000;
    }
    if (out) GlobalFree(out);
    if (r == 0) r = m_access->UpdateDutyRow(&after, 0);
    if (r == 0) r = ClD040Access::CommitTrans();
    if (r < 0) ClD040Access::RollbackTrans();
    return r < 0 ? r : 0;
  }
  // Both rows are written before the loop moves on, because the next turn reads the following day
  // back with the marks just spilled into it.
  for (long d = first; d <= last; d = NextDay(d)) {
    StSDUTINFO day{}, next{};
    long r = ReadOrBuild(&day, shain, group, d);
    if (r >= 0) r = ReadOrBuild(&next, shain, group, NextDay(d));
    if (r < 0) return r;
    MarkStandardTime(&day, &next, hour);
    if ((r = UpdateDay(&day, 0)) < 0 || (r = UpdateDay(&next, 0)) < 0) return r;
  }
  return 0;
}

// Every listed employee (code 0), or the one of the code given.
long ClD040Proc::PrepareListed(ClScaleDlg* progress, long shainId, long dutyMonth, int mode) {
  if (!m_access) return -10008;
  if (dutyMonth == 0) {
    long latest = 0;
    if (long r = GetDutyMonth(&dutyMonth, &latest)) return r;
  }
  for (long i = 0; i < m_count; ++i) {
    StD040STAFF s{};
    if (long r = GetStaff(&s, i)) return r;
    // A code other than 0 picks one employee and ends the loop with that one; if the list does not
    // hold the code, the result is -10007.
    if (shainId != 0 && s.ShainID != shainId) continue;
    if (long r = PrepareStaff(s, dutyMonth, mode)) return r;
    if (shainId != 0) return 0;
    if (progress) progress->DispScale((i + 1) * 100 / m_count);
  }
  return shainId != 0 ? -10007 : 0;
}

long ClD040Proc::PrepareAll(ClScaleDlg* progress, long dutyMonth, long, int mode) {
  return PrepareListed(progress, 0, dutyMonth, mode);
}

long ClD040Proc::PrepareOne(long shainId, long dutyMonth, long, int mode) {
  return PrepareListed(nullptr, shainId, dutyMonth, mode);
}

// ---- display and writing back

long ClD040Proc::LoadDuty(long shainId, long group, long first, long last, HGLOBAL* block, long* count) {
  if (!m_access) return -10008;
  if (!block || !count) return -10007;
  *block = nullptr;
  *count = 0;
  long hour = 0;
  if (long r = GetDayChangeHour(group, &hour)) return r;
  // Missing days are filled and stored first, so that showing a period leaves it with complete
  // rows.
  if (long r = MakeMissing(shainId, group, first, last)) return r;
  HGLOBAL read = nullptr;
  long n = 0;
  if (long r = m_access->GetDutyList(&read, shainId, group, first, NextDay(last), &n)) return r;
  std::vector<StSDUTINFO> rows = D040Rows(read, n);
  GlobalFree(read);
  if (rows.empty()) return -10007;
  // The last shown day needs a row behind it for its hours after midnight; an empty one keeps
  // rows[i + 1] valid when none was read.
  if (wp::DateToYmd(rows.back().DutyYMD) != NextDay(last)) rows.push_back(StSDUTINFO{});  // no day after
  const size_t days = rows.size() - 1;
  std::vector<StSDUTINFO> shown(rows.begin(), rows.begin() + static_cast<long>(days));
  if (hour > 0) {
    // With hour 5, h4 is 20: shown cell 0 is stored cell 20, and shown cells 76 to 95 are cells 0
    // to 19 of the following day.
    const int h4 = static_cast<int>(hour * 4);
    for (size_t i = 0; i < days; ++i) {
      for (int k = 0; k < 96 - h4; ++k) d040::SetCell(shown[i], k, d040::Cell(rows[i], k + h4));
      for (int k = 0; k < h4; ++k) d040::SetCell(shown[i], 96 - h4 + k, d040::Cell(rows[i + 1], k));
    }
  }
  // The caller receives this block and has to free it.
  HGLOBAL out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<size_t>(days, 1) * kD040Row);
  void* p = out ? GlobalLock(out) : nullptr;
  if (!p) {
    if (out) GlobalFree(out);
    return -10000;
  }
  std::memcpy(p, shown.data(), days * kD040Row);
  GlobalUnlock(out);
  *block = out;
  *count = static_cast<long>(days);
  return 0;
}

long ClD040Proc::SaveDuty(HGLOBAL block, long count) {
  if (!m_access) return -10008;
  if (!block || count <= 0) return -10007;
  std::vector<StSDUTINFO> shown = D040Rows(block, count);
  // The employee is taken from the first row, so the block must hold one employee's days, in date
  // order without gaps.
  const long shain = shown[0].ShainID;
  long group = 0, hour = 0;
  if (long r = GroupOf(shain, &group)) return r;
  if (long r = GetDayChangeHour(group, &hour)) return r;
  const long first = wp::DateToYmd(shown[0].DutyYMD), last = wp::DateToYmd(shown.back().DutyYMD);
  std::vector<StSDUTINFO> rows = shown;
  StSDUTINFO after{};
  const int h4 = static_cast<int>(hour * 4);
  // Has to run while rows still holds the shown cells, as they are cleared and moved further down.
  for (StSDUTINFO& row : rows) D040TimesFromCells(row, hour);
  if (hour > 0) {
    StSDUTINFO stored{};
    long found = 0;
    if (long r = MakeMissing(shain, group, first, last)) return r;
    // The first day's cells before the change hour belong to the day before the block, which is
    // not on screen. They are read here and put back, or saving would wipe them.
    if (long r = GetDay(&stored, shain, first, &found)) return r;
    if (long r = GetDay(&after, shain, NextDay(last), &found)) return r;
    for (StSDUTINFO& row : rows) d040::Fill(row, 0, 96, 0);
    for (int k = 0; k < h4; ++k) d040::SetCell(rows[0], k, d040::Cell(stored, k));
    for (size_t i = 0; i < rows.size(); ++i) {
      StSDUTINFO& next = i + 1 < rows.size() ? rows[i + 1] : after;
      for (int k = 0; k < 96 - h4; ++k) d040::SetCell(rows[i], k + h4, d040::Cell(shown[i], k));
      // Undoes the shift of LoadDuty: with hour 5, shown cell 76 goes back to cell 0 of the
      // following day, and the last day's tail goes into after.
      for (int k = 0; k < h4; ++k) d040::SetCell(next, k, d040::Cell(shown[i], 96 - h4 + k));
    }
  }
  HGLOBAL out = GlobalAlloc(GMEM_MOVEABLE, rows.size() * kD040Row);
  void* p = out ? GlobalLock(out) : nullptr;
  if (!p) {
    if (out) GlobalFree(out);
    return -10000;
  }
  std::memcpy(p, rows.data(), rows.size() * kD040Row);
  GlobalUnlock(out);
  long r = ClD040Access::BeginTrans();
  if (r >= 0) r = m_access->UpdateDutyList(out, count, 0);
  // With day change at midnight nothing spills past the last day; after then holds no row and must
  // not be written.
  if (r >= 0 && hour > 0) r = m_access->UpdateDutyRow(&after, 0);
  if (r >= 0) r = ClD040Access::CommitTrans();
  GlobalFree(out);
  if (r < 0) {
    // The first error is returned unless the rollback fails with a different one.
    long rb = ClD040Access::RollbackTrans();
    return rb < 0 && rb != r ? rb : r;
  }
  return 0;
}

// ---- a day's standard, the reset, the month move

long ClD040Proc::SetStandard(long group, long shainId, long ymd, long std) {
  if (!m_access) return -10008;
  long hour = 0;
  if (long r = GetDayChangeHour(group, &hour)) return r;
  StSDUTINFO day{}, next{};
  long r = ReadOrBuild(&day, shainId, group, ymd);
  if (r >= 0) r = ReadOrBuild(&next, shainId, group, NextDay(ymd));
  if (r < 0) return r;
  const int h4 = static_cast<int>(hour * 4);
  // Clears one work day: this row from the day change on and the next row up to it. The cells
  // before the change in this row belong to the day before and stay.
  d040::Fill(day, h4, 96, 0);
  d040::Fill(next, 0, h4, 0);
  day.StdID = static_cast<int32_t>(std);
  char name[21] = {};
  if ((r = StandardName(group, std, name))) return r;
  std::memcpy(day.StdName, name, sizeof day.StdName);
  StSTDTINFO band{};
  long found = 0;
  if ((r = ClGyomuMgr::Instance()->GetStdtOneData(&band, group, std, 2, &found))) return r;
  day.StartTime = found ? band.StartTime : -1;
  day.EndTime = found ? band.EndTime : -1;
  MarkStandardTime(&day, &next, hour);
  // The next row is written as well, since both the clearing and the new marks may have changed
  // its early cells.
  if ((r = UpdateDay(&day, 1)) < 0 || (r = UpdateDay(&next, 1)) < 0) return r;
  return 0;
}

long ClD040Proc::ResetToCalendar(const StD040STAFF* staff) {
  if (!m_access) return -10008;
  if (!staff) return -10007;
  const long shain = staff->ShainID, group = staff->WorkGroupID;
  long hour = 0, first = 0, last = 0;
  if (long r = GetDayChangeHour(group, &hour)) return r;
  if (long r = GetInputPeriod(group, &first, &last)) return r;
  const int h4 = static_cast<int>(hour * 4);
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  // Does for each day of the input period what SetStandard does for one, with the standard taken
  // from GetDayStandard. Marks made by hand are lost. Both rows are stored on each turn, so the
  // next day is read back with its early cells.
  for (long d = first; d <= last; d = NextDay(d)) {
    StSDUTINFO day{}, next{};
    long r = ReadOrBuild(&day, shain, group, d);
    if (r >= 0) r = ReadOrBuild(&next, shain, group, NextDay(d));
    if (r < 0) return r;
    d040::Fill(day, h4, 96, 0);
    d040::Fill(next, 0, h4, 0);
    long std = 0;
    char name[21] = {};
    if ((r = GetDayStandard(group, d, &std, name))) return r;
    day.StdID = static_cast<int32_t>(std);
    std::memcpy(day.StdName, name, sizeof day.StdName);
    StSTDTINFO band{};
    long found = 0;
    if ((r = g->GetStdtOneData(&band, group, std, 2, &found))) return r;
    day.StartTime = found ? band.StartTime : -1;
    day.EndTime = found ? band.EndTime : -1;
    MarkStandardTime(&day, &next, hour);
    if ((r = UpdateDay(&day, 1)) < 0 || (r = UpdateDay(&next, 1)) < 0) return r;
  }
  return 0;
}

long ClD040Proc::ChangeMonth(ClScaleDlg* progress, const StD040FINDINFO* find, int next, CWnd* owner) {
  if (!m_access) return -10008;
  if (!find) return -10007;
  long month = 0, latest = 0;
  if (long r = GetDutyMonth(&month, &latest)) return r;
  long to = 0, newest = latest;
  if (next) {
    to = worktime::NextMonth(month);
    long all = 0;
    // Moving on needs the calendars of the target month's year; 202412 to 202501 asks for 2025.
    if (long r = m_access->CheckGroupCalendars(find, to / 100, &all)) return r;
    if (!all) return -31306;
    // The newest month grows when moving past it and stays as it is when moving back.
    newest = std::max(latest, to);
  } else {
    if (month <= m_earliest) return -31307;
    to = worktime::PrevMonth(month);
  }
  if (progress) {
    const CString title = ClMenuMgr::Instance()->GetAppName(kD040Code);
    progress->StartScale(owner, title, "処理中...", 0, "中断");
    progress->DispScaleMsg(title + "　処理中");
  }
  // The month and the rows made for it go into one transaction, so a failure for one employee also
  // takes back the month. PrepareAll gets mode 0, which opens no transaction of its own.
  long r = ClD040Access::BeginTrans();
  if (r >= 0) r = ClGyomuMgr::Instance()->UpdateDPYM(to, newest, 0);
  if (r >= 0) r = PrepareAll(progress, to, newest, 0);
  if (r >= 0) r = ClD040Access::CommitTrans();
  // Closed before the result is tested, so the progress window also goes away after an error.
  if (progress) progress->EndScale();
  if (r < 0) {
    ClD040Access::RollbackTrans();
    return r;
  }
  return 0;
}

// ---- texts

void ClD040Proc::DateText(long ymd, int eraCode, char* out) const {
  CConvYmd c;
  out[0] = '\0';
  // With m_gengou set the date is written in the western calendar and eraCode has no effect;
  // otherwise eraCode picks the form of the Japanese era date.
  if (m_gengou)
    c.ConvSeireki(out, static_cast<LONG>(ymd), 3);
  else
    c.ConvWareki(out, static_cast<LONG>(ymd), static_cast<short>(eraCode));
}

long ClD040Proc::MakeTitle(CString* out, long group) {
  if (!out) return -10007;
  long month = 0, latest = 0, first = 0, last = 0;
  if (long r = GetDutyMonth(&month, &latest)) return r;
  if (long r = GetInputPeriod(group, &first, &last)) return r;
  char newest[64], from[64], to[64];
  // DateText needs a full date, so day 1 is added, 202405 becoming 20240501, and the day is then
  // cut from the text.
  DateText(latest * 100 + 1, 3, newest);
  workdates::CutAfterMonth(newest);
  DateText(first, 3, from);
  DateText(last, 3, to);
  out->Format("勤務予定管理-最新処理年月：%s／入力期間：%s～%s", newest, from, to);
  return 0;
}
