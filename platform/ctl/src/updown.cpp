// The up-down control "msctls_updown32": range and position (16 and 32
// bits), its buddy (placed beside, shown as an integer, arrow keys),
// UDN_DELTAPOS before every step and WM_VSCROLL / WM_HSCROLL after it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ctlint.h"
#include "win/commctrl.h"

namespace ctl {
namespace {

// State of one control. UpdownProc changes it on messages to the control itself, and BuddyProc
// reaches the same object when a key goes to the buddy. The range may run either way, so code that
// needs the smaller or larger end takes the min or max of lo and hi.
struct UpDown : Base {
  int lo = 100, hi = 0;  // the platform's default range runs backwards
  int pos = 0;
  // Either 10 or 16, because UDM_SETBASE turns other values away.
  int base = 10;
  HWND buddy = nullptr;
  // The buddy's own window procedure, held while BuddyProc stands in for it. It is null when the
  // buddy is not subclassed, which happens without UDS_ARROWKEYS.
  WNDPROC buddyProc = nullptr;
  int pressed = 0;  // 1 up (right), -1 down (left)
};

bool Horz(HWND h) { return (Style(h) & UDS_HORZ) != 0; }

std::string Format(HWND h, const UpDown& u, int v) {
  char buf[32];
  if (u.base == 16) {
    // The cast prints a negative value as its 32-bit pattern, so -1 becomes 0xFFFFFFFF. Shorter
    // values are padded to four digits: 255 gives 0x00FF.
    snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(v));
    return buf;
  }
  snprintf(buf, sizeof buf, "%d", v);
  if (Style(h) & UDS_NOTHOUSANDS) return buf;
  std::string out;
  // The sign is set aside so that it is not counted as a digit: -1234 must become -1,234.
  const char* digits = buf[0] == '-' ? buf + 1 : buf;
  if (digits != buf) out += '-';
  size_t n = strlen(digits);
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in where the digits still to come are a multiple of three. For 1234567, n is 7,
    // so commas precede i = 1 (six left) and i = 4 (three left): 1,234,567.
    if (i && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void ShowInBuddy(HWND h, const UpDown& u) {
  if (u.buddy && (Style(h) & UDS_SETBUDDYINT)) SetWindowText(u.buddy, Format(h, u, u.pos).c_str());
}

// Reads the buddy's number back; false when its text is not one.
bool ReadBuddy(const UpDown& u, int* v) {
  std::string t = TextOf(u.buddy);
  // Format puts commas in, and strtol would stop at the first one, so they are removed before
  // parsing.
  t.erase(std::remove(t.begin(), t.end(), ','), t.end());
  if (t.empty()) return false;
  char* end = nullptr;
  // With base 16 strtol also takes the 0x prefix, so Format's hexadecimal text reads back.
  long n = strtol(t.c_str(), &end, u.base == 16 ? 16 : 10);
  while (end && (*end == ' ')) ++end;
  // Text left over after the number refuses the whole: 12abc stops at the a. On false, *v is left
  // untouched and callers must not use it.
  if (!end || *end) return false;
  *v = static_cast<int>(n);
  return true;
}

// The ends are put in order first because std::clamp is undefined when its lower bound exceeds its
// upper one, as the default range 100 to 0 would make it.
int UpdownClamp(const UpDown& u, int v) { return std::clamp(v, std::min(u.lo, u.hi), std::max(u.lo, u.hi)); }

// One step in a direction (+1 toward the maximum).
void UpdownStep(HWND h, UpDown& u, int dir) {
  // A number typed into the buddy becomes the starting point, pulled into the range first. With a
  // range of 0 to 100, a typed 5000 steps from 100. Unreadable text leaves the stored position as
  // the start.
  if (u.buddy && (Style(h) & UDS_SETBUDDYINT)) {
    int v;
    if (ReadBuddy(u, &v)) u.pos = UpdownClamp(u, v);
  }
  // Up means toward hi, even when hi is the smaller end. With the default range, lo 100 and hi 0,
  // an up step from 50 has delta -1 and gives 49.
  int delta = u.hi >= u.lo ? dir : -dir;
  NMUPDOWN nm{};
  nm.iPos = u.pos;
  nm.iDelta = delta;
  if (NotifyNm(h, &nm.hdr, UDN_DELTAPOS)) return;  // the parent refused
  // The delta is read back from the structure after the notification, so a parent that changed
  // iDelta decides the size of the step.
  int next = u.pos + nm.iDelta;
  int mn = std::min(u.lo, u.hi), mx = std::max(u.lo, u.hi);
  // Overshoot is dropped, not carried round. In a range of 0 to 10, a step of 5 from 8 lands on 0
  // with UDS_WRAP and on 10 without it.
  if (next > mx) next = (Style(h) & UDS_WRAP) ? mn : mx;
  if (next < mn) next = (Style(h) & UDS_WRAP) ? mx : mn;
  bool moved = next != u.pos;
  u.pos = next;
  if (moved) ShowInBuddy(h, u);
  // Sent even when the position stayed at an end. The message has room for 16 bits of position, so
  // 70000 arrives as 4464, and a parent with a wider range has to ask with UDM_GETPOS32.
  if (HWND p = GetParent(h))
    SendMessage(p, Horz(h) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(u.pos)), reinterpret_cast<LPARAM>(h));
}

// Tells the parent that a run of steps is over. It follows UpdownStep after a key, and comes on
// button release after a mouse press.
void EndScroll(HWND h) {
  if (HWND p = GetParent(h)) SendMessage(p, Horz(h) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(h));
}

LRESULT BuddyProc(HWND b, UINT msg, WPARAM wParam, LPARAM lParam);

// Places the control beside its buddy and takes its width off the buddy.
void Attach(HWND h, UpDown& u, HWND buddy) {
  // The former buddy must get its procedure back before the saved pointer is overwritten below,
  // otherwise it would stay on BuddyProc with nothing to forward to.
  if (u.buddy && u.buddyProc && IsWindow(u.buddy)) {
    SetWindowLongPtr(u.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(u.buddyProc));
    RemoveProp(u.buddy, "WpUpDown");
  }
  u.buddy = buddy;
  u.buddyProc = nullptr;
  if (!buddy) return;
  DWORD st = Style(h);
  if (st & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
    RECT br, me;
    GetWindowRect(buddy, &br);
    GetWindowRect(h, &me);
    HWND p = GetParent(h);
    // MoveWindow places child windows in parent coordinates while GetWindowRect gives screen ones.
    // The rectangle is converted as its two corner points.
    MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&br), 2);
    int w = me.right - me.left;
    // The pair keeps the buddy's old outline. A buddy from 10 to 90 with a control 16 wide ends as
    // buddy 10 to 74 and control 74 to 90.
    if (st & UDS_ALIGNRIGHT) {
      MoveWindow(buddy, br.left, br.top, std::max(0, static_cast<int>(br.right - br.left) - w), br.bottom - br.top, TRUE);
      MoveWindow(h, br.right - w, br.top, w, br.bottom - br.top, TRUE);
    } else {
      MoveWindow(buddy, br.left + w, br.top, std::max(0, static_cast<int>(br.right - br.left) - w), br.bottom - br.top, TRUE);
      MoveWindow(h, br.left, br.top, w, br.bottom - br.top, TRUE);
    }
  }
  if (st & UDS_ARROWKEYS) {
    // The property comes before the new procedure, since BuddyProc finds its control through it.
    SetProp(buddy, "WpUpDown", h);
    u.buddyProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc)));
  }
  ShowInBuddy(h, u);
}

