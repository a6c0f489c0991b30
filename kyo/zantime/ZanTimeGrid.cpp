// The grid of dialog 10153: one two-line record per employee (times above,
// amounts below, five categories of three bands and a total), its styles,
// the cell checks and the keys that move through it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClPayZanTimeDlg.h"
#include "ClPayZanTimeProc.h"
#include "gdi/afxgdi.h"
#include "res/ZAMBKYO_res.h"
#include "wlib/converttime.h"

namespace {

// Lays out the employee grid, moves records between it and the processor's data, and steers keys
// and clicks through it. A row is 44 cells in two lines of 22, so a time and its amount are always
// 22 cells apart; much of the arithmetic below rests on that. SetTGrid has to size the grid before
// SetTGridText fills it. After that the grid's enter and leave events keep the current cell, its
// remembered text and the current employee in step. Moves to another row by key or click go
// through LeaveRow, which checks the row being left.
constexpr long kCells = 44, kLine = 22;
constexpr long kRetiredColour = 0xFF0000;

// Band 1's time of each category in the record; a band is its time (4
// bytes) and amount (8 bytes), three bands and the total in a row.
const size_t kCategory[5] = {offsetof(StPZANINFO, UsualOverworkTime1), offsetof(StPZANINFO, NightOverworkTime1),
                             offsetof(StPZANINFO, HolidayOverworkTime1),
                             offsetof(StPZANINFO, HolidayNightOverworkTime1), offsetof(StPZANINFO, LegalOverworkTime1)};

// The record offset of a time (line 1) or amount (line 2) cell; false for
// the other cells.
bool FieldOf(long cell, size_t* off, bool* amount, bool* total) {
  // Both lines fold onto the same 22 positions; the first two hold no time or amount, and for them
  // the outputs stay unset.
  const long c = cell >= kLine ? cell - kLine : cell;
  if (c < 2) return false;
  *amount = cell >= kLine;
  // Cell 31 folds to 9, so cat is 1 and pos is 3: the night total's amount, 3 * 12 + 4 = 40 bytes
  // after NightOverworkTime1. The step of 12 holds only while the record has no padding between a
  // time and its amount.
  const long cat = (c - 2) / 4, pos = (c - 2) % 4;
  *total = pos == 3;
  *off = kCategory[cat] + static_cast<size_t>(pos) * 12 + (*amount ? 4 : 0);
  return true;
}

// Amounts are whole yen, so the decimals are a fixed ".00": -1234567 gives "-1,234,567.00". A
// magnitude above 999,999,999 shows as asterisks, which CheckMoney refuses, so GetPzanFromTGrid
// never reads them back as a number.
CString ZanGridAmount(int64_t yen, bool decimals) {
  const bool neg = yen < 0;
  const uint64_t v = static_cast<uint64_t>(neg ? -yen : yen);
  if (v > 999999999ULL) return "*************";
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(v));
  std::string g;
  const std::string d = digits;
  for (size_t k = 0; k < d.size(); ++k) {
    if (k && (d.size() - k) % 3 == 0) g += ',';
    g += d[k];
  }
  CString s;
  s.Format("%s%s%s", neg ? "-" : "", g.c_str(), decimals ? ".00" : "");
  return s;
}

}  // namespace

// The first 7 entries form the header's upper line and the other 22 its lower line. SetTGrid
// replaces %1 and %2 with the hour limits.
const char* const ClPayZanTimeDlg::l_sColName[29] = {
    "社員コード", "氏名",     "普通残業",  "深夜残業", "休出残業", "休出深夜", "法内残業", "代替取得",
    "社員情報",   "%1時間迄", "%1～%2時間迄", "%2時間超", "計",       "%1時間迄", "%1～%2時間迄", "%2時間超",
    "計",         "%1時間迄", "%1～%2時間迄", "%2時間超", "計",       "%1時間迄", "%1～%2時間迄", "%2時間超",
    "計",         "%1時間迄", "%1～%2時間迄", "%2時間超", "計"};

