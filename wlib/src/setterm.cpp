// CSetTerm: the period selector's label, drawing, mouse and keys. Draws
// with CGdi into its parent's device context.
#include <wlib/setterm.h>

#include <cstdio>
#include <cstring>

#include <gdi/afxgdi.h>
#include <gdi/window.h>
#include <wlib/drawhelp.h>
#include <win/mbcs.h>

// Draws a strip of thirteen cells, twelve months and a closing one, and lets mouse or keys choose
// a run of them held as first and last cell index. Mode 0 selects a range, mode 1 a single cell,
// and other modes move only the end. Clicks, drags and most keys go through Choose, which marks a
// change and redraws; Confirm then sends the message to the parent and gives it the focus. All
// drawing is done in the parent's coordinates through m_rect, so Create must have measured the
// font first.
IMPLEMENT_DYNCREATE(CSetTerm, CWnd)

BEGIN_MESSAGE_MAP(CSetTerm, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {
// Twelve months of two columns each and one double-width character: 12 * 2 + 2.
constexpr int kLabelChars = 26;
}  // namespace

CSetTerm::CSetTerm() = default;
CSetTerm::CSetTerm(CFont* font) : m_pFont(font) {}

// Cell i shows the month i places after the first, wrapping after December: with first month 4,
// cell 0 is " 4" and cell 9 is " 1". Fixed two-column cells let drawing and hit testing find cell
// i at column 2 * i. The buffer must hold the whole label and its terminator.
void CSetTerm::Label(char* out) const {
  out[0] = 0;
  for (int i = 0; i < 12; ++i) {
    int month = (m_nFirstMonth - 1 + i) % 12 + 1;
    char cell[8];
    snprintf(cell, sizeof cell, "%2d", month);
    strcat(out, cell);
  }
  strcat(out, "決");
}

int CSetTerm::Create(CWnd* parent, CRect rect, short mode, short firstMonth, short start, short end, UINT message) {
  m_pParent = parent;
  m_nMode = mode;
  m_nFirstMonth = firstMonth;
  m_nStart = start;
  m_nMessage = message;
  if (mode == 0) {
    m_nEnd = end;
  } else if (mode == 1) {
    // A single cell is both start and end, so the `end` argument is not used.
    m_nEnd = start;
  } else {
    m_nStart = 0;
    m_nEnd = end;
  }
  // The control's own window does not exist yet, so the font is measured on the screen's context.
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = m_pFont ? SelectObject(screen, m_pFont->m_hObject) : nullptr;
  TEXTMETRIC tm{};
  GetTextMetrics(screen, &tm);
  if (old) SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  m_nTextHeight = static_cast<short>(tm.tmHeight);
  m_nCharWidth = static_cast<short>(tm.tmAveCharWidth + 1);
  // The caller's right and bottom are replaced: an average width of 8 gives a pitch of 9 and a
  // strip of 26 * 9 + 4 = 238 pixels.
  rect.right = rect.left + kLabelChars * m_nCharWidth + 4;
  rect.bottom = rect.top + m_nTextHeight + 5;
  m_rect = rect;
  return CWnd::Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, rect, parent, 800);
}

void CSetTerm::ShowWindow(CDC* dc) {
  if (!dc) return;
  CFont* oldFont = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
  CGdi gdi;
  const RECT& r = m_rect;
  // Grey on the left and top with white on the right and bottom makes the strip look sunken.
  POINT grey[3] = {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}};
  POINT white[3] = {{r.right, r.top}, {r.right, r.bottom}, {r.left + 2, r.bottom}};
  gdi.PolyLine(dc, grey, 3, 2, 0x808080);
  gdi.PolyLine(dc, white, 3, 2, 0xFFFFFF);
  // COLORREF holds blue in its high byte: the strip is blue with the focus and black without it.
  COLORREF back = m_bUnfocused ? 0 : 0xFF0000;
  gdi.FillRect(dc, CRect(r.left + 1, r.top + 1, r.right - 2, r.bottom - 2), 0, back);

  char label[32];
  Label(label);
  int ox = r.left + 2, oy = r.top + 2, w = m_nCharWidth;
  CRect clip(ox, oy, ox + kLabelChars * w, oy + m_nTextHeight);
  dc->SetBkColor(back);
  dc->SetBkMode(TRANSPARENT);
  // Each character on the fixed pitch of one cell character width.
  auto text = [&](int from, int to, COLORREF colour) {
    dc->SetTextColor(colour);
    // The index is both byte offset and column, so a double-byte character takes two columns and
    // is passed to ExtTextOut whole.
    for (int i = from; i < to;) {
      int n = wp::CharBytes(label + i);
      if (n < 1) n = 1;
      dc->ExtTextOut(ox + i * w, oy, ETO_CLIPPED, &clip, label + i, static_cast<UINT>(n), nullptr);
      i += n;
    }
  };
  text(0, kLabelChars, 0xC0C0C0);
  // The chosen cells are drawn over the grey label in yellow. Cells 2 to 4 cover offsets 4 up to
  // 10, the end being exclusive.
  text(m_nStart * 2, m_nEnd * 2 + 2, 0x00FFFF);

  CPen pen;
  if (pen.CreatePen(PS_SOLID, 3, 0x0000FF)) {
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(ox + m_nStart * 2 * w, r.bottom - 3);
    dc->LineTo(ox + (m_nEnd * 2 + 2) * w - 1, r.bottom - 3);
    // A pen must not be deleted while it is selected, so the old one goes back first.
    dc->SelectObject(oldPen);
    pen.DeleteObject();
  }
  if (oldFont) dc->SelectObject(oldFont);
}

