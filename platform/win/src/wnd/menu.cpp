// Menus and accelerator tables: menu handles with items and pop-ups, the
// MENU template, TrackPopupMenu (answered by a hook when headless) and
// TranslateAccelerator.
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "win/codepage.h"
#include "win/wndres.h"
#include "wndint.h"

namespace wm {
namespace {
// Stores menus and accelerator tables in process-wide maps keyed by made-up handles, and
// implements the menu calls on top of them. A handle is looked up anew on each call, so an unknown
// or destroyed one makes the call fail. Pop-ups are menus of their own, linked to the parent's
// entry by handle, and lookups by command descend into them. Templates are parsed by recursion and
// built with the same public calls a program would use. Choices from a pop-up, a mnemonic or an
// accelerator end as WM_COMMAND at the owner, unless the caller asked for the command as a return
// value.
struct MenuEntry {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::string text;
  HMENU sub = nullptr;
};
struct Menu {
  std::vector<MenuEntry> items;
  bool popup = false;
};
// A function-local static is built on first use, so menus can be created while other globals are
// still being initialised.
std::unordered_map<HMENU, std::unique_ptr<Menu>>& Menus() {
  static std::unordered_map<HMENU, std::unique_ptr<Menu>> m;
  return m;
}
uintptr_t g_nextMenu = 0x20010;
std::unordered_map<HACCEL, std::vector<ACCEL>>& Accels() {
  static std::unordered_map<HACCEL, std::vector<ACCEL>> a;
  return a;
}
uintptr_t g_nextAccel = 0x30010;
WmPopupMenuHook g_popupHook = nullptr;
void* g_popupCtx = nullptr;

// The lock covers the lookup only. The Menu is held by unique_ptr, so its address survives growth
// of the map and is good until DestroyMenu erases the entry.
Menu* M(HMENU h) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  auto it = Menus().find(h);
  return it == Menus().end() ? nullptr : it->second.get();
}
HMENU NewMenu(bool popup) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  HMENU h = reinterpret_cast<HMENU>(g_nextMenu);
  // Handles are numbers, never addresses, and are not reused: the first is 0x20010, then 0x20014.
  // A stale handle therefore does not come to mean a newer menu.
  g_nextMenu += 4;
  auto m = std::make_unique<Menu>();
  m->popup = popup;
  Menus()[h] = std::move(m);
  return h;
}
// Finds an item by command (searching pop-ups) or by position.
MenuEntry* Find(HMENU h, UINT item, UINT flags, HMENU* owner = nullptr, size_t* pos = nullptr) {
  Menu* m = M(h);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = h;
    if (pos) *pos = item;
    return &m->items[item];
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuEntry& it = m->items[i];
    // A pop-up entry has no command of its own and can be reached only by position.
    if (!it.sub && it.id == item) {
      if (owner) *owner = h;
      if (pos) *pos = i;
      return &it;
    }
    if (it.sub)
      if (MenuEntry* f = Find(it.sub, item, flags, owner, pos)) return f;
  }
  return nullptr;
}
MenuEntry MakeItem(UINT flags, UINT_PTR id, LPCSTR text) {
  MenuEntry it;
  // Bits that tell how to find or change an item are not part of its state and are dropped.
  it.flags = flags & ~static_cast<UINT>(MF_BYPOSITION | MF_APPEND | MF_DELETE | MF_REMOVE | MF_CHANGE);
  // For a pop-up the id argument carries the submenu's handle. The submenu is marked as a pop-up
  // even if it was made with CreateMenu.
  if (flags & MF_POPUP) {
    it.sub = reinterpret_cast<HMENU>(id);
    if (Menu* sm = M(it.sub)) sm->popup = true;
  } else {
    it.id = id;
  }
  // With MF_BITMAP or MF_OWNERDRAW the text argument is not a string in Win32, so it must not be
  // copied as one.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  return it;
}
// Reads one level of a standard template and returns the position after its last item, where the
// parent level continues. As an example, the words 0x0080, 100, 'A', 0 make one item with command
// 100 and text "A"; the 0x80 is MF_END, so the level ends there. Data that stops inside an item
// returns end and keeps the items added so far.
const BYTE* ParseMenu(HMENU menu, const BYTE* p, const BYTE* end) {
  for (;;) {
    if (p + 2 > end) return end;
    WORD flags;
    memcpy(&flags, p, 2);
    p += 2;
    WORD id = 0;
    // Pop-up records have no id word: their text follows the flags directly.
    if (!(flags & MF_POPUP)) {
      memcpy(&id, p, 2);
      p += 2;
    }
    std::u16string text;
    for (;;) {
      if (p + 2 > end) return end;
      WORD c;
      memcpy(&c, p, 2);
      p += 2;
      if (!c) break;
      text.push_back(static_cast<char16_t>(c));
    }
    std::string t = wp::Utf16ToCp932(text);
    UINT f = flags & ~static_cast<UINT>(MF_END);
    if (flags & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      // The submenu's items follow its text in the data, so they must be read before this level
      // can go on.
      p = ParseMenu(sub, p, end);
      AppendMenu(menu, f, reinterpret_cast<UINT_PTR>(sub), t.c_str());
    } else if (!id && t.empty() && !(flags & ~static_cast<UINT>(MF_END))) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(menu, f, id, t.c_str());
    }
    if (flags & MF_END) return p;
  }
}

