// The import processing: preparation (file, format, day-change check,
// unmatched employees) and the day and month writes of the run.
#include "ClD060Proc.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ClD060Access.h"
#include "ClD060ProcSub.h"
#include "ClDataAcr.h"
#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "common/WorkTime.h"
#include "win/files.h"
#include "win/globalmem.h"
#include "wlib/check.h"

namespace {

// Tally kinds of a whole day away: paid leave, compensatory day off,
// special leave, absence.
bool WholeDayAway(long tally) { return tally == 2 || tally == 5 || tally == 8 || tally == 9; }

}  // namespace

ClD060Proc::ClD060Proc() = default;

// TimeTerm1 is called only if TimeInit1 succeeded in Init.
ClD060Proc::~ClD060Proc() {
  if (m_calcStarted) m_calc.TimeTerm1();
  if (m_days) GlobalFree(m_days);
  if (m_reasons) GlobalFree(m_reasons);
}

// Can be called again: the access object and the reason table are replaced, while the calculator
// is started only once.
long ClD060Proc::Init() {
  m_access.reset(new (std::nothrow) ClD060Access);
  if (!m_access) return -10000;
  if (!m_calcStarted) {
    if (long r = m_calc.TimeInit1()) return r;
    m_calcStarted = true;
  }
  if (m_reasons) GlobalFree(m_reasons);
  // Cleared before reloading, so a failing GetResnInfo cannot leave a freed handle for the
  // destructor to free again.
  m_reasons = nullptr;
  if (long r = ClGyomuMgr::Instance()->GetResnInfo(&m_reasons, &m_reasonCount)) return r;
  // Both flags stay 0 unless the labor standards mode is on and the company row sets them.
  // CalcMonthTotal hands them to the calculator. Only in that mode is a missing company row an
  // error.
  m_paidHoliday = m_substitution = 0;
  if (!ClEnvMgr::Instance()->GetLaborStdLawMode()) return 0;
  StCOMPINFO comp{};
  long r = ClTblAcr::Instance()->SearchCompInfo(&comp);
  if (r < 0) return r;
  if (r == 0) return -10336;
  m_paidHoliday = comp.PaidHolidayTimeYN ? 1 : 0;
  m_substitution = comp.SubstitutionHolidayTimeYN ? 1 : 0;
  return 0;
}

// Tests in a fixed order: a malformed name gives -31400, a missing file -31401, a wrong extension
// -31410.
long ClD060Proc::CheckFileName(const char* path) {
  if (!path) return -10007;
  CCheck check;
  int exists = 0;
  int r = check.CheckFileName(path, &exists, nullptr, nullptr);
  if (r == -10046) return -31400;
  if (r < 0) return r;
  if (!exists) return -31401;
  const size_t n = std::strlen(path);
  // Names under four characters get an empty extension and are refused. Only all-lower or
  // all-upper spellings pass, so "card.Csv" is refused.
  const char* ext = n >= 4 ? path + n - 4 : "";
  for (const char* ok : {".csv", ".CSV", ".txt", ".TXT"})
    if (std::strcmp(ext, ok) == 0) return 0;
  return -31410;
}

// Judges the file by its first line alone. Kinds 2 and 3 are fixed-width lines, 0 and 1 comma
// lines starting with 31, 4 starts with SIFT01, and 7 is anything else. variant selects which
// tests apply; the caller compares the kind with the selected format.
long ClD060Proc::CheckFileFormat(const char* path, long* kind, int variant) {
  if (!path || !kind) return -10007;
  CStdioFile f;
  if (!f.Open(path, CFile::modeRead | CFile::typeText | CFile::shareDenyWrite)) return -31403;
  CString text;
  std::string line;
  if (f.ReadString(text)) line.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
  f.Close();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Fixed-width lines have exactly 32 characters and no comma. Variant 0 also needs "00" at
  // offsets 14 and 28 and "01" at 30. A line failing these tests goes on to the comma tests.
  if (line.size() == 32 && line.find(',') == std::string::npos) {
    if (variant == 1 && line.compare(0, 2, "31") == 0) return *kind = 3, 0;
    if (variant == 0 && line.compare(0, 2, "31") == 0 && line.compare(14, 2, "00") == 0 &&
        line.compare(28, 2, "00") == 0 && line.compare(30, 2, "01") == 0)
      return *kind = 2, 0;
  }
  std::string col[8];
  if (ClD060ProcSub::CsvColumn(line, 0, &col[0]) == -1) return -31408;
  // Strips surrounding quotes and leaves the bare text in col[k], so "31" in quotes becomes 31.
  // The comparisons of col[0] below depend on that side effect, which is why column 0 goes through
  // here although its number is not used.
  auto number = [&](int k, long* v) {
    ClD060ProcSub::CsvColumn(line, k, &col[k]);
    size_t a = col[k].find_first_not_of('"'), b = col[k].find_last_not_of('"');
    col[k] = a == std::string::npos ? std::string() : col[k].substr(a, b - a + 1);
    return d060::WholeNumber(col[k], v);
  };
  long v1 = -1, v4 = -1, v7 = -1, v8 = -1;
  number(0, &v1);
  const bool n4 = number(3, &v4), n7 = number(6, &v7), n8 = number(7, &v8);
  // Counting from 1, columns 4, 7 and 8 must be 0, 0 and 1. A line starting with 31 that fails
  // this under variant 0 ends up as kind 7.
  if (variant == 0 && col[0] == "31" && n4 && n7 && n8 && v4 == 0 && v7 == 0 && v8 == 1) return *kind = 0, 0;
  if (variant == 1 && col[0] == "31") return *kind = 1, 0;
  *kind = col[0] == "SIFT01" ? 4 : 7;
  return 0;
}

