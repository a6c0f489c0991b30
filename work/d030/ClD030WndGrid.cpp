// The plan-and-result window's grids: the employee list, the plan grid of
// a week or the month with its headers and day totals, the cell cursor and
// the time edit, the storing rule of a typed time, the row save, the month
// rows of a pair made when the cursor first reaches it, and the 24-hour
// check of a day.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ClD030Wnd.h"
#include "ClMsgMgr.h"
#include "d030/ClD030Proc.h"
#include "d030/D030WndIds.h"
#include "common/WorkDates.h"
#include "gdi/afxgdi.h"
#include "wlib/converttime.h"
#include "wlib/drawhelp.h"
#include "wlib/editstr.h"
#include "wlib/intermtrx.h"
#include "wlib/subcombo.h"

using namespace d030wnd;

namespace {

// Exactly 4,464,000 is still shown; only a value above it is left empty.
constexpr long kD030MaxShown = 744 * 6000;  // longer durations show empty

// Leaves the text empty for a negative value, so the -1 of an empty cell never shows as a time. A
// long result is cut to fit room.
void D030Hours(char* out, size_t room, long value) {
  if (value < 0 || value > kD030MaxShown) {
    out[0] = '\0';
    return;
  }
  std::snprintf(out, room, "%s", wlib::TimeHm(value).c_str());
}

}  // namespace

// ---- rules

bool ClD030Wnd::StoreRule(long stored, long entered, int32_t* cell) {
  if (entered == stored) return false;
  if (stored == -1 && entered == 0) return false;
  const long value = entered <= 0 ? -1 : entered;
  if (value == stored) return false;
  if (cell) *cell = static_cast<int32_t>(value);
  return true;
}

// Sums each day over the rows of Kind 1 and puts the sum of all 31 days in index 31. Null rows or
// a count of 0 give zeros.
void ClD030Wnd::DayTotals(const StD030ROW* rows, long count, int32_t plan[32], int32_t result[32]) {
  std::fill(plan, plan + 32, 0);
  std::fill(result, result + 32, 0);
  for (long i = 0; rows && i < count; ++i) {
    if (rows[i].Kind != 1) continue;
    for (int d = 0; d < 31; ++d) {
      // An empty cell holds -1 and would take 1 off the total if it were added.
      if (rows[i].Plan[d] != -1) plan[d] += rows[i].Plan[d];
      if (rows[i].Result[d] != -1) result[d] += rows[i].Result[d];
    }
  }
  for (int d = 0; d < 31; ++d) plan[31] += plan[d], result[31] += result[d];
}

// Plan and result are tested apart, and a day of exactly kDay passes. Index 31 is left out because
// it holds the month's sum, which may well exceed one day.
bool ClD030Wnd::Within24(const int32_t plan[32], const int32_t result[32]) {
  for (int d = 0; d < 31; ++d)
    if (plan[d] > d030::kDay || result[d] > d030::kDay) return false;
  return true;
}

// Judges the totals of the last Recount, so Recount must have run after the latest change to a
// cell.
bool ClD030Wnd::Check24(bool silent) {
  if (Within24(m_planTotal, m_resultTotal)) return true;
  if (!silent) Err(-31220);
  return false;
}

// Hands DayTotals the address of row 0 and reads on from there, so the rows must lie one after
// another in memory. With no rows the totals become zero.
void ClD030Wnd::Recount() {
  const long n = m_proc->GetRowCount();
  DayTotals(n ? m_proc->GetRow(0) : nullptr, n, m_planTotal, m_resultTotal);
}

// ---- columns and headers

void ClD030Wnd::ComputeCursorColumns() {
  const int w = m_period.Week;
  if (w == 0) {
    m_columns = m_period.Days + 3;
    m_firstCol = 2;
    m_lastCol = m_period.Days + 1;
  } else {
    const StD030WEEK& wk = m_period.Weeks[std::clamp(w, 1, 6) - 1];
    m_columns = 10;
    // The first week starts under its own weekday. With FirstWeekday 2 and days 1 to 5, the day
    // columns run from 4 to 8.
    m_firstCol = w == 1 ? 2 + m_period.FirstWeekday : 2;
    m_lastCol = m_firstCol + (wk.Last - wk.First);
  }
  // The last column from which the cursor may still step right; one step further is the total.
  m_lastTotalCol = m_columns - 2;
  m_col = m_firstCol;
  m_line = 0;
}

