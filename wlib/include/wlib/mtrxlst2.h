// The second form of the matrix list grid: the first form's window and
// owner protocol, plus a display mode in 16 colours (column stripes, cell
// outlines, embossed separators for two-cell lines), per-cell text colours
// (ShowData2), a grid without a vertical scroll bar that never scrolls,
// exact fit, and a bold copy of the font for the bands. CInterMtrx2
// (intermtrx2.h) creates it and sets the switches.
#pragma once

#include <wlib/mtrxlst.h>

// The display colours, entries 1 to 16 in order (see CMtrxLst2::SetDispMode).
struct MTRX_COLOR2 {
  COLORREF rgb[16];
};

class CMtrxLst2 : public CMtrxBase {
  DECLARE_DYNAMIC(CMtrxLst2)
 public:
  CMtrxLst2(CFont* font, MTRX_COLOR* colours, short screenPoints);
  ~CMtrxLst2() override;

  // Copies the colours and turns display mode on for good; no repaint.
  void SetDispMode(MTRX_COLOR2* colours);
  // The owner's answer to a row request with one colour per cell.
  void ShowData2(long line, short row, char** texts, unsigned long* colours);

 protected:
  CMtrxLst2();
};
