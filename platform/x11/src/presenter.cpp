// The presenter core: the display connection, one X window per shown
// top-level window, the pass that repaints and copies what changed, and
// the X event loop. Runs on the thread that opened it; a watcher thread
// only polls the connection and wakes that thread's queue.
#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gdi/afxgdi.h"
#include "gdi/surface.h"
#include "gdi/window.h"
#include "win/codepage.h"
#include "win/wnddrv.h"
#include "x11int.h"

namespace wpx11 {
namespace {

// Shows the window system's top-level windows as X windows and feeds X events back to it.
// Notifications and the message spy record what changed and arm a short timer; its tick runs Pass,
// which syncs the X windows, repaints and sends the differing pixels. In the other direction the
// watcher thread posts a wake message when the connection has data, and Drain dispatches the
// events. Both meet in the hidden pump window, so State, reached through g_state, is handled on
// the opening thread apart from the few members the watcher shares.
State* g_state = nullptr;
// Posted to the pump window by OnWake and answered by Drain.
const UINT kWake = WM_APP + 0x3A11;
const UINT kGone = WM_APP + 0x3A12;  // an X window was destroyed from outside
const UINT_PTR kPassTimer = 1;
const char kPumpClass[] = "WagemontX11Pump";

// Keeps the pump window out of the presenter's own bookkeeping; otherwise its wake and timer
// messages would themselves count as activity and arm passes.
bool IsHost(HWND h) {
  State* s = g_state;
  return s && h && h == s->pump;
}

// Top-level windows that become X windows: shown windows of our thread.
bool Presentable(HWND h) {
  // Visibility is not tested: a hidden top-level window is tracked too, and Sync waits until it is
  // visible before making its X window. g_state must be set.
  if (!IsWindow(h) || IsHost(h)) return false;
  if (GetWindowLong(h, GWL_STYLE) & WS_CHILD) return false;
  return GetWindowThreadProcessId(h, nullptr) == g_state->tid;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be present; a window with a
// border alone is not managed and becomes override-redirect.
bool Managed(HWND h) { return (GetWindowLong(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }

// The frame and caption the window manager draws instead of us.
RECT FrameInset(HWND h) {
  if (!Managed(h)) return RECT{0, 0, 0, 0};
  // Scroll bars and client edges are still drawn by us inside the X window, so they must not count
  // as part of the window manager's frame.
  DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL);
  DWORD ex = static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE)) & ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
  RECT r{0, 0, 0, 0};
  // Growing an empty rectangle yields the frame's widths: {-4, -23, 4, 4} becomes the inset {4,
  // 23, 4, 4}. No menu is counted, so a menu bar stays inside the X window.
  AdjustWindowRectEx(&r, style, FALSE, ex);
  return RECT{-r.left, -r.top, r.right, r.bottom};
}

void SetUtf8Prop(Display* d, ::Window w, Atom prop, const std::string& v) {
  XChangeProperty(d, w, prop, g_state->aUtf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(v.data()),
                  static_cast<int>(v.size()));
}

// Before mapping, the property is rewritten whole from t.maximized and t.modal, so callers must
// update those fields first. Afterwards the property belongs to the window manager, and the change
// is requested through the root window.
void SendNetState(Top& t, bool add, Atom a1, Atom a2) {
  State& s = *g_state;
  if (!t.mapped) {
    // Before mapping the window manager reads the property itself.
    std::vector<Atom> atoms;
    if (t.maximized) {
      atoms.push_back(s.aNetMaxV);
      atoms.push_back(s.aNetMaxH);
    }
    if (t.modal) atoms.push_back(s.aNetModal);
    XChangeProperty(s.dpy, t.xw, s.aNetState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    return;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = t.xw;
  e.xclient.message_type = s.aNetState;
  e.xclient.format = 32;
  // 1 adds the states and 0 removes them; an unused second atom is passed as 0.
  e.xclient.data.l[0] = add ? 1 : 0;
  e.xclient.data.l[1] = static_cast<long>(a1);
  e.xclient.data.l[2] = static_cast<long>(a2);
  e.xclient.data.l[3] = 1;
  XSendEvent(s.dpy, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// The icon of the window's class as _NET_WM_ICON (32x32 ARGB).
void SetIcon(Top& t) {
  HICON icon = reinterpret_cast<HICON>(GetClassLongPtr(t.hwnd, GCLP_HICON));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessage(t.hwnd, WM_GETICON, 1, 0));
  if (!icon || IS_INTRESOURCE(reinterpret_cast<LPCSTR>(icon))) return;  // a stock id: no picture of our own
  const int n = 32;
  HDC dc = wp::CreateCanvasDC(n, n);
  if (!dc) return;
  if (!DrawIconEx(dc, 0, 0, icon, n, n, 0, nullptr, DI_NORMAL)) {
    DeleteDC(dc);
    return;
  }
  // Format 32 properties are handed to Xlib as longs, whatever their size. Two entries for width
  // and height plus 32 * 32 pixels make 1026.
  std::vector<long> data(2 + n * n);
  data[0] = n;
  data[1] = n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      // Pixel x 1, y 2 goes to index 2 + 2 * 32 + 1 = 67. COLORREF keeps red in its low byte, so
      // the channels are put in ARGB order and alpha is set to opaque.
      data[2 + y * n + x] = static_cast<long>(0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  DeleteDC(dc);
  XChangeProperty(g_state->dpy, t.xw, g_state->aNetIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
}

// Expects t.x, t.y, t.w and t.h to be filled in, as Sync does. It makes the X window and its
// properties but does not map it, so the window manager finds them complete when Sync maps.
void CreateX(Top& t) {
  State& s = *g_state;
  t.overrideRedirect = !Managed(t.hwnd);
  XSetWindowAttributes a{};
  a.background_pixmap = 0;  // no background: the first pass fills it
  a.override_redirect = t.overrideRedirect ? True : False;
  a.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                 PointerMotionMask | EnterWindowMask | LeaveWindowMask | StructureNotifyMask | FocusChangeMask |
                 PropertyChangeMask;
  // Keeps the old pixels in the top-left corner when the size changes, so the window does not
  // blank before the next pass.
  a.bit_gravity = NorthWestGravity;
  a.colormap = DefaultColormap(s.dpy, s.screen);
  t.xw = XCreateWindow(s.dpy, s.root, t.x, t.y, static_cast<unsigned>(std::max(1, t.w)),
                       static_cast<unsigned>(std::max(1, t.h)), 0, s.depth, InputOutput, s.visual,
                       CWBackPixmap | CWOverrideRedirect | CWEventMask | CWBitGravity | CWColormap, &a);
  s.byX[t.xw] = t.hwnd;
  // With this protocol the window manager sends a message for its close box instead of cutting the
  // connection; Dispatch turns it into SC_CLOSE.
  Atom protocols[] = {s.aDelete};
  XSetWMProtocols(s.dpy, t.xw, protocols, 1);
  XClassHint ch{const_cast<char*>("wagemont"), const_cast<char*>("Wagemont")};
  XSetClassHint(s.dpy, t.xw, &ch);
  XWMHints wh{};
  wh.flags = InputHint | WindowGroupHint | StateHint;
  wh.input = True;
  wh.window_group = s.leader;
  wh.initial_state = (GetWindowLong(t.hwnd, GWL_STYLE) & WS_MINIMIZE) ? IconicState : NormalState;
  XSetWMHints(s.dpy, t.xw, &wh);
  long pid = getpid();
  XChangeProperty(s.dpy, t.xw, s.aNetPid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
  DWORD style = static_cast<DWORD>(GetWindowLong(t.hwnd, GWL_STYLE));
  DWORD ex = static_cast<DWORD>(GetWindowLong(t.hwnd, GWL_EXSTYLE));
  // Unmanaged windows count as menus if they have a border and are no tool window, otherwise as
  // tooltips; managed ones with an owner are dialogs.
  Atom type = s.aNetTypeNormal;
  if (t.overrideRedirect)
    type = (ex & WS_EX_TOOLWINDOW) || !(style & WS_BORDER) ? s.aNetTypeTooltip : s.aNetTypeMenu;
  else if (GetWindow(t.hwnd, GW_OWNER))
    type = s.aNetTypeDialog;
  XChangeProperty(s.dpy, t.xw, s.aNetType, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
  DndMakeAware(t.xw);
  ImCreateContext(t);
  SetIcon(t);
}

// The input context goes before the window it belongs to. The entry in byX goes before the destroy
// request, so the DestroyNotify that follows finds no Top and is not taken for a forced close.
// With xw at 0 the window part is skipped.
void DestroyX(Top& t) {
  State& s = *g_state;
  ImDestroyContext(t);
  if (t.xw) {
    s.byX.erase(t.xw);
    XDestroyWindow(s.dpy, t.xw);
  }
  t.xw = 0;
}

// The window manager's frame follows the styles, as the window's own frame
// would: its title, menu box, minimise and maximise boxes, sizing border and
// close box, and what it lets a person do (the Motif hints, which the
// window managers read).
void SetDecorations(Top& t, DWORD style) {
  enum : long { kHintFunctions = 1, kHintDecorations = 2 };
  enum : long { kFnResize = 2, kFnMove = 4, kFnMinimize = 8, kFnMaximize = 16, kFnClose = 32 };
  enum : long { kDecBorder = 2, kDecResize = 4, kDecTitle = 8, kDecMenu = 16, kDecMinimize = 32, kDecMaximize = 64 };
  // WS_CAPTION is compared whole because it is two bits. The menu, close, minimise and maximise
  // boxes depend on sysMenu, so the box styles alone give nothing.
  const bool caption = (style & WS_CAPTION) == WS_CAPTION, sysMenu = caption && (style & WS_SYSMENU);
  long decor = 0, fn = 0;
  if (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) decor |= kDecBorder;
  if (style & WS_THICKFRAME) {
    decor |= kDecResize;
    fn |= kFnResize;
  }
  if (caption) {
    decor |= kDecTitle;
    fn |= kFnMove;
  }
  if (sysMenu) {
    decor |= kDecMenu;
    fn |= kFnClose;
    if (style & WS_MINIMIZEBOX) {
      decor |= kDecMinimize;
      fn |= kFnMinimize;
    }
    if (style & WS_MAXIMIZEBOX) {
      decor |= kDecMaximize;
      fn |= kFnMaximize;
    }
  }
  // The last values are kept in t so that the property is written when they change, not on every
  // pass. A plain caption with a system menu gives decor 2 + 8 + 16 = 26 and functions 4 + 32 =
  // 36.
  if (decor == t.decor && fn == t.functions) return;
  t.decor = decor;
  t.functions = fn;
  long hints[5] = {kHintFunctions | kHintDecorations, fn, decor, 0, 0};
  XChangeProperty(g_state->dpy, t.xw, g_state->aMotifHints, g_state->aMotifHints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

// Brings the X window in line with our window: created, mapped, placed,
// named, its hints and states. Runs in the pass (it may send messages).
void Sync(Top& t) {
  State& s = *g_state;
  HWND h = t.hwnd;
  DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  bool visible = (style & WS_VISIBLE) != 0;
  RECT wr;
  GetWindowRect(h, &wr);
  RECT in = FrameInset(h);
  // Set when the X window was destroyed from outside; without this test the next pass would create
  // it again before our window is gone.
  if (t.gone) return;
  if (!t.xw) {
    // A window that has not been shown yet stays tracked without an X window.
    if (!visible) return;
    t.inset = in;
    t.x = wr.left + in.left;
    t.y = wr.top + in.top;
    t.w = std::max<int>(1, wr.right - wr.left - in.left - in.right);
    t.h = std::max<int>(1, wr.bottom - wr.top - in.top - in.bottom);
    CreateX(t);
  }
  t.inset = in;
  // A minimised window's rectangle is not where it should reappear, so the last real place is kept
  // meanwhile.
  const bool iconic = (style & WS_MINIMIZE) != 0;
  if (!iconic) {
    // The X window covers what is left inside the frame: a rectangle from 100,100 to 500,400 with
    // inset 4, 23, 4, 4 is placed at 104,123 with size 392 by 273.
    int x = wr.left + in.left, y = wr.top + in.top;
    int w = std::max<int>(1, wr.right - wr.left - in.left - in.right);
    int hh = std::max<int>(1, wr.bottom - wr.top - in.top - in.bottom);
    if (x != t.x || y != t.y || w != t.w || hh != t.h) {
      // A new size needs the whole tree painted; a mere move keeps its pixels.
      if (w != t.w || hh != t.h) t.full = true;
      t.x = x;
      t.y = y;
      t.w = w;
      t.h = hh;
      XMoveResizeWindow(s.dpy, t.xw, x, y, static_cast<unsigned>(w), static_cast<unsigned>(hh));
    }
  }
  // Size hints: our position, and the smallest size the window allows.
  if (!t.overrideRedirect) {
    SetDecorations(t, style);
    MINMAXINFO mm{};
    // Defaults are filled in first because the window may leave them as they are or replace them.
    mm.ptMinTrackSize = {GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    mm.ptMaxTrackSize = {GetSystemMetrics(SM_CXSCREEN) + 12, GetSystemMetrics(SM_CYSCREEN) + 12};
    SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    // The message runs the window's own code. If that destroyed the window, OnDestroyed has erased
    // t as well, so nothing below may touch it.
    if (!IsWindow(h)) return;
    int minW = std::max<int>(1, mm.ptMinTrackSize.x - in.left - in.right);
    int minH = std::max<int>(1, mm.ptMinTrackSize.y - in.top - in.bottom);
    bool fixed = !(style & WS_THICKFRAME);
    // Without a sizing border the minimum and maximum are both the current size, which stops the
    // window manager from resizing it. These hints are written on each pass, since they must
    // follow the current place and size.
    if (fixed) {
      minW = t.w;
      minH = t.h;
    }
    if (minW != t.minW || minH != t.minH || fixed) {
      t.minW = minW;
      t.minH = minH;
      XSizeHints sh{};
      sh.flags = PPosition | PMinSize | PWinGravity | USPosition;
      sh.x = t.x;
      sh.y = t.y;
      sh.min_width = minW;
      sh.min_height = minH;
      // Makes the position mean the X window itself and not the frame around it, as t.x and t.y
      // do.
      sh.win_gravity = StaticGravity;
      if (fixed) {
        sh.flags |= PMaxSize;
        sh.max_width = minW;
        sh.max_height = minH;
      }
      XSetWMNormalHints(s.dpy, t.xw, &sh);
    }
    // Title, owner and states.
    char buf[1024];
    GetWindowText(h, buf, sizeof buf);
    std::string title = ToUtf8(buf);
    if (title != t.title) {
      t.title = title;
      SetUtf8Prop(s.dpy, t.xw, s.aNetName, title);
      SetUtf8Prop(s.dpy, t.xw, XA_WM_NAME, title);
      SetUtf8Prop(s.dpy, t.xw, XInternAtom(s.dpy, "_NET_WM_ICON_NAME", False), title);
    }
    HWND owner = GetWindow(h, GW_OWNER);
    // An owner whose X window does not exist yet gives 0; a later pass sees the difference and
    // sets the hint then.
    Top* ot = owner ? TopOf(owner) : nullptr;
    ::Window tf = ot ? ot->xw : 0;
    if (tf != t.transientFor) {
      t.transientFor = tf;
      if (tf)
        XSetTransientForHint(s.dpy, t.xw, tf);
      else
        XDeleteProperty(s.dpy, t.xw, XA_WM_TRANSIENT_FOR);
    }
    // An owned, visible window over a disabled owner is taken as modal.
    bool modal = owner && !IsWindowEnabled(owner) && visible;
    if (modal != t.modal) {
      // Stored before the call, because SendNetState reads the field for a window that is not
      // mapped yet.
      t.modal = modal;
      SendNetState(t, modal, s.aNetModal, 0);
    }
    bool maximized = (style & WS_MAXIMIZE) != 0;
    if (maximized != t.maximized) {
      t.maximized = maximized;
      SendNetState(t, maximized, s.aNetMaxV, s.aNetMaxH);
    }
  }
  // mapped records what we asked for; viewable follows the server's MapNotify and UnmapNotify.
  // Mapping also asks for a full paint, since the X window starts without content.
  if (visible && !t.mapped) {
    t.mapped = true;
    t.full = true;
    t.iconic = iconic;
    XMapRaised(s.dpy, t.xw);
  } else if (!visible && t.mapped) {
    t.mapped = false;
    t.viewable = false;
    // Withdrawing also notifies the window manager, which has to let go of the window; it does not
    // manage override-redirect ones, so a plain unmap is enough there.
    if (t.overrideRedirect)
      XUnmapWindow(s.dpy, t.xw);
    else
      XWithdrawWindow(s.dpy, t.xw, s.screen);
  } else if (visible && iconic != t.iconic) {
    t.iconic = iconic;
    if (iconic)
      XIconifyWindow(s.dpy, t.xw, s.screen);
    else
      XMapRaised(s.dpy, t.xw);
  }
}

// The window and its children, frames first, bottom of the z-order first,
// as the snapshot paints them.
void PaintTree(HWND h) {
  // A hidden window hides its children too, so the whole branch is skipped.
  if (!IsWindowVisible(h)) return;
  SendMessage(h, WM_NCPAINT, 1, 0);
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  // The children are listed before painting, because the messages sent while painting may change
  // the order. GetWindow starts at the top of the z-order; walking the list backwards paints
  // overlapping siblings in the right order.
  std::vector<HWND> kids;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintTree(*it);
}

// For a window that has just painted itself: its own content stands, but it may have drawn over
// its children.
void PaintChildren(HWND h) {
  std::vector<HWND> kids;
  for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintTree(*it);
}

// Fits each 8-bit channel into the visual's mask. For a red mask of 0xF800 the shift is 11 and the
// width 5, so 0xFF becomes 0x1F and then 0xF800. A wider field shifts the value up instead.
unsigned long PixelOf(uint32_t p, const Visual* v) {
  auto place = [](uint32_t value8, unsigned long mask) -> unsigned long {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while ((mask >> (shift + bits)) & 1) ++bits;
    unsigned long v2 = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return (v2 << shift) & mask;
  };
  return place((p >> 16) & 0xFF, v->red_mask) | place((p >> 8) & 0xFF, v->green_mask) | place(p & 0xFF, v->blue_mask);
}

// Sends the rows that differ from what the server has.
void Present(Top& t) {
  State& s = *g_state;
  if (!t.xw || !t.mapped) return;
  wp::WindowPixels px;
  // Pixels stay locked until the end; each return after this point has to unlock them.
  if (!wp::LockWindowPixels(t.hwnd, &px)) return;
  const int ox = t.inset.left, oy = t.inset.top;
  // The drawing surface and the X window can differ in size for a moment around a resize, so the
  // part common to both is sent.
  const int w = std::min(t.w, px.width - ox), h = std::min(t.h, px.height - oy);
  if (w <= 0 || h <= 0) {
    wp::UnlockWindowPixels(&px);
    return;
  }
  // The shadow is our copy of what the server shows. A new size makes its rows meaningless, so it
  // starts over and the whole area is sent.
  if (t.sw != w || t.sh != h || t.shadow.size() != static_cast<size_t>(w) * h) {
    t.sw = w;
    t.sh = h;
    t.shadow.assign(static_cast<size_t>(w) * h, 0xFF000000u);  // matches no pixel
  }
  XImage* img = nullptr;
  if (s.directImage) {
    // Wraps the surface without copying it; the stride counts pixels, hence the factor of 4 for
    // bytes.
    img = XCreateImage(s.dpy, s.visual, static_cast<unsigned>(s.depth), ZPixmap, 0,
                       reinterpret_cast<char*>(const_cast<uint32_t*>(px.data)), static_cast<unsigned>(px.width),
                       static_cast<unsigned>(px.height), 32, px.stride * 4);
    if (img) {
      // The pixels are in this machine's byte order, which may not be the server's; the probe
      // finds it, and Xlib swaps on sending where they differ.
      const uint16_t probe = 1;
      img->byte_order = *reinterpret_cast<const uint8_t*>(&probe) ? LSBFirst : MSBFirst;
    }
  }
  int y = 0;
  while (y < h) {
    // A band of changed rows and the columns that changed in it.
    int x0 = w, x1 = -1, y0 = y;
    // Collects neighbouring changed rows into one rectangle. If rows 10 to 14 differ, some in
    // columns 5 to 9 and some in 7 to 20, the loop stops at row 15 with x0 5 and x1 20, and one
    // block of 16 by 5 is sent.
    for (; y < h; ++y) {
      const uint32_t* src = px.data + static_cast<ptrdiff_t>(oy + y) * px.stride + ox;
      uint32_t* dst = t.shadow.data() + static_cast<ptrdiff_t>(y) * w;
      // A row that passes this test has at least one differing pixel, so a and b below end up on
      // real columns.
      if (memcmp(src, dst, static_cast<size_t>(w) * 4) == 0) break;
      int a = 0, b = w - 1;
      while (a < w && src[a] == dst[a]) ++a;
      while (b > a && src[b] == dst[b]) --b;
      x0 = std::min(x0, a);
      x1 = std::max(x1, b);
      // Copied as the row is taken into the band, so the shadow matches the server once the band
      // has been sent.
      memcpy(dst, src, static_cast<size_t>(w) * 4);
    }
    if (x1 >= x0) {
      const int bw = x1 - x0 + 1, bh = y - y0;
      if (img) {
        XPutImage(s.dpy, t.xw, s.gc, img, ox + x0, oy + y0, x0, y0, static_cast<unsigned>(bw), static_cast<unsigned>(bh));
      } else {
        // The visual does not share our pixel layout, so the block is converted pixel by pixel
        // into an image of its own.
        XImage* tmp = XCreateImage(s.dpy, s.visual, static_cast<unsigned>(s.depth), ZPixmap, 0, nullptr,
                                   static_cast<unsigned>(bw), static_cast<unsigned>(bh), 32, 0);
        if (tmp) {
          tmp->data = static_cast<char*>(malloc(static_cast<size_t>(tmp->bytes_per_line) * bh));
          for (int yy = 0; yy < bh; ++yy)
            for (int xx = 0; xx < bw; ++xx)
              XPutPixel(tmp, xx, yy, PixelOf(px.data[static_cast<ptrdiff_t>(oy + y0 + yy) * px.stride + ox + x0 + xx], s.visual));
          XPutImage(s.dpy, t.xw, s.gc, tmp, 0, 0, x0, y0, static_cast<unsigned>(bw), static_cast<unsigned>(bh));
          // Frees the allocated pixel buffer along with the image.
          XDestroyImage(tmp);
        }
      }
    }
    // The band was empty, so y did not advance; without this step the loop would stay on the same
    // row.
    if (y0 == y) ++y;  // an unchanged row
  }
  if (img) {
    img->data = nullptr;  // the pixels are the drawing layer's
    XDestroyImage(img);
  }
  wp::UnlockWindowPixels(&px);
}

// While a menu is open the pointer is ours, as X11 menus do: a click on
// another program's window or the desktop reaches the menu loop, which
// closes the menu. Our own windows still get their events (owner events).
void GrabForMenus() {
  State& s = *g_state;
  // True for an X window that shows a visible menu, recognised by its window class. byX is
  // consulted first because s.grab may name a window that is already gone.
  auto open = [&](::Window xw) {
    auto it = s.byX.find(xw);
    if (it == s.byX.end() || !IsWindowVisible(it->second)) return false;
    Top* t = TopOf(it->second);
    char cls[16] = {};
    GetClassName(it->second, cls, sizeof cls);
    return t && t->mapped && t->overrideRedirect && std::strcmp(cls, "#32768") == 0;
  };
  // The grab stays where it is while its menu is open, even when submenus appear.
  if (s.grab && open(s.grab)) return;
  ::Window want = 0;
  for (auto& [h, t] : s.tops)
    if (t.xw && open(t.xw)) want = t.xw;
  if (want) {
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    // A refused grab leaves want at 0, so the next pass tries again. A grab on another menu
    // replaces the old one without an ungrab between them.
    if (XGrabPointer(s.dpy, want, True, mask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime) != GrabSuccess) want = 0;
  } else if (s.grab) {
    XUngrabPointer(s.dpy, CurrentTime);
  }
  s.grab = want;
}

void RequestFocus(HWND h);

// One round of output. The order matters: windows are synced before focus is asked for and before
// painting, and pixels are sent after all painting is done. While inPass is set, the notifications
// and the spy ignore what the pass itself causes; otherwise its painting would arm the next pass
// without end.
void Pass() {
  State& s = *g_state;
  s.inPass = true;
  s.timerArmed = false;
  KillTimer(s.pump, kPassTimer);
  // The loops run over a copy of the handles and look each one up again, because the messages sent
  // on the way can destroy windows and so erase entries from tops.
  std::vector<HWND> order;
  for (auto& [h, t] : s.tops) order.push_back(h);
  for (HWND h : order) {
    auto it = s.tops.find(h);
    if (it == s.tops.end()) continue;
    if (!IsWindow(h)) continue;
    Sync(it->second);
  }
  if (HWND a = s.activate) {
    // Cleared before use, and skipped if the activation has moved on since it was noted.
    s.activate = nullptr;
    if (IsWindow(a) && GetActiveWindow() == a) RequestFocus(a);
  }
  std::set<HWND> painted, changed;
  // Swapping empties the shared sets and gives the loops private ones, so OnDestroyed can erase
  // from the shared sets while these are being walked.
  painted.swap(s.painted);
  changed.swap(s.changed);
  for (HWND h : order) {
    auto it = s.tops.find(h);
    if (it == s.tops.end() || !IsWindow(h)) continue;
    Top& t = it->second;
    if (!t.mapped) continue;
    UpdateWindow(h);
    // A full paint covers all children, so the finer lists below are not needed for this window.
    if (t.full) {
      t.full = false;
      PaintTree(h);
      continue;
    }
    // A window that painted has its children painted over it again; a changed child is painted
    // with everything beneath it.
    for (HWND p : painted)
      if (IsWindow(p) && (p == h || IsChild(h, p))) PaintChildren(p);
    for (HWND c : changed)
      if (IsWindow(c) && IsChild(h, c)) PaintTree(c);
  }
  for (HWND h : order) {
    auto it = s.tops.find(h);
    if (it != s.tops.end() && IsWindow(h)) Present(it->second);
  }
  ApplyCursor();
  GrabForMenus();
  ImIdle();
  // Dropped before the kick below, so that work done from now on can arm a pass again.
  s.inPass = false;
  XFlush(s.dpy);
  // Requests that waited for a reply may have pulled events into Xlib's queue, where the watcher's
  // poll cannot see them.
  KickIfQueued();
}

void OnConfigure(Top& t, XConfigureEvent& ev) {
  State& s = *g_state;
  int x = ev.x, y = ev.y;
  // A real event gives the position relative to the parent, which may be the window manager's
  // frame, so the root position is worked out. A sent event carries root coordinates already.
  if (!ev.send_event) {
    ::Window child;
    XTranslateCoordinates(s.dpy, t.xw, s.root, 0, 0, &x, &y, &child);
  }
  const int w = ev.width, h = ev.height;
  if (x == t.x && y == t.y && w == t.w && h == t.h) return;
  if (w != t.w || h != t.h) t.full = true;
  // Stored before SetWindowPos, so the next Sync finds nothing to change and does not send the
  // same geometry back to the window manager.
  t.x = x;
  t.y = y;
  t.w = w;
  t.h = h;
  if (IsIconic(t.hwnd)) return;
  // The reverse of the step in Sync: 392 by 273 at 104,123 with inset 4, 23, 4, 4 becomes 400 by
  // 300 at 100,100.
  SetWindowPos(t.hwnd, nullptr, x - t.inset.left, y - t.inset.top, w + t.inset.left + t.inset.right,
               h + t.inset.top + t.inset.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnNetState(Top& t) {
  State& s = *g_state;
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(s.dpy, t.xw, s.aNetState, 0, 64, False, XA_ATOM, &type, &format, &n, &after, &data) != Success)
    return;
  bool mv = false, mh = false;
  for (unsigned long i = 0; data && i < n; ++i) {
    Atom a = reinterpret_cast<Atom*>(data)[i];
    if (a == s.aNetMaxV) mv = true;
    if (a == s.aNetMaxH) mh = true;
  }
  if (data) XFree(data);
  // Maximised in one direction alone does not count, since WS_MAXIMIZE has no half state.
  bool max = mv && mh;
  if (max == t.maximized) return;
  // The window manager maximised or restored it: follow the style; the
  // geometry comes with its ConfigureNotify.
  t.maximized = max;
  // t.maximized already agrees with the new style, so the next Sync does not send the state back.
  LONG style = GetWindowLong(t.hwnd, GWL_STYLE);
  SetWindowLong(t.hwnd, GWL_STYLE, max ? (style | WS_MAXIMIZE) : (style & ~WS_MAXIMIZE));
}

// The window manager's work area (_NET_WORKAREA, the first desktop's),
// where windows, dialogs and menus are kept; the screen without one.
void ReadWorkArea() {
  State& s = *g_state;
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  RECT area{0, 0, 0, 0};
  if (XGetWindowProperty(s.dpy, s.root, s.aNetWorkArea, 0, 4, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
          Success &&
      data && format == 32 && n >= 4) {
    // The property holds x, y, width and height, while a RECT holds edges: 0, 27, 1920, 1053
    // becomes a bottom of 1080. If it cannot be read, the empty rectangle is passed on.
    const long* v = reinterpret_cast<const long*>(data);
    area = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                static_cast<LONG>(v[1] + v[3])};
  }
  if (data) XFree(data);
  WmSetWorkArea(area);
}

// If the window is disabled and no enabled, visible popup of it exists, the activation is left
// alone. The check before SetActiveWindow avoids activating a window that is active already.
void ActivateFromX(Top& t) {
  HWND h = t.hwnd;
  // A window under a modal dialog hands the activation to the dialog.
  if (!IsWindowEnabled(h)) {
    HWND popup = GetLastActivePopup(h);
    if (popup && popup != h && IsWindowEnabled(popup) && IsWindowVisible(popup)) h = popup;
    else return;
  }
  if (GetActiveWindow() != h) SetActiveWindow(h);
}

// Works in two steps. Input, selections, root properties and keyboard changes are settled first
// and return; the rest concern one of our X windows and need its Top. Events for windows we no
// longer know end at the null test between the two.
void Dispatch(XEvent& ev) {
  State& s = *g_state;
  if (XFilterEvent(&ev, 0)) return;  // the input method took it
  switch (ev.type) {
    case KeyPress:
    case KeyRelease:
      // Kept for RequestFocus, which passes it on as the time of the last user action.
      s.lastTime = ev.xkey.time;
      // A key or click in one of our windows ends the period in which a started program keeps the
      // front.
      if (ev.type == KeyPress) s.handed = false;
      HandleKey(ev.xkey, ev.type == KeyPress);
      return;
    case ButtonPress:
    case ButtonRelease:
      s.lastTime = ev.xbutton.time;
      if (ev.type == ButtonPress) s.handed = false;
      HandleButton(ev.xbutton, ev.type == ButtonPress);
      return;
    case MotionNotify:
      HandleMotion(ev.xmotion);
      return;
    case EnterNotify: {
      if (ev.xcrossing.mode != NotifyNormal) return;  // a grab began or ended: the pointer did not move
      // Entering is treated as a motion, so the window under the pointer and the cursor are right
      // before the pointer moves again.
      XMotionEvent m{};
      m.window = ev.xcrossing.window;
      m.x = ev.xcrossing.x;
      m.y = ev.xcrossing.y;
      m.time = ev.xcrossing.time;
      HandleMotion(m);
      return;
    }
    case SelectionRequest: ClipSelectionRequest(ev.xselectionrequest); return;
    case SelectionNotify: DndSelectionNotify(ev.xselection); return;
    case SelectionClear: ClipSelectionClear(ev.xselectionclear); return;
    case PropertyNotify:
      // Root changes end here; those of our own windows go on to the second step.
      if (ev.xproperty.window == s.root) {
        if (ev.xproperty.atom == s.aNetWorkArea) ReadWorkArea();
        return;
      }
      break;
    case MappingNotify:
      if (ev.xmapping.request == MappingKeyboard || ev.xmapping.request == MappingModifier) XRefreshKeyboardMapping(&ev.xmapping);
      return;
  }
  Top* t = nullptr;
  switch (ev.type) {
    case Expose: t = TopOfX(ev.xexpose.window); break;
    case ConfigureNotify: t = TopOfX(ev.xconfigure.window); break;
    case MapNotify: t = TopOfX(ev.xmap.window); break;
    case UnmapNotify: t = TopOfX(ev.xunmap.window); break;
    case ClientMessage: t = TopOfX(ev.xclient.window); break;
    case FocusIn: case FocusOut: t = TopOfX(ev.xfocus.window); break;
    case PropertyNotify: t = TopOfX(ev.xproperty.window); break;
    case DestroyNotify: t = TopOfX(ev.xdestroywindow.window); break;
  }
  if (!t) return;
  switch (ev.type) {
    case Expose:
      // The server lost those pixels: send them again.
      std::fill(t->shadow.begin(), t->shadow.end(), 0xFF000000u);
      ArmPass();
      break;
    case ConfigureNotify: OnConfigure(*t, ev.xconfigure); ArmPass(); break;
    case DestroyNotify:
      // Someone else destroyed our X window (a forced close): the window
      // goes too, so a main window ends its program rather than living on
      // unseen.
      if (ev.xdestroywindow.window == t->xw) {
        s.byX.erase(t->xw);
        t->xw = 0;
        t->mapped = t->viewable = false;
        t->gone = true;
        // Posted instead of done here, because destroying the window erases the Top that t points
        // to.
        PostMessage(s.pump, kGone, reinterpret_cast<WPARAM>(t->hwnd), 0);
      }
      break;
    case MapNotify:
      t->viewable = true;
      if (t->focusPending) {
        // X refuses the focus for a window that is not viewable, so the request waited for this
        // event.
        t->focusPending = false;
        XSetInputFocus(s.dpy, t->xw, RevertToParent, CurrentTime);
      }
      if (IsIconic(t->hwnd)) {
        // Cleared before the restore, so the next Sync sees no change of state and does not map
        // the window a second time.
        t->iconic = false;
        ShowWindow(t->hwnd, SW_RESTORE);
      }
      std::fill(t->shadow.begin(), t->shadow.end(), 0xFF000000u);
      ArmPass();
      break;
    case UnmapNotify:
      t->viewable = false;
      // mapped is already false when we hid the window ourselves, and minimising ourselves sets
      // the style first; what remains is the window manager's doing.
      if (t->mapped && !t->overrideRedirect && !IsIconic(t->hwnd) && IsWindowVisible(t->hwnd)) {
        // The window manager minimised it.
        t->iconic = true;
        ShowWindow(t->hwnd, SW_SHOWMINNOACTIVE);
      }
      break;
    case ClientMessage:
      if (DndClientMessage(*t, ev.xclient)) break;
      if (ev.xclient.message_type == s.aProtocols && static_cast<Atom>(ev.xclient.data.l[0]) == s.aDelete) {
        // A disabled window must not close under its modal dialog; the dialog is brought forward
        // instead.
        if (IsWindowEnabled(t->hwnd))
          PostMessage(t->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
          ActivateFromX(*t);
      }
      break;
    case FocusIn:
      // These details report focus moving by pointer position or between a window and its own
      // children, not a gain or loss of the window's focus.
      if (ev.xfocus.detail == NotifyPointer || ev.xfocus.detail == NotifyInferior) break;
      ActivateFromX(*t);
      ImFocus(t, true);
      break;
    case FocusOut:
      if (ev.xfocus.detail == NotifyPointer || ev.xfocus.detail == NotifyInferior) break;
      ImFocus(t, false);
      break;
    case PropertyNotify:
      if (ev.xproperty.atom == s.aNetState) OnNetState(*t);
      break;
  }
}

void Drain() {
  State& s = *g_state;
  // g_state is tested again each time round, because a dispatched event may run code that closes
  // the presenter.
  while (g_state && XPending(s.dpy)) {
    XEvent ev;
    XNextEvent(s.dpy, &ev);
    Dispatch(ev);
  }
  if (!g_state) return;
  // Cleared after the queue is empty, so the waiting watcher polls again and later data brings a
  // new wake message.
  s.pending = false;
  s.cv.notify_all();
  XFlush(s.dpy);
}

LRESULT PumpProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_state) {
    if (msg == kWake) {
      Drain();
      return 0;
    }
    if (msg == kGone) {
      HWND gone = reinterpret_cast<HWND>(wParam);
      // The window may have been destroyed between the post and this message.
      if (IsWindow(gone)) DestroyWindow(gone);
      return 0;
    }
    if (msg == WM_TIMER && wParam == kPassTimer) {
      Pass();
      return 0;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// ---- the window system's notifications ------------------------------------------
void OnChanged(HWND h) {
  State* s = g_state;
  // Changes made by Sync and by painting inside a pass come back here and are dropped.
  if (!s || s->inPass || IsHost(h) || !IsWindow(h)) return;
  if (GetWindowThreadProcessId(h, nullptr) != s->tid) return;
  if (GetWindowLong(h, GWL_STYLE) & WS_CHILD) {
    // A child has no X window of its own; it is noted, and the next pass paints it into its
    // top-level window.
    s->changed.insert(h);
  } else if (!s->tops.count(h)) {
    if (!Presentable(h)) return;
    // A new top-level window gets its entry now and its X window in the next pass.
    Top t;
    t.hwnd = h;
    s->tops[h] = std::move(t);
  }
  // Activation changes reach us here too: the X focus follows in the next
  // pass. Asked at once, a window manager would still see the modal dialog
  // just ended over its owner, give it the focus and lose it with it.
  if (GetActiveWindow() == h && !(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) s->activate = h;
  ArmPass();
}

// Gives the X focus to the active window h.
void RequestFocus(HWND h) {
  State* s = g_state;
  {
    // Four outcomes: the started program keeps the front, the window manager is asked, the focus
    // is set directly if there is none, or the request waits in focusPending for MapNotify.
    auto it = s->tops.find(h);
    if (it != s->tops.end() && it->second.xw && !it->second.overrideRedirect) {
      Top& t = it->second;
      if (s->hasWm && t.viewable && s->handed) {
        // The window manager keeps the started program's window in front;
        // it gives ours the focus back as the clerk clicks it.
      } else if (s->hasWm && t.viewable) {
        // A window manager may refuse focus taken behind its back, so it is asked through the root
        // window. The last input time lets it judge whether the request follows from a user
        // action.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = t.xw;
        e.xclient.message_type = s->aNetActive;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1;
        e.xclient.data.l[1] = static_cast<long>(s->lastTime);
        XSendEvent(s->dpy, s->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
      } else if (t.viewable) {
        XSetInputFocus(s->dpy, t.xw, RevertToParent, CurrentTime);
      } else {
        t.focusPending = true;
      }
    } else if (it != s->tops.end()) {
      it->second.focusPending = true;
    }
  }
}

// Removes the handle wherever State keeps it. Unlike the other notifications it also runs during a
// pass, because the pass relies on missing entries to skip windows destroyed on the way.
void OnDestroyed(HWND h) {
  State* s = g_state;
  if (!s) return;
  if (s->activate == h) s->activate = nullptr;
  s->painted.erase(h);
  s->changed.erase(h);
  if (s->pointerTop == h) s->pointerTop = nullptr;
  auto it = s->tops.find(h);
  if (it == s->tops.end()) return;
  DestroyX(it->second);
  s->tops.erase(it);
  XFlush(s->dpy);
}

void OnInvalidated(HWND h) {
  State* s = g_state;
  if (!s || s->inPass || IsHost(h)) return;
  ArmPass();
}

void OnWake() {
  State* s = g_state;
  // Called from the watcher thread as well as the pump thread. The atomic exchange lets one wake
  // message stand for all data until Drain clears the flag.
  if (s && !s->pending.exchange(true)) PostMessage(s->pump, kWake, 0, 0);
}

void OnForegroundHanded() {
  // Makes RequestFocus hold back until the next key or button press in one of our windows.
  if (State* s = g_state) s->handed = true;
}

const WmPresenter kPresenter = {OnChanged, OnDestroyed, OnInvalidated, OnWake, OnForegroundHanded};

// Every message to a shown window may draw: a pass follows. A paint of a
// window covers its children, which are painted again.
void SpyProc(const WmSpyRecord& r, void*) {
  State* s = g_state;
  if (!s || s->inPass || IsHost(r.hwnd) || WmCurrentThreadId() != s->tid) return;
  if (r.message == WM_PAINT || r.message == WM_ERASEBKGND) s->painted.insert(r.hwnd);
  ArmPass();
}

// Runs on its own thread and leaves reading to the pump thread; it takes the descriptor, waits on
// it and posts. The 200 ms timeout bounds how long a stop request can go unnoticed.
void Watch(State* s) {
  const int fd = ConnectionNumber(s->dpy);
  while (!s->stop) {
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, 200);
    if (s->stop) break;
    if (r <= 0) continue;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
      // The server went away: the pump thread finds out on its next read.
      OnWake();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      continue;
    }
    OnWake();
    // Wait until the pump thread has read what is there.
    std::unique_lock<std::mutex> lk(s->mu);
    s->cv.wait_for(lk, std::chrono::milliseconds(200), [&] { return s->stop || !s->pending; });
  }
}

int OnXError(Display* d, XErrorEvent* e) {
  // Requests on windows that went away race with their destruction.
  if (e->error_code == BadWindow || e->error_code == BadMatch) return 0;
  // Other errors are printed and the program goes on; Xlib's default handler would end it.
  char text[256];
  XGetErrorText(d, e->error_code, text, sizeof text);
  fprintf(stderr, "x11: %s (request %d)\n", text, e->request_code);
  return 0;
}

int OnXIOError(Display*) {
  fprintf(stderr, "wagemont: the connection to the X display was lost; the program ends.\n");
  // Xlib ends the process if this handler returns. Leaving directly skips exit handlers and
  // destructors, which could otherwise try to use the dead connection.
  _exit(1);
}

Atom A(Display* d, const char* name) { return XInternAtom(d, name, False); }

}  // namespace

// Null before X11Open and after X11Close.
State* S() { return g_state; }

void ArmPass() {
  State* s = g_state;
  if (!s || s->timerArmed || s->inPass) return;
  // Many changes share one pass 10 ms after the first. Without the flag each further change would
  // restart the timer and could keep putting the pass off.
  s->timerArmed = true;
  SetTimer(s->pump, kPassTimer, 10, nullptr);
}

void KickIfQueued() {
  State* s = g_state;
  // XQLength looks at events Xlib has already read and does not touch the connection.
  if (s && XQLength(s->dpy) > 0) OnWake();
}

Top* TopOf(HWND hwnd) {
  State* s = g_state;
  if (!s || !hwnd) return nullptr;
  // Any window inside a top-level one leads to that one's entry. The pointer refers into tops, so
  // it must not be used after OnDestroyed has erased the entry.
  HWND root = GetAncestor(hwnd, GA_ROOT);
  auto it = s->tops.find(root ? root : hwnd);
  return it == s->tops.end() ? nullptr : &it->second;
}

Top* TopOfX(::Window xw) {
  State* s = g_state;
  if (!s) return nullptr;
  // Goes from X window to handle to Top; DestroyX removes the first link, so late events for a
  // destroyed window give null.
  auto it = s->byX.find(xw);
  if (it == s->byX.end()) return nullptr;
  auto t = s->tops.find(it->second);
  return t == s->tops.end() ? nullptr : &t->second;
}

HWND FocusTarget() {
  HWND f = GetFocus();
  return f ? f : GetActiveWindow();
}

std::string ToUtf8(const std::string& cp932) { return wp::Cp932ToUtf8(cp932); }
std::string ToCp932(const std::string& utf8) { return wp::Utf8ToCp932(utf8); }

}  // namespace wpx11

using namespace wpx11;

namespace wp {

bool X11Open(const char* display, std::string* error) {
  // A second open changes nothing and reports success, whichever display is named.
  if (g_state) return true;
  const char* name = display && *display ? display : getenv("DISPLAY");
  if (!name || !*name) {
    if (error) *error = "DISPLAY is not set";
    return false;
  }
  Display* d = XOpenDisplay(name);
  if (!d) {
    if (error) *error = std::string("cannot open the X display \"") + name + "\"";
    return false;
  }
  InitDrawing();
  auto* s = new State;
  s->dpy = d;
  s->screen = DefaultScreen(d);
  s->root = RootWindow(d, s->screen);
  s->visual = DefaultVisual(d, s->screen);
  s->depth = DefaultDepth(d, s->screen);
  s->gc = XCreateGC(d, s->root, 0, nullptr);
  s->tid = WmCurrentThreadId();
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  {
    int n = 0;
    XPixmapFormatValues* f = XListPixmapFormats(d, &n);
    int bpp = 0;
    // Depth and storage differ: a depth of 24 is commonly kept in 32 bits, and only the server's
    // format list tells.
    for (int i = 0; i < n; ++i)
      if (f[i].depth == s->depth) bpp = f[i].bits_per_pixel;
    if (f) XFree(f);
    // True when our 32-bit pixels with red, green and blue in the low three bytes are just what
    // the visual expects; Present then sends the surface itself instead of converting.
    s->directImage = s->visual->c_class == TrueColor && (s->depth == 24 || s->depth == 32) && bpp == 32 &&
                     s->visual->red_mask == 0xFF0000 && s->visual->green_mask == 0xFF00 && s->visual->blue_mask == 0xFF;
  }
  s->aProtocols = A(d, "WM_PROTOCOLS");
  s->aDelete = A(d, "WM_DELETE_WINDOW");
  s->aNetName = A(d, "_NET_WM_NAME");
  s->aUtf8 = A(d, "UTF8_STRING");
  s->aNetState = A(d, "_NET_WM_STATE");
  s->aNetMaxV = A(d, "_NET_WM_STATE_MAXIMIZED_VERT");
  s->aNetMaxH = A(d, "_NET_WM_STATE_MAXIMIZED_HORZ");
  s->aNetModal = A(d, "_NET_WM_STATE_MODAL");
  s->aNetHidden = A(d, "_NET_WM_STATE_HIDDEN");
  s->aNetActive = A(d, "_NET_ACTIVE_WINDOW");
  s->aNetType = A(d, "_NET_WM_WINDOW_TYPE");
  s->aNetTypeDialog = A(d, "_NET_WM_WINDOW_TYPE_DIALOG");
  s->aNetTypeNormal = A(d, "_NET_WM_WINDOW_TYPE_NORMAL");
  s->aNetTypeTooltip = A(d, "_NET_WM_WINDOW_TYPE_TOOLTIP");
  s->aNetTypeMenu = A(d, "_NET_WM_WINDOW_TYPE_POPUP_MENU");
  s->aNetIcon = A(d, "_NET_WM_ICON");
  s->aNetPid = A(d, "_NET_WM_PID");
  s->aNetWorkArea = A(d, "_NET_WORKAREA");
  s->aMotifHints = A(d, "_MOTIF_WM_HINTS");
  s->aClipboard = A(d, "CLIPBOARD");
  s->aTargets = A(d, "TARGETS");
  s->aText = A(d, "TEXT");
  s->aWmState = A(d, "WM_STATE");
  s->aSelProp = A(d, "WAGEMONT_SELECTION");
  {
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // A window manager that follows the EWMH standard announces itself with this root property;
    // RequestFocus picks its method by it.
    if (XGetWindowProperty(d, s->root, A(d, "_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type, &format, &n,
                           &after, &data) == Success && data && n == 1)
      s->hasWm = true;
    if (data) XFree(data);
  }
  XSetWindowAttributes la{};
  la.event_mask = PropertyChangeMask;
  // A one-pixel window off the screen that is not mapped. It heads the window group and receives
  // the data of a drop.
  s->leader = XCreateWindow(d, s->root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &la);
  Bool detectable = False;
  // A held key then sends repeated presses without releases in between, so HandleKey sees a
  // release when the key really comes up.
  XkbSetDetectableAutoRepeat(d, True, &detectable);
  WmSetScreenSize(DisplayWidth(d, s->screen), DisplayHeight(d, s->screen));
  // Needed to hear of work area changes, which Dispatch passes to ReadWorkArea.
  XSelectInput(d, s->root, PropertyChangeMask);

  WNDCLASS wc{};
  wc.lpfnWndProc = PumpProc;
  wc.lpszClassName = kPumpClass;
  RegisterClass(&wc);  // already there on a second open
  // Set before the calls below, which reach the state through it.
  g_state = s;
  ReadWorkArea();
  // Created before the spy and the presenter are installed: until s->pump is stored, IsHost could
  // not tell this window from one to be shown.
  s->pump = CreateWindowEx(0, kPumpClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ImOpen();
  s->spy = WmAddMessageSpy(SpyProc, nullptr);
  WmSetPresenter(&kPresenter);
  // Windows that are already up are shown too.
  EnumThreadWindows(s->tid, [](HWND h, LPARAM) { OnChanged(h); return TRUE; }, 0);
  // Started last, since it may post to the pump window at once.
  s->watcher = std::thread(Watch, s);
  ArmPass();
  return true;
}

void X11Close() {
  State* s = g_state;
  if (!s) return;
  // Notifications stop first, so that the teardown below cannot add entries or arm a pass.
  WmSetPresenter(nullptr);
  WmSetWorkArea(RECT{0, 0, 0, 0});
  WmRemoveMessageSpy(s->spy);
  s->stop = true;
  s->cv.notify_all();
  // The watcher polls the connection and uses s, so it must have ended before either goes away.
  if (s->watcher.joinable()) s->watcher.join();
  for (auto& [h, t] : s->tops) DestroyX(t);
  s->tops.clear();
  ImClose();
  // The atoms belong to the connection about to close; another display may number them
  // differently.
  DndForget();
  // Kept aside because the pump window is destroyed after g_state is null; PumpProc then leaves
  // its last messages to the default handling.
  HWND pump = s->pump;
  XDestroyWindow(s->dpy, s->leader);
  XFreeGC(s->dpy, s->gc);
  XCloseDisplay(s->dpy);
  g_state = nullptr;
  if (IsWindow(pump)) DestroyWindow(pump);
  delete s;
}

bool X11IsOpen() { return g_state != nullptr; }

unsigned long X11WindowOf(HWND top) {
  State* s = g_state;
  if (!s) return 0;
  // The handle must be the top-level window itself; a child is not traced to its parent. 0 also
  // stands for a window whose X window does not exist yet.
  auto it = s->tops.find(top);
  return it == s->tops.end() ? 0 : it->second.xw;
}

RECT X11PresentedRect(HWND top) {
  RECT wr{0, 0, 0, 0};
  if (!GetWindowRect(top, &wr)) return wr;
  RECT in = g_state ? FrameInset(top) : RECT{0, 0, 0, 0};
  // Relative to the window's own top-left corner: a window of 400 by 300 with inset 4, 23, 4, 4
  // gives {4, 23, 396, 296}.
  return RECT{in.left, in.top, wr.right - wr.left - in.right, wr.bottom - wr.top - in.bottom};
}

}  // namespace wp
