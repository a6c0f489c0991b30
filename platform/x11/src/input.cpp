// X keyboard and pointer events into the window system's raw input: keys
// as virtual keys (the kernel makes WM_KEYDOWN/WM_SYSKEYDOWN and, through
// TranslateMessage, WM_CHAR), buttons, wheel and motion at the point of our
// screen the X window shows, and the cursor the windows ask for.
#include <X11/XKBlib.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include "keys.h"
#include "x11int.h"

namespace wpx11 {
namespace {

// Turns X key, button and motion events into WmInput calls and sets the X cursor to match the
// window system's. Pointer events are shifted from X window coordinates to screen points by the
// frame inset and leave their window in pointerTop, which ApplyCursor uses later. A key press is
// looked up through the input context or plain Xlib, mapped by MapKey and recorded in downKeys
// under its keycode; its release plays that record back. Text that arrives without a key goes to
// ImCommit instead.
POINT ScreenPoint(const Top& t, int x, int y) {
  RECT wr;
  GetWindowRect(t.hwnd, &wr);
  return POINT{wr.left + t.inset.left + x, wr.top + t.inset.top + y};
}

// Wraps the press in a Shift change and puts the real state back after it. On a US layout Shift+2
// types @, which JIS types without Shift: the calls are Shift up, VK_OEM_3 down, Shift down.
void TypeKey(const KeyAction& a, bool shiftDown) {
  if (a.shiftFix) WmInputKey(VK_SHIFT, !shiftDown);
  WmInputKey(a.vk, true);
  if (a.shiftFix) WmInputKey(VK_SHIFT, shiftDown);
}

}  // namespace

void ReleaseModifiersTheEventLacks(unsigned state) {
  State& s = *S();
  for (auto it = s.downKeys.begin(); it != s.downKeys.end();) {
    const UINT vk = it->second;
    unsigned mask = 0;
    if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) mask = ShiftMask;
    if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) mask = ControlMask;
    if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) mask = Mod1Mask;
    // The event's state tells which modifiers X holds. One we still count as down but X does not
    // gets its release here and leaves downKeys, so a late real release finds nothing and is
    // ignored.
    if (mask && !(state & mask)) {
      WmInputKey(vk, false);
      it = s.downKeys.erase(it);
    } else {
      ++it;
    }
  }
}

void HandleKey(XKeyEvent& ev, bool press) {
  State& s = *S();
  // An Alt whose release was lost would turn every later key into Alt+key.
  if (press) ReleaseModifiersTheEventLacks(ev.state);
  if (!press) {
    // The release sends the virtual key recorded at the press instead of mapping again: if NumLock
    // changed in between, the keypad's 1 would go down as VK_NUMPAD1 and come up as VK_END.
    auto it = s.downKeys.find(ev.keycode);
    if (it != s.downKeys.end()) {
      WmInputKey(it->second, false);
      s.downKeys.erase(it);
    }
    return;
  }
  Top* t = TopOfX(ev.window);
  char buf[256];
  KeySym sym = NoSymbol;
  int n = 0;
  Status st = XLookupNone;
  std::string text;
  if (t && t->ic) {
    n = Xutf8LookupString(t->ic, &ev, buf, sizeof buf - 1, &sym, &st);
    // On overflow n is the length needed and nothing was stored, so the lookup is repeated with a
    // buffer of that size.
    if (st == XBufferOverflow) {
      std::string big(static_cast<size_t>(n) + 1, '\0');
      n = Xutf8LookupString(t->ic, &ev, big.data(), n, &sym, &st);
      text.assign(big.data(), static_cast<size_t>(std::max(0, n)));
    } else if (n > 0) {
      text.assign(buf, static_cast<size_t>(n));
    }
  } else {
    n = XLookupString(&ev, buf, sizeof buf - 1, &sym, nullptr);
    st = sym != NoSymbol ? (n > 0 ? XLookupBoth : XLookupKeySym) : (n > 0 ? XLookupChars : XLookupNone);
    if (n > 0) {
      // Latin-1 from XLookupString.
      for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(buf[i]);
        if (c < 0x80) {
          text += static_cast<char>(c);
        } else {
          // Two-byte UTF-8 for 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9.
          text += static_cast<char>(0xC0 | (c >> 6));
          text += static_cast<char>(0x80 | (c & 0x3F));
        }
      }
    }
  }
  if (st == XLookupChars || (ev.keycode == 0 && !text.empty())) {
    ImCommit(text);  // text the input method confirmed
    return;
  }
  if (st != XLookupKeySym && st != XLookupBoth) return;
  // The symbol at group 0, level 0, which is the key without Shift; MapKey needs it to name the
  // key in shortcuts.
  KeySym base = XkbKeycodeToKeysym(s.dpy, static_cast<KeyCode>(ev.keycode), 0, 0);
  const bool shift = (ev.state & ShiftMask) != 0;
  const bool ctrl = (ev.state & ControlMask) != 0;
  const bool alt = (ev.state & Mod1Mask) != 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  KeyAction a = MapKey(sym, base, shift, ctrl, alt, caps);
  if (a.vk) {
    TypeKey(a, shift);
    // Recorded for presses with a virtual key. A key that went out as characters has no entry, so
    // its release sends nothing.
    s.downKeys[ev.keycode] = a.vk;
  } else {
    for (char c : a.chars) WmInputChar(static_cast<unsigned char>(c));
  }
}

