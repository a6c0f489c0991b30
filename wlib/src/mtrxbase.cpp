// The behaviour both matrix grid forms share: geometry, scrolling, the
// keyboard and mouse, marks, cell bitmaps, the hover tip and painting.
// The second form's differences (no scroll bar, exact fit, display colours,
// embossed separators, the unfocused current line) are switched on by the
// fields CMtrxLst2 and CInterMtrx2 set; with form 1 they are never read.
#include <wlib/mtrxlst.h>

#include <algorithm>
#include <cstring>
#include <new>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/afxctl.h>
#include <win/ctl.h>
#include <wlib/drawhelp.h>

namespace {

// A cell slot holds 260 bytes of text and the terminating zero; ShowData cuts longer text to fit.
constexpr int kCellBytes = 261;
// Capacity of the boundary, alignment and colour arrays of a row. N columns need N + 1 boundaries,
// which is why Init stops at 511 columns.
constexpr int kMaxBounds = 512;
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT_PTR kTipTimer = 10;
const MTRX_COLOR kDefaultColours = {0x00FFFFFF, 0x00C0FFC0, 0x00C0C0C0, 0x00808080, 0x00000000};

// Last hovered cell, shared by all grids of the process.
long g_tipLine = -1, g_tipCol = -1, g_tipRow = -1, g_tipCount = -1;

}  // namespace

IMPLEMENT_DYNAMIC(CMtrxBase, CWnd)

