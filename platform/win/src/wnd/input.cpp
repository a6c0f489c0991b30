// Focus, activation, the keyboard state, capture and the mouse: raw input is
// turned into messages when the loop retrieves it, so GetKeyState answers for
// the message being handled, as on Windows.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wndint.h"

namespace wm {
// Key state as of the last input event retrieved, changed through SetKey. Bit 0x80 means down, bit
// 0x01 is the toggle that Caps Lock is read from.
BYTE g_keys[256];
namespace {
// Key state as of the moment the input arrives, written by WmInputKey before the event is even
// queued. It can therefore be ahead of g_keys.
BYTE g_async[256];
HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;
// PostMessage on any thread stamps its message with the cursor: one atomic
// word (x low, y high), so that no thread reads it half written.
std::atomic<uint64_t> g_cursor{0};
POINT InputCursor() {
  const uint64_t v = g_cursor.load(std::memory_order_relaxed);
  // Each half goes through uint32_t and then int32_t so that negative coordinates survive: an x of
  // -1 is stored as 0xFFFFFFFF and read back as -1.
  return POINT{static_cast<int32_t>(static_cast<uint32_t>(v)), static_cast<int32_t>(static_cast<uint32_t>(v >> 32))};
}
void SetInputCursor(POINT p) {
  // Without the cast to uint32_t, a negative x would be sign-extended and overwrite the y half.
  g_cursor.store(uint64_t{static_cast<uint32_t>(p.x)} | uint64_t{static_cast<uint32_t>(p.y)} << 32,
                 std::memory_order_relaxed);
}
// The last button press that may become the first half of a double click. A null hwnd means there
// is none.
struct LastClick {
  HWND hwnd = nullptr;
  UINT message = 0;
  uint64_t time = 0;
  POINT pt{0, 0};
} g_lastClick;
}  // namespace

// Drops each reference to a dead window without sending messages. Clearing the last click also
// keeps a later window with the same handle from inheriting half a double click.
void OnWindowDestroyed(HWND h) {
  if (g_focus == h) g_focus = nullptr;
  if (g_capture == h) g_capture = nullptr;
  if (g_active == h) g_active = nullptr;
  if (g_lastClick.hwnd == h) g_lastClick.hwnd = nullptr;
}

// Focus must not stay inside a hidden window. A hidden child passes it to its parent; a hidden
// top-level window just loses it, and g_focus is cleared before WM_KILLFOCUS so that the handler
// already sees no focus.
void OnWindowHidden(HWND h) {
  if (g_focus && (g_focus == h || IsChild(h, g_focus))) {
    auto w = Get(h);
    if (w && (w->style & WS_CHILD)) {
      SetFocus(w->parent);
    } else {
      HWND f = g_focus;
      g_focus = nullptr;
      if (auto fw = Get(f)) Call(fw, WM_KILLFOCUS, 0, 0, false);
    }
  }
  if (g_capture && (g_capture == h || IsChild(h, g_capture))) ReleaseCapture();
}

// The window to activate when `hiding` goes: its owner, else the next visible
// enabled top-level window of the thread.
HWND NextActivation(HWND hiding) {
  auto w = Get(hiding);
  if (!w) return nullptr;
  if (w->owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner)) return w->owner;
  for (HWND t : ThreadTopLevels(w->thread))
    if (t != hiding && IsWindowVisible(t) && IsWindowEnabled(t)) return t;
  return nullptr;
}

// Packs a key message's lParam: repeat count 1, the key code in place of a scan code from bit 16,
// Alt in bit 29, and bits 30 and 31 set on release. 'A' (0x41) pressed gives 0x00410001, and with
// Alt 0x20410001.
static LPARAM KeyLParam(UINT vk, bool down, bool alt) {
  UINT scan = vk & 0xFF;
  LPARAM lp = 1 | (static_cast<LPARAM>(scan) << 16);
  if (alt) lp |= 1L << 29;
  if (!down) lp |= (1L << 30) | (1L << 31);
  return lp;
}

static WPARAM MouseKeys() {
  WPARAM k = 0;
  if (g_keys[VK_LBUTTON] & 0x80) k |= MK_LBUTTON;
  if (g_keys[VK_RBUTTON] & 0x80) k |= MK_RBUTTON;
  if (g_keys[VK_MBUTTON] & 0x80) k |= MK_MBUTTON;
  if (g_keys[VK_SHIFT] & 0x80) k |= MK_SHIFT;
  if (g_keys[VK_CONTROL] & 0x80) k |= MK_CONTROL;
  return k;
}