LRESULT BuddyProc(HWND b, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto h = static_cast<HWND>(GetProp(b, "WpUpDown"));
  // The shared pointer keeps the state alive through the step, even if the parent destroys the
  // control while handling a notification.
  auto u = h ? std::dynamic_pointer_cast<UpDown>(FindState(h)) : nullptr;
  if (!u || !u->buddyProc) return DefWindowProc(b, msg, wParam, lParam);
  // Copied because the WM_NCDESTROY branch clears the field, yet the last line still has to
  // forward the message.
  WNDPROC old = u->buddyProc;
  if (msg == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
    UpdownStep(h, *u, wParam == VK_UP ? 1 : -1);
    EndScroll(h);
    return 0;
  }
  // In a dialog the arrow keys would otherwise move the focus and not reach this procedure as
  // WM_KEYDOWN.
  if (msg == WM_GETDLGCODE) return CallWindowProc(old, b, msg, wParam, lParam) | DLGC_WANTARROWS;
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtr(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemoveProp(b, "WpUpDown");
    // The state forgets the dying buddy, so later steps neither write to it nor restore its
    // procedure.
    u->buddy = nullptr;
    u->buddyProc = nullptr;
  }
  return CallWindowProc(old, b, msg, wParam, lParam);
}

void PaintUpDown(HWND h, UpDown& u, WPARAM wParam) {
  Paint p(h, wParam);
  if (!p.dc) return;
  RECT r;
  GetClientRect(h, &r);
  RECT a = r, b = r;
  UINT inactive = IsWindowEnabled(h) ? 0 : DFCS_INACTIVE;
  if (Horz(h)) {
    a.right = b.left = (r.left + r.right) / 2;
    DrawFrameControl(p.dc, &a, DFC_SCROLL, DFCS_SCROLLLEFT | inactive | (u.pressed < 0 ? DFCS_PUSHED : 0));
    DrawFrameControl(p.dc, &b, DFC_SCROLL, DFCS_SCROLLRIGHT | inactive | (u.pressed > 0 ? DFCS_PUSHED : 0));
  } else {
    // For an odd height the extra pixel goes to the lower half. Pressed 1 means up here but right
    // in the horizontal case, hence the opposite signs in the two branches.
    a.bottom = b.top = (r.top + r.bottom) / 2;
    DrawFrameControl(p.dc, &a, DFC_SCROLL, DFCS_SCROLLUP | inactive | (u.pressed > 0 ? DFCS_PUSHED : 0));
    DrawFrameControl(p.dc, &b, DFC_SCROLL, DFCS_SCROLLDOWN | inactive | (u.pressed < 0 ? DFCS_PUSHED : 0));
  }
}

