// The storage dialogs' grid moves (see VmdbGridKeys.h).
#include "VmdbGridKeys.h"

#include <algorithm>

#include "ClTGrid.h"
#include "win/afxwnd.h"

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
