// Scroll bars: the classic drawing shared by the SCROLLBAR control and the
// window scroll bars of WS_VSCROLL/WS_HSCROLL windows, their state and the
// SetScrollInfo family, and the mouse on both (arrows, pages, thumb drag,
// repeated while held through a timer).
#include <algorithm>
#include <map>
#include <mutex>

#include "ctlint.h"

namespace ctl {

// The highest position is the one where the last page just fits: range 0 to 99 with page 10 gives
// 90, while page 0 allows 99. It never falls below min.
int MaxScrollPos(const ScrollState& s) {
  int span = s.page ? static_cast<int>(s.page) - 1 : 0;
  return std::max(s.min, s.max - span);
}
// The order matters: the range is put right first, then the page is cut to it, and only then the
// positions, because MaxScrollPos depends on both. Range 0 to 9 with page 50 ends as page 10 and
// position 0.
void ClampScroll(ScrollState& s) {
  if (s.max < s.min) s.max = s.min;
  UINT range = static_cast<UINT>(s.max - s.min + 1);
  if (s.page > range) s.page = range;
  s.pos = std::clamp(s.pos, s.min, MaxScrollPos(s));
  s.trackPos = std::clamp(s.trackPos, s.min, MaxScrollPos(s));
}
void SetInfo(ScrollState& s, const SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    s.min = si.nMin;
    s.max = si.nMax;
  }
  if (si.fMask & SIF_PAGE) s.page = si.nPage;
  if (si.fMask & SIF_POS) s.pos = si.nPos;
  // Clamped once after all the fields are in, so a new position is judged against the new range
  // and page and not the old ones.
  ClampScroll(s);
}
void GetInfo(const ScrollState& s, SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    si.nMin = s.min;
    si.nMax = s.max;
  }
  if (si.fMask & SIF_PAGE) si.nPage = s.page;
  if (si.fMask & SIF_POS) si.nPos = s.pos;
  // During a drag this is the full 32-bit thumb position, which the scroll messages carry only in
  // 16 bits; at rest it equals the position.
  if (si.fMask & SIF_TRACKPOS) si.nTrackPos = s.tracking ? s.trackPos : s.pos;
}

namespace {
// Arrow size along the bar, and the thumb's extent.
struct Layout {
  int arrow, start, len;  // in bar coordinates, start after the first arrow
  // thumbAt counts from the start of the bar, first arrow included, not from the start of the
  // track.
  int thumbAt, thumbLen;
  bool thumb;
};
Layout Lay(const RECT& r, bool vert, const ScrollState& s) {
  Layout l{};
  int length = vert ? r.bottom - r.top : r.right - r.left;
  int breadth = vert ? r.right - r.left : r.bottom - r.top;
  // Arrows are square until the bar gets too short; then they share its length. A bar 20 long and
  // 16 wide has arrows of 10 and no track left.
  l.arrow = std::min(breadth, length / 2);
  l.start = l.arrow;
  l.len = length - 2 * l.arrow;
  int range = s.max - s.min + 1;
  // A thumb needs 8 pixels of track and something to scroll. With a page set the range must exceed
  // it: 0 to 9 with page 10 has no thumb. With page 0 the test reduces to max above min.
  l.thumb = l.len >= 8 && range > static_cast<int>(s.page ? s.page : 1) - (s.page ? 0 : 1) && s.max > s.min;
  if (s.page && static_cast<int>(s.page) >= range) l.thumb = false;
  if (!l.thumb) return l;
  // The thumb takes the page's share of the track, at least 8 pixels: track 168, range 100 and
  // page 10 give 16. Without a page it is square.
  l.thumbLen = s.page ? std::max(8, static_cast<int>(static_cast<long long>(l.len) * s.page / range)) : std::min(breadth, l.len);
  l.thumbLen = std::min(l.thumbLen, l.len);
  int span = MaxScrollPos(s) - s.min;
  int pos = (s.tracking ? s.trackPos : s.pos) - s.min;
  // The position is scaled over the track that the thumb leaves free. With track 168, thumb 16,
  // span 90 and position 45 the offset is 76, so after an arrow of 16 the thumb starts at 92.
  l.thumbAt = l.start + (span > 0 ? static_cast<int>(static_cast<long long>(l.len - l.thumbLen) * pos / span) : 0);
  return l;
}
// Turns the stretch a to b along the bar into a rectangle across its full breadth, so callers need
// not care about the direction.
RECT ScrollPart(const RECT& r, bool vert, int a, int b) {
  return vert ? RECT{r.left, r.top + a, r.right, r.top + b} : RECT{r.left + a, r.top, r.left + b, r.bottom};
}
}  // namespace

