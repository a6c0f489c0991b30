// The duty schedule's grid pane: the grid control with its two-line header,
// 98 columns (date, standard, 96 quarter hours) and the cell states, the
// standard combo over column 1, and the keys and mouse of the grid.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ClD040Wnd.h"
#include "ClLookMgr.h"
#include "TblRecords.h"
#include "d040/ClD040Views.h"
#include "d040/res/D040_res.h"

namespace {

// Runs a day-by-quarter-hour grid and turns its control events, mouse and keys into cell moves, a
// drop-down placed over column 1 and messages to the owner window. OnInitialUpdate creates the
// combo, InitGrid then lays out the control, and SetDayCount sets the row limit that the later
// methods check. Control events arrive in WindowProc and lead to OnCellChanged, while keys are
// caught earlier in PreTranslateMessage. Cell calls act on whichever grid area is selected, so
// methods that switch area go back to area 0 before they return.
constexpr UINT kD040ComboId = 5;
// Quarter q of the day sits in column 2 + q: the tenth hour's second quarter is q = 37, column 39.
// The 31 rows cover the longest month.
constexpr long kD040Cols = 98, kD040Rows = 31;

// The high bit of GetKeyState means the key is down; the mask drops the low toggle bit.
bool D040Modifiers() {
  return ((::GetKeyState(VK_MENU) | ::GetKeyState(VK_SHIFT) | ::GetKeyState(VK_CONTROL)) & 0x8000) != 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(ClD040Grid, CFormView)

ClD040Grid::ClD040Grid() : CFormView(IDD_D040_GRID) {}
ClD040Grid::~ClD040Grid() = default;

// COLORREF is blue-green-red, so 0xB9FFFF is a light yellow. A value from 0 to 5 without its own
// case gets that yellow, anything outside the range white. SetStateColors hands the control the
// same five colours, so change both together.
COLORREF ClD040Grid::StateColor(long state) {
  switch (state) {
    case kOff: return 0xFFFFFF;
    case kOn: return 0xA08E7C;
    case kSet: return 0x80FFFF;
    case kCleared: return 0xD2FFFF;
    default: return state > 5 || state < 0 ? 0xFFFFFF : 0xB9FFFF;
  }
}

void ClD040Grid::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_D040_GRID, m_grid); }

// m_ready makes a repeated call return at once, so the combo is created only once. It starts
// without WS_VISIBLE at one pixel, and ShowStandardCombo later gives it its place and size.
void ClD040Grid::OnInitialUpdate() {
  if (m_ready) return;
  m_ready = 1;
  CFormView::OnInitialUpdate();
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  m_font = look.ctrlFont;
  if (m_combo.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 1, 1), this, kD040ComboId) && m_font)
    m_combo.SetFont(m_font, FALSE);
  CRect c;
  GetClientRect(&c);
  if (m_grid.GetSafeHwnd()) m_grid.MoveWindow(0, 0, c.Width(), c.Height());
}

