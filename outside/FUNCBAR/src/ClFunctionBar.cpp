// The function-key bar: twelve child buttons in three groups of four,
// laid out across the bar's width, shown, hidden and locked by dispatch id.
#include <ClFunctionBar.h>

#include <gdi/afxgdi.h>

#ifndef DISP_E_MEMBERNOTFOUND
#define DISP_E_MEMBERNOTFOUND WM_HR(0x80020003)
#endif

namespace {
constexpr int kFirstKeyId = 100;
constexpr int kGroupGap = 8;  // between F4/F5 and F8/F9
}  // namespace

ClFunctionBar::ClFunctionBar() {
  for (bool& s : m_shown) s = true;
}

ClFunctionBar::~ClFunctionBar() {
  if (m_hWnd) DestroyWindow();
}

BOOL ClFunctionBar::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  if (!CWnd::Create(cls, windowName ? windowName : "", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id))
    return FALSE;
  for (int i = 0; i < kKeys; ++i) {
    m_key[i] = ::CreateWindowEx(0, "BUTTON", m_caption[i].GetString(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                                0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstKeyId + i)), nullptr,
                                nullptr);
    if (!m_key[i]) return FALSE;
    Refresh(i);
  }
  Layout();
  return TRUE;
}

HRESULT ClFunctionBar::Invoke(DISPID id, WORD flags, const OcxArg* args, int count, long* result) {
  auto key = [&](int at) { return count > at ? static_cast<int>(args[at].l) : -1; };
  auto keyOk = [&](int k) { return k >= 0 && k < kKeys; };
  if (result) *result = 0;
  switch (id) {
    case 9:  // caption
      if (!(flags & DISPATCH_PROPERTYPUT) || count < 2 || !keyOk(key(0))) break;
      m_caption[key(0)] = args[1].text ? args[1].text : "";
      Refresh(key(0));
      return S_OK;
    case 10:  // shown
    case 11:  // locked
      if (count < 1 || !keyOk(key(0))) break;
      if (flags & DISPATCH_PROPERTYGET) {
        if (result) *result = id == 10 ? m_shown[key(0)] : m_locked[key(0)];
        return S_OK;
      }
      if (count < 2) break;
      (id == 10 ? m_shown : m_locked)[key(0)] = args[1].l != 0;
      Refresh(key(0));
      return S_OK;
    case 6:  // lock mask
      if (count < 1) break;
      for (int i = 0; i < kKeys; ++i) {
        m_locked[i] = (args[0].l >> i) & 1;
        Refresh(i);
      }
      return S_OK;
    case 15:
      if (count < 1) break;
      m_font[0] = args[0].font;
      for (HWND k : m_key)
        if (k && m_font[0]) ::SendMessage(k, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*m_font[0])), TRUE);
      return S_OK;
    case 16:
      if (count < 1) break;
      m_back = static_cast<COLORREF>(args[0].l);
      if (m_hWnd) Invalidate();
      return S_OK;
    case 17:
    case 18:
    case 23:
      if (count < 1) break;
      (id == 17 ? m_gap : id == 18 ? m_keyWidth : m_buttons) = args[0].l;
      Layout();
      return S_OK;
    case 22:
      if (count < 2) break;
      m_font[1] = args[0].font;
      m_font[2] = args[1].font;
      return S_OK;
    default:
      break;
  }
  return DISP_E_MEMBERNOTFOUND;
}

void ClFunctionBar::FireMenuCommand(long command) { FireEvent(kEventMenu, &command, 1); }

void ClFunctionBar::Refresh(int key) {
  HWND k = m_key[key];
  if (!k) return;
  ::SetWindowText(k, m_caption[key].GetString());
  ::ShowWindow(k, m_shown[key] ? SW_SHOWNA : SW_HIDE);
  ::EnableWindow(k, !m_locked[key]);
}

void ClFunctionBar::Layout() {
  if (!m_hWnd) return;
  CRect c;
  GetClientRect(&c);
  long gap = m_gap < 0 ? 0 : m_gap;
  int inner = c.Width() - 2 * static_cast<int>(gap) - 2 * kGroupGap - (kKeys - 1) * static_cast<int>(gap);
  // The keys share the width; the key-width setting is a lower bound.
  int w = inner > 0 ? inner / kKeys : 0;
  if (w < m_keyWidth) w = static_cast<int>(m_keyWidth);
  int x = static_cast<int>(gap);
  int h = c.Height() > 4 ? c.Height() - 4 : c.Height();
  for (int i = 0; i < kKeys; ++i) {
    if (m_key[i]) ::MoveWindow(m_key[i], x, 2, w, h, TRUE);
    x += w + static_cast<int>(gap) + (i == 3 || i == 7 ? kGroupGap : 0);
  }
}

void ClFunctionBar::Paint() {
  CPaintDC dc(this);
  CRect c;
  GetClientRect(&c);
  CBrush b(m_back);
  dc.FillRect(&c, &b);
}

LRESULT ClFunctionBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_COMMAND: {
      int key = LOWORD(wParam) - kFirstKeyId;
      if (HIWORD(wParam) == BN_CLICKED && key >= 0 && key < kKeys && m_shown[key] && !m_locked[key]) {
        long args[2] = {0x70 + key, 0};
        FireEvent(kEventKeyDown, args, 2);
      }
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
