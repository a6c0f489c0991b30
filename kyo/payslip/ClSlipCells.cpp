// The shared slip-cell helpers. Dates follow the OLE date type: a value
// within a second of zero is the empty date.
#include "ClSlipCells.h"

#include <cmath>
#include <cstring>

long ConvMinToHmLong(long t) { return t / 6000 * 10000 + (t / 100 % 60) * 100; }

int IsDateEntered(DATE date) {
  if (std::isnan(date)) return 0;
  return std::fabs(date) >= 1.0 / 86400.0 ? 1 : 0;
}

int GetNameFontSize(int layoutIndex, const char* text) {
  const size_t n = text ? std::strlen(text) : 0;
  struct Step {
    size_t upTo;
    int size;
  };
  // The wide title boxes of the form stocks, then the narrow ones.
  static constexpr Step kWide[] = {{20, 13}, {22, 12}, {24, 11}, {27, 10}, {30, 9}, {34, 8}, {40, 7}};
  static constexpr Step kNarrow[] = {{16, 13}, {18, 12}, {20, 11}, {22, 10}, {25, 9}, {28, 8}, {32, 7}, {40, 6}};
  const bool wide = layoutIndex == 0 || layoutIndex == 2 || layoutIndex == 3 || layoutIndex == 4;
  if (wide) {
    for (const Step& s : kWide)
      if (n <= s.upTo) return s.size;
  } else {
    for (const Step& s : kNarrow)
      if (n <= s.upTo) return s.size;
  }
  return 13;
}
