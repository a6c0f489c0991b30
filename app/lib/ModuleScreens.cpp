// The screens of this system's module libraries, handed to the openers:
// one line per screen as its library lands.
#include "CChildWinInfo.h"
#include "CMenuDll.h"
#include "ClD010Wnd.h"
#include "ClDMenuView.h"
#include "ClD030Wnd.h"
#include "ClD040Wnd.h"
#include "ClD060Dlg.h"
#include "ClD070Wnd.h"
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
#include "win/library.h"

namespace openers {

namespace {
// A screen that takes its title and style only.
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
  // The salary entry's overtime entry: pay group 1 in the latest pay month.
  SetOvertimeRunner([](CWnd* parent) -> long { return ClPayZanTimeDlg::RunForGroup(parent, 1); });
  RunsModal<ClD060Dlg>(14060);
  RunsModal<ClR010Dlg>(4010);
  // From the part-time menu (33010) パート関係の手続書類 comes first.
  SetDialogRunner(13050, [](CWnd* parent, const OpenContext& ctx) -> long {
    ClJ050Dlg dlg(parent);
    dlg.SetPartMode(ctx.partTimer);
    return static_cast<long>(dlg.DoModal());
  });
  RunsModal<ClT020Dlg>(9020);
  // 電子申告 opens the choice of the filing method first.
  RunsModal<ClK090DlgSub>(8090);
  RunsModal<ClT110Dlg>(9110);
  RunsModal<ClT040MainD>(9040);
  // 電子配信 of pay, bonus or withholding slips: the menu command's kind.
  SetDialogRunner(9080, [](CWnd* parent, const OpenContext& ctx) -> long {
    ClT070Wnd dlg(parent, ctx.variant);
    return static_cast<long>(dlg.DoModal());
  });
  MakesInFrame<ClR025Wnd>(4020);
  MakesInFrame<ClR030Wnd>(4030);
  // A failed Create has deleted the window.
  MakesWithTitle<ClR040Wnd>(4040);
  MakesWithTitle<ClR050Wnd>(4050);
  MakesWithTitle<ClR060Wnd>(4060);
  MakesWithTitle<ClL010Wnd>(7010);
  MakesWithTitle<ClL020Wnd>(7020);
  MakesWithTitle<ClL030Wnd>(7030);
  MakesWithTitle<ClK010Wnd>(8010);
  MakesWithTitle<ClK020Wnd>(8020);
  MakesWithTitle<ClK030Wnd>(8030);
  MakesWithTitle<ClK050Wnd>(8050);
  MakesWithTitle<ClK060Wnd>(8060);
  MakesWithTitle<ClK070Wnd>(8070);
  for (long code : {13010L, 13080L})
    SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) {
      return PersonnelMakeScreen(ctx.code, frame, ctx.title, ctx.style, ctx.partTimer);
    });
  MakesInFrame<ClT050Wnd>(9050);
  MakesInFrame<ClT060Wnd>(9060);
  MakesInFrame<ClT100Wnd>(9030);
  MakesInFrame<ClD010Wnd>(14010);
  MakesInFrame<ClD030Wnd>(14030);
  // The part-timer menu sets the start flag: the first search lists
  // part-time employees only.
  SetWindowMaker(14070, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClD070Wnd();
    w->SetStartFlag(ctx.partTimer);
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
  // The part-timers' entry (33013) starts with the start flag set.
  SetWindowMaker(14040, [](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
    auto* w = new ClD040Wnd();
    w->m_startFlag = ctx.partTimer ? 1 : 0;
    return w->Create(ctx.title, ctx.style, frame) ? w : nullptr;
  });
  for (long code : {13040L, 13090L, 13100L, 13110L})
    SetWindowMaker(code, [](CMDIFrameWnd* frame, const OpenContext& ctx) {
      return PersonnelMakeScreen(ctx.code, frame, ctx.title, ctx.style);
    });
}

}  // namespace openers
