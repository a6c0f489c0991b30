// The pay-day calculation of the business-state manager and the pay
// calendar rows made from it (new companies and the period move both make
// their calendars here, so their dates agree).
#include <cstddef>
#include <cstring>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "win/unaligned.h"

namespace {
constexpr long kLastDay = 99;

long DaysIn(long y, long m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// The date of `day` in y/m (99 and days past the end: the last day), or
// false when no date results.
bool DayOf(long y, long m, long day, double* date, long* ym) {
  *date = 0;
  *ym = -1;
  if (y < 1900 || y > 9998 || m < 1 || m > 12 || day < 1 || (day > 31 && day != kLastDay)) return false;
  long last = DaysIn(y, m);
  *date = COleDateTime(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day > last ? last : day), 0, 0, 0).m_dt;
  *ym = y * 100 + m;
  return true;
}

template <typename T>
void PayDaysPut(StPCLDINFO* cal, size_t first, long month, T value) {
  std::memcpy(reinterpret_cast<char*>(cal) + first + sizeof(T) * static_cast<size_t>(month - 1), &value, sizeof(T));
}
}  // namespace

void ClGyomuMgr::GetDayDATE(long closeDay, long payDay, long nextMonth, long year, long month, double* closeDate,
                            double* payDate, long* closeYM, long* payYM) {
  GetDayDATE(1, year, month, closeDay, payDay, nextMonth, closeDate, payDate, closeYM, payYM, 0, 0);
}

long ClGyomuMgr::GetDayDATE(long byClosing, long year, long month, long closeDay, long payDay, long payMonth,
                            double* closeDate, double* payDate, long* closeStatus, long* payStatus, long checkOrder,
                            long /*reserved*/) {
  double cd = 0, pd = 0;
  long cym = -1, pym = -1;
  // The other date moves a month from `month` when pay falls in the next.
  long cy = year, cm = month, py = year, pm = month;
  if (payMonth == 1 && month >= 1 && month <= 12) {
    if (byClosing) {
      pm = month == 12 ? 1 : month + 1;
      py = month == 12 ? year + 1 : year;
    } else {
      cm = month == 1 ? 12 : month - 1;
      cy = month == 1 ? year - 1 : year;
    }
  }
  DayOf(cy, cm, closeDay, &cd, &cym);
  DayOf(py, pm, payDay, &pd, &pym);
  if (checkOrder == 1 && cym != -1 && pym != -1 && pd < cd) {
    pd = 0;
    pym = -1;
  }
  // Callers pass fields of packed records: stored by bytes.
  if (closeDate) wp::StoreUnaligned(closeDate, cd);
  if (payDate) wp::StoreUnaligned(payDate, pd);
  if (closeStatus) wp::StoreUnaligned(closeStatus, cym);
  if (payStatus) wp::StoreUnaligned(payStatus, pym);
  return cym == -1 || pym == -1 ? -1 : 0;
}

void ClGyomuMgr::MakePayCalendar(const StPCNTINFO& group, long year, double now, StPCLDINFO* cal) {
  std::memset(cal, 0, sizeof *cal);
  cal->GroupId = group.GroupId;
  cal->CurrentPayYear = static_cast<int32_t>(year);
  cal->CreateYMD = cal->UpdateYMD = now;
  for (long m = 1; m <= 12; ++m) {
    double cd = 0, pd = 0;
    long cym = -1, pym = -1;
    GetDayDATE(group.CloseDay, group.PayDay, group.NextMonthPayFlag, year, m, &cd, &pd, &cym, &pym);
    PayDaysPut(cal, offsetof(StPCLDINFO, CloseDate1), m, cd);
    PayDaysPut(cal, offsetof(StPCLDINFO, PayDate1), m, pd);
    PayDaysPut(cal, offsetof(StPCLDINFO, WorkDays1), m, int32_t{2500});
    PayDaysPut(cal, offsetof(StPCLDINFO, WorkTime1), m, int32_t{1200000});
    PayDaysPut(cal, offsetof(StPCLDINFO, CloseYM1), m, static_cast<int32_t>(cym));
    PayDaysPut(cal, offsetof(StPCLDINFO, PayDateYM1), m, static_cast<int32_t>(pym));
  }
}

long ClGyomuMgr::CalendarPayDay(const StPCLDINFO& cal, long month) {
  if (month < 1 || month > 12) return 0;
  double d = 0;
  std::memcpy(&d, reinterpret_cast<const char*>(&cal) + offsetof(StPCLDINFO, PayDate1) + 8 * static_cast<size_t>(month - 1), 8);
  if (d <= 0) return 0;
  COleDateTime t(d);
  return t.GetYear() * 10000L + t.GetMonth() * 100L + t.GetDay();
}