// One category is three bands (a) and a total (b); WM_Z20 repeats that for the five categories.
#define WM_Z4(a, b) a, a, a, b
#define WM_Z20(a, b) WM_Z4(a, b), WM_Z4(a, b), WM_Z4(a, b), WM_Z4(a, b), WM_Z4(a, b)
const long ClPayZanTimeDlg::l_ColWidthHead[29] = {90, 180, 403, 403, 403, 403, 403, 90, 180, WM_Z20(100, 100)};
const long ClPayZanTimeDlg::l_ColWidthBody[44] = {90, 180, WM_Z20(100, 100), 90, 180, WM_Z20(100, 100)};
// Bit 2 of a style marks a cell that can be edited, as CellEditable tests it. Here only the time
// bands have it (16426); l_nColStyle2 adds the amount bands (16422), and l_nColStyle3 has it
// nowhere. Totals never carry it.
const long ClPayZanTimeDlg::l_nColStyle[44] = {16425, 16409, WM_Z20(16426, 16425), 16457, 16409, WM_Z20(16421, 16421)};
const long ClPayZanTimeDlg::l_nColStyle2[44] = {16425, 16409, WM_Z20(16426, 16425), 16457, 16409,
                                                WM_Z20(16422, 16421)};
const long ClPayZanTimeDlg::l_nColStyle3[44] = {16425, 16409, WM_Z20(16425, 16425), 16457, 16409,
                                                WM_Z20(16421, 16421)};
#undef WM_Z20
#undef WM_Z4

// An exact match against the list, not a bit test: 66 counts, but 2 and 65 do not.
bool ClPayZanTimeDlg::IsTaishokuShain(long status) {
  for (long s : {8L, 16L, 64L, 66L, 96L, 98L, 128L, 130L, 144L, 146L})
    if (s == status) return true;
  return false;
}

LRESULT ClPayZanTimeDlg::ClPayZanGrid::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_MOUSEACTIVATE) return ClTGrid::WindowProc(msg, wp, lp);
  // The control that has the focus must be noted before the base class handles the click, since
  // that may move the focus. LeaveRow later uses the id to restore or reformat that field; 0 means
  // there was none outside the grid.
  m_nMouseActivate = 1;
  const HWND focus = ::GetFocus();
  m_nFocusId = focus && focus != m_hWnd && !::IsChild(m_hWnd, focus) ? ::GetDlgCtrlID(focus) : 0;
  const LRESULT r = ClTGrid::WindowProc(msg, wp, lp);
  m_nMouseActivate = 0;
  return r;
}

void ClPayZanTimeDlg::SetTGrid() {
  ClTGrid& g = m_grid;
  CFont* font = m_pLook->gridFont;
  const long w1 = StrDispWidth(font, "999,999,999.99"), w2 = StrDispWidth(font, "99～99時間迄");
  // Columns fit the widest sample text in the current font, so a font change needs a new layout.
  const long band = std::max(w1 + 6, w2 + 2), total = std::max(w1, w2 + 2);
  g.Clear();
  g.SelectArea(-1);
  if (m_pLook->gridHeadFont) g.SetFont(m_pLook->gridHeadFont);
  g.SetCols(29);
  g.SetRows(1);
  g.SetLineCells(0, 7);
  g.SetLineCells(1, 22);
  char l1[8], l2[8];
  std::snprintf(l1, sizeof l1, "%ld", m_limit);
  std::snprintf(l2, sizeof l2, "%d", 60);
  for (long c = 0; c < 29; ++c) {
    long w = l_ColWidthHead[c];
    // A category heading spans its three bands and total plus 3: with all four at 100 that is 403,
    // the figure in l_ColWidthHead.
    if (c >= 2 && c <= 6) w = 3 * band + total + 3;
    if (c >= 9) w = (c - 9) % 4 == 3 ? total : band;
    g.SetProperty(ClTGrid::kColWidth, c, w);
    std::string t = l_sColName[c];
    // With m_limit at 45, "%1～%2時間迄" becomes "45～60時間迄". The loops end because the inserted digits
    // never contain a placeholder.
    for (size_t p; (p = t.find("%1")) != std::string::npos;) t.replace(p, 2, l1);
    for (size_t p; (p = t.find("%2")) != std::string::npos;) t.replace(p, 2, l2);
    if (c == 7 && m_mode == 3) t.clear();
    g.SetCellText(0, c, t.c_str());
    g.SetProperty(ClTGrid::kColFormat, c, 0x4049L);
  }
  g.SelectArea(0);
  if (font) g.SetFont(font), g.SetEditFont(font);
  g.SetCols(kCells);
  g.SetLineCells(0, kLine);
  g.SetLineCells(1, kLine);
  const long rows = m_pProc->Count();
  g.SetRows(rows);
  g.SetDataRows(rows);
  for (long c = 0; c < kCells; ++c) {
    const long k = c % kLine;
    const long w = k < 2 ? l_ColWidthBody[c] : (k - 2) % 4 == 3 ? total : band;
    g.SetProperty(ClTGrid::kColWidth, c, w);
    g.SetProperty(ClTGrid::kColFormat, c, l_nColStyle[c]);
    // The lengths fit the longest normal forms: "744:00" has 6 characters and "999,999,999.99" has
    // 14.
    g.SetProperty(ClTGrid::kColInputLen, c, c < kLine ? 6L : 14L);
  }
  InitLineStyle(rows);
  g.EndLayout();
  g.SelectArea(1);
  g.SetRows(0);
  // The body area is selected again last, because the later cell calls do not choose an area
  // themselves.
  g.SelectArea(0);
}

