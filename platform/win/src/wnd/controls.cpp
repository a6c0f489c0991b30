// The kernel's minimal standard controls (button, edit, static, list box,
// combo box, scroll bar): enough state and notifications for dialogs and the
// dialog manager. The control layer registers the full ones over these.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "wndint.h"

namespace wm {
namespace {
// One record per window, shared by the button, edit, list box and combo box procedures. A combo
// box uses both the item fields and the edit fields, because ComboBoxProc passes typed characters
// to EditProc under the same handle.
struct State {
  int check = 0;
  bool pushed = false;
  // Byte offsets into the window's text, with selStart <= selEnd; equal values are a plain caret.
  // The text itself lives in the window record, so it can shrink under these offsets and EditProc
  // clamps them before editing.
  DWORD selStart = 0, selEnd = 0;
  int limit = 0;
  // Item text paired with the caller's item data, which is 0 until set.
  std::vector<std::pair<std::string, LPARAM>> items;
  // Index into items, or -1 for no selection. Inserting or deleting has to shift it so that it
  // keeps naming the same item.
  int cur = -1;
  bool dropped = false;
};
std::unordered_map<HWND, std::shared_ptr<State>>& States() {
  static std::unordered_map<HWND, std::shared_ptr<State>> s;
  return s;
}
// Creates the record on first use, so no creation message has to be handled. The lock covers the
// lookup alone; the returned reference outlives it because the map holds a pointer, and a rehash
// does not move the State. It stays valid until Drop erases the entry.
State& St(HWND h) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  auto& p = States()[h];
  if (!p) p = std::make_shared<State>();
  return *p;
}
void Drop(HWND h) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  States().erase(h);
}
DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
// Sent synchronously: the parent's handler runs before this returns and may query the control, so
// callers update their state first. The control ID goes in the low word of wParam and the code in
// the high word.
void Notify(HWND h, UINT code) {
  HWND p = GetParent(h);
  if (p) SendMessage(p, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
}
LRESULT Common(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_NCDESTROY is the last message a window gets. After this the caller's State reference is
  // dead, which is why the procedures return the result of Common directly. For a window without a
  // record the erase does nothing.
  if (msg == WM_NCDESTROY) Drop(h);
  return DefWindowProc(h, msg, wParam, lParam);
}
}  // namespace

// Mouse release, Space and BM_CLICK all end in the click lambda, which updates the check state of
// the auto types and then notifies the parent. Other check types just notify, leaving the parent
// to send BM_SETCHECK. The type is read from the style for each message, so BM_SETSTYLE takes
// effect from the next one.
LRESULT ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = St(h);
  DWORD type = Style(h) & BS_TYPEMASK;
  auto click = [&] {
    if (type == BS_AUTOCHECKBOX) s.check = s.check ? 0 : 1;
    // Cycles 0, 1, 2 and back to 0.
    if (type == BS_AUTO3STATE) s.check = (s.check + 1) % 3;
    if (type == BS_AUTORADIOBUTTON) {
      // Unchecks the others of its group.
      HWND p = GetParent(h);
      HWND first = h;
      // A group runs from a sibling with WS_GROUP up to the next one that has it. With A
      // (WS_GROUP), B, C, D (WS_GROUP) and a click on C, this walks back to A; the loop below then
      // clears A and B and stops at D. Without any WS_GROUP the walk ends at the first sibling.
      while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
      }
      for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c != first && (GetWindowLong(c, GWL_STYLE) & WS_GROUP)) break;
        // Asking for the dialog code keeps other controls in the group, such as check boxes, from
        // being unchecked.
        if (c != h && (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) SendMessage(c, BM_SETCHECK, 0, 0);
      }
      (void)p;
      s.check = 1;
    }
    InvalidateRect(h, nullptr, FALSE);
    Notify(h, BN_CLICKED);
  };
  switch (msg) {
    case WM_GETDLGCODE:
      switch (type) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: case BS_PUSHBOX: case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case BM_GETCHECK: return s.check;
    case BM_SETCHECK:
      if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX) {
        s.check = static_cast<int>(wParam) & 3;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    // The check value sits in the low two bits beside the flags: checked, pushed and focused gives
    // 1 | 4 | 8 = 13.
    case BM_GETSTATE: return s.check | (s.pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE: s.pushed = wParam != 0; return 0;
    case BM_SETSTYLE: {
      DWORD st = Style(h);
      // Replaces just the low 16 bits, where the button styles are; general window styles such as
      // WS_GROUP in the high half survive.
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>((st & ~static_cast<DWORD>(0xFFFF)) | (static_cast<DWORD>(wParam) & 0xFFFF)));
      if (lParam) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(h)) {
        s.pushed = false;
        click();
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      s.pushed = true;
      SetFocus(h);
      // Capture brings the button release here even when the pointer has left the control, so
      // WM_LBUTTONUP can cancel the press.
      SetCapture(h);
      if (msg == WM_LBUTTONDBLCLK && (Style(h) & BS_NOTIFY)) Notify(h, BN_DOUBLECLICKED);
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() == h) ReleaseCapture();
      RECT r;
      GetClientRect(h, &r);
      int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // Under capture the coordinates can be negative or beyond the client area; right and bottom
      // are exclusive.
      bool inside = x >= 0 && y >= 0 && x < r.right && y < r.bottom;
      if (s.pushed && inside) {
        s.pushed = false;
        click();
      }
      s.pushed = false;
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) s.pushed = true;
      return 0;
    case WM_KEYUP:
      // Needs a press seen by this button. Losing focus clears pushed, so a Space released after
      // focus has moved away and back does not click.
      if (wParam == VK_SPACE && s.pushed) {
        s.pushed = false;
        click();
      }
      return 0;
    case WM_SETFOCUS:
      if (Style(h) & BS_NOTIFY) Notify(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.pushed = false;
      if (Style(h) & BS_NOTIFY) Notify(h, BN_KILLFOCUS);
      return 0;
  }
  return Common(h, msg, wParam, lParam);
}

