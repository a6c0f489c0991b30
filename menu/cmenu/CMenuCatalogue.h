// The calendar menu's function catalogue and the rules on schedules that
// need no window: the month-day codes and their texts, the day a schedule
// falls on, month steps within ten years, and the next free number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct StSCDLTINFO;

namespace cmenu {

#pragma pack(push, 1)
// One catalogue record: 270 bytes as the library keeps them.
struct __attribute__((packed)) StCMenuNoto {
  int32_t number;  // function number; 0 is a group heading
  char name[260];  // button caption, "\r\n" breaks the line
  uint16_t command;
  int32_t bitmap;
};
#pragma pack(pop)
static_assert(sizeof(StCMenuNoto) == 270);

// The 112 records in table order; the last is empty.
const StCMenuNoto* Catalogue(int* count);
// The first record with the number, null when there is none.
const StCMenuNoto* FindNoto(long number);
// The caption with its first "\r\n" removed.
std::string OneLineName(const char* name);

// The function numbers of a schedule's 20 slots (contiguous in the
// record), copied out and in: the packed record's fields are not aligned
// for a pointer.
std::array<int32_t, 20> FunctionSlots(const StSCDLTINFO* record);
void SetFunctionSlot(StSCDLTINFO* record, size_t slot, int32_t function);

// Month lengths the registration uses (February always 28).
int FixedMonthDays(int month);
// Days of a real month, 29 for February of a leap year; 0 outside 1..12.
int MonthDays(int year, int month);

// The month-day code the timing controls show for a stored one: month and
// day 1 when either is 0, a single month's day 99 as its last day, a day
// past a month's end lowered, every month's day above 27 as month end.
// Returns the pair as month * 100 + day.
int NormaliseMonthDay(int code);
// The day choices of a month (99 every month): {text, data} in order.
struct Choice {
  std::string text;
  int data;
};
std::vector<Choice> DayChoices(int month);
std::vector<Choice> MonthChoices();
// The code stored for a month and a chosen day's data.
inline int MonthDayCode(int month, int dayData) { return month * 100 + dayData; }
// "毎月10日", "毎月月末", "04月30日" (the last day of a month shows as its day).
std::string MonthDayText(int code);

// The schedule a day shows: the first of `month` (in the order given)
// whose day part is the day, or 99 when the day is the month's last.
const StSCDLTINFO* ScheduleOfDay(const StSCDLTINFO* month, long count, int day, int lastDay);

// A step of -1, 0 or +1 from `current` (yyyymmdd) with `today`: the new
// date, or -10611 when it is more than ten years from today's month.
long StepMonth(long current, long today, int step);

// The proposal for a new schedule's number from the numbers in use
// (ascending, the highest last): 0 when all 99 are taken.
int NextFreeNumber(const std::vector<int32_t>& used);

}  // namespace cmenu

#include <functional>

namespace cmenu {

// What the registration dialog checks before it saves.
struct ScheduleInput {
  long stored;             // schedules stored now
  bool isNew;              // no schedule being edited
  std::string numberText;  // as typed
  std::string name;
  bool dated;              // 月日指定
  int monthDay;            // month * 100 + day data, when dated
};
struct ScheduleChecks {
  // Rows with the number (> 0 taken), or a negative message id.
  std::function<long(int number)> numberTaken;
  // Other schedules with the code (> 0 in use), or a negative message id.
  std::function<long(int number, int monthDay)> codeUsed;
};
// 0 when it may be saved; else the message id, with the control at fault
// in *control.
long ValidateSchedule(const ScheduleInput& in, const ScheduleChecks& checks, unsigned* control);

}  // namespace cmenu
