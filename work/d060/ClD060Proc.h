// Processing of the time-recorder import: the source file's checks and
// format, the day-change check of every work group, the employees no code
// matched, and the day and month writes of the import run with the month
// advance. Results are 0 or a negative message id.
#pragma once

#include <memory>
#include <vector>

#include "ClTimeCalc.h"
#include "D060Types.h"
#include "win/types.h"

class ClD060Access;
struct StDLGIINFO;
struct StSKININFO;

class ClD060Proc {
 public:
  ClD060Proc();
  virtual ~ClD060Proc();
  ClD060Proc(const ClD060Proc&) = delete;
  ClD060Proc& operator=(const ClD060Proc&) = delete;

  long Init();
  long CheckFileName(const char* path);
  long CheckFileFormat(const char* path, long* kind, int variant);
  long GetDlgitInfo(long code, long branch, StDLGIINFO* row, long* count);
  long UpdateDlgit(long code, long branch, long found, const char* text);
  long GetShainCount(long* count);
  long MakeShedtList(const d060::PairList& matched, d060::ShainList* out);
  long DeleteCmprt(long kind);
  long InsertCmprt(long kind, long shainId, const char* code, const char* part1, const char* part2);
  long GetTimeSimebi(long groupId, long* closeDay);
  long GetGroupInfo(HGLOBAL* block, long* count);
  long GetStdtInfo(long groupId, long std, HGLOBAL* block, long* count);
  long CheckDayChange(HGLOBAL rows, long count, long dayChange);
  static long GetCsvItem(const char* line, long index, char* out);
  int GetPaidHolidayTimeFlag() const { return m_paidHoliday; }
  int GetSubstitutionHolidayFlag() const { return m_substitution; }

  // The day and month writes of the import run.
  long GetKinYM(long closeDay, long* ym, const char* date);
  long GetDateKind(long groupId, long* kind, const char* date);
  long WriteDayRecord(long shainId, long groupId, const StD060TIMEDATA* rec, long dateKind, long format,
                      long overwrite, long recalc, long* stdDiffers);
  long GetRecordTime(const StD060TIMEDATA* rec, long stdId, long format, long* gotoTime, long* leaveTime,
                     long* dutyOut, long* overworkOut, long dateKind, long recalc);
  long MakeBlankDay(long shainId, long groupId, long ymd);
  long CalcMonthTotal(long shainId, long groupId, long closeDay, const std::vector<d060::TouchedMonth>& months,
                      long recalc, long overwrite);
  long UpdateTCYM(long current, long next);

  ClD060Access* Access() { return m_access.get(); }

 private:
  std::unique_ptr<ClD060Access> m_access;
  ClTimeCalcTorikomi m_calc;
  bool m_calcStarted = false;
  HGLOBAL m_days = nullptr;
  long m_dayCount = 0;
  HGLOBAL m_reasons = nullptr;
  long m_reasonCount = 0;
  int m_paidHoliday = 0;
  int m_substitution = 0;
};
