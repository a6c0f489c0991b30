// CInterMtrx: set-up, layout of the columns in the parent, horizontal
// scrolling, marks, and the title and totals bands the owner paints.
#include <wlib/intermtrx.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <wlib/drawhelp.h>

#include "mtrxtitle.h"

CInterMtrx::CInterMtrx(CFont* font, MTRX_COLOR* colours, short screenPoints) : CMtrxLst(font, colours, screenPoints) {
  MakeTitleParts(font, nullptr);
}

CInterMtrx::~CInterMtrx() { FreeTitleParts(); }

// The window starts with an empty rectangle; Layout later gives it its place with MoveWindow. The
// parent is stored because Layout measures its client area and returns early while m_pParent is
// null.
int CInterMtrx::Create(CWnd* parent) {
  m_pParent = parent;
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 0, 0), parent, 810);
}

// ---- set-up ---------------------------------------------------------------------

int CInterMtrx::Initial(SETINITIAL* init) {
  if (!init) return 0;
  m_init = *init;
  return SetUp();
}

// A form of Initial that has filled m_init ends here. If TakeSetup refuses the set-up, 0 is
// returned before the two margins are touched, so they keep their former values. Layout is not
// called from this method; the new margins count when ReSize, MoveTop or a scroll next runs it.
int CInterMtrx::SetUp() {
  if (!TakeSetup(m_init)) return 0;
  m_lLeft = m_init.nLeft;
  m_lRightMargin = m_init.nRightMargin;
  return 1;
}

namespace {

// Packs the arguments that the long forms of Initial share. The row entries are left to the
// caller, which sets them on m_init before SetUp reads it.
SETINITIAL Flat(long count, short rows, short startAtEnd, long left, long rightMargin, long top, long bottomMargin,
                short dlRows, short dlCount, char* dl, const UINT (&m)[8], int keys, UINT shift) {
  auto b = mtrx::FlatSetup<SETINITIAL>(count, rows, startAtEnd, top, bottomMargin, dlRows, dlCount, dl, m, keys, shift);
  b.nLeft = static_cast<int>(left);
  b.nRightMargin = static_cast<int>(rightMargin);
  return b;
}

}  // namespace

int CInterMtrx::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short left,
                        short rightMargin, long top, short dlRows, short dlCount, char* dl, UINT m1, UINT m2, UINT m3,
                        UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, UINT shiftMsg) {
  // The whole of m_init is replaced, so rows from an earlier call do not linger, and the row entry
  // has to be set after this assignment. The entry takes c1 before f1, unlike the parameter list.
  m_init = Flat(count, rows, startAtEnd, left, rightMargin, top, 0, dlRows, dlCount, dl, {m1, m2, m3, m4, m5, m6, m7, m8},
                keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  return SetUp();
}

int CInterMtrx::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2, short c2,
                        char** t2, short left, short rightMargin, long top, short dlRows, short dlCount, char* dl,
                        UINT m1, UINT m2, UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner,
                        UINT shiftMsg) {
  m_init = Flat(count, rows, startAtEnd, left, rightMargin, top, 0, dlRows, dlCount, dl, {m1, m2, m3, m4, m5, m6, m7, m8},
                keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  m_init.row[1] = {c2, f2, t2};
  return SetUp();
}

int CInterMtrx::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2, short c2,
                        char** t2, short* f3, short c3, char** t3, short left, short rightMargin, long top,
                        short dlRows, short dlCount, char* dl, UINT m1, UINT m2, UINT m3, UINT m4, UINT m5, UINT m6,
                        UINT m7, UINT m8, int keysToOwner, UINT shiftMsg) {
  m_init = Flat(count, rows, startAtEnd, left, rightMargin, top, 0, dlRows, dlCount, dl, {m1, m2, m3, m4, m5, m6, m7, m8},
                keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  m_init.row[1] = {c2, f2, t2};
  m_init.row[2] = {c3, f3, t3};
  return SetUp();
}

int CInterMtrx::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2, short c2,
                        char** t2, short* f3, short c3, char** t3, short* f4, short c4, char** t4, short left,
                        short rightMargin, long top, short dlRows, short dlCount, char* dl, UINT m1, UINT m2, UINT m3,
                        UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, UINT shiftMsg) {
  m_init = Flat(count, rows, startAtEnd, left, rightMargin, top, 0, dlRows, dlCount, dl, {m1, m2, m3, m4, m5, m6, m7, m8},
                keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  m_init.row[1] = {c2, f2, t2};
  m_init.row[2] = {c3, f3, t3};
  m_init.row[3] = {c4, f4, t4};
  return SetUp();
}

int CInterMtrx::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, long left,
                        long rightMargin, long top, long bottomMargin, short dlRows, short dlCount, char* dl, UINT m1,
                        UINT m2, UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner,
                        UINT shiftMsg) {
  // bottomMargin is passed through here, where the shorter forms give 0.
  m_init = Flat(count, rows, startAtEnd, left, rightMargin, top, bottomMargin, dlRows, dlCount, dl,
                {m1, m2, m3, m4, m5, m6, m7, m8}, keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  return SetUp();
}

int CInterMtrx::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short* f2, short c2,
                        char** t2, short* f3, short c3, char** t3, short* f4, short c4, char** t4, long left,
                        long rightMargin, long top, long bottomMargin, short dlRows, short dlCount, char* dl, UINT m1,
                        UINT m2, UINT m3, UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner,
                        UINT shiftMsg) {
  m_init = Flat(count, rows, startAtEnd, left, rightMargin, top, bottomMargin, dlRows, dlCount, dl,
                {m1, m2, m3, m4, m5, m6, m7, m8}, keysToOwner, shiftMsg);
  m_init.row[0] = {c1, f1, t1};
  m_init.row[1] = {c2, f2, t2};
  m_init.row[2] = {c3, f3, t3};
  m_init.row[3] = {c4, f4, t4};
  return SetUp();
}

