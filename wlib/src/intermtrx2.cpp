// CInterMtrx2: set-up with the second form's switches, the four-edge
// layout, horizontal scrolling and the caller-coloured title and totals
// painters.
#include <wlib/intermtrx2.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <wlib/drawhelp.h>

#include "mtrxtitle.h"

// No title parts are made here, unlike in the other constructor; the painters below return while
// m_pTitleGdi is null.
CInterMtrx2::CInterMtrx2() = default;

CInterMtrx2::CInterMtrx2(CFont* font, MTRX_COLOR* colours, short screenPoints)
    : CMtrxLst2(font, colours, screenPoints) {
  MakeTitleParts(font, m_pBoldFont);
}

CInterMtrx2::~CInterMtrx2() { FreeTitleParts(); }

// Kind 1 creates the window without WS_VSCROLL, and kind 2 costs each row one more pixel in
// Layout. The empty rectangle is replaced when Layout moves the window.
int CInterMtrx2::Create(CWnd* parent, short scrollBarKind) {
  m_pParent = parent;
  m_nScrollKind = scrollBarKind;
  DWORD style = WS_CHILD | WS_VISIBLE | (scrollBarKind == 1 ? 0 : WS_VSCROLL);
  return CWnd::Create(nullptr, "", style, CRect(0, 0, 0, 0), parent, 810);
}

// ---- set-up ------------------------------------------------------------------------

int CInterMtrx2::Initial(SETINITIAL2* init) {
  if (!init) return 0;
  m_init = *init;
  return SetUp();
}

// TakeSetup comes first, so a refused set-up leaves the margins and switches as they were. Of the
// switches, nTitleStyle 2 gives the titles no room in Layout and stops Titles and NewShowTitle,
// and nTotalEdges 1 makes NewShowTotal draw its two side lines.
int CInterMtrx2::SetUp() {
  SETINITIAL2& b = m_init;
  if (!TakeSetup(b)) return 0;
  m_lLeft = b.lLeft;
  m_lRightMargin = b.lRightMargin;
  m_nTitleStyle = b.nTitleStyle;
  m_nTotalEdges = b.nTotalEdges;
  m_nExactFit = b.nExactFit;
  m_nNoFocusFrame = b.nNoFocusFrame;
  m_nUnfocusStyle = b.nUnfocusStyle;
  m_rgbUnfocus = b.rgbUnfocus;
  m_nEmptyStyle = b.nEmptyStyle;
  return 1;
}

namespace {

SETINITIAL2 Flat2(long count, short rows, short startAtEnd, short left, short rightMargin, long top, short dlRows,
                  short dlCount, char* dl, const UINT (&m)[8], int keys, UINT shift) {
  // The bottom margin is 0 for the forms that come through here; ReSize can set another one later.
  auto b = mtrx::FlatSetup<SETINITIAL2>(count, rows, startAtEnd, top, 0, dlRows, dlCount, dl, m, keys, shift);
  b.lLeft = left;
  b.lRightMargin = rightMargin;
  return b;
}

}  // namespace

