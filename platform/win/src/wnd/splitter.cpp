// Static splitter windows: a grid of panes (views made from run-time
// classes), ideal and minimum sizes per row and column, bars that the mouse
// drags, and the active pane through the parent frame.
#include <algorithm>

#include "win/afxview.h"

// Lays out a fixed grid of child windows and lets the user resize rows and columns by dragging the
// bars between them. CreateStatic must come first, since it sizes the row and column tables and
// makes the window; CreateView then fills one cell at a time. Those tables are the shared state:
// "ideal" and "min" are requests, while "cur" is what RecalcLayout last granted, and the hit
// testing reads "cur". A drag runs from button down through mouse moves to button up, changing an
// ideal size on the way and laying out the panes at the end. Commands and notifications not
// handled here go to the parent window.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)
BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
  ON_MESSAGE(WM_CANCELMODE, OnCancelModeMsg)
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

// Succeeds once per window. The limit of 16 fits the numbering: pane ids step by 16 per row, and
// 16 lines have at most 15 bars between them, the size of a bar code range in BarRect and HitTest.
BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT nID) {
  if (!parent || rows < 1 || cols < 1 || rows > 16 || cols > 16 || m_hWnd) return FALSE;
  m_nRows = rows;
  m_nCols = cols;
  // The tables are sized before CreateEx because a WM_SIZE sent during creation leads to
  // RecalcLayout, which indexes them by m_nRows and m_nCols.
  m_rows.assign(static_cast<size_t>(rows), Info{});
  m_cols.assign(static_cast<size_t>(cols), Info{});
  RECT cr;
  parent->GetClientRect(&cr);
  // The bars between the panes in the face colour, as a splitter draws
  // them: nothing of the window behind shows through them.
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(15 + 1)));  // COLOR_BTNFACE + 1
  return CreateEx(0, cls, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, cr, parent, nID);
}

// Fills an empty cell; an occupied one is refused through GetPane. The initial size becomes the
// ideal of the whole row and column, so the last view created in a row decides its height.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* viewClass, SIZE initSize, CCreateContext* context) {
  if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols || !viewClass || GetPane(row, col))
    return FALSE;
  m_rows[static_cast<size_t>(row)].ideal = initSize.cy;
  m_cols[static_cast<size_t>(col)].ideal = initSize.cx;
  CObject* o = viewClass->CreateObject();
  // The cast gives null both for a failed CreateObject and for an object that is not a window;
  // deleting a null pointer is harmless.
  auto* wnd = dynamic_cast<CWnd*>(o);
  if (!wnd) {
    delete o;
    return FALSE;
  }
  RECT r{0, 0, initSize.cx, initSize.cy};
  DWORD style = WS_CHILD | WS_VISIBLE;
  // Either the splitter or its panes carry the border: without WS_BORDER on the splitter the panes
  // get their own.
  if (!(GetStyle() & WS_BORDER)) style |= WS_BORDER;
  // A failed Create deletes the view (PostNcDestroy).
  if (!wnd->Create(nullptr, nullptr, style, r, this, static_cast<UINT>(IdFromRowCol(row, col)), context)) return FALSE;
  RecalcLayout();
  return TRUE;
}

// Panes are found by control id alone, so no table of pane pointers has to be kept in step when a
// pane is destroyed.
CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols) return nullptr;
  HWND h = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
  return h ? FromHandle(h) : nullptr;
}
// Takes direct children only; a control inside a pane is not a pane. The id offset is row * 16 +
// column, so 35 means row 2, column 3. On failure row and col stay untouched.
BOOL CSplitterWnd::IsChildPane(CWnd* wnd, int* row, int* col) const {
  if (!wnd || ::GetParent(wnd->m_hWnd) != m_hWnd) return FALSE;
  int id = wnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
  if (id < 0 || id / 16 >= m_nRows || id % 16 >= m_nCols) return FALSE;
  if (row) *row = id / 16;
  if (col) *col = id % 16;
  return TRUE;
}

// Stores the request with negatives raised to 0. Nothing moves until RecalcLayout runs.
void CSplitterWnd::SetRowInfo(int row, int ideal, int min) {
  if (row < 0 || row >= m_nRows) return;
  m_rows[static_cast<size_t>(row)].ideal = std::max(0, ideal);
  m_rows[static_cast<size_t>(row)].min = std::max(0, min);
}
void CSplitterWnd::SetColumnInfo(int col, int ideal, int min) {
  if (col < 0 || col >= m_nCols) return;
  m_cols[static_cast<size_t>(col)].ideal = std::max(0, ideal);
  m_cols[static_cast<size_t>(col)].min = std::max(0, min);
}
// Reports the size the last layout gave, not the ideal. A bad index yields zeros.
void CSplitterWnd::GetRowInfo(int row, int& cur, int& min) const {
  cur = min = 0;
  if (row < 0 || row >= m_nRows) return;
  cur = m_rows[static_cast<size_t>(row)].cur;
  min = m_rows[static_cast<size_t>(row)].min;
}
void CSplitterWnd::GetColumnInfo(int col, int& cur, int& min) const {
  cur = min = 0;
  if (col < 0 || col >= m_nCols) return;
  cur = m_cols[static_cast<size_t>(col)].cur;
  min = m_cols[static_cast<size_t>(col)].min;
}

