// The non-client area as a person uses it: hit testing of frames, captions,
// caption buttons and the menu bar; moving and sizing by mouse; caption
// buttons tracked until release; the keys that enter menu mode (Alt, F10,
// Alt+letter, Alt+Space, Alt+-); and the work area windows are kept on.
// The menu loop itself is the control layer's (it draws): WmSetMenuTracker.
#include <algorithm>
#include <functional>

#include "wndint.h"
#include "win/afxprint.h"

namespace wm {
namespace {
const WmMenuDriver* g_menus = nullptr;
RECT g_workArea{0, 0, 0, 0};
bool g_f10 = false;  // F10 went down through here

int FrameEdge(const Window& w) {
  if (w.style & WS_THICKFRAME) return 4;
  if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) return 3;
  if (w.style & WS_BORDER) return 1;
  return 0;
}
int CaptionHeight(const Window& w) {
  if ((w.style & WS_CAPTION) != WS_CAPTION) return 0;
  return (w.exStyle & WS_EX_TOOLWINDOW) ? 15 : 19;
}
SIZE WindowSize(const Window& w) { return SIZE{w.rc.right - w.rc.left, w.rc.bottom - w.rc.top}; }
void Shift(RECT* r, int dx, int dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}
bool In(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The MDI client among a frame's children.
HWND MdiClientOf(HWND frame) {
  for (HWND c = GetWindow(frame, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    auto w = Get(c);
    if (w && w->cls && EqualNoCase(w->cls->name, "MDIClient")) return c;
  }
  return nullptr;
}
}  // namespace

HWND ActiveMdiChild(HWND frame, bool* maximized) {
  HWND client = MdiClientOf(frame);
  BOOL max = FALSE;
  HWND c = client ? reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&max)))
                  : nullptr;
  if (maximized) *maximized = c && max;
  return IsWindow(c) ? c : nullptr;
}