void ClPayZanTimeDlg::InitLineStyle(long rows) {
  for (long r = 0; r < rows; ++r)
    for (long c = 0; c < kCells; ++c) m_grid.SetCellFormat(r, c, l_nColStyle[c]);
}

void ClPayZanTimeDlg::SetTGridText() {
  const long n = m_pProc->Count();
  for (long i = 0; i < n; ++i) {
    StPAYZANSTAFFINDEX e{};
    m_pProc->GetStaffIdx(&e, static_cast<unsigned long>(i));
    CString s;
    s.Format("%06ld", static_cast<long>(e.ShainId));
    m_grid.SetCellText(i, 0, s.GetString());
    // The extra zero byte ends the name even when it fills its whole field.
    char name[sizeof e.Name + 1] = {};
    std::memcpy(name, e.Name, sizeof e.Name);
    m_grid.SetCellText(i, 1, name);
    s.Format("%s／%s", m_pProc->GetKihonKubunStr(static_cast<unsigned long>(i)),
             m_pProc->GetSyugyouKubunStr(static_cast<unsigned long>(i)));
    // Cell 23 is the second line's cell below the name.
    m_grid.SetCellText(i, 23, s.GetString());
    StPZANINFO t{}, l{}, b{};
    m_pProc->GetPZANTData(&t, &l, &b, static_cast<unsigned long>(i));
    SetPzanToTGrid(i, t);
    if (IsTaishokuShain(e.ShugyoType))
      for (long c = 0; c < kCells; ++c) m_grid.SetProperty(ClTGrid::kCellForeColor, i, c, kRetiredColour);
  }
  m_grid.Refresh();
}

void ClPayZanTimeDlg::SetPzanToTGrid(long row, const StPZANINFO& rec) {
  m_grid.SetCellText(row, 22, m_mode == 3 ? "" : rec.SubstitutionYN ? "○" : "×");
  CConvertTime conv;
  for (long cell = 0; cell < kCells; ++cell) {
    size_t off = 0;
    bool amount = false, total = false;
    if (!FieldOf(cell, &off, &amount, &total)) continue;
    // The fields are copied out by memcpy because with 12-byte steps an 8-byte amount need not be
    // aligned.
    const char* p = reinterpret_cast<const char*>(&rec) + off;
    CString s;
    if (amount) {
      int64_t yen;
      std::memcpy(&yen, p, 8);
      s = ZanGridAmount(yen, !total);
    } else {
      int32_t t;
      std::memcpy(&t, p, 4);
      conv.ConvertTime(s, t, 0, total ? -1 : 1, 0, 0);
    }
    m_grid.SetCellText(row, cell, s.GetString());
  }
  m_grid.Refresh();
}

