// The main menu as data: every command id with its popup, item text, status
// text, action and flags. The menu, the enabling and the command routing
// are all made from this one table.
#pragma once

#include <cstddef>

#include "win/cstring.h"
#include "win/types.h"
#include "win/wnd.h"

namespace menu {

enum Action : int {
  kOpen,        // opens the function code through its opener (arg: mode or kind)
  kPartTimer,   // the part-timer menu's variant of the code's opener
  kDirectMenu,  // toggles the direct menu
  kExit,
  kCascade,
  kTile,
  kArrange,
  kCloseAll,
  kHelp,
  kReadme,
  kSupport,
  kWeb,  // arg: which page (WebPage)
  kSearch,
  kAbout,
  kCalendarMenu,  // opens the calendar menu (closing the direct menu)
};
enum WebPage : int { kHome = 0, kSupply = 1, kQandA = 2, kAssist = 3, kVault = 4 };
enum Flags : unsigned {
  kP = 1,       // the handler hands on the saved placement
  kG = 2,       // guarded: dropped while another guarded command runs
  kSep = 4,     // a separator follows the item
  kSubSep = 8,  // the last item of a sub-popup, and a separator follows it
};

struct StMenuCommand {
  UINT id;
  int popup;  // index into PopupTitles()
  int sub;    // 1 inside the popup's sub-popup
  const char* item;
  const char* status;  // "prompt\ntitle"
  int action;
  long code;  // function code (or the record code of the help commands)
  int arg;
  unsigned flags;
};

const StMenuCommand* Commands(size_t* count);
const StMenuCommand* Find(UINT id);
// The thirteen popup titles, and the sub-popup title of a popup (null none).
const char* const* PopupTitles(size_t* count);
const char* SubPopupTitle(int popup);
// The status-line prompt of a command (the text before "\n"); null unknown.
CString StatusPrompt(UINT id);
// Its tip, the text after "\n" (a bar button's tooltip); empty when none.
CString StatusTip(UINT id);
// True when the whole command parameter is a guarded command (source 0).
bool IsGuarded(WPARAM wParam);
// Builds the main menu from the table; null when a menu cannot be made.
HMENU BuildMainMenu();
// The popup of a built bar that holds the window commands (the MDI
// client lists the open screens there); null when there is none.
HMENU WindowPopup(HMENU bar);

}  // namespace menu