void ClD040Grid::InitGrid(ClD040Wnd* owner) {
  m_owner = owner;
  if (!m_grid.GetSafeHwnd()) return;
  _SLOOKPARAMS look{};
  ClLookMgr::Instance()->GetLookParams(&look);
  ClTGrid& g = m_grid;
  g.Clear();
  g.SelectArea(-1);
  if (look.gridHeadFont) g.SetFont(look.gridHeadFont);
  // The header's two lines share one run of cell numbers: 0 to 25 are the first line (two captions
  // and 24 hours), 26 to 123 the second (two blanks and 96 quarters).
  g.SetCols(124);
  g.SetLineCells(0, 26);
  g.SetLineCells(1, 98);
  g.SetRows(1);
  static const char* const kQuarters[4] = {" 0", "15", "30", "45"};
  for (long c = 0; c < 124; ++c) {
    const long w = c == 0 || c == 26 ? 90 : c == 1 || c == 27 ? 100 : c < 26 ? 91 : 22;
    g.SetProperty(ClTGrid::kColWidth, c, w);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
    // Cell 28 is the first quarter, giving " 0"; cell 33 gives (33 - 28) % 4 = 1, "15".
    if (c >= 28) g.SetCellText(0, c, kQuarters[(c - 28) % 4]);
  }
  g.SetCellText(0, 0, "日付");
  g.SetCellText(0, 1, "就業基準");
  g.SetCellText(0, 26, "　　");
  g.SetCellText(0, 27, "　　　　");
  g.MergeCells(0, 0, 2, 1);
  g.MergeCells(0, 1, 2, 1);
  g.SetProperty(ClTGrid::kBackColor, static_cast<long>(look.gridHeadBack));
  g.SelectArea(0);
  if (look.gridFont) g.SetFont(look.gridFont);
  g.SetCols(kD040Cols);
  g.SetRows(kD040Rows);
  g.SetProperty(ClTGrid::kBackColor, 0xFFFFFFL);
  for (long c = 0; c < kD040Cols; ++c) g.SetProperty(ClTGrid::kColWidth, c, c == 0 ? 90L : c == 1 ? 100L : 22L);
  for (long r = 0; r < kD040Rows; ++r)
    for (long c = 0; c < kD040Cols; ++c) g.SetCellFormat(r, c, c == 0 ? 0x84049 : 0x4049);
  g.EndLayout();
  g.SelectArea(1);
  g.SetRows(0);
  // Area 0 must be the selected one from here on: GetCellText, SetCellState and SetCellColor use
  // the current area without selecting it.
  g.SelectArea(0);
  SetHourCaptions(0);
}

// Only the captions rotate; cell states stay in their columns. With hour 8, column 2 reads 8 and h
// = 16 wraps to (8 + 16) % 24 = 0.
void ClD040Grid::SetHourCaptions(long hour) {
  m_grid.SelectArea(-1);
  for (long h = 0; h < 24; ++h) {
    char text[32];
    std::snprintf(text, sizeof text, "　%2ld時　", (hour + h) % 24);
    m_grid.SetCellText(0, 2 + h, text);
  }
  m_grid.SelectArea(0);
}

void ClD040Grid::ClearDayTexts(long rows) {
  m_grid.SelectArea(0);
  for (long r = 0; r < rows; ++r) {
    m_grid.SetCellText(r, 0, "　");
    m_grid.SetCellText(r, 1, "　");
  }
}

// Formats are reset on all 31 rows, not just the used ones. m_days then bounds the combo, the
// highlight and the key moves.
void ClD040Grid::SetDayCount(long rows) {
  m_days = rows;
  m_grid.SelectArea(0);
  m_grid.SetDataRows(rows);
  for (long r = 0; r < kD040Rows; ++r)
    for (long c = 0; c < kD040Cols; ++c) m_grid.SetCellFormat(r, c, c == 0 ? 0x84049 : 0x4049);
}

void ClD040Grid::SetCellText(long part, long row, long col, const char* text) {
  m_grid.SelectArea(part);
  m_grid.SetCellText(row, col, text);
  if (part != 0) m_grid.SelectArea(0);
}

void ClD040Grid::SetCellColor(long row, long col, COLORREF colour) {
  m_grid.SetProperty(ClTGrid::kCellBackColor, row, col, static_cast<long>(colour));
}

// Reads m_days, so call it after SetDayCount; 97 is the last quarter column. With no days the last
// row is held at 0 instead of -1.
void ClD040Grid::SetStateColors() {
  m_grid.CallMethod(ClTGrid::kSetStateColors, 2L, 2L, 0L, 97L, std::max(0L, m_days - 1), 0xB9FFFFL, 0xFFFFFFL,
                    0xA08E7CL, 0x80FFFFL, 0xD2FFFFL);
}

void ClD040Grid::SetCellState(long state, long row, long col) { m_grid.SetCellState(row, col, state); }

void ClD040Grid::GetRowSelection(long row, long* first, long* last) {
  *first = *last = -1;
  m_grid.GetRowSelection(row, first, last);
}

long ClD040Grid::GetCellState(long row, long col) { return m_grid.GetCellState(row, col); }
long ClD040Grid::GetCurrentRow() { return m_grid.GetSafeHwnd() ? m_grid.GetCurRow() : 0; }
long ClD040Grid::GetCurrentCol() { return m_grid.GetSafeHwnd() ? m_grid.GetCurCol() : 0; }