BEGIN_MESSAGE_MAP(CMtrxBase, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
ON_WM_VSCROLL()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_KEYUP()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CMtrxBase::CMtrxBase() : CMtrxBase(nullptr, nullptr, 0, 1) {}

// The colours are copied, but the font is kept as a pointer and not deleted by the destructor, so
// it must outlive the grid. The trailing () zeroes the arrays, so a row has no boundaries at other
// than 0 until SetColumnLayout. Cell text is allocated later, by Init.
CMtrxBase::CMtrxBase(CFont* font, MTRX_COLOR* colours, short screenPoints, int form)
    : m_nScreenPoints(screenPoints), m_pFont(font), m_color(colours ? *colours : kDefaultColours), m_nForm(form) {
  for (int r = 0; r < 4; ++r) {
    m_pX[r] = new (std::nothrow) short[kMaxBounds]();
    m_pAlign[r] = new (std::nothrow) short[kMaxBounds]();
    m_pCellColor[r] = new (std::nothrow) COLORREF[kMaxBounds]();
  }
  m_pGdi = new (std::nothrow) CGdi;
  if (m_pGdi) m_pGdi->SetFont(font);
}

// The marks array is not freed here because it belongs to the caller of SetMarks; the arrays that
// shadow it are the grid's own.
CMtrxBase::~CMtrxBase() {
  for (int r = 0; r < 4; ++r) {
    delete[] m_pX[r];
    delete[] m_pAlign[r];
    delete[] m_pCellColor[r];
    delete[] m_pCells[r];
  }
  delete[] m_pMarkShown;
  delete[] m_pProv;
  delete[] m_pProvShown;
  TermBitMap();
  delete m_pGdi;
  if (m_pToolTip) {
    if (m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
    delete m_pToolTip;
  }
}

// ---- set-up ---------------------------------------------------------------------

int CMtrxBase::Init(int oneFocus, CWnd* owner, long count, short rows, short startAtEnd, UINT m1, UINT m2, UINT m3,
                    UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, short maxColumns,
                    short countOpen, short scrollMode, UINT moreDataMsg, UINT shiftReleasedMsg) {
  // Per-row storage has four entries, so the row count is forced into 1 to 4 before anything is
  // indexed with it. Init can be called again: the old cell buffers are freed before new ones are
  // made.
  if (rows < 1) rows = 1;
  if (rows > 4) rows = 4;
  if (maxColumns < 0) maxColumns = 0;
  if (maxColumns > kMaxBounds - 1) maxColumns = kMaxBounds - 1;
  for (int r = 0; r < 4; ++r) {
    delete[] m_pCells[r];
    m_pCells[r] = nullptr;
    if (r < rows && maxColumns > 0)
      m_pCells[r] = new (std::nothrow) char[static_cast<size_t>(maxColumns) * kCellBytes]();
    m_nColorMode[r] = 0;
    m_rgbRow[r] = 0;
  }
  m_bOneFocus = oneFocus;
  m_pOwner = owner;
  m_lCount = count < 0 ? 0 : count;
  m_nRows = rows;
  m_nStartEnd = startAtEnd;
  // Owner messages by index: 0 asks for a line's text (slot, line); 1 is Enter (wParam 0) or a
  // double click (1); 2 passes a key; 3 reports the line just left (0, old line) or a scroll (1,
  // current line); 4 is the right button with a point; 5 a cell click; 6 focus gained; 7 a click
  // on the line just past the data. A number of 0 switches that message off.
  UINT msgs[8] = {m1, m2, m3, m4, m5, m6, m7, m8};
  std::copy(msgs, msgs + 8, m_msg);
  m_nKeysToOwner = keysToOwner;
  m_nMaxCols = maxColumns;
  // An open count means more lines may follow: Scroll and MoreDataTest then ask the owner for them
  // through m_msgMore until ExchangeDataCount closes the count.
  m_nCountFinal = countOpen ? 0 : 1;
  m_nScrollMode = scrollMode;
  m_msgMore = moreDataMsg;
  m_msgShift = shiftReleasedMsg;
  // Marking is switched off here, so SetMarks has to be called after Init to take effect.
  m_nMarkMode = 0;
  m_lTop = 0;
  m_lCur = 0;
  // Must run after m_nRows is set and before Place, which divides by the line height.
  MeasureFont();
  // If the window has no size yet, placing is left to the first OnSize.
  if (m_hWnd) {
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() > 0 && rc.Height() > 0) {
      Place(rc.Width(), rc.Height(), true, true);
      SetRange();
      Invalidate(TRUE);
    }
  }
  return 1;
}

void CMtrxBase::MeasureFont() {
  TEXTMETRIC tm{};
  if (m_hWnd) {
    CClientDC dc(this);
    CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    dc.GetTextMetrics(&tm);
    if (old) dc.SelectObject(old);
  } else {
    HDC hdc = ::GetDC(nullptr);
    CDC* dc = CDC::FromHandle(hdc);
    CFont* old = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
    dc->GetTextMetrics(&tm);
    if (old) dc->SelectObject(old);
    ::ReleaseDC(nullptr, hdc);
  }
  m_nRowHeight = tm.tmHeight + 6;
  m_nLineHeight = std::max(1, m_nRowHeight * m_nRows);
  // Width of the strip at the left edge where Click starts marking lines.
  m_nBtnWidth = 2 * tm.tmAveCharWidth;
}

// Fills one row of the single line buffer that all lines share, so the line number is ignored. The
// owner has to call this while it handles message 0, since RequestRow's caller reads the cells as
// soon as that returns. A null entry in texts gives an empty cell.
void CMtrxBase::ShowData(long, short row, char** texts, unsigned long colour) {
  if (row < 0 || row >= m_nRows || !texts || !m_pCells[row]) return;
  short n = std::min(m_nTextCols[row], m_nMaxCols);
  for (short i = 0; i < n; ++i) {
    char* cell = Cell(row, i);
    const char* s = texts[i] ? texts[i] : "";
    size_t len = std::min<size_t>(std::strlen(s), kCellBytes - 1);
    std::memcpy(cell, s, len);
    cell[len] = 0;
  }
  // Colour 0 sets the mode to 0, the state Init leaves, so black cannot be told from no colour
  // here.
  m_nColorMode[row] = colour ? 1 : 0;
  m_rgbRow[row] = static_cast<COLORREF>(colour);
}

// Takes boundaries, not columns: the x values 0, 50, 120 describe two columns, 0 to 49 and 50 to
// 119. Missing x values and formats become 0.
void CMtrxBase::SetColumnLayout(short row, short boundaries, const short* x, const short* formats,
                                short formatCount) {
  if (row < 0 || row > 3) return;
  boundaries = std::clamp<short>(boundaries, 0, kMaxBounds);
  m_nBounds[row] = boundaries;
  for (short i = 0; i < boundaries; ++i) m_pX[row][i] = x ? x[i] : 0;
  for (short i = 0; i < kMaxBounds; ++i) {
    short f = formats && i < formatCount ? formats[i] : 0;
    // Formats of 16 and up are stored less 16, so 17 becomes 1 while 5 stays 5.
    m_pAlign[row][i] = f >= 16 ? static_cast<short>(f - 16) : f;
  }
}

void CMtrxBase::SetScrolledColumns(short first, short scrollable) {
  m_nFirstScrolled = first;
  m_nScrollCols = scrollable;
}

// The marks array stays the caller's, needs room for capacity entries and must live as long as the
// grid uses it. The grid writes line numbers straight into it, with -1 for a free entry, so the
// owner can read the marks there at any time.
void CMtrxBase::SetMarks(short capacity, long* marks, UINT addedMsg, UINT clearedMsg) {
  delete[] m_pMarkShown;
  delete[] m_pProv;
  delete[] m_pProvShown;
  m_pMarkShown = nullptr;
  m_pProv = nullptr;
  m_pProvShown = nullptr;
  // Capacity and mode stay 0 until all the arrays exist. After a failed allocation the loops over
  // the marks therefore run zero times and touch no null pointer.
  m_nMarkCap = 0;
  m_nMarkMode = 0;
  m_pMarks = marks;
  if (!marks || capacity <= 0) return;
  m_pMarkShown = new (std::nothrow) short[static_cast<size_t>(capacity)]();
  m_pProv = new (std::nothrow) long[static_cast<size_t>(capacity)];
  m_pProvShown = new (std::nothrow) short[static_cast<size_t>(capacity)]();
  if (!m_pMarkShown || !m_pProv || !m_pProvShown) return;
  for (short i = 0; i < capacity; ++i) {
    marks[i] = -1;
    m_pProv[i] = -1;
  }
  m_nMarkCap = capacity;
  m_nProvCount = 0;
  m_msgMarkAdded = addedMsg;
  m_msgMarksCleared = clearedMsg;
  m_nMarkMode = 1;
}

// Checks against the row count and the boundaries, so it has no effect before Init and
// SetColumnLayout.
void CMtrxBase::SetCellMode(long alignment, long row, long column) {
  if (row < 0 || row >= m_nRows || column < 0 || column >= m_nBounds[row]) return;
  m_pAlign[row][column] = static_cast<short>(alignment);
}

// Starting the scrolled part at the fixed count makes DataColumn return each position unchanged.
// SetScrolledColumns must come later, or its first column is overwritten here.
void CMtrxBase::SetHScroll(short fixed) {
  m_bHScroll = 1;
  m_nFixed = fixed;
  m_nFirstScrolled = fixed;
}

// ---- geometry -----------------------------------------------------------------------

void CMtrxBase::Place(int cx, int cy, bool first, bool init) {
  // Works out how many lines the window shows, counting one that is cut off at the bottom. With
  // lines of 20 pixels and a later resize to 105, the result is 5 + 1 = 6. The last slot may thus
  // be partial, which is why scrolling and dragging treat m_lVisible - 1 as the number of full
  // lines.
  const int L = m_nLineHeight;
  if (init) {
    m_lVisible = (cy + 1) / L + 1;
    m_nClientRight = cx;
  } else if (first) {
    // Exact fit rounds down instead, so a height of 105 gives 5 whole lines and no partial one.
    if (m_nForm == 2 && m_nExactFit) m_lVisible = cy / L;
    else m_lVisible = (cy + 1) / L + (((cy + 1) % L) ? 1 : 0);
    m_nClientRight = cx;
  } else {
    m_lVisible = cy / L + ((cy % L) ? 1 : 0);
    m_nClientRight = cx - 1;
  }
  if (m_lVisible < 0) m_lVisible = 0;
  // Later resizes keep the top and the current line; only set-up and the first real size position
  // them afresh.
  if (first || init) {
    if (m_lCount == 0) {
      m_lTop = m_lCur = 0;
    } else if (!m_nStartEnd) {
      m_lTop = m_lCur = 0;
    } else {
      m_lCur = m_lCount - 1;
      m_lTop = std::max(0L, m_lCur - m_lVisible + 1);
      // Moves the last line out of the slot that may be cut off. With 100 lines and 10 visible,
      // the current line is 99 and the top first 90; 99 would fill the last slot, so the top
      // becomes 91.
      if (m_lCur == m_lTop + m_lVisible - 1) ++m_lTop;
    }
  }
  // m_lBottom is the inclusive last slot and must be reset whenever m_lTop or m_lVisible changes.
  // It can lie beyond the last data line.
  m_lBottom = m_lTop + m_lVisible - 1;
}

void CMtrxBase::SetRange() {
  if (!m_hWnd || !HasScrollBar()) return;
  long hi;
  if (m_nForm == 2 && m_nExactFit) {
    hi = m_lCount - m_lVisible;
  } else {
    // The extra 1 lets the view go one line past the data, so the last line can stand in a full
    // slot: 100 lines with 10 visible give a highest top of 91.
    hi = m_lCount - m_lVisible + 1;
    // Windows hides a scroll bar whose minimum and maximum are equal, so 0 is raised to 1.
    if (hi == 0) hi = 1;
  }
  ::SetScrollRange(m_hWnd, SB_VERT, 0, static_cast<int>(hi), FALSE);
  ::SetScrollPos(m_hWnd, SB_VERT, static_cast<int>(m_lTop), TRUE);
}

void CMtrxBase::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_nForm == 2 && HasScrollBar()) ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  // A zero size, as when minimised, clears m_bSized. The next real size then counts as the first,
  // and Place sets the top and current line again.
  if (cx <= 0 || cy <= 0) {
    m_bSized = FALSE;
    return;
  }
  bool first = !m_bSized;
  m_bSized = TRUE;
  Place(cx, cy, first, false);
  SetRange();
}

