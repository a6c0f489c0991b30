// The title bar: paints its text left-aligned on its colour, in white on a
// dark colour and in black on a light one.
#include <ClTitleBarEx.h>

#include <gdi/afxgdi.h>


ClTitleBarEx::~ClTitleBarEx() {
  // Done here, while the object is still a ClTitleBarEx, so messages sent during destruction still
  // reach its WindowProc.
  if (m_hWnd) DestroyWindow();
}

// The caller's class name and context are ignored, and WS_CHILD is forced. Paint draws m_text, not
// the window name given here.
BOOL ClTitleBarEx::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return CWnd::Create(cls, windowName ? windowName : "", style | WS_CHILD, rect, parent, id);
}

// The flags are ignored, so a property put and a method call take the same path. An argument that
// does not convert ends in the same code as an unknown id. Values set before the window exists are
// kept for its first paint.
HRESULT ClTitleBarEx::Invoke(DISPID id, WORD, VARIANT* args, int count, VARIANT* result) {
  OcxSetResult(result, 0L);
  long v = 0;
  switch (id) {
    case 2: {
      std::string text;
      if (!OcxArgText(args, count, 0, &text)) break;
      m_text = text.c_str();
      if (m_hWnd) Invalidate();
      return S_OK;
    }
    case 4: {
      HFONT f = nullptr;
      if (!OcxArgFont(args, count, 0, &f)) break;
      m_font = CFont::FromHandle(f);
      if (m_hWnd) Invalidate();
      return S_OK;
    }
    case 14:
      if (!OcxArgWindow(args, count, 0, &m_owner)) break;
      return S_OK;
    case 15:
      if (!OcxArgLong(args, count, 0, &v)) break;
      m_back = static_cast<COLORREF>(v);
      if (m_hWnd) Invalidate();
      return S_OK;
    case 5:
    case 6:
      // SW_SHOWNA shows the bar without activating it.
      if (m_hWnd) ShowWindow(id == 5 ? SW_SHOWNA : SW_HIDE);
      return S_OK;
    default:
      break;
  }
  return DISP_E_MEMBERNOTFOUND;
}

void ClTitleBarEx::Paint() {
  CPaintDC dc(this);
  CRect c;
  GetClientRect(&c);
  CBrush b(m_back);
  dc.FillRect(&c, &b);
  int r = m_back & 0xFF, g = (m_back >> 8) & 0xFF, bl = (m_back >> 16) & 0xFF;
  // Weighted brightness from 0 to 255. The default RGB(0, 51, 153) gives (0 + 3009 + 1683) / 100 =
  // 46, below 128, so its text is white.
  int lum = (r * 30 + g * 59 + bl * 11) / 100;
  dc.SetTextColor(lum < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
  CRect t = c;
  t.left += 8;
  // DT_VCENTER works only with DT_SINGLELINE; DT_NOPREFIX draws an ampersand as it is.
  dc.DrawText(m_text.GetString(), -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
}

LRESULT ClTitleBarEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing first would only flicker.
      return 1;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
