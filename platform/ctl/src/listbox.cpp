// The LISTBOX class: single, multiple and extended selection, sorted or in
// order, owner-drawn with fixed or variable heights, the LB_ messages and
// LBN_ notifications, keyboard and mouse, a vertical scroll bar. The combo
// box's drop-down list is one of these, owned by its combo.
#include <algorithm>
#include <cstring>

#include "ctlint.h"

namespace ctl {
namespace {

// A row. Which fields count depends on the styles: sel is used with multiple or extended
// selection, and height with LBS_OWNERDRAWVARIABLE, where 0 means the default height.
struct Item {
  std::string text;
  ULONG_PTR data = 0;
  bool sel = false;
  UINT height = 0;
  int check = 0;          // the check list box's state of the item
  bool disabled = false;  // and whether its box may be toggled
};

// State of one list window. The top field is the first row shown, and the geometry is worked out
// by adding row heights from there. When combo is set, notifications and owner-draw requests are
// sent on the combo's behalf.
struct ListBox : Base {
  std::vector<Item> items;
  int cur = -1;     // selection (single) or focus item (multiple)
  int anchor = -1;  // extended selection's anchor
  int top = 0;
  UINT itemHeight = 0;  // 0: from the font
  bool tracking = false;
  bool redraw = true;
  HWND combo = nullptr;  // the combo box of a drop-down list
};

DWORD St(HWND h) { return Style(h); }
bool ListboxMulti(HWND h) { return (St(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool OwnerDraw(HWND h) { return (St(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// An owner-drawn list without LBS_HASSTRINGS keeps the caller's value in data and leaves text
// empty.
bool HasStrings(HWND h) { return !OwnerDraw(h) || (St(h) & LBS_HASSTRINGS); }
// A combo gets the codes whatever the list's own style says. Otherwise LBS_NOTIFY decides, except
// for LBN_ERRSPACE, which passes without it.
void Note(HWND h, const ListBox& lb, UINT code) {
  if (lb.combo) {  // the combo translates
    SendMessage(lb.combo, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
    return;
  }
  if ((St(h) & LBS_NOTIFY) || code == static_cast<UINT>(LBN_ERRSPACE)) Notify(h, code);
}

UINT FontHeight(HWND h) {
  const MeasureDC dc(FontOf(h));
  int lh = LineHeight(dc);
  // At least 1, since VisibleCount divides by the height.
  return static_cast<UINT>(std::max(1, lh));
}

// Computed on first use and then kept, so a font change must reset itemHeight to 0 for the new
// font to count. Rows in a drop-down get one pixel more than in a plain list.
UINT DefaultHeight(HWND h, ListBox& lb) {
  if (!lb.itemHeight) lb.itemHeight = FontHeight(h) + (lb.combo ? 2 : 1);
  return lb.itemHeight;
}
UINT HeightOf(HWND h, ListBox& lb, int i) {
  if ((St(h) & LBS_OWNERDRAWVARIABLE) && i >= 0 && i < static_cast<int>(lb.items.size()) && lb.items[static_cast<size_t>(i)].height)
    return lb.items[static_cast<size_t>(i)].height;
  return DefaultHeight(h, lb);
}

// Asks for the height of one row with LBS_OWNERDRAWVARIABLE, once, when it is inserted. The item
// must already be in the vector, as its data is passed along. A drop-down list asks the combo's
// parent and gives the combo's id, so that parent deals with one control.
void ListboxMeasure(HWND h, ListBox& lb, int i) {
  if (!(St(h) & LBS_OWNERDRAWVARIABLE)) return;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = lb.combo ? ODT_COMBOBOX : ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(lb.combo ? lb.combo : h));
  mis.itemID = static_cast<UINT>(i);
  // The default is filled in beforehand, so a parent that ignores the message leaves a usable
  // height.
  mis.itemHeight = DefaultHeight(h, lb);
  mis.itemData = lb.items[static_cast<size_t>(i)].data;
  HWND p = lb.combo ? GetParent(lb.combo) : GetParent(h);
  if (p) SendMessage(p, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  lb.items[static_cast<size_t>(i)].height = std::max<UINT>(1, mis.itemHeight);
}

// Counts the rows from top that fit completely. A client height of 100 with rows of 16 gives 6,
// since the seventh would end at 112.
int VisibleCount(HWND h, ListBox& lb) {
  RECT r;
  GetClientRect(h, &r);
  int y = 0, n = 0;
  for (int i = lb.top; i < static_cast<int>(lb.items.size()); ++i) {
    y += static_cast<int>(HeightOf(h, lb, i));
    if (y > r.bottom) break;
    ++n;
  }
  // With no row at or after top the loop counts nothing, so the number is estimated from the
  // default height.
  if (static_cast<int>(lb.items.size()) <= lb.top) n = std::max(1, r.bottom / static_cast<int>(DefaultHeight(h, lb)));
  // Never 0, even if the first row is taller than the window; the scrolling sums and the bar's
  // page rely on that.
  return std::max(1, n);
}

// The range ends at the last index and the page is the visible count, so 20 rows with 6 visible
// let the thumb reach 14, the same limit that SetTop works out for equal heights.
void UpdateBar(HWND h, ListBox& lb) {
  if (!(St(h) & WS_VSCROLL)) return;
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, static_cast<int>(lb.items.size()) - 1),
                static_cast<UINT>(VisibleCount(h, lb)), lb.top, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
}

// While redraw is off the bar is still kept up to date; turning redraw on again comes back here
// for the missing repaint.
void Refresh(HWND h, ListBox& lb) {
  UpdateBar(h, lb);
  if (lb.redraw) InvalidateRect(h, nullptr, TRUE);
}

// Other code scrolls through here, so callers may pass a top that is too small or too large and
// leave the clamping to this function.
void SetTop(HWND h, ListBox& lb, int t) {
  int n = static_cast<int>(lb.items.size());
  // The last page stays full.
  int maxTop = n;
  RECT r;
  GetClientRect(h, &r);
  int y = 0;
  // Walks up from the last row as long as the rows fit. For 20 rows of 16 in a height of 100, it
  // stops with maxTop at 14.
  for (int i = n - 1; i >= 0; --i) {
    y += static_cast<int>(HeightOf(h, lb, i));
    if (y > r.bottom) break;
    maxTop = i;
  }
  // If even the last row is too tall, maxTop is still n and is cut to n - 1; for an empty list the
  // outer max gives 0.
  lb.top = std::clamp(t, 0, std::max(0, std::min(maxTop, n - 1)));
  Refresh(h, lb);
}

// Scrolls no further than needed: a row above becomes the first, a row below the last. With top 0
// and 6 visible rows, row 8 leads to top 3, which shows 3 to 8.
void EnsureVisible(HWND h, ListBox& lb, int i) {
  if (i < 0) return;
  if (i < lb.top) return SetTop(h, lb, i);
  int vis = VisibleCount(h, lb);
  if (i >= lb.top + vis) SetTop(h, lb, i - vis + 1);
}

// The rectangle can lie outside the client area. Rows before top get a negative y, found by
// subtracting the heights in between. It returns false, with out untouched, for a bad index.
bool ItemRect(HWND h, ListBox& lb, int i, RECT* out) {
  if (i < 0 || i >= static_cast<int>(lb.items.size())) return false;
  RECT r;
  GetClientRect(h, &r);
  int y = 0;
  if (i >= lb.top) {
    for (int k = lb.top; k < i; ++k) y += static_cast<int>(HeightOf(h, lb, k));
  } else {
    for (int k = i; k < lb.top; ++k) y -= static_cast<int>(HeightOf(h, lb, k));
  }
  *out = RECT{0, y, r.right, y + static_cast<int>(HeightOf(h, lb, i))};
  return true;
}

// Gives a row even for points beyond the list and tells of that through outside. Above the window
// it is the row before top, which lets a drag scroll upwards; below the last row it is the last
// one. The answer is -1 for an empty list.
int ItemAt(HWND h, ListBox& lb, int y, bool* outside) {
  RECT r;
  GetClientRect(h, &r);
  *outside = y < 0 || y >= r.bottom;
  int acc = 0;
  for (int i = lb.top; i < static_cast<int>(lb.items.size()); ++i) {
    int hh = static_cast<int>(HeightOf(h, lb, i));
    if (y < acc + hh) return y < 0 ? std::max(0, lb.top - 1) : i;
    acc += hh;
  }
  *outside = true;
  return static_cast<int>(lb.items.size()) - 1;
}

void DrawItem(HWND h, HDC dc, ListBox& lb, int i, UINT action) {
  RECT r;
  if (!ItemRect(h, lb, i, &r)) return;
  const Item& it = lb.items[static_cast<size_t>(i)];
  // In a single-selection list cur is the selection itself; in the others it marks the focus and
  // each row has its own flag.
  bool selected = ListboxMulti(h) ? it.sel : i == lb.cur;
  bool focus = GetFocus() == h && i == lb.cur;
  // The parent draws such a row completely, selection and focus included, guided by itemState. For
  // a drop-down list that is the combo's parent, with the combo's id and handle in the structure.
  if (OwnerDraw(h)) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = lb.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(lb.combo ? lb.combo : h));
    dis.itemID = static_cast<UINT>(i);
    dis.itemAction = action;
    dis.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (!IsWindowEnabled(h) ? ODS_DISABLED : 0);
    dis.hwndItem = lb.combo ? lb.combo : h;
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = it.data;
    HWND p = lb.combo ? GetParent(lb.combo) : GetParent(h);
    if (p) SendMessage(p, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  // Saved and put back, so a highlighted or disabled row does not pass its colours on.
  COLORREF fg = GetTextColor(dc), bg = GetBkColor(dc);
  if (selected) {
    FillRect(dc, &r, SysBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  RECT t = r;
  t.left += 2;
  SetBkMode(dc, TRANSPARENT);
  UINT f = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT;
  if (St(h) & LBS_USETABSTOPS) f |= DT_EXPANDTABS;
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, it.text.c_str(), static_cast<int>(it.text.size()), &t, f);
  SetTextColor(dc, fg);
  SetBkColor(dc, bg);
  // A single-selection drop-down shows its current row by the highlight alone.
  if (focus && (ListboxMulti(h) || lb.combo == nullptr)) DrawFocusRect(dc, &r);
}

void ListboxDraw(HWND h, HDC dc, ListBox& lb) {
  RECT r;
  GetClientRect(h, &r);
  // The parent chooses the brush and may set the text colours on the way.
  HBRUSH br = CtlColor(h, dc, WM_CTLCOLORLISTBOX, lb.combo);
  FillRect(dc, &r, br);
  for (int i = lb.top; i < static_cast<int>(lb.items.size()); ++i) {
    RECT ir;
    ItemRect(h, lb, i, &ir);
    // Stops at the first row that starts below the window, so a row cut off by the lower edge is
    // still painted.
    if (ir.top >= r.bottom) break;
    if (!OwnerDraw(h)) {
      // Each item starts from the control colours.
      CtlColor(h, dc, WM_CTLCOLORLISTBOX, lb.combo);
    }
    DrawItem(h, dc, lb, i, ODA_DRAWENTIRE);
  }
}

// Adds a row and returns where it went. The parameter is text or a bare value depending on
// HasStrings, and null text becomes an empty string.
int Insert(HWND h, ListBox& lb, int at, LPARAM lParam, bool sortable) {
  Item it;
  if (HasStrings(h))
    it.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  else
    it.data = static_cast<ULONG_PTR>(lParam);
  int n = static_cast<int>(lb.items.size());
  if (sortable && (St(h) & LBS_SORT) && HasStrings(h)) {
    // Case-insensitive, as Windows sorts.
    at = static_cast<int>(std::upper_bound(lb.items.begin(), lb.items.end(), it.text,
                                           [](const std::string& a, const Item& b) {
                                             return strcasecmp(a.c_str(), b.text.c_str()) < 0;
                                           }) -
                          lb.items.begin());
  }
  // This is how -1 comes to mean append.
  if (at < 0 || at > n) at = n;
  lb.items.insert(lb.items.begin() + at, it);
  // Keeps the selection and the anchor on the same rows: with cur 2, an insert at 1 makes it 3.
  // The value -1 is below any position and stays.
  if (lb.cur >= at) ++lb.cur;
  if (lb.anchor >= at) ++lb.anchor;
  ListboxMeasure(h, lb, at);
  Refresh(h, lb);
  return at;
}

// Lets the parent of an owner-drawn list free what it attached to a row. It reads the row's data,
// so it has to run before the row is erased.
void DeleteNotify(HWND h, ListBox& lb, int i) {
  if (!OwnerDraw(h)) return;
  DELETEITEMSTRUCT d{};
  d.CtlType = lb.combo ? ODT_COMBOBOX : ODT_LISTBOX;
  d.CtlID = static_cast<UINT>(GetDlgCtrlID(lb.combo ? lb.combo : h));
  d.itemID = static_cast<UINT>(i);
  d.hwndItem = lb.combo ? lb.combo : h;
  d.itemData = lb.items[static_cast<size_t>(i)].data;
  HWND p = lb.combo ? GetParent(lb.combo) : GetParent(h);
  if (p) SendMessage(p, WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

// Searches from the row after the given one, wraps round and tests the given row last. With 5 rows
// and after 3 the order is 4, 0, 1, 2, 3; with -1 it starts at 0.
int Find(HWND h, ListBox& lb, int after, const char* s, bool exact) {
  int n = static_cast<int>(lb.items.size());
  if (!s || !n) return LB_ERR;
  size_t len = strlen(s);
  for (int k = 1; k <= n; ++k) {
    int i = ((after < 0 ? -1 : after) + k) % n;
    const Item& it = lb.items[static_cast<size_t>(i)];
    if (!HasStrings(h)) {
      if (it.data == reinterpret_cast<ULONG_PTR>(s)) return i;
      continue;
    }
    // The inexact form compares just the first len characters, so "ab" finds "Abc", and case does
    // not matter in either form.
    bool ok = exact ? strcasecmp(it.text.c_str(), s) == 0 : strncasecmp(it.text.c_str(), s, len) == 0;
    if (ok) return i;
  }
  return LB_ERR;
}

// Selection by the user's keys and mouse; messages such as LB_SETCURSEL set cur directly and so
// send no LBN_SELCHANGE. The index is clamped, and an empty list is left alone.
void Select(HWND h, ListBox& lb, int i, bool notify) {
  int n = static_cast<int>(lb.items.size());
  if (!n) return;
  i = std::clamp(i, 0, n - 1);
  bool changed = false;
  if (ListboxMulti(h) && (St(h) & LBS_EXTENDEDSEL)) {
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Without Shift the anchor moves along and the range is one row. With Shift it stays: from
    // anchor 2, going to 5 selects 2 to 5, and going on to 3 leaves 2 and 3, because rows outside
    // the range are cleared.
    if (!shift || lb.anchor < 0) lb.anchor = i;
    int a = std::min(lb.anchor, i), b = std::max(lb.anchor, i);
    for (int k = 0; k < n; ++k) {
      bool s = k >= a && k <= b;
      if (lb.items[static_cast<size_t>(k)].sel != s) changed = true;
      lb.items[static_cast<size_t>(k)].sel = s;
    }
    if (lb.cur != i) changed = true;
    lb.cur = i;
  } else if (ListboxMulti(h)) {
    lb.cur = i;  // the focus moves; Space toggles
  } else {
    changed = lb.cur != i;
    lb.cur = i;
  }
  EnsureVisible(h, lb, i);
  InvalidateRect(h, nullptr, TRUE);
  // Sent last, so a parent that asks for the selection in its handler gets the new one. Picking
  // the same row again sends nothing.
  if (changed && notify) Note(h, lb, LBN_SELCHANGE);
}

LRESULT ListboxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto sp = StateOf<ListBox>(h);
  ListBox& lb = *sp;
  // Count at entry, which the valid check also uses. Code that runs after an insert or erase has
  // to ask the vector again.
  int n = static_cast<int>(lb.items.size());
  auto idx = static_cast<int>(wParam);
  auto valid = [&](int i) { return i >= 0 && i < n; };
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      char cls[16] = {0};
      GetClassName(h, cls, sizeof cls);
      // The creation parameter is taken as a window handle just for the combo's list class; in a
      // plain list it may be something else.
      if (cs && cs->lpCreateParams && strcasecmp(cls, "ComboLBox") == 0) lb.combo = static_cast<HWND>(cs->lpCreateParams);
      // With fixed heights the parent is asked once, at creation, before there are rows. The later
      // inserts do not ask again.
      if (St(h) & LBS_OWNERDRAWFIXED) {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = lb.combo ? ODT_COMBOBOX : ODT_LISTBOX;
        mis.CtlID = static_cast<UINT>(GetDlgCtrlID(lb.combo ? lb.combo : h));
        mis.itemID = 0;
        mis.itemHeight = DefaultHeight(h, lb);
        HWND p = lb.combo ? GetParent(lb.combo) : GetParent(h);
        if (p) SendMessage(p, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        lb.itemHeight = std::max<UINT>(1, mis.itemHeight);
      }
      UpdateBar(h, lb);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      Paint p(h, wParam);
      if (p.dc) ListboxDraw(h, p.dc, lb);
      return 0;
    }
    // ListboxDraw fills the background itself.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateBar(h, lb); return 0;
    case WM_SETREDRAW:
      lb.redraw = wParam != 0;
      if (lb.redraw) Refresh(h, lb);
      return 0;
    case WM_SETFONT:
      // The default handler goes first, because Refresh may measure the row height anew.
      // Owner-drawn lists keep the height their parent gave.
      DefWindowProc(h, msg, wParam, lParam);
      if (!OwnerDraw(h)) lb.itemHeight = 0;
      Refresh(h, lb);
      return 0;
    case LB_ADDSTRING: return Insert(h, lb, -1, lParam, true);
    case LB_INSERTSTRING: return Insert(h, lb, idx, lParam, false);
    case LB_DELETESTRING:
      if (!valid(idx)) return LB_ERR;
      DeleteNotify(h, lb, idx);
      lb.items.erase(lb.items.begin() + idx);
      // Deleting the current row leaves none; deleting one above it shifts the index so that the
      // same row stays current.
      if (lb.cur == idx) lb.cur = -1;
      else if (lb.cur > idx) --lb.cur;
      if (lb.anchor >= static_cast<int>(lb.items.size())) lb.anchor = -1;
      // Top may not stay past the end, or the remaining rows would be out of view.
      if (lb.top >= static_cast<int>(lb.items.size())) lb.top = std::max(0, static_cast<int>(lb.items.size()) - 1);
      Refresh(h, lb);
      return static_cast<LRESULT>(lb.items.size());
    case LB_RESETCONTENT:
      // The parent hears of each row while its data still exists.
      for (int i = 0; i < n; ++i) DeleteNotify(h, lb, i);
      lb.items.clear();
      lb.cur = lb.anchor = -1;
      lb.top = 0;
      Refresh(h, lb);
      return 0;
    case LB_GETCOUNT: return n;
    case LB_GETCURSEL:
      // For multiple selection this is the focus row, and 0 stands in when there is none.
      if (ListboxMulti(h)) return valid(lb.cur) ? lb.cur : 0;
      return lb.cur;
    case LB_SETCURSEL:
      if (ListboxMulti(h)) return LB_ERR;
      // Clearing the selection with -1 also answers LB_ERR, so that answer is no sign of failure
      // for -1.
      if (!valid(idx)) {
        lb.cur = -1;
        InvalidateRect(h, nullptr, TRUE);
        return idx == -1 ? LB_ERR : LB_ERR;
      }
      lb.cur = idx;
      EnsureVisible(h, lb, idx);
      InvalidateRect(h, nullptr, TRUE);
      return idx;
    case LB_SETSEL: {
      if (!ListboxMulti(h)) return LB_ERR;
      int i = static_cast<int>(lParam);
      // The index -1 sets or clears the whole list and leaves the focus row where it is.
      if (i == -1) {
        for (auto& it : lb.items) it.sel = wParam != 0;
      } else {
        if (!valid(i)) return LB_ERR;
        lb.items[static_cast<size_t>(i)].sel = wParam != 0;
        lb.cur = i;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL:
      if (!valid(idx)) return LB_ERR;
      return ListboxMulti(h) ? (lb.items[static_cast<size_t>(idx)].sel ? 1 : 0) : (idx == lb.cur ? 1 : 0);
    case LB_GETSELCOUNT: {
      if (!ListboxMulti(h)) return LB_ERR;
      return std::count_if(lb.items.begin(), lb.items.end(), [](const Item& it) { return it.sel; });
    }
    case LB_GETSELITEMS: {
      if (!ListboxMulti(h) || !lParam) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int k = 0;
      // The capacity of the caller's array comes in wParam, and the filling stops there.
      for (int i = 0; i < n && k < idx; ++i)
        if (lb.items[static_cast<size_t>(i)].sel) out[k++] = i;
      return k;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!ListboxMulti(h)) return LB_ERR;
      int a, b;
      bool on = true;
      if (msg == LB_SELITEMRANGE) {
        on = wParam != 0;
        a = LOWORD(lParam);
        b = HIWORD(lParam);
      } else {
        a = static_cast<int>(wParam);
        b = static_cast<int>(lParam);
        // In the EX form the order of the ends carries the meaning: 2 to 5 selects, while 5 to 2
        // clears the same rows.
        if (b < a) {
          std::swap(a, b);
          on = false;
        }
      }
      // Both ends are cut to the list, so a range reaching past the last row is allowed.
      for (int i = std::max(0, std::min(a, b)); i <= std::max(a, b) && i < n; ++i) lb.items[static_cast<size_t>(i)].sel = on;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETTEXT:
      if (!valid(idx) || !lParam) return LB_ERR;
      if (!HasStrings(h)) {
        memcpy(reinterpret_cast<void*>(lParam), &lb.items[static_cast<size_t>(idx)].data, sizeof(ULONG_PTR));
        return sizeof(ULONG_PTR);
      }
      strcpy(reinterpret_cast<char*>(lParam), lb.items[static_cast<size_t>(idx)].text.c_str());
      return static_cast<LRESULT>(lb.items[static_cast<size_t>(idx)].text.size());
    case LB_GETTEXTLEN:
      if (!valid(idx)) return LB_ERR;
      // The terminator is not counted, so a buffer for LB_GETTEXT needs one byte more when the
      // list has strings.
      return HasStrings(h) ? static_cast<LRESULT>(lb.items[static_cast<size_t>(idx)].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
      if (!valid(idx)) return LB_ERR;
      return static_cast<LRESULT>(lb.items[static_cast<size_t>(idx)].data);
    case LB_SETITEMDATA:
      if (!valid(idx)) return LB_ERR;
      lb.items[static_cast<size_t>(idx)].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    // The four kLb messages keep a check state and an enabled flag for a row. They do not repaint,
    // so the sender has to see to that, and the code here does not act on the values.
    case kLbSetCheck:
      if (!valid(idx)) return LB_ERR;
      lb.items[static_cast<size_t>(idx)].check = static_cast<int>(lParam);
      return TRUE;
    case kLbGetCheck:
      if (!valid(idx)) return LB_ERR;
      return lb.items[static_cast<size_t>(idx)].check;
    case kLbEnableItem:
      if (!valid(idx)) return LB_ERR;
      lb.items[static_cast<size_t>(idx)].disabled = lParam == 0;
      return TRUE;
    case kLbIsItemEnabled:
      if (!valid(idx)) return LB_ERR;
      return lb.items[static_cast<size_t>(idx)].disabled ? 0 : 1;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Find(h, lb, idx, reinterpret_cast<const char*>(lParam), msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      if (ListboxMulti(h)) return LB_ERR;
      int i = Find(h, lb, idx, reinterpret_cast<const char*>(lParam), false);
      // Moves the selection without a notification, as it was the program that asked.
      if (i >= 0) {
        lb.cur = i;
        EnsureVisible(h, lb, i);
        InvalidateRect(h, nullptr, TRUE);
      }
      return i;
    }
    case LB_GETTOPINDEX: return lb.top;
    case LB_SETTOPINDEX:
      // An empty list accepts an index that is not negative, and SetTop brings it to 0.
      if (idx < 0 || (n && idx >= n)) return LB_ERR;
      SetTop(h, lb, idx);
      return 0;
    case LB_GETITEMRECT: {
      if (!lParam) return LB_ERR;
      // An empty list still answers for row 0 with a rectangle of default height, so a caller can
      // learn the size before adding rows.
      if (!valid(idx) && !(idx == 0 && n == 0)) return LB_ERR;
      RECT r;
      if (n == 0) {
        GetClientRect(h, &r);
        r.bottom = static_cast<int>(DefaultHeight(h, lb));
      } else {
        ItemRect(h, lb, idx, &r);
      }
      *reinterpret_cast<RECT*>(lParam) = r;
      return 1;
    }
    case LB_SETITEMHEIGHT: {
      UINT ht = LOWORD(lParam);
      if (ht == 0 || ht > 255) return LB_ERR;
      // The height belongs to one row in a variable-height list and otherwise to the whole list,
      // where the index is not looked at.
      if (St(h) & LBS_OWNERDRAWVARIABLE) {
        if (!valid(idx)) return LB_ERR;
        lb.items[static_cast<size_t>(idx)].height = ht;
      } else {
        lb.itemHeight = ht;
      }
      Refresh(h, lb);
      return 0;
    }
    case LB_GETITEMHEIGHT: return static_cast<LRESULT>(HeightOf(h, lb, (St(h) & LBS_OWNERDRAWVARIABLE) ? idx : 0));
    case LB_SETCARETINDEX:
      if (!valid(idx)) return LB_ERR;
      lb.cur = idx;
      if (!lParam) EnsureVisible(h, lb, idx);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETCARETINDEX: return lb.cur < 0 ? 0 : lb.cur;
    case LB_SETANCHORINDEX:
      if (!valid(idx)) return LB_ERR;
      lb.anchor = idx;
      return 0;
    case LB_GETANCHORINDEX: return lb.anchor;
    case LB_ITEMFROMPOINT: {
      bool outside;
      int i = ItemAt(h, lb, GET_Y_LPARAM(lParam), &outside);
      // The row is in the low word and the outside mark in the high word; an empty list gives 0
      // with the mark set.
      return MAKELRESULT(std::max(0, i), outside ? 1 : 0);
    }
    case LB_SETHORIZONTALEXTENT:
    case LB_SETTABSTOPS:
    case LB_INITSTORAGE:
      return msg == LB_SETTABSTOPS ? TRUE : 0;
    case LB_GETHORIZONTALEXTENT: return 0;
    case WM_VSCROLL: {
      int vis = VisibleCount(h, lb);
      switch (LOWORD(wParam)) {
        // These steps may overshoot at either end, since SetTop clamps them.
        case SB_LINEUP: SetTop(h, lb, lb.top - 1); break;
        case SB_LINEDOWN: SetTop(h, lb, lb.top + 1); break;
        case SB_PAGEUP: SetTop(h, lb, lb.top - vis); break;
        case SB_PAGEDOWN: SetTop(h, lb, lb.top + vis); break;
        case SB_TOP: SetTop(h, lb, 0); break;
        case SB_BOTTOM: SetTop(h, lb, n); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTop(h, lb, static_cast<short>(HIWORD(wParam))); break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One notch of WHEEL_DELTA is 3 rows, and turning away from the user is positive. A delta of
      // -240 is two notches down, so top grows by 6.
      SetTop(h, lb, lb.top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;
    case WM_KEYDOWN: {
      if ((St(h) & LBS_WANTKEYBOARDINPUT) && !lb.combo) {
        // The parent may take over the key: -2 means it did the work, a row index is selected
        // here, and -1 lets the normal handling below go on.
        LRESULT r = SendMessage(GetParent(h), WM_VKEYTOITEM, MAKEWPARAM(wParam, lb.cur), reinterpret_cast<LPARAM>(h));
        if (r == -2) return 0;
        if (r >= 0 && r < n) {
          Select(h, lb, static_cast<int>(r), true);
          return 0;
        }
      }
      if (!n) return 0;
      int c = lb.cur, vis = VisibleCount(h, lb);
      switch (wParam) {
        case VK_UP: case VK_LEFT: c = c < 0 ? 0 : c - 1; break;
        case VK_DOWN: case VK_RIGHT: c = c < 0 ? 0 : c + 1; break;
        case VK_HOME: c = 0; break;
        case VK_END: c = n - 1; break;
        // A page overlaps by one row: from row 0 with 6 visible, Page Down goes to 5 and then to
        // 10. Without a current row, the arrow and page keys start at 0, and the clamp after the
        // switch catches steps past the ends.
        case VK_PRIOR: c = c < 0 ? 0 : c - vis + 1; break;
        case VK_NEXT: c = c < 0 ? 0 : c + vis - 1; break;
        case VK_SPACE:
          if ((St(h) & LBS_MULTIPLESEL) && valid(lb.cur)) {
            lb.items[static_cast<size_t>(lb.cur)].sel = !lb.items[static_cast<size_t>(lb.cur)].sel;
            InvalidateRect(h, nullptr, TRUE);
            Note(h, lb, LBN_SELCHANGE);
          }
          return 0;
        case VK_RETURN:
          // The open list leaves it to the combo to act on Enter, and on Escape below.
          if (lb.combo) SendMessage(lb.combo, WM_KEYDOWN, wParam, lParam);
          return 0;
        case VK_ESCAPE:
          if (lb.combo) SendMessage(lb.combo, WM_KEYDOWN, wParam, lParam);
          return 0;
        default: return 0;
      }
      Select(h, lb, std::clamp(c, 0, n - 1), true);
      return 0;
    }
    case WM_CHAR: {
      // A letter jumps to the next item that begins with it.
      if (!HasStrings(h) || wParam < 0x20 || !n) return 0;
      char s[2] = {static_cast<char>(wParam), 0};
      // The search starts after the current row, so typing the same letter again walks through the
      // rows that begin with it and then wraps.
      int i = Find(h, lb, lb.cur, s, false);
      if (i >= 0) Select(h, lb, i, true);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The list's own scroll bar gets first say. The move and release cases do the same, so a
      // drag begun on the bar stays with it.
      if (WindowScrollMouse(h, msg, wParam, lParam)) return 0;
      if (!lb.combo && GetFocus() != h) SetFocus(h);
      bool outside;
      int i = ItemAt(h, lb, GET_Y_LPARAM(lParam), &outside);
      RECT cr;
      GetClientRect(h, &cr);
      // ItemAt looks at y alone, so the sideways test is made here.
      if (GET_X_LPARAM(lParam) < 0 || GET_X_LPARAM(lParam) >= cr.right) outside = true;
      if (outside && lb.combo) {  // a press outside an open list closes it
        SendMessage(lb.combo, WM_COMMAND, MAKEWPARAM(0, 0xFFFD), reinterpret_cast<LPARAM>(h));
        return 0;
      }
      if (outside || i < 0) return 0;
      if (St(h) & LBS_NOSEL) return 0;
      // The first press of the pair has already selected the row, so just the notification is left
      // to send.
      if (msg == WM_LBUTTONDBLCLK) {
        Note(h, lb, LBN_DBLCLK);
        return 0;
      }
      // Toggles one row and leaves the others alone. Setting the anchor here makes a later Shift
      // selection start from this row.
      if ((St(h) & LBS_MULTIPLESEL) || ((St(h) & LBS_EXTENDEDSEL) && (wParam & MK_CONTROL))) {
        lb.items[static_cast<size_t>(i)].sel = !lb.items[static_cast<size_t>(i)].sel;
        lb.cur = lb.anchor = i;
        InvalidateRect(h, nullptr, TRUE);
        Note(h, lb, LBN_SELCHANGE);
      } else {
        Select(h, lb, i, true);
      }
      // With the capture held, moves outside the window still arrive and can scroll the list.
      lb.tracking = true;
      SetCapture(h);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (WindowScrollMouse(h, msg, wParam, lParam)) return 0;
      if (lb.tracking && GetCapture() == h && !(St(h) & LBS_MULTIPLESEL)) {
        bool outside;
        int i = ItemAt(h, lb, GET_Y_LPARAM(lParam), &outside);
        // Points above or below give a neighbouring row, which Select brings into view. In a
        // drop-down the drag does not report, so passing over rows does not look like a choice.
        if (i >= 0 && i != lb.cur) Select(h, lb, i, !lb.combo);
      } else if (lb.combo) {
        // A drop-down list follows the pointer.
        bool outside;
        int i = ItemAt(h, lb, GET_Y_LPARAM(lParam), &outside);
        if (!outside && i >= 0 && i != lb.cur) {
          // Just the highlight moves; there is no scrolling and no notification until something is
          // chosen.
          lb.cur = i;
          InvalidateRect(h, nullptr, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (WindowScrollMouse(h, msg, wParam, lParam)) return 0;
      if (lb.tracking) {
        lb.tracking = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      if (lb.combo) {
        bool outside;
        ItemAt(h, lb, GET_Y_LPARAM(lParam), &outside);
        RECT cr;
        GetClientRect(h, &cr);
        if (GET_X_LPARAM(lParam) < 0 || GET_X_LPARAM(lParam) >= cr.right) outside = true;
        // A release over the list is passed to the combo; a release elsewhere sends it nothing.
        if (!outside) SendMessage(lb.combo, WM_COMMAND, MAKEWPARAM(0, 0xFFFF), reinterpret_cast<LPARAM>(h));
      }
      return 0;
    case WM_SETFOCUS:
      InvalidateRect(h, nullptr, TRUE);
      if (!lb.combo) Notify(h, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, TRUE);
      if (!lb.combo) Notify(h, LBN_KILLFOCUS);
      return 0;
    case WM_MOUSEACTIVATE:
      // A combo's dropped list is chosen from without taking activation (and
      // so the focus) from the combo's window.
      if (lb.combo && !(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) return MA_NOACTIVATE;
      break;
    case WM_NCDESTROY:
      // Rows still present are reported before the state holding their data is dropped.
      for (int i = 0; i < n; ++i) DeleteNotify(h, lb, i);
      DropState(h);
      break;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

// ListboxProc is local to this file's unnamed namespace; this is the name by which other code can
// call it.
LRESULT ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return ListboxProc(h, msg, wParam, lParam); }

void RegisterListBox() {
  RegisterClass("ListBox", ListboxProc);
  // Same procedure, told apart by class name in WM_CREATE. CS_DBLCLKS is needed for double-click
  // messages, and CS_SAVEBITS keeps the screen under the popup so that closing it need not repaint
  // the windows below.
  RegisterClass("ComboLBox", ListboxProc, CS_DBLCLKS | CS_SAVEBITS);
}

}  // namespace ctl
