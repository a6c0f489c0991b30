// The screens of this system's module libraries, handed to the openers:
// for each code, what the function the screen catalogue names for it makes.
// Those functions sit in the screens' own folders (frame/ScreenMaker.h), so
// no screen's window is known here.
#include "CChildWinInfo.h"
#include "CMenuDll.h"
#include "ClDMenuView.h"
#include "ClInitiator.h"
#include "ClK090SummaryEntry.h"
#include "ClPayZanTimeDlg.h"
#include "Openers.h"
#include "OutsideModules.h"
#include "ScreenCatalogue.inc"
#include "_CDataMgr.h"
#include "_CSysMngDB.h"
#include "frame/ScreenMaker.h"
#include "win/library.h"

// Each function the catalogue names, defined beside its screen's window.
namespace screens {
#define WM_DECLARE_SCREEN(menu, title, opener, calendar, nav, screen, direct) Screen screen();
WM_SCREENS(WM_DECLARE_SCREEN)
#undef WM_DECLARE_SCREEN
// The commands without a screen of this system's modules.
Screen NoScreen() { return {}; }
}  // namespace screens

namespace openers {

namespace {
void Register(long code, screens::Screen screen) {
  if (screen.window) SetWindowMaker(code, std::move(screen.window));
  if (screen.dialog) SetDialogRunner(code, std::move(screen.dialog));
}
}  // namespace

void RegisterModuleScreens() {
  // At most one of the two menus is open: the calendar closes the direct
  // menu, and an open calendar comes to the front.
  SetCalendarMenuOpener([](ClMainFrame* frame) {
    CChildWinInfo reg;
    if (CMDIChildWnd* open = reg.GetCMenuWnd()) {
      open->MDIActivate();
      return;
    }
    if (CMDIChildWnd* direct = reg.GetDMenuWnd()) {
      HWND h = direct->GetSafeHwnd();
      ::SendMessage(h, WM_CLOSE, 0, 0);
      if (::IsWindow(h)) return;
    }
    (void)frame;
    OpenCalendarMenu();
  });
  // The direct menu's command toggles it; opening it closes the calendar.
  SetDirectMenuOpener([](ClMainFrame*, const WINDOWPLACEMENT* placement) {
    CChildWinInfo reg;
    if (CMDIChildWnd* open = reg.GetDMenuWnd()) {
      ::SendMessage(open->GetSafeHwnd(), WM_CLOSE, 0, 0);
      return;
    }
    if (CMDIChildWnd* calendar = reg.GetCMenuWnd()) {
      HWND h = calendar->GetSafeHwnd();
      ::SendMessage(h, WM_CLOSE, 0, 0);
      if (::IsWindow(h)) return;
    }
    CMDIChildWnd* w = OpenDirectMenu();
    if (!w) return;
    if (HINSTANCE module = ClDMenuView::LoadComponent()) {
      short inUse = 0;
      if (ClDMenuView::Instance()->GetUseAiMenu(module, &inUse) == 0 && inUse == 1)
        ClDMenuView::Instance()->RecommendAiMenu(module, 0);
      ::FreeLibrary(module);
    }
    // The saved place, at the size the new window has.
    if (placement) {
      WINDOWPLACEMENT now{};
      now.length = sizeof now;
      if (w->GetWindowPlacement(&now)) {
        const RECT& n = now.rcNormalPosition;
        const RECT& s = placement->rcNormalPosition;
        now.rcNormalPosition = RECT{s.left, s.top, s.left + (n.right - n.left), s.top + (n.bottom - n.top)};
        now.showCmd = placement->showCmd ? placement->showCmd : SW_SHOWNORMAL;
        w->SetWindowPlacement(&now);
      }
    }
  });
  // The year-end module's statutory summary: entered here so the filing
  // can be made.
  SetOutsideEntryStore(5090, &K090SummaryEntryStore());
  // The data selection's companies: the catalogue and the initiator's switch.
  SetOutsideCompanies({[](std::vector<OutsideCompany>* out) -> long {
                         _CSysMngDB* mng = _CDataMgr::Instance()->GetSysMngDBObject();
                         if (!mng) return -10100;
                         if (long r = mng->Ready(); r < 0) return r;
                         long r = 0;
                         _SSRVDBINFO e{};
                         while ((r = mng->MoveNext(&e)) == 0) out->push_back({e.companyNo, e.text1});
                         mng->Finish();
                         return r < 0 ? r : 0;
                       },
                       [](long number) { return ClInitiator::Instance()->ChangeCompany(number); }});
  // The salary entry's overtime entry: pay group 1 in the latest pay month.
  SetOvertimeRunner([](CWnd* parent) -> long { return ClPayZanTimeDlg::RunForGroup(parent, 1); });
  // Each module screen as the catalogue names it.
#define WM_REGISTER(menu, title, opener, calendar, nav, screen, direct) Register(WM_MENU_CODE menu, screens::screen());
  WM_SCREENS(WM_REGISTER)
#undef WM_REGISTER
}

}  // namespace openers
