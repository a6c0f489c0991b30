// The BUTTON class: push and default push buttons, check boxes (2- and
// 3-state, automatic or not), radio buttons with their group, group boxes
// and owner-drawn buttons, in the classic look.
#include "ctlint.h"

namespace ctl {
namespace {

// Implements the window procedure shared by every kind of button. The kind and its options are
// read from the window style at each message, while this struct keeps what the style cannot: check
// state, press state and image. Mouse and Space presses go through SetPushed, and a completed
// press, BM_CLICK or a plus or minus key ends in Click, which updates the automatic kinds and then
// notifies the parent. Painting goes through Draw, which picks a painter by kind. BM_SETCHECK
// changes the state without a click notification.
struct Button : Base {
  // Holds a BST_ value: 0 unchecked, 1 checked, 2 indeterminate.
  int check = 0;
  bool pushed = false;    // drawn pressed (mouse held inside, or Space down)
  bool mouseDown = false;  // the press began on this button
  // Space went down here and has not come up yet; WM_KEYUP clicks only if this is set.
  bool spaceDown = false;
  // Not owned: BM_SETIMAGE hands the previous handle back to the sender, and nothing here deletes
  // it.
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
};

// The kinds are numbers, not flags, so they must be compared whole: BS_AUTOCHECKBOX is 3 and
// shares bits with both BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2).
DWORD Type(HWND h) { return Style(h) & BS_TYPEMASK; }
bool IsPush(DWORD t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_PUSHBOX; }
bool IsCheck(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

void UncheckGroup(HWND h) {
  // The group runs from the nearest WS_GROUP at or before this button to
  // the next WS_GROUP.
  HWND first = h;
  // Without any WS_GROUP before the button, the walk stops at the first sibling.
  while (!(Style(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The first window is exempt because its own WS_GROUP opens the group rather than ending it.
    if (c != first && (Style(c) & WS_GROUP)) break;
    // Members are recognised by their dialog code, not their class, so other controls in the group
    // are passed over. The message also takes the tab stop away from the buttons it clears. The
    // clicked button is skipped; Click checks it afterwards.
    if (c != h && (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) SendMessage(c, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// The non-automatic kinds keep their check state here; the parent changes it with BM_SETCHECK if
// it wants to.
void Click(HWND h, Button& b) {
  DWORD t = Type(h);
  if (t == BS_AUTOCHECKBOX) b.check = b.check ? BST_UNCHECKED : BST_CHECKED;
  // Goes unchecked, checked, indeterminate and back: 0, 1, 2, 0.
  if (t == BS_AUTO3STATE) b.check = (b.check + 1) % 3;
  if (t == BS_AUTORADIOBUTTON) {
    UncheckGroup(h);
    b.check = BST_CHECKED;
  }
  InvalidateRect(h, nullptr, FALSE);
  // Comes last, so a parent that reads BM_GETCHECK in its handler sees the new state.
  Notify(h, BN_CLICKED);
}

UINT DrawFlags(HWND h) {
  DWORD st = Style(h);
  UINT f = (st & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so the four cases cover both bits. With neither
  // set, push buttons and push-like ones centre their text and the rest align left.
  switch (st & BS_CENTER) {
    case BS_LEFT: f |= DT_LEFT; break;
    case BS_RIGHT: f |= DT_RIGHT; break;
    case BS_CENTER: f |= DT_CENTER; break;
    default: f |= IsPush(Type(h)) || (st & BS_PUSHLIKE) ? DT_CENTER : DT_LEFT;
  }
  switch (st & BS_VCENTER) {
    case BS_TOP: f |= DT_TOP; break;
    case BS_BOTTOM: f |= DT_BOTTOM; break;
    default: f |= DT_VCENTER;
  }
  return f;
}

// Text (or image) of the button in a rectangle; grey and etched when disabled.
void Label(HWND h, HDC dc, Button& b, RECT r, UINT flags, RECT* drawn) {
  std::string text = TextOf(h);
  SetBkMode(dc, TRANSPARENT);
  if (b.image && (Style(h) & (BS_BITMAP | BS_ICON))) {
    // The 16 by 16 size is used only when the bitmap's own size cannot be read.
    int w = 16, ht = 16;
    if (b.imageType == IMAGE_BITMAP) {
      BITMAP bm{};
      if (GetObject(b.image, sizeof bm, &bm)) {
        w = bm.bmWidth;
        ht = bm.bmHeight;
      }
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, b.image);
      BitBlt(dc, (r.left + r.right - w) / 2, (r.top + r.bottom - ht) / 2, w, ht, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
    } else if (!DrawBuiltinIcon(dc, (r.left + r.right - 32) / 2, (r.top + r.bottom - 32) / 2, static_cast<HICON>(b.image))) {
      DrawIconEx(dc, (r.left + r.right - 32) / 2, (r.top + r.bottom - 32) / 2, static_cast<HICON>(b.image), 0, 0, 0, nullptr, 3);
    }
    // With an image the whole rectangle is reported, so a check box's focus frame surrounds the
    // label area and not just the picture.
    if (drawn) *drawn = r;
    return;
  }
  RECT calc = r;
  // Measuring starts from the full rectangle, so wrapped text breaks at the real width.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &calc, (flags & ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
  int w = calc.right - calc.left, ht = calc.bottom - calc.top;
  RECT t = r;
  // Text 40 wide in a rectangle 100 wide starts 30 from its left edge.
  if (flags & DT_CENTER) t.left = r.left + (r.right - r.left - w) / 2;
  else if (flags & DT_RIGHT) t.left = r.right - w;
  // The vertical position is worked out by hand because DrawText honours DT_VCENTER and DT_BOTTOM
  // only for single-line text, and labels may wrap.
  if (flags & DT_BOTTOM) t.top = r.bottom - ht;
  else if (!(flags & DT_TOP) || (flags & DT_VCENTER)) t.top = r.top + (r.bottom - r.top - ht) / 2;
  t.right = std::min(r.right, t.left + w);
  t.bottom = t.top + ht;
  // Centred or right-aligned text wider than the rectangle would start to its left. Text 60 wide
  // in 40 would start at -10; it is pinned to 0 so its beginning stays visible.
  if (t.left < r.left) t.left = r.left;
  UINT f = (flags & ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT)) | DT_LEFT | DT_NOCLIP;
  // The light copy, one pixel right and down, must be drawn first so that the grey text lies over
  // it.
  if (!IsWindowEnabled(h)) {
    RECT e = t;
    OffsetRect(&e, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &e, f);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &t, f);
  if (drawn) *drawn = t;
}

void PaintPush(HWND h, HDC dc, Button& b, bool pushLike) {
  RECT r;
  GetClientRect(h, &r);
  // The brush goes unused, as the face is filled with COLOR_BTNFACE below. The text colour is set
  // after this call, so it replaces one chosen there.
  HBRUSH br = CtlColor(h, dc, WM_CTLCOLORBTN);
  (void)br;
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  bool focused = GetFocus() == h;
  bool def = Type(h) == BS_DEFPUSHBUTTON;
  // A push-like check box or radio button stays down while checked, even with no press in
  // progress.
  bool down = b.pushed || (pushLike && b.check == BST_CHECKED);
  FillRect(dc, &r, SysBrush(COLOR_BTNFACE));
  RECT e = r;
  // The dark frame takes one pixel on each side, so the edge is drawn inside it.
  if (def || (focused && !pushLike)) {
    FrameRect(dc, &e, SysBrush(COLOR_WINDOWFRAME));
    InflateRect(&e, -1, -1);
  }
  if (b.pushed) {
    FrameRect(dc, &e, SysBrush(COLOR_BTNSHADOW));
  } else if (down) {
    DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT);
  } else {
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
  }
  RECT t = r;
  InflateRect(&t, -4, -3);
  // The label moves with the face to look pressed in.
  if (down) OffsetRect(&t, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  Label(h, dc, b, t, DrawFlags(h), nullptr);
  if (focused) {
    RECT f = r;
    InflateRect(&f, -4, -4);
    DrawFocusRect(dc, &f);
  }
}

void PaintCheck(HWND h, HDC dc, Button& b) {
  RECT r;
  GetClientRect(h, &r);
  HBRUSH br = CtlColor(h, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, br);
  DWORD t = Type(h);
  const int box = 13;
  bool left = !(Style(h) & BS_LEFTTEXT);
  // In a client area 23 high, (23 - 13) / 2 puts the box at 5.
  int top = (r.bottom - box) / 2;
  if ((Style(h) & BS_VCENTER) == BS_TOP) top = 1;
  RECT bx = left ? RECT{0, top, box, top + box} : RECT{r.right - box, top, r.right, top + box};
  UINT state = IsRadio(t) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (b.check == BST_CHECKED) state |= DFCS_CHECKED;
  if (b.check == BST_INDETERMINATE && IsCheck(t)) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (b.pushed) state |= DFCS_PUSHED;
  if (!IsWindowEnabled(h)) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &bx, DFC_BUTTON, state);
  RECT tr = r;
  if (left)
    tr.left = box + 4;
  else
    tr.right = r.right - box - 4;
  RECT drawn;
  UINT flags = DrawFlags(h);
  Label(h, dc, b, tr, flags, &drawn);
  // The focus frame follows the text, so a button without any gets none. It is grown a little and
  // then clipped to the client area.
  if (GetFocus() == h && !TextOf(h).empty()) {
    InflateRect(&drawn, 1, 1);
    drawn.right += 1;
    IntersectRect(&drawn, &drawn, &r);
    DrawFocusRect(dc, &drawn);
  }
}

void PaintGroup(HWND h, HDC dc, Button& b) {
  RECT r;
  GetClientRect(h, &r);
  HBRUSH br = CtlColor(h, dc, WM_CTLCOLORSTATIC);
  std::string text = TextOf(h);
  int lh = LineHeight(dc);
  // The frame starts half a line down so its top edge runs through the middle of the caption: with
  // a line height of 12 it starts at 6.
  RECT frame{r.left, r.top + lh / 2, r.right, r.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (text.empty()) return;
  RECT t{r.left + 8, r.top, r.right - 8, r.top + lh};
  RECT calc = t;
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &calc, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
  RECT gap{t.left - 2, t.top, std::min(t.right, calc.right + 2), t.bottom};
  // Wipes the frame behind the caption, so it must come after the edge and before the text.
  FillRect(dc, &gap, br);
  Label(h, dc, b, t, DT_SINGLELINE | DT_LEFT | DT_TOP, nullptr);
}

void PaintOwner(HWND h, HDC dc, Button& b, UINT action) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
  dis.itemAction = action;
  dis.itemState = (b.pushed ? ODS_SELECTED : 0) | (GetFocus() == h ? ODS_FOCUS : 0) | (!IsWindowEnabled(h) ? ODS_DISABLED : 0);
  dis.hwndItem = h;
  dis.hDC = dc;
  GetClientRect(h, &dis.rcItem);
  CtlColor(h, dc, WM_CTLCOLORBTN);
  HWND p = GetParent(h);
  if (p) SendMessage(p, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// The kinds tested first ignore BS_PUSHLIKE; it changes the look only of those that would
// otherwise reach PaintCheck.
void Draw(HWND h, HDC dc, Button& b) {
  DWORD t = Type(h);
  if (t == BS_OWNERDRAW) return PaintOwner(h, dc, b, ODA_DRAWENTIRE);
  if (t == BS_GROUPBOX) return PaintGroup(h, dc, b);
  if (IsPush(t) || t == BS_USERBUTTON) return PaintPush(h, dc, b, false);
  if (Style(h) & BS_PUSHLIKE) return PaintPush(h, dc, b, true);
  PaintCheck(h, dc, b);
}

void SetPushed(HWND h, Button& b, bool on) {
  // Repeated calls with the same state neither repaint nor notify, so mouse moves within the
  // button and Space auto-repeat have no further effect.
  if (b.pushed == on) return;
  b.pushed = on;
  InvalidateRect(h, nullptr, FALSE);
  if (Style(h) & BS_NOTIFY) Notify(h, on ? BN_HILITE : BN_UNHILITE);
}

bool Inside(HWND h, LPARAM lParam) {
  RECT r;
  GetClientRect(h, &r);
  // The coordinates are read as signed, because a captured mouse can be left of or above the
  // window.
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&r, p);
}

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto st = StateOf<Button>(h);
  Button& b = *st;
  DWORD t = Type(h);
  switch (msg) {
    case WM_GETDLGCODE:
      switch (t) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: case BS_PUSHBOX: case BS_OWNERDRAW: case BS_USERBUTTON:
          return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        // UncheckGroup looks for this radio flag to find the members of a group.
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      Paint p(h, wParam);
      if (p.dc) Draw(h, p.dc, b);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      // The new text is stored before the repaint is asked for.
      LRESULT r = DefWindowProc(h, msg, wParam, lParam);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case BM_GETCHECK: return IsCheck(t) || IsRadio(t) ? b.check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (IsCheck(t) || IsRadio(t)) {
        int v = static_cast<int>(wParam) & 3;
        // A two-state box or a radio button cannot show the indeterminate state, so it takes it as
        // checked.
        if (v == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE) v = BST_CHECKED;
        // Only the repaint depends on a change; the tab stop below is brought up to date either
        // way.
        if (v != b.check) {
          b.check = v;
          InvalidateRect(h, nullptr, FALSE);
        }
        // A checked radio button is the group's tab stop.
        if (IsRadio(t)) {
          DWORD s = Style(h);
          DWORD ns = v ? (s | WS_TABSTOP) : (s & ~static_cast<DWORD>(WS_TABSTOP));
          if (ns != s) SetWindowLong(h, GWL_STYLE, static_cast<LONG>(ns));
        }
      }
      return 0;
    case BM_GETSTATE:
      // The parts use separate bits: checked (1), pressed (4) and focused (8) together give 13.
      return b.check | (b.pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(h, b, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      DWORD s = Style(h);
      // The default-button swap of a dialog never turns a drawn button into
      // a plain one.
      const DWORD to = static_cast<DWORD>(wParam) & BS_TYPEMASK;
      if ((s & BS_TYPEMASK) == BS_OWNERDRAW && (to == BS_PUSHBUTTON || to == BS_DEFPUSHBUTTON)) return 0;
      // Only the low 16 bits, the button's own styles, are replaced; window styles such as
      // WS_TABSTOP and WS_GROUP above them are kept.
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>((s & ~static_cast<DWORD>(0xFFFF)) | (static_cast<DWORD>(wParam) & 0xFFFF)));
      if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case BM_SETIMAGE: {
      HANDLE old = b.image;
      b.imageType = static_cast<UINT>(wParam);
      b.image = reinterpret_cast<HANDLE>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    // Asking for a kind of image other than the one stored gives 0.
    case BM_GETIMAGE: return static_cast<UINT>(wParam) == b.imageType ? reinterpret_cast<LRESULT>(b.image) : 0;
    case BM_CLICK:
      if (IsWindowEnabled(h) && t != BS_GROUPBOX) {
        b.pushed = false;
        Click(h, b);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (t == BS_GROUPBOX) return 0;
      if ((Style(h) & BS_NOTIFY) || IsRadio(t) || t == BS_OWNERDRAW) {
        // A double click on a radio button or owner-drawn one is reported as such.
        Notify(h, BN_DOUBLECLICKED);
        if (IsRadio(t)) return 0;
      }
      // Except for radio buttons, the second press counts as an ordinary one, so fast clicking
      // toggles a check box every time.
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (t == BS_GROUPBOX) return 0;
      SetFocus(h);
      // Capture lets the button see the release even when the mouse has left it.
      SetCapture(h);
      b.mouseDown = true;
      SetPushed(h, b, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button lifts it and dragging back presses it again, while mouseDown
      // remembers where the press began.
      if (b.mouseDown && GetCapture() == h) SetPushed(h, b, Inside(h, lParam));
      return 0;
    case WM_LBUTTONUP: {
      bool was = b.mouseDown;
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler then
      // finds no press to cancel.
      b.mouseDown = false;
      if (GetCapture() == h) ReleaseCapture();
      bool in = Inside(h, lParam);
      SetPushed(h, b, false);
      if (was && in) Click(h, b);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Capture went elsewhere in the middle of a press, so the press is dropped without a click.
      if (b.mouseDown) {
        b.mouseDown = false;
        SetPushed(h, b, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && t != BS_GROUPBOX) {
        b.spaceDown = true;
        SetPushed(h, b, true);
        return 0;
      }
      // Check boxes and radio buttons with the keys Windows gives them.
      if ((wParam == VK_ADD || wParam == VK_OEM_PLUS) && IsCheck(t)) {
        if (b.check != BST_CHECKED && (t == BS_AUTOCHECKBOX || t == BS_AUTO3STATE)) {
          // Click moves one step forward, so starting from unchecked ends at checked. An
          // indeterminate box goes 2, 0, 1; without the reset it would end at 0.
          b.check = BST_UNCHECKED;
          Click(h, b);
        }
        return 0;
      }
      if ((wParam == VK_SUBTRACT || wParam == VK_OEM_MINUS) && IsCheck(t)) {
        // Here the box is checked, so the toggle in Click clears it.
        if (b.check != BST_UNCHECKED && (t == BS_AUTOCHECKBOX)) Click(h, b);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && b.spaceDown) {
        b.spaceDown = false;
        bool was = b.pushed;
        SetPushed(h, b, false);
        // Space clicks on release, and only if the button is still pressed; losing the focus in
        // between clears spaceDown and so prevents it.
        if (was) Click(h, b);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      if (t == BS_OWNERDRAW) {
        HDC dc = GetDC(h);
        // An owner-drawn button is told of the focus at once with ODA_FOCUS, besides the full
        // repaint requested above.
        PaintOwner(h, dc, b, ODA_FOCUS);
        ReleaseDC(h, dc);
      }
      if (Style(h) & BS_NOTIFY) Notify(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      b.spaceDown = false;
      // A mouse press is left alone, as the button release or the loss of capture ends it.
      if (b.pushed && !b.mouseDown) SetPushed(h, b, false);
      InvalidateRect(h, nullptr, FALSE);
      if (Style(h) & BS_NOTIFY) Notify(h, BN_KILLFOCUS);
      return 0;
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message a window gets, so the state is dropped here and not
      // earlier.
      DropState(h);
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

// Must run before any button is created. Window class names ignore case, so "BUTTON" finds this
// class too.
void RegisterButton() { RegisterClass("Button", ButtonProc); }

}  // namespace ctl