long ClD060Proc::GetDlgitInfo(long code, long branch, StDLGIINFO* row, long* count) {
  return ClGyomuMgr::Instance()->GetDlgitInfo(code, branch, row, count);
}

long ClD060Proc::UpdateDlgit(long code, long branch, long found, const char* text) {
  return ClGyomuMgr::Instance()->UpdateDlgit(code, branch, found, text, 1);
}

// Also leaves the employee cursor open in the access object.
long ClD060Proc::GetShainCount(long* count) {
  if (!count) return -10007;
  if (!m_access) return -10008;
  if (long r = m_access->GetAllShain(count)) return r;
  return *count == 0 ? -31406 : 0;
}

// Collects the employees that have no entry in matched. It reopens the employee cursor and appends
// to out without clearing it, so the caller must pass an empty list.
long ClD060Proc::MakeShedtList(const d060::PairList& matched, d060::ShainList* out) {
  if (!out) return -10007;
  long n = 0;
  if (long r = m_access->GetAllShain(&n)) return r;
  if (n == 0) return -31406;
  for (long i = 0; i < n; ++i) {
    StD060SHEDTINFO row{};
    if (long r = m_access->GetShainData(&row, i)) return r;
    bool paired = false;
    for (const auto& p : matched)
      if (p.ShainID == row.ShainID) paired = true;
    if (!paired) out->push_back(row);
  }
  return 0;
}

long ClD060Proc::DeleteCmprt(long kind) { return m_access->DeleteCMPRT(kind); }

long ClD060Proc::InsertCmprt(long kind, long shainId, const char* code, const char* part1, const char* part2) {
  return m_access->InsertCMPRT(kind, shainId, code, part1, part2);
}

long ClD060Proc::GetTimeSimebi(long groupId, long* closeDay) { return m_access->GetTimeSimebi(groupId, closeDay); }

long ClD060Proc::GetGroupInfo(HGLOBAL* block, long* count) {
  long r = m_access->GetGroupInfo(block, count);
  // Positive results are folded to 0, because the dialog takes any nonzero value for an error.
  return r > 0 ? 0 : r;
}

long ClD060Proc::GetStdtInfo(long groupId, long std, HGLOBAL* block, long* count) {
  if (!block || !count) return -10007;
  *count = 0;
  return ClGyomuMgr::Instance()->GetStdtInfo(groupId, std, block, count);
}

// A null block is accepted only with a count of 0. The last argument of the shared check is the
// message id it reports for this screen.
long ClD060Proc::CheckDayChange(HGLOBAL rows, long count, long dayChange) {
  if (!rows) return count == 0 ? 0 : -10007;
  auto* p = static_cast<StSTDTINFO*>(GlobalLock(rows));
  long r = worktime::CheckDayChange(p, count, dayChange, -31413);
  GlobalUnlock(rows);
  return r;
}

long ClD060Proc::GetCsvItem(const char* line, long index, char* out) { return ClD060ProcSub::GetCsvItem(line, index, out); }

// ---- day and month writes ----

long ClD060Proc::GetKinYM(long closeDay, long* ym, const char* date) {
  if (!ym || !date) return -10007;
  const long d = d060::YmdOf(date);
  // A day number of 0 means the text did not yield a date.
  if (!d) return -10007;
  *ym = worktime::MonthOf(d, closeDay);
  return 0;
}

