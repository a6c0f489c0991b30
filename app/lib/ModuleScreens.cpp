// The screens of this system's module libraries, handed to the openers:
// each registered by the maker the screen catalogue names for its code.
#include "CChildWinInfo.h"
#include "CMenuDll.h"
#include "ClD010Wnd.h"
#include "ClDMenuView.h"
#include "ClD030Wnd.h"
#include "ClD040Wnd.h"
#include "ClD060Dlg.h"
#include "ClD070Wnd.h"
#include "ClInitiator.h"
#include "ClJ050Dlg.h"
#include "ClK010Wnd.h"
#include "ClK020Wnd.h"
#include "ClK030Wnd.h"
#include "ClK050Wnd.h"
#include "ClK060Wnd.h"
#include "ClK070Wnd.h"
#include "ClK090DlgSub.h"
#include "ClL010Wnd.h"
#include "ClL020Wnd.h"
#include "ClL030Wnd.h"
#include "ClR010Dlg.h"
#include "ClR025Wnd.h"
#include "ClR030Wnd.h"
#include "ClR040Wnd.h"
#include "ClR050Wnd.h"
#include "ClR060Wnd.h"
#include "ClT050Wnd.h"
#include "ClT060Wnd.h"
#include "ClT070Wnd.h"
#include "ClT100Wnd.h"
#include "ClT020Dlg.h"
#include "ClT040MainD.h"
#include "ClT110Dlg.h"
#include "ClPayZanTimeDlg.h"
#include "Openers.h"
#include "OutsideModules.h"
#include "PersonnelScreens.h"
#include "ScreenCatalogue.inc"
#include "_CDataMgr.h"
#include "_CSysMngDB.h"
#include "win/library.h"

namespace openers {

namespace {
// A screen that takes its title and style only; a failed Create has
// deleted the window.
template <class W>
void MakesWithTitle(long code) {
  SetWindowMaker(code, [](CMDIFrameWnd*, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new W();
    return w->Create(ctx.title, ctx.style) ? w : nullptr;
  });
}
// A screen that also takes the frame it opens in.
template <class W>
void MakesInFrame(long code) {
  SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new W();
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
}
// A dialog that takes its parent only.
template <class D>
void RunsModal(long code) {
  SetDialogRunner(code, [](CWnd* parent, const OpenContext&) -> long {
    D dlg(parent);
    return static_cast<long>(dlg.DoModal());
  });
}
// The commands without a screen of this system's modules.
template <class>
void NoScreen(long) {}
// A screen registered by its own function.
template <class S>
void Registers(long code) {
  S::Register(code);
}

// From the part-time menu (33010) パート関係の手続書類 comes first.
struct RunsJ050 {
  static void Register(long code) {
    SetDialogRunner(code, [](CWnd* parent, const OpenContext& ctx) -> long {
      ClJ050Dlg dlg(parent);
      dlg.SetPartMode(ctx.partTimer);
      return static_cast<long>(dlg.DoModal());
    });
  }
};
// 電子配信 of pay, bonus or withholding slips: the menu command's kind.
struct RunsT070 {
  static void Register(long code) {
    SetDialogRunner(code, [](CWnd* parent, const OpenContext& ctx) -> long {
      ClT070Wnd dlg(parent, ctx.variant);
      return static_cast<long>(dlg.DoModal());
    });
  }
};
// The personnel screens; some of them also open from the part-timer menu.
struct MakesPersonnelOfPartTimers {
  static void Register(long code) {
    SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) {
      return PersonnelMakeScreen(ctx.code, frame, ctx.title, ctx.style, ctx.partTimer);
    });
  }
};
struct MakesPersonnel {
  static void Register(long code) {
    SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) {
      return PersonnelMakeScreen(ctx.code, frame, ctx.title, ctx.style);
    });
  }
};
// The part-timer menu sets the start flag: the first search lists
// part-time employees only.
struct MakesD070 {
  static void Register(long code) {
    SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
      auto* w = new ClD070Wnd();
      w->SetStartFlag(ctx.partTimer);
      return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
    });
  }
};
// The part-timers' entry (33013) starts with the start flag set.
struct MakesD040 {
  static void Register(long code) {
    SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
      auto* w = new ClD040Wnd();
      w->m_startFlag = ctx.partTimer ? 1 : 0;
      return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
    });
  }
};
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
  // Each module screen as the catalogue names its maker.
#define WM_REGISTER_SCREEN(code, maker, screenClass) maker<screenClass>(code);
#define WM_REGISTER_AS(...) WM_REGISTER_SCREEN(__VA_ARGS__)
#define WM_REGISTER(menu, title, opener, calendar, nav, screen, direct) WM_REGISTER_AS(WM_MENU_CODE menu, WM_UNPAREN screen)
  WM_SCREENS(WM_REGISTER)
#undef WM_REGISTER
#undef WM_REGISTER_AS
#undef WM_REGISTER_SCREEN
}

}  // namespace openers
