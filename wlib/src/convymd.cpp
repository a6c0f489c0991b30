// Era dates: the process-wide era cache and the conversions between date
// values, era texts and western texts. The cache is an immutable snapshot
// swapped under a lock, so worker threads may convert while it reloads.
#include <wlib/convymd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <ClMsgMgr.h>
#include <TblRecords.h>
#include <wlib/check.h>
#include <wlib/conv.h>
#include <win/cstring.h>
#include <win/oledate.h>

#include "clock.h"

namespace {

// February's entry is never read: MonthLength answers month 2 before it indexes the table.
const short kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A month outside 1 to 12 gives length 0, so a check that a day of 1 or more fits the month fails
// without a separate month test. With no known year February gets 29 days, so a leap day is not
// refused for lack of a year.
short MonthLength(long year, long month, bool yearKnown) {
  if (month < 1 || month > 12) return 0;
  if (month == 2) return (!yearKnown || IsLeap(year)) ? 29 : 28;
  return kMonthDays[month - 1];
}

// One era as the conversions use it, derived from a table row by Build. The start is a yyyymmdd
// number, so comparing two of them as integers compares the dates.
struct Era {
  short number;
  LONG start;  // yyyymmdd
  short startYear;
  short span;  // years, the change-over year counted in both eras
  char letter;
  std::string name;
};

// Both vectors hold the same eras in the same order. The rows must come sorted by start date:
// Build takes each span from the following era, and EraIndex keeps the last era that has begun.
struct Cache {
  std::vector<StKGENINFO> rows;
  std::vector<Era> eras;
};

// Guards the four variables below. It is not recursive, so it must be released before a call to
// LoadGengoList, ReleaseGengoList or Swap, which lock it themselves.
std::mutex g_mu;
// Starts as an empty cache and is emptied by swapping in another empty one, so it is never null
// and readers use it without a test.
std::shared_ptr<const Cache> g_cache = std::make_shared<Cache>();
CConvYmd::GengoTable g_table{};
// Set when a load starts or a list is installed. A failed read and a new table clear it, which
// lets the next use load again.
bool g_loadTried = false;
bool g_failTold = false;  // a failed load is told once a session

LONG DateValue(double oleDate) { return static_cast<LONG>(wp::DateToYmdOr(oleDate, 0)); }

// The field may fill its whole width without a terminator, so the length is bounded by the width.
std::string Field(const char* f, size_t width) { return std::string(f, strnlen(f, width)); }

// Copies the rows, so the caller keeps its list and may free it afterwards. A null list gives an
// empty cache whatever the count says.
std::shared_ptr<const Cache> Build(const StKGENINFO* list, long count) {
  auto c = std::make_shared<Cache>();
  for (long i = 0; list != nullptr && i < count; ++i) c->rows.push_back(list[i]);
  for (const StKGENINFO& r : c->rows) {
    Era e;
    e.number = static_cast<short>(r.GengoNo);
    e.start = DateValue(r.KaishiDate);
    e.startYear = static_cast<short>(e.start / 10000);
    e.letter = r.Ryakugo[0];
    e.name = Field(r.GengoName, sizeof r.GengoName);
    // The last era has no successor to end it and keeps this limit; the loop below replaces it for
    // the others.
    e.span = 99;
    c->eras.push_back(e);
  }
  // With starts in 1926 and 1989 the first span is 1989 - 1926 + 1 = 64, so year 64 of the older
  // era is still accepted. Writing i + 1 < size keeps an empty list from wrapping below zero.
  for (size_t i = 0; i + 1 < c->eras.size(); ++i)
    c->eras[i].span = static_cast<short>(c->eras[i + 1].startYear - c->eras[i].startYear + 1);
  return c;
}

// Threads that already hold the old snapshot go on using it; it is freed when the last of them
// lets go.
void Swap(std::shared_ptr<const Cache> c) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_cache = std::move(c);
}

