// The time cards' text export (header, column titles, one record per day
// row of every listed employee, footer) and the page data of the three
// reports: the daily report of one date, the monthly totals list and the
// attendance book of one employee.
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "WorkTextLayouts.h"
#include "TblRecords.h"
#include "common/WorkTime.h"
#include "d070/ClD070Access.h"
#include "d070/ClD070Proc.h"
#include "common/WorkDates.h"
#include "D070Types.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

using wp::DateToYmd;

namespace {

const char* const kWeek[] = {"日", "月", "火", "水", "木", "金", "土"};

int WeekdayOf(long ymd) {
  wp::DateParts p{};
  wp::DateToParts(wp::YmdToDate(ymd), &p);
  return p.dayOfWeek;
}

using worktext::ClearRecord;
using worktext::Put;

// A time's written form in the range kind; empty for -1 or out of range.
std::string TimeText(int32_t t, int range, long timeMode = 1) {
  char buf[16] = {};
  if (t == -1 || !worktime::ToText(t, range, buf, sizeof buf)) return "";
  std::string s = buf;
  if (timeMode == 0)
    for (char& c : s)
      if (c == ':') c = '.';
  return s;
}

// Hundredths as a number with two decimals and thousands grouping.
std::string Hundredths(int32_t v) {
  char buf[32] = {};
  CConv c;
  c.CommaStr(buf, v / 100.0, 2);
  return buf;
}

// The page's field table, filled from the first entry.
class Fields {
 public:
  Fields(StOBJINFO* p, long capacity) : m_p(p), m_cap(capacity) {}
  bool Add(const std::string& name, const std::string& value) {
    if (m_n >= m_cap) return false;
    m_p[m_n].strName = name.c_str();
    m_p[m_n].strValue = value.c_str();
    ++m_n;
    return true;
  }
  bool Add(const char* format, long k, const char* suffix, const std::string& value) {
    char name[32];
    std::snprintf(name, sizeof name, format, static_cast<int>(k), suffix);
    return Add(name, value);
  }
  long Count() const { return m_n; }

 private:
  StOBJINFO* m_p;
  long m_cap;
  long m_n = 0;
};

// A column of the monthly totals: a count in hundredths or a long time.
struct TotalCol {
  int32_t StSKNTINFO::*value;
  bool time;
};
#define WM_D070_COUNT(c) TotalCol{&StSKNTINFO::c, false}
#define WM_D070_TIME(c) TotalCol{&StSKNTINFO::c, true}
#define WM_D070_OVERTIMES                                                                                  \
  WM_D070_TIME(EarlyOverworkTime), WM_D070_TIME(OverworkTime), WM_D070_TIME(NightOverworkTime),            \
      WM_D070_TIME(HolidayOverworkTime), WM_D070_TIME(HolidayNightOverworkTime),                           \
      WM_D070_TIME(LegalHolidayOverworkTime), WM_D070_TIME(LegalHolidayNightOverworkTime),                 \
      WM_D070_TIME(LegalOverworkTime), WM_D070_TIME(DutyOutTime), WM_D070_TIME(OverworkOutTime)
// The monthly list's columns 3 to 24 and the attendance book's F0101 to F0122.
const TotalCol kListTotals[] = {
    WM_D070_COUNT(WorkdayCount),        WM_D070_COUNT(AbsencedayCount),       WM_D070_COUNT(PaidHolidayCount),
    WM_D070_COUNT(SpecialHolidayCount), WM_D070_COUNT(WorkHolidayCount),      WM_D070_COUNT(WorkLegalHolidayCount),
    WM_D070_COUNT(ExtraHolidayCount),   WM_D070_TIME(WorkTime),               WM_D070_COUNT(LateCount),
    WM_D070_TIME(LateTime),             WM_D070_COUNT(EarlyCount),            WM_D070_TIME(EarlyTime),
    WM_D070_OVERTIMES};
const TotalCol kBookTotals[] = {
    WM_D070_COUNT(WorkdayCount),          WM_D070_COUNT(AbsencedayCount),   WM_D070_COUNT(PaidHolidayCount),
    WM_D070_COUNT(SpecialHolidayCount),   WM_D070_COUNT(WorkLegalHolidayCount), WM_D070_COUNT(ExtraHolidayCount),
    WM_D070_TIME(WorkTime),               WM_D070_COUNT(LateCount),         WM_D070_TIME(LateTime),
    WM_D070_COUNT(EarlyCount),            WM_D070_TIME(EarlyTime),          WM_D070_OVERTIMES,
    WM_D070_COUNT(WorkHolidayCount)};
#undef WM_D070_OVERTIMES
#undef WM_D070_TIME
#undef WM_D070_COUNT
static_assert(std::size(kListTotals) == 22 && std::size(kBookTotals) == 22, "22 total columns each");

std::string TotalText(const StSKNTINFO& t, const TotalCol& c) {
  return c.time ? TimeText(t.*c.value, worktime::kLong) : Hundredths(t.*c.value);
}

}  // namespace

