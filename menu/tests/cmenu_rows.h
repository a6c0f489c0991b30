// A schedule row for the calendar menu's tests.
#pragma once

#include <cstdio>
#include <vector>

#include "TblRecords.h"
#include "cmenu/CMenuCatalogue.h"

inline StSCDLTINFO CMenuRow(int no, const char* name, int mode, int code, std::vector<int> fns = {}) {
  StSCDLTINFO r{};
  r.No = no;
  std::snprintf(r.ScheduleName, sizeof r.ScheduleName, "%s", name);
  r.UseMode = mode;
  r.MonthDay = code;
  for (size_t i = 0; i < fns.size(); ++i) cmenu::SetFunctionSlot(&r, i, fns[i]);
  return r;
}
