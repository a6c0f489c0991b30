// The employee analysis tables' text layouts: the header record (TJ090OH),
// the column titles and data of the by-employee tables (TJ091OH/OB) and
// of the grouped ones (TJ092OH/OB), the last four with as many fields as
// the table has columns. Offsets come from the lengths (the employee
// list's layout base).
#pragma once

#include <vector>

#include "common/J080Layouts.h"

// The record lives before the layout that points into it.
struct J090Record {
  explicit J090Record(long size) : bytes(static_cast<size_t>(size), 0) {}
  std::vector<char> bytes;
};

class TJ090Layout : private J090Record, public TJ080Layout {
 public:
  // id "TJ090OH", "TJ091OH", "TJ091OB", "TJ092OH" or "TJ092OB"; fields:
  // the first `fields` of the layout's table (the header always 5).
  TJ090Layout(const char* id, long fields);
  long Size() const { return static_cast<long>(bytes.size()); }
};
