// The tallies' text layouts: one column list makes the title, heading and
// data tables of each display order for both tallies, so the names, the
// offsets and the record sizes cannot disagree.
#pragma once

#include <vector>

#include "ClTextAccessor.h"

namespace syukeitext {

constexpr int kItems = 268;      // item columns of every layout
constexpr int kSlot = 14;        // bytes of a heading name or a time text
constexpr int kTitleBytes = 132;  // 45 + 41 + 46

enum Which { kHead = 0, kBody = 1 };

struct Layout {
  char id[8];
  std::vector<StTAFormat> cols;  // fixed columns, then the 268 item columns
  int fixed;                     // fixed-column count
  long recordBytes;
  long timeArea;  // data layouts: where the time texts begin
  int timeSlots;  // data layouts: 40 salary, 10 bonus
};

// The title layout ("TK020OH" / "TK030OH").
Layout TitleLayout(bool bonus);
// The heading or data layout of display order 0, 1 or 2.
Layout OrderLayout(bool bonus, long jun, Which which);
// Bytes of the fixed columns of an order (42, 77, 57).
long FixedBytes(long jun);
// `text` cut to fit `size` bytes with its terminator, never inside a character.
void CopyCut(char* out, size_t size, const char* text);

}  // namespace syukeitext