// Bytes that begin a two-byte character; callers step over two bytes when this is true.
static bool Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = St(h);
  auto text = [&] {
    auto w = Get(h);
    return w ? w->text : std::string();
  };
  // Writes the record directly, since going through WM_SETTEXT would reset the caret to 0 and send
  // an extra EN_CHANGE.
  auto setText = [&](const std::string& t) {
    if (auto w = Get(h)) w->text = t;
  };
  switch (msg) {
    case WM_GETDLGCODE: {
      LRESULT c = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Style(h) & ES_MULTILINE) c |= DLGC_WANTALLKEYS;
      return c;
    }
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(h, msg, wParam, lParam);
      // The old offsets referred to the replaced text.
      s.selStart = s.selEnd = 0;
      Notify(h, EN_CHANGE);
      return r;
    }
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = s.selStart;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = s.selEnd;
      return MAKELRESULT(s.selStart, s.selEnd);
    case EM_SETSEL: {
      DWORD len = static_cast<DWORD>(text().size());
      // Narrowed to int first so that a -1 passed by the caller comes out negative.
      long a = static_cast<long>(static_cast<int>(wParam)), b = static_cast<long>(static_cast<int>(lParam));
      if (a < 0) {
        s.selStart = s.selEnd = len;
        return 0;
      }
      // A negative end means the end of the text. With 5 bytes of text, (0, -1) selects 0 to 5,
      // (4, 2) becomes 2 to 4, and (9, 3) becomes 3 to 5.
      if (b < 0 || static_cast<DWORD>(b) > len) b = static_cast<long>(len);
      if (static_cast<DWORD>(a) > len) a = static_cast<long>(len);
      s.selStart = static_cast<DWORD>(std::min(a, b));
      s.selEnd = static_cast<DWORD>(std::max(a, b));
      return 0;
    }
    case EM_LIMITTEXT: s.limit = static_cast<int>(wParam); return 0;
    // A stored 0 means that editing enforces no limit; 30000 is just the value reported for it.
    case EM_GETLIMITTEXT: return s.limit ? s.limit : 30000;
    case EM_SETREADONLY: {
      DWORD st = Style(h);
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>(wParam ? (st | ES_READONLY) : (st & ~static_cast<DWORD>(ES_READONLY))));
      return TRUE;
    }
    case EM_REPLACESEL:
    case WM_CHAR:
    // All three replace the selection with ins: WM_CLEAR leaves ins empty and so deletes, while
    // typing supplies one character or a line break. The read-only style stops typing, but
    // EM_REPLACESEL still goes through.
    case WM_CLEAR: {
      if (msg == WM_CHAR && (Style(h) & ES_READONLY)) return 0;
      std::string t = text();
      std::string ins;
      bool back = false;
      if (msg == EM_REPLACESEL) {
        ins = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      } else if (msg == WM_CHAR) {
        unsigned ch = static_cast<unsigned>(wParam) & 0xFF;
        if (ch == '\b') {
          back = true;
        } else if (ch == '\r') {
          if (!(Style(h) & ES_MULTILINE)) return 0;
          ins = "\r\n";
        } else if (ch < 0x20 && ch != '\t') {
          return 0;
        } else {
          if ((Style(h) & ES_NUMBER) && (ch < '0' || ch > '9') && !Lead(static_cast<unsigned char>(ch))) return 0;
          ins = std::string(1, static_cast<char>(ch));
        }
      }
      // Selecting a combo box item replaces the text without touching the offsets, so they may lie
      // past its end; substr would throw for such a start.
      DWORD a = std::min<DWORD>(s.selStart, static_cast<DWORD>(t.size()));
      DWORD b = std::min<DWORD>(s.selEnd, static_cast<DWORD>(t.size()));
      if (back && a == b && a > 0) {
        // Back over one whole character.
        DWORD i = 0, prev = 0;
        // Scans from the start because a byte on its own does not show whether it is the second
        // half of a character. For bytes 41 82 A0 with the caret at 3, prev goes 0 then 1, so both
        // bytes of the last character are removed.
        while (i < a) {
          prev = i;
          i += Lead(static_cast<unsigned char>(t[i])) ? 2 : 1;
        }
        a = prev;
      }
      std::string nt = t.substr(0, a) + ins + t.substr(b);
      // Refuses the whole insertion instead of cutting it: with a limit of 5, adding "xy" to
      // "abcd" changes nothing. Deletions pass even when the text is already too long.
      if (s.limit && nt.size() > static_cast<size_t>(s.limit) && !ins.empty()) {
        Notify(h, EN_MAXTEXT);
        return 0;
      }
      setText(nt);
      s.selStart = s.selEnd = a + static_cast<DWORD>(ins.size());
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, EN_UPDATE);
      Notify(h, EN_CHANGE);
      return 0;
    }
    case WM_KEYDOWN: {
      DWORD len = static_cast<DWORD>(text().size());
      if (wParam == VK_HOME) s.selStart = s.selEnd = 0;
      if (wParam == VK_END) s.selStart = s.selEnd = len;
      if (wParam == VK_LEFT && s.selStart > 0) s.selEnd = --s.selStart;
      if (wParam == VK_RIGHT && s.selEnd < len) s.selStart = ++s.selEnd;
      if (wParam == VK_DELETE && !(Style(h) & ES_READONLY)) {
        // With no selection, Delete first selects the character after the caret, then lets
        // WM_CLEAR remove it.
        if (s.selStart == s.selEnd && s.selEnd < len) s.selEnd += Lead(static_cast<unsigned char>(text()[s.selEnd])) ? 2 : 1;
        SendMessage(h, WM_CLEAR, 0, 0);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
    case WM_SETFOCUS: Notify(h, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: Notify(h, EN_KILLFOCUS); return 0;
  }
  return Common(h, msg, wParam, lParam);
}

// Keeps no State; clicks reach the parent only with SS_NOTIFY.
LRESULT StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      if (Style(h) & SS_NOTIFY) Notify(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Style(h) & SS_NOTIFY) Notify(h, STN_DBLCLK);
      return 0;
  }
  return Common(h, msg, wParam, lParam);
}