void ClPayZanTimeDlg::GetPzanFromTGrid(long row, StPZANINFO* rec) {
  CConvertTime conv;
  for (long cell = 0; cell < kCells; ++cell) {
    size_t off = 0;
    bool amount = false, total = false;
    // Totals are not read back, so the record keeps the ones it has. Likewise, a cell that fails
    // to parse leaves its field unchanged.
    if (!FieldOf(cell, &off, &amount, &total) || total) continue;
    CString text = m_grid.GetCellText(row, cell).c_str();
    char* p = reinterpret_cast<char*>(rec) + off;
    if (amount) {
      if (CheckMoney(text) != 0) continue;
      // CheckMoney has accepted and normalised the text, so there is at least one digit for stoll.
      // Reading stops at the point: "1,234.00" gives 1234.
      std::string digits;
      for (const char* q = text.GetString(); *q && *q != '.'; ++q)
        if (*q != ',') digits += *q;
      const int64_t yen = std::stoll(digits);
      std::memcpy(p, &yen, 8);
    } else {
      LONG t = 0;
      if (!conv.ConvertTime(&t, text.GetString(), 1, 0, 0)) continue;
      const int32_t v = static_cast<int32_t>(t);
      std::memcpy(p, &v, 4);
    }
  }
}

bool ClPayZanTimeDlg::CellEditable(long col) const {
  if (col < 0 || col >= kCells) return false;
  // The employee's lock outranks the input mode. m_staff is the current employee, so the answer
  // holds for the current row only.
  const long* styles = m_staff.LockFlag == 1 ? l_nColStyle3 : Checked(IDC_ZT_INPUTMODE) ? l_nColStyle2 : l_nColStyle;
  return (styles[col] & 2) != 0;
}

void ClPayZanTimeDlg::SetZantimeStyle() {
  // Before a first cell is entered there is no row to style.
  if (m_curRow < 0) return;
  const long* styles = m_staff.LockFlag == 1 ? l_nColStyle3 : Checked(IDC_ZT_INPUTMODE) ? l_nColStyle2 : l_nColStyle;
  for (long c = 0; c < kCells; ++c) m_grid.SetCellFormat(m_curRow, c, styles[c]);
  if (long r = UpdateView()) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
}

void ClPayZanTimeDlg::OnCellEnterTgrid(long row, long col) {
  // Moving the cell further down can report the same cell again; this test ends that round.
  if (row == m_curRow && col == m_curCol) return;
  m_prevRow = m_curRow, m_prevCol = m_curCol;
  m_curRow = row, m_curCol = col;
  // Kept so that OnCellEscapeTGrid can put it back when the new entry is refused.
  m_cellText = m_grid.GetCellText(row, col).c_str();
  if (row != m_prevRow) {
    const bool first = m_prevRow < 0;
    if (!first) m_grid.SetRedraw(0);
    ChangeStaff(row);
    if (!first) m_grid.SetRedraw(1);
    m_grid.Refresh();
    // Read again because ChangeStaff may have rewritten the row's cells.
    m_cellText = m_grid.GetCellText(row, col).c_str();
  }
  if (m_grid.GetCurRow() != row || m_grid.GetCurCol() != col) m_grid.MoveCurCell(row, col);
}

void ClPayZanTimeDlg::OnCellEscapeTGrid(long row, long col) {
  // Only an editable cell of the current row is checked, as CellEditable knows only the current
  // employee's lock.
  if (!CellEditable(col) || row != m_curRow) return;
  CString text = m_grid.GetCellText(row, col).c_str();
  const bool amount = col >= kLine;
  const long r = amount ? CheckMoney(text) : CheckTime(text);
  // Valid text takes its normal form ("1234.5" becomes "1,234.50"), blank becomes zero, and
  // anything else falls back to the text from when the cell was entered.
  if (r == 0) {
    // normal form
  } else if (r == -10811 || r == -10812) {
    text = amount ? "0.00" : "0:00";
  } else {
    text = m_cellText;
  }
  m_grid.SetCellText(row, col, text.GetString());
  m_cellText = text;
  if (long e = UpdateView()) ClMsgMgr::Instance()->DispErrMsg(this, e, 0, nullptr);
}

