// The function-key bar: twelve child buttons in three groups of four,
// laid out across the bar's width, shown, hidden and locked by dispatch id.
#include <ClFunctionBar.h>

#include <ClLookMgr.h>

#include <gdi/afxgdi.h>


namespace {
// The keys get child ids 100 to 111, and WindowProc subtracts this base to get the key index back.
constexpr int kFirstKeyId = 100;
constexpr int kGroupGap = 8;  // between F4/F5 and F8/F9

// A key clicked keeps the focus where it was, as a tool bar's button does:
// a focused key would swallow the screen's function keys.
WNDPROC g_buttonProc = nullptr;
// The button's own procedure runs first and may take the focus; afterwards the focus goes back to
// the window that had it. If there was none, it is gone or it was this key, the bar's parent gets
// the focus instead.
LRESULT CALLBACK KeyProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK) return CallWindowProc(g_buttonProc, h, msg, wParam, lParam);
  const HWND before = ::GetFocus();
  const LRESULT r = CallWindowProc(g_buttonProc, h, msg, wParam, lParam);
  if (::GetFocus() == h) {
    HWND back = before && before != h && ::IsWindow(before) ? before : ::GetParent(::GetParent(h));
    if (back) ::SetFocus(back);
  }
  return r;
}
}  // namespace

// m_shown has no initializer in the class, so without this loop its values would be indeterminate.
ClFunctionBar::ClFunctionBar() {
  for (bool& s : m_shown) s = true;
}

// The window is destroyed while this object is still a ClFunctionBar; in a base destructor its
// WindowProc override would no longer be reached.
ClFunctionBar::~ClFunctionBar() {
  if (m_hWnd) DestroyWindow();
}

// The class name and context are ignored. Captions, shown states and locks set before this call
// are held in the members and reach the buttons through Refresh. WS_CLIPCHILDREN keeps the
// background fill off the keys.
BOOL ClFunctionBar::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  if (!CWnd::Create(cls, windowName ? windowName : "", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id))
    return FALSE;
  for (int i = 0; i < kKeys; ++i) {
    m_key[i] = ::CreateWindowEx(0, "BUTTON", m_caption[i].GetString(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                                0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstKeyId + i)), nullptr,
                                nullptr);
    if (!m_key[i]) return FALSE;
    const WNDPROC old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(m_key[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeyProc)));
    // The saved procedure is shared by the keys of all bars. Storing KeyProc itself here would
    // make it call itself without end.
    if (old != &KeyProc) g_buttonProc = old;
    Refresh(i);
  }
  Layout();
  return TRUE;
}