// The current snapshot; the first use loads it once from the era table.
std::shared_ptr<const Cache> Current() {
  // The decision is made under the lock, so one thread starts the load while others take the
  // snapshot of the moment. The load itself runs after the lock is released, because LoadGengoList
  // takes the same mutex.
  bool load = false;
  {
    std::lock_guard<std::mutex> lock(g_mu);
    if (!g_loadTried && g_table.read != nullptr) {
      g_loadTried = true;
      load = true;
    } else {
      return g_cache;
    }
  }
  if (load) CConvYmd::LoadGengoList();
  std::lock_guard<std::mutex> lock(g_mu);
  return g_cache;
}

// Index of the era of a date, -1 before the first.
int EraIndex(const Cache& c, LONG date) {
  // There is no early exit: the last era that began on or before the date wins, which is the right
  // one because the eras are in ascending order.
  int found = -1;
  for (size_t i = 0; i < c.eras.size(); ++i)
    if (c.eras[i].start <= date) found = static_cast<int>(i);
  return found;
}

// The result points into the snapshot, so the caller must hold its shared pointer for as long as
// it uses the era. The first match wins; null means no era has the letter.
const Era* EraByLetter(const Cache& c, char letter) {
  for (const Era& e : c.eras)
    if (e.letter == letter) return &e;
  return nullptr;
}

const Era* EraByNumber(const Cache& c, short number) {
  for (const Era& e : c.eras)
    if (e.number == number) return &e;
  return nullptr;
}

// Holds its own copies of the texts, so it may outlive the snapshot it was taken from. All zero
// and empty means that no era covers the date.
struct EraParts {
  short year = 0, month = 0, day = 0, number = 0;
  std::string letter, name;
};

EraParts PartsOf(const Cache& c, LONG date) {
  EraParts p;
  int i = EraIndex(c, date);
  if (i < 0) return p;
  const Era& e = c.eras[static_cast<size_t>(i)];
  // The calendar year in which an era starts is its year 1: a date in 2019 under an era that
  // started in 1989 gives 2019 - 1989 + 1 = 31.
  p.year = static_cast<short>(date / 10000 - e.startYear + 1);
  p.month = static_cast<short>(date / 100 % 100);
  p.day = static_cast<short>(date % 100);
  p.number = e.number;
  if (e.letter != '\0') p.letter = std::string(1, e.letter);
  p.name = e.name;
  return p;
}

// The letter and name pointers refer to strings inside p, which must live until the text is
// formatted. In the formats a width of 02 pads with zeros and a width of 2 with blanks.
std::string WarekiText(const Cache& c, LONG date, short code) {
  EraParts p = PartsOf(c, date);
  const char* L = p.letter.c_str();
  const char* N = p.name.c_str();
  char buf[64];
  switch (code) {
    case 0: std::snprintf(buf, sizeof buf, "%s.%02d/%02d/%02d", L, p.year, p.month, p.day); break;
    case 1: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", p.year, p.month, p.day); break;
    case 2: std::snprintf(buf, sizeof buf, "%02d/%02d", p.month, p.day); break;
    case 3: std::snprintf(buf, sizeof buf, "%s%2d年%2d月%2d日", N, p.year, p.month, p.day); break;
    case 4: std::snprintf(buf, sizeof buf, "%s.%2d/%2d/%2d", L, p.year, p.month, p.day); break;
    case 5: std::snprintf(buf, sizeof buf, "%2d/%2d/%2d", p.year, p.month, p.day); break;
    case 6: std::snprintf(buf, sizeof buf, "%2d/%2d", p.month, p.day); break;
    case 7: std::snprintf(buf, sizeof buf, "%s%02d年%02d月%02d日", N, p.year, p.month, p.day); break;
    // ConvWareki lets codes 0 to 8 through, so this is code 8. It differs from code 3 in writing 元
    // for year 1 of era number 4.
    default:
      if (p.year == 1 && p.number == 4)
        std::snprintf(buf, sizeof buf, "%s%s年%2d月%2d日", N, "元", p.month, p.day);
      else
        std::snprintf(buf, sizeof buf, "%s%2d年%2d月%2d日", N, p.year, p.month, p.day);
      break;
  }
  return buf;
}