// Gives the day of the month from 1, or 0 for a column that holds no day. Callers index the day
// arrays with day - 1, so they must rule out 0 first or stay between m_firstCol and m_lastCol.
int ClD030Wnd::DayOfColumn(int column) const {
  if (column < m_firstCol || column > m_lastCol) return 0;
  if (m_period.Week == 0) return column - 1;
  return m_period.Weeks[std::clamp(m_period.Week, 1, 6) - 1].First + (column - m_firstCol);
}

void ClD030Wnd::MakeHeaders() {
  for (int l = 0; l < 2; ++l)
    for (int c = 0; c < 34; ++c) std::strcpy(m_head[l][c], "      ");
  std::strcpy(m_head[0][0], kNameTitle);
  // 28 blanks match the display width of kNameTitle, so both header lines give the name column the
  // same width.
  std::memset(m_head[1][0], ' ', 28);
  m_head[1][0][28] = '\0';
  std::strcpy(m_head[0][1], "   ");
  std::strcpy(m_head[1][1], "   ");
  const int month = static_cast<int>(m_current % 100);
  bool first = true;
  for (int c = m_firstCol; c <= m_lastCol; ++c) {
    const int day = DayOfColumn(c);
    // Week columns always start on Monday, so the column alone gives the weekday. In the month
    // view FirstWeekday 2 and day 6 give (2 + 5) % 7 = 0, a Monday.
    const int weekday = m_period.Week == 0 ? (m_period.FirstWeekday + day - 1) % 7 : c - 2;
    std::strcpy(m_head[0][c], kWeekdays[weekday]);
    // Only the first day shown carries the month; both forms are six characters wide, like the
    // blank cells.
    if (first) std::snprintf(m_head[1][c], 64, "%2d/%2d ", month, day);
    else std::snprintf(m_head[1][c], 64, "   %2d ", day);
    first = false;
  }
  std::strcpy(m_head[0][m_columns - 1], m_period.Week == 0 ? kMonthTotal : kWeekTotal);
  // Mode 0 names the total once, on the weekday line.
  if (m_period.Mode != 0) std::strcpy(m_head[1][m_columns - 1], m_period.Week == 0 ? kMonthTotal : kWeekTotal);
}

// ---- set-up, loading, refresh

long ClD030Wnd::SetUpGrids(bool staffToo) {
  static short staffFormats[2] = {2, 1};
  static char staffT0[] = "社員ｺｰﾄﾞ ", staffT1[] = "     氏名     ";
  static char* staffTitles[2] = {staffT0, staffT1};
  static short planFormats[34];
  planFormats[0] = 1, planFormats[1] = 0;
  for (int c = 2; c < 34; ++c) planFormats[c] = 2;
  CRect c;
  GetClientRect(&c);
  if (staffToo) {
    m_staffGrid->SetOneFocus();
    if (!m_staffGrid->Initial(m_proc->GetEmployeeCount(), 1, 0, staffFormats, 2, staffTitles, static_cast<short>(0),
                              static_cast<short>(std::max(1, c.Width() - m_staffWidth)), static_cast<long>(m_tabTop),
                              static_cast<short>(0), static_cast<short>(0), nullptr, 1144, 1145, 1146, 1147, 1148,
                              1149, 1152, 0, 0, 0))
      return -10002;
  }
  MakeHeaders();
  const long rows = m_proc->GetRowCount();
  const short cols = static_cast<short>(m_columns);
  int ok = 0;
  // Mode 0 gives each row two lines, plan above result, and both header lines. The other modes use
  // one line and only the date header, and the grid starts m_cy + 2 lower.
  if (m_period.Mode == 0) {
    ok = m_planGrid->Initial(rows, 2, 0, planFormats, cols, m_headPtr[0], planFormats, cols, m_headPtr[1],
                             static_cast<short>(m_staffWidth), static_cast<short>(0), static_cast<long>(m_tabBottom),
                             static_cast<short>(2), static_cast<short>(0), nullptr, 1154, 1155, 1156, 1157, 1158, 1159,
                             1162, 0, 1, 0);
  } else {
    ok = m_planGrid->Initial(rows, 1, 0, planFormats, cols, m_headPtr[1], static_cast<short>(m_staffWidth),
                             static_cast<short>(0), static_cast<long>(m_tabBottom + m_cy + 2), static_cast<short>(1),
                             static_cast<short>(0), nullptr, 1154, 1155, 1156, 1157, 1158, 1159, 1162, 0, 1, 0);
  }
  if (!ok) return -10002;
  m_planGrid->SetHScroll(2);
  FillTabs();
  Layout();
  return 0;
}

