// A binding built column by column: each item takes the next free offset.
#pragma once

#include <cstdint>
#include <vector>

#include "db/zamdb.h"

namespace core {
class Binding {
 public:
  // Returns the offset of the new column.
  uint16_t Add(uint16_t type, uint32_t width) {
    uint16_t at = static_cast<uint16_t>(size_);
    items_.push_back({at, type, width});
    size_ += width;
    return at;
  }
  ZAMBINDINFO* items() { return items_.data(); }
  long count() const { return static_cast<long>(items_.size()); }
  long bytes() const { return count() * 8; }
  size_t rowSize() const { return size_; }

 private:
  std::vector<ZAMBINDINFO> items_;
  size_t size_ = 0;
};
}  // namespace core