namespace {
// Every line but the last takes its ideal size while room is left; a line
// given less than its minimum collapses to nothing; the last takes the rest.
void Layout(int space, int gap, std::vector<int>& ideal, std::vector<int>& min,
            std::vector<int>& cur) {
  // There must be at least one line, as n - 1 would wrap around on zero; RecalcLayout returns
  // early in that case.
  size_t n = ideal.size();
  cur.assign(n, 0);
  int left = space - gap * static_cast<int>(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    int s = std::min(ideal[i], std::max(0, left));
    // With a space of 300, a gap of 7 and three lines, 286 is left for panes. Ideals of 200 and
    // 150 give the first 200; the second could get 86, and if its minimum is 100 it becomes 0 and
    // the last line gets the 86. The last line's own ideal and minimum play no part.
    if (s < min[i]) s = 0;
    cur[i] = s;
    left -= s;
  }
  cur[n - 1] = std::max(0, left);
}
}  // namespace

// Runs Layout once for heights and once for widths, then places the panes and records the results
// in "cur". The ideals are left alone, so panes squeezed by a small window regain their size when
// it grows.
void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd || !m_nRows || !m_nCols) return;
  RECT cr;
  GetClientRect(&cr);
  int bx = (GetStyle() & WS_BORDER) ? 0 : m_cxBorder - m_cxBorderShare;
  int by = (GetStyle() & WS_BORDER) ? 0 : m_cyBorder - m_cyBorderShare;
  std::vector<int> ri, rm, rc, ci, cm, cc;
  for (auto& r : m_rows) {
    ri.push_back(r.ideal);
    rm.push_back(r.min);
  }
  for (auto& c : m_cols) {
    ci.push_back(c.ideal);
    cm.push_back(c.min);
  }
  Layout(cr.bottom - 2 * by, m_cySplitterGap, ri, rm, rc);
  Layout(cr.right - 2 * bx, m_cxSplitterGap, ci, cm, cc);
  int y = by;
  for (int r = 0; r < m_nRows; ++r) {
    m_rows[static_cast<size_t>(r)].cur = rc[static_cast<size_t>(r)];
    int x = bx;
    for (int c = 0; c < m_nCols; ++c) {
      m_cols[static_cast<size_t>(c)].cur = cc[static_cast<size_t>(c)];
      CWnd* pane = GetPane(r, c);
      int w = cc[static_cast<size_t>(c)], h = rc[static_cast<size_t>(r)];
      if (pane) {
        if (w > 0 && h > 0) {
          ::SetWindowPos(pane->m_hWnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
          ::SetWindowPos(pane->m_hWnd, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        }
      }
      // A collapsed column still advances by the gap, matching Layout, which set aside room for
      // all gaps. Its bar therefore stays in place and can be dragged open again.
      x += w + m_cxSplitterGap;
    }
    y += rc[static_cast<size_t>(r)] + m_cySplitterGap;
  }
  // The bars may have moved, and they appear through the background erase alone.
  Invalidate();
}

// Gives the client rectangle of one bar from the current sizes, starting at the same inset as
// RecalcLayout; the two must agree or the mouse would miss the bars. An unknown code gives an
// empty rectangle.
RECT CSplitterWnd::BarRect(int ht) const {
  RECT cr;
  ::GetClientRect(m_hWnd, &cr);
  RECT r{0, 0, 0, 0};
  int bx = (GetStyle() & WS_BORDER) ? 0 : m_cxBorder - m_cxBorderShare;
  int by = (GetStyle() & WS_BORDER) ? 0 : m_cyBorder - m_cyBorderShare;
  if (ht >= vSplitterBar1 && ht < vSplitterBar1 + 15) {
    int x = bx;
    // The gap is added from the second column on, as a bar starts where its own column ends. With
    // no inset, a gap of 7 and widths 100 and 80, bar 0 covers 100 to 107 and bar 1 covers 187 to
    // 194.
    for (int c = 0; c <= ht - vSplitterBar1; ++c) x += m_cols[static_cast<size_t>(c)].cur + (c ? m_cxSplitterGap : 0);
    r = RECT{x, cr.top, x + m_cxSplitterGap, cr.bottom};
  } else if (ht >= hSplitterBar1 && ht < hSplitterBar1 + 15) {
    int y = by;
    for (int i = 0; i <= ht - hSplitterBar1; ++i) y += m_rows[static_cast<size_t>(i)].cur + (i ? m_cySplitterGap : 0);
    r = RECT{cr.left, y, cr.right, y + m_cySplitterGap};
  }
  return r;
}

// Column bars are tried first, and a hit there is checked against the row bars to detect a
// crossing. Crossing codes count 15 per row bar: row bar 1 with column bar 2 is offset 17.
int CSplitterWnd::HitTest(CPoint pt) const {
  for (int c = 0; c + 1 < m_nCols; ++c) {
    RECT r = BarRect(vSplitterBar1 + c);
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) {
      for (int i = 0; i + 1 < m_nRows; ++i) {
        RECT h = BarRect(hSplitterBar1 + i);
        if (pt.y >= h.top && pt.y < h.bottom) return splitterIntersection1 + i * 15 + c;
      }
      return vSplitterBar1 + c;
    }
  }
  for (int i = 0; i + 1 < m_nRows; ++i) {
    RECT r = BarRect(hSplitterBar1 + i);
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return hSplitterBar1 + i;
  }
  return noHit;
}

