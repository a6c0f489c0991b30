// Geometry and painting of the grid: where each area, record, line and
// cell lies, the scroll bars' ranges, and the painting of invalid rows
// through a back buffer.
#include <gdi/gdi.h>
#include <gdi/window.h>
#include <win/ctl.h>

#include <strings.h>

#include <algorithm>
#include <functional>

#include "TGridCtl.h"

namespace tgrid {

// Turns the grid's state into pixel geometry and draws from it. Layout works out, for each of the
// three stacked areas, every cell's line and x and the record height. CellRect, HitTest, the
// scroll limits and PaintArea read those cached values, so Layout has to run again after columns,
// widths, line splits, row height or font change. Areas are numbered -1, 0 and 1 from top to
// bottom and stored at m_area[a + 1]. Records scroll by m_top in area 0 alone, while the sideways
// scroll from m_left shifts the unfixed cells of all three. Paint draws the areas into the back
// buffer and copies the update rectangle to the window.
Cell& Area::At(long row, long col) {
  // Neither index may be negative: -1 casts to the largest size_t, the + 1 wraps it to 0, and the
  // resize would empty the table.
  if (static_cast<size_t>(row) >= cells.size()) cells.resize(static_cast<size_t>(row) + 1);
  auto& r = cells[static_cast<size_t>(row)];
  if (static_cast<size_t>(col) >= r.size()) {
    // A row filled cell by cell is allocated once, at the record's width.
    if (r.capacity() <= static_cast<size_t>(col))
      r.reserve(std::max(static_cast<size_t>(col) + 1, static_cast<size_t>(std::max(cols, 0L))));
    r.resize(static_cast<size_t>(col) + 1);
  }
  return r[static_cast<size_t>(col)];
}

// The area owns its cells' bitmaps. Each handle is cleared once deleted, so a second call finds
// nothing to free.
void Area::FreePictures() {
  for (auto& r : cells)
    for (Cell& c : r)
      if (c.picture) {
        DeleteObject(c.picture);
        c.picture = nullptr;
      }
}

// A cell's own format replaces the column's as a whole; the bits are not combined. A column
// outside the table gives 0.
long Area::FormatOf(long row, long col) const {
  const Cell* c = Find(row, col);
  if (c && c->format != kNone) return c->format;
  return col >= 0 && col < static_cast<long>(this->col.size()) ? this->col[col].format : 0;
}

namespace {
// Measures on the screen DC; a null font measures the one that DC already holds. If no metrics
// come back, 12 stands in, so a line never gets a height of zero.
int FontHeight(HFONT f) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = f ? SelectObject(dc, f) : nullptr;
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  if (old) SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 12;
}
// kNone marks a colour that was not set, so d is used in its place.
COLORREF Or(long c, COLORREF d) { return c == kNone ? d : static_cast<COLORREF>(c); }
}  // namespace

void TGrid::Layout() {
  for (Area& a : m_area) {
    a.col.resize(static_cast<size_t>(std::max(0L, a.cols)));
    a.cellLine.assign(a.col.size(), 0);
    a.cellX.assign(a.col.size(), 0);
    long line = 0, left = a.lineCells.empty() ? a.cols : a.lineCells[0];
    int x = 0;
    for (size_t c = 0; c < a.col.size(); ++c) {
      // A loop, not a single test, so that lines given zero cells are stepped over.
      while (left <= 0 && line + 1 < static_cast<long>(a.lineCells.size())) {
        ++line;
        left = a.lineCells[static_cast<size_t>(line)];
        x = 0;
      }
      a.cellLine[c] = static_cast<int>(line);
      a.cellX[c] = x;
      // The extra pixel is the vertical line after the cell: widths 90 and 180 put the first three
      // cells at x 0, 91 and 272.
      x += static_cast<int>(a.col[c].width) + 1;
      --left;
    }
    a.lines = std::max<int>(1, static_cast<int>(a.lineCells.size()));
    a.lineH = a.rowHeight > 0 ? static_cast<int>(a.rowHeight) : FontHeight(a.font) + 6;
    // Each line carries one pixel of horizontal rule below it: two lines of 20 make a record of
    // 42.
    a.recH = a.lines * (a.lineH + 1);
  }
}