// ---- owner messages ----------------------------------------------------------------

void CMtrxBase::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
  // Waits until the owner has handled the message, so the owner can call back into the grid before
  // this returns. Unset messages and an owner without a window are skipped.
  if (msg && m_pOwner && m_pOwner->GetSafeHwnd()) ::SendMessage(m_pOwner->GetSafeHwnd(), msg, wParam, lParam);
}

void CMtrxBase::Post(UINT msg, WPARAM wParam, LPARAM lParam) const {
  // Queues the message, so the grid finishes its own change before the owner hears of it. LineUp
  // and LineDown use this when the current line is out of view.
  if (msg && m_pOwner && m_pOwner->GetSafeHwnd()) ::PostMessage(m_pOwner->GetSafeHwnd(), msg, wParam, lParam);
}

// The pointer leads into the shared line buffer, so its text is replaced by the next RequestRow. A
// column out of range gives null, which callers using a computed column must test.
char* CMtrxBase::Cell(short row, long column) const {
  if (row < 0 || row > 3 || !m_pCells[row] || column < 0 || column >= m_nMaxCols) return nullptr;
  return m_pCells[row] + static_cast<size_t>(column) * kCellBytes;
}

void CMtrxBase::ClearCells() {
  for (short r = 0; r < m_nRows; ++r)
    for (long c = 0; c < m_nMaxCols; ++c) Cell(r, c)[0] = 0;
}

void CMtrxBase::RequestRow(long slot, long line) {
  // Emptied first, so that cells the owner does not fill come out blank instead of showing the
  // text of the line requested before.
  ClearCells();
  Send(m_msg[0], static_cast<WPARAM>(slot), line);
}

// The data column shown at a display position of a row.
long CMtrxBase::DataColumn(short row, short position) const {
  (void)row;
  // With 2 fixed columns and the scrolled part starting at data column 5, positions 0 and 1 stay
  // as they are, position 2 gives 5 and position 3 gives 6.
  if (m_bHScroll && position >= m_nFixed) return m_nFirstScrolled + position - m_nFixed;
  return position;
}

// The display position whose boundaries enclose x, 0 when none.
short CMtrxBase::PositionAt(short row, int x) const {
  // The left boundary belongs to the column and the right one to the next, so with boundaries 10,
  // 50, 90 an x of 50 is position 1.
  for (short p = 0; p + 1 < m_nBounds[row]; ++p)
    if (x >= m_pX[row][p] && x < m_pX[row][p + 1]) return p;
  return 0;
}

// ---- current line and scrolling ------------------------------------------------------

void CMtrxBase::ChangeCur(long line, int notify) {
  // Moves the current line without scrolling. The frame calls take no line number, so the frame
  // has to go before m_lCur changes and come back after it. Message 3 carries the line that was
  // left; an unchanged line sends nothing.
  if (line == m_lCur) return;
  long old = m_lCur;
  if (FocusOn()) RemoveFocusNow();
  m_lCur = line;
  if (m_nForm == 2 && m_nUnfocusStyle == 2 && m_bOneFocus && !m_bFocusShown) {
    RepaintLine(old);
    RepaintLine(line);
  }
  if (FocusOn()) DrawFocusNow();
  if (old >= 0 && notify) Send(m_msg[3], 0, old);
}

// After a scroll that the focus frame did not follow: the line becomes
// current with its frame drawn, and without a selection message.
void CMtrxBase::MoveAfterScroll(long line) {
  if (FocusOn()) RemoveFocusNow();
  m_lCur = line;
  if (FocusOn()) DrawFocusNow();
}

// Moves the view but not the current line. The return value tells whether the top changed, and
// LineDown relies on it to report a move that needed no scrolling. Callers take the focus frame
// away first, because shifting the window's pixels would carry it along.
bool CMtrxBase::Scroll(UINT code, UINT pos, bool notify) {
  if (m_lCount == 0 || !HasScrollBar()) return false;
  const bool exact = m_nForm == 2 && m_nExactFit;
  long oldTop = m_lTop;
  long top = m_lTop;
  switch (code) {
    case SB_LINEUP:
      if (top > 0) --top;
      break;
    case SB_LINEDOWN:
      // Without exact fit the bottom may reach m_lCount, one past the last line, so that the last
      // line becomes fully visible.
      if (m_lBottom < (exact ? m_lCount - 1 : m_lCount)) ++top;
      break;
    case SB_PAGEUP:
      // A page is one line less than the visible count, so the views overlap: with 10 visible, a
      // top of 25 goes to 16, and a top of 5 to 0.
      top = top < m_lVisible - 1 ? 0 : top - (m_lVisible - 1);
      break;
    case SB_PAGEDOWN:
      // With 100 lines and 10 visible, a top of 80 moves to 89. From 82 a full page would
      // overshoot, so the top is set to its highest value, 91.
      if (m_lVisible + m_lBottom < (exact ? m_lCount : m_lCount + 1)) {
        top += m_lVisible - 1;
      } else {
        top = exact ? m_lCount - m_lVisible : m_lCount - m_lVisible + 1;
        if (top < 0) top = 0;
      }
      break;
    case SB_THUMBTRACK:
      if (!m_nScrollMode) return false;
      [[fallthrough]];
    case SB_THUMBPOSITION:
      // A position that would put the bottom beyond m_lCount is ignored and the top stays where it
      // was.
      if (static_cast<long>(pos) + m_lVisible - 1 <= m_lCount) top = static_cast<long>(pos);
      break;
    default:
      return false;
  }
  m_lTop = top;
  m_lBottom = m_lTop + m_lVisible - 1;
  if (!m_nCountFinal && m_msgMore && m_lBottom == m_lCount) {
    Send(m_msgMore, 0, 0);
    m_bMoreSent = TRUE;
    // Leaves before the pixels are shifted, the bar is set or message 3 is sent. ExchangeDataCount
    // repaints the whole grid if the owner calls it in answer. A thumb release with tracking off
    // carries on below instead.
    if (!(code == SB_THUMBPOSITION && m_nScrollMode == 0)) return m_lTop != oldTop;
  }
  if (m_lTop == oldTop) return false;
  ::ScrollWindow(m_hWnd, 0, static_cast<int>((oldTop - m_lTop) * m_nLineHeight), nullptr, nullptr);
  SetRange();
  // The wParam of 1 tells a scroll from a change of line, which sends 0.
  if (notify) Send(m_msg[3], 1, m_lCur);
  return true;
}