void HandleButton(XButtonEvent& ev, bool press) {
  State& s = *S();
  Top* t = TopOfX(ev.window);
  if (!t) return;
  s.pointerTop = t->hwnd;
  POINT p = ScreenPoint(*t, ev.x, ev.y);
  switch (ev.button) {
    case Button1: WmInputMouse(press ? WM_LBUTTONDOWN : WM_LBUTTONUP, p, 0); break;
    case Button2: WmInputMouse(press ? WM_MBUTTONDOWN : WM_MBUTTONUP, p, 0); break;
    case Button3: WmInputMouse(press ? WM_RBUTTONDOWN : WM_RBUTTONUP, p, 0); break;
    // X reports a wheel notch as a press and a release of button 4 or 5; acting on the press alone
    // gives one WHEEL_DELTA for each notch.
    case Button4:
      if (press) WmInputMouse(WM_MOUSEWHEEL, p, WHEEL_DELTA);
      break;
    case Button5:
      if (press) WmInputMouse(WM_MOUSEWHEEL, p, -WHEEL_DELTA);
      break;
  }
}

void HandleMotion(XMotionEvent& ev) {
  State& s = *S();
  // Only the latest position of a burst matters.
  XEvent next;
  while (XCheckTypedWindowEvent(s.dpy, ev.window, MotionNotify, &next)) ev = next.xmotion;
  Top* t = TopOfX(ev.window);
  if (!t) return;
  s.pointerTop = t->hwnd;
  WmInputMouse(WM_MOUSEMOVE, ScreenPoint(*t, ev.x, ev.y), 0);
}

// The cursor last set (SetCursor keeps it; reading it is setting it back).
void ApplyCursor() {
  State& s = *S();
  Top* t = TopOf(s.pointerTop);
  if (!t || !t->xw) return;
  HCURSOR cur = SetCursor(nullptr);
  SetCursor(cur);
  // The handle is compared as a number; values not listed below keep the left arrow.
  unsigned long id = reinterpret_cast<unsigned long>(cur);
  unsigned shape = XC_left_ptr;
  switch (id) {
    case 32513: shape = XC_xterm; break;
    case 32514: case 32650: shape = XC_watch; break;
    case 32515: shape = XC_crosshair; break;
    case 32642: case 32643: shape = XC_sizing; break;
    case 32644: shape = XC_sb_h_double_arrow; break;
    case 32645: shape = XC_sb_v_double_arrow; break;
    case 32646: shape = XC_fleur; break;
    case 32648: shape = XC_X_cursor; break;
    case 32649: shape = XC_hand2; break;
  }
  if (shape == t->cursor) return;
  t->cursor = shape;
  Cursor c = XCreateFontCursor(s.dpy, shape);
  XDefineCursor(s.dpy, t->xw, c);
  // The server keeps a cursor alive while a window uses it, so our reference can go at once.
  XFreeCursor(s.dpy, c);
}

}  // namespace wpx11