// MENUEX items: type, state and id as DWORDs, a resinfo word (0x01 popup,
// 0x80 last), the text, DWORD alignment from the resource's start; a popup
// then has its help id and its items.
const BYTE* ParseMenuEx(HMENU menu, const BYTE* base, const BYTE* p, const BYTE* end) {
  // Rounds up to a multiple of 4 counted from the resource's start, not from the memory address:
  // offset 21 becomes 24, and 24 stays.
  auto align = [&](const BYTE* q) { return base + ((static_cast<size_t>(q - base) + 3) & ~static_cast<size_t>(3)); };
  for (;;) {
    p = align(p);
    // The fixed part is three DWORDs and a word, 14 bytes.
    if (p + 14 > end) return end;
    DWORD type, state, id;
    WORD res;
    memcpy(&type, p, 4);
    memcpy(&state, p + 4, 4);
    memcpy(&id, p + 8, 4);
    memcpy(&res, p + 12, 2);
    p += 14;
    std::u16string text;
    for (;;) {
      if (p + 2 > end) return end;
      WORD c;
      memcpy(&c, p, 2);
      p += 2;
      if (!c) break;
      text.push_back(static_cast<char16_t>(c));
    }
    std::string t = wp::Utf16ToCp932(text);
    // The extended type and state bits share their values with the MF_ flags, so they can be
    // joined. Whether an item is a pop-up or the last one is decided by the resinfo word alone.
    UINT f = (type | state) & ~static_cast<UINT>(MF_POPUP | MF_END);
    if (res & 0x01) {
      p = align(p) + 4;  // help id
      HMENU sub = CreatePopupMenu();
      p = ParseMenuEx(sub, base, p, end);
      AppendMenu(menu, f | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), t.c_str());
    } else if (type & MF_SEPARATOR) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(menu, f, id, t.c_str());
    }
    if (res & 0x80) return p;
  }
}

// The template opens with a version word and an offset word, and the items start at 4 plus that
// offset. Version 0 is the standard form and 1 the extended one; with another version the new menu
// is destroyed again and null returned.
HMENU LoadMenuFrom(const BYTE* p, const BYTE* end) {
  if (p + 4 > end) return nullptr;
  WORD ver, off;
  memcpy(&ver, p, 2);
  memcpy(&off, p + 2, 2);
  HMENU m = CreateMenu();
  if (ver == 1)
    ParseMenuEx(m, p, p + 4 + off, end);
  else if (ver == 0)
    ParseMenu(m, p + 4 + off, end);
  else {
    DestroyMenu(m);
    return nullptr;
  }
  return m;
}
}  // namespace

void DestroyWindowMenu(HWND h) {
  auto w = Get(h);
  // A child window's menu slot holds its control id, as WM_MDICREATE shows, so it must not be
  // destroyed as a menu. One the program has already destroyed fails the lookup and is left alone.
  if (w && !(w->style & WS_CHILD) && w->menu && M(w->menu)) {
    DestroyMenu(w->menu);
    w->menu = nullptr;
  }
}