// Places a day relative to the current time-card month: 0 before it, 1 inside it, 2 in the
// following month, 3 later. If the two periods run from 20240401 to 20240430 and on to 20240531,
// then 20240331 gives 0, 20240415 gives 1, 20240510 gives 2 and 20240601 gives 3.
long ClD060Proc::GetDateKind(long groupId, long* kind, const char* date) {
  if (!kind || !date) return -10007;
  long cur = 0, tc = 0;
  if (long r = ClGyomuMgr::Instance()->GetTCYM(&cur, &tc)) return r;
  // Stays 99 when the group has no closing-day row, since GetTimeSimebi then writes nothing.
  long closeDay = 99;
  if (long r = m_access->GetTimeSimebi(groupId, &closeDay)) return r;
  long a, b, c, d;
  worktime::Period(tc, closeDay, &a, &b);
  worktime::Period(worktime::NextMonth(tc), closeDay, &c, &d);
  const long day = d060::YmdOf(date);
  if (!day) return -10007;
  *kind = day < a ? 0 : day <= b ? 1 : day <= d ? 2 : 3;
  return 0;
}

// Turns the record's texts into times, with -1 for "no time". Format 7 brings its duty and
// overtime out times along; for the other formats they are worked out from the out and return
// stamps, and only when the day is to be calculated. TimeInit2 must have run for the group.
long ClD060Proc::GetRecordTime(const StD060TIMEDATA* rec, long stdId, long format, long* gotoTime, long* leaveTime,
                               long* dutyOut, long* overworkOut, long dateKind, long recalc) {
  if (!rec || !gotoTime || !leaveTime || !dutyOut || !overworkOut) return -10007;
  // Empty text counts as success and gives -1; only text that cannot be read as a clock time
  // fails.
  auto clock = [](const char* text, long* out) {
    *out = -1;
    return !*text || worktime::FromText(text, worktime::kClock, out);
  };
  if (!clock(rec->GotoTime, gotoTime) || !clock(rec->LeaveTime, leaveTime)) return -10007;
  *dutyOut = *overworkOut = -1;
  // WriteDayRecord and UpdateSkinInfo use the same condition. The three must stay in step, or a
  // row would mix calculated and uncalculated columns.
  const bool computed = dateKind != 0 || recalc == 1;
  if (format == 7) {
    if (!clock(rec->DutyOutTime, dutyOut) || !clock(rec->OverworkOutTime, overworkOut)) return -10007;
    return 0;
  }
  if (!computed) return 0;
  const char* outs[2][2] = {{rec->OutTime1, rec->ReturnTime1}, {rec->OutTime2, rec->ReturnTime2}};
  const int pairs = format <= 3 ? 1 : 2;
  long duty = 0, over = 0;
  bool any = false;
  for (int k = 0; k < pairs; ++k) {
    // A pair with only one stamp is skipped, not treated as an error.
    if (!*outs[k][0] || !*outs[k][1]) continue;
    long out = -1, back = -1;
    if (!clock(outs[k][0], &out) || !clock(outs[k][1], &back)) return -10007;
    long d = 0, o = 0;
    // Splits one absence into its duty part and its overtime part according to the standard; the
    // parts of both pairs are summed.
    if (long r = m_calc.CalcOutTimeTorikomi(out, back, stdId, &d, &o)) return r;
    duty += d, over += o, any = true;
  }
  // Without a complete pair both outputs keep their -1.
  if (!any) return 0;
  // Formats up to 3 keep a zero part as 0, the others store it as -1. With duty 30 and overtime 0,
  // format 2 gives 30 and 0, format 5 gives 30 and -1.
  if (format <= 3) {
    *dutyOut = duty, *overworkOut = over;
  } else {
    *dutyOut = duty ? duty : -1;
    *overworkOut = over ? over : -1;
  }
  return 0;
}

