// The salary tally window (給与集計表, 8020): the tallies' window made with
// the salary tally's kind.
#pragma once

#include "ClSyukeiWnd.h"

class ClK020Wnd : public ClSyukeiWnd {
 public:
  ClK020Wnd();
};