// The top row is read before the move, because moving the current cell can scroll the grid.
void ClD040Grid::SetCurrentCell(long row, long col, BOOL keepTop) {
  const long top = m_grid.GetTopRow();
  m_grid.MoveCurCell(row, col);
  if (keepTop) m_grid.SetTopRow(top);
}

void ClD040Grid::RefreshCell(long row, long col) { m_grid.RefreshCell(row, col); }

// Only the pointer is kept, and ShowStandardCombo reads through it on each showing, so the
// caller's array must stay alive until it is replaced.
void ClD040Grid::SetStandardList(const StSSTDINFO* standards, long count) {
  m_standards = standards;
  m_standardCount = count;
}

std::string ClD040Grid::GetCellText(long row, long col) { return m_grid.GetCellText(row, col); }

// Relies on each cursor state being numbered one above its plain state. kSet and kCleared are left
// alone, and repeating the same call changes nothing.
void ClD040Grid::Highlight(bool on) {
  const long row = GetCurrentRow(), col = GetCurrentCol();
  if (col < 2 || row < 0 || row >= m_days) return;
  long state = GetCellState(row, col);
  if (on && (state == kOff || state == kOn)) ++state;
  else if (!on && (state == kOffCursor || state == kOnCursor)) --state;
  else return;
  SetCellState(state, row, col);
  RefreshCell(row, col);
}

void ClD040Grid::HideStandardCombo() {
  if (m_combo.GetSafeHwnd()) m_combo.ShowWindow(SW_HIDE);
}

void ClD040Grid::ShowStandardCombo(long row) {
  if (!m_combo.GetSafeHwnd() || row < 0 || row >= m_days) return;
  m_combo.ResetContent();
  long l = 0, t = 0, r = 0, b = 0;
  m_grid.GetCellRect(1, row, &l, &t, &r, &b);
  // Cell edges are inclusive: top 40 and bottom 59 give h = 20, an item height of 15 and a window
  // height of 165, of which 150 is for the dropped list.
  const int h = static_cast<int>(b - t + 1);
  m_combo.SetItemHeight(-1, std::max(8, h - 5));
  m_combo.SetWindowPos(nullptr, static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l + 1), h - 5 + 150,
                       SWP_NOZORDER);
  const std::string text = GetCellText(row, 1);
  // The list gets 15 entries, blank past the count. Without CBS_SORT the list index equals the
  // standard's index, which OnCommand depends on.
  for (long i = 0; i < 15; ++i) {
    const char* name = i < m_standardCount && m_standards ? m_standards[i].StdName : "";
    m_combo.AddString(name);
    if (m_standards && i < m_standardCount && text == m_standards[i].StdName) m_comboSel = static_cast<int>(i);
  }
  m_combo.SetCurSel(m_comboSel);
  m_combo.ShowWindow(SW_SHOW);
}

// The combo is updated even when the cell is unchanged, but the click, the stored position and the
// owner's message are for a real move only.
void ClD040Grid::OnCellChanged(long row, long col) {
  if (col == 1) ShowStandardCombo(row);
  else HideStandardCombo();
  if (row == m_row && col == m_col) return;
  if (!m_leftDown && !(::GetKeyState(VK_SHIFT) & 0x8000)) {
    // A keyboard move: a click at the cell makes the selection follow it
    // (Shift extends the control's own selection instead).
    long l = 0, t = 0, r = 0, b = 0;
    if (m_grid.GetCellRect(col, row, &l, &t, &r, &b)) {
      const LPARAM at = MAKELPARAM((l + r) / 2, (t + b) / 2);
      // Sent messages bypass PreTranslateMessage, so the flag is set by hand; it stops a cell
      // event raised by this click from sending another click.
      m_leftDown = 1;
      m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
      m_grid.SendMessage(WM_LBUTTONUP, 0, at);
      m_leftDown = 0;
    }
    m_grid.SetFocus();
  }
  // Must follow the grid's SetFocus above, or the combo would lose the focus again.
  if (col == 1) m_combo.SetFocus();
  m_row = row;
  m_col = col;
  if (m_owner) m_owner->SendMessage(ClD040Wnd::kMsgCellMoved, 0, 0);
}

