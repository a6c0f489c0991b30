// Dialog 4000: which employees the ledger window shows (the bonus entry
// windows' shared search on the ledger's template).
#pragma once

#include "common/BonusStaffFndD.h"

class ClR020FndD : public ClBonusStaffFndD {
 public:
  ClR020FndD(CWnd* parent, StR020FINDST* cond, int bumonMode);
};
