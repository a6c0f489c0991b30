// Time texts through the window library's time conversion; the day-change
// rule and the time-card periods.
#include "common/WorkTime.h"

#include <cstdio>

#include "TblRecords.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"

namespace worktime {

namespace {
// The window library's kind and sub-kind of each range.
void Kinds(int range, short* kind, short* sub) {
  *kind = range == kLong ? 1 : 0;
  *sub = range == kClock24 ? 2 : 0;
}
}  // namespace

bool FromText(const char* text, int range, long* out) {
  *out = -1;
  if (!text || !*text) return false;
  short kind, sub;
  Kinds(range, &kind, &sub);
  CConvertTime c;
  LONG v = -1;
  // The start value -1 also rejects a conversion that reports success without storing a time.
  if (!c.ConvertTime(&v, text, kind, sub, 0) || v < 0) return false;
  *out = v;
  return true;
}

bool ToText(long time, int range, char* out, size_t size) {
  if (!out || size == 0) return false;
  *out = 0;
  short kind, sub;
  Kinds(range, &kind, &sub);
  char buf[32] = {};
  CConvertTime c;
  if (!c.ConvertTime(buf, static_cast<LONG>(time), 0, kind, sub, 0) || !buf[0]) return false;
  std::snprintf(out, size, "%s", buf);
  return true;
}

// Lays the bands on one growing time line, moving those past midnight by a day, then tests first
// start m and last end t against the 24 hours from dayChange. A band 22:00-6:00 becomes 132000 to
// 180000: a change at 6:00 (36000) allows up to 180000 and passes, one at 5:00 allows 174000 and
// fails.
long CheckDayChange(const StSTDTINFO* rows, long count, long dayChange, long failId) {
  if (!rows) return failId;
  long s[5], e[5];
  bool present[5];
  for (int i = 0; i < 5; ++i) {
    s[i] = i < count ? rows[i].StartTime : -1;
    e[i] = i < count ? rows[i].EndTime : -1;
    present[i] = s[i] != -1 || e[i] != -1;
    // A band with one end only has no place in the day (the settings never
    // store one); it must not slip through as an unset value.
    if (present[i] && (s[i] == -1 || e[i] == -1)) return failId;
  }
  long m = -1, t = -1;
  // Later bands move along, since their stored order places them after this one; withStart is
  // false when the band itself crosses midnight and only its end is moved.
  auto shiftFrom = [&](int i, bool withStart) {
    if (withStart) s[i] += kDay;
    e[i] += kDay;
    for (int k = i + 1; k < 5; ++k)
      if (present[k]) s[k] += kDay, e[k] += kDay;
  };
  for (int i = 0; i < 5; ++i) {
    if (!present[i]) continue;
    if (i > 0 && present[i - 1] && e[i - 1] > s[i]) shiftFrom(i, true);
    if (m == -1) m = s[i];
    if (s[i] > e[i]) shiftFrom(i, false);
    t = e[i];
  }
  if (m == -1 || t == -1) return 0;
  // Bands lying wholly before the change belong to the day that began the evening before:
  // 1:00-4:00 with a change at 5:00 is tested as 150000 to 168000.
  if (dayChange >= m && dayChange >= t) m += kDay, t += kDay;
  return m >= dayChange && t <= dayChange + kDay ? 0 : failId;
}

int MonthDays(long ym) {
  CGetYmd g;
  return g.GetMaxDay(static_cast<short>(ym / 100), static_cast<short>(ym % 100));
}

long NextMonth(long ym) { return ym % 100 >= 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1; }
long PrevMonth(long ym) { return ym % 100 <= 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1; }

// Closing day 20 gives 20231221 to 20240120 for 202401. Days outside 1 to 27 mean the calendar
// month, so closeDay + 1 is at most 28 and exists in every month.
void Period(long ym, long closeDay, long* first, long* last) {
  if (closeDay == 99 || closeDay < 1 || closeDay > 27) {
    *first = ym * 100 + 1;
    *last = ym * 100 + MonthDays(ym);
    return;
  }
  *first = PrevMonth(ym) * 100 + closeDay + 1;
  *last = ym * 100 + closeDay;
}

// Must treat closing days as Period does, or a date would fall outside its own month's period;
// with day 20, 20231221 belongs to 202401.
long MonthOf(long ymd, long closeDay) {
  const long ym = ymd / 100;
  if (closeDay == 99 || closeDay < 1 || closeDay > 27) return ym;
  return ymd % 100 > closeDay ? NextMonth(ym) : ym;
}

}  // namespace worktime