// Positive results 1 to 4 say why the day was left as it is: no standard, a whole day away, times
// not derivable, or overwriting not allowed. *stdDiffers becomes 1 or 2 if the stored standard
// differs from the duty schedule or from the group calendar.
long ClD060Proc::WriteDayRecord(long shainId, long groupId, const StD060TIMEDATA* rec, long dateKind, long format,
                                long overwrite, long recalc, long* stdDiffers) {
  if (!rec || !stdDiffers) return -10007;
  *stdDiffers = 0;
  long stdId = 0, source = 1;
  char stdName[21] = {};
  long r = m_access->GetSduttInfo(shainId, rec->Date, &stdId, stdName);
  // The employee's duty schedule takes precedence. Only a missing entry leads to the group
  // calendar; other errors end the call.
  if (r == -10102) {
    source = 2;
    r = m_access->GetGcaltInfo(groupId, rec->Date, &stdId, stdName);
    if (r == -10102) return 1;  // no standard: nothing written
  }
  if (r < 0) return r;
  StSKININFO old{};
  long found = 0;
  if ((r = m_access->SearchSkinInfo(shainId, rec->Date, &found, &old)) < 0) return r;
  StSKININFO day{};
  day.StdID = static_cast<int32_t>(stdId);
  std::memcpy(day.StdName, stdName, sizeof day.StdName);
  if (found) {
    const auto* reasons = m_reasons ? static_cast<const StRESNINFO*>(GlobalLock(m_reasons)) : nullptr;
    long tally = 0;
    // tally stays 0 when the stored reason is not in the table, and the day then counts as a
    // normal one.
    for (long i = 0; reasons && i < m_reasonCount; ++i)
      if (reasons[i].ReasonID == old.ReasonID) tally = reasons[i].TallyKind;
    if (m_reasons) GlobalUnlock(m_reasons);
    if (WholeDayAway(tally)) return 2;  // a day away: stamps change nothing
    if (old.StdID != day.StdID || std::strncmp(old.StdName, day.StdName, sizeof day.StdName) != 0)
      *stdDiffers = source;
    // The stored standard and reason win over the looked-up ones, so the times are worked out
    // against the standard already on the day. The difference is only reported.
    day.StdID = old.StdID;
    std::memcpy(day.StdName, old.StdName, sizeof day.StdName);
    day.ReasonID = old.ReasonID;
  }
  // From here each way out must call TimeTerm2 to close this step.
  if ((r = m_calc.TimeInit2(groupId))) return r;
  long go, leave, duty, over;
  if (GetRecordTime(rec, day.StdID, format, &go, &leave, &duty, &over, dateKind, recalc) != 0) {
    m_calc.TimeTerm2();
    return 3;  // times not derivable: the day stays
  }
  day.GotoTime = static_cast<int32_t>(go);
  day.LeaveTime = static_cast<int32_t>(leave);
  day.DutyOutTime = static_cast<int32_t>(duty);
  day.OverworkOutTime = static_cast<int32_t>(over);
  day.PaidHolidayTime = -1;
  day.SubstitutionHolidayTime = -1;
  day.InputType = 0;
  const bool computed = dateKind != 0 || recalc == 1;
  if (computed && (r = m_calc.CalcTimeForDay(&day))) {
    m_calc.TimeTerm2();
    return r;
  }
  m_calc.TimeTerm2();
  if (found) {
    // Tested only now, so *stdDiffers is already set even when the stored day is kept.
    if (overwrite != 1) return 4;  // the day holds a row and may not be overwritten
    return m_access->UpdateSkinInfo(shainId, rec->Date, &day, dateKind, format, recalc);
  }
  // Without a calculation these columns would hold the zeros of the cleared struct; -1 marks them
  // as having no value.
  if (!computed)
    day.WorkTime = day.LateTime = day.LeaveBeforeTime = day.EarlyOverworkTime = day.LegalOverworkTime =
        day.UsualOverworkTime = day.NightOverworkTime = -1;
  return m_access->InsertSkinInfo(shainId, rec->Date, &day);
}

// Gives a day without a row its standard and no times. An existing row is left alone, and a day
// without any standard is skipped with result 0.
long ClD060Proc::MakeBlankDay(long shainId, long groupId, long ymd) {
  const std::string date = d060::Slash(ymd);
  if (date.empty()) return -10007;
  StSKININFO day{};
  long found = 0;
  if (long r = m_access->SearchSkinInfo(shainId, date.c_str(), &found, &day); r < 0) return r;
  if (found) return 0;
  long stdId = 0;
  char stdName[21] = {};
  if (m_access->GetSduttInfo(shainId, date.c_str(), &stdId, stdName) != 0) {
    long r = m_access->GetGcaltInfo(groupId, date.c_str(), &stdId, stdName);
    if (r == -10102) return 0;
    if (r < 0) return r;
  }
  // Clears what the search left in the row; InsertSkinInfo sets the key columns again.
  std::memset(&day, 0, sizeof day);
  day.StdID = static_cast<int32_t>(stdId);
  std::memcpy(day.StdName, stdName, sizeof day.StdName);
  day.GotoTime = day.LeaveTime = day.WorkTime = day.LateTime = day.LeaveBeforeTime = day.EarlyOverworkTime =
      day.LegalOverworkTime = day.UsualOverworkTime = day.NightOverworkTime = day.DutyOutTime =
          day.OverworkOutTime = day.PaidHolidayTime = day.SubstitutionHolidayTime = -1;
  day.InputType = 0;
  return m_access->InsertSkinInfo(shainId, date.c_str(), &day);
}