// Loads the rows of employee n into m_proc without touching the grids; the caller sets those up
// afterwards. An n out of range leaves no rows.
long ClD030Wnd::LoadRows(long n) {
  m_proc->ClearRows();
  // Set even when loading fails, because SelectedShain and the saves take the employee from here.
  m_staffRow = n;
  long r = 0;
  if (n >= 0 && n < m_proc->GetEmployeeCount()) {
    const StD030STAFF s = m_proc->GetStaff(n);
    r = m_proc->LoadOrder(s.ShainID, m_current, m_find.ShowAll);
    if (!r) r = m_proc->BuildRows(m_current);
  }
  // Runs after a failure too, so the totals never belong to the rows of the employee before.
  Recount();
  return r;
}

// Starts again at the first employee and the first row. Errors are reported, but the remaining
// steps still run so that the grids match whatever was loaded.
void ClD030Wnd::Refresh() {
  if (long r = LoadRows(0)) Err(r);
  if (long r = SetUpGrids()) Err(r);
  m_staffGrid->SetCurSel(0, 0);
  m_planGrid->SetCurSel(0, 0);
  m_staffGrid->Invalidate();
  m_planGrid->Invalidate();
  Invalidate();
  (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
  SetKeyStates();
  if (m_focus) OpenEdit();
}

// A negative row keeps the current selection, which is read before the grid is set up anew. The
// row is clamped to the new count: row 12 of a list now 5 long becomes 4.
void ClD030Wnd::RebuildPlan(long row) {
  const long keep = row < 0 ? m_planGrid->GetCurSel() : row;
  if (long r = SetUpGrids(false)) return Err(r);
  if (m_proc->GetRowCount() > 0) m_planGrid->SetCurSel(std::clamp(keep, 0L, m_proc->GetRowCount() - 1), 0);
  m_planGrid->Invalidate();
  Invalidate();
  CloseEdit();
  OpenEdit();
}

// ---- row texts

void ClD030Wnd::StaffRowData(long row) {
  if (row < 0 || row >= m_proc->GetEmployeeCount()) return;
  StD030STAFF s = m_proc->GetStaff(row);
  char code[16];
  std::snprintf(code, sizeof code, "%06d", static_cast<int>(s.ShainID));
  char* texts[2] = {code, s.Name};
  // Half a second, as a fraction of a day, separates a real date from zero without comparing
  // doubles for equality. Employees with a date are drawn in blue.
  const bool dated = std::fabs(s.TaishokuYMD) >= 0.5 / 86400.0;
  m_staffGrid->ShowData(row, 0, texts, dated ? 0xFF0000 : 0);
}

// Builds the texts of one row and draws them line by line, then adds the cursor frame where
// needed. The frame comes last, since ShowData would otherwise paint over it.
void ClD030Wnd::PlanRowData(long row) {
  StD030ROW* r = m_proc->GetRow(row);
  if (!r) return;
  const int lines = m_period.Mode == 0 ? 2 : 1;
  for (int line = 0; line < lines; ++line) {
    char t[34][40] = {};
    char* texts[34];
    for (int c = 0; c < 34; ++c) texts[c] = t[c];
    const bool result = m_period.Mode == 2 || line == 1;
    if (line == 0) std::snprintf(t[0], sizeof t[0], "%s", r->Kind == 0 ? r->ClassName : r->DetailLabel);
    std::snprintf(t[1], sizeof t[1], "%s", result ? "実" : "予");
    // Without data the day cells and the total stay blank.
    if (r->HasData == 1) {
      long sum = 0;
      bool any = false;
      for (int c = m_firstCol; c <= m_lastCol; ++c) {
        const int day = DayOfColumn(c);
        const int32_t v = result ? r->Result[day - 1] : r->Plan[day - 1];
        if (v == -1) continue;
        D030Hours(t[c], sizeof t[c], v);
        sum += v, any = true;
      }
      // The sum covers only the days shown, so a week view gives the week's total. A row with no
      // entries keeps a blank total.
      if (any) D030Hours(t[m_columns - 1], sizeof t[0], sum);
    }
    m_planGrid->ShowData(row, static_cast<short>(line), texts, 0);
  }
  // Where no edit opens, a blue frame marks the cursor.
  if (m_focus != 1 || row != m_planGrid->GetCurSel()) return;
  // Rows of Kind 0 are framed from the first day column on, rows of Kind 1 only to the right of
  // the last day.
  if (!((r->Kind == 0 && m_col >= m_firstCol) || (r->Kind == 1 && m_col > m_lastCol))) return;
  const int vis = VisibleColumn(m_col);
  CRect cell;
  if (vis < 0 || !m_planGrid->GetRowLineRect(static_cast<short>(m_line), static_cast<short>(vis), &cell)) return;
  CClientDC dc(m_planGrid);
  CGdi gdi;
  cell.DeflateRect(1, 1);
  gdi.Rect(&dc, cell, 2, 0xFF0000);
}

// Draws the totals below the rows from m_planTotal and m_resultTotal. The last column is summed
// from the days shown rather than read from index 31, which always covers the whole month. Without
// rows only the marks in column 1 appear.
void ClD030Wnd::PaintTotals(CDC* dc) {
  if (!dc || !m_planGrid || !m_planGrid->GetSafeHwnd()) return;
  const int lines = m_period.Mode == 0 ? 2 : 1;
  const bool rows = m_proc->GetRowCount() > 0;
  for (int line = 0; line < lines; ++line) {
    const bool result = m_period.Mode == 2 || line == 1;
    const int32_t* totals = result ? m_resultTotal : m_planTotal;
    long sum = 0;
    for (int c = 0; c < m_columns; ++c) {
      char text[40] = "";
      short align = 2;
      if (c == 1) {
        std::strcpy(text, result ? "実" : "予");
        align = 0;
      } else if (rows && c >= m_firstCol && c <= m_lastCol) {
        const int day = DayOfColumn(c);
        D030Hours(text, sizeof text, totals[day - 1]);
        sum += totals[day - 1];
      } else if (rows && c == m_columns - 1) {
        D030Hours(text, sizeof text, sum);
      }
      MTRX_DLINE rec{static_cast<short>(line), 0, static_cast<short>(c), static_cast<short>(c), align, text};
      m_planGrid->ShowDLine(dc, reinterpret_cast<char*>(&rec));
    }
  }
}

// ---- keys

void ClD030Wnd::OnStaffKey(UINT key) {
  const long n = m_proc->GetEmployeeCount(), sel = m_staffGrid->GetCurSel();
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_TAB:
      // Must be set before OpenEdit, which hides the edit unless m_focus is 1.
      m_focus = 1;
      m_staffGrid->NaKillFocus();
      m_planGrid->SetFocus();
      OpenEdit();
      return;
    case VK_ESCAPE:
      if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
      return;
    case VK_PRIOR: m_staffGrid->PagePrev(); return;
    case VK_NEXT: m_staffGrid->PageNext(); return;
    case VK_HOME:
    case VK_END:
      if (ctrl && n > 0) m_staffGrid->SetCurSel(key == VK_HOME ? 0 : n - 1, 1);
      return;
    case VK_UP:
      if (sel > 0) m_staffGrid->SetCurSel(sel - 1, 1);
      return;
    case VK_DOWN:
      if (sel < n - 1) m_staffGrid->SetCurSel(sel + 1, 1);
      return;
    default: OnFunctionKey(key);
  }
}

