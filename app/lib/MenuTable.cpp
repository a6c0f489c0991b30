// The command table of the main menu, made from the screen catalogue, and
// the menu built from it.
#include "MenuTable.h"

#include <iterator>

#include "ScreenCatalogue.inc"
#include "win/afxwnd.h"

namespace menu {
namespace {
#define WM_MENU_ROW(menu, title, opener, calendar, nav, screen, direct) {WM_UNPAREN menu},
const StMenuCommand kCommands[] = {WM_SCREENS(WM_MENU_ROW)};
#undef WM_MENU_ROW
#define WM_POPUP_TITLE(popup, title, heading, sub) title,
const char* const kPopups[] = {WM_SCREEN_POPUPS(WM_POPUP_TITLE)};
#undef WM_POPUP_TITLE
#define WM_SUB_TITLE(popup, title, heading, sub) sub,
const char* const kSubPopups[] = {WM_SCREEN_POPUPS(WM_SUB_TITLE)};
#undef WM_SUB_TITLE
// Commands without a menu item that are guarded all the same.
const UINT kGuardedExtra[] = {32872, 32876, 32884, 32992};
}  // namespace

const StMenuCommand* Commands(size_t* count) {
  if (count) *count = std::size(kCommands);
  return kCommands;
}

const StMenuCommand* Find(UINT id) {
  for (const StMenuCommand& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

const char* const* PopupTitles(size_t* count) {
  if (count) *count = std::size(kPopups);
  return kPopups;
}

const char* SubPopupTitle(int popup) {
  return popup >= 0 && popup < static_cast<int>(std::size(kSubPopups)) ? kSubPopups[popup] : nullptr;
}

CString StatusPrompt(UINT id) {
  if (id == 32976) return CString("表示しているメニューを消去します。");
  const StMenuCommand* c = Find(id);
  if (!c) return CString();
  CString s(c->status);
  int nl = s.Find('\n');
  return nl < 0 ? s : s.Left(nl);
}

CString StatusTip(UINT id) {
  const StMenuCommand* c = Find(id);
  if (!c) return CString();
  CString s(c->status);
  int nl = s.Find('\n');
  return nl < 0 ? CString() : s.Mid(nl + 1);
}

bool IsGuarded(WPARAM wParam) {
  if (HIWORD(wParam) != 0) return false;
  UINT id = LOWORD(wParam);
  for (UINT g : kGuardedExtra)
    if (g == id) return true;
  const StMenuCommand* c = Find(id);
  return c && (c->flags & kG);
}

HMENU BuildMainMenu() {
  HMENU bar = ::CreateMenu();
  if (!bar) return nullptr;
  for (int p = 0; p < static_cast<int>(std::size(kPopups)); ++p) {
    HMENU pop = ::CreatePopupMenu();
    HMENU sub = nullptr;
    for (const StMenuCommand& c : kCommands) {
      if (c.popup != p) continue;
      if (c.sub) {
        if (!sub) {
          sub = ::CreatePopupMenu();
          ::AppendMenu(pop, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), SubPopupTitle(p));
        }
        ::AppendMenu(sub, MF_STRING, c.id, c.item);
        if (c.flags & kSubSep) ::AppendMenu(pop, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      ::AppendMenu(pop, MF_STRING, c.id, c.item);
      if (c.flags & kSep) ::AppendMenu(pop, MF_SEPARATOR, 0, nullptr);
    }
    ::AppendMenu(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(pop), kPopups[p]);
  }
  return bar;
}

HMENU WindowPopup(HMENU bar) {
  for (int i = 0, n = ::GetMenuItemCount(bar); i < n; ++i) {
    HMENU pop = ::GetSubMenu(bar, i);
    if (pop && ::GetMenuState(pop, 32961, MF_BYCOMMAND) != static_cast<UINT>(-1)) return pop;
  }
  return nullptr;
}

}  // namespace menu