// A modal loop that follows the mouse with the capture until the button is
// released (true) or Escape, a lost capture or the window's end cancels it.
// Other messages are handled as usual meanwhile.
bool TrackMouse(HWND hwnd, const std::function<void(POINT)>& moved, const std::function<bool(UINT vk)>& key) {
  SetCapture(hwnd);
  bool released = false;
  MSG m;
  for (;;) {
    if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
    if (!GetMessage(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
      moved(m.pt);
      continue;
    }
    if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) {
      moved(m.pt);
      released = true;
      break;
    }
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      if (m.wParam == VK_ESCAPE) break;
      if (key && key(static_cast<UINT>(m.wParam))) {
        released = true;
        break;
      }
      continue;
    }
    if ((m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ||
        (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST))
      continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  return released;
}

namespace {
// Moving (edge 0) or sizing by an edge (WMSZ_*) from the cursor's place.
// From the system menu (keys) the arrows move by 8 pixels and Enter
// keeps the place; sizing then starts without an edge and the first arrow
// chooses it.
void SizeMove(HWND hwnd, bool sizing, int edge, bool keys) {
  auto w = Get(hwnd);
  if (!w || (w->style & (WS_MAXIMIZE | WS_MINIMIZE))) return;
  if (sizing && !(w->style & WS_THICKFRAME)) return;
  POINT start;
  GetCursorPos(&start);
  const RECT orig = w->rc;  // in the parent's client coordinates
  POINT po{0, 0};
  if (!IsTopLevel(*w)) po = ClientOrigin(w->parent);
  MINMAXINFO mm{};
  mm.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
  mm.ptMaxTrackSize = {GetSystemMetrics(SM_CXSCREEN) + 12, GetSystemMetrics(SM_CYSCREEN) + 12};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  auto follow = [&](POINT p) {
    if (!IsWindow(hwnd) || (sizing && !edge)) return;
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    const int dx = p.x - start.x, dy = p.y - start.y;
    RECT r = orig;
    if (!sizing) {
      Shift(&r, dx, dy);
    } else {
      const int minW = mm.ptMinTrackSize.x, minH = mm.ptMinTrackSize.y;
      const int maxW = mm.ptMaxTrackSize.x, maxH = mm.ptMaxTrackSize.y;
      if (left) r.left = std::clamp<LONG>(orig.left + dx, orig.right - maxW, orig.right - minW);
      if (right) r.right = std::clamp<LONG>(orig.right + dx, orig.left + minW, orig.left + maxW);
      if (top) r.top = std::clamp<LONG>(orig.top + dy, orig.bottom - maxH, orig.bottom - minH);
      if (bottom) r.bottom = std::clamp<LONG>(orig.bottom + dy, orig.top + minH, orig.top + maxH);
    }
    // WM_SIZING and WM_MOVING speak screen coordinates.
    RECT s = r;
    Shift(&s, po.x, po.y);
    SendMessage(hwnd, sizing ? WM_SIZING : WM_MOVING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&s));
    Shift(&s, -po.x, -po.y);
    SetWindowPos(hwnd, nullptr, s.left, s.top, s.right - s.left, s.bottom - s.top, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(hwnd);
  };
  POINT at = start;  // where the keys have taken the point
  auto track = [&](POINT p) {
    at = p;
    follow(p);
  };
  auto key = [&](UINT vk) {
    if (vk == VK_RETURN) return true;
    const int dx = vk == VK_LEFT ? -8 : vk == VK_RIGHT ? 8 : 0, dy = vk == VK_UP ? -8 : vk == VK_DOWN ? 8 : 0;
    if (!dx && !dy) return false;
    if (sizing && !edge) {
      edge = dx < 0 ? WMSZ_LEFT : dx > 0 ? WMSZ_RIGHT : dy < 0 ? WMSZ_TOP : WMSZ_BOTTOM;
      return false;
    }
    track(POINT{at.x + dx, at.y + dy});
    return false;
  };
  bool kept = keys ? TrackMouse(hwnd, track, key) : TrackMouse(hwnd, track);
  if (!kept && IsWindow(hwnd))  // cancelled: back where it was
    SetWindowPos(hwnd, nullptr, orig.left, orig.top, orig.right - orig.left, orig.bottom - orig.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// A caption button pressed: its command when released over it.
void TrackButton(HWND hwnd, int hit, UINT command) {
  if (TrackMouse(hwnd, [](POINT) {}) && IsWindow(hwnd)) {
    POINT p;
    GetCursorPos(&p);
    if (SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == hit) SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
  }
}


// The system menu of a window, below its caption's left end.
void SystemMenu(HWND hwnd) {
  auto w = Get(hwnd);
  if (!w || !(w->style & WS_SYSMENU)) return;
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  const bool max = (w->style & WS_MAXIMIZE) != 0, min = (w->style & WS_MINIMIZE) != 0;
  EnableMenuItem(menu, SC_RESTORE, (max || min) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MOVE, !max ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_SIZE, (!max && !min && (w->style & WS_THICKFRAME)) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MAXIMIZE, (!max && (w->style & WS_MAXIMIZEBOX)) ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MINIMIZE, (!min && (w->style & WS_MINIMIZEBOX)) ? MF_ENABLED : MF_GRAYED);
  RECT wr;
  GetWindowRect(hwnd, &wr);
  RECT cap{};
  WmCaptionRect(hwnd, &cap);
  WmMenuRequest rq;
  rq.owner = hwnd;
  rq.menu = menu;
  rq.system = true;
  rq.pt = POINT{wr.left + cap.left, wr.top + cap.bottom};
  if (!CaptionHeight(*w)) {
    bool maxChild = false;
    // A maximised MDI child shows its system menu below the frame's bar.
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (root && ActiveMdiChild(root, &maxChild) == hwnd && maxChild) {
      RECT fr, bar;
      GetWindowRect(root, &fr);
      if (WmMenuBarRect(root, &bar)) rq.pt = POINT{fr.left + bar.left, fr.top + bar.bottom};
    }
  }
  rq.flags = TPM_RETURNCMD;
  UINT cmd = RunMenuTracker(rq);
  if (cmd && IsWindow(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, cmd, 0);
}

// The menu bar from the keyboard (ch 0: Alt or F10 alone) or the mouse.
void BarMenu(HWND hwnd, UINT ch, bool mouse, POINT pt) {
  HMENU bar = GetMenu(hwnd);
  if (!bar || !IsWindowEnabled(hwnd)) return;
  WmMenuRequest rq;
  rq.owner = hwnd;
  rq.menu = bar;
  rq.bar = true;
  if (mouse) {
    rq.pt = pt;
    rq.open = true;
  } else if (ch) {
    int found = -1;
    UINT up = (ch >= 'a' && ch <= 'z') ? ch - 32 : ch;
    for (int i = 0; i < GetMenuItemCount(bar) && found < 0; ++i) {
      char text[256] = {0};
      GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      if (static_cast<UINT>(MnemonicOfText(text)) == up &&
          !(GetMenuState(bar, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
        found = i;
    }
    if (found < 0) {
      LRESULT r = SendMessage(hwnd, WM_MENUCHAR, MAKEWPARAM(ch, 0), reinterpret_cast<LPARAM>(bar));
      if (HIWORD(r) == MNC_EXECUTE || HIWORD(r) == MNC_SELECT) found = LOWORD(r);
      if (found < 0 || found >= GetMenuItemCount(bar)) {
        MessageBeep(0);
        return;
      }
    }
    rq.item = found;
    rq.open = true;
  } else {
    rq.item = 0;
  }
  if (!g_menus || !WmSomeoneAnswers()) {
    // Nobody to track a menu: the old immediate mnemonic (headless).
    if (ch) MenuMnemonic(hwnd, ch);
    return;
  }
  UINT cmd = g_menus->track(rq);
  if (cmd && IsWindow(hwnd)) PostMessage(hwnd, WM_COMMAND, cmd, 0);
}
}  // namespace

UINT RunMenuTracker(const WmMenuRequest& rq) {
  if (!g_menus || !WmSomeoneAnswers()) return 0;  // nobody could answer the menu
  return g_menus->track(rq);
}

int MnemonicOfText(const char* t) {
  for (size_t i = 0; t[i] && t[i + 1]; ++i) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
      continue;
    }
    if (c == '&') {
      if (t[i + 1] == '&') {
        ++i;
        continue;
      }
      unsigned char m = static_cast<unsigned char>(t[i + 1]);
      return (m >= 'a' && m <= 'z') ? m - 32 : m;
    }
  }
  return 0;
}

LRESULT NcHitTest(HWND hwnd, POINT screen) {
  auto w = Get(hwnd);
  if (!w) return HTNOWHERE;
  RECT wr;
  GetWindowRect(hwnd, &wr);
  if (!In(wr, screen)) return HTNOWHERE;
  const POINT p{screen.x - wr.left, screen.y - wr.top};
  const SIZE sz = WindowSize(*w);
  const int e = FrameEdge(*w);
  if (e && (p.x < e || p.y < e || p.x >= sz.cx - e || p.y >= sz.cy - e)) {
    if (!(w->style & WS_THICKFRAME) || (w->style & (WS_MAXIMIZE | WS_MINIMIZE))) return HTBORDER;
    const int c = 16;  // corners reach this far along the edges
    const bool l = p.x < c, r = p.x >= sz.cx - c, t = p.y < c, b = p.y >= sz.cy - c;
    if (p.y < e) return l ? HTTOPLEFT : r ? HTTOPRIGHT : HTTOP;
    if (p.y >= sz.cy - e) return l ? HTBOTTOMLEFT : r ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < e) return t ? HTTOPLEFT : b ? HTBOTTOMLEFT : HTLEFT;
    return t ? HTTOPRIGHT : b ? HTBOTTOMRIGHT : HTRIGHT;
  }
  RECT band;
  if (WmCaptionRect(hwnd, &band) && In(band, p)) {
    for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTSYSMENU}) {
      RECT b;
      if (WmCaptionButtonRect(hwnd, hit, &b) && In(b, p)) return hit;
    }
    return HTCAPTION;
  }
  if (WmMenuBarRect(hwnd, &band) && In(band, p)) return HTMENU;
  RECT in = ClientInsets(*w);
  if ((w->style & WS_VSCROLL) && p.x >= sz.cx - in.right && p.x < sz.cx - in.right + 16) return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && p.y >= sz.cy - in.bottom && p.y < sz.cy - in.bottom + 16) return HTHSCROLL;
  return HTCLIENT;
}

// DefWindowProc's part for the non-client area, the system commands of
// moving, sizing and menus, and the menu keys. True when it handled msg.
bool NcDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto w = Get(hwnd);
  if (!w) return false;
  *result = 0;
  const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (msg) {
    case WM_NCHITTEST: *result = NcHitTest(hwnd, pt); return true;
    case WM_NCLBUTTONDOWN:
      switch (wParam) {
        case HTCAPTION: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam); return true;
        case HTLEFT: case HTRIGHT: case HTTOP: case HTTOPLEFT: case HTTOPRIGHT: case HTBOTTOM: case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
          SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(wParam - HTLEFT + WMSZ_LEFT), lParam);
          return true;
        case HTMENU: {
          // A maximised child's buttons at the bar's end act on the child.
          RECT wr;
          GetWindowRect(hwnd, &wr);
          const POINT wp{pt.x - wr.left, pt.y - wr.top};
          for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
            RECT b;
            if (!WmMenuBarButtonRect(hwnd, hit, &b) || !In(b, wp)) continue;
            HWND child = ActiveMdiChild(hwnd, nullptr);
            const UINT cmd = hit == HTCLOSE ? SC_CLOSE : hit == HTMAXBUTTON ? SC_RESTORE : SC_MINIMIZE;
            const bool enabled = hit != HTMINBUTTON || (GetWindowLong(child, GWL_STYLE) & WS_MINIMIZEBOX);
            if (TrackMouse(hwnd, [](POINT) {}) && IsWindow(child) && enabled) {
              POINT now;
              GetCursorPos(&now);
              if (In(b, POINT{now.x - wr.left, now.y - wr.top})) SendMessage(child, WM_SYSCOMMAND, cmd, 0);
            }
            return true;
          }
          SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
          return true;
        }
        case HTSYSMENU: SystemMenu(hwnd); return true;
        case HTCLOSE: TrackButton(hwnd, HTCLOSE, SC_CLOSE); return true;
        // A disabled box (its style missing) does nothing; on a minimised
        // window the minimise box restores.
        case HTMAXBUTTON:
          if (w->style & WS_MAXIMIZEBOX)
            TrackButton(hwnd, HTMAXBUTTON, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE);
          return true;
        case HTMINBUTTON:
          if (w->style & WS_MINIMIZEBOX)
            TrackButton(hwnd, HTMINBUTTON, (w->style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE);
          return true;
      }
      return true;
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        SendMessage(hwnd, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, 0);
      else if (wParam == HTSYSMENU)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      else if (wParam != HTCAPTION)
        return NcDefault(hwnd, WM_NCLBUTTONDOWN, wParam, lParam, result);
      return true;
    case WM_NCRBUTTONUP:
      if (wParam == HTCAPTION || wParam == HTSYSMENU) SystemMenu(hwnd);
      return true;
    case WM_NCMOUSEMOVE: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: case WM_NCMBUTTONDBLCLK:
      return true;
    case WM_SYSKEYDOWN:
      g_f10 = wParam == VK_F10 && !(GetKeyState(VK_SHIFT) & 0x8000);
      return false;
    case WM_SYSKEYUP:
    case WM_KEYUP:  // Alt released with Ctrl down arrives plain
      if (((wParam == VK_MENU || wParam == VK_LMENU || wParam == VK_RMENU) && AltPressedAlone()) ||
          (wParam == VK_F10 && g_f10)) {
        g_f10 = false;
        SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return msg == WM_SYSKEYUP;
    case WM_SYSCHAR: {
      if (!(HIWORD(lParam) & 0x2000) || wParam == VK_TAB || wParam == VK_ESCAPE || !wParam) return true;
      HWND root = GetAncestor(hwnd, GA_ROOT);
      bool maximized = false;
      HWND child = ActiveMdiChild(root, &maximized);
      if (wParam == '-') {
        if (child) SendMessage(child, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return true;
      }
      // A screen that is not maximised reads the letter first, as its own
      // window menu's; a letter it leaves (0) goes on to the frame's menu bar.
      if (child && !maximized && (child == hwnd || IsChild(child, hwnd))) {
        const LRESULT r = SendMessage(child, WM_MENUCHAR, MAKEWPARAM(wParam, MF_SYSMENU), 0);
        if (HIWORD(r) != MNC_IGNORE) return true;
      }
      SendMessage(root, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return true;
    }
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        // The bare commands come from the system menu: moved and sized by keys.
        case SC_MOVE: SizeMove(hwnd, false, 0, (wParam & 0xF) == 0); return true;
        case SC_SIZE: SizeMove(hwnd, true, static_cast<int>(wParam & 0xF), (wParam & 0xF) == 0); return true;
        case SC_MOUSEMENU: BarMenu(hwnd, 0, true, pt); return true;
        case SC_KEYMENU:
          if (lParam == ' ') {
            SystemMenu(hwnd);
          } else if (w->style & WS_CHILD) {
            // A child has no menu bar: its frame's.
            SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, wParam, lParam);
          } else {
            BarMenu(hwnd, static_cast<UINT>(lParam), false, pt);
          }
          return true;
      }
      return false;
  }
  return false;
}
}  // namespace wm