// Moves the cursor over lines, rows and columns. The arrow and page moves close the edit first and
// reopen it at the new cell. Tab, Escape, paging and the function keys are handled before the row
// check, so they work in an empty grid too.
void ClD030Wnd::OnPlanKey(UINT key) {
  const long n = m_proc->GetRowCount(), sel = m_planGrid->GetCurSel();
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  const bool two = m_period.Mode == 0;
  if (key == VK_TAB) {
    CloseEdit();
    m_focus = 0;
    m_planGrid->NaKillFocus();
    m_staffGrid->SetFocus();
    return;
  }
  if (key == VK_ESCAPE) {
    if (CWnd* f = GetMDIFrame()) f->SendMessage(1725, 0, 0);
    return;
  }
  if (key == VK_PRIOR || key == VK_NEXT) {
    CloseEdit();
    if (key == VK_PRIOR) m_planGrid->PagePrev();
    else m_planGrid->PageNext();
    OpenEdit();
    return;
  }
  if (key >= VK_F1 && key <= VK_F24) return OnFunctionKey(key);
  if (n == 0 || sel < 0) return;
  switch (key) {
    case VK_RETURN:
    case VK_RIGHT:
      // The cursor already stands on the total column.
      if (m_col > m_lastTotalCol) return;
      CloseEdit();
      ++m_col;
      ScrollIntoView();
      OpenEdit();
      return;
    case VK_LEFT:
      if (m_col <= m_firstCol) return;
      CloseEdit();
      --m_col;
      ScrollIntoView();
      OpenEdit();
      return;
    case VK_UP:
      CloseEdit();
      // With two lines per row, Up goes from the result to the plan of the same row, and from
      // there to the result line of the row above. Down mirrors this.
      if (two && m_line == 1) {
        m_line = 0;
      } else if (sel > 0) {
        if (two) m_line = 1;
        m_planGrid->SetCurSel(sel - 1, 1);
      }
      OpenEdit();
      return;
    case VK_DOWN:
      CloseEdit();
      if (two && m_line == 0) {
        m_line = 1;
      } else if (sel < n - 1) {
        if (two) m_line = 0;
        m_planGrid->SetCurSel(sel + 1, 1);
      }
      OpenEdit();
      return;
    case VK_HOME:
    case VK_END:
      // Ctrl+End: the last row.
      if (ctrl) m_planGrid->SetCurSel(key == VK_HOME ? 0 : n - 1, 1);
      OpenEdit();
      return;
    default: return;
  }
}