// ---- layout -------------------------------------------------------------------------

void CInterMtrx::ReSize(short rightMargin, short left) {
  // The two margins are taken as a pair. ReSize(10, 0) sets the right margin to 10 and the left to
  // 0, while ReSize(0, 0) keeps both and just lays out again.
  if (rightMargin || left) {
    m_lRightMargin = rightMargin;
    m_lLeft = left;
  }
  Layout();
}

void CInterMtrx::MoveTop(short top, int relayout) {
  m_lTopY = top;
  // With relayout 0 the new top is stored and waits for the next Layout.
  if (relayout) Layout();
}

// Works from the outside in: the rectangles come first, from the parent's client area, then the
// column boundaries of each row, and last the window is moved and the horizontal bar placed.
// Nothing changes while there is no window or parent, or while the parent is minimised and its
// client area gives no useful size.
void CInterMtrx::Layout() {
  if (!m_hWnd || !m_pParent || m_pParent->IsIconic()) return;
  ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  int tmH = 0, charW = 0;
  Metrics(&tmH, &charW);
  const int band = tmH + 2, N = m_nRowsI, K = m_nDLineRows;
  const int cxv = GetSystemMetrics(SM_CXVSCROLL), cyh = GetSystemMetrics(SM_CYHSCROLL);
  CRect P;
  m_pParent->GetClientRect(&P);
  m_rcGrid.left = static_cast<int>(m_lLeft);
  // The title rows sit above the grid. With a top of 10, two rows and a text height of 16, band is
  // 18 and the grid starts at 10 + 36 = 46.
  m_rcGrid.top = static_cast<int>(m_lTopY) + N * band;
  m_rcGrid.right = P.right - static_cast<int>(m_lRightMargin);
  m_rcGrid.bottom = P.bottom - K * band - (m_bHScrollI ? cyh + 2 : 0) - static_cast<int>(m_lBottomMargin);
  m_rcTitle = CRect(m_rcGrid.left, static_cast<int>(m_lTopY), m_rcGrid.right, m_rcGrid.top);
  m_rcTotals = CRect(m_rcGrid.left, m_rcGrid.bottom + static_cast<int>(m_lBottomMargin), m_rcGrid.right,
                     m_rcGrid.bottom + static_cast<int>(m_lBottomMargin) + K * band);
  const int btn = m_nMarkCol ? 2 * charW : 0;
  // The width the columns may share. A grid from 10 to 610 with a bar of 17 and a mark column of
  // 16 leaves 600 + 1 - 17 - 16 = 568.
  const int A = (m_rcGrid.right - m_rcGrid.left) + 1 - cxv - btn;

  const short V = m_bHScrollI ? FitScrolledColumns(A, charW) : 0;
  bool same = true;
  // Rows 1 to 3 are compared with row 0 even when N is smaller, so one row with a different column
  // count or title length makes same false.
  for (int r = 1; r < 4 && same; ++r) {
    if (m_nCols[r] != m_nCols[0]) same = false;
    for (short i = 0; same && i < m_nCols[0]; ++i)
      if (TitleLen(m_pTitles[r], i) != TitleLen(m_pTitles[0], i)) same = false;
  }
  for (short r = 0; r < 4; ++r) {
    short n = m_nCols[r];
    if (m_bHScrollI && n > 0) n = std::min<short>(n, static_cast<short>(m_nFixedI + V));
    if (n <= 0 || r >= N) {
      // The first empty row ends the layout. Clearing m_nShown from here on keeps Bands from
      // painting rows whose boundaries were not set this time.
      for (short q = r; q < 4; ++q) m_nShown[q] = 0;
      break;
    }
    m_nShown[r] = n;
    std::vector<int> len(static_cast<size_t>(n)), w(static_cast<size_t>(n));
    const int total = TitleLengths(r, n, len.data());
    // All titles empty: every column is 0 wide and the spare width below
    // gives the row its extent (no division by an empty total).
    if (total > 0) {
      // Pixels per title character: 568 pixels for 71 characters give 8.0. Below charW the titles
      // cannot have their full width, so CharacterWidths shares out the pixels instead.
      double scale = static_cast<double>(A) / total;
      if (scale < charW) {
        CharacterWidths(r, n, len.data(), A, charW, w.data());
      } else {
        // With a scale of 8.6 and 10 characters, the first form gives 86 pixels and the second 10
        // * 8 = 80, since it drops the fraction before multiplying.
        for (short i = 0; i < n; ++i)
          w[i] = (m_bHScrollI || same) ? static_cast<int>(len[i] * scale) : len[i] * static_cast<int>(scale);
      }
    }
    SetRowBoundaries(r, n, btn, w.data(), m_rcGrid.right - cxv - static_cast<int>(m_lLeft));
  }
  // The move comes after the boundaries are set, because it asks for a repaint at once.
  MoveWindow(&m_rcGrid, TRUE);
  PlaceHScroll(m_rcTotals.bottom - static_cast<int>(m_lBottomMargin) + 2, m_rcGrid.right - cxv, V);
}

