// The screen openers of the main frame: function check, navigation,
// conflict settlement (10703, 10704, 10705, 10706 and the closings A, B, C
// and M), creation or reuse through the registry, placement, registration
// and the start records. One opener row per function code; the screens of
// this system's modules plug in their makers as their libraries land, and
// until then their commands stay disabled.
#pragma once

#include <functional>
#include <vector>

#include "frame/ScreenMaker.h"
#include "win/types.h"

class CCmdUI;
class CMDIChildWnd;
class CMDIFrameWnd;
class CWnd;
class ClMainFrame;
struct WINDOWPLACEMENT;

namespace openers {

// What the opener knows when it makes a screen, and the screens' window
// makers and dialog runners (frame/ScreenMaker.h, where the module
// libraries make theirs).
using OpenContext = screens::OpenContext;
using WindowMaker = screens::WindowMaker;
using DialogRunner = screens::DialogRunner;

// The libraries of the screens register their makers here; the outside
// module stand-ins and the main program's own functions are present from
// the start.
void SetWindowMaker(long code, WindowMaker maker);
void SetDialogRunner(long code, DialogRunner runner);
// The direct menu's opener (toggle); the direct-menu library registers it.
using DirectMenuOpener = std::function<void(ClMainFrame* frame, const WINDOWPLACEMENT* placement)>;
void SetDirectMenuOpener(DirectMenuOpener opener);
// The calendar menu's opener; the program registers the menu library's.
using CalendarMenuOpener = std::function<void(ClMainFrame* frame)>;
void SetCalendarMenuOpener(CalendarMenuOpener opener);

// True when the code has an opener that opens something real here.
bool IsAvailable(long code);
// The subsystem that will build a code's screen, null when it is built.
const char* PendingIssue(long code);

// The openers, one per function code. `variant` is the resident-tax mode
// (2130), the year-end kind (5020) or the distribution kind (9080).
void Open(ClMainFrame* frame, long code, const WINDOWPLACEMENT* placement, int variant = 0);
// The part-timer menu's variant of a code.
void OpenPartTimer(ClMainFrame* frame, long code, const WINDOWPLACEMENT* placement);
// The exit's backup (kind 0) and export (kind 1) dialogs, logged as 130.
void OpenAtExit(ClMainFrame* frame, int kind, int cloudCopy);
// The restore opener with its out value (1: restored, the program closes).
void OpenRestore(ClMainFrame* frame, const WINDOWPLACEMENT* placement, int* closing);

// The codes whose open screens are closed (after 10703) before `code`
// opens: its row's conflict list, empty for none.
std::vector<long> ConflictList(long code);

// The steps, reachable one by one.
// False for the functions that need no open company (making or choosing
// one, say); the others answer kNoCompany while none is open.
bool NeedsCompany(long code);
constexpr long kNoCompany = -10060;
int CheckFunction(ClMainFrame* frame, long code);
void ShowNavigation(long code);
int CheckConflictWindows(ClMainFrame* frame, long code, const long* list, int count);
// Closing by kind 'A', 'B', 'C' or 'M' before an exclusive opener; 1 go on.
// `reopen` receives 1 when the direct menu is to be opened again after.
int CloseByKind(ClMainFrame* frame, long code, char kind, int* reopen);

// The alternate-menu flag (1 between a part-timer or resident-tax command
// and its navigation step, -1 after a row was used).
int AltMenuFlag();
void SetAltMenuFlag(int flag);
// Where the navigation dialog goes (the direct-menu library's entry); by
// default the library is absent and nothing is shown.
using Navigator = std::function<void(UINT commandId)>;
void SetNavigator(Navigator nav);

// The module libraries' screens (ModuleScreens.cpp), registered once.
void RegisterModuleScreens();

// Installs the openers as the frame's (ClMainFrame::SetOpener).
void Install();

}  // namespace openers
