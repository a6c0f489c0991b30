// The frame's bars: layout, painting in the classic flat look, and the
// tool bar's buttons sending their commands to the frame.
#include "AppBars.h"

#include "gdi/afxgdi.h"
#include "gdi/gdi.h"
#include "win/ctl.h"

namespace appbars {
namespace {
LPCTSTR BarClass() { return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr); }
void Face(CDC& dc, const RECT& r) { dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE)); }
void Text(CDC& dc, RECT r, const std::string& s, UINT format) {
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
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

void ClAppToolBar::SetButtons(const std::vector<std::pair<UINT, std::string>>& buttons) {
  m_buttons = buttons;
  Invalidate();
}

RECT ClAppToolBar::ButtonRect(size_t index) const {
  int x = m_reserved + 4;
  for (size_t i = 0; i < index && i < m_buttons.size(); ++i) x += m_buttons[i].first ? 84 : 8;
  return RECT{x, 2, x + (index < m_buttons.size() && m_buttons[index].first ? 80 : 4), BarHeight() - 2};
}

void ClAppToolBar::Paint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  Face(dc, r);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (!m_buttons[i].first) continue;
    RECT b = ButtonRect(i);
    if (static_cast<int>(i) == m_pressed) dc.DrawEdge(&b, BDR_SUNKENOUTER, BF_RECT);
    Text(dc, b, m_buttons[i].second, DT_CENTER);
  }
}

LRESULT ClAppToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int hit = -1;
      for (size_t i = 0; i < m_buttons.size(); ++i) {
        RECT b = ButtonRect(i);
        if (m_buttons[i].first && ::PtInRect(&b, p)) hit = static_cast<int>(i);
      }
      if (message == WM_LBUTTONDOWN) {
        m_pressed = hit;
      } else {
        if (hit >= 0 && hit == m_pressed)
          ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(m_buttons[static_cast<size_t>(hit)].first, 0), 0);
        m_pressed = -1;
      }
      Invalidate();
      return 0;
    }
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Hosted controls talk to the frame, as the bar's owner.
      return ::SendMessage(::GetParent(m_hWnd), message, wParam, lParam);
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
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
  Face(dc, r);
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
    Face(dc, r);
    dc.DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
    RECT f{r.left + 1, r.top + 1, r.left + 1 + (r.right - r.left - 2) * (m_pos - m_lo) / (m_hi - m_lo), r.bottom - 1};
    dc.FillSolidRect(&f, RGB(0, 0, 128));
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace appbars