// List boxes and combo boxes share the item list.
static LRESULT Items(HWND h, State& s, UINT msg, WPARAM wParam, LPARAM lParam, bool combo) {
  // Signed, so that -1 works as "none" or "at the end".
  auto idx = static_cast<int>(wParam);
  int n = static_cast<int>(s.items.size());
  LRESULT err = combo ? CB_ERR : LB_ERR;
  auto sorted = [&] { return (Style(h) & (combo ? CBS_SORT : LBS_SORT)) != 0; };
  switch (msg) {
    case CB_ADDSTRING: case LB_ADDSTRING: {
      std::string t = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      int at = n;
      // upper_bound puts a new string after its equals: "b" added to a, b, b, c lands at 3. It
      // relies on the list already being in order, which the insert messages below do not
      // maintain.
      if (sorted())
        at = static_cast<int>(std::upper_bound(s.items.begin(), s.items.end(), t,
                                               [](const std::string& a, const auto& b) { return a < b.first; }) -
                              s.items.begin());
      s.items.insert(s.items.begin() + at, {t, 0});
      // Keeps the same item selected: with cur 2, an insertion at 1 makes it 3. A cur of -1 stays
      // as it is.
      if (s.cur >= at) ++s.cur;
      return at;
    }
    case CB_INSERTSTRING: case LB_INSERTSTRING: {
      int at = idx < 0 || idx > n ? n : idx;
      s.items.insert(s.items.begin() + at, {lParam ? reinterpret_cast<LPCSTR>(lParam) : "", 0});
      if (s.cur >= at) ++s.cur;
      return at;
    }
    case CB_DELETESTRING: case LB_DELETESTRING:
      if (idx < 0 || idx >= n) return err;
      s.items.erase(s.items.begin() + idx);
      if (s.cur == idx) s.cur = -1;
      else if (s.cur > idx) --s.cur;
      // n was taken before the erase, so this is the number of items left.
      return n - 1;
    case CB_RESETCONTENT: case LB_RESETCONTENT: s.items.clear(); s.cur = -1; return 0;
    case CB_GETCOUNT: case LB_GETCOUNT: return n;
    case CB_GETCURSEL: case LB_GETCURSEL: return s.cur;
    case CB_SETCURSEL: case LB_SETCURSEL:
      // An index of -1 is accepted and clears the selection; anything else out of range also
      // clears it but returns the error.
      if (idx < -1 || idx >= n) {
        s.cur = -1;
        return err;
      }
      s.cur = idx;
      // A combo box shows its selection as the window text, so the two are kept in step here.
      if (combo)
        if (auto w = Get(h)) w->text = idx >= 0 ? s.items[static_cast<size_t>(idx)].first : "";
      InvalidateRect(h, nullptr, FALSE);
      return idx;
    case CB_GETLBTEXT: case LB_GETTEXT:
      if (idx < 0 || idx >= n || !lParam) return err;
      // The caller's buffer must hold the text and its terminating null, one byte more than the
      // length message returns.
      strcpy(reinterpret_cast<char*>(lParam), s.items[static_cast<size_t>(idx)].first.c_str());
      return static_cast<LRESULT>(s.items[static_cast<size_t>(idx)].first.size());
    case CB_GETLBTEXTLEN: case LB_GETTEXTLEN:
      if (idx < 0 || idx >= n) return err;
      return static_cast<LRESULT>(s.items[static_cast<size_t>(idx)].first.size());
    case CB_GETITEMDATA: case LB_GETITEMDATA:
      if (idx < 0 || idx >= n) return err;
      return s.items[static_cast<size_t>(idx)].second;
    case CB_SETITEMDATA: case LB_SETITEMDATA:
      if (idx < 0 || idx >= n) return err;
      s.items[static_cast<size_t>(idx)].second = lParam;
      return TRUE;
    case CB_FINDSTRING: case CB_FINDSTRINGEXACT: case CB_SELECTSTRING: {
      std::string t = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      // Starts after idx, wraps, and tests idx itself last: with n = 3 and idx = 1 the order is 2,
      // 0, 1. An idx of -1 searches from the top.
      for (int k = 1; k <= n; ++k) {
        int i = (idx + k) % n;
        if (i < 0) i += n;
        const std::string& it = s.items[static_cast<size_t>(i)].first;
        bool ok = msg == CB_FINDSTRINGEXACT ? EqualNoCase(it, t) : EqualNoCase(it.substr(0, t.size()), t);
        if (!ok) continue;
        // Reuses the selection case so that the text and redraw follow. The parent is not
        // notified.
        if (msg == CB_SELECTSTRING) Items(h, s, CB_SETCURSEL, static_cast<WPARAM>(i), 0, combo);
        return i;
      }
      return err;
    }
  }
  return err;
}

