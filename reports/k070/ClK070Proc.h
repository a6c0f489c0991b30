// The employee roster's processing: the search, the entries of its rows,
// ages and the average age (computed once a search from the age column),
// and the date texts of the grid, the pages and the export.
#pragma once

#include <string>
#include <vector>

#include "K070Records.h"

class CConvYmd;
class ClK070Access;

class ClK070Proc {
 public:
  ClK070Proc();
  ~ClK070Proc();
  ClK070Proc(const ClK070Proc&) = delete;
  ClK070Proc& operator=(const ClK070Proc&) = delete;

  long Init();
  ClK070Access* Access() { return m_pAccess; }
  long GetGengou();
  void SetGengou(long flag) { m_gengou = flag; }

  // 0 and the row count, or a negative id (then no rows are left).
  long SearchData(StK070KENSAKUINFO* cond, long* count);
  long Count() const { return m_count; }
  const char* CompName() const { return m_compName; }
  long GetSyainLine(StK070SYAINLINE* line, long index);
  long GetCodeName(char* name, long* code, long index);  // name: 31 bytes

  // The whole roster's average ("%.1lf", empty when no age is known), as
  // the last search computed it.
  const std::string& AverageAge() const { return m_average; }
  // The average of the rows listed ("%.1lf歳", empty when none counts).
  long GetAverageAge(std::string* text, const long* index, long count);
  // Whole years by the calendar from the birth date to the day the age in
  // days was counted to (the birth date plus it): on a birthday the new age.
  static long Years(double birth, long ageDays);
  // "%d歳", "**歳" for an age in days below 0, empty without birth date.
  static std::string AgeText(const StK070SYAINLINE& line);
  void ConvDateStr(double date, char* text) const;  // text: 21 bytes
  // The grid's four lines of four cells of row `index` (a cleared entry
  // past the rows), the fourteen list texts and the five label lines.
  long SetMtrxLine(long index, std::string cells[16]);
  long SetListLine(std::string texts[14], long index);
  long SetLabelLine(std::string texts[5], long index, const char* honorific);
  // One printed page (type 0 the list of twelve rows, else twelve
  // labels) as frames and named texts; 0, or -10450 with its detail set.
  struct Page {
    std::vector<std::string> frames;
    std::vector<std::pair<std::string, std::string>> objects;
  };
  static long MaxPage(long kind, long count, long oneSheet);
  long MakePage(long page, long pages, long kind, const std::vector<long>& index, const char* honorific,
                long oneSheet, long nameOnly, const std::string& average, Page* out);
  static const char* SexText(long sex) { return sex == 1 ? "男性" : sex == 2 ? "女性" : ""; }
  std::string DateText(double date) const;

 private:
  long AverageOf(std::string* text, const long* index, long count, const char* fmt);

  ClK070Access* m_pAccess = nullptr;
  CConvYmd* m_conv = nullptr;
  long m_gengou = 0;
  long m_count = 0;
  char m_compName[41] = {};
  std::string m_average;
};
