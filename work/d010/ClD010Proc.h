// The calendar's processing object: the work groups, the current group's
// standards and the month of days the window shows; the window edits the
// month here and saves one day at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "D010Types.h"

class ClD010Access;
class ClTextAccessor;

class ClD010Proc {
 public:
  ClD010Proc();
  ~ClD010Proc();

  // The processing year-month (the pay month chosen in the main frame).
  long Init();
  long ProcessingYm() const { return m_procYm; }

  long LoadGroups();  // count
  long GroupCount() const { return static_cast<long>(m_groups.size()); }
  long GetGroup(long row, StD010GROUP* out) const;
  // At most `max` standards into out (zeroed first).
  long GetStandards(long group, StD010STD* out, long max);
  // The days of year-month ym; count.
  long LoadMonth(long group, long ym);
  long DayCount() const { return static_cast<long>(m_days.size()); }
  // Every group's year-month, in memory and in the database, in one transaction.
  long SetAllGroupsYm(long ym);
  // Every group gets the days of `year` it lacks (one transaction): a
  // group without days that year is generated from its settings.
  long EnsureYear(long year);
  // The year after (years 1) or before (-1) `year` for every group, in one
  // transaction: settings carried when the target has no weekly standard,
  // days generated when it has none. On failure nothing is created.
  long CreateYears(long year, long years);
  long CreateYear(long group, long from, long to, long years);
  long GetDay(long row, StD010DAY* out) const;
  long PutDay(long row, const StD010DAY& day);
  // Writes the day's standard and memos; on failure the day stays in the
  // month as edited and is marked unsaved.
  long UpdateDay(const StD010DAY& day);
  // Writes the days an earlier failure left; the first failure stops it.
  long SavePending();
  long PendingCount() const { return static_cast<long>(m_pending.size()); }
  // Gives up the days not yet written (the close the user confirmed).
  void DiscardPending() { m_pending.clear(); }
  // The five texts of a painted row and its standard id.
  long GetDayText(long row, char texts[5][64], long* std) const;
  // One group's year as text: header, column titles and a row per day, to
  // the clipboard (kind 1) or the file at path. 0 or a message id.
  long WriteText(ClTextAccessor* header, ClTextAccessor* titles, ClTextAccessor* rows, long kind, const char* path,
                 long year, long group, const char* groupName);
  long GetTextCount() const { return m_textCount; }
  long ConvSpDate(char* out, size_t size, long ymd, short format);
  long GetGroupText(long row, char code[16], char name[64]) const;
  static void DayTexts(const StD010DAY& d, char texts[5][64], long* std);
  static long DateToYmd(double date);
  // A year-month as the month selector shows it (era or western as the
  // company is set).
  static long ConvYM(long ym, char* out, size_t size);

  // The settings dialog's transaction (kind 16). A failed commit is rolled
  // back before its code is returned.
  long BeginTrans();
  long CommitTrans();
  long RollbackIfOpen();
  // The weekly standard of (group, year): 1, 0 when none, or a message id.
  long GetWeek(StD010WEEK* out, long group, long year);
  // Updates the year's weekly standard, or inserts it when there is none.
  long SaveWeek(const StD010WEEK& week);
  long GetSpDates(std::vector<StD010SPDATE>* rows, long group, long from, long to, int countOnly);
  long AddSpDate(const StD010SPDATE& d);
  long UpdateSpDate(const StD010SPDATE& d);
  long DeleteSpDate(long group, long ymd);
  // The week over its whole year, then every date; a standard id not among
  // stds[0..n) is written as entry 0.
  long ApplyStandards(const StD010WEEK& week, const StD010STD* stds, long n, const StD010SPDATE* dates, long count);
  long ApplySpDates(const StD010STD* stds, long n, const StD010SPDATE* dates, long count);
  // One calendar day: 1 with it in out, 0 when not generated.
  long GetDayOne(long group, long ymd, StD010DAY* out);

  ClD010Access* Access() { return m_acr.get(); }

 private:
  std::unique_ptr<ClD010Access> m_acr;
  std::vector<StD010GROUP> m_groups;
  std::vector<StD010DAY> m_days;
  // Days whose save failed, written before the next one.
  std::vector<StD010DAY> m_pending;
  long m_procYm = 0;
  long m_textCount = 0;
};