// For 20240305 code 0 gives 2024/03/05, code 1 gives 24/03/05 and code 4 gives 2024/ 3/ 5. Code 7
// takes the default branch.
std::string SeirekiText(LONG date, short code) {
  int Y = date / 10000, m = date / 100 % 100, d = date % 100;
  char buf[64];
  switch (code) {
    case 0: std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", Y, m, d); break;
    case 1: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", Y % 100, m, d); break;
    case 2: std::snprintf(buf, sizeof buf, "%02d/%02d", m, d); break;
    case 3: std::snprintf(buf, sizeof buf, "%4d年%2d月%2d日", Y, m, d); break;
    case 4: std::snprintf(buf, sizeof buf, "%4d/%2d/%2d", Y, m, d); break;
    case 5: std::snprintf(buf, sizeof buf, "%2d/%2d/%2d", Y % 100, m, d); break;
    case 6: std::snprintf(buf, sizeof buf, "%2d/%2d", m, d); break;
    default: std::snprintf(buf, sizeof buf, "%04d年%02d月%02d日", Y, m, d); break;
  }
  return buf;
}

// The output may be used only when this returns true; the callers leave their variable
// uninitialised before the call.
bool IsTextNumber(const char* t, short* out) {
  CConv conv;
  return t != nullptr && conv.Convert(t, out) != 0;
}

// Copies the terminator too and does not know the size of the target, so the caller must provide
// room for the whole text. The CString overloads pass 64 bytes, the size the text builders format
// into. A null target is skipped.
void ConvymdPut(char* out, const std::string& s) {
  if (out != nullptr) std::memcpy(out, s.c_str(), s.size() + 1);
}

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the very end of a year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down. The
  // calendar repeats every 400 years, which is 146097 days.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months become 0 for March to 11 for February, and (153 * month + 2) / 5 gives the days before
  // each: 0, 31, 61 and so on. The unsigned wrap of -3 cancels out in the addition.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The constant moves day 0 from 0000-03-01 to 1970-01-01. For 1970-01-01 itself the sum is 4 *
  // 146097 + 135080 = 719468, so the result is 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Undoes DaysFromCivil step by step: cycle, year of the cycle, day of the year from March, then
// month and day. The year goes up by one again for January and February.
void CivilFromDays(long long z, long long* y, unsigned* m, unsigned* d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The divisions take out the leap days passed so far, so that dividing by 365 gives the year
  // within the cycle, 0 to 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<long long>(yoe) + era * 400 + (*m <= 2);
}

}  // namespace

// --- CYmdBase, CGetYmd, CCheckYmd ---------------------------------------

short CYmdBase::UruuCheck(short year) { return IsLeap(year) ? 1 : 0; }

// Splits by digits without any check, so 20240305 gives 2024, 3 and 5, and a bad date gives bad
// parts. Each pointer may be null.
void CYmdBase::SeparateSeirekiYMD(LONG date, short* year, short* month, short* day) {
  if (year) *year = static_cast<short>(date / 10000);
  if (month) *month = static_cast<short>(date / 100 % 100);
  if (day) *day = static_cast<short>(date % 100);
}

short CGetYmd::GetMaxDay(short month) { return MonthLength(0, month, false); }
short CGetYmd::GetMaxDay(short year, short month) { return MonthLength(year, month, true); }

// Gives the last day of the one-year period that begins on the given date. If one of the texts is
// not a number the outputs stay untouched.
int CGetYmd::GetEndDate(const char* yt, const char* mt, const char* dt, short* ey, short* em, short* ed) {
  short y, m, d;
  if (!IsTextNumber(yt, &y) || !IsTextNumber(mt, &m) || !IsTextNumber(dt, &d)) return 0;
  short oy = y, om = m, od = d;
  // A period from January 1 ends in the same year; any other start ends in the next one, the day
  // before its anniversary. So 2023/4/15 gives 2024/4/14.
  if (m == 1 && d == 1) {
    om = 12;
    od = 31;
  } else {
    oy = static_cast<short>(y + 1);
    if (d == 1) {
      om = static_cast<short>(m - 1);
      // The length is taken in the end year, so a start of 2023/3/1 ends on 2024/2/29.
      od = MonthLength(oy, om, true);
    } else {
      od = static_cast<short>(d - 1);
    }
  }
  if (ey) *ey = oy;
  if (em) *em = om;
  if (ed) *ed = od;
  return 1;
}

