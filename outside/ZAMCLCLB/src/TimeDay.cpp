// The day computation: stamps and bands laid on the working day, rounding,
// band times less breaks, lateness and early leave, the tally conditions.
// Pure: works only on the rules and the row it is given.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "TblRecords.h"
#include "TimeRules.h"

namespace timecalc {
namespace {

using T = int64_t;

struct Span {
  bool set = false;
  T a = 0;
  T b = 0;
};

T Overlap(const Span& x, T a, T b) {
  if (!x.set) return 0;
  return std::max<T>(0, std::min(x.b, b) - std::max(x.a, a));
}

// The standard's rows on the time line of the working day that starts at
// the day-change time A of calendar day 0.
struct Placed {
  Span band[5];
  Span brk[3];
  T firstHalfEnd = -1;     // row 9
  T secondHalfStart = -1;  // row 10
  bool anyBand = false;
};

T OnDay(T v, T a) { return v < a ? v + kDay : v; }

Placed Place(const Standard& st, int32_t a) {
  Placed p;
  // Midnight rule over bands 1-5: an end below its start, or a start below
  // the end of the band just before, lies on the next day, and so does
  // every later band.
  T shift = 0;
  bool prevSet = false;
  T prevEnd = 0;
  T first = -1, last = -1;
  for (int k = 0; k < 5; ++k) {
    const TimeRow& r = st.time[k];
    if (r.start < 0 || r.end < 0) {
      prevSet = false;
      continue;
    }
    T s = r.start + shift, e = r.end + shift;
    if (prevSet && prevEnd > s) {
      shift += kDay;
      s += kDay;
      e += kDay;
    }
    if (s > e) {
      shift += kDay;
      e += kDay;
    }
    p.band[k] = {true, s, e};
    if (first < 0) first = s;
    last = e;
    prevSet = true;
    prevEnd = e;
  }
  p.anyBand = first >= 0;
  // A standard that lies wholly before the day-change time belongs to the
  // morning after the working day began.
  if (p.anyBand && a >= first && a >= last)
    for (Span& b : p.band)
      if (b.set) b.a += kDay, b.b += kDay;
  if (st.breakManage != 2)
    for (int k = 0; k < 3; ++k) {
      const TimeRow& r = st.time[5 + k];
      if (r.start < 0 || r.end < 0) continue;
      T s = OnDay(r.start, a), e = r.end + (s - r.start);
      if (e < s) e += kDay;
      p.brk[k] = {true, s, e};
    }
  if (st.time[8].end >= 0) p.firstHalfEnd = OnDay(st.time[8].end, a);
  if (st.time[9].start >= 0) p.secondHalfStart = OnDay(st.time[9].start, a);
  return p;
}

T BreaksIn(const Placed& p, T a, T b) {
  T t = 0;
  for (const Span& br : p.brk) t += Overlap(br, a, b);
  return t;
}

// Late and early-leave spans of a banded day.
struct Lateness {
  T late = 0, lateBreak = 0;
  T early = 0, earlyBreak = 0;
  bool any = false;
};

Lateness Late(const Placed& p, int32_t tally, T in, T out) {
  Lateness l;
  const Span& work = p.band[1];
  if (!work.set) return l;
  T ws = work.a, we = work.b;
  if ((tally == 3 || tally == 6) && p.secondHalfStart >= 0) ws = p.secondHalfStart;
  if ((tally == 4 || tally == 7) && p.firstHalfEnd >= 0) we = p.firstHalfEnd;
  if (in > ws && tally != 10) {
    T e = std::min(in, we);
    if (e > ws) {
      l.lateBreak = BreaksIn(p, ws, e);
      l.late = std::max<T>(0, e - ws - l.lateBreak);
      l.any = true;
    }
  }
  if (out < we) {
    T s = std::max(out, ws);
    if (we > s) {
      l.earlyBreak = BreaksIn(p, s, we);
      l.early = std::max<T>(0, we - s - l.earlyBreak);
      l.any = true;
    }
  }
  return l;
}

// The late-night hours of the Labour Standards Act (22:00 to 5:00, art.
// 37(4)) on the day before, of and after calendar day 0.
bool AtNight(T t) {
  for (int k = -1; k <= 2; ++k)
    if (t >= 132000 + T(k) * kDay && t < 174000 + T(k) * kDay) return true;
  return false;
}

// The worked span [w.a, w.b] less the breaks, shared out among the items
// 1-5 (early overtime, work, legal overtime, ordinary overtime, late night).
// Time in a band counts in its item; time outside every band is work on a
// standard without a work band and otherwise overtime: early before the
// work band; after it legal overtime while the day's worked time is within
// the legal eight hours (art. 32), ordinary overtime beyond. Late-night hours are late-night whatever
// band they lie in: overtime at night counts there in place of its
// overtime item, scheduled work at night counts there beside the work.
void Share(const Placed& p, const Span& w, T item[8]) {
  std::vector<T> cut{w.a, w.b};
  auto add = [&](T v) {
    if (v > w.a && v < w.b) cut.push_back(v);
  };
  for (const Span& b : p.band)
    if (b.set) add(b.a), add(b.b);
  for (const Span& b : p.brk)
    if (b.set) add(b.a), add(b.b);
  for (int k = -1; k <= 2; ++k) add(132000 + T(k) * kDay), add(174000 + T(k) * kDay);
  std::sort(cut.begin(), cut.end());
  const Span& work = p.band[1];
  constexpr T kLegalDay = 8 * 6000;
  T done = 0;  // worked time before the piece
  for (size_t i = 0; i + 1 < cut.size(); ++i) {
    const T a = cut[i], b = cut[i + 1], len = b - a;
    if (len <= 0) continue;
    const T mid2 = a + b;  // twice the midpoint: a piece lies wholly on one side of every cut
    auto inside = [&](const Span& s) { return s.set && mid2 > 2 * s.a && mid2 < 2 * s.b; };
    bool onBreak = false;
    for (const Span& br : p.brk) onBreak = onBreak || inside(br);
    if (onBreak) continue;
    int band = -1;
    for (int k = 0; k < 5 && band < 0; ++k)
      if (inside(p.band[k])) band = k;
    const bool night = AtNight(a);
    if (band == 1) {
      item[2] += len;
      if (night) item[5] += len;
    } else if (band == 4 || night) {
      item[5] += len;
    } else if (band >= 0) {
      item[band + 1] += len;
    } else if (!work.set) {
      item[2] += len;
    } else if (a < work.a) {
      item[1] += len;
    } else {
      const T legal = std::clamp<T>(kLegalDay - done, 0, len);
      item[3] += legal;
      item[4] += len - legal;
    }
    done += len;
  }
}

bool WholeDayOff(int32_t tally) { return tally == 2 || tally == 5 || tally == 8 || tally == 9; }

}  // namespace

int32_t RoundTime(int32_t value, int32_t method, int32_t unit) {
  static const int32_t kUnits[] = {0, 1000, 1500, 2000, 3000, 6000};
  if (method != 1 && method != 2) return value;
  if (unit < 1 || unit > 5 || value < 0) return value;
  int32_t u = kUnits[unit];
  int32_t down = value / u * u;
  return method == 2 || down == value ? down : down + u;
}

long CalcDay(const GroupRules& rules, StSKININFO* d) {
  if (!d) return kBadArg;
  if (d->GotoTime < -1 || d->LeaveTime < -1 || d->DutyOutTime < -1 || d->OverworkOutTime < -1) return kBadArg;
  int32_t tally = rules.Tally(d->ReasonID);
  if (WholeDayOff(tally) || d->GotoTime < 0 || d->LeaveTime < 0 || d->StdID < 1 || d->StdID > 15) {
    d->WorkTime = d->LateTime = d->LeaveBeforeTime = -1;
    d->EarlyOverworkTime = d->LegalOverworkTime = d->UsualOverworkTime = d->NightOverworkTime = -1;
    return 0;
  }
  const Standard& st = rules.standard[d->StdID - 1];
  if (!st.complete) return kRowsMissing;
  const int32_t a = rules.dayChange;
  Placed p = Place(st, a);

  auto stamps = [&](int32_t inRaw, int32_t outRaw, T* in, T* out) {
    *in = OnDay(inRaw, a);
    *out = outRaw;
    if (outRaw < kDay && *out < *in) *out += kDay;
    if (*out < *in) *out = *in;
  };
  T in, out;
  stamps(d->GotoTime, d->LeaveTime, &in, &out);
  bool banded = p.band[1].set;
  Lateness l = banded ? Late(p, tally, in, out) : Lateness{};
  if (!l.any || st.fractionYN == 1) {
    int32_t rin = RoundTime(d->GotoTime, st.fracMethod[0], st.fracUnit[0]);
    int32_t rout = RoundTime(d->LeaveTime, st.fracMethod[1], st.fracUnit[1]);
    stamps(rin, rout, &in, &out);
    if (banded) l = Late(p, tally, in, out);
  }
  Span w{true, in, out};

  // Items in the numbering of the tally conditions: 1 early overtime,
  // 2 work, 3 legal overtime, 4 ordinary overtime, 5 late night,
  // 6 lateness, 7 early leave.
  T item[8] = {};
  Share(p, w, item);
  if (st.breakManage == 2 && st.timeUnit > 0) item[2] = std::max<T>(0, item[2] - item[2] / st.timeUnit * st.unit);
  item[6] = l.late;
  item[7] = l.early;

  const T amounts[5] = {std::max<T>(0, d->DutyOutTime), std::max<T>(0, d->OverworkOutTime), BreaksIn(p, in, out),
                        l.lateBreak, l.earlyBreak};
  for (int c = 0; c < 5; ++c) {
    int32_t it = st.sumItem[c];
    if (it < 1 || it > 7 || amounts[c] == 0) continue;
    if (st.sumMethod[c] == 1) item[it] += amounts[c];
    if (st.sumMethod[c] == 2) item[it] = std::max<T>(0, item[it] - amounts[c]);
  }

  auto i32 = [](T v) { return static_cast<int32_t>(std::min<T>(v, INT32_MAX)); };
  d->EarlyOverworkTime = i32(item[1]);
  d->WorkTime = i32(item[2]);
  d->LegalOverworkTime = i32(item[3]);
  d->UsualOverworkTime = i32(item[4]);
  d->NightOverworkTime = i32(item[5]);
  d->LateTime = i32(item[6]);
  d->LeaveBeforeTime = i32(item[7]);
  return 0;
}

long CalcOut(const GroupRules& rules, long outTime, long back, long std, long* duty, long* overwork) {
  if (!duty || !overwork || outTime < 0 || back < 0 || std < 1 || std > 15) return kBadArg;
  const Standard& st = rules.standard[std - 1];
  if (!st.complete) return kRowsMissing;
  Placed p = Place(st, rules.dayChange);
  T a = OnDay(outTime, rules.dayChange), b = back;
  if (back < kDay && b < a) b += kDay;
  Span w{true, a, std::max(a, b)};
  // Out of working time is what the day counts as work; the rest of the
  // interval, late-night hours outside the work band among it, is overtime.
  T item[8] = {};
  Share(p, w, item);
  const T net = std::max<T>(0, (w.b - w.a) - BreaksIn(p, w.a, w.b));
  const T in = std::min(item[2], net);
  *duty = static_cast<long>(in);
  *overwork = static_cast<long>(net - in);
  return 0;
}

}  // namespace timecalc
