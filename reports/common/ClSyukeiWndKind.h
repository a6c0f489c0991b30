// What the salary and the bonus tally's windows differ in.
#pragma once

#include "frame/BaseWnd.h"

struct StSyukeiWndKind {
  bool bonus;
  long code;  // function code, also the title's
  short icon;
  StDBUPDATEINFO masks;
  const char* help;
  long noRows, overMsg;  // no employee, item lists cut
  int32_t static1Width;  // the department heading's width in characters
};

extern const StSyukeiWndKind kK020WndKind;
extern const StSyukeiWndKind kK030WndKind;
