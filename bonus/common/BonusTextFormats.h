// The column formats of the bonus entry screens' text export: the heading
// line "TR0230OH", the column titles "TR021031OH" and the employee lines
// "TR020030OB", one static table each, and their record sizes. An employee
// line's ten 15-byte time texts follow its 79 entries. Both ledger windows
// and the list form build their accessors and fill their records here, so
// every export puts a column where the table says.
#pragma once

#include <cstdint>
#include <memory>

#include "ClTextAccessor.h"

namespace bonustext {

constexpr long kHeadCount = 4;
constexpr long kEntries = 79;          // titles and lines
constexpr long kFixed = 6;             // code, name, department, status, type, lock
constexpr long kMessage1 = 77, kMessage2 = 78;
constexpr long kHeadSize = 139, kTitleSize = 1294, kLineSize = 959;
constexpr long kTimeAt = 809, kTimeSize = 15, kTimeSlots = 10;
constexpr const char* kTooMany = "項目数が多すぎます。";

const StTAFormat* HeadFormat();
const StTAFormat* TitleFormat();
const StTAFormat* LineFormat();

// The three records of one export and their accessors.
struct TextSet {
  char head[kHeadSize] = {};
  char title[kTitleSize] = {};
  char line[kLineSize] = {};
  std::unique_ptr<ClTextAccessor> headAcr, titleAcr, lineAcr;
  long fields = 0;  // columns of the title and line accessors
};

// Builds the accessors with `columns` columns: with messages the first
// columns - 2 entries and the two message entries, else the first
// `columns` entries. 0, -10000, -10007 for fewer than the fixed columns,
// or -10031 with kTooMany as the detail when the count reaches 80.
long MakeSet(TextSet* set, long columns, bool messages);

// Text into a column's field, cut to its size on a character boundary.
void Put(ClTextAccessor* a, long column, const char* text);
// A value into a column's field: the currency itself into an amount
// field; into a text field the time as h:mm, or the number with `digits`
// decimals.
void PutValue(ClTextAccessor* a, long column, int64_t value, bool time, int digits);
// Zeroes every field of the accessor's record.
void Clear(ClTextAccessor* a);
// Turns a column into a text field in the next free time slot of the
// employee line: 0, or -10031 with kTooMany past ten slots.
long UseTimeSlot(ClTextAccessor* line, long column, long* slot);

// Fills the four heading fields of a round: the round (western years
// when `western`), its name, the pay date (yyyymmdd) and the department
// (0: the whole company).
void PutHead(ClTextAccessor* head, long yearCount, bool western, long payYmd, const char* bonusName, long bumonID);

// The texts of an employee's work category ("不明" for a category without
// one), employee type (empty outside 1-8) and bonus lock.
const char* ShugyoText(int32_t code);
const char* ShainTypeText(int32_t type);
const char* LockText(int32_t lock);

}  // namespace bonustext