// Leaving the current row for (targetRow, targetCol) after the row's check;
// false when the check failed (the move is swallowed).
bool ClPayZanTimeDlg::LeaveRow(long targetRow, long targetCol, bool full, bool page) {
  UINT focus = 0;
  // Copied first because the member is cleared on both ways out, while the restoring below still
  // needs it.
  const int remembered = m_grid.m_nFocusId;
  if (long r = ChangeStaffCheckError(&focus, full ? 1 : 0)) {
    m_grid.m_nFocusId = 0;
    // A full check reports the error, puts the focus on the failing field and stops the move.
    // Otherwise the field is only restored or reformatted and the method goes on.
    if (full) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
      if (remembered && static_cast<UINT>(remembered) == focus) SetText(focus, m_focusText);
      else EditReFormat();
      if (CWnd* w = GetDlgItem(static_cast<int>(focus))) w->SetFocus();
      return false;
    }
    if (remembered && static_cast<UINT>(remembered) == focus) SetText(focus, m_focusText);
    else EditReFormat();
  } else if (remembered) {
    EditReFormat();
  }
  m_grid.m_nFocusId = 0;
  if (targetRow != m_curRow || targetCol != m_curCol) {
    // Scrolling comes before the cell move, and only when the rows do not all fit.
    if (page && m_pProc->Count() > m_visibleRows) m_grid.SetTopRow(targetRow);
    m_grid.MoveCurCell(targetRow, targetCol);
  }
  return true;
}

bool ClPayZanTimeDlg::GridKey(MSG* msg) {
  const UINT vk = static_cast<UINT>(msg->wParam);
  // Saved now so that the Alt+A branch can return to this cell after the mode handler has run.
  const long rows = m_pProc->Count(), row = m_curRow, col = m_curCol;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (msg->message == WM_SYSKEYDOWN) {
    if (vk == 'A' && GetDlgItem(IDC_ZT_INPUTMODE)->IsWindowEnabled()) {
      // CheckDlgButton sends no click notification, so the handler has to be called by hand.
      CheckDlgButton(IDC_ZT_INPUTMODE, Checked(IDC_ZT_INPUTMODE) ? BST_UNCHECKED : BST_CHECKED);
      OnBkyoZantimeInputmode();
      m_grid.MoveCurCell(row, col);
      m_grid.SetFocus();
      return true;
    }
    return false;
  }
  switch (vk) {
    case VK_TAB:
      if (shift) PrevDlgCtrl();
      else NextDlgCtrl();
      return true;
    case VK_RETURN:
    case VK_RIGHT:
      // Only the last cell needs help; elsewhere false leaves the key to the grid.
      if (col != kCells - 1) return false;
      if (row == rows - 1) NextDlgCtrl();
      else LeaveRow(row + 1, vk == VK_RETURN ? 2 : 0, true, false);
      return true;
    case VK_LEFT:
      if (col != 0) return false;
      if (row == 0) PrevDlgCtrl();
      else LeaveRow(row - 1, kCells - 1, true, false);
      return true;
    case VK_PRIOR:
      // The target is held at row 0, and the key is consumed even when there is nowhere to go.
      if (rows >= 2 && row > 0) LeaveRow(std::max(0L, row - m_visibleRows), col, true, true);
      return true;
    case VK_NEXT:
      if (rows >= 2 && row < rows - 1) LeaveRow(std::min(rows - 1, row + m_visibleRows), col, true, true);
      return true;
    case VK_UP:
      // Up from cell 27 goes to cell 5 of the same row; from cell 5 it goes to cell 27 of the row
      // above.
      if (col >= kLine) m_grid.MoveCurCell(row, col - kLine);
      else if (row == 0) PrevDlgCtrl();
      else LeaveRow(row - 1, col + kLine, true, false);
      return true;
    case VK_DOWN:
      if (col < kLine) m_grid.MoveCurCell(row, col + kLine);
      else if (row == rows - 1) NextDlgCtrl();
      else LeaveRow(row + 1, col - kLine, true, false);
      return true;
    default: return false;
  }
}