int CInterMtrx2::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short left,
                         short rightMargin, long top, short dlRows, short dlCount, char* dl, UINT m1, UINT m2,
                         UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, UINT shiftMsg) {
  // Replacing m_init whole drops the rows and switches of an earlier call, so the row entry has to
  // follow. c1 stands before f1 in the entry, unlike in the parameter list.
  m_init = Flat2(count, rows, startAtEnd, left, rightMargin, top, dlRows, dlCount, dl, {m1, m2, m3, m4, m5, m6, m7, m8},
                 keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  return SetUp();
}

int CInterMtrx2::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2,
                         short c2, char** t2, short left, short rightMargin, long top, short dlRows, short dlCount,
                         char* dl, UINT m1, UINT m2, UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8,
                         int keysToOwner, UINT shiftMsg) {
  m_init = Flat2(count, rows, startAtEnd, left, rightMargin, top, dlRows, dlCount, dl, {m1, m2, m3, m4, m5, m6, m7, m8},
                 keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  m_init.row[1] = {c2, f2, t2};
  return SetUp();
}

int CInterMtrx2::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2,
                         short c2, char** t2, short* f3, short c3, char** t3, short left, short rightMargin, long top,
                         short dlRows, short dlCount, char* dl, UINT m1, UINT m2, UINT m3, UINT m4, UINT m5, UINT m6,
                         UINT m7, UINT m8, int keysToOwner, UINT shiftMsg) {
  m_init = Flat2(count, rows, startAtEnd, left, rightMargin, top, dlRows, dlCount, dl, {m1, m2, m3, m4, m5, m6, m7, m8},
                 keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  m_init.row[1] = {c2, f2, t2};
  m_init.row[2] = {c3, f3, t3};
  return SetUp();
}

int CInterMtrx2::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2,
                         short c2, char** t2, short* f3, short c3, char** t3, short* f4, short c4, char** t4,
                         short left, short rightMargin, long top, short dlRows, short dlCount, char* dl, UINT m1,
                         UINT m2, UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner,
                         UINT shiftMsg) {
  m_init = Flat2(count, rows, startAtEnd, left, rightMargin, top, dlRows, dlCount, dl, {m1, m2, m3, m4, m5, m6, m7, m8},
                 keysToOwner, shiftMsg);
  // Rows are filled from 0 upwards. Layout stops at the first row without columns, so a gap would
  // hide the rows after it.
  m_init.row[0] = {c1, f1, t1};
  m_init.row[1] = {c2, f2, t2};
  m_init.row[2] = {c3, f3, t3};
  m_init.row[3] = {c4, f4, t4};
  return SetUp();
}

// ---- layout ----------------------------------------------------------------------------

void CInterMtrx2::ReSize(short rightMargin, short left, short top, short bottomMargin) {
  // Left and right are written as a pair, top and bottom each on its own. A 0 for top or bottom
  // means keep, so ReSize(0, 0, 0, 0) is a plain new layout, which HScroll relies on.
  if (rightMargin || left) {
    m_lRightMargin = rightMargin;
    m_lLeft = left;
  }
  if (top) m_lTopY = top;
  if (bottomMargin) m_lBottomMargin = bottomMargin;
  Layout();
}

