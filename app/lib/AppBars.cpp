// The frame's bars: layout, painting in the classic flat look, and the
// tool bar's buttons sending their commands to the frame.
#include "AppBars.h"

#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "win/commctrl.h"
#include "win/ctl.h"

namespace appbars {
namespace {
LPCTSTR BarClass() { return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr); }
void AppBarFace(CDC& dc, const RECT& r) { dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE)); }
constexpr UINT_PTR kHoverTimer = 1;  // notices the pointer leaving the bar
constexpr WPARAM kIdleMessage = 0xE001;  // the framework's idle prompt
void Text(CDC& dc, RECT r, const std::string& s, UINT format, int color = COLOR_BTNTEXT) {
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(color));
  HGDIOBJ old = dc.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
  ::DrawText(dc.GetSafeHdc(), s.c_str(), static_cast<int>(s.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
  dc.SelectObject(old);
}
}  // namespace

RECT ClAppControlBar::LayoutBars(CWnd* frame) {
  RECT cr{0, 0, 0, 0};
  frame->GetClientRect(&cr);
  for (HWND h = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    auto* bar = dynamic_cast<ClAppControlBar*>(CWnd::FromHandlePermanent(h));
    if (!bar || !(::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE)) continue;
    int height = bar->BarHeight();
    if (bar->m_align == kTop) {
      ::MoveWindow(h, cr.left, cr.top, cr.right - cr.left, height, TRUE);
      cr.top += height;
    } else {
      ::MoveWindow(h, cr.left, cr.bottom - height, cr.right - cr.left, height, TRUE);
      cr.bottom -= height;
    }
  }
  if (cr.bottom < cr.top) cr.bottom = cr.top;
  return cr;
}

BOOL ClAppToolBar::CreateEx(CWnd* parent, DWORD style, UINT id) {
  m_align = kTop;
  return CWnd::CreateEx(0, BarClass(), nullptr, style | WS_CHILD | WS_CLIPCHILDREN, 0, 0, 100, BarHeight(),
                        CWnd::HwndOf(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

void ClAppToolBar::SetButtons(const std::vector<Button>& buttons) {
  m_buttons = buttons;
  m_enabled.assign(buttons.size(), true);
  AddTips();
  Invalidate();
}

// One tool of the tooltip per button with a tip, over the button's place.
void ClAppToolBar::AddTips() {
  if (!m_hWnd) return;
  if (!m_tip)
    m_tip = ::CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                             0, 0, m_hWnd, nullptr, nullptr, nullptr);
  if (!m_tip) return;
  for (size_t i = 0; i < m_buttons.size() + 16; ++i) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hWnd;
    ti.uId = i + 1;
    ::SendMessage(m_tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    if (i >= m_buttons.size() || !m_buttons[i].id || m_buttons[i].tip.empty()) continue;
    ti.rect = ButtonRect(i);
    ti.lpszText = const_cast<char*>(m_buttons[i].tip.c_str());
    ::SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

RECT ClAppToolBar::ButtonRect(size_t index) const {
  int x = m_reserved + 4;
  for (size_t i = 0; i < index && i < m_buttons.size(); ++i) x += m_buttons[i].id ? 84 : 8;
  return RECT{x, 2, x + (index < m_buttons.size() && m_buttons[index].id ? 80 : 4), BarHeight() - 2};
}

int ClAppToolBar::HitButton(POINT p) const {
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    RECT b = ButtonRect(i);
    if (m_buttons[i].id && ::PtInRect(&b, p)) return static_cast<int>(i);
  }
  return -1;
}

// The button under the pointer: its look, and its prompt in the frame's
// status line (the idle text again when the pointer leaves).
void ClAppToolBar::SetHot(int index) {
  if (index == m_hot) return;
  m_hot = index;
  Invalidate();
  const bool prompt = index >= 0 && !m_buttons[static_cast<size_t>(index)].prompt.empty();
  ::SendMessage(::GetParent(m_hWnd), WM_SETMESSAGESTRING, prompt ? 0 : kIdleMessage,
                prompt ? reinterpret_cast<LPARAM>(m_buttons[static_cast<size_t>(index)].prompt.c_str()) : 0);
  if (index >= 0)
    SetTimer(kHoverTimer, 100, nullptr);
  else
    KillTimer(kHoverTimer);
}

namespace {
// The enabling a frame's update handler gives one button.
class ClBarCmdUI : public CCmdUI {
 public:
  bool on = true;
  void Enable(BOOL enable) override {
    on = enable != FALSE;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetText(LPCTSTR) override {}
};
}  // namespace

void ClAppToolBar::UpdateButtons() {
  CWnd* owner = GetParent();
  if (!owner) return;
  bool changed = false;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (!m_buttons[i].id) continue;
    ClBarCmdUI ui;
    ui.m_nID = m_buttons[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_nIndexMax = static_cast<UINT>(m_buttons.size());
    ui.DoUpdate(owner, FALSE);  // a button without an update handler stays enabled
    if (m_enabled[i] != ui.on) {
      m_enabled[i] = ui.on;
      changed = true;
    }
  }
  if (changed) Invalidate();
}

void ClAppToolBar::Paint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  AppBarFace(dc, r);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (!m_buttons[i].id) continue;
    RECT b = ButtonRect(i);
    const bool enabled = IsButtonEnabled(i), hot = static_cast<int>(i) == m_hot;
    if (enabled && static_cast<int>(i) == m_pressed && hot)
      dc.DrawEdge(&b, BDR_SUNKENOUTER, BF_RECT);
    else if (enabled && hot && m_pressed < 0)
      dc.DrawEdge(&b, BDR_RAISEDINNER, BF_RECT);
    if (enabled) {
      Text(dc, b, m_buttons[i].text, DT_CENTER);
    } else {  // etched: a light copy below and right of the grey text
      RECT lit = b;
      ::OffsetRect(&lit, 1, 1);
      Text(dc, lit, m_buttons[i].text, DT_CENTER, COLOR_3DHILIGHT);
      Text(dc, b, m_buttons[i].text, DT_CENTER, COLOR_GRAYTEXT);
    }
  }
}

LRESULT ClAppToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_tip && (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)) {
    MSG m{m_hWnd, message, wParam, lParam, 0, {0, 0}};
    ::GetCursorPos(&m.pt);
    ::SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  }
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_IDLEUPDATECMDUI:
      UpdateButtons();
      return 0;
    case WM_MOUSEMOVE: {
      const int hit = HitButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      SetHot(hit);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kHoverTimer) {
        // No leave message here: the pointer's place is looked at instead.
        POINT p;
        ::GetCursorPos(&p);
        if (::WindowFromPoint(p) != m_hWnd) {
          SetHot(-1);
        } else {
          ::ScreenToClient(m_hWnd, &p);
          SetHot(HitButton(p));
        }
        return 0;
      }
      break;
    case WM_LBUTTONDOWN: {
      const int hit = HitButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (hit < 0 || !IsButtonEnabled(static_cast<size_t>(hit))) return 0;
      m_pressed = hit;
      SetHot(hit);
      SetCapture();
      Invalidate();
      return 0;
    }
    case WM_LBUTTONUP: {
      if (m_pressed < 0) return 0;
      const int hit = HitButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      const int pressed = m_pressed;
      m_pressed = -1;
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      if (hit == pressed && IsButtonEnabled(static_cast<size_t>(hit)))
        ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(m_buttons[static_cast<size_t>(hit)].id, 0), 0);
      Invalidate();
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (m_pressed >= 0) {
        m_pressed = -1;
        Invalidate();
      }
      break;
    case WM_DESTROY:
      if (m_tip) ::DestroyWindow(m_tip);
      m_tip = nullptr;
      break;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Hosted controls talk to the frame, as the bar's owner.
      return ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam);
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL ClAppStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_align = kBottom;
  return CWnd::CreateEx(0, BarClass(), nullptr, style | WS_CHILD, 0, 0, 100, BarHeight(), CWnd::HwndOf(parent),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

BOOL ClAppStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.clear();
  for (int i = 0; i < count; ++i) {
    Pane p{ids[i], i == 0 ? static_cast<UINT>(kStretch) : 0u, i == 0 ? 0 : 40, {}};
    if (ids[i]) {
      CString s;
      if (s.LoadString(ids[i])) p.text = s.GetString();
    }
    m_panes.push_back(p);
  }
  Invalidate();
  return TRUE;
}

void ClAppStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  Pane& p = m_panes[static_cast<size_t>(index)];
  p.id = id;
  p.style = style;
  p.width = width;
  Invalidate();
}

void ClAppStatusBar::SetPaneText(int index, const char* text) {
  if (index < 0 || index >= GetCount()) return;
  m_panes[static_cast<size_t>(index)].text = text ? text : "";
  Invalidate();
}

CString ClAppStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  return CString(m_panes[static_cast<size_t>(index)].text.c_str());
}

RECT ClAppStatusBar::PaneRect(int index) const {
  RECT cr{0, 0, 0, 0};
  if (m_hWnd) GetClientRect(&cr);
  int fixed = 0;
  for (const Pane& p : m_panes)
    if (!(p.style & kStretch)) fixed += p.width + 2;
  int stretch = cr.right - 4 - fixed;
  int x = 2;
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& p = m_panes[static_cast<size_t>(i)];
    int w = (p.style & kStretch) ? (stretch > 20 ? stretch : 20) : p.width;
    if (i == index) return RECT{x, 2, x + w, cr.bottom - 1};
    x += w + 2;
  }
  return RECT{0, 0, 0, 0};
}

void ClAppStatusBar::Paint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  AppBarFace(dc, r);
  for (int i = 0; i < GetCount(); ++i) {
    RECT p = PaneRect(i);
    dc.DrawEdge(&p, BDR_SUNKENOUTER, BF_RECT);
    RECT t{p.left + 3, p.top, p.right - 2, p.bottom};
    Text(dc, t, m_panes[static_cast<size_t>(i)].text, DT_LEFT);
  }
}

LRESULT ClAppStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint();
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_SIZE) Invalidate();
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL ClAppProgressBar::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  return CWnd::CreateEx(0, BarClass(), nullptr, style | WS_CHILD, r, parent, id);
}

int ClAppProgressBar::SetPos(int pos) {
  int old = m_pos;
  m_pos = pos < m_lo ? m_lo : pos > m_hi ? m_hi : pos;
  Invalidate();
  return old;
}

LRESULT ClAppProgressBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    CPaintDC dc(this);
    RECT r;
    GetClientRect(&r);
    AppBarFace(dc, r);
    dc.DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
    RECT f{r.left + 1, r.top + 1, r.left + 1 + (r.right - r.left - 2) * (m_pos - m_lo) / (m_hi - m_lo), r.bottom - 1};
    dc.FillSolidRect(&f, RGB(0, 0, 128));
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace appbars
