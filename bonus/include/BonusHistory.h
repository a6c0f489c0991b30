// The bonus calculator's history reader (ClShouyo::SetHistoryReader): the
// employee's earlier bonuses of the fiscal year and of the pay date's month,
// from the open company database, this round's own row left out.
#pragma once

#include <cstdint>

struct ClShouyoHistory;

namespace bonusrule {
long EarlierBonuses(long employee, long yearCount, int32_t payDate, ClShouyoHistory* out);
}