bool MenuMnemonic(HWND hwnd, UINT ch) {
  HMENU menu = GetMenu(hwnd);
  Menu* m = M(menu);
  // Only a to z are folded to upper case; other characters are compared as they are.
  UINT up = (ch >= 'a' && ch <= 'z') ? ch - 32 : ch;
  if (m)
    for (size_t i = 0; i < m->items.size(); ++i) {
      MenuEntry& it = m->items[i];
      // Greyed or disabled items are passed over, so a later item with the same letter can still
      // match.
      if (static_cast<UINT>(MnemonicOfText(it.text.c_str())) != up || (it.flags & (MF_GRAYED | MF_DISABLED))) continue;
      SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
      // For a pop-up the owner is told with the item's position; a plain command is posted and
      // runs after this call has returned.
      if (it.sub)
        SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(it.sub), MAKELPARAM(i, FALSE));
      else
        PostMessage(hwnd, WM_COMMAND, it.id, 0);
      return true;
    }
  // With no match, or no menu at all, the window is told through WM_MENUCHAR and the key counts as
  // unhandled.
  SendMessage(hwnd, WM_MENUCHAR, MAKEWPARAM(ch, 0), reinterpret_cast<LPARAM>(menu));
  return false;
}
}  // namespace wm

using namespace wm;

