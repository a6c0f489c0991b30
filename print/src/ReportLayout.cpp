// Sheet arithmetic of the report view. Products are formed left to right
// and divided once; every division truncates toward zero.
#include "ReportLayout.h"

namespace prn {

SheetPages PagesOfSheet(int layout, long sheet, bool range, long first, long last, long highest) {
  SheetPages s{{0, 0, 0, 0}, 0};
  // Sheets count from 1 even when the range starts later. With a range of 5 to 8, sheet 2 shows
  // page 2 + 4 = 6.
  const long shift = range ? first - 1 : 0;
  const long end = range ? last : highest;
  if (layout == 0) {
    const long page = sheet + shift;
    // Sheet 5 of that range would be page 9, so it stays empty. Without a range, one-up pages
    // aren't limited here.
    if (range && page > last) return s;
    s.page[0] = page;
    s.count = 1;
    return s;
  }
  const int per = layout == 1 ? 2 : 4;
  for (int k = 0; k < per; ++k) {
    // Four-up sheet 2 of a range starting at 3 begins at 8 - 3 + 0 + 2 = 7 and runs to 10, or
    // stops at the last page.
    const long page = per * sheet - (per - 1) + k + shift;
    if (page > end) break;
    s.page[s.count++] = page;
  }
  return s;
}

// Rounds up: five pages make 3 sheets two-up and 2 sheets four-up.
long SheetCount(int layout, long pages) {
  if (layout == 1) return (pages - 1) / 2 + 1;
  if (layout == 2 || layout == 3) return (pages - 1) / 4 + 1;
  return pages;
}

Viewport SlotViewport(int layout, int kind, bool portraitSheet, int slot, long mx, long my, long offX, long offY,
                      long W, long H, long p) {
  // Device coordinates start at the printable area, so the unprintable edge is taken off the
  // margin.
  const long dx = mx - offX, dy = my - offY;
  if (layout == 0) {
    if (kind == 1) return {dx * p / 100, dy * p / 100, W * p / 100, H * p / 100};
    return {dx, dy, W, H};
  }
  if (layout == 1) {
    // Pages stand one above the other on a portrait sheet and side by side on a landscape one.
    const long k = slot;
    if (portraitSheet) {
      if (kind == 1)
        return {dx * p * 70 / 10000, dy * p * 70 / 10000 + (H / 2) * k, p * W / 100,
                (H / 2) * p / 100 - p * offY * 70 / 10000};
      return {dx * 70 / 100, dy * 70 / 100 + (H / 2) * k, W, H / 2 - offY * 70 / 100};
    }
    if (kind == 1)
      return {dx * p * 70 / 10000 + (W / 2) * k, dy * p * 70 / 10000, (W / 2) * p / 100 - p * offX * 70 / 10000,
              p * H / 100};
    return {dx * 70 / 100 + (W / 2) * k, dy * 70 / 100, W / 2 - offX * 70 / 100, H};
  }
  // Four-up: Z order (layout 2) runs along rows, reversed N (3) down columns.
  const long c = layout == 2 ? slot % 2 : slot / 2, r = layout == 2 ? slot / 2 : slot % 2;
  // Slot 1 is the top right (c 1, r 0) in layout 2 and the bottom left (c 0, r 1) in layout 3.
  if (kind == 1)
    return {dx * p * 50 / 10000 + (W / 2) * c, dy * p * 50 / 10000 + (H / 2) * r, (W / 2) * p / 100 - offX,
            (H / 2) * p / 100 - offY};
  return {dx * 50 / 100 + (W / 2) * c, dy * 50 / 100 + (H / 2) * r, W / 2 - offX, H / 2 - offY};
}

}  // namespace prn