using namespace wm;

void WmSetMenuDriver(const WmMenuDriver* driver) { g_menus = driver; }
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect) {
  return g_menus && rect ? g_menus->itemRect(hwnd, menu, item, rect) : FALSE;
}
bool WmSomeoneAnswers() { return WmGetPresenter() != nullptr || CurQueue().idle != nullptr; }

bool WmCaptionRect(HWND hwnd, RECT* rect) {
  auto w = Get(hwnd);
  if (!w || !CaptionHeight(*w)) return false;
  const int e = FrameEdge(*w);
  const SIZE sz = WindowSize(*w);
  *rect = RECT{e, e, sz.cx - e, e + CaptionHeight(*w) - 1};
  return true;
}

bool WmMenuBarRect(HWND hwnd, RECT* rect) {
  auto w = Get(hwnd);
  if (!w || (w->style & WS_CHILD) || !w->menu) return false;
  const int e = FrameEdge(*w);
  const SIZE sz = WindowSize(*w);
  const int top = e + CaptionHeight(*w);
  *rect = RECT{e, top, sz.cx - e, top + 19};
  return true;
}

bool WmCaptionButtonRect(HWND hwnd, int hit, RECT* rect) {
  auto w = Get(hwnd);
  RECT c;
  if (!w || !WmCaptionRect(hwnd, &c) || !(w->style & WS_SYSMENU)) return false;
  const RECT close{c.right - 18, c.top + 2, c.right - 2, c.bottom - 3};
  // Minimise and maximise come as a pair left of the close box, the one
  // whose style is missing shown disabled; tool windows have neither.
  const bool pair = !(w->exStyle & WS_EX_TOOLWINDOW) && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  const int width = close.right - close.left;
  switch (hit) {
    case HTCLOSE: *rect = close; return true;
    case HTMAXBUTTON:
    case HTMINBUTTON: {
      if (!pair) return false;
      const int right = close.left - 2 - (hit == HTMINBUTTON ? width : 0);
      *rect = RECT{right - width, close.top, right, close.bottom};
      return true;
    }
    default: return false;
  }
}