// The strips for both scroll bars are taken off whether or not there is anything to scroll. The
// max keeps the rectangle from turning inside out in a tiny window.
RECT TGrid::CellsRect() const {
  RECT c;
  GetClientRect(m_hwnd, &c);
  c.right = std::max(c.left, c.right - GetSystemMetrics(SM_CXVSCROLL));
  c.bottom = std::max(c.top, c.bottom - GetSystemMetrics(SM_CYHSCROLL));
  return c;
}

// The body takes what the other two areas leave. The recursion stops after one step, because areas
// -1 and 1 are computed from their own records.
int TGrid::AreaHeight(int a) const {
  const Area& ar = m_area[a + 1];
  if (a == 0) {
    RECT c = CellsRect();
    return std::max(0, static_cast<int>(c.bottom - c.top) - AreaHeight(-1) - AreaHeight(1));
  }
  return static_cast<int>(ar.Shown()) * ar.recH;
}

// The bottom area is anchored to the lower edge, but never rises over the top one. With a cell
// height of 100, a top area of 30 and a bottom area of 80, it starts at 30, not at 20.
int TGrid::AreaTop(int a) const {
  RECT c = CellsRect();
  if (a < 0) return c.top;
  if (a == 0) return c.top + AreaHeight(-1);
  return std::max(c.top + AreaHeight(-1), static_cast<int>(c.bottom) - AreaHeight(1));
}

// Measured on the body and applied to all areas. Two fixed cells of widths 90 and 180 give 91 +
// 180 + 1 = 272, the x where the scrolled cells begin.
int TGrid::FixedWidth() const {
  const Area& b = m_area[1];
  if (m_fixed <= 0 || b.col.empty()) return 0;
  long n = std::min<long>(m_fixed, static_cast<long>(b.col.size()));
  // The fixed cells are the first ones of the body's first line.
  long last = 0;
  for (long c = 0; c < n && b.cellLine[c] == 0; ++c) last = c;
  return b.cellX[last] + static_cast<int>(b.col[last].width) + 1;
}

// The distance that brings column m_left to just right of the fixed cells: its cellX less this
// value is FixedWidth. An m_left within the fixed cells or past the table means no scroll.
int TGrid::ScrollX() const {
  const Area& b = m_area[1];
  if (m_left <= m_fixed || m_left >= static_cast<long>(b.col.size())) return 0;
  return b.cellX[m_left] - FixedWidth();
}

// Rounds down, where RowsInView rounds up: a body of 110 pixels with records of 21 has 5 full rows
// and 6 in view, the last one cut off.
long TGrid::FullRows() const {
  const Area& b = m_area[1];
  return b.recH > 0 ? AreaHeight(0) / b.recH : 0;
}

long TGrid::RowsInView() const {
  const Area& b = m_area[1];
  if (b.recH <= 0) return 0;
  long n = (AreaHeight(0) + b.recH - 1) / b.recH;
  return std::max(0L, std::min(n, b.Shown() - m_top));
}

// Sixty records with five full rows give 55. When not even one record fits, counting it as one
// still lets the last record reach the top.
long TGrid::MaxTop() const { return std::max(0L, m_area[1].Shown() - std::max(1L, FullRows())); }

// Finds the first column from which the rest of the first line fits beside the fixed cells. Eight
// columns of 80 end at 648; with a view of 240 and none fixed, column 5 leaves 243 and fails,
// column 6 leaves 162 and is returned. If none fits, the last column is.
long TGrid::MaxLeft() const {
  const Area& b = m_area[1];
  long last = -1;
  for (size_t c = 0; c < b.col.size() && b.cellLine[c] == 0; ++c) last = static_cast<long>(c);
  if (last < m_fixed) return std::max(0L, m_fixed);
  RECT cr = CellsRect();
  const int view = static_cast<int>(cr.right - cr.left) - FixedWidth();
  const int end = b.cellX[last] + static_cast<int>(b.col[last].width) + 1;
  for (long l = m_fixed; l <= last; ++l)
    if (end - b.cellX[l] <= view) return l;
  return last;
}

// Decided by position, not by index, so a cell on a later line, or in another area, stays put when
// it lies wholly within the fixed width.
bool TGrid::IsFixed(const Area& ar, long col) const {
  return ar.cellX[col] + ar.col[col].width + 1 <= FixedWidth();
}

// Matches only the cell a merge starts from; Covered finds the cells hidden beneath it.
const Merge* TGrid::MergeAt(const Area& ar, long row, long col) const {
  for (const Merge& m : ar.merges)
    if (m.row == row && m.col == col) return &m;
  return nullptr;
}