long ClD070Proc::OutputText(ClTextAccessor* header, ClTextAccessor* titles, ClTextAccessor* day,
                            ClTextAccessor* footer, long kind, const char* path, StD070FINDDATA find, long timeMode) {
  if (!header || !titles || !day || !footer || !path) return -10007;
  if (!m_pAccess) return -10008;
  for (ClTextAccessor* a : {header, titles, day, footer}) ClearRecord(a);
  std::unique_ptr<ClTextTarget> target;
  long r = 0;
  if (kind) {
    auto* clip = new (std::nothrow) ClTextClipboard;
    target.reset(clip);
    if (!clip) return -10000;
    for (ClTextAccessor* a : {header, titles, day, footer}) clip->Attach(a);
    r = clip->Open(ClTextClipboard::modeWrite);
  } else {
    auto* file = new (std::nothrow) ClTextFile;
    target.reset(file);
    if (!file) return -10000;
    for (ClTextAccessor* a : {header, titles, day, footer}) file->Attach(a);
    r = file->Open(path, ClTextFile::modeNew);
  }
  HGLOBAL block = nullptr;
  auto finish = [&](long code) {
    if (block) GlobalFree(block);
    m_pAccess->ReleaseCalendarList2();
    if (code == 0) code = target->Close();
    else target->Abort();
    return code;
  };
  if (r) return finish(r);
  try {
    ClGyomuMgr* g = ClGyomuMgr::Instance();
    char text[128], month[64];
    GetTCYMText(month);
    std::snprintf(text, sizeof text, "処理年月:%s", month);
    Put(header, 0, text);
    if (find.BumonID != 0) {
      StBUMNINFO dept{};
      long n = 0;
      if ((r = g->GetBumnInfo(&dept, find.BumonID, &n))) return finish(r);
      std::snprintf(text, sizeof text, "部門:%s", dept.DeptName);
    } else {
      std::snprintf(text, sizeof text, "部門:全社");
    }
    Put(header, 1, text);
    if (find.WorkGroupID != 0) {
      StSGRPINFO grp{};
      if ((r = g->GetSgrpInfo(find.WorkGroupID, &grp))) return finish(r);
      std::snprintf(text, sizeof text, "就業グループ:%s", grp.GroupName);
    } else {
      std::snprintf(text, sizeof text, "就業グループ:指定なし");
    }
    Put(header, 2, text);
    Put(header, 3, find.Status == 1   ? "対象社員:在職社員のみ"
                   : find.Status == 2 ? "対象社員:退職社員のみ"
                                      : "対象社員:全社員");
    if (header->Write()) return finish(-10500);

    // The day layout's names, the options packed from column 18.
    const long optHourly = m_hourly ? 18 : -1;
    const long optSubst = m_substitution ? (m_hourly ? 19 : 18) : -1;
    static const char* const kNames[] = {"社員コード",   "氏名",         "所属",         "就業グループ",
                                         "日付",         "就業基準",     "事由",         "出社時刻",
                                         "退社時刻",     "出勤時間",     "遅刻時刻",     "早退時刻",
                                         "早出残業時間", "普通残業時間", "深夜残業時間", "法内残業時間",
                                         "勤務外出時間", "残業外出時間"};
    const long titleCount = titles->GetFormatCount();
    for (long c = 0; c < 18 && c < titleCount; ++c) Put(titles, c, kNames[c]);
    if (optHourly >= 0 && optHourly < titleCount) Put(titles, optHourly, "時間単位年休");
    if (optSubst >= 0 && optSubst < titleCount) Put(titles, optSubst, "代替休暇取得");
    if (titles->Write()) return finish(-10500);

    const long dayCount = day->GetFormatCount();
    for (long i = 0; i < m_staffCount; ++i) {
      StD070LISTDATA staff{};
      if ((r = GetStaff(&staff, i))) return finish(r);
      StSKNTINFO total{};
      if ((r = ReadMonthTotal(&total, staff.ShainID, staff.WorkGroupID, 1))) return finish(r);
      const long from = wp::DateToYmd(total.SumStartYMD), to = wp::DateToYmd(total.SumEndYMD);
      long days = 0;
      if ((r = m_pAccess->GetCalendarList2(staff.WorkGroupID, from, to, &days))) return finish(r);
      long count = 0;
      if ((r = ReadDayRows(staff.ShainID, staff.WorkGroupID, from, to, &block, &count))) return finish(r);
      const StSKININFO* rows = static_cast<const StSKININFO*>(GlobalLock(block));
      for (long p = 0; p < count && r == 0; ++p) {
        const StSKININFO& d = rows[p];
        ClearRecord(day);
        std::snprintf(text, sizeof text, "%06d", staff.ShainID);
        Put(day, 0, text);
        Put(day, 1, staff.Name);
        Put(day, 2, staff.BumonName);
        Put(day, 3, staff.GroupName);
        const long ymd = wp::DateToYmd(d.KinYMD);
        char date[64];
        DateText(ymd, 3, date);
        std::snprintf(text, sizeof text, "%s(%s)", date, kWeek[WeekdayOf(ymd)]);
        Put(day, 4, text);
        Put(day, 5, d.StdName);
        Put(day, 6, d.ReasonName);
        const int32_t times[] = {d.GotoTime,          d.LeaveTime,         d.WorkTime,          d.LateTime,
                                 d.LeaveBeforeTime,   d.EarlyOverworkTime, d.UsualOverworkTime, d.NightOverworkTime,
                                 d.LegalOverworkTime, d.DutyOutTime,       d.OverworkOutTime};
        for (long c = 0; c < 11; ++c) Put(day, 7 + c, TimeText(times[c], worktime::kClock, timeMode).c_str());
        if (optHourly >= 0 && optHourly < dayCount)
          Put(day, optHourly, TimeText(d.PaidHolidayTime, worktime::kClock24, timeMode).c_str());
        if (optSubst >= 0 && optSubst < dayCount)
          Put(day, optSubst, d.SubstitutionHolidayTime == -1 ? "" : Hundredths(d.SubstitutionHolidayTime).c_str());
        if (day->Write()) r = -10500;
      }
      GlobalUnlock(block);
      GlobalFree(block);
      block = nullptr;
      if (r) return finish(r);
    }
    std::snprintf(text, sizeof text, "総社員数:%6ld名", m_staffCount);
    Put(footer, 0, text);
    if (footer->Write()) return finish(-10500);
  } catch (const std::exception&) {
    char detail[64];
    std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", __LINE__, "D070Proc");
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    return finish(-10070);
  }
  return finish(0);
}