void DrawScrollBar(HDC dc, const RECT& r, bool vert, const ScrollState& s, bool enabled) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  Layout l = Lay(r, vert, s);
  int length = vert ? r.bottom - r.top : r.right - r.left;
  // A bar with nothing to scroll is drawn like a disabled one, with both arrows grey and no thumb.
  bool on = enabled && l.thumb;
  RECT a1 = ScrollPart(r, vert, 0, l.arrow), a2 = ScrollPart(r, vert, length - l.arrow, length);
  UINT dis = DFCS_INACTIVE;
  DrawFrameControl(dc, &a1, DFC_SCROLL,
                   (vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | ((!on || (s.arrows & ESB_DISABLE_LTUP)) ? dis : 0) |
                       (s.pressed == 1 ? DFCS_PUSHED | DFCS_FLAT : 0));
  DrawFrameControl(dc, &a2, DFC_SCROLL,
                   (vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | ((!on || (s.arrows & ESB_DISABLE_RTDN)) ? dis : 0) |
                       (s.pressed == 5 ? DFCS_PUSHED | DFCS_FLAT : 0));
  RECT track = ScrollPart(r, vert, l.start, l.start + l.len);
  // The classic track is a dither of face and highlight; a flat tone reads the same.
  HBRUSH tb = CreateSolidBrush(RGB(234, 232, 228));
  FillRect(dc, &track, tb);
  DeleteObject(tb);
  if (!on) return;
  // While a page press is held, the track between the thumb and the arrow on that side is
  // darkened.
  if (s.pressed == 2 || s.pressed == 4) {
    RECT pg = s.pressed == 2 ? ScrollPart(r, vert, l.start, l.thumbAt) : ScrollPart(r, vert, l.thumbAt + l.thumbLen, l.start + l.len);
    FillRect(dc, &pg, SysBrush(COLOR_3DDKSHADOW));
  }
  RECT th = ScrollPart(r, vert, l.thumbAt, l.thumbAt + l.thumbLen);
  FillRect(dc, &th, SysBrush(COLOR_BTNFACE));
  DrawEdge(dc, &th, EDGE_RAISED, BF_RECT);
}

// Gives the part under the point: 1 and 5 are the first and last arrow, 2 and 4 the track before
// and after the thumb, 3 the thumb itself, 0 nothing. ScrollState::pressed, Hold::part and
// ScrollStep use the same numbers.
int ScrollHit(const RECT& r, bool vert, const ScrollState& s, POINT pt, RECT* thumb) {
  if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) return 0;
  Layout l = Lay(r, vert, s);
  int length = vert ? r.bottom - r.top : r.right - r.left;
  int c = vert ? pt.y - r.top : pt.x - r.left;
  if (thumb) *thumb = l.thumb ? ScrollPart(r, vert, l.thumbAt, l.thumbAt + l.thumbLen) : RECT{0, 0, 0, 0};
  if (c < l.arrow) return 1;
  if (c >= length - l.arrow) return 5;
  // Without a thumb the track is dead, but the arrows above have already been reported.
  if (!l.thumb) return 0;
  if (c < l.thumbAt) return 2;
  if (c < l.thumbAt + l.thumbLen) return 3;
  return 4;
}