// Acts further only when the reported cell is still the current one; OnCellChanged then restores
// the combo hidden above if it is column 1.
void ClD040Grid::OnCellClicked(long row, long col) {
  if (GetCurrentCol() == 1) HideStandardCombo();
  if (row == GetCurrentRow() && col == GetCurrentCol()) {
    OnCellChanged(row, col);
    if (m_owner) m_owner->SendMessage(ClD040Wnd::kMsgFocusGrid, 0, 0);
  }
}

void ClD040Grid::OnScrolled(long oldTop, long newTop) {
  if (oldTop == newTop) return;
  const long row = GetCurrentRow();
  // The combo does not scroll with the cells, so it is placed anew or hidden. With newTop 5 and 10
  // rows in view, rows 5 to 14 count as visible.
  if (row >= newTop && row < newTop + m_grid.GetRowsInView() && GetCurrentCol() == 1) ShowStandardCombo(m_row);
  else HideStandardCombo();
}

BOOL ClD040Grid::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kD040ComboId) {
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELENDOK && GetCurrentCol() == 1) {
      const int sel = m_combo.GetCurSel();
      if (sel >= 0 && sel != m_comboSel) {
        const int old = m_comboSel;
        m_comboSel = sel;
        // Both numbers are one-based: going from index 0 to index 2 posts 3 and 1. Posting lets
        // the combo finish its own notification first.
        if (m_owner) m_owner->PostMessage(ClD040Wnd::kMsgStandard, static_cast<WPARAM>(sel + 1), old + 1);
      }
    } else if (code == CBN_SELENDCANCEL) {
      m_combo.SetCurSel(m_comboSel);
    }
    return TRUE;
  }
  return CFormView::OnCommand(wParam, lParam);
}