// Gives client coordinates without the rule at the right and bottom, so the neighbour starts at
// right + 1. The result is not clipped, and a row beyond the last one still gets a rectangle. On
// false, r is left untouched.
bool TGrid::CellRect(int a, long row, long col, RECT* r, bool merged) const {
  const Area& ar = m_area[a + 1];
  if (col < 0 || col >= static_cast<long>(ar.col.size()) || row < 0) return false;
  int y = AreaTop(a) + static_cast<int>((a == 0 ? row - m_top : row)) * ar.recH + ar.cellLine[col] * (ar.lineH + 1);
  int x = ar.cellX[col];
  if (!IsFixed(ar, col)) x -= ScrollX();
  RECT c = CellsRect();
  x += c.left;
  *r = RECT{x, y, x + static_cast<int>(ar.col[col].width), y + ar.lineH};
  if (merged)
    if (const Merge* m = MergeAt(ar, row, col)) {
      long lastCol = col;
      // A merge is cut short at the end of its line or of the column table, since x values on the
      // next line start again at 0.
      for (long k = col + 1; k < col + m->cells && k < static_cast<long>(ar.col.size()) && ar.cellLine[k] == ar.cellLine[col]; ++k)
        lastCol = k;
      r->right = r->left + (ar.cellX[lastCol] - ar.cellX[col]) + static_cast<int>(ar.col[lastCol].width);
      // Two lines of 20 give 2 * 21 - 1 = 41, which ends where the second line's own cell would
      // end.
      r->bottom = r->top + static_cast<int>(std::max(1L, m->lines)) * (ar.lineH + 1) - 1;
    }
  return true;
}

// Tells whether another cell's merge in the same record hides this one, by comparing the plain
// rectangle with the merged one.
bool TGrid::Covered(const Area& ar, long row, long col) const {
  if (ar.merges.empty()) return false;
  // The area's number comes from its address, so ar has to be an element of m_area itself, never a
  // copy.
  const int a = static_cast<int>(&ar - m_area) - 1;
  RECT me;
  if (!CellRect(a, row, col, &me, false)) return false;
  for (const Merge& m : ar.merges) {
    if (m.row != row || m.col == col) continue;
    RECT big;
    if (!CellRect(a, row, m.col, &big)) continue;
    if (me.left >= big.left && me.right <= big.right && me.top >= big.top && me.bottom <= big.bottom) return true;
  }
  return false;
}

// Unlike CellRect, this includes the rules and spans the full width of the cells' rectangle.
RECT TGrid::RowRect(int a, long row) const {
  const Area& ar = m_area[a + 1];
  RECT c = CellsRect();
  int y = AreaTop(a) + static_cast<int>((a == 0 ? row - m_top : row)) * ar.recH;
  return RECT{c.left, y, c.right, y + ar.recH};
}

// The reverse of CellRect. Below an area's last record both row and column are -1; inside a record
// but beside its cells only the column is.
Hit TGrid::HitTest(POINT p) const {
  Hit h;
  RECT c = CellsRect();
  if (p.x < c.left || p.x >= c.right || p.y < c.top || p.y >= c.bottom) return h;
  for (int a = -1; a <= 1; ++a) {
    const Area& ar = m_area[a + 1];
    const int top = AreaTop(a), height = AreaHeight(a);
    if (p.y < top || p.y >= top + height || ar.recH <= 0) continue;
    h.area = a;
    // With m_top 10 and records of 21, a point 50 pixels into the body falls in row 50 / 21 + 10 =
    // 12.
    long row = (p.y - top) / ar.recH + (a == 0 ? m_top : 0);
    if (row >= ar.Shown()) return Hit{a, -1, -1};
    // Merged cells first, then the cell of the line under the point.
    for (const Merge& m : ar.merges) {
      RECT r;
      if (m.row == row && CellRect(a, row, m.col, &r) && p.x >= r.left && p.x <= r.right && p.y >= r.top &&
          p.y <= r.bottom)
        return Hit{a, row, m.col};
    }
    // Ascending order matters: on each line the fixed cells come first, so they win over scrolled
    // cells that have slid under them. The <= tests count the rule at the right and bottom as part
    // of the cell.
    for (long col = 0; col < static_cast<long>(ar.col.size()); ++col) {
      RECT r;
      CellRect(a, row, col, &r, false);
      if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom && !Covered(ar, row, col))
        return Hit{a, row, col};
    }
    return Hit{a, row, -1};
  }
  return h;
}

