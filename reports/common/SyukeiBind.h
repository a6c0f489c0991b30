// A binding of result columns laid back to back, as the reports' data
// access classes hand it to the data accessor.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ClDataAcr.h"
#include "db/zamdb.h"

// A binding of columns back to back: (type, text width) pairs.
struct SyukeiBind {
  std::vector<ZAMBINDINFO> b;
  SyukeiBind(std::initializer_list<std::pair<uint16_t, uint32_t>> cols) {
    for (const auto& c : cols) b.push_back({0, c.first, c.second});
    ClDataAcr::SetBindInfo(b.data(), static_cast<unsigned long>(b.size()));
  }
  SyukeiBind(uint16_t first, uint16_t rest, unsigned long restCount) {
    b.push_back({0, first, 0});
    for (unsigned long i = 0; i < restCount; ++i) b.push_back({0, rest, 0});
    ClDataAcr::SetBindInfo(b.data(), static_cast<unsigned long>(b.size()));
  }
  unsigned long Cols() const { return static_cast<unsigned long>(b.size()); }
};
