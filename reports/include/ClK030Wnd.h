// The bonus tally window (賞与集計表, 8030): the tallies' window made with
// the bonus tally's kind.
#pragma once

#include "ClSyukeiWnd.h"

class ClK030Wnd : public ClSyukeiWnd {
 public:
  ClK030Wnd();
};