// Rebuilds the month rows of one employee for the months the import touched. An employee without a
// master row is skipped with result 0. Months are handled one by one, so those before a failing
// month are already stored.
long ClD060Proc::CalcMonthTotal(long shainId, long groupId, long closeDay,
                                const std::vector<d060::TouchedMonth>& months, long recalc, long overwrite) {
  long cur = 0, tc = 0;
  if (long r = ClGyomuMgr::Instance()->GetTCYM(&cur, &tc)) return r;
  StSHEDINFO shed{};
  shed.ShainID = static_cast<int32_t>(shainId);
  long r = ClTblAcr::Instance()->SearchShedInfo(&shed);
  if (r < 0) return r;
  if (r == 0) return 0;
  for (const auto& m : months) {
    // The list holds the months of all imported employees.
    if (m.shain != shainId) continue;
    long first, last;
    worktime::Period(m.ym, closeDay, &first, &last);
    // The day block is a member, so the destructor frees the last one even after an early return.
    if (m_days) GlobalFree(m_days);
    m_days = nullptr;
    m_dayCount = 0;
    if ((r = m_access->GetSkinInfo(shainId, first, last, &m_days, &m_dayCount))) return r;
    if ((r = m_calc.TimeInit2(groupId))) return r;
    // Periods ending before 1 April 2010 are calculated with both hourly leave flags off. The last
    // day decides: 20100331 switches them off, while a period ending 20100415 uses the flags from
    // Init even though it began in March.
    const bool before2010 = last < 20100401;
    if ((r = m_calc.TimeInit3(shed.PaidHolidayStdTime, before2010 ? 0 : m_paidHoliday,
                              before2010 ? 0 : m_substitution))) {
      m_calc.TimeTerm2();
      return r;
    }
    StSKNTINFO total{};
    total.ShainID = static_cast<int32_t>(shainId);
    total.KinYM = static_cast<int32_t>(m.ym);
    // Months before the current time-card month are calculated only on request.
    const bool computed = m.ym >= tc || recalc == 1;
    if (computed && (r = m_calc.CalcTimeForMonth(&total, m_days, m_dayCount))) {
      m_calc.TimeTerm2();
      return r;
    }
    m_calc.TimeTerm2();
    long found = 0;
    if ((r = m_access->SearchSkntInfo(shainId, m.ym, &found))) return r;
    // A missing month row is inserted even when nothing was calculated, with its reserve columns
    // set to -1. An existing row is replaced only if overwriting is allowed and totals were
    // calculated; otherwise it stays.
    if (!found) {
      if (!computed) {
        total.ReserveDay1 = total.ReserveDay2 = total.ReserveDay3 = -1;
        total.ReserveCount1 = total.ReserveCount2 = total.ReserveCount3 = -1;
        total.ReserveTime1 = total.ReserveTime2 = total.ReserveTime3 = -1;
      }
      r = m_access->InsertSkntInfo(&total, first, last);
    } else if (overwrite == 1 && computed) {
      r = m_access->UpdateSkntInfo(&total, first, last);
    }
    if (r < 0) return r;
  }
  return 0;
}

// Runs the month change in one transaction and returns the first error, be it from the update or
// from the commit.
long ClD060Proc::UpdateTCYM(long current, long next) {
  if (long r = ClDataAcr::BeginTrans(16)) return r;
  long r = ClGyomuMgr::Instance()->UpdateTCYM(current, next, 0);
  if (r == 0) r = ClDataAcr::CommitTrans(16);
  if (r != 0) {
    ClDataAcr acr;
    long depth = 0;
    // Rolls back only if a transaction is still open according to the count; the result of the
    // rollback does not replace the original error.
    if (acr.GetTransCount(1, &depth) == 0 && depth > 0) ClDataAcr::RollbackTrans(16);
  }
  return r;
}
