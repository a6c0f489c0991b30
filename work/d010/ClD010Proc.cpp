/*
 * Keeps the calendar's groups, the days of one month and the edits not yet written in memory, and
 * passes reads and writes on to the access object. LoadGroups must come first, because the
 * operations over all groups walk the list it fills; LoadMonth fills the days that GetDay and
 * PutDay address by row. Edited days go through a queue, so a failed save can be repeated later.
 * The operations over all groups open and end transaction kind 16 themselves, whereas the weekly
 * standard and given date methods run in whatever transaction the caller has opened. Negative
 * results are message ids handed up unchanged.
 */
#include "ClD010Proc.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "ClD010Access.h"
#include "ClMsgMgr.h"
#include "ClTextFile.h"
#include "WorkTextLayouts.h"
#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

ClD010Proc::ClD010Proc() : m_acr(new ClD010Access()) {}
// Defined here and not in the header, because the unique_ptr needs the complete ClD010Access to
// delete it.
ClD010Proc::~ClD010Proc() = default;

long ClD010Proc::Init() {
  long group = 0, ym = 0, day = 0;
  // Any result other than 0 is returned and leaves the processing month as it was; the group and
  // the day are not kept.
  if (long r = ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day)) return r;
  m_procYm = ym;
  return 0;
}

long ClD010Proc::LoadGroups() {
  std::vector<StD010GROUP> rows;
  long n = m_acr->GetGroupList(&rows);
  if (n < 0) return n;
  // The old list is replaced only after a successful read.
  m_groups = std::move(rows);
  return n;
}

long ClD010Proc::GetGroup(long row, StD010GROUP* out) const {
  if (row < 0 || row >= GroupCount()) return -10007;
  *out = m_groups[static_cast<size_t>(row)];
  return 0;
}

long ClD010Proc::GetStandards(long group, StD010STD* out, long max) {
  // out must have room for max entries. Those past the rows read stay zero, so their StdID is 0.
  std::memset(out, 0, sizeof(StD010STD) * static_cast<size_t>(max));
  std::vector<StD010STD> rows;
  long n = m_acr->GetStandards(group, &rows);
  if (n < 0) return n;
  for (long i = 0; i < n && i < max; ++i) out[i] = rows[static_cast<size_t>(i)];
  return n < max ? n : max;
}

long ClD010Proc::LoadMonth(long group, long ym) {
  const long first = ym * 100 + 1;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const long y = ym / 100, m = ym % 100;
  if (m < 1 || m > 12) return -10007;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // For 202402 the last day is 20240200 + 28 + 1 = 20240229; the month check above keeps the table
  // index within 0 to 11.
  const long last = ym * 100 + kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  std::vector<StD010DAY> rows;
  long n = m_acr->GetCalendarDays(&rows, group, first, last, 0);
  if (n < 0) return n;
  // A day not yet written shows as it was edited.
  for (StD010DAY& day : rows)
    for (const StD010DAY& p : m_pending)
      if (p.GroupID == day.GroupID && p.CalYMD == day.CalYMD) day = p;
  // On failure the month shown before stays in place. Pending days of other months or groups stay
  // queued and are laid over when their month is loaded.
  m_days = std::move(rows);
  return n;
}

long ClD010Proc::GetDay(long row, StD010DAY* out) const {
  if (row < 0 || row >= DayCount()) return -10007;
  *out = m_days[static_cast<size_t>(row)];
  return 0;
}

// Changes the month in memory only; UpdateDay does the writing and the queueing.
long ClD010Proc::PutDay(long row, const StD010DAY& day) {
  if (row < 0 || row >= DayCount()) return -10007;
  m_days[static_cast<size_t>(row)] = day;
  return 0;
}

// Writes in queue order and removes a day only once it is written, so a failure keeps that day and
// all behind it for the next try.
long ClD010Proc::SavePending() {
  while (!m_pending.empty()) {
    const StD010DAY& x = m_pending.front();
    if (long r = m_acr->UpdateDay(x.GroupID, DateToYmd(x.CalYMD), x.StdID, x.StdName, x.Memo1, x.Memo2); r < 0)
      return r;
    // x refers to this element and must not be used after the erase.
    m_pending.erase(m_pending.begin());
  }
  return 0;
}