// Scrolls one step per pass until the cursor column is visible. With first 2 and 10 visible
// columns, column 14 stays outside until first reaches 5.
void ClD030Wnd::ScrollIntoView() {
  for (int guard = 0; guard < 40; ++guard) {
    const short first = m_planGrid->GetCurRow(), vis = m_planGrid->GetScrollMax();
    if (first < 0 || vis <= 0 || m_col < 2) break;
    if (m_col >= first + vis) m_planGrid->SetCurRow(1);
    else if (m_col < first) m_planGrid->SetCurRow(-1);
    else break;
    // The grid did not move, so further passes would change nothing.
    if (m_planGrid->GetCurRow() == first) break;
  }
  m_planGrid->Invalidate();
  Invalidate(FALSE);
}

// Turns a column into its position on screen, or -1 when it is scrolled out. Columns 0 and 1 do
// not scroll. With first 5 and 10 visible columns, column 14 is at 2 + 14 - 5 = 11.
int ClD030Wnd::VisibleColumn(int column) const {
  if (column < 2) return column;
  const short first = m_planGrid->GetCurRow(), vis = m_planGrid->GetScrollMax();
  if (first < 0) return column;
  if (column < first || column >= first + vis) return -1;
  return 2 + column - first;
}

// ---- selection changes

long ClD030Wnd::SelectedShain() const { return m_proc->GetStaff(m_staffRow).ShainID; }

