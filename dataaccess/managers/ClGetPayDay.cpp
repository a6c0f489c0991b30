// Pay periods from the closing dates of the pay calendars.
// It reads the calendars through the business manager.
#include "ClGetPayDay.h"

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

long PayDayYmd(double d) {
  if (d <= 0) return 0;
  COleDateTime t(d);
  return t.GetYear() * 10000L + t.GetMonth() * 100L + t.GetDay();
}

// The closing date of a month, 0 when its calendar or date is missing.
long PayDayCloseOf(long group, long ym, double* ole) {
  StPCLDINFO c{};
  long rows = 0;
  if (ClGyomuMgr::Instance()->GetPcldInfo(&c, group, ym / 100, &rows) != 0 || rows <= 0) return 0;
  const double* close = &c.CloseDate1;
  *ole = close[ym % 100 - 1];
  return PayDayYmd(*ole);
}

long PayDayLastDay(long y, long m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : kDays[m - 1];
}

}  // namespace

long ClGetPayDay::GetPayPeriod(long group, long payYM, long* start, long* end) {
  const long m = payYM % 100;
  if (!start || !end || m < 1 || m > 12) return -10007;
  double endOle = 0, prevOle = 0;
  const long closeEnd = PayDayCloseOf(group, payYM, &endOle);
  const long prevYM = m == 1 ? payYM - 89 : payYM - 1;
  const long closePrev = closeEnd ? PayDayCloseOf(group, prevYM, &prevOle) : 0;
  if (!closeEnd || !closePrev) {
    *start = payYM * 100 + 1;
    *end = payYM * 100 + PayDayLastDay(payYM / 100, m);
    return 0;
  }
  *start = PayDayYmd(prevOle + 1);
  *end = closeEnd;
  return 0;
}