void CMtrxBase::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  if (m_bOneFocus && ::GetFocus() != m_hWnd) SetFocus();
  Scroll(code, pos, true);
}

BOOL CMtrxBase::OnMouseWheel(UINT, short delta, CPoint) {
  // Moves one line per wheel message; only the sign of delta counts, not its size.
  Scroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, true);
  return TRUE;
}

void CMtrxBase::LineUp() {
  if (m_lCur <= 0) return;
  long prev = m_lCur;
  // Three cases follow: the current line is above the view, inside it or below it. Outside the
  // view, the line is moved first and the view then brought to it with a full repaint.
  if (m_lCur < m_lTop) {
    m_lCur = prev - 1;
    Post(m_msg[3], 0, prev);
    if (HasScrollBar()) {
      m_lTop = m_lCur;
      m_lBottom = m_lTop + m_lVisible - 1;
      SetRange();
    }
    Invalidate(TRUE);
  } else if (m_lCur <= m_lBottom) {
    if (m_lCur == m_lTop && HasScrollBar()) {
      if (FocusOn()) RemoveFocusNow();
      // Set before scrolling, so that the scroll message already carries the new line.
      m_lCur = prev - 1;
      Scroll(SB_LINEUP, 0, true);
      if (FocusOn()) DrawFocusNow();
    } else {
      ChangeCur(prev - 1, 1);
    }
  } else {
    m_lCur = prev - 1;
    Post(m_msg[3], 0, prev);
    if (HasScrollBar()) {
      m_lTop = std::max(0L, m_lCur - m_lVisible + 2);
      m_lBottom = m_lTop + m_lVisible - 1;
      SetRange();
    }
    Invalidate(TRUE);
  }
}

void CMtrxBase::LineDown() {
  if (m_lCur >= m_lCount - 1) return;
  long prev = m_lCur;
  // A current line directly above the view is left to the last branch: the next line is then the
  // top one, already visible, and no scroll is needed.
  if (m_lCur < m_lTop - 1) {
    m_lCur = prev + 1;
    Post(m_msg[3], 0, prev);
    if (HasScrollBar()) {
      m_lTop = m_lCur;
      m_lBottom = m_lTop + m_lVisible - 1;
      SetRange();
    }
    Invalidate(TRUE);
  } else if (m_lCur > m_lBottom) {
    m_lCur = prev + 1;
    Post(m_msg[3], 0, prev);
    if (HasScrollBar()) {
      m_lTop = std::max(0L, m_lCur - m_lVisible + 2);
      m_lBottom = m_lTop + m_lVisible - 1;
      SetRange();
    }
    // From either of the last two slots the next line would be cut off or out of view, so the grid
    // scrolls one line along with the move.
    Invalidate(TRUE);
  } else if ((m_lCur == m_lBottom || m_lCur == m_lBottom - 1) && HasScrollBar()) {
    if (FocusOn()) RemoveFocusNow();
    m_lCur = prev + 1;
    bool moved = Scroll(SB_LINEDOWN, 0, true);
    if (FocusOn()) DrawFocusNow();
    // No room to scroll: the owner still learns of the move.
    if (!moved) Send(m_msg[3], 0, prev);
  } else {
    ChangeCur(prev + 1, 1);
  }
}

void CMtrxBase::Page(bool down) {
  if (m_lCount == 0) return;
  if (down ? m_lCur >= m_lCount - 1 : m_lCur <= 0) return;
  long off = m_lCur < m_lTop ? 0 : m_lCur > m_lBottom ? m_lVisible - 1 : m_lCur - m_lTop;
  if (FocusOn()) RemoveFocusNow();
  Scroll(down ? SB_PAGEDOWN : SB_PAGEUP, 0, true);
  long line = std::min(m_lTop + off, m_lCount - 1);
  // The frame is put back on the old line so that ChangeCur finds it drawn. If the line turns out
  // unchanged, ChangeCur does nothing and the frame is already right.
  if (FocusOn()) DrawFocusNow();
  ChangeCur(line, 1);
}

void CMtrxBase::PagePrev() { Page(false); }
void CMtrxBase::PageNext() { Page(true); }

void CMtrxBase::MoreDataTest() {
  // Covers arriving at the end without a scroll. m_bMoreSent, cleared at each key press, prevents
  // a second request when Scroll has already asked during the same key.
  if (!m_nCountFinal && m_msgMore && m_lCount == m_lBottom && !m_bMoreSent) Send(m_msgMore, 0, 0);
}

void CMtrxBase::SetCurSel(long line, int notify, short toTop, int scroll) {
  if (line < 0 || line >= m_lCount) return;
  // With scroll 0 a line outside the view becomes current without being brought into sight.
  if (!HasScrollBar() || (scroll == 0 && (line < m_lTop || line > m_lBottom))) {
    ChangeCur(line, notify);
    return;
  }
  if (line < m_lTop || (toTop == 1 && line != m_lTop)) {
    m_lTop = line;
  } else if (line > m_lBottom) {
    m_lTop = std::max(0L, line - m_lVisible + 2);
  } else if (line == m_lBottom) {
    // The last slot may be cut off, so the view moves one line. Scroll is told not to notify,
    // which leaves ChangeCur's message as the only one of the two that can go out.
    if (FocusOn()) RemoveFocusNow();
    Scroll(SB_LINEDOWN, 0, false);
    if (FocusOn()) DrawFocusNow();
    ChangeCur(line, notify);
    return;
  } else {
    ChangeCur(line, notify);
    return;
  }
  m_lBottom = m_lTop + m_lVisible - 1;
  SetRange();
  Invalidate(TRUE);
  long old = m_lCur;
  // Assigned directly, without removing the frame, because the whole client area is being
  // repainted.
  m_lCur = line;
  if (old != line && old >= 0 && notify) Send(m_msg[3], 0, old);
}