int CGetYmd::GetEndDate(const CString& y, const CString& m, const CString& d, short* ey, short* em, short* ed) {
  return GetEndDate(y.GetString(), m.GetString(), d.GetString(), ey, em, ed);
}

int CCheckYmd::YearCheck(const char* t) { return CCheck().DataCheck(t, LONG(1989), LONG(9999)); }
int CCheckYmd::MonthCheck(const char* t) { return CCheck().DataCheck(t, LONG(1), LONG(12)); }
int CCheckYmd::DayCheck(const char* t) { return CCheck().DataCheck(t, LONG(1), LONG(31)); }
int CCheckYmd::YearCheck(const CString& t) { return YearCheck(t.GetString()); }
int CCheckYmd::MonthCheck(const CString& t) { return MonthCheck(t.GetString()); }
int CCheckYmd::DayCheck(const CString& t) { return DayCheck(t.GetString()); }

int CCheckYmd::DayCheck(short year, short month, short day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  return day <= MonthLength(year, month, true);
}

namespace {
int DayCheckParts(short year, bool yearKnown, const char* mt, const char* dt) {
  short m, d;
  // A month that is not a number counts as January, so a day up to 31 passes while the month is
  // still missing. A day that is not a number fails.
  if (!IsTextNumber(mt, &m)) m = 1;
  if (!IsTextNumber(dt, &d)) return 0;
  if (m < 1 || m > 12 || d < 1 || d > 31) return 0;
  return d <= MonthLength(year, m, yearKnown);
}
}  // namespace

int CCheckYmd::DayCheck(short year, const char* m, const char* d) { return DayCheckParts(year, true, m, d); }

int CCheckYmd::DayCheck(const char* yt, const char* m, const char* d) {
  short y;
  bool known = IsTextNumber(yt, &y);
  // An unread year is left unset, so a fixed 1 is passed in its place; the known flag keeps it
  // from deciding the length of February.
  return DayCheckParts(known ? y : 1, known, m, d);
}

int CCheckYmd::DayCheck(short y, const CString& m, const CString& d) { return DayCheck(y, m.GetString(), d.GetString()); }
int CCheckYmd::DayCheck(const CString& y, const CString& m, const CString& d) {
  return DayCheck(y.GetString(), m.GetString(), d.GetString());
}

// Zero means valid here, the reverse of the DayCheck methods. Otherwise the result names the first
// wrong part: 1 year, 2 month, 3 day. So 20230229 gives 3.
short CCheckYmd::CheckDate(LONG date) {
  long y = date / 10000, m = date / 100 % 100, d = date % 100;
  if (y < 1868 || y > 2100) return 1;
  if (m < 1 || m > 12) return 2;
  if (d < 1 || d > MonthLength(y, m, true)) return 3;
  return 0;
}

// --- the era cache --------------------------------------------------------

void CConvYmd::SetGengoTable(const GengoTable& table) {
  // The present snapshot stays in use; clearing the flag makes the next use load from the new
  // table.
  std::lock_guard<std::mutex> lock(g_mu);
  g_table = table;
  g_loadTried = false;
}

// The cache is built before the lock is taken, and the list and the flag change under one lock, so
// no reader can start a lazy load between them.
void CConvYmd::InstallGengoList(const StKGENINFO* list, long count) {
  auto c = Build(list, count);
  std::lock_guard<std::mutex> lock(g_mu);
  g_cache = std::move(c);
  g_loadTried = true;  // an installed list is not replaced by a lazy load
}

