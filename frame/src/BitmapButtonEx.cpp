// CBitmapButtonEx. There is no bitmap-button class in our MFC layer, so the
// bitmap drawing lives here: the look for the item state, drawn at the
// button's origin. The focus rectangle is drawn with the item: our buttons
// repaint whole after a focus change, which would paint over (or, drawn
// twice by exclusive or, remove) a rectangle laid on afterwards.
#include <frame/BitmapButtonEx.h>

#include <gdi/afxgdi.h>
#include <win/wndres.h>

BEGIN_MESSAGE_MAP(CBitmapButtonEx, CButton)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBitmapButtonEx::CBitmapButtonEx() = default;
CBitmapButtonEx::~CBitmapButtonEx() { FreeBitmaps(); }

void CBitmapButtonEx::FreeBitmaps() {
  for (HBITMAP& b : m_bmp) {
    if (b) ::DeleteObject(b);
    b = nullptr;
  }
}

BOOL CBitmapButtonEx::LoadBitmaps(UINT up, UINT down, UINT focus, UINT disabled) {
  FreeBitmaps();
  const UINT ids[4] = {up, down, focus, disabled};
  for (int i = 0; i < 4; ++i) {
    if (!ids[i]) continue;
    LPCTSTR name = MAKEINTRESOURCE(ids[i]);
    m_bmp[i] = ::LoadBitmap(AfxFindResourceHandle(name, RT_BITMAP), name);
  }
  return m_bmp[0] != nullptr;
}

void CBitmapButtonEx::SetFocusMargins(int left, int top, int right, int bottom) {
  m_rcFocusMargins = CRect(left, top, right, bottom);
}

CRect CBitmapButtonEx::GetFocusRect() const {
  CRect r;
  GetClientRect(&r);
  return CRect(r.left + m_rcFocusMargins.left, r.top + m_rcFocusMargins.top, r.right - m_rcFocusMargins.right,
               r.bottom - m_rcFocusMargins.bottom);
}

// Enter works the button as Space does: down on the key's press, the click
// on its release.
BOOL CBitmapButtonEx::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_RETURN) {
    SendMessage(msg->message, VK_SPACE, msg->lParam);
    return TRUE;
  }
  return CButton::PreTranslateMessage(msg);
}

BOOL CBitmapButtonEx::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

void CBitmapButtonEx::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis) return;
  HBITMAP bmp = m_bmp[0];
  UINT state = dis->itemState;
  if ((state & ODS_SELECTED) && m_bmp[1])
    bmp = m_bmp[1];
  else if ((state & ODS_FOCUS) && m_bmp[2])
    bmp = m_bmp[2];
  else if ((state & ODS_DISABLED) && m_bmp[3])
    bmp = m_bmp[3];
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect r(dis->rcItem);
  if (bmp) {
    CDC mem;
    mem.CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), bmp);
    dc->BitBlt(r.left, r.top, r.Width(), r.Height(), &mem, 0, 0, SRCCOPY);
    ::SelectObject(mem.GetSafeHdc(), old);
  }
  if ((state & ODS_FOCUS) && ::GetFocus() == m_hWnd) {
    CRect f = GetFocusRect();
    dc->DrawFocusRect(&f);
  }
}

void CBitmapButtonEx::OnSetFocus(CWnd*) { Default(); }
void CBitmapButtonEx::OnKillFocus(CWnd*) { Default(); }
void CBitmapButtonEx::OnMouseMove(UINT, CPoint) { Default(); }

BOOL CBitmapButtonEx::OnSetCursor(CWnd*, UINT, UINT) {
  HCURSOR c = ::LoadCursor(nullptr, IDC_HAND);
  if (!c) c = ::LoadCursor(nullptr, IDC_ARROW);
  if (!c) return static_cast<BOOL>(Default());
  ::SetCursor(c);
  return TRUE;
}
