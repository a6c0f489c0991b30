// The COMBOBOX class: simple, drop-down and drop-down list, owner-drawn or
// not, with its edit field and its list (a ComboLBox popup that drops below
// the combo, or above it when the screen ends). The CB_ messages go to the
// list's LB_ twins; the list and the edit report to the combo, which tells
// its parent in CBN_ codes.
#include <algorithm>
#include <cstring>

#include "ctlint.h"

namespace ctl {
namespace {

// Joins a field, an optional edit and a list window into one control. The list holds the items and
// the current selection; Combo keeps only sizes, the open state and the selection to go back to on
// cancel. Keys, wheel and mouse reach Drop, Close and Move, which change the list, copy its
// selection into the field through ShowSelection and then notify the parent. The list and edit
// report back through WM_COMMAND, while ComboEditProc passes the list's keys up from the edit.
// Drop-down kinds keep their window at fieldHeight, so a height set from outside is stored as the
// list's.
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

struct Combo : Base {
  HWND edit = nullptr, list = nullptr;
  bool dropped = false;
  int fieldHeight = 0;   // selection field
  // Counts the field too: DropRect subtracts fieldHeight to get the room for rows.
  int droppedHeight = 0;  // the height the combo was created with
  int droppedWidth = 0;
  // Read after CBN_DROPDOWN and put back by a cancelling Close; -1 means nothing was selected.
  int dropSel = -1;       // selection when the list opened
  bool extendedUI = false;
  bool pressed = false;
  WNDPROC editProc = nullptr;
};

// The kind sits in the two low style bits and is a number, not a set of flags, so compare it
// whole.
DWORD ComboKind(HWND h) { return Style(h) & 3; }
bool HasEdit(HWND h) { return ComboKind(h) == CBS_SIMPLE || ComboKind(h) == CBS_DROPDOWN; }
int Sel(const Combo& c) { return static_cast<int>(SendMessage(c.list, LB_GETCURSEL, 0, 0)); }
std::string ItemText(const Combo& c, int i) {
  LRESULT n = SendMessage(c.list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (n < 0) return "";
  // The slack is for a list without strings, where LB_GETTEXT copies the pointer-sized item data
  // instead of text. The result is then cut at the first zero byte.
  std::string s(static_cast<size_t>(n) + sizeof(ULONG_PTR) + 1, '\0');
  SendMessage(c.list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
  s.resize(strlen(s.c_str()));
  return s;
}

int ButtonWidth() { return std::max(16, GetSystemMetrics(SM_CXVSCROLL)); }

// The selected item's text shown in the field (edit or window text).
void ShowSelection(HWND h, Combo& c) {
  int i = Sel(c);
  // Owner-drawn items without CBS_HASSTRINGS have no text to show, so the field text becomes
  // empty, as it does with no selection.
  std::string t = i >= 0 && (!(Style(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (Style(h) & CBS_HASSTRINGS)) ? ItemText(c, i) : "";
  if (c.edit) {
    SetWindowText(c.edit, t.c_str());
    SendMessage(c.edit, EM_SETSEL, 0, -1);
  }
  // Goes straight to DefWindowProc, since a WM_SETTEXT sent to the combo would come back here
  // without an edit, and to the edit otherwise. The text stored this way is what WM_GETTEXT
  // answers for a drop-down list.
  DefWindowProc(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
  InvalidateRect(h, nullptr, FALSE);
}

void ComboLayout(HWND h, Combo& c) {
  RECT r;
  GetClientRect(h, &r);
  if (c.edit) {
    // With a client width of 120 and a button of 16, right is 102, where DrawField puts the
    // button's left side; the edit then runs from 3 to 101.
    int right = ComboKind(h) == CBS_SIMPLE ? r.right : r.right - ButtonWidth() - 2;
    MoveWindow(c.edit, 3, 3, std::max(1, right - 4), std::max(1, c.fieldHeight - 6), TRUE);
  }
  if (ComboKind(h) == CBS_SIMPLE && c.list) MoveWindow(c.list, 0, c.fieldHeight, r.right, std::max(1, static_cast<int>(r.bottom) - c.fieldHeight), TRUE);
}

RECT DropRect(HWND h, Combo& c) {
  RECT wr;
  GetWindowRect(h, &wr);
  int n = static_cast<int>(SendMessage(c.list, LB_GETCOUNT, 0, 0));
  int ih = static_cast<int>(SendMessage(c.list, LB_GETITEMHEIGHT, 0, 0));
  // A droppedHeight of 120 less a field of 24 leaves 96, or six rows of 16. With three items and
  // no CBS_NOINTEGRALHEIGHT that shrinks to three rows, 50 pixels with the border. An empty list
  // still gets one row. The first item's height stands for every row.
  int rows = std::max(1, std::max(c.droppedHeight - c.fieldHeight, ih) / std::max(1, ih));
  if (!(Style(h) & CBS_NOINTEGRALHEIGHT)) rows = std::min(rows, std::max(1, n));
  int height = rows * ih + 2;
  int width = std::max(static_cast<int>(wr.right - wr.left), c.droppedWidth);
  int sh = GetSystemMetrics(SM_CYSCREEN);
  RECT d{wr.left, wr.bottom, wr.left + width, wr.bottom + height};
  // Opens upward only if the list fits there whole; otherwise it stays below, even when the screen
  // cuts it off.
  if (sh > 0 && d.bottom > sh && wr.top - height >= 0) d = RECT{wr.left, wr.top - height, wr.left + width, wr.top};
  return d;
}

// Shows or hides the list without settling the choice; Close does that. A simple combo, or a list
// already in the wanted state, is left alone without a notification.
void Drop(HWND h, Combo& c, bool open) {
  if (ComboKind(h) == CBS_SIMPLE || open == c.dropped) return;
  if (open) {
    Notify(h, CBN_DROPDOWN);  // the owner may fill the list first
    // The owner's handler may have destroyed the combo.
    if (!IsWindow(h)) return;
    // Taken after the notification, so a selection the owner makes while filling the list is the
    // one a cancel returns to.
    c.dropSel = Sel(c);
    RECT d = DropRect(h, c);
    SetWindowPos(c.list, HWND_TOPMOST, d.left, d.top, d.right - d.left, d.bottom - d.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    c.dropped = true;
    if (c.dropSel >= 0) SendMessage(c.list, LB_SETTOPINDEX, static_cast<WPARAM>(c.dropSel), 0);
    // With the capture, the list also sees presses outside itself and can report them to the
    // combo.
    SetCapture(c.list);
  } else {
    // Cleared before the capture is released and the list hidden, so a message these raise that
    // leads back to Close finds nothing to do.
    c.dropped = false;
    if (GetCapture() == c.list) ReleaseCapture();
    ShowWindow(c.list, SW_HIDE);
    Notify(h, CBN_CLOSEUP);
  }
  InvalidateRect(h, nullptr, FALSE);
}

// Closes with the choice made (ok) or the one at opening (cancel).
void Close(HWND h, Combo& c, bool ok) {
  if (!c.dropped) return;
  if (ok) {
    // The owner hears CBN_SELENDOK before CBN_CLOSEUP. No CBN_SELCHANGE is sent here, since
    // WM_COMMAND sends it when the list reports a changed selection.
    Notify(h, CBN_SELENDOK);
    Drop(h, c, false);
    ShowSelection(h, c);
  } else {
    int now = Sel(c);
    Notify(h, CBN_SELENDCANCEL);
    // The field follows the highlight while the list is open, so a cancel has to undo both. Opened
    // on item 2, moved to 5 and cancelled, the combo selects 2 again and sends CBN_SELCHANGE
    // itself, because LB_SETCURSEL doesn't notify.
    if (now != c.dropSel) {
      SendMessage(c.list, LB_SETCURSEL, static_cast<WPARAM>(c.dropSel), 0);
      ShowSelection(h, c);
      Notify(h, CBN_SELCHANGE);
    }
    Drop(h, c, false);
  }
}

void Move(HWND h, Combo& c, int to) {
  int n = static_cast<int>(SendMessage(c.list, LB_GETCOUNT, 0, 0));
  if (!n) return;
  // The selection stops at the ends and doesn't wrap: Up on item 0 asks for -1, gets 0 and returns
  // below without notifying.
  to = std::clamp(to, 0, n - 1);
  if (to == Sel(c)) return;
  SendMessage(c.list, LB_SETCURSEL, static_cast<WPARAM>(to), 0);
  ShowSelection(h, c);
  // On a closed combo the move is already the final choice; with the list open, Close sends this
  // code.
  if (!c.dropped) Notify(h, CBN_SELENDOK);
  Notify(h, CBN_SELCHANGE);
}

// Turns a key into a toggle, a close or a move. WM_KEYDOWN sends most keys straight to an open
// list, so the plain movement cases below serve mainly the closed combo.
bool Keys(HWND h, Combo& c, WPARAM vk) {
  bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  int cur = Sel(c);
  int n = static_cast<int>(SendMessage(c.list, LB_GETCOUNT, 0, 0));
  // F4 and Alt with an arrow toggle the list, and closing it this way accepts the highlighted
  // item.
  if (vk == VK_F4 || ((vk == VK_DOWN || vk == VK_UP) && alt)) {
    if (c.dropped) Close(h, c, true);
    else Drop(h, c, true);
    return true;
  }
  if (c.extendedUI && vk == VK_DOWN && !c.dropped) {
    Drop(h, c, true);
    return true;
  }
  switch (vk) {
    case VK_RETURN:
      if (c.dropped) Close(h, c, true);
      return c.dropped;
    case VK_ESCAPE:
      if (c.dropped) Close(h, c, false);
      return true;
    case VK_UP: Move(h, c, cur < 0 ? 0 : cur - 1); return true;
    case VK_DOWN: Move(h, c, cur < 0 ? 0 : cur + 1); return true;
    case VK_PRIOR: Move(h, c, cur - 8); return true;
    // With nothing selected, Page Down goes to index 7, the eighth item, or to the last one in a
    // shorter list.
    case VK_NEXT: Move(h, c, cur < 0 ? 7 : cur + 8); return true;
    case VK_HOME:
      // Home and End belong to the caret when there is an edit.
      if (c.edit) return false;
      Move(h, c, 0);
      return true;
    case VK_END:
      if (c.edit) return false;
      Move(h, c, n - 1);
      return true;
  }
  return false;
}

void DrawField(HWND h, HDC dc, Combo& c) {
  RECT r;
  GetClientRect(h, &r);
  DWORD kind = ComboKind(h);
  HBRUSH face = CtlColor(h, dc, c.edit ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
  if (kind == CBS_SIMPLE) {
    RECT f{0, 0, r.right, c.fieldHeight};
    DrawEdge(dc, &f, EDGE_SUNKEN, BF_RECT);
    return;
  }
  RECT f{0, 0, r.right, std::min<LONG>(r.bottom, c.fieldHeight)};
  FillRect(dc, &f, face);
  // BF_ADJUST shrinks f to the inside of the edge, and the button and text rectangles are measured
  // from that.
  DrawEdge(dc, &f, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT b{f.right - ButtonWidth(), f.top, f.right, f.bottom};
  DrawFrameControl(dc, &b, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (c.pressed ? DFCS_PUSHED | DFCS_FLAT : 0) | (IsWindowEnabled(h) ? 0 : DFCS_INACTIVE));
  if (c.edit) return;
  RECT t{f.left + 1, f.top + 1, b.left - 1, f.bottom - 1};
  // While the list is open it carries the highlight, so the field gives up its own.
  bool focus = GetFocus() == h && !c.dropped;
  int i = Sel(c);
  if (Style(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    // No selection becomes the unsigned form of -1, and the item data is then 0. ODS_COMBOBOXEDIT
    // tells the owner it is drawing the field and not a list row.
    dis.itemID = static_cast<UINT>(i);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT | (focus ? ODS_SELECTED | ODS_FOCUS : 0) | (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = t;
    dis.itemData = i >= 0 ? static_cast<ULONG_PTR>(SendMessage(c.list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) : 0;
    if (HWND p = GetParent(h)) SendMessage(p, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  if (focus) {
    FillRect(dc, &t, SysBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  std::string text = i >= 0 ? ItemText(c, i) : "";
  RECT tt = t;
  tt.left += 2;
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &tt, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  if (focus) DrawFocusRect(dc, &t);
}

// The edit field of a combo: the keys of the list go to the combo.
LRESULT ComboEditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(h);
  if (msg == WM_KEYDOWN) {
    switch (wParam) {
      case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_F4: case VK_RETURN: case VK_ESCAPE:
        SendMessage(combo, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
  }
  // Both answers are joined so that the combo can claim Enter and Escape for its open list while
  // the edit keeps its own needs.
  if (msg == WM_GETDLGCODE) return EditProc(h, msg, wParam, lParam) | SendMessage(combo, WM_GETDLGCODE, wParam, lParam);
  // These characters follow the key presses already handed to the combo and must not reach the
  // edit as input.
  if (msg == WM_CHAR && (wParam == '\r' || wParam == 27)) return 0;
  return EditProc(h, msg, wParam, lParam);
}

LRESULT ComboProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<Combo>(h);
  Combo& c = *sp;
  // Until WM_CREATE has made the list there is nothing to forward to. The dropped state lives in
  // Combo and can be answered anyway.
  if (msg >= CB_ADDSTRING && msg <= CB_INITSTORAGE && !c.list && msg != CB_GETDROPPEDSTATE) return CB_ERR;
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      DWORD st = Style(h);
      // The scroll-bar styles belong to the list (which always has its bar),
      // never to the field.
      if (st & (WS_VSCROLL | WS_HSCROLL)) {
        SetWindowLong(h, GWL_STYLE, static_cast<LONG>(st & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL)));
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      }
      c.droppedHeight = cs ? cs->cy : 100;
      c.fieldHeight = LineHeight(MeasureDC(FontOf(h))) + 8;
      // DropRect already sizes the popup to whole rows, so the list is told not to round its own
      // height.
      DWORD ls = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      if (st & CBS_SORT) ls |= LBS_SORT;
      if (st & CBS_HASSTRINGS) ls |= LBS_HASSTRINGS;
      if (st & CBS_OWNERDRAWFIXED) ls |= LBS_OWNERDRAWFIXED;
      if (st & CBS_OWNERDRAWVARIABLE) ls |= LBS_OWNERDRAWVARIABLE;
      HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(h, GWLP_HINSTANCE));
      // A simple combo's list is a child below the field. The others need a popup, because a child
      // would be clipped to a window only as high as the field.
      if (ComboKind(h) == CBS_SIMPLE)
        c.list = CreateWindowEx(0, "ComboLBox", "", WS_CHILD | WS_VISIBLE | ls, 0, c.fieldHeight, cs ? cs->cx : 100,
                                std::max(1, c.droppedHeight - c.fieldHeight), h, reinterpret_cast<HMENU>(kListId), inst, h);
      else
        c.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP | ls, 0, 0, cs ? cs->cx : 100, 100, h,
                                nullptr, inst, h);
      // Returning -1 makes the creation of the combo fail; a missing edit, by contrast, is
      // tolerated and tested for wherever it is used.
      if (!c.list) return -1;
      if (HasEdit(h)) {
        DWORD es = WS_CHILD | WS_VISIBLE | ES_LEFT | ES_NOHIDESEL | ((st & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0) |
                   ((st & CBS_UPPERCASE) ? ES_UPPERCASE : 0) | ((st & CBS_LOWERCASE) ? ES_LOWERCASE : 0);
        c.edit = CreateWindowEx(0, "Edit", cs && cs->lpszName ? cs->lpszName : "", es, 3, 3, 10, 10, h,
                                reinterpret_cast<HMENU>(kEditId), inst, nullptr);
        if (c.edit) SetWindowLongPtr(c.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboEditProc));
      }
      // The height passed equals fieldHeight, so WM_WINDOWPOSCHANGING lets it through and
      // droppedHeight keeps the height from creation.
      if (ComboKind(h) != CBS_SIMPLE && cs)  // the window is the field; the list drops below it
        SetWindowPos(h, nullptr, 0, 0, cs->cx, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      ComboLayout(h, c);
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // A drop-down combo's window is its field: a height given to it is
      // the height of the list it drops, as the combo was created, so that
      // the list opens under the field wherever the combo is moved.
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      // With a field of 24, a resize to 200 stores 200 for the list and leaves the window at 24. A
      // height of exactly 24 changes nothing stored, which lets the combo resize itself.
      if (wp && ComboKind(h) != CBS_SIMPLE && !(wp->flags & SWP_NOSIZE) && c.fieldHeight > 0 &&
          wp->cy != c.fieldHeight) {
        c.droppedHeight = wp->cy;
        wp->cy = c.fieldHeight;
      }
      return 0;
    }
    case WM_SIZE: ComboLayout(h, c); return 0;
    case WM_SETFONT:
      DefWindowProc(h, msg, wParam, lParam);
      if (c.edit) SendMessage(c.edit, WM_SETFONT, wParam, lParam);
      if (c.list) SendMessage(c.list, WM_SETFONT, wParam, lParam);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      auto* m = reinterpret_cast<MSG*>(lParam);
      // Inside a dialog this keeps Enter and Escape from pressing the default or Cancel button
      // while the list is open, so they close the list instead.
      if (c.dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE)) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      Paint p(h, wParam);
      if (p.dc) DrawField(h, p.dc, c);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      // The edit's and list's colours are the parent's to choose.
      if (HWND p = GetParent(h)) return SendMessage(p, msg, wParam, lParam);
      return 0;
    case WM_COMMAND: {
      HWND from = reinterpret_cast<HWND>(lParam);
      UINT code = HIWORD(wParam);
      if (from == c.list) {
        if (code == 0xFFFF) Close(h, c, true);        // chosen with the mouse
        else if (code == 0xFFFD) Close(h, c, false);  // pressed outside
        else if (code == LBN_SELCHANGE) {
          ShowSelection(h, c);
          // A simple combo has no list to close, so the choice counts as made at once.
          if (ComboKind(h) == CBS_SIMPLE) Notify(h, CBN_SELENDOK);
          Notify(h, CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK) {
          Notify(h, CBN_DBLCLK);
        }
        return 0;
      }
      if (from == c.edit) {
        switch (code) {
          case EN_CHANGE: Notify(h, CBN_EDITCHANGE); break;
          case EN_UPDATE: Notify(h, CBN_EDITUPDATE); break;
          case EN_SETFOCUS: Notify(h, CBN_SETFOCUS); break;
          case EN_KILLFOCUS:
            // The list closes as cancelled before the parent learns that the focus is gone.
            if (c.dropped) Close(h, c, false);
            Notify(h, CBN_KILLFOCUS);
            break;
        }
        return 0;
      }
      return 0;
    }
    // Item messages from the list go to the combo's parent, and its answer, such as a
    // WM_COMPAREITEM order, goes back to the list.
    case WM_MEASUREITEM: case WM_DRAWITEM: case WM_DELETEITEM: case WM_COMPAREITEM:
      if (HWND p = GetParent(h)) return SendMessage(p, msg, wParam, lParam);
      return 0;
    case WM_SETTEXT:
      if (c.edit) return SendMessage(c.edit, WM_SETTEXT, wParam, lParam);
      {
        // A drop-down list shows only its items: select the one named, if any.
        LRESULT i = lParam ? SendMessage(c.list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam) : LB_ERR;
        // A name that isn't in the list arrives here as -1, which clears the selection and empties
        // the field.
        SendMessage(c.list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        ShowSelection(h, c);
        return i >= 0 ? TRUE : CB_ERR;
      }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (c.edit) return SendMessage(c.edit, msg, wParam, lParam);
      break;
    case WM_SETFOCUS:
      if (c.edit) {
        SetFocus(c.edit);
        SendMessage(c.edit, EM_SETSEL, 0, -1);
        return 0;
      }
      InvalidateRect(h, nullptr, FALSE);
      Notify(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // With an edit, the combo loses the focus just by handing it on. The parent's focus codes
      // then come from EN_SETFOCUS and EN_KILLFOCUS, not from here.
      if (c.edit) return 0;
      if (c.dropped && reinterpret_cast<HWND>(wParam) != c.list) Close(h, c, false);
      InvalidateRect(h, nullptr, FALSE);
      Notify(h, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (c.edit) EnableWindow(c.edit, static_cast<BOOL>(wParam));
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
      if (c.dropped && wParam != VK_F4 && wParam != VK_RETURN && wParam != VK_ESCAPE && !(GetKeyState(VK_MENU) & 0x8000)) {
        // The open list moves its highlight; the choice comes with Enter.
        SendMessage(c.list, WM_KEYDOWN, wParam, lParam);
        return 0;
      }
      Keys(h, c, wParam);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt with an arrow arrives as a system key. Others go on to DefWindowProc, which needs them
      // for such things as Alt+F4.
      if (wParam == VK_DOWN || wParam == VK_UP) {
        Keys(h, c, wParam);
        return 0;
      }
      break;
    case WM_CHAR:
      if (c.edit) return SendMessage(c.edit, msg, wParam, lParam);
      if (wParam >= 0x20) {
        char s[2] = {static_cast<char>(wParam), 0};
        // The search starts after the selected item and wraps round, so repeating a letter steps
        // through the items that begin with it.
        LRESULT i = SendMessage(c.list, LB_FINDSTRING, static_cast<WPARAM>(Sel(c)), reinterpret_cast<LPARAM>(s));
        if (i >= 0) Move(h, c, static_cast<int>(i));
      }
      return 0;
    case WM_MOUSEWHEEL:
      if (c.dropped) return SendMessage(c.list, msg, wParam, lParam);
      // Rolling up one notch, +120, moves one item back and -240 moves two forward; a turn smaller
      // than a notch divides to 0 and moves nothing.
      Move(h, c, Sel(c) - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (ComboKind(h) == CBS_SIMPLE) return 0;
      RECT r;
      GetClientRect(h, &r);
      bool onButton = GET_X_LPARAM(lParam) >= r.right - ButtonWidth() - 2;
      // With an edit, only the button opens the list; without one, the whole field does.
      if (c.edit && !onButton) return 0;
      if (GetFocus() != h && GetFocus() != c.edit) SetFocus(c.edit ? c.edit : h);
      if (c.dropped) {
        Close(h, c, false);
      } else {
        c.pressed = true;
        Drop(h, c, true);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      if (c.pressed) {
        c.pressed = false;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case CB_ADDSTRING: return SendMessage(c.list, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return SendMessage(c.list, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      int was = Sel(c);
      LRESULT r = SendMessage(c.list, LB_DELETESTRING, wParam, lParam);
      // Only deleting the selected item changes what the field should show.
      if (was == static_cast<int>(wParam) && r >= 0) ShowSelection(h, c);
      return r;
    }
    case CB_RESETCONTENT:
      SendMessage(c.list, LB_RESETCONTENT, 0, 0);
      ShowSelection(h, c);
      return CB_OKAY;
    case CB_GETCOUNT: return SendMessage(c.list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return Sel(c);
    // A selection set by message refreshes the field but sends no CBN_ code; -1 clears both.
    case CB_SETCURSEL: {
      LRESULT r = SendMessage(c.list, LB_SETCURSEL, wParam, 0);
      ShowSelection(h, c);
      return r;
    }
    case CB_GETLBTEXT: return SendMessage(c.list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessage(c.list, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return SendMessage(c.list, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return SendMessage(c.list, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      LRESULT i = SendMessage(c.list, LB_FINDSTRING, wParam, lParam);
      if (i >= 0) {
        SendMessage(c.list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        ShowSelection(h, c);
      }
      return i;
    }
    case CB_GETITEMDATA: return SendMessage(c.list, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return SendMessage(c.list, LB_SETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX: return SendMessage(c.list, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return SendMessage(c.list, LB_SETTOPINDEX, wParam, 0) == LB_ERR ? CB_ERR : 0;
    case CB_INITSTORAGE: return static_cast<LRESULT>(wParam);
    case CB_SHOWDROPDOWN:
      if (wParam) Drop(h, c, true);
      else if (c.dropped) Close(h, c, true);
      return TRUE;
    case CB_GETDROPPEDSTATE: return c.dropped ? TRUE : FALSE;
    case CB_SETDROPPEDWIDTH:
      // Only a minimum: DropRect never makes the list narrower than the combo.
      c.droppedWidth = static_cast<int>(wParam);
      return std::max<LRESULT>(c.droppedWidth, 0);
    case CB_GETDROPPEDWIDTH: {
      RECT r;
      GetWindowRect(h, &r);
      return std::max<LRESULT>(c.droppedWidth, r.right - r.left);
    }
    case CB_GETDROPPEDCONTROLRECT:
      if (lParam) {
        RECT d = DropRect(h, c);
        RECT wr;
        GetWindowRect(h, &wr);
        *reinterpret_cast<RECT*>(lParam) = RECT{wr.left, wr.top, d.right, std::max(wr.bottom, d.bottom)};
      }
      return TRUE;
    case CB_SETITEMHEIGHT: {
      int ht = static_cast<int>(lParam);
      if (ht <= 0 || ht > 255) return CB_ERR;
      if (static_cast<int>(wParam) == -1) {
        // The selection field, which is the window of a drop-down combo.
        c.fieldHeight = ht + 6;
        if (ComboKind(h) != CBS_SIMPLE) {
          RECT wr;
          GetWindowRect(h, &wr);
          SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Called directly because a simple combo isn't resized and so gets no WM_SIZE.
        ComboLayout(h, c);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      }
      return SendMessage(c.list, LB_SETITEMHEIGHT, wParam, lParam) == LB_ERR ? CB_ERR : 0;
    }
    case CB_GETITEMHEIGHT:
      if (static_cast<int>(wParam) == -1) return c.fieldHeight - 6;
      return SendMessage(c.list, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETEXTENDEDUI: c.extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return c.extendedUI ? TRUE : FALSE;
    case CB_LIMITTEXT: return c.edit ? SendMessage(c.edit, EM_LIMITTEXT, wParam, 0) : CB_ERR;
    case CB_GETEDITSEL:
      if (!c.edit) return CB_ERR;
      return SendMessage(c.edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
      if (!c.edit) return CB_ERR;
      // The halves are widened as signed shorts so that 0xFFFF stays -1: a start of 0 with an end
      // of -1 selects the whole text, and a start of -1 removes the selection.
      SendMessage(c.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))), static_cast<short>(HIWORD(lParam)));
      return TRUE;
    case CB_GETCOMBOBOXINFO: {
      auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
      if (!info) return FALSE;
      RECT r;
      GetClientRect(h, &r);
      info->rcItem = RECT{2, 2, r.right - ButtonWidth() - 2, c.fieldHeight - 2};
      // Matches what DrawField paints: at width 120 with a button of 16 and a field of 24, the
      // button spans 102 to 118 across and 2 to 22 down.
      info->rcButton = ComboKind(h) == CBS_SIMPLE ? RECT{0, 0, 0, 0} : RECT{r.right - ButtonWidth() - 2, 2, r.right - 2, c.fieldHeight - 2};
      info->stateButton = c.pressed ? 0x00000008 : 0;
      info->hwndCombo = h;
      info->hwndItem = c.edit ? c.edit : h;
      info->hwndList = c.list;
      return TRUE;
    }
    case WM_NCDESTROY:
      // A child list is already gone by now, hence the IsWindow test; a popup may still exist. The
      // state is dropped last, after c.list has been used.
      if (c.list && IsWindow(c.list)) DestroyWindow(c.list);
      DropState(h);
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterComboBox() { RegisterClass("ComboBox", ComboProc); }

}  // namespace ctl

// Returns FALSE when info is null, as the message handler checks it before writing.
BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
  return static_cast<BOOL>(SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)));
}
