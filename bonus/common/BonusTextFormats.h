// The column formats of the bonus entry screens' text export: the heading
// line "TR0230OH", the column titles "TR021031OH" and the employee lines
// "TR020030OB", one static table each, and their record sizes. An employee
// line's ten 15-byte time texts follow its 79 entries.
#pragma once

#include "ClTextAccessor.h"

namespace bonustext {

constexpr long kHeadCount = 4;
constexpr long kEntries = 79;          // titles and lines
constexpr long kFixed = 6;             // code, name, department, status, type, lock
constexpr long kMessage1 = 77, kMessage2 = 78;
constexpr long kHeadSize = 139, kTitleSize = 1294, kLineSize = 959;
constexpr long kTimeAt = 809, kTimeSize = 15, kTimeSlots = 10;

const StTAFormat* HeadFormat();
const StTAFormat* TitleFormat();
const StTAFormat* LineFormat();

}  // namespace bonustext
