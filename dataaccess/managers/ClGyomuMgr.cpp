// Business state of the session and age arithmetic.
#include "ClGyomuMgr.h"

#include <cstdio>
#include <ctime>

// Shared by the whole process. Instance() creates the object on first use. Pointers handed out
// earlier are dangling after Release(), and the next Instance() starts a new object without the
// old company or periods.
ClGyomuMgr* ClGyomuMgr::pInstance = nullptr;

ClGyomuMgr* ClGyomuMgr::Instance() {
  if (!pInstance) pInstance = new ClGyomuMgr;
  return pInstance;
}

void ClGyomuMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

// Any negative number is folded to -1 and means no company is open, in which case the name is
// emptied as well. A null name counts as an empty one.
void ClGyomuMgr::SetCompany(long number, const char* name) {
  m_comp = number < 0 ? -1 : number;
  m_name = m_comp < 0 || !name ? "" : name;
  BankMasterChanged();  // another company, or the same one opened anew
  if (m_comp < 0) {
    // A closed company leaves no period behind for the next one.
    m_latest = m_first = m_group = m_payYM = m_payDay = m_tcYM = m_tcNewest = 0;
  }
}

// The guard the other methods call first: 0 lets them go on, and a nonzero code is returned to
// their caller as it is.
long ClGyomuMgr::Open() const { return m_comp < 0 ? -10102 : 0; }

long ClGyomuMgr::GetCompName(char* name) const {
  if (!name) return -10007;
  *name = 0;
  if (long r = Open()) return r;
  // The caller's buffer must hold 81 bytes: up to 80 bytes of name and the terminator. Longer
  // names are cut.
  std::snprintf(name, 81, "%s", m_name.c_str());
  return 0;
}

void ClGyomuMgr::SetNowYM(long latest, long first) {
  m_latest = latest;
  m_first = first;
}

long ClGyomuMgr::GetNowYM(long* latest, long* first) const {
  if (long r = Open()) return r;
  if (latest) *latest = m_latest;
  if (first) *first = m_first;
  return 0;
}

void ClGyomuMgr::SetPayYMD(long group, long ym, long day) {
  m_group = group;
  m_payYM = ym;
  m_payDay = day;
}

long ClGyomuMgr::GetPayYMD(long* group, long* ym, long* day) const {
  if (long r = Open()) return r;
  if (group) *group = m_group;
  if (ym) *ym = m_payYM;
  if (day) *day = m_payDay;
  return 0;
}

void ClGyomuMgr::SetTCYM(long current, long newest) {
  m_tcYM = current;
  m_tcNewest = newest;
}

long ClGyomuMgr::GetGengou(long* value) const {
  if (!value) return -10007;
  *value = m_gengou;
  return 0;
}

namespace {
// Checks a yyyymmdd number as a real calendar date. 20240229 passes because 2024 is a leap year,
// while 19000229 fails because 1900 divides by 100 but not by 400.
bool ValidYmd(long d) {
  long y = d / 10000, m = d / 100 % 100, day = d % 100;
  if (y < 1868 || y > 2100 || m < 1 || m > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return day <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}
}  // namespace

// A ref of 0 means today in local time. The result is the age in full years, -2 for an invalid
// date or -1 when ref lies before birth, so callers must test for a negative value.
long ClGyomuMgr::GetAge(long birth, long ref, int /*kind*/) {
  if (ref == 0) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    ref = (tm.tm_year + 1900) * 10000L + (tm.tm_mon + 1) * 100L + tm.tm_mday;
  }
  if (!ValidYmd(birth) || !ValidYmd(ref)) return -2;
  if (ref < birth) return -1;
  long age = ref / 10000 - birth / 10000;
  // Comparing month and day as one number tells whether the birthday has come. Birth 20000315 and
  // ref 20240314 give 24, then 314 < 315 lowers it to 23.
  if (ref % 10000 < birth % 10000) --age;
  return age;
}
