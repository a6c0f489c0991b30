// The grid control's window: its children (the editor frame "LEDIT" and
// the scroll bars "HSB" and "VSB"), the cursor and its events, keys, mouse,
// scrolling and the in-place editor.
#include <gdi/gdi.h>
#include <gdi/window.h>
#include <win/commctrl.h>
#include <win/ctl.h>
#include <win/mbcs.h>

#include <algorithm>
#include <new>
#include <utility>

#include "TGridCtl.h"

namespace tgrid {

namespace {
// Runs the grid's window: Proc ties a TGrid to its HWND and hands messages to Handle, which passes
// keys, characters, mouse and scrolling to the methods below. Keys and clicks move the cursor
// through MoveTo, and scrolling goes through SetTop and SetLeft; all three commit an open editor
// first. The editor is one EDIT control in a frame, filled by StartEdit and read back by Commit.
// Event handlers may call back into the grid, so state can change across a Fire.
const char kSelf[] = "WmTGrid";
const char kFrameClass[] = "WmTGridEditFrame";
constexpr int kEditId = 1;

// Makes an independent font that the caller must delete; a null or unreadable handle gives null.
HFONT CopyFont(HFONT f) {
  LOGFONT lf{};
  if (!f || !GetObject(f, sizeof lf, &lf)) return nullptr;
  return CreateFontIndirect(&lf);
}

// The result is a new font in both branches, so the caller can delete it without touching the
// parent's font.
HFONT DefaultFont(HWND parent) {
  if (HFONT f = parent ? reinterpret_cast<HFONT>(SendMessage(parent, WM_GETFONT, 0, 0)) : nullptr)
    if (HFONT c = CopyFont(f)) return c;
  return CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
}

// Bytes 0xA1 to 0xDF lie between the two ranges because they are single-byte katakana in CP932.
bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Cuts CP932 text to at most n bytes, never inside a double-byte character.
std::string CutBytes(const std::string& s, size_t n) {
  size_t i = 0;
  while (i < s.size()) {
    // With n = 3 and two double-byte characters, the first brings i to 2 and the second would need
    // 4, so 2 bytes are kept. A lead byte at the very end counts as one byte.
    size_t len = IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    if (i + len > n) break;
    i += len;
  }
  return s.substr(0, i);
}
}  // namespace

TGrid::TGrid(HWND hwnd) : m_hwnd(hwnd) {
  HFONT f = DefaultFont(GetParent(hwnd));
  for (Area& a : m_area) {
    // Each area owns separate copies because the destructor deletes the fonts area by area.
    a.font = CopyFont(f);
    a.editFont = CopyFont(f);
  }
  DeleteObject(f);
  Layout();
}

TGrid::~TGrid() {
  if (m_backDC) DeleteDC(m_backDC);
  if (m_backBmp) DeleteObject(m_backBmp);
  for (Area& a : m_area) {
    a.FreePictures();
    if (a.font) DeleteObject(a.font);
    if (a.editFont) DeleteObject(a.editFont);
  }
}

LRESULT CALLBACK TGrid::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* g = static_cast<TGrid*>(GetProp(hwnd, kSelf));
  // The object is made at WM_NCCREATE, so it exists before WM_CREATE arrives. Returning FALSE when
  // memory runs out makes window creation fail.
  if (msg == WM_NCCREATE && !g) {
    g = new (std::nothrow) TGrid(hwnd);
    if (!g) return FALSE;
    SetProp(hwnd, kSelf, g);
  }
  if (!g) return DefWindowProc(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    // The property goes first, so a later message to this window finds no grid and cannot reach
    // the deleted object.
    RemoveProp(hwnd, kSelf);
    delete g;
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  return g->Handle(msg, wParam, lParam);
}

LRESULT CALLBACK TGrid::FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      // The editor fills the frame, so placing the frame over a cell is enough to size both.
      if (HWND e = GetDlgItem(hwnd, kEditId)) MoveWindow(e, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: return TRUE;  // the caption stays "LEDIT"
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void TGrid::Fire(DISPID id, std::initializer_list<long> args) {
  VARIANT v[8];
  int n = 0;
  for (long a : args) {
    v[n].vt = VT_I4;
    v[n].lVal = static_cast<LONG>(a);
    // Stops at the size of v; arguments after the eighth are dropped.
    if (++n == 8) break;
  }
  m_events.Fire(m_hwnd, id, v, n);
}

void TGrid::FireChar(const std::string& text, long row, long col) {
  _variant_t v[3] = {_variant_t(text.c_str()), _variant_t(static_cast<LONG>(row)), _variant_t(static_cast<LONG>(col))};
  m_events.Fire(m_hwnd, 10, v, 3);
}

LRESULT TGrid::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      // The flag is shared by all grids, so the frame class is registered by the first one only.
      static bool registered = false;
      if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = kFrameClass;
        wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
        RegisterClass(&wc);
        registered = true;
      }
      m_ledit = CreateWindowEx(0, kFrameClass, "LEDIT", WS_CHILD | WS_BORDER, 0, 0, 10, 10, m_hwnd, nullptr, nullptr,
                               nullptr);
      m_edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, m_ledit,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
      m_hsb = CreateWindowEx(0, "SCROLLBAR", "HSB", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 10, 10, m_hwnd, nullptr,
                             nullptr, nullptr);
      m_vsb = CreateWindowEx(0, "SCROLLBAR", "VSB", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 10, 10, m_hwnd, nullptr,
                             nullptr, nullptr);
      // Returning -1 from WM_CREATE makes the window's creation fail.
      if (!m_ledit || !m_edit || !m_hsb || !m_vsb) return -1;
      // EditProc finds its grid through this property and falls back to DefWindowProc without it,
      // so it is set before the procedure is replaced.
      SetProp(m_edit, kSelf, this);
      m_editSuper = reinterpret_cast<WNDPROC>(SetWindowLongPtr(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
      RECT c;
      GetClientRect(m_hwnd, &c);
      // The children were made at a nominal 10 by 10, so a size message with the real client area
      // puts the scroll bars in place.
      Handle(WM_SIZE, 0, MAKELPARAM(c.right, c.bottom));
      return 0;
    }
    case WM_SIZE: {
      const int w = LOWORD(lParam), h = HIWORD(lParam);
      const int vw = GetSystemMetrics(SM_CXVSCROLL), hh = GetSystemMetrics(SM_CYHSCROLL);
      // Each bar stops short of the other, leaving the corner free; the max calls keep a tiny
      // window from giving negative sizes.
      if (m_vsb) MoveWindow(m_vsb, std::max(0, w - vw), 0, vw, std::max(0, h - hh), TRUE);
      if (m_hsb) MoveWindow(m_hsb, 0, std::max(0, h - hh), std::max(0, w - vw), hh, TRUE);
      UpdateScrollBars();
      InvalidateAll();
      return 0;
    }
    case WM_DESTROY:
      if (m_tip) DestroyWindow(m_tip);
      m_tip = nullptr;
      break;
    case WM_OCXINVOKE: {
      auto* p = reinterpret_cast<OCX_INVOKE*>(lParam);
      return p ? Invoke(p->id, p->flags, p->args, p->count, p->result) : E_POINTER;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(m_hwnd, &ps);
      // BeginPaint and EndPaint run even with redrawing off, because they validate the region;
      // otherwise Windows would keep sending WM_PAINT.
      if (dc && m_redraw) Paint(dc, ps.rcPaint);
      EndPaint(m_hwnd, &ps);
      return 0;
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      auto* m = reinterpret_cast<const MSG*>(lParam);
      // A dialog asks this before it uses a key itself. Claiming registered keys lets one such as
      // Enter reach OnKey instead of pressing the default button. lParam is null when no
      // particular message is meant.
      if (m && (m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN) &&
          Registered(static_cast<UINT>(m->wParam), Mods()))
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateCell(0, m_curRow, m_curCol);
      return 0;
    case WM_KEYDOWN:
      OnKey(static_cast<UINT>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      // Alt combinations arrive here rather than as WM_KEYDOWN; unregistered ones go on to
      // DefWindowProc so that menu keys keep working.
      if (Registered(static_cast<UINT>(wParam), Mods())) {
        Fire(1, {static_cast<long>(wParam), Mods()});
        return 0;
      }
      break;
    case WM_CHAR:
      OnChar(static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButton(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}, msg == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE: {
      // The casts keep the sign: during a captured drag the pointer may be left of or above the
      // window, and -5 would otherwise read as 65531.
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (m_dragging) OnMouseMove(p);
      HoverTip(p, wParam);
      return 0;
    }
    case WM_LBUTTONUP:
      if (m_dragging) {
        m_dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Ends the drag also when another window takes the capture and no button-up arrives here.
      m_dragging = false;
      return 0;
    case WM_MOUSEWHEEL: {
      const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
      // Each wheel message moves three rows whatever the size of delta; a positive delta scrolls
      // towards the top.
      if (delta) SetTop(m_top + (delta > 0 ? -3 : 3));
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(msg == WM_VSCROLL, LOWORD(wParam));
      return 0;
    default:
      break;
  }
  return DefWindowProc(m_hwnd, msg, wParam, lParam);
}

long TGrid::Mods() const {
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

// Modifiers must match exactly: a key registered with 0 is not found while Shift is down.
bool TGrid::Registered(UINT vk, long mods) const {
  for (auto& [k, m] : m_keys)
    if (k == static_cast<long>(vk) && m == mods) return true;
  return false;
}

// An entry for the key itself wins over the catch-all entry with key 0, wherever they stand in the
// list. With {0, 0} and {VK_TAB, 1}, Tab gives 1 and other keys give 0; -1 means no entry applies.
long TGrid::ColumnKeyAction(long col, UINT vk) const {
  const Area& b = m_area[1];
  if (col < 0 || col >= static_cast<long>(b.col.size())) return -1;
  long all = -1;
  for (auto& [k, action] : b.col[col].keys) {
    if (k == static_cast<long>(vk)) return action;
    if (k == 0) all = action;
  }
  return all;
}

long TGrid::ClampRow(long row) const {
  const long n = m_area[1].dataRows;
  // Without data the upper bound would be -1, which std::clamp does not allow, so an empty grid
  // uses row 0.
  return n > 0 ? std::clamp(row, 0L, n - 1) : 0;
}

bool TGrid::InStateArea(long row, long col) const {
  return m_stateOn && row >= m_stateR0 && row <= m_stateR1 && col >= m_stateC0 && col <= m_stateC1;
}

// Takes two opposite corners in either order and keeps the part inside the state area. With state
// rows 2 to 5, corners at rows 6 and 3 select rows 3 to 5. Rows of the old selection are
// invalidated before the map is cleared, as they must be drawn without it.
void TGrid::Select(long r0, long c0, long r1, long c1) {
  for (auto& [row, range] : m_selection) InvalidateRow(0, row);
  m_selection.clear();
  if (!m_stateOn) return;
  const long top = std::max(std::min(r0, r1), m_stateR0), bottom = std::min(std::max(r0, r1), m_stateR1);
  const long left = std::max(std::min(c0, c1), m_stateC0), right = std::min(std::max(c0, c1), m_stateC1);
  if (left > right) return;
  for (long r = top; r <= bottom; ++r) {
    m_selection[r] = {left, right};
    InvalidateRow(0, r);
  }
}

bool TGrid::MoveTo(long row, long col) {
  Area& b = Body();
  if (b.cols <= 0) return false;
  row = ClampRow(row);
  col = std::clamp(col, 0L, b.cols - 1);
  if (row == m_curRow && col == m_curCol) return false;
  // Committing comes before the leave event because it may set m_edited, which that event reports.
  if (m_editing) Commit();
  // Each move takes its own number. If m_moves differs after an event, a handler has started a
  // newer move, and this one stops rather than overwrite its result.
  const unsigned move = ++m_moves;
  const long oldRow = m_curRow, oldCol = m_curCol;
  Fire(8, {oldRow, oldCol, row, col, m_edited ? 1L : 0L});
  if (m_moves != move) return true;  // the handler moved the cursor itself
  m_curRow = row;
  m_curCol = col;
  m_edited = false;
  InvalidateRow(0, oldRow);
  InvalidateRow(0, row);
  ScrollIntoView(row, col);
  // Scrolling fires events too, so a handler may have moved the cursor here as well; the enter
  // event for this cell would then be stale.
  if (m_moves != move) return true;
  Fire(7, {row, col});
  return true;
}

void TGrid::ScrollIntoView(long row, long col) {
  // Scrolls only as far as needed: with 5 full rows and m_top 10, row 17 gives top 13, so rows 13
  // to 17 show.
  const long full = std::max(1L, FullRows());
  if (row < m_top) SetTop(row);
  else if (row >= m_top + full) SetTop(row - full + 1);
  const Area& b = m_area[1];
  if (col < 0 || col >= static_cast<long>(b.col.size())) return;
  RECT cr = CellsRect(), r;
  CellRect(0, row, col, &r, false);
  const int fixedW = FixedWidth() + cr.left;
  if (IsFixed(b, col)) return;
  // The first-line column at the cell's left edge.
  long at = m_fixed;
  // Horizontal scrolling steps through first-line columns. A cell on a lower line therefore needs
  // the last first-line column that starts no further right than the cell does.
  for (long c = m_fixed; c < static_cast<long>(b.col.size()) && b.cellLine[c] == 0; ++c)
    if (b.cellX[c] <= b.cellX[col]) at = c;
  if (r.left < fixedW) {
    SetLeft(at);
    return;
  }
  long left = m_left;
  // Steps right until the cell's right edge fits, but not past its own start, so a cell wider than
  // the view keeps its left edge visible. With the view ending at 300, a cell at 280 to 349 and
  // columns 40 wide, the right edge goes 349, 309, 269: two steps.
  while (r.right >= cr.right && left < at && left < MaxLeft()) {
    const long next = left + 1;
    r.left -= b.cellX[next] - b.cellX[left];
    r.right -= b.cellX[next] - b.cellX[left];
    left = next;
  }
  SetLeft(left);
}

void TGrid::SetTop(long top) {
  top = std::clamp(top, 0L, MaxTop());
  if (top == m_top) return;
  const long old = m_top;
  // The editor is closed before the rows move, since its frame would otherwise stay behind over
  // another record.
  if (m_editing) Commit();
  m_top = top;
  const Area& b = m_area[1];
  RECT cr = CellsRect();
  RECT body{cr.left, AreaTop(0), cr.right, AreaTop(0) + AreaHeight(0)};
  if (m_redraw) {
    // Positive when scrolling up, which moves the pixels down: from row 4 to row 6, d is -2 and
    // the image rises by two record heights. A jump of a full view or more shares no whole row
    // with the old image and redraws the body.
    const long d = old - top;
    if (std::labs(d) < FullRows()) ScrollWindow(m_hwnd, 0, static_cast<int>(d) * b.recH, &body, &body);
    else InvalidateRect(m_hwnd, &body, TRUE);
    RaiseOwnersEditors(body);
    // The row cut at the bottom edge is drawn again whole.
    RECT tail{cr.left, body.top + static_cast<int>(FullRows()) * b.recH - 2, cr.right, body.bottom};
    InvalidateRect(m_hwnd, &tail, TRUE);
  }
  UpdateScrollBars();
  Fire(6, {old, top});
}

void TGrid::SetLeft(long left) {
  // Fixed columns do not scroll, so m_fixed is the lower limit. The upper limit is raised to at
  // least that value, because MaxLeft may be smaller and would give std::clamp an invalid range.
  left = std::clamp(left, std::max(0L, m_fixed), std::max(std::max(0L, m_fixed), MaxLeft()));
  if (left == m_left) return;
  const long old = m_left;
  if (m_editing) Commit();
  // Must be read before m_left changes; the difference between the two offsets is the distance in
  // pixels to shift.
  const int before = ScrollX();
  m_left = left;
  if (m_redraw) {
    RECT cr = CellsRect();
    RECT moving{cr.left + FixedWidth(), cr.top, cr.right, cr.bottom};
    ScrollWindow(m_hwnd, before - ScrollX(), 0, &moving, &moving);
    InvalidateRect(m_hwnd, &moving, TRUE);
    RaiseOwnersEditors(moving);
  }
  UpdateScrollBars();
  Fire(13, {old, left});
}

void TGrid::OnScroll(bool vert, int code) {
  if (vert) {
    // One row of the old view stays visible as a reference, and the step is at least 1 in a very
    // low window.
    const long page = std::max(1L, FullRows() - 1);
    switch (code) {
      case SB_LINEUP: SetTop(m_top - 1); break;
      case SB_LINEDOWN: SetTop(m_top + 1); break;
      case SB_PAGEUP: SetTop(m_top - page); break;
      case SB_PAGEDOWN: SetTop(m_top + page); break;
      case SB_TOP: SetTop(0); break;
      case SB_BOTTOM: SetTop(MaxTop()); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        // The position in the scroll message has only 16 bits; nTrackPos carries the full value,
        // so long lists can be dragged past row 65535.
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(m_vsb, SB_CTL, &si);
        SetTop(si.nTrackPos);
        break;
      }
      default: break;  // SB_ENDSCROLL: the scroll has been made
    }
    return;
  }
  switch (code) {
    case SB_LINELEFT: SetLeft(m_left - 1); break;
    case SB_LINERIGHT: SetLeft(m_left + 1); break;
    case SB_PAGELEFT: SetLeft(m_left - 3); break;
    case SB_PAGERIGHT: SetLeft(m_left + 3); break;
    case SB_LEFT: SetLeft(m_fixed); break;
    case SB_RIGHT: SetLeft(MaxLeft()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(m_hsb, SB_CTL, &si);
      // The bar counts from the first scrolling column: with 2 fixed columns, thumb position 3
      // means column 5.
      SetLeft(m_fixed + si.nTrackPos);
      break;
    }
    default: break;
  }
}

void TGrid::OnKey(UINT vk) {
  const long mods = Mods();
  m_keyTold = false;
  if (Registered(vk, mods)) {
    // Tells OnChar to drop the character that follows this key press, so a registered key is not
    // also taken as typed text.
    m_keyTold = true;
    Fire(1, {static_cast<long>(vk), mods});
    return;
  }
  if (ColumnKeyAction(m_curCol, vk) == 0) return;  // left to the parent
  Area& b = Body();
  if (b.cols <= 0) return;
  const bool shift = mods & 1, ctrl = mods & 2;
  const long last = b.cols - 1, lastRow = std::max(0L, b.dataRows - 1);
  long r = m_curRow, c = m_curCol;
  // Runs on into the next row: with 4 columns, row 2 column 3 goes to row 3 column 0. At the last
  // cell it stays put.
  auto next = [&] {
    if (c < last) ++c;
    else if (r < lastRow) ++r, c = 0;
  };
  auto prev = [&] {
    if (c > 0) --c;
    else if (r > 0) --r, c = last;
  };
  // While extending, Left and Right stop at the row's ends instead of wrapping, so the selection
  // stays a rectangle that follows the cursor.
  const bool extend = shift && InStateArea(m_curRow, m_curCol) &&
                      (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN);
  switch (vk) {
    case VK_F2:
      if (CanEdit(m_curRow, m_curCol)) StartEdit(nullptr);
      return;
    case VK_RETURN: next(); break;
    case VK_TAB:
      if (shift) prev();
      else next();
      break;
    case VK_RIGHT:
      if (extend) c = std::min(c + 1, last);
      else next();
      break;
    case VK_LEFT:
      if (extend) c = std::max(c - 1, 0L);
      else prev();
      break;
    case VK_UP: r = std::max(0L, r - 1); break;
    case VK_DOWN: r = std::min(lastRow, r + 1); break;
    case VK_HOME:
      if (ctrl) r = 0;
      else c = 0;
      break;
    case VK_END:
      if (ctrl) r = lastRow;
      else c = last;
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      // View and cursor move by the same step: with 10 full rows the page is 9, and row 20 goes to
      // 29 if the data reaches that far.
      const long page = std::max(1L, FullRows() - 1) * (vk == VK_PRIOR ? -1 : 1);
      SetTop(m_top + page);
      r = std::clamp(r + page, 0L, lastRow);
      break;
    }
    default: return;
  }
  if (extend) {
    // The anchor is set only when there is none, so repeated Shift+arrow keys stretch the
    // selection from the same corner.
    if (m_anchorRow < 0) m_anchorRow = m_curRow, m_anchorCol = m_curCol;
    MoveTo(r, c);
    Select(m_anchorRow, m_anchorCol, m_curRow, m_curCol);
    return;
  }
  MoveTo(r, c);
}

void TGrid::OnChar(UINT ch) {
  const auto byte = static_cast<unsigned char>(ch & 0xFF);
  // A character that still reaches the grid while the editor is open belongs to the editor.
  if (m_editing) {
    SendMessage(m_edit, WM_CHAR, ch, 0);
    return;
  }
  if (std::exchange(m_keyTold, false)) return;
  // A double-byte character comes as two messages. The held lead byte is tested before anything
  // else, because a trail byte can itself lie in the lead range.
  if (m_lead) {
    std::string text{static_cast<char>(m_lead), static_cast<char>(byte)};
    m_lead = 0;
    FireChar(text, m_curRow, m_curCol);
    if (CanEdit(m_curRow, m_curCol)) StartEdit(&text);
    return;
  }
  if (byte < 0x20) return;  // Enter, Tab, Esc and Backspace move or do nothing here
  if (IsLead(byte)) {
    m_lead = byte;
    return;
  }
  std::string text(1, static_cast<char>(byte));
  // The event comes before editing and also for cells that cannot be edited. Its handler may move
  // the cursor, so the current cell is read again afterwards.
  FireChar(text, m_curRow, m_curCol);
  if (CanEdit(m_curRow, m_curCol)) StartEdit(&text);
}

void TGrid::OnButton(POINT p, bool dbl) {
  if (GetFocus() != m_hwnd) SetFocus(m_hwnd);  // commits an open editor
  const Hit h = HitTest(p);
  if (h.area != 0 || h.row < 0 || h.col < 0) {
    // Row -1 tells the parent that no body cell was hit; outside area 2 the column is still passed
    // on, so a header click can be told by its column.
    Fire(3, {-1L, h.area == 2 ? -1L : h.col});
    return;
  }
  if (dbl) {
    if (h.row >= Body().dataRows) return;
    Fire(2, {h.row, h.col});
    // The cell is compared again after the event, since its handler may have moved the cursor.
    if (h.row == m_curRow && h.col == m_curCol && CanEdit(h.row, h.col)) StartEdit(nullptr);
    return;
  }
  Fire(3, {h.row, h.col});
  if (h.row >= Body().dataRows) return;  // a spare row
  // MoveTo does nothing for the current cell, so the leave event is fired here with the same cell
  // as old and new.
  if (h.row == m_curRow && h.col == m_curCol) Fire(8, {h.row, h.col, h.row, h.col, m_edited ? 1L : 0L});
  else MoveTo(h.row, h.col);
  if (InStateArea(h.row, h.col)) {
    m_anchorRow = h.row;
    m_anchorCol = h.col;
    Select(h.row, h.col, h.row, h.col);
    m_dragging = true;
    // With the capture the drag keeps getting mouse messages outside the window; button-up
    // releases it.
    SetCapture(m_hwnd);
  } else if (!m_selection.empty()) {
    Select(0, 0, -1, -1);
    m_anchorRow = m_anchorCol = -1;
  }
}

void TGrid::OnMouseMove(POINT p) {
  RECT cr = CellsRect();
  // Pulling the point back into the body lets a drag beyond the edge select up to the nearest
  // visible cell.
  p.x = std::clamp<LONG>(p.x, cr.left, cr.right - 1);
  p.y = std::clamp<LONG>(p.y, AreaTop(0), AreaTop(0) + std::max(1, AreaHeight(0)) - 1);
  const Hit h = HitTest(p);
  if (h.area != 0 || h.row < 0 || h.col < 0) return;
  Select(m_anchorRow, m_anchorCol, h.row, h.col);
}

// ---- the tip of a cut text

std::string TGrid::TipTextAt(POINT p) const {
  const Hit h = HitTest(p);
  if (h.area == 2 || h.row < 0 || h.col < 0) return {};
  const Area& ar = m_area[h.area + 1];
  if (!ar.col[h.col].ellipsis || (ar.FormatOf(h.row, h.col) & kPicture)) return {};
  const Cell* c = ar.Find(h.row, h.col);
  if (!c || c->text.empty()) return {};
  RECT r;
  CellRect(h.area, h.row, h.col, &r);
  HDC dc = GetDC(m_hwnd);
  // The width depends on the font, so the text is measured in the area's own; the old font is put
  // back before the DC is released.
  HGDIOBJ old = ar.font ? SelectObject(dc, ar.font) : nullptr;
  SIZE sz{};
  GetTextExtentPoint32(dc, c->text.c_str(), static_cast<int>(c->text.size()), &sz);
  if (old) SelectObject(dc, old);
  ReleaseDC(m_hwnd, dc);
  // With edges at 100 and 179 the limit is 75 pixels: a text 76 wide gets a tip, one of 75 does
  // not.
  return sz.cx > r.right - r.left - 4 ? c->text : std::string();
}

void TGrid::HoverTip(POINT p, WPARAM keys) {
  // The tip window is made at the first mouse move. The whole grid is registered as a single tool,
  // so its text is replaced as the pointer passes between cells.
  if (!m_tip) {
    m_tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, m_hwnd,
                           nullptr, nullptr, nullptr);
    if (!m_tip) return;
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = m_hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(m_hwnd);
    ti.lpszText = const_cast<char*>("");
    SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  }
  POINT screen = p;
  ClientToScreen(m_hwnd, &screen);
  MSG m{m_hwnd, WM_MOUSEMOVE, keys, MAKELPARAM(p.x, p.y), static_cast<DWORD>(GetMessageTime()), screen};
  const std::string text = TipTextAt(p);
  // Updating only on a change keeps movement within one cell from restarting the tip's delay.
  if (text != m_tipText) {
    m_tipText = text;
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(m_hwnd);
    ti.lpszText = const_cast<char*>(m_tipText.c_str());
    SendMessage(m_tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
    // Entering the tool afresh makes the control time the new text.
    SendMessage(m_tip, TTM_ACTIVATE, FALSE, 0);
    SendMessage(m_tip, TTM_ACTIVATE, TRUE, 0);
  }
  // The tool was added without TTF_SUBCLASS, so the tip sees mouse movement only through messages
  // relayed here.
  SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

// ---- the editor

bool TGrid::CanEdit(long row, long col) const {
  const Area& b = m_area[1];
  // Spare rows below the data are refused too, so typing cannot create text in them.
  if (row < 0 || row >= b.dataRows || col < 0 || col >= static_cast<long>(b.col.size())) return false;
  const long f = b.FormatOf(row, col);
  return (f & kEditable) && !(f & kReadOnly) && !(f & (kPicture | kButton));
}

void TGrid::StartEdit(const std::string* typed) {
  if (m_editing || !CanEdit(m_curRow, m_curCol)) return;
  // The cell is brought into view first because the editor is laid over its rectangle; if there is
  // still none, nothing has been changed yet.
  ScrollIntoView(m_curRow, m_curCol);
  Area& b = Body();
  RECT r;
  if (!CellRect(0, m_curRow, m_curCol, &r)) return;
  m_editing = true;
  m_editRow = m_curRow;
  m_editCol = m_curCol;
  const Cell* c = b.Find(m_curRow, m_curCol);
  // Kept so that Commit can tell whether the text was changed.
  m_editBefore = c ? c->text : std::string();
  const long len = b.col[m_curCol].inputLen;
  SendMessage(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(b.editFont ? b.editFont : b.font), FALSE);
  // A limit of 0 means the EDIT control's own maximum.
  SendMessage(m_edit, EM_LIMITTEXT, static_cast<WPARAM>(len > 0 ? len : 0), 0);
  SetWindowText(m_edit, typed ? "" : (len > 0 ? CutBytes(m_editBefore, static_cast<size_t>(len)) : m_editBefore).c_str());
  SetWindowPos(m_ledit, HWND_BOTTOM, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  SetWindowPos(m_ledit, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetFocus(m_edit);
  const long fmt = b.FormatOf(m_curRow, m_curCol);
  if (fmt & (kImeOn | kImeOff)) {
    HIMC imc = ImmGetContext(m_edit);
    ImmSetOpenStatus(imc, (fmt & kImeOn) ? TRUE : FALSE);
    ImmReleaseContext(m_edit, imc);
  }
  // Typed bytes go through WM_CHAR so that EditProc's number filter and the length limit apply to
  // them as well. Without typed text the caret is put at the end.
  if (typed)
    for (char ch : *typed) SendMessage(m_edit, WM_CHAR, static_cast<unsigned char>(ch), 0);
  else
    SendMessage(m_edit, EM_SETSEL, 0x7FFF, 0x7FFF);
}

bool TGrid::Commit() {
  if (!m_editing) return false;
  // Cleared first, because moving the focus below sends WM_KILLFOCUS to the editor, which would
  // commit a second time.
  m_editing = false;
  char buf[4096];
  GetWindowText(m_edit, buf, sizeof buf);
  std::string text = buf;
  // The grid takes the focus back only if the editor had it; when the user has gone to another
  // control, it stays there.
  const bool hadFocus = GetFocus() == m_edit;
  ShowWindow(m_ledit, SW_HIDE);
  if (hadFocus) SetFocus(m_hwnd);
  // An unchanged text fires no edited event and leaves m_edited alone.
  if (text == m_editBefore) return false;
  Body().At(m_editRow, m_editCol).text = text;
  InvalidateCell(0, m_editRow, m_editCol);
  m_edited = true;
  Fire(9, {m_editRow, m_editCol});
  return true;
}

void TGrid::CancelEdit() {
  if (!m_editing) return;
  // Cleared before the focus moves, so the editor's WM_KILLFOCUS does not store the text being
  // discarded.
  m_editing = false;
  ShowWindow(m_ledit, SW_HIDE);
  SetFocus(m_hwnd);
}

LRESULT CALLBACK TGrid::EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* g = static_cast<TGrid*>(GetProp(hwnd, kSelf));
  if (!g) return DefWindowProc(hwnd, msg, wParam, lParam);
  WNDPROC super = g->m_editSuper;
  switch (msg) {
    // Keeps a surrounding dialog from using Enter, Tab and Esc itself.
    case WM_GETDLGCODE: return CallWindowProc(super, hwnd, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_RETURN:
        case VK_TAB:
        case VK_UP:
        case VK_DOWN:
          // The text is stored first, then the key acts as if pressed in the grid. Left and Right
          // are not listed and move the caret.
          g->Commit();
          g->OnKey(static_cast<UINT>(wParam));
          return 0;
        case VK_ESCAPE:
          g->CancelEdit();
          return 0;
        default: break;
      }
      break;
    case WM_CHAR: {
      const auto ch = static_cast<unsigned char>(wParam & 0xFF);
      // These keys were handled at key-down; their characters are dropped because a single-line
      // EDIT would beep.
      if (ch == '\r' || ch == '\t' || ch == 27) return 0;
      // Control codes below 0x20, such as Backspace, pass the number filter, so editing keys still
      // work.
      const long fmt = g->Body().FormatOf(g->m_editRow, g->m_editCol);
      // Number cells take digits, separators, the point and the sign.
      if ((fmt & kNumbers) && ch >= 0x20 && !((ch >= '0' && ch <= '9') || ch == ',' || ch == '.' || ch == '-')) return 0;
      break;
    }
    case WM_KILLFOCUS: {
      // The EDIT control finishes losing the focus before the commit hides it. If Commit or
      // CancelEdit caused the change, m_editing is already false and nothing more happens.
      LRESULT r = CallWindowProc(super, hwnd, msg, wParam, lParam);
      if (g->m_editing) g->Commit();
      return r;
    }
    case WM_NCDESTROY: RemoveProp(hwnd, kSelf); break;
    default: break;
  }
  return CallWindowProc(super, hwnd, msg, wParam, lParam);
}

}  // namespace tgrid
