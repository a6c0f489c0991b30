// Menus as a person uses them: the menu bar drawn with its selected item,
// popup menus as real popup windows ("#32768"), and the menu loop that
// tracks them by mouse and keyboard (the kernel starts it through
// WmSetMenuTracker for the bar, the system menu and TrackPopupMenu).
// While a menu is open the loop reads every key and mouse message first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "ctlint.h"
#include "win/codepage.h"
#include "win/privatefile.h"
#include "win/wnddrv.h"

namespace ctl {
namespace {

// Open creates every popup with this class, so RegisterMenus has to register it first.
const char kMenuClass[] = "#32768";
// The gap is twice the pad, so neighbouring bar items touch without overlapping: 30 pixel wide
// text at x covers x-6 to x+36, and the next text starts at x+42, its rectangle at x+36.
const int kBarGap = 12, kBarPad = 6;
const int kItemH = 20, kSepH = 8, kEdge = 3, kCheckW = 20, kArrowW = 18;

// A copy of one menu item, taken by ReadItems. An open popup draws from these copies, so changes
// made to the menu afterwards do not show in it.
struct MenuEntry {
  UINT id = 0, state = 0;
  HMENU sub = nullptr;
  std::string text, accel;  // accel: after the tab
  bool separator = false;
  // Empty until Open lays the popup out; ReadItems leaves it alone.
  RECT rc{};  // in the popup's client coordinates
};
// One open popup. The first entry of Loop::levels is the outermost popup and the last is the
// deepest cascade.
struct Level {
  HMENU menu = nullptr;
  HWND wnd = nullptr;
  // Index into items, -1 while nothing is selected.
  int sel = -1;
  bool system = false;
  std::vector<MenuEntry> items;
};
// State of one menu session. It lives on Track's stack and the other functions reach it through
// g_loop.
struct Loop {
  HWND owner = nullptr;
  // Null when a system menu or free popup is tracked; the key and mouse code tests this before it
  // touches the bar.
  HMENU bar = nullptr;
  int barSel = -1;
  bool barOpen = false;  // the bar's popup is wanted open
  std::vector<Level> levels;
  bool done = false;
  // What Track returns: the chosen command id, or 0 when the menu was cancelled.
  UINT cmd = 0;
  bool altDown = false;
  bool system = false;
  UINT flags = 0;
  POINT lastMove{-32768, -32768};  // a move to where the pointer already was is no move
};
// Set only while Track runs. Handlers called by SendMessage can run in between, so code reachable
// from outside the loop tests it for null.
Loop* g_loop = nullptr;

bool Disabled(const MenuEntry& it) { return (it.state & (MF_GRAYED | MF_DISABLED)) != 0; }
bool Selectable(const MenuEntry& it) { return !it.separator && !Disabled(it); }
// Right and bottom edges are excluded, so a point on the border between two rows belongs to one
// row only.
bool In(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

std::vector<MenuEntry> ReadItems(HMENU menu) {
  std::vector<MenuEntry> v;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MenuEntry it;
    it.state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    it.sub = GetSubMenu(menu, i);
    it.id = it.sub ? 0 : GetMenuItemID(menu, i);
    // For an item with a sub-menu, GetMenuState returns the sub-menu's item count in the high
    // byte. Eight items give 0x800, the same bit as MF_SEPARATOR, so the sub-menu test has to come
    // first.
    it.separator = !it.sub && (it.state & MF_SEPARATOR);
    char buf[512] = {0};
    GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    it.text = buf;
    // "Open\tCtrl+O" becomes text "Open" and accel "Ctrl+O", which are measured and drawn apart.
    if (size_t tab = it.text.find('\t'); tab != std::string::npos) {
      it.accel = it.text.substr(tab + 1);
      it.text.resize(tab);
    }
    v.push_back(std::move(it));
  }
  return v;
}

// The letter after '&' (upper case), 0 none.
UINT Mnemonic(const std::string& t) {
  // Stopping one short of the end keeps t[i + 1] valid; a lone '&' at the end therefore names no
  // letter.
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    // A double-byte character is stepped over whole, so its second byte is never read as a
    // character of its own.
    if (IsLead(c)) {
      ++i;
      continue;
    }
    if (c == '&') {
      // A doubled '&' stands for a literal one: "A&&B &c" skips the pair and yields 'C'.
      if (t[i + 1] == '&') {
        ++i;
        continue;
      }
      unsigned char m = static_cast<unsigned char>(t[i + 1]);
      return (m >= 'a' && m <= 'z') ? m - 32u : m;
    }
  }
  return 0;
}
// Drops the mnemonic marks for the report: "&File" gives "File" and "A&&B" gives "A&B". A single
// '&' at the very end stays.
std::string Plain(const std::string& t) {
  std::string o;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) ++i;
    o += t[i];
  }
  return o;
}