// Sets the rectangles, then which columns each row shows and where they stand, then moves the
// window. The painters read m_rcTitle, m_rcTotals, m_nShown and m_pXP as the last run left them,
// so it must have run before they draw.
void CInterMtrx2::Layout() {
  if (!m_hWnd || !m_pParent || m_pParent->IsIconic()) return;
  const bool bar = HasScrollBar();
  if (bar) ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  int h = 0, w = 0;
  Metrics(&h, &w);
  const int band = h + 2, N = m_nRowsI, K = m_nDLineRows;
  // Without a vertical bar its width counts as 0, and the columns get that space too.
  const int cxv = bar ? GetSystemMetrics(SM_CXVSCROLL) : 0, cyh = GetSystemMetrics(SM_CYHSCROLL);
  CRect P;
  m_pParent->GetClientRect(&P);
  m_rcGrid.left = static_cast<int>(m_lLeft);
  m_rcGrid.right = P.right - static_cast<int>(m_lRightMargin);
  // Style 2 has no title band: with a top of 10, one row and a band of 18, the grid starts at 10
  // instead of 28.
  m_rcGrid.top = static_cast<int>(m_lTopY) + (m_nTitleStyle != 2 ? N * band : 0);
  m_rcGrid.bottom = P.bottom - static_cast<int>(m_lBottomMargin) - K * band;
  if (m_rcGrid.top > m_rcGrid.bottom) m_rcGrid.bottom = m_rcGrid.top;
  // Makes room for the horizontal bar and a gap of 2 under the totals. With a client height of
  // 400, one band of 18, a bar of 17 and no margin, the grid ends at 363, the totals run from 363
  // to 381, and the bar starts at 383.
  if (m_bHScrollI) m_rcGrid.bottom -= cyh + 2;
  m_rcTotals.top = m_rcGrid.bottom;
  m_rcTotals.bottom = m_rcGrid.bottom + K * band;
  m_rcTitle.top = m_rcGrid.top - N * band;
  m_rcTitle.bottom = m_rcGrid.top;
  if (!m_bHScrollI) {
    m_rcTitle.left = m_rcTotals.left = m_rcGrid.left;
    m_rcTitle.right = m_rcTotals.right = m_rcGrid.right;
  }
  const int btn = m_nMarkCol ? 2 * w : 0;
  const double W = static_cast<double>(m_rcGrid.right - m_rcGrid.left + 1 - cxv - btn);

  const short V = m_bHScrollI ? FitScrolledColumns(static_cast<int>(W), w) : 0;
  short shown[4];
  for (short r = 0; r < 4; ++r)
    shown[r] = m_bHScrollI && m_nCols[r] > 0 ? std::min<short>(m_nCols[r], static_cast<short>(m_nFixedI + V))
                                              : m_nCols[r];
  // While scrolling, the titles are not compared and the fractional scale is used for the rows.
  bool same = m_bHScrollI != 0;
  if (!same) {
    same = true;
    for (int r = 1; r < 4 && same; ++r) {
      if (shown[r] != shown[0]) same = false;
      for (short i = 0; same && i < shown[r]; ++i)
        if (TitleLen(m_pTitles[r], i) != TitleLen(m_pTitles[0], i)) same = false;
    }
  }
  // Cleared up front, so rows that the loop below does not reach count as not shown.
  for (short q = 0; q < 4; ++q) m_nShown[q] = 0;
  for (short r = 0; r < 4 && r < N; ++r) {
    const short n = shown[r];
    if (n <= 0) break;
    m_nShown[r] = n;
    std::vector<int> len(static_cast<size_t>(n)), cw(static_cast<size_t>(n), 0);
    const int total = TitleLengths(r, n, len.data());
    // All titles empty: columns of width 0, the row's extent from the end.
    if (total > 0) {
      double unit = W / total;
      // 0 marks the fractional case. For 8.7 pixels per character and w = 8, iunit is 8 and the
      // titles fit; for 7.9 it is 7 and CharacterWidths takes over.
      int iunit = same ? 0 : static_cast<int>(unit);
      if ((iunit != 0 && w > iunit) || w > unit) {
        CharacterWidths(r, n, len.data(), static_cast<int>(W), w, cw.data());
      } else {
        // At 8.7 pixels a title of 10 characters gets 87 in the fractional case and 80 otherwise.
        for (short i = 0; i < n; ++i) cw[i] = same ? static_cast<int>(len[i] * unit) : iunit * len[i];
      }
    }
    SetRowBoundaries(r, n, btn, cw.data(),
                     m_rcGrid.right - static_cast<int>(m_lLeft) - cxv - (m_nScrollKind == 2 ? 1 : 0));
  }
  MoveWindow(&m_rcGrid, TRUE);
  PlaceHScroll(m_rcTotals.bottom + 2, m_rcGrid.right - cxv, V);
}

int CInterMtrx2::GetXPos(short row, short* boundaries) const { return RowBoundaries(row, boundaries); }

void CInterMtrx2::SetBtn(short capacity, long* marks, short addedMsg, short clearedMsg) {
  MarkColumn(capacity, marks, addedMsg, clearedMsg);
}

// ---- horizontal scrolling -----------------------------------------------------------

void CInterMtrx2::SetHScroll(short fixed) { StartHScroll(fixed); }

void CInterMtrx2::HScroll(UINT code, UINT pos, CScrollBar*) {
  if (ScrollColumns(code, pos)) ReSize(0, 0, 0, 0);
}