// Checks and saves the old employee's rows before LoadRows clears them. If either step fails, the
// selection goes back to the previous employee.
void ClD030Wnd::OnStaffChange(long previous) {
  if (m_guard) {
    m_guard = 0;
    return;
  }
  const long sel = m_staffGrid->GetCurSel();
  if (previous == sel) return;
  CloseEdit();
  auto back = [&] {
    // Lets a nested call of this handler, caused by putting the selection back, return at once. It
    // is cleared again below in case no such call came.
    m_guard = 1;
    m_staffGrid->SetCurSel(previous, 1);
    m_guard = 0;
  };
  if (!Check24(false)) return back();
  if (long r = SaveCurrent()) {
    Err(r);
    return back();
  }
  // The previous employee's row position is not carried over to the new
  // employee: its pair may not be in the new employee's ledger.
  SetRedraw(FALSE);
  const long r = LoadRows(sel);
  SetRedraw(TRUE);
  if (r) Err(r);
  RebuildPlan(0);
  Invalidate();
}

// Saves the row just left, then makes the month rows of the row reached if it has no data. The
// save must come first, because the reload after an insert discards the rows in memory.
void ClD030Wnd::OnRowChange(long previous) {
  CloseEdit();
  const long sel = m_planGrid->GetCurSel();
  if (previous == sel) {
    OpenEdit();
    (m_focus ? m_planGrid : m_staffGrid)->SetFocus();
    return;
  }
  m_planGrid->UpdateDraw(previous);
  if (long r = SaveRow(SelectedShain(), previous)) return Err(r);
  bool inserted = false;
  if (long r = LazyRows(SelectedShain(), sel, &inserted)) return Err(r);
  if (inserted) {
    if (long r = LoadRows(m_staffRow)) return Err(r);
    RebuildPlan(sel);
  }
  OpenEdit();
}

void ClD030Wnd::OnPlanClick(WPARAM wParam) {
  CloseEdit();
  const int line = static_cast<int>(wParam / 100), vis = static_cast<int>(wParam % 100);
  const short first = m_planGrid->GetCurRow();
  const int col = vis < 2 || first < 0 ? vis : vis + first - 2;
  // Clicks left of the first day do not move the cursor.
  if (col < m_firstCol) {
    OpenEdit();
    return;
  }
  if (long r = SaveCurrent()) return Err(r);
  m_focus = 1;
  m_col = std::min(col, m_columns - 1);
  m_line = m_period.Mode == 0 ? std::clamp(line, 0, 1) : 0;
  if (m_staffGrid) m_staffGrid->NaKillFocus();
  OpenEdit();
}

// ---- the edit

void* ClD030Wnd::CursorCell() {
  StD030ROW* r = m_proc->GetRow(m_planGrid->GetCurSel());
  const int day = DayOfColumn(m_col);
  if (!r || r->Kind != 1 || day == 0) return nullptr;
  const bool result = m_period.Mode == 2 || (m_period.Mode == 0 && m_line == 1);
  return result ? &r->Result[day - 1] : &r->Plan[day - 1];
}

// Places the edit over the cursor cell, or hides it when the cell takes no entry: another Kind, no
// data, no day, or scrolled out of view. Either way the row is redrawn so that the cursor frame
// follows.
void ClD030Wnd::OpenEdit() {
  if (!m_edit || !m_planGrid || !m_planGrid->GetSafeHwnd()) return;
  auto hide = [&] {
    m_edit->EnableWindow(FALSE);
    m_edit->MoveWindow(-1, -1, 0, 0, FALSE);
    m_edit->ShowWindow(SW_HIDE);
    if (m_focus == 1 && ::GetFocus() != m_planGrid->GetSafeHwnd()) m_planGrid->SetFocus();
  };
  if (m_focus != 1 || m_proc->GetRowCount() == 0) return hide();
  if (::GetFocus() != m_planGrid->GetSafeHwnd() && ::GetFocus() != m_edit->GetSafeHwnd()) m_planGrid->SetFocus();
  const long sel = m_planGrid->GetCurSel();
  StD030ROW* r = m_proc->GetRow(sel);
  const int vis = VisibleColumn(m_col);
  void* cell = CursorCell();
  CRect rect;
  if (!r || r->Kind != 1 || vis < 0 || !cell || r->HasData != 1 ||
      !m_planGrid->GetRowLineRect(static_cast<short>(m_line), static_cast<short>(vis), &rect)) {
    hide();
    if (r) m_planGrid->UpdateDraw(sel);
    return;
  }
  int32_t value;
  std::memcpy(&value, cell, sizeof value);
  // An empty cell is offered as 0, and StoreRule turns an untouched 0 back into no change.
  m_editValue = value == -1 ? 0 : value;
  m_edit->MoveWindow(&rect, FALSE);
  m_edit->SetText(&m_editValue, 0, 15000000, 0);
  // Has to come before SetFocus, since a disabled window does not take the focus.
  m_edit->EnableWindow(TRUE);
  m_edit->ShowWindow(SW_SHOW);
  m_edit->SetFocus();
  m_edit->SetSel();
  m_cursorRect = rect;
  m_planGrid->UpdateDraw(sel);
}