// The reverse of the thumb placement in Lay. grab is the distance from the thumb's leading edge to
// the mouse, so the thumb does not jump under the pointer when a drag begins.
int ScrollPosFromPoint(const RECT& r, bool vert, const ScrollState& s, int coord, int grab) {
  Layout l = Lay(r, vert, s);
  if (!l.thumb) return s.pos;
  int span = MaxScrollPos(s) - s.min;
  int free = l.len - l.thumbLen;
  int at = coord - (vert ? r.top : r.left) - grab - l.start;
  if (free <= 0) return s.min;
  // A mouse dragged beyond the track holds the thumb at that end.
  at = std::clamp(at, 0, free);
  // Adding half of free rounds to the nearest position. With free 152, span 90 and offset 76 this
  // gives 45, the position Lay draws at that offset.
  return s.min + static_cast<int>((static_cast<long long>(at) * span + free / 2) / free);
}

// ---- window scroll bars -------------------------------------------------------------------
namespace {
struct WindowBars : Base {
  // Index 0 is the horizontal bar, 1 the vertical one; WindowBar and WindowScrollMouse both count
  // on this.
  ScrollState bar[2];
  HWND target = nullptr;  // window being tracked
  int trackBar = -1;
};
// Kept apart from the control state: any window may have scroll bars.
std::mutex g_barMu;
std::map<HWND, std::shared_ptr<WindowBars>>& Bars() {
  // Allocated and never freed, so the map is still there for calls made while static objects are
  // being destroyed.
  static auto* m = new std::map<HWND, std::shared_ptr<WindowBars>>;
  return *m;
}
// Finds or creates the bars of a window. Entries of destroyed windows are swept out on each
// lookup, as nothing else here removes them. The lock covers the map only, not the ScrollState
// handed out.
std::shared_ptr<WindowBars> BarsOf(HWND h) {
  std::lock_guard<std::mutex> lk(g_barMu);
  auto& m = Bars();
  for (auto it = m.begin(); it != m.end();)  // forget destroyed windows
    it = IsWindow(it->first) ? std::next(it) : m.erase(it);
  auto& p = m[h];
  if (!p) p = std::make_shared<WindowBars>();
  return p;
}
void SendScroll(HWND h, bool vert, int code, int pos, HWND ctlWnd) {
  // A control reports to its parent with its own handle in lParam; a window bar reports to the
  // window itself with a null lParam.
  HWND to = ctlWnd ? GetParent(ctlWnd) : h;
  // The position is cut to 16 bits, so 70000 arrives as 4464. A receiver with a larger range has
  // to ask GetScrollInfo for SIF_TRACKPOS.
  if (to) SendMessage(to, vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(ctlWnd));
}
}  // namespace

// The reference points into the entry held by the map, so do not keep it across anything that may
// destroy the window.
ScrollState& WindowBar(HWND h, int bar) { return BarsOf(h)->bar[bar == SB_VERT ? 1 : 0]; }