void CInterMtrx2::SetCurRow(short direction) {
  // -1 and 1 stand for the arrows of the horizontal bar; other values are ignored.
  if (direction == -1) HScroll(SB_LINELEFT, 0, nullptr);
  else if (direction == 1) HScroll(SB_LINERIGHT, 0, nullptr);
}

// ---- titles and totals -------------------------------------------------------------------

// mode 0: ShowUpDown's cells (left + 1); mode 1: OldShowTitle's.
void CInterMtrx2::Titles(CDC* dc, int mode, COLORREF back, COLORREF text, COLORREF shadow, COLORREF light,
                         COLORREF dark, short flags, int bold) {
  // dc and m_pTitleGdi must not be null here; the public painters test both before they call.
  if (m_nTitleStyle == 2) return;
  int h = 0, w = 0;
  Metrics(&h, &w);
  const int band = h + 2;
  char buf[mtrx::kTextBuf];
  char* texts[1] = {buf};
  short widths[1] = {0}, aligns[1] = {0};
  for (short r = 0; r < 4 && m_nShown[r] > 0; ++r) {
    int t0 = m_rcTitle.top + r * band, t, b;
    // The cell edges depend on mode and style. For a text height of 16 and t0 = 10, mode 0 spans
    // 11 to 28 whatever the style; in mode 1, style 0 spans 10 to 27, style 1 spans 11 to 29 and
    // other styles 11 to 28.
    if (mode == 0) {
      t = t0 + 1;
      b = t0 + h + 2;
    } else if (m_nTitleStyle == 0) {
      t = t0;
      b = t0 + h + 1;
    } else if (m_nTitleStyle == 1) {
      t = t0 + 1;
      b = t0 + h + 3;
    } else {
      t = t0 + 1;
      b = t0 + h + 2;
    }
    for (short p = 0; p < m_nShown[r]; ++p) {
      short d = ColumnAt(p);
      mtrx::CopyText(buf, m_pTitles[r] ? m_pTitles[r][d] : nullptr);
      int l = m_pXP[r][p] + (mode == 0 ? 1 : 0), rr = m_pXP[r][p + 1];
      // Both edge pixels count: from 100 to 180 is 81, so 10 characters of 8 pixels fit and 11 are
      // shortened.
      int cell = rr - l + 1;
      if (cell < static_cast<int>(std::strlen(buf)) * w) mtrx::Compress(buf, cell, w);
      widths[0] = static_cast<short>(std::strlen(buf));
      m_pTitleGdi->DispRectFrameString(dc, CRect(l, t, rr, b), 1, texts, widths, aligns, flags, back, text, shadow,
                                       light, dark, 1, 1, bold);
    }
  }
}

namespace {

// buf must hold kTextBuf + 1 bytes, as the blank comes on top of the copied text. Alignments of 2
// and above get it, where CInterMtrx adds it for 2 alone.
void RecordText(char* buf, const MTRX_DLINE& rec) {
  mtrx::CopyText(buf, rec.pText);
  if (rec.nAlign >= 2) std::strcat(buf, " ");
}

}  // namespace

