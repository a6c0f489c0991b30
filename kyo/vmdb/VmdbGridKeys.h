// What the storage dialogs' grids share: their layout in the screens'
// look, and the moves: a page up or down that moves the top and the
// current row together, Home and End to the first and last column,
// Ctrl+Home and Ctrl+End to the first and last row.
#pragma once

class CDialog;
class CWnd;
class ClTGrid;

struct VmdbGridCol {
  const char* title;
  long width, format;  // the body cells' format
};
// Lays the grid out anew: one header row of the titles (format 0x6841),
// the body's columns, the dialog font and the look's grid colours, and
// the row height of `rowLike` (the order list) in both.
void VmdbSetUpGrid(ClTGrid& grid, const VmdbGridCol* cols, long count, CWnd* rowLike);

// Registers Page Up, Page Down and Shift and Ctrl with Up and Down with
// the grid; `homeEnd` adds Home and End, alone and with Ctrl.
void VmdbRegisterMoveKeys(ClTGrid& grid, bool homeEnd);
// True when the key (modifiers 1 Shift, 2 Ctrl, 4 Alt) was one of the
// moves; `lastCol` is the grid's last column.
bool VmdbGridMove(ClTGrid& grid, long vk, long mods, long lastCol);
// The backup list's row keys, registered with the grid: Down (no Shift or
// Ctrl) and Enter move down a row, on the last row the focus to the next
// control; Up moves up, on the first row to the previous control. True
// when the key was taken.
bool VmdbGridRowKey(CDialog* dlg, ClTGrid& grid, long vk, long mods);