// The result is in window coordinates, with the bar just outside the client edge. A client at
// offset 4, 30 and 300 by 200 in size, with bars 16 wide, has its vertical bar from 304, 30 to
// 320, 230.
bool WindowBarRect(HWND h, int bar, RECT* r) {
  DWORD st = Style(h);
  if (!(st & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) return false;
  RECT wr, cr;
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  int cl = o.x - wr.left, ct = o.y - wr.top;
  int sz = GetSystemMetrics(bar == SB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL);
  if (sz <= 0) sz = 16;
  if (bar == SB_VERT)
    *r = RECT{cl + cr.right, ct, cl + cr.right + sz, ct + cr.bottom};
  else
    *r = RECT{cl, ct + cr.bottom, cl + cr.right, ct + cr.bottom + sz};
  return true;
}

namespace {
// The press being held on a bar: which window, bar and part.
struct Hold {
  HWND h = nullptr;
  HWND ctlWnd = nullptr;  // a SCROLLBAR control, or null for a window bar
  bool vert = true;
  int part = 0;
};
// One hold serves the whole program, since one press is followed at a time through the mouse
// capture.
Hold g_hold;
constexpr UINT_PTR kRepeatTimer = 0xC7;

RECT BarRectFor(HWND h, HWND ctlWnd, bool vert, POINT* originOut) {
  // Stays empty if the window has no such bar, and ScrollHit then finds no part in it.
  RECT r{0, 0, 0, 0};
  POINT origin{0, 0};
  if (ctlWnd) {
    GetClientRect(ctlWnd, &r);
  } else {
    WindowBarRect(h, vert ? SB_VERT : SB_HORZ, &r);
    // Window coordinates relative to the client origin.
    RECT wr;
    GetWindowRect(h, &wr);
    POINT o{0, 0};
    ClientToScreen(h, &o);
    origin = POINT{o.x - wr.left, o.y - wr.top};
  }
  if (originOut) *originOut = origin;
  return r;
}

// A window bar lies outside the client area, which is all that InvalidateRect covers, so it goes
// through PaintNonClient.
void Redraw(HWND h, HWND ctlWnd) {
  if (ctlWnd)
    InvalidateRect(ctlWnd, nullptr, FALSE);
  else
    PaintNonClient(h);
}

void ScrollStep(const Hold& hd);
// Auto-repeat while an arrow or the track is held.
void RepeatProc(HWND owner, UINT, UINT_PTR id, DWORD) {
  // A tick can still arrive after the press has ended or moved to another bar; such a timer
  // removes itself.
  if (!g_hold.h || (g_hold.ctlWnd ? g_hold.ctlWnd : g_hold.h) != owner) {
    KillTimer(owner, id);
    return;
  }
  // Setting the same timer again replaces the first delay of 400 ms by 50 ms. It is done before
  // the step, so that a KillTimer made while the step's message is handled is not undone
  // afterwards.
  SetTimer(owner, kRepeatTimer, 50, RepeatProc);
  ScrollStep(g_hold);
}

void ScrollStep(const Hold& hd) {
  // The thumb, part 3, has no code and so sends nothing; its messages come from the mouse moves in
  // BarMouse.
  int code = -1;
  switch (hd.part) {
    case 1: code = SB_LINEUP; break;
    case 2: code = SB_PAGEUP; break;
    case 4: code = SB_PAGEDOWN; break;
    case 5: code = SB_LINEDOWN; break;
  }
  if (code >= 0) SendScroll(hd.h, hd.vert, code, 0, hd.ctlWnd);
}
}  // namespace

// The mouse on a bar, for both forms; pt in the coordinates of the bar's
// rectangle (the control's client, or the window's).
bool BarMouse(HWND h, HWND ctlWnd, bool vert, ScrollState& s, UINT msg, POINT pt) {
  RECT r = BarRectFor(h, ctlWnd, vert, nullptr);
  HWND owner = ctlWnd ? ctlWnd : h;
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
    RECT thumb;
    int part = ScrollHit(r, vert, s, pt, &thumb);
    if (!part) return false;
    bool blocked = (part == 1 && (s.arrows & ESB_DISABLE_LTUP)) || (part == 5 && (s.arrows & ESB_DISABLE_RTDN));
    // A press on a disabled arrow or window is swallowed: true tells the caller it was on the bar,
    // though nothing scrolls.
    if (blocked || !IsWindowEnabled(owner)) return true;
    // With the capture the button-up arrives even when the mouse has left the bar.
    SetCapture(owner);
    s.pressed = part;
    g_hold = Hold{h, ctlWnd, vert, part};
    if (part == 3) {
      s.tracking = true;
      s.trackPos = s.pos;
      s.grab = vert ? pt.y - thumb.top : pt.x - thumb.left;
    } else {
      // The first step comes at once, the repeats only after 400 ms, so a short click scrolls
      // exactly one step.
      ScrollStep(g_hold);
      SetTimer(owner, kRepeatTimer, 400, RepeatProc);
    }
    Redraw(h, ctlWnd);
    return true;
  }
  // Moves and releases count only for the bar whose press is being held.
  if (!s.pressed || g_hold.h != h) return false;
  if (msg == WM_MOUSEMOVE && s.pressed == 3) {
    int np = ScrollPosFromPoint(r, vert, s, vert ? pt.y : pt.x, s.grab);
    if (np != s.trackPos) {
      // Stored before the message goes out, so a handler that asks for SIF_TRACKPOS gets the new
      // value. s.pos is left alone: moving the content and setting the position is the receiver's
      // task.
      s.trackPos = np;
      SendScroll(h, vert, SB_THUMBTRACK, np, ctlWnd);
      Redraw(h, ctlWnd);
    }
    return true;
  }
  if (msg == WM_LBUTTONUP) {
    KillTimer(owner, kRepeatTimer);
    if (GetCapture() == owner) ReleaseCapture();
    int part = s.pressed;
    s.pressed = 0;
    if (part == 3) {
      int tp = s.trackPos;
      SendScroll(h, vert, SB_THUMBPOSITION, tp, ctlWnd);
      // Cleared only after SB_THUMBPOSITION, so its handler can still read the full drag position.
      // From here the thumb is drawn at s.pos again and jumps back if the receiver did not set a
      // new position.
      s.tracking = false;
    }
    // Every press that was followed ends with SB_ENDSCROLL, whichever part it was on.
    SendScroll(h, vert, SB_ENDSCROLL, 0, ctlWnd);
    g_hold = Hold{};
    Redraw(h, ctlWnd);
    return true;
  }
  return msg == WM_MOUSEMOVE;
}