long ClD010Proc::UpdateDay(const StD010DAY& d) {
  // Drops an older unsaved version of the same day, so the queue holds one entry per day and an
  // outdated edit cannot be written.
  std::erase_if(m_pending, [&](const StD010DAY& x) { return x.GroupID == d.GroupID && x.CalYMD == d.CalYMD; });
  m_pending.push_back(d);
  // Earlier failures are written before this day, so a negative result may belong to one of them;
  // this day then stays queued as well.
  return SavePending();
}

long ClD010Proc::DateToYmd(double date) { return wp::DateToYmdOr(date, 0); }

long ClD010Proc::GetDayText(long row, char texts[5][64], long* std) const {
  StD010DAY d{};
  if (long r = GetDay(row, &d)) return r;
  DayTexts(d, texts, std);
  return 0;
}

void ClD010Proc::DayTexts(const StD010DAY& d, char texts[5][64], long* std) {
  static const char* const kWeek[] = {"日", "月", "火", "水", "木", "金", "土"};
  const long ymd = DateToYmd(d.CalYMD);
  // WeekDay runs from 1 for Sunday to 7; a value outside that shows as Sunday instead of reading
  // past the table.
  const int wd = d.WeekDay >= 1 && d.WeekDay <= 7 ? d.WeekDay - 1 : 0;
  // 20240503 with WeekDay 6 gives " 5/ 3(金)": 20240503 / 100 % 100 is 5 and 20240503 % 100 is 3.
  std::snprintf(texts[0], 64, "%2ld/%2ld(%s)", ymd / 100 % 100, ymd % 100, kWeek[wd]);
  // The precision ends the read after 20 bytes even when the field has no terminator; the same
  // holds for the limits below.
  std::snprintf(texts[1], 64, "%.20s", d.StdName);
  std::snprintf(texts[2], 64, "%.40s", d.Memo1);
  std::snprintf(texts[3], 64, "%.40s", d.Memo2);
  std::snprintf(texts[4], 64, "%.20s", d.DateName);
  *std = d.StdID;
}

long ClD010Proc::GetGroupText(long row, char code[16], char name[64]) const {
  StD010GROUP g{};
  if (long r = GetGroup(row, &g)) return r;
  std::snprintf(code, 16, "%ld", static_cast<long>(g.GroupID));
  std::snprintf(name, 64, "%.30s", g.GroupName);
  return 0;
}

// Returns 0 with the text in out, or -10007 with out untouched when the conversion fails.
long ClD010Proc::ConvYM(long ym, char* out, size_t size) {
  long western = 0;
  ClGyomuMgr::Instance()->GetGengou(&western);
  CString text;
  if (!CConvYmd().ConvYMFromSeirekiYM(ym, western ? 1 : 0, 3, text)) return -10007;
  std::snprintf(out, size, "%s", text.GetString());
  return 0;
}

long ClD010Proc::SetAllGroupsYm(long ym) {
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  for (const StD010GROUP& g0 : m_groups) {
    // The change is made on a copy, so the list in memory still matches the database if a later
    // group fails.
    StD010GROUP g = g0;
    g.CalYM = static_cast<int32_t>(ym);
    if (long r = m_acr->UpdateGroupYm(g); r < 0) {
      ClDataAcr::RollbackTrans(16);
      return r;
    }
  }
  if (long r = ClDataAcr::CommitTrans(16); r < 0) return r;
  // Memory follows only after the commit has succeeded.
  for (StD010GROUP& g : m_groups) g.CalYM = static_cast<int32_t>(ym);
  return 0;
}

long ClD010Proc::EnsureYear(long year) {
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  for (const StD010GROUP& g : m_groups) {
    // Only counts the days. A group with any day in the year is left alone; one with none gets the
    // whole year generated.
    long n = m_acr->GetCalendarDays(nullptr, g.GroupID, year * 10000 + 101, year * 10000 + 1231, 1);
    if (n == 0) n = m_acr->GenerateCalendar(g.GroupID, year * 10000 + 101, year * 10000 + 1231);
    if (n < 0) {
      m_acr->RollbackIfOpen();
      return n;
    }
  }
  return ClDataAcr::CommitTrans(16);
}