long CConvYmd::LoadGengoList() {
  // The old eras go first, so a load that fails leaves an empty cache and not outdated eras.
  ReleaseGengoList();
  GengoTable t;
  {
    std::lock_guard<std::mutex> lock(g_mu);
    // The table is copied so that the read runs without the lock and does not hold up other
    // threads.
    t = g_table;
    g_loadTried = true;
  }
  if (t.read == nullptr) return -10100;
  StKGENINFO* list = nullptr;
  long count = 0;
  // The reader hands over an array that is deleted here on both paths, so it must be allocated
  // with new[].
  long rc = t.read(&list, &count);
  if (rc != 0) {
    delete[] list;
    // Callers get a negative code for every failed read; a positive one is replaced.
    rc = rc < 0 ? rc : -10100;
    // The next use tries again, so a passing fault does not leave the era
    // dates blank for the whole session; the user hears of it once.
    bool tell = false;
    {
      std::lock_guard<std::mutex> lock(g_mu);
      g_loadTried = false;
      tell = !g_failTold;
      g_failTold = true;
    }
    // The message is shown after the lock is released, so conversions in other threads do not wait
    // for the user.
    if (tell) {
      ClMsgMgr::Instance()->SetDtlMsg("元号テーブルを読み込めなかったため、和暦の日付を表示できません。"
                                      "次に日付を使うときに読み込みをやり直します。");
      ClMsgMgr::Instance()->DispErrMsg(nullptr, rc, 0, "");
    }
    return rc;
  }
  Swap(Build(list, count));
  delete[] list;
  {
    std::lock_guard<std::mutex> lock(g_mu);
    // A good load arms the message again, so a later failure is told as well.
    g_failTold = false;
  }
  return 0;
}

// The load flag keeps its value, so a release after a load does not bring on a new lazy load; the
// eras stay empty until the next load or install.
void CConvYmd::ReleaseGengoList() { Swap(std::make_shared<Cache>()); }

StKGENINFO* CConvYmd::GetGengoList(long* count) {
  auto c = Current();
  if (count) *count = static_cast<long>(c->rows.size());
  // The snapshot stays alive in g_cache until the next load or release.
  return c->rows.empty() ? nullptr : const_cast<StKGENINFO*>(c->rows.data());
}

namespace {
// The cache is reloaded after a failed write too, so it shows what the table really holds. The
// error of the write takes precedence over the result of the reload.
long AfterWrite(long rc) {
  if (rc != 0) {
    CConvYmd::LoadGengoList();
    return rc;
  }
  return CConvYmd::LoadGengoList();
}

// Returns a copy, so its functions are called without the lock, which the reload after a write
// needs to take.
CConvYmd::GengoTable Table() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_table;
}
}  // namespace

long CConvYmd::AddGengoData(StKGENINFO* era) {
  if (era == nullptr) return -10007;
  GengoTable t = Table();
  if (t.add == nullptr) return -10100;
  auto c = Current();
  // The new number is one above that of the last cached era, or 1 when there is none, and it is
  // written into the caller's record before the row is added.
  era->GengoNo = c->eras.empty() ? 1 : c->eras.back().number + 1;
  return AfterWrite(t.add(era));
}

long CConvYmd::UpdateGengoData(StKGENINFO* era) {
  if (era == nullptr) return -10007;
  GengoTable t = Table();
  if (t.update == nullptr) return -10100;
  return AfterWrite(t.update(era));
}

long CConvYmd::DeleteGengoData(long eraNumber) {
  GengoTable t = Table();
  if (t.remove == nullptr) return -10100;
  return AfterWrite(t.remove(eraNumber));
}

short CConvYmd::GetWareki(LONG date, LONG* index) {
  auto c = Current();
  int i = EraIndex(*c, date);
  // The index is -1, like the result, when no era covers the date.
  if (index) *index = i;
  return i < 0 ? -1 : c->eras[static_cast<size_t>(i)].number;
}

short CConvYmd::GetGengoNo(const char* name) {
  if (name == nullptr) return -1;
  auto c = Current();
  for (const Era& e : c->eras)
    if (e.name == name) return e.number;
  return -1;
}

std::string CConvYmd::EraYear(LONG date, int width) {
  const EraParts p = PartsOf(*Current(), date);
  char buf[48];
  // The width pads the year with blanks: width 2 and year 5 give the name, a blank and 5.
  std::snprintf(buf, sizeof buf, "%s%*d", p.name.c_str(), width, p.year);
  return buf;
}

int CConvYmd::GetGengoName(short number, char* out) {
  auto c = Current();
  const Era* e = EraByNumber(*c, number);
  // Success is 0 and failure -1 here, unlike the conversions, and on failure the output is not
  // written.
  if (e == nullptr) return -1;
  ConvymdPut(out, e->name);
  return 0;
}

// --- the typed-date parser ------------------------------------------------

