// CInterMtrx: set-up, layout of the columns in the parent, horizontal
// scrolling, marks, and the title and totals bands the owner paints.
#include <wlib/intermtrx.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <win/ctl.h>
#include <wlib/drawhelp.h>

#include "mtrxtitle.h"

namespace {

constexpr int kMaxCols = 511;

short TitleLen(char** titles, int i) {
  return static_cast<short>(titles && titles[i] ? std::strlen(titles[i]) : 0);
}

}  // namespace

CInterMtrx::CInterMtrx(CFont* font, MTRX_COLOR* colours, short screenPoints)
    : CMtrxLst(font, colours, screenPoints), m_pTitleFont(font) {
  for (int r = 0; r < 4; ++r) m_pXP[r] = new (std::nothrow) short[kMaxCols + 1]();
  m_pTitleGdi = new (std::nothrow) CGdi;
  if (m_pTitleGdi) m_pTitleGdi->SetFont(font);
}

CInterMtrx::~CInterMtrx() {
  for (int r = 0; r < 4; ++r) delete[] m_pXP[r];
  delete m_pTitleGdi;
  if (m_hHScroll && ::IsWindow(m_hHScroll)) ::DestroyWindow(m_hHScroll);
}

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

int CInterMtrx::SetUp() {
  SETINITIAL& b = m_init;
  for (const auto& row : b.row)
    if (row.nColumns > kMaxCols) return 0;
  short rows = std::clamp<short>(b.nRows, 1, 4);
  for (int r = rows; r < 4; ++r) b.row[r] = MTRX_ROWDEF{0, nullptr, nullptr};
  m_nRowsI = rows;
  m_lLeft = b.nLeft;
  m_lRightMargin = b.nRightMargin;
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

namespace {

SETINITIAL Flat(long count, short rows, short startAtEnd, long left, long rightMargin, long top, long bottomMargin,
                short dlRows, short dlCount, char* dl, const UINT (&m)[8], int keys, UINT shift) {
  SETINITIAL b{};
  b.lCount = count;
  b.nRows = rows;
  b.nStartEnd = startAtEnd;
  b.nLeft = static_cast<int>(left);
  b.nRightMargin = static_cast<int>(rightMargin);
  b.lTop = top;
  b.lBottomMargin = bottomMargin;
  b.nDLineRows = dlRows;
  b.nDLineCount = dlCount;
  b.pDLine = reinterpret_cast<MTRX_DLINE*>(dl);
  std::copy(m, m + 8, b.msg);
  b.nKeysToOwner = keys;
  b.msgShift = shift;
  b.nCountFinal = 1;
  return b;
}

}  // namespace

int CInterMtrx::Initial(long count, short rows, short startAtEnd, short* f1, short c1, char** t1, short left,
                        short rightMargin, long top, short dlRows, short dlCount, char* dl, UINT m1, UINT m2, UINT m3,
                        UINT m4, UINT m5, UINT m6, UINT m7, UINT m8, int keysToOwner, UINT shiftMsg) {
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

void CInterMtrx::Metrics(int* height, int* charWidth) {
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

void CInterMtrx::ReSize(short rightMargin, short left) {
  if (rightMargin || left) {
    m_lRightMargin = rightMargin;
    m_lLeft = left;
  }
  Layout();
}

void CInterMtrx::MoveTop(short top, int relayout) {
  m_lTopY = top;
  if (relayout) Layout();
}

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
  m_rcGrid.top = static_cast<int>(m_lTopY) + N * band;
  m_rcGrid.right = P.right - static_cast<int>(m_lRightMargin);
  m_rcGrid.bottom = P.bottom - K * band - (m_bHScrollI ? cyh + 2 : 0) - static_cast<int>(m_lBottomMargin);
  m_rcTitle = CRect(m_rcGrid.left, static_cast<int>(m_lTopY), m_rcGrid.right, m_rcGrid.top);
  m_rcTotals = CRect(m_rcGrid.left, m_rcGrid.bottom + static_cast<int>(m_lBottomMargin), m_rcGrid.right,
                     m_rcGrid.bottom + static_cast<int>(m_lBottomMargin) + K * band);
  const int btn = m_nMarkCol ? 2 * charW : 0;
  const int A = (m_rcGrid.right - m_rcGrid.left) + 1 - cxv - btn;

  short V = 0;
  if (m_bHScrollI) {
    int fixedW = 0;
    for (short i = 0; i < m_nFixedI && i < m_nCols[0]; ++i) fixedW += TitleLen(m_pTitles[0], i) * charW;
    // An empty title still takes one character, so the count stays finite.
    int unit = std::max<int>(1, m_nFixedI < m_nCols[0] ? TitleLen(m_pTitles[0], m_nFixedI) : 0) * std::max(1, charW);
    V = static_cast<short>(std::max(0, (A - fixedW) / unit));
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
  }
  bool same = true;
  for (int r = 1; r < 4 && same; ++r) {
    if (m_nCols[r] != m_nCols[0]) same = false;
    for (short i = 0; same && i < m_nCols[0]; ++i)
      if (TitleLen(m_pTitles[r], i) != TitleLen(m_pTitles[0], i)) same = false;
  }
  for (short r = 0; r < 4; ++r) {
    short n = m_nCols[r];
    if (m_bHScrollI && n > 0) n = std::min<short>(n, static_cast<short>(m_nFixedI + V));
    if (n <= 0 || r >= N) {
      for (short q = r; q < 4; ++q) m_nShown[q] = 0;
      break;
    }
    m_nShown[r] = n;
    std::vector<int> len(static_cast<size_t>(n)), w(static_cast<size_t>(n));
    std::vector<short> data(static_cast<size_t>(n));
    int total = 0;
    for (short i = 0; i < n; ++i) {
      data[i] = static_cast<short>(m_bHScrollI && i >= m_nFixedI ? m_nFirstI + i - m_nFixedI : i);
      len[i] = TitleLen(m_pTitles[r], data[i]);
      total += len[i];
    }
    short* fmt = m_pFormats[r];
    auto format = [&](short i) { return fmt ? fmt[data[i]] : 0; };
    // All titles empty: every column is 0 wide and the spare width below
    // gives the row its extent (no division by an empty total).
    if (total > 0) {
      double scale = static_cast<double>(A) / total;
      if (scale < charW) {
        int used = 0, stretch = 0;
        for (short i = 0; i < n; ++i) {
          if (format(i) < 16) {
            w[i] = len[i] * charW;
            used += w[i];
          } else {
            stretch += len[i];
          }
        }
        for (short i = 0; i < n; ++i)
          if (format(i) >= 16) w[i] = stretch > 0 ? (A - used) * len[i] / stretch : 0;
      } else {
        for (short i = 0; i < n; ++i)
          w[i] = (m_bHScrollI || same) ? static_cast<int>(len[i] * scale) : len[i] * static_cast<int>(scale);
      }
    }
    std::vector<short> b(static_cast<size_t>(n) + 1);
    b[0] = static_cast<short>(btn);
    for (short i = 0; i < n; ++i) b[i + 1] = static_cast<short>(b[i] + w[i]);
    const int end = m_rcGrid.right - cxv - static_cast<int>(m_lLeft);
    if (!m_bHScrollI) {
      b[n] = static_cast<short>(end);
    } else {
      int d = end - b[n];
      for (short i = 1; i <= n; ++i) b[i] = static_cast<short>(b[i] + d);
    }
    std::vector<short> formats(static_cast<size_t>(m_nCols[r]));
    for (short i = 0; i < m_nCols[r]; ++i) formats[i] = fmt ? fmt[i] : 0;
    SetColumnLayout(r, static_cast<short>(n + 1), b.data(), formats.data(), m_nCols[r]);
    for (short i = 0; i <= n; ++i) m_pXP[r][i] = static_cast<short>(b[i] + m_lLeft);
  }
  MoveWindow(&m_rcGrid, TRUE);
  if (m_bHScrollI && m_hHScroll) {
    int l = m_pXP[0][m_nFixedI], r = m_rcGrid.right - cxv;
    int t = m_rcTotals.bottom - static_cast<int>(m_lBottomMargin) + 2;
    ::MoveWindow(m_hHScroll, l, t, std::max(0, r - l), cyh, TRUE);
    ::SetScrollRange(m_hHScroll, SB_CTL, 0, m_nCols[0] - m_nFixedI - V, FALSE);
    ::SetScrollPos(m_hHScroll, SB_CTL, m_nFirstI - m_nFixedI, TRUE);
    m_rcTitle.left = m_rcTotals.left = l;
    m_rcTitle.right = m_rcTotals.right = r;
  }
}

// ---- horizontal scrolling -----------------------------------------------------------

void CInterMtrx::SetHScroll(short fixed) {
  if (!m_hHScroll && m_pParent)
    m_hHScroll = ::CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0,
                                  m_pParent->GetSafeHwnd(), nullptr, nullptr, nullptr);
  CMtrxLst::SetHScroll(fixed);
  m_bHScrollI = 1;
  m_nFixedI = fixed;
  m_nFirstI = fixed;
  m_nVisScrolled = 1;
}

void CInterMtrx::HScroll(UINT code, UINT pos, CScrollBar*) {
  if (!m_bHScrollI) return;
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
      return;
  }
  if (f == m_nFirstI) return;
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
  Layout();
}