// A measuring DC with the menu font.
struct MenuDC {
  HDC dc = wp::CreateCanvasDC(1, 1);
  // The same font that PaintMenuBar and PaintPopup select, so measured widths agree with what is
  // drawn.
  MenuDC() { SelectObject(dc, DialogFont(9)); }
  ~MenuDC() { DeleteDC(dc); }
  int Width(const std::string& s) {
    RECT t{0, 0, 2000, 100};
    // DT_CALCRECT only measures. The rectangle starts at 0, so its right edge is the width; '&'
    // marks are not counted because prefixes are processed.
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &t, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    return t.right;
  }
};

}  // namespace

// Bar items in window coordinates (the band of WmMenuBarRect).
std::vector<RECT> BarItemRects(HWND h) {
  std::vector<RECT> out;
  RECT band;
  HMENU menu = GetMenu(h);
  // Without a menu or a bar band the list is empty, so callers must check an index against its
  // size.
  if (!menu || !WmMenuBarRect(h, &band)) return out;
  MenuDC m;
  int x = band.left + kBarPad;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char buf[256] = {0};
    GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    const int w = m.Width(buf);
    out.push_back(RECT{x - kBarPad, band.top, x + w + kBarPad, band.bottom});
    x += w + kBarGap;
  }
  return out;
}

void ReportBar(HWND h);