// ---- keyboard --------------------------------------------------------------------------

void CMtrxBase::OnKeyDown(UINT ch, UINT, UINT) {
  m_bMoreSent = FALSE;
  const bool owner = m_nKeysToOwner == 1;
  switch (ch) {
    case VK_SPACE:
      if (m_nMarkMode) {
        ToggleMark(m_lCur);
        return;
      }
      break;
    case VK_RETURN:
      // With m_nKeysToOwner at 1, Enter, the arrows and the page keys do nothing in the grid and
      // go to the owner as message 2. Other keys not used here reach the owner under either
      // setting.
      if (owner) Send(m_msg[2], 13, 0);
      else Send(m_msg[1], 0, m_lCur);
      return;
    case VK_CONTROL:
      m_bCtrl = TRUE;
      return;
    case VK_UP:
      if (owner) Send(m_msg[2], ch, 0);
      else LineUp();
      return;
    case VK_PRIOR:
      if (owner) Send(m_msg[2], ch, 0);
      else Page(false);
      return;
    case VK_DOWN:
      if (owner) Send(m_msg[2], ch, 0);
      else LineDown();
      MoreDataTest();
      return;
    case VK_NEXT:
      if (owner) Send(m_msg[2], ch, 0);
      else Page(true);
      MoreDataTest();
      return;
    default:
      break;
  }
  Send(m_msg[2], ch, 0);
}

void CMtrxBase::OnKeyUp(UINT ch, UINT, UINT) {
  if (ch == VK_CONTROL) m_bCtrl = FALSE;
  else if (ch == VK_SHIFT) Send(m_msgShift, 0, 0);
}

// ---- mouse ---------------------------------------------------------------------------------

void CMtrxBase::Click(UINT flags, CPoint pt, bool dbl) {
  (void)flags;
  long slot = pt.y / m_nLineHeight;
  long line = m_lTop + slot;
  // The first empty line after the data has its own message, and such a click neither marks nor
  // selects.
  if (m_msg[7] && line == m_lCount) {
    Send(m_msg[7], 0, 0);
    return;
  }
  if (m_nMarkMode && !dbl) {
    bool inMarkCol = pt.x <= m_nBtnWidth;
    // A click drops the existing marks unless it is a Ctrl click in the mark strip, which adds to
    // them or takes one away.
    if (HasMarks() && !(inMarkCol && m_bCtrl)) ClearMarks();
    if (inMarkCol && slot < m_lVisible && line < m_lCount) {
      if (IsMarked(line)) {
        RemoveMark(line);
        return;
      }
      short free = FreeMarks();
      if (free == 0) return;
      // The range being dragged may not outgrow the free entries, so each of its lines finds a
      // place when it is committed.
      m_nProvCap = free;
      m_nProvCount = 0;
      m_bSelecting = 1;
      // With no anchor, ExtendProvisional uses the clicked line itself; the anchor is then fixed
      // there for the rest of the drag.
      m_lAnchor = m_lEnd = -1;
      ExtendProvisional(line);
      m_lAnchor = line;
      SetFocus();
      // Capture keeps mouse moves and the button release coming while the pointer is outside the
      // window.
      SetCapture();
      m_bTracking = TRUE;
      return;
    }
  }
  if (slot < 0 || slot >= m_lVisible || line >= m_lCount) return;
  if (::GetFocus() != m_hWnd) SetFocus();
  // The clicked line may be cut off, so the view moves up by one. The line number was worked out
  // before the scroll and still names the clicked line.
  if (slot == m_lVisible - 1 && HasScrollBar()) {
    if (FocusOn()) RemoveFocusNow();
    Scroll(SB_LINEDOWN, 0, true);
    if (FocusOn()) DrawFocusNow();
  }
  ChangeCur(line, 1);
  if (m_msg[5]) {
    int rh = SubRowHeight();
    short row = static_cast<short>(std::min<long>((pt.y % m_nLineHeight) / std::max(1, rh), m_nRows - 1));
    short col = PositionAt(row, pt.x);
    // Row and display position share one number: row 2, position 7 is sent as 207, which can be
    // taken apart only while positions stay below 100. With this message set, a click starts no
    // drag.
    Send(m_msg[5], static_cast<WPARAM>(row * 100 + col), m_lCur);
  } else if (!dbl) {
    SetCapture();
    m_bTracking = TRUE;
  }
  if (dbl) Send(m_msg[1], 1, m_lCur);
  if (m_nForm == 1) Invalidate(TRUE);
}

void CMtrxBase::OnLButtonDown(UINT flags, CPoint pt) { Click(flags, pt, false); }
void CMtrxBase::OnLButtonDblClk(UINT flags, CPoint pt) { Click(flags, pt, true); }

void CMtrxBase::OnLButtonUp(UINT, CPoint) {
  StopAutoScroll();
  if (m_bSelecting) CommitProvisional();
  if (m_bTracking) {
    m_bTracking = FALSE;
    ReleaseCapture();
  }
}

void CMtrxBase::StopAutoScroll() {
  if (m_nAutoScroll) KillTimer(kAutoScrollTimer);
  m_nAutoScroll = 0;
}

void CMtrxBase::OnMouseMove(UINT flags, CPoint pt) {
  HoverTip(pt);
  if (!m_bTracking) return;
  // The release was missed, so the drag is finished here just as OnLButtonUp would do it.
  if (!(flags & MK_LBUTTON)) {
    m_bTracking = FALSE;
    StopAutoScroll();
    if (m_bSelecting) CommitProvisional();
    ReleaseCapture();
    return;
  }
  long slot = pt.y / m_nLineHeight;
  // Tested before the slot is used, since division rounds towards zero: a y of -5 with lines of 20
  // would pass for slot 0.
  if (pt.y < 0) {
    // m_nAutoScroll is 0 for off, 1 for up and 2 for down. Leaving the window scrolls one line at
    // once and then the timer repeats every 100 ms; further moves on the same side do not add
    // steps.
    if (m_nAutoScroll != 1 && m_lTop > 0) {
      Scroll(SB_LINEUP, 0, true);
      if (m_bSelecting) ExtendProvisional(m_lTop);
      else MoveAfterScroll(m_lTop);
      StopAutoScroll();
      m_nAutoScroll = 1;
      SetTimer(kAutoScrollTimer, 100);
    }
  } else if (slot < m_lVisible - 1) {
    StopAutoScroll();
    long line = m_lTop + slot;
    if (line < m_lCount) {
      if (m_bSelecting) ExtendProvisional(line);
      else ChangeCur(line, 1);
    }
  } else if (m_nAutoScroll != 2 && m_lBottom - 1 < m_lCount - 1) {
    Scroll(SB_LINEDOWN, 0, true);
    if (m_bSelecting) ExtendProvisional(m_lBottom - 1);
    else MoveAfterScroll(m_lBottom - 1);
    StopAutoScroll();
    m_nAutoScroll = 2;
    SetTimer(kAutoScrollTimer, 100);
  }
}

