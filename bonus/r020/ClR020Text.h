// The ledger windows' text export: the value columns that follow the six
// fixed columns, taken from the panes of the employee on screen, and the
// accessors built from the shared format table with them. Both ledger
// windows hand the same columns to ClR020Proc::WriteTextData, which looks
// every employee's values up by the columns' item codes.
#pragma once

#include <vector>

#include "../common/BonusTextFormats.h"
#include "TblRecords.h"

struct StR020ITEMCELL;

namespace r020text {

using bonustext::kTooMany;

// One value column: an item of pane 1-3 (attendance, payment, deduction)
// by its code, or one of the totals after the items.
struct Column {
  int pane = 0;  // 0 a total
  char code[9] = {};
  char name[16] = {};
  int total = 0;  // index of the total
  int digits = 0;
  int time = 0;  // an attendance duration
};

// The current window's columns (the older one's when `older`): the
// attendance and payment items, 支給合計, the deduction items (the current
// window leaves out the health breakdown the company does not show),
// 控除合計, and the totals (the older window stops at 扶養等の数).
std::vector<Column> Columns(const StR020ITEMCELL* kintai, long nKintai, const StR020ITEMCELL* shikyu, long nShikyu,
                            const StR020ITEMCELL* koujyo, long nKoujyo, const StCOMPINFO& comp, bool older);
// Whether a deduction is exported by the current window for the company
// (the health breakdown only when the company shows it).
bool ExportsDeduction(const char* code, const StCOMPINFO& comp);
// The accessors for the columns: 6 fixed, the columns, and the two
// personal messages (not the older window). The line accessor's columns
// are named, attendance ones with two decimals. 0, -10000, or -10031 with
// kTooMany when that makes 80 or more.
long MakeSet(bonustext::TextSet* set, const std::vector<Column>& columns, bool older);
// The attendance durations as texts in the line's time slots: 0, or
// -10031 with kTooMany past ten of them.
long UseTimeTexts(bonustext::TextSet* set, const std::vector<Column>& columns);

}  // namespace r020text
