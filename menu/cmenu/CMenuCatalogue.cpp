// The calendar menu's function catalogue, made from the screen catalogue,
// and its schedule rules.
#include "cmenu/CMenuCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "ScreenCatalogue.inc"
#include "TblRecords.h"
#include "res/CMenu_res.h"
#include "wlib/check.h"

namespace cmenu {
namespace {

// The catalogue: per popup of the main menu with a calendar heading, the
// heading and the popup's commands with a calendar entry, in menu order;
// an empty record ends it.
struct Entry {
  int popup;
  int32_t number;
  const char* name;
  uint16_t command;
  int32_t bitmap;
};
#define WM_CALENDAR_FIELDS(number, name, bitmap) number, name
#define WM_CALENDAR_BITMAP(number, name, bitmap) bitmap
#define WM_CALENDAR_ENTRY(menu, title, opener, calendar, nav, screen, direct) \
  {WM_MENU_POPUP menu, WM_CALENDAR_FIELDS calendar, WM_MENU_ID menu, WM_CALENDAR_BITMAP calendar},
constexpr Entry kEntries[] = {WM_SCREENS(WM_CALENDAR_ENTRY)};
#undef WM_CALENDAR_ENTRY
#undef WM_CALENDAR_BITMAP
#undef WM_CALENDAR_FIELDS
#define WM_CALENDAR_HEADING(popup, title, heading, sub) heading,
constexpr const char* kHeadings[] = {WM_SCREEN_POPUPS(WM_CALENDAR_HEADING)};
#undef WM_CALENDAR_HEADING

constexpr size_t CatalogueSize() {
  size_t n = 1;
  for (const char* h : kHeadings) n += h != nullptr;
  for (const Entry& e : kEntries) n += e.number != 0;
  return n;
}
static_assert(CatalogueSize() == 112);

StCMenuNoto Noto(int32_t number, const char* name, uint16_t command, int32_t bitmap) {
  StCMenuNoto n{number, {}, command, bitmap};
  std::strncpy(n.name, name, sizeof n.name - 1);
  return n;
}

const std::vector<StCMenuNoto>& Notos() {
  static const std::vector<StCMenuNoto> notos = [] {
    std::vector<StCMenuNoto> out;
    for (int p = 0; p < static_cast<int>(std::size(kHeadings)); ++p) {
      if (!kHeadings[p]) continue;
      out.push_back(Noto(0, kHeadings[p], 0, 0));
      for (const Entry& e : kEntries)
        if (e.popup == p && e.number) out.push_back(Noto(e.number, e.name, e.command, e.bitmap));
    }
    out.push_back(Noto(0, "", 0, 0));
    return out;
  }();
  return notos;
}

const int kCMenuFixedDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

const StCMenuNoto* Catalogue(int* count) {
  if (count) *count = static_cast<int>(Notos().size());
  return Notos().data();
}

const StCMenuNoto* FindNoto(long number) {
  for (const auto& n : Notos())
    if (n.number == number && number != 0) return &n;
  return nullptr;
}

std::string OneLineName(const char* name) {
  std::string s = name ? name : "";
  size_t at = s.find("\r\n");
  if (at != std::string::npos) s.erase(at, 2);
  return s;
}

std::array<int32_t, 20> FunctionSlots(const StSCDLTINFO* record) {
  std::array<int32_t, 20> slots{};
  std::memcpy(slots.data(), &record->FunctionCode1, sizeof(int32_t) * slots.size());
  return slots;
}
void SetFunctionSlot(StSCDLTINFO* record, size_t slot, int32_t function) {
  if (slot < 20) std::memcpy(reinterpret_cast<char*>(&record->FunctionCode1) + slot * sizeof function, &function, sizeof function);
}

int FixedMonthDays(int month) { return month >= 1 && month <= 12 ? kCMenuFixedDays[month - 1] : 0; }

int MonthDays(int year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month != 2) return kCMenuFixedDays[month - 1];
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return leap ? 29 : 28;
}

int NormaliseMonthDay(int code) {
  int m = code / 100, d = code % 100;
  if (m == 0 || d == 0) m = d = 1;
  if (m != 99 && d == 99) d = FixedMonthDays(m);
  if (d != 99) {
    if (m != 99) d = std::min(d, FixedMonthDays(m));
    else if (d > 27) d = 99;
  }
  return m * 100 + d;
}

std::vector<Choice> MonthChoices() {
  std::vector<Choice> out;
  char buf[16];
  for (int m = 1; m <= 12; ++m) {
    std::snprintf(buf, sizeof buf, "%2d月", m);
    out.push_back({buf, m});
  }
  out.push_back({"毎月", 99});
  return out;
}

std::vector<Choice> DayChoices(int month) {
  std::vector<Choice> out;
  char buf[16];
  int last = month == 99 ? 28 : FixedMonthDays(month);
  for (int d = 1; d < last; ++d) {
    std::snprintf(buf, sizeof buf, "%2d日", d);
    out.push_back({buf, d});
  }
  if (month == 99) {
    out.push_back({"月末", 99});
  } else {
    std::snprintf(buf, sizeof buf, "%2d日", last);
    out.push_back({buf, 99});
  }
  return out;
}

std::string MonthDayText(int code) {
  int m = code / 100, d = code % 100;
  char buf[32];
  std::string out = m == 99 ? "毎月" : (std::snprintf(buf, sizeof buf, "%02d月", m), buf);
  if (d == 99) {
    if (m == 99) return out + "月末";
    std::snprintf(buf, sizeof buf, "%02d日", FixedMonthDays(m));
  } else {
    std::snprintf(buf, sizeof buf, "%02d日", d);
  }
  return out + buf;
}

const StSCDLTINFO* ScheduleOfDay(const StSCDLTINFO* month, long count, int day, int lastDay) {
  for (long i = 0; month && i < count; ++i) {
    int part = month[i].MonthDay % 100;
    if (part == day || (day == lastDay && part == 99)) return &month[i];
  }
  return nullptr;
}

long StepMonth(long current, long today, int step) {
  if (step == 0) return today;
  int y = static_cast<int>(current / 10000), m = static_cast<int>(current / 100 % 100), d = static_cast<int>(current % 100);
  m += step;
  if (m == 0) m = 12, --y;
  if (m == 13) m = 1, ++y;
  d = std::min(d, MonthDays(y, m));
  long ym = y * 100L + m, todayYm = today / 100;
  // Year-months compared as yyyymm: 1000 is ten years either way.
  if (ym > todayYm + 1000 || ym < todayYm - 1000) return -10611;
  return ym * 100 + d;
}

int NextFreeNumber(const std::vector<int32_t>& used) {
  if (used.empty()) return 1;
  if (used.back() + 1 < 100) return used.back() + 1;
  for (int n = 1; n <= 99; ++n)
    if (std::find(used.begin(), used.end(), n) == used.end()) return n;
  return 0;
}

long ValidateSchedule(const ScheduleInput& in, const ScheduleChecks& checks, unsigned* control) {
  // Numbers run from 1 to 99, so 99 stored schedules leave no room for a new one.
  if (in.isNew && in.stored >= 99) return *control = IDC_SETUP_LIST, -10610;
  CCheck check;
  if (check.CheckSpace(in.numberText.c_str())) return *control = IDC_SETUP_NO, -10608;
  if (!check.DataCheck(in.numberText.c_str(), static_cast<LONG>(1), static_cast<LONG>(99))) return *control = IDC_SETUP_NO, -10607;
  const int number = std::atoi(in.numberText.c_str());
  if (in.isNew) {
    long taken = checks.numberTaken(number);
    if (taken < 0) return *control = IDC_SETUP_NO, taken;
    if (taken > 0) return *control = IDC_SETUP_NO, -10606;
  }
  if (check.CheckSpace(in.name.c_str())) return *control = IDC_SETUP_NAME, -10609;
  if (in.dated) {
    long used = checks.codeUsed(number, in.monthDay);
    if (used < 0) return *control = IDC_SETUP_DAY, used;
    if (used > 0) return *control = IDC_SETUP_DAY, -10612;
  }
  *control = 0;
  return 0;
}

}  // namespace cmenu
