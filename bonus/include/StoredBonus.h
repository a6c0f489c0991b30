// One employee's bonus of a round as the database held it when it was
// loaded or last saved: the bonus entry screens' saves write a header or a
// kind of rows only when its values differ from these (bonus/common's
// BonusRules.h compares and stamps).
#pragma once

#include <vector>

#include "TblRecords.h"

namespace bonusrule {

struct StoredBonus {
  bool header = false;  // a header of the round is stored
  StBHEDINFO bhed{};
  std::vector<StBSKJINFO> pay, ded;
  std::vector<StBKININFO> att;
  std::vector<StBBNKINFO> bank;
};

}  // namespace bonusrule
