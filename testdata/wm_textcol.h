// One column of a text export layout, for the tests that build layouts.
#pragma once

#include <cstdio>

#include "ClTextAccessor.h"

namespace wmtest {

inline StTAFormat TextColumn(const char* name, int32_t length, int32_t offset, int32_t size, int32_t kind,
                             int32_t selected = 1) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = length;
  f.offset = offset;
  f.size = size;
  f.kind = kind;
  f.selected = selected;
  return f;
}

}  // namespace wmtest