// A null hook returns TrackPopupMenu to the real menu tracker. ctx is handed to the hook as it is
// and must stay valid for as long as the hook is set.
void WmSetPopupMenuHook(WmPopupMenuHook hook, void* ctx) {
  g_popupHook = hook;
  g_popupCtx = ctx;
}

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }
BOOL IsMenu(HMENU menu) { return M(menu) != nullptr; }
BOOL DestroyMenu(HMENU menu) {
  Menu* m = M(menu);
  if (!m) return FALSE;
  // The submenu handles are collected first because erasing the entry frees the item list. The
  // menu leaves the map before its submenus are destroyed, so a submenu that links back to it
  // finds nothing and the recursion ends.
  std::vector<HMENU> subs;
  for (auto& it : m->items)
    if (it.sub) subs.push_back(it.sub);
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    Menus().erase(menu);
  }
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
  Menu* m = M(menu);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(flags, id, text));
  return TRUE;
}
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  Menu* m = M(menu);
  if (!m) return FALSE;
  // Starts out as an append at the end of the given menu, which is also the result for a position
  // past the end, for -1 and for a command that is not found.
  size_t at = m->items.size();
  HMENU owner = menu;
  if (flags & MF_BYPOSITION) {
    if (position < at) at = position;
  } else if (position != static_cast<UINT>(-1)) {
    size_t pos;
    // A command found inside a pop-up changes owner, so the new item goes in front of it in that
    // pop-up rather than in the menu passed in.
    if (Find(menu, position, MF_BYCOMMAND, &owner, &pos)) at = pos;
  }
  Menu* om = M(owner);
  om->items.insert(om->items.begin() + static_cast<long>(std::min(at, om->items.size())), MakeItem(flags, id, text));
  return TRUE;
}
// Replaces the whole entry, so check and grey marks not given again in flags are lost.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
  MenuEntry* it = Find(menu, position, flags);
  if (!it) return FALSE;
  *it = MakeItem(flags, id, text);
  return TRUE;
}
// Only unlinks the item: a submenu it held stays alive under its own handle and can be attached
// elsewhere. DeleteMenu destroys it too.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  HMENU owner;
  size_t pos;
  if (!Find(menu, position, flags, &owner, &pos)) return FALSE;
  Menu* m = M(owner);
  m->items.erase(m->items.begin() + static_cast<long>(pos));
  return TRUE;
}
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  MenuEntry* it = Find(menu, position, flags);
  if (!it) return FALSE;
  // Must be read before RemoveMenu, which makes the entry pointer invalid.
  HMENU sub = it->sub;
  RemoveMenu(menu, position, flags);
  if (sub) DestroyMenu(sub);
  return TRUE;
}
// Returns the previous grey and disabled bits, or -1 if there is no such item. flags both selects
// the lookup and gives the new state; with neither bit set the item is enabled.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuEntry* it = Find(menu, item, flags);
  if (!it) return static_cast<UINT>(-1);
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  MenuEntry* it = Find(menu, item, check);
  if (!it) return static_cast<DWORD>(-1);
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return old;
}
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  // The range includes last. Items missing from it are skipped, and flags decides whether the
  // numbers are commands or positions.
  for (UINT i = first; i <= last; ++i) CheckMenuItem(menu, i, flags | (i == check ? MF_CHECKED : MF_UNCHECKED));
  return TRUE;
}
// A missing item gives -1, which has all bits set, so callers must test for it before testing
// single flags.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuEntry* it = Find(menu, item, flags);
  if (!it) return static_cast<UINT>(-1);
  if (it->sub) {
    Menu* sm = M(it->sub);
    // A pop-up reports its item count above the low byte: three items under a plain pop-up give
    // 0x300 | 0x10 = 0x310.
    return (static_cast<UINT>(sm ? sm->items.size() : 0) << 8) | (it->flags & 0xFF) | MF_POPUP;
  }
  return it->flags;
}
int GetMenuItemCount(HMENU menu) {
  Menu* m = M(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}
UINT GetMenuItemID(HMENU menu, int pos) {
  Menu* m = M(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return static_cast<UINT>(-1);
  auto& it = m->items[static_cast<size_t>(pos)];
  // Pop-ups give the same -1 as a bad position.
  return it.sub ? static_cast<UINT>(-1) : static_cast<UINT>(it.id);
}
HMENU GetSubMenu(HMENU menu, int pos) {
  Menu* m = M(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return nullptr;
  return m->items[static_cast<size_t>(pos)].sub;
}
int GetMenuString(HMENU menu, UINT item, LPSTR buf, int max, UINT flags) {
  MenuEntry* it = Find(menu, item, flags);
  if (!it) return 0;
  // Without a buffer the result is the full length, not counting the terminator.
  if (!buf || max <= 0) return static_cast<int>(it->text.size());
  // max includes the terminator: "Close" with max 4 gives "Clo" and returns 3.
  int n = std::min<int>(static_cast<int>(it->text.size()), max - 1);
  memcpy(buf, it->text.data(), static_cast<size_t>(n));
  buf[n] = 0;
  return n;
}
HMENU GetMenu(HWND hwnd) {
  auto w = Get(hwnd);
  return (w && !(w->style & WS_CHILD)) ? w->menu : nullptr;
}
BOOL SetMenu(HWND hwnd, HMENU menu) {
  auto w = Get(hwnd);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  bool had = w->menu != nullptr;
  w->menu = menu;
  // Only gaining or losing the bar changes the client area; swapping one menu for another sends no
  // WM_SIZE. The new menu is stored first so that GetClientRect measures with it in place. The old
  // menu is not destroyed and remains the caller's.
  if (had != (menu != nullptr)) {
    RECT cr;
    GetClientRect(hwnd, &cr);
    SendMessage(hwnd, WM_SIZE, IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(cr.right, cr.bottom));
  }
  NotifyChanged(hwnd);
  // The bar is drawn in the frame: a bar put back over what the client
  // drew there (a print preview's toolbar) must be painted again.
  if (menu && IsWindowVisible(hwnd)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
  return TRUE;
}
BOOL DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  NotifyChanged(hwnd);
  if (GetMenu(hwnd) && IsWindowVisible(hwnd)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
  return TRUE;
}
HMENU GetSystemMenu(HWND hwnd, BOOL) {
  auto w = Get(hwnd);
  if (!w) return nullptr;
  // Built on the first request and kept in slot 3 of the ctl array. Later calls return the same
  // handle, so changes made to the menu persist.
  if (!w->ctl[3]) {
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(m, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_CLOSE, "&Close");
    w->ctl[3] = reinterpret_cast<LONG_PTR>(m);
  }
  return reinterpret_cast<HMENU>(w->ctl[3]);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT* exclude) {
  if (!M(menu) || !IsWindow(owner)) return FALSE;
  UINT cmd = 0;
  if (g_popupHook) {
    // Headless tests script the choice.
    SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
    // Sent before the choice is made, so the owner can still enable, grey or add items.
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    cmd = g_popupHook(menu, owner, g_popupCtx);
    if (cmd) {
      UINT st = GetMenuState(menu, cmd, MF_BYCOMMAND);
      // A choice that is missing or greyed is treated as if the menu had been cancelled.
      if (st == static_cast<UINT>(-1) || (st & (MF_GRAYED | MF_DISABLED))) cmd = 0;
    }
    SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
  } else {
    WmMenuRequest rq;
    rq.owner = owner;
    rq.menu = menu;
    rq.flags = flags;
    rq.pt = POINT{x, y};
    if (exclude) rq.exclude = *exclude;
    cmd = RunMenuTracker(rq);
  }
  // Here 0 means that nothing was chosen. Otherwise the command is posted, so it arrives after
  // this call returns, and the result is TRUE even when the menu was cancelled.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(cmd);
  if (cmd && !(flags & TPM_NONOTIFY)) PostMessage(owner, WM_COMMAND, cmd, 0);
  return TRUE;
}
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
  return TrackPopupMenu(menu, flags, x, y, 0, owner, params ? &params->rcExclude : nullptr);
}

HMENU LoadMenuIndirect(const void* tmpl) {
  if (!tmpl) return nullptr;
  const BYTE* p = static_cast<const BYTE*>(tmpl);
  return LoadMenuFrom(p, p + 0x100000);
}

HMENU LoadMenu(HINSTANCE inst, LPCSTR name) {
  HRSRC r = FindResource(inst, name, RT_MENU);
  if (!r) return nullptr;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(inst, r)));
  DWORD size = SizeofResource(inst, r);
  return LoadMenuFrom(p, p + size);
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  HACCEL h = reinterpret_cast<HACCEL>(g_nextAccel);
  g_nextAccel += 4;
  // The entries are copied, so the caller's array may go away afterwards.
  Accels()[h] = std::vector<ACCEL>(entries, entries + count);
  return h;
}
BOOL DestroyAcceleratorTable(HACCEL accel) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  return Accels().erase(accel) ? TRUE : FALSE;
}
int CopyAcceleratorTable(HACCEL accel, LPACCEL out, int count) {
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  auto it = Accels().find(accel);
  if (it == Accels().end()) return 0;
  int n = static_cast<int>(it->second.size());
  // A null out asks for the number of entries, so the caller can size its array.
  if (!out) return n;
  n = std::min(n, count);
  std::copy(it->second.begin(), it->second.begin() + n, out);
  return n;
}
HACCEL LoadAccelerators(HINSTANCE inst, LPCSTR name) {
  HRSRC r = FindResource(inst, name, RT_ACCELERATOR);
  if (!r) return nullptr;
  const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(inst, r)));
  DWORD size = SizeofResource(inst, r);
  std::vector<ACCEL> v;
  // Records are 8 bytes, of which the first six are used: flags, key and command. An incomplete
  // record at the end is ignored.
  for (DWORD off = 0; off + 8 <= size; off += 8) {
    WORD f, key, cmd;
    memcpy(&f, p + off, 2);
    memcpy(&key, p + off + 2, 2);
    memcpy(&cmd, p + off + 4, 2);
    // Bit 0x80 marks the last record and is not kept: 0x89 is stored as 0x09, FVIRTKEY with
    // FCONTROL, and ends the loop.
    v.push_back(ACCEL{static_cast<BYTE>(f & 0x7F), key, cmd});
    if (f & 0x80) break;
  }
  return CreateAcceleratorTable(v.data(), static_cast<int>(v.size()));
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, LPMSG msg) {
  if (!msg || !IsWindow(hwnd)) return 0;
  bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  bool chr = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!key && !chr) return 0;
  std::vector<ACCEL> table;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    auto it = Accels().find(accel);
    if (it == Accels().end()) return 0;
    // Copied so that the lock is not held while messages are sent, and a handler may destroy the
    // table during the loop.
    table = it->second;
  }
  BYTE mods = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) mods |= FSHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) mods |= FCONTROL;
  if (GetKeyState(VK_MENU) & 0x8000) mods |= FALT;
  for (auto& a : table) {
    bool match;
    if (a.fVirt & FVIRTKEY)
      match = key && a.key == msg->wParam && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == mods;
    else
      match = chr && a.key == msg->wParam && (((a.fVirt & FALT) != 0) == ((mods & FALT) != 0));
    if (!match) continue;
    HMENU menu = GetMenu(hwnd);
    if (menu) {
      UINT st = GetMenuState(menu, a.cmd, MF_BYCOMMAND);
      if (st != static_cast<UINT>(-1)) {
        SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        // Asked again because the window may grey the item while handling WM_INITMENU. A greyed
        // item still uses up the key, but no command is sent.
        st = GetMenuState(menu, a.cmd, MF_BYCOMMAND);
        if (st & (MF_GRAYED | MF_DISABLED)) return 1;
      }
    }
    // The 1 in the high word marks the command as coming from an accelerator. It is sent, not
    // posted, so it has been handled by the time 1 tells the message loop to skip the key.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