// Updates one key and, for a left or right modifier, the common key too. With both Shift keys
// held, releasing the left one leaves VK_SHIFT down, because the right one still is. The recursion
// stops after one step, as the common keys are not side keys themselves.
static void SetKey(UINT vk, bool down) {
  vk &= 0xFF;
  if (down) {
    // Only the change from up to down flips the toggle, so auto-repeat of a held Caps Lock does
    // not switch it back and forth.
    if (!(g_keys[vk] & 0x80)) g_keys[vk] ^= 0x01;  // toggle on each press
    g_keys[vk] |= 0x80;
  } else {
    g_keys[vk] &= static_cast<BYTE>(~0x80);
  }
  auto side = [&](UINT l, UINT r, UINT both) {
    if (vk == l || vk == r) SetKey(both, (g_keys[l] & 0x80) || (g_keys[r] & 0x80));
  };
  side(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
  side(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
  side(VK_LMENU, VK_RMENU, VK_MENU);
}

// Alt pressed and released with nothing between enters menu mode.
static bool g_altOnly = false;
bool AltPressedAlone() { return g_altOnly; }

// Turns one raw event into the message for *out, and returns false when there is nothing to
// deliver: no target, a window of another thread, or a press that was refused or eaten. Key and
// cursor state are updated even then. Mouse events also send messages on the way, so handlers run
// inside this call.
bool ProcessInput(Queue& q, const InputEvent& ev, MSG* out) {
  DWORD now = static_cast<DWORD>(Now());
  if (ev.kind == InputEvent::Key) {
    bool altDown = (g_keys[VK_MENU] & 0x80) != 0;
    const bool altKey = ev.vk == VK_MENU || ev.vk == VK_LMENU || ev.vk == VK_RMENU;
    // Alt pressed with Ctrl and Shift up starts the lone-Alt state, and a repeat of the held Alt
    // keeps it. A press of any other key ends it; releases leave it alone, so it can still be
    // asked for when Alt comes up.
    if (ev.down)
      g_altOnly = altKey && (altDown ? g_altOnly : !(g_keys[VK_CONTROL] & 0x80) && !(g_keys[VK_SHIFT] & 0x80));
    SetKey(ev.vk, ev.down);
    bool alt = ev.vk == VK_MENU ? ev.down : altDown;
    bool ctrl = (g_keys[VK_CONTROL] & 0x80) != 0;
    HWND target = g_focus;
    // Ctrl together with Alt counts as ordinary typing, not as a system key. F10 is a system key
    // on its own.
    bool sys = (alt && !ctrl) || ev.vk == VK_F10;
    // With no focus window the active window gets the key, and as a system key whatever was
    // pressed.
    if (!target) {
      target = g_active;
      sys = true;
    }
    if (!target) return false;
    UINT msg = ev.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    *out = MSG{target, msg, ev.vk, KeyLParam(ev.vk, ev.down, alt), now, InputCursor()};
    return true;
  }
  if (ev.kind == InputEvent::Char) {
    HWND target = g_focus ? g_focus : g_active;
    if (!target) return false;
    *out = MSG{target, WM_CHAR, ev.vk, 1, now, InputCursor()};
    return true;
  }
  // Mouse.
  SetInputCursor(ev.pt);
  UINT msg = ev.message;
  // A click or wheel turn while Alt is held means that Alt was not pressed alone; mere movement
  // does not count.
  if (msg != WM_MOUSEMOVE) g_altOnly = false;
  switch (msg) {
    case WM_LBUTTONDOWN: SetKey(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKey(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: SetKey(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKey(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: SetKey(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKey(VK_MBUTTON, false); break;
  }
  // The wheel goes to the focus window, not to the one under the cursor, and keeps screen
  // coordinates in lParam. The delta sits in the high word of wParam: -120 becomes 0xFF88.
  if (msg == WM_MOUSEWHEEL) {
    HWND target = g_focus ? g_focus : g_active;
    if (!target) return false;
    WPARAM wp = MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(ev.wheel));
    *out = MSG{target, WM_MOUSEWHEEL, wp, MAKELPARAM(ev.pt.x, ev.pt.y), now, ev.pt};
    return true;
  }
  // Capture overrides the position: the capturing window gets the mouse even when the cursor is
  // elsewhere.
  HWND target = g_capture ? g_capture : WindowFromPoint(ev.pt);
  if (!target) return false;
  auto w = Get(target);
  if (!w || w->thread != q.tid) return false;
  // Disabled windows (and windows under a modal loop) take no clicks.
  if (!g_capture) {
    // Checks the target and its parents up to the first window that is not a child; one disabled
    // window on that path blocks the event. Presses and releases beep, movement stays silent.
    for (HWND a = target; a; a = GetParent(a)) {
      auto aw = Get(a);
      if (!aw) break;
      if (aw->style & WS_DISABLED) {
        if (msg != WM_MOUSEMOVE) MessageBeep(0);
        return false;
      }
      if (!(aw->style & WS_CHILD)) break;
    }
  }
  // Where on the window: the frame, caption and menu bar get the
  // non-client messages. Scroll bars keep the client messages their
  // handling expects.
  LRESULT hit = HTCLIENT;
  // Under capture there is no hit test, so hit stays HTCLIENT and the capturing window gets client
  // messages with client coordinates.
  if (!g_capture) {
    hit = SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(ev.pt.x, ev.pt.y));
    // The handler may have destroyed the window. The same check follows the other sends below for
    // the same reason.
    if (!IsWindow(target)) return false;
  }
  // HTCAPTION, for instance, counts as non-client, while HTNOWHERE and negative codes such as
  // HTTRANSPARENT stay client messages.
  const bool nc = hit != HTCLIENT && hit != HTVSCROLL && hit != HTHSCROLL && hit != HTNOWHERE && hit > 0;
  bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
  if (down) {
    HWND top = GetAncestor(target, GA_ROOT);
    if (top && top != g_active) {
      // The window decides through its answer. Activation and delivery of the press are separate:
      // MA_NOACTIVATE lets the press through without activating, MA_ACTIVATEANDEAT activates and
      // swallows it.
      LRESULT ma = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(hit, msg));
      if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) SetActiveWindow(top);
      if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return false;
    }
    if (!IsWindow(target)) return false;
    // A press anywhere on an inactive MDI child activates it.
    for (HWND a = target; a; a = GetParent(a)) {
      auto aw = Get(a);
      if (!aw || !(aw->style & WS_CHILD)) break;
      if (!(aw->exStyle & WS_EX_MDICHILD)) continue;
      // Asking first avoids sending WM_MDIACTIVATE to a child that is active already. Only the
      // nearest MDI child above the target is considered.
      if (SendMessage(aw->parent, WM_MDIGETACTIVE, 0, 0) != reinterpret_cast<LRESULT>(a))
        SendMessage(aw->parent, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
      break;
    }
    if (!IsWindow(target)) return false;
    // A second press soon enough, near enough, on the same window is a double click.
    if (nc || (w->cls->style & CS_DBLCLKS)) {
      uint64_t t = Now();
      int dx = std::abs(ev.pt.x - g_lastClick.pt.x), dy = std::abs(ev.pt.y - g_lastClick.pt.y);
      // The same button is required too, since message holds the press. A left press followed by a
      // right one starts a new pair.
      if (g_lastClick.hwnd == target && g_lastClick.message == msg && t - g_lastClick.time <= GetDoubleClickTime() &&
          dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 && dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
        // The distance from press to double click is the same for the three buttons, so one offset
        // serves all: WM_RBUTTONDOWN 0x204 becomes WM_RBUTTONDBLCLK 0x206.
        msg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        // A third quick press must start a new pair, not make a second double click.
        g_lastClick.hwnd = nullptr;
      } else {
        g_lastClick = {target, msg, t, ev.pt};
      }
    }
  }
  if (!g_capture) SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, msg));
  if (!IsWindow(target)) return false;
  // The non-client mouse messages run parallel to the client ones, so a shift converts them:
  // WM_LBUTTONDOWN 0x201 becomes WM_NCLBUTTONDOWN 0xA1. They carry the hit code in wParam and
  // screen coordinates in lParam.
  if (nc) {
    *out = MSG{target, msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(ev.pt.x, ev.pt.y), now,
               ev.pt};
    return true;
  }
  POINT c = ev.pt;
  ScreenToClient(target, &c);
  *out = MSG{target, msg, MouseKeys(), MAKELPARAM(c.x, c.y), now, ev.pt};
  return true;
}

// Input goes to the thread that owns the active window. With no active window, or no queue for its
// thread, the calling thread's own queue takes it.
static Queue& InputQueue() {
  if (g_active)
    if (auto w = Get(g_active))
      if (auto q = FindQueue(w->thread)) return *q;
  return CurQueue();
}

}  // namespace wm

using namespace wm;

// The async state changes at once, while g_keys follows only when ProcessInput handles the queued
// event. The lock is released before the notify, so the woken thread does not run straight into
// it.
void WmInputKey(UINT vk, bool down) {
  g_async[vk & 0xFF] = down ? 0x80 : 0;
  Queue& q = InputQueue();
  {
    std::lock_guard<std::mutex> lk(q.mu);
    InputEvent ev{InputEvent::Key};
    ev.vk = vk;
    ev.down = down;
    q.input.push_back(ev);
  }
  q.cv.notify_all();
}

// The character code travels in ev.vk and skips key translation: ProcessInput makes a WM_CHAR of
// it directly.
void WmInputChar(UINT ch) {
  Queue& q = InputQueue();
  {
    std::lock_guard<std::mutex> lk(q.mu);
    InputEvent ev{InputEvent::Char};
    ev.vk = ch;
    q.input.push_back(ev);
  }
  q.cv.notify_all();
}

void WmInputMouse(UINT message, POINT screenPt, short wheelDelta) {
  Queue& q = InputQueue();
  {
    std::lock_guard<std::mutex> lk(q.mu);
    InputEvent ev{InputEvent::Mouse};
    ev.message = message;
    ev.pt = screenPt;
    ev.wheel = wheelDelta;
    q.input.push_back(ev);
  }
  q.cv.notify_all();
}

// The data behind a drop handle: the file names, and the drop point in client coordinates of the
// receiving window.
struct HDROP__ {
  POINT pt{};
  std::vector<std::string> files;
};

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (!IsWindow(hwnd)) return;
  const LONG ex = GetWindowLong(hwnd, GWL_EXSTYLE);
  SetWindowLong(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES));
}

