// Dialog 4103: which employees the list form's grid shows (the bonus entry
// windows' shared search on the list form's template).
#pragma once

#include "common/BonusStaffFndD.h"

using StR030FINDST = StR020FINDST;

class ClR030FndD : public ClBonusStaffFndD {
 public:
  ClR030FndD(CWnd* parent, StR030FINDST* cond, int bumonMode);
};