void CInterMtrx::SetCurRow(short direction) {
  if (direction == -1) HScroll(SB_LINELEFT, 0, nullptr);
  else if (direction == 1) HScroll(SB_LINERIGHT, 0, nullptr);
}

int CInterMtrx::GetXPos(short row, short* boundaries) const {
  if (row < 0 || row >= m_nRowsI || !boundaries) return 0;
  for (short i = 0; i <= m_nShown[row]; ++i) boundaries[i] = m_pXP[row][i];
  return 1;
}

void CInterMtrx::SetBtn(short capacity, long* marks, short addedMsg, short clearedMsg) {
  m_nMarkCol = 1;
  SetMarks(capacity, marks, static_cast<UINT>(addedMsg), static_cast<UINT>(clearedMsg));
}

// ---- title and totals bands ---------------------------------------------------------

void CInterMtrx::Bands(CDC* dc, COLORREF titleBack, COLORREF titleText, COLORREF titleShadow, COLORREF totalsBack) {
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
      short d = static_cast<short>(m_bHScrollI && p >= m_nFixedI ? m_nFirstI + p - m_nFixedI : p);
      mtrx::CopyText(buf, m_pTitles[r] ? m_pTitles[r][d] : nullptr);
      int l = m_pXP[r][p], rr = m_pXP[r][p + 1];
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
  if (!m_pTitleGdi || rec.nLayoutRow < 0 || rec.nLayoutRow > 3) return;
  int tmH = 0, charW = 0;
  Metrics(&tmH, &charW);
  const short lr = rec.nLayoutRow;
  short first = rec.nFirstCol, last = rec.nLastCol;
  if (m_bHScrollI && first >= m_nFixedI) {
    if (first < m_nFirstI || first >= m_nFirstI + m_nVisScrolled) return;
    first = static_cast<short>(first - m_nFirstI + m_nFixedI);
    last = static_cast<short>(last - m_nFirstI + m_nFixedI);
  }
  last = std::min<short>(last, static_cast<short>(m_nShown[lr] - 1));
  if (first < 0 || first > last) return;
  char buf[mtrx::kTextBuf + 1];
  mtrx::CopyText(buf, rec.pText);
  if (rec.nAlign == 2) std::strcat(buf, " ");
  char* texts[1] = {buf};
  short widths[1] = {static_cast<short>(std::strlen(buf))}, aligns[1] = {rec.nAlign};
  int top = m_rcTotals.top + rec.nBandRow * (tmH + 2) + 1;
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
  DrawRecord(dc, *reinterpret_cast<MTRX_DLINE*>(record), 0xC0C0C0);
}