bool WmMenuBarButtonRect(HWND frame, int hit, RECT* rect) {
  RECT band;
  bool max = false;
  if ((hit != HTCLOSE && hit != HTMAXBUTTON && hit != HTMINBUTTON) || !WmMenuBarRect(frame, &band) ||
      !ActiveMdiChild(frame, &max) || !max)
    return false;
  const int right = band.right - 2 - (hit == HTCLOSE ? 0 : hit == HTMAXBUTTON ? 18 : 34);
  *rect = RECT{right - 16, band.top + 2, right, band.top + 16};
  return true;
}

void WmSetWorkArea(const RECT& area) { g_workArea = area; }
RECT WmWorkArea() {
  if (g_workArea.right > g_workArea.left && g_workArea.bottom > g_workArea.top) return g_workArea;
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

namespace {
UINT g_wheelLines = 3;
}
UINT WmWheelScrollLines() { return g_wheelLines; }
void WmSetWheelScrollLines(UINT lines) { g_wheelLines = lines; }

BOOL SystemParametersInfo(UINT action, UINT, void* pvParam, UINT) {
  if (action == SPI_GETWORKAREA && pvParam) {
    *static_cast<RECT*>(pvParam) = WmWorkArea();
    return TRUE;
  }
  if (action == SPI_GETWHEELSCROLLLINES && pvParam) {
    *static_cast<UINT*>(pvParam) = WmWheelScrollLines();
    return TRUE;
  }
  return FALSE;
}