// Index 0xFFFFFFFF asks for the number of files, and a null buffer asks for the name's length
// without its terminator. Otherwise the name is cut to fit and terminated: "abcdef" with cch 4
// copies "abc" and returns 3.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR file, UINT cch) {
  if (!drop) return 0;
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(drop->files.size());
  if (index >= drop->files.size()) return 0;
  const std::string& f = drop->files[index];
  if (!file) return static_cast<UINT>(f.size());
  // Also keeps cch - 1 below from wrapping round.
  if (cch == 0) return 0;
  const size_t n = std::min<size_t>(f.size(), cch - 1);
  std::memcpy(file, f.data(), n);
  file[n] = 0;
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* pt) {
  if (!drop || !pt) return FALSE;
  *pt = drop->pt;
  return TRUE;
}

// Whoever handles WM_DROPFILES owns the drop and must end with this call; the handle is invalid
// afterwards.
void DragFinish(HDROP drop) { delete drop; }

// Climbs from the window under the point to the nearest ancestor that accepts files. A disabled
// target or a disabled root, as under a modal dialog, refuses the drop.
HWND WmDropTarget(POINT screenPt) {
  HWND h = WindowFromPoint(screenPt);
  while (h && !(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) h = GetAncestor(h, GA_PARENT);
  if (!h || !IsWindowEnabled(GetAncestor(h, GA_ROOT)) || !IsWindowEnabled(h)) return nullptr;
  return h;
}

HWND WmInputDropFiles(POINT screenPt, const char* const* paths, int count) {
  HWND h = WmDropTarget(screenPt);
  if (!h || count <= 0 || !paths) return nullptr;
  auto* drop = new HDROP__;
  drop->pt = screenPt;
  ScreenToClient(h, &drop->pt);
  for (int i = 0; i < count; ++i)
    if (paths[i]) drop->files.emplace_back(paths[i]);
  // A successful post hands the drop to the receiver; only when it fails is it still ours to
  // delete.
  if (!PostMessage(h, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
    delete drop;
    return nullptr;
  }
  return h;
}

SHORT GetKeyState(int vk) {
  BYTE b = g_keys[vk & 0xFF];
  // Bit 0x8000 is the sign bit of a SHORT, so a key that is down reads as negative. The toggle
  // stays in bit 0.
  return static_cast<SHORT>(((b & 0x80) ? 0x8000 : 0) | (b & 0x01));
}
SHORT GetAsyncKeyState(int vk) { return static_cast<SHORT>((g_async[vk & 0xFF] & 0x80) ? 0x8000 : 0); }
BOOL GetKeyboardState(PBYTE state) {
  if (!state) return FALSE;
  memcpy(state, g_keys, 256);
  return TRUE;
}

HWND GetFocus() { return g_focus; }
HWND GetActiveWindow() { return g_active; }
HWND GetForegroundWindow() { return g_active; }
BOOL SetForegroundWindow(HWND hwnd) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (!top) return FALSE;
  SetActiveWindow(top);
  return TRUE;
}

// Activates the top-level window that contains hwnd, or nothing when hwnd is null. The old window
// is told first, then g_active changes, then stray focus is dropped and the new window is told.
// Handlers run at each step and may activate or destroy windows, hence the repeated checks.
// Returns the previously active window.
HWND SetActiveWindow(HWND hwnd) {
  HWND old = g_active;
  if (hwnd) {
    hwnd = GetAncestor(hwnd, GA_ROOT);
    auto w = Get(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return old;
  }
  if (hwnd == old) return old;
  // The active pane's caption looks as its frame does, however this ends: a
  // handler below may move activation on, and a pane painted while a dialog
  // was in front would stay grey after the frame is back in front.
  struct Captions {
    HWND old, hwnd;
    ~Captions() {
      RepaintActiveMdiCaption(old);
      RepaintActiveMdiCaption(hwnd);
      if (g_active != old && g_active != hwnd) RepaintActiveMdiCaption(g_active);
    }
  } captions{old, hwnd};
  if (auto ow = Get(old)) {
    Call(ow, WM_NCACTIVATE, FALSE, 0, false);
    if (Get(old)) Call(ow, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(hwnd), false);
  }
  if (g_active != old) return old;  // the old window's handler moved activation itself
  g_active = hwnd;
  // Focus may not stay in a window outside the active one. g_focus is cleared before the call so
  // that the handler does not see itself as still focused.
  if (g_focus && GetAncestor(g_focus, GA_ROOT) != hwnd) {
    HWND f = g_focus;
    g_focus = nullptr;
    if (auto fw = Get(f)) Call(fw, WM_KILLFOCUS, 0, 0, false);
  }
  if (auto w = Get(hwnd)) {
    // SWP_NOACTIVATE keeps the raise from starting another activation.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Call(w, WM_NCACTIVATE, TRUE, 0, false);
    if (Get(hwnd) && g_active == hwnd)
      Call(w, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(hwnd)), reinterpret_cast<LPARAM>(old), false);
  }
  NotifyChanged(hwnd);
  return old;
}

// Moves the focus, activating the target's top-level window first if needed. Null just takes the
// focus away. Returns the window that had it, or null if there was none, it is gone by now, or the
// move was refused.
HWND SetFocus(HWND hwnd) {
  HWND old = g_focus;
  if (hwnd) {
    if (!Get(hwnd)) return nullptr;
    // Nothing inside a disabled or minimised window can take the focus.
    for (HWND a = hwnd; a;) {
      auto aw = Get(a);
      if (!aw) return nullptr;
      if (aw->style & (WS_DISABLED | WS_MINIMIZE)) return nullptr;
      if (!(aw->style & WS_CHILD)) break;
      a = aw->parent;
    }
    if (hwnd == old) return old;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (top != g_active) {
      SetActiveWindow(top);
      if (g_active != top) return nullptr;
      if (g_focus == hwnd) return old;  // activation already gave it the focus
      // Activation may have taken the focus from the old window and sent its WM_KILLFOCUS already,
      // so the value read at the top is stale.
      old = g_focus;
    }
  } else if (!old) {
    return nullptr;
  }
  g_focus = hwnd;
  if (auto ow = Get(old)) Call(ow, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0, false);
  // The old window's handler moved the focus elsewhere, so hwnd must not be told that it has it.
  if (g_focus != hwnd) return old;
  if (auto w = Get(hwnd)) Call(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0, false);
  return Get(old) ? old : nullptr;
}

HWND SetCapture(HWND hwnd) {
  HWND old = g_capture;
  g_capture = Get(hwnd) ? hwnd : nullptr;
  return old;
}
HWND GetCapture() { return g_capture; }
BOOL ReleaseCapture() {
  HWND old = g_capture;
  // Cleared before the message goes out, so that a handler that calls ReleaseCapture again finds
  // nothing to release and does not loop.
  g_capture = nullptr;
  if (auto w = Get(old)) Call(w, 0x0215 /* WM_CAPTURECHANGED */, 0, 0, false);
  return TRUE;
}
BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = InputCursor();
  return TRUE;
}
// Changes only the stored position; no mouse message follows.
BOOL SetCursorPos(int x, int y) {
  SetInputCursor(POINT{x, y});
  return TRUE;
}
UINT GetDoubleClickTime() { return 500; }
static HCURSOR g_shownCursor = nullptr;
HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_shownCursor;
  g_shownCursor = cursor;
  return old;
}
HCURSOR GetCursor() { return g_shownCursor; }
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  // The cursor handle is the resource number itself, with nothing loaded. A cursor given by a
  // string name gets one fixed number.
  return reinterpret_cast<HCURSOR>(IS_INTRESOURCE(name) ? reinterpret_cast<ULONG_PTR>(name) : 32512);
}
BOOL MessageBeep(UINT) { return TRUE; }

