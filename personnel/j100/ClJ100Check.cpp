// The six checks of a work standard: completeness, lengths, the day change
// inside a band, overlaps, the working day within one day, and the
// aggregation rows against a per-unit break. Times are hundredths of a
// minute, -1 not set.
#include "ClJ100Proc.h"
#include "TblRecords.h"

namespace {

constexpr long kDay = 144000;
constexpr long kRowFocus[8] = {22411, 22414, 22417, 22420, 22423, 22426, 22429, 22432};
constexpr long kFirstHalf = 22536, kSecondHalf = 22537, kTimeUnit = 22436, kUnit = 22437;

struct Band {
  long s, e, len;
  bool Any() const { return s != -1 || e != -1 || len != -1; }
  bool All() const { return s != -1 && e != -1 && len != -1; }
  long End() const { return e < s ? e + kDay : e; }  // an end before its start is the next day's
};

bool Inside(long x, long a, long b) { return a < x && x < b; }
// C strictly inside a band that may run across midnight.
bool InsideAcross(long c, long s, long e) { return e < s ? (c > s || c < e) : Inside(c, s, e); }

struct Checker {
  Band r[10];
  long bm, unitTime, unit, C;
  const StSTDSINFO* sums;
  long msg = 0;
  long F() const { return r[8].e; }
  long S() const { return r[9].s; }
  bool HalfSet() const { return F() != -1 || S() != -1; }
  long Fail(long m, long focus) {
    msg = m;
    return focus;
  }

  long Completeness() {
    for (int i = 0; i < 5; ++i)
      if (r[i].Any() && !r[i].All()) return Fail(-31012, kRowFocus[i]);
    if (!r[1].Any() && HalfSet()) return Fail(-31023, 22414);
    if (F() == -1 && S() != -1) return Fail(-31018, kFirstHalf);
    if (F() != -1 && S() == -1) return Fail(-31019, kSecondHalf);
    if (bm == 2) {
      if (unitTime == 0 && unit == 0) return Fail(-31026, kTimeUnit);
      if (unitTime == 0 || unit == 0) return Fail(-31012, kTimeUnit);
      return 0;
    }
    for (int i = 5; i < 8; ++i)
      if (r[i].Any() && !r[i].All()) return Fail(-31012, kRowFocus[i]);
    return 0;
  }

  long Lengths() {
    long sum = 0;
    for (int i = 0; i < 5; ++i) {
      if (r[i].len == 0) return Fail(-31012, kRowFocus[i]);
      if (r[i].len != -1) sum += r[i].len;
    }
    if (sum > kDay) return Fail(-31014, 22411);
    if (bm == 2) return 0;
    sum = 0;
    for (int i = 5; i < 8; ++i) {
      if (r[i].len == 0) return Fail(-31012, kRowFocus[i]);
      if (r[i].len != -1) sum += r[i].len;
    }
    if (sum > kDay) return Fail(-31014, 22426);
    return 0;
  }

  long DayChange() {
    for (int i = 0; i < 5; ++i)
      if ((r[i].s != -1 || r[i].e != -1) && InsideAcross(C, r[i].s, r[i].e)) return Fail(-31015, kRowFocus[i]);
    if (HalfSet() && InsideAcross(C, F(), S())) return Fail(S() < F() ? -31024 : -31020, kSecondHalf);
    if (bm == 2) return unit > unitTime ? Fail(-31016, kUnit) : 0;
    for (int i = 5; i < 8; ++i)
      if ((r[i].s != -1 || r[i].e != -1) && InsideAcross(C, r[i].s, r[i].e)) return Fail(-31015, kRowFocus[i]);
    return 0;
  }

  // B's start or end strictly inside A, or B equal to A.
  bool Overlaps(const Band& a, const Band& b) const {
    return Inside(b.s, a.s, a.End()) || Inside(b.End(), a.s, a.End()) || (b.s == a.s && b.End() == a.End());
  }
  static bool Within(long x, long a, long b) { return (a <= x && x <= b) || (a <= x + kDay && x + kDay <= b); }
  static bool StrictlyWithin(long x, long a, long b) { return Inside(x, a, b) || Inside(x + kDay, a, b); }

  long Overlap() {
    for (int i = 0; i < 5; ++i)
      for (int j = i + 1; j < 5; ++j)
        if (r[i].All() && r[j].All() && Overlaps(r[i], r[j])) return Fail(-31013, kRowFocus[j]);
    if (r[1].All() && HalfSet()) {
      if (!Within(F(), r[1].s, r[1].End())) return Fail(-31021, kFirstHalf);
      if (!Within(S(), r[1].s, r[1].End())) return Fail(-31022, kSecondHalf);
    }
    if (bm == 2) return 0;
    for (int i = 5; i < 8; ++i)
      for (int j = i + 1; j < 8; ++j) {
        if (!r[i].All() || !r[j].All()) continue;
        if (Overlaps(r[i], r[j])) return Fail(-31013, kRowFocus[j]);
        if (Inside(r[i].s, r[j].s, r[j].End()) || Inside(r[i].End(), r[j].s, r[j].End()))
          return Fail(-31013, kRowFocus[i]);
      }
    for (int i = 5; i < 8; ++i) {
      if (!r[i].All() || !HalfSet()) continue;
      if (StrictlyWithin(F(), r[i].s, r[i].End())) return Fail(-31028, kRowFocus[i]);
      if (StrictlyWithin(S(), r[i].s, r[i].End())) return Fail(-31029, kRowFocus[i]);
    }
    return 0;
  }

  long OneDay() {
    long add = 0, first = -1, last = -1, prevEnd = 0;
    bool prevSet = false;
    for (int i = 0; i < 5; ++i) {
      if (!r[i].All()) {
        prevSet = false;
        continue;
      }
      long s = r[i].s + add, e = r[i].e + add;
      if (prevSet && s < prevEnd) {
        add += kDay;
        s += kDay;
        e += kDay;
      }
      if (e < s) {
        add += kDay;
        e += kDay;
      }
      if (first == -1) first = s;
      last = e;
      prevEnd = e;
      prevSet = true;
    }
    if (first == -1) return 0;
    if (C >= first && C >= last) {
      first += kDay;
      last += kDay;
    }
    if (first < C || last > C + kDay) return Fail(-31017, 22411);
    return 0;
  }

  long Aggregation() {
    if (bm != 2) return 0;
    if (sums[3].SumValue1 != 0) return Fail(-31025, 22471);
    if (sums[4].SumValue1 != 0) return Fail(-31025, 22473);
    return 0;
  }
};

}  // namespace

long J100CheckStandard(const StSSTDINFO& std, const StSTDTINFO* times, const StSTDSINFO* sums, long dayChange,
                       long* msg) {
  Checker c;
  for (int i = 0; i < 10; ++i) c.r[i] = {times[i].StartTime, times[i].EndTime, times[i].TimeSetting};
  c.bm = std.BreakManage;
  c.unitTime = std.TimeUnit;
  c.unit = std.Unit;
  c.C = dayChange;
  c.sums = sums;
  long focus = 0;
  for (long (Checker::*check)() : {&Checker::Completeness, &Checker::Lengths, &Checker::DayChange, &Checker::Overlap,
                                   &Checker::OneDay, &Checker::Aggregation})
    if ((focus = (c.*check)()) != 0) break;
  if (msg) *msg = c.msg;
  return focus;
}