// ---- report pages

long ClD070Proc::StaffOfPage(long kind, long page, const StD070PRNDATA* prn, long* rows, long* n) {
  *n = 0;
  const long per = kPerPage[kind];
  const bool select = prn->RangeMode != 0 && prn->Select;
  long order = 0;
  for (long i = 0; i < m_staffCount && *n < per; ++i) {
    if (select && !prn->Select[i]) continue;
    ++order;  // position among the printed employees, from 1
    if (order > (page - 1) * per) rows[(*n)++] = i;
  }
  return 0;
}

void ClD070Proc::SetPrintData(long page, long kind, const StD070PRNDATA* prn) {
  ClPrnMgr* prnMgr = ClPrnMgr::Instance();
  if (kind < 0 || kind > 2 || !prn) {
    ClMsgMgr::Instance()->SetDtlMsg("印刷データの取得に失敗しました。");
    prnMgr->SetErrCode(-10450);
    return;
  }
  std::unique_ptr<StFLAGINFO[]> flags(new (std::nothrow) StFLAGINFO[2]);
  std::unique_ptr<StOBJINFO[]> fields(new (std::nothrow) StOBJINFO[static_cast<size_t>(kFieldCount[kind])]);
  if (!flags || !fields) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    prnMgr->SetErrCode(-10450);
    return;
  }
  flags[0].strName = "Frame", flags[0].nFlag = 1;
  flags[1].strName = "Data", flags[1].nFlag = 1;
  long r = kind == 0   ? SetDailyReportData(fields.get(), page, prn)
           : kind == 1 ? SetMonthlyListData(fields.get(), page, prn)
                       : SetAttendanceBookData(fields.get(), page, prn);
  if (r) {
    if (r != -10450) ClMsgMgr::Instance()->SetDtlMsg("印刷データの取得に失敗しました。");
    prnMgr->SetErrCode(-10450);
    return;
  }
  StFORMINFO info;
  info.nFlagCount = 2;
  info.nObjCount = static_cast<int32_t>(kFieldCount[kind]);
  info.pFlag = flags.get();
  info.pObj = fields.get();
  prnMgr->SetFormData(&info);
}