// Keys to characters, on the Japanese 106-key layout.
static int KeyChar(UINT vk, bool shift, bool caps, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return static_cast<int>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other out, so both together give lower case.
    bool upper = shift != caps;
    return upper ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  if (ctrl) return -1;
  if (vk >= '0' && vk <= '9') {
    if (!shift) return static_cast<int>(vk);
    // Indexed by the digit, so Shift+2 gives '"'. The first entry is a filler, since Shift+0 types
    // nothing.
    static const char sh[] = "\0!\"#$%&'()";
    return vk == '0' ? -1 : sh[vk - '0'];
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_MINUS: return shift ? '=' : '-';
    case VK_OEM_7: return shift ? '~' : '^';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_3: return shift ? '`' : '@';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_PLUS: return shift ? '+' : ';';
    case VK_OEM_1: return shift ? '*' : ':';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_102: return shift ? '_' : '\\';
  }
  return -1;
}

// Queues the character message for a key press. It reads the modifiers from g_keys, so it should
// be called for a message before the next input is retrieved. Returns FALSE for keys that type no
// character.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  int ch = KeyChar(static_cast<UINT>(msg->wParam), shift, caps, ctrl);
  if (ch < 0) return FALSE;
  UINT out = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Letters pressed with Alt are sent in lower case whatever Shift and Caps Lock say: Alt+F gives
  // 'f'.
  if (msg->message == WM_SYSKEYDOWN && msg->wParam >= 'A' && msg->wParam <= 'Z') ch = static_cast<int>(msg->wParam - 'A' + 'a');
  auto w = Get(msg->hwnd);
  if (!w) return FALSE;
  auto q = FindQueue(w->thread);
  if (!q) return FALSE;
  {
    std::lock_guard<std::mutex> lk(q->mu);
    // Put at the front so that the character comes before messages that were posted earlier and
    // are still waiting.
    q->posted.push_front(MSG{msg->hwnd, out, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
  }
  return TRUE;
}

namespace wm {
// The key (and whether Shift is needed) that types an ASCII character.
bool CharKey(char c, UINT* vk, bool* shift) {
  // Searches KeyChar backwards by trying each key, plain before shifted, with Caps Lock and Ctrl
  // off. The lowest matching key code wins.
  for (UINT k = 1; k < 256; ++k)
    for (int s = 0; s < 2; ++s)
      if (KeyChar(k, s != 0, false, false) == static_cast<unsigned char>(c)) {
        // The numeric keypad is passed over in favour of the main keys: '+' skips VK_ADD and
        // resolves to VK_OEM_PLUS with Shift.
        if (k >= VK_NUMPAD0 && k <= VK_DIVIDE) continue;
        *vk = k;
        *shift = s != 0;
        return true;
      }
  return false;
}
}  // namespace wm