LRESULT ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = St(h);
  // Messages in this range without a case in Items return LB_ERR; the two excluded ones go to the
  // default handling.
  if ((msg >= LB_ADDSTRING && msg <= LB_SETITEMDATA) && msg != LB_SETSEL && msg != LB_GETSEL)
    return Items(h, s, msg, wParam, lParam, false);
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: {
      int n = static_cast<int>(s.items.size());
      int c = s.cur;
      if (wParam == VK_DOWN) c = std::min(n - 1, c + 1);
      if (wParam == VK_UP) c = std::max(0, c - 1);
      if (wParam == VK_HOME) c = 0;
      if (wParam == VK_END) c = n - 1;
      // An empty list would give c = -1 for End or Down and 0 for Up, hence the check on n. From
      // no selection, Down and Up both pick item 0.
      if (c != s.cur && n > 0) {
        s.cur = c;
        if (Style(h) & LBS_NOTIFY) Notify(h, LBN_SELCHANGE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
    case WM_LBUTTONDBLCLK:
      if (Style(h) & LBS_NOTIFY) Notify(h, LBN_DBLCLK);
      return 0;
    case WM_SETFOCUS: if (Style(h) & LBS_NOTIFY) Notify(h, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: if (Style(h) & LBS_NOTIFY) Notify(h, LBN_KILLFOCUS); return 0;
  }
  return Common(h, msg, wParam, lParam);
}

// Item messages go to Items and typed characters to EditProc, all on one State; the dropped flag
// and its notifications are handled here.
LRESULT ComboBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = St(h);
  if (msg >= CB_ADDSTRING && msg <= CB_FINDSTRINGEXACT && msg != CB_SHOWDROPDOWN && msg != CB_GETDROPPEDSTATE)
    return Items(h, s, msg, wParam, lParam, true);
  bool list = (Style(h) & 3) == CBS_DROPDOWNLIST;
  switch (msg) {
    case WM_GETDLGCODE: {
      LRESULT c = DLGC_WANTARROWS | DLGC_WANTCHARS | (list ? 0 : DLGC_HASSETSEL);
      // While the list is open, Enter and Escape are claimed from the dialog manager, so they
      // close the list instead of activating a dialog button.
      if (s.dropped && lParam) {
        auto* m = reinterpret_cast<MSG*>(lParam);
        if (m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE)) c |= DLGC_WANTMESSAGE;
      }
      return c;
    }
    case CB_SHOWDROPDOWN:
      // Notifies only on a real change, so repeated requests are silent. Simple combo boxes do not
      // open or close.
      if ((wParam != 0) != s.dropped && (Style(h) & 3) != CBS_SIMPLE) {
        s.dropped = wParam != 0;
        Notify(h, s.dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
      }
      return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case WM_KEYDOWN: {
      int n = static_cast<int>(s.items.size());
      // Tested before the plain arrows so that Alt with an arrow toggles the list without moving
      // the selection.
      if (wParam == VK_F4 || ((wParam == VK_DOWN || wParam == VK_UP) && (GetKeyState(VK_MENU) & 0x8000))) {
        SendMessage(h, CB_SHOWDROPDOWN, !s.dropped, 0);
        return 0;
      }
      if (s.dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
        return 0;
      }
      int c = s.cur;
      if (wParam == VK_DOWN) c = std::min(n - 1, c + 1);
      if (wParam == VK_UP) c = std::max(0, c - 1);
      if (c != s.cur && n > 0) {
        // Updates the selection and window text before the parent hears of it, so its handler
        // reads the new values.
        Items(h, s, CB_SETCURSEL, static_cast<WPARAM>(c), 0, true);
        Notify(h, CBN_SELCHANGE);
      }
      return 0;
    }
    case WM_CHAR:
      if (!list) return EditProc(h, msg, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(h);
      SendMessage(h, CB_SHOWDROPDOWN, !s.dropped, 0);
      return 0;
    case WM_KILLFOCUS:
      // Closing first means the parent gets CBN_CLOSEUP before CBN_KILLFOCUS.
      if (s.dropped) SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
      Notify(h, CBN_KILLFOCUS);
      return 0;
    case WM_SETFOCUS: Notify(h, CBN_SETFOCUS); return 0;
  }
  return Common(h, msg, wParam, lParam);
}

// Asks the dialog manager for the arrow keys and leaves the rest to the default handling; no
// position or range is kept here.
LRESULT ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE) return DLGC_WANTARROWS;
  return Common(h, msg, wParam, lParam);
}

}  // namespace wm