void ClD030Wnd::CloseEdit() {
  if (!m_edit || !m_edit->GetSafeHwnd()) return;
  const long sel = m_planGrid->GetCurSel();
  // The enabled state serves as the mark that the edit is open.
  if (m_edit->IsWindowEnabled()) {
    m_edit->EnableWindow(FALSE);
    m_edit->MoveWindow(-1, -1, 0, 0, FALSE);
    m_edit->ShowWindow(SW_HIDE);
    if (m_focus == 1 && ::GetFocus() != m_planGrid->GetSafeHwnd()) m_planGrid->SetFocus();
  }
  if (m_proc->GetRow(sel)) m_planGrid->UpdateDraw(sel);
}

// Takes m_editValue into the cursor cell in memory only; the record is written later by SaveRow.
void ClD030Wnd::StoreEntry() {
  if (m_storing) return;
  StD030ROW* r = m_proc->GetRow(m_planGrid->GetCurSel());
  void* cell = CursorCell();
  if (!r || !cell) return;
  // Keeps the calls below from entering here again. It is set after the early returns, so none of
  // them can leave it on.
  m_storing = 1;
  const int day = DayOfColumn(m_col);
  int32_t value;
  std::memcpy(&value, cell, sizeof value);
  if (StoreRule(value, m_editValue, &value)) {
    std::memcpy(cell, &value, sizeof value);
    // Marks the day for SaveRow, which skips unmarked days.
    r->Changed[day - 1] = 1;
  }
  // Row sums and day totals are renewed before the repaint, which reads them.
  m_proc->SumRows();
  Recount();
  CloseEdit();
  m_planGrid->Invalidate();
  Invalidate(FALSE);
  m_storing = 0;
}

// ---- saving and month rows

long ClD030Wnd::SaveCurrent() {
  if (!m_planGrid || !m_planGrid->GetSafeHwnd()) return 0;
  return SaveRow(SelectedShain(), m_planGrid->GetCurSel());
}

// Writes one record for each changed day, holding both plan and result. It stops at the first
// error: earlier days are done, while the failed day and those after it keep their marks for the
// next save.
long ClD030Wnd::SaveRow(long shainId, long row) {
  StD030ROW* r = m_proc->GetRow(row);
  if (!r || r->Kind != 1) return 0;
  const long days = ClD030Proc::DaysOfMonth(m_current);
  for (long d = 0; d < days && d < 31; ++d) {
    if (!r->Changed[d]) continue;
    StD030PLAN rec{};
    rec.ShainID = static_cast<int32_t>(shainId);
    // With m_current 202404 and d 0 this gives 20240401.
    rec.WorkYMD = wp::YmdToDate(m_current * 100 + d + 1);
    rec.RegID = r->RegID;
    rec.Plan = r->Plan[d];
    rec.Result = r->Result[d];
    if (long e = m_proc->WritePlan(1, rec)) {
      Err(-31215);
      return e;
    }
    // Written at once: a record held until the next command is lost with
    // the program.
    m_proc->LogPlanRow(shainId, m_current, false);
    r->Changed[d] = 0;
  }
  return 0;
}

// Creates the month rows of a Kind 1 row that has no data yet. The rows in memory are not updated,
// so the caller must load them again when inserted comes back true.
long ClD030Wnd::LazyRows(long shainId, long row, bool* inserted) {
  *inserted = false;
  StD030ROW* r = m_proc->GetRow(row);
  if (!r || r->Kind != 1 || r->HasData == 1) return 0;
  long ins = 0;
  if (long e = m_proc->CreateLazyRows(shainId, r->RegID, m_current, &ins)) return e;
  *inserted = ins != 0;
  return 0;
}