// Opens no transaction; CreateYears wraps it so that one group's failure takes back all of them.
long ClD010Proc::CreateYear(long group, long from, long to, long years) {
  // With from 20240101 and years 1 the shifted start is 20250101, with years -1 it is 20230101.
  const long shift = years * 10000;
  StD010WEEK week{};
  long n = m_acr->GetWeekStandards(&week, group, from / 10000 + years, 1);
  // The settings must be in place before the days are generated, because generation applies the
  // target year's weekly standard and given dates. A target that already has a weekly standard
  // keeps its settings.
  if (n == 0) n = m_acr->CopyYearSettings(group, from, to, years);
  if (n < 0) return n;
  n = m_acr->GetCalendarDays(nullptr, group, from + shift, to + shift, 1);
  if (n == 0) n = m_acr->GenerateCalendar(group, from + shift, to + shift);
  return n < 0 ? n : 0;
}

long ClD010Proc::CreateYears(long year, long years) {
  if (long r = ClDataAcr::BeginTrans(16); r < 0) return r;
  for (const StD010GROUP& g : m_groups)
    if (long r = CreateYear(g.GroupID, year * 10000 + 101, year * 10000 + 1231, years); r < 0) {
      m_acr->RollbackIfOpen();
      return r;
    }
  return ClDataAcr::CommitTrans(16);
}

long ClD010Proc::WriteText(ClTextAccessor* header, ClTextAccessor* titles, ClTextAccessor* rows, long kind,
                           const char* path, long year, long group, const char* groupName) {
  // A path is required only for the file; kind other than 0 selects the clipboard.
  if (!header || !titles || !rows || (!kind && !path)) return -10007;
  for (ClTextAccessor* a : {header, titles, rows}) worktext::ClearRecord(a);
  std::unique_ptr<ClTextTarget> target;
  long r = 0;
  if (kind) {
    auto* clip = new (std::nothrow) ClTextClipboard;
    // The smart pointer takes over at once, so every later return frees the target.
    target.reset(clip);
    if (!clip) return -10000;
    for (ClTextAccessor* a : {header, titles, rows}) clip->Attach(a);
    r = clip->Open(ClTextClipboard::modeWrite);
  } else {
    auto* file = new (std::nothrow) ClTextFile;
    target.reset(file);
    if (!file) return -10000;
    for (ClTextAccessor* a : {header, titles, rows}) file->Attach(a);
    r = file->Open(path, ClTextFile::modeNew);
  }
  // Each exit after the open attempt goes through here: success closes the target, and a failed
  // close turns into -10500; any error aborts it and keeps its code.
  auto finish = [&](long code) {
    if (code == 0) code = target->Close() ? -10500 : 0;
    else target->Abort();
    return code;
  };
  if (r) return finish(-10500);
  try {
    char text[128], yearText[64] = "";
    // The result is not tested: if the conversion fails, yearText stays empty and the heading
    // carries no year.
    ConvSpDate(yearText, sizeof yearText, year * 10000 + 101, 3);
    const size_t n = std::strlen(yearText);
    // Drops the last 8 bytes of the text for 1 January, its month and day part; a shorter text is
    // kept whole.
    if (n >= 8) yearText[n - 8] = 0;
    std::snprintf(text, sizeof text, "処理年:%s", yearText);
    worktext::Put(header, 0, text);
    std::snprintf(text, sizeof text, "就業グループコード:%2ld", group);
    worktext::Put(header, 1, text);
    std::snprintf(text, sizeof text, "就業グループ名称:%s", groupName ? groupName : "");
    worktext::Put(header, 2, text);
    if (header->Write()) return finish(-10500);
    static const char* const kTitles[] = {"日付", "就業基準コード", "就業基準名称", "メモ１", "メモ２", "日付名称"};
    for (long c = 0; c < 6; ++c) worktext::Put(titles, c, kTitles[c]);
    if (titles->Write()) return finish(-10500);
    std::vector<StD010DAY> days;
    const long count = m_acr->GetCalendarDays(&days, group, year * 10000 + 101, year * 10000 + 1231, 0);
    if (count < 0) return finish(count);
    for (const StD010DAY& d : days) {
      char t[5][64] = {};
      long std = 0;
      DayTexts(d, t, &std);
      // Cleared for each day, so that nothing of the previous row is left in the record.
      worktext::ClearRecord(rows);
      worktext::Put(rows, 0, t[0]);
      std::snprintf(text, sizeof text, "%1ld", std);
      worktext::Put(rows, 1, text);
      // The standard's id takes column 1, so texts 1 to 4 move to columns 2 to 5, in line with the
      // titles.
      for (long c = 1; c < 5; ++c) worktext::Put(rows, c + 1, t[c]);
      if (rows->Write()) return finish(-10500);
    }
    // Set only when every row has been written; an earlier failure leaves the previous count.
    m_textCount = count;
  } catch (const std::exception&) {
    char detail[64];
    std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", __LINE__, "D010Proc.cpp");
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    return finish(-10070);
  }
  return finish(0);
}

