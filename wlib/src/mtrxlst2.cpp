// The second form of the matrix list grid: its bold font and display mode.
#include <wlib/mtrxlst2.h>

#include <algorithm>
#include <cstring>
#include <new>

#include <gdi/afxgdi.h>
#include <wlib/drawhelp.h>

IMPLEMENT_DYNAMIC(CMtrxLst2, CMtrxBase)

CMtrxLst2::CMtrxLst2() : CMtrxBase(nullptr, nullptr, 0, 2) {}

CMtrxLst2::CMtrxLst2(CFont* font, MTRX_COLOR* colours, short screenPoints)
    : CMtrxBase(font, colours, screenPoints, 2) {
  if (font) {
    LOGFONT lf{};
    font->GetLogFont(&lf);
    // OR, not a set: a weight of 400 becomes 956, as screens expect.
    lf.lfWeight |= 700;
    auto* bold = new (std::nothrow) CFont;
    if (bold && bold->CreateFontIndirect(&lf)) {
      m_pBoldFont = bold;
    } else {
      delete bold;
    }
  }
  if (m_pGdi) m_pGdi->SetFont(font, m_pBoldFont);
}

CMtrxLst2::~CMtrxLst2() { delete m_pBoldFont; }

void CMtrxLst2::SetDispMode(MTRX_COLOR2* colours) {
  if (colours) std::copy(colours->rgb, colours->rgb + 16, m_rgbDisp);
  m_nDispMode = 1;
}

void CMtrxLst2::ShowData2(long, short row, char** texts, unsigned long* colours) {
  if (row < 0 || row >= m_nRows || !texts) return;
  m_nColorMode[row] = 2;
  short n = m_nTextCols[row];
  for (short i = 0; i < n && i < 512; ++i) {
    m_pCellColor[row][i] = colours ? static_cast<COLORREF>(colours[i]) : 0;
    char* cell = Cell(row, i);
    if (!cell) continue;
    const char* s = texts[i] ? texts[i] : "";
    size_t len = std::min<size_t>(std::strlen(s), 260);
    std::memcpy(cell, s, len);
    cell[len] = 0;
  }
}