void CInterMtrx2::ShowUpDown(CDC* dc) {
  // A disabled window gets neither titles nor totals from here; NewShowTotal and ShowDLine do not
  // make this test.
  if (!dc || !m_pTitleGdi || !IsWindowEnabled()) return;
  if (HasScrollBar()) ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  Titles(dc, 0, 0xC0C0C0, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x808080, 3, 0);
  if (m_nDLineRows <= 0 || !m_pDLine) return;
  int h = 0, w = 0;
  Metrics(&h, &w);
  char buf[mtrx::kTextBuf + 1];
  char* texts[1] = {buf};
  for (short i = 0; i < m_nDLineCount; ++i) {
    const MTRX_DLINE& rec = m_pDLine[i];
    short f, l;
    // A record without a span is passed over and the rest are still drawn; f and l may be read
    // after a true result.
    if (!RecordSpan(rec, &f, &l)) continue;
    RecordText(buf, rec);
    short widths[1] = {static_cast<short>(std::strlen(buf))}, aligns[1] = {rec.nAlign};
    int top = m_rcTotals.top + rec.nBandRow * (h + 2) + 1;
    CRect rc(m_pXP[rec.nLayoutRow][f] - 1, top, m_pXP[rec.nLayoutRow][l + 1] - 2, top + h + 2);
    m_pTitleGdi->DispRectFrameString(dc, rc, 1, texts, widths, aligns, 3, 0xC0C0C0, 0, 0xFFFFFF, 0x808080, 0xFFFFFF,
                                     1, 1, 0);
  }
}

void CInterMtrx2::OldShowTitle(CDC* dc, unsigned long back, unsigned long text, unsigned long shadow,
                               unsigned long light, unsigned long dark, int outerFrame, int bold) {
  if (!dc || !m_pTitleGdi || !IsWindowEnabled()) return;
  if (HasScrollBar()) ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  // Mode 1 makes the cell edges follow m_nTitleStyle. outerFrame 1 passes 3 as the flags, any
  // other value 2.
  Titles(dc, 1, back, text, shadow, light, dark, static_cast<short>(outerFrame == 1 ? 3 : 2), bold);
}

// Paints one caption across the first row in place of separate column titles, from the row's first
// boundary to its last. The text is not passed through Compress, so its length is the caller's
// concern.
void CInterMtrx2::NewShowTitle(CDC* dc, char* title, unsigned long back, unsigned long text, unsigned long shadow,
                               unsigned long light, unsigned long dark, int outerFrame, int bold) {
  if (!dc || !m_pTitleGdi || !IsWindowEnabled()) return;
  if (HasScrollBar()) ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  if (m_nTitleStyle == 2 || m_nShown[0] <= 0) return;
  int h = 0, w = 0;
  Metrics(&h, &w);
  int t0 = m_rcTitle.top, t = t0 + 1, b = t0 + h + 2;
  if (m_nTitleStyle == 0) {
    t = t0;
    b = t0 + h + 1;
  } else if (m_nTitleStyle == 1) {
    b = t0 + h + 3;
  }
  int l = m_pXP[0][0], r = m_pXP[0][m_nShown[0]];
  if (!HasScrollBar()) {
    CRect P;
    m_pParent->GetClientRect(&P);
    // With no vertical bar the cell stops 2 pixels inside the parent: at a client width of 600, a
    // boundary at 605 becomes 598.
    r = std::min(r, P.right - 2);
  }
  char buf[mtrx::kTextBuf];
  mtrx::CopyText(buf, title);
  char* texts[1] = {buf};
  short widths[1] = {static_cast<short>(std::strlen(buf))}, aligns[1] = {0};
  m_pTitleGdi->DispRectFrameString(dc, CRect(l, t, r, b), 1, texts, widths, aligns,
                                   static_cast<short>(outerFrame == 1 ? 3 : 2), back, text, shadow, light, dark, 1, 1,
                                   bold);
}

