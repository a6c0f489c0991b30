// The storage dialogs' grid moves (see VmdbGridKeys.h).
#include "VmdbGridKeys.h"

#include <algorithm>

#include "ClLookMgr.h"
#include "ClTGrid.h"
#include "win/afxwnd.h"

void VmdbSetUpGrid(ClTGrid& g, const VmdbGridCol* cols, long count, CWnd* rowLike) {
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  CFont* font = ClLookMgr::Instance()->GetDialogIFont();
  long height = 0;
  if (rowLike) {
    CRect r;
    rowLike->GetWindowRect(&r);
    height = r.Height();
  }
  g.Clear();
  g.SelectArea(-1);
  g.SetCols(count);
  g.SetRows(1);
  for (long c = 0; c < count; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, cols[c].width);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
    g.SetCellText(0, c, cols[c].title);
  }
  if (font) g.SetFont(font);
  g.SetProperty(ClTGrid::kBackColor, static_cast<long>(look.gridHeadBack));
  g.SetProperty(ClTGrid::kLineColor, static_cast<long>(look.gridHeadLine));
  g.SetProperty(ClTGrid::kAreaColor, static_cast<long>(look.gridHeadArea));
  if (height > 0) g.SetRowHeight(height);
  g.SelectArea(0);
  g.SetCols(count);
  for (long c = 0; c < count; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, cols[c].width);
    g.SetProperty(ClTGrid::kColFormat, c, cols[c].format);
  }
  if (font) g.SetFont(font);
  g.SetProperty(ClTGrid::kBackColor, static_cast<long>(look.gridBack));
  g.SetProperty(ClTGrid::kCurRowColor, static_cast<long>(look.gridCurRow));
  g.SetProperty(ClTGrid::kFrameColor, static_cast<long>(look.gridFrame));
  g.SetProperty(ClTGrid::kLineColor, static_cast<long>(look.gridLine));
  g.SetProperty(ClTGrid::kAreaColor, static_cast<long>(look.gridArea));
  if (height > 0) g.SetRowHeight(height);
}

void VmdbRegisterMoveKeys(ClTGrid& grid, bool homeEnd) {
  for (long vk : {VK_PRIOR, VK_NEXT}) grid.RegisterKey(vk, 0);
  for (long vk : {VK_UP, VK_DOWN}) grid.RegisterKey(vk, 1);
  for (long vk : {VK_UP, VK_DOWN}) grid.RegisterKey(vk, 2);
  if (!homeEnd) return;
  for (long vk : {VK_HOME, VK_END}) grid.RegisterKey(vk, 0);
  for (long vk : {VK_HOME, VK_END}) grid.RegisterKey(vk, 2);
}

bool VmdbGridMove(ClTGrid& grid, long vk, long mods, long lastCol) {
  const long rows = grid.GetRows(), view = std::max(1L, grid.GetRowsInView()), top = grid.GetTopRow();
  auto show = [&grid](long row) {
    grid.SetTopRow(row);
    grid.SetCurRow(row);
    grid.Refresh();
  };
  const bool up = (vk == VK_PRIOR && mods == 0) || (vk == VK_UP && (mods == 1 || mods == 2));
  const bool down = (vk == VK_NEXT && mods == 0) || (vk == VK_DOWN && (mods == 1 || mods == 2));
  if (up) {
    if (top != 0) show(std::max(0L, top - (view - 1)));
  } else if (down) {
    if (top < rows - view) show(top + view - 1);
  } else if ((vk == VK_HOME || vk == VK_END) && mods == 0) {
    grid.SetCurCol(vk == VK_HOME ? 0 : lastCol);
  } else if (vk == VK_HOME && mods == 2) {
    show(0);
  } else if (vk == VK_END && mods == 2) {
    grid.SetTopRow(std::max(0L, rows - view + 1));
    grid.SetCurRow(std::max(0L, rows - 1));
    grid.Refresh();
  } else {
    return false;
  }
  return true;
}

bool VmdbGridRowKey(CDialog* dlg, ClTGrid& grid, long vk, long mods) {
  const long row = grid.GetCurRow(), last = grid.GetDataRows() - 1;
  const bool plain = (mods & 3) == 0;
  if (vk == VK_RETURN || (vk == VK_DOWN && plain)) {
    if (row >= last) {
      if (CWnd* next = dlg->GetNextDlgTabItem(&grid)) next->SetFocus();
    } else {
      grid.SetCurRow(row + 1);
    }
    return true;
  }
  if (vk == VK_UP && plain) {
    if (row <= 0) {
      if (CWnd* prev = dlg->GetNextDlgTabItem(&grid, TRUE)) prev->SetFocus();
    } else {
      grid.SetCurRow(row - 1);
    }
    return true;
  }
  return false;
}