void CMtrxBase::OnRButtonDown(UINT flags, CPoint pt) {
  if (!(flags & MK_RBUTTON) || !m_msg[4]) return;
  POINT p = pt;
  if (m_nScreenPoints) ClientToScreen(&p);
  // Passes the address of a local variable, so this must stay a Send: a posted message would
  // arrive after the point is gone.
  Send(m_msg[4], 0, reinterpret_cast<LPARAM>(&p));
}

void CMtrxBase::OnTimer(UINT_PTR id) {
  if (id == kAutoScrollTimer) {
    if (m_nAutoScroll == 1) {
      // At the first line the timer keeps running without effect until StopAutoScroll ends it.
      if (m_lTop == 0) return;
      Scroll(SB_LINEUP, 0, true);
      if (m_bSelecting) ExtendProvisional(m_lTop);
      else MoveAfterScroll(m_lTop);
    } else if (m_nAutoScroll == 2) {
      if (m_lBottom - 1 >= m_lCount - 1) return;
      Scroll(SB_LINEDOWN, 0, true);
      if (m_bSelecting) ExtendProvisional(m_lBottom - 1);
      else MoveAfterScroll(m_lBottom - 1);
    }
  } else if (id == kTipTimer) {
    // Windows timers repeat, so it is stopped to fire once per rest of the mouse.
    KillTimer(kTipTimer);
    TipTimer();
  } else {
    CWnd::OnTimer(id);
  }
}

// Uses the cursor position at the time of the call, not that of a message. The line is not checked
// against the count, and any of the result pointers may be null.
void CMtrxBase::GetRowColFromMousePoint(long* line, long* column, long* row) {
  POINT p{};
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  long slot = p.y / m_nLineHeight;
  long r = m_nRows <= 1 ? 0 : (p.y - SlotTop(slot)) / std::max(1, SubRowHeight());
  r = std::clamp(r, 0L, static_cast<long>(m_nRows - 1));
  long col = 0;
  // The last boundary at or left of the pointer wins, so a point to the right of the grid's
  // columns gives the last column, where PositionAt would give 0.
  for (short pos = 0; pos + 1 < m_nBounds[r]; ++pos)
    if (m_pX[r][pos] <= p.x) col = DataColumn(static_cast<short>(r), pos);
  if (line) *line = slot + m_lTop;
  if (row) *row = r;
  if (column) *column = col;
}

// Finds a cell of the current line, with a few pixels of margin inside its borders. A null rect
// only asks whether the cell is in view.
BOOL CMtrxBase::GetRowLineRect(short row, short column, CRect* rect) {
  if (!IsVisible(m_lCur) || row < 0 || row > 3 || column < 0 || column >= m_nTextCols[row]) return FALSE;
  short pos = column;
  if (m_bHScroll && column >= m_nFixed) {
    // The reverse of DataColumn: with 2 fixed columns and the scrolled part starting at 5, data
    // column 6 is at position 3. Columns scrolled out of sight fail the test below.
    pos = static_cast<short>(column + m_nFixed - m_nFirstScrolled);
    if (pos < m_nFixed || pos >= m_nBounds[0] - 1) return FALSE;
  }
  if (pos + 1 >= m_nBounds[row]) return FALSE;
  if (!rect) return TRUE;
  int top = SlotTop(m_lCur - m_lTop) + row * SubRowHeight();
  rect->left = m_pX[row][pos] + 2;
  rect->right = m_pX[row][pos + 1];
  rect->top = top + 3;
  rect->bottom = top + SubRowHeight() - 2;
  return TRUE;
}

// ---- focus -------------------------------------------------------------------------------------

void CMtrxBase::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  m_nAutoScroll = 0;
  Send(m_msg[6], 0, 0);
  if (m_bOneFocus) {
    m_bFocusShown = 1;
    if (m_nForm == 2 && IsVisible(m_lCur)) RepaintLine(m_lCur);
    DrawFocusNow();
  }
}

void CMtrxBase::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  NaKillFocus();
}

// Shows the grid as focused without message 6 and without the real input focus.
void CMtrxBase::NaSetFocus() {
  m_nAutoScroll = 0;
  if (m_bOneFocus) {
    m_bFocusShown = 1;
    if (m_nForm == 2 && IsVisible(m_lCur)) RepaintLine(m_lCur);
    DrawFocusNow();
  }
}

void CMtrxBase::NaKillFocus() {
  StopAutoScroll();
  if (m_bOneFocus) {
    // The frame is removed while the grid still counts as focused; the flag is then cleared so
    // that form 2 repaints the line in its unfocused look.
    RemoveFocusNow();
    m_bFocusShown = 0;
    if (m_nForm == 2 && IsVisible(m_lCur)) RepaintLine(m_lCur);
  }
}

// ---- data changes -----------------------------------------------------------------------------

void CMtrxBase::UpdateDraw(long line) {
  if (!m_hWnd || !IsVisible(line)) return;
  CRect rc(m_nClientLeft, SlotTop(line - m_lTop), m_nClientRight + 1, SlotTop(line - m_lTop + 1) + 1);
  InvalidateRect(&rc, FALSE);
}

// The lines from the new one down all shift, so the area from its slot to the bottom is repainted,
// or the whole view if it was inserted above. The top and current line keep their numbers.
void CMtrxBase::AddData(long line) {
  ++m_lCount;
  SetRange();
  if (m_hWnd && line <= m_lBottom) {
    long slot = line < m_lTop ? 0 : line - m_lTop;
    CRect rc;
    GetClientRect(&rc);
    rc.top = SlotTop(slot);
    InvalidateRect(&rc, TRUE);
  }
}

