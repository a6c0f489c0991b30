// Dialog 4101: the previous fraction (前回端数) of the ledger's current
// employee, on the bonus forms' shared dialog.
#pragma once

#include "common/BonusHasuD.h"

using StR020HASUDATA = StBONUSHASUDATA;

class ClR020HasD : public ClBonusHasuD {
 public:
  ClR020HasD(CWnd* parent, StR020HASUDATA* data);
};
