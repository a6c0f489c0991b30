// The separation certificate's rows on the labour fixture company:
// employees whose employment insurance ended, with their pay form and
// dates, and pay headers with their periods, wages, days and hours.
#pragma once

#include <string>

#include "l020_fixture.h"
#include "wlib/convymd.h"

namespace l030test {


class L030Db : public l020test::LabourDb {
 protected:
  // An employee whose insurance ended on `lost` (the separation the day
  // before unless `left` is given), acquired on `got` (0: none); BasepayType
  // 1 is monthly pay.
  void Leaver(long id, long lost, long got, long basepay = 1, long tanjikan = 0, long left = 0, long bumon = 0,
              long death = 0) {
    StSHEDINFO m = Staff(id, bumon);
    m.BasepayType = basepay, m.TanjikanType = tanjikan, m.KoyoShikakuLostYMD = wmgen::Day(lost);
    m.KoyoShikakuGetYMD = wmgen::Day(got), m.TaishokuYMD = wmgen::Day(left), m.ShiboTaishokuYN = death;
    wmgen::Text(m.TaishokuReson, "自己都合");
    wmgen::Text(m.KoyoNo1, "1234"), wmgen::Text(m.KoyoNo2, "567890"), wmgen::Text(m.KoyoNo3, "1");
    Put(m);
  }
  // A pay header: its period, wage, days (1/100) and time (1/100 minute).
  void PayRow(long id, long ym, long start, long end, long long wage, long days100 = 2000, long time = 0) {
    StPHEDINFO h{};
    h.PayYM = ym, h.ShainID = id, h.PayStartYMD = wmgen::Day(start), h.PayEndYMD = wmgen::Day(end);
    h.RoudouhokenTaishouTotal = wmgen::Yen(wage), h.WorkdayCount = days100, h.WorkTime = time;
    Put(h);
  }
  // Monthly rows from the first to the last day of each month, `months`
  // months back from yyyymm, the wage 200,000 plus the month's distance.
  void Months(long id, long ym, int months, long days100 = 2000) {
    long y = ym / 100, m = ym % 100;
    for (int i = 0; i < months; ++i) {
      const long last = y * 10000 + m * 100 + CGetYmd().GetMaxDay(static_cast<short>(y), static_cast<short>(m));
      PayRow(id, y * 100 + m, y * 10000 + m * 100 + 1, last, 200000 + i, days100);
      if (--m < 1) m = 12, --y;
    }
  }
};

}  // namespace l030test
