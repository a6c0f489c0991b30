// The 96 quarter-hour cells of a duty row. They lie at odd offsets of the
// packed record, so they are read and written by copy, never through an
// int32_t pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TblRecords.h"

namespace d040 {

inline int32_t Cell(const StSDUTINFO& row, int k) {
  int32_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&row) + offsetof(StSDUTINFO, DutyCell1) + k * 4, 4);
  return v;
}
inline void SetCell(StSDUTINFO& row, int k, int32_t v) {
  std::memcpy(reinterpret_cast<char*>(&row) + offsetof(StSDUTINFO, DutyCell1) + k * 4, &v, 4);
}
// Cells from..to-1 to v.
inline void Fill(StSDUTINFO& row, int from, int to, int32_t v) {
  for (int k = from; k < to; ++k) SetCell(row, k, v);
}

}  // namespace d040
