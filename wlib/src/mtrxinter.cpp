// CMtrxBase: the part both interactive grids (CInterMtrx, CInterMtrx2)
// share. Their layouts differ in the edges and rounding; what they do the
// same way is here.
#include <wlib/intermtrx2.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <wlib/drawhelp.h>

namespace {

constexpr int kMaxCols = 511;

}  // namespace

short CMtrxBase::TitleLen(char** titles, int i) {
  return static_cast<short>(titles && titles[i] ? std::strlen(titles[i]) : 0);
}

void CMtrxBase::MakeTitleParts(CFont* font, CFont* bold) {
  m_pTitleFont = font;
  for (int r = 0; r < 4; ++r) {
    m_pXP[r] = new (std::nothrow) short[kMaxCols + 1]();
    if (!m_pXP[r]) return;
  }
  m_pTitleGdi = new (std::nothrow) CGdi;
  if (m_pTitleGdi) m_pTitleGdi->SetFont(font, bold);
}

void CMtrxBase::FreeTitleParts() {
  for (int r = 0; r < 4; ++r) {
    delete[] m_pXP[r];
    m_pXP[r] = nullptr;
  }
  delete m_pTitleGdi;
  m_pTitleGdi = nullptr;
  if (m_hHScroll && ::IsWindow(m_hHScroll)) ::DestroyWindow(m_hHScroll);
  m_hHScroll = nullptr;
}

template <class Setup>
int CMtrxBase::TakeSetup(Setup& b) {
  for (const auto& row : b.row)
    if (row.nColumns > kMaxCols) return 0;
  short rows = std::clamp<short>(b.nRows, 1, 4);
  for (int r = rows; r < 4; ++r) b.row[r] = MTRX_ROWDEF{0, nullptr, nullptr};
  m_nRowsI = rows;
  m_lTopY = b.lTop;
  m_lBottomMargin = b.lBottomMargin;
  m_nDLineRows = b.nDLineRows;
  m_nDLineCount = b.nDLineCount;
  m_pDLine = b.pDLine;
  short maxCols = 0;
  for (short r = 0; r < 4; ++r) {
    short n = std::max<short>(0, b.row[r].nColumns);
    m_pTitles[r] = b.row[r].pTitles;
    m_pFormats[r] = b.row[r].pFormats;
    m_nCols[r] = n;
    m_nShown[r] = 0;
    SetTextColumns(r, n);
    SetColumnLayout(r, 0, nullptr, nullptr, 0);
    if (r < rows) maxCols = std::max(maxCols, n);
  }
  m_nMarkCol = 0;
  Init(m_bOneFocusI, m_pParent, b.lCount, rows, b.nStartEnd, b.msg[0], b.msg[1], b.msg[2], b.msg[3], b.msg[4],
       b.msg[5], b.msg[6], b.msg[7], b.nKeysToOwner, maxCols, static_cast<short>(b.nCountFinal != 1),
       b.nScrollMode, b.msgMore, b.msgShift);
  return 1;
}

template int CMtrxBase::TakeSetup<SETINITIAL>(SETINITIAL&);
template int CMtrxBase::TakeSetup<SETINITIAL2>(SETINITIAL2&);

void CMtrxBase::Metrics(int* height, int* charWidth) {
  TEXTMETRIC tm{};
  if (m_hWnd) {
    CClientDC dc(this);
    CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    dc.GetTextMetrics(&tm);
    if (old) dc.SelectObject(old);
  }
  *height = tm.tmHeight;
  *charWidth = tm.tmAveCharWidth;
}

short CMtrxBase::FitScrolledColumns(int width, int charWidth) {
  int fixedW = 0;
  for (short i = 0; i < m_nFixedI && i < m_nCols[0]; ++i) fixedW += TitleLen(m_pTitles[0], i) * charWidth;
  // An empty title still takes one character, so the count stays finite.
  int unit = std::max<int>(1, m_nFixedI < m_nCols[0] ? TitleLen(m_pTitles[0], m_nFixedI) : 0) * std::max(1, charWidth);
  short V = static_cast<short>(std::max(0, (width - fixedW) / unit));
  short f = m_nFirstI;
  if (f + V >= m_nCols[0]) {
    f = static_cast<short>(m_nCols[0] - V);
    if (f < m_nFixedI) {
      V = static_cast<short>(V - (m_nFixedI - f));
      f = m_nFixedI;
    }
  }
  if (V < 0) V = 0;
  m_nFirstI = f;
  m_nVisScrolled = V;
  SetScrolledColumns(f, static_cast<short>(m_nCols[0] - m_nFixedI));
  return V;
}

int CMtrxBase::TitleLengths(short r, short n, int* len) const {
  int total = 0;
  for (short i = 0; i < n; ++i) {
    len[i] = TitleLen(m_pTitles[r], ColumnAt(i));
    total += len[i];
  }
  return total;
}

void CMtrxBase::CharacterWidths(short r, short n, const int* len, int width, int charWidth, int* widths) const {
  const short* fmt = m_pFormats[r];
  auto format = [&](short i) { return fmt ? fmt[ColumnAt(i)] : 0; };
  int used = 0, stretch = 0;
  for (short i = 0; i < n; ++i) {
    if (format(i) < 16) {
      widths[i] = len[i] * charWidth;
      used += widths[i];
    } else {
      stretch += len[i];
    }
  }
  for (short i = 0; i < n; ++i)
    if (format(i) >= 16) widths[i] = stretch > 0 ? (width - used) * len[i] / stretch : 0;
}

