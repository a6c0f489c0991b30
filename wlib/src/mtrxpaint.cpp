// Painting of the matrix grids: one slot at a time, the row request sent
// for data lines only, the focus frame drawn last. The second form's
// display mode paints cell by cell in its 16 display colours.
#include <algorithm>
#include <cstring>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <wlib/drawhelp.h>
#include <wlib/mtrxlst.h>

namespace {
char g_empty[1] = {0};
}

#define E(n) m_rgbDisp[(n) - 1]

void CMtrxBase::OnPaint() {
  CPaintDC dc(this);
  if (!m_pGdi) return;
  CRect upd(dc.m_ps.rcPaint);
  const int L = m_nLineHeight;
  if (IsVisible(m_lCur) && FocusOn()) RemoveFocus(&dc);
  long first = upd.top / L, last = upd.bottom / L;
  if (m_nForm == 1) {
    for (long s = std::max(0L, first); s <= last && s < m_lVisible; ++s)
      PaintSlot(&dc, s, m_lTop + s < m_lCount ? 0 : 1);
  } else {
    long i = std::max(0L, first);
    while (i <= last && m_lCount != 0) {
      PaintSlot(&dc, i, 0);
      if (m_lTop + i >= m_lCount - 1) {
        if (!(m_nDispMode && m_lTop + i >= m_lCount)) ++i;
        break;
      }
      ++i;
    }
    if (i <= last) PaintSlot(&dc, i++, 1);
    for (; i <= last; ++i) PaintSlot(&dc, i, 2);
  }
  if (IsVisible(m_lCur) && FocusOn()) DrawFocus(&dc);
}

// style 0 a data line, 1 the first empty slot, 2 a further empty slot.
void CMtrxBase::PaintSlot(CDC* dc, long slot, int style) {
  if (slot < 0 || slot >= m_lVisible) return;
  long line = m_lTop + slot;
  if (m_nForm == 2 && style == 0 && m_nDispMode && line >= m_lCount) return;
  if (m_nForm == 1 && line >= m_lCount) style = 1;
  if (m_nForm == 2 && style == 0 && m_nUnfocusStyle == 2 && m_bOneFocus && !m_bFocusShown && line == m_lCur)
    PaintUnfocusedCurrent(dc, slot);
  else
    PaintBackground(dc, slot, line, style);
  if (m_nForm == 2) PaintEmbossAround(dc, slot);
  PaintColumnLines(dc, slot);
  if (style == 0 && line >= 0 && line < m_lCount) {
    RequestRow(slot, line);
    PaintTexts(dc, slot);
    if (m_nMarkMode && IsMarked(line)) {
      CRect band(m_nClientLeft, SlotTop(slot), m_nClientRight + 1, SlotTop(slot + 1));
      dc->InvertRect(&band);
    }
  }
}

void CMtrxBase::PaintBackground(CDC* dc, long slot, long line, int style) {
  const int top = SlotTop(slot), h = m_nLineHeight, rh = SubRowHeight();
  if (m_nForm == 1 || !m_nDispMode) {
    COLORREF fill = (line % 2) ? m_color.rgbBackOdd : m_color.rgbBackEven;
    m_pGdi->FillRect(dc, CRect(m_nClientLeft, top, m_nClientRight, top + h), m_color.rgbBorder, fill);
    for (int r = 1; r < m_nRows; ++r)
      m_pGdi->Line(dc, m_nClientLeft, top + rh * r, m_nClientRight, top + rh * r, 1, m_color.rgbLine);
    if (m_nMarkMode) PaintMarkButton(dc, slot);
    return;
  }
  const short n = m_nBounds[0];
  if (m_nEmptyStyle && (style == 1 || style == 2)) {
    for (short c = 0; c + 1 < n; ++c) {
      int l = m_pX[0][c], r = m_pX[0][c + 1];
      m_pGdi->FillRect(dc, CRect(l, top, r, top + h), E(2), E(2));
      if (line == m_lCount && style == 1) m_pGdi->Line(dc, l, top, r, top, 1, E(5));
    }
    for (int r = 1; r < m_nRows; ++r)
      m_pGdi->Line(dc, m_nClientLeft, top + rh * r, m_nClientRight, top + rh * r, 1, E(3));
    return;
  }
  for (short c = 0; c + 1 < n; ++c) {
    int l = c == 0 ? m_nClientLeft : m_pX[0][c], r = m_pX[0][c + 1];
    m_pGdi->FillRect(dc, CRect(l, top, r, top + h), c % 2 ? E(5) : E(4), c % 2 ? E(2) : E(1));
  }
  for (int r = 1; r < m_nRows; ++r)
    m_pGdi->Line(dc, m_nClientLeft, top + rh * r, m_nClientRight, top + rh * r, 1, E(3));
  if (m_nMarkMode) PaintMarkButton(dc, slot);
}

