// Dialog 4105: the previous fraction (前回端数) of the list form's current
// employee, on the bonus forms' shared dialog.
#pragma once

#include "common/BonusHasuD.h"

using StR030HASUDATA = StBONUSHASUDATA;

class ClR030HasD : public ClBonusHasuD {
 public:
  ClR030HasD(CWnd* parent, StR030HASUDATA* data);
};