// The frame's active MDI child (its MDI client's answer).
HWND ActiveMdiChildOf(HWND frame) {
  char cls[32];
  for (HWND c = GetWindow(frame, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetClassName(c, cls, sizeof cls) && strcasecmp(cls, "MDIClient") == 0)
      return reinterpret_cast<HWND>(SendMessage(c, WM_MDIGETACTIVE, 0, 0));
  return nullptr;
}

// The DC must have its origin at the window's corner, not the client area's, since all rectangles
// used here are in window coordinates.
void PaintMenuBar(HWND h, HDC dc) {
  RECT m;
  HMENU menu = GetMenu(h);
  if (!menu || !WmMenuBarRect(h, &m)) return;
  FillRect(dc, &m, SysBrush(COLOR_MENU));
  int saved = SaveDC(dc);
  SelectObject(dc, DialogFont(9));
  SetBkMode(dc, TRANSPARENT);
  const std::vector<RECT> rects = BarItemRects(h);
  // An item is highlighted only when the running loop tracks this very window and menu; other
  // windows' bars draw plain.
  const int sel = (g_loop && g_loop->owner == h && g_loop->bar == menu) ? g_loop->barSel : -1;
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    char buf[256] = {0};
    GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
    RECT r = rects[static_cast<size_t>(i)];
    const bool grey = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
    if (i == sel) {
      FillRect(dc, &r, SysBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    }
    // Moving in by the pad puts the text back at the x from which BarItemRects measured it.
    RECT t{r.left + kBarPad, r.top, r.right, r.bottom};
    DrawText(dc, buf, -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  RECT b;
  if (WmMenuBarButtonRect(h, HTMINBUTTON, &b)) {
    HWND child = ActiveMdiChildOf(h);
    // The minimise button is greyed when the active MDI child has no WS_MINIMIZEBOX style.
    DrawFrameControl(dc, &b, DFC_CAPTION,
                     DFCS_CAPTIONMIN | ((GetWindowLong(child, GWL_STYLE) & WS_MINIMIZEBOX) ? 0 : DFCS_INACTIVE));
  }
  if (WmMenuBarButtonRect(h, HTMAXBUTTON, &b)) DrawFrameControl(dc, &b, DFC_CAPTION, DFCS_CAPTIONRESTORE);
  if (WmMenuBarButtonRect(h, HTCLOSE, &b)) DrawFrameControl(dc, &b, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  RestoreDC(dc, saved);
  ReportBar(h);
}

namespace {

void RepaintBar() {
  // A wParam of 1 asks for the whole frame. SendMessage makes the repaint happen before the caller
  // goes on, so barSel must be set beforehand.
  if (g_loop && IsWindow(g_loop->owner)) SendMessage(g_loop->owner, WM_NCPAINT, 1, 0);
}

// Writes where the menu items are on the screen, for a person's tools
// (WAGEMONT_UI_REPORT names the file): the bar items, then the open popups
// with their state and command ids.
void MenuReport(HWND barOwner = nullptr) {
  const char* path = std::getenv("WAGEMONT_UI_REPORT");
  if (!path || !*path || (!g_loop && !barOwner)) return;
  // A running loop overrides the argument: its owner's bar is reported, or no bar at all when a
  // free popup is tracked.
  if (g_loop) barOwner = g_loop->bar ? g_loop->owner : nullptr;
  std::string out;
  char line[160];
  RECT wr;
  if (barOwner && GetMenu(barOwner) && GetWindowRect(barOwner, &wr)) {
    std::vector<RECT> rects = BarItemRects(barOwner);
    std::vector<MenuEntry> items = ReadItems(GetMenu(barOwner));
    for (size_t i = 0; i < rects.size() && i < items.size(); ++i) {
      // Tab-separated fields: kind, level, item index, then left, top, right and bottom on the
      // screen. The bar is level 0 and popups count from 1.
      std::snprintf(line, sizeof line, "bar\t0\t%zu\t%d\t%d\t%d\t%d\t", i, static_cast<int>(wr.left + rects[i].left),
                    static_cast<int>(wr.top + rects[i].top), static_cast<int>(wr.left + rects[i].right),
                    static_cast<int>(wr.top + rects[i].bottom));
      // Menu text is held in code page 932 and written as UTF-8.
      out += line + wp::Cp932ToUtf8(Plain(items[i].text)) + "\n";
    }
  }
  for (size_t l = 0; g_loop && l < g_loop->levels.size(); ++l) {
    const Level& lv = g_loop->levels[l];
    if (!GetWindowRect(lv.wnd, &wr)) continue;
    for (size_t i = 0; i < lv.items.size(); ++i) {
      const RECT& r = lv.items[i].rc;
      // Popups are plain WS_POPUP windows without a frame, so client coordinates only need the
      // window's corner added to become screen coordinates.
      std::snprintf(line, sizeof line, "popup\t%zu\t%zu\t%d\t%d\t%d\t%d\t", l + 1, i, static_cast<int>(wr.left + r.left),
                    static_cast<int>(wr.top + r.top), static_cast<int>(wr.left + r.right),
                    static_cast<int>(wr.top + r.bottom));
      // Then whether the item is disabled or opens a sub-menu, and its
      // command id.
      const MenuEntry& e = lv.items[i];
      std::string flags = (e.state & (MF_GRAYED | MF_DISABLED)) ? "d" : "";
      if (e.sub) flags += "s";
      out += line + wp::Cp932ToUtf8(e.separator ? "-" : Plain(e.text)) + "\t" + flags + "\t" +
             std::to_string(e.sub ? 0 : e.id) + "\n";
    }
  }
  wp::WritePrivateFile(path, out);
}

}  // namespace

// A menu bar painted with no menu open: where its items are.
void ReportBar(HWND h) {
  // While a loop runs, Open and CloseFrom write the report themselves, so painting the bar must
  // not add another.
  if (!g_loop && std::getenv("WAGEMONT_UI_REPORT")) MenuReport(h);
}

namespace {

// The pointer is good only until levels next grows or shrinks.
Level* LevelOf(HWND wnd) {
  if (!g_loop) return nullptr;
  for (auto& l : g_loop->levels)
    if (l.wnd == wnd) return &l;
  return nullptr;
}

void PaintPopup(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  Level* lv = LevelOf(h);
  RECT cr;
  GetClientRect(h, &cr);
  FillRect(dc, &cr, SysBrush(COLOR_MENU));
  RECT edge = cr;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  // A popup window with no level still gets its background and edge, and BeginPaint and EndPaint
  // still pair up.
  if (lv) {
    int saved = SaveDC(dc);
    SelectObject(dc, DialogFont(9));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(lv->items.size()); ++i) {
      const MenuEntry& it = lv->items[static_cast<size_t>(i)];
      RECT r = it.rc;
      if (it.separator) {
        // Centres the groove in the 8 pixel row: a separator at top 23 gets a line from 26 to 28.
        RECT line{r.left + 1, r.top + kSepH / 2 - 1, r.right - 1, r.top + kSepH / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        continue;
      }
      const bool sel = i == lv->sel;
      if (sel) FillRect(dc, &r, SysBrush(COLOR_HIGHLIGHT));
      COLORREF fg = GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
      // Grey wins over the highlight colour, so a disabled item stays recognisable while selected.
      if (Disabled(it)) fg = GetSysColor(COLOR_GRAYTEXT);
      SetTextColor(dc, fg);
      // The tick spans 6 to 15 pixels from the row's left edge, inside the 20 pixel column that
      // the text leaves free.
      if (it.state & MF_CHECKED) {
        HPEN pen = CreatePen(PS_SOLID, 2, fg);
        HGDIOBJ old = SelectObject(dc, pen);
        const int cx = r.left + 6, cy = (r.top + r.bottom) / 2;
        MoveToEx(dc, cx, cy, nullptr);
        LineTo(dc, cx + 3, cy + 3);
        LineTo(dc, cx + 9, cy - 4);
        // The pen must leave the DC before it is deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
      }
      RECT t{r.left + kCheckW, r.top, r.right - kArrowW, r.bottom};
      DrawText(dc, it.text.c_str(), -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      // Shares the text's rectangle but is aligned right; DT_NOPREFIX shows an '&' in it as it is.
      if (!it.accel.empty()) DrawText(dc, it.accel.c_str(), -1, &t, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (it.sub) {  // the cascade arrow
        HBRUSH b = CreateSolidBrush(fg);
        HGDIOBJ ob = SelectObject(dc, b);
        // Without an outline the triangle is just the brush's fill in the text colour.
        HGDIOBJ op = SelectObject(dc, GetStockObject(NULL_PEN));
        const int ax = r.right - 12, ay = (r.top + r.bottom) / 2;
        POINT tri[3] = {{ax, ay - 4}, {ax + 4, ay}, {ax, ay + 4}};
        Polygon(dc, tri, 3);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(b);
      }
    }
    RestoreDC(dc, saved);
  }
  EndPaint(h, &ps);
}

LRESULT CALLBACK PopupProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: PaintPopup(h); return 0;
    // Claims the erase as done, because PaintPopup fills the entire client area; erasing first
    // would only flicker.
    case WM_ERASEBKGND: return 1;
    // A click in a popup must not take activation away from the owner window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTCLIENT;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}

void SendSelect(HMENU menu, const MenuEntry* it, int index) {
  if (!g_loop || !IsWindow(g_loop->owner)) return;
  if (!it) return;
  UINT flags = MF_HILITE | (it->state & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
  UINT idOrIndex = it->id;
  // WM_MENUSELECT carries the command id for an ordinary item but the position for one that opens
  // a sub-menu.
  if (it->sub) {
    flags |= MF_POPUP;
    idOrIndex = static_cast<UINT>(index);
  }
  if (g_loop->system) flags |= MF_SYSMENU;
  SendMessage(g_loop->owner, WM_MENUSELECT, MAKEWPARAM(idOrIndex, flags), reinterpret_cast<LPARAM>(menu));
}

// Closes popups from the deepest up until `level` of them remain: 0 closes all, size() - 1 only
// the last. Needs a running loop.
void CloseFrom(size_t level) {
  while (g_loop->levels.size() > level) {
    Level lv = std::move(g_loop->levels.back());
    // The level leaves the list before its window goes, so messages sent during the destruction no
    // longer find it there.
    g_loop->levels.pop_back();
    if (IsWindow(lv.wnd)) DestroyWindow(lv.wnd);
    if (IsWindow(g_loop->owner))
      SendMessage(g_loop->owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(lv.menu), lv.system ? MAKELPARAM(0, MF_SYSMENU) : 0);
  }
  MenuReport();
}

// Opens a popup at a screen point (below, or beside when cascading); it is
// kept on the work area, flipping to the other side when it would not fit.
void Open(HMENU menu, POINT at, const RECT& avoid, bool beside, int index, bool system, bool selectFirst) {
  Loop& L = *g_loop;
  // The owner may fill or change the menu in answer to this, so the items are read only
  // afterwards. It may also end the loop or destroy the menu, hence the test that follows.
  SendMessage(L.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, system ? 1 : 0));
  if (!g_loop || L.done || !IsMenu(menu)) return;
  Level lv;
  lv.menu = menu;
  lv.system = system;
  lv.items = ReadItems(menu);
  MenuDC m;
  int textW = 0, accelW = 0, y = kEdge;
  for (auto& it : lv.items) {
    if (!it.separator) {
      textW = std::max(textW, m.Width(it.text));
      if (!it.accel.empty()) accelW = std::max(accelW, m.Width(it.accel));
    }
  }
  // The accelerator column and its 24 pixel gap count only if some item has one. Text 80 and
  // accelerator 40 give 6 + 20 + 80 + 64 + 18 = 188; without the accelerator it is 124.
  const int width = kEdge * 2 + kCheckW + textW + (accelW ? accelW + 24 : 0) + kArrowW;
  for (auto& it : lv.items) {
    const int hgt = it.separator ? kSepH : kItemH;
    // Rows stack from the top edge: item, separator, item take 3 to 23, 23 to 31 and 31 to 51, and
    // the height becomes 54.
    it.rc = RECT{kEdge, y, width - kEdge, y + hgt};
    y += hgt;
  }
  const int height = y + kEdge;
  const RECT work = WmWorkArea();
  int x = at.x, top = at.y;
  if (L.flags & TPM_RIGHTALIGN) x -= width;
  else if (L.flags & TPM_CENTERALIGN) x -= width / 2;
  if (L.flags & TPM_BOTTOMALIGN) top -= height;
  else if (L.flags & TPM_VCENTERALIGN) top -= height / 2;
  // A cascade flips to the left of its parent; other popups are only pushed in. With a right limit
  // of 1024, width 188 and x 900, x becomes 836.
  if (x + width > work.right) x = beside ? avoid.left - width : work.right - width;
  // A popup below something moves above `avoid`, or above the point itself when `avoid` has no
  // height. A cascade slides up just far enough to fit.
  if (top + height > work.bottom) top = beside ? work.bottom - height : (avoid.bottom > avoid.top ? avoid.top - height : top - height);
  // Done last, so a popup larger than the work area still shows its top left corner.
  x = std::max<int>(x, work.left);
  top = std::max<int>(top, work.top);
  lv.wnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, "", WS_POPUP, x, top, width, height, L.owner,
                          nullptr, nullptr, nullptr);
  // No level is added on failure, so the caller sees the list unchanged; Track ends a free popup's
  // loop on that.
  if (!lv.wnd) return;
  if (selectFirst)
    for (size_t i = 0; i < lv.items.size(); ++i)
      if (Selectable(lv.items[i])) {
        lv.sel = static_cast<int>(i);
        break;
      }
  // Growing the vector may move its elements, so a caller's references to a Level or its items are
  // dead once Open returns.
  L.levels.push_back(std::move(lv));
  Level& back = L.levels.back();
  ShowWindow(back.wnd, SW_SHOWNOACTIVATE);
  // Paints at once. This has to follow the push, because PaintPopup finds its items through
  // LevelOf.
  UpdateWindow(back.wnd);
  if (back.sel >= 0) SendSelect(back.menu, &back.items[static_cast<size_t>(back.sel)], back.sel);
  MenuReport();
}

void SelectBar(int i, bool open, bool selectFirst) {
  Loop& L = *g_loop;
  const int n = GetMenuItemCount(L.bar);
  if (n <= 0) return;
  // Wraps at both ends: with three items, -1 becomes 2 and 3 becomes 0. The test above keeps n
  // from being zero here.
  i = (i % n + n) % n;
  CloseFrom(0);
  L.barSel = i;
  L.barOpen = open;
  RepaintBar();
  std::vector<MenuEntry> items = ReadItems(L.bar);
  SendSelect(L.bar, &items[static_cast<size_t>(i)], i);
  // An item that is disabled or has no sub-menu is highlighted without opening anything.
  if (open && items[static_cast<size_t>(i)].sub && !Disabled(items[static_cast<size_t>(i)])) {
    RECT wr;
    GetWindowRect(L.owner, &wr);
    RECT r = BarItemRects(L.owner)[static_cast<size_t>(i)];
    OffsetRect(&r, wr.left, wr.top);
    Open(items[static_cast<size_t>(i)].sub, POINT{r.left, r.bottom}, r, false, i, false, selectFirst);
  }
}

void MenuSelect(size_t level, int i) {
  Level& lv = g_loop->levels[level];
  // Selecting the same item again sends the owner no second WM_MENUSELECT. An index of -1 clears
  // the selection without a message.
  if (lv.sel == i) return;
  lv.sel = i;
  InvalidateRect(lv.wnd, nullptr, TRUE);
  if (i >= 0) SendSelect(lv.menu, &lv.items[static_cast<size_t>(i)], i);
}

// Opens the selected item's cascade.
void OpenSub(size_t level, bool selectFirst) {
  Level& lv = g_loop->levels[level];
  if (lv.sel < 0) return;
  const MenuEntry& it = lv.items[static_cast<size_t>(lv.sel)];
  if (!it.sub || Disabled(it)) return;
  // Closes only deeper popups, so `lv` and `it` stay valid up to the call of Open.
  CloseFrom(level + 1);
  RECT wr;
  GetWindowRect(lv.wnd, &wr);
  RECT r = it.rc;
  OffsetRect(&r, wr.left, wr.top);
  // Widens the area to avoid to the whole parent popup, so that a flipped cascade lands left of
  // the parent and not on top of it.
  r.left = wr.left;
  r.right = wr.right;
  // Starting one edge width higher puts the cascade's first row level with the item that opened
  // it.
  Open(it.sub, POINT{wr.right - kEdge, r.top - kEdge}, r, true, lv.sel, g_loop->system, selectFirst);
}

void Execute(const MenuEntry& it) {
  if (it.sub || it.separator || Disabled(it)) return;
  // Nothing is sent here: the id is only noted, and Track hands it to its caller after the popups
  // are closed.
  g_loop->cmd = it.id;
  g_loop->done = true;
}

void Choose(size_t level, bool keyboard) {
  Level& lv = g_loop->levels[level];
  if (lv.sel < 0) return;
  const MenuEntry& it = lv.items[static_cast<size_t>(lv.sel)];
  if (it.sub)
    OpenSub(level, keyboard);
  else
    Execute(it);
}

// Moves the selection in the deepest popup, passing over separators and disabled items. At least
// one popup must be open.
void MenuMove(int dir) {
  Level& lv = g_loop->levels.back();
  const int n = static_cast<int>(lv.items.size());
  int i = lv.sel;
  for (int step = 0; step < n; ++step) {
    // With no selection, down starts at the first item and up at the last. Of four items, down
    // from 3 gives (3 + 1 + 4) % 4 = 0. At most n steps are tried, so a popup with nothing
    // selectable ends the search unchanged.
    i = i < 0 ? (dir > 0 ? 0 : n - 1) : (i + dir + n) % n;
    if (Selectable(lv.items[static_cast<size_t>(i)])) {
      MenuSelect(g_loop->levels.size() - 1, i);
      return;
    }
  }
}

void Cancel() {
  g_loop->cmd = 0;
  g_loop->done = true;
}

void MenuKey(UINT vk) {
  Loop& L = *g_loop;
  const bool open = !L.levels.empty();
  switch (vk) {
    case VK_ESCAPE:
      if (!open) return Cancel();
      // Escape goes back one step at a time. Closing the bar's last popup leaves the bar item
      // selected, and the next Escape leaves the menu.
      CloseFrom(L.levels.size() - 1);
      if (L.levels.empty()) {
        if (!L.bar) return Cancel();
        // From now on moving the mouse along the bar no longer opens popups.
        L.barOpen = false;
      }
      return;
    case VK_LEFT:
      if (L.levels.size() > 1) return CloseFrom(L.levels.size() - 1);
      // Passing `open` on keeps the bar's mode: popups follow the selection only if one was open
      // already.
      if (L.bar) SelectBar(L.barSel - 1, open, true);
      return;
    case VK_RIGHT:
      if (open) {
        Level& lv = L.levels.back();
        // On an item with a sub-menu, Right goes into the cascade; otherwise it moves to the next
        // bar item.
        if (lv.sel >= 0 && lv.items[static_cast<size_t>(lv.sel)].sub) return OpenSub(L.levels.size() - 1, true);
      }
      if (L.bar) SelectBar(L.barSel + 1, open, true);
      return;
    case VK_UP:
    case VK_DOWN:
      if (!open) {
        if (L.bar) SelectBar(L.barSel, true, true);
        return;
      }
      return MenuMove(vk == VK_DOWN ? 1 : -1);
    case VK_RETURN:
      if (!open) {
        if (L.bar) SelectBar(L.barSel, true, true);
        return;
      }
      return Choose(L.levels.size() - 1, true);
    case VK_F10: return Cancel();
  }
}

void MenuChar(UINT ch) {
  Loop& L = *g_loop;
  // Control characters, such as Tab or Backspace, are no mnemonics.
  if (ch < 0x20) return;
  const UINT up = (ch >= 'a' && ch <= 'z') ? ch - 32 : ch;
  const bool open = !L.levels.empty();
  HMENU menu = open ? L.levels.back().menu : L.bar;
  if (!menu) return;
  // A copy, since the owner may change the levels while it answers WM_MENUCHAR below.
  std::vector<MenuEntry> items = open ? L.levels.back().items : ReadItems(L.bar);
  const int cur = open ? L.levels.back().sel : L.barSel;
  std::vector<int> hits;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (!items[static_cast<size_t>(i)].separator && Mnemonic(items[static_cast<size_t>(i)].text) == up) hits.push_back(i);
  int pick = -1;
  bool run = false;
  if (hits.size() == 1) {
    pick = hits[0];
    run = true;
  } else if (hits.size() > 1) {  // the same letter twice: each press selects the next
    pick = hits[0];
    // Takes the first match after the current item, else the first of all: with matches at 1, 4
    // and 6, being on 4 picks 6 and being on 6 picks 1.
    for (int h : hits)
      if (h > cur) {
        pick = h;
        break;
      }
  } else {
    UINT flags = open ? MF_POPUP : 0;
    if (L.system) flags |= MF_SYSMENU;
    // No item has this letter, so the owner decides, as it must for items it draws itself. It may
    // also end the loop, which is tested before the answer is used.
    LRESULT r = SendMessage(L.owner, WM_MENUCHAR, MAKEWPARAM(ch, flags), reinterpret_cast<LPARAM>(menu));
    if (!g_loop || L.done) return;
    switch (HIWORD(r)) {
      case MNC_CLOSE: return Cancel();
      case MNC_EXECUTE: pick = LOWORD(r); run = true; break;
      case MNC_SELECT: pick = LOWORD(r); break;
      default: MessageBeep(0); return;
    }
    // The index came from the owner, so it is checked before it is used on the items.
    if (pick < 0 || pick >= static_cast<int>(items.size())) return;
  }
  if (!open) {
    SelectBar(pick, run, true);
    return;
  }
  MenuSelect(L.levels.size() - 1, pick);
  if (run) Choose(L.levels.size() - 1, true);
}

// Which popup level and item lie under a screen point.
bool MenuItemAt(POINT p, size_t* level, int* item) {
  Loop& L = *g_loop;
  // Goes from the deepest popup outwards, because a cascade overlaps its parent's edge and lies
  // above it.
  for (size_t l = L.levels.size(); l-- > 0;) {
    RECT wr;
    GetWindowRect(L.levels[l].wnd, &wr);
    if (!In(wr, p)) continue;
    *level = l;
    *item = -1;
    // An item of -1 with a true result means the point is on the popup's edge, which still counts
    // as inside the menu.
    POINT c{p.x - wr.left, p.y - wr.top};
    for (size_t i = 0; i < L.levels[l].items.size(); ++i)
      if (In(L.levels[l].items[i].rc, c)) *item = static_cast<int>(i);
    return true;
  }
  return false;
}
int BarItemAt(POINT p) {
  Loop& L = *g_loop;
  if (!L.bar) return -1;
  RECT wr;
  GetWindowRect(L.owner, &wr);
  std::vector<RECT> rects = BarItemRects(L.owner);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT r = rects[i];
    OffsetRect(&r, wr.left, wr.top);
    if (In(r, p)) return static_cast<int>(i);
  }
  return -1;
}

void MenuMouse(UINT msg, POINT p) {
  Loop& L = *g_loop;
  size_t level = 0;
  int item = -1;
  const bool onPopup = MenuItemAt(p, &level, &item);
  // Where a popup covers the bar, the popup gets the mouse.
  const int bar = onPopup ? -1 : BarItemAt(p);
  const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_NCLBUTTONDOWN ||
                    msg == WM_NCRBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_NCLBUTTONDBLCLK;
  const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_NCLBUTTONUP || msg == WM_NCRBUTTONUP;
  if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) {
    // Keys rule until the pointer really moves: a popup or grab appearing
    // under a still pointer must not switch the menu the keys chose.
    if (p.x == L.lastMove.x && p.y == L.lastMove.y) return;
    L.lastMove = p;
    if (onPopup) {
      if (item >= 0 && item != L.levels[level].sel) {
        CloseFrom(level + 1);
        // A separator or plain disabled item clears the selection. A disabled item with a sub-menu
        // is still selected, but OpenSub refuses to open it.
        MenuSelect(level, Selectable(L.levels[level].items[static_cast<size_t>(item)]) ||
                              L.levels[level].items[static_cast<size_t>(item)].sub
                          ? item
                          : -1);
        if (L.levels[level].sel >= 0 && L.levels[level].items[static_cast<size_t>(item)].sub) OpenSub(level, false);
      }
    } else if (bar >= 0 && bar != L.barSel && L.barOpen) {
      SelectBar(bar, true, false);
    }
    return;
  }
  if (down) {
    // A press in a popup does nothing yet; the release below chooses the item. This also lets a
    // person press on the bar, drag down and let go on an item.
    if (onPopup) return;
    if (bar >= 0) {
      if (bar == L.barSel && !L.levels.empty()) return Cancel();  // the open item again closes
      SelectBar(bar, true, false);
      return;
    }
    // Outside every menu: the menu closes and the click is spent.
    return Cancel();
  }
  // A release anywhere else is ignored, so the popup stays open after a simple click on the bar.
  if (up && onPopup && item >= 0) {
    MenuSelect(level, item);
    const MenuEntry& it = L.levels[level].items[static_cast<size_t>(item)];
    if (it.sub)
      OpenSub(level, false);
    else
      Execute(it);
  }
}

UINT Track(const WmMenuRequest& rq) {
  if (g_loop || !IsWindow(rq.owner)) return 0;  // one menu at a time
  Loop L;
  L.owner = rq.owner;
  L.system = rq.system;
  L.flags = rq.flags;
  if (rq.bar) L.bar = rq.menu;
  g_loop = &L;
  HWND capture = GetCapture();
  if (capture) ReleaseCapture();
  // The mouse is the menu's while it is open: a press where no window of
  // ours is (the presenter holds the pointer) still reaches the loop.
  SetCapture(L.owner);
  // Takes the pointer's present place as the starting point, so the first move message without
  // real motion is ignored.
  GetCursorPos(&L.lastMove);
  SendMessage(L.owner, WM_ENTERMENULOOP, rq.bar ? FALSE : TRUE, 0);
  if (rq.bar) {
    SendMessage(L.owner, WM_INITMENU, reinterpret_cast<WPARAM>(rq.menu), 0);
    // An item of 0 or more is given by the caller and preselects the popup's first usable entry; a
    // negative one is looked up from the point, with nothing preselected.
    int start = rq.item;
    if (start < 0) start = BarItemAt(rq.pt);
    if (start >= 0)
      SelectBar(start, rq.open, rq.item >= 0);
    else
      L.done = true;
  } else {
    if (rq.system) SendMessage(L.owner, WM_INITMENU, reinterpret_cast<WPARAM>(rq.menu), 0);
    Open(rq.menu, rq.pt, rq.exclude, false, 0, rq.system, false);
    // The popup did not open, so there is nothing to track.
    if (L.levels.empty()) L.done = true;
  }
  MenuReport();
  MSG m;
  while (!L.done) {
    if (!IsWindow(L.owner)) break;
    if (!GetMessage(&m, nullptr, 0, 0)) {
      // The quit message is put back for the outer message loop; this one ends with whatever cmd
      // holds, 0 if nothing was chosen.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    switch (m.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (m.wParam == VK_MENU || m.wParam == VK_LMENU || m.wParam == VK_RMENU) {
          L.altDown = true;  // Alt again leaves the menu when released
        } else if (m.wParam == VK_ESCAPE || m.wParam == VK_LEFT || m.wParam == VK_RIGHT || m.wParam == VK_UP ||
                   m.wParam == VK_DOWN || m.wParam == VK_RETURN || m.wParam == VK_F10) {
          // These keys are not translated, so they do not come back as characters to MenuChar.
          MenuKey(static_cast<UINT>(m.wParam));
        } else {
          // Turns other keys into WM_CHAR or WM_SYSCHAR, which reach MenuChar on a later turn of
          // the loop.
          TranslateMessage(&m);
        }
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        // Needs an Alt press seen by this loop; releasing the Alt that opened the menu does not
        // close it.
        if ((m.wParam == VK_MENU || m.wParam == VK_LMENU || m.wParam == VK_RMENU) && L.altDown) Cancel();
        break;
      case WM_CHAR:
      case WM_SYSCHAR: MenuChar(static_cast<UINT>(m.wParam)); break;
      case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN:
      case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: case WM_NCMOUSEMOVE: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP:
      case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
        // The message's pt is in screen coordinates for client and frame messages alike, so both
        // kinds share one path.
        MenuMouse(m.message, m.pt);
        break;
      case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MOUSEWHEEL: break;
      // Painting, timers and the rest still reach their windows, including the popups' own
      // WM_PAINT.
      default: DispatchMessage(&m); break;
    }
  }
  if (GetCapture() == L.owner) ReleaseCapture();
  // Must come before g_loop is cleared, since CloseFrom works through it and tells the owner about
  // each popup closed.
  CloseFrom(0);
  // Cleared before the repaint, so that the bar is drawn without a highlight.
  L.barSel = -1;
  RepaintBar();
  if (IsWindow(L.owner)) {
    // Flags of 0xFFFF with a null menu are the WM_MENUSELECT form that says the menu has closed.
    SendMessage(L.owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessage(L.owner, WM_EXITMENULOOP, rq.bar ? FALSE : TRUE, 0);
  }
  // L is about to go out of scope, and a null pointer lets the next Track start.
  g_loop = nullptr;
  MenuReport();
  return L.cmd;
}

// Screen rectangle of a bar item, or of an item of an open popup (hwnd null).
BOOL MenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect) {
  if (hwnd) {
    if (GetMenu(hwnd) != menu) return FALSE;
    std::vector<RECT> rects = BarItemRects(hwnd);
    RECT wr;
    // The item is a position, not a command id; one past the end fails.
    if (item >= rects.size() || !GetWindowRect(hwnd, &wr)) return FALSE;
    *rect = rects[item];
    OffsetRect(rect, wr.left, wr.top);
    return TRUE;
  }
  if (!g_loop) return FALSE;
  for (auto& lv : g_loop->levels) {
    RECT wr;
    if (lv.menu != menu || item >= lv.items.size() || !GetWindowRect(lv.wnd, &wr)) continue;
    *rect = lv.items[item].rc;
    OffsetRect(rect, wr.left, wr.top);
    return TRUE;
  }
  return FALSE;
}

const WmMenuDriver kMenuDriver = {Track, MenuItemRect};

}  // namespace

void RegisterMenus() {
  // CS_SAVEBITS lets the system put back what the short-lived popup covered.
  RegisterClass(kMenuClass, PopupProc, CS_SAVEBITS, nullptr);
  WmSetMenuDriver(&kMenuDriver);
}

}  // namespace ctl