void CMtrxBase::SetRowBoundaries(short r, short n, int btn, const int* widths, int end) {
  std::vector<short> b(static_cast<size_t>(n) + 1);
  b[0] = static_cast<short>(btn);
  for (short i = 0; i < n; ++i) b[i + 1] = static_cast<short>(b[i] + widths[i]);
  if (!m_bHScrollI) {
    b[n] = static_cast<short>(end);
  } else {
    int d = end - b[n];
    for (short i = 1; i <= n; ++i) b[i] = static_cast<short>(b[i] + d);
  }
  short* fmt = m_pFormats[r];
  std::vector<short> formats(static_cast<size_t>(m_nCols[r]));
  for (short i = 0; i < m_nCols[r]; ++i) formats[i] = fmt ? fmt[i] : 0;
  SetColumnLayout(r, static_cast<short>(n + 1), b.data(), formats.data(), m_nCols[r]);
  for (short i = 0; i <= n; ++i) m_pXP[r][i] = static_cast<short>(b[i] + m_lLeft);
}

void CMtrxBase::PlaceHScroll(int top, int right, short visible) {
  if (!m_bHScrollI || !m_hHScroll) return;
  int l = m_pXP[0][m_nFixedI];
  ::MoveWindow(m_hHScroll, l, top, std::max(0, right - l), GetSystemMetrics(SM_CYHSCROLL), TRUE);
  ::SetScrollRange(m_hHScroll, SB_CTL, 0, m_nCols[0] - m_nFixedI - visible, FALSE);
  ::SetScrollPos(m_hHScroll, SB_CTL, m_nFirstI - m_nFixedI, TRUE);
  m_rcTitle.left = m_rcTotals.left = l;
  m_rcTitle.right = m_rcTotals.right = right;
}

bool CMtrxBase::RecordSpan(const MTRX_DLINE& rec, short* first, short* last) const {
  if (rec.nLayoutRow < 0 || rec.nLayoutRow > 3) return false;
  short f = rec.nFirstCol, l = rec.nLastCol;
  if (m_bHScrollI && f >= m_nFixedI) {
    if (f < m_nFirstI || f >= m_nFirstI + m_nVisScrolled) return false;
    f = static_cast<short>(f - m_nFirstI + m_nFixedI);
    l = static_cast<short>(l - m_nFirstI + m_nFixedI);
  }
  l = std::min<short>(l, static_cast<short>(m_nShown[rec.nLayoutRow] - 1));
  if (f < 0 || f > l) return false;
  *first = f;
  *last = l;
  return true;
}

int CMtrxBase::RowBoundaries(short row, short* boundaries) const {
  if (row < 0 || row >= m_nRowsI || !boundaries) return 0;
  for (short i = 0; i <= m_nShown[row]; ++i) boundaries[i] = m_pXP[row][i];
  return 1;
}

void CMtrxBase::MarkColumn(short capacity, long* marks, short addedMsg, short clearedMsg) {
  m_nMarkCol = 1;
  SetMarks(capacity, marks, static_cast<UINT>(addedMsg), static_cast<UINT>(clearedMsg));
}

void CMtrxBase::StartHScroll(short fixed) {
  if (!m_hHScroll && m_pParent)
    m_hHScroll = ::CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0,
                                  m_pParent->GetSafeHwnd(), nullptr, nullptr, nullptr);
  CMtrxBase::SetHScroll(fixed);
  m_bHScrollI = 1;
  m_nFixedI = fixed;
  m_nFirstI = fixed;
  m_nVisScrolled = 1;
}

bool CMtrxBase::ScrollColumns(UINT code, UINT pos) {
  if (!m_bHScrollI) return false;
  const short F = m_nFixedI, V = m_nVisScrolled, n = m_nCols[0];
  short f = m_nFirstI;
  switch (code) {
    case SB_LINELEFT:
      if (f != F) --f;
      break;
    case SB_LINERIGHT:
      if (f + V < n) ++f;
      break;
    case SB_PAGELEFT:
      f = static_cast<short>(std::max<int>(F, f - V));
      break;
    case SB_PAGERIGHT:
      f = static_cast<short>(f + 2 * V < n ? f + V : n - V);
      break;
    case SB_THUMBTRACK:
      f = static_cast<short>(pos + F);
      break;
    default:
      return false;
  }
  if (f == m_nFirstI) return false;
  const int dx = (f - m_nFirstI) * (m_pXP[0][F] - m_pXP[0][F + 1]);
  m_nFirstI = f;
  SetScrolledColumns(f, static_cast<short>(n - F));
  HWND parent = m_pParent->GetSafeHwnd();
  ::ScrollWindow(parent, dx, 0, &m_rcTitle, &m_rcTitle);
  if (m_nDLineRows > 0) ::ScrollWindow(parent, dx, 0, &m_rcTotals, &m_rcTotals);
  CRect rc;
  GetClientRect(&rc);
  rc.left = m_pXP[0][F] - static_cast<int>(m_lLeft);
  rc.right -= 2;
  ::ScrollWindow(m_hWnd, dx, 0, &rc, &rc);
  if (m_hHScroll) {
    ::SetScrollRange(m_hHScroll, SB_CTL, 0, n - F - V, FALSE);
    ::SetScrollPos(m_hHScroll, SB_CTL, f - F, TRUE);
  }
  return true;
}
