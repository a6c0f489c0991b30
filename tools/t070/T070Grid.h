// The distribution's grids: header row and body columns laid out alike
// (the look's fonts, fixed headings, one format per body column).
#pragma once

#include "ClLookMgr.h"
#include "ClTGrid.h"
#include "gdi/afxgdi.h"

inline void T070LayOutGrid(ClTGrid& g, const long* widths, const char* const* titles, const long* formats, long cols,
                           long rows, long dataRows) {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  g.SetRedraw(0);
  g.Clear();
  g.SelectArea(-1);
  if (look.gridHeadFont) g.SetFont(look.gridHeadFont);
  g.SetCols(cols);
  g.SetRows(1);
  for (long c = 0; c < cols; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetCellText(0, c, titles[c]);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
  }
  g.SelectArea(0);
  if (look.gridFont) g.SetFont(look.gridFont);
  g.SetCols(cols);
  g.SetRows(rows);
  g.SetDataRows(dataRows);
  for (long c = 0; c < cols; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColFormat, c, formats[c]);
  }
  g.EndLayout();
}