LONG CConvYmd::ParseDate(const char* text) {
  // Zero stands for no date throughout this parser; a valid result is a yyyymmdd number that has
  // passed CheckDate.
  if (text == nullptr || std::strlen(text) > 16) return 0;
  // The snapshot is held to the end because the era pointer below points into it.
  auto c = Current();
  const char* p = text;
  while (*p == ' ') ++p;
  const Era* era = nullptr;
  if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
    char letter = static_cast<char>(*p >= 'a' ? *p - 'a' + 'A' : *p);
    era = EraByLetter(*c, letter);
    if (era == nullptr) return 0;
    ++p;
    while (*p == ' ') ++p;
    // One separator may follow the letter, and it is consumed before the parts are counted.
    if (*p == '/' || *p == '.') ++p;
  }
  if (!(*p >= '0' && *p <= '9')) return 0;
  // One more than the separators left, so a trailing separator announces a part that is then found
  // empty and refused.
  int parts = 1;
  for (int i = 0; i < 16 && p[i] != '\0'; ++i)
    if (p[i] == '/' || p[i] == '.') ++parts;
  if (parts >= 4) return 0;
  long long value = 0;
  for (int k = 0; k < parts; ++k) {
    while (*p == ' ') ++p;
    long long part = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
      // Ten digits at most keep the sum of all parts well inside a long long.
      if (++digits > 10) return 0;
      part = part * 10 + (*p++ - '0');
    }
    while (*p == ' ') ++p;
    // A part must end at a separator or at the end of the text. Anything else sets it to 0, which
    // the next check refuses.
    if (*p == '/' || *p == '.') ++p;
    else if (*p != '\0') part = 0;
    if (part < 1 || (k > 0 && part > 99)) return 0;
    // Typed parts and a plain run of digits meet in one form: 2023/4/1 and 20230401 both give
    // 20230401, and 4/1 gives 401 with year 0.
    value = value * 100 + part;
  }
  if (*p != '\0') return 0;
  if (value > 99999999LL) return 0;
  long year = static_cast<long>(value / 10000), month = static_cast<long>(value / 100 % 100),
       day = static_cast<long>(value % 100);
  // A lone number below 100 ends up as a day without a month and is refused.
  if (month == 0) return 0;
  long result;
  if (year > 0) {
    // A year below 100 without a letter is read in the latest era, so it needs a loaded list.
    if (year < 100 && era == nullptr) {
      if (c->eras.empty()) return 0;
      era = &c->eras.back();
    }
    if (era != nullptr) {
      // Only the year is held against the span, so a date in the change-over year passes under
      // either era's letter.
      if (year > era->span) return 0;
      // With a start year of 2019, year 5 becomes 2019 + 5 - 1 = 2023.
      result = (era->startYear + year - 1) * 10000 + month * 100 + day;
    } else {
      result = year * 10000 + month * 100 + day;
    }
  } else {
    // Month and day alone take the current year, but an era letter without a year is refused.
    if (era != nullptr) return 0;
    result = (wlib::LocalNow().tm_year + 1900) * 10000L + month * 100 + day;
  }
  if (CheckDate(static_cast<LONG>(result)) != 0) return 0;
  return static_cast<LONG>(result);
}

// --- conversions ----------------------------------------------------------

int CConvYmd::ConvWareki(char* out, LONG date, short code) {
  if (code < 0 || code > 8 || CheckDate(date) != 0) {
    ConvymdPut(out, "");
    return 0;
  }
  // The same snapshot serves the era check and the text, so a reload in between cannot separate
  // them.
  auto c = Current();
  // A year no era covers has no era text (no list loaded, or before the
  // first era): fail rather than write a year of 0 without its era.
  if (code != 2 && code != 6 && EraIndex(*c, date) < 0) {
    ConvymdPut(out, "");
    return 0;
  }
  ConvymdPut(out, WarekiText(*c, date, code));
  return 1;
}

int CConvYmd::ConvWareki(CString& out, LONG date, short code) {
  char buf[64];
  int ok = ConvWareki(buf, date, code);
  out = buf;
  return ok;
}

int CConvYmd::ConvWareki(char* out, const char* text, short code) {
  // A bad code is treated like an unreadable text, which saves the parse; both give an empty
  // string and 0.
  LONG v = (code < 0 || code > 8) ? 0 : ParseDate(text);
  if (v == 0) {
    ConvymdPut(out, "");
    return 0;
  }
  return ConvWareki(out, v, code);
}