void CInterMtrx2::NewShowTotal(CDC* dc, unsigned long backEven, unsigned long backOdd, unsigned long text,
                               unsigned long shadow, unsigned long light, unsigned long dark, int outerFrame,
                               int bold) {
  if (!dc || !m_pTitleGdi || m_nDLineRows <= 0 || !m_pDLine) return;
  int h = 0, w = 0;
  Metrics(&h, &w);
  CRect P;
  m_pParent->GetClientRect(&P);
  char buf[mtrx::kTextBuf + 1];
  char* texts[1] = {buf};
  // -1 marks that no record has been drawn yet, which the test before the side lines relies on.
  int firstLeft = -1, lastRight = -1, edgeTop = 0, edgeBottom = 0;
  for (short i = 0; i < m_nDLineCount; ++i) {
    const MTRX_DLINE& rec = m_pDLine[i];
    short f, l;
    if (!RecordSpan(rec, &f, &l)) continue;
    RecordText(buf, rec);
    short widths[1] = {static_cast<short>(std::strlen(buf))}, aligns[1] = {rec.nAlign};
    const short* x = m_pXP[rec.nLayoutRow];
    int top = m_rcTotals.top + rec.nBandRow * (h + 2) + 1;
    // A span from column 0 starts on its boundary, others one pixel to the right: with boundaries
    // 0, 80 and 160, column 1 is drawn from 81 to 160.
    CRect rc(f == 0 ? x[0] : x[f] + 1, top, x[l + 1], top + h + 2);
    if (!HasScrollBar()) rc.right = std::min<int>(rc.right, P.right - 2);
    // The backgrounds alternate by index in m_pDLine, not by band row, and a record passed over
    // still counts: if record 1 is skipped, records 0 and 2 both get backEven.
    m_pTitleGdi->DispRectFrameString(dc, rc, 1, texts, widths, aligns, static_cast<short>(outerFrame == 1 ? 3 : 2),
                                     i % 2 ? backOdd : backEven, text, shadow, light, dark, 1, 1, bold);
    // The left edge comes from the first record drawn, the other three values from the last.
    if (firstLeft < 0) firstLeft = rc.left;
    lastRight = rc.right;
    edgeTop = rc.top;
    edgeBottom = rc.bottom;
  }
  if (m_nTotalEdges == 1 && firstLeft >= 0) {
    m_pTitleGdi->Line(dc, firstLeft, edgeTop, firstLeft, edgeBottom, 1, light);
    m_pTitleGdi->Line(dc, lastRight, edgeTop, lastRight, edgeBottom, 1, light);
  }
}

void CInterMtrx2::ShowDLine(CDC* dc, char* record, unsigned long back, unsigned long text, unsigned long shadow,
                            unsigned long light, unsigned long dark, short shadowText, short doubleLines,
                            int rightLine, int bold) {
  if (!dc || !record || !m_pTitleGdi) return;
  const MTRX_DLINE& rec = *reinterpret_cast<MTRX_DLINE*>(record);
  short f, l;
  if (!RecordSpan(rec, &f, &l)) return;
  int h = 0, w = 0;
  Metrics(&h, &w);
  char buf[mtrx::kTextBuf + 1];
  RecordText(buf, rec);
  char* texts[1] = {buf};
  short widths[1] = {static_cast<short>(std::strlen(buf))}, aligns[1] = {rec.nAlign};
  const short* x = m_pXP[rec.nLayoutRow];
  int top = m_rcTotals.top + rec.nBandRow * (h + 2) + 1;
  CRect rc(x[f] - 1, top, x[l + 1] - 2, top + h + 2);
  // The cell moves right by one pixel unless doubleLines is set or the span starts in a scrolled
  // column. Boundaries 80 and 160 give 79 to 158, moved to 80 to 159.
  if (doubleLines == 0 && !(m_bHScrollI && rec.nFirstCol >= m_nFixedI)) rc.OffsetRect(1, 0);
  if (!HasScrollBar()) {
    CRect P;
    m_pParent->GetClientRect(&P);
    // Limited after the shift, so that the bound holds for the cell's final place.
    rc.right = std::min<int>(rc.right, P.right - 2);
  }
  m_pTitleGdi->DispRectFrameString(dc, rc, 1, texts, widths, aligns, 3, back, text, shadow, light, dark, shadowText,
                                   doubleLines, bold);
  // The line is drawn in the background colour, one pixel past rc.right.
  if (rightLine == 1) m_pTitleGdi->Line(dc, rc.right + 1, rc.top + 1, rc.right + 1, rc.bottom, 1, back);
}