namespace {

// "Title", "SubTitle", "Page", "CompanyName", "Date" of the list reports.
long ListHead(Fields& f, const std::string& sub, long gengou) {
  char company[96] = {};
  if (long r = ClGyomuMgr::Instance()->GetCompName(company)) return r;
  f.Add("Title", "");
  f.Add("SubTitle", "(" + sub + ")");
  f.Add("Page", "");
  f.Add("CompanyName", company);
  f.Add("Date", std::to_string(gengou));
  return 0;
}

// The optional heads: hourly leave at `at`, substitute leave after it.
void OptionHeads(Fields& f, const char* prefix, long at, long hourly, long subst, const char* hourlyHead,
                 const char* substHead) {
  if (hourly) f.Add(prefix, 0, std::to_string(at).c_str(), hourlyHead);
  if (subst) f.Add(prefix, 0, std::to_string(hourly ? at + 1 : at).c_str(), substHead);
}

}  // namespace

long ClD070Proc::SetDailyReportData(StOBJINFO* fields, long page, const StD070PRNDATA* prn) {
  if (!fields || !prn) return -10007;
  if (!m_pAccess) return -10008;
  Fields f(fields, kFieldCount[0]);
  char date[64] = {};
  DateText(prn->ReportYMD, 8, date);
  if (long r = ListHead(f, date, m_gengou)) return r;
  OptionHeads(f, "D%02d%s", 15, m_hourly, m_substitution, "時間年休", "代替取得");
  long rows[48], n = 0;
  StaffOfPage(0, page, prn, rows, &n);
  for (long k = 1; k <= n; ++k) {
    StD070LISTDATA staff{};
    if (long r = GetStaff(&staff, rows[k - 1])) return r;
    char num[16];
    std::snprintf(num, sizeof num, "%06d", staff.ShainID);
    f.Add("D%02d%s", k, "01", num);
    f.Add("D%02d%s", k, "02", staff.Name);
    StSKININFO d{};
    long found = 0;
    if (long r = m_pAccess->GetSKINT(&d, staff.ShainID, prn->ReportYMD, &found)) return r;
    if (!found) continue;
    f.Add("D%02d%s", k, "03", d.StdName);
    f.Add("D%02d%s", k, "04", d.ReasonName);
    const struct {
      const char* no;
      int32_t v;
    } times[] = {{"05", d.GotoTime},          {"06", d.LeaveTime},         {"07", d.LateTime},
                 {"08", d.LeaveBeforeTime},   {"09", d.EarlyOverworkTime}, {"10", d.UsualOverworkTime},
                 {"13", d.DutyOutTime},       {"14", d.OverworkOutTime},   {"11", d.NightOverworkTime},
                 {"12", d.LegalOverworkTime}};
    for (const auto& t : times)
      if (t.v != -1) f.Add("D%02d%s", k, t.no, TimeText(t.v, worktime::kClock));
    if (m_hourly && d.PaidHolidayTime != -1) f.Add("D%02d%s", k, "15", TimeText(d.PaidHolidayTime, worktime::kClock24));
    if (m_substitution && d.SubstitutionHolidayTime != -1)
      f.Add("D%02d%s", k, m_hourly ? "16" : "15", Hundredths(d.SubstitutionHolidayTime));
  }
  return 0;
}

long ClD070Proc::SetMonthlyListData(StOBJINFO* fields, long page, const StD070PRNDATA* prn) {
  if (!fields || !prn) return -10007;
  if (!m_pAccess) return -10008;
  Fields f(fields, kFieldCount[1]);
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return r;
  char sub[64] = {};
  DateText(month * 100 + 1, 8, sub);
  workdates::CutAfterMonth(sub);
  if (long r = ListHead(f, sub, m_gengou)) return r;
  OptionHeads(f, "D%02d%s", 25, m_hourly, m_substitution, "時間年休", "代替取得");
  long rows[23], n = 0;
  StaffOfPage(1, page, prn, rows, &n);
  for (long k = 1; k <= n; ++k) {
    StD070LISTDATA staff{};
    if (long r = GetStaff(&staff, rows[k - 1])) return r;
    char num[16];
    std::snprintf(num, sizeof num, "%06d", staff.ShainID);
    f.Add("D%02d%s", k, "01", num);
    f.Add("D%02d%s", k, "02", staff.Name);
    StSKNTINFO t{};
    long found = 0;
    if (long r = m_pAccess->GetKintaiTotalData(&t, staff.ShainID, month, &found)) return r;
    for (size_t c = 0; c < std::size(kListTotals); ++c) {
      char no[4];
      std::snprintf(no, sizeof no, "%02zu", c + 3);
      f.Add("D%02d%s", k, no, TotalText(t, kListTotals[c]));
    }
    if (m_hourly) f.Add("D%02d%s", k, "25", TimeText(t.PaidHolidayTime, worktime::kLong));
    if (m_substitution) f.Add("D%02d%s", k, m_hourly ? "26" : "25", Hundredths(t.SubstitutionHolidayTime));
  }
  return 0;
}