void CMtrxBase::DeleteData(long line) {
  if (m_lCount > 0) --m_lCount;
  SetRange();
  if (m_hWnd && line <= m_lBottom) {
    long slot = line < m_lTop ? 0 : line - m_lTop;
    CRect rc;
    GetClientRect(&rc);
    rc.top = SlotTop(slot);
    InvalidateRect(&rc, TRUE);
  }
}

void CMtrxBase::ExchangeDataCount(unsigned long count, int final) {
  m_lCount = static_cast<long>(count);
  if (m_hWnd && HasScrollBar()) ::SetScrollRange(m_hWnd, SB_VERT, 0, static_cast<int>(m_lCount), TRUE);
  // Closing the count also drops the request message, so no more data is asked for until Init sets
  // it again.
  if (final == 1) {
    m_nCountFinal = 1;
    m_msgMore = 0;
  }
  if (m_hWnd) Invalidate(TRUE);
}

// ---- bitmaps ---------------------------------------------------------------------------------

BOOL CMtrxBase::InitBitMap(UINT resourceId) {
  if (m_nBitmaps >= 30) return FALSE;
  CBitmap* bmp = new (std::nothrow) CBitmap;
  if (!bmp) return FALSE;
  if (!bmp->LoadBitmap(resourceId)) {
    delete bmp;
    return FALSE;
  }
  m_bitmaps[m_nBitmaps++] = {resourceId, bmp};
  return TRUE;
}

void CMtrxBase::TermBitMap() {
  for (int i = 0; i < m_nBitmaps; ++i) delete m_bitmaps[i].bitmap;
  m_nBitmaps = 0;
}

// Draws straight to the window and not as part of painting, so the bitmap has to be drawn again
// after its line is repainted. The column is a display position.
void CMtrxBase::ShowBitMap(long line, UINT resourceId, short row, short column) {
  if (row < 0 || row >= m_nRows || !IsVisible(line) || !m_hWnd) return;
  if (column < 0 || column + 1 >= m_nBounds[row]) return;
  CBitmap* bmp = nullptr;
  for (int i = 0; i < m_nBitmaps; ++i)
    if (m_bitmaps[i].id == resourceId) bmp = m_bitmaps[i].bitmap;
  if (!bmp) return;
  BITMAP bm{};
  bmp->GetBitmap(&bm);
  int colW = m_pX[row][column + 1] - m_pX[row][column];
  // Shrinks the bitmap to the cell less 4 pixels but never enlarges it: in a column 40 wide, one
  // of 50 is drawn 36 wide and one of 16 stays 16.
  int w = std::min<int>(bm.bmWidth, colW - 4), h = std::min<int>(bm.bmHeight, SubRowHeight() - 4);
  if (w <= 0 || h <= 0) return;
  CClientDC dc(this);
  CDC mem;
  if (!mem.CreateCompatibleDC(&dc)) return;
  CBitmap* old = mem.SelectObject(bmp);
  // SRCAND leaves the background unchanged under white pixels, so white acts as transparent.
  dc.StretchBlt(m_pX[row][column] + 2, SlotTop(line - m_lTop) + row * SubRowHeight() + 2, w, h, &mem, 0, 0,
                bm.bmWidth, bm.bmHeight, SRCAND);
  mem.SelectObject(old);
}

// ---- marks --------------------------------------------------------------------------------------

bool CMtrxBase::HasMarks() const {
  for (short i = 0; i < m_nMarkCap; ++i)
    if (m_pMarks[i] != -1) return true;
  return false;
}

// The test for line >= 0 keeps -1 from matching a free entry. During a drag the provisional lines
// count as marked too.
bool CMtrxBase::IsMarked(long line) const {
  for (short i = 0; i < m_nMarkCap; ++i)
    if (m_pMarks[i] == line && line >= 0) return true;
  if (m_bSelecting)
    for (short i = 0; i < m_nProvCount; ++i)
      if (m_pProv[i] == line) return true;
  return false;
}

short CMtrxBase::FreeMarks() const {
  short n = 0;
  for (short i = 0; i < m_nMarkCap; ++i)
    if (m_pMarks[i] == -1) ++n;
  return n;
}

// Inverting twice restores the line, so a change of mark must call this exactly once. The
// rectangle ends one pixel short of UpdateDraw's: if neighbouring lines overlapped, the shared
// pixels would be inverted twice.
void CMtrxBase::InvertLine(long line) {
  if (!m_hWnd || !IsVisible(line)) return;
  CClientDC dc(this);
  CRect rc(m_nClientLeft, SlotTop(line - m_lTop), m_nClientRight + 1, SlotTop(line - m_lTop + 1));
  dc.InvertRect(&rc);
}

void CMtrxBase::RemoveMark(long line) {
  for (short i = 0; i < m_nMarkCap; ++i) {
    if (m_pMarks[i] != line) continue;
    if (m_lCur == line && FocusOn()) RemoveFocusNow();
    // Later entries move up so that no gap is left: 5, 8, 9, -1 without 8 becomes 5, 9, -1, -1.
    // Both arrays shift together to stay matched.
    for (short j = i; j + 1 < m_nMarkCap; ++j) {
      m_pMarks[j] = m_pMarks[j + 1];
      m_pMarkShown[j] = m_pMarkShown[j + 1];
    }
    m_pMarks[m_nMarkCap - 1] = -1;
    m_pMarkShown[m_nMarkCap - 1] = 0;
    InvertLine(line);
    if (m_lCur == line && FocusOn()) DrawFocusNow();
    if (!HasMarks()) Send(m_msgMarksCleared, 0, 0);
    return;
  }
}

// With no free entry left, an unmarked line stays unmarked and no message is sent.
void CMtrxBase::ToggleMark(long line) {
  if (line < 0 || line >= m_lCount) return;
  for (short i = 0; i < m_nMarkCap; ++i)
    if (m_pMarks[i] == line) {
      RemoveMark(line);
      return;
    }
  for (short i = 0; i < m_nMarkCap; ++i)
    if (m_pMarks[i] == -1) {
      if (m_lCur == line && FocusOn()) RemoveFocusNow();
      m_pMarks[i] = line;
      m_pMarkShown[i] = 1;
      InvertLine(line);
      Send(m_msgMarkAdded, 0, 0);
      return;
    }
}

void CMtrxBase::ClearMarks() {
  for (short i = 0; i < m_nMarkCap; ++i) {
    if (m_pMarks[i] != -1) InvertLine(m_pMarks[i]);
    m_pMarks[i] = -1;
    m_pMarkShown[i] = 0;
  }
  if (FocusOn()) DrawFocusNow();
  Send(m_msgMarksCleared, 0, 0);
}

