// The business manager's age and service texts that the personnel lists
// show.
#include <cmath>
#include <cstdio>
#include <ctime>

#include "ClGyomuMgr.h"
#include "win/oledate.h"

namespace {

bool Parts(double d, wp::DateParts* p) { return std::fabs(d) > 0.05 && wp::DateToParts(d, p); }

wp::DateParts Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  wp::DateParts p{};
  p.year = tm.tm_year + 1900, p.month = tm.tm_mon + 1, p.day = tm.tm_mday;
  return p;
}

// Whole months from a to b (b later), counting a month once its day is
// reached; the remaining days are dropped.
long Months(const wp::DateParts& a, const wp::DateParts& b) {
  long m = (b.year - a.year) * 12L + (b.month - a.month);
  if (b.day < a.day) --m;
  return m < 0 ? 0 : m;
}

std::string YearsMonths(long months) {
  char b[32];
  std::snprintf(b, sizeof b, "%ld年%02ldヶ月", months / 12, months % 12);
  return b;
}

wp::DateParts Plus(const wp::DateParts& p, long days) {
  DATE d = 0;
  wp::PartsToDate(p.year, p.month, p.day, 0, 0, 0, &d);
  wp::DateParts out{};
  wp::DateToParts(wp::LinearToDate(wp::DateToLinear(d) + days), &out);
  return out;
}

}  // namespace

std::string ClGyomuMgr::GetAgeStr2(double birth) {
  wp::DateParts b{};
  if (!Parts(birth, &b)) return "";
  char t[16];
  std::snprintf(t, sizeof t, "%ld歳", Months(b, Today()) / 12);
  return t;
}

std::string ClGyomuMgr::GetKinzokuStr(double hire, double leave, long excludedDays) {
  wp::DateParts h{}, l{};
  if (!Parts(hire, &h)) return "";
  if (!Parts(leave, &l)) l = Today();
  // The excluded days move the start later; a span shorter than them is 0.
  return YearsMonths(Months(Plus(h, excludedDays > 0 ? excludedDays : 0), Plus(l, 1)));
}

std::string ClGyomuMgr::GetKinzokuStr2(double base, long days, int, int) {
  wp::DateParts b{};
  if (!Parts(base, &b) || days < 0) return "";
  return YearsMonths(Months(b, Plus(b, days + 1)));
}