// Captures the mouse so that the drag goes on outside the window, and remembers the size on screen
// as the base for the movement. The test relies on column codes lying below row codes.
void CSplitterWnd::StartTracking(int ht) {
  m_htTrack = ht;
  m_bTracking = true;
  SetCapture();
  if (ht >= vSplitterBar1 && ht < hSplitterBar1)
    m_trackOrig = m_cols[static_cast<size_t>(ht - vSplitterBar1)].cur;
  else
    m_trackOrig = m_rows[static_cast<size_t>(ht - hSplitterBar1)].cur;
}
void CSplitterWnd::StopTracking(BOOL accept) {
  if (!m_bTracking) return;
  // Cleared before the capture is released, so that messages caused by the release find no drag in
  // progress.
  m_bTracking = false;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (accept) RecalcLayout();
}
void CSplitterWnd::OnLButtonDown(UINT, CPoint pt) {
  if (m_bTracking) return;
  int ht = HitTest(pt);
  // A crossing drags its column bar: offset 17 % 15 gives column bar 2, and the row part is
  // dropped.
  if (ht >= splitterIntersection1) ht = vSplitterBar1 + (ht - splitterIntersection1) % 15;
  if (ht == noHit) return;
  m_trackStart = pt;
  StartTracking(ht);
}
// Changes only the ideal size, measured from the start of the drag so that rounding or skipped
// moves cannot add up. The panes are laid out again when the button is released.
void CSplitterWnd::OnMouseMove(UINT, CPoint pt) {
  if (!m_bTracking) return;
  // The pane before the bar follows the mouse.
  if (m_htTrack >= vSplitterBar1 && m_htTrack < hSplitterBar1)
    m_cols[static_cast<size_t>(m_htTrack - vSplitterBar1)].ideal = std::max(0, m_trackOrig + pt.x - m_trackStart.x);
  else
    m_rows[static_cast<size_t>(m_htTrack - hSplitterBar1)].ideal = std::max(0, m_trackOrig + pt.y - m_trackStart.y);
}
void CSplitterWnd::OnLButtonUp(UINT, CPoint pt) {
  if (!m_bTracking) return;
  // Takes in the release position, which may differ from that of the last move, before the layout.
  OnMouseMove(0, pt);
  StopTracking(TRUE);
}
// Puts the size from the start of the drag back as the ideal and ends the drag without a layout.
LRESULT CSplitterWnd::OnCancelModeMsg(WPARAM, LPARAM) {
  if (m_bTracking) {
    if (m_htTrack >= vSplitterBar1 && m_htTrack < hSplitterBar1)
      m_cols[static_cast<size_t>(m_htTrack - vSplitterBar1)].ideal = m_trackOrig;
    else
      m_rows[static_cast<size_t>(m_htTrack - hSplitterBar1)].ideal = m_trackOrig;
    StopTracking(FALSE);
  }
  return 0;
}
void CSplitterWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimised window has no useful client area, so the layout is kept as it was.
  if (type != SIZE_MINIMIZED) RecalcLayout();
}
// Nothing is drawn, but BeginPaint is still needed: it erases the background and validates the
// window, without which WM_PAINT would keep coming.
void CSplitterWnd::OnPaint() {
  PAINTSTRUCT ps;
  ::BeginPaint(m_hWnd, &ps);
  ::EndPaint(m_hWnd, &ps);
}

// A given window takes precedence over the row and column. Views are activated through the frame,
// so that it knows its active view; other windows just get the focus.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* wnd) {
  CWnd* pane = wnd ? wnd : GetPane(row, col);
  if (!pane) return;
  CFrameWnd* frame = GetParentFrame();
  if (frame && pane->IsKindOf(RUNTIME_CLASS(CView)))
    frame->SetActiveView(pane);
  else
    pane->SetFocus();
}
CWnd* CSplitterWnd::GetActivePane(int* row, int* col) {
  CFrameWnd* frame = GetParentFrame();
  CWnd* view = frame ? frame->GetActiveView() : nullptr;
  // The frame's active view may lie outside this splitter; then the focus window is tried.
  // IsChildPane accepts a null window, so having no focus is fine.
  if (!view || !IsChildPane(view, row, col)) {
    view = GetFocus();
    if (!IsChildPane(view, row, col)) return nullptr;
  }
  return view;
}

// Commands and notifications of the panes go on to the frame.
BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  CWnd* parent = GetParent();
  return parent && parent->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}
BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  CWnd* parent = GetParent();
  if (!parent) return FALSE;
  *pResult = parent->SendMessage(WM_NOTIFY, wParam, lParam);
  // Reports the notification as handled whatever the parent answered; the answer itself is in
  // *pResult.
  return TRUE;
}