// ---- horizontal scrolling -----------------------------------------------------------

void CInterMtrx::SetHScroll(short fixed) { StartHScroll(fixed); }

void CInterMtrx::HScroll(UINT code, UINT pos, CScrollBar*) {
  // A changed scroll position puts other columns in view, and their widths come from their titles,
  // so the whole layout runs again.
  if (ScrollColumns(code, pos)) Layout();
}

// This steps by column, not by row: -1 acts like the bar's left arrow, 1 like its right arrow, and
// other values do nothing.
void CInterMtrx::SetCurRow(short direction) {
  if (direction == -1) HScroll(SB_LINELEFT, 0, nullptr);
  else if (direction == 1) HScroll(SB_LINERIGHT, 0, nullptr);
}

int CInterMtrx::GetXPos(short row, short* boundaries) const { return RowBoundaries(row, boundaries); }

void CInterMtrx::SetBtn(short capacity, long* marks, short addedMsg, short clearedMsg) {
  MarkColumn(capacity, marks, addedMsg, clearedMsg);
}

// ---- title and totals bands ---------------------------------------------------------

void CInterMtrx::Bands(CDC* dc, COLORREF titleBack, COLORREF titleText, COLORREF titleShadow, COLORREF totalsBack) {
  // dc must work in the parent's client coordinates, since m_rcGrid was worked out in them.
  // Positions and column counts are those of the last Layout.
  if (!dc || !m_pTitleGdi) return;
  ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  int tmH = 0, charW = 0;
  Metrics(&tmH, &charW);
  const int band = tmH + 2;
  char buf[mtrx::kTextBuf];
  char* texts[1] = {buf};
  short widths[1] = {0}, aligns[1] = {0};
  for (short r = 0; r < 4 && m_nShown[r] > 0; ++r) {
    int top = m_rcGrid.top - m_nRowsI * band + r * band;
    for (short p = 0; p < m_nShown[r]; ++p) {
      // p is a position on screen and d the column shown there. Titles are looked up by d and
      // boundaries by p; with scrolling the two can differ.
      short d = ColumnAt(p);
      // Compress shortens the text in place, so it works on a copy and the caller's title stays
      // whole.
      mtrx::CopyText(buf, m_pTitles[r] ? m_pTitles[r][d] : nullptr);
      int l = m_pXP[r][p], rr = m_pXP[r][p + 1];
      // Twelve characters of 8 pixels need 96, so in a cell 80 wide the text is shortened, and its
      // length is then measured afresh for the drawing call.
      if (static_cast<int>(std::strlen(buf)) * charW > rr - l) mtrx::Compress(buf, rr - l, charW);
      widths[0] = static_cast<short>(std::strlen(buf));
      m_pTitleGdi->DispRectFrameString(dc, CRect(l + 1, top + 1, rr, top + band), 1, texts, widths, aligns, 3,
                                       titleBack, titleText, titleShadow, 0xFFFFFF, 0x808080, 1, 1, 0);
    }
  }
  if (m_nDLineRows > 0 && m_pDLine)
    for (short i = 0; i < m_nDLineCount; ++i) DrawRecord(dc, m_pDLine[i], totalsBack);
}