// The provisional range runs from the anchor to the line, never beyond the
// free entries; lines entering it are inverted, lines leaving restored.
void CMtrxBase::ExtendProvisional(long line) {
  if (line < 0 || line >= m_lCount) return;
  long anchor = m_lAnchor < 0 ? line : m_lAnchor;
  long lo = std::min(anchor, line), hi = std::max(anchor, line);
  // Cuts the range at the far end from the anchor: with anchor 10 and room for 3, dragging to 20
  // gives 10 to 12, and dragging to 2 gives 8 to 10.
  if (hi - lo + 1 > m_nProvCap) {
    if (line > anchor) hi = anchor + m_nProvCap - 1;
    else lo = anchor - m_nProvCap + 1;
  }
  // Restore what leaves the range.
  short kept = 0;
  for (short i = 0; i < m_nProvCount; ++i) {
    long l = m_pProv[i];
    if (l < lo || l > hi) InvertLine(l);
    else m_pProv[kept++] = l;
  }
  m_nProvCount = kept;
  for (long l = lo; l <= hi; ++l) {
    bool in = false;
    for (short i = 0; i < m_nProvCount; ++i) in = in || m_pProv[i] == l;
    if (in || m_nProvCount >= m_nProvCap) continue;
    m_pProv[m_nProvCount] = l;
    m_pProvShown[m_nProvCount] = 1;
    ++m_nProvCount;
    InvertLine(l);
  }
  m_lEnd = line;
}

// Turns the dragged lines into marks, with one message for each. They were inverted when they
// entered the range, so nothing is drawn here.
void CMtrxBase::CommitProvisional() {
  m_bSelecting = 0;
  for (short i = 0; i < m_nProvCount; ++i)
    for (short j = 0; j < m_nMarkCap; ++j)
      if (m_pMarks[j] == -1) {
        m_pMarks[j] = m_pProv[i];
        m_pMarkShown[j] = 1;
        Send(m_msgMarkAdded, 0, 0);
        break;
      }
  m_nProvCount = 0;
}

// ---- tip of a cell too narrow for its text ---------------------------------------------------

BOOL CMtrxBase::PreTranslateMessage(MSG* pMsg) {
  if (!m_pToolTip) CreateTip();
  if (m_bTipCreated) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

// One attempt: without the control the grid simply shows no tips.
void CMtrxBase::CreateTip() {
  m_pToolTip = new (std::nothrow) CToolTipCtrl;
  if (!m_pToolTip || !m_hWnd) return;
  if (!m_pToolTip->Create(this)) return;
  if (!m_pToolTip->AddTool(this, "")) {
    m_pToolTip->DestroyWindow();
    return;
  }
  // The rest is timed by the grid's own hover timer; the control adds
  // no wait of its own once the text is known.
  m_pToolTip->SetDelayTime(TTDT_INITIAL, 0);
  m_bTipCreated = TRUE;
}

// Keeps its own copy because the text passed in may lie in the shared line buffer, which the next
// request overwrites.
void CMtrxBase::SetTipText(const char* text) {
  bool changed = std::strcmp(m_szTip, text) != 0;
  if (changed) {
    std::strncpy(m_szTip, text, sizeof m_szTip - 1);
    m_szTip[sizeof m_szTip - 1] = 0;
  }
  if (!m_bTipCreated) return;
  if (changed) m_pToolTip->UpdateTipText(m_szTip, this);
  if (!m_szTip[0] || ::IsWindowVisible(m_pToolTip->GetSafeHwnd())) return;
  // The control waited for the rest while the text was still empty and
  // showed nothing; entering the tool afresh at the resting point makes it
  // show the text now.
  POINT p{};
  ::GetCursorPos(&p);
  POINT client = p;
  ScreenToClient(&client);
  MSG m{m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), static_cast<DWORD>(::GetMessageTime()), p};
  m_pToolTip->Activate(FALSE);
  m_pToolTip->Activate(TRUE);
  m_pToolTip->RelayEvent(&m);
}

void CMtrxBase::HoverTip(CPoint pt) {
  // Setting a running timer again restarts it, so it fires only after the mouse has rested for 500
  // ms.
  SetTimer(kTipTimer, 500);
  m_bTipRefresh = TRUE;
  long slot = pt.y / m_nLineHeight;
  long line = m_lTop + slot;
  long row = m_nRows <= 1 ? 0 : std::clamp<long>((pt.y - SlotTop(slot)) / std::max(1, SubRowHeight()), 0, m_nRows - 1);
  long col = PositionAt(static_cast<short>(row), pt.x);
  // The old text is withdrawn as soon as the pointer is over another cell. A changed count does
  // the same, since the line number may now stand for other data.
  if (line != g_tipLine || col != g_tipCol || row != g_tipRow || m_lCount != g_tipCount) SetTipText("");
  g_tipLine = line;
  g_tipCol = col;
  g_tipRow = row;
  g_tipCount = m_lCount;
}

void CMtrxBase::TipTimer() {
  POINT p{};
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  CRect rc;
  GetClientRect(&rc);
  if (p.x <= rc.left || p.y <= rc.top || p.x >= rc.right - 1 || p.y >= rc.bottom - 1) return;
  long slot = p.y / m_nLineHeight;
  long line = m_lTop + slot;
  if (line < 0 || line >= m_lCount) return;
  // The owner is asked for the line only once after a mouse move, and the cells are read as soon
  // as the request returns.
  if (m_bTipRefresh) {
    RequestRow(slot, line);
    m_bTipRefresh = FALSE;
  }
  short row = m_nRows <= 1 ? 0
                            : static_cast<short>(std::clamp<long>((p.y - SlotTop(slot)) / std::max(1, SubRowHeight()), 0,
                                                                  m_nRows - 1));
  // PositionAt is not used here because its 0 could mean either the first column or none; -1 keeps
  // the two apart.
  short pos = -1;
  for (short q = 0; q + 1 < m_nBounds[row]; ++q)
    if (p.x >= m_pX[row][q] && p.x < m_pX[row][q + 1]) pos = q;
  const char* text = pos < 0 ? nullptr : Cell(row, DataColumn(row, pos));
  if (!text || !*text) {
    SetTipText("");
    return;
  }
  CClientDC dc(this);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  int w = dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
  if (old) dc.SelectObject(old);
  // The tip appears only if the text is at least as wide as its column: between boundaries 50 and
  // 120, a width of 70 shows it and 69 does not.
  SetTipText(w >= m_pX[row][pos + 1] - m_pX[row][pos] ? text : "");
}