long ClD070Proc::SetAttendanceBookData(StOBJINFO* fields, long page, const StD070PRNDATA* prn) {
  if (!fields || !prn) return -10007;
  if (!m_pAccess) return -10008;
  Fields f(fields, kFieldCount[2]);
  long month = 0, newest = 0;
  if (long r = GetTCYM(&month, &newest)) return r;
  char sub[64] = {};
  DateText(month * 100 + 1, 8, sub);
  workdates::CutAfterMonth(sub);
  f.Add("Title", "");
  f.Add("SubTitle", std::string("(") + sub + ")");
  for (int s = 0; s < 4; ++s) {
    char seal[9] = {};
    std::memcpy(seal, prn->Seal[s], 8);
    f.Add("H02%02d%s", s + 1, "", seal);
  }
  long rows[1], n = 0;
  StaffOfPage(2, page, prn, rows, &n);
  if (n == 0) {
    ClMsgMgr::Instance()->SetDtlMsg("印刷対象社員がいません。");
    return -10450;
  }
  StD070LISTDATA staff{};
  if (long r = GetStaff(&staff, rows[0])) return r;
  long first = 0, last = 0;
  if (long r = GetGroupPeriod(staff.WorkGroupID, &first, &last)) return r;
  HGLOBAL block = nullptr;
  long count = 0;
  if (long r = m_pAccess->GetKintaiList(&block, staff.ShainID, staff.WorkGroupID, first, last, &count)) return r;
  f.Add("H0101", staff.BumonName);
  char num[16];
  std::snprintf(num, sizeof num, "%06d", staff.ShainID);
  f.Add("H0102", num);
  f.Add("H0103", staff.Name);
  OptionHeads(f, "D%02d%s", 14, m_hourly, m_substitution, "時休", "代替");
  f.Add("D0016", m_substitution ? "時間数・日数" : "時間数");
  const StSKININFO* days = block ? static_cast<const StSKININFO*>(GlobalLock(block)) : nullptr;
  for (long p = 1; days && p <= count; ++p) {
    const StSKININFO& d = days[p - 1];
    const long ymd = wp::DateToYmd(d.KinYMD);
    char when[32];
    std::snprintf(when, sizeof when, "%2ld/%2ld(%s)", ymd / 100 % 100, ymd % 100, kWeek[WeekdayOf(ymd)]);
    f.Add("D%02d%s", p, "01", when);
    const int32_t times[] = {d.GotoTime,          d.LeaveTime, d.EarlyOverworkTime, d.UsualOverworkTime,
                             d.NightOverworkTime, d.LegalOverworkTime, d.WorkTime,  d.LateTime,
                             d.LeaveBeforeTime,   d.DutyOutTime,       d.OverworkOutTime};
    for (long c = 0; c < 11; ++c) {
      char no[4];
      std::snprintf(no, sizeof no, "%02ld", c + 2);
      if (times[c] != -1) f.Add("D%02d%s", p, no, TimeText(times[c], worktime::kClock));
    }
    f.Add("D%02d%s", p, "13", d.ReasonName);
    if (m_hourly && d.PaidHolidayTime != -1) f.Add("D%02d%s", p, "14", TimeText(d.PaidHolidayTime, worktime::kClock24));
    if (m_substitution && d.SubstitutionHolidayTime != -1)
      f.Add("D%02d%s", p, m_hourly ? "15" : "14", Hundredths(d.SubstitutionHolidayTime));
  }
  if (days) GlobalUnlock(block);
  if (block) GlobalFree(block);
  StSKNTINFO t{};
  long found = 0;
  if (long r = m_pAccess->GetKintaiTotalData(&t, staff.ShainID, month, &found)) return r;
  for (size_t c = 0; c < std::size(kBookTotals); ++c) {
    char name[8];
    std::snprintf(name, sizeof name, "F01%02zu", c + 1);
    f.Add(name, TotalText(t, kBookTotals[c]));
  }
  if (m_hourly) {
    f.Add("F0024", "時間年休");
    f.Add("F0124", TimeText(t.PaidHolidayTime, worktime::kLong));
  }
  if (m_substitution) {
    f.Add(m_hourly ? "F0025" : "F0024", "代替取得");
    f.Add(m_hourly ? "F0125" : "F0124", Hundredths(t.SubstitutionHolidayTime));
  }
  return 0;
}