void CMtrxBase::PaintUnfocusedCurrent(CDC* dc, long slot) {
  const int top = SlotTop(slot), h = m_nLineHeight, rh = SubRowHeight();
  for (short c = 0; c + 1 < m_nBounds[0]; ++c) {
    int l = m_pX[0][c], r = m_pX[0][c + 1];
    m_pGdi->FillRect(dc, CRect(l, top, r, top + h), E(4), m_rgbUnfocus);
    if (E(7) == 1) {
      m_pGdi->Line(dc, l, top, r, top, 1, slot == 0 ? E(8) : E(10));
      m_pGdi->Line(dc, l, top + h, r, top + h, 1, slot == 0 ? E(9) : E(11));
    }
  }
  for (int r = 1; r < m_nRows; ++r)
    m_pGdi->Line(dc, m_nClientLeft, top + rh * r, m_nClientRight, top + rh * r, 1, E(3));
  if (m_nMarkMode) PaintMarkButton(dc, slot);
}

void CMtrxBase::PaintMarkButton(CDC* dc, long slot) {
  char* texts[1] = {g_empty};
  short widths[1] = {0}, aligns[1] = {0};
  m_pGdi->DispRectFrameString(dc, CRect(0, SlotTop(slot), m_nBtnWidth, SlotTop(slot + 1)), 1, texts, widths, aligns,
                              3, 0xC0C0C0, 0, 0, 0xFFFFFF, 0x808080);
}

void CMtrxBase::PaintColumnLines(CDC* dc, long slot) {
  const int top = SlotTop(slot), rh = SubRowHeight();
  const bool disp = m_nForm == 2 && m_nDispMode;
  for (int r = 0; r < m_nRows; ++r)
    for (short b = 0; b < m_nBounds[r]; ++b) {
      int x = m_pX[r][b];
      if (disp) m_pGdi->Line(dc, x, top + r * rh, x, top + (r + 1) * rh + 1, 1, E(3));
      else m_pGdi->Line(dc, x, top + r * rh, x, top + (r + 1) * rh, 1, m_color.rgbLine);
    }
}

void CMtrxBase::PaintTexts(CDC* dc, long slot) {
  const int top = SlotTop(slot), rh = SubRowHeight();
  for (short r = 0; r < m_nRows; ++r) {
    const short n = m_nBounds[r];
    for (short p = 0; p + 1 < n; ++p) {
      if (m_pX[r][p] > m_nClientRight) break;
      long d = DataColumn(r, p);
      char* text = Cell(r, d);
      if (!text || !*text) continue;
      short align = d < 512 ? m_pAlign[r][d] : 1;
      CRect rc(m_pX[r][p], top + r * rh + 2, m_pX[r][p + 1], top + (r + 1) * rh - 2);
      if (align == 1) rc.left += 1;
      if (align == 2) rc.right -= 1;
      if (align == 2 && p == n - 2) rc.left -= 2;
      COLORREF colour = 0;
      if (m_nColorMode[r] == 1) colour = m_rgbRow[r];
      else if (m_nColorMode[r] == 2 && d < 512) colour = m_pCellColor[r][d];
      m_pGdi->DispRectString(dc, rc, text, align, colour);
    }
  }
}

// ---- embossed separators (second form) ----------------------------------------------------

void CMtrxBase::PaintEmboss(CDC* dc, long s) {
  if (E(12) == 0 || s < 0 || m_nBounds[0] != 3) return;
  const int h = m_nLineHeight, rh = SubRowHeight();
  const int x0 = m_pX[0][0], x1 = m_pX[0][1], x2 = m_pX[0][2];
  int y0 = static_cast<int>(s) * h + (s ? 1 : 0), y1 = static_cast<int>(s) * h + rh;
  if (m_lTop + s < m_lCount) {
    int a = std::max(0, x0 + 1);
    int b = std::max({0, x1, a});
    int c = std::max(0, x2);
    int e = std::max(b, c);
    m_pGdi->Line(dc, a, y0, e, y0, 1, E(15));
    m_pGdi->Line(dc, a, y0, a, y1, 1, E(15));
    m_pGdi->Line(dc, a, y1, b, y1, 1, E(13));
    m_pGdi->Line(dc, b + 1, y1, e, y1, 1, E(14));
    m_pGdi->Line(dc, b, y0 + 1, b, y1 + 1, 1, E(13));
    m_pGdi->Line(dc, b + 1, y0 + 1, b + 1, y1 + 1, 1, E(15));
    m_pGdi->Line(dc, e - 1, y0 + 1, e - 1, y1 + 1, 1, E(14));
  } else {
    m_pGdi->Line(dc, x1, y0, x1, static_cast<int>(s) * h + rh + 1, 1, E(16));
  }
}

void CMtrxBase::PaintEmbossAround(CDC* dc, long slot) {
  if (m_nForm != 2) return;
  for (long s = slot - 2; s <= slot + 2; ++s) PaintEmboss(dc, s);
}

// ---- focus frame ---------------------------------------------------------------------------