int CConvYmd::ConvWareki(CString& out, const CString& text, short code) {
  char buf[64];
  int ok = ConvWareki(buf, text.GetString(), code);
  out = buf;
  return ok;
}

// Returns 1 even when no era covers the date; the parts are then all 0, and a year of 0 tells the
// caller so.
int CConvYmd::ConvWareki(LONG date, short* year, short* month, short* day, short* eraNumber) {
  EraParts p = PartsOf(*Current(), date);
  if (year) *year = p.year;
  if (month) *month = p.month;
  if (day) *day = p.day;
  if (eraNumber) *eraNumber = p.number;
  return 1;
}

// The outputs come before the text here, which sets this overload apart from the one taking a
// date. They stay untouched when the text is no date.
int CConvYmd::ConvWareki(short* year, short* month, short* day, short* eraNumber, const char* text) {
  LONG v = ParseDate(text);
  if (v == 0) return 0;
  return ConvWareki(v, year, month, day, eraNumber);
}

int CConvYmd::ConvWareki(short* year, short* month, short* day, short* eraNumber, const CString& text) {
  return ConvWareki(year, month, day, eraNumber, text.GetString());
}

int CConvYmd::ConvWareki(LONG date, CString& yearText, short* month, short* day, short* eraNumber) {
  EraParts p = PartsOf(*Current(), date);
  if (p.year == 1 && p.number == 4) yearText = "元";
  else yearText.Format("%2d", p.year);
  if (month) *month = p.month;
  if (day) *day = p.day;
  if (eraNumber) *eraNumber = p.number;
  return 1;
}

int CConvYmd::ConvWareki(short year, short month, short day, short eraNumber, LONG* date) {
  if (year <= 0 || month < 1 || month > 12 || day <= 0) return 0;
  auto c = Current();
  const Era* e = EraByNumber(*c, eraNumber);
  // The year must lie within the era's span, the same limit ParseDate applies to typed dates.
  if (e == nullptr || year > e->span) return 0;
  short western = static_cast<short>(e->startYear + year - 1);
  // The day is checked in the western year, so February 29 passes only where that year is a leap
  // year.
  if (day > GetMaxDay(western, month)) return 0;
  if (date) *date = western * 10000L + month * 100 + day;
  return 1;
}

int CConvYmd::ConvSeireki(char* out, LONG date, short code) {
  // Western texts have codes 0 to 7 only; ConvSpDate turns code 8 into 3 before it calls this.
  if (code < 0 || code > 7 || CheckDate(date) != 0) {
    ConvymdPut(out, "");
    return 0;
  }
  ConvymdPut(out, SeirekiText(date, code));
  return 1;
}

int CConvYmd::ConvSeireki(CString& out, LONG date, short code) {
  char buf[64];
  int ok = ConvSeireki(buf, date, code);
  out = buf;
  return ok;
}

int CConvYmd::ConvSeireki(char* out, const char* text, short code) {
  LONG v = ParseDate(text);
  if (v == 0) {
    ConvymdPut(out, "");
    return 0;
  }
  return ConvSeireki(out, v, code);
}

int CConvYmd::ConvSeireki(CString& out, const CString& text, short code) {
  char buf[64];
  int ok = ConvSeireki(buf, text.GetString(), code);
  out = buf;
  return ok;
}

int CConvYmd::ConvSeireki(LONG* date, const char* text) {
  LONG v = ParseDate(text);
  // The output is set to 0 when the text is no date.
  if (date) *date = v;
  return v != 0;
}

int CConvYmd::ConvSeireki(LONG* date, const CString& text) { return ConvSeireki(date, text.GetString()); }

int CConvYmd::ConvSeireki(LONG date, short* year, short* month, short* day) {
  SeparateSeirekiYMD(date, year, month, day);
  return 1;
}

// Code 8 exists only for era texts, so the western side uses code 3, the blank-padded form with 年,
// 月 and 日.
int CConvYmd::ConvSpDate(char* out, LONG date, short code, short western) {
  if (western) return ConvSeireki(out, date, code == 8 ? 3 : code);
  return ConvWareki(out, date, code);
}