bool WindowScrollMouse(HWND h, UINT msg, WPARAM, LPARAM lParam) {
  DWORD st = Style(h);
  if (!(st & (WS_VSCROLL | WS_HSCROLL))) return false;
  // The shared pointer keeps the state alive through BarMouse, whose messages may run code that
  // destroys the window and drops the map entry.
  auto bars = BarsOf(h);
  POINT c{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT wr;
  GetWindowRect(h, &wr);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  // Mouse messages come in client coordinates, but the bars are laid out from the window's corner.
  // With a client offset of 4, 30 the point 310, 50 becomes 314, 80.
  POINT pt{c.x + o.x - wr.left, c.y + o.y - wr.top};  // window coordinates
  for (int b = 1; b >= 0; --b) {
    bool vert = b == 1;
    if (!(st & (vert ? WS_VSCROLL : WS_HSCROLL))) continue;
    ScrollState& s = bars->bar[b];
    // Moves and releases go only to a bar that is pressed; a press is tried on each bar the window
    // has.
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK && !s.pressed) continue;
    if (BarMouse(h, nullptr, vert, s, msg, pt)) return true;
  }
  return false;
}

// ---- the SCROLLBAR control -----------------------------------------------------------------
namespace {
struct ScrollCtl : Base {
  ScrollState s;
};

LRESULT ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto st = StateOf<ScrollCtl>(h);
  ScrollState& s = st->s;
  bool vert = (Style(h) & SBS_VERT) != 0;
  switch (msg) {
    case WM_CREATE:
      s.max = 100;
      s.min = 0;
      return 0;
    // Makes a dialog leave the arrow keys to the control; otherwise they would move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      Paint p(h, msg == WM_PRINTCLIENT ? wParam : wParam);
      RECT r;
      GetClientRect(h, &r);
      CtlColor(h, p.dc, WM_CTLCOLORSCROLLBAR);
      DrawScrollBar(p.dc, r, vert, s, IsWindowEnabled(h));
      if (GetFocus() == h) {
        RECT th;
        POINT c{-1, -1};
        ScrollHit(r, vert, s, c, &th);
        if (th.right > th.left) {
          InflateRect(&th, -2, -2);
          DrawFocusRect(p.dc, &th);
        }
      }
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case SBM_SETPOS: {
      int old = s.pos;
      s.pos = static_cast<int>(wParam);
      ClampScroll(s);
      if (lParam) InvalidateRect(h, nullptr, FALSE);
      // The previous position is returned, as with the range messages; SBM_SETSCROLLINFO returns
      // the new one after clamping.
      return old;
    }
    case SBM_GETPOS: return s.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = s.pos;
      s.min = static_cast<int>(wParam);
      s.max = static_cast<int>(lParam);
      ClampScroll(s);
      if (msg == SBM_SETRANGEREDRAW) InvalidateRect(h, nullptr, FALSE);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<LPINT>(wParam) = s.min;
      if (lParam) *reinterpret_cast<LPINT>(lParam) = s.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      s.arrows = static_cast<UINT>(wParam);
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    case SBM_SETSCROLLINFO: {
      auto* si = reinterpret_cast<LPCSCROLLINFO>(lParam);
      if (!si) return s.pos;
      SetInfo(s, *si);
      if (wParam) InvalidateRect(h, nullptr, FALSE);
      return s.pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* si = reinterpret_cast<LPSCROLLINFO>(lParam);
      if (!si) return FALSE;
      GetInfo(s, *si);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      if (msg == WM_LBUTTONDOWN && (Style(h) & WS_TABSTOP)) SetFocus(h);
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The control passes itself both as window and as control, so BarMouse takes the client
      // rectangle and reports to the parent. A double-click counts as a fresh press, which lets
      // quick clicks on an arrow each scroll.
      BarMouse(h, h, vert, s, msg == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : msg, pt);
      return 0;
    }
    case WM_KEYDOWN: {
      int code = -1;
      switch (wParam) {
        // Both arrow pairs work whatever the direction of the bar.
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
      }
      if (code >= 0) {
        // Keys only send messages. The thumb moves when the parent answers with a new position.
        SendScroll(h, vert, code, 0, h);
        SendScroll(h, vert, SB_ENDSCROLL, 0, h);
      }
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_NCDESTROY:
      DropState(h);
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterScrollBar() { RegisterClass("ScrollBar", ScrollBarProc); }

}  // namespace ctl

using namespace ctl;

// Returns the position after clamping, which can differ from the one asked for: 95 in a range of 0
// to 99 with page 10 gives 90.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info || !IsWindow(hwnd)) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  if (bar != SB_VERT && bar != SB_HORZ) return 0;
  ScrollState& s = WindowBar(hwnd, bar);
  SetInfo(s, *info);
  if (redraw && IsWindowVisible(hwnd)) PaintNonClient(hwnd);
  return s.pos;
}
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info || !IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  if (bar != SB_VERT && bar != SB_HORZ) return FALSE;
  GetInfo(WindowBar(hwnd, bar), *info);
  return TRUE;
}
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  // Has to be read before the new position is set, as it is the return value.
  int old = GetScrollPos(hwnd, bar);
  si.nPos = pos;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}