void CMtrxBase::DrawFocus(CDC* dc) {
  if (!IsVisible(m_lCur) || (m_nMarkMode && IsMarked(m_lCur))) return;
  if (m_nForm == 2 && m_nNoFocusFrame == 1) return;
  COLORREF c = m_nForm == 2 && m_nDispMode ? E(6) : m_color.rgbFocus;
  int l = m_nClientLeft, r = m_nClientRight, t = SlotTop(m_lCur - m_lTop), b = SlotTop(m_lCur - m_lTop + 1);
  POINT p1[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
  POINT p2[5] = {{l + 1, t + 1}, {r - 1, t + 1}, {r - 1, b - 1}, {l + 1, b - 1}, {l + 1, t + 1}};
  POINT p3[5] = {{l + 1, t + 2}, {r - 1, t + 2}, {r - 1, b - 2}, {l + 1, b - 2}, {l + 1, t + 2}};
  m_pGdi->PolyLine(dc, p1, 5, 1, c);
  m_pGdi->PolyLine(dc, p2, 5, 1, c);
  m_pGdi->PolyLine(dc, p3, 5, 1, c);
}

void CMtrxBase::RemoveFocus(CDC* dc) {
  if (!IsVisible(m_lCur) || (m_nMarkMode && IsMarked(m_lCur))) return;
  const long slot = m_lCur - m_lTop;
  int l = m_nClientLeft, r = m_nClientRight, t = SlotTop(slot), b = SlotTop(slot + 1);
  auto fill = [&](const CRect& rc, COLORREF c) {
    CBrush br;
    if (br.CreateSolidBrush(c)) dc->FillRect(&rc, &br);
  };
  const short lastRow = static_cast<short>(m_nRows - 1);
  if (m_nForm == 2 && m_nDispMode) {
    const short n = m_nBounds[0];
    for (short c = 0; c + 1 < n; ++c) {
      int cl = c == 0 ? l : m_pX[0][c], cr = m_pX[0][c + 1];
      COLORREF f = c % 2 ? E(2) : E(1);
      CRect strips[4] = {{cl, t, std::min(cr, l + 2), b + 1}, {std::max(cl, r - 1), t, cr + 1, b + 1},
                         {cl, t, cr + 1, t + 3}, {cl, b - 2, cr + 1, b + 1}};
      for (auto& s : strips)
        if (s.right > s.left) fill(s, f);
      m_pGdi->Line(dc, cl, t, cr, t, 1, c % 2 ? E(5) : E(4));
      m_pGdi->Line(dc, cl, b, cr, b, 1, c % 2 ? E(5) : E(4));
      m_pGdi->Line(dc, cl, t, cl, b + 1, 1, E(3));
      m_pGdi->Line(dc, cr, t, cr, b + 1, 1, E(3));
    }
    for (short c = 1; c + 1 < n; ++c) m_pGdi->Line(dc, m_pX[0][c], t, m_pX[0][c], t + 3, 1, E(3));
    for (short c = 1; c + 1 < m_nBounds[lastRow]; ++c)
      m_pGdi->Line(dc, m_pX[lastRow][c], b - 2, m_pX[lastRow][c], b + 1, 1, E(3));
  } else {
    COLORREF f = (m_lCur % 2) ? m_color.rgbBackOdd : m_color.rgbBackEven;
    if (m_nForm == 2 && m_nUnfocusStyle == 2 && m_bOneFocus && !m_bFocusShown) f = m_rgbUnfocus;
    fill(CRect(l, t, l + 2, b + 1), f);
    fill(CRect(r - 1, t, r + 1, b + 1), f);
    fill(CRect(l, t, r + 1, t + 3), f);
    fill(CRect(l, b - 2, r + 1, b + 1), f);
    m_pGdi->Rect(dc, CRect(l, t, r, b), 1, m_color.rgbBorder);
    for (short c = 0; c < m_nBounds[0]; ++c) m_pGdi->Line(dc, m_pX[0][c], t, m_pX[0][c], t + 3, 1, m_color.rgbLine);
    for (short c = 0; c < m_nBounds[lastRow]; ++c)
      m_pGdi->Line(dc, m_pX[lastRow][c], b - 2, m_pX[lastRow][c], b, 1, m_color.rgbLine);
  }
  if (m_nMarkMode) PaintMarkButton(dc, slot);
  if (m_nForm == 2) PaintEmbossAround(dc, slot);
}

void CMtrxBase::DrawFocusNow() {
  if (!m_hWnd || !m_pGdi) return;
  CClientDC dc(this);
  DrawFocus(&dc);
}

void CMtrxBase::RemoveFocusNow() {
  if (!m_hWnd || !m_pGdi) return;
  CClientDC dc(this);
  RemoveFocus(&dc);
}

void CMtrxBase::RepaintLine(long line) {
  if (!m_hWnd || !m_pGdi || !IsVisible(line)) return;
  CClientDC dc(this);
  PaintSlot(&dc, line - m_lTop, line < m_lCount ? 0 : 1);
  if (line == m_lCur && FocusOn()) DrawFocus(&dc);
}