// Both bars count in records or columns, not pixels. A bar's highest position is nMax - nPage + 1,
// so the values are chosen to make that agree with MaxTop and MaxLeft: 60 records with a page of 5
// give 59 - 5 + 1 = 55.
void TGrid::UpdateScrollBars() {
  if (!m_vsb || !m_hsb) return;
  const Area& b = m_area[1];
  // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll instead of hiding it, which suits
  // the strips CellsRect sets aside.
  SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
  si.nMax = static_cast<int>(std::max(0L, b.Shown() - 1));
  si.nPage = static_cast<UINT>(std::max(1L, FullRows()));
  si.nPos = static_cast<int>(m_top);
  SetScrollInfo(m_vsb, SB_CTL, &si, TRUE);
  long last = m_fixed;
  for (size_t c = 0; c < b.col.size() && b.cellLine[c] == 0; ++c) last = static_cast<long>(c);
  const long maxLeft = MaxLeft();
  si.nMin = 0;
  si.nMax = static_cast<int>(std::max(0L, last - m_fixed));
  // With last 7, no fixed columns and a MaxLeft of 6, the page is 2 and the range ends at 7, so
  // the thumb stops at 6.
  si.nPage = static_cast<UINT>(std::max(1L, last - maxLeft + 1));
  si.nPos = static_cast<int>(std::max(0L, m_left - m_fixed));
  SetScrollInfo(m_hsb, SB_CTL, &si, TRUE);
}