void CInterMtrx::DrawRecord(CDC* dc, const MTRX_DLINE& rec, COLORREF back) {
  short first, last;
  // first and last may be read once RecordSpan has returned true; a record it rejects is not
  // drawn.
  if (!m_pTitleGdi || !RecordSpan(rec, &first, &last)) return;
  int tmH = 0, charW = 0;
  Metrics(&tmH, &charW);
  const short lr = rec.nLayoutRow;
  // One byte more than the title buffer, for the blank added below when nAlign is 2.
  char buf[mtrx::kTextBuf + 1];
  mtrx::CopyText(buf, rec.pText);
  if (rec.nAlign == 2) std::strcat(buf, " ");
  char* texts[1] = {buf};
  short widths[1] = {static_cast<short>(std::strlen(buf))}, aligns[1] = {rec.nAlign};
  int top = m_rcTotals.top + rec.nBandRow * (tmH + 2) + 1;
  // A row of n columns has n + 1 boundaries, so last + 1 is the right edge of the last column
  // spanned.
  CRect rc(m_pXP[lr][first] - 1, top, m_pXP[lr][last + 1] - 2, top + tmH + 2);
  m_pTitleGdi->DispRectFrameString(dc, rc, 1, texts, widths, aligns, 3, back, 0, 0xFFFFFF, 0x808080, 0xFFFFFF, 1, 1,
                                   0);
}

void CInterMtrx::ShowUpDown(CDC* dc) { Bands(dc, 0xC0C0C0, 0x000000, 0xFFFFFF, 0xC0C0C0); }

void CInterMtrx::ShowUpDownK090(CDC* dc) {
  Bands(dc, RGB(33, 148, 41), 0xFFFFFF, 0x000000, GetSysColor(COLOR_BTNFACE));
}

void CInterMtrx::ShowDLine(CDC* dc, char* record) {
  if (!dc || !record) return;
  // record must point to a whole MTRX_DLINE, because the cast takes it as one. This paints a
  // single record and leaves the titles alone.
  DrawRecord(dc, *reinterpret_cast<MTRX_DLINE*>(record), 0xC0C0C0);
}