int CConvYmd::ConvSpDate(CString& out, LONG date, short code, short western) {
  char buf[64];
  int ok = ConvSpDate(buf, date, code, western);
  out = buf;
  return ok;
}

int CConvYmd::ConvSpDate(char* out, const char* text, short code, short western) {
  if (western) return ConvSeireki(out, text, code == 8 ? 3 : code);
  return ConvWareki(out, text, code);
}

int CConvYmd::ConvSpDate(CString& out, const CString& text, short code, short western) {
  char buf[64];
  int ok = ConvSpDate(buf, text.GetString(), code, western);
  out = buf;
  return ok;
}

int CConvYmd::ConvSpYear(char* out, LONG date, short code, short western) {
  char buf[64];
  int ok = ConvSpDate(buf, date, code, western);
  // Bytes to drop from the end: 2024/03/05 loses 6 and leaves 2024. For the kanji forms 8 counts
  // two digits and a two-byte character twice, so the text ends with 年.
  size_t cut = (code == 2 || code == 6) ? 3 : (code == 3 || code == 7 || code == 8) ? 8 : 6;
  size_t n = std::strlen(buf);
  // A text no longer than the cut, such as the empty one of a failed conversion, becomes empty.
  buf[n > cut ? n - cut : 0] = '\0';
  ConvymdPut(out, buf);
  return ok;
}

int CConvYmd::ConvSpYear(CString& out, LONG date, short code, short western) {
  char buf[64];
  int ok = ConvSpYear(buf, date, code, western);
  out = buf;
  return ok;
}

int CConvYmd::ConvYMFromSeirekiYM(LONG ym, LONG western, LONG code, char* out) {
  if ((western != 0 && western != 1) || (code != 0 && code != 3 && code != 8)) return 0;
  short y = static_cast<short>(ym / 100), m = static_cast<short>(ym % 100);
  // The last day stands for the month, so a month in which an era changes takes the new era: with
  // a start on 19890108, 198901 is converted as 19890131.
  short last = GetMaxDay(y, m);
  if (last == 0) return 0;
  char buf[64];
  if (!ConvSpDate(buf, y * 10000L + m * 100 + last, static_cast<short>(code), static_cast<short>(western)))
    return 0;
  // Drops only the day: 2024/03/31 becomes 2024/03, and the kanji forms lose two digits and the
  // two-byte 日.
  size_t cut = code == 0 ? 3 : 4;
  size_t n = std::strlen(buf);
  buf[n > cut ? n - cut : 0] = '\0';
  ConvymdPut(out, buf);
  return 1;
}

int CConvYmd::ConvYMFromSeirekiYM(LONG ym, LONG western, LONG code, CString& out) {
  // Starts empty because the call below leaves the buffer unwritten when it fails.
  char buf[64] = "";
  int ok = ConvYMFromSeirekiYM(ym, western, code, buf);
  out = buf;
  return ok;
}

int CConvYmd::GetNowDate(LONG* date) {
  std::tm t = wlib::LocalNow();
  // The tm structure counts years from 1900 and months from 0.
  if (date) *date = static_cast<LONG>(wp::PartsToYmd(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
  return 1;
}

int CConvYmd::GetNowDate(short* year, short* month, short* day, short* eraNumber) {
  LONG today;
  GetNowDate(&today);
  return ConvWareki(today, year, month, day, eraNumber);
}

// The days may be negative. The way over a day number lets month ends and leap years come out by
// themselves: 20240228 plus 2 gives 20240301.
int CConvYmd::GetFutureDate(LONG date, LONG days, LONG* out) {
  const auto [y, m, d] = wp::YmdToParts(date);
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > MonthLength(y, m, true)) return 0;
  long long z = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + days;
  long long ry;
  unsigned rm, rd;
  CivilFromDays(z, &ry, &rm, &rd);
  // The result must have a year from 100 to 9999 like the input; otherwise the output stays
  // untouched.
  if (ry < 100 || ry > 9999) return 0;
  if (out) *out = static_cast<LONG>(wp::PartsToYmd(static_cast<long>(ry), rm, rd));
  return 1;
}