// The first colour found wins: selection, the cell's own, state, current row, row, column, area.
// In the state area the switch always returns, so the colours after it never show there.
COLORREF TGrid::BackOf(int a, long row, long col, const Cell* c) const {
  const Area& ar = m_area[a + 1];
  if (a == 0 && InStateArea(row, col)) {
    auto s = m_selection.find(row);
    if (s != m_selection.end() && col >= s->second.first && col <= s->second.second) return m_stateColour[0];
  }
  if (c && c->back != kNone) return static_cast<COLORREF>(c->back);
  if (a == 0 && InStateArea(row, col)) {
    // A cell that was never stored counts as state 0. States without a case of their own share
    // entry 0 with the selection.
    switch (c ? c->state : 0) {
      case 0: return m_stateColour[1];
      case 2: return m_stateColour[2];
      case 4: return m_stateColour[3];
      case 5: return m_stateColour[4];
      default: return m_stateColour[0];
    }
  }
  if (a == 0 && row == m_curRow && ar.curRow != kNone) return static_cast<COLORREF>(ar.curRow);
  if (auto r = ar.rowBack.find(row); r != ar.rowBack.end() && r->second != kNone) return static_cast<COLORREF>(r->second);
  if (ar.col[col].back != kNone) return static_cast<COLORREF>(ar.col[col].back);
  return Or(ar.back, a == 0 ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
}

// Cell, then row, then column, then black; selection, state and current row do not change the text
// colour.
COLORREF TGrid::ForeOf(int a, long row, long col, const Cell* c) const {
  const Area& ar = m_area[a + 1];
  if (c && c->fore != kNone) return static_cast<COLORREF>(c->fore);
  if (auto r = ar.rowFore.find(row); r != ar.rowFore.end() && r->second != kNone) return static_cast<COLORREF>(r->second);
  if (ar.col[col].fore != kNone) return static_cast<COLORREF>(ar.col[col].fore);
  return RGB(0, 0, 0);
}

// Draws background, then button or raised edge, then picture or text. The caller sets the clip,
// font and transparent mode, and draws the rules. A picture cell without a bitmap falls through to
// its text.
void TGrid::PaintCell(HDC dc, int a, long row, long col, const RECT& r) {
  const Area& ar = m_area[a + 1];
  const Cell* c = ar.Find(row, col);
  const long fmt = c && c->format != kNone ? c->format : ar.col[col].format;
  RECT box = r;
  SetDCBrushColor(dc, BackOf(a, row, col, c));
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  if (fmt & kButton) {
    RECT b = box;
    InflateRect(&b, -1, -1);
    DrawFrameControl(dc, &b, DFC_BUTTON, DFCS_BUTTONPUSH);
  } else if (fmt & kRaised) {
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT);
  }
  if ((fmt & kPicture) && c && c->picture) {
    BITMAP bm{};
    GetObject(c->picture, sizeof bm, &bm);
    const int aw = box.right - box.left - 2, ah = box.bottom - box.top - 2;
    if (bm.bmWidth > 0 && bm.bmHeight > 0 && aw > 0 && ah > 0) {
      int w = bm.bmWidth, h = bm.bmHeight;
      if (w > aw || h > ah) {  // shrunk to fit, never enlarged
        // The smaller ratio keeps the proportions: 100 by 50 in a space of 40 by 30 scales by 0.4
        // to 40 by 20. The max below stops a very thin picture from being truncated to zero.
        const double s = std::min(static_cast<double>(aw) / w, static_cast<double>(ah) / h);
        w = std::max(1, static_cast<int>(w * s));
        h = std::max(1, static_cast<int>(h * s));
      }
      HDC src = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(src, c->picture);
      const int x = box.left + (box.right - box.left - w) / 2, y = box.top + (box.bottom - box.top - h) / 2;
      SetStretchBltMode(dc, HALFTONE);
      StretchBlt(dc, x, y, w, h, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
      // The bitmap has to leave this DC before the DC goes, because it belongs to the cell and can
      // be selected into only one DC at a time.
      SelectObject(src, old);
      DeleteDC(src);
    }
    return;  // the text is kept, not shown
  }
  if (!c || c->text.empty()) return;
  UINT align = (fmt & kCentre) ? DT_CENTER : (fmt & kRight) ? DT_RIGHT : DT_LEFT;
  // A button's caption is centred whatever alignment bits the format carries.
  if (fmt & kButton) align = DT_CENTER;
  UINT flags = align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (ar.col[col].ellipsis) flags |= DT_END_ELLIPSIS;
  RECT t = box;
  InflateRect(&t, -2, 0);
  SetTextColor(dc, ForeOf(a, row, col, c));
  DrawText(dc, c->text.c_str(), static_cast<int>(c->text.size()), &t, flags);
}

// Draws the part of one area that lies inside update: bare background first, then scrolled cells,
// fixed cells and merges, and last the current cell's frame, which has to lie over the rules.
void TGrid::PaintArea(HDC dc, int a, const RECT& update) {
  const Area& ar = m_area[a + 1];
  RECT cr = CellsRect();
  const int top = AreaTop(a), height = AreaHeight(a);
  RECT band{cr.left, top, cr.right, top + height};
  RECT clip;
  if (!IntersectRect(&clip, &band, &update)) return;
  const COLORREF areaColour = Or(ar.area, a == 0 ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
  SetDCBrushColor(dc, areaColour);
  HBRUSH areaBrush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  if (ar.col.empty() || ar.recH <= 0) {
    FillRect(dc, &clip, areaBrush);
    return;
  }
  const long first = a == 0 ? m_top : 0;
  // Rounds up to take in a record cut off at the bottom: height 110, records of 21 and first 10
  // give 10 + 6 - 1 = 15, unless the records end sooner.
  const long last = std::min(ar.Shown() - 1, first + (height + ar.recH - 1) / ar.recH - 1);
  const int fixedW = FixedWidth() + cr.left;
  // The area's colour where no cell lies: right of the cells and below them.
  int right = fixedW;
  for (size_t c = 0; c < ar.col.size(); ++c) {
    int end = cr.left + ar.cellX[c] + static_cast<int>(ar.col[c].width) + 1;
    if (!IsFixed(ar, static_cast<long>(c))) end -= ScrollX();
    right = std::max(right, end);
  }
  const int bottom = top + static_cast<int>(std::max(0L, last - first + 1)) * ar.recH;
  RECT rest{std::max<LONG>(clip.left, right), clip.top, clip.right, clip.bottom};
  if (rest.left < rest.right) FillRect(dc, &rest, areaBrush);
  // Stops at right, because rest has already filled everything beyond it down to the bottom.
  RECT below{clip.left, std::max<LONG>(clip.top, bottom), std::min<LONG>(clip.right, right), clip.bottom};
  if (below.top < below.bottom && below.left < below.right) FillRect(dc, &below, areaBrush);
  // Leaves before the pen is made, so there is nothing to restore or delete.
  if (last < first) return;

  HPEN pen = CreatePen(PS_SOLID, 1, Or(ar.line, RGB(192, 192, 192)));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldFont = ar.font ? SelectObject(dc, ar.font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  // Only records touching the clip are drawn. The clip was cut to the area's band, so clip.top -
  // top is never negative.
  const long startRow = std::max(first, first + (clip.top - top) / ar.recH);
  const long endRow = std::min(last, first + (clip.bottom - 1 - top) / ar.recH);
  // The rules lie just outside the cell, at right and bottom. LineTo leaves out its end point,
  // hence the + 1 that fills the corner.
  auto lines = [&](const RECT& r) {
    MoveToEx(dc, r.right, r.top, nullptr);
    LineTo(dc, r.right, r.bottom + 1);
    MoveToEx(dc, r.left, r.bottom, nullptr);
    LineTo(dc, r.right + 1, r.bottom);
  };
  // Scrolled cells, clipped to the right of the fixed ones, then the fixed;
  // one clip per column, so a text never runs into its neighbour.
  for (int pass = 0; pass < 2; ++pass) {
    RECT region = clip;
    if (pass == 0) region.left = std::max<LONG>(region.left, fixedW);
    else region.right = std::min<LONG>(region.right, fixedW);
    if (region.left >= region.right) continue;
    for (long col = 0; col < static_cast<long>(ar.col.size()); ++col) {
      RECT r0;
      // Measured once for the first row; the rows below reuse it, moved down by whole records.
      CellRect(a, startRow, col, &r0, false);
      const bool fixed = IsFixed(ar, col);
      if (fixed != (pass == 1) || r0.right + 1 <= region.left || r0.left >= region.right) continue;
      // IntersectClipRect can only narrow the clip, so each column saves the DC and restores it
      // before the next.
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, std::max<LONG>(region.left, r0.left), region.top, std::min<LONG>(region.right, r0.right + 1),
                        region.bottom);
      for (long row = startRow; row <= endRow; ++row) {
        RECT r = r0;
        OffsetRect(&r, 0, static_cast<int>(row - startRow) * ar.recH);
        // Cells that start a merge or lie under one are left to the loop over merges below; drawn
        // here, they would put rules across the merged cell.
        if (!ar.merges.empty() && (MergeAt(ar, row, col) || Covered(ar, row, col))) continue;
        PaintCell(dc, a, row, col, r);
        lines(r);
      }
      RestoreDC(dc, saved);
    }
    // Merged cells reach past their column: a clip of their own each.
    for (const Merge& m : ar.merges) {
      if (m.row < startRow || m.row > endRow || m.col >= static_cast<long>(ar.col.size())) continue;
      RECT r;
      CellRect(a, m.row, m.col, &r);
      const bool fixed = IsFixed(ar, m.col);
      if (fixed != (pass == 1) || r.right + 1 <= region.left || r.left >= region.right) continue;
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, std::max<LONG>(region.left, r.left), region.top, std::min<LONG>(region.right, r.right + 1),
                        region.bottom);
      PaintCell(dc, a, m.row, m.col, r);
      lines(r);
      RestoreDC(dc, saved);
    }
  }
  if (oldFont) SelectObject(dc, oldFont);
  // The pen must be out of the DC before it can be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  // The current cell's frame.
  if (a == 0 && m_curRow >= m_top && m_curRow <= last) {
    RECT r;
    // Fails when the current column is outside the table, and then no frame is drawn.
    if (CellRect(0, m_curRow, m_curCol, &r)) {
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
      SetDCBrushColor(dc, Or(ar.frame, RGB(0, 0, 0)));
      HBRUSH fb = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
      RECT f = r;
      // Two one-pixel frames: the first lies on the surrounding rules, the second on the cell's
      // own edge. InvalidateRow and InvalidateCell grow their rectangles by 2 to take this in.
      InflateRect(&f, 1, 1);
      FrameRect(dc, &f, fb);
      InflateRect(&f, -1, -1);
      FrameRect(dc, &f, fb);
      RestoreDC(dc, saved);
    }
  }
}

void TGrid::Paint(HDC dc, const RECT& update) {
  RECT client;
  GetClientRect(m_hwnd, &client);
  const int w = client.right, h = client.bottom;
  if (w <= 0 || h <= 0) return;
  // Drawn in a back buffer kept between paints, then shown at once.
  if (!m_backDC || m_backSize.cx != w || m_backSize.cy != h) {
    // The DC goes first, as a bitmap cannot be deleted while it is still selected into one.
    if (m_backDC) DeleteDC(m_backDC);
    if (m_backBmp) DeleteObject(m_backBmp);
    m_backDC = CreateCompatibleDC(dc);
    m_backBmp = CreateCompatibleBitmap(dc, w, h);
    SelectObject(m_backDC, m_backBmp);
    m_backSize = SIZE{w, h};
  }
  HDC mem = m_backDC;
  for (int a = -1; a <= 1; ++a) PaintArea(mem, a, update);
  // The corner between the scroll bars.
  RECT cr = CellsRect();
  RECT corner{cr.right, cr.bottom, client.right, client.bottom};
  FillRect(mem, &corner, GetSysColorBrush(COLOR_BTNFACE));
  // What lies over the grid (the owners' editors, its own editor) keeps
  // its pixels: the grid never paints over a shown child or sibling.
  ForEachOver(update, [&](HWND, const RECT& r) { ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom); });
  // Buffer and window share the same coordinates. Only the update rectangle is copied, because the
  // rest of a newly made buffer has not been drawn yet.
  BitBlt(dc, update.left, update.top, update.right - update.left, update.bottom - update.top, mem, update.left,
         update.top, SRCCOPY);
}