int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  // 0 also stands for failure, so it cannot be told from a real position of 0; GetScrollInfo can.
  return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
  if (minPos) *minPos = si.nMin;
  if (maxPos) *maxPos = si.nMax;
  return TRUE;
}
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  // For a control the window itself is the bar, so it is simply shown or hidden.
  if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
  DWORD st = Style(hwnd), add = 0;
  if (bar == SB_VERT || bar == SB_BOTH) add |= WS_VSCROLL;
  if (bar == SB_HORZ || bar == SB_BOTH) add |= WS_HSCROLL;
  DWORD ns = show ? (st | add) : (st & ~add);
  // An unchanged style skips the frame work and the repaint.
  if (ns != st) {
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(ns));
    // SWP_FRAMECHANGED makes the window work out its client area again; a changed style alone
    // would not make or free the room for the bar.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return TRUE;
}
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  // The flags replace the earlier ones and are not added to them, so a value without disable bits
  // turns both arrows on again.
  if (bar == SB_VERT || bar == SB_BOTH) WindowBar(hwnd, SB_VERT).arrows = arrows;
  if (bar == SB_HORZ || bar == SB_BOTH) WindowBar(hwnd, SB_HORZ).arrows = arrows;
  if (IsWindowVisible(hwnd)) PaintNonClient(hwnd);
  return TRUE;
}
