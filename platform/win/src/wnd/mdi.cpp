// The MDI client window and the default frame and child procedures:
// activation, maximise and restore, cascade and tile.
#include <algorithm>
#include <cmath>

#include "wndint.h"

namespace wm {
namespace {
// Keeps a small state record per MDI client window and drives activation, layout and the window
// menu from it. The default frame and child procedures do little themselves: mostly they turn
// focus, close, size and system commands into WM_MDI messages for the client, whose procedure then
// changes the state. Changes of the active child go through Activate, which tells both children,
// moves the focus and rebuilds the menu list. Child control ids double as menu command ids, which
// is how a menu choice finds its window.
struct MdiState {
  HWND active = nullptr;
  HMENU windowMenu = nullptr;
  UINT firstChild = 0;
};
// Creates the record on first use and keeps it in slot 1 of the window's ctl array, so a null
// result means only that the handle is unknown. WM_NCDESTROY in MdiClientProc frees it.
MdiState* MdiStateOf(HWND client) {
  auto w = Get(client);
  if (!w) return nullptr;
  if (!w->ctl[1]) w->ctl[1] = reinterpret_cast<LONG_PTR>(new MdiState);
  return reinterpret_cast<MdiState*>(w->ctl[1]);
}
// Walks from the top of the z-order down, so the first entry is the topmost child. Callers depend
// on that order to pick a successor. The list is a snapshot, which lets them activate or destroy
// windows while looping over it.
std::vector<HWND> Kids(HWND client) {
  std::vector<HWND> v;
  for (HWND c = GetWindow(client, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetWindowLong(c, GWL_EXSTYLE) & WS_EX_MDICHILD) v.push_back(c);
  return v;
}
// The window menu ends with the open children, the active one checked.
void RefreshWindowMenu(HWND client) {
  MdiState* s = MdiStateOf(client);
  // Without a valid menu and a nonzero first id there is no id range to recognise the list by, so
  // the menu is left alone.
  if (!s || !s->windowMenu || !IsMenu(s->windowMenu) || !s->firstChild) return;
  HMENU m = s->windowMenu;
  // Runs backwards because removing by position shifts the items after it.
  for (int i = GetMenuItemCount(m) - 1; i >= 0; --i) {
    UINT id = GetMenuItemID(m, i);
    // The range takes in firstChild + 0xFF, the id given to the separator below. Pop-ups report an
    // id of -1 and so normally fall outside it.
    if (id >= s->firstChild && id < s->firstChild + 0x100) RemoveMenu(m, static_cast<UINT>(i), MF_BYPOSITION);
  }
  // Our own separator before the list, once.
  int n = GetMenuItemCount(m);
  if (n > 0 && (GetMenuState(m, static_cast<UINT>(n - 1), MF_BYPOSITION) & MF_SEPARATOR) &&
      GetMenuItemID(m, n - 1) == s->firstChild + 0xFF)
    RemoveMenu(m, static_cast<UINT>(n - 1), MF_BYPOSITION);
  std::vector<HWND> kids;
  for (HWND k : Kids(client))
    if (IsWindowVisible(k)) kids.push_back(k);
  // In the order they were made (their ids), as the menu lists them.
  std::sort(kids.begin(), kids.end(), [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
  // With no visible child the menu ends without a separator.
  if (kids.empty()) return;
  AppendMenu(m, MF_SEPARATOR, s->firstChild + 0xFF, nullptr);
  // Stops at nine so that each entry gets a single-digit mnemonic, &1 to &9. The command is the
  // child's own id, which DefFrameProc looks up again on WM_COMMAND.
  for (size_t i = 0; i < kids.size() && i < 9; ++i) {
    char title[300];
    GetWindowText(kids[i], title, sizeof title);
    std::string text = "&" + std::to_string(i + 1) + " " + title;
    AppendMenu(m, MF_STRING | (kids[i] == s->active ? MF_CHECKED : 0), static_cast<UINT_PTR>(GetDlgCtrlID(kids[i])),
               text.c_str());
  }
}

void Activate(HWND client, HWND child) {
  MdiState* s = MdiStateOf(client);
  // Activating the child that is already active does nothing, which also ends the loop of messages
  // between client and child.
  if (!s || s->active == child) return;
  HWND old = s->active;
  // Read before any message goes out, since the handlers and the ShowWindow calls below can change
  // the old child's state.
  bool wasMax = old && IsZoomed(old);
  // Must be set before the messages and SetFocus below: the child's WM_SETFOCUS handler asks for
  // the active child and would request activation again if it still saw the old one.
  s->active = child;
  if (old && IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  }
  if (child && IsWindow(child)) {
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The maximised state passes from the old child to the new one: the old is restored first,
    // then the new one is maximised.
    if (wasMax && !IsZoomed(child)) {
      ShowWindow(old, SW_SHOWNORMAL);
      ShowWindow(child, SW_SHOWMAXIMIZED);
    }
    SendMessage(child, WM_NCACTIVATE, TRUE, 0);
    SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    HWND f = GetFocus();
    HWND top = GetAncestor(client, GA_ROOT);
    // Takes the focus only when this top-level window is the active one, and leaves it where it is
    // if it is already in the child or a control inside it.
    if (GetActiveWindow() == top && (!f || (f != child && !IsChild(child, f)))) SetFocus(child);
  }
  RefreshWindowMenu(client);
  // Captions show which child is active.
  if (old && IsWindow(old)) SendMessage(old, WM_NCPAINT, 1, 0);
  if (child && IsWindow(child)) SendMessage(child, WM_NCPAINT, 1, 0);
}
}  // namespace

void RepaintActiveMdiCaption(HWND top) {
  if (!top || !IsWindow(top)) return;
  for (HWND c = GetWindow(top, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    auto w = Get(c);
    // By its class: the frame subclasses its client, so the window's own
    // procedure is the frame's.
    if (!w || !w->cls || w->cls->proc != MdiClientProc) continue;
    MdiState* s = MdiStateOf(c);
    // Only the frame is repainted, through WM_NCPAINT with 1 for the whole of it. The active child
    // itself does not change.
    if (s && s->active && IsWindow(s->active) && IsWindowVisible(s->active)) SendMessage(s->active, WM_NCPAINT, 1, 0);
  }
}

LRESULT MdiClientProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  MdiState* s = MdiStateOf(h);
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      // A client created without a CLIENTCREATESTRUCT keeps a null menu and a first id of 0, which
      // turns the window list off.
      if (cs && cs->lpCreateParams) {
        auto* ccs = static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams);
        s->windowMenu = static_cast<HMENU>(ccs->hWindowMenu);
        s->firstChild = ccs->idFirstChild;
      }
      return 0;
    }
    case WM_NCDESTROY: {
      auto w = Get(h);
      delete s;
      // Clears the slot so that a later lookup cannot return the freed record.
      if (w) w->ctl[1] = 0;
      return DefWindowProc(h, msg, wParam, lParam);
    }
    case WM_MDICREATE: {
      auto* mcs = reinterpret_cast<MDICREATESTRUCT*>(lParam);
      if (!mcs) return 0;
      DWORD style = mcs->style | WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      // Created hidden even if WS_VISIBLE was asked for, then shown and activated below once the
      // handle exists. The id is firstChild plus the number of children already there: with
      // firstChild 100 and two children the new one gets 102.
      HWND c = CreateWindowEx(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style & ~static_cast<DWORD>(WS_VISIBLE), mcs->x,
                              mcs->y, mcs->cx, mcs->cy, h,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(s->firstChild + Kids(h).size())),
                              static_cast<HINSTANCE>(mcs->hOwner), mcs);
      if (c && (mcs->style & WS_VISIBLE)) {
        ShowWindow(c, (mcs->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
        Activate(h, c);
      }
      return reinterpret_cast<LRESULT>(c);
    }
    case WM_MDIDESTROY: {
      HWND c = reinterpret_cast<HWND>(wParam);
      // Only the loss of the active child needs a successor, the topmost other visible one. It is
      // activated before the window is destroyed, so the closing child still receives its
      // deactivation messages.
      if (s->active == c) {
        HWND next = nullptr;
        for (HWND k : Kids(h))
          if (k != c && IsWindowVisible(k)) {
            next = k;
            break;
          }
        // Must be read before Activate, which restores a maximised old child when it hands over to
        // another.
        bool max = IsZoomed(c);
        Activate(h, next);
        if (next && max && !IsZoomed(next)) ShowWindow(next, SW_SHOWMAXIMIZED);
        if (!next) s->active = nullptr;
      }
      DestroyWindow(c);
      // Comes after the destruction so that the closed child no longer appears in the list.
      RefreshWindowMenu(h);
      return 0;
    }
    case WM_MDIACTIVATE: Activate(h, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIGETACTIVE:
      // The maximised flag is optional: a zero lParam asks for the handle alone.
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = s->active && IsZoomed(s->active);
      return reinterpret_cast<LRESULT>(s->active);
    case WM_MDINEXT: {
      auto kids = Kids(h);
      if (kids.size() < 2) return 0;
      // A zero wParam means the active child. The window is used only to check that it belongs to
      // this client; the target comes from the z-order.
      HWND cur = wParam ? reinterpret_cast<HWND>(wParam) : s->active;
      auto it = std::find(kids.begin(), kids.end(), cur);
      if (it == kids.end()) return 0;
      // Kids are in z-order: the next is the bottom one, the previous the second.
      HWND target = lParam ? kids[1] : kids.back();
      // Activate raises its target, so repeated "next" goes round: from A, B, C with A on top it
      // picks C, giving C, A, B, and then B.
      Activate(h, target);
      return 0;
    }
    case WM_MDIMAXIMIZE: ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED); return 0;
    case WM_MDIRESTORE: {
      HWND c = reinterpret_cast<HWND>(wParam);
      // Read before the restore clears it. Only a child coming back from an icon is activated;
      // restoring a maximised one leaves the active child as it was.
      const bool wasIcon = IsIconic(c);
      ShowWindow(c, SW_RESTORE);
      if (wasIcon && IsWindow(c)) Activate(h, c);
      return 0;
    }
    case WM_MDIICONARRANGE: {
      int k = 0;
      std::vector<HWND> icons;
      for (HWND c : Kids(h))
        if (IsIconic(c) && IsWindowVisible(c)) icons.push_back(c);
      // Sorted by id, not z-order, so icons do not swap slots when another child is activated.
      std::sort(icons.begin(), icons.end(), [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
      for (HWND c : icons) {
        const RECT r = IconSlot(h, k++);
        SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    }
    case WM_MDICASCADE:
    case WM_MDITILE: {
      std::vector<HWND> kids;
      for (HWND k : Kids(h))
        if (IsWindowVisible(k) && !IsIconic(k) && !((wParam & MDITILE_SKIPDISABLED) && !IsWindowEnabled(k)))
          kids.push_back(k);
      if (kids.empty()) return FALSE;
      // Maximised children are restored first, so the sizes set below apply to ordinary windows.
      for (HWND k : kids)
        if (IsZoomed(k)) ShowWindow(k, SW_RESTORE);
      RECT cr;
      GetClientRect(h, &cr);
      int n = static_cast<int>(kids.size());
      if (msg == WM_MDICASCADE) {
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // Each window shrinks by the total offset but not below three quarters of the client. With
        // a width of 800 and a step of 24, four windows get max(600, 728) = 728 and twelve get
        // max(600, 536) = 600.
        int cx = std::max<int>(cr.right * 3 / 4, cr.right - step * (n - 1));
        int cy = std::max<int>(cr.bottom * 3 / 4, cr.bottom - step * (n - 1));
        // Bottom of the z-order first, so the active child ends on top and last.
        for (int i = 0; i < n; ++i) {
          HWND k = kids[static_cast<size_t>(n - 1 - i)];
          SetWindowPos(k, HWND_TOP, i * step, i * step, cx, cy, SWP_NOACTIVATE);
        }
      } else {
        bool horizontal = (wParam & MDITILE_HORIZONTAL) != 0;
        // The grid is as near square as the count allows. Five windows give cols = ceil(2.24) = 3
        // and rows = (5 + 2) / 3 = 2; tiling horizontally swaps them to 2 columns and 3 rows.
        int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        int rows = (n + cols - 1) / cols;
        if (horizontal) std::swap(cols, rows);
        for (int i = 0; i < n; ++i) {
          // Horizontal tiling fills column by column, the other row by row. Of five windows in 3
          // columns, index 4 lands in column 1, row 1.
          int c = horizontal ? i / rows : i % cols, r = horizontal ? i % rows : i / cols;
          // Both edges come from the same formula, so neighbours share an edge and rounding leaves
          // no gap: a width of 100 in 3 columns has edges 0, 33, 66 and 100.
          int x0 = cr.right * c / cols, x1 = cr.right * (c + 1) / cols;
          int y0 = cr.bottom * r / rows, y1 = cr.bottom * (r + 1) / rows;
          SetWindowPos(kids[static_cast<size_t>(i)], nullptr, x0, y0, x1 - x0, y1 - y0, SWP_NOACTIVATE | SWP_NOZORDER);
        }
      }
      return TRUE;
    }
    case WM_MDISETMENU:
      // A zero lParam keeps the current menu and merely rebuilds the list.
      if (lParam) s->windowMenu = reinterpret_cast<HMENU>(lParam);
      RefreshWindowMenu(h);
      return 0;
    case WM_MDIREFRESHMENU: RefreshWindowMenu(h); return 0;
    case WM_SETFOCUS:
      // The client passes the focus on to the active child, but keeps it when that child is
      // minimised.
      if (s->active && IsWindow(s->active) && !IsIconic(s->active)) SetFocus(s->active);
      return 0;
    case WM_SIZE:
      // Shows maximised children as maximised again so that they can follow the client's new size.
      for (HWND k : Kids(h))
        if (IsZoomed(k)) ShowWindow(k, SW_SHOWMAXIMIZED);
      return 0;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}
}  // namespace wm

using namespace wm;

LRESULT DefFrameProc(HWND hwnd, HWND client, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITMENUPOPUP:
      if (client && IsWindow(client)) {
        MdiState* s = MdiStateOf(client);
        // Rebuilds the list just before the menu opens, which picks up titles changed since the
        // last activation.
        if (s && reinterpret_cast<HMENU>(wParam) == s->windowMenu) RefreshWindowMenu(client);
      }
      return 0;
    case WM_SIZE:
      if (client && IsWindow(client)) {
        RECT cr;
        GetClientRect(hwnd, &cr);
        // The client gets the frame's whole client area, so a frame that reserves room for a
        // toolbar has to lay out its client itself and not pass WM_SIZE here.
        MoveWindow(client, 0, 0, cr.right, cr.bottom, TRUE);
      }
      return 0;
    case WM_SETFOCUS:
      if (client && IsWindow(client)) SetFocus(client);
      return 0;
    case WM_COMMAND:
      if (client && IsWindow(client)) {
        MdiState* s = MdiStateOf(client);
        UINT id = LOWORD(wParam);
        if (s && s->firstChild && id >= s->firstChild) {
          for (HWND k : Kids(client))
            if (static_cast<UINT>(GetDlgCtrlID(k)) == id) {
              // Sent as a message rather than by calling Activate, so a procedure that subclasses
              // the client sees it too.
              SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(k), 0);
              return 0;
            }
        }
      }
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND client = GetParent(hwnd);
  switch (msg) {
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
      // Asking first keeps this from looping: Activate sets the focus to the child, which arrives
      // here again with the child already recorded as active.
      if (client && SendMessage(client, WM_MDIGETACTIVE, 0, 0) != reinterpret_cast<LRESULT>(hwnd))
        SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0);
      return 0;
    case WM_MOUSEACTIVATE:
      if (client && SendMessage(client, WM_MDIGETACTIVE, 0, 0) != reinterpret_cast<LRESULT>(hwnd))
        SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0);
      return MA_ACTIVATE;
    case WM_CLOSE:
      // Closing goes through the client, which chooses a successor and updates the menu. A child
      // that destroys itself directly bypasses both.
      if (client) SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a WM_SYSCOMMAND wParam are used by the system and must be masked off
      // before comparing.
      if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
        SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hwnd), 0);
        return 0;
      }
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        // Out of the way: the next child that is not minimised takes over.
        ShowWindow(hwnd, SW_MINIMIZE);
        // If every other child is hidden or minimised, this one stays the active child although it
        // is now an icon.
        if (client && SendMessage(client, WM_MDIGETACTIVE, 0, 0) == reinterpret_cast<LRESULT>(hwnd))
          for (HWND k : Kids(client))
            if (k != hwnd && IsWindowVisible(k) && !IsIconic(k)) {
              Activate(client, k);
              break;
            }
        return 0;
      }
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        SendMessage(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hwnd), 0);
        return 0;
      }
      if ((wParam & 0xFFF0) == SC_NEXTWINDOW || (wParam & 0xFFF0) == SC_PREVWINDOW) {
        // A zero wParam makes the client start from its active child; a nonzero lParam means
        // previous.
        SendMessage(client, WM_MDINEXT, 0, (wParam & 0xFFF0) == SC_PREVWINDOW);
        return 0;
      }
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Ctrl+F4 closes the active child; Ctrl+Tab and Ctrl+F6 go to the next
// (with Shift the previous).
BOOL TranslateMDISysAccel(HWND client, LPMSG msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // Combinations with Alt are left to others, so Ctrl+Alt+Tab is not taken here.
  if (!(GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) return FALSE;
  MdiState* s = client && IsWindow(client) ? MdiStateOf(client) : nullptr;
  HWND act = s ? s->active : nullptr;
  // A disabled active child gets no command and the key goes on to normal processing.
  if (!act || !IsWindow(act) || !IsWindowEnabled(act)) return FALSE;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  UINT cmd = 0;
  switch (msg->wParam) {
    case VK_F4: cmd = SC_CLOSE; break;
    case VK_TAB:
    case VK_F6: cmd = shift ? SC_PREVWINDOW : SC_NEXTWINDOW; break;
    default: return FALSE;
  }
  // Goes to the child as a system command, so its own procedure can intercept it before
  // DefMDIChildProc acts. TRUE tells the message loop not to dispatch the key as well.
  SendMessage(act, WM_SYSCOMMAND, cmd, MAKELPARAM(msg->wParam, 0));
  return TRUE;
}