// Calls fn for each visible child and sibling that overlaps area, which is in client coordinates,
// as is the overlap fn receives. The comparison is made in screen coordinates, which all these
// windows share. Siblings count whatever their place in the window order.
void TGrid::ForEachOver(const RECT& area, const std::function<void(HWND, const RECT&)>& fn) const {
  RECT scr = area;
  MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&scr), 2);
  auto visit = [&](HWND w) {
    if (w == m_hsb || w == m_vsb || !IsWindowVisible(w)) return;
    RECT wr, x;
    GetWindowRect(w, &wr);
    // A closed drop-down list shows only its field.
    COMBOBOXINFO ci{};
    ci.cbSize = sizeof ci;
    char cls[16] = {};
    GetClassName(w, cls, sizeof cls);
    // A group box around the grid is a frame, not something over it.
    if (strcasecmp(cls, "Button") == 0 && (GetWindowLong(w, GWL_STYLE) & 0xF) == BS_GROUPBOX) return;
    // With an item rectangle ending at 20, a closed list is cut to a height of 22, so the grid
    // under its undropped part is still painted.
    if (strcasecmp(cls, "ComboBox") == 0 && GetComboBoxInfo(w, &ci) && !SendMessage(w, CB_GETDROPPEDSTATE, 0, 0))
      wr.bottom = std::min<LONG>(wr.bottom, wr.top + ci.rcItem.bottom + 2);
    if (!IntersectRect(&x, &wr, &scr)) return;
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&x), 2);
    fn(w, x);
  };
  for (HWND c = GetWindow(m_hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) visit(c);
  if (HWND parent = GetParent(m_hwnd))
    for (HWND s = GetWindow(parent, GW_CHILD); s; s = GetWindow(s, GW_HWNDNEXT))
      if (s != m_hwnd) visit(s);
}

// Does not change the order of windows; it only invalidates those that overlap moved, a rectangle
// in client coordinates, together with their children.
void TGrid::RaiseOwnersEditors(const RECT& moved) {
  // Scrolling moved the pixels under what lies over the grid: it paints again.
  ForEachOver(moved, [](HWND w, const RECT&) {
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  });
}

// While m_redraw is off the request is dropped, not remembered, so turning redrawing back on calls
// for a fresh invalidation.
void TGrid::InvalidateAll() {
  if (m_redraw) InvalidateRect(m_hwnd, nullptr, TRUE);
}

void TGrid::InvalidateRow(int a, long row) {
  if (!m_redraw) return;
  RECT r = RowRect(a, row);
  InflateRect(&r, 0, 2);  // the frame reaches over the lines
  InvalidateRect(m_hwnd, &r, TRUE);
}

// Takes the merged size when the cell starts a merge. A column outside the table invalidates
// nothing.
void TGrid::InvalidateCell(int a, long row, long col) {
  if (!m_redraw) return;
  RECT r;
  if (!CellRect(a, row, col, &r)) return;
  InflateRect(&r, 2, 2);
  InvalidateRect(m_hwnd, &r, TRUE);
}

}  // namespace tgrid