// TRUE consumes a message and FALSE lets it go on to its window. CFormView's version is not
// called, so its dialog key handling does not take the arrows or Tab.
BOOL ClD040Grid::PreTranslateMessage(MSG* msg) {
  const bool inGrid = msg->hwnd == m_grid.GetSafeHwnd() || ::IsChild(m_grid.GetSafeHwnd(), msg->hwnd);
  const bool inCombo = msg->hwnd == m_combo.GetSafeHwnd() || ::IsChild(m_combo.GetSafeHwnd(), msg->hwnd);
  if (msg->message == WM_LBUTTONDOWN && inGrid) m_leftDown = 1;
  if (msg->message == WM_LBUTTONUP && inGrid) m_leftDown = 0;
  if (msg->message == WM_RBUTTONDOWN && (inGrid || inCombo) && m_owner) {
    POINT p;
    ::GetCursorPos(&p);
    // Screen position packed with x in the low word and y in the high word.
    m_owner->PostMessage(ClD040Wnd::kMsgContext, static_cast<WPARAM>((p.x & 0xFFFF) | (p.y << 16)), 1);
    return TRUE;
  }
  if (msg->message != WM_KEYDOWN || !(inGrid || inCombo)) return FALSE;
  // While the list is open, the combo keeps its own keys.
  if (m_combo.GetSafeHwnd() && m_combo.GetDroppedState()) return FALSE;
  const UINT k = static_cast<UINT>(msg->wParam);
  const bool mods = D040Modifiers();
  const long row = GetCurrentRow(), col = GetCurrentCol(), last = std::max(0L, m_days - 1);
  if (k >= VK_F1 && k <= VK_F24) {
    if (!mods && m_owner) m_owner->SendMessage(WM_KEYDOWN, k, 0);
    return !mods;
  }
  if (k == VK_TAB && !(::GetKeyState(VK_MENU) & 0x8000) && !(::GetKeyState(VK_CONTROL) & 0x8000)) {
    if (m_owner) m_owner->SendMessage(ClD040Wnd::kMsgGridToList, 0, 0);
    return TRUE;
  }
  if (k == VK_SPACE) {
    if (col == 1 && !mods) {
      m_combo.SetFocus();
      m_combo.ShowDropDown(TRUE);
      return TRUE;
    }
    if (col >= 2) {
      const long state = GetCellState(row, col);
      // Space toggles the cell: an unset one asks the owner to set it, a set one to clear it. A
      // plain kOff sends nothing, yet the key is still consumed.
      if (state == kOffCursor || state == kCleared) m_owner->PostMessage(ClD040Wnd::kMsgSet, 0, 0);
      else if (state == kOn || state == kOnCursor || state == kSet) m_owner->PostMessage(ClD040Wnd::kMsgClear, 0, 0);
      return TRUE;
    }
    return FALSE;
  }
  // At the last cell of the last day there is nowhere further to go, so the key stops here.
  if ((k == VK_RETURN || k == VK_RIGHT) && row == last && col == kD040Cols - 1) return TRUE;
  if (k == VK_LEFT && row == 0 && col <= 1) return TRUE;
  const long page = std::max(1L, m_grid.GetRowsInView());
  switch (k) {
    case VK_PRIOR: {
      // Pages overlap by one row: with 10 in view the step is 9, so top 12 becomes 3 and row 15
      // becomes 6.
      const long top = std::max(0L, m_grid.GetTopRow() - (page - 1));
      m_grid.SetTopRow(top);
      m_grid.MoveCurCell(std::max(0L, row - (page - 1)), col);
      return TRUE;
    }
    case VK_NEXT:
      // Moves only if rows remain below the view. With 10 in view and last = 30, top 0 steps to 8,
      // while top 20 stays because 20 + 10 is not below 30.
      if (m_grid.GetTopRow() + page < last) {
        m_grid.SetTopRow(m_grid.GetTopRow() + std::max(1L, page - 2));
        m_grid.MoveCurCell(std::min(last, row + std::max(1L, page - 2)), col);
      }
      return TRUE;
    case VK_HOME:
      if (::GetKeyState(VK_CONTROL) & 0x8000) {
        m_grid.SetTopRow(0);
        m_grid.MoveCurCell(0, col);
      } else {
        // Home stops at the standard column, not the date column.
        m_grid.MoveCurCell(row, 1);
      }
      m_grid.Refresh();
      return TRUE;
    case VK_END:
      if (::GetKeyState(VK_CONTROL) & 0x8000) m_grid.MoveCurCell(last, col);
      else m_grid.MoveCurCell(row, kD040Cols - 1);
      m_grid.Refresh();
      return TRUE;
    default: break;
  }
  if (inCombo && !mods && (k == VK_LEFT || k == VK_RIGHT || k == VK_UP || k == VK_DOWN || k == VK_RETURN)) {
    // The closed combo hands the moves to the grid.
    HideStandardCombo();
    m_grid.SetFocus();
    // Sent straight to the control, so this function does not see the key again. Enter goes on as
    // a move to the right.
    m_grid.SendMessage(WM_KEYDOWN, k == VK_RETURN ? VK_RIGHT : k, msg->lParam);
    return TRUE;
  }
  return FALSE;
}

LRESULT ClD040Grid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      LRESULT r = CFormView::WindowProc(message, wParam, lParam);
      if (m_grid.GetSafeHwnd()) m_grid.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
      return r;
    }
    case WM_OCXEVENT: {
      auto* e = reinterpret_cast<const OCX_EVENT*>(lParam);
      if (!e || wParam != IDC_D040_GRID) return 0;
      if (e->dispid == ClTGrid::kEvCellEnter) OnCellChanged(e->Long(0), e->Long(1));
      else if (e->dispid == ClTGrid::kEvCellLeave) OnCellClicked(e->Long(0), e->Long(1));
      else if (e->dispid == ClTGrid::kEvScroll) OnScrolled(e->Long(0), e->Long(1));
      return 0;
    }
    // lParam 1 puts the list back to the remembered choice; 0 makes the list's present choice the
    // remembered one.
    case 1224:
      if (lParam == 1) m_combo.SetCurSel(m_comboSel);
      else if (lParam == 0) m_comboSel = m_combo.GetCurSel();
      return 0;
    default: break;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}