BOOL ClPayZanTimeDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
    const UINT vk = static_cast<UINT>(msg->wParam);
    if (msg->message == WM_KEYDOWN && vk == VK_ESCAPE) {
      OnCancel();
      return TRUE;
    }
    if (msg->message == WM_KEYDOWN && vk == VK_F1) {
      OnBkyoZantimeHelp();
      return TRUE;
    }
    if (msg->message == WM_KEYDOWN && vk == VK_F12) {
      OnBkyoZantimeOk();
      return TRUE;
    }
    const HWND focus = ::GetFocus();
    // While a cell is being edited the focus may be on a child window of the grid, so children
    // count too.
    const bool inGrid = focus && m_grid.m_hWnd && (focus == m_grid.m_hWnd || ::IsChild(m_grid.m_hWnd, focus));
    if (inGrid && m_pProc && m_pProc->Count() > 0) {
      if (GridKey(msg)) return TRUE;
    } else if (msg->message == WM_KEYDOWN && (vk == VK_UP || vk == VK_DOWN) && focus) {
      const HWND next = ::GetNextDlgTabItem(m_hWnd, focus, vk == VK_UP);
      // Up and Down outside the grid are taken over only when the neighbour in tab order is the
      // grid; otherwise the focused control gets them.
      if (next == m_grid.m_hWnd) {
        m_grid.SetFocus();
        return TRUE;
      }
    }
  } else if ((msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONDBLCLK) && m_pProc) {
    if (msg->hwnd == m_grid.m_hWnd && m_pProc->Count() > 0) {
      // The row under the pointer among the visible rows.
      const long y = static_cast<short>(HIWORD(msg->lParam));
      long target = -1;
      // One more than the rows in view, so that a partly visible last row can be hit.
      const long top = m_grid.GetTopRow(), shown = m_grid.GetRowsInView() + 1;
      for (long r = top; r < top + shown && r < m_pProc->Count(); ++r) {
        long l = 0, t = 0, rr = 0, b = 0, l2 = 0, t2 = 0, r2 = 0, b2 = 0;
        if (!m_grid.GetCellRect(0, r, &l, &t, &rr, &b)) continue;
        m_grid.GetCellRect(22, r, &l2, &t2, &r2, &b2);
        // A record reaches from the top of cell 0 to the bottom of cell 22 on its second line, so
        // both rectangles are needed.
        if (y >= t && y <= std::max(b, b2)) target = r;
      }
      // A click that hits no record is swallowed and the current row stays.
      if (target < 0) {
        m_grid.m_nFocusId = 0;
        return TRUE;
      }
      if (target != m_curRow) {
        // The old row is checked before the grid sees the click. On failure the click is dropped;
        // on success it goes on to the grid, which can then pick the exact cell.
        const bool ok = LeaveRow(target, m_curCol < 0 ? 2 : m_curCol, true, false);
        m_grid.m_nFocusId = 0;
        if (!ok) return TRUE;
      } else if (m_grid.m_nFocusId) {
        // Coming back from a field to the same row only tidies that field, without a message or a
        // stop.
        LeaveRow(target, m_curCol, false, false);
      }
      m_grid.m_nFocusId = 0;
    } else if (msg->hwnd == ::GetDlgItem(m_hWnd, IDC_ZT_OK)) {
      UINT focus = 0;
      // Checked on the press itself, before the button receives it; an error drops the click, and
      // focus may be 0 when no field is named.
      if (long r = CheckError(&focus)) {
        ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
        if (CWnd* w = focus ? GetDlgItem(static_cast<int>(focus)) : nullptr) w->SetFocus();
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT ClPayZanTimeDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(IDC_ZT_GRID) && m_pProc) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    // Entering is always passed on, but leaving only when the event's fifth argument is nonzero.
    if (e.dispid == ClTGrid::kEvCellEnter) OnCellEnterTgrid(e.Long(0), e.Long(1));
    else if (e.dispid == ClTGrid::kEvCellLeave && e.Long(4)) OnCellEscapeTGrid(e.Long(0), e.Long(1));
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}