// Cases leave the switch by break when an argument is missing, of the wrong kind or out of range,
// so these give the same DISP_E_MEMBERNOTFOUND as an unknown id. The result is set to 0
// beforehand.
HRESULT ClFunctionBar::Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) {
  long k = -1, v = 0;
  auto keyOk = [&]() { return OcxArgLong(args, count, 0, &k) && k >= 0 && k < kKeys; };
  OcxSetResult(result, 0L);
  switch (id) {
    case 9: {  // caption
      std::string text;
      if (!(flags & DISPATCH_PROPERTYPUT) || !keyOk() || !OcxArgText(args, count, 1, &text)) break;
      m_caption[k] = text.c_str();
      Refresh(static_cast<int>(k));
      return S_OK;
    }
    case 10:  // shown
    case 11:  // locked
      if (!keyOk()) break;
      if (flags & DISPATCH_PROPERTYGET) {
        OcxSetResult(result, static_cast<long>(id == 10 ? m_shown[k] : m_locked[k]));
        return S_OK;
      }
      if (!OcxArgLong(args, count, 1, &v)) break;
      (id == 10 ? m_shown : m_locked)[k] = v != 0;
      Refresh(static_cast<int>(k));
      return S_OK;
    case 6:  // lock mask
      if (!OcxArgLong(args, count, 0, &v)) break;
      for (int i = 0; i < kKeys; ++i) {
        // The mask replaces all twelve locks at once: 5 locks F1 and F3 and unlocks the other ten.
        m_locked[i] = (v >> i) & 1;
        Refresh(i);
      }
      return S_OK;
    case 15: {
      HFONT f = nullptr;
      if (!OcxArgFont(args, count, 0, &f)) break;
      m_font[0] = CFont::FromHandle(f);
      for (HWND key : m_key)
        if (key) ::SendMessage(key, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
      return S_OK;
    }
    case 16:
      if (!OcxArgLong(args, count, 0, &v)) break;
      m_back = static_cast<COLORREF>(v);
      if (m_hWnd) Invalidate();
      return S_OK;
    case 17:
    case 18:
    case 23:
      if (!OcxArgLong(args, count, 0, &v)) break;
      (id == 17 ? m_gap : id == 18 ? m_keyWidth : m_buttons) = v;
      // Before Create this returns at once, and Create later lays out the keys with the stored gap
      // and width.
      Layout();
      return S_OK;
    case 22: {
      HFONT a = nullptr, b = nullptr;
      // Both fonts are read before either is stored, so a bad second argument leaves the old pair
      // in place.
      if (!OcxArgFont(args, count, 0, &a) || !OcxArgFont(args, count, 1, &b)) break;
      m_font[1] = CFont::FromHandle(a);
      m_font[2] = CFont::FromHandle(b);
      return S_OK;
    }
    default:
      break;
  }
  return DISP_E_MEMBERNOTFOUND;
}

void ClFunctionBar::FireMenuCommand(long command) { FireEvent(kEventMenu, {OcxArg(command)}); }

void ClFunctionBar::ApplyLook(const _SLOOKPARAMS& look, bool background) {
  if (background) SetProperty(16, static_cast<long>(look.bkColor));
  SetProperty(17, look.fbSetting[1]);
  SetProperty(15, look.fbFont[2]);
  SetProperty(23, look.fbSetting[0]);
  SetProperty(18, look.fbSetting[2]);
  InvokeMethod(22, look.fbFont[0], look.fbFont[1]);
}

int ClFunctionBar::TitleRight(HWND host, int fallback, bool enabledOnly) const {
  // Key 11 is F12, the close key; its handle is null until Create has run.
  HWND end = KeyWindow(11);
  if (!end || !::IsWindowVisible(end) || (enabledOnly && !::IsWindowEnabled(end))) return fallback;
  RECT kr;
  ::GetWindowRect(end, &kr);
  POINT p{kr.right, kr.top};
  ::ScreenToClient(host, &p);
  return p.x - 3;
}

// Brings one button in line with the stored caption, shown state and lock. SW_SHOWNA shows it
// without activating it.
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
  // Room is taken off for a gap at each end, eleven between keys and the two group gaps. With a
  // width of 800 and a gap of 4 this leaves 732, so keys are 61 wide, F1 starts at 4, F5 at 272,
  // and F12 ends at 796.
  int inner = c.Width() - 2 * static_cast<int>(gap) - 2 * kGroupGap - (kKeys - 1) * static_cast<int>(gap);
  // The keys share the width; the key-width setting is a lower bound.
  int w = inner > 0 ? inner / kKeys : 0;
  if (w < m_keyWidth) w = static_cast<int>(m_keyWidth);
  int x = static_cast<int>(gap);
  int h = c.Height() > 4 ? c.Height() - 4 : c.Height();
  for (int i = 0; i < kKeys; ++i) {
    // WM_SIZE can arrive before the buttons exist, so empty slots are skipped.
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
    // Paint fills the whole client area, so erasing first would just add flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_COMMAND: {
      int key = LOWORD(wParam) - kFirstKeyId;
      // The stored states are checked again, so a click notice for a hidden or locked key fires
      // nothing. 0x70 is VK_F1; F5, key 4, sends 0x74.
      if (HIWORD(wParam) == BN_CLICKED && key >= 0 && key < kKeys && m_shown[key] && !m_locked[key]) {
        FireEvent(kEventKeyDown, {OcxArg(0x70 + key), OcxArg(0)});
      }
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