LRESULT UpdownProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<UpDown>(h);
  UpDown& u = *sp;
  switch (msg) {
    case WM_CREATE:
      if (Style(h) & UDS_AUTOBUDDY) Attach(h, u, GetWindow(h, GW_HWNDPREV));
      return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      PaintUpDown(h, u, wParam);
      return 0;
    // The two painted halves cover the whole client area, so no background needs erasing.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!IsWindowEnabled(h)) return 0;
      RECT r;
      GetClientRect(h, &r);
      int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // The click is sorted by half: in a control 20 high, y from 0 to 9 is up and from 10 on is
      // down.
      u.pressed = Horz(h) ? (x >= (r.left + r.right) / 2 ? 1 : -1) : (y < (r.top + r.bottom) / 2 ? 1 : -1);
      SetCapture(h);
      InvalidateRect(h, nullptr, FALSE);
      if (u.buddy && IsWindowVisible(u.buddy)) SetFocus(u.buddy);
      UpdownStep(h, u, u.pressed);
      return 0;
    }
    case WM_LBUTTONUP:
      if (u.pressed) {
        // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED,
        // whose branch then finds nothing left to do.
        u.pressed = 0;
        if (GetCapture() == h) ReleaseCapture();
        InvalidateRect(h, nullptr, FALSE);
        EndScroll(h);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (u.pressed) {
        u.pressed = 0;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      if ((Style(h) & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT)) {
        UpdownStep(h, u, (wParam == VK_UP || wParam == VK_RIGHT) ? 1 : -1);
        EndScroll(h);
        return 0;
      }
      break;
    case UDM_SETRANGE:
      // The upper end travels in the low word and the lower end in the high word. Both are signed,
      // so 0xFFFF means -1.
      u.hi = static_cast<short>(LOWORD(lParam));
      u.lo = static_cast<short>(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(u.hi), static_cast<WORD>(u.lo));
    case UDM_SETRANGE32:
      u.lo = static_cast<int>(wParam);
      u.hi = static_cast<int>(lParam);
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = u.lo;
      if (lParam) *reinterpret_cast<int*>(lParam) = u.hi;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = u.pos;
      u.pos = UpdownClamp(u, msg == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam));
      ShowInBuddy(h, u);
      return msg == UDM_SETPOS ? static_cast<WORD>(old) : old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
      bool err = false;
      if (u.buddy && (Style(h) & UDS_SETBUDDYINT)) {
        int v;
        // Unlike a step, a query does not pull a typed number into the range: a number outside it
        // counts as an error, and the stored position is returned.
        if (ReadBuddy(u, &v) && v >= std::min(u.lo, u.hi) && v <= std::max(u.lo, u.hi)) u.pos = v;
        else err = true;
      }
      if (msg == UDM_GETPOS32) {
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = err ? TRUE : FALSE;
        return u.pos;
      }
      return MAKELONG(static_cast<WORD>(u.pos), err ? 1 : 0);
    }
    case UDM_SETBUDDY: {
      HWND old = u.buddy;
      Attach(h, u, reinterpret_cast<HWND>(wParam));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(u.buddy);
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      int old = u.base;
      u.base = static_cast<int>(wParam);
      ShowInBuddy(h, u);
      return old;
    }
    case UDM_GETBASE: return u.base;
    case UDM_SETACCEL: return TRUE;
    case UDM_GETACCEL: return 0;
    case WM_NCDESTROY:
      // The control may go before its buddy, which must then have its own procedure back before
      // the state is dropped.
      if (u.buddy && u.buddyProc && IsWindow(u.buddy)) {
        SetWindowLongPtr(u.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(u.buddyProc));
        RemoveProp(u.buddy, "WpUpDown");
      }
      DropState(h);
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterUpDown() { RegisterClass(UPDOWN_CLASS, UpdownProc); }

}  // namespace ctl