long ClD010Proc::ConvSpDate(char* out, size_t size, long ymd, short format) {
  long western = 0;
  ClGyomuMgr::Instance()->GetGengou(&western);
  CString text;
  if (!CConvYmd().ConvSpDate(text, ymd, format, western ? 1 : 0)) return -10007;
  std::snprintf(out, size, "%s", text.GetString());
  return 0;
}

// Begin, commit and rollback must name the same kind, 16.
long ClD010Proc::BeginTrans() { return ClDataAcr::BeginTrans(16); }

long ClD010Proc::CommitTrans() {
  const long r = ClDataAcr::CommitTrans(16);
  if (r < 0) m_acr->RollbackIfOpen();
  return r;
}

long ClD010Proc::RollbackIfOpen() { return m_acr->RollbackIfOpen(); }

long ClD010Proc::GetWeek(StD010WEEK* out, long group, long year) {
  return m_acr->GetWeekStandards(out, group, year, 0);
}

long ClD010Proc::SaveWeek(const StD010WEEK& week) {
  StD010WEEK old{};
  const long n = m_acr->GetWeekStandards(&old, week.GroupID, week.CalYY, 1);
  if (n < 0) return n;
  return n > 0 ? m_acr->UpdateWeekStandards(week) : m_acr->InsertWeekStandards(week);
}

long ClD010Proc::GetSpDates(std::vector<StD010SPDATE>* rows, long group, long from, long to, int countOnly) {
  return m_acr->GetSpecificDates(rows, group, from, to, countOnly);
}

long ClD010Proc::AddSpDate(const StD010SPDATE& d) {
  return m_acr->InsertSpecificDate(d.GroupID, DateToYmd(d.SetDate), d.DateName, d.StdID);
}

long ClD010Proc::UpdateSpDate(const StD010SPDATE& d) {
  return m_acr->UpdateSpecificDate(d.GroupID, DateToYmd(d.SetDate), d.DateName, d.StdID);
}

long ClD010Proc::DeleteSpDate(long group, long ymd) { return m_acr->DeleteSpecificDate(group, ymd); }

namespace {
// An unknown id falls back to entry 0, so stds must hold at least one entry; both callers check n
// first.
const StD010STD& D010ProcEntry(const StD010STD* stds, long n, long id) {
  for (long i = 0; i < n; ++i)
    if (stds[i].StdID == id) return stds[i];
  return stds[0];
}
}  // namespace

long ClD010Proc::ApplyStandards(const StD010WEEK& week, const StD010STD* stds, long n, const StD010SPDATE* dates,
                                long count) {
  if (!stds || n <= 0) return -10007;
  const long from = week.CalYY * 10000L + 101, to = week.CalYY * 10000L + 1231;
  // The weekdays go first over the whole year and the given dates after them, since a given date
  // has to override its weekday's standard. The caller supplies the transaction.
  for (long w = 1; w <= 7; ++w) {
    const StD010STD& s = D010ProcEntry(stds, n, week.Std[w - 1]);
    if (long r = m_acr->SetWeekdayStandard(week.GroupID, from, to, w, s.StdID, s.StdName); r < 0) return r;
  }
  return ApplySpDates(stds, n, dates, count);
}

long ClD010Proc::ApplySpDates(const StD010STD* stds, long n, const StD010SPDATE* dates, long count) {
  if (!stds || n <= 0) return -10007;
  // With count 0 dates is never read, so it may be null, as data() of an empty vector can be.
  for (long i = 0; i < count; ++i) {
    const StD010STD& s = D010ProcEntry(stds, n, dates[i].StdID);
    if (long r = m_acr->SetDayStandard(dates[i].GroupID, DateToYmd(dates[i].SetDate), s.StdID, s.StdName); r < 0)
      return r;
  }
  return 0;
}

long ClD010Proc::GetDayOne(long group, long ymd, StD010DAY* out) {
  std::vector<StD010DAY> rows;
  const long n = m_acr->GetCalendarDays(&rows, group, ymd, ymd, 0);
  // No rows gives 0 and leaves out untouched, so the caller must test for a positive result before
  // using it.
  if (n <= 0 || rows.empty()) return n < 0 ? n : 0;
  *out = rows[0];
  return 1;
}
