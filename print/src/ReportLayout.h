// The report view's arithmetic as pure integer functions: which pages go
// on a sheet, how many sheets a job has, and where each page of a sheet is
// placed (viewport origin and extent in device units).
#pragma once

namespace prn {

// Pages of one sheet (1-based), in slot order; count 0 leaves the sheet's
// slots as they were (a one-up sheet past the range).
struct SheetPages {
  long page[4];
  int count;
};
// layout 0 one-up, 1 two-up, 2 and 3 four-up; with a range, pages are
// shifted by first - 1 and end at last; without one, two- and four-up
// sheets end at the highest page.
SheetPages PagesOfSheet(int layout, long sheet, bool range, long first, long last, long highest);

// The framework's maximum page (sheets) for a page count.
long SheetCount(int layout, long pages);

struct Viewport {
  long x, y, cx, cy;
};
// Slot s of a sheet: kind 0 actual size, 1 free scale (p percent), 2 whole
// paper; margins mx, my and the physical offsets in device units, W x H
// the target paper.
Viewport SlotViewport(int layout, int kind, bool portraitSheet, int slot, long mx, long my, long offX, long offY,
                      long W, long H, long p);

}  // namespace prn