void CSetTerm::OnPaint() {
  // Our own window shows what the parent would draw under it.
  CPaintDC dc(this);
  // ShowWindow draws at m_rect in the parent. Shifting the origin puts that corner at 0,0 of this
  // window.
  dc.SetViewportOrg(-m_rect.left, -m_rect.top);
  ShowWindow(&dc);
}

void CSetTerm::Redraw() {
  if (m_pParent && m_pParent->GetSafeHwnd()) {
    CClientDC dc(m_pParent);
    ShowWindow(&dc);
  }
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// An unchanged range returns early, which avoids flicker during a drag and leaves the changed flag
// alone.
void CSetTerm::Choose(short start, short end) {
  if (start == m_nStart && end == m_nEnd) return;
  m_nStart = start;
  m_nEnd = end;
  m_bChanged = 1;
  Redraw();
}

// Takes a point in client coordinates. Past a border of 2 pixels each cell is two pitches wide:
// with a pitch of 9, x = 40 gives 38, within 36 to 54, so cell 2. Points outside are pulled to the
// nearest edge, so a drag beyond the strip yields cell 0 or 12.
short CSetTerm::CellAt(CPoint pt) const {
  int width = m_rect.right - m_rect.left;
  int x = pt.x;
  if (x < 2) x = 2;
  if (x > width - 2) x = width - 2;
  for (short i = 0; i <= 12; ++i)
    if (2 * i * m_nCharWidth <= x - 2 && x - 2 < (2 * i + 2) * m_nCharWidth) return i;
  return 12;
}

void CSetTerm::Confirm() {
  // The parent is told synchronously, before the focus moves, so its handler sees the range as
  // chosen.
  if (m_bChanged && m_nMessage && m_pParent) m_pParent->SendMessage(m_nMessage, 0, 0);
  m_bChanged = 0;
  if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->SetFocus();
  if (::GetCapture() == m_hWnd) ReleaseCapture();
  m_bDragging = 0;
}

void CSetTerm::OnLButtonDown(UINT, CPoint pt) {
  short cell = CellAt(pt);
  if (m_nMode == 2)
    Choose(0, cell);
  else
    Choose(cell, cell);
  if (m_nMode == 0) {
    // Only a range can be dragged. Capture keeps moves and the button release coming when the
    // pointer leaves the strip.
    SetCapture();
    m_bDragging = 1;
  }
}

void CSetTerm::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bDragging) return;
  // The button was released without this window seeing it, so the drag ends without confirming.
  if (!(flags & MK_LBUTTON)) {
    m_bDragging = 0;
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    return;
  }
  short cell = CellAt(pt);
  // The start stays fixed in a drag: from cell 4, moving to cell 2 changes nothing.
  if (cell >= m_nStart) Choose(m_nStart, cell);
}

void CSetTerm::OnLButtonUp(UINT, CPoint) { Confirm(); }

void CSetTerm::OnKeyDown(UINT ch, UINT, UINT) {
  short s = m_nStart, e = m_nEnd;
  switch (ch) {
    case VK_RIGHT:
      if (e >= 12) break;
      if (m_nMode == 0) {
        // Before Return is pressed both ends move together as one cell; afterwards only the end
        // moves.
        if (m_nExtending)
          Choose(s, static_cast<short>(e + 1));
        else
          Choose(static_cast<short>(s + 1), static_cast<short>(s + 1));
      } else if (m_nMode == 1) {
        Choose(static_cast<short>(s + 1), static_cast<short>(e + 1));
      } else {
        Choose(s, static_cast<short>(e + 1));
      }
      break;
    case VK_LEFT:
      if (m_nMode == 0) {
        if (m_nExtending) {
          // Shrinking stops when the range is down to one cell.
          if (e > 0 && s < e) Choose(s, static_cast<short>(e - 1));
        } else if (e > 0 && s > 0) {
          Choose(static_cast<short>(s - 1), static_cast<short>(s - 1));
        }
      } else if (e > 0) {
        if (m_nMode == 1)
          Choose(static_cast<short>(s - 1), static_cast<short>(e - 1));
        else
          Choose(s, static_cast<short>(e - 1));
      }
      break;
    case VK_RETURN:
      // Return counts as a choice even with the range untouched, so Confirm will send the message.
      // In mode 0 the first Return only fixes the start, and the second one confirms.
      m_bChanged = 1;
      if (m_nMode == 0 && !m_nExtending)
        m_nExtending = 1;
      else
        Confirm();
      break;
    case VK_ESCAPE:
      if (m_nMode == 0) {
        // Escape drops the range to its last cell and goes back to choosing the start.
        m_nStart = m_nEnd;
        m_nExtending = 0;
        Redraw();
        m_bChanged = 1;
      }
      break;
  }
}

void CSetTerm::OnSetFocus(CWnd*) {
  m_bUnfocused = 0;
  m_bDragging = 0;
  m_nStart = m_nEnd;
  m_nExtending = 0;
  Redraw();
}

void CSetTerm::OnKillFocus(CWnd*) {
  m_bUnfocused = 1;
  Redraw();
}
